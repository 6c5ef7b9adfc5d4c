// Over-temperature statistics of the chart tab: person groups (type 5),
// persons (type 6) and the alarms of organisations (type 9).

#include "statistics/basicchart.h"

#include "ui_basicchart.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/statistics/daxclientstatisticsmanager.h"
#include "dm/airecords.h"

#include <QtCore/QDebug>

namespace {

// Keeps the order and the duplicates of the answer; an empty answer gives an empty list, which the
// callers test for.
QList<BasicChart::IntPair> toPairs(const std::vector<StatisticsPair> &list)
{
    QList<BasicChart::IntPair> out;
    for (const StatisticsPair &p : list)
        out.append({p.get_first(), p.get_second()});
    return out;
}

// Null stands for a category without a text. setTemperaturePieList relies on it to leave such a
// slice out, so a new category needs a case here before it can show.
const char *temperatureKey(int category)
{
    switch (category) {
    case 0:
        return "TK_NormalTemperature";
    case 1:
        return "TK_OvertemperatureOfHighTemperature";
    case 2:
        return "TK_LowTemp";
    case 3:
        return "TK_AbnormalTemperature";
    default:
        return nullptr;
    }
}

// Same contract as temperatureKey: null makes setMaskPieList drop the category.
const char *maskKey(int category)
{
    switch (category) {
    case 0:
        return "TK_MaskUndetected";
    case 1:
        return "TK_MaskWeared";
    case 2:
        return "TK_MaskUncovered";
    default:
        return nullptr;
    }
}

DAXClientStatisticsManager *manager()
{
    return DAXClientStatisticsManager::instance();
}

} // namespace

QString BasicChart::reasonLabel(int reasonId) const
{
    // The lookup may find nothing. The number then serves as the label, so an unknown reason 12
    // still gets a slice named 12 and its count is not lost.
    const TelvarOverTemperatureReason *reason = DaxClient::instance()->getOverTempReasonById(reasonId);
    return reason ? AppTranslationHelper::getStringAfterTranslation(reason->get_reason_type_name())
                  : QString::number(reasonId);
}

// --- type 5: person groups

int BasicChart::getTemperatureOfGroups()
{
    qDebug() << "BasicChart::getTemperatureOfGroups";
    QString start, stop;
    getStartAndEndTime(start, stop);
    TelvarGetTemperatureStatisticsOfGroupsRequestMessage request;
    request.user_id = curUser.get_id();
    request.setStartTime(start.toStdString());
    request.setEndTime(stop.toStdString());
    request.sort_order = sortValue();
    request.scope = scopeValue();
    const std::vector<int> groups = getOrgaIDList();
    request.setPersonGorupIDList(groups);
    request.time_unit = queryType;
    // Checked before anything is sent, and reported apart from NoRecords, so the caller can tell a
    // missing selection from an empty answer.
    if (groups.empty()) {
        qDebug() << "BasicChart::getTemperatureOfGroups No Suborganization";
        return NoOrganisation;
    }
    TelvarGetTemperatureStatisticsOfGroupsResponseMessage response;
    if (!manager()->getTemperatureStatisticsOfGroups(request, response)) {
        qDebug() << "BasicChart::getTemperatureOfGroups fail" << manager()->getLastErrorString();
        return RequestFailed;
    }
    if (response.get_records().empty()) {
        qDebug() << "BasicChart::getTemperatureOfGroups records is empty";
        return NoRecords;
    }
    // Reached only with at least one record, so the bars on display are not cleared by a failed or
    // empty query.
    setGroupsBarList(response.get_records());
    return DataLoaded;
}

// Each record is appended to both lists in the same pass, so an index means the same group in
// each. Appending instead of merging keeps two groups with equal names as two bars, each with its
// own id.
void BasicChart::setGroupsBarList(const std::vector<TemperatureStatisticsRecord> &records)
{
    clearBarChartData();
    for (const TemperatureStatisticsRecord &r : records) {
        const QString label = AppTranslationHelper::getStringAfterTranslation(r.get_text());
        barDataList.append({label, r.get_count()});
        devDataList.append({label, QString::number(r.get_id())});
    }
    // Runs last because it depends on the lists just filled.
    firstBarDrillDown("setGroupsBarList is empty");
}

