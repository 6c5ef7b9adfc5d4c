#pragma once

// Request handlers: one function per request class, registered by the files
// of handlers/ and reached through one rights check.

#include "message/telvarmessage.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class SimServer;
class SimStore;
class SimConnection;
struct SimSession;

// Who may send a request.
enum class SimAccess {
    Public,   // also before login (login itself)
    SignedIn, // any signed-in user
    Admin,    // a role with every right
    Control,  // the control channel, only when the simulator runs with --control
};

struct SimContext
{
    SimServer &server;
    SimStore &store;
    SimConnection &connection;
    SimSession &session;
    // Sent to this connection right after the answer (pushed batches).
    std::vector<std::shared_ptr<TelvarNotifyMessage>> pushes;

    void pushAfter(std::shared_ptr<TelvarNotifyMessage> message) { pushes.push_back(std::move(message)); }
};

// 0 or a negative TelvarError code; the response travels with either.
using SimHandler = std::function<int(SimContext &, const TelvarRequestMessage &, TelvarResponseMessage &)>;

class SimHandlerRegistry
{
public:
    struct Entry
    {
        SimAccess access;
        const telvar::FieldTable *request;
        const telvar::FieldTable *response;
        SimHandler handler;
    };

    template<class Req, class Resp>
    void add(SimAccess access, std::function<int(SimContext &, const Req &, Resp &)> fn)
    {
        Entry e{access, &Req::staticFieldTable(), &Resp::staticFieldTable(),
                [fn](SimContext &ctx, const TelvarRequestMessage &req, TelvarResponseMessage &resp) {
                    return fn(ctx, static_cast<const Req &>(req), static_cast<Resp &>(resp));
                }};
        m_entries.insert(QByteArray(Req::staticFieldTable().className()), e);
    }

    const Entry *find(const QByteArray &op) const
    {
        auto it = m_entries.constFind(op);
        return it == m_entries.constEnd() ? nullptr : &it.value();
    }

private:
    QHash<QByteArray, Entry> m_entries;
};

// Every request passes here before its handler: 0, or the code to answer.
int simCheckAccess(const SimServer &server, const SimSession &session, SimAccess access);

// handlers/*.cpp
void registerSessionHandlers(SimHandlerRegistry &registry);
void registerDeviceHandlers(SimHandlerRegistry &registry);
void registerControlHandlers(SimHandlerRegistry &registry);
void registerUserHandlers(SimHandlerRegistry &registry);
void registerOrgaHandlers(SimHandlerRegistry &registry);
void registerPlaybackHandlers(SimHandlerRegistry &registry);
void registerMapHandlers(SimHandlerRegistry &registry);
void registerStatisticsHandlers(SimHandlerRegistry &registry);
void registerThermalHandlers(SimHandlerRegistry &registry);

inline void registerAllHandlers(SimHandlerRegistry &registry)
{
    registerSessionHandlers(registry);
    registerDeviceHandlers(registry);
    registerControlHandlers(registry);
    registerUserHandlers(registry);
    registerOrgaHandlers(registry);
    registerPlaybackHandlers(registry);
    registerMapHandlers(registry);
    registerStatisticsHandlers(registry);
    registerThermalHandlers(registry);
}
