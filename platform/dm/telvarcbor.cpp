#include "dm/telvarcbor.h"
#include "dm/telvarcborhead.h"

#include <QtCore/QtEndian>

#include <cmath>
#include <cstring>

namespace telvar::cbor {

namespace {
// Deeper nesting than any record has; a hostile peer cannot exhaust the stack.
constexpr int kMaxDepth = 256;

double halfToDouble(quint16 h)
{
    const int exponent = (h >> 10) & 0x1f;
    const int mantissa = h & 0x3ff;
    double v;
    if (exponent == 0)
        v = std::ldexp(mantissa, -24);
    else if (exponent != 31)
        v = std::ldexp(mantissa + 1024, exponent - 25);
    else
        v = mantissa == 0 ? INFINITY : NAN;
    return (h & 0x8000) ? -v : v;
}
} // namespace

char *putHead(char *p, int major, quint64 value)
{
    const char m = char(major << 5);
    if (value < 24) {
        *p++ = char(m | char(value));
    } else if (value <= 0xff) {
        *p++ = char(m | 24);
        *p++ = char(value);
    } else if (value <= 0xffff) {
        *p++ = char(m | 25);
        qToBigEndian(quint16(value), p);
        p += 2;
    } else if (value <= 0xffffffffULL) {
        *p++ = char(m | 26);
        qToBigEndian(quint32(value), p);
        p += 4;
    } else {
        *p++ = char(m | 27);
        qToBigEndian(value, p);
        p += 8;
    }
    return p;
}

void Writer::head(int major, quint64 value)
{
    char buf[9];
    m_out.append(buf, int(putHead(buf, major, value) - buf));
}

void Writer::appendInt(qint64 v)
{
    if (v >= 0)
        head(0, quint64(v));
    else
        head(1, quint64(-1 - v));
}

void Writer::appendDouble(double v)
{
    char buf[9];
    buf[0] = char(0xfb);
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    qToBigEndian(bits, buf + 1);
    m_out.append(buf, 9);
}

void Writer::appendText(const char *utf8, qsizetype size)
{
    head(3, quint64(size));
    m_out.append(utf8, int(size));
}

void Writer::appendText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    appendText(utf8.constData(), utf8.size());
}

void Writer::appendBytes(const char *data, qsizetype size)
{
    head(2, quint64(size));
    m_out.append(data, int(size));
}

bool Reader::head(int &major, int &info, quint64 &value)
{
    if (m_p >= m_end)
        return false;
    const quint8 b = quint8(*m_p++);
    major = b >> 5;
    info = b & 0x1f;
    if (info < 24) {
        value = quint64(info);
        return true;
    }
    int n;
    switch (info) {
    case 24: n = 1; break;
    case 25: n = 2; break;
    case 26: n = 4; break;
    case 27: n = 8; break;
    case 31: value = 0; return major >= 2 && major != 6; // indefinite: strings and containers (and break)
    default: return false;
    }
    if (m_end - m_p < n)
        return false;
    value = 0;
    for (int i = 0; i < n; ++i)
        value = (value << 8) | quint8(m_p[i]);
    m_p += n;
    return true;
}

bool Reader::readInteger(qint64 &out)
{
    const char *start = m_p;
    int major, info;
    quint64 v;
    if (!head(major, info, v))
        return false;
    if (major == 0 && v <= quint64(std::numeric_limits<qint64>::max())) {
        out = qint64(v);
        return true;
    }
    if (major == 1 && v <= quint64(std::numeric_limits<qint64>::max())) {
        out = -1 - qint64(v);
        return true;
    }
    m_p = start;
    double d;
    // Whole floating values (JSON seeds carry every number as a double) and booleans.
    if (major == 7 && readDouble(d)) {
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.2e18) {
            out = qint64(d);
            return true;
        }
        m_p = start;
        return false;
    }
    bool b;
    if (major == 7 && readBool(b)) {
        out = b ? 1 : 0;
        return true;
    }
    m_p = start;
    return false;
}

bool Reader::readDouble(double &out)
{
    const char *start = m_p;
    int major, info;
    quint64 v;
    if (!head(major, info, v))
        return false;
    if (major == 7 && info == 27) {
        std::memcpy(&out, &v, sizeof out);
        return true;
    }
    if (major == 7 && info == 26) {
        const quint32 bits = quint32(v);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        out = double(f);
        return true;
    }
    if (major == 7 && info == 25) {
        out = halfToDouble(quint16(v));
        return true;
    }
    m_p = start;
    qint64 i;
    if ((major == 0 || major == 1) && readInteger(i)) {
        out = double(i);
        return true;
    }
    m_p = start;
    return false;
}

