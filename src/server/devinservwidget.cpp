#include "server/devinservwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/server/daxclientservermanager.h"
#include "message/servermessages.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

DevInServWidget::DevInServWidget(QWidget *parent)
    : ServerOnlineList({"widgetDeviceTable", "Widget", true, true}, parent)
{
    initForm();
}

QVector<ZNTableColumn> DevInServWidget::columns() const
{
    return {{AppLanguageTr::translate("TK_Id"), 0.1, 1},
            {AppLanguageTr::translate("TK_DevName"), 0.1, 4},
            {AppLanguageTr::translate("TK_UID"), 0.2, 4},
            {AppLanguageTr::translate("TK_IPPort"), 0.2, 4},
            {AppLanguageTr::translate("TK_LoginTime"), 0.2, 5},
            {AppLanguageTr::translate("TK_OnlineTime"), 0.2, 1}};
}

void DevInServWidget::refreshCurPage()
{
    QTimer::singleShot(m_reloadDelayMs, this, &DevInServWidget::slotReqDevData);
    QCoreApplication::processEvents();
}

void DevInServWidget::slotReqDevData()
{
    ServerOnlineList::refreshCurPage();
}

bool DevInServWidget::loadPage(int page, int size, QVector<ZNTableRow> &rows)
{
    TelvarGetCMUOnlineDevicesRequestMessage req;
    req.setUID(serverUid().toStdString());
    req.page_no = page;
    req.page_size = size;
    std::vector<TelvarOnlineDevice> list;
    if (!DAXClientServerManager::instance()->getOnlineDevice(req, list))
        return false;
    for (const TelvarOnlineDevice &d : list) {
        rows.append({cell(QString::fromStdString(d.get_device_name())), cell(QString::fromStdString(d.get_device_uid())),
                     cell(QStringLiteral("%1:%2").arg(QString::fromStdString(d.get_ip())).arg(d.get_port())),
                     cell(displayTime(d.get_login_time())), cell(QString::number(d.get_online_time()))});
    }
    return true;
}
