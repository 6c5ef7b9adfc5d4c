// The device-parameter area's firmware upgrades, on the area's target
// rules, type defaults and store (deviceparamparts.h).
//
// Packages are uploads like any other: under a name the file service handed
// the session in "DeviceUpgrade/" (the folder's rule: the configuration
// page's right), counted in the user's quota until a start takes them. A
// start names a package the session itself uploaded, reads it and removes it
// from the store whatever it answers (the device has it, or it is of no use
// to it; a package no start took is swept with other unclaimed uploads). It
// checks the package's suffix against the type's and that the type can
// upgrade, marks the device updating and hands it to the scheduler, which
// pushes states 2 (installing), 4 (nearly done) and 0 (done, a new software
// version) to every session that sees the device; a package without the
// firmware header ends with state 102 after state 2. A stop is taken only
// before state 2.

#include "sim/handlers/deviceparam/deviceparamparts.h"

#include "dm/serverrecords.h"
#include "dm/userrecords.h"
#include "message/analysismessages.h"
#include "message/devicemessages.h"
#include "message/deviceparammessages.h"
#include "message/deviceparamwritemessages.h"
#include "message/recorderparammessages.h"
#include "message/thermalmessages.h"
#include "sim/handlers/orga.h"
#include "sim/records/serverrecords.h"
#include "sim/simcoreregistry.h"
#include "sim/simfilerules.h"
#include "sim/simfiles.h"
#include "sim/simlog.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsteps.h"
#include "sim/simuploads.h"
#include "sim/store/simseedplan.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTime>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unistd.h>
#include <mutex>

namespace simdeviceparam {
namespace {

constexpr char kUpgradeFolder[] = "DeviceUpgrade";
// A package's first bytes: what the demo's good package carries.
constexpr char kFirmwareMagic[] = "KVFW";

int upgradeStepMs()
{
    // Tests run the steps quickly; the demo lets the operator follow them.
    static const int ms = simStepMs("KELVANE_SIM_UPGRADE_STEP_MS", 1500);
    return ms;
}

class UpgradeScheduler : public SimServerSteps
{
public:
    static UpgradeScheduler &of(SimServer &server)
    {
        return SimServerSteps::of<UpgradeScheduler>(server, QStringLiteral("deviceUpgradeScheduler"), [&server] { return new UpgradeScheduler(server); });
    }

    void start(int deviceId, bool goodPackage)
    {
        m_runs[deviceId] = Run{0, goodPackage};
        if (!m_timer.isActive())
            m_timer.start(upgradeStepMs());
    }
    bool running(int deviceId) const { return m_runs.count(deviceId) > 0; }
    // Before state 2 only: the device has not begun to install.
    bool stop(int deviceId)
    {
        const auto it = m_runs.find(deviceId);
        if (it == m_runs.end() || it->second.step > 0)
            return false;
        m_runs.erase(it);
        finish(deviceId, false);
        return true;
    }

private:
    struct Run
    {
        int step = 0;
        bool good = true;
    };

    explicit UpgradeScheduler(SimServer &server) : SimServerSteps(server) {}

    void tick() override
    {
        std::vector<int> ended;
        for (auto &[deviceId, run] : m_runs) {
            int state = 0;
            if (run.step == 0)
                state = 2;
            else if (!run.good)
                state = 102;
            else
                state = run.step == 1 ? 4 : 0;
            ++run.step;
            if (state == 0 || state == 102) {
                ended.push_back(deviceId);
                finish(deviceId, state == 0);
            }
            tell(deviceId, state);
        }
        for (int id : ended)
            m_runs.erase(id);
        if (m_runs.empty())
            m_timer.stop();
    }

