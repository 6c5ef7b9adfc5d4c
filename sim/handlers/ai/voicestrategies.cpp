// The voice-broadcast strategies of the live pages: each user's own, per
// window. Window 1 is the face-recognition live view's (page 14), windows 2
// and 3 the temperature screening's two pages (page 46): each request needs
// the page of its window. A live-view window holds one stranger strategy
// and at most four for registered persons. A screening window holds at most
// six in all, one of them for strangers, which cannot be deleted, and never
// fewer than two; a library belongs to one registered-person strategy of
// the window at most, and a screen picture is one the user uploaded there.
// Every strategy names person groups its user may read and week periods
// that parse and end after they begin. The request's user id is ignored:
// the session's user owns them.

#include "sim/handlers/ai/aiparts.h"

#include "dm/pageids.h"
#include "message/ailivemessages.h"
#include "message/aierrors.h"
#include "message/telvarerrorcode.h"
#include "sim/records/airecords.h"
#include "sim/simfilerules.h"
#include "sim/simpicture.h"
#include "sim/simfiles.h"
#include "sim/simrecords.h"
#include "sim/simrights.h"
#include "sim/simserver.h"
#include "sim/simscope.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simstore.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QString>

#include <unistd.h>

#include <algorithm>
#include <set>

namespace {

const QString kVoiceStrategy = QStringLiteral("ai_voice_strategy"); // ST_MSGVoiceBroadcastStrategy

constexpr int kMaxRegistered = 4;
constexpr int kMaxScreening = 6;
constexpr int kMinScreening = 2;
constexpr int kMaxClearSeconds = 10000000;
constexpr int kMaxSpeech = 40;
constexpr int kMaxUrl = 160;
constexpr int kMaxMaskText = 40;
constexpr int kMaxSegments = 7 * 8;
constexpr int kMaxGroups = 1000;
constexpr int kMaxResultTexts = 16;

// Either live page; each request is held to its window's own.
const SimRight kLivePages{SimAccess::SignedIn, {FunctionFaceRecognition, FunctionTempScreening}};
const char kScreenPictures[] = "cmu_pic/voice/";

bool screeningWindow(int window)
{
    return window == 2 || window == 3;
}

// 0 when the session may open the window's page; InvalidParam for a window
// no page has.
int windowRight(SimContext &ctx, int window)
{
    if (window != 1 && !screeningWindow(window))
        return TelvarError::InvalidParam;
    const int page = window == 1 ? FunctionFaceRecognition : FunctionTempScreening;
    return simSessionMayOpen(ctx.store, ctx.session, page) ? 0 : int(TelvarError::NoRight);
}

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
    if (const int code = windowRight(ctx, s.get_window_id()))
        return code;
    if (s.get_recognition_type() != 1 && s.get_recognition_type() != 2)
        return TelvarError::InvalidParam;
    if (s.get_card_size() < 1 || s.get_card_size() > 3 || s.get_display_mode() < 1 || s.get_display_mode() > 2
        || s.get_thermometry_mode() < 0 || s.get_thermometry_mode() > 4 || s.get_temperature_type() < 1
        || s.get_temperature_type() > 3)
        return TelvarError::InvalidParam;
    for (const int v : {s.get_show_stranger(), s.get_show_name(), s.get_show_time(), s.get_show_content(),
                        s.get_show_temperature(), s.get_show_mask(), s.get_mask_type(), s.get_report_stranger(),
                        s.get_temparature_report_enable(), s.get_show_custom_picture(), s.get_auto_full_screen(),
                        s.get_show_total_no_mask()})
        if (!onOff(v))
            return TelvarError::InvalidParam;
    // The window's display: the values its dialog offers.
    const auto within = [](int v, int from, int to) { return v >= from && v <= to; };
    if (!within(s.get_image_display_mode(), 1, 2) || !within(s.get_snap_image_handle(), 1, 3)
        || !within(s.get_screen_content_mode(), 1, 2) || !within(s.get_thermometry_result(), 1, 3)
        || !within(s.get_show_archive(), 1, 3) || !within(s.get_temperature_record_mode(), 1, 2)
        || !within(s.get_over_temperature_clear_time(), -1, kMaxClearSeconds)
        || !within(s.get_normal_temperature_clear_time(), -1, kMaxClearSeconds))
        return TelvarError::InvalidParam;
    for (const std::string *text : {&s.get_speech_content(), &s.get_report_stranger_content(),
                                    &s.get_report_normal_temperature(), &s.get_report_over_temperature(),
                                    &s.get_report_abnormal_temperature(), &s.get_stranger_show_name(),
                                    &s.get_archive_show_name()})
        if (!simai::validText(*text, kMaxSpeech, false))
            return TelvarError::InvalidParam;
    if (!simai::validText(s.get_mask_content(), kMaxMaskText, false))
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

// The user's stored strategies of a window (a window holds at most a few).
std::vector<Strategy> stored(SimContext &ctx, int userId, int window);

// A screen picture: none, one the user's strategies name already, or one
// this session was handed and uploaded, a JPEG or PNG within the size of
// an uploaded face.
int checkScreenPicture(SimContext &ctx, const Strategy &s)
{
    const std::string &url = s.get_screen_image_url();
    if (url.empty())
        return 0;
    if (url.size() > size_t(kMaxUrl) || url.rfind(kScreenPictures, 0) != 0)
        return TelvarError::InvalidParam;
    bool named = false;
    for (const int window : {2, 3})
        for (const Strategy &held : stored(ctx, ctx.session.user.get_id(), window))
            named = named || held.get_screen_image_url() == url;
    if (!named)
        return simCheckUploadedFaces(ctx, {url});
    qint64 size = 0;
    const int fd = simfiles::openForReading(ctx.server.filesDir(), QString::fromStdString(url), &size);
    if (fd < 0)
        return TelvarError::FileMissingOnServer;
    ::close(fd);
    return 0;
}

// A screening window's registered-person strategies share no library.
int checkLibraries(SimContext &ctx, const Strategy &s)
{
    if (!screeningWindow(s.get_window_id()) || s.get_recognition_type() != 1)
        return 0;
    const std::set<int> mine(s.get_personGroupIds().begin(), s.get_personGroupIds().end());
    if (mine.size() != s.get_personGroupIds().size())
        return TelvarError::InvalidParam;
    for (const Strategy &other : stored(ctx, s.get_user_id(), s.get_window_id())) {
        if (other.get_id() == s.get_id() || other.get_recognition_type() != 1)
            continue;
        for (const int group : other.get_personGroupIds())
            if (mine.count(group))
                return TelvarError::LibraryInTwoStrategies;
    }
    return 0;
}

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
    r.validate = [](SimContext &ctx, const Strategy &s, const Strategy *) {
        if (const int code = check(ctx, s))
            return code;
        if (const int code = checkScreenPicture(ctx, s))
            return code;
        return checkLibraries(ctx, s);
    };
    // A stored strategy is changed or deleted only by who may open its page.
    r.may = [](SimContext &ctx, const SimScope &, TelvarOperatorType, const Strategy &s) {
        return windowRight(ctx, s.get_window_id());
    };
    r.fits = [](SimContext &ctx, const Strategy &s, const Strategy *stored) {
        SimRowQuery held = ofWindow(s.get_window_id(), s.get_recognition_type());
        held.scopes = std::vector<qint64>{s.get_user_id()};
        int others = simCount(ctx, kStrategies, held);
        if (stored && stored->get_window_id() == s.get_window_id()
            && stored->get_recognition_type() == s.get_recognition_type())
            --others;
        if (s.get_recognition_type() == 2)
            return others == 0 ? 0 : int(TelvarError::VoiceStrategyLimit);
        if (!screeningWindow(s.get_window_id()))
            return others < kMaxRegistered ? 0 : int(TelvarError::VoiceStrategyLimit);
        // A screening window: six in all, and the stranger's stays.
        SimRowQuery all = ofWindow(s.get_window_id());
        all.scopes = std::vector<qint64>{s.get_user_id()};
        int total = simCount(ctx, kStrategies, all) - (stored ? 1 : 0);
        if (stored && stored->get_recognition_type() == 2)
            return TelvarError::VoiceStrategyKept;
        return total < kMaxScreening ? 0 : int(TelvarError::VoiceStrategyLimit);
    };
    // A screening window keeps its stranger strategy and two in all.
    r.guard = [](SimContext &ctx, const Strategy &s, const std::set<int> &batch) {
        if (!screeningWindow(s.get_window_id()))
            return 0;
        if (s.get_recognition_type() == 2)
            return int(TelvarError::VoiceStrategyKept);
        int left = 0;
        for (const Strategy &held : stored(ctx, s.get_user_id(), s.get_window_id()))
            left += batch.count(held.get_id()) ? 0 : 1;
        return left >= kMinScreening ? 0 : int(TelvarError::VoiceStrategyKept);
    };
    r.maxBatch = simai::kMaxIdsPerRequest;
    return r;
}();

