#pragma once

// The thermal snapshot taken at an alarm, for the two views that show it
// (ThermalOverTempPicViewWidget beside the processing dialog, WidgetBigPicView
// of the alarm lists): the channel must have an enabled snapshot strategy;
// of the first 20 snapshots of the request's window the earliest is taken
// and its picture downloaded into the picture cache.

#include "dm/thermalrecords.h"

#include <QtCore/QString>

#include <functional>

class QLabel;
class QObject;
class TelvarGetThermalSnapRequestMessage;

struct ThermalSnapShown
{
    TelvarThermalSnap snap;
    // Where the picture lands (inside the picture cache).
    QString localPath;
};

namespace thermalsnaploader {

// Asks the channel's strategy, then the snapshots of the request's window,
// and returns. done runs once, later (at once for a request without a
// channel), with an empty text when the picture's download was asked (its
// outcome then goes to downloaded), otherwise the text to show instead.
// Answers and the picture after wanted() turned false (a newer load of the
// view) change nothing and run nothing; none come once receiver is gone.
void load(TelvarGetThermalSnapRequestMessage request, QObject *receiver, ThermalSnapShown *shown,
          std::function<bool()> wanted, std::function<void(const QString &failure)> done,
          std::function<void(bool ok)> downloaded);

// load() for a view showing the picture in label: clears it, counts the
// view's loads in *newest (a member of receiver) so that only the newest
// one's answers count, shows a failure's text in label and the downloaded
// picture as showDownloaded does.
void loadInto(TelvarGetThermalSnapRequestMessage request, QObject *receiver, ThermalSnapShown *shown, int *newest,
              QLabel *label, const char *who, const char *unreadableKey);

// The picture of a finished download, stretched over label (a failed one
// shows the stand-in picture; who names the view in the log). A picture that
// cannot be read shows the text of unreadableKey when one is given.
void showDownloaded(bool ok, ThermalSnapShown *shown, QLabel *label, const char *who, const char *unreadableKey);

} // namespace thermalsnaploader
