/*
 * Holds the rules for the map tree, the point texts and the alarm lookup as functions that work on
 * what they are given. A map's code is its parent's code plus three digits, so "001002" lies under
 * "001", and most tree questions become prefix or length checks on codes. The placement functions
 * turn points into the texts a channel record stores, and the text readers turn them back.
 * AlarmCameraIndex answers which cameras an alarm lights without searching the list each time.
 */
#include "map/kit/model/maprules.h"

#include <QtCore/QDebug>
#include <QtCore/QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>
#include <set>

namespace MapRules {

namespace {

QString codeOf(const TelvarLocalMap &m)
{
    return QString::fromStdString(m.get_local_map_code());
}

// A negative decimals rounds to whole numbers. arg() without %L writes a dot as the decimal sign
// in every locale, so the comma stays the separator alone.
QString numbersToText(double x, double y, int decimals)
{
    return decimals < 0 ? QStringLiteral("%1,%2").arg(qRound(x)).arg(qRound(y))
                        : QStringLiteral("%1,%2").arg(x, 0, 'f', decimals).arg(y, 0, 'f', decimals);
}

} // namespace

// Gives the code for a new map under parentId, or an empty string with the reason in why. One pass
// finds the parent and collects the last three digits of its children's codes. With children
// 001002 and 001004 under 001 the result is 001003.
QString organizeMapCode(const std::vector<TelvarLocalMap> &maps, int parentId, CodeRefusal *why)
{
    if (why)
        *why = CodeRefusal::None;
    // The first map becomes the root, and parentId is not looked at.
    if (maps.empty())
        return QStringLiteral("001");
    const TelvarLocalMap *parent = nullptr;
    std::set<int> used;
    bool hasChildren = false;
    for (const TelvarLocalMap &m : maps) {
        if (m.get_id() == parentId)
            parent = &m;
        // The root is its own parent, not its own child.
        else if (m.get_parent_map_id() == parentId) {
            hasChildren = true;
            used.insert(codeOf(m).right(3).toInt());
        }
    }
    if (!parent) {
        qWarning() << "GisMapWidget::organizeMapCode miss parent map";
        if (why)
            *why = CodeRefusal::MissingParent;
        return {};
    }
    // A first child gets 001. Once there are children the search starts at 2, so 001 is not given
    // out again even if it is free.
    int index = 1;
    if (hasChildren) {
        index = 2;
        while (index <= 999 && used.count(index))
            ++index;
        // All of 2 to 999 are taken, and a fourth digit would break the three-digit steps that the
        // other functions count on.
        if (index > 999) {
            if (why)
                *why = CodeRefusal::NoFreeIndex;
            return {};
        }
    }
    return codeOf(*parent) + QStringLiteral("%1").arg(index, 3, 10, QLatin1Char('0'));
}

// Returns a default record when the id is not found. Callers recognise it by its id,
// telvar::kUnsetInt.
TelvarLocalMap findMapInList(const std::vector<TelvarLocalMap> &maps, int id)
{
    const auto it = std::find_if(maps.begin(), maps.end(), [id](const TelvarLocalMap &m) { return m.get_id() == id; });
    return it == maps.end() ? TelvarLocalMap() : *it;
}

QString mapNameByCode(const std::vector<TelvarLocalMap> &maps, const QString &code)
{
    for (const TelvarLocalMap &m : maps)
        if (codeOf(m) == code)
            return QString::fromStdString(m.get_map_name());
    return {};
}

bool hasSubMap(const std::vector<TelvarLocalMap> &maps, int id)
{
    return std::any_of(maps.begin(), maps.end(),
                       [id](const TelvarLocalMap &m) { return m.get_parent_map_id() == id && m.get_id() != id; });
}

// Counts the steps from the selected map up to the root, which is its own parent. Five steps or
// more are too deep.
bool pictureMapTooDeep(const std::vector<TelvarLocalMap> &maps, int selectedId)
{
    // Five steps up a complete chain touch six maps, so a shorter list needs no walk.
    if (maps.size() <= 5)
        return false;
    TelvarLocalMap at = findMapInList(maps, selectedId);
    int steps = 0;
    // Bounded by the list, so that a loop in the parents ends.
    while (at.get_id() != telvar::kUnsetInt && at.get_parent_map_id() != at.get_id() && steps <= int(maps.size())) {
        at = findMapInList(maps, at.get_parent_map_id());
        ++steps;
    }
    return steps > 4;
}

// Eighteen characters are six levels of three digits, the root and five below it, the same depth
// at which pictureMapTooDeep() refuses.
bool gisNodeTooDeep(const QString &selectedCode)
{
    return selectedCode.size() >= 18;
}

// Returns changed copies of the maps below oldCode; the list itself and the map that has oldCode
// are left alone. Moving 001002 to 001003004 turns 001002005 into 001003004005.
std::vector<TelvarLocalMap> recodeDescendants(const std::vector<TelvarLocalMap> &maps, const QString &oldCode,
                                              const QString &newCode)
{
    std::vector<TelvarLocalMap> changed;
    // Every code starts with an empty string, so without this check the whole list would be
    // recoded.
    if (oldCode.isEmpty())
        return changed;
    for (const TelvarLocalMap &m : maps) {
        const QString code = codeOf(m);
        if (code.startsWith(oldCode) && code != oldCode) {
            TelvarLocalMap moved = m;
            moved.local_map_code = QString(newCode + code.mid(oldCode.size())).toStdString();
            changed.push_back(moved);
        }
    }
    return changed;
}

QString mapPathLabel(const std::vector<TelvarLocalMap> &maps, const QString &code)
{
    QStringList names;
    // Takes longer and longer prefixes, 3, 6 and 9 characters for a code of nine. If the length is
    // no multiple of three, the surplus goes to the first level: seven characters give 4 and 7. A
    // level without a name ends the label there.
    for (int length = code.size() % 3 == 0 ? 3 : code.size() % 3 + 3; length <= code.size(); length += 3) {
        const QString name = mapNameByCode(maps, code.left(length));
        if (name.isEmpty())
            break;
        names << name;
    }
    return names.join(QStringLiteral(">>"));
}

// Shorter codes come first, so a parent always stands before its children; maps of one level
// follow by id.
void sortMaps(std::vector<TelvarLocalMap> &maps)
{
    std::stable_sort(maps.begin(), maps.end(), [](const TelvarLocalMap &a, const TelvarLocalMap &b) {
        const size_t la = a.get_local_map_code().size(), lb = b.get_local_map_code().size();
        return la != lb ? la < lb : a.get_id() < b.get_id();
    });
}

QString pointToText(const QPoint &point)
{
    return numbersToText(point.x(), point.y(), -1);
}

QString pointFToText(const QPointF &point)
{
    return numbersToText(point.x(), point.y(), 6);
}

// Fewer than two parts give (0,0), and parts after the second are ignored. A part that is no whole
// number becomes 0, so "12,abc" gives (12,0).
QPoint textToPoint(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 2)
        return {};
    return QPoint(parts.at(0).toInt(), parts.at(1).toInt());
}

