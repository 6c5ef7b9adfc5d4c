#pragma once

// The in/out policy tab's edit state apart from its widgets: what the form
// shows of one policy, changed only by the functions below, loaded from and
// applied to the wire's policy by conversions. The tab binds the plain
// fields to its controls by a FieldBinding table (the field names are the
// table's); the doors and the week come from the door tree and the week
// grid, which the page reads into the state before a save.

#include "dm/accessrecords.h"
#include "dm/telvardata.h"

#include <QtCore/QString>

#include <map>
#include <set>
#include <string>
#include <vector>

class InOutPolicyForm : public TelvarData
{
    TELVAR_RECORD(InOutPolicyForm, TelvarData)
    TELVAR_FIELD(std::string, name)
    // 124 controller, 122 face panel, 123 face temperature panel.
    TELVAR_FIELD(int, deviceType, 124)
    // The face panels' one authentication code (a single bit).
    TELVAR_FIELD(int, faceAuth, telvar::kUnsetInt)
    // The controller's four authentication bits, in bit order.
    TELVAR_FIELD(bool, readCard, false)
    TELVAR_FIELD(bool, password, false)
    TELVAR_FIELD(bool, cardAndPassword, false)
    TELVAR_FIELD(bool, manualInput, false)
    TELVAR_FIELD(std::vector<std::string>, doors)
    TELVAR_FIELD(std::vector<ST_MSGACDaySegment>, week)
};

namespace inoutpolicy {

using Stored = std::map<int, ST_MSGDoorAuthStrategy>;

// Why a save is refused, in the order the form checks.
enum class Problem {
    None,
    NameEmpty,        // blanks alone are no name
    NoAuthentication, // a controller policy with no box ticked
    NameTaken,        // a new policy named as a stored one
    NoDoor,
    TooManySegments, // a day of more than accessrules::kMaxSegmentsPerDay
    NoPeriod,
};

// A controller policy takes the four boxes, a face panel's one code.
bool usesBoxes(int deviceType);
// A face-panel code the tab lists: one bit from 2^10 to 2^23.
bool isFaceCode(int authType);
// The face temperature panel has one code, which the operator cannot change.
bool faceAuthFixed(int deviceType);

// The four boxes as bits 0 to 3, and back.
int encodeBoxes(const std::vector<bool> &boxes);
std::vector<bool> decodeBoxes(int authType);
std::vector<bool> boxesOf(const InOutPolicyForm &form);
InOutPolicyForm withBoxes(InOutPolicyForm form, const std::vector<bool> &boxes);

// The form showing a stored policy. What the policy's kind does not use
// keeps what current shows (the boxes under a face panel's code, the code
// under a controller's boxes), and so does a face code the tab does not list.
InOutPolicyForm shown(const InOutPolicyForm &current, const ST_MSGDoorAuthStrategy &policy);
// A new policy named name: no box ticked, no door, an empty week; the
// device type and the face code stay as current shows them.
InOutPolicyForm added(const InOutPolicyForm &current, const QString &name);
// Another device type chosen: the face temperature panel's fixed code.
InOutPolicyForm withDeviceType(InOutPolicyForm form, int deviceType);

// The doors of the stored policies other than policyId (a door belongs to
// at most one policy).
std::set<std::string> heldDoors(const Stored &stored, int policyId);

// The first refusal of a save; pending: a new policy not stored yet.
Problem check(const InOutPolicyForm &form, bool pending, const Stored &stored);
// The tip's text key of a refusal (null for None).
const char *problemKey(Problem problem);

// The policy the form writes, as id (-99999 for a new one): the name
// trimmed, the authentication of its device type.
ST_MSGDoorAuthStrategy policyOf(const InOutPolicyForm &form, int id);

} // namespace inoutpolicy
