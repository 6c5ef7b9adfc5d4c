// The alarm-host pages against the real simulator: Apply follows the tab and
// the read, the child list with its add, rename and delete, the field rules
// refused in the form, the search with its count-down and batch, the
// parameters checked before a write, arming that never acts on a failed
// read or an unchanged switch, and every write the host took in the
// operation log.

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/device/daxclientdeviceparammanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/devicecodenames.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "clientlib/widgets/zntablemodel.h"
#include "alarmhost/addalarmchilddevicewidget.h"
#include "alarmhost/alarmarmconfigwidget.h"
#include "alarmhost/alarmchilddevicemanagewidget.h"
#include "alarmhost/alarmchilddevicesearchwidget.h"
#include "alarmhost/alarmhostlogkinds.h"
#include "alarmhost/alarmhostrules.h"
#include "alarmhost/alarmparamconfigwidget.h"
#include "alarmhost/formotherconfigsetwidget.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/alarmhostrecords.h"
#include "dm/devicerecords.h"
#include "message/alarmhostmessages.h"
#include "message/simcontrolmessages.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "sim/simfaults.h"
#include "sim/handlers/alarmhost.h"
#include "sim/handlers/user.h"
#include "sim/simserver.h"
#include "sim/store/simtable.h"
#include "tests/support/messagedialog.h"
#include "tests/support/simfixture.h"
#include "tests/support/simrequests.h"
#include "tests/support/tablebuttons.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtTest/QtTest>

#include <algorithm>
#include <memory>
#include <set>

namespace {

// One row for the name and id rules, used both by the rule test and by the add dialog test. The
// defaults form a valid entry, and rows are filled by position, so the order name, id, sent must
// stay. The sent member is true only where both fields pass, and then the dialog is expected to
// send its request.
struct FieldCase
{
    QString name = QStringLiteral("Lobby Door");
    QString id = QStringLiteral("E40000001");
    bool sent = true;
};

// (enable, state) of each area.
using AreaList = QVector<QPair<int, int>>;

} // namespace

// QTest columns and QFETCH need the type known to the meta-type system, and this macro has to
// stand at global scope, outside the unnamed namespace. AreaList needs no such line, because Qt
// handles QVector and QPair of int by itself.
Q_DECLARE_METATYPE(FieldCase)

class tst_AlarmHostPages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs these four by name: the first and last once per program, init and cleanup around
    // each test and each data row. The tests themselves run in the order they are declared.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void childNameRules_data();
    // Takes its rows from the slot of the same name ending in _data, which is how QtTest pairs the
    // two.
    void childNameRules();
    void batchNamesCountRegisteredAndEarlierAdds();
    void armedAreas_data();
    void armedAreas();

    void applyFollowsTabAndRead_data();
    void applyFollowsTabAndRead();
    void unknownHostLeavesNothingToApply();
    void childListAndRowButtons();
    void childTypesNameWhatTheChildrenAre_data();
    void childTypesNameWhatTheChildrenAre();
    void addDialogRefusesBadFields_data();
    void addDialogRefusesBadFields();
    void renameSendsTheEntrysTypes();
    void deleteAsksFirst();
    void searchCountdownStopsAndMarksRegistered();
    void searchShownAgainKeepsItsRows();
    void batchStopsAtARefusedAdd();
    void parametersCheckedBeforeWrite_data();
    void parametersCheckedBeforeWrite();
    void armSendsOnlyAChange();
    void partlyArmedHostArmsTheRest();
    void failedAreaReadNeverDisarms();

private:
    // Picks the host in the page set with the given tab in front. It does not wait for the read
    // that follows, so a test that needs the values has to wait for the page itself.
    void open(const char *hostName, int tab);
    // Asks the server directly instead of looking at the page, so a comparison with the table sets
    // two independent sources against each other.
    std::vector<ST_MSGFSIoTDeviceInfo> serverChildren(const char *hostName);
    ST_MsgChannelUidInfo identity(const char *hostName) const;
    AlarmChildDeviceManageWidget *childPage() const;
    bool waitChildList();
    // Entries of the operation log of that kind whose content holds text.
    int logged(int kind, const QString &text);

    // Started once and shared by all the tests, so what a test changes in the simulator's store is
    // still there for the next one unless the test puts it back.
    std::unique_ptr<SimFixture> m_fixture;
    // Built anew for each test or data row, so no page state is carried over. Owned here and
    // deleted in cleanup().
    FormOtherConfigSetWidget *m_host = nullptr;
    // Records each emission of the host's Apply signal. The tests read its first entry for the
    // state on picking a host and its last entry for the state now.
    QSignalSpy *m_apply = nullptr;
};

void tst_AlarmHostPages::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // Set before the fixture is created and started, so the simulator has it in its environment
    // from the beginning.
    qputenv("KELVANE_SIM_CHILD_SEARCH_STEP_MS", "20");
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
}

void tst_AlarmHostPages::init()
{
    m_host = new FormOtherConfigSetWidget;
    m_host->resize(800, 487);
    m_host->show();
    // Connected only after show(), so whatever is emitted while the widget is first shown is not
    // recorded.
    m_apply = new QSignalSpy(m_host, &DevConfigKindHost::hideOrShowApplyButton);
}

void tst_AlarmHostPages::cleanup()
{
    delete m_apply;
    // Both pointers are cleared after the delete because deleteAsksFirst() also deletes these
    // objects in the middle of a test. If a check there fails, this function meets null pointers,
    // and deleting those does nothing.
    m_apply = nullptr;
    delete m_host;
    m_host = nullptr;
    // A fault is dropped once its count is used up, but a test that stops early may leave one
    // waiting. Clearing them here keeps it from hitting the next test's requests.
    m_fixture->sim().clearFaults();
}

void tst_AlarmHostPages::cleanupTestCase()
{
    m_fixture.reset();
}

ST_MsgChannelUidInfo tst_AlarmHostPages::identity(const char *hostName) const
{
    // Stays as constructed when no device of the session has that name. open() then finds no
    // channel for it and reports the host name.
    ST_MsgChannelUidInfo target;
    // The loop runs to the end, so of two devices with the same name the later one would be taken.
    // The host names in the demo data therefore have to be unique.
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        if (d.get_device_name() == hostName) {
            target.cmu_id = std::to_string(d.get_cmu_id());
            // The host is addressed through its first channel, whose uid is the device uid
            // followed by "#1": a device "ipc-001" gives "ipc-001#1".
            target.channel_uid = d.get_device_uid() + "#1";
            target.device_id = d.get_id();
        }
    }
    return target;
}

