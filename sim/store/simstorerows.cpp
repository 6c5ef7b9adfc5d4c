// The store's rows: each written through with its keys and tags, singly
// or in batches, all or none.

#include "sim/store/simstoredb_p.h"

// Writes one row's keys in one statement, then brings the collection's flags, the kept counts and
// the tags into line. A failure on the tags comes after the keys went in and leaves the row half
// written: putRow undoes that through atomically, and checkRowKeys answers it by not storing the
// version.
bool SimStore::Private::writeKeys(const QString &collection, int id, const SimRowKeys &keys)
{
    // Taken before the statement runs, while the old keys are still stored; followCounts is handed
    // it once the new ones are in.
    const HeldRows held = countsHolding(collection, {id});
    QSqlQuery &q = *putKeys;
    q.bindValue(0, collection);
    q.bindValue(1, id);
    q.bindValue(2, timeValue(keys.time));
    q.bindValue(3, optionalValue(keys.type));
    q.bindValue(4, optionalValue(keys.status));
    q.bindValue(5, textValue(keys.channel));
    q.bindValue(6, optionalValue(keys.library));
    q.bindValue(7, optionalValue(keys.otherLibrary));
    q.bindValue(8, optionalValue(keys.scope));
    q.bindValue(9, textValue(keys.text));
    q.bindValue(10, textValue(keys.otherText));
    q.bindValue(11, optionalValue(keys.flag));
    // Unique tags are kept inside the keys row as one text. The other tags get a row each in the
    // loop below.
    q.bindValue(12, textValue(uniqueTagsText(keys.tags)));
    if (!q.exec()) {
        qWarning() << "sim store: cannot write the keys of row" << id << "of" << collection << q.lastError().text();
        return false;
    }
    RowKeysOf &of = rowKeys[collection];
    if (keys.time.isEmpty() && !of.untimed) {
        // The collection's lists no longer leave out rows without a time.
        of.untimed = true;
        forgetCounts(collection);
    }
    if (!keys.time.isEmpty()) {
        // A time that timeNumber can't read counts as text, so a row with a time sets exactly one
        // of the two kinds.
        const bool number = timeNumber(keys.time).has_value();
        noteTimes(collection, number, !number);
    }
    followCounts(collection, {id}, held);
    // The row's unique tags were replaced with its keys.
    forgetUniqueTags(collection, id);
    // The old tags go before the new ones are inserted: a row changed from a, b to b alone would
    // otherwise still be found under a. While tagged is false, no such tag is known for the
    // collection and the statement is saved.
    if (of.tagged && !dropTags(collection, id))
        return false;
    QSqlQuery &t = *putTag;
    for (const QString &tag : keys.tags) {
        if (isUniqueTag(tag))
            continue;
        // Set before the insert runs, so a later write of a row drops old tags even if this insert
        // fails.
        of.tagged = true;
        t.bindValue(0, collection);
        t.bindValue(1, tag);
        t.bindValue(2, id);
        if (!t.exec()) {
            qWarning() << "sim store: cannot write the tags of row" << id << "of" << collection << t.lastError().text();
            return false;
        }
    }
    rememberUniqueTags(collection, id, keys.tags);
    return true;
}

// Adds the row's unique tags to the copy in memory, if there is one. A collection that hasn't been
// loaded is left alone, since uniqueTagsOf reads it whole when first asked.
void SimStore::Private::rememberUniqueTags(const QString &collection, int id, const std::vector<QString> &tags)
{
    const auto mirror = uniqueTags.find(collection);
    if (mirror == uniqueTags.end())
        return;
    for (const QString &tag : tags) {
        // The two maps are kept in step: ids leads from a tag to its rows, ofRow from a row to its
        // tags. A tag listed twice is inserted once, so it enters ofRow once too.
        if (isUniqueTag(tag) && mirror->second.ids[tag].insert(id).second)
            mirror->second.ofRow[id].push_back(tag);
    }
}

