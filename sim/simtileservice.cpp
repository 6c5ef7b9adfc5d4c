/*
 * Draws map tiles on demand and hands them out in two ways: over HTTP from a thread of its own,
 * and as a zip package whose entries are named like the request paths. Bytes of a connection
 * gather in m_pending until takeRequest() cuts a whole header off them; answer() then draws the
 * tile, applies an injected fault if one is due, and sends the reply. A tile depends on nothing
 * but its column, row and zoom, so both ways give the same picture.
 */
#include "sim/simtileservice.h"

#include "sim/simfaults.h"
#include "sim/simlog.h"
#include "sim/simulator.h"

#include <KZip>

#include <QtCore/QBuffer>
#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <cmath>

namespace {

constexpr int kTile = 256;
constexpr int kMaxHeaderBytes = 8 * 1024;

// Roads on fixed multiples of the world at zoom 18 (2^shift of its pixels),
// drawn at a zoom where they are at least 32 pixels apart: a road of one
// level is on every level above it, at the same place, and wider roads are
// rarer.
struct RoadClass
{
    int shift;
    int width;
    QRgb colour;
};
// Painted in this order. Every multiple of a larger step is also one of the smaller steps, so a
// wide road has to come later or the narrow ones would be drawn over its middle.
constexpr RoadClass kRoads[] = {
        {10, 2, 0xffffffff}, {13, 3, 0xffffffff}, {16, 4, 0xfffdfcf8},
        {19, 6, 0xfff9e4b0}, {22, 8, 0xfff7d48a}, {25, 12, 0xffe8a85c},
};

const QRegularExpression &tilePath()
{
    // Nine digits at most keep column and row within 32 bits; whether they exist at that zoom is
    // left to tilePng().
    static const QRegularExpression re(QStringLiteral("^/(\\d{1,2})/(\\d{1,9})/(\\d{1,9})\\.png$"));
    return re;
}

// Bands of the given width on every multiple of step that crosses [from, from + kTile).
template<typename Draw>
void bands(qint64 from, qint64 step, int width, Draw draw)
{
    // A band is centred on its multiple, so one on a tile's edge is shared by two tiles. With step
    // 1024 and width 4, the tile from 768 draws 2 pixels at 254 and the tile from 1024 draws 2 at
    // 0. This needs from >= 0 and a step wider than the band.
    const qint64 first = (from / step) * step;
    for (qint64 at = first; at - width / 2 < from + kTile; at += step) {
        const qint64 start = at - width / 2;
        const qint64 lo = std::max(start, from);
        const qint64 hi = std::min(start + width, from + kTile);
        if (hi > lo)
            draw(int(lo - from), int(hi - lo));
    }
}

// Longitude 0 at zoom 1 gives column 1, and longitude 180 gives 2^z, one past the last column, so
// callers have to clamp.
int tileColumnOf(double lon, int z)
{
    return int(std::floor((lon + 180.0) / 360.0 * std::pow(2.0, z)));
}

// Web Mercator rows, counted from the north: latitude 0 at zoom 1 gives row 1. The square map ends
// near 85.05 degrees, and latitudes just beyond it give rows outside the map.
int tileRowOf(double lat, int z)
{
    const double rad = lat * M_PI / 180.0;
    return int(std::floor((1.0 - std::log(std::tan(rad) + 1.0 / std::cos(rad)) / M_PI) / 2.0 * std::pow(2.0, z)));
}

} // namespace

// The HTTP side, in the service's thread.
class SimTileServer : public QTcpServer
{
public:
    explicit SimTileServer(SimTileService *service)
        : m_service(service)
    {
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        // Deletion waits for the event loop, so serve() can still ask for the socket's state after
        // answer() has aborted it.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
    }

private:
    void serve(QTcpSocket *socket)
    {
        QByteArray &pending = m_pending[socket];
        pending.append(socket->readAll());
        // One read may bring several requests, and readyRead does not come again for bytes already
        // taken, so the loop goes on until no whole header is left.
        for (;;) {
            simtiles::Request request;
            const int taken = simtiles::takeRequest(pending, kMaxHeaderBytes, &request);
            if (taken < 0) {
                // This ends the life of what pending refers to; nothing may touch it between here
                // and the return below.
                m_pending.remove(socket);
                socket->abort();
            }
            if (taken <= 0)
                return;
            answer(socket, request);
            // Once a reply has closed the connection, requests still waiting in pending get no
            // answer.
            if (socket->state() != QAbstractSocket::ConnectedState)
                return;
        }
    }

