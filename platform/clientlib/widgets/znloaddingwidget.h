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

    // Starts turning after delayMs (0: at once) and covers the parent.
    void start(int delayMs = 0);
    void stop();
    bool isRunning() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTimer *m_timer;
    int m_angle = 0;
};
