#pragma once

// What the screening page's blocks show, without widgets: a snapshot card's
// texts, colour, picture and badge under the window's display strategy, the
// card sizes and text sizes, timed clearing, the placeholder card's lines,
// the statistics' timer and live counting, the IO tips.

#include "clientlib/widgets/scheduletime.h"
#include "dm/ailiverecords.h"

#include <QtCore/QPair>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QDateTime;

#include <vector>

class TelvarCompareNotifyMessage;
class TelvarSnapTargetSource;

namespace screening {

// One comparison result shown on a card: the snapshot target (its mask
// state and source), the matched archive (archive id -99999: none) and
// whether it came from a live notice.
struct CompareSnapInfo
{
    TelvarSnapTargetInfo snapTarget;
    TelvarArchiveCompareInfo compareInfo;
    bool live = false;
};

// The style colour keys by temperature state: 1 over, 2 and 3 abnormal,
// anything else normal.
QString stateColourKey(int state);
// The private mode's placeholder picture of a state.
QString placeholderPicture(int state);
// "TK_Normal", "TK_OverTemperature" or "TK_AbnormalTemperature".
QString judgementKey(int state);

// The temperature line: thermometry result 1 the value text, 3 the
// translated judgement, anything else nothing.
QString temperatureLine(int thermometryResult, int state, const QString &valueText);

struct CardLook
{
    QString name;        // the name line
    QString speechName;  // the name announced (empty for a stranger or not compared)
    QString time;        // "hh:mm:ss"
    QString temperature; // the temperature line
    QString speechTemperature;
    QString colourKey;
    int state = 0;
    bool noMask = false;
    // The picture shown: the record's, or the placeholder in private mode.
    QString picture;
    bool mosaic = false;
    // Right-click "TK_SaveAs" (the default mode only).
    bool offersSaveAs = true;
};

// A card's look from its record and the strategy. strangerById: a card is
// a stranger when its archive id is unset whatever its name (a strategy set
// later); otherwise a stranger has no archive and no name, and a negative
// temperature shows "...".
CardLook cardLook(const CompareSnapInfo &info, const TelvarAiCompareVoiceBroadcastStrategy &strategy,
                  bool strangerById = false);

// Card sizes by size mode (1 large, 2 medium, 3 small); an invalid size for
// any other mode (the card keeps its size).
QSize snapCardSize(int mode);
QSize overTempCardSize(int mode);

// The text sizes of a card as wide as width: names, temperature, badge factor.
struct CardFonts
{
    int textPx = 12;
    int temperaturePx = 20;
    double badgeFactor = 1.0;
};
CardFonts cardFonts(int width);

// Timed clearing: interval 0 or less clears nothing; else a card of that
// age or older goes.
bool clearedByTimer(int nowSeconds, int createdSeconds, int interval);
// The "NEW" tag shows for a card's first minute.
bool newTagShown(int nowSeconds, int createdSeconds);

// The placeholder card over the video: line 1 the value (or judgement),
// three spaces and the after-temperature text; line 2 the second line; the
// texts of the window's first prompt entry of that state (translated).
struct PlaceholderLines
{
    QString first;
    QString second;
    QString colourKey; // empty: the colour stays
};
PlaceholderLines placeholderLines(const ST_MSGVoiceBroadcastStrategy &strategy, const QString &valueText, int state);
// The point sizes of both lines at a widget height (55 at 660).
int placeholderFirstPointSize(int height);
int placeholderSecondPointSize(int height);

// The default prompt texts and a new strategy: seven sections, every day
// "00-00" to "24-00", id unset.
std::vector<StrategyResultText> defaultPromptTexts();
ST_MSGVoiceBroadcastStrategy newStrategy(int windowId, int recognitionType);

// The statistics: the refresh period a change of type asks (0 keeps the
// running one), whether a live snapshot of that source (1 platform, 3
// recorder) counts under the type, and the type two check boxes give.
int statisticsPeriodMs(int newType, int oldType);
bool countsLive(int type, int source);
int statisticsType(bool platform, bool nvr);
// Whether a live snapshot of a device of the organisation coded deviceCode
// counts in the totals of the organisation coded selectedCode: its own or
// one below it (codes grow by three digits a level, so the selected code
// leads the device's). An unknown organisation counts nowhere.
bool withinOrganisation(const QString &deviceCode, const QString &selectedCode);

// The snapshots a comparison notice gives the page: none unless it comes
// from a thermal device (measured or not: one without a measurement shows
// its clock time) and is a face (target type 0), from a
// watched channel (every one with allChannels) and, when the window's first
// strategy keeps only over temperatures, over temperature; then one per
// match, and the strangers (an unset archive id, a notice without matches
// as one) only where the strategy shows strangers (always without one).
std::vector<TelvarArchiveCompareInfo> acceptedPairs(const TelvarCompareNotifyMessage &notice, bool allChannels,
                                                    const QStringList &channelUids,
                                                    const std::vector<ST_MSGVoiceBroadcastStrategy> &strategies);
// Whether a snapshot enters the over-temperature strip: measured, over
// temperature, with its alarm raised, and taken after the strip's last
// clearing (clearTime "yyyy-MM-dd hh:mm:ss"; empty or unreadable: never
// cleared).
bool entersOverTempStrip(const TelvarSnapTargetSource &source, const QString &clearTime);
// Whether a snapshot also becomes a large carousel card under the window's
// first strategy (none: never).
bool showsOnCarousel(const std::vector<ST_MSGVoiceBroadcastStrategy> &strategies);
// The placeholder card covers the video: private mode with custom content.
bool placeholderShown(const TelvarAiCompareVoiceBroadcastStrategy &first);
// The history a new page loads: from the start of the day, or the larger
// clear time of the window's first strategy back from now.
QPair<QString, QString> historyWindow(const std::vector<ST_MSGVoiceBroadcastStrategy> &strategies,
                                      const QDateTime &now);

// The strategy dialog. A stored text as an edit field shows it (translated)
// and back: the stored text (a key stays a key) while the field still
// shows it, else the field's text.
QString shownText(const std::string &stored);
std::string storedText(const std::string &stored, const QString &shown);
// The libraries the registered-person strategies of a window other than
// the one at index hold.
std::vector<int> librariesHeldByOthers(const std::vector<ST_MSGVoiceBroadcastStrategy> &strategies, int index);
// A list item's text: "TK_Stranger" or "TK_RegistrySpeech"_n (n counting
// the registered strategies up to it), "*" while unsaved.
QString strategyItemText(const std::vector<ST_MSGVoiceBroadcastStrategy> &strategies, int index);
// A strategy's announcing sections and the week-schedule editor's periods.
// The sections count the week days 0 Sunday to 6 Saturday and write their
// times "hh-mm", the editor's periods Monday 1 to Sunday 7 in seconds; a
// period running to the editor's last second of the day is a section to
// "24-00", so a whole day stays a whole day (the editor's own week
// conversion, ScheduleTimeWidget::fromSundayWeek and toSundayWeek).
QVector<ScheduleTime> schedulePeriods(const std::vector<StrategyTimeSegment> &sections);
std::vector<StrategyTimeSegment> scheduleSections(const QVector<ScheduleTime> &periods);

// The IO dialog's tip for an output the device did not switch.
QString ioFailureTip(int output, int operation);

} // namespace screening
