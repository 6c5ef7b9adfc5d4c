#include "video/timeline/timescale.h"

#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/look/qssformathelper.h"
#include "video/timeline/recordtime.h"

#include <QtCore/QDateTime>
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

} // namespace

TimeScale::TimeScale(QWidget *parent) : QLabel(parent)
{
    AppStyleHelper::updateWidgetStyle(this, 24);
    setCursor(Qt::ArrowCursor);
    m_penColor = QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$word_color_4"));
    substituteScaleFamily();
}

TimeScale::~TimeScale() = default;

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

QFont TimeScale::scaleFont()
{
    substituteScaleFamily();
    QFont font(kScaleFamily);
    font.setPointSize(10);
    font.setWeight(75);
    font.setItalic(false);
    return font;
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
        return time.toString(BaseHelper::dateTimeFormatConversion(recordtime::kFormat));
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
