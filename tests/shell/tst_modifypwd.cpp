// The password dialog: its checks, the strength meter, and a change that the
// simulator's server accepts or refuses.

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/look/qssformathelper.h"
#include "dm/userrecords.h"
#include "sdk/daxsdk.h"
#include "shell/dialogs/modifypwd.h"
#include "sim/simfaults.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtGui/QFocusEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

namespace {
// Stands for the signed-in user's real password in the rows.
const char kRight[] = "<right>";

// Builds the exact style sheet text a strength bar must carry, with the colour looked up in the
// current skin. QColor::name() gives the form #rrggbb, so pure red would yield "background-color:
// #ff0000;". The meter test compares whole strings, so a change of spacing in the dialog's own
// text fails it as surely as a wrong colour.
QString barColor(const char *key)
{
    return QStringLiteral("background-color: %1;")
            .arg(QssFormatHelper::getInstance()->findColorByKey(QString::fromLatin1(key)).name());
}
} // namespace

// One attempt to change the password: what goes into the three fields and which message is
// expected under each. Rows are written as aggregates, so tips left off at the end stay null and
// mean that the label must be empty.
struct CheckCase
{
    // May hold kRight, which resolve() swaps for the user's real password; other text is typed as
    // it stands.
    const char *current;
    const char *newPwd;
    const char *repeat;
    const char *curTip = nullptr;    // key of the message under each field; none when null
    const char *newTip = nullptr;
    const char *repeatTip = nullptr;
};
// Lets QTest::addColumn and QFETCH carry the struct through a QVariant. The macro has to stand at
// global scope, after the complete type and before its first use as a column.
Q_DECLARE_METATYPE(CheckCase)

struct MeterCase
{
    // The text typed into the new password field, followed by the colour key expected on each of
    // the three bars. The keys are turned into style sheets by barColor().
    const char *typed;
    const char *low;
    const char *medium;
    const char *high;
};
Q_DECLARE_METATYPE(MeterCase)

class tst_ModifyPwd : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void checksBeforeSending_data();
    void checksBeforeSending();
    void strengthMeter_data();
    void strengthMeter();
    void passwordRuleBeforeSending_data();
    void passwordRuleBeforeSending();
    void successfulChange();
    void rememberedPasswordFollowsTheChange_data();
    void rememberedPasswordFollowsTheChange();
    void refusedByTheServer_data();
    void refusedByTheServer();
    void windowsAccountCannotChange();
    void typingClearsOnlyThatField();
    void thaiTipDoesNotGrowOnFocus();
    void changeDoesNotWait();

private:
    // Signs in as guard. A non-zero authType first rewrites that user in the simulator, so that
    // the kind of logon and the stored account agree.
    bool signIn(int authType = 0);
    QString password() const { return m_fixture->password(QStringLiteral("guard")); }
    // Turns a row's text into what is typed. The marker is compared by content, not by address:
    // "<right>" becomes guard's password, while "nope" or an empty string passes through
    // unchanged.
    QString resolve(const char *typed) const
    {
        return qstrcmp(typed, kRight) == 0 ? password() : QString::fromUtf8(typed);
    }
    // Text of the dialog's floating tip, or an empty string when there is no such label or it is
    // hidden. A child of a hidden dialog counts as hidden too, so this has to be called while the
    // dialog is on screen.
    static QString tipOf(ModifyPwd &dialog);
    // Clicks OK and waits until the server has answered what it sent.
    static void clickOk(ModifyPwd &dialog);
    // Rebuilt by init() for each test and each data row. Some tests really change guard's password
    // on the simulated server, and a shared one would hand the changed password to the next row.
    std::unique_ptr<SimFixture> m_fixture;
};

// Runs once before the tests. The skin has to be set before the first colour lookup, because
// barColor() and the border checks below read their colours from it. If the low colour equalled
// the default one, a weak password and an emptied field would look the same to the meter test.
void tst_ModifyPwd::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    AppStyleHelper::initResources();
    AppStyleHelper::setStyle(AppStyleHelper::SkinDeep);
    // The meter tests tell the levels apart only when the colours differ.
    QVERIFY(barColor("$password_color_low") != barColor("$password_color_default"));
    QVERIFY(barColor("$password_color_mid") != barColor("$password_color_high"));
}

