// The record search panel: days with recordings from the simulator's record
// index marked in the calendar (the union of two channels' answers), the
// locate button, hiding the calendar, and following the playback time into
// the next day and month.

#include "clientlib/core/timeconvert.h"
#include "clientlib/playback/daxclientplaybackmanager.h"
#include "clientlib/playback/recordqueryinfo.h"
#include "message/playbackmessages.h"
#include "sdk/daxasyncmessagerecvevent.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "video/formrecordsearchwidget.h"
#include "video/zncalendarctrl.h"
#include "video/zndaybutton.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

#include <set>

namespace {

// Collects the answers of record-day queries.
class DayAnswers : public QObject
{
public:
    // Filled in step with codes: entry i of both comes from the same event. The order is that of
    // arrival, so an index does not tell which query was answered.
    std::vector<std::vector<std::string>> answers;
    std::vector<int> codes;

protected:
    // Overriding event() needs no signals or slots, so the class does without Q_OBJECT. Events of
    // other types go on to QObject, and true marks an answer as handled.
    bool event(QEvent *e) override
    {
        if (e->type() != DAXAsyncMessageRecvEvent::EventType)
            return QObject::event(e);
        auto *answer = static_cast<DAXAsyncMessageRecvEvent *>(e);
        codes.push_back(answer->getCode());
        auto *days = dynamic_cast<TelvarQueryRecordDateResponseMessage *>(answer->getResponse());
        // A response of another type, or none at all, is stored as an empty list. The number of
        // answers thus grows with each event, and a wait on that number also ends for a failed
        // query.
        answers.push_back(days ? days->get_dates() : std::vector<std::string>());
        return true;
    }
};

// Expected values and the times fed to the panel both go through this conversion, so the tests do
// not depend on how a time is encoded.
unsigned long timeValue(const QDateTime &at)
{
    unsigned long value = 0;
    TimeConvert::getInstance()->getLongTime(value, at);
    return value;
}

} // namespace

class tst_FormRecordSearchWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void marksTheUnionOfTwoChannelsDays();
    void locateTakesTheCalendarDayAndTheTime();
    void hidingTheCalendarHidesTheClock();
    void followsPlaybackIntoTheNextDay_data();
    void followsPlaybackIntoTheNextDay();
    void clickedDayRestartsTheFollowing();

private:
    // Returns null if the window does not become active in time. m_panel is set even then, so
    // cleanup() still deletes the widget. Call it once per test, as a second call would overwrite
    // the pointer to the first panel.
    FormRecordSearchWidget *newPanel();
    // Set only by the test that queries recordings; the others leave it null.
    std::unique_ptr<SimFixture> m_fixture;
    FormRecordSearchWidget *m_panel = nullptr;
};

void tst_FormRecordSearchWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

// Qt Test runs this after each test function and each data row, also when a QVERIFY has returned
// early. The panel goes first, while the fixture still exists; both steps accept null.
void tst_FormRecordSearchWidget::cleanup()
{
    delete m_panel;
    m_panel = nullptr;
    m_fixture.reset();
}

FormRecordSearchWidget *tst_FormRecordSearchWidget::newPanel()
{
    m_panel = new FormRecordSearchWidget;
    m_panel->resize(400, 520);
    m_panel->show();
    QApplication::setActiveWindow(m_panel);
    return QTest::qWaitForWindowActive(m_panel) ? m_panel : nullptr;
}

void tst_FormRecordSearchWidget::marksTheUnionOfTwoChannelsDays()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    DAXClientPlaybackManager::instance()->syncChannelIndex();
    QVERIFY(newPanel());

    // Two cameras of the demo, a month with at least ten recorded days, the
    // stream the page asks for.
    m_panel->calendar()->setCurrentDate(QDate::currentDate().addDays(-10));
    const QDate month = m_panel->getCurrentDate();
    DayAnswers receiver;
    int sent = 0;
    for (const QString &uid : {QStringLiteral("ipc-001#1"), QStringLiteral("ipc-002#1")}) {
        RecordInfoByData query;
        query.setSenderObiect(&receiver);
        query.setChannelUID(uid);
        query.setYear(month.year());
        query.setMonth(month.month());
        query.setStreamID(1);
        query.setRecordTypeList({0});
        QVERIFY(DAXClientPlaybackManager::instance()->queryRecordDate(query));
        ++sent;
    }
    QVERIFY(KelvaneTest::waitUntil([&] { return int(receiver.answers.size()) == sent; }));
    // Both codes must be 0, so the order of arrival does not matter here.
    QCOMPARE(receiver.codes, std::vector<int>({0, 0}));
    std::set<QDate> union_;
    // Indexed by arrival, not by camera. The checks below treat both sets alike, so either camera
    // may come first.
    std::set<QDate> each[2];
    for (int i = 0; i < 2; ++i) {
        for (const std::string &day : receiver.answers[i]) {
            // Text in another format gives an invalid date, caught before the range check. On 31
            // March the range accepts 2 to 31 March, which is 30 days.
            const QDate d = QDate::fromString(QString::fromStdString(day), QStringLiteral("yyyy-MM-dd"));
            QVERIFY(d.isValid());
            // Recorded over the last 30 days, never later than today.
            QVERIFY(d <= QDate::currentDate() && d > QDate::currentDate().addDays(-30));
            each[i].insert(d);
            union_.insert(d);
        }
    }
    // Without this, two empty answers would pass the loop above unchecked.
    QVERIFY(!each[0].empty() && !each[1].empty());
    // The recorders were off on different days, so the union is larger.
    QVERIFY(each[0] != each[1]);

    m_panel->clearCalendarMarks();
    m_panel->setRecordDays(QVector<QDate>(union_.begin(), union_.end()));
    // Checks both directions: a recorded day must be marked and any other cell must not be. A
    // set's count is 0 or 1, and the comparison turns it into the bool that QCOMPARE needs.
    for (ZNDayButton *cell : m_panel->calendar()->dayButtons())
        QCOMPARE(cell->isSelected(), union_.count(cell->date()) == 1);
}

