// Alarm and online statistics of the chart tab, and what every service
// type shares: the server's time range, the selected tree item, the paging
// condition, the drill-down dispatch and the order of line points.

#include "statistics/basicchart.h"

#include "ui_basicchart.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/widgets/zntreeview.h"
#include "clientlib/statistics/daxclientstatisticsmanager.h"
#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "statistics/chartrules.h"

#include <QtCore/QDebug>
#include <QtCore/QMutexLocker>

// Splits the text of the range field at the tilde and rewrites both halves from the displayed date
// format into the raw pattern of the current queryType. Unless there are exactly two parts, it
// empties both strings and returns false. The bar loaders go on with the empty strings, while
// compareCondition and getOnlineOfDevice test the result.
bool BasicChart::getStartAndEndTime(QString &start, QString &stop) const
{
    const QString pattern = chartrules::rawPattern(queryType);
    const QString display = BaseHelper::dateTimeFormatConversion(pattern);
    const QStringList parts = ui->lineEdit->text().split(QLatin1Char('~'));
    if (parts.size() != 2) {
        start.clear();
        stop.clear();
        return false;
    }
    // True means that two parts were found, not that they parsed: a half that does not match the
    // display format gives an invalid QDateTime, whose toString is empty. The halves are not
    // trimmed first.
    start = QDateTime::fromString(parts.at(0), display).toString(pattern);
    stop = QDateTime::fromString(parts.at(1), display).toString(pattern);
    return true;
}

// Returns 0 when there is no tree or no selected item, and the device requests then carry that 0
// as their orga_id.
int BasicChart::getOrgaID()
{
    int id = 0;
    NODE node;
    if (orgaTreeView && orgaTreeView->getCurrentItemData(node))
        id = node.id;
    qDebug() << "BasicChart::getOrgaID " << id;
    return id;
}

// Refills the member orgaIdList on each call and returns a copy of it. It holds the selected
// item's id or nothing at all, and the empty list is what makes the organisation loaders answer
// NoOrganisation.
std::vector<int> BasicChart::getOrgaIDList()
{
    orgaIdList.clear();
    NODE node;
    if (orgaTreeView && orgaTreeView->getCurrentItemData(node))
        orgaIdList.push_back(node.id);
    qDebug() << "BasicChart::getOrgaIDList" << "idlist" << QVector<int>(orgaIdList.begin(), orgaIdList.end());
    return orgaIdList;
}

// Ties the page number to the query it belongs to. The device loaders must call this before they
// put curPage into a request: someone on page 3 of the monthly bars who switches to daily ones
// then asks for page 1, not for a page 3 that may not exist.
void BasicChart::compareCondition()
{
    ChartQueryCondition condition;
    condition.userId = curUser.get_id();
    QString start;
    QString stop;
    if (getStartAndEndTime(start, stop)) {
        condition.startTime = start;
        condition.stopTime = stop;
    }
    condition.orgaId = getOrgaID();
    condition.queryType = queryType;
    // A change of user, time range, selected item or time unit starts the paging again. An
    // unchanged condition leaves curPage alone, which is what lets a step to the next page get
    // through. The total of 1 stands until setPageInfo brings the server's figure.
    if (condition != lastCondition) {
        lastCondition = condition;
        totalPage = 1;
        curPage = 1;
    }
    qDebug() << "BasicChart::compareCondition";
}

int BasicChart::scopeValue() const
{
    return ui->comboBoxOrgType->currentData(Qt::UserRole).toInt();
}

// Adds to the first entry with this label or appends a new one, so labels keep the order of their
// first appearance. Merging 3 and then 2 under one label leaves a single entry of 5. The search is
// linear over the list.
void BasicChart::mergeInto(QList<NameValue> &list, const QString &label, int value)
{
    for (NameValue &entry : list) {
        if (entry.first == label) {
            entry.second += value;
            return;
        }
    }
    list.append({label, value});
}

// --- bar loaders

