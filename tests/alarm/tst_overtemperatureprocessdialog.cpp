// The processing dialog against the simulator: the queue with its counter,
// navigation and countdown, each kind's view, and what confirming stores.

#include "alarm/process/alarmmatchpane.h"
#include "alarm/process/overtemperatureprocessdialog.h"
#include "clientlib/alarm/alarmmetatypes.h"
#include "clientlib/alarm/channelalarmnotice.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/device/sessiondevices.h"
#include "dm/devicerecords.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/widgets/piclab.h"
#include "message/telvarerrorcode.h"
#include "dm/airecords.h"
#include "sim/handlers/alarm.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/linkage.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"
#include "sim/handlers/statistics.h"
#include "sim/records/aicollections.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/alarm/alarmtesthelpers.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

// Drives the alarm processing dialog the way an operator would: alarms raised in a simulator are
// queued, widgets are found by object name and operated, and the outcome is read from signals, the
// dialog's state and the simulator's stored records. One signed-in session serves the whole run,
// while init() gives every test function and data row a new dialog. State in the simulator, the
// configuration and the session's caches therefore outlives a single test, so a test that depends
// on such state sets it up before queueing its alarm. Requests are answered asynchronously, which
// is why many results are polled with the QTRY macros instead of being compared at once.
class tst_OverTemperatureProcessDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls these four slots itself: the first two once around the whole run, init() and
    // cleanup() around each test function and data row. The other slots run in declaration order,
    // and a slot ending in _data only supplies the rows of its namesake.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void makingAsksWithoutWaiting();
    void queueCountsStepsAndProcesses();
    void countdownShowsTheNewest();
    void failedUpdateKeepsTheAlarm();
    void temperatureAlarmShowsPicturesAndStoresCelsius();
    void misinformationSendsNoReason();
    void temperatureResultLoadsItsAlarm();
    void aSteppedAwayAlarmsPicturesAreDropped();
    void temperatureInputIsChecked_data();
    void temperatureInputIsChecked();
    void channelAlarmPlaysItsClip_data();
    void channelAlarmPlaysItsClip();
    void serverAlarmTextIsEscaped();
    void thermalAlarmTurnsToItsPreset();
    void noticeRowIsForChannelAlarms_data();
    void noticeRowIsForChannelAlarms();
    void unchangedNoticeIsNotStored();
    void noticeChoiceSurvivesARestart();
    void channelLibraryNames_data();
    void channelLibraryNames();
    void snapshotShowsItsChannelsLibraries_data();
    void snapshotShowsItsChannelsLibraries();

private:
    // The seeded strategy compares the channel with these libraries; none: it does not name the channel.
    void setChannelLibraries(const std::string &channelUid, const std::vector<int> &libraries);
    void queue(const TelvarAlarmMessage &alarm, int kind, bool realTime = true);
    // The name must match the dialog's object name letter for letter, as in lineEditTemerature,
    // and the type must fit too; otherwise the result is null. Pointers obtained here die with the
    // dialog, so fetch them again after m_dialog is reset.
    template<class T>
    T *child(const char *name) { return m_dialog->findChild<T *>(QLatin1String(name)); }

    // Declared before m_dialog because members are destroyed in reverse order: the dialog goes
    // first, while the session it talks to still exists.
    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<OverTemperatureProcessDialog> m_dialog;
};

// A check that fails here makes Qt Test skip all the test functions, so they can rely on a running
// simulator and a signed-in user. The login name comes back later as the accepter of processed
// alarms.
void tst_OverTemperatureProcessDialog::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn(QStringLiteral("operator")));
}

// cleanup() has already dropped the last dialog by now, so none outlives the session.
void tst_OverTemperatureProcessDialog::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_OverTemperatureProcessDialog::init()
{
    m_dialog.reset(new OverTemperatureProcessDialog(nullptr));
}

// Runs after a failed test as well. A failing check returns from its test function at once, so
// faults and the temperature unit are reset here rather than at the end of the tests that change
// them.
void tst_OverTemperatureProcessDialog::cleanup()
{
    m_dialog.reset();
    m_fixture->sim().clearFaults();
    AppConfigHelper::instance()->setTemperatureUnitConfig(AppConfigTemperatureUnit());
}

// The kind picks the view and is independent of the class the alarm was raised with: an alarm
// raised as 3 can be queued as 1 or 6. With realTime false the alarm counts as opened from a list,
// which changes what a channel alarm plays.
void tst_OverTemperatureProcessDialog::queue(const TelvarAlarmMessage &alarm, int kind, bool realTime)
{
    m_dialog->addAlarm(ProcessAlarmItem(kind, QVariant::fromValue(alarm)), realTime);
}

