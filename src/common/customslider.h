#pragma once

#include <QtCore/QPoint>
#include <QtWidgets/QSlider>

// Horizontal playback slider. A click anywhere on it reports the value under
// the mouse through sliderClicked(); the slider itself does not move, the page
// jumps and then sets the value. With the hover style on it is thick with a
// handle while the mouse is over it and thin without a handle otherwise.
class CustomSlider : public QSlider
{
    Q_OBJECT
public:
    explicit CustomSlider(QWidget *parent = nullptr);

    // Disabling also switches to the thin look.
    void setSliderEnabled(bool enabled);
    bool isSliderEnabled() const { return m_sliderEnabled; }
    // Takes effect on the next enter or leave.
    void setHoverStyleEnabled(bool enabled) { m_hoverStyleEnabled = enabled; }

    static QString hoverStyleSheet();
    static QString thinStyleSheet();

Q_SIGNALS:
    // value lies in [minimum, maximum], fractional between two steps.
    void sliderClicked(float value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPoint m_lastClickPos;
    bool m_sliderEnabled = true;
    bool m_hoverStyleEnabled = false;
};
