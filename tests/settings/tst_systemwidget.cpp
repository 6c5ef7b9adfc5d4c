// The local settings dialog against a configuration folder of its own (a
// temporary home): what a save stores, what restore defaults stores, the
// autostart entry written only on a change, the language switched only when
// it changed, input that is refused with config.ini left as it was, the
// hot-key capture, the log export, the section icons and the factory the
// windows open it from.

#include "settings/alarmwidget.h"
#include "clientlib/config/appconfigrecords.h"
#include "settings/logexport.h"
#include "settings/settingspages.h"
#include "settings/settingssections.h"
#include "clientlib/widgets/filechooser.h"
#include "settings/settingslogkinds.h"
#include "settings/systemwidget.h"
#include "message/usermessages.h"
#include "sim/handlers/user.h"
#include "sim/store/simtable.h"
#include "shell/pageapi/localsettings.h"
#include "shell/pageapi/serviceregistry.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QPushButton>

#include <map>
#include <string>

namespace {

// Shorthand for the singleton, through which the tests set up records before an action and check
// them after it.
AppConfigHelper *config()
{
    return AppConfigHelper::instance();
}

// The lookup happens at the call, in the language in force at that moment, so an expected text
// must be fetched under the same language the dialog shows.
QString text(const char *key)
{
    return AppLanguageTr::translate(QLatin1String(key));
}

// A file that can't be opened gives the same empty array as an empty file. A before-and-after
// comparison therefore has to check first that the bytes aren't empty, or a missing file would
// compare equal to itself.
QByteArray configBytes()
{
    QFile f(AppConfigHelper::getConfigFilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The words of an autostart Exec value as a desktop session splits them.
QStringList execArguments(const QByteArray &entry)
{
    // With several Exec lines the last one wins, and with none the result is an empty list.
    QString exec;
    for (const QString &line : QString::fromUtf8(entry).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Exec=")))
            exec = line.mid(5);
    }
    // The string escapes of the file, then the field codes, then the quoting.
    QString value;
    // First pass: a backslash is dropped and the character after it is taken literally. Four
    // backslashes in the file become two here, and inside quotes the last pass turns those two
    // into one.
    for (int i = 0; i < exec.size(); ++i) {
        if (exec.at(i) == QLatin1Char('\\') && i + 1 < exec.size()) {
            value += exec.at(++i);
            continue;
        }
        value += exec.at(i);
    }
    // This has to follow the escape pass and come before the splitting, the order in which the
    // value is decoded. Just the doubled percent sign is handled; another field code would stay in
    // the words as it is.
    value.replace(QStringLiteral("%%"), QStringLiteral("%"));
    QStringList words;
    QString word;
    bool quoted = false;
    // Set once a quote has been seen in the current word, so that a quoted empty string still
    // counts as a word although no character was collected.
    bool any = false;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // At this stage a backslash escapes only inside quotes; outside them it is an ordinary
        // character of the word.
        if (quoted && c == QLatin1Char('\\') && i + 1 < value.size()) {
            word += value.at(++i);
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
            // A quote switches quoting on or off without ending the word, so a"b c"d gives the
            // single word ab cd.
            any = true;
        } else if (c == QLatin1Char(' ') && !quoted) {
            // The check keeps a run of several spaces from producing empty words between them.
            if (any || !word.isEmpty())
                words << word;
            word.clear();
            any = false;
        } else {
            word += c;
        }
    }
    // The last word has no space after it, so it is collected here.
    if (any || !word.isEmpty())
        words << word;
    return words;
}

// One simulated key press of the capture rows. The key is kept as a plain int and cast back to
// Qt::Key when it is sent.
struct KeyPress
{
    int key;
    Qt::KeyboardModifiers modifiers;
};

} // namespace

// The macro has to stand at global scope, outside the unnamed namespace. It lets QVector<KeyPress>
// serve as a column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(KeyPress)

class tst_SystemWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs these slots in the order declared here. The first two run once around the whole
    // set, while init() and cleanup() run around each test function and each of its data rows.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void saveStoresTheRecords();
    void listWithoutSelectionKeepsTheStoredValue();
    void refusedInputLeavesConfigUnchanged_data();
    void refusedInputLeavesConfigUnchanged();
    void restoreDefaults();
    void automaticStartUpWritesAndRemovesTheEntry();
    void translationSwitchedOnlyOnChange();
    void uncheckingRememberForgetsThePassword();
    void keyCapture_data();
    void keyCapture();
    void tipThenSaveStoresTheRememberedKey();
    void savedHotKeysHoldAtOnce();
    void logExportWithDumps();
    void logExportWithoutConfigFolder();
    void logExportKeepsTheGuiResponsive();
    void sectionIconsAreRecoloured();
    void factoryOpensOneDialogPerWindow();
    void schemeTableFitsTheDialog();

private:
    // Shows the dialog init() built. Tests that need prepared records store them before this call,
    // because the dialog fills its fields from the configuration when it is shown.
    SystemWidget *shownDialog();
    // Returns null for an unknown name, unlike child() below, which stops the program.
    QLineEdit *field(const char *name) const { return m_dialog->findChild<QLineEdit *>(QLatin1String(name)); }
    // Finds a widget of the dialog by object name and type. A missing one ends the whole run
    // through qFatal, so callers can use the result without a check.
    template<typename W>
    W *child(const char *name) const
    {
        W *w = m_dialog->findChild<W *>(QLatin1String(name));
        if (!w)
            qFatal("no %s in the dialog", name);
        return w;
    }
    // Gives an empty string when the label is missing or hidden. Comparing the result with an
    // expected text therefore also proves that the user can see the tip.
    QString tipText() const
    {
        auto *tip = m_dialog->findChild<QLabel *>(QStringLiteral("labelBaseTips"));
        return tip && tip->isVisible() ? tip->text() : QString();
    }

