// The server area: the platform's servers by domain, and a server's
// parameters.

#include "sim/handlers/server.h"

#include "sim/handlers/usermanage.h"

#include "dm/devicerecords.h"
#include "message/devicemessages.h"
#include "message/telvarerrorcode.h"
#include "message/usermessages.h"
#include "sim/simarea.h"
#include "sim/simhandlers.h"
#include "sim/simserver.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

namespace {

int getDomainServer(SimContext &ctx, const TelvarGetDomainServerRequestMessage &,
                    TelvarGetDomainServerResponseMessage &resp)
{
    resp.set_domains(ctx.store.table<TelvarDomain>(simcollection::kDomain).all());
    for (const TelvarDomain &d : resp.get_domains())
        resp.servers[d.get_id()];
    ctx.store.table<TelvarServer>(simcollection::kServer).forEach([&](const TelvarServer &s) {
        auto it = resp.servers.find(s.get_domain_id());
        if (it != resp.servers.end())
            it->second.push_back(s);
    });
    return 0;
}

int getServerParam(SimContext &ctx, const TelvarGetServerParamRequestMessage &req,
                   TelvarGetServerParamResponseMessage &resp)
{
    const TelvarServer *server = ctx.store.table<TelvarServer>(simcollection::kServer).findFirst(
            [&](const TelvarServer &s) { return s.get_server_uid() == req.get_uid(); });
    if (!server)
        return TelvarError::NotFound;
    resp.params["Version"] = ctx.server.serverVersion().toStdString();
    resp.params["ServerName"] = server->get_server_name();
    resp.params["PasswordLength"] = std::to_string(kSimPasswordMinLength);
    return 0;
}

void registerHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarGetDomainServerRequestMessage, TelvarGetDomainServerResponseMessage>(SimAccess::SignedIn,
                                                                                            getDomainServer);
    registry.add<TelvarGetServerParamRequestMessage, TelvarGetServerParamResponseMessage>(SimAccess::SignedIn,
                                                                                          getServerParam);
}

void registerCollections(SimCollectionRegistry &collections)
{
    collections.add<TelvarServer>(simcollection::kServer);
    collections.add<TelvarDomain>(simcollection::kDomain);
}

void addServer(SimSeedPlan &plan, int id, const char *uid, const char *name, int typeCode, int domainId = 1)
{
    TelvarServer server;
    server.id = id;
    server.server_uid = uid;
    server.server_name = name;
    server.server_type_code = typeCode;
    server.server_address = "127.0.0.1";
    // 0: the port the simulator itself listens on, known only when it runs.
    server.server_port = 0;
    server.domain_id = domainId;
    plan.rows<TelvarServer>(simcollection::kServer).push_back(server);
}

// The central server (1, type 1) in the local domain (1).
void seedBase(SimSeedPlan &plan)
{
    addServer(plan, 1, "central-1", "Central Server", 1);
    TelvarDomain local;
    local.id = 1;
    local.node_name = "TK_LocalDomain";
    plan.rows<TelvarDomain>(simcollection::kDomain).push_back(local);
}

// Two analysis servers (2, 3; type 5) the demo's analysed devices use, and a
// media distribution server (4, type 3).
void seedDemo(SimSeedPlan &plan)
{
    addServer(plan, 2, "iau-1", "Analysis Server 1", 5);
    addServer(plan, 3, "iau-2", "Analysis Server 2", 5);
    addServer(plan, 4, "mdu-1", "Media Distribution Server 1", 3);
}

} // namespace

SimArea simArea_server()
{
    return {"server", registerHandlers, registerCollections, seedBase, seedDemo};
}
