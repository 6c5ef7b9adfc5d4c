// Start-up to a shown login window, offscreen. The parent starts this program
// again as a child several times; the child runs the client's start-up and
// prints when the login window has been shown and its first events handled.
// The figure is the wall time from starting the child to that line, so it
// includes loading the program and its libraries.

#include "main/startup.h"
#include "shell/login/loginwidget.h"
#include "shell/window/mainwindow.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kRuns = 7;
constexpr double kTargetMs = 300.0;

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

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);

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
        child.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--child")});
        if (!child.waitForStarted(5000) || !child.waitForReadyRead(20000)) {
            std::fprintf(stderr, "the child did not start or did not answer\n");
            return 2;
        }
        const double ms = timer.nsecsElapsed() / 1e6;
        const QByteArray line = child.readLine().trimmed();
        child.waitForFinished(10000);
        if (line != "login-shown") {
            std::fprintf(stderr, "the child answered %s\n", line.constData());
            return 2;
        }
        // The first run also builds caches (fonts, config files); report it apart.
        if (run == 0)
            std::printf("first start (cold caches): %.1f ms\n", ms);
        else
            times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const bool pass = median < kTargetMs;
    std::printf("start-up to shown login window, median of %zu: %.1f ms (min %.1f, max %.1f), target < %.0f ms: %s\n",
                times.size(), median, times.front(), times.back(), kTargetMs, pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
