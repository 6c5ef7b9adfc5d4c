#pragma once

// The PTZ direction ball: a round pad whose rim is cut into the directions a
// camera turns. Pressing a direction emits its start action (TelvarPtzAction,
// dm/telvarenums.h), releasing the mouse (or leaving the pad while pressed)
// emits that direction's stop action; the centre is no direction.

#include <QtWidgets/QWidget>

class FormPTZBallWidget : public QWidget
{
    Q_OBJECT
public:
    // eightDirections: the diagonals too; else up, down, left and right.
    explicit FormPTZBallWidget(bool eightDirections, QWidget *parent = nullptr);

    // The start action of the direction under pos (widget coordinates), or
    // -1 for the centre, outside the pad, or a diagonal of a four-way pad.
    int directionAt(const QPoint &pos) const;
    // The direction held down, -1 for none.
    int pressedDirection() const { return m_pressed; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void controlDirection(const int &action);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void release();

    bool m_eight;
    int m_pressed = -1;
};
