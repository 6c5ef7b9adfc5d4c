// The alarm store of the simulator through the client library: processing
// recorded for the signed-in operator, the rights of resets and reason
// deletions, the over-temperature details and processing, and the alarm
// pictures with their local paths.

#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/transfer/filetransthread.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "dm/userrecords.h"
#include "message/alarmmessages.h"
#include "message/alarmerrors.h"
#include "message/devicemessages.h"
#include "message/orgamessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxnotifier.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/alarm.h"
#include "sim/handlers/statistics.h"
#include "sim/handlers/user.h"
#include "sim/simscope.h"
#include "sim/store/simstore.h"
#include "tests/alarm/alarmtesthelpers.h"
#include "tests/support/pushes.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <algorithm>
#include <vector>

namespace {

// Collects the final state of each file of the transfers it receives.
class TransferReceiver : public QObject
{
public:
    // Entries stand in order of arrival. The picture test reads 100 as a finished file and -1 as a
    // failed one, with the reason in the second number.
    QList<QPair<int, int>> ends; // (percent, error code)

    // Recognises the transfer's state events by their type and reports them as handled; other
    // events go on to QObject.
    bool event(QEvent *e) override
    {
        if (auto *s = dynamic_cast<FileTransStateEvent *>(e)) {
            // States of files still under way are swallowed without an entry, so the size of ends
            // counts finished or failed files, not progress steps.
            if (s->isEnded())
                ends.append({s->getPercent(), s->getErrorCode()});
            return true;
        }
        return QObject::event(e);
    }
};

} // namespace

// The tests share one simulator and its store. A test prepares data directly through runStore,
// acts as a signed-in user through the client managers, and reads the store or a new answer to see
// what was kept. Signing out does not remove alarms, so those raised by earlier tests and rows are
// still there, and the search tests look for the ids they raised themselves.
class tst_SimAlarms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void processingRecordsTheSignedInOperator();
    void updateRefusals_data();
    void updateRefusals();
    void deletingReasonsNeedsTheRightAndAnUnusedReason();
    void overTemperatureDetailAndProcessing();
    void overTemperatureRefusesImplausibleTemperatures_data();
    void overTemperatureRefusesImplausibleTemperatures();
    void picturesComeFromTheAnalysisServer();
    void hostilePicturePathsStayInTheCache_data();
    void hostilePicturePathsStayInTheCache();
    void searchesKeepTheChosenLibrary_data();
    void searchesKeepTheChosenLibrary();
    void comparisonAlarmsMatchAsTheirTypeSays();
    void demoAlarmsReachOnlyWhoSeesTheirDevice();

private:
    void login(const char *user);

    // Built and started in initTestCase and released in cleanupTestCase, so changes made to the
    // store by one test are visible to the following ones.
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_SimAlarms::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
}

void tst_SimAlarms::cleanupTestCase()
{
    m_fixture.reset();
}

// Qt Test calls this after each test function and each data row, also when a check has failed, so
// the next one starts without a signed-in user.
void tst_SimAlarms::cleanup()
{
    m_fixture->signOut();
}

void tst_SimAlarms::login(const char *user)
{
    QVERIFY(m_fixture->signIn(QLatin1String(user)));
}



