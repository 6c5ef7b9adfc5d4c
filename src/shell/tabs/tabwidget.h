#pragma once

#include "clientlib/widgets/pageparams.h"
#include "shell/tabs/pluginpages.h"

#include <QtCore/QPair>
#include <QtCore/QVector>
#include <QtWidgets/QTabWidget>

#include <memory>

class BaseWidget;
class PageLinks;
class QAction;
class QMenu;
class QToolBar;
class TabBar;
class TimeWidget;
struct NavigationWidgetInfo;
class RecordInfoBySegment;

// The tab container of one top-level window. It builds pages by page id (the
// page factory), keeps them as closable, movable tabs, numbers the live-view
// and screening tabs, hands closed pages to DaxClient for deferred release,
// takes part in dragging tabs between windows, and relays page requests and
// hot-key commands between its pages and its window. Only its window talks
// to it.
//
// Pages come from the descriptors in PageRegistry, which each area
// registers: the descriptor builds the page (setting the mode of a class
// that serves several ids), prepares it for the request and connects it to
// this tab widget's PageLinks with typed connects, so the shell links no
// feature area. Plug-in pages come from their libraries through
// PluginManage.
class TabWidget : public QTabWidget
{
    Q_OBJECT
public:
    // Makes the plug-in object of a page library (file "lib<library>.so"),
    // owned by parent; null when the library is missing.
    using PluginObjectMaker = PluginPages::ObjectMaker;
    // Replaces how plug-in objects are made (tests); an empty maker restores
    // the client library's plug-in manager.
    static void setPluginObjectMaker(PluginObjectMaker maker);

    explicit TabWidget(QWidget *parent = nullptr);
    ~TabWidget() override;

    // The page factory: null when no page could be made (a plug-in refused).
    // Ids without a page of their own, or whose page is not registered, build
    // the home page.
    BaseWidget *createFunctionWidget(const int &id, const int &instance, const PREVIEWCONFIGPARAM &preview,
                                     ParamMap params);
    // Each entry becomes a dynamic property of the page, then
    // processSpecialParam() and activateWindow(); nothing for an empty map.
    void applyPageParams(QWidget *page, ParamMap &params);
    static QString getTabTitle(int id, int instance);

    void addFunctionTab(int id, const int &instance, const PREVIEWCONFIGPARAM &preview, ParamMap params);
    void replaceNewPageTab(const int &id, const int &instance, const PREVIEWCONFIGPARAM &preview,
                           ParamMap params);
    // 1: an open page of the id was raised; 0: live view or screening
    // instance 1 was raised; -1: no page of the id here.
    int activateFunctionPage(const int &id, ParamMap params, const PREVIEWCONFIGPARAM &preview);
    bool findNewPageIndex(int &index);
    // (page id, instance number) of every numbered live-view and screening page.
    void getPreviewWindows(int &count, QVector<QPair<int, int>> &windows);
    void getPreviewConfigParams(NavigationWidgetInfo &info);

    void moveTabFrom(const int &index, TabWidget *source);
    void detachTab(const int &index);
    bool restoreCurrentTab();

    void setMainFlag(const NavigationWidgetInfo &info);
    void retranslateTabs();
    void releaseAllPages();

    // Tabs opened here, for the limit of 25 over all windows.
    int openTabCount() const { return m_nOpenTabCount; }
    TabBar *getTabBar() const { return m_tabBar; }
    // -1 outside a drag: the tab being dragged out of here, and where a tab
    // dropped here goes.
    int dragIndex() const { return m_nDragIndex; }
    int dropIndex() const { return m_nDropIndex; }
    // Every page here but home pages, in the order they came.
    const QVector<BaseWidget *> &pages() const { return m_vecPages; }

public Q_SLOTS:
    void slot_newTab();
    void slot_moveNavigatiomWidget();
    void slot_starDrag(const int &index);
    void slot_endDrag(const int &index, const QPoint &pos);
    void slot_closeTab(int index);
    void slot_showTab(QAction *action);
    void slot_expandMenu();
    void initTabControl();
    void resetTabBar();
    void setListTabs();

Q_SIGNALS:
    void starDrag(const int &index);
    void endDrag(const int &index, const QPoint &globalPos);
    // A drag that started here ended without moving its tab (cancelled, or
    // dropped where no window takes it): the window manager takes its drop
    // overlay down and forgets the drag. Both drag indices are -1 again.
    void dragCancelled();
    void clickedItem(const int &id);
    void gotoFunctionCard(FunctionWidget functionId, ParamMap params);
    void newTab();
    void wndChanged();
    void closePreviewWindow(const int &instance, const int &id);
    void download(const QVector<RecordInfoBySegment> &records);
    void download(const QString &channelUid, const QString &beginTime, const QString &endTime,
                  const int &streamId);
    void signalEnterUserWidget();
    void signalLeaveUserWidget();
    void signalEnterSystemWidget();
    void signalLeaveSystemWidget();
    void fullScreen();
    void snapshoot();
    void ctrlRecord();
    void lockscreen();
    void clickDevConfig(const int &id, ParamMap params);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    BaseWidget *createRegisteredPage(int id);
    void connectPageSignals(BaseWidget *page, int id);
    void connectHotKeys(BaseWidget *page, bool liveView);
    int pageInstance(const QWidget *page) const;

    PageLinks *m_links = nullptr; // what pages and this tab widget exchange
    QToolBar *m_toolBar = nullptr;
    QAction *m_newTabAction = nullptr;
    QAction *m_listAction = nullptr;
    TimeWidget *m_timeWidget = nullptr;
    std::unique_ptr<PluginPages> m_plugins; // the plug-in page objects, made on demand
    TabBar *m_tabBar = nullptr;
    bool m_bMainFlag = false;
    bool m_bListMenuBuilt = false;
    int m_nDragIndex = -1;
    int m_nDropIndex = -1;
    int m_nOpenTabCount = 0;
    QVector<BaseWidget *> m_vecPages;
};