void tst_AlarmHostPages::open(const char *hostName, int tab)
{
    const ST_MsgChannelUidInfo target = identity(hostName);
    TelvarChannel *channel = SessionDevices::getChannelByUid(QString::fromStdString(target.get_channel_uid()));
    QVERIFY2(channel, hostName);
    // The tab is chosen before the spy is cleared. What the tab change itself emits is thus
    // forgotten, and the first recorded entry belongs to the picking of the host below.
    m_host->tabWidget()->setCurrentIndex(tab);
    m_apply->clear();
    m_host->treeItemDoubleClickedSlot(channel, Node());
}

std::vector<ST_MSGFSIoTDeviceInfo> tst_AlarmHostPages::serverChildren(const char *hostName)
{
    TelvarGetFSIotDeviceRequestMessage request;
    request.setDeviceInfo(identity(hostName));
    TelvarGetFSIotDeviceResponseMessage response;
    // This call blocks until the answer is there, so the list is current when it returns and needs
    // no waiting in the test.
    DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), request, response);
    return response.get_iotDevices();
}

AlarmChildDeviceManageWidget *tst_AlarmHostPages::childPage() const
{
    // The cast is unchecked and relies on tab 0 holding the child device page. A null page stays
    // null, which waitChildList() tests for.
    return static_cast<AlarmChildDeviceManageWidget *>(m_host->page(0));
}

bool tst_AlarmHostPages::waitChildList()
{
    auto *page = childPage();
    if (!page)
        return false;
    QSignalSpy loaded(page, &AlarmChildDeviceManageWidget::loaded);
    // A list already read gives true at once. Otherwise one loaded signal is awaited for up to 10
    // seconds and its argument is the result, so both a failed read and a timeout give false.
    return page->isLoaded() || (loaded.wait(10000) && loaded.first().first().toBool());
}

// The text is matched as a part of the content, so a bare host name counts all entries of that
// kind for the host. Entries may arrive after the write they describe, so tests expecting one poll
// this function, often against a count taken earlier.
int tst_AlarmHostPages::logged(int kind, const QString &text)
{
    int n = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<TelvarOperationLog>(simcollection::kOperationLog).forEach([&](const TelvarOperationLog &e) {
            // The conditional operator binds more loosely than &&, so 1 is added only when the
            // kind matches and the text is found.
            n += e.get_log_type() == kind && QString::fromStdString(e.get_content()).contains(text) ? 1 : 0;
        });
    });
    // Reading n here relies on runTables() having finished the lambda, which holds n by reference.
    return n;
}

// ---- rules ----

void tst_AlarmHostPages::childNameRules_data()
{
    QTest::addColumn<FieldCase>("c");
    // The upper edge for names: 20 characters pass and the 21 of a later row do not. An id must
    // have exactly 9, so 8 and 10 are both refused below.
    QTest::newRow("9-character id, 20-character name") << FieldCase{QString(20, QLatin1Char('n')), QStringLiteral("E40000001"), true};
    QTest::newRow("empty name") << FieldCase{QString(), QStringLiteral("E40000001"), false};
    QTest::newRow("21-character name") << FieldCase{QString(21, QLatin1Char('n')), QStringLiteral("E40000001"), false};
    QTest::newRow("empty id") << FieldCase{QStringLiteral("Lobby Door"), QString(), false};
    QTest::newRow("8-character id") << FieldCase{QStringLiteral("Lobby Door"), QStringLiteral("E4000000"), false};
    QTest::newRow("10-character id") << FieldCase{QStringLiteral("Lobby Door"), QStringLiteral("E400000001"), false};
    // "E4000 001" is 9 characters long with its blank, so the length rule passes and only the
    // blank can be the reason for the refusal.
    QTest::newRow("id with a blank") << FieldCase{QStringLiteral("Lobby Door"), QStringLiteral("E4000 001"), false};
}

void tst_AlarmHostPages::childNameRules()
{
    QFETCH(FieldCase, c);
    // Each function returns an error text, empty when the field is in order. A row counts as valid
    // only when both are empty, so one bad field is enough to refuse it.
    const bool valid = alarmhost::childNameError(c.name).isEmpty() && alarmhost::childIdError(c.id).isEmpty();
    QCOMPARE(valid, c.sent);
}

void tst_AlarmHostPages::batchNamesCountRegisteredAndEarlierAdds()
{
    // Two entries of type 4 and one of type 1, so the test can show that only entries of the same
    // type are counted.
    std::vector<ST_MSGFSIoTDeviceInfo> registered(3);
    registered[0].devType = 4;
    registered[1].devType = 4;
    registered[2].devType = 1;
    const QString pir = DeviceCodeNames::getAlarmChildDeviceType(4);
    // The number is the registered entries of that type, plus the earlier adds of the batch, plus
    // one: 2 + 0 + 1 gives "_3", and with one earlier add 2 + 1 + 1 gives "_4".
    QCOMPARE(alarmhost::batchChildName(4, registered, 0), pir + QStringLiteral("_3"));
    QCOMPARE(alarmhost::batchChildName(4, registered, 1), pir + QStringLiteral("_4"));
    // With none registered and no earlier add the number would be 1, and the first of a type
    // carries no suffix. The next one gets "_2".
    QCOMPARE(alarmhost::batchChildName(2, registered, 0), DeviceCodeNames::getAlarmChildDeviceType(2));
    QCOMPARE(alarmhost::batchChildName(2, registered, 1), DeviceCodeNames::getAlarmChildDeviceType(2) + QStringLiteral("_2"));
}

void tst_AlarmHostPages::armedAreas_data()
{
    QTest::addColumn<AreaList>("areas"); // (enable, state)
    QTest::addColumn<bool>("armed");
    QTest::addColumn<bool>("allArmed");
    // An empty list counts as not armed in both senses. For allAreasArmed() this has to be a case
    // of its own, since "no area is disarmed" would hold for an empty list too.
    QTest::newRow("none") << AreaList{} << false << false;
    // One armed area makes the host armed wherever it stands in the list, while the two areas in
    // state 2 keep it from being fully armed.
    QTest::newRow("last area armed") << AreaList{{1, 2}, {1, 2}, {1, 3}} << true << false;
    QTest::newRow("state 2 only") << AreaList{{1, 2}} << false << false;
    // State 3 counts only for an area in use: with enable 0 the area is ignored, and nothing is
    // left that could be armed.
    QTest::newRow("armed but not in use") << AreaList{{0, 3}} << false << false;
    // The middle area is in state 2 but not in use, so it does not stop the other two from making
    // the host fully armed.
    QTest::newRow("every area in use armed") << AreaList{{1, 3}, {0, 2}, {1, 3}} << true << true;
}