void tst_SimAlarms::processingRecordsTheSignedInOperator()
{
    // Raised before anyone signs in, so the client has to learn of it by asking for the list.
    const TelvarAlarmMessage raised = alarmtest::raise(*m_fixture, 3);
    QVERIFY(raised.get_id() > 0);
    QCOMPARE(raised.get_alarm_status(), 0);
    login("operator");
    std::vector<TelvarAlarmMessage> real;
    QVERIFY(DaxClientAlarmManager::instance()->listRealAlarms(1, 100, real));
    QVERIFY(std::any_of(real.begin(), real.end(), [&](const TelvarAlarmMessage &a) { return a.get_id() == raised.get_id(); }));

    // Starts from a copy of the raised alarm, so its id and the untouched fields are sent back
    // unchanged.
    TelvarAlarmMessage processed = raised;
    processed.alarm_status = 2;
    processed.rank_code = 2;
    processed.alarm_note = "checked on site";
    // A client cannot write someone else in as the operator.
    processed.accepter = "admin";
    QVERIFY(DaxClientAlarmManager::instance()->updateAlarms({processed}));
    const TelvarAlarmMessage after = alarmtest::stored(*m_fixture, raised.get_id());
    QCOMPARE(after.get_alarm_status(), 2);
    QCOMPARE(after.get_rank_code(), 2);
    QCOMPARE(after.get_alarm_note(), std::string("checked on site"));
    QCOMPARE(after.get_accepter(), std::string("operator"));
    // The test does not set an accept time, so a value here was filled in while the update was
    // handled.
    QVERIFY(!after.get_accept_time().empty());

    std::vector<TelvarAlarmMessage> history;
    // The alarm's uid narrows the search to this one alarm, so alarms left by other tests cannot
    // push it off the page of 100.
    QVERIFY(DaxClientAlarmManager::instance()->listHistoryAlarms(1, 100, history, QString(), QString(), QString(), {},
                                                                 2, {}, {raised.get_uid()}));
    QVERIFY(std::any_of(history.begin(), history.end(),
                        [&](const TelvarAlarmMessage &a) { return a.get_id() == raised.get_id(); }));
}

void tst_SimAlarms::updateRefusals_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("reset");
    QTest::addColumn<int>("rank");
    QTest::addColumn<int>("code");
    // The last column is the expected error code, with 0 for success. This row and the next send
    // the same reset and differ in the user, so the right alone decides.
    QTest::newRow("operator resets") << "operator" << 2 << int(telvar::kUnsetInt) << int(TelvarError::NoRight);
    QTest::newRow("administrator resets") << "admin" << 2 << int(telvar::kUnsetInt) << 0;
    // The reset is left unset here, so the refusal can come from rank 77 alone and not from a
    // missing right.
    QTest::newRow("unknown rank") << "operator" << int(telvar::kUnsetInt) << 77 << int(TelvarError::InvalidParam);
}

void tst_SimAlarms::updateRefusals()
{
    QFETCH(QString, user);
    QFETCH(int, reset);
    QFETCH(int, rank);
    QFETCH(int, code);
    TelvarAlarmMessage alarm = alarmtest::raise(*m_fixture, 3);
    // Writes the processed state straight into the store, because a reset needs a processed alarm.
    // The accepter set here is what a refusal must leave standing and a reset must clear.
    m_fixture->sim().runStore([&](SimStore &store) {
        TelvarAlarmMessage done = alarm;
        done.alarm_status = 2;
        done.accepter = "operator";
        store.table<TelvarAlarmMessage>(simcollection::kAlarm).update(done);
    });
    login(user.toLatin1().constData());
    // The message asks for status 2 and, in the reset rows, for a reset as well. The reset wins:
    // the administrator's row sends status 2 with reset 2 and ends at status 0.
    alarm.alarm_status = 2;
    alarm.rank_code = rank;
    alarm.reset_alarm_status = reset;
    DaxClientAlarmManager *manager = DaxClientAlarmManager::instance();
    // The result and the error code must agree: true goes with code 0, false with the code of the
    // row.
    QCOMPARE(manager->updateAlarms({alarm}), code == 0);
    QCOMPARE(manager->getLastErrorCode(), code);
    const TelvarAlarmMessage after = alarmtest::stored(*m_fixture, alarm.get_id());
    if (code == 0 && reset == 2) {
        // A reset takes the alarm back to unprocessed and forgets who processed it.
        QCOMPARE(after.get_alarm_status(), 0);
        QVERIFY(after.get_accepter().empty());
    } else if (code != 0) {
        // A refused update must change nothing, so the state written into the store above has to
        // be intact.
        QCOMPARE(after.get_alarm_status(), 2);
        QCOMPARE(after.get_accepter(), std::string("operator"));
    }
}

