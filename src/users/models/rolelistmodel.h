#pragma once

// The roles the signed-in user manages, as the role list shows them: the
// role records and, per role, a row under the list's five columns (running
// number with the role id as the row's key, name, organisation, remark, and
// the row buttons' column). The administrators' and operators' roles (ids 1
// and 2) and the guardians' role cannot be ticked for deletion and offer no
// delete button. Names are translated when the roles are set; a language
// change sets them again.
//
// The role page hands it to its ZNTableView, which hands back keys (KeyRole:
// the role id as text). No widgets: it is tested alone under
// QAbstractItemModelTester.

#include "clientlib/widgets/zntablemodel.h"
#include "dm/userrecords.h"

#include <QtCore/QHash>

#include <vector>

class RoleListModel : public ZNTableModel
{
    Q_OBJECT
public:
    enum Column { ColumnNumber, ColumnName, ColumnOrga, ColumnRemark, ColumnOperation, ColumnCount };

    explicit RoleListModel(QObject *parent = nullptr);
    ~RoleListModel() override;

    // The titles and width shares of the columns, in the current language.
    static QVector<ZNTableColumn> tableColumns();

    // Replaces the rows. firstNumber: the running number of the first row;
    // orgaNames: organisation id to shown name ("unknow" when missing, as
    // the page always showed).
    void setRoles(std::vector<TelvarRole> roles, int firstNumber, const QHash<int, QString> &orgaNames);
    // Empties the list (the roles could not be read).
    void clear();
    // Null when the role is not listed. Valid until the next setRoles().
    const TelvarRole *roleById(int id) const;
    const std::vector<TelvarRole> &roles() const { return m_roles; }
    // Roles no list deletes: the two built-in ones and the guardians'.
    static bool isProtected(const TelvarRole &role);

private:
    std::vector<TelvarRole> m_roles;
};
