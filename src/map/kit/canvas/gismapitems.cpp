/*
 * Draws cameras and submap hot spots on a graphics-view map and turns the user's presses and drags
 * into signals. One GisMapItemIpc builds a camera's icon and name, and in its longer constructor
 * two range points and the sector between them, then keeps these aligned as one of them is
 * dragged. When the view supplies a camera layer, the parts become its children and the scene no
 * longer paints them: the layer does, into a picture it keeps. Each part reports its changes
 * through notifyLayer(), and the layer's next paint redraws either the touched rectangles or
 * everything.
 */
#include "map/kit/canvas/gismapitems.h"

#include "clientlib/core/daxclient.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/devicerecords.h"
#include "map/kit/canvas/gismapgraphwidget.h"

#include <QtCore/QDebug>
#include <QtCore/QHash>
#include <QtCore/QLineF>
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

namespace {

// Stands above the static icon paths further down that are built from it: statics of one source
// file are initialised in the order they are written.
const QString kMapImages = QStringLiteral(":/images/home/charts/map/");

// Tells a camera's layer that the part changed (the layer draws it).
void notifyLayer(QGraphicsItem *part);

// The icons are drawn often and change rarely.
const QImage &imageOf(const QString &path)
{
    // A path that fails to load is kept as a null image, so the file is tried once and callers
    // test isNull(). The result is a reference into the hash; both callers finish with it before
    // asking for another path.
    static QHash<QString, QImage> cache;
    auto it = cache.find(path);
    if (it == cache.end())
        // Premultiplied, as the painter blends it: converted once, not per draw.
        it = cache.insert(path, QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return *it;
}

void drawIcon(QPainter *painter, const QString &path)
{
    // The icon is centred on the origin, so an item's position is its middle and a rotation turns
    // it in place. The source rectangle is fixed at 48 by 48 pixels: a larger file would be
    // cropped to its top left corner, not shrunk.
    const QImage &image = imageOf(path);
    if (!image.isNull())
        painter->drawImage(QRectF(-24, -24, 48, 48), image, QRectF(0, 0, 48, 48));
}

// The layer a camera's parts join while the camera is being made.
GisMapCameraLayer *s_adoptingLayer = nullptr;

// A camera's part goes straight into its layer: added to the scene first,
// it would be a top-level item for a moment, a cost for thousands.
void addToScene(QGraphicsView *view, QGraphicsItem *item)
{
    // The adopting layer wins over the scene. With neither a layer nor a scene the item stays
    // unattached, and whoever made it still owns it.
    if (s_adoptingLayer)
        s_adoptingLayer->adopt(item);
    else if (view && view->scene())
        view->scene()->addItem(item);
}

// Scope guard around the making of a camera's parts; their constructors call addToScene() and find
// the layer there. A null layer is fine and means the plain scene. Scopes must not nest: the
// destructor clears the pointer and does not restore an outer one.
struct AdoptingLayer
{
    explicit AdoptingLayer(GisMapCameraLayer *layer) { s_adoptingLayer = layer; }
    ~AdoptingLayer() { s_adoptingLayer = nullptr; }
};

bool samePoint(const QPointF &a, const QPointF &b)
{
    // The tolerance applies to each axis by itself, so that rounding noise from coordinate mapping
    // does not count as a move.
    return std::abs(a.x() - b.x()) <= 1e-12 && std::abs(a.y() - b.y()) <= 1e-12;
}

} // namespace

// ---- GisMapGraphButton ----------------------------------------------------

GisMapGraphButton::GisMapGraphButton(QGraphicsView *view, QPointF position, int id, QString name)
    : m_view(view)
    , m_id(id)
    , m_name(std::move(name))
{
    // Has to come before addToScene(): setFlags() replaces the whole set, and after adoption it
    // would wipe ItemHasNoContents, so the scene would paint the button as well as the layer.
    // ItemSendsGeometryChanges is what makes itemChange() hear about moves.
    setFlags(ItemIsMovable | ItemSendsGeometryChanges);
    addToScene(view, this);
    // What a button draws is one shared picture: a cached copy of it per
    // item would only fill the pixmap cache, thousands of cameras over its
    // limit, and be drawn again each frame.
    setCacheMode(NoCache);
    setZValue(4);
    setPos(position);
}

QRectF GisMapGraphButton::boundingRect() const
{
    // Much larger than the ball, which is 10 units wide. The default shape is this rectangle, so a
    // press near the ball still grabs it.
    return QRectF(-25, -30, 50, 60);
}

namespace {

// The ball of a button, drawn once per state: a camera's two points are
// thousands on a full map.
void paintBall(QPainter *painter, bool sunken)
{
    QRadialGradient gradient(-3, -3, 10);
    if (sunken) {
        // The constructor put the focal point at (-3, -3) and setCenter() leaves it there, so both
        // are moved. The colour stops are swapped too, which puts the dark end in the middle.
        gradient.setCenter(3, 3);
        gradient.setFocalPoint(3, 3);
        QColor light = QColor(Qt::yellow).lighter(120), dark = QColor(Qt::darkYellow).lighter(120);
        light.setAlpha(100);
        dark.setAlpha(100);
        gradient.setColorAt(1, light);
        gradient.setColorAt(0, dark);
    } else {
        QColor light(Qt::yellow), dark(Qt::darkYellow);
        light.setAlpha(100);
        dark.setAlpha(100);
        gradient.setColorAt(0, light);
        gradient.setColorAt(1, dark);
    }
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter->setBrush(gradient);
    painter->setPen(QPen(Qt::black, 0.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawEllipse(-5, -5, 10, 10);
}

// The ball at twice its size, so that it stays sharp when zoomed in.
const QImage &ballImage(bool sunken)
{
    static const auto draw = [](bool down) {
        QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Scaling by 2 and then shifting by 6 maps the range -6 to 6 onto pixels 0 to 24. The ball
        // reaches 5 plus half of its 0.5 pen, so it fits with a margin for the smoothed edge.
        // paint() puts the picture back at 12 by 12 units.
        QPainter painter(&image);
        painter.scale(2, 2);
        painter.translate(6, 6);
        paintBall(&painter, down);
        return image;
    };
    static const QImage up = draw(false), down = draw(true);
    return sunken ? down : up;
}

} // namespace

void GisMapGraphButton::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(-6, -6, 12, 12), ballImage(option && (option->state & QStyle::State_Sunken)));
}

void GisMapGraphButton::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Set before anything else, since itemChange() treats a move as the user's only while this is
    // true. update() serves a button the scene paints itself; notifyLayer() serves one painted by
    // the layer and does nothing for the other kind.
    m_pressed = true;
    update();
    notifyLayer(this);
    if (event->button() == Qt::LeftButton)
        emit signalButtonPress(m_id);
    QGraphicsObject::mousePressEvent(event);
    // Kept when fixed too (the base ignores a press on an item that does not
    // move), so that its release and double click still reach it.
    event->accept();
}

