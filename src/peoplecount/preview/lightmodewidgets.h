#pragma once

// The light mode's traffic-light panel (may persons enter the area?) and
// the narrow strip that folds the preview's side column.

#include "clientlib/widgets/basewidget.h"

class QLabel;
class QPushButton;

class LightModeCenterWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit LightModeCenterWidget(QWidget *parent = nullptr);

    void updatePersonNum(int stayNum, int remainNum, int maxNum);
    void retranslateUi() override;
    // The light picture shown: true go, false stop.
    bool showsGo() const { return m_go; }

Q_SIGNALS:
    void fullScreen(bool full);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setEnterState(bool canEnter);
    void setLightImage(bool canEnter);

    QLabel *m_statePic = nullptr;
    QLabel *m_state = nullptr;
    QLabel *m_personCaption = nullptr;
    QLabel *m_personValue = nullptr;
    QLabel *m_remainCaption = nullptr;
    QLabel *m_remainValue = nullptr;
    QLabel *m_light = nullptr;
    QPushButton *m_fullScreen = nullptr;
    bool m_isFullScreen = false;
    bool m_go = true;
};

class ExpandToolWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ExpandToolWidget(QWidget *parent = nullptr);

Q_SIGNALS:
    // hide: the side column is to be hidden.
    void expandStatusChanged(bool hide);

private:
    void toggle();

    QPushButton *m_button = nullptr;
    bool m_isExpanded = true;
};
