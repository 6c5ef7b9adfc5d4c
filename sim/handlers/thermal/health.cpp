// The health archives (health.h): a person is asked for by id or searched
// through the per-person rows, whose keys carry the library, the latest
// reading's time, the name and the certificate number; entries are keyed by
// their person and time. A person's readings are read from the face
// snapshots' keys (the matched person as library, the temperature in tenths
// as flag), their diagnoses from the alarm details' (the person of a
// confirmed over-temperature as type). Every request needs the health
// archive page and a library of the person that the session's user sees;
// the user is the session's, whatever the request names.

#include "sim/handlers/thermal/health.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/pageids.h"
#include "dm/telvarregister.h"
#include "message/telvarerrorcode.h"
#include "message/thermalmessages.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/alarmrecords.h"
#include "sim/handlers/device/device.h"
#include "sim/records/serverrecords.h"
#include "sim/records/snaprecords.h"
#include "sim/faceengine.h"
#include "sim/handlers/thermal.h"
#include "sim/simhandlers.h"
#include "sim/simserver.h"
#include "sim/simscope.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simpage.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QRect>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

// Answers the health archive requests and keeps one search row a person, under the person's own
// id, beside the entries added over time. A handler first settles which persons or libraries the
// session may see, then asks the store through the keys made by entryKeys and personKeys.
// addArchive writes an entry and the person's row together; noteFaceSnap and refreshHealthRows
// move the newest reading into rows that exist. The seed functions fill a plan instead of the
// store: seedHealthDemo leaves the rows without readings, seedHealthMeasurementsDemo adds the face
// snapshots, and refreshHealthRows joins the two later.
TELVAR_REGISTER_RECORDS(SimHealthPerson)

