#include "video/timeline/timescale.h"

#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/look/qssformathelper.h"
#include "video/timeline/recordtime.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <cmath>
#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

namespace {

// Microsoft YaHei, the strip's face; Debian has no such font, so it falls
// back to the CJK face of fonts-noto-cjk.
const QString kScaleFamily = QString::fromUtf8("\xe5\xbe\xae\xe8\xbd\xaf\xe9\x9b\x85\xe9\xbb\x91");

void substituteScaleFamily()
{
    static const bool done = [] {
        QFont::insertSubstitutions(kScaleFamily, {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans"),
                                                  QStringLiteral("DejaVu Sans")});
        return true;
    }();
    Q_UNUSED(done)
}

// Label steps, each a divisor of a day so that every day's labels fall on
// the same times.
const quint32 kLabelSteps[] = {900, 1800, 3600, 2 * 3600, 3 * 3600, 6 * 3600, 12 * 3600, 24 * 3600};

QString labelText(const QDateTime &time)
{
    return time.toString(QStringLiteral("hh:mm"));
}

int labelWidth()
{
    return QFontMetrics(TimeScale::labelFont()).horizontalAdvance(QStringLiteral("00:00"));
}

} // namespace

TimeScale::TimeScale(QWidget *parent) : QLabel(parent)
{
    AppStyleHelper::updateWidgetStyle(this, 24);
    setCursor(Qt::ArrowCursor);
    m_penColor = QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$word_color_4"));
    substituteScaleFamily();
}

TimeScale::~TimeScale() = default;

constexpr int TimeScale::kMarkHeight;

void TimeScale::setCurTime(quint32 time)
{
    m_curTime = time;
    update();
}

void TimeScale::setSpanTime(quint32 seconds)
{
    m_span = seconds;
    update();
}

void TimeScale::reDraw()
{
    ++m_curTime;
    update();
}

QColor TimeScale::labelColor()
{
    // Quieter than the current time's text, readable on the strip's dark ground.
    return QColor(0xb4, 0xb6, 0xb9);
}

QFont TimeScale::scaleFont()
{
    substituteScaleFamily();
    QFont font(kScaleFamily);
    font.setPointSize(10);
    font.setWeight(75);
    font.setItalic(false);
    return font;
}

QFont TimeScale::labelFont()
{
    QFont font = scaleFont();
    font.setPointSize(9);
    font.setWeight(QFont::Normal);
    return font;
}

quint32 TimeScale::labelStep(quint32 span, int width)
{
    if (span == 0 || width <= 0)
        return 0;
    const double pixelsPerSecond = double(width) / span;
    const int needed = labelWidth() + kLabelGap;
    for (quint32 step : kLabelSteps) {
        if (step * pixelsPerSecond >= needed)
            return step;
    }
    return 0; // not even one label a day fits
}

