// The notice router hands each notice to the handlers of exactly its class,
// in registration order, while their context lives.

#include "clientlib/core/noticerouter.h"

#include "message/orgamessages.h"
#include "message/sessionmessages.h"

#include <QtCore/QObject>
#include <QtCore/QScopedPointer>
#include <QtCore/QStringList>
#include <QtCore/QThread>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <atomic>

// An owner whose signal takes a notice by value, as the managers' do.
class NoticeOwner : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    // A slot spy can record this argument, and value<T>() can read it back, only while the notice
    // class is declared as a Qt metatype.
    void operated(TelvarUserOperateNotifyMessage notice);
};

class tst_NoticeRouter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dispatchesByClass_data();
    void dispatchesByClass();
    void handlersRunInRegistrationOrder();
    void endsWithItsContext();
    void handlerMayRegisterAnother();
    void registersFromAnotherThread();
    void relaysUnchangedToTheOwnersSignal();
};

// Each row names the notice to send, the text the handlers should record and what dispatch should
// return.
void tst_NoticeRouter::dispatchesByClass_data()
{
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("handled");
    // The number has to reach the handler unaltered: set_reason(-6203) must come back as "logout
    // -6203", sign included.
    QTest::newRow("logout notice to the logout handler") << "logout" << QStringList{"logout -6203"} << true;
    QTest::newRow("device change to the device handler") << "device" << QStringList{"device 17"} << true;
    // No handler is registered for this class, so dispatch must return false and the record must
    // stay empty.
    QTest::newRow("unrouted class to nobody") << "orga" << QStringList{} << false;
}

void tst_NoticeRouter::dispatchesByClass()
{
    QFETCH(QString, notice);
    QFETCH(QStringList, expected);
    QFETCH(bool, handled);

    QObject context;
    NoticeRouter router;
    QStringList seen;
    // Both handlers are registered in every row, so a row also checks that the other one stays
    // silent. For "device" the record must be exactly {"device 17"}, with no logout entry beside
    // it.
    router.on<TelvarLogoutNotifyMessage>(&context, [&](const TelvarLogoutNotifyMessage &n) {
        seen << QStringLiteral("logout %1").arg(n.get_reason());
    });
    router.on<TelvarDeviceChangeNotifyMessage>(&context, [&](const TelvarDeviceChangeNotifyMessage &n) {
        seen << QStringLiteral("device %1").arg(n.get_device().get_id());
    });

    bool result = false;
    if (notice == QLatin1String("logout")) {
        TelvarLogoutNotifyMessage logout;
        logout.set_reason(-6203);
        result = router.dispatch(logout);
    } else if (notice == QLatin1String("device")) {
        TelvarDeviceChangeNotifyMessage change;
        TelvarDevice device;
        device.set_id(17);
        change.set_device(device);
        result = router.dispatch(change);
    } else {
        result = router.dispatch(TelvarOrgaChangeNotifyMessage());
    }
    QCOMPARE(result, handled);
    QCOMPARE(seen, expected);
}

// The contexts alternate second, first, second on purpose. A router that grouped handlers by
// context would record a, c, b, and one that followed the creation of the contexts would start
// with b; only registration order gives a, b, c.
void tst_NoticeRouter::handlersRunInRegistrationOrder()
{
    QObject first;
    QObject second;
    NoticeRouter router;
    QStringList seen;
    router.on<TelvarLogoutNotifyMessage>(&second, [&](const TelvarLogoutNotifyMessage &) { seen << "a"; });
    router.on<TelvarLogoutNotifyMessage>(&first, [&](const TelvarLogoutNotifyMessage &) { seen << "b"; });
    router.on<TelvarLogoutNotifyMessage>(&second, [&](const TelvarLogoutNotifyMessage &) { seen << "c"; });
    QVERIFY(router.dispatch(TelvarLogoutNotifyMessage()));
    QCOMPARE(seen, (QStringList{"a", "b", "c"}));
}

