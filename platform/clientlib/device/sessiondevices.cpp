/*
 * Forwards lookups of organisations, devices and channels to the two caches that the DaxClient
 * session holds, and writes local edits into those same caches. An edit goes to the cache first
 * and is then announced through the one object behind notices(). The functions that return a
 * vector or map by value hand out copies, which later cache changes do not touch, unlike the
 * pointers and the one reference.
 */
#include "clientlib/device/sessiondevices.h"

#include "clientlib/core/daxclient.h"
#include "clientlib/device/devicecache.h"
#include "clientlib/orga/orgacache.h"
#include "dm/devicerecords.h"
#include "dm/userrecords.h"

#include <QtCore/QStringList>

namespace {

DeviceCache &devices()
{
    return DaxClient::instance()->deviceCache();
}

OrgaCache &orgas()
{
    return DaxClient::instance()->orgaCache();
}

// group must not refer to a record inside the cache: the signal below still reads it after apply()
// has changed the cache.
void applyOrgaChange(TelvarOperatorType type, const TelvarGroup &group)
{
    orgas().apply(type, group);
    Q_EMIT SessionDevices::notices()->signalOrgaInfoChanged(group, type);
}

} // namespace

SessionDeviceNotices::SessionDeviceNotices() = default;

namespace SessionDevices {

SessionDeviceNotices *notices()
{
    // Built on the first call and not deleted, so connections made to it hold until the program
    // ends.
    static SessionDeviceNotices *object = new SessionDeviceNotices;
    return object;
}

std::vector<TelvarGroup> getOrgaList()
{
    return orgas().list();
}

TelvarGroup *getOrgaInfoById(int id)
{
    return orgas().byId(id);
}

void getSubOrgaList(const std::string &code, std::vector<TelvarGroup> &out)
{
    orgas().subList(code, out);
}

void getOrgaCodeList(QStringList &codes)
{
    orgas().codes(codes);
}

void addOrgaToCurUser(const TelvarGroup &group)
{
    applyOrgaChange(TelvarOperatorAdd, group);
}

void updateOrgaOfCurUser(const TelvarGroup &group)
{
    applyOrgaChange(TelvarOperatorModify, group);
}

void deleteOrgaOfCurUser(int id)
{
    // The record is copied before the delete, because the pointer leads into the cache and the
    // signal needs the values afterwards. An unknown id changes nothing and sends no signal.
    if (const TelvarGroup *group = orgas().byId(id))
        applyOrgaChange(TelvarOperatorDelete, TelvarGroup(*group));
}

TelvarDevice *getDevicesById(int id)
{
    return devices().deviceById(id);
}

TelvarChannel *getChannelById(int id)
{
    return devices().channelById(id);
}

TelvarChannel *getChannelByUid(const QString &uid)
{
    return devices().channelByUid(uid);
}

TelvarDevice *getDevicesByUid(const std::string &deviceUid)
{
    return devices().deviceByUid(deviceUid);
}

std::vector<TelvarDevice> getCurUserDevices()
{
    return devices().deviceList();
}

std::map<int, std::vector<TelvarChannel>> getCurUserChannels()
{
    return devices().channels();
}

const std::map<int, std::vector<TelvarChannel>> &curUserChannels()
{
    // No copy is made here, in contrast to getCurUserChannels(), so the caller must not keep the
    // reference across a refresh.
    return devices().channels();
}

bool getChannelsByDeviceId(int deviceId, std::vector<TelvarChannel> &out)
{
    return devices().channelsOf(deviceId, out);
}

QString getDevNameByChannelID(const std::string &channelUid)
{
    const TelvarChannel *channel = getChannelByUid(QString::fromStdString(channelUid));
    if (!channel)
        return QString();
    const TelvarDevice *device = getDevicesById(channel->get_device_id());
    return device ? QString::fromStdString(device->get_device_name()) : QString();
}

bool parseChannelUID(const QString &uid, QString &rest, int &number)
{
    rest.clear();
    number = 0;
    // The last '#' splits the text, so "dev#1#3" gives rest "dev#1" and number 3. "#3" fails
    // because nothing stands before the '#', and "dev#" and "dev#-1" fail on the number.
    const int hash = uid.lastIndexOf(QLatin1Char('#'));
    if (hash <= 0)
        return false;
    bool ok = false;
    const int n = uid.mid(hash + 1).toInt(&ok);
    if (!ok || n < 0)
        return false;
    rest = uid.left(hash);
    number = n;
    return true;
}

bool updateDeviceOfCurUser(const TelvarDevice &device)
{
    // Only a device already in the cache is overwritten; an unknown id adds nothing.
    TelvarDevice *cached = devices().deviceById(device.get_id());
    if (!cached)
        return false;
    *cached = device;
    Q_EMIT SessionDevices::notices()->signalDeviceInfoChanged(device, TelvarOperatorModify);
    return true;
}

bool updateChannelOfCurUser(const TelvarChannel &channel)
{
    TelvarChannel *cached = getChannelById(channel.get_id());
    if (!cached)
        return false;
    *cached = channel;
    // A channel change is announced as a change of its device. When that device is not cached no
    // signal goes out, yet the result is still true.
    if (const TelvarDevice *device = getDevicesById(channel.get_device_id()))
        Q_EMIT SessionDevices::notices()->signalDeviceInfoChanged(*device, TelvarOperatorModify);
    return true;
}

TelvarDeviceType *getDeviceTypeById(int typeCode)
{
    return devices().typeByCode(typeCode);
}

TelvarDeviceProvider *getProtocolByAccessProtocolId(int accessProtocol)
{
    return devices().protocolByAccess(accessProtocol);
}

} // namespace SessionDevices

// The signals carry records this file's header only names; their moc code is
// compiled here, where the records are complete.
#include "moc_sessiondevices.cpp"
