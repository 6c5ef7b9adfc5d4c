#include "server/devinservwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/server/daxclientservermanager.h"
#include "message/servermessages.h"

#include <QtCore/QTimer>

DevInServWidget::DevInServWidget(QWidget *parent)
    : ServerOnlineList({"widgetDeviceTable", "Widget", true, true, ServerOnlineModel::OnlineDevices}, parent)
{
    initForm();
}

void DevInServWidget::refreshCurPage()
{
    QTimer::singleShot(m_reloadDelayMs, this, &DevInServWidget::slotReqDevData);
}

void DevInServWidget::slotReqDevData()
{
    ServerOnlineList::refreshCurPage();
}

std::unique_ptr<TelvarRequestMessage> DevInServWidget::pageRequest(int page, int size) const
{
    auto req = std::make_unique<TelvarGetCMUOnlineDevicesRequestMessage>();
    req->setUID(serverUid().toStdString());
    req->page_no = page;
    req->page_size = size;
    return req;
}
