// The face photo update area (aiupdate.h): tasks per user, their scheduler
// and the persons' last update times.

#include "sim/handlers/aiupdate.h"

#include "dm/telvarregister.h"
#include "dm/userrecords.h"
#include "message/aiupdatemessages.h"
#include "message/telvarerrorcode.h"
#include "sim/records/aipersonrecords.h"
#include "sim/handlers/user.h"
#include "sim/simarea.h"
#include "sim/simhandlers.h"
#include "sim/simrecords.h"
#include "sim/simlog.h"
#include "sim/simserver.h"
#include "sim/simsteps.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QTimer>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

TELVAR_REGISTER_RECORDS(SimFaceUpdateTask, SimFacePhotoStamp)

namespace {

constexpr int kEdit = 4;
constexpr int kMaxIds = 1000;
// Tasks one user may keep; each holds its persons, so the store stays bounded.
constexpr int kMaxTasksPerUser = 200;
constexpr qint64 kWeekSeconds = 7 * 24 * 3600;

const SimRight kUpdateRight{SimAccess::SignedIn, FunctionFaceLibManage};

SimTable<SimFaceUpdateTask> &tasks(SimStore &store)
{
    return store.table<SimFaceUpdateTask>(simcollection::kFaceUpdateTask);
}

SimTable<SimFacePhotoStamp> &stamps(SimStore &store)
{
    return store.table<SimFacePhotoStamp>(simcollection::kFacePhotoStamp);
}

// Each running task takes one step per interval: its state 1, its state 2,
// then one batch of persons per interval until none is left. Lives in the
// server's thread as a child of the server; made on first use.
class Scheduler : public SimPacedSteps
{
public:
    static Scheduler &of(SimServer &server)
    {
        return SimServerSteps::of<Scheduler>(server, QStringLiteral("faceUpdateScheduler"),
                                             [&server] { return new Scheduler(server); });
    }

private:
    explicit Scheduler(SimServer &server) : SimPacedSteps(server, 800, 5) {}

    bool hasWork() override
    {
        return tasks(m_server.store()).findFirst([](const SimFaceUpdateTask &t) { return running(t); }) != nullptr;
    }

    static bool running(const SimFaceUpdateTask &t)
    {
        return t.get_task().get_state() == 1 || t.get_task().get_state() == 2;
    }

    void tick() override
    {
        SimStore &store = m_server.store();
        const std::vector<SimFaceUpdateTask> now =
                tasks(store).select([](const SimFaceUpdateTask &t) { return running(t); });
        if (now.empty()) {
            m_timer.stop();
            return;
        }
        for (SimFaceUpdateTask t : now) {
            TelvarArchiveGroupUpdateStateNotifyMessage notice;
            notice.task_id = t.id;
            if (t.step == 0 || t.step == 1) {
                notice.kind = 1;
                notice.state = t.step + 1;
                t.task.state = notice.state;
                ++t.step;
            } else {
                notice.kind = 2;
                const int take = std::min<int>(batchSize(), int(t.pending.size()));
                for (int i = 0; i < take; ++i) {
                    ST_MSGArchiveGroupUpdateResult r = t.pending[size_t(i)];
                    r.result = updatePhoto(store, r.get_archive_id());
                    if (r.result == kSimFaceUpdated)
                        ++t.task.progress;
                    else
                        t.task.failed_results.push_back(r);
                    notice.results.push_back(r);
                }
                t.pending.erase(t.pending.begin(), t.pending.begin() + take);
                if (t.pending.empty()) {
                    notice.completion = 2;
                    const int failed = int(t.task.failed_results.size());
                    t.task.state = failed == 0 ? 5 : failed >= t.task.get_person_count() ? 4 : 3;
                }
            }
            tasks(store).update(t);
            tell(store, t.user_id, notice);
        }
    }

    // The person's photo is fetched anew: kSimFaceUpdated and the time noted,
    // or the code of the failure.
    int updatePhoto(SimStore &store, int personId)
    {
        const SimAiPerson *p = store.table<SimAiPerson>(simcollection::kAiPerson).find(personId);
        if (!p || p->faces.empty() || p->person.get_picture_valid() != 1)
            return kSimFaceUpdateNoPhoto;
        SimFacePhotoStamp s;
        s.id = personId;
        s.updated_at = QDateTime::currentSecsSinceEpoch();
        const bool ok = stamps(store).find(personId) ? stamps(store).update(s) : stamps(store).insert(s) > 0;
        return ok ? kSimFaceUpdated : int(kSimFaceUpdateNoPhoto);
    }

