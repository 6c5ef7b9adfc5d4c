#include "server/userinservwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/server/daxclientservermanager.h"
#include "message/servermessages.h"

UserInServWidget::UserInServWidget(QWidget *parent)
    : ServerOnlineList({"widgetUserTable", "Widget", false, false, ServerOnlineModel::OnlineUsers}, parent)
{
    initForm();
}

std::unique_ptr<TelvarRequestMessage> UserInServWidget::pageRequest(int page, int size) const
{
    auto req = std::make_unique<TelvarGetCMUOnlineUsersRequestMessage>();
    req->setUID(serverUid().toStdString());
    req->page_no = page;
    req->page_size = size;
    return req;
}
