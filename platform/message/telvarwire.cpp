#include "message/telvarwire.h"

#include "message/telvarmessage.h"

#include "dm/telvarcbor.h"
#include "dm/telvarcborhead.h"

#include <QtCore/QtEndian>

#include <cstring>
#include <limits>

namespace telvar::wire {

namespace {

using cbor::putHead;

char *putInt(char *p, qint64 v)
{
    return v >= 0 ? putHead(p, 0, quint64(v)) : putHead(p, 1, quint64(-1 - v));
}

char *putText(char *p, const char *text, qsizetype size)
{
    p = putHead(p, 3, quint64(size));
    if (size > 0)
        std::memcpy(p, text, size_t(size));
    return p + size;
}

// Bytes known when compiling (a key with its head): copied, not encoded.
template<size_t N>
char *putLiteral(char *p, const char (&bytes)[N])
{
    std::memcpy(p, bytes, N - 1);
    return p + N - 1;
}

// Everything of the envelope up to the body's value, length prefix included,
// written at the end of out in one step (every request and answer has one,
// so no byte goes through an append of its own). spare: bytes reserved
// beyond it for the body.
void writeHead(QByteArray &out, int kind, quint32 id, const char *op, qsizetype opSize, const char *cmd,
               qsizetype cmdSize, int code, qsizetype spare)
{
    // The map's head, the six keys with their heads (17 bytes) and the
    // values' heads at their longest (9 bytes each, 45).
    const qsizetype most = 4 + 1 + 17 + 45 + opSize + cmdSize;
    const qsizetype at = out.size();
    out.reserve(int(at + most + spare));
    out.resize(int(at + most));
    char *const start = out.data() + at;
    char *p = start + 4;
    p = putLiteral(p, "\xa6" "\x61" "k"); // a map of six pairs, the first key
    p = putInt(p, kind);
    p = putLiteral(p, "\x62" "id");
    p = putHead(p, 0, id);
    p = putLiteral(p, "\x62" "op");
    p = putText(p, op, opSize);
    p = putLiteral(p, "\x63" "cmd");
    p = putText(p, cmd, cmdSize);
    p = putLiteral(p, "\x64" "code");
    p = putInt(p, code);
    p = putLiteral(p, "\x64" "body");
    std::memset(start, 0, 4);
    out.resize(int(p - out.constData()));
}

void setLength(QByteArray &out)
{
    qToBigEndian(quint32(out.size() - 4), out.data());
}

} // namespace

QByteArray encodeFrame(const Envelope &env)
{
    QByteArray out;
    writeHead(out, env.kind, env.id, env.op.constData(), env.op.size(), env.cmd.constData(), env.cmd.size(), env.code,
              env.body.size() + 9);
    cbor::Writer(out).appendBytes(env.body.constData(), env.body.size());
    setLength(out);
    return out;
}

QByteArray encodeMessage(Kind kind, quint32 id, const TelvarMessage &msg, int code)
{
    const char *op = msg.fieldTable().className();
    const std::string &cmd = msg.getCmd();
    QByteArray out;
    // Room for a small body too: most messages are a few fields.
    writeHead(out, kind, id, op, qsizetype(std::strlen(op)), cmd.data(), qsizetype(cmd.size()), code, 9 + 256);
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

namespace {

// A definite head of the given major type at p (the value at most 8 bytes
// wide), p moved past it; false, p anywhere, for anything else.
bool headOf(const uchar *&p, const uchar *end, int major, quint64 &value)
{
    if (p >= end || (*p >> 5) != major)
        return false;
    const int info = *p++ & 0x1f;
    if (info < 24) {
        value = quint64(info);
        return true;
    }
    if (info > 27)
        return false;
    const int bytes = 1 << (info - 24);
    if (end - p < bytes)
        return false;
    value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | *p++;
    return true;
}

// The key with its head (one byte: text of fewer than 24 bytes), as in
// keyAt(p, end, "\x62" "id").
template<size_t N>
bool keyAt(const uchar *&p, const uchar *end, const char (&key)[N])
{
    if (end - p < qsizetype(N - 1) || std::memcmp(p, key, N - 1) != 0)
        return false;
    p += N - 1;
    return true;
}

bool integerAt(const uchar *&p, const uchar *end, qint64 &out)
{
    const bool negative = p < end && (*p >> 5) == 1;
    quint64 v;
    if (!headOf(p, end, negative ? 1 : 0, v) || v > quint64(std::numeric_limits<qint64>::max()))
        return false;
    out = negative ? -1 - qint64(v) : qint64(v);
    return true;
}

// A definite text or byte string in place.
bool stringAt(const uchar *&p, const uchar *end, const char *&data, qsizetype &size)
{
    const bool text = p < end && (*p >> 5) == 3;
    quint64 length;
    if (!headOf(p, end, text ? 3 : 2, length) || quint64(end - p) < length)
        return false;
    data = reinterpret_cast<const char *>(p);
    size = qsizetype(length);
    p += length;
    return true;
}

// The envelope as both ends write it: the six keys in their order, each
// value in its usual form. Anything else (another order, a key left out or
// added, a chunked string, a float) is for the general reader below; what
// this one reads, that one reads the same.
bool decodeUsualEnvelope(const QByteArray &payload, Envelope &env)
{
    const auto *p = reinterpret_cast<const uchar *>(payload.constData());
    const uchar *const end = p + payload.size();
    qint64 kind, id, code;
    const char *op, *cmd, *body;
    qsizetype opSize, cmdSize, bodySize;
    if (!keyAt(p, end, "\xa6" "\x61" "k") || !integerAt(p, end, kind) || !keyAt(p, end, "\x62" "id")
        || !integerAt(p, end, id) || !keyAt(p, end, "\x62" "op") || !stringAt(p, end, op, opSize)
        || !keyAt(p, end, "\x63" "cmd") || !stringAt(p, end, cmd, cmdSize) || !keyAt(p, end, "\x64" "code")
        || !integerAt(p, end, code) || !keyAt(p, end, "\x64" "body") || !stringAt(p, end, body, bodySize))
        return false;
    env.payload = payload;
    env.kind = int(kind);
    env.id = quint32(id);
    env.op = QByteArray(op, int(opSize));
    env.cmd = QByteArray(cmd, int(cmdSize));
    env.code = int(code);
    env.body = QByteArray::fromRawData(body, int(bodySize));
    return env.kind >= Request && env.kind <= Data;
}

} // namespace

bool decodeEnvelope(const QByteArray &payload, Envelope &env)
{
    if (decodeUsualEnvelope(payload, env))
        return true;
    env.payload = payload;
    cbor::Reader r(payload);
    quint64 count;
    bool indefinite;
    if (!r.enterMap(count, indefinite))
        return false;
    // The keys are told apart by length and bytes in place: a frame's six
    // keys cost no allocation.
    const auto is = [](const char *key, qsizetype size, const char *name, qsizetype nameSize) {
        return size == nameSize && std::memcmp(key, name, size_t(size)) == 0;
    };
    bool haveKind = false;
    for (quint64 n = 0; indefinite ? !r.atBreak() : n < count; ++n) {
        const char *key;
        qsizetype size;
        if (!r.readTextInPlace(key, size))
            return false;
        const bool isKind = is(key, size, "k", 1);
        const bool isId = !isKind && is(key, size, "id", 2);
        const bool isCode = !isKind && !isId && is(key, size, "code", 4);
        if (isKind || isId || isCode) {
            qint64 v;
            if (!r.readInteger(v))
                return false;
            if (isKind) {
                env.kind = int(v);
                haveKind = true;
            } else if (isId) {
                env.id = quint32(v);
            } else {
                env.code = int(v);
            }
            continue;
        }
        QByteArray *target = is(key, size, "op", 2)     ? &env.op
                             : is(key, size, "cmd", 3)  ? &env.cmd
                             : is(key, size, "body", 4) ? &env.body
                                                        : nullptr;
        if (!target) {
            if (!r.skip())
                return false;
            continue;
        }
        const char *data;
        qsizetype length;
        if (r.readBytesInPlace(data, length) || r.readTextInPlace(data, length)) {
            *target = target == &env.body ? QByteArray::fromRawData(data, int(length)) : QByteArray(data, int(length));
        } else if (!r.readBytes(*target)) {
            return false;
        }
    }
    if (indefinite && !r.leaveBreak())
        return false;
    return haveKind && env.kind >= Request && env.kind <= Data;
}

void FrameReader::append(const char *data, qsizetype size)
{
    if (m_error || size <= 0)
        return;
    if (m_single) { // behind the frame held whole: back into the buffer
        const QByteArray held = std::move(m_whole);
        m_whole = QByteArray();
        m_single = false;
        char length[4];
        qToBigEndian(quint32(held.size()), length);
        m_buffer.append(length, 4);
        m_buffer.append(held);
    }
    if (m_pos > 0 && m_pos == m_buffer.size()) {
        m_buffer.clear();
        m_pos = 0;
    }
    if (m_buffer.isEmpty() && size > 4) {
        // What one read brings is mostly one whole frame (a request, its
        // answer): its payload is kept as it is handed over, in one copy.
        const quint32 length = qFromBigEndian<quint32>(data);
        if (length > 0 && length <= quint32(m_maxFrameSize) && qsizetype(length) == size - 4) {
            m_whole = QByteArray(data + 4, int(length));
            m_single = true;
            return;
        }
    }
    m_buffer.append(data, int(size));
}

bool FrameReader::next(QByteArray &payload)
{
    if (m_single) {
        payload = std::move(m_whole);
        m_whole = QByteArray();
        m_single = false;
        return true;
    }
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
