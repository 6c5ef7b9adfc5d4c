// The statistics area: stored figures per device, channel and person (daily
// for months, hourly for the last days), person groups with their persons,
// over-temperature reasons, and the answers of the data-statistics charts.
// Every answer is cut to what the session's user may see (SimScope); a
// request naming another user, or an organisation, device, channel, person
// group or person the user may not see, is refused. The rules of time units,
// scopes, sorting and paging are in sim/README.md.

#include "sim/handlers/statistics.h"

#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "dm/telvarregister.h"
#include "dm/userrecords.h"
#include "message/aimessages.h"
#include "message/statisticsmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/ai.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/orga.h"
#include "sim/simarea.h"
#include "sim/simhandlers.h"
#include "sim/simlog.h"
#include "sim/simscope.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace {

// Longest ranges answered: a client asks for at most six months or one day,
// the limits keep a hostile request from costing much.
constexpr int kMaxDays = 800;
// The limit for hour ranges, 1488 buckets or 62 days, tested by parseRange on the bucket count.
// Month and day ranges are held to kMaxDays instead, counted in days even when the buckets are
// months.
constexpr int kMaxHours = 24 * 62;

// ---------------------------------------------------------------------------
// Time range: buckets of the time unit between two labels, both included.

struct Range
{
    // 1 is months, 2 days, 3 hours. It decides which of the fields below are filled: dayBucket
    // stays empty for hours, and the two absolute hours stay 0 for months and days.
    int unit = 2;
    // For months this is the first day of the first month, and lastDay the last day of the last
    // one, so whole months are counted whatever day the request named.
    int firstDay = 0; // Julian day
    int lastDay = 0;
    int firstHour = 0; // absolute hour (Julian day * 24 + hour), unit 3
    int lastHour = 0;
    // The number of points an answer has, and the length every per-bucket sum must have. It is at
    // least 1 after parseRange returned true.
    int buckets = 0;
    // Lets addSeries treat months and days alike: for days it is 0, 1, 2 and so on, for months
    // each day holds the number of its month counted from the first.
    std::vector<int> dayBucket; // units 1 and 2: bucket of firstDay + i

    // The reverse of the bucket numbering: turns a bucket from 0 to buckets - 1 back into the text
    // a chart shows, in the same form parseRange reads for that unit.
    QString label(int bucket) const
    {
        if (unit == 3) {
            // Splits the absolute hour again: firstHour is day * 24 + hour, so the division gives
            // the day and the remainder the hour. With hour 22 first, bucket 3 is absolute hour
            // day * 24 + 25, which reads as hour 01 of the next day.
            const int h = firstHour + bucket;
            return QDate::fromJulianDay(h / 24).toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
                    + QStringLiteral("%1").arg(h % 24, 2, 10, QLatin1Char('0'));
        }
        if (unit == 1) {
            const QDate first = QDate::fromJulianDay(firstDay);
            // addMonths shortens a day that the target month lacks, but firstDay is the first of a
            // month here, so each step lands on the first of the next month.
            return first.addMonths(bucket).toString(QStringLiteral("yyyy-MM"));
        }
        return QDate::fromJulianDay(firstDay + bucket).toString(QStringLiteral("yyyy-MM-dd"));
    }
};

// Month "yyyy-MM" (a longer text counts by its first seven characters, so a
// first day of month "yyyy-MM-dd" reads the same), day "yyyy-MM-dd", hour
// "yyyy-MM-dd hh".
bool parseRange(int unit, const std::string &start, const std::string &end, Range &r)
{
    // Thirteen characters are "yyyy-MM-dd hh", so minutes and seconds a client appends are
    // dropped. Units 1 and 2 cut further below; unit 3 needs all thirteen, so a day without an
    // hour is refused there.
    const QString s = QString::fromStdString(start).left(13);
    const QString e = QString::fromStdString(end).left(13);
    r.unit = unit;
    if (unit == 1) {
        const QDate from = QDate::fromString(s.left(7) + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
        const QDate toMonth = QDate::fromString(e.left(7) + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
        if (!from.isValid() || !toMonth.isValid() || toMonth < from)
            return false;
        // The first of the month after, less one day, gives the last day of the closing month
        // whether it has 28, 29, 30 or 31 days.
        const QDate to = toMonth.addMonths(1).addDays(-1);
        r.firstDay = int(from.toJulianDay());
        r.lastDay = int(to.toJulianDay());
        // Tested before dayBucket is sized, so the length of the range bounds the memory and the
        // loop that follow.
        if (r.lastDay - r.firstDay + 1 > kMaxDays)
            return false;
        // November to February of the next year is 1 * 12 + 2 - 11 + 1 = 4 buckets; one and the
        // same month gives 1.
        r.buckets = (toMonth.year() - from.year()) * 12 + toMonth.month() - from.month() + 1;
        r.dayBucket.resize(size_t(r.lastDay - r.firstDay + 1));
        for (int d = r.firstDay; d <= r.lastDay; ++d) {
            const QDate day = QDate::fromJulianDay(d);
            // The same month arithmetic without the closing + 1, since buckets count from 0. In a
            // range that starts in November, every day of January gets 12 + 1 - 11 = 2.
            r.dayBucket[size_t(d - r.firstDay)] = (day.year() - from.year()) * 12 + day.month() - from.month();
        }
        return true;
    }
    if (unit == 2) {
        const QDate from = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
        const QDate to = QDate::fromString(e.left(10), QStringLiteral("yyyy-MM-dd"));
        // daysTo leaves out one end, hence the + 1: a range from a day to itself is one day long
        // and valid.
        if (!from.isValid() || !to.isValid() || to < from || from.daysTo(to) + 1 > kMaxDays)
            return false;
        r.firstDay = int(from.toJulianDay());
        r.lastDay = int(to.toJulianDay());
        r.buckets = r.lastDay - r.firstDay + 1;
        r.dayBucket.resize(size_t(r.buckets));
        // Day n of the range is bucket n, so addSeries can look up dayBucket for days just as it
        // does for months.
        std::iota(r.dayBucket.begin(), r.dayBucket.end(), 0);
        return true;
    }
    if (unit == 3) {
        const QDateTime from = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd hh"));
        const QDateTime to = QDateTime::fromString(e, QStringLiteral("yyyy-MM-dd hh"));
        if (!from.isValid() || !to.isValid())
            return false;
        r.firstDay = int(from.date().toJulianDay());
        r.lastDay = int(to.date().toJulianDay());
        // Hours are numbered through without a break at midnight, so a range over several days is
        // plain subtraction. The values stay near 60 million for present days, well inside an int.
        r.firstHour = r.firstDay * 24 + from.time().hour();
        r.lastHour = r.lastDay * 24 + to.time().hour();
        r.buckets = r.lastHour - r.firstHour + 1;
        // An end before the start makes the count zero or negative and is refused here, which is
        // why the two times are not compared above.
        return r.buckets > 0 && r.buckets <= kMaxHours;
    }
    // Any other unit is refused; the callers turn false into InvalidParam.
    return false;
}

// Adds a series into per-bucket sums (acc has r.buckets entries).
void addSeries(const SimStatSeries &s, const Range &r, long long *acc)
{
    // Hours come from the series' hourly figures, which reach back only as far as first_hour_day.
    // Hours before that add nothing, so their buckets keep what they had.
    if (r.unit == 3) {
        const int base = s.first_hour_day * 24;
        const int n = int(s.hourly.size());
        // from and to are positions in the series where it overlaps the range. With base 1000, 168
        // values and a range of hours 1100 to 1200, they are 100 and 167, and position 100 goes to
        // bucket 1000 + 100 - 1100 = 0. Without an overlap from exceeds to and the loop does not
        // run.
        const int from = std::max(0, r.firstHour - base);
        const int to = std::min(n - 1, r.lastHour - base);
        const int *v = s.hourly.data();
        for (int i = from; i <= to; ++i)
            acc[base + i - r.firstHour] += v[i];
        return;
    }
    const int n = int(s.daily.size());
    const int from = std::max(0, r.firstDay - s.first_day);
    const int to = std::min(n - 1, r.lastDay - s.first_day);
    const int *v = s.daily.data();
    // Turns a position in the series into a day of the range. A series starting at day 100 and a
    // range at day 110 give a shift of -10, and the loop starts at 10, so the index into dayBucket
    // starts at 0 and is never negative.
    const int shift = s.first_day - r.firstDay;
    for (int i = from; i <= to; ++i)
        acc[r.dayBucket[size_t(i + shift)]] += v[i];
}

// Gives the sum of what addSeries would spread over the buckets, without needing any. Bars use it,
// since they show one number for the whole range; the overlap must be worked out the same way in
// both, or bars and curves would disagree.
long long sumSeries(const SimStatSeries &s, const Range &r)
{
    long long total = 0;
    if (r.unit == 3) {
        const int base = s.first_hour_day * 24;
        const int from = std::max(0, r.firstHour - base);
        const int to = std::min(int(s.hourly.size()) - 1, r.lastHour - base);
        for (int i = from; i <= to; ++i)
            total += s.hourly[size_t(i)];
        return total;
    }
    const int from = std::max(0, r.firstDay - s.first_day);
    const int to = std::min(int(s.daily.size()) - 1, r.lastDay - s.first_day);
    for (int i = from; i <= to; ++i)
        total += s.daily[size_t(i)];
    return total;
}

// Sums are kept in long long and narrowed only when written into an answer; a sum beyond the
// largest int is reported as that largest int instead of wrapping. Only the upper end is cut.
int clampCount(long long v)
{
    return int(std::min<long long>(v, std::numeric_limits<int>::max()));
}

// ---------------------------------------------------------------------------
// What one request works on: the user's scope, the organisations (or person
// groups) sorted by code so that a subtree is a run of neighbours.

struct Tree
{
    // Nodes are copies of the store's texts, not pointers to its rows, so a tree can serve
    // organisations and person groups alike.
    struct Node
    {
        int id;
        std::string code;
        std::string name;
        int parentId;
    };
    // finish sorts this, and the pointers find returns point into it, so nothing may be added once
    // such a pointer is held.
    std::vector<Node> nodes; // sorted by code
    // Filled only by finish. Until then find returns null and subtree is empty, whatever was
    // added.
    std::unordered_map<int, int> index; // id -> position

    void add(int id, int parentId, const std::string &code, const std::string &name)
    {
        nodes.push_back({id, code, name, parentId});
    }
    void finish()
    {
        // A code sorts before every longer code that starts with it, so a node stands directly
        // ahead of its descendants. subtree relies on that order.
        std::sort(nodes.begin(), nodes.end(), [](const Node &a, const Node &b) { return a.code < b.code; });
        // Positions are taken after the sort, because sorting moves the nodes.
        for (int i = 0; i < int(nodes.size()); ++i)
            index[nodes[size_t(i)].id] = i;
    }
    // Null for an id that is not in the tree. As trees hold only what the user may see, callers
    // also use this as the test of the user's right.
    const Node *find(int id) const
    {
        auto it = index.find(id);
        return it == index.end() ? nullptr : &nodes[size_t(it->second)];
    }
    // Positions [first, last) of the node and everything below it.
    std::pair<int, int> subtree(int id) const
    {
        auto it = index.find(id);
        if (it == index.end())
            return {0, 0};
        // Counts on codes in which a node's code is the beginning of the codes of its descendants
        // and of no others. With the sorted codes 01, 0101, 0102 and 02, the subtree of 01 is
        // positions 0 to 3, the last excluded.
        const std::string &code = nodes[size_t(it->second)].code;
        int last = it->second + 1;
        while (last < int(nodes.size()) && nodes[size_t(last)].code.compare(0, code.size(), code) == 0)
            ++last;
        return {it->second, last};
    }
    // The bars of an organisation query: (bar node, whether it counts its subtree).
    std::vector<std::pair<int, bool>> bars(int id, int scope) const
    {
        // Scope 3 gives the node alone, scope 1 its direct children with all below them, any other
        // scope the node and every descendant. In that last case the bars overlap: a child's
        // figures are in its own bar and again in its parent's. A node without children gives no
        // bars under scope 1.
        std::vector<std::pair<int, bool>> out;
        const auto range = subtree(id);
        if (range.first == range.second)
            return out;
        if (scope == 3) {
            out.push_back({id, false});
        } else if (scope == 1) {
            // The run holds grandchildren too, so the parent id picks out the direct children.
            // Starting one past the first leaves out the node itself.
            for (int i = range.first + 1; i < range.second; ++i)
                if (nodes[size_t(i)].parentId == id && nodes[size_t(i)].id != id)
                    out.push_back({nodes[size_t(i)].id, true});
        } else {
            for (int i = range.first; i < range.second; ++i)
                out.push_back({nodes[size_t(i)].id, true});
        }
        return out;
    }
    // Node ids a query of the node counts: its subtree, or itself alone.
    std::vector<int> members(int id, bool withSubtree) const
    {
        // Returns ids rather than positions, so the result can be looked up in maps keyed by id.
        // An unknown id gives an empty list in both cases.
        std::vector<int> out;
        if (!withSubtree) {
            if (find(id))
                out.push_back(id);
            return out;
        }
        const auto range = subtree(id);
        for (int i = range.first; i < range.second; ++i)
            out.push_back(nodes[size_t(i)].id);
        return out;
    }
};

// Built anew for each request by add, so it reflects the store and the session's user as they are
// at that moment. The organisation tree holds only visible organisations; the checks and the
// device lists below rest on that.
struct Request
{
    SimContext &ctx;
    SimScope scope;
    Tree orgas;

    // A visible organisation whose parent is hidden is still added; only its code places it in the
    // tree. finish must come last, or checkOrga would refuse every organisation.
    explicit Request(SimContext &c) : ctx(c), scope(c)
    {
        ctx.store.table<TelvarGroup>(simcollection::kGroup).forEach([&](const TelvarGroup &g) {
            if (scope.seesOrga(g))
                orgas.add(g.get_id(), g.get_parent_id(), g.get_group_code(), g.get_group_name());
        });
        orgas.finish();
    }

    // A client-filled user id must be the session's own.
    int checkUser(int userId) const
    {
        // An unset id passes, as the session already says who asks. Zero means success throughout,
        // so callers return any other value as the error code.
        return userId == telvar::kUnsetInt || userId == ctx.session.user.get_id() ? 0 : int(TelvarError::NoRight);
    }
    int checkOrga(int id) const { return orgas.find(id) ? 0 : int(TelvarError::NoRight); }

    // The organisation an empty organisation list stands for: the user's
    // own, or the root for a user who sees everything.
    int homeOrga() const { return orgas.nodes.empty() ? 0 : orgas.nodes.front().id; }

    // Devices the user sees, by organisation.
    std::unordered_map<int, std::vector<const TelvarDevice *>> devicesByOrga() const
    {
        // Devices of organisations outside the user's tree are left out, so lists built from this
        // need no further check of rights. The values point at the store's rows and are meant to
        // live no longer than the request.
        std::unordered_map<int, std::vector<const TelvarDevice *>> out;
        ctx.store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
            if (orgas.find(d.get_group_id()))
                out[d.get_group_id()].push_back(&d);
        });
        return out;
    }

    // Every series of a kind, in one pass.
    template<class F>
    void forEachSeries(SimStatKind kind, F visit) const
    {
        // For callers that need each series once and can decide about it by its object id; it
        // spares them the index that series builds.
        ctx.store.table<SimStatSeries>(simcollection::kStatistics).forEach([&](const SimStatSeries &s) {
            if (s.get_kind() == int(kind))
                visit(s);
        });
    }

    // Series of a kind by object id.
    std::unordered_map<int, std::vector<const SimStatSeries *>> series(SimStatKind kind) const
    {
        // An object may have several series of one kind, one for each type code, hence a list per
        // id. Objects without figures have no entry, so look them up with findIn.
        std::unordered_map<int, std::vector<const SimStatSeries *>> out;
        ctx.store.table<SimStatSeries>(simcollection::kStatistics).forEach([&](const SimStatSeries &s) {
            if (s.get_kind() == int(kind))
                out[s.get_object_id()].push_back(&s);
        });
        return out;
    }
};

