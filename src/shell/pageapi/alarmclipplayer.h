#pragma once

// The clip player of the alarm pages: the live video of an alarm's channel or
// the clip around the alarm, in a window of its own. The video area provides
// it (FormAlarmVideoWidget, registerVideoPages); an alarm page makes one with
// ServiceRegistry::make<AlarmClipPlayer>(page) and offers no clip without it.

#include "clientlib/widgets/zndialog.h"

#include <functional>

class AlarmClipPlayer : public ZNDialog
{
    Q_OBJECT
public:
    using Factory = std::function<AlarmClipPlayer *(QWidget *parent)>;

    explicit AlarmClipPlayer(QWidget *parent = nullptr);
    ~AlarmClipPlayer() override;

    // Live (32) or the clip from 15 s before to 15 s after alarmTime (16);
    // false when the channel is unknown (the player closes).
    virtual bool playAlarmVideo(const int &playType, const QString &channelUid, const QString &alarmTime,
                                const QString &title, const bool &waitBeforePlay) = 0;
    // Stops the clip and puts the controls back to their start.
    virtual void resetPlayState() {}
    // A small fixed-size window: no stream menu and no talk while it plays.
    // Hosts that lay the player over their own widgets also make it a plain
    // child (window flags Qt::Widget, non-modal, fixed size, its layout
    // without spacing or margin).
    virtual void setSmallMode() {}
    // Switches a window that already plays to another channel, on the
    // configured stream.
    virtual void playWndVideoDefaultStream(const int &window, const int &channelId, const int &playType,
                                           const QString &startTime, const QString &playTime,
                                           const QString &endTime)
    {
        Q_UNUSED(window) Q_UNUSED(channelId) Q_UNUSED(playType) Q_UNUSED(startTime) Q_UNUSED(playTime)
        Q_UNUSED(endTime)
    }
    virtual void setTitle(const QString &text) { Q_UNUSED(text) }

public Q_SLOTS:
    // Stops talk and every player and closes the window.
    virtual void slot_close() { close(); }
    // Continues play unless the window plays already or has been stopped.
    virtual void slot_play() {}

public:

Q_SIGNALS:
    // The operator asks for the clip's recording (the page passes it on to the downloads).
    void download(const QString &channelUid, const QString &startTime, const QString &endTime, const int &stream);
    void lockscreen();
};
