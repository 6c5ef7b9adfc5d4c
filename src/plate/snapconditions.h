#pragma once


// The rules of the person and vehicle search's conditions, without widgets:
// the time range the two edits keep and the request a search page sends
// (the colour and cycling codes with their icons are the client library's,
// SnapAttributeNames).

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <map>
#include <string>
#include <vector>

class TelvarGetSnapInfoRequestMessage;
struct NODE;

namespace snapconditions {

constexpr int kPageSize = 50;
constexpr int kVehicleImage = 4;
constexpr int kPersonImage = 2;

// The other end of the range after one end changed: the search period's
// rule (SearchPeriod::follow). Returns whether it moved.
bool followRange(const QDateTime &changed, bool startChanged, QDateTime &other);

// A record's time ("yyyy-MM-dd hh:mm:ss") in the display format chosen;
// a time of another form as it came.
QString displayTime(const std::string &time);

// A page asked by the paging bar: pages below 1 ask page 1 of 50, sizes
// below 10 become 50.
void pageAsked(int &page, int &size);

// What the condition panels hold.
struct Panels
{
    bool vehicles = true;
    // Vehicles.
    int brand = -99999, vehicleType = -99999, direction = -99999, orientation = -99999;
    QString plate;
    bool allColors = true;
    QVector<int> checkedColors; // codes, button order
    // Pedestrians.
    int gender = -99999, ageGroup = -99999;
    QVector<int> checkedCycling; // codes, box order
};

// The conditions part of a request: image type, and the vehicle or the
// person record (the other left unset).
void fillRequest(const Panels &panels, TelvarGetSnapInfoRequestMessage &request);

// The checked channels of a device tree grouped by the connection of their
// device's analysis server: 0 ready, 1 nothing checked, 2 no channel with a
// reachable server (those are left out with a warning), 3 one channel took
// more than 3 s to place (what was placed stays in out).
int groupByAnalysisServer(const QVector<NODE> &checked, std::map<long, std::vector<std::string>> &out);

} // namespace snapconditions
