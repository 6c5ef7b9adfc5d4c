#pragma once

// The organisations, devices and channels the signed-in user sees, and the
// platform's device types and access protocols: lookups over the session's
// caches (orga/orgacache.h, device/devicecache.h), kept current by the
// server's notices, for code that reads them and asks nothing else of the
// session. GUI thread only.
//
// Pointers handed out point into the caches: they stay valid until the next
// change of that record (a notice, a refresh, the local updates below) or
// the logout; lookups of unknown ids give null. Each change, the server's
// notices and the local updates below alike, is announced by notices()
// once the cache holds it.
//
// This header names the records it hands out without including them: a
// caller that reads a record includes its records header (dm/devicerecords.h,
// dm/userrecords.h). The signals' record types are registered with Qt
// where the session is made (DaxClient).

#include "dm/telvarenums.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <map>
#include <string>
#include <vector>

class QStringList;
class TelvarChannel;
class TelvarDevice;
class TelvarDeviceProvider;
class TelvarDeviceType;
class TelvarGroup;

// The session's device and organisation changes, after the cache took
// each: the server's change notices (by DeviceCache and OrgaCache) and the
// pages' own updates through the calls below. GUI thread.
class SessionDeviceNotices : public QObject
{
    Q_OBJECT
public:
    SessionDeviceNotices();

Q_SIGNALS:
    void signalDeviceInfoChanged(TelvarDevice device, TelvarOperatorType operatorType);
    void signalOrgaInfoChanged(TelvarGroup group, TelvarOperatorType operatorType);
};

namespace SessionDevices {

// The one object that announces the changes of the session's organisations,
// devices and channels.
SessionDeviceNotices *notices();

// ---- organisations ----
// Pointers stay valid until the next change.
std::vector<TelvarGroup> getOrgaList();
TelvarGroup *getOrgaInfoById(int id);
// The organisations whose code starts with code, the one itself included.
void getSubOrgaList(const std::string &code, std::vector<TelvarGroup> &out);
void getOrgaCodeList(QStringList &codes);
// The organisation page's own changes: the cache takes them as a change
// notice would, and signalOrgaInfoChanged follows.
void addOrgaToCurUser(const TelvarGroup &group);
void updateOrgaOfCurUser(const TelvarGroup &group);
void deleteOrgaOfCurUser(int id);

// ---- devices and channels ----
// Null when unknown.
TelvarDevice *getDevicesById(int id);
TelvarChannel *getChannelById(int id);
TelvarChannel *getChannelByUid(const QString &uid);
// Null when the user holds no device with that uid.
TelvarDevice *getDevicesByUid(const std::string &deviceUid);
std::vector<TelvarDevice> getCurUserDevices();
std::map<int, std::vector<TelvarChannel>> getCurUserChannels();
// The cache itself, for a pass over tens of thousands of channels that
// does not let the event loop run (a refresh replaces it).
const std::map<int, std::vector<TelvarChannel>> &curUserChannels();
bool getChannelsByDeviceId(int deviceId, std::vector<TelvarChannel> &out);
// The name of the device a channel belongs to; empty when unknown.
QString getDevNameByChannelID(const std::string &channelUid);
// "deviceUid#n": the device's UID in rest and the channel number n.
// False (rest empty, number 0) for any other form.
bool parseChannelUID(const QString &uid, QString &rest, int &number);
// The cached device takes the record's values (its channels stay), as a
// change notice would; signalDeviceInfoChanged follows. False when the
// device is not cached.
bool updateDeviceOfCurUser(const TelvarDevice &device);
// The same for one cached channel.
bool updateChannelOfCurUser(const TelvarChannel &channel);

// ---- device types and access protocols of the platform ----
// Loaded at sign-in, valid until logout. A device's device_type_id is a type
// code; the lookup goes by that code.
TelvarDeviceType *getDeviceTypeById(int typeCode);
TelvarDeviceProvider *getProtocolByAccessProtocolId(int accessProtocol);

} // namespace SessionDevices
