// kelvane-sim: the platform simulator as a program.
//   kelvane-sim --listen 127.0.0.1:PORT --data DIR [--seed demo|empty|FILE] [--control]
//               [--tiles 127.0.0.1:PORT] [--tile-package FILE]

#include "sim/simeventdispatcher.h"
#include "sim/simfaults.h"
#include "sim/simserver.h"
#include "sim/simtileservice.h"
#include "sim/store/simseed.h"
#include "util/allocatortuning.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// End 0 is watched by the event loop, end 1 is written by onSignal. They are globals because a
// signal handler receives nothing but the signal number, and they stay -1 until main has made the
// pair.
int g_signalPipe[2] = {-1, -1};

// A handler may interrupt the program anywhere, even inside malloc, so it calls no Qt and takes no
// lock. It does a single write(), which is async-signal-safe, and the notifier in main turns that
// into a quit() from the event loop.
void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] ssize_t n = ::write(g_signalPipe[1], &c, 1);
}

// "host:port"; false when it is not.
bool parseAddress(const QString &text, QString &host, quint16 &port)
{
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    const int value = text.mid(colon + 1).toInt(&ok);
    if (colon <= 0 || !ok || value < 0 || value > 65535)
        return false;
    host = text.left(colon);
    port = quint16(value);
    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    AllocatorTuning::keepFreedMemory();
    // Everything the simulator writes (the store, uploads, the account file) is the owner's alone.
    ::umask(077);
    // Qt takes a custom dispatcher for the main thread only before the application object exists,
    // so this has to precede app, which then owns it.
    QCoreApplication::setEventDispatcher(new SimEventDispatcher);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kelvane-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Kelvane platform simulator"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("listen"), QStringLiteral("Address and port to listen on."),
                      QStringLiteral("host:port"), QStringLiteral("127.0.0.1:10086")});
    parser.addOption({QStringLiteral("data"), QStringLiteral("Data directory."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("seed"), QStringLiteral("Seed of a new data directory: empty, demo or a JSON file."),
                      QStringLiteral("seed"), QStringLiteral("empty")});
    parser.addOption({QStringLiteral("control"), QStringLiteral("Accept fault and notification injection (tests only).")});
    parser.addOption({QStringLiteral("demo-events"),
                      QStringLiteral("Demo mode: live alarms, snapshots and counts at the demo's rates by hour and weekday (0: off)."),
                      QStringLiteral("seconds"), QStringLiteral("0")});
    parser.addOption({QStringLiteral("record-interval"),
                      QStringLiteral("Recorders write their scheduled recording every so many seconds (0: never)."),
                      QStringLiteral("seconds"), QStringLiteral("5")});
    // The numeric defaults below come from a default-built Options, so the help text shows the
    // server's own values. Timeouts pass through whole seconds here and are multiplied back
    // further down: a default of 1500 ms would come out as 1000.
    const SimServer::Options defaults;
    parser.addOption({QStringLiteral("max-connections"), QStringLiteral("Connections open at once."),
                      QStringLiteral("n"), QString::number(defaults.maxConnections)});
    parser.addOption({QStringLiteral("max-connections-per-peer"),
                      QStringLiteral("Connections open at once from one address."), QStringLiteral("n"),
                      QString::number(defaults.maxConnectionsPerPeer)});
    parser.addOption({QStringLiteral("login-timeout"),
                      QStringLiteral("Seconds a connection may take to sign in before it is closed."),
                      QStringLiteral("seconds"), QString::number(defaults.loginTimeoutMs / 1000)});
    parser.addOption({QStringLiteral("idle-timeout"),
                      QStringLiteral("Seconds of silence after which a connection is closed."),
                      QStringLiteral("seconds"), QString::number(defaults.idleTimeoutMs / 1000)});
    parser.addOption({QStringLiteral("frame-timeout"),
                      QStringLiteral("Seconds a request frame may take from its first byte to its last."),
                      QStringLiteral("seconds"), QString::number(defaults.frameTimeoutMs / 1000)});
    parser.addOption({QStringLiteral("unread-answers-timeout"),
                      QStringLiteral("Seconds a client may leave its answers unread before it is closed."),
                      QStringLiteral("seconds"), QString::number(defaults.unreadAnswersTimeoutMs / 1000)});
    parser.addOption({QStringLiteral("password-iterations"),
                      QStringLiteral("PBKDF2 rounds of the password hashes made from now on."), QStringLiteral("n"),
                      QString::number(defaults.passwordIterations)});
    parser.addOption({QStringLiteral("talk-silence-timeout"),
                      QStringLiteral("Seconds without the operator's sound after which a talk ends."),
                      QStringLiteral("seconds"), QString::number(defaults.talkSilenceTimeoutMs / 1000)});
    parser.addOption({QStringLiteral("talk-max-length"), QStringLiteral("Seconds after which a talk ends."),
                      QStringLiteral("seconds"), QString::number(defaults.talkMaxLengthMs / 1000)});
    parser.addOption({QStringLiteral("tiles"), QStringLiteral("Serve map tiles over HTTP on this address and port."),
                      QStringLiteral("host:port")});
    parser.addOption({QStringLiteral("tile-package"),
                      QStringLiteral("Write the offline map package of the demo area (zoom 3 to 13) to this file."),
                      QStringLiteral("file")});
    // Prints and exits the process itself on --help or an unknown option, so the code below sees a
    // command line that parsed.
    parser.process(app);

    SimServer::Options options;
    const QString listen = parser.value(QStringLiteral("listen"));
    // Exit status 2 stands for a command line that cannot be used, 1 for a service that could not
    // start.
    if (!parseAddress(listen, options.listenAddress, options.port)) {
        qCritical().noquote() << "kelvane-sim: --listen wants host:port, got" << listen;
        return 2;
    }
    QString tilesHost;
    quint16 tilesPort = 0;
    // Without --tiles the parse is skipped and tilesHost stays empty, which later means no tile
    // service. A successful parse never leaves it empty, since the colon must be past position 0.
    if (parser.isSet(QStringLiteral("tiles")) && !parseAddress(parser.value(QStringLiteral("tiles")), tilesHost, tilesPort)) {
        qCritical().noquote() << "kelvane-sim: --tiles wants host:port, got" << parser.value(QStringLiteral("tiles"));
        return 2;
    }
    options.dataDir = parser.value(QStringLiteral("data"));
    if (options.dataDir.isEmpty()) {
        qCritical() << "kelvane-sim: --data is required";
        return 2;
    }
    options.seed = parser.value(QStringLiteral("seed"));
    options.control = parser.isSet(QStringLiteral("control"));
    // Text that is no number reads as 0 from toInt(), so here it means off, as does a negative
    // value.
    options.demoEventIntervalMs = qMax(0, parser.value(QStringLiteral("demo-events")).toInt()) * 1000;
    // The lower bound is 0 rather than 1 because 0 means never; 7200 is cut to 3600, which gives
    // 3600000 ms.
    options.recordIntervalMs = qBound(0, parser.value(QStringLiteral("record-interval")).toInt(), 3600) * 1000;
    options.maxConnections = qMax(1, parser.value(QStringLiteral("max-connections")).toInt());
    options.maxConnectionsPerPeer = qMax(1, parser.value(QStringLiteral("max-connections-per-peer")).toInt());
    // From here on a timeout is at least one second: "abc" reads as 0, is raised to 1 and becomes
    // 1000 ms. The upper bounds also keep the product within an int, the largest being 86400 *
    // 1000 = 86400000.
    options.loginTimeoutMs = qBound(1, parser.value(QStringLiteral("login-timeout")).toInt(), 3600) * 1000;
    options.idleTimeoutMs = qBound(1, parser.value(QStringLiteral("idle-timeout")).toInt(), 86400) * 1000;
    options.frameTimeoutMs = qBound(1, parser.value(QStringLiteral("frame-timeout")).toInt(), 3600) * 1000;
    options.unreadAnswersTimeoutMs =
            qBound(1, parser.value(QStringLiteral("unread-answers-timeout")).toInt(), 3600) * 1000;
    options.talkSilenceTimeoutMs = qBound(1, parser.value(QStringLiteral("talk-silence-timeout")).toInt(), 86400) * 1000;
    options.talkMaxLengthMs = qBound(1, parser.value(QStringLiteral("talk-max-length")).toInt(), 86400) * 1000;
    options.passwordIterations = qBound(1, parser.value(QStringLiteral("password-iterations")).toInt(), 10000000);

    // Declared before the server and the tile service because both are given its address: locals
    // are destroyed in reverse order, so the table goes last.
    SimFaultTable faults;
    SimServer server(options, &faults);
    QString error;
    if (!server.start(&error)) {
        qCritical().noquote() << "kelvane-sim:" << error;
        return 1;
    }
    qInfo().noquote() << "kelvane-sim: accounts in" << SimSeed::accountFile(options.dataDir);
    // Faults of the control channel under the op "tiles" reach the tile service.
    SimTileService tiles(&faults);
    if (!tilesHost.isEmpty()) {
        // Tiles that were asked for but cannot be served end the program, although the server has
        // already started; returning destroys it.
        if (!tiles.start(tilesHost, tilesPort, &error)) {
            qCritical().noquote() << "kelvane-sim:" << error;
            return 1;
        }
        qInfo().noquote() << "kelvane-sim: map tiles on" << tiles.baseUrl();
    }
    const QString package = parser.value(QStringLiteral("tile-package"));
    // Unlike the services above, a package that cannot be written is only reported and the
    // simulator goes on. The call comes before app.exec(), so whatever this thread's event loop
    // drives waits until it returns.
    if (!package.isEmpty()) {
        // The streets around the GIS map's default centre.
        if (!SimTileService::writePackage(package, QRectF(QPointF(114.20, 30.50), QPointF(114.40, 30.63)), 3, 13, &error))
            qCritical().noquote() << "kelvane-sim: the tile package" << package << "cannot be written:" << error;
    }

    // If no pair can be made, the signals keep their default action and end the process at once,
    // without the destructors below main's return.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) == 0) {
        auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
        // Installed only after the pair and its notifier exist, so that onSignal has a valid
        // descriptor to write to and a listener at the other end.
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
    }
    // SIGINT or SIGTERM makes this return 0; then tiles, server and faults are destroyed in that
    // order while app still exists.
    return app.exec();
}
