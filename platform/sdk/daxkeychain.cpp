#include "sdk/daxkeychain.h"

#include "sdk/keychain/keychainmodule.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QThread>

#include <dlfcn.h>

#include <memory>
#include <mutex>

namespace {

// A service that does not answer in this time counts as unreadable.
constexpr unsigned long kWaitMs = 5000;

bool serviceExpected()
{
    if (qEnvironmentVariable("KELVANE_KEYCHAIN") == QLatin1String("off"))
        return false;
    return QCoreApplication::instance() && !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

// The module's entry, opened once; null when the program's folder has no
// module (then there is no service to ask).
DaxKeychainModule::Entry entry()
{
    static std::once_flag once;
    static DaxKeychainModule::Entry found = nullptr;
    std::call_once(once, [] {
        const QByteArray path =
                (QCoreApplication::applicationDirPath() + QLatin1String(DaxKeychainModule::kPath)).toLocal8Bit();
        // Never closed: a job that outlived its wait may still run in it.
        void *module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        if (module)
            found = reinterpret_cast<DaxKeychainModule::Entry>(dlsym(module, DaxKeychainModule::kEntry));
        if (!found)
            qWarning().noquote() << "DaxKeychain: no secret service module:" << QString::fromLocal8Bit(dlerror());
    });
    return found;
}

struct Outcome
{
    int code = DaxKeychainModule::Failed;
    QByteArray data;
    QString text;
};

// Runs a job in a thread of its own with its own event loop, so the caller
// (any thread, maybe one without a loop) only waits, with a bound.
std::shared_ptr<Outcome> run(DaxKeychainModule::Entry job, bool write, const QByteArray &data)
{
    auto outcome = std::make_shared<Outcome>();
    QThread *thread = QThread::create(
            [outcome, job, write, data] { outcome->code = job(write, data, &outcome->data, &outcome->text); });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    if (!thread->wait(kWaitMs)) {
        qWarning() << "DaxKeychain: the secret service did not answer in time";
        return std::make_shared<Outcome>();
    }
    return outcome;
}

} // namespace

namespace DaxKeychain {

Result read(QByteArray *key)
{
    if (!serviceExpected())
        return Result::NoService;
    const DaxKeychainModule::Entry job = entry();
    if (!job)
        return Result::NoService;
    const auto outcome = run(job, false, QByteArray());
    switch (outcome->code) {
    case DaxKeychainModule::Done:
        *key = outcome->data;
        return Result::Found;
    case DaxKeychainModule::NotFound:
        return Result::Missing;
    case DaxKeychainModule::NoBackend:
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
    const DaxKeychainModule::Entry job = entry();
    if (!job)
        return false;
    const auto outcome = run(job, true, key);
    if (outcome->code != DaxKeychainModule::Done)
        qWarning().noquote() << "DaxKeychain: the key cannot be stored:" << outcome->text;
    return outcome->code == DaxKeychainModule::Done;
}

} // namespace DaxKeychain
