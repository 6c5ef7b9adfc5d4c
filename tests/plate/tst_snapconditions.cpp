// The person and vehicle search's condition rules: the time range the
// edits keep, the page a paging bar asks, the request both panels make and
// the colour icons.

#include "message/platemessages.h"
#include "plate/snapconditions.h"

#include <QtTest/QtTest>

namespace {

const QDateTime kBase(QDate(2026, 6, 15), QTime(8, 30, 0));

struct RangeCase
{
    bool startChanged;
    int changedDays; // the changed end, in days from the other end's start value
    bool moves;
    QDateTime expected; // the other end afterwards
};

} // namespace

Q_DECLARE_METATYPE(RangeCase)
Q_DECLARE_METATYPE(snapconditions::Panels)

class tst_SnapConditions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void followRange_data();
    void followRange();
    void pageAsked_data();
    void pageAsked();
    void request_data();
    void request();
};

void tst_SnapConditions::followRange_data()
{
    QTest::addColumn<RangeCase>("c");
    // The other end stays at kBase; the changed one lies changedDays away
    // (towards the past for a start, the future for an end).
    QTest::newRow("start 28 days before: kept") << RangeCase{true, -28, false, kBase};
    QTest::newRow("start on the end: kept") << RangeCase{true, 0, false, kBase};
    QTest::newRow("start 40 days before: end follows a month") << RangeCase{true, -40, true, kBase.addDays(-40).addMonths(1)};
    QTest::newRow("start after the end: end follows") << RangeCase{true, 2, true, kBase.addDays(2).addMonths(1)};
    QTest::newRow("end 28 days after: kept") << RangeCase{false, 28, false, kBase};
    QTest::newRow("end 29 days after: start follows") << RangeCase{false, 29, true, kBase.addDays(29).addMonths(-1)};
    QTest::newRow("end before the start: start follows") << RangeCase{false, -1, true, kBase.addDays(-1).addMonths(-1)};
}

void tst_SnapConditions::followRange()
{
    QFETCH(RangeCase, c);
    const QDateTime changed = kBase.addDays(c.changedDays);
    QDateTime other = kBase;
    QCOMPARE(snapconditions::followRange(changed, c.startChanged, other), c.moves);
    QCOMPARE(other, c.expected);
    // The moved end's own change notice runs the rule again, which gives the
    // changed end its value back (a month is more than 28 days): no edit
    // changes again, so the rounds end.
    QDateTime again = changed;
    snapconditions::followRange(other, !c.startChanged, again);
    QCOMPARE(again, changed);
}

void tst_SnapConditions::pageAsked_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("askedPage");
    QTest::addColumn<int>("askedSize");
    QTest::newRow("page 0") << 0 << 20 << 1 << 50;
    QTest::newRow("negative page") << -3 << 100 << 1 << 50;
    QTest::newRow("size below 10") << 3 << 5 << 3 << 50;
    QTest::newRow("size 10 kept") << 2 << 10 << 2 << 10;
    QTest::newRow("plain") << 4 << 50 << 4 << 50;
}

void tst_SnapConditions::pageAsked()
{
    QFETCH(int, page);
    QFETCH(int, size);
    snapconditions::pageAsked(page, size);
    QTEST(page, "askedPage");
    QTEST(size, "askedSize");
}

void tst_SnapConditions::request_data()
{
    using P = snapconditions::Panels;
    QTest::addColumn<P>("panels");
    QTest::addColumn<int>("imageType");
    QTest::addColumn<std::vector<int>>("list"); // colours, or cycling
    QTest::addColumn<int>("first");             // brand, or gender
    QTest::addColumn<int>("second");            // vehicle type, or age group

    P all;
    QTest::newRow("vehicles, all colours") << all << 4 << std::vector<int>{-99999} << -99999 << -99999;
    P redOnly;
    redOnly.checkedColors = {5};
    QTest::newRow("select-all wins over one button") << redOnly << 4 << std::vector<int>{-99999} << -99999 << -99999;
    P blackBlue;
    blackBlue.allColors = false;
    blackBlue.checkedColors = {2, 0};
    blackBlue.brand = 12;
    blackBlue.vehicleType = 3;
    QTest::newRow("black and blue in button order") << blackBlue << 4 << std::vector<int>{2, 0} << 12 << 3;
    P none;
    none.allColors = false;
    QTest::newRow("no colour checked") << none << 4 << std::vector<int>{-99999} << -99999 << -99999;
    P persons;
    persons.vehicles = false;
    persons.checkedCycling = {2, 3, 1};
    QTest::newRow("pedestrians, every cycling kind") << persons << 2 << std::vector<int>{-99999} << -99999 << -99999;
    P riders = persons;
    riders.checkedCycling = {2, 1};
    riders.gender = 2;
    riders.ageGroup = 3;
    QTest::newRow("bicycle and none, female, age 3") << riders << 2 << std::vector<int>{2, 1} << 2 << 3;
    P noCycling = persons;
    noCycling.checkedCycling.clear();
    QTest::newRow("no cycling kind") << noCycling << 2 << std::vector<int>{-99999} << -99999 << -99999;
}

void tst_SnapConditions::request()
{
    QFETCH(snapconditions::Panels, panels);
    QFETCH(int, imageType);
    QFETCH(std::vector<int>, list);
    TelvarGetSnapInfoRequestMessage req;
    snapconditions::fillRequest(panels, req);
    QCOMPARE(req.get_image_types(), std::vector<int>{imageType});
    const TelvarRetrievalVehicle unsetVehicle;
    const TelvarRetrievalPerson unsetPerson;
    if (imageType == 4) {
        const TelvarRetrievalVehicle &v = req.get_vehicle();
        QCOMPARE(v.get_colors(), list);
        QTEST(v.get_brand(), "first");
        QTEST(v.get_vehicle_type(), "second");
        // Never set by this page: direction, orientation, country, plate.
        QCOMPARE(v.get_move_direction(), -99999);
        QCOMPARE(v.get_orientation(), -99999);
        QCOMPARE(v.get_country(), -99999);
        QVERIFY(v.get_plate().empty());
        QVERIFY(req.get_person() == unsetPerson);
    } else {
        const TelvarRetrievalPerson &p = req.get_person();
        QCOMPARE(p.get_cycling(), list);
        QTEST(p.get_gender(), "first");
        QTEST(p.get_age_group(), "second");
        QVERIFY(req.get_vehicle() == unsetVehicle);
    }
}

QTEST_MAIN(tst_SnapConditions)
#include "tst_snapconditions.moc"
