// How alarms are raised: where an alarm of a code can come from, the detail
// an analysis server reports with it, the demo's random alarms, and the
// calls by which other areas raise theirs.

#include "sim/handlers/alarm.h"

#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "sim/handlers/alarm/alarmparts.h"
#include "sim/handlers/device/device.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/alarmrecords.h"
#include "sim/records/serverrecords.h"
#include "sim/records/thermalrecords.h"
#include "sim/simcoreregistry.h"
#include "sim/store/simstore.h"

#include <QtCore/QRandomGenerator>

#include <algorithm>

namespace simalarm {

// Turns a request for an alarm into stored records: the alarm itself, a detail for the classes
// that carry one, and in some cases a thermal check. There are two ways in. simRaiseAlarm draws a
// type of a class and lets AlarmSources::pick draw the source, while the calls given to the
// registry go through raiseOnChannel, where the caller names code and channel. Both settle the
// source first and then write inside one transaction, the alarm before its detail. demoDetail
// makes up details from the libraries storedLibraries reads; the seeds use pick and demoDetail as
// well.
const TelvarDevice *AlarmSources::device(int id) const
{
    for (const TelvarDevice &d : devices)
        if (d.get_id() == id)
            return &d;
    return nullptr;
}

// Chooses the list by class: 1 draws a server, 2 a device, any other flag a channel. Fills in only
// who raised the alarm; code, time and id are left to the caller. Returns false when nothing can
// raise the code, and alarm is then untouched.
bool AlarmSources::pick(int code, int flag, QRandomGenerator *random, TelvarAlarmMessage &alarm) const
{
    if (flag == 1) {
        if (servers.empty())
            return false;
        const TelvarServer &server = servers[size_t(random->bounded(int(servers.size())))];
        alarm.uid = server.get_server_uid();
        alarm.device_name = server.get_server_name();
        alarm.channel_name = server.get_server_name();
        return true;
    }
    if (flag == 2) {
        std::vector<const TelvarDevice *> from;
        // Code 101 needs a device whose state is not 1, every other code one whose state is 1. For
        // 102 and state 1 both comparisons are false, so they are equal and the device qualifies;
        // for 101 and state 1 they differ and it is left out.
        for (const TelvarDevice &d : devices)
            if (simDeviceRaises(d.get_device_type_id(), code) && (code == 101) == (d.get_device_state() != 1))
                from.push_back(&d);
        // Must come before the draw: with an empty list the index would be 0 and read past the
        // end.
        if (from.empty())
            return false;
        const TelvarDevice &d = *from[size_t(random->bounded(int(from.size())))];
        alarm.uid = d.get_device_uid();
        alarm.device_id = d.get_id();
        alarm.device_name = d.get_device_name();
        alarm.device_type_code = d.get_device_type_id();
        return true;
    }
    std::vector<const TelvarChannel *> from;
    for (const TelvarChannel &c : channels) {
        // Null when the channel's device is not in the list; the condition below tests d first, so
        // such a channel is skipped.
        const TelvarDevice *d = device(c.get_device_id());
        // Decoder outputs (channel type 8) show video, they raise no alarms.
        if (d && c.get_id() > 0 && !DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::DecoderOutput) && d->get_device_state() == 1
            && simDeviceRaises(d->get_device_type_id(), code))
            from.push_back(&c);
    }
    if (from.empty())
        return false;
    const TelvarChannel &channel = *from[size_t(random->bounded(int(from.size())))];
    // Replaces the whole message, so anything the caller set before pick is lost. The lookup
    // cannot fail here, as a channel enters the list only after the same lookup found its device.
    alarm = channelAlarm(channel, *device(channel.get_device_id()));
    return true;
}

