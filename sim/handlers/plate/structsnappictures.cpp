// The structured snapshots' pictures, drawn from the record when first
// fetched: the scene (a lane with the vehicle and its plate, or a pavement
// with the person) and the card cut from it (the plate, or the target).

#include "sim/handlers/plate.h"
#include "sim/handlers/plate/structsnaps_p.h"

#include "message/platemessages.h"
#include "sim/records/structsnaprecords.h"
#include "sim/simseeddraw.h"

#include <QtCore/QHash>
#include <QtCore/QRect>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace simplate {

namespace {

// A record's target box is used as pixel coordinates in this frame, with no scaling. Changing the
// size therefore moves the lane line, the pavement and the time stamp, but leaves the boxes where
// they were.
constexpr int kSceneWidth = 640;
constexpr int kSceneHeight = 360;

// A 5 x 7 dot font for the plates and the time stamp: the simulator runs
// without a GUI application, so it has no fonts to draw text with. Each
// glyph is seven rows of five bits, the highest bit leftmost.
struct Glyph
{
    char c;
    unsigned char rows[7];
};

// Row value 17 is 10001 in bits, so it sets the two outer dots, and 31 sets all five. There are
// capitals only, so text must be upper-cased before the lookup.
const Glyph kGlyphs[] = {
        {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},     {'2', {14, 17, 1, 2, 4, 8, 31}},
        {'3', {31, 2, 4, 2, 1, 17, 14}},     {'4', {2, 6, 10, 18, 31, 2, 2}},    {'5', {31, 16, 30, 1, 1, 17, 14}},
        {'6', {6, 8, 16, 30, 17, 17, 14}},   {'7', {31, 1, 2, 4, 8, 8, 8}},      {'8', {14, 17, 17, 14, 17, 17, 14}},
        {'9', {14, 17, 17, 15, 1, 2, 12}},   {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}},
        {'C', {14, 17, 16, 16, 16, 17, 14}}, {'D', {28, 18, 17, 17, 17, 18, 28}}, {'E', {31, 16, 16, 30, 16, 16, 31}},
        {'F', {31, 16, 16, 30, 16, 16, 16}}, {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}},
        {'I', {14, 4, 4, 4, 4, 4, 14}},      {'J', {7, 2, 2, 2, 2, 18, 12}},     {'K', {17, 18, 20, 24, 20, 18, 17}},
        {'L', {16, 16, 16, 16, 16, 16, 31}}, {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}},
        {'O', {14, 17, 17, 17, 17, 17, 14}}, {'P', {30, 17, 17, 30, 16, 16, 16}}, {'Q', {14, 17, 17, 17, 21, 18, 13}},
        {'R', {30, 17, 17, 30, 20, 18, 17}}, {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},
        {'U', {17, 17, 17, 17, 17, 17, 14}}, {'V', {17, 17, 17, 17, 17, 10, 4}},  {'W', {17, 17, 17, 21, 21, 21, 10}},
        {'X', {17, 17, 10, 4, 10, 17, 17}},  {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},
        {'-', {0, 0, 0, 31, 0, 0, 0}},       {':', {0, 12, 12, 0, 12, 12, 0}},   {'.', {0, 0, 0, 0, 0, 12, 12}},
};

// Draws text in dots of dot pixels from the top left corner; unknown
// characters are blanks.
void drawDots(QPainter &p, const QString &text, QPoint at, int dot, const QColor &color)
{
    for (const QChar qc : text.toUpper()) {
        // A character outside Latin-1 becomes 0 here, which matches no glyph, so it is left blank
        // like a space.
        const char c = qc.toLatin1();
        for (const Glyph &g : kGlyphs) {
            if (g.c != c)
                continue;
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g.rows[row] & (16 >> col))
                        p.fillRect(at.x() + col * dot, at.y() + row * dot, dot, dot, color);
        }
        // A cell is six dots wide, five for the glyph and one for the gap. The step is taken for
        // blanks too, which keeps the text in line with dotsWidth.
        at.rx() += 6 * dot;
    }
}

