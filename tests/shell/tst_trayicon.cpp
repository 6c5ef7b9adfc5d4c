// The tray icon: clicks and menu choices become showWindow() and quitApp();
// the program's icon is read once; the menu follows the language.

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "shell/window/trayicon.h"
#include "shell/window/traymenu.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>

// Drives a TrayIcon without a real notification area: activations are emitted and menu actions
// triggered by hand, while signal spies count what comes out. The icon test works on its own copy
// of the icon file, because it deletes that file to tell a cached icon from a reloaded one. The
// icon directory and the language outlive a single TrayIcon, so cleanup() resets both after each
// test function and data row.
class tst_TrayIcon : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void activation_data();
    void activation();
    void menuChoices();
    void iconIsReadOnce();
    void menuFollowsTheLanguage();
    void shipsTheIconBesideTheProgram();

private:
    static QStringList menuTexts(QMenu *menu);
};

void tst_TrayIcon::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_TrayIcon::cleanup()
{
    // iconIsReadOnce() leaves the directory set to a QTemporaryDir that is deleted when that test
    // returns.
    TrayIcon::setIconDirectory(QString());
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    // Delivers the language events still queued, so that none is left over for the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

// A separator becomes "|", so one list comparison checks the texts, their order and the number of
// separators.
QStringList tst_TrayIcon::menuTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}

void tst_TrayIcon::activation_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("shows");
    QTest::newRow("single click") << int(QSystemTrayIcon::Trigger) << 1;
    QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << 1;
    QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << 1;
    QTest::newRow("right click opens the menu only") << int(QSystemTrayIcon::Context) << 0;
    QTest::newRow("unknown") << int(QSystemTrayIcon::Unknown) << 0;
}

void tst_TrayIcon::activation()
{
    QFETCH(int, reason);
    QFETCH(int, shows);
    TrayIcon tray;
    QVERIFY(!tray.isVisible());
    QSignalSpy show(&tray, &TrayIcon::showWindow);
    QSignalSpy quit(&tray, &TrayIcon::quitApp);
    // Signals are public in Qt 5, so the test can emit this one as the platform would. The counts
    // are read without an event loop in between, so showWindow() has to follow synchronously.
    emit tray.activated(QSystemTrayIcon::ActivationReason(reason));
    QCOMPARE(show.count(), shows);
    QCOMPARE(quit.count(), 0);
}

void tst_TrayIcon::menuChoices()
{
    TrayIcon tray;
    auto *menu = qobject_cast<TrayMenu *>(tray.contextMenu());
    QVERIFY(menu);
    QSignalSpy show(&tray, &TrayIcon::showWindow);
    QSignalSpy quit(&tray, &TrayIcon::quitApp);
    menu->findChild<QAction *>(QStringLiteral("actionShowWindow"))->trigger();
    QCOMPARE(show.count(), 1);
    QCOMPARE(quit.count(), 0);
    menu->findChild<QAction *>(QStringLiteral("actionQuit"))->trigger();
    QCOMPARE(show.count(), 1);
    QCOMPARE(quit.count(), 1);
    tray.showMainWindow();
    QCOMPARE(show.count(), 2);
}

void tst_TrayIcon::iconIsReadOnce()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("image/logo")));
    const QString file = dir.filePath(QStringLiteral("image/logo/appIcon.ico"));
    QVERIFY(QFile::copy(QStringLiteral(KELVANE_SOURCE_DIR "/resources/image/logo/appIcon.ico"), file));
    TrayIcon::setIconDirectory(dir.path());

    TrayIcon tray;
    QVERIFY(tray.icon().isNull());
    tray.setIconState(1);
    QVERIFY(!tray.icon().isNull());
    // Every size of the file, read at once.
    QVERIFY(tray.icon().availableSizes().contains(QSize(16, 16)));
    QVERIFY(tray.icon().availableSizes().contains(QSize(64, 64)));

    // The same state again does not set the icon again.
    tray.setIcon(QIcon());
    // The icon was cleared without going through setIconState(), so the object still counts as
    // being in state 1. Had the call set the icon again, it would not be null below.
    tray.setIconState(1);
    QVERIFY(tray.icon().isNull());

    // State 0 is no icon; back to 1 the icon comes from the cache, not the file.
    tray.setIconState(0);
    QVERIFY(tray.icon().isNull());
    // The removal itself is verified: with the file still there, a second read would pass for a
    // cache hit.
    QVERIFY(QFile::remove(file));
    tray.setIconState(1);
    QVERIFY(!tray.icon().isNull());
    QVERIFY(tray.icon().availableSizes().contains(QSize(32, 32)));

    // Shown with or without a notification area on this desktop.
    tray.setVisible(true);
    QVERIFY(tray.isVisible());
}

void tst_TrayIcon::menuFollowsTheLanguage()
{
    TrayIcon tray;
    // The pointer is fetched once and used to the end, so a language change must refill this menu,
    // not replace it.
    QMenu *menu = tray.contextMenu();
    const QStringList english = menuTexts(menu);
    QCOMPARE(english, (QStringList{AppLanguageTr::translate("TK_ShowWindow"), QStringLiteral("|"),
                                   AppLanguageTr::translate("TK_Quit")}));

    AppTranslationHelper::instance()->changeAppTranslation(QLocale::Chinese);
    const QStringList chinese = {AppLanguageTr::translate("TK_ShowWindow"), QStringLiteral("|"),
                                 AppLanguageTr::translate("TK_Quit")};
    // Without this check, missing translations would make both lists equal and the comparison
    // below would prove nothing.
    QVERIFY(chinese != english);
    // The menu may follow only when a queued event is handled; QTRY_COMPARE keeps processing
    // events and retrying, by default for up to five seconds.
    QTRY_COMPARE(menuTexts(menu), chinese);

    // A second change leaves one separator, and the new actions still work.
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    QTRY_COMPARE(menuTexts(menu), english);
    QSignalSpy quit(&tray, &TrayIcon::quitApp);
    menu->actions().constLast()->trigger();
    QCOMPARE(quit.count(), 1);
}

void tst_TrayIcon::shipsTheIconBesideTheProgram()
{
    // The build copies the program's pictures beside the executable.
    QVERIFY(QFile::exists(QStringLiteral(KELVANE_BINARY_DIR "/src/main/image/logo/appIcon.ico")));
}

QTEST_MAIN(tst_TrayIcon)
#include "tst_trayicon.moc"