// Order 2 is ascending, every other value descending. Rows with equal counts keep the order they
// came in, so callers that page sort by id first; otherwise a row could turn up on two pages or on
// none.
template<class T>
void sortByCount(std::vector<T> &rows, int sortOrder)
{
    std::stable_sort(rows.begin(), rows.end(), [sortOrder](const T &a, const T &b) {
        return sortOrder == 2 ? a.count < b.count : a.count > b.count;
    });
}

// One page of rows; page from 1, clamped to the pages there are.
template<class T>
std::vector<T> pageOf(const std::vector<T> &rows, int page, int pageSize, int &curPage, int &pages)
{
    // Keeps the division below from a zero or negative size and an answer from growing past 1000
    // rows.
    pageSize = std::max(1, std::min(pageSize, 1000));
    // Rounds up: 25 rows at 10 a page are (25 + 9) / 10 = 3 pages. No rows give 0 pages.
    pages = int((rows.size() + size_t(pageSize) - 1) / size_t(pageSize));
    // With 3 pages, a request for page 7 gets page 3 and one for page 0 gets page 1. With no pages
    // at all the current page is still 1, and the result is empty.
    curPage = std::max(1, std::min(page, std::max(pages, 1)));
    std::vector<T> out;
    const size_t first = size_t(curPage - 1) * size_t(pageSize);
    for (size_t i = first; i < rows.size() && i < first + size_t(pageSize); ++i)
        out.push_back(rows[i]);
    return out;
}

// ---------------------------------------------------------------------------
// Alarm and online statistics.

struct Bar
{
    // The common form of a bar before it is copied into the record type of a given answer.
    // Organisation bars leave uid empty and go by id.
    int id;
    std::string uid;
    std::string name;
    // The number of devices behind the bar: those of the counted organisations, or 1 for a
    // device's own bar.
    int objects;
    int count;
};

// Adds up all series of one object, whatever their type codes. It takes the pointer findIn
// returns, so null, an object without figures, counts as 0. Person figures go through it as well.
long long deviceTotal(const std::vector<const SimStatSeries *> *series, const Range &r)
{
    long long total = 0;
    if (series)
        for (const SimStatSeries *s : *series)
            total += sumSeries(*s, r);
    return total;
}

