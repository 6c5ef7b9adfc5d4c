// The AI area's face libraries (../ai.h): the tree of libraries, through the
// generic record handlers, with each one's refresh settings (the comparison
// strategies that name them: strategies.cpp). Every change needs its bit on the
// library concerned: adding below a library 1, deleting 2, editing 4.

#include "sim/handlers/ai/aiparts.h"

#include "message/aiimportmessages.h"
#include "message/aimessages.h"
#include "message/aierrors.h"
#include "message/telvarerrorcode.h"
#include "sim/simhandlers.h"
#include "sim/simlog.h"
#include "sim/simrecords.h"
#include "sim/simsession.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"

#include <QtCore/QDebug>

#include <algorithm>

namespace simai {
namespace {

int getPersonGroupList(SimContext &ctx, const TelvarGetPersonGroupListRequestMessage &,
                       TelvarGetPersonGroupListResponseMessage &resp)
{
    const SimScope scope(ctx);
    libraries(ctx.store).forEach([&](const TelvarArchiveGroup &g) {
        if (g.get_archive_group_type() != 1 || !scope.libraryRights(g.get_id()))
            return;
        TelvarPersonGroup out;
        out.id = g.get_id();
        out.parent_id = g.get_parent_id();
        out.code = g.get_code();
        out.group_name = g.get_group_name();
        out.note = g.get_note();
        out.orga_id = g.get_orga_id();
        out.archive_group_privilege = scope.libraryRights(g.get_id());
        resp.person_groups.push_back(out);
    });
    std::stable_sort(resp.person_groups.begin(), resp.person_groups.end(),
                     [](const TelvarPersonGroup &a, const TelvarPersonGroup &b) {
                         return a.get_code().size() != b.get_code().size() ? a.get_code().size() < b.get_code().size()
                                                                           : a.get_code() < b.get_code();
                     });
    return 0;
}

bool codeTaken(SimStore &store, const std::string &code, int type)
{
    return libraries(store).findFirst([&](const TelvarArchiveGroup &g) {
        return g.get_archive_group_type() == type && g.get_code() == code;
    }) != nullptr;
}

bool isThreeDigits(const std::string &s)
{
    return s.size() == 3 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The refusal to delete a library, or 0: a top library, one that still
// holds persons (plates) or libraries, or that a strategy names, stays.
int deleteRefusal(SimStore &store, const TelvarArchiveGroup &g)
{
    if (g.get_parent_id() == g.get_id())
        return TelvarError::LibraryIsTop;
    const bool hasChild = libraries(store).findFirst([&](const TelvarArchiveGroup &c) {
        return c.get_archive_group_type() == g.get_archive_group_type() && c.get_id() != g.get_id()
               && c.get_parent_id() == g.get_id();
    }) != nullptr;
    SimRowQuery query;
    query.collection = simcollection::kAiPerson;
    query.libraries = std::vector<qint64>{g.get_id()};
    query.pageSize = 1;
    const bool hasPerson = store.queryPage(query).totalCount > 0;
    if (hasChild || hasPerson)
        return TelvarError::LibraryNotEmpty;
    if (strategyNamesLibrary(store, g.get_id()))
        return TelvarError::LibraryInUse;
    return 0;
}

// The libraries of one type (1 face, 2 licence plate), one set of rules: a
// library's place (parent, code, organisation) is set when it is added and
// stays; a change renames it or its note. One of another type answers as
// unknown.
SimRecords<TelvarArchiveGroup> libraryRecords(int type)
{
    SimRecords<TelvarArchiveGroup> r{simcollection::kArchiveGroup};
    r.check = [](SimContext &, const TelvarArchiveGroup &g) {
        const QString name = QString::fromStdString(g.get_group_name());
        const bool valid = validText(g.get_group_name(), kMaxNameLength, true) && name.trimmed() == name
                           && validText(g.get_note(), kMaxNoteLength, false);
        return valid ? 0 : int(TelvarError::InvalidParam);
    };
    // An add needs its bit on the parent.
    r.may = [type](SimContext &ctx, const SimScope &scope, TelvarOperatorType op, const TelvarArchiveGroup &g) {
        const int library = op == TelvarOperatorAdd ? g.get_parent_id() : g.get_id();
        if (!libraryOfType(ctx.store, library, type))
            return int(TelvarError::NotFound);
        const int bit = op == TelvarOperatorAdd ? kAdd : op == TelvarOperatorDelete ? kDelete : kEdit;
        return may(scope, library, bit) ? 0 : int(TelvarError::NoRight);
    };
    // The child's code is its parent's and three digits more.
    r.validate = [type](SimContext &ctx, const TelvarArchiveGroup &g, const TelvarArchiveGroup *stored) {
        if (stored)
            return 0;
        const std::string &top = libraries(ctx.store).find(g.get_parent_id())->get_code();
        const std::string &code = g.get_code();
        if (code.size() != top.size() + 3 || code.compare(0, top.size(), top) != 0 || !isThreeDigits(code.substr(top.size())))
            return int(TelvarError::InvalidParam);
        return codeTaken(ctx.store, code, type) ? int(TelvarError::AlreadyExists) : 0;
    };
    r.complete = [type](SimContext &ctx, TelvarArchiveGroup &g, const TelvarArchiveGroup *stored) {
        TelvarArchiveGroup kept = stored ? *stored : g;
        kept.group_name = g.group_name;
        kept.note = g.note;
        kept.archive_group_type = type;
        kept.archive_group_privilege = 0;
        if (!stored)
            kept.orga_id = libraries(ctx.store).find(g.get_parent_id())->get_orga_id();
        g = kept;
        return 0;
    };
    r.guard = [](SimContext &ctx, const TelvarArchiveGroup &g, const std::set<int> &) {
        return deleteRefusal(ctx.store, g);
    };
    r.after = [type](SimContext &ctx, TelvarOperatorType op, const std::vector<TelvarArchiveGroup> &changed) {
        const bool plate = type == 2;
        for (const TelvarArchiveGroup &g : changed) {
            if (op == TelvarOperatorDelete)
                ctx.store.table<SimLibRefresh>(simcollection::kLibRefresh).remove(g.id);
            if (op == TelvarOperatorAdd)
                audit(ctx, plate ? "add plate library" : "add library", g.id);
            else if (op == TelvarOperatorModify)
                audit(ctx, plate ? "modify plate library" : "modify library", g.id);
            else
                audit(ctx, plate ? "delete plate library" : "delete library", g.id);
            if (op == TelvarOperatorAdd)
                qInfo().noquote() << (plate ? "sim: plate library" : "sim: face library") << g.id
                                  << simLogText(g.group_name) << "added by"
                                  << simLogText(ctx.session.user.get_user_name());
        }
    };
    r.maxBatch = kMaxIdsPerRequest;
    return r;
}

const SimRecords<TelvarArchiveGroup> kLibraries = libraryRecords(1);
const SimRecords<TelvarArchiveGroup> kPlateLibraries = libraryRecords(2);

TelvarArchiveGroup stored(const TelvarPersonGroup &in)
{
    TelvarArchiveGroup g;
    g.id = in.get_id();
    g.parent_id = in.get_parent_id();
    g.code = in.get_code();
    g.group_name = in.get_group_name();
    g.note = in.get_note();
    return g;
}

int getArchiveGroupConfig(SimContext &ctx, const TelvarGetArchiveGroupConfigRequestMessage &req,
                          TelvarGetArchiveGroupConfigResponseMessage &resp)
{
    if (!faceLibrary(ctx.store, req.get_group_id()))
        return TelvarError::NotFound;
    if (!SimScope(ctx).libraryRights(req.get_group_id()))
        return TelvarError::NoRight;
    if (const SimLibRefresh *r = ctx.store.table<SimLibRefresh>(simcollection::kLibRefresh).find(req.get_group_id()))
        resp.config = r->config;
    resp.config.group_id = req.get_group_id();
    return 0;
}

int setArchiveGroupConfig(SimContext &ctx, const TelvarSetArchiveGroupConfigRequestMessage &req,
                          TelvarSetArchiveGroupConfigResponseMessage &)
{
    const ST_MSGArchiveGroupConfig &c = req.get_config();
    if ((c.get_apply_scope() != 1 && c.get_apply_scope() != 2) || (c.get_refresh_period() != 1 && c.get_refresh_period() != 2)
        || (c.get_auto_refresh() != 0 && c.get_auto_refresh() != 1))
        return TelvarError::InvalidParam;
    if (!faceLibrary(ctx.store, c.get_group_id()))
        return TelvarError::NotFound;
    if (!may(SimScope(ctx), c.get_group_id(), kEdit))
        return TelvarError::NoRight;
    SimLibRefresh row;
    row.id = c.get_group_id();
    row.config = c;
    auto &table = ctx.store.table<SimLibRefresh>(simcollection::kLibRefresh);
    if (!table.put(row))
        return TelvarError::Failed;
    audit(ctx, "set library refresh", row.id);
    return 0;
}

} // namespace

int addPlateLibrary(SimContext &ctx, const TelvarAddArchiveGroupRequestMessage &req,
                    TelvarAddArchiveGroupResponseMessage &resp)
{
    if (!mayManagePlateLibraries(ctx))
        return TelvarError::NoRight;
    return simAdd(ctx, kPlateLibraries, req.get_archive_group(), [&](const TelvarArchiveGroup &g) { resp.id = g.id; });
}

int modifyPlateLibrary(SimContext &ctx, const TelvarModifyArchiveGroupRequestMessage &req,
                       TelvarModifyArchiveGroupResponseMessage &)
{
    if (!mayManagePlateLibraries(ctx))
        return TelvarError::NoRight;
    return simModify(ctx, kPlateLibraries, req.get_archive_group());
}

int deletePlateLibraries(SimContext &ctx, const TelvarDelArchiveGroupRequestMessage &req,
                         TelvarDelArchiveGroupResponseMessage &)
{
    if (!mayManagePlateLibraries(ctx))
        return TelvarError::NoRight;
    return simRemove(ctx, kPlateLibraries, req.get_list_id());
}

void registerLibraryHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarGetPersonGroupListRequestMessage, TelvarGetPersonGroupListResponseMessage>(SimAccess::SignedIn,
                                                                                            getPersonGroupList);
    r.add<TelvarAddPersonGroupRequestMessage, TelvarAddPersonGroupResponseMessage>(kChangeFaces,
            [](SimContext &ctx, const auto &req, auto &resp) {
                return simAdd(ctx, kLibraries, stored(req.get_person_group()),
                              [&](const TelvarArchiveGroup &g) { resp.id = g.id; });
            });
    r.add<TelvarModifyPersonGroupRequestMessage, TelvarModifyPersonGroupResponseMessage>(kChangeFaces,
            [](SimContext &ctx, const auto &req, auto &) {
                return simModify(ctx, kLibraries, stored(req.get_person_group()));
            });
    r.add<TelvarDelPersonGroupRequestMessage, TelvarDelPersonGroupResponseMessage>(kChangeFaces,
            [](SimContext &ctx, const auto &req, auto &) { return simRemove(ctx, kLibraries, req.get_list_id()); });
    r.add<TelvarGetArchiveGroupConfigRequestMessage, TelvarGetArchiveGroupConfigResponseMessage>(kReadFaces,
                                                                                                  getArchiveGroupConfig);
    r.add<TelvarSetArchiveGroupConfigRequestMessage, TelvarSetArchiveGroupConfigResponseMessage>(kChangeFaces,
                                                                                                  setArchiveGroupConfig);
}

} // namespace simai
