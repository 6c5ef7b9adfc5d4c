#pragma once

// A module the program loads the first time it needs it (the code reader,
// the sound output), so that the libraries it links are not loaded and
// relocated at every start. It is looked for beside the program, in
// plugins/<folder>/, then in the build's own folder (tests and benchmarks
// run from other folders).

#include <QtCore/QStringList>

namespace optionalmodule {

// The places the module file is looked for, in order; buildDir may be empty.
QStringList paths(const char *folder, const char *file, const char *buildDir);
// The entry point named symbol of the first of paths that exists and has
// it; that library stays loaded for the rest of the process. Null when none
// has it, reason then saying why: each library's error, or "no <what> module
// in <paths>" when no file was there.
QFunctionPointer resolve(const QStringList &paths, const char *symbol, const char *what, QString *reason);

} // namespace optionalmodule
