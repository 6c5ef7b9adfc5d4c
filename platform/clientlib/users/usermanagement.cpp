// CuDAXClientUserManager: managing users and roles (the rest of the manager
// is in cudaxclientusermanager.cpp).

#include "clientlib/users/cudaxclientusermanager.h"

#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/users/channelprivileges.h"
#include "clientlib/widgets/treenode.h"
#include "message/usermanagemessages.h"
#include "message/usermessages.h"

#include <algorithm>

namespace {

// The cached channels' ids, each with its device's, in channel id order:
// the grant (a map in the same order) is walked beside it, tens of
// thousands of channels without a lookup structure built per channel.
std::vector<std::pair<int, int>> cachedChannelDevices()
{
    std::vector<std::pair<int, int>> out;
    const auto &cached = SessionDevices::curUserChannels();
    // Counted first so that the list is allocated once.
    std::size_t count = 0;
    for (const auto &entry : cached)
        count += entry.second.size();
    out.reserve(count);
    for (const auto &entry : cached) {
        for (const TelvarChannel &c : entry.second)
            out.emplace_back(c.get_id(), c.get_device_id());
    }
    // The cache is grouped by its own keys, so the ids come out in no useful order. Pairs sort by
    // channel id first, which is the order the walk in keepKnownChannels relies on.
    std::sort(out.begin(), out.end());
    return out;
}

// Drops, in place, the channels the client does not know and the
// privileges it does not know; calls known(channel, device) for each kept
// channel in channel id order.
template<class Known>
void keepKnownChannels(TelvarChannelPrivilegeIds &grant, Known &&known)
{
    const std::vector<std::pair<int, int>> cached = cachedChannelDevices();
    auto next = cached.cbegin();
    // A handful of privileges, named again for every channel.
    std::vector<std::pair<int, bool>> privilegesSeen;
    // Remembers the verdict on each privilege id, so the platform's list is searched once per
    // distinct id and not once per channel. It captures by reference, so the copies that remove_if
    // may make of it share the same memory.
    const auto unknownPrivilege = [&](int id) {
        for (const auto &seen : privilegesSeen) {
            if (seen.first == id)
                return !seen.second;
        }
        // Only whether the pointer is null counts. The verdict is as good as the platform's list
        // at this moment: an id missing from it is dropped from every channel kept.
        const bool named = ChannelPrivileges::getChannelPrivilegeById(id);
        privilegesSeen.emplace_back(id, named);
        return !named;
    };
    // Both sequences rise by channel id, so one pass is enough. With cached channels 3, 5 and 9
    // and a grant for 3, 4 and 9, 3 matches, 4 moves next on to 5 and is erased, and 9 moves it on
    // to 9 and is kept. next never goes back.
    for (auto entry = grant.begin(); entry != grant.end();) {
        while (next != cached.cend() && next->first < entry->first)
            ++next;
        if (next == cached.cend() || next->first != entry->first) {
            // erase returns the following entry, so the loop must go on without the increment
            // below, which would skip one.
            entry = grant.erase(entry);
            continue;
        }
        std::vector<int> &privileges = entry->second;
        // A channel whose privileges are all dropped still stays in the grant with an empty list,
        // and is still reported to known.
        privileges.erase(std::remove_if(privileges.begin(), privileges.end(), unknownPrivilege), privileges.end());
        known(entry->first, next->second);
        ++entry;
    }
}

// The grant's map becomes the result's privilege map in place (a grant may
// name tens of thousands of channels): channels the client does not know are
// dropped, and privileges it does not know.
void resolveChannels(TelvarChannelPrivilegeIds &&ids, TelvarDeviceChannelPrivilege &out)
{
    out.clear();
    out.privilegesByChannel = std::move(ids);
    // A moved-from map is valid but its content is not specified; clearing it leaves the answer
    // surely empty.
    ids.clear();
    keepKnownChannels(out.privilegesByChannel, [&](int channelId, int deviceId) {
        // Groups the channels by device. Channels 3 and 9 of device 10 and channel 5 of device 12
        // give 10 with 3 and 9, 12 with 5, and the device order 10, 12, that of each device's
        // lowest channel. The flag is true only when the device is new, so it is listed once.
        auto [device, first] = out.channelIdsByDevice.try_emplace(deviceId);
        // A device the client does not hold is left out of deviceIds while its channels stay
        // grouped under its id, so not every key of channelIdsByDevice need appear in deviceIds.
        if (first && SessionDevices::getDevicesById(deviceId))
            out.deviceIds.push_back(deviceId);
        device->second.push_back(channelId);
    });
}

// Add stands for either modify message; they need only offer these two setters. Both updates share
// it because their add requests derive from the same base.
template<class Add>
void copyGrants(const TelvarChannelPrivilegeRequestBase &from, Add &to)
{
    to.set_channel_privileges(from.get_channel_privileges());
    to.set_person_groups(from.get_person_groups());
}

} // namespace

