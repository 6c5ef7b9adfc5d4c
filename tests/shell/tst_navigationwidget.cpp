// The top-level window against the in-process simulator: main and secondary
// windows, closing and the quit, the server's logout notices and layout
// pushes, restored previews, hot keys, the alarm-sound key, the language
// switch and the server version check.

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/savedpreviews.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/qsystem.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "home/homepages.h"
#include "common/authuserinfowidget.h"
#include "clientlib/core/clientrequest.h"
#include "settings/settingspages.h"
#include "settings/systemwidget.h"
#include "message/orgamessages.h"
#include "message/sessionmessages.h"
#include "message/telvarerrorcode.h"
#include "shell/dialogs/lockscreen.h"
#include "shell/pageapi/localsettings.h"
#include "shell/pageapi/serviceregistry.h"
#include "shell/tabs/pageregistry.h"
#include "shell/titlebar/formtitlewidget.h"
#include "shell/window/navigationwidget.h"
#include "shell/window/navigationwidgetinfo.h"
#include "shell/window/trayicon.h"
#include "sim/simfaults.h"
#include "sim/simserver.h"
#include "tests/support/quiet.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QKeyEvent>
#include <QtTest/QSignalSpy>
#include <QtCore/QScopeGuard>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

using Window = std::unique_ptr<NavigationWidget>;

// Builds a window but doesn't show it. The main flag and the state are set before initForm(),
// because the form depends on them: a main window gets the tray icon and further title buttons, a
// secondary one doesn't. State 1 is maximised and 0 is normal.
Window makeWindow(bool main, int state = 1)
{
    Window w(new NavigationWidget);
    NavigationWidgetInfo info;
    info.bMainFlag = main;
    w->setMainFlag(info);
    w->setWndState(state);
    w->initForm();
    return w;
}

// Expected texts go through the same translation as the window's own, so comparisons hold in
// whichever language is current.
QString text(const char *key)
{
    return AppLanguageTr::translate(key);
}

// The dialog of the window that shows the given text, if one is visible.
ZNMessageDialog *shownDialog(QWidget *window, const QString &body)
{
    // A window can own several message dialogs, so the one wanted is picked by its exact body
    // text, and hidden ones are passed over. The window keeps ownership of the result. A null
    // result is an answer too: many tests use it to show that no such question or warning is on
    // screen.
    for (ZNMessageDialog *d : window->findChildren<ZNMessageDialog *>()) {
        const QLabel *label = d->findChild<QLabel *>(QStringLiteral("labelText"));
        if (d->isVisible() && label && label->text() == body)
            return d;
    }
    return nullptr;
}

// Needs a dialog that was really found: unlike shownDialog(), it does not allow for a missing one.
QString dialogTitle(ZNMessageDialog *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("labelTitle"))->text();
}

// What a key press did.
enum class Outcome { Page, FullScreen, Snapshot, Record, Lock, Tip, Nothing, PassedOn };

// One key press: who is signed in, which keys, and the single effect expected. The page number
// counts only for Outcome::Page and stays -1 otherwise.
struct KeyCase
{
    QString user;
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    Outcome outcome = Outcome::Nothing;
    int page = -1;
    // Bindings changed from the defaults, as (setting, key text).
    QVector<QPair<QString, QString>> bindings = {};
    // Whether the program is in full screen before the key is pressed. Escape ends full screen in
    // that case and is swallowed otherwise.
    bool fullScreen = false;
};

// One saved preview entry and what restoring it must do. A negative uuid names a kind of page and
// decides by itself; a positive one goes together with functionId.
struct RestoreCase
{
    QString uuid;
    int functionId;
    bool restoreLayout;
    int page;            // -1: the entry is skipped
    bool carriesEntry;   // the request carries the saved entry (else a default one)
    int keeperInstance;  // screening keeper slot that receives the entry, 0 for none
};

// A layout pushed by the server. Type 1 may open a new live view, type 2 changes the open one, and
// another type must be ignored. The layout mode is read just for rows in which a request is
// expected.
struct PushCase
{
    bool mainWindow;
    int operationType;
    int channels;
    bool requested;
    QString layoutMode = QString();
};

} // namespace

// The types live in the unnamed namespace, but the macro has to be used at global scope. That
// works because their names are visible throughout this source file.
Q_DECLARE_METATYPE(KeyCase)
Q_DECLARE_METATYPE(RestoreCase)
Q_DECLARE_METATYPE(PushCase)

class tst_NavigationWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void secondaryWindowClosesWithoutQuestion();
    void mainWindowAsksBeforeLoggingOut();
    void closingWhileLockedOnlyShowsTheWindow();
    void logoutNoticeCountsDownThenQuits();
    void quitEndsTheProgramWithinTheWait_data();
    void quitEndsTheProgramWithinTheWait();
    void pushedLayout_data();
    void pushedLayout();
    void restorePreviews_data();
    void restorePreviews();
    void hotKeys_data();
    void hotKeys();
    void alarmSoundKeyTogglesEffectiveModesOnly();
    void switchUser_data();
    void switchUser();
    void languageSwitch_data();
    void languageSwitch();
    void versionCheckRetriesUntilItReachesTheServer();
    void versionCheckRunsOncePerProcess();
    void windowOpensBeforeRoleAndVersion_data();
    void windowOpensBeforeRoleAndVersion();
    void draggingAMaximisedWindowRestoresItFirst();

    void settingsButtonOpensTheWindowsOwnDialog();
    void settingsAskTheAdministratorsPasswordFirst();
private:
    bool signIn(const QString &user = QStringLiteral("admin"));

    // Kept from test to test, unlike the signed-in session, which init() and cleanup() open and
    // close. Whatever a test changes in the simulator must therefore be undone in init().
    std::unique_ptr<SimFixture> m_fixture;
    int m_quits = 0;
    int m_restarts = 0;
    // What the replaced restart handler reports, so that a test can play a restart that fails.
    bool m_restartSucceeds = true;
    // Set by a test that stops the simulator. cleanup() then throws the fixture away and init()
    // builds a new one.
    bool m_serverStopped = false;
};

// Runs once. Quit and restart are replaced by counters, since the real ones would end the test
// program in the middle of a run.
void tst_NavigationWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    registerHomePages(PageRegistry::instance().registrar());
    // QSignalSpy keeps the arguments of a signal as QVariants, for which the parameter type must
    // be registered under the name used in the signal.
    qRegisterMetaType<PreviewConfigParam>("PreviewConfigParam");
    QSystem::setQuitHandlerForTest([this] { ++m_quits; });
    QSystem::setRestartHandlerForTest([this] {
        ++m_restarts;
        return m_restartSucceeds;
    });
}

