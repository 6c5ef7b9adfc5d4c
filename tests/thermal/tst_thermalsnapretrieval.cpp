// Page 37 against the demo: the export's file names (areas, indexes,
// hostile channel names, same-second snapshots), a search that shows the
// checked channel's snapshots as cells, nothing chosen sending nothing, a
// new search dropping the downloads of the one before, the export of every
// page writing the stored pictures, and a failed export page reported; a
// late page leaves the page usable and a stopped one is dropped, a refused
// one tells why.

#include "thermal/formsnapshotretrieval.h"
#include "clientlib/widgets/treenode.h"
#include "thermal/models/thermalsnapexport.h"

#include "clientlib/alarm/daxclientthermalsnapmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/carbigimagewidget.h"
#include "dm/devicerecords.h"
#include "dm/thermalrecords.h"
#include "message/telvarerrorcode.h"
#include "message/thermalmessages.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/thermal.h"
#include "sim/handlers/thermal/snaps.h"
#include "sim/simfaults.h"
#include "sim/simseeddraw.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "tests/support/textfit.h"

#include <QtCore/QDirIterator>
#include <QtCore/QTemporaryDir>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

// Runs the retrieval page against a simulator shared by all tests, with a new page for each one.
// The expected counts come straight from the simulator's store through stored(), so the page is
// never compared with itself. Injected faults make answers late, slow or refused. The policy test
// stands last because its snapshots stay in the store; hotAreaSnapshotsShowNoPerson() removes its
// own.
class tst_ThermalSnapRetrieval : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void exportNames_data();
    void exportNames();
    void sameSecondNamesStayUnique();
    void searchShowsTheChannelsSnapshots();
    void picturesCarryTimeChannelAndTemperature();
    void hotAreaSnapshotsShowNoPerson();
    void treeSpeaksTheLanguageSwitchedTo();
    void calendarsSpeakTheLanguageSwitchedTo();
    void nothingChosenSendsNothing();
    void newSearchDropsEarlierDownloads();
    void exportDuringASearchEndsTheSearch();
    void latePageLeavesThePageUsable();
    void refusedPageTellsWhy();
    void exportWritesTheStoredPictures();
    void failedExportPageIsReported();
    void alarmSnapshotsFollowThePolicy_data();
    void alarmSnapshotsFollowThePolicy();

private:
    void checkChannel(const QString &uid);
    int stored(const QString &uid, const QDateTime &from, const QDateTime &to);
    // The result cells are recognised by their object name, so another Piclab on the page would
    // not be counted.
    QList<Piclab *> cells() const { return m_page->findChildren<Piclab *>(QStringLiteral("SamplePiclab")); }
    template<class T>
    T *child(const char *name) const
    {
        return m_page->findChild<T *>(QLatin1String(name));
    }

    std::unique_ptr<SimFixture> m_fixture;
    FormSnapshotRetrieval *m_page = nullptr;
    QString m_thermal; // a thermal camera's channel uid
    QString m_channelName;
};

void tst_ThermalSnapRetrieval::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
            // Takes the first device of type 13 in state 1. Once a uid is set, later matches leave
            // it alone.
            if (d.get_device_type_id() == 13 && d.get_device_state() == 1 && m_thermal.isEmpty())
                m_thermal = QString::fromStdString(d.get_device_uid()) + QStringLiteral("#1");
        });
    });
    QVERIFY(!m_thermal.isEmpty());
    const TelvarChannel *c = SessionDevices::getChannelByUid(m_thermal);
    QVERIFY(c);
    // Kept for the cells' text, the caption burnt into the pictures and the folder name of an
    // export.
    m_channelName = QString::fromStdString(c->get_channel_name());
}

void tst_ThermalSnapRetrieval::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_ThermalSnapRetrieval::init()
{
    m_page = new FormSnapshotRetrieval;
    m_page->resize(1200, 700);
    m_page->show();
    m_page->doAfterWidgetShow();
}

void tst_ThermalSnapRetrieval::cleanup()
{
    // Faults injected with a count of -1 last until they are cleared. A test that stops early must
    // not pass one on to the next.
    m_fixture->sim().clearFaults();
    delete m_page;
    m_page = nullptr;
}

