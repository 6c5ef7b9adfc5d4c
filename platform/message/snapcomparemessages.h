#pragma once

// Comparison records: the analysis servers' face snapshots with the library
// person each was compared against (or nobody: a stranger), searched by
// library or by camera, person type, temperature condition, ID number and
// time, one page at a time; and the same of a recorder with face analysis,
// whose pictures follow as TelvarNvrMulitObectDataDownloadNotifyMessage
// batches (snapmessages.h).

#include "message/telvarmessage.h"

#include <QtCore/QMetaType>

#include <string>
#include <vector>

// The person a snapshot matched. A negative (or unset) id matched nobody.
class AlarmArchiveInfo : public TelvarData
{
    TELVAR_RECORD(AlarmArchiveInfo, TelvarData)
    TELVAR_FIELD(int, personId, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, personName)
    TELVAR_FIELD(std::string, personNumber)
    // 1 male, 2 female, anything else unknown.
    TELVAR_FIELD(int, gender, telvar::kUnsetInt)
    // Server path of the person's library face.
    TELVAR_FIELD(std::string, personPicUrl)
    // The face library (person group); unset for strangers.
    TELVAR_FIELD(int, libraryId, telvar::kUnsetInt)
    // Set for recorder results (a recorder names its libraries itself).
    TELVAR_FIELD(std::string, libraryName)
};

class AlarmSnapInfo : public TelvarData
{
    TELVAR_RECORD(AlarmSnapInfo, TelvarData)
    // Server path of the face; a recorder result holds its key id here.
    TELVAR_FIELD(std::string, snapPicUrl)
    // Server path of the whole scene.
    TELVAR_FIELD(std::string, bigPicUrl)
    TELVAR_FIELD(int, faceX, telvar::kUnsetInt)
    TELVAR_FIELD(int, faceY, telvar::kUnsetInt)
    TELVAR_FIELD(int, faceWidth, telvar::kUnsetInt)
    TELVAR_FIELD(int, faceHeight, telvar::kUnsetInt)
    // 1 mask worn, 2 mask not covering, anything else not detected.
    TELVAR_FIELD(int, maskState, telvar::kUnsetInt)
    // 0.0 to 1.0; 0 for a stranger.
    TELVAR_FIELD(float, similarity, 0.0f)
    TELVAR_FIELD(int, reserved1, 0)
    // Degrees Celsius; negative when none was measured.
    TELVAR_FIELD(double, temperature, 0.0)
    // 1 over temperature, 2 low, 3 abnormal, anything else normal.
    TELVAR_FIELD(int, temperatureState, 0)
    TELVAR_FIELD(int, reserved2, 0)
    // "<low>-<high>" in degrees Celsius: the normal range that applied.
    TELVAR_FIELD(std::string, normalTempRange)
};

class SnapCompareResult : public TelvarData
{
    TELVAR_RECORD(SnapCompareResult, TelvarData)
    // The analysis server that holds the pictures.
    TELVAR_FIELD(std::string, iauServerUid)
    TELVAR_FIELD(std::string, channelUid)
    TELVAR_FIELD(std::string, organization)
    // Local "yyyy-MM-dd hh:mm:ss".
    TELVAR_FIELD(std::string, snapTime)
    TELVAR_FIELD(AlarmArchiveInfo, archive)
    TELVAR_FIELD(AlarmSnapInfo, snap)
};

using SnapCompareResultList = std::vector<SnapCompareResult>;

class TelvarGetSnapCompareResultRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetSnapCompareResultRequestMessage, TelvarRequestMessage)
    // 1 the analysis servers' records, 2 a recorder's.
    TELVAR_FIELD(int, search_mode, 1)
    // Kept as the client sends it; the server takes the user from the session.
    TELVAR_FIELD(int, current_user, 0)
    // Local "yyyy-MM-dd hh:mm:ss", both included.
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
    // 1 by library (its sub-libraries included), 2 by cameras.
    TELVAR_FIELD(int, search_by, 1)
    TELVAR_FIELD(int, library_id, 1)
    TELVAR_FIELD(std::vector<std::string>, dev_uid_list)
    // A platform person type code, 0 strangers, unset every person.
    TELVAR_FIELD(int, person_type, telvar::kUnsetInt)
    // A recorder's person type by name; empty every person.
    TELVAR_FIELD(std::string, nvr_person_type)
    // 1 every temperature, 2 over, 3 normal, 4 low, 5 abnormal.
    TELVAR_FIELD(int, temperature_condition, 1)
    TELVAR_FIELD(std::string, certificate_no)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 50)
    // A recorder's search: 0 for a new one, else the id the recorder answered;
    // continuation 1 when sent again after NvrSearchPending.
    TELVAR_FIELD(int, nvr_search_id, 0)
    TELVAR_FIELD(int, continuation, 0)
public:
    void setStartTime(const std::string &t) { start_time = t; }
    void setEndTime(const std::string &t) { end_time = t; }
    void setDevUidList(const std::vector<std::string> &uids) { dev_uid_list = uids; }
    void setCertificateNo(const std::string &no) { certificate_no = no; }
    void setNVRPersonType(const std::string &type) { nvr_person_type = type; }
};

class TelvarGetSnapCompareResultResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetSnapCompareResultResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(SnapCompareResultList, results)
    TELVAR_FIELD(int, result_count, 0)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_size, 0)
    TELVAR_FIELD(int, total_count, 0)
    // A recorder's search id, sent with its next page or re-send.
    TELVAR_FIELD(int, nvr_search_id, 0)
};

Q_DECLARE_METATYPE(SnapCompareResult)
Q_DECLARE_METATYPE(SnapCompareResultList)
