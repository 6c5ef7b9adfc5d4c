// The alarm lists of the alarm search against the simulator's demo alarms:
// rows as pictures arrive, paging blocked and released, an unreachable
// analysis server, late transfer states, resets of alarms no longer listed,
// the general lists' row buttons, searches and pages (asked without waiting,
// the newest search shown, a failure's text), and the over-temperature export read back
// with openpyxl.

#include "alarm/lists/alarmsearchwidget.h"
#include "alarm/lists/comparealarm.h"
#include "alarm/lists/licenseplatealmretrieval.h"
#include "alarm/lists/maskalarm.h"
#include "alarm/lists/overtemperaturealarm.h"
#include "alarm/lists/overtemperatureexport.h"
#include "alarmtesthelpers.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/transfer/filetransthread.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntablemodel.h"
#include "clientlib/widgets/zntableview.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/simserver.h"
#include "tests/support/testenvironment.h"
#include "tests/support/textfit.h"

#include <QtCore/QDateTime>
#include <algorithm>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>
#include <QtWidgets/QHeaderView>

namespace {
// Runs the four picture lists and the general alarm list as real widgets against one simulator and
// checks their rows, paging, tips and requests. A picture list is built by makeList() or directly,
// searched, and then waited for twice: until its request is answered, and until pendingTaskIds()
// is empty, since rows come with the picture transfers. Faults set on a named request before it is
// sent steer the timing. The session and the store are shared: alarms changed by one test stay
// changed for the next, while cleanup() puts back the analysis servers.
const QString kPython = QStringLiteral("/usr/bin/python3");

// The demo's alarm types by class.
std::vector<int> typesOf(int flag)
{
    // Class 5 falls to the default and gets an empty list: its condition carries no type codes,
    // and breakServersOfClass() compares with 401 itself.
    switch (flag) {
    case 4: return {301, 302};
    case 6: return {501};
    case 7: return {601};
    default: return {};
    }
}

// The last eight days in the display format.
QString lastWeek()
{
    const QString format = DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QDateTime now = QDateTime::currentDateTime();
    // The end lies a minute ahead so that an alarm raised by the test a moment ago is still inside
    // the range: a search at 12:00:00 reaches to 12:01:00.
    return now.addDays(-8).toString(format) + QLatin1Char('~') + now.addSecs(60).toString(format);
}
} // namespace

class tst_AlarmLists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void rowsArriveAndPagingComesBack_data();
    void rowsArriveAndPagingComesBack();
    void pictureListPageReturnsAtOnce_data();
    void pictureListPageReturnsAtOnce();
    void unreachableAnalysisServer_data();
    void unreachableAnalysisServer();
    void statesOfTasksNotPendingAreIgnored();
    void transferThatNeverEndsReleasesPagingAfterFiveSeconds();
    void resetOfAnAlarmNoLongerListedSendsNothing();
    void generalListButtonsAndNumbering_data();
    void generalListButtonsAndNumbering();
    void buttonsColumnHoldsTheButtonsRowsShow();
    void generalSearchReturnsAtOnceAndTheNewestWins();
    void generalPageReturnsAtOnceAndNumbersItsRows();
    void generalSearchFailureShowsTheErrorAndKeepsTheRows();
    void resetReturnsAtOnceAndReportsItsAnswer_data();
    void resetReturnsAtOnceAndReportsItsAnswer();
    void generalListHeadersArePhrases_data();
    void generalListHeadersArePhrases();
    void overTemperatureExportReadsBack();
    void overTemperatureExportEndsWithoutWorkbook_data();
    void overTemperatureExportEndsWithoutWorkbook();
    void headersAndRowButtonsFitTheirColumns_data();
    void headersAndRowButtonsFitTheirColumns();
    void timesStandWhole_data();
    void timesStandWhole();
    void overTemperatureResultWithoutReason();
    void withoutMaskPictureGoneFromTheCacheKeepsTheRow();

private:
    AlarmPictureList *makeList(int flag);
    void searchList(AlarmPictureList *list, int flag);
    // Every alarm of the class but the newest gets an analysis server that does not exist.
    void breakServersOfClass(int flag);
    QByteArray python(const QString &script, const QStringList &args);

    std::unique_ptr<SimFixture> m_fixture;
    // Alarm id to the server_uid it had before breakServersOfClass(). cleanup() writes the values
    // back and empties the map, after a failed test as well.
    std::map<int, std::string> m_savedServers;
};

void tst_AlarmLists::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    // Signed in once for the whole run; cleanup() does not sign out, so the tests all work in this
    // session.
    QVERIFY(m_fixture->signIn());
}

void tst_AlarmLists::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_AlarmLists::cleanup()
{
    m_fixture->sim().run([&](SimServer &s) {
        s.faults().clear();
        auto &details = s.store().table<SimAlarmDetail>(simcollection::kAlarmDetail);
        for (const auto &[id, server] : m_savedServers) {
            // The detail is read again and only its server_uid replaced, so whatever else a test
            // changed in it stays. An alarm whose detail is gone is passed over.
            if (const SimAlarmDetail *d = details.find(id)) {
                SimAlarmDetail restored = *d;
                restored.server_uid = server;
                details.update(restored);
            }
        }
    });
    m_savedServers.clear();
}

// The list has no parent, so the caller owns it; the tests hold it in a unique_ptr. 7, like any
// number not named here, gives a MaskAlarm.
AlarmPictureList *tst_AlarmLists::makeList(int flag)
{
    switch (flag) {
    case 4: return new CompareAlarm;
    case 5: return new OverTemperatureAlarm;
    case 6: return new LicensePlateAlmRetrieval;
    default: return new MaskAlarm;
    }
}

void tst_AlarmLists::searchList(AlarmPictureList *list, int flag)
{
    const QString range = lastWeek();
    // The class of the list decides which search is called; flag only supplies the type codes. The
    // two must belong together, as makeList(flag) makes them.
    if (auto *compare = qobject_cast<CompareAlarm *>(list))
        compare->searchAlarms(AlarmSearchCondition{range, telvar::kUnsetInt, 1, QString(), typesOf(flag)});
    else if (auto *plate = qobject_cast<LicensePlateAlmRetrieval *>(list))
        plate->searchAlarms(AlarmSearchCondition{range, telvar::kUnsetInt, 2, QString(), typesOf(flag)});
    else if (auto *mask = qobject_cast<MaskAlarm *>(list))
        mask->searchAlarms(MaskAlarmSearchCondition{range, telvar::kUnsetInt, typesOf(flag), {}});
    else if (auto *overTemp = qobject_cast<OverTemperatureAlarm *>(list)) {
        OverTempAlarmSearchCondition condition;
        condition.timeRange = range;
        overTemp->searchAlarms(condition);
    }
}

