/*
 * Draws a framed text that the user drags over its parent. Text and font changes resize the widget
 * to fit, and a drag is kept inside the rectangle returned by m_bounds. The two conversions
 * translate a corner between percent of an area and pixels.
 */
#include "devconfig/osd/osdmovewidget.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

OsdMoveWidget::OsdMoveWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OsdMoveWidget"));
    resize(16, 16);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    initLabel();
}

OsdMoveWidget::~OsdMoveWidget() = default;

void OsdMoveWidget::initLabel()
{
    if (m_label)
        return;
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("osdText"));
    m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_label->setStyleSheet(QStringLiteral("color: rgb(242, 242, 242);"));
    m_label->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_label);
}

void OsdMoveWidget::setOsdText(const QString &text)
{
    m_label->setText(text);
    // The label is fitted first, then the widget around it.
    m_label->adjustSize();
    adjustSize();
}

QString OsdMoveWidget::osdText() const
{
    return m_label->text();
}

void OsdMoveWidget::setOsdFontSize(int size)
{
    if (!m_label)
        return;
    if (size == 16)
        m_label->setStyleSheet(QStringLiteral("font: 14px"));
    else if (size == 32)
        m_label->setStyleSheet(QStringLiteral("font: 17px"));
    else if (size == 64)
        m_label->setStyleSheet(QStringLiteral("font: 20px"));
    m_label->adjustSize();
    adjustSize();
}

// Moves p so that a label of the given size stays inside a. With a right edge of 409 and a width
// of 50, x = 380 would reach 430, so it becomes 359.
QPoint OsdMoveWidget::dragTarget(const QPoint &p, const QRect &a, const QSize &label)
{
    int x = p.x();
    if (p.x() <= a.left())
        x = a.left();
    else if (p.x() + label.width() >= a.right())
        x = a.right() - label.width();
    int y = p.y();
    if (p.y() <= a.top())
        y = a.top();
    else if (p.y() + label.height() >= a.bottom())
        y = a.bottom() - label.height();
    return {x, y};
}

QPoint OsdMoveWidget::toPixels(int x, int y, int w, int h)
{
    // The 0.5 rounds and toPercent takes the 10 off again: 25 percent of 400 gives 110, and (110 -
    // 10) / 4 + 0.5 is cut back to 25.
    return {int(w / 100.0 * x + 0.5 + 10.0), int(h / 100.0 * y + 0.5 + 10.0)};
}

QPoint OsdMoveWidget::toPercent(const QPoint &corner, int w, int h)
{
    const float x = float(corner.x() - 10) / (float(w) / 100.0f) + 0.5f;
    const float y = float(corner.y() - 10) / (float(h) / 100.0f) + 0.5f;
    return {int(x), int(y)};
}

void OsdMoveWidget::mousePressEvent(QMouseEvent *event)
{
    // Accepted so that the press does not go on to the parent.
    event->accept();
}

void OsdMoveWidget::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void OsdMoveWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Without bounds the label cannot be dragged.
    if (!m_bounds)
        return;
    // The cursor, in the parent's coordinates, becomes the label's top left corner before the
    // limits apply.
    move(dragTarget(mapToParent(event->pos()), m_bounds(), size()));
}

void OsdMoveWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(m_frame, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    // A one pixel outline reaches one pixel past the given size, so without the -1 the right and
    // bottom edges would be cut off.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}
