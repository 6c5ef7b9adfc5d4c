#include "users/models/userlistmodel.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "sdk/daxsdk.h"

UserListModel::UserListModel(QObject *parent) : ZNTableModel(parent)
{
    setColumns(tableColumns());
}

UserListModel::~UserListModel() = default;

QVector<ZNTableColumn> UserListModel::tableColumns()
{
    return {{AppLanguageTr::translate("TK_Id"), 0.1, ZNCompareNumber},
            {AppLanguageTr::translate("TK_UserName"), 0.2, ZNCompareText},
            {AppLanguageTr::translate("TK_Role"), 0.1, ZNCompareText},
            {AppLanguageTr::translate("TK_Organization"), 0.2, ZNCompareText},
            {AppLanguageTr::translate("TK_Remark"), 0.2, ZNCompareText},
            {AppLanguageTr::translate("TK_Operation"), 0.2, ZNCompareText}};
}

QString UserListModel::shownName(const TelvarUser &user)
{
    return QString::fromUtf8(DAX_TransDecrypt(user.get_user_name()).c_str());
}

void UserListModel::setUsers(std::vector<TelvarUser> users, int firstNumber, const std::vector<TelvarRole> &roles,
                             const QHash<int, QString> &orgaNames)
{
    m_users = std::move(users);
    QVector<ZNTableRow> rows;
    rows.reserve(int(m_users.size()));
    int number = firstNumber;
    for (const TelvarUser &u : m_users) {
        ZNTableData first;
        first.isKey = true;
        first.text = QString::number(number++);
        first.key = QString::number(u.get_id());
        first.selectable = u.get_id() != 1;
        // Accounts of the operating system are edited, never deleted here;
        // neither is the first administrator.
        if (u.get_authentication_type() != 0 || u.get_id() == 1)
            first.operators = ZNOperatorEdit;
        ZNTableData name;
        name.text = shownName(u);
        ZNTableData role;
        role.text = QStringLiteral("unknow");
        for (const TelvarRole &r : roles) {
            if (r.get_id() == u.get_role_id()) {
                role.text = AppTranslationHelper::getStringAfterTranslation(r.get_role_name());
                break;
            }
        }
        ZNTableData orga;
        orga.text = orgaNames.value(u.get_group_id(), QStringLiteral("unknow"));
        ZNTableData note;
        note.text = QString::fromStdString(u.get_user_note());
        rows.push_back({first, name, role, orga, note});
    }
    setRows(rows);
}

void UserListModel::clear()
{
    m_users.clear();
    setRows({});
}

const TelvarUser *UserListModel::userById(int id) const
{
    for (const TelvarUser &u : m_users) {
        if (u.get_id() == id)
            return &u;
    }
    return nullptr;
}
