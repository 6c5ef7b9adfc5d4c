// Snapshot traffic of the chart tab: vehicles and pedestrians of
// organisations (type 7) and of the user's channels (type 8), with the
// snapshot details of the doughnut.

#include "statistics/basicchart.h"

#include "ui_basicchart.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/statistics/daxclientstatisticsmanager.h"
#include "dm/devicerecords.h"

#include <QtCore/QDebug>

namespace {

// Adds up every sample of the target, since a type may occur more than once: types 4, 2 and 4 with
// counts 3, 5 and 1 give 4 for type 4. A target without samples gives 0.
int countOf(const std::vector<SnapSampleCount> &samples, int target)
{
    int total = 0;
    for (const SnapSampleCount &s : samples)
        if (s.get_target_type() == target)
            total += s.get_count();
    return total;
}

// These two values are compared with the target type of the samples, sent as target_type in the
// detail request and used as keys of trafficPieMap, so they must match what the server uses.
constexpr int kVehicle = 4;
constexpr int kPedestrian = 2;

DAXClientStatisticsManager *manager()
{
    return DAXClientStatisticsManager::instance();
}

} // namespace

// --- type 7

int BasicChart::getTrafficsStatisticsOfOrgas()
{
    QString start, stop;
    getStartAndEndTime(start, stop);
    TelvarGetSnapDetailSamplesOfOrgasRequestMessage request;
    request.time_unit = queryType;
    request.setStartTime(start.toStdString());
    request.setEndTime(stop.toStdString());
    request.sort_order = sortValue();
    request.setListOrg(getOrgaIDList());
    request.scope = scopeValue();
    TelvarGetSnapDetailSamplesOfOrgasResponseMessage response;
    if (!manager()->getTrafficsStatisticsOfOrgas(request, response)) {
        qDebug() << "BasicChart::getTrafficsStatisticsOfOrgas fail" << manager()->getLastErrorString();
        return RequestFailed;
    }
    // Tested before setGroupsBarList, which would clear the bars on display.
    if (response.get_records().empty()) {
        qDebug() << "BasicChart::getTrafficsStatisticsOfOrgas records is empty";
        return NoRecords;
    }
    setGroupsBarList(response.get_records());
    return DataLoaded;
}

// An organisation may come in several records. Its counts are merged under its label, while its id
// is stored once: records with 3 and 2 vehicles for id 7 add two counts but a single entry to
// devDataList.
void BasicChart::setGroupsBarList(const std::vector<OrgaSnapSamplesRecord> &records)
{
    clearBarChartData();
    for (const OrgaSnapSamplesRecord &r : records) {
        const TelvarGroup *group = DaxClient::instance()->getOrgaInfoById(r.get_orga_id());
        const QString id = QString::number(r.get_orga_id());
        const QString label = group ? AppTranslationHelper::getStringAfterTranslation(group->get_group_name()) : id;
        bool known = false;
        // Compares ids, not labels, because the label is only a translated name and the drill-down
        // needs the id.
        for (const LabelId &entry : qAsConst(devDataList))
            known = known || entry.second == id;
        if (!known)
            devDataList.append({label, id});
        // Both series are fed for each record, zeros included, so vehicles and pedestrians keep
        // the same labels in the same order.
        mergeInto(barDataList, label, countOf(r.get_samples(), kVehicle));
        mergeInto(barDataList2, label, countOf(r.get_samples(), kPedestrian));
    }
    firstBarDrillDown("setGroupsBarList is empty");
}

