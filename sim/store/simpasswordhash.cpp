/*
 * Turns passwords into salted PBKDF2-HMAC-SHA256 texts and checks passwords against them. A text
 * has four fields joined by '$': scheme, iteration count, salt and hash, the last two in Base64.
 * verify() derives again with the salt and count found in the text, so texts made with different
 * counts all remain checkable.
 */
#include "sim/store/simpasswordhash.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStringList>

#include <openssl/evp.h>

namespace {

const QLatin1String kScheme("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32; // one SHA-256 block: longer output only costs more
constexpr int kMaxHashBytes = 64;
// A stored text is data from disk: bound the work it may ask of a verify.
constexpr int kMaxIterations = 10000000;

QByteArray derive(const QString &password, const QByteArray &salt, int iterations, int bytes)
{
    const QByteArray utf8 = password.toUtf8();
    QByteArray out(bytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(utf8.constData(), utf8.size(), reinterpret_cast<const unsigned char *>(salt.constData()),
                          salt.size(), iterations, EVP_sha256(), bytes,
                          reinterpret_cast<unsigned char *>(out.data()))
        != 1) {
        // Empty marks a failed derivation; verify() tests for it before comparing.
        return QByteArray();
    }
    return out;
}

int iterationsOf(const QString &stored)
{
    const QStringList fields = stored.split(QLatin1Char('$'));
    // Zero, for a foreign text or an unreadable count, lies below any target, so needsUpgrade()
    // answers true.
    if (fields.size() != 4 || fields.at(0) != kScheme)
        return 0;
    return fields.at(1).toInt();
}

bool fromBase64(const QString &text, QByteArray *out)
{
    const auto result = QByteArray::fromBase64Encoding(text.toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    *out = result.decoded;
    // An empty field is refused too, so verify() never derives with a missing salt or compares
    // with a missing hash.
    return result && !out->isEmpty();
}

// Time depends on the length only, never on where the first difference is.
bool equalConstantTime(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

} // namespace

QString SimPasswordHash::make(const QString &password, int iterations)
{
    iterations = qBound(1, iterations, kMaxIterations);
    // fillRange() fills whole 32-bit words, so the 16 salt bytes are drawn as four of them.
    quint32 words[kSaltBytes / sizeof(quint32)];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray salt(reinterpret_cast<const char *>(words), kSaltBytes);
    const QByteArray hash = derive(password, salt, iterations, kHashBytes);
    return kScheme + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$')
            + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$')
            + QString::fromLatin1(hash.toBase64());
}

bool SimPasswordHash::verify(const QString &password, const QString &stored)
{
    const QStringList fields = stored.split(QLatin1Char('$'));
    if (fields.size() != 4 || fields.at(0) != kScheme)
        return false;
    bool ok = false;
    const int iterations = fields.at(1).toInt(&ok);
    QByteArray salt;
    QByteArray expected;
    if (!ok || iterations < 1 || iterations > kMaxIterations || !fromBase64(fields.at(2), &salt)
        || !fromBase64(fields.at(3), &expected) || expected.size() > kMaxHashBytes) {
        return false;
    }
    // The output length follows the stored hash, not kHashBytes, so a 64-byte hash can be checked
    // as well.
    const QByteArray derived = derive(password, salt, iterations, expected.size());
    return !derived.isEmpty() && equalConstantTime(derived, expected);
}

bool SimPasswordHash::needsUpgrade(const QString &stored, int iterations)
{
    // The target is bounded just as make() bounds it. Asked for 20000000, both use 10000000;
    // without the bound here, a fresh text would count as outdated again and again.
    return iterationsOf(stored) < qBound(1, iterations, kMaxIterations);
}

QString SimPasswordHash::decoy(int iterations)
{
    iterations = qBound(1, iterations, kMaxIterations);
    static QMutex mutex;
    static QHash<int, QString> made;
    // Held while make() runs, so threads asking for the same count at once wait and share one
    // text. Later calls skip the derivation, and verifying against the text costs the full
    // iteration count.
    QMutexLocker lock(&mutex);
    auto it = made.find(iterations);
    if (it == made.end())
        it = made.insert(iterations, make(QStringLiteral("decoy"), iterations));
    return *it;
}