// Call it before the list searches, so that the page already names the missing server. Since the
// newest alarm is the first row, a page then starts with one row that can be fetched and meets the
// missing server at the second.
void tst_AlarmLists::breakServersOfClass(int flag)
{
    m_fixture->sim().runTables([&](SimTables &store) {
        std::vector<TelvarAlarmMessage> alarms = store.table<TelvarAlarmMessage>(simcollection::kAlarm).all();
        // The newest by time (the list's first row); ids need not follow the
        // time (seeded alarms of several versions).
        int newest = -1;
        std::pair<std::string, int> newestKey;
        std::vector<int> ofClass;
        for (const TelvarAlarmMessage &a : alarms) {
            const int code = a.get_alarm_type_code();
            const auto types = typesOf(flag);
            // typesOf(5) is empty, so class 5 has to be matched by its code here; without this no
            // over-temperature alarm would be found.
            const bool match = flag == 5 ? code == 401 : std::find(types.begin(), types.end(), code) != types.end();
            if (match) {
                ofClass.push_back(a.get_id());
                // Compared by time first and by id only when the times are equal: of ids 7 and 9
                // with the same time, 9 is the newest. The times are compared as text.
                const std::pair<std::string, int> key{a.get_alarm_time(), a.get_id()};
                if (newest < 0 || key > newestKey) {
                    newest = a.get_id();
                    newestKey = key;
                }
            }
        }
        auto &details = store.table<SimAlarmDetail>(simcollection::kAlarmDetail);
        for (int id : ofClass) {
            const SimAlarmDetail *d = details.find(id);
            // An alarm without a detail has no server to break and gets no entry in the map.
            if (id == newest || !d)
                continue;
            // Call this once per class in a test: a second call would find "iau-gone" here and
            // save that as the server to put back.
            m_savedServers[id] = d->get_server_uid();
            SimAlarmDetail broken = *d;
            broken.server_uid = "iau-gone";
            details.update(broken);
        }
    });
}

QByteArray tst_AlarmLists::python(const QString &script, const QStringList &args)
{
    QProcess p;
    // With -c, Python puts "-c" itself in sys.argv[0], so the first of args is sys.argv[1] in the
    // script.
    p.start(kPython, QStringList{QStringLiteral("-c"), script} + args);
    // A program that does not start, runs longer than a minute or ends with an error gives
    // "FAILED". The caller needs no check of its own, as that one line falls short of the lines it
    // expects.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning().noquote() << p.readAllStandardError();
        return QByteArray("FAILED");
    }
    return p.readAllStandardOutput();
}

void tst_AlarmLists::rowsArriveAndPagingComesBack_data()
{
    QTest::addColumn<int>("flag");
    QTest::newRow("comparison") << 4;
    QTest::newRow("over-temperature") << 5;
    QTest::newRow("licence plate") << 6;
    QTest::newRow("without mask") << 7;
}

void tst_AlarmLists::rowsArriveAndPagingComesBack()
{
    QFETCH(int, flag);
    std::unique_ptr<AlarmPictureList> list(makeList(flag));
    list->show();
    // Connected before the search, because paging is blocked as soon as the page is asked and that
    // first signal would be missed.
    QSignalSpy enabled(list.get(), &AlarmListBase::enableSearchBtn);
    searchList(list.get(), flag);
    ZNTableView *table = list->tableView();
    // A page size below 10 is asked as 10.
    list->slotGoToPage(0, 5);
    // No pending request means that the page's answer is in, not that its rows are. Those follow
    // with the transfers, hence the separate waits below.
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(list.get()), 0, 10000);
    ZNPageToolView *pages = list->pageToolView();
    // slotGoToPage() counts from 1 and the tool view from 0. Page 0, as asked above, ends on the
    // first page too.
    QCOMPARE(pages->getCurPageNum(), 0); // from 0
    QCOMPARE(pages->getCurPageSize(), 10);
    QVERIFY(pages->getTotalCount() > 10);
    QTRY_COMPARE_WITH_TIMEOUT(table->getRowCount(), 10, 20000);
    QTRY_VERIFY(list->pendingTaskIds().isEmpty());
    QVERIFY(list->pageToolView()->isEnabled());
    // The signals are checked for classes 4, 5 and 7; for class 6 the state of the tool view above
    // has to do.
    if (flag != 6) {
        // Paging was blocked while the page loaded, and came back.
        QVERIFY(enabled.size() >= 2);
        QCOMPARE(enabled.first().first().toBool(), false);
        QCOMPARE(enabled.last().first().toBool(), true);
    }
    // Rows appear as their pictures arrive, so row r need not carry number r + 1. The numbers are
    // collected and looked up without regard to their place in the table.
    QStringList numbers;
    for (int r = 0; r < table->getRowCount(); ++r) {
        numbers << table->getTableData(r, 0).text;
        const ZNTableData key = table->getTableData(r, 0);
        QVERIFY(key.key.toInt() > 0);
        // Pictures came through the cache or stand-ins of the resources.
        const int pictureColumn = flag == 6 ? 4 : 1;
        QVERIFY2(!table->getTableData(r, pictureColumn).imagePath.isEmpty(), qPrintable(key.key));
    }
    numbers.sort();
    QCOMPARE(numbers.size(), 10);
    QVERIFY(numbers.contains(QStringLiteral("1")) && numbers.contains(QStringLiteral("10")));
    // The second page numbers its rows from 11.
    list->slotGoToPage(2, 10);
    QTRY_COMPARE_WITH_TIMEOUT(table->getRowCount(), 10, 20000);
    QTRY_VERIFY(list->pendingTaskIds().isEmpty());
    // Starts above every number expected, so the first row already replaces it. Page 2 of size 10
    // begins at (2 - 1) * 10 + 1 = 11, wherever that row stands.
    int lowest = 1000;
    for (int r = 0; r < table->getRowCount(); ++r)
        lowest = std::min(lowest, table->getTableData(r, 0).text.toInt());
    QCOMPARE(lowest, 11);
}