void tst_SimAlarms::deletingReasonsNeedsTheRightAndAnUnusedReason()
{
    login("operator");
    DAXClientAIAlarmManager *ai = DAXClientAIAlarmManager::instance();
    TelvarAddOverTemperatureReasonRequestMessage add;
    add.setReasonTypeName("Came from the sauna");
    TelvarAddOverTemperatureReasonResponseMessage added;
    QVERIFY2(ai->addOverTempReason(add, added), qPrintable(QString::number(ai->getLastErrorCode())));
    QVERIFY(added.get_id() > 0);
    TelvarAddOverTemperatureReasonResponseMessage again;
    // The same request a second time: the name is taken by now, so no second reason with it is
    // created.
    QVERIFY(!ai->addOverTempReason(add, again));
    QCOMPARE(ai->getLastErrorCode(), int(TelvarError::AlreadyExists));

    TelvarDeleteOverTemperatureReasonRequestMessage del;
    del.setId(added.get_id());
    TelvarDeleteOverTemperatureReasonResponseMessage deleted;
    QString logText;
    // The operator could add the reason but may not delete it; adding and deleting ask for
    // different rights.
    QVERIFY(!ai->deleteOverTempReason(del, deleted, logText));
    QCOMPARE(ai->getLastErrorCode(), int(TelvarError::NoRight));

    // A processed alarm names it: even the administrator keeps it.
    const TelvarAlarmMessage alarm = alarmtest::raise(*m_fixture, 5);
    // Ties the reason to the alarm in the alarm's detail record. The record is copied, changed and
    // handed to update, so the table is changed through its own method. The lookup relies on raise
    // having created a detail for this alarm.
    m_fixture->sim().runStore([&](SimStore &store) {
        auto &details = store.table<SimAlarmDetail>(simcollection::kAlarmDetail);
        SimAlarmDetail d = *details.find(alarm.get_id());
        d.reason_id = added.get_id();
        details.update(d);
    });
    // The administrator has the right the operator lacked, so the refusal that follows can come
    // only from the reason being in use.
    login("admin");
    QVERIFY(!ai->deleteOverTempReason(del, deleted, logText));
    QCOMPARE(ai->getLastErrorCode(), int(TelvarError::OverTempReasonInUse));
    // Removes the one reference again. The same delete request must then succeed, which shows that
    // the use is looked up at the time of the call.
    m_fixture->sim().runStore([&](SimStore &store) {
        auto &details = store.table<SimAlarmDetail>(simcollection::kAlarmDetail);
        SimAlarmDetail d = *details.find(alarm.get_id());
        d.reason_id = telvar::kUnsetInt;
        details.update(d);
    });
    QVERIFY(ai->deleteOverTempReason(del, deleted, logText));
    // The request carries just the id, so the name in the log text has to be looked up before the
    // reason is gone.
    QVERIFY(logText.contains(QLatin1String("Came from the sauna")));
}

void tst_SimAlarms::overTemperatureDetailAndProcessing()
{
    const TelvarAlarmMessage alarm = alarmtest::raise(*m_fixture, 5);
    login("operator");
    DAXClientAIAlarmManager *ai = DAXClientAIAlarmManager::instance();
    TelvarGetOverTemperatureAlarmRequestMessage request;
    // Asks for this one alarm by its id, so the answer must hold exactly one record although the
    // store has other alarms.
    request.alarm_id = alarm.get_id();
    request.page_size = 1;
    TelvarGetOverTemperatureAlarmResponseMessage response;
    QVERIFY(ai->getOverTemperatureAlarmMessage(request, response));
    QCOMPARE(int(response.get_records().size()), 1);
    const OverTemperatureAlarmRecord &record = response.get_records().front();
    QCOMPARE(record.get_alarm().get_id(), alarm.get_id());
    QCOMPARE(record.get_server_uid(), std::string("iau-1"));
    QVERIFY(record.get_snap().get_temperature() > 37.0);
    // The address is a relative path with the server's uid as its second folder.
    // SnapCache::localPath turns such a path into a local file name, and the transfer asks the
    // server for the path itself.
    QVERIFY(QString::fromStdString(record.get_snap().get_snap_url()).startsWith(QLatin1String("alarmpics/iau-1/")));

    int reason = 0;
    // Takes the id of a stored reason instead of assuming a number. The collection must hold at
    // least one, since front() has no answer for an empty one.
    m_fixture->sim().runStore([&](SimStore &store) {
        reason = store.table<TelvarOverTemperatureReason>(simcollection::kOverTempReason).all().front().get_id();
    });
    TelvarProcessOverTemperatureAlarm p;
    p.alarm_id = alarm.get_id();
    // Names the administrator on purpose while the operator is signed in; the accepter expected
    // below is the operator, so this field does not decide it.
    p.user_name = "admin";
    p.remark = "fever";
    p.alarm_status = 2;
    p.actual_temperature = 38.2;
    p.confirm_result = 2;
    p.reason_id = reason;
    QVERIFY(ai->processOverTemperatureAlarm({p}));
    // Asks again, so the checks below compare stored values and not those just sent. The response
    // is filled anew, so the earlier reference into its records must not be used from here on.
    QVERIFY(ai->getOverTemperatureAlarmMessage(request, response));
    const OverTemperatureAlarmRecord &after = response.get_records().front();
    QCOMPARE(after.get_alarm().get_alarm_status(), 2);
    QCOMPARE(after.get_alarm().get_accepter(), std::string("operator"));
    // The remark sent with the processing comes back as the alarm's note. Status, accepter and
    // note sit on the alarm itself; temperature, result and reason sit on the record around it.
    QCOMPARE(after.get_alarm().get_alarm_note(), std::string("fever"));
    QCOMPARE(after.get_actual_temperature(), 38.2);
    QCOMPARE(after.get_confirm_result(), 2);
    QCOMPARE(after.get_reason_id(), reason);

    // An over-temperature reset is the administrator's as well.
    TelvarProcessOverTemperatureAlarm reset;
    reset.alarm_id = alarm.get_id();
    // The operator is still signed in and the reset carries neither temperature nor result. The
    // answer has to be the missing right, not a complaint about those values.
    reset.reset_status = 2;
    QVERIFY(!ai->processOverTemperatureAlarm({reset}));
    QCOMPARE(ai->getLastErrorCode(), int(TelvarError::NoRight));
}

