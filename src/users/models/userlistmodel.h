#pragma once

// One page of the users the signed-in user manages, as the user list shows
// them: the user records and, per user, a row under the list's six columns
// (running number with the user id as the row's key, user name, role,
// organisation, remark, and the row buttons' column). The first
// administrator cannot be ticked for deletion, and neither it nor an account
// of the operating system offers a delete button. Role and organisation
// names are resolved when the page is set; a language change sets it again.
//
// The user page hands it to its ZNTableView, which hands back keys (KeyRole:
// the user id as text). No widgets: it is tested alone under
// QAbstractItemModelTester.

#include "clientlib/widgets/zntablemodel.h"
#include "dm/userrecords.h"

#include <QtCore/QHash>

#include <vector>

class UserListModel : public ZNTableModel
{
    Q_OBJECT
public:
    enum Column { ColumnNumber, ColumnName, ColumnRole, ColumnOrga, ColumnRemark, ColumnOperation, ColumnCount };

    explicit UserListModel(QObject *parent = nullptr);
    ~UserListModel() override;

    // The titles and width shares of the columns, in the current language.
    static QVector<ZNTableColumn> tableColumns();

    // Replaces the rows with one page of users. firstNumber: the running
    // number of the first row (from 1 over all pages). roles: where role
    // names come from; orgaNames: organisation id to shown name. A role or
    // organisation not found shows as "unknow", as the page always did.
    void setUsers(std::vector<TelvarUser> users, int firstNumber, const std::vector<TelvarRole> &roles,
                  const QHash<int, QString> &orgaNames);
    // Empties the list (the page could not be read).
    void clear();
    // Null when the user is not on the page. Valid until the next setUsers().
    const TelvarUser *userById(int id) const;
    const std::vector<TelvarUser> &users() const { return m_users; }
    // The user name as shown (a name the server sent enciphered, deciphered).
    static QString shownName(const TelvarUser &user);

private:
    std::vector<TelvarUser> m_users;
};
