#pragma once

#include <QtCore/QObject>

class QWidget;

// Raises and activates every dialog and top-level window as it is shown.
// Without a window manager nothing else does: a dialog shown again, or a
// window made by dragging a tab out, is mapped where it last stood in the
// stacking order, under the main window, and the operator never sees it.
// With a window manager this only repeats what the manager does anyway.
// Installed on the application by the main window.
class WindowRaiser : public QObject
{
public:
    explicit WindowRaiser(QObject *parent = nullptr);

    // Whether a window of these flags is raised when shown (dialogs, windows
    // and tool windows; not tips, pop-up menus or splash screens), and
    // whether it is also given the focus (not tool windows).
    static bool raises(const QWidget *window);
    static bool activates(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
