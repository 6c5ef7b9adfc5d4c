/*
 * Maps each message's class name to its field table, so a name can be turned into a new message
 * object; the first instance() call fills the map.
 */
#include "message/telvarmessage.h"

#include "dm/telvarregister.h"

#include <QtCore/QHash>

TELVAR_REGISTER_RECORDS(TelvarMessage, TelvarRequestMessage, TelvarResponseMessage, TelvarNotifyMessage)

struct TelvarMessageRegistry::Tables
{
    QHash<QByteArray, const telvar::FieldTable *> byName;
};

// Filled once, in the constructor (a thread-safe local static); lookups
// afterwards only read.
TelvarMessageRegistry &TelvarMessageRegistry::instance()
{
    static TelvarMessageRegistry registry;
    return registry;
}

// telvarmessageareas.cpp: every area's messages.
void telvarRegisterMessageAreas(TelvarMessageRegistry &registry);

TelvarMessageRegistry::TelvarMessageRegistry() : m_tables(new Tables)
{
    telvarRegisterMessageAreas(*this);
}

// Defined here, where Tables is complete: unique_ptr cannot delete a type the header only
// declares.
TelvarMessageRegistry::~TelvarMessageRegistry() = default;

void TelvarMessageRegistry::add(const telvar::FieldTable &table)
{
    // Only the table's address is kept, so the table must outlive the registry; a repeated class
    // name replaces the earlier entry.
    m_tables->byName.insert(QByteArray(table.className()), &table);
}

std::unique_ptr<TelvarMessage> TelvarMessageRegistry::create(const QByteArray &className) const
{
    const telvar::FieldTable *table = m_tables->byName.value(className, nullptr);
    if (!table)
        return nullptr;
    // The downcast relies on addMessages, which passes add() only tables of classes derived from
    // TelvarMessage.
    return std::unique_ptr<TelvarMessage>(static_cast<TelvarMessage *>(table->create()));
}

bool TelvarMessageRegistry::contains(const QByteArray &className) const
{
    return m_tables->byName.contains(className);
}