void tst_OverTemperatureProcessDialog::makingAsksWithoutWaiting()
{
    // A new session has read neither its ranks nor its reasons; on a slow
    // server the dialog shows at once and fills the two lists later.
    m_dialog.reset();
    // Signing out first makes the session forget the lists that earlier dialogs may have loaded.
    m_fixture->signOut();
    QVERIFY(m_fixture->signIn(QStringLiteral("operator")));
    // Set after signing in, so the sign-in itself is not delayed, and before the dialog is made,
    // because its constructor sends the requests.
    m_fixture->sim().injectFault({"*", SimFault::Delay, 300, -1});
    m_dialog.reset(new OverTemperatureProcessDialog(nullptr));
    auto *rank = child<QComboBox>("comboBoxAlarm");
    auto *reason = child<QComboBox>("comboBoxReason");
    // A constructor that waited for the replies would have filled both lists by now.
    QCOMPARE(rank->count(), 0);
    QCOMPARE(reason->count(), 0);
    QVERIFY(m_dialog->isWaiting());
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isWaiting(), 10000);
    // At least two ranks are needed because the queue test selects the entry at index 1.
    QVERIFY(rank->count() >= 2);
    QVERIFY(reason->count() > 0);
    // Another dialog of the session asks for neither again.
    OverTemperatureProcessDialog second(nullptr);
    QVERIFY(!second.isWaiting());
    // No events are processed between making the second dialog and this comparison, so its ranks
    // can only come from what the session already holds.
    QCOMPARE(second.findChild<QComboBox *>(QStringLiteral("comboBoxAlarm"))->count(), rank->count());
}

void tst_OverTemperatureProcessDialog::queueCountsStepsAndProcesses()
{
    const TelvarAlarmMessage a1 = alarmtest::raise(*m_fixture, 3);
    const TelvarAlarmMessage a2 = alarmtest::raise(*m_fixture, 3);
    const TelvarAlarmMessage a3 = alarmtest::raise(*m_fixture, 3);
    QSignalSpy finished(m_dialog.get(), &OverTemperatureProcessDialog::signalAlarmFinished);
    queue(a1, 3);
    QTRY_VERIFY(m_dialog->isVisible());
    // A single alarm needs neither a counter nor navigation; both appear once a second one waits.
    QVERIFY(child<QLabel>("labelMessageCount")->isHidden());
    QVERIFY(child<QPushButton>("pushButtonNextAlarm")->isHidden());
    queue(a2, 3);
    queue(a3, 3);
    queue(a2, 3); // already waiting
    QCOMPARE(m_dialog->queueSize(), 3);
    auto *count = child<QLabel>("labelMessageCount");
    auto *previous = child<QPushButton>("pushButtonPreAlarm");
    auto *next = child<QPushButton>("pushButtonNextAlarm");
    // Queueing behind the shown alarm raises the total but leaves the position on the first.
    QCOMPARE(count->text(), QStringLiteral("1/3"));
    QVERIFY(!previous->isEnabled());
    QVERIFY(next->isEnabled());
    next->click();
    QCOMPARE(count->text(), QStringLiteral("2/3"));
    QVERIFY(previous->isEnabled());
    next->click();
    QCOMPARE(count->text(), QStringLiteral("3/3"));
    QVERIFY(!next->isEnabled());

    // Process the third with a rank and a padded remark.
    auto *rank = child<QComboBox>("comboBoxAlarm");
    QVERIFY(rank->isVisible());
    QVERIFY(rank->count() >= 2);
    rank->setCurrentIndex(1);
    child<QTextEdit>("textEditNote")->setPlainText(QStringLiteral("  gate left open  "));
    child<QPushButton>("pushButtonConfirm")->click();
    // Confirming only sends the update; the signal arrives once the reply has been handled, so the
    // stored record may be read after this wait.
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(m_dialog->queueSize(), 2);
    // The processed alarm was the last of three, so the position falls back to the new last one:
    // 3/3 becomes 2/2.
    QCOMPARE(count->text(), QStringLiteral("2/2"));
    QCOMPARE(alarmtest::tip(m_dialog.get()), AppLanguageTr::translate("TK_ProceeSuccess"));
    QVERIFY(m_dialog->isVisible());
    const TelvarAlarmMessage done = alarmtest::stored(*m_fixture, a3.get_id());
    QCOMPARE(done.get_alarm_status(), 2);
    // The rank code is the item's data, not its index. The list still holds the same entries after
    // processing, so it can be read here.
    QCOMPARE(done.get_rank_code(), rank->itemData(1).toInt());
    // The remark was typed with two blanks on either side and must be stored without them.
    QCOMPARE(done.get_alarm_note(), std::string("gate left open"));
    QCOMPARE(done.get_accepter(), std::string("operator"));
    // The second alarm is now the one on view, but it was not confirmed, so its status stays 0.
    QCOMPARE(alarmtest::stored(*m_fixture, a2.get_id()).get_alarm_status(), 0);

    // Cancel drops what waits; a new alarm starts again at 1/1.
    child<QPushButton>("pushButtonCancel")->click();
    QVERIFY(m_dialog->isHidden());
    QCOMPARE(m_dialog->queueSize(), 0);
    queue(alarmtest::raise(*m_fixture, 3), 3);
    QCOMPARE(m_dialog->queueSize(), 1);
    QVERIFY(count->isHidden());
}

