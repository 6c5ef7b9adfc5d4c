#pragma once

// Tests on device type codes, asked of the device-type table
// (dm/devicetypetable.h): what a kind of device is. They read that table
// alone, no state of the session.

namespace DeviceTypes {

// Type codes of decoder output channels, which are not devices one adds.
bool isDecoderChannel(int typeCode);
// Type codes of devices whose pictures an analysis server (IAU) works on.
bool isAIDevice(int typeCode);
// Type codes of devices and channels whose faces the face search and the
// face-recognition live view show: face cameras, face terminals, face
// and plate cameras.
bool isFaceSearchDevice(int typeCode);
// Type codes of network video and digital video recorders.
bool isNVROrDVRDeviceType(int typeCode);
// Type codes of devices that detect several kinds of object (faces,
// bodies, vehicles) rather than faces alone.
bool isMultiObjectDevice(int typeCode);
// Type codes of vehicle (licence-plate) cameras.
bool isVehicleDevice(int typeCode);
// Thermal cameras (device type 13), whose channels recorders carry too.
bool isThermoDetectorDevice(int typeCode);

} // namespace DeviceTypes
