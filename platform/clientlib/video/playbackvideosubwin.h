#pragma once

// A window that plays recorded video: the thumbnail grid's picture windows
// and the playback players' windows derive from it. slot_play opens the
// channel's recording from a time; the play-status and selection hooks of
// VideoSubWin are what subclasses override.

#include "clientlib/video/videosubwin.h"

class QEvent;

class PlayBackVideoSubWin : public VideoSubWin
{
    Q_OBJECT
public:
    explicit PlayBackVideoSubWin(QWidget *parent = nullptr);
    ~PlayBackVideoSubWin() override;

    // Grid windows show single pictures relocated by their factory.
    void setGridFlag(bool grid);
    bool getGridFlag() const;
    // Set after an error: the next play must reopen the stream.
    void setReconnectFlag(bool reconnect);
    bool getReconnectFlag() const;

public Q_SLOTS:
    // Emits play() for the window's channel: play from time inside
    // [begin, end] (seconds); writeLog false keeps it out of the operation log.
    void slot_play(const unsigned long &time, const unsigned long &begin, const unsigned long &end,
                   const bool &writeLog);
    void slot_stop();

protected:
    // A finished relocate of a grid window (GridLocateSuccessEvent).
    virtual void managerGridLocateSuccess(QEvent *event);
    bool event(QEvent *event) override;

private:
    bool m_grid = false;
    bool m_reconnect = false;
};
