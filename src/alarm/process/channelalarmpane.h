#pragma once

// A channel alarm in the processing dialog: its title line (time, device,
// alarm), the channel's clip asked of the dialog's player (live for a pushed
// alarm, the 30 s around it otherwise), and for a thermal camera's
// temperature alarm its preset, area and temperatures, the jump that turns
// the camera to the preset, and the thermal snapshots of the 20 s after the
// alarm behind a button over the clip. Lines of an earlier alarm never stay.

#include "clientlib/device/znptzctrlmanager.h"
#include "dm/alarmrecords.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class QLabel;
class QPushButton;
class QWidget;
class ThermalOverTempPicViewWidget;

class ChannelAlarmPane : public QObject
{
    Q_OBJECT
public:
    struct Widgets
    {
        QLabel *title = nullptr;
        QLabel *preset = nullptr;
        QLabel *jump = nullptr;
        QLabel *temperatures = nullptr;
        // The clip's player; the snapshots' button lies over it.
        QWidget *player = nullptr;
    };

    // The snapshots open beside the dialog.
    ChannelAlarmPane(const Widgets &widgets, QWidget *dialog);
    ~ChannelAlarmPane() override;

    void show(const TelvarAlarmMessage &alarm, bool live);
    // Turns the alarm's camera to its preset; nothing waits for the answer.
    void turnToPreset(const TelvarAlarmMessage &alarm);
    void hideSnapshotButton();
    void closeSnapshots();
    // Keeps the snapshots' button in the player's top right corner.
    void placeSnapshotButton();

Q_SIGNALS:
    // Window, channel id, play type (32 live, 16 the recorded clip), start,
    // position, end ("yyyy-MM-dd hh:mm:ss"), stream type.
    void playWndVideo(const int &window, const int &channelId, const int &playType, const QString &start,
                      const QString &position, const QString &end, const int streamType);

private:
    void showThermalLines(const TelvarAlarmMessage &alarm);
    void toggleSnapshots();

    Widgets m_widgets;
    QWidget *m_dialog;
    QPushButton *m_snapButton = nullptr;
    // A window of its own (no parent), deleted with the pane.
    ThermalOverTempPicViewWidget *m_snapViewer = nullptr;
    // The thermal snapshots around the alarm shown: channel, start, end.
    QString m_snapChannel;
    QString m_snapStart;
    QString m_snapEnd;
    ZNPTZCtrlManager m_ptz;
};
