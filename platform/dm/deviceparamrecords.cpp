#include "dm/deviceparamrecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(
    ST_MsgChannelUidInfo, ST_MSGDevDetectPort, ST_MSGDevDetectPortResult, TelvarVideoEncoderParamItems,
    TelvarVideoEncoderParam, TelvarBaseStream, TelvarVideoAbilityParam, TelvarVideoEncodeChannel,
    TelvarAudioEncodeType, TelvarVideoMotionSchedule, TelvarOSD,
    TelvarFontColor, TelvarOSDFontAbility, TelvarTimeFormatType, TelvarOSDTimeFormatAbility, TelvarDDNSProvider, TelvarDDNSParam,
    TelvarPointF, TelvarDetectArea, ST_FaceDetectParam, ST_AIMultilObjectParam, ST_AIMultilObjectAbility,
    TelvarDeviceNetworkAbility, TelvarHostNetwork, ST_MSGDeviceUID, ST_MSGDevUpdateProgress, TelvarIntelligenceLib, TelvarRestoreDevicePU,
    TelvarDeviceOpResult)
