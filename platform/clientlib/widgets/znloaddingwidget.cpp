/*
 * Tints the parent and draws a turning spinner on it. start() calls begin() at once or through
 * m_delay; begin() covers the parent and starts m_timer, whose ticks turn m_angle and repaint.
 * Running means that m_timer is active, so isRunning() is false during the delay.
 */
#include "clientlib/widgets/znloaddingwidget.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QPainter>

ZNLoaddingWidget::ZNLoaddingWidget(QWidget *parent, bool modal)
    : QWidget(parent), m_timer(new QTimer(this)), m_delay(new QTimer(this))
{
    setObjectName(QStringLiteral("ZNLoaddingWidget"));
    setAttribute(Qt::WA_TransparentForMouseEvents, !modal);
    hide();
    m_delay->setSingleShot(true);
    connect(m_delay, &QTimer::timeout, this, &ZNLoaddingWidget::begin);
    m_timer->setInterval(60);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 30) % 360;
        update();
    });
    if (parent)
        parent->installEventFilter(this);
}

void ZNLoaddingWidget::start(int delayMs)
{
    // Ignored while turning. During a pending delay, a new start() restarts the delay, or begins
    // at once with 0.
    if (m_timer->isActive())
        return;
    if (delayMs > 0)
        m_delay->start(delayMs);
    else
        begin();
}

void ZNLoaddingWidget::begin()
{
    m_delay->stop();
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    show();
    raise();
    m_timer->start();
}

void ZNLoaddingWidget::stop()
{
    m_delay->stop();
    m_timer->stop();
    hide();
}

bool ZNLoaddingWidget::isRunning() const
{
    return m_timer->isActive();
}

bool ZNLoaddingWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void ZNLoaddingWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0, 0, 0, 60));
    // A parent 40 pixels high gets a spinner of 32; at 8 or less only the tint is drawn.
    const int size = qMin(48, qMin(width(), height()) - 8);
    if (size <= 0)
        return;
    const QRectF box((width() - size) / 2.0, (height() - size) / 2.0, size, size);
    // Twelve spokes, the leading one brightest.
    for (int i = 0; i < 12; ++i) {
        QColor c = palette().color(QPalette::Highlight);
        // Spoke 1 leads with an alpha of about 0.93; the spokes behind it fade to about 0.22 at
        // spoke 11 and 0.15 at spoke 0, which closes the ring.
        c.setAlphaF(0.15 + 0.85 * ((12 - i) % 12) / 12.0);
        p.save();
        p.translate(box.center());
        p.rotate(m_angle - i * 30);
        p.setPen(QPen(c, size / 10.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -size / 4.0), QPointF(0, -size / 2.0));
        p.restore();
    }
}
