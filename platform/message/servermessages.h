#pragma once

// Server management: changing and deleting servers, a server's load and what
// it serves, database backup and restore with their pushed progress. Domains
// and servers are read with the device area's TelvarGetDomainServer*, a
// server's parameters with the user area's TelvarGetServerParam*.

#include "dm/serverrecords.h"
#include "message/telvarmessage.h"

// One (key, value) parameter of a server.
class ST_TelvarServerParam : public TelvarData
{
    TELVAR_RECORD(ST_TelvarServerParam, TelvarData)
    TELVAR_FIELD(std::string, key)
    TELVAR_FIELD(std::string, value)
};

// Kinds of a server change.
enum TelvarServerModifyKind : int {
    // The server page: name, addresses, ports, P2P UUID and the pairs.
    ServerModifyFull = 1,
    // The parameter page: the pairs only.
    ServerModifyParams = 2,
};

class TelvarModifyServerParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarModifyServerParamRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, uid)
    TELVAR_FIELD(std::string, name)
    TELVAR_FIELD(std::string, remote_ip)
    TELVAR_FIELD(std::string, p2p_uuid)
    TELVAR_FIELD(std::vector<ST_TelvarServerParam>, server_params)
    TELVAR_FIELD(int, remote_port, 0)
    TELVAR_FIELD(int, modify_type, ServerModifyFull)
    TELVAR_FIELD(int, dev_register_port, 0)
    TELVAR_FIELD(int, dev_remote_register_port, 0)
public:
    void setUID(const std::string &v) { uid = v; }
    void setName(const std::string &v) { name = v; }
    void setRemoteIP(const std::string &v) { remote_ip = v; }
    void setP2PUUID(const std::string &v) { p2p_uuid = v; }
    void addServerParam(const std::string &key, const std::string &value)
    {
        ST_TelvarServerParam p;
        p.key = key;
        p.value = value;
        server_params.push_back(p);
    }
};

class TelvarModifyServerParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarModifyServerParamResponseMessage, TelvarResponseMessage)
};

class ST_TelvarServerDel : public TelvarData
{
    TELVAR_RECORD(ST_TelvarServerDel, TelvarData)
    TELVAR_FIELD(int, server_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, server_uid)
};

class TelvarDeleteServerRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDeleteServerRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<ST_TelvarServerDel>, servers)
public:
    void setList(const std::vector<ST_TelvarServerDel> &list) { servers = list; }
};

class TelvarDeleteServerResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDeleteServerResponseMessage, TelvarResponseMessage)
};

class TelvarGetServerPayloadRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetServerPayloadRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, uid)
public:
    void setUID(const std::string &v) { uid = v; }
};

class TelvarGetServerPayloadResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetServerPayloadResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(TelvarCPU, cpu)
    TELVAR_FIELD(TelvarMemory, memory)
    // Running environment of an analysis service, 0 to 8.
    TELVAR_FIELD(int, run_env, 0)
    // 1 online.
    TELVAR_FIELD(int, p2p_state, 0)
};

// Requests for one page of what a server serves: the server's uid, the page
// (from 1) and its size.
#define TELVAR_SERVER_PAGE_REQUEST(Class)                               \
    class Class : public TelvarRequestMessage                           \
    {                                                                   \
        TELVAR_MESSAGE(Class, TelvarRequestMessage)                     \
        TELVAR_FIELD(std::string, uid)                                  \
        TELVAR_FIELD(int, page_no, 1)                                   \
        TELVAR_FIELD(int, page_size, 10)                                \
    public:                                                             \
        void setUID(const std::string &v) { uid = v; }                  \
    };

// The paging figures every page answer carries.
#define TELVAR_SERVER_PAGE_FIGURES                                      \
    TELVAR_FIELD(int, page_no, 1)                                       \
    TELVAR_FIELD(int, page_count, 0)                                    \
    TELVAR_FIELD(int, page_size, 10)                                    \
    TELVAR_FIELD(int, total_count, 0)

