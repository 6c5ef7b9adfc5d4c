#pragma once

#include <QtWidgets/QWidget>

namespace Ui {
class CustomUserWidget;
}

// The signed-in user's name as a button in the clock row. The name is read
// once, at construction. Hovering tells the window, which shows its user panel.
class CustomUserWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CustomUserWidget(QWidget *parent = nullptr);
    ~CustomUserWidget() override;

Q_SIGNALS:
    void signalEnterUserWidget();
    void signalLeaveUserWidget();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Ui::CustomUserWidget *ui;
};
