// The empty-result prompt.

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "common/promptwidget.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

// Checks the prompt's fixed look, its default text and what survives a change of language. The
// language belongs to the whole application, so it is put back after each test.
class tst_PromptWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void formAsDesigned();
    void showsPictureAndDefaultPrompt();
    void languageChangeKeepsPictureAndPrompt_data();
    void languageChangeKeepsPictureAndPrompt();

private:
    // Static because it acts on the application's one translation helper and needs nothing from
    // the test object.
    static void switchLanguage(QLocale::Language language);
};

void tst_PromptWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_PromptWidget::cleanup()
{
    // Runs after every test function and data row, also after a failed one, so a switch to Chinese
    // cannot leak into the next.
    switchLanguage(QLocale::English);
}

void tst_PromptWidget::switchLanguage(QLocale::Language language)
{
    AppTranslationHelper::instance()->changeAppTranslation(language);
    // Change events may still be waiting in the queue; handling them here lets the caller check
    // the widget straight away.
    QCoreApplication::processEvents();
}

void tst_PromptWidget::formAsDesigned()
{
    PromptWidget prompt;
    QCOMPARE(prompt.objectName(), QStringLiteral("PromptWidget"));
    QCOMPARE(prompt.size(), QSize(375, 341));
    auto *info = prompt.findChild<QLabel *>(QStringLiteral("infolabel"));
    QVERIFY(info);
    QCOMPARE(info->styleSheet(), QStringLiteral("font:16px;\ncolor:#a6a6a6;"));
    QCOMPARE(info->minimumHeight(), 30);
    QCOMPARE(info->alignment(), Qt::AlignCenter);
    QCOMPARE(info->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

void tst_PromptWidget::showsPictureAndDefaultPrompt()
{
    PromptWidget prompt;
    prompt.show();
    auto *logo = prompt.findChild<QLabel *>(QStringLiteral("logolabel"));
    auto *info = prompt.findChild<QLabel *>(QStringLiteral("infolabel"));
    QVERIFY(logo && !logo->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(logo->pixmap(Qt::ReturnByValue).size(), QSize(140, 140));
    // Nothing has been set yet, so this is the prompt's own default.
    QCOMPARE(info->text(), AppLanguageTr::translate("TK_FaceSearch"));

    prompt.setPromptText(QStringLiteral("No plate matches"));
    QCOMPARE(info->text(), QStringLiteral("No plate matches"));
}

void tst_PromptWidget::languageChangeKeepsPictureAndPrompt_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("shownKey"); // empty: the given text itself
    QTest::newRow("default prompt") << QString() << QStringLiteral("TK_FaceSearch");
    // A key has to be translated anew on each switch, so the widget cannot keep just the text it
    // showed first.
    QTest::newRow("prompt given as key") << QStringLiteral("TK_Confirm") << QStringLiteral("TK_Confirm");
    // Plain text has no translation and must come through the switch unchanged.
    QTest::newRow("prompt given as text") << QStringLiteral("Nothing in this period") << QString();
}

void tst_PromptWidget::languageChangeKeepsPictureAndPrompt()
{
    QFETCH(QString, given);
    QFETCH(QString, shownKey);
    PromptWidget prompt;
    prompt.show();
    // The default row leaves setPromptText uncalled, so it tests the untouched widget.
    if (!given.isEmpty())
        prompt.setPromptText(given);

    switchLanguage(QLocale::Chinese);
    auto *logo = prompt.findChild<QLabel *>(QStringLiteral("logolabel"));
    auto *info = prompt.findChild<QLabel *>(QStringLiteral("infolabel"));
    QVERIFY(!logo->pixmap(Qt::ReturnByValue).isNull());
    // The expected text is looked up after the switch, so it is in the new language. A prompt
    // still showing the old translation fails.
    QCOMPARE(info->text(), shownKey.isEmpty() ? given : AppLanguageTr::translate(shownKey));
}

QTEST_MAIN(tst_PromptWidget)
#include "tst_promptwidget.moc"
