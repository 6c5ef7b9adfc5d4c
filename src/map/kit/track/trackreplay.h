#pragma once

// Replays the checked results of a search as a track over the electronic
// maps: the maps are asked without waiting, each result is placed where its
// camera sits (DaxClient's channel with its map fields), the stops become
// segments (tracksegments.h) and GisMapTrackReplayDialog shows them. Shared
// by the face searches and the plate search. A refusal comes back as the
// "TK_..." key of the tip to show.

#include "map/kit/track/tracksegments.h"

#include <QtCore/QDateTime>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <vector>

class GisMapTrackReplayDialog;
class QWidget;
class TelvarChannel;
class TelvarLocalMap;

// One checked result: its camera, when it was taken and its local picture.
struct TrackHit
{
    QString channelUid;
    QDateTime time;
    QString picture;
};

class TrackReplay : public QObject
{
    Q_OBJECT
public:
    // The dialog is made on first use as a child of dialogParent.
    explicit TrackReplay(QWidget *dialogParent);
    ~TrackReplay() override;

    // Asks the maps and shows the track of hits (in any order): shown() or
    // refused(tip key). A replay asked while one waits for its maps replaces it.
    void replay(const QList<TrackHit> &hits);
    GisMapTrackReplayDialog *dialog() const;

    // What a replay shows, without widgets or network: hits in time order
    // placed by their cameras. tipKey is empty when there is a track:
    // "TK_HaveNoMap" without maps, "TK_DeviceNotInMap" when a known camera
    // is on no listed map (the whole replay stops), "TK_CHANNEL_EMPTY" when
    // no hit names a known camera, "TK_ParamError" when no segment is left.
    struct Plan
    {
        QString tipKey;
        QMap<int, QString> mapUrls; // map picture (server path) by channel id
        QList<TrackSegment> segments;
    };
    using ChannelLookup = std::function<const TelvarChannel *(const QString &uid)>;
    static Plan plan(const QList<TrackHit> &hits, const std::vector<TelvarLocalMap> &maps,
                     const ChannelLookup &channelByUid);

    // The step interval and option the face searches show tracks with.
    static constexpr int kStep = 10;
    static constexpr int kOption = 0;

Q_SIGNALS:
    void shown();
    void refused(QString tipKey);

private:
    void show(const Plan &plan);

    QPointer<QWidget> m_parent;
    QPointer<GisMapTrackReplayDialog> m_dialog;
    quint64 m_ticket = 0;
};
