#pragma once

#include <QtCore/QHash>
#include <QtGui/QIcon>
#include <QtWidgets/QSystemTrayIcon>

class TrayMenu;

// The program's icon in the desktop's notification area, with a menu to show
// the window or quit. It only turns clicks and menu choices into showWindow()
// and quitApp(); the main window decides what they do. Works, silently, where
// the desktop has no notification area.
class TrayIcon : public QSystemTrayIcon
{
    Q_OBJECT
public:
    // Hidden until setVisible(true).
    explicit TrayIcon(QObject *parent = nullptr);
    ~TrayIcon() override;

    // 1 the program's icon ("image/logo/appIcon.ico" in the program's folder),
    // any other state no icon. Each file is read once, at its first use.
    void setIconState(int state);

    // Tests only: the folder in which "image/logo" is looked for; empty
    // restores the program's folder.
    static void setIconDirectory(const QString &dir);

Q_SIGNALS:
    void showWindow();
    void quitApp();

public Q_SLOTS:
    // A left, double or middle click shows the window; the right click only
    // opens the menu.
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    void showMainWindow();

private:
    static QString iconPath(int state);
    static QIcon loadIcon(const QString &path);

    // No parent: a menu is a widget and the tray icon is not. Deleted here.
    TrayMenu *m_menu;
    int m_iconState = 0;
    QHash<QString, QIcon> m_iconCache;
};
