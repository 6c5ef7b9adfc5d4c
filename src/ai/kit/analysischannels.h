#pragma once

#include <string>
#include <utility>
#include <vector>

class QStringList;

class TelvarChannel;
class TelvarDevice;

// The channels an analysis page watches, of a kind told by a type code
// (a face search camera, a thermal camera): a recorder's channels by their
// own type, another device's channels by the device's type.
namespace AnalysisChannels {

using KindTest = bool (*)(int typeCode);

// Of every device of the session that the device trees show with showType.
std::vector<TelvarChannel> ofShowType(int showType, KindTest isKind);

// Of one device that changed: its channels of the kind, or all of them when
// the device itself is of the kind.
std::vector<TelvarChannel> ofDevice(const TelvarDevice &device, KindTest isKind);

// Of the channels named by their uids, those of a recorder, each with the
// recorder's analysis kinds (TelvarDevice::ai_detect): the channels whose
// snapshots the recorder is asked to send.
std::vector<std::pair<std::string, int>> onRecorders(const QStringList &channelUids);

} // namespace AnalysisChannels
