/*
 * Builds the one notifier on first use, in whichever thread asks, and registers the shared message
 * pointer so that queued signals can carry it.
 */
#include "sdk/daxnotifier.h"

#include "message/telvarmessage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

DaxNotifier::DaxNotifier()
{
    qRegisterMetaType<QSharedPointer<TelvarNotifyMessage>>();
}

DaxNotifier *DaxNotifier::instance()
{
    static DaxNotifier *notifier = [] {
        auto *n = new DaxNotifier;
        if (QCoreApplication *app = QCoreApplication::instance())
            n->moveToThread(app->thread());
        return n;
    }();
    return notifier;
}
