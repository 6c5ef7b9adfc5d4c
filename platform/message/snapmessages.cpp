#include "message/snapmessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_RECORDS(
    TelvarSearchSnapFaceInfo, ST_MSGNvrRealTimeDataIndex, ST_MSGNvrMulitObectDataIndex, ST_MSGSearchNvrFeatureInfo,
    ST_MSGSearchNvrDeviceInfo, ST_MSGSearchNvrSnapFaceReqInfo, TelvarDetailImageFace)

TELVAR_REGISTER_MESSAGES(Snap,
    TelvarSearchSnapFaceRequestMessage, TelvarSearchSnapFaceResponseMessage,
    TelvarSearchSnapFaceNotifyMessage,
    TelvarStopSearchSnapFaceRequestMessage, TelvarStopSearchSnapFaceResponseMessage,
    TelvarGetDetailImageInfoRequestMessage, TelvarGetDetailImageInfoResponseMessage,
    TelvarSearchNvrSnapFaceRequestMessage, TelvarSearchNvrSnapFaceResponseMessage,
    TelvarNvrRealTimeDataDownloadNotifyMessage, TelvarNvrMulitObectDataDownloadNotifyMessage,
    TelvarSimNvrSearchPendingRequestMessage, TelvarSimNvrSearchPendingResponseMessage)