    // Removed with everything in it when the test object is destroyed, which is after
    // cleanupTestCase() has put the old HOME back.
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    // One simulated server session shared by all tests, so its operation log keeps growing from
    // one test to the next.
    std::unique_ptr<SimFixture> m_fixture;
    // Replaced by a new dialog in init() and destroyed in cleanup(), so no field contents carry
    // over between tests.
    std::unique_ptr<SystemWidget> m_dialog;
};

void tst_SystemWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    QVERIFY(m_home.isValid());
    // Everything the dialog stores lands under this home.
    m_oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(m_home.path()));
    // The configuration object may already hold records read from the old home; reading again
    // after the change of HOME makes it use the new one.
    config()->reload();
    // A failure here stops the run before a test can write to the real configuration folder of the
    // user.
    QVERIFY(AppConfigHelper::getAppConfigDirPath().startsWith(m_home.path()));
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn(QStringLiteral("operator")));
}

// The dialog goes before the fixture it worked against. The configuration is read again only once
// HOME is back, so it no longer refers to the temporary folder.
void tst_SystemWidget::cleanupTestCase()
{
    m_dialog.reset();
    m_fixture.reset();
    qputenv("HOME", m_oldHome);
    config()->reload();
}

void tst_SystemWidget::init()
{
    // A failed check returns from a test at once and skips the lines at its end, so the language
    // is set here as well and not left to the previous test.
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    // A fresh configuration for every test.
    QFile::remove(AppConfigHelper::getConfigFilePath());
    QFile::remove(AppConfigHelper::autostartEntryPath());
    // Removing the file is not enough: without reading again, the shared object could still hold
    // the records of the previous test.
    config()->reload();
    AppConfigLogin login = config()->getLoginConfig();
    // The stored language has to match the one in force. Otherwise a save with nothing changed
    // would look like a change of language to the dialog.
    login.LanguageID = QLocale::English;
    config()->setLoginConfig(login);
    m_dialog.reset(new SystemWidget);
}

void tst_SystemWidget::cleanup()
{
    m_dialog.reset();
}

// Waits until the window is exposed so that the mouse and key events that follow reach a dialog on
// the screen. If that does not happen, a warning is printed and the test goes on to its own
// checks.
SystemWidget *tst_SystemWidget::shownDialog()
{
    m_dialog->show();
    m_dialog->activateWindow();
    if (!QTest::qWaitForWindowExposed(m_dialog.get()))
        qWarning("the dialog was not exposed");
    return m_dialog.get();
}

void tst_SystemWidget::saveStoresTheRecords()
{
    shownDialog();
    // This folder does not exist yet; the save is expected to create it, which is checked further
    // down.
    const QString pictures = m_home.filePath(QStringLiteral("pictures"));
    child<QCheckBox>("checkBoxHardwareAcceleration")->setChecked(true);
    child<QCheckBox>("checkBoxShowTitle")->setChecked(false);
    child<QComboBox>("comboBoxStreamSet")->setCurrentIndex(2);
    child<QComboBox>("comboBoxVideoProportion")->setCurrentIndex(4);
    child<QComboBox>("comboBoxInitialPage")->setCurrentIndex(0);
    child<QComboBox>("comboBoxTemperatureUnit")->setCurrentIndex(1);
    child<QComboBox>("comboBoxTimeFormat")->setCurrentIndex(2);
    field("lineEditPictureSave")->setText(QDir::toNativeSeparators(pictures));
    field("lineEditCaptureInterval")->setText(QStringLiteral("25"));
    // This box must stay hidden, so the user is offered no choice about the layout here.
    QVERIFY(child<QCheckBox>("checkBoxRestoreLayout")->isHidden());

    // The spies have to exist before the click, since they record only the signals sent after they
    // were attached.
    QSignalSpy saved(m_dialog.get(), &SystemWidget::signalSaved);
    QSignalSpy paths(m_dialog.get(), &SystemWidget::FilePathconfigChanged);
    QSignalSpy live(m_dialog.get(), &SystemWidget::LiveStreamconfigChanged);
    QSignalSpy login(m_dialog.get(), &SystemWidget::loginconfigChanged);
    // Counts the entries of this one kind in the server's operation log. The log is shared by all
    // tests, so a count means something only against the count taken just before the save.
    const auto logged = [this] {
        int n = 0;
        m_fixture->sim().runTables([&](SimTables &store) {
            store.table<TelvarOperationLog>(simcollection::kOperationLog).forEach([&](const TelvarOperationLog &e) {
                n += e.get_log_type() == LogKind::SaveLocalSettings ? 1 : 0;
            });
        });
        return n;
    };
    const int before = logged();
    QTest::mouseClick(child<QPushButton>("pushButtonSave"), Qt::LeftButton);
    // The save is in the operation log.
    QTRY_COMPARE(logged(), before + 1);
    // One accepted save sends each of these signals exactly once and closes the dialog.
    QCOMPARE(saved.count(), 1);
    QCOMPARE(paths.count(), 1);
    QCOMPARE(live.count(), 1);
    QCOMPARE(login.count(), 1);
    QVERIFY(m_dialog->isHidden());

    // Read back as the next start reads them.
    config()->reload();
    const AppConfigLogin l = config()->getLoginConfig();
    QCOMPARE(l.HardwareDecoding, true);
    QCOMPARE(l.ShowVideoTitle, false);
    QCOMPARE(l.DefaultStream, 2);
    QCOMPARE(l.InitialPageID, 0);
    QCOMPARE(config()->getLiveStreamConfig().VideoProportion, 4);
    QCOMPARE(config()->getLiveStreamConfig().CaptureInterval, 25);
    QCOMPARE(config()->getTemperatureUnitConfig().TemperatureUnit, 1);
    // The time format is stored as its text and not as the position in the list: index 2, the
    // third entry, becomes this string.
    QCOMPARE(config()->getTimeFormatConfig().TimeFormat, QStringLiteral("dd-MM-yyyy hh:mm:ss"));
    QCOMPARE(config()->getFilePathConfig().PictureSavePath, pictures);
    QVERIFY(QFileInfo(pictures).isDir());
    // The video folder was not edited, so the save keeps the default under the configuration
    // folder.
    QCOMPARE(config()->getFilePathConfig().VideoSavePath,
             AppConfigHelper::getAppConfigDirPath() + QStringLiteral("/record"));
    // Qt reports the rights of the owner and, apart from them, those of the current user. Both
    // pairs appear because the user owns the file, and the exact comparison rules out rights for
    // the group and for others.
    QCOMPARE(QFile::permissions(AppConfigHelper::getConfigFilePath()),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);

    // Shown again, the dialog reads what was stored; paths in native form.
    shownDialog();
    QCOMPARE(field("lineEditPictureSave")->text(), QDir::toNativeSeparators(pictures));
    QCOMPARE(child<QComboBox>("comboBoxTimeFormat")->currentIndex(), 2);
    QVERIFY(child<QCheckBox>("checkBoxHardwareAcceleration")->isChecked());
}

