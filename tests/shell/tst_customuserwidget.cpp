// The clock row's user button: the signed-in user's name, read once.

#include "clientlib/core/daxclient.h"
#include "shell/titlebar/customuserwidget.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QPushButton>

class tst_CustomUserWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void form();
    void showsTheSignedInUser();
    void hoverSignals();

private:
    // Set just while showsTheSignedInUser runs; the other tests work without a simulator.
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_CustomUserWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_CustomUserWidget::cleanup()
{
    // Runs after each test function, also when a failed check has left it early. Resetting an
    // empty pointer does nothing.
    m_fixture.reset();
}

void tst_CustomUserWidget::form()
{
    CustomUserWidget user; // nobody signed in: no name
    // The widget starts at 88 px, a little wider than the minimum of 85 px checked next.
    QCOMPARE(user.size(), QSize(88, 26));
    QCOMPARE(user.minimumSize(), QSize(85, 26));
    QCOMPARE(user.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    auto *button = user.findChild<QPushButton *>(QStringLiteral("pushButtonUser"));
    QVERIFY(button);
    QCOMPARE(button->minimumSize(), QSize(80, 26));
    QVERIFY(button->text().isEmpty());
}

void tst_CustomUserWidget::showsTheSignedInUser()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    // The sign-in has to come before the widget is made, because the name is not read again later.
    QVERIFY(m_fixture->signIn(QStringLiteral("guard")));
    CustomUserWidget user;
    auto *button = user.findChild<QPushButton *>(QStringLiteral("pushButtonUser"));
    QCOMPARE(button->text(), QStringLiteral("guard"));
    // Read once: signing out later leaves the name.
    DaxClient::instance()->logout();
    // The same button is asked again after the logout, so a widget that followed the session would
    // fail here.
    QCOMPARE(button->text(), QStringLiteral("guard"));
}

void tst_CustomUserWidget::hoverSignals()
{
    CustomUserWidget user;
    QSignalSpy entered(&user, &CustomUserWidget::signalEnterUserWidget);
    QSignalSpy left(&user, &CustomUserWidget::signalLeaveUserWidget);
    QEvent enter(QEvent::Enter);
    // Sent directly, without a real pointer; each event must give one signal of its own kind.
    QCoreApplication::sendEvent(&user, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&user, &leave);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(left.count(), 1);
}

QTEST_MAIN(tst_CustomUserWidget)
#include "tst_customuserwidget.moc"
