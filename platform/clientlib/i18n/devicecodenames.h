#pragma once

// The names of device codes the configuration pages show
// (apptranslationhelper.cpp).

#include <QtCore/QString>

namespace DeviceCodeNames {

// The translated name of an alarm host's child-device type (1 to 15); the
// number itself for a type without a name.
QString getAlarmChildDeviceType(int type);
// The name of a video encode type id (1 H.264, 2 H.265, 3 MJPEG); empty for
// other ids.
QString getVideoEncodeTypeName(int type);

} // namespace DeviceCodeNames
