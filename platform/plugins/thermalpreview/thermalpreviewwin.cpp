/*
 * Draws a thermal camera's measurement areas and their figures over its live picture, and runs the
 * small visible-light window on top. A channel is set first, which drops the previous areas and
 * figures; the area sets and figures then arrive through separate setters, in either order, and
 * each asks for a repaint. An area is drawn only when the set in use and the figures both hold its
 * id. The small window's place is kept as fractions of this window, and its stream follows the
 * switch and the visible channel together.
 */
#include "plugins/thermalpreview/thermalpreviewwin.h"

#include "clientlib/i18n/applanguagetr.h"
#include "message/thermalmessages.h"
#include "plugins/thermalunit.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

namespace {

// The smallest the small window gets, as a fraction of the window.
constexpr double kMinPicInPic = 0.15;
const QColor kNormal(80, 220, 120);
const QColor kOver(255, 70, 60);

} // namespace

struct ThermalPreviewWin::Data
{
    int thermal = 0;
    int visible = 0;
    std::vector<TelvarThermalTemperatureParam> sets;
    TelvarThermalChannelFigures figures;
    bool picInPic = false;
    // Fractions of the window, not pixels: in a window of 1000 by 500 this default lies at 660, 20
    // and measures 300 by 150.
    QRectF pipRect{0.66, 0.04, 0.3, 0.3};
    VideoSubWin *pip = nullptr;
    // 0 stands for none; comparing it with the wanted channel keeps a running stream from being
    // restarted.
    int pipPlaying = 0; // the channel the small window plays
    // Read once as the window is built, so a later change of the setting reaches only windows
    // built after it.
    ThermalUnit unit = ThermalUnit::current();
    // In screen coordinates, because the small window moves under the pointer during a drag and
    // its own coordinates move with it.
    QPointF dragFrom;
    QRectF dragStart;
    bool dragging = false;
    // The labels of the last paint and the camera's text under them, in
    // widget coordinates.
    QVariantList labels;
    QRectF cameraText;

    // The set the figures were measured with: of their preset, else the one in use.
    const TelvarThermalTemperatureParam *shownSet() const
    {
        // The result points into sets, so it must not be kept across a call that replaces or
        // clears them.
        if (sets.empty())
            return nullptr;
        if (figures.get_preset() > 0) {
            for (const TelvarThermalTemperatureParam &s : sets) {
                if (s.get_mode() == 1 && s.get_preset() == figures.get_preset())
                    return &s;
            }
        }
        // Also reached when the figures name a preset that no set carries. It relies on the caller
        // passing the set in use first.
        return &sets.front();
    }
    const TelvarThermalAreaFigure *figureOf(int areaId) const
    {
        for (const TelvarThermalAreaFigure &f : figures.get_areas()) {
            if (f.get_area_id() == areaId)
                return &f;
        }
        return nullptr;
    }
};

// The small window is a child of this one, so Qt deletes it and Data holds a bare pointer. Its
// mouse events come to eventFilter.
ThermalPreviewWin::ThermalPreviewWin(QWidget *parent) : VideoSubWin(parent), m(new Data)
{
    m->pip = new VideoSubWin(this);
    m->pip->setObjectName(QStringLiteral("pictureInPicture"));
    m->pip->hide();
    m->pip->installEventFilter(this);
    m->pip->setCursor(Qt::SizeAllCursor);
}

// Defined here because the unique_ptr needs the complete Data to delete it, and the header only
// declares it.
ThermalPreviewWin::~ThermalPreviewWin() = default;

// Sets and figures go first, so the old camera's areas are never painted over the new picture. The
// main stream restarts even for the same channel; the small one restarts only when its channel
// changes.
void ThermalPreviewWin::showChannel(int thermalChannelId, int visibleChannelId)
{
    m->thermal = std::max(0, thermalChannelId);
    // Without a thermal channel the visible one is dropped too, which hides the small window in
    // updatePicInPicStream.
    m->visible = m->thermal > 0 ? std::max(0, visibleChannelId) : 0;
    m->sets.clear();
    m->figures = TelvarThermalChannelFigures();
    stopStream();
    setChannelID(m->thermal > 0 ? m->thermal : telvar::kUnsetInt);
    if (m->thermal > 0) {
        PlayCtrlParam param;
        param.nWndId = getWinID();
        param.nChannelId = m->thermal;
        param.nStreamId = 1;
        param.nFlags = PlayCtrlParam::FlagNoLog;
        startStream(param);
    } else {
        showNoVideoWidget(QStringLiteral("unPlayed"));
    }
    updatePicInPicStream();
    update();
}

int ThermalPreviewWin::thermalChannelId() const
{
    return m->thermal;
}

int ThermalPreviewWin::visibleChannelId() const
{
    return m->visible;
}

void ThermalPreviewWin::setAreaSets(const std::vector<TelvarThermalTemperatureParam> &sets)
{
    m->sets = sets;
    update();
}

void ThermalPreviewWin::setFigures(const TelvarThermalChannelFigures &figures)
{
    m->figures = figures;
    update();
}

