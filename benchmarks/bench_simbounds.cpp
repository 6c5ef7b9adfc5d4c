// kelvane-simbounds-bench: the simulator under floods that try to hold its
// memory, its connections or its password checks, each for a few seconds
// (about 40 s in all). kelvane-sim runs as its own process for the memory
// and sign-in figures; the checks of one account are counted in-process.
//
// 1. A signed-in client that sends requests and reads no answer, for 4 s:
//    the simulator's resident memory growth (target under 64 MB), a working
//    client's p99 meanwhile (target under 3x the quiet one, floored at 5 ms),
//    and whether the non-reader was closed (unread answers' time 2 s).
// 2. 40 connections of one user each sending most of a 15 MiB frame: memory
//    growth (target under 160 MB: the user's bound of 64 MiB and buffers),
//    and the connections closed once the frame time (2 s) is over.
// 3. Nine loopback addresses holding 128 idle unauthenticated sockets each
//    (more than the 1,024 places): new sign-ins that get through (target
//    20 of 20).
// 4. Four connections changing their own password with a wrong old one as
//    fast as answered, 100,000 PBKDF2 rounds: a working client's p50 and p99
//    (target p50 under 3x the quiet one, floored at 5 ms).
// 5. 256 connections from 16 addresses guessing one account for 4 s (the
//    server's default allowance and delays): password checks a second on that
//    account over the whole run (target under 8: the first second holds the
//    allowance and the checks in flight) and after the first second (target
//    under 2), and the user signs in meanwhile from where they signed in
//    before.
// 6. A device's web-login stub: password guesses for 3 s from 8 threads, 4
//    on the address it was handed to and 4 on addresses it was not: checked
//    guesses a second (answers other than 429; target under 5) and
//    connections closed unanswered; then 2,000 idle connections to it: the
//    stub's open connections (at most its cap) and platform sign-ins
//    meanwhile (target 20 of 20).
// 7. Play addresses handed out in-process (no RTSP): hand-outs a second
//    with none held and with 20,000 held by 80 users (target: at 20,000 at
//    least half the rate at none).
// 8. One user asking for 1,000 upload tasks of seven doors each as fast as
//    answered, the engine stepping every 100 ms: a client asking every 5 ms
//    meanwhile and for 3 s after, each wait counted from when it meant to
//    ask: its p99 (target under 3x the quiet one, floored at 5 ms) and its
//    longest wait. Alone with --tasks-only.
// Exit code 0 when every target is met, 1 when one is missed, 2 when the
// simulator cannot start.

#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "dm/accessrecords.h"
#include "dm/devicerecords.h"
#include "message/accessmessages.h"
#include "message/deviceparammessages.h"
#include "message/devicemessages.h"
#include "message/sessionmessages.h"
#include "message/telvarerrorcode.h"
#include "message/telvarwire.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/access/accessparts.h"
#include "sim/handlers/deviceparam.h"
#include "sim/handlers/deviceparam/deviceparamweb.h"
#include "sim/media/simmedia.h"
#include "sim/simpassword.h"
#include "sim/simserver.h"
#include "tests/support/simfixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtCore/QtEndian>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using bench::Clock;
using bench::msBetween;

constexpr int kPort = 10373;
constexpr int kSignInPort = 10374;

// A socket to 127.0.0.1:port from source (host order), or -1.
int connectTo(int port, quint32 source = INADDR_LOOPBACK, quint32 target = INADDR_LOOPBACK, int rcvbuf = 0)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    if (rcvbuf > 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &rcvbuf, sizeof rcvbuf);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(source);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(quint16(port));
    addr.sin_addr.s_addr = htonl(target);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&from), sizeof from) != 0
        || ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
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

// Sends what the socket takes within ms; the bytes sent.
qint64 sendFor(int fd, const QByteArray &bytes, int ms)
{
    const auto start = Clock::now();
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    qsizetype sent = 0;
    while (sent < bytes.size() && msBetween(start, Clock::now()) < ms) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n > 0)
            sent += n;
        else if (errno == EAGAIN)
            QThread::usleep(500);
        else
            break;
    }
    return sent;
}

