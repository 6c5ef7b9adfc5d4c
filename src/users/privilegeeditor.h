#pragma once

// The privilege-editing part of the role and user editors, written once for
// both: the organisation chooser, the menu-privilege table by card category,
// the channel-privilege list with its device tree, and the person-group
// (library) tree with View, Add, Delete and Edit per library.
//
// The editor hands out only what its grantable side holds (a role: the
// signed-in user's role when adding, the role the edited one was made under
// when modifying; a user: the role chosen in the editor). The component loads
// that side, shows it with the edited record's choices checked, keeps a
// working channel map while the operator clicks, and reads the choices back
// into the request. The editor owns the widgets; the component fills them
// and listens to them. GUI thread only. A build asks the server and returns;
// the widgets fill as the answers come, and built() says when all are in.

#include "dm/userrecords.h"
#include "message/usermanagemessages.h"
#include "users/privilegerules.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVector>

#include <functional>
#include <map>
#include <vector>

class MenuPrivilegeTable;
class PersonGroupRights;
class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QTableWidget;
class QTreeWidget;
class QWidget;
class ZNComboBoxWithTree;
class ZNTreeView;

class PrivilegeEditor : public QObject
{
    Q_OBJECT
public:
    enum class Host { Role, User };

    struct Widgets
    {
        ZNComboBoxWithTree *orgaBox = nullptr;
        QTableWidget *menuTable = nullptr;
        QCheckBox *menuSelectAll = nullptr;
        QListWidget *channelList = nullptr;
        ZNTreeView *deviceTree = nullptr;
        QCheckBox *personSelectAll = nullptr;
        QTreeWidget *personTree = nullptr;
        // Covered by the busy indicator.
        QWidget *host = nullptr;
    };

    PrivilegeEditor(Host host, const Widgets &widgets, QObject *parent = nullptr);
    ~PrivilegeEditor() override;

    // ---- what is edited ----
    // editedId: the role (role host) or user (user host) modified; 0 or less
    // when adding.
    void setEditedId(int editedId) { m_editedId = editedId; }
    int editedId() const { return m_editedId; }
    bool isModify() const { return m_editedId > 0; }
    // A role being added: nothing ticked until the operator grants it.
    bool startsEmpty() const { return m_hostKind == Host::Role && !isModify(); }
    // The edited role's pages, channels and organisation (role host, modify).
    void setEditedRole(const TelvarRole &role, const std::vector<TelvarMenuPrivilege> &menus,
                       privilegerules::ChannelPrivilegeIdMap channels);
    // The edited user's pages (with the user's order and type), channels and
    // organisation (user host, modify).
    void setEditedUser(const TelvarUser &user, const std::vector<TelvarMenuPrivilege> &menus,
                       privilegerules::ChannelPrivilegeIdMap channels);

    // ---- building (build() calls them in this order) ----
    // Takes in what the grantable role holds; a new user's working channel
    // map starts as its channels, a new role's empty.
    void loadGrantablePrivileges();
    bool initOrgaComboBox();
    bool initMenuPrivilegeTable();
    bool initChannelPrivilegeList();
    bool organizeDeviceTree(bool update);
    bool organizePersonGroupTree();
    // The whole build after the trees were emptied: the grantable role, then
    // the libraries, each answer in turn; the editor's signals are connected
    // once it is done (built()). A newer build drops an older one's answers.
    // A side that cannot be read is offered empty, as before.
    void build(int grantableRoleId);
    // From build() until built().
    bool isBuilding() const { return m_building; }
    // Drops a build still waiting for answers (no built() follows).
    void stopBuilding();
    void connectSignals();
    void disconnectSignals();
    // Empties both trees (before a build).
    void clearTrees();

