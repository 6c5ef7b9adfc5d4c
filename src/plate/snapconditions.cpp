#include "plate/snapconditions.h"
#include "common/search/searchperiod.h"

#include "message/platemessages.h"

#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/snapattributenames.h"
#include "clientlib/widgets/treenode.h"
#include "dm/devicerecords.h"

#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>

namespace snapconditions {

namespace {

constexpr int kUnset = -99999;

} // namespace

bool followRange(const QDateTime &changed, bool startChanged, QDateTime &other)
{
    return SearchPeriod::follow(changed, startChanged, other);
}

QString displayTime(const std::string &time)
{
    const QLatin1String wire("yyyy-MM-dd hh:mm:ss");
    const QDateTime t = QDateTime::fromString(QString::fromStdString(time), wire);
    return t.isValid() ? t.toString(DateTimeFormat::chosen(wire)) : QString::fromStdString(time);
}

void pageAsked(int &page, int &size)
{
    if (page < 1) {
        page = 1;
        size = kPageSize;
        return;
    }
    if (size < 10)
        size = kPageSize;
}

void fillRequest(const Panels &panels, TelvarGetSnapInfoRequestMessage &request)
{
    if (panels.vehicles) {
        request.setImageTypeList({kVehicleImage});
        TelvarRetrievalVehicle v;
        v.brand = panels.brand;
        v.vehicle_type = panels.vehicleType;
        v.move_direction = panels.direction;
        v.orientation = panels.orientation;
        v.country = kUnset;
        v.plate = panels.plate.trimmed().toStdString();
        if (panels.allColors || panels.checkedColors.isEmpty())
            v.colors = {kUnset};
        else
            v.colors = std::vector<int>(panels.checkedColors.begin(), panels.checkedColors.end());
        request.setVehicle(v);
        return;
    }
    request.setImageTypeList({kPersonImage});
    TelvarRetrievalPerson p;
    p.gender = panels.gender;
    p.age_group = panels.ageGroup;
    // Every kind or none checked: no condition.
    if (panels.checkedCycling.isEmpty() || panels.checkedCycling.size() == SnapAttributeNames::cyclingCodes().size())
        p.cycling = {kUnset};
    else
        p.cycling = std::vector<int>(panels.checkedCycling.begin(), panels.checkedCycling.end());
    request.setPerson(p);
}

int groupByAnalysisServer(const QVector<NODE> &checked, std::map<long, std::vector<std::string>> &out)
{
    constexpr int kGroupingLimitMs = 3000;
    out.clear();
    if (checked.isEmpty())
        return 1;
    DAXClientAIAlarmManager *ai = DAXClientAIAlarmManager::instance();
    QElapsedTimer watch;
    for (const NODE &node : checked) {
        watch.restart();
        if (!DeviceTreeNodes::isSignalChannelDvice(node.type))
            continue;
        const TelvarChannel *channel = SessionDevices::getChannelById(node.id);
        const TelvarDevice *device = channel ? SessionDevices::getDevicesById(channel->get_device_id()) : nullptr;
        if (!device)
            continue;
        const std::string uid = device->get_iau_id() > 0 ? ai->iauUidOfServer(device->get_iau_id()) : std::string();
        const long handle = uid.empty() ? 0 : ai->getIAUServerHandle(uid);
        // A handle of 0 or below reaches no server.
        if (handle <= 0) {
            qWarning().noquote() << "getIAUAndChannelsSelected channel mis iau info "
                                 << QString::fromStdString(channel->get_channel_name());
            continue;
        }
        out[handle].push_back(channel->get_channel_uid());
        if (watch.elapsed() > kGroupingLimitMs) {
            qWarning() << "getIAUAndChannelsSelected  timeout ";
            return 3;
        }
    }
    return out.empty() ? 2 : 0;
}

} // namespace snapconditions