    // The updating flag off, and after a good run a new software version.
    void finish(int deviceId, bool upgraded)
    {
        SimStore &store = m_server.store();
        auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        const TelvarDevice *d = devices.find(deviceId);
        if (!d)
            return;
        TelvarDevice changed = *d;
        changed.set_updating(0);
        devices.update(changed);
        if (!upgraded)
            return;
        QCborMap base = baseRecord(store, changed);
        const QString version = base.value(QStringLiteral("software_version")).toString();
        const QString newVersion = version.section(QLatin1Char(' '), 0, 0) + QStringLiteral(" build ")
                + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyMMddhhmm"));
        base.insert(QStringLiteral("software_version"), newVersion);
        SimDeviceParam row;
        if (const SimDeviceParam *stored = storedParam(store, deviceId, -1, QStringLiteral("base")))
            row = *stored;
        QCborMap values = row.get_id() > 0 ? QCborValue::fromCbor(row.get_values()).toMap() : QCborMap();
        values.insert(QStringLiteral("software_version"), base.value(QStringLiteral("software_version")));
        row.set_device_id(deviceId);
        row.set_channel_id(-1);
        row.set_group("base");
        row.set_values(values.toCborValue().toCbor());
        row.get_id() > 0 ? void(paramTable(store).update(row)) : void(paramTable(store).insert(row));
    }

    void tell(int deviceId, int state)
    {
        SimStore &store = m_server.store();
        const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).find(deviceId);
        if (!d)
            return;
        TelvarDeviceUpgradeProgressNotifyMessage notice;
        ST_MSGDevUpdateProgress p;
        p.set_state(state);
        p.set_deviceUid(d->get_device_uid());
        notice.progress.push_back(p);
        const TelvarGroup *group = store.table<TelvarGroup>(simcollection::kGroup).find(d->get_group_id());
        for (const std::string &name : SimScope::whoSees(store, group))
            m_server.broadcast(notice, QString::fromStdString(name));
    }

    std::map<int, Run> m_runs;
};

// The one device a request names, by id and UID, which must agree.
int upgradeTarget(SimContext &ctx, const std::vector<ST_MSGDeviceUID> &list, bool write, const TelvarDevice *&device)
{
    if (list.size() != 1)
        return TelvarError::InvalidParam;
    Target t;
    t.device = deviceByUid(ctx, list.front().get_deviceUid());
    if (t.device && t.device->get_id() != list.front().get_deviceId())
        return TelvarError::InvalidParam;
    device = t.device;
    return checkTarget(ctx, t, write);
}

int getDevice(SimContext &ctx, const TelvarGetDeviceRequestMessage &req, TelvarGetDeviceResponseMessage &resp)
{
    if (req.getCmd() != "get_device")
        return TelvarError::UnknownRequest;
    if (req.get_deviceUIDList().empty() || req.get_deviceUIDList().size() > 256)
        return TelvarError::InvalidParam;
    std::vector<TelvarDevice> devices;
    for (const ST_MSGDeviceUID &entry : req.get_deviceUIDList()) {
        Target t;
        t.device = deviceByUid(ctx, entry.get_deviceUid());
        if (t.device && t.device->get_id() != entry.get_deviceId())
            return TelvarError::InvalidParam;
        if (!t.device)
            return TelvarError::NotFound;
        if (!SimScope(ctx).seesDevice(*t.device))
            return TelvarError::NoRight;
        TelvarDevice d = *t.device;
        d.set_device_authpassword({});
        d.set_device_authname({});
        devices.push_back(d);
    }
    resp.set_devices(devices);
    return 0;
}

int startDeviceUpgrade(SimContext &ctx, const TelvarStartDeviceUpdateRequestMessage &req,
                       TelvarStartDeviceUpdateResponseMessage &resp)
{
    if (req.getCmd() != "start_devices_upgrade")
        return TelvarError::UnknownRequest;
    const TelvarDevice *device = nullptr;
    if (const int code = upgradeTarget(ctx, req.get_deviceUidList(), true, device))
        return code;
    const QString path = QString::fromStdString(req.get_updateFilePath());
    QStringList parts;
    if (!simfiles::split(path, &parts) || parts.size() != 2 || parts.first() != QLatin1String(kUpgradeFolder))
        return TelvarError::UpgradePackageMissing;
    // Only a package this session uploaded: another's is not its to install.
    const std::string name = parts.join(QLatin1Char('/')).toStdString();
    const auto &handed = ctx.session.uploadNames;
    if (std::find(handed.begin(), handed.end(), name) == handed.end())
        return TelvarError::NoRight;
    qint64 size = 0;
    const int fd = simfiles::openForReading(ctx.server.filesDir(), QString::fromStdString(name), &size);
    if (fd < 0)
        return TelvarError::UpgradePackageMissing;
    char head[4] = {};
    const bool good = size >= 4 && ::read(fd, head, 4) == 4 && std::memcmp(head, kFirmwareMagic, 4) == 0;
    ::close(fd);
    SimUploads::of(ctx.server).remove(name);
    const TypeDefaults &type = typeDefaults(device->get_device_type_id());
    const QString suffix = parts.last().section(QLatin1Char('.'), -1).toLower();
    if (!parts.last().contains(QLatin1Char('.')) || !type.upgradeSuffixes.contains(suffix))
        return TelvarError::UpgradeSuffixWrong;
    ST_MSGDeviceUID result;
    result.set_deviceUid(device->get_device_uid());
    UpgradeScheduler &scheduler = UpgradeScheduler::of(ctx.server);
    if (!type.upgradable) {
        result.set_deviceId(TelvarError::DeviceNotUpgradable);
    } else if (device->get_updating() == 1 || scheduler.running(device->get_id())) {
        result.set_deviceId(TelvarError::Busy);
    } else {
        TelvarDevice changed = *device;
        changed.set_updating(1);
        if (!ctx.store.table<TelvarDevice>(simcollection::kDevice).update(changed))
            return TelvarError::Failed;
        scheduler.start(changed.get_id(), good);
        result.set_deviceId(0);
        qInfo().noquote() << "sim: device" << changed.get_id() << "upgrading from" << simLogText(parts.last());
    }
    resp.set_results({result});
    return 0;
}

int stopDeviceUpgrade(SimContext &ctx, const TelvarStopDeviceUpdateRequestMessage &req,
                      TelvarStopDeviceUpdateResponseMessage &)
{
    if (req.getCmd() != "stop_devices_update")
        return TelvarError::UnknownRequest;
    const TelvarDevice *device = nullptr;
    if (const int code = upgradeTarget(ctx, req.get_deviceUidList(), true, device))
        return code;
    return UpgradeScheduler::of(ctx.server).stop(device->get_id()) ? 0 : int(TelvarError::UpgradeNotStoppable);
}

} // namespace

void registerUpgradeHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarGetDeviceRequestMessage, TelvarGetDeviceResponseMessage>(SimAccess::SignedIn, getDevice);
    r.add<TelvarStartDeviceUpdateRequestMessage, TelvarStartDeviceUpdateResponseMessage>(
            {SimAccess::SignedIn, FunctionDeviceConfig}, startDeviceUpgrade);
    r.add<TelvarStopDeviceUpdateRequestMessage, TelvarStopDeviceUpdateResponseMessage>(
            {SimAccess::SignedIn, FunctionDeviceConfig}, stopDeviceUpgrade);
    // Packages go to devices, never back to clients; no record names one.
    r.addFileRule({QString::fromLatin1(kUpgradeFolder), SimRight(SimAccess::SignedIn, FunctionDeviceConfig),
                   [](SimStore &, const SimScope &, const QString &) { return false; }});
}

// Demo mode: two packages beside the data for the operator to try, a good
// one and one without the firmware header (scripts/demo names them).
void writeUpgradeSamples(SimServer &server)
{
    if (server.options().demoEventIntervalMs <= 0)
        return;
    const QString dir = server.dataDir() + QStringLiteral("/upgrade-samples");
    if (!QDir().mkpath(dir))
        return;
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const std::pair<const char *, QByteArray> samples[] = {
            {"camera-firmware.bin", QByteArray(kFirmwareMagic) + QByteArray(64 * 1024, '\x5a')},
            {"broken-firmware.bin", QByteArray("NOTFIRMWARE") + QByteArray(16 * 1024, '\x00')},
    };
    for (const auto &[name, content] : samples) {
        QFile f(dir + QLatin1Char('/') + QLatin1String(name));
        if (f.exists() || !f.open(QIODevice::WriteOnly))
            continue;
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(content);
    }
}

} // namespace simdeviceparam