namespace {

constexpr char kTimeFormat[] = "yyyy-MM-dd HH:mm:ss";
// Joins a time and the id behind it: below every character of a time.
constexpr char kTimeEnd = '\x01';
// Inclusive, and the same value as in thermal.cpp: seedDemo there turns this file's fever alarms
// into checks, which count as over temperature from that file's limit.
constexpr double kOverTemperature = 37.3;
// getArchive refuses a larger page, getDiagnoses cuts the request down to it.
constexpr int kMaxPageSize = 1000;
// The single page of getReadings: over 31 days it leaves room for about 1600 readings a day.
constexpr int kMaxReadings = 50000;
// Counted in QString's UTF-16 units, not in the bytes of the std::string.
constexpr int kMaxHistoryText = 200;
// The face snapshots' temperature key: tenths of a degree, 0 (none measured) to 100 degrees.
constexpr int kMaxTenths = 1000;
// The demo's over-temperature alarms of the persons with an archive start
// here, clear of the alarm area's.
constexpr int kHealthAlarmFirstId = 200001;
// seedHealthMeasurementsDemo splits this number into six equal shares when it picks the fevers, so
// 36 gives shares of six persons.
constexpr int kDemoPersons = 36;
// Serves twice in the seed: to find the devices that raise this alarm and to stamp the alarms made
// for them.
constexpr int kOverTemperatureCode = 401;
constexpr int kProcessed = 2;

// The id is inverted and padded to ten digits, so that comparing text orders it as a number: id 1
// gives 2147483646 and id 2 gives 2147483645. Read newest first, rows of one second therefore come
// with the smaller id first. The id must not be negative, or the subtraction overflows.
QString timeKey(const std::string &time, int id)
{
    // With an empty time the key begins with the mark itself and sorts below every dated key, so
    // persons without a reading come last in a newest-first list.
    return QString::fromStdString(time) + QLatin1Char(kTimeEnd)
           + QStringLiteral("%1").arg(quint32(std::numeric_limits<int>::max() - id), 10, 10, QLatin1Char('0'));
}

SimRowKeys entryKeys(const HealthArchiveEntry &e)
{
    SimRowKeys keys;
    keys.time = timeKey(e.get_update_time(), e.get_id());
    // The library slot holds the person's id here, not a face library; entriesOf asks with the
    // same meaning.
    keys.library = e.get_obj_id();
    return keys;
}

SimRowKeys personKeys(const SimHealthPerson &p)
{
    SimRowKeys keys;
    // The time is that of the latest reading, not of the archive's creation, so a row changes its
    // place in the search when a new reading is noted.
    keys.time = timeKey(p.get_temperature_time(), p.get_id());
    keys.library = p.get_group_id();
    // Folded here as getArchive folds the searched text; the two must stay alike or a search would
    // miss names that differ in case.
    keys.text = QString::fromStdString(p.get_name()).toCaseFolded();
    keys.otherText = QString::fromStdString(p.get_certificate_no()).toCaseFolded();
    return keys;
}

bool measured(double temperature)
{
    // Rounds to the tenths that the snapshot key holds, so that this test and readingsQuery agree:
    // 0.04 becomes 0 and counts as not measured, 0.06 becomes 1 and counts.
    return std::lround(temperature * 10.0) > 0;
}

// A person's readings, newest first: the face snapshots that matched the
// person with a temperature measured (the statistics count the same as the
// person's checks).
SimRowQuery readingsQuery(int personId)
{
    SimRowQuery query;
    query.collection = simcollection::kFaceSnap;
    // The face snapshots' library key is the matched person's id, so this picks one person's
    // snapshots.
    query.libraries = std::vector<qint64>{personId};
    std::vector<qint64> tenths;
    // Lists each accepted value, 0.1 to 100.0 degrees. Leaving out 0 is what drops the snapshots
    // without a temperature; a key above 1000 would not be found either.
    for (int t = 1; t <= kMaxTenths; ++t)
        tenths.push_back(t);
    query.flags = std::move(tenths);
    return query;
}

// The person's newest reading; false when they have none (or the store
// could not answer).
bool latestReading(SimStore &store, int personId, SimFaceSnap *snap)
{
    SimRowQuery query = readingsQuery(personId);
    // The index runs newest first, so a page of one row is the latest reading and the older ones
    // are not read.
    query.pageSize = 1;
    SimPage<SimFaceSnap> page;
    if (!store.queryPage(query, &page) || page.items.empty())
        return false;
    *snap = page.items.front();
    // snap is written on this path alone; after false it holds what the caller put there.
    return true;
}

int temperatureState(double t)
{
    // Comes before the low limit, as a missing reading of 0.0 would otherwise be reported as state
    // 2.
    if (t <= 0.0)
        return 0;
    // 37.3 gives 1, 35.4 gives 2, and 35.5 up to just below 37.3 gives 0, the same state as no
    // reading.
    return t >= kOverTemperature ? 1 : (t < 35.5 ? 2 : 0);
}

// The person when the session's user sees their library; null otherwise.
const SimAiPerson *visiblePerson(SimContext &ctx, int personId, int *code)
{
    const SimAiPerson *p = ctx.store.table<SimAiPerson>(simcollection::kAiPerson).find(personId);
    // code is set on every path, so that a caller can return it unchanged when the pointer is
    // null: an unknown person and a person out of the user's sight give different answers.
    if (!p) {
        *code = TelvarError::NotFound;
        return nullptr;
    }
    // The right is asked for the library the person is in now, taken from the person's record and
    // not from the search row or the request.
    if (!SimScope(ctx).libraryRights(p->get_person().get_archive_group_id())) {
        *code = TelvarError::NoRight;
        return nullptr;
    }
    *code = 0;
    return p;
}

// The visible face libraries among ids, with those below them when sub.
std::vector<qint64> searchedLibraries(SimContext &ctx, const std::vector<int> &ids, bool sub)
{
    const SimScope scope(ctx);
    auto &libraries = ctx.store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup);
    // A set, since a library can be named in the request and also lie below another named one; it
    // must be searched once.
    std::set<qint64> out;
    std::vector<std::string> codes;
    for (int id : ids) {
        const TelvarArchiveGroup *g = libraries.find(id);
        // Unknown ids, groups of another type and libraries out of sight are passed over without
        // an error. The result can therefore be empty, which getArchive has to handle.
        if (!g || g->get_archive_group_type() != 1 || !scope.libraryRights(id))
            continue;
        out.insert(id);
        codes.push_back(g->get_code());
    }
    // The tree is read from the codes: a library lies below another when its code begins with the
    // other's, as 001002 begins with 001. The user's right is asked again for each library found,
    // since a visible parent does not settle it for those below.
    if (sub && !codes.empty()) {
        libraries.forEach([&](const TelvarArchiveGroup &g) {
            if (g.get_archive_group_type() != 1 || !scope.libraryRights(g.get_id()))
                return;
            for (const std::string &c : codes)
                if (g.get_code().compare(0, c.size(), c) == 0)
                    out.insert(g.get_id());
        });
    }
    return std::vector<qint64>(out.begin(), out.end());
}

std::vector<HealthArchiveEntry> entriesOf(SimStore &store, int personId, int max)
{
    SimRowQuery query;
    query.collection = simcollection::kHealthEntry;
    query.libraries = std::vector<qint64>{personId};
    // The time key gives the newest entries first, so the limit drops the oldest: with 1 the
    // current entry remains.
    query.pageSize = max;
    return store.queryRows<HealthArchiveEntry>(query);
}

