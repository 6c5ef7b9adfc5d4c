#include "dm/telvardata.h"

#include "dm/telvarcbor.h"

#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtCore/QDebug>
#include <QtCore/QHash>

#include <cstring>

namespace telvar {

static bool nameIsSecret(const char *name)
{
    // Card and identity numbers by their exact names: a bare "card" would
    // hide a network's cardName.
    static const char *const kNumbers[] = {"card_no", "cardno", "cardnumber", "card_number", "certificate_no",
                                           "certificateno", "idcard", "id_card", "cardnum"};
    const QByteArray n = QByteArray(name).toLower();
    for (const char *exact : kNumbers)
        if (n == exact)
            return true;
    return n.contains("pwd") || n.contains("password") || n.contains("passwd")
            || n.contains("secret") || n.contains("token");
}

FieldInfo::FieldInfo(const char *name)
    : m_name(name), m_nameSize(qsizetype(std::strlen(name))), m_secret(nameIsSecret(name))
{
}

struct FieldTable::ByKey
{
    QHash<QByteArray, int> index;
};

FieldTable::FieldTable(const char *className, const FieldTable *parent, Factory factory, Filler ownFields)
    : m_className(className), m_parent(parent), m_factory(factory), m_byKey(new ByKey)
{
    if (m_parent)
        m_all = m_parent->fields();
    if (ownFields)
        ownFields(*this);
    m_byKey->index.reserve(int(m_all.size()));
    for (size_t i = 0; i < m_all.size(); ++i)
        m_byKey->index.insert(QByteArray(m_all[i]->name()), int(i));
}

FieldTable::~FieldTable() = default;

void FieldTable::add(FieldInfo *field)
{
    m_own.emplace_back(field);
    m_all.push_back(field);
}

int FieldTable::indexOf(const char *key, qsizetype size) const
{
    return m_byKey->index.value(QByteArray::fromRawData(key, int(size)), -1);
}

} // namespace telvar

TelvarData::TelvarData() = default;

TelvarData::TelvarData(const TelvarData &other)
    : m_unknownFields(other.m_unknownFields ? new QCborMap(*other.m_unknownFields) : nullptr)
{
}

TelvarData &TelvarData::operator=(const TelvarData &other)
{
    if (this != &other)
        m_unknownFields.reset(other.m_unknownFields ? new QCborMap(*other.m_unknownFields) : nullptr);
    return *this;
}

TelvarData::TelvarData(TelvarData &&other) noexcept = default;

TelvarData &TelvarData::operator=(TelvarData &&other) noexcept = default;

TelvarData::~TelvarData() = default;

const QCborMap &TelvarData::unknownFields() const
{
    static const QCborMap none;
    return m_unknownFields ? *m_unknownFields : none;
}

QCborMap &TelvarData::unknownFieldsForWriting()
{
    if (!m_unknownFields)
        m_unknownFields.reset(new QCborMap);
    return *m_unknownFields;
}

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
    const QCborMap &unknown = unknownFields();
    w.startMap(quint64(fields.size()) + quint64(unknown.size()));
    for (const telvar::FieldInfo *f : fields) {
        w.appendText(f->name(), f->nameSize());
        f->write(*this, w);
    }
    for (auto it = unknown.cbegin(); it != unknown.cend(); ++it) {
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
            unknownFieldsForWriting().insert(QString::fromUtf8(key, int(size)), value);
        } else {
            // A key that is not a plain text: kept as it came.
            QCborValue k, value;
            if (!takeValue(r, k) || !takeValue(r, value))
                return false;
            unknownFieldsForWriting().insert(k, value);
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
    return unknownFields() == other.unknownFields();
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
        if (!unknownFields().isEmpty())
            d << (first ? "" : ", ") << "+" << unknownFields().size() << " unknown";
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