const TelvarThermalChannelFigures &ThermalPreviewWin::figures() const
{
    return m->figures;
}

QString ThermalPreviewWin::figureText(int areaId) const
{
    const TelvarThermalAreaFigure *f = m->figureOf(areaId);
    if (!f)
        return {};
    const ThermalUnit &u = m->unit;
    // One arg call with all the values fills the places in a single pass, so a "%1" inside an
    // area's name stays as typed. The unit stands once, after the three figures.
    return QStringLiteral("%1  %2 %3  %4 %5  %6 %7 %8")
            .arg(QString::fromStdString(f->get_area_name()), AppLanguageTr::translate("TK_ThermalMaxShort"),
                 u.number(f->get_max_temperature()), AppLanguageTr::translate("TK_ThermalMinShort"),
                 u.number(f->get_min_temperature()), AppLanguageTr::translate("TK_ThermalAverageShort"),
                 u.number(f->get_average_temperature()), u.symbol());
}

qint64 ThermalPreviewWin::figuresTime() const
{
    return m->figures.get_time();
}

namespace {

// The camera writes its name and time in two lines at the picture's top
// left, set in from the edges: down to almost a third of the picture on its
// small stream, and most of its width for a long name.
QRectF cameraTextOf(const QRectF &frame)
{
    // For a picture of 960 by 540 this keeps 768 by 172.8 clear.
    return QRectF(frame.topLeft(), QSizeF(frame.width() * 0.8, frame.height() * 0.32));
}

} // namespace

QRectF ThermalPreviewWin::cameraTextRect() const
{
    return m->cameraText;
}

QVariantList ThermalPreviewWin::labelRects() const
{
    return m->labels;
}

// Worked out from the present data, not from the last paint; its test for an area must stay the
// same as paintOverlay's.
QVariantList ThermalPreviewWin::drawnAreaIds() const
{
    QVariantList ids;
    if (const TelvarThermalTemperatureParam *set = m->shownSet()) {
        for (const TelvarThermalArea &a : set->get_areas()) {
            if (a.get_enable() != 0 && m->figureOf(a.get_id()))
                ids.append(a.get_id());
        }
    }
    return ids;
}

void ThermalPreviewWin::setPicInPic(bool on, const QRectF &rect)
{
    m->picInPic = on;
    if (rect.isValid()) {
        // The size is bounded before the place, since the place's limit depends on it: x 0.9 with
        // width 0.05 becomes width 0.15 at x 0.85. An invalid rect leaves the former place.
        const double w = qBound(kMinPicInPic, rect.width(), 1.0);
        const double h = qBound(kMinPicInPic, rect.height(), 1.0);
        m->pipRect = QRectF(qBound(0.0, rect.x(), 1.0 - w), qBound(0.0, rect.y(), 1.0 - h), w, h);
    }
    placePicInPic();
    updatePicInPicStream();
}

bool ThermalPreviewWin::isPicInPicShown() const
{
    // isHidden tells whether the small window itself was hidden, so the answer does not depend on
    // this window being on screen.
    return !m->pip->isHidden();
}

QRectF ThermalPreviewWin::picInPicRect() const
{
    return m->pipRect;
}

VideoSubWin *ThermalPreviewWin::picInPicWindow() const
{
    return m->pip;
}

void ThermalPreviewWin::placePicInPic()
{
    const QRectF r = m->pipRect;
    // At least one pixel each way, however small the window is.
    m->pip->setGeometry(QRect(int(r.x() * width()), int(r.y() * height()), std::max(1, int(r.width() * width())),
                              std::max(1, int(r.height() * height()))));
}

void ThermalPreviewWin::updatePicInPicStream()
{
    const int wanted = m->picInPic && m->visible > 0 ? m->visible : 0;
    // Set before the early return below, so the visibility is right even when the stream needs no
    // change.
    m->pip->setVisible(wanted > 0);
    if (wanted == m->pipPlaying)
        return;
    m->pip->stopStream();
    m->pipPlaying = wanted;
    if (wanted > 0) {
        PlayCtrlParam param;
        param.nWndId = getWinID();
        param.nChannelId = wanted;
        param.nStreamId = 2;
        param.nFlags = PlayCtrlParam::FlagNoLog;
        m->pip->setChannelID(wanted);
        m->pip->startStream(param);
    }
}

void ThermalPreviewWin::resizeEvent(QResizeEvent *event)
{
    VideoSubWin::resizeEvent(event);
    // The fractions stay as they are; only the pixels are worked out again.
    placePicInPic();
}

