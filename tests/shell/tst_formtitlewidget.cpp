// The title bar: its buttons become the window's commands, dragging reports
// where the window's corner goes, a double click maximises, and the maximise
// button shows the state the style sheet draws. The alarm road: alarms pushed
// by the simulator reach the marquee, the processing queue and the sound as
// the notification settings say.

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/alarm/alarmtypes.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "message/alarmmessages.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/alarm/speechhelper.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "dm/alarmrecords.h"
#include "message/orgamessages.h"
#include "shell/pageapi/serviceregistry.h"
#include "shell/titlebar/alarmprocessqueue.h"
#include "shell/titlebar/alarmsound.h"
#include "shell/titlebar/formtitlewidget.h"
#include "shell/titlebar/horseracelampwidget.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QDir>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>

namespace {
constexpr int kMotion = 201;       // channel alarm types of the demo seed
constexpr int kVideoLoss = 202;
constexpr int kTemperature = 401;  // type flag 5
// Must stay a code that the type table does not hold, because tests use it for alarms of an
// unknown type.
constexpr int kNoSuchType = 9999;

// Message mode 0 shows the alarm's text and counts it, 1 just counts it, 2 ignores it. Sound mode
// 0 is silent, 1 speaks, 2 plays the file. The sound mode is written to both of the record's sound
// fields so that they agree.
ConfigAlarm record(int type, int messageMode, int soundMode = 0, bool openDialog = false)
{
    ConfigAlarm r;
    r.alarmTypeCode = type;
    r.messageMode = messageMode;
    r.soundMode = soundMode;
    r.configSoundMode = soundMode;
    r.openDialog = openDialog;
    return r;
}

// The channel name is the part of the marquee text before the bracket, as in "Gate-1(...)".
TelvarAlarmMessage alarmOf(int id, int type, const std::string &channel = "Gate-1")
{
    TelvarAlarmMessage a;
    a.set_id(id);
    a.set_alarm_type_code(type);
    a.set_channel_name(channel);
    return a;
}
} // namespace

// Each test function and each data row gets a new window and title bar from init, while the
// simulator and its sign-in last for the whole run. The notification records and the speech helper
// are shared objects that outlive a title bar, so a test that depends on them has to set them
// itself.
class tst_FormTitleWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void buttonsEmitCommands_data();
    void buttonsEmitCommands();
    void dragReportsTheWindowsNewCorner();
    void dragNeedsTheLeftButtonHeld();
    void doubleClickMaximises();
    void maxButtonState_data();
    void maxButtonState();
    void secondaryWindowKeepsOnlyWindowButtons();
    void titleIsTheVendorLabel();
    void skinDrawsEveryButton();

    void marqueeByMessageMode_data();
    void marqueeByMessageMode();
    void waitingAlarmComesInTheLanguageSwitchedTo();
    void sameAlarmIsQueuedOnce();
    void queuedAlarmsReachTheRegisteredProcessor();
    void soundByMode_data();
    void soundByMode();
    void failedPlayerIsNotRestartedByABurst();
    void soundWithoutDeviceOrFileLogsOnce_data();
    void soundWithoutDeviceOrFileLogsOnce();
    void soundPlaysOffTheGuiThreadOncePerPlaying();
    void speechEngineIsMadeWithTheMainWindow_data();
    void speechEngineIsMadeWithTheMainWindow();
    void allIgnoredStopsTheMarquee();
    void onlyTheMainTitleBarTakesAlarms();
    void speechErrorsAreShown_data();
    void speechErrorsAreShown();

private:
    // Pushes the alarm with its batch through the simulator and waits until
    // the client has handed it on (the title bar's slot runs first).
    bool push(const TelvarAlarmMessage &alarm, const QList<TelvarAlarmMessage> &batch);
    // Stores the records; the lamp's own ticks are stopped so its queue stays put.
    void setRecords(const QList<ConfigAlarm> &records);
    // Searches the title bar at each call, so no pointer is left over from the window of the test
    // before.
    HorseRaceLampWidget *lamp() const { return m_title->findChild<HorseRaceLampWidget *>(); }
    QLabel *badge() const { return lamp()->findChild<QLabel *>(QStringLiteral("labelNumber")); }

    void sendMouse(QEvent::Type type, const QPoint &local, Qt::MouseButton button, Qt::MouseButtons buttons);
    QPushButton *button(const char *name) const { return m_title->findChild<QPushButton *>(name); }

    // Owns the title bar as its child; deleting the window deletes both.
    QWidget *m_window = nullptr;
    FormTitleWidget *m_title = nullptr;
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_FormTitleWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // The program reads "audio/AlarmSound.wav" from its folder (the build
    // copies it beside the test), whatever the working directory is: the test
    // runs from another one. A missing file would make the player fail on its
    // own and hold back the sound for a while, whatever the test asks.
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
    QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/audio/AlarmSound.wav")));
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    // Without a filled type table the temperature tests would see an unknown type and fail for a
    // misleading reason.
    QVERIFY(AlarmTypes::getAlarmTypeByCode(kTemperature));
}

