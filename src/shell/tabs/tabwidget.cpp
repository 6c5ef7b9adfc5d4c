#include "shell/tabs/tabwidget.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/playback/recordqueryinfo.h"
#include "shell/pageapi/pagelinks.h"
#include "shell/tabs/pageregistry.h"
#include "shell/tabs/pluginpages.h"
#include "shell/tabs/tabbar.h"
#include "shell/tabs/tabsavedentries.h"
#include "shell/titlebar/timewidget.h"
#include "shell/window/navigationwidgetinfo.h"
#include "shell/window/transparentwidget.h"

#include <QtCore/QDebug>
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

namespace {

constexpr const char *kInstanceProperty = "priviewWinId";

// The page of a tab; null, logged, for a tab that holds none.
BaseWidget *pageOfTab(const QTabWidget *tabs, int index)
{
    auto *page = qobject_cast<BaseWidget *>(tabs->widget(index));
    if (!page)
        qDebug() << "item of nIndex: " << index << "is null!";
    return page;
}

} // namespace

void TabWidget::setPluginObjectMaker(PluginObjectMaker maker)
{
    PluginPages::setObjectMaker(std::move(maker));
}

TabWidget::TabWidget(QWidget *parent) : QTabWidget(parent)
{
    m_tabBar = new TabBar(this);
    setTabBar(m_tabBar);
    setMovable(true);
    setTabShape(QTabWidget::Triangular);
    setAcceptDrops(true);
    setMouseTracking(true);
    connect(m_tabBar, &TabBar::starDragTab, this, &TabWidget::slot_starDrag);
    connect(m_tabBar, &TabBar::endDragTab, this, &TabWidget::slot_endDrag);

    m_toolBar = new QToolBar(this);
    setCornerWidget(m_toolBar, Qt::TopRightCorner);

    // Hot keys go out to the pages, requests of pages come in.
    m_plugins = std::make_unique<PluginPages>(this);
    m_links = new PageLinks(this);
    connect(this, &TabWidget::fullScreen, m_links, &PageLinks::fullScreen);
    connect(this, &TabWidget::snapshoot, m_links, &PageLinks::snapshoot);
    connect(this, &TabWidget::ctrlRecord, m_links, &PageLinks::ctrlRecord);
    connect(m_links, &PageLinks::clickedItem, this, &TabWidget::clickedItem);
    connect(m_links, &PageLinks::lockscreen, this, &TabWidget::lockscreen);
    connect(m_links, &PageLinks::clickDevConfig, this, &TabWidget::clickDevConfig);
    connect(m_links, &PageLinks::downloadSegments, this,
            QOverload<const QVector<RecordInfoBySegment> &>::of(&TabWidget::download));
    connect(m_links, &PageLinks::downloadSpan, this,
            QOverload<const QString &, const QString &, const QString &, const int &>::of(&TabWidget::download));

    initTabControl();
    resetTabBar();
    connect(this, &QTabWidget::tabCloseRequested, this, &TabWidget::slot_closeTab);
}

TabWidget::~TabWidget()
{
    if (m_listAction) {
        QMenu *menu = m_listAction->menu();
        m_listAction->setMenu(nullptr);
        delete menu;
    }
    releaseAllPages();
}

