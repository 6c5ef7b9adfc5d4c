#pragma once

// The records of the server area that other areas read: the platform's
// servers and their domains, what each server keeps besides its record,
// and the central server the sessions sign in to.

#include "dm/devicerecords.h"
#include "dm/serverrecords.h"
#include "sim/records/servercollections.h"
#include "sim/store/simtable.h"

#include <QtCore/QString>

#include <map>
#include <string>

using SimServerParams = std::map<std::string, std::string>;

// What a server keeps besides its TelvarServer record (same id).
class SimServerState : public TelvarData
{
    TELVAR_RECORD(SimServerState, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, remote_ip)
    TELVAR_FIELD(int, remote_port, 0)
    TELVAR_FIELD(std::string, p2p_uuid)
    // 0 or -99999 when unset.
    TELVAR_FIELD(int, dev_register_port, telvar::kUnsetInt)
    TELVAR_FIELD(int, dev_remote_register_port, telvar::kUnsetInt)
    // 0 offline, 1 online. The simulator's own central server is always online.
    TELVAR_FIELD(int, run_state, 1)
    // "yyyy-MM-dd hh:mm:ss"; empty: when the simulator started.
    TELVAR_FIELD(std::string, startup_time)
    // Empty: the simulator's version.
    TELVAR_FIELD(std::string, version)
    // The server's parameters by key. Values are text and are never used as
    // paths or commands here ("SnapPath" included).
    TELVAR_FIELD(SimServerParams, params)
};

// The central server the sessions sign in to: the first CMU (type 2); null
// when there is none.
inline const TelvarServer *simLoginServer(SimTables &store)
{
    return store.table<TelvarServer>(simcollection::kServer).findFirst(
            [](const TelvarServer &srv) { return srv.get_server_type_code() == 2; });
}
