#pragma once

// Salted PBKDF2-HMAC-SHA256 password hashes, kept as one text:
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".

#include <QtCore/QString>

class SimPasswordHash
{
public:
    // Hashes are checked on worker threads (sim/simpassword.h), so the cost of
    // a current recommendation does not hold up other clients. Older texts
    // with fewer iterations still verify and are replaced at the next good login.
    static constexpr int kDefaultIterations = 100000;

    // A fresh random salt each call: hashing one password twice gives two texts.
    static QString make(const QString &password, int iterations = kDefaultIterations);
    // False for a wrong password and for a malformed or unsupported text.
    static bool verify(const QString &password, const QString &stored);
    // Whether a stored text is weaker than a fresh one of that many iterations.
    static bool needsUpgrade(const QString &stored, int iterations = kDefaultIterations);
    // A hash of no one's password with that many iterations, checked in
    // place of a missing one so that both take the same time. Made once per
    // count; safe from any thread.
    static QString decoy(int iterations = kDefaultIterations);
};
