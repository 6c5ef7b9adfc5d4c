/*
 * Flips a stored state on a left press and signals the new value; other buttons go to the base
 * label.
 */
#include "clientlib/widgets/optionallabel.h"

#include <QtGui/QMouseEvent>

OptionalLabel::OptionalLabel(QWidget *parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setTextFormat(Qt::RichText);
}

void OptionalLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    // Changed before the signal, so a slot that calls setClickedState has the last word.
    m_clicked = !m_clicked;
    event->accept();
    Q_EMIT sig_LabelClicked(m_clicked);
}