bool SimStore::Private::dropTags(const QString &collection, int id)
{
    QSqlQuery &q = *deleteTags;
    q.bindValue(0, collection);
    q.bindValue(1, id);
    if (q.exec())
        return true;
    qWarning() << "sim store: cannot drop the tags of row" << id << "of" << collection << q.lastError().text();
    return false;
}

// Runs work so that its writes all stay or all go, in one of three ways. The outermost call opens
// a real transaction; a nested call with an undo runs work directly and calls undo on failure; a
// nested call without one uses a savepoint. What a nested call achieves still depends on the
// outermost commit.
bool SimStore::Private::atomically(const std::function<bool()> &work, const std::function<void()> &undo)
{
    if (transactionDepth == 0) {
        if (!db.transaction()) {
            qWarning() << "sim store: cannot begin a transaction:" << db.lastError().text();
            return work(); // each statement committed alone
        }
        // Raised while work runs, so that a call to atomically from inside it takes one of the
        // nested ways below instead of beginning a second transaction.
        ++transactionDepth;
        bool ok = false;
        try {
            ok = work();
        } catch (...) {
            // The depth is lowered before the exception goes on; left raised, it would make each
            // later call believe a transaction is open.
            --transactionDepth;
            db.rollback();
            throw;
        }
        --transactionDepth;
        // A failed commit falls through to the rollback, as a failed work does, and is reported as
        // false.
        if (ok && db.commit())
            return true;
        if (ok)
            qCritical() << "sim store: commit failed:" << db.lastError().text();
        db.rollback();
        return false;
    }
    // Only nested calls get here. At the outermost level the rollback does the job and undo isn't
    // called.
    if (undo) {
        if (work())
            return true;
        undo();
        return false;
    }
    if (!savepoint->exec()) {
        qWarning() << "sim store: cannot make a savepoint:" << savepoint->lastError().text();
        return false;
    }
    bool ok = false;
    try {
        ok = work();
    } catch (...) {
        // Rolling back to a savepoint undoes the writes but leaves the savepoint open, so it must
        // be released as well.
        rollbackToSavepoint->exec();
        releaseSavepoint->exec();
        throw;
    }
    if (!ok && !rollbackToSavepoint->exec())
        qCritical() << "sim store: cannot undo a failed write:" << rollbackToSavepoint->lastError().text();
    // Runs after success and failure alike. After success it merges the writes into the enclosing
    // transaction; after a rollback it only closes the savepoint.
    if (!releaseSavepoint->exec()) {
        qCritical() << "sim store: cannot release a savepoint:" << releaseSavepoint->lastError().text();
        return false;
    }
    return ok;
}

// Runs one kind of statement over count rows, in chunks of fixed sizes. For each row bind gets the
// position of its first value and its index in the whole list. Chunks already run stay when a
// later one fails, so callers wrap this in atomically.
bool SimStore::Private::runBatch(Batch kind, const QString &collection, size_t count,
                                 const std::function<void(BatchStatement &, int, size_t)> &bind)
{
    const BatchShape &shape = shapeOf(kind);
    if (!handle) {
        qWarning() << "sim store: no SQLite handle for a batch of" << collection;
        return false;
    }
    const QByteArray name = collection.toUtf8();
    size_t done = 0;
    while (done < count) {
        // Sizes 256, 64, 16, 4, 1, within the 999 values a statement may bind
        // in any SQLite.
        int n = 256;
        // The largest size that fits both the rows left and the value limit. With 12 columns and
        // one prefix value, 256 rows would need 3073 values, but 64 need 769. So 300 rows go as
        // four times 64, twice 16 and three times 4. A single row is tried whatever its width.
        while (n > 1 && (size_t(n) > count - done || n * shape.columns + shape.prefix > 999))
            n /= 4;
        // A prepared statement is kept for each kind and size, so repeated batches prepare nothing
        // new and a kind has at most five.
        auto found = batches.find({int(kind), n});
        if (found == batches.end()) {
            auto statement = std::make_unique<BatchStatement>(handle, batchSql(kind, n));
            if (!statement->isValid()) {
                qWarning() << "sim store: cannot prepare a batch:" << statement->error();
                return false;
            }
            found = batches.emplace(std::make_pair(int(kind), n), std::move(statement)).first;
        }
        BatchStatement &q = *found->second;
        int pos = 0;
        // Where the shape has a prefix, the collection is bound once, ahead of the rows, and
        // shared by the whole chunk.
        if (shape.prefix)
            q.bindUtf8(pos++, name);
        for (int i = 0; i < n; ++i, pos += shape.columns)
            bind(q, pos, done + size_t(i));
        if (!q.exec()) {
            qWarning() << "sim store: a batch of" << collection << "failed:" << q.lastError();
            return false;
        }
        done += size_t(n);
    }
    return true;
}