// On failure users and the paging figures keep their former values, so a page can go on showing
// what it had.
bool CuDAXClientUserManager::listUserCreatedByCurUser(int page, int pageSize, std::vector<TelvarUser> &users)
{
    TelvarListUserRequestMessage request;
    request.set_kind(1);
    request.set_page_no(page);
    request.set_page_size(pageSize);
    TelvarListUserResponseMessage response;
    if (!send("listUserCreatedByCurUser", request, response))
        return false;
    users = response.get_users();
    // Taken from the answer and not from the arguments, so getPageInfo reports the page the server
    // says it returned.
    m_pageNum = response.get_page_no();
    m_pageCount = response.get_page_count();
    m_pageSize = response.get_page_size();
    m_totalCount = response.get_total_count();
    return true;
}

// Only a successful listUserCreatedByCurUser changes these figures; the lists by role or group
// leave them alone. Before the first one they are page 1, 0 pages, page size 20 and 0 users.
void CuDAXClientUserManager::getPageInfo(int &pageNum, int &pageCount, int &pageSize, int &totalCount) const
{
    pageNum = m_pageNum;
    pageCount = m_pageCount;
    pageSize = m_pageSize;
    totalCount = m_totalCount;
}

bool CuDAXClientUserManager::listRoleCreatedByCurUser(std::vector<TelvarRole> &roles)
{
    TelvarListRoleRequestMessage request;
    request.set_kind(1);
    TelvarListRoleResponseMessage response;
    if (!send("listRoleCreatedByCurUser", request, response))
        return false;
    roles = response.get_roles();
    return true;
}

// The kind must fit the id that is set: 2 goes with a role id, 3 with a group id in the methods
// below.
bool CuDAXClientUserManager::listUserByRoleId(int roleId, std::vector<TelvarUser> &users)
{
    TelvarListUserRequestMessage request;
    request.set_kind(2);
    request.set_role_id(roleId);
    TelvarListUserResponseMessage response;
    if (!send("listUserByRoleId", request, response))
        return false;
    users = response.get_users();
    return true;
}

bool CuDAXClientUserManager::listUserByGroupId(int groupId, std::vector<TelvarUser> &users)
{
    TelvarListUserRequestMessage request;
    request.set_kind(3);
    request.set_group_id(groupId);
    TelvarListUserResponseMessage response;
    if (!send("listUserByGroupId", request, response))
        return false;
    users = response.get_users();
    return true;
}

bool CuDAXClientUserManager::listRoleByGroupId(int groupId, std::vector<TelvarRole> &roles)
{
    TelvarListRoleRequestMessage request;
    request.set_kind(3);
    request.set_group_id(groupId);
    TelvarListRoleResponseMessage response;
    if (!send("listRoleByGroupId", request, response))
        return false;
    roles = response.get_roles();
    return true;
}

// Nothing is signalled from here or from addUser and updateUser; the page calls userListChanged
// after success, and a new caller has to do the same for open lists to refresh.
bool CuDAXClientUserManager::deleteUser(const std::vector<int> &ids)
{
    TelvarDelUserRequestMessage request;
    request.set_list_id(ids);
    TelvarDelUserResponseMessage response;
    return send("deleteUser", request, response);
}

bool CuDAXClientUserManager::deleteRole(const std::vector<int> &ids)
{
    TelvarDelRoleRequestMessage request;
    request.set_list_id(ids);
    TelvarDelRoleResponseMessage response;
    return send("deleteRole", request, response);
}