// Looks up without inserting, which operator[] would do and a const map does not allow. The
// pointer leads into the map, so the map must outlive its use.
template<class M>
const typename M::mapped_type *findIn(const M &map, int key)
{
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// Bars of several organisations, each over the scope asked for. Everything is checked before any
// figure is read, so a single organisation out of the user's reach refuses the whole request
// rather than being left out.
int orgaBars(Request &q, SimStatKind kind, const TelvarStatisticsOfOrgasRequest &req, std::vector<Bar> &bars)
{
    if (int code = q.checkUser(req.get_user_id()))
        return code;
    Range r;
    if (!parseRange(req.get_time_unit(), req.get_start_time(), req.get_end_time(), r))
        return int(TelvarError::InvalidParam);
    // A copy, because an empty list is replaced by the user's home organisation. A user who sees
    // no organisation gets id 0 there, which checkOrga then refuses.
    std::vector<int> asked = req.get_list_org();
    if (asked.empty())
        asked.push_back(q.homeOrga());
    for (int id : asked)
        if (int code = q.checkOrga(id))
            return code;
    // Each organisation's own total once, in one pass over the figures;
    // then bars sum runs of the tree.
    std::vector<long long> own(q.orgas.nodes.size(), 0);
    // Runs parallel to own: both are indexed by the position of the organisation in the tree.
    std::vector<int> ownDevices(q.orgas.nodes.size(), 0);
    // Holds only devices of visible organisations. The pass over the series skips figures of any
    // device not found here, so this map is also the filter of rights.
    std::unordered_map<int, int> positionOfDevice;
    q.ctx.store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
        const auto at = q.orgas.index.find(d.get_group_id());
        if (at == q.orgas.index.end())
            return;
        positionOfDevice.emplace(d.get_id(), at->second);
        ++ownDevices[size_t(at->second)];
    });
    q.forEachSeries(kind, [&](const SimStatSeries &s) {
        const auto at = positionOfDevice.find(s.get_object_id());
        // Every series is summed once, however many bars contain its organisation. Summing per bar
        // would read the same figures again for each ancestor.
        if (at != positionOfDevice.end())
            own[size_t(at->second)] += sumSeries(s, r);
    });
    // An organisation asked for twice, or lying below two of those asked for, gets one bar.
    std::set<int> seen;
    for (int id : asked) {
        for (const auto &bar : q.orgas.bars(id, req.get_scope())) {
            if (!seen.insert(bar.first).second)
                continue;
            long long total = 0;
            int objects = 0;
            for (int member : q.orgas.members(bar.first, bar.second)) {
                // at cannot fail here: members returns only ids that are in the tree, and the
                // index covers them all.
                const int at = q.orgas.index.at(member);
                total += own[size_t(at)];
                objects += ownDevices[size_t(at)];
            }
            const Tree::Node *node = q.orgas.find(bar.first);
            // The total is cut to an int only now, after all members are added, so large parts
            // cannot distort the sum.
            bars.push_back({bar.first, std::string(), node->name, objects, clampCount(total)});
        }
    }
    // Ties stay in the order of the request and, within one organisation asked for, in the order
    // of the codes.
    sortByCount(bars, req.get_sort_order());
    return 0;
}

// One page of devices sorted by count. All bars are worked out first, as the order, and with it
// the page, depends on every count. page, curPage and pages are written only on success.
int deviceBars(Request &q, SimStatKind kind, const TelvarStatisticsOfDevicesRequest &req, std::vector<Bar> &page,
               int &curPage, int &pages)
{
    if (int code = q.checkUser(req.get_user_id()))
        return code;
    Range r;
    if (!parseRange(req.get_time_unit(), req.get_start_time(), req.get_end_time(), r))
        return int(TelvarError::InvalidParam);
    std::vector<int> members;
    // Organisation 0 stands for every organisation the user sees. A named one always brings its
    // whole subtree; this request has no narrower choice here.
    if (req.get_orga_id() == 0) {
        for (const auto &n : q.orgas.nodes)
            members.push_back(n.id);
    } else {
        if (int code = q.checkOrga(req.get_orga_id()))
            return code;
        members = q.orgas.members(req.get_orga_id(), true);
    }
    const auto devices = q.devicesByOrga();
    const auto series = q.series(kind);
    std::vector<Bar> bars;
    for (int orga : members) {
        const auto *list = findIn(devices, orga);
        if (!list)
            continue;
        // A device without figures still gets a bar, with count 0, so the pages cover every device
        // in reach.
        for (const TelvarDevice *d : *list)
            bars.push_back({d->get_id(), d->get_device_uid(), d->get_device_name(), 1,
                            clampCount(deviceTotal(findIn(series, d->get_id()), r))});
    }
    // Gives ties a fixed order by id before the stable sort by count. Otherwise they would follow
    // the organisations' codes and the order of the store.
    std::sort(bars.begin(), bars.end(), [](const Bar &a, const Bar &b) { return a.id < b.id; });
    sortByCount(bars, req.get_sort_order());
    page = pageOf(bars, req.get_page_index(), req.get_page_size(), curPage, pages);
    return 0;
}

// Per bucket and type code: the sums of the series of some objects.
using TypeBuckets = std::map<int, std::vector<long long>>;

// Adds the series of the objects into rows by type code, or all into row 0 when byType is false. A
// row comes into being only with a first series, so out stays empty if no object has figures;
// callers test for that. An id listed twice is counted twice, so the list should hold each id
// once.
void addObjects(const std::unordered_map<int, std::vector<const SimStatSeries *>> &series,
                const std::vector<int> &objects, const Range &r, bool byType, TypeBuckets &out)
{
    for (int id : objects) {
        const auto *list = findIn(series, id);
        if (!list)
            continue;
        for (const SimStatSeries *s : *list) {
            auto &acc = out[byType ? s->get_type_code() : 0];
            // A new row is empty and must be brought to r.buckets entries before addSeries writes
            // into it; a row already there keeps its sums and is added to.
            if (acc.empty())
                acc.assign(size_t(r.buckets), 0);
            addSeries(*s, r, acc.data());
        }
    }
}

// Walks the device table at each call. The devices come out grouped by organisation, each once, as
// a device has one organisation and members names each organisation once.
std::vector<int> devicesOf(Request &q, int orgaId, bool withSubtree)
{
    const auto devices = q.devicesByOrga();
    std::vector<int> out;
    for (int orga : q.orgas.members(orgaId, withSubtree))
        if (const auto *list = findIn(devices, orga))
            for (const TelvarDevice *d : *list)
                out.push_back(d->get_id());
    return out;
}

// Alarm points: one record per bucket and type with alarms; a bucket without
// any gets one record of count 0, so the line has a point for every bucket.
void points(const TypeBuckets &sums, const Range &r, std::vector<AlarmStatisticsRecord> &out)
{
    // Types come in ascending order within a bucket, as the map is sorted by type code. Sums of 5
    // for type 201 and 0 for type 204 give one record for that bucket, not two.
    for (int b = 0; b < r.buckets; ++b) {
        const std::string label = r.label(b).toStdString();
        bool any = false;
        for (const auto &t : sums) {
            if (t.second[size_t(b)] == 0)
                continue;
            AlarmStatisticsRecord rec;
            rec.text = label;
            rec.alarm_type = t.first;
            rec.count = clampCount(t.second[size_t(b)]);
            out.push_back(rec);
            any = true;
        }
        if (!any) {
            AlarmStatisticsRecord rec;
            rec.text = label;
            out.push_back(rec);
        }
    }
}

// Online figures have no types to tell apart, so each bucket gives exactly one record with the sum
// over all rows, 0 included. Which of the two functions runs follows from the record type of the
// answer.
void points(const TypeBuckets &sums, const Range &r, std::vector<OnlineStatisticsRecord> &out)
{
    for (int b = 0; b < r.buckets; ++b) {
        OnlineStatisticsRecord rec;
        rec.text = r.label(b).toStdString();
        long long total = 0;
        for (const auto &t : sums)
            total += t.second[size_t(b)];
        rec.count = clampCount(total);
        out.push_back(rec);
    }
}

// Fills the range and the sums for the curve of one organisation. The range has to be read first,
// because the rows are sized by its bucket count. Scope 3 counts the organisation's own devices
// only, any other scope the subtree's.
int pointsOf(Request &q, SimStatKind kind, const TelvarStatisticsOfOrgaRequest &req, Range &r, TypeBuckets &sums)
{
    if (int code = q.checkUser(req.get_user_id()))
        return code;
    if (!parseRange(req.get_time_unit(), req.get_start_time(), req.get_end_time(), r))
        return int(TelvarError::InvalidParam);
    if (int code = q.checkOrga(req.get_orga_id()))
        return code;
    const std::vector<int> devices = devicesOf(q, req.get_orga_id(), req.get_scope() != 3);
    // A set, since every series of the kind is tested against it in the single pass below.
    const std::unordered_set<int> wanted(devices.begin(), devices.end());
    q.forEachSeries(kind, [&](const SimStatSeries &s) {
        if (!wanted.count(s.get_object_id()))
            return;
        auto &acc = sums[s.get_type_code()];
        if (acc.empty())
            acc.assign(size_t(r.buckets), 0);
        addSeries(s, r, acc.data());
    });
    return 0;
}

// A device by its uid or by the uid of one of its channels.
int deviceByUid(Request &q, const std::string &uid, int &deviceId)
{
    // Device uids are tried first, so a uid that belongs to both a device and a channel means the
    // device.
    const TelvarDevice *device = q.ctx.store.table<TelvarDevice>(simcollection::kDevice).findFirst(
            [&](const TelvarDevice &d) { return d.get_device_uid() == uid; });
    if (!device) {
        const TelvarChannel *channel = nullptr;
        // Reached when no device has the uid. The scope looks up the channel and refuses with its
        // own code, and the channel pointer is used only after it returned 0.
        if (int code = q.scope.channel(uid, &channel))
            return code;
        deviceId = channel->get_device_id();
        return 0;
    }
    // The search above runs over all devices, not just visible ones, so the right has to be tested
    // separately.
    if (!q.scope.seesDevice(*device))
        return int(TelvarError::NoRight);
    deviceId = device->get_id();
    return 0;
}

// The same for one device. The right to see it is settled in deviceByUid; the figures of a
// channel's uid are those of the device the channel belongs to.
int pointsOf(Request &q, SimStatKind kind, const TelvarStatisticsOfDeviceRequest &req, Range &r, TypeBuckets &sums)
{
    if (!parseRange(req.get_time_unit(), req.get_start_time(), req.get_end_time(), r))
        return int(TelvarError::InvalidParam);
    int deviceId = 0;
    if (int code = deviceByUid(q, req.get_uid(), deviceId))
        return code;
    addObjects(q.series(kind), {deviceId}, r, true, sums);
    return 0;
}