// The handler of the shorter-lived context is registered first, so its removal must not disturb
// the one behind it.
void tst_NoticeRouter::endsWithItsContext()
{
    NoticeRouter router;
    int kept = 0;
    int ended = 0;
    QObject keeper;
    QScopedPointer<QObject> page(new QObject);
    router.on<TelvarLogoutNotifyMessage>(page.data(), [&](const TelvarLogoutNotifyMessage &) { ++ended; });
    router.on<TelvarLogoutNotifyMessage>(&keeper, [&](const TelvarLogoutNotifyMessage &) { ++kept; });
    QVERIFY(router.dispatch(TelvarLogoutNotifyMessage()));
    // Deleting the page ends its handler without any call to the router. The first dispatch raised
    // both counters to 1; the second reaches only the keeper, leaving ended at 1 and kept at 2.
    page.reset();
    QVERIFY(router.dispatch(TelvarLogoutNotifyMessage()));
    QCOMPARE(ended, 1);
    QCOMPARE(kept, 2);

    // With every context gone nobody handles the class.
    NoticeRouter alone;
    {
        // This context dies at the closing brace while the router lives on, so the dispatch after
        // it finds a registration that must no longer count as handled.
        QObject gone;
        alone.on<TelvarLogoutNotifyMessage>(&gone, [&](const TelvarLogoutNotifyMessage &) { ++ended; });
    }
    QVERIFY(!alone.dispatch(TelvarLogoutNotifyMessage()));
    QCOMPARE(ended, 1);
}

// The handler calls on() from inside dispatch() on the same thread. A dispatch that held a
// non-recursive lock while calling handlers would hang here, and one that walked its live list
// could be upset by the list growing.
void tst_NoticeRouter::handlerMayRegisterAnother()
{
    QObject context;
    NoticeRouter router;
    int later = 0;
    bool registered = false;
    router.on<TelvarLogoutNotifyMessage>(&context, [&](const TelvarLogoutNotifyMessage &) {
        if (registered)
            return;
        // Set so that only the first dispatch registers; the second then meets exactly one added
        // handler and later becomes 1.
        registered = true;
        router.on<TelvarLogoutNotifyMessage>(&context, [&](const TelvarLogoutNotifyMessage &) { ++later; });
    });
    // The handler added during a dispatch runs from the next one on.
    QVERIFY(router.dispatch(TelvarLogoutNotifyMessage()));
    QCOMPARE(later, 0);
    QVERIFY(router.dispatch(TelvarLogoutNotifyMessage()));
    QCOMPARE(later, 1);
}

void tst_NoticeRouter::registersFromAnotherThread()
{
    // A manager may be made first on a worker thread while the GUI thread
    // dispatches.
    QObject context;
    // The worker's lambda takes the router, context and counter by reference, so the thread must
    // have ended before this function returns.
    NoticeRouter router;
    std::atomic<int> calls{0};
    QThread *worker = QThread::create([&] {
        for (int i = 0; i < 200; ++i)
            router.on<TelvarLogoutNotifyMessage>(&context, [&](const TelvarLogoutNotifyMessage &) { ++calls; });
    });
    worker->start();
    // The result is ignored here because early rounds may run before the worker has registered
    // anything.
    while (!worker->isFinished())
        router.dispatch(TelvarLogoutNotifyMessage());
    // Destroying a QThread that is still running is fatal, so the wait comes before the delete.
    worker->wait();
    delete worker;
    // How many calls the loop made depends on timing. Counting afresh makes the last dispatch
    // exact: 200 registrations, one call each.
    calls = 0;
    QVERIFY(router.dispatch(TelvarLogoutNotifyMessage()));
    QCOMPARE(calls.load(), 200);
}

// The relay needs no handler of its own: a dispatched notice comes out as the owner's signal,
// carrying the same field values.
void tst_NoticeRouter::relaysUnchangedToTheOwnersSignal()
{
    NoticeRouter router;
    QScopedPointer<NoticeOwner> owner(new NoticeOwner);
    router.relay<TelvarUserOperateNotifyMessage>(owner.data(), &NoticeOwner::operated);
    QSignalSpy operated(owner.data(), &NoticeOwner::operated);

    TelvarUserOperateNotifyMessage notice;
    notice.set_operation_type(2);
    notice.set_operation_arg(7);
    notice.set_channel_ids({4, 9});
    QVERIFY(router.dispatch(notice));
    // The relay covers its own class only, so a logout notice is unhandled and the spy's count
    // stays at 1.
    QVERIFY(!router.dispatch(TelvarLogoutNotifyMessage()));
    QCOMPARE(operated.count(), 1);
    // The first index picks the emission, the second its argument.
    const auto relayed = operated.at(0).at(0).value<TelvarUserOperateNotifyMessage>();
    QCOMPARE(relayed.get_operation_type(), 2);
    QCOMPARE(relayed.get_operation_arg(), 7);
    QCOMPARE(relayed.get_channel_ids(), (std::vector<int>{4, 9}));

    // The route ends with its owner.
    owner.reset();
    QVERIFY(!router.dispatch(notice));
}

QTEST_MAIN(tst_NoticeRouter)
#include "tst_noticerouter.moc"
