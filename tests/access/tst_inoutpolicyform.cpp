// The in/out policy tab's edit state without widgets: each save refusal as
// a row over the state, in the order the tab checks them; what a stored
// policy, an Add and a device type chosen make of the shown state; and the
// policy a state writes.

#include "access/settings/inoutpolicyform.h"
#include "accesssegments.h"

#include <QtTest/QtTest>

#include <functional>

using Edit = std::function<void(InOutPolicyForm &)>;
using Problem = inoutpolicy::Problem;

// Declared so that QTest can carry an Edit in a data column; QFETCH in the test functions reads it
// back by that type.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(inoutpolicy::Problem)

using accesstest::segment;

namespace {

// Builds a policy as the store would hold it. Every policy gets the same single segment on day 1,
// so rows differ only in name, device type, code and doors.
ST_MSGDoorAuthStrategy storedPolicy(int id, const char *name, int deviceType, int authType,
                                    std::vector<std::string> doors)
{
    ST_MSGDoorAuthStrategy p;
    p.strategyId = id;
    p.name = name;
    p.deviceType = deviceType;
    p.authType = authType;
    p.doorList = std::move(doors);
    p.timePeriods = {segment(1, "08-00", "18-00")};
    return p;
}

// Two policies keyed by their own id: number 1 is a controller holding door-1 and door-2, number 2
// a face temperature panel holding panel-1. The name, held-door and display tests all rely on
// these exact values.
inoutpolicy::Stored stored()
{
    return {{1, storedPolicy(1, "Library doors", 124, 3, {"door-1", "door-2"})},
            {2, storedPolicy(2, "Panels", 123, accessrules::kFaceTempPanelAuth, {"panel-1"})}};
}

// A new controller policy that a save takes.
InOutPolicyForm savable()
{
    // The name and door-3 are both absent from stored(), so a row that breaks one thing gets
    // exactly that refusal and no other. Changing these values can change what the rows prove.
    InOutPolicyForm form;
    form.name = "Back";
    form.deviceType = 124;
    form.readCard = true;
    form.doors = {"door-3"};
    form.week = {segment(2, "09-00", "10-00")};
    return form;
}

} // namespace

// The data-driven tests start from savable(), apply a row's Edit and compare the outcome. The
// others chain the functions of inoutpolicy, feeding one returned state into the next, so a value
// that ought to survive a step is seen to survive it.
class tst_InOutPolicyForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void saveChecks_data();
    void saveChecks();
    void storedPolicyShown();
    void addAndDeviceType();
    void heldDoorsAreOtherPolicies();
    void policyWritten_data();
    void policyWritten();
};

// Each row gives a change to the savable state, whether the policy is still pending (not yet
// stored), and the first problem expected. Where a row breaks several rules at once, the expected
// value fixes which check comes first.
void tst_InOutPolicyForm::saveChecks_data()
{
    // The type here must match what the rows stream in. That is why each lambda is wrapped in
    // Edit(...): a bare lambda has its own undeclared type.
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<Problem>("problem");
    const auto none = [](InOutPolicyForm &) {};
    QTest::newRow("a savable policy") << Edit(none) << true << Problem::None;
    QTest::newRow("empty name") << Edit([](InOutPolicyForm &f) { f.name.clear(); }) << true << Problem::NameEmpty;
    // The whole state is reset, so doors, week and boxes are missing too, and still the name is
    // reported. Three blanks count as empty.
    QTest::newRow("blank name, nothing else either")
            << Edit([](InOutPolicyForm &f) { f = InOutPolicyForm(); f.name = "   "; }) << true << Problem::NameEmpty;
    QTest::newRow("controller without a box")
            << Edit([](InOutPolicyForm &f) { f.readCard = false; }) << true << Problem::NoAuthentication;
    // With device type 122 the code in faceAuth stands in for the boxes, so clearing the only
    // ticked box is no problem.
    QTest::newRow("face panel takes no box") << Edit([](InOutPolicyForm &f) {
        f.readCard = false;
        f.deviceType = 122;
        f.faceAuth = 1024;
    }) << true << Problem::None;
    // The blanks are dropped before the comparison, so this equals the name of stored policy 1.
    QTest::newRow("a stored name, blanks around")
            << Edit([](InOutPolicyForm &f) { f.name = " Library doors "; }) << true << Problem::NameTaken;
    // Pending is false here: a policy that is already stored may be saved under the name it has.
    QTest::newRow("a stored policy keeps its name")
            << Edit([](InOutPolicyForm &f) { f.name = "Library doors"; }) << false << Problem::None;
    QTest::newRow("no door") << Edit([](InOutPolicyForm &f) { f.doors.clear(); }) << true << Problem::NoDoor;
    QTest::newRow("no door comes before the week")
            << Edit([](InOutPolicyForm &f) { f.doors.clear(); f.week.clear(); }) << true << Problem::NoDoor;
    // Eight is the last count allowed for one day. The segments are identical, so repeats are
    // counted singly and are not refused as overlapping.
    QTest::newRow("eight segments a day") << Edit([](InOutPolicyForm &f) {
        f.week.assign(8, segment(3, "01-00", "02-00"));
    }) << true << Problem::None;
    QTest::newRow("nine segments a day") << Edit([](InOutPolicyForm &f) {
        f.week.assign(9, segment(3, "01-00", "02-00"));
    }) << true << Problem::TooManySegments;
    // Nine in total again, but 5 on day 3 and 4 on day 4. The limit applies to each day, not to
    // the week.
    QTest::newRow("nine segments over two days") << Edit([](InOutPolicyForm &f) {
        f.week.assign(5, segment(3, "01-00", "02-00"));
        f.week.insert(f.week.end(), 4, segment(4, "01-00", "02-00"));
    }) << true << Problem::None;
    QTest::newRow("an empty week") << Edit([](InOutPolicyForm &f) { f.week.clear(); }) << true << Problem::NoPeriod;
}