void tst_ThermalSnapRetrieval::exportNames_data()
{
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("thermal");
    QTest::addColumn<QString>("relative");
    // The picture's name splits at the dashes into 12, Area2 and 7. The middle part becomes a
    // folder below the date and the last one ends the file name. The space and the colons of the
    // time turn into dashes.
    QTest::newRow("area and index") << "Gate" << "2020-05-01 10:20:30" << "thermal/12-Area2-7.jpg"
                                    << "Gate/2020-05-01/Area2/Gate-2020-05-01-10-20-30-7.jpg";
    // Two parts mean no area: the folder is left out and the last part, visible, still ends the
    // name.
    QTest::newRow("no area") << "Gate" << "2020-05-01 10:20:30" << "thermal/12-visible.jpg"
                             << "Gate/2020-05-01/Gate-2020-05-01-10-20-30-visible.jpg";
    // Without a picture's name the last part is empty, and the dash before it stays.
    QTest::newRow("no picture") << "Gate" << "2020-05-01 10:20:30" << ""
                                << "Gate/2020-05-01/Gate-2020-05-01-10-20-30-.jpg";
    // Each slash becomes an underscore, so the channel makes one folder name. Dots inside a longer
    // name lead nowhere and are kept.
    QTest::newRow("climbing channel") << "../../etc" << "2020-05-01 10:20:30" << "thermal/1-Area1-1.jpg"
                                      << ".._.._etc/2020-05-01/Area1/.._.._etc-2020-05-01-10-20-30-1.jpg";
    // As a whole name, two dots would mean the parent folder, so they are replaced by one
    // underscore.
    QTest::newRow("dot dot channel") << ".." << "2020-05-01 10:20:30" << "thermal/1-Area1-1.jpg"
                                     << "_/2020-05-01/Area1/_-2020-05-01-10-20-30-1.jpg";
    // Only what follows the last slash counts: 3-2.jpg has two parts, so there is no area and the
    // index is 2. The backslash in the channel is replaced as well.
    QTest::newRow("separators in the area") << "Hall\\1" << "2020-05-01 10:20:30" << "x/1-Area/../3-2.jpg"
                                            << "Hall_1/2020-05-01/Hall_1-2020-05-01-10-20-30-2.jpg";
    // Without a date there is no date folder, and the file name carries the time alone.
    QTest::newRow("time without date") << "Gate" << "10:20:30" << "thermal/1-Area1-1.jpg"
                                       << "Gate/Area1/Gate-10-20-30-1.jpg";
}

void tst_ThermalSnapRetrieval::exportNames()
{
    QFETCH(QString, channel);
    QFETCH(QString, time);
    QFETCH(QString, thermal);
    QFETCH(QString, relative);
    const QString made = thermalsnapexport::relativePath(channel, time, thermal);
    QCOMPARE(made, relative);
    QTemporaryDir dir;
    QSet<QString> claimed;
    // claimPath() joins the folder and the relative path and notes the result in the set, so a
    // later claim of the same path gets another name.
    const QString path = thermalsnapexport::claimPath(dir.path(), made, &claimed);
    QVERIFY(path.startsWith(dir.path() + QLatin1Char('/')));
    QVERIFY(thermalsnapexport::makeFolderFor(dir.path(), path));
}

void tst_ThermalSnapRetrieval::sameSecondNamesStayUnique()
{
    QTemporaryDir dir;
    QSet<QString> claimed;
    // The same channel, second and empty picture name give one relative path, which is then
    // claimed three times.
    const QString relative = thermalsnapexport::relativePath(QStringLiteral("Gate"), QStringLiteral("2020-05-01 10:20:30"),
                                                             QString());
    const QString first = thermalsnapexport::claimPath(dir.path(), relative, &claimed);
    const QString second = thermalsnapexport::claimPath(dir.path(), relative, &claimed);
    const QString third = thermalsnapexport::claimPath(dir.path(), relative, &claimed);
    QCOMPARE(QSet<QString>({first, second, third}).size(), 3);
    // The second claim gets its number before the extension, so the file is still a .jpg.
    QVERIFY(second.endsWith(QLatin1String("-2.jpg")));
    // A link inside the folder that leads out of it is refused.
    QTemporaryDir outside;
    // The link takes the name of the first folder of the claimed path. It can be made only because
    // claimPath() has created no folder yet. makeFolderFor() would have to pass through it to
    // reach the date folder.
    QVERIFY(QFile::link(outside.path(), dir.path() + QStringLiteral("/Gate")));
    QVERIFY(!thermalsnapexport::makeFolderFor(dir.path(), first));
}

