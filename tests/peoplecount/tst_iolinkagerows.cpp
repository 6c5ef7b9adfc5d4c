// The IO linkage lists' rows and records as round trips: stored records
// become rows and the rows the same records again.

#include "peoplecount/io/iolinkagerows.h"

#include <QtTest/QtTest>

namespace {

// One record stands for a single output port of a device; a row of the list gathers several of
// them.
TelvarTargetFlowControlStrategyLinkDevice output(const char *uid, int port, int interval)
{
    TelvarTargetFlowControlStrategyLinkDevice r;
    r.channel_uid = uid;
    r.io_port = port;
    r.io_interval_time = interval;
    return r;
}

// The stored enable flag is a number, so the bool becomes 1 or 0. The door list is taken by value
// and moved into the event.
ST_MSGIoInputLinkageEvent linkEvent(int type, bool enable, const char *param = "", std::vector<std::string> doors = {})
{
    ST_MSGIoInputLinkageEvent e;
    e.eventType = type;
    e.enable = enable ? 1 : 0;
    e.param = param;
    e.channelUidList = std::move(doors);
    return e;
}

using Outputs = std::vector<TelvarTargetFlowControlStrategyLinkDevice>;

// Records in a canonical order, for comparing what came back.
QStringList canonical(const Outputs &records)
{
    // Each record becomes one text and the texts are sorted, so two lists are equal when they hold
    // the same records, repeated ones included, in whatever order.
    QStringList out;
    for (const auto &r : records)
        out << QStringLiteral("%1:%2:%3").arg(QString::fromStdString(r.get_channel_uid())).arg(r.get_io_port()).arg(r.get_io_interval_time());
    out.sort();
    return out;
}

} // namespace

// Qt Test keeps column values in its meta type system, so both types must be declared before
// addColumn and QFETCH use them, and outside the unnamed namespace.
Q_DECLARE_METATYPE(Outputs)
Q_DECLARE_METATYPE(TelvarIoInputLinkageMap)

class tst_IOLinkageRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void outputsRoundTrip_data();
    void outputsRoundTrip();
    void outputRowsGroupByDeviceAndInterval();
    void outputRowWithoutDeviceIsRefused();
    void clearRowsLeaveOutEmptyDevicesAndPorts();
    void inputMapRoundTrip_data();
    void inputMapRoundTrip();
    void inputRowsOrder();
    void repeatedInputEventIsRefused();
};

void tst_IOLinkageRows::outputsRoundTrip_data()
{
    QTest::addColumn<Outputs>("records");
    QTest::newRow("none") << Outputs{};
    QTest::newRow("one device, one interval") << Outputs{output("ipc-001", 1, 5), output("ipc-001", 2, 5)};
    // A row has one interval for all its ports, so this device needs two rows, {1, 2} with 5 and
    // {3} with 9, and must still come back as three records.
    QTest::newRow("one device, two intervals") << Outputs{output("nvr-005", 1, 5), output("nvr-005", 2, 5), output("nvr-005", 3, 9)};
    QTest::newRow("two devices out of order") << Outputs{output("nvr-005", 4, 30), output("ipc-001", 1, 10), output("nvr-005", 1, 30)};
}

void tst_IOLinkageRows::outputsRoundTrip()
{
    QFETCH(Outputs, records);
    Outputs back;
    // The conversion reports success by its return value and fills the second argument, so the
    // result is checked before the records are compared.
    QVERIFY(IOLinkageRows::outputRecords(IOLinkageRows::outputRows(records), back));
    QCOMPARE(canonical(back), canonical(records));
}