void tst_AlarmLists::pictureListPageReturnsAtOnce_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("fails");
    // The request each list sends for a page. The fault is bound to this name: if a list changes
    // its request, the name must change here, or the fault never takes effect.
    const std::pair<int, const char *> lists[] = {{4, "TelvarGetCompareAlarmRequestMessage"},
                                                  {5, "TelvarGetOverTemperatureAlarmRequestMessage"},
                                                  {6, "TelvarGetTargetCompareAlarmRequestMessage"},
                                                  {7, "TelvarGetIntelligentRecognitionAlarmARequestMessage"}};
    // Each of the four lists gets two rows, one with a late answer and one with a refusal, eight
    // in all.
    for (const auto &[flag, request] : lists) {
        QTest::addRow("class %d, answered late", flag) << flag << QByteArray(request) << false;
        QTest::addRow("class %d, refused", flag) << flag << QByteArray(request) << true;
    }
}

void tst_AlarmLists::pictureListPageReturnsAtOnce()
{
    QFETCH(int, flag);
    QFETCH(QByteArray, request);
    QFETCH(bool, fails);
    std::unique_ptr<AlarmPictureList> list(makeList(flag));
    list->show();
    if (fails)
        m_fixture->sim().injectFault({request, SimFault::ErrorCode, TelvarError::Failed, 1});
    else
        m_fixture->sim().injectFault({request, SimFault::Delay, 400, 1});
    // The fault has to be in place by now, since the search sends its request before it returns.
    searchList(list.get(), flag);
    // Asked, not answered: no rows yet, paging held while the page is asked.
    QCOMPARE(ClientRequest::pendingCount(list.get()), 1);
    QCOMPARE(list->tableView()->getRowCount(), 0);
    // No event loop has run since the search, so these three checks also prove that it came back
    // without waiting for the answer.
    QVERIFY(!list->pageToolView()->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(list.get()), 0, 10000);
    if (fails) {
        QCOMPARE(alarmtest::tip(list.get()),
                 AppLanguageTr::translate("TK_GetFailed") + ClientRequestError(TelvarError::Failed).text());
        // A refused page starts no transfers, so paging must be free again as soon as the request
        // has ended.
        QVERIFY(list->pageToolView()->isEnabled());
        QVERIFY(!list->isLoading());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(list->tableView()->getRowCount() > 0, 20000);
        // After a good answer paging returns only with the transfers, or with the guard time, so
        // this needs a wait of its own.
        QTRY_VERIFY_WITH_TIMEOUT(list->pageToolView()->isEnabled(), 20000);
        QVERIFY(list->pageToolView()->getTotalCount() > 0);
    }
}

void tst_AlarmLists::unreachableAnalysisServer_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("rows"); // rows shown in the end
    QTest::newRow("comparison: the rows queued before it") << 4 << 1;
    QTest::newRow("over-temperature: the rows queued before it") << 5 << 1;
    QTest::newRow("without mask: the rows queued before it") << 7 << 1;
    QTest::newRow("licence plate: the whole page, without pictures") << 6 << 10;
}

void tst_AlarmLists::unreachableAnalysisServer()
{
    QFETCH(int, flag);
    QFETCH(int, rows);
    // Must come before the search. cleanup() puts the servers back even if a check below fails.
    breakServersOfClass(flag);
    std::unique_ptr<AlarmPictureList> list(makeList(flag));
    list->show();
    searchList(list.get(), flag);
    list->slotGoToPage(1, 10);
    // Of the ten alarms on the page only the newest has a server that exists. Classes 4, 5 and 7
    // stop at the second alarm but still show the first, already queued: 1 row. Class 6 goes on
    // and shows all 10.
    QTRY_COMPARE_WITH_TIMEOUT(list->tableView()->getRowCount(), rows, 20000);
    QTRY_VERIFY(list->pendingTaskIds().isEmpty());
    QVERIFY(list->pageToolView()->isEnabled());
    QVERIFY(!list->isLoading());
    // The tip ends with the id of the server that could not be reached, the one
    // breakServersOfClass() wrote.
    QCOMPARE(alarmtest::tip(list.get()), AppLanguageTr::translate("TK_ConnectIAUFaile!") + QStringLiteral("iau-gone"));
    if (flag == 6) {
        ZNTableView *table = list->tableView();
        int standIns = 0;
        for (int r = 0; r < table->getRowCount(); ++r)
            standIns += table->getTableData(r, 4).imagePath == AlarmPictureList::unloadPicture() ? 1 : 0;
        // Ten rows less the newest, whose server still exists.
        QCOMPARE(standIns, 9);
    }
}

void tst_AlarmLists::statesOfTasksNotPendingAreIgnored()
{
    for (int flag : {4, 5, 7}) {
        std::unique_ptr<AlarmPictureList> list(makeList(flag));
        searchList(list.get(), flag);
        list->slotGoToPage(1, 10);
        // Both conditions are needed: before the page's answer no transfer is queued yet, so
        // pendingTaskIds() alone would be empty too early.
        QTRY_VERIFY_WITH_TIMEOUT(list->pendingTaskIds().isEmpty() && !list->isLoading(), 20000);
        const int rows = list->tableView()->getRowCount();
        QVERIFY(rows > 0);
        // The outcome of a task of an earlier page, arriving late.
        list->pendingEnded(987654, FileResult({0}));
        // The same for a task in which one file ended well and one did not: neither outcome may
        // add a row or remove one.
        list->pendingEnded(987655, FileResult({0, -1205}));
        QCOMPARE(list->tableView()->getRowCount(), rows);
    }
}