// Qt Test calls this before each test function and each data row, and skips the test itself when
// the check here fails. A simulator that can't start is therefore reported with its own error text
// rather than as a failed password check.
void tst_ModifyPwd::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
}

// Runs after each row, also after a failed one, so the old simulator is gone before init() starts
// the next.
void tst_ModifyPwd::cleanup()
{
    m_fixture.reset();
}

bool tst_ModifyPwd::signIn(int authType)
{
    // The server takes a local or domain logon only for a user registered so.
    if (authType != 0) {
        // The change is made inside runTables(), which hands the callback the simulator's tables.
        // authType is captured by value, so the callback holds no reference to this function's
        // variables.
        m_fixture->sim().runTables([authType](SimTables &store) {
            auto &users = store.table<TelvarUser>(simcollection::kUser);
            // Works on a copy of the record; nothing changes in the table until update() writes it
            // back. The demo data must contain a user named guard, since the search result is
            // dereferenced directly.
            TelvarUser guard = *users.findFirst([](const TelvarUser &u) { return u.get_user_name() == "guard"; });
            guard.set_authentication_type(authType);
            users.update(guard);
        });
    }
    // The same authType goes into the logon as was stored above. With 0 the stored account is left
    // as the demo data has it.
    return m_fixture->signIn(QStringLiteral("guard"), password(), authType);
}

QString tst_ModifyPwd::tipOf(ModifyPwd &dialog)
{
    auto *tip = dialog.findChild<QLabel *>(QStringLiteral("labelBaseTips"));
    return tip && tip->isVisible() ? tip->text() : QString();
}

// Waits on the number of requests pending for this dialog. When a local check stops the change,
// nothing is pending and the wait ends at once. Otherwise it must last through both the check of
// the current password and the change itself, since callers look at the final state of the dialog
// right after this returns.
void tst_ModifyPwd::clickOk(ModifyPwd &dialog)
{
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushBtnOK")), Qt::LeftButton);
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(&dialog) == 0; }));
}

// The rows follow the order of the checks: the first field that fails gets a message and the later
// ones stay silent. With all three empty, just the current password is reported. Two blanks as the
// new password count as empty, because the ends are trimmed. In the last row the repeat differs in
// its final letter alone, m against n.
void tst_ModifyPwd::checksBeforeSending_data()
{
    QTest::addColumn<CheckCase>("c");
    QTest::newRow("all empty") << CheckCase{"", "", "", "TK_PasswordEmpty"};
    QTest::newRow("current wrong") << CheckCase{"nope", "Kp7#wQ2m", "Kp7#wQ2m", "TK_WrongPwd"};
    QTest::newRow("new empty") << CheckCase{kRight, "  ", "Kp7#wQ2m", nullptr, "TK_PasswordEmpty"};
    QTest::newRow("repeat empty") << CheckCase{kRight, "Kp7#wQ2m", "", nullptr, nullptr, "TK_PasswordEmpty"};
    QTest::newRow("repeat differs")
            << CheckCase{kRight, "Kp7#wQ2m", "Kp7#wQ2n", nullptr, nullptr, "TK_InconsistentPwd"};
}

