/*
 * Collects unsent edits in maps keyed by id, so that repeated edits of one hot spot or camera end
 * up as a single request with the last state. Camera edits all pass through editChannel(), which
 * keeps the first state and updates the session's cached channel. save() sends a snapshot, and
 * each reply, good or bad, ends in answered(), which counts down and emits saved() after the last
 * one.
 */
#include "map/kit/model/mappendingedits.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/map/daxclientmapmanager.h"
#include "map/kit/model/maprules.h"
#include "message/mapmessages.h"

#include <QtCore/QDebug>

MapPendingEdits::MapPendingEdits(QObject *parent)
    : QObject(parent)
{
}

// Starts from the pending copy if there is one and uses the passed record only for the first move.
// Nothing outside m_maps changes, so a refusal or a discard has no record to restore.
void MapPendingEdits::moveSubMap(const TelvarLocalMap &map, const QPointF &position)
{
    TelvarLocalMap moved = m_maps.value(map.get_id(), map);
    moved.set_local_map_postion_x(position.x());
    moved.set_local_map_position_y(position.y());
    m_maps.insert(moved.get_id(), moved);
}

bool MapPendingEdits::editChannel(int channelId, const std::function<void(TelvarChannel &)> &edit)
{
    TelvarChannel *cached = SessionDevices::getChannelById(channelId);
    if (!cached) {
        qDebug() << "MapPendingEdits: channel" << channelId << "not found!";
        return false;
    }
    // Taken before the cache is overwritten, and only for the first pending edit. A second edit
    // would otherwise store the first one as the original.
    if (!m_originals.contains(channelId))
        m_originals.insert(channelId, *cached);
    // The pending version goes before the cached one, because after a refusal the cache holds the
    // original again while the edit still waits.
    TelvarChannel edited = m_cameras.value(channelId, *cached);
    edit(edited);
    *cached = edited;
    m_cameras.insert(channelId, edited);
    return true;
}

namespace {

// Touches the placement fields alone, so the channel's name, site and other data stay as cached.
void apply(TelvarChannel &c, const MapRules::ChannelPlacement &p)
{
    c.set_map_id(p.mapId);
    c.set_position(p.position);
    c.set_point1(p.point1);
    c.set_point2(p.point2);
}

} // namespace

bool MapPendingEdits::placeCamera(int channelId, int mapId, const QPointF &position)
{
    return editChannel(channelId, [&](TelvarChannel &c) { apply(c, MapRules::placedAt(mapId, position)); });
}

bool MapPendingEdits::moveCamera(int channelId, int mapId, const QPointF &position, const QPoint &point1,
                                 const QPoint &point2)
{
    return editChannel(channelId,
                       [&](TelvarChannel &c) { apply(c, MapRules::movedTo(mapId, position, point1, point2)); });
}

bool MapPendingEdits::removeCamera(int channelId)
{
    return editChannel(channelId, [&](TelvarChannel &c) { apply(c, MapRules::removed()); });
}

bool MapPendingEdits::save()
{
    if (isSaving() || !hasPending())
        return false;
    m_firstError.clear();
    // The reply handlers remove entries from the members, so the loops run over copies.
    const QMap<int, TelvarLocalMap> maps = m_maps;
    const QMap<int, TelvarChannel> cameras = m_cameras;
    // The full count is set before the first request goes out: with 2 maps and 3 cameras it is 5,
    // and an early reply cannot bring it to 0 while others are still to be sent.
    m_outstanding = maps.size() + cameras.size();
    for (const TelvarLocalMap &map : maps) {
        const int id = map.get_id();
        DAXClientMapManager::instance()->requestModifyMap(
                map, this,
                [this, id, map] {
                    // A later edit of the same hot spot stays pending.
                    if (m_maps.value(id).get_local_map_postion_x() == map.get_local_map_postion_x()
                        && m_maps.value(id).get_local_map_position_y() == map.get_local_map_position_y())
                        m_maps.remove(id);
                    answered(QString());
                },
                [this](const ClientRequestError &error) { answered(error.text()); });
    }
    for (const TelvarChannel &c : cameras) {
        TelvarModifyChannelRequestMessage request;
        request.setId(c.get_id());
        request.setMapId(c.get_map_id());
        request.setName(c.get_channel_name());
        request.setPoint1(c.get_point1());
        request.setPoint2(c.get_point2());
        request.setPosition(c.get_position());
        request.setSite(c.get_site());
        const int id = c.get_id();
        ClientRequest::send<TelvarModifyChannelResponseMessage>(
                request, this,
                [this, id, c](TelvarModifyChannelResponseMessage &) {
                    // The camera may have been edited again while the request was under way. Only
                    // if the pending placement still equals the one sent is the edit done;
                    // otherwise it waits for the next save().
                    const TelvarChannel now = m_cameras.value(id);
                    if (now.get_position() == c.get_position() && now.get_point1() == c.get_point1()
                        && now.get_point2() == c.get_point2() && now.get_map_id() == c.get_map_id()) {
                        m_cameras.remove(id);
                        m_originals.remove(id);
                    }
                    // Counted after the entry is removed, so a listener of saved() finds
                    // hasPending() up to date.
                    answered(QString());
                },
                [this, id](const ClientRequestError &error) {
                    // The cache shows what the server holds; the edit waits.
                    if (TelvarChannel *cached = SessionDevices::getChannelById(id))
                        if (m_originals.contains(id))
                            *cached = m_originals.value(id);
                    answered(error.text());
                });
    }
    return true;
}

// An empty error stands for an accepted edit. Only the first refusal's text is kept, and the
// others just count.
void MapPendingEdits::answered(const QString &error)
{
    if (!error.isEmpty() && m_firstError.isEmpty())
        m_firstError = error;
    if (--m_outstanding > 0)
        return;
    m_outstanding = 0;
    // The counter is already 0 and the text copied, so a slot of saved() may call save() again:
    // that clears m_firstError, but not the string being passed.
    const QString first = m_firstError;
    emit saved(first.isEmpty(), first);
}

void MapPendingEdits::discard()
{
    // A channel that is no longer cached is skipped. The restoring must come before m_originals is
    // cleared.
    for (auto it = m_originals.cbegin(); it != m_originals.cend(); ++it)
        if (TelvarChannel *cached = SessionDevices::getChannelById(it.key()))
            *cached = it.value();
    m_maps.clear();
    m_cameras.clear();
    m_originals.clear();
}
