#pragma once

// Signing in and out, and the server's logout notice.

#include "telvarmessage.h"
#include "userrecords.h"

class TelvarLoginRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarLoginRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, user_name)
    TELVAR_FIELD(std::string, user_pwd)
    TELVAR_FIELD(int, authentication_type, 0)
    // Shown in the server's list of online users.
    TELVAR_FIELD(std::string, client_version)
};

class TelvarLoginResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarLoginResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(TelvarUser, user)
    TELVAR_FIELD(TelvarRole, role)
    // Uid of the server that accepted the login.
    TELVAR_FIELD(std::string, server_uid)
    // Attaches file-transfer connections to this session.
    TELVAR_FIELD(std::string, session_token)
    TELVAR_FIELD(qint64, server_time, 0)
};

class TelvarLogoutRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarLogoutRequestMessage, TelvarRequestMessage)
};

class TelvarLogoutResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarLogoutResponseMessage, TelvarResponseMessage)
};

// The server ends the session: 1 the user was logged in elsewhere, 2 the
// user was deleted or disabled, 3 the server is shutting down.
class TelvarLogoutNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarLogoutNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(int, reason, 0)
};
