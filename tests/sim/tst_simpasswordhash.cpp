#include "sim/store/simpasswordhash.h"

#include <QtCore/QStringList>
#include <QtTest/QtTest>

class tst_SimPasswordHash : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void saltedPerCall();
    void malformedVerifiesFalse_data();
    void malformedVerifiesFalse();
    void upgradeAgainstTheServersCount_data();
    void upgradeAgainstTheServersCount();
    void decoyHasTheAskedCount();
};

void tst_SimPasswordHash::roundTrip_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("wrong");
    QTest::newRow("letters and digits") << QStringLiteral("Abc123xyz") << QStringLiteral("abc123xyz");
    QTest::newRow("empty password") << QString() << QStringLiteral(" ");
    QTest::newRow("non-Latin text") << QStringLiteral("密码Überwachung") << QStringLiteral("密码Uberwachung");
    QTest::newRow("one character longer") << QStringLiteral("secret") << QStringLiteral("secret!");
}

void tst_SimPasswordHash::roundTrip()
{
    QFETCH(QString, password);
    QFETCH(QString, wrong);
    const QString stored = SimPasswordHash::make(password, 1000);
    QVERIFY(SimPasswordHash::verify(password, stored));
    QVERIFY(!SimPasswordHash::verify(wrong, stored));
}

void tst_SimPasswordHash::saltedPerCall()
{
    const QString a = SimPasswordHash::make(QStringLiteral("same"));
    const QString b = SimPasswordHash::make(QStringLiteral("same"));
    QVERIFY(a != b);
    QVERIFY(SimPasswordHash::verify(QStringLiteral("same"), a));
    QVERIFY(SimPasswordHash::verify(QStringLiteral("same"), b));
    const QStringList fields = a.split(QLatin1Char('$'));
    QCOMPARE(fields.size(), 4);
    QCOMPARE(fields.at(0), QStringLiteral("pbkdf2-sha256"));
    QCOMPARE(fields.at(1).toInt(), SimPasswordHash::kDefaultIterations);
    QCOMPARE(QByteArray::fromBase64(fields.at(2).toLatin1()).size(), 16);
}

void tst_SimPasswordHash::malformedVerifiesFalse_data()
{
    // Each row spoils one field of a good text for "pw".
    const QStringList good = SimPasswordHash::make(QStringLiteral("pw"), 1000).split(QLatin1Char('$'));
    auto with = [&good](int field, const QString &value) {
        QStringList fields = good;
        fields[field] = value;
        return fields.join(QLatin1Char('$'));
    };
    QString flipped = good.at(3);
    flipped[0] = flipped.at(0) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');

    QTest::addColumn<QString>("stored");
    QTest::newRow("empty text") << QString();
    QTest::newRow("plain password") << QStringLiteral("pw");
    QTest::newRow("other scheme") << with(0, QStringLiteral("pbkdf2-sha1"));
    QTest::newRow("three fields") << QStringList(good.mid(0, 3)).join(QLatin1Char('$'));
    QTest::newRow("five fields") << good.join(QLatin1Char('$')) + QStringLiteral("$x");
    QTest::newRow("iterations not a number") << with(1, QStringLiteral("many"));
    QTest::newRow("zero iterations") << with(1, QStringLiteral("0"));
    QTest::newRow("absurd iterations") << with(1, QStringLiteral("2000000000"));
    QTest::newRow("other iteration count") << with(1, QStringLiteral("1001"));
    QTest::newRow("salt not base64") << with(2, QStringLiteral("!!!"));
    QTest::newRow("empty salt") << with(2, QString());
    QTest::newRow("empty hash") << with(3, QString());
    QTest::newRow("hash changed") << with(3, flipped);
}

void tst_SimPasswordHash::malformedVerifiesFalse()
{
    QFETCH(QString, stored);
    QVERIFY(!SimPasswordHash::verify(QStringLiteral("pw"), stored));
}

void tst_SimPasswordHash::upgradeAgainstTheServersCount_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("serverRounds");
    QTest::addColumn<bool>("upgrade");
    const QString thousand = SimPasswordHash::make(QStringLiteral("pw"), 1000);
    QTest::newRow("same count") << thousand << 1000 << false;
    QTest::newRow("weaker than the server's") << thousand << 100000 << true;
    QTest::newRow("stronger than the server's") << thousand << 500 << false;
    QTest::newRow("weaker than the default") << thousand << int(SimPasswordHash::kDefaultIterations) << true;
    QTest::newRow("malformed") << QStringLiteral("pw") << 1000 << true;
}

void tst_SimPasswordHash::upgradeAgainstTheServersCount()
{
    QFETCH(QString, stored);
    QFETCH(int, serverRounds);
    QFETCH(bool, upgrade);
    QCOMPARE(SimPasswordHash::needsUpgrade(stored, serverRounds), upgrade);
}

void tst_SimPasswordHash::decoyHasTheAskedCount()
{
    const QString decoy = SimPasswordHash::decoy(1200);
    QCOMPARE(decoy.section(QLatin1Char('$'), 1, 1), QStringLiteral("1200"));
    QCOMPARE(SimPasswordHash::decoy(1200), decoy); // made once per count
    QVERIFY(SimPasswordHash::decoy(1300) != decoy);
    QVERIFY(!SimPasswordHash::verify(QString(), decoy));
}

QTEST_GUILESS_MAIN(tst_SimPasswordHash)
#include "tst_simpasswordhash.moc"
