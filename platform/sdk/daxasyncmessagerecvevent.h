#pragma once

#include <QtCore/QEvent>

#include <memory>

class TelvarResponseMessage;

// The answer to a request sent with DAX_SendReqAsync: its async handle, the
// result code (0 success, negative error) and the response, which is null
// after a timeout or a lost connection. The event owns the response.
class DAXAsyncMessageRecvEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::Type(2012);

    DAXAsyncMessageRecvEvent(int code, std::unique_ptr<TelvarResponseMessage> response, int handle);
    ~DAXAsyncMessageRecvEvent() override;

    int getCode() const { return m_code; }
    int getHandle() const { return m_handle; }
    TelvarResponseMessage *getResponse() const { return m_response.get(); }
    // Hands the response over to the caller.
    std::unique_ptr<TelvarResponseMessage> takeResponse() { return std::move(m_response); }

private:
    int m_code;
    int m_handle;
    std::unique_ptr<TelvarResponseMessage> m_response;
};