void tst_OverTemperatureProcessDialog::countdownShowsTheNewest()
{
    // Queued back to back, the three leave the view on the first, with newer ones behind it; that
    // is the condition for the countdown.
    for (int i = 0; i < 3; ++i)
        queue(alarmtest::raise(*m_fixture, 3), 3);
    auto *count = child<QLabel>("labelMessageCount");
    QCOMPARE(count->text(), QStringLiteral("1/3"));
    QVERIFY(child<QLabel>("labelCloseCounter")->isVisible());
    // The pointer over the dialog holds the countdown; leaving resumes it.
    QEvent enter(QEvent::Enter);
    // sendEvent delivers at once, so the following checks see the effect without the event loop
    // running or a real pointer moving.
    QCoreApplication::sendEvent(m_dialog.get(), &enter);
    queue(alarmtest::raise(*m_fixture, 3), 3);
    // An arrival while the countdown is held only raises the total, from 1/3 to 1/4, and does not
    // start the counter again.
    QCOMPARE(count->text(), QStringLiteral("1/4"));
    QVERIFY(child<QLabel>("labelCounter")->isHidden());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(m_dialog.get(), &leave);
    QVERIFY(child<QLabel>("labelCounter")->isVisible());
    // Five ticks count down, the sixth jumps.
    QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("4/4"), 15000);
    // On the newest alarm there is nothing left to jump to, so both countdown labels go away.
    QVERIFY(child<QLabel>("labelCloseCounter")->isHidden());
    QVERIFY(child<QLabel>("labelCounter")->isHidden());
}

void tst_OverTemperatureProcessDialog::failedUpdateKeepsTheAlarm()
{
    const TelvarAlarmMessage alarm = alarmtest::raise(*m_fixture, 3);
    queue(alarm, 3);
    SimFault fault;
    // Only the update request fails. Raising the alarm and reading it back use other requests and
    // go on working, so the final check sees the real stored status.
    fault.op = "TelvarUpdateAlarmsRequestMessage";
    fault.kind = SimFault::ErrorCode;
    fault.value = TelvarError::Failed;
    m_fixture->sim().injectFault(fault);
    QSignalSpy finished(m_dialog.get(), &OverTemperatureProcessDialog::signalAlarmFinished);
    child<QPushButton>("pushButtonConfirm")->click();
    // Only the start is compared, as the tip may carry more text after the translated message.
    QTRY_VERIFY(alarmtest::tip(m_dialog.get()).startsWith(AppLanguageTr::translate("TK_ProcessFailed")));
    // A refused update must leave everything ready for another try: no finished signal, the alarm
    // still queued, the dialog open, the button enabled again and the stored status unchanged.
    QCOMPARE(finished.count(), 0);
    QCOMPARE(m_dialog->queueSize(), 1);
    QVERIFY(m_dialog->isVisible());
    QVERIFY(child<QPushButton>("pushButtonConfirm")->isEnabled());
    QCOMPARE(alarmtest::stored(*m_fixture, alarm.get_id()).get_alarm_status(), 0);
}