    // Only the owner's sessions hear of a task.
    void tell(SimStore &store, int userId, const TelvarArchiveGroupUpdateStateNotifyMessage &notice)
    {
        const TelvarUser *owner = store.table<TelvarUser>(simcollection::kUser).find(userId);
        if (owner && !owner->get_user_name().empty())
            m_server.broadcast(notice, QString::fromStdString(owner->get_user_name()));
    }

};

// A request names its user; only the session's own (or none) is taken.
bool ownUser(const SimContext &ctx, int userId)
{
    return userId == telvar::kUnsetInt || userId == ctx.session.user.get_id();
}

// The persons of the libraries, by person id, without those updated since
// notBefore (0: every person).
std::vector<ST_MSGArchiveGroupUpdateResult> personsOf(SimStore &store, const std::set<int> &libraries,
                                                      qint64 notBefore)
{
    std::vector<ST_MSGArchiveGroupUpdateResult> out;
    store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
        if (!libraries.count(p.person.get_archive_group_id()))
            return;
        if (notBefore > 0) {
            const SimFacePhotoStamp *s = stamps(store).find(p.id);
            if (s && s->get_updated_at() >= notBefore)
                return;
        }
        ST_MSGArchiveGroupUpdateResult r;
        r.group_id = p.person.get_archive_group_id();
        r.archive_id = p.id;
        r.person_name = p.person.get_name();
        out.push_back(r);
    });
    return out;
}

qint64 skipBefore(int skipOption)
{
    return skipOption == 2 ? QDateTime::currentSecsSinceEpoch() - kWeekSeconds : 0;
}

// Update again: the persons that failed are taken once more (every person
// when none failed); the progress made stays.
void restart(SimStore &store, SimFaceUpdateTask &t)
{
    if (t.task.get_state() == 1 || t.task.get_state() == 2)
        return;
    if (t.task.failed_results.empty()) {
        const std::set<int> libraries(t.task.group_ids.begin(), t.task.group_ids.end());
        t.pending = personsOf(store, libraries, skipBefore(t.skip_option));
        t.task.person_count = int(t.pending.size());
        t.task.progress = 0;
    } else {
        t.pending = t.task.failed_results;
        for (ST_MSGArchiveGroupUpdateResult &r : t.pending)
            r.result = telvar::kUnsetInt;
    }
    t.task.failed_results.clear();
    t.task.state = 1;
    t.step = 0;
}

// A task is its owner's alone. A new one names 1 to kMaxIds distinct face
// libraries the owner sees (else NotFound), each with the edit right:
// updating the photos changes the persons.
const SimRecords<SimFaceUpdateTask> kTasks = [] {
    SimRecords<SimFaceUpdateTask> r{simcollection::kFaceUpdateTask};
    r.scope = [](const SimScope &scope, const SimFaceUpdateTask &t) {
        return t.get_user_id() == scope.userId() ? 0 : int(TelvarError::NoRight);
    };
    r.check = [](SimContext &, const SimFaceUpdateTask &t) {
        const std::vector<int> &ids = t.task.get_group_ids();
        const bool valid = (t.get_skip_option() == 1 || t.get_skip_option() == 2) && !ids.empty()
                && ids.size() <= size_t(kMaxIds) && std::set<int>(ids.begin(), ids.end()).size() == ids.size();
        return valid ? 0 : int(TelvarError::InvalidParam);
    };
    r.may = [](SimContext &ctx, const SimScope &scope, TelvarOperatorType type, const SimFaceUpdateTask &t) {
        // A task's own libraries are checked once, when it is made.
        if (type != TelvarOperatorAdd)
            return 0;
        for (int id : t.task.get_group_ids()) {
            const TelvarArchiveGroup *g = ctx.store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).find(id);
            if (!g || g->get_archive_group_type() != 1 || !scope.libraryRights(id))
                return int(TelvarError::NotFound);
            if ((scope.libraryRights(id) & kEdit) == 0)
                return int(TelvarError::NoRight);
        }
        return 0;
    };
    r.complete = [](SimContext &ctx, SimFaceUpdateTask &t, const SimFaceUpdateTask *) {
        const int user = ctx.session.user.get_id();
        // Until the user deletes some: not a state that passes on its own.
        SimRowQuery mine;
        mine.scopes = std::vector<qint64>{user};
        if (simCount(ctx, kTasks, mine) >= kMaxTasksPerUser)
            return int(TelvarError::InvalidParam);
        const std::set<int> libraries(t.task.group_ids.begin(), t.task.group_ids.end());
        t.user_id = user;
        t.pending = personsOf(ctx.store, libraries, skipBefore(t.skip_option));
        t.task.state = 1;
        t.task.person_count = int(t.pending.size());
        t.task.progress = 0;
        return 0;
    };
    r.after = [](SimContext &ctx, TelvarOperatorType, const std::vector<SimFaceUpdateTask> &) {
        Scheduler::of(ctx.server).wake();
    };
    r.keys = [](const SimFaceUpdateTask &t) {
        SimRowKeys keys;
        keys.scope = t.get_user_id();
        return keys;
    };
    r.narrow = [](const SimScope &scope, SimRowQuery &query) { query.scopes = std::vector<qint64>{scope.userId()}; };
    r.maxBatch = kMaxIds;
    return r;
}();

