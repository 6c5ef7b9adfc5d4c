#include "access/accessrecordrows.h"

#include "access/accesscells.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/widgets/treenode.h"
#include "dm/accessrecordrecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"

#include <QtCore/QRegularExpression>

namespace accessrows {

namespace {

const char *const kReadCardStatus[] = {
    "TK_MSG_AC_ReadCardStatus_OpenDoorLegal",
    "TK_MSG_AC_ReadCardStatus_OpenDoorPwd",
    "TK_MSG_AC_ReadCardStatus_OpenDoorCardAndPwd",
    "TK_MSG_AC_ReadCardStatus_OpenDoorManualCardAndPwd",
    "TK_MSG_AC_ReadCardStatus_OpenDoorCardFirst",
    "TK_MSG_AC_ReadCardStatus_OpenDoorAlways",
    "TK_MSG_AC_ReadCardStatus_OpenDoorMultiCard",
    "TK_MSG_AC_ReadCardStatus_RepeatReadCard",
    "TK_MSG_AC_ReadCardStatus_ExpirationDate",
    "TK_MSG_AC_ReadCardStatus_OpeningHoursExpired",
    "TK_MSG_AC_ReadCardStatus_HolidaysInvalid",
    "TK_MSG_AC_ReadCardStatus_CardUnregister",
    "TK_MSG_AC_ReadCardStatus_PatrolCard",
    "TK_MSG_AC_ReadCardStatus_ProbeLock",
    "TK_MSG_AC_ReadCardStatus_InvalidTimes",
    "TK_MSG_AC_ReadCardStatus_AntiSubmarineBack",
    "TK_MSG_AC_ReadCardStatus_PwdErr",
    "TK_MSG_AC_ReadCardStatus_PwdAndCardErr",
    "TK_MSG_AC_ReadCardStatus_LockingOpenDoorByCardOrCardPwd",
    "TK_MSG_AC_ReadCardStatus_LockingOpenDoorByPwd",
    "TK_MSG_AC_ReadCardStatus_UnOpenDoorCardFirst",
    "TK_MSG_AC_ReadCardStatus_LossReportCard",
    "TK_MSG_AC_ReadCardStatus_BlacklistCard",
    "TK_MSG_AC_ReadCardStatus_NoEntryByUpperLimitDoor",
    "TK_MSG_AC_ReadCardStatus_TurnOnAntiTheftClothByCard",
    "TK_MSG_AC_ReadCardStatus_TurnOffAntiTheftClothByCard",
    "TK_MSG_AC_ReadCardStatus_TurnOnAntiTheftClothByPwd",
    "TK_MSG_AC_ReadCardStatus_TurnOffAntiTheftClothByPwd",
    "TK_MSG_AC_ReadCardStatus_InterlockOpenDoorByCardOrCardPwd",
    "TK_MSG_AC_ReadCardStatus_InterlockOpenDoorByPwd",
    "TK_MSG_AC_ReadCardStatus_OpenDoorByFullCard",
    "TK_MSG_AC_ReadCardStatus_OpenDoorByMultiCardAndWaitNext",
    "TK_MSG_AC_ReadCardStatus_OpenDoorByMultiCardCombineErr",
    "TK_MSG_AC_ReadCardStatus_NoFirstCardHours_CardInvaild",
    "TK_MSG_AC_ReadCardStatus_NoFirstCardHours_PwdInvaild",
    "TK_MSG_AC_ReadCardStatus_ForbiddenOpenDoorByCard",
    "TK_MSG_AC_ReadCardStatus_ForbiddenOpenDoorByPwd",
    "TK_MSG_AC_ReadCardStatus_SwipedInside_WaitOutside",
    "TK_MSG_AC_ReadCardStatus_SwipedOutside_WaitInside",
    "TK_MSG_AC_ReadCardStatus_Pls_AdminCard",
    "TK_MSG_AC_ReadCardStatus_Pls_UserCard",
    "TK_MSG_AC_ReadCardStatus_ForbiddenOpenDoor_UnreadFirstCard",
    "TK_MSG_AC_ReadCardStatus_ControllerExpiredByCard",
    "TK_MSG_AC_ReadCardStatus_ControllerExpiredByPwd",
    "TK_MSG_AC_ReadCardStatus_LegalCardOpenDoorButAboutToExpire",
    "TK_MSG_AC_ReadCardStatus_RefuseOpenDoor",
    "TK_MSG_AC_ReadCardStatus_RefuseOpenDoor_InterLock",
    "TK_MSG_AC_ReadCardStatus_RefuseOpenDoor_AntiSubmarineBack",
    "TK_MSG_AC_ReadCardStatus_RefuseOpenDoor_AreaInterlock_SomeDoorUnclose",
    "TK_MSG_AC_ReadCardStatus_ValidTimesOpenDoorPwdExpired",
    "TK_MSG_AC_ReadCardStatus_ValidityOpenDoorPwdExpired",
    "TK_MSG_AC_ReadCardStatus_QRCodeExpired",
};
const char *const kDoorOutSwitchStatus[] = {
    "TK_MSG_AC_DoorOutSwitchStatus_OpenDoorLegally",
    "TK_MSG_AC_DoorOutSwitchStatus_ExpireOpenDoorSegmentTime",
    "TK_MSG_AC_DoorOutSwitchStatus_LockButton",
    "TK_MSG_AC_DoorOutSwitchStatus_ControllerExpire",
    "TK_MSG_AC_DoorOutSwitchStatus_InterlockButton",
};
const char *const kGateMagnetismStatus[] = {
    "TK_MSG_AC_GateMagnetismStatus_OpenDoor",
    "TK_MSG_AC_GateMagnetismStatus_CloseDoor",
    "TK_MSG_AC_GateMagnetismStatus_InTriggerAlarm",
    "TK_MSG_AC_GateMagnetismStatus_ExitTriggerAlarm",
    "TK_MSG_AC_GateMagnetismStatus_DoorNotClosed",
};
const char *const kSoftwareOperateStatus[] = {
    "TK_MSG_AC_SoftwareOperateStatus_OpenDoor",
    "TK_MSG_AC_SoftwareOperateStatus_CloseDoor",
    "TK_MSG_AC_SoftwareOperateStatus_AlwaysOpen",
    "TK_MSG_AC_SoftwareOperateStatus_AutoAlwaysOpen",
    "TK_MSG_AC_SoftwareOperateStatus_AutoCloseDoor",
    "TK_MSG_AC_SoftwareOperateStatus_HoldPressInDoorBtnAlwaysOpen",
    "TK_MSG_AC_SoftwareOperateStatus_HoldPressOutDoorBtnAlwaysClose",
    "TK_MSG_AC_SoftwareOperateStatus_LockDoor",
    "TK_MSG_AC_SoftwareOperateStatus_UnlockDoor",
    "TK_MSG_AC_SoftwareOperateStatus_TimingLockDoor",
    "TK_MSG_AC_SoftwareOperateStatus_TimingUnlockDoor",
    "TK_MSG_AC_SoftwareOperateStatus_AlarmAndLock",
    "TK_MSG_AC_SoftwareOperateStatus_AlarmAndUnlock",
    "TK_MSG_AC_SoftwareOperateStatus_RemoteOpenDoorWhenInterlock",
};

template<size_t N>
QString keyOf(const char *const (&keys)[N], int code)
{
    if (code < 1 || code > int(N))
        return QString();
    return QString::fromLatin1(keys[code - 1]);
}

QString tr(const char *key)
{
    return AppLanguageTr::translate(key);
}

using accesscell::cell;
using accesscell::keyCell;

const QString kIcons = QStringLiteral(":/images/home/charts/accesscontrol/");

} // namespace

QString recordStatusKey(int recordType, int statusCode)
{
    switch (recordType) {
    case accessrecord::ReadCard: return keyOf(kReadCardStatus, statusCode);
    case accessrecord::DoorOutSwitch: return keyOf(kDoorOutSwitchStatus, statusCode);
    case accessrecord::GateMagnetism: return keyOf(kGateMagnetismStatus, statusCode);
    case accessrecord::SoftwareOperate:
        return keyOf(kSoftwareOperateStatus, statusCode);
    default: return QString();
    }
}

QString recordStatusText(int recordType, int statusCode)
{
    const QString key = recordStatusKey(recordType, statusCode);
    return key.isEmpty() ? QString() : AppLanguageTr::translate(key);
}

QString verificationModeText(int recordType)
{
    switch (recordType) {
    case accessrecord::ReadCard: return tr("TK_ReadCard");
    case accessrecord::DoorOutSwitch: return tr("TK_OutDoorSwitch");
    case accessrecord::GateMagnetism: return tr("TK_GateSensor");
    case accessrecord::SoftwareOperate: return tr("TK_SoftwareOperating");
    default: return QString();
    }
}

QVector<ZNTableColumn> liveColumns()
{
    return {{tr("TK_Id"), 0.05, ZNCompareNumber},        {tr("TK_Name"), 0.125, ZNCompareText},
            {tr("TK_Time"), 0.125, ZNCompareText},       {tr("TK_IDcard"), 0.125, ZNCompareText},
            {tr("TK_CardNumber"), 0.125, ZNCompareText}, {tr("TK_GroupPeople"), 0.125, ZNCompareText},
            {tr("TK_VerificationMode"), 0.125, ZNCompareText}, {tr("TK_Note"), 0.2, ZNCompareText}};
}

ZNTableRow liveRow(const ST_MSGACRealTimeRecord &r, int number)
{
    const QString standard = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QDateTime time = QDateTime::fromString(QString::fromStdString(r.get_time()), standard);
    const QString number10 = QString::number(number);
    return {keyCell(number10, number10),
            cell(QString::fromStdString(r.get_personName())),
            cell(time.isValid() ? time.toString(DateTimeFormat::chosen(standard)) : QString::fromStdString(r.get_time())),
            cell(QString::fromStdString(r.get_idCardNumber())),
            cell(QString::fromStdString(r.get_cardNumber())),
            cell(r.get_personGroup().empty() ? QString()
                                             : AppLanguageTr::translate(QString::fromStdString(r.get_personGroup()))),
            cell(verificationModeText(r.get_recordType())),
            cell(recordStatusText(r.get_recordType(), r.get_statusCode()))};
}

QVector<ZNTableColumn> detailColumns()
{
    return {{tr("TK_Id"), 0.0, ZNCompareNumber},          {tr("TK_CardNumber"), 0.1, ZNCompareNumber},
            {tr("TK_Personnel"), 0.1, ZNCompareText},     {tr("TK_IDcard"), 0.1, ZNCompareText},
            {tr("TK_FaceLib"), 0.1, ZNCompareText},       {tr("TK_Date"), 0.07, ZNCompareDate},
            {tr("TK_Time"), 0.06, ZNCompareText},         {tr("TK_DoorName"), 0.1, ZNCompareText},
            {tr("TK_DevName"), 0.1, ZNCompareText},       {tr("TK_TheTemperature"), 0.07, ZNCompareText},
            {tr("TK_IsWearMask"), 0.1, ZNCompareText},    {tr("TK_Note"), 0.1, ZNCompareText}};
}

QVector<ZNTableColumn> summaryColumns()
{
    return {{tr("TK_Id"), 0.0, ZNCompareNumber},
            {tr("TK_DoorName"), 0.15, ZNCompareText},
            {tr("TK_DevName"), 0.15, ZNCompareText},
            {tr("TK_Date"), 0.1, ZNCompareDate},
            {tr("TK_SwipeCardTimes"), 0.1, ZNCompareNumber},
            {tr("TK_SwipeCardPersonNum"), 0.1, ZNCompareNumber},
            {tr("TK_EnterDoorPersonNum"), 0.1, ZNCompareNumber},
            {tr("TK_OutDoorPersonNum"), 0.1, ZNCompareNumber},
            {tr("TK_ValidCardNum"), 0.1, ZNCompareNumber},
            {tr("TK_InValidCardNum"), 0.1, ZNCompareNumber}};
}

QString temperatureText(float temperature)
{
    if (temperature == accessrecord::kNoTemperature)
        return QString();
    return QString::number(double(temperature), 'g', 6);
}

QString maskText(int maskState)
{
    switch (maskState) {
    case 1: return tr("TK_WearMask");
    case 2: return tr("TK_MaskUncovered");
    default: return tr("TK_MaskUndetected");
    }
}

ZNTableRow detailRow(const ST_MSGACAccessControlRecordDetail &r, int number)
{
    const QString time = QString::fromStdString(r.get_recordTime());
    return {keyCell(QString::number(number), QString::number(r.get_recordId())),
            cell(QString::fromStdString(r.get_cardNumber())),
            cell(QString::fromStdString(r.get_personName())),
            cell(QString::fromStdString(r.get_idCardNumber())),
            cell(AppTranslationHelper::getStringAfterTranslation(r.get_faceLibName())),
            cell(time.left(10)),
            cell(time.right(8)),
            cell(QString::fromStdString(r.get_doorName())),
            cell(QString::fromStdString(r.get_deviceName())),
            cell(temperatureText(r.get_temperature())),
            cell(maskText(r.get_maskState())),
            cell(recordStatusText(r.get_recordType(), r.get_statusCode()))};
}

ZNTableRow summaryRow(const ST_MSGACAccessControlRecordSummary &r, int number)
{
    return {keyCell(QString::number(number), QString()),
            cell(QString::fromStdString(r.get_doorName())),
            cell(QString::fromStdString(r.get_deviceName())),
            cell(QString::fromStdString(r.get_summaryDate()).left(10)),
            cell(QString::number(r.get_swipeCardTimes())),
            cell(QString::number(r.get_swipeCardPersonNum())),
            cell(QString::number(r.get_enterDoorPersonNum())),
            cell(QString::number(r.get_outDoorPersonNum())),
            cell(QString::number(r.get_validCardNum())),
            cell(QString::number(r.get_invalidCardNum()))};
}

QString doorStateIcon(int doorState)
{
    const char *name = "door_close.png";
    switch (doorState) {
    case 0: name = "door_open.png"; break;
    case 1: name = "door_close.png"; break;
    case 2: name = "door_openLock.png"; break;
    case 3: name = "door_close_lock.png"; break;
    case 4: name = "door_close.png"; break;
    case 6: name = "door_open_alarm.png"; break;
    case 7: name = "door_close_alarm.png"; break;
    case 8: name = "door_openLock_alarm.png"; break;
    case 9: name = "door_closeLock_alarm.png"; break;
    case -1: name = "door_offline_unknown.png"; break;
    default: break;
    }
    return kIcons + QLatin1String(name);
}

Counted countedAs(int doorState)
{
    switch (doorState) {
    case 0:
    case 2: return Counted::Open;
    case 6:
    case 7:
    case 8:
    case 9:
    case -1: return Counted::None;
    default: return Counted::Close;
    }
}

QString offlineIcon()
{
    return kIcons + QStringLiteral("door_offline.png");
}

bool isOfflineChannelState(int state)
{
    return state == 0;
}

QString alarmIconFor(int doorState)
{
    switch (doorState) {
    case 0:
    case 6: return doorStateIcon(6);
    case 1:
    case 7: return doorStateIcon(7);
    case 2:
    case 8: return doorStateIcon(8);
    case 3:
    case 9: return doorStateIcon(9);
    default: return QString();
    }
}

QString doorStateKey(int doorState)
{
    switch (doorState) {
    case 0: return QStringLiteral("TK_MSG_AC_DoorCurStatus_OpenDoor");
    case 1: return QStringLiteral("TK_MSG_AC_DoorCurStatus_CloseDoor");
    case 2: return QStringLiteral("TK_MSG_AC_DoorCurStatus_AlwaysOpenDoor");
    case 3: return QStringLiteral("TK_MSG_AC_DoorCurStatus_AlwaysCloseDoor");
    case 4: return QStringLiteral("TK_MSG_AC_DoorCurStatus_Alarm");
    case 6: return QStringLiteral("TK_MSG_AC_DoorCurStatus_OpenDoorAlarm");
    case 7: return QStringLiteral("TK_MSG_AC_DoorCurStatus_CloseDoorAlarm");
    case 8: return QStringLiteral("TK_MSG_AC_DoorCurStatus_AlwaysOpenDoorAlarm");
    case 9: return QStringLiteral("TK_MSG_AC_DoorCurStatus_AlwaysCloseDoorAlarm");
    default: return QStringLiteral("TK_Unknown");
    }
}

QVector<ZNTableColumn> doorStatusColumns()
{
    return {{tr("TK_Id"), 0.2, ZNCompareNumber}, {tr("TK_Function"), 0.4, ZNCompareText},
            {tr("TK_Status"), 0.4, ZNCompareText}};
}

QVector<ZNTableRow> doorStatusRows(const ST_MSGACDoorStatus &s, int doorState, bool offline)
{
    const auto twoWay = [](int v) {
        return v == 0 ? "TK_NormallyClosed" : v == 1 ? "TK_NormallyOpen" : "TK_Unknown";
    };
    const char *relay = s.get_relayState() == 0   ? "TK_COMAndNCNormallyClosed"
                        : s.get_relayState() == 1 ? "TK_COMAndNONormallyClosed"
                        : s.get_relayState() == 2 ? "TK_RelayAnomaly"
                                                  : "TK_Unknown";
    const char *lock = s.get_lockState() == 0 ? "TK_UnLocked" : s.get_lockState() == 1 ? "TK_Locked" : "TK_Unknown";
    const std::vector<int> codes = s.alarmCodes();
    const auto has = [&](int code) {
        return std::find(codes.begin(), codes.end(), code) != codes.end() ? "TK_Have" : "TK_No";
    };
    const QString state = offline ? QStringLiteral("TK_Offline") : doorStateKey(doorState);
    const std::pair<const char *, QString> rows[] = {
        {"TK_DevState", state},
        {"TK_GateSensorState", QLatin1String(twoWay(s.get_gateSensorState()))},
        {"TK_RelayStatus", QLatin1String(relay)},
        {"TK_NormallyOpenState", QLatin1String(twoWay(s.get_normallyOpenState()))},
        {"TK_LockState", QLatin1String(lock)},
        {"TK_PuFsIotGateAlarm", QLatin1String(has(1))},
        {"TK_IllegalCardSwipingAlarm", QLatin1String(has(0))},
        {"TK_CoerceAlarm", QLatin1String(has(2))},
        {"TK_DoorTimeoutAlarm", QLatin1String(has(3))},
        {"TK_BlacklistAlarm", QLatin1String(has(4))},
        {"TK_CardReaderDisassemblyAlarm", QLatin1String(has(5))},
    };
    QVector<ZNTableRow> out;
    int number = 0;
    for (const auto &row : rows)
        out.push_back({cell(QString::number(++number)), cell(tr(row.first)), cell(AppLanguageTr::translate(row.second))});
    return out;
}

QString filterKey(int filterType)
{
    if (filterType == 0)
        return QStringLiteral("TK_ALL");
    // Filter types 1 to 5 are the states 0 to 4; 6 to 9 the same numbers.
    return doorStateKey(filterType <= 5 ? filterType - 1 : filterType);
}

bool isValidCardNumber(const QString &text)
{
    static const QRegularExpression kDigits(QStringLiteral("^[0-9]{1,9}$"));
    return text.isEmpty() || kDigits.match(text).hasMatch();
}

QString doorUidOf(const NODE &node)
{
    if (node.type == NodeTypeChannel || node.type == NodeTypeCamera) {
        const TelvarChannel *c = SessionDevices::getChannelById(node.id);
        const TelvarDevice *d = c ? SessionDevices::getDevicesById(c->get_device_id()) : nullptr;
        if (!d)
            return QString();
        const int type = d->get_device_type_id();
        if ((node.type == NodeTypeChannel && DeviceTypeTable::has(type, DeviceCap::Access))
            || DeviceTypeTable::has(type, DeviceCap::FacePanel))
            return QString::fromStdString(c->get_channel_uid());
        return QString();
    }
    if (node.type == NodeTypeDevice || node.type == NodeTypeRecorder) {
        const TelvarDevice *d = SessionDevices::getDevicesById(node.id);
        if (!d || !DeviceTypeTable::has(d->get_device_type_id(), DeviceCap::FacePanel))
            return QString();
        std::vector<TelvarChannel> channels;
        if (!SessionDevices::getChannelsByDeviceId(d->get_id(), channels) || channels.empty())
            return QString();
        return QString::fromStdString(channels.front().get_channel_uid());
    }
    return QString();
}

QStringList doorUidsOf(const NODE &node)
{
    const QString uid = doorUidOf(node);
    if (!uid.isEmpty())
        return {uid};
    QStringList out;
    if (node.type != NodeTypeDevice && node.type != NodeTypeRecorder)
        return out;
    const TelvarDevice *d = SessionDevices::getDevicesById(node.id);
    std::vector<TelvarChannel> channels;
    if (!d || !DeviceTypeTable::has(d->get_device_type_id(), DeviceCap::Access) || !SessionDevices::getChannelsByDeviceId(d->get_id(), channels))
        return out;
    for (const TelvarChannel &c : channels)
        out << QString::fromStdString(c.get_channel_uid());
    return out;
}

bool controllerDoorOf(const NODE &node, int *deviceId, std::string *uid)
{
    if (node.type != NodeTypeChannel)
        return false;
    const TelvarChannel *c = SessionDevices::getChannelById(node.id);
    const TelvarDevice *d = c ? SessionDevices::getDevicesById(c->get_device_id()) : nullptr;
    if (!d || !DeviceTypeTable::has(d->get_device_type_id(), DeviceCap::Access))
        return false;
    *deviceId = d->get_id();
    *uid = c->get_channel_uid();
    return true;
}

QString withSeparators(const QString &digits)
{
    QString text = digits;
    for (int n = text.size() - 3; n > 0; n -= 3)
        text.insert(n, QLatin1Char(','));
    return text;
}

} // namespace accessrows
