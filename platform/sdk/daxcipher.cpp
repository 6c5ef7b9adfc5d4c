// DAX_TransEncrypt / DAX_TransDecrypt: AES-256-GCM with a random key made on
// first use and kept in the desktop's secret service, or where there is none
// in the configuration directory, readable by the user only.
// Token: "kv1:" + base64(nonce[12] | ciphertext | tag[16]).

#include "sdk/daxsdk.h"

#include "sdk/cipher/ciphermodule.h"
#include "sdk/daxkeychain.h"
#include "util/atomicfile.h"
#include "util/programmodule.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

#include <mutex>

namespace {

constexpr char kPrefix[] = "kv1:";
constexpr int kKeySize = DaxCipherModule::kKeySize;
constexpr int kNonceSize = DaxCipherModule::kNonceSize;
constexpr int kTagSize = DaxCipherModule::kTagSize;

// The module's functions, opened and prepared once and never closed; null
// when neither the program's folder nor the build folder has the module
// (then nothing is enciphered, and stored secrets read back empty). A caller
// that comes while another thread opens it waits for the prepared module
// rather than setting the cipher library up a second time beside it.
const DaxCipherModule::Functions *cipherModule()
{
    static std::once_flag once;
    static const DaxCipherModule::Functions *functions = nullptr;
    std::call_once(once, [] {
        std::string failure;
        const auto entry = reinterpret_cast<DaxCipherModule::Entry>(ProgramModule::entry(
                DaxCipherModule::kPath, KELVANE_CIPHER_BUILD_DIR "/libkelvane_cipher.so", DaxCipherModule::kEntry,
                &failure));
        if (entry)
            functions = entry();
        if (functions)
            functions->prepare();
        else
            qCritical().noquote() << "DAX_TransEncrypt: no cipher module:" << failure.c_str();
    });
    return functions;
}

QByteArray randomBytes(int n)
{
    QByteArray out(n, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(out.data()),
                                         reinterpret_cast<quint32 *>(out.data() + n));
    return out;
}

QByteArray readKeyFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray key = QByteArray::fromBase64(file.readAll().trimmed());
    if (key.size() == kKeySize)
        return key;
    qWarning() << "DAX_TransEncrypt: key file damaged, making a new one";
    return QByteArray();
}

bool writeKeyFile(const QString &path, const QByteArray &key)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(key.toBase64());
    return out.commit();
}

// Decided once per process. The key lives in the desktop's secret service
// where there is one (a key file of an older version moves there), else in
// the configuration directory (mode 0600). A missing or damaged key is
// replaced, which makes the secrets stored with the old one unreadable (they
// decrypt to empty). A service that holds a key but will not give it leaves
// no key at all: remembered passwords then read back empty and new ones are
// not stored, rather than stored under a second key or in clear.
QByteArray installKey()
{
    static std::mutex mutex;
    static QByteArray key;
    static bool decided = false;
    std::lock_guard<std::mutex> lock(mutex);
    if (decided)
        return key;
    decided = true;
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    OwnerOnly::makeDir(dir);
    const QString path = dir + QStringLiteral("/transkey");
    const QByteArray fileKey = readKeyFile(path);

    QByteArray stored;
    switch (DaxKeychain::read(&stored)) {
    case DaxKeychain::Result::Unreadable:
        key.clear();
        return key;
    case DaxKeychain::Result::Found:
        if (stored.size() == kKeySize) {
            key = stored;
            if (QFile::exists(path))
                QFile::remove(path);
            return key;
        }
        qWarning() << "DAX_TransEncrypt: the stored key is damaged, making a new one";
        Q_FALLTHROUGH();
    case DaxKeychain::Result::Missing:
        key = fileKey.isEmpty() ? randomBytes(kKeySize) : fileKey;
        if (DaxKeychain::write(key)) {
            QFile::remove(path);
            return key;
        }
        break; // the service refused it: the file stays the key's home
    case DaxKeychain::Result::NoService:
        key = fileKey;
        break;
    }
    if (key.isEmpty())
        key = randomBytes(kKeySize);
    if (key != fileKey && !writeKeyFile(path, key))
        qWarning() << "DAX_TransEncrypt: cannot store the key in" << dir;
    return key;
}

} // namespace

void DAX_PrepareCipher()
{
    cipherModule();
}

std::string DAX_TransEncrypt(const std::string &plain)
{
    const DaxCipherModule::Functions *cipher = cipherModule();
    if (plain.empty() || !cipher || installKey().isEmpty())
        return std::string();
    const QByteArray nonce = randomBytes(kNonceSize);
    std::string sealed;
    std::string error;
    if (!cipher->seal(installKey().toStdString(), nonce.toStdString(), plain, &sealed, &error)) {
        qCritical() << "DAX_TransEncrypt failed:" << error.c_str();
        return std::string();
    }
    const QByteArray token = nonce + QByteArray::fromStdString(sealed);
    return kPrefix + token.toBase64().toStdString();
}

std::string DAX_TransDecrypt(const std::string &cipherText)
{
    if (cipherText.rfind(kPrefix, 0) != 0)
        return cipherText; // the server's clear text
    const QByteArray raw = QByteArray::fromBase64(QByteArray::fromStdString(cipherText.substr(sizeof kPrefix - 1)));
    const DaxCipherModule::Functions *cipher = cipherModule();
    if (raw.size() < kNonceSize + kTagSize || !cipher || installKey().isEmpty())
        return std::string();
    std::string plain;
    if (!cipher->open(installKey().toStdString(), raw.left(kNonceSize).toStdString(), raw.mid(kNonceSize).toStdString(),
                      &plain)) {
        qWarning() << "DAX_TransDecrypt: a stored secret failed authentication";
        return std::string();
    }
    return plain;
}
