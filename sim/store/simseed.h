#pragma once

// First contents of a fresh store.
//
//   "empty"  the administrator role and account (user 1 "admin"), the root
//            organisation and the central server;
//   "demo"   the same plus organisations, analysis and media servers, device
//            types, about thirty devices with their channels, and three more
//            roles with one account each;
//   a path   a JSON file that describes the whole store, nothing added:
//            {"users": [{"record": {TelvarUser fields}, "password": "..."}],
//             "collections": {"device": [{TelvarDevice fields}, ...], ...}}
//            Users go only in "users"; a user without "password" cannot log
//            on. Records without an id get the next free one.
//
// The built-in seeds make random passwords and write them in the clear only
// to accountFile() (mode 0600), so a newcomer can log in.

class QString;
class SimStore;

class SimSeed
{
public:
    // Seeds an open store once: a store already seeded keeps its data and
    // this returns true. A JSON seed is checked whole before anything is
    // written; an error names the file, the collection and the record's index
    // (from 0).
    static bool apply(SimStore &store, const QString &seed, const QString &dataDir,
                      QString *error = nullptr);

    // <dataDir>/demo-account.txt: "user=<name>" and "password=<pw>" lines, in pairs.
    static QString accountFile(const QString &dataDir);
    // The password accountFile() gives for userName; empty when it has none.
    static QString accountPassword(const QString &dataDir, const QString &userName);
};
