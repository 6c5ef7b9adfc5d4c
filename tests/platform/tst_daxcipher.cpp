// DAX_TransEncrypt / DAX_TransDecrypt: the enciphered form of stored secrets.

#include "sdk/daxsdk.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtTest/QtTest>

#include <openssl/evp.h>

#include <memory>

namespace {

// Checks the SDK's token functions from two sides. The round trip, tampering and clear text tests
// use DAX_TransEncrypt and DAX_TransDecrypt alone, while the last test sets them against
// sealToken() and openToken(), which do the same work directly in OpenSSL with the key read from
// the installation's key file. That file is shared state: it is read where the SDK keeps it, so a
// test encrypts something before it looks at the file.
constexpr int kNonceSize = 12;
// Together with the nonce this makes 28 bytes, the least a decoded token can have; openToken()
// refuses anything shorter before it slices.
constexpr int kTagSize = 16;

// The file holds the key as base64 text, and trimming drops a line end. An unreadable file gives
// an empty array, which the caller's check for 32 bytes catches.
QByteArray installationKey()
{
    QFile file(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/transkey"));
    return file.open(QIODevice::ReadOnly) ? QByteArray::fromBase64(file.readAll().trimmed()) : QByteArray();
}

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// AES-256-GCM straight through OpenSSL, beside the SDK's own: the token is
// "kv1:" and base64 of nonce, enciphered text and tag.
QByteArray sealToken(const QByteArray &key, const QByteArray &nonce, const QByteArray &plain)
{
    // The owning pointer frees the context on the early return as well.
    Context ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    QByteArray out(plain.size(), Qt::Uninitialized);
    QByteArray tag(kTagSize, Qt::Uninitialized);
    int n = 0;
    int last = 0;
    const auto *k = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *iv = reinterpret_cast<const unsigned char *>(nonce.constData());
    // No nonce length is set, because GCM in OpenSSL takes 12 bytes by default. The key goes in as
    // a bare pointer, so it must really be 32 bytes long: nothing here checks it.
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k, iv) != 1
        || EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &n,
                             reinterpret_cast<const unsigned char *>(plain.constData()), plain.size()) != 1
        || EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(out.data()) + n, &last) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) != 1)
        return QByteArray();
    // For the 16 bytes of plain text used below this gives 12 + 16 + 16 = 44 bytes. GCM does not
    // pad, so the enciphered text is as long as the plain text.
    const QByteArray raw = nonce + out.left(n + last) + tag;
    return "kv1:" + raw.toBase64();
}

// The plain text of a token, or a null array when it does not authenticate.
QByteArray openToken(const QByteArray &key, const QByteArray &token)
{
    const QByteArray raw = QByteArray::fromBase64(token.mid(4));
    if (!token.startsWith("kv1:") || raw.size() < kNonceSize + kTagSize)
        return QByteArray();
    // What is left between nonce and tag; it is empty for a token of exactly 28 bytes.
    const QByteArray body = raw.mid(kNonceSize, raw.size() - kNonceSize - kTagSize);
    QByteArray tag = raw.right(kTagSize);
    Context ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    QByteArray out(body.size(), Qt::Uninitialized);
    int n = 0;
    int last = 0;
    const auto *k = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *iv = reinterpret_cast<const unsigned char *>(raw.constData());
    // The tag has to be set before the final call, since that is where OpenSSL compares it. Text
    // written to the buffer before then is unverified and is dropped when the call fails.
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k, iv) != 1
        || EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &n,
                             reinterpret_cast<const unsigned char *>(body.constData()), body.size()) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1
        || EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(out.data()) + n, &last) != 1)
        return QByteArray();
    return out.left(n + last);
}

} // namespace

class tst_DaxCipher : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void sameTextNeverGivesTheSameToken();
    void tamperedTokensDecryptToNothing_data();
    void tamperedTokensDecryptToNothing();
    void clearTextFromTheServerPassesThrough();
    void keyFileIsPrivate();
    void tokensAreAesGcmUnderTheKeyFile();
};

