// The AI area's recorder person libraries (../ai.h): the libraries, person
// types and persons that recorders with face analysis keep. Every request
// needs page 30 and a recorder the session sees (NoRight otherwise); a
// recorder without face analysis answers Unsupported, one that is not online
// DeviceUnreachable, as the device-parameter store does. Library names are
// unique per recorder, person numbers per library. A person query answers
// the page figures and pushes the page's persons in batches of at most ten,
// then one batch holding only the end record.

#include "sim/handlers/ai/aiparts.h"
#include "message/accessterminalmessages.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/aiimportmessages.h"
#include "message/aimessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/simlog.h"
#include "sim/simrecords.h"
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

// The persons of libraries, by the person keys' index.
std::vector<int> personIdsOf(SimStore &store, const std::vector<qint64> &libraryIds)
{
    SimRowQuery query;
    query.collection = simcollection::kNvrPerson;
    query.libraries = libraryIds;
    query.oldestFirst = true;
    return store.queryPage(query).ids;
}

// The query of one recorder's rows (libraries, persons), in the order added.
SimRowQuery ofRecorder(int device)
{
    SimRowQuery query;
    query.scopes = std::vector<qint64>{device};
    query.oldestFirst = true;
    return query;
}

// A recorder's libraries, each name once on the recorder; a deleted library
// takes its persons along.
const SimRecords<SimNvrLibrary, ST_MSGFaceDatabaseInfo> kLibraries = [] {
    SimRecords<SimNvrLibrary, ST_MSGFaceDatabaseInfo> r{simcollection::kNvrLibrary};
    r.keys = [](const SimNvrLibrary &l) {
        SimRowKeys keys;
        keys.scope = l.get_device_id();
        return keys;
    };
    r.unique = {{[](const SimNvrLibrary &l) { return simKey(l.get_device_id(), l.get_name()); }}};
    r.toWire = [](SimContext &, const SimNvrLibrary &l) {
        ST_MSGFaceDatabaseInfo info;
        info.lib_name = l.get_name();
        info.lib_id = l.get_id();
        return info;
    };
    r.after = [](SimContext &ctx, TelvarOperatorType type, const std::vector<SimNvrLibrary> &changed) {
        for (const SimNvrLibrary &l : changed) {
            if (type == TelvarOperatorDelete) {
                for (int id : personIdsOf(ctx.store, {l.get_id()}))
                    ctx.store.table<SimNvrPerson>(simcollection::kNvrPerson).remove(id);
            }
            audit(ctx, type == TelvarOperatorAdd      ? "add recorder library"
                       : type == TelvarOperatorModify ? "rename recorder library"
                                                      : "delete recorder library",
                  l.get_id());
        }
    };
    return r;
}();

// A recorder's persons, each person number once in a library; answered with
// their key and their library's current name.
const SimRecords<SimNvrPerson, ST_MSGNvrPersonIndex> kPersons = [] {
    SimRecords<SimNvrPerson, ST_MSGNvrPersonIndex> r{simcollection::kNvrPerson};
    r.keys = nvrPersonKeys;
    r.keysVersion = 2;
    r.unique = {{[](const SimNvrPerson &p) { return simKey(p.get_library_id(), p.person.get_person_no()); }}};
    r.toWire = [](SimContext &ctx, const SimNvrPerson &row) {
        ST_MSGNvrPersonIndex p = row.person;
        p.person_uid = std::to_string(row.get_id());
        p.lib_id = row.get_library_id();
        if (const SimNvrLibrary *l = kLibraries.table(ctx).find(row.get_library_id()))
            p.lib_name = l->get_name();
        p.face_count = int(p.get_pictures().size());
        p.notify_status = 1;
        return p;
    };
    r.after = [](SimContext &ctx, TelvarOperatorType type, const std::vector<SimNvrPerson> &changed) {
        for (const SimNvrPerson &p : changed)
            audit(ctx, type == TelvarOperatorAdd      ? "add recorder person"
                       : type == TelvarOperatorModify ? "change recorder person"
                                                      : "delete recorder person",
                  p.get_id());
    };
    return r;
}();

const SimNvrLibrary *libraryNamed(SimStore &store, int device, const std::string &name)
{
    return simFind(store, kLibraries, 0, simKey(device, name));
}