// Ticks the channel with this uid and unticks everything else. A uid that matches no channel, such
// as an empty one, leaves nothing ticked.
void tst_ThermalSnapRetrieval::checkChannel(const QString &uid)
{
    ZNTreeView *tree = child<ZNTreeView>("treeView");
    QVector<NODE> all;
    tree->getAllItemData(all);
    QVector<NODE> changed;
    for (NODE n : all) {
        const TelvarChannel *c = SessionDevices::getChannelById(n.id);
        // The node's type is checked as well as its id, because the id of a node that is not a
        // channel could equal some channel's id.
        n.checked = DeviceTreeNodes::isSignalChannelDvice(n.type) && c
                && QString::fromStdString(c->get_channel_uid()) == uid;
        changed.push_back(n);
    }
    tree->updateItemCheckData(changed);
}

// Counts the snapshots the store holds for a channel between two times, both included. It is the
// independent figure the page's cells and exported files are compared with.
int tst_ThermalSnapRetrieval::stored(const QString &uid, const QDateTime &from, const QDateTime &to)
{
    int count = 0;
    // With the year first and every part padded with zeros, the order of the texts is the order of
    // the times, so plain string comparison is enough below.
    const QString a = from.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QString b = to.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<TelvarThermalSnap>(simcollection::kThermalSnap).forEach([&](const TelvarThermalSnap &s) {
            const QString t = QString::fromStdString(s.get_snap_time());
            if (s.get_channel_uid() == uid.toStdString() && t >= a && t <= b)
                ++count;
        });
    });
    return count;
}

void tst_ThermalSnapRetrieval::searchShowsTheChannelsSnapshots()
{
    checkChannel(m_thermal);
    auto *start = child<QDateTimeEdit>("dateTimeEditStart");
    const QDateTime end = child<QDateTimeEdit>("dateTimeEditEnd")->dateTime();
    start->setDateTime(end.addDays(-3));
    // A page holds 50 snapshots: with 120 stored the search shows 50, with 30 it shows 30.
    const int expected = std::min(50, stored(m_thermal, start->dateTime(), end));
    // Without this a range without snapshots would pass with no cell looked at.
    QVERIFY(expected > 0);
    QTest::mouseClick(child<QPushButton>("pushButtonFind"), Qt::LeftButton);
    // The search lasts until its pictures are loaded, not just until the list of snapshots has
    // arrived. That is why the cells can be asked for their pictures next.
    QVERIFY(KelvaneTest::waitUntil([&] { return !m_page->isSearching(); }, 20000));
    QCOMPARE(cells().size(), expected);
    QVERIFY(child<QPushButton>("pushButtonExport")->isEnabled());
    for (Piclab *cell : cells()) {
        QVERIFY(cell->hasPicture());
        QCOMPARE(cell->thirdInfo(), m_channelName);
    }
    // A double click shows the picture large, without the detail panel.
    QTest::mouseDClick(cells().front(), Qt::LeftButton);
    // The viewer is a child of the page, so it is found here and goes away with the page.
    auto *viewer = m_page->findChild<CarBigImageWidget *>();
    QVERIFY(viewer && viewer->isVisible());
    auto *big = viewer->findChild<QLabel *>(QStringLiteral("bigImage"));
    QCOMPARE(big->pixmap(Qt::ReturnByValue).size(), QSize(1080, 750));
    // The whole picture shows, corner to corner, not a middle cut out of it.
    QImage picture;
    QVERIFY(picture.load(cells().front()->picurl()));
    // grab() renders the label as it is on screen. Both images are brought to the same size and
    // format so that their pixels can be compared one by one.
    const QImage shown = big->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = picture.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_RGB32);
    // Adds up the difference in grey at every fourth pixel of every fourth row. The mean is on a
    // scale of 0 to 255, and the limit of 8 leaves room for a different way of scaling, but not
    // for a picture that is cropped or shifted.
    qint64 difference = 0;
    for (int y = 0; y < shown.height(); y += 4)
        for (int x = 0; x < shown.width(); x += 4)
            difference += qAbs(qGray(shown.pixel(x, y)) - qGray(whole.pixel(x, y)));
    const double mean = double(difference) / ((shown.width() / 4 + 1) * (shown.height() / 4 + 1));
    QVERIFY2(mean < 8, qPrintable(QString::number(mean)));
    viewer->close();
}

