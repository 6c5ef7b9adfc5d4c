#pragma once

// The doors' life: the access record search (detail rows and daily
// summaries, a page at a time), the live page's doors with their states,
// the remote door operations and the live access records pushed to the
// sessions that see the door.

#include "dm/accessrecordrecords.h"
#include "message/telvarmessage.h"

#include <QtCore/QMetaType>

// The paging figures of the record searches: page number, page count, page
// size, rows in the page, total rows, and the rows of the pages before.
#define TELVAR_ACCESS_RECORD_PAGE                                                                    \
    TELVAR_FIELD(int, page_no, 1)                                                                    \
    TELVAR_FIELD(int, page_count, 0)                                                                 \
    TELVAR_FIELD(int, page_size, 0)                                                                  \
    TELVAR_FIELD(int, count, 0)                                                                      \
    TELVAR_FIELD(int, total_count, 0)                                                                \
    TELVAR_FIELD(int, offset, 0)

// "get_access_control_record_detail": a page of access records, newest first.
class TelvarGetAccessControlRecordDetailRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAccessControlRecordDetailRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MSGACAccessControlRecordDetailReq, queryInfo)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 50)
public:
    void setQueryInfo(const ST_MSGACAccessControlRecordDetailReq &v) { queryInfo = v; }
    void setPageNum(int v) { page_no = v; }
    void setPageSize(int v) { page_size = v; }
};

class TelvarGetAccessControlRecordDetailResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAccessControlRecordDetailResponseMessage, TelvarResponseMessage)
    TELVAR_ACCESS_RECORD_PAGE
    TELVAR_FIELD(std::vector<ST_MSGACAccessControlRecordDetail>, recordList)
};

// "get_access_control_record_summary": a page of door days, newest first.
class TelvarGetAccessControlRecordSummaryRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAccessControlRecordSummaryRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MSGACAccessControlRecordSummaryReq, queryInfo)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 50)
public:
    void setQueryInfo(const ST_MSGACAccessControlRecordSummaryReq &v) { queryInfo = v; }
    void setPageNum(int v) { page_no = v; }
    void setPageSize(int v) { page_size = v; }
};

class TelvarGetAccessControlRecordSummaryResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAccessControlRecordSummaryResponseMessage, TelvarResponseMessage)
    TELVAR_ACCESS_RECORD_PAGE
    TELVAR_FIELD(std::vector<ST_MSGACAccessControlRecordSummary>, recordList)
};

// "get_access_control_door_record_info": the listed doors in one state (filter
// type 0: every state) with their passes today, and the doors in alarm.
class TelvarAccessControlDoorRecordInfoRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAccessControlDoorRecordInfoRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, userId, telvar::kUnsetInt)
    TELVAR_FIELD(int, filterType, 0)
    TELVAR_FIELD(std::vector<std::string>, doorUidList)
public:
    void setUserId(int v) { userId = v; }
    void setFilterType(int v) { filterType = v; }
    void setDoorUIDList(const std::vector<std::string> &v) { doorUidList = v; }
};

class TelvarAccessControlDoorRecordInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAccessControlDoorRecordInfoResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, alarmCount, 0)
    TELVAR_FIELD(std::vector<ST_MSGACDoorRecordInfo>, doorList)
};

// "access_control_door_operate": one operation on the listed doors. The
// doors it failed on come back with their reasons; operation 6 answers each
// other door's detailed state.
class TelvarAccessControlDoorOperateRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAccessControlDoorOperateRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, operateCode, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<ST_MSGACDoorCtrlHandle>, doorHandleList)
public:
    void setOperateCode(int v) { operateCode = v; }
    void setDoorHandleList(const std::vector<ST_MSGACDoorCtrlHandle> &v) { doorHandleList = v; }
};
Q_DECLARE_METATYPE(TelvarAccessControlDoorOperateRequestMessage)

class TelvarAccessControlDoorOperateResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAccessControlDoorOperateResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGACDoorOperateFail>, failList)
    // Operation 6: the first door's state, and every answered door's.
    TELVAR_FIELD(ST_MSGACDoorStatus, doorStatus)
    TELVAR_FIELD(std::vector<ST_MSGACDoorStatusEntry>, doorStatusList)
};

// A live access record of a door the session sees.
class TelvarAccessControlRealTimeMsgNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarAccessControlRealTimeMsgNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(ST_MSGACRealTimeRecord, record)
};
Q_DECLARE_METATYPE(TelvarAccessControlRealTimeMsgNotifyMessage)
