#pragma once

// The operation-log entry of a write the host answered: the host's name,
// then, for a child device, "_" and the child's name and id.

#include <string>

class ST_MsgChannelUidInfo;

namespace alarmhost {

void logWrite(int logType, const ST_MsgChannelUidInfo &host, const std::string &childName = std::string(),
              const std::string &childId = std::string());

} // namespace alarmhost
