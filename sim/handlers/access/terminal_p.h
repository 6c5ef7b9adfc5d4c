#pragma once

// What the access terminals' two files share (terminal.cpp the persons, the
// punch history and the pictures; terminalpunches.cpp the punch engine and
// the demo's terminals): the limits and folders, the stored rows and the
// rules of a person.

#include "sim/handlers/access/terminalparts.h"
#include "sim/simrecords.h"

#include <QtCore/QString>

#include <string>

class TelvarDevice;
class TelvarSimTerminalPunchRequestMessage;
class TelvarSimTerminalPunchResponseMessage;

namespace simterminal {

inline constexpr int kMaxWorkNo = 65535;
inline const QString kTimeForm = QStringLiteral("yyyy-MM-dd hh:mm:ss");
// The pictures of the persons the terminals hold, copies of their library
// pictures.
inline const QString kHeldFaceDir = QStringLiteral("terminal/person/");
// The older demo's invented persons' pictures (dropInventedTerminalPersons).
inline const QString kInventedFaceDir = QStringLiteral("terminal/face/");
// The punches' snapshots, drawn when first fetched.
inline const QString kSnapDir = QStringLiteral("terminal/snap/");
// A library person's validity "for ever", as a terminal keeps it.
inline constexpr char kLibraryForEver[] = "1970-01-01 00:00:00";
inline constexpr char kTerminalFrom[] = "2000-01-01 00:00:00";
inline constexpr char kTerminalUntil[] = "2037-12-31 23:59:59";

extern const SimRecords<SimTerminalPerson> kPersons;
extern const SimRecords<SimTerminalPunch> kPunches;

// The access terminal of that id, or null.
const TelvarDevice *terminalOf(SimStore &store, int deviceId);
bool online(const TelvarDevice &d);
bool validCard(const std::string &card);
bool validName(const std::string &name);
bool validValidity(const std::string &begin, const std::string &end);

// The control request that sets the punch engine's pace or injects a punch.
int setPace(SimContext &ctx, const TelvarSimTerminalPunchRequestMessage &req, TelvarSimTerminalPunchResponseMessage &resp);

} // namespace simterminal