void tst_AlarmLists::transferThatNeverEndsReleasesPagingAfterFiveSeconds()
{
    // The first picture answer of the page takes longer than the guard.
    m_fixture->sim().injectFault({"TelvarFileOpenRequestMessage", SimFault::Delay, 8000, 1});
    // Pictures cached by earlier tests would not be asked again.
    QDir(SnapCache::dir()).removeRecursively();
    MaskAlarm list;
    list.show();
    // Watches from before the search, so that its last entry is the signal sent when paging is
    // released.
    QSignalSpy enabled(&list, &AlarmListBase::enableSearchBtn);
    QElapsedTimer clock;
    clock.start();
    list.searchAlarms(MaskAlarmSearchCondition{lastWeek(), telvar::kUnsetInt, typesOf(7), {}});
    QVERIFY(!list.pageToolView()->isEnabled());
    // The wait is shorter than the 8000 by which the file answer is delayed, so paging coming back
    // within it cannot be due to the transfer having ended.
    QTRY_VERIFY_WITH_TIMEOUT(list.pageToolView()->isEnabled(), 7500);
    // The lower bound shows that paging was really held. 4500 rather than 5000 leaves room for a
    // timer that fires a little early.
    QVERIFY2(clock.elapsed() >= 4500, qPrintable(QString::number(clock.elapsed())));
    // Releasing the paging does not give up the transfers: they are still pending here and bring
    // their rows later.
    QVERIFY(!list.pendingTaskIds().isEmpty());
    QCOMPARE(enabled.last().first().toBool(), true);
    // The rows still arrive once the transfers end.
    QTRY_COMPARE_WITH_TIMEOUT(list.tableView()->getRowCount(), 10, 30000);
}

void tst_AlarmLists::resetOfAnAlarmNoLongerListedSendsNothing()
{
    CompareAlarm list;
    list.show();
    searchList(&list, 4);
    QTRY_COMPARE_WITH_TIMEOUT(list.tableView()->getRowCount(), 10, 20000);
    // The status of alarm 1 serves as a sample of the store: it must be the same after the reset
    // as before.
    const int before = alarmtest::stored(*m_fixture, 1).get_alarm_status();
    // The click names the alarm to reset, and slotAlarmReset() is the confirmation that acts on
    // it. The id 999999 stands for an alarm that has left the list in between.
    list.slotOperatorButtonClicked(ZNOperatorReset, QStringLiteral("999999"));
    list.slotAlarmReset();
    // Compared at once and in full: the failure is found in the list itself, so there is no answer
    // to wait for and no server text behind the words.
    QCOMPARE(alarmtest::tip(&list), AppLanguageTr::translate("TK_UpdateFailed"));
    QCOMPARE(alarmtest::stored(*m_fixture, 1).get_alarm_status(), before);
}

void tst_AlarmLists::generalListButtonsAndNumbering_data()
{
    QTest::addColumn<int>("alarmClass");
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<int>("buttons"); // of an untreated alarm
    QTest::newRow("server alarm: process only") << 1 << 1 << 2;
    QTest::newRow("device alarm: process only") << 2 << 101 << 2;
    // The buttons are flags added up: 2 for process, with 16 and 128 for clip and download, makes
    // 146. A server or device alarm has the 2 alone.
    QTest::newRow("channel alarm: process, clip, download") << 3 << 201 << 2 + 16 + 128;
}

void tst_AlarmLists::generalListButtonsAndNumbering()
{
    QFETCH(int, alarmClass);
    QFETCH(int, typeCode);
    QFETCH(int, buttons);
    AlarmSearchWidget list;
    list.show();
    list.setAlarmClass(alarmClass);
    GeneralAlarmSearchCondition condition;
    condition.timeRange = lastWeek();
    condition.alarmTypeList = {typeCode};
    condition.processStatus = 0;
    list.searchAlarms(condition);
    // The general list has no pictures to wait for, so its rows are there once the request is
    // answered.
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&list), 0, 10000);
    ZNTableView *table = list.tableView();
    QVERIFY(table->getRowCount() > 0);
    QCOMPARE(alarmtest::tip(&list), AppLanguageTr::translate("TK_SearchFinished"));
    QCOMPARE(table->getTableData(0, 0).operators, buttons);
    QCOMPARE(table->getTableData(0, 0).text, QStringLiteral("1"));
    // The row key is the alarm id, not the number.
    const TelvarAlarmMessage stored = alarmtest::stored(*m_fixture, table->getTableData(0, 0).key.toInt());
    QCOMPARE(stored.get_alarm_type_code(), typeCode);
    // A range without an end fails at once and keeps the rows.
    const int rows = table->getRowCount();
    // section() keeps the part before the '~', and the '~' is put back: "start~end" becomes
    // "start~", a range whose end is empty.
    condition.timeRange = condition.timeRange.section(QLatin1Char('~'), 0, 0) + QLatin1Char('~');
    list.searchAlarms(condition);
    // No wait here: the range is turned down before a request is sent. Only the start of the tip
    // is compared, as more text may follow.
    QVERIFY(alarmtest::tip(&list).startsWith(AppLanguageTr::translate("TK_SearchFailed")));
    QCOMPARE(table->getRowCount(), rows);
}

void tst_AlarmLists::buttonsColumnHoldsTheButtonsRowsShow()
{
    // Server alarms show one button ("Process") of the five the list may
    // show: the column is as wide as that button (or its title), and the
    // room of the other four goes to the texts.
    AlarmSearchWidget list;
    list.resize(1600, 800);
    list.show();
    // Widths are meaningful only once the window has been laid out at its real size.
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setAlarmClass(1);
    GeneralAlarmSearchCondition condition;
    condition.timeRange = lastWeek();
    condition.alarmTypeList = {1};
    condition.processStatus = 0;
    ZNTableView *table = list.tableView();
    // The buttons stand in the last column of the table.
    const int last = table->tableModel()->columnCount() - 1;
    // Measured while the table has no rows, as the width to compare with once the rows and their
    // single button are known.
    const int emptyWidth = table->columnWidth(last);
    list.searchAlarms(condition);
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&list), 0, 10000);
    QVERIFY(table->getRowCount() > 0);
    for (int r = 0; r < table->getRowCount(); ++r)
        QCOMPARE(table->operatorButtons(r), QVector<ZNOperatorType>{ZNOperatorProcess});
    const QRect button = table->operatorButtonRect(0, ZNOperatorProcess);
    QVERIFY(button.isValid());
    // The widest of three: the title, a minimum of 6 + 22 + 6 = 34, and the button with three gaps
    // of 6. A button 60 wide gives 60 + 18 = 78, which then is the bound unless the title needs
    // more.
    const int bound = std::max({table->horizontalHeader()->sectionSizeHint(last), 6 + 22 + 6, button.width() + 3 * 6});
    QVERIFY2(table->columnWidth(last) <= bound,
             qPrintable(QStringLiteral("%1 > %2").arg(table->columnWidth(last)).arg(bound)));
    // Staying under the bound is not enough: the column must also have given up room compared with
    // the empty table.
    QVERIFY2(table->columnWidth(last) < emptyWidth,
             qPrintable(QStringLiteral("%1, empty %2").arg(table->columnWidth(last)).arg(emptyWidth)));
    // The button stays whole inside its cell.
    const QRect cell = table->visualRect(table->tableModel()->index(0, last));
    QVERIFY(cell.contains(button));
}

