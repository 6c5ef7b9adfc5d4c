#pragma once

// The typed request managers of the signed-in session; each exists once per
// process, created on first use.

#include "clientlib/alarm/alarmpageinfo.h"
#include "clientlib/core/cudaxclientmanager.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSharedPointer>

#include <vector>

class TelvarAlarmMessage;
class TelvarAlarmType;
class TelvarBackupDatabaseRequestMessage;
class TelvarBackupDatabaseResponseMessage;
class TelvarDeleteServerRequestMessage;
class TelvarDeleteServerResponseMessage;
class TelvarGetCMUOnlineDevicesRequestMessage;
class TelvarGetCMUOnlineUsersRequestMessage;
class TelvarGetIAUSnapInfoRequestMessage;
class TelvarGetIAUSnapInfoResponseMessage;
class TelvarGetMDURelayInfoRequestMessage;
class TelvarGetServerPayloadRequestMessage;
class TelvarGetServerPayloadResponseMessage;
class TelvarModifyServerParamRequestMessage;
class TelvarModifyServerParamResponseMessage;
class TelvarNotifyMessage;
class TelvarOnlineDevice;
class TelvarOnlineUser;
class TelvarRelay;
class TelvarRestoreBackupDatabaseRequestMessage;
class TelvarRestoreBackupDatabaseResponseMessage;
class TelvarDomain;
class TelvarServer;
class TelvarGetDomainServerRequestMessage;
class TelvarGetRoleResponseMessage;
class TelvarGetServerParamRequestMessage;
class TelvarGetServerParamResponseMessage;
class TelvarModifyUserPasswordRequestMessage;
class TelvarQueryLogRequestMessage;
class TelvarQueryLogResponseMessage;
class TelvarModifyUserPasswordResponseMessage;
class TelvarSetUserMenuOrderRequestMessage;
class TelvarSetUserMenuOrderResponseMessage;
class TelvarAddRoleRequestMessage;
class TelvarAddUserRequestMessage;
class TelvarDeviceChannelPrivilege;
class TelvarGetUserInfoResponseMessage;
class TelvarRole;
class TelvarUser;
struct NODE;

class CuDAXClientUserManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static CuDAXClientUserManager *instance();

    // The server checks the old password of the request.
    bool ModifyUserPassword(TelvarModifyUserPasswordRequestMessage &request,
                            TelvarModifyUserPasswordResponseMessage &response);
    bool SetUserMenuOrder(TelvarSetUserMenuOrderRequestMessage &request, TelvarSetUserMenuOrderResponseMessage &response);
    // Whether the signed-in user may open the page (menu privileges fetched at login).
    bool isHaveMenuPrivilege(int pageId) const;
    bool getRoleNameInfo(int roleId, TelvarGetRoleResponseMessage &response);

    // ---- managing users and roles (usermanagement.cpp) ----
    // One page (from 1) of the users the signed-in user manages; the paging
    // figures of the answer stay for getPageInfo.
    bool listUserCreatedByCurUser(int page, int pageSize, std::vector<TelvarUser> &users);
    // Every role the signed-in user manages.
    bool listRoleCreatedByCurUser(std::vector<TelvarRole> &roles);
    bool listUserByRoleId(int roleId, std::vector<TelvarUser> &users);
    bool listUserByGroupId(int groupId, std::vector<TelvarUser> &users);
    bool listRoleByGroupId(int groupId, std::vector<TelvarRole> &roles);
    bool deleteUser(const std::vector<int> &ids);
    bool deleteRole(const std::vector<int> &ids);
    bool addRole(TelvarAddRoleRequestMessage &request);
    bool updateRole(TelvarAddRoleRequestMessage &request);
    bool addUser(TelvarAddUserRequestMessage &request);
    bool updateUser(TelvarAddUserRequestMessage &request);
    // A role's record, pages, channel privileges (resolved from the client's
    // caches: channels the signed-in user does not see are left out) and the
    // organisations its users may be put in (nodes of the cached organisations).
    bool getRoleInfo(int roleId, TelvarGetRoleResponseMessage &response, TelvarDeviceChannelPrivilege &channels,
                     std::vector<NODE> &orgaNodes, bool ownRole = false, bool forAdd = false);
    // A user (without password), the user's pages and channel privileges.
    bool getUserInfo(int userId, TelvarGetUserInfoResponseMessage &response, TelvarDeviceChannelPrivilege &channels);
    void getPageInfo(int &pageNum, int &pageCount, int &pageSize, int &totalCount) const;

private:
    CuDAXClientUserManager() = default;
    int m_pageNum = 1;
    int m_pageCount = 0;
    int m_pageSize = 20;
    int m_totalCount = 0;
};

class DAXClientServerManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientServerManager *instance();
    bool getServerParam(TelvarGetServerParamRequestMessage &request, TelvarGetServerParamResponseMessage &response);
    // Every domain and, by domain id, its servers.
    bool getDomainServer(TelvarGetDomainServerRequestMessage &request, std::vector<TelvarDomain> &domains,
                         QMap<int, std::vector<TelvarServer>> &servers);

    // Server management (servermanager.cpp).
    bool modifyServParam(TelvarModifyServerParamRequestMessage &request,
                         TelvarModifyServerParamResponseMessage &response);
    bool deleteServer(TelvarDeleteServerRequestMessage &request, TelvarDeleteServerResponseMessage &response);
    bool getServPayload(TelvarGetServerPayloadRequestMessage &request, TelvarGetServerPayloadResponseMessage &response);
    // One page each; the page figures of the answer are kept (below).
    bool getOnlineUser(TelvarGetCMUOnlineUsersRequestMessage &request, std::vector<TelvarOnlineUser> &list);
    bool getOnlineDevice(TelvarGetCMUOnlineDevicesRequestMessage &request, std::vector<TelvarOnlineDevice> &list);
    bool getMduRelayInfo(TelvarGetMDURelayInfoRequestMessage &request, std::vector<TelvarRelay> &list);
    bool getSnapInfo(TelvarGetIAUSnapInfoRequestMessage &request, TelvarGetIAUSnapInfoResponseMessage &response);
    // The backup's progress follows as signalBackupProcessChanged, the
    // restore's as signalRestoreProcessChanged.
    bool backupDataBase(TelvarBackupDatabaseRequestMessage &request, TelvarBackupDatabaseResponseMessage &response);
    bool restoreBackup(TelvarRestoreBackupDatabaseRequestMessage &request,
                       TelvarRestoreBackupDatabaseResponseMessage &response);

    // Page figures of the last paged answer (pages from 1); after a failure
    // they describe an empty first page.
    int getCurPageNum() const { return m_pageNum; }
    int getPageCount() const { return m_pageCount; }
    int getPageSize() const { return m_pageSize; }
    int getTotalCount() const { return m_totalCount; }

Q_SIGNALS:
    // 0 to 100; negative when it failed.
    void signalBackupProcessChanged(int progress);
    void signalRestoreProcessChanged(int progress);

private:
    DAXClientServerManager();
    void onNotification(int clientHandle, const QSharedPointer<TelvarNotifyMessage> &message);
    template<class Resp>
    void keepPageFigures(bool ok, const Resp &response, int requestedSize);

    int m_pageNum = 1;
    int m_pageCount = 0;
    int m_pageSize = 10;
    int m_totalCount = 0;
};

class DaxClientAlarmManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DaxClientAlarmManager *instance();

    using PageInfo = AlarmPageInfo;

    // The untreated alarms the user sees, newest first; type 3 as the
    // real-time page asks. Also keeps their number (getMsgCountInCache).
    bool listRealAlarms(int page, int size, std::vector<TelvarAlarmMessage> &out, int type = 3);
    int getMsgCountInCache() const { return m_realCount; }
    // Stored alarms; processStatus -99999 for every status, empty lists and
    // texts for no condition. extra is not used.
    bool listHistoryAlarms(int page, int size, std::vector<TelvarAlarmMessage> &out, const QString &deviceName,
                           const QString &start, const QString &end, const std::vector<int> &typeCodes,
                           int processStatus, const std::vector<std::string> &extra,
                           const std::vector<std::string> &channelUids);
    // Processing results (status 2, note, rank) or resets (reset status 2).
    // The server records the signed-in operator.
    bool updateAlarms(const std::vector<TelvarAlarmMessage> &alarms);
    bool getAlarmTypeList(std::vector<TelvarAlarmType> &out);
    PageInfo lastPageInfo() const { return m_page; }

Q_SIGNALS:
    // Each pushed alarm, with the alarms pushed together with it.
    void signalAlarmNotifyReceived(TelvarAlarmMessage alarm, QList<TelvarAlarmMessage> alarms);
    // Another operator processed alarms this user sees.
    void signalOtherUserProAlarm();

private:
    DaxClientAlarmManager() = default;
    int m_realCount = 0;
    PageInfo m_page;
    friend class DaxClient;
};

class CuDAXClientLogManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static CuDAXClientLogManager *instance();

    // An entry of the platform's operation log: what was done and the
    // untranslated key of the feature that did it. The server adds the user,
    // the time and the client's address. Log type 2 (logout) also ends the
    // session: loginoutfinished() follows once the entry is handled.
    bool addLog(int logType, const QString &content, const QString &module);
    // One page of the log; the server decides what the user may read.
    bool queryLog(TelvarQueryLogRequestMessage &request, TelvarQueryLogResponseMessage &response);

Q_SIGNALS:
    void loginoutfinished();

private:
    CuDAXClientLogManager() = default;
};

class DAXClientOemManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientOemManager *instance();
    // Edition switches by name ("Func_PasswordAgainAuth", ...), none by default.
    bool containCustomizationFunc(const QString &name) const;
    // The signed-in user's password again, checked by the server.
    bool testPasswordAgainAuth(const QString &password);

private:
    DAXClientOemManager() = default;
};