void tst_AlarmHostPages::armedAreas()
{
    QFETCH(AreaList, areas);
    QFETCH(bool, armed);
    QFETCH(bool, allArmed);
    std::vector<FSAlarmArea> list;
    for (const auto &a : areas) {
        FSAlarmArea area;
        area.enable = a.first;
        area.armState = a.second;
        list.push_back(area);
    }
    QCOMPARE(alarmhost::areasArmed(list), armed);
    QCOMPARE(alarmhost::allAreasArmed(list), allArmed);
}

// ---- the pages ----

void tst_AlarmHostPages::applyFollowsTabAndRead_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("enabledAfterRead");
    // The child tab never offers Apply, not even after a good read, because its changes are sent
    // one at a time from the dialogs and row buttons.
    QTest::newRow("child devices") << 0 << false;
    QTest::newRow("parameters") << 1 << true;
    QTest::newRow("arming") << 2 << true;
}

void tst_AlarmHostPages::applyFollowsTabAndRead()
{
    QFETCH(int, tab);
    QFETCH(bool, enabledAfterRead);
    open("Library Alarm Host", tab);
    QVERIFY(!m_apply->isEmpty());
    // Picking a host first takes Apply away, whatever the tab. It may come back only when the
    // values of the new host have been read.
    QCOMPARE(m_apply->first().first().toBool(), false);
    // For the child tab there is no change of state to wait for. The test waits for the list
    // instead and then checks that Apply is still off, since an immediate check would pass before
    // the read had ended.
    if (enabledAfterRead)
        QTRY_COMPARE_WITH_TIMEOUT(m_apply->last().first().toBool(), true, 10000);
    else
        QVERIFY(waitChildList());
    QCOMPARE(m_apply->last().first().toBool(), enabledAfterRead);
    // Coming back reuses the page and reads again.
    DevieConfigItemWidget *page = m_host->page(tab);
    // Goes to a neighbouring tab and back: 0 by way of 1, 1 by way of 2, and 2 by way of 0.
    m_host->tabWidget()->setCurrentIndex((tab + 1) % 3);
    m_host->tabWidget()->setCurrentIndex(tab);
    QCOMPARE(m_host->page(tab), page);
    // The same pointer alone would not show a second page left beside the first, so the pages
    // under the tab are counted too.
    QCOMPARE(m_host->tabWidget()->widget(tab)->findChildren<DevieConfigItemWidget *>().size(), 1);
}

void tst_AlarmHostPages::unknownHostLeavesNothingToApply()
{
    // A good read comes first, so the page has values and an identity that the failed pick must
    // take away.
    open("Warehouse Alarm Host", 2);
    auto *arm = static_cast<AlarmArmConfigWidget *>(m_host->page(2));
    QTRY_VERIFY_WITH_TIMEOUT(arm->isLoaded(), 10000);
    // A channel whose device the session does not hold: no identity, the
    // read fails, and Apply writes nothing to the host read before.
    TelvarChannel stray = *SessionDevices::getChannelByUid(
            QString::fromStdString(identity("Warehouse Alarm Host").get_channel_uid()));
    // Only the copy is changed, so the session's own channel keeps its device. The number must be
    // one that no device of the session has.
    stray.set_device_id(987654);
    m_apply->clear();
    m_host->treeItemDoubleClickedSlot(&stray, Node());
    QCOMPARE(m_host->deviceInfo().get_device_id(), telvar::kUnsetInt);
    // The message box is the sign that the failed read has come back. Checking isLoaded() before
    // that would say nothing about how the read ended.
    QTRY_VERIFY_WITH_TIMEOUT(!m_host->findChildren<ZNMessageBoxFlowDownWidget *>().isEmpty(), 10000);
    QVERIFY(!arm->isLoaded());
    QCOMPARE(m_apply->last().first().toBool(), false);
    // Flipped so that the switch differs from what was read. Otherwise the rule that an unchanged
    // switch sends nothing could explain the empty result below.
    arm->armSwitch()->setToggle(!arm->armSwitch()->isToggled());
    QSignalSpy applied(arm, &AlarmArmConfigWidget::applied);
    m_host->applyChangeSlot(false);
    QCOMPARE(ClientRequest::pendingCount(arm), 0);
    // Without a good read Apply does not even report a result. This differs from an unchanged
    // switch on a loaded page, which emits applied with false.
    QVERIFY(applied.isEmpty());
}

void tst_AlarmHostPages::childListAndRowButtons()
{
    open("Library Alarm Host", 0);
    QVERIFY(waitChildList());
    const auto children = serverChildren("Library Alarm Host");
    auto *page = childPage();
    QCOMPARE(page->table()->getRowCount(), int(children.size()));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("labelDeviceNum"))->text(), QString::number(children.size()));
    // The row numbered 4 acts on the entry with index 3.
    QCOMPARE(page->table()->getTableData(3, 0).text, QStringLiteral("4"));
    // The row's key is the entry's index as text, while the first column shows that index plus
    // one. The button is therefore looked up by "3" and not by the number on screen.
    QVERIFY(KelvaneTest::clickRowButton(page->table(), page->table()->getRowIndexByUUID(QStringLiteral("3")), ZNOperatorEdit));
    auto *dialog = page->editDialog();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("lineEditDeviceID"))->text(),
             QString::fromStdString(children[3].get_devID()));
    // A rename keeps the id fixed, as it tells which child is meant.
    QVERIFY(!dialog->findChild<QLineEdit *>(QStringLiteral("lineEditDeviceID"))->isEnabled());
    dialog->close();
    // An add after a rename starts empty with everything enabled.
    page->findChild<QPushButton *>(QStringLiteral("pushButtonAdd"))->click();
    QVERIFY(dialog->findChild<QLineEdit *>(QStringLiteral("lineEditDeviceID"))->text().isEmpty());
    QVERIFY(dialog->findChild<QComboBox *>(QStringLiteral("comboBoxDeviceType"))->isEnabled());
    QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("comboBoxDeviceType"))->currentIndex(), 0);
    // A wired child's id is its line address.
    dialog->findChild<QComboBox *>(QStringLiteral("comboBoxCommunicateType"))->setCurrentIndex(1);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("labelDeviceID"))->text(),
             AppLanguageTr::translate("TK_LineAddress"));
    dialog->close();
    // A change of language renames the rows' types without asking again.
    const auto types = [&] {
        QStringList texts;
        for (int r = 0; r < page->table()->getRowCount(); ++r)
            texts << page->table()->getTableData(r, 2).text;
        return texts;
    };
    // Worked out afresh on each call, so the same children give the names of whichever language is
    // set at that moment.
    const auto typeNames = [&] {
        QStringList texts;
        for (const auto &c : children)
            texts << DeviceCodeNames::getAlarmChildDeviceType(c.get_devType());
        return texts;
    };
    const QStringList before = types();
    QCOMPARE(before, typeNames());
    const QString was = AppLanguageTr::language();
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers the event before it returns, so the rows can be read on the next line.
    QCoreApplication::sendEvent(page, &change);
    const QStringList chinese = types();
    const QStringList expected = typeNames();
    // The language is set back before any check is made. A failing check leaves the function at
    // once, and the other tests would then run in Chinese.
    AppLanguageTr::setLanguage(was);
    QCoreApplication::sendEvent(page, &change);
    // If both languages gave the same names, the comparison after this one would pass even with
    // rows that were never renamed.
    QVERIFY(expected != before);
    QCOMPARE(chinese, expected);
    QCOMPARE(types(), before);
}

