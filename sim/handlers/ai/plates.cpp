// Licence plates of the plate libraries: persons of the one person store
// (ai_person) whose library is a plate library (type 2), name and
// certificate number the plate, certificate type 4, address the remark.
// Added, changed (a move to another library is one change) and deleted by
// the pages that write plates, each with the library's bit for the change.

#include "sim/handlers/ai/aiparts.h"

#include "dm/pageids.h"
#include "message/aiimportmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simsession.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"

#include <QtCore/QString>

#include <set>

namespace simai {

namespace {

constexpr int kPlateLibraryType = 2;
constexpr int kPlateCertificate = 4;

const int kPlatePages[] = {FunctionPlateRecognition, FunctionPlateSearch, FunctionPersonCarSearch,
                           FunctionPlateLibManage};

bool mayWritePlates(SimContext &ctx)
{
    for (int page : kPlatePages)
        if (simSessionMayOpen(ctx.store, ctx.session, page))
            return true;
    return false;
}

const TelvarArchiveGroup *plateLibrary(SimStore &store, int id)
{
    return libraryOfType(store, id, kPlateLibraryType);
}

// The stored form of a plate record, or the code that refuses it.
int normalised(const TelvarArchive &in, TelvarArchive *out)
{
    const QString plate = QString::fromStdString(in.get_name()).trimmed();
    if (!simValidPlateNumber(plate))
        return TelvarError::InvalidParam;
    if (!validText(in.get_address(), kMaxNoteLength, false))
        return TelvarError::InvalidParam;
    if (!simValidPlateValidity(in.get_valid_time_begin(), in.get_valid_time_end()))
        return TelvarError::InvalidParam;
    *out = TelvarArchive();
    out->name = plate.toStdString();
    out->certificate_no = out->name;
    out->certificate_type = kPlateCertificate;
    out->archive_group_id = in.get_archive_group_id();
    out->address = in.get_address();
    out->valid_time_begin = in.get_valid_time_begin();
    out->valid_time_end = in.get_valid_time_end();
    return 0;
}

// Whether the library holds the plate already (leaving out one id).
bool plateTaken(SimStore &store, int library, const std::string &plate, int exceptId)
{
    SimRowQuery query;
    query.collection = simcollection::kAiPerson;
    query.libraries = std::vector<qint64>{library};
    query.channels = std::vector<QString>{QString::fromStdString(plate).toCaseFolded()};
    query.oldestFirst = true;
    const SimIdPage page = store.queryPage(query);
    for (int id : page.ids)
        if (id != exceptId)
            if (const SimAiPerson *p = persons(store).find(id))
                if (QString::fromStdString(p->person.get_certificate_no()).compare(QString::fromStdString(plate),
                                                                                   Qt::CaseInsensitive)
                    == 0)
                    return true;
    return false;
}

const SimAiPerson *storedPlate(SimStore &store, int id)
{
    const SimAiPerson *p = persons(store).find(id);
    return p && plateLibrary(store, p->person.get_archive_group_id()) ? p : nullptr;
}

} // namespace

bool mayReadPlates(SimContext &ctx)
{
    return mayWritePlates(ctx);
}

bool mayManagePlateLibraries(SimContext &ctx)
{
    return simSessionMayOpen(ctx.store, ctx.session, FunctionPlateLibManage);
}

int addPlate(SimContext &ctx, const TelvarAddArchiveRequestMessage &req, TelvarAddArchiveResponseMessage &resp)
{
    if (!mayWritePlates(ctx))
        return TelvarError::NoRight;
    TelvarArchive plate;
    if (const int bad = normalised(req.get_archive(), &plate))
        return bad;
    if (!plateLibrary(ctx.store, plate.get_archive_group_id()))
        return TelvarError::NotFound;
    if (!may(SimScope(ctx), plate.get_archive_group_id(), kAdd))
        return TelvarError::NoRight;
    if (plateTaken(ctx.store, plate.get_archive_group_id(), plate.get_name(), 0))
        return TelvarError::AlreadyExists;
    SimAiPerson row;
    row.person = plate;
    if (persons(ctx.store).insert(row) <= 0)
        return TelvarError::Failed;
    row.person.id = row.id;
    persons(ctx.store).update(row);
    resp.archive_id = row.id;
    audit(ctx, "add plate", row.id);
    return 0;
}

int modifyPlate(SimContext &ctx, const TelvarModifyArchiveRequestMessage &req, TelvarModifyArchiveResponseMessage &)
{
    if (!mayWritePlates(ctx))
        return TelvarError::NoRight;
    const SimAiPerson *found = storedPlate(ctx.store, req.get_archive().get_id());
    if (!found)
        return TelvarError::NotFound;
    TelvarArchive plate;
    if (const int bad = normalised(req.get_archive(), &plate))
        return bad;
    const int from = found->person.get_archive_group_id();
    const int to = plate.get_archive_group_id();
    if (!plateLibrary(ctx.store, to))
        return TelvarError::NotFound;
    const SimScope scope(ctx);
    // A move takes the plate out of one library and puts it into another.
    if (from == to ? !may(scope, from, kEdit) : !(may(scope, from, kDelete) && may(scope, to, kAdd)))
        return TelvarError::NoRight;
    if (plateTaken(ctx.store, to, plate.get_name(), found->get_id()))
        return TelvarError::AlreadyExists;
    SimAiPerson row = *found;
    plate.id = row.id;
    row.person = plate;
    if (!persons(ctx.store).update(row))
        return TelvarError::Failed;
    audit(ctx, from == to ? "change plate" : "move plate", row.id);
    return 0;
}

int deletePlates(SimContext &ctx, const TelvarDelArchiveRequestMessage &req, TelvarDelArchiveResponseMessage &resp)
{
    if (!mayWritePlates(ctx))
        return TelvarError::NoRight;
    const std::vector<int> &ids = req.get_list_id();
    if (ids.empty() || ids.size() > size_t(kMaxIdsPerRequest))
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    std::set<int> wanted;
    std::vector<std::string> names;
    for (int id : ids) {
        const SimAiPerson *p = storedPlate(ctx.store, id);
        if (!p)
            return TelvarError::NotFound;
        if (!may(scope, p->person.get_archive_group_id(), kDelete))
            return TelvarError::NoRight;
        if (wanted.insert(id).second)
            names.push_back(p->person.get_name());
    }
    bool ok = true;
    const bool committed = ctx.store.transaction([&] {
        for (int id : wanted)
            ok = ok && persons(ctx.store).remove(id);
    });
    if (!committed || !ok)
        return TelvarError::Failed;
    for (int id : wanted)
        audit(ctx, "delete plate", id);
    resp.deleted = int(wanted.size());
    resp.names = names;
    return 0;
}

} // namespace simai
