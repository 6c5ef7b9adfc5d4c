#include "winauth/windowauth.h"

#include <security/pam_appl.h>

#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

const char *const kDefaultPamService = "login";

std::mutex g_serviceMutex;
std::string g_pamService = kDefaultPamService;
std::atomic<WindowAuth_LogonFunction> g_logonFunction{nullptr};

std::string hostName()
{
    // HOST_NAME_MAX is 64 on Linux; the buffer leaves room for the terminator.
    char name[256] = {};
    if (gethostname(name, sizeof(name) - 1) != 0)
        return std::string();
    return std::string(name);
}

bool sameTextIgnoringCase(const std::string &a, const std::string &b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Overwrites a copy of the password before its memory goes back to the heap.
void wipe(char *text)
{
    if (!text)
        return;
    volatile char *p = text;
    while (*p)
        *p++ = 0;
}

void freeReplies(pam_response *replies, int count)
{
    for (int i = 0; i < count; ++i) {
        wipe(replies[i].resp);
        std::free(replies[i].resp);
    }
    std::free(replies);
}

// Answers the password prompt with the password and lets informational
// messages pass; any other prompt (a user name, a new password, binary
// prompts) ends the conversation, because nobody is there to answer it.
int converse(int count, const struct pam_message **messages, struct pam_response **responses, void *data)
{
    if (count <= 0 || count > PAM_MAX_NUM_MSG || !messages || !responses)
        return PAM_CONV_ERR;
    const std::string &password = *static_cast<const std::string *>(data);
    auto *replies = static_cast<pam_response *>(std::calloc(size_t(count), sizeof(pam_response)));
    if (!replies)
        return PAM_BUF_ERR;
    for (int i = 0; i < count; ++i) {
        switch (messages[i]->msg_style) {
        case PAM_PROMPT_ECHO_OFF:
            replies[i].resp = strdup(password.c_str());
            if (!replies[i].resp) {
                freeReplies(replies, count);
                return PAM_BUF_ERR;
            }
            break;
        case PAM_TEXT_INFO:
        case PAM_ERROR_MSG:
            break;
        default:
            freeReplies(replies, count);
            return PAM_CONV_ERR;
        }
    }
    *responses = replies;
    return PAM_SUCCESS;
}

int resultOf(int pamCode)
{
    switch (pamCode) {
    case PAM_SUCCESS:
        return WindowAuth_Success;
    case PAM_AUTH_ERR:
    case PAM_USER_UNKNOWN:
    case PAM_MAXTRIES:
    case PAM_ACCT_EXPIRED:
    case PAM_PERM_DENIED:
    case PAM_NEW_AUTHTOK_REQD: // an expired password cannot be renewed here
    case PAM_CRED_INSUFFICIENT:
        return WindowAuth_Refused;
    default:
        return WindowAuth_ServiceError;
    }
}

// PAM's library and the libraries it loads are opened at the first logon of
// an account, not with the program: the login window shows before anyone
// asks for one, and most never do.
struct Pam
{
    decltype(&pam_start) start = nullptr;
    decltype(&pam_authenticate) authenticate = nullptr;
    decltype(&pam_acct_mgmt) acctMgmt = nullptr;
    decltype(&pam_end) end = nullptr;

    bool isValid() const { return start && authenticate && acctMgmt && end; }
};

const Pam &pam()
{
    static const Pam loaded = [] {
        Pam p;
        // Never closed: the modules PAM loads keep pointers into it.
        void *library = dlopen("libpam.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return p;
        p.start = reinterpret_cast<decltype(&pam_start)>(dlsym(library, "pam_start"));
        p.authenticate = reinterpret_cast<decltype(&pam_authenticate)>(dlsym(library, "pam_authenticate"));
        p.acctMgmt = reinterpret_cast<decltype(&pam_acct_mgmt)>(dlsym(library, "pam_acct_mgmt"));
        p.end = reinterpret_cast<decltype(&pam_end)>(dlsym(library, "pam_end"));
        return p;
    }();
    return loaded;
}

int pamLogon(const std::string &user, const std::string &password)
{
    const Pam &p = pam();
    if (!p.isValid())
        return WindowAuth_ServiceError;
    const std::string service = WindowAuth_GetPamService();
    pam_conv conversation{converse, const_cast<std::string *>(&password)};
    pam_handle_t *handle = nullptr;
    int code = p.start(service.c_str(), user.c_str(), &conversation, &handle);
    if (code != PAM_SUCCESS || !handle)
        return WindowAuth_ServiceError;
    code = p.authenticate(handle, PAM_SILENT);
    // A right password of a locked or expired account is still refused.
    if (code == PAM_SUCCESS)
        code = p.acctMgmt(handle, PAM_SILENT);
    p.end(handle, code);
    return resultOf(code);
}

int systemLogon(const std::string &domain, const std::string &user, const std::string &password, int type)
{
    if (type == WindowAuth_Domain)
        return WindowAuth_Unavailable;
    if (type != WindowAuth_Local)
        return WindowAuth_InvalidParam;
    // A zero byte would cut the text short inside PAM and check another name or password.
    if (user.empty() || user.find('\0') != std::string::npos || password.find('\0') != std::string::npos)
        return WindowAuth_InvalidParam;
    if (domain != "." && !sameTextIgnoringCase(domain, hostName()))
        return WindowAuth_Refused;
    return pamLogon(user, password);
}

} // namespace

int WindowAuth_GetLogonUserInfo(ST_WindowUserInfo &info)
{
    info = ST_WindowUserInfo();
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    passwd entry{};
    passwd *found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return -1;
    info.userName = found->pw_name ? found->pw_name : "";
    // The descriptive name is the first comma-separated part of the GECOS field.
    const std::string gecos = found->pw_gecos ? found->pw_gecos : "";
    info.fullName = gecos.substr(0, gecos.find(','));
    info.domain = hostName();
    info.logonType = WindowAuth_Local;
    return 0;
}

int WindowAuth_LogonUser(const std::string &domain, const std::string &user, const std::string &password,
                         const Enum_WindowAuth_Type &type)
{
    if (WindowAuth_LogonFunction function = g_logonFunction.load())
        return function(domain, user, password, type);
    return systemLogon(domain, user, password, type);
}

void WindowAuth_SetPamService(const std::string &service)
{
    std::lock_guard<std::mutex> lock(g_serviceMutex);
    g_pamService = service.empty() ? std::string(kDefaultPamService) : service;
}

std::string WindowAuth_GetPamService()
{
    std::lock_guard<std::mutex> lock(g_serviceMutex);
    return g_pamService;
}

void WindowAuth_SetLogonFunction(WindowAuth_LogonFunction function)
{
    g_logonFunction.store(function);
}
