#pragma once

// What a request handler is given and returns (SimContext, SimHandler) and
// what a request needs before its handler runs (SimRight): all most handlers
// and the helpers they call need. The registry the areas add their handlers
// to is in sim/simhandlers.h.

#include "dm/pageids.h"
#include "message/telvarmessage.h"

#include <climits>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class SimServer;
class SimStore;
class SimConnection;
class SimScope;
struct SimFileRule;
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
    SimRight(SimAccess access, int page = 0) : access(access), pages(page ? std::vector<int>{page} : std::vector<int>()) {}
    // A request several pages send: the role must be allowed to open one of them.
    SimRight(SimAccess access, std::initializer_list<int> pages) : access(access), pages(pages) {}

    SimAccess access;
    // Pages of the client's menu (the page table's, named by their
    // FunctionWidget ids) of which the user's role must be allowed to open at
    // least one, on top of access; empty for none.
    std::vector<int> pages;
};

// A handler returns this after setting SimContext::work and then: its answer
// comes later, and the connection's next requests wait for it.
constexpr int kSimAnswerLater = INT_MIN;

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

    // Slow work (a password hash) that must not hold up other clients: the
    // handler sets both and returns kSimAnswerLater. work runs on a worker
    // thread and touches neither the store nor the session; then runs on the
    // server's thread afterwards, with the request and response still alive,
    // and returns the answer's code.
    std::function<void()> work;
    std::function<int(SimContext &)> then;
    // The answer leaves this much later without holding the server's thread;
    // the connection's next requests wait for it (slowed password guesses).
    int answerDelayMs = 0;
};

// 0 or a negative TelvarError code; the response travels with either.
using SimHandler = std::function<int(SimContext &, const TelvarRequestMessage &, TelvarResponseMessage &)>;