void tst_AlarmHostPages::childTypesNameWhatTheChildrenAre_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("child");
    // The texts are fixed here and not taken from DeviceCodeNames, so a wrong entry in the type
    // table shows up instead of being compared with itself.
    QTest::addColumn<QString>("type"); // its English text
    QTest::newRow("door contact") << "Library Alarm Host" << "Reading Room Door" << "Door contact";
    QTest::newRow("infrared detector") << "Library Alarm Host" << "Stacks PIR" << "Infrared detector";
    QTest::newRow("siren") << "Library Alarm Host" << "Hall Siren" << "Siren";
    QTest::newRow("output module") << "Library Alarm Host" << "Hall Output Module" << "Output module";
    QTest::newRow("a shutter's wired contact") << "Warehouse Alarm Host" << "Shutter Line" << "Door contact";
}

void tst_AlarmHostPages::childTypesNameWhatTheChildrenAre()
{
    QFETCH(QString, host);
    QFETCH(QString, child);
    QFETCH(QString, type);
    // The temporary byte array lives until open() has returned, which is long enough because the
    // name is only used during the call.
    open(host.toLatin1().constData(), 0);
    QVERIFY(waitChildList());
    auto *page = childPage();
    // Stays empty when no row has that name, so a missing child fails the comparison as well.
    QString shown;
    for (int row = 0; row < page->table()->getRowCount(); ++row)
        if (page->table()->getTableData(row, 1).text == child)
            shown = page->table()->getTableData(row, 2).text;
    QCOMPARE(shown, type);
}

void tst_AlarmHostPages::addDialogRefusesBadFields_data()
{
    // The same rows as the rule test, so the dialog has to accept and refuse exactly what the rule
    // functions do.
    childNameRules_data();
}

void tst_AlarmHostPages::addDialogRefusesBadFields()
{
    QFETCH(FieldCase, c);
    open("Library Alarm Host", 0);
    QVERIFY(waitChildList());
    const size_t before = serverChildren("Library Alarm Host").size();
    auto *page = childPage();
    page->findChild<QPushButton *>(QStringLiteral("pushButtonAdd"))->click();
    auto *dialog = page->editDialog();
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditDeviceName"))->setText(c.name);
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditDeviceID"))->setText(c.id);
    // Both spies are in place before the click, so neither the end of the save nor the page's new
    // read can be missed.
    QSignalSpy saved(dialog, &AddAlarmChildDeviceWidget::saveFinished);
    QSignalSpy listed(page, &AlarmChildDeviceManageWidget::loaded);
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonSave"))->click();
    if (!c.sent) {
        // A refusal happens in the form: no request is under way, the dialog stays open with the
        // name as typed, and the server has as many children as before.
        QCOMPARE(ClientRequest::pendingCount(dialog), 0);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("lineEditDeviceName"))->text(), c.name);
        QCOMPARE(serverChildren("Library Alarm Host").size(), before);
        return;
    }
    // The content of the log entry is the host, the name and the id in the form "Library Alarm
    // Host_name(id)", with outer blanks removed from name and id.
    const QString entry = QStringLiteral("Library Alarm Host_%1(%2)").arg(c.name.trimmed(), c.id.trimmed());
    const int addsLogged = logged(LogKind::AddAlarmHostChild, entry);
    const int deletesLogged = logged(LogKind::DeleteAlarmHostChild, entry);
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.first().first().toBool(), true);
    QVERIFY(!dialog->isVisible());
    // The page reads its list again by itself after a save, and the row count is valid only after
    // that.
    QVERIFY(listed.wait(10000));
    QCOMPARE(page->table()->getRowCount(), int(before) + 1);
    QTRY_COMPARE_WITH_TIMEOUT(logged(LogKind::AddAlarmHostChild, entry), addsLogged + 1, 10000);
    // Put the host back.
    QSignalSpy deleted(page, &AlarmChildDeviceManageWidget::deleteFinished);
    // The new child is the last entry. With 6 children before, their keys are 0 to 5 and the new
    // one has key 6, which is the old count.
    QVERIFY(KelvaneTest::clickRowButton(page->table(), page->table()->getRowIndexByUUID(QString::number(before)), ZNOperatorDelete));
    QVERIFY(KelvaneTest::confirmDialog(page->confirmDialog()));
    QVERIFY(deleted.wait(10000));
    QCOMPARE(serverChildren("Library Alarm Host").size(), before);
    QTRY_COMPARE_WITH_TIMEOUT(logged(LogKind::DeleteAlarmHostChild, entry), deletesLogged + 1, 10000);
}

void tst_AlarmHostPages::renameSendsTheEntrysTypes()
{
    open("Warehouse Alarm Host", 0);
    QVERIFY(waitChildList());
    auto *page = childPage();
    // A copy taken before the rename, so the types compared at the end are those from before the
    // save.
    const auto children = page->children();
    QVERIFY(KelvaneTest::clickRowButton(page->table(), page->table()->getRowIndexByUUID(QStringLiteral("2")), ZNOperatorEdit));
    auto *dialog = page->editDialog();
    // The shown types are the entry's, not the first items.
    QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("comboBoxCommunicateType"))->currentData().toInt(),
             children[2].get_commType());
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditDeviceName"))->setText(QStringLiteral("Roller Line"));
    QSignalSpy saved(dialog, &AddAlarmChildDeviceWidget::saveFinished);
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonSave"))->click();
    QVERIFY(saved.wait(10000));
    QVERIFY(saved.first().first().toBool());
    const auto after = serverChildren("Warehouse Alarm Host");
    // Name and types are checked on the server's entry. Types sent from the first items of the
    // boxes would show here even if the dialog displayed the right ones.
    QCOMPARE(after[2].get_devName(), std::string("Roller Line"));
    QCOMPARE(after[2].get_devType(), children[2].get_devType());
    QCOMPARE(after[2].get_commType(), children[2].get_commType());
    // Exactly one entry can be expected without counting first, because no other test uses the
    // name "Roller Line".
    QTRY_COMPARE_WITH_TIMEOUT(logged(LogKind::ModifyAlarmHostChild, QStringLiteral("Warehouse Alarm Host_Roller Line")),
                              1, 10000);
}