void tst_FormRecordSearchWidget::locateTakesTheCalendarDayAndTheTime()
{
    QVERIFY(newPanel());
    // Only the current date is set, without selectDate(), and the time comes from the edit field.
    // The signal must join the two into 15 May 2026, 10:30.
    m_panel->calendar()->setCurrentDate(QDate(2026, 5, 15));
    m_panel->findChild<QTimeEdit *>("timeEdit")->setTime(QTime(10, 30));
    QSignalSpy located(m_panel, &FormRecordSearchWidget::locateTime);
    QTest::mouseClick(m_panel->findChild<QPushButton *>("pushButtonTimeLocation"), Qt::LeftButton);
    QCOMPARE(located.count(), 1);
    QCOMPARE(located.at(0).at(0).value<ulong>(), timeValue(QDateTime(QDate(2026, 5, 15), QTime(10, 30))));
    // Return locates, the keypad's Enter (another key) does not.
    const QKeySequence shortcut = m_panel->findChild<QPushButton *>("pushButtonTimeLocation")->shortcut();
    QCOMPARE(shortcut, QKeySequence(Qt::Key_Return));
    QVERIFY(shortcut != QKeySequence(Qt::Key_Enter | Qt::KeypadModifier));
}

void tst_FormRecordSearchWidget::hidingTheCalendarHidesTheClock()
{
    QVERIFY(newPanel());
    auto *toggle = m_panel->findChild<QPushButton *>("pushButtonCalendarShow");
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(!m_panel->findChild<QWidget *>("frameClock")->isVisible());
    QVERIFY(!m_panel->calendar()->isVisible());
    // The grid button must stay visible, which shows that only part of the panel was hidden and
    // not the whole window.
    QVERIFY(m_panel->findChild<QPushButton *>("pushButtonGrid")->isVisible());
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(m_panel->calendar()->isVisible());
}

// Each row gives the starting day, the time played next, the number of signals expected and the
// day that must end up selected and framed.
void tst_FormRecordSearchWidget::followsPlaybackIntoTheNextDay_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QDateTime>("played");
    QTest::addColumn<int>("monthSignals");
    QTest::addColumn<int>("daySignals");
    QTest::addColumn<QDate>("framed");
    const QDate day(2026, 1, 30);
    QTest::newRow("same day") << day << QDateTime(day, QTime(23, 59, 50)) << 0 << 0 << day;
    QTest::newRow("past midnight") << day << QDateTime(QDate(2026, 1, 31), QTime(0, 0, 1)) << 0 << 1
                                   << QDate(2026, 1, 31);
    // A change of month is also a change of day, so both signals are expected once.
    QTest::newRow("into February") << QDate(2026, 1, 31) << QDateTime(QDate(2026, 2, 1), QTime(0, 0, 5)) << 1 << 1
                                   << QDate(2026, 2, 1);
    // Going back counts like going forward: 29 January after 30 January gives one day signal and
    // no month signal.
    QTest::newRow("before the day") << day << QDateTime(QDate(2026, 1, 29), QTime(23, 0)) << 0 << 1
                                    << QDate(2026, 1, 29);
}

void tst_FormRecordSearchWidget::followsPlaybackIntoTheNextDay()
{
    QFETCH(QDate, day);
    QFETCH(QDateTime, played);
    QFETCH(int, monthSignals);
    QFETCH(int, daySignals);
    QFETCH(QDate, framed);
    QVERIFY(newPanel());
    ZNCalendarCtrl *cal = m_panel->calendar();
    // The calendar is placed before the spies exist, so signals from these two calls are not
    // counted.
    cal->setCurrentDate(day);
    cal->selectDate(day);
    QSignalSpy months(m_panel, &FormRecordSearchWidget::monthChanged);
    QSignalSpy days(m_panel, &FormRecordSearchWidget::selectDayChanged);
    // Noon on the starting day gives the following its reference. The spies already listen, so
    // this call must emit nothing or the counts would be too high.
    m_panel->slot_handleTime(timeValue(QDateTime(day, QTime(12, 0))));
    m_panel->slot_handleTime(timeValue(played));
    QCOMPARE(months.count(), monthSignals);
    QCOMPARE(days.count(), daySignals);
    QCOMPARE(cal->getSelectedDate(), framed);
    QVERIFY(cal->findDayButton(framed)->isFrameVisible());
}

void tst_FormRecordSearchWidget::clickedDayRestartsTheFollowing()
{
    QVERIFY(newPanel());
    ZNCalendarCtrl *cal = m_panel->calendar();
    cal->setCurrentDate(QDate(2026, 3, 10));
    cal->selectDate(QDate(2026, 3, 10));
    m_panel->slot_handleTime(timeValue(QDateTime(QDate(2026, 3, 10), QTime(8, 0))));
    QTest::mouseClick(cal->findDayButton(QDate(2026, 3, 20)), Qt::LeftButton);
    // Created after the click, so a signal from the click itself is not counted. If the following
    // still held 10 March, the time on 20 March would count as a new day and give 1 instead of 0.
    QSignalSpy days(m_panel, &FormRecordSearchWidget::selectDayChanged);
    // A time on the clicked day is no new day any more.
    m_panel->slot_handleTime(timeValue(QDateTime(QDate(2026, 3, 20), QTime(9, 0))));
    QCOMPARE(days.count(), 0);
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_FormRecordSearchWidget)
#include "tst_formrecordsearchwidget.moc"