// A stored value the lists do not offer shows as no selection, index -1. Saving in that state must
// leave the value alone and not write -1 or an empty format over it.
void tst_SystemWidget::listWithoutSelectionKeepsTheStoredValue()
{
    AppConfigTimeFormat format;
    format.TimeFormat = QStringLiteral("yyyy/MM/dd HH:mm"); // none of the six
    config()->setTimeFormatConfig(format);
    AppConfigLogin login = config()->getLoginConfig();
    login.InitialPageID = 2; // the tabs of the last exit: not offered
    config()->setLoginConfig(login);
    shownDialog();
    QCOMPARE(child<QComboBox>("comboBoxTimeFormat")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>("comboBoxInitialPage")->currentIndex(), -1);
    // Calls the storing step directly and not through the button; its result tells whether the
    // input was accepted.
    QVERIFY(m_dialog->setSysParamConfig());
    QCOMPARE(config()->getTimeFormatConfig().TimeFormat, format.TimeFormat);
    QCOMPARE(config()->getLoginConfig().InitialPageID, 2);
}

void tst_SystemWidget::refusedInputLeavesConfigUnchanged_data()
{
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("picture"); // relative to the home; empty: as shown
    QTest::addColumn<bool>("sharedKey");
    QTest::addColumn<QString>("tip");
    // The tip names the permitted range, 1 to 60. The rows 0 and 61 lie just outside its two ends.
    QTest::newRow("interval 0") << "0" << QString() << false << text("TK_ValueRange").arg(1).arg(60);
    QTest::newRow("interval 61") << "61" << QString() << false << text("TK_ValueRange").arg(1).arg(60);
    // Read as a floating-point number this would be 10 and within the range, but the field takes
    // plain digits only.
    QTest::newRow("interval not a number") << "1e1" << QString() << false << text("TK_ValueRange").arg(1).arg(60);
    // An empty field has a tip of its own and is not reported as out of range.
    QTest::newRow("interval empty") << "" << QString() << false << text("TK_CaptureEmpty");
    // The name blocker belongs to a plain file, so no folder can be created below it and the path
    // is refused.
    QTest::newRow("folder under a file") << "10" << "blocker/pictures" << false << text("TK_PicPathInvalid");
    QTest::newRow("two functions on one key") << "10" << QString() << true << text("TK_HotKeyConflicted");
}

