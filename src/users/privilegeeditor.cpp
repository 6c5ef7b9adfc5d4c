/*
 * Lets an operator pick the menus, channel privileges and libraries of a role or user from what a
 * grantable role holds. A modified record is handed over with setEditedRole() or setEditedUser()
 * before build(), which loads the rest through a chain of requests, one after the other, and ends
 * with built(). m_working holds the privileges of each channel: the device tree takes its ticks
 * from it and writes them back, and readChannelPrivileges() puts the result into a request.
 * m_generation ties each answer to the build that asked for it.
 */
#include "users/privilegeeditor.h"

#include "users/menuprivilegetable.h"
#include "users/persongrouprights.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/users/channelprivileges.h"
#include "clientlib/device/devicenodes.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/users/cudaxclientusermanager.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/usermessages.h"

#include <QtCore/QDebug>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>

using namespace privilegerules;

namespace {

constexpr int kPrivilegeIdRole = Qt::UserRole + 1;
// Fills the user or role field of an archive group request when the question is not about a user
// or a role.
constexpr int kUnsetMarker = -99999;

// Covers a widget while work runs; goes with the scope.
class Busy
{
public:
    // Without a host there is no widget, and the destructor then has nothing to stop.
    explicit Busy(QWidget *host) : m_widget(host ? new ZNLoaddingWidget(host) : nullptr)
    {
        if (m_widget)
            m_widget->start(0);
    }
    ~Busy()
    {
        if (m_widget) {
            m_widget->stop();
            m_widget->deleteLater();
        }
    }
    // A copy would stop and delete the same widget a second time.
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;

private:
    ZNLoaddingWidget *m_widget;
};

} // namespace

PrivilegeEditor::PrivilegeEditor(Host host, const Widgets &widgets, QObject *parent)
    : QObject(parent), m_hostKind(host), m_w(widgets),
      m_menus(new MenuPrivilegeTable(widgets.menuTable, widgets.menuSelectAll, this)),
      m_libraryRights(new PersonGroupRights(widgets.personTree, widgets.personSelectAll, this))
{
    // The connections made in the constructor are not entered in m_connections, so
    // disconnectSignals() leaves them in place during a build.
    connect(m_menus, &MenuPrivilegeTable::checkedChanged, this, &PrivilegeEditor::menuCheckedChanged);
    m_w.deviceTree->setCheckable(true);
    m_w.deviceTree->showToolTip(true);
    // Check changes of the device tree always reach the working map.
    connect(m_w.deviceTree, &ZNTreeView::stateChangedItems, this, &PrivilegeEditor::stateChangedItems);
    // A grant may name tens of thousands of channels: the tree opens with the
    // organisations and devices, and a device's channels are made when the
    // operator opens it.
    m_w.deviceTree->setChildSource([this](const NODE &device) { return channelNodesOf(device); });
}

PrivilegeEditor::~PrivilegeEditor() = default;

// Stores the record without touching a widget; the next build() copies the channels into
// m_working.
void PrivilegeEditor::setEditedRole(const TelvarRole &role, const std::vector<TelvarMenuPrivilege> &menus,
                                    ChannelPrivilegeIdMap channels)
{
    m_editedGroupId = role.get_group_id();
    m_editedMenus = menus;
    m_editedChannels = std::move(channels);
}

void PrivilegeEditor::setEditedUser(const TelvarUser &user, const std::vector<TelvarMenuPrivilege> &menus,
                                    ChannelPrivilegeIdMap channels)
{
    m_editedGroupId = user.get_group_id();
    m_editedMenus = menus;
    m_editedChannels = std::move(channels);
    // Marks the map as not yet taken over, so the next loadGrantablePrivileges() replaces the
    // ticks of the user shown before with this one's.
    m_freshEdited = true;
}

void PrivilegeEditor::connectSignals()
{
    // A filled list means the signals are connected; connecting again would run each slot twice
    // per change.
    if (!m_connections.isEmpty())
        return;
    m_connections << connect(m_w.orgaBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                             &PrivilegeEditor::slotOrgaChanged);
    m_connections << connect(m_w.channelList, &QListWidget::currentItemChanged, this,
                             &PrivilegeEditor::slotChannelPrivilegeChanged);
    m_connections << connect(m_w.menuSelectAll, &QCheckBox::stateChanged, m_menus, &MenuPrivilegeTable::selectAll);
    m_connections << connect(m_w.personSelectAll, &QCheckBox::stateChanged, m_libraryRights,
                             &PersonGroupRights::selectAll);
}

