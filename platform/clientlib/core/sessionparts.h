#pragma once

// What the session reads from the server right after the sign-in, and
// forgets at logout: the areas' caches (organisations, devices, alarm
// types, menu privileges) register themselves here, from their own files,
// so DaxClient signs in and out without knowing them. A sign-in fails with
// the first part that cannot be read. GUI thread only.

#include <functional>

class NoticeRouter;
class QObject;

namespace SessionParts {

struct Part
{
    // Parts are read in this order (the trees need the organisations before
    // the devices): 10 organisations, 20 devices, 30 alarm types, 40 menus.
    int order = 0;
    // Reads the part for the session's client handle; 0 or the error code.
    std::function<int(int clientHandle)> load;
    std::function<void()> clear;
    // Registers the part's notice handlers once the session's router exists; may be empty.
    std::function<void(NoticeRouter &router, QObject *context)> follow;
};

// From a file's static initialisation; always true.
bool add(Part part);

// Reads every part in order; 0, or the error of the first that failed.
int loadAll(int clientHandle);
void clearAll();
void followAll(NoticeRouter &router, QObject *context);

} // namespace SessionParts
