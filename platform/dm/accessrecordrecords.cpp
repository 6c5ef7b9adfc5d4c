#include "dm/accessrecordrecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(ST_MSGACAccessControlRecordDetailReq, ST_MSGACAccessControlRecordSummaryReq,
                        ST_MSGACAccessControlRecordDetail, ST_MSGACAccessControlRecordSummary,
                        ST_MSGACDoorRecordInfo, ST_MSGACDoorCtrlHandle, ST_MSGACDoorOperateFail, ST_MSGACDoorStatus,
                        ST_MSGACDoorStatusEntry, ST_MSGACRealTimeRecord)
