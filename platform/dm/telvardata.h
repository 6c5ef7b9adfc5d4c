#pragma once

// Records whose fields are declared once.
//
//   class TelvarDevice : public TelvarData {
//       TELVAR_RECORD(TelvarDevice, TelvarData)
//       TELVAR_FIELD(int, id, -99999)
//       TELVAR_FIELD(std::string, device_name)
//   };
//
// Each TELVAR_FIELD line gives a public member, get_x()/set_x() and an entry in
// the class's field table. The table drives CBOR encoding and decoding, debug
// printing and equality, so no record writes per-field code by hand. Fields
// that a side does not know survive a decode/encode round trip untouched.
//
// The header only declares: the table is built in one file of the area,
// platform/dm/<area>records.cpp (or <area>messages.cpp beside the messages),
// which names the classes once with TELVAR_REGISTER_RECORDS
// (dm/telvarregister.h). A file that includes a record header compiles no
// field code; a record no file registers fails to link (its vtable and
// fieldTable() live in the registering file).
//
// A type with a comma (std::map<int, X>) needs an alias before it is used as
// a field type: the preprocessor splits macro arguments at commas.

// Kept light on purpose: every record and message header includes this one.
#include <QtCore/QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QCborMap;
class QDebug;

namespace telvar::cbor {
class Reader;
class Writer;
}

namespace telvar {

// Integer fields and arguments that carry no value hold this.
constexpr int kUnsetInt = -99999;
// Text fields that carry no value hold this.
inline const char kUnsetText[] = "-99999";

} // namespace telvar

class TelvarData;

namespace telvar {

class FieldInfo
{
public:
    FieldInfo(const char *name);
    virtual ~FieldInfo() = default;

    const char *name() const { return m_name; }
    qsizetype nameSize() const { return m_nameSize; }
    // Passwords and keys: printed as "***", whatever the value.
    bool isSecret() const { return m_secret; }

    virtual void write(const TelvarData &obj, cbor::Writer &w) const = 0;
    virtual bool read(TelvarData &obj, cbor::Reader &r) const = 0;
    virtual bool equal(const TelvarData &a, const TelvarData &b) const = 0;
    virtual void print(const TelvarData &obj, QDebug &dbg) const = 0;

private:
    const char *m_name;
    qsizetype m_nameSize;
    bool m_secret;
};

// The fields of one class, parent class first. Each table is made on first
// use, with the class's own fields, by the file that registers the class, and
// does not change afterwards.
class FieldTable
{
public:
    using Factory = TelvarData *(*)();
    // Adds the class's own fields, in declaration order.
    using Filler = void (*)(FieldTable &);

    FieldTable(const char *className, const FieldTable *parent, Factory factory, Filler ownFields = nullptr);
    ~FieldTable();
    FieldTable(const FieldTable &) = delete;
    FieldTable &operator=(const FieldTable &) = delete;

    const char *className() const { return m_className; }
    const FieldTable *parent() const { return m_parent; }
    TelvarData *create() const { return m_factory ? m_factory() : nullptr; }

    // Every field of the class and its ancestors, parent fields first.
    const std::vector<const FieldInfo *> &fields() const { return m_all; }
    // Index in fields() of the field named key, -1 when none is.
    int indexOf(const char *key, qsizetype size) const;

private:
    template<class C>
    friend struct RecordFields;
    // Only while the filler runs.
    void add(FieldInfo *field);

    struct ByKey;

    const char *m_className;
    const FieldTable *m_parent;
    Factory m_factory;
    std::vector<std::unique_ptr<FieldInfo>> m_own;
    std::vector<const FieldInfo *> m_all;
    std::unique_ptr<ByKey> m_byKey;
};

// A field's position among the TELVAR_FIELD lines of its class.
template<int N>
struct FieldSlot
{
};

// Builds the field tables of a class (dm/telvarregister.h); the records'
// field descriptions are private to it.
template<class C>
struct RecordFields;

} // namespace telvar

