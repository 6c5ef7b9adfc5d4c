// The lock screen opens only with the signed-in user's password, as the
// simulator's server judges it.

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/clientrequest.h"
#include "message/telvarerrorcode.h"
#include "shell/dialogs/lockscreen.h"
#include "sim/simfaults.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {
// How the typed text is made from the user's real password.
enum class Typed { Right, RightWithBlanks, Wrong, BlanksOnly };

// Clicks unlock and waits for the server's answer, if one was asked.
bool clickUnlock(LockScreen &lock)
{
    QTest::mouseClick(lock.findChild<QPushButton *>(QStringLiteral("pushBtnUnlock")), Qt::LeftButton);
    return KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(&lock) == 0; }, 10000);
}
}

struct UnlockCase
{
    Typed typed;
    bool unlocks;
    const char *tipKey = nullptr; // message under the entry; none when null
};
Q_DECLARE_METATYPE(UnlockCase)

class tst_LockScreen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void unlockCheck_data();
    void unlockCheck();
    void escapeAndCloseKeepItLocked();
    void serverFailureIsNotAWrongPassword();
    void windowsAccountIsCheckedByTheServer();
    void typingClearsTheMessage();
    void checkAnswersLater();

private:
    bool signIn(int authType = 0);
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_LockScreen::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_LockScreen::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
}

void tst_LockScreen::cleanup()
{
    m_fixture.reset();
}

bool tst_LockScreen::signIn(int authType)
{
    // The server takes a local or domain logon only for a user registered so.
    if (authType != 0) {
        m_fixture->sim().runTables([authType](SimTables &store) {
            auto &users = store.table<TelvarUser>(simcollection::kUser);
            TelvarUser guard = *users.findFirst([](const TelvarUser &u) { return u.get_user_name() == "guard"; });
            guard.set_authentication_type(authType);
            users.update(guard);
        });
    }
    return m_fixture->signIn(QStringLiteral("guard"), QString(), authType);
}

void tst_LockScreen::unlockCheck_data()
{
    QTest::addColumn<UnlockCase>("c");
    QTest::newRow("right password") << UnlockCase{Typed::Right, true};
    QTest::newRow("right password with blanks around") << UnlockCase{Typed::RightWithBlanks, true};
    QTest::newRow("wrong password") << UnlockCase{Typed::Wrong, false, "TK_WrongPwd"};
    QTest::newRow("blanks only") << UnlockCase{Typed::BlanksOnly, false, "TK_PasswordEmpty"};
}

void tst_LockScreen::unlockCheck()
{
    QFETCH(UnlockCase, c);
    QVERIFY(signIn());
    const QString password = m_fixture->password(QStringLiteral("guard"));
    QString typed;
    switch (c.typed) {
    case Typed::Right: typed = password; break;
    case Typed::RightWithBlanks: typed = QStringLiteral("  ") + password + QStringLiteral(" "); break;
    case Typed::Wrong: typed = password + QStringLiteral("x"); break;
    case Typed::BlanksOnly: typed = QStringLiteral("   "); break;
    }

    LockScreen lock;
    lock.show();
    QVERIFY(lock.isModal());
    auto *entry = lock.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    auto *tip = lock.findChild<QLabel *>(QStringLiteral("Tiplab"));
    auto *unlock = lock.findChild<QPushButton *>(QStringLiteral("pushBtnUnlock"));
    QVERIFY(entry && tip && unlock);
    QCOMPARE(entry->echoMode(), QLineEdit::Password);
    QVERIFY(lock.findChild<QLabel *>(QStringLiteral("loginUserLab"))->text().endsWith(QStringLiteral(": guard")));

    entry->setText(typed);
    QVERIFY(clickUnlock(lock));
    QCOMPARE(lock.isVisible(), !c.unlocks);
    QCOMPARE(tip->text(), c.tipKey ? AppLanguageTr::translate(c.tipKey) : QString());
    // A failed check leaves the text for correcting; a passed one leaves nothing behind.
    QCOMPARE(entry->text(), c.unlocks ? QString() : typed);

    // Shown again at the next lock, the same dialog opens the same way.
    if (c.unlocks) {
        lock.show();
        entry->setText(password);
        QVERIFY(clickUnlock(lock));
        QVERIFY(!lock.isVisible());
    }
}

void tst_LockScreen::escapeAndCloseKeepItLocked()
{
    QVERIFY(signIn());
    LockScreen lock;
    lock.show();
    QTest::keyClick(&lock, Qt::Key_Escape);
    QVERIFY(lock.isVisible());
    QVERIFY(!lock.close());
    QVERIFY(lock.isVisible());
}

void tst_LockScreen::serverFailureIsNotAWrongPassword()
{
    QVERIFY(signIn());
    m_fixture->sim().injectFault({"TelvarVerifyUserPasswordRequestMessage", SimFault::ErrorCode,
                                  TelvarError::Timeout, 1});
    LockScreen lock;
    lock.show();
    lock.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(m_fixture->password(QStringLiteral("guard")));
    QVERIFY(clickUnlock(lock));
    QVERIFY(lock.isVisible());
    const QString tip = lock.findChild<QLabel *>(QStringLiteral("Tiplab"))->text();
    QVERIFY(!tip.isEmpty());
    QVERIFY(tip != AppLanguageTr::translate("TK_WrongPwd"));
}

void tst_LockScreen::windowsAccountIsCheckedByTheServer()
{
    QVERIFY(signIn(1));
    LockScreen lock;
    lock.show();
    auto *entry = lock.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    entry->setText(QStringLiteral("not-the-password"));
    QVERIFY(clickUnlock(lock));
    QVERIFY(lock.isVisible());
    entry->setText(m_fixture->password(QStringLiteral("guard")));
    QVERIFY(clickUnlock(lock));
    QVERIFY(!lock.isVisible());
}

void tst_LockScreen::typingClearsTheMessage()
{
    QVERIFY(signIn());
    LockScreen lock;
    lock.show();
    auto *entry = lock.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    auto *tip = lock.findChild<QLabel *>(QStringLiteral("Tiplab"));
    entry->setText(QStringLiteral("wrong"));
    QVERIFY(clickUnlock(lock));
    QVERIFY(!tip->text().isEmpty());
    QTest::keyClick(entry, Qt::Key_A);
    QVERIFY(tip->text().isEmpty());
}

// The check is sent without waiting: the lock stays shut and its button off
// until the answer, and a second Enter sends nothing more.
void tst_LockScreen::checkAnswersLater()
{
    QVERIFY(signIn());
    LockScreen lock;
    lock.show();
    auto *entry = lock.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    auto *unlock = lock.findChild<QPushButton *>(QStringLiteral("pushBtnUnlock"));
    entry->setText(m_fixture->password(QStringLiteral("guard")));
    m_fixture->sim().injectFault({"TelvarVerifyUserPasswordRequestMessage", SimFault::Delay, 800, 1});
    QTest::mouseClick(unlock, Qt::LeftButton);
    QCOMPARE(ClientRequest::pendingCount(&lock), 1);
    QVERIFY(!unlock->isEnabled());
    QVERIFY(entry->isReadOnly());
    lock.shortcutEnter();
    QCOMPARE(ClientRequest::pendingCount(&lock), 1);
    QVERIFY(lock.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!lock.isVisible(), 10000);
    QVERIFY(unlock->isEnabled());
    QVERIFY(!entry->isReadOnly());
}

QTEST_MAIN(tst_LockScreen)
#include "tst_lockscreen.moc"
