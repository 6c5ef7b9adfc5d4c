#include "clientlib/map/daxclientmapmanager.h"

#include "clientlib/device/sessiondevices.h"
#include "dm/devicerecords.h"
#include "message/filemessages.h"
#include "message/mapmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDebug>
#include <QtCore/QFileInfo>

#include <algorithm>

void DAXClientMapManager::TransferSlot::reset()
{
    state = 0;
    transferred = 0;
    fileSize = 0;
    fileName.clear();
}

void DAXClientMapManager::TransferSlot::record(DAXFileTransferState reported, qint64 bytes)
{
    // The SDK reports the end states with a count of 0; the count of one
    // transfer only grows, so a smaller one keeps the last real figure.
    // Only this transfer's thread writes, so load and store need no exchange.
    if (bytes > transferred.load())
        transferred = bytes;
    // Count first: a poller that sees the final state also sees the final count.
    state = int(reported);
}

MapFileTransInfo DAXClientMapManager::TransferSlot::snapshot() const
{
    MapFileTransInfo info;
    info.m_nFileTransState = state.load();
    info.m_nTransSize = transferred.load();
    info.m_nFileSize = fileSize;
    info.m_objFileName = fileName;
    return info;
}

DAXClientMapManager *DAXClientMapManager::instance()
{
    static DAXClientMapManager *manager = new DAXClientMapManager;
    return manager;
}

DAXClientMapManager::DAXClientMapManager()
{
    qRegisterMetaType<TelvarLocalMap>();
    qRegisterMetaType<TelvarOperatorType>();
}

bool DAXClientMapManager::request(const TelvarRequestMessage &request, TelvarResponseMessage &response,
                                  const char *operation)
{
    m_nLastResult = DAX_SendReqAndRecvResp(getCurClientHandle(), request, response);
    if (m_nLastResult == 0)
        return true;
    // The fixed text is what the logs have always been searched for; the
    // operation's name tells the four requests apart.
    qDebug().noquote() << "GetImageParam failed! " << getLastErrorString() << operation;
    return false;
}

const std::vector<TelvarLocalMap> &DAXClientMapManager::getMapList()
{
    TelvarGetMapRequestMessage req;
    TelvarGetMapResponseMessage resp;
    if (request(req, resp, "getMapList")) {
        m_maps = resp.getMapList();
        m_mapsSession = getCurClientHandle();
    }
    return m_maps;
}

void DAXClientMapManager::whenMapsKnown(QObject *context, std::function<void()> ready)
{
    const int session = getCurClientHandle();
    if (session <= 0 || m_mapsSession == session) {
        ready();
        return;
    }
    ClientRequest::send<TelvarGetMapResponseMessage>(
            TelvarGetMapRequestMessage(), context,
            [this, session, ready](TelvarGetMapResponseMessage &answer) {
                // Another read may have filled it meanwhile, and later changes with it.
                if (getCurClientHandle() == session && m_mapsSession != session) {
                    m_maps = answer.getMapList();
                    m_mapsSession = session;
                }
                ready();
            },
            [ready](const ClientRequestError &error) {
                qDebug().noquote() << "GetImageParam failed! " << error.text() << "whenMapsKnown";
                ready();
            },
            session);
}

void DAXClientMapManager::cacheAdded(const TelvarLocalMap &map)
{
    m_maps.push_back(map);
    emit signalMapInfoChanged(map, TelvarOperatorAdd);
}

void DAXClientMapManager::cacheModified(const TelvarLocalMap &map)
{
    for (TelvarLocalMap &cached : m_maps) {
        if (cached.get_id() == map.get_id())
            cached = map;
    }
    emit signalMapInfoChanged(map, TelvarOperatorModify);
}

void DAXClientMapManager::cacheDeleted(const std::vector<int> &ids)
{
    for (int id : ids) {
        const auto it = std::find_if(m_maps.begin(), m_maps.end(),
                                     [id](const TelvarLocalMap &m) { return m.get_id() == id; });
        if (it == m_maps.end())
            continue;
        // A copy: a slot may call getMapList and replace the cache meanwhile.
        const TelvarLocalMap removed = *it;
        emit signalMapInfoChanged(removed, TelvarOperatorDelete);
        const auto again = std::find_if(m_maps.begin(), m_maps.end(),
                                        [id](const TelvarLocalMap &m) { return m.get_id() == id; });
        if (again != m_maps.end())
            m_maps.erase(again);
    }
}