void SimStore::Private::noteTimes(const QString &collection, bool number, bool text)
{
    // A kept count stays right: its list's conditions follow each row
    // written, and a list's bounds of the other kind are another count.
    RowKeysOf &of = rowKeys[collection];
    // The flags are only ever turned on here; passing false leaves them as they were. checkRowKeys
    // is what works them out afresh.
    of.numberTimes = of.numberTimes || number;
    of.textTimes = of.textTimes || text;
}

// The batch form of writeKeys. It must run inside atomically, and replaced names the rows that had
// other keys before. Unlike writeKeys it leaves the unique tags in memory alone: putRows updates
// those after the commit.
bool SimStore::Private::writeKeysBatch(const QString &collection, const std::vector<std::pair<int, SimRowKeys>> &keys,
                                       const std::vector<int> &replaced)
{
    std::vector<int> ids;
    ids.reserve(keys.size());
    for (const auto &row : keys)
        ids.push_back(row.first);
    const HeldRows held = countsHolding(collection, ids);
    // Each row takes 12 values, from pos to pos + 11, in the same order as in writeKeys after the
    // collection.
    const bool written = runBatch(Batch::Keys, collection, keys.size(), [&](BatchStatement &q, int pos, size_t i) {
        const SimRowKeys &k = keys[i].second;
        q.bindValue(pos, keys[i].first);
        q.bindTime(pos + 1, k.time);
        q.bindValue(pos + 2, k.type);
        q.bindValue(pos + 3, k.status);
        q.bindTextOrNull(pos + 4, k.channel);
        q.bindValue(pos + 5, k.library);
        q.bindValue(pos + 6, k.otherLibrary);
        q.bindValue(pos + 7, k.scope);
        q.bindTextOrNull(pos + 8, k.text);
        q.bindTextOrNull(pos + 9, k.otherText);
        q.bindValue(pos + 10, k.flag);
        q.bindTextOrNull(pos + 11, uniqueTagsText(k.tags));
    });
    if (!written)
        return false;
    RowKeysOf &of = rowKeys[collection];
    if (!of.untimed
        && std::any_of(keys.begin(), keys.end(), [](const auto &row) { return row.second.time.isEmpty(); })) {
        of.untimed = true;
        forgetCounts(collection);
    }
    {
        // Gathered over the whole batch, because one batch can hold both kinds: times that read as
        // numbers and times that don't turn on both flags.
        bool number = false;
        bool text = false;
        for (const auto &row : keys) {
            if (row.second.time.isEmpty())
                continue;
            if (timeNumber(row.second.time))
                number = true;
            else
                text = true;
        }
        noteTimes(collection, number, text);
    }
    followCounts(collection, ids, held);
    // Only replaced rows can have old tags to drop; new rows have none. As in writeKeys, this
    // comes before the inserts.
    if (of.tagged && !replaced.empty()
        && !runBatch(Batch::DeleteTags, collection, replaced.size(),
                     [&](BatchStatement &q, int pos, size_t i) { q.bindValue(pos, replaced[i]); }))
        return false;
    // One entry for each row and tag, since the batch counts tags, not rows: two rows with 3 and 2
    // such tags give 5 entries. The pointers lead into keys, which must stay unchanged until the
    // batch has run.
    std::vector<std::pair<int, const QString *>> tags;
    for (const auto &[id, k] : keys) {
        for (const QString &tag : k.tags) {
            if (!isUniqueTag(tag))
                tags.emplace_back(id, &tag);
        }
    }
    if (tags.empty())
        return true;
    of.tagged = true;
    return runBatch(Batch::Tags, collection, tags.size(), [&](BatchStatement &q, int pos, size_t i) {
        q.bindValue(pos, *tags[i].second);
        q.bindValue(pos + 1, tags[i].first);
    });
}

