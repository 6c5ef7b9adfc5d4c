#pragma once

// For tests that show that something does not happen (no second answer, no
// late signal): rather than sleeping and looking, they wait until nothing
// more can come, then deliver what is posted and look.

#include "clientlib/core/clientrequest.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>

namespace KelvaneTest {

// Nothing of the object is still to come: no request it sent through
// ClientRequest waits for its answer, and no timer of its own (a QTimer
// child) runs. A late answer of a request it cancelled cannot reach it.
inline bool isQuiet(const QObject *object)
{
    if (ClientRequest::pendingCount(object) > 0)
        return false;
    for (const QTimer *timer : object->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (timer->isActive())
            return false;
    }
    return true;
}

} // namespace KelvaneTest