namespace {
// The untreated alarms of one type over the last week.
GeneralAlarmSearchCondition untreatedOfType(int typeCode)
{
    GeneralAlarmSearchCondition condition;
    condition.timeRange = lastWeek();
    condition.alarmTypeList = {typeCode};
    condition.processStatus = 0;
    return condition;
}

// The type is looked up in the simulator's store by the row's alarm id, not read from the cell
// texts. An empty table gives true, so a caller that needs rows has to check their number as well.
bool allRowsOfType(SimFixture &fixture, ZNTableView *table, int typeCode)
{
    for (int r = 0; r < table->getRowCount(); ++r) {
        if (alarmtest::stored(fixture, table->getTableData(r, 0).key.toInt()).get_alarm_type_code() != typeCode)
            return false;
    }
    return true;
}
} // namespace

void tst_AlarmLists::generalSearchReturnsAtOnceAndTheNewestWins()
{
    AlarmSearchWidget list;
    list.show();
    list.setAlarmClass(3);
    ZNTableView *table = list.tableView();
    // Only the first search is held back. The answer to the second can therefore overtake it, and
    // if the first were still used, rows of type 201 would end up in the table.
    m_fixture->sim().injectFault({"TelvarListHistoryAlarmsRequestMessage", SimFault::Delay, 600, 1});
    list.searchAlarms(untreatedOfType(201));
    // Asked, not answered: the list is still empty and usable.
    QCOMPARE(ClientRequest::pendingCount(&list), 1);
    QCOMPARE(table->getRowCount(), 0);
    // A second search before the first is answered replaces it.
    list.searchAlarms(untreatedOfType(202));
    // One request and not two: the replaced search no longer counts as pending.
    QCOMPARE(ClientRequest::pendingCount(&list), 1);
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&list), 0, 10000);
    QVERIFY(table->getRowCount() > 0);
    QVERIFY(allRowsOfType(*m_fixture, table, 202));
    QCOMPARE(alarmtest::tip(&list), AppLanguageTr::translate("TK_SearchFinished"));
}

void tst_AlarmLists::generalPageReturnsAtOnceAndNumbersItsRows()
{
    AlarmSearchWidget list;
    list.show();
    list.setAlarmClass(3);
    ZNTableView *table = list.tableView();
    list.searchAlarms(untreatedOfType(201));
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&list), 0, 10000);
    ZNPageToolView *pages = list.pageToolView();
    // Without a second page the steps below would prove nothing, so the size of the demo data is
    // checked first.
    QVERIFY2(pages->getTotalCount() > 10, "the demo holds more than a page of untreated channel alarms");
    const int firstKey = table->getTableData(0, 0).key.toInt();
    m_fixture->sim().injectFault({"TelvarListHistoryAlarmsRequestMessage", SimFault::Delay, 400, 1});
    list.slotGoToPage(2, 10);
    QCOMPARE(ClientRequest::pendingCount(&list), 1);
    // The old rows stay until the new page is answered.
    QCOMPARE(table->getTableData(0, 0).key.toInt(), firstKey);
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&list), 0, 10000);
    // Numbering runs on across pages: the first row of page 2 with 10 rows a page is number 11.
    QCOMPARE(table->getTableData(0, 0).text, QStringLiteral("11"));
    QVERIFY(table->getTableData(0, 0).key.toInt() != firstKey);
    // Page 2 in slotGoToPage() is page 1 in the tool view.
    QCOMPARE(pages->getCurPageNum(), 1); // from 0
    QCOMPARE(pages->getCurPageSize(), 10);
}

void tst_AlarmLists::generalSearchFailureShowsTheErrorAndKeepsTheRows()
{
    AlarmSearchWidget list;
    list.show();
    list.setAlarmClass(3);
    ZNTableView *table = list.tableView();
    list.searchAlarms(untreatedOfType(201));
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&list), 0, 10000);
    const int rows = table->getRowCount();
    QVERIFY(rows > 0);
    m_fixture->sim().injectFault({"TelvarListHistoryAlarmsRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    // Asks for another type than the one shown, so that the checks below can tell the kept rows
    // from new ones.
    list.searchAlarms(untreatedOfType(202));
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&list), 0, 10000);
    QCOMPARE(alarmtest::tip(&list), AppLanguageTr::translate("TK_SearchFailed")
                                            + ClientRequestError(TelvarError::Failed).text());
    QCOMPARE(table->getRowCount(), rows);
    // The number of rows alone could match by chance; the type shows that they are the rows of the
    // earlier search.
    QVERIFY(allRowsOfType(*m_fixture, table, 201));
    // The next search is answered as usual.
    list.searchAlarms(untreatedOfType(202));
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&list), 0, 10000);
    QVERIFY(allRowsOfType(*m_fixture, table, 202));
}

void tst_AlarmLists::resetReturnsAtOnceAndReportsItsAnswer_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("answered") << false;
    QTest::newRow("refused") << true;
}

