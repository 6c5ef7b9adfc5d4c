// Comparison records (page 19): the analysis servers' face snapshots with the
// library person each matched (or nobody), searched by library (its
// sub-libraries included) or by cameras, person type (0 strangers),
// temperature condition, ID number and time, one page at a time. The
// snapshots' keys carry what the search filters on (compareKeys); only
// cameras and libraries the session's user sees are searched.

#include "sim/handlers/snap/snapparts.h"

#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "dm/userrecords.h"
#include "message/snapcomparemessages.h"
#include "message/snapmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/airecords.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/snap.h"
#include "sim/records/snaprecords.h"
#include "sim/simcoreregistry.h"
#include "sim/simhandlers.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simpage.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <map>
#include <set>

namespace {

const SimRight kCompareSearch{SimAccess::SignedIn, FunctionCompareSearch};
// Times in this layout sort as text in the order of time, so once checkRequest has parsed the
// request's strings, platformRecords can use them as they are for the bounds of the time key.
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
constexpr int kMaxPageSize = 100;
constexpr int kMaxChannels = 4096;
constexpr int kMaxUidLength = 128;
constexpr int kMaxCertificate = 20;
// Marks the parts of the keys' texts; no stored text holds it.
constexpr char kPart = '\x1f';
// Temperature condition of the request -> the snapshot's level (0 normal,
// 1 high, 2 low, 3 abnormal); -1 for every temperature, -2 for a bad value.
int levelOfCondition(int condition)
{
    // The conditions and levels are numbered differently: condition 2 is level 1 and condition 3
    // is level 0, so a request's value must pass through here before it is compared with a stored
    // level.
    switch (condition) {
    case 1:
        return -1;
    case 2:
        return 1;
    case 3:
        return 0;
    case 4:
        return 2;
    case 5:
        return 3;
    default:
        return -2;
    }
}

// A part opens with the separator but does not close itself: part('l', "2") is \x1f, then l:2. The
// next part or the caller has to add the closing \x1f, or a search for p:1 would also find p:12.
QString part(char name, const QString &value)
{
    return QLatin1Char(kPart) + QLatin1Char(name) + QLatin1Char(':') + value;
}

// Refusing bytes below 0x20 also refuses kPart, so client text cannot form a key part of its own.
// The cast matters where char is signed: bytes of non-ASCII UTF-8 would be negative there and be
// refused. max counts bytes, not characters.
bool plainText(const std::string &text, size_t max)
{
    return text.size() <= max
           && std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// The library and every library below it that the scope sees.
std::vector<qint64> librariesWithin(SimStore &store, const SimScope &scope, int top)
{
    // One pass over the table collects the children of each parent, so the walk below needs no
    // table search per library. A library that names itself as parent is not entered as its own
    // child.
    std::map<int, std::vector<int>> children;
    store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).forEach([&](const TelvarArchiveGroup &g) {
        if (g.get_id() != g.get_parent_id())
            children[g.get_parent_id()].push_back(g.get_id());
    });
    std::vector<qint64> out;
    std::set<int> seen;
    std::vector<int> todo{top};
    while (!todo.empty()) {
        const int id = todo.back();
        todo.pop_back();
        // Skipping ids already met ends the walk even if the parent links form a circle, and keeps
        // each library in the result once.
        if (!seen.insert(id).second)
            continue;
        // A library the scope does not see is left out, but its children are still walked, so a
        // visible library below a hidden one is found.
        if (scope.seesEverything() || scope.libraryRights(id) != 0)
            out.push_back(id);
        for (const int child : children[id])
            todo.push_back(child);
    }
    return out;
}

// Every face library the scope sees, and 0 (strangers).
std::vector<qint64> seenLibrariesAndStrangers(SimStore &store, const SimScope &scope)
{
    // 0 is the type compareKeys gives a snapshot without a match; without it a limited user's
    // camera search would lose the strangers.
    std::vector<qint64> out{0};
    store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).forEach([&](const TelvarArchiveGroup &g) {
        if (scope.libraryRights(g.get_id()) != 0)
            out.push_back(g.get_id());
    });
    return out;
}

