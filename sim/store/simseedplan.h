#pragma once

// Everything one seed will write, gathered before the first write so that it
// can be checked whole. The areas' seed functions fill it (sim/handlers/<area>,
// seedBase and seedDemo); SimSeed checks and writes it.

#include "sim/store/simcollectionregistry.h"

#include <QtCore/QByteArray>
#include <QtCore/QDebug>
#include <QtCore/QString>
#include <QtCore/QStringList>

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
        m_generated.emplace_back(userName, password);
    }

    // A file for the server's file store; name is relative to it.
    void addFile(const QString &name, const QByteArray &data) { m_files.emplace_back(name, data); }

    // ---- for SimSeed ------------------------------------------------------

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
    const std::vector<std::pair<QString, QByteArray>> &files() const { return m_files; }
    // What the areas' seed functions did wrong.
    const QStringList &errors() const { return m_errors; }

private:
    static QString generatePassword();

    const SimCollectionRegistry &m_collections;
    std::map<QString, std::unique_ptr<SimSeedRowsBase>> m_rows;
    std::vector<std::unique_ptr<SimSeedRowsBase>> m_rejected;
    std::map<int, QString> m_passwords;
    std::vector<std::pair<QString, QString>> m_generated;
    std::vector<std::pair<QString, QByteArray>> m_files;
    QStringList m_errors;
};
