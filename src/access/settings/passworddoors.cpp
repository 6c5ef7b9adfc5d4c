#include "access/settings/passworddoors.h"

#include "dm/accessrecords.h"

#include <algorithm>

namespace passworddoors {

bool known(const Choices &choices, int passwordId)
{
    return choices.count(passwordId) > 0;
}

const Doors *doorsOf(const Choices &choices, int passwordId)
{
    const auto it = choices.find(passwordId);
    return it == choices.end() ? nullptr : &it->second;
}

Choices withRead(Choices choices, int passwordId, const std::vector<std::string> &mapped, const Doors &offered)
{
    Doors chosen;
    for (const Door &door : offered) {
        if (std::find(mapped.begin(), mapped.end(), door.uid) != mapped.end())
            chosen.push_back(door);
    }
    choices[passwordId] = chosen;
    return choices;
}

Choices withChosen(Choices choices, int passwordId, Doors chosen)
{
    const auto it = choices.find(passwordId);
    if (it != choices.end())
        it->second = std::move(chosen);
    return choices;
}

Choices withAdded(Choices choices, int passwordId)
{
    choices[passwordId] = {};
    return choices;
}

Choices withoutPassword(Choices choices, int passwordId)
{
    choices.erase(passwordId);
    return choices;
}

Problem check(const Choices &choices)
{
    return choices.empty() ? Problem::NothingKnown : Problem::None;
}

std::vector<ST_MSGACOpenDoorPasswordIDByChnUID> mapOf(const Choices &choices, const std::string &serverUid)
{
    std::vector<ST_MSGACOpenDoorPasswordIDByChnUID> list;
    for (const auto &entry : choices) {
        ST_MSGACOpenDoorPasswordIDByChnUID password;
        password.passwordId = entry.first;
        for (const Door &door : entry.second) {
            ST_MSG1ChannelUidInfo info;
            info.serverUid = serverUid;
            info.channelUid = door.uid;
            info.deviceId = door.deviceId;
            password.doors.push_back(info);
        }
        list.push_back(password);
    }
    return list;
}

QStringList doorNames(const Choices &choices)
{
    QStringList names;
    for (const auto &entry : choices) {
        for (const Door &door : entry.second)
            names << door.name;
    }
    return names;
}

} // namespace passworddoors