std::vector<Strategy> stored(SimContext &ctx, int userId, int window)
{
    SimRowQuery query = ofWindow(window);
    query.scopes = std::vector<qint64>{userId};
    return simListPage(ctx, kStrategies, query).items;
}

int list(SimContext &ctx, const TelvarGetAiCompareVoiceBroadcastStrategyRequestMessage &req,
         TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage &resp)
{
    if (const int code = windowRight(ctx, req.get_window_id()))
        return code;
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
          TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage>(kLivePages, list);
    r.add<TelvarAddAiCompareVoiceBroadcastStrategyRequestMessage,
          TelvarAddAiCompareVoiceBroadcastStrategyResponseMessage>(kLivePages, add);
    r.add<TelvarSetAiCompareVoiceBroadcastStrategyRequestMessage,
          TelvarSetAiCompareVoiceBroadcastStrategyResponseMessage>(kLivePages, set);
    r.add<TelvarDelAiCompareVoiceBroadcastStrategyRequestMessage,
          TelvarDelAiCompareVoiceBroadcastStrategyResponseMessage>(kLivePages, del);
    // Screen pictures: uploaded by the screening page under names the
    // server makes ("cmu_pic/voice/<name>.<suffix>"), read back only by
    // the user whose strategy names them.
    SimFileRule pictures{QStringLiteral("cmu_pic"), SimRight(SimAccess::SignedIn, FunctionTempScreening),
                         [](SimStore &store, const SimScope &scope, const QString &name) {
                             const std::string file = name.toStdString();
                             return store.table<Strategy>(kVoiceStrategy).findFirst([&](const Strategy &s) {
                                 return s.get_screen_image_url() == file
                                        && (scope.seesEverything() || s.get_user_id() == scope.userId());
                             }) != nullptr;
                         }};
    pictures.nameDir = QStringLiteral("voice");
    pictures.maxPicture = kSimMaxFacePicture;
    r.addFileRule(std::move(pictures));
}

void registerVoiceStrategyCollection(SimCollectionRegistry &collections)
{
    kStrategies.registerIn(collections);
}

} // namespace simai
