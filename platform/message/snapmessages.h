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
class TelvarGetDetailImageInfoRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDetailImageInfoRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, face_url)
};

class TelvarGetDetailImageInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDetailImageInfoResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::string, scene_url)
    TELVAR_FIELD(TelvarSearchSnapFaceInfoList, faces)
};

Q_DECLARE_METATYPE(TelvarSearchSnapFaceInfoList)
Q_DECLARE_METATYPE(TelvarSearchSnapFaceNotifyMessage)
Q_DECLARE_METATYPE(TelvarSearchSnapFaceRequestMessage)
