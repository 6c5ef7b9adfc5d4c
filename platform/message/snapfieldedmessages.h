#pragma once

// The attribute search over the analysis servers' face snapshots: a query of
// attribute bounds answered at once and its results pushed afterwards in
// batches (TelvarQueryCategoricalPropertyFaceNotifyMessage), ending with an
// empty batch that carries the end flag; the pace of an export's pushes is
// controlled by the notice-rate request.

#include "message/telvarmessage.h"

#include <QtCore/QMetaType>

// The conditions of an attribute search. A condition not asked for carries
// the unset marker in both bounds.
class ST_MSGQueryCategoricalPropertyFaceReq : public TelvarData
{
    TELVAR_RECORD(ST_MSGQueryCategoricalPropertyFaceReq, TelvarData)
    // Local "yyyy-MM-dd hh:mm:ss".
    TELVAR_FIELD(std::string, beginTime)
    TELVAR_FIELD(std::string, endTime)
    // 1 asks for strangers / registered persons, 0 leaves them out.
    TELVAR_FIELD(int, stranger, telvar::kUnsetInt)
    TELVAR_FIELD(int, registrar, telvar::kUnsetInt)
    // 1: filtered faces of the listed reasons are found too; 0: none.
    TELVAR_FIELD(int, filterPerson, telvar::kUnsetInt)
    // Percent.
    TELVAR_FIELD(int, similarityMin, telvar::kUnsetInt)
    TELVAR_FIELD(int, similarityMax, telvar::kUnsetInt)
    // Quality score and confidence, 0.0 to 1.0.
    TELVAR_FIELD(float, massFractionMin, -99999.0f)
    TELVAR_FIELD(float, massFractionMax, -99999.0f)
    TELVAR_FIELD(float, confidenceMin, -99999.0f)
    TELVAR_FIELD(float, confidenceMax, -99999.0f)
    // Pixels.
    TELVAR_FIELD(int, faceWidthMin, telvar::kUnsetInt)
    TELVAR_FIELD(int, faceWidthMax, telvar::kUnsetInt)
    TELVAR_FIELD(int, faceHeightMin, telvar::kUnsetInt)
    TELVAR_FIELD(int, faceHeightMax, telvar::kUnsetInt)
    TELVAR_FIELD(float, ipdMin, -99999.0f)
    TELVAR_FIELD(float, ipdMax, -99999.0f)
    // Degrees.
    TELVAR_FIELD(float, driftAngleMin, -99999.0f)
    TELVAR_FIELD(float, driftAngleMax, -99999.0f)
    TELVAR_FIELD(float, elevationAngleMin, -99999.0f)
    TELVAR_FIELD(float, elevationAngleMax, -99999.0f)
    TELVAR_FIELD(float, rollAngleMin, -99999.0f)
    TELVAR_FIELD(float, rollAngleMax, -99999.0f)
    // Degrees Celsius, whatever unit the operator uses.
    TELVAR_FIELD(float, temperatureMin, -99999.0f)
    TELVAR_FIELD(float, temperatureMax, -99999.0f)
    // Unset any, 1 wearing, 2 not wearing, 0 undetected.
    TELVAR_FIELD(int, maskState, telvar::kUnsetInt)
    // 2 quality problem, 3 size problem, 4 abnormal temperature.
    TELVAR_FIELD(std::vector<int>, filterReasons)
    TELVAR_FIELD(std::vector<std::string>, channelUids)
};

