// The map's cameras: their icons by channel type and each camera item's
// state, parts and moves.

#include "map/kit/canvas/gismapitems.h"
#include "map/kit/canvas/gismappaint_p.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "map/kit/canvas/gismapgraphwidget.h"

#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QLineF>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/QTimerEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>
#include <QtGui/QRadialGradient>
#include <QtCore/QCache>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QStaticText>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneMouseEvent>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <map>


using namespace gismappaint;

// ---- GisMapCameraIcons ------------------------------------------------------

const QString GisMapCameraIcons::kGroupIcon = kMapImages + QStringLiteral("map_devices_normal.png");
// Group icons are single pictures shared by all channel types, unlike the four per type that
// iconsOf() builds.
const QString GisMapCameraIcons::kGroupAlarmIcon = kMapImages + QStringLiteral("map_devices_alarm.png");

// Builds the four paths from one base name in the type table: a base of "cam" gives cam.png,
// cam_disabled.png, cam_alarm.png and cam_alarm2.png under kMapImages. A new type therefore needs
// all four files.
GisMapCameraIcons::Icons GisMapCameraIcons::iconsOf(int channelTypeId)
{
    const QString base = QString::fromLatin1(DeviceTypeTable::facts(channelTypeId).mapIcon);
    return {kMapImages + base + QStringLiteral(".png"), kMapImages + base + QStringLiteral("_disabled.png"),
            kMapImages + base + QStringLiteral("_alarm.png"), kMapImages + base + QStringLiteral("_alarm2.png")};
}

const GisMapCameraIcons::Icons &GisMapCameraIcons::sharedIconsOf(int channelTypeId)
{
    // Node-based: a set's address stays while others are added.
    static std::map<int, Icons> kept;
    // The paths are put together on the first request for a type and never erased, so the
    // reference handed out stays good for later callers.
    auto it = kept.find(channelTypeId);
    if (it == kept.end())
        it = kept.emplace(channelTypeId, iconsOf(channelTypeId)).first;
    return it->second;
}

QString GisMapCameraIcons::groupText(int count)
{
    // 99 gives "99", while 100 and above give "99+", so the text never grows past three
    // characters.
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}


// ---- GisMapItemIpc ------------------------------------------------------------

QString GisMapItemIpc::currentIcon() const
{
    switch (m_icon) {
    case kNormal:
        return m_icons->normal;
    case kDisabled:
        return m_icons->disabled;
    case kAlarm:
        return m_icons->alarm;
    case kAlarm2:
        return m_icons->alarm2;
    case kGroup:
        return GisMapCameraIcons::kGroupIcon;
    case kGroupAlarm:
        return GisMapCameraIcons::kGroupAlarmIcon;
    }
    // Reached only if m_icon holds a value outside the cases above.
    return m_icons->normal;
}

QColor GisMapItemIpc::sectorColor() const
{
    return m_red ? sectorRed() : sectorBlue();
}

void GisMapItemIpc::currentPosition(int &channelId, QPointF &scenePos) const
{
    channelId = m_channelId;
    scenePos = m_centre;
}

namespace {
// Until a state is applied everything shows, as made.
int modeOf(bool applied, const IpcShowState &shown)
{
    // The modes as the tests below read them: 0 is icon and name, 1 adds the sector, 2 shows
    // nothing, 3 is a group's icon without name or sector. -1 shows the same as 1.
    return applied ? shown.mode : -1;
}
bool withSector(int mode)
{
    return mode == -1 || mode == 1;
}
} // namespace

bool GisMapItemIpc::iconShown() const
{
    return modeOf(m_stateApplied, m_shown) != 2;
}

bool GisMapItemIpc::labelShown() const
{
    const int mode = modeOf(m_stateApplied, m_shown);
    return m_detail && (withSector(mode) || mode == 0);
}

bool GisMapItemIpc::sectorShown() const
{
    return m_sector && withSector(modeOf(m_stateApplied, m_shown));
}

bool GisMapItemIpc::pointsShown() const
{
    return m_sector && m_detail && withSector(modeOf(m_stateApplied, m_shown));
}

void GisMapItemIpc::changed()
{
    if (m_layer)
        m_layer->cameraChanged(this);
}

void GisMapItemIpc::report()
{
    // Edge points go out rounded to whole pixels, as measure() reads them. Only the move methods
    // report; setGisPosition() does not, so placing a camera from code is not announced as a move.
    if (m_layer)
        emit m_layer->cameraMoved(m_channelId, m_centre, m_first.toPoint(), m_second.toPoint());
}

void GisMapItemIpc::measure()
{
    if (!m_sector)
        return;
    const QLineF line1(m_centre, m_first.toPoint()), line2(m_centre, m_second.toPoint());
    // Turns to the middle of the sweep from the first point counter-clockwise to the second. Edges
    // at 30 and 90 degrees give 30 + 60 / 2 = 60, stored as -60 because QLineF counts
    // counter-clockwise and a painter turns clockwise. Swapping the points would measure the other
    // way round the circle.
    m_rotation = -(line1.angle() + line1.angleTo(line2) / 2);
}

void GisMapItemIpc::setGisPosition(QPointF scenePos)
{
    // Only the centre and the name move here; moveCentre() is the one that carries the edge points
    // along.
    m_centre = scenePos;
    m_labelAt = QPointF(scenePos.x() - 32, scenePos.y() + 25);
    if (m_layer)
        m_layer->notePlaceMoved();
    changed();
}

void GisMapItemIpc::setMovable(bool on)
{
    m_movable = int(on);
}