void BasicChart::getTemperatureOfGroup(const QString &key)
{
    qDebug() << "getTemperatureOfGroup";
    QString start, stop;
    getStartAndEndTime(start, stop);
    TelvarGetTemperatureStatisticsOfGroupRequestMessage request;
    request.user_id = curUser.get_id();
    request.setStartTime(start.toStdString());
    request.setEndTime(stop.toStdString());
    // The key is the id text that setGroupsBarList stored in devDataList. A key that is not a
    // number would become 0.
    request.group_id = key.toInt();
    request.time_unit = queryType;
    request.scope = scopeValue();
    TelvarGetTemperatureStatisticsOfGroupResponseMessage response;
    if (!manager()->getTemperatureStatisticsOfGroup(request, response)) {
        showFailure(QStringLiteral("TK_GetFailed"), 2);
        qDebug() << "BasicChart::getTemperatureOfGroup fail" << manager()->getLastErrorString();
        return;
    }
    // An answer without records is not a failure: it gives a tip only, and lineDataList stays as
    // it is.
    if (response.get_records().empty()) {
        setTips(AppLanguageTr::translate("TK_NoRecords"), 2);
        qDebug() << "getTemperatureOfGroup records is empty";
        return;
    }
    qDebug() << "getTemperatureOfGroup success";
    setGroupLineList(response.get_records());
}

// Merges into lineDataList without clearing it, so the caller has to start from an empty line. The
// text of a record is its place on the time axis here, not a group name as in setGroupsBarList.
void BasicChart::setGroupLineList(const std::vector<TemperatureStatisticsRecord> &records)
{
    for (const TemperatureStatisticsRecord &r : records)
        mergeInto(lineDataList, QString::fromStdString(r.get_text()), r.get_count());
}

// The kind goes into the request and also picks the answer's list and the member that keeps it: 1
// uses the first pair, any other value the second.
void BasicChart::getTempStatisticsDistributionOfGroups(const QString &key, int kind)
{
    QString start, stop;
    getStartAndEndTime(start, stop);
    TelvarGetTempStatisticsDistributionOfGroupsRequestMessage request;
    request.user_id = curUser.get_id();
    request.setStartTime(start.toStdString());
    request.setEndTime(stop.toStdString());
    request.time_unit = queryType;
    request.distribution_kind = kind;
    // The request takes a list of groups, so the single group of the bar is wrapped in one.
    request.setPersonGorupIDList({key.toInt()});
    request.scope = scopeValue();
    TelvarGetTempStatisticsDistributionOfGroupsResponseMessage response;
    if (!manager()->getTempStatisticsDistributionOfGroups(request, response)) {
        showFailure(QStringLiteral("TK_GetFailed"), 2);
        qDebug() << "BasicChart::getTempStatisticsDistributionOfGroups fail" << manager()->getLastErrorString();
        return;
    }
    QList<IntPair> &stored = kind == 1 ? tempDistList1 : tempDistList2;
    // Assigned even when the answer is empty, so a group without a distribution does not keep the
    // slices of the group before it.
    stored = toPairs(kind == 1 ? response.get_list1() : response.get_list2());
    qDebug() << (stored.isEmpty() ? "getTempStatisticsDistributionOfGroups records is empty"
                                  : "getTempStatisticsDistributionOfGroups success");
}

// --- type 6: persons

int BasicChart::getTemperatureOfPersons()
{
    qDebug() << " BasicChart::getTemperatureOfPersons";
    QString start, stop;
    getStartAndEndTime(start, stop);
    compareCondition();
    TelvarGetTemperatureStatisticsOfPersonsRequestMessage request;
    request.user_id = curUser.get_id();
    request.setStartTime(start.toStdString());
    request.setEndTime(stop.toStdString());
    // Persons are asked for by one group id and page by page, while getTemperatureOfGroups sends a
    // list of ids and no page.
    request.group_id = getOrgaID();
    request.page_index = curPage;
    request.page_size = pageSize;
    request.time_unit = queryType;
    request.sort_order = sortValue();
    TelvarGetTemperatureStatisticsOfPersonsResponseMessage response;
    if (!manager()->getTemperatureStatisticsOfPersons(request, response)) {
        qDebug() << "BasicChart::getTemperatureOfPersons fail" << manager()->getLastErrorString();
        return RequestFailed;
    }
    if (response.get_records().empty()) {
        qDebug() << "BasicChart::getTemperatureOfPersons records is empty";
        return NoRecords;
    }
    // The page figures come from the answer, not from the request, and are taken over only when
    // the answer holds records.
    setPageInfo(response.get_total(), response.get_cur_page());
    setPersonsBarList(response.get_records());
    return DataLoaded;
}

