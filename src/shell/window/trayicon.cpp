/*
 * Turns clicks on the tray icon and choices in its menu into showWindow() and quitApp(), and draws
 * the icon for a numeric state. The constructor forwards the menu's two signals, while
 * onActivated() sorts the desktop's click reasons. setIconState() maps the state to a path, and
 * loadIcon() reads that file only when the path is not in the cache yet.
 */
#include "shell/window/trayicon.h"

#include "shell/window/traymenu.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QImageReader>
#include <QtGui/QPixmap>

namespace {
QString g_iconDirectory;
}

TrayIcon::TrayIcon(QObject *parent) : QSystemTrayIcon(parent), m_menu(new TrayMenu)
{
    connect(m_menu, &TrayMenu::quitApp, this, &TrayIcon::quitApp);
    connect(m_menu, &TrayMenu::showWindow, this, &TrayIcon::showWindow);
    setContextMenu(m_menu);
    connect(this, &QSystemTrayIcon::activated, this, &TrayIcon::onActivated);
}

TrayIcon::~TrayIcon()
{
    delete m_menu;
}

void TrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
    case QSystemTrayIcon::Trigger:
    case QSystemTrayIcon::MiddleClick:
        emit showWindow();
        break;
    case QSystemTrayIcon::Context: // the desktop opens the menu itself
    case QSystemTrayIcon::Unknown:
        break;
    }
}

void TrayIcon::showMainWindow()
{
    emit showWindow();
}

void TrayIcon::setIconState(int state)
{
    // The state starts at 0, so a first call with 0 returns here.
    if (state == m_iconState)
        return;
    m_iconState = state;
    const QString path = iconPath(state);
    // States other than 1 share the empty path, whose null icon is cached like a loaded one.
    auto cached = m_iconCache.constFind(path);
    if (cached == m_iconCache.constEnd())
        cached = m_iconCache.insert(path, loadIcon(path));
    setIcon(cached.value());
}

void TrayIcon::setIconDirectory(const QString &dir)
{
    g_iconDirectory = dir;
}

QString TrayIcon::iconPath(int state)
{
    if (state != 1)
        return QString();
    const QString base = g_iconDirectory.isEmpty() ? QCoreApplication::applicationDirPath() : g_iconDirectory;
    return base + QStringLiteral("/image/logo/appIcon.ico");
}

QIcon TrayIcon::loadIcon(const QString &path)
{
    // Every size in the file is read now: a QIcon made from a file name
    // would read it again whenever the desktop asks for another size.
    QIcon icon;
    if (path.isEmpty())
        return icon;
    QImageReader reader(path);
    // A file that yields no image gives a null icon, which setIconState() caches, so it is not
    // tried again.
    do {
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    } while (reader.jumpToNextImage());
    return icon;
}