namespace {

// A template because the alarm and online requests are separate types that share these members.
// The organisation requests carry a scope and a list of ids but no page, as their bars are not
// paged.
template<class Req>
void fillOrgasRequest(Req &request, int userId, const QString &start, const QString &stop, int unit, int sort,
                      int scope, const std::vector<int> &orgas)
{
    request.user_id = userId;
    request.setStartTime(start.toStdString());
    request.setEndTime(stop.toStdString());
    request.time_unit = unit;
    request.sort_order = sort;
    request.scope = scope;
    request.setListOrg(orgas);
}

// The counterpart for device bars: one organisation id and a page instead of a scope and a list.
// The page must already have been settled by compareCondition.
template<class Req>
void fillDevicesRequest(Req &request, int userId, const QString &start, const QString &stop, int orgaId, int page,
                        int pageSize, int unit, int sort)
{
    request.user_id = userId;
    request.setStartTime(start.toStdString());
    request.setEndTime(stop.toStdString());
    request.orga_id = orgaId;
    request.page_index = page;
    request.page_size = pageSize;
    request.time_unit = unit;
    request.sort_order = sort;
}

} // namespace

// Loads one bar per organisation record and, through setBarList, starts the drill-down of the
// first bar. On the three results other than DataLoaded the bar lists stay untouched, so the
// caller has to react to the code returned.
int BasicChart::getAlarmOfOrgas()
{
    qDebug() << "BasicChart::getAlarmOfOrgas";
    QString start, stop;
    getStartAndEndTime(start, stop);
    TelvarGetAlarmStatisticsOfOrgasRequestMessage request;
    const std::vector<int> orgas = getOrgaIDList();
    fillOrgasRequest(request, curUser.get_id(), start, stop, queryType, sortValue(), scopeValue(), orgas);
    // Without a selected item there is nothing to ask for, so the server is not called, and the
    // caller can tell this case from a failed request or an empty answer.
    if (orgas.empty()) {
        qDebug() << "BasicChart::getAlarmOfOrgas No Suborganization";
        return NoOrganisation;
    }
    TelvarGetAlarmStatisticsOfOrgasResponseMessage response;
    if (!DAXClientStatisticsManager::instance()->getAlarmStatisticsOfOrgas(request, response)) {
        qDebug() << "BasicChart::getAlarmOfOrgas fail" << DAXClientStatisticsManager::instance()->getLastErrorString();
        return RequestFailed;
    }
    if (response.get_records().empty()) {
        qDebug() << "BasicChart::getAlarmOfOrgas records is empty";
        return NoRecords;
    }
    setBarList(response.get_records(), false);
    return DataLoaded;
}

// Loads one page of device bars. Unlike the organisation loader it has no result of its own for a
// missing selection, since getOrgaID then supplies 0.
int BasicChart::getAlarmOfDevices()
{
    qDebug() << "BasicChart::getAlarmOfDevices";
    QString start, stop;
    getStartAndEndTime(start, stop);
    // Has to come before fillDevicesRequest, which copies curPage by value; a reset made later
    // would not reach this request.
    compareCondition();
    TelvarGetAlarmStatisticsOfDevicesRequestMessage request;
    fillDevicesRequest(request, curUser.get_id(), start, stop, getOrgaID(), curPage, pageSize, queryType, sortValue());
    TelvarGetAlarmStatisticsOfDevicesResponseMessage response;
    if (!DAXClientStatisticsManager::instance()->getAlarmStatisticsOfDevices(request, response)) {
        qDebug() << "BasicChart::getAlarmOfDevices fail" << DAXClientStatisticsManager::instance()->getLastErrorString();
        return RequestFailed;
    }
    if (response.get_records().empty()) {
        qDebug() << "BasicChart::getAlarmOfDevices records is empty";
        return NoRecords;
    }
    // The page shown is taken from the server's answer rather than from the request. An empty
    // answer returns above, so the page information then stays as it was.
    setPageInfo(response.get_total(), response.get_cur_page());
    setBarList(response.get_records(), true);
    return DataLoaded;
}

