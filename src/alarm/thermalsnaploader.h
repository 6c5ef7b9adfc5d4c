#pragma once

// The thermal snapshot taken at an alarm, for the two views that show it
// (ThermalOverTempPicViewWidget beside the processing dialog, WidgetBigPicView
// of the alarm lists): the channel must have an enabled snapshot strategy;
// of the first 20 snapshots of the request's window the earliest is taken
// and its picture downloaded into the picture cache.

#include "dm/thermalrecords.h"

#include <QtCore/QString>

class QObject;
class TelvarGetThermalSnapRequestMessage;

struct ThermalSnapShown
{
    TelvarThermalSnap snap;
    // Where the picture lands (inside the picture cache).
    QString localPath;
};

namespace thermalsnaploader {

// Empty when a download was queued (its FileTransStateEvent reaches
// receiver with &shown as user data); otherwise the text to show instead.
QString load(TelvarGetThermalSnapRequestMessage request, QObject *receiver, ThermalSnapShown *shown);

} // namespace thermalsnaploader