    void answer(QTcpSocket *socket, const simtiles::Request &request)
    {
        const bool close = request.close;
        if (!request.get) {
            qInfo().noquote() << "tiles: refused" << simLogText(request.line);
            // Closes whatever the client asked for: a body after the refused header would
            // otherwise be read as the next request.
            send(socket, 400, QByteArray(), true);
            return;
        }
        ++m_service->m_gets;
        const QString &path = request.path;
        // Taken once for each GET, also for one that will end as 404; refused requests use up no
        // fault.
        const SimFault fault = m_service->m_faults ? m_service->m_faults->take("tiles") : SimFault{};
        if (fault.kind)
            qInfo().noquote() << "tiles: GET" << simLogText(path, 60) << "with an injected fault";
        else
            qInfo().noquote() << "tiles: GET" << simLogText(path, 60);
        const QByteArray body = request.tile ? SimTileService::tilePng(request.x, request.y, request.z) : QByteArray();
        const int status = body.isEmpty() ? 404 : 200;
        switch (fault.kind) {
        case SimFault::DropReply:
            return;
        case SimFault::CloseConnection:
            socket->abort();
            return;
        case SimFault::ErrorCode:
            send(socket, fault.value > 0 ? fault.value : 500, QByteArray(), close);
            return;
        case SimFault::Delay: {
            // The client may be gone before the delay is over, and its socket deleted with it. The
            // timer is bound to this server, so it runs in the server's thread and dies with it.
            QPointer<QTcpSocket> guarded(socket);
            QTimer::singleShot(fault.value, this, [this, guarded, status, body, close] {
                if (guarded)
                    send(guarded, status, body, close);
            });
            return;
        }
        default:
            send(socket, status, body, close);
        }
    }

    void send(QTcpSocket *socket, int status, const QByteArray &body, bool close)
    {
        const QByteArray reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Error";
        QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
        if (status == 200)
            out += "Content-Type: image/png\r\nCache-Control: max-age=60\r\n";
        // Sent for empty replies too: on a connection that stays open it tells the client where
        // the reply ends.
        out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        if (close)
            out += "Connection: close\r\n";
        out += "\r\n";
        socket->write(out + body);
        if (close)
            socket->disconnectFromHost();
    }

    SimTileService *m_service;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

namespace simtiles {

// Gives 1 with one request cut from the front of pending, 0 when more bytes are needed, and -1
// when the header is over the limit. With a limit of 8192, 8192 bytes without a blank line still
// wait and 8193 fail. out is written only on 1.
int takeRequest(QByteArray &pending, int maxHeaderBytes, Request *out)
{
    const int end = pending.indexOf("\r\n\r\n");
    if (end < 0 || end > maxHeaderBytes)
        return end < 0 && pending.size() <= maxHeaderBytes ? 0 : -1;
    const QByteArray head = pending.left(end);
    pending.remove(0, end + 4);
    Request request;
    request.line = head.left(head.indexOf('\n'));
    const QList<QByteArray> words = request.line.trimmed().split(' ');
    // The leading newline ties the match to the start of a header line, so "Proxy-Connection:
    // close" does not count.
    request.close = head.toLower().contains("\nconnection: close");
    request.get = words.size() == 3 && words.at(0) == "GET";
    if (request.get) {
        request.path = QString::fromLatin1(words.at(1));
        const QRegularExpressionMatch m = tilePath().match(request.path);
        request.tile = m.hasMatch();
        if (request.tile) {
            request.z = m.captured(1).toInt();
            request.x = m.captured(2).toUInt();
            request.y = m.captured(3).toUInt();
        }
    }
    *out = request;
    return 1;
}

} // namespace simtiles

SimTileService::SimTileService(SimFaultTable *faults)
    : m_faults(faults)
{
}

SimTileService::~SimTileService()
{
    stop();
}

// Restarts a running service. Must not be called from the tile thread, which would then wait for
// itself.
bool SimTileService::start(const QString &address, quint16 port, QString *error)
{
    stop();
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("sim-tiles"));
    m_thread->start();
    m_server = new SimTileServer(this);
    m_server->moveToThread(m_thread);
    bool ok = false;
    QString reason;
    // listen() has to run in the thread the server now lives in. The call blocks until it is done,
    // which keeps the captured locals alive and needs the thread already started.
    QMetaObject::invokeMethod(
            m_server,
            [&] {
                ok = m_server->listen(QHostAddress(address), port);
                reason = m_server->errorString();
                // Read back after listening, so that asking for port 0 leaves the port the system
                // chose in baseUrl().
                m_port = m_server->serverPort();
            },
            Qt::BlockingQueuedConnection);
    if (!ok) {
        if (error)
            *error = QStringLiteral("tiles on %1:%2: %3").arg(address).arg(port).arg(reason);
        stop();
        return false;
    }
    m_address = address;
    return true;
}

