#pragma once

// What each user holds of one file store (sim/simfiles.h) in uploads that no
// record names yet: the names handed out (TelvarFileUploadNameRequestMessage,
// sim/handlers/files.cpp), the bytes stored under them and the bytes that
// uploads under way announced. One ledger per server, a child of it on the
// server's thread, made on first use.
//
// A user's stored and announced bytes together stay within kQuotaBytes: an
// upload opens only when its announced size fits beside what the user holds
// and what their other uploads under way announced (so eight names asked
// first carry no more than the quota between them), and a user who has
// reached it is handed no further name. A user holds at most kMaxUnusedNames
// names that no upload has used yet. An upload no record names kUnclaimedMs
// after its name was handed out is removed, and a name never used is
// forgotten then (swept every kSweepMs); the names a session was handed and
// never used are forgotten when it ends.

#include "sim/simsteps.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <map>
#include <string>
#include <vector>

class SimServer;

class SimUploads : public SimServerSteps
{
public:
    // Bytes of uploads no record names yet (stored or under way), per user.
    static constexpr qint64 kQuotaBytes = qint64(256) * 1024 * 1024;
    // Names handed out that no upload has used yet, per user. A person import
    // keeps fewer than this asked ahead of its uploads.
    static constexpr int kMaxUnusedNames = 512;
    // An upload is made and named by a record within moments; one still
    // unnamed after this is nobody's and goes.
    static constexpr qint64 kUnclaimedMs = 30 * 60 * 1000;
    static constexpr int kSweepMs = 60 * 1000;

    static SimUploads &of(SimServer &server);
    // Null when none was made (or the server is going).
    static SimUploads *existing(SimServer &server);

    // Hands name (a new one, or a kept one asked again) to user; 0, or Busy
    // when the user holds the quota already or kMaxUnusedNames unused names.
    int hand(const std::string &user, const std::string &name);
    // An upload of size bytes opens under name for user (the name's own user
    // when it was handed out); 0 with the bytes reserved until end(), or Busy
    // when they do not fit within the user's quota.
    int begin(const std::string &user, const std::string &name, qint64 size);
    // The upload begun under name ended, its file stored (size bytes) or not.
    void end(const std::string &name, qint64 size, bool stored);
    // Removes the file stored under name (a record took what it needed of
    // it) and forgets the name.
    void remove(const std::string &name);
    // A session's names: those no upload used or is using are forgotten.
    void forget(const std::vector<std::string> &names);

    // The user's bytes: stored under their names no record claims yet, plus
    // those uploads under way announced.
    qint64 heldBytes(const std::string &user);
    int unusedNames(const std::string &user) const;

    // Removes what no record named in time; forgets names never used.
    void sweep();

private:
    explicit SimUploads(SimServer &server);
    void tick() override { sweep(); }

    struct Handed
    {
        std::string user;
        qint64 handedMs = 0;
        bool used = false;      // an upload stored a file under it
        qint64 reserved = 0;    // announced by the upload under way
    };
    struct User
    {
        qint64 countedMs = 0;   // when stored was counted from the files
        qint64 stored = 0;      // bytes stored under names no record claims
        qint64 reserved = 0;    // bytes announced by uploads under way
        int unused = 0;
    };

    // Whether a record of the file's folder names it, whoever may see it.
    bool claimed(const std::string &name) const;
    qint64 storedBytes(const std::string &user);
    void erase(std::map<std::string, Handed>::iterator it);

    std::map<std::string, Handed> m_names;
    std::map<std::string, User> m_users;
};