void tst_InOutPolicyForm::saveChecks()
{
    QFETCH(Edit, edit);
    QFETCH(bool, pending);
    QFETCH(Problem, problem);
    InOutPolicyForm form = savable();
    edit(form);
    QCOMPARE(inoutpolicy::check(form, pending, stored()), problem);
    // Ties the two together in both directions: a refusal must have a message key, and None must
    // have none.
    QCOMPARE(inoutpolicy::problemKey(problem) == nullptr, problem == Problem::None);
}

void tst_InOutPolicyForm::storedPolicyShown()
{
    // A controller's bits become its boxes; the face code under them stays.
    InOutPolicyForm current;
    // A value set beforehand, so that the check below can tell a kept code from a default one.
    current.faceAuth = 4096;
    const InOutPolicyForm controller = inoutpolicy::shown(current, stored().at(1));
    QCOMPARE(controller.get_name(), std::string("Library doors"));
    // The stored authType is 3, that is 1 + 2, so the two lowest bits tick the first two boxes and
    // the other two stay clear.
    QCOMPARE(inoutpolicy::boxesOf(controller), (std::vector<bool>{true, true, false, false}));
    QCOMPARE(controller.get_faceAuth(), 4096);
    QCOMPARE(controller.get_doors(), (std::vector<std::string>{"door-1", "door-2"}));
    QCOMPARE(controller.get_week().size(), size_t(1));

    // A face panel's code; the boxes stay as they were shown.
    const InOutPolicyForm panel =
            inoutpolicy::shown(controller, storedPolicy(3, "Hall", 122, 8192, {"panel-2"}));
    // For device type 122 the authType is taken whole as the face code and is not split into bits.
    QCOMPARE(panel.get_faceAuth(), 8192);
    QCOMPARE(inoutpolicy::boxesOf(panel), (std::vector<bool>{true, true, false, false}));

    // The face temperature panel shows its one code; a code the list does
    // not have keeps the shown one.
    QCOMPARE(inoutpolicy::shown(controller, stored().at(2)).get_faceAuth(), accessrules::kFaceTempPanelAuth);
    // 3 << 10 is 3072, which is 1024 + 2048: two codes added together are not a code of the list.
    // 1 << 24 is a single bit but is not listed either. Both times the 8192 already shown by panel
    // remains.
    QCOMPARE(inoutpolicy::shown(panel, storedPolicy(4, "Odd", 122, 3 << 10, {})).get_faceAuth(), 8192);
    QCOMPARE(inoutpolicy::shown(panel, storedPolicy(4, "Odd", 122, 1 << 24, {})).get_faceAuth(), 8192);
}