// Each row must leave the dialog open with one message, send no success signal and keep the old
// password valid. The right current password is needed in the later rows, or the dialog would stop
// at that field and the checks behind it would not be reached.
void tst_ModifyPwd::checksBeforeSending()
{
    QFETCH(CheckCase, c);
    QVERIFY(signIn());
    ModifyPwd dialog;
    QSignalSpy changed(&dialog, &ModifyPwd::signalModifySuccess);
    dialog.show();
    dialog.findChild<QLineEdit *>(QStringLiteral("CurrentPwdlineEdit"))->setText(resolve(c.current));
    dialog.findChild<QLineEdit *>(QStringLiteral("NewPwdlineEdit"))->setText(resolve(c.newPwd));
    dialog.findChild<QLineEdit *>(QStringLiteral("RepeatNewPwdlineEdit"))->setText(resolve(c.repeat));
    clickOk(dialog);

    // Maps a row's null key to an empty string, so labels that should show nothing are compared as
    // strictly as the one that should.
    auto expected = [](const char *key) { return key ? AppLanguageTr::translate(key) : QString(); };
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("CurTiplab"))->text(), expected(c.curTip));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("NewPwdTiplab"))->text(), expected(c.newTip));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("RepeatTiplab"))->text(), expected(c.repeatTip));
    auto *stack = dialog.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    // The stacked widget under the new password has two pages. A message for that field switches
    // it to page_2; errors in the other two fields must leave it on page, where the strength bars
    // are expected.
    QCOMPARE(stack->currentWidget()->objectName(), QString::fromLatin1(c.newTip ? "page_2" : "page"));
    // A wrong current password also marks its field with the error colour. The style sheet is
    // searched for the colour text instead of being compared whole, so the rest of the sheet may
    // change freely.
    if (c.curTip && qstrcmp(c.curTip, "TK_WrongPwd") == 0)
        QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("CurrentPwdlineEdit"))
                        ->styleSheet()
                        .contains(QssFormatHelper::getInstance()->findColorStrByKey(QStringLiteral("$word_errorshow"))));
    if (c.repeatTip && qstrcmp(c.repeatTip, "TK_InconsistentPwd") == 0)
        QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("RepeatNewPwdlineEdit"))
                        ->styleSheet()
                        .contains(QssFormatHelper::getInstance()->findColorStrByKey(QStringLiteral("$word_errorshow"))));

    // A refused attempt must have no effect beyond its message: the dialog is still open, nobody
    // was told of a change, and the server still accepts the old password.
    QVERIFY(dialog.isVisible());
    QCOMPARE(changed.count(), 0);
    QVERIFY(DaxClient::instance()->verifyCurUserPassword(password()));
}

// The bars light up cumulatively: weak lights the first, medium the first two, strong all three.
// "Guard#2024x" mixes four kinds of characters but is weak because it holds the user name guard,
// in spite of the capital G. "Kp7wQ2" has three kinds in six characters and is medium; "Kp7#wQ2m"
// has four kinds in eight and is strong.
void tst_ModifyPwd::strengthMeter_data()
{
    QTest::addColumn<MeterCase>("c");
    const char *def = "$password_color_default";
    QTest::newRow("weak: one class") << MeterCase{"kelvanekelvane", "$password_color_low", def, def};
    QTest::newRow("weak: holds the user name") << MeterCase{"Guard#2024x", "$password_color_low", def, def};
    QTest::newRow("medium: short") << MeterCase{"Kp7wQ2", "$password_color_low", "$password_color_mid", def};
    QTest::newRow("strong") << MeterCase{"Kp7#wQ2m", "$password_color_low", "$password_color_mid",
                                         "$password_color_high"};
    QTest::newRow("emptied again") << MeterCase{"", def, def, def};
}

void tst_ModifyPwd::strengthMeter()
{
    QFETCH(MeterCase, c);
    QVERIFY(signIn());
    ModifyPwd dialog;
    dialog.show();
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("NewPwdlineEdit"));
    // Start from a strong rating so that every row shows a change.
    field->setText(QStringLiteral("Kp7#wQ2m"));
    // The bars are compared directly after this call, with no event loop in between, so the meter
    // has to follow the field's change signal synchronously.
    field->setText(QString::fromUtf8(c.typed));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("labelLow"))->styleSheet(), barColor(c.low));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("labelMedium"))->styleSheet(), barColor(c.medium));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("labelHigh"))->styleSheet(), barColor(c.high));
    // A low rating while typing is not an error yet: the message page must not appear before OK is
    // clicked.
    QCOMPARE(dialog.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentWidget()->objectName(),
             QStringLiteral("page"));
}

