// The AI area (ai.h): libraries, persons, person types, comparison
// strategies, refresh settings and their audit.

#include "sim/handlers/ai.h"

#include "dm/telvarregister.h"
#include "dm/userrecords.h"
#include "message/aiexportmessages.h"
#include "message/aiimportmessages.h"
#include "message/aimessages.h"
#include "message/telvarerrorcode.h"
#include "message/usermanagemessages.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/user.h"
#include "sim/handlers/usermanage.h"
#include "sim/simarea.h"
#include "sim/simfiles.h"
#include "sim/simhandlers.h"
#include "sim/simlog.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simpage.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <map>
#include <set>
#include <unistd.h>

namespace {

// Refresh settings of one library (id = the library's id).
class SimLibRefresh : public TelvarData
{
    // The caller sets the row's id to the library's id before storing it, and reads and deletes
    // look it up by that same id. So a library has at most one row here, and delPersonGroup can
    // drop it without a search.
    TELVAR_RECORD(SimLibRefresh, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGArchiveGroupConfig, config)
};

// Who changed which library or person, and when.
class SimAiAudit : public TelvarData
{
    // The time is in seconds since the epoch. target_id means a library, a person, a person type,
    // a strategy or a recorder person depending on the action, so the two fields must be read
    // together.
    TELVAR_RECORD(SimAiAudit, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(qint64, time, 0)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, action)
    TELVAR_FIELD(int, target_id, telvar::kUnsetInt)
};


} // namespace

// The unnamed namespace is closed for this line and opened again below. Both parts are one and the
// same namespace, so the code further down still reaches the classes above.
TELVAR_REGISTER_RECORDS(SimAiPerson, SimLibRefresh, SimAiAudit, SimNvrLibrary, SimNvrType, SimNvrPerson)

namespace {

// Bits of a user's mask on one library, so they combine: 5 is add and edit. The demo seeds also
// use 8, which gives sight of a library without any of these three.
constexpr int kAdd = 1;
constexpr int kDelete = 2;
constexpr int kEdit = 4;
// Also the limit for certificate numbers and for the names of libraries and person types.
// validText counts it in QString units, not in bytes.
constexpr int kMaxNameLength = 20;
constexpr int kMaxNoteLength = 50;
constexpr int kMaxFaces = 5;
// Larger pages are refused by getArchive, not cut down to this size.
constexpr int kMaxPageSize = 1000;
constexpr int kMaxIdsPerRequest = 1000;

// Pages whose views read face libraries and their pictures.
const SimRight kReadFaces{SimAccess::SignedIn, {FunctionFaceLibManage, 12, 14, 19, 27, 32, 34, 35}};
// This opens the page only. The handlers for libraries and persons then check the add, delete or
// edit bit on the library concerned.
const SimRight kChangeFaces{SimAccess::SignedIn, FunctionFaceLibManage};
const SimRight kStrategies{SimAccess::SignedIn, {FunctionFaceLibManage, FunctionFaceStrategy}};

// One table holds libraries of several types, and codes may repeat between types: the demo data
// has "001" both as type 1 and as type 2. Code that means face libraries must test for type 1
// itself or go through faceLibrary.
SimTable<TelvarArchiveGroup> &libraries(SimStore &store)
{
    return store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup);
}

// The row's own id is the one that counts. addPerson and addArchives store the person inside the
// row with an unset id, so whoever hands a person out copies row.id into it first.
SimTable<SimAiPerson> &persons(SimStore &store)
{
    return store.table<SimAiPerson>(simcollection::kAiPerson);
}

// Handlers call this after their checks and after the store call, so a refused request leaves no
// entry. The acting user is taken from the session, not from the request.
void audit(SimContext &ctx, const char *action, int target)
{
    SimAiAudit entry;
    entry.time = QDateTime::currentSecsSinceEpoch();
    entry.user_id = ctx.session.user.get_id();
    entry.action = action;
    entry.target_id = target;
    ctx.store.table<SimAiAudit>(simcollection::kAiAudit).insert(entry);
}

// The session user's masks on the face libraries (type 1) they may see.
struct FaceRights
{
    // Holds only type 1 libraries with a non-zero mask. A missing id therefore means no right at
    // all.
    std::map<int, int> masks;
    int of(int library) const
    {
        // Looked up with find rather than operator[], which would insert a zero entry and could
        // not be used in a const method.
        const auto it = masks.find(library);
        return it == masks.end() ? 0 : it->second;
    }
    // One set bit of whatever kind is enough: a mask of 8 shows the library, although may() then
    // refuses adding, deleting and editing.
    bool sees(int library) const { return of(library) != 0; }
    // With a mask of 9 (8 and 1), 9 & kAdd is 1 and passes, while 9 & kEdit is 0 and fails.
    bool may(int library, int bit) const { return (of(library) & bit) != 0; }
};

// Takes a snapshot of the user's masks. Handlers build it once per request, before their loops,
// because it walks the whole library table.
FaceRights faceRights(SimStore &store, const TelvarUser &user)
{
    FaceRights r;
    const std::map<int, int> all = simLibraryRights(store, user);
    libraries(store).forEach([&](const TelvarArchiveGroup &g) {
        if (g.get_archive_group_type() != 1)
            return;
        const auto it = all.find(g.get_id());
        // Zero masks are left out here, which keeps masks free of entries that grant nothing.
        if (it != all.end() && it->second != 0)
            r.masks[g.get_id()] = it->second;
    });
    return r;
}

// Returns null both for an unknown id and for a library of another type, so callers cannot tell
// the two apart and give the same answer for both.
const TelvarArchiveGroup *faceLibrary(SimStore &store, int id)
{
    const TelvarArchiveGroup *g = libraries(store).find(id);
    return g && g->get_archive_group_type() == 1 ? g : nullptr;
}

bool hasControl(const std::string &text)
{
    // The cast matters where char is signed: the UTF-8 bytes of a letter such as ü would be
    // negative there, fall below 0x20 and be taken for control characters.
    return std::any_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; });
}

// Names are plain text of 1 to max characters, without control characters.
bool validText(const std::string &text, int max, bool required)
{
    const QString q = QString::fromStdString(text);
    // Text of blanks only is refused in either case. Where the text is optional, nothing but a
    // truly empty string passes, so "  " is not stored as a note.
    if (q.trimmed().isEmpty())
        return !required && q.isEmpty();
    // The size is that of the QString: twenty letters ü are 40 bytes in UTF-8 but count as 20 and
    // still fit a limit of 20.
    return q.size() <= max && !hasControl(text);
}

