// The about box: texts from the version file and the translation tables.

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/i18n/applanguagetr.h"
#include "shell/dialogs/about.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDate>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

// Holds one whole row, so the data table needs a single column and each row can be written as a
// brace list.
struct CopyrightCase
{
    const char *pattern;
    int year;
    const char *manufacturer;
    const char *expected;
};
// QTest stores the rows as QVariants, so the type must be known to the meta-type system before
// addColumn and QFETCH use it.
Q_DECLARE_METATYPE(CopyrightCase)

class tst_About : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void copyrightLine_data();
    void copyrightLine();
    void textsFromVersionFile();
    void closeAndShowAgainKeepsTheInstance();
};

void tst_About::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_About::copyrightLine_data()
{
    QTest::addColumn<CopyrightCase>("c");
    QTest::newRow("year and manufacturer")
            << CopyrightCase{"Copyright © %1 %2. All rights reserved.", 2025, "Varn",
                             "Copyright © 2025 Varn. All rights reserved."};
    QTest::newRow("empty manufacturer keeps the blank")
            << CopyrightCase{"Copyright © %1 %2", 2025, "", "Copyright © 2025 "};
    // Replacing %2 first and %1 afterwards would fail here: the name's own %1 would become the
    // year and give "A2030B%2".
    QTest::newRow("manufacturer holding a placeholder is not expanded")
            << CopyrightCase{"© %1 %2", 2030, "A%1B%2", "© 2030 A%1B%2"};
    // The numbers decide what goes where, not the order in which the places appear.
    QTest::newRow("order taken from the translation")
            << CopyrightCase{"%2 © %1", 2026, "Varn", "Varn © 2026"};
    // A pattern without places comes back unchanged, with neither the year nor the name added.
    QTest::newRow("untranslated key stays as it is") << CopyrightCase{"TK_Copyright", 2025, "Varn", "TK_Copyright"};
    // A percent sign without a digit after it is plain text, and the empty name has no %2 to go
    // to.
    QTest::newRow("lone percent sign") << CopyrightCase{"100% %1", 2025, "", "100% 2025"};
}

void tst_About::copyrightLine()
{
    QFETCH(CopyrightCase, c);
    QCOMPARE(About::copyrightText(QString::fromUtf8(c.pattern), c.year, QString::fromUtf8(c.manufacturer)),
             QString::fromUtf8(c.expected));
}

void tst_About::textsFromVersionFile()
{
    const AppConfigGlobal global = AppConfigHelper::instance()->getGlobalConfig();
    // Checked first, because the comparisons below would also hold if both sides were empty.
    QVERIFY(!global.Version.isEmpty());
    QVERIFY(!global.Vender.isEmpty());

    About about;
    QCOMPARE(about.objectName(), QStringLiteral("About"));
    QCOMPARE(about.size(), QSize(466, 194));
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("Titlelab"))->text(), AppLanguageTr::translate("TK_About"));
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("versionlab"))->text(),
             AppLanguageTr::translate("TK_Version") + global.Version);
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("summarylab"))->text(), global.Vender);
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("copyrightlab"))->text(),
             About::copyrightText(AppLanguageTr::translate("TK_Copyright"), QDate::currentDate().year(),
                                  global.Manufactor));
    for (const char *name : {"summarylab", "versionlab", "copyrightlab"})
        QVERIFY2(about.findChild<QLabel *>(QString::fromLatin1(name))->alignment() & Qt::AlignHCenter, name);
    QVERIFY(!about.isModal());
}

void tst_About::closeAndShowAgainKeepsTheInstance()
{
    QWidget window;
    // The QPointer turns null if closing deletes the box, which tells a deleted box from a hidden
    // one.
    QPointer<About> about = new About(&window);
    window.show();
    about->show();
    // The same label is used after closing and showing again, which works just because the
    // instance stays.
    auto *version = about->findChild<QLabel *>(QStringLiteral("versionlab"));
    const QString before = version->text();
    QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("pushButtonClose")), Qt::LeftButton);
    QVERIFY(!about->isVisible());
    QVERIFY(about); // closing hides; the window shows the same one again
    about->show();
    QCOMPARE(version->text(), before);

    // A language change sets the texts again.
    version->clear();
    // sendEvent delivers at once and leaves the event with the caller, so it can live on the
    // stack. As the label was cleared before, the text compared next can come from this event
    // alone.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(about, &change);
    QCOMPARE(version->text(), before);
}

QTEST_MAIN(tst_About)
#include "tst_about.moc"
