/*
 * Runs the canvas that shows a wall's screens and the windows lying over them. setTvwallInfo has
 * to name the wall first; the next show then requests the screens' outlets and the open windows. A
 * dropped camera goes through handleDrop and openOnScreen, and bindSource follows once the opening
 * is answered. m_windows runs from bottom to top, so its last entry is the top window, and code
 * that adds or moves windows must keep list and stacking alike. The counters m_pending, m_ops and
 * m_waits track loads, operations and the loading cover.
 */
#include "videowall/videowallscreenwidget.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/videowall/daxclientvideowallmanager.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "dm/devicerecords.h"
#include "message/videowallerrors.h"
#include "videowall/openwindowwidget.h"
#include "videowall/screengridcover.h"
#include "videowall/videowallparts.h"
#include "videowall/wallscreencells.h"
#include "videowall/wallwindowrecords.h"

#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtCore/QPointer>
#include <QtGui/QPainter>

#include <map>

VideoWallScreenWidget::VideoWallScreenWidget(QWidget *parent) : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("VideoWallScreenWidget"));
    setAcceptDrops(true);
    // Without tracking, Qt reports moves only while a button is held, and the title bars would not
    // follow the mouse.
    setMouseTracking(true);
    // The cover holds a pointer to m_grid, so assigning a new layout to that member is enough for
    // the cover to see it.
    m_gridCover = new ScreenGridCover(&m_grid, this);
    m_loading = new ZNLoaddingWidget(this, true);
    initForm();
    retranslateUi();
}

VideoWallScreenWidget::~VideoWallScreenWidget()
{
    // The windows go with the canvas; none of them may call back into it.
    for (OpenWindowWidget *w : qAsConst(m_windows))
        wire(w, false);
}

void VideoWallScreenWidget::initForm()
{
    auto *manager = DAXClientVideoWallManager::instance();
    connect(manager, &DAXClientVideoWallManager::sig_DecoderChannelBindInfoChanged, this,
            &VideoWallScreenWidget::slot_DecoderChannelBindInfoChanged);
    connect(manager, &DAXClientVideoWallManager::sig_CancelAllScreenAssociated, this, [this] {
        if (!m_windows.isEmpty())
            slot_closeAllWindow(m_windows.front()->getWindowWidgetData());
    });
}

void VideoWallScreenWidget::retranslateUi()
{
    for (OpenWindowWidget *w : qAsConst(m_windows))
        w->retranslateMenu();
}

void VideoWallScreenWidget::doAfterWidgetShow()
{
    // Once, when the page has named the wall.
    if (!m_firstShow || m_wall.get_p_wall_no() == telvar::kUnsetInt)
        return;
    // loadWindows clears m_firstShow, so later shows send nothing. A show before the wall is known
    // leaves the flag set, and the next one tries again.
    loadScreenOutlets();
    loadWindows();
}

bool VideoWallScreenWidget::isBusy() const
{
    return m_ops > 0;
}

// Wider than isBusy, which counts only operations on windows: this also covers the two loads of
// the first show and any window that reports itself busy.
bool VideoWallScreenWidget::isLoading() const
{
    if (m_pending > 0 || isBusy())
        return true;
    return std::any_of(m_windows.begin(), m_windows.end(), [](OpenWindowWidget *w) { return w->isBusy(); });
}

// Waits nest. With a load and an opening both running m_waits is 2; the first endWait brings it to
// 1 and the cover stays, the second brings it to 0 and the cover stops. Each call here needs one
// endWait in the success answer and one in the failure answer.
void VideoWallScreenWidget::beginWait()
{
    if (m_waits++ == 0)
        m_loading->start(0);
}

void VideoWallScreenWidget::endWait()
{
    if (m_waits > 0 && --m_waits == 0)
        m_loading->stop();
}

void VideoWallScreenWidget::setTvwallInfo(TelvarTvwallInfo wall)
{
    m_wall = wall;
    m_rows = wall.get_wall_row();
    m_cols = wall.get_wall_col();
    m_grid = ScreenGridLayout(m_rows, m_cols, size(), 0);
    for (const ScreenGridCell &g : m_grid.cells()) {
        // An existing cell keeps its outlet and label, as only number, place and rectangle are
        // written; clearScreenCells is what removes cells.
        WallScreenCell &cell = m_cells[g.screenNo];
        cell.screenNo = g.screenNo;
        cell.row = g.row;
        cell.col = g.col;
        cell.rect = g.rect;
    }
    update();
    m_gridCover->update();
}