// ---------------------------------------------------------------------------
// Person groups and persons.

struct People
{
    // Used like the organisation tree: a group that find does not know is refused with NoRight.
    Tree groups;                                   // the groups the user sees
    // Only groups with at least one person have an entry, so it is read through findIn.
    std::unordered_map<int, std::vector<int>> persons; // by group
    // Holds only persons of visible groups, so the lookup of a person id also decides whether the
    // user may see that person.
    std::unordered_map<int, const SimAiPerson *> byId;
};

People peopleOf(Request &q)
{
    People p;
    // Person groups are the face libraries, seen here by their organisation.
    q.ctx.store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).forEach([&](const TelvarArchiveGroup &g) {
        // A user who sees everything also gets libraries whose organisation is not in the tree;
        // anyone else needs the library's organisation to be visible.
        if (g.get_archive_group_type() == 1 && (q.scope.seesEverything() || q.orgas.find(g.get_orga_id())))
            p.groups.add(g.get_id(), g.get_parent_id(), g.get_code(), g.get_group_name());
    });
    // Must come before the persons are read, since the find below works only on a finished tree.
    p.groups.finish();
    q.ctx.store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &person) {
        const int group = person.person.get_archive_group_id();
        if (p.groups.find(group)) {
            p.persons[group].push_back(person.get_id());
            p.byId[person.get_id()] = &person;
        }
    });
    return p;
}

// Groups without persons add nothing. A person is filed under one group, so distinct groups give
// distinct persons and nobody is counted twice.
std::vector<int> personsOf(const People &p, const std::vector<int> &groups)
{
    std::vector<int> out;
    for (int g : groups)
        if (const auto *list = findIn(p.persons, g))
            out.insert(out.end(), list->begin(), list->end());
    return out;
}

// The whole-range total of several objects over all their type codes. An object without figures
// adds 0.
long long totalOf(const std::unordered_map<int, std::vector<const SimStatSeries *>> &series,
                  const std::vector<int> &objects, const Range &r)
{
    long long total = 0;
    for (int id : objects)
        total += deviceTotal(findIn(series, id), r);
    return total;
}

// ---------------------------------------------------------------------------
// Snapshots.

int snapTarget(int typeCode) { return typeCode / 10000; }
// A code is target * 10000 + major * 100 + minor. 40203 is target 4, major 40203 / 100 % 100 = 402
// % 100 = 2, and minor 3.
int snapMajor(int typeCode) { return typeCode / 100 % 100; }
int snapMinor(int typeCode) { return typeCode % 100; }
// Each snapshot has one minor type of every major type: a target is counted
// by one major (vehicles by type, pedestrians by gender), not by all.
bool countsTarget(int typeCode)
{
    // Target 4 is counted by major 1, any other by major 3: of 40101, 40201, 20301 and 20401, the
    // first and third count. Counting all would take one vehicle twice, once under each of its
    // majors.
    return snapMajor(typeCode) == (snapTarget(typeCode) == 4 ? 1 : 3);
}

// Returns each channel once, in the order of the table, even if a device is listed twice. It tests
// no rights itself; the callers pass devices that came from visible organisations.
std::vector<int> channelsOfDevices(Request &q, const std::vector<int> &devices)
{
    const std::set<int> wanted(devices.begin(), devices.end());
    std::vector<int> out;
    q.ctx.store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
        if (wanted.count(c.get_device_id()))
            out.push_back(c.get_id());
    });
    return out;
}

// Always returns two entries, vehicles first and pedestrians second, even when both are 0. Callers
// rely on that order and read entries 0 and 1 directly. A negative bucket means the sum over the
// whole range.
std::vector<SnapSampleCount> samplesOf(const TypeBuckets &byType, int bucket, int channels)
{
    long long vehicles = 0;
    long long pedestrians = 0;
    for (const auto &t : byType) {
        if (!countsTarget(t.first))
            continue;
        const long long v = bucket < 0 ? std::accumulate(t.second.begin(), t.second.end(), 0LL) : t.second[size_t(bucket)];
        if (snapTarget(t.first) == 4)
            vehicles += v;
        else if (snapTarget(t.first) == 2)
            pedestrians += v;
    }
    SnapSampleCount v;
    v.target_type = 4;
    v.count = clampCount(vehicles);
    // The channel count is passed in and is the same for both entries; it does not tell how many
    // channels saw that target.
    v.channel_count = channels;
    SnapSampleCount p;
    p.target_type = 2;
    p.count = clampCount(pedestrians);
    p.channel_count = channels;
    return {v, p};
}

// ---------------------------------------------------------------------------
// Over-temperature of organisations.

int orgaQuery(Request &q, const StatisticsQueryOfOrga &query, Range &r, std::vector<int> &channels)
{
    // The shared start of the organisation temperature answers: checks the query, then gives the
    // range and the channels of all organisations asked for, subtrees included. channels is filled
    // only on success.
    if (int code = q.checkUser(query.get_user_id()))
        return code;
    const int unit = query.get_time_unit();
    if (!parseRange(unit, query.get_start_time(), query.get_stop_time(), r))
        return int(TelvarError::InvalidParam);
    // Unlike the organisation bars, an empty list is not taken as the home organisation here; it
    // is an error.
    if (query.get_orga_ids().empty())
        return int(TelvarError::InvalidParam);
    std::vector<int> devices;
    for (int id : query.get_orga_ids()) {
        if (int code = q.checkOrga(id))
            return code;
        const auto more = devicesOf(q, id, true);
        devices.insert(devices.end(), more.begin(), more.end());
    }
    // One organisation asked for may lie below another, which brings its devices in twice. Sorting
    // puts equal ids side by side, as unique removes only neighbours.
    std::sort(devices.begin(), devices.end());
    devices.erase(std::unique(devices.begin(), devices.end()), devices.end());
    channels = channelsOfDevices(q, devices);
    return 0;
}

// One pair for each type code, in ascending order: the code and its sum over the range. Types
// whose sum is 0 stay in; a caller that does not want them drops them itself.
std::vector<StatisticsPair> categories(const TypeBuckets &sums)
{
    std::vector<StatisticsPair> out;
    for (const auto &t : sums) {
        StatisticsPair p;
        p.first = t.first;
        p.second = clampCount(std::accumulate(t.second.begin(), t.second.end(), 0LL));
        out.push_back(p);
    }
    return out;
}

// ---------------------------------------------------------------------------
// Registration. Each request is logged with its fields through simLogText,
// bounded and escaped, since the text comes from the client.

template<class Req, class Resp, class F>
void add(SimHandlerRegistry &registry, int page, F fn)
{
    // fn is copied into the registered handler, since it is called long after this function has
    // returned. The page is part of the right, so each answer can be tied to the screen it belongs
    // to.
    registry.add<Req, Resp>(SimRight(SimAccess::SignedIn, page), [fn](SimContext &ctx, const Req &req, Resp &resp) {
        qInfo().noquote() << "kelvane-sim: statistics" << simLogText(req.toDebugString(), 600);
        // Built after the request is logged, so refused requests appear in the log too. Its
        // construction walks the organisations once.
        Request q(ctx);
        return fn(q, req, resp);
    });
}

// Copies only the key the record type of the call is identified by, the uid for devices and the id
// for organisations, along with the count. Names and device numbers are not passed on.
template<class Rec>
void fillBars(const std::vector<Bar> &bars, std::vector<Rec> &records, bool devices)
{
    for (const Bar &b : bars) {
        Rec rec;
        if (devices)
            rec.uid = b.uid;
        else
            rec.orga_id = b.id;
        rec.count = b.count;
        records.push_back(rec);
    }
}

// Bars of devices, one page.
template<class Req, class Resp>
void addDeviceBars(SimHandlerRegistry &r, SimStatKind kind)
{
    add<Req, Resp>(r, FunctionDataStatistics, [kind](Request &q, const auto &req, auto &resp) {
        std::vector<Bar> bars;
        // resp.total receives the number of pages, not of rows. If the request is refused, bars
        // stays empty and so do the records.
        const int code = deviceBars(q, kind, req, bars, resp.cur_page, resp.total);
        fillBars(bars, resp.records, true);
        return code;
    });
}

// Points of one organisation or device.
template<class Req, class Resp>
void addPoints(SimHandlerRegistry &r, SimStatKind kind)
{
    add<Req, Resp>(r, FunctionDataStatistics, [kind](Request &q, const auto &req, auto &resp) {
        Range range;
        TypeBuckets sums;
        const int code = pointsOf(q, kind, req, range, sums);
        // A refusal may leave the range half filled and the sums empty, so points are made only on
        // success. The types of the request and of the records pick the matching pointsOf and
        // points.
        if (code == 0)
            points(sums, range, resp.records);
        return code;
    });
}

