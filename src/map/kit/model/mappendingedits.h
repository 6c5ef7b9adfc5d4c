#pragma once

// The edits made on a map page and not sent yet: hot spots moved, cameras
// placed, moved, turned or taken off. A camera's edit is written into the
// client's cached channel at once (the canvas and the trees read it), its
// first state kept; save() sends every edit, the maps with
// DAXClientMapManager and the channels one request each, and reports once
// all are answered. An edit the server refuses stays pending with its
// channel's cached record restored, so nothing is lost and nothing shows a
// placement the server does not hold; saved() then carries the first
// refusal's text. GUI thread only; no request waits.

#include "dm/devicerecords.h"
#include "dm/maprecords.h"

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointF>

class MapPendingEdits : public QObject
{
    Q_OBJECT
public:
    explicit MapPendingEdits(QObject *parent = nullptr);

    // A hot spot moved: its map at the new position.
    void moveSubMap(const TelvarLocalMap &map, const QPointF &position);
    // False when the channel is not cached.
    bool placeCamera(int channelId, int mapId, const QPointF &position);
    bool moveCamera(int channelId, int mapId, const QPointF &position, const QPoint &point1, const QPoint &point2);
    bool removeCamera(int channelId);

    bool hasPending() const { return !m_maps.isEmpty() || !m_cameras.isEmpty(); }
    bool isSaving() const { return m_outstanding > 0; }
    const QMap<int, TelvarLocalMap> &pendingMaps() const { return m_maps; }
    const QMap<int, TelvarChannel> &pendingCameras() const { return m_cameras; }
    // Sends what is pending; false (nothing sent) while a save runs or when
    // nothing is pending. saved() follows every accepted call.
    bool save();
    // Forgets every edit, the cached channels restored.
    void discard();

Q_SIGNALS:
    // ok: every edit was taken; else error is the first refusal's text.
    void saved(bool ok, const QString &error);

private:
    bool editChannel(int channelId, const std::function<void(TelvarChannel &)> &edit);
    void answered(const QString &error);

    QMap<int, TelvarLocalMap> m_maps;
    QMap<int, TelvarChannel> m_cameras;
    // The cached channel as it was before its first pending edit.
    QMap<int, TelvarChannel> m_originals;
    int m_outstanding = 0;
    QString m_firstError;
};
