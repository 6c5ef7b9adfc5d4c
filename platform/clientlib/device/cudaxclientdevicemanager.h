#pragma once

// Devices of the platform: the paged lists of the device management page,
// adding, changing, deleting and testing devices, the follow-ups of new
// analysis devices, and the servers devices are related to.

#include "clientlib/core/cudaxclientmanager.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <memory>
#include <vector>

class TelvarChannel;
class TelvarDevice;
class TelvarRequestMessage;
class TelvarDomain;
class TelvarGetDomainServerResponseMessage;
class TelvarGetUserChannelRequestMessage;
class TelvarModifyChannelRequestMessage;
class TelvarResponseMessage;
class TelvarSearchDeviceInfo;
class TelvarSearchDeviceRequestMessage;
class TelvarServer;

class CuDAXClientDeviceManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static CuDAXClientDeviceManager *instance();

    // One page (from 1) of the devices the user may see. The paging figures
    // of the answer stay readable through getPageInfo() until the next list.
    bool listDevicesByUserId(int pageNum, int pageSize, int userId, std::vector<TelvarDevice> &devices);
    // The same narrowed by a device type id, an online state (1 online, 0
    // offline, 4 wrong password) and part of the name; -99999 / empty leave
    // a condition out.
    // One page of an organisation's devices, with those below it when includeSubOrgs.
    bool listDevicesByOrgID(int pageNum, int pageSize, int orgId, std::vector<TelvarDevice> &devices,
                            bool includeSubOrgs);
    bool listDevicesByName(int pageNum, int pageSize, int deviceTypeId, int onlineState, const QString &name,
                           std::vector<TelvarDevice> &devices);
    // Figures of the last successful list: page number (from 1), page count,
    // page size, total count, devices online and not online in the whole list.
    void getPageInfo(int &pageNum, int &pageCount, int &pageSize, int &totalCount, int &onlineCount,
                     int &offlineCount) const;

    // The answer to an asynchronous request: the async handle, 0 or the error
    // code, the response (null after a timeout or a lost connection; valid
    // only during the call) and the caller's user data. Runs in the GUI thread.
    using AsyncCallback = int (*)(long handle, int code, TelvarResponseMessage *response, void *userData);

    // One page of the user's devices with their channels, answered through
    // exactly one call of callback. False when the request could not be sent;
    // then the callback is never called and the user data stays the caller's.
    bool getUserChannelAsyn(const TelvarGetUserChannelRequestMessage &request, AsyncCallback callback,
                            void *userData);

    // LAN discovery. The search answers every device found so far with the
    // result of a trial login with the given account; both addresses empty
    // search the whole local network.
    bool startSearchDevice(const QString &userName, const QString &password, const QString &startIp,
                           const QString &endIp);
    bool stopSearchDevice();
    bool isSearching() const { return m_searching; }
    // Devices found so far; empty while no search runs.
    bool getDecoveryResult(std::vector<TelvarSearchDeviceInfo> &devices);
    // The poll of the search under way, for pages that send it themselves
    // (ClientRequest) rather than wait in getDecoveryResult.
    TelvarSearchDeviceRequestMessage searchRequest() const;

    // Publishes a channel changed on the server (a renamed door, say): the
    // session's cached channel takes the record's values and the device
    // trees hear of it (SessionDevices::updateChannelOfCurUser). False when the
    // channel is not cached.
    bool changeChannelInfo(const TelvarChannel &channel);

    // Server id to name, of every server of every domain.
    bool getServNameMap(QMap<int, QString> &map);

    // Success leaves the new id in the record. With checkDevType set, a
    // device whose real type differs fails with -6024 and the real type code
    // is left in device_type_id.
    bool addDevice(TelvarDevice &device);
    // Changes the device with the record's id; an empty password keeps the stored one.
    bool updateDevice(TelvarDevice &device);
    bool deleteDevices(const std::vector<int> &ids);
    // Where a channel stands on a map (map id, position, view points, site).
    bool updateChannel(const TelvarModifyChannelRequestMessage &request);
    bool testDeviceConnect(TelvarDevice &device);
    bool newAddFaceCompArchives(int deviceId);
    bool newLicensePlateStrategy(int deviceId);
    // The follow-ups a newly added device of this type code needs: face
    // archives for 14, 15, 18, 122 and 123, the plate strategy for 16 and 18.
    // Results are not reported: a missing follow-up is set up again later.
    void runNewDeviceFollowUps(int typeCode, int deviceId);
    // The same follow-ups as requests, for pages that send them without
    // waiting (ClientRequest).
    static std::vector<std::unique_ptr<TelvarRequestMessage>> newDeviceFollowUps(int typeCode, int deviceId);

    // The signed-in user's domain among the given ones: the domain of the
    // central server this client signed in to. False when none holds it.
    bool getCurUserDomain(std::vector<TelvarDomain> domains, QMap<int, std::vector<TelvarServer>> servers,
                          int &domainId, QString &domainName);

    // Analysis (IAU, type code 5) and media (MDU, type code 3) servers of
    // the signed-in user's domain, in the server's order; all domains' when
    // the user's domain is not known. False when the request failed.
    bool getCurIAUList(std::vector<TelvarServer> &servers);
    bool getCurMDUList(std::vector<TelvarServer> &servers);
    // The servers of one type code in an answer of the domains' servers, as
    // the two above pick them (for pages that ask without waiting).
    std::vector<TelvarServer> serversOfType(const TelvarGetDomainServerResponseMessage &response,
                                            int serverTypeCode);

private:
    CuDAXClientDeviceManager() = default;
    bool getCurServerList(int serverTypeCode, std::vector<TelvarServer> &servers);
    template<class Resp>
    void keepPageInfo(const Resp &response);

    int m_pageNum = 1;
    int m_pageCount = 0;
    int m_pageSize = 10;
    int m_totalCount = 0;
    int m_onlineCount = 0;
    int m_offlineCount = 0;
    bool m_searching = false;
    QString m_searchUser;
    QString m_searchPassword;
    QString m_searchStartIp;
    QString m_searchEndIp;
};
