#pragma once

// Generic list, add, modify, delete and page handlers of one stored record
// type. An area describes the type once (SimRecords: its collection, the
// scope a record is seen in, what a valid record is, what to tell whom after
// a change) and its handlers become one call each; sim/handlers/README.md has
// a whole example.
//
// Refusals, in this order:
//   list    records out of scope are left out;
//   add     validate, complete, scope of the new record (NoRight);
//   modify  unknown id (NotFound), scope of the stored record, validate,
//           complete, scope of the new record;
//   remove  per id in ascending order: unknown id (NotFound), scope; nothing
//           is removed unless every id passes.
// The right the request needs (signed in, admin, a page) is the
// registration's, checked before the handler runs (sim/simrights.h).

#include "message/orgamessages.h"
#include "message/telvarerrorcode.h"
#include "sim/simhandlers.h"
#include "sim/simscope.h"
#include "sim/store/simpage.h"
#include "sim/store/simstore.h"

#include <QtCore/QString>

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
    // 0 when the session sees the record; else the refusal: NoRight, or
    // NotFound when what the record hangs on is gone.
    std::function<int(const SimScope &, const T &)> scope;
    // Optional: 0 when the record may be stored, else the refusal.
    // stored is the record it replaces, null when adding.
    std::function<int(SimContext &, const T &record, const T *stored)> validate = nullptr;
    // Optional: sets what the server owns before the record is written
    // (codes it derives, fields a change keeps); 0 or a refusal.
    std::function<int(SimContext &, T &record, const T *stored)> complete = nullptr;
    // Optional: after each change, with the record as stored (as it was,
    // for a delete).
    std::function<void(SimContext &, TelvarOperatorType, const T &)> notice = nullptr;

    SimTable<T> &table(SimContext &ctx) const { return ctx.store.table<T>(collection); }
};

// The records the session sees that also match where, in id order.
template<class T, class Where>
std::vector<T> simList(SimContext &ctx, const SimRecords<T> &records, Where where)
{
    const SimScope scope(ctx);
    return records.table(ctx).select([&](const T &r) { return where(r) && records.scope(scope, r) == 0; });
}

template<class T>
std::vector<T> simList(SimContext &ctx, const SimRecords<T> &records)
{
    return simList(ctx, records, [](const T &) { return true; });
}

// Stores a new record (its id is the store's) and tells who sees it;
// added, when given, gets the record as stored.
template<class T>
int simAdd(SimContext &ctx, const SimRecords<T> &records, T record,
           const std::function<void(const typename simrecords_detail::Same<T>::type &)> &added = nullptr)
{
    if (records.validate) {
        if (const int code = records.validate(ctx, record, nullptr))
            return code;
    }
    if (records.complete) {
        if (const int code = records.complete(ctx, record, nullptr))
            return code;
    }
    if (const int code = records.scope(SimScope(ctx), record))
        return code;
    record.id = telvar::kUnsetInt;
    if (records.table(ctx).insert(record) < 0)
        return TelvarError::Failed;
    if (added)
        added(record);
    if (records.notice)
        records.notice(ctx, TelvarOperatorAdd, record);
    return 0;
}

// Replaces the stored record of the same id.
template<class T>
int simModify(SimContext &ctx, const SimRecords<T> &records, T record)
{
    SimTable<T> &table = records.table(ctx);
    const T *found = table.find(record.id);
    if (!found)
        return TelvarError::NotFound;
    const T stored = *found;
    const SimScope scope(ctx);
    if (const int code = records.scope(scope, stored))
        return code;
    if (records.validate) {
        if (const int code = records.validate(ctx, record, &stored))
            return code;
    }
    if (records.complete) {
        if (const int code = records.complete(ctx, record, &stored))
            return code;
    }
    if (const int code = records.scope(scope, record))
        return code;
    if (!table.update(record))
        return TelvarError::Failed;
    if (records.notice)
        records.notice(ctx, TelvarOperatorModify, record);
    return 0;
}

// Removes every listed record (an id listed twice counts once), or none when
// one is refused.
template<class T>
int simRemove(SimContext &ctx, const SimRecords<T> &records, const std::vector<int> &listed)
{
    SimTable<T> &table = records.table(ctx);
    const std::set<int> ids(listed.begin(), listed.end());
    const SimScope scope(ctx);
    for (int id : ids) {
        const T *stored = table.find(id);
        if (!stored)
            return TelvarError::NotFound;
        if (const int code = records.scope(scope, *stored))
            return code;
    }
    for (int id : ids) {
        const T removed = *table.find(id);
        if (!table.remove(id))
            return TelvarError::Failed;
        if (records.notice)
            records.notice(ctx, TelvarOperatorDelete, removed);
    }
    return 0;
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