void tst_SimAlarms::overTemperatureRefusesImplausibleTemperatures_data()
{
    QTest::addColumn<double>("temperature");
    QTest::addColumn<int>("confirm");
    QTest::newRow("0.0 (an unreadable entry)") << 0.0 << 2;
    QTest::newRow("365") << 365.0 << 2;
    // The temperature of 36.5 is plausible, so this row is refused for the missing result alone.
    QTest::newRow("no result") << 36.5 << int(telvar::kUnsetInt);
}

void tst_SimAlarms::overTemperatureRefusesImplausibleTemperatures()
{
    QFETCH(double, temperature);
    QFETCH(int, confirm);
    const TelvarAlarmMessage alarm = alarmtest::raise(*m_fixture, 5);
    login("operator");
    TelvarProcessOverTemperatureAlarm p;
    p.alarm_id = alarm.get_id();
    p.alarm_status = 2;
    p.actual_temperature = temperature;
    p.confirm_result = confirm;
    QVERIFY(!DAXClientAIAlarmManager::instance()->processOverTemperatureAlarm({p}));
    QCOMPARE(DAXClientAIAlarmManager::instance()->getLastErrorCode(), int(TelvarError::InvalidParam));
    // The status is still 0, so the values were checked before anything of the processing was
    // stored.
    QCOMPARE(alarmtest::stored(*m_fixture, alarm.get_id()).get_alarm_status(), 0);
}

