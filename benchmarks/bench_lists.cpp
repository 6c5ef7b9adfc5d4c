// Every paged list that grows, at two sizes of its store: for each list, its
// rows stored in the simulator (copies of a demo row), then pages 2, the
// middle one and the last asked through the SDK and their answers read,
// each beside the same page straight from an indexed SQLite table of the
// same number of rows (baselines/sqlitelistpage), interleaved, medians of
// seven. A page of the project within twice its baseline's time is the
// target: a plain query's deep pages grow with their offset, so the ratio,
// not the time, says whether the list is flat in its store's size. Each
// list's rows go again before the next list's are stored.
//
//   kelvane-lists-bench                 10,000 and 1,000,000 rows a list
//   kelvane-lists-bench --rows N        N rows a list only
//   kelvane-lists-bench --list <text>   the lists whose name holds the text

#include "benchmarks/baselines/sqlitelistpage.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "dm/thermalrecords.h"
#include "dm/userrecords.h"
#include "message/accessterminalmessages.h"
#include "message/aimessages.h"
#include "message/aisyncmessages.h"
#include "message/alarmmessages.h"
#include "message/platemessages.h"
#include "message/snapmessages.h"
#include "message/thermalmessages.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/access/terminalparts.h"
#include "sim/handlers/ai/strangers.h"
#include "sim/handlers/aisync.h"
#include "sim/handlers/simcollections.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/snaprecords.h"
#include "sim/records/structsnaprecords.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {
constexpr double kPageRatioTarget = 2.0;
// An odd count, so the median is one of the measured times and not a mean of two: of seven sorted
// samples it is the one at index 3, with three below it and three above.
constexpr int kRepeats = 7;
// Both sides are asked for pages of this size, and benchList works out the number of the last page
// from it, so the two must stay the same value.
constexpr int kPageSize = 50;
// Every field has a fixed width and the largest unit comes first, so comparing two of these texts
// as strings gives the same order as comparing their times. The baseline's rows and its range
// bounds are written in this form for the lists searched by time text.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Takes the samples by value because sorting reorders them. For an even count it gives the upper
// of the two middle samples: {1, 2, 3, 4} gives 3.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // An empty list gives 0, which keeps the index inside the vector.
    return v.empty() ? 0 : v[v.size() / 2];
}

// One list: how its rows are stored and removed again, how a page is asked,
// and what the baseline's rows and query are.
struct ListBench
{
    // Used in the report's titles and matched by the --list option, so a change here changes which
    // text picks the list.
    std::string name;
    // Stores rows copies (in one transaction); the bytes of one stored record.
    std::function<int(SimTables &, int rows)> seed;
    // Removes what seed stored.
    std::function<void(SimTables &)> drop;
    // The time and key of the baseline's row i of rows.
    std::function<void(int i, int rows, QString *time, qint64 *key)> baselineRow;
    // Asks a page through the SDK: the rows received and the total count,
    // or false on an error.
    std::function<bool(int handle, int pageNo, int pageSize, int *rows, int *total)> ask;
    // The key the baseline's query is given. It has to equal the key that baselineRow writes, or
    // the baseline's totals would not match the project's. The alarm history and the operation log
    // leave it unset, since their requests name no camera, type or other single owner.
    std::optional<qint64> baselineKey;
    // A page asked before the rows are stored, for a list that does its own
    // work on the first one (the strangers take in the faces taken so far).
    bool askFirst = false;
    // The baseline's time range, as text in the same form as the times baselineRow writes. Both
    // ends stay empty for the persons, the strangers and the sync failures, whose requests carry
    // no time range.
    QString from;
    QString to;
    bool newestFirst = true;
};

// Copies of model stored under new ids, vary giving each its own fields; the
// ids kept for the drop.
template<class T>
int storeCopies(SimTables &store, const QString &collection, T model, int rows, const std::function<void(T &, int)> &vary,
                std::vector<int> *ids)
{
    // The same model object is changed and inserted again for each row, so whatever vary leaves
    // alone carries over from the row before. A vary must therefore assign its fields outright
    // from i and never add to what is there, or the rows would grow as the loop goes on.
    auto &table = store.table<T>(collection);
    ids->clear();
    // Up to a million ids are kept, so the room is taken once instead of by repeated growth inside
    // the timed seeding.
    ids->reserve(size_t(rows));
    store.transaction([&] {
        for (int i = 0; i < rows; ++i) {
            // The copied row came with the id of the demo row, and after the first pass the model
            // must not carry an id into the next insert either, so it is unset each time. The id
            // that counts is the one insert returns.
            model.id = telvar::kUnsetInt;
            vary(model, i);
            ids->push_back(table.insert(model));
        }
    });
    // The size is that of the last copy, after its vary, not of the demo row it started from.
    // benchList hands it to the baseline as the record size for its rows, so fields that vary
    // clears or lengthens are counted as they are stored.
    return int(model.toCbor().size());
}

