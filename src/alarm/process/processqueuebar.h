#pragma once

// The processing dialog's queue bar: the previous and next buttons and the
// "n/m" counter of a queue of more than one entry, and the countdown that
// moves to the newest entry while the pointer is away from the dialog (a
// tick a second; the seconds left shown beside it). The dialog steps and
// shows the entries; the bar follows them.

#include <QtCore/QObject>

class ProcessAlarmQueue;
class QLabel;
class QPushButton;
class QTimer;

class ProcessQueueBar : public QObject
{
    Q_OBJECT
public:
    struct Widgets
    {
        QPushButton *previous = nullptr;
        QPushButton *next = nullptr;
        QLabel *count = nullptr;
        // The seconds left, between their two texts.
        QLabel *seconds = nullptr;
        QLabel *before = nullptr;
        QLabel *after = nullptr;
    };

    // The queue is the dialog's.
    ProcessQueueBar(const Widgets &widgets, ProcessAlarmQueue &queue, QObject *parent);

    // The texts in the language chosen now.
    void retranslate();
    // The buttons, the counter and the countdown for the queue as it is now;
    // a queue of one entry or none shows its first.
    void update();
    // A dialog opened for one snapshot target shows its seconds without a queue.
    void setSecondsShown(bool shown) { m_secondsShown = shown; }
    // The countdown starts over at seconds.
    void restart(int seconds);
    void stop();
    // The pointer came over the dialog (the countdown holds) or left it.
    void pointerInside(bool inside);
    // The newest entry is shown after the countdown's jump.
    void shownNewest();

Q_SIGNALS:
    // The countdown ran out while an older entry is shown.
    void newestDue();

private:
    void tick();
    void showCountdown(bool shown);

    Widgets m_widgets;
    ProcessAlarmQueue &m_queue;
    QTimer *m_timer;
    int m_remaining = 5;
    bool m_pointerInside = false;
    bool m_secondsShown = false;
};