// Puts everything the tests share back to its defaults before each row: the counters, the wait
// before quitting, the full-screen flag, the shortcuts and the login settings. Without this, a
// rebound key or a changed language would reach the next test.
void tst_NavigationWidget::init()
{
    m_quits = 0;
    m_restarts = 0;
    m_restartSucceeds = true;
    NavigationWidget::setQuitWaitMs(0);
    BaseHelper::setFullScreenFlag(false);
    AppConfigHelper::instance()->setShortcutConfig(AppConfigShortcut());
    AppConfigHelper::instance()->setLoginConfig(AppConfigLogin());
    // One simulator for the whole case; a test that stops it gets a new one.
    if (!m_fixture) {
        m_fixture.reset(new SimFixture(QStringLiteral("demo")));
        QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    }
    // Faults injected with a count of -1 last until they are cleared, and the version tests change
    // the reported version. Both are undone before signing in, so that the new session starts
    // against a normal server.
    m_fixture->sim().clearFaults();
    m_fixture->sim().run([](SimServer &server) { server.setServerVersion(SimServer::Options().serverVersion); });
    QVERIFY(signIn());
}

void tst_NavigationWidget::cleanup()
{
    // Undoes the silencing in the quit test. It comes before the logout, so the log manager can
    // send its signals again from there on.
    CuDAXClientLogManager::instance()->blockSignals(false);
    DaxClient::instance()->logout();
    // A running simulator is kept for the next test; one that was stopped can't serve another
    // sign-in.
    if (m_serverStopped) {
        m_fixture.reset();
        m_serverStopped = false;
    }
}

void tst_NavigationWidget::cleanupTestCase()
{
    m_fixture.reset();
}

bool tst_NavigationWidget::signIn(const QString &user)
{
    return m_fixture->signIn(user);
}

// A secondary window has no tray icon, lacks three of the title buttons and doesn't ask before it
// closes. It merely reports the wish to close through closeWnd and leaves the rest to the
// receiver.
void tst_NavigationWidget::secondaryWindowClosesWithoutQuestion()
{
    Window main = makeWindow(true);
    Window second = makeWindow(false);
    QVERIFY(main->findChild<TrayIcon *>());
    QVERIFY(!second->findChild<TrayIcon *>());
    second->show();
    main->show();

    FormTitleWidget *title = second->getTitleWidget();
    // Both windows had to be shown first: a child of a hidden window is never visible, so the
    // check on the main window would fail and the one on the second would prove nothing.
    for (const char *name : {"pushButtonDownLoad", "pushButtonMenu", "pushButtonSet"}) {
        QVERIFY2(!title->findChild<QPushButton *>(name)->isVisible(), name);
        QVERIFY2(main->getTitleWidget()->findChild<QPushButton *>(name)->isVisible(), name);
    }

    QSignalSpy closed(second.get(), &NavigationWidget::closeWnd);
    // The signal must carry the window itself, as the receiver has no other way to tell which of
    // several windows wants to close.
    QTest::mouseClick(title->findChild<QPushButton *>(QStringLiteral("pushButtonClose")), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.at(0).at(0).value<NavigationWidget *>(), second.get());
    QVERIFY(!shownDialog(second.get(), text("TK_ConfirmToLogout")));

    // The window system's close goes the same way and never closes the window itself.
    QVERIFY(!second->close());
    QCOMPARE(closed.count(), 2);
    QVERIFY(second->isVisible());
}

// Closing the main window ends the session, so it must ask first. Until the answer nothing is
// saved and nothing quits.
void tst_NavigationWidget::mainWindowAsksBeforeLoggingOut()
{
    Window main = makeWindow(true);
    main->show();
    QSignalSpy save(main.get(), &NavigationWidget::saveAllConfigParam);
    QTest::mouseClick(main->getTitleWidget()->findChild<QPushButton *>(QStringLiteral("pushButtonClose")),
                      Qt::LeftButton);
    ZNMessageDialog *ask = shownDialog(main.get(), text("TK_ConfirmToLogout"));
    QVERIFY(ask);
    QCOMPARE(dialogTitle(ask), text("TK_LogoutTitle"));
    QCOMPARE(save.count(), 0);
    QCOMPARE(m_quits, 0);

    // Confirming records the logout, saves the layout and ends the program once
    // the log manager has confirmed.
    QTest::mouseClick(ask->findChild<QPushButton *>(QStringLiteral("pushButtonConfirm")), Qt::LeftButton);
    // The window disappears and the layout is saved during the click itself; the quit comes later
    // through the event loop and so is waited for.
    QVERIFY(!main->isVisible());
    QCOMPARE(save.count(), 1);
    QVERIFY(KelvaneTest::waitUntil([this] { return m_quits == 1; }));
    QVERIFY(!main->findChild<TrayIcon *>()->isVisible());
}

// While the lock screen is up, the tray's quit entry must not offer a logout: it would be a way
// round the lock. The window is hidden first so that its coming back can be seen.
void tst_NavigationWidget::closingWhileLockedOnlyShowsTheWindow()
{
    Window main = makeWindow(true);
    main->show();
    auto *lock = main->findChild<LockScreen *>();
    QVERIFY(lock);
    lock->show();
    main->hide();

    // The tray's quit entry while locked.
    Q_EMIT main->findChild<TrayIcon *>()->quitApp();
    QVERIFY(main->isVisible());
    QVERIFY(!shownDialog(main.get(), text("TK_ConfirmToLogout")));
    QCOMPARE(m_quits, 0);
}