void VideoWallScreenWidget::clearScreenCells()
{
    m_cells.clear();
    update();
}

void VideoWallScreenWidget::loadScreenOutlets()
{
    TelvarGetTvwallScreenInfoRequestMessage request;
    request.set_wall_no(m_wall.get_p_wall_no());
    ++m_pending;
    ClientRequest::send<TelvarGetTvwallScreenInfoResponseMessage>(
            request, this,
            [this](TelvarGetTvwallScreenInfoResponseMessage &answer) {
                --m_pending;
                const auto &screens = answer.get_screens();
                // Goes by the cells, so a record for a screen without a cell is ignored. A screen
                // without a record, or whose uid names no known channel, keeps what it had.
                for (WallScreenCell &cell : m_cells) {
                    const auto it = std::find_if(screens.begin(), screens.end(), [&](const TelvarTvwallScreenInfo &s) {
                        return s.get_screen_no() == cell.screenNo;
                    });
                    if (it == screens.end())
                        continue;
                    const QString uid = QString::fromStdString(it->get_channel_uid());
                    if (SessionDevices::getChannelByUid(uid))
                        setOutlet(cell, uid);
                }
                update();
            },
            [this](const ClientRequestError &error) {
                --m_pending;
                setTips(AppLanguageTr::translate("TK_GetTvwallScreenInfoFail") + QString::number(error.code()), 2);
            });
}

void VideoWallScreenWidget::loadWindows()
{
    // Cleared as the request goes out, not when it is answered, so a failed load is not repeated
    // by the next show.
    m_firstShow = false;
    TelvarGetTvwallWindowInfoRequestMessage request;
    request.set_wall_no(m_wall.get_p_wall_no());
    request.set_window_id(telvar::kUnsetInt);
    request.set_kind(2);
    ++m_pending;
    beginWait();
    ClientRequest::send<TelvarGetTvwallWindowInfoResponseMessage>(
            request, this,
            [this](TelvarGetTvwallWindowInfoResponseMessage &answer) {
                --m_pending;
                endWait();
                // By level; windows of one level all kept, by id.
                std::map<std::pair<int, int>, const ST_MSGTvwallWindowAndStrategy *> ordered;
                // Windows with level and id (3, 10), (1, 7) and (3, 8) come out as 7, 8, 10. The
                // map keeps pointers into the answer, so it must not outlive this handler.
                for (const ST_MSGTvwallWindowAndStrategy &w : answer.get_windows())
                    ordered[{w.get_window().get_top_level(), w.get_window().get_id()}] = &w;
                const WallGeometry g = geometry();
                for (const auto &entry : ordered) {
                    const ST_MSGTvwallWindowAndStrategy &record = *entry.second;
                    // Qt puts a new child above its siblings, so making the windows in this order
                    // stacks them by level, and appending them gives m_windows the same order.
                    OpenWindowWidget *window = newWindow();
                    const VideoWallWindowData data = videowall::loadedWindow(record);
                    window->setGeometry(g.placeLoaded(data.scales()));
                    m_windows.append(window);
                    for (const VideoWallSubWindowData &sub : videowall::loadedSubWindows(record))
                        window->setSubWindowData(sub.subNo, sub);
                    window->setWindowWidgetData(data);
                    // Already of its own count: lays out, sends nothing.
                    window->split(videowall::layoutOfSubWindowCount(data.layout));
                    window->show();
                }
                if (!m_windows.isEmpty()) {
                    VideoWallWindowData top = m_windows.last()->getWindowWidgetData();
                    top.selected = true;
                    m_windows.last()->setWindowWidgetData(top);
                }
            },
            [this](const ClientRequestError &error) {
                --m_pending;
                endWait();
                setTips(AppLanguageTr::translate("TK_GetTvWallWindowInfoFail") + QString::number(error.code()), 2);
            });
}

// Makes a child window already connected to the canvas, and lifts the covers again because the new
// child would lie over them. The caller still has to append it to m_windows.
OpenWindowWidget *VideoWallScreenWidget::newWindow()
{
    auto *window = new OpenWindowWidget(this);
    wire(window, true);
    keepGridOnTop();
    return window;
}

void VideoWallScreenWidget::keepGridOnTop()
{
    m_gridCover->raise();
    // The loading cover still lies over everything while it turns.
    m_loading->raise();
}