// A validity time with its time of day, or a bare date (an imported sheet's).
bool validTime(const std::string &text)
{
    const QString q = QString::fromStdString(text);
    // An empty time passes and means that none was given. A time without seconds, such as one
    // ending in "08:00", fits neither pattern and is refused, as is a day that does not exist.
    return text.empty() || QDateTime::fromString(q, QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid()
           || QDate::fromString(q, QStringLiteral("yyyy-MM-dd")).isValid();
}

// Looks at the form of the fields only. Whether the library and the person type exist, and whether
// the user may write there, is for the callers to check.
int checkPerson(const TelvarArchive &p)
{
    if (!validText(p.get_name(), kMaxNameLength, true) || !validText(p.get_certificate_no(), kMaxNameLength, true)
        || !validText(p.get_address(), kMaxNoteLength, false) || !validText(p.get_OutGuardian(), 512, false))
        return TelvarError::InvalidParam;
    // Gender may be left unset here, whereas addNvrPerson insists on 1 or 2.
    if (p.get_gender() != 1 && p.get_gender() != 2 && p.get_gender() != telvar::kUnsetInt)
        return TelvarError::InvalidParam;
    // Only the first ten characters are parsed, so a birthday followed by a time of day passes
    // too. The text is stored as it came, not shortened.
    if (!p.get_birthday().empty()
        && !QDate::fromString(QString::fromStdString(p.get_birthday()).left(10), QStringLiteral("yyyy-MM-dd")).isValid())
        return TelvarError::InvalidParam;
    if (!validTime(p.get_valid_time_begin()) || !validTime(p.get_valid_time_end()))
        return TelvarError::InvalidParam;
    return 0;
}

// Card number and password are both optional. The password's limit of 16 is in bytes, unlike the
// card number's 32, which validText counts in QString units.
int checkAccess(const TelvarArchiveAccessInfo &a)
{
    if (!validText(a.get_card_no(), 32, false) || a.get_password().size() > 16 || hasControl(a.get_password()))
        return TelvarError::InvalidParam;
    return 0;
}

// A face picture of a new or changed person: one the person already had, or
// one this session uploaded under a name it was handed, which must be there.
int checkFaces(SimContext &ctx, const std::vector<std::string> &faces, const std::vector<std::string> &kept)
{
    if (faces.size() > size_t(kMaxFaces))
        return TelvarError::InvalidParam;
    std::set<std::string> seen;
    for (const std::string &f : faces) {
        // insert reports false for a name already in the set, so the same picture listed twice
        // refuses the whole request.
        if (!seen.insert(f).second)
            return TelvarError::InvalidParam;
        // A picture the person already has skips the upload and file checks below. That lets
        // modifyPerson take an unchanged list back from a session that never uploaded those files;
        // addPerson passes an empty list and gets no such exemption.
        if (std::find(kept.begin(), kept.end(), f) != kept.end())
            continue;
        const auto &handed = ctx.session.uploadNames;
        // Checked before the file is touched, so a name this session was not handed gets the same
        // answer whether or not such a file exists.
        if (std::find(handed.begin(), handed.end(), f) == handed.end())
            return TelvarError::NoRight;
        qint64 size = 0;
        // Opened only to learn that the file can be read. Its size and content are not looked at
        // here, in contrast to checkImportFace.
        const int fd = simfiles::openForReading(ctx.server.filesDir(), QString::fromStdString(f), &size);
        if (fd < 0)
            return TelvarError::FileMissingOnServer;
        ::close(fd);
    }
    return 0;
}

// The library ids at or below the given ones that the user sees.
std::set<int> withSubLibraries(SimStore &store, const FaceRights &rights, const std::vector<int> &ids)
{
    // Works in two passes: first the codes of the requested libraries the user sees, then each
    // visible library whose code starts with one of them. The set removes doubles when a library
    // and its parent are both requested.
    std::set<int> out;
    std::vector<std::string> codes;
    for (int id : ids) {
        const TelvarArchiveGroup *g = faceLibrary(store, id);
        // A requested library that is unknown or not visible adds no code, so nothing is found
        // through it. A visible library below it has to be requested by itself.
        if (g && rights.sees(id))
            codes.push_back(g->get_code());
    }
    libraries(store).forEach([&](const TelvarArchiveGroup &g) {
        // Sight is tested for each library on its own: a hidden library below a visible one stays
        // out. The type test is needed because other types reuse the same codes.
        if (g.get_archive_group_type() != 1 || !rights.sees(g.get_id()))
            return;
        for (const std::string &c : codes) {
            // A child's code is its parent's plus three digits, so a prefix match finds the
            // library and everything below it: "001002" matches "001002" and "001002001" but not
            // "001003".
            if (g.get_code().compare(0, c.size(), c) == 0) {
                out.insert(g.get_id());
                break;
            }
        }
    });
    return out;
}

bool containsText(const std::string &haystack, const std::string &needle)
{
    // An empty needle matches everything, which is how a filter left blank in the request drops
    // out.
    return needle.empty()
           || QString::fromStdString(haystack).contains(QString::fromStdString(needle), Qt::CaseInsensitive);
}

// Settles the libraries to search, gathers the matching persons, then copies only the requested
// page into the response. Listed libraries the user does not see are passed over without an error.
int getArchive(SimContext &ctx, const TelvarGetArchiveRequestMessage &req, TelvarGetArchiveResponseMessage &resp)
{
    if (req.get_page_size() < 1 || req.get_page_size() > kMaxPageSize
        || req.get_list_group_id().size() > size_t(kMaxIdsPerRequest))
        return TelvarError::InvalidParam;
    const FaceRights rights = faceRights(ctx.store, ctx.session.user);
    std::set<int> wanted;
    if (req.get_include_sub()) {
        wanted = withSubLibraries(ctx.store, rights, req.get_list_group_id());
    } else {
        for (int id : req.get_list_group_id())
            if (rights.sees(id))
                wanted.insert(id);
    }
    // Holds pointers to rows, not copies, so persons off the page are never copied. This relies on
    // the table staying unchanged until the response is filled.
    std::vector<const SimAiPerson *> hits;
    persons(ctx.store).forEach([&](const SimAiPerson &row) {
        const TelvarArchive &p = row.person;
        if (!wanted.count(p.get_archive_group_id()))
            return;
        if (!containsText(p.get_name(), req.get_archive_name())
            || !containsText(p.get_certificate_no(), req.get_certificate_no()))
            return;
        // An unset value in the request means no filter. The filters add up: a person must pass
        // them all.
        if (req.get_gender() != telvar::kUnsetInt && p.get_gender() != req.get_gender())
            return;
        if (req.get_archive_type_code() != telvar::kUnsetInt && p.get_archive_type_code() != req.get_archive_type_code())
            return;
        if (req.get_picture_valid() != telvar::kUnsetInt && p.get_picture_valid() != req.get_picture_valid())
            return;
        hits.push_back(&row);
    });
    const SimPage<const SimAiPerson *> page = simPage(hits, req.get_page_no(), req.get_page_size());
    for (const SimAiPerson *row : page.items) {
        TelvarArchive p = row->person;
        // The person stored inside the row may carry an unset id, so the row's id is put into the
        // copy.
        p.id = row->id;
        resp.archives.push_back(p);
        // Faces and access data go out only when asked for, in maps keyed by the person's id.
        if (req.get_with_faces())
            resp.faces[row->id] = row->faces;
        if (req.get_with_access()) {
            TelvarArchiveAccessInfo a = row->access;
            // Blanks the copy, not the stored row. modifyPerson reads an empty password as "keep
            // the old one", so a client can send this access data back without losing the
            // password.
            a.password.clear();
            resp.access[row->id] = a;
        }
    }
    // These numbers come from the page that was cut, not from the request, so they describe what
    // was really returned.
    resp.page_count = page.pageCount;
    resp.page_no = page.pageNo;
    resp.page_size = page.pageSize;
    resp.total_count = page.totalCount;
    return 0;
}

// Every person of exactly the listed libraries the user sees, in id order,
// a slice at a time; access data and pictures stay out of it.
int getAllPersonInfoByPersonGroupID(SimContext &ctx, const TelvarGetAllPersonInfoByPersonGroupIDRequestMessage &req,
                                    TelvarGetAllPersonInfoByPersonGroupIDResponseMessage &resp)
{
    constexpr int kMaxSlice = 5000;
    // The offset may lie beyond the last person. The response then has no persons but still has
    // the right total.
    if (req.get_offset() < 0 || req.get_limit() < 1 || req.get_limit() > kMaxSlice
        || req.get_list_group_id().size() > size_t(kMaxIdsPerRequest))
        return TelvarError::InvalidParam;
    const FaceRights rights = faceRights(ctx.store, ctx.session.user);
    std::set<int> wanted;
    for (int id : req.get_list_group_id())
        if (rights.sees(id))
            wanted.insert(id);
    // Counts matching persons, not table rows, and so runs on past the end of the slice. With
    // 12000 matches and a limit of 5000, offsets 0, 5000 and 10000 give 5000, 5000 and 2000
    // persons, each time with a total of 12000.
    int index = 0;
    persons(ctx.store).forEach([&](const SimAiPerson &row) {
        if (!wanted.count(row.person.get_archive_group_id()))
            return;
        // The offset is subtracted rather than added to the limit, since offset + limit could
        // overflow for an offset near the largest int. The first test makes sure the difference is
        // not negative.
        if (index >= req.get_offset() && index - req.get_offset() < req.get_limit()) {
            TelvarArchive p = row.person;
            p.id = row.id;
            resp.archives.push_back(p);
        }
        ++index;
    });
    resp.total_count = index;
    return 0;
}

int getPersonGroupList(SimContext &ctx, const TelvarGetPersonGroupListRequestMessage &,
                       TelvarGetPersonGroupListResponseMessage &resp)
{
    const FaceRights rights = faceRights(ctx.store, ctx.session.user);
    libraries(ctx.store).forEach([&](const TelvarArchiveGroup &g) {
        if (g.get_archive_group_type() != 1 || !rights.sees(g.get_id()))
            return;
        TelvarPersonGroup out;
        out.id = g.get_id();
        out.parent_id = g.get_parent_id();
        out.code = g.get_code();
        out.group_name = g.get_group_name();
        out.note = g.get_note();
        out.orga_id = g.get_orga_id();
        // The client gets the user's mask with each library and can tell from it which actions
        // will be accepted. The handlers check the mask again regardless.
        out.archive_group_privilege = rights.of(g.get_id());
        resp.person_groups.push_back(out);
    });
    // Shorter codes first, then by text. As a child's code is three digits longer than its
    // parent's, parents come before their children: "001002" stands ahead of "001001001", though
    // plain text order would swap them.
    std::stable_sort(resp.person_groups.begin(), resp.person_groups.end(),
                     [](const TelvarPersonGroup &a, const TelvarPersonGroup &b) {
                         return a.get_code().size() != b.get_code().size() ? a.get_code().size() < b.get_code().size()
                                                                           : a.get_code() < b.get_code();
                     });
    return 0;
}

// Codes need to be unique among face libraries only, so one used by another type does not count as
// taken.
bool codeTaken(SimStore &store, const std::string &code)
{
    return libraries(store).findFirst([&](const TelvarArchiveGroup &g) {
        return g.get_archive_group_type() == 1 && g.get_code() == code;
    }) != nullptr;
}

bool isThreeDigits(const std::string &s)
{
    return s.size() == 3 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int addPersonGroup(SimContext &ctx, const TelvarAddPersonGroupRequestMessage &req,
                   TelvarAddPersonGroupResponseMessage &resp)
{
    const TelvarPersonGroup &in = req.get_person_group();
    if (!validText(in.get_group_name(), kMaxNameLength, true) || !validText(in.get_note(), kMaxNoteLength, false))
        return TelvarError::InvalidParam;
    // Without an existing face library as parent nothing is added, so this request cannot start a
    // new tree beside the existing ones.
    const TelvarArchiveGroup *parent = faceLibrary(ctx.store, in.get_parent_id());
    if (!parent)
        return TelvarError::NotFound;
    // The right is asked of the parent, because the new library has no mask yet.
    if (!faceRights(ctx.store, ctx.session.user).may(parent->get_id(), kAdd))
        return TelvarError::NoRight;
    // The child's code is its parent's and three digits more.
    const std::string &code = in.get_code();
    // Under a parent with code "001", "001007" passes; "0010071" fails on length, "002007" on the
    // prefix and "00100a" on the digits. The length test must come first: it guarantees that
    // substr starts inside the code, where it would otherwise throw.
    if (code.size() != parent->get_code().size() + 3 || code.compare(0, parent->get_code().size(), parent->get_code()) != 0
        || !isThreeDigits(code.substr(parent->get_code().size())))
        return TelvarError::InvalidParam;
    if (codeTaken(ctx.store, code))
        return TelvarError::AlreadyExists;
    TelvarArchiveGroup g;
    g.parent_id = parent->get_id();
    g.code = code;
    g.group_name = in.get_group_name();
    g.note = in.get_note();
    g.archive_group_type = 1;
    // Taken from the parent, whatever the request says, so a child belongs to the same
    // organisation as its parent.
    g.orga_id = parent->get_orga_id();
    // insert fills in g.id, which the response, the audit and the log line below use.
    if (libraries(ctx.store).insert(g) <= 0)
        return TelvarError::Failed;
    resp.id = g.id;
    audit(ctx, "add library", g.id);
    qInfo().noquote() << "sim: face library" << g.id << simLogText(g.group_name) << "added by"
                      << simLogText(ctx.session.user.get_user_name());
    return 0;
}

int modifyPersonGroup(SimContext &ctx, const TelvarModifyPersonGroupRequestMessage &req,
                      TelvarModifyPersonGroupResponseMessage &)
{
    const TelvarPersonGroup &in = req.get_person_group();
    if (!validText(in.get_group_name(), kMaxNameLength, true) || !validText(in.get_note(), kMaxNoteLength, false))
        return TelvarError::InvalidParam;
    const TelvarArchiveGroup *stored = faceLibrary(ctx.store, in.get_id());
    if (!stored)
        return TelvarError::NotFound;
    if (!faceRights(ctx.store, ctx.session.user).may(stored->get_id(), kEdit))
        return TelvarError::NoRight;
    // Place and code stay: only the name and the note change.
    TelvarArchiveGroup g = *stored;
    // g starts as a copy of the stored library, so fields not set here keep their values. Changing
    // the code or parent here would break the prefix rule that withSubLibraries depends on.
    g.group_name = in.get_group_name();
    g.note = in.get_note();
    if (!libraries(ctx.store).update(g))
        return TelvarError::Failed;
    audit(ctx, "modify library", g.id);
    return 0;
}

// Each strategy maps channels to lists of library ids. A single channel of a single strategy
// naming the library is enough.
bool strategyNames(SimStore &store, int library)
{
    return store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare).findFirst([&](const TelvarArchiveCompareParam &p) {
        for (const auto &c : p.get_channel_libraries())
            if (std::find(c.second.begin(), c.second.end(), library) != c.second.end())
                return true;
        return false;
    }) != nullptr;
}

// The refusal to delete a library, or 0: a library that still holds persons
// or libraries, or that a strategy names, stays.
int deleteRefusal(SimStore &store, const TelvarArchiveGroup &g)
{
    // A top library is its own parent, as library 1 is in the demo data. It is refused first, so
    // it gets this answer even when it also holds persons or other libraries.
    if (g.get_parent_id() == g.get_id())
        return TelvarError::LibraryIsTop;
    // Children are found by parent id, not by code, and libraries of other types do not count.
    const bool hasChild = libraries(store).findFirst([&](const TelvarArchiveGroup &c) {
        return c.get_archive_group_type() == 1 && c.get_id() != g.get_id() && c.get_parent_id() == g.get_id();
    }) != nullptr;
    const bool hasPerson = persons(store).findFirst([&](const SimAiPerson &p) {
        return p.person.get_archive_group_id() == g.get_id();
    }) != nullptr;
    if (hasChild || hasPerson)
        return TelvarError::LibraryNotEmpty;
    if (strategyNames(store, g.get_id()))
        return TelvarError::LibraryInUse;
    return 0;
}

// Checks the whole list before removing anything, so one refused library leaves all of them in
// place. The checks see the table as it was before the request: a parent listed together with its
// only child is refused as not empty, even if the child comes first.
int delPersonGroup(SimContext &ctx, const TelvarDelPersonGroupRequestMessage &req, TelvarDelPersonGroupResponseMessage &)
{
    if (req.get_list_id().empty() || req.get_list_id().size() > size_t(kMaxIdsPerRequest))
        return TelvarError::InvalidParam;
    const FaceRights rights = faceRights(ctx.store, ctx.session.user);
    for (int id : req.get_list_id()) {
        const TelvarArchiveGroup *g = faceLibrary(ctx.store, id);
        if (!g)
            return TelvarError::NotFound;
        if (!rights.may(id, kDelete))
            return TelvarError::NoRight;
        if (const int refused = deleteRefusal(ctx.store, *g))
            return refused;
    }
    for (int id : req.get_list_id()) {
        libraries(ctx.store).remove(id);
        // The refresh settings are stored under the library's id and would otherwise outlive it.
        ctx.store.table<SimLibRefresh>(simcollection::kLibRefresh).remove(id);
        audit(ctx, "delete library", id);
    }
    return 0;
}

// Checks run from the form of the fields, through library and right, to the pictures; the row is
// inserted only after the last of them has passed.
int addPerson(SimContext &ctx, const TelvarAddPersonRequestMessage &req, TelvarAddPersonResponseMessage &resp)
{
    TelvarArchive p = req.get_person();
    if (const int bad = checkPerson(p))
        return bad;
    if (const int bad = checkAccess(req.get_access()))
        return bad;
    // Must come before the rights check so that an unknown library is reported as not found. It
    // has no mask, and the user would be told of a missing right instead.
    if (!faceLibrary(ctx.store, p.get_archive_group_id()))
        return TelvarError::NotFound;
    if (!faceRights(ctx.store, ctx.session.user).may(p.get_archive_group_id(), kAdd))
        return TelvarError::NoRight;
    // A new person needs at least one picture; checkFaces by itself would accept an empty list.
    if (req.get_faces().empty())
        return TelvarError::InvalidParam;
    if (const int bad = checkFaces(ctx, req.get_faces(), {}))
        return bad;
    SimAiPerson row;
    // An id sent by the client is dropped, as the table gives the row its own. picture_valid is
    // likewise set here and not taken from the request.
    p.id = telvar::kUnsetInt;
    p.picture_valid = 1;
    row.person = p;
    row.faces = req.get_faces();
    row.access = req.get_access();
    if (persons(ctx.store).insert(row) <= 0)
        return TelvarError::Failed;
    resp.id = row.id;
    audit(ctx, "add person", row.id);
    return 0;
}

// Replaces the person, the picture list and the access data as a whole. What the server itself
// must carry over, the picture state and an unsent password, is taken from the stored row.
int modifyPerson(SimContext &ctx, const TelvarModifyPersonRequestMessage &req, TelvarModifyPersonResponseMessage &)
{
    TelvarArchive p = req.get_person();
    if (const int bad = checkPerson(p))
        return bad;
    if (const int bad = checkAccess(req.get_access()))
        return bad;
    const SimAiPerson *stored = persons(ctx.store).find(p.get_id());
    if (!stored)
        return TelvarError::NotFound;
    const FaceRights rights = faceRights(ctx.store, ctx.session.user);
    // The edit right is needed where the person is now, not where the request wants to put them.
    if (!rights.may(stored->person.get_archive_group_id(), kEdit))
        return TelvarError::NoRight;
    // A move also needs the add right on the new library. The demo clerk has mask 15 on library 9
    // and mask 9 on library 6, so they may move a person from 9 to 6, but not from 6 to 9, where
    // the edit bit is missing at the start.
    if (p.get_archive_group_id() != stored->person.get_archive_group_id()) {
        if (!faceLibrary(ctx.store, p.get_archive_group_id()))
            return TelvarError::NotFound;
        if (!rights.may(p.get_archive_group_id(), kAdd))
            return TelvarError::NoRight;
    }
    if (req.get_faces().empty())
        return TelvarError::InvalidParam;
    if (const int bad = checkFaces(ctx, req.get_faces(), stored->faces))
        return bad;
    SimAiPerson row = *stored;
    // The stored state holds unless a new picture comes in. If it is 0 and the list is unchanged
    // or merely shorter, it stays 0; one name the person did not have before sets it to 1.
    p.picture_valid = stored->person.get_picture_valid();
    for (const std::string &f : req.get_faces())
        if (std::find(stored->faces.begin(), stored->faces.end(), f) == stored->faces.end())
            p.picture_valid = 1;
    row.person = p;
    row.faces = req.get_faces();
    // Saved before the access data is overwritten. getArchive never sends passwords out, so an
    // empty one coming back means unchanged. An empty card number, in contrast, does replace the
    // old one.
    const std::string keptPassword = row.access.get_password();
    row.access = req.get_access();
    if (row.access.get_password().empty())
        row.access.password = keptPassword;
    if (!persons(ctx.store).update(row))
        return TelvarError::Failed;
    audit(ctx, "modify person", row.id);
    return 0;
}

// As with libraries, all ids are checked before the first is removed, so an unknown person or a
// missing right anywhere in the list leaves every person in place.
int delPerson(SimContext &ctx, const TelvarDelPersonRequestMessage &req, TelvarDelPersonResponseMessage &)
{
    if (req.get_list_id().empty() || req.get_list_id().size() > size_t(kMaxIdsPerRequest))
        return TelvarError::InvalidParam;
    const FaceRights rights = faceRights(ctx.store, ctx.session.user);
    for (int id : req.get_list_id()) {
        const SimAiPerson *p = persons(ctx.store).find(id);
        if (!p)
            return TelvarError::NotFound;
        if (!rights.may(p->person.get_archive_group_id(), kDelete))
            return TelvarError::NoRight;
    }
    for (int id : req.get_list_id()) {
        persons(ctx.store).remove(id);
        audit(ctx, "delete person", id);
    }
    return 0;
}

int getArchiveGroupConfig(SimContext &ctx, const TelvarGetArchiveGroupConfigRequestMessage &req,
                          TelvarGetArchiveGroupConfigResponseMessage &resp)
{
    if (!faceLibrary(ctx.store, req.get_group_id()))
        return TelvarError::NotFound;
    if (!faceRights(ctx.store, ctx.session.user).sees(req.get_group_id()))
        return TelvarError::NoRight;
    // A library whose settings were never stored is no error: the response then keeps the config
    // it was created with.
    if (const SimLibRefresh *r = ctx.store.table<SimLibRefresh>(simcollection::kLibRefresh).find(req.get_group_id()))
        resp.config = r->config;
    // Set in both cases, so that the answer names its library even when no row was found.
    resp.config.group_id = req.get_group_id();
    return 0;
}

int setArchiveGroupConfig(SimContext &ctx, const TelvarSetArchiveGroupConfigRequestMessage &req,
                          TelvarSetArchiveGroupConfigResponseMessage &)
{
    const ST_MSGArchiveGroupConfig &c = req.get_config();
    // Scope and period take 1 or 2, automatic refresh 0 or 1. An unset value in one of them is
    // refused, so what gets stored is complete in these three fields.
    if ((c.get_apply_scope() != 1 && c.get_apply_scope() != 2) || (c.get_refresh_period() != 1 && c.get_refresh_period() != 2)
        || (c.get_auto_refresh() != 0 && c.get_auto_refresh() != 1))
        return TelvarError::InvalidParam;
    if (!faceLibrary(ctx.store, c.get_group_id()))
        return TelvarError::NotFound;
    if (!faceRights(ctx.store, ctx.session.user).may(c.get_group_id(), kEdit))
        return TelvarError::NoRight;
    SimLibRefresh row;
    row.id = c.get_group_id();
    row.config = c;
    auto &table = ctx.store.table<SimLibRefresh>(simcollection::kLibRefresh);
    // The first save for a library inserts its row and later ones update it, which keeps one row
    // per library. row.id has to be set before this look-up.
    const bool ok = table.find(row.id) ? table.update(row) : table.insert(row) > 0;
    if (!ok)
        return TelvarError::Failed;
    audit(ctx, "set library refresh", row.id);
    return 0;
}

int getFaceCompareParam(SimContext &ctx, const TelvarGetFaceCompareParamRequestMessage &req,
                        TelvarGetFaceCompareParamResponseMessage &resp)
{
    ctx.store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare).forEach([&](const TelvarArchiveCompareParam &p) {
        // With no library given all strategies are returned; otherwise only those where at least
        // one channel names it. Such a strategy is returned whole, with its other channels and
        // libraries.
        if (req.get_group_id() != telvar::kUnsetInt) {
            bool names = false;
            for (const auto &c : p.get_channel_libraries())
                names = names || std::find(c.second.begin(), c.second.end(), req.get_group_id()) != c.second.end();
            if (!names)
                return;
        }
        resp.params.push_back(p);
    });
    return 0;
}

