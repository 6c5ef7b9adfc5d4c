// The open-door password input as an operator types into it: digits only,
// at most eight, leading zeros kept, no echo; an empty confirm only asks
// for the password; Enter confirms.

#include "access/settings/opendoorpasswordadddlg.h"

#include "clientlib/i18n/applanguagetr.h"
#include "tests/support/testenvironment.h"
#include "tests/support/textfit.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

// The tests reach the box and the button by their object names, lineEdit and pushButtonSave, so
// renaming either in the dialog breaks them. The outcome is read from sig_addPassword and from
// whether the dialog is still visible.
class tst_OpenDoorPasswordAddDlg : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void typing_data();
    void typing();
    void emptyConfirmAsksForThePassword();
    void theRefusalShowsWhole_data();
    void theRefusalShowsWhole();
    void enterConfirms();
};

void tst_OpenDoorPasswordAddDlg::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    AppLanguageTr::setLanguage(QStringLiteral("en"));
}

// Pairs the keys pressed with the password sent. Both are strings, because as a number 00123456
// would shrink to 123456.
void tst_OpenDoorPasswordAddDlg::typing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::newRow("eight digits with leading zeros") << "00123456" << "00123456";
    QTest::newRow("a ninth digit is not taken") << "123456789" << "12345678";
    // keyClicks presses one key at a time, so a refused key drops only itself: from "1a2-b3 4" the
    // digits 1, 2, 3 and 4 get through.
    QTest::newRow("letters and signs are not taken") << "1a2-b3 4" << "1234";
    QTest::newRow("one digit") << "0" << "0";
}

void tst_OpenDoorPasswordAddDlg::typing()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    OpenDoorPasswordAddDlg dialog;
    dialog.show();
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    QTest::keyClicks(edit, typed);
    // The spy has to exist before the click, since it records only signals sent after it was made.
    QSignalSpy added(&dialog, &OpenDoorPasswordAddDlg::sig_addPassword);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonSave")), Qt::LeftButton);
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.first().at(0).toString(), sent);
    QVERIFY(!dialog.isVisible());
    // The next opening starts empty.
    dialog.show();
    QVERIFY(edit->text().isEmpty());
}

// An empty confirm sends nothing and keeps the dialog open. The message goes into the placeholder,
// not the text, so the box stays empty and the operator can type straight away.
void tst_OpenDoorPasswordAddDlg::emptyConfirmAsksForThePassword()
{
    OpenDoorPasswordAddDlg dialog;
    dialog.show();
    QSignalSpy added(&dialog, &OpenDoorPasswordAddDlg::sig_addPassword);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonSave")), Qt::LeftButton);
    QCOMPARE(added.count(), 0);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->placeholderText(),
             AppLanguageTr::translate("TK_PasswordEmpty"));
}

// Both languages are measured because the same message differs in width between them.
void tst_OpenDoorPasswordAddDlg::theRefusalShowsWhole_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::newRow("English") << QLocale::English;
    QTest::newRow("Chinese") << QLocale::Chinese;
}

// The refusal an empty confirm writes into the box reads whole ("The
// password can..." before), at the dialog's own size and in either language.
void tst_OpenDoorPasswordAddDlg::theRefusalShowsWhole()
{
    QFETCH(QLocale::Language, language);
    KelvaneTest::useLanguage(language);
    OpenDoorPasswordAddDlg dialog;
    dialog.show();
    // The box gets its final size only once the window is laid out and shown; measuring earlier
    // could give a wrong width.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonSave")), Qt::LeftButton);
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    const QString refusal = edit->placeholderText();
    QCOMPARE(refusal, AppLanguageTr::translate("TK_PasswordEmpty"));
    // The comparison above would also hold if both sides returned the bare key, so this makes sure
    // that a real text was found.
    QVERIFY(!refusal.isEmpty() && !KelvaneTest::looksLikeRawKey(refusal));
    // Zero means that no part of the message is cut off at the box's actual width.
    QCOMPARE(KelvaneTest::lineEditOverflow(edit, refusal), 0);
    // Inside the dialog, beside its label.
    QVERIFY(edit->geometry().right() < dialog.width());
    // The language outlasts this dialog, so it is set back for the next row and the next test.
    KelvaneTest::useLanguage(QLocale::English);
}

void tst_OpenDoorPasswordAddDlg::enterConfirms()
{
    OpenDoorPasswordAddDlg dialog;
    dialog.show();
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    QSignalSpy added(&dialog, &OpenDoorPasswordAddDlg::sig_addPassword);
    QTest::keyClicks(edit, QStringLiteral("0042"));
    // No button is clicked here. The count of exactly one below also rules out Enter confirming
    // twice, once through the box and once through a default button.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.first().at(0).toString(), QStringLiteral("0042"));
}

QTEST_MAIN(tst_OpenDoorPasswordAddDlg)
#include "tst_opendoorpasswordadddlg.moc"
