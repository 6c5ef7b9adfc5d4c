#pragma once

// One page of a list, as list requests answer it.

#include <QtGlobal>

#include <vector>

template<class T>
struct SimPage
{
    std::vector<T> items;
    int pageNo = 1;     // from 1, as on the wire
    int pageSize = 0;   // the size used: totalCount when everything was asked for
    int pageCount = 0;  // 0 for an empty list
    int totalCount = 0;
};

// The numbers of a page of a list of totalCount rows, and where its rows
// lie in the list: [*first, *last), empty past the end. pageNo counts from 1
// (below 1 means 1); pageSize <= 0 asks for everything in one page.
template<class T>
SimPage<T> simPageOf(int totalCount, int pageNo, int pageSize, qint64 *first, qint64 *last)
{
    SimPage<T> page;
    page.totalCount = totalCount;
    page.pageNo = qMax(pageNo, 1);
    page.pageSize = pageSize > 0 ? pageSize : page.totalCount;
    *first = *last = 0;
    if (page.totalCount == 0)
        return page;
    page.pageCount = int((qint64(page.totalCount) + page.pageSize - 1) / page.pageSize);
    if (page.pageNo > page.pageCount)
        return page;
    *first = qint64(page.pageNo - 1) * page.pageSize;
    *last = qMin(*first + page.pageSize, qint64(page.totalCount));
    return page;
}

// Whether a request asks for a page a list answers: from page 1, of 1 to
// maxPageSize rows.
inline bool simPageInBounds(int pageNo, int pageSize, int maxPageSize)
{
    return pageNo >= 1 && pageSize >= 1 && pageSize <= maxPageSize;
}

// A page past the end has no items but the right counts.
template<class T>
SimPage<T> simPage(const std::vector<T> &all, int pageNo, int pageSize)
{
    qint64 first = 0;
    qint64 last = 0;
    SimPage<T> page = simPageOf<T>(int(all.size()), pageNo, pageSize, &first, &last);
    page.items.assign(all.begin() + first, all.begin() + last);
    return page;
}

// The page's numbers with each of its items as show(item) gives it.
template<class To, class From, class Show>
SimPage<To> simPageShown(const SimPage<From> &from, Show show)
{
    SimPage<To> page;
    page.pageNo = from.pageNo;
    page.pageSize = from.pageSize;
    page.pageCount = from.pageCount;
    page.totalCount = from.totalCount;
    page.items.reserve(from.items.size());
    for (const From &item : from.items)
        page.items.push_back(show(item));
    return page;
}
