#include "access/uploadtaskrows.h"
#include "access/accessforms.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/devicerecords.h"
#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "message/accessgroupmessages.h"
#include "message/accessmessages.h"

#include <QtCore/QSet>

#include <algorithm>

using accessform::tr_;

namespace uploadtask {
namespace {

using namespace accessupload;

// The state codes with their text keys.
struct StateName
{
    int code;
    const char *key;
};

const StateName kStates[] = {
        {0, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_NOTHING"}, {1, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_WAITING"}, {2, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPDATING"}, {3, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_PARTIAL_FAILED"}, {4, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_FAILED"}, {5, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_SUCCESS"},
        {6, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_EXCEPTION"}, {7, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_NO_FOUND"}, {8, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_DEV_PARAMS_ERROR"}, {9, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_DEV_NETWORK_FAIL"},
        {10, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_GET_INFO_DM_FAIL"}, {11, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_DATA_CONVERT_FAIL"}, {12, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_DEV_OFFLINE"},
        {20, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_TIME_SUCCESS"}, {21, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_TIME_FAIL"}, {22, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_ADJUST_TIME_ERROR_SUCCESS"},
        {23, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_ADJUST_TIME_ERROR_FAIL"}, {24, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_INOUT_AUTH_STRATEGY_SUCCESS"},
        {25, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_INOUT_AUTH_STRATEGY_FAIL"}, {26, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_HOLIDAY_SUCCESS"}, {27, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_HOLIDAY_FAIL"},
        {28, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_GET_INOUT_AUTH_STRATEGY_FAIL"}, {40, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_OPEN_DOOR_TIME_SUCCESS"},
        {41, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_OPEN_DOOR_TIME_FAIL"}, {42, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_CLEAR_DOOT_TIME_SUCCESS"},
        {43, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_CLEAR_DOOT_TIME_FAIL"}, {50, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_OPEN_DOOR_PWD_SUCCESS"},
        {51, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_OPEN_DOOR_PWD_FAIL"}, {52, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_CLEAR_ALL_DOOR_PWD_SUCCESS"},
        {53, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_CLEAR_ALL_DOOR_PWD_FAIL"}, {54, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_OPEN_DOOR_PWD_SUCCESS_AND_CHECKING"},
        {55, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_OPEN_DOOR_PWD_SUCCESS_AND_CHECK_COMPLETED"}, {56, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_OPEN_DOOR_PWD_SUCCESS_AND_CHECK_FAIL"},
        {60, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_ACCESS_PERSON_AUTH_SUCCESS"}, {61, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_ACCESS_PERSON_AUTH_FAIL"},
        {62, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_GET_CARD_OF_CAPACITY_SUCCESS"}, {63, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_GET_CARD_OF_CAPACITY_FAIL"},
        {64, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_CLEAR_AUTH_CARD_SUCCESS"}, {65, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_CLEAR_AUTH_CARD_FAIL"},
        {66, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_DELETE_AUTH_CARD_SUCCESS"}, {67, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_DELETE_AUTH_CARD_FAIL"},
        {68, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_START_WRITE_AUTH_CARD_SUCCESS"}, {69, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_START_WRITE_AUTH_CARD_FAIL"},
        {70, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_WRITE_AUTH_CARD_SUCCESS"}, {71, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_WRITE_AUTH_CARD_FAIL"},
        {72, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_STOP_WRITE_AUTH_CARD_SUCCESS"}, {73, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_STOP_WRITE_AUTH_CARD_FAIL"},
        {74, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_ADD_AUTH_CARD_NO_SORTED_AREA_SUCCESS"}, {75, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_ADD_AUTH_CARD_NO_SORTED_AREA_FAIL"},
        {76, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_GET_ALL_AUTH_CARD_SUCCESS"}, {77, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_GET_ALL_AUTH_CARD_FAIL"},
        {78, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_OVER_AUTH_CARD_MAX_CAPACITY"}, {79, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_ACCESS_PERSON_AUTH_SUCCESS_AND_CHECKING"},
        {80, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_ACCESS_PERSON_AUTH_FAIL_AND_CHECK_COMPLETED"}, {81, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_ACCESS_PERSON_AUTH_FAIL_AND_CHECK_FAIL"},
        {89, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_ADD_ACCESS_AUTH_GROUP_SUCCESS"}, {90, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_GET_ACCESS_AUTH_GROUP_FAIL"},
        {91, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_DEL_ACCESS_AUTH_GROUP_FAIL"}, {92, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_ADD_ACCESS_AUTH_GROUP_FAIL"},
        {93, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_SET_ACCESS_AUTH_GROUP_FAIL"}, {94, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_CLEAR_ACCESS_AUTH_GROUP_FAIL"},
        {95, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_GET_AUTH_GROUP_WITH_USER_FAIL"}, {96, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_ADD_AUTH_GROUP_WITH_USER_FAIL"},
        {97, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_DEL_AUTH_GROUP_WITH_USER_FAIL"}, {98, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_CLEAR_AUTH_GROUP_WITH_USER_FAIL"},
        {99, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_INIT_PERSON_ACCESS_INFO_FAIL"}, {100, "TK_ACCESS_OPERATE_TYPE_TASK_STATE_UPLOAD_NO_NEED_UPLOAD_PERSON_ACCESS_INFO"},
};

ZNTableRow rowOf(int number, const QString &key, bool leading, const QStringList &texts)
{
    ZNTableRow row;
    ZNTableData id;
    id.isKey = true;
    id.key = key;
    id.text = QString::number(number);
    id.selectable = leading;
    row << id;
    for (const QString &t : texts) {
        ZNTableData cell;
        cell.text = t;
        row << cell;
    }
    ZNTableData progress;
    progress.text = tr_("TK_Uploading");
    row << progress;
    return row;
}

QString deviceName(int deviceId)
{
    const TelvarDevice *d = SessionDevices::getDevicesById(deviceId);
    return d ? QString::fromStdString(d->get_device_name()) : QString();
}

QString doorName(const std::string &uid)
{
    const TelvarChannel *c = SessionDevices::getChannelByUid(QString::fromStdString(uid));
    return c ? QString::fromStdString(c->get_channel_name()) : QString();
}

} // namespace

bool rowsCheckable(int taskType)
{
    switch (taskType) {
    case TaskGroupAdded:
    case TaskGroupChanged:
    case TaskGroups:
    case TaskPasswords:
        return false;
    default:
        return true;
    }
}

QVector<ZNTableColumn> columns(int taskType)
{
    const auto col = [](const char *key, double share, int kind) { return ZNTableColumn{tr_(key), share, kind}; };
    switch (taskType) {
    case TaskGroupAdded:
    case TaskGroupChanged:
    case TaskGroups:
        return {col("TK_Id", 0, 1), col("TK_DoorName", 0.2, 1), col("TK_DevName", 0.2, 4),
                col("TK_AccessControlGroup", 0.2, 4), col("TK_OperationType", 0.2, 4),
                col("TK_UploadProgress", 0.2, 4)};
    case TaskPasswords:
        return {col("TK_Id", 0, 1), col("TK_DoorName", 0.25, 4), col("TK_DevName", 0.25, 4),
                col("TK_OperationType", 0.25, 4), col("TK_UploadProgress", 0.25, 4)};
    default:
        return {col("TK_Id", 0, 1), col("TK_DevName", 0.3, 4), col("TK_OperationType", 0.3, 4),
                col("TK_UploadProgress", 0.4, 4)};
    }
}

std::vector<int> effectiveDataTypes(const std::vector<int> &asked)
{
    std::vector<int> out;
    for (int t : asked) {
        if (t != DeviceParams)
            out.push_back(t);
    }
    if (out.size() != asked.size())
        out.insert(out.end(), {Clock, InOutPolicies, Holidays});
    return out;
}

QString dataTypeText(int dataType)
{
    switch (dataType) {
    case Permissions: return tr_("TK_AccessControlPermissions");
    case Passwords: return tr_("TK_OpenDoorPassword");
    case OpenDoorTimes: return tr_("TK_OpenDoorTime");
    case DeviceParams: return tr_("TK_DeviceParam");
    case Clock: return tr_("TK_CalibrationTime");
    case ClockAndAdjust: return tr_("TK_CalibrationTimeAndAdjust");
    case InOutPolicies: return tr_("TK_InOutCertification");
    case Holidays: return tr_("TK_MSG_AC_UPLOAD_DATA_TYPE_DEVPAM_HOLIDAY");
    default: return QString();
    }
}

QString stateText(int state)
{
    const auto it = std::find_if(std::begin(kStates), std::end(kStates),
                                 [state](const StateName &s) { return s.code == state; });
    if (it == std::end(kStates))
        return tr_("TK_UploadFailed");
    return AppLanguageTr::translate(it->key);
}

QString progressText(const ST_MSGACUploadItemState &item)
{
    QString text = stateText(item.get_state());
    const int type = item.get_dataType();
    const int done = item.get_done();
    const int total = item.get_total();
    if ((type == Permissions || type == Passwords || type == OpenDoorTimes) && done != telvar::kUnsetInt
        && total != telvar::kUnsetInt && total != 0)
        text += QStringLiteral("(%1%)").arg(done * 100 / total);
    return text;
}

QString itemKey(int taskType, const ST_MSGACUploadItemState &item)
{
    const QString uid = QString::fromStdString(item.get_uid());
    if (taskType == TaskUpload)
        return uid + QLatin1Char('|') + QString::number(item.get_dataType());
    const int type = item.get_dataType();
    if (type == Clock || type == ClockAndAdjust || type == Holidays)
        return QString::number(item.get_deviceId());
    return uid;
}

QVector<ZNTableRow> clockRows(const TelvarSetAccessControlTimeRequestMessage &request,
                              const TelvarSetAccessControlTimeResponseMessage &response)
{
    const QString operation =
            dataTypeText(request.get_timeMode() == accessconfig::kTimeSetAndAdjust ? ClockAndAdjust : Clock);
    QVector<ZNTableRow> rows;
    int number = 0;
    for (const ST_MSGACTimeDevice &d : response.get_acTimeDeviceList())
        rows << rowOf(++number, QString::number(d.get_deviceId()), true, {deviceName(d.get_deviceId()), operation});
    return rows;
}

QVector<ZNTableRow> uploadRows(const TelvarSetAccessControlUploadDataRequestMessage &request)
{
    const auto &doors = request.get_uploadDataList();
    QVector<ZNTableRow> rows;
    if (doors.empty())
        return rows;
    // Every door of an upload writes the same data.
    const std::vector<int> types = effectiveDataTypes(doors.front().get_dataTypeList());
    int number = 0;
    for (const ST_MSGACUploadData &d : doors) {
        const QString name = doorName(d.get_uid());
        for (int t : types)
            rows << rowOf(++number, QString::fromStdString(d.get_uid()) + QLatin1Char('|') + QString::number(t), true,
                          {name, dataTypeText(t)});
    }
    return rows;
}

bool groupRows(int taskType, const TelvarRequestMessage &request, QVector<ZNTableRow> &rows)
{
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    if (taskType == TaskGroupAdded || taskType == TaskGroupChanged) {
        const ST_MSGACGroupInfo *info = nullptr;
        if (const auto *add = dynamic_cast<const TelvarAddAccessControlGroupInfoRequestMessage *>(&request))
            info = &add->get_groupInfo();
        else if (const auto *set = dynamic_cast<const TelvarSetAccessControlGroupInfoRequestMessage *>(&request))
            info = &set->get_groupInfo();
        if (!info)
            return false;
        groups.emplace_back(info->get_groupName(), info->get_doorUidList());
    } else if (taskType == TaskGroups) {
        const auto *upload = dynamic_cast<const TelvarSetAccessControlGroupUploadDataRequestMessage *>(&request);
        if (!upload)
            return false;
        const auto cached = DAXClientAccessControlManager::instance()->getAllAccessControlGroupSummary();
        for (int id : upload->get_groupIdList()) {
            const auto it = std::find_if(cached.begin(), cached.end(),
                                         [id](const ST_MSGACGroupSummary &s) { return s.get_groupId() == id; });
            if (it != cached.end())
                groups.emplace_back(it->get_groupName(), it->get_doorUidList());
        }
    } else {
        return false;
    }
    const QString operation = dataTypeText(Permissions);
    int number = 0;
    for (const auto &g : groups) {
        for (const std::string &uid : g.second) {
            const TelvarChannel *c = SessionDevices::getChannelByUid(QString::fromStdString(uid));
            const QString device = c ? deviceName(c->get_device_id()) : QString();
            rows << rowOf(++number, QString::fromStdString(uid), rowsCheckable(taskType),
                          {doorName(uid), device, QString::fromStdString(g.first), operation});
        }
    }
    return true;
}

QVector<ZNTableRow> policyRows(const ST_MSGDoorAuthStrategy &policy)
{
    QVector<ZNTableRow> rows;
    int number = 0;
    for (const std::string &uid : policy.get_doorList())
        rows << rowOf(++number, QString::fromStdString(uid), true, {doorName(uid), dataTypeText(InOutPolicies)});
    return rows;
}

QVector<ZNTableRow> passwordRows(const TelvarSetAccessControlOpenDoorPasswordMapDeviceRequestMessage &request)
{
    QVector<ZNTableRow> rows;
    QSet<QString> seen;
    int number = 0;
    for (const ST_MSGACOpenDoorPasswordIDByChnUID &p : request.get_doorPasswordMapDevList()) {
        for (const ST_MSG1ChannelUidInfo &d : p.get_doors()) {
            const QString uid = QString::fromStdString(d.get_channelUid());
            if (seen.contains(uid))
                continue;
            seen.insert(uid);
            const TelvarChannel *c = SessionDevices::getChannelByUid(uid);
            rows << rowOf(++number, uid, rowsCheckable(TaskPasswords),
                          {doorName(d.get_channelUid()), c ? deviceName(c->get_device_id()) : QString(),
                           dataTypeText(Passwords)});
        }
    }
    return rows;
}

} // namespace uploadtask