void tst_IOLinkageRows::outputRowsGroupByDeviceAndInterval()
{
    const QVector<IOOutputRow> rows = IOLinkageRows::outputRows(
            {output("B", 1, 5), output("A", 2, 5), output("A", 1, 5), output("A", 3, 9)});
    // Four records make three rows: ports 2 and 1 of A share interval 5, port 3 of A has 9, and B
    // stands alone.
    QCOMPARE(rows.size(), 3);
    // Devices in uid order, the records' port order kept, every output with its interval.
    QCOMPARE(rows[0].uid, QString("A"));
    // The ports stay as stored, 2 before 1; sorting them would break this.
    QCOMPARE(rows[0].ports, (QList<int>{2, 1}));
    QCOMPARE(rows[0].interval, 5);
    QCOMPARE(rows[1].uid, QString("A"));
    QCOMPARE(rows[1].ports, QList<int>{3});
    QCOMPARE(rows[1].interval, 9);
    QCOMPARE(rows[2].uid, QString("B"));
    // Device and port alone make an output a repeat; the different intervals 5 and 9 do not save
    // it.
    QVERIFY(IOLinkageRows::hasRepeatedOutput({output("A", 1, 5), output("A", 1, 9)}));
    QVERIFY(!IOLinkageRows::hasRepeatedOutput({output("A", 1, 5), output("B", 1, 5)}));
}

void tst_IOLinkageRows::outputRowWithoutDeviceIsRefused()
{
    Outputs records;
    // Ticked ports with no device have nowhere to go, so the conversion fails instead of dropping
    // them silently.
    QVERIFY(!IOLinkageRows::outputRecords({IOOutputRow{QString(), {1, 2}, 3}}, records));
    // A row without ticked outputs adds nothing, device or not.
    records.clear();
    QVERIFY(IOLinkageRows::outputRecords({IOOutputRow{QString(), {}, 3}, IOOutputRow{"ipc-001", {}, 3}}, records));
    QVERIFY(records.empty());
}

void tst_IOLinkageRows::clearRowsLeaveOutEmptyDevicesAndPorts()
{
    ST_MSGRegionClearTrigger a;
    a.alarm_type_code = 2000;
    a.chn_uid = "ipc-001";
    a.io_ports = {1, 2};
    ST_MSGRegionClearTrigger empty;
    // This record has a port but no device uid, the case that must not become a row.
    empty.alarm_type_code = 2000;
    empty.io_ports = {1};
    const QVector<IOClearRow> rows = IOLinkageRows::clearRows({empty, a});
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].ports, (QList<int>{1, 2}));
    // The opposite case is added on the way back: a device without ports, which must not become a
    // record.
    const auto back = IOLinkageRows::clearRecords(rows + QVector<IOClearRow>{IOClearRow{2000, "nvr-005", {}}});
    QCOMPARE(int(back.size()), 1);
    // Comparing the encoded form checks the encoded fields at once, without naming them.
    QCOMPARE(back[0].toCbor(), a.toCbor());
    QVERIFY(IOLinkageRows::hasRepeatedDevice({a, a}));
}

void tst_IOLinkageRows::inputMapRoundTrip_data()
{
    QTest::addColumn<TelvarIoInputLinkageMap>("map");
    TelvarIoInputLinkageMap one;
    one["ipc-001"][1].push_back(linkEvent(1, true, "-5"));
    QTest::newRow("one correction") << one;
    TelvarIoInputLinkageMap events;
    events["ipc-001"][1] = {linkEvent(2, true)};
    // One input can hold several events, and door linkage differs from input 1 in its enable flag,
    // so the two inputs cannot share a row for it.
    events["ipc-001"][3] = {linkEvent(2, false), linkEvent(1, true, "-5")};
    events["ipc-001"][4] = {linkEvent(1, true, "12")};
    QTest::newRow("several events and parameters on one device") << events;
    TelvarIoInputLinkageMap devices;
    devices["fpa-040"][2] = {linkEvent(4, true, "", {"fpa-040#1"}), linkEvent(3, true)};
    devices["alm-006"][1] = {linkEvent(4, true, "", {"fpa-040#1", "fpt-041#1"})};
    // The same event on the same device, but with fewer doors than input 1; merging the two inputs
    // into one row would give one of them the wrong doors.
    devices["alm-006"][2] = {linkEvent(4, true, "", {"fpa-040#1"})};
    QTest::newRow("doors differ per input") << devices;
}

