#pragma once

#include <QtWidgets/QWidget>

class ScreenGridLayout;

// The dashed lines between the wall's screens, drawn over the canvas's
// windows (which cover most of a wall) and let through to them by every
// click and drop. It covers the whole canvas; the canvas keeps it on top
// and sized.
class ScreenGridCover : public QWidget
{
public:
    // grid is the canvas's, read on every paint.
    ScreenGridCover(const ScreenGridLayout *grid, QWidget *canvas);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const ScreenGridLayout *m_grid;
};