QPointF textToPointF(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 2)
        return {};
    return QPointF(parts.at(0).toDouble(), parts.at(1).toDouble());
}

namespace {

// One part of "x,y" as QString::toDouble and toInt read it: surrounding
// blanks left out, a leading '+' taken, anything else not a number is 0.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view part)
{
    while (!part.empty() && isBlank(part.front()))
        part.remove_prefix(1);
    while (!part.empty() && isBlank(part.back()))
        part.remove_suffix(1);
    return part;
}

template<class Number>
Number readPart(std::string_view part)
{
    part = trimmed(part);
    // from_chars takes no leading '+', so one is removed. It stays when another sign follows, or
    // "+-5" would be read as -5 instead of 0.
    if (part.size() > 1 && part.front() == '+' && part[1] != '-' && part[1] != '+')
        part.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The whole part has to be used up, so "12px" gives 0 and not 12.
    if (error != std::errc() || end != part.data() + part.size())
        return Number{};
    if constexpr (std::is_floating_point_v<Number>) {
        // from_chars also accepts "inf" and "nan", which are no positions and become 0.
        if (!std::isfinite(value))
            return Number{};
    }
    return value;
}

// The first two parts of text split at ","; false with fewer than two.
bool twoParts(const std::string &text, std::string_view &first, std::string_view &second)
{
    const size_t comma = text.find(',');
    if (comma == std::string::npos)
        return false;
    const size_t next = text.find(',', comma + 1);
    const std::string_view all(text);
    first = all.substr(0, comma);
    // The second part ends at the next comma or at the end of the text: "1,2,3" gives "1" and "2".
    // Both views point into text and are valid only as long as it lives.
    second = all.substr(comma + 1, next == std::string::npos ? std::string_view::npos : next - comma - 1);
    return true;
}

} // namespace

