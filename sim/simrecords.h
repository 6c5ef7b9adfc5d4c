#pragma once

// Generic list, add, modify, delete and page handlers of one stored record
// type. An area describes the type once (SimRecords: its collection, the
// scope a record is seen in, what a valid record is, who may do what to it,
// what to tell whom after a change) and its handlers become one call each;
// sim/handlers/README.md has a whole example.
//
// The steps, in this order (a step whose hook is null passes):
//   list    records out of scope are left out; the rest as view shows them;
//   add     check, may(Add) on the new record, validate, the request's own
//           validate (SimWith), complete, scope of the new record (NoRight);
//           insert, the request's store, done, notice, after;
//   modify  check, unknown id (NotFound), scope of the stored record,
//           may(Modify) on it, validate, the request's validate, complete,
//           scope of the new record; update, store, done, notice, after;
//   remove  1 to maxBatch ids (when set, else InvalidParam); per id in
//           ascending order: unknown id (NotFound), scope, may(Delete),
//           guard; nothing is removed unless every id passes; then each is
//           removed with its notice, and after sees them all (simCheckIds
//           makes the same checks for other actions on listed records).
// A write and what the request's store writes with it go in one
// transaction; when store fails, the record's write is undone (Failed).
// The right the request needs (signed in, admin, a page) is the
// registration's, checked before the handler runs (sim/simrights.h).

#include "dm/telvarenums.h"
#include "message/telvarerrorcode.h"
#include "sim/simhandlers.h"
#include "sim/simscope.h"
#include "sim/store/simpage.h"
#include "sim/store/simstore.h"

#include <QtCore/QString>

#include <algorithm>
#include <functional>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

namespace simrecords_detail {
// Keeps a parameter out of template argument deduction (a lambda there).
template<class T>
struct Same
{
    using type = T;
};
} // namespace simrecords_detail

template<class T>
struct SimRecords
{
    QString collection;
    // Optional (null: the session sees every record): 0 when the session
    // sees the record; else the refusal: NoRight, or NotFound when what the
    // record hangs on is gone (or when an unseen record must read as unknown).
    std::function<int(const SimScope &, const T &)> scope = nullptr;
    // Optional: 0 when the record may be stored, else the refusal.
    // stored is the record it replaces, null when adding.
    std::function<int(SimContext &, const T &record, const T *stored)> validate = nullptr;
    // Optional: sets what the server owns before the record is written
    // (codes it derives, fields a change keeps); 0 or a refusal.
    std::function<int(SimContext &, T &record, const T *stored)> complete = nullptr;
    // Optional: after each change, with the record as stored (as it was,
    // for a delete).
    std::function<void(SimContext &, TelvarOperatorType, const T &)> notice = nullptr;

    // Optional: the record's own fields, first of all in an add and a
    // change (before the stored record is looked up); 0 or the refusal.
    std::function<int(SimContext &, const T &record)> check = nullptr;
    // Optional: the session's right to an operation on a record (the new
    // record of an add, the stored one of a change or a delete): 0, or the
    // refusal. Rights held per record: a library's bits, "below my role".
    // scope is the request's (built once: library rights are read once).
    std::function<int(SimContext &, const SimScope &scope, TelvarOperatorType, const T &)> may = nullptr;
    // Optional, deletes: 0 when the record may go together with the other
    // ids of the request (batch: every id named), else the refusal: what
    // still holds it (children, users), protected records, oneself.
    std::function<int(SimContext &, const T &record, const std::set<int> &batch)> guard = nullptr;
    // Optional: the record as answers show it (lists, pages): no secret
    // (a password), what the user sees of it now (a layout's channels).
    std::function<T(SimContext &, const T &)> view = nullptr;
    // Optional: after a request's changes are written and noticed, with
    // every record it changed (as it was, for a delete): what follows from
    // the change (ending the sessions of a changed user, follow-up notices,
    // records kept beside this one).
    std::function<void(SimContext &, TelvarOperatorType, const std::vector<T> &)> after = nullptr;
    // Optional: the record's indexed key (its owner, its library), which a
    // list query may name (SimListQuery::keys). Lists scan the table today;
    // a store that indexes the key answers such a query without the scan.
    std::function<int(const T &)> key = nullptr;
    // Deletes name 1 to maxBatch ids (else InvalidParam); 0: any number,
    // none included.
    int maxBatch = 0;

    SimTable<T> &table(SimContext &ctx) const { return ctx.store.table<T>(collection); }
    T shown(SimContext &ctx, const T &record) const { return view ? view(ctx, record) : record; }
};