bool readFrame(int fd, telvar::wire::FrameReader &frames, telvar::wire::Envelope *env = nullptr)
{
    QByteArray payload;
    char buffer[4096];
    while (!frames.next(payload)) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        frames.append(buffer, n);
    }
    return !env || telvar::wire::decodeEnvelope(payload, *env);
}

// Whether the server closed fd (a write fails or a read ends).
bool closedByServer(int fd)
{
    char c = 0;
    if (::send(fd, &c, 0, MSG_NOSIGNAL | MSG_DONTWAIT) < 0 && errno != EAGAIN)
        return true;
    const ssize_t n = ::recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EAGAIN))
        return true;
    return ::send(fd, "\0\0\0\0", 4, MSG_NOSIGNAL | MSG_DONTWAIT) < 0 && errno != EAGAIN;
}

double percentile(std::vector<double> samples, double p)
{
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0 : samples[size_t(double(samples.size() - 1) * p)];
}

// Milliseconds of each request on a signed-in handle, for ms or count requests.
std::vector<double> latencies(int handle, int count)
{
    std::vector<double> out;
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        TelvarGetRoleResponseMessage resp;
        if (DAX_SendReqAndRecvResp(handle, TelvarGetRoleRequestMessage(), resp, 10000) != 0)
            return {};
        out.push_back(msBetween(start, Clock::now()));
    }
    return out;
}

QByteArray loginFrame(const std::string &user, const std::string &password, quint32 id = 1)
{
    TelvarLoginRequestMessage login;
    login.set_user_name(user);
    login.set_user_pwd(password);
    return telvar::wire::encodeMessage(telvar::wire::Request, id, login);
}