// Follows a change through to the server: the blanks are trimmed, the dialog closes and empties
// itself, and the server then takes the new password and refuses the old one.
void tst_ModifyPwd::successfulChange()
{
    QVERIFY(signIn());
    // Taken before the change, so that the old password can be tried again at the end.
    const QString old = password();
    ModifyPwd dialog;
    QSignalSpy changed(&dialog, &ModifyPwd::signalModifySuccess);
    dialog.show();
    // Blanks at the ends are ignored in every field.
    dialog.findChild<QLineEdit *>(QStringLiteral("CurrentPwdlineEdit"))->setText(old + QStringLiteral(" "));
    // Padded here but not in the repeat field. The two match only if the ends are trimmed before
    // the comparison.
    dialog.findChild<QLineEdit *>(QStringLiteral("NewPwdlineEdit"))->setText(QStringLiteral(" Kp7#wQ2m-new "));
    dialog.findChild<QLineEdit *>(QStringLiteral("RepeatNewPwdlineEdit"))->setText(QStringLiteral("Kp7#wQ2m-new"));
    QTest::keyClick(&dialog, Qt::Key_Return); // Enter works as OK

    // wait() needs an emission that happens while it runs, so the success signal must come from
    // the event loop after the key press has returned, not from inside it.
    QVERIFY(changed.wait());
    QCOMPARE(changed.count(), 1);
    QVERIFY(!dialog.isVisible());
    // The emptied fields matter because the dialog object outlives its closing: showing it again
    // must not bring the typed passwords back.
    for (const char *name : {"CurrentPwdlineEdit", "NewPwdlineEdit", "RepeatNewPwdlineEdit"}) {
        auto *field = dialog.findChild<QLineEdit *>(QString::fromLatin1(name));
        QVERIFY2(field->text().isEmpty(), name);
    }
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("NewPwdlineEdit"))->placeholderText(),
             AppLanguageTr::translate("TK_NewPwd"));
    DaxClient *client = DaxClient::instance();
    QVERIFY(client->verifyCurUserPassword(QStringLiteral("Kp7#wQ2m-new")));
    QVERIFY(!client->verifyCurUserPassword(old));
    // The padded text must fail, which shows that the trimmed password was sent and not just used
    // for the comparison.
    QVERIFY(!client->verifyCurUserPassword(QStringLiteral(" Kp7#wQ2m-new ")));
}

void tst_ModifyPwd::passwordRuleBeforeSending_data()
{
    QTest::addColumn<QString>("newPwd");
    QTest::addColumn<QString>("message");
    // The simulator's "PasswordLength" is 8.
    const QString tooShort = AppLanguageTr::translate("TK_PasswordLengthNoLessThan") + QStringLiteral("8");
    // The length is checked before the strength: "abc" is both too short and weak and gets the
    // length message, and "Kp7#wQ" has four kinds of characters but six are fewer than 8. The
    // expected text ends in the limit itself, appended to the translated sentence.
    QTest::newRow("three letters") << "abc" << tooShort;
    QTest::newRow("strong but short") << "Kp7#wQ" << tooShort;
    QTest::newRow("long, one class") << "kelvanekelvane" << AppLanguageTr::translate("TK_PasswordLevelLow");
    QTest::newRow("long, holds the user name") << "Guard#2024x" << AppLanguageTr::translate("TK_PasswordLevelLow");
}

// A password the platform would refuse is explained under the field and never sent.
void tst_ModifyPwd::passwordRuleBeforeSending()
{
    QFETCH(QString, newPwd);
    QFETCH(QString, message);
    QVERIFY(signIn());
    ModifyPwd dialog;
    QSignalSpy changed(&dialog, &ModifyPwd::signalModifySuccess);
    dialog.show();
    QTRY_VERIFY(dialog.isVisible());
    dialog.findChild<QLineEdit *>(QStringLiteral("CurrentPwdlineEdit"))->setText(password());
    dialog.findChild<QLineEdit *>(QStringLiteral("NewPwdlineEdit"))->setText(newPwd);
    dialog.findChild<QLineEdit *>(QStringLiteral("RepeatNewPwdlineEdit"))->setText(newPwd);
    // The current password is right and both new entries are equal, so the length and strength
    // rules are the one thing left that can stop the change.
    clickOk(dialog);

    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("NewPwdTiplab"))->text(), message);
    QCOMPARE(dialog.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentWidget()->objectName(),
             QStringLiteral("page_2"));
    QCOMPARE(changed.count(), 0);
    QVERIFY(dialog.isVisible());
    QVERIFY(DaxClient::instance()->verifyCurUserPassword(password()));
}

// Both directions count: a remembered password must be replaced, and one the user chose not to
// keep must not be saved by the change.
void tst_ModifyPwd::rememberedPasswordFollowsTheChange_data()
{
    QTest::addColumn<bool>("remembered");
    QTest::newRow("remembered: replaced") << true;
    QTest::newRow("not remembered: stays empty") << false;
}

