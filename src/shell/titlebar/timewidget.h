#pragma once

#include <QtWidgets/QWidget>

class CustomSystemWidget;
class CustomUserWidget;
class QLabel;
class QTimer;

// The row at the right end of a window's tab bar: the signed-in user's name,
// the load gauge with its caption and the date and time, in the operator's date-time style.
// The hover signals of the user button and the gauge come out as its own, for
// the window to show its user and load panels.
class TimeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TimeWidget(QWidget *parent = nullptr);
    ~TimeWidget() override;

Q_SIGNALS:
    void signalEnterUserWidget();
    void signalLeaveUserWidget();
    void signalEnterSystemWidget();
    void signalLeaveSystemWidget();

public Q_SLOTS:
    // Shows the current date and time; the clock's timer calls it every second.
    void slot_updateSystemTime();

protected:
    void changeEvent(QEvent *event) override;
    // The label's font or style changed (a language switch changes the
    // program's font): its width is measured again.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitTimeLabel();

    QLabel *m_timeLabel;
    // Names the gauge, which shows a bare number.
    QLabel *m_loadLabel;
    CustomSystemWidget *m_systemWidget;
    CustomUserWidget *m_userWidget;
    QTimer *m_timer;
};