void GisMapGraphButton::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    m_pressed = false;
    if (event->button() == Qt::LeftButton)
        emit signalRightButtonClicked(m_id);
    update();
    notifyLayer(this);
    QGraphicsObject::mouseReleaseEvent(event);
}

void GisMapGraphButton::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *)
{
    qDebug() << "GisMapGraphButton::mouseDoubleClickEvent";
    emit signalRightButtonDoubleClicked(m_id);
}

// Position signals come only from a pressed button. That keeps the slots of GisMapItemIpc from
// chasing each other: dragging one range point makes a slot call setPos() on the other, which is
// not pressed and so stays silent. The list of changes below names those that alter how the part
// looks or where it stands, and passes them to the layer.
QVariant GisMapGraphButton::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Moved by the user's drag, not by code.
    if (change == ItemPositionHasChanged && m_pressed)
        emit signalPositionChanged(pos());
    const QVariant result = QGraphicsObject::itemChange(change, value);
    if (change == ItemPositionHasChanged || change == ItemVisibleHasChanged || change == ItemRotationHasChanged
        || change == ItemTransformHasChanged || change == ItemScaleHasChanged || change == ItemOpacityHasChanged
        || change == ItemEnabledHasChanged || change == ItemSelectedHasChanged || change == ItemZValueHasChanged)
        notifyLayer(this);
    return result;
}

// ---- GisMapGraphicSubMapButton --------------------------------------------

GisMapGraphicSubMapButton::GisMapGraphicSubMapButton(QGraphicsView *view, QPointF position, int mapId, QString name)
    : GisMapGraphButton(view, position, mapId, std::move(name))
{
    // Its name is text: drawn once into the cache, and hot spots are few.
    setCacheMode(DeviceCoordinateCache);
    // Turns the plain position signal into one that also carries the map id, so a receiver of many
    // hot spots can tell them apart.
    connect(this, &GisMapGraphButton::signalPositionChanged, this, &GisMapGraphicSubMapButton::slotPositionChanged);
}

void GisMapGraphicSubMapButton::slotPositionChanged(QPointF position)
{
    emit signalSubMapInfoChanged(id(), position);
}

// The name below the icon gets more room than the icon, so that it is not cut.
QRectF GisMapGraphicSubMapButton::boundingRect() const
{
    // The icon takes y from -24 to 24 and the name the band from 24 to 44, which gives the height
    // of 68. Keep this in step with the text rectangle in paint(), or the item's cache cuts the
    // name.
    return QRectF(-60, -24, 120, 68);
}

