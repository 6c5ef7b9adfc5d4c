// kelvane-hardening-bench: the simulator under a hostile load, as its own
// process (kelvane-sim beside this program, demo seed, fresh data directory).
//
// 1. A valid client's latency (p99 of 400 requests, each answered before the
//    next) on a quiet server, then again while 8 connections guess
//    passwords without pause and 1,000 connections sit idle without signing
//    in. Target: the loaded p99 within 3x of the quiet one (floored at 1 ms,
//    below which loopback noise dominates).
// 2. The simulator's resident memory with 1,000 unauthenticated connections,
//    each holding a partial frame of the largest size allowed before login.
//    Target: under 100 MB.
// One line per figure with its target and PASS/FAIL. Exit code 0 when every
// target is met, 1 when one is missed, 2 when the simulator cannot start.

#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "message/sessionmessages.h"
#include "message/telvarwire.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtCore/QtEndian>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

using bench::Clock;
using bench::msBetween;

constexpr int kPort = 10371;
constexpr int kIdle = 1000;
constexpr int kGuessers = 8;
constexpr int kSamples = 400;

int connectTo(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(quint16(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

bool sendAll(int fd, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// Reads one whole frame; false when the connection ended.
bool readFrame(int fd, telvar::wire::FrameReader &frames)
{
    QByteArray payload;
    char buffer[4096];
    while (!frames.next(payload)) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        frames.append(buffer, n);
    }
    return true;
}

double p99(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0 : samples[size_t(double(samples.size() - 1) * 0.99)];
}

// Milliseconds of each of kSamples requests on a signed-in handle.
std::vector<double> latencies(int handle)
{
    std::vector<double> out;
    for (int i = 0; i < kSamples; ++i) {
        const auto start = Clock::now();
        TelvarGetRoleResponseMessage resp;
        if (DAX_SendReqAndRecvResp(handle, TelvarGetRoleRequestMessage(), resp, 10000) != 0)
            return {};
        out.push_back(msBetween(start, Clock::now()));
    }
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    bench::Program program(argc, argv, "kelvane-hardening-bench", bench::Program::Console);
    bench::raiseDescriptorLimit();
    bench::Report &report = program.report();

    bench::SimProcess sim;
    if (!sim.start(kPort, {QStringLiteral("--max-connections"), QStringLiteral("4000"),
                           QStringLiteral("--max-connections-per-peer"), QStringLiteral("4000"),
                           QStringLiteral("--login-timeout"), QStringLiteral("120")}))
        return bench::kNotStarted;
    int handle = 0;
    const bool in = bench::SimProcess::retrySignIn([&] {
        TelvarLoginRequestMessage login;
        login.set_user_name("operator");
        login.set_user_pwd(sim.password(QStringLiteral("operator")).toStdString());
        TelvarLoginResponseMessage resp;
        if (DAX_Login("127.0.0.1", kPort, login, resp, &handle, 2000) != 0)
            handle = 0;
        return handle > 0;
    });
    if (!in)
        return bench::kNotStarted;

    report.section("1. A valid client's latency under password guessing and idle connections");
    const double quiet = p99(latencies(handle));
    report.info("quiet p99", quiet, "ms");

    std::vector<int> idle;
    for (int i = 0; i < kIdle; ++i) {
        const int fd = connectTo(kPort);
        if (fd >= 0)
            idle.push_back(fd);
    }
    report.info("idle connections open", double(idle.size()), "");

    std::atomic<bool> stop{false};
    std::atomic<int> guesses{0};
    std::vector<std::thread> guessers;
    for (int g = 0; g < kGuessers; ++g) {
        guessers.emplace_back([&, g] {
            TelvarLoginRequestMessage guess;
            guess.set_user_name(g % 2 ? "admin" : "guard");
            int fd = -1;
            telvar::wire::FrameReader frames;
            for (quint32 id = 1; !stop; ++id) {
                if (fd < 0) {
                    fd = connectTo(kPort);
                    frames = telvar::wire::FrameReader();
                    if (fd < 0)
                        return;
                }
                guess.set_user_pwd("guess-" + std::to_string(id));
                if (!sendAll(fd, telvar::wire::encodeMessage(telvar::wire::Request, id, guess))
                    || !readFrame(fd, frames)) {
                    ::close(fd);
                    fd = -1;
                    continue;
                }
                ++guesses;
            }
            if (fd >= 0)
                ::close(fd);
        });
    }
    QThread::msleep(300);
    const auto loadedStart = Clock::now();
    const double loaded = p99(latencies(handle));
    const double loadedMs = msBetween(loadedStart, Clock::now());
    stop = true;
    for (std::thread &t : guessers)
        t.join();
    report.info("password guesses answered meanwhile", guesses, "");
    report.info("guesses a second", guesses * 1000.0 / qMax(1.0, loadedMs + 300), "");
    if (quiet <= 0 || loaded <= 0)
        report.fail("the valid client's requests failed");
    else
        report.below("loaded p99", loaded, "ms", 3 * qMax(quiet, 1.0));
    for (int fd : idle)
        ::close(fd);
    idle.clear();

    report.section("2. Memory with 1,000 unauthenticated connections holding partial frames");
    QThread::msleep(200);
    const double before = bench::residentMiB(sim.processId());
    report.info("resident before", before, "MB");
    // The largest frame a connection may announce before login, less 100 bytes.
    QByteArray partial(4, '\0');
    qToBigEndian(quint32(16 * 1024), partial.data());
    partial += QByteArray(16 * 1024 - 100, 'x');
    std::vector<int> holders;
    for (int i = 0; i < kIdle; ++i) {
        const int fd = connectTo(kPort);
        if (fd >= 0 && sendAll(fd, partial))
            holders.push_back(fd);
    }
    QThread::msleep(1000);
    report.info("connections holding a partial frame", double(holders.size()), "");
    report.below("resident with them", bench::residentMiB(sim.processId()), "MB", 100);
    for (int fd : holders)
        ::close(fd);

    DAX_Logout(handle);
    return program.finish();
}
