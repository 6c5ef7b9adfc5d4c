#include "map/kit/track/tracksegments.h"

#include <QtCore/QStringList>

#include <algorithm>

QPointF parseTrackPosition(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 2)
        return QPointF();
    return QPointF(parts.at(0).trimmed().toDouble(), parts.at(1).trimmed().toDouble());
}

QPoint parseTrackPoint(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 2)
        return QPoint();
    // Integers as written; a decimal one is cut to its whole part.
    return QPoint(int(parts.at(0).trimmed().toDouble()), int(parts.at(1).trimmed().toDouble()));
}

QList<TrackSegment> buildTrackSegments(QList<TrackStop> stops)
{
    std::stable_sort(stops.begin(), stops.end(), [](const TrackStop &a, const TrackStop &b) {
        // A time that did not parse counts as the earliest.
        if (a.time.isValid() != b.time.isValid())
            return !a.time.isValid();
        return a.time < b.time;
    });
    QList<TrackSegment> segments;
    int lastChannel = 0;
    for (const TrackStop &stop : stops) {
        if (stop.mapId <= 0)
            continue;
        if (!segments.isEmpty() && stop.channelId == lastChannel && segments.last().mapId == stop.mapId) {
            segments.last().pictures.last() = stop.picture;
            continue;
        }
        lastChannel = stop.channelId;
        if (segments.isEmpty() || segments.last().mapId != stop.mapId) {
            TrackSegment segment;
            segment.mapId = stop.mapId;
            segments.append(segment);
        }
        MapTrackPoint point;
        point.channelId = stop.channelId;
        point.channelName = stop.channelName;
        const QPointF at = parseTrackPosition(stop.position);
        point.x = at.x();
        point.y = at.y();
        point.point1 = parseTrackPoint(stop.point1);
        point.point2 = parseTrackPoint(stop.point2);
        segments.last().points.append(point);
        segments.last().pictures.append(stop.picture);
    }
    return segments;
}
