#pragma once

// What the live door page and the access record search show, without
// widgets: the status texts of records, the table columns and rows, the
// door state icons and what each state counts as, the door state dialog's
// rows, the filter chip's text, the search's span rule and card check, and
// the door a tree node stands for.

#include "clientlib/widgets/zntabledata.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <string>

struct NODE;
class ST_MSGACAccessControlRecordDetail;
class ST_MSGACAccessControlRecordSummary;
class ST_MSGACDoorStatus;
class ST_MSGACRealTimeRecord;

namespace accessrows {

// The translated status text of a record type and status code; empty for a
// pair without one.
QString recordStatusText(int recordType, int statusCode);
// The key of that status text; empty for none.
QString recordStatusKey(int recordType, int statusCode);
// The verification mode ("TK_VerificationMode" column) of a record type.
QString verificationModeText(int recordType);

// The live record list.
QVector<ZNTableColumn> liveColumns();
ZNTableRow liveRow(const ST_MSGACRealTimeRecord &record, int number);

// The search's two tables; rows numbered from firstNumber.
QVector<ZNTableColumn> detailColumns();
QVector<ZNTableColumn> summaryColumns();
ZNTableRow detailRow(const ST_MSGACAccessControlRecordDetail &record, int number);
ZNTableRow summaryRow(const ST_MSGACAccessControlRecordSummary &record, int number);
QString temperatureText(float temperature);
QString maskText(int maskState);

// Door states: the icon (a resource path) and which counter a live record
// in that state adds to.
enum class Counted { None, Open, Close };
QString doorStateIcon(int doorState);
Counted countedAs(int doorState);
QString offlineIcon();
// Whether a door's channel state makes its card offline: 0 alone. A door
// of another state (3, a controller the platform cannot reach) keeps the
// picture of its door state, "unknown" while that is -1.
bool isOfflineChannelState(int state);
// The icon a card in that stored state takes on an access alarm; empty
// when the state keeps its icon.
QString alarmIconFor(int doorState);

// The door state dialog: eleven rows of (number, function, state).
QVector<ZNTableColumn> doorStatusColumns();
QVector<ZNTableRow> doorStatusRows(const ST_MSGACDoorStatus &status, int doorState, bool offline);
QString doorStateKey(int doorState);

// The live filter's entries: the key of filter type 1 to 9 (0 "TK_ALL").
QString filterKey(int filterType);

// Empty, or 1 to 9 digits.
bool isValidCardNumber(const QString &text);

// The door's channel uid of a tree node: a controller's channel, or a face
// panel (its device node or its camera node); empty for any other node.
QString doorUidOf(const NODE &node);
// The doors a ticked node stands for: its door, or every door of a ticked
// controller.
QStringList doorUidsOf(const NODE &node);
// A controller door's handle (device id, channel uid), for the all-door
// operations: only channel nodes of controllers.
bool controllerDoorOf(const NODE &node, int *deviceId, std::string *uid);

// Thousands separators: "1234567" gives "1,234,567".
QString withSeparators(const QString &digits);

} // namespace accessrows
