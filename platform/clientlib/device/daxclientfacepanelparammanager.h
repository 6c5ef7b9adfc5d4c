#pragma once

// The face-panel terminals' parameters (message/deviceparammessages.h):
// push subscription, door opening, system parameters, capture, the
// terminal settings with their scenes, unlocking conditions and Wiegand
// (sub-type 13), and access control. Each names the terminal by its device
// id; a write's answer carries its code. They block the calling thread and
// are for workers; pages send the same requests through ClientRequest.

#include "clientlib/core/cudaxclientmanager.h"

class TelvarGetFacePanelHttpSubscribeRequestMessage;
class TelvarGetFacePanelHttpSubscribeResponseMessage;
class TelvarSetFacePanelHttpSubscribeRequestMessage;
class TelvarSetFacePanelHttpSubscribeResponseMessage;
class TelvarGetFacePanelOpenDoorParamRequestMessage;
class TelvarGetFacePanelOpenDoorParamResponseMessage;
class TelvarSetFacePanelOpenDoorParamRequestMessage;
class TelvarSetFacePanelOpenDoorParamResponseMessage;
class TelvarGetFacePanelSystemParamRequestMessage;
class TelvarGetFacePanelSystemParamResponseMessage;
class TelvarSetFacePanelSystemParamRequestMessage;
class TelvarSetFacePanelSystemParamResponseMessage;
class TelvarGetFacePanelSnapConfigRequestMessage;
class TelvarGetFacePanelSnapConfigResponseMessage;
class TelvarSetFacePanelSnapConfigRequestMessage;
class TelvarSetFacePanelSnapConfigResponseMessage;
class TelvarGetFacePanelSetUpRequestMessage;
class TelvarGetFacePanelSetUpResponseMessage;
class TelvarSetFacePanelSetUpRequestMessage;
class TelvarSetFacePanelSetUpResponseMessage;
class TelvarGetFacePanelAccessControlConfigRequestMessage;
class TelvarGetFacePanelAccessControlConfigResponseMessage;
class TelvarSetFacePanelAccessControlConfigRequestMessage;
class TelvarSetFacePanelAccessControlConfigResponseMessage;

class DAXClientFacePanelParamManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientFacePanelParamManager *instance();

    bool getHttpSubscribeInfo(TelvarGetFacePanelHttpSubscribeRequestMessage &request,
                              TelvarGetFacePanelHttpSubscribeResponseMessage &response);
    bool setHttpSubscribeInfo(TelvarSetFacePanelHttpSubscribeRequestMessage &request,
                              TelvarSetFacePanelHttpSubscribeResponseMessage &response);
    bool getOpeningConditionInfo(TelvarGetFacePanelOpenDoorParamRequestMessage &request,
                                 TelvarGetFacePanelOpenDoorParamResponseMessage &response);
    bool setOpeningConditionInfo(TelvarSetFacePanelOpenDoorParamRequestMessage &request,
                                 TelvarSetFacePanelOpenDoorParamResponseMessage &response);
    bool getSystemParamSettingInfo(TelvarGetFacePanelSystemParamRequestMessage &request,
                                   TelvarGetFacePanelSystemParamResponseMessage &response);
    bool setSystemParamSettingInfo(TelvarSetFacePanelSystemParamRequestMessage &request,
                                   TelvarSetFacePanelSystemParamResponseMessage &response);
    bool getFacePanelSnapConfigInfo(TelvarGetFacePanelSnapConfigRequestMessage &request,
                                    TelvarGetFacePanelSnapConfigResponseMessage &response);
    bool setFacePanelSnapConfigInfo(TelvarSetFacePanelSnapConfigRequestMessage &request,
                                    TelvarSetFacePanelSnapConfigResponseMessage &response);
    // Terminal settings with the scenes, unlocking conditions and Wiegand
    // (sub-type 13).
    bool getFacePanelSetUpInfo(TelvarGetFacePanelSetUpRequestMessage &request,
                               TelvarGetFacePanelSetUpResponseMessage &response);
    bool setFacePanelSetUpInfo(TelvarSetFacePanelSetUpRequestMessage &request,
                               TelvarSetFacePanelSetUpResponseMessage &response);
    bool getFacePanelAccessControlConfig(TelvarGetFacePanelAccessControlConfigRequestMessage &request,
                                         TelvarGetFacePanelAccessControlConfigResponseMessage &response);
    bool setFacePanelAccessControlConfig(TelvarSetFacePanelAccessControlConfigRequestMessage &request,
                                         TelvarSetFacePanelAccessControlConfigResponseMessage &response);

private:
    DAXClientFacePanelParamManager() = default;
};