void tst_OverTemperatureProcessDialog::temperatureAlarmShowsPicturesAndStoresCelsius()
{
    AppConfigTemperatureUnit unit;
    unit.TemperatureUnit = 1;
    // init() has already built the dialog, so the unit must be taken when an alarm is shown and
    // not when the dialog is made.
    AppConfigHelper::instance()->setTemperatureUnitConfig(unit);
    const TelvarAlarmMessage alarm = alarmtest::raise(*m_fixture, 5);
    QSignalSpy finished(m_dialog.get(), &OverTemperatureProcessDialog::signalAlarmFinished);
    QSignalSpy targets(m_dialog.get(), &OverTemperatureProcessDialog::signalProcessFinished);
    queue(alarm, 5);
    QCOMPARE(m_dialog->dialogType(), 0);
    auto *snapshot = child<Piclab>("widgetSrc");
    QTRY_VERIFY_WITH_TIMEOUT(snapshot->hasPicture(), 10000);
    // The widget is given the path of the downloaded copy in the cache, not the server's address
    // of the picture.
    QVERIFY(snapshot->picurl().startsWith(SnapCache::dir()));
    // The matched person's photo comes by its own download; a face that
    // matched nobody says so.
    if (alarmtest::detail(*m_fixture, alarm.get_id()).get_person().get_person_id() > 0)
        QTRY_VERIFY_WITH_TIMEOUT(child<Piclab>("widgetDst")->hasPicture(), 10000);
    // The measured temperature is proposed in the configured unit.
    const double measured = alarmtest::detail(*m_fixture, alarm.get_id()).get_snap().get_temperature();
    // The record holds Celsius and the field shows Fahrenheit with one decimal: a measured 36.6
    // gives 36.6 * 1.8 + 32 = 97.88, shown as 97.9.
    QCOMPARE(child<QLineEdit>("lineEditTemerature")->text(), QString::number(measured * 1.8 + 32, 'f', 1));

    child<QLineEdit>("lineEditTemerature")->setText(QStringLiteral("98.6"));
    // The result is left at its preselected entry, whose data is 2; the same 2 is expected in the
    // stored record below.
    QCOMPARE(child<QComboBox>("comboBoxConfirm")->currentData().toInt(), 2);
    child<QPushButton>("pushButtonConfirm")->click();
    QTRY_COMPARE(finished.count(), 1);
    // The first argument is a list of snapshot targets, and its front entry has to name the alarm
    // just processed.
    QCOMPARE(targets.count(), 1);
    QCOMPARE(targets.at(0).at(0).value<QVector<TelvarSnapTargetSource>>().front().get_alarm_id(), alarm.get_id());
    // With one alarm queued, processing it empties the queue and the dialog hides; the queue test
    // shows it staying open while others wait.
    QVERIFY(m_dialog->isHidden());
    // The input is converted back before it is sent: (98.6 - 32) / 1.8 = 37.0. QCOMPARE compares
    // doubles fuzzily, so a rounding error in the last digits does no harm.
    QCOMPARE(alarmtest::detail(*m_fixture, alarm.get_id()).get_actual_temperature(), 37.0);
    QCOMPARE(alarmtest::detail(*m_fixture, alarm.get_id()).get_confirm_result(), 2);
    QCOMPARE(alarmtest::stored(*m_fixture, alarm.get_id()).get_accepter(), std::string("operator"));
}

void tst_OverTemperatureProcessDialog::misinformationSendsNoReason()
{
    const TelvarAlarmMessage alarm = alarmtest::raise(*m_fixture, 5);
    queue(alarm, 5);
    auto *confirm = child<QComboBox>("comboBoxConfirm");
    auto *reason = child<QComboBox>("comboBoxReason");
    QVERIFY(reason->count() > 0);
    // The list has to be visible and filled beforehand; otherwise finding it hidden later would
    // prove nothing.
    QVERIFY(reason->isVisible());
    child<QLineEdit>("lineEditTemerature")->setText(QStringLiteral("36.6"));
    confirm->setCurrentIndex(0);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is invoked by hand to let the dialog react as it would to a click.
    QMetaObject::invokeMethod(confirm, "activated", Q_ARG(int, 0));
    QVERIFY(reason->isHidden());
    child<QPushButton>("pushButtonConfirm")->click();
    QTRY_VERIFY(!m_dialog->isWaiting());
    // The simulator refuses a reason with a misinformation.
    QCOMPARE(alarmtest::tip(m_dialog.get()), QString());
    // The result's code is not its index: the entry at index 0 is stored as 1.
    QCOMPARE(alarmtest::detail(*m_fixture, alarm.get_id()).get_confirm_result(), 1);
    // The list still has a current entry while it is hidden, so the dialog must leave the reason
    // unset rather than send that entry.
    QCOMPARE(alarmtest::detail(*m_fixture, alarm.get_id()).get_reason_id(), int(telvar::kUnsetInt));
    // The unit is the default one here, since cleanup() resets it after each test, so 36.6 is
    // stored as typed.
    QCOMPARE(alarmtest::detail(*m_fixture, alarm.get_id()).get_actual_temperature(), 36.6);
}