// The uid is the channel's, not the device's, while the type code comes from the device. Shared by
// pick, raiseOnChannel and the older history's seed, so that a channel's alarms name their source
// alike.
TelvarAlarmMessage channelAlarm(const TelvarChannel &channel, const TelvarDevice &device)
{
    TelvarAlarmMessage alarm;
    alarm.uid = channel.get_channel_uid();
    alarm.device_id = device.get_id();
    alarm.channel_id = channel.get_id();
    alarm.channel_name = channel.get_channel_name();
    alarm.device_name = device.get_device_name();
    alarm.device_type_code = device.get_device_type_id();
    return alarm;
}

// Sorts a group's id by its type, 1 to faces and 2 to plates; a group of another type is ignored.
void addLibrary(DemoLibraries &libraries, const TelvarArchiveGroup &g)
{
    if (g.get_archive_group_type() == 1)
        libraries.faces.push_back(g.get_id());
    else if (g.get_archive_group_type() == 2)
        libraries.plates.push_back(g.get_id());
}

// The detail an analysis server would report with an alarm of class flag.
SimAlarmDetail demoDetail(int alarmId, int flag, const DemoLibraries &libraries, int code)
{
    auto *random = QRandomGenerator::global();
    // From 1 to kPicturePool inclusive, the same numbers seedBase uses for the pictures it writes.
    const int n = random->bounded(kPicturePool) + 1;
    SimAlarmDetail d;
    d.id = alarmId;
    d.server_uid = kPictureServer;
    // A blacklist comparison has to name someone, so it matches whenever a person exists; a
    // stranger never matches; other codes match about half the time. The branches below still test
    // their own list, as a match is no promise that it has entries.
    const bool matched = code == kBlacklistComparisonCode ? !libraries.persons.empty()
            : code == kStrangerCode                       ? false
                                                          : random->bounded(2) == 1;
    if (flag == kPlateFlag) {
        // A plate alarm names a library's plate, with a plate's picture.
        d.target.picture_url = picturePath("plate", n);
        static const char *const kProvinces[] = {"A", "B", "C", "D"};
        // The upper bound is exclusive, so the last part runs from 10000 to 99998 and has five
        // digits, as in B7-48213.
        d.target.plate_number = QStringLiteral("%1%2-%3")
                                        .arg(QLatin1String(kProvinces[random->bounded(4)]))
                                        .arg(random->bounded(10))
                                        .arg(random->bounded(10000, 99999))
                                        .toStdString();
        if (matched && !libraries.plates.empty())
            d.archive.group_id = libraries.plates[size_t(random->bounded(int(libraries.plates.size())))];
        // The plate itself where the library holds one.
        for (const TelvarArchive &p : libraries.plateRecords)
            if (p.get_archive_group_id() == d.archive.get_group_id()) {
                // The first record of the chosen group wins, so a library that holds plates gives
                // the same one each time. Without a record the made-up number above stays.
                d.target.plate_number = p.get_name();
                break;
            }
        return d;
    }
    // A mask alarm keeps its match in archive and target, where a face alarm uses person and snap.
    if (flag == kMaskFlag) {
        d.target.picture_url = strangerSnapPath(n);
        d.target.similarity = 0.0f;
        if (matched && !libraries.persons.empty()) {
            const TelvarArchive &p = libraries.persons[size_t(random->bounded(int(libraries.persons.size())))];
            d.archive.id = p.get_id();
            d.archive.name = p.get_name();
            d.archive.group_id = p.get_archive_group_id();
            d.archive.attr1 = p.get_gender();
            d.archive.picture_url = picturePath("face", libraryFaceOf(p.get_id()));
            // Takes the place of the stranger's picture set above. Both paths are built from the
            // same person id, so snapshot and library face remain a pair.
            d.target.picture_url = matchedSnapPath(p.get_id());
        }
        return d;
    }
    d.snap.snap_url = strangerSnapPath(n);
    // Stays at -1 unless the match below sets a score.
    d.snap.similarity = -1.0f;
    // There is no return in this branch: a fever goes on to the matching below and may name a
    // person too.
    if (flag == kOverTemperatureFlag) {
        d.snap.temperature_flag = 1;
        // A fever a body has: 37.3 to 38.4 degrees.
        d.snap.temperature = 37.3 + 0.1 * random->bounded(12);
        d.snap.temperature_state = 1;
        d.snap.temperature_valid = true;
    }
    // Even an unmatched face names a face library. A match overwrites this with the person's own
    // group, so that group and person agree.
    if (!libraries.faces.empty())
        d.person.group_id = libraries.faces[size_t(random->bounded(int(libraries.faces.size())))];
    if (matched && !libraries.persons.empty()) {
        const TelvarArchive &p = libraries.persons[size_t(random->bounded(int(libraries.persons.size())))];
        d.person.person_id = p.get_id();
        d.person.name = p.get_name();
        d.person.gender = p.get_gender();
        d.person.group_id = p.get_archive_group_id();
        d.person.face_url = picturePath("face", libraryFaceOf(p.get_id()));
        d.snap.snap_url = matchedSnapPath(p.get_id());
        // Worked out from the person's face number rather than drawn, so a person scores the same
        // each time: face 2 gives 0.88 + 0.06 = 0.94.
        d.snap.similarity = float(0.88 + 0.03 * libraryFaceOf(p.get_id()));
    }
    return d;
}

