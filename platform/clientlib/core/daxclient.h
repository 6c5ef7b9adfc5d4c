#pragma once

// The client singleton: the signed-in session, and a facade over the
// session caches of what the user may see (organisations in
// orga/orgacache.h, devices and channels in device/devicecache.h, alarm
// types in alarm/alarmtypecache.h, privileges in users/privilegecache.h),
// kept current by the server's notices, and the session's own notices
// (logout, operator pushes, device and organisation changes) as signals.
// Notices reach their handlers through noticeRouter(), by class. GUI thread
// only, except getCurClientHandle() and getCurUserId(), which any thread may
// call.
//
// What one area adds (its operations, the lookups it keeps, the signals of
// its notices) goes to that area's manager or cache, never here: this header
// is read by most pages, so it stays what every area shares. Code that only
// asks who is signed in includes clientlib/core/clientsession.h instead.
//
// This header names the records it hands out without including them, so
// that a change to one area's records or messages does not recompile every
// page: a caller that reads a record includes its area's records header (or
// the area's cache header). The signals' record types are registered with
// Qt beside their declarations.

#include "dm/telvardata.h"
#include "dm/telvarenums.h"

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <atomic>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <vector>

class AlarmTypeCache;
class DaxClientPrivate;
class DeviceCache;
class NoticeRouter;
class OrgaCache;
class PrivilegeCache;
class QStringList;
class TelvarAlarmMessage;
class TelvarAlarmType;
class TelvarChannel;
class TelvarChannelPrivilege;
class TelvarDevice;
class TelvarDeviceProvider;
class TelvarDeviceType;
class TelvarGroup;
class TelvarMenuPrivilege;
class TelvarNotifyMessage;
class TelvarRole;
class TelvarUser;
class TelvarUserOperateNotifyMessage;
class ZNTreeView;
struct NODE;
enum NodeType : int;

// An operator's push that opens channels in the live view.
using ST_MSGOperationInfo = TelvarUserOperateNotifyMessage;

class DaxClient : public QObject
{
    Q_OBJECT
public:
    static DaxClient *instance();

    // Signs in and loads the caches. False with getLastErrorString() set.
    // The password is used for this call only and never kept.
    bool login(const QString &server, int port, const QString &user, const QString &password, int authType);
    void logout();
    bool isLoggedIn() const { return m_clientHandle > 0; }
    QString getLastErrorString() const;
    int getLastErrorCode() const { return m_lastError; }

    int getCurClientHandle() const { return m_clientHandle; }
    int getCurUserId() const { return m_userId; }
    bool getCurUserInfo(TelvarUser &user) const;
    const TelvarRole &getCurUserRole() const;
    // The lock screen and the password dialog ask the server.
    bool verifyCurUserPassword(const QString &password);
    // userId -99999: the signed-in user.
    bool getCurUserMenuPrivilege(std::vector<TelvarMenuPrivilege> &list, long userId = telvar::kUnsetInt);
    bool hasMenuPrivilege(int pageId) const;
    std::string getLoginServerUid() const { return m_serverUid; }
    QString getLoginServerAddress() const { return m_serverAddress; }
    int getLoginServerPort() const { return m_serverPort; }

    // Takes over a closed page for good and deletes it once its events are done.
    void registObjectToRelease(QObject *object);

    bool alamMessageIsValid(const TelvarAlarmMessage &alarm) const;
    // Null for a code without an alarm type.
    TelvarAlarmType *getAlarmTypeByCode(int code);
    QString getAlarmNameByCode(int code) const;

    // Organisations of the user. Pointers stay valid until the next change.
    std::vector<TelvarGroup> getOrgaList() const;
    TelvarGroup *getOrgaInfoById(int id);
    // The organisations whose code starts with code, the one itself included.
    void getSubOrgaList(const std::string &code, std::vector<TelvarGroup> &out) const;
    void addOrgaToCurUser(const TelvarGroup &group);
    void updateOrgaOfCurUser(const TelvarGroup &group);
    void deleteOrgaOfCurUser(int id);

