/*
 * Works out what a user sees and pushes notices to those who see the thing concerned. A scope
 * reduces the user to a flag for seeing everything and the code of their home organisation;
 * channels are judged by their device, and devices by their organisation's code. Records come
 * through the simCore hooks, where a missing hook counts as a record not stored. For notices the
 * same scope is built for each stored user, and the names found are then matched to sessions.
 */
#include "sim/simscope.h"

#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "message/telvarerrorcode.h"
#include "sim/simcoreregistry.h"
#include "sim/simhandlers.h"
#include "sim/simserver.h"
#include "sim/simsession.h"

#include "sim/simrights.h"

#include <QtCore/QString>

#include <algorithm>
#include <set>

namespace {

const TelvarGroup *findOrga(SimStore &store, int groupId)
{
    const auto &orga = simCore().orga;
    return orga ? orga(store, groupId) : nullptr;
}

const TelvarDevice *findDevice(SimStore &store, int deviceId)
{
    const auto &device = simCore().device;
    return device ? device(store, deviceId) : nullptr;
}

bool codeWithin(const std::string &code, const std::string &topCode)
{
    // True for the same code and for those below it: "001002003" is within "001002", while the
    // shorter "001" is not. An empty topCode matches every code.
    return code.compare(0, topCode.size(), topCode) == 0;
}

} // namespace

SimScope::SimScope(SimStore &store, const TelvarUser &user, const TelvarRole *role)
    : m_store(store), m_everything(role && role->get_role_type() == 1), m_userId(user.get_id())
{
    if (const TelvarGroup *home = findOrga(store, user.get_group_id())) {
        // Kept apart from the code, since an empty m_homeCode alone would match every organisation
        // in codeWithin.
        m_hasHome = true;
        m_homeCode = home->get_group_code();
    }
}

SimScope::SimScope(const SimContext &ctx) : SimScope(ofSession(ctx.store, ctx.session))
{
}

SimScope SimScope::ofUser(SimStore &store, const TelvarUser &user)
{
    const auto &role = simCore().role;
    return SimScope(store, user, role ? role(store, user.get_role_id()) : nullptr);
}

bool SimScope::isWithin(const TelvarGroup &group, const TelvarGroup &top)
{
    return codeWithin(group.get_group_code(), top.get_group_code());
}

bool SimScope::seesOrga(const TelvarGroup &group) const
{
    return m_everything || (m_hasHome && codeWithin(group.get_group_code(), m_homeCode));
}

bool SimScope::seesOrga(int groupId) const
{
    const TelvarGroup *group = findOrga(m_store, groupId);
    // The record is looked up first, so an organisation not stored is unseen even by a role that
    // sees everything; owned() makes the exception for that role.
    return group && seesOrga(*group);
}

bool SimScope::seesDevice(const TelvarDevice &device) const
{
    return m_everything || seesOrga(device.get_group_id());
}

bool SimScope::seesDevice(int deviceId) const
{
    const TelvarDevice *device = findDevice(m_store, deviceId);
    return device && seesDevice(*device);
}

bool SimScope::seesChannel(int channelId) const
{
    const auto &find = simCore().channel;
    const TelvarChannel *channel = find ? find(m_store, channelId) : nullptr;
    // Passes the device's id, so a channel whose device is gone is not seen, whatever the role.
    return channel && seesDevice(channel->get_device_id());
}

int SimScope::orga(int groupId) const
{
    return seesOrga(groupId) ? 0 : int(TelvarError::NoRight);
}

int SimScope::channel(const std::string &uid, const TelvarChannel **found) const
{
    const auto &find = simCore().channelByUid;
    const TelvarChannel *channel = find ? find(m_store, uid) : nullptr;
    const TelvarDevice *device = channel ? findDevice(m_store, channel->get_device_id()) : nullptr;
    // One test for two cases: a missing channel leaves device null as well.
    if (!device)
        return TelvarError::NotFound;
    if (!seesDevice(*device))
        return TelvarError::NoRight;
    if (found)
        *found = channel;
    return 0;
}

int SimScope::libraryRights(int libraryId) const
{
    // Read at the first question and kept, an empty result included, so a user without rights is
    // not looked up again. Copies of the scope made afterwards share the map.
    if (!m_libraries) {
        const auto &rights = simCore().libraryRights;
        m_libraries = std::make_shared<const std::map<int, int>>(rights ? rights(m_store, m_userId)
                                                                        : std::map<int, int>());
    }
    const auto it = m_libraries->find(libraryId);
    return it == m_libraries->end() ? 0 : it->second;
}

int SimScope::library(int libraryId, int need) const
{
    const int held = libraryRights(libraryId);
    // Held 12 covers need 4, since 12 & 4 is 4; held 8 does not cover need 12. Testing held by
    // itself keeps a need of 0 from passing on a library the user has no right on.
    return held && (held & need) == need ? 0 : int(TelvarError::NoRight);
}

int SimScope::homeOf(const SimContext &ctx)
{
    return ctx.session.user.get_group_id();
}

std::vector<std::string> SimScope::whoSees(SimStore &store, const TelvarGroup *group)
{
    std::vector<std::string> names;
    const auto &forEachUser = simCore().forEachUser;
    if (!forEachUser)
        return names;
    forEachUser(store, [&](const TelvarUser &u) {
        // Each user is judged with the role the store gives them now, signed in or not, at the
        // cost of a role and an organisation lookup per user.
        const SimScope scope = ofUser(store, u);
        if (group ? scope.seesOrga(*group) : scope.seesEverything())
            names.push_back(u.get_user_name());
    });
    return names;
}

int simNotifyWhoSees(SimContext &ctx, const TelvarNotifyMessage &notice, const TelvarGroup *group)
{
    int delivered = 0;
    for (const std::string &name : SimScope::whoSees(ctx.store, group))
        delivered += ctx.server.broadcast(notice, QString::fromStdString(name));
    return delivered;
}

SimScope SimScope::ofSession(SimStore &store, const SimSession &session)
{
    // The constructor takes nothing from a role but whether it sees everything, so null serves for
    // the other roles.
    return SimScope(store, session.user, session.isAdmin() ? &session.role : nullptr);
}

int simNotifyPages(SimServer &server, const TelvarNotifyMessage &notice, const std::vector<std::string> &viewers,
                   std::initializer_list<int> pages,
                   const std::function<const TelvarNotifyMessage &(const SimSession &)> &shape)
{
    if (viewers.empty())
        return 0;
    // Viewers are matched by user name, and a user with several sessions is served in each of
    // them.
    const std::set<std::string> names(viewers.begin(), viewers.end());
    SimStore &store = server.store();
    int delivered = 0;
    for (const SimSession &session : server.signedInSessions()) {
        if (!names.count(session.user.get_user_name()))
            continue;
        // An empty page list makes none_of true, so the notice then reaches nobody.
        if (std::none_of(pages.begin(), pages.end(), [&](int page) { return simSessionMayOpen(store, session, page); }))
            continue;
        // shape runs after both filters, once per receiving session. It returns a reference, so
        // the notice it gives must outlive the send. A send that reports failure is not counted.
        if (server.sendToSession(shape ? shape(session) : notice, session.token))
            ++delivered;
    }
    return delivered;
}

int simNotifyPages(SimServer &server, const TelvarNotifyMessage &notice, const TelvarGroup *group,
                   std::initializer_list<int> pages,
                   const std::function<const TelvarNotifyMessage &(const SimSession &)> &shape)
{
    return simNotifyPages(server, notice, SimScope::whoSees(server.store(), group), pages, shape);
}