void GisMapGraphicSubMapButton::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setPen(QPen(Qt::black, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    drawIcon(painter, kMapImages + QStringLiteral("map_map.png"));
    if (!name().isEmpty())
        painter->drawText(QRectF(-60, 24, 120, 20), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                          painter->fontMetrics().elidedText(name(), Qt::ElideRight, 120));
}

// ---- GisMapGraphIpcButton --------------------------------------------------

const QString GisMapGraphIpcButton::kGroupIcon = kMapImages + QStringLiteral("map_devices_normal.png");
const QString GisMapGraphIpcButton::kGroupAlarmIcon = kMapImages + QStringLiteral("map_devices_alarm.png");

// Builds four file names from one base by adding suffixes. Type 4, for example, gives
// map_deviceIPdome.png and the same name with _disabled, _alarm and _alarm2. A type without a case
// of its own gets the plain map_device set, so an unknown number still has an icon.
GisMapGraphIpcButton::Icons GisMapGraphIpcButton::iconsOf(int channelTypeId)
{
    QString base = QStringLiteral("map_device");
    switch (channelTypeId) {
    case 4:
        base = QStringLiteral("map_deviceIPdome");
        break;
    case 14:
        base = QStringLiteral("map_deviceThermoDetector");
        break;
    case 15:
    case 16:
        base = QStringLiteral("map_deviceFaceDetect");
        break;
    case 122:
    case 123:
        base = QStringLiteral("map_deviceFacePanel");
        break;
    case 999:
        base = QStringLiteral("map_deviceOtherDevice");
        break;
    default: // 1, 6, 9, 11, 13 and any other
        break;
    }
    return {kMapImages + base + QStringLiteral(".png"), kMapImages + base + QStringLiteral("_disabled.png"),
            kMapImages + base + QStringLiteral("_alarm.png"), kMapImages + base + QStringLiteral("_alarm2.png")};
}

GisMapGraphIpcButton::GisMapGraphIpcButton(QGraphicsView *view, QPointF position, int channelId, QString name,
                                           int channelTypeId)
    : GisMapGraphButton(view, position, channelId, std::move(name))
    , m_icons(iconsOf(0))
{
    // A type of zero or more is taken as given and saves the channel lookup. A negative one means
    // that the caller does not know it, and the client is asked. If the channel is not found
    // either, the default set from the initialiser list stays.
    if (channelTypeId >= 0)
        m_icons = iconsOf(channelTypeId);
    else if (const TelvarChannel *channel = DaxClient::instance()->getChannelById(channelId))
        m_icons = iconsOf(channel->get_channel_type_id());
    m_current = m_icons.normal;
}

QString GisMapGraphIpcButton::groupText(int count)
{
    // The badge has little room, so 99 is written out and 100 becomes "99+".
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

// The icon shown now is the only blink state. A single camera goes from normal to alarm, then
// alternates between alarm2 and alarm; a group alternates between its two icons. A single camera
// showing the disabled icon matches no branch and keeps it.
void GisMapGraphIpcButton::alarmBlinkStep()
{
    if (m_group)
        m_current = m_current == kGroupAlarmIcon ? kGroupIcon : kGroupAlarmIcon;
    else if (m_current == m_icons.normal || m_current == m_icons.alarm2)
        m_current = m_icons.alarm;
    else if (m_current == m_icons.alarm)
        m_current = m_icons.alarm2;
    update();
    notifyLayer(this);
}

void GisMapGraphIpcButton::alarmBlinkEnd()
{
    m_current = m_group ? kGroupIcon : m_icons.normal;
    update();
    notifyLayer(this);
}

void GisMapGraphIpcButton::showAsGroup(int count)
{
    // The count has to be stored with the flag, because paint() writes it over the icon whenever
    // m_group is set.
    m_count = count;
    m_group = true;
    m_current = kGroupIcon;
    update();
    notifyLayer(this);
}

// Also replaces an alarm icon in the middle of a blink, which is one reason why
// GisMapItemIpc::setShowState() skips a state it has already applied.
void GisMapGraphIpcButton::showAsSingle(bool online)
{
    m_group = false;
    m_current = online ? m_icons.normal : m_icons.disabled;
    update();
    notifyLayer(this);
}

QRectF GisMapGraphIpcButton::boundingRect() const
{
    return QRectF(-24, -24, 48, 48);
}

namespace {

// An icon turned and scaled as the painter would draw it, kept by icon,
// whole degree and scale in 1/64 steps: thousands of cameras on a map look
// in a few directions at one zoom, and a plain copy of a ready picture costs
// a fraction of a turned, smoothed draw.
struct TurnedKey
{
    QString path;
    int degrees;
    int scale;
    bool operator==(const TurnedKey &o) const { return degrees == o.degrees && scale == o.scale && path == o.path; }
};

uint qHash(const TurnedKey &key, uint seed = 0)
{
    // The scale part is at most 512, since drawTurnedIcon() refuses more than 8 times 64 steps.
    // That is below 4099, so two different pairs of degree and scale never give the same number
    // before the path's hash is mixed in.
    return ::qHash(key.path, seed) ^ uint(key.degrees * 4099 + key.scale);
}

// Draws the icon at the painter's origin from a ready copy; false where the
// painter's transform is more than a turn and an even scale.
bool drawTurnedIcon(QPainter *painter, const QString &path)
{
    // The limit is in bytes: each insert below gives width times height times 4 as its cost.
    // QCache deletes an object at once if its cost is over the whole limit. With the scale held to
    // 8 the largest picture is about 545 pixels wide, or 1.2 million bytes, so the copy is still
    // alive after insert().
    static QCache<TurnedKey, QPixmap> turned(16 * 1024 * 1024);
    const QTransform t = painter->worldTransform();
    if (t.type() > QTransform::TxRotate)
        return false;
    // The lengths of the transform's two axis vectors are the scales along x and y, whatever the
    // rotation. They have to agree within a millionth, as the key holds one scale only.
    const double sx = std::hypot(t.m11(), t.m12()), sy = std::hypot(t.m21(), t.m22());
    if (sx <= 0 || std::abs(sx - sy) > 1e-6 * sx || sx > 8)
        return false;
    // Adding 360 before the remainder brings negative angles into 0 to 359: -90 becomes 270. A
    // scale of 1.25 is kept as 80, read back below as 80 / 64. The minimum of 1 keeps a tiny zoom
    // from giving a scale of zero.
    const TurnedKey key{path, int(std::lround(std::atan2(t.m12(), t.m11()) * 180.0 / M_PI) + 360) % 360,
                        std::max(1, int(std::lround(sx * 64)))};
    QPixmap *copy = turned.object(key);
    if (!copy) {
        const QImage &image = imageOf(path);
        if (image.isNull())
            return false;
        const double scale = key.scale / 64.0;
        // The turned icon's bounds.
        const double turn = key.degrees * M_PI / 180.0;
        // A turned square needs its side times |cos| + |sin|. At 45 degrees and scale 1 that is 48
        // * 1.414, about 67.9, rounded up to 68; the 2 more leave a pixel on each side for
        // smoothing.
        const int side = int(std::ceil(48 * scale * (std::abs(std::cos(turn)) + std::abs(std::sin(turn))))) + 2;
        QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        p.translate(side / 2.0, side / 2.0);
        p.rotate(key.degrees);
        p.scale(scale, scale);
        p.drawImage(QRectF(-24, -24, 48, 48), image, QRectF(0, 0, 48, 48));
        p.end();
        copy = new QPixmap(QPixmap::fromImage(std::move(picture)));
        turned.insert(key, copy, side * side * 4);
    }
    // Only the painter's origin is mapped; turn and scale are already in the copy. Its middle goes
    // there: an origin at (100, 100) and a copy 70 pixels wide give a corner at (65, 65). Whole
    // pixels avoid a second smoothing. The transform is put back for whoever uses the painter
    // next.
    const QPointF at = t.map(QPointF(0, 0));
    const QPoint corner(int(std::lround(at.x() - copy->width() / 2.0)), int(std::lround(at.y() - copy->height() / 2.0)));
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(corner, *copy);
    painter->setWorldTransform(t);
    return true;
}

} // namespace

void GisMapGraphIpcButton::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // A group always takes the slower way below, because its count is written over the icon. A
    // single icon comes here too when drawTurnedIcon() refuses the transform or has no picture.
    if (!m_group && drawTurnedIcon(painter, m_current))
        return;
    painter->setPen(QPen(Qt::black, 0));
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    drawIcon(painter, m_current);
    if (m_group) {
        QFont font = painter->font();
        font.setPointSize(10);
        font.setWeight(75);
        painter->setFont(font);
        painter->setPen(QColor(255, 255, 255, 255));
        painter->drawText(QRectF(-24, -24, 36, 36), Qt::AlignCenter, groupText(m_count));
    }
}

// ---- GisMapMonitorArea ------------------------------------------------------

GisMapMonitorArea::GisMapMonitorArea(QGraphicsView *view, QGraphicsItem *icon, QGraphicsItem *first,
                                     QGraphicsItem *second)
    : m_view(view)
    , m_icon(icon)
    , m_first(first)
    , m_second(second)
{
    // The sector covers a lot of map, so presses have to pass through it to what lies beneath.
    setAcceptedMouseButtons(Qt::NoButton);
    setZValue(-1);
    addToScene(view, this);
    measure();
}

void GisMapMonitorArea::updateArea()
{
    if (!m_icon || !m_first || !m_second)
        return;
    // Must run before measure() changes m_bounds, or the scene's index would keep the old
    // rectangle. Call this after the icon and the points have been moved: it reads their positions
    // and does not follow them by itself.
    prepareGeometryChange();
    measure();
    notifyLayer(this);
}

QVariant GisMapMonitorArea::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionHasChanged || change == ItemVisibleHasChanged || change == ItemTransformHasChanged
        || change == ItemOpacityHasChanged)
        notifyLayer(this);
    return QGraphicsItem::itemChange(change, value);
}

// Works out the sector from where the three items stand and turns the icon to look along its
// middle. The results are stored, so paint() and boundingRect() need no mapping between items. The
// radius is the distance to the first point alone; GisMapItemIpc keeps the second at the same
// distance, apart from rounding.
void GisMapMonitorArea::measure()
{
    if (!m_icon || !m_first || !m_second)
        return;
    const QPointF o = mapFromItem(m_icon, 0, 0);
    const QPoint p1 = mapFromItem(m_first, 0, 0).toPoint();
    const QPoint p2 = mapFromItem(m_second, 0, 0).toPoint();
    // Compared before the old values are overwritten just below. The null bounds stand for the
    // first call, when the icon has to be turned whatever the stored points say.
    const bool changed = !samePoint(o, m_lastCentre) || p1 != m_lastFirst || p2 != m_lastSecond || m_bounds.isNull();
    m_lastCentre = o;
    m_lastFirst = p1;
    m_lastSecond = p2;
    const QLineF line1(o, p1), line2(o, p2);
    const double r = line1.length();
    // The pie's rectangle and its pen.
    m_bounds = QRectF(o.x() - r, o.y() - r, 2 * r, 2 * r).adjusted(-2, -2, 2, 2);
    // QLineF counts angles counter-clockwise and setRotation() turns clockwise, hence the minus.
    // With the first point to the right (0 degrees) and the second straight up (90), the middle is
    // 45 and the icon is turned by -45. Turning it only after a change spares the layer a needless
    // notice.
    if (changed)
        m_icon->setRotation(-(line1.angle() + line1.angleTo(line2) / 2));
}

