#pragma once

// The state of a FormPlayer and its windows: their kinds, wiring, layout,
// tours and context menu (formplayerwindows.cpp), for the player's files.

#include "clientlib/video/formplayer.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QVector>

class QPoint;
class QTimer;
class VideoSubWin;

namespace formplayer {
constexpr int kMaxWindows = 64;
} // namespace formplayer

class FormPlayer::Private
{
public:
    explicit Private(FormPlayer *q) : q(q) {}

    FormPlayer *q;
    int functionId = 1;
    int maxWnd = formplayer::kMaxWindows;
    int mode = 0;
    bool fullScreen = false;
    bool shownFullScreen = false;
    bool madeWindow = false; // full screen made the player a window of its own
    int selected = 1;
    bool reverse = false; // recorded windows play backwards
    int maximized = 0; // the window shown alone after a double click, 0 none
    QMap<int, QPointer<VideoSubWin>> windows;
    // Playback: the channel each window shows (given before records arrive).
    QMap<int, int> assigned;
    // Tours of a saved layout: the channels of each window and which plays.
    QMap<int, QVector<int>> tour;
    QMap<int, int> tourPos;
    QTimer *tourTimer = nullptr;
    void stopTour();
    void nextTour();
    int count() const { return qMin(maxWnd, FormPlayer::windowCountOfMode(mode)); }

    VideoSubWin *window(int id);
    void wire(VideoSubWin *w);
    // The window whose reports stand for the player: the selected one, or
    // the only window.
    int reportingWindow() const { return count() == 1 ? 1 : selected; }

    void onStatus(VideoSubWin *w, int status);
    // The operation panel's lens controls follow the selected window.
    void reportLens();
    void toggleMaximized(int id);
    void layoutWindows();
    void contextMenu(VideoSubWin *w, const QPoint &globalPos);
    QList<VideoSubWin *> targets(bool all);
    int windowOfChannel(int channelId) const;
};
