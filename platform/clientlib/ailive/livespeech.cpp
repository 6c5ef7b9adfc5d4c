/*
 * Turns a recognised or unknown face into the sentence to speak, using the user's broadcast
 * strategies. Both sentence functions take the same path: pick the strategy for the face, check
 * that the face's time lies in one of its periods, then put the enabled parts together in a fixed
 * order. They differ only in the composer, the screening one having more switches and texts. The
 * default strategies are built here too, in the same "hh-mm" and switch values that the checks
 * read. Nothing is kept between calls.
 */
#include "clientlib/ailive/livespeech.h"

#include "clientlib/i18n/applanguagetr.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

namespace LiveSpeech {

namespace {

// The records' switches hold 2 for on and 1 for off, so they must be compared with kOn; used as a
// truth value, an off switch would count as on.
constexpr int kOn = 2;
constexpr int kOff = 1;

QString tr(const char *key)
{
    return AppLanguageTr::translate(QLatin1String(key));
}

} // namespace

// Returns -1 for anything but two digits, a dash and two digits within a day. "08-30" gives 30600
// and "24-00" gives 86400, the end of the day; "24-01" and "8-30" are refused.
int secondsOfHhmm(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d\\d)-(\\d\\d)$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return -1;
    const int h = m.captured(1).toInt(), min = m.captured(2).toInt();
    if (min > 59 || h > 24 || (h == 24 && min != 0))
        return -1;
    return h * 3600 + min * 60;
}

// Input outside 0 to 86400 is clamped and odd seconds are dropped: 86399 gives "23-59", 86400
// gives "24-00".
QString hhmmOfSeconds(int seconds)
{
    seconds = std::clamp(seconds, 0, 24 * 3600);
    return QStringLiteral("%1-%2").arg(seconds / 3600, 2, 10, QLatin1Char('0')).arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'));
}

// The first match wins. A face counts as registered only with both a group and a name; it then
// needs a type 1 strategy listing its group and never falls back to the type 2 strategy for
// strangers. The result points into the given vector, so it is valid only while that vector lives
// unchanged.
const ST_MSGVoiceBroadcastStrategy *chooseStrategy(const std::vector<ST_MSGVoiceBroadcastStrategy> &strategies,
                                                   const Face &face)
{
    const bool registered = face.groupId != -99999 && !face.name.isEmpty();
    for (const ST_MSGVoiceBroadcastStrategy &s : strategies) {
        if (registered) {
            const auto &groups = s.get_personGroupIds();
            if (s.get_recognition_type() == 1 && std::find(groups.begin(), groups.end(), face.groupId) != groups.end())
                return &s;
        } else if (s.get_recognition_type() == 2) {
            return &s;
        }
    }
    return nullptr;
}

// The time must have the form "hh:mm:ss", and weekDay must use the numbering of the segments
// (wholeWeek uses 0 to 6). Both ends count: "08-00" to "12-00" accepts 12:00:00 (43200) but not
// 12:00:01. A segment with an unreadable end is passed over.
bool inPeriod(const ST_MSGVoiceBroadcastStrategy &strategy, int weekDay, const QString &time)
{
    if (time.size() != 8 || time.at(2) != QLatin1Char(':') || time.at(5) != QLatin1Char(':'))
        return false;
    const int seconds = time.midRef(0, 2).toInt() * 3600 + time.midRef(3, 2).toInt() * 60 + time.midRef(6, 2).toInt();
    for (const StrategyTimeSegment &seg : strategy.get_timeSegments()) {
        if (seg.get_week_day() != weekDay)
            continue;
        const int from = secondsOfHhmm(QString::fromStdString(seg.get_start_time()));
        const int to = secondsOfHhmm(QString::fromStdString(seg.get_end_time()));
        if (from >= 0 && to >= 0 && from <= seconds && seconds <= to)
            return true;
    }
    return false;
}

// Only the two default greetings are stored as translation keys; all other text is the user's own
// and is spoken as written.
QString shownSpeech(const std::string &content)
{
    const QString text = QString::fromStdString(content);
    if (text == QLatin1String("TK_VisitorHello") || text == QLatin1String("TK_Hello"))
        return AppLanguageTr::translate(text);
    return text;
}