void tst_AlarmLists::resetReturnsAtOnceAndReportsItsAnswer()
{
    QFETCH(bool, fails);
    // A processed channel alarm of this moment.
    TelvarAlarmMessage alarm = alarmtest::raise(*m_fixture, 3);
    // The processed state is written straight into the store. Status 2 is processed and 0
    // untreated, which is what a reset should turn it back to.
    m_fixture->sim().runTables([&](SimTables &store) {
        alarm.alarm_status = 2;
        store.table<TelvarAlarmMessage>(simcollection::kAlarm).update(alarm);
    });
    AlarmSearchWidget list;
    list.show();
    list.setAlarmClass(3);
    GeneralAlarmSearchCondition condition = untreatedOfType(alarm.get_alarm_type_code());
    // The search asks for processed alarms only, so a successful reset must make the row
    // disappear.
    condition.processStatus = 2;
    list.searchAlarms(condition);
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&list), 0, 10000);
    const QString key = QString::number(alarm.get_id());
    // The alarm was raised just now and so is expected among the rows shown; without its row the
    // reset below would have nothing to act on.
    QVERIFY(list.tableView()->getRowIndexByUUID(key) >= 0);

    if (fails)
        m_fixture->sim().injectFault({"TelvarUpdateAlarmsRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    else
        m_fixture->sim().injectFault({"TelvarUpdateAlarmsRequestMessage", SimFault::Delay, 400, 1});
    list.slotOperatorButtonClicked(ZNOperatorReset, key);
    list.slotAlarmReset();
    QCOMPARE(ClientRequest::pendingCount(&list), 1);
    // Success must not be announced before the server has answered.
    QVERIFY(alarmtest::tip(&list) != AppLanguageTr::translate("TK_UpdateSuccess"));
    // A second confirmation while the first is asked sends nothing.
    list.slotAlarmReset();
    QCOMPARE(ClientRequest::pendingCount(&list), 1);
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&list), 0, 10000);
    if (fails) {
        QCOMPARE(alarmtest::tip(&list),
                 AppLanguageTr::translate("TK_UpdateFailed") + ClientRequestError(TelvarError::Failed).text());
        // After a refusal the stored alarm is still processed, so neither side has changed.
        QCOMPARE(alarmtest::stored(*m_fixture, alarm.get_id()).get_alarm_status(), 2);
    } else {
        // Page 1 asked again; the alarm, untreated now, has left the processed ones.
        QCOMPARE(alarmtest::tip(&list), AppLanguageTr::translate("TK_UpdateSuccess"));
        QCOMPARE(alarmtest::stored(*m_fixture, alarm.get_id()).get_alarm_status(), 0);
        // -1 is the index for a key that no row has.
        QCOMPARE(list.tableView()->getRowIndexByUUID(key), -1);
    }
}

void tst_AlarmLists::generalListHeadersArePhrases_data()
{
    QTest::addColumn<int>("alarmClass");
    QTest::addColumn<int>("language");
    // The first element spells out std::pair and so fixes the type for the whole list; the second
    // pair takes it over.
    for (const auto &[name, language] : {std::pair{"English", QLocale::English}, {"Chinese", QLocale::Chinese}}) {
        QTest::addRow("server alarms, %s", name) << 1 << int(language);
        QTest::addRow("device alarms, %s", name) << 2 << int(language);
        QTest::addRow("channel alarms, %s", name) << 3 << int(language);
    }
}

void tst_AlarmLists::generalListHeadersArePhrases()
{
    QFETCH(int, alarmClass);
    QFETCH(int, language);
    // Set before the list is built, so that its headers are made in the language under test.
    KelvaneTest::useLanguage(QLocale::Language(language));
    AlarmSearchWidget list;
    list.setAlarmClass(alarmClass);
    ZNTableModel *model = list.tableView()->tableModel();
    const QStringList shown = [&] {
        QStringList out;
        // Stops one short of the column count, which leaves out the buttons' column at the end.
        for (int c = 0; c + 1 < model->columnCount(); ++c)
            out << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return out;
    }();
    // Back to English before anything is checked: a failing QVERIFY2 leaves the test at once, and
    // later tests would run in the other language.
    KelvaneTest::useLanguage(QLocale::English);
    for (const QString &title : shown)
        QVERIFY2(!KelvaneTest::looksLikeRawKey(title), qPrintable(shown.join(QLatin1String(" | "))));
}