// Removes by the ids kept when the copies were stored, so the demo world's own rows in the same
// collection stay where they are.
template<class T>
void dropCopies(SimTables &store, const QString &collection, std::vector<int> *ids)
{
    auto &table = store.table<T>(collection);
    store.transaction([&] {
        for (const int id : *ids)
            table.remove(id);
    });
    // Emptied so that a second drop removes nothing and the next, larger size starts from an empty
    // list.
    ids->clear();
}

// A list over the copies of the first stored row of T that keep (none: the
// list is left out), with its own seed and drop.
template<class T>
bool copiesOf(SimTables &store, const QString &collection, const std::function<bool(const T &)> &keep,
              const std::function<void(T &, int i, int rows)> &vary, ListBench *list,
              std::optional<T> fallback = std::nullopt)
{
    // The row found serves only as the model; keep is not used again when the copies are stored. A
    // list that asks for one camera or device must therefore have keep select a row that already
    // has it, or have vary set it on each copy.
    const T *first = store.table<T>(collection).findFirst(keep);
    if (!first && !fallback)
        return false;
    // The seed and the drop are separate function objects, and both are copied or moved along with
    // their ListBench. Sharing one vector lets the drop see the ids the seed stored, whichever
    // copy of the list is used.
    auto ids = std::make_shared<std::vector<int>>();
    // The row is copied into the function here, because the seed runs later, after other lists
    // have added and removed rows. The captured copy is not changed by a run: storeCopies takes
    // its own, so the second size starts from the same row as the first. The inner lambda adds the
    // row count that vary needs to work out its step.
    list->seed = [collection, model = first ? *first : *fallback, vary, ids](SimTables &store, int rows) {
        return storeCopies<T>(store, collection, model, rows, [&](T &row, int i) { vary(row, i, rows); }, ids.get());
    };
    list->drop = [collection, ids](SimTables &store) { dropCopies<T>(store, collection, ids.get()); };
    return true;
}

// The rows of a list spread over the week before now, one a step apart.
struct Week
{
    // Must stay declared before first, since members are initialised in the order of their
    // declaration and first is computed from it. The moment is taken once, and copies of the Week
    // keep it, so stored rows, requests and baseline all speak of the same week however long the
    // run takes.
    QDateTime now = QDateTime::currentDateTime();
    // The multiplication starts from a 64-bit i: at a million rows the product reaches about 605
    // billion, far past 32 bits. With 10,000 rows the step is 60.48 seconds, so rows 0, 1 and 2
    // lie 0, 60 and 120 seconds after first. With 1,000,000 it is 0.6048 seconds, so rows 0 and 1
    // share a second, and a list needs more than the time to order its rows. The max guards the
    // division when rows is 0.
    qint64 first = now.toSecsSinceEpoch() - 7 * 24 * 3600;
    // Row i of rows, as seconds and as text.
    qint64 second(int i, int rows) const { return first + qint64(i) * 7 * 24 * 3600 / std::max(rows, 1); }
    QString text(int i, int rows) const
    {
        return QDateTime::fromSecsSinceEpoch(second(i, rows)).toString(kTimeFormat);
    }
    // Within the last day of the week (what is kept a few days only).
    QString lastDay(int i, int rows) const
    {
        // Row 0 lies 24 hours before now and row rows/2 twelve hours before; the last row stays
        // one step short of now. At 10,000 rows the step is 8.64 seconds.
        return QDateTime::fromSecsSinceEpoch(now.toSecsSinceEpoch() - 24 * 3600 + qint64(i) * 24 * 3600 / std::max(rows, 1))
                .toString(kTimeFormat);
    }
    // A day earlier than the first row and, below, an hour later than now. The range leaves none
    // of the copies out, so a list's total can be checked against the number of rows stored.
    QString from() const { return now.addDays(-8).toString(kTimeFormat); }
    QString to() const { return now.addSecs(3600).toString(kTimeFormat); }
};

// The ask functions fill in rows and total from the response whatever this returns, so a caller
// has to look at the result before it trusts the counts.
template<class Req, class Resp>
bool askPage(int handle, Req &req, Resp &resp)
{
    return DAX_SendReqAndRecvResp(handle, req, resp) == 0;
}