void tst_NavigationWidget::logoutNoticeCountsDownThenQuits()
{
    Window main = makeWindow(true);
    Window second = makeWindow(false);
    main->show();
    second->show();
    QSignalSpy save(main.get(), &NavigationWidget::saveAllConfigParam);

    TelvarLogoutNotifyMessage notice;
    notice.set_reason(-6203);
    // notify() returns how many clients were reached. Zero would mean that the wait below had
    // nothing to wait for.
    QVERIFY(m_fixture->sim().notify(notice) > 0);
    ZNMessageDialog *dialog = nullptr;
    // The predicate also stores the dialog it finds, so the pointer is set once the wait has
    // succeeded.
    QVERIFY(KelvaneTest::waitUntil([&] { return (dialog = shownDialog(main.get(), text("TK_LogoutMapChange"))); }));
    QCOMPARE(dialogTitle(dialog), text("TK_LogoutTitle") + QStringLiteral("(10s)"));
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonConfirm"))->text(), text("TK_LogoutNow"));
    QVERIFY(!shownDialog(second.get(), text("TK_LogoutMapChange")));
    const int timer = main->logoutTimerId();
    QVERIFY(timer != 0);

    // Timer events made by hand replace ten seconds of waiting. They carry the real timer's id,
    // because the window counts just the ticks of its own timer; the other event has a foreign id
    // and must leave the count alone.
    QTimerEvent tick(timer);
    QTimerEvent foreign(timer + 1000);
    // The title starts at 10s. The first tick makes it 9s and the tenth 0s, with the window still
    // open. The events are delivered directly and the loop doesn't wait in between, so the real
    // timer gets no chance to add ticks of its own.
    for (int left = 9; left >= 0; --left) {
        QCoreApplication::sendEvent(main.get(), &foreign); // another timer's tick counts nothing
        QCoreApplication::sendEvent(main.get(), &tick);
        QCOMPARE(dialogTitle(dialog), text("TK_LogoutTitle") + QStringLiteral("(%1s)").arg(left));
        if (left == 5) {
            // A second notice during the count-down changes nothing visible.
            main->slotLogoutNotifyReceived(-6201);
            QCOMPARE(main->logoutTimerId(), timer);
            QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("labelText"))->text(), text("TK_LogoutMapChange"));
            QCOMPARE(dialogTitle(dialog), text("TK_LogoutTitle") + QStringLiteral("(5s)"));
        }
    }
    QCOMPARE(save.count(), 0);
    QCOMPARE(m_quits, 0);

    // The eleventh tick starts the quit.
    QCoreApplication::sendEvent(main.get(), &tick);
    // Zero is still shown for a whole second, so the quit belongs to the tick after it. The window
    // hides and saves within that tick; the program's end follows once the logout is through.
    QVERIFY(!main->isVisible());
    QCOMPARE(save.count(), 1);
    QVERIFY(KelvaneTest::waitUntil([this] { return m_quits == 1; }));
    // The secondary window had nothing to finish: one quit only. Neither
    // window has a wait left running that could quit again.
    QTRY_VERIFY(KelvaneTest::isQuiet(main.get()));
    QTRY_VERIFY(KelvaneTest::isQuiet(second.get()));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_quits, 1);
}

// Two ways in which the confirmation the quit waits for never arrives: the connection is gone, or
// the log manager stays silent.
void tst_NavigationWidget::quitEndsTheProgramWithinTheWait_data()
{
    QTest::addColumn<bool>("serverGone");
    QTest::addColumn<bool>("logManagerSilent");
    QTest::newRow("server gone") << true << false;
    QTest::newRow("logout never confirmed") << false << true;
}

// The program must end even if nobody confirms the logout. The wait is set to 300 ms here, and the
// 3000 ms limit leaves a slow machine ample room while still catching a quit that hangs.
void tst_NavigationWidget::quitEndsTheProgramWithinTheWait()
{
    QFETCH(bool, serverGone);
    QFETCH(bool, logManagerSilent);
    Window main = makeWindow(true);
    main->show();
    NavigationWidget::setQuitWaitMs(300);
    if (serverGone) {
        // Set before the simulator is stopped, so that cleanup() drops the fixture even if one of
        // the checks below fails and leaves the test early.
        m_serverStopped = true;
        m_fixture->stop();
        // The client learns of the lost connection a little later. Quitting before that would test
        // a session that still counts as logged in.
        QVERIFY(KelvaneTest::waitUntil([] { return !ClientSession::isLoggedIn(); }));
    }
    // With its signals blocked, the log manager can do its work but can't tell the window about
    // it. cleanup() lifts the block.
    if (logManagerSilent)
        CuDAXClientLogManager::instance()->blockSignals(true);

    QElapsedTimer clock;
    clock.start();
    main->slot_appQuitAction();
    QVERIFY(!main->isVisible());
    QVERIFY(KelvaneTest::waitUntil([this] { return m_quits > 0; }, 3000));
    QVERIFY(clock.elapsed() < 3000);
    // The quit is not run a second time: the 300 ms wait no longer runs.
    QTRY_VERIFY(KelvaneTest::isQuiet(main.get()));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_quits, 1);
}

// The layout mode is a code and not a number of windows: 9 channels give "5" and 2 give "12". With
// 65 channels the mode falls back to "0", but the entry still carries the whole list.
void tst_NavigationWidget::pushedLayout_data()
{
    QTest::addColumn<PushCase>("c");
    QTest::newRow("9 channels, change the open live view") << PushCase{true, 2, 9, true, "5"};
    QTest::newRow("2 channels, may open a live view") << PushCase{true, 1, 2, true, "12"};
    QTest::newRow("65 channels fall back to one window") << PushCase{true, 1, 65, true, "0"};
    QTest::newRow("type 3 is ignored") << PushCase{true, 3, 4, false};
    QTest::newRow("secondary window ignores it") << PushCase{false, 1, 4, false};
}

void tst_NavigationWidget::pushedLayout()
{
    QFETCH(PushCase, c);
    Window window = makeWindow(c.mainWindow);
    QSignalSpy requests(window.get(), &NavigationWidget::clickedItem);

    TelvarUserOperateNotifyMessage notice;
    notice.set_operation_type(c.operationType);
    notice.set_operation_arg(7);
    std::vector<int> channels;
    // The ids go up in steps of three from 100, so they can't be confused with the positions,
    // which count from 1. For 9 channels they run from 100 to 124.
    for (int i = 0; i < c.channels; ++i)
        channels.push_back(100 + i * 3);
    notice.set_channel_ids(channels);
    // Connected after the window, the spy sees the notice once the window has handled it.
    QSignalSpy delivered(DaxClient::instance(), &DaxClient::signalUserOperateNotifyMessage);
    QVERIFY(m_fixture->sim().notify(notice) > 0);
    QVERIFY(delivered.wait());
    // The spy on the client has seen the notice by now, so a count of zero means that the window
    // ignored it, not that it was still on its way.
    if (!c.requested) {
        QCOMPARE(requests.count(), 0);
        return;
    }

    QCOMPARE(requests.count(), 1);
    // The arguments of clickedItem in order: the page to open, here 1 for the live view, the
    // window that asks, the preview entry, and further parameters, which are empty for a pushed
    // layout.
    QCOMPARE(requests.at(0).at(0).toInt(), 1);
    QCOMPARE(requests.at(0).at(1).value<NavigationWidget *>(), window.get());
    const auto entry = requests.at(0).at(2).value<PREVIEWCONFIGPARAM>();
    QCOMPARE(entry.uuid, QStringLiteral("1"));
    QCOMPARE(entry.layoutId, QStringLiteral("-1"));
    QCOMPARE(entry.layoutMode, c.layoutMode);
    QCOMPARE(entry.openMode, 1);
    QCOMPARE(entry.openArg, 7);
    // Type 1 allows a new live view to be opened; type 2 applies the layout to the one already
    // open.
    QCOMPARE(entry.openNewPage, c.operationType == 1);
    QCOMPARE(entry.layoutInfo.size(), c.channels);
    // Each channel is paired with its window position in the order received: the first gives (100,
    // 1), the ninth (124, 9).
    for (int i = 0; i < c.channels; ++i)
        QCOMPARE(entry.layoutInfo.at(i), qMakePair(100 + i * 3, i + 1));
    QVERIFY(requests.at(0).at(3).value<ParamMap>().isEmpty());
}

