#include "common/pointerhold.h"

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

#include <utility>

PointerHold::PointerHold(QWidget *area, std::function<void()> released)
    : m_area(area), m_released(std::move(released))
{
    area->installEventFilter(this);
}

bool PointerHold::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area) {
        if (event->type() == QEvent::Enter) {
            m_holding = true;
        } else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide) {
            m_holding = false;
            m_released();
        }
    }
    return QObject::eventFilter(watched, event);
}