namespace {

// How far picture's text at at differs from text burnt there: the share of
// the text's dots that are not light in the picture, and of the band's
// other pixels that are (a JPEG blurs a little of both).
double captionMismatch(const QImage &picture, const QPoint &at, const QString &text)
{
    // The expected text is drawn on black with the simulator's own simBurnText(), so its light
    // pixels serve as a mask of where dots must be.
    QImage expected(picture.size(), QImage::Format_RGB32);
    expected.fill(Qt::black);
    const int width = simBurnText(expected, at, text, 2);
    int wrong = 0, all = 0;
    // The band leaves out the first two rows and columns and takes 14 rows, from y + 2 to y + 15.
    // It stops at the right and bottom edges of the picture, so a caption placed near them reads
    // no pixel outside.
    for (int y = at.y() + 2; y < at.y() + 16 && y < picture.height(); ++y)
        for (int x = at.x() + 2; x < at.x() + width - 2 && x < picture.width(); ++x) {
            const bool dot = qGray(expected.pixel(x, y)) > 128;
            const int shown = qGray(picture.pixel(x, y));
            // A dot is wrong if the picture is darker than 150 there, any other pixel if it is
            // lighter. Exactly 150 counts as right for both.
            wrong += dot ? (shown < 150 ? 1 : 0) : (shown > 150 ? 1 : 0);
            ++all;
        }
    // If no pixel was compared, the result is a full mismatch, so a caption outside the picture
    // cannot pass.
    return all ? double(wrong) / all : 1.0;
}

} // namespace

// A snapshot's picture carries its time, its channel and the temperature it
// measured, burnt in as a camera burns them.
void tst_ThermalSnapRetrieval::picturesCarryTimeChannelAndTemperature()
{
    checkChannel(m_thermal);
    auto *start = child<QDateTimeEdit>("dateTimeEditStart");
    start->setDateTime(child<QDateTimeEdit>("dateTimeEditEnd")->dateTime().addDays(-3));
    QTest::mouseClick(child<QPushButton>("pushButtonFind"), Qt::LeftButton);
    QVERIFY(KelvaneTest::waitUntil([&] { return !m_page->isSearching(); }, 20000));
    QVERIFY(cells().size() >= 2);
    // A cell tells only its time, so the channel's snapshots are grouped by that.
    std::map<QString, std::vector<TelvarThermalSnap>> byTime;
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<TelvarThermalSnap>(simcollection::kThermalSnap).forEach([&](const TelvarThermalSnap &s) {
            if (s.get_channel_uid() == m_thermal.toStdString())
                byTime[QString::fromStdString(s.get_snap_time())].push_back(s);
        });
    });
    int checked = 0;
    for (Piclab *cell : cells()) {
        const auto found = byTime.find(cell->getPicTime());
        // Two snapshots of the same second cannot be told apart by the cell, and their
        // temperatures may differ, so such cells are skipped.
        if (found == byTime.end() || found->second.size() != 1)
            continue;
        const TelvarThermalSnap &snap = found->second.front();
        QImage picture;
        QVERIFY2(picture.load(cell->picurl()), qPrintable(cell->picurl()));
        const QString time = QString::fromStdString(snap.get_snap_time());
        // One decimal, as burnt into the picture: 37.94 reads 37.9 followed by the degree sign and
        // C.
        const QString temperature = QStringLiteral("%1\u00b0C").arg(snap.get_max_temperature(), 0, 'f', 1);
        QVERIFY2(captionMismatch(picture, QPoint(8, 8), time) < 0.05, qPrintable(time));
        QVERIFY2(captionMismatch(picture, QPoint(8, 28), m_channelName) < 0.05, qPrintable(m_channelName));
        // The lower caption is placed from the bottom edge. Its compared rows run from 24 to 11
        // pixels above that edge, whatever the picture's height.
        QVERIFY2(captionMismatch(picture, QPoint(8, picture.height() - 26), temperature) < 0.05, qPrintable(temperature));
        // Not merely some text: blanks there read as wrong.
        QVERIFY(captionMismatch(picture, QPoint(8, 8), QString(time.size(), QLatin1Char(' '))) > 0.2);
        ++checked;
    }
    // Cells may be skipped above, so this makes sure that some were really compared.
    QVERIFY(checked >= 2);
}