void SimStore::Private::finishStatements()
{
    // An SQLite statement left partly read can keep its lock, so each one that has been made is
    // reset. It stays prepared and can be run again.
    for (std::optional<QSqlQuery> *q : {&putRow, &deleteRow, &readRows, &putKeys, &deleteKeys, &putTag, &deleteTags,
                                        &savepoint, &releaseSavepoint, &rollbackToSavepoint}) {
        if (*q)
            (*q)->finish();
    }
    // The batches' statements are reset after each run: they hold nothing.
}

// Takes a row out of the unique tags in memory. ofRow gives the row's tags directly, so the other
// tags needn't be searched.
void SimStore::Private::forgetUniqueTags(const QString &collection, int id)
{
    const auto mirror = uniqueTags.find(collection);
    if (mirror == uniqueTags.end())
        return;
    const auto row = mirror->second.ofRow.find(id);
    if (row == mirror->second.ofRow.end())
        return;
    for (const QString &tag : row->second) {
        const auto it = mirror->second.ids.find(tag);
        if (it == mirror->second.ids.end())
            continue;
        it->second.erase(id);
        // A tag with no rows left is removed, so ids doesn't fill up with tags that no row has.
        if (it->second.empty())
            mirror->second.ids.erase(it);
    }
    // Erased last, because the loop above reads the list held in this entry.
    mirror->second.ofRow.erase(row);
}

// Gives the collection's unique tags, loading them on first use. Null means the read failed, not
// that there are none: an empty result is kept as well and isn't read again. The pointer holds
// until the entry is erased, which a failed keyed putRow and a rebuild in checkRowKeys both do.
SimStore::Private::UniqueTags *SimStore::Private::uniqueTagsOf(const QString &collection)
{
    const auto found = uniqueTags.find(collection);
    if (found != uniqueTags.end())
        return &found->second;
    // One walk of the collection's keys, once.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!run(q, QStringLiteral("SELECT id, unique_tags FROM row_keys WHERE collection = ? AND unique_tags IS NOT NULL"),
             {collection}))
        return nullptr;
    UniqueTags loaded;
    while (q.next()) {
        const int id = q.value(0).toInt();
        forEachUniqueTag(q.value(1).toString(), [&](const QString &tag) {
            if (loaded.ids[tag].insert(id).second)
                loaded.ofRow[id].push_back(tag);
        });
    }
    return &uniqueTags.emplace(collection, std::move(loaded)).first->second;
}

// Writes the record alone and leaves its keys as they are. The form that takes the record calls
// this one and sees to the keys.
bool SimStoreRows::putRow(const QString &collection, int id, const QByteArray &cbor)
{
    if (!d->open)
        return false;
    d->assertThread();
    // Counted before the statement runs, so a failed write counts too.
    ++d->writes;
    QSqlQuery &q = *d->putRow;
    q.bindValue(0, collection);
    q.bindValue(1, id);
    q.bindValue(2, cbor);
    if (!q.exec()) {
        qWarning() << "sim store: cannot write row" << id << "of" << collection << q.lastError().text();
        return false;
    }
    return true;
}

