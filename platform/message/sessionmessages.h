#pragma once

// Signing in and out, and the server's logout notice.

#include "dm/userrecords.h"
#include "message/telvarmessage.h"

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

// Sent by a signed-in connection that has been quiet for a while, so that the
// server does not close it as idle.
class TelvarHeartbeatRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarHeartbeatRequestMessage, TelvarRequestMessage)
};

class TelvarHeartbeatResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarHeartbeatResponseMessage, TelvarResponseMessage)
};

// The server ends the session. Reasons: -6200 signed in elsewhere, -6201 the
// user's information changed, -6202 organisations changed, -6203 maps
// changed, -6204 the user's devices changed, -6206 a backup runs, -6225 a
// restore runs.
class TelvarLogoutNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarLogoutNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(int, reason, -6200)
};

// The signed-in user's password, checked by the server (lock screen, password
// dialog): the client keeps no password after the login call.
class TelvarVerifyUserPasswordRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarVerifyUserPasswordRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, user_pwd)
};

class TelvarVerifyUserPasswordResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarVerifyUserPasswordResponseMessage, TelvarResponseMessage)
};

// The administrator's password asked again of another user (an edition with
// "Func_PasswordAgainAuth" asks it before the local settings open), checked
// by the server against the administrator's stored password. The password
// goes as typed, over the session's connection like the login's, and
// prints as *** (its field's name); no digest of it is sent, since a digest
// would be a password as good as the password itself.
class TelvarPasswordAgainAuthRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarPasswordAgainAuthRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, password_value)
    // The dialog sends 1.
    TELVAR_FIELD(int, auth_kind, 1)
public:
    void setValue(const std::string &value) { password_value = value; }
};

class TelvarPasswordAgainAuthResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarPasswordAgainAuthResponseMessage, TelvarResponseMessage)
};
