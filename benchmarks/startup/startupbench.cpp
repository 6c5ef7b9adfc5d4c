// Start-up to a shown login window, offscreen. The parent starts this program
// again as a child several times; the child runs the client's start-up and
// prints when the login window has been shown and its first events handled.
// The figure is the wall time from starting the child to that line, so it
// includes loading the program and its libraries. The baseline is a bare Qt
// window built alone (benchmarks/baselines/barewindow.cpp, linked with Qt
// Widgets only) started the same way, interleaved with the client in the same
// run: the client should take at most kTargetRatio times as long. The same
// bare window inside this program (every library of the client loaded) is
// printed beside them. Each round runs the three in turn; the ratio of each
// round (client over the bare window of the same round) is printed, and the
// target is the median of the five rounds' ratios.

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

constexpr int kRuns = 6; // a cold round, then five measured ones
constexpr double kTargetRatio = 2.0;
constexpr int kPrograms = 3;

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

// Wall time of one start to its "login-shown" line; negative when the child
// failed.
double startOnce(const QString &program, const QStringList &arguments)
{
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
    child.start(program, arguments);
    if (!child.waitForStarted(5000) || !child.waitForReadyRead(20000)) {
        std::fprintf(stderr, "%s did not start or did not answer\n", qPrintable(program));
        return -1;
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    const QByteArray line = child.readLine().trimmed();
    child.waitForFinished(10000);
    if (line != "login-shown") {
        std::fprintf(stderr, "%s answered %s\n", qPrintable(program), line.constData());
        return -1;
    }
    return ms;
}

double median(std::vector<double> times)
{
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

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QString baseline = QCoreApplication::applicationDirPath() + QStringLiteral("/kelvane-barewindow-baseline");
    // The three programs in turn, kRuns times; the first round (cold caches:
    // fonts, configuration files) is printed apart and left out.
    const QString programs[kPrograms] = {baseline, self, self};
    const QStringList arguments[kPrograms] = {{}, {QStringLiteral("--child")}, {QStringLiteral("--bare-child")}};
    std::vector<double> times[kPrograms];
    double first[kPrograms] = {};
    for (int run = 0; run < kRuns; ++run) {
        for (int p = 0; p < kPrograms; ++p) {
            const double ms = startOnce(programs[p], arguments[p]);
            if (ms < 0)
                return 2;
            if (run == 0)
                first[p] = ms;
            else
                times[p].push_back(ms);
        }
    }
    const double bare = median(times[0]);
    const double client = median(times[1]);
    const double inside = median(times[2]);
    std::vector<double> ratios;
    for (size_t i = 0; i < times[0].size(); ++i)
        ratios.push_back(times[1][i] / times[0][i]);
    const double ratio = median(ratios);
    const bool pass = ratio <= kTargetRatio;
    std::printf("first start (cold caches): client %.1f ms, bare window alone %.1f ms, inside the client's binary "
                "%.1f ms\n",
                first[1], first[0], first[2]);
    std::printf("baseline, a bare Qt window built alone, median of %d: %.1f ms\n", kRuns - 1, bare);
    std::printf("the same window inside the client's binary (its libraries loaded), median of %d: %.1f ms\n",
                kRuns - 1, inside);
    std::printf("start-up to shown login window, median of %d: %.1f ms\n", kRuns - 1, client);
    std::printf("each round, client / bare window:");
    for (size_t i = 0; i < ratios.size(); ++i)
        std::printf(" %.1f/%.1f ms = %.2f x", times[1][i], times[0][i], ratios[i]);
    std::printf("\nstart-up over the bare window, median of the %d rounds: %.2f x, target <= %.1f x: %s\n",
                kRuns - 1, ratio, kTargetRatio, pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
