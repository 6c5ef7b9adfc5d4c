#include "telvardata.h"

#include <QtCore/QCborValue>
#include <QtCore/QDebug>

#include <cmath>

namespace telvar {

static bool nameIsSecret(const char *name)
{
    const QByteArray n = QByteArray(name).toLower();
    return n.contains("pwd") || n.contains("password") || n.contains("passwd")
            || n.contains("secret") || n.contains("token");
}

FieldInfo::FieldInfo(const char *name) : m_name(name), m_secret(nameIsSecret(name)) {}

FieldTable::FieldTable(const char *className, const FieldTable *parent, Factory factory)
    : m_className(className), m_parent(parent), m_factory(factory)
{
}

FieldTable::~FieldTable() = default;

void FieldTable::add(FieldInfo *field)
{
    m_own.emplace_back(field);
}

void FieldTable::flatten() const
{
    std::call_once(m_flattened, [this] {
        if (m_parent)
            m_all = m_parent->fields();
        for (const auto &f : m_own)
            m_all.push_back(f.get());
        m_byKey.reserve(int(m_all.size()));
        for (const FieldInfo *f : m_all)
            m_byKey.insert(QByteArray(f->name()), f);
    });
}

const std::vector<const FieldInfo *> &FieldTable::fields() const
{
    flatten();
    return m_all;
}

const FieldInfo *FieldTable::find(const QByteArray &key) const
{
    flatten();
    return m_byKey.value(key, nullptr);
}

bool readInteger(QCborStreamReader &r, qint64 &out)
{
    if (r.isInteger()) {
        out = qint64(r.toInteger());
    } else if (r.isDouble() || r.isFloat()) {
        // JSON seeds carry every number as a double; accept whole values only.
        const double d = r.isDouble() ? r.toDouble() : double(r.toFloat());
        if (!std::isfinite(d) || std::trunc(d) != d)
            return false;
        out = qint64(d);
    } else if (r.isBool()) {
        out = r.toBool() ? 1 : 0;
    } else {
        return false;
    }
    return r.next();
}

bool readDouble(QCborStreamReader &r, double &out)
{
    if (r.isDouble())
        out = r.toDouble();
    else if (r.isFloat())
        out = double(r.toFloat());
    else if (r.isFloat16())
        out = double(float(r.toFloat16()));
    else if (r.isInteger())
        out = double(qint64(r.toInteger()));
    else
        return false;
    return r.next();
}

bool readBool(QCborStreamReader &r, bool &out)
{
    if (r.isBool())
        out = r.toBool();
    else if (r.isInteger())
        out = qint64(r.toInteger()) != 0;
    else
        return false;
    return r.next();
}

// Reads a text or byte string chunk by chunk into out.
template<class Buffer>
static bool readChunks(QCborStreamReader &r, Buffer &out)
{
    out.clear();
    QCborStreamReader::StringResult<qsizetype> res;
    do {
        const qsizetype size = r.currentStringChunkSize();
        if (size < 0)
            return false;
        const auto old = qsizetype(out.size());
        out.resize(decltype(out.size())(old + size));
        res = r.readStringChunk(out.data() + old, size);
        if (res.status == QCborStreamReader::Ok)
            out.resize(decltype(out.size())(old + res.data));
    } while (res.status == QCborStreamReader::Ok);
    return res.status == QCborStreamReader::EndOfString;
}

bool readUtf8(QCborStreamReader &r, std::string &out)
{
    if (!r.isString() && !r.isByteArray())
        return false;
    return readChunks(r, out);
}

bool readQString(QCborStreamReader &r, QString &out)
{
    if (!r.isString() && !r.isByteArray())
        return false;
    QByteArray utf8;
    if (!readChunks(r, utf8))
        return false;
    out = QString::fromUtf8(utf8);
    return true;
}

bool readBytes(QCborStreamReader &r, QByteArray &out)
{
    if (!r.isByteArray() && !r.isString())
        return false;
    return readChunks(r, out);
}

void writeUtf8(QCborStreamWriter &w, const std::string &s)
{
    w.appendTextString(s.data(), qsizetype(s.size()));
}

} // namespace telvar

TelvarData::~TelvarData() = default;

telvar::FieldTable &TelvarData::staticFieldTable()
{
    static telvar::FieldTable table("TelvarData", nullptr, nullptr);
    return table;
}

QString TelvarData::getClassName() const
{
    return QString::fromLatin1(fieldTable().className());
}

QByteArray TelvarData::toCbor() const
{
    QByteArray out;
    QCborStreamWriter w(&out);
    writeCbor(w);
    return out;
}

void TelvarData::writeCbor(QCborStreamWriter &w) const
{
    const auto &fields = fieldTable().fields();
    w.startMap(quint64(fields.size()) + quint64(m_unknownFields.size()));
    for (const telvar::FieldInfo *f : fields) {
        w.append(QLatin1String(f->name()));
        f->write(*this, w);
    }
    for (auto it = m_unknownFields.cbegin(); it != m_unknownFields.cend(); ++it) {
        it.key().toCbor(w);
        it.value().toCbor(w);
    }
    w.endMap();
}

bool TelvarData::fromCbor(const QByteArray &cbor)
{
    QCborStreamReader r(cbor);
    return readCbor(r);
}

bool TelvarData::readCbor(QCborStreamReader &r)
{
    if (!r.isMap() || !r.enterContainer())
        return false;
    const telvar::FieldTable &table = fieldTable();
    QByteArray key;
    while (r.hasNext()) {
        if (r.isString()) {
            if (!telvar::readChunks(r, key))
                return false;
            if (const telvar::FieldInfo *f = table.find(key)) {
                if (!f->read(*this, r))
                    return false;
                continue;
            }
            m_unknownFields.insert(QString::fromUtf8(key), QCborValue::fromCbor(r));
        } else {
            // A key that is not a text: keep the pair as it came.
            const QCborValue k = QCborValue::fromCbor(r);
            m_unknownFields.insert(k, QCborValue::fromCbor(r));
        }
        if (r.lastError() != QCborError::NoError)
            return false;
    }
    return r.lastError() == QCborError::NoError && r.leaveContainer();
}

bool TelvarData::equals(const TelvarData &other) const
{
    if (&fieldTable() != &other.fieldTable())
        return false;
    for (const telvar::FieldInfo *f : fieldTable().fields()) {
        if (!f->equal(*this, other))
            return false;
    }
    return m_unknownFields == other.m_unknownFields;
}

QString TelvarData::toDebugString() const
{
    QString out;
    {
        QDebug d(&out);
        d.nospace().noquote();
        d << fieldTable().className() << "(";
        bool first = true;
        for (const telvar::FieldInfo *f : fieldTable().fields()) {
            d << (first ? "" : ", ") << f->name() << "=";
            first = false;
            if (f->isSecret())
                d << "***";
            else
                f->print(*this, d);
        }
        if (!m_unknownFields.isEmpty())
            d << (first ? "" : ", ") << "+" << m_unknownFields.size() << " unknown";
        d << ")";
    }
    return out;
}

bool operator==(const TelvarData &a, const TelvarData &b)
{
    return a.equals(b);
}

QDebug operator<<(QDebug dbg, const TelvarData &data)
{
    QDebugStateSaver saver(dbg);
    dbg.noquote() << data.toDebugString();
    return dbg;
}
