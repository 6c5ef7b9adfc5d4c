#include "users/models/rolelistmodel.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"

namespace {
const char *const kGuardianKey = "TK_Guardian";
} // namespace

RoleListModel::RoleListModel(QObject *parent) : ZNTableModel(parent)
{
    setColumns(tableColumns());
}

RoleListModel::~RoleListModel() = default;

QVector<ZNTableColumn> RoleListModel::tableColumns()
{
    return {{AppLanguageTr::translate("TK_Id"), 0.1, ZNCompareNumber},
            {AppLanguageTr::translate("TK_Role"), 0.1, ZNCompareText},
            {AppLanguageTr::translate("TK_Organization"), 0.2, ZNCompareText},
            {AppLanguageTr::translate("TK_Remark"), 0.3, ZNCompareText},
            {AppLanguageTr::translate("TK_Operation"), 0.2, ZNCompareText}};
}

bool RoleListModel::isProtected(const TelvarRole &role)
{
    return role.get_id() == 1 || role.get_id() == 2
           || AppTranslationHelper::getStringAfterTranslation(role.get_role_name())
                      == AppLanguageTr::translate(kGuardianKey);
}

void RoleListModel::setRoles(std::vector<TelvarRole> roles, int firstNumber, const QHash<int, QString> &orgaNames)
{
    m_roles = std::move(roles);
    QVector<ZNTableRow> rows;
    rows.reserve(int(m_roles.size()));
    int number = firstNumber;
    for (const TelvarRole &r : m_roles) {
        ZNTableData first;
        first.isKey = true;
        first.text = QString::number(number++);
        first.key = QString::number(r.get_id());
        const bool protectedRole = isProtected(r);
        first.selectable = !protectedRole;
        // A role that cannot be deleted shows no delete button.
        first.operators = protectedRole ? int(ZNOperatorEdit) : -1;
        ZNTableData nameCell;
        nameCell.text = AppTranslationHelper::getStringAfterTranslation(r.get_role_name());
        ZNTableData orgaCell;
        orgaCell.text = orgaNames.value(r.get_group_id(), QStringLiteral("unknow"));
        ZNTableData noteCell;
        noteCell.text = AppTranslationHelper::getStringAfterTranslation(r.get_role_note());
        rows.push_back({first, nameCell, orgaCell, noteCell});
    }
    setRows(rows);
}

void RoleListModel::clear()
{
    m_roles.clear();
    setRows({});
}

const TelvarRole *RoleListModel::roleById(int id) const
{
    for (const TelvarRole &r : m_roles) {
        if (r.get_id() == id)
            return &r;
    }
    return nullptr;
}
