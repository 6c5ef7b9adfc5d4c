// The real-time alarm page against the simulator: pushed alarms on top of a
// page of at most the page size, stop refresh, the channel notice delay and
// the lookup entry of an alarm listed twice.

#include "alarm/alarmrealwidget.h"
#include "alarm/models/alarmrowmodel.h"
#include "alarm/process/overtemperatureprocessdialog.h"
#include "alarmtesthelpers.h"
#include "clientlib/alarm/channelalarmnotice.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "message/alarmmessages.h"
#include "message/orgamessages.h"
#include "message/telvarerrorcode.h"
#include "sim/simserver.h"
#include "tests/support/tablebuttons.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

class tst_AlarmRealWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void pushesFromTheServerFillOnePageNewestFirst();
    void stopRefreshIgnoresPushes();
    void channelNoticeDelay_data();
    void channelNoticeDelay();
    void noticeSetInTheDialogHoldsBackTheChannel();
    void processingAgainBringsTheOpenDialogForward();
    void trimmingKeepsTheEntryOfANewerDuplicate();
    void listHoldsStillUnderThePointer();
    void aFloodOfPushesRepaintsAFewTimesASecond();
    void reloadReturnsAtOnceThenShowsTheStoredAlarms();
    void failedReloadShowsTheError();
    void timesAndNamesFitBesideTheButtons_data();
    void timesAndNamesFitBesideTheButtons();
    void chineseHeadersNameTheirColumns();

private:
    // A channel alarm of the demo's type 201 that was never stored.
    TelvarAlarmMessage made(int id) const;
    void push(const TelvarAlarmMessage &alarm);
    // An alarm of area 3 stored and pushed by the server, as the demo's are.
    TelvarAlarmMessage raiseStored();

    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<AlarmRealWidget> m_page;
};

void tst_AlarmRealWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

void tst_AlarmRealWidget::cleanupTestCase()
{
    m_page.reset();
    m_fixture.reset();
}

void tst_AlarmRealWidget::init()
{
    channelalarmnotice::getChannelAlarmNoticeConfig().clear();
    m_page.reset(new AlarmRealWidget);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // Shown, the page asks for its first page; pushes go on top of its answer.
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(m_page.get()), 0, 10000);
    QCOMPARE(m_page->findChild<ZNPageToolView *>(QStringLiteral("widgetPageTool"))->getCurPageSize(), 10);
}

TelvarAlarmMessage tst_AlarmRealWidget::made(int id) const
{
    TelvarAlarmMessage alarm;
    alarm.id = id;
    alarm.uid = "notice-channel";
    alarm.area_id = 3;
    alarm.alarm_type_code = 201;
    alarm.alarm_time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    alarm.device_name = "Gate Entrance";
    return alarm;
}

void tst_AlarmRealWidget::push(const TelvarAlarmMessage &alarm)
{
    Q_EMIT DaxClientAlarmManager::instance()->signalAlarmNotifyReceived(alarm, {alarm});
}

TelvarAlarmMessage tst_AlarmRealWidget::raiseStored()
{
    TelvarAlarmMessage alarm;
    m_fixture->sim().run([&](SimServer &s) {
        simRaiseAlarm(s.store(), 3, &alarm);
        TelvarAlarmNotifyMessage notice;
        notice.set_alarm(alarm);
        notice.alarms.push_back(alarm);
        s.broadcast(notice);
    });
    return alarm;
}