QString compose(const ST_MSGVoiceBroadcastStrategy &s, const Face &face, bool fahrenheit)
{
    QString out;
    const bool registered = s.get_recognition_type() == 1;
    // Name and time are spoken for registered faces only, even if a stranger strategy has these
    // switches on.
    if (registered && s.get_show_name() == kOn)
        out += face.name;
    if (registered && s.get_show_time() == kOn)
        out += QLatin1Char(' ') + face.time + QLatin1Char(' ');
    const QString unit = tr(fahrenheit ? "TK_DegreesFahrenheit" : "TK_Degrees");
    if (s.get_show_temperature() == kOn) {
        const int t = s.get_temperature_type(), state = face.temperatureState;
        if (t == 1 || t == 2) {
            if (state == 1)
                out += tr("TK_OverTemperature") + face.temperature + unit;
            else if (state == 2)
                out += tr("TK_LowTempSpeech") + face.temperature + unit;
        }
        if ((t == 1 || t == 3) && (state == 2 || state == 3))
            out += tr("TK_AbnormalTempSpeech") + face.temperature + unit;
        // A normal temperature (state 0) is spoken only with temperature type 1, as the bare value
        // without a judgement.
        if (t == 1 && state == 0 && !face.temperature.isEmpty())
            out += face.temperature + unit;
    }
    if (s.get_show_mask() == kOn && face.maskStatus == 2 && s.get_mask_type() == 2)
        out += tr("TK_NoMask");
    if (s.get_show_content() == kOn)
        out += shownSpeech(s.get_speech_content());
    return out;
}

// An empty result means there is nothing to say: no strategy fits, the time is outside its
// periods, or no part applied. The default stranger strategy gives an empty sentence at normal
// temperature, since its type 2 skips state 0 and its mask and content switches are off.
QString sentenceFor(const std::vector<ST_MSGVoiceBroadcastStrategy> &strategies, const Face &face, int weekDay,
                    bool fahrenheit)
{
    const ST_MSGVoiceBroadcastStrategy *s = chooseStrategy(strategies, face);
    if (!s || !inPeriod(*s, weekDay, face.time))
        return QString();
    return compose(*s, face, fahrenheit);
}

// Unlike compose, this speaks the time for strangers as well, can announce a stranger by a text,
// and has separate report texts for the temperature.
QString composeScreening(const ST_MSGVoiceBroadcastStrategy &s, const Face &face, bool fahrenheit,
                         const QString &decimalWord)
{
    const auto translated = [](const std::string &text) {
        return text.empty() ? QString() : AppLanguageTr::translate(QString::fromStdString(text));
    };
    QString out;
    // A part whose text is empty says nothing, not a pause.
    const auto append = [&out](const QString &text) {
        if (!text.isEmpty())
            out += QLatin1Char(' ') + text;
    };
    if (s.get_recognition_type() == 1 && s.get_show_name() == kOn)
        out += face.name;
    else if (s.get_recognition_type() == 2 && s.get_report_stranger() == kOn)
        out += translated(s.get_report_stranger_content());
    if (s.get_show_time() == kOn)
        out += QLatin1Char(',') + face.time + QLatin1Char(',');
    const QString unit = tr(fahrenheit ? "TK_DegreesFahrenheit" : "TK_Degrees");
    QString value = face.temperature;
    // With " point " as the word, "36.5" becomes "36 point 5"; with an empty word it stays "36.5".
    if (!decimalWord.isEmpty())
        value.replace(QLatin1Char('.'), decimalWord);
    if (s.get_show_temperature() == kOn) {
        const int result = s.get_thermometry_result(), t = s.get_temperature_type(), state = face.temperatureState;
        const QString valuePart = QLatin1Char(' ') + value + QLatin1Char(' ') + unit;
        // The thermometry result chooses what is heard: 1 the value with its unit, 3 the judgement
        // alone, anything else nothing.
        const auto add = [&](const char *judgement) {
            if (result == 1)
                out += valuePart;
            else if (result == 3)
                out += tr(judgement);
        };
        // At most one branch speaks. Type 1 covers every listed state, type 2 only state 1, and
        // type 3 only states 2 and 3.
        if ((t == 1 || t == 2) && state == 1)
            add("TK_OverTemperature");
        else if ((t == 1 || t == 3) && (state == 2 || state == 3))
            add("TK_AbnormalTempSpeech");
        else if (t == 1 && state == 0 && !face.temperature.isEmpty())
            add("TK_NormalTempSpeech");
    }
    if (s.get_show_mask() == kOn && face.maskStatus == 2 && s.get_mask_type() == 2)
        append(translated(s.get_mask_content()));
    // Depends on the temperature state alone, so it can speak even where the temperature type
    // above kept silent.
    if (s.get_temparature_report_enable() == kOn) {
        const int state = face.temperatureState;
        if (state == 1)
            append(translated(s.get_report_over_temperature()));
        else if (state == 2 || state == 3)
            append(translated(s.get_report_abnormal_temperature()));
        else if (state == 0)
            append(translated(s.get_report_normal_temperature()));
    }
    if (s.get_show_content() == kOn)
        append(shownSpeech(s.get_speech_content()));
    return out;
}

