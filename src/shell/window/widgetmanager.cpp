/*
 * Keeps the list of open windows and routes page requests, tab drags and layout saves between
 * them. restoreWindows() reads the saved layout, creates and connects the windows and starts the
 * save timer; from then on their signals drive the slots here. A page request first tries the
 * pages already open, then a free "new page" tab, then a new tab. Live view and screening pages
 * also need a number from m_instances, which slot_closePreviewWindow() gives back. Changes to
 * m_windows are followed by publishWindowList(), so that BaseHelper gets the current list.
 */
#include "shell/window/widgetmanager.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/pluginmanage.h"
#include "shell/tabs/pageregistry.h"
#include "shell/tabs/tabwidget.h"
#include "shell/window/navigationwidget.h"
#include "shell/window/readwritelastsavexml.h"

#include <QtCore/QTimer>
#include <QtGui/QDropEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDesktopWidget>

namespace {

// Not owned: setInstance() only stores the pointer, and the destructor resets it.
WidgetManager *g_widgetManager = nullptr;

constexpr int kLiveView = FunctionLiveView;
constexpr int kScreening = FunctionTempScreening;

} // namespace

QRect WidgetManager::placeWindow(const NavigationWidgetInfo &info, const QRect &primaryAvailable)
{
    const QRect primaryDefault(0, 0, primaryAvailable.width(), primaryAvailable.height());
    if (info.Width <= 0 || info.Height <= 0)
        return primaryDefault;
    QRect screenRect;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect available = screen->availableGeometry();
        // Edges included: QRect::contains(point) counts the right and bottom edge too.
        if (available.contains(QPoint(info.X, info.Y))) {
            screenRect = available;
            break;
        }
    }
    if (screenRect.isNull())
        return primaryDefault;
    // 64-bit arithmetic keeps the products below from overflowing on huge numbers in the file.
    const qint64 width = info.Width, height = info.Height;
    const qint64 rightSpace = qint64(screenRect.x()) + screenRect.width() - info.X;
    const qint64 bottomSpace = qint64(screenRect.y()) + screenRect.height() - info.Y;
    // True when less than 30 % of the width or of the height fits between the saved corner and the
    // screen's edge. On a screen 1920 wide starting at 0, a window 1000 wide at X 1700 has 220
    // left: 3000 > 2200, so it is centred at x 460. At X 1600 it has 320 left: 3000 > 3200 is
    // false, so it goes to keepOnScreen().
    if (3 * width > 10 * rightSpace || 3 * height > 10 * bottomSpace) {
        if (info.Width > screenRect.width() || info.Height > screenRect.height())
            return screenRect;
        return QRect(screenRect.x() + (screenRect.width() - info.Width) / 2,
                     screenRect.y() + (screenRect.height() - info.Height) / 2, info.Width, info.Height);
    }
    // keepOnScreen() chooses the screen afresh by the rectangle's centre, so a window straddling
    // two screens may end up on the neighbour of the one found above.
    return keepOnScreen(QRect(info.X, info.Y, info.Width, info.Height));
}

bool WidgetManager::pageAvailable(int id)
{
    // The normalized id serves this check only; slot_clickedItem() goes on with the id it was
    // given.
    const int pageId = PageIds::normalize(id);
    if (PageIds::isHomePage(pageId))
        return true;
    if (const char *library = PageIds::pluginLibrary(pageId))
        return PluginManage::instance()->pagePlugin(QString::fromLatin1(library)) != nullptr;
    return PageRegistry::instance().isRegistered(pageId);
}

