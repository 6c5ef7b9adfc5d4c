#include "telvarwire.h"

#include "telvarmessage.h"

#include <QtCore/QBuffer>
#include <QtCore/QCborStreamReader>
#include <QtCore/QCborStreamWriter>
#include <QtCore/QtEndian>

namespace telvar::wire {

static void writeEnvelope(QCborStreamWriter &w, const Envelope &env)
{
    w.startMap(6);
    w.append(QLatin1String("k"));
    w.append(qint64(env.kind));
    w.append(QLatin1String("id"));
    w.append(quint64(env.id));
    w.append(QLatin1String("op"));
    w.appendTextString(env.op.constData(), env.op.size());
    w.append(QLatin1String("cmd"));
    w.appendTextString(env.cmd.constData(), env.cmd.size());
    w.append(QLatin1String("code"));
    w.append(qint64(env.code));
    w.append(QLatin1String("body"));
    w.append(env.body);
    w.endMap();
}

QByteArray encodeFrame(const Envelope &env)
{
    QByteArray out;
    out.reserve(env.body.size() + env.op.size() + 48);
    out.append(4, '\0');
    {
        // A writer on a QByteArray starts at offset 0; append after the prefix.
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly | QIODevice::Append);
        QCborStreamWriter w(&buffer);
        writeEnvelope(w, env);
    }
    qToBigEndian(quint32(out.size() - 4), out.data());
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
    env.body = msg.toCbor();
    return encodeFrame(env);
}

bool decodeEnvelope(const QByteArray &payload, Envelope &env)
{
    QCborStreamReader r(payload);
    if (!r.isMap() || !r.enterContainer())
        return false;
    bool haveKind = false;
    while (r.hasNext()) {
        if (!r.isString())
            return false;
        QString name;
        if (!readQString(r, name))
            return false;
        if (name == QLatin1String("k") || name == QLatin1String("id") || name == QLatin1String("code")) {
            if (!r.isInteger())
                return false;
            const qint64 v = qint64(r.toInteger());
            if (name == QLatin1String("k")) {
                env.kind = int(v);
                haveKind = true;
            } else if (name == QLatin1String("id")) {
                env.id = quint32(v);
            } else {
                env.code = int(v);
            }
            if (!r.next())
                return false;
        } else if (name == QLatin1String("op") || name == QLatin1String("cmd") || name == QLatin1String("body")) {
            QByteArray value;
            if (!readBytes(r, value))
                return false;
            if (name == QLatin1String("op"))
                env.op = value;
            else if (name == QLatin1String("cmd"))
                env.cmd = value;
            else
                env.body = value;
        } else if (!r.next()) {
            return false;
        }
    }
    if (r.lastError() != QCborError::NoError || !r.leaveContainer())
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
    if (length == 0 || length > quint32(kMaxFrameSize)) {
        m_error = true;
        return false;
    }
    if (buffered() < qsizetype(length) + 4)
        return false;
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