void tst_FormTitleWidget::cleanupTestCase()
{
    m_fixture.reset();
}

bool tst_FormTitleWidget::push(const TelvarAlarmMessage &alarm, const QList<TelvarAlarmMessage> &batch)
{
    // Made before the notice is sent, so the signal cannot be missed. It connects later than the
    // title bar did, and direct connections run in the order they were made.
    QSignalSpy received(DaxClientAlarmManager::instance(), &DaxClientAlarmManager::signalAlarmNotifyReceived);
    TelvarAlarmNotifyMessage notice;
    notice.set_alarm(alarm);
    // The batch is sent as given: the alarm itself is not added, so a caller that wants it counted
    // must put it in the batch too.
    for (const TelvarAlarmMessage &a : batch)
        notice.alarms.push_back(a);
    m_fixture->sim().notify(notice);
    // False when nothing has arrived after three seconds; callers check this before they look at
    // the title bar.
    return received.wait(3000);
}

void tst_FormTitleWidget::setRecords(const QList<ConfigAlarm> &records)
{
    // Storing comes before stopping the timer, because new records can start the lamp again, as
    // allIgnoredStopsTheMarquee shows. A failed check here leaves just this helper; the calling
    // test runs on.
    QVERIFY(AppConfigHelper::instance()->setConfigAlarmList(records));
    lamp()->findChild<QTimer *>(QStringLiteral("timerLamp"))->stop();
}

void tst_FormTitleWidget::init()
{
    m_window = new QWidget;
    m_window->setGeometry(100, 80, 800, 600);
    auto *layout = new QVBoxLayout(m_window);
    m_title = new FormTitleWidget(m_window);
    layout->addWidget(m_title);
    layout->addStretch();
    m_title->initForm();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void tst_FormTitleWidget::cleanup()
{
    // Takes the title bar and its lamp along, so their connections to the shared managers end
    // before the next window is made.
    delete m_window;
    m_window = nullptr;
    m_title = nullptr;
}

// Sends the event directly to the title bar, without the real pointer. For a move, button is
// NoButton and buttons holds what is pressed, which is how Qt reports a drag.
void tst_FormTitleWidget::sendMouse(QEvent::Type type, const QPoint &local, Qt::MouseButton button,
                                    Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, m_title->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(m_title, &event);
}

void tst_FormTitleWidget::buttonsEmitCommands_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QByteArray>("signal");
    // The SIGNAL text carries the code that QSignalSpy expects in front of the name, so a row can
    // hold the signal as plain bytes.
    QTest::newRow("minimise") << "pushButtonMin" << QByteArray(SIGNAL(minimum()));
    QTest::newRow("maximise") << "pushButtonMax" << QByteArray(SIGNAL(maximize()));
    QTest::newRow("close") << "pushButtonClose" << QByteArray(SIGNAL(closeWnd()));
    QTest::newRow("download") << "pushButtonDownLoad" << QByteArray(SIGNAL(signalDownload()));
    QTest::newRow("operation menu") << "pushButtonMenu" << QByteArray(SIGNAL(signalOperate()));
    QTest::newRow("settings") << "pushButtonSet" << QByteArray(SIGNAL(signalSetting()));
}

void tst_FormTitleWidget::buttonsEmitCommands()
{
    QFETCH(QString, buttonName);
    QFETCH(QByteArray, signal);
    QSignalSpy spy(m_title, signal.constData());
    // Watches for a stray minimise command. In the minimise row it sees the same signal as spy, so
    // the check below leaves that row out.
    QSignalSpy others(m_title, SIGNAL(minimum()));
    QPushButton *b = m_title->findChild<QPushButton *>(buttonName);
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    if (buttonName != QLatin1String("pushButtonMin"))
        QCOMPARE(others.count(), 0);
}

