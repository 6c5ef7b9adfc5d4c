// The grid's window factory: one hidden engine window holds the one open
// stream; the cells get still pictures from it. A play opens the stream on a
// record for a cell; a drag relocates it and, once the picture of the new
// time has arrived, hands it to the cell with a GridLocateSuccessEvent.

#include "clientlib/video/videosubwinfactory.h"

#include "clientlib/video/private/playtime_p.h"
#include "clientlib/video/videosubwin.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

QEvent::Type GridLocateSuccessEvent::eventType()
{
    static const int type = QEvent::registerEventType();
    return QEvent::Type(type);
}

GridLocateSuccessEvent::GridLocateSuccessEvent(bool success) : QEvent(eventType()), m_success(success) {}

VideoSubWinFactory::VideoSubWinFactory(QWidget *parent) : QObject(parent) {}

VideoSubWinFactory::~VideoSubWinFactory()
{
    if (m_stream)
        m_stream->stopStream();
}

void VideoSubWinFactory::addWindowWidget(const int &id, VideoSubWin *window)
{
    m_windows.insert(id, window);
}

VideoSubWin *VideoSubWinFactory::windowWidget(int id) const
{
    return m_windows.value(id);
}

VideoSubWin *VideoSubWinFactory::streamWindow() const
{
    return m_stream;
}

void VideoSubWinFactory::slot_playChannelId(const PlayCtrlParam &param)
{
    VideoSubWin *target = m_windows.value(param.nWndId);
    if (!target)
        return;
    if (!m_stream) {
        // Hidden: it only decodes; the cells show what it decoded.
        m_stream = new VideoSubWin(qobject_cast<QWidget *>(parent()));
        m_stream->setObjectName(QStringLiteral("GridStreamWindow"));
        m_stream->hide();
        connect(m_stream, &VideoSubWin::frameArrived, this, [this] { onFrame(m_stream); });
        connect(m_stream, &VideoSubWin::happenError, this, [this](const int &code) {
            if (VideoSubWin *t = m_target) {
                m_target.clear();
                if (m_relocating)
                    QCoreApplication::postEvent(t, new GridLocateSuccessEvent(false));
                else
                    t->reportPlayStatus(VideoSubWin::StatusOpenFailed, code);
            }
        });
    }
    m_target = target;
    m_relocating = false;
    m_opened.clear();
    m_openedAt = param.isRecord() ? playtime::parse(param.strPlayTime) : 0;
    m_stream->startStream(param);
}

void VideoSubWinFactory::slot_playerRefresh(bool refresh, int channelId)
{
    if (m_stream)
        m_stream->playerRefresh(refresh, channelId);
}

void VideoSubWinFactory::slot_stopVideo(const PlayCtrlParam &param)
{
    Q_UNUSED(param)
    m_target.clear();
    m_opened.clear();
    if (m_stream && m_stream->getPlayStatus() != VideoSubWin::StatusStopped)
        m_stream->stopStream();
}

void VideoSubWinFactory::slot_dragTime(const int &id, const unsigned long &time, const unsigned long &cellStart,
                                       const unsigned long &cellEnd)
{
    Q_UNUSED(cellStart)
    Q_UNUSED(cellEnd)
    VideoSubWin *target = m_windows.value(id);
    if (!target)
        return;
    if (!m_stream || !m_stream->currentParam().isRecord()) {
        QCoreApplication::postEvent(target, new GridLocateSuccessEvent(false));
        return;
    }
    if (m_opened && m_opened == target && m_openedAt == time) {
        // The window already shows the first picture of the play just
        // opened for it at that very time: no seek is needed.
        m_opened.clear();
        QCoreApplication::postEvent(target, new GridLocateSuccessEvent(true));
        return;
    }
    m_opened.clear();
    m_target = target;
    m_relocating = true;
    if (!m_stream->relocate(time, 0, 0)) {
        m_target.clear();
        QCoreApplication::postEvent(target, new GridLocateSuccessEvent(false));
    }
}

void VideoSubWinFactory::onFrame(VideoSubWin *source)
{
    VideoSubWin *target = m_target;
    if (!target || source != m_stream)
        return;
    m_target.clear();
    target->showStillPicture(source->lastFrame());
    if (m_relocating) {
        QCoreApplication::postEvent(target, new GridLocateSuccessEvent(true));
    } else {
        target->setChannelID(source->getChannelID());
        m_opened = target;
        target->reportPlayStatus(VideoSubWin::StatusPlaying, 0);
    }
}
