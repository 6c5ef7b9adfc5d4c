#include "devconfig/osd/osdpictureframe.h"

#include "clientlib/video/videosubwin.h"
#include "devconfig/osd/osdmovewidget.h"

#include <QtCore/QEvent>

OsdPictureFrame::OsdPictureFrame(QWidget *page) : QObject(page), m_page(page) {}

void OsdPictureFrame::setVideoWidget(QWidget *video)
{
    if (m_video)
        m_video->removeEventFilter(this);
    m_video = video;
    if (m_video)
        m_video->installEventFilter(this);
    watchWindows();
}

void OsdPictureFrame::watchWindows()
{
    if (!m_video)
        return;
    for (VideoSubWin *window : m_video->findChildren<VideoSubWin *>()) {
        window->installEventFilter(this);
        connect(window, &VideoSubWin::frameArrived, this, &OsdPictureFrame::mayHaveMoved, Qt::UniqueConnection);
    }
}

QRect OsdPictureFrame::picture() const
{
    if (!m_video)
        return QRect(QPoint(), m_page->size());
    for (const VideoSubWin *window : m_video->findChildren<VideoSubWin *>()) {
        const QRectF frame = window->videoFrameRect();
        if (window->isVisible() && !frame.isEmpty())
            return QRect(window->mapTo(m_video, frame.topLeft().toPoint()), frame.size().toSize());
    }
    return QRect(QPoint(), m_video->size());
}

QRect OsdPictureFrame::labelBounds() const
{
    const QRect rect = picture();
    return m_video ? rect.translated(m_video->geometry().topLeft()) : rect;
}

QPoint OsdPictureFrame::place(int xPercent, int yPercent, const QRect &picture)
{
    return picture.topLeft() + OsdMoveWidget::toPixels(xPercent, yPercent, picture.width(), picture.height());
}

bool OsdPictureFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && (watched == m_video || qobject_cast<VideoSubWin *>(watched)))
        Q_EMIT mayHaveMoved();
    return QObject::eventFilter(watched, event);
}
