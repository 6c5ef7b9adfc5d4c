#pragma once

// Plays windows that live in a host's own layout (the thumbnail grid): the
// windows are registered by id, their play()/stop() signals come here, and a
// drag relocates the one open stream into another window, which then gets a
// GridLocateSuccessEvent.

#include "clientlib/video/playctrlparam.h"

#include <QtCore/QEvent>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class QWidget;
class VideoSubWin;

// Posted to a window after slot_dragTime relocated the stream into it.
class GridLocateSuccessEvent : public QEvent
{
public:
    static QEvent::Type eventType();
    explicit GridLocateSuccessEvent(bool success);
    bool getSuccessFlag() const { return m_success; }

private:
    bool m_success;
};

class VideoSubWinFactory : public QObject
{
    Q_OBJECT
public:
    explicit VideoSubWinFactory(QWidget *parent = nullptr);
    ~VideoSubWinFactory() override;

    void addWindowWidget(const int &id, VideoSubWin *window);
    VideoSubWin *windowWidget(int id) const;
    // The window whose stream is open (the others show still pictures).
    VideoSubWin *streamWindow() const;

public Q_SLOTS:
    void slot_playChannelId(const PlayCtrlParam &param);
    void slot_playerRefresh(bool refresh, int channelId);
    void slot_stopVideo(const PlayCtrlParam &param);
    // Relocate the open stream to time and show it in window id; cell start
    // and end bound the relocation (seconds).
    void slot_dragTime(const int &id, const unsigned long &time, const unsigned long &cellStart,
                       const unsigned long &cellEnd);

private:
    void onFrame(VideoSubWin *source);

    QMap<int, QPointer<VideoSubWin>> m_windows;
    QPointer<VideoSubWin> m_stream;    // the window playing the stream
    QPointer<VideoSubWin> m_target;    // the window waiting for the next picture
    bool m_relocating = false;        // the target waits for a relocated picture
};
