#pragma once

// The track replay dialog: a track, split into segments of consecutive
// points on one map, replayed segment by segment on the map canvas (a
// picture map or the GIS map) with the segment's cameras placed on it. A
// picture bubble walks straight lines from camera to camera, one step every
// 150 ms, showing the snapshot taken at the camera last reached. Map
// pictures missing from the local cache are downloaded first, one at a time.
//
// The replay is driven by the step timer and the buttons alone: a segment
// change is acted on when it is asked, nothing waits in a loop, and closing
// (or hiding) the dialog stops the timer.

#include "clientlib/widgets/zndialog.h"
#include "map/kit/track/tracksegments.h"

#include <QtCore/QMap>
#include <QtCore/QPointF>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

class GisMapGraphWidget;
class MapUtil;
class QLabel;
class QPushButton;

class GisMapTrackReplayDialog : public ZNDialog
{
    Q_OBJECT
public:
    enum MoveDirection { Forward = 0, Backward = 1 };
    enum ReplayState { Play = 0, Pause = 1 };
    // What the replay does at a segment's end.
    enum SegmentRequest { NextSegment = 0, PreviousSegment = 1, StaySegment = 2, FirstSegment = 3 };

    static constexpr int kStepMs = 150;

    explicit GisMapTrackReplayDialog(QWidget *parent = nullptr);
    ~GisMapTrackReplayDialog() override;

    // mapFiles: the map picture of each point's camera by channel id (empty:
    // the GIS map); segments with one snapshot per point; steps (at least 1)
    // intervals between two points; bubble kind 1 the wide bubble (plates),
    // else the square one. Replaces the track and shows the dialog, which
    // fetches the missing map pictures and starts at the first segment.
    void showTrack(const QMap<int, QString> &mapFiles, const QList<QList<MapTrackPoint>> &segments,
                   const QList<QList<QString>> &pictures, int steps, int bubbleKind);

    // The straight line from one point to the next: steps + 1 points, both
    // ends included, each coordinate truncated toward zero.
    static QList<QPointF> interpolate(const QPointF &from, const QPointF &to, int steps);

    // State, for tests and hosts.
    int segmentCount() const { return m_segments.size(); }
    int currentSegment() const { return m_segmentIndex; }
    int pathIndex() const { return m_pathIndex; }
    int pathSize() const { return m_path.size(); }
    bool isReplaying() const { return m_replaying; }
    bool isStepping() const { return m_stepTimer.isActive(); }
    QString shownPicture() const { return m_shownPicture; }
    GisMapGraphWidget *canvas() const { return m_canvas; }
    int pendingDownloads() const { return m_pending.size(); }

    void retranslateUi() override;
    void initForm() override;
    void doAfterWidgetShow() override;
    void shortcutClose() override;

Q_SIGNALS:
    // A segment is on the canvas, its path ready.
    void segmentLoaded(int index);
    // The operator is told something (the text as shown, its level).
    void messageShown(QString text, int level);

private Q_SLOTS:
    void on_pushButtonClose_clicked();
    void on_pushButtonPlay_clicked();
    void on_pushButtonPause_clicked();
    void on_pushButtonPrevious_clicked();
    void on_pushButtonNext_clicked();
    void on_pushButtonRefresh_clicked();
    void slotDownloadMapFinished(int state);
    void slotMove();
    void moveTo(int trackId);
    void move(MoveDirection direction);
    void switchState(ReplayState state);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void fetchNextPicture();
    void startReplay();
    void request(SegmentRequest request);
    void loadSegment(int index);
    void loadGisSegment(const QList<MapTrackPoint> &points);
    void loadPictureSegment(const QString &mapFile, const QList<MapTrackPoint> &points);
    void setPlaying(bool playing);
    void startStepping();
    void stopStepping();
    void message(const QString &text, int level);

    GisMapGraphWidget *m_canvas = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_icon = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_refresh = nullptr;
    QPushButton *m_play = nullptr;
    QPushButton *m_pause = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    MapUtil *m_mapUtil = nullptr;
    QTimer m_stepTimer;

    QMap<int, QString> m_mapFiles;
    QList<QList<MapTrackPoint>> m_segments;
    QList<QList<QString>> m_pictures;
    QList<QPointF> m_path;
    QStringList m_pending;
    QString m_shownPicture;
    int m_pathIndex = 0;
    int m_steps = 10;
    int m_bubbleKind = 0;
    int m_segmentIndex = 0;
    bool m_closing = false;
    bool m_autoPlay = true;
    bool m_replaying = false;
};