int getTasks(SimContext &ctx, const TelvarGetArchiveGroupUpdateTaskRequestMessage &req,
             TelvarGetArchiveGroupUpdateTaskResponseMessage &resp)
{
    if (!ownUser(ctx, req.get_user_id()))
        return TelvarError::NoRight;
    for (const SimFaceUpdateTask &t : simList(ctx, kTasks)) {
        resp.tasks.push_back(t.get_task());
        resp.tasks.back().task_id = t.id;
    }
    Scheduler::of(ctx.server).wake();
    return 0;
}

int addTask(SimContext &ctx, const TelvarAddArchiveGroupUpdateTaskRequestMessage &req,
            TelvarAddArchiveGroupUpdateTaskResponseMessage &resp)
{
    if (!ownUser(ctx, req.get_user_id()))
        return TelvarError::NoRight;
    SimFaceUpdateTask t;
    t.skip_option = req.get_skip_option();
    t.task.group_ids = req.get_group_ids();
    return simAdd(ctx, kTasks, t, [&](const SimFaceUpdateTask &added) {
        resp.task_id = added.id;
        resp.person_count = added.task.get_person_count();
        qInfo().noquote() << "sim: face update task" << added.id << "of" << added.task.get_person_count()
                          << "persons added by" << simLogText(ctx.session.user.get_user_name());
    });
}

// 1 update again, 2 delete; every task is checked before any changes.
int setTask(SimContext &ctx, const TelvarSetArchiveGroupUpdateTaskRequestMessage &req,
            TelvarSetArchiveGroupUpdateTaskResponseMessage &)
{
    if (!ownUser(ctx, req.get_user_id()))
        return TelvarError::NoRight;
    if (req.get_operation() != 1 && req.get_operation() != 2)
        return TelvarError::InvalidParam;
    if (req.get_operation() == 2)
        return simRemove(ctx, kTasks, req.get_task_ids());
    if (const int code = simCheckIds(ctx, kTasks, req.get_task_ids(), TelvarOperatorModify))
        return code;
    for (int id : std::set<int>(req.get_task_ids().begin(), req.get_task_ids().end())) {
        SimFaceUpdateTask t = *kTasks.table(ctx).find(id);
        restart(ctx.store, t);
        if (!kTasks.table(ctx).update(t))
            return TelvarError::Failed;
    }
    Scheduler::of(ctx.server).wake();
    return 0;
}

int setPace(SimContext &ctx, const TelvarSimFaceUpdatePaceRequestMessage &req, TelvarSimFaceUpdatePaceResponseMessage &)
{
    if (req.get_interval_ms() < 0 || req.get_interval_ms() > 600000 || req.get_batch_size() < 1
        || req.get_batch_size() > 1000)
        return TelvarError::InvalidParam;
    Scheduler::of(ctx.server).setPace(req.get_interval_ms(), req.get_batch_size());
    return 0;
}

void registerHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarGetArchiveGroupUpdateTaskRequestMessage, TelvarGetArchiveGroupUpdateTaskResponseMessage>(kUpdateRight,
                                                                                                          getTasks);
    r.add<TelvarAddArchiveGroupUpdateTaskRequestMessage, TelvarAddArchiveGroupUpdateTaskResponseMessage>(kUpdateRight,
                                                                                                          addTask);
    r.add<TelvarSetArchiveGroupUpdateTaskRequestMessage, TelvarSetArchiveGroupUpdateTaskResponseMessage>(kUpdateRight,
                                                                                                          setTask);
    r.add<TelvarSimFaceUpdatePaceRequestMessage, TelvarSimFaceUpdatePaceResponseMessage>(SimAccess::Control, setPace);
}

void registerCollections(SimCollectionRegistry &c)
{
    kTasks.registerIn(c);
    c.add<SimFacePhotoStamp>(simcollection::kFacePhotoStamp);
}

// A quarter of the demo's persons had their photo updated two days ago (the
// skip option leaves them out), the others a month ago. Persons without a
// valid photo fail their update.
void seedDemo(SimSeedPlan &plan)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const SimAiPerson &p : plan.rows<SimAiPerson>(simcollection::kAiPerson)) {
        SimFacePhotoStamp s;
        s.id = p.id;
        s.updated_at = now - (p.id % 4 == 0 ? 2 : 30) * 24 * 3600;
        plan.rows<SimFacePhotoStamp>(simcollection::kFacePhotoStamp).push_back(s);
    }
}

} // namespace

SimArea simArea_aiupdate()
{
    return {"aiupdate", registerHandlers, registerCollections, nullptr, seedDemo};
}
