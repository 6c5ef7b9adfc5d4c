/*
 * Names, finds and draws the pictures of thermal snapshots. A picture's name is worked out from
 * the snapshot's id unless the record stores one, and a requested name leads back to its record
 * through that id, then has to equal the name worked out for it. The drawing takes only the record
 * and its channel's name, so nothing random enters a picture. The file rule joins the two halves:
 * its check runs the lookup with the session's scope, and its drawing function repeats the lookup
 * without one. A separate one-time step clears the shared picture names of older demo records, so
 * that they get worked-out names too.
 */
#include "sim/simpicture.h"
#include "sim/simseeddraw.h"
#include "sim/handlers/thermal/snaps.h"

#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "dm/thermalrecords.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/thermal.h"
#include "sim/simcoreregistry.h"
#include "sim/simfilerules.h"
#include "sim/simhandlers.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QRadialGradient>

#include <cmath>
#include <vector>

namespace {

// The scenes below use fixed coordinates laid out for this size: the person's coat, for one,
// starts at 230 and is 250 high, which ends exactly at 480.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The measurement area (1 or 2) and the snapshot's place in its burst (1 to 3).
int areaOf(int id)
{
    // Changes every three ids, so the three snapshots of a burst share an area: ids 3, 4 and 5
    // give area 2, ids 6, 7 and 8 give area 1.
    return 1 + (id / 3) % 2;
}

// With areaOf this splits an id into burst and place: id 5 is area 2, place 3. Both go into the
// thermal picture's name, so changing either formula changes the names that snapOfPicture accepts.
int indexOf(int id)
{
    return 1 + (id % 3);
}

// Burnt in as the camera burns them: the time and the channel at the top
// left, the measured temperature at the bottom left.
void burnCaptions(QImage &image, const ST_MSGThermalSnapInfo &snap, const QString &channelName)
{
    constexpr int kScale = 2;
    simBurnText(image, QPoint(8, 8), QString::fromStdString(snap.get_snap_time()), kScale);
    simBurnText(image, QPoint(8, 8 + 10 * kScale), channelName, kScale);
    // The offsets grow with the scale: at scale 2 the channel's name starts at 28, and this line
    // at 480 - 8 - 18 = 454.
    simBurnText(image, QPoint(8, kHeight - 8 - 9 * kScale),
                QStringLiteral("%1\u00b0C").arg(double(snap.get_max_temperature()), 0, 'f', 1), kScale);
}

// Above it a reading is no body's: a measurement area's hot equipment.
constexpr double kBodyLimit = 42.0;

// Picks the scene for both pictures of a snapshot, so the visible and the thermal one always show
// the same subject. A reading of exactly 42.0 counts as equipment.
bool measuresABody(const ST_MSGThermalSnapInfo &snap)
{
    return snap.get_max_temperature() < kBodyLimit;
}

// What an area over its threshold watched: a fence with a cable cabinet,
// its top hot in the thermal picture.
QImage drawEquipment(const ST_MSGThermalSnapInfo &snap, bool thermal, const QString &channelName)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Moves the scene sideways by -60 to 59 pixels depending on the id: id 5 gives 185 % 120 - 60
    // = 5. The person's scenes use the same formula, so a snapshot's two pictures line up.
    const int shift = (snap.get_id() * 37) % 120 - 60;
    const QRect cabinet(250 + shift, 190, 140, 240);
    if (!thermal) {
        QLinearGradient sky(0, 0, 0, kHeight);
        sky.setColorAt(0, QColor(170, 190, 210));
        sky.setColorAt(1, QColor(110, 120, 110));
        p.fillRect(image.rect(), sky);
        p.setPen(QPen(QColor(70, 74, 78), 3));
        for (int x = 10; x < kWidth; x += 40)
            p.drawLine(x, 120, x, kHeight);
        p.drawLine(0, 140, kWidth, 140);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(128, 134, 140));
        p.drawRect(cabinet);
        p.setBrush(QColor(96, 100, 106));
        // The door panel: 10 pixels in from the top and sides and 120 up from the bottom, so 110
        // of the cabinet's 240 pixels high.
        p.drawRect(cabinet.adjusted(10, 10, -10, -cabinet.height() / 2));
    } else {
        QLinearGradient back(0, 0, kWidth, kHeight);
        back.setColorAt(0, QColor(20, 10, 80));
        back.setColorAt(1, QColor(50, 20, 120));
        p.fillRect(image.rect(), back);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 40, 110));
        p.drawRect(cabinet);
        const QPoint spot(cabinet.center().x(), cabinet.top() + 40);
        QRadialGradient hot(spot, 60);
        hot.setColorAt(0, QColor(255, 255, 230));
        hot.setColorAt(0.4, QColor(255, 200, 40));
        // The outermost stop is the cabinet's own colour at zero alpha, and the gradient's radius
        // equals the ellipse's, so the glow fades out without a visible rim.
        hot.setColorAt(1, QColor(150, 40, 110, 0));
        p.setBrush(hot);
        p.drawEllipse(spot, 60, 60);
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(spot.x() - 50, spot.y() - 40, 100, 80));
    }
    // The painter has to let go of the image before the captions are burnt in and the image is
    // returned.
    p.end();
    burnCaptions(image, snap, channelName);
    return image;
}

