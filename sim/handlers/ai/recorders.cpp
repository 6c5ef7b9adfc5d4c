// The AI area's recorder person libraries (../ai.h): the libraries, person
// types and persons that recorders with face analysis keep. Every request
// needs page 30 and a recorder the session sees (NoRight otherwise); a
// recorder without face analysis answers Unsupported, one that is not online
// DeviceUnreachable, as the device-parameter store does. Library names are
// unique per recorder, person numbers per library. A person query answers
// the page figures and pushes the page's persons in batches of at most ten,
// then one batch holding only the end record.

#include "sim/handlers/ai/aiparts.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/aiimportmessages.h"
#include "message/aimessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/simlog.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simsession.h"
#include "sim/store/simstore.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QString>

#include <algorithm>
#include <memory>
#include <set>

namespace simai {

SimRowKeys nvrPersonKeys(const SimNvrPerson &row)
{
    SimRowKeys keys;
    keys.library = row.get_library_id();
    keys.scope = row.get_device_id();
    keys.text = QString::fromStdString(row.person.get_person_name()).toCaseFolded();
    keys.otherText = QString::fromStdString(row.person.get_person_no());
    return keys;
}

int recorderAccess(SimContext &ctx, int deviceId)
{
    if (!simSessionMayOpen(ctx.store, ctx.session, FunctionFaceLibManage))
        return TelvarError::NoRight;
    const TelvarDevice *d = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(deviceId);
    if (!d || !DeviceTypeTable::has(d->get_device_type_id(), DeviceCap::Recorder | DeviceCap::Analysed))
        return TelvarError::NotFound;
    if (!SimScope(ctx).seesDevice(*d))
        return TelvarError::NoRight;
    if (!(d->get_ai_detect() & 1)) // face analysis
        return TelvarError::Unsupported;
    const int state = d->get_device_state();
    if (state != 1 && state != 5)
        return TelvarError::DeviceUnreachable;
    return 0;
}

bool validLibraryName(const std::string &name)
{
    if (!validText(name, kMaxNameLength, true))
        return false;
    const QString q = QString::fromStdString(name);
    if (q.trimmed() != q)
        return false;
    // Names become folder names of exports and texts of the recorder's own
    // menus: none of the characters either of them refuses.
    static const QString kSpecial = QStringLiteral("\\/:*?\"<>|'%&;");
    return std::none_of(q.begin(), q.end(), [](QChar c) { return kSpecial.contains(c); });
}

bool validValidity(const std::string &begin, const std::string &end)
{
    if (begin.empty() && end.empty()) // valid for ever
        return true;
    // With its time of day, or a bare date (an imported sheet's).
    const auto parse = [](const std::string &text) {
        const QString q = QString::fromStdString(text);
        const QDateTime t = QDateTime::fromString(q, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        return t.isValid() ? t : QDateTime(QDate::fromString(q, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    };
    const QDateTime from = parse(begin);
    const QDateTime to = parse(end);
    return from.isValid() && to.isValid() && from <= to;
}

namespace {

SimTable<SimNvrLibrary> &nvrLibraries(SimStore &store)
{
    return store.table<SimNvrLibrary>(simcollection::kNvrLibrary);
}

SimTable<SimNvrPerson> &nvrPersons(SimStore &store)
{
    return store.table<SimNvrPerson>(simcollection::kNvrPerson);
}

const SimNvrLibrary *libraryNamed(SimStore &store, int device, const std::string &name)
{
    return nvrLibraries(store).findFirst(
            [&](const SimNvrLibrary &l) { return l.get_device_id() == device && l.get_name() == name; });
}

// The library an entry names: by its id when given, else by its name.
const SimNvrLibrary *libraryOf(SimStore &store, int device, const ST_MSGFaceDatabaseInfo &info)
{
    if (info.get_lib_id() > 0) {
        const SimNvrLibrary *l = nvrLibraries(store).find(info.get_lib_id());
        return l && l->get_device_id() == device ? l : nullptr;
    }
    return libraryNamed(store, device, info.get_lib_name());
}

bool hasType(SimStore &store, int deviceId, const std::string &name)
{
    return store.table<SimNvrType>(simcollection::kNvrType).findFirst([&](const SimNvrType &t) {
        return t.get_device_id() == deviceId && t.get_name() == name;
    }) != nullptr;
}

bool validPersonNo(const std::string &no)
{
    return !no.empty() && no.size() <= 32 && std::all_of(no.begin(), no.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    });
}

// The persons of libraries, by the person keys' index.
std::vector<int> personIdsOf(SimStore &store, const std::vector<qint64> &libraryIds)
{
    SimRowQuery query;
    query.collection = simcollection::kNvrPerson;
    query.libraries = libraryIds;
    query.oldestFirst = true;
    return store.queryPage(query).ids;
}

// Another person of the library with that number.
bool numberTaken(SimStore &store, int libraryId, const std::string &no, int exceptId)
{
    SimRowQuery query;
    query.collection = simcollection::kNvrPerson;
    query.libraries = std::vector<qint64>{libraryId};
    query.otherTextContains = QString::fromStdString(no);
    for (int id : store.queryPage(query).ids) {
        const SimNvrPerson *p = nvrPersons(store).find(id);
        if (id != exceptId && p && p->person.get_person_no() == no)
            return true;
    }
    return false;
}

// The fields of a new or changed person; 0 or InvalidParam.
int checkNvrPerson(SimStore &store, int device, const ST_MSGNvrPersonIndex &p)
{
    if (!validText(p.get_person_name(), kMaxNameLength, true) || !validPersonNo(p.get_person_no())
        || !validText(p.get_card_no(), 32, false) || (p.get_gender() != 1 && p.get_gender() != 2)
        || !hasType(store, device, p.get_type_name()) || !validValidity(p.get_valid_begin(), p.get_valid_end()))
        return TelvarError::InvalidParam;
    if (!p.get_birthday().empty()
        && !QDate::fromString(QString::fromStdString(p.get_birthday()), QStringLiteral("yyyy-MM-dd")).isValid())
        return TelvarError::InvalidParam;
    return 0;
}

// A person as the client sees it: its key, its library's current name and id.
ST_MSGNvrPersonIndex shown(SimStore &store, const SimNvrPerson &row)
{
    ST_MSGNvrPersonIndex p = row.person;
    p.person_uid = std::to_string(row.get_id());
    p.lib_id = row.get_library_id();
    if (const SimNvrLibrary *l = nvrLibraries(store).find(row.get_library_id()))
        p.lib_name = l->get_name();
    p.face_count = int(p.get_pictures().size());
    p.notify_status = 1;
    return p;
}

int getNvrLibGroup(SimContext &ctx, const TelvarGetNvrLibGroupRequestMessage &req,
                   TelvarGetNvrLibGroupResponseMessage &resp)
{
    if (const int code = recorderAccess(ctx, req.get_device_id()))
        return code;
    nvrLibraries(ctx.store).forEach([&](const SimNvrLibrary &l) {
        if (l.get_device_id() != req.get_device_id())
            return;
        resp.lib_names.push_back(l.get_name());
        ST_MSGFaceDatabaseInfo info;
        info.lib_name = l.get_name();
        info.lib_id = l.get_id();
        resp.libraries.push_back(info);
    });
    return 0;
}

int addNvrLibrary(SimContext &ctx, const TelvarAddArchiveGroupRequestMessage &req,
                  TelvarAddArchiveGroupResponseMessage &resp)
{
    const int device = req.get_device_info().get_device_id();
    if (const int code = recorderAccess(ctx, device))
        return code;
    if (req.get_nvr_group_list().size() != 1)
        return TelvarError::InvalidParam;
    const std::string &name = req.get_nvr_group_list().front().get_lib_name();
    if (!validLibraryName(name))
        return TelvarError::InvalidParam;
    if (libraryNamed(ctx.store, device, name))
        return TelvarError::AlreadyExists;
    SimNvrLibrary row;
    row.device_id = device;
    row.name = name;
    if (nvrLibraries(ctx.store).insert(row) <= 0)
        return TelvarError::Failed;
    resp.id = row.id;
    audit(ctx, "add recorder library", row.id);
    return 0;
}

int modifyNvrLibrary(SimContext &ctx, const TelvarModifyArchiveGroupRequestMessage &req,
                     TelvarModifyArchiveGroupResponseMessage &)
{
    const int device = req.get_device_info().get_device_id();
    if (const int code = recorderAccess(ctx, device))
        return code;
    if (req.get_nvr_group_list().size() != 1)
        return TelvarError::InvalidParam;
    const ST_MSGFaceDatabaseInfo &info = req.get_nvr_group_list().front();
    const SimNvrLibrary *found = libraryOf(ctx.store, device, info);
    if (!found)
        return TelvarError::NotFound;
    const std::string &name = info.get_lib_text();
    if (!validLibraryName(name))
        return TelvarError::InvalidParam;
    if (name == found->get_name())
        return 0;
    if (libraryNamed(ctx.store, device, name))
        return TelvarError::AlreadyExists;
    SimNvrLibrary row = *found;
    row.name = name;
    if (!nvrLibraries(ctx.store).update(row))
        return TelvarError::Failed;
    audit(ctx, "rename recorder library", row.id);
    return 0;
}

int delNvrLibrary(SimContext &ctx, const TelvarDelArchiveGroupRequestMessage &req, TelvarDelArchiveGroupResponseMessage &)
{
    const int device = req.get_device_info().get_device_id();
    if (const int code = recorderAccess(ctx, device))
        return code;
    const auto &list = req.get_nvr_group_list();
    if (list.empty() || list.size() > 64)
        return TelvarError::InvalidParam;
    std::set<int> ids;
    for (const ST_MSGFaceDatabaseInfo &info : list) {
        const SimNvrLibrary *l = libraryOf(ctx.store, device, info);
        if (!l)
            return TelvarError::NotFound;
        ids.insert(l->get_id());
    }
    const std::vector<int> persons = personIdsOf(ctx.store, std::vector<qint64>(ids.begin(), ids.end()));
    bool ok = true;
    const bool committed = ctx.store.transaction([&] {
        for (int id : persons)
            ok = ok && nvrPersons(ctx.store).remove(id);
        for (int id : ids)
            ok = ok && nvrLibraries(ctx.store).remove(id);
    });
    if (!committed || !ok)
        return TelvarError::Failed;
    for (int id : ids)
        audit(ctx, "delete recorder library", id);
    return 0;
}

int addNvrPerson(SimContext &ctx, const TelvarAddArchiveRequestMessage &req, TelvarAddArchiveResponseMessage &resp)
{
    const int device = req.get_device_info().get_device_id();
    const ST_MSGNvrPersonIndex &p = req.get_nvr_archive_info();
    if (const int code = recorderAccess(ctx, device))
        return code;
    ST_MSGFaceDatabaseInfo named;
    named.lib_name = p.get_lib_name();
    named.lib_id = p.get_lib_id();
    const SimNvrLibrary *library = libraryOf(ctx.store, device, named);
    if (!library)
        return TelvarError::NotFound;
    if (const int bad = checkNvrPerson(ctx.store, device, p))
        return bad;
    if (numberTaken(ctx.store, library->get_id(), p.get_person_no(), 0))
        return TelvarError::AlreadyExists;
    if (const int bad = checkUploadedFaces(ctx, p.get_pictures()))
        return bad;
    SimNvrPerson row;
    row.device_id = device;
    row.library_id = library->get_id();
    row.person = p;
    row.person.lib_name = library->get_name();
    row.person.person_uid.clear();
    row.person.notify_status = -1;
    if (nvrPersons(ctx.store).insert(row) <= 0)
        return TelvarError::Failed;
    resp.person_uid = std::to_string(row.id);
    audit(ctx, "add recorder person", row.id);
    return 0;
}

const SimNvrPerson *personByKey(SimStore &store, int device, const std::string &key)
{
    bool ok = false;
    const int id = QString::fromStdString(key).toInt(&ok);
    const SimNvrPerson *row = ok ? nvrPersons(store).find(id) : nullptr;
    return row && row->get_device_id() == device ? row : nullptr;
}

int modifyNvrPerson(SimContext &ctx, const TelvarModifyArchiveRequestMessage &req, TelvarModifyArchiveResponseMessage &)
{
    const int device = req.get_device_info().get_device_id();
    const ST_MSGNvrPersonIndex &p = req.get_nvr_archive_info();
    if (const int code = recorderAccess(ctx, device))
        return code;
    const SimNvrPerson *found = personByKey(ctx.store, device, p.get_person_uid());
    if (!found)
        return TelvarError::NotFound;
    ST_MSGFaceDatabaseInfo named;
    named.lib_name = p.get_lib_name();
    named.lib_id = p.get_lib_id();
    const SimNvrLibrary *library = libraryOf(ctx.store, device, named);
    if (!library)
        return TelvarError::NotFound;
    if (const int bad = checkNvrPerson(ctx.store, device, p))
        return bad;
    if (numberTaken(ctx.store, library->get_id(), p.get_person_no(), found->get_id()))
        return TelvarError::AlreadyExists;
    if (const int bad = checkFaces(ctx, p.get_pictures(), found->person.get_pictures()))
        return bad;
    SimNvrPerson row = *found;
    row.library_id = library->get_id();
    row.person = p;
    row.person.lib_name = library->get_name();
    row.person.person_uid.clear();
    row.person.notify_status = -1;
    if (!nvrPersons(ctx.store).update(row))
        return TelvarError::Failed;
    audit(ctx, "change recorder person", row.id);
    return 0;
}

int delNvrPersons(SimContext &ctx, const TelvarDelArchiveRequestMessage &req, TelvarDelArchiveResponseMessage &resp)
{
    const int device = req.get_device_info().get_device_id();
    if (const int code = recorderAccess(ctx, device))
        return code;
    const auto &list = req.get_del_info_nvr_index_list();
    if (list.empty() || list.size() > size_t(kMaxIdsPerRequest))
        return TelvarError::InvalidParam;
    std::set<int> ids;
    for (const ST_MSGDelNvrPersonIndex &e : list) {
        const SimNvrPerson *row = nullptr;
        if (!e.get_person_uid().empty()) {
            row = personByKey(ctx.store, device, e.get_person_uid());
        } else if (const SimNvrLibrary *l = libraryNamed(ctx.store, device, e.get_lib_name())) {
            row = nvrPersons(ctx.store).findFirst([&](const SimNvrPerson &r) {
                return r.get_library_id() == l->get_id() && r.person.get_person_no() == e.get_person_no();
            });
        }
        if (!row)
            return TelvarError::NotFound;
        ids.insert(row->get_id());
    }
    bool ok = true;
    const bool committed = ctx.store.transaction([&] {
        for (int id : ids)
            ok = ok && nvrPersons(ctx.store).remove(id);
    });
    if (!committed || !ok)
        return TelvarError::Failed;
    for (int id : ids)
        audit(ctx, "delete recorder person", id);
    resp.deleted = int(ids.size());
    return 0;
}

// A request that names no recorder is about licence plates.
template<class Req>
bool isPlateRequest(const Req &req)
{
    const int device = req.get_device_info().get_device_id();
    return device == telvar::kUnsetInt || device <= 0;
}

std::shared_ptr<TelvarNvrArchivesDownloadNotifyMessage> batch(int device)
{
    auto b = std::make_shared<TelvarNvrArchivesDownloadNotifyMessage>();
    b->device_id = device;
    return b;
}

} // namespace

int getNvrPersons(SimContext &ctx, const TelvarGetArchiveRequestMessage &req, TelvarGetArchiveResponseMessage &resp)
{
    const int device = req.get_device_info().get_device_id();
    if (const int code = recorderAccess(ctx, device))
        return code;
    const auto &named = req.get_nvr_group_info_list();
    if (req.get_page_size() < 1 || req.get_page_size() > 100 || named.empty() || named.size() > 64)
        return TelvarError::InvalidParam;
    std::set<qint64> ids;
    for (const ST_MSGFaceDatabaseInfo &info : named) {
        const SimNvrLibrary *l = libraryOf(ctx.store, device, info);
        if (!l)
            return TelvarError::NotFound;
        ids.insert(l->get_id());
    }
    SimRowQuery query;
    query.collection = simcollection::kNvrPerson;
    query.libraries = std::vector<qint64>(ids.begin(), ids.end());
    query.oldestFirst = true;
    query.pageNo = std::max(1, req.get_page_no());
    query.pageSize = req.get_page_size();
    SimPage<SimNvrPerson> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    resp.page_count = page.pageCount;
    resp.page_no = page.pageNo;
    resp.page_size = page.pageSize;
    resp.total_count = page.totalCount;
    if (page.items.empty())
        return 0;
    constexpr size_t kBatch = 10;
    auto current = batch(device);
    for (const SimNvrPerson &row : page.items) {
        current->persons.push_back(shown(ctx.store, row));
        if (current->persons.size() == kBatch) {
            ctx.pushAfter(current);
            current = batch(device);
        }
    }
    if (!current->persons.empty())
        ctx.pushAfter(current);
    auto end = batch(device);
    ST_MSGNvrPersonIndex last;
    last.notify_status = 2;
    end->persons.push_back(last);
    ctx.pushAfter(end);
    return 0;
}

void registerRecorderHandlers(SimHandlerRegistry &r)
{
    const SimRight page{SimAccess::SignedIn, FunctionFaceLibManage};
    r.add<TelvarGetNvrLibGroupRequestMessage, TelvarGetNvrLibGroupResponseMessage>(page, getNvrLibGroup);
    // Without a recorder these write platform plate libraries (libraries.cpp).
    const SimRight libraryOrPlateLibrary{SimAccess::SignedIn, {FunctionFaceLibManage, FunctionPlateLibManage}};
    r.add<TelvarAddArchiveGroupRequestMessage, TelvarAddArchiveGroupResponseMessage>(
            libraryOrPlateLibrary, [](SimContext &ctx, const auto &req, auto &resp) {
                return isPlateRequest(req) ? addPlateLibrary(ctx, req, resp) : addNvrLibrary(ctx, req, resp);
            });
    r.add<TelvarModifyArchiveGroupRequestMessage, TelvarModifyArchiveGroupResponseMessage>(
            libraryOrPlateLibrary, [](SimContext &ctx, const auto &req, auto &resp) {
                return isPlateRequest(req) ? modifyPlateLibrary(ctx, req, resp) : modifyNvrLibrary(ctx, req, resp);
            });
    r.add<TelvarDelArchiveGroupRequestMessage, TelvarDelArchiveGroupResponseMessage>(
            libraryOrPlateLibrary, [](SimContext &ctx, const auto &req, auto &resp) {
                return isPlateRequest(req) ? deletePlateLibraries(ctx, req, resp) : delNvrLibrary(ctx, req, resp);
            });
    // Without a recorder these write licence plates (plates.cpp), which the
    // plate pages do; each side checks its own pages.
    const SimRight personOrPlate{SimAccess::SignedIn,
                                 {FunctionFaceLibManage, FunctionPlateRecognition, FunctionPlateSearch,
                                  FunctionPersonCarSearch, FunctionPlateLibManage}};
    r.add<TelvarAddArchiveRequestMessage, TelvarAddArchiveResponseMessage>(
            personOrPlate, [](SimContext &ctx, const TelvarAddArchiveRequestMessage &req,
                              TelvarAddArchiveResponseMessage &resp) {
                return isPlateRequest(req) ? addPlate(ctx, req, resp) : addNvrPerson(ctx, req, resp);
            });
    r.add<TelvarModifyArchiveRequestMessage, TelvarModifyArchiveResponseMessage>(
            personOrPlate, [](SimContext &ctx, const TelvarModifyArchiveRequestMessage &req,
                              TelvarModifyArchiveResponseMessage &resp) {
                return isPlateRequest(req) ? modifyPlate(ctx, req, resp) : modifyNvrPerson(ctx, req, resp);
            });
    r.add<TelvarDelArchiveRequestMessage, TelvarDelArchiveResponseMessage>(
            personOrPlate, [](SimContext &ctx, const TelvarDelArchiveRequestMessage &req,
                              TelvarDelArchiveResponseMessage &resp) {
                return isPlateRequest(req) ? deletePlates(ctx, req, resp) : delNvrPersons(ctx, req, resp);
            });
}

} // namespace simai
