// The local cache of map pictures and their download from the simulator.

#include "clientlib/config/appconfighelper.h"
#include "map/kit/model/maputil.h"
#include "message/telvarerrorcode.h"
#include "tests/support/simfixture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QtTest>

#include <memory>

// The slots run in the order declared and share one signed-in simulator session. Downloads land in
// the application's own map folder, which outlives a slot, so a slot that relies on a picture
// being absent has to remove it first, as downloadFinishesOnce does.
class tst_MapUtil : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void paths_data();
    void paths();
    void folderIsMadeAgain();
    void downloadFinishesOnce();
    void missingPictureStartsNothing();

private:
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_MapUtil::initTestCase()
{
    // Created here and not in the constructor, so that a simulator that fails to start is reported
    // as a failed test with its error text.
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
}

void tst_MapUtil::cleanupTestCase()
{
    // Pictures left behind would be found in the cache by the next run.
    QDir(MapUtil::getLocalMapDir()).removeRecursively();
    m_fixture.reset();
}

void tst_MapUtil::paths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("remote");
    // The local name keeps just the part after the last slash. The remote path is given only for a
    // bare name or for one directly under maps/; anything else yields an empty string.
    QTest::newRow("a server name") << "maps/0a1b2c3d4e5f6a7b.png" << "0a1b2c3d4e5f6a7b.png" << "maps/0a1b2c3d4e5f6a7b.png";
    QTest::newRow("a plain name") << "overview.png" << "overview.png" << "maps/overview.png";
    // What the server sent never leaves the folder, here or on the server.
    QTest::newRow("climbing") << "../../.config/autostart/x.desktop" << "x.desktop" << "";
    QTest::newRow("absolute") << "/etc/passwd" << "passwd" << "";
    // Nothing follows the last slash, so there is no file name and both results are empty.
    QTest::newRow("a folder alone") << "maps/" << "" << "";
    QTest::newRow("dots") << ".." << "" << "";
    // The path would resolve to maps/overview.png, yet it is refused and not tidied up. The local
    // name still comes from its last part.
    QTest::newRow("through another folder") << "faces/../maps/overview.png" << "overview.png" << "";
    QTest::newRow("a folder below") << "maps/faces/x.png" << "x.png" << "";
}

void tst_MapUtil::paths()
{
    QFETCH(QString, name);
    QFETCH(QString, local);
    QFETCH(QString, remote);
    const QString dir = MapUtil::getLocalMapDir();
    QCOMPARE(dir, QDir(AppConfigHelper::getAppConfigDirPath() + QStringLiteral("/maps")).absolutePath());
    // An empty column stands for an empty result. Without this case the expected value would be
    // the folder with a slash at its end.
    QCOMPARE(MapUtil::getLocalMapPath(name), local.isEmpty() ? QString() : dir + QLatin1Char('/') + local);
    QCOMPARE(MapUtil::getRemoteMapPath(name), remote.isEmpty() ? QString() : remote);
}

void tst_MapUtil::folderIsMadeAgain()
{
    QVERIFY(QDir(MapUtil::getLocalMapDir()).removeRecursively());
    // The folder was removed a line ago, so the lookup has to cope with its absence and answer
    // false. By the time the folder is inspected below it must stand again.
    QVERIFY(!MapUtil::isLocalMapExist(QStringLiteral("maps/overview.png")));
    const QFileInfo dir(MapUtil::getLocalMapDir());
    QVERIFY(dir.isDir());
    QVERIFY(!(dir.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
}

void tst_MapUtil::downloadFinishesOnce()
{
    const QString name = QStringLiteral("maps/overview.png");
    // With the old copy gone, the file found at the end can only come from this download.
    QFile::remove(MapUtil::getLocalMapPath(name));
    MapUtil util;
    // The spy listens before the start, so a signal that comes early is counted too.
    QSignalSpy finished(&util, &MapUtil::downloadFinished);
    QVERIFY(util.startMapDownload(name));
    QVERIFY(util.isDownloading());
    // One at a time; the refusal is the cache's own, not a stale error of the manager's.
    QVERIFY(!util.startMapDownload(name));
    QCOMPARE(util.startError(), int(TelvarError::Failed));
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.size(), 1);
    // The first argument is the result code, 0 for success.
    QCOMPARE(finished.first().at(0).toInt(), 0);
    QVERIFY(!util.isDownloading());
    QVERIFY(MapUtil::isLocalMapExist(name));
    QVERIFY(!QImage(MapUtil::getLocalMapPath(name)).isNull());
    // No second signal arrives once it ended: the next download is answered alone.
    QVERIFY(util.startMapDownload(name));
    QVERIFY(finished.wait(10000));
    // The spy keeps the first signal, so the second download brings the count to 2.
    QCOMPARE(finished.size(), 2);
}

void tst_MapUtil::missingPictureStartsNothing()
{
    MapUtil util;
    QSignalSpy finished(&util, &MapUtil::downloadFinished);
    // The refusal comes back at once through the return value and startError. The count of 1 at
    // the end shows that it sent no downloadFinished.
    QVERIFY(!util.startMapDownload(QStringLiteral("maps/no-such-picture.png")));
    QVERIFY(util.startError() != 0);
    QVERIFY(!util.isDownloading());
    QVERIFY(!MapUtil::isLocalMapExist(QStringLiteral("maps/no-such-picture.png")));
    // The slot is free: a picture that exists comes.
    QVERIFY(util.startMapDownload(QStringLiteral("maps/eastfield-plan-2.png")));
    // A start that succeeds clears the error the refused one left.
    QCOMPARE(util.startError(), 0);
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().at(0).toInt(), 0);
}

QTEST_MAIN(tst_MapUtil)
#include "tst_maputil.moc"
