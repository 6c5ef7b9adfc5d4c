#include "util/programmodule.h"

#include <dlfcn.h>
#include <unistd.h>

namespace {

std::string programFolder()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return std::string();
    const std::string file(path, size_t(n));
    return file.substr(0, file.rfind('/'));
}

// A module's libraries (POCO, OpenSSL) bind thousands of their own symbols
// when opened. Looked up along the program's list first, each of those
// lookups walked its 46 libraries before reaching the module's own (three
// times what the same libraries cost the loader before main); the module's
// own list first finds them at once. The list holds the program's copies of
// the libraries the module shares with it (C and C++ runtimes, Qt), so
// nothing binds to a second copy. The address sanitiser refuses this.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kOwnListFirst = 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kOwnListFirst = 0;
#else
constexpr int kOwnListFirst = RTLD_DEEPBIND;
#endif
#else
constexpr int kOwnListFirst = RTLD_DEEPBIND;
#endif

} // namespace

void *ProgramModule::entry(const char *relativePath, const char *buildPath, const char *entryName,
                           std::string *failure)
{
    std::string paths[2] = {programFolder() + relativePath, buildPath ? buildPath : ""};
    for (const std::string &path : paths) {
        if (path.empty())
            continue;
        void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | kOwnListFirst);
        if (!module) {
            if (failure)
                *failure = dlerror();
            continue;
        }
        if (void *function = dlsym(module, entryName))
            return function;
        if (failure)
            *failure = path + ": no " + entryName;
    }
    return nullptr;
}