// Changes the channel lists of an existing strategy only. Other fields sent with it, such as its
// name, are not taken over, and an unknown id does not create a strategy.
int setFaceCompareParam(SimContext &ctx, const TelvarSetFaceCompareParamRequestMessage &req,
                        TelvarSetFaceCompareParamResponseMessage &)
{
    const TelvarArchiveCompareParam &in = req.get_param();
    auto &table = ctx.store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare);
    const TelvarArchiveCompareParam *stored = table.find(in.get_id());
    if (!stored)
        return TelvarError::NotFound;
    const FaceRights rights = faceRights(ctx.store, ctx.session.user);
    // Works on a copy, so a refusal halfway through the channels leaves the stored strategy as it
    // was.
    TelvarArchiveCompareParam row = *stored;
    for (const auto &c : in.get_channel_libraries()) {
        if (c.first.empty() || c.first.size() > 64 || c.second.size() > size_t(kMaxIdsPerRequest))
            return TelvarError::InvalidParam;
        // An unknown library and one the user does not see get the same answer.
        for (int id : c.second)
            if (!faceLibrary(ctx.store, id) || !rights.sees(id))
                return TelvarError::NoRight;
        // Replaces the list of this channel and leaves channels not mentioned alone. In the demo
        // strategy, sending channel-lobby-2 with {1} cuts its list from three libraries to one,
        // while channel-entrance-1 keeps all ten.
        row.channel_libraries[c.first] = c.second;
    }
    if (!table.update(row))
        return TelvarError::Failed;
    audit(ctx, "set comparison strategy", row.id);
    return 0;
}

