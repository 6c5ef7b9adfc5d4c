#pragma once

// One collection of records, held in memory and written through to the store,
// and the tables of a store (SimTables): what handlers, tests and benchmarks
// read and seed. The store's own work (SQL, batches, keys, tags) is behind
// the non-template core below (simtable.cpp, simstore.cpp), so that it does
// not change this header.
//
// The in-memory rows are the source of truth for reads; every write goes to
// SQLite first and changes memory only when SQLite accepted it, so both stay
// equal. A table belongs to its SimStore and to the store's thread.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <type_traits>
#include <typeindex>
#include <vector>

class SimStore;
class TelvarData;

// One row of a batch written together (SimTableBase::writeRows): previous is
// the record the row holds now, null for a new row.
struct SimRowWrite
{
    int id = 0;
    QByteArray cbor;
    const TelvarData *record = nullptr;
    const TelvarData *previous = nullptr;
};

// What the store keeps of every table, whatever its record type: the rows'
// way to and from SQLite, as serialized rows.
class SimTableBase
{
public:
    virtual ~SimTableBase();
    SimTableBase(const SimTableBase &) = delete;
    SimTableBase &operator=(const SimTableBase &) = delete;

    const QString &collection() const { return m_collection; }
    // Identifies the record type: the address of the type's field table.
    const void *typeKey() const { return m_typeKey; }

protected:
    // A null store gives a table that refuses every write (see SimStore::table).
    SimTableBase(SimStore *store, const QString &collection, const void *typeKey);

    bool writeRow(int id, const QByteArray &cbor);
    // The record's indexed keys too, when its collection has them (not
    // written again when they equal those of previous, the stored record).
    bool writeRow(int id, const QByteArray &cbor, const TelvarData &record, const TelvarData *previous = nullptr);
    // All or none.
    bool writeRows(const std::vector<SimRowWrite> &rows);
    bool eraseRows(const std::vector<int> &ids);
    // Called once the rows are loaded (see SimStore::setRowKeys).
    void checkRowKeys(int rows, const std::function<void(const std::function<void(int, const TelvarData &)> &)> &visitAll);
    bool eraseRow(int id);
    void readRows(const std::function<void(int id, const QByteArray &cbor)> &visit);
    void warnUndecodable(int id) const;

private:
    SimStore *m_store;
    QString m_collection;
    const void *m_typeKey;
};

// T is a record (TelvarData subclass) with a public `int id`.
template<class T>
class SimTable final : public SimTableBase
{
public:
    // Id order.
    std::vector<T> all() const
    {
        std::vector<T> out;
        out.reserve(m_rows.size());
        m_rowsWalked += m_rows.size();
        for (const auto &row : m_rows)
            out.push_back(row.second);
        return out;
    }

    // Valid until the next write to this table.
    const T *find(int id) const
    {
        const auto it = m_rows.find(id);
        return it == m_rows.end() ? nullptr : &it->second;
    }

    template<class Pred>
    const T *findFirst(Pred pred) const
    {
        for (const auto &row : m_rows) {
            ++m_rowsWalked;
            if (pred(row.second))
                return &row.second;
        }
        return nullptr;
    }

    // Id order.
    template<class Pred>
    std::vector<T> select(Pred pred) const
    {
        std::vector<T> out;
        m_rowsWalked += m_rows.size();
        for (const auto &row : m_rows) {
            if (pred(row.second))
                out.push_back(row.second);
        }
        return out;
    }

    int count() const { return int(m_rows.size()); }
    // How many rows the walks over the table (all, select, findFirst,
    // forEach, forEachAbove) have visited since it was loaded: what a test
    // reads to tell a request that walks the collection from one that looks
    // its rows up by key.
    quint64 rowsWalked() const { return m_rowsWalked; }

    // A value computed from the rows (an area's index of them), made by
    // build(const SimTable &) on first use and kept until the table's next
    // write, so that reads find it current without scanning the rows each
    // time. One value per type D; valid until the next write.
    template<class D, class Build>
    const D &derived(Build build) const
    {
        std::shared_ptr<const void> &slot = m_derived[std::type_index(typeid(D))];
        if (!slot)
            slot = std::make_shared<const D>(build(*this));
        return *static_cast<const D *>(slot.get());
    }

