// bench::SimProcess, apart from Program: the benchmarks that run kelvane-sim
// as a process of their own link neither the in-process simulator nor the
// client library through it.

#include "benchmarks/benchsupport.h"

#include "sim/store/simseed.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <cstdio>

namespace bench {

SimProcess::SimProcess() : m_data(new QTemporaryDir), m_process(new QProcess) {}

// m_process is declared after m_data, so it is destroyed first and the data folder is removed only
// afterwards. A simulator still running 5 s after the terminate request is killed by QProcess's
// own destructor.
SimProcess::~SimProcess()
{
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        m_process->waitForFinished(5000);
    }
}

bool SimProcess::start(quint16 port, const QStringList &extraArguments)
{
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->start(QCoreApplication::applicationDirPath() + QStringLiteral("/kelvane-sim"),
                     QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(port),
                                 QStringLiteral("--data"), m_data->path(), QStringLiteral("--seed"),
                                 QStringLiteral("demo")}
                             + extraArguments);
    // Success means only that the process runs; its port may still be closed, which retrySignIn()
    // waits out.
    if (!m_process->waitForStarted(5000)) {
        std::printf("kelvane-sim did not start\n");
        return false;
    }
    return true;
}

QString SimProcess::password(const QString &user) const
{
    // Looked up through the same folder that start() passes as --data.
    return SimSeed::accountPassword(m_data->path(), user);
}

qint64 SimProcess::processId() const
{
    return m_process->processId();
}

bool SimProcess::retrySignIn(const std::function<bool()> &signIn)
{
    // 600 tries with pauses of 100 ms give 60 s of waiting, plus the time spent in signIn itself.
    // The sleep blocks the calling thread, so its event loop does not run during a pause.
    for (int attempt = 0; attempt < 600; ++attempt) {
        if (signIn())
            return true;
        QThread::msleep(100);
    }
    std::printf("cannot sign in to kelvane-sim\n");
    return false;
}

} // namespace bench