// Reads both tables afresh on each call, so a detail made now can name groups and persons added
// since the last alarm.
DemoLibraries storedLibraries(SimStore &store)
{
    DemoLibraries libraries;
    store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).forEach(
            [&](const TelvarArchiveGroup &g) { addLibrary(libraries, g); });
    store.table<SimAiPerson>(simcollection::kAiPerson).forEach(
            [&](const SimAiPerson &p) { libraries.addRecord(p.person); });
    return libraries;
}

namespace {

// The common body of the three raise calls. area and found are optional: area adds the measurement
// limits, found replaces the made-up detail. temperature matters only for over-temperature types.
// Returns false, with nothing written, if the channel, its device or the type fails a check;
// raised may be null.
bool raiseOnChannel(SimStore &store, int alarmCode, const std::string &channelUid, double temperature,
                    const TelvarAlarmMessage *area, TelvarAlarmMessage *raised, const SimAlarmDetail *found = nullptr)
{
    const TelvarChannel *channel = store.table<TelvarChannel>(simcollection::kChannel).findFirst(
            [&](const TelvarChannel &c) { return c.get_channel_uid() == channelUid; });
    if (!channel || DeviceTypeTable::has(channel->get_channel_type_id(), DeviceCap::DecoderOutput))
        return false;
    const TelvarDevice *device = store.table<TelvarDevice>(simcollection::kDevice).find(channel->get_device_id());
    // The same conditions pick sets for a channel's source, so a named channel cannot raise what a
    // random draw would refuse it.
    if (!device || device->get_device_state() != 1 || !simDeviceRaises(device->get_device_type_id(), alarmCode))
        return false;
    const TelvarAlarmType *type = store.table<TelvarAlarmType>(simcollection::kAlarmType).findFirst(
            [&](const TelvarAlarmType &t) { return t.get_alarm_type_code() == alarmCode; });
    // The type's flag decides below which detail the alarm gets, so a code without a stored type
    // is not raised.
    if (!type)
        return false;
    TelvarAlarmMessage alarm = channelAlarm(*channel, *device);
    // A finding on a child shows the child's name in place of the channel's; uid and channel id
    // still point to the channel.
    if (found && !found->get_child_name().empty())
        alarm.channel_name = found->get_child_name();
    alarm.alarm_type_code = alarmCode;
    alarm.alarm_time = nowText().toStdString();
    if (area) {
        alarm.area_id = area->get_area_id();
        alarm.area_name = area->get_area_name();
        alarm.presetid = area->get_presetid();
        alarm.min_temperature = area->get_min_temperature();
        alarm.max_temperature = area->get_max_temperature();
        alarm.temperature_threshold = area->get_temperature_threshold();
    }
    const int flag = type->get_type_flag();
    bool stored = false;
    store.transaction([&] {
        // The alarm goes in first because the detail and its id depend on it: the id is read back
        // from alarm after the insert.
        if (store.table<TelvarAlarmMessage>(simcollection::kAlarm).insert(alarm) <= 0)
            return;
        if (found) {
            // A copy, since found belongs to the caller and is const; the id and a missing server
            // are filled in on it. It is stored whatever the class, without asking hasDetail.
            SimAlarmDetail detail = *found;
            detail.id = alarm.get_id();
            if (detail.get_server_uid().empty())
                detail.server_uid = kPictureServer;
            if (store.table<SimAlarmDetail>(simcollection::kAlarmDetail).insert(detail) <= 0)
                return;
            // A face that raised a temperature alarm is a check of the channel too.
            if (flag == kOverTemperatureFlag
                && !simAddThermalCheck(store, alarm.get_uid(), alarm.get_alarm_time(), temperature))
                return;
        } else if (hasDetail(flag)) {
            SimAlarmDetail detail = demoDetail(alarm.get_id(), flag, storedLibraries(store), alarmCode);
            if (flag == kOverTemperatureFlag) {
                // demoDetail drew a fever of its own. The caller's reading replaces it before the
                // insert, so detail and thermal check hold the same number: with 38.9 passed and
                // 37.5 drawn, both store 38.9.
                detail.snap.temperature = temperature;
                if (store.table<SimAlarmDetail>(simcollection::kAlarmDetail).insert(detail) <= 0
                    || !simAddThermalCheck(store, alarm.get_uid(), alarm.get_alarm_time(), temperature))
                    return;
            } else if (store.table<SimAlarmDetail>(simcollection::kAlarmDetail).insert(detail) <= 0) {
                return;
            }
        }
        // Reached only when each insert above succeeded; an early return leaves it false, and the
        // caller's raised is then not written.
        stored = true;
    });
    if (stored && raised)
        *raised = alarm;
    return stored;
}

// The detail of an over-temperature alarm already handled and confirmed. It only builds the
// record; storing it under the alarm's id is up to the caller.
SimAlarmDetail demoOverTemperatureDetail(int alarmId, const TelvarArchive &person, double temperature, int reasonId,
                                         const std::string &alarmTime)
{
    SimAlarmDetail d;
    d.id = alarmId;
    d.server_uid = kPictureServer;
    d.snap.snap_url = matchedSnapPath(person.get_id());
    d.snap.similarity = 0.92f;
    d.snap.temperature_flag = 1;
    d.snap.temperature = temperature;
    d.snap.temperature_state = 1;
    d.snap.temperature_valid = true;
    d.person.person_id = person.get_id();
    d.person.name = person.get_name();
    d.person.gender = person.get_gender();
    d.person.group_id = person.get_archive_group_id();
    d.person.face_url = picturePath("face", libraryFaceOf(person.get_id()));
    d.actual_temperature = temperature;
    // Result 2 goes with a second measurement equal to the camera's, as in the seeded history, and
    // is the result that carries a reason.
    d.confirm_result = 2;
    d.reason_id = reasonId;
    d.alarm_time = alarmTime;
    return d;
}

} // namespace

} // namespace simalarm

