#pragma once

// Request, response and notification messages: records with a command name
// (requests the server routes to a device) and, for responses, a result code.
// Every concrete message is declared with TELVAR_MESSAGE and named once in its
// area's platform/message/<area>messages.cpp (TELVAR_REGISTER_MESSAGES,
// message/telvarmessageregister.h), so that the wire can create it from its
// class name.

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

// Class name -> factory of every message of every area. Made on first use
// from the one list of areas (telvarmessageareas.cpp), so a class name is
// known whether or not the program ever names the class itself, and no static
// initialiser (which a static archive may leave out) is involved.
class TelvarMessageRegistry;

namespace telvar {
template<class... Messages>
void addMessages(TelvarMessageRegistry &registry);
}

class TelvarMessageRegistry
{
public:
    static TelvarMessageRegistry &instance();

    // Null for a name nobody declared.
    std::unique_ptr<TelvarMessage> create(const QByteArray &className) const;
    bool contains(const QByteArray &className) const;

private:
    // Calls every area's registration; the only writer of the tables.
    TelvarMessageRegistry();
    ~TelvarMessageRegistry();
    template<class... Messages>
    friend void telvar::addMessages(TelvarMessageRegistry &registry);
    void add(const telvar::FieldTable &table);

    struct Tables;
    std::unique_ptr<Tables> m_tables;
};

// Declared like a record; registered with TELVAR_REGISTER_MESSAGES.
#define TELVAR_MESSAGE(Class, Base) TELVAR_RECORD(Class, Base)