TELVAR_SERVER_PAGE_REQUEST(TelvarGetCMUOnlineUsersRequestMessage)
TELVAR_SERVER_PAGE_REQUEST(TelvarGetCMUOnlineDevicesRequestMessage)
TELVAR_SERVER_PAGE_REQUEST(TelvarGetMDURelayInfoRequestMessage)
TELVAR_SERVER_PAGE_REQUEST(TelvarGetIAUSnapInfoRequestMessage)

class TelvarGetCMUOnlineUsersResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetCMUOnlineUsersResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarOnlineUser>, users)
    TELVAR_SERVER_PAGE_FIGURES
};

class TelvarGetCMUOnlineDevicesResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetCMUOnlineDevicesResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarOnlineDevice>, devices)
    TELVAR_SERVER_PAGE_FIGURES
};

class TelvarGetMDURelayInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetMDURelayInfoResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarRelay>, relays)
    TELVAR_SERVER_PAGE_FIGURES
};

class TelvarGetIAUSnapInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetIAUSnapInfoResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarSnap>, snaps)
    TELVAR_SERVER_PAGE_FIGURES
public:
    const std::vector<TelvarSnap> &getSnapList() const { return snaps; }
};

// Kinds of a database backup.
enum TelvarBackupKind : int {
    BackupAll = 1,
    BackupDatabase = 2,
    BackupOperationLog = 3,
    BackupAlarms = 4,
};

class TelvarBackupDatabaseRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarBackupDatabaseRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, backup_type, BackupAll)
};

// The backup file's path in the server's file store ("TelvarDatabase\<name>").
// Its progress follows as TelvarBackupProcessNotifyMessage.
class TelvarBackupDatabaseResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarBackupDatabaseResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::string, file_path)
};

// Restores from a backup uploaded to the file store ("TelvarDatabase\<name>");
// its progress follows as TelvarRestoreProcessNotifyMessage.
class TelvarRestoreBackupDatabaseRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarRestoreBackupDatabaseRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, url)
public:
    void setURL(const std::string &v) { url = v; }
};

class TelvarRestoreBackupDatabaseResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarRestoreBackupDatabaseResponseMessage, TelvarResponseMessage)
};

// Progress of a backup or a restore: 0 to 100, negative when it failed.
class TelvarBackupProcessNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarBackupProcessNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(int, progress, 0)
};

class TelvarRestoreProcessNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarRestoreProcessNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(int, progress, 0)
};

// ---- simulator control ------------------------------------------------------

// Figures a simulated server reports instead of the measured or counted ones
// (control channel only). Integers left at -99999 and lists left empty keep
// the server's own; replace_lists makes empty lists count too.
class TelvarServerFigures : public TelvarData
{
    TELVAR_RECORD(TelvarServerFigures, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, server_uid)
    // 0 offline, 1 online.
    TELVAR_FIELD(int, run_state, telvar::kUnsetInt)
    TELVAR_FIELD(int, run_time, telvar::kUnsetInt)
    TELVAR_FIELD(int, cpu_total, telvar::kUnsetInt)
    TELVAR_FIELD(int, cpu_server, telvar::kUnsetInt)
    TELVAR_FIELD(int, mem_total, telvar::kUnsetInt)
    TELVAR_FIELD(int, mem_used, telvar::kUnsetInt)
    TELVAR_FIELD(int, mem_server, telvar::kUnsetInt)
    TELVAR_FIELD(int, run_env, telvar::kUnsetInt)
    TELVAR_FIELD(int, p2p_state, telvar::kUnsetInt)
    TELVAR_FIELD(bool, replace_lists, false)
    TELVAR_FIELD(std::vector<TelvarOnlineUser>, users)
    TELVAR_FIELD(std::vector<TelvarOnlineDevice>, devices)
    TELVAR_FIELD(std::vector<TelvarRelay>, relays)
    TELVAR_FIELD(std::vector<TelvarSnap>, snaps)
};

class TelvarSimServerFiguresRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSimServerFiguresRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarServerFigures, figures)
};

class TelvarSimServerFiguresResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSimServerFiguresResponseMessage, TelvarResponseMessage)
};
