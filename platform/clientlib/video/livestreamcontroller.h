#pragma once

// The streams of a live page, in one place: which windows play them (a
// FormVideoPlayer's layout, or the split windows beside a map through the
// client library's VideoSubWinFactory), the device tree they are chosen in,
// and the relays between the two. A page opens, replaces and stops streams
// through it, hears the window chosen and the full screen from it, and
// stops its streams through release() when it goes.
//
// The tree's requests are the user's own choice only on the live view; on
// every other live page they reach the player as not the user's
// (fromUser false), which keeps the player from saving them as the user's
// layout.
//
// A fix to how the live pages handle their streams belongs here. It lives
// with the players rather than in the video kit's live-page shell
// (src/video/kit/live) so that the page libraries, which may include
// nothing of src/, play through it too.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVector>

class DeviceWidget;
class FormVideoPlayer;
class VideoSubWinFactory;

class LiveStreamController : public QObject
{
    Q_OBJECT
public:
    // The stream a tree's play opens in the split windows (the sub stream).
    static constexpr int kLiveStream = 2;

    explicit LiveStreamController(QObject *parent = nullptr);
    ~LiveStreamController() override;

    // The windows the streams play in: one or the other.
    void setPlayer(FormVideoPlayer *player);
    void setSplitWindows(VideoSubWinFactory *windows);
    FormVideoPlayer *player() const;
    VideoSubWinFactory *splitWindows() const;

    // The tree's start, stop, double click and stream change play here, and
    // the window chosen marks its channel in the tree.
    void attachTree(DeviceWidget *tree);
    DeviceWidget *tree() const;

    // Split windows only: while none is shown (the map alone), a replace
    // opens nothing and asks the page through replaceWithoutWindow.
    void setWindowsShown(bool shown) { m_windowsShown = shown; }
    bool windowsShown() const { return m_windowsShown; }

    // The channel of the window chosen last ("" before any).
    QString chosenChannel() const { return m_chosen; }
    bool isFullScreen() const;

public Q_SLOTS:
    // Plays the channels in the free windows (split windows: from the chosen one).
    void open(const QVector<int> &channelIds);
    // Plays the channel in the chosen window, in place of what it plays.
    void replace(int channelId);
    void stop(const QVector<int> &channelIds);
    void stopAll();
    // Plays the channel again on the stream (1 main, 2 sub).
    void changeStream(int streamId, int channelId);
    void setFullScreen(bool full);
    // The page goes: every stream stops, the windows' players go.
    void release();

Q_SIGNALS:
    void channelChosen(const QString &channelUid);
    void fullScreenChanged(bool full);
    // A replace while no window shows (split windows only).
    void replaceWithoutWindow(int channelId);
    // The split windows' reports: a window closed, all closed, a warning to show.
    void windowClosed(int window);
    void allClosed();
    void warning(const QString &text);

private:
    void chose(const QString &channelUid);

    QPointer<FormVideoPlayer> m_player;
    QPointer<VideoSubWinFactory> m_split;
    QPointer<DeviceWidget> m_tree;
    QString m_chosen;
    bool m_windowsShown = true;
};
