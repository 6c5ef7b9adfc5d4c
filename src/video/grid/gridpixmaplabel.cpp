#include "video/grid/gridpixmaplabel.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/video/videosubwinfactory.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>

namespace {

// Redraws after a resize or show wait for the layout to settle.
constexpr int kRefreshDelayMs = 100;

} // namespace

GridPixmapLabel::GridPixmapLabel(QWidget *parent) : PlayBackVideoSubWin(parent)
{
    initForm();
}

GridPixmapLabel::~GridPixmapLabel() = default;

void GridPixmapLabel::initForm()
{
    showNoVideo(QStringLiteral("unPlayed"));
    setMouseTracking(true);
    setAcceptDrops(true);
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &VideoSubWin::slot_signalDeviceInfoChanged, Qt::UniqueConnection);
}

void GridPixmapLabel::showNoVideo(const QString &text)
{
    m_noVideoText = text;
    showNoVideoWidget(text);
}

void GridPixmapLabel::showNoRecord()
{
    m_locatePending = false;
    hideError();
    showStillPicture(QImage());
    showNoVideo(AppLanguageTr::translate("TK_GridNoRecord"));
}

void GridPixmapLabel::showError(int code)
{
    m_errorCode = code;
    showErrorShowLabel(code);
}

void GridPixmapLabel::hideError()
{
    m_errorCode = 0;
    hideErrorShowLabel();
}

bool GridPixmapLabel::playStatusHook(int status, int errorCode)
{
    if (status < 0) {
        m_locatePending = false;
        return false;
    }
    setPlayStatus(status);
    switch (status) {
    case StatusError:
    case StatusOpenFailed:
        if (m_locatePending) {
            setVidoeUIUpdateState(true);
            showNoVideo(QStringLiteral("playing"));
            showError(errorCode);
        } else {
            setReconnectFlag(true);
            Q_EMIT happenError(errorCode);
        }
        break;
    case StatusStopped:
    case StatusStopping:
        if (m_locatePending) {
            setVidoeUIUpdateState(true);
            hideError();
            showNoVideo(QStringLiteral("unPlayed"));
            showStillPicture(QImage());
        }
        break;
    case StatusPlaying:
        setReconnectFlag(false);
        if (m_locatePending) {
            hideError();
            showNoVideo(QStringLiteral("playing"));
            setVidoeUIUpdateState(false);
        } else {
            // The stream opened through this window: the grid goes on with
            // the relocations.
            Q_EMIT connectSuccess();
        }
        break;
    default:
        return true;
    }
    m_locatePending = false;
    return true;
}

void GridPixmapLabel::managerGridLocateSuccess(QEvent *event)
{
    auto *located = dynamic_cast<GridLocateSuccessEvent *>(event);
    if (!located) {
        qWarning() << "GridPixmapLabel::managerGridLocateSuccess event is NULL!";
        return;
    }
    if (!located->getSuccessFlag()) {
        Q_EMIT happenError(0);
        return;
    }
    m_locatePending = true;
    playStatusHook(StatusPlaying, 0);
    Q_EMIT connectSuccess();
}

void GridPixmapLabel::selectionHook(bool selected)
{
    Q_UNUSED(selected)
    update();
}

void GridPixmapLabel::resizeEvent(QResizeEvent *event)
{
    PlayBackVideoSubWin::resizeEvent(event);
    QTimer::singleShot(kRefreshDelayMs, this, &GridPixmapLabel::slot_timeoutRefresh);
}

void GridPixmapLabel::showEvent(QShowEvent *event)
{
    PlayBackVideoSubWin::showEvent(event);
    QTimer::singleShot(kRefreshDelayMs, this, &GridPixmapLabel::slot_timeoutRefresh);
}

void GridPixmapLabel::slot_timeoutRefresh()
{
    setDrawVideoFlag(true);
    // The cell shows a still picture of its own: a repaint is the redraw.
    if (getPlayStatus() == StatusPlaying)
        update();
}
