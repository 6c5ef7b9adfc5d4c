#pragma once

// The IO linkage lists' rows as plain data, and how they turn into the
// records the area's strategy and advanced parameters carry and back: no
// widget is involved, so the rules are tested as round trips.

#include "message/peoplecountmessages.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <string>
#include <vector>

// One row of the IO-output list (flow prevention): a device's outputs
// switched for one interval (seconds).
struct IOOutputRow
{
    QString uid;
    QList<int> ports;
    int interval = 3;
};

// One row of the event-clearing list: inputs of a device whose alarm of a
// type clears the area's count.
struct IOClearRow
{
    int alarmType = 0;
    QString uid;
    QList<int> ports;
};

// One row of the IO-input linkage table: inputs of a device linked to one
// event with its parameter.
struct IOInputRow
{
    QString deviceUid;
    QList<int> ports;
    int event = 1;
    bool enable = false;
    QString param;                 // event 1: persons, "-" in front for leaving
    std::vector<std::string> doors; // event 4: the face panels' first channels
};

namespace IOLinkageRows {

// One row per device and interval, devices in uid order, intervals rising,
// ports in the records' order: every output keeps the interval it was
// stored with.
QVector<IOOutputRow> outputRows(const std::vector<TelvarTargetFlowControlStrategyLinkDevice> &records);
// One record per ticked port, rows in order. False (records incomplete)
// when a row has ticked ports and no device.
bool outputRecords(const QVector<IOOutputRow> &rows, std::vector<TelvarTargetFlowControlStrategyLinkDevice> &records);
// Whether two records name the same output of the same device.
bool hasRepeatedOutput(const std::vector<TelvarTargetFlowControlStrategyLinkDevice> &records);

// Records without a device are left out.
QVector<IOClearRow> clearRows(const std::vector<ST_MSGRegionClearTrigger> &records);
// Rows without a device or without a ticked input are left out.
std::vector<ST_MSGRegionClearTrigger> clearRecords(const QVector<IOClearRow> &rows);
// Whether two records name the same device.
bool hasRepeatedDevice(const std::vector<ST_MSGRegionClearTrigger> &records);

// One row per device, event, parameter, enable and doors (devices in uid
// order, events rising, then as first met walking the ports upwards), so
// that a stored map comes back whole when the rows are read again.
QVector<IOInputRow> inputRows(const TelvarIoInputLinkageMap &map);
// The rows' map (rows without a device or a ticked input left out). False
// when two rows give one input of one device the same event: out is then
// incomplete and must not be sent.
bool inputMap(const QVector<IOInputRow> &rows, TelvarIoInputLinkageMap &out);

} // namespace IOLinkageRows
