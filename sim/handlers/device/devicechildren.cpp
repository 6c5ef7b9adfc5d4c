/*
 * Keys each child row by its host's id and uid and reads a host's children back by the same pair,
 * so the key and query functions have to change together.
 */
#include "sim/handlers/device/devicechildren.h"

#include "dm/devicerecords.h"
#include "dm/telvarregister.h"
#include "sim/store/simpage.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"

TELVAR_REGISTER_RECORDS(SimDeviceChild)

SimRowKeys simDeviceChildKeys(const SimDeviceChild &child)
{
    SimRowKeys keys;
    keys.scope = child.get_host_id();
    keys.channel = QString::fromStdString(child.get_host_uid());
    return keys;
}

SimRowQuery simDeviceChildQuery(const TelvarDevice &host)
{
    SimRowQuery query;
    query.collection = simcollection::kDeviceChild;
    query.scopes = std::vector<qint64>{host.get_id()};
    query.channels = std::vector<QString>{QString::fromStdString(host.get_device_uid())};
    query.oldestFirst = true;
    return query;
}

std::vector<ST_MSGFSIoTDeviceInfo> simDeviceChildren(SimStore &store, const TelvarDevice &host)
{
    std::vector<ST_MSGFSIoTDeviceInfo> out;
    // A store that keeps no row keys for this collection cannot answer the query, so the host
    // counts as having no children.
    if (!store.hasRowKeys(simcollection::kDeviceChild))
        return out;
    SimPage<SimDeviceChild> page;
    store.queryPage(simDeviceChildQuery(host), &page);
    for (const SimDeviceChild &row : page.items) {
        out.push_back(row.get_child());
        // Taken after the push, so the first child gets 1; it replaces whatever index was stored.
        out.back().index = int(out.size());
    }
    return out;
}
