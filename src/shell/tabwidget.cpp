// Placeholder until the tab widget's own implementation lands: enough for a
// window to hold home tabs and relay its signals. Replaced wholesale by it.
#include "tabwidget.h"

#include "navigationwidgetinfo.h"
#include "tabbar.h"

#include "basewidget.h"

#include <QtGui/QResizeEvent>

TabWidget::TabWidget(QWidget *parent) : QTabWidget(parent)
{
    // QTabWidget needs its custom bar in place before the first tab is added, so this happens in
    // the constructor. m_tabBar keeps the typed pointer that getTabBar() hands out.
    m_tabBar = new TabBar(this);
    setTabBar(m_tabBar);
}

TabWidget::~TabWidget() = default;

// The page is made without a parent, so the caller owns it until addTab() or insertTab() gives it
// to the tab widget. The id stored here is what activateFunctionPage() and findNewPageIndex()
// later compare.
BaseWidget *TabWidget::createFunctionWidget(const int &id, const int &, const PREVIEWCONFIGPARAM &preview,
                                            ParamMap)
{
    auto *page = new BaseWidget;
    page->setId(id);
    page->setPreviewConfigParam(preview);
    return page;
}

void TabWidget::applyPageParams(QWidget *, ParamMap &) {}

QString TabWidget::getTabTitle(int id, int instance)
{
    // Id 7 with instance 2 gives "7-2"; with instance 0 or below it gives just "7".
    return instance > 0 ? QStringLiteral("%1-%2").arg(id).arg(instance) : QString::number(id);
}

void TabWidget::addFunctionTab(int id, const int &instance, const PREVIEWCONFIGPARAM &preview, ParamMap params)
{
    BaseWidget *page = createFunctionWidget(id, instance, preview, params);
    // addTab() appends the page and returns its index, so the new tab is raised at once.
    setCurrentIndex(addTab(page, getTabTitle(id, instance)));
    ++m_nOpenTabCount;
}

void TabWidget::replaceNewPageTab(const int &id, const int &instance, const PREVIEWCONFIGPARAM &preview,
                                  ParamMap params)
{
    int index = -1;
    if (!findNewPageIndex(index))
        return;
    // The pointer is taken before removeTab(), because afterwards the same index names the next
    // page. removeTab() leaves the page alive, and deleteLater() destroys it from the event loop,
    // so a page whose own signal led here is not deleted during that call.
    QWidget *old = widget(index);
    removeTab(index);
    old->deleteLater();
    BaseWidget *page = createFunctionWidget(id, instance, preview, params);
    // The new page goes in at the old index: a page with id 0 at position 1 of 3 is followed by
    // its replacement at position 1.
    setCurrentIndex(insertTab(index, page, getTabTitle(id, instance)));
}

int TabWidget::activateFunctionPage(const int &id, ParamMap, const PREVIEWCONFIGPARAM &)
{
    for (int i = 0; i < count(); ++i) {
        auto *page = qobject_cast<BaseWidget *>(widget(i));
        // Id 0 never matches, so a request for it gets -1 even when such a page is open. For other
        // ids the leftmost match is raised.
        if (page && page->getId() == id && id != 0) {
            setCurrentIndex(i);
            return 1;
        }
    }
    return -1;
}

bool TabWidget::findNewPageIndex(int &index)
{
    for (int i = 0; i < count(); ++i) {
        auto *page = qobject_cast<BaseWidget *>(widget(i));
        // The leftmost page with id 0 wins. Without one, index keeps the caller's value, so the
        // result must be checked first.
        if (page && page->getId() == 0) {
            index = i;
            return true;
        }
    }
    return false;
}

void TabWidget::getPreviewWindows(int &count, QVector<QPair<int, int>> &windows)
{
    count = 0;
    windows.clear();
}

void TabWidget::getPreviewConfigParams(NavigationWidgetInfo &) {}
void TabWidget::moveTabFrom(const int &, TabWidget *) {}
void TabWidget::detachTab(const int &) {}
bool TabWidget::restoreCurrentTab() { return count() > 0; }
void TabWidget::setMainFlag(const NavigationWidgetInfo &info) { m_bMainFlag = info.bMainFlag; }
void TabWidget::retranslateTabs() {}
void TabWidget::releaseAllPages() {}
void TabWidget::slot_newTab() { Q_EMIT newTab(); }
void TabWidget::slot_moveNavigatiomWidget() {}
void TabWidget::slot_starDrag(const int &index) { Q_EMIT starDrag(index); }
void TabWidget::slot_endDrag(const int &index, const QPoint &pos) { Q_EMIT endDrag(index, pos); }
void TabWidget::slot_closeTab(int index) { removeTab(index); }
void TabWidget::slot_showTab(QAction *) {}
void TabWidget::slot_expandMenu() {}
void TabWidget::initTabControl() {}
void TabWidget::resetTabBar() {}
void TabWidget::setListTabs() {}
void TabWidget::closeEvent(QCloseEvent *) { releaseAllPages(); }
void TabWidget::resizeEvent(QResizeEvent *event) { QTabWidget::resizeEvent(event); }