// ---------------------------------------------------------------------------
// Imports: persons in batches, types by name, recorder libraries and persons.

constexpr int kMaxBatch = 50;
// 2097152 bytes; a file of exactly this size is still accepted.
constexpr qint64 kMaxFaceBytes = 2 * 1024 * 1024;

// A face of an imported person: a name this session was handed, stored, a
// regular file of at most 2 MiB whose content is a JPEG or a PNG.
int checkImportFace(SimContext &ctx, const std::string &face)
{
    const auto &handed = ctx.session.uploadNames;
    if (std::find(handed.begin(), handed.end(), face) == handed.end())
        return TelvarError::NoRight;
    qint64 size = 0;
    const int fd = simfiles::openForReading(ctx.server.filesDir(), QString::fromStdString(face), &size);
    if (fd < 0)
        return TelvarError::FileMissingOnServer;
    unsigned char head[8] = {};
    // The descriptor is closed right after this read, before the checks that may return, so a
    // refused file does not leave it open.
    const ssize_t got = ::read(fd, head, sizeof head);
    ::close(fd);
    if (size > kMaxFaceBytes)
        return TelvarError::InvalidParam;
    // The count is tested before the bytes. A failed read gives -1 and a one-byte file gives 1;
    // both fail here without judging bytes that were never read.
    const bool jpeg = got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
    const bool png = got >= 8 && std::equal(head, head + 8, "\x89PNG\r\n\x1a\n");
    return jpeg || png ? 0 : int(TelvarError::InvalidParam);
}

