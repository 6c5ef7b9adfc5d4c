#pragma once

// Salted PBKDF2-HMAC-SHA256 password hashes, kept as one text:
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".

#include <QtCore/QString>

class SimPasswordHash
{
public:
    // One verify costs about 7 ms (6.5-8.8 ms measured on the 8-core AMD EPYC
    // build machine, 1.3-1.7 us per iteration through QPasswordDigestor).
    static constexpr int kDefaultIterations = 5000;

    // A fresh random salt each call: hashing one password twice gives two texts.
    static QString make(const QString &password, int iterations = kDefaultIterations);
    // False for a wrong password and for a malformed or unsupported text.
    static bool verify(const QString &password, const QString &stored);
};
