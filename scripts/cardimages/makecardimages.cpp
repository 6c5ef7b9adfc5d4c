// Draws the home page's card pictures (flat icons, one colour per card
// category) and the chosen marks of the card management. Run by
// scripts/cardimages/make.sh; the pictures are committed, this program only
// makes them reproducible.

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cstdio>
#include <functional>

namespace {

using Glyph = std::function<void(QPainter &)>;

// Glyphs are drawn in a 100 x 100 box, white on the category colour.
void camera(QPainter &p) { p.drawRoundedRect(QRectF(22, 38, 42, 28), 5, 5); p.drawPolygon(QPolygonF({{64, 46}, {80, 38}, {80, 66}, {64, 58}})); }
// The corners average to x = (38 + 72 + 38) / 3, about 49, so the triangle looks centred although
// its box runs from 38 to 72.
void play(QPainter &p) { p.drawPolygon(QPolygonF({{38, 30}, {72, 50}, {38, 70}})); }
// The squares start at 28 and 52 and are 18 wide, a gap of 6; the pen of 4 strokes 2 beyond each
// edge, so 2 of it stay open.
void grid(QPainter &p) { for (int i = 0; i < 2; ++i) for (int j = 0; j < 2; ++j) p.drawRect(QRectF(28 + i * 24, 28 + j * 24, 18, 18)); }
void mapPin(QPainter &p) { QPainterPath a; a.moveTo(50, 76); a.cubicTo(22, 44, 30, 24, 50, 24); a.cubicTo(70, 24, 78, 44, 50, 76); p.drawPath(a); p.setBrush(Qt::NoBrush); p.drawEllipse(QPointF(50, 42), 7, 7); }
void bell(QPainter &p) { QPainterPath a; a.moveTo(30, 66); a.lineTo(70, 66); a.lineTo(64, 56); a.lineTo(64, 42); a.cubicTo(64, 26, 36, 26, 36, 42); a.lineTo(36, 56); a.closeSubpath(); p.drawPath(a); p.drawEllipse(QPointF(50, 72), 5, 5); }
// Without a brush the lens stays a ring. The handle starts on its rim: 45 + 15 / sqrt(2) is about
// 55.6.
void search(QPainter &p) { p.setBrush(Qt::NoBrush); p.drawEllipse(QPointF(45, 45), 15, 15); p.drawLine(QPointF(56, 56), QPointF(72, 72)); }
// The bars share the base line y = 72: 52 + 20, 38 + 34 and 28 + 44. A new height needs a new top
// as well.
void chart(QPainter &p) { p.drawRect(QRectF(28, 52, 10, 20)); p.drawRect(QRectF(45, 38, 10, 34)); p.drawRect(QRectF(62, 28, 10, 44)); }
void monitor(QPainter &p) { p.drawRoundedRect(QRectF(24, 28, 52, 34), 3, 3); p.drawRect(QRectF(40, 66, 20, 5)); }
void link(QPainter &p) { p.setBrush(Qt::NoBrush); p.drawEllipse(QPointF(38, 50), 12, 8); p.drawEllipse(QPointF(62, 50), 12, 8); }
void wall(QPainter &p) { for (int i = 0; i < 3; ++i) for (int j = 0; j < 2; ++j) p.drawRect(QRectF(22 + i * 19, 34 + j * 17, 16, 13)); }
// Each tooth turns from a fresh saved state; without save and restore the translations and
// rotations would add up. A tooth spans 14 to 26 from the centre and the disc reaches 17, so they
// overlap and leave no seam.
void gear(QPainter &p) { for (int i = 0; i < 8; ++i) { p.save(); p.translate(50, 50); p.rotate(i * 45); p.drawRect(QRectF(-5, -26, 10, 12)); p.restore(); } p.drawEllipse(QPointF(50, 50), 17, 17); }
// The text lines need a pen of their own, as white would vanish on the white sheet: black at alpha
// 90 of 255 darkens white to about 165.
void document(QPainter &p) { p.drawRect(QRectF(32, 24, 36, 52)); p.setPen(QPen(QColor(0, 0, 0, 90), 3)); for (int i = 0; i < 4; ++i) p.drawLine(QPointF(38, 36 + i * 10), QPointF(62, 36 + i * 10)); }
void tree(QPainter &p) { p.drawRect(QRectF(42, 24, 16, 12)); p.drawRect(QRectF(24, 62, 16, 12)); p.drawRect(QRectF(60, 62, 16, 12)); p.drawLine(QPointF(50, 36), QPointF(50, 50)); p.drawLine(QPointF(32, 50), QPointF(68, 50)); p.drawLine(QPointF(32, 50), QPointF(32, 62)); p.drawLine(QPointF(68, 50), QPointF(68, 62)); }
// Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock. 0 to 180
// degrees is the upper half of the ellipse, here y 54 to 72: the shoulders.
void user(QPainter &p) { p.drawEllipse(QPointF(50, 38), 11, 11); p.drawChord(QRectF(28, 54, 44, 36), 0, 180 * 16); }
void server(QPainter &p) { for (int i = 0; i < 3; ++i) p.drawRoundedRect(QRectF(28, 26 + i * 17, 44, 13), 2, 2); }
void mail(QPainter &p) { p.drawRect(QRectF(24, 34, 52, 34)); p.setPen(QPen(QColor(0, 0, 0, 90), 3)); p.drawPolyline(QPolygonF({{24, 34}, {50, 54}, {76, 34}})); }
// The eyes are points, so the pen's width and round cap give them their size. The mouth runs from
// 200 to 340 degrees, through 270 at the bottom, which makes it a smile.
void face(QPainter &p) { p.setBrush(Qt::NoBrush); p.drawEllipse(QPointF(50, 50), 22, 24); p.drawPoint(QPointF(42, 44)); p.drawPoint(QPointF(58, 44)); p.drawArc(QRectF(40, 50, 20, 12), 200 * 16, 140 * 16); }
void car(QPainter &p) { p.drawRoundedRect(QRectF(22, 46, 56, 18), 4, 4); p.drawPolygon(QPolygonF({{32, 46}, {38, 34}, {62, 34}, {68, 46}})); p.drawEllipse(QPointF(34, 66), 6, 6); p.drawEllipse(QPointF(66, 66), 6, 6); }
void people(QPainter &p) { p.drawEllipse(QPointF(38, 40), 8, 8); p.drawEllipse(QPointF(62, 40), 8, 8); p.drawChord(QRectF(22, 52, 32, 28), 0, 180 * 16); p.drawChord(QRectF(46, 52, 32, 28), 0, 180 * 16); }
void clockFace(QPainter &p) { p.setBrush(Qt::NoBrush); p.drawEllipse(QPointF(50, 50), 24, 24); p.drawLine(QPointF(50, 50), QPointF(50, 34)); p.drawLine(QPointF(50, 50), QPointF(62, 56)); }
void thermometer(QPainter &p) { p.drawRoundedRect(QRectF(44, 22, 12, 42), 6, 6); p.drawEllipse(QPointF(50, 68), 10, 10); }
void flame(QPainter &p) { QPainterPath a; a.moveTo(50, 22); a.cubicTo(72, 44, 70, 76, 50, 78); a.cubicTo(30, 76, 28, 52, 42, 40); a.cubicTo(44, 52, 50, 52, 50, 22); p.drawPath(a); }
// The knob is one point drawn with a pen of 5; this new pen has Qt's default square cap, so the
// knob is a square.
void door(QPainter &p) { p.drawRect(QRectF(34, 22, 32, 56)); p.setPen(QPen(QColor(0, 0, 0, 90), 5)); p.drawPoint(QPointF(59, 52)); }
void listLines(QPainter &p) { for (int i = 0; i < 3; ++i) { p.drawEllipse(QPointF(30, 34 + i * 16), 3, 3); p.drawLine(QPointF(40, 34 + i * 16), QPointF(72, 34 + i * 16)); } }
void plus(QPainter &p) { p.drawRect(QRectF(45, 26, 10, 48)); p.drawRect(QRectF(26, 45, 48, 10)); }

// With a small mark in the corner, so related cards of a category differ.
Glyph withBadge(Glyph g, Glyph badge)
{
    // Both glyphs are captured by value: the function returned here outlives the parameters, and
    // references to them would dangle.
    return [g, badge](QPainter &p) {
        g(p);
        // Saved after g has drawn, so restore() takes away only the badge's coordinates and brush.
        p.save();
        // Moving before scaling keeps the offset in full units: the badge's 100 x 100 box lands on
        // 52 to 97, and its point (50, 72) on (74.5, 84.4). Scaled first, the offset would shrink
        // to 23.4.
        p.translate(52, 52);
        p.scale(0.45, 0.45);
        // Set again because glyphs such as face and clockFace leave the painter without a brush,
        // and a filled badge would then come out as an outline.
        p.setBrush(QColor(255, 255, 255));
        badge(p);
        p.restore();
    };
}

// One picture to write: its name inside the output directory, an index into kCategoryColours and
// what is drawn on the plate.
struct Card { const char *file; int category; Glyph glyph; };

// Indexed by Card::category without a check, so the order matters: the ten entries serve
// categories 0 to 9, and a further category needs its colour here first.
const QColor kCategoryColours[] = {
    QColor("#2F80ED"), QColor("#56657F"), QColor("#9B51E0"), QColor("#F2994A"), QColor("#27AE60"),
    QColor("#2D9CDB"), QColor("#EB5757"), QColor("#E2703A"), QColor("#219653"), QColor("#3A4152"),
};

// Paints the coloured plate, then the glyph on top, and saves the picture in the format that the
// path's suffix names. A failed save is reported on stderr and the caller goes on with the next
// card.
void draw(const QString &path, const QColor &colour, const Glyph &glyph)
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // No outline, so the plate covers exactly 6 to 94 and the margin around it stays transparent.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(6, 6, 88, 88), 18, 18);
    // The state every glyph starts from: white fill and a white pen of 4 with round ends. A glyph
    // may change both without restoring them, because the painter ends right after it.
    p.setBrush(Qt::white);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    glyph(p);
    p.end();
    if (!image.save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// The chosen mark is a filled disc with a white tick, the other an empty grey ring. The circle
// spans 2 to 18 and its pen adds 0.75, so the edge ends at 18.75 and is not cut off at 20.
void drawMark(const QString &path, bool chosen)
{
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(chosen ? QColor("#2F80ED") : QColor("#8A93A6"), 1.5));
    p.setBrush(chosen ? QColor("#2F80ED") : QColor(Qt::transparent));
    p.drawEllipse(QRectF(2, 2, 16, 16));
    if (chosen) {
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({{6, 10}, {9, 13}, {14, 7}}));
    }
    p.end();
    image.save(path);
}

} // namespace

