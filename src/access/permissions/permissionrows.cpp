/*
 * Turns the answers of the permission queries into table columns, table rows and export sheets,
 * and the nodes ticked in a tree into the values a group message carries. Table rows go through
 * numberedRows, which adds the running number and the row key before the caller's cells. Door and
 * device names are looked up by door uid in the session's devices, while period and library names
 * come from functions the caller passes and may leave unset. Cells are matched to headings by
 * position alone, so a column and its cell must change together.
 */
#include "access/permissions/permissionrows.h"
#include "access/accessforms.h"

#include "access/settings/doorcopy.h"

#include "clientlib/core/datetimeformat.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/widgets/treenode.h"
#include "dm/devicerecords.h"
#include "message/accessgroupmessages.h"

#include <QtCore/QDateTime>

#include <set>

using accessform::tr_;

namespace permissionrows {
namespace {

// The layout in which validTime is parsed, also handed to DateTimeFormat::chosen for the displayed
// form.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

ZNTableColumn col(const char *key, double share, int kind = ZNCompareText)
{
    return ZNTableColumn{tr_(key), share, kind};
}

ZNTableData text(const QString &t)
{
    ZNTableData cell;
    cell.text = t;
    return cell;
}

// An empty key leaves the cell unmarked as a key, which is how a row without an id is made.
ZNTableData numberCell(int number, const QString &key)
{
    ZNTableData cell;
    cell.text = QString::number(number);
    cell.key = key;
    cell.isKey = !key.isEmpty();
    return cell;
}

QString fromStd(const std::string &s)
{
    return QString::fromStdString(s);
}

QString openTimesText(int times)
{
    return times == 0 ? tr_("TK_NoLimit") : QString::number(times);
}

// Every state other than 0 reads as not uploaded.
QString uploadText(int state)
{
    return tr_(state != 0 ? "TK_NotUploaded" : "TK_NoNeedToUpload");
}

// A page's rows, one an item: its number counted on from the page's first
// row, keyed by key(item), then what cells(item, row) adds.
template<typename Page, typename Item, typename Key, typename Cells>
QVector<ZNTableRow> numberedRows(const Page &page, const std::vector<Item> &items, Key key, Cells cells)
{
    QVector<ZNTableRow> rows;
    int i = 0;
    for (const Item &item : items) {
        ZNTableRow row;
        // Page number and size are taken from the answer, not from what was asked, so the
        // numbering fits the rows really sent.
        row << numberCell(ordinal(page.get_page_no(), page.get_page_size(), i++), key(item));
        cells(item, row);
        rows << row;
    }
    return rows;
}

} // namespace

// Pages count from 1 and index from 0: the first row of page 3 at 20 rows a page is (3 - 1) * 20 +
// 0 + 1 = 41.
int ordinal(int pageNo, int pageSize, int index)
{
    return (pageNo - 1) * pageSize + index + 1;
}

// groupRows fills the first six columns; the last one, TK_Operation, gets no cell from it.
QVector<ZNTableColumn> groupColumns()
{
    return {col("TK_Id", 0.1, ZNCompareNumber), col("TK_AccessControlGroup", 0.2), col("TK_DoorNum", 0.1),
            col("TK_NumberOfPassablePerson", 0.2), col("TK_TimeSegment", 0.2), col("TK_OpenDoorTimes", 0.2),
            col("TK_Operation", 0.2)};
}

QVector<ZNTableColumn> personColumns()
{
    return {col("TK_Id", 0.1, ZNCompareNumber), col("TK_Name", 0.2), col("TK_Gender", 0.1), col("TK_IDcard", 0.2),
            col("TK_CardNo", 0.2), col("TK_PersonLib", 0.2)};
}

// Nine columns by person, four by door. doorRows must be given the same byPerson, or cells and
// headings no longer match.
QVector<ZNTableColumn> doorColumns(bool byPerson)
{
    if (!byPerson)
        return {col("TK_Id", 0.25), col("TK_DoorName", 0.25), col("TK_DevName", 0.25),
                col("TK_AccessControlGroup", 0.25)};
    return {col("TK_Id", 0.05), col("TK_DoorName", 0.1), col("TK_DevName", 0.15), col("TK_AccessControlGroup", 0.1),
            col("TK_OpenDoorTime", 0.1), col("TK_OpenDoorTimes", 0.1), col("TK_ValidTime", 0.15),
            col("TK_BanOpenDoor", 0.15), col("TK_UploadStatus", 0.1)};
}

QVector<ZNTableRow> groupRows(const TelvarGetAccessControlGroupSummaryResponseMessage &page, const PeriodName &period)
{
    return numberedRows(
            page, page.get_groupList(), [](const ST_MSGACGroupSummary &s) { return QString::number(s.get_groupId()); },
            [&](const ST_MSGACGroupSummary &s, ZNTableRow &row) {
                row << text(fromStd(s.get_groupName())) << text(QString::number(s.get_doorCount()))
                    << text(QString::number(s.get_personCount()))
                    << text(period ? period(s.get_openDoorTimeId()) : QString())
                    << text(openTimesText(s.get_openDoorTimes()));
            });
}

QString genderText(int gender)
{
    // Values other than 1 and 2 read as unknown, including the filter's -99999.
    return tr_(gender == 1 ? "TK_Male" : gender == 2 ? "TK_female" : "TK_Unknown");
}

QString doorName(const std::string &uid)
{
    // A door whose uid the session does not know gives an empty name, not a failure.
    const TelvarChannel *c = SessionDevices::getChannelByUid(fromStd(uid));
    return c ? fromStd(c->get_channel_name()) : QString();
}

QString deviceNameOfDoor(const std::string &uid)
{
    const TelvarChannel *c = SessionDevices::getChannelByUid(fromStd(uid));
    // Two steps, from uid to channel and from channel to device; if either is missing the name is
    // empty.
    const TelvarDevice *d = c ? SessionDevices::getDevicesById(c->get_device_id()) : nullptr;
    return d ? fromStd(d->get_device_name()) : QString();
}

QVector<ZNTableRow> personRows(const TelvarGetAccessControlArchiveResponseMessage &page, bool withId,
                               const LibraryName &library)
{
    return numberedRows(
            page, page.get_archiveList(),
            [withId](const ST_MSGACArchiveInfo &a) { return withId ? QString::number(a.get_archiveId()) : QString(); },
            [&](const ST_MSGACArchiveInfo &a, ZNTableRow &row) {
                // A library's stored name can be a translation key, so it is translated before it
                // is shown.
                row << text(fromStd(a.get_name())) << text(genderText(a.get_gender()))
                    << text(fromStd(a.get_certificateNo())) << text(fromStd(a.get_cardNo()))
                    << text(AppTranslationHelper::getStringAfterTranslation(
                               library ? library(a.get_archiveGroupId()) : QString()));
            });
}

QVector<ZNTableRow> doorRows(const TelvarGetAccessControlDoorResponseMessage &page, bool byPerson,
                             const PeriodName &period)
{
    return numberedRows(
            page, page.get_doorList(),
            [byPerson](const ST_MSGACDoorPermission &d) { return byPerson ? QString() : fromStd(d.get_doorUid()); },
            [&](const ST_MSGACDoorPermission &d, ZNTableRow &row) {
                row << text(doorName(d.get_doorUid())) << text(deviceNameOfDoor(d.get_doorUid()))
                    << text(fromStd(d.get_groupName()));
                // By door the row ends after four cells, as in doorColumns.
                if (!byPerson)
                    return;
                // A time that is empty or not in kTimeFormat parses as invalid and shows as a
                // blank cell.
                const QDateTime valid = QDateTime::fromString(fromStd(d.get_validTime()), kTimeFormat);
                row << text(period ? period(d.get_openDoorTimeId()) : QString())
                    << text(QString::number(d.get_openDoorTimes()))
                    << text(valid.isValid() ? valid.toString(DateTimeFormat::chosen(kTimeFormat)) : QString())
                    << text(tr_(d.get_enableState() == 1 ? "TK_Use" : "TK_StrategyDisabled"))
                    << text(uploadText(d.get_uploadState()));
            });
}

// The sheet has neither a number column nor the enable state, and writes validTime as received
// instead of in the chosen format. With no doors it still holds the heading row.
SheetRows doorSheet(const std::vector<ST_MSGACDoorPermission> &doors, const PeriodName &period)
{
    SheetRows rows;
    rows << QList<QVariant>{tr_("TK_DoorName"), tr_("TK_DevName"), tr_("TK_AccessControlGroup"),
                            tr_("TK_OpenDoorTime"), tr_("TK_OpenDoorTimes"), tr_("TK_ValidTime"),
                            tr_("TK_UploadStatus")};
    for (const ST_MSGACDoorPermission &d : doors)
        rows << QList<QVariant>{doorName(d.get_doorUid()), deviceNameOfDoor(d.get_doorUid()),
                                fromStd(d.get_groupName()), period ? period(d.get_openDoorTimeId()) : QString(),
                                QString::number(d.get_openDoorTimes()), fromStd(d.get_validTime()),
                                uploadText(d.get_uploadState())};
    return rows;
}

SheetRows personSheet(const std::vector<ST_MSGACArchiveInfo> &persons, const LibraryName &library)
{
    SheetRows rows;
    rows << QList<QVariant>{tr_("TK_Name"), tr_("TK_Gender"), tr_("TK_IDcard"), tr_("TK_CardNumber"),
                            tr_("TK_PersonLib")};
    for (const ST_MSGACArchiveInfo &a : persons)
        rows << QList<QVariant>{fromStd(a.get_name()), genderText(a.get_gender()), fromStd(a.get_certificateNo()),
                                fromStd(a.get_cardNo()), library ? library(a.get_archiveGroupId()) : QString()};
    return rows;
}

// Returns the translation key of the first check that fails, or an empty string when the group may
// be saved.
QString saveRefusal(const ST_MSGACGroupInfo &info)
{
    if (info.get_groupName().empty())
        return QStringLiteral("TK_NameEmpty");
    // size() counts bytes, not characters: in UTF-8 a name of 10 Chinese characters already takes
    // 30.
    if (int(info.get_groupName().size()) > accessgroup::kMaxNameBytes)
        return QStringLiteral("TK_NameOverMaxSize");
    if (info.get_doorUidList().empty())
        return QStringLiteral("TK_DoorCannotEmpty");
    return QString();
}

// The same checks as saveRefusal in another order: a group with an overlong name and no door is
// refused here for the door, there for the name.
QString uploadRefusal(const ST_MSGACGroupInfo &info)
{
    if (info.get_groupName().empty())
        return QStringLiteral("TK_NameEmpty");
    if (info.get_doorUidList().empty())
        return QStringLiteral("TK_DoorCannotEmpty");
    if (int(info.get_groupName().size()) > accessgroup::kMaxNameBytes)
        return QStringLiteral("TK_NameOverMaxSize");
    return QString();
}

// A uid without '#' is a whole group, and "code#person" is one person in it. A whole group is
// entered with an empty person list, which makes its singly ticked persons redundant. With A as
// group 1 and B as group 2, the nodes "A#5", "A" and "B#7" give 1 with an empty list and 2 with
// person 7.
ACPersonGroupMap personGroupMapOf(const QVector<NODE> &checked,
                                  const std::function<int(const QString &code)> &groupIdByCode)
{
    ACPersonGroupMap map;
    std::set<int> whole;
    // Whole groups are gathered in a pass of their own, because a person's node may come before
    // the node of its group.
    for (const NODE &node : checked) {
        if (node.uid.contains(QLatin1Char('#')))
            continue;
        const int id = groupIdByCode(node.uid);
        // A code that resolves to no group is left out without notice.
        if (id == telvar::kUnsetInt)
            continue;
        whole.insert(id);
        // Indexing alone creates the entry with its empty list.
        map[id];
    }
    for (const NODE &node : checked) {
        const QStringList parts = node.uid.split(QLatin1Char('#'));
        if (parts.size() != 2)
            continue;
        const int id = groupIdByCode(parts.front());
        if (id == telvar::kUnsetInt || whole.count(id))
            continue;
        map[id].push_back(parts.back().toInt());
    }
    return map;
}

// Counts the nodes with exactly one '#', including persons whose whole group is ticked as well:
// "A", "A#5" and "B#7" give 2.
int personCountOf(const QVector<NODE> &checked)
{
    int n = 0;
    for (const NODE &node : checked)
        n += node.uid.split(QLatin1Char('#')).size() == 2;
    return n;
}

// A controller's door carries its own uid. Other kinds are known by their device, whose first
// channel supplies the uid. The result is empty when the node is no door or the device has no
// channel.
std::string doorUidOfNode(const NODE &node)
{
    const auto door = doorcopy::doorOf(node, doorcopy::clientCache());
    if (!door)
        return std::string();
    if (door->kind == DoorKind::ControllerDoor)
        return door->uid;
    std::vector<TelvarChannel> channels;
    // The empty test must come before front(), which is undefined on an empty vector.
    if (!SessionDevices::getChannelsByDeviceId(door->deviceId, channels) || channels.empty())
        return std::string();
    return channels.front().get_channel_uid();
}

} // namespace permissionrows