// A snapshot of a measurement area over its threshold shows the equipment
// the area watches, not a person reading 61 degrees; a body's reading shows
// the person.
void tst_ThermalSnapRetrieval::hotAreaSnapshotsShowNoPerson()
{
    // Keyed by the temperature. The same literals are used to store and to look up, so the doubles
    // match exactly.
    std::map<double, QImage> visible;
    m_fixture->sim().runStore([&](SimStore &store) {
        auto &table = store.table<TelvarThermalSnap>(simcollection::kThermalSnap);
        for (const double temperature : {36.6, 61.2}) {
            TelvarThermalSnap snap;
            snap.channel_uid = m_thermal.toStdString();
            snap.snap_time = "2026-01-05 10:00:00";
            snap.max_temperature = temperature;
            snap.mask = 1;
            // The drawing gets only the store and a picture name, not the snapshot. The row
            // therefore has to be in the table while the picture is drawn.
            const int id = table.insert(snap);
            if (id <= 0)
                continue;
            // The name is built from the snapshot, so the id given by the table must be in it
            // first.
            snap.id = id;
            const QByteArray jpeg = simthermal::drawSnapPicture(
                    store, QString::fromStdString(simthermal::snapPictureName(snap, false)));
            QImage image;
            image.loadFromData(jpeg, "JPG");
            // The head stands where a person's would: the picture's middle, moved by the id.
            visible[temperature] = image;
            // Takes the row out again, so that the counts of the other tests stay as they were.
            table.remove(id);
        }
    });
    // A failed insert leaves its temperature out of the map and shows up here.
    QCOMPARE(int(visible.size()), 2);
    // Samples one row of pixels at height 180, from x = 200 in steps of 4, which is 60 points. A
    // point counts as skin if each of red, green and blue is within 20 of 224, 186 and 160.
    const auto skinAtTheHead = [](const QImage &image) {
        int skin = 0;
        for (int x = 200; x < 440; x += 4) {
            const QColor c = image.pixelColor(x, 180);
            skin += qAbs(c.red() - 224) < 20 && qAbs(c.green() - 186) < 20 && qAbs(c.blue() - 160) < 20 ? 1 : 0;
        }
        return skin;
    };
    // Looking up a missing key would add an empty image, so both are checked before their pixels
    // are read.
    QVERIFY(!visible[36.6].isNull() && !visible[61.2].isNull());
    // A person gives at least 10 of the 60 points. The equipment must give none at all.
    QVERIFY2(skinAtTheHead(visible[36.6]) >= 10, qPrintable(QString::number(skinAtTheHead(visible[36.6]))));
    QCOMPARE(skinAtTheHead(visible[61.2]), 0);
}

// After a language switch and back the tree's root reads in the language
// shown, and the channel ticked stays ticked.
void tst_ThermalSnapRetrieval::treeSpeaksTheLanguageSwitchedTo()
{
    checkChannel(m_thermal);
    ZNTreeView *tree = child<ZNTreeView>("treeView");
    const auto root = [tree] { return tree->itemModel()->index(0, 0).data().toString(); };
    // Collects the uids of all ticked nodes. They are compared as a list, so the order has to
    // survive the switch too.
    const auto ticked = [tree] {
        QStringList uids;
        for (const NODE &n : tree->getItemDataChecked())
            uids << n.uid;
        return uids;
    };
    const QStringList before = ticked();
    // Two empty lists would be equal as well, so there must be a tick to lose.
    QVERIFY(!before.isEmpty());
    QCOMPARE(root(), AppLanguageTr::translate("TK_Root"));
    KelvaneTest::useLanguage(QLocale::Chinese);
    // QTRY_COMPARE keeps the event loop running while it polls, so the tree may change its texts
    // after the switch has returned.
    QTRY_COMPARE(root(), QStringLiteral("\u6839\u8282\u70b9"));
    KelvaneTest::useLanguage(QLocale::English);
    QTRY_COMPARE(root(), QStringLiteral("Root"));
    QCOMPARE(ticked(), before);
}

void tst_ThermalSnapRetrieval::calendarsSpeakTheLanguageSwitchedTo()
{
    auto *start = child<QDateTimeEdit>("dateTimeEditStart");
    KelvaneTest::useLanguage(QLocale::Chinese);
    QTRY_COMPARE(start->calendarWidget()->locale().language(), QLocale::Chinese);
    // Going back to English is needed beyond this test: nothingChosenSendsNothing() compares the
    // page's tip with an English text.
    KelvaneTest::useLanguage(QLocale::English);
    QTRY_COMPARE(start->calendarWidget()->locale().language(), QLocale::English);
}