bool SimStoreRows::deleteRow(const QString &collection, int id)
{
    if (!d->open)
        return false;
    d->assertThread();
    const bool keyed = d->rowKeys.count(collection) != 0;
    // Alone: the row with its keys and tags in one transaction, or nothing.
    if (keyed && d->transactionDepth == 0)
        return deleteRows(collection, {id});
    // Counted only on this path, since deleteRows adds its own rows. Inside an open transaction
    // the single statements suffice, as the enclosing transaction covers them.
    ++d->writes;
    return d->dropRow(collection, id, keyed);
}

// Deletes one row, then its keys and tags. The result speaks of the row alone: once that is gone,
// a failure on the keys or tags is logged and true is still returned. It is also the undo for a
// new row in putRow.
bool SimStore::Private::dropRow(const QString &collection, int id, bool keyed)
{
    const HeldRows held = keyed ? countsHolding(collection, {id}) : HeldRows();
    QSqlQuery &q = *deleteRow;
    q.bindValue(0, collection);
    q.bindValue(1, id);
    if (!q.exec()) {
        qWarning() << "sim store: cannot delete row" << id << "of" << collection << q.lastError().text();
        return false;
    }
    if (!keyed)
        return true;
    // The row is gone: keys left behind name no row and are skipped by the
    // lists that read them (and made again at the next start).
    forgetUniqueTags(collection, id);
    QSqlQuery &k = *deleteKeys;
    k.bindValue(0, collection);
    k.bindValue(1, id);
    if (!k.exec()) {
        qWarning() << "sim store: cannot delete the keys of row" << id << "of" << collection << k.lastError().text();
        // With the old keys still stored, the counts can't be followed row by row, so they are
        // dropped.
        forgetCounts(collection);
    } else {
        followCounts(collection, {id}, held, true);
    }
    if (rowKeys[collection].tagged)
        dropTags(collection, id);
    return true;
}

// Deletes the rows with their keys and tags, all or none. An empty list succeeds without opening a
// transaction.
bool SimStoreRows::deleteRows(const QString &collection, const std::vector<int> &ids)
{
    if (!d->open)
        return false;
    if (ids.empty())
        return true;
    d->assertThread();
    d->writes += ids.size();
    const auto keyed = d->rowKeys.find(collection);
    // One binder serves all three batches, because each of them takes just the id for a row.
    const auto bindId = [&](BatchStatement &q, int pos, size_t i) { q.bindValue(pos, ids[i]); };
    const SimStore::Private::HeldRows held =
            keyed == d->rowKeys.end() ? SimStore::Private::HeldRows() : d->countsHolding(collection, ids);
    const bool ok = d->atomically([&] {
        if (!d->runBatch(Batch::DeleteRecords, collection, ids.size(), bindId))
            return false;
        if (keyed == d->rowKeys.end())
            return true;
        return d->runBatch(Batch::DeleteKeys, collection, ids.size(), bindId)
               && (!keyed->second.tagged || d->runBatch(Batch::DeleteTags, collection, ids.size(), bindId));
    });
    if (!ok) {
        d->forgetCounts(collection);
        qWarning() << "sim store:" << ids.size() << "rows of" << collection << "not deleted";
        return false;
    }
    // Memory follows only after success, so a delete that was rolled back leaves the unique tags
    // matching what is stored.
    if (keyed != d->rowKeys.end()) {
        d->followCounts(collection, ids, held, true);
        for (const int id : ids)
            d->forgetUniqueTags(collection, id);
    }
    return true;
}