void tst_AlarmLists::overTemperatureExportReadsBack()
{
    // One alarm processed as a misinformation, one as an over-temperature
    // with a reason the server no longer knows.
    int misinformation = -1, confirmed = -1;
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &details = store.table<SimAlarmDetail>(simcollection::kAlarmDetail);
        auto &alarms = store.table<TelvarAlarmMessage>(simcollection::kAlarm);
        // The loop variable is a copy, changed here and written back with update().
        for (TelvarAlarmMessage a : alarms.all()) {
            if (a.get_alarm_type_code() != 401 || !details.find(a.get_id()))
                continue;
            SimAlarmDetail d = *details.find(a.get_id());
            a.alarm_status = 2;
            a.accepter = "admin";
            a.accept_time = a.alarm_time;
            // Runs before the choice below, so each over-temperature alarm with a detail becomes
            // processed, while only the first two get a result.
            alarms.update(a);
            if (misinformation < 0) {
                misinformation = a.get_id();
                d.confirm_result = 1;
            } else if (confirmed < 0) {
                confirmed = a.get_id();
                d.confirm_result = 2;
                // A reason id that is not in the server's list, so the export has to cope without
                // finding its name.
                d.reason_id = 777;
            } else {
                continue;
            }
            d.actual_temperature = 37.5;
            details.update(d);
        }
    });
    QVERIFY(misinformation > 0 && confirmed > 0);
    // Counts all alarms of code 401, with or without a detail, since the export is expected to
    // write a row for each.
    int total = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        for (const TelvarAlarmMessage &a : store.table<TelvarAlarmMessage>(simcollection::kAlarm).all())
            total += a.get_alarm_type_code() == 401 ? 1 : 0;
    });

    QTemporaryDir dir;
    const QString path = OverTemperatureExport::defaultFileName(dir.path());
    QVERIFY(QFileInfo(path).fileName().contains(QRegularExpression(QStringLiteral("^OverTemperatureAlarmExport_\\d{8}_\\d{6}\\.xlsx$"))));
    OverTemperatureAlarm list;
    QSignalSpy finished(list.exporter(), &OverTemperatureExport::finished);
    // The default condition sets no limits, so the workbook should hold all the alarms counted
    // above.
    QVERIFY(list.exportAlarmsTo(OverTempAlarmSearchCondition(), path));
    // wait() sees only signals sent while it waits; the size covers an export that finished before
    // that.
    QVERIFY(finished.wait(60000) || finished.size() == 1);
    QCOMPARE(finished.first().at(0).toBool(), true);
    QCOMPARE(list.exporter()->succeeded() + list.exporter()->failed(), 0); // reset after writing
    // The script prints four fixed lines (rows, widths, heights, pictures), then a RESULT line for
    // each result text with its number of lines, then one line about row 2. The checks below go by
    // these positions, so a new print has to be added with care.
    const QByteArray out = python(QStringLiteral(R"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1]); ws = wb.active
print(ws.max_row)
print(ws.column_dimensions["C"].width, ws.column_dimensions["D"].width)
# 15 is the sheet default, which a writer may leave unwritten.
print(ws.row_dimensions[1].height or 15.0, ws.row_dimensions[2].height)
anchors = sorted((img.anchor._from.row, img.anchor._from.col) for img in ws._images)
print(len(anchors), all(c in (2, 3) for r, c in anchors), min(r for r, c in anchors))
for row in ws.iter_rows(min_row=2, values_only=True):
    if row[10]:
        print("RESULT", len(row[10].split("\n")))
print(ws.cell(row=2, column=3).value is None, ws.cell(row=2, column=1).number_format)
)PY"),
                                  {path});
    const QList<QByteArray> lines = out.trimmed().split('\n');
    // Output that is too short, such as the single "FAILED" of python(), is shown here before
    // lines.at() would go past the end.
    QVERIFY2(lines.size() >= 6, out.constData());
    // One row more than there are alarms, for the headers: 12 alarms give 13.
    QCOMPARE(lines.at(0).toInt(), total + 1);
    // A width of 13.5 characters is stored with the cell padding Excel adds.
    QCOMPARE(lines.at(1), QByteArray("14.28515625 14.28515625"));
    QCOMPARE(lines.at(2), QByteArray("15.0 75.0"));
    // Two pictures for each alarm, all in columns C and D, which openpyxl counts from 0 as 2 and
    // 3. The lowest row is 1, the one under the headers. With 12 alarms the line reads "24 True
    // 1".
    QCOMPARE(lines.at(3), QByteArray(QString::number(total * 2).toLatin1() + " True 1"));
    // The misinformation gives two lines; the confirmed over-temperature has a third for the
    // reason, even when its name is unknown.
    QVERIFY2(out.contains("RESULT 2"), out.constData());
    QVERIFY2(out.contains("RESULT 3"), out.constData());
    // C2 holds no value, as a picture lies over a cell and not in it. "@" is the text format in
    // Excel.
    QCOMPARE(lines.last(), QByteArray("True @"));
}

void tst_AlarmLists::overTemperatureExportEndsWithoutWorkbook_data()
{
    QTest::addColumn<QString>("why"); // "page", "none"
    QTest::addColumn<QString>("message");
    QTest::newRow("a page cannot be read") << "page" << "TK_GetFailed";
    QTest::newRow("no alarms") << "none" << "TK_NoRecords";
}

void tst_AlarmLists::overTemperatureExportEndsWithoutWorkbook()
{
    QFETCH(QString, why);
    QFETCH(QString, message);
    OverTempAlarmSearchCondition condition;
    // Two ways to end early: a first page that fails, or a range long past in which the demo has
    // no alarms.
    if (why == QLatin1String("page"))
        m_fixture->sim().injectFault({"TelvarGetOverTemperatureAlarmRequestMessage", SimFault::ErrorCode, -1, 1});
    else
        condition.timeRange = QStringLiteral("2001-01-01 00:00:00~2001-01-02 00:00:00");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.xlsx"));
    OverTemperatureAlarm list;
    QSignalSpy finished(list.exporter(), &OverTemperatureExport::finished);
    // Started; the first page's answer ends it.
    QVERIFY(list.exportAlarmsTo(condition, path));
    // The export has only been started at this point: it reports through finished() later, never
    // from inside the call.
    QCOMPARE(finished.size(), 0);
    QVERIFY(list.exporter()->isRunning());
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
    QVERIFY(!list.exporter()->isRunning());
    QCOMPARE(finished.first().at(0).toBool(), false);
    QVERIFY(finished.first().at(2).toString().startsWith(AppLanguageTr::translate(message)));
    QVERIFY(!QFileInfo::exists(path));
    // The folder must be empty altogether, so a partly written file under another name would be
    // noticed too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
}

void tst_AlarmLists::headersAndRowButtonsFitTheirColumns_data()
{
    // roomy: the window is wide enough for every header; otherwise no
    // column gives up more than a quarter of its header.
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("roomy");
    QTest::newRow("comparison") << 4 << 1300 << true;
    QTest::newRow("over-temperature") << 5 << 1300 << true;
    QTest::newRow("licence plate") << 6 << 1300 << true;
    QTest::newRow("without mask") << 7 << 1300 << true;
    QTest::newRow("over-temperature, a small window") << 5 << 900 << false;
}

void tst_AlarmLists::headersAndRowButtonsFitTheirColumns()
{
    QFETCH(int, flag);
    QFETCH(int, width);
    QFETCH(bool, roomy);
    std::unique_ptr<AlarmPictureList> list(makeList(flag));
    list->resize(width, 700);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    searchList(list.get(), flag);
    ZNTableView *table = list->tableView();
    QTRY_VERIFY_WITH_TIMEOUT(table->getRowCount() > 0, 20000);
    QTRY_VERIFY(list->pendingTaskIds().isEmpty());
    // Measured with the header's own font, which may differ from that of the cells.
    const QFontMetrics fm(table->horizontalHeader()->font());
    ZNTableModel *model = table->tableModel();
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString title = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // In the small window a column may take up to a quarter from its title: a title 100 wide
        // needs 75 there, and 100 in a roomy window.
        const int needed = roomy ? fm.horizontalAdvance(title) : fm.horizontalAdvance(title) * 3 / 4;
        QVERIFY2(table->columnWidth(c) >= needed, qPrintable(title));
    }
    // Every button of every row lies inside the buttons' cell, apart from
    // the others.
    const int last = model->columnCount() - 1;
    for (int r = 0; r < table->getRowCount(); ++r) {
        const QRect cell = table->visualRect(model->index(r, last));
        // An empty rectangle intersects nothing, so the first button of a row passes. After that
        // each button is compared with the one before it.
        QRect previous;
        const QVector<ZNOperatorType> buttons = table->operatorButtons(r);
        QVERIFY(!buttons.isEmpty());
        for (ZNOperatorType type : buttons) {
            const QRect button = table->operatorButtonRect(r, type);
            QVERIFY2(cell.contains(button), qPrintable(QStringLiteral("row %1 button %2").arg(r).arg(int(type))));
            QVERIFY(!button.intersects(previous));
            previous = button;
        }
    }
}

