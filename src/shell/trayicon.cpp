/*
 * Only stores the state for iconState(); the icon itself stays untouched.
 */
#include "trayicon.h"

TrayIcon::TrayIcon(QObject *parent) : QSystemTrayIcon(parent) {}

void TrayIcon::setIconState(int state)
{
    m_nIconState = state;
}
