#pragma once

// The changes of a SimRecords type: add, modify, put, save, the batch adds
// and the removals, each through the steps simrecords.h lists, in that
// order. simrecords.h includes this header at its end, so a handler
// includes that one alone.

#include "sim/simrecords.h"

namespace simrecordchanges {

// 0 when no other stored row holds one of the record's unique keys, else
// that key's refusal.
template<class Row, class Wire>
int uniqueKeysFree(SimContext &ctx, const SimRecords<Row, Wire> &records, const Row &record, int ownId)
{
    for (size_t i = 0; i < records.unique.size(); ++i) {
        const QString text = records.unique[i].of(record);
        if (text.isEmpty())
            continue;
        for (const int id : ctx.store.idsTagged(records.collection, records.uniqueTag(i, text), 2)) {
            if (id != ownId)
                return records.unique[i].refusal;
        }
    }
    return 0;
}

// Writes the record and what the request stores with it, in one
// transaction, once its unique keys are found free; undoes the record's
// write when the request's store fails.
template<class Row, class Wire>
int write(SimContext &ctx, const SimRecords<Row, Wire> &records, Row &record,
          const typename simrecords_detail::Same<Row>::type *stored, const SimWith<Row> &with)
{
    SimTable<Row> &table = records.table(ctx);
    int code = 0;
    ctx.store.transaction([&] {
        if ((code = uniqueKeysFree(ctx, records, record, stored ? stored->id : record.id)))
            return;
        if (stored ? !table.update(record) : table.insert(record) < 0) {
            code = TelvarError::Failed;
            return;
        }
        if (with.store && !with.store(record, stored)) {
            if (stored)
                table.update(*stored);
            else
                table.remove(record.id);
            code = TelvarError::Failed;
        }
    });
    return code;
}

// 0 when the record's parent is stored and seen (or the type has none).
template<class Row, class Wire>
int parentSeen(SimContext &ctx, const SimRecords<Row, Wire> &records, const SimScope &scope, const Row &record)
{
    if (!records.parent.of || !records.parent.seen)
        return 0;
    return records.parent.seen(ctx.store, scope, records.parent.of(record));
}

// The steps of an add (stored null) and a change before its unique keys
// are looked up: the parent seen, validate, the request's own check,
// complete.
template<class Row, class Wire>
int admitRecord(SimContext &ctx, const SimRecords<Row, Wire> &records, const SimScope &scope, Row &record,
                const typename simrecords_detail::Same<Row>::type *stored, const SimWith<Row> &with)
{
    if (const int code = parentSeen(ctx, records, scope, record))
        return code;
    if (records.validate) {
        if (const int code = records.validate(ctx, record, stored))
            return code;
    }
    if (with.validate) {
        if (const int code = with.validate(record, stored))
            return code;
    }
    return records.complete ? records.complete(ctx, record, stored) : 0;
}

// The steps after the unique keys: whether the record fits beside the
// stored ones, and whether the session sees it.
template<class Row, class Wire>
int admitPlace(SimContext &ctx, const SimRecords<Row, Wire> &records, const SimScope &scope, const Row &record,
               const typename simrecords_detail::Same<Row>::type *stored)
{
    if (records.fits) {
        if (const int code = records.fits(ctx, record, stored))
            return code;
    }
    return records.scope ? records.scope(scope, record) : 0;
}

// The steps of an add (stored null) and a change up to the write.
template<class Row, class Wire>
int admit(SimContext &ctx, const SimRecords<Row, Wire> &records, const SimScope &scope, Row &record,
          const typename simrecords_detail::Same<Row>::type *stored, const SimWith<Row> &with)
{
    if (const int code = admitRecord(ctx, records, scope, record, stored, with))
        return code;
    if (const int code = uniqueKeysFree(ctx, records, record, stored ? stored->id : int(telvar::kUnsetInt)))
        return code;
    return admitPlace(ctx, records, scope, record, stored);
}

template<class Row, class Wire>
void changed(SimContext &ctx, const SimRecords<Row, Wire> &records, TelvarOperatorType type, const Row &record,
             const SimWith<Row> &with)
{
    if (with.done)
        with.done(record);
    if (records.notice)
        records.notice(ctx, type, record);
    if (records.after)
        records.after(ctx, type, {record});
}

// The request's record checked and made a row: a row as it is (a handler
// that built it), a wire record by check and fromWire.
template<class Row, class Wire, class In>
int rowOf(SimContext &ctx, const SimRecords<Row, Wire> &records, const In &in,
          const typename simrecords_detail::Same<Row>::type *stored, Row &row, bool checked = false)
{
    if constexpr (std::is_same_v<In, Wire>) {
        if (records.check && !checked) {
            if (const int code = records.check(ctx, in))
                return code;
        }
        if (records.fromWire)
            return records.fromWire(ctx, in, stored, row);
        if constexpr (std::is_same_v<Row, Wire>) {
            row = in;
            return 0;
        } else {
            return TelvarError::Failed; // a Row that is not Wire needs fromWire
        }
    } else {
        static_assert(std::is_same_v<In, Row>, "a record of the type's Row or Wire");
        row = in;
        return 0;
    }
}

template<class Row, class Wire, class In>
int idOf(const SimRecords<Row, Wire> &records, const In &in)
{
    if constexpr (std::is_same_v<In, Wire>) {
        if (records.idOf)
            return records.idOf(in);
    }
    if constexpr (simrecords_detail::HasId<In>::value)
        return in.id;
    else
        return telvar::kUnsetInt;
}

template<class Row, class Wire>
int add(SimContext &ctx, const SimRecords<Row, Wire> &records, Row row, bool keepId, const SimWith<Row> &with)
{
    const SimScope scope(ctx);
    if (records.may) {
        if (const int code = records.may(ctx, scope, TelvarOperatorAdd, row))
            return code;
    }
    if (const int code = admit(ctx, records, scope, row, nullptr, with))
        return code;
    if (!keepId)
        row.id = telvar::kUnsetInt;
    if (const int code = write(ctx, records, row, nullptr, with))
        return code;
    changed(ctx, records, TelvarOperatorAdd, row, with);
    return 0;
}

template<class Row, class Wire, class In>
int modify(SimContext &ctx, const SimRecords<Row, Wire> &records, const In &in, const Row &stored,
           const SimWith<Row> &with, bool checked)
{
    const SimScope scope(ctx);
    if (records.scope) {
        if (const int code = records.scope(scope, stored))
            return code;
    }
    if (records.may) {
        if (const int code = records.may(ctx, scope, TelvarOperatorModify, stored))
            return code;
    }
    Row row;
    if (const int code = rowOf(ctx, records, in, &stored, row, checked))
        return code;
    row.id = stored.id;
    if (const int code = admit(ctx, records, scope, row, &stored, with))
        return code;
    if (const int code = write(ctx, records, row, &stored, with))
        return code;
    changed(ctx, records, TelvarOperatorModify, row, with);
    return 0;
}

} // namespace simrecordchanges