void GisMapMonitorArea::setColor(const QColor &color)
{
    m_color = color;
    update();
    notifyLayer(this);
}


QRectF GisMapMonitorArea::boundingRect() const
{
    // Empty without the items the sector is made from, so that there is nothing to paint.
    if (!m_icon || !m_first || !m_second || !m_view)
        return {};
    return m_bounds;
}

namespace {

// The pie runs counter-clockwise from line1 to line2, so swapping the two lines gives the other
// part of the circle. drawPie() takes sixteenths of a degree: a start at 90 is passed as 1440.
void drawSector(QPainter *painter, const QPointF &o, const QLineF &line1, const QLineF &line2, const QColor &color)
{
    const double r = line1.length();
    const double span = line1.angleTo(line2);
    painter->setBrush(QBrush(color, Qt::Dense7Pattern));
    painter->setPen(color);
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter->drawPie(QRectF(o.x() - r, o.y() - r, int(2 * r), int(2 * r)), int(16 * line1.angle()), int(16 * span));
}

} // namespace

namespace {

// A sector as the painter would draw it, kept by radius in device pixels,
// start and span in sixteenths of a degree and colour: the patterned,
// smoothed pie costs tens of times a copy of its picture, and the cameras
// of a map share a few forms at one zoom.
struct SectorKey
{
    int radius;
    int start;
    int span;
    QRgb colour;
    bool operator==(const SectorKey &o) const
    {
        return radius == o.radius && start == o.start && span == o.span && colour == o.colour;
    }
};

uint qHash(const SectorKey &key, uint seed = 0)
{
    return ::qHash(qMakePair(qMakePair(key.radius, key.start), qMakePair(key.span, key.colour)), seed);
}

// Draws the sector around o from a ready copy; false where the painter's
// transform is more than an even scale, or the sector is too large to keep.
bool drawKeptSector(QPainter *painter, const QPointF &o, const QLineF &line1, const QLineF &line2,
                    const QColor &color)
{
    // The picture covers the pie's own bounds, not its whole circle: a
    // camera's sector is a small part of that.
    struct Kept
    {
        QPixmap picture;
        QPoint offset; // of the picture's corner from the sector's centre
    };
    // Costs are bytes here as well. With the radius held to 256 one picture stays near a megabyte,
    // far below the limit, so the copy is still valid after insert().
    static QCache<SectorKey, Kept> kept(32 * 1024 * 1024);
    const QTransform t = painter->worldTransform();
    // A turned or mirrored view would need the angle in the key too, so those go to drawSector().
    // The scale has to be positive and the same along both axes.
    if (t.type() > QTransform::TxScale || t.m11() <= 0 || std::abs(t.m11() - t.m22()) > 1e-6 * t.m11())
        return false;
    const double scale = t.m11();
    // The radius in the key is in device pixels: 100 units at a scale of 0.5 give 50.
    const int radius = int(std::lround(line1.length() * scale));
    if (radius > 256)
        return false;
    const SectorKey key{radius, int(16 * line1.angle()), int(16 * line1.angleTo(line2)), color.rgba()};
    Kept *copy = kept.object(key);
    if (!copy) {
        // Taken back from the rounded radius and not from line1, so that the picture depends on
        // the key's radius and not on the camera that happened to ask first. The two lines below
        // are likewise rebuilt from the key's angles.
        const double r = radius / scale;
        QPainterPath pie;
        pie.moveTo(0, 0);
        pie.arcTo(QRectF(-r, -r, 2 * r, 2 * r), key.start / 16.0, key.span / 16.0);
        pie.closeSubpath();
        // The 3 pixels more on each side take the pen and the smoothed edge. The corner of this
        // rectangle, counted from the centre, is kept as the offset: for a sector that opens up
        // and to the left it is negative on both axes.
        const QRect bounds = QTransform::fromScale(scale, scale).mapRect(pie.boundingRect()).toAlignedRect().adjusted(-3, -3, 3, 3);
        QImage picture(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        // Drawn as the scene would be: its pen scales with the view.
        p.translate(-bounds.topLeft());
        p.scale(scale, scale);
        QLineF first(QPointF(0, 0), QPointF(r, 0));
        first.setAngle(key.start / 16.0);
        QLineF second = first;
        second.setAngle((key.start + key.span) / 16.0);
        drawSector(&p, QPointF(0, 0), first, second, color);
        p.end();
        copy = new Kept{QPixmap::fromImage(std::move(picture)), bounds.topLeft()};
        kept.insert(key, copy, bounds.width() * bounds.height() * 4);
    }
    // The centre is rounded first and the whole-number offset added afterwards, so one picture
    // lands on full pixels wherever its camera stands.
    const QPointF at = t.map(o);
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(QPoint(int(std::lround(at.x())), int(std::lround(at.y()))) + copy->offset, copy->picture);
    painter->setWorldTransform(t);
    return true;
}

} // namespace

void GisMapMonitorArea::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_icon || !m_first || !m_second)
        return;
    // Uses the points stored by measure(), so the sector drawn always matches the bounds announced
    // to the scene, even if an item has moved and updateArea() has not run yet.
    const QPointF o = m_lastCentre;
    const QLineF line1(o, m_lastFirst), line2(o, m_lastSecond);
    if (!drawKeptSector(painter, o, line1, line2, m_color))
        drawSector(painter, o, line1, line2, m_color);
}

// ---- GisMapCameraLabel -----------------------------------------------------

namespace {
constexpr double kLabelMargin = 4;
}

GisMapCameraLabel::GisMapCameraLabel(const QString &text, const QColor &colour)
    : m_colour(colour)
    , m_font(QGuiApplication::font())
{
    setAcceptedMouseButtons(Qt::NoButton);
    // Set so that a name containing something like a tag is shown as written and not read as rich
    // text.
    m_text.setTextFormat(Qt::PlainText);
    m_text.setText(text);
    m_text.setPerformanceHint(QStaticText::AggressiveCaching);
}

