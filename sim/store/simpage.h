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

// pageNo counts from 1 (below 1 means 1); pageSize <= 0 asks for everything in
// one page. A page past the end has no items but the right counts.
template<class T>
SimPage<T> simPage(const std::vector<T> &all, int pageNo, int pageSize)
{
    SimPage<T> page;
    page.totalCount = int(all.size());
    page.pageNo = qMax(pageNo, 1);
    page.pageSize = pageSize > 0 ? pageSize : page.totalCount;
    if (page.totalCount == 0)
        return page;
    page.pageCount = int((qint64(page.totalCount) + page.pageSize - 1) / page.pageSize);
    if (page.pageNo > page.pageCount)
        return page;
    const qint64 first = qint64(page.pageNo - 1) * page.pageSize;
    const qint64 last = qMin(first + page.pageSize, qint64(page.totalCount));
    page.items.assign(all.begin() + first, all.begin() + last);
    return page;
}
