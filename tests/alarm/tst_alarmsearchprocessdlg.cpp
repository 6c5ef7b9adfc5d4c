// The confirmation dialog of ticked alarms against the simulator: its two
// modes, what each stores, and that a failure keeps the dialog open.

#include "alarm/process/addovertmpreason.h"
#include "alarm/process/alarmsearchprocessdlg.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/zntabswidget.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/alarm.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/alarm/alarmtesthelpers.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

// The tests share one signed-in simulator session, while each gets a dialog of its own. Alarms
// stored by one test stay in the simulator, so a test checks only the ids it raised itself.
class tst_AlarmSearchProcessDlg : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void generalModeStoresEveryAlarm();
    void generalFailureKeepsTheDialog();
    void overTemperatureStopsAtTheFirstFailure();
    void confirmReturnsAtOnceAndClosesWithTheAnswer_data();
    void confirmReturnsAtOnceAndClosesWithTheAnswer();
    void overTemperatureInputIsChecked_data();
    void overTemperatureInputIsChecked();
    void reasonChosenStaysWhenOneIsAdded();

private:
    QMap<int, OverTemperatureAlarmRecord> overTemperatureRows(int count);
    // Finds a widget by its object name, which therefore has to match the name given in the
    // dialog. With a wrong name or type findChild() returns null, and most callers use the result
    // at once.
    template<class T>
    T *child(const char *name) { return m_dialog->findChild<T *>(QLatin1String(name)); }

    // Declared before the dialog and so destroyed after it: the dialog's requests go to this
    // fixture's simulator.
    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<AlarmSearchProcessDlg> m_dialog;
};

void tst_AlarmSearchProcessDlg::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn(QStringLiteral("operator")));
}

void tst_AlarmSearchProcessDlg::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_AlarmSearchProcessDlg::init()
{
    // Constructing the dialog sends requests. They have to be answered before a test starts, or
    // the later pendingCount() checks would count them along with the test's own.
    m_dialog.reset(new AlarmSearchProcessDlg(nullptr));
    // The session's ranks and reasons, read on first use.
    QTRY_COMPARE(ClientRequest::pendingCount(m_dialog.get()), 0);
}

void tst_AlarmSearchProcessDlg::cleanup()
{
    m_dialog.reset();
    // A fault can outlive its test when fewer requests were sent than it was meant for. The
    // simulator is shared, so whatever is left would hit the next test.
    m_fixture->sim().clearFaults();
}



QMap<int, OverTemperatureAlarmRecord> tst_AlarmSearchProcessDlg::overTemperatureRows(int count)
{
    // Only the alarm part of each record is filled. The map is sorted by alarm id, which fixes the
    // order the failure test relies on.
    QMap<int, OverTemperatureAlarmRecord> rows;
    for (int i = 0; i < count; ++i) {
        OverTemperatureAlarmRecord row;
        row.alarm = alarmtest::raise(*m_fixture, 5);
        rows.insert(row.alarm.get_id(), row);
    }
    return rows;
}


void tst_AlarmSearchProcessDlg::generalModeStoresEveryAlarm()
{
    const std::vector<TelvarAlarmMessage> alarms{alarmtest::raise(*m_fixture, 3), alarmtest::raise(*m_fixture, 3)};
    QSignalSpy finished(m_dialog.get(), &AlarmSearchProcessDlg::signalAlarmFinished);
    // The overload picks the mode: a vector of alarms opens the general one, type flag 3, and a
    // map of over-temperature records opens flag 5.
    m_dialog->openDialog(alarms);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_dialog->typeFlag(), 3);
    // isHidden() tells whether the widget itself was hidden, so the check does not depend on the
    // state of its parents.
    for (const char *name : {"lineEditActualTemp", "comboBoxTempConfirm", "comboBoxReason", "pushbuttonAddType"})
        QVERIFY2(child<QWidget>(name)->isHidden(), name);
    auto *rank = child<QComboBox>("comboBoxRank");
    QVERIFY(rank->isVisible());
    rank->setCurrentIndex(rank->count() - 1);
    // A remark of blanks only has to be stored as an empty one.
    child<QTextEdit>("textEditNote")->setPlainText(QStringLiteral("   "));
    child<QPushButton>("pushButtonOk")->click();
    // One signal for the whole confirmation, although two alarms were processed.
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(m_dialog->isHidden());
    for (const TelvarAlarmMessage &a : alarms) {
        const TelvarAlarmMessage done = alarmtest::stored(*m_fixture, a.get_id());
        QCOMPARE(done.get_alarm_status(), 2);
        QCOMPARE(done.get_rank_code(), rank->currentData().toInt());
        QCOMPARE(done.get_alarm_note(), std::string());
        // The accepter is the account signed in by initTestCase(), not something entered in the
        // dialog.
        QCOMPARE(done.get_accepter(), std::string("operator"));
    }
}