// Writes a record together with its keys. A null previous means a new row; otherwise it must be
// the record as stored, since its keys decide whether the keys are written at all and its content
// is what an undo puts back.
bool SimStoreRows::putRow(const QString &collection, int id, const QByteArray &cbor, const TelvarData &record,
                      const TelvarData *previous)
{
    const auto keyed = d->rowKeys.find(collection);
    if (keyed == d->rowKeys.end())
        return putRow(collection, id, cbor);
    if (!d->open)
        return false;
    const SimRowKeys keys = keyed->second.keysOf(record);
    // The stored keys are those of the stored record: one statement, the row.
    if (previous && sameKeys(keys, keyed->second.keysOf(*previous)))
        return putRow(collection, id, cbor);
    // Both or neither: a row without its keys would be missing from its lists.
    const bool ok = d->atomically([&] { return putRow(collection, id, cbor) && d->writeKeys(collection, id, keys); },
                                  [&] {
                                      // What the row held before, written back.
                                      const bool undone = previous
                                              ? putRow(collection, id, previous->toCbor())
                                                        && d->writeKeys(collection, id, keyed->second.keysOf(*previous))
                                              : d->dropRow(collection, id, true);
                                      // Reached only when the write failed within an enclosing
                                      // transaction. The undo goes through the same statements, so
                                      // it can fail too.
                                      if (!undone)
                                          qCritical() << "sim store: row" << id << "of" << collection
                                                      << "half written; its keys are made again at the next start";
                                  });
    if (!ok) {
        // The tags held in memory may have followed the undone write.
        d->uniqueTags.erase(collection);
        // writeKeys may already have moved the counts to keys that were then taken back.
        d->forgetCounts(collection);
        qWarning() << "sim store: row" << id << "of" << collection << "not written with its keys";
    }
    return ok;
}

// Writes the rows with their keys, all or none. In a collection with keys each row must carry its
// record, from which the keys are made.
bool SimStoreRows::putRows(const QString &collection, const std::vector<SimRowWrite> &rows)
{
    if (!d->open)
        return false;
    if (rows.empty())
        return true;
    d->assertThread();
    d->writes += rows.size();
    const auto keyed = d->rowKeys.find(collection);
    // The keys of new rows, and of updated ones whose keys changed.
    std::vector<std::pair<int, SimRowKeys>> keys;
    // A subset of the rows in keys. Given one new row, one with unchanged keys and one with
    // changed keys, keys holds two, replaced holds one, and all three records are written.
    std::vector<int> replaced;
    if (keyed != d->rowKeys.end()) {
        keys.reserve(rows.size());
        for (const SimRowWrite &row : rows) {
            SimRowKeys k = keyed->second.keysOf(*row.record);
            if (row.previous) {
                // Skips only the keys; the record itself still goes out with the batch below.
                if (sameKeys(k, keyed->second.keysOf(*row.previous)))
                    continue;
                replaced.push_back(row.id);
            }
            keys.emplace_back(row.id, std::move(k));
        }
    }
    const bool ok = d->atomically([&] {
        return d->runBatch(Batch::Records, collection, rows.size(),
                           [&](BatchStatement &q, int pos, size_t i) {
                               q.bindValue(pos, rows[i].id);
                               q.bindKept(pos + 1, rows[i].cbor);
                           })
               && (keys.empty() || d->writeKeysBatch(collection, keys, replaced));
    });
    if (!ok) {
        d->forgetCounts(collection);
        qWarning() << "sim store:" << rows.size() << "rows of" << collection << "not written";
        return false;
    }
    // The tags held in memory follow once the rows are written.
    const auto mirror = d->uniqueTags.find(collection);
    if (mirror != d->uniqueTags.end()) {
        // The old tags go first, then the new ones are added, so a tag that the row has lost
        // doesn't linger in memory.
        for (const int id : replaced)
            d->forgetUniqueTags(collection, id);
        for (const auto &[id, k] : keys) {
            for (const QString &tag : k.tags) {
                if (SimStore::Private::isUniqueTag(tag) && mirror->second.ids[tag].insert(id).second)
                    mirror->second.ofRow[id].push_back(tag);
            }
        }
    }
    return true;
}

