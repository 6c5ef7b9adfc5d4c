#pragma once

// The record timeline's tip of the time under the mouse: shown a second
// after the mouse rests, kept two seconds, then faded out in half a second;
// it stays inside the host, beside the mouse.

#include <QtCore/QObject>
#include <QtCore/QtGlobal>

class QGraphicsOpacityEffect;
class QLabel;
class QPoint;
class QPropertyAnimation;
class QTimer;
class QWidget;

class TimelineTip : public QObject
{
    Q_OBJECT
public:
    // The tip is host's child "labelTips".
    explicit TimelineTip(QWidget *host);

    // The time (record seconds) at pos of the host, after the wait.
    void showAt(quint32 time, const QPoint &pos);
    // At once, and the wait cancelled.
    void hide();
    // Waiting to be shown.
    bool isPending() const;
    QLabel *label() const { return m_label; }

private:
    void fadeOut();

    QWidget *m_host;
    QLabel *m_label = nullptr;
    QPropertyAnimation *m_animation = nullptr;
    QGraphicsOpacityEffect *m_effect = nullptr;
    QTimer *m_duration = nullptr;
    QTimer *m_delay = nullptr;
};
