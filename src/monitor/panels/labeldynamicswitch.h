#pragma once

// A 250 x 20 strip under a chart with two dots (left: the first display,
// right: the second) and an indicator that slides between them. It reports
// the dots' clicks and the pointer entering (false) and leaving (true); the
// owner moves the indicator whenever its display changes.

#include "clientlib/widgets/basewidget.h"

class QLabel;
class QPropertyAnimation;
class QPushButton;

class LabelDynamicSwitch : public BaseWidget
{
    Q_OBJECT
public:
    explicit LabelDynamicSwitch(QWidget *parent = nullptr);

    void initForm() override;
    // The indicator first stretches over both dots, then shrinks onto the
    // target dot, in 500 ms.
    void moveIndicator(bool toRight);
    QLabel *indicator() const { return m_indicator; }
    QPropertyAnimation *indicatorAnimation() const { return m_animation; }

Q_SIGNALS:
    void sig_buttonClicked(bool isLeft);
    void sig_switchDynamic(bool state);

private Q_SLOTS:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPushButton *m_left = nullptr;
    QPushButton *m_right = nullptr;
    QLabel *m_indicator = nullptr;
    QPropertyAnimation *m_animation = nullptr;
};
