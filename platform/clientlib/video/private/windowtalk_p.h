#pragma once

// A video window's talk with the camera of its live channel: one
// TalkSession at a time, opened on the operator's request while the window
// plays live, its refusal and its end told to the operator as tips, and
// each change reported (VideoSubWin::talkChanged).

#include <QtCore/QString>

#include <functional>

class QWidget;
class TalkSession;

class WindowTalk
{
public:
    struct Callbacks
    {
        std::function<void(bool on)> changed;
        // A tip for the operator, of a kind of BaseWidget::setTips.
        std::function<void(const QString &text, int kind)> tip;
    };

    WindowTalk(QWidget *owner, Callbacks callbacks);
    ~WindowTalk();

    // On: opens a talk with channel's camera when live (the window plays
    // its live picture), else tells why not; reports once the talk is open
    // or refused. Off ends a talk, reported whether or not one was on.
    // logName names the window in the log.
    void request(bool on, int channelId, bool live, const QString &logName);
    // Ends a talk; report: changed(false) when one was on.
    void end(bool report);
    // The session's stop goes out now (the window goes).
    void release();
    bool isTalking() const { return m_talking; }
    bool hasSession() const { return m_session; }
    quint64 framesReceived() const;
    quint64 framesSent() const;

private:
    QString refusal(int code) const;

    QWidget *m_owner;
    Callbacks m_callbacks;
    TalkSession *m_session = nullptr;
    bool m_talking = false;
};
