#include "testregistry.h"
#include "testregistryentries.h"

namespace KelvaneTestRunner {

std::vector<Entry> &entries()
{
    // Filled by the test files' static initialisers, before main().
    static std::vector<Entry> list;
    return list;
}

bool add(const char *file, const char *className, RunFunction run)
{
    entries().push_back(Entry{file, className, run});
    return true;
}

} // namespace KelvaneTestRunner
