/*
 * Converts single field values between C++ members and CBOR, and prints them for debugging.
 * Field<C, T> ties a pointer to member to the FieldInfo interface and hands the work to
 * FieldCodec<T>, which the compiler picks from the member's type. Codecs of sequences, maps and
 * nested records call the codecs of what they contain, so a value of any depth is handled by
 * recursion. A false from a read passes up through each level unchanged, and the target may then
 * be partly filled.
 */
#pragma once

// How one field value travels: one FieldCodec<T> per supported value type.
// Included by telvarregister.h, where the field tables are built.

#include "dm/telvarcbor.h"
#include "dm/telvardata.h"

#include <QtCore/QByteArray>
#include <QtCore/QDebug>
#include <QtCore/QVector>

#include <type_traits>

namespace telvar {

using cbor::Reader;
using cbor::Writer;

// Enable exists only for the enable_if_t conditions below: a specialisation whose condition fails
// drops out, so a whole family of types can share one codec.
template<class T, class Enable = void>
struct FieldCodec; // an unsupported field type fails to compile here

// Reads the value as the wire type readWire gives (a 64-bit integer or a
// double) and converts it to the field's type.
template<class Wire, bool (Reader::*readWire)(Wire &), class T>
bool readConverted(Reader &r, T &v)
{
    Wire x;
    if (!(r.*readWire)(x))
        return false;
    // Assigned only after the read succeeded, so a failed read leaves the field as it was.
    v = T(x);
    return true;
}

template<class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
{
    static void write(Writer &w, T v)
    {
        // A signed type needs appendInt: quint64(-1) would go out as 18446744073709551615.
        if constexpr (std::is_unsigned_v<T>)
            w.appendUInt(quint64(v));
        else
            w.appendInt(qint64(v));
    }
    static bool read(Reader &r, T &v) { return readConverted<qint64, &Reader::readInteger>(r, v); }
    // The cast makes character types print as numbers: a char holding 65 shows 65, not A.
    static void print(QDebug &d, T v) { d << qint64(v); }
};

// Enums travel as their number, so TelvarOperatorModify goes out as 3. Renumbering an enumerator
// therefore changes the wire format.
template<class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>>
{
    static void write(Writer &w, T v) { w.appendInt(qint64(v)); }
    static bool read(Reader &r, T &v) { return readConverted<qint64, &Reader::readInteger>(r, v); }
    static void print(QDebug &d, T v) { d << qint64(v); }
};

template<>
struct FieldCodec<bool>
{
    static void write(Writer &w, bool v) { w.appendBool(v); }
    static bool read(Reader &r, bool &v) { return r.readBool(v); }
    static void print(QDebug &d, bool v) { d << v; }
};

// A float widens to double exactly and narrows back to the same value, so markers such as
// -99999.0f still compare equal after a round trip.
template<class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>>
{
    static void write(Writer &w, T v) { w.appendDouble(double(v)); }
    static bool read(Reader &r, T &v) { return readConverted<double, &Reader::readDouble>(r, v); }
    static void print(QDebug &d, T v) { d << double(v); }
};

template<>
struct FieldCodec<std::string>
{
    // The length is passed explicitly, so a zero byte inside the string does not end it.
    static void write(Writer &w, const std::string &v) { w.appendText(v.data(), qsizetype(v.size())); }
    static bool read(Reader &r, std::string &v) { return r.readText(v); }
    static void print(QDebug &d, const std::string &v) { d << QString::fromStdString(v); }
};

template<>
struct FieldCodec<QString>
{
    static void write(Writer &w, const QString &v) { w.appendText(v); }
    static bool read(Reader &r, QString &v) { return r.readText(v); }
    static void print(QDebug &d, const QString &v) { d << v; }
};

template<>
struct FieldCodec<QByteArray>
{
    static void write(Writer &w, const QByteArray &v) { w.appendBytes(v.constData(), v.size()); }
    static bool read(Reader &r, QByteArray &v) { return r.readBytes(v); }
    static void print(QDebug &d, const QByteArray &v) { d << "<" << v.size() << "bytes>"; }
};

// Nested records: a CBOR map through the record's own table.
template<class T>
struct FieldCodec<T, std::enable_if_t<std::is_base_of_v<TelvarData, T>>>
{
    static void write(Writer &w, const T &v) { v.writeCbor(w); }
    static bool read(Reader &r, T &v) { return v.readCbor(r); }
    static void print(QDebug &d, const T &v) { d << v.toDebugString(); }
};

// Shared by std::vector and QVector; relies only on value_type, size, clear, reserve, push_back
// and iteration.
template<class Seq>
struct SequenceCodec
{
    using Item = typename Seq::value_type;
    static void write(Writer &w, const Seq &v)
    {
        w.startArray(quint64(v.size()));
        for (const auto &item : v)
            FieldCodec<Item>::write(w, item);
    }
    static bool read(Reader &r, Seq &v)
    {
        quint64 count;
        bool indefinite;
        if (!r.enterArray(count, indefinite))
            return false;
        v.clear();
        // The count comes from the peer, but enterArray has checked it against the bytes left.
        v.reserve(decltype(v.size())(indefinite ? 0 : count));
        // With a known count of 3, n runs over 0, 1, 2; an indefinite array ignores count and runs
        // to its break mark. An empty array leaves v empty and succeeds.
        for (quint64 n = 0; indefinite ? !r.atBreak() : n < count; ++n) {
            Item item{};
            if (!FieldCodec<Item>::read(r, item))
                return false;
            v.push_back(std::move(item));
        }
        // Only an indefinite array ends in a break mark that must be consumed; otherwise the next
        // field would start on it.
        return !indefinite || r.leaveBreak();
    }
    static void print(QDebug &d, const Seq &v)
    {
        d << "[";
        for (const auto &item : v)
            FieldCodec<Item>::print(d, item);
        d << "]";
    }
};

template<class T>
struct FieldCodec<std::vector<T>> : SequenceCodec<std::vector<T>> {};
template<class T>
struct FieldCodec<QVector<T>> : SequenceCodec<QVector<T>> {};

// Maps keyed by integers or texts: a CBOR map with integer or text keys.
template<class K, class V>
struct FieldCodec<std::map<K, V>>
{
    // std::map iterates in ascending key order, so equal maps are written in the same order.
    static void write(Writer &w, const std::map<K, V> &v)
    {
        w.startMap(quint64(v.size()));
        for (const auto &[key, value] : v) {
            FieldCodec<K>::write(w, key);
            FieldCodec<V>::write(w, value);
        }
    }
    static bool read(Reader &r, std::map<K, V> &v)
    {
        quint64 count;
        bool indefinite;
        if (!r.enterMap(count, indefinite))
            return false;
        v.clear();
        for (quint64 n = 0; indefinite ? !r.atBreak() : n < count; ++n) {
            K key{};
            V value{};
            if (!FieldCodec<K>::read(r, key) || !FieldCodec<V>::read(r, value))
                return false;
            // A repeated key keeps its last value: 7 sent with 1 and then with 2 ends as 2.
            v.insert_or_assign(std::move(key), std::move(value));
        }
        return !indefinite || r.leaveBreak();
    }
    static void print(QDebug &d, const std::map<K, V> &v)
    {
        d << "{";
        for (const auto &[key, value] : v) {
            FieldCodec<K>::print(d, key);
            d << ":";
            FieldCodec<V>::print(d, value);
        }
        d << "}";
    }
};

// The casts to C are unchecked: the objects passed in must really be of class C or derived from
// it.
template<class C, class T>
class Field final : public FieldInfo
{
public:
    Field(const char *name, T C::*member) : FieldInfo(name), m_member(member) {}

    void write(const TelvarData &obj, Writer &w) const override
    {
        FieldCodec<T>::write(w, static_cast<const C &>(obj).*m_member);
    }
    bool read(TelvarData &obj, Reader &r) const override
    {
        return FieldCodec<T>::read(r, static_cast<C &>(obj).*m_member);
    }
    bool equal(const TelvarData &a, const TelvarData &b) const override
    {
        // Uses the == of T, so floating values compare exactly and a NaN differs even from itself.
        return static_cast<const C &>(a).*m_member == static_cast<const C &>(b).*m_member;
    }
    void print(const TelvarData &obj, QDebug &dbg) const override
    {
        FieldCodec<T>::print(dbg, static_cast<const C &>(obj).*m_member);
    }

private:
    // Names a member of the class, not of one object, so a single Field serves all objects of C.
    T C::*m_member;
};

} // namespace telvar
