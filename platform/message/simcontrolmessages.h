#pragma once

// The simulator's control channel (only when it runs with --control): tests
// inject faults into the answers to a request class and push notifications.

#include "message/telvarmessage.h"

class TelvarSimControlRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSimControlRequestMessage, TelvarRequestMessage)
    // "fault", "clear_faults", "notify".
    TELVAR_FIELD(std::string, action)
    // fault: the request class the fault applies to ("*" for every class).
    TELVAR_FIELD(std::string, target_op)
    // fault: 1 delay the reply by value ms, 2 answer the error code value,
    // 3 drop the reply, 4 close the connection instead of answering.
    TELVAR_FIELD(int, fault, 0)
    TELVAR_FIELD(int, value, 0)
    // How many requests the fault hits; -1 for all until cleared.
    TELVAR_FIELD(int, count, -1)
    // notify: the notification class and its fields as a CBOR map.
    TELVAR_FIELD(std::string, notify_op)
    TELVAR_FIELD(QByteArray, notify_body)
    // notify: only to this user's sessions; empty for every session.
    TELVAR_FIELD(std::string, user_name)
};

class TelvarSimControlResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSimControlResponseMessage, TelvarResponseMessage)
    // notify: sessions reached; an area's read: how many rows it answers.
    TELVAR_FIELD(int, delivered, 0)
    // An area's read (the mails a strategy sent, ...): its rows, a line each.
    TELVAR_FIELD(std::string, text)
};
