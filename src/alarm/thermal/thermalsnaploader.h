#pragma once

// The thermal snapshot taken at an alarm, for the two views that show it
// (ThermalOverTempPicViewWidget beside the processing dialog, WidgetBigPicView
// of the alarm lists): the channel must have an enabled snapshot strategy;
// of the first 20 snapshots of the request's window the earliest is taken
// and its picture downloaded into the picture cache.

#include "dm/thermalrecords.h"

#include <QtCore/QString>

#include <functional>

class FileTransStateEvent;
class QEvent;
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
// channel), with an empty text when a download was queued (its
// FileTransStateEvent reaches receiver with &shown as user data), otherwise
// the text to show instead. Answers after wanted() turned false (a newer
// load of the view) change nothing and run nothing; none come once receiver
// is gone.
void load(TelvarGetThermalSnapRequestMessage request, QObject *receiver, ThermalSnapShown *shown,
          std::function<bool()> wanted, std::function<void(const QString &failure)> done);

// load() for a view showing the picture in label: clears it, counts the
// view's loads in *newest (a member of receiver) so that only the newest
// one's answers count, and shows a failure's text in label.
void loadInto(TelvarGetThermalSnapRequestMessage request, QObject *receiver, ThermalSnapShown *shown, int *newest,
              QLabel *label);

// The picture of a finished download, stretched over label (a failed one
// shows the stand-in picture; who names the view in the log). A picture that
// cannot be read shows the text of unreadableKey when one is given. Progress
// and events without user data change nothing.
void showDownloaded(FileTransStateEvent *event, ThermalSnapShown *shown, QLabel *label, const char *who,
                    const char *unreadableKey);

// For a view's event(): true (and the event accepted) for a transfer state,
// which goes to showDownloaded.
bool takeTransferEvent(QEvent *event, ThermalSnapShown *shown, QLabel *label, const char *who,
                       const char *unreadableKey);

} // namespace thermalsnaploader