ClientRequest::Ticket DAXClientMapManager::requestAddMap(const TelvarLocalMap &map, QObject *context,
                                                         std::function<void(const TelvarLocalMap &)> done,
                                                         ClientRequest::Failed failed)
{
    TelvarAddMapRequestMessage req;
    req.setMap(map);
    return ClientRequest::send<TelvarAddMapResponseMessage>(
            req, context,
            [this, map, done, failed](TelvarAddMapResponseMessage &answer) {
                if (answer.get_id() <= 0) {
                    if (failed)
                        failed(ClientRequestError(TelvarError::Failed));
                    return;
                }
                TelvarLocalMap added = map;
                added.set_id(answer.get_id());
                // The root is its own parent.
                if (added.get_local_map_code() == "001")
                    added.set_parent_map_id(added.get_id());
                cacheAdded(added);
                if (done)
                    done(added);
            },
            failed);
}

ClientRequest::Ticket DAXClientMapManager::requestModifyMap(const TelvarLocalMap &map, QObject *context,
                                                            std::function<void()> done, ClientRequest::Failed failed)
{
    TelvarModifyMapRequestMessage req;
    req.setMap(map);
    return ClientRequest::send<TelvarModifyMapResponseMessage>(
            req, context,
            [this, map, done](TelvarModifyMapResponseMessage &) {
                cacheModified(map);
                if (done)
                    done();
            },
            failed);
}

ClientRequest::Ticket DAXClientMapManager::requestDeleteMaps(const std::vector<int> &ids, QObject *context,
                                                             std::function<void()> done, ClientRequest::Failed failed)
{
    TelvarDelMapRequestMessage req;
    req.setListID(ids);
    return ClientRequest::send<TelvarDelMapResponseMessage>(
            req, context,
            [this, ids, done](TelvarDelMapResponseMessage &) {
                cacheDeleted(ids);
                if (done)
                    done();
            },
            failed);
}

bool DAXClientMapManager::addMap(TelvarLocalMap &map)
{
    TelvarAddMapRequestMessage req;
    req.setMap(map);
    TelvarAddMapResponseMessage resp;
    if (!request(req, resp, "addMap"))
        return false;
    if (resp.get_id() <= 0) {
        // Accepted without an id: the map could never be modified or deleted
        // through the cache, so count it as a failure.
        m_nLastResult = TelvarError::Failed;
        qDebug().noquote() << "GetImageParam failed! " << getLastErrorString() << "addMap: no id";
        return false;
    }
    map.set_id(resp.get_id());
    if (map.get_local_map_code() == "001")
        map.set_parent_map_id(map.get_id());
    cacheAdded(map);
    return true;
}

bool DAXClientMapManager::modifyMap(const TelvarLocalMap &map)
{
    TelvarModifyMapRequestMessage req;
    req.setMap(map);
    TelvarModifyMapResponseMessage resp;
    if (!request(req, resp, "modifyMap"))
        return false;
    cacheModified(map);
    return true;
}

bool DAXClientMapManager::deleteMaps(const std::vector<int> &ids)
{
    TelvarDelMapRequestMessage req;
    req.setListID(ids);
    TelvarDelMapResponseMessage resp;
    if (!request(req, resp, "deleteMaps"))
        return false;
    cacheDeleted(ids);
    return true;
}

QString DAXClientMapManager::newPictureName(const QString &suffix)
{
    TelvarFileUploadNameRequestMessage req;
    req.set_folder("maps");
    req.set_suffix(suffix.toStdString());
    TelvarFileUploadNameResponseMessage resp;
    if (!request(req, resp, "newPictureName"))
        return QString();
    return QString::fromStdString(resp.get_remote_name());
}

void DAXClientMapManager::requestMapsAgain(QObject *context, std::function<void()> done)
{
    const int session = getCurClientHandle();
    ClientRequest::send<TelvarGetMapResponseMessage>(
            TelvarGetMapRequestMessage(), context,
            [this, session, done](TelvarGetMapResponseMessage &answer) {
                if (getCurClientHandle() == session) {
                    m_maps = answer.getMapList();
                    m_mapsSession = session;
                }
                if (done)
                    done();
            },
            [done](const ClientRequestError &error) {
                qDebug().noquote() << "GetImageParam failed! " << error.text() << "requestMapsAgain";
                if (done)
                    done();
            });
}

ClientRequest::Ticket DAXClientMapManager::requestNewPictureName(const QString &suffix, QObject *context,
                                                                 std::function<void(const QString &name)> done,
                                                                 ClientRequest::Failed failed)
{
    TelvarFileUploadNameRequestMessage req;
    req.set_folder("maps");
    req.set_suffix(suffix.toStdString());
    return ClientRequest::send<TelvarFileUploadNameResponseMessage>(
            req, context,
            [done, failed](TelvarFileUploadNameResponseMessage &answer) {
                const QString name = QString::fromStdString(answer.get_remote_name());
                if (name.isEmpty()) {
                    if (failed)
                        failed(ClientRequestError(ClientRequest::kWrongAnswer));
                } else if (done) {
                    done(name);
                }
            },
            failed);
}

bool DAXClientMapManager::getMapById(int id, TelvarLocalMap &out) const
{
    for (const TelvarLocalMap &m : m_maps) {
        if (m.get_id() == id) {
            out = m;
            return true;
        }
    }
    return false;
}

