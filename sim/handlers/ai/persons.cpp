// The AI area's persons (../ai.h), through the generic record handlers: the
// persons of face libraries with their face pictures and access data, page
// by page. A person is seen with their library; adding one needs the add
// bit on the library, changing the edit bit (and the add bit on a library
// they move to), deleting the delete bit. The access password never leaves.
// Imports: persons in batches of up to 50, checked whole and stored in one
// transaction; person types by name; the person libraries, types and
// persons of recorders (recorders.cpp).

#include "sim/handlers/ai/aiparts.h"
#include "message/accessterminalmessages.h"
#include "sim/records/accessrecords.h"
#include "sim/handlers/ai/strangers.h"

#include "message/aiexportmessages.h"
#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "message/aiimportmessages.h"
#include "message/aimessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/simhandlers.h"
#include "sim/simlog.h"
#include "sim/simrecords.h"
#include "sim/simrights.h"
#include "sim/simserver.h"
#include "sim/simsession.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QString>

#include <algorithm>
#include <set>

namespace simai {
namespace {

// The library ids at or below the given ones that the user sees.
// The libraries listed and, with include_sub, those below them (of the same
// type: face and plate libraries have codes of their own), each one the
// session sees and whose kind its pages read.
std::set<int> wantedLibraries(SimContext &ctx, const SimScope &scope, const std::vector<int> &ids, bool withSub)
{
    const bool faces = std::any_of(kReadFaces.pages.begin(), kReadFaces.pages.end(),
                                   [&](int page) { return simSessionMayOpen(ctx.store, ctx.session, page); });
    const bool plates = mayReadPlates(ctx);
    auto readable = [&](const TelvarArchiveGroup &g) {
        const int type = g.get_archive_group_type();
        return scope.libraryRights(g.get_id()) && ((type == 1 && faces) || (type == 2 && plates));
    };
    std::set<int> out;
    std::vector<std::pair<int, std::string>> codes;
    for (int id : ids) {
        const TelvarArchiveGroup *g = libraries(ctx.store).find(id);
        if (g && readable(*g)) {
            out.insert(id);
            codes.emplace_back(g->get_archive_group_type(), g->get_code());
        }
    }
    if (!withSub || codes.empty())
        return out;
    libraries(ctx.store).forEach([&](const TelvarArchiveGroup &g) {
        if (!readable(g))
            return;
        for (const auto &c : codes) {
            if (g.get_archive_group_type() == c.first && g.get_code().compare(0, c.second.size(), c.second) == 0) {
                out.insert(g.get_id());
                break;
            }
        }
    });
    return out;
}

// A person's number within their library, as the store's index of unique
// keys holds it: an import is refused a number its library already holds,
// and looks the batch's numbers up there rather than reading every person.
// The number's bytes are kept one character each, so that numbers match
// exactly as stored, case and all.
QString numberTag(int library, const std::string &number)
{
    return QLatin1String("\x1fno\x1f") + QString::number(library) + QLatin1Char('\x1f')
           + QString::fromLatin1(number.data(), int(number.size()));
}

} // namespace

// The person searches' filters, indexed; the texts case-folded, as the
// searches compare them.
SimRowKeys personKeys(const SimAiPerson &row)
{
    const TelvarArchive &p = row.person;
    SimRowKeys keys;
    keys.library = p.get_archive_group_id();
    keys.text = QString::fromStdString(p.get_name()).toCaseFolded();
    // A licence plate's number is its name as well; its remark is what the
    // plate list filters on.
    const std::string &other = p.get_certificate_type() == 4 ? p.get_address() : p.get_certificate_no();
    keys.otherText = QString::fromStdString(other).toCaseFolded();
    // A plate once per library is looked up by its exact (folded) number.
    if (p.get_certificate_type() == 4)
        keys.channel = QString::fromStdString(p.get_name()).toCaseFolded();
    keys.status = p.get_gender();
    keys.type = p.get_archive_type_code();
    keys.flag = p.get_picture_valid();
    keys.tags.push_back(numberTag(p.get_archive_group_id(), p.get_certificate_no()));
    return keys;
}

namespace {

const SimRecords<SimAiPerson> kPersons = [] {
    SimRecords<SimAiPerson> r{simcollection::kAiPerson};
    r.scope = [](const SimScope &scope, const SimAiPerson &p) {
        return scope.libraryRights(p.person.get_archive_group_id()) ? 0 : int(TelvarError::NoRight);
    };
    r.check = [](SimContext &, const SimAiPerson &p) {
        const int bad = checkPerson(p.person);
        return bad ? bad : checkAccess(p.access);
    };
    r.may = [](SimContext &ctx, const SimScope &scope, TelvarOperatorType type, const SimAiPerson &p) {
        const int library = p.person.get_archive_group_id();
        if (type == TelvarOperatorAdd && !faceLibrary(ctx.store, library))
            return int(TelvarError::NotFound);
        const int bit = type == TelvarOperatorAdd ? kAdd : type == TelvarOperatorDelete ? kDelete : kEdit;
        return may(scope, library, bit) ? 0 : int(TelvarError::NoRight);
    };
    r.validate = [](SimContext &ctx, const SimAiPerson &p, const SimAiPerson *stored) {
        const int library = p.person.get_archive_group_id();
        if (stored && library != stored->person.get_archive_group_id()) {
            if (!faceLibrary(ctx.store, library))
                return int(TelvarError::NotFound);
            if (!may(SimScope(ctx), library, kAdd))
                return int(TelvarError::NoRight);
        }
        if (p.faces.empty())
            return int(TelvarError::InvalidParam);
        return checkFaces(ctx, p.faces, stored ? stored->faces : std::vector<std::string>());
    };
    // A new picture makes the photo valid again; an empty password keeps the stored one.
    r.complete = [](SimContext &, SimAiPerson &p, const SimAiPerson *stored) {
        if (!stored)
            p.person.id = telvar::kUnsetInt;
        p.person.picture_valid = stored ? stored->person.get_picture_valid() : 1;
        for (const std::string &f : p.faces)
            if (stored && std::find(stored->faces.begin(), stored->faces.end(), f) == stored->faces.end())
                p.person.picture_valid = 1;
        if (stored && p.access.get_password().empty())
            p.access.password = stored->access.get_password();
        return 0;
    };
    r.view = [](SimContext &, const SimAiPerson &p) {
        SimAiPerson out = p;
        out.person.id = p.id;
        out.access.password.clear();
        return out;
    };
    r.after = [](SimContext &ctx, TelvarOperatorType type, const std::vector<SimAiPerson> &changed) {
        // A stranger removed from the temporary library (enrolled elsewhere) takes its figures along.
        std::vector<int> strangers;
        for (const SimAiPerson &p : changed)
            if (type == TelvarOperatorDelete && p.person.get_archive_group_id() == kSimTempLibraryId)
                strangers.push_back(p.id);
        if (!strangers.empty())
            simRemoveStrangers(ctx.store, strangers);
        for (const SimPersonFollower *f : simCore().all<SimPersonFollower>())
            f->changed(ctx, type, changed);
        for (const SimAiPerson &p : changed)
            audit(ctx, type == TelvarOperatorAdd ? "add person" : type == TelvarOperatorModify ? "modify person" : "delete person", p.id);
        simLibraryPersonsChanged(ctx, type == TelvarOperatorDelete, changed);
    };
    r.maxBatch = kMaxIdsPerRequest;
    return r;
}();

template<class Req>
SimAiPerson personOf(const Req &req)
{
    SimAiPerson row;
    row.id = req.get_person().get_id();
    row.person = req.get_person();
    row.faces = req.get_faces();
    row.access = req.get_access();
    return row;
}

int getArchive(SimContext &ctx, const TelvarGetArchiveRequestMessage &req, TelvarGetArchiveResponseMessage &resp)
{
    if (req.get_nvr_kind() == 2)
        return getNvrPersons(ctx, req, resp);

    if (req.get_page_size() < 1 || req.get_page_size() > kMaxPageSize
        || req.get_list_group_id().size() > size_t(kMaxIdsPerRequest))
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    const std::set<int> wanted = wantedLibraries(ctx, scope, req.get_list_group_id(), req.get_include_sub() != 0);
    // From the keys' indexes (personKeys), in id order: the count and only
    // the page's persons read. The libraries are those the session sees, so
    // every row found is in its scope.
    SimRowQuery query;
    query.collection = simcollection::kAiPerson;
    query.oldestFirst = true;
    query.libraries = std::vector<qint64>(wanted.begin(), wanted.end());
    query.textContains = QString::fromStdString(req.get_archive_name()).toCaseFolded();
    query.otherTextContains = QString::fromStdString(req.get_certificate_no()).toCaseFolded();
    if (!req.get_note().empty())
        query.otherTextContains = QString::fromStdString(req.get_note()).toCaseFolded();
    if (req.get_gender() != telvar::kUnsetInt)
        query.statuses = std::vector<qint64>{req.get_gender()};
    if (req.get_archive_type_code() != telvar::kUnsetInt)
        query.types = std::vector<qint64>{req.get_archive_type_code()};
    if (req.get_picture_valid() != telvar::kUnsetInt)
        query.flags = std::vector<qint64>{req.get_picture_valid()};
    if (req.get_archive_id() != telvar::kUnsetInt)
        query.id = req.get_archive_id();
    query.pageNo = req.get_page_no();
    query.pageSize = req.get_page_size();
    SimPage<SimAiPerson> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    for (SimAiPerson &row : page.items)
        row = kPersons.shown(ctx, row);
    for (const SimAiPerson &row : page.items) {
        resp.archives.push_back(row.person);
        if (req.get_with_faces())
            resp.faces[row.id] = row.faces;
        if (req.get_with_access())
            resp.access[row.id] = row.access;
    }
    simAnswerPage(resp, page);
    return 0;
}

// Every person of exactly the listed libraries the user sees, in id order,
// a slice at a time; access data and pictures stay out of it.
int getAllPersonInfoByPersonGroupID(SimContext &ctx, const TelvarGetAllPersonInfoByPersonGroupIDRequestMessage &req,
                                    TelvarGetAllPersonInfoByPersonGroupIDResponseMessage &resp)
{
    constexpr int kMaxSlice = 5000;
    if (req.get_offset() < 0 || req.get_limit() < 1 || req.get_limit() > kMaxSlice
        || req.get_list_group_id().size() > size_t(kMaxIdsPerRequest))
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    std::set<int> wanted;
    for (int id : req.get_list_group_id())
        if (scope.libraryRights(id))
            wanted.insert(id);
    int index = 0;
    persons(ctx.store).forEach([&](const SimAiPerson &row) {
        if (!wanted.count(row.person.get_archive_group_id()))
            return;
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

// ---------------------------------------------------------------------------
// Imports.

constexpr int kMaxBatch = 50;
// The whole batch is checked before anything is stored, and stored in one
// transaction: a refused person refuses the batch with its code.
int addArchives(SimContext &ctx, const TelvarAddArchivesRequestMessage &req, TelvarAddArchivesResponseMessage &resp)
{
    const auto &list = req.get_archive_info_list();
    if (list.empty() || list.size() > size_t(kMaxBatch))
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    std::set<int> types;
    ctx.store.table<TelvarPersonType>(simcollection::kPersonType).forEach([&](const TelvarPersonType &t) {
        types.insert(t.get_id());
    });
    // The batch's numbers looked up in the index at once: a number its
    // library holds, or one an earlier person of the batch claimed, is
    // refused; the same number in another library is not a clash.
    std::vector<QString> tags;
    tags.reserve(list.size());
    for (const TelvarArchiveInfo &info : list)
        tags.push_back(numberTag(info.get_archive().get_archive_group_id(), info.get_archive().get_certificate_no()));
    const std::map<QString, int> held = ctx.store.firstIdsTagged(simcollection::kAiPerson, tags);
    std::set<QString> claimed;
    for (size_t i = 0; i < list.size(); ++i) {
        const TelvarArchiveInfo &info = list[i];
        const TelvarArchive &p = info.get_archive();
        if (const int bad = checkPerson(p))
            return bad;
        if (const int bad = checkAccess(info.get_access()))
            return bad;
        if (!faceLibrary(ctx.store, p.get_archive_group_id()))
            return TelvarError::NotFound;
        if (!may(scope, p.get_archive_group_id(), kAdd))
            return TelvarError::NoRight;
        if (!types.count(p.get_archive_type_code()))
            return TelvarError::InvalidParam;
        if (held.count(tags[i]) || !claimed.insert(tags[i]).second)
            return TelvarError::AlreadyExists;
        if (const int bad = simCheckUploadedFaces(ctx, info.get_faces()))
            return bad;
    }
    std::vector<TelvarArchive> added;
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
        for (const TelvarArchive &a : added)
            persons(ctx.store).remove(a.get_id());
        return TelvarError::Failed;
    }
    std::vector<SimAiPerson> imported;
    for (const TelvarArchive &a : added) {
        audit(ctx, "import person", a.get_id());
        if (const SimAiPerson *row = persons(ctx.store).find(a.get_id()))
            imported.push_back(*row);
    }
    simLibraryPersonsChanged(ctx, false, imported);
    qInfo().noquote() << "sim:" << added.size() << "persons imported by" << simLogText(ctx.session.user.get_user_name());
    resp.archives = added;
    return 0;
}

int getArchiveType(SimContext &ctx, const TelvarGetArchiveTypeRequestMessage &req,
                   TelvarGetArchiveTypeResponseMessage &resp)
{
    if (req.get_kind() == 1) {
        resp.types = ctx.store.table<TelvarPersonType>(simcollection::kPersonType).all();
        return 0;
    }
    if (req.get_kind() != 2)
        return TelvarError::InvalidParam;
    if (const int code = recorderAccess(ctx, req.get_device_id()))
        return code;
    ctx.store.table<SimNvrType>(simcollection::kNvrType).forEach([&](const SimNvrType &t) {
        if (t.get_device_id() != req.get_device_id())
            return;
        TelvarPersonType out;
        out.id = t.get_id();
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
        t.type_code = t.id;
        table.update(t);
        resp.id = t.id;
        audit(ctx, "add person type", t.id);
        return 0;
    }
    if (req.get_kind() != 2 || req.get_nvr_face_type_list().empty() || req.get_nvr_face_type_list().size() > 16)
        return TelvarError::InvalidParam;
    const int device = req.get_device_info().get_device_id();
    if (const int code = recorderAccess(ctx, device))
        return code;
    std::set<std::string> names;
    for (const ST_MSGFaceDatabaseTypeInfo &t : req.get_nvr_face_type_list()) {
        if (!validText(t.get_type_name(), kMaxNameLength, true) || !names.insert(t.get_type_name()).second)
            return TelvarError::InvalidParam;
        const bool exists = ctx.store.table<SimNvrType>(simcollection::kNvrType).findFirst([&](const SimNvrType &n) {
            return n.get_device_id() == device && n.get_name() == t.get_type_name();
        }) != nullptr;
        if (exists)
            return TelvarError::AlreadyExists;
    }
    for (const ST_MSGFaceDatabaseTypeInfo &t : req.get_nvr_face_type_list()) {
        SimNvrType row;
        row.device_id = device;
        row.name = t.get_type_name();
        if (ctx.store.table<SimNvrType>(simcollection::kNvrType).insert(row) <= 0)
            return TelvarError::Failed;
        resp.id = row.id;
    }
    return 0;
}

// Persons by id, for lists that name them (a synchronisation's failures):
// those of libraries the session sees, in the order asked.
int getBatchArchives(SimContext &ctx, const TelvarGetBatchArchivesRequestMessage &req,
                     TelvarGetBatchArchivesResponseMessage &resp)
{
    constexpr size_t kMaxBatchIds = 1000;
    if (req.get_archive_ids().size() > kMaxBatchIds)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    const auto &table = kPersons.table(ctx);
    std::vector<TelvarArchive> out;
    std::set<int> listed;
    for (const int id : req.get_archive_ids()) {
        const SimAiPerson *p = table.find(id);
        if (!p || !listed.insert(id).second)
            continue;
        if (!scope.seesEverything() && !scope.libraryRights(p->person.get_archive_group_id()))
            continue;
        out.push_back(kPersons.shown(ctx, *p).person);
    }
    resp.set_archives(std::move(out));
    return 0;
}

} // namespace

void registerPersonHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarGetBatchArchivesRequestMessage, TelvarGetBatchArchivesResponseMessage>(kReadFaces, getBatchArchives);
    // Persons of face libraries and plates of plate libraries: the pages of
    // each kind read theirs (wantedLibraries).
    // Kind 3 (an access terminal's persons) is the access area's; the
    // other kinds from the terminals' page read no library, an empty page.
    SimRight facesOrPlates = kReadFaces;
    facesOrPlates.pages.push_back(FunctionPlateLibManage);
    facesOrPlates.pages.push_back(FunctionWitnessEntranceGuard);
    r.add<TelvarGetArchiveRequestMessage, TelvarGetArchiveResponseMessage>(facesOrPlates, getArchive);
    r.add<TelvarGetAllPersonInfoByPersonGroupIDRequestMessage, TelvarGetAllPersonInfoByPersonGroupIDResponseMessage>(
            kReadFaces, getAllPersonInfoByPersonGroupID);
    r.add<TelvarAddPersonRequestMessage, TelvarAddPersonResponseMessage>(kChangeFaces,
            [](SimContext &ctx, const auto &req, auto &resp) {
                return simAdd(ctx, kPersons, personOf(req), [&](const SimAiPerson &p) { resp.id = p.id; });
            });
    r.add<TelvarModifyPersonRequestMessage, TelvarModifyPersonResponseMessage>(kChangeFaces,
            [](SimContext &ctx, const auto &req, auto &) { return simModify(ctx, kPersons, personOf(req)); });
    r.add<TelvarDelPersonRequestMessage, TelvarDelPersonResponseMessage>(kChangeFaces,
            [](SimContext &ctx, const auto &req, auto &) { return simRemove(ctx, kPersons, req.get_list_id()); });
    r.add<TelvarGetPersonTypeRequestMessage, TelvarGetPersonTypeResponseMessage>(SimAccess::SignedIn,
            [](SimContext &ctx, const auto &, auto &resp) {
                resp.types = ctx.store.table<TelvarPersonType>(simcollection::kPersonType).all();
                return 0;
            });
    r.add<TelvarGetArchiveTypeRequestMessage, TelvarGetArchiveTypeResponseMessage>(SimAccess::SignedIn,
                                                                                    getArchiveType);
    r.add<TelvarAddArchivesRequestMessage, TelvarAddArchivesResponseMessage>(kChangeFaces, addArchives);
    r.add<TelvarAddArchiveTypeRequestMessage, TelvarAddArchiveTypeResponseMessage>(kChangeFaces, addArchiveType);
}

} // namespace simai
