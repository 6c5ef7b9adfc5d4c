#pragma once

// The frames both ends of a connection exchange: a 4-byte big-endian length,
// then a CBOR map {k, id, op, cmd, code, body}. body holds the message's
// fields as an embedded CBOR map, so a connection thread can route a frame
// without knowing the message class.

#include <QtCore/QByteArray>

#include <cstring>

class TelvarMessage;

namespace telvar::wire {

constexpr int kMaxFrameSize = 16 * 1024 * 1024;

enum Kind : int {
    Request = 0,
    Response = 1,
    Notification = 2,
    Data = 3,   // a chunk of a file transfer; body holds raw bytes
};

struct Envelope
{
    int kind = Request;
    quint32 id = 0;
    QByteArray op;   // message class name
    QByteArray cmd;  // device command, may be empty
    int code = 0;    // result code of a response
    // After decodeEnvelope, body points into payload rather than copying it
    // (a response can be megabytes): keep the envelope, or its payload,
    // alive as long as body is used.
    QByteArray body;
    QByteArray payload;
};

// Whether op is the class name: its length, then one comparison (a
// QByteArray compared with a C string goes byte by byte).
inline bool isOp(const QByteArray &op, const char *className)
{
    const size_t size = std::strlen(className);
    return size_t(op.size()) == size && std::memcmp(op.constData(), className, size) == 0;
}

// The whole frame, length prefix included.
QByteArray encodeFrame(const Envelope &env);
// Frame of a message: op, cmd and body taken from it; code from a response.
QByteArray encodeMessage(Kind kind, quint32 id, const TelvarMessage &msg, int code = 0);
// payload is a frame without its length prefix; env keeps a reference to it.
bool decodeEnvelope(const QByteArray &payload, Envelope &env);

// Cuts a byte stream into frame payloads.
class FrameReader
{
public:
    void append(const char *data, qsizetype size);
    void append(const QByteArray &data) { append(data.constData(), data.size()); }
    // True and one payload when a whole frame is buffered. After a frame
    // larger than kMaxFrameSize, hasError() holds and nothing more is read.
    bool next(QByteArray &payload);
    bool hasError() const { return m_error; }
    qsizetype buffered() const { return m_buffer.size() - m_pos + (m_single ? m_whole.size() + 4 : 0); }
    // A smaller limit for a peer that has not proved itself yet (a server
    // before the login); frames over it are an error like oversized ones.
    void setMaxFrameSize(int bytes) { m_maxFrameSize = qBound(1, bytes, kMaxFrameSize); }
    int maxFrameSize() const { return m_maxFrameSize; }

private:
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    // A whole frame that came alone, its payload apart (m_buffer empty).
    QByteArray m_whole;
    bool m_single = false;
    int m_maxFrameSize = kMaxFrameSize;
    bool m_error = false;
};

} // namespace telvar::wire
