#pragma once

// The CBOR reader and writer behind record fields. They work straight on the
// byte buffer: a response of ten thousand records is read and written field
// by field, and QCborStreamReader/Writer cost several times more per item.
// Everything a record does not declare still goes through QCborValue.
//
// The writer emits definite lengths only; the reader accepts every
// well-formed CBOR item (indefinite lengths, tags, all simple values) and
// never reads past its buffer.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <string>

namespace telvar::cbor {

class Writer
{
public:
    explicit Writer(QByteArray &out) : m_out(out) {}

    void startMap(quint64 pairs) { head(5, pairs); }
    void startArray(quint64 items) { head(4, items); }
    void appendInt(qint64 v);
    void appendUInt(quint64 v) { head(0, v); }
    void appendBool(bool v) { m_out.append(char(v ? 0xf5 : 0xf4)); }
    void appendDouble(double v);
    void appendText(const char *utf8, qsizetype size);
    void appendText(const QString &text);
    void appendBytes(const char *data, qsizetype size);
    // An item already encoded (unknown fields written back).
    void appendEncoded(const QByteArray &item) { m_out.append(item); }

private:
    void head(int major, quint64 value);
    QByteArray &m_out;
};

class Reader
{
public:
    Reader(const char *data, qsizetype size) : m_p(data), m_end(data + size) {}
    explicit Reader(const QByteArray &data) : Reader(data.constData(), data.size()) {}

    // Major type of the next item (0..7), -1 at the end of the buffer.
    int nextMajor() const { return m_p < m_end ? (quint8(*m_p) >> 5) : -1; }
    bool isText() const { return nextMajor() == 3; }
    // The "break" that ends an indefinite-length container.
    bool atBreak() const { return m_p < m_end && quint8(*m_p) == 0xff; }
    const char *position() const { return m_p; }

    bool readInteger(qint64 &out);          // integers; whole floating values too
    bool readDouble(double &out);           // floating values and integers
    bool readBool(bool &out);               // booleans and integers
    bool readText(std::string &out);        // text or byte strings, chunked or not
    bool readText(QString &out);
    bool readBytes(QByteArray &out);
    // A definite-length text (or byte string) without copying: the usual
    // form of keys and of embedded bodies.
    bool readTextInPlace(const char *&data, qsizetype &size) { return readInPlace(3, data, size); }
    bool readBytesInPlace(const char *&data, qsizetype &size) { return readInPlace(2, data, size); }

    // Opens a container: count, or indefinite (then loop until atBreak()).
    bool enterArray(quint64 &count, bool &indefinite) { return enter(4, count, indefinite); }
    bool enterMap(quint64 &count, bool &indefinite) { return enter(5, count, indefinite); }
    bool leaveBreak();

    // Steps over one whole item, whatever it holds.
    bool skip() { return skip(0); }

private:
    bool head(int &major, int &info, quint64 &value);
    bool enter(int major, quint64 &count, bool &indefinite);
    bool readInPlace(int major, const char *&data, qsizetype &size);
    bool skip(int depth);
    template<class Sink>
    bool readString(Sink &&append);

    const char *m_p;
    const char *m_end;
};

} // namespace telvar::cbor