void BasicChart::getTrafficsStatisticsOfOrgas(const QString &key)
{
    lineNameList = QStringList{AppLanguageTr::translate("TK_Vehicle"), AppLanguageTr::translate("TK_Pedestrian")};
    QString start, stop;
    getStartAndEndTime(start, stop);
    TelvarGetSnapDetailSamplesOfOrgaRequestMessage request;
    request.user_id = curUser.get_id();
    request.setStartTime(start.toStdString());
    request.setEndTime(stop.toStdString());
    // The key is the id text stored in devDataList by setGroupsBarList.
    request.orga_id = key.toInt();
    request.scope = scopeValue();
    request.time_unit = queryType;
    TelvarGetSnapDetailSamplesOfOrgaResponseMessage response;
    // The pie sources belong to this bar only.
    trafficPieMap.clear();
    if (!manager()->getTrafficsStatisticsOfOrga(request, response)) {
        qDebug() << "BasicChart::getTrafficsStatisticsOfOrgas fail" << manager()->getLastErrorString();
        return;
    }
    if (response.get_records().empty()) {
        qDebug() << "BasicChart::getTrafficsStatisticsOfOrgas records is empty";
        return;
    }
    setOrgaTrafficsLineList(response.get_records());
    // Mode 2 marks the key as an organisation id. The details are asked for only when the line has
    // records.
    loadSnapDetailSamples(key, 2);
}

// Merges into both lines without clearing them, unlike the channel path, where
// getTrafficsOfChannel clears first. The caller has to start from empty lines.
void BasicChart::setOrgaTrafficsLineList(const std::vector<OrgaSnapSamplesRecord> &records)
{
    for (const OrgaSnapSamplesRecord &r : records) {
        const QString time = QString::fromStdString(r.get_text());
        mergeInto(lineDataList, time, countOf(r.get_samples(), kVehicle));
        mergeInto(lineDataList2, time, countOf(r.get_samples(), kPedestrian));
    }
}

// --- type 8

int BasicChart::getTrafficsStatisticsOfDevice()
{
    qDebug() << "BasicChart::getTrafficsStatisticsOfDevice";
    QString start, stop;
    getStartAndEndTime(start, stop);
    // Carries no organisation or channel: the answer itself names the channels within each time
    // slot.
    TelvarGetSnapSamplesRequestMessage request;
    request.setCmd("get_snap_samples");
    request.time_unit = queryType;
    request.setStartTime(start.toStdString());
    request.setEndTime(stop.toStdString());
    TelvarGetSnapSamplesResponseMessage response;
    if (!manager()->getSnapSamplesResource(request, response)) {
        qDebug() << "BasicChart::getTrafficsStatisticsOfDevice fail" << manager()->getLastErrorString();
        return RequestFailed;
    }
    // Kept in a member because setChannelTrafficsLineList later draws the line of a single channel
    // from it, without another request.
    trafficRecords = response.get_snap_slots();
    if (trafficRecords.empty()) {
        qDebug() << "BasicChart::getTrafficsStatisticsOfDevice records is empty";
        return NoRecords;
    }
    // Slots and channels can arrive without any sample inside. Such an answer is treated like an
    // empty one, so the chart does not show bars of nothing; a sample with a count of 0 is enough
    // to pass.
    bool anySample = false;
    for (const SnapSamplesSlot &slot : trafficRecords)
        for (const ChannelSnapSamples &c : slot.get_channels())
            anySample = anySample || !c.get_samples().empty();
    if (!anySample)
        return NoRecords;
    setDeviceTrafficsBarList(trafficRecords);
    return DataLoaded;
}

// A channel returns in slot after slot, so its counts are merged over time under one label. That
// label is fixed when the channel first appears and found again by uid.
void BasicChart::setDeviceTrafficsBarList(const std::vector<SnapSamplesSlot> &timeSlots)
{
    clearBarChartData();
    DaxClient *client = DaxClient::instance();
    for (const SnapSamplesSlot &slot : timeSlots) {
        for (const ChannelSnapSamples &c : slot.get_channels()) {
            const QString uid = QString::fromStdString(c.get_channel_uid());
            const TelvarChannel *channel = client->getChannelByUid(uid);
            // A channel the client does not know is skipped and gets no bar.
            if (!channel)
                continue;
            QString label;
            // Reuses the label given in an earlier slot. Working it out afresh would find the
            // channel's own entry as a clash and split its bar in two.
            for (const LabelId &entry : qAsConst(devDataList))
                if (label.isEmpty() && entry.second == uid)
                    label = entry.first;
            if (label.isEmpty()) {
                label = client->getDevNameByChannelID(c.get_channel_uid());
                // Two channels of one device share the device name, and bars are merged by label.
                // The second channel therefore takes its IP address or, if it has none, its
                // channel name, so the counts do not run together.
                for (const LabelId &entry : qAsConst(devDataList)) {
                    if (entry.first == label) {
                        label = channel->get_channel_ip().empty() ? QString::fromStdString(channel->get_channel_name())
                                                                  : QString::fromStdString(channel->get_channel_ip());
                        break;
                    }
                }
                devDataList.append({label, uid});
                barDevTypeList.append({label, channel->get_channel_type_id()});
            }
            mergeInto(barDataList, label, countOf(c.get_samples(), kVehicle));
            mergeInto(barDataList2, label, countOf(c.get_samples(), kPedestrian));
        }
    }
    // If all channels were skipped there is no first entry to load the detail for.
    if (!barDataList.isEmpty() && !devDataList.isEmpty())
        getChartDataByBarId(devDataList.first().second);
}

