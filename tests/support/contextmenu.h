#pragma once

// Opening a widget's context menu the way the operator does (a right click
// at a point) and choosing its first entry: the menu runs its own loop, so
// the choice is made from the event loop once the menu is up.

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

namespace KelvaneTest {

// Sends target a context menu event at local point at, triggers the first
// entry of the menu it shows and returns the texts of its entries (empty
// when no menu came up).
inline QStringList chooseFirstInContextMenu(QWidget *target, const QPoint &at)
{
    QStringList offered;
    QTimer::singleShot(0, target, [&offered] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *a : menu->actions())
            offered << a->text();
        if (!menu->actions().isEmpty())
            menu->actions().front()->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QCoreApplication::sendEvent(target, &event);
    return offered;
}

} // namespace KelvaneTest