// Kinds are recognised by the uuid: "-3" has function id 0 and still opens page 46 as instance 1.
// "-11" is no known kind and "abc" is no number, so both are dropped, although the latter has
// function id 3. With RestoreLayout off, the live view opens but without its saved layout.
void tst_NavigationWidget::restorePreviews_data()
{
    QTest::addColumn<RestoreCase>("c");
    QTest::newRow("live view with its layout") << RestoreCase{"2", 1, true, 1, true, 0};
    QTest::newRow("live view without RestoreLayout") << RestoreCase{"1", 1, false, 1, false, 0};
    QTest::newRow("screening kind -3 is instance 1") << RestoreCase{"-3", 0, true, 46, false, 1};
    QTest::newRow("screening instance 2") << RestoreCase{"2", 46, true, 46, false, 2};
    QTest::newRow("AI preview") << RestoreCase{"-1", 14, true, 14, false, 0};
    QTest::newRow("map") << RestoreCase{"-2", 7, true, 7, false, 0};
    QTest::newRow("thermal preview") << RestoreCase{"-9", 55, true, 55, false, 0};
    QTest::newRow("attendance live view") << RestoreCase{"-6", 39, true, 39, false, 0};
    QTest::newRow("monitoring screen") << RestoreCase{"-7", 45, true, 45, false, 0};
    QTest::newRow("unknown kind skipped") << RestoreCase{"-11", 0, true, -1, false, 0};
    QTest::newRow("not a number skipped") << RestoreCase{"abc", 3, true, -1, false, 0};
}

void tst_NavigationWidget::restorePreviews()
{
    QFETCH(RestoreCase, c);
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    login.RestoreLayout = c.restoreLayout;
    AppConfigHelper::instance()->setLoginConfig(login);
    // SavedPreviews outlives the window and the row. Both screening slots are emptied, so an entry
    // left by the row before can't pass for one stored by this row.
    SavedPreviews::set(FunctionTempScreening, 1, PREVIEWCONFIGPARAM());
    SavedPreviews::set(FunctionTempScreening, 2, PREVIEWCONFIGPARAM());

    Window window = makeWindow(true);
    QSignalSpy requests(window.get(), &NavigationWidget::clickedItem);
    PREVIEWCONFIGPARAM entry;
    entry.uuid = c.uuid;
    entry.functionId = c.functionId;
    entry.layoutMode = QStringLiteral("6");
    // Two channels at positions 1 and 2, with layout mode "6". These values tell a request that
    // carries the saved entry from one that carries a default entry, which has no mode and no
    // channels.
    entry.layoutInfo = {{11, 1}, {12, 2}};
    window->restorePreviews({entry});

    if (c.page < 0) {
        QCOMPARE(requests.count(), 0);
        return;
    }
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(0).toInt(), c.page);
    const auto requested = requests.at(0).at(2).value<PREVIEWCONFIGPARAM>();
    QCOMPARE(requested.layoutMode, c.carriesEntry ? QStringLiteral("6") : QString());
    QCOMPARE(requested.layoutInfo.size(), c.carriesEntry ? 2 : 0);
    // Three minus the instance is the other slot: 1 gives 2 and 2 gives 1. That slot must still be
    // empty, which shows that the entry went to its own instance alone.
    if (c.keeperInstance > 0) {
        QCOMPARE(SavedPreviews::get(FunctionTempScreening, c.keeperInstance).uuid, c.uuid);
        QCOMPARE(SavedPreviews::get(FunctionTempScreening, 3 - c.keeperInstance).uuid, QString());
    }
    // For these pages the request carries a default entry and the saved one is left in
    // SavedPreviews, slot 0, under the function of the page.
    if (c.page == 14)
        QCOMPARE(SavedPreviews::get(FunctionFaceRecognition, 0).uuid, c.uuid);
    // The map and the monitoring screen keep entries of their own.
    if (c.page == 7)
        QCOMPARE(SavedPreviews::get(FunctionElectronicMap, 0).uuid, c.uuid);
    // The monitoring screen is kept under its own number, 45. The second check makes sure it
    // didn't also land in the map's entry, which would restore the map wrongly.
    if (c.page == 45) {
        QCOMPARE(SavedPreviews::get(45, 0).uuid, c.uuid);
        QVERIFY(SavedPreviews::get(FunctionElectronicMap, 0).uuid != c.uuid);
    }
    if (c.page == 55)
        QCOMPARE(SavedPreviews::get(FunctionThermalPreview, 0).uuid, c.uuid);
    if (c.page == 39)
        QCOMPARE(SavedPreviews::get(FunctionAttendancePreview, 0).uuid, c.uuid);
}