void tst_AlarmRealWidget::pushesFromTheServerFillOnePageNewestFirst()
{
    auto *table = m_page->findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    table->cleanDatas();
    QVector<int> raised;
    for (int i = 0; i < 11; ++i) {
        // The server stores and pushes the alarm as the demo does.
        const TelvarAlarmMessage alarm = raiseStored();
        raised << alarm.get_id();
        QTRY_VERIFY(!m_page->alarmList().isEmpty() && m_page->alarmList().first().get_id() == alarm.get_id());
    }
    QCOMPARE(m_page->alarmList().size(), 10);
    QCOMPARE(table->getRowCount(), 10);
    // Newest first; the first raised is gone from list and lookup alike.
    for (int r = 0; r < 10; ++r)
        QCOMPARE(table->getTableData(r, 0).key.toInt(), raised.at(10 - r));
    QVERIFY(!m_page->alarmMap().contains(raised.first()));
    QCOMPARE(m_page->alarmMap().size(), 10);
    // A channel alarm offers process, clip and live video.
    QCOMPARE(table->operatorButtons(0),
             (QVector<ZNOperatorType>{ZNOperatorProcess, ZNOperatorPlayback, ZNOperatorLive}));
}

void tst_AlarmRealWidget::stopRefreshIgnoresPushes()
{
    auto *table = m_page->findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    m_page->findChild<QCheckBox *>(QStringLiteral("checkBoxStopRefresh"))->setChecked(true);
    const int rows = table->getRowCount();
    const int held = m_page->alarmList().size();
    push(made(900001));
    QCOMPARE(table->getRowCount(), rows);
    QCOMPARE(m_page->alarmList().size(), held);
    QVERIFY(!m_page->alarmMap().contains(900001));
}

void tst_AlarmRealWidget::channelNoticeDelay_data()
{
    QTest::addColumn<bool>("noticeOn");
    QTest::addColumn<int>("minutesAgo"); // last shown
    QTest::addColumn<bool>("shown");
    QTest::newRow("within the 30 minutes") << true << 10 << false;
    QTest::newRow("after the 30 minutes") << true << 31 << true;
    QTest::newRow("notice off") << false << 10 << true;
}

void tst_AlarmRealWidget::channelNoticeDelay()
{
    QFETCH(bool, noticeOn);
    QFETCH(int, minutesAgo);
    QFETCH(bool, shown);
    CHANNELALARMNOTICECONFIG notice;
    notice.noticeOn = noticeOn;
    notice.alarmUid = QStringLiteral("notice-channel");
    notice.areaId = 3;
    notice.alarmTypeCode = 201;
    notice.delayIndex = 0; // 30 minutes
    const QDateTime lastShown = QDateTime::currentDateTime().addSecs(-60 * minutesAgo);
    notice.lastShowCurrTime = lastShown;
    channelalarmnotice::getChannelAlarmNoticeConfig() << notice;
    push(made(900100));
    QCOMPARE(m_page->alarmMap().contains(900100), shown);
    const QDateTime after = channelalarmnotice::getChannelAlarmNoticeConfig().first().lastShowCurrTime;
    if (shown && noticeOn)
        QVERIFY(after.secsTo(QDateTime::currentDateTime()) < 5);
    else
        QCOMPARE(after, lastShown);
}

