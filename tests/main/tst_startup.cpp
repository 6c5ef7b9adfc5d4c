#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/colorsytleconfigreadhelper.h"
#include "main/startup.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

using Ids = QVector<int>;

class tst_Startup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }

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