// Runs the same steps as getAlarmOfOrgas with the online request and record types, and ends in
// setOnlineBarList.
int BasicChart::getOnlineOfOrgas()
{
    qDebug() << "BasicChart::getOnlineOfOrgas";
    QString start, stop;
    getStartAndEndTime(start, stop);
    TelvarGetOnlineStatisticsOfOrgasRequestMessage request;
    const std::vector<int> orgas = getOrgaIDList();
    fillOrgasRequest(request, curUser.get_id(), start, stop, queryType, sortValue(), scopeValue(), orgas);
    if (orgas.empty()) {
        qDebug() << "BasicChart::getOnlineOfOrgas No Suborganization";
        return NoOrganisation;
    }
    TelvarGetOnlineStatisticsOfOrgasResponseMessage response;
    if (!DAXClientStatisticsManager::instance()->getGetOnlineStatisticsOfOrgas(request, response)) {
        qDebug() << "BasicChart::getOnlineOfOrgas fail" << DAXClientStatisticsManager::instance()->getLastErrorString();
        return RequestFailed;
    }
    if (response.get_records().empty()) {
        qDebug() << "BasicChart::getOnlineOfOrgas records is empty";
        return NoRecords;
    }
    setOnlineBarList(response.get_records(), false);
    return DataLoaded;
}

// The paged online counterpart of getAlarmOfDevices; both share lastCondition, curPage and
// totalPage, and the same order of calls applies.
int BasicChart::getOnlineOfDevices()
{
    qDebug() << "BasicChart::getOnlineOfDevices";
    QString start, stop;
    getStartAndEndTime(start, stop);
    compareCondition();
    TelvarGetOnlineStatisticsOfDevicesRequestMessage request;
    fillDevicesRequest(request, curUser.get_id(), start, stop, getOrgaID(), curPage, pageSize, queryType, sortValue());
    TelvarGetOnlineStatisticsOfDevicesResponseMessage response;
    if (!DAXClientStatisticsManager::instance()->getGetOnlineStatisticsOfDevices(request, response)) {
        qDebug() << "BasicChart::getOnlineOfDevices fail" << DAXClientStatisticsManager::instance()->getLastErrorString();
        return RequestFailed;
    }
    if (response.get_records().empty()) {
        qDebug() << "BasicChart::getOnlineOfDevices records is empty";
        return NoRecords;
    }
    setPageInfo(response.get_total(), response.get_cur_page());
    setOnlineBarList(response.get_records(), true);
    return DataLoaded;
}

// --- bar shaping

bool BasicChart::deviceBarLabel(const std::string &uid, QString &label, int &typeCode)
{
    // Finds the bar's label and type code for a uid, trying channels before devices. A label
    // already used by an earlier bar is replaced by a more specific one. The replacement is not
    // checked again, so equal labels can still occur, and the uid in devDataList is what
    // identifies the bar.
    DaxClient *client = DaxClient::instance();
    auto labelTaken = [this](const QString &text) {
        for (const LabelId &entry : qAsConst(devDataList))
            if (entry.first == text)
                return true;
        return false;
    };
    if (const TelvarChannel *channel = client->getChannelByUid(QString::fromStdString(uid))) {
        // A channel is first labelled with the name of its device, so a second channel of one
        // device would repeat it. That second bar takes the channel's IP, or the channel's name if
        // it has no IP.
        label = client->getDevNameByChannelID(uid);
        if (labelTaken(label))
            label = channel->get_channel_ip().empty() ? QString::fromStdString(channel->get_channel_name())
                                                      : QString::fromStdString(channel->get_channel_ip());
        typeCode = channel->get_channel_type_id();
        return true;
    }
    if (const TelvarDevice *device = client->getDevicesByUid(uid)) {
        label = QString::fromStdString(device->get_device_name());
        if (labelTaken(label))
            label = QString::fromStdString(device->get_device_ip());
        typeCode = device->get_device_type_id();
        return true;
    }
    qDebug() << "uid  is invalid" << QString::fromStdString(uid);
    return false;
}

// Fills the line and doughnut lists for the first bar, so that the tab has matching data for all
// its charts after a bar load. With no bars it only logs, and the line and doughnut lists stay as
// they were.
void BasicChart::firstBarDrillDown(const char *emptyLog)
{
    if (!barDataList.isEmpty() && !devDataList.isEmpty())
        getChartDataByBarId(devDataList.first().second);
    else
        qDebug() << emptyLog;
}

