#pragma once

// The desktop's secret service (through QtKeychain, in a module opened on
// first use: keychain/keychainmodule.h) as the home of the key that
// enciphers remembered passwords. Used only where a session bus is there to
// reach one and the program's folder holds the module; KELVANE_KEYCHAIN=off
// keeps the key in its file (tests, and users who want it so).

#include <QtCore/QByteArray>

namespace DaxKeychain {

enum class Result {
    Found,       // key holds the stored key
    Missing,     // the service answers, and holds no key yet
    Unreadable,  // the service holds a key or refused to say: use none
    NoService,   // no secret service here: the key file is the home
};

Result read(QByteArray *key);
// True when the service stored it.
bool write(const QByteArray &key);

} // namespace DaxKeychain
