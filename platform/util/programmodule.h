#pragma once

// Libraries that only one rare or later step needs, and that would cost the
// dynamic loader thousands of symbol bindings at every start, live in
// modules beside the program (plugins/<name>/lib<...>.so) that the code
// opens when it first needs them.

#include <string>

namespace ProgramModule {

// Opens the module at relativePath under the program's folder (known
// before the application object exists), else, for programs run from other
// folders (the tests, the simulator), the build folder's copy at buildPath
// (may be null), with every symbol bound, looked up in its own libraries
// first and kept to itself; never closed.
// Returns the address of its function entryName, or null with the reason
// in *failure.
void *entry(const char *relativePath, const char *buildPath, const char *entryName, std::string *failure);

} // namespace ProgramModule