// Bars of organisations (label the organisation's name, key its id) or of
// devices (label from the device or channel, key the uid). Records are not
// merged: two with one label give two bars.
template<class Record>
void BasicChart::setBars(const std::vector<Record> &records, bool devices)
{
    // The lists are emptied first because deviceBarLabel looks for used labels in devDataList; old
    // entries would make fresh labels seem taken.
    clearBarChartData();
    for (const Record &r : records) {
        if (devices) {
            QString label;
            int typeCode = 0;
            // An unknown uid is skipped before any append. The three lists are therefore filled
            // together and the same position means the same device in each, which the bar drawing
            // relies on.
            if (!deviceBarLabel(r.get_uid(), label, typeCode))
                continue;
            barDataList.append({label, r.get_count()});
            devDataList.append({label, QString::fromStdString(r.get_uid())});
            barDevTypeList.append({label, typeCode});
        } else {
            // An organisation the client does not know still gets its bar, labelled with its id: a
            // record for 42 without a group shows as 42.
            const TelvarGroup *group = DaxClient::instance()->getOrgaInfoById(r.get_orga_id());
            const QString label = group ? AppTranslationHelper::getStringAfterTranslation(group->get_group_name())
                                        : QString::number(r.get_orga_id());
            barDataList.append({label, r.get_count()});
            devDataList.append({label, QString::number(r.get_orga_id())});
        }
    }
}

// Shapes the bars and then requests the first one's details. The order matters, because the
// drill-down takes its key from the devDataList that setBars has just filled.
void BasicChart::setBarList(const std::vector<AlarmStatisticsRecord> &records, bool devices)
{
    setBars(records, devices);
    qDebug() << (devices ? "type AlarmStatisticsOfDevices  bardatalist " : "type AlarmStatisticsOfOrgas bardatalist ")
             << barDataList << "\n devDataList" << devDataList;
    firstBarDrillDown(" BasicChart::setBarList  barDataList is empty");
}

void BasicChart::setOnlineBarList(const std::vector<OnlineStatisticsRecord> &records, bool devices)
{
    setBars(records, devices);
    qDebug() << (devices ? "type OnlineStatisticsOfDevices bardatalist " : "type OnlineStatisticsOfOrgas bardatalist ")
             << barDataList << "\n devDataList" << devDataList;
    firstBarDrillDown(" setOnlineBarList  barDataList is empty");
}

// --- drill-downs

void BasicChart::getChartDataByBarId(const QString &key)
{
    // The key is an organisation id in text form or a uid, depending on what the current service
    // type's bars stand for. The lists are cleared before the dispatch, so a failed or empty
    // request cannot leave another bar's line and doughnut in place.
    qDebug() << "BasicChart::getChartDataByBarId";
    clearPieAndLineChartData();
    switch (serviceType) {
    case 2:
        getAlarmOfDevice(key);
        break;
    case 3:
        getBarData(key);
        break;
    case 4:
        getOnlineOfDevice(key);
        break;
    case 5:
        // The pie sources belong to this bar only.
        tempDistList1.clear();
        tempDistList2.clear();
        // Both distributions are fetched before the doughnut is chosen, and the tip appears only
        // if neither has entries.
        getTemperatureOfGroup(key);
        getTempStatisticsDistributionOfGroups(key, 2);
        getTempStatisticsDistributionOfGroups(key, 1);
        if (!tempDistList2.isEmpty() || !tempDistList1.isEmpty())
            setPieByReason(tempDistList2);
        else
            setTips(AppLanguageTr::translate("TK_NoRecords"), 2);
        break;
    case 6:
        getTemperatureOfPerson(key);
        break;
    case 7:
        getTrafficsStatisticsOfOrgas(key);
        break;
    case 8:
        getTrafficsOfChannel(key);
        break;
    case 9:
        devGroupTempList1.clear();
        devGroupTempList2.clear();
        getTemperatureStatisticsOfDevGroups(key, 1);
        getTemperatureStatisticsOfDevGroups(key, 2);
        if (!devGroupTempList1.isEmpty() || !devGroupTempList2.isEmpty()) {
            // Without a combo box, or with an empty one, the doughnut falls back to source 1, the
            // temperatures; source 2 is the masks.
            const int kind = comboBoxPie && comboBoxPie->count() > 0 ? comboBoxPie->currentData(Qt::UserRole).toInt() : 1;
            if (kind == 2)
                setMaskPieList(devGroupTempList2);
            else if (kind == 1)
                setTemperaturePieList(devGroupTempList1);
        } else {
            setTips(AppLanguageTr::translate("TK_NoRecords"), 2);
        }
        break;
    default:
        AlarmOfOrga(key);
        break;
    }
    // Runs after every case, since merging leaves the points in the order the records arrived.
    sortLineListByLabel();
    qDebug() << "linedatalist" << lineDataList << " piedatalist " << pieDataList;
}