void tst_OverTemperatureProcessDialog::temperatureResultLoadsItsAlarm()
{
    const TelvarAlarmMessage alarm = alarmtest::raise(*m_fixture, 5);
    // This message carries just the type, the alarm's id and its channel. The snapshot awaited
    // below can only appear if the dialog loads the alarm's details by that id.
    TelvarCompareNotifyMessage result;
    result.alarm_type_code = alarm.get_alarm_type_code();
    result.snap_target.alarm_id = alarm.get_id();
    result.snap_target.channel_uid = alarm.get_uid();
    // Added directly because queue() wraps alarm records only, and here the same kind arrives with
    // another payload type.
    m_dialog->addAlarm(ProcessAlarmItem(5, QVariant::fromValue(result)), true);
    // The same alarm again, as a record: already waiting.
    queue(alarm, 5);
    // Duplicates are recognised by the alarm, whichever of the two payload types brought it.
    QCOMPARE(m_dialog->queueSize(), 1);
    QCOMPARE(m_dialog->dialogType(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(child<Piclab>("widgetSrc")->hasPicture(), 10000);
    child<QLineEdit>("lineEditTemerature")->setText(QStringLiteral("37.5"));
    child<QPushButton>("pushButtonConfirm")->click();
    // An alarm leaves the queue only when its update succeeded, so an empty queue means the record
    // can be read.
    QTRY_COMPARE(m_dialog->queueSize(), 0);
    QCOMPARE(alarmtest::detail(*m_fixture, alarm.get_id()).get_actual_temperature(), 37.5);
}

void tst_OverTemperatureProcessDialog::aSteppedAwayAlarmsPicturesAreDropped()
{
    const TelvarAlarmMessage first = alarmtest::raise(*m_fixture, 5);
    const TelvarAlarmMessage second = alarmtest::raise(*m_fixture, 5);
    // The first alarm's pictures crawl; the second's details come late.
    m_fixture->sim().injectFault({"TelvarFileOpenRequestMessage", SimFault::SlowTransfer, 2000, 1});
    queue(first, 5);
    queue(second, 5);
    // The pointer on the dialog: no countdown steps for the operator.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(m_dialog.get(), &enter);
    QCOMPARE(m_dialog->currentIndex(), 0);
    // The pictures are the match pane's.
    const AlarmMatchPane *pictures = m_dialog->findChild<AlarmMatchPane *>();
    QVERIFY(pictures);
    // Wait until the slowed download is really under way; stepping on before that would leave
    // nothing to drop.
    QTRY_COMPARE_WITH_TIMEOUT(FileRequest::pendingCount(pictures), 1, 10000);
    // Holding back the second alarm's details keeps its own downloads from starting, so a pending
    // count of 0 right after the step shows that the first alarm's transfer was dropped.
    m_fixture->sim().injectFault({"TelvarGetOverTemperatureAlarmRequestMessage", SimFault::Delay, 500, 1});
    child<QPushButton>("pushButtonNextAlarm")->click();
    QCOMPARE(m_dialog->currentIndex(), 1);
    // Nothing of the first alarm may land on the second's view.
    QCOMPARE(FileRequest::pendingCount(pictures), 0);
    const QString snap = QString::fromStdString(alarmtest::detail(*m_fixture, second.get_id()).get_snap().get_snap_url());
    // The path is derived from the second alarm's snapshot, so a late picture of the first would
    // not satisfy this.
    QTRY_COMPARE_WITH_TIMEOUT(child<Piclab>("widgetSrc")->picurl(), SnapCache::localPath(snap), 10000);
}

void tst_OverTemperatureProcessDialog::temperatureInputIsChecked_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("placeholder");
    // An empty field has its own message; the other rows share the format message. They cover a
    // wrong separator, three digits without a decimal point and a second decimal, whereas values
    // such as 36.6 and 98.6 are accepted in other tests.
    QTest::newRow("empty") << "" << "TK_ActTempCanNotEmpty";
    QTest::newRow("36/5") << "36/5" << "TK_InvalidTempFormat";
    QTest::newRow("365") << "365" << "TK_InvalidTempFormat";
    QTest::newRow("36.55") << "36.55" << "TK_InvalidTempFormat";
}

void tst_OverTemperatureProcessDialog::temperatureInputIsChecked()
{
    QFETCH(QString, text);
    QFETCH(QString, placeholder);
    const TelvarAlarmMessage alarm = alarmtest::raise(*m_fixture, 5);
    queue(alarm, 5);
    auto *edit = child<QLineEdit>("lineEditTemerature");
    edit->setText(text);
    child<QPushButton>("pushButtonConfirm")->click();
    // The refused text is cleared because the message is shown as the placeholder, which a line
    // edit displays only while it is empty.
    QVERIFY(edit->text().isEmpty());
    QCOMPARE(edit->placeholderText(), AppLanguageTr::translate(placeholder));
    // Neither the stored status nor the queue may change, so the operator can correct the value
    // and confirm again.
    QCOMPARE(alarmtest::stored(*m_fixture, alarm.get_id()).get_alarm_status(), 0);
    QCOMPARE(m_dialog->queueSize(), 1);
}

void tst_OverTemperatureProcessDialog::channelAlarmPlaysItsClip_data()
{
    QTest::addColumn<bool>("realTime");
    QTest::addColumn<int>("playType");
    QTest::addColumn<int>("defaultStream");
    QTest::addColumn<int>("stream");
    // Play type 32 goes with pushed alarms and 16 with those from a list. The configured default
    // stream 0 is adaptive and resolves to 1, while 1 and 2 are passed on as they are.
    QTest::newRow("pushed: live, adaptive plays the main stream") << true << 32 << 0 << 1;
    QTest::newRow("from a list: the recorded clip, secondary stream") << false << 16 << 2 << 2;
    QTest::newRow("pushed: live, main stream") << true << 32 << 1 << 1;
}

void tst_OverTemperatureProcessDialog::channelAlarmPlaysItsClip()
{
    QFETCH(bool, realTime);
    QFETCH(int, playType);
    QFETCH(int, defaultStream);
    QFETCH(int, stream);
    const AppConfigLogin saved = AppConfigHelper::instance()->getLoginConfig();
    AppConfigLogin login = saved;
    login.DefaultStream = defaultStream;
    QVERIFY(AppConfigHelper::instance()->setLoginConfig(login));
    // The guard puts the login settings back however the test ends, including the early return of
    // a failed check; they are shared by the whole process.
    auto restore = qScopeGuard([&] { AppConfigHelper::instance()->setLoginConfig(saved); });
    TelvarAlarmMessage alarm = alarmtest::raise(*m_fixture, 3);
    // A fixed time on the local copy makes the clip's bounds predictable; the simulator's record
    // keeps its own.
    alarm.alarm_time = "2026-12-17 10:00:00";
    QSignalSpy play(m_dialog.get(), &OverTemperatureProcessDialog::playWndVideo);
    queue(alarm, 3, realTime);
    QTRY_COMPARE(play.count(), 1);
    const QList<QVariant> args = play.at(0);
    QCOMPARE(args.at(0).toInt(), 1);
    QCOMPARE(args.at(1).toInt(), alarm.get_channel_id());
    QCOMPARE(args.at(2).toInt(), playType);
    // The clip reaches 15 seconds to either side of the alarm: 10:00:00 gives 09:59:45 to
    // 10:00:15.
    QCOMPARE(args.at(3).toString(), QStringLiteral("2026-12-17 09:59:45"));
    QCOMPARE(args.at(5).toString(), QStringLiteral("2026-12-17 10:00:15"));
    QCOMPARE(args.at(6).toInt(), stream);
    QVERIFY(child<QLabel>("labelTimeTitle")->text().contains(QString::fromStdString(alarm.get_device_name())));
    QCOMPARE(m_dialog->dialogType(), 2);
}

void tst_OverTemperatureProcessDialog::thermalAlarmTurnsToItsPreset()
{
    // An over-temperature area alarm of the car park's thermal dome, at preset 3.
    TelvarAlarmMessage alarm;
    int channelId = 0;
    // The tables are used only inside the callback, so whatever is needed later is copied out. If
    // the device or its channel is not found, channelId stays 0 and the check after the call
    // fails.
    m_fixture->sim().runTables([&](SimTables &store) {
        const auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        const TelvarDevice *dome = devices.findFirst(
                [](const TelvarDevice &d) { return d.get_device_name() == "Car Park Thermal Dome"; });
        const TelvarChannel *channel = dome ? store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                [&](const TelvarChannel &c) { return c.get_device_id() == dome->get_id(); }) : nullptr;
        if (!channel)
            return;
        channelId = channel->get_id();
        // This record is built by hand and never stored in the simulator; the dialog works from
        // the message it is given.
        alarm.id = 900001;
        alarm.uid = channel->get_channel_uid();
        alarm.channel_id = channel->get_id();
        alarm.device_name = dome->get_device_name();
        alarm.device_type_code = 13;
        alarm.alarm_type_code = 2031;
        alarm.alarm_time = "2026-12-17 10:00:00";
        alarm.presetid = 3;
        alarm.area_name = "Level 1";
    });
    QVERIFY(channelId > 0);
    queue(alarm, 3, false);
    auto *jump = child<QLabel>("labelJump");
    QTRY_VERIFY(!jump->isHidden());
    QVERIFY(jump->text().contains(AppLanguageTr::translate("TK_JumpToPreset")));
    // Returns the newest camera movement of the channel, or a default one while there is none.
    // Each call reads the table again, so it can be polled.
    auto lastMove = [&] {
        SimPtzMove move;
        m_fixture->sim().runTables([&](SimTables &store) {
            const SimPtzState *s = store.table<SimPtzState>(simcollection::kPtzState).find(channelId);
            if (s && !s->get_moves().empty())
                move = s->get_moves().back();
        });
        return move;
    };
    // The label reacts to the press itself, so no release is sent.
    QTest::mousePress(jump, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(lastMove().get_action(), int(PtzGoToPreset), 10000);
    // The preset must be the alarm's own presetid, 3.
    QCOMPARE(lastMove().get_preset_id(), 3);
}

void tst_OverTemperatureProcessDialog::serverAlarmTextIsEscaped()
{
    TelvarAlarmMessage alarm = alarmtest::raise(*m_fixture, 3);
    // The name would be taken as an image tag if it reached the label's rich text unchanged. Its
    // angle brackets must come out as entities, so the operator reads the name literally.
    alarm.device_name = "<img src=x>Gate";
    // The alarm was raised as a channel alarm, but the kind 1 given here selects the server alarm
    // view, dialog type 3.
    queue(alarm, 1, false);
    QCOMPARE(m_dialog->dialogType(), 3);
    const QString text = child<QLabel>("labelAlarmInfo")->text();
    QVERIFY(text.contains(QLatin1String("&lt;img src=x&gt;Gate")));
    QVERIFY(!text.contains(QLatin1String("<img")));
    QVERIFY(!child<QLabel>("labelAlarmLogo")->pixmap(Qt::ReturnByValue).isNull());
}

void tst_OverTemperatureProcessDialog::noticeRowIsForChannelAlarms_data()
{
    QTest::addColumn<bool>("schemeRow"); // the title bar's dialog
    QTest::addColumn<int>("flag");       // the alarm's class
    QTest::addColumn<int>("kind");       // the queued kind
    QTest::addColumn<bool>("offered");
    QTest::newRow("channel alarm of the title bar") << true << 3 << 3 << true;
    QTest::newRow("channel alarm of another owner") << false << 3 << 3 << false;
    QTest::newRow("server alarm") << true << 1 << 1 << false;
    // Class 3 and an enabled row are not enough: the queued kind must be 3 as well, and here it is
    // 6.
    QTest::newRow("shown as a channel alarm") << true << 3 << 6 << false;
}

void tst_OverTemperatureProcessDialog::noticeRowIsForChannelAlarms()
{
    QFETCH(bool, schemeRow);
    QFETCH(int, flag);
    QFETCH(int, kind);
    QFETCH(bool, offered);
    // The notice list is shared by the whole process, so entries left by another test could
    // otherwise match this channel.
    channelalarmnotice::getChannelAlarmNoticeConfig().clear();
    m_dialog->setNoticeRowVisible(schemeRow);
    const TelvarAlarmMessage alarm = alarmtest::raise(*m_fixture, flag);
    // A stored notice of this channel shows as it was stored.
    CHANNELALARMNOTICECONFIG stored;
    // The entry is stored for every row, so the rows without an offer also show that a matching
    // notice alone does not bring the controls up. Channel, area and alarm type are all filled in
    // from the alarm so that it matches.
    stored.noticeOn = true;
    stored.alarmUid = QString::fromStdString(alarm.get_uid());
    stored.areaId = alarm.get_area_id();
    stored.alarmTypeCode = alarm.get_alarm_type_code();
    stored.delayIndex = 3;
    channelalarmnotice::getChannelAlarmNoticeConfig() << stored;
    queue(alarm, kind);
    QTRY_VERIFY(m_dialog->isVisible());
    auto *noticeOn = child<QCheckBox>("checkBoxNotice");
    auto *delay = child<QComboBox>("comboBoxNotice");
    QCOMPARE(noticeOn->isVisible(), offered);
    QCOMPARE(delay->isVisible(), offered);
    if (offered) {
        QVERIFY(noticeOn->isChecked());
        QCOMPARE(delay->currentIndex(), 3);
    }
    channelalarmnotice::getChannelAlarmNoticeConfig().clear();
}

void tst_OverTemperatureProcessDialog::unchangedNoticeIsNotStored()
{
    channelalarmnotice::getChannelAlarmNoticeConfig().clear();
    m_dialog->setNoticeRowVisible(true);
    QSignalSpy finished(m_dialog.get(), &OverTemperatureProcessDialog::signalAlarmFinished);
    queue(alarmtest::raise(*m_fixture, 3), 3);
    QTRY_VERIFY(m_dialog->isVisible());
    // Moving the delay away and back ends at the starting values, so the dialog must compare with
    // what it showed at first and not merely note that a control was touched.
    child<QComboBox>("comboBoxNotice")->setCurrentIndex(2);
    child<QComboBox>("comboBoxNotice")->setCurrentIndex(0);
    child<QPushButton>("pushButtonConfirm")->click();
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(channelalarmnotice::getChannelAlarmNoticeConfig().isEmpty());
}

void tst_OverTemperatureProcessDialog::noticeChoiceSurvivesARestart()
{
    AppConfigHelper *config = AppConfigHelper::instance();
    config->getChannelAlarmNoticeConfig().clear();
    m_dialog->setNoticeRowVisible(true);
    QSignalSpy finished(m_dialog.get(), &OverTemperatureProcessDialog::signalAlarmFinished);
    const TelvarAlarmMessage alarm = alarmtest::raise(*m_fixture, 3);
    queue(alarm, 3);
    QTRY_VERIFY(m_dialog->isVisible());
    child<QCheckBox>("checkBoxNotice")->setChecked(true);
    child<QComboBox>("comboBoxNotice")->setCurrentIndex(2);
    child<QPushButton>("pushButtonConfirm")->click();
    QTRY_COMPARE(finished.count(), 1);

    // A new process reads config.ini afresh.
    config->getChannelAlarmNoticeConfig().clear();
    config->reload();
    QCOMPARE(config->getChannelAlarmNoticeConfig().size(), 1);
    // A new dialog as well, so the checked box and the delay cannot be leftovers of the old
    // widgets.
    m_dialog.reset(new OverTemperatureProcessDialog(nullptr));
    m_dialog->setNoticeRowVisible(true);
    // The same alarm serves again because the stored notice has to match its channel, area and
    // type.
    queue(alarm, 3);
    QTRY_VERIFY(m_dialog->isVisible());
    QVERIFY(child<QCheckBox>("checkBoxNotice")->isChecked());
    QCOMPARE(child<QComboBox>("comboBoxNotice")->currentIndex(), 2);
    config->getChannelAlarmNoticeConfig().clear();
    config->reload();
}

// Gives the channel exactly these libraries: its entry is erased from every strategy, then added
// to the one with id 1. With an empty list nothing is added, so no strategy names the channel.
void tst_OverTemperatureProcessDialog::setChannelLibraries(const std::string &channelUid,
                                                           const std::vector<int> &libraries)
{
    m_fixture->sim().runTables([&](SimTables &store) {
        // The first strategy names them, no other names the channel.
        auto &table = store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare);
        for (TelvarArchiveCompareParam strategy : table.all()) {
            // The loop variable is a copy, so the change takes effect only through update().
            strategy.group_map.erase(channelUid);
            if (strategy.get_id() == 1 && !libraries.empty())
                strategy.group_map[channelUid] = libraries;
            QVERIFY(table.update(strategy));
        }
    });
    // The manager keeps what it read for a while, so without this a later question could still be
    // answered with the previous libraries.
    DAXClientPersonLibManager::instance()->forgetChannelLibraries();
}

