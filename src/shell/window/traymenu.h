#pragma once

#include <QtWidgets/QMenu>

class QAction;

// The tray icon's context menu: show the window, a separator, quit. Its texts
// follow the program's language.
class TrayMenu : public QMenu
{
    Q_OBJECT
public:
    explicit TrayMenu(QWidget *parent = nullptr);

Q_SIGNALS:
    void showWindow();
    void quitApp();

public Q_SLOTS:
    // Do nothing: settings, help and the about box are reached from the
    // window's own menu, not from the tray.
    void showSettingsWindow() {}
    void openHelp() {}
    void about() {}

protected:
    void changeEvent(QEvent *event) override;

private:
    // Adds the actions that do not exist yet, with the current language's texts.
    void initActions();

    QAction *m_showAction = nullptr;
    QAction *m_quitAction = nullptr;
};