void tst_SystemWidget::refusedInputLeavesConfigUnchanged()
{
    QFETCH(QString, interval);
    QFETCH(QString, picture);
    QFETCH(bool, sharedKey);
    QFETCH(QString, tip);
    // Created for each row, though just the row with the folder under a file points into it.
    QFile blocker(m_home.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    if (sharedKey) {
        // A hand-edited file may bind two functions to one key.
        AppConfigShortcut keys;
        // Preview gets the default key of the real-time alarm, F5, in place of its own F3. The
        // dialog then starts with a conflict that its key capture would have refused.
        keys.Preview = keys.RealtimeAlarm;
        config()->setShortcutConfig(keys);
    }
    shownDialog();
    // Taken after the dialog is shown and before the edits, so a difference at the end can come
    // only from the refused save.
    const QByteArray before = configBytes();
    QVERIFY(!before.isEmpty());

    // These two changes are valid in themselves. They are made beside the refused input so that a
    // save which stored part of the fields before finding the error would show up in the bytes.
    child<QCheckBox>("checkBoxHardwareAcceleration")->toggle();
    child<QComboBox>("comboBoxVideoProportion")->setCurrentIndex(3);
    field("lineEditCaptureInterval")->setText(interval);
    if (!picture.isEmpty())
        field("lineEditPictureSave")->setText(m_home.filePath(picture));
    QSignalSpy saved(m_dialog.get(), &SystemWidget::signalSaved);
    QTest::mouseClick(child<QPushButton>("pushButtonSave"), Qt::LeftButton);
    // A refusal sends no signal, keeps the dialog open for a correction, shows the reason and
    // leaves the file byte for byte as it was.
    QCOMPARE(saved.count(), 0);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(tipText(), tip);
    QCOMPARE(configBytes(), before);
}

void tst_SystemWidget::restoreDefaults()
{
    // The records set from here on differ from the defaults, so the checks after the click can
    // tell a restored value from one that was left alone.
    AppConfigShortcut keys;
    keys.Preview = QStringLiteral("Ctrl+P");
    config()->setShortcutConfig(keys);
    AppConfigLogin login = config()->getLoginConfig();
    login.HardwareDecoding = true;
    login.DefaultStream = 2;
    config()->setLoginConfig(login);
    AppConfigTemperatureUnit unit;
    unit.TemperatureUnit = 1;
    config()->setTemperatureUnitConfig(unit);
    ConfigAlarm scheme;
    scheme.alarmTypeCode = 1001;
    config()->setConfigAlarm(scheme);
    shownDialog();
    // Typed but not saved. Restoring the defaults has to discard it, and the stored interval is
    // then 10 and not 33.
    field("lineEditCaptureInterval")->setText(QStringLiteral("33"));

    QSignalSpy keySignal(m_dialog.get(), &SystemWidget::ShortcutconfigChanged);
    QSignalSpy saved(m_dialog.get(), &SystemWidget::signalSaved);
    QTest::mouseClick(child<QPushButton>("pushButton_default"), Qt::LeftButton);
    // Restoring the defaults is not a save: it stores at once, but sends no saved signal and
    // leaves the dialog open with a tip. The change of the hot keys is still announced, once.
    QCOMPARE(saved.count(), 0);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(tipText(), text("TK_RetoreDefault"));
    QCOMPARE(keySignal.count(), 1);

    config()->reload();
    // A default-constructed record holds the default keys, so the Ctrl+P set above has to be gone.
    QCOMPARE(config()->getShortcutConfig(), AppConfigShortcut());
    const AppConfigLogin l = config()->getLoginConfig();
    QCOMPARE(l.loginRememberPass, true);
    QCOMPARE(l.loginAuto, false);
    QCOMPARE(l.InitialPageID, 1);
    QCOMPARE(l.DefaultStream, 0);
    QCOMPARE(l.HardwareDecoding, true); // not one of the defaults the dialog restores
    // The temperature unit is not restored either and keeps the 1 set above.
    QCOMPARE(config()->getTemperatureUnitConfig().TemperatureUnit, 1);
    QCOMPARE(config()->getLiveStreamConfig().CaptureInterval, 10);
    QCOMPARE(config()->getFilePathConfig().PictureSavePath, AppConfigHelper::getAppConfigDirPath() + "/snap");
    QCOMPARE(config()->getConfigAlarmList().size(), 1); // the default scheme only
}

void tst_SystemWidget::automaticStartUpWritesAndRemovesTheEntry()
{
    const QString path = AppConfigHelper::autostartEntryPath();
    shownDialog();
    child<QCheckBox>("checkBoxAutomaticStartUp")->setChecked(true);
    QVERIFY(m_dialog->setSysParamConfig());
    QFile entry(path);
    QVERIFY(entry.open(QIODevice::ReadOnly));
    // Comparing with a list of one word checks the quoting as well: a program path with spaces
    // must come back as a single argument, with nothing after it.
    QCOMPARE(execArguments(entry.readAll()), QStringList{QCoreApplication::applicationFilePath()});
    // Neither the group nor others may read the entry; masking out these two bits has to leave
    // nothing.
    QCOMPARE(entry.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    QVERIFY(config()->getLoginConfig().AutomaticStartUp);

    // Saving again without a change leaves a removed entry removed: only a
    // change of the box touches it.
    QFile::remove(path);
    QVERIFY(m_dialog->setSysParamConfig());
    QVERIFY(!QFileInfo::exists(path));
    // Puts the entry back directly, without the dialog, so that clearing the box has a file to
    // remove.
    QVERIFY(config()->appAutoRun(true));
    child<QCheckBox>("checkBoxAutomaticStartUp")->setChecked(false);
    QVERIFY(m_dialog->setSysParamConfig());
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!config()->getLoginConfig().AutomaticStartUp);
}

void tst_SystemWidget::translationSwitchedOnlyOnChange()
{
    // Stands for another window of the program: it counts the language changes that reach it and
    // how many of them arrive while the wait cursor is set.
    class LanguageWatch : public QWidget
    {
    public:
        int changes = 0;
        int busy = 0;

    protected:
        void changeEvent(QEvent *e) override
        {
            if (e->type() == QEvent::LanguageChange) {
                ++changes;
                // The relabelling runs under a busy cursor.
                const QCursor *cursor = QGuiApplication::overrideCursor();
                busy += cursor && cursor->shape() == Qt::WaitCursor ? 1 : 0;
            }
            QWidget::changeEvent(e);
        }
    } watch;
    watch.show();
    // Delivers the events still pending, among them those of an earlier change of language, before
    // the counter is set to zero. Otherwise they would be taken for the result of the save.
    QCoreApplication::processEvents();
    watch.changes = 0;

    shownDialog();
    // The first save leaves the language as it is, and the other window must not hear of a change.
    QTest::mouseClick(child<QPushButton>("pushButtonSave"), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(watch.changes, 0);
    QCOMPARE(AppTranslationHelper::instance()->getCurrentLanguage(), QLocale::English);

    shownDialog();
    QComboBox *languages = child<QComboBox>("comboBoxLanguage");
    // The entry is looked up by the language number it carries and not by its label or position,
    // which may differ.
    const int chinese = languages->findData(int(QLocale::Chinese));
    QVERIFY(chinese >= 0);
    languages->setCurrentIndex(chinese);
    QTest::mouseClick(child<QPushButton>("pushButtonSave"), Qt::LeftButton);
    // The windows hear of the change through the event loop, so it can come after the click has
    // returned.
    QTRY_VERIFY(watch.changes > 0);
    // The relabelling ran under the busy cursor, which is gone after it.
    QVERIFY(watch.busy >= 1);
    QTRY_VERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(AppTranslationHelper::instance()->getCurrentLanguage(), QLocale::Chinese);
    QCOMPARE(config()->getLoginConfig().LanguageID, int(QLocale::Chinese));
    // The dialog itself speaks the new language.
    QTRY_COMPARE(child<QPushButton>("pushButtonSave")->text(), AppLanguageTr::translate(QStringLiteral("TK_Save")));
    // Relabelling the dialog must not move the selection in the language list, or the next save
    // would switch to another language.
    QTRY_COMPARE(languages->currentIndex(), chinese);
    // The font that goes with the language is put back here because init() resets only the
    // translation.
    AppTranslationHelper::instance()->setFontTypeByLanguage(QLocale::English);
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
}

void tst_SystemWidget::uncheckingRememberForgetsThePassword()
{
    AppConfigLogin login = config()->getLoginConfig();
    login.loginRememberPass = true;
    login.username = QStringLiteral("operator");
    login.password = QStringLiteral("secret words");
    login.serverIp = QStringLiteral("127.0.0.1");
    config()->setLoginConfig(login);
    config()->setHistoryLoginInfoConfig(config()->getLoginConfig());
    // Makes sure the history does hold a password first; without this the check for an empty one
    // at the end would prove nothing.
    QVERIFY(!config()->getHistoryLoginInfoConfig().passwordList.value(0).isEmpty());

    shownDialog();
    // Ticking automatic login leaves the remembered password ticked, and clearing the latter also
    // clears automatic login, which could not work without it. click() is used because it acts
    // like the user and emits the clicked signal.
    child<QCheckBox>("checkBoxAutomaticLogin")->click();
    QVERIFY(child<QCheckBox>("checkBoxRememberPassword")->isChecked());
    child<QCheckBox>("checkBoxRememberPassword")->click();
    QVERIFY(!child<QCheckBox>("checkBoxAutomaticLogin")->isChecked());
    QTest::mouseClick(child<QPushButton>("pushButtonSave"), Qt::LeftButton);

    config()->reload();
    QVERIFY(!config()->getLoginConfig().loginRememberPass);
    QVERIFY(config()->getLoginConfig().password.isEmpty());
    const AppConfigHistoryLoginInfo history = config()->getHistoryLoginInfoConfig();
    // The user name stays in the history with an empty password beside it, so only the secret is
    // forgotten and not the entry.
    QCOMPARE(history.userNameList.value(0), QStringLiteral("operator"));
    QVERIFY(history.passwordList.value(0).isEmpty());
    // Searches the whole file, so a readable copy left under another key would be found too.
    QVERIFY(!configBytes().contains("secret words"));
}

void tst_SystemWidget::keyCapture_data()
{
    QTest::addColumn<QVector<KeyPress>>("presses");
    QTest::addColumn<QString>("shown");      // right after the last press
    QTest::addColumn<QString>("remembered"); // a second later, and stored by a save
    // The default key of the preview, which the field shows before the first press and goes back
    // to after a refused one.
    const QString before = QStringLiteral("F3");
    const auto ctrl = Qt::ControlModifier;
    const auto shift = Qt::ShiftModifier;
    const auto alt = Qt::AltModifier;
    QTest::newRow("plain key") << QVector<KeyPress>{{Qt::Key_P, Qt::NoModifier}} << "P" << "P";
    QTest::newRow("ctrl shift R") << QVector<KeyPress>{{Qt::Key_R, ctrl | shift}} << "Ctrl+Shift+R" << "Ctrl+Shift+R";
    QTest::newRow("ctrl alt") << QVector<KeyPress>{{Qt::Key_K, ctrl | alt}} << "Ctrl+Alt+K" << "Ctrl+Alt+K";
    // Ctrl, Shift and Alt held together are dropped and the key counts alone, whereas a pair of
    // them is kept, as in the two rows before.
    QTest::newRow("ctrl shift alt R is plain R")
            << QVector<KeyPress>{{Qt::Key_R, ctrl | shift | alt}} << "R" << "R";
    // A key of the number pad loses its modifiers, so Ctrl with the 5 there is stored as a plain
    // 5.
    QTest::newRow("keypad drops modifiers")
            << QVector<KeyPress>{{Qt::Key_5, ctrl | Qt::KeypadModifier}} << "5" << "5";
    // Qt has two codes here: Key_Enter for the number pad, which is refused, and Key_Return for
    // the main keyboard, which is accepted below.
    QTest::newRow("keypad enter refused")
            << QVector<KeyPress>{{Qt::Key_Enter, Qt::KeypadModifier}} << text("TK_HotKeyNoSupport") << before;
    QTest::newRow("caps lock refused") << QVector<KeyPress>{{Qt::Key_CapsLock, Qt::NoModifier}}
                                       << text("TK_HotKeyNoSupport") << before;
    QTest::newRow("return accepted") << QVector<KeyPress>{{Qt::Key_Return, Qt::NoModifier}} << "Return" << "Return";
    // A modifier by itself is not yet a hot key: the field keeps its text and shows no tip.
    QTest::newRow("shift alone") << QVector<KeyPress>{{Qt::Key_Shift, shift}} << before << before;
    // F5 already belongs to the real-time alarm, so the preview keeps F3 once the tip has gone.
    QTest::newRow("conflict") << QVector<KeyPress>{{Qt::Key_F5, Qt::NoModifier}} << text("TK_HotKeyConflicted")
                              << before;
    // After a refusal the field falls back to the key accepted last, here Ctrl+F, and not to the
    // F3 it showed at the start.
    QTest::newRow("accepted then conflict keeps the new key")
            << QVector<KeyPress>{{Qt::Key_F, ctrl}, {Qt::Key_F12, Qt::NoModifier}} << text("TK_HotKeyConflicted")
            << "Ctrl+F";
}

void tst_SystemWidget::keyCapture()
{
    QFETCH(QVector<KeyPress>, presses);
    QFETCH(QString, shown);
    QFETCH(QString, remembered);
    shownDialog();
    QLineEdit *preview = field("lineEditPreview");
    QCOMPARE(preview->text(), QStringLiteral("F3"));
    // The click gives the field the focus, as a user would before pressing the keys.
    QTest::mouseClick(preview, Qt::LeftButton);
    for (const KeyPress &p : presses)
        QTest::keyClick(preview, Qt::Key(p.key), p.modifiers);
    // Compared at once, while a tip about a refused key still stands in the field. The next line
    // then waits until the remembered key has taken its place; in the rows without a tip it passes
    // immediately.
    QCOMPARE(preview->text(), shown);
    QTRY_COMPARE(preview->text(), remembered);
    QVERIFY(m_dialog->setSysParamConfig());
    QCOMPARE(config()->getShortcutConfig().Preview, remembered);
}

void tst_SystemWidget::tipThenSaveStoresTheRememberedKey()
{
    shownDialog();
    QLineEdit *preview = field("lineEditPreview");
    QTest::mouseClick(preview, Qt::LeftButton);
    QTest::keyClick(preview, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(preview, Qt::Key_F5); // the real-time alarm's key: refused
    QCOMPARE(preview->text(), text("TK_HotKeyConflicted"));
    // The click comes while the field still shows the tip. What is stored must be the remembered
    // Ctrl+B and not the text in sight.
    QTest::mouseClick(child<QPushButton>("pushButtonSave"), Qt::LeftButton);
    QCOMPARE(config()->getShortcutConfig().Preview, QStringLiteral("Ctrl+B"));
    QCOMPARE(config()->getShortcutConfig().RealtimeAlarm, QStringLiteral("F5"));
}

void tst_SystemWidget::savedHotKeysHoldAtOnce()
{
    shownDialog();
    QLineEdit *lock = field("lineEditLockScreen");
    QTest::mouseClick(lock, Qt::LeftButton);
    QTest::keyClick(lock, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::mouseClick(child<QPushButton>("pushButtonSave"), Qt::LeftButton);
    // What every window compares a key press with, without a restart.
    QCOMPARE(BaseHelper::getLockKey(), QStringLiteral("Ctrl+Shift+L"));
    // The event is built by hand and sent to no widget; it only shows that the helper writes a key
    // press in the same form as the stored key.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(BaseHelper::getHotKeyValue(&press), BaseHelper::getLockKey());
}

void tst_SystemWidget::logExportWithDumps()
{
    const QDir configDir(AppConfigHelper::getAppConfigDirPath());
    // The configuration folder is shared by all tests, and init() leaves logs and dumps in it, so
    // they are cleared for the exact list of the archive checked below.
    QDir(configDir.filePath(QStringLiteral("log"))).removeRecursively();
    for (const QString &dump : configDir.entryList({QStringLiteral("*.dmp")}, QDir::Files))
        QFile::remove(configDir.filePath(dump));
    QVERIFY(configDir.mkpath(QStringLiteral("log")));
    // Tells whether the whole content was written; a file already there is overwritten.
    auto write = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    QVERIFY(write(configDir.filePath(QStringLiteral("log/cu.log")), "a line of the log\n"));
    QVERIFY(write(configDir.filePath(QStringLiteral("kelvane_20261218-101010-123.dmp")), "first dump"));
    // This name exists in both places, here and in the log folder, with different contents. That
    // shows which of the two goes into the archive.
    QVERIFY(write(configDir.filePath(QStringLiteral("same.dmp")), "dump beside"));
    // A file of the log folder with a dump's name is packed as it is and kept.
    QVERIFY(write(configDir.filePath(QStringLiteral("log/same.dmp")), "already in the log folder"));

    shownDialog();
    // The archive is proposed where the user keeps files, not in the hidden
    // configuration folder.
    const QFileInfo proposed(QDir::fromNativeSeparators(field("lineEditExportPath")->text()));
    QCOMPARE(proposed.absolutePath(), FileChooser::startFolder());
    QVERIFY(!proposed.absoluteFilePath().startsWith(configDir.absolutePath()));
    QVERIFY(proposed.fileName().startsWith(QStringLiteral("CU_")) && proposed.suffix() == QStringLiteral("zip"));
    const QString target = m_home.filePath(QStringLiteral("exports/my logs.zip"));
    QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
    // A file already under the target name shows that the export replaces it.
    QVERIFY(write(target, "an older archive"));
    field("lineEditExportPath")->setText(QDir::toNativeSeparators(target));
    QPushButton *button = child<QPushButton>("pushButtonLogExport");
    QSignalSpy done(m_dialog->logExport(), &LogExport::finished);
    QTest::mouseClick(button, Qt::LeftButton);
    // Checked right after the click, before the event loop runs again, because the end of the
    // export enables the button once more.
    QVERIFY(!button->isEnabled());
    QVERIFY(done.wait(30000));
    QCOMPARE(done.at(0).at(0).toBool(), true);
    QVERIFY(button->isEnabled());
    QCOMPARE(tipText(), text("TK_ExportSuccess"));

    // The archive replaced the older one, private to the user, with nothing
    // left beside it.
    QCOMPARE(QFile::permissions(target) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
    QCOMPARE(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"my logs.zip"});
    // Read by an independent reader.
    QProcess python;
    // Prints name=content for each file in sorted order and skips the folder entries. The line
    // break inside cu.log and the one print adds leave empty lines, which the split below drops.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, zipfile\n"
                                 "z = zipfile.ZipFile(sys.argv[1])\n"
                                 "for n in sorted(z.namelist()):\n"
                                 "    if not n.endswith('/'): print(n + '=' + z.read(n).decode())\n"),
                  target});
    QVERIFY(python.waitForFinished(30000));
    QCOMPARE(python.exitCode(), 0);
    const QStringList listed = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The dump from the configuration folder is packed under log/. For the name found twice the
    // log folder's own content is packed, and the text "dump beside" does not appear.
    QCOMPARE(listed, (QStringList{"log/cu.log=a line of the log", "log/kelvane_20261218-101010-123.dmp=first dump",
                                  "log/same.dmp=already in the log folder"}));

    // Only the copy made is gone; the dumps and the log folder's own file stay.
    QVERIFY(!QFileInfo::exists(configDir.filePath(QStringLiteral("log/kelvane_20261218-101010-123.dmp"))));
    QVERIFY(QFileInfo::exists(configDir.filePath(QStringLiteral("log/same.dmp"))));
    QVERIFY(QFileInfo::exists(configDir.filePath(QStringLiteral("kelvane_20261218-101010-123.dmp"))));
    QVERIFY(QFileInfo::exists(configDir.filePath(QStringLiteral("same.dmp"))));
}

void tst_SystemWidget::logExportWithoutConfigFolder()
{
    shownDialog();
    const QString configDir = AppConfigHelper::getAppConfigDirPath();
    const QString aside = configDir + QStringLiteral(".aside");
    // Moving the folder away makes the export fail at its start, so the tip is there and the
    // button enabled as soon as the click returns.
    QVERIFY(QDir().rename(configDir, aside));
    QTest::mouseClick(child<QPushButton>("pushButtonLogExport"), Qt::LeftButton);
    // The results are kept in variables and checked only after the folder is back under its name.
    // A failed check returns at once and would otherwise leave the later tests without their
    // folder.
    const QString tip = tipText();
    const bool enabled = child<QPushButton>("pushButtonLogExport")->isEnabled();
    QVERIFY(QDir().rename(aside, configDir));
    QCOMPARE(tip, text("TK_ExportFailed"));
    QVERIFY(enabled);
}

void tst_SystemWidget::logExportKeepsTheGuiResponsive()
{
    // The whole export runs on the worker: the GUI thread only starts it and
    // hears its end.
    const QDir configDir(AppConfigHelper::getAppConfigDirPath());
    QVERIFY(configDir.mkpath(QStringLiteral("log")));
    QFile dump(configDir.filePath(QStringLiteral("big.dmp")));
    QVERIFY(dump.open(QIODevice::WriteOnly));
    QByteArray block(1024 * 1024, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = char((i * 7919) >> 3);
    // Eight blocks of 1 MiB make a dump of 8 MiB, so the export has real work to do.
    for (int i = 0; i < 8; ++i)
        dump.write(block);
    dump.close();
    LogExport exporter;
    QSignalSpy done(&exporter, &LogExport::finished);
    QVERIFY(exporter.start(configDir.path(), m_home.filePath(QStringLiteral("responsive.zip"))));
    // A second start during the first is refused with false, and further down its archive must not
    // exist.
    QVERIFY(!exporter.start(configDir.path(), m_home.filePath(QStringLiteral("second.zip")))); // one at a time
    QVERIFY(done.wait(30000));
    QVERIFY(done.at(0).at(0).toBool());
    QVERIFY(!QFileInfo::exists(m_home.filePath(QStringLiteral("second.zip"))));
    QVERIFY(!QFileInfo::exists(configDir.filePath(QStringLiteral("log/big.dmp"))));
    // init() does not remove dumps, so this one would otherwise stay in the configuration folder
    // for the tests that follow.
    QFile::remove(dump.fileName());
}

void tst_SystemWidget::sectionIconsAreRecoloured()
{
    const QStringList icons = {"setting", "alarm", "file", "key", "svg_about", "export"};
    for (const QString &name : icons) {
        // A new QPixmap of a given size has undefined contents, so the function has to clear it
        // before it draws.
        QPixmap pixmap(30, 30);
        SettingsSections::loadSvgPixmapWithColor(pixmap, QStringLiteral(":/images/other_svg/%1.svg").arg(name),
                                             QStringLiteral("#ff0000"));
        const QImage image = pixmap.toImage();
        int red = 0;
        int other = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Only fully opaque pixels are counted. The smoothed edges of the drawing are
                // partly transparent and say nothing reliable about the colour.
                if (c.alpha() == 255)
                    (c.red() == 255 && c.green() == 0 && c.blue() == 0 ? red : other)++;
            }
        }
        // More than 40 of the 900 pixels must be pure red and no opaque one of another colour, so
        // an icon that failed to load cannot pass.
        QVERIFY2(red > 40, qPrintable(name));
        QCOMPARE(other, 0);
    }
    // An icon that does not exist gives a transparent pixmap, seen at its centre.
    QPixmap missing(30, 30);
    SettingsSections::loadSvgPixmapWithColor(missing, QStringLiteral(":/nothing.svg"), QStringLiteral("#ff0000"));
    QCOMPARE(missing.toImage().pixelColor(15, 15).alpha(), 0);

    shownDialog();
    auto *list = child<QListWidget>("listWidget_SystemWidget");
    QCOMPARE(list->count(), 6);
    QCOMPARE(list->item(3)->text(), text("TK_ShortcutKey"));
    QVERIFY(!list->item(0)->icon().isNull());
}