// Name, number and library come from the copy inside the snapshot; the person's picture and the
// organisation are looked up in the store now. A lookup that finds nothing leaves its field as
// constructed.
SnapCompareResult resultOf(SimStore &store, const SimFaceSnap &s)
{
    const TelvarSearchSnapFaceInfo &info = s.get_info();
    SnapCompareResult r;
    r.iauServerUid = info.get_iau_uid();
    r.channelUid = info.get_channel_uid();
    r.snapTime = info.get_snap_time();
    AlarmArchiveInfo &a = r.archive;
    const TelvarArchive &person = info.get_archive();
    if (person.get_id() > 0) {
        a.personId = person.get_id();
        a.personName = person.get_name();
        a.personNumber = person.get_certificate_no();
        a.gender = person.get_gender();
        a.libraryId = person.get_archive_group_id();
        if (const SimAiPerson *stored = store.table<SimAiPerson>(simcollection::kAiPerson).find(person.get_id()))
            if (!stored->get_faces().empty())
                a.personPicUrl = stored->get_faces().front();
    } else {
        // -1 marks a face that matched nobody; the other person fields stay as constructed.
        a.personId = -1;
    }
    // The organisation the camera that took the face hangs in.
    const SimCoreRegistry &core = simCore();
    // Camera to device to group: the first missing link ends the chain, and the result goes out
    // without an organisation name.
    if (const TelvarChannel *c = core.channelByUid(store, info.get_channel_uid()))
        if (const TelvarDevice *d = core.device(store, c->get_device_id()))
            if (const TelvarGroup *g = core.orga(store, d->get_group_id()))
                r.organization = g->get_group_name();
    AlarmSnapInfo &p = r.snap;
    p.snapPicUrl = info.get_face_url();
    p.bigPicUrl = info.get_scene_url();
    p.faceX = info.get_face_x();
    p.faceY = info.get_face_y();
    p.faceWidth = info.get_face_width();
    p.faceHeight = info.get_face_height();
    p.maskState = info.get_mask();
    // The snapshot holds percent, the result a fraction: 87 becomes 0.87. A stranger gets 0
    // whatever the snapshot holds.
    p.similarity = person.get_id() > 0 ? float(info.get_similarity() / 100.0) : 0.0f;
    // A snapshot without a reading stores 0 degrees.
    p.temperature = info.get_temperature() > 0.0 ? info.get_temperature() : -1.0;
    p.temperatureState = info.get_temperature_level();
    p.normalTempRange = simNormalTemperatureRange(store);
    return r;
}

// Runs before either search mode, so both can rely on parsed times, a bounded page and text
// without control characters. It returns 0 or InvalidParam and does not look at rights.
int checkRequest(const TelvarGetSnapCompareResultRequestMessage &req)
{
    // Parsing also refuses dates that do not exist, such as 30 February. Equal times are accepted
    // and search that one second.
    const QDateTime from = QDateTime::fromString(QString::fromStdString(req.get_start_time()), kTimeFormat);
    const QDateTime to = QDateTime::fromString(QString::fromStdString(req.get_end_time()), kTimeFormat);
    if (!from.isValid() || !to.isValid() || to < from)
        return TelvarError::InvalidParam;
    if (!simPageInBounds(req.get_page_no(), req.get_page_size(), kMaxPageSize))
        return TelvarError::InvalidParam;
    if (levelOfCondition(req.get_temperature_condition()) == -2)
        return TelvarError::InvalidParam;
    if (req.get_search_by() != 1 && req.get_search_by() != 2)
        return TelvarError::InvalidParam;
    if (!plainText(req.get_certificate_no(), kMaxCertificate) || !plainText(req.get_nvr_person_type(), 64))
        return TelvarError::InvalidParam;
    if (req.get_dev_uid_list().size() > size_t(kMaxChannels))
        return TelvarError::InvalidParam;
    // An empty list passes here because a library search needs no cameras; platformRecords refuses
    // it for a camera search.
    for (const std::string &uid : req.get_dev_uid_list())
        if (uid.empty() || !plainText(uid, kMaxUidLength))
            return TelvarError::InvalidParam;
    return 0;
}

