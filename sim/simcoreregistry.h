#pragma once

// What the simulator's core asks of the areas. The rights check
// (sim/simrights.h) and the scope (sim/simscope.h) read users, roles,
// organisations, devices, channels and library rights, which areas keep in
// their own collections. Each area fills in what it keeps from its
// SimArea::registerCore; the core calls only these and never names an area
// (a test keeps it so). An entry no area fills answers "none": no such user,
// organisation or device, no page, no library.

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <set>
#include <string>
#include <vector>

class SimStore;
class TelvarChannel;
class TelvarDevice;
class TelvarGroup;
class TelvarRole;
class TelvarUser;

struct SimCoreRegistry
{
    // Users and roles (the user area). forEachUser visits every stored user.
    std::function<const TelvarUser *(SimStore &, int userId)> user;
    std::function<const TelvarRole *(SimStore &, int roleId)> role;
    std::function<void(SimStore &, const std::function<void(const TelvarUser &)> &)> forEachUser;
    // Whether the user, holding role (null: none), may open a menu page.
    std::function<bool(SimStore &, const TelvarUser &, const TelvarRole *, int pageId)> mayOpen;
    // A stored user's right mask on every library by library id (8 view,
    // 1 add, 2 delete, 4 edit; 0 none); empty for an unknown user.
    std::function<std::map<int, int>(SimStore &, int userId)> libraryRights;
    // The user's channel privileges (1 live, 2 PTZ, 3 playback, 4 download)
    // by channel id, as their role and own grant give them; every (true)
    // for a role with every right, whatever the map holds. Each channel's
    // list is sorted, without repeats.
    std::function<bool(SimStore &, const TelvarUser &, std::map<int, std::vector<int>> &)> channelPrivileges;

    // Organisations (the organisation area).
    std::function<const TelvarGroup *(SimStore &, int groupId)> orga;

    // Devices and their channels (the device area).
    std::function<const TelvarDevice *(SimStore &, int deviceId)> device;
    std::function<const TelvarChannel *(SimStore &, int channelId)> channel;
    std::function<const TelvarChannel *(SimStore &, const std::string &uid)> channelByUid;

    // What one area offers the others beyond these (the calls of its
    // interface in sim/records, a check every area adds to): the providing
    // area gives it from its registerCore, any other asks for it by type.
    // find: the first given (null: no area gives one); all: every one, in
    // the order of the list of areas.
    template<class T>
    void provide(T service)
    {
        m_services[std::type_index(typeid(T))].push_back(std::make_shared<const T>(std::move(service)));
    }
    template<class T>
    const T *find() const
    {
        const auto it = m_services.find(std::type_index(typeid(T)));
        return it == m_services.end() || it->second.empty() ? nullptr : static_cast<const T *>(it->second.front().get());
    }
    template<class T>
    std::vector<const T *> all() const
    {
        std::vector<const T *> out;
        const auto it = m_services.find(std::type_index(typeid(T)));
        if (it != m_services.end()) {
            for (const auto &s : it->second)
                out.push_back(static_cast<const T *>(s.get()));
        }
        return out;
    }

private:
    std::map<std::type_index, std::vector<std::shared_ptr<const void>>> m_services;
};

// Filled once, on first use, from every area in the order of the list of
// areas (sim/simarea.h); the same for every server of the process.
const SimCoreRegistry &simCore();