// The library an entry names: by its id when given, else by its name.
const SimNvrLibrary *libraryOf(SimStore &store, int device, const ST_MSGFaceDatabaseInfo &info)
{
    if (info.get_lib_id() > 0) {
        const SimNvrLibrary *l = kLibraries.table(store).find(info.get_lib_id());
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

// Another person of the library with that number.
bool numberTaken(SimStore &store, int libraryId, const std::string &no, int exceptId)
{
    const SimNvrPerson *p = simFind(store, kPersons, 0, simKey(libraryId, no));
    return p && p->get_id() != exceptId;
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

int getNvrLibGroup(SimContext &ctx, const TelvarGetNvrLibGroupRequestMessage &req,
                   TelvarGetNvrLibGroupResponseMessage &resp)
{
    if (const int code = recorderAccess(ctx, req.get_device_id()))
        return code;
    for (const ST_MSGFaceDatabaseInfo &info : simListPage(ctx, kLibraries, ofRecorder(req.get_device_id())).items) {
        resp.lib_names.push_back(info.get_lib_name());
        resp.libraries.push_back(info);
    }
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
    SimNvrLibrary row;
    row.device_id = device;
    row.name = name;
    return simAdd(ctx, kLibraries, row, [&](const SimNvrLibrary &l) { resp.id = l.get_id(); });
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
    SimNvrLibrary row = *found;
    row.name = name;
    return simModify(ctx, kLibraries, row);
}

int delNvrLibrary(SimContext &ctx, const TelvarDelArchiveGroupRequestMessage &req, TelvarDelArchiveGroupResponseMessage &)
{
    const int device = req.get_device_info().get_device_id();
    if (const int code = recorderAccess(ctx, device))
        return code;
    const auto &list = req.get_nvr_group_list();
    if (list.empty() || list.size() > 64)
        return TelvarError::InvalidParam;
    std::vector<int> ids;
    for (const ST_MSGFaceDatabaseInfo &info : list) {
        const SimNvrLibrary *l = libraryOf(ctx.store, device, info);
        if (!l)
            return TelvarError::NotFound;
        ids.push_back(l->get_id());
    }
    return simRemove(ctx, kLibraries, ids);
}

// The row a person request makes in the library it names, or the refusal.
int personRow(SimContext &ctx, int device, const ST_MSGNvrPersonIndex &p, const SimNvrPerson *stored,
              SimNvrPerson &row)
{
    ST_MSGFaceDatabaseInfo named;
    named.lib_name = p.get_lib_name();
    named.lib_id = p.get_lib_id();
    const SimNvrLibrary *library = libraryOf(ctx.store, device, named);
    if (!library)
        return TelvarError::NotFound;
    if (const int bad = checkNvrPerson(ctx.store, device, p))
        return bad;
    if (numberTaken(ctx.store, library->get_id(), p.get_person_no(), stored ? stored->get_id() : 0))
        return TelvarError::AlreadyExists;
    if (const int bad = stored ? checkFaces(ctx, p.get_pictures(), stored->person.get_pictures())
                               : simCheckUploadedFaces(ctx, p.get_pictures()))
        return bad;
    row = stored ? *stored : SimNvrPerson();
    row.device_id = device;
    row.library_id = library->get_id();
    row.person = p;
    row.person.lib_name = library->get_name();
    row.person.person_uid.clear();
    row.person.notify_status = -1;
    return 0;
}

int addNvrPerson(SimContext &ctx, const TelvarAddArchiveRequestMessage &req, TelvarAddArchiveResponseMessage &resp)
{
    const int device = req.get_device_info().get_device_id();
    if (const int code = recorderAccess(ctx, device))
        return code;
    SimNvrPerson row;
    if (const int code = personRow(ctx, device, req.get_nvr_archive_info(), nullptr, row))
        return code;
    return simAdd(ctx, kPersons, row, [&](const SimNvrPerson &p) { resp.person_uid = std::to_string(p.get_id()); });
}

const SimNvrPerson *personByKey(SimStore &store, int device, const std::string &key)
{
    bool ok = false;
    const int id = QString::fromStdString(key).toInt(&ok);
    const SimNvrPerson *row = ok ? kPersons.table(store).find(id) : nullptr;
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
    SimNvrPerson row;
    if (const int code = personRow(ctx, device, p, found, row))
        return code;
    return simModify(ctx, kPersons, row);
}

int delNvrPersons(SimContext &ctx, const TelvarDelArchiveRequestMessage &req, TelvarDelArchiveResponseMessage &resp)
{
    const int device = req.get_device_info().get_device_id();
    if (const int code = recorderAccess(ctx, device))
        return code;
    const auto &list = req.get_del_info_nvr_index_list();
    if (list.empty() || list.size() > size_t(kMaxIdsPerRequest))
        return TelvarError::InvalidParam;
    std::vector<int> ids;
    for (const ST_MSGDelNvrPersonIndex &e : list) {
        const SimNvrPerson *row = nullptr;
        if (!e.get_person_uid().empty()) {
            row = personByKey(ctx.store, device, e.get_person_uid());
        } else if (const SimNvrLibrary *l = libraryNamed(ctx.store, device, e.get_lib_name())) {
            row = simFind(ctx.store, kPersons, 0, simKey(l->get_id(), e.get_person_no()));
        }
        if (!row)
            return TelvarError::NotFound;
        ids.push_back(row->get_id());
    }
    resp.deleted = int(std::set<int>(ids.begin(), ids.end()).size());
    return simRemove(ctx, kPersons, ids);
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
    query.libraries = std::vector<qint64>(ids.begin(), ids.end());
    query.oldestFirst = true;
    query.pageNo = std::max(1, req.get_page_no());
    query.pageSize = req.get_page_size();
    bool ok = true;
    const SimPage<ST_MSGNvrPersonIndex> page = simListPage(ctx, kPersons, query, &ok);
    if (!ok)
        return TelvarError::Failed;
    simAnswerPage(resp, page);
    if (page.items.empty())
        return 0;
    constexpr size_t kBatch = 10;
    auto current = batch(device);
    for (const ST_MSGNvrPersonIndex &person : page.items) {
        current->persons.push_back(person);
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

void registerRecorderCollections(SimCollectionRegistry &collections)
{
    kLibraries.registerIn(collections);
    collections.add<SimNvrType>(simcollection::kNvrType);
    kPersons.registerIn(collections);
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
    // Archive kind 3 (an access terminal's persons) is the access area's.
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
