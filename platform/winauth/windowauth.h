#pragma once

// Logon of an account of the operating system, checked before a platform
// login that names a local or domain account.
//
// On this platform a local account is a user of the machine checked through
// PAM; domain accounts have no logon here and always fail with
// WindowAuth_Unavailable. The functions may run on any thread; the PAM
// conversation answers the password prompt only and never logs the password.

#include <string>

enum Enum_WindowAuth_Type : int {
    WindowAuth_None = 0,   // no account of the system (platform account)
    WindowAuth_Local = 1,  // a user of this machine
    WindowAuth_Domain = 2, // a user of a directory domain
};

// Results of WindowAuth_LogonUser besides 0.
enum : int {
    WindowAuth_Success = 0,
    WindowAuth_Refused = -33,      // the system refused the account or the password
    WindowAuth_ServiceError = -34, // the logon service could not be asked (PAM itself failed)
    WindowAuth_Unavailable = -35,  // this logon type has no logon on this platform
    WindowAuth_InvalidParam = -36, // an unknown logon type or an empty user name
};

// The user who runs the program.
struct ST_WindowUserInfo
{
    std::string userName;
    std::string fullName;  // the account's descriptive name; may be empty
    std::string domain;    // the machine's host name for a local account
    int logonType = WindowAuth_None;
};

// Fills info with the effective user of the process: a local account
// (logon type 1) whose domain is the host name. 0, or -1 (info left with
// logon type 0) when the user database has no entry for the user.
int WindowAuth_GetLogonUserInfo(ST_WindowUserInfo &info);

// 0 when the system accepts the account and the password. A local account
// names this machine as its domain: "." or the host name (case ignored);
// any other domain is refused without asking PAM. Blocks for as long as PAM
// takes, failure delays of the service included (seconds), so callers keep it
// off the GUI thread.
int WindowAuth_LogonUser(const std::string &domain, const std::string &user, const std::string &password,
                         const Enum_WindowAuth_Type &type);

// The PAM service that checks local accounts; "login" unless set. An empty
// name restores the default.
void WindowAuth_SetPamService(const std::string &service);
std::string WindowAuth_GetPamService();

// Replaces the whole logon of WindowAuth_LogonUser, for tests, which cannot
// know a password of the machine nor reach a domain. Null restores the
// system's logon. The function runs on the caller's thread.
using WindowAuth_LogonFunction = int (*)(const std::string &domain, const std::string &user,
                                         const std::string &password, int type);
void WindowAuth_SetLogonFunction(WindowAuth_LogonFunction function);
