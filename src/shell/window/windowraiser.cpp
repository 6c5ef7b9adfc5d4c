#include "shell/window/windowraiser.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

WindowRaiser::WindowRaiser(QObject *parent) : QObject(parent) {}

bool WindowRaiser::raises(const QWidget *window)
{
    if (!window || !window->isWindow())
        return false;
    const Qt::WindowType type = window->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

bool WindowRaiser::activates(const QWidget *window)
{
    // Tool windows (calendars, bars over a video) come forward but leave the
    // focus where it is.
    const Qt::WindowType type = window ? window->windowType() : Qt::Widget;
    return raises(window) && type != Qt::Tool && !window->testAttribute(Qt::WA_ShowWithoutActivating)
            && !(window->windowFlags() & Qt::WindowDoesNotAcceptFocus);
}

bool WindowRaiser::eventFilter(QObject *watched, QEvent *event)
{
    // Show reaches a widget before its window is mapped; raising after the
    // mapping, from the event loop, works whatever the platform does first.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (raises(widget)) {
            QPointer<QWidget> guard(widget);
            QTimer::singleShot(0, widget, [guard] {
                if (!guard || !guard->isVisible())
                    return;
                guard->raise();
                if (activates(guard))
                    guard->activateWindow();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}