// The width drawDots takes for text.
int dotsWidth(const QString &text, int dot)
{
    // The gap after the last character is not counted: eight characters in dots of 2 take (6 * 8 -
    // 1) * 2 = 94 pixels.
    return text.isEmpty() ? 0 : (6 * int(text.size()) - 1) * dot;
}

QColor vehicleColor(int code)
{
    static const QColor colors[] = {QColor(40, 80, 200),   QColor(230, 200, 40), QColor(20, 20, 24),
                                    QColor(240, 240, 240), QColor(40, 160, 60),  QColor(200, 30, 30),
                                    QColor(128, 128, 128), QColor(120, 50, 160), QColor(240, 150, 190),
                                    QColor(120, 70, 30),   QColor(40, 200, 200), QColor(90, 110, 100)};
    // The bound 12 is the length of the table and must change with it. Any other code gets the
    // same grey-green as the last entry.
    return code >= 0 && code < 12 ? colors[code] : QColor(90, 110, 100);
}

QRect targetOf(const TelvarSnapRetrieval &info)
{
    return QRect(info.get_target_x(), info.get_target_y(), info.get_target_width(), info.get_target_height());
}

QRect plateRect(const QRect &car)
{
    // drawScene paints the plate in this box and drawCard cuts it out of the same one, so both
    // must keep using this function.
    return simStructSnapPlateBox(car);
}

