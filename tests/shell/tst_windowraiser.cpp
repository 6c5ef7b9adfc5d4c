// Dialogs and windows come forward as they are shown: which windows are
// raised and given the focus, and a dialog shown again over the window that
// was active meanwhile.

#include "shell/window/windowraiser.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

class tst_WindowRaiser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void whichWindowsComeForward_data();
    void whichWindowsComeForward();
    void dialogShownAgainTakesTheFocus();
};

void tst_WindowRaiser::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_WindowRaiser::whichWindowsComeForward_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("withoutActivating");
    QTest::addColumn<bool>("raised");
    QTest::addColumn<bool>("activated");
    QTest::newRow("dialog") << int(Qt::Dialog) << false << true << true;
    QTest::newRow("frameless dialog") << int(Qt::Dialog | Qt::FramelessWindowHint) << false << true << true;
    QTest::newRow("window dragged out of a tab") << int(Qt::Window | Qt::FramelessWindowHint) << false << true << true;
    QTest::newRow("window that shows without the focus") << int(Qt::Window) << true << true << false;
    QTest::newRow("window that takes no focus") << int(Qt::Window | Qt::WindowDoesNotAcceptFocus) << false << true
                                                << false;
    QTest::newRow("tool tip") << int(Qt::ToolTip) << false << false << false;
    QTest::newRow("pop-up menu") << int(Qt::Popup) << false << false << false;
    QTest::newRow("tool window (a calendar)") << int(Qt::Tool | Qt::FramelessWindowHint) << false << true << false;
    QTest::newRow("splash screen") << int(Qt::SplashScreen) << false << false << false;
}

void tst_WindowRaiser::whichWindowsComeForward()
{
    QFETCH(int, flags);
    QFETCH(bool, withoutActivating);
    QFETCH(bool, raised);
    QFETCH(bool, activated);
    QWidget window(nullptr, Qt::WindowFlags(flags));
    window.setAttribute(Qt::WA_ShowWithoutActivating, withoutActivating);
    QCOMPARE(WindowRaiser::raises(&window), raised);
    QCOMPARE(WindowRaiser::activates(&window), activated);
    // A widget inside a window is never raised on its own.
    QWidget child(&window);
    QVERIFY(!WindowRaiser::raises(&child));
}

void tst_WindowRaiser::dialogShownAgainTakesTheFocus()
{
    WindowRaiser raiser;
    qApp->installEventFilter(&raiser);
    QWidget main;
    main.resize(400, 300);
    QWidget dialog(&main, Qt::Dialog | Qt::FramelessWindowHint);
    dialog.resize(200, 100);
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    dialog.show();
    QTRY_COMPARE(QApplication::activeWindow(), &dialog);
    dialog.hide();
    main.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &main);
    // Shown again by a plain show(), not by a helper that raises it.
    dialog.show();
    QTRY_COMPARE(QApplication::activeWindow(), &dialog);
    qApp->removeEventFilter(&raiser);
}

QTEST_MAIN(tst_WindowRaiser)
#include "tst_windowraiser.moc"