QRectF GisMapCameraLabel::boundingRect() const
{
    // Measured when first asked: a zoomed-out map shows no names.
    if (m_bounds.isNull()) {
        // The margin is counted on both sides here and once as the offset in paint(); the two must
        // agree. The text and the font are set in the constructor, so one measurement lasts.
        const QFontMetricsF metrics(m_font);
        m_bounds = QRectF(0, 0, metrics.horizontalAdvance(m_text.text()) + 2 * kLabelMargin,
                          metrics.height() + 2 * kLabelMargin);
    }
    return m_bounds;
}

QVariant GisMapCameraLabel::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionHasChanged || change == ItemVisibleHasChanged || change == ItemTransformHasChanged
        || change == ItemOpacityHasChanged)
        notifyLayer(this);
    return QGraphicsItem::itemChange(change, value);
}

void GisMapCameraLabel::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setFont(m_font);
    painter->setPen(m_colour);
    painter->drawStaticText(QPointF(kLabelMargin, kLabelMargin), m_text);
}


// ---- GisMapCameraLayer -----------------------------------------------------

namespace {

// Side of a square cell in picture pixels. The cells tell which parts may reach into a rectangle
// without going through all of them.
constexpr int kCell = 128;
// More parts changed than one in this many: the picture is drawn whole.
constexpr int kChangedShare = 4;

void notifyLayer(QGraphicsItem *part)
{
    if (GisMapCameraLayer *layer = GisMapCameraLayer::of(part))
        layer->partChanged(part);
}

bool sameLinear(const QTransform &a, const QTransform &b)
{
    return a.m11() == b.m11() && a.m12() == b.m12() && a.m21() == b.m21() && a.m22() == b.m22();
}

} // namespace

// What the layer remembers between two paints. The part pointers, rectangles and cells hold only
// while full is false: adding or removing a child sets it, and drawAll() rebuilds the lists before
// they are used again. All the lists are addressed by a part's place in parts.
struct GisMapCameraLayer::Cache
{
    bool full = true;
    // Set with the first request and cleared by paint(), so thousands of changed parts between two
    // paints cost a single update().
    bool updateAsked = false;
    QImage picture;
    // The view's transform without its translation, and the translation's
    // fraction of a pixel: a picture pixel is then a device pixel.
    QTransform linear;
    QPointF phase;
    // The picture's rectangle in the view's pixels, the whole translation left out.
    QRect area;
    // The parts in stacking order as at the last whole drawing, their
    // rectangles in the picture (empty: hidden or outside) and the cells.
    QVector<QGraphicsItem *> parts;
    QHash<const QGraphicsItem *, int> index;
    QVector<QRect> rects;
    int columns = 0;
    int rows = 0;
    QVector<QVector<int>> cells;
    // isChanged keeps a part from entering the changed list twice when it is both moved and
    // turned.
    QVector<char> isChanged;
    QVector<int> changed;
};

GisMapCameraLayer::GisMapCameraLayer()
    : m_cache(std::make_unique<Cache>())
{
    setAcceptedMouseButtons(Qt::NoButton);
    // Above the tiles and the picture, below the hot spots.
    setZValue(3);
}

GisMapCameraLayer::~GisMapCameraLayer() = default;

// ItemHasNoContents stops the scene from painting the part, while it can still be clicked.
// ItemSendsGeometryChanges makes its itemChange() report moves, without which the picture would go
// stale. Becoming a child also makes the layer the part's owner and marks the picture for a whole
// redraw.
void GisMapCameraLayer::adopt(QGraphicsItem *part)
{
    part->setFlag(ItemHasNoContents);
    part->setFlag(ItemSendsGeometryChanges);
    part->setParentItem(this);
}

GisMapCameraLayer *GisMapCameraLayer::of(const QGraphicsItem *part)
{
    // The type number is tested before the static_cast, so a part lying directly in the scene, or
    // under some other parent, gives null and notifyLayer() does nothing.
    QGraphicsItem *parent = part ? part->parentItem() : nullptr;
    return parent && parent->type() == GisMapItemType::CameraLayer ? static_cast<GisMapCameraLayer *>(parent)
                                                                   : nullptr;
}

void GisMapCameraLayer::setBounds(const QRectF &bounds)
{
    if (bounds == m_bounds)
        return;
    prepareGeometryChange();
    m_bounds = bounds;
}

QRectF GisMapCameraLayer::boundingRect() const
{
    return m_bounds;
}

QPainterPath GisMapCameraLayer::shape() const
{
    // Clicks and searches by point find the cameras' own items.
    return {};
}

// Asks for a whole redraw at the next paint. Nothing is drawn here, so it may be called in a loop.
void GisMapCameraLayer::invalidate()
{
    m_cache->full = true;
    if (!m_cache->updateAsked) {
        m_cache->updateAsked = true;
        update();
    }
}

void GisMapCameraLayer::partChanged(QGraphicsItem *part)
{
    Cache &c = *m_cache;
    if (!c.full) {
        // While a whole redraw is pending, single changes need no noting. A part that is not in
        // the index has no rectangle to repair, so it calls for a whole redraw instead.
        const int i = c.index.value(part, -1);
        if (i < 0)
            c.full = true;
        else if (!c.isChanged[i]) {
            c.isChanged[i] = 1;
            c.changed.append(i);
        }
    }
    if (!c.updateAsked) {
        c.updateAsked = true;
        update();
    }
}

QVariant GisMapCameraLayer::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // The stored part pointers and stacking order no longer hold once a child comes or goes. A
    // part removed from the scene leaves its parent first, so its pointer is not used again after
    // it is deleted.
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange)
        invalidate();
    return QGraphicsItem::itemChange(change, value);
}

// Leads from the part's own coordinates to pixels of the kept picture: to the scene, through the
// view's scale and turn, then by the fraction of a pixel and back by the picture's corner. With a
// phase of 0.3 and an area starting at -500, the shift is 500.3. It fits the screen only while the
// layer itself lies untransformed at the scene's origin.
QTransform GisMapCameraLayer::partTransform(const QGraphicsItem *part) const
{
    const Cache &c = *m_cache;
    return part->sceneTransform() * c.linear
            * QTransform::fromTranslate(c.phase.x() - c.area.x(), c.phase.y() - c.area.y());
}

QRect GisMapCameraLayer::partRect(int index) const
{
    const Cache &c = *m_cache;
    const QGraphicsItem *part = c.parts.at(index);
    if (!part->isVisible())
        return {};
    // Clipped to the picture, so the cell numbers worked out from the rectangle are never
    // negative. The 2 pixels more cover smoothing that spills over the bounds; without them a
    // repaired rectangle could leave stray edges behind.
    const QRect r = partTransform(part).mapRect(part->boundingRect()).toAlignedRect().adjusted(-2, -2, 2, 2);
    return r.intersected(QRect(QPoint(0, 0), c.area.size()));
}