// The outlet feeding a screen, and its name as the screen's label.
void VideoWallScreenWidget::setOutlet(WallScreenCell &cell, const QString &uid)
{
    // The uid is kept even when no channel is found for it, and only the label goes empty; an
    // empty uid frees the screen.
    cell.outletUid = uid;
    const TelvarChannel *outlet = uid.isEmpty() ? nullptr : SessionDevices::getChannelByUid(uid);
    cell.label = outlet ? QString::fromStdString(outlet->get_channel_name()) : QString();
}

void VideoWallScreenWidget::wire(OpenWindowWidget *w, bool on)
{
    if (!on) {
        // Cuts every connection from the window to the canvas, the hover lambda included, because
        // that one has the canvas as its context object.
        disconnect(w, nullptr, this, nullptr);
        return;
    }
    connect(w, &OpenWindowWidget::sig_OpenWindowWidgetClose, this, &VideoWallScreenWidget::slot_winWidgetClose);
    connect(w, &OpenWindowWidget::sig_OpenWindowWidgetRaise, this, &VideoWallScreenWidget::slot_winWidgetRaise);
    connect(w, &OpenWindowWidget::sig_OpenWindowWidgetLower, this, &VideoWallScreenWidget::slot_winWidgetLower);
    connect(w, &OpenWindowWidget::sig_CurSelectSubWinChanged, this, &VideoWallScreenWidget::sig_CurSelectSubWinChanged);
    connect(w, &OpenWindowWidget::sig_OpenDecodeStatusWidget, this, &VideoWallScreenWidget::sig_OpenDecodeStatusWidget);
    connect(w, &OpenWindowWidget::sig_closeAllWindow, this, &VideoWallScreenWidget::slot_closeAllWindow);
    connect(w, &OpenWindowWidget::sig_stopAllDecode, this, &VideoWallScreenWidget::slot_stopAllDecode);
    connect(w, &OpenWindowWidget::sig_startAllDecode, this, &VideoWallScreenWidget::slot_startAllDecode);
    connect(w, &OpenWindowWidget::sig_hovered, this, [this, w] { showTitleOf(w); });
}

// A window that came up under the mouse is entered without ever being left
// when the mouse goes on to another window or the bare wall: only the one
// the mouse is over keeps its title bar.
void VideoWallScreenWidget::showTitleOf(OpenWindowWidget *hovered)
{
    for (OpenWindowWidget *w : qAsConst(m_windows)) {
        if (w != hovered)
            w->setTitleShown(false);
    }
}

// The window leaves the list at once but is deleted later by the event loop, so code still running
// inside one of its signals does not lose it. Dropping selects no new top; where windows remain,
// the caller does that with setTopSelected.
void VideoWallScreenWidget::dropWindow(OpenWindowWidget *window)
{
    window->close();
    wire(window, false);
    m_windows.removeAll(window);
    window->setParent(nullptr);
    window->deleteLater();
}

// Acts on the last window only. To pass the selection to a new window, call it with false before
// appending, or it would hit the new one.
void VideoWallScreenWidget::setTopSelected(bool selected)
{
    if (m_windows.isEmpty())
        return;
    VideoWallWindowData top = m_windows.last()->getWindowWidgetData();
    // Deselecting leaves a window that is not selected as it is.
    if (!selected && !top.selected)
        return;
    top.selected = selected;
    m_windows.last()->setWindowWidgetData(top);
    m_windows.last()->update();
}

OpenWindowWidget *VideoWallScreenWidget::findWindowByWinNo(int winNo) const
{
    for (OpenWindowWidget *w : m_windows) {
        if (w->getWindowWidgetData().winNo == winNo)
            return w;
    }
    return nullptr;
}

// Window numbers need not follow the list order, so all are compared: 1, 4 and 2 give 4. The 0 of
// a bare wall makes the first opened window number 1.
int VideoWallScreenWidget::maxWindowNo() const
{
    if (m_windows.isEmpty())
        return 0;
    int most = telvar::kUnsetInt;
    for (OpenWindowWidget *w : m_windows)
        most = std::max(most, w->getWindowWidgetData().winNo);
    return most;
}

// Reads one end of the list, which is right only while m_windows is ordered by level. The 0 of a
// bare wall lets the first window open at level 1.
int VideoWallScreenWidget::topWindowLevel() const
{
    return m_windows.isEmpty() ? 0 : m_windows.last()->getWindowWidgetData().topLevel;
}

int VideoWallScreenWidget::bottomWindowLevel() const
{
    return m_windows.isEmpty() ? 0 : m_windows.first()->getWindowWidgetData().topLevel;
}

