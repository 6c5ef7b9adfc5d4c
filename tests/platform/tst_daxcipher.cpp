// DAX_TransEncrypt / DAX_TransDecrypt: the enciphered form of stored secrets.

#include "sdk/daxsdk.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtTest/QtTest>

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
    QVERIFY(DAX_TransEncrypt("secret") != DAX_TransEncrypt("secret"));
}

void tst_DaxCipher::tamperedTokensDecryptToNothing_data()
{
    QTest::addColumn<int>("position");
    QTest::newRow("nonce") << 5;
    QTest::newRow("cipher text") << 25;
    QTest::newRow("tag") << -3;
}

void tst_DaxCipher::tamperedTokensDecryptToNothing()
{
    QFETCH(int, position);
    std::string token = DAX_TransEncrypt("a stored password");
    QByteArray raw = QByteArray::fromBase64(QByteArray::fromStdString(token.substr(4)));
    const int at = position >= 0 ? position : raw.size() + position;
    raw[at] = char(raw[at] ^ 0x01);
    token = "kv1:" + raw.toBase64().toStdString();
    QCOMPARE(DAX_TransDecrypt(token), std::string());
    QCOMPARE(DAX_TransDecrypt("kv1:AAAA"), std::string()); // too short to hold a tag
}

void tst_DaxCipher::clearTextFromTheServerPassesThrough()
{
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

QTEST_GUILESS_MAIN(tst_DaxCipher)
#include "tst_daxcipher.moc"
