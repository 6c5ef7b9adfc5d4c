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

} // namespace

void *ProgramModule::entry(const char *relativePath, const char *buildPath, const char *entryName,
                           std::string *failure)
{
    std::string paths[2] = {programFolder() + relativePath, buildPath ? buildPath : ""};
    for (const std::string &path : paths) {
        if (path.empty())
            continue;
        void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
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