// One result of an attribute search.
class ST_MSGQueryCategoricalPropertyFaceNotify : public TelvarData
{
    TELVAR_RECORD(ST_MSGQueryCategoricalPropertyFaceNotify, TelvarData)
    // The analysis server that holds the pictures.
    TELVAR_FIELD(std::string, serverUid)
    // Server paths of the face and of the whole scene.
    TELVAR_FIELD(std::string, facePicPath)
    TELVAR_FIELD(std::string, scenePicPath)
    TELVAR_FIELD(std::string, channelId)
    // Local "yyyy-MM-dd hh:mm:ss".
    TELVAR_FIELD(std::string, snapTime)
    TELVAR_FIELD(int, reserved1, telvar::kUnsetInt)
    TELVAR_FIELD(int, similarity, telvar::kUnsetInt)
    TELVAR_FIELD(float, massFraction, -99999.0f)
    TELVAR_FIELD(float, confidence, -99999.0f)
    TELVAR_FIELD(int, faceWidth, telvar::kUnsetInt)
    TELVAR_FIELD(int, faceHeight, telvar::kUnsetInt)
    TELVAR_FIELD(float, ipd, -99999.0f)
    TELVAR_FIELD(float, driftAngle, -99999.0f)
    TELVAR_FIELD(float, elevationAngle, -99999.0f)
    TELVAR_FIELD(float, rollAngle, -99999.0f)
    // Degrees Celsius; unset on cameras that measure none.
    TELVAR_FIELD(float, temperature, -99999.0f)
    // 1 wearing, 2 not wearing, anything else undetected.
    TELVAR_FIELD(int, mask, telvar::kUnsetInt)
    // 2 quality problem, 3 size problem, 4 abnormal temperature, else none.
    TELVAR_FIELD(int, filterReason, 0)
    TELVAR_FIELD(int, recordKey, telvar::kUnsetInt)
};

using ST_MSGQueryCategoricalPropertyFaceNotifyList = std::vector<ST_MSGQueryCategoricalPropertyFaceNotify>;
Q_DECLARE_METATYPE(ST_MSGQueryCategoricalPropertyFaceNotifyList)

class TelvarQueryCategoricalPropertyFaceRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarQueryCategoricalPropertyFaceRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MSGQueryCategoricalPropertyFaceReq, queryInfo)
    TELVAR_FIELD(int, pageNo, 1)
    TELVAR_FIELD(int, pageSize, 50)
    // Unset on a first page, else the total the first page answered.
    TELVAR_FIELD(int, totalNum, telvar::kUnsetInt)
    // 1 one page from the central server over every analysis server; 2 every
    // match of one analysis server (an export), paced by the notice control.
    TELVAR_FIELD(int, queryType, 1)
    // Type 2: the analysis server asked (every analysis server answers
    // through the session's connection, so the request names it).
    TELVAR_FIELD(std::string, iauUid)
public:
    void setQueryInfo(const ST_MSGQueryCategoricalPropertyFaceReq &info) { queryInfo = info; }
};

class TelvarQueryCategoricalPropertyFaceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarQueryCategoricalPropertyFaceResponseMessage, TelvarResponseMessage)
    // The servers whose batches follow, each ending with its end batch.
    TELVAR_FIELD(std::vector<std::string>, serverUids)
};

// One batch; total is the sending server's number of matches; the last
// batch of a server is empty and has endFlag set.
class TelvarQueryCategoricalPropertyFaceNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarQueryCategoricalPropertyFaceNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(ST_MSGQueryCategoricalPropertyFaceNotifyList, results)
    TELVAR_FIELD(int, total, 0)
    TELVAR_FIELD(int, endFlag, 0)
    // The sending server ("" for the central server's page).
    TELVAR_FIELD(std::string, serverUid)
    TELVAR_FIELD(int, queryType, 1)
};
Q_DECLARE_METATYPE(TelvarQueryCategoricalPropertyFaceNotifyMessage)

// 1 stops and 2 starts again the pushes of the session's export queries.
class TelvarCtrlFaceCategoricalPropertyNoticeRateRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarCtrlFaceCategoricalPropertyNoticeRateRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, noticeControl, telvar::kUnsetInt)
    // The analysis server asked; empty for every one.
    TELVAR_FIELD(std::string, iauUid)
};

class TelvarCtrlFaceCategoricalPropertyNoticeRateResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarCtrlFaceCategoricalPropertyNoticeRateResponseMessage, TelvarResponseMessage)
};