PersonHealthArchive archiveOf(SimStore &store, const SimAiPerson &row, const SimHealthPerson *health, int queryFlag)
{
    const TelvarArchive &p = row.get_person();
    PersonHealthArchive a;
    a.obj_id = row.get_id();
    a.group_id = p.get_archive_group_id();
    a.gender = p.get_gender();
    a.name = p.get_name();
    a.birthday = p.get_birthday();
    a.certificate_no = p.get_certificate_no();
    a.face_urls = row.get_faces();
    // health is null for a person without a search row; the creation time and the reading then
    // stay as the message was constructed.
    if (health) {
        a.create_time = health->get_create_time();
        a.temperature = float(health->get_temperature());
        a.temperature_time = health->get_temperature_time();
        // Judged from the row's value and not from the float sent: 37.3 as a float is about
        // 37.2999992, which falls below the limit and would turn state 1 into 0.
        a.temperature_state = temperatureState(health->get_temperature());
    }
    // Flag 1: the current entry; 0: the whole history, newest first.
    a.archives = entriesOf(store, row.get_id(), queryFlag == 0 ? 100 : 1);
    return a;
}

int getArchive(SimContext &ctx, const TelvarGetHealthArchiveRequestMessage &req,
               TelvarGetHealthArchiveResponseMessage &resp)
{
    auto &healthRows = ctx.store.table<SimHealthPerson>(simcollection::kHealthPerson);
    // A person id takes precedence, and the search fields and paging of the request are then not
    // looked at. A visible person without any archive is still answered, with an empty entry list,
    // while the search below finds the persons that have a search row.
    if (req.get_personId() > 0) {
        int code = 0;
        const SimAiPerson *person = visiblePerson(ctx, req.get_personId(), &code);
        if (!person)
            return code;
        resp.archiveList = {archiveOf(ctx.store, *person, healthRows.find(person->get_id()), req.get_queryFlag())};
        resp.pageNum = 1;
        resp.pageCount = 1;
        resp.pageSize = 1;
        resp.totalCount = 1;
        return 0;
    }
    // Checked for the search alone, before anything is read, to bound the work one request can
    // cause. The page size is refused here, not clamped as in getDiagnoses.
    if (req.get_pageSize() < 1 || req.get_pageSize() > kMaxPageSize || req.get_name().size() > 200
        || req.get_certificateNo().size() > 200 || req.get_listPAGroupID().size() > 1000)
        return TelvarError::InvalidParam;
    SimRowQuery query;
    query.collection = simcollection::kHealthPerson;
    query.libraries = searchedLibraries(ctx, req.get_listPAGroupID(), req.get_showSubOrg());
    query.textContains = QString::fromStdString(req.get_name()).toCaseFolded();
    query.otherTextContains = QString::fromStdString(req.get_certificateNo()).toCaseFolded();
    if (!req.get_searchTime().empty())
        query.timeFrom = QString::fromStdString(req.get_searchTime());
    // A key of the end second goes on with the mark and ten digits. '~' sorts above the digits, so
    // the bound takes in that whole second; the start needs no suffix, as the bare time already
    // sorts below its own keys.
    if (!req.get_searchTimeEnd().empty())
        query.timeTo = QString::fromStdString(req.get_searchTimeEnd()) + QLatin1Char(kTimeEnd) + QLatin1Char('~');
    query.pageNo = req.get_pageNum();
    query.pageSize = req.get_pageSize();
    SimPage<SimHealthPerson> page;
    // Without a visible library there is nothing to ask the store, and the page stays empty as a
    // valid answer, not a failure.
    if (!query.libraries->empty() && !ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    auto &persons = ctx.store.table<SimAiPerson>(simcollection::kAiPerson);
    for (const SimHealthPerson &h : page.items) {
        // Rows carry the person's id, so this finds the person directly; a row whose person is
        // gone is left out of the list while totalCount stays the query's. Flag 1 attaches the
        // current entry alone.
        if (const SimAiPerson *p = persons.find(h.get_id()))
            resp.archiveList.push_back(archiveOf(ctx.store, *p, &h, 1));
    }
    // page keeps its initial number when the query was skipped; the answer then still says at
    // least page 1.
    resp.pageNum = std::max(page.pageNo, 1);
    resp.pageCount = page.pageCount;
    resp.pageSize = req.get_pageSize();
    resp.totalCount = page.totalCount;
    return 0;
}

// One decimal, 0.0 to 9.9: the form "d.d".
bool validEyesight(float v)
{
    // A float seldom holds a tenth exactly, so the distance to the nearest one is tested: 4.8f
    // times ten is about 48.000002 and passes, 4.85 gives 48.5 and is refused. NaN fails the
    // comparison with 0.
    const double tenths = std::round(double(v) * 10.0);
    return v >= 0.0f && v < 9.95f && std::fabs(double(v) * 10.0 - tenths) < 1e-3;
}

bool validHistoryText(const std::string &text)
{
    const QString t = QString::fromStdString(text);
    if (t.size() > kMaxHistoryText)
        return false;
    // Line breaks and tabs are control characters too, so the text must be a single line; an empty
    // text passes.
    return std::none_of(t.begin(), t.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// Keeps the person's search row in step with what the person holds now.
SimHealthPerson healthRowOf(SimStore &store, const SimAiPerson &person)
{
    SimHealthPerson row;
    // Starts from the stored row to keep its creation time and latest reading, which the person's
    // record does not hold. The caller gets a copy; nothing is saved until writeHealthRow.
    if (const SimHealthPerson *stored = store.table<SimHealthPerson>(simcollection::kHealthPerson).find(person.get_id()))
        row = *stored;
    row.id = person.get_id();
    row.group_id = person.get_person().get_archive_group_id();
    row.name = person.get_person().get_name();
    row.certificate_no = person.get_person().get_certificate_no();
    return row;
}

bool writeHealthRow(SimStore &store, SimHealthPerson &row)
{
    // put serves both cases of addArchive, a person's first row and one already stored; the id is
    // the person's and is set beforehand.
    return store.table<SimHealthPerson>(simcollection::kHealthPerson).put(row);
}

int addArchive(SimContext &ctx, const TelvarAddHealthArchiveRequestMessage &req, TelvarAddHealthArchiveResponseMessage &resp)
{
    const TelvarHealthArchive &in = req.get_healthArchiveInfo();
    int code = 0;
    const SimAiPerson *person = visiblePerson(ctx, in.get_obj_id(), &code);
    if (!person)
        return code;
    // Height and weight share this range, 1 to 300 with both ends allowed.
    const auto inRange = [](float v) { return std::isfinite(v) && v >= 1.0f && v <= 300.0f; };
    if (!inRange(in.get_height()) || !inRange(in.get_weight()) || !validEyesight(in.get_left_eyesight())
        || !validEyesight(in.get_right_eyesight()) || !validHistoryText(in.get_past_medical())
        || !validHistoryText(in.get_family_medical()))
        return TelvarError::InvalidParam;
    HealthArchiveEntry entry;
    entry.obj_id = person->get_id();
    // The time is the server's own clock, whatever time the request carries, so entries sort in
    // the order they were added as long as that clock does not go back.
    entry.update_time = QDateTime::currentDateTime().toString(QLatin1String(kTimeFormat)).toStdString();
    entry.height = in.get_height();
    entry.weight = in.get_weight();
    entry.left_eyesight = in.get_left_eyesight();
    entry.right_eyesight = in.get_right_eyesight();
    entry.past_medical = in.get_past_medical();
    entry.family_medical = in.get_family_medical();
    SimHealthPerson row = healthRowOf(ctx.store, *person);
    // Set with the person's first entry and kept by the later ones, since healthRowOf brings the
    // stored value along.
    if (row.get_create_time().empty())
        row.create_time = entry.update_time;
    auto &table = ctx.store.table<HealthArchiveEntry>(simcollection::kHealthEntry);
    bool ok = false;
    ctx.store.transaction([&] {
        ok = table.insert(entry) > 0;
        // An entry without a search row would be missing from the search, so the entry is taken
        // back when the row cannot be written. ok carries the outcome out, as the lambda returns
        // nothing.
        if (ok && !writeHealthRow(ctx.store, row)) {
            table.remove(entry.get_id());
            ok = false;
        }
    });
    if (!ok)
        return TelvarError::Failed;
    // insert has put the new id into entry, which is why the same object is read here and in the
    // removal above.
    resp.id = entry.get_id();
    return 0;
}

int getDiagnoses(SimContext &ctx, const TelvarGetOvertempDiagnosisRequestMessage &req,
                 TelvarGetOvertempDiagnosisResponseMessage &resp)
{
    int code = 0;
    if (!visiblePerson(ctx, req.get_personId(), &code))
        return code;
    SimRowQuery query;
    query.collection = simcollection::kAlarmDetail;
    // The type key of an alarm detail is the person of a confirmed over-temperature, so alarms not
    // confirmed for this person do not appear.
    query.types = std::vector<qint64>{req.get_personId()};
    query.pageNo = req.get_pageNum();
    // Brought into range without an error: 0 becomes 1 and 5000 becomes 1000.
    query.pageSize = std::clamp(req.get_pageSize(), 1, kMaxPageSize);
    SimPage<SimAlarmDetail> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    const auto &alarms = ctx.store.table<TelvarAlarmMessage>(simcollection::kAlarm);
    for (const SimAlarmDetail &d : page.items) {
        OvertempDiagnosisInfo info;
        info.iau_uid = d.get_server_uid();
        info.snap_url = d.get_snap().get_snap_url();
        info.reason_type = d.get_reason_id();
        // The temperature the operator confirmed, else the one measured.
        info.temperature = d.get_actual_temperature() > 0.0 ? d.get_actual_temperature() : d.get_snap().get_temperature();
        info.time = d.get_alarm_time();
        // A detail shares its alarm's id. When the alarm is no longer stored, the diagnosis is
        // still listed, without channel and handler.
        if (const TelvarAlarmMessage *a = alarms.find(d.get_id())) {
            info.channel_uid = a->get_uid();
            info.handler = a->get_accepter();
            // Processed before the details kept the alarm's time.
            if (info.time.empty())
                info.time = a->get_alarm_time();
        }
        resp.diagnosisList.push_back(info);
    }
    resp.totalCount = page.totalCount;
    return 0;
}

int getReadings(SimContext &ctx, const TelvarGetPersonTempRequestMessage &req, TelvarGetPersonTempResponseMessage &resp)
{
    int code = 0;
    if (!visiblePerson(ctx, req.get_personId(), &code))
        return code;
    // Parsed to check the form and the span; the query below uses the request's own text. That
    // works because a time in this form sorts as text in the order of time.
    const QDateTime from = QDateTime::fromString(QString::fromStdString(req.get_startTime()), QLatin1String(kTimeFormat));
    // daysTo counts changes of date and not full 24 hours, so 23:00 to 01:00 of the next day is
    // one day.
    const QDateTime to = QDateTime::fromString(QString::fromStdString(req.get_endTime()), QLatin1String(kTimeFormat));
    // At most a month: a trend shows a week.
    if (!from.isValid() || !to.isValid() || to < from || from.daysTo(to) > 31)
        return TelvarError::InvalidParam;
    SimRowQuery query = readingsQuery(req.get_personId());
    // The snapshots' time keys: the time, then a mark below every character of a time.
    query.timeFrom = QString::fromStdString(req.get_startTime());
    query.timeTo = QString::fromStdString(req.get_endTime()) + QLatin1Char(kTimeEnd) + QLatin1Char('~');
    // With more readings than this in the span, the oldest are the ones left out, as the index
    // starts at the newest.
    query.pageSize = kMaxReadings;
    SimPage<SimFaceSnap> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    // Newest first from the index; the answer runs oldest first.
    for (auto it = page.items.rbegin(); it != page.items.rend(); ++it) {
        PersonTempRecord r;
        r.time = it->get_info().get_snap_time();
        r.temperature = it->get_info().get_temperature();
        resp.recordList.push_back(r);
    }
    return 0;
}

// The persons of the demo's archives: the first of the face libraries.
std::vector<SimAiPerson> demoPersons(SimSeedPlan &plan)
{
    const std::vector<SimAiPerson> &all = plan.rows<SimAiPerson>(simcollection::kAiPerson);
    // A copy, and at most as many as the plan holds. Both seed functions derive their values from
    // a person's position in this list, so the persons must be in the plan, in the same order,
    // before either runs.
    return std::vector<SimAiPerson>(all.begin(), all.begin() + std::min<ptrdiff_t>(kDemoPersons, ptrdiff_t(all.size())));
}

} // namespace

namespace simthermal {

void registerHealthHandlers(SimHandlerRegistry &registry)
{
    // One right for all four requests opens the page's functions; which persons they reach is
    // decided in the handlers by the library.
    const SimRight health(SimAccess::SignedIn, FunctionHealthArchive);
    registry.add<TelvarGetHealthArchiveRequestMessage, TelvarGetHealthArchiveResponseMessage>(health, getArchive);
    registry.add<TelvarAddHealthArchiveRequestMessage, TelvarAddHealthArchiveResponseMessage>(health, addArchive);
    registry.add<TelvarGetOvertempDiagnosisRequestMessage, TelvarGetOvertempDiagnosisResponseMessage>(health,
                                                                                                      getDiagnoses);
    registry.add<TelvarGetPersonTempRequestMessage, TelvarGetPersonTempResponseMessage>(health, getReadings);
}

void registerHealthCollections(SimCollectionRegistry &collections)
{
    // These key functions fix what the key slots mean to the queries above; a change to one has to
    // be made in the queries that use it as well.
    collections.addKeyed<HealthArchiveEntry>(simcollection::kHealthEntry, 1, entryKeys);
    collections.addKeyed<SimHealthPerson>(simcollection::kHealthPerson, 1, personKeys);
}

void seedHealthDemo(SimSeedPlan &plan)
{
    const QDateTime now = QDateTime::currentDateTime();
    const auto text = [](const QDateTime &t) { return t.toString(QLatin1String(kTimeFormat)).toStdString(); };
    auto &entries = plan.rows<HealthArchiveEntry>(simcollection::kHealthEntry);
    auto &rows = plan.rows<SimHealthPerson>(simcollection::kHealthPerson);
    const std::vector<SimAiPerson> persons = demoPersons(plan);
    for (size_t n = 0; n < persons.size(); ++n) {
        const SimAiPerson &person = persons[n];
        const int seed = int(n);
        const int id = person.get_id();
        SimHealthPerson row;
        row.id = id;
        row.group_id = person.get_person().get_archive_group_id();
        row.name = person.get_person().get_name();
        row.certificate_no = person.get_person().get_certificate_no();
        // One to three examinations, a few months apart, the newest last.
        const int exams = 1 + seed % 3;
        // Counts down so that the oldest is written first: it gives the row its creation time.
        for (int e = exams - 1; e >= 0; --e) {
            HealthArchiveEntry entry;
            entry.obj_id = id;
            // Person 5 has three examinations, 205, 115 and 25 days back, each five hours earlier
            // in the day than now.
            entry.update_time = text(now.addDays(-20 - 90 * e - seed).addSecs(-3600 * (seed % 7)));
            entry.height = float(155 + (seed * 7) % 35) + (seed % 2 ? 0.5f : 0.0f);
            entry.weight = float(48 + (seed * 5) % 40 + e);
            // Whole tenths from 4.0 to 5.0, values that validEyesight would accept from a request
            // as well.
            entry.left_eyesight = float(40 + (seed + e) % 11) / 10.0f;
            entry.right_eyesight = float(40 + (seed * 3 + e) % 11) / 10.0f;
            entry.past_medical = seed % 4 == 0 ? "Asthma" : (seed % 5 == 0 ? "Appendectomy" : "None");
            entry.family_medical = seed % 3 == 0 ? "Hypertension" : "None";
            entries.push_back(entry);
            if (row.create_time.empty())
                row.create_time = entry.update_time;
        }
        // The latest reading comes from the face snapshots (refreshHealthRows).
        rows.push_back(row);
    }
}

// Returns the alarms it adds so that seedDemo can add one thermal check for each. Persons,
// servers, devices, channels and the alarm area's alarms have to be in the plan before.
std::vector<TelvarAlarmMessage> seedHealthMeasurementsDemo(SimSeedPlan &plan)
{
    const QDateTime now = QDateTime::currentDateTime();
    const auto text = [](const QDateTime &t) { return t.toString(QLatin1String(kTimeFormat)).toStdString(); };
    std::map<int, std::string> serverUids;
    for (const TelvarServer &s : plan.rows<TelvarServer>(simcollection::kServer))
        serverUids[s.get_id()] = s.get_server_uid();
    std::map<int, const TelvarDevice *> devices;
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice))
        devices[d.get_id()] = &d;
    // The analysed cameras that measure a temperature take the faces; the
    // channels that raise over-temperature alarms raise the fevers.
    struct Camera
    {
        // Both pointers lead into the plan's own rows; they hold because this function adds no
        // channels or devices.
        const TelvarChannel *channel;
        const TelvarDevice *device;
    };
    std::vector<Camera> cameras;
    std::vector<Camera> raisers;
    for (const TelvarChannel &c : plan.rows<TelvarChannel>(simcollection::kChannel)) {
        const auto d = devices.find(c.get_device_id());
        // Leaves out channels whose device is unknown or not in state 1, decoder outputs, and
        // channels without a positive id.
        if (d == devices.end() || d->second->get_device_state() != 1 || DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::DecoderOutput) || c.get_id() <= 0)
            continue;
        const TelvarDevice *device = d->second;
        // The server must be known here, because its uid is later looked up for every snapshot
        // taken by the camera.
        if (device->get_iau_id() > 0 && serverUids.count(device->get_iau_id())
            && simMeasuresTemperature(device->get_device_type_id()))
            cameras.push_back({&c, device});
        if (simDeviceRaises(device->get_device_type_id(), kOverTemperatureCode))
            raisers.push_back({&c, device});
    }
    std::vector<TelvarAlarmMessage> raised;
    // Without a camera no snapshot can be made, and the choice of a camera further down divides by
    // their number.
    if (cameras.empty())
        return raised;
    std::vector<int> reasons;
    for (const TelvarOverTemperatureReason &r : plan.rows<TelvarOverTemperatureReason>(simcollection::kOverTempReason))
        reasons.push_back(r.get_id());
    auto &alarms = plan.rows<TelvarAlarmMessage>(simcollection::kAlarm);
    // One below the first id, since the id is raised before use: the first alarm gets 200001, or
    // one more than the highest id already in the plan.
    int alarmId = kHealthAlarmFirstId - 1;
    for (const TelvarAlarmMessage &a : alarms)
        alarmId = std::max(alarmId, a.get_id());
    auto &snaps = plan.rows<SimFaceSnap>(simcollection::kFaceSnap);
    auto &details = plan.rows<SimAlarmDetail>(simcollection::kAlarmDetail);
    const std::vector<SimAiPerson> persons = demoPersons(plan);
    // Each person's face as the cameras saw it, alone in its scene: one
    // picture of each, carrying the features the searches by picture compare.
    const std::vector<simface::Features> faces = simface::identities(int(persons.size()), 20261219u);
    for (size_t n = 0; n < persons.size(); ++n) {
        const SimAiPerson &person = persons[n];
        const int seed = int(n);
        // Varied by the person's id: a person looks the same in all their snapshots but differs a
        // little from the identity they are compared with.
        const simface::Features features = simface::jittered(faces[n], unsigned(person.get_id()));
        // The id makes the names unique a person; all snapshots of the person share the two files.
        const QString picture = QStringLiteral("%1/health_%2").arg(QLatin1String(kSimSnapFolder)).arg(person.get_id());
        const std::string faceUrl = QString(picture + QStringLiteral("_face.jpg")).toStdString();
        const std::string sceneUrl = QString(picture + QStringLiteral("_scene.jpg")).toStdString();
        // Drawn into the scene and reported as the face's position in each snapshot; both must
        // come from the same box for the frame to fit the face.
        const QRect box(240, 80, 160, 200);
        // Their snapshots say "mask": the pictures show it.
        plan.addFile(QString::fromStdString(faceUrl), simface::drawFace(features, true));
        plan.addFile(QString::fromStdString(sceneUrl),
                     simface::drawScene({{features, box.x(), box.y(), box.width(), box.height(), true}}));
        // Every two hours of the day from 08:00, and days without a reading.
        // A fever is rare: of the dozen fevers the site reads in a working
        // day (the demo's table), one a day is an archive person's, from
        // noon into the afternoon, the six libraries of persons in turn.
        for (int back = 6; back >= 0; --back) {
            const QDate day = now.date().addDays(-back);
            // Person 3, for example, has no reading 6 days ago and yesterday.
            if ((seed + back) % 5 == 4)
                continue;
            // With 36 persons a share is 6. Fewer than six persons give 0, and the test of it
            // below then rules out a fever before the remainder is taken.
            const int library = int(persons.size()) / 6;
            // The first part picks the share, the second the person in it: today it is 0 + 2,
            // person 2, and yesterday 6 + 7 % 6, person 7.
            const bool fever = library > 0 && seed == (back % 6) * library + (5 * back + 2) % library;
            for (int h = 8; h <= 20; h += 2) {
                const QDateTime when(day, QTime(h, (seed * 7 + h) % 60));
                // The later hours of the day lie in the future as well, so the day ends here.
                if (when > now)
                    break;
                const Camera &camera = cameras[size_t(seed + back + h) % cameras.size()];
                SimFaceSnap snap;
                snap.device_id = camera.device->get_id();
                snap.iau_id = camera.device->get_iau_id();
                TelvarSearchSnapFaceInfo &info = snap.info;
                info.iau_uid = serverUids[snap.iau_id];
                info.channel_uid = camera.channel->get_channel_uid();
                info.snap_time = text(when);
                info.mask = 1;
                info.face_url = faceUrl;
                info.scene_url = sceneUrl;
                info.face_x = box.x();
                info.face_y = box.y();
                info.face_width = box.width();
                info.face_height = box.height();
                snap.features.assign(features.begin(), features.end());
                // Fever readings start from 37.6, 37.8 and 38.0 at 12, 14 and 16 o'clock, the
                // others from 36.2. Up to 0.5 is added, so a fever lies above the limit throughout
                // and an ordinary reading reaches 36.7 at most.
                info.temperature = (fever && h >= 12 && h <= 16 ? 37.6 + 0.1 * (h - 12) : 36.2)
                                   + 0.1 * ((seed + h + back) % 6);
                info.temperature_level = simThermalCategory(info.temperature, info.temperature >= kOverTemperature);
                info.archive = person.get_person();
                // Compares the varied face with the person's own identity, so the value comes from
                // the features and is not made up.
                info.similarity = simface::similarity(features, faces[n]);
                snaps.push_back(snap);
                // Noon is the first feverish hour, so one alarm stands for the whole day. It is
                // also what lets calmUndiagnosedDemoFevers leave the day's fever readings as they
                // are.
                if (!fever || h != 12 || raisers.empty())
                    continue;
                // The day's first feverish reading raised an alarm, which an
                // operator confirmed: a day seeded before its later readings
                // keeps its fever's diagnosis.
                const Camera &raiser = raisers[size_t(seed) % raisers.size()];
                TelvarAlarmMessage alarm;
                alarm.id = ++alarmId;
                alarm.uid = raiser.channel->get_channel_uid();
                alarm.device_id = raiser.device->get_id();
                alarm.channel_id = raiser.channel->get_id();
                alarm.channel_name = raiser.channel->get_channel_name();
                alarm.device_name = raiser.device->get_device_name();
                alarm.device_type_code = raiser.device->get_device_type_id();
                alarm.alarm_type_code = kOverTemperatureCode;
                // The reading's own time, so that alarm and snapshot fall on the same day when
                // fevers are matched to diagnoses.
                alarm.alarm_time = info.snap_time;
                alarm.alarm_status = kProcessed;
                alarm.accepter = "admin";
                alarm.accept_time = text(when.addSecs(600));
                alarm.alarm_note = "Checked on site";
                alarms.push_back(alarm);
                // The detail takes the alarm's id: getDiagnoses finds the alarm by it, and
                // seedDemo the measured temperature.
                details.push_back(simDemoOverTemperatureDetail(
                        alarm.get_id(), person.get_person(), info.temperature,
                        reasons.empty() ? telvar::kUnsetInt : reasons[size_t(seed) % reasons.size()], alarm.alarm_time));
                raised.push_back(alarm);
            }
        }
    }
    return raised;
}