void tst_ThermalSnapRetrieval::nothingChosenSendsNothing()
{
    checkChannel(QString());
    // A query would use up the fault.
    m_fixture->sim().injectFault({"TelvarGetThermalSnapRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    QTest::mouseClick(child<QPushButton>("pushButtonFind"), Qt::LeftButton);
    QVERIFY(!m_page->isSearching());
    QCOMPARE(child<QLabel>("labelBaseTips")->text(), QStringLiteral("Select a camera first"));
    // The fault is good for one request. This direct query is refused by it, which shows that the
    // click before had not used it up and so had sent nothing.
    TelvarGetThermalSnapRequestMessage request;
    request.page_size = 10;
    TelvarGetThermalSnapResponseMessage response;
    QVERIFY(!DAXClientThermalSnapManager::instance()->getThermalImagingRetrieval(request, response));
    QCOMPARE(DAXClientThermalSnapManager::instance()->getLastErrorCode(), int(TelvarError::Failed));
}

void tst_ThermalSnapRetrieval::exportDuringASearchEndsTheSearch()
{
    checkChannel(m_thermal);
    // Slow pictures: the search's downloads are still under way.
    m_fixture->sim().injectFault({"TelvarFileOpenRequestMessage", SimFault::SlowTransfer, 30, -1});
    QTest::mouseClick(child<QPushButton>("pushButtonFind"), Qt::LeftButton);
    // The list of snapshots has arrived, but its pictures have not. In between, no request is
    // pending and the search still goes on.
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(m_page) == 0; }, 10000));
    QVERIFY(m_page->isSearching());
    // Lifts the slow transfer, so that the export does not have to crawl through its own pictures.
    m_fixture->sim().clearFaults();
    QTemporaryDir dir;
    QSignalSpy finished(m_page, &FormSnapshotRetrieval::exportFinished);
    m_page->exportTo(dir.path());
    // The search's pictures are dropped with it: it ends, its button says so.
    QVERIFY(m_page->isExporting());
    // The state has changed by the time exportTo() returns, without waiting for an event.
    QVERIFY(!m_page->isSearching());
    QCOMPARE(child<QPushButton>("pushButtonFind")->text(), AppLanguageTr::translate("TK_Search"));
    QVERIFY(finished.wait(60000));
    QVERIFY(!m_page->isSearching());
}

void tst_ThermalSnapRetrieval::newSearchDropsEarlierDownloads()
{
    checkChannel(m_thermal);
    auto *start = child<QDateTimeEdit>("dateTimeEditStart");
    const QDateTime end = child<QDateTimeEdit>("dateTimeEditEnd")->dateTime();
    start->setDateTime(end.addDays(-3));
    // Slow pictures: the first search's downloads are still under way.
    m_fixture->sim().injectFault({"TelvarFileOpenRequestMessage", SimFault::SlowTransfer, 30, -1});
    QTest::mouseClick(child<QPushButton>("pushButtonFind"), Qt::LeftButton);
    QVERIFY(m_page->isSearching());
    // The page's answer is in: its downloads are under way.
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(m_page) == 0; }, 10000));
    QVERIFY(m_page->isSearching());
    m_fixture->sim().clearFaults();
    // Stop, then a search of one day: only its snapshots are shown.
    QTest::mouseClick(child<QPushButton>("pushButtonFind"), Qt::LeftButton);
    // A second click on the same button stops the search at once.
    QVERIFY(!m_page->isSearching());
    start->setDateTime(end.addDays(-1));
    const int expected = std::min(50, stored(m_thermal, start->dateTime(), end));
    QTest::mouseClick(child<QPushButton>("pushButtonFind"), Qt::LeftButton);
    QVERIFY(KelvaneTest::waitUntil([&] { return !m_page->isSearching(); }, 30000));
    // Cells left from the three days, or downloads of the first search arriving late, would change
    // this count.
    QCOMPARE(cells().size(), expected);
}

