// libFuzzer target: a client signed in as the administrator sends the
// simulator any registered request with any body, so that every handler is
// reached past its rights check (administration, device commands with their
// text). Each input is one request: its first two bytes pick the request
// class among the registered ones, the rest is its body. The server answers
// every one (or closes the connection for a frame it cannot read) and never
// crashes; the session goes on, or signs in again. An input may change the
// administrator's own password, role or account: when the administrator can
// no longer sign in, a simulator with a fresh store takes over, and only one
// that refuses its own seeded administrator is a fault.

#include "message/sessionmessages.h"
#include "message/telvarerrorcode.h"
#include "message/telvarwire.h"
#include "sim/simhandlers.h"
#include "sim/simserver.h"
#include "sim/simulator.h"
#include "sim/store/simseed.h"
#include "tests/fuzz/fuzzsupport.h"

#include <QtNetwork/QTcpSocket>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

struct Session
{
    std::unique_ptr<Simulator> sim;
    std::vector<QByteArray> ops;
    std::unique_ptr<QTcpSocket> socket;
    telvar::wire::FrameReader frames;
    quint32 nextId = 1;
};

// The answer to id; false when the connection ended, nothing came in time
// or the session is over (a logout among the inputs).
bool awaitAnswer(Session &s, quint32 id, int *code = nullptr)
{
    QByteArray payload;
    for (;;) {
        while (s.frames.next(payload)) {
            telvar::wire::Envelope env;
            if (telvar::wire::decodeEnvelope(payload, env) && env.kind == telvar::wire::Response && env.id == id) {
                if (code)
                    *code = env.code;
                return env.code != TelvarError::NotLoggedIn;
            }
        }
        if (s.frames.hasError() || !s.socket->waitForReadyRead(10000))
            return false;
        s.frames.append(s.socket->readAll());
    }
}

bool signIn(Session &s)
{
    s.socket = std::make_unique<QTcpSocket>();
    s.frames = telvar::wire::FrameReader();
    s.socket->connectToHost(QStringLiteral("127.0.0.1"), s.sim->port());
    if (!s.socket->waitForConnected(5000))
        return false;
    TelvarLoginRequestMessage login;
    login.set_user_name("admin");
    login.set_user_pwd(SimSeed::accountPassword(s.sim->options().dataDir, QStringLiteral("admin")).toStdString());
    const quint32 id = s.nextId++;
    s.socket->write(telvar::wire::encodeMessage(telvar::wire::Request, id, login));
    int code = -1;
    return awaitAnswer(s, id, &code) && code == 0;
}

// A simulator with a fresh demo store.
void startSimulator(Session &s)
{
    static int generation = 0;
    s.socket.reset();
    s.sim.reset();
    Simulator::Options options;
    options.dataDir = fuzz::scratch() + QStringLiteral("/data-%1").arg(generation);
    QDir(fuzz::scratch() + QStringLiteral("/data-%1").arg(generation - 1)).removeRecursively();
    ++generation;
    options.seed = QStringLiteral("demo");
    s.sim.reset(new Simulator(options));
    if (!s.sim->start())
        std::abort();
}

Session &session()
{
    static Session *s = [] {
        static int argc = 1;
        static char name[] = "fuzz_simsession";
        static char *argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
        auto *session = new Session;
        startSimulator(*session);
        session->sim->run([session](SimServer &server) {
            for (auto it = server.handlers().entries().begin(); it != server.handlers().entries().end(); ++it)
                session->ops.push_back(it.key());
        });
        std::sort(session->ops.begin(), session->ops.end());
        // libFuzzer ends the process with exit(): the simulator's thread is
        // stopped first, or its timers go on running against Qt's statics
        // while they are destroyed (handlers registered later run earlier).
        static Session *running = session;
        std::atexit([] {
            running->socket.reset();
            running->sim.reset();
        });
        return session;
    }();
    return *s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Session &s = session();
    if (size < 2 || s.ops.empty())
        return 0;
    if (!s.socket || s.socket->state() != QAbstractSocket::ConnectedState) {
        if (!signIn(s)) {
            // The inputs may have changed the administrator: start afresh.
            startSimulator(s);
            if (!signIn(s))
                std::abort(); // the server does not let its own administrator in
        }
    }
    telvar::wire::Envelope env;
    env.kind = telvar::wire::Request;
    env.id = s.nextId++;
    env.op = s.ops[(size_t(data[0]) << 8 | data[1]) % s.ops.size()];
    env.body = QByteArray(reinterpret_cast<const char *>(data + 2), int(size - 2));
    s.socket->write(telvar::wire::encodeFrame(env));
    if (!awaitAnswer(s, env.id))
        s.socket.reset(); // signs in again with the next input
    return 0;
}