// The next automatic login must not fail on the old password.
void tst_ModifyPwd::rememberedPasswordFollowsTheChange()
{
    QFETCH(bool, remembered);
    QVERIFY(signIn());
    AppConfigHelper *config = AppConfigHelper::instance();
    AppConfigLogin login = config->getLoginConfig();
    login.username = QStringLiteral("guard");
    login.serverIp = QStringLiteral("127.0.0.1");
    login.serverPort = m_fixture->port();
    login.loginRememberPass = remembered;
    // The configuration holds the password in encrypted form, so a remembered one is stored here
    // the way a login would leave it. Without remembering, the entry is an empty string and not an
    // encrypted empty one.
    login.password = remembered ? QString::fromStdString(DAX_TransEncrypt(password().toStdString())) : QString();
    QVERIFY(config->setLoginConfig(login));
    QVERIFY(config->setHistoryLoginInfoConfig(login));

    ModifyPwd dialog;
    dialog.show();
    dialog.findChild<QLineEdit *>(QStringLiteral("CurrentPwdlineEdit"))->setText(password());
    dialog.findChild<QLineEdit *>(QStringLiteral("NewPwdlineEdit"))->setText(QStringLiteral("Kp7#wQ2m-next"));
    dialog.findChild<QLineEdit *>(QStringLiteral("RepeatNewPwdlineEdit"))->setText(QStringLiteral("Kp7#wQ2m-next"));
    clickOk(dialog);
    QVERIFY(!dialog.isVisible());

    const QString expected = remembered ? QStringLiteral("Kp7#wQ2m-next") : QString();
    // Brings a stored entry back to plain text. An empty entry stays empty without being
    // decrypted, so the row that remembers nothing can be compared with an empty string.
    auto plain = [](const QString &token) {
        return token.isEmpty() ? QString() : QString::fromStdString(DAX_TransDecrypt(token.toStdString()));
    };
    QCOMPARE(plain(config->getLoginConfig().password), expected);
    // The login history keeps names and passwords in parallel lists, so the first password belongs
    // to the first name. Updating the login entry alone would leave the old password in the
    // history.
    const AppConfigHistoryLoginInfo history = config->getHistoryLoginInfoConfig();
    QCOMPARE(history.userNameList.first(), QStringLiteral("guard"));
    QCOMPARE(plain(history.passwordList.first()), expected);
}

void tst_ModifyPwd::refusedByTheServer_data()
{
    QTest::addColumn<QByteArray>("op");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("newPwd");
    QTest::addColumn<QString>("tipStart");
    const QByteArray change("TelvarModifyUserPasswordRequestMessage");
    // "abcdefgh1" has nine characters of two kinds, enough to pass the dialog's own rules, so this
    // refusal really comes from the server. For this code the tip must begin with the
    // weak-password message; the other rows expect the general failure message followed by the
    // reason.
    QTest::newRow("refused, long enough but weak")
            << change << -6246 << "abcdefgh1" << AppLanguageTr::translate("TK_PasswordLevelLow");
    QTest::newRow("other failure") << change << -12 << "Kp7#wQ2m" << AppLanguageTr::translate("TK_ModifyPwdFailed");
    QTest::newRow("old password refused by the change")
            << change << -20 << "Kp7#wQ2m" << AppLanguageTr::translate("TK_ModifyPwdFailed");
    QTest::newRow("check of the current password fails")
            << QByteArray("TelvarVerifyUserPasswordRequestMessage") << -12 << "Kp7#wQ2m"
            << AppLanguageTr::translate("TK_ModifyPwdFailed");
}

void tst_ModifyPwd::refusedByTheServer()
{
    QFETCH(QByteArray, op);
    QFETCH(int, code);
    QFETCH(QString, newPwd);
    QFETCH(QString, tipStart);
    QVERIFY(signIn());
    // The last value limits the fault to one request. A later request of the same kind gets a
    // normal answer, so the password check at the end of the test isn't hit by the fault meant for
    // the dialog.
    m_fixture->sim().injectFault({op, SimFault::ErrorCode, code, 1});
    ModifyPwd dialog;
    dialog.resize(613, 405);
    QSignalSpy changed(&dialog, &ModifyPwd::signalModifySuccess);
    dialog.show();
    dialog.findChild<QLineEdit *>(QStringLiteral("CurrentPwdlineEdit"))->setText(password());
    dialog.findChild<QLineEdit *>(QStringLiteral("NewPwdlineEdit"))->setText(newPwd);
    dialog.findChild<QLineEdit *>(QStringLiteral("RepeatNewPwdlineEdit"))->setText(newPwd);
    clickOk(dialog);

    QCOMPARE(changed.count(), 0);
    QVERIFY(dialog.isVisible());
    const QString tip = tipOf(dialog);
    QVERIFY2(tip.startsWith(tipStart), qPrintable(tip));
    if (code != -6246)
        QCOMPARE(tip, tipStart + ClientRequestError(code).text()); // the server's reason follows
    // Nothing is left waiting: OK and Cancel work again.
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("pushBtnOK"))->isEnabled());
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("pushBtnCancel"))->isEnabled());
    // A failure reported by the server belongs in the floating tip. It must not be shown as a
    // wrong current password, not even when the change refuses the old one.
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("CurTiplab"))->text().isEmpty());
    QVERIFY(DaxClient::instance()->verifyCurUserPassword(password()));
}

