/*
 * Answers channel privilege questions for the current session by handing its client handle to the
 * one PrivilegeCache. The lookups by menu and by id may load the platform's list with a request
 * that blocks; whenChannelPrivilegesKnown fills the same cache without blocking, so that later
 * lookups find it there. hasChannelPrivilege uses only what was read with the menus and sends
 * nothing.
 */
#include "clientlib/users/channelprivileges.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/users/privilegecache.h"
#include "message/usermanagemessages.h"

#include <QtCore/QDebug>

namespace {

PrivilegeCache &privileges()
{
    return DaxClient::instance()->privilegeCache();
}

} // namespace

namespace ChannelPrivileges {

void getChannelPrivilegeByMenuPrivilege(int menuId, std::vector<TelvarChannelPrivilege> &out)
{
    privileges().channelPrivilegesOfMenu(ClientSession::getCurClientHandle(), menuId, out);
}

const TelvarChannelPrivilege *getChannelPrivilegeById(int id)
{
    return privileges().channelPrivilegeById(ClientSession::getCurClientHandle(), id);
}

void whenChannelPrivilegesKnown(QObject *context, std::function<void()> ready)
{
    const int session = ClientSession::getCurClientHandle();
    SessionCache<ChannelPrivilegeData> &cache = privileges().channels;
    // Without a session, or with the list already there, ready runs inside this call, before it
    // returns. An empty list counts as not loaded and is asked for again.
    if (session <= 0 || (cache.session() == session && !cache.data().privileges.empty())) {
        ready();
        return;
    }
    ClientRequest::send<TelvarGetChannelPrivilegeListResponseMessage>(
            TelvarGetChannelPrivilegeListRequestMessage(), context,
            [session, ready](TelvarGetChannelPrivilegeListResponseMessage &answer) {
                // An answer for a session that has ended since is not this one's.
                if (ClientSession::getCurClientHandle() == session) {
                    ChannelPrivilegeData data;
                    data.privileges = answer.get_privileges();
                    data.byMenu = answer.get_by_menu();
                    privileges().channels.take(session, std::move(data));
                }
                // Runs also when the answer was dropped, and on an error below, so it means the
                // attempt is over and not that the list is there.
                ready();
            },
            [ready](const ClientRequestError &error) {
                qDebug() << "ChannelPrivileges::whenChannelPrivilegesKnown privileges not loaded" << error.code();
                ready();
            },
            session);
}

bool hasChannelPrivilege(int channelId, int privilegeId)
{
    return privileges().holdsChannel(channelId, privilegeId);
}

} // namespace ChannelPrivileges
