#pragma once

// A person's track over the electronic maps, without widgets: the stops of
// the checked results in time order become segments of consecutive points
// on one map. Shared by the searches that replay a track (faces, plates).

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QString>

// One point of a track as the replay dialog draws it.
struct MapTrackPoint
{
    int channelId = 0;
    QString channelName;
    // Scene coordinates on a picture map; longitude and latitude on a GIS map.
    double x = 0.0;
    double y = 0.0;
    // With the point, the camera's view direction.
    QPoint point1;
    QPoint point2;
};

// One result placed where its camera sits.
struct TrackStop
{
    int channelId = 0;
    QString channelName;
    int mapId = 0; // 0: the camera is on no map
    QString position; // "x,y"
    QString point1;   // "x,y"
    QString point2;
    QString picture; // the result's local picture
    QDateTime time;
};

struct TrackSegment
{
    int mapId = 0;
    QList<MapTrackPoint> points;
    QList<QString> pictures; // one per point
};

// "x,y" as two numbers; (0, 0) with fewer than two parts.
QPointF parseTrackPosition(const QString &text);
QPoint parseTrackPoint(const QString &text);

// Stops in time order (unordered ones are ordered here, stably) become
// segments: a stop at the same camera as the one before adds no point (its
// picture replaces that point's), a stop on no map is dropped, and a stop on
// another map than the open segment's starts a new segment.
QList<TrackSegment> buildTrackSegments(QList<TrackStop> stops);
