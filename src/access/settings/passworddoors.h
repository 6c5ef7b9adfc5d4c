#pragma once

// The open-door passwords tab's edit state apart from its widgets: the
// doors each password opens, known only for a password whose door map was
// read or that was just added, changed only by the functions below and
// written as the map request's list. A password whose doors are not known
// is not in the state, so a save never replaces assignments the tab did
// not see. The tab has no field a FieldBinding row binds: the door tree
// shows the current password's doors and hands the ticked ones back.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <map>
#include <string>
#include <vector>

class ST_MSGACOpenDoorPasswordIDByChnUID;

namespace passworddoors {

// A door as the tree offers it: its channel, its controller, its name.
struct Door
{
    std::string uid;
    int deviceId = 0;
    QString name;

    bool operator==(const Door &o) const { return uid == o.uid && deviceId == o.deviceId && name == o.name; }
};
using Doors = std::vector<Door>;
// By password id.
using Choices = std::map<int, Doors>;

enum class Problem {
    None,
    NothingKnown, // no password's doors were read: nothing to save
};

bool known(const Choices &choices, int passwordId);
// The doors of a known password; null for one not known.
const Doors *doorsOf(const Choices &choices, int passwordId);

// The password's door map read: the offered doors it names, in the tree's
// order (doors the tree does not offer are not the tab's to write).
Choices withRead(Choices choices, int passwordId, const std::vector<std::string> &mapped, const Doors &offered);
// The operator ticked doors; a password not known takes no choice.
Choices withChosen(Choices choices, int passwordId, Doors chosen);
// A new password opens no door yet: known, nothing chosen.
Choices withAdded(Choices choices, int passwordId);
Choices withoutPassword(Choices choices, int passwordId);

Problem check(const Choices &choices);
// The map request's list: every known password with its doors, on the
// signed-in server, by password id.
std::vector<ST_MSGACOpenDoorPasswordIDByChnUID> mapOf(const Choices &choices, const std::string &serverUid);
// The doors' names in the list's order, for the operation log.
QStringList doorNames(const Choices &choices);

} // namespace passworddoors