    // Devices and channels of the user. Null when unknown.
    TelvarDevice *getDevicesById(int id);
    TelvarChannel *getChannelById(int id);
    TelvarChannel *getChannelByUid(const QString &uid);
    std::vector<TelvarDevice> getCurUserDevices() const;
    std::map<int, std::vector<TelvarChannel>> getCurUserChannels() const;
    // The cache itself, for a pass over tens of thousands of channels that
    // does not let the event loop run (a refresh replaces it).
    const std::map<int, std::vector<TelvarChannel>> &curUserChannels() const;
    bool getChannelsByDeviceId(int deviceId, std::vector<TelvarChannel> &out) const;
    // The channels placed on the map, by channel id (out is cleared first).
    void getChannelsByMapId(int mapId, std::map<int, TelvarChannel> &out) const;
    // The channels that measure temperature, by device id: a thermal
    // camera's first channel and a recorder's channels of thermal cameras
    // (daxclientdevconfig.cpp).
    std::map<int, std::vector<TelvarChannel>> getCurUserThermalChannels() const;

    // Same as hasMenuPrivilege.
    bool haveMenuPrivilege(int pageId) const { return hasMenuPrivilege(pageId); }

    // Device types and access protocols of the platform, loaded at login.
    // A device's device_type_id is a type code; the lookup goes by that code.
    TelvarDeviceType *getDeviceTypeById(int typeCode);
    TelvarDeviceProvider *getProtocolByAccessProtocolId(int accessProtocol);
    // One node per type, in the server's order: id the type's id, name its
    // display name, object the cached TelvarDeviceType (valid until logout).
    void getDeviceTypeNodeList(std::vector<NODE> &nodes);
    // One node per protocol: object the cached TelvarDeviceProvider.
    void getProtocolNodeList(std::vector<NODE> &nodes);
    // One node per organisation of the user, parents before children: id the
    // organisation's id, uid its code, object the cached TelvarGroup.
    void getOrgaNodeList(std::vector<NODE> &nodes);
    // Type codes of decoder output channels, which are not devices one adds.
    static bool isDecoderChannel(int typeCode);
    // Type codes of devices whose pictures an analysis server (IAU) works on.
    static bool isAIDevice(int typeCode);
    // Type codes of devices and channels whose faces the face search and the
    // face-recognition live view show: face cameras, face terminals, face
    // and plate cameras.
    static bool isFaceSearchDevice(int typeCode);

    // Device trees (daxclienttree.cpp). A device node's uid is its
    // organisation's code, "#" and the device id; a channel node's adds "#"
    // and the channel number. A device with one channel is one node
    // (NodeTypeCamera) that also stands for its channel: id and object are
    // the channel's. Recorders are NodeTypeRecorder with their channels below.
    // showType 14: devices that give video (no decoders, door controllers or
    // alarm hosts); 12: recorders with face analysis; 10: devices that give
    // video and whose faces an analysis server analyses; 13: devices that may
    // switch alarm outputs (no decoders); 4: thermal cameras (type 13);
    // 16: face-panel terminals (types 122
    // and 123); other values keep every device.
    static void filtDeviceByShowType(std::vector<TelvarDevice> &devices, int showType);
    // The tree icon of a device of that type in that state (offline: state
    // neither 1 nor 5).
    static QString getIconPath(int deviceTypeId, int deviceState);
    // The node's tool tip: the device's name, address, type and state, as
    // rich text with the server's texts escaped.
    void organizeNodeToolTip(NODE &node, const TelvarDevice &device);
    // filterType 8: channels that give video (no decoder outputs).
    static std::map<int, std::vector<TelvarChannel>>
    filtChannelByShowType(const std::map<int, std::vector<TelvarChannel>> &channels, int filterType);
    // Nodes of the devices (and their channels) whose organisation is cached,
    // unticked; objects point into the caches. privilegeType keeps only the
    // channels the signed-in user holds the privilege for (read with the menu
    // privileges at sign-in): 1 live view, 2 playback, 0 (or another value)
    // every channel given; a device none of whose given channels is kept is
    // left out. The flag and the rules are taken for the platform's and
    // change nothing here.
    void organizeDevicesNodes(QVector<NODE> &nodes, const std::vector<TelvarDevice> &devices,
                              const std::map<int, std::vector<TelvarChannel>> &channels, int privilegeType = 0,
                              bool flag = false, int rules = 0);
    void addOrgaNodesToTreeView(ZNTreeView *tree);
    // Names of the organisation and device nodes again (after a language change).
    void updateOrgaNodesToTreeView(ZNTreeView *tree);
    void updateDeviceNodesToTreeView(ZNTreeView *tree);
    // The organisation and every one below it, as nodes.
    void getSubOrgaNodeList(int orgaId, std::vector<NODE> &nodes);
    void getOrgaCodeList(QStringList &codes) const;
    static bool isNVROrDVRDevice(NodeType type);
    static bool isSignalChannelDvice(NodeType type);
    // Whether the node stands for a channel that can be played.
    static bool isNodeChecked(const QString &uid, NodeType type, const int &channelCount);
    // ---- privileges (daxclientprivileges.cpp) ----
    // The channel privileges a menu privilege brings (live view 1, playback 2);
    // the platform's list is read once per session.
    void getChannelPrivilegeByMenuPrivilege(int menuId, std::vector<TelvarChannelPrivilege> &out);
    // Null for an unknown id.
    const TelvarChannelPrivilege *getChannelPrivilegeById(int id);
    // For pages: reads the platform's channel privileges without waiting when
    // the session has not read them yet, as whenOverTempReasonsKnown (after a
    // failed read the calls above read them again themselves).
    void whenChannelPrivilegesKnown(QObject *context, std::function<void()> ready);
    // Whether the signed-in user holds the channel privilege (1 live view,
    // 2 PTZ control, 3 playback, 4 record download) on the channel, as read
    // with the menu privileges; the server checks it again on every request.
    bool hasChannelPrivilege(int channelId, int privilegeId) const;
    // The signed-in user's menu privileges (id, order, type), as read at login.
    void getCurUserDefaultMenuPrivilege(std::vector<TelvarMenuPrivilege> &out) const;
    // Nodes of the given organisations (object: the cached record, when cached).
    void organizeOrgaNodes(std::vector<NODE> &out, const std::vector<TelvarGroup> &groups);

