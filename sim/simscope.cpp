#include "sim/simscope.h"

#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/orga.h"
#include "sim/handlers/user.h"
#include "sim/simhandlers.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simstore.h"

#include <QtCore/QString>

SimScope::SimScope(SimStore &store, const TelvarUser &user, const TelvarRole *role)
    : m_store(store), m_everything(role && role->get_role_type() == 1), m_userId(user.get_id())
{
    if (const TelvarGroup *home = store.table<TelvarGroup>(simcollection::kGroup).find(user.get_group_id())) {
        m_hasHome = true;
        m_homeCode = home->get_group_code();
    }
}

SimScope::SimScope(const SimContext &ctx)
    : SimScope(ctx.store, ctx.session.user, ctx.session.isAdmin() ? &ctx.session.role : nullptr)
{
}

SimScope SimScope::ofUser(SimStore &store, const TelvarUser &user)
{
    return SimScope(store, user, store.table<TelvarRole>(simcollection::kRole).find(user.get_role_id()));
}

namespace {

bool codeWithin(const std::string &code, const std::string &topCode)
{
    return code.compare(0, topCode.size(), topCode) == 0;
}

} // namespace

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
    const TelvarGroup *group = m_store.table<TelvarGroup>(simcollection::kGroup).find(groupId);
    return group && seesOrga(*group);
}

bool SimScope::seesDevice(const TelvarDevice &device) const
{
    return m_everything || seesOrga(device.get_group_id());
}

bool SimScope::seesDevice(int deviceId) const
{
    const TelvarDevice *device = m_store.table<TelvarDevice>(simcollection::kDevice).find(deviceId);
    return device && seesDevice(*device);
}

bool SimScope::seesChannel(int channelId) const
{
    const TelvarChannel *channel = m_store.table<TelvarChannel>(simcollection::kChannel).find(channelId);
    return channel && seesDevice(channel->get_device_id());
}

int SimScope::orga(int groupId) const
{
    return seesOrga(groupId) ? 0 : int(TelvarError::NoRight);
}

int SimScope::channel(const std::string &uid, const TelvarChannel **found) const
{
    const TelvarChannel *channel = m_store.table<TelvarChannel>(simcollection::kChannel).findFirst(
            [&](const TelvarChannel &c) { return c.get_channel_uid() == uid; });
    const TelvarDevice *device =
            channel ? m_store.table<TelvarDevice>(simcollection::kDevice).find(channel->get_device_id()) : nullptr;
    if (!device)
        return TelvarError::NotFound;
    if (!seesDevice(*device))
        return TelvarError::NoRight;
    if (found)
        *found = channel;
    return 0;
}

std::vector<std::string> SimScope::whoSees(SimStore &store, const TelvarGroup *group)
{
    std::vector<std::string> names;
    store.table<TelvarUser>(simcollection::kUser).forEach([&](const TelvarUser &u) {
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
