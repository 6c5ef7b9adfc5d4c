#pragma once

#include "clientrecords.h"

#include <QtCore/QPair>
#include <QtCore/QVector>
#include <QtWidgets/QTabWidget>

class BaseWidget;
class QAction;
class QMenu;
class QToolBar;
class TabBar;
class TimeWidget;
class PagePlugin;
struct NavigationWidgetInfo;
class RecordInfoBySegment;

// The tab container of one top-level window. It builds pages by page id (the
// page factory), keeps them as closable, movable tabs, numbers the live-view
// and screening tabs, hands closed pages to DaxClient for deferred release,
// takes part in dragging tabs between windows, and relays page requests and
// hot-key commands between its pages and its window. Only its window talks
// to it.
class TabWidget : public QTabWidget
{
    Q_OBJECT
public:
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
    QToolBar *m_toolBar = nullptr;
    QAction *m_newTabAction = nullptr;
    QAction *m_listAction = nullptr;
    TimeWidget *m_timeWidget = nullptr;
    TabBar *m_tabBar = nullptr;
    bool m_bMainFlag = false;
    bool m_bListMenuBuilt = false;
    int m_nDragIndex = -1;
    int m_nDropIndex = -1;
    int m_nOpenTabCount = 0;
    QVector<BaseWidget *> m_vecPages;
};