    // Statistics lookups (daxclientstatistics.cpp).
    // Nodes of the given organisations, parents first; each node's object
    // points into orgas, which must outlive the nodes.
    void organizeOrgaNodes(std::list<TelvarGroup> &orgas, std::vector<NODE> &nodes);
    // The name of the device a channel belongs to; empty when unknown.
    QString getDevNameByChannelID(const std::string &channelUid);
    // Null when the user holds no device with that uid.
    TelvarDevice *getDevicesByUid(const std::string &deviceUid);

    // ---- device configuration (daxclientdevconfig.cpp) ----
    // Type codes of network video and digital video recorders.
    static bool isNVROrDVRDeviceType(int typeCode);
    // Type codes of devices that detect several kinds of object (faces,
    // bodies, vehicles) rather than faces alone.
    static bool isMultiObjectDevice(int typeCode);
    // Type codes of vehicle (licence-plate) cameras.
    static bool isVehicleDevice(int typeCode);
    // Thermal cameras (device type 13), whose channels recorders carry too.
    static bool isThermoDetectorDevice(int typeCode);
    // "deviceUid#n": the device's UID in rest and the channel number n.
    // False (rest empty, number 0) for any other form.
    static bool parseChannelUID(const QString &uid, QString &rest, int &number);
    // The cached device takes the record's values (its channels stay), as a
    // change notice would; signalDeviceInfoChanged follows. False when the
    // device is not cached.
    bool updateDeviceOfCurUser(const TelvarDevice &device);
    // The same for one cached channel.
    bool updateChannelOfCurUser(const TelvarChannel &channel);

    // The signed-in user's kind: 1 for a role with every right.
    int m_nUserType = 0;

    // The areas' caches of the session, for code that works on them directly.
    OrgaCache &orgaCache();
    DeviceCache &deviceCache();
    AlarmTypeCache &alarmTypeCache();
    PrivilegeCache &privilegeCache();
    // The notices of the signed-in session, by class (other sessions' are
    // dropped before). An area registers its handlers here.
    NoticeRouter &noticeRouter();

Q_SIGNALS:
    void signalLogoutNotifyReceived(int reason);
    // The connection to the central server ended without a notice.
    void signalLogoutNotifyAfterCMUQuit();
    void signalUserOperateNotifyMessage(ST_MSGOperationInfo info);
    void signalDeviceInfoChanged(TelvarDevice device, TelvarOperatorType operatorType);
    void signalOrgaInfoChanged(TelvarGroup group, TelvarOperatorType operatorType);

private:
    DaxClient();
    ~DaxClient() override;
    bool loadCaches();
    void clearSession();
    void onNotification(int clientHandle, const QSharedPointer<TelvarNotifyMessage> &message);
    void onConnectionLost(int clientHandle, int code);
    void applyOrgaChange(TelvarOperatorType type, const TelvarGroup &group);

    DaxClientPrivate *const d;
    std::atomic<int> m_clientHandle{0};
    std::atomic<int> m_userId{telvar::kUnsetInt};
    int m_lastError = 0;
    std::string m_serverUid;
    QString m_serverAddress;
    int m_serverPort = 0;
};
