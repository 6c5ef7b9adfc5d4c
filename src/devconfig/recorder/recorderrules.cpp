#include "devconfig/recorder/recorderrules.h"
#include "common/scheduleperiods.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/scheduletime.h"
#include "dm/recorderparamrecords.h"

namespace recorder {

const char *diskStatusKey(int status)
{
    switch (status) {
    case 0: return "TK_TELVAR_DISK_STATUS_NOT_RECOGNIZE";
    case 1: return "TK_Normal";
    case 2: return "TK_TELVAR_DISK_STATUS_ERROR";
    case 3: return "TK_TELVAR_DISK_STATUS_SD_NOT_EXISTENT";
    case 4: return "TK_TELVAR_DISK_STATUS_WRITE_PROTECT";
    case 6: return "TK_TELVAR_DISK_STATUS_FORMATTING";
    case 7: return "TK_DiskDoesNotExist";
    case 15: return "TK_TELVAR_DISK_STATUS_DISK_REMOVED";
    case 16: return "TK_TELVAR_DISK_STATUS_WAIT_FROMAT";
    case 17: return "TK_TELVAR_DISK_STATUS_DISK_ISREMOVING";
    default: return "";
    }
}

QString diskStatusText(int status)
{
    const char *key = diskStatusKey(status);
    if (*key)
        return AppLanguageTr::translate(key);
    return AppLanguageTr::translate("TK_UnknownError") + QString::number(status);
}

namespace {

QString gigabytes(qint64 megabytes)
{
    return QString::number(double(megabytes) / 1024.0, 'f', 1) + QStringLiteral("GB");
}

} // namespace

QString diskTotalText(const ST_MSGDiskReport &disk)
{
    return disk.get_totalSize() > 0 ? gigabytes(disk.get_totalSize()) : QStringLiteral("---");
}

QString diskUsedText(const ST_MSGDiskReport &disk)
{
    const qint64 used = disk.get_totalSize() - disk.get_freeSize();
    return used != 0 ? gigabytes(used) : QStringLiteral("---");
}

int diskUsedPercent(const ST_MSGDiskReport &disk)
{
    if (disk.get_totalSize() <= 0)
        return 0;
    return int(double(disk.get_totalSize() - disk.get_freeSize()) / double(disk.get_totalSize()) * 100.0);
}

QString diskIcon(int status)
{
    if (status == 1)
        return QStringLiteral(":/images/home/hdd/hd_normal.png");
    if (status == 2)
        return QStringLiteral(":/images/home/hdd/hd_alarm.png");
    return QStringLiteral(":/images/home/hdd/hd_unenable.png");
}

QString expirationText(int days)
{
    if (days == 0)
        return AppLanguageTr::translate("TK_CyclicWrite");
    // "%1 days": the unit stands apart in English, joined in Chinese.
    return AppLanguageTr::translate("TK_DaysCount").arg(days);
}

std::vector<std::pair<int, QString>> expirationChoices()
{
    std::vector<std::pair<int, QString>> out;
    for (int days : {0, 1, 2, 3, 7, 15, 30, 60, 90})
        out.emplace_back(days, expirationText(days));
    return out;
}

ScheduleTimeParam policySchedule(const ST_MSGRecordPolicy &policy)
{
    return scheduleperiods::scheduleOf(policy.get_schedules(), &ST_MSGRecordSchedule::weekDay,
                                       &ST_MSGRecordSchedule::startTime, &ST_MSGRecordSchedule::endTime);
}

void setPolicySchedule(ST_MSGRecordPolicy &policy, const ScheduleTimeParam &schedule)
{
    policy.set_schedules(scheduleperiods::segmentsOf(schedule.getScheduleTimeList(), &ST_MSGRecordSchedule::weekDay,
                                                     &ST_MSGRecordSchedule::startTime, &ST_MSGRecordSchedule::endTime));
}

int crowdedWeekDay(const ScheduleTimeParam &schedule, int max)
{
    int perDay[7] = {};
    for (const ScheduleTime &t : schedule.getScheduleTimeList()) {
        if (t.getWeekDay() >= 0 && t.getWeekDay() < 7 && ++perDay[t.getWeekDay()] > max)
            return t.getWeekDay();
    }
    return -1;
}

} // namespace recorder
