#pragma once

// The clock the media service draws into its pictures, shared with the
// record download service (sim/media/simrecordservice.h).

#include <QtCore/QString>

#undef signals
#include <gst/gst.h>

// Draws name and the record time into the textoverlay element: start plus
// the timestamp of each frame, in seconds since the epoch.
void simMediaDrawRecordTime(GstElement *overlay, const QString &name, qint64 start);