void PrivilegeEditor::disconnectSignals()
{
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
}

// organizeDeviceTree(false) appends to the device tree without emptying it, and build() does not
// call this, so the nodes of an earlier build are removed here.
void PrivilegeEditor::clearTrees()
{
    m_w.deviceTree->clearItemData();
    m_libraryRights->clear();
}

void PrivilegeEditor::build(int grantableRoleId)
{
    // A newer build replaces one still loading.
    stopBuilding();
    m_building = true;
    // Off until everything is loaded: filling the organisation box could otherwise run
    // slotOrgaChanged() and build the device tree from half-loaded data.
    disconnectSignals();
    // Copied rather than moved, so that another build of the same role starts again from its
    // stored privileges and not from the ticks made since.
    if (m_hostKind == Host::Role && isModify())
        m_working = m_editedChannels;
    m_grantableRoleId = grantableRoleId;
    // Emptied before asking, so that a role request that fails leaves no grants of the previous
    // role on offer.
    m_grantableMenus.clear();
    m_grantableChannels.clear();
    m_grantableOrgas.clear();
    m_libraries = {};
    // The grants are resolved against the platform's channel privileges.
    const int generation = m_generation;
    ChannelPrivileges::whenChannelPrivilegesKnown(this, [this, generation, grantableRoleId] {
        // stopBuilding() has raised the counter before it was captured. If a second build starts
        // while the first waits, the first finds its number one behind and ends here.
        if (generation != m_generation)
            return;
        // Without a role there is nothing to ask: the editor goes on with the empty grants set
        // above.
        if (grantableRoleId <= 0)
            grantableLoaded();
        else
            askGrantableRole(grantableRoleId);
    });
}

void PrivilegeEditor::askGrantableRole(int grantableRoleId)
{
    TelvarGetRoleInfoRequestMessage request;
    request.set_role_id(grantableRoleId);
    const int generation = m_generation;
    m_asking = ClientRequest::send<TelvarGetRoleInfoResponseMessage>(
            request, this,
            [this, generation, grantableRoleId](TelvarGetRoleInfoResponseMessage &answer) {
                if (generation != m_generation)
                    return;
                // Reset before grantableLoaded(), which starts the next request and stores its id
                // here; a reset afterwards would lose that id and stopBuilding() could not cancel
                // the request.
                m_asking = 0;
                TelvarGetRoleResponseMessage response;
                CuDAXClientUserManager::takeRoleInfo(answer, response, m_grantableChannels, m_grantableOrgas);
                response.getMenuPrivilege(grantableRoleId, m_grantableMenus);
                grantableLoaded();
            },
            [this, generation](const ClientRequestError &error) {
                if (generation != m_generation)
                    return;
                // The editor offers nothing of a role it cannot read.
                qWarning() << "PrivilegeEditor: the grantable role is not known:" << error.code();
                m_asking = 0;
                grantableLoaded();
            });
}

// Cancels the request on its way and raises the generation, so that a callback still to come, such
// as the wait for the channel privileges, returns without effect.
void PrivilegeEditor::stopBuilding()
{
    ClientRequest::cancel(m_asking);
    m_asking = 0;
    ++m_generation;
    m_building = false;
}

// Sends one request of the library chain and hands the groups to next, which may move them out. A
// refused request still calls next, with ok false and an empty list, so one failure does not stop
// the build.
void PrivilegeEditor::askArchiveGroups(int userId, int roleId, int kind,
                                       std::function<void(bool ok, std::vector<TelvarArchiveGroup> &groups)> next)
{
    const int generation = m_generation;
    m_asking = ClientRequest::send<TelvarGetArchiveGroupResponseMessage>(
            TelvarGetArchiveGroupRequestMessage(userId, roleId, kind), this,
            [this, generation, next](TelvarGetArchiveGroupResponseMessage &answer) {
                if (generation != m_generation)
                    return;
                m_asking = 0;
                next(true, answer.groups);
            },
            [this, generation, next](const ClientRequestError &) {
                if (generation != m_generation)
                    return;
                m_asking = 0;
                std::vector<TelvarArchiveGroup> none;
                next(false, none);
            });
}