// Works like the group version, but uses the text as it stands, because it names a person and is
// not a translation key. Persons with the same name stay separate entries, told apart by the id in
// devDataList.
void BasicChart::setPersonsBarList(const std::vector<TemperatureStatisticsRecord> &records)
{
    clearBarChartData();
    for (const TemperatureStatisticsRecord &r : records) {
        const QString label = QString::fromStdString(r.get_text());
        barDataList.append({label, r.get_count()});
        devDataList.append({label, QString::number(r.get_id())});
    }
    firstBarDrillDown("setPersonsBarList is empty");
}

void BasicChart::getTemperatureOfPerson(const QString &key)
{
    qDebug() << "getTemperatureOfPerson";
    QString start, stop;
    getStartAndEndTime(start, stop);
    TelvarGetTemperatureStatisticsOfPersonRequestMessage request;
    request.setStartTime(start.toStdString());
    request.setEndTime(stop.toStdString());
    // Expects the id text that setPersonsBarList stored; text that is not a number converts to 0.
    request.person_id = key.toInt();
    request.time_unit = queryType;
    TelvarGetTemperatureStatisticsOfPersonResponseMessage response;
    if (!manager()->getTemperatureStatisticsOfPerson(request, response)) {
        showFailure(QStringLiteral("TK_GetFailed"), 2);
        qDebug() << "BasicChart::getTemperatureOfPerson fail" << manager()->getLastErrorString();
        return;
    }
    if (response.get_records().empty()) {
        setTips(AppLanguageTr::translate("TK_NoRecords"), 2);
        qDebug() << "getTemperatureOfPerson records is empty";
        return;
    }
    qDebug() << "getTemperatureOfPerson success";
    // Pie and line are cleared inside this call, so a failed or empty query above leaves both as
    // they were.
    setPersonPieAndLineList(response.get_records());
}

// One pass feeds both charts from the same records: the line is keyed by time and the pie by
// reason. Records for reason 3 with counts 2 and 0 on two days put both days on the line, but pass
// only the 2 to the pie.
void BasicChart::setPersonPieAndLineList(const std::vector<TemperatureStatisticsRecord> &records)
{
    clearPieAndLineChartData();
    for (const TemperatureStatisticsRecord &r : records) {
        const QString time = QString::fromStdString(r.get_text());
        mergeInto(lineDataList, time, r.get_count());
        // The zero has already reached the line, where it keeps the time on the axis. In the pie
        // it would only add an empty slice.
        if (r.get_count() == 0)
            continue;
        // An id of -1 is not looked up as a reason; the record's own text names the slice instead.
        mergeInto(pieDataList, r.get_id() == -1 ? time : reasonLabel(r.get_id()), r.get_count());
    }
}

// --- type 9: alarms of an organisation

StatisticsQueryOfOrga BasicChart::orgaQuery(int type, bool monthAsFirstDay)
{
    // Shared by the bar query and its drill-down, so both ask for the same user, range and
    // organisations and differ in query_type alone.
    StatisticsQueryOfOrga query;
    query.query_type = type;
    query.user_id = curUser.get_id();
    query.time_unit = queryType;
    QString start, stop;
    getStartAndEndTime(start, stop);
    // In month mode the ends are turned into full dates: 2024-02 and 2024-08 become 2024-02-01 and
    // 2024-08-01. The texts must have the form yyyy-MM, since anything else parses to an invalid
    // date and yields an empty string.
    if (monthAsFirstDay && queryType == QueryByMonth) {
        start = QDate::fromString(start, QStringLiteral("yyyy-MM")).toString(QStringLiteral("yyyy-MM-dd"));
        stop = QDate::fromString(stop, QStringLiteral("yyyy-MM")).toString(QStringLiteral("yyyy-MM-dd"));
    }
    query.start_time = start.toStdString();
    query.stop_time = stop.toStdString();
    query.orga_ids = getOrgaIDList();
    return query;
}

int BasicChart::getTemperatureStatisticsOfDevGroups()
{
    const StatisticsQueryOfOrga query = orgaQuery(1, true);
    // Without an organisation there is nothing to ask for.
    if (query.get_orga_ids().empty()) {
        qDebug() << "BasicChart::getTemperatureStatisticsOfDevGroups No Suborganization";
        return NoOrganisation;
    }
    TelvarGetTempAlarmHandleStatisticsOfOrgaRequestMessage request;
    request.setQueryStatisticsOfOrga(query);
    TelvarGetTempAlarmHandleStatisticsOfOrgaResponseMessage response;
    if (!manager()->getTempAlarmHandleStatistics(request, response)) {
        qDebug() << "BasicChart::getTemperatureStatisticsOfDevGroups fail" << manager()->getLastErrorString();
        return RequestFailed;
    }
    // Kept in a member because the drill-down overload draws its lines from these records without
    // asking for them again. It is stored before the empty check, so an empty answer also removes
    // the records of the previous search.
    devGroupStatList = response.get_records();
    if (devGroupStatList.empty()) {
        qDebug() << "BasicChart::getTemperatureStatisticsOfDevGroups records is empty";
        return NoRecords;
    }
    setGroupsBarList(devGroupStatList);
    return DataLoaded;
}

