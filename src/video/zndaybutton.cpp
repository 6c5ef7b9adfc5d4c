/*
 * Paints one calendar cell on top of the label's own style sheet background and reports left
 * clicks with the cell's date. The owner pushes date, colour, frame and mark into it; the mark
 * works through a dynamic property that the style sheet selects on, while frame and number are
 * drawn by hand in paintEvent.
 */
#include "video/zndaybutton.h"

#include "clientlib/look/qssformathelper.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>

ZNDayButton::ZNDayButton(QWidget *parent) : QLabel(parent), m_textColor(QStringLiteral("#bababa"))
{
    setEnabled(true);
    setProperty("stated", QStringLiteral("unSelected"));
}

void ZNDayButton::setTextColor(const QColor &color)
{
    // Stores the colour without a repaint, as setDate does with the date; the caller calls
    // update() after changing them.
    if (color != m_textColor)
        m_textColor = color;
}

void ZNDayButton::setDate(const QDate &date)
{
    if (date != m_date)
        m_date = date;
}

void ZNDayButton::setFrameVisible(bool visible)
{
    if (visible == m_frameVisible)
        return;
    m_frameVisible = visible;
    update();
}

void ZNDayButton::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    setProperty("stated", selected ? QStringLiteral("selected") : QStringLiteral("unSelected"));
    // Qt does not re-evaluate property selectors when a dynamic property changes, so the style has
    // to be taken off and applied again for the new background to show.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void ZNDayButton::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so the background lies under the frame and number.
    QLabel::paintEvent(event);
    QPainter painter(this);
    if (m_frameVisible) {
        QPen pen(QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$word_color_4")));
        pen.setWidth(1);
        painter.setPen(pen);
        // A one-pixel outline reaches one pixel past the rectangle's width and height. On a 30 by
        // 30 cell the shrunken rectangle puts the right and bottom lines at 29, inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // A cell without a date shows 0 (QDate::day() of a null date).
    // An unset colour draws in the palette's text colour.
    painter.setPen(m_textColor.isValid() ? m_textColor : palette().color(QPalette::WindowText));
    painter.drawText(rect().adjusted(1, 1, -1, -4), Qt::AlignCenter, QString::number(m_date.day()));
}

void ZNDayButton::mousePressEvent(QMouseEvent *event)
{
    // Taken here whatever the button: a press must not reach the calendar
    // behind the cell.
    event->accept();
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked(m_date);
}

void ZNDayButton::enterEvent(QEvent *event)
{
    Q_UNUSED(event)
    if (isEnabled())
        setCursor(Qt::PointingHandCursor);
}

void ZNDayButton::leaveEvent(QEvent *event)
{
    Q_UNUSED(event)
    if (isEnabled())
        setCursor(Qt::ArrowCursor);
}