// A page of the week's history alarms of these types and channels (empty:
// every one).
std::function<bool(int, int, int, int *, int *)> askHistoryAlarms(const Week &week, std::vector<int> types,
                                                                  std::vector<std::string> uids)
{
    // Everything is captured by value, since the function returned lives on in its ListBench long
    // after the arguments are gone. Both alarm lists use it: the history passes empty types and
    // channels, the narrow search one of each.
    return [week, types, uids](int handle, int pageNo, int pageSize, int *rows, int *total) {
        TelvarListHistoryAlarmsRequestMessage req;
        req.set_start_time(week.from().toStdString());
        req.set_end_time(week.to().toStdString());
        req.set_alarm_type_codes(types);
        req.set_channel_uids(uids);
        req.set_page_no(pageNo);
        req.set_page_size(pageSize);
        TelvarListHistoryAlarmsResponseMessage resp;
        const bool ok = askPage(handle, req, resp);
        *rows = int(resp.get_alarms().size());
        *total = resp.get_total_count();
        return ok;
    };
}

// The lists, in the demo world: each list that finds its demo row.
std::vector<ListBench> allLists(SimFixture &fixture, Report &report)
{
    // Filled by reference from inside runTables and returned right after it, so this relies on the
    // callback having finished when runTables returns. The demo rows are read in this one call,
    // before any list has stored its copies.
    std::vector<ListBench> lists;
    const Week week;
    fixture.sim().runTables([&](SimTables &store) {
        // A list without its demo row is reported as a failure and left out, and the others still
        // run. It takes the list by value because each block's list is a local that is not needed
        // again.
        const auto add = [&](ListBench list, bool found) {
            if (found)
                lists.push_back(std::move(list));
            else
                report.fail(list.name + ": no demo row to copy");
        };
        // Gives every baseline row the key 1, as if the whole table belonged to one camera. Lists
        // with baselineKey 1 thus match all its rows, just as every copy they store belongs to the
        // camera they ask for. The row count passed in is the list's total, not only the copies.
        const auto timed = [week](int i, int rows, QString *time, qint64 *key) {
            *time = week.text(i, rows);
            *key = 1;
        };

        {
            ListBench alarms;
            alarms.name = "alarms (history)";
            alarms.from = week.from();
            alarms.to = week.to();
            alarms.baselineRow = timed;
            const bool found = copiesOf<TelvarAlarmMessage>(
                    store, simcollection::kAlarm, [](const TelvarAlarmMessage &) { return true; },
                    [week](TelvarAlarmMessage &a, int i, int rows) {
                        // Cycles through the six codes 201 to 206: row 0 gets 201, row 5 gets 206
                        // and row 6 gets 201 again. The request of this list names no type, so all
                        // six are in its answer.
                        a.alarm_type_code = 201 + i % 6;
                        a.alarm_status = 0;
                        a.alarm_time = week.text(i, rows).toStdString();
                    },
                    &alarms);
            alarms.ask = askHistoryAlarms(week, {}, {});
            // The demo's own alarms are spread over the same week.
            alarms.baselineKey.reset();
            add(alarms, found);
        }

        {
            // The search by class and camera: one alarm type of one camera.
            ListBench alarms;
            alarms.name = "alarms of one type on one camera";
            alarms.from = week.from();
            alarms.to = week.to();
            alarms.baselineKey = 1;
            alarms.baselineRow = timed;
            // The request has to name a camera, so an alarm without a uid cannot serve as the
            // model. The copies keep the uid of the row found, which is why the search below asks
            // for exactly that uid.
            const TelvarAlarmMessage *first = store.table<TelvarAlarmMessage>(simcollection::kAlarm).findFirst(
                    [](const TelvarAlarmMessage &a) { return !a.get_uid().empty(); });
            const std::string uid = first ? first->get_uid() : std::string();
            constexpr int kType = 201;
            // With no such alarm the second half is not run, so the list has no seed or drop; add
            // then reports it and does not keep it.
            const bool found = first
                               && copiesOf<TelvarAlarmMessage>(
                                       store, simcollection::kAlarm,
                                       [uid](const TelvarAlarmMessage &a) { return a.get_uid() == uid; },
                                       [week](TelvarAlarmMessage &a, int i, int rows) {
                                           // The same type on each copy, so all the copies match
                                           // the search and the total cannot be below the number
                                           // stored.
                                           a.alarm_type_code = kType;
                                           a.alarm_status = 0;
                                           a.alarm_time = week.text(i, rows).toStdString();
                                       },
                                       &alarms);
            alarms.ask = askHistoryAlarms(week, {kType}, {uid});
            add(alarms, found);
        }

        {
            ListBench snaps;
            snaps.name = "thermal snapshots of one channel";
            snaps.from = week.from();
            snaps.to = week.to();
            snaps.baselineKey = 1;
            snaps.baselineRow = timed;
            const TelvarThermalSnap *first = store.table<TelvarThermalSnap>(simcollection::kThermalSnap).findFirst(
                    [](const TelvarThermalSnap &) { return true; });
            // Read from the same first row that copiesOf takes as its model below, as both accept
            // any row. The copies keep its channel, so the request finds all of them; narrowing
            // one of the two searches alone would break that.
            const std::string channel = first ? first->get_channel_uid() : std::string();
            const bool found = copiesOf<TelvarThermalSnap>(
                    store, simcollection::kThermalSnap, [](const TelvarThermalSnap &) { return true; },
                    [week](TelvarThermalSnap &t, int i, int rows) {
                        t.snap_time = week.text(i, rows).toStdString();
                        // Rows 0, 9, 18 and so on are marked, 1,112 of 10,000. The request does
                        // not filter on it, so it varies the records without changing the total.
                        t.over_temperature = i % 9 == 0;
                    },
                    &snaps);
            snaps.ask = [channel, week](int handle, int pageNo, int pageSize, int *rows, int *total) {
                TelvarGetThermalSnapRequestMessage req;
                req.set_channel_uids({channel});
                req.set_start_time(week.from().toStdString());
                req.set_end_time(week.to().toStdString());
                req.set_page_no(pageNo);
                req.set_page_size(pageSize);
                TelvarGetThermalSnapResponseMessage resp;
                const bool ok = askPage(handle, req, resp);
                *rows = int(resp.get_snaps().size());
                *total = resp.get_total_count();
                return ok;
            };
            add(snaps, found);
        }

        {
            ListBench logs;
            logs.name = "operation log";
            // This list's times are whole seconds since 1970, not date texts, so its bounds are
            // written as numbers. They are the same two values the request below sends: a day
            // before the first row and an hour after now.
            logs.from = QString::number(week.first - 24 * 3600);
            logs.to = QString::number(week.now.toSecsSinceEpoch() + 3600);
            // Times of the same width sort as numbers.
            logs.baselineRow = [week](int i, int rows, QString *time, qint64 *key) {
                *time = QString::number(week.second(i, rows));
                *key = 0;
            };
            const bool found = copiesOf<TelvarOperationLog>(
                    store, simcollection::kOperationLog, [](const TelvarOperationLog &) { return true; },
                    [week](TelvarOperationLog &e, int i, int rows) {
                        e.log_type = i % 4;
                        e.content = "bench entry " + std::to_string(i);
                        e.log_time = week.second(i, rows);
                    },
                    &logs, [] {
                        TelvarOperationLog entry;
                        entry.user_id = 1;
                        entry.user_name = "admin";
                        entry.module = "Bench";
                        entry.peer_address = "127.0.0.1";
                        return entry;
                    }());
            // The bounds are worked out when the function is created and kept as 64-bit seconds,
            // so each page of each repeat asks for the same range.
            logs.ask = [from = week.first - 24 * 3600, to = week.now.toSecsSinceEpoch() + 3600](
                               int handle, int pageNo, int pageSize, int *rows, int *total) {
                TelvarQueryLogRequestMessage req;
                req.set_start_time(from);
                req.set_end_time(to);
                req.set_page_no(pageNo);
                req.set_page_size(pageSize);
                TelvarQueryLogResponseMessage resp;
                const bool ok = askPage(handle, req, resp);
                *rows = int(resp.get_logs().size());
                *total = resp.get_total_count();
                return ok;
            };
            add(logs, found);
        }

        {
            ListBench persons;
            persons.name = "persons of one face library";
            persons.newestFirst = false;
            // Zero stands for no library found. forEach goes on to the end, so the test of library
            // inside it is what keeps the first group of type 1 instead of the last.
            int library = 0;
            store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).forEach([&](const TelvarArchiveGroup &g) {
                if (!library && g.get_archive_group_type() == 1)
                    library = g.get_id();
            });
            // The library's real id serves as the key here, written by baselineRow and asked for
            // by the baseline's query. The time is left untouched, as this list has no range and
            // is not ordered newest first.
            persons.baselineKey = library;
            persons.baselineRow = [library](int, int, QString *, qint64 *key) { *key = library; };
            const bool found = library
                               && copiesOf<SimAiPerson>(
                                       store, simcollection::kAiPerson, [](const SimAiPerson &) { return true; },
                                       [library](SimAiPerson &p, int i, int) {
                                           // Any stored person will do as the model, because the
                                           // library is set on each copy. Without this the copies
                                           // would stay in the model's own library, and the
                                           // request could miss them.
                                           p.person.archive_group_id = library;
                                           p.person.name = "Bench person " + std::to_string(i);
                                           // A different number for each row, always nine digits:
                                           // row 0 gets 100000000 and row 999,999 gets 100999999.
                                           p.person.certificate_no = std::to_string(100000000 + i);
                                       },
                                       &persons);
            persons.ask = [library](int handle, int pageNo, int pageSize, int *rows, int *total) {
                TelvarGetArchiveRequestMessage req;
                req.set_list_group_id({library});
                req.set_page_no(pageNo);
                req.set_page_size(pageSize);
                TelvarGetArchiveResponseMessage resp;
                const bool ok = askPage(handle, req, resp);
                *rows = int(resp.get_archives().size());
                *total = resp.get_total_count();
                return ok;
            };
            add(persons, found);
        }

        {
            ListBench strangers;
            strangers.name = "strangers of one camera";
            strangers.baselineKey = 1;
            strangers.askFirst = true;
            strangers.baselineRow = timed;
            // Strangers of the camera of the demo's first face.
            const SimFaceSnap *face = store.table<SimFaceSnap>(simcollection::kFaceSnap).findFirst(
                    [](const SimFaceSnap &) { return true; });
            const std::string channel = face ? face->get_info().get_channel_uid() : std::string();
            // A stranger to copy when the store has none yet. It takes only the iau_uid of the
            // face and a name; the channel, the time and the count are set by vary, for this model
            // and for a stored one alike.
            SimStranger model;
            model.iau_uid = face ? face->get_info().get_iau_uid() : std::string();
            model.info.name = "Bench stranger";
            // The face is needed even when a stranger is stored, since the camera in the request
            // comes from it. Without one the list is left out.
            const bool found = face && copiesOf<SimStranger>(
                    store, simcollection::kStranger, [](const SimStranger &) { return true; },
                    [channel, week](SimStranger &r, int i, int rows) {
                        r.features.clear();
                        // The request asks by channel, so each copy is moved to the face's camera
                        // whichever stranger it was copied from.
                        r.last_channel = channel;
                        r.info.last_occur_time = week.lastDay(i, rows).toStdString();
                        // Runs from 1 to 5 and round again, so no copy has a count of zero.
                        r.info.occurs = 1 + i % 5;
                    },
                    &strangers, model);
            strangers.ask = [channel](int handle, int pageNo, int pageSize, int *rows, int *total) {
                TelvarGetTemporaryGroupInfoRequestMessage req;
                ST_TempGroupRetrievalParam p;
                p.set_channel_uids({channel});
                req.set_retrieval_param(p);
                req.set_page_no(pageNo);
                req.set_page_size(pageSize);
                TelvarGetTemporaryGroupInfoResponseMessage resp;
                const bool ok = askPage(handle, req, resp);
                *rows = int(resp.get_temp_groups().size());
                *total = resp.get_total_count();
                return ok;
            };
            add(strangers, found);
        }

        {
            ListBench faces;
            faces.name = "face snapshots of one camera";
            faces.from = week.from();
            faces.to = week.to();
            faces.baselineKey = 1;
            faces.baselineRow = timed;
            // The channel for the request and the model for the copies both come from the first
            // stored face, found by the same condition, so the copies are of the camera asked for.
            const SimFaceSnap *first = store.table<SimFaceSnap>(simcollection::kFaceSnap).findFirst(
                    [](const SimFaceSnap &) { return true; });
            const std::string channel = first ? first->get_info().get_channel_uid() : std::string();
            const bool found = copiesOf<SimFaceSnap>(
                    store, simcollection::kFaceSnap, [](const SimFaceSnap &) { return true; },
                    [week](SimFaceSnap &f, int i, int rows) {
                        // The copies are stored without the model's features; only the time tells
                        // them apart besides their ids.
                        f.features.clear();
                        f.info.snap_time = week.text(i, rows).toStdString();
                    },
                    &faces);
            faces.ask = [channel, week](int handle, int pageNo, int pageSize, int *rows, int *total) {
                TelvarSearchSnapFaceRequestMessage req;
                req.set_channel_uids({channel});
                req.set_start_time(week.from().toStdString());
                req.set_end_time(week.to().toStdString());
                req.set_compare_result(3);
                req.set_page_no(pageNo);
                req.set_page_size(pageSize);
                TelvarSearchSnapFaceResponseMessage resp;
                const bool ok = askPage(handle, req, resp);
                *rows = int(resp.get_faces().size());
                *total = resp.get_total_count();
                return ok;
            };
            add(faces, found);
        }

        {
            ListBench plates;
            plates.name = "plate snapshots of one camera";
            plates.from = week.from();
            plates.to = week.to();
            plates.baselineKey = 1;
            plates.baselineRow = timed;
            constexpr int kPlateSnap = 3;
            const SimStructSnap *first = store.table<SimStructSnap>(simcollection::kStructSnap).findFirst(
                    [](const SimStructSnap &r) { return r.get_info().get_image_type() == kPlateSnap; });
            const std::string channel = first ? first->get_info().get_channel_uid() : std::string();
            const bool found = copiesOf<SimStructSnap>(
                    store, simcollection::kStructSnap,
                    [channel](const SimStructSnap &r) {
                        // Both conditions matter: the request filters on the image type and on the
                        // channel, and vary sets neither, so the model must already have both or
                        // none of its copies would be found.
                        return r.get_info().get_image_type() == kPlateSnap && r.get_info().get_channel_uid() == channel;
                    },
                    [week](SimStructSnap &r, int i, int rows) {
                        r.info.snap_time = week.text(i, rows).toStdString();
                        // Always a B and six digits, from B100000 to B189999. Row 90,000 starts
                        // again at B100000, so at a million rows each plate occurs eleven or
                        // twelve times.
                        r.info.vehicle.plate = "B" + std::to_string(100000 + i % 90000);
                    },
                    &plates);
            plates.ask = [channel, week](int handle, int pageNo, int pageSize, int *rows, int *total) {
                TelvarGetSnapInfoRequestMessage req;
                req.setChnUIDList({channel});
                req.setBeginTime(week.from().toStdString());
                req.setEndTime(week.to().toStdString());
                req.setImageTypeList({kPlateSnap});
                req.set_page_num(pageNo);
                req.set_page_size(pageSize);
                TelvarGetSnapInfoResponseMessage resp;
                const bool ok = askPage(handle, req, resp);
                *rows = int(resp.get_snap_list().size());
                *total = resp.get_total_count();
                return ok;
            };
            add(plates, found);
        }

        {
            ListBench punches;
            punches.name = "punches of one access terminal";
            punches.from = week.from();
            punches.to = week.to();
            punches.baselineKey = 1;
            punches.baselineRow = timed;
            const SimTerminalPunch *first = store.table<SimTerminalPunch>(simcollection::kTerminalPunch).findFirst(
                    [](const SimTerminalPunch &) { return true; });
            // The copies keep the device of the first punch, and the request asks for that device.
            // The 0 is not used in a request, since without a punch the list is not added.
            const int device = first ? first->get_device_id() : 0;
            const bool found = copiesOf<SimTerminalPunch>(
                    store, simcollection::kTerminalPunch, [](const SimTerminalPunch &) { return true; },
                    [week](SimTerminalPunch &p, int i, int rows) {
                        p.punch.punch_time = week.text(i, rows).toStdString();
                        // Only 5,000 different cards: each has two punches at 10,000 rows and 200
                        // at a million.
                        p.punch.card_no = std::to_string(10000000 + i % 5000);
                        p.snapshot.clear();
                    },
                    &punches);
            punches.ask = [device, week](int handle, int pageNo, int pageSize, int *rows, int *total) {
                TelvarGetDeviceHistoryAlarmsRequestMessage req;
                ST_MsgChannelUidInfo info;
                info.set_device_id(device);
                req.set_device_info(info);
                ST_MSGQueryHistoryAlarmReq q;
                q.set_start_time(week.from().toStdString());
                q.set_end_time(week.to().toStdString());
                req.set_query_info(q);
                req.set_page_no(pageNo);
                req.set_page_size(pageSize);
                TelvarGetDeviceHistoryAlarmsResponseMessage resp;
                const bool ok = askPage(handle, req, resp);
                *rows = int(resp.get_records().size());
                *total = resp.get_total_count();
                return ok;
            };
            add(punches, found);
        }

        {
            ListBench fails;
            fails.name = "sync failures of one strategy and panel";
            fails.newestFirst = false;
            fails.baselineKey = 1;
            fails.baselineRow = [](int, int, QString *, qint64 *key) { *key = 1; };
            // A failure of a strategy the signed-in administrator owns.
            const TelvarUser *signedIn = store.table<TelvarUser>(simcollection::kUser).findFirst(
                    [](const TelvarUser &u) { return u.get_user_name() == "admin"; });
            const int admin = signedIn ? signedIn->get_id() : 0;
            // The first failure is kept whose strategy still exists and belongs to the
            // administrator. A failure whose strategy is not in the store is passed over, as find
            // then gives no owner to compare.
            const SimSyncFail *first = nullptr;
            store.table<SimSyncFail>(simcollection::kSyncFail).forEach([&](const SimSyncFail &f) {
                const SimSyncStrategy *owner =
                        store.table<SimSyncStrategy>(simcollection::kSyncStrategy).find(f.get_strategy_id());
                if (!first && owner && owner->get_user_id() == admin)
                    first = &f;
            });
            // The stored failure names its device by id while the request wants the uid, so the
            // device has to be looked up. If it is gone the list is left out, even though there
            // was a failure to copy.
            const TelvarDevice *device =
                    first ? store.table<TelvarDevice>(simcollection::kDevice).find(first->get_device_id()) : nullptr;
            const int strategy = first ? first->get_strategy_id() : 0;
            const int deviceId = first ? first->get_device_id() : 0;
            const std::string uid = device ? device->get_device_uid() : std::string();
            const bool found = device
                               && copiesOf<SimSyncFail>(
                                       store, simcollection::kSyncFail,
                                       [strategy, deviceId](const SimSyncFail &f) {
                                           // vary changes only the person's name, so strategy and
                                           // device have to be right in the model already; all the
                                           // copies then fall under the one pair the request
                                           // names.
                                           return f.get_strategy_id() == strategy && f.get_device_id() == deviceId;
                                       },
                                       [](SimSyncFail &f, int i, int) {
                                           f.record.personName = "Bench person " + std::to_string(i);
                                       },
                                       &fails);
            fails.ask = [strategy, uid](int handle, int pageNo, int pageSize, int *rows, int *total) {
                TelvarGetDeviceArchiveSyncFailArchiveRequestMessage req;
                req.set_strategyId(strategy);
                req.setDeviceUID(uid);
                req.set_page_no(pageNo);
                req.set_page_size(pageSize);
                TelvarGetDeviceArchiveSyncFailArchiveResponseMessage resp;
                const bool ok = askPage(handle, req, resp);
                *rows = int(resp.get_archives().size());
                *total = resp.get_total_count();
                return ok;
            };
            add(fails, found);
        }
    });
    return lists;
}

