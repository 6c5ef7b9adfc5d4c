// BaseHelper: the program's fixed date-time patterns in the operator's style.

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/datetimeformat.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

class tst_BaseHelper : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void dateTimeFormatConversion_data();
    void dateTimeFormatConversion();
};

void tst_BaseHelper::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_BaseHelper::cleanup()
{
    AppConfigHelper::instance()->setTimeFormatConfig(AppConfigTimeFormat());
}

void tst_BaseHelper::dateTimeFormatConversion_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    const QString dayFirst = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    QTest::newRow("default style keeps the pattern")
            << QStringLiteral("yyyy-MM-dd hh:mm:ss") << QStringLiteral("yyyy-MM-dd hh:mm:ss")
            << QStringLiteral("yyyy-MM-dd hh:mm:ss");
    QTest::newRow("date and time") << dayFirst << QStringLiteral("yyyy-MM-dd hh:mm:ss") << dayFirst;
    QTest::newRow("date only") << dayFirst << QStringLiteral("yyyy-MM-dd") << QStringLiteral("dd/MM/yyyy");
    QTest::newRow("time only") << dayFirst << QStringLiteral("hh:mm:ss") << QStringLiteral("HH:mm:ss");
    QTest::newRow("blanks around the chosen style")
            << QStringLiteral("  MM.dd.yyyy  HH:mm ") << QStringLiteral("hh:mm:ss") << QStringLiteral("HH:mm");
    QTest::newRow("style without a blank has no parts")
            << QStringLiteral("yyyyMMddhhmmss") << QStringLiteral("yyyy-MM-dd") << QStringLiteral("yyyy-MM-dd");
    QTest::newRow("time first: the date part")
            << QStringLiteral("hh:mm:ss dd-MM-yyyy") << QStringLiteral("yyyy-MM-dd") << QStringLiteral("dd-MM-yyyy");
    QTest::newRow("time first: the time part")
            << QStringLiteral("hh:mm:ss dd-MM-yyyy") << QStringLiteral("hh:mm:ss") << QStringLiteral("hh:mm:ss");
    QTest::newRow("month and day, year first")
            << QStringLiteral("yyyy-MM-dd hh:mm:ss") << QStringLiteral("MM-dd") << QStringLiteral("MM-dd");
    QTest::newRow("month and day, day first") << dayFirst << QStringLiteral("MM-dd") << QStringLiteral("dd/MM");
    QTest::newRow("month and day after the time")
            << QStringLiteral("hh:mm:ss MM-dd-yyyy") << QStringLiteral("MM-dd") << QStringLiteral("MM-dd");
    QTest::newRow("month and day of a style without a year at its ends")
            << QStringLiteral("dd.yyyy.MM HH:mm") << QStringLiteral("MM-dd") << QStringLiteral("MM-dd");
    QTest::newRow("other patterns pass as they are")
            << dayFirst << QStringLiteral("yyyyMMdd_hhmmss") << QStringLiteral("yyyyMMdd_hhmmss");
}

void tst_BaseHelper::dateTimeFormatConversion()
{
    QFETCH(QString, chosen);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    AppConfigTimeFormat config;
    config.TimeFormat = chosen;
    config.DefaultFlag = false;
    QVERIFY(AppConfigHelper::instance()->setTimeFormatConfig(config));
    QCOMPARE(DateTimeFormat::chosen(pattern), expected);
}

QTEST_GUILESS_MAIN(tst_BaseHelper)
#include "tst_basehelper.moc"
