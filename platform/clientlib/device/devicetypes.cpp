/*
 * Answers each question about a type code from the capability flags in the device-type table. No
 * type codes are listed here, so a type's answers change with its table entry, and one type may
 * answer true to several tests.
 */
#include "clientlib/device/devicetypes.h"

#include "dm/devicetypetable.h"

namespace DeviceTypes {

bool isDecoderChannel(int typeCode)
{
    return DeviceTypeTable::has(typeCode, DeviceCap::DecoderOutput);
}

bool isAIDevice(int typeCode)
{
    return DeviceTypeTable::has(typeCode, DeviceCap::Analysed);
}

bool isFaceSearchDevice(int typeCode)
{
    return DeviceTypeTable::has(typeCode, DeviceCap::FaceSearch);
}

bool isNVROrDVRDeviceType(int typeCode)
{
    return DeviceTypeTable::has(typeCode, DeviceCap::Recorder);
}

bool isMultiObjectDevice(int typeCode)
{
    return DeviceTypeTable::has(typeCode, DeviceCap::MultiObject);
}

// Plate cameras that take no faces (a face and plate camera detects faces too).
bool isVehicleDevice(int typeCode)
{
    // Both flags are read from one record: Plate alone gives true, Plate with Face gives false.
    const DeviceTypeFacts &type = DeviceTypeTable::facts(typeCode);
    return type.has(DeviceCap::Plate) && !type.has(DeviceCap::Face);
}

bool isThermoDetectorDevice(int typeCode)
{
    return DeviceTypeTable::has(typeCode, DeviceCap::Thermal);
}

} // namespace DeviceTypes