// The keys are the defaults unless a row rebinds them. When two settings share a key, the entries
// are tried in a fixed order and the first one the user has the right to wins: with F2 also bound
// to DeviceManagement, admin gets page 3, while guard, who lacks that right, gets full screen.
void tst_NavigationWidget::hotKeys_data()
{
    QTest::addColumn<KeyCase>("c");
    const QString admin = QStringLiteral("admin");
    const QString guard = QStringLiteral("guard");
    QTest::newRow("F3 opens the live view") << KeyCase{admin, Qt::Key_F3, Qt::NoModifier, Outcome::Page, 1};
    QTest::newRow("F4 opens playback") << KeyCase{guard, Qt::Key_F4, Qt::NoModifier, Outcome::Page, 2};
    QTest::newRow("F5 opens real-time alarms") << KeyCase{guard, Qt::Key_F5, Qt::NoModifier, Outcome::Page, 8};
    QTest::newRow("F7 opens users for admin") << KeyCase{admin, Qt::Key_F7, Qt::NoModifier, Outcome::Page, 10};
    QTest::newRow("F7 without the right is passed on")
            << KeyCase{guard, Qt::Key_F7, Qt::NoModifier, Outcome::PassedOn};
    QTest::newRow("F8 without the right is passed on")
            << KeyCase{guard, Qt::Key_F8, Qt::NoModifier, Outcome::PassedOn};
    QTest::newRow("F2 full screen") << KeyCase{guard, Qt::Key_F2, Qt::NoModifier, Outcome::FullScreen};
    QTest::newRow("F9 snapshot") << KeyCase{guard, Qt::Key_F9, Qt::NoModifier, Outcome::Snapshot};
    QTest::newRow("Ctrl+R recording") << KeyCase{guard, Qt::Key_R, Qt::ControlModifier, Outcome::Record};
    QTest::newRow("F10 locks") << KeyCase{guard, Qt::Key_F10, Qt::NoModifier, Outcome::Lock};
    QTest::newRow("F1 without help files") << KeyCase{guard, Qt::Key_F1, Qt::NoModifier, Outcome::Tip};
    // The settings page is not built yet: the key says so.
    QTest::newRow("F6 settings not in this version yet") << KeyCase{admin, Qt::Key_F6, Qt::NoModifier, Outcome::Tip};
    QTest::newRow("Escape outside full screen is swallowed")
            << KeyCase{guard, Qt::Key_Escape, Qt::NoModifier, Outcome::Nothing};
    QTest::newRow("Escape in full screen ends it")
            << KeyCase{guard, Qt::Key_Escape, Qt::NoModifier, Outcome::FullScreen, -1, {}, true};
    QTest::newRow("bare modifier is swallowed") << KeyCase{guard, Qt::Key_Shift, Qt::ShiftModifier, Outcome::Nothing};
    QTest::newRow("unbound key is passed on") << KeyCase{guard, Qt::Key_Q, Qt::ControlModifier, Outcome::PassedOn};
    QTest::newRow("same key twice: the earlier entry wins")
            << KeyCase{admin, Qt::Key_F3, Qt::NoModifier, Outcome::Page, 1, {{"UserManagement", "F3"}}};
    QTest::newRow("same key twice: a missing right lets the later entry run")
            << KeyCase{guard, Qt::Key_F2, Qt::NoModifier, Outcome::FullScreen, -1, {{"DeviceManagement", "F2"}}};
    QTest::newRow("same key twice: with the right the page entry runs")
            << KeyCase{admin, Qt::Key_F2, Qt::NoModifier, Outcome::Page, 3, {{"DeviceManagement", "F2"}}};
    QTest::newRow("rebound key")
            << KeyCase{guard, Qt::Key_L, Qt::ControlModifier, Outcome::Lock, -1, {{"LockScreen", "Ctrl+L"}}};
}

void tst_NavigationWidget::hotKeys()
{
    QFETCH(KeyCase, c);
    // init() has already signed in admin, so just the rows for another user need a new logon.
    if (c.user != QLatin1String("admin"))
        QVERIFY(signIn(c.user));
    AppConfigShortcut keys;
    // Copies the row's bindings into the matching settings. A name without a branch here is
    // ignored, so a row that rebinds another setting needs a branch of its own.
    for (const auto &b : c.bindings) {
        if (b.first == QLatin1String("UserManagement"))
            keys.UserManagement = b.second;
        else if (b.first == QLatin1String("DeviceManagement"))
            keys.DeviceManagement = b.second;
        else if (b.first == QLatin1String("LockScreen"))
            keys.LockScreen = b.second;
    }
    AppConfigHelper::instance()->setShortcutConfig(keys);
    BaseHelper::setFullScreenFlag(c.fullScreen);

    Window window = makeWindow(true);
    window->show();
    QSignalSpy pages(window.get(), &NavigationWidget::clickedItem);
    QSignalSpy full(window.get(), &NavigationWidget::fullScreen);
    QSignalSpy snap(window.get(), &NavigationWidget::snapshoot);
    QSignalSpy record(window.get(), &NavigationWidget::ctrlRecord);
    auto *lock = window->findChild<LockScreen *>();

    // Sent straight to the window, which makes the result independent of the keyboard focus. The
    // event is kept on the stack so that its accepted flag can be read afterwards.
    QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
    QCoreApplication::sendEvent(window.get(), &press);

    // The possible effects are checked together, so a key that does the right thing and something
    // else besides also fails.
    QCOMPARE(pages.count(), c.outcome == Outcome::Page ? 1 : 0);
    if (c.outcome == Outcome::Page)
        QCOMPARE(pages.at(0).at(0).toInt(), c.page);
    QCOMPARE(full.count(), c.outcome == Outcome::FullScreen ? 1 : 0);
    QCOMPARE(snap.count(), c.outcome == Outcome::Snapshot ? 1 : 0);
    QCOMPARE(record.count(), c.outcome == Outcome::Record ? 1 : 0);
    QCOMPARE(lock->isVisible(), c.outcome == Outcome::Lock);
    auto *tip = window->findChild<QLabel *>(QStringLiteral("labelBaseTips"));
    QCOMPARE(tip && tip->isVisible(), c.outcome == Outcome::Tip);
    if (c.outcome == Outcome::Tip)
        QCOMPARE(tip->text(), text(c.key == Qt::Key_F6 ? "TK_FeatureNotAvailableYet" : "TK_HelpDocumentNotFound"));
    // A key event starts out accepted and stays so unless a handler ignores it. Ignoring is how
    // the window passes a key on; swallowed keys such as a bare Shift stay accepted without having
    // any effect.
    QCOMPARE(press.isAccepted(), c.outcome != Outcome::PassedOn);
    // Unlocks with the password of the user who is signed in, so that a row that locks doesn't end
    // with the lock screen still up.
    if (lock->isVisible()) {
        lock->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(m_fixture->password(c.user));
        QTest::mouseClick(lock->findChild<QPushButton *>(QStringLiteral("pushBtnUnlock")), Qt::LeftButton);
    }
}

