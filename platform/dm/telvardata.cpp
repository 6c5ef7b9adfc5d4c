#include "dm/telvardata.h"

#include "dm/telvarcbor.h"

#include <QtCore/QCborValue>
#include <QtCore/QDebug>

#include <cstring>

namespace telvar {

static bool nameIsSecret(const char *name)
{
    const QByteArray n = QByteArray(name).toLower();
    return n.contains("pwd") || n.contains("password") || n.contains("passwd")
            || n.contains("secret") || n.contains("token");
}

FieldInfo::FieldInfo(const char *name)
    : m_name(name), m_nameSize(qsizetype(std::strlen(name))), m_secret(nameIsSecret(name))
{
}

FieldTable::FieldTable(const char *className, const FieldTable *parent, Factory factory, Filler ownFields)
    : m_className(className), m_parent(parent), m_factory(factory)
{
    if (ownFields)
        ownFields(*this);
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
        for (size_t i = 0; i < m_all.size(); ++i)
            m_byKey.insert(QByteArray(m_all[i]->name()), int(i));
    });
}

const std::vector<const FieldInfo *> &FieldTable::fields() const
{
    flatten();
    return m_all;
}

int FieldTable::indexOf(const char *key, qsizetype size) const
{
    flatten();
    return m_byKey.value(QByteArray::fromRawData(key, int(size)), -1);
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
    telvar::cbor::Writer w(out);
    writeCbor(w);
    return out;
}

void TelvarData::writeCbor(telvar::cbor::Writer &w) const
{
    const auto &fields = fieldTable().fields();
    w.startMap(quint64(fields.size()) + quint64(m_unknownFields.size()));
    for (const telvar::FieldInfo *f : fields) {
        w.appendText(f->name(), f->nameSize());
        f->write(*this, w);
    }
    for (auto it = m_unknownFields.cbegin(); it != m_unknownFields.cend(); ++it) {
        w.appendEncoded(it.key().toCbor());
        w.appendEncoded(it.value().toCbor());
    }
}

bool TelvarData::fromCbor(const QByteArray &cbor)
{
    telvar::cbor::Reader r(cbor);
    return readCbor(r);
}

// One item of the reader as a QCborValue, for what no field declares.
static bool takeValue(telvar::cbor::Reader &r, QCborValue &out)
{
    const char *start = r.position();
    if (!r.skip())
        return false;
    out = QCborValue::fromCbor(QByteArray::fromRawData(start, int(r.position() - start)));
    return !out.isInvalid();
}

bool TelvarData::readCbor(telvar::cbor::Reader &r)
{
    quint64 count;
    bool indefinite;
    if (!r.enterMap(count, indefinite))
        return false;
    const telvar::FieldTable &table = fieldTable();
    const auto &fields = table.fields();
    // Peers write the fields in table order: try the next one before the hash.
    size_t expected = 0;
    for (quint64 n = 0; indefinite ? !r.atBreak() : n < count; ++n) {
        const char *key;
        qsizetype size;
        if (r.readTextInPlace(key, size)) {
            int index = -1;
            if (expected < fields.size() && fields[expected]->nameSize() == size
                && std::memcmp(fields[expected]->name(), key, size_t(size)) == 0)
                index = int(expected);
            else
                index = table.indexOf(key, size);
            if (index >= 0) {
                if (!fields[size_t(index)]->read(*this, r))
                    return false;
                expected = size_t(index) + 1;
                continue;
            }
            QCborValue value;
            if (!takeValue(r, value))
                return false;
            m_unknownFields.insert(QString::fromUtf8(key, int(size)), value);
        } else {
            // A key that is not a plain text: kept as it came.
            QCborValue k, value;
            if (!takeValue(r, k) || !takeValue(r, value))
                return false;
            m_unknownFields.insert(k, value);
        }
    }
    return !indefinite || r.leaveBreak();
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