bool simDeviceRaises(int deviceType, int alarmCode)
{
    return DeviceTypeTable::raises(deviceType, alarmCode);
}

// Raises one random alarm of class typeFlag. False is an ordinary outcome, meaning no type or no
// source was available or a write did not succeed; raised is filled only on true and may be null.
bool simRaiseAlarm(SimStore &store, int typeFlag, TelvarAlarmMessage *raised)
{
    using namespace simalarm;
    // The types the demo's sources raise; those only strategies key on are not drawn.
    const std::vector<TelvarAlarmType> types = store.table<TelvarAlarmType>(simcollection::kAlarmType).select(
            [&](const TelvarAlarmType &t) { return t.get_type_flag() == typeFlag && drawnAtRandom(t.get_alarm_type_code()); });
    if (types.empty())
        return false;
    const std::vector<TelvarDevice> devices = store.table<TelvarDevice>(simcollection::kDevice).all();
    const std::vector<TelvarChannel> channels = store.table<TelvarChannel>(simcollection::kChannel).all();
    const std::vector<TelvarServer> servers = store.table<TelvarServer>(simcollection::kServer).all();
    const AlarmSources sources{devices, channels, servers};
    auto *random = QRandomGenerator::global();
    // One draw with no second try. If the drawn type has no source, the call ends with false even
    // where another type of the class could have been raised.
    const TelvarAlarmType &type = types[size_t(random->bounded(int(types.size())))];
    TelvarAlarmMessage alarm;
    // A device's offline alarm comes from the device going offline, not now.
    if (type.get_alarm_type_code() == 101 || !sources.pick(type.get_alarm_type_code(), typeFlag, random, alarm))
        return false;
    // Set after pick, which may replace the whole message.
    alarm.alarm_type_code = type.get_alarm_type_code();
    alarm.alarm_time = nowText().toStdString();
    bool stored = false;
    store.transaction([&] {
        if (store.table<TelvarAlarmMessage>(simcollection::kAlarm).insert(alarm) <= 0)
            return;
        if (hasDetail(typeFlag)) {
            // Made inside the transaction, once the insert has given the alarm its id.
            SimAlarmDetail detail = demoDetail(alarm.get_id(), typeFlag, storedLibraries(store), alarm.get_alarm_type_code());
            if (store.table<SimAlarmDetail>(simcollection::kAlarmDetail).insert(detail) <= 0)
                return;
            // The check that raised a temperature alarm is a thermal snapshot
            // of the channel, counted with the persons checked.
            if (typeFlag == kOverTemperatureFlag && alarm.get_channel_id() > 0
                && !simAddThermalCheck(store, alarm.get_uid(), alarm.get_alarm_time(), detail.get_snap().get_temperature()))
                return;
            // So is the check of a face without a mask, counted with the masks.
            if (typeFlag == kMaskFlag && alarm.get_channel_id() > 0
                && !simAddThermalCheck(store, alarm.get_uid(), alarm.get_alarm_time(), 36.5, 2))
                return;
        }
        stored = true;
    });
    if (stored && raised)
        *raised = alarm;
    return stored;
}

