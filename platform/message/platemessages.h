#pragma once

// Structured snapshots of the analysis servers (vehicles, pedestrians and
// licence plates) and their search, one page at a time on the central
// server, which answers for every analysis server of the platform.

#include "message/telvarmessage.h"

#include <QtCore/QMetaType>

#include <string>
#include <vector>

// A vehicle as a search condition or as found. Every integer is a code of
// AppTranslationHelper's tables, -99999 when unset; colours unset are the
// list (-99999) or an empty list.
class TelvarRetrievalVehicle : public TelvarData
{
    TELVAR_RECORD(TelvarRetrievalVehicle, TelvarData)
    // 1..64.
    TELVAR_FIELD(int, brand, telvar::kUnsetInt)
    // 0..6.
    TELVAR_FIELD(int, vehicle_type, telvar::kUnsetInt)
    // 0..3.
    TELVAR_FIELD(int, move_direction, telvar::kUnsetInt)
    // 0..2.
    TELVAR_FIELD(int, orientation, telvar::kUnsetInt)
    // The plate's country (the plate search's condition); not set by the
    // person and vehicle search.
    TELVAR_FIELD(int, country, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, plate)
    // 0..11, the first the vehicle's main colour.
    TELVAR_FIELD(std::vector<int>, colors)
};

class TelvarRetrievalPerson : public TelvarData
{
    TELVAR_RECORD(TelvarRetrievalPerson, TelvarData)
    // 1 male, 2 female.
    TELVAR_FIELD(int, gender, telvar::kUnsetInt)
    // 1..4.
    TELVAR_FIELD(int, age_group, telvar::kUnsetInt)
    // 1 none, 2 bicycle, 3 motorcycle.
    TELVAR_FIELD(std::vector<int>, cycling)
};

// One structured snapshot as a search answers it.
class TelvarSnapRetrieval : public TelvarData
{
    TELVAR_RECORD(TelvarSnapRetrieval, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    // The analysis server that keeps the pictures.
    TELVAR_FIELD(std::string, iau_uid)
    // Server paths: the card (the plate's own picture for plate snapshots)
    // and the whole scene.
    TELVAR_FIELD(std::string, card_url)
    TELVAR_FIELD(std::string, scene_url)
    TELVAR_FIELD(std::string, device_name)
    TELVAR_FIELD(std::string, channel_uid)
    TELVAR_FIELD(std::string, channel_name)
    // Local "yyyy-MM-dd hh:mm:ss".
    TELVAR_FIELD(std::string, snap_time)
    // The plate library that holds the plate (empty: none) and the plate's
    // validity there ("yyyy-MM-dd hh:mm:ss"; both "1970-01-01 00:00:00":
    // permanent).
    TELVAR_FIELD(std::string, lib_name)
    TELVAR_FIELD(std::string, valid_time_begin)
    TELVAR_FIELD(std::string, valid_time_end)
    TELVAR_FIELD(TelvarRetrievalPerson, person)
    TELVAR_FIELD(TelvarRetrievalVehicle, vehicle)
    // 2 pedestrian, 3 licence plate, 4 vehicle.
    TELVAR_FIELD(int, image_type, telvar::kUnsetInt)
    // The target's box in the scene picture, in its pixels.
    TELVAR_FIELD(int, target_x, 0)
    TELVAR_FIELD(int, target_y, 0)
    TELVAR_FIELD(int, target_width, 0)
    TELVAR_FIELD(int, target_height, 0)
};
Q_DECLARE_METATYPE(TelvarSnapRetrieval)

using TelvarSnapRetrievalList = std::vector<TelvarSnapRetrieval>;

// One page of structured snapshots, newest first: of the image types
// listed, within the time range (both ends included), on the channels
// listed that the session sees, matching the set attributes (an unset
// attribute or list matches all) and, for plates, containing the plate text.
class TelvarGetSnapInfoRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetSnapInfoRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, begin_time)
    TELVAR_FIELD(std::string, end_time)
    TELVAR_FIELD(std::vector<int>, image_types)
    TELVAR_FIELD(TelvarRetrievalVehicle, vehicle)
    TELVAR_FIELD(TelvarRetrievalPerson, person)
    TELVAR_FIELD(std::string, image_name)
    TELVAR_FIELD(std::vector<std::string>, chn_uids)
    TELVAR_FIELD(int, page_num, 1)
    TELVAR_FIELD(int, page_size, 50)