// A part is listed in each cell that it touches: a rectangle from x 100 to 159 enters columns 0
// and 1. removeFromCells() walks the same cells, so it has to be given the very rectangle used
// here, the one kept in rects.
void GisMapCameraLayer::placeInCells(int index, const QRect &rect)
{
    Cache &c = *m_cache;
    if (rect.isEmpty())
        return;
    for (int row = rect.top() / kCell; row <= rect.bottom() / kCell && row < c.rows; ++row)
        for (int column = rect.left() / kCell; column <= rect.right() / kCell && column < c.columns; ++column)
            c.cells[row * c.columns + column].append(index);
}

void GisMapCameraLayer::removeFromCells(int index, const QRect &rect)
{
    Cache &c = *m_cache;
    if (rect.isEmpty())
        return;
    for (int row = rect.top() / kCell; row <= rect.bottom() / kCell && row < c.rows; ++row)
        for (int column = rect.left() / kCell; column <= rect.right() / kCell && column < c.columns; ++column)
            c.cells[row * c.columns + column].removeOne(index);
}

void GisMapCameraLayer::drawPart(QPainter &painter, int index)
{
    QGraphicsItem *part = m_cache->parts.at(index);
    QStyleOptionGraphicsItem option;
    option.state = QStyle::State_None;
    if (part->isEnabled())
        option.state |= QStyle::State_Enabled;
    if (part->isSelected())
        option.state |= QStyle::State_Selected;
    option.exposedRect = part->boundingRect();
    option.rect = option.exposedRect.toAlignedRect();
    // The painter's state is saved because one painter serves many parts, each setting its own
    // font, pen and transform. applyChanges() also relies on its clip outliving this call.
    painter.save();
    painter.setTransform(partTransform(part));
    painter.setOpacity(part->effectiveOpacity());
    part->paint(&painter, &option, nullptr);
    painter.restore();
}

// Rebuilds the lists and the whole picture. paint() must have set linear, phase and area before,
// as partRect() and drawPart() place everything by them. childItems() returns the parts in
// stacking order, so the index of a part also says when it is drawn.
void GisMapCameraLayer::drawAll()
{
    Cache &c = *m_cache;
    c.full = false;
    ++m_fullDraws;
    const QList<QGraphicsItem *> children = childItems();
    c.parts = children.toVector();
    c.index.clear();
    c.index.reserve(c.parts.size());
    for (int i = 0; i < c.parts.size(); ++i)
        c.index.insert(c.parts.at(i), i);
    // Rounded up, so that a last partial column still has its cells: a width of 1600 needs 13
    // columns of 128.
    c.columns = (c.area.width() + kCell - 1) / kCell;
    c.rows = (c.area.height() + kCell - 1) / kCell;
    c.cells = QVector<QVector<int>>(c.columns * c.rows);
    c.rects = QVector<QRect>(c.parts.size());
    c.isChanged = QVector<char>(c.parts.size(), 0);
    c.changed.clear();
    if (c.picture.size() != c.area.size())
        c.picture = QImage(c.area.size(), QImage::Format_ARGB32_Premultiplied);
    // Needed for a reused picture and for a new one alike, since QImage does not clear its memory.
    c.picture.fill(Qt::transparent);
    QPainter painter(&c.picture);
    for (int i = 0; i < c.parts.size(); ++i) {
        c.rects[i] = partRect(i);
        if (c.rects.at(i).isEmpty())
            continue;
        placeInCells(i, c.rects.at(i));
        drawPart(painter, i);
    }
}

// Repairs only what has changed in the kept picture. If that would cost too much it sets full and
// returns, and paint() then calls drawAll(). Giving up halfway is harmless, as drawAll() replaces
// each list touched here.
void GisMapCameraLayer::applyChanges()
{
    Cache &c = *m_cache;
    if (c.changed.isEmpty())
        return;
    // With 1000 parts, 250 changed ones are repaired one by one, while 251 give 1004 and have the
    // whole picture drawn.
    if (c.changed.size() * kChangedShare > c.parts.size()) {
        c.full = true;
        return;
    }
    // The rectangles the changed parts left and entered, each drawn again
    // with the parts that reach into it (found through the cells).
    QVector<QRect> dirty;
    for (int i : qAsConst(c.changed)) {
        c.isChanged[i] = 0;
        // The old rectangle is read before it is replaced: it is the place to be wiped and the key
        // to the cells that list the part. A part that only changed its look has equal rectangles
        // and adds one dirty entry; one that was hidden adds just the old.
        const QRect before = c.rects.at(i);
        const QRect now = partRect(i);
        if (before != now) {
            removeFromCells(i, before);
            placeInCells(i, now);
            c.rects[i] = now;
        }
        if (!before.isEmpty())
            dirty.append(before);
        if (!now.isEmpty() && now != before)
            dirty.append(now);
    }
    c.changed.clear();
    QVector<QVector<int>> drawn(dirty.size());
    qint64 work = 0;
    for (int d = 0; d < dirty.size(); ++d) {
        const QRect &rect = dirty.at(d);
        QVector<int> &parts = drawn[d];
        for (int row = rect.top() / kCell; row <= rect.bottom() / kCell && row < c.rows; ++row)
            for (int column = rect.left() / kCell; column <= rect.right() / kCell && column < c.columns; ++column)
                for (int i : c.cells.at(row * c.columns + column))
                    if (c.rects.at(i).intersects(rect))
                        parts.append(i);
        // A part reaching over several cells was found several times. Sorting puts equal indexes
        // next to each other for unique() and also brings back the stacking order, as the index
        // follows it.
        std::sort(parts.begin(), parts.end());
        parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
        work += parts.size();
    }
    // Crowded places drawn again part by part can cost more than the whole.
    if (work > c.parts.size()) {
        c.full = true;
        return;
    }
    QPainter painter(&c.picture);
    for (int d = 0; d < dirty.size(); ++d) {
        const QRect &rect = dirty.at(d);
        painter.setTransform(QTransform());
        // Without the clip, a part that only reaches into the rectangle would be drawn again over
        // its own pixels outside it, and its see-through edges would grow darker. Source mode is
        // needed to wipe: blending a transparent colour over the old picture would change nothing.
        painter.setClipRect(rect);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        for (int i : qAsConst(drawn.at(d)))
            drawPart(painter, i);
    }
}

void GisMapCameraLayer::paintDirect(QPainter *painter)
{
    // Printing, a scaled device or a picture of the scene: each part drawn
    // as the scene would.
    const QTransform world = painter->worldTransform();
    // Uses none of the kept picture, so it works for any scale and leaves the pending changes for
    // the next paint in the view.
    for (QGraphicsItem *part : childItems()) {
        if (!part->isVisible())
            continue;
        QStyleOptionGraphicsItem option;
        option.state = part->isEnabled() ? QStyle::State_Enabled : QStyle::State_None;
        option.exposedRect = part->boundingRect();
        option.rect = option.exposedRect.toAlignedRect();
        painter->save();
        painter->setWorldTransform(part->sceneTransform() * world);
        painter->setOpacity(part->effectiveOpacity());
        part->paint(painter, &option, nullptr);
        painter->restore();
    }
}