// What one request adds to its type's rules, for a request whose other
// fields go with the record (a role's grants, a user's password): its own
// checks, what it writes beside the record, its answer. Each may be null.
template<class T>
struct SimWith
{
    SimWith() = default;
    // The common case: the answer alone (the new record's id).
    template<class F, class = std::enable_if_t<std::is_invocable_v<F, const T &>>>
    SimWith(F answer) : done(std::move(answer))
    {
    }
    SimWith(std::function<int(const T &, const T *)> validate, std::function<bool(T &, const T *)> store,
            std::function<void(const T &)> done = nullptr)
        : validate(std::move(validate)), store(std::move(store)), done(std::move(done))
    {
    }

    // After the type's validate, before complete: 0 or the refusal.
    std::function<int(const T &record, const T *stored)> validate;
    // Right after the record is written, in the same transaction: writes
    // what goes with it (may change the record and update it); false undoes
    // the record's write and answers Failed.
    std::function<bool(T &record, const T *stored)> store;
    // After success, before the notices: with the record as stored.
    std::function<void(const T &record)> done;
};

// The records the session sees that also match where, in id order, as the
// view shows them.
template<class T, class Where>
std::vector<T> simList(SimContext &ctx, const SimRecords<T> &records, Where where)
{
    const SimScope scope(ctx);
    std::vector<T> out = records.table(ctx).select(
            [&](const T &r) { return where(r) && (!records.scope || records.scope(scope, r) == 0); });
    if (records.view) {
        for (T &r : out)
            r = records.view(ctx, r);
    }
    return out;
}

template<class T>
std::vector<T> simList(SimContext &ctx, const SimRecords<T> &records)
{
    return simList(ctx, records, [](const T &) { return true; });
}

// One page of a list: what a list request asks of a record type.
template<class T>
struct SimListQuery
{
    // Records whose key (SimRecords::key) is one of these; empty: any.
    std::vector<int> keys = {};
    // Records that match besides; null: any.
    std::function<bool(const T &)> where = nullptr;
    int pageNo = 1;   // from 1
    int pageSize = 0; // <= 0: everything in one page
};

// The page of the records the session sees that match the query, in id
// order, with the counts of them all; only the page's records are copied
// and viewed.
template<class T>
SimPage<T> simListPage(SimContext &ctx, const SimRecords<T> &records, const SimListQuery<T> &query)
{
    const SimScope scope(ctx);
    std::vector<const T *> hits;
    records.table(ctx).forEach([&](const T &r) {
        if (!query.keys.empty()
            && (!records.key || std::find(query.keys.begin(), query.keys.end(), records.key(r)) == query.keys.end()))
            return;
        if ((!query.where || query.where(r)) && (!records.scope || records.scope(scope, r) == 0))
            hits.push_back(&r);
    });
    const SimPage<const T *> found = simPage(hits, query.pageNo, query.pageSize);
    SimPage<T> page;
    page.pageNo = found.pageNo;
    page.pageSize = found.pageSize;
    page.pageCount = found.pageCount;
    page.totalCount = found.totalCount;
    for (const T *r : found.items)
        page.items.push_back(records.shown(ctx, *r));
    return page;
}

