// The secret service's module (keychainmodule.h).

#include "sdk/keychain/keychainmodule.h"

#include <qt5keychain/keychain.h>

#include <QtCore/QEventLoop>

#include <memory>

namespace {
// Service and key name together locate the stored entry; changing either makes an existing key
// come back as NotFound.
const QString kService = QStringLiteral("kelvane");
const QString kKey = QStringLiteral("transkey");
} // namespace

extern "C" Q_DECL_EXPORT int kelvaneKeychainRun(bool write, const QByteArray &data, QByteArray *read,
                                                QString *errorText)
{
    // The program finds this function by name with dlsym and casts the pointer, so this check is
    // what ties its signature to Entry.
    static_assert(std::is_same<decltype(&kelvaneKeychainRun), DaxKeychainModule::Entry>::value,
                  "the entry's type is DaxKeychainModule::Entry");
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
    // By default a job deletes itself after finishing; here the unique_ptr owns it, and its error
    // and data are read after the loop ends.
    job->setAutoDelete(false);
    // Without a secure backend the job fails rather than store the key in plain text.
    job->setInsecureFallback(false);
    QObject::connect(job.get(), &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job->start();
    loop.exec();
    if (errorText)
        *errorText = job->errorString();
    switch (job->error()) {
    case QKeychain::NoError:
        if (!write && read)
            *read = static_cast<QKeychain::ReadPasswordJob *>(job.get())->binaryData();
        return DaxKeychainModule::Done;
    case QKeychain::EntryNotFound:
        return DaxKeychainModule::NotFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return DaxKeychainModule::NoBackend;
    default:
        return DaxKeychainModule::Failed;
    }
}
