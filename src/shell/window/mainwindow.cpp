/*
 * Takes the program from login to its working windows. Construction hides this window and shows
 * the login window; a successful login then opens the windows, at once or when the pages have
 * loaded, whichever comes last. The m_pagesLoading and m_openWhenLoaded flags carry that wait
 * between onLoginSuccess and setPagesLoading.
 */
#include "shell/window/mainwindow.h"
#include "ui_mainwindow.h"

#include "clientlib/core/qsystem.h"
#include "shell/login/loginwidget.h"
#include "shell/window/mapautotaskthread.h"
#include "shell/window/widgetmanager.h"
#include "shell/window/windowraiser.h"

#include <QtCore/QDebug>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

MainWindow::MainWindow(QWidget *parent)
    : BaseWidget(parent)
    , ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    initForm();
}

MainWindow::~MainWindow()
{
    // Created without a parent, so Qt does not delete it with this window.
    delete m_loginWidget;
    delete ui;
}

void MainWindow::initForm()
{
    hide();
    qApp->installEventFilter(new WindowRaiser(this));
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::slotAboutToQuit);
    m_loginWidget = new LoginWidget();
    connect(m_loginWidget, &LoginWidget::loginSuccess, this, &MainWindow::onLoginSuccess);
    connect(m_loginWidget, &LoginWidget::signalCloseLoginWidget, this, &MainWindow::slot_quitApp);
    // Centred by the program itself: there may be no window manager to place it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_loginWidget->move(screen->availableGeometry().center() - m_loginWidget->rect().center());
    m_loginWidget->show();
    // topWindow and openWindows use the manager without a null check, so it must exist before a
    // login can succeed.
    m_widgetManager = new WidgetManager(this);
}

void MainWindow::slot_quitApp()
{
    QSystem::forceQuitApplication();
}

void MainWindow::slotAboutToQuit()
{
    QSystem::forceQuitApplication();
}

void MainWindow::slotMessageReceived(const QString &text)
{
    qDebug() << "MainWindow::slotMessageReceived" << text;
    QApplication::setActiveWindow(this);
    topWindow();
}

void MainWindow::topWindow()
{
    // A hidden login window means the login succeeded. While the pages still load nothing is
    // raised, as setPagesLoading(false) will open the windows.
    if (m_loginWidget && m_loginWidget->isHidden()) {
        if (!m_openWhenLoaded)
            m_widgetManager->showMainWindow();
        return;
    }
    if (m_loginWidget) {
        m_loginWidget->showNormal();
        m_loginWidget->activateWindow();
        m_loginWidget->raise();
    }
}

void MainWindow::setPagesLoading(bool loading)
{
    m_pagesLoading = loading;
    if (!loading && m_openWhenLoaded) {
        // Cleared before opening, so that another setPagesLoading(false) does not open the windows
        // twice.
        m_openWhenLoaded = false;
        openWindows();
    }
}

void MainWindow::onLoginSuccess()
{
    m_loginWidget->hide();
    if (m_pagesLoading) {
        m_openWhenLoaded = true;
        return;
    }
    openWindows();
}

void MainWindow::openWindows()
{
    m_widgetManager->restoreWindows();
    auto *unzip = new MapAutoTaskThread(this);
    unzip->startUnzip();
}
