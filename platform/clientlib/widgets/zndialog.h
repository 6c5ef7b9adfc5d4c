#pragma once

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QPoint>

// Base of the program's dialogs: a frameless window over its parent that the
// operator drags by any free area; Escape closes it unless a subclass
// overrides shortcutClose() to refuse, and canClose() can refuse any close.
// Shown, it fits the screen's free area: no larger than it, inside it, and
// centred over its parent's window unless it was placed.
class ZNDialog : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZNDialog(QWidget *parent = nullptr);

    // Shows the dialog centred over its parent's window, raised and active.
    void showZNDialog();
    void shortcutClose() override { close(); }

protected:
    virtual bool canClose() const { return true; }
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void fitScreen();

    bool m_dragging = false;
    QPoint m_dragOffset;
};