void tst_OverTemperatureProcessDialog::channelLibraryNames_data()
{
    QTest::addColumn<std::vector<int>>("libraries");
    QTest::addColumn<QString>("names");
    QTest::newRow("one library") << std::vector<int>{6} << QStringLiteral("Visitors");
    // Library 10 is named twice and 6 once. The repeat is dropped and the order of first mention
    // kept, giving Watch list before Visitors although 6 is the smaller number.
    QTest::newRow("several, each once in order") << std::vector<int>{10, 6, 10}
                                                 << QStringLiteral("Watch list, Visitors");
    QTest::newRow("named by no strategy") << std::vector<int>{} << QString();
}

void tst_OverTemperatureProcessDialog::channelLibraryNames()
{
    QFETCH(std::vector<int>, libraries);
    QFETCH(QString, names);
    // A channel the operator sees: the strategies answer no other.
    const auto &channels = SessionDevices::curUserChannels();
    QVERIFY(!channels.empty() && !channels.begin()->second.empty());
    const std::string uid = channels.begin()->second.front().get_channel_uid();
    // Must come before the manager is asked, as it changes the strategies and makes the manager
    // forget its earlier answer.
    setChannelLibraries(uid, libraries);
    DAXClientPersonLibManager *ai = DAXClientPersonLibManager::instance();
    QObject context;
    bool known = false;
    ai->whenChannelLibrariesKnown(&context, [&known] { known = true; });
    QVERIFY(!known); // asked, not waited for
    QTRY_VERIFY(known);
    QCOMPARE(ai->getPersonGroupNameByChannelID(uid), names);
    // A channel no strategy knows yields an empty name, not an error.
    QCOMPARE(ai->getPersonGroupNameByChannelID("no-such-channel"), QString());
    // Read within the minute: known at once, asking nothing.
    bool again = false;
    ai->whenChannelLibrariesKnown(&context, [&again] { again = true; });
    // No events are processed in between, so the callback must have run inside the call itself.
    QVERIFY(again);
}

void tst_OverTemperatureProcessDialog::snapshotShowsItsChannelsLibraries_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("snapshot");
    // Comparison alarms have a view of their own with its own snapshot widget, so both widgets are
    // covered.
    QTest::newRow("comparison") << 4 << QStringLiteral("widgetSrc_2");
    QTest::newRow("over-temperature") << 5 << QStringLiteral("widgetSrc");
}

void tst_OverTemperatureProcessDialog::snapshotShowsItsChannelsLibraries()
{
    QFETCH(int, flag);
    QFETCH(QString, snapshot);
    const TelvarAlarmMessage alarm = alarmtest::raise(*m_fixture, flag);
    // The channel is known only once the alarm is raised, but its libraries must be set before the
    // alarm is queued, because showing it makes the dialog ask for them.
    setChannelLibraries(alarm.get_uid(), {6});
    queue(alarm, flag);
    auto *picture = m_dialog->findChild<Piclab *>(snapshot);
    // The names arrive with a later reply, so the text is polled; library 6 is Visitors.
    QTRY_COMPARE_WITH_TIMEOUT(picture->secondInfo(), QStringLiteral("Visitors"), 10000);
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_OverTemperatureProcessDialog)
#include "tst_overtemperatureprocessdialog.moc"
