/*
 * Builds the two-entry tray menu and rebuilds it when the language changes, since the texts are
 * translated only when the actions are created. Each action's triggered signal is passed on as a
 * signal of the menu.
 */
#include "shell/window/traymenu.h"

#include "clientlib/i18n/applanguagetr.h"

#include <QtCore/QEvent>

TrayMenu::TrayMenu(QWidget *parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("TrayMenu"));
    initActions();
}

void TrayMenu::initActions()
{
    if (!m_showAction) {
        m_showAction = new QAction(AppLanguageTr::translate("TK_ShowWindow"), this);
        m_showAction->setObjectName(QStringLiteral("actionShowWindow"));
        addAction(m_showAction);
        connect(m_showAction, &QAction::triggered, this, &TrayMenu::showWindow);
    }
    if (!m_quitAction) {
        m_quitAction = new QAction(AppLanguageTr::translate("TK_Quit"), this);
        m_quitAction->setObjectName(QStringLiteral("actionQuit"));
        addSeparator();
        addAction(m_quitAction);
        connect(m_quitAction, &QAction::triggered, this, &TrayMenu::quitApp);
    }
}

void TrayMenu::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // clear() also deletes the separator, which would otherwise stay at
        // the top and gain a twin at every change.
        clear();
        // The menu owned both actions, so clear() deleted them; unless the pointers are null,
        // initActions() would take them as existing and add nothing.
        m_showAction = nullptr;
        m_quitAction = nullptr;
        initActions();
    }
    QMenu::changeEvent(event);
}