// The order matters. The device tree takes its branch from the organisation box and its ticks from
// m_working and the current row of the privilege list, so these three are ready before
// organizeDeviceTree() runs.
void PrivilegeEditor::grantableLoaded()
{
    loadGrantablePrivileges();
    initOrgaComboBox();
    initMenuPrivilegeTable();
    initChannelPrivilegeList();
    organizeDeviceTree(false);
    if (m_grantableRoleId <= 0) {
        loadOwnLibraries();
        return;
    }
    // The grantable role's libraries, its temporary library, then what the
    // edited record holds of them.
    askArchiveGroups(kUnsetMarker, m_grantableRoleId, 1, [this](bool, std::vector<TelvarArchiveGroup> &groups) {
        m_libraries.grantable = DAXClientPersonLibManager::libraryNodes(groups);
        askArchiveGroups(kUnsetMarker, m_grantableRoleId, 3, [this](bool, std::vector<TelvarArchiveGroup> &temp) {
            m_libraries.grantableTemp = std::move(temp);
            if (!isModify()) {
                loadOwnLibraries();
                return;
            }
            const bool role = m_hostKind == Host::Role;
            // Exactly one of the two fields carries the edited id: role 12 is asked as
            // (kUnsetMarker, 12), user 12 as (12, kUnsetMarker).
            const int userField = role ? kUnsetMarker : m_editedId;
            const int roleField = role ? m_editedId : kUnsetMarker;
            askArchiveGroups(userField, roleField, 1, [this, userField, roleField](bool ok, std::vector<TelvarArchiveGroup> &edited) {
                m_libraries.editedKnown = ok;
                m_libraries.edited = std::move(edited);
                // When the edited record's libraries are not known, or its temporary library
                // privilege is -1, the question for its temporary library is left out and
                // editedTemp stays empty.
                if (!ok || getTempLibPrivilege() == -1) {
                    loadOwnLibraries();
                    return;
                }
                askArchiveGroups(userField, roleField, 3, [this](bool, std::vector<TelvarArchiveGroup> &editedTemp) {
                    m_libraries.editedTemp = std::move(editedTemp);
                    loadOwnLibraries();
                });
            });
        });
    });
}

// The paths of grantableLoaded() all meet here, with or without a grantable role, so this is the
// one place where a build ends.
void PrivilegeEditor::loadOwnLibraries()
{
    // What a save names besides the ticked libraries: the signed-in user's
    // temporary library and every licence-plate library.
    askArchiveGroups(
            ClientSession::getCurUserId(), kUnsetMarker, 3, [this](bool ok, std::vector<TelvarArchiveGroup> &own) {
                m_libraries.ownTempKnown = ok;
                m_libraries.ownTemp = std::move(own);
                askArchiveGroups(kUnsetMarker, kUnsetMarker, 2, [this](bool, std::vector<TelvarArchiveGroup> &plates) {
                    m_libraries.plates = DAXClientPersonLibManager::libraryNodes(plates);
                    organizePersonGroupTree();
                    // The state is complete and the signals are connected before built() goes out,
                    // so a receiver may read the editor or start another build at once.
                    m_building = false;
                    connectSignals();
                    Q_EMIT built();
                });
            });
}

// Sets the working map for this build. A modified role is not handled here, because build() has
// copied its map already.
void PrivilegeEditor::loadGrantablePrivileges()
{
    // A new role starts with no rights at all (the operator ticks what it
    // may do); a new user starts from the chosen role's share. The user
    // editor modifies the user's own map in place.
    if (!isModify())
        m_working = startsEmpty() ? decltype(m_working)() : m_grantableChannels.privilegesByChannel;
    else if (m_hostKind == Host::User && m_freshEdited) {
        // Once per showing: a change of role keeps the operator's checks.
        m_working = std::move(m_editedChannels);
        // A map that was moved from has no guaranteed content; clearing it makes it definitely
        // empty.
        m_editedChannels.clear();
        m_freshEdited = false;
    }
}

