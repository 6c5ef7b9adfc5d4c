#pragma once

// The common part of taking an answer of an asynchronous device request
// (event 2012) in the configuration pages: only the answer to the page's
// latest request counts; a stale one is logged and leaves the request
// tracker at once, so it cannot hold the page's loading cover until the
// tracker gives up on it.

class DAXAsyncMessageRecvEvent;
class QWidget;
class TelvarResponseMessage;

namespace devconfig {

struct AsyncAnswer
{
    bool stale = false;
    int handle = 0;
    int code = 0;
    TelvarResponseMessage *response = nullptr; // null: the library gave up waiting
    bool usable() const { return !stale && code == 0 && response; }
};

// owner names the page in the log lines ("FormConfigSetWidget::event").
// A stale answer is logged and its handle removed from the tracker here.
AsyncAnswer takeAsyncAnswer(DAXAsyncMessageRecvEvent *event, int expectedHandle, const char *owner);
// The error text and the time-out text of a fresh answer, as flow-down
// messages of messageType over parent.
void reportAsyncFailure(const AsyncAnswer &answer, QWidget *parent, int messageType, const char *owner);
// The answer's wait ends in the tracker (after the page used it).
void finishAsyncAnswer(const AsyncAnswer &answer);

} // namespace devconfig