// Fetches the alarms of one organisation for the line and the doughnut. The key is converted with
// toInt, so text that is not a number would ask for organisation 0. A failure and an empty answer
// each show their own message and leave both lists empty, as the caller has cleared them.
void BasicChart::AlarmOfOrga(const QString &key)
{
    qDebug() << "getAlarmOfOrga by key" << key;
    QString start, stop;
    getStartAndEndTime(start, stop);
    TelvarGetAlarmStatisticsOfOrgaRequestMessage request;
    request.user_id = curUser.get_id();
    request.setStartTime(start.toStdString());
    request.setEndTime(stop.toStdString());
    request.orga_id = key.toInt();
    request.time_unit = queryType;
    request.scope = scopeValue();
    TelvarGetAlarmStatisticsOfOrgaResponseMessage response;
    if (!DAXClientStatisticsManager::instance()->getAlarmStatisticsOfOrga(request, response)) {
        showFailure(QStringLiteral("TK_GetFailed"), 2);
        qDebug() << "BasicChart::AlarmOfOrga fail" << DAXClientStatisticsManager::instance()->getLastErrorString();
        return;
    }
    if (response.get_records().empty()) {
        setTips(AppLanguageTr::translate("TK_NoRecords"), 2);
        qDebug() << "getAlarmOfOrga is empty   dispaly req";
        return;
    }
    setAlarmPieAndLineList(response.get_records());
}

// The device variant identifies its target by uid alone and sends neither a user id nor a scope.
void BasicChart::getAlarmOfDevice(const QString &key)
{
    qDebug() << "getAlarmOfDevice by key" << key;
    QString start, stop;
    getStartAndEndTime(start, stop);
    TelvarGetAlarmStatisticsOfDeviceRequestMessage request;
    request.setStartTime(start.toStdString());
    request.setEndTime(stop.toStdString());
    request.time_unit = queryType;
    request.setUID(key.toStdString());
    TelvarGetAlarmStatisticsOfDeviceResponseMessage response;
    if (!DAXClientStatisticsManager::instance()->getAlarmStatisticsOfDevice(request, response)) {
        showFailure(QStringLiteral("TK_GetFailed"), 2);
        qDebug() << "BasicChart::getAlarmOfDevice fail" << DAXClientStatisticsManager::instance()->getLastErrorString();
        return;
    }
    if (response.get_records().empty()) {
        setTips(AppLanguageTr::translate("TK_NoRecords"), 2);
        qDebug() << " getAlarmOfDevice is empty";
        return;
    }
    setAlarmPieAndLineList(response.get_records());
}

// Fetches the online figures of one organisation; the flow and the messages match AlarmOfOrga, but
// the records go to setOnlinePieAndLineList.
void BasicChart::getBarData(const QString &key)
{
    qDebug() << "getOnlineOfOrga by key" << key;
    QString start, stop;
    getStartAndEndTime(start, stop);
    TelvarGetOnlineStatisticsOfOrgaRequestMessage request;
    request.user_id = curUser.get_id();
    request.setStartTime(start.toStdString());
    request.setEndTime(stop.toStdString());
    request.orga_id = key.toInt();
    request.time_unit = queryType;
    request.scope = scopeValue();
    TelvarGetOnlineStatisticsOfOrgaResponseMessage response;
    if (!DAXClientStatisticsManager::instance()->getGetOnlineStatisticsOfOrga(request, response)) {
        showFailure(QStringLiteral("TK_GetFailed"), 2);
        qDebug() << "BasicChart::getBarData fail" << DAXClientStatisticsManager::instance()->getLastErrorString();
        return;
    }
    if (response.get_records().empty()) {
        setTips(AppLanguageTr::translate("TK_NoRecords"), 2);
        qDebug() << "getOnlineOfOrga is empty";
        return;
    }
    setOnlinePieAndLineList(response.get_records());
}

