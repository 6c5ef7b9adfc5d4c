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
