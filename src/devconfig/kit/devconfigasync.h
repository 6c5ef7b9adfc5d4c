#pragma once

// The requests of the configuration pages: each goes through ClientRequest
// and is filed with the request tracker (AsyncHandleManager), whose bursts
// tell the device page when its loading cover may go. A page keeps the
// ticket of its latest request and cancels it when it sends a newer one:
// the replaced request then leaves the tracker at once (so it cannot hold
// the cover until the tracker gives up on it) and its answer reaches
// nothing. The answer of the latest leaves the tracker after the page used
// it.

#include "clientlib/core/clientrequest.h"

#include <functional>

class QObject;
class QWidget;
class TelvarRequestMessage;
class TelvarResponseMessage;

namespace devconfig {

struct AsyncAnswer
{
    int code = 0;
    TelvarResponseMessage *response = nullptr; // null: no answer in time, or none at all
    bool usable() const { return code == 0 && response; }
};

// Sends request on the session's connection from context; done runs once,
// later, unless the ticket is cancelled (cancelTracked) or context goes.
ClientRequest::Ticket sendTracked(const TelvarRequestMessage &request, QObject *context,
                                  std::function<void(const AsyncAnswer &answer)> done);
// Drops the request of ticket, if any, and sets it to 0.
void cancelTracked(ClientRequest::Ticket &ticket);
// The error text and the time-out text of an answer, as flow-down messages
// of messageType over parent; owner names the page in the log.
void reportAsyncFailure(const AsyncAnswer &answer, QWidget *parent, int messageType, const char *owner);

} // namespace devconfig
