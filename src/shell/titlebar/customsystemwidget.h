#pragma once

#include <QtWidgets/QWidget>

class QTimer;

namespace Ui {
class CustomSystemWidget;
}

// The small load gauge of the clock row: a disc filled from the bottom to the
// larger of the CPU and memory use, in percent. Reads the figures every second
// and keeps the utility library's System initialised while it exists.
class CustomSystemWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CustomSystemWidget(QWidget *parent = nullptr);
    ~CustomSystemWidget() override;

    // The shown load, 0..100.
    int value() const { return m_value; }

Q_SIGNALS:
    void signalEnterSystemWidget();
    void signalLeaveSystemWidget();

public Q_SLOTS:
    // Takes new figures; repaints only when the shown value changes. A memory
    // total of 0 (no figure) leaves everything as it was.
    void getSystemInfo();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::CustomSystemWidget *ui;
    int m_value = 0;
    QTimer *m_timer;
};
