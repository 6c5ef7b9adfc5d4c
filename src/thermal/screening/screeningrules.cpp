/*
 * Turns snapshot records, comparison notices and display strategies into plain values: texts,
 * colour keys, sizes, yes-or-no answers and filtered lists. The functions are free and keep no
 * state between calls, so a result depends on the arguments and, for translated text, on the
 * current language. A notice is first reduced to its accepted matches, and a card's look is then
 * worked out from one snapshot, one match and the strategy. Where a window has several strategies,
 * the notice, carousel and history rules read the front one and treat an empty list as a case of
 * its own.
 */
#include "thermal/screening/screeningrules.h"
#include "common/scheduleperiods.h"

#include "clientlib/device/devicetypes.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/thermal/daxclientscreeningmanager.h"
#include "clientlib/widgets/scheduletimewidget.h"
#include "dm/alarmrecords.h"
#include "message/alarmmessages.h"

#include <QtCore/QDateTime>

#include <algorithm>

namespace screening {

namespace {

// Marks an id that was not given: an archive id without an archive, or the id of a strategy that
// is not saved yet.
constexpr int kUnset = -99999;
const QString kDots = QStringLiteral("...");

bool abnormal(int state)
{
    return state == 2 || state == 3;
}

} // namespace

QString stateColourKey(int state)
{
    if (state == 1)
        return QStringLiteral("$word_overtemp");
    if (abnormal(state))
        return QStringLiteral("$word_anormaltemp");
    return QStringLiteral("$word_normaltemp");
}

QString placeholderPicture(int state)
{
    if (state == 1)
        return QStringLiteral(":/images/home/charts/ai/image_no_show_face_overTemp.png");
    if (abnormal(state))
        return QStringLiteral(":/images/home/charts/ai/image_no_show_face_abnormal.png");
    return QStringLiteral(":/images/home/charts/ai/image_no_show_face_normal.png");
}

// Gives a translation key, not display text; temperatureLine and placeholderLines translate it.
QString judgementKey(int state)
{
    if (state == 1)
        return QStringLiteral("TK_OverTemperature");
    if (abnormal(state))
        return QStringLiteral("TK_AbnormalTemperature");
    return QStringLiteral("TK_Normal");
}

QString temperatureLine(int thermometryResult, int state, const QString &valueText)
{
    if (thermometryResult == 1)
        return valueText;
    if (thermometryResult == 3)
        return AppLanguageTr::translate(judgementKey(state));
    return QString();
}

// Fills the look in one pass: state and time, then the name, the picture and last the temperature.
// The state is read first because the placeholder picture and the judgement text are chosen by it.
CardLook cardLook(const CompareSnapInfo &info, const TelvarAiCompareVoiceBroadcastStrategy &strategy,
                  bool strangerById)
{
    const TelvarSnapTargetSource &source = info.snapTarget.get_source();
    const TelvarArchiveCompareInfo &compare = info.compareInfo;
    CardLook look;
    look.state = source.get_temperature_state();
    look.colourKey = stateColourKey(look.state);
    const QString time = QString::fromStdString(source.get_snap_time());
    // The time is the tail of the stored text, so "yyyy-MM-dd 08:30:15" gives "08:30:15"; a text
    // shorter than eight characters comes back whole.
    look.time = time.right(8);
    look.noMask = source.get_mask_status() == 2;

    const QString archiveName = QString::fromStdString(compare.get_archive().get_name());
    // Without strangerById, an unset archive id that still carries a name is treated as an archive
    // and goes through the show-archive cases below.
    const bool stranger = compare.get_archive_id() == kUnset && (strangerById || archiveName.isEmpty());
    // Tested before the stranger case, so a snapshot that was not compared shows dots and is never
    // labelled a stranger.
    if (source.get_compare_flag() != 1) {
        look.name = AppLanguageTr::translate(kDots);
    } else if (stranger) {
        const QString shown = QString::fromStdString(strategy.get_stranger_show_name());
        look.name = shown.isEmpty() ? AppLanguageTr::translate(QStringLiteral("TK_Stranger"))
                                    : AppLanguageTr::translate(shown);
    } else {
        switch (strategy.get_show_archive()) {
        case 1:
            look.name = archiveName;
            break;
        case 2:
            look.name = kDots;
            break;
        case 3:
            look.name = AppLanguageTr::translate(QString::fromStdString(strategy.get_archive_show_name()));
            break;
        default:
            break;
        }
        // Set whichever case ran above, so with case 2 the card shows dots while the speech name
        // holds the archive's name.
        look.speechName = archiveName;
    }

    const bool privateMode = strategy.get_image_display_mode() == 2;
    look.offersSaveAs = strategy.get_image_display_mode() == 1;
    look.picture = QString::fromStdString(source.get_snap_url());
    // In private mode handling 1 swaps the picture for the placeholder, while handling 2 keeps the
    // record's picture and only raises the mosaic flag for whoever draws it.
    if (privateMode && strategy.get_snap_image_handle() == 1)
        look.picture = placeholderPicture(look.state);
    look.mosaic = privateMode && strategy.get_snap_image_handle() == 2;

    const float temperature = float(source.get_temperature());
    look.speechTemperature = DAXClientScreeningManager::convertNumberToTemperature(temperature, false, true);
    look.temperature = temperatureLine(strategy.get_thermometry_result(), look.state,
                                       DAXClientScreeningManager::convertNumberToTemperature(temperature, true, true));
    // Comes last because it overrides what temperatureLine chose, the judgement text and the empty
    // line included. The test uses the raw number, before conversion, and leaves the speech text
    // alone.
    if (!strangerById && temperature < 0)
        look.temperature = kDots;
    return look;
}

QSize snapCardSize(int mode)
{
    switch (mode) {
    case 1:
        return QSize(495, 214);
    case 2:
        return QSize(429, 185);
    case 3:
        return QSize(330, 143);
    default:
        return QSize();
    }
}

QSize overTempCardSize(int mode)
{
    switch (mode) {
    case 1:
        return QSize(184, 255);
    case 2:
        return QSize(159, 221);
    case 3:
        return QSize(123, 170);
    default:
        return QSize();
    }
}

// The widths are matched exactly against those snapCardSize gives for modes 1 and 2, so the two
// functions must change together; 330 and any other width get the small set.
CardFonts cardFonts(int width)
{
    if (width == 495)
        return {22, 40, 1.5};
    if (width == 429)
        return {15, 30, 1.3};
    return {12, 20, 1.0};
}

// With interval 30 and a card created at 100, the card stays at 129 and goes at 130.
bool clearedByTimer(int nowSeconds, int createdSeconds, int interval)
{
    return interval > 0 && nowSeconds - createdSeconds >= interval;
}

bool newTagShown(int nowSeconds, int createdSeconds)
{
    // The absolute difference also accepts a card stamped slightly ahead of the clock; 59 seconds
    // either way is new, 60 is not.
    return qAbs(nowSeconds - createdSeconds) < 60;
}

PlaceholderLines placeholderLines(const ST_MSGVoiceBroadcastStrategy &strategy, const QString &valueText, int state)
{
    PlaceholderLines lines;
    QString value;
    if (strategy.get_thermometry_result() == 1)
        value = valueText;
    else if (strategy.get_thermometry_result() == 3)
        value = AppLanguageTr::translate(judgementKey(state));
    QString after, second;
    for (const StrategyResultText &entry : strategy.get_resultTexts()) {
        // The first entry with this state wins; without one both texts stay empty and only the
        // value is shown.
        if (entry.get_result_code() == state) {
            after = QString::fromStdString(entry.get_status());
            second = QString::fromStdString(entry.get_text());
            break;
        }
    }
    // The three spaces are added even when the value or the text after it is empty, so this line
    // is never an empty string.
    lines.first = value + QStringLiteral("   ") + (after.isEmpty() ? QString() : AppLanguageTr::translate(after));
    lines.second = second.isEmpty() ? QString() : AppLanguageTr::translate(second);
    // A state outside 0 to 3 leaves the key empty, whereas stateColourKey alone would call it
    // normal.
    if (state >= 0 && state <= 3)
        lines.colourKey = stateColourKey(state);
    return lines;
}

int placeholderFirstPointSize(int height)
{
    const float scale = float(height) / 660.0f;
    // The cast drops the fraction: height 660 gives 55, and height 330 gives 27 from 27.5.
    return int(55 * scale);
}

int placeholderSecondPointSize(int height)
{
    const float scale = float(height) / 660.0f;
    // Two thirds of the first line's size, taken before rounding: height 330 gives 18 from 18.33.
    // The product runs left to right in float; a bracketed 2 / 3 would be integer division and
    // give 0.
    return int(55 * scale * 2 / 3);
}

std::vector<StrategyResultText> defaultPromptTexts()
{
    // The texts are keys or plain words and are translated only when shown; status follows the
    // temperature and text fills the second line, as placeholderLines reads them.
    auto entry = [](int state, const char *second, const char *after) {
        StrategyResultText t;
        t.result_code = state;
        t.text = second;
        t.status = after;
        return t;
    };
    return {entry(0, "TK_YouCanPass", "OK"), entry(1, "TK_YouCanNotPass", "not OK"), entry(3, "TK_TestAgain", "OK")};
}

ST_MSGVoiceBroadcastStrategy newStrategy(int windowId, int recognitionType)
{
    // The id is not assigned here, so it keeps the record's default.
    ST_MSGVoiceBroadcastStrategy s;
    s.window_id = windowId;
    s.recognition_type = recognitionType;
    s.timeSegments = scheduleperiods::wholeWeek(&StrategyTimeSegment::week_day, &StrategyTimeSegment::start_time,
                                                &StrategyTimeSegment::end_time);
    s.resultTexts = defaultPromptTexts();
    return s;
}

int statisticsPeriodMs(int newType, int oldType)
{
    // An unchanged type answers 0 before the periods are looked at, so choosing the same type
    // again does not ask for a new timer.
    if (newType == oldType)
        return 0;
    if (newType == 2 || newType == 3)
        return 30000;
    if (newType == 1)
        return 600000;
    return 0;
}

bool countsLive(int type, int source)
{
    return (type == 1 && source == 1) || (type == 2 && source == 3) || type == 3;
}

int statisticsType(bool platform, bool nvr)
{
    if (platform && nvr)
        return 3;
    if (nvr)
        return 2;
    if (platform)
        return 1;
    // Matches no case in countsLive or statisticsPeriodMs, so with both boxes clear no live
    // snapshot counts and no period is asked for.
    return 999;
}

bool withinOrganisation(const QString &deviceCode, const QString &selectedCode)
{
    // The check on selectedCode is needed because every string starts with an empty one. Device
    // "001002" counts under "001" but not under "002".
    return !deviceCode.isEmpty() && !selectedCode.isEmpty() && deviceCode.startsWith(selectedCode);
}

QString ioFailureTip(int output, int operation)
{
    return AppLanguageTr::translate(QStringLiteral("TK_IOOutput")) + QLatin1Char('(') + QString::number(output)
           + QLatin1Char(')')
           + AppLanguageTr::translate(operation == 1 ? QStringLiteral("TK_OpenFailed") : QStringLiteral("TK_CloseFailed"));
}

// The tests on the notice as a whole come first and reject it with an empty list; only then are
// its matches filtered one by one.
std::vector<TelvarArchiveCompareInfo> acceptedPairs(const TelvarCompareNotifyMessage &notice, bool allChannels,
                                                    const QStringList &channelUids,
                                                    const std::vector<ST_MSGVoiceBroadcastStrategy> &strategies)
{
    const TelvarSnapTargetSource &source = notice.get_snap_target();
    if (!DeviceTypes::isThermoDetectorDevice(source.get_device_type()) || source.get_target_type() != 0)
        return {};
    if (!allChannels && !channelUids.contains(QString::fromStdString(source.get_channel_uid())))
        return {};
    // The empty test must stand before front(), which is undefined on an empty vector.
    const bool strangers = strategies.empty() || strategies.front().get_show_stranger() == 2;
    if (!strategies.empty() && strategies.front().get_temperature_record_mode() == 2
        && source.get_temperature_state() != 1)
        return {};
    const std::vector<TelvarArchiveCompareInfo> &matches = notice.get_list_archive();
    // Handled apart from the filter below, which would turn an empty match list into no card even
    // where strangers are shown.
    if (matches.empty())
        return strangers ? std::vector<TelvarArchiveCompareInfo>{TelvarArchiveCompareInfo()}
                         : std::vector<TelvarArchiveCompareInfo>();
    std::vector<TelvarArchiveCompareInfo> out;
    // Keeps the notice's order: with strangers hidden, ids 7, unset, 9 give 7 and 9.
    std::copy_if(matches.begin(), matches.end(), std::back_inserter(out),
                 [&](const TelvarArchiveCompareInfo &m) { return strangers || m.get_archive_id() != kUnset; });
    return out;
}

bool entersOverTempStrip(const TelvarSnapTargetSource &source, const QString &clearTime)
{
    if (source.get_temperature_flag() != 1 || source.get_temperature_state() != 1 || !source.get_temperature_valid())
        return false;
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QDateTime cleared = QDateTime::fromString(clearTime, format);
    const QDateTime taken = QDateTime::fromString(QString::fromStdString(source.get_snap_time()), format);
    // Without a valid clear time the snapshot enters even if its own time cannot be read; with
    // one, an unreadable time keeps it out. The comparison is strict: cleared at 10:00:00, a
    // snapshot of 10:00:00 stays out and one of 10:00:01 enters.
    return !cleared.isValid() || (taken.isValid() && cleared < taken);
}

bool showsOnCarousel(const std::vector<ST_MSGVoiceBroadcastStrategy> &strategies)
{
    if (strategies.empty())
        return false;
    const ST_MSGVoiceBroadcastStrategy &first = strategies.front();
    const int mode = first.get_thermometry_mode();
    return first.get_display_mode() == 1 && (mode == 1 || mode == 3 || mode == 4);
}

bool placeholderShown(const TelvarAiCompareVoiceBroadcastStrategy &first)
{
    return first.get_image_display_mode() == 2 && first.get_screen_content_mode() == 1;
}

QPair<QString, QString> historyWindow(const std::vector<ST_MSGVoiceBroadcastStrategy> &strategies,
                                      const QDateTime &now)
{
    int seconds = 0;
    if (!strategies.empty()) {
        const ST_MSGVoiceBroadcastStrategy &first = strategies.front();
        // Clear times of 300 and 600 at 10:00:00 give a window from 09:50:00 to 10:00:00. If
        // neither is above zero, seconds stays 0 and the window starts at midnight.
        seconds = std::max({0, first.get_over_temperature_clear_time(), first.get_normal_temperature_clear_time()});
    }
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    if (seconds > 0)
        return {now.addSecs(-seconds).toString(format), now.toString(format)};
    // Digits are not format letters, so toString copies the zeros as they are and yields the start
    // of the day.
    return {now.toString(QStringLiteral("yyyy-MM-dd 00:00:00")), now.toString(format)};
}

QString shownText(const std::string &stored)
{
    return stored.empty() ? QString() : AppLanguageTr::translate(QString::fromStdString(stored));
}

std::string storedText(const std::string &stored, const QString &shown)
{
    // An untouched field returns the stored key rather than its translation, so the text still
    // follows a later language change. The comparison needs the same language as when the field
    // was filled.
    return shown == shownText(stored) ? stored : shown.toStdString();
}

// An index outside the list, such as -1, leaves no strategy out.
std::vector<int> librariesHeldByOthers(const std::vector<ST_MSGVoiceBroadcastStrategy> &strategies, int index)
{
    std::vector<int> held;
    for (int i = 0; i < int(strategies.size()); ++i)
        if (i != index && strategies[size_t(i)].get_recognition_type() == 1)
            held.insert(held.end(), strategies[size_t(i)].get_personGroupIds().begin(),
                        strategies[size_t(i)].get_personGroupIds().end());
    // unique only drops equal neighbours, so the sort has to come first: {3, 1} and {1, 5} end as
    // 1, 3, 5.
    std::sort(held.begin(), held.end());
    held.erase(std::unique(held.begin(), held.end()), held.end());
    return held;
}

QString strategyItemText(const std::vector<ST_MSGVoiceBroadcastStrategy> &strategies, int index)
{
    if (index < 0 || index >= int(strategies.size()))
        return QString();
    const ST_MSGVoiceBroadcastStrategy &s = strategies[size_t(index)];
    QString text;
    if (s.get_recognition_type() == 2) {
        text = AppLanguageTr::translate("TK_Stranger");
    } else {
        int n = 0;
        // Stranger strategies are skipped in the count: for types 1, 2, 1 the item at index 2 gets
        // the number 2.
        for (int i = 0; i <= index; ++i)
            n += strategies[size_t(i)].get_recognition_type() == 1 ? 1 : 0;
        text = AppLanguageTr::translate("TK_RegistrySpeech") + QLatin1Char('_') + QString::number(n);
    }
    return s.get_id() == kUnset ? text + QLatin1Char('*') : text;
}

QVector<ScheduleTime> schedulePeriods(const std::vector<StrategyTimeSegment> &sections)
{
    QVector<ScheduleTime> kept;
    kept.reserve(int(sections.size()));
    for (const StrategyTimeSegment &section : sections) {
        const int start = ScheduleTime::timeFormatConvert(QString::fromStdString(section.get_start_time()));
        const int end = ScheduleTime::timeFormatConvert(QString::fromStdString(section.get_end_time()));
        // Clamped to one day in seconds before the cast, since a negative int would wrap to a huge
        // unsigned value.
        kept.append(ScheduleTime(section.get_week_day(), quint32(qBound(0, start, 86400)),
                                 quint32(qBound(0, end, 86400))));
    }
    ScheduleTimeParam schedule;
    schedule.setScheduleTimeList(kept);
    // The periods up to here still carry the sections' week days; the conversion runs last, over
    // the whole list.
    return ScheduleTimeWidget::fromSundayWeek(schedule).getScheduleTimeList();
}

// Runs schedulePeriods backwards: the week is converted first, and the segments are written from
// the converted list.
std::vector<StrategyTimeSegment> scheduleSections(const QVector<ScheduleTime> &periods)
{
    ScheduleTimeParam shown;
    shown.setScheduleTimeList(periods);
    const QVector<ScheduleTime> kept = ScheduleTimeWidget::toSundayWeek(shown).getScheduleTimeList();
    // A whole day's end, 86400, is "24-00".
    return scheduleperiods::segmentsOf(kept, &StrategyTimeSegment::week_day, &StrategyTimeSegment::start_time,
                                       &StrategyTimeSegment::end_time);
}

} // namespace screening