// 0 when no stored row other than ownId's holds one of the record's unique
// keys, else that key's refusal: for a type whose checks answer a clash in
// their own order, before its other fields' refusals (the write checks
// again in its transaction).
template<class Row, class Wire>
int simUniqueFree(SimContext &ctx, const SimRecords<Row, Wire> &records, const Row &record, int ownId)
{
    return simrecordchanges::uniqueKeysFree(ctx, records, record, ownId);
}

// ---- changes ---------------------------------------------------------------

// Stores a new record (its id is the store's) and tells who sees it. in is
// the request's record (Wire, made a row by fromWire) or a row the handler
// built (Row: the parent the request names, its fields as stored).
template<class Row, class Wire, class In>
int simAdd(SimContext &ctx, const SimRecords<Row, Wire> &records, const In &in,
           const SimWith<typename simrecords_detail::Same<Row>::type> &with = {})
{
    Row row;
    if (const int code = simrecordchanges::rowOf(ctx, records, in, nullptr, row))
        return code;
    return simrecordchanges::add(ctx, records, std::move(row), false, with);
}

// Replaces the stored record of the same id (a wire record's: idOf).
template<class Row, class Wire, class In>
int simModify(SimContext &ctx, const SimRecords<Row, Wire> &records, const In &in,
              const SimWith<typename simrecords_detail::Same<Row>::type> &with = {})
{
    if constexpr (std::is_same_v<In, Wire>) {
        if (records.check) {
            if (const int code = records.check(ctx, in))
                return code;
        }
    }
    const Row *found = records.table(ctx).find(simrecordchanges::idOf(records, in));
    if (!found)
        return TelvarError::NotFound;
    const Row stored = *found;
    return simrecordchanges::modify(ctx, records, in, stored, with, true);
}