QRect WidgetManager::keepOnScreen(const QRect &wanted)
{
    QScreen *screen = QGuiApplication::screenAt(wanted.center());
    if (!screen)
        screen = QGuiApplication::screenAt(wanted.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return wanted;
    const QRect available = screen->availableGeometry();
    // Shrinking comes first: otherwise the upper bounds below could fall under the lower ones,
    // which qBound() does not allow.
    const QSize size = wanted.size().boundedTo(available.size());
    // The upper bound is the last x at which the whole width still fits. With 1920 available from
    // 0 and a width of 1440 that is 480, so a wanted x of 1000 becomes 480.
    const int x = qBound(available.left(), wanted.x(), available.left() + available.width() - size.width());
    const int y = qBound(available.top(), wanted.y(), available.top() + available.height() - size.height());
    return QRect(QPoint(x, y), size);
}

WidgetManager::WidgetManager(QObject *parent)
    : QObject(parent)
{
    // Per page id, each instance number and whether it is in use. The map is sorted by number, so
    // the lowest free one is handed out first.
    m_instances.insert(kLiveView, {{1, false}, {2, false}, {3, false}, {4, false}});
    m_instances.insert(kScreening, {{1, false}, {2, false}});
    m_saveTimer = new QTimer(this);
    connect(m_saveTimer, &QTimer::timeout, this, &WidgetManager::slot_saveConfigParam);
}

WidgetManager::~WidgetManager()
{
    m_instances.clear();
    // The members are emptied before the windows are deleted, so a slot called during their
    // destruction finds no window to work on.
    const QVector<NavigationWidget *> windows = m_windows;
    m_windows.clear();
    m_mainWindow = nullptr;
    qDeleteAll(windows);
    publishWindowList();
    m_saveTimer->stop();
    m_layoutFile.reset();
    // Another manager may have been registered meanwhile; that one stays.
    if (g_widgetManager == this)
        g_widgetManager = nullptr;
}

WidgetManager *WidgetManager::instance()
{
    return g_widgetManager;
}

void WidgetManager::setInstance(WidgetManager *manager)
{
    g_widgetManager = manager;
}

QString WidgetManager::layoutFilePath()
{
    return QStringLiteral("%1/LastSaveConfig.xml").arg(AppConfigHelper::getAppConfigDirPath());
}

void WidgetManager::restoreWindows()
{
    if (!QApplication::desktop())
        return;
    QRect all;
    for (QScreen *screen : QGuiApplication::screens())
        all = all.united(screen->geometry());
    m_dropOverlay.setGeometry(0, 0, all.width(), all.height());
    m_dropOverlay.hide();
    // The unique connection keeps a second call from handling each drop twice.
    connect(&m_dropOverlay, &TransparentWidget::drop, this, &WidgetManager::slot_drop, Qt::UniqueConnection);

    AppConfigHelper::instance()->readChannelAlarmNoticeConfig();
    if (!m_layoutFile)
        m_layoutFile.reset(new ReadWriteLastSaveXML(QStringLiteral("LastSaveConfig")));

    const QVector<NavigationWidgetInfo> saved = readSavedLayout();
    // Set by readSavedLayout() just above, so it must be read after that call.
    const bool damaged = m_keptDamagedCopy;
    QScreen *primary = QGuiApplication::primaryScreen();
    const QRect available = primary ? primary->availableGeometry() : QRect(0, 0, 1280, 720);
    if (saved.isEmpty()) {
        NavigationWidgetInfo info;
        info.bMainFlag = true;
        createWindow(info, available);
    } else {
        for (const NavigationWidgetInfo &info : saved)
            createWindow(info, available);
    }
    // The damaged file was set aside: save the layout that replaced it at once.
    if (damaged)
        slot_saveConfigParam();

    if (!m_saveTimer->isActive())
        m_saveTimer->start(kSaveIntervalMs);
    DaxClient *client = DaxClient::instance();
    connect(client, &DaxClient::signalLogoutNotifyReceived, this, &WidgetManager::slot_saveConfigParamAfterNotifyQuit,
            Qt::UniqueConnection);
    connect(client, &DaxClient::signalLogoutNotifyAfterCMUQuit, this, &WidgetManager::slot_saveConfigParamAfterQuit,
            Qt::UniqueConnection);
}

QVector<NavigationWidgetInfo> WidgetManager::readSavedLayout()
{
    m_layoutFile->setXMLFilePath(layoutFilePath());
    // readXML() leaves the list untouched on failure, so it has to be empty beforehand for a
    // failed read to count as "no saved layout". The same list is what slot_saveConfigParam()
    // later compares with.
    m_lastSaved.clear();
    m_keptDamagedCopy = false;
    m_layoutFile->readXML(m_lastSaved);
    if (m_layoutFile->lastReadFailed()) {
        m_keptDamagedCopy = true;
        // A damaged file would be overwritten by the next save: keep it.
        const QString copy = m_layoutFile->keepDamagedCopy();
        qWarning("The saved window layout could not be read; a copy is kept in %s", qPrintable(copy));
    }
    return m_lastSaved;
}

NavigationWidget *WidgetManager::createWindow(const NavigationWidgetInfo &info, const QRect &primaryAvailable)
{
    auto *window = new NavigationWidget();
    window->setMainFlag(info);
    window->setWndState(info.WndState);
    window->initForm();
    window->setGeometry(placeWindow(info, primaryAvailable));
    window->show();
    int instance = 0;
    window->addNewTab(FunctionHomePage, instance, PREVIEWCONFIGPARAM(), ParamMap());
    // Connecting follows addNewTab() because connectWindow() replaces the move connection that
    // adding a tab made in a secondary window.
    connectWindow(window, info.bMainFlag);
    m_windows.append(window);
    publishWindowList();
    // Comes last: by now the window is connected and listed, so its signals reach this manager and
    // its tabs count towards the limit.
    window->restorePreviews(info.previewParams);
    return window;
}

void WidgetManager::connectWindow(NavigationWidget *window, bool main)
{
    connect(window, &NavigationWidget::starDrag, this, &WidgetManager::slot_starDrag);
    connect(window, &NavigationWidget::endDrag, this, &WidgetManager::slot_endDrag);
    connect(window, &NavigationWidget::closeWnd, this, &WidgetManager::slot_closeWnd);
    connect(window, &NavigationWidget::clickedItem, this, &WidgetManager::slot_clickedItem);
    connect(window, &NavigationWidget::closePreviewWindow, this, &WidgetManager::slot_closePreviewWindow);
    connect(window, &NavigationWidget::clickDevConfig, this, &WidgetManager::slot_clickDevConfig);
    // The signal names only the window, so the slot's defaults apply and a home page tab opens,
    // before the emitting call returns.
    connect(
        window, &NavigationWidget::newTab, this, [this](NavigationWidget *w) { slot_newTab(w); }, Qt::DirectConnection);
    // A drag that ended without a drop on the overlay (Escape, a drop outside
    // it, a drop on no tab) must take the overlay down as well.
    if (TabWidget *tabs = window->getTabWidget())
        connect(tabs, &TabWidget::dragCancelled, this, &WidgetManager::endDragWithoutMove);
    if (main) {
        // The first main window stays the target of openFunctionPage() and showMainWindow(), even
        // if a later record is flagged as main too.
        if (!m_mainWindow)
            m_mainWindow = window;
        connect(window, &NavigationWidget::saveAllConfigParam, this, &WidgetManager::slot_saveConfigParamAfterQuit);
    }
    // A secondary window's addNewTab() connected the move signal once per
    // tab; one connection is enough for the pages to follow the window.
    if (!main && window->getTabWidget()) {
        disconnect(window, &NavigationWidget::moveNavigatiomWidget, window->getTabWidget(),
                   &TabWidget::slot_moveNavigatiomWidget);
        connect(window, &NavigationWidget::moveNavigatiomWidget, window->getTabWidget(),
                &TabWidget::slot_moveNavigatiomWidget);
    }
}

void WidgetManager::publishWindowList()
{
    QVector<QWidget *> list;
    list.reserve(m_windows.size());
    for (NavigationWidget *w : m_windows)
        list.append(w);
    BaseHelper::setMainWidgetList(list);
}

void WidgetManager::openFunctionPage(int id, ParamMap params)
{
    if (!m_mainWindow)
        return;
    // Handled like a click in the main window with no preview settings, so an open page is reused
    // by the same rules.
    slot_clickedItem(id, m_mainWindow, PREVIEWCONFIGPARAM(), params);
}

void WidgetManager::showMainWindow()
{
    if (m_mainWindow)
        m_mainWindow->slot_showWindow();
}

int WidgetManager::countPreviewInstances(int id) const
{
    const auto table = m_instances.constFind(id);
    if (table == m_instances.cend())
        return 0;
    int used = 0;
    for (bool inUse : *table)
        used += inUse ? 1 : 0;
    return used;
}

// Marks the lowest free number as used and returns it: with 1 and 3 taken, the result is 2.
// Returns 0 both when all are taken and for a page without numbers; the caller tells these apart
// by the id.
int WidgetManager::takePreviewInstance(int id)
{
    auto table = m_instances.find(id);
    if (table == m_instances.end())
        return 0;
    for (auto it = table->begin(); it != table->end(); ++it) {
        if (!it.value()) {
            it.value() = true;
            return it.key();
        }
    }
    return 0;
}

NavigationWidget *WidgetManager::findWindowWithNewPage(NavigationWidget *requesting) const
{
    int index = -1;
    // The window that asked is preferred, then the others in list order. The tab index is not
    // needed here.
    if (requesting && requesting->findNewPageTab(index))
        return requesting;
    for (NavigationWidget *w : m_windows) {
        if (w && w->findNewPageTab(index))
            return w;
    }
    return nullptr;
}

void WidgetManager::slot_clickedItem(const int &p_nId, NavigationWidget *p_pWidget,
                                     const PreviewConfigParam &p_previewParam, ParamMap params)
{
    if (!p_pWidget)
        return;
    const int id = p_nId;
    if (!pageAvailable(id)) {
        // A card of a page this version does not have yet: say so rather than
        // opening the home page again without a word.
        p_pWidget->setTips(AppLanguageTr::translate("TK_FeatureNotAvailableYet"), 1);
        BaseHelper::setMouseEnabled(true);
        return;
    }
    const PREVIEWCONFIGPARAM preview = p_previewParam;
    // Counted before a number is taken below, so the new page is not included.
    const int inUse = countPreviewInstances(id);

    for (NavigationWidget *w : m_windows) {
        if (!w)
            continue;
        // -1 passes on to the next window. Any other result raises this window, but only 1 ends
        // the request at once; otherwise the search goes on, unless openMode is 1, and a page may
        // still be opened below.
        const int result = w->activatePage(id, params, preview);
        if (result == -1)
            continue;
        w->raise();
        if (result == 1) {
            BaseHelper::setMouseEnabled(true);
            return;
        }
        if (preview.openMode == 1)
            return;
    }

    // A pushed layout with no live view open to take it opens nothing when
    // the push asked for no new page.
    if (preview.openMode == 1 && !preview.openNewPage)
        return;

    int instance = takePreviewInstance(id);
    NavigationWidget *target = findWindowWithNewPage(p_pWidget);
    // A refusal leaves no number to give back: with four live views in use, takePreviewInstance()
    // has found none free and returned 0. Pages without numbers also get 0 but are not refused, as
    // the id is tested too.
    const bool refused = (id == kLiveView && (inUse >= 4 || instance == 0))
                         || (id == kScreening && (inUse >= 2 || instance == 0));
    if (refused) {
        BaseHelper::setMouseEnabled(true);
        return;
    }
    if (target) {
        target->openInNewPageTab(id, instance, preview, params);
        BaseHelper::setMouseEnabled(true);
        return;
    }
    // At the tab limit no page opens, so the number taken above is released; otherwise it would
    // stay in use with no page to close. For a page without numbers the release does nothing.
    if (!slot_newTab(p_pWidget, FunctionWidget(id), instance, preview, params))
        slot_closePreviewWindow(instance, id);
}

bool WidgetManager::slot_newTab(NavigationWidget *p_pWidget, FunctionWidget functionId, int p_nPreviewWinId,
                                PreviewConfigParam p_previewParam, ParamMap params)
{
    if (!p_pWidget)
        return false;
    int tabs = 0;
    for (NavigationWidget *w : m_windows) {
        if (w)
            tabs += w->getTabCount();
    }
    // The limit covers all windows together: with 24 tabs open one more is added, with 25 the call
    // returns false. Reusing a "new page" tab does not come through here, nor does the home page
    // tab that createWindow() adds.
    if (tabs >= kMaxTabs)
        return false;
    p_pWidget->addNewTab(functionId, p_nPreviewWinId, p_previewParam, params);
    return true;
}

void WidgetManager::slot_closePreviewWindow(const int &p_nWinId, const int &id)
{
    // 0 stands for a page without an instance number.
    if (p_nWinId <= 0)
        return;
    // The lookups keep an unknown id or number from being inserted, since takePreviewInstance()
    // could then hand it out. Releasing a free number changes nothing.
    auto table = m_instances.find(id);
    if (table != m_instances.end() && table->contains(p_nWinId))
        (*table)[p_nWinId] = false;
}

void WidgetManager::slot_closeWnd(NavigationWidget *p_widget)
{
    if (!p_widget)
        return;
    int count = 0;
    QVector<QPair<int, int>> previews;
    p_widget->getPreviewWindows(count, previews);
    // Each pair holds the page id first and the instance number second, the reverse of the slot's
    // parameters.
    for (const auto &preview : previews)
        slot_closePreviewWindow(preview.second, preview.first);
    m_windows.removeAll(p_widget);
    // A drag that started in this window is forgotten, or slot_endDrag() would later use a deleted
    // source.
    if (m_dragSource == p_widget)
        endDragWithoutMove();
    // Deletion waits for the event loop, because this slot is called from a signal of the window
    // itself.
    p_widget->deleteLater();
    publishWindowList();
}

void WidgetManager::slot_saveConfigParam()
{
    if (!m_layoutFile)
        return;
    QVector<NavigationWidgetInfo> current;
    for (NavigationWidget *w : m_windows) {
        if (!w)
            continue;
        NavigationWidgetInfo info;
        w->getWindowInfo(info);
        current.append(info);
    }
    // An unchanged layout is not written again, so most timer ticks need not touch the file. The
    // order of the windows counts as part of the layout.
    if (current.size() == m_lastSaved.size()) {
        bool same = true;
        for (int i = 0; i < current.size() && same; ++i)
            same = current.at(i) == m_lastSaved.at(i);
        if (same)
            return;
    }
    // One atomic write of the emptied root with every window: a crash between
    // emptying and refilling the file cannot lose the layout.
    m_layoutFile->setXMLFilePath(layoutFilePath());
    // The reference list moves on only after a successful write, so a failed save is tried again
    // at the next tick.
    if (m_layoutFile->writeAll(current))
        m_lastSaved = current;
}

void WidgetManager::slot_saveConfigParamAfterQuit()
{
    // The timer stops first, so no later tick replaces this final layout. Only restoreWindows()
    // starts it again.
    m_saveTimer->stop();
    slot_saveConfigParam();
}

void WidgetManager::slot_saveConfigParamAfterNotifyQuit(int reason)
{
    Q_UNUSED(reason)
    slot_saveConfigParamAfterQuit();
}

void WidgetManager::slot_clickDevConfig(const int &p_nId, ParamMap params)
{
    openFunctionPage(p_nId, params);
}

void WidgetManager::slot_starDrag(const int &p_nIndex, NavigationWidget *p_widget)
{
    m_nDragIndex = p_nIndex;
    m_dragSource = p_widget;
    // Shown for the length of the drag, so that a drop outside the program's windows arrives in
    // slot_drop() too.
    m_dropOverlay.show();
}

void WidgetManager::slot_drop(QEvent *event)
{
    auto *drop = static_cast<QDropEvent *>(event);
    if (!drop)
        return;
    for (NavigationWidget *w : m_windows) {
        if (w && w->handleTabDrop(drop))
            return;
    }
    // No window took the drop, so index -1 and no target ask for a new window. The position is
    // relative to the overlay, whose corner lies at (0, 0), so it serves as a screen position.
    slot_endDrag(-1, drop->pos(), nullptr);
}

void WidgetManager::endDragWithoutMove()
{
    m_nDragIndex = -1;
    m_dragSource = nullptr;
    m_dropOverlay.hide();
}

void WidgetManager::slot_endDrag(const int &p_nIndex, const QPoint &p_pos, NavigationWidget *p_widget)
{
    // The drag may already have been ended by endDragWithoutMove(); then there is nothing to move
    // and only the overlay is hidden.
    if (m_nDragIndex < 0 || !m_dragSource) {
        endDragWithoutMove();
        return;
    }
    NavigationWidget *source = m_dragSource;
    if (p_nIndex >= 0 && p_widget) {
        // Dropped back on its own place, the tab stays where it is.
        if (p_widget == source && p_nIndex == m_nDragIndex) {
            endDragWithoutMove();
            return;
        }
        p_widget->show();
        p_widget->moveTabFrom(m_nDragIndex, source);
    } else {
        auto *window = new NavigationWidget();
        NavigationWidgetInfo info;
        info.bMainFlag = false;
        window->setMainFlag(info);
        window->setWndState(0);
        window->initForm();
        // Opens 5 pixels right of and below the drop. A drop at (1000, 100) on a screen with 1920
        // x 1040 available wants (1005, 105); keepOnScreen() moves that to (480, 105), since 1440
        // wide fits no further right.
        window->setGeometry(keepOnScreen(QRect(p_pos.x() + 5, p_pos.y() + 5, 1440, 900)));
        window->show();
        window->moveTabFrom(m_nDragIndex, source);
        connectWindow(window, false);
        m_windows.append(window);
    }
    // A window that gave away its last tab goes as well. It is hidden at once because
    // deleteLater() acts only when the event loop runs again. No instance number is released, as
    // the moved page lives on in its new window.
    if (!source->hasTabsAfterDrag()) {
        m_windows.removeAll(source);
        source->hide();
        source->deleteLater();
    }
    publishWindowList();
    endDragWithoutMove();
}