namespace simrecords_detail {

// Writes the record and what the request stores with it, in one
// transaction; undoes the record's write when the request's store fails.
template<class T>
int write(SimContext &ctx, const SimRecords<T> &records, T &record, const typename Same<T>::type *stored,
          const SimWith<T> &with)
{
    SimTable<T> &table = records.table(ctx);
    int code = 0;
    ctx.store.transaction([&] {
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

// The steps of an add (stored null) and a change up to the write.
template<class T>
int admit(SimContext &ctx, const SimRecords<T> &records, const SimScope &scope, T &record,
          const typename Same<T>::type *stored, const SimWith<T> &with)
{
    if (records.validate) {
        if (const int code = records.validate(ctx, record, stored))
            return code;
    }
    if (with.validate) {
        if (const int code = with.validate(record, stored))
            return code;
    }
    if (records.complete) {
        if (const int code = records.complete(ctx, record, stored))
            return code;
    }
    return records.scope ? records.scope(scope, record) : 0;
}

template<class T>
void changed(SimContext &ctx, const SimRecords<T> &records, TelvarOperatorType type, const T &record,
             const SimWith<T> &with)
{
    if (with.done)
        with.done(record);
    if (records.notice)
        records.notice(ctx, type, record);
    if (records.after)
        records.after(ctx, type, {record});
}

} // namespace simrecords_detail

// Stores a new record (its id is the store's) and tells who sees it.
template<class T>
int simAdd(SimContext &ctx, const SimRecords<T> &records, T record,
           const SimWith<typename simrecords_detail::Same<T>::type> &with = {})
{
    if (records.check) {
        if (const int code = records.check(ctx, record))
            return code;
    }
    const SimScope scope(ctx);
    if (records.may) {
        if (const int code = records.may(ctx, scope, TelvarOperatorAdd, record))
            return code;
    }
    if (const int code = simrecords_detail::admit(ctx, records, scope, record, nullptr, with))
        return code;
    record.id = telvar::kUnsetInt;
    if (const int code = simrecords_detail::write(ctx, records, record, nullptr, with))
        return code;
    simrecords_detail::changed(ctx, records, TelvarOperatorAdd, record, with);
    return 0;
}

// Replaces the stored record of the same id.
template<class T>
int simModify(SimContext &ctx, const SimRecords<T> &records, T record,
              const SimWith<typename simrecords_detail::Same<T>::type> &with = {})
{
    if (records.check) {
        if (const int code = records.check(ctx, record))
            return code;
    }
    const T *found = records.table(ctx).find(record.id);
    if (!found)
        return TelvarError::NotFound;
    const T stored = *found;
    const SimScope scope(ctx);
    if (records.scope) {
        if (const int code = records.scope(scope, stored))
            return code;
    }
    if (records.may) {
        if (const int code = records.may(ctx, scope, TelvarOperatorModify, stored))
            return code;
    }
    if (const int code = simrecords_detail::admit(ctx, records, scope, record, &stored, with))
        return code;
    if (const int code = simrecords_detail::write(ctx, records, record, &stored, with))
        return code;
    simrecords_detail::changed(ctx, records, TelvarOperatorModify, record, with);
    return 0;
}

// The checks of a request that names stored records by id (a delete, or an
// action on each, op): 1 to maxBatch ids when set (else InvalidParam); per
// id in ascending order, an id listed twice once: unknown id (NotFound),
// scope, may(op), and for a delete the guard. 0 when every id passes.
template<class T>
int simCheckIds(SimContext &ctx, const SimRecords<T> &records, const std::vector<int> &listed,
                TelvarOperatorType op = TelvarOperatorDelete)
{
    if (records.maxBatch > 0 && (listed.empty() || listed.size() > size_t(records.maxBatch)))
        return TelvarError::InvalidParam;
    SimTable<T> &table = records.table(ctx);
    const std::set<int> ids(listed.begin(), listed.end());
    const SimScope scope(ctx);
    for (int id : ids) {
        const T *stored = table.find(id);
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
template<class T>
int simRemove(SimContext &ctx, const SimRecords<T> &records, const std::vector<int> &listed,
              const std::function<void(const std::vector<typename simrecords_detail::Same<T>::type> &)> &removed =
                      nullptr)
{
    if (const int code = simCheckIds(ctx, records, listed))
        return code;
    SimTable<T> &table = records.table(ctx);
    const std::set<int> ids(listed.begin(), listed.end());
    std::vector<T> gone;
    bool written = true;
    ctx.store.transaction([&] {
        for (int id : ids) {
            const T record = *table.find(id);
            if (table.remove(id))
                gone.push_back(record);
            else
                written = false;
        }
        if (removed)
            removed(gone);
        if (records.notice) {
            for (const T &r : gone)
                records.notice(ctx, TelvarOperatorDelete, r);
        }
        if (records.after && !gone.empty())
            records.after(ctx, TelvarOperatorDelete, gone);
    });
    return written ? 0 : int(TelvarError::Failed);
}

namespace simrecords_detail {

template<class Resp, class = void>
struct HasPageSize : std::false_type
{
};
template<class Resp>
struct HasPageSize<Resp, std::void_t<decltype(std::declval<Resp &>().set_page_size(0))>> : std::true_type
{
};
} // namespace simrecords_detail

// Puts a page's numbers into a list response: page_no, page_count,
// total_count, and page_size where the response has one.
template<class Resp, class T>
void simAnswerPage(Resp &resp, const SimPage<T> &page)
{
    resp.set_page_no(page.pageNo);
    resp.set_page_count(page.pageCount);
    resp.set_total_count(page.totalCount);
    if constexpr (simrecords_detail::HasPageSize<Resp>::value)
        resp.set_page_size(page.pageSize);
}
