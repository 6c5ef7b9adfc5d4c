#include "util/telvarmailelementnamemanage.h"

std::string TelvarMailElementNameManage::convertSingelElementNameSubject(const std::string &name, bool subject)
{
    (void)subject; // subject and content carry the same token
    if (name.empty() || name.find_first_of("[]\r\n") != std::string::npos)
        return std::string();
    return "[[" + name + "]]";
}
