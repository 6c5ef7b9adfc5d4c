// The voice-broadcast strategies of the face-recognition live view: each
// user's own, per live-view window. A window holds one stranger strategy
// and at most four for registered persons; every strategy names person
// groups its user may read and week periods that parse and end after they
// begin. The request's user id is ignored: the session's user owns them.

#include "sim/handlers/ai/aiparts.h"

#include "dm/pageids.h"
#include "message/ailivemessages.h"
#include "message/aierrors.h"
#include "message/telvarerrorcode.h"
#include "sim/simscope.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simstore.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QString>

#include <algorithm>
#include <set>

namespace {

const QString kVoiceStrategy = QStringLiteral("ai_voice_strategy"); // ST_MSGVoiceBroadcastStrategy

constexpr int kMaxRegistered = 4;
constexpr int kMaxWindow = 64;
constexpr int kMaxSpeech = 40;
constexpr int kMaxMaskText = 40;
constexpr int kMaxSegments = 7 * 8;
constexpr int kMaxGroups = 1000;
constexpr int kMaxResultTexts = 16;

const SimRight kLiveView{SimAccess::SignedIn, FunctionFaceRecognition};

SimTable<ST_MSGVoiceBroadcastStrategy> &strategies(SimStore &store)
{
    return store.table<ST_MSGVoiceBroadcastStrategy>(kVoiceStrategy);
}

// Minutes of the day of an "HH-mm" text, 0 to 1440 ("24-00"); -1 when it
// does not parse.
int minutesOf(const std::string &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d\\d)-(\\d\\d)$"));
    const QRegularExpressionMatch m = form.match(QString::fromStdString(text));
    if (!m.hasMatch())
        return -1;
    const int h = m.captured(1).toInt(), min = m.captured(2).toInt();
    if (min > 59 || h > 24 || (h == 24 && min != 0))
        return -1;
    return h * 60 + min;
}

bool onOff(int v)
{
    return v == 1 || v == 2;
}

// 0, InvalidParam for a field out of its range, NoRight for a group the
// user may not read (or that is not a face library).
int check(SimContext &ctx, const ST_MSGVoiceBroadcastStrategy &s)
{
    if (s.get_window_id() < 1 || s.get_window_id() > kMaxWindow)
        return TelvarError::InvalidParam;
    if (s.get_recognition_type() != 1 && s.get_recognition_type() != 2)
        return TelvarError::InvalidParam;
    if (s.get_card_size() < 1 || s.get_card_size() > 3 || s.get_display_mode() < 1 || s.get_display_mode() > 2
        || s.get_thermometry_mode() < 0 || s.get_thermometry_mode() > 4 || s.get_temperature_type() < 1
        || s.get_temperature_type() > 3)
        return TelvarError::InvalidParam;
    for (const int v : {s.get_show_stranger(), s.get_show_name(), s.get_show_time(), s.get_show_content(),
                        s.get_show_temperature(), s.get_show_mask(), s.get_mask_type()})
        if (!onOff(v))
            return TelvarError::InvalidParam;
    if (!simai::validText(s.get_speech_content(), kMaxSpeech, false)
        || !simai::validText(s.get_mask_content(), kMaxMaskText, false))
        return TelvarError::InvalidParam;
    if (s.get_timeSegments().size() > size_t(kMaxSegments) || s.get_personGroupIds().size() > size_t(kMaxGroups)
        || s.get_resultTexts().size() > size_t(kMaxResultTexts))
        return TelvarError::InvalidParam;
    for (const StrategyTimeSegment &seg : s.get_timeSegments()) {
        const int from = minutesOf(seg.get_start_time()), to = minutesOf(seg.get_end_time());
        if (seg.get_week_day() < 0 || seg.get_week_day() > 6 || from < 0 || to < 0 || from >= to)
            return TelvarError::InvalidParam;
    }
    for (const StrategyResultText &r : s.get_resultTexts())
        if (!simai::validText(r.get_text(), kMaxSpeech, false) || !simai::validText(r.get_status(), kMaxSpeech, false))
            return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    for (const int group : s.get_personGroupIds())
        if (!simai::faceLibrary(ctx.store, group) || (scope.libraryRights(group) & 8) == 0)
            return TelvarError::NoRight;
    return 0;
}

// The user's strategies of a window, in the order they were added.
std::vector<ST_MSGVoiceBroadcastStrategy> ofWindow(SimStore &store, int userId, int window)
{
    std::vector<ST_MSGVoiceBroadcastStrategy> out = strategies(store).select(
            [&](const ST_MSGVoiceBroadcastStrategy &s) { return s.get_user_id() == userId && s.get_window_id() == window; });
    std::sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.get_id() < b.get_id(); });
    return out;
}