// A doorway with one person, the time and the channel's name burnt in.
QImage drawVisible(const ST_MSGThermalSnapInfo &snap, const QString &channelName)
{
    if (!measuresABody(snap))
        return drawEquipment(snap, false, channelName);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wall(0, 0, 0, kHeight);
    wall.setColorAt(0, QColor(196, 200, 206));
    wall.setColorAt(1, QColor(120, 124, 130));
    p.fillRect(image.rect(), wall);
    p.fillRect(QRect(180, 60, 280, 420), QColor(88, 72, 58));
    const int shift = (snap.get_id() * 37) % 120 - 60;
    // The modulo keeps the hue within the 0 to 359 that fromHsv accepts: id 7 gives 371 % 360 =
    // 11.
    const QColor coat = QColor::fromHsv((snap.get_id() * 53) % 360, 120, 150);
    p.setPen(Qt::NoPen);
    p.setBrush(coat);
    p.drawRoundedRect(QRect(250 + shift, 230, 140, 250), 40, 40);
    p.setBrush(QColor(224, 186, 160));
    p.drawEllipse(QPoint(320 + shift, 180), 48, 58);
    p.end();
    burnCaptions(image, snap, channelName);
    return image;
}

// The same scene in false colour: cool background, the body warm, its
// hottest point marked with the measured temperature.
QImage drawThermal(const ST_MSGThermalSnapInfo &snap, int area, const QString &channelName)
{
    if (!measuresABody(snap))
        return drawEquipment(snap, true, channelName);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, kWidth, kHeight);
    back.setColorAt(0, QColor(20, 10, 80));
    back.setColorAt(1, QColor(50, 20, 120));
    p.fillRect(image.rect(), back);
    const int shift = (snap.get_id() * 37) % 120 - 60;
    const QPoint head(320 + shift, 180);
    // Taken from the record's own flag, not from kBodyLimit: a person below 42 degrees can still
    // be over the threshold, and then gets a whiter face.
    const bool over = snap.get_over_temperature() != 0;
    QRadialGradient body(QPointF(320 + shift, 300), 200);
    body.setColorAt(0, QColor(230, 120, 30));
    body.setColorAt(1, QColor(90, 20, 110));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRoundedRect(QRect(250 + shift, 230, 140, 250), 40, 40);
    QRadialGradient face(head, 62);
    face.setColorAt(0, over ? QColor(255, 255, 230) : QColor(255, 220, 80));
    face.setColorAt(1, QColor(220, 60, 20));
    p.setBrush(face);
    p.drawEllipse(head, 48, 58);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(head.x() - 70, head.y() - 80, 140, 170));
    // The area's marker, one bar per area number, above the box.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int i = 0; i < area; ++i)
        p.drawRect(QRect(head.x() - 70 + 12 * i, head.y() - 100, 8, 14));
    // The colour scale.
    QLinearGradient scale(0, kHeight - 40, 0, 40);
    // The gradient runs from the bottom up, so stop 0, the coldest colour, is at the lower end of
    // the bar.
    scale.setColorAt(0, QColor(20, 10, 80));
    scale.setColorAt(0.6, QColor(220, 60, 20));
    scale.setColorAt(1, QColor(255, 255, 230));
    p.fillRect(QRect(kWidth - 30, 40, 14, kHeight - 80), scale);
    p.end();
    burnCaptions(image, snap, channelName);
    return image;
}

} // namespace

