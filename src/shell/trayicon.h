#pragma once

#include <QtWidgets/QSystemTrayIcon>

// Placeholder with the tray icon's announced interface until its own
// implementation lands: the main window's icon with "show" and "quit".
class TrayIcon : public QSystemTrayIcon
{
    Q_OBJECT
public:
    explicit TrayIcon(QObject *parent = nullptr);
    // 1: the program icon; any other state: no icon.
    void setIconState(int state);
    int iconState() const { return m_nIconState; }

Q_SIGNALS:
    void showWindow();
    void quitApp();

private:
    int m_nIconState = 0;
};