void tst_AlarmSearchProcessDlg::generalFailureKeepsTheDialog()
{
    const TelvarAlarmMessage alarm = alarmtest::raise(*m_fixture, 3);
    SimFault fault;
    fault.op = "TelvarUpdateAlarmsRequestMessage";
    fault.kind = SimFault::ErrorCode;
    fault.value = TelvarError::Failed;
    // The fault is used up by the first request, which lets the second click below succeed without
    // clearing anything.
    fault.count = 1;
    m_fixture->sim().injectFault(fault);
    QSignalSpy finished(m_dialog.get(), &AlarmSearchProcessDlg::signalAlarmFinished);
    m_dialog->openDialog(std::vector<TelvarAlarmMessage>{alarm});
    child<QTextEdit>("textEditNote")->setPlainText(QStringLiteral("checked"));
    auto *ok = child<QPushButton>("pushButtonOk");
    ok->click();
    // The answer needs the event loop, which has not run since the click, so the button is sure to
    // be seen in its waiting state.
    QVERIFY(!ok->isEnabled());
    QTRY_COMPARE(ClientRequest::pendingCount(m_dialog.get()), 0);
    QCOMPARE(alarmtest::tip(m_dialog.get()),
             AppLanguageTr::translate("TK_ProcessFailed") + ClientRequestError(TelvarError::Failed).text());
    QVERIFY(ok->isEnabled());
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(alarmtest::stored(*m_fixture, alarm.get_id()).get_alarm_status(), 0);
    // The remark is still there for the next try, which goes through.
    QCOMPARE(child<QTextEdit>("textEditNote")->toPlainText(), QStringLiteral("checked"));
    ok->click();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(alarmtest::stored(*m_fixture, alarm.get_id()).get_alarm_note(), std::string("checked"));
}

void tst_AlarmSearchProcessDlg::overTemperatureStopsAtTheFirstFailure()
{
    const QMap<int, OverTemperatureAlarmRecord> rows = overTemperatureRows(3);
    // The keys come in ascending order, so ids.at(1) is the middle of the three alarms, with one
    // before it and one after.
    const QList<int> ids = rows.keys();
    // The second alarm is gone from the server by the time OK is pressed.
    m_fixture->sim().runTables([&](SimTables &store) { store.table<TelvarAlarmMessage>(simcollection::kAlarm).remove(ids.at(1)); });
    QSignalSpy finished(m_dialog.get(), &AlarmSearchProcessDlg::signalAlarmFinished);
    m_dialog->openDialog(rows);
    QCOMPARE(m_dialog->typeFlag(), 5);
    // The field is filled in when the dialog opens, so OK passes the input check without anything
    // being typed.
    QCOMPARE(child<QLineEdit>("lineEditActualTemp")->text(), QStringLiteral("36.5"));
    QVERIFY(child<QComboBox>("comboBoxRank")->isHidden());
    child<QPushButton>("pushButtonOk")->click();
    QTRY_COMPARE(ClientRequest::pendingCount(m_dialog.get()), 0);
    QVERIFY(alarmtest::tip(m_dialog.get()).startsWith(AppLanguageTr::translate("TK_ProcessFailed")));
    QVERIFY(child<QPushButton>("pushButtonOk")->isEnabled());
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(finished.count(), 0);
    // Processing is not undone on failure: the first alarm stays processed with status 2, the
    // second fails, and the third is never reached and keeps status 0.
    QCOMPARE(alarmtest::stored(*m_fixture, ids.at(0)).get_alarm_status(), 2);
    QCOMPARE(alarmtest::stored(*m_fixture, ids.at(2)).get_alarm_status(), 0);
}

void tst_AlarmSearchProcessDlg::confirmReturnsAtOnceAndClosesWithTheAnswer_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<QByteArray>("request");
    // The second column names the request that the mode sends, so that the delay is put on the
    // right one.
    QTest::newRow("general: one update") << 3 << QByteArray("TelvarUpdateAlarmsRequestMessage");
    QTest::newRow("over-temperature: one request an alarm")
            << 5 << QByteArray("TelvarProcessOverTemperatureAlarmRequestMessage");
}

