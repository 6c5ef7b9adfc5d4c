/*
 * Reads the user's menu privileges and the platform's channel privilege list with blocking
 * requests, and answers lookups from what was kept. The menus' loader also fills m_held from the
 * same answer, so both describe one sign-in. hasMenu and holdsChannel never load anything, while
 * the lookups in the platform's list first make sure that it belongs to the given session.
 */
#include "clientlib/users/privilegecache.h"

#include "message/usermanagemessages.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"

#include <algorithm>

PrivilegeCache::PrivilegeCache()
    : menus([this](int clientHandle, std::vector<TelvarMenuPrivilege> &list) {
          // Read into a local first: only a successful read hands its grants to m_held, and a
          // failed one empties it, so grants of an earlier read do not survive.
          HeldChannels held;
          const int code = readMenus(clientHandle, telvar::kUnsetInt, list, &held);
          m_held = code == 0 ? std::move(held) : HeldChannels();
          return code;
      }),
      channels([](int clientHandle, ChannelPrivilegeData &data) {
          TelvarGetChannelPrivilegeListRequestMessage request;
          TelvarGetChannelPrivilegeListResponseMessage response;
          if (const int code = DAX_SendReqAndRecvResp(clientHandle, request, response))
              return code;
          data.privileges = response.get_privileges();
          data.byMenu = response.get_by_menu();
          return 0;
      })
{
    channels.setReloadWhenEmpty(true, [](const ChannelPrivilegeData &data) { return data.privileges.empty(); });
}

int PrivilegeCache::readMenus(int clientHandle, int userId, std::vector<TelvarMenuPrivilege> &out,
                              HeldChannels *held)
{
    TelvarGetUserMenuPrivilegeRequestMessage request;
    request.set_user_id(userId);
    TelvarGetUserMenuPrivilegeResponseMessage response;
    // On failure out and held stay untouched. A caller that passes no held, as
    // DaxClient::getCurUserMenuPrivilege does, refreshes the menus and leaves m_held as it was.
    if (const int code = DAX_SendReqAndRecvResp(clientHandle, request, response))
        return code;
    out = response.get_menu_privileges();
    if (held) {
        held->every = response.get_every_channel();
        held->byChannel = response.get_channel_privileges();
    }
    return 0;
}

bool PrivilegeCache::holdsChannel(int channelId, int privilegeId) const
{
    // m_held is not emptied when the menus are cleared at the end of a session, so this check is
    // what keeps the former user's grants from being answered.
    if (menus.session() == 0)
        return false;
    // The flag overrides the map: with it set, channel 7 is held even if the map has no entry for
    // 7.
    if (m_held.every)
        return true;
    const auto it = m_held.byChannel.find(channelId);
    return it != m_held.byChannel.end()
            && std::find(it->second.begin(), it->second.end(), privilegeId) != it->second.end();
}

bool PrivilegeCache::hasMenu(int pageId) const
{
    for (const TelvarMenuPrivilege &m : menus.data()) {
        if (m.get_menu_privilege_id() == pageId)
            return true;
    }
    return false;
}

void PrivilegeCache::channelPrivilegesOfMenu(int clientHandle, int menuId, std::vector<TelvarChannelPrivilege> &out)
{
    out.clear();
    if (!channels.ensure(clientHandle))
        return;
    const auto it = channels.data().byMenu.find(menuId);
    if (it == channels.data().byMenu.end())
        return;
    // The order is that of the menu's id list. Ids the platform's list does not contain are
    // skipped: for ids 1 and 3 with only 1 listed, out gets one entry.
    for (int id : it->second) {
        if (const TelvarChannelPrivilege *p = channelPrivilegeById(clientHandle, id))
            out.push_back(*p);
    }
}

// The pointer leads into the cached list, so a reload or the end of the session invalidates it;
// use it at once or copy the record.
const TelvarChannelPrivilege *PrivilegeCache::channelPrivilegeById(int clientHandle, int id)
{
    channels.ensure(clientHandle);
    for (const TelvarChannelPrivilege &p : channels.data().privileges) {
        if (p.get_id() == id)
            return &p;
    }
    return nullptr;
}