void BasicChart::getTrafficsOfChannel(const QString &key)
{
    // Everything from the previous bar goes before the new line and pie are built, since the steps
    // below only add to it.
    clearPieAndLineChartData();
    trafficPieMap.clear();
    setChannelTrafficsLineList(key);
    loadSnapDetailSamples(key, 1);
}

// Each slot adds a point to both lines, with 0 where the channel is missing, so a quiet hour shows
// as a drop to zero and not as a gap. The first entry of the channel in a slot is the one used.
void BasicChart::setChannelTrafficsLineList(const QString &uid)
{
    lineNameList = QStringList{AppLanguageTr::translate("TK_Vehicle"), AppLanguageTr::translate("TK_Pedestrian")};
    const std::string key = uid.toStdString();
    for (const SnapSamplesSlot &slot : trafficRecords) {
        const QString time = QString::fromStdString(slot.get_time());
        int vehicles = 0;
        int pedestrians = 0;
        for (const ChannelSnapSamples &c : slot.get_channels()) {
            if (c.get_channel_uid() == key) {
                vehicles = countOf(c.get_samples(), kVehicle);
                pedestrians = countOf(c.get_samples(), kPedestrian);
                break;
            }
        }
        mergeInto(lineDataList, time, vehicles);
        mergeInto(lineDataList2, time, pedestrians);
    }
}

// --- snapshot details

void BasicChart::loadSnapDetailSamples(const QString &key, int keyMode)
{
    // Both targets are fetched whatever the radio button says, and only the selected one is drawn.
    // A failed request leaves its target out of the map.
    for (int target : {kVehicle, kPedestrian}) {
        std::vector<SnapDetailGroup> groups;
        if (getSnapDetailSamplesOfType(key, target, groups, keyMode))
            trafficPieMap[target] = groups;
    }
    const int shown = ui->carRadio->isChecked() ? kVehicle : kPedestrian;
    // The contains test comes first because the index operator would insert an empty entry for a
    // missing target. The empty test guards front.
    if (trafficPieMap.contains(shown) && !trafficPieMap[shown].empty())
        setPieByMajorType(trafficPieMap[shown], trafficPieMap[shown].front().get_major_type());
}

// A false result leaves groups untouched. True means only that the request succeeded, and groups
// may still be empty.
bool BasicChart::getSnapDetailSamplesOfType(const QString &key, int targetType, std::vector<SnapDetailGroup> &groups,
                                            int keyMode)
{
    QString start, stop;
    getStartAndEndTime(start, stop);
    TelvarGetSnapDetailSamplesRequestMessage request;
    request.setCmd("get_snap_detail_samples");
    request.time_unit = queryType;
    // The key is a channel uid in mode 1 and an organisation id in any other mode. With a uid,
    // orga_id is set to the unset value instead of an id.
    if (keyMode == 1) {
        request.setChannelUid(key.toStdString());
        request.orga_id = telvar::kUnsetInt;
    } else {
        request.orga_id = key.toInt();
    }
    request.scope = scopeValue();
    request.setBeginTime(start.toStdString());
    request.setEndTIme(stop.toStdString());
    request.target_type = targetType;
    TelvarGetSnapDetailSamplesResponseMessage response;
    if (!manager()->getSnapDetailSamples(request, response))
        return false;
    groups = response.get_groups();
    return true;
}