// Draws the kept picture into the view, bringing it up to date first. The picture reaches half a
// view beyond each edge, so panning is a copy until the view leaves it, while a zoom always draws
// it anew.
void GisMapCameraLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *widget)
{
    Cache &c = *m_cache;
    c.updateAsked = false;
    const QTransform world = painter->worldTransform();
    // The kept picture pairs its pixels with those of a widget, so without a widget, or on a
    // device with another pixel ratio, the parts are drawn directly.
    if (!widget || painter->device()->devicePixelRatioF() != 1.0) {
        paintDirect(painter);
        return;
    }
    const QTransform linear(world.m11(), world.m12(), world.m21(), world.m22(), 0, 0);
    const QRect widgetRect(QPoint(0, 0), widget->size());
    // The view's move since the picture was drawn, to the nearest pixel: a
    // scaled view pans by fractions of one.
    QPoint whole(int(std::lround(world.dx() - c.phase.x())), int(std::lround(world.dy() - c.phase.y())));
    // For a view 800 wide, drawn at a shift of 100.3, the area runs from -500 to 1099. At 350.3
    // the view covers -350 to 449 and the picture is reused; at 600.3 it starts at -600, outside,
    // and a whole redraw follows.
    if (!c.full && (!sameLinear(linear, c.linear) || !c.area.contains(widgetRect.translated(-whole))))
        c.full = true;
    // Comes after the check above, since repairing a picture about to be thrown away is wasted. It
    // may set full itself, which is why full is tested again.
    if (!c.full)
        applyChanges();
    if (c.full) {
        // Splits the shift into whole pixels and a rest: 100.3 gives 100 and a phase of 0.3, and
        // -0.25 gives -1 and 0.75. The phase is drawn into the picture, so the copy below moves by
        // whole pixels only.
        whole = QPoint(int(std::floor(world.dx())), int(std::floor(world.dy())));
        c.linear = linear;
        c.phase = QPointF(world.dx() - whole.x(), world.dy() - whole.y());
        const QRect view = widgetRect.translated(-whole);
        c.area = view.adjusted(-view.width() / 2, -view.height() / 2, view.width() / 2, view.height() / 2);
        drawAll();
    }
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawImage(c.area.topLeft() + whole, c.picture);
    painter->restore();
}

// ---- GisMapItemIpc ------------------------------------------------------------

GisMapItemIpc::GisMapItemIpc(QGraphicsView *view, QPointF position, int channelId, QString name, int channelTypeId)
    : QObject(view)
    , m_view(view)
    , m_channelId(channelId)
{
    build(position, std::move(name), channelTypeId);
}

GisMapItemIpc::GisMapItemIpc(QGraphicsView *view, QPointF position, QPoint point1, QPoint point2, int channelId,
                             QString name, int channelTypeId)
    : QObject(view)
    , m_view(view)
    , m_firstPos(point1)
    , m_secondPos(point2)
    , m_channelId(channelId)
{
    // Makes the icon and the name, and has to come first because the area needs the icon. Its own
    // adopting scope has ended when it returns, so the one opened next is not nested.
    build(position, name, channelTypeId);
    const AdoptingLayer adopting(cameraLayer());
    m_first = new GisMapGraphButton(view, point1, 0, QString());
    m_second = new GisMapGraphButton(view, point2, 0, QString());
    m_area = new GisMapMonitorArea(view, m_icon, m_first, m_second);
    connect(m_first, &GisMapGraphButton::signalPositionChanged, this, &GisMapItemIpc::slotFirstPointPositionChanged);
    connect(m_second, &GisMapGraphButton::signalPositionChanged, this, &GisMapItemIpc::slotSecondPointPositionChanged);
}

// Deletes none of the graphics items: they belong to the scene or the layer. removeFromScene() is
// the way to take them along.
GisMapItemIpc::~GisMapItemIpc() = default;

void GisMapItemIpc::build(QPointF position, QString name, int channelTypeId)
{
    m_centre = position;
    const AdoptingLayer adopting(cameraLayer());
    m_icon = new GisMapGraphIpcButton(m_view, position, m_channelId, name, channelTypeId);
    // Maps are light: the theme's light text would vanish on them.
    m_label = new GisMapCameraLabel(name, QColor(0x1f, 0x2a, 0x37));
    // The name is a part of its own and not a child of the icon, so that it stays level when
    // measure() turns the icon. In return, each method that moves the icon has to move the name
    // too.
    m_label->setPos(position.x() - 24, position.y() + 24);
    addToScene(m_view, m_label);
    connect(m_icon, &GisMapGraphButton::signalRightButtonDoubleClicked, this, &GisMapItemIpc::slotRightButtonDoubleClicked);
    connect(m_icon, &GisMapGraphButton::signalPositionChanged, this, &GisMapItemIpc::slotCenterPositionChanged);
    connect(m_icon, &GisMapGraphButton::signalButtonPress, this, &GisMapItemIpc::slotButtonPress);
}

GisMapCameraLayer *GisMapItemIpc::cameraLayer() const
{
    // Null for any other kind of view; the parts then go straight into the view's scene.
    auto *canvas = qobject_cast<GisMapGraphWidget *>(m_view);
    return canvas ? canvas->cameraLayer() : nullptr;
}

void GisMapItemIpc::currentPosition(int &channelId, QPointF &scenePos)
{
    channelId = m_channelId;
    // The icon's place counts while there is one, and the stored centre is brought in line with
    // it. After forgetItems() the last known centre is still given.
    scenePos = m_icon ? m_icon->scenePos() : m_centre;
    if (!samePoint(scenePos, m_centre))
        m_centre = scenePos;
}

void GisMapItemIpc::setGisPosition(QPointF scenePos)
{
    if (m_icon)
        m_icon->setPos(scenePos);
    if (m_label)
        m_label->setPos(scenePos.x() - 32, scenePos.y() + 25);
    // Set by hand, because setPos() from code makes an unpressed icon emit nothing and
    // slotCenterPositionChanged() does not run. For the same reason no change is reported.
    m_centre = scenePos;
}

void GisMapItemIpc::setMovable(bool on)
{
    if (m_movable == int(on))
        return;
    m_movable = int(on);
    if (m_icon) {
        m_icon->setCursor(Qt::PointingHandCursor);
        m_icon->setToolTip(on ? QString() : AppLanguageTr::translate(QStringLiteral("TK_CannotMoveIPC")));
        // Only dragging is switched: a fixed icon still takes presses and double clicks, as its
        // press handler accepts the event itself.
        m_icon->setFlag(QGraphicsItem::ItemIsMovable, on);
    }
    for (GisMapGraphButton *point : {m_first, m_second})
        if (point)
            point->setFlag(QGraphicsItem::ItemIsMovable, on);
}

