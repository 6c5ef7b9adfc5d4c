#pragma once

// Changes the channels of an area (1 add, 2 direction, 3 remove) without
// waiting: on success the manager announces the change, the entry of the
// operation is logged ("<area>_<channel names>") and done runs; on failure the refusal's
// text shows over owner. Nothing runs once context is gone.

#include <QtCore/QString>

#include <functional>
#include <vector>

class QObject;
class QWidget;
class ST_MSGRegionChnUidDirectionType;

namespace RegionDeviceRequest {

// The channels' names, joined by "," (an empty name for a channel the
// client does not know), as the log entry names them.
QString channelNames(const std::vector<ST_MSGRegionChnUidDirectionType> &channels);

void send(QObject *context, QWidget *owner, int operation, int regionId, const QString &regionName,
          const std::vector<ST_MSGRegionChnUidDirectionType> &channels, std::function<void(bool ok)> done);

} // namespace RegionDeviceRequest