bool PrivilegeEditor::initOrgaComboBox()
{
    // Each build makes a new view, and m_chooserView follows it so that currentOrga() reads the
    // view now in the box.
    auto *view = new ZNTreeView;
    m_chooserView = view;
    view->clearItemData();
    // The box takes the view over and lets the previous one go.
    m_w.orgaBox->setTreeView(view);
    // The box has its new, empty view by now, so no organisation of the previous role can be
    // chosen.
    if (m_grantableOrgas.empty())
        return false;
    view->appendItemData(m_grantableOrgas, true);
    view->expandThree();
    QString uid = QString::fromStdString(std::string());
    // The record's own organisation becomes current if the grantable role covers it. A role
    // outside that range gets no current organisation here, whereas a new record starts at the
    // first one.
    if (isModify()) {
        for (const NODE &n : m_grantableOrgas) {
            if (n.id == m_editedGroupId) {
                uid = n.uid;
                break;
            }
        }
        // The user editor falls back on the first organisation.
        if (uid.isEmpty() && m_hostKind == Host::User)
            uid = m_grantableOrgas.front().uid;
    } else {
        uid = m_grantableOrgas.front().uid;
    }
    if (!uid.isEmpty() && view->setCurrentItemTo(uid))
        m_w.orgaBox->showTreeCurrent();
    return true;
}

// Copies the chosen organisation out of the object its node points to. It returns false and leaves
// group alone when there is no view, no current node or no object behind the node.
bool PrivilegeEditor::currentOrga(TelvarGroup &group) const
{
    NODE node;
    if (!m_chooserView || !m_chooserView->getCurrentItemData(node) || !node.object)
        return false;
    group = *static_cast<const TelvarGroup *>(node.object);
    return true;
}

bool PrivilegeEditor::initMenuPrivilegeTable()
{
    if (m_grantableRoleId <= 0 && m_hostKind == Host::User) {
        m_menus->clear();
        return false;
    }
    // The edited menus go along for a modified record only; a new one passes a null pointer.
    m_menus->show(m_grantableMenus, m_hostKind == Host::User, startsEmpty(), isModify() ? &m_editedMenus : nullptr);
    return true;
}

bool PrivilegeEditor::initChannelPrivilegeList()
{
    // clear() and setCurrentRow() change the current item; the blocker keeps that from reaching
    // slotChannelPrivilegeChanged() while the list is half filled.
    const QSignalBlocker quiet(m_w.channelList);
    m_w.channelList->clear();
    if (m_grantableRoleId <= 0 && m_hostKind == Host::User)
        return false;
    std::set<int> listed;
    for (int menu : {1, 2}) {
        std::vector<TelvarChannelPrivilege> privileges;
        ChannelPrivileges::getChannelPrivilegeByMenuPrivilege(menu, privileges);
        for (const TelvarChannelPrivilege &p : privileges) {
            m_catalogue[p.get_id()] = p;
            // A privilege that belongs to both menus gets one row: the second insert of its id
            // fails and the loop goes on.
            if (!listed.insert(p.get_id()).second)
                continue;
            auto *item = new QListWidgetItem(AppTranslationHelper::getStringAfterTranslation(p.get_name()),
                                             m_w.channelList);
            item->setData(kPrivilegeIdRole, p.get_id());
        }
    }
    // A current row is needed before the device tree is built, since holderTicked() answers for
    // the current privilege.
    if (m_w.channelList->count() > 0)
        m_w.channelList->setCurrentRow(0);
    return true;
}

// Returns the id of the selected privilege, -1 when the list is empty and 0 when it has rows but
// none is current. holderTicked() and stateChangedItems() rely on telling these apart.
int PrivilegeEditor::currentChannelPrivilege() const
{
    if (m_w.channelList->count() == 0)
        return -1;
    const QListWidgetItem *item = m_w.channelList->currentItem();
    return item ? item->data(kPrivilegeIdRole).toInt() : 0;
}

// With an empty list there is no privilege to ask about, and each holder counts as ticked.
bool PrivilegeEditor::holderTicked(int channelId) const
{
    const int current = currentChannelPrivilege();
    return current == -1 || holdsPrivilege(m_working, channelId, current);
}

