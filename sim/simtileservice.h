#pragma once

// The simulator's map tile server: HTTP/1.1 GET /<z>/<x>/<y>.png of tiles it
// draws itself (ground and streets, no real place), so that the GIS map has
// something to download. The same tile is the same bytes on every run, and
// streets lie on round multiples of the world's pixels, so tiles join across
// their edges and zoom levels.
//
// It runs in a thread of its own; every GET is logged. Faults come from the
// fault table under the op "tiles": Delay (ms before the answer), ErrorCode
// (that HTTP status instead of the tile), DropReply (never answers),
// CloseConnection.

#include <QtCore/QByteArray>
#include <QtCore/QRectF>
#include <QtCore/QString>

#include <atomic>

class QThread;
class SimFaultTable;
class SimTileServer;

// What the service reads of a client, apart from its sockets (the fuzz
// target reads through it too).
namespace simtiles {
struct Request
{
    QByteArray line;    // the request line, as sent
    bool get = false;   // a GET of three words
    bool close = false; // "Connection: close"
    QString path;
    bool tile = false;  // the path names a tile, z/x/y below
    int z = 0;
    quint32 x = 0;
    quint32 y = 0;
};
// Takes the first whole request head (up to its empty line) from the front
// of pending into *out: 1 when one was taken, 0 when none is whole yet, -1
// when the head grew past maxHeaderBytes (the connection ends).
int takeRequest(QByteArray &pending, int maxHeaderBytes, Request *out);
} // namespace simtiles

class SimTileService
{
public:
    static constexpr int kLowestZoom = 3;
    static constexpr int kHighestZoom = 18;

    explicit SimTileService(SimFaultTable *faults = nullptr);
    ~SimTileService();
    SimTileService(const SimTileService &) = delete;
    SimTileService &operator=(const SimTileService &) = delete;

    bool start(const QString &address, quint16 port, QString *error = nullptr);
    void stop();
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>", what the client's TileServerUrl names.
    QString baseUrl() const;
    // GET requests received, answered or not.
    int getCount() const { return m_gets.load(); }

    // The PNG of one tile; empty outside the zoom range or the world.
    static QByteArray tilePng(quint32 x, quint32 y, int z);
    // A zip of the tiles over geoArea (x longitude, y latitude) from zoom
    // lowest to highest as <z>/<x>/<y>.png, the client's offline package.
    static bool writePackage(const QString &path, const QRectF &geoArea, int lowest, int highest,
                             QString *error = nullptr);

private:
    friend class SimTileServer;
    SimFaultTable *m_faults = nullptr;
    QThread *m_thread = nullptr;
    SimTileServer *m_server = nullptr; // lives in m_thread
    QString m_address;
    quint16 m_port = 0;
    std::atomic<int> m_gets{0};
};