public:
    void setBeginTime(const std::string &t) { begin_time = t; }
    void setEndTime(const std::string &t) { end_time = t; }
    void setImageTypeList(const std::vector<int> &types) { image_types = types; }
    void setVehicle(const TelvarRetrievalVehicle &v) { vehicle = v; }
    void setPerson(const TelvarRetrievalPerson &p) { person = p; }
    void setImageName(const std::string &plate) { image_name = plate; }
    void setChnUIDList(const std::vector<std::string> &uids) { chn_uids = uids; }
};

class TelvarGetSnapInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetSnapInfoResponseMessage, TelvarResponseMessage)
    // The records of this page.
    TELVAR_FIELD(int, result_count, 0)
    TELVAR_FIELD(TelvarSnapRetrievalList, snap_list)
    TELVAR_FIELD(int, page_num, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_size, 50)
    TELVAR_FIELD(int, total_count, 0)
};
using TelvarGeSnapInfoResponseMessage = TelvarGetSnapInfoResponseMessage;

// A structured target recognised now (a pedestrian of a face camera, a
// vehicle of a plate camera), pushed to the sessions whose user sees the
// camera and may open the AI recognition page. The record is the one the
// search answers for it afterwards: its id, camera and device names, its
// card and scene paths on the analysis server iau_uid names.
class TelvarStructSnapNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarStructSnapNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(TelvarSnapRetrieval, snap)
};
Q_DECLARE_METATYPE(TelvarStructSnapNotifyMessage)

// ---- Plate lists kept by licence-plate cameras ------------------------------
// Every request names the camera by its platform device id; the server passes
// it to the camera, which holds the lists.

// One plate of a camera's black list (0) or white list (1), with its
// validity "yyyy-MM-dd hh:mm:ss"; extraText is the camera's own text.
class TelvarVehiclePlateInfo : public TelvarData
{
    TELVAR_RECORD(TelvarVehiclePlateInfo, TelvarData)
    TELVAR_FIELD(std::string, plateNumber)
    TELVAR_FIELD(int, listType, 0)
    TELVAR_FIELD(std::string, extraText)
    TELVAR_FIELD(std::string, beginTime)
    TELVAR_FIELD(std::string, endTime)
};

// operation 0 adds the plates, 1 deletes them (by plate number).
class TelvarVehiclePlateInfoList : public TelvarData
{
    TELVAR_RECORD(TelvarVehiclePlateInfoList, TelvarData)
    TELVAR_FIELD(int, operation, 0)
    TELVAR_FIELD(std::vector<TelvarVehiclePlateInfo>, plates)
};

// listType -1 all lists, 0 black, 1 white; positions from 0, endIndex
// inclusive (both -1 in a count).
class TelvarVehiclePlateSearchInfo : public TelvarData
{
    TELVAR_RECORD(TelvarVehiclePlateSearchInfo, TelvarData)
    TELVAR_FIELD(int, listType, -1)
    TELVAR_FIELD(std::string, searchText1)
    TELVAR_FIELD(std::string, searchText2)
    TELVAR_FIELD(int, beginIndex, -1)
    TELVAR_FIELD(int, endIndex, -1)
};

// The plate filter that counting and searching the passages both send.
class TelvarVehiclePlateQueryRequest : public TelvarRequestMessage
{
    TELVAR_RECORD(TelvarVehiclePlateQueryRequest, TelvarRequestMessage)
    TELVAR_FIELD(TelvarVehiclePlateSearchInfo, searchInfo)
    TELVAR_FIELD(int, deviceId, 0)
public:
    void setVPlateSearchInfo(const TelvarVehiclePlateSearchInfo &info) { searchInfo = info; }
};

class TelvarVehiclePlateCountRequestMessage : public TelvarVehiclePlateQueryRequest
{
    TELVAR_MESSAGE(TelvarVehiclePlateCountRequestMessage, TelvarVehiclePlateQueryRequest)
};

class TelvarVehiclePlateCountResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarVehiclePlateCountResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, count, 0)
};

class TelvarVehiclePlateSearchRequestMessage : public TelvarVehiclePlateQueryRequest
{
    TELVAR_MESSAGE(TelvarVehiclePlateSearchRequestMessage, TelvarVehiclePlateQueryRequest)
};

class TelvarVehiclePlateSearchResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarVehiclePlateSearchResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(TelvarVehiclePlateInfoList, plateList)
};

class TelvarVehiclePlateOperateRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarVehiclePlateOperateRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarVehiclePlateInfoList, plateList)
    TELVAR_FIELD(int, deviceId, 0)

public:
    void setVPlateInfoList(const TelvarVehiclePlateInfoList &list) { plateList = list; }
};

class TelvarVehiclePlateOperateResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarVehiclePlateOperateResponseMessage, TelvarResponseMessage)
};
