#pragma once

// The texts of mail elements: the server replaces the token "[[" + name +
// "]]" in a mail strategy's subject or content by the alarm's value.

#include <string>

class TelvarMailElementNameManage
{
public:
    // The token of an element, as a subject (subject true) or the content
    // carries it; a name that could break the token's brackets, or holds a
    // line break, gives an empty text.
    static std::string convertSingelElementNameSubject(const std::string &name, bool subject);
};
