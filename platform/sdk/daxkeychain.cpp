#include "sdk/daxkeychain.h"

#include <qt5keychain/keychain.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>

#include <memory>

namespace {

const QString kService = QStringLiteral("kelvane");
const QString kKey = QStringLiteral("transkey");
// A service that does not answer in this time counts as unreadable.
constexpr unsigned long kWaitMs = 5000;

bool serviceExpected()
{
    if (qEnvironmentVariable("KELVANE_KEYCHAIN") == QLatin1String("off"))
        return false;
    return QCoreApplication::instance() && !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

struct Outcome
{
    QKeychain::Error error = QKeychain::OtherError;
    QByteArray data;
    QString text;
};

// Runs a job in a thread of its own with its own event loop, so the caller
// (any thread, maybe one without a loop) only waits, with a bound.
std::shared_ptr<Outcome> run(bool write, const QByteArray &data)
{
    auto outcome = std::make_shared<Outcome>();
    QThread *thread = QThread::create([outcome, write, data] {
        QEventLoop loop;
        std::unique_ptr<QKeychain::Job> job;
        if (write) {
            auto *w = new QKeychain::WritePasswordJob(kService);
            w->setKey(kKey);
            w->setBinaryData(data);
            job.reset(w);
        } else {
            auto *r = new QKeychain::ReadPasswordJob(kService);
            r->setKey(kKey);
            job.reset(r);
        }
        job->setAutoDelete(false);
        job->setInsecureFallback(false);
        QObject::connect(job.get(), &QKeychain::Job::finished, &loop, &QEventLoop::quit);
        job->start();
        loop.exec();
        outcome->error = job->error();
        outcome->text = job->errorString();
        if (!write && job->error() == QKeychain::NoError)
            outcome->data = static_cast<QKeychain::ReadPasswordJob *>(job.get())->binaryData();
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    auto done = std::make_shared<Outcome>();
    thread->start();
    if (!thread->wait(kWaitMs)) {
        qWarning() << "DaxKeychain: the secret service did not answer in time";
        done->error = QKeychain::OtherError;
        return done;
    }
    return outcome;
}

} // namespace

namespace DaxKeychain {

Result read(QByteArray *key)
{
    if (!serviceExpected())
        return Result::NoService;
    const auto outcome = run(false, QByteArray());
    switch (outcome->error) {
    case QKeychain::NoError:
        *key = outcome->data;
        return Result::Found;
    case QKeychain::EntryNotFound:
        return Result::Missing;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return Result::NoService;
    default:
        qWarning().noquote() << "DaxKeychain: the key cannot be read:" << outcome->text;
        return Result::Unreadable;
    }
}

bool write(const QByteArray &key)
{
    if (!serviceExpected())
        return false;
    const auto outcome = run(true, key);
    if (outcome->error != QKeychain::NoError)
        qWarning().noquote() << "DaxKeychain: the key cannot be stored:" << outcome->text;
    return outcome->error == QKeychain::NoError;
}

} // namespace DaxKeychain
