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

Q_SIGNALS:
    // The operator asks for the clip's recording (the page passes it on to the downloads).
    void download(const QString &channelUid, const QString &startTime, const QString &endTime, const int &stream);
    void lockscreen();
};
