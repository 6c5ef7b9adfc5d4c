#include "server/snapinfoinservwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/server/daxclientservermanager.h"
#include "message/servermessages.h"

SnapInfoInServWidget::SnapInfoInServWidget(QWidget *parent)
    : ServerOnlineList({"widgetSnapInfoTable", "Form", false, false, ServerOnlineModel::SnapSources}, parent)
{
    initForm();
}

std::unique_ptr<TelvarRequestMessage> SnapInfoInServWidget::pageRequest(int page, int size) const
{
    auto req = std::make_unique<TelvarGetIAUSnapInfoRequestMessage>();
    req->setUID(serverUid().toStdString());
    req->page_no = page;
    req->page_size = size;
    return req;
}
