#include "clientlib/core/qsystem.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtCore/QVector>

#include <cstdlib>

namespace {
std::function<void()> &quitHandler()
{
    static std::function<void()> handler;
    return handler;
}
std::function<bool()> &restartHandler()
{
    static std::function<bool()> handler;
    return handler;
}
// GUI thread only, like the tasks themselves.
QVector<AppQuitTaskExec *> &quitTasks()
{
    static QVector<AppQuitTaskExec *> tasks;
    return tasks;
}
} // namespace

void QSystem::registerAppQuitTask(AppQuitTaskExec *task)
{
    if (task && !quitTasks().contains(task))
        quitTasks().append(task);
}

void QSystem::unregisterAppQuitTask(AppQuitTaskExec *task)
{
    quitTasks().removeAll(task);
}

void QSystem::execAppQuitTasks(bool closeStream)
{
    // A task may unregister another while it runs.
    const QVector<AppQuitTaskExec *> tasks = quitTasks();
    for (AppQuitTaskExec *task : tasks) {
        if (quitTasks().contains(task))
            task->execAppQuitTask(closeStream);
    }
}

void QSystem::setQuitHandlerForTest(std::function<void()> handler)
{
    quitHandler() = std::move(handler);
}

void QSystem::setRestartHandlerForTest(std::function<bool()> handler)
{
    restartHandler() = std::move(handler);
}

void QSystem::setHighDpiEnvironmentVariable()
{
    if (!qEnvironmentVariableIsSet("QT_AUTO_SCREEN_SCALE_FACTOR"))
        qputenv("QT_AUTO_SCREEN_SCALE_FACTOR", "1");
}

bool QSystem::startRestartedInstance()
{
    if (restartHandler())
        return restartHandler()();
    QProcess process;
    process.setProgram(QCoreApplication::applicationFilePath());
    process.setArguments(QCoreApplication::arguments().mid(1));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kRestartVariable), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    return process.startDetached();
}

bool QSystem::restartApplication()
{
    if (!startRestartedInstance()) {
        qWarning("QSystem::restartApplication: the new instance could not be started");
        return false;
    }
    forceQuitApplication();
    return true;
}

void QSystem::forceQuitApplication()
{
    QCoreApplication *running = QCoreApplication::instance();
    if (running && QThread::currentThread() == running->thread())
        execAppQuitTasks(true);
    if (quitHandler()) {
        quitHandler()();
        return;
    }
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        // exit() only marks the loop; a caller outside any loop (start-up,
        // tests) sees nothing happen, which is what QCoreApplication does too.
        QCoreApplication::exit(0);
        return;
    }
    std::exit(0);
}