void tst_AlarmHostPages::deleteAsksFirst()
{
    open("Library Alarm Host", 0);
    QVERIFY(waitChildList());
    auto *page = childPage();
    const auto before = serverChildren("Library Alarm Host");
    QVERIFY(KelvaneTest::clickRowButton(page->table(), page->table()->getRowIndexByUUID(QStringLiteral("0")), ZNOperatorDelete));
    QVERIFY(page->confirmDialog()->isVisible());
    QTest::mouseClick(page->confirmDialog()->findChild<QPushButton *>(QStringLiteral("pushButtonCancel")), Qt::LeftButton);
    QVERIFY(!page->confirmDialog()->isVisible());
    // Cancel must not start a request. The size on the server is checked as well, in case one had
    // already been answered.
    QCOMPARE(ClientRequest::pendingCount(page), 0);
    QCOMPARE(serverChildren("Library Alarm Host").size(), before.size());

    // A refused delete keeps the row.
    SimFault fault;
    // The fault applies to requests of this class. With a count of 1 only the next delete is
    // refused, and later ones work as usual.
    fault.op = "TelvarDelFSIotDeviceRequestMessage";
    fault.kind = SimFault::ErrorCode;
    fault.value = -1;
    fault.count = 1;
    m_fixture->sim().injectFault(fault);
    QSignalSpy deleted(page, &AlarmChildDeviceManageWidget::deleteFinished);
    QVERIFY(KelvaneTest::clickRowButton(page->table(), page->table()->getRowIndexByUUID(QStringLiteral("0")), ZNOperatorDelete));
    QVERIFY(KelvaneTest::confirmDialog(page->confirmDialog()));
    // Counted before the wait, which is when the refusal comes back and an entry could be sent.
    // The text is only the host name, so a delete entry for any of its children would be noticed.
    const int deletesLogged = logged(LogKind::DeleteAlarmHostChild, QStringLiteral("Library Alarm Host"));
    QVERIFY(deleted.wait(10000));
    QCOMPARE(deleted.first().first().toBool(), false);
    QCOMPARE(page->table()->getRowCount(), int(before.size()));
    // A refusal is not logged: the heartbeat follows any entry the page sent.
    QVERIFY(KelvaneTest::settle(ClientSession::getCurClientHandle()));
    QCOMPARE(logged(LogKind::DeleteAlarmHostChild, QStringLiteral("Library Alarm Host")), deletesLogged);
    // A question left open ends with the page, and answers nothing.
    QVERIFY(KelvaneTest::clickRowButton(page->table(), page->table()->getRowIndexByUUID(QStringLiteral("0")), ZNOperatorDelete));
    // A QPointer turns null when its object is destroyed. This shows that the open question goes
    // away with the page instead of staying on screen.
    QPointer<ZNMessageDialog> question = page->confirmDialog();
    delete m_apply;
    // Cleared before the checks that follow, so that cleanup() does not delete the same object
    // twice if one of them fails.
    m_apply = nullptr;
    delete m_host;
    m_host = nullptr;
    QVERIFY(question.isNull());
    QCOMPARE(serverChildren("Library Alarm Host").size(), before.size());
    // Builds host and spy again, so the test ends with the same objects in place as any other.
    init();
}

