// The door configuration groups without widgets: which groups an edit
// changes, what a request carries beside them, and the cache after a set.

#include "access/settings/doorconfiggroups.h"
#include "accesssegments.h"

#include <QtTest/QtTest>

#include <functional>

using Config = DoorConfigGroups::Config;
using Edit = std::function<void(Config &)>;
using Codes = std::vector<int>;

// Fills a DoorConfigGroups with a loaded configuration, edits a copy taken from cached(), and
// checks the type codes and values that buildSetRequest derives from the difference between the
// two. The data tables carry each edit as a function, so one test body serves a whole table; the
// rows need both aliases registered as metatypes. After a set, takeOverSentGroups brings the cache
// up to what was sent, and the same edited copy must then give an empty list of codes. The object
// is made anew in each test that needs one, so no row depends on an earlier one.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Codes)

using accesstest::segment;

namespace {

// A door as a controller answers it.
Config loadedDoor()
{
    Config c;
    c.doorName = "Front Door";
    c.relayWorkMode = 1;
    c.openDoorParam.openDoorKeepTime = 5;
    c.openDoorParam.openDoorOutTimeEnable = 1;
    c.openDoorParam.outTimeLimit = 30;
    c.openDoorParam.outTimeAlarmPrompt = 0;
    c.exitDoorSwitchParam.enable = 0;
    c.exitDoorSwitchParam.normallyOpenOnLongPress = 0;
    // Two segments, so that dropping one still leaves a schedule that is not empty.
    c.exitDoorSwitchParam.segments = {segment(1, "08-00", "18-00"), segment(2, "08-00", "18-00")};
    // The verification type and the reader types differ from -1, the value a request shows for a
    // field it does not write, so the tests can tell a field left out from one carried along.
    c.cardReaderParam.verificationType = 2;
    c.cardReaderParam.cardReaderFormat = 3;
    c.cardReaderParam.keyboardManage = 0;
    c.cardReaderParam.inDoorCardReaderType = 1;
    c.cardReaderParam.inDoorPassWordKeyBoard = 1;
    c.cardReaderParam.outDoorCardReaderType = 1;
    c.cardReaderParam.outDoorPassWordKeyBoard = 1;
    c.unregisterAlarm = 0;
    c.doorMagneticAlarmParam.enable = 1;
    c.doorMagneticAlarmParam.segments = {segment(0, "00-00", "24-00")};
    c.intimidateAlarmParam.enable = 1;
    c.intimidateAlarmParam.alarmType = 0;
    return c;
}

// Fills only the panel's own block. The door groups keep their defaults, which is why the
// take-over test expects a verification type of -1 for a panel.
Config loadedPanel()
{
    Config c;
    ST_MSGFacePanelAccessBasicParam &p = c.facePanelAccessBasicParam;
    p.version = "V2.1.0";
    p.hostCertificationMode = 9;
    p.subCardCertificationMode = 8;
    p.doorLockType = 2;
    p.doorLockActionTime = 3000;
    p.doorLockOutTime = 30;
    p.certificationOverTimeAlarm = 6;
    // Not 0, so that an edit to 0 can be seen to be ignored.
    p.antiPassBack = 1;
    p.alarmLinkage = 0;
    return c;
}

ST_MSGACConfigsDevice target()
{
    ST_MSGACConfigsDevice t;
    t.deviceId = 7;
    t.uid = "door-007-2";
    return t;
}

} // namespace

class tst_DoorConfigGroups : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs a slot ending in _data before the slot of the same name, then runs that slot
    // once for each row. The names must match but for the suffix, or QFETCH finds no columns.
    void doorEditsChangeTheirGroup_data();
    void doorEditsChangeTheirGroup();
    void doorRequestCarriesEveryGroup();
    void panelRequestIsFreshWithTheHiddenValuesAsLoaded();
    void takeOverMakesASecondApplyEmpty_data();
    void takeOverMakesASecondApplyEmpty();
    void scheduleOrderCounts();
};