void tst_SimAlarms::picturesComeFromTheAnalysisServer()
{
    const TelvarAlarmMessage alarm = alarmtest::raise(*m_fixture, 5);
    SimAlarmDetail detail;
    // Keeps the detail as it was raised for the snapshot's path, and stores a changed copy whose
    // photo path names a file the server does not have.
    m_fixture->sim().runStore([&](SimStore &store) {
        detail = *store.table<SimAlarmDetail>(simcollection::kAlarmDetail).find(alarm.get_id());
        // The analysis server lost the person's photo.
        SimAlarmDetail changed = detail;
        changed.person.face_url = "alarmpics/iau-1/gone.bmp";
        store.table<SimAlarmDetail>(simcollection::kAlarmDetail).update(changed);
    });
    login("operator");
    DAXClientAIAlarmManager *ai = DAXClientAIAlarmManager::instance();
    const long handle = ai->getIAUServerHandle("iau-1");
    QVERIFY(handle > 0);
    // An unknown server gives handle 0, not a negative number, so a caller has to test for a value
    // above 0 before starting a transfer.
    QCOMPARE(ai->getIAUServerHandle("no-such-server"), 0L);

    const QString snap = QString::fromStdString(detail.get_snap().get_snap_url());
    const QString local = SnapCache::localPath(snap);
    QVERIFY(local.startsWith(SnapCache::dir() + QLatin1Char('/')));
    // A copy left by an earlier run would let the picture check below pass without a download.
    QFile::remove(local);
    TransferReceiver receiver;
    // The existing picture comes first and the lost one second; the checks on ends 0 and 1 rely on
    // this order.
    QList<TransFile> files{TransFile{local, snap},
                           TransFile{SnapCache::localPath(QStringLiteral("alarmpics/iau-1/gone.bmp")),
                                     QStringLiteral("alarmpics/iau-1/gone.bmp")}};
    TransFileTask task;
    // The receiver lives on this function's stack, so the wait below for both ends also keeps it
    // alive until both files are done.
    task.setTaskInfo(handle, files, TransDownload, &receiver, nullptr, 0);
    QVERIFY(FileTransThread::instance()->addTransTask(task) > 0);
    // The states arrive as events, so the wait must let the event loop run. Both files have to
    // end: the lost one counts with its failure and does not keep the other from finishing.
    QTRY_COMPARE_WITH_TIMEOUT(receiver.ends.size(), 2, 10000);
    QCOMPARE(receiver.ends.at(0).first, 100);
    // Loading the file proves that it holds a readable picture; a test for its existence would
    // also accept an empty or broken one.
    QVERIFY(!QPixmap(local).isNull());
    QCOMPARE(receiver.ends.at(1).first, -1);
    QCOMPARE(receiver.ends.at(1).second, int(TelvarError::FileMissingOnServer));
}

void tst_SimAlarms::hostilePicturePathsStayInTheCache_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("kept");
    QTest::newRow("plain") << "alarmpics/iau-1/snap_1.bmp" << true;
    // Backslashes alone are no reason to refuse a path: this one names the same place inside the
    // cache as the row above.
    QTest::newRow("backslashes") << "alarmpics\\iau-1\\snap_1.bmp" << true;
    QTest::newRow("climbs out") << "../../.bashrc" << false;
    // Begins inside the cache, but one folder down and two up ends one level above it. Looking at
    // the first part of the path would not be enough.
    QTest::newRow("climbs out midway") << "alarmpics/../../x.bmp" << false;
    QTest::newRow("climbs out with backslashes") << "..\\..\\x.bmp" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("drive") << "C:\\Windows\\x.bmp" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_SimAlarms::hostilePicturePathsStayInTheCache()
{
    QFETCH(QString, url);
    QFETCH(bool, kept);
    const QString local = SnapCache::localPath(url);
    // An empty result is the refusal, so callers must test for it before they use the result as a
    // file name.
    if (!kept) {
        QVERIFY(local.isEmpty());
        return;
    }
    const QString cache = QDir::cleanPath(SnapCache::dir());
    QVERIFY(local.startsWith(cache + QLatin1Char('/')));
    // The prefix alone would accept a path such as cache/../x.bmp. A path that cleanPath leaves
    // unchanged has no such steps left in it.
    QCOMPARE(QDir::cleanPath(local), local);
}

void tst_SimAlarms::searchesKeepTheChosenLibrary_data()
{
    // Three new alarms of the class: comparisons with the face libraries 4,
    // 7 (below 4) and 6; plates of the plate libraries 101 and 102 and one
    // of no library. kept: which of the three the search answers.
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("library");
    QTest::addColumn<QVector<bool>>("kept");
    const int unset = telvar::kUnsetInt;
    // The three flags follow the order in which the alarms are raised: groups 4, 7 and 6. Library
    // 4 takes its own alarm and that of group 7 below it, and leaves out group 6.
    QTest::newRow("comparison: the group and those below it") << 4 << 4 << QVector<bool>{true, true, false};
    QTest::newRow("comparison: a group without groups below") << 4 << 6 << QVector<bool>{false, false, true};
    QTest::newRow("comparison: the top group") << 4 << 1 << QVector<bool>{true, true, true};
    // Library 101 holds plates, so it does not fit a face search. Such an id is treated as no
    // filter and does not empty the result.
    QTest::newRow("comparison: an id of no face library") << 4 << 101 << QVector<bool>{true, true, true};
    QTest::newRow("comparison: no id") << 4 << unset << QVector<bool>{true, true, true};
    QTest::newRow("licence plate: one library") << 6 << 102 << QVector<bool>{false, true, false};
    // The id 2 matches no plate library, so it does not narrow the search and even the alarm
    // without a library is answered.
    QTest::newRow("licence plate: the page's id without a library tree") << 6 << 2 << QVector<bool>{true, true, true};
    QTest::newRow("licence plate: no id") << 6 << unset << QVector<bool>{true, true, true};
}