void tst_DaxCipher::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_DaxCipher::roundTrip_data()
{
    QTest::addColumn<QString>("plain");
    QTest::newRow("password") << "Adm1n!pass";
    QTest::newRow("unicode user name") << QStringLiteral("操作员-Zoë");
    QTest::newRow("long text") << QString(5000, QLatin1Char('k'));
    // Plain text that starts with the token prefix must still be enciphered and come back whole,
    // not be taken for a token.
    QTest::newRow("looks like a token") << "kv1:not really";
}

void tst_DaxCipher::roundTrip()
{
    QFETCH(QString, plain);
    const std::string token = DAX_TransEncrypt(plain.toStdString());
    QVERIFY(!token.empty());
    QVERIFY(token.find(plain.toStdString()) == std::string::npos);
    QCOMPARE(QString::fromStdString(DAX_TransDecrypt(token)), plain);
    QCOMPARE(DAX_TransEncrypt(std::string()), std::string());
}

void tst_DaxCipher::sameTextNeverGivesTheSameToken()
{
    // Equal tokens would show that two stored secrets are the same.
    QVERIFY(DAX_TransEncrypt("secret") != DAX_TransEncrypt("secret"));
}

void tst_DaxCipher::tamperedTokensDecryptToNothing_data()
{
    QTest::addColumn<int>("position");
    QTest::newRow("nonce") << 5;
    QTest::newRow("cipher text") << 25;
    // Negative positions count from the end, so the tag is hit whatever the length of the text.
    QTest::newRow("tag") << -3;
}

void tst_DaxCipher::tamperedTokensDecryptToNothing()
{
    QFETCH(int, position);
    std::string token = DAX_TransEncrypt("a stored password");
    QByteArray raw = QByteArray::fromBase64(QByteArray::fromStdString(token.substr(4)));
    // The 17 characters of text make 12 + 17 + 16 = 45 bytes: 5 falls in the nonce, 25 in the
    // enciphered text at 12 to 28, and -3 becomes 42, in the tag.
    const int at = position >= 0 ? position : raw.size() + position;
    // One flipped bit is enough, and the token stays well-formed base64, so only authentication
    // can reject it.
    raw[at] = char(raw[at] ^ 0x01);
    token = "kv1:" + raw.toBase64().toStdString();
    QCOMPARE(DAX_TransDecrypt(token), std::string());
    QCOMPARE(DAX_TransDecrypt("kv1:AAAA"), std::string()); // too short to hold a tag
}

void tst_DaxCipher::clearTextFromTheServerPassesThrough()
{
    // Without the "kv1:" prefix the text is returned as it is, unlike a damaged token, which gives
    // an empty string.
    QCOMPARE(DAX_TransDecrypt("operator"), std::string("operator"));
    QCOMPARE(DAX_TransDecrypt(std::string()), std::string());
}

void tst_DaxCipher::keyFileIsPrivate()
{
    DAX_TransEncrypt("make sure the key exists");
    const QFileInfo key(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                        + QStringLiteral("/transkey"));
    QVERIFY(key.exists());
    QCOMPARE(int(key.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                      | QFileDevice::WriteOther)),
             0);
    // And its folder, the configuration directory, too.
    QCOMPARE(int(QFile::permissions(key.path()) & QFileDevice::Permissions(QFlag(0x0077))), 0);
}

// Tokens keep one form, so secrets stored by an earlier version read back and
// what is stored now reads with any AES-GCM implementation.
void tst_DaxCipher::tokensAreAesGcmUnderTheKeyFile()
{
    const QByteArray plain = QStringLiteral("操作员 secret").toUtf8();
    // Encrypting comes before reading the key, so that there is a key file to read.
    const QByteArray ours = QByteArray::fromStdString(DAX_TransEncrypt(plain.toStdString()));
    const QByteArray key = installationKey();
    QCOMPARE(key.size(), 32);
    QCOMPARE(openToken(key, ours), plain);

    // The fixed nonce is 24 hex digits, the 12 bytes needed. The SDK must take it from the token,
    // as it has not chosen it itself.
    const QByteArray theirs = sealToken(key, QByteArray::fromHex("a0a1a2a3a4a5a6a7a8a9aaab"), plain);
    QVERIFY(!theirs.isEmpty());
    QCOMPARE(QByteArray::fromStdString(DAX_TransDecrypt(theirs.toStdString())), plain);
}

QTEST_GUILESS_MAIN(tst_DaxCipher)
#include "tst_daxcipher.moc"
