/*
 * Forwards a table's row operations to the store's row layer, adding the table's collection name
 * to each call. Without a store, writes and erases answer false while readRows and checkRowKeys do
 * nothing, so such a table loads empty and refuses changes.
 */
#include "sim/store/simtable.h"

#include "sim/store/simstore_p.h"

#include <QtCore/QDebug>

// Keeps the bare store pointer and takes no ownership, so the store must outlive the calls made
// through the table.
SimTableBase::SimTableBase(SimStore *store, const QString &collection, const void *typeKey)
    : m_store(store), m_collection(collection), m_typeKey(typeKey)
{
}

SimTableBase::~SimTableBase() = default;

bool SimTableBase::writeRow(int id, const QByteArray &cbor)
{
    return m_store && SimStoreRows(*m_store).putRow(m_collection, id, cbor);
}

bool SimTableBase::writeRow(int id, const QByteArray &cbor, const TelvarData &record, const TelvarData *previous)
{
    return m_store && SimStoreRows(*m_store).putRow(m_collection, id, cbor, record, previous);
}

bool SimTableBase::writeRows(const std::vector<SimRowWrite> &rows)
{
    return m_store && SimStoreRows(*m_store).putRows(m_collection, rows);
}

bool SimTableBase::eraseRows(const std::vector<int> &ids)
{
    return m_store && SimStoreRows(*m_store).deleteRows(m_collection, ids);
}

// SimTable's constructor calls this after readRows, so rows counts decoded records only: ten
// stored rows with one undecodable give 9.
void SimTableBase::checkRowKeys(int rows,
                                const std::function<void(const std::function<void(int, const TelvarData &)> &)> &visitAll)
{
    if (m_store)
        SimStoreRows(*m_store).checkRowKeys(m_collection, rows, visitAll);
}

bool SimTableBase::eraseRow(int id)
{
    return m_store && SimStoreRows(*m_store).deleteRow(m_collection, id);
}

void SimTableBase::readRows(const std::function<void(int, const QByteArray &)> &visit)
{
    if (m_store)
        SimStoreRows(*m_store).readRows(m_collection, visit);
}

void SimTableBase::warnUndecodable(int id) const
{
    qWarning().nospace().noquote() << "sim store: row " << id << " of collection \"" << m_collection
                         << "\" cannot be decoded; skipped";
}
