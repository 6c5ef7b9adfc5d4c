#include "server/snapinfoinservwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/server/daxclientservermanager.h"
#include "message/servermessages.h"

SnapInfoInServWidget::SnapInfoInServWidget(QWidget *parent)
    : ServerOnlineList({"widgetSnapInfoTable", "Form", false, false}, parent)
{
    initForm();
}

QVector<ZNTableColumn> SnapInfoInServWidget::columns() const
{
    return {{AppLanguageTr::translate("TK_Id"), 0.1, 1},
            {AppLanguageTr::translate("TK_ChannelUid"), 0.15, 4},
            {QStringLiteral("IP:Port"), 0.15, 4},
            {AppLanguageTr::translate("TK_LoginTime"), 0.15, 5},
            {AppLanguageTr::translate("TK_FaceSnapCount"), 0.15, 1},
            {AppLanguageTr::translate("TK_FaceValidCount"), 0.1, 1},
            {AppLanguageTr::translate("TK_BodySnapCount"), 0.1, 1},
            {AppLanguageTr::translate("TK_BodyValidCount"), 0.1, 1}};
}

bool SnapInfoInServWidget::loadPage(int page, int size, QVector<ZNTableRow> &rows)
{
    TelvarGetIAUSnapInfoRequestMessage req;
    req.setUID(serverUid().toStdString());
    req.page_no = page;
    req.page_size = size;
    TelvarGetIAUSnapInfoResponseMessage resp;
    if (!DAXClientServerManager::instance()->getSnapInfo(req, resp))
        return false;
    for (const TelvarSnap &s : resp.getSnapList()) {
        rows.append({cell(QString::fromStdString(s.get_channel_uid())),
                     cell(QString::fromStdString(s.get_ip()) + AppLanguageTr::translate("TK_SpaceColon")
                          + QString::number(s.get_port())),
                     cell(displayTime(s.get_login_time())), cell(QString::number(s.get_face_snap_count())),
                     cell(QString::number(s.get_face_valid_count())), cell(QString::number(s.get_body_snap_count())),
                     cell(QString::number(s.get_body_valid_count()))});
    }
    return true;
}
