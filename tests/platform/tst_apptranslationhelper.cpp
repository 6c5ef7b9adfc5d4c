// Switching the language reaches every widget and every key.

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/i18n/snapattributenames.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

namespace {
// Retranslates itself the way designer forms do.
class Form : public QLabel
{
public:
    int changes = 0;
    void changeEvent(QEvent *e) override
    {
        if (e->type() == QEvent::LanguageChange) {
            ++changes;
            setText(QCoreApplication::translate("Form", "TK_Login"));
        }
        QLabel::changeEvent(e);
    }
};
} // namespace

class tst_AppTranslationHelper : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }
    void switchReachesWidgets_data();
    void switchReachesWidgets();
    void serverNamesPassUntranslated();
    void snapColorIcons();
};

void tst_AppTranslationHelper::switchReachesWidgets_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("Chinese") << int(QLocale::Chinese) << QString::fromUtf8("登录");
    QTest::newRow("English") << int(QLocale::English) << "Login";
    QTest::newRow("a language without a table falls back to English") << int(QLocale::German) << "Login";
}

void tst_AppTranslationHelper::switchReachesWidgets()
{
    QFETCH(int, language);
    QFETCH(QString, text);
    QWidget window;
    auto *form = new Form;
    form->setParent(&window);
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::Language(language));
    QCoreApplication::processEvents();
    QVERIFY(form->changes >= 1);
    QCOMPARE(form->text(), text);
    QCOMPARE(AppLanguageTr::translate("TK_Login"), text);
    // Texts that are not keys are left to other translators.
    QCOMPARE(QCoreApplication::translate("Form", "Plain"), QStringLiteral("Plain"));
}

void tst_AppTranslationHelper::serverNamesPassUntranslated()
{
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    QCOMPARE(AppTranslationHelper::getStringAfterTranslation(std::string("TK_Root")), QStringLiteral("Root"));
    QCOMPARE(AppTranslationHelper::getStringAfterTranslation(QStringLiteral("Lobby camera")),
             QStringLiteral("Lobby camera"));
    QVERIFY(AppTranslationHelper::instance()->getSupportLanguages().size() >= 2);
}

void tst_AppTranslationHelper::snapColorIcons()
{
    const auto &codes = SnapAttributeNames::colorCodes();
    QCOMPARE(codes.size(), 12);
    QCOMPARE(SnapAttributeNames::colorIcon(2), QStringLiteral(":/images/home/charts/carColor/color_1.png"));
    QCOMPARE(SnapAttributeNames::colorIcon(0), QStringLiteral(":/images/home/charts/carColor/color_10.png"));
    QCOMPARE(SnapAttributeNames::colorIcon(11), QStringLiteral(":/images/home/charts/carColor/color_12.png"));
    QVERIFY(SnapAttributeNames::colorIcon(12).isEmpty());
    QVERIFY(SnapAttributeNames::colorIcon(-99999).isEmpty());
}

QTEST_MAIN(tst_AppTranslationHelper)
#include "tst_apptranslationhelper.moc"