void tst_SystemWidget::factoryOpensOneDialogPerWindow()
{
    // The pages handed over are ignored; the call is needed for the factory it registers, from
    // which make() builds the dialogs.
    registerSettingsPages([](PageDescriptor) {});
    QWidget first;
    QWidget second;
    LocalSettings *a = ServiceRegistry::instance().make<LocalSettings>(&first);
    LocalSettings *b = ServiceRegistry::instance().make<LocalSettings>(&second);
    QVERIFY(a && b);
    QVERIFY(a->widget() != b->widget());
    // The window is the parent of its dialog, so Qt deletes the dialog together with the window at
    // the end of the test.
    QCOMPARE(a->widget()->parentWidget(), &first);
    // Making the dialog does not show it; that takes showSettings().
    QVERIFY(a->widget()->isHidden());
    int saves = 0;
    a->onSaved(&first, [&saves] { ++saves; });
    first.show();
    a->showSettings();
    QVERIFY(a->widget()->isVisible());
    QTest::mouseClick(a->widget()->findChild<QPushButton *>(QStringLiteral("pushButtonSave")), Qt::LeftButton);
    QCOMPARE(saves, 1);
    QVERIFY(a->widget()->isHidden());
    // The table of schemes is the dialog's alarm section.
    QVERIFY(a->widget()->findChild<Alarmwidget *>(QStringLiteral("widgetAlarmSeting")));
    // The registry outlives this test, so the factory is taken out again.
    ServiceRegistry::instance().withdraw<LocalSettings>();
}

