#pragma once

#include "testregistry.h"

#include <vector>

namespace KelvaneTestRunner {

struct Entry
{
    const char *file;      // the test file, as __FILE__ gave it
    const char *className; // tst_<Class>
    RunFunction run;
};

// The classes of this executable, in the order their files were initialised.
std::vector<Entry> &entries();

} // namespace KelvaneTestRunner