bool Reader::readBool(bool &out)
{
    const char *start = m_p;
    int major, info;
    quint64 v;
    if (!head(major, info, v))
        return false;
    if (major == 7 && (info == 20 || info == 21)) {
        out = info == 21;
        return true;
    }
    m_p = start;
    qint64 i;
    if ((major == 0 || major == 1) && readInteger(i)) {
        out = i != 0;
        return true;
    }
    m_p = start;
    return false;
}

template<class Sink>
bool Reader::readString(Sink &&append)
{
    const char *start = m_p;
    int major, info;
    quint64 len;
    if (!head(major, info, len) || (major != 2 && major != 3)) {
        m_p = start;
        return false;
    }
    if (info != 31) {
        if (quint64(m_end - m_p) < len)
            return false;
        append(m_p, qsizetype(len));
        m_p += len;
        return true;
    }
    // Indefinite: definite chunks of the same major type up to the break.
    while (!atBreak()) {
        int chunkMajor, chunkInfo;
        quint64 chunkLen;
        if (!head(chunkMajor, chunkInfo, chunkLen) || chunkMajor != major || chunkInfo == 31
            || quint64(m_end - m_p) < chunkLen)
            return false;
        append(m_p, qsizetype(chunkLen));
        m_p += chunkLen;
    }
    ++m_p; // the break
    return true;
}

bool Reader::readText(std::string &out)
{
    out.clear();
    return readString([&](const char *p, qsizetype n) { out.append(p, size_t(n)); });
}

bool Reader::readText(QString &out)
{
    const char *data;
    qsizetype size;
    if (readTextInPlace(data, size)) {
        out = QString::fromUtf8(data, int(size));
        return true;
    }
    QByteArray utf8;
    if (!readBytes(utf8))
        return false;
    out = QString::fromUtf8(utf8);
    return true;
}

bool Reader::readBytes(QByteArray &out)
{
    out.clear();
    return readString([&](const char *p, qsizetype n) { out.append(p, int(n)); });
}

bool Reader::readInPlace(int wanted, const char *&data, qsizetype &size)
{
    if (m_p >= m_end || (quint8(*m_p) >> 5) != wanted || (quint8(*m_p) & 0x1f) == 31)
        return false;
    int major, info;
    quint64 len;
    const char *start = m_p;
    if (!head(major, info, len) || quint64(m_end - m_p) < len) {
        m_p = start;
        return false;
    }
    data = m_p;
    size = qsizetype(len);
    m_p += len;
    return true;
}

bool Reader::enter(int wanted, quint64 &count, bool &indefinite)
{
    const char *start = m_p;
    int major, info;
    if (!head(major, info, count) || major != wanted) {
        m_p = start;
        return false;
    }
    indefinite = info == 31;
    // Each item takes at least one byte: a count beyond the buffer is a lie.
    const quint64 minBytes = wanted == 5 ? 2 : 1;
    if (!indefinite && count > quint64(m_end - m_p) / minBytes) {
        m_p = start;
        return false;
    }
    return true;
}

bool Reader::leaveBreak()
{
    if (!atBreak())
        return false;
    ++m_p;
    return true;
}

bool Reader::skip(int depth)
{
    if (depth > kMaxDepth)
        return false;
    int major, info;
    quint64 v;
    if (!head(major, info, v))
        return false;
    switch (major) {
    case 0:
    case 1:
        return true;
    case 2:
    case 3:
        if (info == 31) {
            while (!atBreak()) {
                int m, i;
                quint64 n;
                if (!head(m, i, n) || m != major || i == 31 || quint64(m_end - m_p) < n)
                    return false;
                m_p += n;
            }
            ++m_p;
            return true;
        }
        if (quint64(m_end - m_p) < v)
            return false;
        m_p += v;
        return true;
    case 4:
    case 5: {
        const int per = major == 5 ? 2 : 1;
        if (info == 31) {
            while (!atBreak()) {
                for (int k = 0; k < per; ++k) {
                    if (!skip(depth + 1))
                        return false;
                }
            }
            ++m_p;
            return true;
        }
        if (v > quint64(m_end - m_p))
            return false;
        for (quint64 n = 0; n < v; ++n) {
            for (int k = 0; k < per; ++k) {
                if (!skip(depth + 1))
                    return false;
            }
        }
        return true;
    }
    case 6:
        return skip(depth + 1); // the tagged item
    default: // 7: simple values and floats, their bytes already consumed; a lone break is malformed
        return info != 31;
    }
}

} // namespace telvar::cbor
