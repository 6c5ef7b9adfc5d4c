// Strength rating of a new password: 1 weak, 2 medium, 3 strong.

#include "util/telvarpasswordchecker.h"

#include <QtTest/QtTest>

// Feeds a table of user names, passwords and minimum lengths to the checker and compares the level
// it returns with the expected one. Qt Test calls check() once for each row that check_data()
// adds, so a new rule needs only a new row.
class tst_TelvarPasswordChecker : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void check_data();
    void check();
};

void tst_TelvarPasswordChecker::check_data()
{
    // Column names and types must match the QFETCH lines in check(), and the rows must stream
    // their values in this order.
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("minLength");
    QTest::addColumn<int>("level");

    const QString op = QStringLiteral("operator");
    QTest::newRow("empty") << op << "" << 5 << 1;
    QTest::newRow("four classes but shorter than the minimum") << op << "aB3!" << 5 << 1;
    QTest::newRow("minimum length with two classes") << op << "kx7mq" << 5 << 2;
    QTest::newRow("long but lower case only") << op << "correcthorsebattery" << 5 << 1;
    QTest::newRow("digits only") << op << "84720193" << 5 << 1;
    QTest::newRow("symbols only") << op << "!@#$%^&*" << 5 << 1;
    // Eight characters are the minimum of 5 plus 3. The next row has seven and gets only 2 despite
    // its fourth class.
    QTest::newRow("three classes, minimum plus three") << op << "Kx7mqPzw" << 5 << 3;
    QTest::newRow("four classes, one short of strong") << op << "Kx7m!qP" << 5 << 2;
    QTest::newRow("long with two classes") << op << "kx7mqpzwr4t" << 5 << 2;
    QTest::newRow("caller's minimum applies") << op << "Kx7m!qPz" << 10 << 1;
    // Ten characters would be enough for a minimum of 5, but a minimum of 8 asks for 8 + 3 = 11.
    QTest::newRow("caller's minimum raises the strong length") << op << "Kx7m!qPzw4" << 8 << 2;
    QTest::newRow("minimum below one counts as one") << op << "a1" << 0 << 2;
    QTest::newRow("contains the user name") << op << "x7OPERATOR!" << 5 << 1;
    QTest::newRow("contains the user name reversed") << op << "Rotarepo#2024" << 5 << 1;
    QTest::newRow("user name split apart is fine") << op << "Oper!7Ator" << 5 << 3;
    QTest::newRow("user name of two letters ignored") << "al" << "Xal9!kmq" << 5 << 3;
    QTest::newRow("no user name") << "" << "Kx7m!qPz" << 5 << 3;
    QTest::newRow("user name in CJK") << QStringLiteral("王小明") << QStringLiteral("Ab1王小明!") << 5 << 1;
    QTest::newRow("repeated run spoils strong") << op << "Kx7aaa!qP" << 5 << 2;
    QTest::newRow("repeated run ignores case") << op << "Kx7aAa!qP" << 5 << 2;
    QTest::newRow("ascending digits spoil strong") << op << "Kx!m123qP" << 5 << 2;
    QTest::newRow("descending letters spoil strong") << op << "Q!7zyx8pW" << 5 << 2;
    QTest::newRow("sequence ignores case") << op << "Q!7aBc8pW" << 5 << 2;
    QTest::newRow("pairs are not runs") << op << "Kx7!aab12Q" << 5 << 3;
    QTest::newRow("up then down is not a run") << op << "Q!7aba8pW" << 5 << 3;
    // The character codes of 9 : ; < follow one another (57 to 60), so a comparison of codes alone
    // would see a sequence here.
    QTest::newRow("neighbouring symbols are not a sequence") << op << "Kx9:;<qP" << 5 << 3;
    QTest::newRow("digit after letter is not a sequence") << op << "Kxz0!qPw" << 5 << 3;
    QTest::newRow("whole password one sequence") << op << "AbCdEfG" << 5 << 1;
    QTest::newRow("whole password one repeated letter") << op << "aAaAaA" << 5 << 1;
    // Four characters take six bytes in UTF-8, so a count of bytes would pass the minimum of 5.
    QTest::newRow("length counts characters, not bytes") << op << QStringLiteral("密a1!") << 5 << 1;
    // Eight characters in three classes: CJK, lower case and digits. Without the CJK class there
    // would be two, which is not enough for 3.
    QTest::newRow("CJK counts as a class of its own") << op << QStringLiteral("密码ab12xy") << 5 << 3;
}

void tst_TelvarPasswordChecker::check()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, minLength);
    QFETCH(int, level);
    // toStdString() encodes as UTF-8, so the checker receives bytes and has to find the characters
    // itself.
    QCOMPARE(TelvarPasswordChecker::check(user.toStdString(), password.toStdString(), minLength), level);
}

QTEST_GUILESS_MAIN(tst_TelvarPasswordChecker)
#include "tst_telvarpasswordchecker.moc"
