#pragma once

// How one field value travels: one FieldCodec<T> per supported value type.
// Included by telvardata.h; not meant to be included on its own.

#include <QtCore/QByteArray>
#include <QtCore/QCborStreamReader>
#include <QtCore/QCborStreamWriter>
#include <QtCore/QDebug>
#include <QtCore/QVector>

#include <algorithm>
#include <type_traits>

namespace telvar {

// Shared readers; each leaves the reader after the value it read.
bool readInteger(QCborStreamReader &r, qint64 &out);
bool readDouble(QCborStreamReader &r, double &out);
bool readBool(QCborStreamReader &r, bool &out);
bool readUtf8(QCborStreamReader &r, std::string &out);
bool readQString(QCborStreamReader &r, QString &out);
bool readBytes(QCborStreamReader &r, QByteArray &out);
void writeUtf8(QCborStreamWriter &w, const std::string &s);

template<class T, class Enable = void>
struct FieldCodec; // an unsupported field type fails to compile here

template<class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
{
    static void write(QCborStreamWriter &w, T v)
    {
        if constexpr (std::is_unsigned_v<T>)
            w.append(quint64(v));
        else
            w.append(qint64(v));
    }
    static bool read(QCborStreamReader &r, T &v)
    {
        qint64 x;
        if (!readInteger(r, x))
            return false;
        v = T(x);
        return true;
    }
    static void print(QDebug &d, T v) { d << qint64(v); }
};

template<class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>>
{
    static void write(QCborStreamWriter &w, T v) { w.append(qint64(v)); }
    static bool read(QCborStreamReader &r, T &v)
    {
        qint64 x;
        if (!readInteger(r, x))
            return false;
        v = T(x);
        return true;
    }
    static void print(QDebug &d, T v) { d << qint64(v); }
};

template<>
struct FieldCodec<bool>
{
    static void write(QCborStreamWriter &w, bool v) { w.append(v); }
    static bool read(QCborStreamReader &r, bool &v) { return readBool(r, v); }
    static void print(QDebug &d, bool v) { d << v; }
};

template<class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>>
{
    static void write(QCborStreamWriter &w, T v) { w.append(double(v)); }
    static bool read(QCborStreamReader &r, T &v)
    {
        double x;
        if (!readDouble(r, x))
            return false;
        v = T(x);
        return true;
    }
    static void print(QDebug &d, T v) { d << double(v); }
};

template<>
struct FieldCodec<std::string>
{
    static void write(QCborStreamWriter &w, const std::string &v) { writeUtf8(w, v); }
    static bool read(QCborStreamReader &r, std::string &v) { return readUtf8(r, v); }
    static void print(QDebug &d, const std::string &v) { d << QString::fromStdString(v); }
};

template<>
struct FieldCodec<QString>
{
    static void write(QCborStreamWriter &w, const QString &v) { w.append(v); }
    static bool read(QCborStreamReader &r, QString &v) { return readQString(r, v); }
    static void print(QDebug &d, const QString &v) { d << v; }
};

template<>
struct FieldCodec<QByteArray>
{
    static void write(QCborStreamWriter &w, const QByteArray &v) { w.append(v); }
    static bool read(QCborStreamReader &r, QByteArray &v) { return readBytes(r, v); }
    static void print(QDebug &d, const QByteArray &v) { d << "<" << v.size() << "bytes>"; }
};

// Nested records: a CBOR map through the record's own table.
template<class T>
struct FieldCodec<T, std::enable_if_t<std::is_base_of_v<TelvarData, T>>>
{
    static void write(QCborStreamWriter &w, const T &v) { v.writeCbor(w); }
    static bool read(QCborStreamReader &r, T &v) { return v.readCbor(r); }
    static void print(QDebug &d, const T &v) { d << v.toDebugString(); }
};

template<class Seq>
struct SequenceCodec
{
    using Item = typename Seq::value_type;
    static void write(QCborStreamWriter &w, const Seq &v)
    {
        w.startArray(quint64(v.size()));
        for (const auto &item : v)
            FieldCodec<Item>::write(w, item);
        w.endArray();
    }
    static bool read(QCborStreamReader &r, Seq &v)
    {
        if (!r.isArray())
            return false;
        // The announced length comes from the peer: reserve only a bounded amount.
        const quint64 announced = r.isLengthKnown() ? r.length() : 0;
        if (!r.enterContainer())
            return false;
        v.clear();
        v.reserve(decltype(v.size())(std::min<quint64>(announced, 4096)));
        while (r.hasNext()) {
            Item item{};
            if (!FieldCodec<Item>::read(r, item))
                return false;
            v.push_back(std::move(item));
        }
        return r.lastError() == QCborError::NoError && r.leaveContainer();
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
    static void write(QCborStreamWriter &w, const std::map<K, V> &v)
    {
        w.startMap(quint64(v.size()));
        for (const auto &[key, value] : v) {
            FieldCodec<K>::write(w, key);
            FieldCodec<V>::write(w, value);
        }
        w.endMap();
    }
    static bool read(QCborStreamReader &r, std::map<K, V> &v)
    {
        if (!r.isMap() || !r.enterContainer())
            return false;
        v.clear();
        while (r.hasNext()) {
            K key{};
            V value{};
            if (!FieldCodec<K>::read(r, key) || !FieldCodec<V>::read(r, value))
                return false;
            v.emplace(std::move(key), std::move(value));
        }
        return r.lastError() == QCborError::NoError && r.leaveContainer();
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

template<class C, class T>
class Field final : public FieldInfo
{
public:
    Field(const char *name, T C::*member) : FieldInfo(name), m_member(member) {}

    void write(const TelvarData &obj, QCborStreamWriter &w) const override
    {
        FieldCodec<T>::write(w, static_cast<const C &>(obj).*m_member);
    }
    bool read(TelvarData &obj, QCborStreamReader &r) const override
    {
        return FieldCodec<T>::read(r, static_cast<C &>(obj).*m_member);
    }
    bool equal(const TelvarData &a, const TelvarData &b) const override
    {
        return static_cast<const C &>(a).*m_member == static_cast<const C &>(b).*m_member;
    }
    void print(const TelvarData &obj, QDebug &dbg) const override
    {
        FieldCodec<T>::print(dbg, static_cast<const C &>(obj).*m_member);
    }

private:
    T C::*m_member;
};

template<class C, class T>
struct FieldRegistrar
{
    FieldRegistrar(const char *name, T C::*member)
    {
        C::staticFieldTable().add(new Field<C, T>(name, member));
    }
};

} // namespace telvar
