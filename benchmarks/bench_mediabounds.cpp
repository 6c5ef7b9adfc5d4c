// kelvane-mediabounds-bench: the simulator's media and record services under
// a hostile load, in-process (demo seed).
//
// 1. Resident memory while two connections without a token announce 4 GB
//    request bodies on the RTSP port and send as fast as the service takes
//    them for up to 10 s. Target: growth under 64 MB.
// 2. Processor use while four accounts with eight connections each ask
//    record slices of ranges of their own (none the same) back to back for
//    10 s: processors' worth of CPU time per second of wall time, and slices
//    answered. Target: at most half the processors plus one.
// One line per figure with its target and PASS/FAIL.

#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "message/mediamessages.h"
#include "sdk/daxsdk.h"
#include "tests/support/simfixture.h"

#include <QtCore/QDateTime>
#include <QtCore/QUrl>
#include <QtNetwork/QTcpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <thread>
#include <vector>

namespace {

using bench::Clock;
using bench::msBetween;

double cpuSeconds()
{
    rusage use{};
    ::getrusage(RUSAGE_SELF, &use);
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) + double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

QString timeText(qint64 s)
{
    return QDateTime::fromSecsSinceEpoch(s).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// A play address, or empty.
QUrl playUrl(int handle, int channelId, int playType, qint64 start = 0, qint64 end = 0)
{
    TelvarGetPlayUrlRequestMessage req;
    req.set_channel_id(channelId);
    req.set_stream_id(2);
    req.set_play_type(playType);
    if (playType != 32) {
        req.set_start_time(timeText(start).toStdString());
        req.set_end_time(timeText(end).toStdString());
        req.set_play_time(timeText(start).toStdString());
    }
    TelvarGetPlayUrlResponseMessage resp;
    if (DAX_SendReqAndRecvResp(handle, req, resp) != 0)
        return QUrl();
    return QUrl(QString::fromStdString(resp.get_url()));
}

int connectTo(const QUrl &url)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(quint16(url.port()));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval wait{0, 200 * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void bodyFlood(bench::Program &program, const QUrl &live)
{
    bench::Report &report = program.report();
    report.section("1. two connections without a token announcing 4 GB bodies on the RTSP port, 10 s");
    const double before = bench::residentMiB();
    std::atomic<qint64> taken{0};
    std::vector<std::thread> flooders;
    for (int i = 0; i < 2; ++i) {
        flooders.emplace_back([&] {
            const int fd = connectTo(live);
            if (fd < 0)
                return;
            const QByteArray head = "ANNOUNCE rtsp://" + live.host().toLatin1() + ':' + QByteArray::number(live.port())
                    + "/play/0123456789abcdef0123456789abcdef RTSP/1.0\r\nCSeq: 1\r\n"
                      "Content-Type: application/sdp\r\nContent-Length: 4294967295\r\n\r\n";
            ::send(fd, head.constData(), size_t(head.size()), MSG_NOSIGNAL);
            const QByteArray chunk(1024 * 1024, 'x');
            const Clock::time_point start = Clock::now();
            int stalled = 0;
            while (msBetween(start, Clock::now()) < 10000 && stalled < 25) {
                const ssize_t n = ::send(fd, chunk.constData(), size_t(chunk.size()), MSG_NOSIGNAL);
                if (n > 0) {
                    taken += n;
                    stalled = 0;
                } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                    ++stalled; // the service reads no more
                } else {
                    break; // closed
                }
            }
            ::close(fd);
        });
    }
    for (std::thread &t : flooders)
        t.join();
    const double after = bench::residentMiB();
    report.info("bytes the service took (MB)", double(taken) / (1024.0 * 1024.0), "MB");
    report.below("resident memory growth", after - before, "MB", 64);
}

void parallelSlices(bench::Program &program)
{
    bench::Report &report = program.report();
    report.section("2. 4 accounts x 8 connections asking record slices of their own ranges, 10 s");
    const QStringList users{QStringLiteral("admin"), QStringLiteral("operator"), QStringLiteral("supervisor"),
                            QStringLiteral("guard")};
    const qint64 base = QDateTime::currentSecsSinceEpoch() - 3 * 86400;
    std::vector<QUrl> addresses;
    int serial = 0;
    for (const QString &user : users) {
        const int handle = program.fixture().login(user);
        if (handle <= 0) {
            report.fail("login of " + user.toStdString());
            continue;
        }
        int found = 0;
        for (int id = 1; id <= 83 && found < 8; ++id) {
            // Ranges of their own: nothing is answered from the kept slices.
            const qint64 start = base + qint64(++serial) * 3600;
            const QUrl url = playUrl(handle, id, 2, start, start + 3000);
            if (url.scheme() == QLatin1String("http")) {
                addresses.push_back(url);
                ++found;
            }
        }
    }
    if (addresses.empty()) {
        report.fail("no download address");
        return;
    }
    std::atomic<int> slices{0};
    std::atomic<int> refused{0};
    std::atomic<bool> stop{false};
    const double cpuBefore = cpuSeconds();
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> clients;
    for (const QUrl &url : addresses) {
        clients.emplace_back([&, url] {
            QTcpSocket socket;
            socket.connectToHost(url.host(), quint16(url.port()));
            if (!socket.waitForConnected(5000))
                return;
            qint64 from = -1;
            while (!stop) {
                QByteArray path = url.path().toLatin1();
                if (from >= 0)
                    path += "?from=" + QByteArray::number(from);
                socket.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
                QByteArray data;
                int headEnd = -1;
                qint64 length = -1;
                while (!stop && socket.state() == QAbstractSocket::ConnectedState) {
                    socket.waitForReadyRead(100);
                    data += socket.readAll();
                    if (headEnd < 0 && (headEnd = data.indexOf("\r\n\r\n")) >= 0) {
                        const int at = data.toLower().indexOf("content-length:");
                        length = at >= 0 ? data.mid(at + 15, data.indexOf("\r\n", at) - at - 15).trimmed().toLongLong() : 0;
                        if (!data.startsWith("HTTP/1.1 200")) {
                            ++refused;
                            return;
                        }
                        const int to = data.toLower().indexOf("x-record-to:");
                        from = data.mid(to + 12, data.indexOf("\r\n", to) - to - 12).trimmed().toLongLong();
                    }
                    if (headEnd >= 0 && data.size() - headEnd - 4 >= length)
                        break;
                }
                if (headEnd < 0 || data.size() - headEnd - 4 < length)
                    return;
                ++slices;
            }
        });
    }
    std::this_thread::sleep_until(start + std::chrono::seconds(10));
    stop = true;
    for (std::thread &t : clients)
        t.join();
    const double wall = msBetween(start, Clock::now()) / 1000.0;
    const double cores = (cpuSeconds() - cpuBefore) / wall;
    report.info("connections", double(addresses.size()), "");
    report.info("slices answered per second", slices / wall, "/s");
    report.info("requests refused (busy)", double(refused), "");
    const double processors = std::max(1u, std::thread::hardware_concurrency());
    report.below("processors busy", cores, "cores", std::max(2.0, processors / 2) + 1);
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-mediabounds-bench", bench::Program::Console);
    program.header("the media and record services under floods (in-process simulator, demo seed)");
    if (!program.startSimulator(QStringLiteral("demo")))
        return bench::kNotStarted;
    const int admin = program.fixture().login(QStringLiteral("admin"));
    QUrl live;
    for (int id = 1; id <= 83 && live.scheme() != QLatin1String("rtsp"); ++id)
        live = playUrl(admin, id, 32);
    if (live.scheme() != QLatin1String("rtsp"))
        return program.fail("no live address");
    bodyFlood(program, live);
    parallelSlices(program);
    program.fixture().logoutAll();
    return program.finish();
}
