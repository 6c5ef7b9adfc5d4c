#include "server/dispensevideoinservwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/server/daxclientservermanager.h"
#include "message/servermessages.h"

DispenseVideoInServWidget::DispenseVideoInServWidget(QWidget *parent)
    : ServerOnlineList({"widgetVideoTable", "Widget", true, true}, parent)
{
    initForm();
}

QVector<ZNTableColumn> DispenseVideoInServWidget::columns() const
{
    return {{AppLanguageTr::translate("TK_Id"), 0.1, 1},
            {AppLanguageTr::translate("TK_ChannelUid"), 0.1, 4},
            {QStringLiteral("IP:Port"), 0.2, 4},
            {AppLanguageTr::translate("TK_InputBitrate"), 0.2, 1},
            {AppLanguageTr::translate("TK_OutputBitrate"), 0.2, 1},
            {AppLanguageTr::translate("TK_RequestTime"), 0.2, 4}};
}

bool DispenseVideoInServWidget::loadPage(int page, int size, QVector<ZNTableRow> &rows)
{
    TelvarGetMDURelayInfoRequestMessage req;
    req.setUID(serverUid().toStdString());
    req.page_no = page;
    req.page_size = size;
    std::vector<TelvarRelay> list;
    if (!DAXClientServerManager::instance()->getMduRelayInfo(req, list))
        return false;
    for (const TelvarRelay &r : list) {
        rows.append({cell(QString::fromStdString(r.get_channel_uid())),
                     cell(QStringLiteral("%1:%2").arg(QString::fromStdString(r.get_ip())).arg(r.get_port())),
                     cell(QString::number(r.get_input_bitrate())), cell(QString::number(r.get_output_bitrate())),
                     cell(displayTime(r.get_request_time()))});
    }
    return true;
}