int main(int argc, char **argv)
{
    // Comes before the count of arguments, because Qt takes its own options, such as -platform,
    // out of argc and argv; what is left are the two directories.
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: makecardimages <functioncars dir> <chosen-mark dir>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString marks = QString::fromLocal8Bit(argv[2]);
    // Saving an image does not create directories, so both must exist before the first picture is
    // written. An existing directory is no error.
    QDir().mkpath(out);
    QDir().mkpath(marks);
    // Each entry holds file name, category and glyph; related cards share the main glyph and
    // differ by the badge.
    const Card cards[] = {
        {"card_Basic_liveVideo.png", 0, camera}, {"card_Basic_playback.png", 0, play},
        {"card_Basic_layout.png", 0, grid}, {"card_Basic_map.png", 0, mapPin},
        {"card_Basic_alarm.png", 0, bell}, {"card_Basic_alarmSeach.png", 0, withBadge(bell, search)},
        {"card_Basic_statis.png", 0, chart}, {"card_monitor.png", 0, monitor},
        {"card_LinkEvents.png", 0, link}, {"card_videoWall.png", 0, wall},
        {"card_Configuration_deviceManage.png", 1, withBadge(camera, listLines)},
        {"card_Configuration_log.png", 1, document}, {"card_Configuration_organization.png", 1, tree},
        {"card_Configuration_user.png", 1, user}, {"card_Configuration_deviceSet.png", 1, gear},
        {"card_Configuration_server.png", 1, server}, {"card_Configuratione_mail.png", 1, mail},
        {"card_face_live.png", 2, face}, {"card_face_entranceGuard.png", 2, withBadge(face, door)},
        {"card_face_search.png", 2, withBadge(face, search)}, {"card_face_datebase.png", 2, withBadge(face, listLines)},
        {"card_face_set.png", 2, withBadge(face, gear)}, {"card_face_sort.png", 2, withBadge(face, chart)},
        {"card_car_live.png", 3, car}, {"card_car_search.png", 3, withBadge(car, search)},
        {"card_car_datebase.png", 3, withBadge(car, listLines)}, {"card_car_set.png", 3, withBadge(car, gear)},
        {"card_mulit_live.png", 4, people}, {"card_mulit_search.png", 4, withBadge(people, search)},
        {"card_mulit_statis.png", 4, withBadge(people, chart)},
        {"card_peopleCounting_statis.png", 4, chart}, {"card_peopleCounting_set.png", 4, withBadge(user, gear)},
        {"card_peopleCounting_live.png", 4, user},
        {"card_checking_live.png", 5, clockFace}, {"card_checking_search.png", 5, withBadge(clockFace, search)},
        {"card_checking_set.png", 5, withBadge(clockFace, gear)},
        {"card_temperature_alarm_tem.png", 6, withBadge(thermometer, bell)},
        {"card_temperature_search.png", 6, withBadge(thermometer, search)},
        {"card_temperature_healthArchive.png", 6, withBadge(thermometer, document)},
        {"card_temperature_statis.png", 6, withBadge(thermometer, chart)},
        {"card_temperature_set.png", 6, withBadge(thermometer, gear)}, {"card_temperature_live.png", 6, thermometer},
        {"card_thermalTem2_set.png", 7, withBadge(flame, gear)}, {"card_thermalTem2_search.png", 7, withBadge(flame, search)},
        {"card_thermalTem2_historyTem.png", 7, withBadge(flame, clockFace)}, {"card_thermalTem2_live.png", 7, flame},
        {"card_thermalTem2_plan.png", 7, withBadge(flame, listLines)},
        {"card_entranceGuard_live.png", 8, door}, {"card_entranceGuard_search.png", 8, withBadge(door, search)},
        {"card_entranceGuard_set.png", 8, withBadge(door, gear)},
        {"card_add.png", 9, plus},
    };
    // The category picks the plate's colour: card_face_live.png has category 2 and gets the third
    // entry, #9B51E0.
    for (const Card &c : cards)
        draw(out + QLatin1Char('/') + QLatin1String(c.file), kCategoryColours[c.category], c.glyph);
    drawMark(marks + QStringLiteral("/cardchoosed.png"), true);
    drawMark(marks + QStringLiteral("/cardunchoosed.png"), false);
    return 0;
}
