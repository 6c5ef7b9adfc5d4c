#pragma once

// The store's row work that its tables call (simtable.cpp), defined in
// simstorerows.cpp: read by the store's own sources alone, so that a change to
// how rows, batches, keys and tags are written changes neither simstore.h nor
// simtable.h, which every handler, test and benchmark reads.

#include "sim/store/simstore.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>
#include <vector>

class TelvarData;

class SimStoreRows
{
public:
    explicit SimStoreRows(SimStore &store) : m_store(store), d(store.d.get()) {}

    bool putRow(const QString &collection, int id, const QByteArray &cbor);
    // With the row's keys when its collection has them; the row is not
    // written when its keys cannot be. previous: the record the row holds
    // now (null for a new row); when its keys equal the new record's, they
    // are not written again.
    bool putRow(const QString &collection, int id, const QByteArray &cbor, const TelvarData &record,
                const TelvarData *previous = nullptr);
    // Many rows of one collection, all or none, in a few statements of many
    // rows each (keys and tags too).
    bool putRows(const QString &collection, const std::vector<SimRowWrite> &rows);
    // After a keyed table has been loaded with rows records: makes the keys
    // again when they do not match them.
    void checkRowKeys(const QString &collection, int rows,
                      const std::function<void(const std::function<void(int, const TelvarData &)> &)> &visitAll);
    bool deleteRow(const QString &collection, int id);
    // All or none, in a few statements.
    bool deleteRows(const QString &collection, const std::vector<int> &ids);
    void readRows(const QString &collection, const std::function<void(int, const QByteArray &)> &visit);

private:
    bool transaction(const std::function<void()> &work) { return m_store.transaction(work); }

    SimStore &m_store;
    SimStore::Private *d;
};