// Stricter than checkFaces: the list may not be empty, no picture is exempt because it was kept,
// and the content of each file is examined.
int checkImportFaces(SimContext &ctx, const std::vector<std::string> &faces)
{
    if (faces.empty() || faces.size() > size_t(kMaxFaces))
        return TelvarError::InvalidParam;
    std::set<std::string> seen;
    for (const std::string &f : faces) {
        if (!seen.insert(f).second)
            return TelvarError::InvalidParam;
        if (const int bad = checkImportFace(ctx, f))
            return bad;
    }
    return 0;
}

// The whole batch is checked before anything is stored, and stored in one
// transaction: a refused person refuses the batch with its code.
int addArchives(SimContext &ctx, const TelvarAddArchivesRequestMessage &req, TelvarAddArchivesResponseMessage &resp)
{
    const auto &list = req.get_archive_info_list();
    if (list.empty() || list.size() > size_t(kMaxBatch))
        return TelvarError::InvalidParam;
    const FaceRights rights = faceRights(ctx.store, ctx.session.user);
    // Rights, types and numbers are gathered once up front, so the tables are not searched again
    // for each person of the batch.
    std::set<int> types;
    ctx.store.table<TelvarPersonType>(simcollection::kPersonType).forEach([&](const TelvarPersonType &t) {
        types.insert(t.get_id());
    });
    // Pairs of library and certificate number. It starts with the stored persons and grows with
    // each person checked, so it also catches doubles within the batch: the same number twice for
    // library 4 is refused, once for 4 and once for 5 passes.
    std::set<std::pair<int, std::string>> numbers;
    persons(ctx.store).forEach([&](const SimAiPerson &row) {
        numbers.emplace(row.person.get_archive_group_id(), row.person.get_certificate_no());
    });
    for (const TelvarArchiveInfo &info : list) {
        const TelvarArchive &p = info.get_archive();
        if (const int bad = checkPerson(p))
            return bad;
        if (const int bad = checkAccess(info.get_access()))
            return bad;
        if (!faceLibrary(ctx.store, p.get_archive_group_id()))
            return TelvarError::NotFound;
        if (!rights.may(p.get_archive_group_id(), kAdd))
            return TelvarError::NoRight;
        // The person's type code is compared with type ids. This works because addType and
        // addArchiveType keep a type's code equal to its id.
        if (!types.count(p.get_archive_type_code()))
            return TelvarError::InvalidParam;
        if (!numbers.emplace(p.get_archive_group_id(), p.get_certificate_no()).second)
            return TelvarError::AlreadyExists;
        if (const int bad = checkImportFaces(ctx, info.get_faces()))
            return bad;
    }
    std::vector<TelvarArchive> added;
    // The function given to transaction returns nothing, so a failed insert is reported through
    // this flag, while committed carries the transaction's own result. Both must be true.
    bool stored = true;
    const bool committed = ctx.store.transaction([&] {
        for (const TelvarArchiveInfo &info : list) {
            SimAiPerson row;
            row.person = info.get_archive();
            row.person.id = telvar::kUnsetInt;
            row.person.picture_valid = 1;
            row.faces = info.get_faces();
            row.access = info.get_access();
            if (persons(ctx.store).insert(row) <= 0) {
                stored = false;
                return;
            }
            TelvarArchive out = row.person;
            out.id = row.id;
            added.push_back(out);
        }
    });
    if (!committed || !stored) {
        // Leaving the function early does not tell the transaction that something failed, so the
        // rows already inserted are taken out by id. added holds just those whose insert
        // succeeded.
        for (const TelvarArchive &a : added)
            persons(ctx.store).remove(a.get_id());
        return TelvarError::Failed;
    }
    // Written after the commit, so a failed batch leaves no entries for persons that do not exist.
    for (const TelvarArchive &a : added)
        audit(ctx, "import person", a.get_id());
    qInfo().noquote() << "sim:" << added.size() << "persons imported by" << simLogText(ctx.session.user.get_user_name());
    resp.archives = added;
    return 0;
}

// Returns null for an unknown device as well as for one that is no recorder, so callers answer
// "not found" for both.
const TelvarDevice *recorder(SimStore &store, int deviceId)
{
    const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).find(deviceId);
    return d && d->get_device_type_id() == 2 ? d : nullptr; // type 2: recorders
}

// Names are compared exactly, upper and lower case included, and only within one recorder: two
// recorders may each have a type of the same name.
bool hasNvrType(SimStore &store, int deviceId, const std::string &name)
{
    return store.table<SimNvrType>(simcollection::kNvrType).findFirst([&](const SimNvrType &t) {
        return t.get_device_id() == deviceId && t.get_name() == name;
    }) != nullptr;
}

int getArchiveType(SimContext &ctx, const TelvarGetArchiveTypeRequestMessage &req,
                   TelvarGetArchiveTypeResponseMessage &resp)
{
    // Kind 1 asks for the server's own person types and ignores the device. Kind 2 asks for the
    // types of one recorder, and other kinds are refused.
    if (req.get_kind() == 1) {
        resp.types = ctx.store.table<TelvarPersonType>(simcollection::kPersonType).all();
        return 0;
    }
    if (req.get_kind() != 2)
        return TelvarError::InvalidParam;
    if (!recorder(ctx.store, req.get_device_id()))
        return TelvarError::NotFound;
    ctx.store.table<SimNvrType>(simcollection::kNvrType).forEach([&](const SimNvrType &t) {
        if (t.get_device_id() != req.get_device_id())
            return;
        TelvarPersonType out;
        out.id = t.get_id();
        // A recorder's type has no code of its own, so its id serves as both.
        out.type_code = t.get_id();
        out.type_name = t.get_name();
        resp.types.push_back(out);
    });
    return 0;
}

int addArchiveType(SimContext &ctx, const TelvarAddArchiveTypeRequestMessage &req,
                   TelvarAddArchiveTypeResponseMessage &resp)
{
    if (req.get_kind() == 1) {
        if (!validText(req.get_type_name(), kMaxNameLength, true))
            return TelvarError::InvalidParam;
        auto &table = ctx.store.table<TelvarPersonType>(simcollection::kPersonType);
        if (table.findFirst([&](const TelvarPersonType &t) { return t.get_type_name() == req.get_type_name(); }))
            return TelvarError::AlreadyExists;
        TelvarPersonType t;
        t.type_name = req.get_type_name();
        if (table.insert(t) <= 0)
            return TelvarError::Failed;
        // The code must equal the id, and the id is known only after the insert, hence the second
        // write. addArchives depends on this when it looks up a person's type.
        t.type_code = t.id;
        table.update(t);
        resp.id = t.id;
        audit(ctx, "add person type", t.id);
        return 0;
    }
    if (req.get_kind() != 2 || req.get_nvr_face_type_list().empty() || req.get_nvr_face_type_list().size() > 16)
        return TelvarError::InvalidParam;
    const int device = req.get_device_info().get_device_id();
    if (!recorder(ctx.store, device))
        return TelvarError::NotFound;
    // A first pass checks the names and a second stores them, so a bad name or one the recorder
    // already has refuses the list before anything is inserted.
    for (const ST_MSGFaceDatabaseTypeInfo &t : req.get_nvr_face_type_list()) {
        if (!validText(t.get_type_name(), kMaxNameLength, true))
            return TelvarError::InvalidParam;
        if (hasNvrType(ctx.store, device, t.get_type_name()))
            return TelvarError::AlreadyExists;
    }
    for (const ST_MSGFaceDatabaseTypeInfo &t : req.get_nvr_face_type_list()) {
        SimNvrType row;
        row.device_id = device;
        row.name = t.get_type_name();
        if (ctx.store.table<SimNvrType>(simcollection::kNvrType).insert(row) <= 0)
            return TelvarError::Failed;
        // Overwritten on each round: after three types the response holds the id of the third.
        resp.id = row.id;
    }
    return 0;
}