void tst_FormTitleWidget::dragReportsTheWindowsNewCorner()
{
    QSignalSpy moved(m_title, &FormTitleWidget::moveDistance);
    const QPoint press(20, 10);
    // The way from the window's corner to the pointer at the moment of the press.
    const QPoint offset = m_title->mapToGlobal(press) - m_window->pos();
    sendMouse(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    const QPoint to(150, 40);
    sendMouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(moved.count(), 1);
    // Nothing here acts on moveDistance, so the window has stayed where it was and this is still
    // the point used in the event. The pointer went from (20, 10) to (150, 40), so the reported
    // corner lies (130, 30) from the old one.
    const QPoint global = m_title->mapToGlobal(to);
    QCOMPARE(moved.at(0).at(0).toPoint(), global);
    // The corner keeps its distance to the pointer that it had at the press.
    QCOMPARE(moved.at(0).at(1).toPoint(), global - offset);

    sendMouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    // The left button counts as held again, but without a new press the drag stays ended.
    sendMouse(QEvent::MouseMove, QPoint(200, 40), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(moved.count(), 1);
}

void tst_FormTitleWidget::dragNeedsTheLeftButtonHeld()
{
    QSignalSpy moved(m_title, &FormTitleWidget::moveDistance);
    sendMouse(QEvent::MouseButtonPress, QPoint(20, 10), Qt::RightButton, Qt::RightButton);
    sendMouse(QEvent::MouseMove, QPoint(60, 10), Qt::NoButton, Qt::RightButton);
    QCOMPARE(moved.count(), 0);

    sendMouse(QEvent::MouseButtonPress, QPoint(20, 10), Qt::LeftButton, Qt::LeftButton);
    // After a proper press, a move that reports no held button must not drag, as when the release
    // went to another window.
    sendMouse(QEvent::MouseMove, QPoint(60, 10), Qt::NoButton, Qt::NoButton);
    QCOMPARE(moved.count(), 0);
}

void tst_FormTitleWidget::doubleClickMaximises()
{
    QSignalSpy maximise(m_title, &FormTitleWidget::maximize);
    // A double click also contains ordinary presses and releases; together they must give a single
    // maximize.
    QTest::mouseDClick(m_title, Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    QCOMPARE(maximise.count(), 1);
}

void tst_FormTitleWidget::maxButtonState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("stated");
    QTest::addColumn<QString>("toolTipKey");
    QTest::newRow("normal window shows maximise") << 1 << "Maximize" << "TK_Maximize";
    QTest::newRow("maximised window shows restore") << 0 << "Restore" << "TK_Restore";
    QTest::newRow("unknown state changes nothing") << 7 << "Restore" << "TK_Restore";
}

void tst_FormTitleWidget::maxButtonState()
{
    QFETCH(int, state);
    QFETCH(QString, stated);
    QFETCH(QString, toolTipKey);
    QPushButton *max = button("pushButtonMax");
    // Starts from the maximised state, so the row with the unknown state 7 has a known "Restore"
    // to keep.
    m_title->setMaxButtonState(0);
    m_title->setMaxButtonState(state);
    QCOMPARE(max->property("stated").toString(), stated);
    QCOMPARE(max->toolTip(), AppLanguageTr::translate(toolTipKey.toLatin1().constData()));
}

void tst_FormTitleWidget::secondaryWindowKeepsOnlyWindowButtons()
{
    // Checked as visible first; otherwise the checks after hiding would pass for buttons that
    // never showed.
    for (const char *name : {"pushButtonDownLoad", "pushButtonMenu", "pushButtonSet"})
        QVERIFY2(button(name)->isVisible(), name);
    m_title->hideMainWindowItems();
    for (const char *name : {"pushButtonDownLoad", "pushButtonMenu", "pushButtonSet"})
        QVERIFY2(!button(name)->isVisible(), name);
    for (const char *name : {"pushButtonMin", "pushButtonMax", "pushButtonClose"})
        QVERIFY2(button(name)->isVisible(), name);
    QWidget *lamp = m_title->findChild<QWidget *>(QStringLiteral("widgetAlarmLamp"));
    QVERIFY(lamp);
    QVERIFY(!lamp->isVisible());
}

void tst_FormTitleWidget::titleIsTheVendorLabel()
{
    const QString vendor = AppConfigHelper::instance()->getGlobalConfig().Vender;
    // An empty vendor would match an empty label and prove nothing.
    QVERIFY(!vendor.isEmpty());
    QCOMPARE(m_title->findChild<QLabel *>(QStringLiteral("labelTitle"))->text(), vendor);
    QCOMPARE(button("pushButtonClose")->toolTip(), AppLanguageTr::translate("TK_Close"));
}

void tst_FormTitleWidget::marqueeByMessageMode_data()
{
    QTest::addColumn<int>("defaultMode");
    QTest::addColumn<int>("ownMode");  // -1: the type has no record of its own
    QTest::addColumn<int>("ofType");   // alarms of the pushed alarm's type in the batch
    QTest::addColumn<int>("ofOther");  // alarms of another type without a record
    QTest::addColumn<bool>("showsText");
    QTest::addColumn<QString>("badgeText");  // empty: hidden
    // Two motion alarms and one video loss, both under the default mode, make 3.
    QTest::newRow("default content") << 0 << -1 << 2 << 1 << true << "3";
    // The type's own record takes away the text but not the count, so the badge still reads 3.
    QTest::newRow("own record count only") << 0 << 1 << 2 << 1 << false << "3";
    // The 2 motion alarms count by their own record; the 3 others fall under the ignoring default.
    QTest::newRow("default ignore, own count") << 2 << 1 << 2 << 3 << false << "2";
    // The reverse of the row above: the 2 motion alarms are left out and the 3 others count.
    QTest::newRow("own ignore, others counted") << 0 << 2 << 2 << 3 << false << "3";
    QTest::newRow("everything ignored") << 2 << -1 << 2 << 1 << false << "";
    QTest::newRow("count above 99") << 1 << -1 << 150 << 0 << false << "99+";
    // 60 and 40 make exactly 100, the first number that no longer fits.
    QTest::newRow("content with 100") << 0 << -1 << 60 << 40 << true << "99+";
}

void tst_FormTitleWidget::marqueeByMessageMode()
{
    QFETCH(int, defaultMode);
    QFETCH(int, ownMode);
    QFETCH(int, ofType);
    QFETCH(int, ofOther);
    QFETCH(bool, showsText);
    QFETCH(QString, badgeText);

    QList<ConfigAlarm> records{record(ConfigAlarm::kDefaultAlarmType, defaultMode)};
    if (ownMode >= 0)
        records.append(record(kMotion, ownMode));
    setRecords(records);
    // Alarms are taken by the title bar of the main window alone, so the flag is set before the
    // push.
    m_title->slotMainFlag(true);

    const TelvarAlarmMessage alarm = alarmOf(100, kMotion);
    QList<TelvarAlarmMessage> batch;
    // The first alarm of the batch has id 100, like the pushed alarm, and the badge counts the
    // batch: 2 and 1 give 3, not 4.
    for (int i = 0; i < ofType; ++i)
        batch.append(alarmOf(100 + i, kMotion));
    // Ids from 500 on stay clear of the motion alarms, which reach 249 at most.
    for (int i = 0; i < ofOther; ++i)
        batch.append(alarmOf(500 + i, kVideoLoss));
    QVERIFY(push(alarm, batch));

    const QString text =
            QStringLiteral("Gate-1(%1)")
                    .arg(AppTranslationHelper::getStringAfterTranslation(AlarmTypes::getAlarmNameByCode(kMotion)));
    // The text comes from the pushed alarm alone, so there is one message however large the batch
    // is.
    QCOMPARE(lamp()->queuedMessages(), showsText ? QStringList{text} : QStringList());
    // isVisibleTo asks whether the badge would show if the lamp did, so the lamp's own visibility
    // plays no part.
    QCOMPARE(badge()->isVisibleTo(lamp()), !badgeText.isEmpty());
    if (!badgeText.isEmpty())
        QCOMPARE(badge()->text(), badgeText);
}

void tst_FormTitleWidget::waitingAlarmComesInTheLanguageSwitchedTo()
{
    // Alarms come faster than the lamp shows them: one that came in Chinese
    // and still waits when the operator switches back scrolls in in English.
    setRecords({record(ConfigAlarm::kDefaultAlarmType, 0)});
    m_title->slotMainFlag(true);
    const QString before = AppLanguageTr::language();
    // A guard that puts the language back when the test ends, also after a failed check. The
    // pointer just has to be non-null for the deleter to run, and the deleter does not use it.
    const std::unique_ptr<void, std::function<void(void *)>> restore(
            this, [before](void *) { AppLanguageTr::setLanguage(before); });
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    const QString chinese = AppLanguageTr::translate("TK_MotionDetection");
    QVERIFY(push(alarmOf(700, kMotion), {alarmOf(700, kMotion)}));
    QCOMPARE(lamp()->queuedMessages(), QStringList{QStringLiteral("Gate-1(%1)").arg(chinese)});
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    const QString english = AppLanguageTr::translate("TK_MotionDetection");
    // If both languages had the same text, the switch could not be seen below.
    QVERIFY(english != chinese);
    const QString expected = QStringLiteral("Gate-1(%1)").arg(english);
    // Nothing was pushed after the switch, so the waiting entry itself must give its text in the
    // current language.
    QCOMPARE(lamp()->queuedMessages(), QStringList{expected});
    // The lamp's own tick takes it in: the label shows the English text.
    lamp()->slotLampTimeout();
    // Looks at all labels with this name prefix, because it does not matter which of them carries
    // the new message.
    const QList<QLabel *> labels = lamp()->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^labelMessage")));
    QVERIFY(std::any_of(labels.begin(), labels.end(), [&](QLabel *l) { return l->text() == expected; }));
}

void tst_FormTitleWidget::sameAlarmIsQueuedOnce()
{
    // The last argument, openDialog, is what sends the alarms of this default record on for
    // processing.
    setRecords({record(ConfigAlarm::kDefaultAlarmType, 0, 0, true)});
    m_title->slotMainFlag(true);
    // The queue is made with the first alarm that needs it, so it is null until then.
    QVERIFY(!m_title->processQueue());

    const TelvarAlarmMessage first = alarmOf(41, kMotion);
    QVERIFY(push(first, {first}));
    QVERIFY(push(first, {first}));
    const TelvarAlarmMessage hot = alarmOf(42, kTemperature);
    QVERIFY(push(hot, {hot}));
    // No alarm type, and no id: neither is valid for processing.
    QVERIFY(push(alarmOf(43, kNoSuchType), {alarmOf(43, kNoSuchType)}));
    QVERIFY(push(alarmOf(0, kMotion), {alarmOf(0, kMotion)}));

    AlarmProcessQueue *queue = m_title->processQueue();
    QVERIFY(queue);
    QCOMPARE(queue->parent(), m_title);
    // Five pushes leave two entries: 41 came twice, 43 has no known type and the last one has no
    // id.
    QCOMPARE(queue->count(), 2);
    QCOMPARE(queue->entries().at(0).item.alarmId(), 41);
    QCOMPARE(queue->entries().at(0).item.kind, 3);
    // The temperature alarm gets kind 5, the flag of its type, while the motion alarm above has
    // kind 3.
    QCOMPARE(queue->entries().at(1).item.kind, 5);
    QVERIFY(queue->entries().at(1).flag);
}

namespace {
// Stands for the alarm area's processing dialog.
class RecordingProcessor : public AlarmProcessor
{
public:
    // The window belongs to the parent, not to this object, so it goes when the title bar goes.
    explicit RecordingProcessor(QWidget *parent) : window(new QWidget(parent, Qt::Window)) {}
    void addAlarm(const ProcessAlarmItem &item, bool realTime) override
    {
        ids.append(item.alarmId());
        realTimes.append(realTime);
    }
    QWidget *widget() override { return window; }

    QWidget *window;
    QList<int> ids;
    QList<bool> realTimes;
};
} // namespace

void tst_FormTitleWidget::queuedAlarmsReachTheRegisteredProcessor()
{
    RecordingProcessor *made = nullptr;
    int factoryCalls = 0;
    // Registered before the first alarm, because the processor is asked for when an alarm needs
    // it. The factory refers to the locals of this test.
    ServiceRegistry::instance().provide<AlarmProcessor>([&](QWidget *parent) -> AlarmProcessor * {
        ++factoryCalls;
        made = new RecordingProcessor(parent);
        return made;
    });
    setRecords({record(ConfigAlarm::kDefaultAlarmType, 0, 0, true)});
    m_title->slotMainFlag(true);
    const TelvarAlarmMessage first = alarmOf(51, kMotion);
    QVERIFY(push(first, {first}));
    QVERIFY(push(first, {first}));
    const TelvarAlarmMessage second = alarmOf(52, kMotion);
    QVERIFY(push(second, {second}));
    // Ends the factory's hold on the local variables. The title bar keeps the processor it already
    // has, which the later pushes rely on.
    ServiceRegistry::instance().withdraw<AlarmProcessor>();

    QCOMPARE(factoryCalls, 1);
    QVERIFY(made);
    QCOMPARE(m_title->alarmProcessor(), made);
    // 51 was pushed twice but handed over once, so a registered processor does not get duplicates
    // either.
    QCOMPARE(made->ids, (QList<int>{51, 52}));
    QCOMPARE(made->realTimes, (QList<bool>{true, true}));
    // The processor's window is the title bar's child, shown for the alarms.
    QCOMPARE(made->window->parentWidget(), m_title);
    QVERIFY(made->window->isVisible());

    // Temperature results of the analysis servers come by their alarm; one
    // without an alarm, or of another class, is not queued.
    auto pushResult = [this](int typeCode, int alarmId) {
        // Like push, but for the results of the analysis servers: the spy stands ready before the
        // message goes out, and false means that nothing came within three seconds.
        QSignalSpy received(DAXClientAIAlarmManager::instance(), &DAXClientAIAlarmManager::signalCompareNotifyReceived);
        TelvarCompareNotifyMessage result;
        result.alarm_type_code = typeCode;
        result.snap_target.alarm_id = alarmId;
        m_fixture->sim().notify(result);
        return received.wait(3000);
    };
    QVERIFY(pushResult(kTemperature, 61));
    QVERIFY(pushResult(kTemperature, telvar::kUnsetInt));
    QVERIFY(pushResult(kMotion, 62));
    // Of the three results just 61 is added: the second names no alarm, and the third has a motion
    // type.
    QCOMPARE(made->ids, (QList<int>{51, 52, 61}));
}

void tst_FormTitleWidget::soundByMode_data()
{
    QTest::addColumn<int>("soundMode");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("prompt");  // spoken; empty: nothing spoken
    QTest::addColumn<bool>("plays");
    QTest::newRow("none") << 0 << kMotion << "" << false;
    QTest::newRow("speech") << 1 << kMotion << AppLanguageTr::translate("TK_AlarmMessageConfirm") << false;
    QTest::newRow("speech, temperature")
            << 1 << kTemperature << AppLanguageTr::translate("TK_OverTemperatureConfirm") << false;
    QTest::newRow("file") << 2 << kMotion << "" << true;
    QTest::newRow("file, temperature") << 2 << kTemperature << "" << true;
    // Mode 2 alone is not enough: the type must be known for the file to be played.
    QTest::newRow("file, unknown type is silent") << 2 << kNoSuchType << "" << false;
}

void tst_FormTitleWidget::soundByMode()
{
    QFETCH(int, soundMode);
    QFETCH(int, type);
    QFETCH(QString, prompt);
    QFETCH(bool, plays);

    m_title->slotMainFlag(true);
    // The player is made at the first sound request, whatever the mode.
    setRecords({record(ConfigAlarm::kDefaultAlarmType, 0, 0)});
    // slotPlaySound gets no alarm as an argument, so the type is set beforehand.
    AppConfigHelper::instance()->setCurAlarmType(kMotion);
    m_title->slotPlaySound();
    AlarmSound *player = m_title->alarmSound();
    QVERIFY(player);
    QCOMPARE(player->parent(), m_title);
    QCOMPARE(player->filePath(), QCoreApplication::applicationDirPath() + QStringLiteral("/audio/AlarmSound.wav"));
    QCOMPARE(player->volume(), 50);
    // Prepared and played on a thread of its own, never the GUI thread.
    QVERIFY(player->soundThread() != QThread::currentThread());
    // Whether this machine can play is not the question here: a real
    // failure of the device must not hold back the sound under test.
    QTRY_VERIFY(player->isPrepared());
    // Comes after the wait, because a failure reported while preparing would otherwise arrive
    // later and block the sound again.
    player->forgetFailure();

    setRecords({record(ConfigAlarm::kDefaultAlarmType, 0, soundMode)});
    QSignalSpy spoken(SpeechHelper::instance(), &SpeechHelper::speechAdded);
    QList<AlarmSound *> played;
    // Notes the player instead of starting the device, so the result does not depend on the
    // machine's sound.
    AlarmSound::setPlayHandlerForTest([&played](AlarmSound *p) { played.append(p); });
    // Kept in a variable instead of checked at once: a failed check would return while the handler
    // still refers to the local list.
    const bool pushed = push(alarmOf(7, type), {alarmOf(7, type)});
    AlarmSound::setPlayHandlerForTest({});
    QVERIFY(pushed);

    QCOMPARE(spoken.count(), prompt.isEmpty() ? 0 : 1);
    if (!prompt.isEmpty())
        QCOMPARE(spoken.at(0).at(0).toString(), prompt);
    // Compares the players themselves: one start by the title bar's own player, or none.
    QCOMPARE(played, plays ? QList<AlarmSound *>{player} : QList<AlarmSound *>());
    QCOMPARE(m_title->alarmSound(), player);
    // The speech helper is shared by all tests, so the prompt must not stay with it.
    SpeechHelper::instance()->resetSpeech();
}

void tst_FormTitleWidget::failedPlayerIsNotRestartedByABurst()
{
    m_title->slotMainFlag(true);
    setRecords({record(ConfigAlarm::kDefaultAlarmType, 0, 2)});
    // No alarm has come yet, but with mode 2 stored the player is already there.
    AlarmSound *player = m_title->alarmSound();
    QVERIFY(player);
    // Whatever this machine's device said while the sound was prepared.
    QTRY_VERIFY(player->isPrepared());
    player->forgetFailure();
    int starts = 0;
    AlarmSound::setPlayHandlerForTest([&starts](AlarmSound *) { ++starts; });
    bool pushed = push(alarmOf(8, kMotion), {alarmOf(8, kMotion)});
    // The device refuses: the next alarms of the burst leave the sound alone.
    player->reportFailure(QStringLiteral("refused"));
    // After a failed push the next ones are skipped, but the handler is still cleared before the
    // check can leave the test.
    pushed = pushed && push(alarmOf(9, kMotion), {alarmOf(9, kMotion)});
    pushed = pushed && push(alarmOf(10, kMotion), {alarmOf(10, kMotion)});
    AlarmSound::setPlayHandlerForTest({});
    QVERIFY(pushed);
    // Alarm 8 started the sound; 9 and 10 found the failure and left it alone.
    QCOMPARE(starts, 1);
}

namespace {
// Lines saying the alarm sound is unavailable, counted while it lives.
QAtomicInt unavailableLines;
QtMessageHandler previousHandler = nullptr;
// Qt calls a message handler on the thread that logs, which can be the sound's own, so the counter
// is atomic. Each line is also passed to the handler installed before, so the test log stays
// complete.
void countUnavailable(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.startsWith(QLatin1String("alarm sound unavailable")))
        unavailableLines.ref();
    previousHandler(type, context, text);
}
} // namespace

void tst_FormTitleWidget::soundWithoutDeviceOrFileLogsOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("no such file") << QStringLiteral("/nonexistent/AlarmSound.wav");
    // This source file exists and can be read but holds no sound, so opening it succeeds and
    // decoding it fails.
    QTest::newRow("not a sound") << QFINDTESTDATA("tst_formtitlewidget.cpp");
}

