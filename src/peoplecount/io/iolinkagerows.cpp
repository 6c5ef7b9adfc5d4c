#include "peoplecount/io/iolinkagerows.h"

#include <map>
#include <set>
#include <tuple>

namespace IOLinkageRows {

QVector<IOOutputRow> outputRows(const std::vector<TelvarTargetFlowControlStrategyLinkDevice> &records)
{
    std::map<std::pair<QString, int>, IOOutputRow> grouped;
    for (const TelvarTargetFlowControlStrategyLinkDevice &r : records) {
        const QString uid = QString::fromStdString(r.get_channel_uid());
        IOOutputRow &row = grouped[{uid, r.get_io_interval_time()}];
        row.uid = uid;
        row.interval = r.get_io_interval_time();
        if (!row.ports.contains(r.get_io_port()))
            row.ports.append(r.get_io_port());
    }
    QVector<IOOutputRow> rows;
    for (auto &entry : grouped)
        rows.append(entry.second);
    return rows;
}

bool outputRecords(const QVector<IOOutputRow> &rows, std::vector<TelvarTargetFlowControlStrategyLinkDevice> &records)
{
    for (const IOOutputRow &row : rows) {
        if (row.ports.isEmpty())
            continue;
        if (row.uid.isEmpty())
            return false;
        for (const int port : row.ports) {
            TelvarTargetFlowControlStrategyLinkDevice r;
            r.channel_uid = row.uid.toStdString();
            r.io_port = port;
            r.io_interval_time = row.interval;
            records.push_back(r);
        }
    }
    return true;
}

bool hasRepeatedOutput(const std::vector<TelvarTargetFlowControlStrategyLinkDevice> &records)
{
    std::set<std::pair<std::string, int>> seen;
    for (const auto &r : records) {
        if (!seen.insert({r.get_channel_uid(), r.get_io_port()}).second)
            return true;
    }
    return false;
}

QVector<IOClearRow> clearRows(const std::vector<ST_MSGRegionClearTrigger> &records)
{
    QVector<IOClearRow> rows;
    for (const ST_MSGRegionClearTrigger &r : records) {
        if (r.get_chn_uid().empty())
            continue;
        IOClearRow row;
        row.alarmType = r.get_alarm_type_code();
        row.uid = QString::fromStdString(r.get_chn_uid());
        for (const int port : r.get_io_ports())
            row.ports.append(port);
        rows.append(row);
    }
    return rows;
}

std::vector<ST_MSGRegionClearTrigger> clearRecords(const QVector<IOClearRow> &rows)
{
    std::vector<ST_MSGRegionClearTrigger> records;
    for (const IOClearRow &row : rows) {
        if (row.uid.isEmpty() || row.ports.isEmpty())
            continue;
        ST_MSGRegionClearTrigger r;
        r.alarm_type_code = row.alarmType;
        r.chn_uid = row.uid.toStdString();
        r.io_ports.assign(row.ports.begin(), row.ports.end());
        records.push_back(r);
    }
    return records;
}

bool hasRepeatedDevice(const std::vector<ST_MSGRegionClearTrigger> &records)
{
    std::set<std::string> seen;
    for (const auto &r : records) {
        if (!seen.insert(r.get_chn_uid()).second)
            return true;
    }
    return false;
}

QVector<IOInputRow> inputRows(const TelvarIoInputLinkageMap &map)
{
    QVector<IOInputRow> rows;
    for (const auto &[device, ports] : map) {
        // (event, param, enable, doors) -> the row, events rising.
        std::map<std::tuple<int, std::string, bool, std::vector<std::string>>, IOInputRow> groups;
        std::vector<std::tuple<int, std::string, bool, std::vector<std::string>>> order;
        for (const auto &[port, events] : ports) {
            for (const ST_MSGIoInputLinkageEvent &e : events) {
                const auto key = std::make_tuple(e.get_eventType(), e.get_param(), e.get_enable() != 0,
                                                 e.get_channelUidList());
                auto found = groups.find(key);
                if (found == groups.end()) {
                    IOInputRow row;
                    row.deviceUid = QString::fromStdString(device);
                    row.event = e.get_eventType();
                    row.enable = e.get_enable() != 0;
                    row.param = QString::fromStdString(e.get_param());
                    row.doors = e.get_channelUidList();
                    found = groups.emplace(key, row).first;
                    order.push_back(key);
                }
                if (!found->second.ports.contains(port))
                    found->second.ports.append(port);
            }
        }
        std::stable_sort(order.begin(), order.end(),
                         [](const auto &a, const auto &b) { return std::get<0>(a) < std::get<0>(b); });
        for (const auto &key : order)
            rows.append(groups.at(key));
    }
    return rows;
}

bool inputMap(const QVector<IOInputRow> &rows, TelvarIoInputLinkageMap &out)
{
    for (const IOInputRow &row : rows) {
        if (row.ports.isEmpty() || row.deviceUid.isEmpty())
            continue;
        ST_MSGIoInputLinkageEvent e;
        e.enable = row.enable ? 1 : 0;
        e.eventType = row.event;
        if (row.event == 1)
            e.param = row.param.toStdString();
        if (row.event == 4)
            e.channelUidList = row.doors;
        TelvarIoInputLinkagePorts &ports = out[row.deviceUid.toStdString()];
        for (const int port : row.ports) {
            std::vector<ST_MSGIoInputLinkageEvent> &events = ports[port];
            for (const ST_MSGIoInputLinkageEvent &other : events) {
                if (other.get_eventType() == row.event)
                    return false;
            }
            events.push_back(e);
        }
    }
    return true;
}

} // namespace IOLinkageRows
