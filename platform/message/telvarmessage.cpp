#include "message/telvarmessage.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(TelvarMessage, TelvarRequestMessage, TelvarResponseMessage, TelvarNotifyMessage)

// Filled once, in the constructor (a thread-safe local static); lookups
// afterwards only read.
TelvarMessageRegistry &TelvarMessageRegistry::instance()
{
    static TelvarMessageRegistry registry;
    return registry;
}

void TelvarMessageRegistry::add(const telvar::FieldTable &table)
{
    m_tables.insert(QByteArray(table.className()), &table);
}

std::unique_ptr<TelvarMessage> TelvarMessageRegistry::create(const QByteArray &className) const
{
    const telvar::FieldTable *table = m_tables.value(className, nullptr);
    if (!table)
        return nullptr;
    return std::unique_ptr<TelvarMessage>(static_cast<TelvarMessage *>(table->create()));
}

bool TelvarMessageRegistry::contains(const QByteArray &className) const
{
    return m_tables.contains(className);
}
