#pragma once

// Snapshots of the analysis servers' face cameras and the face search over
// them: by conditions on the central server, by a picture on each analysis
// server (hits pushed in batches), and a scene's faces.

#include "dm/airecords.h"
#include "message/telvarmessage.h"

#include <QtCore/QMetaType>

// One face an analysis server took: its pictures, camera, time, body
// temperature, mask and the library person it matched.
class TelvarSearchSnapFaceInfo : public TelvarData
{
    TELVAR_RECORD(TelvarSearchSnapFaceInfo, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    // 1 mask worn, 2 no mask, anything else not detected.
    TELVAR_FIELD(int, mask, telvar::kUnsetInt)
    // The analysis server that took the face.
    TELVAR_FIELD(std::string, iau_uid)
    // Server paths of the face's own picture and of the whole scene.
    TELVAR_FIELD(std::string, face_url)
    TELVAR_FIELD(std::string, scene_url)
    TELVAR_FIELD(std::string, channel_uid)
    // Local "yyyy-MM-dd hh:mm:ss".
    TELVAR_FIELD(std::string, snap_time)
    // Degrees Celsius; 0 when not measured.
    TELVAR_FIELD(double, temperature, 0.0)
    // 0 normal, 1 high, 2 low, 3 abnormal.
    TELVAR_FIELD(int, temperature_level, 0)
    // The library person the face matched best (id unset when none).
    TELVAR_FIELD(TelvarArchive, archive)
    // In percent, 0 to 100: against the matched person, or, for a search by
    // picture, against the picture.
    TELVAR_FIELD(double, similarity, 0.0)
    // The face's box in the scene picture, in its pixels.
    TELVAR_FIELD(int, face_x, 0)
    TELVAR_FIELD(int, face_y, 0)
    TELVAR_FIELD(int, face_width, 0)
    TELVAR_FIELD(int, face_height, 0)
    // The over-temperature alarm the face raised; unset for none.
    TELVAR_FIELD(int, alarm_id, telvar::kUnsetInt)
    // A picture of the matched person (a server path); empty without one.
    TELVAR_FIELD(std::string, archive_url)
};

using TelvarSearchSnapFaceInfoList = std::vector<TelvarSearchSnapFaceInfo>;

// Faces by conditions (central server, one page answered) or by a picture
// (one analysis server, iau_uid: hits pushed as TelvarSearchSnapFaceNotifyMessage).
class TelvarSearchSnapFaceRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSearchSnapFaceRequestMessage, TelvarRequestMessage)
    // Local "yyyy-MM-dd hh:mm:ss", both included.
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
    // Kept as the page fills them; the server reads none of them.
    TELVAR_FIELD(std::vector<int>, reserved)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 50)
    // Degrees Celsius; unset (below -1000) for no bound.
    TELVAR_FIELD(double, low_temperature, -99999.0)
    TELVAR_FIELD(double, high_temperature, -99999.0)
    TELVAR_FIELD(std::vector<std::string>, channel_uids)
    // 3 every face, 1 faces that matched a library person, 2 strangers.
    TELVAR_FIELD(int, compare_result, 3)
    // Faces that matched these persons (a person search).
    TELVAR_FIELD(std::vector<int>, archive_ids)
    // A search by picture: the lowest similarity in percent, the analysis
    // server asked and the picture this session uploaded to it.
    TELVAR_FIELD(int, similarity, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, iau_uid)
    TELVAR_FIELD(std::string, face_url)
public:
    void setStartTime(const std::string &t) { start_time = t; }
    void setEndTime(const std::string &t) { end_time = t; }
    void addChannelUID(const std::string &uid) { channel_uids.push_back(uid); }
    void addArchiveID(int id) { archive_ids.push_back(id); }
};

// By conditions: one page, newest first. By picture: the number of hits,
// whose records follow in pushes.
class TelvarSearchSnapFaceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSearchSnapFaceResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(TelvarSearchSnapFaceInfoList, faces)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 0)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, total_count, 0)
    // The search by picture this answer began (for a stop).
    TELVAR_FIELD(int, search_id, 0)
};

// One batch of hits of a search by picture; the last of a server's search
// has end set and carries the total.
class TelvarSearchSnapFaceNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarSearchSnapFaceNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(TelvarSearchSnapFaceInfoList, faces)
    TELVAR_FIELD(std::string, iau_uid)
    TELVAR_FIELD(int, search_id, 0)
    TELVAR_FIELD(int, total, 0)
    TELVAR_FIELD(int, end, 0)
};

