#pragma once

#include <QtWidgets/QWidget>

// An on/off switch: a rounded track with a knob, toggled by a click or the
// space key. toggled(bool) follows the operator's changes only; setToggle
// changes the state quietly, so a page loading values raises no reaction.
class ZNSwitchControl : public QWidget
{
    Q_OBJECT
public:
    explicit ZNSwitchControl(QWidget *parent = nullptr);

    bool isToggled() const { return m_checked; }
    void setToggle(bool checked);
    QSize sizeHint() const override;

Q_SIGNALS:
    void toggled(bool checked);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void toggleByOperator();

    bool m_checked = false;
};
