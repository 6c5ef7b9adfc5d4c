#include "dm/accessterminalrecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(ST_MSGFaceCardInfo, ST_MSGFaceCardImage, ST_MSGQueryHistoryAlarmReq, ST_MSGHistoryAlarmInfo,
                        ST_MSGNvrUploadNotifyInfo)