void registerAlarmAndOnline(SimHandlerRegistry &r)
{
    add<TelvarGetAlarmStatisticsOfOrgasRequestMessage, TelvarGetAlarmStatisticsOfOrgasResponseMessage>(r, FunctionDataStatistics,
            [](Request &q, const auto &req, auto &resp) {
                std::vector<Bar> bars;
                const int code = orgaBars(q, SimStatKind::Alarm, req, bars);
                // Written out instead of using fillBars, because the alarm record also carries the
                // number of devices.
                for (const Bar &b : bars) {
                    AlarmStatisticsRecord rec;
                    rec.orga_id = b.id;
                    rec.object_count = b.objects;
                    rec.count = b.count;
                    resp.records.push_back(rec);
                }
                return code;
            });
    add<TelvarGetOnlineStatisticsOfOrgasRequestMessage, TelvarGetOnlineStatisticsOfOrgasResponseMessage>(r, FunctionDataStatistics,
            [](Request &q, const auto &req, auto &resp) {
                std::vector<Bar> bars;
                const int code = orgaBars(q, SimStatKind::Online, req, bars);
                fillBars(bars, resp.records, false);
                return code;
            });
    addDeviceBars<TelvarGetAlarmStatisticsOfDevicesRequestMessage, TelvarGetAlarmStatisticsOfDevicesResponseMessage>(r, SimStatKind::Alarm);
    addDeviceBars<TelvarGetOnlineStatisticsOfDevicesRequestMessage, TelvarGetOnlineStatisticsOfDevicesResponseMessage>(r, SimStatKind::Online);
    addPoints<TelvarGetAlarmStatisticsOfOrgaRequestMessage, TelvarGetAlarmStatisticsOfOrgaResponseMessage>(r, SimStatKind::Alarm);
    addPoints<TelvarGetOnlineStatisticsOfOrgaRequestMessage, TelvarGetOnlineStatisticsOfOrgaResponseMessage>(r, SimStatKind::Online);
    addPoints<TelvarGetAlarmStatisticsOfDeviceRequestMessage, TelvarGetAlarmStatisticsOfDeviceResponseMessage>(r, SimStatKind::Alarm);
    addPoints<TelvarGetOnlineStatisticsOfDeviceRequestMessage, TelvarGetOnlineStatisticsOfDeviceResponseMessage>(r, SimStatKind::Online);
}

void registerPersons(SimHandlerRegistry &r)
{
    // Over-temperature bars of person groups, made as orgaBars does it, but with the person groups
    // as the tree and the persons' series as figures. An empty group list is refused.
    add<TelvarGetTemperatureStatisticsOfGroupsRequestMessage, TelvarGetTemperatureStatisticsOfGroupsResponseMessage>(r, FunctionOverTemperatureStatistics,
            [](Request &q, const auto &req, auto &resp) {
                if (int code = q.checkUser(req.get_user_id()))
                    return code;
                Range range;
                if (!parseRange(req.get_time_unit(), req.get_start_time(), req.get_end_time(), range)
                    || req.get_person_group_ids().empty())
                    return int(TelvarError::InvalidParam);
                const People people = peopleOf(q);
                for (int id : req.get_person_group_ids())
                    if (!people.groups.find(id))
                        return int(TelvarError::NoRight);
                // Indexed once, ahead of the loop, because every bar looks up the persons of its
                // own groups in it.
                const auto series = q.series(SimStatKind::PersonOverTemp);
                std::set<int> seen;
                for (int id : req.get_person_group_ids()) {
                    for (const auto &bar : people.groups.bars(id, req.get_scope())) {
                        if (!seen.insert(bar.first).second)
                            continue;
                        TemperatureStatisticsRecord rec;
                        rec.id = bar.first;
                        rec.text = people.groups.find(bar.first)->name;
                        // Bars of nested groups overlap, so persons are gathered anew for each bar
                        // and a person counts in the bar of every group above.
                        rec.count = clampCount(totalOf(series, personsOf(people, people.groups.members(bar.first, bar.second)), range));
                        resp.records.push_back(rec);
                    }
                }
                sortByCount(resp.records, req.get_sort_order());
                return 0;
            });
    add<TelvarGetTemperatureStatisticsOfGroupRequestMessage, TelvarGetTemperatureStatisticsOfGroupResponseMessage>(r, FunctionOverTemperatureStatistics,
            [](Request &q, const auto &req, auto &resp) {
                if (int code = q.checkUser(req.get_user_id()))
                    return code;
                Range range;
                if (!parseRange(req.get_time_unit(), req.get_start_time(), req.get_end_time(), range))
                    return int(TelvarError::InvalidParam);
                const People people = peopleOf(q);
                if (!people.groups.find(req.get_group_id()))
                    return int(TelvarError::NoRight);
                TypeBuckets sums;
                // Without byType all reasons fall together in row 0, so the curve has one value
                // for each bucket.
                addObjects(q.series(SimStatKind::PersonOverTemp),
                           personsOf(people, people.groups.members(req.get_group_id(), req.get_scope() != 3)), range, false, sums);
                // operator[] adds an empty row when none of the persons has figures. The loop then
                // reports 0 for each bucket instead of reading past the end of that row.
                const auto &acc = sums[0];
                for (int b = 0; b < range.buckets; ++b) {
                    TemperatureStatisticsRecord rec;
                    rec.id = req.get_group_id();
                    rec.text = range.label(b).toStdString();
                    rec.count = acc.empty() ? 0 : clampCount(acc[size_t(b)]);
                    resp.records.push_back(rec);
                }
                return 0;
            });
    // Kind 1 sets readings above the limit against all checks, one pair for each group. Any other
    // kind gives one sum for each type code over all the groups together. The two results go into
    // different lists of the answer.
    add<TelvarGetTempStatisticsDistributionOfGroupsRequestMessage, TelvarGetTempStatisticsDistributionOfGroupsResponseMessage>(r, FunctionOverTemperatureStatistics,
            [](Request &q, const auto &req, auto &resp) {
                if (int code = q.checkUser(req.get_user_id()))
                    return code;
                Range range;
                if (!parseRange(req.get_time_unit(), req.get_start_time(), req.get_end_time(), range))
                    return int(TelvarError::InvalidParam);
                const People people = peopleOf(q);
                for (int id : req.get_person_group_ids())
                    if (!people.groups.find(id))
                        return int(TelvarError::NoRight);
                const auto over = q.series(SimStatKind::PersonOverTemp);
                if (req.get_distribution_kind() == 1) {
                    const auto checks = q.series(SimStatKind::PersonCheck);
                    for (int id : req.get_person_group_ids()) {
                        const auto persons = personsOf(people, people.groups.members(id, req.get_scope() != 3));
                        StatisticsPair p;
                        p.first = clampCount(totalOf(over, persons, range));
                        // The second number is never below the first, so a share worked out from
                        // the pair stays within 100 percent. The two kinds are separate figures: 5
                        // cases over 3 checks are reported as 5 and 5.
                        p.second = clampCount(std::max<long long>(totalOf(checks, persons, range), p.first));
                        // The pair holds no group id, so the place in the list is what ties it to
                        // the group: one pair for each id asked for, in that order, repeated ids
                        // included.
                        resp.list1.push_back(p);
                    }
                } else {
                    TypeBuckets sums;
                    for (int id : req.get_person_group_ids())
                        addObjects(over, personsOf(people, people.groups.members(id, req.get_scope() != 3)), range, true, sums);
                    // categories keeps types that sum to 0, which this distribution leaves out.
                    for (const StatisticsPair &p : categories(sums))
                        if (p.second > 0)
                            resp.list2.push_back(p);
                }
                return 0;
            });
    add<TelvarGetTemperatureStatisticsOfPersonsRequestMessage, TelvarGetTemperatureStatisticsOfPersonsResponseMessage>(r, FunctionOverTemperatureStatistics,
            [](Request &q, const auto &req, auto &resp) {
                if (int code = q.checkUser(req.get_user_id()))
                    return code;
                Range range;
                if (!parseRange(req.get_time_unit(), req.get_start_time(), req.get_end_time(), range))
                    return int(TelvarError::InvalidParam);
                const People people = peopleOf(q);
                std::vector<int> persons;
                // Group 0 means every person the user may see; a named group brings its subtree.
                if (req.get_group_id() == 0) {
                    for (const auto &entry : people.byId)
                        persons.push_back(entry.first);
                } else {
                    if (!people.groups.find(req.get_group_id()))
                        return int(TelvarError::NoRight);
                    persons = personsOf(people, people.groups.members(req.get_group_id(), true));
                }
                // byId has no defined order. Sorting by id first keeps persons with equal counts
                // in place from one page to the next.
                std::sort(persons.begin(), persons.end());
                const auto series = q.series(SimStatKind::PersonOverTemp);
                std::vector<TemperatureStatisticsRecord> rows;
                for (int id : persons) {
                    TemperatureStatisticsRecord rec;
                    rec.id = id;
                    // at finds every id, as the persons came either from byId itself or from
                    // visible groups, which fill both maps together.
                    rec.text = people.byId.at(id)->person.get_name();
                    rec.count = clampCount(deviceTotal(findIn(series, id), range));
                    rows.push_back(rec);
                }
                sortByCount(rows, req.get_sort_order());
                // As with the devices, total is the number of pages.
                resp.records = pageOf(rows, req.get_page_index(), req.get_page_size(), resp.cur_page, resp.total);
                return 0;
            });
    add<TelvarGetTemperatureStatisticsOfPersonRequestMessage, TelvarGetTemperatureStatisticsOfPersonResponseMessage>(r, FunctionOverTemperatureStatistics,
            [](Request &q, const auto &req, auto &resp) {
                Range range;
                if (!parseRange(req.get_time_unit(), req.get_start_time(), req.get_end_time(), range))
                    return int(TelvarError::InvalidParam);
                const People people = peopleOf(q);
                // Persons outside the visible groups are not in byId, so an unknown person and a
                // hidden one get the same answer.
                if (!people.byId.count(req.get_person_id()))
                    return int(TelvarError::NoRight);
                TypeBuckets sums;
                addObjects(q.series(SimStatKind::PersonOverTemp), {req.get_person_id()}, range, true, sums);
                for (int b = 0; b < range.buckets; ++b) {
                    const std::string label = range.label(b).toStdString();
                    bool any = false;
                    for (const auto &t : sums) {
                        if (t.second[size_t(b)] == 0)
                            continue;
                        TemperatureStatisticsRecord rec;
                        // In this answer the id is the type code of the series, not the person's,
                        // who is already known from the request.
                        rec.id = t.first;
                        rec.text = label;
                        rec.count = clampCount(t.second[size_t(b)]);
                        resp.records.push_back(rec);
                        any = true;
                    }
                    if (!any) {
                        TemperatureStatisticsRecord rec;
                        // A bucket without cases still gets a record, so the chart has a point for
                        // each step of the range.
                        rec.id = 0;
                        rec.text = label;
                        resp.records.push_back(rec);
                    }
                }
                return 0;
            });
}

