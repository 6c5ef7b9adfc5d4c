// The async search rows against the simulator's file service: results
// become rows as their pictures come (in arrival or result order, failed
// ones left out or shown by a placeholder, repeats dropped), one transfer
// for results that name one file, the search's end once every result is
// counted or the count reaches a total, and nothing of a search that was
// stopped, timed out or replaced, however late its pictures come. Checked
// under QAbstractItemModelTester.

#include "common/models/asyncsearchlistmodel.h"

#include "message/telvarerrorcode.h"
#include "message/usermessages.h"
#include "sim/simfaults.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

#include <memory>

namespace {

const char kFileOpen[] = "TelvarFileOpenRequestMessage";
const char kPlaceholder[] = ":/images/home/charts/ai/faceImage_unload.png";
constexpr int kWaitMs = 20000;

struct Shot
{
    QString name;
    QString file; // its picture on the server, under "shots/"; "!" none
};

// A search over shots: each shot's picture is "shots/<file>" on the server.
class ShotModel : public AsyncSearchRows<Shot>
{
public:
    ShotModel(const QString &cache, QObject *parent = nullptr) : AsyncSearchRows<Shot>(parent), m_cache(cache) {}

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return QVariant();
        const Row &row = *rowAt(index.row());
        if (role == Qt::DisplayRole)
            return row.record.name;
        return baseData(row, role);
    }

    using AsyncSearchListModel::beginSearch;
    using AsyncSearchListModel::endResults;
    using AsyncSearchListModel::expectResults;
    using AsyncSearchRows<Shot>::addResults;
    using AsyncSearchRows<Shot>::setRowOrder;

    // The search's own request, as a subclass sends it: a log entry.
    void askLog(const char *content)
    {
        TelvarAddLogRequestMessage request;
        request.set_log_type(77);
        request.set_content(content);
        request.set_module("TK_Test");
        this->request<TelvarAddLogResponseMessage>(
                request, [this](TelvarAddLogResponseMessage &) { ++answers; },
                [this](const ClientRequestError &error) { finish(Ending::Refused, error.code()); });
    }

    QStringList names() const
    {
        QStringList out;
        for (int row = 0; row < rowCount(); ++row)
            out << index(row).data().toString();
        return out;
    }

    bool placeholders = false;
    bool decodeCheck = false;
    int answers = 0;

protected:
    Picture picture(const Shot &shot) const override
    {
        Picture p;
        if (shot.file.startsWith(QLatin1Char('!')))
            return p; // no path: not fetched
        p.remote = QStringLiteral("shots/") + shot.file;
        p.local = m_cache + QLatin1Char('/') + shot.file;
        return p;
    }
    bool accepts(const Shot &, const QString &picture) const override
    {
        return !decodeCheck || QFile(picture).size() > 1;
    }
    bool isRepeat(const Shot &shot, const QString &) const override
    {
        for (const Row &row : rows())
            if (row.record.name == shot.name)
                return true;
        return false;
    }
    QString failedPicture(int code) const override
    {
        Q_UNUSED(code)
        return placeholders ? QString::fromLatin1(kPlaceholder) : QString();
    }

private:
    QString m_cache;
};

// Shots named after their files.
std::vector<Shot> shots(const QStringList &names)
{
    std::vector<Shot> out;
    for (const QString &name : names)
        out.push_back(Shot{name, name});
    return out;
}

struct Ended
{
    QList<AsyncSearchListModel::Ending> endings;
    QList<int> codes;
};

} // namespace

Q_DECLARE_METATYPE(AsyncSearchListModel::Ending)

class tst_AsyncSearchListModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void rowsAsPicturesCome_data();
    void rowsAsPicturesCome();
    void oneTransferPerFile();
    void pushedBatchesEndAtTheirTotal_data();
    void pushedBatchesEndAtTheirTotal();
    void lateAnswersOfAnEndedSearchAreDropped_data();
    void lateAnswersOfAnEndedSearchAreDropped();
    void refusedRequestEndsTheSearch();

private:
    void put(const QString &name, const QByteArray &data = QByteArray("picture"));
    void connectEnded(ShotModel &model, Ended &ended);

    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_cache;
};

void tst_AsyncSearchListModel::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    qRegisterMetaType<AsyncSearchListModel::Ending>();
}

void tst_AsyncSearchListModel::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("empty")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    m_cache.reset(new QTemporaryDir);
    QVERIFY(m_cache->isValid());
}

void tst_AsyncSearchListModel::cleanup()
{
    m_fixture.reset();
    m_cache.reset();
}

void tst_AsyncSearchListModel::put(const QString &name, const QByteArray &data)
{
    const QString path = m_fixture->dataDir() + QStringLiteral("/files/shots/") + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(data) == data.size());
}

void tst_AsyncSearchListModel::connectEnded(ShotModel &model, Ended &ended)
{
    connect(&model, &AsyncSearchListModel::searchEnded, this,
            [&ended](quint64, AsyncSearchListModel::Ending ending, int code) {
                ended.endings << ending;
                ended.codes << code;
            });
}