void tst_DoorConfigGroups::doorEditsChangeTheirGroup_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<Codes>("codes");
    QTest::newRow("nothing") << Edit([](Config &) {}) << Codes{};
    // Equal text written again is no change: the values are compared, not whether a field was
    // assigned.
    QTest::newRow("name retyped unchanged") << Edit([](Config &c) { c.doorName = std::string("Front ") + "Door"; })
                                            << Codes{};
    // The comparison of names is case sensitive.
    QTest::newRow("name in another case") << Edit([](Config &c) { c.doorName = "front door"; }) << Codes{5};
    QTest::newRow("relay mode") << Edit([](Config &c) { c.relayWorkMode = 3; }) << Codes{6};
    QTest::newRow("keep time") << Edit([](Config &c) { c.openDoorParam.openDoorKeepTime = 6; }) << Codes{7};
    QTest::newRow("out-time alarm prompt") << Edit([](Config &c) { c.openDoorParam.outTimeAlarmPrompt = 1; })
                                           << Codes{7};
    // The switch itself stays disabled (enable is 0), yet the option alone marks group 8.
    QTest::newRow("normally open only")
            << Edit([](Config &c) { c.exitDoorSwitchParam.normallyOpenOnLongPress = 1; }) << Codes{8};
    QTest::newRow("exit schedule")
            << Edit([](Config &c) { c.exitDoorSwitchParam.segments.pop_back(); }) << Codes{8};
    // The format goes 3, 5, 3; only the final value is compared with the cache, so nothing is
    // listed.
    QTest::newRow("card format changed and back") << Edit([](Config &c) {
        c.cardReaderParam.cardReaderFormat = 5;
        c.cardReaderParam.cardReaderFormat = 3;
    }) << Codes{};
    // keyboardManage stays 0; a typed password is enough to mark group 9.
    QTest::newRow("keypad password typed") << Edit([](Config &c) { c.cardReaderParam.keyboardManagePassword = "1234"; })
                                           << Codes{9};
    QTest::newRow("out-door keypad") << Edit([](Config &c) { c.cardReaderParam.outDoorPassWordKeyBoard = 0; })
                                     << Codes{9};
    // The reader type lies in the same struct as the fields of group 9 but takes no part in the
    // comparison, so going from 1 to -1 lists nothing.
    QTest::newRow("reader types are not the door form's")
            << Edit([](Config &c) { c.cardReaderParam.inDoorCardReaderType = -1; }) << Codes{};
    QTest::newRow("unregistered card") << Edit([](Config &c) { c.unregisterAlarm = 1; }) << Codes{10};
    QTest::newRow("magnetic off") << Edit([](Config &c) { c.doorMagneticAlarmParam.enable = 0; }) << Codes{11};
    QTest::newRow("duress password") << Edit([](Config &c) { c.intimidateAlarmParam.intimidatePassword = "9"; })
                                     << Codes{12};
    // The edits are made in the order 12, 5, 10, so the expected list shows that the codes do not
    // follow the order of editing.
    QTest::newRow("several, listed ascending") << Edit([](Config &c) {
        c.intimidateAlarmParam.alarmType = 2;
        c.doorName = "Back Door";
        c.unregisterAlarm = 1;
    }) << Codes{5, 10, 12};
}

void tst_DoorConfigGroups::doorEditsChangeTheirGroup()
{
    QFETCH(Edit, edit);
    QFETCH(Codes, codes);
    DoorConfigGroups groups;
    groups.fill(loadedDoor(), DoorKind::ControllerDoor);
    // A copy, so the edit leaves the cache as loaded and there is a difference to find.
    Config edited = groups.cached();
    edit(edited);
    // Vectors compare element by element, so the order of the codes is checked as well as which
    // ones are there.
    QCOMPARE(groups.buildSetRequest(edited, target(), "1").get_configsTypeList(), codes);
}

// Only the relay mode is edited, but the request must also hold the unchanged groups with their
// loaded values, such as the time limit of 30 and both exit segments.
void tst_DoorConfigGroups::doorRequestCarriesEveryGroup()
{
    DoorConfigGroups groups;
    groups.fill(loadedDoor(), DoorKind::ControllerDoor);
    Config edited = groups.cached();
    edited.relayWorkMode = 7; // a code no list offers goes back as it came
    const auto r = groups.buildSetRequest(edited, target(), "cmu-1");
    QCOMPARE(r.get_cmu_id(), std::string("cmu-1"));
    QCOMPARE(r.get_devAttr(), int(accessconfig::kDoor));
    QCOMPARE(int(r.get_configsDevice().size()), 1);
    QCOMPARE(r.get_configsDevice()[0].get_uid(), std::string("door-007-2"));
    // No answer has come yet, so the target's result is still -1.
    QCOMPARE(r.get_configsDevice()[0].get_result(), -1);
    QCOMPARE(r.get_relayWorkMode(), 7);
    QCOMPARE(r.get_doorName(), std::string("Front Door"));
    QCOMPARE(r.get_openDoorParam().get_outTimeLimit(), 30);
    QCOMPARE(int(r.get_exitDoorSwitchParam().get_segments().size()), 2);
    // The controller page's fields are never written from the door form.
    QCOMPARE(r.get_cardReaderParam().get_verificationType(), -1);
    QCOMPARE(r.get_cardReaderParam().get_inDoorCardReaderType(), -1);
    QCOMPARE(r.get_cardReaderParam().get_outDoorCardReaderType(), -1);
    // The format does belong to the door form and goes out as loaded, in the same struct as the
    // three fields held back above.
    QCOMPARE(r.get_cardReaderParam().get_cardReaderFormat(), 3);
}

