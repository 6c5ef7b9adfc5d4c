#pragma once

// The server area: the platform's servers and their domains, each server's
// fixed fields and parameters, what it serves, and database backups.

#include "dm/telvardata.h"

#include <QtCore/QString>

#include <map>
#include <string>

namespace simcollection {

inline const QString kServer = QStringLiteral("server");              // TelvarServer
inline const QString kDomain = QStringLiteral("domain");              // TelvarDomain
inline const QString kServerState = QStringLiteral("server_state");   // SimServerState, keyed by server id
inline const QString kServerFigures = QStringLiteral("server_figures"); // TelvarServerFigures, keyed by server id

} // namespace simcollection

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
class SimStore;
class TelvarServer;
const TelvarServer *simLoginServer(SimStore &store);