// Stores the record under the id it names (one record per parent, id = the
// parent's): a change of the stored record of that id, else an add that
// keeps the id.
template<class Row, class Wire, class In>
int simPut(SimContext &ctx, const SimRecords<Row, Wire> &records, const In &in,
           const SimWith<typename simrecords_detail::Same<Row>::type> &with = {})
{
    const int id = simrecordchanges::idOf(records, in);
    if (id <= 0)
        return TelvarError::InvalidParam;
    if (const Row *found = records.table(ctx).find(id)) {
        const Row stored = *found;
        return simrecordchanges::modify(ctx, records, in, stored, with, false);
    }
    Row row;
    if (const int code = simrecordchanges::rowOf(ctx, records, in, nullptr, row))
        return code;
    row.id = id;
    return simrecordchanges::add(ctx, records, std::move(row), true, with);
}

// Stores the record in the place of the stored one that holds its first
// unique key (one per user and channel): a change of that one, else an add.
template<class Row, class Wire, class In>
int simSave(SimContext &ctx, const SimRecords<Row, Wire> &records, const In &in,
            const SimWith<typename simrecords_detail::Same<Row>::type> &with = {})
{
    Row row;
    if (const int code = simrecordchanges::rowOf(ctx, records, in, nullptr, row))
        return code;
    const Row *found = records.unique.empty() ? nullptr : simFind(ctx, records, 0, records.unique.front().of(row));
    if (!found)
        return simrecordchanges::add(ctx, records, std::move(row), false, with);
    const Row stored = *found;
    return simrecordchanges::modify(ctx, records, row, stored, with, true);
}

// Stores new records all or none (a batch of a list): each passes an add's
// steps and the unique keys, against the store and the batch's others, in
// the order given, the first refusal answering; whole, when given, then
// judges the batch (a capacity). The store's unique keys are looked up for
// the whole batch at once (a few queries of the tags' index, however large
// the collection). One transaction writes them, in a few statements of many
// rows each, all or none: when the store cannot write one, or the request's
// store fails for one, none stays (Failed); done and notice follow for each,
// after once with all.
template<class Row, class Wire, class In>
int simAddAll(SimContext &ctx, const SimRecords<Row, Wire> &records, const std::vector<In> &ins,
              const std::function<int(const std::vector<typename simrecords_detail::Same<Row>::type> &)> &whole =
                      nullptr,
              const SimWith<typename simrecords_detail::Same<Row>::type> &with = {})
{
    const SimScope scope(ctx);
    std::vector<Row> rows;
    rows.reserve(ins.size());
    // Up to the first row an add's own steps refuse (its code answers unless
    // a row before it is refused by a key).
    int refused = 0;
    for (const In &in : ins) {
        Row row;
        refused = simrecordchanges::rowOf(ctx, records, in, nullptr, row);
        if (!refused && records.may)
            refused = records.may(ctx, scope, TelvarOperatorAdd, row);
        if (!refused)
            refused = simrecordchanges::admitRecord(ctx, records, scope, row, nullptr, with);
        if (refused)
            break;
        rows.push_back(std::move(row));
    }
    // Each row's unique keys, made once: texts[i][r] is key i of row r.
    std::vector<std::vector<QString>> texts(records.unique.size());
    std::vector<std::map<QString, int>> stored(records.unique.size());
    for (size_t i = 0; i < records.unique.size(); ++i) {
        std::vector<QString> tags;
        tags.reserve(rows.size());
        texts[i].reserve(rows.size());
        for (const Row &row : rows) {
            texts[i].push_back(records.unique[i].of(row));
            if (!texts[i].back().isEmpty())
                tags.push_back(records.uniqueTag(i, texts[i].back()));
        }
        stored[i] = ctx.store.firstIdsTagged(records.collection, tags);
    }
    std::vector<std::set<QString>> claimed(records.unique.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        Row &row = rows[r];
        for (size_t i = 0; i < records.unique.size(); ++i) {
            const QString &text = texts[i][r];
            if (!text.isEmpty() && (stored[i].count(records.uniqueTag(i, text)) || !claimed[i].insert(text).second))
                return records.unique[i].refusal;
        }
        if (const int code = simrecordchanges::admitPlace(ctx, records, scope, row, nullptr))
            return code;
        row.id = telvar::kUnsetInt;
    }
    if (refused)
        return refused;
    if (whole) {
        if (const int code = whole(rows))
            return code;
    }
    SimTable<Row> &table = records.table(ctx);
    bool ok = true;
    const bool committed = ctx.store.transaction([&] {
        if (!table.insertAll(rows)) {
            ok = false;
            return;
        }
        for (Row &row : rows) {
            if (with.store && !with.store(row, nullptr)) {
                ok = false;
                break;
            }
        }
        if (!ok) {
            // None of the batch stays: the records written go again.
            std::vector<int> ids;
            ids.reserve(rows.size());
            for (const Row &row : rows)
                ids.push_back(row.id);
            table.removeAll(ids);
        }
    });
    if (!committed || !ok)
        return TelvarError::Failed;
    for (const Row &row : rows) {
        if (with.done)
            with.done(row);
        if (records.notice)
            records.notice(ctx, TelvarOperatorAdd, row);
    }
    if (records.after && !rows.empty())
        records.after(ctx, TelvarOperatorAdd, rows);
    return 0;
}