int getNvrLibGroup(SimContext &ctx, const TelvarGetNvrLibGroupRequestMessage &req,
                   TelvarGetNvrLibGroupResponseMessage &resp)
{
    if (!recorder(ctx.store, req.get_device_id()))
        return TelvarError::NotFound;
    ctx.store.table<SimNvrLibrary>(simcollection::kNvrLibrary).forEach([&](const SimNvrLibrary &l) {
        // Names are enough for the client, because addNvrPerson finds a recorder's library by its
        // name and not by an id.
        if (l.get_device_id() == req.get_device_id())
            resp.lib_names.push_back(l.get_name());
    });
    return 0;
}

// 1 to 32 characters, ASCII letters, digits and underscore only: "A_17" passes, "A-17" and an
// empty number do not.
bool validPersonNo(const std::string &no)
{
    return !no.empty() && no.size() <= 32 && std::all_of(no.begin(), no.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    });
}

int addNvrPerson(SimContext &ctx, const TelvarAddArchiveRequestMessage &req, TelvarAddArchiveResponseMessage &)
{
    const int device = req.get_device_info().get_device_id();
    const ST_MSGNvrPersonIndex &p = req.get_nvr_archive_info();
    if (!recorder(ctx.store, device))
        return TelvarError::NotFound;
    // The library must exist on this very recorder; one of the same name on another device does
    // not count.
    const bool library = ctx.store.table<SimNvrLibrary>(simcollection::kNvrLibrary).findFirst([&](const SimNvrLibrary &l) {
        return l.get_device_id() == device && l.get_name() == p.get_lib_name();
    }) != nullptr;
    if (!library)
        return TelvarError::NotFound;
    // The type is given by name and must already exist on the same recorder, so it has to be added
    // through addArchiveType first.
    if (!validText(p.get_person_name(), kMaxNameLength, true) || !validPersonNo(p.get_person_no())
        || (p.get_gender() != 1 && p.get_gender() != 2) || !hasNvrType(ctx.store, device, p.get_type_name())
        || !validTime(p.get_valid_begin()) || !validTime(p.get_valid_end()))
        return TelvarError::InvalidParam;
    // Here the whole text must be a bare date. checkPerson is more lenient and ignores what
    // follows the first ten characters.
    if (!p.get_birthday().empty()
        && !QDate::fromString(QString::fromStdString(p.get_birthday()), QStringLiteral("yyyy-MM-dd")).isValid())
        return TelvarError::InvalidParam;
    auto &table = ctx.store.table<SimNvrPerson>(simcollection::kNvrPerson);
    // A person is identified by device, library name and number together. The same number may
    // therefore be used again in another library of the recorder.
    if (table.findFirst([&](const SimNvrPerson &row) {
            return row.get_device_id() == device && row.person.get_lib_name() == p.get_lib_name()
                   && row.person.get_person_no() == p.get_person_no();
        }))
        return TelvarError::AlreadyExists;
    // Done last, as this is the one check that opens files.
    if (const int bad = checkImportFaces(ctx, p.get_pictures()))
        return bad;
    SimNvrPerson row;
    row.device_id = device;
    row.person = p;
    if (table.insert(row) <= 0)
        return TelvarError::Failed;
    audit(ctx, "add recorder person", row.id);
    return 0;
}

// Ties each request to its handler and to the right needed to call it. That right is decided per
// page; which libraries a user may see or change is settled inside the handlers.
void registerHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarGetArchiveRequestMessage, TelvarGetArchiveResponseMessage>(kReadFaces, getArchive);
    r.add<TelvarGetAllPersonInfoByPersonGroupIDRequestMessage, TelvarGetAllPersonInfoByPersonGroupIDResponseMessage>(
            kReadFaces, getAllPersonInfoByPersonGroupID);
    // Being signed in is enough here because the handler itself returns only libraries the user
    // sees; for a user without masks the list is empty.
    r.add<TelvarGetPersonGroupListRequestMessage, TelvarGetPersonGroupListResponseMessage>(SimAccess::SignedIn,
                                                                                            getPersonGroupList);
    r.add<TelvarAddPersonGroupRequestMessage, TelvarAddPersonGroupResponseMessage>(kChangeFaces, addPersonGroup);
    r.add<TelvarModifyPersonGroupRequestMessage, TelvarModifyPersonGroupResponseMessage>(kChangeFaces,
                                                                                          modifyPersonGroup);
    r.add<TelvarDelPersonGroupRequestMessage, TelvarDelPersonGroupResponseMessage>(kChangeFaces, delPersonGroup);
    r.add<TelvarAddPersonRequestMessage, TelvarAddPersonResponseMessage>(kChangeFaces, addPerson);
    r.add<TelvarModifyPersonRequestMessage, TelvarModifyPersonResponseMessage>(kChangeFaces, modifyPerson);
    r.add<TelvarDelPersonRequestMessage, TelvarDelPersonResponseMessage>(kChangeFaces, delPerson);
    // Gives the same list as getArchiveType with kind 1.
    r.add<TelvarGetPersonTypeRequestMessage, TelvarGetPersonTypeResponseMessage>(SimAccess::SignedIn,
            [](SimContext &ctx, const auto &, auto &resp) {
                resp.types = ctx.store.table<TelvarPersonType>(simcollection::kPersonType).all();
                return 0;
            });
    r.add<TelvarGetArchiveTypeRequestMessage, TelvarGetArchiveTypeResponseMessage>(SimAccess::SignedIn,
                                                                                    getArchiveType);
    r.add<TelvarAddArchivesRequestMessage, TelvarAddArchivesResponseMessage>(kChangeFaces, addArchives);
    r.add<TelvarAddArchiveTypeRequestMessage, TelvarAddArchiveTypeResponseMessage>(kChangeFaces, addArchiveType);
    r.add<TelvarGetNvrLibGroupRequestMessage, TelvarGetNvrLibGroupResponseMessage>(kReadFaces, getNvrLibGroup);
    r.add<TelvarAddArchiveRequestMessage, TelvarAddArchiveResponseMessage>(kChangeFaces, addNvrPerson);
    r.add<TelvarGetArchiveGroupConfigRequestMessage, TelvarGetArchiveGroupConfigResponseMessage>(kReadFaces,
                                                                                                  getArchiveGroupConfig);
    r.add<TelvarSetArchiveGroupConfigRequestMessage, TelvarSetArchiveGroupConfigResponseMessage>(kChangeFaces,
                                                                                                  setArchiveGroupConfig);
    r.add<TelvarGetFaceCompareParamRequestMessage, TelvarGetFaceCompareParamResponseMessage>(kStrategies,
                                                                                              getFaceCompareParam);
    r.add<TelvarSetFaceCompareParamRequestMessage, TelvarSetFaceCompareParamResponseMessage>(kStrategies,
                                                                                              setFaceCompareParam);
    // A face picture is seen with a person of a library the user sees.
    r.addFileRule({QString::fromLatin1(kSimFaceFolder), kReadFaces,
                   [](SimStore &store, const SimScope &scope, const QString &name) {
                       // The user is read from the store for each file asked for; if there is no
                       // such user, the picture is refused.
                       const TelvarUser *user = store.table<TelvarUser>(simcollection::kUser).find(scope.userId());
                       if (!user)
                           return false;
                       const FaceRights rights = faceRights(store, *user);
                       const std::string file = name.toStdString();
                       // Matches when at least one person in a visible library has the picture. A
                       // file that belongs to no person yet is refused by this rule for everyone.
                       return persons(store).findFirst([&](const SimAiPerson &p) {
                           return rights.sees(p.person.get_archive_group_id())
                                  && std::find(p.faces.begin(), p.faces.end(), file) != p.faces.end();
                       }) != nullptr;
                   }});
}

// Record class and collection name must match those used with store.table and plan.rows. The
// device, role and user collections are used in this area as well but are not added here.
void registerCollections(SimCollectionRegistry &collections)
{
    collections.add<TelvarArchiveGroup>(simcollection::kArchiveGroup);
    collections.add<SimAiPerson>(simcollection::kAiPerson);
    collections.add<TelvarPersonType>(simcollection::kPersonType);
    collections.add<TelvarArchiveCompareParam>(simcollection::kFaceCompare);
    collections.add<SimLibRefresh>(simcollection::kLibRefresh);
    collections.add<SimAiAudit>(simcollection::kAiAudit);
    collections.add<SimNvrLibrary>(simcollection::kNvrLibrary);
    collections.add<SimNvrType>(simcollection::kNvrType);
    collections.add<SimNvrPerson>(simcollection::kNvrPerson);
}

