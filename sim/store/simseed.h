#pragma once

// First contents of a fresh store.
//
//   "empty"  what every area's seedBase adds: the administrator role and
//            account (user 1 "admin"), the root organisation, the central
//            server and what the devices need to be added;
//   "demo"   the same, then every area's seedDemo: organisations, servers,
//            device types, about thirty devices with their channels, three
//            more roles with one account each, maps, figures;
//   a path   a JSON file that describes the whole store, nothing added:
//            {"users": [{"record": {account fields}, "password": "..."}],
//             "collections": {"device": [{TelvarDevice fields}, ...], ...}}
//            Any registered collection may be named; the accounts go only in
//            "users", and one without "password" cannot log on. Records
//            without an id get the next free one.
//
// The built-in seeds make random passwords and write them in the clear only
// to accountFile() (mode 0600), so a newcomer can log in.
//
// The store knows no collection: the areas give theirs and their seed parts
// through a SimSeedBook (sim/simarea.h builds the simulator's).

#include "sim/store/simcollectionregistry.h"

#include <vector>

class QString;
class SimSeedPlan;
class SimStore;

// One area's seed part.
struct SimSeedPart
{
    const char *area;
    // The area's seed version: raised when the area's seed gains data that
    // existing data folders should receive (SimSeedPlan::since).
    int version;
    void (*run)(SimSeedPlan &);
};

// What the areas give the seeds.
struct SimSeedBook
{
    SimCollectionRegistry collections;
    // Run for "empty" and "demo", in this order.
    std::vector<SimSeedPart> base;
    // Run for "demo" after every base part, in this order.
    std::vector<SimSeedPart> demo;
};

class SimSeed
{
public:
    // Seeds an open store once. A store already seeded by a built-in seed
    // keeps its data and gains what it lacks: the seed remembers each area's
    // version ("seed_version.<area>"), and an area seeded by an older version
    // (or never, in a store made before the area existed) adds the rows of
    // the versions it lacks, skipping every id the store already holds, so
    // nothing the user changed or made is overwritten. A store seeded from a
    // file gains nothing. A seed is checked whole before anything is written;
    // an error names the file, the collection and the record's index (from 0).
    static bool apply(SimStore &store, const SimSeedBook &book, const QString &seed, const QString &dataDir,
                      QString *error = nullptr);

    // <dataDir>/demo-account.txt: "user=<name>" and "password=<pw>" lines, in pairs.
    static QString accountFile(const QString &dataDir);
    // The password accountFile() gives for userName; empty when it has none.
    static QString accountPassword(const QString &dataDir, const QString &userName);
    // The meta key of an area's seed version.
    static QString versionKey(const QString &area);
};
