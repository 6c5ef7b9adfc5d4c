#include "clientlib/video/videosubwinfactory.h"

#include "clientlib/video/videosubwin.h"

#include <QtWidgets/QWidget>

QEvent::Type GridLocateSuccessEvent::eventType()
{
    static const int type = QEvent::registerEventType();
    return QEvent::Type(type);
}

GridLocateSuccessEvent::GridLocateSuccessEvent(bool success) : QEvent(eventType()), m_success(success) {}

VideoSubWinFactory::VideoSubWinFactory(QWidget *parent) : QObject(parent) {}
VideoSubWinFactory::~VideoSubWinFactory() = default;
void VideoSubWinFactory::addWindowWidget(const int &id, VideoSubWin *window) { m_windows.insert(id, window); }
VideoSubWin *VideoSubWinFactory::windowWidget(int id) const { return m_windows.value(id); }
VideoSubWin *VideoSubWinFactory::streamWindow() const { return m_stream; }
void VideoSubWinFactory::slot_playChannelId(const PlayCtrlParam &) {}
void VideoSubWinFactory::slot_playerRefresh(bool, int) {}
void VideoSubWinFactory::slot_stopVideo(const PlayCtrlParam &) {}
void VideoSubWinFactory::slot_dragTime(const int &, const unsigned long &, const unsigned long &, const unsigned long &) {}
void VideoSubWinFactory::onFrame(VideoSubWin *) {}