void tst_AlarmRealWidget::noticeSetInTheDialogHoldsBackTheChannel()
{
    // The delays are measured with a clock the test moves, not by waiting.
    QDateTime clock = QDateTime::currentDateTime();
    channelalarmnotice::setClock([&clock] { return clock; });
    const auto restore = qScopeGuard([] { channelalarmnotice::setClock({}); });

    const TelvarAlarmMessage alarm = raiseStored();
    QTRY_VERIFY(m_page->alarmMap().contains(alarm.get_id()));

    // Process it from its row: the dialog offers the channel notice, not the scheme's flag.
    auto *table = m_page->findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    const int row = table->getRowIndexByUUID(QString::number(alarm.get_id()));
    QVERIFY(KelvaneTest::clickRowButton(table, row, ZNOperatorProcess));
    OverTemperatureProcessDialog *dialog = m_page->processDialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    auto *noticeOn = dialog->findChild<QCheckBox *>(QStringLiteral("checkBoxNotice"));
    auto *delay = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxNotice"));
    QVERIFY(noticeOn->isVisible());
    QVERIFY(delay->isVisible());
    QVERIFY(!dialog->findChild<QCheckBox *>(QStringLiteral("checkBoxOpenDialog"))->isVisible());
    QVERIFY(!noticeOn->isChecked());
    QCOMPARE(delay->count(), 4);
    QTRY_VERIFY(!dialog->isWaiting()); // the rank list
    noticeOn->setChecked(true);
    delay->setCurrentIndex(1); // two hours
    QSignalSpy finished(dialog, &OverTemperatureProcessDialog::signalAlarmFinished);
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonConfirm"))->click();
    QTRY_COMPARE(finished.count(), 1);
    QTRY_VERIFY(dialog->isHidden());
    QCOMPARE(alarmtest::stored(*m_fixture, alarm.get_id()).get_alarm_status(), 2);

    // Opened again on an alarm of that channel, the dialog shows what was stored.
    TelvarAlarmMessage again = alarm;
    again.id = 900600;
    dialog->clearAlarms();
    dialog->addAlarm(ProcessAlarmItem(3, QVariant::fromValue(again)), false);
    QTRY_VERIFY(dialog->isVisible());
    QVERIFY(noticeOn->isVisible());
    QVERIFY(noticeOn->isChecked());
    QCOMPARE(delay->currentIndex(), 1);
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->click();
    QVERIFY(dialog->isHidden());

    // Within the two hours the channel's next notice is held back; another channel's shows.
    clock = clock.addSecs(2 * 3600 - 60);
    TelvarAlarmMessage next = alarm;
    next.id = 900601;
    TelvarAlarmMessage other = alarm;
    other.id = 900602;
    other.uid = alarm.get_uid() + "-other";
    push(next);
    push(other);
    QVERIFY(!m_page->alarmMap().contains(next.get_id()));
    QVERIFY(m_page->alarmMap().contains(other.get_id()));
    // Once they have passed, it shows again.
    clock = clock.addSecs(61);
    TelvarAlarmMessage later = alarm;
    later.id = 900603;
    push(later);
    QVERIFY(m_page->alarmMap().contains(later.get_id()));
}

void tst_AlarmRealWidget::processingAgainBringsTheOpenDialogForward()
{
    const TelvarAlarmMessage alarm = raiseStored();
    QTRY_VERIFY(m_page->alarmMap().contains(alarm.get_id()));
    auto *table = m_page->findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    const int row = table->getRowIndexByUUID(QString::number(alarm.get_id()));
    QVERIFY(KelvaneTest::clickRowButton(table, row, ZNOperatorProcess));
    OverTemperatureProcessDialog *dialog = m_page->processDialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    auto close = qScopeGuard([&] { dialog->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->click(); });
    // The operator goes back to the page, which now lies over the dialog,
    // and processes the alarm again: the dialog comes forward.
    m_page->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), m_page.get());
    QVERIFY(KelvaneTest::clickRowButton(table, row, ZNOperatorProcess));
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(dialog));
    QVERIFY(dialog->isVisible());
}

void tst_AlarmRealWidget::trimmingKeepsTheEntryOfANewerDuplicate()
{
    auto *table = m_page->findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    // X first, nine others after it: X is the oldest of a full page.
    const int twice = 900200;
    push(made(twice));
    for (int i = 0; i < 9; ++i)
        push(made(900300 + i));
    QCOMPARE(m_page->alarmList().size(), 10);
    QCOMPARE(m_page->alarmList().last().get_id(), twice);
    // X again: the trimmed oldest entry is X's first push, and its newer push
    // is still listed, so its lookup entry stays.
    push(made(twice));
    QCOMPARE(m_page->alarmList().size(), 10);
    QCOMPARE(m_page->alarmList().first().get_id(), twice);
    QVERIFY(m_page->alarmMap().contains(twice));
    QCOMPARE(table->getTableData(0, 0).key.toInt(), twice);
    QCOMPARE(table->getRowCount(), 10);
    // An alarm trimmed without a newer push leaves the lookup.
    push(made(900500));
    QVERIFY(!m_page->alarmMap().contains(900300));
}

