// The server pages' rules that need no widget.

#include "clientlib/i18n/applanguagetr.h"
#include "server/serverrules.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

// Checks the ServerRules helpers as plain functions on text and numbers, without simulator, page
// or model. Four of the six checks are table-driven: a _data() function lists inputs with expected
// results, and the function of the same name runs once per row. The log level is covered in both
// directions, reading one level from a stored value and writing a new one into it.
class tst_ServerRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }
    void logLevelRead_data();
    void logLevelRead();
    void logLevelBuilt_data();
    void logLevelBuilt();
    void tenthsInSinglePrecision_data();
    void tenthsInSinglePrecision();
    void runTime();
    void tipsWrapped();
    void backupPathStaysInFolder_data();
    void backupPathStaysInFolder();
};

void tst_ServerRules::logLevelRead_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("index");
    QTest::newRow("debug everywhere") << "a:7,b:7" << "7" << 1;
    QTest::newRow("no comma") << "x:7" << "7" << 1;
    // Level 4 gives index 2; had b's 3 been used, the index would be 0.
    QTest::newRow("first entry counts") << "a:4,b:3" << "4" << 2;
    QTest::newRow("error") << "CMU:3" << "3" << 0;
    // Reading and looking up are separate steps: the level is still returned as text, and only its
    // index is -1.
    QTest::newRow("level the box lacks") << "a:5" << "5" << -1;
    // A level is what follows a colon, so a bare digit yields none.
    QTest::newRow("no colon") << "7" << "" << -1;
    QTest::newRow("empty") << "" << "" << -1;
}

void tst_ServerRules::logLevelRead()
{
    QFETCH(QString, value);
    QFETCH(QString, level);
    QFETCH(int, index);
    QCOMPARE(ServerRules::logLevelOf(value), level);
    // The box's order is not numeric: 3 is at index 0, 7 at 1 and 4 at 2.
    QCOMPARE(ServerRules::logLevelIndex(level), index);
}

void tst_ServerRules::logLevelBuilt_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("digit");
    QTest::addColumn<QString>("built");
    QTest::newRow("every entry") << "a:7,b:7" << 4 << "a:4,b:4";
    QTest::newRow("one entry") << "x:7" << 3 << "x:3";
    // There is no entry to rewrite, so the digit stands alone.
    QTest::newRow("empty stored") << "" << 7 << "7";
    // Entries without a level are kept, not cut short.
    QTest::newRow("trailing comma") << "a:7," << 4 << "a:4,";
    QTest::newRow("entry without colon") << "a:7,junk" << 3 << "a:3,junk";
    // The last colon separates the level, so a module name may itself hold one.
    QTest::newRow("module with colon") << "a:b:7" << 4 << "a:b:4";
}

void tst_ServerRules::logLevelBuilt()
{
    QFETCH(QString, stored);
    QFETCH(int, digit);
    QFETCH(QString, built);
    QCOMPARE(ServerRules::buildLogLevelValue(stored, digit), built);
}

void tst_ServerRules::tenthsInSinglePrecision_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tenths");
    // As a float, 0.7 is slightly below 0.7. Multiplied by ten in float it rounds to 7, but
    // widened to double first it gives about 6.9999999, which truncates to 6.
    QTest::newRow("0.7") << "0.7" << 7;
    QTest::newRow("0.6") << "0.6" << 6;
    QTest::newRow("0.3") << "0.3" << 3;
    QTest::newRow("1.0") << "1.0" << 10;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("no number") << "abc" << 0;
}

void tst_ServerRules::tenthsInSinglePrecision()
{
    QFETCH(QString, text);
    QFETCH(int, tenths);
    QCOMPARE(ServerRules::tenthsFromText(text), tenths);
    // Both texts left out give 0 tenths, and one number cannot give two different texts back. The
    // others have one decimal and must return unchanged.
    if (text != QLatin1String("abc") && text != QLatin1String("0"))
        QCOMPARE(ServerRules::textFromTenths(tenths), text);
}

void tst_ServerRules::runTime()
{
    // 3725 = 1 * 3600 + 2 * 60 + 5, hence the 1, 2 and 5 before the units.
    const QString text = ServerRules::formatRunTime(3725);
    QCOMPARE(text, QStringLiteral("1%1 2%2 5%3")
                           .arg(AppLanguageTr::translate("TK_Hour"), AppLanguageTr::translate("TK_Minute"),
                                AppLanguageTr::translate("TK_Second")));
}

void tst_ServerRules::tipsWrapped()
{
    // Without a blank the text is cut hard after 20 characters: 45 become 20, 20 and 5.
    QCOMPARE(ServerRules::wrapTips(QString(45, QLatin1Char('x'))),
             QString(20, QLatin1Char('x')) + "\n" + QString(20, QLatin1Char('x')) + "\n" + QString(5, QLatin1Char('x')));
    // With blanks, words stay whole and the first line runs to 32 characters. The blank after the
    // break and the one at the end belong to the expected text.
    const QString wrapped = ServerRules::wrapTips(QStringLiteral("aaaaaaaaaa bbbbbbbbbb cccccccccc dd ee"));
    QCOMPARE(wrapped, QStringLiteral("aaaaaaaaaa bbbbbbbbbb cccccccccc\n dd ee "));
}

void tst_ServerRules::backupPathStaysInFolder_data()
{
    QTest::addColumn<QString>("serverPath");
    QTest::addColumn<QString>("name"); // empty: refused
    QTest::newRow("backslash") << "TelvarDatabase\\backup-1.zip" << "backup-1.zip";
    QTest::newRow("slash") << "TelvarDatabase/backup-1.zip" << "backup-1.zip";
    QTest::newRow("no folder") << "backup-1.zip" << "backup-1.zip";
    // Only the last part of the path is used, so the climbing parts drop out and x.zip lands in
    // the folder.
    QTest::newRow("climbs") << "TelvarDatabase\\..\\..\\x.zip" << "x.zip";
    QTest::newRow("ends in dot-dot") << "TelvarDatabase\\.." << "";
    QTest::newRow("ends in dot") << "TelvarDatabase/." << "";
    QTest::newRow("empty name") << "TelvarDatabase\\" << "";
    QTest::newRow("empty") << "" << "";
}

void tst_ServerRules::backupPathStaysInFolder()
{
    QFETCH(QString, serverPath);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString local = ServerRules::localBackupPath(dir.path(), serverPath);
    if (name.isEmpty()) {
        // An empty path is how a refusal is reported; the text is printed if one comes back after
        // all.
        QVERIFY2(local.isEmpty(), qPrintable(local));
        return;
    }
    // cleanPath() resolves any dot-dot parts first, so a path that led out of the folder could not
    // match.
    QCOMPARE(QDir::cleanPath(local), QDir(dir.path()).filePath(name));
}

// No widget or window is used, so a QCoreApplication is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(tst_ServerRules)
#include "tst_serverrules.moc"