void TabWidget::initTabControl()
{
    if (!m_toolBar)
        return;
    if (!m_newTabAction) {
        m_newTabAction = new QAction(this);
        m_newTabAction->setObjectName(QStringLiteral("NewTab"));
        m_newTabAction->setIcon(QIcon(QStringLiteral(":images/home/common/common_16/add_16_pressed.png")));
        m_newTabAction->setToolTip(AppLanguageTr::translate("TK_NewFunctionPage"));
    }
    if (!m_listAction) {
        m_listAction = new QAction(this);
        m_listAction->setObjectName(QStringLiteral("ListTab"));
        m_listAction->setIcon(QIcon(QStringLiteral(":images/home/video/ptz/ptz_down.png")));
        m_listAction->setVisible(false);
        m_listAction->setToolTip(AppLanguageTr::translate("TK_FunctionList"));
    }
    if (!m_timeWidget)
        m_timeWidget = new TimeWidget(this);
    if (m_toolBar->actions().contains(m_newTabAction))
        return;

    m_toolBar->addAction(m_newTabAction);
    m_toolBar->addAction(m_listAction);
    m_toolBar->addWidget(m_timeWidget);
    m_toolBar->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    connect(m_newTabAction, &QAction::triggered, this, &TabWidget::slot_newTab);
    connect(m_listAction, &QAction::triggered, this, &TabWidget::slot_expandMenu);
    connect(m_timeWidget, &TimeWidget::signalEnterSystemWidget, this, &TabWidget::signalEnterSystemWidget);
    connect(m_timeWidget, &TimeWidget::signalLeaveSystemWidget, this, &TabWidget::signalLeaveSystemWidget);
    connect(m_timeWidget, &TimeWidget::signalEnterUserWidget, this, &TabWidget::signalEnterUserWidget);
    connect(m_timeWidget, &TimeWidget::signalLeaveUserWidget, this, &TabWidget::signalLeaveUserWidget);
}

QString TabWidget::getTabTitle(int id, int instance)
{
    return PageIds::tabTitle(id, instance);
}

BaseWidget *TabWidget::createFunctionWidget(const int &id, const int &instance, const PREVIEWCONFIGPARAM &preview,
                                            ParamMap params)
{
    // Building a page may take a while (a plug-in library loads, a page asks
    // the server); the indicator covers the tabs until the factory returns.
    ZNLoaddingWidget loading(this, true);
    loading.start(0);

    const int pageId = PageIds::normalize(id);
    BaseWidget *page = nullptr;
    if (PageIds::isPluginPage(pageId)) {
        page = m_plugins->create(pageId);
        if (!page)
            return nullptr;
    } else if (pageId != FunctionHomePage) {
        page = createRegisteredPage(pageId);
    }
    const int effectiveId = page ? pageId : int(FunctionHomePage);
    if (!page)
        page = createRegisteredPage(FunctionHomePage);
    if (!page) {
        qWarning() << "TabWidget: no home page registered; opening an empty page";
        page = new BaseWidget;
    }

    page->setId(effectiveId);
    if (PageIds::isNumbered(effectiveId))
        page->setProperty(kInstanceProperty, instance);
    if (effectiveId == FunctionLiveView)
        page->setPreviewConfigParam(preview);
    if (const PageDescriptor *descriptor = PageRegistry::instance().descriptor(effectiveId)) {
        if (descriptor->prepare && !PageIds::isPluginPage(effectiveId))
            descriptor->prepare(page, PageRequest{instance, preview, params});
    }

    connectPageSignals(page, effectiveId);
    applyPageParams(page, params);
    return page;
}

BaseWidget *TabWidget::createRegisteredPage(int id)
{
    QWidget *widget = PageRegistry::instance().create(id);
    if (!widget) {
        if (id != FunctionHomePage)
            qWarning().noquote() << "TabWidget: no page registered for id" << id << "(" << PageIds::className(id)
                                 << "of src/" + PageIds::area(id) << "), opening the home page";
        return nullptr;
    }
    auto *page = qobject_cast<BaseWidget *>(widget);
    if (!page) {
        qWarning() << "TabWidget: the page of id" << id << "is no BaseWidget, opening the home page";
        delete widget;
        return nullptr;
    }
    // The registered factory of an id with a mode has set it already.
    return page;
}

void TabWidget::connectPageSignals(BaseWidget *page, int id)
{
    connect(page, &BaseWidget::gotoFunctionCard, this, &TabWidget::gotoFunctionCard);
    if (PageIds::isPluginPage(id)) {
        if (PageIds::pluginAsksForDeviceConfig(id))
            PluginPages::connectByName(page, "clickDevConfig(int,ParamMap)", this, "clickDevConfig(int,ParamMap)");
        return;
    }
    const PageDescriptor *descriptor = PageRegistry::instance().descriptor(id);
    if (descriptor && descriptor->link)
        descriptor->link(page, m_links);
}

