// The open-door passwords tab's edit state without widgets: which
// passwords' doors are known, what a read, a tick, an add and a delete do
// to them, and the map request the state writes.

#include "access/settings/passworddoors.h"
#include "dm/accessrecords.h"

#include <QtTest/QtTest>

using passworddoors::Choices;
using passworddoors::Door;
using passworddoors::Doors;

namespace {

const Door kFront{"door-1", 7, QStringLiteral("Front")};
const Door kBack{"door-2", 7, QStringLiteral("Back")};
const Door kHall{"door-3", 8, QStringLiteral("Hall")};

} // namespace

class tst_PasswordDoors : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readKeepsOnlyOfferedDoors();
    void unknownPasswordTakesNoChoice();
    void addedAndDeleted();
    void mapWritten();
};

void tst_PasswordDoors::readKeepsOnlyOfferedDoors()
{
    // The map names a door the tree does not offer: not the tab's to write.
    const Choices read = passworddoors::withRead({}, 4, {"door-3", "door-9", "door-1"}, {kFront, kBack, kHall});
    QVERIFY(passworddoors::known(read, 4));
    QCOMPARE(*passworddoors::doorsOf(read, 4), (Doors{kFront, kHall}));
    QVERIFY(passworddoors::doorsOf(read, 5) == nullptr);
    QCOMPARE(passworddoors::check(read), passworddoors::Problem::None);
    QCOMPARE(passworddoors::check({}), passworddoors::Problem::NothingKnown);
}

void tst_PasswordDoors::unknownPasswordTakesNoChoice()
{
    Choices choices = passworddoors::withRead({}, 4, {}, {kFront});
    choices = passworddoors::withChosen(choices, 5, {kBack});
    QVERIFY(!passworddoors::known(choices, 5));
    choices = passworddoors::withChosen(choices, 4, {kBack});
    QCOMPARE(*passworddoors::doorsOf(choices, 4), Doors{kBack});
}

void tst_PasswordDoors::addedAndDeleted()
{
    Choices choices = passworddoors::withAdded({}, 9);
    QVERIFY(passworddoors::known(choices, 9));
    QVERIFY(passworddoors::doorsOf(choices, 9)->empty());
    QCOMPARE(passworddoors::check(choices), passworddoors::Problem::None);
    choices = passworddoors::withoutPassword(choices, 9);
    QVERIFY(!passworddoors::known(choices, 9));
    QCOMPARE(passworddoors::check(choices), passworddoors::Problem::NothingKnown);
}

void tst_PasswordDoors::mapWritten()
{
    Choices choices = passworddoors::withRead({}, 6, {"door-2"}, {kFront, kBack});
    choices = passworddoors::withAdded(choices, 2);
    choices = passworddoors::withChosen(choices, 2, {kFront, kHall});
    const std::vector<ST_MSGACOpenDoorPasswordIDByChnUID> list = passworddoors::mapOf(choices, "cmu-1");
    QCOMPARE(list.size(), size_t(2));
    QCOMPARE(list[0].get_passwordId(), 2);
    QCOMPARE(list[0].get_doors().size(), size_t(2));
    QCOMPARE(list[0].get_doors()[1].get_channelUid(), std::string("door-3"));
    QCOMPARE(list[0].get_doors()[1].get_deviceId(), 8);
    QCOMPARE(list[0].get_doors()[1].get_serverUid(), std::string("cmu-1"));
    QCOMPARE(list[1].get_passwordId(), 6);
    QCOMPARE(list[1].get_doors().size(), size_t(1));
    QCOMPARE(passworddoors::doorNames(choices), (QStringList{"Front", "Hall", "Back"}));
    // A password known with no door is written with none: its doors are cleared.
    choices = passworddoors::withChosen(choices, 6, {});
    QVERIFY(passworddoors::mapOf(choices, "cmu-1")[1].get_doors().empty());
}

QTEST_GUILESS_MAIN(tst_PasswordDoors)
#include "tst_passworddoors.moc"