    // ---- reading back ----
    // The organisation current in the chooser; false when none.
    bool currentOrga(TelvarGroup &group) const;
    QVector<int> checkedMenuIds() const;
    // Every shown channel, first with an empty list and then, for a holder
    // with something to say, with its list; channels outside the shown
    // organisation are not named and keep what they have.
    void readChannelPrivileges(TelvarChannelPrivilegeRequestBase &request) const;
    // The libraries with View, then the temporary library's entry (the user
    // editor only with a real id), then every licence-plate library with all
    // rights (the server clamps them to the granter's).
    std::vector<ST_MSGPersonGroupIDInfo> readPersonGroups() const;

    // ---- state ----
    int grantableRoleId() const { return m_grantableRoleId; }
    const std::vector<TelvarMenuPrivilege> &grantableMenus() const { return m_grantableMenus; }
    int menuTotal() const;
    int menuChecked() const;
    const privilegerules::ChannelPrivilegeIdMap &workingMap() const { return m_working; }
    int currentChannelPrivilege() const;
    // The grantable side's right on the temporary library: 4, 8, 12 or -1.
    int getTempLibPrivilege() const;
    // The signed-in user's temporary library id of a code, as the last build
    // read it; -99999 when not found.
    int getPersonGroupIdByCode(const QString &code) const;

Q_SIGNALS:
    void menuCheckedChanged();
    // A build's answers are all in and shown.
    void built();

private:
    void askGrantableRole(int grantableRoleId);
    void grantableLoaded();
    void loadOwnLibraries();
    // Asks a kind of libraries (1 person, 2 licence plate, 3 temporary) of a
    // user or role; next runs with the answer (ok false and none when it
    // failed), unless a newer build came first.
    void askArchiveGroups(int userId, int roleId, int kind,
                          std::function<void(bool ok, std::vector<TelvarArchiveGroup> &groups)> next);
    void slotOrgaChanged(int index);
    void slotChannelPrivilegeChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void stateChangedItems(const QVector<NODE> &nodes);
    // A channel holder's tick for the current channel privilege, from the
    // working map.
    bool holderTicked(int channelId) const;
    // The channel nodes of a device node of the tree, made when the operator
    // first opens it.
    QVector<NODE> channelNodesOf(const NODE &device) const;
    void applyEditedLibraryRights(QVector<NODE> &nodes);

    Host m_hostKind;
    Widgets m_w;
    // The build's request still to be answered, and its number.
    quint64 m_asking = 0;
    int m_generation = 0;
    bool m_building = false;
    // The libraries a build read: the grantable role's (as nodes) and its
    // temporary library, the edited record's, the signed-in user's temporary
    // library and the licence-plate libraries.
    struct Libraries
    {
        QVector<NODE> grantable;
        std::vector<TelvarArchiveGroup> grantableTemp;
        bool editedKnown = false;
        std::vector<TelvarArchiveGroup> edited;
        std::vector<TelvarArchiveGroup> editedTemp;
        bool ownTempKnown = false;
        std::vector<TelvarArchiveGroup> ownTemp;
        QVector<NODE> plates;
    };
    Libraries m_libraries;
    int m_editedId = -1;
    int m_grantableRoleId = -1;
    // The grantable side.
    std::vector<TelvarMenuPrivilege> m_grantableMenus;
    TelvarDeviceChannelPrivilege m_grantableChannels;
    std::vector<NODE> m_grantableOrgas;
    // The edited side.
    int m_editedGroupId = telvar::kUnsetInt;
    std::vector<TelvarMenuPrivilege> m_editedMenus;
    privilegerules::ChannelPrivilegeIdMap m_editedChannels;
    bool m_freshEdited = false;
    // What the operator makes of it.
    privilegerules::ChannelPrivilegeIdMap m_working;
    // The devices of the shown branch whose channels the tree makes when
    // first opened: device id -> node uid. Their channels are not in the tree
    // until then, and read back with their ticks from the working map.
    std::vector<std::pair<int, QString>> m_deferredDevices;
    std::map<int, TelvarChannelPrivilege> m_catalogue;
    QPointer<ZNTreeView> m_chooserView;
    MenuPrivilegeTable *m_menus;
    PersonGroupRights *m_libraryRights;
    QVector<QMetaObject::Connection> m_connections;
};
