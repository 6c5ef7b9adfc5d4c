// DAX_TransEncrypt / DAX_TransDecrypt: AES-256-GCM with a random key made on
// first use and kept in the desktop's secret service, or where there is none
// in the configuration directory, readable by the user only.
// Token: "kv1:" + base64(nonce[12] | ciphertext | tag[16]).

#include "sdk/daxsdk.h"

#include "sdk/daxkeychain.h"
#include "util/atomicfile.h"

#include <Poco/Crypto/Cipher.h>
#include <Poco/Crypto/CipherFactory.h>
#include <Poco/Crypto/CipherKey.h>
#include <Poco/Crypto/CryptoTransform.h>
#include <Poco/Exception.h>

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

#include <mutex>

namespace {

constexpr char kPrefix[] = "kv1:";
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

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

using Bytes = std::vector<unsigned char>;

Bytes toBytes(const QByteArray &b)
{
    return Bytes(b.begin(), b.end());
}

Poco::Crypto::Cipher *cipherFor(const QByteArray &nonce)
{
    Poco::Crypto::CipherKey key("aes-256-gcm", toBytes(installKey()), toBytes(nonce));
    return Poco::Crypto::CipherFactory::defaultFactory().createCipher(key);
}

} // namespace

void DAX_PrepareCipher()
{
    try {
        const Poco::Crypto::CipherKey key("aes-256-gcm", Bytes(kKeySize, 0), Bytes(kNonceSize, 0));
        Poco::Crypto::Cipher::Ptr cipher(Poco::Crypto::CipherFactory::defaultFactory().createCipher(key));
        Poco::Crypto::CryptoTransform::Ptr enc = cipher->createEncryptor();
    } catch (const Poco::Exception &e) {
        qWarning() << "DAX_PrepareCipher:" << e.displayText().c_str();
    }
}

std::string DAX_TransEncrypt(const std::string &plain)
{
    if (plain.empty() || installKey().isEmpty())
        return std::string();
    try {
        const QByteArray nonce = randomBytes(kNonceSize);
        Poco::Crypto::Cipher::Ptr cipher(cipherFor(nonce));
        Poco::Crypto::CryptoTransform::Ptr enc = cipher->createEncryptor();
        std::string out(plain.size() + 32, '\0');
        auto *o = reinterpret_cast<unsigned char *>(&out[0]);
        std::streamsize n = enc->transform(reinterpret_cast<const unsigned char *>(plain.data()),
                                           std::streamsize(plain.size()), o, std::streamsize(out.size()));
        n += enc->finalize(o + n, std::streamsize(out.size()) - n);
        out.resize(size_t(n));
        const std::string tag = enc->getTag(kTagSize);
        const QByteArray token = nonce + QByteArray::fromStdString(out) + QByteArray::fromStdString(tag);
        return kPrefix + token.toBase64().toStdString();
    } catch (const Poco::Exception &e) {
        qCritical() << "DAX_TransEncrypt failed:" << e.displayText().c_str();
        return std::string();
    }
}

std::string DAX_TransDecrypt(const std::string &cipherText)
{
    if (cipherText.rfind(kPrefix, 0) != 0)
        return cipherText; // the server's clear text
    const QByteArray raw = QByteArray::fromBase64(QByteArray::fromStdString(cipherText.substr(sizeof kPrefix - 1)));
    if (raw.size() < kNonceSize + kTagSize || installKey().isEmpty())
        return std::string();
    try {
        Poco::Crypto::Cipher::Ptr cipher(cipherFor(raw.left(kNonceSize)));
        Poco::Crypto::CryptoTransform::Ptr dec = cipher->createDecryptor();
        const QByteArray body = raw.mid(kNonceSize, raw.size() - kNonceSize - kTagSize);
        dec->setTag(raw.right(kTagSize).toStdString());
        std::string out(size_t(body.size()) + 32, '\0');
        auto *o = reinterpret_cast<unsigned char *>(&out[0]);
        std::streamsize n = dec->transform(reinterpret_cast<const unsigned char *>(body.constData()),
                                           body.size(), o, std::streamsize(out.size()));
        n += dec->finalize(o + n, std::streamsize(out.size()) - n);
        out.resize(size_t(n));
        return out;
    } catch (const Poco::Exception &) {
        qWarning() << "DAX_TransDecrypt: a stored secret failed authentication";
        return std::string();
    }
}
