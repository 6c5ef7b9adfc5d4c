// SystemENVCheck <configuration file or directory> [--no-opengl]
//
// Started by the client at start-up. Exit codes:
//   0  the configuration directory is writable and the display works
//   1  wrong arguments
//   2  the configuration directory cannot be created or written
//   3  no display: the Qt platform plug-in could not start
//   4  the display works but no OpenGL context can be made current
// On failure one line goes to stderr. --no-opengl skips code 4's check, for
// machines (and tests) whose display has no OpenGL at all.

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <QtGui/QGuiApplication>
#include <QtGui/QOffscreenSurface>
#include <QtGui/QOpenGLContext>

#include <cstdio>
#include <unistd.h>

namespace {

void fail(const QString &line)
{
    std::fprintf(stderr, "SystemENVCheck: %s\n", line.toLocal8Bit().constData());
}

// A fatal message is how Qt reports a platform plug-in that cannot start; it
// would abort, and a crash would tell the client nothing.
void onMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        fail(QStringLiteral("no usable display: ") + message.simplified());
        std::fflush(stderr);
        ::_exit(3);
    }
}

QString configDirectory(const QString &argument)
{
    const QFileInfo info(argument);
    if (info.isDir())
        return info.absoluteFilePath();
    // A file path ("config.ini") that need not exist yet.
    return info.absolutePath();
}

bool checkWritable(const QString &directory, QString *why)
{
    if (!QDir().mkpath(directory)) {
        *why = QStringLiteral("cannot create the configuration directory ") + directory;
        return false;
    }
    // Really writing is the only test that also holds for root, read-only
    // mounts and ACLs.
    QTemporaryFile probe(directory + QStringLiteral("/.envcheck-XXXXXX"));
    if (!probe.open() || probe.write("ok", 2) != 2 || !probe.flush()) {
        *why = QStringLiteral("the configuration directory is not writable: ") + directory + QStringLiteral(" (")
               + probe.errorString() + QLatin1Char(')');
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QString target;
    bool openGl = true;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--no-opengl"))
            openGl = false;
        else if (target.isEmpty())
            target = arg;
    }
    if (target.isEmpty()) {
        fail(QStringLiteral("usage: SystemENVCheck <configuration file or directory> [--no-opengl]"));
        return 1;
    }

    QString why;
    if (!checkWritable(configDirectory(target), &why)) {
        fail(why);
        return 2;
    }

    qInstallMessageHandler(onMessage);
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    if (!openGl)
        return 0;

    QOpenGLContext context;
    QOffscreenSurface surface;
    surface.create();
    if (!context.create() || !surface.isValid() || !context.makeCurrent(&surface)) {
        fail(QStringLiteral("no OpenGL context on the platform ") + QGuiApplication::platformName());
        return 4;
    }
    context.doneCurrent();
    return 0;
}