void tst_FormTitleWidget::soundWithoutDeviceOrFileLogsOnce()
{
    QFETCH(QString, file);
    // The counter is global and is shared by both rows.
    unavailableLines = 0;
    previousHandler = qInstallMessageHandler(countUnavailable);
    {
        // The inner block ends the sound while the counting handler is still installed, so lines
        // logged during its destruction count too.
        AlarmSound sound(file);
        QSignalSpy prepared(&sound, &AlarmSound::prepared);
        QVERIFY(prepared.wait(5000));
        // The signal's argument tells whether the sound can be played.
        QCOMPARE(prepared.at(0).at(0).toBool(), false);
        QCOMPARE(int(unavailableLines), 1);
        // A burst is skipped without a word; a later try fails again on the
        // sound's thread and says nothing more.
        for (int i = 0; i < 1000; ++i)
            sound.play();
        QVERIFY(!sound.isPlaying());
        // Lifts the block that the failure set, so that the next play makes a real attempt.
        sound.forgetFailure();
        sound.play();
        // The sound counts as playing from the request on, before its thread has found out that
        // the file cannot be played.
        QVERIFY(sound.isPlaying());
        QTRY_VERIFY(!sound.isPlaying());
        sound.play();
        // The second failure has set the block again, so this play is refused at once.
        QVERIFY(!sound.isPlaying());
    }
    qInstallMessageHandler(previousHandler);
    QCOMPARE(int(unavailableLines), 1);
}