QVector<TimeScale::TimeLabel> TimeScale::timeLabels() const
{
    QVector<TimeLabel> labels;
    const int w = width();
    const quint32 step = labelStep(m_span, w);
    if (step == 0 || m_curTime == 0)
        return labels;
    const double pixelsPerSecond = double(w) / m_span;
    const qint64 left = qint64(m_curTime) - qint64(m_span / 2) - 1;
    const qint64 right = qint64(m_curTime) + qint64(m_span / 2) + 1;
    const QFontMetrics metrics(labelFont());
    // The digits' ink ends a blank row above the marks, whatever the face's
    // ascent: the colon over its mark would read as "00:(".
    const QRect ink = metrics.tightBoundingRect(QStringLiteral("00:00"));
    const int baseline = height() - kMarkHeight - 2 - ink.bottom();
    // The box of the text: an ascent above the baseline (the face's empty
    // top may pass the strip's edge; the digits do not).
    const int textTop = baseline - metrics.ascent();
    const int textHeight = metrics.ascent();
    QRect current = textRect();
    if (!current.isNull()) {
        // The current time's text as painted, not its whole box.
        const int textWidth = QFontMetrics(scaleFont()).horizontalAdvance(shownText());
        if (m_alignMode == 0)
            current.setWidth(textWidth);
        else if (m_alignMode == 1)
            current = QRect(current.center().x() - textWidth / 2, current.top(), textWidth, current.height());
        else
            current.setLeft(current.right() - textWidth + 1);
        current.adjust(-kLabelGap, 0, kLabelGap, 0);
    }
    // Local wall-clock times, day by day from the day before the left edge
    // (a step is a divisor of a day).
    QDate day = recordtime::toDateTime(quint32(std::max<qint64>(left, 0))).date().addDays(-1);
    const QDate lastDay = recordtime::toDateTime(quint32(right)).date().addDays(1);
    for (; day <= lastDay; day = day.addDays(1)) {
        for (quint32 second = 0; second < 86400; second += step) {
            const QDateTime at(day, QTime(0, 0).addSecs(int(second)));
            const qint64 time = at.toSecsSinceEpoch();
            if (time < left || time > right)
                continue;
            // Where the rows draw this time.
            const double x = w / 2.0 + (double(time) - double(m_curTime)) * pixelsPerSecond;
            const QString text = labelText(at);
            const int textWidth = metrics.horizontalAdvance(text);
            const int atX = int(std::lround(x));
            const QRect box(atX - textWidth / 2, textTop, textWidth, textHeight);
            if (box.left() < 0 || box.right() >= w || box.intersects(current))
                continue;
            if (!labels.isEmpty() && labels.last().time == quint32(time))
                continue; // a repeated wall-clock hour at the end of summer time
            labels.append({quint32(time), text, box, atX, baseline});
        }
    }
    return labels;
}

quint32 TimeScale::shownTime() const
{
    const int n = m_divisions;
    const double secondsPerDivision = double(m_span) / (n + 1);
    const int middle = int(n * 0.5 + 0.5);
    // Through the middle division, as the ruler counts: an odd span shows
    // the time a second early.
    const quint32 left = quint32(double(m_curTime) - middle * secondsPerDivision);
    return quint32(double(left) + middle * secondsPerDivision);
}

QString TimeScale::shownText() const
{
    const QDateTime time = recordtime::toDateTime(shownTime());
    if (m_showMode == 1)
        return time.toString(DateTimeFormat::chosen(recordtime::kFormat));
    return time.toString(QStringLiteral("hh:mm:ss"));
}

QRect TimeScale::textRect() const
{
    const int n = m_divisions;
    const int pixelsPerDivision = width() / (n + 1);
    const int middle = int(n * 0.5 + 0.5);
    const int w = std::max(pixelsPerDivision, QFontMetrics(scaleFont()).horizontalAdvance(shownText()));
    const int x0 = middle * pixelsPerDivision;
    switch (m_alignMode) {
    case 0: return QRect(x0 + 5, 0, w, height());
    case 1: return QRect(x0 - w / 2, 0, w, height());
    case 2: return QRect(x0 - w, 0, w, height());
    default: return QRect();
    }
}

void TimeScale::paintEvent(QPaintEvent *)
{
    const QRect box = textRect();
    if (box.isNull())
        return;
    QPainter painter(this);
    painter.setFont(labelFont());
    painter.setPen(labelColor());
    for (const TimeLabel &label : timeLabels()) {
        // On its baseline, centred on its box as the box is on its time.
        const qreal advance = QFontMetricsF(painter.font()).horizontalAdvance(label.text);
        painter.drawText(QPointF(label.rect.left() + (label.rect.width() - advance) / 2.0, label.baseline), label.text);
        painter.drawLine(label.x, height() - kMarkHeight, label.x, height() - 1);
    }
    painter.setFont(scaleFont());
    painter.setPen(m_penColor);
    int flags = Qt::AlignLeft | Qt::AlignTop;
    if (m_alignMode == 1)
        flags = Qt::AlignCenter;
    else if (m_alignMode == 2)
        flags = Qt::AlignRight | Qt::AlignTop;
    painter.drawText(box, flags, shownText());
}

void TimeScale::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    event->ignore();
}

void TimeScale::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed)
        setCursor(Qt::SizeHorCursor);
    event->ignore();
}

void TimeScale::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    setCursor(Qt::ArrowCursor);
    event->ignore();
}
