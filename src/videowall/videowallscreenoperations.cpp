// VideoWallScreenWidget's operations on its windows: close one or all,
// raise, lower, and start or stop decoding on every window.

#include "videowall/videowallscreenwidget.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "videowall/openwindowwidget.h"
#include "videowall/wallwindowrecords.h"

#include <QtCore/QPointer>

// ---- operations ----

void VideoWallScreenWidget::slot_selectedLayoutMode(int mode)
{
    // The last entry of m_windows is the top window, so a layout choice splits that one; on a bare
    // wall it does nothing.
    if (!m_windows.isEmpty())
        m_windows.last()->split(mode);
}

void VideoWallScreenWidget::slot_winWidgetClose()
{
    // The window is known only as the signal's sender. While another counted operation waits for
    // its answer the click is dropped, not queued.
    auto *w = qobject_cast<OpenWindowWidget *>(sender());
    if (!w || !m_windows.contains(w) || isBusy())
        return;
    const VideoWallWindowData data = w->getWindowWidgetData();
    TelvarTvwallWindowInfo info;
    info.set_id(data.id);
    const TelvarCloseVideoWallWindowRequestMessage request = videowall::closeRequest(info, data.decoders, 1);
    // The window may be deleted before the answer comes, hence the guarded pointer. The wait and
    // m_ops are taken here and given back in both answers; a path that missed one would leave the
    // wall busy.
    QPointer<OpenWindowWidget> target(w);
    beginWait();
    ++m_ops;
    ClientRequest::send<TelvarCloseVideoWallWindowResponseMessage>(
            request, this,
            [this, target](TelvarCloseVideoWallWindowResponseMessage &) {
                --m_ops;
                endWait();
                // Only now does the window leave the wall; after a failure it stays. Whichever
                // window is last afterwards becomes the selected top one.
                if (target && m_windows.contains(target))
                    dropWindow(target);
                if (!m_windows.isEmpty()) {
                    setTopSelected(true);
                    m_windows.last()->clearSelection();
                }
                emit sig_CurSelectSubWinChanged(telvar::kUnsetInt, VideoWallSubWindowData());
            },
            [this](const ClientRequestError &error) {
                --m_ops;
                endWait();
                setTips(AppLanguageTr::translate("TK_CloseWindowFail") + QString::number(error.code()), 2);
            });
}

void VideoWallScreenWidget::slot_closeAllWindow(VideoWallWindowData winData)
{
    TelvarTvwallWindowInfo info;
    info.set_p_wall_no(winData.wallNo);
    const TelvarCloseVideoWallWindowRequestMessage request = videowall::closeRequest(info, winData.decoders, 2);
    ClientRequest::send<TelvarCloseVideoWallWindowResponseMessage>(
            request, this,
            [this](TelvarCloseVideoWallWindowResponseMessage &) {
                // dropWindow takes the window out of m_windows, which is what ends this loop.
                while (!m_windows.isEmpty())
                    dropWindow(m_windows.last());
                emit sig_CurSelectSubWinChanged(telvar::kUnsetInt, VideoWallSubWindowData());
            },
            [this](const ClientRequestError &error) {
                setTips(AppLanguageTr::translate("TK_CloseWindowFail") + QString::number(error.code()), 2);
            });
}

void VideoWallScreenWidget::slot_winWidgetRaise()
{
    auto *w = qobject_cast<OpenWindowWidget *>(sender());
    if (!w)
        return;
    // Runs ahead of the checks, so the window learns whether all decoding is stopped even when the
    // raise itself is refused.
    w->setAllDecodeAction(isAllDecodeStopped());
    if (m_windows.isEmpty() || !m_windows.contains(w) || isBusy())
        return;
    // The top window stays where it is.
    if (w->getWindowWidgetData().topLevel >= topWindowLevel())
        return;
    // With levels 1, 2 and 3, raising the window of level 1 sends 4; once answered the list runs
    // 2, 3, 4, so its last entry again has the highest level.
    sendLevel(w, topWindowLevel() + 1, 1, "TK_WindowRaiseFail", [this](OpenWindowWidget *target) {
        // The old top is read before the list is reordered, since last() names the raised window
        // afterwards.
        VideoWallWindowData top = m_windows.last()->getWindowWidgetData();
        if (top.selected) {
            top.selected = false;
            m_windows.last()->setWindowWidgetData(top);
            m_windows.last()->update();
        }
        VideoWallWindowData d = target->getWindowWidgetData();
        d.selected = true;
        target->setWindowWidgetData(d);
        m_windows.removeAll(target);
        m_windows.append(target);
        target->raise();
        keepGridOnTop();
        target->update();
    });
}

