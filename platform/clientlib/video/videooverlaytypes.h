#pragma once

// What the configuration windows draw over the video: the values of the
// drawing kinds and line directions, and the shapes given and read back, in
// the video's own pixel coordinates.

#include <QtCore/QMetaType>
#include <QtCore/QPointF>
#include <QtGui/QPolygonF>

#include <vector>

enum DrawType
{
    DrawType_Point = 101,       // points (up to the maximum of points)
    DrawType_Line = 102,        // lines of two points
    DrawType_Polygon = 104,     // closed polygons (up to the maximum of areas)
    DrawType_TripWire = 105,    // a line with a crossing direction
    DrawType_DoubleWire = 106,  // two lines with directions
    DrawType_CountLine = 110,   // a counting line with a direction
    DrawType_None = 112,        // nothing is drawn yet
};

enum Direct
{
    Direct_AtoB = 201,
    Direct_BtoA = 202,
    Direct_Both = 203,
};

// A line with the direction in which crossing it counts. Given to the
// overlay, direct is a Direct value or its code 0, 1, 2 (AtoB, BtoA, Both);
// read back from it, always the code. flag is the caller's and travels with
// the line.
struct TripWireRegion
{
    QPointF start;
    QPointF end;
    int direct = Direct_Both;
    bool flag = false;
    bool operator==(const TripWireRegion &o) const
    {
        return start == o.start && end == o.end && direct == o.direct && flag == o.flag;
    }
};

// Two lines crossed one after the other.
struct MultiTripWireRegion
{
    TripWireRegion first;
    TripWireRegion second;
    bool operator==(const MultiTripWireRegion &o) const { return first == o.first && second == o.second; }
};

namespace videooverlay {
// The motion-detection grid: 22 columns by 18 rows over the whole picture;
// cell n is row n / 22, column n % 22.
constexpr int kGridColumns = 22;
constexpr int kGridRows = 18;
} // namespace videooverlay