class TelvarData
{
public:
    TelvarData();
    TelvarData(const TelvarData &other);
    TelvarData &operator=(const TelvarData &other);
    // Declared so that records move: with a user-declared copy and a virtual
    // destructor none would be generated, and std::vector (which moves only
    // what cannot throw) would copy every record, fields and unknown keys,
    // each time it grows. Every registered record is checked for it
    // (dm/telvarregister.h).
    TelvarData(TelvarData &&other) noexcept;
    TelvarData &operator=(TelvarData &&other) noexcept;
    virtual ~TelvarData();

    static telvar::FieldTable &staticFieldTable();
    virtual const telvar::FieldTable &fieldTable() const { return staticFieldTable(); }
    QString getClassName() const;

    // The fields as one CBOR map (with the unknown fields written back).
    QByteArray toCbor() const;
    void writeCbor(telvar::cbor::Writer &w) const;
    // Reads a CBOR map into the fields. Keys not declared are kept. False on a
    // malformed map or a value of the wrong kind; the record is then partly read.
    bool fromCbor(const QByteArray &cbor);
    bool readCbor(telvar::cbor::Reader &r);

    // Include <QtCore/QCborMap> to read them.
    const QCborMap &unknownFields() const;

    // Field by field, unknown fields included; records of different classes differ.
    bool equals(const TelvarData &other) const;
    QString toDebugString() const;

private:
    QCborMap &unknownFieldsForWriting();

    // Null while there are none (nearly always): no CBOR headers here, and
    // nothing to copy or compare for a record that has none.
    std::unique_ptr<QCborMap> m_unknownFields;
};

bool operator==(const TelvarData &a, const TelvarData &b);
inline bool operator!=(const TelvarData &a, const TelvarData &b) { return !(a == b); }
QDebug operator<<(QDebug dbg, const TelvarData &data);

// TELVAR_RECORD declares the table functions; TELVAR_REGISTER_RECORDS defines
// them. telvarFieldBase numbers the TELVAR_FIELD lines that follow: each takes
// the next __COUNTER__ value, so field n of the class is FieldSlot<n>, in
// declaration order. __COUNTER__ differs from file to file; only the
// differences, the same everywhere, are used. Nothing else between the lines
// may use __COUNTER__ (the registering file refuses a hole). The FieldSlot<-1>
// overload hides the parent's fields.
#define TELVAR_RECORD(Class, Base)                                                              \
public:                                                                                         \
    using TelvarSelf = Class;                                                                   \
    using TelvarBase = Base;                                                                    \
    static ::telvar::FieldTable &staticFieldTable();                                            \
    const ::telvar::FieldTable &fieldTable() const override;                                    \
                                                                                                \
private:                                                                                        \
    template<class>                                                                             \
    friend struct ::telvar::RecordFields;                                                       \
    static constexpr const char *telvarClassName() { return #Class; }                           \
    static constexpr int telvarFieldBase = __COUNTER__;                                         \
    template<class TelvarVisitor>                                                               \
    static void telvarField(::telvar::FieldSlot<-1>, TelvarVisitor &)                           \
    {                                                                                           \
    }                                                                                           \
                                                                                                \
private:

// The member template describes the field to a visitor; it is instantiated
// only where the table is built.
#define TELVAR_FIELD(Type, name, ...)                                                           \
public:                                                                                         \
    Type name{__VA_ARGS__};                                                                     \
    const Type &get_##name() const { return name; }                                             \
    void set_##name(const Type &telvarValue) { name = telvarValue; }                            \
                                                                                                \
private:                                                                                        \
    template<class TelvarVisitor>                                                               \
    static void telvarField(::telvar::FieldSlot<__COUNTER__ - telvarFieldBase - 1>,             \
                            TelvarVisitor &telvarVisit)                                         \
    {                                                                                           \
        telvarVisit(#name, &TelvarSelf::name);                                                  \
    }                                                                                           \
                                                                                                \
public:
