#include "map/kit/track/trackreplay.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "map/kit/track/gismaptrackreplaydialog.h"
#include "dm/devicerecords.h"
#include "dm/maprecords.h"
#include "message/mapmessages.h"

#include <QtCore/QDebug>

#include <algorithm>

TrackReplay::TrackReplay(QWidget *dialogParent) : QObject(dialogParent), m_parent(dialogParent) {}

TrackReplay::~TrackReplay() = default;

GisMapTrackReplayDialog *TrackReplay::dialog() const
{
    return m_dialog.data();
}

TrackReplay::Plan TrackReplay::plan(const QList<TrackHit> &hits, const std::vector<TelvarLocalMap> &maps,
                                    const ChannelLookup &channelByUid)
{
    Plan out;
    if (maps.empty()) {
        out.tipKey = QStringLiteral("TK_HaveNoMap");
        return out;
    }
    QList<TrackHit> ordered = hits;
    std::stable_sort(ordered.begin(), ordered.end(), [](const TrackHit &a, const TrackHit &b) {
        if (a.time.isValid() != b.time.isValid())
            return !a.time.isValid();
        return a.time < b.time;
    });
    const auto mapOf = [&](int id) -> const TelvarLocalMap * {
        const auto it = std::find_if(maps.begin(), maps.end(), [id](const TelvarLocalMap &m) { return m.get_id() == id; });
        return it == maps.end() ? nullptr : &*it;
    };
    QList<TrackStop> stops;
    for (const TrackHit &hit : ordered) {
        const TelvarChannel *channel = channelByUid ? channelByUid(hit.channelUid) : nullptr;
        if (!channel) {
            qCritical().noquote() << "TrackReplay: channel null !!!! uid :" << hit.channelUid;
            continue;
        }
        const TelvarLocalMap *map = channel->get_map_id() > 0 ? mapOf(channel->get_map_id()) : nullptr;
        if (!map) {
            out.tipKey = QStringLiteral("TK_DeviceNotInMap");
            out.mapUrls.clear();
            return out;
        }
        // A GIS map has no picture: its points replay over the tiles.
        out.mapUrls.insert(channel->get_id(), map->get_local_map_type() == TelvarLocalMap::kGisMap
                                                      ? QString()
                                                      : QString::fromStdString(map->get_map_file()));
        TrackStop stop;
        stop.channelId = channel->get_id();
        stop.channelName = QString::fromStdString(channel->get_channel_name());
        stop.mapId = map->get_id();
        stop.position = QString::fromStdString(channel->get_position());
        stop.point1 = QString::fromStdString(channel->get_point1());
        stop.point2 = QString::fromStdString(channel->get_point2());
        stop.picture = hit.picture;
        stop.time = hit.time;
        stops << stop;
    }
    if (stops.isEmpty()) {
        out.tipKey = QStringLiteral("TK_CHANNEL_EMPTY");
        return out;
    }
    out.segments = buildTrackSegments(stops);
    if (out.segments.isEmpty())
        out.tipKey = QStringLiteral("TK_ParamError");
    return out;
}

void TrackReplay::replay(const QList<TrackHit> &hits)
{
    if (m_ticket)
        ClientRequest::cancel(m_ticket);
    m_ticket = ClientRequest::send<TelvarGetMapResponseMessage>(
            TelvarGetMapRequestMessage(), this,
            [this, hits](TelvarGetMapResponseMessage &answer) {
                m_ticket = 0;
                const Plan planned = plan(hits, answer.get_maps(), [](const QString &uid) {
                    return static_cast<const TelvarChannel *>(SessionDevices::getChannelByUid(uid));
                });
                if (!planned.tipKey.isEmpty()) {
                    Q_EMIT refused(planned.tipKey);
                    return;
                }
                show(planned);
            },
            [this](const ClientRequestError &error) {
                m_ticket = 0;
                qWarning() << "TrackReplay: maps not read:" << error.code();
                Q_EMIT refused(QStringLiteral("TK_HaveNoMap"));
            });
}

void TrackReplay::show(const Plan &plan)
{
    if (!m_dialog)
        m_dialog = new GisMapTrackReplayDialog(m_parent);
    QList<QList<MapTrackPoint>> segments;
    QList<QList<QString>> pictures;
    for (const TrackSegment &segment : plan.segments) {
        segments << segment.points;
        pictures << segment.pictures;
    }
    m_dialog->showTrack(plan.mapUrls, segments, pictures, kStep, kOption);
    Q_EMIT shown();
}
