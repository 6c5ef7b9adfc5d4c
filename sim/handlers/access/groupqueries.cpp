// The two permission queries of the groups: the persons holding a
// permission (of one door, or under the person filters) and the doors with
// their group's permission (under the door filters, or of one person), each
// one indexed page of what the session may read.

#include "sim/handlers/access/groupparts.h"
#include "sim/records/accessrecords.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/airecords.h"
#include "dm/accessrecords.h"
#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "message/accessgrouperrors.h"
#include "message/accessgroupmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/simcoreregistry.h"
#include "sim/simhandlers.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simpage.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"
#include "util/wallclock.h"
#include <QtCore/QDateTime>
#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

namespace simaccess::acgroup {
namespace {

const SimRight kPage{SimAccess::SignedIn, FunctionAccessControlConfig};

// The libraries the session's user may read, narrowed to those asked for.
// The libraries a query keeps to: those asked that the user may read, or
// with none asked every face library the user may read; none (no condition)
// when that is every face library, as members and holders only come from
// face libraries.
std::optional<std::vector<qint64>> readableLibraries(const SimScope &scope, SimStore &store,
                                                     const std::vector<int> &asked)
{
    std::vector<qint64> out;
    if (!asked.empty()) {
        for (int id : asked)
            if (scope.libraryRights(id) & kReadBit)
                out.push_back(id);
        return out;
    }
    bool all = true;
    store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).forEach([&](const TelvarArchiveGroup &g) {
        if (g.get_archive_group_type() != 1)
            return;
        if (scope.libraryRights(g.get_id()) & kReadBit)
            out.push_back(g.get_id());
        else
            all = false;
    });
    if (all)
        return std::nullopt;
    return out;
}

ST_MSGACArchiveInfo archiveOf(const SimAiPerson &p)
{
    ST_MSGACArchiveInfo a;
    a.archiveId = p.get_id();
    a.archiveGroupId = p.person.get_archive_group_id();
    a.gender = p.person.get_gender();
    a.name = p.person.get_name();
    a.certificateNo = p.person.get_certificate_no();
    a.cardNo = p.access.get_card_no();
    return a;
}

int getArchive(SimContext &ctx, const TelvarGetAccessControlArchiveRequestMessage &req,
               TelvarGetAccessControlArchiveResponseMessage &resp)
{
    if (badPage(req.get_page_no(), req.get_page_size()) || int(req.get_archiveGroupIdList().size()) > kMaxIds
        || req.get_name().size() > size_t(kMaxFilterText) || req.get_cardNo().size() > size_t(kMaxFilterText)
        || req.get_certificateNo().size() > size_t(kMaxFilterText))
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    const std::optional<std::vector<qint64>> libraries =
            readableLibraries(scope, ctx.store, req.get_archiveGroupIdList());
    const auto &people = ctx.store.table<SimAiPerson>(simcollection::kAiPerson);
    if (!req.get_channelUid().empty()) {
        // The persons who may pass one door: the members of its group.
        const TelvarChannel *door = nullptr;
        if (const int code = scope.channel(req.get_channelUid(), &door))
            return code;
        const int group = groupOfDoor(ctx.store, req.get_channelUid());
        SimRowQuery q;
        q.collection = simcollection::kAccessGroupMember;
        q.scopes = std::vector<qint64>{group};
        q.libraries = libraries;
        q.oldestFirst = true;
        q.pageNo = req.get_page_no();
        q.pageSize = req.get_page_size();
        SimPage<SimAcMember> page;
        if (!ctx.store.queryPage(q, &page))
            return TelvarError::Failed;
        for (const SimAcMember &m : page.items)
            if (const SimAiPerson *p = people.find(m.get_person_id()))
                resp.archiveList.push_back(archiveOf(*p));
        simAnswerPage(resp, page);
        resp.count = int(resp.archiveList.size());
        return 0;
    }
    SimRowQuery q;
    q.collection = simcollection::kAccessHolder;
    q.libraries = libraries;
    q.textContains = QString::fromStdString(req.get_name()).toCaseFolded();
    q.otherTextContains = QString::fromStdString(req.get_cardNo());
    if (req.get_gender() != telvar::kUnsetInt)
        q.statuses = std::vector<qint64>{req.get_gender()};
    if (!req.get_certificateNo().empty())
        q.tags = std::vector<QString>{certificateTag(req.get_certificateNo())};
    q.oldestFirst = true;
    q.pageNo = req.get_page_no();
    q.pageSize = req.get_page_size();
    SimPage<SimAcHolder> page;
    if (!ctx.store.queryPage(q, &page))
        return TelvarError::Failed;
    for (const SimAcHolder &h : page.items)
        if (const SimAiPerson *p = people.find(h.get_person_id()))
            resp.archiveList.push_back(archiveOf(*p));
    simAnswerPage(resp, page);
    resp.count = int(resp.archiveList.size());
    return 0;
}

ST_MSGACDoorPermission permissionOf(SimStore &store, const SimAcGroupDoor &d, const QString &now, int pending)
{
    ST_MSGACDoorPermission p;
    p.doorUid = d.get_uid();
    p.groupId = d.get_group_id();
    if (const SimAcGroup *g = groups(store).find(d.get_group_id())) {
        p.groupName = g->info.get_groupName();
        p.openDoorTimeId = g->info.get_openDoorTimeId();
        p.openDoorTimes = g->info.get_openDoorTimes();
        p.validTime = g->info.get_validTime();
        p.banOpenDoor = g->info.get_banOpenDoor();
        p.enableState = QString::fromStdString(g->info.get_validTime()) > now ? 1 : 0;
    }
    p.uploadState = (pending & (1 << accessupload::Permissions)) ? 1 : 0;
    return p;
}

int getDoor(SimContext &ctx, const TelvarGetAccessControlDoorRequestMessage &req,
            TelvarGetAccessControlDoorResponseMessage &resp)
{
    if (badPage(req.get_page_no(), req.get_page_size()) || int(req.get_groupIdList().size()) > kMaxIds
        || req.get_doorName().size() > size_t(kMaxFilterText) || req.get_deviceName().size() > size_t(kMaxFilterText))
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    SimRowQuery q;
    q.collection = simcollection::kAccessGroupDoor;
    q.scopes = simSeenDeviceIds(scope);
    q.textContains = QString::fromStdString(req.get_doorName()).toCaseFolded();
    q.otherTextContains = QString::fromStdString(req.get_deviceName()).toCaseFolded();
    std::vector<qint64> groupIds(req.get_groupIdList().begin(), req.get_groupIdList().end());
    if (req.get_archiveId() != telvar::kUnsetInt) {
        // The doors of the groups that grant the person, for a person the
        // user may read.
        const SimAiPerson *p = ctx.store.table<SimAiPerson>(simcollection::kAiPerson).find(req.get_archiveId());
        if (!p || !(scope.libraryRights(p->person.get_archive_group_id()) & kReadBit))
            return TelvarError::NotFound;
        groupIds = groupsOfPerson(ctx.store, req.get_archiveId());
        if (groupIds.empty())
            groupIds.push_back(0);
    }
    if (!groupIds.empty())
        q.flags = groupIds;
    q.oldestFirst = true;
    q.pageNo = req.get_page_no();
    q.pageSize = req.get_page_size();
    SimPage<SimAcGroupDoor> page;
    if (!ctx.store.queryPage(q, &page))
        return TelvarError::Failed;
    const QString now = WallClock::currentDateTime().toString(kTimeFormat);
    // The page's upload states in one query.
    std::vector<std::string> uids;
    for (const SimAcGroupDoor &d : page.items)
        uids.push_back(d.get_uid());
    const std::map<std::string, int> pending = pendingUploadsOf(ctx.store, uids);
    for (const SimAcGroupDoor &d : page.items) {
        const auto it = pending.find(d.get_uid());
        resp.doorList.push_back(permissionOf(ctx.store, d, now, it == pending.end() ? 0 : it->second));
    }
    simAnswerPage(resp, page);
    resp.count = int(resp.doorList.size());
    return 0;
}

} // namespace

void registerQueryHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarGetAccessControlArchiveRequestMessage, TelvarGetAccessControlArchiveResponseMessage>(kPage,
                                                                                                     getArchive);
    r.add<TelvarGetAccessControlDoorRequestMessage, TelvarGetAccessControlDoorResponseMessage>(kPage, getDoor);
}

} // namespace simaccess::acgroup
