#include "ai/compare/comparerecords.h"

#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/config/temperaturetext.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "dm/airecords.h"
#include "message/snapcomparemessages.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <cmath>

namespace {

const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

QString tk(const char *key)
{
    return AppLanguageTr::translate(QString::fromLatin1(key));
}

QString genderText(int gender)
{
    return gender == 1 ? tk("TK_Male") : gender == 2 ? tk("TK_female") : tk("TK_Unknown");
}

QString shownTime(const std::string &snapTime)
{
    const QDateTime t = QDateTime::fromString(QString::fromStdString(snapTime), QLatin1String(kTimeFormat));
    return t.toString(DateTimeFormat::chosen(QLatin1String(kTimeFormat)));
}

QString temperature(double celsius, bool withUnit)
{
    return TemperatureText::format(celsius, withUnit, true);
}

} // namespace

void fillCompareRequest(const CompareConditions &c, int pageNo, int pageSize,
                        TelvarGetSnapCompareResultRequestMessage &request)
{
    request.search_mode = c.mode == 1 ? 2 : 1;
    request.current_user = ClientSession::getCurUserId();
    if (!c.start.isEmpty() && !c.end.isEmpty()) {
        request.setStartTime(c.start.toStdString());
        request.setEndTime(c.end.toStdString());
    }
    if (c.mode == 1) {
        request.search_by = 2;
        request.setDevUidList(c.channelUids);
        request.setNVRPersonType(c.nvrPersonType.toStdString());
    } else {
        request.search_by = c.searchBy;
        if (c.searchBy == 1)
            request.library_id = c.libraryId;
        else
            request.setDevUidList(c.channelUids);
        request.person_type = c.personType;
    }
    request.temperature_condition = c.temperatureCondition;
    if (!c.certificateNo.isEmpty())
        request.setCertificateNo(c.certificateNo.toStdString());
    request.page_no = pageNo;
    request.page_size = pageSize;
}

QString compareLibraryText(const std::vector<TelvarPersonGroup> &groups, int libraryId)
{
    const auto find = [&](int id) {
        const auto it = std::find_if(groups.begin(), groups.end(), [id](const TelvarPersonGroup &g) { return g.get_id() == id; });
        return it == groups.end() ? nullptr : &*it;
    };
    const TelvarPersonGroup *group = find(libraryId);
    if (!group)
        return tk("TK_Unknown");
    const auto nameOf = [](const TelvarPersonGroup &g) {
        const QString name = QString::fromStdString(g.get_group_name());
        return g.get_id() == 1 ? AppTranslationHelper::getStringAfterTranslation(name) : name;
    };
    if (libraryId == 1)
        return nameOf(*group);
    const TelvarPersonGroup *parent = group->get_parent_id() != libraryId ? find(group->get_parent_id()) : nullptr;
    return parent ? nameOf(*parent) + QLatin1Char('/') + nameOf(*group) : nameOf(*group);
}

CompareUnitInfo compareUnitInfo(const SnapCompareResult &r, bool recorder, bool stranger, const QString &snapPath,
                                const QString &libPath, const std::vector<TelvarPersonGroup> &groups)
{
    const AlarmArchiveInfo &a = r.get_archive();
    const AlarmSnapInfo &s = r.get_snap();
    CompareUnitInfo info;
    info.similarity = stranger ? 0 : int(s.get_similarity() * 100.0f);
    info.temperatureLevel = s.get_temperatureState();
    info.timeText = shownTime(r.get_snapTime()).replace(QLatin1Char(' '), QLatin1Char('\n'));
    info.snapPicPath = snapPath;
    info.deviceName = SessionDevices::getDevNameByChannelID(r.get_channelUid());
    info.temperatureText = s.get_temperature() < 0.0 ? QStringLiteral("...") : temperature(s.get_temperature(), true);
    if (stranger) {
        info.libPicPath = QString::fromLatin1(kCompareNoPerson);
        info.libText = tk("TK_unregistered");
        return info;
    }
    info.libPicPath = libPath;
    info.personText = QString::fromStdString(a.get_personName()) + QLatin1Char(' ') + genderText(a.get_gender());
    if (recorder) {
        info.libText = QString::fromStdString(a.get_libraryName());
    } else {
        info.libText = compareLibraryText(groups, a.get_libraryId());
        info.libPath = DAXClientPersonLibManager::instance()->getCompleteLibPath(a.get_libraryId());
    }
    return info;
}

QStringList compareExportHeader(bool idCard, ComparePictureMode mode)
{
    QStringList keys{QStringLiteral("TK_Name")};
    if (idCard)
        keys << QStringLiteral("TK_IDcard");
    keys << QStringLiteral("TK_Gender") << QStringLiteral("TK_Number") << QStringLiteral("TK_FaceLib")
         << QStringLiteral("TK_Organization") << QStringLiteral("TK_ChannelName") << QStringLiteral("TK_AlarmTemp")
         << QStringLiteral("TK_RealTemperature") << QStringLiteral("TK_TheTemperatureRange")
         << QStringLiteral("TK_NormalTemperatureRange") << QStringLiteral("TK_SnapTime")
         << QStringLiteral("TK_Similarity") << QStringLiteral("TK_TemperatureStatus") << QStringLiteral("TK_IsWearMask");
    if (mode != ComparePictureMode::NoPixmap)
        keys << QStringLiteral("TK_picPath");
    QStringList texts;
    for (const QString &key : keys)
        texts << AppLanguageTr::translate(key);
    return texts;
}