void TabWidget::applyPageParams(QWidget *page, ParamMap &params)
{
    if (!page || params.isEmpty())
        return;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        page->setProperty(it.key().toUtf8().constData(), it.value());
    if (auto *base = qobject_cast<BaseWidget *>(page))
        base->processSpecialParam(params);
    page->activateWindow();
}

int TabWidget::pageInstance(const QWidget *page) const
{
    const QVariant value = page->property(kInstanceProperty);
    return value.isValid() ? value.toInt() : -1;
}

void TabWidget::addFunctionTab(int id, const int &instance, const PREVIEWCONFIGPARAM &preview, ParamMap params)
{
    BaseWidget *page = createFunctionWidget(id, instance, preview, params);
    if (!page)
        return;
    if (page->getId() != FunctionHomePage)
        m_vecPages.append(page);
    // The title follows the page actually built: an id whose page is not
    // available opened the home page and is titled as one.
    const QString title = getTabTitle(page->getId(), instance);
    const int index = addTab(page, title);
    setTabsClosable(count() >= 2);
    resetTabBar();
    setCurrentIndex(index);
    setTabToolTip(index, title);
    ++m_nOpenTabCount;
    page->activateWindow();
}

void TabWidget::replaceNewPageTab(const int &id, const int &instance, const PREVIEWCONFIGPARAM &preview,
                                  ParamMap params)
{
    BaseWidget *page = createFunctionWidget(id, instance, preview, params);
    if (!page)
        return;

    const int current = currentIndex();
    auto *currentPage = current >= 0 ? qobject_cast<BaseWidget *>(widget(current)) : nullptr;
    int place = -1;
    if (currentPage && currentPage->getId() == FunctionHomePage) {
        place = current;
    } else if (currentPage && !findNewPageIndex(place)) {
        qDebug() << "it has not new page!";
        place = -1;
    }
    if (place < 0) {
        delete page;
        return;
    }

    const QString title = getTabTitle(page->getId(), instance);
    insertTab(place, page, title);
    // The home page leaves for good; it is nobody's page any more, so it is
    // released like a closed one instead of being left behind.
    QWidget *home = widget(place + 1);
    removeTab(place + 1);
    DaxClient::instance()->registObjectToRelease(home);
    setCurrentIndex(place);
    setTabToolTip(place, title);
    if (page->getId() != FunctionHomePage)
        m_vecPages.append(page);
    resetTabBar();
    page->activateWindow();
    connect(this, &TabWidget::wndChanged, page, &BaseWidget::wndChanged);
}

int TabWidget::activateFunctionPage(const int &id, ParamMap params, const PREVIEWCONFIGPARAM &preview)
{
    for (int i = 0; i < count(); ++i) {
        auto *page = qobject_cast<BaseWidget *>(widget(i));
        if (!page || page->getId() != id)
            continue;
        applyPageParams(page, params);
        if (id != FunctionLiveView && id != FunctionTempScreening) {
            setCurrentIndex(i);
            return 1;
        }
        // Of the numbered pages only instance 1 is raised; the others only
        // receive the parameters.
        if (pageInstance(page) == 1) {
            if (preview.openMode == 1 && id == FunctionLiveView)
                page->setPreviewConfigParam(preview);
            setCurrentIndex(i);
            return 0;
        }
    }
    return -1;
}

bool TabWidget::findNewPageIndex(int &index)
{
    for (int i = 0; i < count(); ++i) {
        auto *page = pageOfTab(this, i);
        if (!page)
            return false;
        if (page->getId() == FunctionHomePage) {
            index = i;
            return true;
        }
    }
    return false;
}

void TabWidget::getPreviewWindows(int &windowCount, QVector<QPair<int, int>> &windows)
{
    windowCount = 0;
    for (int i = 0; i < count(); ++i) {
        auto *page = pageOfTab(this, i);
        if (!page)
            return;
        const int id = page->getId();
        if (id != FunctionLiveView && id != FunctionTempScreening)
            continue;
        ++windowCount;
        const int instance = pageInstance(page);
        if (instance > 0)
            windows.append(qMakePair(id, instance));
    }
}