// F12 switches the effective mode between the configured value and 0 and never touches the
// configuration itself. An alarm configured silent stays at (0, 0); the other one goes from (0, 2)
// to (2, 2) and back. The window's flag is 0 while sound is on and 1 while it is off.
void tst_NavigationWidget::alarmSoundKeyTogglesEffectiveModesOnly()
{
    AppConfigHelper *config = AppConfigHelper::instance();
    ConfigAlarm silentDefault; // configured: no sound
    silentDefault.soundMode = 0;
    silentDefault.configSoundMode = 0;
    ConfigAlarm motion;
    motion.alarmTypeCode = 201;
    motion.soundMode = 0;
    motion.configSoundMode = 2;
    QVERIFY(config->setConfigAlarmList({silentDefault, motion}));

    // Reads the list from the configuration on each call, so the result is what was stored and not
    // a copy taken before the key press.
    const auto modes = [config] {
        QVector<QPair<int, int>> out; // (effective, configured) by type
        for (const ConfigAlarm &a : config->getConfigAlarmList())
            out.append(qMakePair(a.soundMode, a.configSoundMode));
        return out;
    };
    Window first = makeWindow(true);
    Window second = makeWindow(false);
    QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);

    QCoreApplication::sendEvent(first.get(), &f12);
    QCOMPARE(first->alarmSoundFlag(), 0);
    QCOMPARE(modes(), (QVector<QPair<int, int>>{{0, 0}, {2, 2}}));

    QCoreApplication::sendEvent(first.get(), &f12);
    QCOMPARE(first->alarmSoundFlag(), 1);
    QCOMPARE(modes(), (QVector<QPair<int, int>>{{0, 0}, {0, 2}}));

    // Each window keeps its own flag: the other window's first press turns sound on.
    QCoreApplication::sendEvent(second.get(), &f12);
    QCOMPARE(second->alarmSoundFlag(), 0);
    QCOMPARE(modes(), (QVector<QPair<int, int>>{{0, 0}, {2, 2}}));
}

// Switching the user starts a new instance and then ends this one. The second row covers a new
// instance that could not be started.
void tst_NavigationWidget::switchUser_data()
{
    QTest::addColumn<bool>("restartSucceeds");
    QTest::newRow("restarted") << true;
    QTest::newRow("restart failed") << false;
}

void tst_NavigationWidget::switchUser()
{
    QFETCH(bool, restartSucceeds);
    m_restartSucceeds = restartSucceeds;
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    // Switched on beforehand, as the default could hide the effect. Were it left on, the new
    // instance would sign the same user in again at once.
    login.loginAuto = true;
    AppConfigHelper::instance()->setLoginConfig(login);

    Window main = makeWindow(true);
    main->show();
    QSignalSpy save(main.get(), &NavigationWidget::saveAllConfigParam);
    QKeyEvent f11(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
    QCoreApplication::sendEvent(main.get(), &f11);

    QVERIFY(!AppConfigHelper::instance()->getLoginConfig().loginAuto);
    QCOMPARE(save.count(), 1);
    // The restart is tried once, and the quit depends on its result. The layout is saved and the
    // automatic login is switched off in both rows.
    QCOMPARE(m_restarts, 1);
    QCOMPARE(m_quits, restartSucceeds ? 1 : 0);
    // Without a new instance the operator keeps the window.
    QCOMPARE(main->isVisible(), !restartSucceeds);
}

// The three rows cover a choice that changes nothing, one with an item-size sheet of its own, and
// one without, for which the plain skin is expected and the sheet is written as an empty string.
void tst_NavigationWidget::languageSwitch_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("sheet"); // item-size sheet expected afterwards; "same" for unchanged
    QTest::newRow("the language already set") << int(QLocale::English) << int(QLocale::English) << "same";
    QTest::newRow("to English") << int(QLocale::Chinese) << int(QLocale::English) << ":qss/itemsize/en.css";
    QTest::newRow("to Chinese, no sheet of its own") << int(QLocale::English) << int(QLocale::Chinese) << "";
}

void tst_NavigationWidget::languageSwitch()
{
    QFETCH(int, stored);
    QFETCH(int, chosen);
    QFETCH(QString, sheet);
    AppStyleHelper::initResources();
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    login.LanguageID = stored;
    AppConfigHelper::instance()->setLoginConfig(login);
    // A state that differs from every expected result.
    QVERIFY(AppStyleHelper::loadQss(QStringLiteral(":qss/itemsize/rus.css")));
    // Taken with the Russian sheet loaded. If the switch did not touch the style at all, the text
    // would stay equal to this one and the rows that expect a change would fail.
    const QString before = AppStyleHelper::currentStyleSheet();

    // The menu entries can be told apart by their text alone, so the name shown for the chosen
    // language is looked up first.
    QString chosenName;
    for (const auto &l : AppTranslationHelper::instance()->getSupportLanguages()) {
        if (l.id == chosen)
            chosenName = l.name;
    }
    QVERIFY(!chosenName.isEmpty());

    Window main = makeWindow(true);
    main->show();
    bool triggered = false;
    // Queued before the click, because the click does not return while the menu is open. The timer
    // fires inside the menu's own event loop, picks the language and closes the menu. If no menu
    // is open by then, triggered stays false and the check after the click fails.
    QTimer::singleShot(0, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *entry : menu->actions()) {
            if (entry->text() != text("TK_Language") || !entry->menu())
                continue;
            for (QAction *language : entry->menu()->actions()) {
                if (language->text() == chosenName) {
                    language->trigger();
                    triggered = true;
                }
            }
        }
        // Ends the menu's event loop so that the click can return; without it the test would hang
        // here.
        menu->close();
    });
    QTest::mouseClick(main->getTitleWidget()->findChild<QPushButton *>(QStringLiteral("pushButtonMenu")),
                      Qt::LeftButton);
    QVERIFY(triggered);

    QCOMPARE(AppConfigHelper::instance()->getLoginConfig().LanguageID, chosen);
    QCOMPARE(int(AppTranslationHelper::instance()->getCurrentLanguage()), chosen);
    const QString after = AppStyleHelper::currentStyleSheet();
    // Choosing the language already in use must leave the style sheet alone, so the Russian sheet
    // loaded above is still in place.
    if (sheet == QLatin1String("same")) {
        QCOMPARE(after, before);
    } else {
        QVERIFY(after != before);
        // The same sheet applied by hand gives the same result.
        if (sheet.isEmpty())
            AppStyleHelper::setStyle(AppStyleHelper::SkinDeep);
        else
            QVERIFY(AppStyleHelper::loadQss(sheet));
        QCOMPARE(after, AppStyleHelper::currentStyleSheet());
    }
    // The translation belongs to the whole program, so it goes back to English for the tests that
    // follow.
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
}