// Makes the nodes below a device when the tree first opens it. They are limited to the channels
// the grantable role holds and ticked from m_working, so they agree with what was chosen before
// the device was opened.
QVector<NODE> PrivilegeEditor::channelNodesOf(const NODE &device) const
{
    QVector<NODE> nodes;
    const auto granted = m_grantableChannels.channelIdsByDevice.find(device.id);
    if (granted == m_grantableChannels.channelIdsByDevice.end())
        return nodes;
    organizeDeviceNodesById(nodes, device.id, granted->second, true);
    if (!nodes.isEmpty())
        nodes.removeFirst(); // the device node, in the tree already
    // The part from the last # is kept and put behind the device's uid: a node uid ending in #8
    // below device uid D becomes D#8.
    for (NODE &node : nodes) {
        // Below the node that asked, whatever the device's organisation is now.
        node.uid = device.uid + node.uid.mid(node.uid.lastIndexOf(QLatin1Char('#')));
        if (isChannelHolder(node))
            node.checked = holderTicked(node.id);
    }
    return nodes;
}

// With update set, the existing nodes get new ticks for the current privilege. Otherwise the
// organisations and the devices of the chosen branch are appended. Returns false when a user has
// no role or no organisation is current.
bool PrivilegeEditor::organizeDeviceTree(bool update)
{
    ZNTreeView *tree = m_w.deviceTree;
    if (m_hostKind == Host::User && m_grantableRoleId <= 0)
        return false;
    QStringList codes;
    for (const NODE &n : m_grantableOrgas)
        codes << n.uid;
    if (update) {
        // The holders made so far take their ticks for the current privilege;
        // those not made yet take theirs when they are.
        QVector<NODE> nodes;
        tree->getAllItemData(nodes);
        for (NODE &node : nodes) {
            if (isChannelHolder(node))
                node.checked = holderTicked(node.id);
        }
        tree->updateItemCheckData(nodes);
        tree->expandTreeNodes(codes);
        tree->setEnabled(m_w.channelList->count() > 0);
        return true;
    }
    if (!m_grantableOrgas.empty())
        tree->appendItemData(m_grantableOrgas, true);
    TelvarGroup current;
    // The organisations are in the tree by now; without a current one there is no branch to take
    // devices from, so it stays without them.
    if (!currentOrga(current)) {
        qDebug() << "organizeDeviceTree failed! mis groud id";
        return false;
    }
    const QString top = QString::fromStdString(current.get_group_code());
    // The devices of the chosen organisation's branch, looked up in the
    // client's caches by id; their channels wait until a device is opened.
    m_deferredDevices.clear();
    QVector<NODE> nodes;
    nodes.reserve(int(m_grantableChannels.deviceIds.size()));
    for (int deviceId : m_grantableChannels.deviceIds) {
        const TelvarDevice *device = SessionDevices::getDevicesById(deviceId);
        const TelvarGroup *orga = device ? SessionDevices::getOrgaInfoById(device->get_group_id()) : nullptr;
        // A device that is missing from the cache, whose organisation is unknown, or that lies
        // outside the chosen branch is left out.
        if (!orga || !codeWithin(QString::fromStdString(orga->get_group_code()), top))
            continue;
        const auto found = m_grantableChannels.channelIdsByDevice.find(deviceId);
        if (found == m_grantableChannels.channelIdsByDevice.end() || found->second.empty())
            continue;
        // The device's own node lands at this index, so it can be found again after the call has
        // appended to nodes.
        const int first = nodes.size();
        const int below = organizeDeviceNodesById(nodes, deviceId, found->second, false);
        if (below < 0)
            continue;
        NODE &node = nodes[first];
        // A device of one channel stands for it.
        if (isChannelHolder(node))
            node.checked = holderTicked(node.id);
        // The id and uid are kept together: readChannelPrivileges() looks up the channels by id
        // and asks the tree by uid whether the device was opened.
        if (below > 0)
            m_deferredDevices.emplace_back(deviceId, node.uid);
    }
    tree->appendItemData(nodes, true);
    // Comes after appendItemData(), because deferChildren() names nodes by uid and these have to
    // be in the tree first.
    for (const auto &device : m_deferredDevices)
        tree->deferChildren(device.second);
    tree->expandTreeNodes(codes);
    tree->setEnabled(m_w.channelList->count() > 0);
    return true;
}