void tst_ThermalSnapRetrieval::latePageLeavesThePageUsable()
{
    checkChannel(m_thermal);
    auto *start = child<QDateTimeEdit>("dateTimeEditStart");
    const QDateTime end = child<QDateTimeEdit>("dateTimeEditEnd")->dateTime();
    start->setDateTime(end.addDays(-3));
    // The fault is good for two requests, one for each search below, so the second one is late as
    // well.
    m_fixture->sim().injectFault({"TelvarGetThermalSnapRequestMessage", SimFault::Delay, 1500, 2});
    auto *find = child<QPushButton>("pushButtonFind");
    auto *reset = child<QPushButton>("pushButtonReset");
    QTest::mouseClick(find, Qt::LeftButton);
    // Back from the click while the page is asked: nothing shown yet, the
    // range locked, Find stops.
    QVERIFY(ClientRequest::pendingCount(m_page) > 0);
    QVERIFY(cells().isEmpty());
    QVERIFY(!reset->isEnabled() && !start->isEnabled());
    QVERIFY(!child<QPushButton>("pushButtonExport")->isEnabled());
    QCOMPARE(find->text(), AppLanguageTr::translate("TK_StopSearch"));
    // Stopped before its answer: the answer is dropped.
    QTest::mouseClick(find, Qt::LeftButton);
    // Stopping withdraws the request, so an answer that still comes has nobody to take it.
    QCOMPARE(ClientRequest::pendingCount(m_page), 0);
    QVERIFY(!m_page->isSearching());
    QVERIFY(reset->isEnabled() && start->isEnabled());
    // A search of one day, still late: its own snapshots are shown.
    start->setDateTime(end.addDays(-1));
    const int expected = std::min(50, stored(m_thermal, start->dateTime(), end));
    // The one day must hold snapshots, or the empty result of a dropped answer would look the same
    // as the right one.
    QVERIFY(expected > 0);
    QTest::mouseClick(find, Qt::LeftButton);
    QVERIFY(ClientRequest::pendingCount(m_page) > 0);
    QVERIFY(KelvaneTest::waitUntil([&] { return !m_page->isSearching(); }, 30000));
    QCOMPARE(cells().size(), expected);
    QVERIFY(reset->isEnabled());
    QVERIFY(child<QPushButton>("pushButtonExport")->isEnabled());
}

void tst_ThermalSnapRetrieval::refusedPageTellsWhy()
{
    checkChannel(m_thermal);
    m_fixture->sim().injectFault({"TelvarGetThermalSnapRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    QTest::mouseClick(child<QPushButton>("pushButtonFind"), Qt::LeftButton);
    // The refusal comes through the event loop, so the page is still searching when the click
    // returns.
    QVERIFY(m_page->isSearching());
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(m_page) == 0; }, 10000));
    QVERIFY(!m_page->isSearching());
    // The tip joins the general text and the one for the error code, so the operator sees the
    // cause too.
    QCOMPARE(child<QLabel>("labelBaseTips")->text(),
             AppLanguageTr::translate("TK_GetFailed") + ClientRequestError(TelvarError::Failed).text());
    QVERIFY(cells().isEmpty());
    QCOMPARE(child<QPushButton>("pushButtonFind")->text(), AppLanguageTr::translate("TK_Search"));
    // The search had locked its controls. A refusal must release each of them, or the page could
    // not be used again.
    for (const char *name : {"pushButtonFind", "pushButtonReset", "dateTimeEditStart", "dateTimeEditEnd"})
        QVERIFY2(child<QWidget>(name)->isEnabled(), name);
}

void tst_ThermalSnapRetrieval::exportWritesTheStoredPictures()
{
    checkChannel(m_thermal);
    auto *start = child<QDateTimeEdit>("dateTimeEditStart");
    const QDateTime end = child<QDateTimeEdit>("dateTimeEditEnd")->dateTime();
    // Four weeks give more than the 50 snapshots of one page, so the export has to ask for further
    // pages by itself.
    start->setDateTime(end.addDays(-28));
    const int expected = stored(m_thermal, start->dateTime(), end);
    QVERIFY2(expected > 50, "more than one page");
    QTest::mouseClick(child<QPushButton>("pushButtonFind"), Qt::LeftButton);
    QVERIFY(KelvaneTest::waitUntil([&] { return !m_page->isSearching(); }, 20000));
    QTemporaryDir dir;
    QSignalSpy finished(m_page, &FormSnapshotRetrieval::exportFinished);
    m_page->exportTo(dir.path());
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().at(0).toBool(), true);
    // The number reported is that of the whole range, not of the page on show.
    QCOMPARE(finished.first().at(1).toInt(), expected);
    QVERIFY(!m_page->isExporting());
    // Every file written is the stored picture of its snapshot.
    int files = 0;
    QString store;
    store = m_fixture->sim().filesDir();
    QDirIterator it(dir.path(), {QStringLiteral("*.jpg")}, QDir::Files, QDirIterator::Subdirectories);
    // Holds the full contents of the stored pictures. The exported files have other names, so they
    // are matched by their bytes.
    QSet<QByteArray> storedPictures;
    // Only the visible pictures are collected, and those directly in the folder. An export that
    // wrote some other picture would find no match.
    QDirIterator st(store + QStringLiteral("/thermal"), {QStringLiteral("*-visible.jpg")}, QDir::Files);
    while (st.hasNext()) {
        QFile f(st.next());
        QVERIFY(f.open(QIODevice::ReadOnly));
        storedPictures.insert(f.readAll());
    }
    while (it.hasNext()) {
        const QString path = it.next();
        // Expects the channel's name unchanged as the first folder, which holds while it has no
        // character that relativePath() replaces.
        QVERIFY2(path.startsWith(dir.path() + QLatin1Char('/') + m_channelName + QLatin1Char('/')), qPrintable(path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(storedPictures.contains(f.readAll()), qPrintable(path));
        // The owner's alone.
        QCOMPARE(f.permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                     | QFileDevice::WriteUser),
                 QFileDevice::Permissions());
        ++files;
    }
    // Equal numbers also show that no snapshot overwrote the file of another one taken in the same
    // second.
    QCOMPARE(files, expected);
}