// A wall without windows counts as stopped; a single sub-window with a status other than 0 makes
// the result false.
bool VideoWallScreenWidget::isAllDecodeStopped() const
{
    for (OpenWindowWidget *w : m_windows) {
        for (const VideoWallSubWindowData &d : w->getAllSubWindowData()) {
            if (d.playStatus != 0)
                return false;
        }
    }
    return true;
}

void VideoWallScreenWidget::slot_DecoderChannelBindInfoChanged(QHash<int, QString> bindInfo)
{
    if (bindInfo.isEmpty())
        return;
    // The hash maps screen numbers to outlet uids. Screens it does not name keep theirs, and find
    // is used so that an unknown number creates no cell.
    for (auto it = bindInfo.cbegin(); it != bindInfo.cend(); ++it) {
        const auto cell = m_cells.find(it.key());
        if (cell != m_cells.end())
            setOutlet(*cell, it.value());
    }
    update();
}

std::vector<ST_MSGDecoderWindowInfo> VideoWallScreenWidget::collectDecoderWindows(const QRect &window) const
{
    return geometry().decoderWindows(
            window, m_grid,
            [this](int screenNo) {
                // An unknown screen gives an empty cell here, so it answers -1 just like a screen
                // without an outlet or with one the session does not know.
                const WallScreenCell cell = m_cells.value(screenNo);
                if (cell.outletUid.isEmpty())
                    return -1;
                const TelvarChannel *outlet = SessionDevices::getChannelByUid(cell.outletUid);
                return outlet ? outlet->get_device_id() : -1;
            },
            m_wall.get_p_wall_no());
}

std::vector<ST_MSGDecoderWindowInfo> VideoWallScreenWidget::collectDecoderWindows(OpenWindowWidget *window) const
{
    return window ? collectDecoderWindows(window->geometry()) : std::vector<ST_MSGDecoderWindowInfo>();
}

// ---- opening ----

void VideoWallScreenWidget::dropEvent(QDropEvent *event)
{
    if (event)
        handleDrop(event->mimeData(), event->pos());
}

void VideoWallScreenWidget::handleDrop(const QMimeData *mime, const QPoint &pos)
{
    if (!m_dropEnabled || isBusy())
        return;
    const std::vector<const TelvarChannel *> channels = videowall::droppedSources(mime);
    if (channels.empty())
        return;
    const ScreenGridCell *g = m_grid.cellAt(pos);
    if (!g)
        return;
    const WallScreenCell cell = m_cells.value(g->screenNo);
    // The opening request names this outlet's decoder, so a screen without an outlet ends here
    // with a tip.
    if (cell.outletUid.isEmpty()) {
        setTips(AppLanguageTr::translate("TK_PleaseBindTheDecoderOutletFirst"), 2);
        return;
    }
    const TelvarChannel *outlet = SessionDevices::getChannelByUid(cell.outletUid);
    if (!outlet)
        return;
    // Only the first usable camera of a drag opens a window; the others are ignored.
    openOnScreen(cell, *outlet, QString::fromStdString(channels.front()->get_channel_uid()));
}

void VideoWallScreenWidget::openOnScreen(const WallScreenCell &cell, const TelvarChannel &outlet,
                                         const QString &sourceUid)
{
    const WallGeometry g = geometry();
    if (g.isNull())
        return;
    // If the highest window number is 3 and the top level 5, the new window gets number 4 and
    // level 6. The widget is made only after the answer, so a refused opening leaves no window to
    // take back.
    VideoWallWindowData data;
    data.selected = true;
    data.wallNo = m_wall.get_p_wall_no();
    data.winNo = maxWindowNo() + 1;
    data.setScales(g.scales(cell.rect));
    data.layout = 1;
    data.topLevel = topWindowLevel() + 1;
    const TelvarAddTvwallWindowInfoRequestMessage request =
            videowall::openingRequest(data, outlet.get_device_id(), g.cellWallUnits(cell.rect));
    const QRect rect = cell.rect;
    beginWait();
    ++m_ops;
    ClientRequest::send<TelvarAddTvwallWindowInfoResponseMessage>(
            request, this,
            [this, data, rect, sourceUid](TelvarAddTvwallWindowInfoResponseMessage &answer) mutable {
                --m_ops;
                endWait();
                data.id = answer.get_window_id();
                data.decoders = answer.get_decoders();
                const VideoWallSubWindowData sub = data.firstSubWindow();
                OpenWindowWidget *window = newWindow();
                window->setGeometry(rect);
                window->setWindowWidgetData(data);
                window->setSubWindowData(1, sub);
                setTopSelected(false);
                m_windows.append(window);
                window->show();
                bindSource(window, sub, sourceUid);
            },
            [this](const ClientRequestError &error) {
                --m_ops;
                endWait();
                setTips(AppLanguageTr::translate(error.code() == TelvarError::DecoderNoFreeWindow
                                                         ? "TK_OpenWindowOverMaxFail"
                                                         : "TK_OpenWindowFail")
                                + QString::number(error.code()),
                        2);
            });
}