QList<QVariant> compareExportRow(const SnapCompareResult &r, bool recorder, bool idCard, ComparePictureMode mode,
                                 const QString &picture)
{
    const AlarmArchiveInfo &a = r.get_archive();
    const AlarmSnapInfo &s = r.get_snap();
    QList<QVariant> row;
    row << QString::fromStdString(a.get_personName());
    if (idCard)
        row << QString::fromStdString(a.get_personNumber());
    row << genderText(a.get_gender()) << QString::fromStdString(a.get_personNumber());
    if (recorder) {
        row << QString::fromStdString(a.get_libraryName()) << QString::fromStdString(a.get_libraryName());
    } else {
        row << (a.get_libraryId() < 0 ? tk("TK_unregistered")
                                      : DAXClientPersonLibManager::instance()->getCompleteLibPath(a.get_libraryId()))
            << AppTranslationHelper::getStringAfterTranslation(QString::fromStdString(r.get_organization()));
    }
    row << SessionDevices::getDevNameByChannelID(r.get_channelUid());
    const QString range = QString::fromStdString(s.get_normalTempRange());
    const bool fahrenheit = AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit == 1;
    row << compareAlarmTemperature(range)
        << (s.get_temperature() < 0.0 ? QString() : temperature(s.get_temperature(), true))
        << (s.get_temperature() < 0.0 ? QString() : compareTemperatureBand(s.get_temperature(), fahrenheit))
        << compareNormalRange(range) << shownTime(r.get_snapTime())
        << QString::number(double(s.get_similarity()) * 100.0, 'g', 6);
    const int state = s.get_temperatureState();
    // A face whose temperature was not measured has no status either.
    row << (s.get_temperature() < 0.0 ? QString()
            : state == 1   ? tk("TK_OverTemperature")
            : state == 2 ? tk("TK_LowTempSpeech")
            : state == 3 ? tk("TK_AbnormalTemperature")
                         : tk("TK_NormalTemperature"));
    const int mask = s.get_maskState();
    row << (mask == 1 ? tk("TK_WearMask") : mask == 2 ? tk("TK_MaskUncovered") : tk("TK_MaskUndetected"));
    if (mode != ComparePictureMode::NoPixmap)
        row << picture;
    return row;
}

QString compareAlarmTemperature(const QString &normalRange)
{
    const QStringList parts = normalRange.split(QLatin1Char('-'));
    if (parts.size() != 2)
        return QString();
    const QString upper = parts.at(1).trimmed();
    const int dot = upper.indexOf(QLatin1Char('.'));
    bool ok = false;
    const double value = upper.toDouble(&ok);
    if (dot < 0 || !ok)
        return QString();
    // One unit of the last decimal, added as a number: "100.4" gives 100.5
    // and "37.99" gives 38.00, whatever the digits before the point.
    const int decimals = upper.size() - dot - 1;
    const double threshold = value + std::pow(10.0, -decimals);
    return temperature(QString::number(threshold, 'f', decimals).toDouble(), true);
}

QString compareNormalRange(const QString &normalRange)
{
    const QStringList parts = normalRange.split(QLatin1Char('-'));
    if (parts.size() != 2)
        return QString();
    return temperature(parts.at(0).toDouble(), false) + QLatin1Char('-') + temperature(parts.at(1).toDouble(), true);
}

QString compareTemperatureBand(double celsius, bool fahrenheit)
{
    // Compared at one decimal, as the reading is shown, so the bands meet:
    // 37.46 is 37.5 and falls into 37.5 to 38, 99.45 F is 99.5.
    const auto tenths = [](double v) { return std::lround(v * 10.0); };
    const auto num = [](double v) { return QString::number(v, 'g', 6); };
    if (fahrenheit) {
        const long t = tenths(celsius * 1.8 + 32.0);
        if (t <= 994)
            return QStringLiteral("<=") + num(99.4);
        if (t <= 1004)
            return num(99.5) + QLatin1Char('-') + num(100.4);
        if (t <= 1022)
            return num(100.5) + QLatin1Char('-') + num(102.2);
        return QStringLiteral(">=") + num(102.3);
    }
    const long t = tenths(celsius);
    if (t <= 374)
        return QStringLiteral("<=") + temperature(37.4, true);
    if (t <= 380)
        return temperature(37.5, false) + QLatin1Char('-') + temperature(38.0, true);
    if (t <= 390)
        return temperature(38.1, false) + QLatin1Char('-') + temperature(39.0, true);
    return QStringLiteral(">=") + temperature(39.1, true);
}