void tst_AlarmSearchProcessDlg::confirmReturnsAtOnceAndClosesWithTheAnswer()
{
    QFETCH(int, flag);
    QFETCH(QByteArray, request);
    std::vector<int> ids;
    if (flag == 5) {
        const QMap<int, OverTemperatureAlarmRecord> rows = overTemperatureRows(2);
        ids.assign(rows.keyBegin(), rows.keyEnd());
        m_dialog->openDialog(rows);
    } else {
        const std::vector<TelvarAlarmMessage> alarms{alarmtest::raise(*m_fixture, 3), alarmtest::raise(*m_fixture, 3)};
        for (const TelvarAlarmMessage &a : alarms)
            ids.push_back(a.get_id());
        m_dialog->openDialog(alarms);
    }
    // Applies to up to two requests, enough for both over-temperature alarms. The general mode
    // sends one request for both alarms and leaves the rest of the fault to cleanup().
    m_fixture->sim().injectFault({request, SimFault::Delay, 300, 2});
    QSignalSpy finished(m_dialog.get(), &AlarmSearchProcessDlg::signalAlarmFinished);
    auto *ok = child<QPushButton>("pushButtonOk");
    ok->click();
    // Sent, not answered: the dialog is open, its button off, nothing finished.
    QCOMPARE(ClientRequest::pendingCount(m_dialog.get()), 1);
    QVERIFY(m_dialog->isVisible());
    // click() does nothing on a disabled button, so the second confirmation below calls the slot
    // by name to reach the dialog's own guard.
    QVERIFY(!ok->isEnabled());
    QCOMPARE(finished.count(), 0);
    // A second confirmation sends nothing more.
    QMetaObject::invokeMethod(m_dialog.get(), "on_pushButtonOk_clicked");
    // This is 1 in the over-temperature mode too, although two alarms are waiting: the next
    // request is sent only after the answer to the one before.
    QCOMPARE(ClientRequest::pendingCount(m_dialog.get()), 1);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QVERIFY(m_dialog->isHidden());
    // The button has to be back on after the dialog closes, or it could not be used when the
    // dialog is opened again.
    QVERIFY(ok->isEnabled());
    QCOMPARE(ClientRequest::pendingCount(m_dialog.get()), 0);
    for (int id : ids)
        QCOMPARE(alarmtest::stored(*m_fixture, id).get_alarm_status(), 2);
}

void tst_AlarmSearchProcessDlg::overTemperatureInputIsChecked_data()
{
    QTest::addColumn<QString>("text");
    // Holds translation keys, which the test turns into the shown text.
    QTest::addColumn<QString>("placeholder");
    QTest::newRow("empty") << "" << "TK_ActTempCanNotEmpty";
    QTest::newRow("36/5 is never sent as 0.0") << "36/5" << "TK_InvalidTempFormat";
    QTest::newRow("one digit") << "3" << "TK_InvalidTempFormat";
}

void tst_AlarmSearchProcessDlg::overTemperatureInputIsChecked()
{
    QFETCH(QString, text);
    QFETCH(QString, placeholder);
    const QMap<int, OverTemperatureAlarmRecord> rows = overTemperatureRows(1);
    m_dialog->openDialog(rows);
    auto *edit = child<QLineEdit>("lineEditActualTemp");
    edit->setText(text);
    child<QPushButton>("pushButtonOk")->click();
    // The message is shown as placeholder text, which a line edit displays only while it is empty;
    // the rejected input therefore has to be cleared.
    QVERIFY(edit->text().isEmpty());
    QCOMPARE(edit->placeholderText(), AppLanguageTr::translate(placeholder));
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(alarmtest::stored(*m_fixture, rows.firstKey()).get_alarm_status(), 0);
}

void tst_AlarmSearchProcessDlg::reasonChosenStaysWhenOneIsAdded()
{
    const QMap<int, OverTemperatureAlarmRecord> rows = overTemperatureRows(1);
    m_dialog->openDialog(rows);
    auto *reason = child<QComboBox>("comboBoxReason");
    QVERIFY(reason->isVisible());
    const int reasons = reason->count();
    // With one reason only, losing the choice would not show.
    QVERIFY(reasons > 1);
    // The last entry is picked because a list that is filled again tends to fall back to its
    // first. With three reasons this is index 2, clearly apart from 0.
    reason->setCurrentIndex(reasons - 1);
    const QString chosen = reason->currentText();

    QTest::mouseClick(child<QPushButton>("pushbuttonAddType"), Qt::LeftButton);
    auto *popup = m_dialog->findChild<AddOverTmpReason *>();
    QVERIFY(popup);
    QTRY_VERIFY(popup->isVisible());
    // These requests are counted under the popup and not under the dialog. Its tabs are searched
    // only once they are answered.
    QTRY_COMPARE(ClientRequest::pendingCount(popup), 0);
    QLineEdit *entry = nullptr;
    // Several tabs exist, and the one to type into is the visible one of type 2. isVisibleTo()
    // asks about visibility within the popup, whatever the state of the windows above it.
    for (ZNTabsWidget *tab : popup->findChildren<ZNTabsWidget *>()) {
        if (tab->isVisibleTo(popup) && tab->tabType() == 2)
            entry = tab->findChild<QLineEdit *>(QStringLiteral("lineEditTab"));
    }
    QVERIFY(entry);
    entry->setText(QStringLiteral("Direct sunlight"));
    // Emits the signal by name, as if Enter had been pressed, without depending on keyboard focus.
    QMetaObject::invokeMethod(entry, "returnPressed");

    // The list takes the new reason; the one the operator chose stays chosen.
    QTRY_COMPARE(reason->count(), reasons + 1);
    QVERIFY(reason->findText(QStringLiteral("Direct sunlight")) >= 0);
    // Compared by text and not by index, since the new entry may move the others.
    QCOMPARE(reason->currentText(), chosen);
}

QTEST_MAIN(tst_AlarmSearchProcessDlg)
#include "tst_alarmsearchprocessdlg.moc"
