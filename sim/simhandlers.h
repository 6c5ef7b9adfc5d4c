#pragma once

// Request handlers: one function per request class, registered by the areas
// (sim/handlers/<area>) with the right each needs, and reached only through
// the one rights check (simCheckRight, sim/simrights.h).

#include "message/telvarmessage.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>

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

// What a request needs before its handler runs.
struct SimRight
{
    // Implicit, so that most registrations name the access alone.
    SimRight(SimAccess access, int page = 0) : access(access), page(page) {}

    SimAccess access;
    // A page of the client's menu (simMenuPages) the user's role must be
    // allowed to open, on top of access; 0 for none.
    int page;
};

struct SimContext
{
    SimServer &server;
    SimStore &store;
    SimConnection &connection;
    // Its user and role were read from the store for this request.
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
        SimRight right;
        const telvar::FieldTable *request;
        const telvar::FieldTable *response;
        SimHandler handler;
    };

    // One handler per request class; registering one twice is a programming
    // error (it asserts, and in a release build the first one stays).
    template<class Req, class Resp>
    void add(SimRight right, std::function<int(SimContext &, const Req &, Resp &)> fn)
    {
        Entry e{right, &Req::staticFieldTable(), &Resp::staticFieldTable(),
                [fn](SimContext &ctx, const TelvarRequestMessage &req, TelvarResponseMessage &resp) {
                    return fn(ctx, static_cast<const Req &>(req), static_cast<Resp &>(resp));
                }};
        addEntry(QByteArray(Req::staticFieldTable().className()), std::move(e));
    }

    const Entry *find(const QByteArray &op) const
    {
        auto it = m_entries.constFind(op);
        return it == m_entries.constEnd() ? nullptr : &it.value();
    }

    // Every registered request class with its entry (tests walk them).
    const QHash<QByteArray, Entry> &entries() const { return m_entries; }

private:
    void addEntry(const QByteArray &op, Entry entry);

    QHash<QByteArray, Entry> m_entries;
};
