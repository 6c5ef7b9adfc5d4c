#pragma once

// The desktop's secret service is reached through QtKeychain, whose library
// brings Qt's D-Bus and the system's D-Bus libraries with it (seven libraries
// in all). It lives in the module plugins/keychain/libkelvane_keychain.so
// beside the program, opened the first time a key is read or stored where a
// session bus is there, so the program's start loads none of them.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace DaxKeychainModule {

enum Code {
    Done = 0,      // stored, or read into *read
    NotFound = 1,  // the service holds no key
    NoBackend = 2, // no secret service answers here
    Failed = 3,    // the service refused or failed (*errorText says why)
};

// Runs one job to its end on the calling thread (with an event loop of its
// own): stores data when write, else reads the key into *read.
using Entry = int (*)(bool write, const QByteArray &data, QByteArray *read, QString *errorText);
constexpr const char *kEntry = "kelvaneKeychainRun";

// plugins/keychain/libkelvane_keychain.so, relative to the program's folder.
constexpr const char *kPath = "/plugins/keychain/libkelvane_keychain.so";

} // namespace DaxKeychainModule