// ---------------------------------------------------------------------------
// Seeds.

TelvarArchiveGroup &addLibrary(SimSeedPlan &plan, int id, int parentId, const char *code, const char *name, int type,
                               int orga = 1)
{
    TelvarArchiveGroup g;
    g.id = id;
    g.parent_id = parentId;
    g.code = code;
    g.group_name = name;
    g.archive_group_type = type;
    g.orga_id = orga;
    auto &rows = plan.rows<TelvarArchiveGroup>(simcollection::kArchiveGroup);
    rows.push_back(g);
    // The reference points into the vector and is good only until the next row is added. seedDemo
    // uses it at once, to set the note.
    return rows.back();
}

void addType(SimSeedPlan &plan, int code, const char *name)
{
    TelvarPersonType t;
    // Id and code are the same number, as addArchiveType also arranges for types added later.
    t.id = code;
    t.type_code = code;
    t.type_name = name;
    plan.rows<TelvarPersonType>(simcollection::kPersonType).push_back(t);
}

void seedBase(SimSeedPlan &plan)
{
    // The temporary library is its own parent and has type 3. The face handlers look for type 1,
    // so they neither list it nor let it be changed.
    addLibrary(plan, kSimTempLibraryId, kSimTempLibraryId, kSimTempLibraryCode, "TK_TempLib", 3);
    addType(plan, 1, "TK_Staff");
    addType(plan, 2, "TK_Visitor");
    addType(plan, 3, "TK_VIP");
    addType(plan, 4, "TK_BlackList");
}

// A fixed hash: the same two numbers give the same result in every run. Callers pass a person or
// face number first and a different small number for each feature, so that the features vary
// independently. Unsigned overflow wraps around by definition, which the multiplications rely on.
unsigned mix(unsigned a, unsigned b)
{
    unsigned h = a * 2654435761u ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return h;
}

// A face drawn from a number: skin, hair, eyes, nose and mouth vary; no text.
QByteArray drawFace(unsigned seed)
{
    QImage image(160, 200, QImage::Format_RGB32);
    const QColor backgrounds[] = {QColor(214, 222, 230), QColor(230, 226, 214), QColor(205, 220, 210), QColor(225, 215, 225)};
    // Uses the seed itself, not mix. The seeds from seedFace, 13, 7932, 15851 and 23770, leave 1,
    // 0, 3 and 2, so all four backgrounds come up in turn.
    image.fill(backgrounds[seed % 4]);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor skins[] = {QColor(255, 224, 196), QColor(236, 188, 150), QColor(198, 144, 104), QColor(141, 95, 64),
                            QColor(250, 210, 170)};
    const QColor hairs[] = {QColor(30, 25, 20), QColor(90, 60, 30), QColor(180, 140, 70), QColor(120, 120, 120),
                            QColor(160, 60, 30), QColor(60, 40, 30)};
    const QColor skin = skins[mix(seed, 1) % 5];
    const QColor hair = hairs[mix(seed, 2) % 6];
    // The width is 84 to 101 and the height 108 to 123. A face of 90 by 110 gets its left edge at
    // 80 - 45 = 35 and its top at 108 - 55 = 53, well inside the picture of 160 by 200.
    const int faceW = 84 + int(mix(seed, 3) % 18);
    const int faceH = 108 + int(mix(seed, 4) % 16);
    const QRect face(80 - faceW / 2, 108 - faceH / 2, faceW, faceH);
    // Shoulders, then hair behind the head.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromHsv(int(mix(seed, 5) % 360), 120, 150));
    p.drawEllipse(QRect(20, 170, 120, 80));
    p.setBrush(skin.darker(110));
    // The neck, slightly darker than the face. It starts above the chin, and the face drawn later
    // covers its upper end.
    p.drawRect(QRect(68, 150, 24, 30));
    p.setBrush(hair);
    const int hairStyle = int(mix(seed, 6) % 3);
    if (hairStyle == 0)
        p.drawEllipse(face.adjusted(-8, -14, 8, -faceH / 3));
    else if (hairStyle == 1)
        p.drawRoundedRect(face.adjusted(-10, -12, 10, 10), 40, 40);
    else
        p.drawChord(face.adjusted(-6, -16, 6, 0), 0, 180 * 16);
    p.setBrush(skin);
    // Drawn over the hair, so only the hair that extends past the face stays visible. In the
    // opposite order the hair would hide the face.
    p.drawEllipse(face);
    // Fringe.
    p.setBrush(hair);
    // Qt counts these angles in sixteenths of a degree, anticlockwise from three o'clock: 0 with a
    // span of 180 * 16 is the upper half of the ellipse.
    p.drawChord(face.adjusted(4, -4, -4, -faceH / 2), 0, 180 * 16);
    // Eyes.
    const int eyeY = face.top() + faceH * 45 / 100;
    // For a face 90 wide this is 18, which puts the eyes at x = 62 and x = 98, either side of the
    // middle at 80.
    const int eyeDx = faceW / 5;
    const QColor irises[] = {QColor(60, 40, 20), QColor(40, 90, 140), QColor(60, 110, 60), QColor(30, 30, 30)};
    for (int side : {-1, 1}) {
        const QPoint c(80 + side * eyeDx, eyeY);
        p.setBrush(Qt::white);
        p.drawEllipse(c, 9, 5 + int(mix(seed, 7) % 2));
        p.setBrush(irises[mix(seed, 8) % 4]);
        p.drawEllipse(c, 4, 4);
        p.setPen(QPen(hair.darker(120), 3));
        p.drawLine(c + QPoint(-9, -10 - int(mix(seed, 9) % 3)), c + QPoint(9, -10));
        // Pen off again, or the white of the second eye would get an outline in the colour of the
        // brow.
        p.setPen(Qt::NoPen);
    }
    // Nose and mouth.
    p.setPen(QPen(skin.darker(140), 2));
    p.drawLine(QPoint(80, eyeY + 8), QPoint(77, eyeY + 24));
    p.drawLine(QPoint(77, eyeY + 24), QPoint(83, eyeY + 24));
    const int mouthY = face.top() + faceH * 78 / 100;
    const int mouthW = 20 + int(mix(seed, 10) % 14);
    p.setPen(QPen(QColor(170, 60, 60), 3));
    p.setBrush(Qt::NoBrush);
    // An odd value draws a smile: the arc starts at 200 degrees and spans 140, up to 340, which is
    // the lower part of the ellipse. An even value draws a straight mouth.
    if (mix(seed, 11) % 2)
        p.drawArc(QRect(80 - mouthW / 2, mouthY - 10, mouthW, 12), 200 * 16, 140 * 16);
    else
        p.drawLine(QPoint(80 - mouthW / 2, mouthY), QPoint(80 + mouthW / 2, mouthY));
    // Painting has to be finished before the image is saved below.
    p.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // The buffer writes straight into jpeg, so the encoded picture never passes through a file.
    image.save(&buffer, "JPG", 85);
    return jpeg;
}

// Faces are drawn once per process and shared by the seeds that follow.
const QByteArray &seedFace(unsigned n)
{
    // Filled on the first call and not changed afterwards, so the references handed out stay valid
    // for the life of the process.
    static std::vector<QByteArray> faces;
    constexpr unsigned kFaces = 48;
    if (faces.empty())
        for (unsigned i = 0; i < kFaces; ++i)
            faces.push_back(drawFace(i * 7919u + 13u));
    // n can be any number; the remainder brings it into the 48 pictures, so with more persons than
    // that some share a face.
    return faces[n % kFaces];
}