void DAXClientMapManager::getChannelsByMapId(int mapId, std::map<int, TelvarChannel> &out)
{
    out.clear();
    for (const auto &[device, channels] : SessionDevices::curUserChannels())
        for (const TelvarChannel &c : channels)
            if (c.get_map_id() == mapId)
                out.emplace(c.get_id(), c);
}

void DAXClientMapManager::saveMapState(int mapId, const QPointF &centre, int zoom, const TelvarGroup &organisation,
                                       const std::vector<int> &channelIds)
{
    m_savedMapId = mapId;
    m_savedCentre = centre;
    m_savedZoom = zoom;
    m_savedOrga = organisation;
    m_savedChannelIds = channelIds;
    m_viewSaved = true;
}

bool DAXClientMapManager::getMapState(int &mapId, QPointF &centre, int &zoom, TelvarGroup &organisation,
                                      std::vector<int> &channelIds) const
{
    if (!m_viewSaved)
        return false;
    mapId = m_savedMapId;
    centre = m_savedCentre;
    zoom = m_savedZoom;
    organisation = m_savedOrga;
    channelIds = m_savedChannelIds;
    return true;
}

bool DAXClientMapManager::uploadMap(const QString &localFile, const QString &remoteFile)
{
    if (m_upload.handle != 0) {
        qCritical().noquote() << "uploadMap failed! file transing";
        return false;
    }
    m_upload.reset();
    // QFileInfo gives 0 for a file that does not exist or is no regular file.
    const QFileInfo info(localFile);
    const qint64 size = info.isFile() && info.isReadable() ? info.size() : 0;
    if (size <= 0) {
        qCritical().noquote() << "uploadMap failed! fileSize is 0";
        return false;
    }
    m_upload.fileSize = size;
    m_upload.fileName = localFile;
    long long handle = 0;
    m_nLastResult = DAX_uploadFileOpen(getCurClientHandle(), localFile.toStdString(), remoteFile.toStdString(),
                                       &DAXClientMapManager::uploadCallback, this, &handle);
    if (m_nLastResult != 0) {
        qDebug().noquote() << "DAX_uploadFileOpen failed! " << m_nLastResult;
        return false;
    }
    m_upload.handle = handle;
    return true;
}

bool DAXClientMapManager::downloadMap(const QString &localFile, const QString &remoteFile)
{
    if (m_download.handle != 0) {
        qDebug().noquote() << "downloadMap failed! file transing";
        return false;
    }
    m_download.reset();
    m_download.fileName = localFile;
    long long handle = 0;
    qint64 size = 0;
    m_nLastResult = DAX_downloadFileOpen(getCurClientHandle(), localFile.toStdString(), remoteFile.toStdString(),
                                         &DAXClientMapManager::downloadCallback, this, &handle, &size);
    if (m_nLastResult != 0) {
        qDebug().noquote() << "DAX_downloadFileOpen failed! " << m_nLastResult;
        return false;
    }
    m_download.handle = handle;
    m_download.fileSize = size;
    return true;
}

MapFileTransInfo DAXClientMapManager::getTransferState() const
{
    return m_upload.snapshot();
}

MapFileTransInfo DAXClientMapManager::getDownloadState() const
{
    return m_download.snapshot();
}

bool DAXClientMapManager::closeUpload()
{
    if (m_upload.handle != 0)
        DAX_uploadFileClose(m_upload.handle);
    m_upload.handle = 0;
    return true;
}

bool DAXClientMapManager::closeDownload()
{
    if (m_download.handle != 0)
        DAX_downloadFileClose(m_download.handle);
    m_download.handle = 0;
    return true;
}

void DAXClientMapManager::logSlot(const char *prefix, const TransferSlot &slot)
{
    const MapFileTransInfo info = slot.snapshot();
    qDebug().noquote() << prefix << "m_nFileTransState " << info.m_nFileTransState << "m_nTransSize "
                       << info.m_nTransSize << "m_nFileSize " << info.m_nFileSize << "m_objFileName "
                       << info.m_objFileName;
}

int DAXClientMapManager::uploadCallback(int, long long, DAXFileTransferState state, qint64 bytes, void *userData)
{
    auto *manager = static_cast<DAXClientMapManager *>(userData);
    if (!manager)
        return 0;
    manager->m_upload.record(state, bytes);
    logSlot("daxFileUploadCallbackFun ", manager->m_upload);
    return 0;
}

int DAXClientMapManager::downloadCallback(int, long long, DAXFileTransferState state, qint64 bytes, void *userData)
{
    auto *manager = static_cast<DAXClientMapManager *>(userData);
    if (!manager)
        return 0;
    manager->m_download.record(state, bytes);
    logSlot("daxFileDownloadCallbackFun ", manager->m_download);
    return 0;
}