QPoint textToPoint(const std::string &text)
{
    std::string_view x, y;
    if (!twoParts(text, x, y))
        return {};
    return QPoint(readPart<int>(x), readPart<int>(y));
}

QPointF textToPointF(const std::string &text)
{
    std::string_view x, y;
    if (!twoParts(text, x, y))
        return {};
    return QPointF(readPart<double>(x), readPart<double>(y));
}

// Sets the two extra points from the rounded position, 100 to the right and 45 to either side.
// (10.4, 20.6) rounds to (10, 21) and gives (110, 66) and (110, -24), while the position itself
// keeps its decimals.
ChannelPlacement placedAt(int mapId, const QPointF &point)
{
    const QPoint rounded(qRound(point.x()), qRound(point.y()));
    return movedTo(mapId, point, rounded + QPoint(100, 45), rounded + QPoint(100, -45));
}

ChannelPlacement movedTo(int mapId, const QPointF &point, const QPoint &point1, const QPoint &point2)
{
    ChannelPlacement p;
    p.mapId = mapId;
    p.position = pointFToText(point).toStdString();
    p.point1 = pointToText(point1).toStdString();
    p.point2 = pointToText(point2).toStdString();
    return p;
}

ChannelPlacement removed()
{
    return ChannelPlacement();
}

// True when the new parent is the map itself or lies below it, which would cut the branch off in a
// loop. Moving 001002 under 001002003 is such a case, under 001003 it is not. An id missing from
// the list gives false.
bool wouldBeOwnDescendant(const std::vector<TelvarLocalMap> &maps, int mapId, int newParentId)
{
    const TelvarLocalMap map = findMapInList(maps, mapId);
    const TelvarLocalMap parent = findMapInList(maps, newParentId);
    if (map.get_id() == telvar::kUnsetInt || parent.get_id() == telvar::kUnsetInt)
        return false;
    const std::string &code = map.get_local_map_code();
    // An empty code would be a prefix of every other code, so it is left out of the comparison.
    return mapId == newParentId
           || (!code.empty() && parent.get_local_map_code().compare(0, code.size(), code) == 0);
}

// Builds an index for a single question. A caller with many alarms over the same cameras does
// better to keep an AlarmCameraIndex.
std::vector<int> camerasLitByAlarm(const std::string &uid, bool deviceWide, const std::vector<AlarmCamera> &cameras)
{
    return AlarmCameraIndex(cameras).lit(uid, deviceWide);
}

AlarmCameraIndex::AlarmCameraIndex(const std::vector<AlarmCamera> &cameras)
{
    m_byChannel.reserve(cameras.size());
    for (const AlarmCamera &c : cameras) {
        // A channel's alarm lights its first camera.
        if (!c.channelUid.empty())
            m_byChannel.emplace(c.channelUid, c.channelId);
        // All cameras of a device are kept, in the order of the list. A camera without a device
        // uid can still be found by its channel.
        if (!c.deviceUid.empty())
            m_byDevice[c.deviceUid].push_back(c.channelId);
    }
}

// deviceWide decides whether uid is looked up among the devices or the channels. An unknown uid
// gives an empty list, and a channel gives one camera at most.
std::vector<int> AlarmCameraIndex::lit(const std::string &uid, bool deviceWide) const
{
    if (uid.empty())
        return {};
    if (deviceWide) {
        const auto it = m_byDevice.find(uid);
        return it == m_byDevice.end() ? std::vector<int>() : it->second;
    }
    const auto it = m_byChannel.find(uid);
    return it == m_byChannel.end() ? std::vector<int>() : std::vector<int>{it->second};
}

} // namespace MapRules