int calmUndiagnosedDemoFevers(SimStore &store)
{
    const QString marker = QStringLiteral("thermal_fevers_diagnosed");
    // The marker lets this run once a store; later starts return here without going through the
    // snapshots.
    if (!store.meta(marker).isEmpty())
        return 0;
    // A store not seeded with the demo holds readings that must not be altered. It is marked as
    // well, so the question is settled for later starts.
    if (store.meta(QStringLiteral("seeded")) != QLatin1String("demo")) {
        store.setMeta(marker, QStringLiteral("1"));
        return 0;
    }
    const std::set<std::pair<int, std::string>> diagnosed = simOverTemperaturePersonDays(store);
    auto &snaps = store.table<SimFaceSnap>(simcollection::kFaceSnap);
    std::vector<SimFaceSnap> calmed;
    // Collects the changed rows first and writes them afterwards, so the table is not altered
    // while it is walked.
    snaps.forEach([&](const SimFaceSnap &f) {
        const TelvarSearchSnapFaceInfo &info = f.get_info();
        // The first ten characters are the date, so one diagnosis keeps all of the person's fevers
        // of that day. Snapshots that matched nobody are left alone.
        if (info.get_archive().get_id() <= 0 || info.get_temperature() < kOverTemperature
            || diagnosed.count({info.get_archive().get_id(), info.get_snap_time().substr(0, 10)}))
            return;
        SimFaceSnap row = f;
        // 36.0 to 37.17 degrees, as the face seed draws them now.
        row.info.temperature = 36.0 + 0.03 * (unsigned(f.get_id()) % 40);
        // The new temperature stays below the limit, so the level is worked out without the
        // over-temperature state; leaving the old level would contradict the reading.
        row.info.temperature_level = simThermalCategory(row.info.temperature, false);
        calmed.push_back(row);
    });
    bool ok = true;
    store.transaction([&] {
        // update stands before ok in the condition, so one failed row does not keep the rest from
        // being written.
        for (const SimFaceSnap &row : calmed)
            ok = snaps.update(row) && ok;
    });
    if (!ok)
        qWarning() << "sim: the demo faces' undiagnosed fevers were not all calmed";
    // Set after a failed update too, so the pass is not repeated. The number returned is that of
    // the rows chosen.
    store.setMeta(marker, QStringLiteral("1"));
    return int(calmed.size());
}

