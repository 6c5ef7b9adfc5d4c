#include "common/znclickedlabel.h"

ZNClickedLabel::ZNClickedLabel(QWidget *parent) : QLabel(parent) {}

void ZNClickedLabel::mousePressEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    // Not passed on: the press is the label's own.
    Q_EMIT sig_LabelClicked(!m_state);
    m_state = !m_state;
}