void tst_AsyncSearchListModel::rowsAsPicturesCome_data()
{
    QTest::addColumn<bool>("resultOrder");
    QTest::addColumn<bool>("placeholders");
    QTest::addColumn<QString>("rows");
    // x and z share a picture (z waits for x's transfer, so it comes before
    // y), x comes twice, "gone" is missing on the server, "none" has no
    // path, "tiny" does not decode.
    QTest::newRow("arrival, failed left out") << false << false << "x,z,y";
    QTest::newRow("result order") << true << false << "x,y,z";
    QTest::newRow("placeholders for failed") << true << true << "x,y,gone,z";
}

void tst_AsyncSearchListModel::rowsAsPicturesCome()
{
    QFETCH(bool, resultOrder);
    QFETCH(bool, placeholders);
    QFETCH(QString, rows);
    put(QStringLiteral("a"));
    put(QStringLiteral("b"));
    put(QStringLiteral("tiny"), QByteArray("x"));
    ShotModel model(m_cache->path());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.placeholders = placeholders;
    model.decodeCheck = true;
    if (resultOrder)
        model.setRowOrder(AsyncSearchRows<Shot>::RowOrder::Results);
    Ended ended;
    connectEnded(model, ended);
    model.beginSearch();
    model.addResults({Shot{QStringLiteral("x"), QStringLiteral("a")}, Shot{QStringLiteral("y"), QStringLiteral("b")}});
    model.addResults({Shot{QStringLiteral("gone"), QStringLiteral("gone")}, Shot{QStringLiteral("none"), QStringLiteral("!")},
                      Shot{QStringLiteral("x"), QStringLiteral("a")}, Shot{QStringLiteral("tiny"), QStringLiteral("tiny")},
                      Shot{QStringLiteral("z"), QStringLiteral("a")}});
    model.endResults();
    QCOMPARE(model.expectedCount(), 7);
    QVERIFY(model.isSearching());
    QTRY_COMPARE_WITH_TIMEOUT(ended.endings.size(), 1, kWaitMs);
    QCOMPARE(ended.endings.first(), AsyncSearchListModel::Ending::Finished);
    QVERIFY(!model.isSearching());
    // Every result counted: x (twice), y, tiny and z came; gone and none did not.
    QCOMPARE(model.countedCount(), 7);
    QCOMPARE(model.failedCount(), 2);
    QCOMPARE(model.doneCount(), 5);
    QCOMPARE(model.repeatCount(), 1);
    QCOMPARE(model.pendingDownloads(), 0);
    QCOMPARE(model.names(), rows.split(QLatin1Char(',')));
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex at = model.index(row);
        const bool failed = at.data().toString() == QLatin1String("gone");
        const QString file = at.data().toString() == QLatin1String("y") ? QStringLiteral("b") : QStringLiteral("a");
        QCOMPARE(at.data(AsyncSearchListModel::PictureFailedRole).toBool(), failed);
        QCOMPARE(at.data(AsyncSearchListModel::PicturePathRole).toString(),
                 failed ? QString::fromLatin1(kPlaceholder) : m_cache->filePath(file));
        QVERIFY(at.data(AsyncSearchListModel::SerialRole).toInt() > 0);
    }
}