// Ends the session's running searches by picture on one analysis server.
class TelvarStopSearchSnapFaceRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarStopSearchSnapFaceRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, iau_uid)
};

class TelvarStopSearchSnapFaceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarStopSearchSnapFaceResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, stopped, 0)
};

// The scene of a face picture: its path and every face boxed in it.
// A face of a scene as the attribute search's picture view reads it: its
// picture's server path and its box "x-y-w-h" in the scene's pixels.
class TelvarDetailImageFace : public TelvarData
{
    TELVAR_RECORD(TelvarDetailImageFace, TelvarData)
    TELVAR_FIELD(std::string, first)
    TELVAR_FIELD(std::string, second)
};

// By a face picture (face_url), or by the scene's own path (rawImageURL,
// requestType 2: the attribute search's picture view).
class TelvarGetDetailImageInfoRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDetailImageInfoRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, face_url)
    TELVAR_FIELD(std::string, rawImageURL)
    TELVAR_FIELD(int, requestType, 0)
public:
    void setRawImageURL(const std::string &url) { rawImageURL = url; }
};

class TelvarGetDetailImageInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDetailImageInfoResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::string, scene_url)
    TELVAR_FIELD(TelvarSearchSnapFaceInfoList, faces)
    // By the scene: the analysis server holding the faces, and the faces.
    TELVAR_FIELD(std::string, iauUid)
    TELVAR_FIELD(std::vector<TelvarDetailImageFace>, detectedFaces)
};

// ---- the face snapshots recorders keep ---------------------------------
//
// A recorder with face analysis searches its own snapshots: by a sample
// picture (the answer counts the hits; the page's records are pushed as
// TelvarNvrRealTimeDataDownloadNotifyMessage batches, ending with a record
// of status 2) or by features (the answer holds the page's feature infos;
// their pictures are pushed as TelvarNvrMulitObectDataDownloadNotifyMessage
// batches, the last record with status 2). A new search may first be
// answered NvrSearchPending with a search id: the request sent again with
// that id gets the result (ResendingRequest, clientlib/core).

// One hit of a picture search.
class ST_MSGNvrRealTimeDataIndex : public TelvarData
{
    TELVAR_RECORD(ST_MSGNvrRealTimeDataIndex, TelvarData)
    TELVAR_FIELD(std::string, management_id)
    TELVAR_FIELD(std::string, device_uid)
    TELVAR_FIELD(std::string, key_id)
    TELVAR_FIELD(int, record_type, 1)
    TELVAR_FIELD(std::string, lib_name)
    TELVAR_FIELD(std::string, person_name)
    // The camera's channel uid.
    TELVAR_FIELD(std::string, channel_id)
    // 0.0 to 1.0.
    TELVAR_FIELD(float, similarity, 0.0f)
    // Local "yyyy-MM-dd hh:mm:ss".
    TELVAR_FIELD(std::string, snap_time)
    TELVAR_FIELD(int, gender, 0)
    // 2 marks the end record of a search, which carries no picture.
    TELVAR_FIELD(int, status, -1)
    TELVAR_FIELD(int, face_count, 0)
    // Server paths; the first is the face.
    TELVAR_FIELD(std::vector<std::string>, pic_urls)
};

// The pictures of one hit of a feature search; the rest is its feature info.
class ST_MSGNvrMulitObectDataIndex : public TelvarData
{
    TELVAR_RECORD(ST_MSGNvrMulitObectDataIndex, TelvarData)
    TELVAR_FIELD(std::string, key_id)
    TELVAR_FIELD(std::string, device_uid)
    TELVAR_FIELD(std::uint32_t, type, 0u)
    // 2 marks the last record of a search.
    TELVAR_FIELD(int, status, -1)
    TELVAR_FIELD(std::vector<std::string>, pic_urls)
    // A comparison record's matched person; empty for a stranger.
    TELVAR_FIELD(std::string, person_text)
};

// One hit of a feature search.
class ST_MSGSearchNvrFeatureInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGSearchNvrFeatureInfo, TelvarData)
    TELVAR_FIELD(std::string, key_id)
    TELVAR_FIELD(std::string, device_uid)
    TELVAR_FIELD(std::string, snap_time)
    TELVAR_FIELD(std::string, channel_id)
    TELVAR_FIELD(std::string, person_name)
    TELVAR_FIELD(std::string, lib_name)
    TELVAR_FIELD(std::string, person_no)
    TELVAR_FIELD(std::string, type_name)
    TELVAR_FIELD(int, gender, 0)
    TELVAR_FIELD(int, age, 0)
    TELVAR_FIELD(std::string, person_uid)
    // 0.0 to 1.0.
    TELVAR_FIELD(float, similarity, 0.0f)
    // Degrees Celsius; 0 when not measured.
    TELVAR_FIELD(float, temperature, 0.0f)
    TELVAR_FIELD(int, face_count, 0)
    TELVAR_FIELD(std::string, face_url)
    TELVAR_FIELD(std::string, scene_url)
    // 1 mask worn, 2 mask not covering, anything else not detected.
    TELVAR_FIELD(int, mask, 0)
};