bool CuDAXClientUserManager::addRole(TelvarAddRoleRequestMessage &request)
{
    TelvarAddRoleResponseMessage response;
    if (!send("addRole", request, response))
        return false;
    // The new id is written back into the caller's request, so the same object can next be given
    // to updateRole. It is set only on success.
    request.role.set_id(response.get_id());
    return true;
}

// Takes the same request type as addRole, so an editor can fill one object for both; the content
// is repacked into the message for changes.
bool CuDAXClientUserManager::updateRole(TelvarAddRoleRequestMessage &request)
{
    TelvarModifyRoleRequestMessage modify;
    modify.set_role(request.get_role());
    copyGrants(request, modify);
    TelvarModifyRoleResponseMessage response;
    return send("updateRole", modify, response);
}

bool CuDAXClientUserManager::addUser(TelvarAddUserRequestMessage &request)
{
    TelvarAddUserResponseMessage response;
    if (!send("addUser", request, response))
        return false;
    // As in addRole, the caller's request now names the created user.
    request.user.set_id(response.get_id());
    return true;
}

bool CuDAXClientUserManager::updateUser(TelvarAddUserRequestMessage &request)
{
    TelvarModifyUserRequestMessage modify;
    modify.set_user(request.get_user());
    // Copied separately because copyGrants carries only the channel privileges and the person
    // groups.
    modify.set_user_menus(request.get_user_menus());
    copyGrants(request, modify);
    TelvarModifyUserResponseMessage response;
    return send("updateUser", modify, response);
}

bool CuDAXClientUserManager::getRoleInfo(int roleId, TelvarGetRoleResponseMessage &roleResponse,
                                         TelvarDeviceChannelPrivilege &channels, std::vector<NODE> &orgaNodes, bool,
                                         bool)
{
    TelvarGetRoleInfoRequestMessage request;
    request.set_role_id(roleId);
    TelvarGetRoleInfoResponseMessage response;
    // Cleared before sending, so a failed request leaves these two empty and not filled with the
    // role shown before. roleResponse is not cleared.
    channels.clear();
    orgaNodes.clear();
    if (!send("getRoleInfo", request, response))
        return false;
    takeRoleInfo(response, roleResponse, channels, orgaNodes);
    return true;
}

void CuDAXClientUserManager::takeRoleInfo(TelvarGetRoleInfoResponseMessage &answer,
                                          TelvarGetRoleResponseMessage &roleResponse,
                                          TelvarDeviceChannelPrivilege &channels, std::vector<NODE> &orgaNodes)
{
    channels.clear();
    orgaNodes.clear();
    // Appended, so a response that already holds roles keeps them, while the menus stored under
    // the same role id are replaced.
    roleResponse.roles.push_back(answer.get_role());
    roleResponse.role_menus[answer.get_role().get_id()] = answer.get_menu_privileges();
    // The map is moved out and the answer's own is left empty, so an answer can be taken only
    // once.
    resolveChannels(std::move(answer.channel_privileges), channels);
    DeviceTreeNodes::organizeOrgaNodes(orgaNodes, answer.get_groups());
}

void CuDAXClientUserManager::takeUserChannels(TelvarGetUserInfoResponseMessage &answer,
                                              TelvarDeviceChannelPrivilege &channels)
{
    resolveChannels(std::move(answer.channel_privileges), channels);
}

// Applies the same filter as takeUserChannels but returns only the map, which may hold channels
// with an empty privilege list.
TelvarChannelPrivilegeIds CuDAXClientUserManager::takeUserPrivileges(TelvarGetUserInfoResponseMessage &answer)
{
    TelvarChannelPrivilegeIds privileges = std::move(answer.channel_privileges);
    answer.channel_privileges.clear();
    // The callback does nothing: no device grouping is wanted here, only the dropping of unknown
    // channels and privileges.
    keepKnownChannels(privileges, [](int, int) {});
    return privileges;
}

bool CuDAXClientUserManager::getUserInfo(int userId, TelvarGetUserInfoResponseMessage &response,
                                         TelvarDeviceChannelPrivilege &channels)
{
    TelvarGetUserInfoRequestMessage request;
    request.set_user_id(userId);
    channels.clear();
    if (!send("getUserInfo", request, response))
        return false;
    // After this the response has lost its channel map; the caller finds the privileges in
    // channels, while the other fields of the response stay in place.
    takeUserChannels(response, channels);
    return true;
}
