#pragma once

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientmanager.h"
#include "dm/maprecords.h"
#include "dm/telvarenums.h"
#include "dm/userrecords.h"
#include "sdk/daxsdk.h"

#include <QtCore/QMetaType>
#include <QtCore/QPointF>
#include <QtCore/QString>

#include <atomic>
#include <functional>
#include <map>
#include <vector>

class TelvarChannel;

// State of one map picture transfer, as last reported by the SDK.
struct MapFileTransInfo
{
    int m_nFileTransState = 0; // DAXFileTransferState
    qint64 m_nTransSize = 0;   // bytes so far
    qint64 m_nFileSize = 0;    // bytes
    QString m_objFileName;     // the local file
};

// Electronic maps: keeps the maps the server last listed, adds, modifies and
// deletes maps and keeps that list in step, moves map pictures to and from the
// server's file store (one upload and one download at a time), and keeps the
// last map view of the integrated-monitoring screen while it is closed.
// Requests and the cache: GUI thread only. The transfer callbacks run on the
// SDK's transfer threads; the state and byte count they write are atomics the
// GUI thread polls.
class DAXClientMapManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientMapManager *instance();

    // The cache, replaced on success and unchanged after a failure.
    const std::vector<TelvarLocalMap> &getMapList();
    // On success map carries the server's id.
    bool addMap(TelvarLocalMap &map);
    bool modifyMap(const TelvarLocalMap &map);
    // All or nothing on the server; ids the cache does not hold are skipped here.
    bool deleteMaps(const std::vector<int> &ids);
    bool getMapById(int id, TelvarLocalMap &out) const;
    // The signed-in user's channels placed on the map, by channel id (out is
    // cleared first), from the session's device cache: a channel's place is
    // its map_id.
    static void getChannelsByMapId(int mapId, std::map<int, TelvarChannel> &out);

    // For pages, which never wait: the maps are read once a session; ready
    // runs once they are the cache's (at once when they are, later on this
    // thread otherwise, also when the read failed), never after context is
    // gone.
    void whenMapsKnown(QObject *context, std::function<void()> ready);
    // Reads the list again (after a failed run of changes, to show what the
    // server holds): the cache is replaced, then done runs; a failed read
    // keeps the cache and runs done too.
    void requestMapsAgain(QObject *context, std::function<void()> done);
    // The cache as it stands, without asking the server (pages, once the
    // maps are known).
    const std::vector<TelvarLocalMap> &cachedMaps() const { return m_maps; }
    // The same changes answered later: the cache follows and
    // signalMapInfoChanged is emitted after each accepted one, before the
    // callback; a refusal changes nothing and reaches failed.
    ClientRequest::Ticket requestAddMap(const TelvarLocalMap &map, QObject *context,
                                        std::function<void(const TelvarLocalMap &added)> done,
                                        ClientRequest::Failed failed = {});
    ClientRequest::Ticket requestModifyMap(const TelvarLocalMap &map, QObject *context, std::function<void()> done,
                                           ClientRequest::Failed failed = {});
    ClientRequest::Ticket requestDeleteMaps(const std::vector<int> &ids, QObject *context, std::function<void()> done,
                                            ClientRequest::Failed failed = {});

    // centre in the map's coordinates.
    void saveMapState(int mapId, const QPointF &centre, int zoom, const TelvarGroup &organisation,
                      const std::vector<int> &channelIds);
    // False while nothing was saved; the outputs stay untouched then.
    bool getMapState(int &mapId, QPointF &centre, int &zoom, TelvarGroup &organisation,
                     std::vector<int> &channelIds) const;

    // The name in the server's file store a new map picture is uploaded to
    // (suffix: "png", "jpg"), handed out by the server; empty on failure.
    // A user who does not see every organisation uploads only to such names.
    QString newPictureName(const QString &suffix);
    // The same for pages: done with the name, failed when none is handed out.
    ClientRequest::Ticket requestNewPictureName(const QString &suffix, QObject *context,
                                                std::function<void(const QString &name)> done,
                                                ClientRequest::Failed failed = {});
    // Start a transfer; false (nothing started) while one of the same kind runs,
    // for an empty or unreadable local file, or when the SDK refuses.
    bool uploadMap(const QString &localFile, const QString &remoteFile);
    bool downloadMap(const QString &localFile, const QString &remoteFile);
    MapFileTransInfo getTransferState() const; // the upload
    MapFileTransInfo getDownloadState() const;
    // Free the slot; a transfer still running stops.
    bool closeUpload();
    bool closeDownload();

Q_SIGNALS:
    void signalMapInfoChanged(TelvarLocalMap device, TelvarOperatorType operatorType);

private:
    DAXClientMapManager();

    // Written by the transfer thread (state, bytes) and by the GUI thread (the rest).
    struct TransferSlot
    {
        long long handle = 0; // SDK file handle; 0 = idle
        std::atomic<int> state{0};
        std::atomic<qint64> transferred{0};
        qint64 fileSize = 0;
        QString fileName;

        void reset();
        void record(DAXFileTransferState reported, qint64 bytes);
        MapFileTransInfo snapshot() const;
    };

    static int uploadCallback(int reserved, long long fileHandle, DAXFileTransferState state, qint64 bytes,
                              void *userData);
    static int downloadCallback(int reserved, long long fileHandle, DAXFileTransferState state, qint64 bytes,
                                void *userData);
    static void logSlot(const char *prefix, const TransferSlot &slot);
    bool request(const TelvarRequestMessage &request, TelvarResponseMessage &response, const char *operation);

    void cacheAdded(const TelvarLocalMap &map);
    void cacheModified(const TelvarLocalMap &map);
    void cacheDeleted(const std::vector<int> &ids);

    std::vector<TelvarLocalMap> m_maps;
    // The session whose list m_maps holds; 0 before the first read.
    int m_mapsSession = 0;
    TransferSlot m_upload;
    TransferSlot m_download;

    bool m_viewSaved = false;
    int m_savedMapId = 0;
    QPointF m_savedCentre;
    int m_savedZoom = 0;
    TelvarGroup m_savedOrga;
    std::vector<int> m_savedChannelIds;
};

Q_DECLARE_METATYPE(TelvarLocalMap)