// An added policy starts with the given name and with no boxes, doors or week, but takes over the
// device type and face code on screen. Choosing a device type is then tried on that result.
void tst_InOutPolicyForm::addAndDeviceType()
{
    InOutPolicyForm current = inoutpolicy::shown(InOutPolicyForm(), stored().at(1));
    // Differs from the stored policy's 124, so the checks below prove that the shown values are
    // carried over, not the stored ones.
    current.deviceType = 122;
    current.faceAuth = 2048;
    const InOutPolicyForm added = inoutpolicy::added(current, QStringLiteral("New policy2"));
    QCOMPARE(added.get_name(), std::string("New policy2"));
    QCOMPARE(inoutpolicy::boxesOf(added), (std::vector<bool>{false, false, false, false}));
    QVERIFY(added.get_doors().empty());
    QVERIFY(added.get_week().empty());
    QCOMPARE(added.get_deviceType(), 122);
    QCOMPARE(added.get_faceAuth(), 2048);

    // Device type 123 has one fixed code, so the 2048 carried so far is replaced.
    const InOutPolicyForm temperature = inoutpolicy::withDeviceType(added, 123);
    QCOMPARE(temperature.get_faceAuth(), accessrules::kFaceTempPanelAuth);
    QVERIFY(inoutpolicy::faceAuthFixed(123));
    // Leaving it keeps the code, which the operator may then change.
    QCOMPARE(inoutpolicy::withDeviceType(temperature, 122).get_faceAuth(), accessrules::kFaceTempPanelAuth);
    QVERIFY(!inoutpolicy::faceAuthFixed(122));
}

void tst_InOutPolicyForm::heldDoorsAreOtherPolicies()
{
    // The policy's own doors are left out: without policy 1, only the door of policy 2 remains.
    QCOMPARE(inoutpolicy::heldDoors(stored(), 1), (std::set<std::string>{"panel-1"}));
    // The unset id matches no stored policy, so nothing is left out and the doors of both are
    // held.
    QCOMPARE(inoutpolicy::heldDoors(stored(), telvar::kUnsetInt),
             (std::set<std::string>{"door-1", "door-2", "panel-1"}));
}

// For a controller the written authType is the sum of the ticked boxes. Card is 1 and manual input
// adds 8, giving 9; password with card-and-password gives 2 + 4 = 6.
void tst_InOutPolicyForm::policyWritten_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("authType");
    QTest::newRow("card") << Edit([](InOutPolicyForm &) {}) << 1;
    QTest::newRow("card and manual input") << Edit([](InOutPolicyForm &f) { f.manualInput = true; }) << 9;
    QTest::newRow("password, card and password") << Edit([](InOutPolicyForm &f) {
        f.readCard = false;
        f.password = true;
        f.cardAndPassword = true;
    }) << 6;
    // Card is still ticked from savable(), which would give 1 for a controller. The expected 65536
    // shows that the boxes are ignored for this device type.
    QTest::newRow("a face panel writes its code, not the boxes") << Edit([](InOutPolicyForm &f) {
        f.deviceType = 122;
        f.faceAuth = 65536;
    }) << 65536;
}

void tst_InOutPolicyForm::policyWritten()
{
    QFETCH(Edit, edit);
    QFETCH(int, authType);
    InOutPolicyForm form = savable();
    // Set before the edit, and no row changes the name, so every row also checks that the blanks
    // are trimmed on writing.
    form.name = "  Back  ";
    edit(form);
    // The id is handed in by the caller, here one that stored() does not use.
    const ST_MSGDoorAuthStrategy policy = inoutpolicy::policyOf(form, 7);
    QCOMPARE(policy.get_strategyId(), 7);
    QCOMPARE(policy.get_name(), std::string("Back"));
    QCOMPARE(policy.get_authType(), authType);
    QCOMPARE(policy.get_deviceType(), form.get_deviceType());
    QCOMPARE(policy.get_doorList(), form.get_doors());
    QVERIFY(policy.get_timePeriods() == form.get_week());
    // Written and shown again, the state is the same.
    QVERIFY(inoutpolicy::shown(form, policy).get_doors() == form.get_doors());
    // Checked as a stored policy, with pending false: what was written must be savable again
    // without any change.
    QCOMPARE(inoutpolicy::check(inoutpolicy::shown(form, policy), false, stored()), Problem::None);
}

// No widget is used, so the test runs on a core application and needs no display.
QTEST_GUILESS_MAIN(tst_InOutPolicyForm)
#include "tst_inoutpolicyform.moc"