namespace {
// Maps the object name of a column header to the key of its text. An unknown name makes at()
// throw, so a header added to the list in schemeTableFitsTheDialog() needs an entry here too.
const char *keyOf(const char *header)
{
    static const std::map<std::string, const char *> keys{
            {"labelAlarmType", "TK_AlarmType"},           {"labelVideoWindowAlarm", "TK_VideoWindowAlarm"},
            {"labelTopAlarmNotification", "TK_TopAlarmNotification"}, {"labelAlarmSound_2", "TK_AlarmSound"},
            {"labelOperation", "TK_Operation"},           {"labelFlickerWidget", "TK_FlickerWidget"},
            {"labelMaxWidget", "TK_MaxWidget"},           {"labelDelayWidget", "TK_DelayWidget"},
            {"labelOpenDialog", "TK_OpenDialog"}};
    return keys.at(header);
}
} // namespace

void tst_SystemWidget::schemeTableFitsTheDialog()
{
    // The alarm schemes' columns and their "+" are in sight at the dialog's
    // own size, in both languages: no horizontal scrolling to add a scheme.
    for (const QLocale::Language language : {QLocale::English, QLocale::Chinese}) {
        AppTranslationHelper::instance()->changeAppTranslation(language);
        SystemWidget *dialog = shownDialog();
        auto *table = dialog->findChild<Alarmwidget *>(QStringLiteral("widgetAlarmSeting"));
        QVERIFY(table);
        auto *area = table->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
        auto *add = table->findChild<QPushButton *>(QStringLiteral("pushButtonAddScheme"));
        QVERIFY(area && add);
        QTRY_VERIFY(add->isVisible());
        // A maximum of 0 means the contents are no wider than the view, so there is nothing to
        // scroll.
        QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
        // The button's rectangle is moved into the coordinates of the viewport, where it can be
        // compared with the visible area. Being visible to Qt is not enough, because a button
        // scrolled out of sight still counts as visible.
        const QRect inViewport(add->mapTo(area->viewport(), QPoint(0, 0)), add->size());
        QVERIFY2(area->viewport()->rect().contains(inViewport),
                 qPrintable(QStringLiteral("%1 outside %2").arg(inViewport.right()).arg(area->viewport()->width())));
        // Each column header shows its whole text: a wrapped one has the
        // height of its lines.
        for (const char *name : {"labelAlarmType", "labelVideoWindowAlarm", "labelTopAlarmNotification",
                                 "labelAlarmSound_2", "labelOperation", "labelFlickerWidget", "labelMaxWidget",
                                 "labelDelayWidget", "labelOpenDialog"}) {
            auto *header = table->findChild<QLabel *>(QLatin1String(name));
            QVERIFY2(header, name);
            // The texts of the language switched to.
            QTRY_VERIFY2(header->text() == AppLanguageTr::translate(keyOf(name)), name);
            const QRect room = header->contentsRect();
            // For a wrapped label heightForWidth() includes the margins, so the part outside the
            // contents is taken off. With a height of 40, contents of 36 and a result of 38, the
            // text needs 38 - 4 = 34 and fits.
            const int needed = header->wordWrap() ? header->heightForWidth(header->width()) - (header->height() - room.height())
                                                  : header->fontMetrics().height();
            const int wide = header->fontMetrics().horizontalAdvance(header->text());
            // The width counts only for a label that does not wrap; a wrapped one may be wider
            // than its room as a single line, since its height has already been checked.
            QVERIFY2(needed <= room.height() && (header->wordWrap() || wide <= room.width()),
                     qPrintable(QStringLiteral("%1 \"%2\": %3 x %4 needed, %5 x %6 given")
                                        .arg(QLatin1String(name), header->text())
                                        .arg(wide)
                                        .arg(needed)
                                        .arg(room.width())
                                        .arg(room.height())));
        }
        // Hidden so that the next round shows the dialog anew in the other language.
        dialog->hide();
    }
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
}

// Supplies a main() with a QApplication, which the widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_SystemWidget)
#include "tst_systemwidget.moc"