void tst_FormTitleWidget::soundPlaysOffTheGuiThreadOncePerPlaying()
{
    AlarmSound sound(QCoreApplication::applicationDirPath() + QStringLiteral("/audio/AlarmSound.wav"));
    QSignalSpy prepared(&sound, &AlarmSound::prepared);
    QVERIFY(prepared.wait(5000));
    // Preparing ends with false when the sound cannot be played here; then there is nothing to
    // measure.
    if (!prepared.at(0).at(0).toBool())
        QSKIP("no sound device on this machine");
    // Connected before the first play, so even a very short playing would be counted.
    QSignalSpy finished(&sound, &AlarmSound::finished);
    // The file lasts about 1.2 s: the alarms of that time are heard in it.
    for (int i = 0; i < 100; ++i)
        sound.play();
    // The first play starts the sound, and the other 99 join it without being lined up behind it.
    QVERIFY(sound.isPlaying());
    QVERIFY(finished.wait(10000));
    // A turn of the sound's thread: what it had to tell of this playing is
    // told by then.
    QMetaObject::invokeMethod(sound.soundThread()->eventDispatcher(), [] {}, Qt::BlockingQueuedConnection);
    // Delivers what the sound's thread has posted to this one. Without it a second finished could
    // still be waiting unseen when the count is taken.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(finished.count(), 1);
    QVERIFY(!sound.isPlaying());
}