bool ThermalPreviewWin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m->pip)
        return VideoSubWin::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() != Qt::LeftButton)
            break;
        m->dragging = true;
        m->dragFrom = e->globalPos();
        m->dragStart = m->pipRect;
        return true;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        // The size check guards the divisions below.
        if (!m->dragging || width() <= 0 || height() <= 0)
            break;
        // Measured from the press, not from the last move, so rounding to pixels does not add up
        // over a drag. In a window 800 wide, 80 pixels right takes x from 0.66 to 0.76, which a
        // width of 0.3 then limits to 0.7.
        const QPointF delta = QPointF(e->globalPos()) - m->dragFrom;
        QRectF r = m->dragStart.translated(delta.x() / width(), delta.y() / height());
        r.moveLeft(qBound(0.0, r.x(), 1.0 - r.width()));
        r.moveTop(qBound(0.0, r.y(), 1.0 - r.height()));
        m->pipRect = r;
        placePicInPic();
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (m->dragging) {
            m->dragging = false;
            // Sent once at the end of the drag, not at each move; a click without movement sends
            // it too.
            Q_EMIT picInPicMoved();
            return true;
        }
        break;
    default:
        break;
    }
    return VideoSubWin::eventFilter(watched, event);
}

void ThermalPreviewWin::paintOverlay(QPainter &painter, const QRectF &frameRect)
{
    VideoSubWin::paintOverlay(painter, frameRect);
    const TelvarThermalTemperatureParam *set = m->shownSet();
    // Without a picture yet the areas are drawn over the whole window.
    const QRectF frame = frameRect.isEmpty() ? QRectF(rect()) : frameRect;
    if (!set || frame.isEmpty())
        return;
    const auto toWidget = [&](const TelvarThermalPoint &p) {
        // Multiplying by the frame's size first keeps the sum in floating point. In a frame of 640
        // by 360 at 0, 60 the point 960, 540 lands at 320, 240.
        return QPointF(frame.x() + frame.width() * p.get_x() / kDrawWidth,
                       frame.y() + frame.height() * p.get_y() / kDrawHeight);
    };
    // The painter is the caller's, so its pen, brush and font are put back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    // A twenty-fourth of the picture's height, held between 10 and 14 pixels: a height of 300
    // gives 12.
    font.setPixelSize(std::max(10, std::min(14, int(frame.height() / 24))));
    painter.setFont(font);
    const QFontMetrics metrics(font);
    std::vector<QRectF> placed;
    m->labels.clear();
    for (const TelvarThermalArea &a : set->get_areas()) {
        const TelvarThermalAreaFigure *f = m->figureOf(a.get_id());
        if (a.get_enable() == 0 || !f)
            continue;
        const QColor colour = f->get_over() ? kOver : kNormal;
        painter.setPen(QPen(colour, f->get_over() ? 3 : 2));
        painter.setBrush(Qt::NoBrush);
        QPolygonF outline;
        for (const TelvarThermalPoint &p : a.get_points())
            outline << toWidget(p);
        // The whole picture's label sits at the bottom left, away from the
        // camera's own text at the top left.
        QPointF anchor = frame.bottomLeft() + QPointF(6, -metrics.height() - 10);
        // An area with too few points for its shape gets no outline, and its label keeps the
        // bottom left anchor.
        switch (a.get_shape()) {
        case 1: // point
            if (!outline.isEmpty()) {
                painter.drawEllipse(outline.first(), 5, 5);
                anchor = outline.first() + QPointF(8, -metrics.height());
            }
            break;
        case 2: // line
            if (outline.size() >= 2) {
                painter.drawLine(outline[0], outline[1]);
                anchor = outline[0] + QPointF(0, 4);
            }
            break;
        case 3: // the whole picture: only its label
            break;
        default:
            if (outline.size() >= 3) {
                painter.drawPolygon(outline);
                anchor = outline.boundingRect().topLeft() + QPointF(4, 4);
            }
            break;
        }
        const QString text = figureText(a.get_id());
        QRectF box(anchor, QSizeF(metrics.horizontalAdvance(text) + 8, metrics.height() + 4));
        // Never over the camera's text, nor over a label drawn before: below
        // them, inside the picture.
        const QRectF cameraText = cameraTextOf(frame);
        m->cameraText = cameraText;
        // The left edge is settled last, so a label wider than the picture shows its beginning.
        box.moveRight(std::min(box.right(), frame.right()));
        box.moveLeft(std::max(box.left(), frame.left()));
        // Below what it would cover, or above a label when below leaves the
        // picture; a few rounds at most.
        for (int round = 0; round < 16; ++round) {
            bool moved = false;
            if (box.intersects(cameraText)) {
                box.moveTop(cameraText.bottom() + 2);
                moved = true;
            }
            // Leaving one label can land the box on another, hence the repeated rounds until
            // nothing moves. With a box 18 high and the picture ending at 540, a label ending at
            // 100 sends it to 102; one ending at 525 would need 545, so the box goes above.
            for (const QRectF &other : placed) {
                if (!box.intersects(other))
                    continue;
                if (other.bottom() + 2 + box.height() <= frame.bottom())
                    box.moveTop(other.bottom() + 2);
                else
                    box.moveBottom(other.top() - 2);
                moved = true;
            }
            if (!moved)
                break;
        }
        box.moveBottom(std::min(box.bottom(), frame.bottom()));
        placed.push_back(box);
        m->labels.append(box);
        painter.fillRect(box, QColor(0, 0, 0, 150));
        painter.setPen(colour);
        painter.drawText(box, Qt::AlignCenter, text);
    }
    painter.restore();
}
