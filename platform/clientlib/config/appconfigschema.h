#pragma once

// The table of the client's configuration keys. Each key is declared once,
// beside the member of its record (appconfigrecords.h), with APPCONFIG_KEY:
// its type, its default (the member's initial value), and in the options the
// name in the file, the range of an integer, whether it is a secret and the
// note written above it in the default file. sections() lists the sections
// of "config.ini" in file order and says which record each one holds.
//
// AppConfigHelper reads and writes every record through this table, and the
// default "config.ini" is written from it (defaultFile()), so adding a key is
// one line in its record. The sections every area reads are the client
// library's (appconfigrecords.h); a section of one area is declared in that
// area's part, platform/clientlib/<area>/<area>config.h/.cpp, and read and
// written with AppConfigHelper::record<R>() and setRecord().

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <climits>
#include <type_traits>

class QByteArray;

namespace appconfig {

enum class ValueType { Bool, Int, Text };

// Bits of Options::flags.
enum : unsigned {
    // Left out of the default file. Read and written all the same; an absent
    // key keeps the record's initial value, as every key does.
    NotInDefault = 1u << 0,
    // A key of the items of an array only (an item's identity), not of the
    // record when it is a section of its own.
    ArrayOnly = 1u << 1,
    // Enciphered in the file (DAX_TransEncrypt), and the record holds the
    // enciphered token. A clear text found in the file is enciphered at load.
    Secret = 1u << 2,
    // Enciphered in the file, in the clear in the record.
    SecretInClear = 1u << 3,
};

// How a key is declared; written after the default in APPCONFIG_KEY as a
// chain, e.g. `.key("AlarmType").range(0, 2).describe("...")`.
struct Options
{
    const char *name = nullptr;        // the key in the file, when not the member's name
    int min = INT_MIN;                 // integers outside [min, max] are not read
    int max = INT_MAX;
    unsigned flags = 0;
    const char *note = nullptr;        // above the key in the default file; '\n' breaks lines
    const char *secretDefault = nullptr; // Secret: the default file's clear text (the record starts empty)

    constexpr Options key(const char *fileName) const
    {
        Options o = *this;
        o.name = fileName;
        return o;
    }
    constexpr Options range(int lowest, int highest = INT_MAX) const
    {
        Options o = *this;
        o.min = lowest;
        o.max = highest;
        return o;
    }
    constexpr Options describe(const char *text) const
    {
        Options o = *this;
        o.note = text;
        return o;
    }
    constexpr Options notInDefault() const { return with(NotInDefault); }
    constexpr Options arrayOnly() const { return with(ArrayOnly); }
    constexpr Options secret(const char *defaultText = nullptr) const
    {
        Options o = with(Secret);
        o.secretDefault = defaultText;
        return o;
    }
    constexpr Options secretInClear() const { return with(SecretInClear); }

private:
    constexpr Options with(unsigned flag) const
    {
        Options o = *this;
        o.flags |= flag;
        return o;
    }
};

// Values as the file writes them: "true"/"false", decimal integers, texts as
// they are. Reading also takes "1"/"0" and any case of "true"/"false".
QString toText(bool value);
QString toText(int value);
QString toText(const QString &value);
bool fromText(const QString &text, bool *value);
bool fromText(const QString &text, int *value);
bool fromText(const QString &text, QString *value);

template<typename T> constexpr ValueType valueTypeOf();
template<> constexpr ValueType valueTypeOf<bool>() { return ValueType::Bool; }
template<> constexpr ValueType valueTypeOf<int>() { return ValueType::Int; }
template<> constexpr ValueType valueTypeOf<QString>() { return ValueType::Text; }

// One key of a record. Records are handed over as void pointers to the
// record type the key was declared in.
class Key
{
public:
    Key(const char *member, ValueType type, const Options &options);
    Key(const Key &) = delete;
    Key &operator=(const Key &) = delete;

    QString name() const { return m_name; }   // as in the file
    ValueType type() const { return m_type; }
    const Options &options() const { return m_options; }
    bool has(unsigned flag) const { return (m_options.flags & flag) != 0; }
    bool isSecret() const { return has(Secret | SecretInClear); }

    // The record's value as the file holds it (a secret as the record holds it).
    virtual QString text(const void *record) const = 0;
    // Sets the record's value from a text of the file. False, and the record
    // unchanged, when the text is no value of the key's type or is out of range.
    virtual bool setText(void *record, const QString &text) const = 0;
    // The value in the default file: the record's initial value, or a secret's
    // clear default text.
    virtual QString defaultText() const = 0;
    bool equal(const void *a, const void *b) const { return text(a) == text(b); }
    // Whether the record's value is one the file would read back.
    bool valid(const void *record) const;

protected:
    ~Key() = default; // keys live as static members of their records