// While the pointer is over the list, pushed alarms wait: the row under it
// stays the one the operator aims at, and its button processes that alarm.
// Once the pointer leaves, the waiting alarms come in, newest on top.
void tst_AlarmRealWidget::listHoldsStillUnderThePointer()
{
    auto *table = m_page->findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    push(made(903001));
    QCOMPARE(table->getTableData(0, 0).key.toInt(), 903001);
    const int rows = table->getRowCount();

    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(table->viewport(), &enter);
    push(made(903002));
    push(made(903003));
    QCOMPARE(table->getRowCount(), rows);
    QCOMPARE(table->getTableData(0, 0).key.toInt(), 903001);
    QSignalSpy clicked(table, &ZNTableView::signalOperatorButtonClicked);
    const QRect button = table->operatorButtonRect(0, ZNOperatorProcess);
    QVERIFY(button.isValid());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, button.center());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(1).toString().toInt(), 903001);
    OverTemperatureProcessDialog *dialog = m_page->processDialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->click();

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(table->viewport(), &leave);
    QCOMPARE(table->getTableData(0, 0).key.toInt(), 903003);
    QCOMPARE(table->getTableData(1, 0).key.toInt(), 903002);
    QCOMPARE(table->getTableData(2, 0).key.toInt(), 903001);
    QVERIFY(m_page->alarmMap().contains(903002));
}

namespace {
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
} // namespace

void tst_AlarmRealWidget::aFloodOfPushesRepaintsAFewTimesASecond()
{
    auto *table = m_page->findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    PaintCounter counter;
    table->viewport()->installEventFilter(&counter);
    // Quiet first: no repaint held from the tests before.
    QTRY_VERIFY(table->viewport()->updatesEnabled());
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    counter.paints = 0;
    // The first push after a quiet while paints at once.
    push(made(901000));
    QTRY_VERIFY(counter.paints >= 1);
    counter.paints = 0;
    QElapsedTimer burst;
    burst.start();
    constexpr int kPushes = 200;
    for (int i = 1; i <= kPushes; ++i) {
        push(made(901000 + i));
        QCoreApplication::processEvents();
    }
    const qint64 ms = burst.elapsed();
    // The rows follow every push at once.
    QCOMPARE(table->getTableData(0, 0).key.toInt(), 901000 + kPushes);
    QCOMPARE(table->getRowCount(), 10);
    // At most one repaint per 100 ms of the burst (and the one that ends an
    // interval), not one a push.
    QVERIFY2(counter.paints <= ms / 100 + 2, qPrintable(QStringLiteral("%1 paints in %2 ms").arg(counter.paints).arg(ms)));
    // The last rows are painted once the interval ends.
    const int before = counter.paints;
    QTRY_VERIFY(table->viewport()->updatesEnabled() && counter.paints > before);
    table->viewport()->removeEventFilter(&counter);
}


void tst_AlarmRealWidget::reloadReturnsAtOnceThenShowsTheStoredAlarms()
{
    auto *table = m_page->findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    const TelvarAlarmMessage stored = alarmtest::raise(*m_fixture, 3);
    push(made(902000));
    QCOMPARE(table->getTableData(0, 0).key.toInt(), 902000);
    m_fixture->sim().injectFault({"TelvarListRealAlarmsRequestMessage", SimFault::Delay, 400, 1});
    auto *clear = m_page->findChild<QPushButton *>(QStringLiteral("pushButtonClear"));
    m_page->slotOtherUserProAlarm();
    // Asked, not answered: the rows are those before, the page usable.
    QCOMPARE(ClientRequest::pendingCount(m_page.get()), 1);
    QCOMPARE(table->getTableData(0, 0).key.toInt(), 902000);
    QVERIFY(clear->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(m_page.get()), 0, 10000);
    // The answer holds what the server stores, newest first; the push it never stored is gone.
    QCOMPARE(table->getTableData(0, 0).key.toInt(), stored.get_id());
    QVERIFY(!m_page->alarmMap().contains(902000));
    QVERIFY(alarmtest::tip(m_page.get()).isEmpty());
}