void GisMapItemIpc::setShowState(const IpcShowState &state)
{
    if (!m_icon)
        return;
    // A repeated state is dropped, or each refresh would reset the icon and break a running blink.
    // m_stateApplied lets the first state through even when it equals the initial values.
    if (m_stateApplied && state.mode == m_shown.mode && state.count == m_shown.count && state.online == m_shown.online)
        return;
    m_shown = state;
    m_stateApplied = true;
    applyVisibility();
    if (state.mode == 3)
        m_icon->showAsGroup(state.count);
    else
        m_icon->showAsSingle(state.online);
}

void GisMapItemIpc::setDetailShown(bool on)
{
    if (m_detail == on)
        return;
    m_detail = on;
    applyVisibility();
}

void GisMapItemIpc::applyVisibility()
{
    // Until a state is applied everything shows, as made.
    const int mode = m_stateApplied ? m_shown.mode : -1;
    // Mode -1 or 1 shows everything, 0 the icon and name, 2 nothing, and 3 the icon alone, drawn
    // as a group. Turning detail off hides the name and the two points but leaves the sector.
    const bool withSector = mode == -1 || mode == 1;
    if (m_icon)
        m_icon->setVisible(mode != 2);
    if (m_label)
        m_label->setVisible(m_detail && (withSector || mode == 0));
    if (m_area)
        m_area->setVisible(withSector);
    for (GisMapGraphButton *point : {m_first, m_second})
        if (point)
            point->setVisible(m_detail && withSector);
}

// A new alarm during a running one replaces its timer and count. The first step comes one interval
// later: a count of 2 gives two steps, and the third tick ends the blinking.
void GisMapItemIpc::startAlarm(int blinkCount)
{
    if (m_blinkTimer)
        killTimer(m_blinkTimer);
    m_blinkTimer = startTimer(kBlinkMs, Qt::CoarseTimer);
    m_blinkCount = blinkCount;
}

void GisMapItemIpc::stopAlarm()
{
    if (m_blinkTimer)
        killTimer(m_blinkTimer);
    // Zero stands for no timer. Ids are used again once killed, so a stale one could be killed by
    // mistake in the next startAlarm().
    m_blinkTimer = 0;
    if (m_area)
        m_area->setColor(QColor(QStringLiteral("blue")));
}

void GisMapItemIpc::timerEvent(QTimerEvent *event)
{
    // Ticks of other timers on this object are left to the base class.
    if (event->timerId() != m_blinkTimer)
        return QObject::timerEvent(event);
    if (!m_icon)
        return;
    if (m_blinkCount <= 0) {
        killTimer(m_blinkTimer);
        m_blinkTimer = 0;
        m_icon->alarmBlinkEnd();
        return;
    }
    if (m_area)
        m_area->setColor(m_area->color() == QColor(QStringLiteral("blue")) ? QColor(QStringLiteral("red"))
                                                                            : QColor(QStringLiteral("blue")));
    m_icon->alarmBlinkStep();
    --m_blinkCount;
}

void GisMapItemIpc::removeFromScene()
{
    if (!m_view)
        return;
    QGraphicsScene *scene = m_view->scene();
    // Takes the pointer by reference to clear it after the delete, so a second call, or any later
    // method, finds null and skips the part. Leaving the scene first also tells the layer that its
    // child is gone.
    const auto drop = [scene](auto *&item) {
        if (!item)
            return;
        if (scene && item->scene() == scene)
            scene->removeItem(item);
        delete item;
        item = nullptr;
    };
    drop(m_icon);
    drop(m_first);
    drop(m_second);
    drop(m_area);
    drop(m_label);
}

// Lets go of the items without deleting them, for when their owner destroys them. The methods here
// test each pointer, so they can still be called.
void GisMapItemIpc::forgetItems()
{
    m_icon = nullptr;
    m_first = nullptr;
    m_second = nullptr;
    m_area = nullptr;
    m_label = nullptr;
}

void GisMapItemIpc::report()
{
    // The centre keeps its fraction while the points are rounded here and only here: (10.6, 20.4)
    // is sent as (11, 20). The stored values stay exact, so repeated drags do not add up rounding.
    emit signalIpcInfoChanged(m_channelId, m_centre, m_firstPos.toPoint(), m_secondPos.toPoint());
}

void GisMapItemIpc::slotCenterPositionChanged(QPointF position)
{
    // Taken before m_centre is overwritten. Shifting both points by the same step keeps radius and
    // direction: a centre moved from (100, 100) to (110, 95) takes a point at (200, 100) to (210,
    // 95). The points are placed before updateArea(), which reads them from the items.
    const QPointF delta = position - m_centre;
    m_firstPos += delta;
    m_secondPos += delta;
    if (m_first)
        m_first->setPos(m_firstPos);
    if (m_second)
        m_second->setPos(m_secondPos);
    if (m_area)
        m_area->updateArea();
    m_centre = position;
    if (m_label)
        m_label->setPos(position.x() - 24, position.y() + 24);
    report();
}

namespace {
// other moved along its ray from centre to the distance of moved.
QPointF onCircle(const QPointF &centre, const QPointF &moved, const QPointF &other)
{
    // With the centre at (0, 0), a point moved to (30, 40) gives a radius of 50, and another at
    // (0, 10) goes to (0, 50).
    const double radius = QLineF(centre, moved).length();
    QLineF ray(centre, other);
    // A point lying on the centre has no direction to keep, and the line could not be stretched,
    // so it is put to the right of the centre.
    if (ray.length() <= 1e-12)
        return centre + QPointF(radius, 0);
    ray.setLength(radius);
    return ray.p2();
}
} // namespace

// Dragging the first point sets the radius for both: the second keeps its direction and takes over
// the new distance. The first item already stands at its new place when this runs, so only the
// other one is moved before the sector is measured.
void GisMapItemIpc::slotFirstPointPositionChanged(QPointF position)
{
    m_secondPos = onCircle(m_centre, position, m_secondPos);
    if (m_second)
        m_second->setPos(m_secondPos);
    m_firstPos = position;
    if (m_area)
        m_area->updateArea();
    report();
}

// The mirror case: here the first point follows. It has to be in place before updateArea(), as the
// sector's radius is measured to the first point.
void GisMapItemIpc::slotSecondPointPositionChanged(QPointF position)
{
    m_firstPos = onCircle(m_centre, position, m_firstPos);
    if (m_first)
        m_first->setPos(m_firstPos);
    m_secondPos = position;
    if (m_area)
        m_area->updateArea();
    report();
}

void GisMapItemIpc::slotRightButtonDoubleClicked(int)
{
    emit signalIpcDoubleClicked(m_channelId);
}

void GisMapItemIpc::slotButtonPress(int channelId)
{
    emit signalIpcButtonPress(channelId);
}
