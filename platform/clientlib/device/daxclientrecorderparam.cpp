// The device-parameter manager's recorder operations: record policies and
// disks. They block the calling thread; pages send the same requests
// through ClientRequest instead.

#include "clientlib/device/daxclientdeviceparammanager.h"

#include "message/recorderparammessages.h"

bool DAXClientDeviceParamManager::getRecordStrategy(TelvarGetRecordPolicyRequestMessage &request,
                                                    TelvarGetRecordPolicyResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::getRecordStrategy", request, response);
}

bool DAXClientDeviceParamManager::setRecordStrategy(TelvarSetRecordPolicyRequestMessage &request,
                                                    TelvarSetRecordPolicyResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::setRecordStrategy", request, response);
}

bool DAXClientDeviceParamManager::getDiskReportList(TelvarGetDiskReportRequestMessage &request,
                                                    TelvarGetDiskReportResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::getDiskReportList", request, response);
}

bool DAXClientDeviceParamManager::getDiskList(TelvarGetDiskParamRequestMessage &request,
                                              TelvarGetDiskParamResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::getDiskList", request, response);
}

bool DAXClientDeviceParamManager::setDiskParam(TelvarSetDiskParamRequestMessage &request,
                                               TelvarSetDiskParamResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::setDiskParam", request, response);
}

bool DAXClientDeviceParamManager::formatDisk(TelvarFormatDiskRequestMessage &request,
                                             TelvarFormatDiskResponseMessage &response)
{
    return send("DAXClientDeviceParamManager::formatDisk", request, response);
}
