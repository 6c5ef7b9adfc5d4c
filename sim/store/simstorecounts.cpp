// The kept counts beside the rows: which counts a written row is in,
// asked before and after a write, and the counts moved by the difference.

#include "sim/store/simstoredb_p.h"

std::optional<bool> SimStore::Private::holds(KeptCount &kept, int id)
{
    if (!kept.holds) {
        kept.holds = std::make_shared<QSqlQuery>(db);
        kept.holds->setForwardOnly(true);
        if (!kept.holds->prepare(kept.holdsSql))
            return std::nullopt;
    }
    ++lookups;
    ++lookupStatements;
    QSqlQuery &q = *kept.holds;
    int i = 0;
    for (const QVariant &v : kept.holdsBinds)
        q.bindValue(i++, v);
    q.bindValue(i, id);
    if (!q.exec())
        return std::nullopt;
    const bool in = q.next();
    q.finish();
    return in;
}

SimStore::Private::HoldsStatement *SimStore::Private::holdsStatement(const std::vector<QString> &keys)
{
    for (HoldsStatement &known : holdsStatements)
        if (known.keys == keys)
            return known.statement ? &known : nullptr;
    if (holdsStatements.size() >= kMaxHoldsStatements)
        holdsStatements.erase(holdsStatements.begin());
    HoldsStatement made;
    made.keys = keys;
    QString sql = QStringLiteral("SELECT ");
    for (size_t k = 0; k < keys.size(); ++k) {
        const auto it = counts.constFind(keys[k]);
        if (it == counts.constEnd())
            return nullptr;
        if (k)
            sql += QLatin1String(", ");
        sql += QLatin1String("EXISTS(") + it->holdsSql + QLatin1Char(')');
        made.binds += it->holdsBinds;
        made.idPositions.push_back(made.binds.size());
        made.binds << QVariant();
    }
    made.statement = std::make_unique<BatchStatement>(handle, sql);
    if (!made.statement->isValid()) {
        made.statement.reset(); // kept as such: asked one count at a time
    } else {
        // Bound once: SQLite keeps the values between runs, and a run binds
        // only the row's id.
        for (int pos = 0; pos < made.binds.size(); ++pos)
            made.statement->bindVariant(pos, made.binds.at(pos));
    }
    holdsStatements.push_back(std::move(made));
    return holdsStatements.back().statement ? &holdsStatements.back() : nullptr;
}

std::vector<std::optional<std::vector<bool>>> SimStore::Private::holdRows(const std::vector<QString> &keys,
                                                                          const std::vector<int> &ids)
{
    std::vector<std::optional<std::vector<bool>>> out(keys.size());
    HoldsStatement *together = keys.size() > 1 && !ids.empty() ? holdsStatement(keys) : nullptr;
    if (together) {
        std::vector<std::vector<bool>> in(keys.size());
        bool ok = true;
        for (const int id : ids) {
            for (const int pos : together->idPositions)
                together->statement->bindValue(pos, id);
            ++lookupStatements;
            lookups += keys.size();
            const std::optional<std::vector<int>> row = together->statement->row(int(keys.size()));
            if (!row) {
                ok = false;
                break;
            }
            for (size_t k = 0; k < keys.size(); ++k)
                in[k].push_back((*row)[k] != 0);
        }
        if (ok) {
            for (size_t k = 0; k < keys.size(); ++k)
                out[k] = std::move(in[k]);
            return out;
        }
        // Asked one at a time below, so that only a count that fails goes
        // (a list's temporary table dropped meanwhile, say).
        holdsStatements.clear();
    }
    for (size_t k = 0; k < keys.size(); ++k) {
        const auto it = counts.find(keys[k]);
        if (it == counts.end())
            continue;
        std::vector<bool> in;
        in.reserve(ids.size());
        for (const int id : ids) {
            const std::optional<bool> was = holds(*it, id);
            if (!was)
                break;
            in.push_back(*was);
        }
        if (in.size() == ids.size())
            out[k] = std::move(in);
    }
    return out;
}

SimStore::Private::HeldRows SimStore::Private::countsHolding(const QString &collection, const std::vector<int> &ids)
{
    HeldRows held;
    if (ids.size() > kFollowedRows) {
        forgetCounts(collection);
        return held;
    }
    std::vector<QString> keys;
    for (auto it = counts.begin(); it != counts.end();) {
        // A joined collection's row joins the list's row of its id
        // (filterOf), so it is asked of by that id as well.
        const bool over = it->collection == collection || it->joined == collection;
        if (over && it->holdsSql.isEmpty()) {
            it = counts.erase(it);
            continue;
        }
        if (over)
            keys.push_back(it.key());
        ++it;
    }
    // In one order, so that the same counts find the same statement.
    std::sort(keys.begin(), keys.end());
    std::vector<std::optional<std::vector<bool>>> in = holdRows(keys, ids);
    for (size_t k = 0; k < keys.size(); ++k) {
        if (in[k])
            held.emplace_back(keys[k], std::move(*in[k]));
        else
            counts.remove(keys[k]);
    }
    return held;
}

void SimStore::Private::followCounts(const QString &collection, const std::vector<int> &ids, const HeldRows &before,
                                     bool deleted)
{
    // Each count moves by the rows that came in or left; a list a row was
    // in, came into or moved in loses its pages' edges (the pages after it shift).
    const auto follow = [&](KeptCount &kept, const std::vector<bool> &was, const std::vector<bool> &now) {
        int moved = 0;
        bool touched = false;
        for (size_t i = 0; i < ids.size(); ++i) {
            moved += int(now[i]) - int(was[i]);
            touched = touched || now[i] || was[i];
        }
        kept.total += moved;
        if (touched)
            kept.edges.clear();
    };
    std::vector<QString> asked;
    std::vector<const std::vector<bool> *> askedWas;
    for (const auto &[key, in] : before) {
        const auto it = counts.find(key);
        if (it == counts.end())
            continue;
        // A deleted row is in no list of its own collection: nothing to ask.
        // (A list joining it keeps its own row, which may stay or go.)
        if (deleted && it->collection == collection) {
            follow(*it, in, std::vector<bool>(ids.size(), false));
            continue;
        }
        asked.push_back(key);
        askedWas.push_back(&in);
    }
    const std::vector<std::optional<std::vector<bool>>> now = holdRows(asked, ids);
    for (size_t k = 0; k < asked.size(); ++k) {
        const auto it = counts.find(asked[k]);
        if (it == counts.end())
            continue;
        if (now[k])
            follow(*it, *askedWas[k], *now[k]);
        else
            counts.erase(it);
    }
}
