#pragma once

#include <QtCore/QObject>

class QWidget;
class FramelessHelperPrivate;

// Resizes and moves frameless top-level widgets. A left drag that starts in
// the 5-px band along a watched widget's border resizes it from that edge or
// corner; one that starts in the title band at the top (y below the title band
// height) moves it. Either can follow the mouse live or through a rubber band
// that is applied on release. Hovering the band shows the resize cursor.
// Nothing is consumed: the widget still gets every event.
//
// GUI thread only. The watched widgets must be frameless, so that their frame
// geometry is their geometry.
class FramelessHelper : public QObject
{
    Q_OBJECT
public:
    explicit FramelessHelper(QObject *parent = nullptr);
    // Gives every watched widget back its mouse tracking, hover and window
    // flags as they were at attach time.
    ~FramelessHelper() override;

    // Starts watching; a widget already watched stays as it is. Switches the
    // widget's mouse tracking and hover events on. There is no detaching: a
    // widget is watched until it or the helper is destroyed.
    void attachTo(QWidget *widget);

    // Defaults: movable and resizable on, both rubber bands off.
    void setMovable(bool movable);
    void setResizable(bool resizable);
    void setMoveRubberBand(bool rubberBand);
    void setResizeRubberBand(bool rubberBand);

    // Height in pixels of the title band, shared by every helper in the
    // process (30 until set). 0 keeps the current height.
    static void setTitleBarHeight(int height);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FramelessHelperPrivate *d;
};
