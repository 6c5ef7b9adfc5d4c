#pragma once

// The rules of privilege editing that need no widget: how menu privileges are
// laid out by card category, which tree nodes hold a channel's privileges,
// how a check changes the working channel map and how it is read back, the
// library right masks, and the order of a user's menu privileges.

#include "dm/userrecords.h"

#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <functional>
#include <map>
#include <set>
#include <vector>

struct NODE; // clientlib/widgets/treenode.h

namespace privilegerules {

// Channel id -> the channel's privileges.
using ChannelPrivilegeMap = std::map<int, std::vector<TelvarChannelPrivilege>>;
// Channel id -> the ids of the channel's privileges, as the editors work on
// them (no record copied per channel).
using ChannelPrivilegeIdMap = std::map<int, std::vector<int>>;

// The category without a card: such menu privileges are never offered.
constexpr int kNoCategory = 999;
constexpr int kCategoryCount = 9;
constexpr int kMenuColumns = 4;

// Right bits of a library.
enum LibraryRight : int { RightAdd = 1, RightDelete = 2, RightEdit = 4, RightView = 8 };
// The temporary library's code.
inline const QString kTempLibraryCode = QStringLiteral("003");

// The four category-name keys in category order 0 to 8.
QStringList categoryKeys();

// One cell of the menu grid.
struct MenuBox
{
    int row = 0;
    int column = 0;
    TelvarMenuPrivilege privilege;
};

struct MenuGrid
{
    // Header row -> category.
    std::map<int, int> headers;
    QVector<MenuBox> boxes;
    int rowCount = 0;
    // What "all checked" counts against.
    int total = 0;
};

// Lays the grantable menu privileges out: a header row per category that has
// any, then their boxes four to a row, in category order and the given order
// within a category. Privileges without a category get no box and do not
// count. The role editor offers no box for type 3 (not counted, its cell
// stays empty); the user editor offers one. The total counts offered boxes.
MenuGrid layoutMenuGrid(const std::vector<TelvarMenuPrivilege> &grantable, bool userEditor,
                        const std::function<int(int pageId)> &categoryOf);

// A node that stands for one channel's privileges: a channel node whose uid
// has three parts ("orga#device#channel"), or a device of one channel, which
// stands for its channel.
bool isChannelHolder(const NODE &node);

// Whether an organisation code lies in the subtree of top (a code prefix,
// never a match in the middle of the code).
bool codeWithin(const QString &code, const QString &top);

// The working map after a holder's check changed for privilege privilegeId.
// A checked channel gets the privilege (from the catalogue) when it lacks it;
// an unchecked one loses it and keeps its other privileges.
void applyHolderCheck(ChannelPrivilegeMap &map, int channelId, bool checked, int privilegeId,
                      const std::map<int, TelvarChannelPrivilege> &catalogue);
void applyHolderCheck(ChannelPrivilegeIdMap &map, int channelId, bool checked, int privilegeId,
                      const std::map<int, TelvarChannelPrivilege> &catalogue);

// What a shown holder sends: its privileges in offered (channel list items),
// in the map's order; for an unchecked holder without the current one.
// hasEntry false: no entry in the map.
std::vector<int> holderReadBack(const ChannelPrivilegeMap &map, int channelId, bool checked, int current,
                                const std::set<int> &offered, bool *send);
std::vector<int> holderReadBack(const ChannelPrivilegeIdMap &map, int channelId, bool checked, int current,
                                const std::set<int> &offered, bool *send);
// Whether the channel holds the privilege in the map.
bool holdsPrivilege(const ChannelPrivilegeIdMap &map, int channelId, int privilegeId);

// The grantable side's right on the temporary library reduced to view and
// edit: 4, 8 or 12; -1 for none.
int tempLibPrivilege(int mask);

// The role the edited role was made under: the three digits before the last
// three of its code; -1 when the code is too short.
int parentRoleId(const std::string &code);

// Where a library row goes: the code of its parent row among known codes
// ("" for a top-level row); skip when the code is no library code (parts
// joined with "#").
QString personGroupParentCode(const QString &code, bool root, const std::function<bool(const QString &)> &known,
                              bool *skip);

// A user's menu privileges for the request: the checked ids within the
// signed-in user's default menus; entries the user held keep their order and
// type and come first by that order, new ones follow by the default menus'
// order; orders renumbered from 1. Live view (1) and playback (2) always
// come out: a type-3 entry of them becomes 1 when the grantable menus hold
// it; a missing one is added with type 3.
std::vector<TelvarUserMenuPrivilege> buildUserMenuPrivilegeList(const QVector<int> &checkedIds,
                                                                const std::vector<TelvarMenuPrivilege> &defaultMenus,
                                                                const std::vector<TelvarMenuPrivilege> &heldMenus,
                                                                const std::vector<TelvarMenuPrivilege> &grantableMenus,
                                                                int userId);

} // namespace privilegerules