// Whether the window takes s beside what it holds (except: the strategy s replaces).
bool fits(SimStore &store, int userId, const ST_MSGVoiceBroadcastStrategy &s, int except)
{
    int strangers = 0, registered = 0;
    for (const auto &held : ofWindow(store, userId, s.get_window_id())) {
        if (held.get_id() == except)
            continue;
        ++(held.get_recognition_type() == 2 ? strangers : registered);
    }
    return s.get_recognition_type() == 2 ? strangers == 0 : registered < kMaxRegistered;
}

int list(SimContext &ctx, const TelvarGetAiCompareVoiceBroadcastStrategyRequestMessage &req,
         TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage &resp)
{
    resp.strategies = ofWindow(ctx.store, ctx.session.user.get_id(), req.get_window_id());
    return 0;
}

int add(SimContext &ctx, const TelvarAddAiCompareVoiceBroadcastStrategyRequestMessage &req,
        TelvarAddAiCompareVoiceBroadcastStrategyResponseMessage &resp)
{
    ST_MSGVoiceBroadcastStrategy s = req.get_strategy();
    s.user_id = ctx.session.user.get_id();
    if (const int code = check(ctx, s))
        return code;
    if (!fits(ctx.store, s.user_id, s, telvar::kUnsetInt))
        return TelvarError::VoiceStrategyLimit;
    s.id = telvar::kUnsetInt;
    const int id = strategies(ctx.store).insert(s);
    if (id <= 0)
        return TelvarError::Failed;
    resp.id = id;
    return 0;
}

// Only the user's own; a strategy keeps its window.
const ST_MSGVoiceBroadcastStrategy *own(SimContext &ctx, int id)
{
    const ST_MSGVoiceBroadcastStrategy *s = strategies(ctx.store).find(id);
    return s && s->get_user_id() == ctx.session.user.get_id() ? s : nullptr;
}

int set(SimContext &ctx, const TelvarSetAiCompareVoiceBroadcastStrategyRequestMessage &req,
        TelvarSetAiCompareVoiceBroadcastStrategyResponseMessage &)
{
    const ST_MSGVoiceBroadcastStrategy *held = own(ctx, req.get_strategy().get_id());
    if (!held)
        return TelvarError::NotFound;
    ST_MSGVoiceBroadcastStrategy s = req.get_strategy();
    s.user_id = held->get_user_id();
    s.window_id = held->get_window_id();
    if (const int code = check(ctx, s))
        return code;
    if (!fits(ctx.store, s.user_id, s, s.get_id()))
        return TelvarError::VoiceStrategyLimit;
    return strategies(ctx.store).update(s) ? 0 : TelvarError::Failed;
}

int del(SimContext &ctx, const TelvarDelAiCompareVoiceBroadcastStrategyRequestMessage &req,
        TelvarDelAiCompareVoiceBroadcastStrategyResponseMessage &)
{
    if (req.get_ids().empty() || req.get_ids().size() > size_t(simai::kMaxIdsPerRequest))
        return TelvarError::InvalidParam;
    for (const int id : req.get_ids())
        if (!own(ctx, id))
            return TelvarError::NotFound;
    for (const int id : std::set<int>(req.get_ids().begin(), req.get_ids().end()))
        strategies(ctx.store).remove(id);
    return 0;
}

} // namespace

namespace simai {

void registerVoiceStrategyHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarGetAiCompareVoiceBroadcastStrategyRequestMessage,
          TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage>(kLiveView, list);
    r.add<TelvarAddAiCompareVoiceBroadcastStrategyRequestMessage,
          TelvarAddAiCompareVoiceBroadcastStrategyResponseMessage>(kLiveView, add);
    r.add<TelvarSetAiCompareVoiceBroadcastStrategyRequestMessage,
          TelvarSetAiCompareVoiceBroadcastStrategyResponseMessage>(kLiveView, set);
    r.add<TelvarDelAiCompareVoiceBroadcastStrategyRequestMessage,
          TelvarDelAiCompareVoiceBroadcastStrategyResponseMessage>(kLiveView, del);
}

void registerVoiceStrategyCollection(SimCollectionRegistry &collections)
{
    collections.add<ST_MSGVoiceBroadcastStrategy>(kVoiceStrategy);
}

} // namespace simai