void registerTraffic(SimHandlerRegistry &r)
{
    add<TelvarGetSnapDetailSamplesOfOrgasRequestMessage, TelvarGetSnapDetailSamplesOfOrgasResponseMessage>(r, FunctionFacePlateStatistics,
            [](Request &q, const auto &req, auto &resp) {
                Range range;
                if (!parseRange(req.get_time_unit(), req.get_start_time(), req.get_end_time(), range))
                    return int(TelvarError::InvalidParam);
                std::vector<int> asked = req.get_list_org();
                if (asked.empty())
                    asked.push_back(q.homeOrga());
                for (int id : asked)
                    if (int code = q.checkOrga(id))
                        return code;
                // Built once for all bars; only the channels and the sums differ from bar to bar.
                const auto series = q.series(SimStatKind::Snap);
                std::set<int> seen;
                for (int id : asked) {
                    for (const auto &bar : q.orgas.bars(id, req.get_scope())) {
                        if (!seen.insert(bar.first).second)
                            continue;
                        // Snapshot figures belong to channels, not devices, so each bar goes from
                        // organisations to devices to channels. bar.second says whether
                        // organisations below are included.
                        const auto channels = channelsOfDevices(q, devicesOf(q, bar.first, bar.second));
                        TypeBuckets sums;
                        addObjects(series, channels, range, true, sums);
                        OrgaSnapSamplesRecord rec;
                        rec.orga_id = bar.first;
                        rec.text = q.orgas.find(bar.first)->name;
                        rec.samples = samplesOf(sums, -1, int(channels.size()));
                        resp.records.push_back(rec);
                    }
                }
                std::stable_sort(resp.records.begin(), resp.records.end(),
                                 [&](const OrgaSnapSamplesRecord &a, const OrgaSnapSamplesRecord &b) {
                                     // Bars are ordered by vehicles and pedestrians together.
                                     // Reading entries 0 and 1 depends on samplesOf always
                                     // returning both. The sort is stable, so ties keep the order
                                     // of the tree.
                                     const int x = a.samples[0].count + a.samples[1].count;
                                     const int y = b.samples[0].count + b.samples[1].count;
                                     return req.get_sort_order() == 2 ? x < y : x > y;
                                 });
                return 0;
            });
    add<TelvarGetSnapDetailSamplesOfOrgaRequestMessage, TelvarGetSnapDetailSamplesOfOrgaResponseMessage>(r, FunctionFacePlateStatistics,
            [](Request &q, const auto &req, auto &resp) {
                if (int code = q.checkUser(req.get_user_id()))
                    return code;
                Range range;
                if (!parseRange(req.get_time_unit(), req.get_start_time(), req.get_end_time(), range))
                    return int(TelvarError::InvalidParam);
                if (int code = q.checkOrga(req.get_orga_id()))
                    return code;
                const auto channels = channelsOfDevices(q, devicesOf(q, req.get_orga_id(), req.get_scope() != 3));
                TypeBuckets sums;
                addObjects(q.series(SimStatKind::Snap), channels, range, true, sums);
                for (int b = 0; b < range.buckets; ++b) {
                    OrgaSnapSamplesRecord rec;
                    rec.orga_id = req.get_orga_id();
                    rec.text = range.label(b).toStdString();
                    // If none of the channels has figures, the channel count is given as 0 too.
                    // Otherwise every bucket carries the full number of channels, even one in
                    // which nothing was seen.
                    rec.samples = sums.empty() ? samplesOf({}, -1, 0) : samplesOf(sums, b, int(channels.size()));
                    resp.records.push_back(rec);
                }
                return 0;
            });
    // Only the user's own channels: the request names none.
    add<TelvarGetSnapSamplesRequestMessage, TelvarGetSnapSamplesResponseMessage>(r, FunctionFacePlateStatistics,
            [](Request &q, const auto &req, auto &resp) {
                Range range;
                if (!parseRange(req.get_time_unit(), req.get_start_time(), req.get_end_time(), range))
                    return int(TelvarError::InvalidParam);
                const auto series = q.series(SimStatKind::Snap);
                // The sums of each channel are worked out once over the whole range; the slots
                // below then only read them, bucket by bucket.
                std::vector<std::pair<std::string, TypeBuckets>> channels;
                q.ctx.store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
                    // The lookup comes first, so rights are asked only for channels that have
                    // figures.
                    if (!findIn(series, c.get_id()) || !q.scope.seesChannel(c.get_id()))
                        return;
                    TypeBuckets sums;
                    addObjects(series, {c.get_id()}, range, true, sums);
                    channels.push_back({c.get_channel_uid(), std::move(sums)});
                });
                for (int b = 0; b < range.buckets; ++b) {
                    SnapSamplesSlot slot;
                    slot.time = range.label(b).toStdString();
                    for (const auto &c : channels) {
                        auto samples = samplesOf(c.second, b, 1);
                        // Channels that saw nothing in this bucket are left out of its slot. The
                        // slot itself is always sent, possibly without channels, so the time line
                        // has no gaps.
                        if (samples[0].count == 0 && samples[1].count == 0)
                            continue;
                        ChannelSnapSamples entry;
                        entry.channel_uid = c.first;
                        entry.samples = samples;
                        slot.channels.push_back(entry);
                    }
                    resp.snap_slots.push_back(slot);
                }
                return 0;
            });
    add<TelvarGetSnapDetailSamplesRequestMessage, TelvarGetSnapDetailSamplesResponseMessage>(r, FunctionFacePlateStatistics,
            [](Request &q, const auto &req, auto &resp) {
                Range range;
                if (!parseRange(req.get_time_unit(), req.get_begin_time(), req.get_end_time(), range))
                    return int(TelvarError::InvalidParam);
                std::vector<int> channels;
                // A channel uid takes precedence, and the organisation of the request is then not
                // looked at. The scope refuses a channel the user may not see before the pointer
                // is used.
                if (!req.get_channel_uid().empty()) {
                    const TelvarChannel *channel = nullptr;
                    if (int code = q.scope.channel(req.get_channel_uid(), &channel))
                        return code;
                    channels.push_back(channel->get_id());
                } else {
                    if (int code = q.checkOrga(req.get_orga_id()))
                        return code;
                    channels = channelsOfDevices(q, devicesOf(q, req.get_orga_id(), req.get_scope() != 3));
                }
                TypeBuckets sums;
                addObjects(q.series(SimStatKind::Snap), channels, range, true, sums);
                // Major, then minor type, both ascending. countsTarget plays no part here: each
                // major becomes a group of its own, so a snapshot that appears under several
                // majors is not added up.
                std::map<int, std::map<int, long long>> byMajor;
                for (const auto &t : sums)
                    if (snapTarget(t.first) == req.get_target_type())
                        byMajor[snapMajor(t.first)][snapMinor(t.first)] +=
                                std::accumulate(t.second.begin(), t.second.end(), 0LL);
                for (const auto &major : byMajor) {
                    SnapDetailGroup group;
                    group.major_type = major.first;
                    for (const auto &minor : major.second) {
                        StatisticsPair p;
                        p.first = minor.first;
                        p.second = clampCount(minor.second);
                        group.minor_counts.push_back(p);
                    }
                    resp.groups.push_back(group);
                }
                return 0;
            });
}

