#pragma once

// The stored secrets' AES-256-GCM goes through Poco Crypto and OpenSSL
// (three libraries, about a quarter of the symbols the dynamic loader binds
// before main). They live in the module plugins/cipher/libkelvane_cipher.so
// beside the program, opened by the start-up's cipher warm-up or by the
// first secret enciphered or deciphered, so the program's start loads none
// of them. The installation's key stays with the SDK (daxcipher.cpp); the
// module only transforms.

#include <string>

namespace DaxCipherModule {

constexpr int kKeySize = 32;   // AES-256
constexpr int kNonceSize = 12; // GCM's nonce
constexpr int kTagSize = 16;   // GCM's tag, after the enciphered text

struct Functions
{
    // Sets up the library's algorithm tables (its configuration read) with
    // a throwaway key. Any thread.
    void (*prepare)();
    // Enciphers plain under key and nonce: *sealed is the enciphered text
    // followed by the tag. False on failure, with the reason in *error.
    bool (*seal)(const std::string &key, const std::string &nonce, const std::string &plain, std::string *sealed,
                 std::string *error);
    // Deciphers what seal made; false when it fails authentication.
    bool (*open)(const std::string &key, const std::string &nonce, const std::string &sealed, std::string *plain);
};

using Entry = const Functions *(*)();
constexpr const char *kEntry = "kelvaneCipherFunctions";

// The module's file, relative to the program's folder.
constexpr const char *kPath = "/plugins/cipher/libkelvane_cipher.so";

} // namespace DaxCipherModule
