#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/colorsytleconfigreadhelper.h"
#include "main/startup.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QProcess>
#include <QtTest/QtTest>

using Ids = QVector<int>;

class tst_Startup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }

    // Whatever the program links is loaded before main(); the account logon's
    // PAM, the secret service's D-Bus, the cipher's Poco Crypto and OpenSSL
    // and the log's Poco Foundation are opened when first used.
    void laterLibrariesAreNotLinked_data()
    {
        QTest::addColumn<QString>("library");
        QTest::newRow("PAM") << QStringLiteral("libpam.so");
        QTest::newRow("the secret service") << QStringLiteral("libqt5keychain.so");
        QTest::newRow("Qt's D-Bus") << QStringLiteral("libQt5DBus.so");
        QTest::newRow("D-Bus") << QStringLiteral("libdbus-1.so");
        QTest::newRow("Poco Crypto") << QStringLiteral("libPocoCrypto.so");
        QTest::newRow("OpenSSL's libcrypto") << QStringLiteral("libcrypto.so");
        QTest::newRow("OpenSSL's libssl") << QStringLiteral("libssl.so");
        QTest::newRow("Poco Foundation") << QStringLiteral("libPocoFoundation.so");
    }
    void laterLibrariesAreNotLinked()
    {
        QFETCH(QString, library);
        // The program's own list as the loader resolves it (this test's
        // executable links more than the program does).
        QProcess ldd;
        ldd.start(QStringLiteral("ldd"), {QStringLiteral(KELVANE_PROGRAM)});
        QVERIFY(ldd.waitForFinished(30000));
        const QString linked = QString::fromLocal8Bit(ldd.readAllStandardOutput());
        QVERIFY2(linked.contains(QLatin1String("libQt5Core.so")), qPrintable(linked));
        QVERIFY2(!linked.contains(library), qPrintable(library + QStringLiteral(" is loaded before main()")));
    }

    void chooseColorStyle_data()
    {
        QTest::addColumn<Ids>("ids");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty list") << Ids{} << -1;
        QTest::newRow("id 10 wins at once") << Ids{1, 10, 1} << 1;
        QTest::newRow("last id 1 without id 10") << Ids{1, 2, 1} << 2;
        QTest::newRow("neither") << Ids{2, 3} << -1;
        QTest::newRow("first id 10 of two") << Ids{10, 10} << 0;
    }
    void chooseColorStyle()
    {
        QFETCH(Ids, ids);
        QFETCH(int, expected);
        QVector<ColorSytleParam> styles;
        for (int id : ids) {
            ColorSytleParam style;
            style.id = id;
            style.colorPath = QStringLiteral(":/qss/default/deep.ini");
            styles.append(style);
        }
        QCOMPARE(Startup::chooseColorStyle(styles), expected);
    }

    void automaticLanguageIsReplaced_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("0 automatic") << 0 << true;
        QTest::newRow("1") << 1 << true;
        QTest::newRow("Chinese kept") << int(QLocale::Chinese) << false;
        QTest::newRow("English kept") << int(QLocale::English) << false;
    }
    void automaticLanguageIsReplaced()
    {
        QFETCH(int, stored);
        QFETCH(bool, replaced);
        AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
        login.LanguageID = stored;
        AppConfigHelper::instance()->setLoginConfig(login);

        Startup::initLanguage();

        const int now = AppConfigHelper::instance()->getLoginConfig().LanguageID;
        const int expected = replaced ? int(AppTranslationHelper::instance()->getDefaultLanguageType()) : stored;
        QCOMPARE(now, expected);
        QCOMPARE(int(AppTranslationHelper::instance()->getCurrentLanguage()), expected);
    }
};

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