void registerOrgaTemperature(SimHandlerRegistry &r)
{
    add<TelvarGetTempAlarmHandleStatisticsOfOrgaRequestMessage, TelvarGetTempAlarmHandleStatisticsOfOrgaResponseMessage>(r, FunctionOverTemperatureStatistics,
            [](Request &q, const auto &req, auto &resp) {
                Range range;
                std::vector<int> channels;
                // The channels are those of all organisations in the query, so the answer is one
                // set of numbers for them together.
                if (int code = orgaQuery(q, req.get_query(), range, channels))
                    return code;
                TypeBuckets sums;
                addObjects(q.series(SimStatKind::TempAlarm), channels, range, true, sums);
                for (int b = 0; b < range.buckets; ++b) {
                    // The type code of these series is the handling state. Every bucket gives
                    // exactly two records, state 2 first and then 0, also when the count is 0.
                    for (int state : {2, 0}) {
                        AlarmHandleRecord rec;
                        rec.state = state;
                        rec.time = range.label(b).toStdString();
                        // find leaves the map as it is; with operator[] a missing state would get
                        // an empty row, and reading bucket b of it would run past its end.
                        const auto it = sums.find(state);
                        rec.count = it == sums.end() ? 0 : clampCount(it->second[size_t(b)]);
                        resp.records.push_back(rec);
                    }
                }
                return 0;
            });
    add<TelvarGetTempStatisticsDistributionOfOrgasRequestMessage, TelvarGetTempStatisticsDistributionOfOrgasResponseMessage>(r, FunctionOverTemperatureStatistics,
            [](Request &q, const auto &req, auto &resp) {
                Range range;
                std::vector<int> channels;
                if (int code = orgaQuery(q, req.get_query(), range, channels))
                    return code;
                TypeBuckets sums;
                // Type 2 asks for the mask figures and fills list2; every other type asks for the
                // temperature categories and fills list1.
                if (req.get_query().get_query_type() == 2) {
                    addObjects(q.series(SimStatKind::Mask), channels, range, true, sums);
                    resp.list2 = categories(sums);
                } else {
                    addObjects(q.series(SimStatKind::TempCategory), channels, range, true, sums);
                    resp.list1 = categories(sums);
                }
                return 0;
            });
    add<TelvarGetTempAlarmHandleStatisticsOfOrgaChnsRequestMessage, TelvarGetTempAlarmHandleStatisticsOfOrgaChnsResponseMessage>(r, FunctionOverTemperatureStatistics,
            [](Request &q, const auto &req, auto &resp) {
                Range range;
                std::vector<int> channels;
                if (int code = orgaQuery(q, req.get_query(), range, channels))
                    return code;
                const auto categorySeries = q.series(SimStatKind::TempCategory);
                const auto alarmSeries = q.series(SimStatKind::TempAlarm);
                const auto handledSeries = q.series(SimStatKind::TempHandled);
                const auto &channelTable = q.ctx.store.table<TelvarChannel>(simcollection::kChannel);
                const auto &deviceTable = q.ctx.store.table<TelvarDevice>(simcollection::kDevice);
                for (int id : channels) {
                    // Only channels with category figures get a row, so cameras that check no
                    // temperatures do not appear.
                    if (!findIn(categorySeries, id))
                        continue;
                    // The ids were read from this table a moment ago, and the channel was chosen
                    // by its device, which came from the device table. Both lookups therefore find
                    // their row.
                    const TelvarChannel *channel = channelTable.find(id);
                    const TelvarDevice *device = deviceTable.find(channel->get_device_id());
                    TypeBuckets category;
                    TypeBuckets handled;
                    addObjects(categorySeries, {id}, range, true, category);
                    addObjects(handledSeries, {id}, range, true, handled);
                    // Sums one type over the range, with 0 for a type that has no row.
                    auto total = [](const TypeBuckets &sums, int type) {
                        const auto it = sums.find(type);
                        return it == sums.end() ? 0LL : std::accumulate(it->second.begin(), it->second.end(), 0LL);
                    };
                    TempAlarmHandleChnRecord row;
                    row.orga_id = device->get_group_id();
                    long long checked = 0;
                    // Everyone checked is in exactly one category, so the sum over all categories
                    // is the number of persons checked.
                    for (const auto &c : category)
                        checked += std::accumulate(c.second.begin(), c.second.end(), 0LL);
                    row.checked_persons = clampCount(checked);
                    row.alarm_persons = clampCount(totalOf(alarmSeries, {id}, range));
                    row.handled_normal = clampCount(total(handled, 1));
                    row.handled_over = clampCount(total(handled, 2));
                    // Normal are those of category 0 and those whose alarm was settled with type
                    // 1. With categories 40, 2, 1 and 1 and one alarm settled that way, 44 were
                    // checked and 41 count as normal.
                    row.normal_persons = clampCount(total(category, 0) + total(handled, 1));
                    row.device_name = device->get_device_name();
                    row.channel_name = channel->get_channel_name();
                    resp.records.push_back(row);
                }
                return 0;
            });
}

void registerOthers(SimHandlerRegistry &r)
{
    // The integrated-monitoring screen: the day figures of organisations.
    add<TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage,
        TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage>(r, FunctionIntegratedMonitoring,
            [](Request &q, const auto &req, auto &resp) {
                const QDate today = QDate::currentDate();
                // Without times the range is the last seven days: today less 6 up to today, both
                // included. Each end has its own default, so a request may give just one of them.
                const std::string from = req.get_begin_time().empty() ? today.addDays(-6).toString(Qt::ISODate).toStdString()
                                                                      : req.get_begin_time();
                const std::string to = req.get_end_time().empty() ? today.toString(Qt::ISODate).toStdString()
                                                                  : req.get_end_time();
                Range range;
                // Always days, whatever the request wants in the end; a sum over the days is
                // formed further down.
                if (!parseRange(2, from, to, range))
                    return int(TelvarError::InvalidParam);
                std::vector<int> asked = req.get_object_ids();
                if (asked.empty())
                    asked.push_back(q.homeOrga());
                for (int id : asked)
                    if (int code = q.checkOrga(id))
                        return code;
                const std::pair<const char *, SimStatKind> kinds[] = {{"alarm", SimStatKind::Alarm},
                                                                      {"online", SimStatKind::Online}};
                for (const auto &kind : kinds) {
                    const auto series = q.series(kind.second);
                    for (int id : asked) {
                        TypeBuckets sums;
                        // Alarms are kept apart by type, online figures are put together under
                        // type 0. The organisation's subtree is always included.
                        addObjects(series, devicesOf(q, id, true), range, kind.second != SimStatKind::Online, sums);
                        for (const auto &t : sums) {
                            for (int b = 0; b < range.buckets; ++b) {
                                TelvarStatisticsItem item;
                                item.kind = kind.first;
                                item.object_id = id;
                                item.object_name = q.orgas.find(id)->name;
                                item.day = req.get_sum_days() ? std::string() : range.label(b).toStdString();
                                item.type_code = t.first;
                                item.count = clampCount(t.second[size_t(b)]);
                                // The buckets of one type follow each other, so comparing with the
                                // last item is enough to tell whether to add to it. Day counts of
                                // 3, 0 and 5 become one item with 8 and an empty day; without
                                // sum_days they stay three items.
                                if (req.get_sum_days() && !resp.items.empty() && resp.items.back().kind == item.kind
                                    && resp.items.back().object_id == id && resp.items.back().type_code == t.first)
                                    resp.items.back().count += item.count;
                                else
                                    resp.items.push_back(item);
                            }
                        }
                    }
                }
                return 0;
            });
    add<TelvarGetOverTemperatureReasonRequestMessage, TelvarGetOverTemperatureReasonResponseMessage>(r, 0,
            [](Request &q, const auto &, auto &resp) {
                // The whole list goes to any signed-in user, as the reasons belong to no
                // organisation.
                resp.reasons = q.ctx.store.table<TelvarOverTemperatureReason>(simcollection::kOverTempReason).all();
                return 0;
            });
}

void registerHandlers(SimHandlerRegistry &registry)
{
    registerAlarmAndOnline(registry);
    registerPersons(registry);
    registerTraffic(registry);
    registerOrgaTemperature(registry);
    registerOthers(registry);
}

void registerCollections(SimCollectionRegistry &collections)
{
    collections.add<SimStatSeries>(simcollection::kStatistics);
    collections.add<TelvarOverTemperatureReason>(simcollection::kOverTempReason);
}

// ---------------------------------------------------------------------------
// Demo figures: deterministic, uneven, with a daily rhythm.

unsigned mix(unsigned a, unsigned b)
{
    // Unsigned arithmetic wraps around by definition, so equal inputs give equal results
    // everywhere. The demo figures depend on that: a past day gets the same count whenever the
    // demo is seeded.
    unsigned h = a * 2654435761u ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
    // Brings the high bits down into the low ones. The callers take remainders by small numbers,
    // for which the low bits matter most.
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return h;
}

// Hour weights: quiet nights, busy days.
constexpr int kHourWeights[24] = {1, 1, 1, 1, 1, 2, 3, 5, 7, 8, 8, 7, 6, 7, 8, 8, 7, 6, 5, 4, 3, 2, 2, 1};
// Must equal the sum of the 24 weights above. If it were larger, the surplus would pile up in hour
// 23; if smaller, the last hours would be drawn too rarely or not at all.
constexpr int kHourWeightSum = 104;

int hourWeight(int hour)
{
    return kHourWeights[hour];
}

// A series with `days` days of daily counts up to today, the last `hourDays`
// split into hours. perDay is the typical day's count.
SimStatSeries makeSeries(SimStatKind kind, int objectId, int type, const QDate &today, int days, int hourDays,
                         int perDay, bool hourlyIsFlag = false)
{
    SimStatSeries s;
    s.kind = int(kind);
    s.object_id = objectId;
    s.type_code = type;
    const int last = int(today.toJulianDay());
    // The last entry is today: with 184 days the series starts 183 days back. The hourly part ends
    // on the same day.
    s.first_day = last - days + 1;
    s.first_hour_day = last - hourDays + 1;
    s.daily.resize(size_t(days));
    s.hourly.resize(size_t(hourDays) * 24);
    // Kind and type go into the seed together with the object, so that the series of one object do
    // not all rise and fall alike.
    const unsigned seed = mix(unsigned(objectId), unsigned(int(kind) * 1000 + type));
    for (int d = 0; d < days; ++d) {
        const int day = s.first_day + d;
        // Hashed from the Julian day, not from the position in the series, so the count of a given
        // day does not move when the window does.
        const unsigned h = mix(seed, unsigned(day));
        // Spreads evenly from 0 to twice perDay, which makes perDay the mean. With perDay 2 it is
        // h % 5, so 0 to 4. A perDay of 0 gives a series of zeros.
        int count = perDay <= 0 ? 0 : int(h % unsigned(perDay * 2 + 1));
        // A flag series says for each hour whether it was on, so its daily count is a number of
        // hours and cannot pass 24.
        if (hourlyIsFlag)
            count = std::min(24, count);
        if (day >= s.first_hour_day) {
            // Spread the day's count over its hours.
            int *hours = s.hourly.data() + size_t(day - s.first_hour_day) * 24;
            if (hourlyIsFlag) {
                // One unbroken stretch from a drawn hour, carried over the end of the day.
                // Starting at 20 with a count of 6, it sets 20, 21, 22, 23, 0 and 1. As count is
                // at most 24, no hour is set twice and the hours add up to the count.
                for (int i = 0; i < count; ++i)
                    hours[(int(h >> 8) + i) % 24] = 1;
            } else {
                for (int i = 0; i < count; ++i) {
                    // Each event draws its hour by weight. A pick of 6 loses 1 for each of the
                    // hours 0 to 4, and the 1 left is below the weight 2 of hour 5, so it falls
                    // there.
                    unsigned pick = mix(h, unsigned(i)) % unsigned(kHourWeightSum);
                    int hour = 0;
                    while (pick >= unsigned(hourWeight(hour)) && hour < 23) {
                        pick -= unsigned(hourWeight(hour));
                        ++hour;
                    }
                    ++hours[hour];
                }
            }
            if (day == last) {
                // Nothing after the current hour.
                const int now = QTime::currentTime().hour();
                for (int hh = now + 1; hh < 24; ++hh)
                    hours[hh] = 0;
                // Cutting off the hours to come lowers the total, so today's count is taken again
                // from the hours that are left. The daily and hourly figures of a day must agree,
                // as charts of both units read them.
                count = std::accumulate(hours, hours + 24, 0);
            }
        }
        s.daily[size_t(d)] = count;
    }
    return s;
}