void tst_AlarmLists::timesStandWhole_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("width");
    // The lists as the alarm search page holds them at 1366 and 1600 wide.
    QTest::newRow("comparison, 1366") << 4 << 1340;
    QTest::newRow("licence plate, 1366") << 6 << 1340;
    QTest::newRow("licence plate, 1600") << 6 << 1570;
    QTest::newRow("without mask, 1600") << 7 << 1570;
}

// Each row's time is shown on one line, not cut to "2026-12-27 ...".
void tst_AlarmLists::timesStandWhole()
{
    QFETCH(int, flag);
    QFETCH(int, width);
    std::unique_ptr<AlarmPictureList> list(makeList(flag));
    list->resize(width, 700);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    searchList(list.get(), flag);
    ZNTableView *table = list->tableView();
    QTRY_VERIFY_WITH_TIMEOUT(table->getRowCount() > 0, 20000);
    // Anchored at both ends, so that only a cell that is nothing but a full time counts, not a
    // text that contains one.
    const QRegularExpression time(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    const QFontMetrics fm(table->font());
    // Counts the time columns found. Without the check at the end, a list in which no cell matched
    // would pass without having measured anything.
    int times = 0;
    ZNTableModel *model = table->tableModel();
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString text = model->index(0, c).data(Qt::DisplayRole).toString();
        if (!time.match(text).hasMatch())
            continue;
        ++times;
        const QString title = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // The text's width in the table's font plus 8 for the space around it: a time 130 wide
        // needs a column of 138.
        QVERIFY2(table->columnWidth(c) >= fm.horizontalAdvance(text) + 8,
                 qPrintable(QStringLiteral("%1: %2 px for \"%3\"").arg(title).arg(table->columnWidth(c)).arg(text)));
    }
    QVERIFY(times > 0);
}

void tst_AlarmLists::overTemperatureResultWithoutReason()
{
    // A processed alarm confirmed as over-temperature without a reason.
    const TelvarAlarmMessage alarm = alarmtest::raise(*m_fixture, 5);
    m_fixture->sim().runTables([&](SimTables &store) {
        // Works on a copy, since alarm is const and is used below only for its id.
        TelvarAlarmMessage done = alarm;
        done.alarm_status = 2;
        done.accepter = "admin";
        done.accept_time = done.alarm_time;
        store.table<TelvarAlarmMessage>(simcollection::kAlarm).update(done);
        auto &details = store.table<SimAlarmDetail>(simcollection::kAlarmDetail);
        // The result is used without a check, so this relies on raising the alarm having stored
        // its detail as well.
        SimAlarmDetail d = *details.find(alarm.get_id());
        d.actual_temperature = 38.0;
        d.confirm_result = 2;
        // The reason is left unset, unlike the export test, where an id is set that the server
        // does not know.
        d.reason_id = telvar::kUnsetInt;
        details.update(d);
    });
    OverTemperatureAlarm list;
    list.show();
    OverTempAlarmSearchCondition condition;
    condition.timeRange = lastWeek();
    condition.processStatus = 2;
    list.searchAlarms(condition);
    ZNTableView *table = list.tableView();
    const QString key = QString::number(alarm.get_id());
    QTRY_VERIFY_WITH_TIMEOUT(table->getRowIndexByUUID(key) >= 0, 20000);
    const QString result = table->getTableData(table->getRowIndexByUUID(key), 9).text;
    // The list separates its lines with "\n\r", so the split must use exactly that pair.
    const QStringList lines = result.split(QStringLiteral("\n\r"));
    QCOMPARE(lines.size(), 3);
    // The reason line is still there, with its label and nothing after it.
    QCOMPARE(lines.at(2), AppLanguageTr::translate("TK_AlarmReason") + QStringLiteral(": "));
    for (int r = 0; r < table->getRowCount(); ++r)
        QVERIFY(!table->getTableData(r, 9).text.contains(QLatin1String("-99999")));
}

void tst_AlarmLists::withoutMaskPictureGoneFromTheCacheKeepsTheRow()
{
    // The picture answers wait, so the page's transfers stay pending.
    m_fixture->sim().injectFault({"TelvarFileOpenRequestMessage", SimFault::Delay, 8000, 1});
    // Pictures already in the cache would not be asked for, and then there would be no pending
    // task to end by hand.
    QDir(SnapCache::dir()).removeRecursively();
    MaskAlarm list;
    list.show();
    list.searchAlarms(MaskAlarmSearchCondition{lastWeek(), telvar::kUnsetInt, typesOf(7), {}});
    // The page is asked; its transfers are queued with the answer.
    QTRY_VERIFY(!list.pendingTaskIds().isEmpty());
    const int task = list.pendingTaskIds().first();
    // Taken right before the task is ended. No event loop runs from here to the comparison, so the
    // one extra row can only come from pendingEnded().
    const int rows = list.tableView()->getRowCount();
    // The task's files end well, but meanwhile another transfer took the
    // cached file away.
    QDir(SnapCache::dir()).removeRecursively();
    // Ends the task by hand, ahead of its real transfer. The real outcome, arriving later, is no
    // longer pending and must not add a second row, so the page still ends at 10.
    list.pendingEnded(task, FileResult({0, 0}));
    QCOMPARE(list.tableView()->getRowCount(), rows + 1);
    bool unloaded = false;
    for (int r = 0; r < list.tableView()->getRowCount(); ++r)
        unloaded = unloaded || list.tableView()->getTableData(r, 1).imagePath == AlarmPictureList::unloadPicture();
    QVERIFY(unloaded);
    // Every alarm of the page gets its row.
    QTRY_COMPARE_WITH_TIMEOUT(list.tableView()->getRowCount(), 10, 30000);
}

QTEST_MAIN(tst_AlarmLists)
#include "tst_alarmlists.moc"