namespace simalarm {

// How the other areas raise alarms (sim/records/alarmrecords.h).
void registerCore(SimCoreRegistry &core)
{
    SimAlarmCalls calls;
    // Passes neither area nor finding, so a class with details gets a made-up one.
    calls.raiseChannelAlarm = [](SimStore &store, int alarmCode, const std::string &channelUid, double temperature,
                                 TelvarAlarmMessage *raised) {
        return raiseOnChannel(store, alarmCode, channelUid, temperature, nullptr, raised);
    };
    calls.raiseAreaAlarm = [](SimStore &store, int alarmCode, const std::string &channelUid,
                              const TelvarAlarmMessage &area, TelvarAlarmMessage *raised) {
        // An area has no separate reading to pass, so its maximum temperature serves as the
        // alarm's temperature.
        return raiseOnChannel(store, alarmCode, channelUid, area.get_max_temperature(), &area, raised);
    };
    calls.raiseFoundAlarm = [](SimStore &store, int alarmCode, const std::string &channelUid,
                               const SimAlarmDetail &found, TelvarAlarmMessage *raised) {
        // The reading comes from the finding's own snapshot, which keeps the thermal check equal
        // to the stored detail.
        return raiseOnChannel(store, alarmCode, channelUid, found.get_snap().get_temperature(), nullptr, raised, &found);
    };
    calls.demoOverTemperatureDetail = demoOverTemperatureDetail;
    // Comes last, when each call in the set has been assigned.
    core.provide(calls);
}

} // namespace simalarm