// A raw connection signed in as user, or -1.
int signedInSocket(int port, const std::string &user, const QString &password, int rcvbuf = 0)
{
    const int fd = connectTo(port, INADDR_LOOPBACK, INADDR_LOOPBACK, rcvbuf);
    telvar::wire::FrameReader frames;
    telvar::wire::Envelope env;
    if (fd < 0 || !sendAll(fd, loginFrame(user, password.toStdString())) || !readFrame(fd, frames, &env)
        || env.code != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

int login(int port, const std::string &user, const QString &password, int timeoutMs = 5000)
{
    TelvarLoginRequestMessage req;
    req.set_user_name(user);
    req.set_user_pwd(password.toStdString());
    TelvarLoginResponseMessage resp;
    int handle = 0;
    return DAX_Login("127.0.0.1", port, req, resp, &handle, timeoutMs) == 0 ? handle : 0;
}

// Section 8, alone with --tasks-only.
int uploadTasks(bench::Program &program)
{
    if (!program.startSimulator(QStringLiteral("demo")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    bench::Report &report = program.report();
    report.section("8. One user asking for 1,000 upload tasks of seven doors each");
    {
        const int flooder = fixture.login(QStringLiteral("operator"));
        const int worker = fixture.login(QStringLiteral("auditor"));
        if (flooder <= 0 || worker <= 0)
            return program.fail("the operator or the auditor cannot sign in");
        // The engine steps every 100 ms, 16 items a task.
        fixture.sim().run([](SimServer &server) { simaccess::setUploadPace(server, 100, 16); });
        const double quiet = percentile(latencies(worker, 300), 0.99);
        TelvarGetAccessControlUploadStateRequestMessage doorsReq;
        doorsReq.setCmd("get_access_control_upload_state");
        doorsReq.page_size = 7;
        TelvarGetAccessControlUploadStateResponseMessage doorsResp;
        if (DAX_SendReqAndRecvResp(flooder, doorsReq, doorsResp) != 0 || doorsResp.get_doorStateList().empty())
            return program.fail("no access doors to upload to");
        TelvarSetAccessControlUploadDataRequestMessage upload;
        upload.setCmd("set_access_control_upload_data");
        std::vector<ST_MSGACUploadData> doors;
        for (const ST_MSGACDoorUploadState &d : doorsResp.get_doorStateList()) {
            ST_MSGACUploadData one;
            one.uid = d.get_uid();
            one.dataTypeList = {accessupload::Permissions, accessupload::Passwords, accessupload::OpenDoorTimes,
                                accessupload::DeviceParams};
            doors.push_back(one);
        }
        upload.setVecACUploadDataList(doors);
        std::atomic<bool> done{false};
        std::atomic<int> started{0};
        std::atomic<int> refused{0};
        std::thread flood([&] {
            for (int i = 0; i < 1000; ++i) {
                TelvarSetAccessControlUploadDataResponseMessage resp;
                const int code = DAX_SendReqAndRecvResp(flooder, upload, resp, 10000);
                (code == 0 ? started : refused) += 1;
            }
            done = true;
        });
        // The working client asks every 5 ms, each wait counted from when
        // it meant to ask, so that a held server thread shows in every
        // request it delays; through the flood and 3 s of the engine after.
        std::vector<double> loaded;
        const auto paced = [&](const std::function<bool()> &more) {
            const auto start = Clock::now();
            for (int i = 0; more(); ++i) {
                const auto due = start + std::chrono::microseconds(5000 * i);
                while (Clock::now() < due)
                    QThread::usleep(200);
                TelvarGetRoleResponseMessage resp;
                if (DAX_SendReqAndRecvResp(worker, TelvarGetRoleRequestMessage(), resp, 30000) != 0)
                    return;
                loaded.push_back(msBetween(due, Clock::now()));
            }
        };
        paced([&] { return !done; });
        flood.join();
        const auto after = Clock::now();
        paced([&] { return msBetween(after, Clock::now()) < 3000; });
        report.info("quiet p99", quiet, "ms");
        report.info("doors a task names", double(doors.size()), "");
        report.info("tasks started (each superseding the one before)", started, "");
        report.info("tasks refused (the user's bound)", refused, "");
        report.info("working client's longest wait", loaded.empty() ? 0 : *std::max_element(loaded.begin(), loaded.end()), "ms");
        report.below("working client's p99", percentile(loaded, 0.99), "ms", 3 * qMax(quiet, 5.0));
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    bench::Program program(argc, argv, "kelvane-simbounds-bench", bench::Program::Console);
    bench::raiseDescriptorLimit();
    bench::Report &report = program.report();
    if (std::find(argv + 1, argv + argc, std::string("--tasks-only")) != argv + argc) {
        if (const int code = uploadTasks(program))
            return code;
        return program.finish();
    }

    bench::SimProcess sim;
    if (!sim.start(kPort, {QStringLiteral("--frame-timeout"), QStringLiteral("2"),
                           QStringLiteral("--unread-answers-timeout"), QStringLiteral("2"),
                           QStringLiteral("--password-iterations"), QStringLiteral("100000")}))
        return bench::kNotStarted;
    int handle = 0;
    if (!bench::SimProcess::retrySignIn([&] { return (handle = login(kPort, "operator", sim.password("operator"), 2000)) > 0; }))
        return bench::kNotStarted;
    // The account file is written once the simulator has started.
    const QString auditorPassword = sim.password(QStringLiteral("auditor"));
    const double quietP99 = percentile(latencies(handle, 300), 0.99);
    const double quietP50 = percentile(latencies(handle, 300), 0.5);

    report.section("1. A signed-in client that reads no answer, 4 s");
    {
        report.info("quiet p99", quietP99, "ms");
        const double before = bench::residentMiB(sim.processId());
        const int fd = signedInSocket(kPort, "auditor", auditorPassword, 4096);
        if (fd < 0)
            return program.fail("the auditor cannot sign in");
        std::atomic<bool> stop{false};
        std::atomic<qint64> sent{0};
        std::thread flood([&] {
            const QByteArray request = telvar::wire::encodeMessage(telvar::wire::Request, 9, TelvarGetRoleRequestMessage());
            QByteArray burst;
            for (int i = 0; i < 200; ++i)
                burst += request;
            while (!stop) {
                const qint64 n = sendFor(fd, burst, 50);
                if (n <= 0 && closedByServer(fd))
                    return;
                sent += n / request.size();
            }
        });
        const auto start = Clock::now();
        std::vector<double> loaded;
        while (msBetween(start, Clock::now()) < 4000) {
            const std::vector<double> some = latencies(handle, 20);
            loaded.insert(loaded.end(), some.begin(), some.end());
        }
        const double peak = bench::residentMiB(sim.processId());
        stop = true;
        flood.join();
        report.info("requests the non-reader got into its socket", double(sent), "");
        report.below("resident growth", peak - before, "MB", 64);
        report.below("working client's p99", percentile(loaded, 0.99), "ms", 3 * qMax(quietP99, 5.0));
        const auto waitStart = Clock::now();
        while (!closedByServer(fd) && msBetween(waitStart, Clock::now()) < 5000)
            QThread::msleep(50);
        report.exactly("non-reader closed (unread answers' time 2 s)", closedByServer(fd) ? 1 : 0, "", 1);
        ::close(fd);
    }

    report.section("2. 40 connections of one user, each most of a 15 MiB frame");
    {
        const double before = bench::residentMiB(sim.processId());
        std::vector<int> holders;
        for (int i = 0; i < 40; ++i) {
            const int fd = signedInSocket(kPort, "auditor", auditorPassword);
            if (fd >= 0)
                holders.push_back(fd);
        }
        QByteArray partial(4, '\0');
        qToBigEndian(quint32(16 * 1024 * 1024 - 16), partial.data());
        partial += QByteArray(15 * 1024 * 1024, 'x');
        qint64 sent = 0;
        for (int fd : holders)
            sent += sendFor(fd, partial, 40);
        const double peak = bench::residentMiB(sim.processId());
        report.info("connections", double(holders.size()), "");
        report.info("bytes the server took", double(sent) / (1024 * 1024), "MiB");
        report.below("resident growth", peak - before, "MB", 160);
        const auto waitStart = Clock::now();
        int closed = 0;
        while (msBetween(waitStart, Clock::now()) < 6000) {
            closed = 0;
            for (int fd : holders)
                closed += closedByServer(fd) ? 1 : 0;
            if (closed == int(holders.size()))
                break;
            QThread::msleep(100);
        }
        report.exactly("connections closed after the frame time (2 s)", closed, "", double(holders.size()));
        for (int fd : holders)
            ::close(fd);
    }

    report.section("3. Nine addresses x 128 idle unauthenticated sockets, 20 new sign-ins");
    {
        bench::SimProcess fresh;
        if (!fresh.start(kSignInPort, {QStringLiteral("--password-iterations"), QStringLiteral("1000")}))
            return bench::kNotStarted;
        int first = 0;
        if (!bench::SimProcess::retrySignIn([&] { return (first = login(kSignInPort, "operator", fresh.password("operator"), 2000)) > 0; }))
            return bench::kNotStarted;
        DAX_Logout(first);
        std::vector<int> idle;
        for (int peer = 2; peer < 11; ++peer) {
            for (int i = 0; i < 128; ++i) {
                const int fd = connectTo(kSignInPort, (127u << 24) | quint32(peer));
                if (fd >= 0)
                    idle.push_back(fd);
            }
        }
        report.info("idle sockets opened", double(idle.size()), "");
        QThread::msleep(300);
        int in = 0;
        std::vector<int> handles;
        for (int i = 0; i < 20; ++i) {
            const int h = login(kSignInPort, "operator", fresh.password("operator"), 3000);
            in += h > 0 ? 1 : 0;
            if (h > 0)
                handles.push_back(h);
        }
        report.exactly("sign-ins through", in, "", 20);
        for (int h : handles)
            DAX_Logout(h);
        for (int fd : idle)
            ::close(fd);
    }

    report.section("4. Four connections changing their password with a wrong old one");
    {
        std::atomic<bool> stop{false};
        std::atomic<int> answers{0};
        std::vector<std::thread> changers;
        for (int c = 0; c < 4; ++c) {
            changers.emplace_back([&] {
                const int fd = signedInSocket(kPort, "auditor", auditorPassword);
                if (fd < 0)
                    return;
                TelvarModifyUserPasswordRequestMessage change;
                change.setOldPwd("wrong");
                change.setPwd("Kelvane-Changed-77");
                telvar::wire::FrameReader frames;
                for (quint32 id = 1; !stop; ++id) {
                    if (!sendAll(fd, telvar::wire::encodeMessage(telvar::wire::Request, id, change))
                        || !readFrame(fd, frames))
                        break;
                    ++answers;
                }
                ::close(fd);
            });
        }
        QThread::msleep(300);
        const std::vector<double> loaded = latencies(handle, 300);
        stop = true;
        for (std::thread &t : changers)
            t.join();
        report.info("quiet p50", quietP50, "ms");
        report.info("wrong old passwords answered", answers, "");
        report.below("working client's p50", percentile(loaded, 0.5), "ms", 3 * qMax(quietP50, 5.0));
        report.info("working client's p99", percentile(loaded, 0.99), "ms");
    }
    DAX_Logout(handle);

    report.section("5. 256 connections from 16 addresses guessing one account, 4 s");
    if (!program.startSimulator(QStringLiteral("demo")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    {
        if (fixture.login(QStringLiteral("guard")) < 1)
            return program.fail("guard cannot sign in");
        qint64 before = 0;
        fixture.sim().run([&](SimServer &server) { before = server.loginGuard().admitted(); });
        std::atomic<bool> stop{false};
        std::atomic<int> answers{0};
        std::vector<std::thread> guessers;
        for (int g = 0; g < 16; ++g) {
            guessers.emplace_back([&, g] {
                std::vector<int> fds;
                for (int i = 0; i < 16; ++i) {
                    const int fd = connectTo(fixture.port(), (127u << 24) | quint32(2 + g));
                    if (fd >= 0)
                        fds.push_back(fd);
                }
                std::vector<telvar::wire::FrameReader> frames(fds.size());
                for (size_t i = 0; i < fds.size(); ++i)
                    sendAll(fds[i], loginFrame("guard", "guess-" + std::to_string(i)));
                while (!stop) {
                    // One thread per address, its 16 connections answered in turn.
                    for (size_t i = 0; i < fds.size() && !stop; ++i) {
                        if (fds[i] < 0)
                            continue;
                        char buffer[4096];
                        const ssize_t n = ::recv(fds[i], buffer, sizeof buffer, MSG_DONTWAIT);
                        if (n == 0 || (n < 0 && errno != EAGAIN)) {
                            ::close(fds[i]);
                            fds[i] = -1;
                            continue;
                        }
                        if (n < 0)
                            continue;
                        frames[i].append(buffer, n);
                        QByteArray payload;
                        while (frames[i].next(payload)) {
                            ++answers;
                            sendAll(fds[i], loginFrame("guard", "guess-" + std::to_string(answers.load())));
                        }
                    }
                    QThread::usleep(500);
                }
                for (int fd : fds)
                    if (fd >= 0)
                        ::close(fd);
            });
        }
        auto admitted = [&] {
            qint64 n = 0;
            fixture.sim().run([&](SimServer &server) { n = server.loginGuard().admitted(); });
            return n;
        };
        const auto start = Clock::now();
        QThread::msleep(1000);
        const qint64 firstSecond = admitted();
        QThread::msleep(1000);
        const int userHandle = fixture.login(QStringLiteral("guard"));
        QThread::msleep(2000);
        stop = true;
        const qint64 after = admitted();
        const double seconds = msBetween(start, Clock::now()) / 1000;
        for (std::thread &t : guessers)
            t.join();
        report.info("guesses answered", answers, "");
        report.info("password checks in the first second (allowance, checks in flight)", double(firstSecond - before), "");
        report.below("password checks a second on the account, whole run", double(after - before) / seconds, "", 8);
        report.below("password checks a second after the first", double(after - firstSecond) / (seconds - 1), "", 2);
        report.exactly("the user signed in meanwhile", userHandle >= 1 ? 1 : 0, "", 1);
    }

    report.section("6. A device's web stub: guesses from 8 threads for 3 s, then 2,000 idle connections");
    {
        const int admin = fixture.login(QStringLiteral("admin"));
        TelvarGetUserChannelRequestMessage list;
        list.set_page_no(1);
        list.set_page_size(1000);
        TelvarGetUserChannelResponseMessage devices;
        DAX_SendReqAndRecvResp(admin, list, devices);
        TelvarDevice device;
        for (const TelvarDevice &d : devices.get_devices()) {
            if (d.get_device_name() == "Office Roof Thermal")
                device = d;
        }
        TelvarGetDeviceInfoRequestMessage request;
        request.setCmd("get_device_info");
        request.setUID(device.get_device_uid());
        TelvarGetDeviceInfoResponseMessage info;
        if (device.get_device_ip().empty() || DAX_SendReqAndRecvResp(admin, request, info) != 0)
            return program.fail("no web stub");
        const quint32 ip = ntohl(inet_addr(device.get_device_ip().c_str()));
        const int port = info.get_web_port();
        std::atomic<bool> stop{false};
        std::atomic<int> checked{0};
        std::atomic<int> refused{0};
        std::atomic<int> unanswered{0};
        std::vector<std::thread> guessers;
        const QByteArray user = simWebLoginEncode(QByteArray::fromStdString(info.get_web_user()));
        const QByteArray host = QByteArray::fromStdString(device.get_device_ip()) + ':' + QByteArray::number(port);
        for (int g = 0; g < 8; ++g) {
            // Half from the address the port was handed to (the admin's).
            const quint32 source = g < 4 ? INADDR_LOOPBACK : (127u << 24) | quint32(2 + g);
            guessers.emplace_back([&, g, source] {
                for (int n = 0; !stop; ++n) {
                    const int fd = connectTo(port, source, ip);
                    if (fd < 0)
                        continue;
                    timeval timeout{1, 0};
                    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
                    const QByteArray body = "User=" + user + "&Pwd=" + simWebLoginEncode("guess-" + QByteArray::number(n))
                            + "&LanguageParam=2";
                    sendAll(fd, "POST /goform/WEB_UsrLoginAjaxProc HTTP/1.1\r\nHost:" + host + "\r\nContent-Length: "
                                        + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    char reply[64] = {};
                    const ssize_t got = ::recv(fd, reply, sizeof reply - 1, 0);
                    if (got > 0)
                        (QByteArray(reply).startsWith("HTTP/1.1 429") ? refused : checked)++;
                    else
                        unanswered++;
                    ::close(fd);
                }
            });
        }
        const auto start = Clock::now();
        while (msBetween(start, Clock::now()) < 3000)
            QThread::msleep(50);
        stop = true;
        for (std::thread &t : guessers)
            t.join();
        const double seconds = msBetween(start, Clock::now()) / 1000;
        report.info("guesses refused unchecked (429)", refused, "");
        report.info("connections closed unanswered (not the address handed out)", unanswered, "");
        report.below("checked guesses a second", checked / seconds, "", 5);

        std::vector<int> idle;
        for (int i = 0; i < 2000; ++i) {
            const int fd = connectTo(port, INADDR_LOOPBACK, ip);
            if (fd >= 0)
                idle.push_back(fd);
        }
        report.info("idle connections opened (the kernel's queue holds them)", double(idle.size()), "");
        int in = 0;
        int most = 0;
        for (int i = 0; i < 20; ++i) {
            in += fixture.login(QStringLiteral("operator")) >= 1 ? 1 : 0;
            fixture.sim().run([&](SimServer &server) {
                if (auto *stub = server.findChild<SimDeviceWebStub *>(QString(), Qt::FindDirectChildrenOnly))
                    most = qMax(most, stub->connectionCount());
            });
        }
        report.below("the stub's open connections, most seen", most, "", SimServer::Options().webMaxConnectionsPerDevice + 1);
        report.exactly("platform sign-ins through meanwhile", in, "", 20);
        for (int fd : idle)
            ::close(fd);
    }

    report.section("7. Play addresses handed out, none held and 20,000 held by 80 users");
    {
        SimMediaService media(QStringLiteral("127.0.0.1"));
        SimPlayGrant play;
        play.channelId = 1;
        const auto handOut = [&](int count, int users) {
            const auto start = Clock::now();
            for (int i = 0; i < count; ++i) {
                play.user = "user" + std::to_string(i % users);
                media.grant(play);
            }
            return count / (msBetween(start, Clock::now()) / 1000);
        };
        const double empty = handOut(5000, 80);
        SimMediaService held(QStringLiteral("127.0.0.1"));
        for (int i = 0; i < 20000; ++i) {
            play.user = "user" + std::to_string(i % 80);
            held.grant(play);
        }
        const auto start = Clock::now();
        for (int i = 0; i < 5000; ++i) {
            play.user = "user" + std::to_string(i % 80);
            held.grant(play);
        }
        const double full = 5000 / (msBetween(start, Clock::now()) / 1000);
        report.info("hand-outs a second, none held", empty, "/s");
        report.atLeast("hand-outs a second, 20,000 held", full, "/s", empty / 2);
    }
    if (const int code = uploadTasks(program))
        return code;
    return program.finish();
}