void tst_FormTitleWidget::speechEngineIsMadeWithTheMainWindow_data()
{
    QTest::addColumn<int>("soundMode");
    QTest::addColumn<bool>("prepared");
    QTest::newRow("speech") << 1 << true;
    QTest::newRow("sound file") << 2 << false;
    QTest::newRow("none") << 0 << false;
}

void tst_FormTitleWidget::speechEngineIsMadeWithTheMainWindow()
{
    QFETCH(int, soundMode);
    QFETCH(bool, prepared);
    // The helper is shared and may still be prepared from an earlier test; the row needs it
    // unprepared.
    SpeechHelper::instance()->resetSpeech();
    setRecords({record(ConfigAlarm::kDefaultAlarmType, 0, soundMode)});
    // Storing the speech mode is not enough, because this title bar has not been made the main one
    // yet.
    QVERIFY(!SpeechHelper::instance()->isPrepared());
    // Not in the first alarm's handling: when the window becomes the main one.
    m_title->slotMainFlag(true);
    QCOMPARE(SpeechHelper::instance()->isPrepared(), prepared);
    SpeechHelper::instance()->resetSpeech();
}

void tst_FormTitleWidget::allIgnoredStopsTheMarquee()
{
    QVERIFY(lamp()->isRunning());
    // Gives the badge a number, so that its disappearance below can be put down to the stop.
    lamp()->slotRealMessageCount(3);
    // Stored directly and not through setRecords, which would stop the lamp's timer and so keep
    // the animation from reaching the phase where it ends.
    QVERIFY(AppConfigHelper::instance()->setConfigAlarmList(
            {record(ConfigAlarm::kDefaultAlarmType, 2), record(kMotion, 2)}));
    // The stop clears the badge; the animation ends at its next phase 0.
    QVERIFY(!badge()->isVisibleTo(lamp()));
    QTRY_VERIFY(!lamp()->isRunning());

    // The default still ignores alarms, but one type that is counted again is enough, and the lamp
    // starts without waiting.
    QVERIFY(AppConfigHelper::instance()->setConfigAlarmList(
            {record(ConfigAlarm::kDefaultAlarmType, 2), record(kMotion, 1)}));
    QVERIFY(lamp()->isRunning());
}

