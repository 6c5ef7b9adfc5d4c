// TabWidget's drags: a tab dragged out into a window of its own or onto
// another window's tabs, and the tab bar and list after a move.

#include "shell/tabs/tabwidget.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/pluginmanage.h"
#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/playback/recordqueryinfo.h"
#include "plugins/pageplugininterface.h"
#include "shell/pageapi/pagelinks.h"
#include "shell/tabs/pageregistry.h"
#include "shell/tabs/tabbar.h"
#include "shell/titlebar/timewidget.h"
#include "shell/window/navigationwidgetinfo.h"
#include "shell/window/transparentwidget.h"

#include <QtCore/QDebug>
#include <QtCore/QMetaMethod>
#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>
#include <QtGui/QDrag>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

void TabWidget::slot_starDrag(const int &index)
{
    // The main window never gives away its last tab.
    if ((m_bMainFlag && count() <= 1) || index < 0)
        return;
    auto *page = qobject_cast<BaseWidget *>(widget(index));
    if (!page)
        return;
    m_nDragIndex = index;
    Q_EMIT starDrag(index);

    const QPointer<TabWidget> self(this);
    const QPixmap pixmap = page->grab();
    if (!pixmap.isNull()) {
        auto *mime = new QMimeData;
        mime->setData(QLatin1String(TransparentWidget::kMimeType), QByteArray(TransparentWidget::kMimeData));
        auto *drag = new QDrag(this);
        drag->setMimeData(mime);
        drag->setPixmap(pixmap.scaled(300, 300, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // Blocks until the drop; the window manager moves the tab (and may
        // delete an emptied source window) before this returns.
        drag->exec(Qt::MoveAction);
        if (!self)
            return;
    }
    // A move ends with restoreCurrentTab on this tab widget, which forgets
    // the drag. A drag index still set means nothing took the tab: Escape, a
    // drop outside every window's overlay or on no tab, or no picture.
    if (m_nDragIndex != -1) {
        m_nDragIndex = -1;
        m_nDropIndex = -1;
        Q_EMIT dragCancelled();
    }
}

void TabWidget::slot_endDrag(const int &index, const QPoint &pos)
{
    if (index < 0 || pos.x() < 0 || pos.y() < 0)
        return;
    m_nDropIndex = index;
    Q_EMIT endDrag(index, mapToGlobal(pos));
}

void TabWidget::detachTab(const int &index)
{
    if (index >= 0) {
        auto *page = qobject_cast<BaseWidget *>(widget(index));
        if (!page)
            return;
        if (page->getId() != FunctionHomePage)
            m_vecPages.removeAll(page);
        m_nOpenTabCount = qMax(0, m_nOpenTabCount - 1);
        resetTabBar();
    }
    if (count() <= 1) {
        setTabsClosable(false);
        resetTabBar();
    }
}

void TabWidget::moveTabFrom(const int &index, TabWidget *source)
{
    if (!source) {
        m_nDragIndex = -1;
        m_nDropIndex = -1;
        return;
    }
    if (index >= 0) {
        const QString title = source->tabText(index);
        source->detachTab(index);
        auto *page = qobject_cast<BaseWidget *>(source->widget(index));
        if (page) {
            // The page answers to the window it now lives in: requests it
            // makes (other pages, lock screen, downloads) and the hot keys it
            // obeys go through this tab widget only, and keep working when
            // the source window closes.
            const bool relaysWndChanged = disconnect(source, &TabWidget::wndChanged, page, &BaseWidget::wndChanged);
            if (source != this) {
                disconnect(source, nullptr, page, nullptr);
                disconnect(page, nullptr, source, nullptr);
                disconnect(source->m_links, nullptr, page, nullptr);
                disconnect(page, nullptr, source->m_links, nullptr);
            }
            source->removeTab(index);
            int at;
            if (count() > 0 && m_nDropIndex >= 0)
                at = insertTab(qMin(m_nDropIndex, count()), page, title);
            else
                at = addTab(page, title);
            setCurrentIndex(at);
            setTabToolTip(at, title);
            if (source != this)
                connectPageSignals(page, page->getId());
            if (relaysWndChanged)
                connect(this, &TabWidget::wndChanged, page, &BaseWidget::wndChanged);
            setTabsClosable(count() > 1);
            resetTabBar();
            if (page->getId() != FunctionHomePage)
                m_vecPages.append(page);
            ++m_nOpenTabCount;
        }
    }
    m_nDragIndex = -1;
    m_nDropIndex = -1;
    show();
}

bool TabWidget::restoreCurrentTab()
{
    if (count() == 0) {
        m_nDragIndex = -1;
        m_nDropIndex = -1;
        return false;
    }
    if (m_nDropIndex != -1)
        setCurrentIndex(qMin(m_nDropIndex, count() - 1));
    else if (m_nDragIndex >= 0)
        setCurrentIndex(qMin(m_nDragIndex, count() - 1));
    // With both indices already forgotten the tab was moved inside this bar
    // by moveTabFrom, which made it current: it stays so.
    if (count() <= 1)
        setTabsClosable(false);
    resetTabBar();
    m_nDragIndex = -1;
    m_nDropIndex = -1;
    return true;
}

void TabWidget::resetTabBar()
{
    if (!m_tabBar || !m_listAction || !m_timeWidget)
        return;
    int tabsWidth = 0;
    for (int i = 0; i < m_tabBar->count(); ++i)
        tabsWidth += m_tabBar->tabRect(i).width();
    if (tabsWidth < width()) {
        m_listAction->setVisible(false);
    } else {
        m_listAction->setVisible(true);
        if (!m_bListMenuBuilt) {
            setListTabs();
            m_bListMenuBuilt = true;
        }
    }
    m_timeWidget->setMinimumWidth(qMax(30, width() - tabsWidth - 50));
    m_timeWidget->setMinimumHeight(m_tabBar->height());
    m_toolBar->setMinimumHeight(m_tabBar->height());
}

void TabWidget::setListTabs()
{
    if (!m_listAction)
        return;
    auto *menu = new QMenu;
    for (int i = 0; i < count(); ++i) {
        auto *action = new QAction(tabText(i), menu);
        action->setProperty("index", i);
        menu->addAction(action);
    }
    QMenu *old = m_listAction->menu();
    m_listAction->setMenu(menu);
    delete old;
    connect(menu, &QMenu::triggered, this, &TabWidget::slot_showTab);
}