void VideoWallScreenWidget::slot_winWidgetLower()
{
    auto *w = qobject_cast<OpenWindowWidget *>(sender());
    if (!w || m_windows.isEmpty() || !m_windows.contains(w) || isBusy())
        return;
    // Also the bottom window: a level lower still.
    sendLevel(w, bottomWindowLevel() - 1, 0, "TK_WindowLowerFail", [this](OpenWindowWidget *target) {
        // Deselected first, then setTopSelected picks whatever is last after the move; with a
        // single window that is the same one, which ends up selected.
        VideoWallWindowData d = target->getWindowWidgetData();
        d.selected = false;
        target->setWindowWidgetData(d);
        m_windows.removeAll(target);
        m_windows.prepend(target);
        setTopSelected(true);
        target->lower();
        target->update();
    });
}

// Sends the new level together with the window's decoders, each marked 1 for raise or 0 for lower,
// and stores the level only when the answer arrives. The callback moved then does the reordering
// that differs between the two.
void VideoWallScreenWidget::sendLevel(OpenWindowWidget *w, int level, int raise, const char *failKey,
                                      std::function<void(OpenWindowWidget *)> moved)
{
    const VideoWallWindowData data = w->getWindowWidgetData();
    TelvarTvwallWindowInfo info;
    info.set_id(data.id);
    info.set_top_level(level);
    std::vector<ST_MSGDecoderWindowInfo> decoders = data.decoders;
    for (ST_MSGDecoderWindowInfo &d : decoders)
        d.set_raise(raise);
    ST_MSGOperateWindowInfo operate;
    operate.set_window(info);
    operate.set_decoders(decoders);
    TelvarSetDecoderWindowTopOrBottomRequestMessage request;
    request.setOperateDeviceInfo(operate);
    QPointer<OpenWindowWidget> target(w);
    ++m_ops;
    ClientRequest::send<TelvarSetDecoderWindowTopOrBottomResponseMessage>(
            request, this,
            [this, target, level, moved](TelvarSetDecoderWindowTopOrBottomResponseMessage &) {
                --m_ops;
                // A dropped window lives on until its deferred deletion, so a non-null pointer is
                // not enough; it must still be in the list.
                if (!target || !m_windows.contains(target))
                    return;
                VideoWallWindowData d = target->getWindowWidgetData();
                d.topLevel = level;
                target->setWindowWidgetData(d);
                moved(target);
            },
            [this, failKey](const ClientRequestError &error) {
                --m_ops;
                setTips(AppLanguageTr::translate(failKey) + QString::number(error.code()), 2);
            });
}

// Sub-windows are numbered from 1 up to the layout count, and those without a window number are
// skipped. Status 0 is what isAllDecodeStopped takes for stopped.
void VideoWallScreenWidget::setAllPlayStatus(int status)
{
    for (OpenWindowWidget *w : qAsConst(m_windows)) {
        const int layout = w->getWindowWidgetData().layout;
        for (int n = 1; n <= layout; ++n) {
            VideoWallSubWindowData d = w->getSubWindowData(n);
            if (d.winNo == telvar::kUnsetInt)
                continue;
            d.playStatus = status;
            w->setSubWindowData(n, d);
        }
    }
}

void VideoWallScreenWidget::slot_startAllDecode()
{
    setAllPlayStatus(2);
}

void VideoWallScreenWidget::slot_stopAllDecode()
{
    setAllPlayStatus(0);
}