void GisMapItemIpc::setShowState(const IpcShowState &state)
{
    // An equal state changes nothing, so an icon in the middle of a blink is kept. A different one
    // sets the icon anew below.
    if (m_stateApplied && state.mode == m_shown.mode && state.count == m_shown.count && state.online == m_shown.online)
        return;
    // Read before m_shown is replaced, since labelShown() depends on it; the layer hears about
    // names only when the answer flips.
    const bool labelWas = labelShown();
    m_shown = state;
    m_stateApplied = true;
    if (state.mode == 3) {
        m_count = state.count;
        m_icon = kGroup;
    } else {
        m_icon = state.online ? kNormal : kDisabled;
    }
    if (m_layer && labelShown() != labelWas)
        m_layer->noteLabelsChanged();
    changed();
}

void GisMapItemIpc::setDetailShown(bool on)
{
    if (m_detail == on)
        return;
    m_detail = on;
    if (m_layer)
        m_layer->noteLabelsChanged();
    changed();
}

void GisMapItemIpc::startAlarm(int blinkCount)
{
    m_blinkCount = blinkCount;
    // A repeated alarm only restarts the count. The layer is told once per blink, not once per
    // call.
    if (!m_blinking) {
        m_blinking = true;
        if (m_layer)
            m_layer->blinkStarted(this);
    }
}

void GisMapItemIpc::stopAlarm()
{
    m_blinking = false;
    if (m_red) {
        m_red = false;
        changed();
    }
}

void GisMapItemIpc::blinkStep()
{
    // With a count of 2 a normal icon shows kAlarm, then kAlarm2, and the third call ends the
    // blink and puts kNormal back. A disabled icon matches none of the branches below and stays
    // while the count runs.
    if (m_blinkCount <= 0) {
        m_blinking = false;
        m_icon = isGroup() ? kGroup : kNormal;
        changed();
        return;
    }
    if (m_sector)
        m_red = !m_red;
    if (isGroup())
        m_icon = m_icon == kGroupAlarm ? kGroup : kGroupAlarm;
    else if (m_icon == kNormal || m_icon == kAlarm2)
        m_icon = kAlarm;
    else if (m_icon == kAlarm)
        m_icon = kAlarm2;
    --m_blinkCount;
    changed();
}

void GisMapItemIpc::moveCentre(QPointF position)
{
    // Taken before m_centre is overwritten. Both edge points shift by the same step, so the sector
    // keeps its radius and opening.
    const QPointF delta = position - m_centre;
    m_first += delta;
    m_second += delta;
    m_centre = position;
    measure();
    m_labelAt = QPointF(position.x() - 24, position.y() + 24);
    if (m_layer)
        m_layer->notePlaceMoved();
    changed();
    report();
}

void GisMapItemIpc::moveFirstPoint(QPointF position)
{
    // The other edge is worked out from its old place and the new position before measure() reads
    // both; measuring earlier would mix an old point with a new one.
    m_second = onCircle(m_centre, position, m_second);
    m_first = position;
    measure();
    changed();
    report();
}

void GisMapItemIpc::moveSecondPoint(QPointF position)
{
    m_first = onCircle(m_centre, position, m_first);
    m_second = position;
    measure();
    changed();
    report();
}

QRectF GisMapItemIpc::labelRect() const
{
    if (!labelShown() || m_shownName.isEmpty())
        return QRectF();
    const LabelFont &font = labelFont();
    return QRectF(m_labelAt + QPointF(kLabelMargin, kLabelMargin),
                  QSizeF(QFontMetricsF(font.font).horizontalAdvance(m_shownName), font.height));
}

// The layer clears and redraws no more than this rectangle, so it must cover whatever the camera
// draws; anything outside would leave traces. A camera showing nothing returns an empty one and is
// skipped.
QRectF GisMapItemIpc::drawnRect() const
{
    QRectF r;
    if (iconShown())
        r = QRectF(m_centre.x() - kIconReach, m_centre.y() - kIconReach, 2 * kIconReach, 2 * kIconReach);
    if (sectorShown()) {
        // The box of the whole circle, so the sector's direction does not matter: a radius of 100
        // gives a square of 206 a side.
        const double radius = QLineF(m_centre, m_first.toPoint()).length() + 3;
        r |= QRectF(m_centre.x() - radius, m_centre.y() - radius, 2 * radius, 2 * radius);
    }
    if (labelShown()) {
        const LabelFont &font = labelFont();
        // An upper bound without measuring the text: ten characters count as ten times font.widest
        // plus both margins.
        r |= QRectF(m_labelAt, QSizeF(m_name.size() * font.widest + 2 * kLabelMargin, font.height + 2 * kLabelMargin));
    }
    if (pointsShown())
        for (const QPointF &p : {m_first, m_second})
            r |= QRectF(p.x() - kBallReach, p.y() - kBallReach, 2 * kBallReach, 2 * kBallReach);
    return r;
}

GisMapItemIpc::Part GisMapItemIpc::partAt(const QPointF &scenePos) const
{
    // The points are tried before the icon, so one lying over it can still be grabbed; where the
    // two points overlap the second wins.
    if (pointsShown()) {
        if (kPointHit.contains(scenePos - m_second))
            return SecondPointPart;
        if (kPointHit.contains(scenePos - m_first))
            return FirstPointPart;
    }
    const QPointF d = scenePos - m_centre;
    // Far from the icon no turn is worked out: a hover asks every camera.
    if (iconShown() && std::abs(d.x()) <= kIconReach && std::abs(d.y()) <= kIconReach) {
        // Turns the offset back by the icon's rotation, so that one unturned shape, kIconHit,
        // serves every direction.
        const QPointF local = QTransform().rotate(-m_rotation).map(d);
        if (kIconHit.contains(local))
            return IconPart;
    }
    return NoPart;
}