// The persons use type codes 1 to 4, which are the types that seedBase adds.
void seedDemo(SimSeedPlan &plan)
{
    // Ten face libraries on three levels under one top library; the first six
    // are the person groups of the statistics charts.
    struct LibrarySeed
    {
        int id, parent, orga;
        const char *code, *name, *note;
    };
    // Each code has to start with the code of the parent named beside it: 3 lies under 2, so
    // "001001001" continues "001001". Library 1 names itself as parent, which marks it as the top.
    const LibrarySeed libs[] = {{1, 1, 1, "001", "All staff", "Everyone on the payroll"},
                                {2, 1, 2, "001001", "Harbour security", ""},
                                {3, 2, 2, "001001001", "Gate shift", "Day and night shifts"},
                                {4, 1, 3, "001002", "Campus staff", ""},
                                {5, 1, 4, "001003", "Warehouse crew", ""},
                                {6, 1, 1, "001004", "Visitors", "Registered at the front desk"},
                                {7, 4, 3, "001002001", "Laboratories", ""},
                                {8, 5, 4, "001003001", "Forklift drivers", ""},
                                {9, 1, 1, "001005", "Contractors", ""},
                                {10, 1, 1, "001006", "Watch list", "Not to be let in"}};
    for (const LibrarySeed &l : libs)
        addLibrary(plan, l.id, l.parent, l.code, l.name, 1, l.orga).note = l.note;
    // These two are of type 2, each its own parent. Their codes may repeat those of the face
    // libraries, as codes are compared within a type.
    addLibrary(plan, 101, 101, "001", "Residents", 2);
    addLibrary(plan, 102, 102, "002", "Blocked vehicles", 2);

    const char *firstNames[] = {"Ana", "Ben", "Chen", "Dara", "Eli", "Farah", "Gus", "Hana", "Ivo", "Jun", "Kai", "Lena"};
    const char *lastNames[] = {"Moreau", "Okafor", "Lind", "Sato", "Reyes", "Novak"};
    const QDateTime now = QDateTime::currentDateTime();
    const QString fmt = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    std::vector<SimAiPerson> &rows = plan.rows<SimAiPerson>(simcollection::kAiPerson);
    // Runs on through both loops below, so ids are consecutive and no two persons share one. The
    // names are worked out before the call raises it, which is why the first loop uses personId +
    // 1: the first person, in library 1, gets first name 5 % 12 = 5 and last name (1 + 1) % 6 = 2.
    int personId = 0;
    auto addPerson = [&](int library, const std::string &name) {
        SimAiPerson row;
        row.id = ++personId;
        TelvarArchive &p = row.person;
        p.id = row.id;
        p.name = name;
        p.gender = 1 + int(mix(unsigned(personId), 21) % 2);
        // Years 1960 to 2004, months 1 to 12 and days 1 to 28. Stopping at 28 makes the date exist
        // in every month.
        p.birthday = QDate(1960 + int(mix(unsigned(personId), 22) % 45), 1 + int(mix(unsigned(personId), 23) % 12),
                           1 + int(mix(unsigned(personId), 24) % 28))
                             .toString(QStringLiteral("yyyy-MM-dd"))
                             .toStdString();
        // Padded with zeros to eight digits: person 1 gets 400000 + 37, so "ID00400037". The step
        // of 37 keeps the numbers distinct.
        p.certificate_no = QStringLiteral("ID%1").arg(400000 + personId * 37, 8, 10, QLatin1Char('0')).toStdString();
        p.archive_type_code = 1 + int(mix(unsigned(personId), 25) % 4);
        p.archive_group_id = library;
        // Of the ten values, 0 to 3 have no limit, 4 is expired and 5 to 9 are valid now. The
        // limits are set relative to the time of seeding, so the expired ones are expired whenever
        // the data is made.
        const unsigned validity = mix(unsigned(personId), 26) % 10;
        if (validity < 4) { // valid for ever
            p.valid_time_begin = "1970-01-01 00:00:00";
            p.valid_time_end = "1970-01-01 00:00:00";
        } else if (validity == 4) { // expired
            p.valid_time_begin = now.addYears(-2).toString(fmt).toStdString();
            p.valid_time_end = now.addDays(-3).toString(fmt).toStdString();
        } else {
            p.valid_time_begin = now.addMonths(-6).toString(fmt).toStdString();
            p.valid_time_end = now.addYears(1).toString(fmt).toStdString();
        }
        if (mix(unsigned(personId), 27) % 3 == 0)
            p.address = "Building " + std::to_string(1 + mix(unsigned(personId), 28) % 9);
        // About one person in thirteen starts with a picture marked as not valid, which gives the
        // picture filter of getArchive something to find.
        p.picture_valid = mix(unsigned(personId), 29) % 13 == 0 ? 0 : 1;
        // One or two pictures. The face below is chosen with 31 + n, so 31 or 32; a third picture
        // would share 33 with the choice of who gets a card.
        const int pictures = 1 + int(mix(unsigned(personId), 30) % 2);
        for (int n = 0; n < pictures; ++n) {
            // The name starts with the face folder, the same folder the file rule in
            // registerHandlers covers, so these pictures can be fetched like uploaded ones.
            const std::string file = std::string(kSimFaceFolder) + "/seed_" + std::to_string(personId) + "_"
                                     + std::to_string(n) + ".jpg";
            plan.addFile(QString::fromStdString(file), seedFace(mix(unsigned(personId), 31 + n)));
            row.faces.push_back(file);
        }
        // About one person in four gets a card and a six-digit password. Both fit the limits of
        // checkAccess, so such a person can be sent back through modifyPerson.
        if (mix(unsigned(personId), 33) % 4 == 0) {
            row.access.card_no = std::to_string(10000000 + personId);
            row.access.password = std::to_string(100000 + mix(unsigned(personId), 34) % 900000);
        }
        rows.push_back(row);
    };
    // Six persons in each of the first six libraries first (the statistics'
    // figures follow them), then a few hundred more.
    for (int library = 1; library <= 6; ++library)
        for (int n = 0; n < 6; ++n)
            addPerson(library, std::string(firstNames[((personId + 1) * 5) % 12]) + " "
                                       + lastNames[(personId + 1 + library) % 6]);
    // Indexed by library id, so entry 0 is never used. The ten numbers add up to 263, which with
    // the 36 persons from the loop above makes 299.
    const int weights[] = {0, 30, 40, 25, 30, 35, 20, 25, 20, 30, 8};
    for (int library = 1; library <= 10; ++library)
        for (int n = 0; n < weights[library]; ++n)
            addPerson(library, std::string(firstNames[mix(unsigned(personId), 40) % 12]) + " "
                                       + lastNames[mix(unsigned(personId), 41) % 6]);

    // One strategy compares every channel it names with every library.
    TelvarArchiveCompareParam strategy;
    strategy.id = 1;
    strategy.strategy.id = 1;
    strategy.strategy.name = "Entrances";
    strategy.strategy.recognition_type = 1;
    std::vector<int> all;
    // Takes the ten face libraries only; the two of type 2 are not in libs. Since the entrance
    // channel then names each of them, deleteRefusal keeps even an emptied one until the channel's
    // list is changed.
    for (const LibrarySeed &l : libs)
        all.push_back(l.id);
    strategy.channel_libraries["channel-entrance-1"] = all;
    strategy.channel_libraries["channel-lobby-2"] = {1, 6, 10};
    plan.rows<TelvarArchiveCompareParam>(simcollection::kFaceCompare).push_back(strategy);

    // A library clerk: reads the top library, adds to the visitors, manages
    // the contractors and the watch list.
    TelvarRole clerk;
    clerk.id = 7;
    clerk.role_name = "Library clerk";
    clerk.role_type = 0;
    clerk.code = "001007";
    clerk.group_id = 1;
    clerk.create_user_id = 1;
    clerk.menu_privilege_ids = {30};
    plan.rows<TelvarRole>(simcollection::kRole).push_back(clerk);
    TelvarUser user;
    user.id = 7;
    user.user_name = "clerk";
    user.role_id = 7;
    user.group_id = 1;
    user.create_user_id = 1;
    user.level_id = 1;
    plan.addAccount(user, QStringLiteral("clerk"));
    // The first number is the library, the second its mask. 8 only shows library 1; 8 | 1 is 9 and
    // adds the right to add to library 6; 15 holds all four bits for libraries 9 and 10.
    simSeedRoleLibraries(plan, 7, {{1, 8}, {6, 8 | 1}, {9, 15}, {10, 15}});

    // The gate recorder (device 5) keeps two person libraries and one type.
    int nvrId = 0;
    for (const char *name : {"Gate staff", "Gate visitors"}) {
        SimNvrLibrary l;
        l.id = ++nvrId;
        // Libraries and the type below must carry the same device id: addNvrPerson looks up both
        // by the recorder the request names.
        l.device_id = kSimDemoRecorderId;
        l.name = name;
        plan.rows<SimNvrLibrary>(simcollection::kNvrLibrary).push_back(l);
    }
    SimNvrType staff;
    staff.id = 1;
    staff.device_id = kSimDemoRecorderId;
    // Until more are added, this is the only type name addNvrPerson accepts for this recorder.
    staff.name = "Staff";
    plan.rows<SimNvrType>(simcollection::kNvrType).push_back(staff);
}

} // namespace

// The four functions are in the unnamed namespace and cannot be named from other source files, so
// they are handed out through this description of the area.
SimArea simArea_ai()
{
    return {"ai", registerHandlers, registerCollections, seedBase, seedDemo};
}