// A check that got no answer doesn't count as done: the next showing tries again. Once a differing
// version has been reported, neither this window nor another one repeats the warning.
void tst_NavigationWidget::versionCheckRetriesUntilItReachesTheServer()
{
    NavigationWidget::resetServerVersionCheck();
    m_fixture->sim().run([](SimServer &server) { server.setServerVersion(QStringLiteral("V0.9_201901")); });
    // The count of -1 keeps the refusal in force until clearFaults(), however many show events the
    // window system adds.
    m_fixture->sim().injectFault({"TelvarGetServerParamRequestMessage", SimFault::ErrorCode,
                                  TelvarError::Timeout, -1});
    Window main = makeWindow(true);
    main->show();
    // The window system's own show and expose events also find no server.
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(main.get()) == 0; }));
    QVERIFY(!shownDialog(main.get(), text("TK_VersionWarning")));

    // The next showing tries again and warns about the differing version.
    m_fixture->sim().clearFaults();
    // Hiding and showing again produces a new show event, and that is what starts the next
    // attempt.
    main->hide();
    main->show();
    ZNMessageDialog *warning = nullptr;
    QVERIFY(KelvaneTest::waitUntil([&] { return (warning = shownDialog(main.get(), text("TK_VersionWarning"))); }));
    QCOMPARE(dialogTitle(warning), text("TK_Warning"));
    // There is nothing to decide, so the warning can just be acknowledged. It is hidden afterwards
    // so that the later checks would notice a new one.
    QVERIFY(!warning->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->isVisible());
    warning->hide();

    // Warned once: later showings of any window ask no more.
    Window other = makeWindow(false);
    other->show();
    main->hide();
    main->show();
    // Both windows are given time to receive their answers. Checking earlier would miss a warning
    // that was still on its way.
    QVERIFY(KelvaneTest::waitUntil([&] {
        return ClientRequest::pendingCount(main.get()) == 0 && ClientRequest::pendingCount(other.get()) == 0;
    }));
    QVERIFY(!shownDialog(main.get(), text("TK_VersionWarning")));
    QVERIFY(!shownDialog(other.get(), text("TK_VersionWarning")));
}

// The counterpart to the test above: a check that found the right version is final for the
// process, even if the server reports another one later.
void tst_NavigationWidget::versionCheckRunsOncePerProcess()
{
    NavigationWidget::resetServerVersionCheck();
    // By default the simulator reports this build's own version.
    Window main = makeWindow(true);
    main->show();
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(main.get()) == 0; }));
    QVERIFY(!shownDialog(main.get(), text("TK_VersionWarning")));

    m_fixture->sim().run([](SimServer &server) { server.setServerVersion(QStringLiteral("V9.9_209901")); });
    main->hide();
    main->show();
    // Read right after show() with no event loop in between, so a zero means that no request was
    // made rather than that one was already answered.
    QCOMPARE(ClientRequest::pendingCount(main.get()), 0); // nothing asked
    QVERIFY(!shownDialog(main.get(), text("TK_VersionWarning")));
}

void tst_NavigationWidget::windowOpensBeforeRoleAndVersion_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("answers late") << int(SimFault::Delay);
    QTest::newRow("answers refused") << int(SimFault::ErrorCode);
}

// The window opens and shows at once; the role in the user panel and the
// version warning follow the answers, and a refused one leaves the panel
// empty and the check to the next showing.
void tst_NavigationWidget::windowOpensBeforeRoleAndVersion()
{
    QFETCH(int, fault);
    // The same fields of the fault serve both rows: the value is a delay of 500 ms in the first
    // and an error code in the second.
    const bool late = fault == SimFault::Delay;
    const int value = late ? 500 : TelvarError::Timeout;
    NavigationWidget::resetServerVersionCheck();
    m_fixture->sim().run([](SimServer &server) { server.setServerVersion(QStringLiteral("V0.9_201901")); });
    // Refusals hold until cleared: the window system's own show events ask too.
    const int count = late ? 1 : -1;
    m_fixture->sim().injectFault({"TelvarGetRoleRequestMessage", SimFault::Kind(fault), value, count});
    m_fixture->sim().injectFault({"TelvarGetServerParamRequestMessage", SimFault::Kind(fault), value, count});
    Window main = makeWindow(true);
    main->show();
    // The role and the version are both on their way, nothing shown of them yet.
    QCOMPARE(ClientRequest::pendingCount(main.get()), 2);
    QVERIFY(!shownDialog(main.get(), text("TK_VersionWarning")));
    // A second window shown meanwhile does not ask for the version again.
    Window other = makeWindow(false);
    other->show();
    // The one request is for this window's own role. The version is asked for once per process,
    // and the main window's question is still open.
    QCOMPARE(ClientRequest::pendingCount(other.get()), 1);
    // Destroyed while its request may still be open; from here on just the main window is watched.
    other.reset();
    // Opens the user panel before the role is known. It has to appear all the same, empty for now,
    // instead of holding up the window.
    main->slotEnterUserWidget();
    auto *panel = main->findChild<QLabel *>(QStringLiteral("userLabel"));
    QVERIFY(panel && panel->isVisible());
    QVERIFY(panel->text().isEmpty());

    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(main.get()) == 0; }));
    if (late) {
        // The panel on show fills in when the role is known.
        QVERIFY(panel->text().contains(text("TK_LoginTime")));
        QVERIFY(shownDialog(main.get(), text("TK_VersionWarning")));
    } else {
        // Nothing is filled in from a refused answer, and the version check remains open for the
        // next showing.
        QVERIFY(panel->text().isEmpty());
        QVERIFY(!shownDialog(main.get(), text("TK_VersionWarning")));
        // The next showing asks again, and warns.
        m_fixture->sim().clearFaults();
        main->hide();
        main->show();
        QVERIFY(KelvaneTest::waitUntil([&] { return shownDialog(main.get(), text("TK_VersionWarning")) != nullptr; }));
    }
}

// Dragging the title bar of a maximised window first brings it back to 1280 by 720 and then places
// it. The button's "stated" property names what the next click will do, so it reads "Restore"
// while the window is maximised and "Maximize" after that.
void tst_NavigationWidget::draggingAMaximisedWindowRestoresItFirst()
{
    Window main = makeWindow(true, 1);
    main->showMaximized();
    QPushButton *max = main->getTitleWidget()->findChild<QPushButton *>(QStringLiteral("pushButtonMax"));
    QCOMPARE(max->property("stated").toString(), QStringLiteral("Restore"));
    QSignalSpy moved(main.get(), &NavigationWidget::moveNavigatiomWidget);

    // The second point is where the window ends up, here (120, 90). One signal has to do both:
    // leave the maximised state and move the window.
    Q_EMIT main->getTitleWidget()->moveDistance(QPoint(400, 300), QPoint(120, 90));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(main->wndState(), 0);
    QCOMPARE(max->property("stated").toString(), QStringLiteral("Maximize"));
    QCOMPARE(main->size(), QSize(1280, 720));
    QCOMPARE(main->pos(), QPoint(120, 90));

    // A normal window only follows the pointer; the maximise button maximises it again.
    Q_EMIT main->getTitleWidget()->moveDistance(QPoint(420, 310), QPoint(140, 100));
    QCOMPARE(main->wndState(), 0);
    QCOMPARE(main->pos(), QPoint(140, 100));
    // After the drags the button must be in step with the real state, so that one click maximises
    // again.
    QTest::mouseClick(max, Qt::LeftButton);
    QCOMPARE(main->wndState(), 1);
    QCOMPARE(max->property("stated").toString(), QStringLiteral("Restore"));
}

