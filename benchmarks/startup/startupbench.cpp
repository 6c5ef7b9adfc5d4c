// Start-up to a shown login window, offscreen. The parent starts this program
// again as a child several times; the child runs the client's start-up and
// prints when the login window has been shown and its first events handled.
// The figure is the wall time from starting the child to that line, so it
// includes loading the program and its libraries. A bare Qt window started
// the same way, in the same run, is the yardstick: the client should take
// less than kTargetRatio times as long.

#include "main/startup.h"
#include "shell/login/loginwidget.h"
#include "shell/window/mainwindow.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kRuns = 7;
constexpr double kTargetRatio = 3.0;

int runChild(int argc, char **argv)
{
    return Startup::runClient(argc, argv, [](MainWindow &window) {
        // The login dialog was shown by the main window's constructor; the
        // zero timer fires once the show and expose events are handled.
        QTimer::singleShot(0, &window, [&window] {
            const bool shown = window.loginWidget() && window.loginWidget()->isVisible();
            std::printf("%s\n", shown ? "login-shown" : "login-missing");
            std::fflush(stdout);
            QCoreApplication::exit(shown ? 0 : 1);
        });
    });
}

// The yardstick: the same program, a plain widget instead of the client.
int runBareChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 600);
    window.show();
    QTimer::singleShot(0, &window, [&window] {
        std::printf("%s\n", window.isVisible() ? "login-shown" : "login-missing");
        std::fflush(stdout);
        QCoreApplication::exit(window.isVisible() ? 0 : 1);
    });
    return app.exec();
}

// Median wall time of kRuns - 1 starts (the first, with cold caches, is left
// out); negative when a child failed.
double measure(const char *program, const char *mode, double *firstMs)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.insert(QStringLiteral("KELVANE_NO_CRASH_RESTART"), QStringLiteral("1"));
        QProcess child;
        child.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        child.start(QString::fromLocal8Bit(program), {QString::fromLatin1(mode)});
        if (!child.waitForStarted(5000) || !child.waitForReadyRead(20000)) {
            std::fprintf(stderr, "the child did not start or did not answer\n");
            return -1;
        }
        const double ms = timer.nsecsElapsed() / 1e6;
        const QByteArray line = child.readLine().trimmed();
        child.waitForFinished(10000);
        if (line != "login-shown") {
            std::fprintf(stderr, "the child answered %s\n", line.constData());
            return -1;
        }
        // The first run also builds caches (fonts, config files); reported apart.
        if (run == 0)
            *firstMs = ms;
        else
            times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--bare-child") == 0)
        return runBareChild(argc, argv);

    double bareFirst = 0;
    double clientFirst = 0;
    const double bare = measure(argv[0], "--bare-child", &bareFirst);
    const double client = measure(argv[0], "--child", &clientFirst);
    if (bare <= 0 || client <= 0)
        return 2;
    const double ratio = client / bare;
    const bool pass = ratio < kTargetRatio;
    std::printf("first start (cold caches): client %.1f ms, bare window %.1f ms\n", clientFirst, bareFirst);
    std::printf("bare Qt window shown, median of %d: %.1f ms\n", kRuns - 1, bare);
    std::printf("start-up to shown login window, median of %d: %.1f ms = %.2f x the bare window, "
                "target < %.1f x: %s\n",
                kRuns - 1, client, ratio, kTargetRatio, pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