void TabWidget::getPreviewConfigParams(NavigationWidgetInfo &info)
{
    // A tab that holds no page ends the walk and leaves the saved entries as
    // they were; the pages before it have still been asked.
    QVector<TabPageOfLayout> tabPages;
    bool whole = true;
    for (int i = 0; i < count() && whole; ++i) {
        if (auto *page = pageOfTab(this, i))
            tabPages.append(TabPageOfLayout{page, pageInstance(page)});
        else
            whole = false;
    }
    const QVector<PREVIEWCONFIGPARAM> entries =
            savedLayoutEntries(tabPages, AppConfigHelper::instance()->getLoginConfig());
    if (whole && !entries.isEmpty())
        info.previewParams = entries;
}

void TabWidget::slot_closeTab(int index)
{
    if (index >= 0) {
        auto *page = qobject_cast<BaseWidget *>(widget(index));
        if (!page)
            return;
        removeTab(index);
        if (page->getId() != FunctionHomePage)
            m_vecPages.removeAll(page);
        const int instance = pageInstance(page);
        const int id = page->getId();
        page->m_bClosing = true;
        qDebug() << "=======regist object to release " << static_cast<qint32>(reinterpret_cast<quintptr>(page));
        // The client singleton deletes the page later; releaseResource runs
        // first, while the page is still whole.
        DaxClient::instance()->registObjectToRelease(page);
        page->releaseResource();
        m_nOpenTabCount = qMax(0, m_nOpenTabCount - 1);
        resetTabBar();
        if (instance > 0)
            Q_EMIT closePreviewWindow(instance, id);
    }
    if (count() <= 1) {
        setTabsClosable(false);
        resetTabBar();
    }
}

void TabWidget::slot_showTab(QAction *action)
{
    if (!action)
        return;
    bool ok = false;
    const int index = action->property("index").toInt(&ok);
    if (ok && index >= 0)
        setCurrentIndex(index);
}

void TabWidget::slot_expandMenu()
{
    if (!m_tabBar || !m_listAction)
        return;
    const QPoint point = m_tabBar->mapToGlobal(
            QPoint(m_tabBar->x() + m_tabBar->width() - 5, m_tabBar->y() + m_tabBar->height() + 5));
    setListTabs();
    if (point.x() >= 0 && point.y() >= 0)
        m_listAction->menu()->exec(point);
}

void TabWidget::slot_newTab()
{
    Q_EMIT newTab();
}

void TabWidget::slot_moveNavigatiomWidget()
{
    Q_EMIT m_links->windowMoved();
}

void TabWidget::retranslateTabs()
{
    for (int i = 0; i < count(); ++i) {
        auto *page = pageOfTab(this, i);
        if (!page)
            continue;
        const QVariant instance = page->property(kInstanceProperty);
        const QString title = getTabTitle(page->getId(), instance.isValid() ? instance.toInt() : 0);
        setTabText(i, title);
        setTabToolTip(i, title);
    }
    if (auto *action = findChild<QAction *>(QStringLiteral("NewTab")))
        action->setToolTip(AppLanguageTr::translate("TK_NewFunctionPage"));
    if (auto *action = findChild<QAction *>(QStringLiteral("ListTab")))
        action->setToolTip(AppLanguageTr::translate("TK_FunctionList"));
    resetTabBar();
}

void TabWidget::releaseAllPages()
{
    for (BaseWidget *page : qAsConst(m_vecPages))
        page->releaseResource();
    m_vecPages.clear();
}

void TabWidget::setMainFlag(const NavigationWidgetInfo &info)
{
    m_bMainFlag = info.bMainFlag;
}

void TabWidget::closeEvent(QCloseEvent *event)
{
    Q_UNUSED(event)
    releaseAllPages();
}

void TabWidget::resizeEvent(QResizeEvent *event)
{
    resetTabBar();
    QTabWidget::resizeEvent(event);
}

#include "moc_tabwidget.cpp"
