#pragma once

#include "clientlib/widgets/basewidget.h"

class LoginWidget;
class WidgetManager;

namespace Ui { class MainWindow; }

// The hidden root of the user interface. It owns the login dialog and the
// window manager, turns a successful login into the top-level windows,
// brings the program forward when a second start hands over, and ends the
// program when the login dialog is closed or the application quits.
class MainWindow : public BaseWidget
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void initForm() override;
    void retranslateUi() override {}

    LoginWidget *loginWidget() const { return m_loginWidget; }
    // While the areas' pages are still loading (true), a successful login
    // waits for them before it opens its windows; false opens them then.
    void setPagesLoading(bool loading);
    bool pagesLoading() const { return m_pagesLoading; }
    WidgetManager *widgetManager() const { return m_widgetManager; }

public Q_SLOTS:
    void slot_quitApp();
    void slotMessageReceived(const QString &text);
    void onLoginSuccess();
    void slotAboutToQuit();
    void topWindow();

private:
    Ui::MainWindow *ui = nullptr;
    LoginWidget *m_loginWidget = nullptr;
    WidgetManager *m_widgetManager = nullptr;
    bool m_pagesLoading = false;
    bool m_openWhenLoaded = false;

    void openWindows();
};
