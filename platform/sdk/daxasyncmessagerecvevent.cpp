/*
 * Moves the response into the event and destroys it here, where the included message header makes
 * its type complete.
 */
#include "sdk/daxasyncmessagerecvevent.h"

#include "message/telvarmessage.h"

DAXAsyncMessageRecvEvent::DAXAsyncMessageRecvEvent(int code, std::unique_ptr<TelvarResponseMessage> response,
                                                   int handle)
    : QEvent(EventType), m_code(code), m_handle(handle), m_response(std::move(response))
{
}

DAXAsyncMessageRecvEvent::~DAXAsyncMessageRecvEvent() = default;