void tst_AsyncSearchListModel::oneTransferPerFile()
{
    put(QStringLiteral("shared"));
    ShotModel model(m_cache->path());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    Ended ended;
    connectEnded(model, ended);
    // A second open of the file would take the refusal queued after the delay.
    m_fixture->sim().injectFault({kFileOpen, SimFault::Delay, 300, 1});
    m_fixture->sim().injectFault({kFileOpen, SimFault::ErrorCode, TelvarError::NotFound, 1});
    model.beginSearch();
    model.addResults({Shot{QStringLiteral("one"), QStringLiteral("shared")}, Shot{QStringLiteral("two"), QStringLiteral("shared")}});
    model.endResults();
    QCOMPARE(model.pendingDownloads(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(ended.endings.size(), 1, kWaitMs);
    QCOMPARE(model.doneCount(), 2);
    QCOMPARE(model.names(), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    m_fixture->sim().clearFaults();
}

void tst_AsyncSearchListModel::pushedBatchesEndAtTheirTotal_data()
{
    QTest::addColumn<int>("perTurn");
    QTest::addColumn<bool>("endMarker");
    QTest::newRow("a batch at once, a total told") << 0 << false;
    QTest::newRow("two a turn, a total told") << 2 << false;
    QTest::newRow("two a turn, an end batch") << 2 << true;
}

void tst_AsyncSearchListModel::pushedBatchesEndAtTheirTotal()
{
    QFETCH(int, perTurn);
    QFETCH(bool, endMarker);
    for (int i = 0; i < 5; ++i)
        put(QStringLiteral("p%1").arg(i));
    ShotModel model(m_cache->path());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setResultsPerTurn(perTurn);
    Ended ended;
    connectEnded(model, ended);
    model.beginSearch();
    // Batches as a server pushes them: three, then two, the total five.
    model.addResults(shots({QStringLiteral("p0"), QStringLiteral("p1"), QStringLiteral("p2")}));
    if (!endMarker)
        model.expectResults(5);
    // Handed out a few a turn: nothing of the batch is counted inside the call.
    if (perTurn > 0)
        QCOMPARE(model.pendingDownloads(), 0);
    QVERIFY(model.isSearching());
    QTRY_COMPARE_WITH_TIMEOUT(model.countedCount(), 3, kWaitMs);
    // Three of five counted: still running.
    QVERIFY(model.isSearching());
    QVERIFY(ended.endings.isEmpty());
    std::vector<Shot> rest = shots({QStringLiteral("p3"), QStringLiteral("p4")});
    model.addResults(rest);
    if (endMarker)
        model.endResults();
    QTRY_COMPARE_WITH_TIMEOUT(ended.endings.size(), 1, kWaitMs);
    QCOMPARE(ended.endings.first(), AsyncSearchListModel::Ending::Finished);
    QCOMPARE(model.rowCount(), 5);
    // Results of an ended search are not taken.
    model.addResults(shots({QStringLiteral("p0")}));
    QCOMPARE(model.expectedCount(), 5);
}

void tst_AsyncSearchListModel::lateAnswersOfAnEndedSearchAreDropped_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("stopped") << "stop";
    QTest::newRow("timed out") << "timeout";
    QTest::newRow("replaced by a new search") << "replace";
}

void tst_AsyncSearchListModel::lateAnswersOfAnEndedSearchAreDropped()
{
    QFETCH(QString, how);
    put(QStringLiteral("slow"));
    put(QStringLiteral("queued"));
    put(QStringLiteral("fresh"));
    ShotModel model(m_cache->path());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    Ended ended;
    connectEnded(model, ended);
    // The first picture and the search's own request come late.
    m_fixture->sim().injectFault({kFileOpen, SimFault::Delay, 600, 1});
    m_fixture->sim().injectFault({"TelvarAddLogRequestMessage", SimFault::Delay, 600, 1});
    if (how == QLatin1String("timeout"))
        model.setSearchTimeout(200);
    const quint64 first = model.beginSearch();
    model.askLog("late");
    model.addResults(shots({QStringLiteral("slow"), QStringLiteral("queued")}));
    QCOMPARE(model.pendingDownloads(), 2);
    if (how == QLatin1String("stop")) {
        model.stop();
        QCOMPARE(ended.endings, QList<AsyncSearchListModel::Ending>{AsyncSearchListModel::Ending::Stopped});
    } else if (how == QLatin1String("timeout")) {
        QTRY_COMPARE_WITH_TIMEOUT(ended.endings.size(), 1, kWaitMs);
        QCOMPARE(ended.endings.first(), AsyncSearchListModel::Ending::TimedOut);
    }
    model.setSearchTimeout(0);
    if (how == QLatin1String("replace")) {
        model.beginSearch();
        // A replaced search ends unseen.
        QVERIFY(ended.endings.isEmpty());
    }
    QVERIFY(model.generation() > first);
    QCOMPARE(model.pendingDownloads(), 0);
    // A search after it: its own picture and request come, after the late
    // ones (one connection, one transfer thread); the late ones add nothing.
    if (how != QLatin1String("replace"))
        model.beginSearch();
    model.askLog("fresh");
    model.addResults(shots({QStringLiteral("fresh")}));
    model.endResults();
    QTRY_VERIFY_WITH_TIMEOUT(ended.endings.endsWith(AsyncSearchListModel::Ending::Finished), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(model.answers, 1, kWaitMs);
    QCOMPARE(model.names(), QStringList{QStringLiteral("fresh")});
    // The withdrawn transfer never ran.
    QVERIFY(!QFile::exists(m_cache->filePath(QStringLiteral("queued"))));
}

void tst_AsyncSearchListModel::refusedRequestEndsTheSearch()
{
    put(QStringLiteral("a"));
    ShotModel model(m_cache->path());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    Ended ended;
    connectEnded(model, ended);
    m_fixture->sim().injectFault({"TelvarAddLogRequestMessage", SimFault::ErrorCode, TelvarError::NoRight, 1});
    model.beginSearch();
    model.askLog("refused");
    model.addResults(shots({QStringLiteral("a")}));
    QTRY_COMPARE_WITH_TIMEOUT(ended.endings.size(), 1, kWaitMs);
    QCOMPARE(ended.endings.first(), AsyncSearchListModel::Ending::Refused);
    QCOMPARE(ended.codes.first(), int(TelvarError::NoRight));
    QVERIFY(!model.isSearching());
    // Stopping an ended search says nothing more.
    model.stop();
    QCOMPARE(ended.endings.size(), 1);
}

QTEST_MAIN(tst_AsyncSearchListModel)
#include "tst_asyncsearchlistmodel.moc"
