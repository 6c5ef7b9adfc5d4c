#pragma once

// The channel privileges of the signed-in session (users/privilegecache.h
// keeps them): the platform's list with the menu privileges that bring each,
// read once per session, and what the user holds per channel, read with the
// menu privileges at sign-in. GUI thread only.

#include <functional>
#include <vector>

class QObject;
class TelvarChannelPrivilege;

namespace ChannelPrivileges {

// The channel privileges a menu privilege brings (live view 1, playback 2);
// the platform's list is read once per session.
void getChannelPrivilegeByMenuPrivilege(int menuId, std::vector<TelvarChannelPrivilege> &out);
// Null for an unknown id.
const TelvarChannelPrivilege *getChannelPrivilegeById(int id);
// For pages: reads the platform's channel privileges without waiting when
// the session has not read them yet, as whenOverTempReasonsKnown (after a
// failed read the calls above read them again themselves).
void whenChannelPrivilegesKnown(QObject *context, std::function<void()> ready);
// Whether the signed-in user holds the channel privilege (1 live view,
// 2 PTZ control, 3 playback, 4 record download) on the channel, as read
// with the menu privileges; the server checks it again on every request.
bool hasChannelPrivilege(int channelId, int privilegeId);

} // namespace ChannelPrivileges
