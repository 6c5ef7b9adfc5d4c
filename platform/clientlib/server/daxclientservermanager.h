#pragma once

// Requests of server management: parameters, domains and their servers,
// payloads, online lists, database backup and restore with their progress
// notices.

#include "clientlib/core/cudaxclientmanager.h"

#include <QtCore/QMap>
#include <QtCore/QSharedPointer>

#include <functional>
#include <vector>

class TelvarBackupDatabaseRequestMessage;
class TelvarBackupDatabaseResponseMessage;
class TelvarDeleteServerRequestMessage;
class TelvarDeleteServerResponseMessage;
class TelvarDomain;
class TelvarGetCMUOnlineDevicesRequestMessage;
class TelvarGetCMUOnlineUsersRequestMessage;
class TelvarGetDomainServerRequestMessage;
class TelvarGetIAUSnapInfoRequestMessage;
class TelvarGetIAUSnapInfoResponseMessage;
class TelvarGetMDURelayInfoRequestMessage;
class TelvarGetServerParamRequestMessage;
class TelvarGetServerParamResponseMessage;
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
class TelvarServer;
class ST_MSGDevUpdateProgress;
// A firmware upgrade's progress records (dm/deviceparamrecords.h).
using ST_MSGDevUpdateProgressList = std::vector<ST_MSGDevUpdateProgress>;

class DAXClientServerManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientServerManager *instance();
    bool getServerParam(TelvarGetServerParamRequestMessage &request, TelvarGetServerParamResponseMessage &response);
    // Asks the login server's "PasswordLength" without waiting; known runs
    // later, on context's thread, when the server gives one as a number
    // (never once context is gone).
    static void askPasswordLength(QObject *context, std::function<void(int length)> known);
    // Every domain and, by domain id, its servers.
    bool getDomainServer(TelvarGetDomainServerRequestMessage &request, std::vector<TelvarDomain> &domains,
                         QMap<int, std::vector<TelvarServer>> &servers);

    // Server management.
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
    // A firmware upgrade's progress (TelvarDeviceUpgradeProgressNotifyMessage)
    // of any device the session sees; each record names its device's UID.
    void signalDeviceUpgradeProcessChanged(const ST_MSGDevUpdateProgressList &progress);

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
