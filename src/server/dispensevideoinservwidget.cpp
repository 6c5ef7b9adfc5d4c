#include "server/dispensevideoinservwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/server/daxclientservermanager.h"
#include "message/servermessages.h"

DispenseVideoInServWidget::DispenseVideoInServWidget(QWidget *parent)
    : ServerOnlineList({"widgetVideoTable", "Widget", true, true, ServerOnlineModel::MediaRelays}, parent)
{
    initForm();
}

std::unique_ptr<TelvarRequestMessage> DispenseVideoInServWidget::pageRequest(int page, int size) const
{
    auto req = std::make_unique<TelvarGetMDURelayInfoRequestMessage>();
    req->setUID(serverUid().toStdString());
    req->page_no = page;
    req->page_size = size;
    return req;
}
