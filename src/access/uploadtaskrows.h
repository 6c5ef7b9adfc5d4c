#pragma once

// What the upload progress dialog shows of a task, without widgets: the
// columns of a task type, its rows from the request that started it, the
// row an item of a progress notice updates and the text it shows there.

#include "clientlib/widgets/zntabledata.h"

#include <QtCore/QString>
#include <QtCore/QVector>

#include <vector>

class ST_MSGACUploadItemState;
class ST_MSGDoorAuthStrategy;
class TelvarSetAccessControlTimeRequestMessage;
class TelvarSetAccessControlTimeResponseMessage;
class TelvarSetAccessControlUploadDataRequestMessage;
class TelvarRequestMessage;
class TelvarSetAccessControlOpenDoorPasswordMapDeviceRequestMessage;

namespace uploadtask {

// The columns of a task type, titles translated.
QVector<ZNTableColumn> columns(int taskType);
// Whether a task type's rows carry a check box: the controller tasks (0, 4,
// 5, 8) do, the permission groups' (1 to 3) and the passwords' (6) do not.
bool rowsCheckable(int taskType);

// The data types a task of type 8 writes for the operator's list:
// device parameters (4) become the clock, the in/out policies and the
// holidays (10, 12, 13) at the end.
std::vector<int> effectiveDataTypes(const std::vector<int> &asked);

// The text of a data type ("" for an unknown code) and of an item state
// (TK_UploadFailed for a code outside the table), translated.
QString dataTypeText(int dataType);
QString stateText(int state);
// The state text and, for counted data (1 to 3) with both counts, "(n%)".
QString progressText(const ST_MSGACUploadItemState &item);

// The row key an item of a task of that type updates.
QString itemKey(int taskType, const ST_MSGACUploadItemState &item);

// The rows of a clock task (one per controller of the answer) and of an
// upload (per door, one per effective data type), the last column
// "TK_Uploading".
QVector<ZNTableRow> clockRows(const TelvarSetAccessControlTimeRequestMessage &request,
                              const TelvarSetAccessControlTimeResponseMessage &response);
QVector<ZNTableRow> uploadRows(const TelvarSetAccessControlUploadDataRequestMessage &request);
// The rows of a permission-group upload (task types 1 to 3): one per door
// of the group in the request (an added or changed group) or of the groups
// it names, as the session's summary cache holds them; false when the
// request is of no such type.
bool groupRows(int taskType, const TelvarRequestMessage &request, QVector<ZNTableRow> &rows);
// The rows of a policy's upload: one per door, keyed by its channel uid.
QVector<ZNTableRow> policyRows(const ST_MSGDoorAuthStrategy &policy);
// The rows of a password upload: one per door over every password's doors,
// in first-seen order, keyed by its channel uid.
QVector<ZNTableRow> passwordRows(const TelvarSetAccessControlOpenDoorPasswordMapDeviceRequestMessage &request);

} // namespace uploadtask