// The checks of a request that names stored records by id (a delete, or an
// action on each, op): 1 to maxBatch ids when set (else InvalidParam); per
// id in ascending order, an id listed twice once: unknown id (NotFound),
// scope, may(op), and for a delete the guard. 0 when every id passes.
template<class Row, class Wire>
int simCheckIds(SimContext &ctx, const SimRecords<Row, Wire> &records, const std::vector<int> &listed,
                TelvarOperatorType op = TelvarOperatorDelete)
{
    if (records.maxBatch > 0 && (listed.empty() || listed.size() > size_t(records.maxBatch)))
        return TelvarError::InvalidParam;
    SimTable<Row> &table = records.table(ctx);
    const std::set<int> ids(listed.begin(), listed.end());
    const SimScope scope(ctx);
    for (int id : ids) {
        const Row *stored = table.find(id);
        if (!stored)
            return TelvarError::NotFound;
        if (records.scope) {
            if (const int code = records.scope(scope, *stored))
                return code;
        }
        if (records.may) {
            if (const int code = records.may(ctx, scope, op, *stored))
                return code;
        }
        if (records.guard && op == TelvarOperatorDelete) {
            if (const int code = records.guard(ctx, *stored, ids))
                return code;
        }
    }
    return 0;
}

// Removes every listed record (an id listed twice counts once), or none when
// one is refused. removed, when given, gets the records as they were.
template<class Row, class Wire>
int simRemove(SimContext &ctx, const SimRecords<Row, Wire> &records, const std::vector<int> &listed,
              const std::function<void(const std::vector<typename simrecords_detail::Same<Row>::type> &)> &removed =
                      nullptr)
{
    if (const int code = simCheckIds(ctx, records, listed))
        return code;
    SimTable<Row> &table = records.table(ctx);
    const std::set<int> ids(listed.begin(), listed.end());
    std::vector<Row> gone;
    bool written = true;
    ctx.store.transaction([&] {
        gone.reserve(ids.size());
        for (int id : ids)
            gone.push_back(*table.find(id));
        // All or none, in a few statements however many ids.
        if (!table.removeAll(std::vector<int>(ids.begin(), ids.end()))) {
            gone.clear();
            written = false;
            return;
        }
        for (const auto &removeChildren : records.removeWith) {
            if (!removeChildren(ctx.store, std::vector<int>(ids.begin(), ids.end())))
                written = false;
        }
        if (removed)
            removed(gone);
        if (records.notice) {
            for (const Row &r : gone)
                records.notice(ctx, TelvarOperatorDelete, r);
        }
        if (records.after && !gone.empty())
            records.after(ctx, TelvarOperatorDelete, gone);
    });
    return written ? 0 : int(TelvarError::Failed);
}