void tst_AlarmHostPages::searchCountdownStopsAndMarksRegistered()
{
    open("Library Alarm Host", 0);
    QVERIFY(waitChildList());
    auto *page = childPage();
    page->findChild<QPushButton *>(QStringLiteral("pushButtonAutoSearch"))->click();
    auto *search = page->searchDialog();
    QVERIFY(search && search->isVisible());
    auto *button = search->findChild<QPushButton *>(QStringLiteral("pushButtonSearch"));
    button->click();
    QVERIFY(search->isSearching());
    QVERIFY(button->text().endsWith(QStringLiteral("(30)")));
    // The reports come in one after another while the search runs, so the test polls until four
    // have been listed.
    QTRY_VERIFY_WITH_TIMEOUT(search->found().size() >= 4, 10000);
    // Each device once; the registered one listed, marked and not tickable.
    std::set<std::string> ids;
    int marked = 0;
    for (size_t i = 0; i < search->found().size(); ++i) {
        ids.insert(search->found()[i].get_devID());
        const ZNTableData key = search->table()->getTableData(int(i), 0);
        marked += key.selectable ? 0 : 1;
    }
    // The set drops repeated ids, so equal sizes mean that no device was listed twice.
    QCOMPARE(ids.size(), search->found().size());
    QCOMPARE(marked, 1);
    // A change of language renames the rows' types and the registered mark.
    const auto types = [&] {
        QStringList texts;
        for (int r = 0; r < search->table()->getRowCount(); ++r)
            texts << search->table()->getTableData(r, 1).text;
        return texts;
    };
    // Rebuilds the expected text from the found devices in the current language: the type name,
    // and for a registered device the mark in brackets after it. The first column tells whether a
    // device is registered, since its key cannot be ticked.
    const auto expectedTypes = [&] {
        QStringList texts;
        for (size_t i = 0; i < search->found().size(); ++i) {
            const bool registered = !search->table()->getTableData(int(i), 0).selectable;
            QString type = DeviceCodeNames::getAlarmChildDeviceType(search->found()[i].get_devType());
            if (registered)
                type += QStringLiteral(" (") + AppLanguageTr::translate("TK_HaveBeenAdded") + QLatin1Char(')');
            texts << type;
        }
        return texts;
    };
    {
        const QStringList before = types();
        QCOMPARE(before, expectedTypes());
        const QString was = AppLanguageTr::language();
        AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(search, &change);
        const QStringList chinese = types();
        const QStringList expected = expectedTypes();
        AppLanguageTr::setLanguage(was);
        QCoreApplication::sendEvent(search, &change);
        QVERIFY(expected != before);
        QCOMPARE(chinese, expected);
        QCOMPARE(types(), before);
    }
    const QString available = search->findChild<QLabel *>(QStringLiteral("labelUsedDevice"))->text();
    // Two things are checked: no doubled colon between caption and number, and a number that
    // agrees with the devices found.
    QVERIFY2(!available.contains(QStringLiteral("::")) && available.endsWith(QString::number(search->found().size())),
             qPrintable(available));
    // Reports of another host's channel are dropped: its device is never
    // listed. (The search still runs, so this host's reports may still add
    // rows meanwhile.)
    ST_MSGFSNotifyIoTDevice other;
    other.devID = "Z99999999";
    other.devType = 1;
    const auto listsTheOtherHostsDevice = [&] {
        return std::any_of(search->found().begin(), search->found().end(),
                           [&](const ST_MSGFSNotifyIoTDevice &d) { return d.get_devID() == other.devID; });
    };
    QVERIFY(!listsTheOtherHostsDevice());
    {
        // Pushed by the server as a report of another host's search.
        TelvarFSIotDeviceNotifyMessage notice;
        notice.set_channel_uid("ipc-001#1");
        notice.set_device(other);
        // A control request makes the simulator push a notice of the tester's choice: the class
        // name says which message it is and the CBOR body is its content.
        TelvarSimControlRequestMessage req;
        req.set_action("notify");
        req.set_notify_op(notice.fieldTable().className());
        req.set_notify_body(notice.toCbor());
        TelvarSimControlResponseMessage resp;
        // Shows when the notice has reached the client. Without it the check after this block
        // could pass merely because nothing had arrived yet. Other reports may pass in the
        // meantime, so any entry with this channel is accepted.
        QSignalSpy passed(DAXClientDeviceParamManager::instance(),
                          &DAXClientDeviceParamManager::signalFSIotDeviceNotifyMessage);
        QCOMPARE(DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), req, resp), 0);
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(passed.begin(), passed.end(),
                                             [](const QList<QVariant> &a) { return a.at(0).toString() == QLatin1String("ipc-001#1"); }),
                                 10000);
    }
    QVERIFY(!listsTheOtherHostsDevice());
    // Closing and adding while searching only say so.
    search->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->click();
    QVERIFY(search->isVisible());
    // Thirty ticks count down to 0; the next stops the search.
    for (int i = 0; i < 30; ++i)
        search->slot_timerEndSearch();
    QVERIFY(button->text().endsWith(QStringLiteral("(0)")));
    QVERIFY(search->isSearching());
    // The slot is called directly, so the test does not have to wait out the seconds. This extra
    // call at 0 ends the search, and the counter goes back to 30 for the next one.
    search->slot_timerEndSearch();
    QVERIFY(!search->isSearching());
    QCOMPARE(search->countdown(), 30);
    QCOMPARE(button->text(), AppLanguageTr::translate("TK_StartSearch"));
    // Waits for the answers to the search requests before looking at the server, as its timer can
    // be expected to rest only after the stop has been handled.
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(search), 0, 10000);
    // Starts as true, so the check below fails if the lambda is not run.
    bool running = true;
    m_fixture->sim().run([&](SimServer &server) {
        auto *scheduler = server.findChild<QObject *>(QStringLiteral("childSearchScheduler"));
        auto *timer = scheduler ? scheduler->findChild<QTimer *>() : nullptr;
        running = timer && timer->isActive();
    });
    QVERIFY(!running);
    // The same button that was refused during the search now closes the dialog.
    search->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->click();
    QVERIFY(!search->isVisible());
}

void tst_AlarmHostPages::searchShownAgainKeepsItsRows()
{
    open("Library Alarm Host", 0);
    QVERIFY(waitChildList());
    auto *page = childPage();
    auto *autoSearch = page->findChild<QPushButton *>(QStringLiteral("pushButtonAutoSearch"));
    autoSearch->click();
    auto *search = page->searchDialog();
    QVERIFY(search && search->isVisible());
    auto *button = search->findChild<QPushButton *>(QStringLiteral("pushButtonSearch"));
    button->click();
    // Two devices are enough to have something to lose, and the wait for four further down then
    // shows that reports still come in.
    QTRY_VERIFY_WITH_TIMEOUT(search->found().size() >= 2, 10000);
    // The page's button pressed again while the search runs: the devices
    // found so far stay listed, one row each, and the search goes on.
    autoSearch->click();
    QVERIFY(search->isSearching());
    QVERIFY(search->found().size() >= 2);
    // Rows and found devices are compared as a pair. Filling the table a second time would double
    // the rows while the list of devices stayed the same.
    QCOMPARE(search->table()->getRowCount(), int(search->found().size()));
    QTRY_VERIFY_WITH_TIMEOUT(search->found().size() >= 4, 10000);
    QCOMPARE(search->table()->getRowCount(), int(search->found().size()));
    // While a search runs, the same button stops it.
    button->click();
    QVERIFY(!search->isSearching());
    search->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->click();
    QVERIFY(!search->isVisible());
    // Shown again after the search: nothing listed, and nothing counted.
    autoSearch->click();
    QVERIFY(search->isVisible());
    QCOMPARE(search->table()->getRowCount(), 0);
    QCOMPARE(int(search->found().size()), 0);
    QVERIFY(search->findChild<QLabel *>(QStringLiteral("labelUsedDevice"))->text().endsWith(QLatin1String(":0")));
    // Leaves no request open before the dialog is closed and the test ends.
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(search), 0, 10000);
    search->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->click();
}