// Turns the request into one query over the row keys, so the store does the filtering, counting
// and paging, and results are built for the snapshots of the asked page alone.
int platformRecords(SimContext &ctx, const TelvarGetSnapCompareResultRequestMessage &req,
                    TelvarGetSnapCompareResultResponseMessage &resp)
{
    const SimScope scope(ctx);
    SimRowQuery query;
    query.collection = simcollection::kFaceSnap;
    // \x01 sorts below the characters of a time and '~' above digits and letters. A key of the end
    // time, \x01 and a number therefore still lies under the upper bound, which takes in the whole
    // last second.
    query.timeFrom = QString::fromStdString(req.get_start_time()) + QLatin1Char('\x01');
    query.timeTo = QString::fromStdString(req.get_end_time()) + QLatin1Char('\x01') + QLatin1Char('~');
    query.scopes = simSeenDeviceIds(scope);
    if (req.get_search_by() == 1) {
        // A library the user does not see is refused, not answered empty.
        if (!scope.seesEverything() && scope.libraryRights(req.get_library_id()) == 0)
            return TelvarError::NoRight;
        // The key's type is the matched person's library, so the subtree becomes a list of types;
        // status 1 keeps the snapshots that matched somebody.
        query.types = librariesWithin(ctx.store, scope, req.get_library_id());
        query.statuses = std::vector<qint64>{1};
    } else {
        if (req.get_dev_uid_list().empty())
            return TelvarError::InvalidParam;
        std::vector<QString> channels;
        for (const std::string &uid : req.get_dev_uid_list()) {
            // The first camera the scope refuses ends the request with that code; it is not
            // dropped from the list.
            if (const int code = scope.channel(uid))
                return code;
            channels.push_back(QString::fromStdString(uid));
        }
        query.channels = std::move(channels);
        // A seen camera may have matched a person from a hidden library; limiting the types keeps
        // such a match from the user.
        if (!scope.seesEverything())
            query.types = seenLibrariesAndStrangers(ctx.store, scope);
    }
    // Person type and level share one search text, with the parts in the order compareKeys writes
    // them. Type 2 with condition 2 gives p:2 and l:1, each led by \x1f, and a closing \x1f
    // follows. With one of them given, that part alone is searched.
    QString personAndLevel;
    const int type = req.get_person_type();
    if (type == 0)
        query.statuses = std::vector<qint64>{2};
    else if (type != telvar::kUnsetInt)
        personAndLevel = part('p', QString::number(type));
    const int level = levelOfCondition(req.get_temperature_condition());
    if (level >= 0)
        personAndLevel += part('l', QString::number(level));
    if (!personAndLevel.isEmpty())
        query.otherTextContains = personAndLevel + QLatin1Char(kPart);
    // Enclosed by separators, the number has to match in full; a fragment of an ID number finds
    // nothing.
    if (!req.get_certificate_no().empty())
        query.textContains = part('c', QString::fromStdString(req.get_certificate_no())) + QLatin1Char(kPart);
    query.pageNo = req.get_page_no();
    query.pageSize = req.get_page_size();
    SimPage<SimFaceSnap> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    for (const SimFaceSnap &s : page.items)
        resp.results.push_back(resultOf(ctx.store, s));
    // result_count is the number of rows on this page, total_count that of all matches.
    resp.result_count = int(resp.results.size());
    resp.page_no = query.pageNo;
    resp.page_size = query.pageSize;
    resp.page_count = page.pageCount;
    resp.total_count = page.totalCount;
    return 0;
}

// Mode 1 searches the central server's records and mode 2 goes to nvrCompareRecords; other modes
// are refused after the common checks.
int compareRecords(SimContext &ctx, const TelvarGetSnapCompareResultRequestMessage &req,
                   TelvarGetSnapCompareResultResponseMessage &resp)
{
    if (const int code = checkRequest(req))
        return code;
    if (req.get_search_mode() == 2)
        return simsnap::nvrCompareRecords(ctx, req, resp);
    if (req.get_search_mode() != 1)
        return TelvarError::InvalidParam;
    return platformRecords(ctx, req, resp);
}

} // namespace

namespace simsnap {

// Writes what platformRecords searches for. Part letters, their order and the separators must be
// changed in both places together, or searches stop finding rows.
void compareKeys(const SimFaceSnap &s, SimRowKeys &keys)
{
    const TelvarSearchSnapFaceInfo &info = s.get_info();
    const TelvarArchive &person = info.get_archive();
    const bool matched = person.get_id() > 0;
    keys.type = matched ? person.get_archive_group_id() : 0;
    QString text = QString::fromStdString(info.get_face_url());
    // A stranger has no 'c' part, so a search by ID number cannot find one.
    if (matched)
        text += part('c', QString::fromStdString(person.get_certificate_no())) + QLatin1Char(kPart);
    keys.text = text;
    // 'p' and 'l' stand side by side with a single separator between them, which lets one
    // contained text test both. A stranger is written as p:0.
    keys.otherText = QString::fromStdString(info.get_scene_url())
                     + part('p', QString::number(matched ? person.get_archive_type_code() : 0))
                     + part('l', QString::number(info.get_temperature_level())) + QLatin1Char(kPart);
}

void registerCompareHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarGetSnapCompareResultRequestMessage, TelvarGetSnapCompareResultResponseMessage>(kCompareSearch,
                                                                                               compareRecords);
}

} // namespace simsnap
