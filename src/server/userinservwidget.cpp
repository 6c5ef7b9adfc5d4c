#include "server/userinservwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/server/daxclientservermanager.h"
#include "message/servermessages.h"

UserInServWidget::UserInServWidget(QWidget *parent)
    : ServerOnlineList({"widgetUserTable", "Widget", false, false}, parent)
{
    initForm();
}

QVector<ZNTableColumn> UserInServWidget::columns() const
{
    return {{AppLanguageTr::translate("TK_Id"), 0.1, 1},
            {AppLanguageTr::translate("TK_UserName"), 0.1, 4},
            {AppLanguageTr::translate("TK_IPPort"), 0.2, 4},
            {AppLanguageTr::translate("TK_LoginTime"), 0.3, 5},
            {AppLanguageTr::translate("TK_OnlineTime"), 0.3, 1}};
}

bool UserInServWidget::loadPage(int page, int size, QVector<ZNTableRow> &rows)
{
    TelvarGetCMUOnlineUsersRequestMessage req;
    req.setUID(serverUid().toStdString());
    req.page_no = page;
    req.page_size = size;
    std::vector<TelvarOnlineUser> list;
    if (!DAXClientServerManager::instance()->getOnlineUser(req, list))
        return false;
    for (const TelvarOnlineUser &u : list) {
        rows.append({cell(QString::fromStdString(u.get_user_name())),
                     cell(QStringLiteral("%1:%2").arg(QString::fromStdString(u.get_ip())).arg(u.get_port())),
                     cell(displayTime(u.get_login_time())), cell(QString::number(u.get_online_time()))});
    }
    return true;
}