// Sets how the collection's keys are made from a record. The version must change whenever keysOf
// gives different keys, or checkRowKeys would take the stored ones as current. The assertion works
// in debug builds only.
void SimStore::setRowKeysErased(const QString &collection, int version,
                                std::function<SimRowKeys(const TelvarData &)> keysOf)
{
    Q_ASSERT_X(d->tables.count(collection) == 0, "SimStore::setRowKeys", "keys given after the table was loaded");
    d->rowKeys[collection] = {version, std::move(keysOf)};
}

bool SimStore::hasRowKeys(const QString &collection) const
{
    return d->rowKeys.count(collection) != 0;
}

// Decides at load whether the stored keys can be used. They can if their number equals rows and
// their version matches; otherwise they are all deleted and made again from the records that
// visitAll passes.
void SimStoreRows::checkRowKeys(const QString &collection, int rows,
                            const std::function<void(const std::function<void(int, const TelvarData &)> &)> &visitAll)
{
    const auto keyed = d->rowKeys.find(collection);
    if (keyed == d->rowKeys.end() || !d->open)
        return;
    // The collection's keys version and the form the store writes keys in
    // (a store of another form makes them again, either way).
    const QString version = QStringLiteral("%1/%2").arg(keyed->second.version).arg(kRowKeysForm);
    // Stays at -1 if the query fails, which equals no row count and so leads to a rebuild.
    int stored = -1;
    {
        QSqlQuery q(d->db);
        q.prepare(QStringLiteral("SELECT COUNT(*), COUNT(time), COUNT(CASE WHEN typeof(time) = 'integer' THEN 1 END)"
                                 " FROM row_keys WHERE collection = ?"));
        q.addBindValue(collection);
        if (q.exec() && q.next()) {
            stored = q.value(0).toInt();
            const int timed = q.value(1).toInt();
            const int numbered = q.value(2).toInt();
            // COUNT(time) leaves out nulls. With 10 key rows, 8 having a time and 5 of those
            // integers, untimed is true (8 < 10), numberTimes is true and textTimes is true (5 <
            // 8).
            keyed->second.untimed = timed < stored;
            keyed->second.numberTimes = numbered > 0;
            keyed->second.textTimes = numbered < timed;
        }
    }
    if (stored == rows && m_store.meta(rowKeysMetaKey(collection)) == version) {
        QSqlQuery q(d->db);
        q.prepare(QStringLiteral("SELECT 1 FROM row_tags WHERE collection = ? LIMIT 1"));
        q.addBindValue(collection);
        // A failed query counts as tagged: at worst that costs needless deletes, while a wrong
        // false would leave old tags in place.
        keyed->second.tagged = !q.exec() || q.next();
        return;
    }
    // A failure here leaves the keys incomplete; the count no longer matches,
    // so the next load tries again.
    d->forgetCounts(collection);
    transaction([&] {
        QSqlQuery q(d->db);
        q.prepare(QStringLiteral("DELETE FROM row_keys WHERE collection = ?"));
        q.addBindValue(collection);
        bool ok = q.exec();
        q.prepare(QStringLiteral("DELETE FROM row_tags WHERE collection = ?"));
        q.addBindValue(collection);
        ok = ok && q.exec();
        d->uniqueTags.erase(collection);
        // Both tables are now empty for the collection, so the flags start from nothing and
        // writeKeys turns them on again as the rows come.
        keyed->second.tagged = false;
        keyed->second.untimed = false;
        keyed->second.numberTimes = false;
        keyed->second.textTimes = false;
        visitAll([&](int id, const TelvarData &record) {
            // After the first failure the remaining rows are still visited, but nothing more is
            // written.
            ok = ok && d->writeKeys(collection, id, keyed->second.keysOf(record));
        });
        // Stored last, and only when each row's keys were written, so that a partial rebuild isn't
        // marked with the new version.
        if (ok)
            m_store.setMeta(rowKeysMetaKey(collection), version);
    });
}