namespace simthermal {

// A stored name wins and is returned unchanged, whatever its folder. Otherwise id 5 gives
// "thermal/5-visible.jpg" and "thermal/5-Area2-3.jpg".
std::string snapPictureName(const ST_MSGThermalSnapInfo &snap, bool thermal)
{
    const std::string &stored = thermal ? snap.get_thermal_picture() : snap.get_visible_picture();
    if (!stored.empty())
        return stored;
    const QString folder = QLatin1String(kSnapPictureFolder);
    if (!thermal)
        return QStringLiteral("%1/%2-visible.jpg").arg(folder).arg(snap.get_id()).toStdString();
    return QStringLiteral("%1/%2-Area%3-%4.jpg")
            .arg(folder)
            .arg(snap.get_id())
            .arg(areaOf(snap.get_id()))
            .arg(indexOf(snap.get_id()))
            .toStdString();
}

int ownDemoSnapPictures(SimStore &store)
{
    // The marker is also set in stores that hold no demo, so the table is looked through at most
    // once per store.
    const QString marker = QStringLiteral("thermal_snap_pictures_own");
    if (!store.meta(marker).isEmpty())
        return 0;
    auto &snaps = store.table<ST_MSGThermalSnapInfo>(simcollection::kThermalSnap);
    std::vector<ST_MSGThermalSnapInfo> changed;
    if (store.meta(QStringLiteral("seeded")) == QLatin1String("demo")) {
        const std::string overview = "maps/overview.png";
        snaps.forEach([&](const ST_MSGThermalSnapInfo &s) {
            // One picture naming the overview is enough for both names to be cleared. Empty names
            // are what makes snapPictureName work them out.
            if (s.get_visible_picture() != overview && s.get_thermal_picture() != overview)
                return;
            // Copies are collected first and written after the loop, so the table is not changed
            // while forEach walks it.
            changed.push_back(s);
            changed.back().visible_picture.clear();
            changed.back().thermal_picture.clear();
        });
    }
    bool ok = true;
    if (!changed.empty())
        store.transaction([&] {
            // The update stands before "&& ok" so that it still runs for the remaining snapshots
            // after one has failed.
            for (const ST_MSGThermalSnapInfo &s : changed)
                ok = snaps.update(s) && ok;
        });
    if (!ok)
        qWarning() << "sim: the demo's thermal snapshots did not all take pictures of their own";
    store.setMeta(marker, QStringLiteral("1"));
    return int(changed.size());
}

void ownDemoSnapPictures(SimServer &server)
{
    ownDemoSnapPictures(server.store());
}

// Fills the names into a copy; the stored record keeps its empty fields and goes on having its
// names worked out.
ST_MSGThermalSnapInfo snapAnswer(const ST_MSGThermalSnapInfo &snap)
{
    ST_MSGThermalSnapInfo out = snap;
    out.visible_picture = snapPictureName(snap, false);
    out.thermal_picture = snapPictureName(snap, true);
    return out;
}

const ST_MSGThermalSnapInfo *snapOfPicture(SimStore &store, const SimScope *scope, const QString &name, bool *thermal)
{
    // "thermal/<id>-visible.jpg" or "thermal/<id>-Area<n>-<index>.jpg": found by the id.
    const QString prefix = QLatin1String(kSnapPictureFolder) + QLatin1Char('/');
    if (!name.startsWith(prefix) || !name.endsWith(QLatin1String(".jpg")))
        return nullptr;
    const QString file = name.mid(prefix.size());
    bool ok = false;
    // The text before the first dash must be a whole number: "5-Area2-3.jpg" gives 5, while
    // "5.jpg" has no dash, fails to convert and is refused.
    const int id = file.section(QLatin1Char('-'), 0, 0).toInt(&ok);
    if (!ok || id <= 0)
        return nullptr;
    const ST_MSGThermalSnapInfo *s = store.table<ST_MSGThermalSnapInfo>(simcollection::kThermalSnap).find(id);
    if (!s)
        return nullptr;
    // The id alone is not enough, the full name must match: "thermal/05-visible.jpg" finds
    // snapshot 5 but differs from its name and is refused, as is a wrong area or place.
    const std::string wanted = name.toStdString();
    const bool isThermal = snapPictureName(*s, true) == wanted;
    if (!isThermal && snapPictureName(*s, false) != wanted)
        return nullptr;
    // A non-zero result from the scope refuses the picture, in the same way as an unknown name, so
    // the caller cannot tell the two apart.
    if (scope && scope->channel(s->get_channel_uid()) != 0)
        return nullptr;
    // Written only on success; on a null return the caller's variable keeps its earlier value.
    if (thermal)
        *thermal = isThermal;
    return s;
}

QByteArray drawSnapPicture(SimStore &store, const QString &name)
{
    bool thermal = false;
    // No scope here: whether the session sees the channel is decided by the check in
    // registerSnapFiles.
    const ST_MSGThermalSnapInfo *s = snapOfPicture(store, nullptr, name, &thermal);
    if (!s)
        return QByteArray();
    const TelvarChannel *channel = simCore().channelByUid(store, s->get_channel_uid());
    // A snapshot whose channel is not found is still drawn, with an empty channel caption.
    const QString channelName = channel ? QString::fromStdString(channel->get_channel_name()) : QString();
    if (thermal)
        return simJpeg(drawThermal(*s, areaOf(s->get_id()), channelName));
    return simJpeg(drawVisible(*s, channelName));
}

void registerSnapFiles(SimHandlerRegistry &registry)
{
    const SimRight read{SimAccess::SignedIn,
                        {FunctionThermalSnapSearch, FunctionRealtimeAlarm, FunctionAlarmSearch,
                         FunctionOverTemperatureAlarm}};
    SimFileRule rule{QLatin1String(kSnapPictureFolder), read,
                     [](SimStore &store, const SimScope &scope, const QString &name) {
                         // Passes the session's scope, so this is where a picture of a channel the
                         // session does not see is turned down.
                         return snapOfPicture(store, &scope, name) != nullptr;
                     },
                     QString(), drawSnapPicture};
    // What a client may upload here is a scene's picture at most.
    rule.maxPicture = kSimMaxMapPicture;
    registry.addFileRule(std::move(rule));
}

} // namespace simthermal
