#pragma once

// Interim stand-in for the clock row's announced interface, so the tab
// widget builds before the clock's own branch lands; that branch's files
// replace these two on merge. It shows nothing yet.

#include <QtWidgets/QWidget>

class TimeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TimeWidget(QWidget *parent = nullptr);

Q_SIGNALS:
    void signalEnterUserWidget();
    void signalLeaveUserWidget();
    void signalEnterSystemWidget();
    void signalLeaveSystemWidget();
};
