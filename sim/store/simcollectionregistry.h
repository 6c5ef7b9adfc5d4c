#pragma once

// The collections the simulator keeps, by name, with the record type of each:
// what a seed may write and a seed file may name. The areas register theirs
// (sim/handlers/<area>, registerCollections); the store itself knows none.

#include "sim/store/simstore.h"

#include <QtCore/QCborValue>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

// The records a seed will write into one collection, whatever their type.
class SimSeedRowsBase
{
public:
    SimSeedRowsBase(const QString &collection, const void *typeKey) : m_collection(collection), m_typeKey(typeKey) {}
    virtual ~SimSeedRowsBase() = default;
    SimSeedRowsBase(const SimSeedRowsBase &) = delete;
    SimSeedRowsBase &operator=(const SimSeedRowsBase &) = delete;

    const QString &collection() const { return m_collection; }
    // The record type, as SimTableBase::typeKey() names it.
    const void *typeKey() const { return m_typeKey; }

    virtual int size() const = 0;
    virtual int idAt(int index) const = 0;
    // Decodes one record of a seed file (a JSON object) and appends it; false
    // when the value is not such a record.
    virtual bool appendJson(const QJsonValue &value) = 0;
    virtual bool storeHas(SimStore &store, int id) const = 0;
    virtual int storeCount(SimStore &store) const = 0;
    // Writes one record; an id <= 0 becomes the next free one, written back.
    virtual bool insertAt(SimStore &store, int index) = 0;

private:
    QString m_collection;
    const void *m_typeKey;
};

template<class T>
class SimSeedRows final : public SimSeedRowsBase
{
public:
    // What a record read from a seed file must lose before it is stored.
    using Scrub = void (*)(T &);

    explicit SimSeedRows(const QString &collection, Scrub scrub = nullptr)
        : SimSeedRowsBase(collection, &T::staticFieldTable()), m_scrub(scrub)
    {
    }

    std::vector<T> rows;

    int size() const override { return int(rows.size()); }
    int idAt(int index) const override { return rows[size_t(index)].id; }
    bool appendJson(const QJsonValue &value) override
    {
        T record;
        if (!value.isObject() || !record.fromCbor(QCborValue::fromJsonValue(value).toCbor()))
            return false;
        if (m_scrub)
            m_scrub(record);
        rows.push_back(std::move(record));
        return true;
    }
    bool storeHas(SimStore &store, int id) const override { return store.table<T>(collection()).find(id); }
    int storeCount(SimStore &store) const override { return store.table<T>(collection()).count(); }
    bool insertAt(SimStore &store, int index) override
    {
        return store.table<T>(collection()).insert(rows[size_t(index)]) >= 0;
    }

private:
    Scrub m_scrub;
};

class SimCollectionRegistry
{
public:
    struct Collection
    {
        QString name;
        const void *typeKey;
        // The user accounts: a seed file lists them under "users", each with
        // its password, never among the collections.
        bool accounts;
        std::function<std::unique_ptr<SimSeedRowsBase>()> makeRows;
        // Gives the store the collection's indexed keys (SimStore::setRowKeys);
        // empty for a collection whose lists do not page.
        std::function<void(SimStore &)> giveKeys = {};
    };

    // A name is registered once; asking twice is a programming error (it
    // asserts, and in a release build the second is logged and ignored).
    template<class T>
    void add(const QString &name)
    {
        addCollection({name, &T::staticFieldTable(), false,
                       [name] { return std::unique_ptr<SimSeedRowsBase>(new SimSeedRows<T>(name)); }});
    }

    // A collection whose lists page: its keys (sim/store/simrowkeys.h) are
    // indexed; version changes whenever keysOf computes them differently.
    template<class T>
    void addKeyed(const QString &name, int version, std::function<SimRowKeys(const T &)> keysOf)
    {
        addCollection({name, &T::staticFieldTable(), false,
                       [name] { return std::unique_ptr<SimSeedRowsBase>(new SimSeedRows<T>(name)); },
                       [name, version, keysOf](SimStore &store) {
                           store.setRowKeys<T>(name, version, keysOf);
                       }});
    }
    // Gives the store the keys of every keyed collection: once, after the
    // store is opened and before any table is read or seeded.
    void giveKeys(SimStore &store) const
    {
        for (const Collection &c : m_collections) {
            if (c.giveKeys)
                c.giveKeys(store);
        }
    }

    // The one collection of accounts; scrub clears what a record must never
    // hold (a password sent along in a seed file).
    template<class T>
    void addAccounts(const QString &name, typename SimSeedRows<T>::Scrub scrub)
    {
        addCollection({name, &T::staticFieldTable(), true,
                       [name, scrub] { return std::unique_ptr<SimSeedRowsBase>(new SimSeedRows<T>(name, scrub)); }});
    }

    // In the order of registration, which is the order seeds write them.
    const std::vector<Collection> &all() const { return m_collections; }
    const Collection *find(const QString &name) const;
    // Null when no area registered accounts.
    const Collection *accounts() const;

private:
    void addCollection(Collection collection);

    std::vector<Collection> m_collections;
};
