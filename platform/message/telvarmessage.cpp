#include "message/telvarmessage.h"


// Registration happens while static objects are initialised, single-threaded;
// lookups afterwards only read.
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
