#pragma once

#include "clientlib/widgets/pageparams.h"
#include "shell/window/navigationwidgetinfo.h"
#include "shell/window/transparentwidget.h"

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QVector>

#include <memory>

class NavigationWidget;
class QTimer;
class ReadWriteLastSaveXML;

// Knows every top-level window of the signed-in operator. Opens the windows
// after login from the saved layout, decides in which window and tab a page
// opens (instance numbers of the live view and the screening page, at most
// 25 tabs over all windows), closes secondary windows, saves the layout every
// 30 s and when the login ends, and runs tab drags between windows.
class WidgetManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxTabs = 25;
    static constexpr int kSaveIntervalMs = 30000;

    explicit WidgetManager(QObject *parent = nullptr);
    ~WidgetManager() override;

    // The process-wide window manager (null until the start-up sets it); code
    // outside the shell opens pages through it.
    static WidgetManager *instance();
    static void setInstance(WidgetManager *manager);

    void restoreWindows();
    void openFunctionPage(int id, ParamMap params);
    void showMainWindow();

    NavigationWidget *mainWindow() const { return m_mainWindow; }
    QVector<NavigationWidget *> windows() const { return m_windows; }
    TransparentWidget *dropOverlay() { return &m_dropOverlay; }
    QTimer *saveTimer() const { return m_saveTimer; }
    // "<config dir>/LastSaveConfig.xml".
    static QString layoutFilePath();
    // Where a saved window opens: its own rectangle (moved inside the screen
    // where it sticks out) while at least 30 % of it lies on the screen
    // holding its corner; else centred on that screen, or
    // filling it when larger; a corner on no screen, or no saved size, gives
    // the primary screen's available size at (0, 0).
    static QRect placeWindow(const NavigationWidgetInfo &info, const QRect &primaryAvailable);
    // The rectangle moved (and, when larger, shrunk) into the available
    // geometry of the screen that holds its centre, else its top-left corner,
    // else the primary screen: a new or restored window is never partly off
    // screen.
    static QRect keepOnScreen(const QRect &wanted);
    // Whether this version can open the page: the home page, a registered
    // page, or a plug-in page whose library loads.
    static bool pageAvailable(int id);

public Q_SLOTS:
    void slot_starDrag(const int &p_nIndex, NavigationWidget *p_widget);
    void slot_endDrag(const int &p_nIndex, const QPoint &p_pos, NavigationWidget *p_widget);
    void slot_closeWnd(NavigationWidget *p_widget);
    void slot_drop(QEvent *event);
    void slot_clickedItem(const int &p_nId, NavigationWidget *p_pWidget, const PreviewConfigParam &p_previewParam,
                          ParamMap params);
    bool slot_newTab(NavigationWidget *p_pWidget, FunctionWidget functionId = FunctionHomePage,
                     int p_nPreviewWinId = 0, PreviewConfigParam p_previewParam = PreviewConfigParam(),
                     ParamMap params = ParamMap());
    void slot_closePreviewWindow(const int &p_nWinId, const int &id);
    void slot_saveConfigParam();
    void slot_saveConfigParamAfterQuit();
    void slot_saveConfigParamAfterNotifyQuit(int reason = 0);
    void slot_clickDevConfig(const int &p_nId, ParamMap params);

private:
    QVector<NavigationWidgetInfo> readSavedLayout();
    NavigationWidget *createWindow(const NavigationWidgetInfo &info, const QRect &primaryAvailable);
    void connectWindow(NavigationWidget *window, bool main);
    int countPreviewInstances(int id) const;
    int takePreviewInstance(int id);
    NavigationWidget *findWindowWithNewPage(NavigationWidget *requesting) const;
    void publishWindowList();
    void endDragWithoutMove(); // hides the overlay and forgets the drag

    QVector<NavigationWidget *> m_windows;
    NavigationWidget *m_dragSource = nullptr;
    int m_nDragIndex = -1;
    TransparentWidget m_dropOverlay;
    QMap<int, QMap<int, bool>> m_instances;
    NavigationWidget *m_mainWindow = nullptr;
    std::unique_ptr<ReadWriteLastSaveXML> m_layoutFile;
    QTimer *m_saveTimer = nullptr;
    QVector<NavigationWidgetInfo> m_lastSaved;
    bool m_keptDamagedCopy = false; // the last read set a damaged file aside
};