QString screeningSentenceFor(const std::vector<ST_MSGVoiceBroadcastStrategy> &strategies, const Face &face,
                             int weekDay, bool fahrenheit, const QString &decimalWord)
{
    const ST_MSGVoiceBroadcastStrategy *s = chooseStrategy(strategies, face);
    if (!s || !inPeriod(*s, weekDay, face.time))
        return QString();
    return composeScreening(*s, face, fahrenheit, decimalWord);
}

// Builds on defaultStrategies, so a change there reaches the screening page too; the fields set
// here replace or add to those values, among them the window id.
std::vector<ST_MSGVoiceBroadcastStrategy> screeningDefaults(int userId, int windowId, const std::vector<int> &groupIds)
{
    std::vector<ST_MSGVoiceBroadcastStrategy> out = defaultStrategies(userId, groupIds);
    for (ST_MSGVoiceBroadcastStrategy &s : out) {
        s.id = telvar::kUnsetInt;
        s.window_id = windowId;
        s.snap_image_handle = 3;
        s.image_display_mode = 1;
        s.screen_content_mode = 2;
        s.thermometry_result = 1;
        s.show_archive = 1;
        s.report_stranger = kOn;
        s.temparature_report_enable = kOn;
        s.temperature_record_mode = 1;
        s.show_total_no_mask = 1;
    }
    return out;
}

std::vector<StrategyTimeSegment> wholeWeek()
{
    std::vector<StrategyTimeSegment> week;
    for (int day = 0; day <= 6; ++day) {
        StrategyTimeSegment seg;
        seg.week_day = day;
        // "24-00" is needed to cover the last minute: "23-59" would end at 86340 and leave out the
        // 59 seconds after it.
        seg.start_time = "00-00";
        seg.end_time = "24-00";
        week.push_back(seg);
    }
    return week;
}

// Returns the stranger strategy first, then the registered one. Both get the groups, but
// chooseStrategy reads them only for type 1, so with no groups the registered strategy matches
// nobody.
std::vector<ST_MSGVoiceBroadcastStrategy> defaultStrategies(int userId, const std::vector<int> &groupIds)
{
    ST_MSGVoiceBroadcastStrategy s;
    s.user_id = userId;
    s.card_size = 2;
    s.display_mode = 2;
    s.show_name = kOn;
    s.recognition_type = 2;
    s.show_stranger = kOn;
    s.show_content = kOff;
    s.speech_content = "TK_VisitorHello";
    s.show_temperature = kOn;
    s.temperature_type = 2;
    s.show_mask = kOff;
    s.mask_type = 2;
    s.thermometry_mode = 1;
    s.window_id = 1;
    s.mask_content = "TK_NoMask";
    s.personGroupIds = groupIds;
    for (const auto &[code, text, status] : {std::tuple<int, const char *, const char *>{0, "TK_YouCanPass", "OK"},
                                             {1, "TK_YouCanNotPass", "not OK"},
                                             {3, "TK_TestAgain", "OK"}}) {
        StrategyResultText r;
        r.result_code = code;
        r.text = text;
        r.status = status;
        s.resultTexts.push_back(r);
    }
    s.timeSegments = wholeWeek();
    // The stranger strategy is copied here and s is then reused: what is not assigned again below,
    // such as periods, result texts and mask settings, carries over to the registered one.
    std::vector<ST_MSGVoiceBroadcastStrategy> out{s};
    s.show_time = kOff;
    s.show_name = kOn;
    s.recognition_type = 1;
    s.show_stranger = kOn;
    s.speech_content = "TK_Hello";
    s.show_temperature = kOn;
    s.temperature_type = 2;
    s.window_id = 1;
    out.push_back(s);
    return out;
}

// Sets only what is listed; user, temperature and mask fields keep the record's initial values.
// The groups passed decide whom chooseStrategy can match it to.
ST_MSGVoiceBroadcastStrategy newRegisteredStrategy(const std::vector<int> &groups)
{
    ST_MSGVoiceBroadcastStrategy s;
    s.show_name = kOn;
    s.show_time = kOff;
    s.speech_content = "TK_Hello";
    s.show_stranger = kOn;
    s.show_content = kOff;
    s.recognition_type = 1;
    s.window_id = 1;
    s.timeSegments = wholeWeek();
    s.personGroupIds = groups;
    return s;
}

} // namespace LiveSpeech