void tst_AlarmHostPages::batchStopsAtARefusedAdd()
{
    open("Warehouse Alarm Host", 0);
    QVERIFY(waitChildList());
    auto *page = childPage();
    const auto before = serverChildren("Warehouse Alarm Host");
    page->findChild<QPushButton *>(QStringLiteral("pushButtonAutoSearch"))->click();
    auto *search = page->searchDialog();
    search->findChild<QPushButton *>(QStringLiteral("pushButtonSearch"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(search->found().size() >= 3, 10000);
    // The second click ends the search. Adding is not possible while it runs, and the rows must
    // not change while they are being ticked.
    search->findChild<QPushButton *>(QStringLiteral("pushButtonSearch"))->click();
    QVERIFY(!search->isSearching());
    // Tick the first two new devices; the second is registered meanwhile
    // from elsewhere, so the host refuses it half-way.
    auto *model = search->table()->model();
    int ticked = 0;
    std::vector<ST_MSGFSNotifyIoTDevice> chosen;
    for (int row = 0; row < model->rowCount() && ticked < 2; ++row) {
        // A registered device cannot be ticked and is passed over. The two chosen are thus new to
        // the host, at whatever rows they stand.
        if (!search->table()->getTableData(row, 0).selectable)
            continue;
        model->setData(model->index(row, 0), Qt::Checked, Qt::CheckStateRole);
        // Row and index in found() belong together, so the ticked row leads straight to its
        // device.
        chosen.push_back(search->found()[size_t(row)]);
        ++ticked;
    }
    QCOMPARE(ticked, 2);
    ST_MSGFSIoTDevice taken;
    taken.devID = chosen[1].get_devID();
    taken.devName = "Taken";
    taken.commType = chosen[1].get_commType();
    taken.devType = chosen[1].get_devType();
    TelvarAddFSIotDeviceRequestMessage add;
    add.setDeviceInfo(identity("Warehouse Alarm Host"));
    // Sent directly and not through the dialog. The dialog does not learn of it and still holds
    // the second device as new.
    add.setIoTDevice(taken);
    TelvarAddFSIotDeviceResponseMessage added;
    QCOMPARE(DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), add, added), 0);

    QSignalSpy batch(search, &AlarmChildDeviceSearchWidget::batchFinished);
    QSignalSpy update(search, &AlarmChildDeviceSearchWidget::signalUpdate);
    search->findChild<QPushButton *>(QStringLiteral("pushButtonAdd"))->click();
    QVERIFY(batch.wait(10000));
    // One device was added before the refusal, and false says that the batch did not run through.
    QCOMPARE(batch.first().at(0).toInt(), 1);
    QCOMPARE(batch.first().at(1).toBool(), false);
    // The page is told once even though the batch failed, because the first device has changed the
    // host's list.
    QCOMPARE(update.size(), 1);
    QVERIFY(search->isVisible());
    const auto after = serverChildren("Warehouse Alarm Host");
    // One from the batch and the one registered directly above. The refused add contributes
    // nothing.
    QCOMPARE(after.size(), before.size() + 2);
    // The first one was named after its type, counting the host's own.
    int sameType = 0;
    for (const ST_MSGFSIoTDeviceInfo &c : before)
        sameType += c.get_devType() == chosen[0].get_devType() ? 1 : 0;
    const auto it = std::find_if(after.begin(), after.end(),
                                 [&](const ST_MSGFSIoTDeviceInfo &c) { return c.get_devID() == chosen[0].get_devID(); });
    QVERIFY(it != after.end());
    // The list from before the batch is the right base for the name, with 0 earlier adds because
    // this was the first of the batch.
    QCOMPARE(QString::fromStdString(it->get_devName()),
             alarmhost::batchChildName(chosen[0].get_devType(), before, 0));
    // The add the host took is logged, the refused one not.
    QTRY_COMPARE_WITH_TIMEOUT(logged(LogKind::AddAlarmHostChild, QString::fromStdString("(" + chosen[0].get_devID() + ")")),
                              1, 10000);
    // The direct request registered this id without writing a log entry, and the refused add
    // writes none either, so the count stays 0.
    QCOMPARE(logged(LogKind::AddAlarmHostChild, QString::fromStdString("(" + chosen[1].get_devID() + ")")), 0);
    Q_UNUSED(sameType)
    search->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->click();
}

void tst_AlarmHostPages::parametersCheckedBeforeWrite_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("sent");
    // The rows sit at the edges of the ranges: 999 passes and 1000 does not, and for the entry
    // delay 0 passes and 256 does not.
    QTest::newRow("AC loss 999") << "lineEditAcLoss" << "999" << true;
    QTest::newRow("AC loss 1000") << "lineEditAcLoss" << "1000" << false;
    QTest::newRow("bell 31") << "lineEditBellDelay" << "31" << false;
    QTest::newRow("door detection 100") << "lineEditDetectorLost" << "100" << false;
    QTest::newRow("in delay 256") << "lineEditInDelay" << "256" << false;
    QTest::newRow("in delay 0") << "lineEditInDelay" << "0" << true;
    QTest::newRow("out delay empty") << "lineEditOutDelay" << "" << false;
    // As a floating point number "1e2" would be 100, but the field takes whole numbers in plain
    // digits only.
    QTest::newRow("out delay not a number") << "lineEditOutDelay" << "1e2" << false;
}

void tst_AlarmHostPages::parametersCheckedBeforeWrite()
{
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(bool, sent);
    open("Library Alarm Host", 1);
    auto *page = static_cast<AlarmParamConfigWidget *>(m_host->page(1));
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), 10000);
    auto *entry = page->findChild<QLineEdit *>(edit);
    entry->setText(text);
    page->findChild<QCheckBox *>(QStringLiteral("checkBoxForceArm"))->setChecked(true);
    QSignalSpy applied(page, &AlarmParamConfigWidget::applied);
    const int paramsLogged = logged(LogKind::SetAlarmHostParams, QStringLiteral("Library Alarm Host"));
    m_host->applyChangeSlot(false);
    // A refusal may be reported during the call above, while an accepted write is reported only
    // after the host's answer. Waiting without looking first would miss the early signal and run
    // into the timeout.
    QVERIFY(!applied.isEmpty() || applied.wait(10000));
    QCOMPARE(applied.first().first().toBool(), sent);
    if (sent) {
        QTRY_COMPARE_WITH_TIMEOUT(logged(LogKind::SetAlarmHostParams, QStringLiteral("Library Alarm Host")),
                                  paramsLogged + 1, 10000);
    } else {
        // Lets any entry the page might have sent reach the server first, so that an unchanged
        // count really means nothing was logged.
        QVERIFY(KelvaneTest::settle(ClientSession::getCurClientHandle()));
        QCOMPARE(logged(LogKind::SetAlarmHostParams, QStringLiteral("Library Alarm Host")), paramsLogged);
    }
    QCOMPARE(entry->text(), text); // the operator's value stays
    TelvarGetFSAlarmParamsRequestMessage get;
    get.setDeviceInfo(identity("Library Alarm Host"));
    TelvarGetFSAlarmParamsResponseMessage stored;
    QCOMPARE(DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), get, stored), 0);
    // Turned into a map so that one line can read whichever parameter the row is about.
    // timeBound() gives the field name that belongs to the edit's object name.
    const QCborMap fields = QCborValue::fromCbor(stored.get_alarmParams().toCbor()).toMap();
    const int value = int(fields.value(QString::fromLatin1(alarmhost::timeBound(edit)->field)).toInteger());
    if (sent)
        QCOMPARE(value, text.toInt());
    else
        QVERIFY(QString::number(value) != text);
}

