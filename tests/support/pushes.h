#pragma once

// The notices of one kind the server pushed to one signed-in handle, read
// from a spy on DaxNotifier::notificationReceived. The spy's arguments keep
// the notices alive: the pointers hold as long as the spy.

#include "sdk/daxnotifier.h"

#include <QtTest/QSignalSpy>

#include <vector>

namespace KelvaneTest {

template<class Notice>
std::vector<const Notice *> pushedTo(const QSignalSpy &pushes, int handle)
{
    std::vector<const Notice *> found;
    for (const QList<QVariant> &push : pushes) {
        if (push.at(0).toInt() != handle)
            continue;
        const auto notice = push.at(1).value<QSharedPointer<TelvarNotifyMessage>>();
        if (const auto *n = dynamic_cast<const Notice *>(notice.data()))
            found.push_back(n);
    }
    return found;
}

} // namespace KelvaneTest