void tst_NavigationWidget::settingsButtonOpensTheWindowsOwnDialog()
{
    // Registered here and not in initTestCase(): hotKeys(), which runs earlier, expects the
    // settings key to find no page yet.
    registerSettingsPages(PageRegistry::instance().registrar());
    Window main = makeWindow(true);
    Window second = makeWindow(false);
    main->show();
    auto *dialog = main->findChild<SystemWidget *>();
    QVERIFY(dialog && dialog->isHidden());
    // Each window has a dialog of its own.
    QVERIFY(second->findChild<SystemWidget *>() && second->findChild<SystemWidget *>() != dialog);

    QTest::mouseClick(main->getTitleWidget()->findChild<QPushButton *>(QStringLiteral("pushButtonSet")), Qt::LeftButton);
    QTRY_VERIFY(dialog->isVisible());
    // Saving closes the dialog, so the confirmation has to appear in the window behind it.
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonSave")), Qt::LeftButton);
    QVERIFY(dialog->isHidden());
    // The search is limited to direct children. The dialog and other widgets inside the window can
    // have a tip label of the same name, and a deep search might return one of those.
    auto *tip = main->findChild<QLabel *>(QStringLiteral("labelBaseTips"), Qt::FindDirectChildrenOnly);
    QVERIFY(tip && tip->isVisible());
    QCOMPARE(tip->text(), text("TK_SaveSuccess"));
    // The service registry is shared by the whole process, so the settings service must not
    // outlast the window that was just tested.
    ServiceRegistry::instance().withdraw<LocalSettings>();
}

// An edition with the function asks anyone but the administrator for the
// administrator's password, which the server checks, before the settings
// open.
void tst_NavigationWidget::settingsAskTheAdministratorsPasswordFirst()
{
    registerSettingsPages(PageRegistry::instance().registrar());
    AppConfigOEM oem = AppConfigHelper::instance()->getOEMConfig();
    const AppConfigOEM before = oem;
    // The functions form one comma-separated text. The wanted one stands second and after a blank,
    // so the list has to be split and trimmed to find it.
    oem.customizationFuncs = QStringLiteral("Func_Other, Func_PasswordAgainAuth");
    AppConfigHelper::instance()->setOEMConfig(oem);
    // Runs on each way out of the test, also when a check fails and returns early. The old
    // settings are captured by value and so remain available until then.
    const auto restore = qScopeGuard([before] {
        AppConfigHelper::instance()->setOEMConfig(before);
        ServiceRegistry::instance().withdraw<LocalSettings>();
    });
    // The session from init() belongs to admin, who is not asked for the password. The test needs
    // an ordinary user.
    DaxClient::instance()->logout();
    QVERIFY(signIn(QStringLiteral("guard")));
    Window main = makeWindow(true);
    main->show();
    auto *settings = main->findChild<SystemWidget *>();
    QVERIFY(settings);
    auto *button = main->getTitleWidget()->findChild<QPushButton *>(QStringLiteral("pushButtonSet"));
    QTest::mouseClick(button, Qt::LeftButton);
    auto *auth = main->findChild<AuthUserInfoWidget *>();
    QVERIFY(auth && auth->isVisible());
    QVERIFY(settings->isHidden());
    auto *password = auth->findChild<QLineEdit *>(QStringLiteral("lineEditPassword"));
    auto *ok = auth->findChild<QPushButton *>(QStringLiteral("pushButtonOK"));
    // Nothing goes without a password; 32 characters at most.
    QSignalSpy confirmed(auth, &AuthUserInfoWidget::signalConfirm);
    // With an empty field the hint appears as the placeholder, and the pending count shows that
    // the server was not asked.
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(password->placeholderText(), text("TK_PasswordEmpty"));
    QCOMPARE(ClientRequest::pendingCount(auth), 0);
    // Forty letters are typed and 32 arrive: the field itself enforces the limit.
    QTest::keyClicks(password, QString(40, QLatin1Char('x')));
    QCOMPARE(password->text().size(), 32);
    // The guard's own password is not the administrator's: the dialog stays.
    password->setText(m_fixture->password(QStringLiteral("guard")));
    // The password is right for guard but wrong for the administrator. After the server's refusal
    // the prompt stays open with its text kept, so that it can be corrected.
    QTest::mouseClick(ok, Qt::LeftButton);
    QTRY_COMPARE(ClientRequest::pendingCount(auth), 0);
    QVERIFY(confirmed.isEmpty());
    QVERIFY(auth->isVisible());
    QVERIFY(!password->text().isEmpty());
    QTRY_VERIFY(auth->findChild<QLabel *>(QStringLiteral("labelBaseTips"))
                && auth->findChild<QLabel *>(QStringLiteral("labelBaseTips"))->text() == text("TK_AuthPasswordFailed"));
    QVERIFY(settings->isHidden());
    // Given up: the settings stay closed.
    auth->shortcutClose();
    // The prompt reports its outcome through the signal's number: 0 when it is given up, 1 when
    // the password was accepted.
    QCOMPARE(confirmed.size(), 1);
    QCOMPARE(confirmed.first().first().toInt(), 0);
    QVERIFY(settings->isHidden());
    // The eye shows the password; the next prompt keeps that but not the text.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(auth->isVisible());
    auth->findChild<QAction *>(QStringLiteral("actionViewPassword"))->trigger();
    auth->close();
    // Closing the prompt counts as giving up as well and sends its own signal.
    QCOMPARE(confirmed.size(), 2);
    QTest::mouseClick(button, Qt::LeftButton);
    // The same prompt object is used again. The text must be gone, as it would otherwise be
    // readable now, while the choice to show it is kept.
    QVERIFY(password->text().isEmpty());
    QCOMPARE(password->echoMode(), QLineEdit::Normal);
    password->setText(m_fixture->password(QStringLiteral("admin")));
    QTest::mouseClick(ok, Qt::LeftButton);
    // The settings open after the server has confirmed the password, so this is waited for and not
    // checked at once.
    QTRY_VERIFY(settings->isVisible());
    QVERIFY(auth->isHidden());
    QCOMPARE(confirmed.last().first().toInt(), 1);
}

// Starts the widget application and runs the slots in declared order. Several tests rely on that
// order, as the page registry and the simulator are shared between them.
QTEST_MAIN(tst_NavigationWidget)
#include "tst_navigationwidget.moc"