// An account registered with authentication type 1 gets its refusal from the dialog itself. The
// button is clicked without clickOk(), and the tip is read at once, so the dialog has to decide
// without waiting for an answer.
void tst_ModifyPwd::windowsAccountCannotChange()
{
    QVERIFY(signIn(1));
    ModifyPwd dialog;
    dialog.show();
    dialog.findChild<QLineEdit *>(QStringLiteral("CurrentPwdlineEdit"))->setText(password());
    dialog.findChild<QLineEdit *>(QStringLiteral("NewPwdlineEdit"))->setText(QStringLiteral("Kp7#wQ2m"));
    dialog.findChild<QLineEdit *>(QStringLiteral("RepeatNewPwdlineEdit"))->setText(QStringLiteral("Kp7#wQ2m"));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushBtnOK")), Qt::LeftButton);
    QCOMPARE(tipOf(dialog), AppLanguageTr::translate("TK_UserCannotChangePassword"));
    QVERIFY(DaxClient::instance()->verifyCurUserPassword(password()));
}

// Two rounds are needed because a wrong current password hides the later checks. The first puts a
// message under the current field, the second clears it and brings up the one under the repeat
// field.
void tst_ModifyPwd::typingClearsOnlyThatField()
{
    QVERIFY(signIn());
    ModifyPwd dialog;
    dialog.show();
    auto *current = dialog.findChild<QLineEdit *>(QStringLiteral("CurrentPwdlineEdit"));
    auto *repeat = dialog.findChild<QLineEdit *>(QStringLiteral("RepeatNewPwdlineEdit"));
    auto *curTip = dialog.findChild<QLabel *>(QStringLiteral("CurTiplab"));
    auto *repeatTip = dialog.findChild<QLabel *>(QStringLiteral("RepeatTiplab"));
    current->setText(QStringLiteral("wrong"));
    dialog.findChild<QLineEdit *>(QStringLiteral("NewPwdlineEdit"))->setText(QStringLiteral("Kp7#wQ2m"));
    repeat->setText(QStringLiteral("other"));
    clickOk(dialog);
    QVERIFY(!curTip->text().isEmpty());

    // Fill in the right password to reach the repeat check, then correct the repeat field.
    current->setText(password());
    clickOk(dialog);
    QVERIFY(curTip->text().isEmpty());
    QCOMPARE(repeatTip->text(), AppLanguageTr::translate("TK_InconsistentPwd"));
    // End moves the cursor without changing the text and Space then changes it. Editing the
    // current password this way must leave the message under the repeat field alone.
    QTest::keyClick(current, Qt::Key_End);
    QTest::keyClick(current, Qt::Key_Space);
    QCOMPARE(repeatTip->text(), AppLanguageTr::translate("TK_InconsistentPwd"));
    // A single typed letter removes this field's message and puts its normal border colour back,
    // although the entries still differ. They are compared again at the next OK.
    QTest::keyClick(repeat, Qt::Key_A);
    QVERIFY(repeatTip->text().isEmpty());
    const QString normalBorder = QssFormatHelper::getInstance()->findColorStrByKey(QStringLiteral("$border_color_1"));
    QVERIFY(repeat->styleSheet().contains(normalBorder));
}