void tst_FormTitleWidget::onlyTheMainTitleBarTakesAlarms()
{
    setRecords({record(ConfigAlarm::kDefaultAlarmType, 0, 0, true)});
    // Lives in the same window as the first title bar and gets the same notices; the flag set
    // below is what tells the two apart.
    auto *second = new FormTitleWidget(m_window);
    second->initForm();
    second->hideMainWindowItems();
    second->slotMainFlag(false);
    m_title->slotMainFlag(true);
    // setRecords stopped the first lamp's timer alone. With this one running, a message taken by
    // mistake could leave the queue before the check below.
    second->findChild<QTimer *>(QStringLiteral("timerLamp"))->stop();

    QVERIFY(push(alarmOf(61, kMotion), {alarmOf(61, kMotion)}));
    QCOMPARE(lamp()->queuedMessages().size(), 1);
    QVERIFY(m_title->processQueue());
    QVERIFY(second->findChild<HorseRaceLampWidget *>()->queuedMessages().isEmpty());
    QVERIFY(!second->processQueue());
    QVERIFY(!second->findChild<HorseRaceLampWidget *>()->isVisible());
}

void tst_FormTitleWidget::speechErrorsAreShown_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("not installed") << -2 << AppLanguageTr::translate("TK_SpeechVoiceUnistall");
    QTest::newRow("no voice") << -3 << AppLanguageTr::translate("TK_SpeechVoiceGetError");
    QTest::newRow("engine not made") << -4 << AppLanguageTr::translate("TK_SpeechVoiceCreateSPVioceError");
    // A code without a text of its own still opens the dialog, with an empty message.
    QTest::newRow("other") << -9 << "";
}