void seedDemo(SimSeedPlan &plan)
{
    // Read once, so all series of the seed end on the same day.
    const QDate today = QDate::currentDate();
    constexpr int kDays = 184;
    constexpr int kHourDays = 7;
    // Kept while rows of other collections are asked for below, so plan must hand out references
    // that stay valid across those calls.
    std::vector<SimStatSeries> &figures = plan.rows<SimStatSeries>(simcollection::kStatistics);
    // Grouped beforehand, so the channels are walked once and not again for each device. A device
    // without channels gets an empty list from operator[].
    std::map<int, std::vector<TelvarChannel>> channels;
    for (const TelvarChannel &c : plan.rows<TelvarChannel>(simcollection::kChannel))
        channels[c.device_id].push_back(c);
    // The plan must already hold the devices and channels at this point; a device added later gets
    // its figures only by a call of its own.
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice))
        simStatisticsFiguresOfDevice(d, channels[d.id], today, kDays, kHourDays, figures);

    // Over-temperature reasons.
    std::vector<TelvarOverTemperatureReason> &reasons =
            plan.rows<TelvarOverTemperatureReason>(simcollection::kOverTempReason);
    const char *reasonNames[] = {"Fever", "Physical exercise", "Hot surroundings", "Hot drink"};
    for (int i = 0; i < 4; ++i) {
        TelvarOverTemperatureReason reason;
        // Ids run from 1 to 4 and are used again below as type codes of the persons'
        // over-temperature series.
        reason.id = i + 1;
        reason.reason_type_name = reasonNames[i];
        reasons.push_back(reason);
    }

    // The persons of the face libraries (the AI area's seed, listed before):
    // figures for the first six persons of each of the first six libraries.
    std::map<int, int> taken;
    for (const SimAiPerson &person : plan.rows<SimAiPerson>(simcollection::kAiPerson)) {
        const int group = person.person.get_archive_group_id();
        // The test on the group comes first, so persons of later groups are not counted at all.
        // The first six of a group see 0 to 5 and pass, the seventh sees 6 and is skipped.
        if (group > 6 || taken[group]++ >= 6)
            continue;
        const int personId = person.get_id();
        figures.push_back(makeSeries(SimStatKind::PersonCheck, personId, 0, today, kDays, kHourDays, 2));
        // The type codes are the four reason ids and -1. About a third of the series are left out
        // by the draw, so persons differ in their reasons; adding 10 keeps the hashed number
        // positive. Reason 1 has a mean of one case a day, the others 0 or 1 depending on the
        // person.
        for (int reason : {-1, 1, 2, 3, 4})
            if (mix(unsigned(personId), unsigned(reason + 10)) % 3 != 0)
                figures.push_back(makeSeries(SimStatKind::PersonOverTemp, personId, reason, today, kDays, kHourDays,
                                             reason == 1 ? 1 : 0 + int(mix(unsigned(personId), 7u) % 2)));
    }
}

} // namespace

// Stands outside the unnamed namespace, so other areas can make the figures of a device as the
// seed does. It appends to out and leaves what is there alone. hourDays must not exceed days,
// since the last daily entries are rewritten from the hours.
void simStatisticsFiguresOfDevice(const TelvarDevice &device, const std::vector<TelvarChannel> &channels,
                                  const QDate &today, int days, int hourDays, std::vector<SimStatSeries> &out)
{
    const int type = device.device_type_id;
    const bool online = device.device_state == 1;
    // Alarms of the device.
    std::vector<int> alarmTypes = type == 40 ? std::vector<int>{206} : std::vector<int>{201, 204};
    // The third alarm type depends on the device id alone, so a device keeps it from one run to
    // the next.
    if (type == 1 || type == 2 || type == 16 || type == 18)
        alarmTypes.push_back(mix(unsigned(device.id), 3u) % 2 ? 203 : 205);
    // The typical day has 2 to 5 alarms of each type: device 7 gets 2 + 7 % 4 = 5.
    for (int alarm : alarmTypes)
        out.push_back(makeSeries(SimStatKind::Alarm, device.id, alarm, today, days, hourDays, 2 + device.id % 4));
    // One flag for each hour, so a day's count is its hours online. For a device that is not
    // online the mean is 3, with 0 to 6 hours on a day; the figures of an online one are replaced
    // below.
    out.push_back(makeSeries(SimStatKind::Online, device.id, 0, today, days, hourDays, online ? 12 : 3, true));
    if (online) {
        // An online device is online nearly all day.
        SimStatSeries &s = out.back();
        // 20 to 24 hours on each day. The days that also have hourly figures get their value from
        // the hours further down, so this one lasts only for the older days.
        for (size_t i = 0; i < s.daily.size(); ++i)
            s.daily[i] = 20 + int(mix(unsigned(device.id), unsigned(i)) % 5);
        const int now = QTime::currentTime().hour();
        // About one hour in twelve is off. This overwrites the single stretch makeSeries had set,
        // including today's hours to come, which is why they are cleared again below.
        for (size_t i = 0; i < s.hourly.size(); ++i)
            s.hourly[i] = mix(unsigned(device.id), unsigned(i + 7)) % 12 == 0 ? 0 : 1;
        for (int d = 0; d < hourDays; ++d) {
            int *hours = s.hourly.data() + size_t(d) * 24;
            if (d == hourDays - 1)
                for (int hh = now + 1; hh < 24; ++hh)
                    hours[hh] = 0;
            // Puts the sum of the hours into the matching daily entry. With 184 days and 7 days of
            // hours, d from 0 to 6 fills the entries 177 to 183.
            s.daily[s.daily.size() - size_t(hourDays) + size_t(d)] = std::accumulate(hours, hours + 24, 0);
        }
    }
    // Snapshots of cameras: vehicles (target 4) and pedestrians (target 2).
    const bool vehicles = type == 1 || type == 16;
    // Type 1 has both kinds of snapshots, type 16 vehicles only and type 14 pedestrians only.
    const bool pedestrians = type == 1 || type == 14;
    for (const TelvarChannel &c : channels) {
        // Codes 40101 to 40209, in the form that snapTarget, snapMajor and snapMinor take apart.
        // Only those of major 1 enter the vehicle counts; major 2 shows in the detail groups.
        // Minor 9 stays rare with a mean of 1, the others have 3 to 8: channel 5 with minor 2 gets
        // 3 + 7 % 6 = 4.
        if (vehicles)
            for (int major : {1, 2})
                for (int minor : {1, 2, 3, 4, 9})
                    out.push_back(makeSeries(SimStatKind::Snap, c.id, 40000 + major * 100 + minor, today, days, hourDays,
                                             minor == 9 ? 1 : 3 + (c.id + minor) % 6));
        if (pedestrians) {
            // 20301 and 20302, with means of 7 and 8 a day. These are the codes countsTarget takes
            // for pedestrians.
            for (int minor : {1, 2})
                out.push_back(makeSeries(SimStatKind::Snap, c.id, 20000 + 300 + minor, today, days, hourDays, 6 + minor));
            // 20401 to 20403, with means of 4, 6 and 8 a day. They appear in the detail groups but
            // not in the pedestrian counts.
            for (int minor : {1, 2, 3})
                out.push_back(makeSeries(SimStatKind::Snap, c.id, 20000 + 400 + minor, today, days, hourDays, 2 + minor * 2));
        }
        if (type == 18) {
            // Thermal cameras: persons checked by category, masks, alarms and their handling.
            const int perDay[] = {40, 2, 1, 1};
            // Category 0 is by far the most frequent, as it is the one the channel rows count as
            // normal. These series also decide whether a channel gets a row there.
            for (int category = 0; category < 4; ++category)
                out.push_back(makeSeries(SimStatKind::TempCategory, c.id, category, today, days, hourDays, perDay[category]));
            const int masks[] = {4, 30, 5};
            for (int mask = 0; mask < 3; ++mask)
                out.push_back(makeSeries(SimStatKind::Mask, c.id, mask, today, days, hourDays, masks[mask]));
            // The type codes 2 and 0 are the states the handling chart reads; a series with
            // another code would show only in the channel rows' alarm total.
            out.push_back(makeSeries(SimStatKind::TempAlarm, c.id, 2, today, days, hourDays, 2));
            out.push_back(makeSeries(SimStatKind::TempAlarm, c.id, 0, today, days, hourDays, 1));
            // Type 1 goes into handled_normal and from there into the normal persons, type 2 into
            // handled_over.
            out.push_back(makeSeries(SimStatKind::TempHandled, c.id, 1, today, days, hourDays, 1));
            out.push_back(makeSeries(SimStatKind::TempHandled, c.id, 2, today, days, hourDays, 1));
        }
    }
}

TELVAR_REGISTER_RECORDS(SimStatSeries)

SimArea simArea_statistics()
{
    // The functions above are in the unnamed namespace, so the rest of the program reaches the
    // handlers, collections and demo seed through this record.
    return {"statistics", registerHandlers, registerCollections, nullptr, seedDemo};
}