void SimTileService::stop()
{
    simEndThread(m_thread, m_server);
    m_server = nullptr;
    m_port = 0;
}

QString SimTileService::baseUrl() const
{
    return QStringLiteral("http://%1:%2").arg(m_address).arg(m_port);
}

QByteArray SimTileService::tilePng(quint32 x, quint32 y, int z)
{
    // The zoom is checked first because shifting by 32 or more is undefined, and a request path
    // can carry a zoom up to 99.
    if (z < kLowestZoom || z > kHighestZoom || x >= (1u << z) || y >= (1u << z))
        return {};
    QImage image(kTile, kTile, QImage::Format_RGB32);
    image.fill(QColor(0xd9, 0xdf, 0xcf));
    QPainter painter(&image);
    const qint64 left = qint64(x) * kTile;
    const qint64 top = qint64(y) * kTile;
    for (const RoadClass &road : kRoads) {
        // Each zoom level down halves the spacing: three below the highest, shift 10 becomes 7, a
        // road every 128 pixels, two to a tile. Skipping steps under 5 also keeps the shift below
        // from going negative.
        const int step = road.shift - (kHighestZoom - z);
        if (step < 5)
            continue;
        const QColor colour = QColor::fromRgb(road.colour);
        bands(left, qint64(1) << step, road.width, [&](int at, int width) { painter.fillRect(at, 0, width, kTile, colour); });
        bands(top, qint64(1) << step, road.width, [&](int at, int width) { painter.fillRect(0, at, kTile, width, colour); });
    }
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

bool SimTileService::writePackage(const QString &path, const QRectF &geoArea, int lowest, int highest, QString *error)
{
    KZip zip(path);
    if (!zip.open(QIODevice::WriteOnly)) {
        if (error)
            *error = zip.errorString();
        return false;
    }
    const QRectF area = geoArea.normalized();
    for (int z = std::max(lowest, kLowestZoom); z <= std::min(highest, kHighestZoom); ++z) {
        const int last = (1 << z) - 1;
        // Both end columns are included: longitudes 10 to 20 at zoom 5 give 16.9 and 17.8, so
        // columns 16 and 17.
        const int x0 = std::clamp(tileColumnOf(area.left(), z), 0, last);
        const int x1 = std::clamp(tileColumnOf(area.right(), z), 0, last);
        // Rows count from the north: the larger latitude gives the smaller row.
        const int y0 = std::clamp(tileRowOf(area.bottom(), z), 0, last);
        const int y1 = std::clamp(tileRowOf(area.top(), z), 0, last);
        for (int tx = x0; tx <= x1; ++tx)
            for (int ty = std::min(y0, y1); ty <= std::max(y0, y1); ++ty)
                zip.writeFile(QStringLiteral("%1/%2/%3.png").arg(z).arg(tx).arg(ty), tilePng(quint32(tx), quint32(ty), z));
    }
    // The zip's directory is written on closing, so the package is complete only once this
    // succeeds.
    if (!zip.close()) {
        if (error)
            *error = zip.errorString();
        return false;
    }
    return true;
}