void tst_AlarmRealWidget::failedReloadShowsTheError()
{
    m_fixture->sim().injectFault({"TelvarListRealAlarmsRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    m_page->slotOtherUserProAlarm();
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(m_page.get()), 0, 10000);
    QCOMPARE(alarmtest::tip(m_page.get()),
             AppLanguageTr::translate("TK_GetFailed") + ClientRequestError(TelvarError::Failed).text());
    // The next reload is answered as usual.
    m_page->slotOtherUserProAlarm();
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(m_page.get()), 0, 10000);
    QVERIFY(m_page->rowModel()->rowCount() > 0);
}

// The headers in Chinese, as the operator reads them: the channel column
// holds a channel's name, not a number of channels.
void tst_AlarmRealWidget::chineseHeadersNameTheirColumns()
{
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    const auto back = qScopeGuard([] { AppLanguageTr::setLanguage(QStringLiteral("en")); });
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(m_page.get(), &change);
    auto *table = m_page->findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    QStringList headers;
    for (int c = 0; c < table->tableModel()->columnCount(); ++c)
        headers << table->tableModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(headers, (QStringList{QStringLiteral("序号"), QStringLiteral("报警时间"), QStringLiteral("设备"),
                                   QStringLiteral("通道"), QStringLiteral("报警类型"), QStringLiteral("处理人"),
                                   QStringLiteral("处理状态"), QStringLiteral("备注"), QStringLiteral("操作")}));
}

QTEST_MAIN(tst_AlarmRealWidget)
#include "tst_alarmrealwidget.moc"

void tst_AlarmRealWidget::timesAndNamesFitBesideTheButtons_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("width");
    QTest::newRow("English, 1366") << QStringLiteral("en") << 1366;
    QTest::newRow("Chinese, 1366") << QStringLiteral("zh_CN") << 1366;
    QTest::newRow("Chinese, 1600") << QStringLiteral("zh_CN") << 1600;
}

void tst_AlarmRealWidget::timesAndNamesFitBesideTheButtons()
{
    // A time stands on one line; the buttons' column is as wide as its
    // buttons with their texts, and the room it leaves goes to the columns
    // of text.
    QFETCH(QString, language);
    QFETCH(int, width);
    AppLanguageTr::setLanguage(language);
    const auto back = qScopeGuard([] { AppLanguageTr::setLanguage(QStringLiteral("en")); });
    m_page.reset(new AlarmRealWidget);
    m_page->resize(width, 700);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(m_page.get()), 0, 10000);
    TelvarAlarmMessage alarm = made(990001);
    alarm.device_name = "Substation Bi-spectrum Camera";
    push(alarm);
    auto *table = m_page->findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    QTRY_VERIFY(table->getRowCount() > 0 && table->getTableData(0, 0).key.toInt() == 990001);
    const QFontMetrics fm(table->font());
    const int timeWidth = fm.horizontalAdvance(table->getTableData(0, 1).text);
    QVERIFY2(table->columnWidth(1) >= timeWidth + 8,
             qPrintable(QStringLiteral("time %1 < %2").arg(table->columnWidth(1)).arg(timeWidth + 8)));
    // Every button keeps its text inside the cell.
    const int last = table->tableModel()->columnCount() - 1;
    const QRect cell = table->visualRect(table->tableModel()->index(0, last));
    const QRect live = table->operatorButtonRect(0, ZNOperatorLive);
    QVERIFY(!live.isEmpty());
    QVERIFY2(cell.contains(live), qPrintable(QStringLiteral("%1 beyond %2").arg(live.right()).arg(cell.right())));
    QVERIFY2(live.width() > 22 + 4, "buttons drawn as icons");
    // ... and the cell is no wider than its buttons: no empty band beside
    // cut names.
    QVERIFY2(cell.right() - live.right() <= 40,
             qPrintable(QStringLiteral("%1 px empty after the buttons").arg(cell.right() - live.right())));
}