void tst_ThermalSnapRetrieval::failedExportPageIsReported()
{
    checkChannel(m_thermal);
    QTest::mouseClick(child<QPushButton>("pushButtonFind"), Qt::LeftButton);
    QVERIFY(KelvaneTest::waitUntil([&] { return !m_page->isSearching(); }, 20000));
    // Injected only after the search is over, so the single refusal meets the export's own request
    // for a page.
    m_fixture->sim().injectFault({"TelvarGetThermalSnapRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    QTemporaryDir dir;
    QSignalSpy finished(m_page, &FormSnapshotRetrieval::exportFinished);
    m_page->exportTo(dir.path());
    // The failure may be reported before exportTo() returns. wait() would not see a signal that
    // has already come, so the count is looked at first.
    QVERIFY(finished.count() == 1 || finished.wait(10000));
    QCOMPARE(finished.first().at(0).toBool(), false);
    QVERIFY(!m_page->isExporting());
    // After a failure the export can be tried again on the same page.
    QVERIFY(child<QPushButton>("pushButtonExport")->isEnabled());
}

void tst_ThermalSnapRetrieval::alarmSnapshotsFollowThePolicy_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("taken");
    // The demo's policy: work days 08-00 to 18-30, three snapshots 2 s apart.
    QTest::newRow("monday morning") << "2026-12-14 10:00:00" << 3;
    // 18:45 is past the end at 18:30. Outside the schedule an alarm still gives one snapshot, not
    // none.
    QTest::newRow("friday evening") << "2026-12-18 18:45:00" << 1;
    // The policy has no entry for a Sunday, so again only one is taken, though the hour would fit
    // on a work day.
    QTest::newRow("sunday") << "2026-12-13 10:00:00" << 1;
}

void tst_ThermalSnapRetrieval::alarmSnapshotsFollowThePolicy()
{
    QFETCH(QString, time);
    QFETCH(int, taken);
    std::string uid;
    int stored = 0;
    std::vector<std::string> times;
    m_fixture->sim().runStore([&](SimStore &store) {
        // The channel is the one of the first policy in the table, so its schedule decides how
        // many are taken.
        uid = store.table<SimThermalPolicy>(simcollection::kThermalPolicy).all().front().get_policy().get_channelUID();
        stored = simTakeAlarmSnapshots(store, uid, time.toStdString(), 37.9);
        store.table<TelvarThermalSnap>(simcollection::kThermalSnap).forEach([&](const TelvarThermalSnap &s) {
            // The first 16 characters end with the minute. Snapshots taken some seconds after the
            // alarm are therefore counted too.
            if (s.get_channel_uid() == uid && QString::fromStdString(s.get_snap_time()).startsWith(time.left(16)))
                times.push_back(s.get_snap_time());
        });
    });
    QCOMPARE(stored, taken);
    // The number returned and the rows really found in the store must agree.
    QCOMPARE(int(times.size()), taken);
    // Three snapshots 2 seconds apart, starting at second 00, fall on 00, 02 and 04.
    if (taken == 3)
        QCOMPARE(QString::fromStdString(times.back()).right(2), QStringLiteral("04"));
}

QTEST_MAIN(tst_ThermalSnapRetrieval)
#include "tst_thermalsnapretrieval.moc"
