#pragma once

#include <QtCore/QString>

// Error codes of the SDK and the server as "TK_..." keys and texts.
class DAXErrorCodeTranslator
{
public:
    static QString errorKey(int code);
    // The translated text; unknown codes give a generic text with the number.
    static QString translate(int code);
    static QString getErrorString(int code) { return translate(code); }
};