void tst_ModifyPwd::thaiTipDoesNotGrowOnFocus()
{
    QVERIFY(signIn());
    AppConfigHelper *config = AppConfigHelper::instance();
    const AppConfigLogin saved = config->getLoginConfig();
    AppConfigLogin thai = saved;
    thai.LanguageID = 120;
    // The language has to be stored before the dialog is built and is put back at the end, since
    // the configuration is shared by the tests of this program.
    config->setLoginConfig(thai);

    ModifyPwd dialog;
    dialog.show();
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("NewPwdlineEdit"));
    auto *tip = dialog.findChild<QLabel *>(QStringLiteral("passwordTipLabel"));
    QVERIFY(tip);
    // Sends the focus events straight to the field, so the outcome does not depend on whether the
    // test window is really active on the desktop.
    auto focus = [&](QEvent::Type type) {
        QFocusEvent event(type, Qt::TabFocusReason);
        QApplication::sendEvent(field, &event);
    };
    focus(QEvent::FocusIn);
    QVERIFY(tip->isVisible());
    const QString first = tip->text();
    QVERIFY(first.contains(QLatin1Char(' ')));
    focus(QEvent::FocusOut);
    QVERIFY(!tip->isVisible());
    // Five further rounds of gaining and losing focus. If the handler altered the label's present
    // text each time instead of starting from the original, the tip would grow with each round and
    // differ from the first one.
    for (int i = 0; i < 5; ++i) {
        focus(QEvent::FocusIn);
        focus(QEvent::FocusOut);
    }
    focus(QEvent::FocusIn);
    QCOMPARE(tip->text(), first);
    // The tip sits above the field.
    QVERIFY(tip->geometry().bottom() < field->mapTo(&dialog, QPoint(0, 0)).y());

    config->setLoginConfig(saved);
}

// Both the check of the current password and the change come late: the
// dialog returns at once, stays open and sends nothing twice meanwhile, and
// closes when the change is confirmed.
void tst_ModifyPwd::changeDoesNotWait()
{
    QVERIFY(signIn());
    ModifyPwd dialog;
    QSignalSpy changed(&dialog, &ModifyPwd::signalModifySuccess);
    dialog.show();
    // Lets requests made by showing the dialog finish first, so that the counts below refer to the
    // password change alone.
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(&dialog) == 0; }));
    // The delays are in milliseconds and hold for one request each. As the change goes out after
    // the check is answered, confirmation takes about 300 + 600 = 900 ms, well inside the five
    // seconds that wait() allows by default.
    m_fixture->sim().injectFault({"TelvarVerifyUserPasswordRequestMessage", SimFault::Delay, 300, 1});
    m_fixture->sim().injectFault({"TelvarModifyUserPasswordRequestMessage", SimFault::Delay, 600, 1});
    dialog.findChild<QLineEdit *>(QStringLiteral("CurrentPwdlineEdit"))->setText(password());
    dialog.findChild<QLineEdit *>(QStringLiteral("NewPwdlineEdit"))->setText(QStringLiteral("Kp7#wQ2m-late"));
    dialog.findChild<QLineEdit *>(QStringLiteral("RepeatNewPwdlineEdit"))->setText(QStringLiteral("Kp7#wQ2m-late"));
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("pushBtnOK"));
    QTest::mouseClick(ok, Qt::LeftButton);
    // One request is out, the check of the current password. Return must not start a second
    // attempt while OK is disabled, so the count has to stay at 1.
    QCOMPARE(ClientRequest::pendingCount(&dialog), 1);
    QVERIFY(!ok->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(ClientRequest::pendingCount(&dialog), 1);
    // Neither Escape nor a close ends the dialog before the answer.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // The close has to be refused while an answer is due; otherwise the operator would not learn
    // whether the password was changed.
    dialog.close();
    QVERIFY(dialog.isVisible());
    QCOMPARE(changed.count(), 0);
    QVERIFY(changed.wait());
    QCOMPARE(changed.count(), 1);
    QVERIFY(!dialog.isVisible());
    // OK is enabled again although the dialog has closed, ready for the next time it is shown.
    QVERIFY(ok->isEnabled());
    QVERIFY(DaxClient::instance()->verifyCurUserPassword(QStringLiteral("Kp7#wQ2m-late")));
}

// Creates the application object and runs the private slots in the order of their declaration. The
// moc output is included below because the Q_OBJECT class is declared in this source file and not
// in a header.
QTEST_MAIN(tst_ModifyPwd)
#include "tst_modifypwd.moc"
