#pragma once

#include "basewidget.h"

namespace Ui { class FormTitleWidget; }

// The title bar of every top-level window: logo, title, the download,
// operation and settings buttons (main window only) and the minimise,
// maximise and close buttons. Dragging it moves the window, a double click
// maximises or restores it.
class FormTitleWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit FormTitleWidget(QWidget *parent = nullptr);
    ~FormTitleWidget() override;

    void initForm() override;
    void retranslateUi() override;
    // 1: the window is normal (the button maximises); 0: maximised.
    void setMaxButtonState(int state);
    // A secondary window's title bar has only minimise, maximise and close.
    void hideMainWindowItems();

public Q_SLOTS:
    void slotMainFlag(bool main = false);

Q_SIGNALS:
    void minimum();
    void maximize();
    void closeWnd();
    void alarmLamp();
    void moveDistance(QPoint globalPos, QPoint distance);
    void signalDownload();
    void signalOperate();
    void signalSetting();
    void signalSystem();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    Ui::FormTitleWidget *ui = nullptr;
    bool m_bDragging = false;
    QPoint m_pressOffset;
    QPoint m_pressPoint;
    int m_nLanguageId = 0;
    // Set once the window becomes the main window; only its title bar will
    // receive the alarm notifications.
    bool m_bMain = false;
};