// All records are added up into one pair of bars, labelled with the first organisation in
// orgaIdList. State 2 counts as accepted and state 0 as open, and other states count in neither.
// Counts of 3 in state 2, 4 in state 0 and 5 in state 1 give bars of 3 and 4.
void BasicChart::setGroupsBarList(const std::vector<AlarmHandleRecord> &records)
{
    clearBarChartData();
    // Calling front on an empty vector is undefined, so without an organisation no bar is made.
    if (!orgaIdList.empty()) {
        const int id = orgaIdList.front();
        const TelvarGroup *group = DaxClient::instance()->getOrgaInfoById(id);
        const QString label = group ? AppTranslationHelper::getStringAfterTranslation(group->get_group_name())
                                    : QString::number(id);
        devDataList.append({label, QString::number(id)});
        int accepted = 0;
        int open = 0;
        for (const AlarmHandleRecord &r : records) {
            if (r.get_state() == 2)
                accepted += r.get_count();
            else if (r.get_state() == 0)
                open += r.get_count();
        }
        // Both series get the label even when a sum is 0, which keeps their bars side by side.
        mergeInto(barDataList, label, accepted);
        mergeInto(barDataList2, label, open);
    }
    firstBarDrillDown("setGroupsBarList is empty");
}

void BasicChart::getTemperatureStatisticsOfDevGroups(const QString &key, int type)
{
    Q_UNUSED(key) // the query carries the selected organisation, the only bar
    lineNameList = QStringList{AppLanguageTr::translate("TK_AlarmAccepted"), AppLanguageTr::translate("TK_AlarmUnAccepted")};
    // Done before the request, so the lines are drawn even if the distribution cannot be fetched.
    // It also clears the pie of the previous bar.
    setDevGroupsLineList(devGroupStatList);
    TelvarGetTempStatisticsDistributionOfOrgasRequestMessage request;
    request.setQueryStatisticsOfOrga(orgaQuery(type, true));
    TelvarGetTempStatisticsDistributionOfOrgasResponseMessage response;
    if (!manager()->getTemperatureOfDevice(request, response)) {
        qDebug() << "BasicChart::getTemperatureStatisticsOfDevGroups fail" << manager()->getLastErrorString();
        return;
    }
    // The type sent as query_type also selects the list to read and the member to fill, so the
    // three have to stay in step.
    QList<IntPair> &stored = type == 1 ? devGroupTempList1 : devGroupTempList2;
    stored = toPairs(type == 1 ? response.get_list1() : response.get_list2());
    if (stored.isEmpty())
        qDebug() << "BasicChart::getTemperatureStatisticsOfDevGroups records is empty";
}

// Each record goes into both series, with 0 in the one its state does not belong to, so the two
// lines share the same times. Accepted 3 and open 4 at one time arrive as 3 and 0, then as 0 and
// 4.
void BasicChart::setDevGroupsLineList(const std::vector<AlarmHandleRecord> &records)
{
    clearPieAndLineChartData();
    for (const AlarmHandleRecord &r : records) {
        const QString time = QString::fromStdString(r.get_time());
        mergeInto(lineDataList, time, r.get_state() == 2 ? r.get_count() : 0);
        mergeInto(lineDataList2, time, r.get_state() == 0 ? r.get_count() : 0);
    }
}

// Builds the pie from a distribution that has already been fetched, without a request. Categories
// unknown to temperatureKey are left out, so the slices can add up to less than the list.
void BasicChart::setTemperaturePieList(const QList<IntPair> &list)
{
    clearPieChartData();
    for (const IntPair &p : list)
        if (const char *key = temperatureKey(p.first))
            pieDataList.append({AppLanguageTr::translate(key), p.second});
}

// Follows the same rule with the mask texts: the pairs 1 with 40, 2 with 3 and 7 with 5 give two
// slices, 40 and 3.
void BasicChart::setMaskPieList(const QList<IntPair> &list)
{
    clearPieChartData();
    for (const IntPair &p : list)
        if (const char *key = maskKey(p.first))
            pieDataList.append({AppLanguageTr::translate(key), p.second});
}
