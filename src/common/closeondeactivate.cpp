#include "common/closeondeactivate.h"

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

bool CloseOnDeactivate::handle(QWidget *popup, QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate) {
        popup->close();
        return true;
    }
    return event->type() == QEvent::WindowActivate;
}

bool CloseOnDeactivate::handleWithFocus(QWidget *popup, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        popup->close();
        return true;
    }
    return handle(popup, event);
}