void tst_IOLinkageRows::inputMapRoundTrip()
{
    QFETCH(TelvarIoInputLinkageMap, map);
    TelvarIoInputLinkageMap back;
    QVERIFY(IOLinkageRows::inputMap(IOLinkageRows::inputRows(map), back));
    // The maps are wrapped in a message because its encoded form allows a single comparison over
    // all devices, inputs and events.
    ST_MSGRegionAdvancedParam a;
    a.io_input_linkage_map = map;
    ST_MSGRegionAdvancedParam b;
    b.io_input_linkage_map = back;
    // Within a port the events may come back in another order of rows; compare per port by event.
    for (auto &[device, ports] : a.io_input_linkage_map)
        for (auto &[port, list] : ports)
            std::sort(list.begin(), list.end(), [](const auto &x, const auto &y) { return x.get_eventType() < y.get_eventType(); });
    for (auto &[device, ports] : b.io_input_linkage_map)
        for (auto &[port, list] : ports)
            std::sort(list.begin(), list.end(), [](const auto &x, const auto &y) { return x.get_eventType() < y.get_eventType(); });
    // The event type alone is enough as sort key above, since no input in the rows holds the same
    // type twice.
    QCOMPARE(b.toCbor(), a.toCbor());
}

void tst_IOLinkageRows::inputRowsOrder()
{
    TelvarIoInputLinkageMap map;
    map["B-dev"][1] = {linkEvent(1, true, "3")};
    map["A-dev"][1] = {linkEvent(2, true)};
    map["A-dev"][3] = {linkEvent(2, false), linkEvent(1, true, "-5")};
    const QVector<IOInputRow> rows = IOLinkageRows::inputRows(map);
    // Five things could be counted here, but rows are split by device, event and setting: three
    // for A-dev and one for B-dev.
    QCOMPARE(rows.size(), 4);
    // A first; within it events rising: the correction, then door linkage
    // on as stored on port 1 (enabled) and on port 3 (not): two rows.
    QCOMPARE(rows[0].deviceUid, QString("A-dev"));
    // On port 3 the correction is stored after the door linkage, yet its row comes first, so the
    // order follows the event number and not the stored list.
    QCOMPARE(rows[0].event, 1);
    QCOMPARE(rows[0].param, QString("-5"));
    QCOMPARE(rows[0].ports, QList<int>{3});
    QCOMPARE(rows[1].event, 2);
    QVERIFY(rows[1].enable);
    QCOMPARE(rows[1].ports, QList<int>{1});
    QCOMPARE(rows[2].event, 2);
    QVERIFY(!rows[2].enable);
    QCOMPARE(rows[3].deviceUid, QString("B-dev"));
}

void tst_IOLinkageRows::repeatedInputEventIsRefused()
{
    IOInputRow a{"ipc-001", {2}, 1, true, "3", {}};
    // It meets the row above only on input 2, and its enable flag and parameter differ; one shared
    // input with the same event is enough to refuse the whole set.
    IOInputRow b{"ipc-001", {2, 4}, 1, false, "-1", {}};
    TelvarIoInputLinkageMap out;
    QVERIFY(!IOLinkageRows::inputMap({a, b}, out));
    // Another event on the same input is fine; rows without device or input are left out.
    IOInputRow c{"ipc-001", {2}, 3, true, {}, {}};
    IOInputRow noDevice{QString(), {1}, 1, true, "1", {}};
    IOInputRow noPort{"ipc-002", {}, 1, true, "1", {}};
    // Emptied so that the sizes below count only what the second call adds.
    out.clear();
    QVERIFY(IOLinkageRows::inputMap({a, c, noDevice, noPort}, out));
    // The row for ipc-002 has no input and must not leave an empty entry for its device behind.
    QCOMPARE(int(out.size()), 1);
    // Events 1 and 3 both land on input 2, which shows that rows are added to an input's list and
    // do not replace it.
    QCOMPARE(int(out["ipc-001"][2].size()), 2);
}

QTEST_GUILESS_MAIN(tst_IOLinkageRows)
#include "tst_iolinkagerows.moc"