    // Visits the rows in id order without copying them; the table must not
    // change meanwhile.
    // The rows with ids above id, in id order: what was added since a reader
    // last looked (ids only grow). A visit that returns false ends the walk,
    // so a reader that takes a few rows at a time reads no more of a table
    // of millions.
    template<class F>
    void forEachAbove(int id, F visit) const
    {
        for (auto it = m_rows.upper_bound(id); it != m_rows.end(); ++it) {
            ++m_rowsWalked;
            if constexpr (std::is_same_v<decltype(visit(it->second)), bool>) {
                if (!visit(it->second))
                    return;
            } else {
                visit(it->second);
            }
        }
    }

    template<class F>
    void forEach(F visit) const
    {
        m_rowsWalked += m_rows.size();
        for (const auto &row : m_rows)
            visit(row.second);
    }

    // An id <= 0 (the unset marker included) asks for the next free one, which
    // is written into the record. -1 when the explicit id exists or the write failed.
    int insert(T &record)
    {
        const int previous = record.id;
        int id = previous;
        if (id <= 0)
            id = nextId();
        else if (m_rows.count(id))
            return -1;
        record.id = id;
        if (!writeRow(id, record.toCbor(), record)) {
            record.id = previous;
            return -1;
        }
        m_rows.emplace(id, record);
        m_derived.clear();
        return id;
    }

    // Inserts every record or none, as insert would one by one (ids <= 0
    // get the next free ones, written into the records), in a few
    // statements. False, with the records' ids as given and nothing written,
    // when an explicit id exists or two records name one, or the write
    // failed.
    bool insertAll(std::vector<T> &records)
    {
        if (records.empty())
            return true;
        std::vector<int> given;
        given.reserve(records.size());
        std::set<int> taken;
        int next = nextId();
        for (T &record : records) {
            given.push_back(record.id);
            if (record.id <= 0)
                record.id = next++;
            if (m_rows.count(record.id) || !taken.insert(record.id).second) {
                restoreIds(records, given);
                return false;
            }
            next = std::max(next, record.id + 1);
        }
        std::vector<SimRowWrite> rows(records.size());
        for (size_t i = 0; i < records.size(); ++i)
            rows[i] = {records[i].id, records[i].toCbor(), &records[i], nullptr};
        if (!writeRows(rows)) {
            restoreIds(records, given);
            return false;
        }
        for (const T &record : records)
            m_rows.emplace(record.id, record);
        m_derived.clear();
        return true;
    }

    // False when the id is unknown or the write failed. The indexed keys of
    // a record whose keys did not change are not written again.
    bool update(const T &record)
    {
        const auto it = m_rows.find(record.id);
        if (it == m_rows.end() || !writeRow(record.id, record.toCbor(), record, &it->second))
            return false;
        it->second = record;
        m_derived.clear();
        return true;
    }

    // The record over its stored row, or inserted where its id is not stored
    // (as insert: an id <= 0 gets the next free one). False when the write
    // failed.
    bool put(T &record)
    {
        return m_rows.count(record.id) ? update(record) : insert(record) > 0;
    }

    // Updates every listed record or none, in a few statements: false when
    // one is unknown, one is listed twice, or the write failed.
    bool updateAll(const std::vector<T> &records)
    {
        if (records.empty())
            return true;
        std::vector<SimRowWrite> rows;
        rows.reserve(records.size());
        std::set<int> listed;
        for (const T &record : records) {
            const auto it = m_rows.find(record.id);
            if (it == m_rows.end() || !listed.insert(record.id).second)
                return false;
            rows.push_back({record.id, record.toCbor(), &record, &it->second});
        }
        if (!writeRows(rows))
            return false;
        for (const T &record : records)
            m_rows[record.id] = record;
        m_derived.clear();
        return true;
    }