// One list at one size: stored, pages 2, the middle one and the last each
// beside the baseline's, removed again. The ratio of the page furthest from
// its baseline.
void benchList(Report &report, SimFixture &fixture, int handle, const ListBench &list, int stored)
{
    const std::string title = list.name + " at " + std::to_string(stored);
    int recordBytes = 0;
    int rows = 0;
    int total = 0;
    // Comes before the seeding clock starts, so this work counts neither as storing rows nor as
    // part of a page. A failure is reported but does not end the list.
    if (list.askFirst && !list.ask(handle, 1, kPageSize, &rows, &total))
        report.fail(title + ": the page before the rows");
    const Clock::time_point seedStart = Clock::now();
    fixture.sim().runTables([&](SimTables &store) { recordBytes = list.seed(store, stored); });
    report.info(title + ": rows stored", msBetween(seedStart, Clock::now()), "ms");
    // This page is not timed. It sets total, which may be above stored because of the demo's own
    // rows but must not be below it: a smaller total means that some copies are not in the answer,
    // and the times would be those of a shorter list.
    if (!list.ask(handle, 1, kPageSize, &rows, &total) || total < stored) {
        report.fail(title + ": the first page (total " + std::to_string(total) + ")");
        // Each early return after the seeding drops the copies first. Otherwise they would stay in
        // the store and be counted by later lists over the same collection.
        fixture.sim().runTables([&](SimTables &store) { list.drop(store); });
        return;
    }
    {
        // As many rows as the list holds (the demo world's own among them).
        bench::baseline::SqliteListPage baseline(
                total, recordBytes, [&](int i, QString *time, qint64 *key) { list.baselineRow(i, total, time, key); });
        if (!baseline.isOpen()) {
            report.fail(title + ": the baseline's SQLite table");
            fixture.sim().runTables([&](SimTables &store) { list.drop(store); });
            return;
        }
        // Rounds up, so a last page that is only partly full is counted. A total of 10,120 gives
        // 10,169 / 50 = 203 pages, the last with 20 rows; the pages asked are then 2, 101 and 203.
        const int pages = (total + kPageSize - 1) / kPageSize;
        double worst = 0;
        double worstProject = 0;
        double worstBaseline = 0;
        for (const int page : {2, pages / 2, pages}) {
            std::vector<double> project;
            std::vector<double> raw;
            int rawRows = 0;
            int rawTotal = 0;
            // Project and baseline take turns within each repeat, so a slow spell of the machine
            // falls on both sides and not on one side's seven samples.
            for (int r = 0; r < kRepeats; ++r) {
                Clock::time_point t = Clock::now();
                if (!list.ask(handle, page, kPageSize, &rows, &total))
                    report.fail(title + ": page " + std::to_string(page));
                project.push_back(msBetween(t, Clock::now()));
                t = Clock::now();
                // Same page number, page size, range and key as the project's request, so both
                // sides have the same rows to skip and to read.
                rawRows = baseline.page(list.baselineKey, list.from, list.to, list.newestFirst, page, kPageSize,
                                        &rawTotal);
                raw.push_back(msBetween(t, Clock::now()));
            }
            // Looks at the counts of the last repeat. The two sides must agree on the rows of this
            // page and on the total, or the ratio would compare different amounts of work.
            if (rows == 0 || rows != rawRows || total != rawTotal)
                report.fail(title + ": page " + std::to_string(page) + " empty or short (" + std::to_string(rows)
                            + " rows of " + std::to_string(total) + ", baseline " + std::to_string(rawRows) + " of "
                            + std::to_string(rawTotal) + ")");
            const double p = median(project);
            const double b = median(raw);
            std::printf("  %-44s page %7d of %7d  project %8.2f ms  baseline %8.2f ms  ratio %5.2f\n",
                        title.c_str(), page, pages, p, b, b > 0 ? p / b : 0.0);
            // Only the page with the highest ratio goes into the report's check, with its two
            // times kept beside it. A baseline median of 0 gives no ratio and is passed over. For
            // example 6 ms against 4 ms is 1.5, within the target of 2.
            if (b > 0 && p / b > worst) {
                worst = p / b;
                worstProject = p;
                worstBaseline = b;
            }
        }
        // The times are cut to five characters, not rounded: 12.345678 is shown as 12.34.
        report.below(title + ", page furthest from baseline (" + std::to_string(worstProject).substr(0, 5) + " / "
                             + std::to_string(worstBaseline).substr(0, 5) + " ms)",
                     worst, "x", kPageRatioTarget);
    }
    // The baseline's table went out of scope with the block above, so closing it is not part of
    // the time measured here.
    const Clock::time_point dropStart = Clock::now();
    fixture.sim().runTables([&](SimTables &store) { list.drop(store); });
    report.info(title + ": rows removed", msBetween(dropStart, Clock::now()), "ms");
}
} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-lists-bench", bench::Program::Console);
    const QStringList args = program.app().arguments();
    // With --rows this pair is replaced by the one size given, and the header line below leaves
    // out its second half.
    std::vector<int> sizes = {10000, 1000000};
    if (args.contains(QStringLiteral("--rows")))
        sizes = {bench::countOption(argc, argv, "--rows", 10000)};
    const int only = args.indexOf(QStringLiteral("--list"));
    // Without --list, or with --list as the last argument and no text after it, pick is empty and
    // every list runs. The match against the names is case-sensitive.
    const QString pick = only >= 0 && only + 1 < args.size() ? args.at(only + 1) : QString();
    program.header("every paged list at %d%s rows, pages beside an indexed SQLite table", sizes.front(),
                   sizes.size() > 1 ? " and 1,000,000" : "");
    if (!program.startSimulator(QStringLiteral("demo")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    Report &report = program.report();
    const int handle = fixture.login();
    if (handle <= 0)
        return program.fail("login failed with %d", handle);
    // Built once, while the store holds just the demo world, and used for every size. A list's
    // functions can be run again because its drop empties the ids its seed filled.
    const std::vector<ListBench> lists = allLists(fixture, report);
    int section = 0;
    for (const int size : sizes) {
        const std::string title = std::to_string(++section) + ". each list at " + std::to_string(size) + " rows";
        report.section(title.c_str());
        for (const ListBench &list : lists) {
            if (pick.isEmpty() || QString::fromStdString(list.name).contains(pick))
                benchList(report, fixture, handle, list, size);
        }
    }
    return program.finish();
}
