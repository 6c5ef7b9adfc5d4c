#pragma once

// Everything one seed will write, gathered before the first write so that it
// can be checked whole. The areas' seed functions fill it (sim/handlers/<area>,
// seedBase and seedDemo); SimSeed checks and writes it.

#include "sim/store/simcollectionregistry.h"

#include <QtCore/QByteArray>
#include <QtCore/QDebug>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class SimSeedPlan
{
public:
    explicit SimSeedPlan(const SimCollectionRegistry &collections) : m_collections(collections) {}
    SimSeedPlan(const SimSeedPlan &) = delete;
    SimSeedPlan &operator=(const SimSeedPlan &) = delete;

    // The records the seed writes into a collection, in order. Records with an
    // id keep it; the others get the next free one when written. An area may
    // read what the areas before it put here.
    template<class T>
    std::vector<T> &rows(const QString &collection)
    {
        SimSeedRowsBase *existing = m_rows.count(collection) ? m_rows.at(collection).get() : nullptr;
        if (existing && existing->typeKey() != &T::staticFieldTable()) {
            qCritical() << "sim seed: collection" << collection << "asked with two record types";
            Q_ASSERT_X(false, "SimSeedPlan::rows", "one collection, two record types");
            m_errors << QStringLiteral("collection \"%1\" asked with two record types").arg(collection);
            m_rejected.emplace_back(new SimSeedRows<T>(collection));
            return static_cast<SimSeedRows<T> &>(*m_rejected.back()).rows;
        }
        if (!existing) {
            existing = new SimSeedRows<T>(collection);
            m_rows.emplace(collection, std::unique_ptr<SimSeedRowsBase>(existing));
        }
        return static_cast<SimSeedRows<T> &>(*existing).rows;
    }

    // A user account of the accounts collection with a generated password,
    // which reaches no record and no log, only the account file.
    template<class T>
    void addAccount(const T &record, const QString &userName)
    {
        const SimCollectionRegistry::Collection *accounts = m_collections.accounts();
        if (!accounts) {
            m_errors << QStringLiteral("an account for %1, but no collection of accounts").arg(userName);
            return;
        }
        std::vector<T> &users = rows<T>(accounts->name);
        users.push_back(record);
        const QString password = generatePassword();
        m_passwords[int(users.size()) - 1] = password;
        m_accountNames[int(users.size()) - 1] = userName;
        m_generated.emplace_back(userName, password);
    }

    // A file for the server's file store; name is relative to it.
    void addFile(const QString &name, const QByteArray &data);
    // A file that is a copy of another file of the plan (added before) as
    // the finished plan holds it: a later part that draws from again gives
    // the copy that picture too, so that a device's own copy of a picture
    // equals the original as the store finally keeps it.
    void addFileCopy(const QString &name, const QString &from);

    // What an area's seed part adds from here on belongs to that version of
    // the area's demo data (the rows before it to version 1, or to the last
    // since()). A data folder seeded by an older version gains, at its next
    // start, only the rows of the versions it lacks, so what the user removed
    // of an older version stays removed. Versions rise within a part and
    // never pass the area's seedVersion (sim/simarea.h).
    void since(int version);

    // ---- for SimSeed ------------------------------------------------------

    // What one area's part of one version added: row indices per collection
    // (valid once the plan is complete: later parts only append) and files.
    struct Segment
    {
        QString area;
        int version = 1;
        std::map<QString, std::vector<int>> rows;
        std::vector<int> files;
    };
    // Rows pushed between beginPart and endPart belong to area's segments.
    void beginPart(const QString &area);
    void endPart();
    const std::vector<Segment> &segments() const { return m_segments; }

    const SimCollectionRegistry &collections() const { return m_collections; }
    // The rows of a registered collection, created on first use; null for a
    // name no area registered.
    SimSeedRowsBase *rowsOf(const QString &collection);
    // Null when the seed puts nothing into the collection.
    SimSeedRowsBase *findRows(const QString &collection) const;
    // Every collection the seed writes, by name.
    const std::map<QString, std::unique_ptr<SimSeedRowsBase>> &allRows() const { return m_rows; }
    // Passwords by index in the accounts' rows; accounts without one cannot log on.
    std::map<int, QString> &passwords() { return m_passwords; }
    // (user name, password) made here, for the account file.
    const std::vector<std::pair<QString, QString>> &generated() const { return m_generated; }
    // The user name of an account made by addAccount, by index in the accounts' rows.
    QString accountName(int index) const
    {
        const auto it = m_accountNames.find(index);
        return it == m_accountNames.end() ? QString() : it->second;
    }
    const std::vector<std::pair<QString, QByteArray>> &files() const { return m_files; }
    // What the areas' seed functions did wrong.
    const QStringList &errors() const { return m_errors; }

private:
    static QString generatePassword();
    void openSegment();
    void closeSegment();

    // What the plan held when the open segment began: per collection, the
    // explicit ids and how many rows had none; and the number of files.
    struct Snapshot
    {
        std::map<QString, std::pair<std::vector<int>, int>> rows;
        size_t files = 0;
    };

    const SimCollectionRegistry &m_collections;
    std::map<QString, std::unique_ptr<SimSeedRowsBase>> m_rows;
    std::vector<std::unique_ptr<SimSeedRowsBase>> m_rejected;
    std::map<int, QString> m_passwords;
    std::vector<std::pair<QString, QString>> m_generated;
    std::map<int, QString> m_accountNames;
    std::vector<std::pair<QString, QByteArray>> m_files;
    // By the name of a file copied: its last index and the indices of its copies.
    std::map<QString, std::pair<size_t, std::vector<size_t>>> m_copied;
    QStringList m_errors;
    std::vector<Segment> m_segments;
    QString m_partArea;
    int m_partVersion = 1;
    bool m_inPart = false;
    Snapshot m_snapshot;
};

// The highest id among seed rows (0 when none has one): where a seed numbers
// its rows on from those the areas before it put into the plan.
template<class T>
int simSeedMaxId(const std::vector<T> &rows)
{
    int id = 0;
    for (const T &row : rows)
        id = std::max(id, row.get_id());
    return id;
}
