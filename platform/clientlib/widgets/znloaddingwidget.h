#pragma once

#include <QtWidgets/QWidget>

class QTimer;

// A busy indicator laid over its parent while work runs. Modal, it also
// swallows the parent's input.
class ZNLoaddingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ZNLoaddingWidget(QWidget *parent, bool modal = false);

    // Starts turning after delayMs (0: at once) and covers the parent; a
    // stop() before then cancels it (work that ended quickly shows nothing).
    void start(int delayMs = 0);
    void stop();
    bool isRunning() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void begin();

    QTimer *m_timer;
    QTimer *m_delay;
    int m_angle = 0;
};
