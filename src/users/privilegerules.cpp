/*
 * Decides what the privilege editors offer and send, with functions that work on their arguments
 * and keep no state. layoutMenuGrid() places the menu boxes, and buildUserMenuPrivilegeList()
 * turns the checked ones into a user's ordered list. For channels, applyHolderCheck() records a
 * tick in the caller's map and holderReadBack() later reads from that map what to send, so the two
 * must agree on what a missing and an empty entry mean. Small helpers interpret codes and masks.
 */
#include "users/privilegerules.h"

#include "clientlib/device/devicetreenodes.h"
#include "clientlib/widgets/treenode.h"

#include <algorithm>

namespace privilegerules {

QStringList categoryKeys()
{
    return {QStringLiteral("TK_BasicFunction"),
            QStringLiteral("TK_ConfigurationMaintenance"),
            QStringLiteral("TK_FaceRecognition"),
            QStringLiteral("TK_LicensePlateRecognition"),
            QStringLiteral("TK_Multi-targetRecognition"),
            QStringLiteral("TK_Attendance"),
            QStringLiteral("TK_BodyTemperatureMonitoring"),
            QStringLiteral("TK_ThermalImaging"),
            QStringLiteral("TK_AccessControl")};
}

// Categories follow in ascending number, each taking one header row and then rows of kMenuColumns
// boxes; a category without pages takes no row. If kMenuColumns were 4, six pages would take the
// header and two rows, the sixth standing at row + 2, column 1.
MenuGrid layoutMenuGrid(const std::vector<TelvarMenuPrivilege> &grantable, bool userEditor,
                        const std::function<int(int pageId)> &categoryOf)
{
    MenuGrid grid;
    std::map<int, std::vector<TelvarMenuPrivilege>> byCategory;
    grid.total = int(grantable.size());
    for (const TelvarMenuPrivilege &m : grantable) {
        const int category = categoryOf(m.get_menu_privilege_id());
        if (category < 0 || category >= kCategoryCount) {
            // No box, so not counted: "all checked" means every offered box.
            --grid.total;
            continue;
        }
        byCategory[category].push_back(m);
    }
    int row = 0;
    for (const auto &entry : byCategory) {
        grid.headers[row] = entry.first;
        const std::vector<TelvarMenuPrivilege> &list = entry.second;
        for (int j = 0; j < int(list.size()); ++j) {
            // A role is not offered type 3 pages. The index j still moves on, so the cell stays
            // empty, and the total drops to match the boxes.
            if (!userEditor && list[j].get_menu_privilege_type() == 3) {
                --grid.total;
                continue;
            }
            MenuBox box;
            box.row = row + 1 + j / kMenuColumns;
            box.column = j % kMenuColumns;
            box.privilege = list[j];
            grid.boxes.push_back(box);
        }
        row += 1 + (int(list.size()) + kMenuColumns - 1) / kMenuColumns;
    }
    grid.rowCount = row;
    return grid;
}

bool isChannelHolder(const NODE &node)
{
    return DeviceTreeNodes::isNodeChecked(node.uid, node.type, node.channelCount);
}

bool codeWithin(const QString &code, const QString &top)
{
    // An empty top matches nothing, though startsWith() alone would accept every code.
    return !top.isEmpty() && code.startsWith(top);
}

namespace {

// The working maps hold privilege records (the rules' own tests) or their
// ids (the editors, which keep no copy per channel).
int privilegeIdOf(const TelvarChannelPrivilege &p)
{
    return p.get_id();
}
int privilegeIdOf(int id)
{
    return id;
}
void addFromCatalogue(std::vector<TelvarChannelPrivilege> &entry, const TelvarChannelPrivilege &p)
{
    entry.push_back(p);
}
void addFromCatalogue(std::vector<int> &entry, const TelvarChannelPrivilege &p)
{
    entry.push_back(p.get_id());
}

// One body for both kinds of map; the overloads above hide whether an entry keeps records or ids.
template<class Map>
void applyHolderCheckIn(Map &map, int channelId, bool checked, int privilegeId,
                        const std::map<int, TelvarChannelPrivilege> &catalogue)
{
    const auto fromCatalogue = catalogue.find(privilegeId);
    const auto it = map.find(channelId);
    if (it == map.end()) {
        // Unticking an untouched channel makes no entry, so holderReadBackIn() leaves the channel
        // out of what is sent.
        if (!checked)
            return;
        typename Map::mapped_type entry;
        if (fromCatalogue != catalogue.end())
            addFromCatalogue(entry, fromCatalogue->second);
        map[channelId] = entry;
        return;
    }
    auto &entry = it->second;
    const auto held = std::find_if(entry.begin(), entry.end(),
                                   [&](const auto &p) { return privilegeIdOf(p) == privilegeId; });
    if (checked) {
        if (held == entry.end() && fromCatalogue != catalogue.end())
            addFromCatalogue(entry, fromCatalogue->second);
    } else if (held != entry.end()) {
        // The entry stays even when this empties it; holderReadBackIn() then sends an empty list,
        // which differs from sending nothing.
        entry.erase(held);
    }
}

// Gives the ids to send, with send telling an empty list from nothing to send; it must not be
// null. For an entry 1, 2, 5 with 1 and 2 offered and 2 current, a checked channel gives 1, 2 and
// an unchecked one 1, 5.
template<class Map>
std::vector<int> holderReadBackIn(const Map &map, int channelId, bool checked, int current,
                                  const std::set<int> &offered, bool *send)
{
    std::vector<int> ids;
    const auto it = map.find(channelId);
    *send = false;
    if (it == map.end()) {
        // A checked channel without an entry was never touched: it has the current privilege.
        if (checked) {
            ids.push_back(current);
            *send = true;
        }
        return ids;
    }
    *send = true;
    for (const auto &p : it->second) {
        const int id = privilegeIdOf(p);
        if (checked ? offered.count(id) > 0 : id != current)
            ids.push_back(id);
    }
    return ids;
}

} // namespace

void applyHolderCheck(ChannelPrivilegeMap &map, int channelId, bool checked, int privilegeId,
                      const std::map<int, TelvarChannelPrivilege> &catalogue)
{
    applyHolderCheckIn(map, channelId, checked, privilegeId, catalogue);
}

void applyHolderCheck(ChannelPrivilegeIdMap &map, int channelId, bool checked, int privilegeId,
                      const std::map<int, TelvarChannelPrivilege> &catalogue)
{
    applyHolderCheckIn(map, channelId, checked, privilegeId, catalogue);
}

std::vector<int> holderReadBack(const ChannelPrivilegeMap &map, int channelId, bool checked, int current,
                                const std::set<int> &offered, bool *send)
{
    return holderReadBackIn(map, channelId, checked, current, offered, send);
}

std::vector<int> holderReadBack(const ChannelPrivilegeIdMap &map, int channelId, bool checked, int current,
                                const std::set<int> &offered, bool *send)
{
    return holderReadBackIn(map, channelId, checked, current, offered, send);
}

bool holdsPrivilege(const ChannelPrivilegeIdMap &map, int channelId, int privilegeId)
{
    const auto entry = map.find(channelId);
    // A channel without an entry counts as not holding the privilege, although holderReadBackIn()
    // gives a checked one the current privilege.
    return entry != map.end() && std::find(entry->second.begin(), entry->second.end(), privilegeId) != entry->second.end();
}

// Drops the two low bits of a mask from 4 to 15: 6 gives 4, 9 gives 8, 13 gives 12. Anything else,
// such as 3 or 16, gives -1.
int tempLibPrivilege(int mask)
{
    if (mask >= 4 && mask <= 7)
        return 4;
    if (mask >= 8 && mask <= 11)
        return 8;
    if (mask >= 12 && mask <= 15)
        return 12;
    return -1;
}

int parentRoleId(const std::string &code)
{
    // Checked first because size() - 6 is unsigned and would wrap round for a shorter code.
    if (code.size() < 6)
        return -1;
    // The three characters before the last three name the parent: "001002003" gives "002", so 2. A
    // part that is not a number gives -1.
    const std::string part = code.substr(code.size() - 6, 3);
    bool ok = false;
    const int id = QString::fromStdString(part).toInt(&ok);
    return ok ? id : -1;
}

// Finds the nearest known ancestor by cutting three characters at a time: "001002003" tries
// "001002", then "001". An empty result with skip false means no parent; a code containing '#'
// sets skip, unless it is a root or three characters long, which is decided earlier. skip must not
// be null.
QString personGroupParentCode(const QString &code, bool root, const std::function<bool(const QString &)> &known,
                              bool *skip)
{
    *skip = false;
    if (code.size() == 3 || root)
        return QString();
    if (code.split(QLatin1Char('#')).size() > 1) {
        *skip = true;
        return QString();
    }
    QString p = code;
    // The search stops once the code has three characters or fewer, so the
    // empty code is never looked up.
    while (p.size() > 3) {
        p.chop(3);
        if (known(p))
            return p;
    }
    return QString();
}

// Puts the pages the user already held first, in the user's order, then the newly checked ones in
// default order. With 5, 6 and 7 checked, and 7 and 5 held at orders 1 and 2, the result is 7, 5,
// 6 numbered 1 to 3, followed by pages 1 and 2 as 4 and 5. A checked id that defaultMenus does not
// know is dropped.
std::vector<TelvarUserMenuPrivilege> buildUserMenuPrivilegeList(const QVector<int> &checkedIds,
                                                                const std::vector<TelvarMenuPrivilege> &defaultMenus,
                                                                const std::vector<TelvarMenuPrivilege> &heldMenus,
                                                                const std::vector<TelvarMenuPrivilege> &grantableMenus,
                                                                int userId)
{
    auto find = [](const std::vector<TelvarMenuPrivilege> &list, int id) -> const TelvarMenuPrivilege * {
        const auto it = std::find_if(list.begin(), list.end(),
                                     [id](const TelvarMenuPrivilege &m) { return m.get_menu_privilege_id() == id; });
        return it == list.end() ? nullptr : &*it;
    };
    std::vector<TelvarMenuPrivilege> held;
    std::vector<TelvarMenuPrivilege> fresh;
    for (int id : checkedIds) {
        const TelvarMenuPrivilege *def = find(defaultMenus, id);
        if (!def)
            continue;
        if (const TelvarMenuPrivilege *h = find(heldMenus, id)) {
            // Everything but the order and type comes from the default entry.
            TelvarMenuPrivilege m = *def;
            m.set_menu_privilege_order(h->get_menu_privilege_order());
            // A held entry of type 3 granted nothing; checked now, it grants
            // the page (without a home card until the user picks one).
            m.set_menu_privilege_type(h->get_menu_privilege_type() == 3 ? 2 : h->get_menu_privilege_type());
            held.push_back(m);
        } else {
            TelvarMenuPrivilege m = *def;
            if (m.get_menu_privilege_type() == 3)
                m.set_menu_privilege_type(2);
            fresh.push_back(m);
        }
    }
    auto byOrder = [](const TelvarMenuPrivilege &a, const TelvarMenuPrivilege &b) {
        return a.get_menu_privilege_order() < b.get_menu_privilege_order();
    };
    // Stable, so pages with equal orders keep their sequence in checkedIds.
    std::stable_sort(held.begin(), held.end(), byOrder);
    std::stable_sort(fresh.begin(), fresh.end(), byOrder);
    std::vector<TelvarUserMenuPrivilege> out;
    auto append = [&](int id, int type) {
        TelvarUserMenuPrivilege e;
        e.set_menu_privilege_id(id);
        // Numbered afresh from 1, since the orders of the held and fresh pages may overlap.
        e.set_menu_privilege_order(int(out.size()) + 1);
        e.set_menu_privilege_type(type);
        if (userId > 0)
            e.set_user_id(userId);
        out.push_back(e);
    };
    for (const auto &list : {held, fresh}) {
        for (const TelvarMenuPrivilege &m : list)
            append(m.get_menu_privilege_id(), m.get_menu_privilege_type());
    }
    // Live view and playback bring the channel privileges; they always go.
    for (int id : {1, 2}) {
        auto it = std::find_if(out.begin(), out.end(),
                               [id](const TelvarUserMenuPrivilege &e) { return e.get_menu_privilege_id() == id; });
        // A page that was not checked goes behind the others with type 3, so its presence alone
        // does not grant it.
        if (it == out.end())
            append(id, 3);
        else if (it->get_menu_privilege_type() == 3 && find(grantableMenus, id))
            it->set_menu_privilege_type(1);
    }
    return out;
}

} // namespace privilegerules