// Leaves its argument aside and reads the whole tree, so that ticks the tree changed on other
// nodes along with the clicked one are taken over as well.
void PrivilegeEditor::stateChangedItems(const QVector<NODE> &)
{
    const int a = currentChannelPrivilege();
    // Without a selected privilege (-1 or 0) a tick has no privilege to be stored under.
    if (m_w.channelList->count() == 0 || a <= 0)
        return;
    // The tree reports what is ticked; every holder shown writes its tick back.
    QVector<NODE> nodes;
    m_w.deviceTree->getAllItemData(nodes);
    for (const NODE &node : qAsConst(nodes)) {
        if (isChannelHolder(node))
            applyHolderCheck(m_working, node.id, node.checked, a, m_catalogue);
    }
}

// The list has moved to the new row when this runs, so the ticks are drawn for the new privilege.
// Those of the old one went into m_working as they were made and need no saving here.
void PrivilegeEditor::slotChannelPrivilegeChanged(QListWidgetItem *, QListWidgetItem *)
{
    const Busy busy(m_w.host);
    organizeDeviceTree(true);
}

// Rebuilds the tree for another branch. m_working is left alone, so ticks made in the previous
// branch show again when the operator returns to it.
void PrivilegeEditor::slotOrgaChanged(int index)
{
    qDebug() << "slotOrgaChanged " << index;
    const Busy busy(m_w.host);
    m_w.deviceTree->clearItemData();
    organizeDeviceTree(false);
}

QVector<int> PrivilegeEditor::checkedMenuIds() const
{
    return m_menus->checkedIds();
}

int PrivilegeEditor::menuTotal() const
{
    return m_menus->total();
}

int PrivilegeEditor::menuChecked() const
{
    return m_menus->checked();
}

void PrivilegeEditor::readChannelPrivileges(TelvarChannelPrivilegeRequestBase &request) const
{
    // Every holder of the shown branch with its tick: those in the tree as
    // the operator left them, those of devices never opened from the working
    // map (nobody could have changed them).
    std::vector<std::pair<int, bool>> holders;
    QVector<NODE> nodes;
    m_w.deviceTree->getAllItemData(nodes);
    for (const NODE &node : qAsConst(nodes)) {
        // A ticked holder counts as held only while its status is 1; with another status it is
        // read as unticked.
        if (isChannelHolder(node))
            holders.emplace_back(node.id, node.checked && node.status == 1);
    }
    for (const auto &device : m_deferredDevices) {
        // An opened device has its channels in the tree, where the loop above has read them;
        // taking them again would enter them twice.
        if (!m_w.deviceTree->isDeferred(device.second))
            continue;
        const auto granted = m_grantableChannels.channelIdsByDevice.find(device.first);
        if (granted == m_grantableChannels.channelIdsByDevice.end())
            continue;
        // If channels 11 and 12 were granted and m_working holds the current privilege for 11
        // alone, this adds (11, true) and (12, false).
        for (int channelId : granted->second)
            holders.emplace_back(channelId, holderTicked(channelId));
    }
    // Each holder is first entered with an empty list, so that one left without privileges is
    // still named in the request.
    for (const auto &holder : holders)
        request.addChannelPrivilegeID(holder.first, {});
    if (m_w.channelList->count() == 0)
        return;
    // The ids in the list are the privileges this editor offers; holderReadBack() gets them to
    // work out what a holder sends.
    std::set<int> offered;
    for (int i = 0; i < m_w.channelList->count(); ++i)
        offered.insert(m_w.channelList->item(i)->data(kPrivilegeIdRole).toInt());
    const int g = currentChannelPrivilege();
    for (const auto &holder : holders) {
        // holderReadBack() decides through send whether a holder gets a second entry with its ids;
        // otherwise the empty one from above is its only entry.
        bool send = false;
        const std::vector<int> ids = holderReadBack(m_working, holder.first, holder.second, g, offered, &send);
        if (send)
            request.addChannelPrivilegeID(holder.first, ids);
    }
}