    bool remove(int id)
    {
        const auto it = m_rows.find(id);
        if (it == m_rows.end() || !eraseRow(id))
            return false;
        m_rows.erase(it);
        m_derived.clear();
        return true;
    }

    // Removes every listed row (an id listed twice counts once) or none: false
    // when one is unknown or the write failed.
    bool removeAll(const std::vector<int> &listed)
    {
        const std::set<int> unique(listed.begin(), listed.end());
        for (const int id : unique) {
            if (!m_rows.count(id))
                return false;
        }
        if (unique.empty())
            return true;
        if (!eraseRows(std::vector<int>(unique.begin(), unique.end())))
            return false;
        for (const int id : unique)
            m_rows.erase(id);
        m_derived.clear();
        return true;
    }

private:
    friend class SimTables;

    SimTable(SimStore *store, const QString &collection, const void *typeKey)
        : SimTableBase(store, collection, typeKey)
    {
        readRows([this](int id, const QByteArray &cbor) {
            T record;
            if (!record.fromCbor(cbor)) {
                warnUndecodable(id);
                m_skippedMaxId = std::max(m_skippedMaxId, id);
                return;
            }
            record.id = id; // the key column wins over a stale id inside the blob
            m_rows.emplace_hint(m_rows.end(), id, std::move(record));
        });
        checkRowKeys(int(m_rows.size()), [this](const std::function<void(int, const TelvarData &)> &visit) {
            for (const auto &row : m_rows)
                visit(row.first, row.second);
        });
    }

    static void restoreIds(std::vector<T> &records, const std::vector<int> &given)
    {
        for (size_t i = 0; i < given.size(); ++i)
            records[i].id = given[i];
    }

    int nextId() const
    {
        // Undecodable rows keep their ids so that new records do not overwrite
        // them before someone has looked at them.
        const int maxId = m_rows.empty() ? 0 : m_rows.rbegin()->first;
        return std::max({maxId, m_skippedMaxId, 0}) + 1;
    }

    std::map<int, T> m_rows;
    int m_skippedMaxId = 0;
    // What derived() made, by type; emptied by every write.
    mutable std::map<std::type_index, std::shared_ptr<const void>> m_derived;
    mutable quint64 m_rowsWalked = 0;
};

// The tables of a store: what most readers of the store ask of it. SimStore
// (sim/store/simstore.h) is one, with its meta values, passwords, backups and
// keyed queries besides; a reader that needs only tables and transactions
// takes a SimTables & and reads this header alone.
class SimTables
{
public:
    SimTables(const SimTables &) = delete;
    SimTables &operator=(const SimTables &) = delete;

    // The table of one collection, loaded on the first call; valid until
    // the store's close(). Asking for one name with two record types, or
    // asking before open(), is a programming error: it asserts, and in a
    // release build logs and answers an empty table that refuses writes.
    template<class T>
    SimTable<T> &table(const QString &collection)
    {
        return static_cast<SimTable<T> &>(tableOf(collection, &T::staticFieldTable(), &makeTable<T>));
    }

    // Runs work in one SQLite transaction (nested calls join the outer one), so
    // thousands of writes cost one commit. A write that fails inside (a row,
    // or a table's batch of rows) leaves both memory and disk unchanged; the
    // others are committed. False when the transaction could not begin (each
    // write was then committed alone) or commit (memory is then ahead of the
    // disk until the next open).
    bool transaction(const std::function<void()> &work);

protected:
    SimTables() = default;
    ~SimTables() = default;

private:
    // Makes the table of a collection the store does not hold yet; a null
    // owner gives one that refuses writes.
    using MakeTable = std::unique_ptr<SimTableBase> (*)(SimStore *owner, const QString &collection,
                                                        const void *typeKey);
    template<class T>
    static std::unique_ptr<SimTableBase> makeTable(SimStore *owner, const QString &collection, const void *typeKey)
    {
        return std::unique_ptr<SimTableBase>(new SimTable<T>(owner, collection, typeKey));
    }
    // The table of the collection with that record type (typeKey), made by
    // make on the first call (simstore.cpp).
    SimTableBase &tableOf(const QString &collection, const void *typeKey, MakeTable make);
};