void tst_SimAlarms::searchesKeepTheChosenLibrary()
{
    QFETCH(int, flag);
    QFETCH(int, library);
    QFETCH(QVector<bool>, kept);
    // Flag 4 gives the groups 4, 7 and 6; flag 6 gives 101, 102 and no library. The positions must
    // match the flags in the data rows.
    const int groups[] = {flag == 4 ? 4 : 101, flag == 4 ? 7 : 102, flag == 4 ? 6 : int(telvar::kUnsetInt)};
    QVector<int> raised;
    for (int group : groups) {
        const TelvarAlarmMessage alarm = alarmtest::raise(*m_fixture, flag);
        QVERIFY(alarm.get_id() > 0);
        raised << alarm.get_id();
        m_fixture->sim().runStore([&](SimStore &store) {
            auto &details = store.table<SimAlarmDetail>(simcollection::kAlarmDetail);
            // Replaces the group the alarm was raised with, so the outcome does not depend on
            // which person or plate the simulator picked. Comparisons keep the group with the
            // person, plates with the archive.
            SimAlarmDetail d = *details.find(alarm.get_id());
            if (flag == 4)
                d.person.group_id = group;
            else
                d.archive.group_id = group;
            details.update(d);
        });
    }
    login("admin");
    DAXClientAIAlarmManager *ai = DAXClientAIAlarmManager::instance();
    QSet<int> answered;
    // Generic, because the two searches answer with different record types that both lead to the
    // alarm's id.
    const auto keep = [&](const auto &records) {
        for (const auto &r : records)
            answered.insert(r.get_alarm().get_id());
    };
    TelvarGetCompareAlarmRequestMessage compare;
    compare.set_person_group_id(library);
    // Large enough to hold the alarms of earlier rows and tests too; on a small page a missing
    // alarm might just be on the next one.
    compare.set_page_size(1000);
    TelvarGetCompareAlarmResponseMessage compared;
    TelvarGetTargetCompareAlarmRequestMessage plates;
    plates.set_library_id(library);
    plates.set_page_size(1000);
    TelvarGetTargetCompareAlarmResponseMessage plated;
    if (flag == 4) {
        QVERIFY(ai->getCompareAlarmList(compare, compared));
        keep(compared.get_records());
    } else {
        QVERIFY(ai->getLicensePlateAlarmList(plates, plated));
        keep(plated.get_records());
    }
    // Judges the three new alarms and ignores whatever else was answered. The failure text names
    // the position 0 to 2, which matches the place in the row's flags.
    for (int i = 0; i < raised.size(); ++i)
        QVERIFY2(answered.contains(raised.at(i)) == kept.at(i), qPrintable(QStringLiteral("alarm %1").arg(i)));
}

// A blacklist comparison alarm names the person it matched, with a score;
// a stranger's names nobody: seeded ones and those raised alike.
void tst_SimAlarms::comparisonAlarmsMatchAsTheirTypeSays()
{
    int blacklist = 0, strangers = 0;
    QString wrong; // the first alarm whose detail contradicts its type
    m_fixture->sim().runStore([&](SimStore &store) {
        // The caller does not choose between the two types, so a larger number is raised to get
        // enough of both.
        for (int i = 0; i < 40; ++i) {
            TelvarAlarmMessage raised;
            simRaiseAlarm(store, 4, &raised);
        }
        const auto &details = store.table<SimAlarmDetail>(simcollection::kAlarmDetail);
        store.table<TelvarAlarmMessage>(simcollection::kAlarm).forEach([&](const TelvarAlarmMessage &a) {
            const int code = a.get_alarm_type_code();
            if (code != 301 && code != 302)
                return;
            const SimAlarmDetail *d = details.find(a.get_id());
            // A match needs a person and a score above 0, a stranger no person and a score below
            // 0. A score of exactly 0 fits neither and counts as a contradiction.
            const bool matched = d && d->get_person().get_person_id() > 0 && d->get_snap().get_similarity() > 0.0f;
            const bool nobody = d && d->get_person().get_person_id() <= 0 && d->get_snap().get_similarity() < 0.0f;
            // Without a detail both conditions are false, so such an alarm is reported whichever
            // type it has. Later contradictions do not overwrite the first.
            if (!(code == 301 ? matched : nobody) && wrong.isEmpty())
                wrong = !d ? QStringLiteral("alarm %1 without a detail").arg(a.get_id())
                           : QStringLiteral("alarm %1 of %2: person %3 at %4")
                                     .arg(a.get_id()).arg(code).arg(d->get_person().get_person_id())
                                     .arg(d->get_snap().get_similarity());
            ++(code == 301 ? blacklist : strangers);
        });
    });
    // The check stands outside the callback, because a failing QVERIFY returns from the function
    // it is in and would leave just the lambda.
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // Without enough alarms of both types the loop could find nothing wrong simply because it had
    // little to look at.
    QVERIFY(blacklist > 5 && strangers > 5);
}

