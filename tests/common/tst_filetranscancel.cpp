// The transfer thread's withdrawal of queued tasks: the withdrawn ones end
// at once, each file as a failure (-99999), the one under way and the ones
// not named still come.

#include "clientlib/core/clientsession.h"
#include "clientlib/transfer/filetransthread.h"
#include "sim/simfaults.h"
#include "sim/simulator.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QMap>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace {
// Takes the final event of each file, by the task's user data.
class Receiver : public QObject
{
public:
    QMap<quintptr, int> ended; // user data -> 0 success, else the error code
    bool event(QEvent *e) override
    {
        if (e->type() != FileTransStateEvent::EventType)
            return QObject::event(e);
        const auto *state = static_cast<FileTransStateEvent *>(e);
        if (state->isEnded())
            ended.insert(quintptr(state->getUserData()), state->isSuccess() ? 0 : state->getErrorCode());
        return true;
    }
};
} // namespace

class tst_FileTransCancel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void withdrawnTasksEndAsFailures();
};

void tst_FileTransCancel::withdrawnTasksEndAsFailures()
{
    KelvaneTest::initTestEnvironment();
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY(fixture.startSignedIn() > 0);
    QTemporaryDir dir;
    Receiver receiver;
    // The first transfer is held a while, so the others wait in the queue.
    fixture.sim().injectFault({"TelvarFileOpenRequestMessage", SimFault::Delay, 1500, 1});
    QList<int> ids;
    for (int i = 1; i <= 4; ++i) {
        QList<TransFile> files{TransFile{dir.filePath(QStringLiteral("%1.jpg").arg(i)), QStringLiteral("snaps/struct/1_card.jpg")}};
        TransFileTask task;
        task.setTaskInfo(ClientSession::getCurClientHandle(), files, TransDownload, &receiver,
                         reinterpret_cast<void *>(quintptr(i)), 0);
        ids << FileTransThread::instance()->addTransTask(task);
    }
    QVERIFY(ids.at(0) > 0);
    QCOMPARE(FileTransThread::instance()->cancelTransTasks({ids.at(1), ids.at(2), 999999}), 2);
    // Withdrawn twice: nothing more.
    QCOMPARE(FileTransThread::instance()->cancelTransTasks({ids.at(1)}), 0);
    QTRY_COMPARE_WITH_TIMEOUT(receiver.ended.size(), 4, 20000);
    QCOMPARE(receiver.ended.value(1), 0);
    QCOMPARE(receiver.ended.value(2), -99999);
    QCOMPARE(receiver.ended.value(3), -99999);
    QCOMPARE(receiver.ended.value(4), 0);
}

QTEST_MAIN(tst_FileTransCancel)
#include "tst_filetranscancel.moc"