void tst_AlarmHostPages::armSendsOnlyAChange()
{
    open("Library Alarm Host", 2);
    auto *page = static_cast<AlarmArmConfigWidget *>(m_host->page(2));
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), 10000);
    QVERIFY(!page->armSwitch()->isToggled()); // the library's host is disarmed
    QSignalSpy applied(page, &AlarmArmConfigWidget::applied);
    m_host->applyChangeSlot(false); // unchanged: nothing sent
    // An unchanged switch is reported during the call itself with false, and no request is left
    // open.
    QCOMPARE(applied.size(), 1);
    QCOMPARE(applied.first().first().toBool(), false);
    QCOMPARE(ClientRequest::pendingCount(page), 0);

    auto areas = [this] {
        TelvarGetFSAlarmAreaRequestMessage request;
        request.setDeviceInfo(identity("Library Alarm Host"));
        TelvarGetFSAlarmAreaResponseMessage response;
        DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), request, response);
        return alarmhost::areasArmed(response.get_areas());
    };
    page->armSwitch()->setToggle(true);
    // Cleared before each Apply, so that first() is the result of this one and not of an earlier
    // one.
    applied.clear();
    m_host->applyChangeSlot(false);
    QVERIFY(applied.wait(10000));
    QVERIFY(applied.first().first().toBool());
    QVERIFY(areas());
    // Expects exactly one entry, so no earlier test may arm this host. The tests that follow in
    // the declaration order may do so.
    QTRY_COMPARE_WITH_TIMEOUT(logged(LogKind::ArmAlarmHost, QStringLiteral("Library Alarm Host")), 1, 10000);
    page->armSwitch()->setToggle(false);
    applied.clear();
    m_host->applyChangeSlot(false);
    QVERIFY(applied.wait(10000));
    QVERIFY(!areas());
    QTRY_COMPARE_WITH_TIMEOUT(logged(LogKind::DisarmAlarmHost, QStringLiteral("Library Alarm Host")), 1, 10000);
}

void tst_AlarmHostPages::partlyArmedHostArmsTheRest()
{
    // The library's host with its first area armed and the others not, as
    // its own keypad may leave it: the switch reads on, and Apply with the
    // switch on arms the rest rather than saying it is armed already.
    const ST_MsgChannelUidInfo target = identity("Library Alarm Host");
    bool stored = false;
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &hosts = store.table<SimAlarmHost>(simcollection::kAlarmHost);
        // With fewer than two areas a host cannot be partly armed. In that case, or if the host is
        // missing, stored stays false and the test stops at the check below.
        const SimAlarmHost *found = hosts.find(target.get_device_id());
        if (!found || found->get_areas().size() < 2)
            return;
        // The table gives out a pointer to const, so a copy is changed and then written back with
        // update().
        SimAlarmHost host = *found;
        for (FSAlarmArea &a : host.areas)
            a.armState = 2;
        // With three areas the states become 3, 2, 2: one armed and the rest not.
        host.areas.front().armState = 3;
        stored = hosts.update(host);
    });
    QVERIFY(stored);
    auto serverAreas = [&] {
        TelvarGetFSAlarmAreaRequestMessage request;
        request.setDeviceInfo(target);
        TelvarGetFSAlarmAreaResponseMessage response;
        DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), request, response);
        return response.get_areas();
    };
    // Confirms the starting point through the server's own answer. It is what makes the host read
    // as on without being fully armed.
    QVERIFY(alarmhost::areasArmed(serverAreas()));
    QVERIFY(!alarmhost::allAreasArmed(serverAreas()));

    open("Library Alarm Host", 2);
    auto *page = static_cast<AlarmArmConfigWidget *>(m_host->page(2));
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), 10000);
    QVERIFY(page->armSwitch()->isToggled());
    QSignalSpy applied(page, &AlarmArmConfigWidget::applied);
    // The switch has not been touched, and yet this Apply has to send, because not every area is
    // armed.
    m_host->applyChangeSlot(false);
    QVERIFY(applied.wait(10000));
    QVERIFY(applied.first().first().toBool());
    QVERIFY(alarmhost::allAreasArmed(serverAreas()));
    // Now every area is armed: a second Apply has nothing to send.
    applied.clear();
    m_host->applyChangeSlot(false);
    QCOMPARE(applied.size(), 1);
    QCOMPARE(applied.first().first().toBool(), false);
    QCOMPARE(ClientRequest::pendingCount(page), 0);

    // Disarmed again for the other tests.
    page->armSwitch()->setToggle(false);
    applied.clear();
    m_host->applyChangeSlot(false);
    QVERIFY(applied.wait(10000));
    QVERIFY(!alarmhost::areasArmed(serverAreas()));
}

void tst_AlarmHostPages::failedAreaReadNeverDisarms()
{
    m_host->tabWidget()->setCurrentIndex(2);
    auto *page = static_cast<AlarmArmConfigWidget *>(m_host->page(2));
    // No host has been picked yet, so the first read of the page fails and leaves a message box.
    // The test waits for it so that it cannot be taken for the one expected later.
    QTRY_COMPARE_WITH_TIMEOUT(page->lastHandle() > 0 && !page->findChildren<ZNMessageBoxFlowDownWidget *>().isEmpty(), true, 10000);
    qDeleteAll(page->findChildren<ZNMessageBoxFlowDownWidget *>());
    SimFault fault;
    fault.op = "TelvarGetFSAlarmAreaRequestMessage";
    fault.kind = SimFault::ErrorCode;
    fault.value = -1;
    // One read only: the page's own read of the host fails, while the direct request at the end of
    // the test goes through.
    fault.count = 1;
    m_fixture->sim().injectFault(fault);
    open("Warehouse Alarm Host", 2);
    QTRY_VERIFY_WITH_TIMEOUT(!page->findChildren<ZNMessageBoxFlowDownWidget *>().isEmpty(), 10000);
    QVERIFY(!page->isLoaded());
    // The switch is off although the host is armed. An Apply that trusted the switch would disarm
    // it, which is why Apply stays off and writes nothing after a failed read.
    QVERIFY(!page->armSwitch()->isToggled());
    QCOMPARE(m_apply->last().first().toBool(), false);
    m_host->applyChangeSlot(false);
    QCOMPARE(ClientRequest::pendingCount(page), 0);
    TelvarGetFSAlarmAreaRequestMessage request;
    request.setDeviceInfo(identity("Warehouse Alarm Host"));
    TelvarGetFSAlarmAreaResponseMessage response;
    QCOMPARE(DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), request, response), 0);
    // The host is still armed on the server, so neither the failed read nor the Apply after it has
    // changed it.
    QVERIFY(alarmhost::areasArmed(response.get_areas()));
}

// Supplies main() with an application object and runs the slots. The moc file is included after it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_AlarmHostPages)
#include "tst_alarmhostpages.moc"