void tst_SimAlarms::demoAlarmsReachOnlyWhoSeesTheirDevice()
{
    SimFixture demo(QStringLiteral("demo"));
    // An alarm at every step.
    demo.setDemoEventIntervalMs(50);
    QVERIFY2(demo.start(), qPrintable(demo.error()));
    const int admin = demo.login();
    // The guard works in the Harbour District alone.
    const int guard = demo.login(QStringLiteral("guard"));
    QVERIFY(admin > 0 && guard > 0);
    // Records the pushes to both sessions in one list; pushedTo picks out those of one handle.
    QSignalSpy pushes(DaxNotifier::instance(), &DaxNotifier::notificationReceived);
    // The devices of the alarms pushed to a handle.
    const auto pushedDevices = [&](int handle) {
        std::vector<int> devices;
        // Reads the spy anew on each call, so a repeated check sees the pushes that have come in
        // since. A device appears once per alarm, not once in total.
        for (const TelvarAlarmNotifyMessage *alarm : KelvaneTest::pushedTo<TelvarAlarmNotifyMessage>(pushes, handle))
            devices.push_back(alarm->get_alarm().get_device_id());
        return devices;
    };
    // How many of these devices the guard does not see (-1: no guard).
    const auto unseenByGuard = [&](const std::vector<int> &devices) {
        // Stays -1 when the guard's user record is missing. That value fails both the check for at
        // least 2 and the check for 0, so a missing guard cannot look like a pass.
        int unseen = -1;
        demo.sim().runStore([&](SimStore &store) {
            const TelvarUser *user = store.table<TelvarUser>(simcollection::kUser).findFirst(
                    [](const TelvarUser &u) { return u.get_user_name() == "guard"; });
            if (!user)
                return;
            // Works out the guard's scope from the stored user record, independently of what was
            // pushed, so it can serve as the measure for the pushes.
            const SimScope scope = SimScope::ofUser(store, *user);
            unseen = int(std::count_if(devices.begin(), devices.end(), [&](int d) { return !scope.seesDevice(d); }));
        });
        return unseen;
    };
    // First there must be at least two alarms from devices outside the guard's scope. Without
    // them, the final count of 0 would hold even if nothing were filtered.
    QTRY_VERIFY_WITH_TIMEOUT(unseenByGuard(pushedDevices(admin)) >= 2, 30000);
    // The guard still hears of the alarms of the harbour's own devices.
    QTRY_VERIFY_WITH_TIMEOUT(!pushedDevices(guard).empty(), 30000);
    // What the server pushed to the guard before this answer has arrived.
    TelvarGetUserChannelRequestMessage request;
    request.set_page_no(1);
    request.set_page_size(1);
    TelvarGetUserChannelResponseMessage response;
    QCOMPARE(DAX_SendReqAndRecvResp(guard, request, response), 0);
    // Delivers notifications still waiting as posted events, which the spy would otherwise not
    // have seen when the last check counts.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(unseenByGuard(pushedDevices(guard)), 0);
}

// Needs the application with GUI support, because the picture test loads a QPixmap.
QTEST_MAIN(tst_SimAlarms)
#include "tst_simalarms.moc"
