#pragma once

// What the permission-group pages show and send, without widgets: the rows
// of the group list and of both permission queries, the workbook rows of the
// two exports, the name rules of a group, and a group's person libraries
// from the person tree's ticked nodes.

#include "clientlib/widgets/zntabledata.h"
#include "dm/accessgrouprecords.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVector>

#include <functional>
#include <vector>

struct NODE;
class TelvarGetAccessControlArchiveResponseMessage;
class TelvarGetAccessControlDoorResponseMessage;
class TelvarGetAccessControlGroupSummaryResponseMessage;

namespace permissionrows {

// A period's name by its id ("" when none has it).
using PeriodName = std::function<QString(int periodId)>;
// A person library's name by its id ("" when unknown).
using LibraryName = std::function<QString(int libraryId)>;

// The number a row shows: rows continue across pages.
int ordinal(int pageNo, int pageSize, int index);

QVector<ZNTableColumn> groupColumns();
QVector<ZNTableColumn> personColumns();
// The passable doors of a person (byPerson) or the doors carrying permissions.
QVector<ZNTableColumn> doorColumns(bool byPerson);

// The group list: row id the group id, then name, doors, persons, period,
// openings ("TK_NoLimit" for 0).
QVector<ZNTableRow> groupRows(const TelvarGetAccessControlGroupSummaryResponseMessage &page, const PeriodName &period);
// Persons: with withId the row's key is the person id (the person list);
// the library name through the translator.
QVector<ZNTableRow> personRows(const TelvarGetAccessControlArchiveResponseMessage &page, bool withId,
                               const LibraryName &library);
// Doors of a person: door, device, group, period, openings, validity, in
// force, upload state. The door list (byPerson false): keyed by the door's
// uid, door, device, group.
QVector<ZNTableRow> doorRows(const TelvarGetAccessControlDoorResponseMessage &page, bool byPerson,
                             const PeriodName &period);

// Workbook rows: the headers, then a row per entry. The library names as
// stored (raw keys stay raw), validity as received.
using SheetRows = QList<QList<QVariant>>;
SheetRows doorSheet(const std::vector<ST_MSGACDoorPermission> &doors, const PeriodName &period);
SheetRows personSheet(const std::vector<ST_MSGACArchiveInfo> &persons, const LibraryName &library);

QString genderText(int gender);
QString doorName(const std::string &uid);
QString deviceNameOfDoor(const std::string &uid);

// The first refusal of a group's form as a text key, "" when it passes:
// Save checks the name's length before the doors, Upload after them.
QString saveRefusal(const ST_MSGACGroupInfo &info);
QString uploadRefusal(const ST_MSGACGroupInfo &info);

// The person libraries of the ticked nodes of a person tree: a ticked
// library (one part uid, fully ticked) is taken whole; ticked persons
// ("code#id") of a library not taken whole are listed. Codes map to ids
// through groupIdByCode (-99999 for an unknown code, then left out).
ACPersonGroupMap personGroupMapOf(const QVector<NODE> &checked, const std::function<int(const QString &code)> &groupIdByCode);
// How many persons the ticked nodes hold.
int personCountOf(const QVector<NODE> &checked);

// The uid of the door a door-tree node stands for: a controller door's
// channel, a face panel's first channel; empty for any other node.
std::string doorUidOfNode(const NODE &node);

} // namespace permissionrows