using ST_MSGNvrRealTimeDataIndexList = std::vector<ST_MSGNvrRealTimeDataIndex>;
using ST_MSGNvrMulitObectDataIndexList = std::vector<ST_MSGNvrMulitObectDataIndex>;

// The recorder and channels a search covers.
class ST_MSGSearchNvrDeviceInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGSearchNvrDeviceInfo, TelvarData)
    TELVAR_FIELD(std::string, cmu_id)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<std::string>, channel_uids)
};

// The conditions of a recorder face search.
class ST_MSGSearchNvrSnapFaceReqInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGSearchNvrSnapFaceReqInfo, TelvarData)
    // Local "yyyy-MM-dd hh:mm:ss", both included.
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
    // Picture search: the lowest similarity in percent.
    TELVAR_FIELD(std::uint8_t, similarity, 0)
    // 1 by picture, 2 by features.
    TELVAR_FIELD(std::uint8_t, search_type, 0)
    // Feature search: 0 any, 1 male, 2 female.
    TELVAR_FIELD(std::uint8_t, gender, 0)
    TELVAR_FIELD(std::string, number)
    TELVAR_FIELD(std::string, name)
    // 0 for a new search, else the id the recorder answered (its low byte).
    TELVAR_FIELD(std::uint8_t, search_id, 0)
    // 1 when a feature search is sent again after NvrSearchPending.
    TELVAR_FIELD(std::uint8_t, re_query, 0)
    // Picture search: the sample this session uploaded.
    TELVAR_FIELD(std::vector<std::string>, pictures)
    TELVAR_FIELD(std::vector<ST_MSGSearchNvrDeviceInfo>, devices)
};

class TelvarSearchNvrSnapFaceRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSearchNvrSnapFaceRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 20)
    TELVAR_FIELD(ST_MSGSearchNvrSnapFaceReqInfo, query_info)
public:
    void setQueryInfo(const ST_MSGSearchNvrSnapFaceReqInfo &info) { query_info = info; }
    void setPageNum(int n) { page_no = n; }
    void setPageSize(int n) { page_size = n; }
};

class TelvarSearchNvrSnapFaceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSearchNvrSnapFaceResponseMessage, TelvarResponseMessage)
    // The hits of the whole search.
    TELVAR_FIELD(int, result_count, 0)
    // Sent back (its low byte) with the next page or a re-send.
    TELVAR_FIELD(int, search_id, 0)
    // A feature search's page.
    TELVAR_FIELD(std::vector<ST_MSGSearchNvrFeatureInfo>, feature_infos)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 20)
    TELVAR_FIELD(int, page_count, 0)
};

class TelvarNvrRealTimeDataDownloadNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarNvrRealTimeDataDownloadNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, search_id, 0)
    TELVAR_FIELD(ST_MSGNvrRealTimeDataIndexList, records)
};

class TelvarNvrMulitObectDataDownloadNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarNvrMulitObectDataDownloadNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, search_id, 0)
    TELVAR_FIELD(ST_MSGNvrMulitObectDataIndexList, records)
};

// Simulator control: how many NvrSearchPending answers a new recorder
// search gives before its result (1 unless set).
class TelvarSimNvrSearchPendingRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSimNvrSearchPendingRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, count, 1)
};

class TelvarSimNvrSearchPendingResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSimNvrSearchPendingResponseMessage, TelvarResponseMessage)
};

Q_DECLARE_METATYPE(TelvarSearchSnapFaceInfoList)
Q_DECLARE_METATYPE(TelvarSearchSnapFaceNotifyMessage)
Q_DECLARE_METATYPE(TelvarSearchSnapFaceRequestMessage)
Q_DECLARE_METATYPE(ST_MSGNvrRealTimeDataIndexList)
Q_DECLARE_METATYPE(ST_MSGNvrMulitObectDataIndexList)
Q_DECLARE_METATYPE(ST_MSGSearchNvrFeatureInfo)
