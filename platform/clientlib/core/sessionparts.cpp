#include "clientlib/core/sessionparts.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<SessionParts::Part> &parts()
{
    static std::vector<SessionParts::Part> list;
    return list;
}

} // namespace

namespace SessionParts {

bool add(Part part)
{
    auto &list = parts();
    const auto at = std::upper_bound(list.begin(), list.end(), part.order,
                                     [](int order, const Part &p) { return order < p.order; });
    list.insert(at, std::move(part));
    return true;
}

int loadAll(int clientHandle)
{
    for (const Part &p : parts()) {
        if (const int code = p.load(clientHandle))
            return code;
    }
    return 0;
}

void clearAll()
{
    for (const Part &p : parts())
        p.clear();
}

void followAll(NoticeRouter &router, QObject *context)
{
    for (const Part &p : parts()) {
        if (p.follow)
            p.follow(router, context);
    }
}

} // namespace SessionParts