void BasicChart::getOnlineOfDevice(const QString &key)
{
    QString start, stop;
    // A range that does not split into two parts ends the drill-down here, without a request or a
    // message.
    if (!getStartAndEndTime(start, stop))
        return;
    TelvarGetOnlineStatisticsOfDeviceRequestMessage request;
    request.setStartTime(start.toStdString());
    request.setEndTime(stop.toStdString());
    request.time_unit = queryType;
    request.setUID(key.toStdString());
    TelvarGetOnlineStatisticsOfDeviceResponseMessage response;
    qDebug() << " before BasicChart::getOnlineOfDevice";
    if (!DAXClientStatisticsManager::instance()->getGetOnlineStatisticsOfDevice(request, response)) {
        showFailure(QStringLiteral("TK_GetFailed"), 2);
        qDebug() << "BasicChart::getOnlineOfDevice fail" << DAXClientStatisticsManager::instance()->getLastErrorString();
        return;
    }
    qDebug() << "BasicChart::getOnlineOfDevice success";
    if (response.get_records().empty()) {
        setTips(AppLanguageTr::translate("TK_NoRecords"), 2);
        qDebug() << " getOnlineOfDevice is empty";
        return;
    }
    qDebug() << "BasicChart::getOnlineOfDevice   setOnlinePieAndLineList";
    setOnlinePieAndLineList(response.get_records());
}

// Turns one set of records into two views: summed by time text for the line, summed by alarm type
// for the doughnut. Two records for the same hour with 3 of one type and 2 of another give one
// line point of 5 and two slices of 3 and 2.
void BasicChart::setAlarmPieAndLineList(const std::vector<AlarmStatisticsRecord> &records)
{
    clearPieAndLineChartData();
    DaxClient *client = DaxClient::instance();
    for (const AlarmStatisticsRecord &r : records) {
        QMutexLocker lock(&dataMutex);
        mergeInto(lineDataList, QString::fromStdString(r.get_text()), r.get_count());
        // A zero count still gives the line its point, so a quiet period shows as 0 instead of
        // being left out, but it would add an empty slice to the doughnut.
        if (r.get_count() == 0)
            continue;
        const TelvarAlarmType *type = client->getAlarmTypeByCode(r.get_alarm_type());
        const QString label = type ? AppTranslationHelper::getStringAfterTranslation(type->get_alarm_type_name())
                                   : QString::number(r.get_alarm_type());
        mergeInto(pieDataList, label, r.get_count());
    }
}

// Online records have no type to split by, so the line and the doughnut use the same label; only
// the zero counts are kept from the doughnut.
void BasicChart::setOnlinePieAndLineList(const std::vector<OnlineStatisticsRecord> &records)
{
    clearPieAndLineChartData();
    for (const OnlineStatisticsRecord &r : records) {
        QMutexLocker lock(&dataMutex);
        const QString label = QString::fromStdString(r.get_text());
        mergeInto(lineDataList, label, r.get_count());
        if (r.get_count() != 0)
            mergeInto(pieDataList, label, r.get_count());
    }
}

void BasicChart::sortLineListByLabel()
{
    for (QList<NameValue> *list : {&lineDataList, &lineDataList2}) {
        if (list->isEmpty())
            continue;
        // QMap iterates in ascending key order, which is also time order for fixed-width labels
        // that start with the year. Inserting an existing key replaces its value, so of two points
        // with one label the later one remains; points that went through mergeInto have distinct
        // labels already.
        QMap<QString, int> byLabel;
        for (const NameValue &v : qAsConst(*list))
            byLabel.insert(v.first, v.second);
        list->clear();
        for (auto it = byLabel.cbegin(); it != byLabel.cend(); ++it)
            list->append({it.key(), it.value()});
    }
}
