// The factory's windows beside a map: the split of the host into the map's
// cell and up to five live players, and what plays in them.

#include "clientlib/video/formplayer.h"
#include "clientlib/video/gismaplivevideosubwin.h"
#include "clientlib/video/videosubwin.h"
#include "clientlib/video/videosubwinfactory.h"

#include <QtCore/QEvent>
#include <QtGui/QIcon>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace {

// Column or row i of n over a length: the last one takes what is left.
int cut(int start, int length, int n, int i)
{
    // Multiplying before dividing spreads the rounding: a length of 100 in 3 gives the edges 0,
    // 33, 66 and 100, so the parts are 33, 33 and 34 wide.
    return start + length * i / n;
}

// Sizes are differences of edges, so neighbours meet without gap or overlap even when n does not
// divide the length: in a width of 100, columns 0 and 1 together are 66 wide and column 2 starts
// at 66. The same n divides both directions.
QRect cell(const QRect &rect, int n, int column, int row, int columns = 1, int rows = 1)
{
    const int x0 = cut(rect.x(), rect.width(), n, column);
    const int x1 = cut(rect.x(), rect.width(), n, column + columns);
    const int y0 = cut(rect.y(), rect.height(), n, row);
    const int y1 = cut(rect.y(), rect.height(), n, row + rows);
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

// The PTZ button in a map window's top right corner: shown while the
// window's camera turns and the user may steer it (the player's PTZ
// control tells); pressed, the mouse on the picture steers the camera until
// it is pressed again or the camera may no longer be steered.
class MapWindowPtzButton : public QPushButton
{
public:
    explicit MapWindowPtzButton(FormPlayer *player)
        : QPushButton(player)
        , m_player(player)
    {
        setObjectName(QStringLiteral("pushButtonPtz"));
        setCheckable(true);
        setFocusPolicy(Qt::NoFocus);
        setFixedSize(32, 32);
        setIconSize(QSize(24, 24));
        setStyleSheet(QStringLiteral("background-color:transparent;border:0px"));
        // toggled comes only with a change, so the first icon has to be set by hand.
        showUsed(false);
        hide();
        // The button has no layout to keep it in the corner; it follows the player's resize events
        // instead.
        player->installEventFilter(this);
        // Clicks and the setChecked(false) below both arrive here, which keeps the icon and the
        // window's state in step with the button.
        connect(this, &QPushButton::toggled, this, [this](bool on) {
            showUsed(on);
            if (GisMapLiveVideoSubWin *w = window())
                w->setPtzUsedStatus(on);
        });
        connect(player, &FormPlayer::sendPtzEnableStatus, this, [this](const int &, const bool &enabled) {
            // The window learns the new state first; unchecking then reaches it through toggled as
            // the end of the steering.
            if (GisMapLiveVideoSubWin *w = window())
                w->setPtzEnableState(enabled);
            if (!enabled)
                setChecked(false);
            setVisible(enabled);
            place();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_player && event->type() == QEvent::Resize)
            place();
        // The event is only watched: the base class returns false and the player still handles its
        // resize.
        return QPushButton::eventFilter(watched, event);
    }

private:
    GisMapLiveVideoSubWin *window() const
    {
        // Looked up at each use, since the player may have no such window or one of another kind;
        // both give null. It is the player's window 1 that is steered, however many the player
        // has.
        return qobject_cast<GisMapLiveVideoSubWin *>(m_player->getPlayVideoSubWin(1));
    }
    void showUsed(bool on)
    {
        setIcon(QIcon(on ? QStringLiteral(":/images/home/video/ptz/ptz_minus.png")
                         : QStringLiteral(":/images/home/video/ptz/ptz_plus.png")));
    }
    void place()
    {
        // Four pixels from the top and right edges: in a player 640 wide the 32 wide button stands
        // at x 604. Raising it keeps it above the player's other children.
        move(m_player->width() - width() - 4, 4);
        raise();
    }

    FormPlayer *m_player;
};

} // namespace

void VideoSubWinFactory::splitForm(int mode, const QRect &rect, QMap<int, QRect> &cells)
{
    // The map alone, or a mode not known here, leaves the map empty, without even cell 1.
    cells.clear();
    if (mode == SplitFour) {
        // The map over two columns of three, the windows down the third.
        cells.insert(1, cell(rect, 3, 0, 0, 2, 3));
        // In a host of 900 x 600 at the origin the map takes 600 x 600 and window 3 the middle 300
        // x 200 at (600, 200).
        for (int window = 2; window <= 4; ++window)
            cells.insert(window, cell(rect, 3, 2, window - 2));
    } else if (mode == SplitSix) {
        // In the same 900 x 600 host the map takes 600 x 400 here, and the bottom row starts at y
        // 400.
        cells.insert(1, cell(rect, 3, 0, 0, 2, 2));
        cells.insert(2, cell(rect, 3, 2, 0));
        cells.insert(3, cell(rect, 3, 2, 1));
        cells.insert(4, cell(rect, 3, 0, 2));
        cells.insert(5, cell(rect, 3, 1, 2));
        cells.insert(6, cell(rect, 3, 2, 2));
    }
}

void VideoSubWinFactory::createSplitSubWin(int functionId)
{
    // Stored before the players are made, because each one is given the id at its making; a later
    // setFunctionId does not reach them.
    m_functionId = functionId;
    makeSplitWindows(1, 1, kSplitWindows);
}

void VideoSubWinFactory::makeSplitWindows(int kind, int count, int last)
{
    auto *host = qobject_cast<QWidget *>(parent());
    // Whichever call comes first decides the kind and count; once players exist, another call
    // changes nothing.
    if (!host || !m_splitWins.isEmpty())
        return;
    // Window 1 is the map's cell, hence the start at 2. A last of 4 makes windows 2 to 4, a last
    // of 9 stops at 6.
    for (int window = 2; window <= std::min(last, int(kSplitWindows)); ++window) {
        auto *player = new FormPlayer(host);
        player->setObjectName(QStringLiteral("mapVideoWindow%1").arg(window));
        player->m_nSubWinKind = kind;
        player->setFunctionId(m_functionId);
        player->setMaxWndCount(std::max(1, count));
        player->slot_setLayout(0);
        // Stays hidden until setSubWinPosition gives it a cell.
        player->hide();
        if (kind == GisMapLiveVideoSubWin::kKind)
            new MapWindowPtzButton(player);
        m_splitWins.insert(window, player);
        // The player does not know its number in the split, so the lambda holds it.
        connect(player, &FormPlayer::winSelected, this, [this, window](const QString &uid) {
            m_selected = window;
            emit winSelected(uid);
        });
        connect(player, &FormPlayer::close, this, [this, window] { emit close(window); });
        connect(player, &FormPlayer::closeAll, this, &VideoSubWinFactory::closeAll);
        // The reason is read from the player's window when the signal comes. The plain pointer
        // will do, since the lambda runs only on this player's own signal.
        connect(player, &FormPlayer::happenError, this, [this, player] {
            if (VideoSubWin *w = player->getPlayVideoSubWin(1))
                emit sendWarning(w->errorText());
        });
    }
}

void VideoSubWinFactory::hideAllSubWin()
{
    // m_splitCells is left alone, so the windows still count as placed for the play slots until
    // the next setSubWinPosition.
    for (const QPointer<FormPlayer> &player : qAsConst(m_splitWins))
        if (player)
            player->hide();
}

int VideoSubWinFactory::getChannelId(int window) const
{
    // Looks at the player's window 1 only, also when the player has several.
    FormPlayer *player = m_splitWins.value(window);
    return player ? player->channelOfWnd(1) : 0;
}

FormPlayer *VideoSubWinFactory::getVideoSubWin(int window) const
{
    return m_splitWins.value(window);
}

bool VideoSubWinFactory::getSubWinRealPosition(int window, QRect &rect) const
{
    FormPlayer *player = m_splitWins.value(window);
    if (!player || !m_splitCells.contains(window))
        return false;
    // The player's present geometry, in the host's coordinates; on false the caller's rect is
    // untouched.
    rect = player->geometry();
    return true;
}

QVector<QPair<int, int>> VideoSubWinFactory::getCurrLayoutList() const
{
    QVector<QPair<int, int>> list;
    // With channel 12 in window 2, window 3 free and channel 7 in window 4 the list is (12, 2),
    // (7, 4), the form slot_sendSelectedLayout takes back.
    for (auto it = m_splitCells.cbegin(); it != m_splitCells.cend(); ++it)
        if (const int channel = getChannelId(it.key()))
            list.append(qMakePair(channel, it.key()));
    return list;
}

void VideoSubWinFactory::releaseResource()
{
    for (const QPointer<FormPlayer> &player : qAsConst(m_splitWins))
        if (player)
            player->releaseResource();
}

void VideoSubWinFactory::playInSplitWin(int window, int streamType, int channelId)
{
    FormPlayer *player = m_splitWins.value(window);
    // All the slots that play pass through here, so a window outside the present split is skipped
    // quietly: a saved set of six played in a split of four loses windows 5 and 6.
    if (!player || !m_splitCells.contains(window) || channelId <= 0)
        return;
    m_selected = window;
    emit player->playWndVideo(1, channelId, PlayType_Live, QString(), QString(), QString(), streamType);
}

void VideoSubWinFactory::slot_devPlay(const int &streamType, const QVector<int> &channelIds)
{
    if (m_splitCells.isEmpty())
        return;
    for (int id : channelIds) {
        // Read again for each channel, because playInSplitWin moves the selection to the window it
        // used.
        int window = m_selected;
        // A free selected window wins even over a lower free one. When it is taken, the lowest
        // free number is used; when none is free, the selected window's video is replaced.
        if (getChannelId(window) != 0)
            for (auto it = m_splitCells.cbegin(); it != m_splitCells.cend(); ++it)
                if (getChannelId(it.key()) == 0) {
                    window = it.key();
                    break;
                }
        playInSplitWin(window, streamType, id);
    }
}

void VideoSubWinFactory::slot_doubleClickedPlay(const int &streamType, const int &channelId)
{
    playInSplitWin(m_selected, streamType, channelId);
}

void VideoSubWinFactory::slot_stopPlay(const QVector<int> &channelIds)
{
    for (auto it = m_splitWins.cbegin(); it != m_splitWins.cend(); ++it) {
        const int channel = getChannelId(it.key());
        // The test for 0 keeps a 0 in the list from matching idle players, and a channel other
        // than 0 also proves that the player still exists.
        if (channel != 0 && channelIds.contains(channel))
            it.value()->stopAllPlayerVideo(PlayerType_Live);
    }
}

void VideoSubWinFactory::slot_sendSelectedLayout(const QVector<QPair<int, int>> &layout)
{
    // Windows the set does not name keep what they show, and the last pair that could be played
    // leaves its window selected.
    for (const auto &[channel, window] : layout)
        playInSplitWin(window, kLiveStream, channel);
}
