#pragma once

// Requests for parameters of devices, which the server fetches from the
// device; pages send them through sendAsyncMessage and read the answers
// (event 2012) by class name.

#include "clientlib/cudaxclientmanager.h"

class TelvarGetFaceCompareParamRequestMessage;
class TelvarGetFaceCompareParamResponseMessage;
class TelvarSetFaceCompareParamRequestMessage;
class TelvarSetFaceCompareParamResponseMessage;

class DAXClientDeviceParamManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientDeviceParamManager *instance();

    // The face comparison strategies (command "get_face_compare_param") and
    // a change of one strategy's channels (command "set_face_compare_param").
    bool getFaceCompareParam(TelvarGetFaceCompareParamRequestMessage &request,
                             TelvarGetFaceCompareParamResponseMessage &response);
    bool setFaceCompareParam(TelvarSetFaceCompareParamRequestMessage &request,
                             TelvarSetFaceCompareParamResponseMessage &response);

private:
    DAXClientDeviceParamManager() = default;
};