void tst_FormTitleWidget::speechErrorsAreShown()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    // Sent twice on purpose: the second error must not open another dialog beside the first.
    Q_EMIT SpeechHelper::instance()->sendSpeechError(code);
    Q_EMIT SpeechHelper::instance()->sendSpeechError(code);
    // The dialog is looked for below the title bar, its parent, so it also goes with the window in
    // cleanup.
    const QList<ZNMessageDialog *> dialogs = m_title->findChildren<ZNMessageDialog *>();
    QCOMPARE(dialogs.size(), 1);
    QVERIFY(dialogs.first()->isVisible());
    QCOMPARE(dialogs.first()->text(), text);
    QCOMPARE(dialogs.first()->property("kind").toInt(), 2);
    QCOMPARE(dialogs.first()->findChild<QLabel *>(QStringLiteral("labelTitle"))->text(),
             AppLanguageTr::translate("TK_SpeechErrorTips"));
}

namespace {
// Pixels of a glyph: light on the dark skin's transparent buttons.
int inkPixels(const QImage &image)
{
    // Counts the pixels brighter than the middle of the grey range from 0 to 255.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) > 128 ? 1 : 0;
    }
    return ink;
}
} // namespace

void tst_FormTitleWidget::skinDrawsEveryButton()
{
    // The buttons have no text: without the skin's pictures they are blank.
    AppStyleHelper::setStyle(0);
    // Sets a known state first, because the maximise button's picture depends on it.
    m_title->setMaxButtonState(1);
    QApplication::processEvents();
    for (const char *name : {"pushButtonMin", "pushButtonMax", "pushButtonClose", "pushButtonDownLoad",
                             "pushButtonMenu", "pushButtonSet"}) {
        QPushButton *b = button(name);
        QCOMPARE(b->size(), QSize(32, 32));
        const int ink = inkPixels(b->grab().toImage());
        // A blank button has 0 light pixels and a wholly light one 1024. Between 8 and 340
        // something is drawn, but it does not fill the button.
        QVERIFY2(ink >= 8 && ink < 32 * 32 / 3, qPrintable(QStringLiteral("%1: %2 glyph pixels").arg(name).arg(ink)));
    }
    // "stated" picks the picture: maximise while normal, restore while maximised.
    const QImage maximise = button("pushButtonMax")->grab().toImage();
    m_title->setMaxButtonState(0);
    const QImage restore = button("pushButtonMax")->grab().toImage();
    // A blank restore picture would also differ from the maximise one, so it is checked for ink
    // first.
    QVERIFY(inkPixels(restore) >= 8);
    QVERIFY(maximise != restore);
    m_title->setMaxButtonState(1);
    // Going back gives the same picture, so it follows the state and not the number of changes.
    QCOMPARE(button("pushButtonMax")->grab().toImage(), maximise);
    // The style sheet belongs to the whole application and would otherwise stay on for the tests
    // that follow.
    qApp->setStyleSheet(QString());
}

QTEST_MAIN(tst_FormTitleWidget)
#include "tst_formtitlewidget.moc"