void calmUndiagnosedDemoFevers(SimServer &server)
{
    // Has to run before refreshHealthRows, as simArea_thermal orders it, so that the search rows
    // take over the calmed temperatures.
    calmUndiagnosedDemoFevers(server.store());
}

void refreshHealthRows(SimServer &server)
{
    SimStore &store = server.store();
    auto &rows = store.table<SimHealthPerson>(simcollection::kHealthPerson);
    std::vector<SimHealthPerson> changed;
    // Takes the newest stored snapshot even if the row names a later time, unlike noteFaceSnap,
    // which moves forward only. A person without a reading keeps the row as it is.
    rows.forEach([&](const SimHealthPerson &row) {
        SimFaceSnap latest;
        if (!latestReading(store, row.get_id(), &latest))
            return;
        const TelvarSearchSnapFaceInfo &info = latest.get_info();
        // The temperature is compared along with the time, because calming a fever changes the
        // reading and leaves its time.
        if (info.get_snap_time() == row.get_temperature_time() && info.get_temperature() == row.get_temperature())
            return;
        SimHealthPerson updated = row;
        updated.temperature = info.get_temperature();
        updated.temperature_time = info.get_snap_time();
        changed.push_back(updated);
    });
    if (changed.empty())
        return;
    store.transaction([&] {
        for (const SimHealthPerson &row : changed)
            rows.update(row);
    });
}

} // namespace simthermal

void simthermal::noteFaceSnap(SimStore &store, const SimFaceSnap &snap)
{
    const TelvarSearchSnapFaceInfo &info = snap.get_info();
    // The same condition as readingsQuery, a matched person and at least a tenth of a degree, so
    // the row shows a reading that the history lists too.
    if (info.get_archive().get_id() <= 0 || !measured(info.get_temperature()))
        return;
    auto &rows = store.table<SimHealthPerson>(simcollection::kHealthPerson);
    // Updates a row but does not create one: persons without an archive have none. An empty stored
    // time is below every other, so the first reading is taken, and one of the same second
    // replaces the stored one.
    const SimHealthPerson *row = rows.find(info.get_archive().get_id());
    // A snapshot stamped before the latest reading (a late report) changes nothing.
    if (!row || info.get_snap_time() < row->get_temperature_time())
        return;
    // The change is made on a copy and handed to update, which stores the row under its new time.
    SimHealthPerson updated = *row;
    updated.temperature = info.get_temperature();
    updated.temperature_time = info.get_snap_time();
    rows.update(updated);
}
