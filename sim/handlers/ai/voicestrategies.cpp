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
#include "sim/simrecords.h"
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

// Minutes of the day of an "HH-mm" text, 0 to 1440 ("24-00"); -1 when it
// does not parse.
int minutesOf(const std::string &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d\\d)-(\\d\\d)\\z"));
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

using Strategy = ST_MSGVoiceBroadcastStrategy;

// The user's strategies of a window, by recognition type.
SimRowQuery ofWindow(int window, int recognitionType = 0)
{
    SimRowQuery query;
    query.types = std::vector<qint64>{window};
    if (recognitionType)
        query.statuses = std::vector<qint64>{recognitionType};
    query.oldestFirst = true;
    return query;
}

// Each user's own, listed in the order added; another user's reads as
// unknown. A strategy keeps its owner and window; a window holds one
// stranger strategy and kMaxRegistered others.
const SimRecords<Strategy> kStrategies = [] {
    SimRecords<Strategy> r{kVoiceStrategy};
    r.keys = [](const Strategy &s) {
        SimRowKeys keys;
        keys.scope = s.get_user_id();
        keys.type = s.get_window_id();
        keys.status = s.get_recognition_type();
        return keys;
    };
    r.narrow = [](const SimScope &scope, SimRowQuery &query) { query.scopes = std::vector<qint64>{scope.userId()}; };
    r.scope = [](const SimScope &scope, const Strategy &s) {
        return s.get_user_id() == scope.userId() ? 0 : int(TelvarError::NotFound);
    };
    r.fromWire = [](SimContext &ctx, const Strategy &in, const Strategy *stored, Strategy &s) {
        s = in;
        s.user_id = stored ? stored->get_user_id() : ctx.session.user.get_id();
        if (stored)
            s.window_id = stored->get_window_id();
        return 0;
    };
    r.validate = [](SimContext &ctx, const Strategy &s, const Strategy *) { return check(ctx, s); };
    r.fits = [](SimContext &ctx, const Strategy &s, const Strategy *stored) {
        SimRowQuery held = ofWindow(s.get_window_id(), s.get_recognition_type());
        held.scopes = std::vector<qint64>{s.get_user_id()};
        int others = simCount(ctx, kStrategies, held);
        if (stored && stored->get_window_id() == s.get_window_id()
            && stored->get_recognition_type() == s.get_recognition_type())
            --others;
        const bool fits = s.get_recognition_type() == 2 ? others == 0 : others < kMaxRegistered;
        return fits ? 0 : int(TelvarError::VoiceStrategyLimit);
    };
    r.maxBatch = simai::kMaxIdsPerRequest;
    return r;
}();

int list(SimContext &ctx, const TelvarGetAiCompareVoiceBroadcastStrategyRequestMessage &req,
         TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage &resp)
{
    resp.strategies = simListPage(ctx, kStrategies, ofWindow(req.get_window_id())).items;
    return 0;
}

int add(SimContext &ctx, const TelvarAddAiCompareVoiceBroadcastStrategyRequestMessage &req,
        TelvarAddAiCompareVoiceBroadcastStrategyResponseMessage &resp)
{
    return simAdd(ctx, kStrategies, req.get_strategy(), [&](const Strategy &s) { resp.id = s.get_id(); });
}

int set(SimContext &ctx, const TelvarSetAiCompareVoiceBroadcastStrategyRequestMessage &req,
        TelvarSetAiCompareVoiceBroadcastStrategyResponseMessage &)
{
    return simModify(ctx, kStrategies, req.get_strategy());
}

int del(SimContext &ctx, const TelvarDelAiCompareVoiceBroadcastStrategyRequestMessage &req,
        TelvarDelAiCompareVoiceBroadcastStrategyResponseMessage &)
{
    return simRemove(ctx, kStrategies, req.get_ids());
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
    kStrategies.registerIn(collections);
}

} // namespace simai