// Second request of a drop, sent once the window is open. If it fails, only a tip appears and the
// window stays on the wall without this source.
void VideoWallScreenWidget::bindSource(OpenWindowWidget *window, VideoWallSubWindowData sub, const QString &uid)
{
    const ST_MSGWallWindowStrategyStreamInfo source = videowall::droppedSource(uid.toStdString());
    TelvarBindDeviceToWallWindowStrategyRequestMessage request;
    request.setPtvwallWindowStrategyInfo(sub.bindStrategy(source));
    QPointer<OpenWindowWidget> target(window);
    ClientRequest::send<TelvarBindDeviceToWallWindowStrategyResponseMessage>(
            request, window,
            [target, sub, source](TelvarBindDeviceToWallWindowStrategyResponseMessage &) mutable {
                if (!target)
                    return;
                // The stream joins the record only now, so the window is given a source only after
                // the request succeeded.
                sub.streams.push_back(source);
                target->setSubWindowData(1, sub);
                target->setCurSelectSubWin(1);
            },
            [this](const ClientRequestError &error) {
                setTips(AppLanguageTr::translate("TK_BindSignalSourceFail") + QString::number(error.code()), 2);
            });
}

// Adds a hidden window with an empty rectangle and sends no opening request itself.
OpenWindowWidget *VideoWallScreenWidget::createWindow()
{
    OpenWindowWidget *window = newWindow();
    window->setGeometry(QRect());
    setTopSelected(false);
    VideoWallWindowData data;
    data.winNo = maxWindowNo();
    data.topLevel = topWindowLevel();
    window->setWindowWidgetData(data);
    m_windows.append(window);
    window->hide();
    return window;
}

void VideoWallScreenWidget::removeWindow(OpenWindowWidget *window)
{
    if (!window || !m_windows.contains(window))
        return;
    dropWindow(window);
    setTopSelected(true);
}

// ---- painting and resizing ----

void VideoWallScreenWidget::paintEvent(QPaintEvent *event)
{
    BaseWidget::paintEvent(event);
    // The grid lines are the cover's, over the windows.
    QPainter painter(this);
    videowall::paintScreenCells(painter, m_cells, m_grid, event->rect());
}

void VideoWallScreenWidget::resizeEvent(QResizeEvent *event)
{
    m_gridCover->setGeometry(rect());
    const WallGeometry g = geometry();
    // Windows are placed from their stored scales, not from their last pixel rectangle, so
    // rounding does not build up over repeated resizing.
    for (OpenWindowWidget *w : qAsConst(m_windows)) {
        if (!g.isNull())
            w->setGeometry(g.placeResized(w->getWindowWidgetData().scales()));
    }
    BaseWidget::resizeEvent(event);
}

void VideoWallScreenWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // Takes every drag, since Qt delivers no drop to a widget that refused the drag; what is
    // usable in it is decided in handleDrop.
    event->setAccepted(true);
}

// Presses on the bare wall do nothing (a window takes its own).
void VideoWallScreenWidget::mousePressEvent(QMouseEvent *)
{
}

// Moves over the bare wall and those a window leaves to it: the topmost
// window under the mouse, if any, is the one with a title bar.
void VideoWallScreenWidget::mouseMoveEvent(QMouseEvent *event)
{
    OpenWindowWidget *hovered = nullptr;
    // Runs from the end of the list, the top of the stack, and stops at the first hit. With none,
    // hovered stays null and showTitleOf hides every title bar.
    for (auto it = m_windows.crbegin(); it != m_windows.crend() && !hovered; ++it) {
        if ((*it)->isVisible() && (*it)->geometry().contains(event->pos()))
            hovered = *it;
    }
    showTitleOf(hovered);
}

void VideoWallScreenWidget::leaveEvent(QEvent *)
{
    showTitleOf(nullptr);
}

// Empty, so the base class's reaction to losing the focus does not run.
void VideoWallScreenWidget::focusOutEvent(QFocusEvent *)
{
}