    template<typename T>
    bool inRange(const T &value) const
    {
        if constexpr (std::is_same<T, int>::value)
            return value >= m_options.min && value <= m_options.max;
        else
            return true;
    }

private:
    QString m_name;
    ValueType m_type;
    Options m_options;
};

using KeyList = QVector<const Key *>;

// A key stored in a member of the record.
template<typename Record, typename T>
class MemberKey final : public Key
{
public:
    MemberKey(const char *member, T Record::*field, const Options &options)
        : Key(member, valueTypeOf<T>(), options)
        , m_field(field)
    {
        Record::appConfigKeyList().append(this);
    }
    QString text(const void *record) const override { return toText(static_cast<const Record *>(record)->*m_field); }
    bool setText(void *record, const QString &text) const override
    {
        T value{};
        if (!fromText(text, &value) || !inRange(value))
            return false;
        static_cast<Record *>(record)->*m_field = value;
        return true;
    }
    QString defaultText() const override
    {
        if (options().secretDefault)
            return QString::fromUtf8(options().secretDefault);
        const Record initial{};
        return text(&initial);
    }

private:
    T Record::*m_field;
};

// A key the record computes from its members and sets them from: for a key
// of the file that is no member of its own, or one that sets more than one.
template<typename Record, typename T>
class ComputedKey final : public Key
{
public:
    using Getter = T (*)(const Record &);
    using Setter = void (*)(Record &, const T &);
    ComputedKey(const char *name, Getter get, Setter set, const Options &options)
        : Key(name, valueTypeOf<T>(), options)
        , m_get(get)
        , m_set(set)
    {
        Record::appConfigKeyList().append(this);
    }
    QString text(const void *record) const override { return toText(m_get(*static_cast<const Record *>(record))); }
    bool setText(void *record, const QString &text) const override
    {
        T value{};
        if (!fromText(text, &value) || !inRange(value))
            return false;
        m_set(*static_cast<Record *>(record), value);
        return true;
    }
    QString defaultText() const override
    {
        const Record initial{};
        return text(&initial);
    }

private:
    Getter m_get;
    Setter m_set;
};

bool equal(const KeyList &keys, const void *a, const void *b);
bool valid(const KeyList &keys, const void *record);

// A section of a configuration file and the record it holds: the record
// itself, or an array of records (keys "<n>\<key>" from 1, then "size").
struct Section
{
    enum Kind { Record, Array };

    QString name;
    Kind kind = Record;
    const KeyList *keys = nullptr;
    bool inDefault = true;             // written into the default file
    const char *note = nullptr;        // under the header in the default file
    QVector<QStringList> defaultItems; // Array: the items of the default file, texts in key order

    template<typename R>
    bool holds() const
    {
        return keys == &R::appConfigKeys();
    }
};

// A section holding one record of type R; `note` goes under its header in
// the default file.
template<typename R>
Section recordSection(const char *name, bool inDefault = true, const char *note = nullptr)
{
    Section s;
    s.name = QString::fromLatin1(name);
    s.kind = Section::Record;
    s.keys = &R::appConfigKeys();
    s.inDefault = inDefault;
    s.note = note;
    return s;
}

// A section holding an array of records of type R, with the items of the
// default file (none: the section is not in the default file).
template<typename R>
Section arraySection(const char *name, const QVector<R> &defaults = {})
{
    Section s;
    s.name = QString::fromLatin1(name);
    s.kind = Section::Array;
    s.keys = &R::appConfigKeys();
    s.inDefault = !defaults.isEmpty();
    for (const R &item : defaults) {
        QStringList texts;
        for (const Key *key : R::appConfigKeys())
            texts << key->text(&item);
        s.defaultItems << texts;
    }
    return s;
}

// The sections of "config.ini", in the order of the default file: the client
// library's own, then the areas' (areaSections()).
const QVector<Section> &sections();
// The sections the areas add, in the order of the areas: every
// platform/clientlib/<area>/<area>config.cpp defines its own with
// APPCONFIG_AREA_SECTIONS(<area>), and the build gathers them (generated
// appconfigareas.cpp), refusing a section name given twice.
QVector<Section> areaSections();
// The built-in version file "CU.ini" has one section, [Global].
const Section &versionSection();
// The section holding records of type R as kind, or null.
const Section *findSection(const KeyList &keys, Section::Kind kind);
template<typename R>
const Section &sectionOf(Section::Kind kind)
{
    return *findSection(R::appConfigKeys(), kind);
}

// The default "config.ini" as written at a first start: UTF-8 with a
// byte-order mark, CR LF line ends, the notes as comments, secrets in the
// clear (enciphered when they are loaded).
QByteArray defaultFile();

} // namespace appconfig

// In an area's platform/clientlib/<area>/<area>config.cpp, the function that
// gives its sections:
//
//     APPCONFIG_AREA_SECTIONS(ai)
//     {
//         return {appconfig::recordSection<AppConfigFaceSearch>("FaceSearchSettings", false)};
//     }
#define APPCONFIG_AREA_SECTIONS(area) QVector<::appconfig::Section> appConfigSections_##area()

// Inside a record: makes it a record of keys, compared key by key. Every data
// member of such a record is a key (or is set by a computed key).
#define APPCONFIG_RECORD(Class)                                                                  \
    using AppConfigSelf = Class;                                                                 \
    static ::appconfig::KeyList &appConfigKeyList()                                              \
    {                                                                                            \
        static ::appconfig::KeyList keys;                                                        \
        return keys;                                                                             \
    }                                                                                            \
    static const ::appconfig::KeyList &appConfigKeys() { return appConfigKeyList(); }            \
    bool operator==(const Class &other) const { return ::appconfig::equal(appConfigKeys(), this, &other); } \
    bool operator!=(const Class &other) const { return !(*this == other); }

// A member and its key: APPCONFIG_KEY(int, Type, 3, .range(1, 3)). The
// options after the default are optional; the key is named as the member
// unless .key() says otherwise. Keys are listed in declaration order.
#define APPCONFIG_KEY(Type, member, initial, ...)                                                \
    Type member{initial};                                                                        \
    static inline const ::appconfig::MemberKey<AppConfigSelf, Type> appConfigKey_##member{       \
        #member, &AppConfigSelf::member, ::appconfig::Options() __VA_ARGS__};

// A computed key named `name` in the file: `getter` and `setter` are static
// functions of the record, T getter(const Record &) and
// void setter(Record &, const T &).
#define APPCONFIG_COMPUTED_KEY(Type, name, getter, setter, ...)                                  \
    static inline const ::appconfig::ComputedKey<AppConfigSelf, Type> appConfigKey_##name{       \
        #name, &AppConfigSelf::getter, &AppConfigSelf::setter, ::appconfig::Options() __VA_ARGS__};
