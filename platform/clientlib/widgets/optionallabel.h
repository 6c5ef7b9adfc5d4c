#pragma once

// A label that works as a toggle: each left click flips its clicked state
// and reports the new state, so an owner can open a drop-down on true and
// close it on false. setClickedState sets the state without a report (an
// owner keeps its drop-down open by setting it back to true).

#include <QtWidgets/QLabel>

class OptionalLabel : public QLabel
{
    Q_OBJECT
public:
    explicit OptionalLabel(QWidget *parent = nullptr);

    void setClickedState(bool clicked) { m_clicked = clicked; }
    bool clickedState() const { return m_clicked; }

Q_SIGNALS:
    void sig_LabelClicked(bool clicked);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_clicked = false;
};
