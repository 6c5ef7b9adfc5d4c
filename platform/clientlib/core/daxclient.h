#pragma once

// The client singleton: the signed-in session itself (sign-in and logout,
// the user, the login server), the session's caches of what the user may
// see (organisations in orga/orgacache.h, devices and channels in
// device/devicecache.h, alarm types in alarm/alarmtypecache.h, privileges in
// users/privilegecache.h), kept current by the server's notices, and the
// session's own notices (logout, operator pushes) as signals. Notices reach
// their handlers through noticeRouter(), by class. GUI thread only, except
// getCurClientHandle() and getCurUserId(), which any thread may call.
//
// The lookups over the caches are not here: the ones every area shares have
// narrow headers of their own (device/sessiondevices.h for organisations,
// devices, channels, device types and protocols, with the device and
// organisation change signals; device/devicetypes.h; device/devicetreenodes.h;
// users/channelprivileges.h; alarm/alarmtypes.h), and what one area adds (its
// operations, the lookups it keeps, the signals of its notices) goes to that
// area's manager or cache. This header is read by the code that signs in or
// out, follows the session's end or registers notice handlers, so it stays
// what every area shares. Code that only asks who is signed in includes
// clientlib/core/clientsession.h instead.
//
// This header names the records it hands out without including them, so
// that a change to one area's records or messages does not recompile every
// page. The signals' record types are registered with Qt beside their
// declarations.

#include "dm/telvardata.h"
#include "dm/telvarenums.h"

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <atomic>
#include <string>
#include <vector>

class AlarmTypeCache;
class DaxClientPrivate;
class DeviceCache;
class NoticeRouter;
class OrgaCache;
class PrivilegeCache;
class TelvarMenuPrivilege;
class TelvarNotifyMessage;
class TelvarRole;
class TelvarUser;
class TelvarUserOperateNotifyMessage;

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
    // The signed-in user's menu privileges (id, order, type), as read at login.
    void getCurUserDefaultMenuPrivilege(std::vector<TelvarMenuPrivilege> &out) const;
    std::string getLoginServerUid() const { return m_serverUid; }
    QString getLoginServerAddress() const { return m_serverAddress; }
    int getLoginServerPort() const { return m_serverPort; }

    // Takes over a closed page for good and deletes it once its events are done.
    void registObjectToRelease(QObject *object);

    // The signed-in user's kind: 1 for a role with every right.
    int m_nUserType = 0;

    // The areas' caches of the session, for code that works on them directly;
    // each is defined beside its cache, which registers itself with the
    // session (core/sessionparts.h).
    static OrgaCache &orgaCache();
    static DeviceCache &deviceCache();
    static AlarmTypeCache &alarmTypeCache();
    static PrivilegeCache &privilegeCache();
    // The notices of the signed-in session, by class (other sessions' are
    // dropped before). An area registers its handlers here.
    NoticeRouter &noticeRouter();

Q_SIGNALS:
    void signalLogoutNotifyReceived(int reason);
    // The connection to the central server ended without a notice.
    void signalLogoutNotifyAfterCMUQuit();
    void signalUserOperateNotifyMessage(ST_MSGOperationInfo info);

private:
    DaxClient();
    ~DaxClient() override;
    bool loadCaches();
    void clearSession();
    void onNotification(int clientHandle, const QSharedPointer<TelvarNotifyMessage> &message);
    void onConnectionLost(int clientHandle, int code);

    DaxClientPrivate *const d;
    std::atomic<int> m_clientHandle{0};
    std::atomic<int> m_userId{telvar::kUnsetInt};
    int m_lastError = 0;
    std::string m_serverUid;
    QString m_serverAddress;
    int m_serverPort = 0;
};