void tst_DoorConfigGroups::panelRequestIsFreshWithTheHiddenValuesAsLoaded()
{
    DoorConfigGroups groups;
    groups.fill(loadedPanel(), DoorKind::FacePanel);
    Config edited = groups.cached();
    // An untouched copy lists no codes, so code 20 below comes from the edits alone.
    QVERIFY(groups.buildSetRequest(edited, target(), "1").get_configsTypeList().empty());
    edited.facePanelAccessBasicParam.doorLockOutTime = 45;
    edited.facePanelAccessBasicParam.antiPassBack = 0; // not the form's: stays as loaded
    const auto r = groups.buildSetRequest(edited, target(), "1");
    QCOMPARE(r.get_devAttr(), int(accessconfig::kTerminal));
    QCOMPARE(r.get_configsTypeList(), Codes{20});
    const ST_MSGFacePanelAccessBasicParam &p = r.get_facePanelAccessBasicParam();
    // The version stays out of the request although the cache holds one.
    QVERIFY(p.get_version().empty());
    QCOMPARE(p.get_doorLockOutTime(), 45);
    // The edit set 0, but the request takes this value from the cache, where it is 1.
    QCOMPARE(p.get_antiPassBack(), 1);
    QCOMPARE(p.get_alarmLinkage(), 0);
    QCOMPARE(p.get_hostCertificationMode(), 9);
}

void tst_DoorConfigGroups::takeOverMakesASecondApplyEmpty_data()
{
    QTest::addColumn<bool>("panel");
    QTest::addColumn<Edit>("edit");
    // The expected return value of takeOverSentGroups: true when the sent groups change the door's
    // name.
    QTest::addColumn<bool>("renamed");
    QTest::newRow("door name") << false << Edit([](Config &c) { c.doorName = "Side Door"; }) << true;
    // Touches the seven groups from 6 to 12 but leaves the name alone, hence false in the last
    // column.
    QTest::newRow("every door group") << false << Edit([](Config &c) {
        c.relayWorkMode = 2;
        c.openDoorParam.openDoorKeepTime = 9;
        c.exitDoorSwitchParam.enable = 1;
        c.cardReaderParam.keyboardManage = 1;
        c.cardReaderParam.keyboardManagePassword = "5555";
        c.unregisterAlarm = 1;
        c.doorMagneticAlarmParam.segments.clear();
        c.intimidateAlarmParam.enable = 0;
    }) << false;
    QTest::newRow("panel") << true << Edit([](Config &c) { c.facePanelAccessBasicParam.doorLockType = 1; }) << false;
}

void tst_DoorConfigGroups::takeOverMakesASecondApplyEmpty()
{
    QFETCH(bool, panel);
    QFETCH(Edit, edit);
    QFETCH(bool, renamed);
    DoorConfigGroups groups;
    groups.fill(panel ? loadedPanel() : loadedDoor(), panel ? DoorKind::FacePanel : DoorKind::ControllerDoor);
    Config edited = groups.cached();
    edit(edited);
    const auto sent = groups.buildSetRequest(edited, target(), "1");
    // Without this check the empty list below would prove nothing, as an edit that was never
    // noticed would pass too.
    QVERIFY(!sent.get_configsTypeList().empty());
    QCOMPARE(groups.takeOverSentGroups(sent), renamed);
    // The same edited copy is compared again, now with the updated cache; a sent group that was
    // not taken over would be listed once more.
    QVERIFY(groups.buildSetRequest(edited, target(), "1").get_configsTypeList().empty());
    // What the door form does not write stays as loaded.
    QCOMPARE(groups.cached().cardReaderParam.verificationType, panel ? -1 : 2);
    QCOMPARE(groups.cached().facePanelAccessBasicParam.version, std::string(panel ? "V2.1.0" : ""));
}

void tst_DoorConfigGroups::scheduleOrderCounts()
{
    const std::vector<ST_MSGACDaySegment> a{segment(1, "08-00", "12-00"), segment(1, "13-00", "18-00")};
    // The segments of a in reverse order, which counts as a different schedule.
    const std::vector<ST_MSGACDaySegment> b{segment(1, "13-00", "18-00"), segment(1, "08-00", "12-00")};
    QVERIFY(DoorConfigGroups::isSameSchedule(a, a));
    QVERIFY(!DoorConfigGroups::isSameSchedule(a, b));
    // A shorter list with an equal beginning differs too, so the lengths must be compared and not
    // just the shared part.
    QVERIFY(!DoorConfigGroups::isSameSchedule(a, {a[0]}));
    // Same count and order, but the second segment ends half an hour later.
    QVERIFY(!DoorConfigGroups::isSameSchedule(a, {a[0], segment(1, "13-00", "18-30")}));
    QVERIFY(!DoorConfigGroups::isSameSchedule(a, {a[0], segment(2, "13-00", "18-00")}));
}

// No widget is made, so the test runs with a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(tst_DoorConfigGroups)
#include "tst_doorconfiggroups.moc"