QImage drawScene(const TelvarSnapRetrieval &info)
{
    // A new QImage holds uninitialised pixels, so each branch below fills the whole frame before
    // it draws anything else.
    QImage image(kSceneWidth, kSceneHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect box = targetOf(info);
    if (isVehicleKind(info.get_image_type())) {
        // A lane seen from above the gate, the vehicle's front in the box.
        p.fillRect(image.rect(), QColor(70, 74, 78));
        p.setPen(QPen(QColor(230, 230, 230), 4, Qt::DashLine));
        p.drawLine(kSceneWidth / 2, 0, kSceneWidth / 2, kSceneHeight);
        const QColor body = vehicleColor(firstOf(info.get_vehicle().get_colors()));
        p.setPen(QPen(body.darker(160), 3));
        p.setBrush(body);
        p.drawRoundedRect(box, 18, 18);
        p.setBrush(QColor(60, 90, 120));
        p.drawRoundedRect(box.adjusted(box.width() / 6, 14, -box.width() / 6, -box.height() / 2), 8, 8);
        p.setBrush(QColor(250, 240, 180));
        p.drawEllipse(QRect(box.left() + 10, box.bottom() - 44, 26, 16));
        p.drawEllipse(QRect(box.right() - 36, box.bottom() - 44, 26, 16));
        const QRect plate = plateRect(box);
        p.setPen(QPen(Qt::black, 2));
        // A plate is yellow or blue by its number, whichever pass and
        // camera read it.
        const std::string &number = info.get_vehicle().get_plate();
        const bool yellow = !number.empty() && (simSeedMix(unsigned(qHash(QString::fromStdString(number))), 10) & 1);
        p.setBrush(yellow ? QColor(250, 210, 40) : QColor(40, 90, 200));
        p.drawRect(plate);
        const QString text = QString::fromStdString(info.get_vehicle().get_plate());
        // Dots of 2 are used when the text leaves 3 pixels free on each side: the 94 pixels of
        // eight characters need a plate at least 100 wide. A narrower plate gets dots of 1.
        const int dot = dotsWidth(text, 2) <= plate.width() - 6 ? 2 : 1;
        drawDots(p, text, QPoint(plate.center().x() - dotsWidth(text, dot) / 2, plate.center().y() - 7 * dot / 2), dot,
                 Qt::white);
    } else {
        // A pavement, the person walking (or riding) inside the box.
        p.fillRect(image.rect(), QColor(150, 160, 150));
        p.fillRect(QRect(0, kSceneHeight * 2 / 3, kSceneWidth, kSceneHeight / 3), QColor(120, 120, 126));
        // The coat's hue follows the record's id, so the scene and the card of one snapshot show
        // the same coat. An id that is not positive counts as 1.
        const unsigned seed = unsigned(info.get_id() > 0 ? info.get_id() : 1);
        const QColor coat = QColor::fromHsv(int(simSeedMix(seed, 1) % 360), 160, 190);
        const int cx = box.center().x();
        // All parts are measured from the box. In one of 60 x 150 the head's radius is 10, the
        // body starts 28 below the top and is 50 high, and the legs run from 78 to 143.
        const int headR = box.width() / 6;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 190, 160));
        p.drawEllipse(QPoint(cx, box.top() + headR + 4), headR, headR);
        p.setBrush(info.get_person().get_gender() == 2 ? coat.lighter(120) : coat);
        p.drawRoundedRect(QRect(cx - box.width() / 4, box.top() + 2 * headR + 8, box.width() / 2, box.height() / 3), 6, 6);
        p.setPen(QPen(QColor(40, 40, 60), 8, Qt::SolidLine, Qt::RoundCap));
        // This repeats the body's top and height from the rectangle above; change them together or
        // the legs come away from the body.
        const int hip = box.top() + 2 * headR + 8 + box.height() / 3;
        p.drawLine(cx - 6, hip, cx - 14, box.bottom() - 6);
        p.drawLine(cx + 6, hip, cx + 14, box.bottom() - 6);
        const int cycling = firstOf(info.get_person().get_cycling());
        if (cycling == 2 || cycling == 3) {
            p.setPen(QPen(Qt::black, 4));
            p.setBrush(Qt::NoBrush);
            // With a radius of a quarter of the width, the two wheels together span the box and
            // stand on its lower edge.
            const int r = box.width() / 4;
            p.drawEllipse(QPoint(box.left() + r, box.bottom() - r), r, r);
            p.drawEllipse(QPoint(box.right() - r, box.bottom() - r), r, r);
        }
    }
    // The stamp is drawn last so that a target reaching the lower left corner cannot cover it.
    drawDots(p, QString::fromStdString(info.get_snap_time()), QPoint(8, kSceneHeight - 20), 2, Qt::white);
    // Painting ends before the image is returned, because a QImage with an active painter cannot
    // be shared and would be copied in full.
    p.end();
    return image;
}

QImage drawCard(const TelvarSnapRetrieval &info)
{
    // The card is cut from a freshly drawn scene, so its colours and plate text match the full
    // picture. Where the margin around the box passes the frame's edge, QImage::copy fills in
    // black.
    const QImage scene = drawScene(info);
    const QRect box = targetOf(info);
    if (info.get_image_type() == kSimStructPlate)
        return scene.copy(plateRect(box).adjusted(-4, -4, 4, 4)).scaled(192, 54, Qt::IgnoreAspectRatio,
                                                                       Qt::SmoothTransformation);
    // Unlike the plate card, which is stretched to exactly 192 x 54, this one keeps its
    // proportions: a box of 60 x 150 is cut as 76 x 166 and comes out about 59 x 130.
    return scene.copy(box.adjusted(-8, -8, 8, 8)).scaled(130, 130, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace


// The name alone decides both the record and whether the card or the scene is wanted. A name that
// leads to no record gives an empty array.
QByteArray drawPicture(SimStore &store, const QString &name)
{
    bool card = false;
    const SimStructSnap *s = simStructSnapOfPicture(store, nullptr, name, &card);
    if (!s)
        return QByteArray();
    // Works on a copy, so the id that drawScene needs for the coat can be set without changing the
    // stored record.
    TelvarSnapRetrieval info = s->get_info();
    info.id = s->get_id();
    return simJpeg(card ? drawCard(info) : drawScene(info));
}

} // namespace simplate
