#pragma once

#include <QtCore/QObject>

class QWidget;

// Placeholder with the frameless helper's announced interface until its own
// implementation lands: resizing frameless top-level windows by their border.
class FramelessHelper : public QObject
{
    Q_OBJECT
public:
    explicit FramelessHelper(QObject *parent = nullptr);
    void attachTo(QWidget *widget);
    void setMovable(bool movable);
    void setResizable(bool resizable);
    void setMoveRubberBand(bool rubberBand);
    void setResizeRubberBand(bool rubberBand);
    void setTitleBarHeight(int height);
};
