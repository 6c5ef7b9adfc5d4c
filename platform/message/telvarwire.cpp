#include "message/telvarwire.h"

#include "message/telvarmessage.h"

#include "dm/telvarcbor.h"

#include <QtCore/QtEndian>

namespace telvar::wire {

namespace {

// Everything of the envelope up to the body's value, length prefix included.
void writeHead(QByteArray &out, const Envelope &env)
{
    out.append(4, '\0');
    cbor::Writer w(out);
    w.startMap(6);
    w.appendText("k", 1);
    w.appendInt(env.kind);
    w.appendText("id", 2);
    w.appendUInt(env.id);
    w.appendText("op", 2);
    w.appendText(env.op.constData(), env.op.size());
    w.appendText("cmd", 3);
    w.appendText(env.cmd.constData(), env.cmd.size());
    w.appendText("code", 4);
    w.appendInt(env.code);
    w.appendText("body", 4);
}

void setLength(QByteArray &out)
{
    qToBigEndian(quint32(out.size() - 4), out.data());
}

} // namespace

QByteArray encodeFrame(const Envelope &env)
{
    QByteArray out;
    out.reserve(env.body.size() + env.op.size() + env.cmd.size() + 48);
    writeHead(out, env);
    cbor::Writer(out).appendBytes(env.body.constData(), env.body.size());
    setLength(out);
    return out;
}

QByteArray encodeMessage(Kind kind, quint32 id, const TelvarMessage &msg, int code)
{
    Envelope env;
    env.kind = kind;
    env.id = id;
    env.op = msg.getClassName().toLatin1();
    env.cmd = QByteArray::fromStdString(msg.getCmd());
    env.code = code;
    QByteArray out;
    writeHead(out, env);
    // The body is written in place, behind a byte-string head of fixed width
    // that is filled in afterwards: no second copy of a large body.
    const int headAt = out.size();
    out.append(9, '\0');
    cbor::Writer w(out);
    msg.writeCbor(w);
    const quint64 bodySize = quint64(out.size() - headAt - 9);
    out[headAt] = char(0x5b); // byte string, 8-byte length
    qToBigEndian(bodySize, out.data() + headAt + 1);
    setLength(out);
    return out;
}

bool decodeEnvelope(const QByteArray &payload, Envelope &env)
{
    env.payload = payload;
    cbor::Reader r(payload);
    quint64 count;
    bool indefinite;
    if (!r.enterMap(count, indefinite))
        return false;
    bool haveKind = false;
    for (quint64 n = 0; indefinite ? !r.atBreak() : n < count; ++n) {
        const char *key;
        qsizetype size;
        if (!r.readTextInPlace(key, size))
            return false;
        const QByteArray name = QByteArray::fromRawData(key, int(size));
        if (name == "k" || name == "id" || name == "code") {
            qint64 v;
            if (!r.readInteger(v))
                return false;
            if (name == "k") {
                env.kind = int(v);
                haveKind = true;
            } else if (name == "id") {
                env.id = quint32(v);
            } else {
                env.code = int(v);
            }
        } else if (name == "op" || name == "cmd" || name == "body") {
            const char *data;
            qsizetype length;
            QByteArray value;
            if (r.readBytesInPlace(data, length) || r.readTextInPlace(data, length))
                value = name == "body" ? QByteArray::fromRawData(data, int(length)) : QByteArray(data, int(length));
            else if (!r.readBytes(value))
                return false;
            if (name == "op")
                env.op = value;
            else if (name == "cmd")
                env.cmd = value;
            else
                env.body = value;
        } else if (!r.skip()) {
            return false;
        }
    }
    if (indefinite && !r.leaveBreak())
        return false;
    return haveKind && env.kind >= Request && env.kind <= Data;
}

void FrameReader::append(const char *data, qsizetype size)
{
    if (m_error)
        return;
    if (m_pos > 0 && m_pos == m_buffer.size()) {
        m_buffer.clear();
        m_pos = 0;
    }
    m_buffer.append(data, int(size));
}

bool FrameReader::next(QByteArray &payload)
{
    if (m_error || buffered() < 4)
        return false;
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData() + m_pos);
    if (length == 0 || length > quint32(m_maxFrameSize)) {
        m_error = true;
        return false;
    }
    if (buffered() < qsizetype(length) + 4) {
        // One allocation for a large frame instead of growing towards it.
        if (m_pos == 0 && m_buffer.capacity() < int(length) + 4)
            m_buffer.reserve(int(length) + 4);
        return false;
    }
    if (m_pos == 0 && m_buffer.size() == qsizetype(length) + 4) {
        // Exactly one frame buffered: hand it over without copying it.
        payload = std::move(m_buffer);
        payload.remove(0, 4);
        m_buffer = QByteArray();
        return true;
    }
    payload = m_buffer.mid(int(m_pos + 4), int(length));
    m_pos += 4 + length;
    // Drop consumed bytes once they are the larger part of the buffer.
    if (m_pos > (1 << 20) && m_pos * 2 > m_buffer.size()) {
        m_buffer.remove(0, int(m_pos));
        m_pos = 0;
    }
    return true;
}

} // namespace telvar::wire
