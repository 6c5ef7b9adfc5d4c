#pragma once

// The track replay dialog: each segment of a track on its map's picture,
// its points numbered in track order, joined, each with the snapshot taken
// there. A plain stand-in behind the call the map pages will keep: the map
// pictures are downloaded into the cache once and drawn scaled to fit; the
// operator steps through the segments.

#include "clientlib/widgets/zndialog.h"
#include "common/tracksegments.h"

#include <QtCore/QHash>
#include <QtCore/QMap>

class QLabel;
class QPushButton;
class TrackMapView;

class GisMapTrackReplayDialog : public ZNDialog
{
    Q_OBJECT
public:
    explicit GisMapTrackReplayDialog(QWidget *parent = nullptr);
    ~GisMapTrackReplayDialog() override;

    // mapUrls: the map picture (server path) of each point's camera by
    // channel id; segments with the snapshot of each point; the step
    // interval and option are kept for the replay. Replaces the track,
    // starts at its first segment and shows the dialog.
    void showTrack(const QMap<int, QString> &mapUrls, const QList<QList<MapTrackPoint>> &segments,
                   const QList<QList<QString>> &pictures, int step, int option);

    int segmentCount() const { return m_segments.size(); }
    int currentSegment() const { return m_current; }
    // The local file of the segment's map picture (empty until it came).
    QString mapFileOf(int segment) const;
    void showSegment(int index);

Q_SIGNALS:
    // A map picture came (or failed) and the view was drawn again.
    void mapLoaded(QString remote, bool ok);

protected:
    void retranslateUi() override;

private:
    QString remoteOf(int segment) const;
    void fetch(const QString &remote);
    void mapArrived(const QString &remote, const QString &local, bool ok);

    QMap<int, QString> m_mapUrls;
    QList<QList<MapTrackPoint>> m_segments;
    QList<QList<QString>> m_pictures;
    int m_current = 0;
    int m_step = 10;
    int m_option = 0;
    // Remote map picture -> local file once downloaded ("" while on its way).
    QHash<QString, QString> m_maps;

    QLabel *m_title;
    QLabel *m_page;
    QPushButton *m_prev;
    QPushButton *m_next;
    QPushButton *m_close;
    TrackMapView *m_view;
};
