#pragma once

// Request, response and notification messages: records with a command name
// (requests the server routes to a device) and, for responses, a result code.
// Every concrete message is declared with TELVAR_MESSAGE so that the wire can
// create it from its class name.

#include "dm/telvardata.h"

#include <memory>

class TelvarMessage : public TelvarData
{
    TELVAR_RECORD(TelvarMessage, TelvarData)
public:
    // The device command the server routes the request to ("get_sensor_param").
    void setCmd(const std::string &cmd) { m_cmd = cmd; }
    const std::string &getCmd() const { return m_cmd; }

private:
    std::string m_cmd;
};

class TelvarRequestMessage : public TelvarMessage
{
    TELVAR_RECORD(TelvarRequestMessage, TelvarMessage)
};

class TelvarResponseMessage : public TelvarMessage
{
    TELVAR_RECORD(TelvarResponseMessage, TelvarMessage)
public:
    // 0 success, else a negative error code (telvarerrorcode.h).
    int getCode() const { return m_code; }
    void setCode(int code) { m_code = code; }

private:
    int m_code = 0;
};

// Pushed by the server without a request.
class TelvarNotifyMessage : public TelvarMessage
{
    TELVAR_RECORD(TelvarNotifyMessage, TelvarMessage)
};

// Class name -> factory, filled as message headers are included.
class TelvarMessageRegistry
{
public:
    static TelvarMessageRegistry &instance();

    void add(const telvar::FieldTable &table);
    // Null for a name nobody declared.
    std::unique_ptr<TelvarMessage> create(const QByteArray &className) const;
    bool contains(const QByteArray &className) const;

private:
    TelvarMessageRegistry() = default;
    QHash<QByteArray, const telvar::FieldTable *> m_tables;
};

namespace telvar {
template<class C>
struct MessageRegistrar
{
    MessageRegistrar() { TelvarMessageRegistry::instance().add(C::staticFieldTable()); }
};
} // namespace telvar

#define TELVAR_MESSAGE(Class, Base)                                                              \
    TELVAR_RECORD(Class, Base)                                                                   \
    static inline const ::telvar::MessageRegistrar<Class> telvarMessageRegistrar{};
