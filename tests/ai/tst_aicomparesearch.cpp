// The comparison record page against the demo simulator: it opens with
// yesterday's comparisons and their pictures, fills its request per mode
// and search type, refuses a search without cameras, polls a recorder that
// answers "not yet", ends a search whose pictures do not come at its
// time-out, exports with and without pictures (read back with openpyxl),
// and finds the calendar plug-in only in the program's plug-in folder.

#include "ai/compare/aicomparesearchexport.h"
#include "ai/compare/aicomparesearchwidget.h"
#include "ai/compare/compareexportjob.h"
#include "ai/compare/comparetablewidget.h"
#include "ai/compare/compareunitwidget.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/core/pluginmanage.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zncheckboxcombobox.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/config/temperaturetext.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "dm/userrecords.h"
#include "sim/handlers/orga.h"
#include "dm/devicerecords.h"
#include "sim/records/aicollections.h"
#include "dm/devicetypetable.h"
#include "message/snapcomparemessages.h"
#include "message/snapmessages.h"
#include "plugins/calendarwidgetinterface.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/snap.h"
#include "sim/records/snaprecords.h"
#include "sim/simfaults.h"
#include "sim/store/simstore.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <memory>
#include <set>

// The tests share one simulator, started and signed in once, and drive the comparison page as an
// operator would: openPage() makes the page and waits for its opening search, child widgets found
// by object name are then clicked or filled, and searchEnded tells when to look. What the page
// reports through results(), conditions() and its grid is held against the simulator's own store
// or against a workbook read back by readBack(). Settings that outlive a page, such as the picture
// time-out, faults and the pending count, are put back by init() and cleanup(), which QtTest runs
// around each test and data row.
class tst_AICompareSearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void calendarPluginOnlyFromTheFolder();
    void opensWithYesterdaysComparisons();
    void channelListsHoldTheThermalChannels();
    void modesAndPersonTypesElsewhere();
    void requestPerMode_data();
    void requestPerMode();
    void noCameraSendsNothing();
    void recorderAnswersAfterPolling();
    void missingPicturesEndAtTheTimeout();
    void exports_data();
    void exports();
    void hostilePictureUrlsAreFailedPictures();

private:
    // True once the page is exposed and its opening search has ended well. A window that does not
    // show, a search that takes over 30 seconds and one that ends with false all give false, so
    // callers wrap it in QVERIFY.
    bool openPage();
    // Sets how often the simulator's recorder search answers "not yet"; 0 ends that state.
    void setPending(int count);
    // Returns the active sheet as "rows", the rows that carry pictures as "pictures", and the
    // heights of the first two rows. A workbook that cannot be read gives an empty object, so the
    // row count a caller compares comes out as 0.
    QJsonObject readBack(const QString &path);

    // Declared before the page because members are destroyed in reverse order: the page goes
    // first, while the simulator it talks to is still there. cleanupTestCase() keeps the same
    // order.
    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<AICompareSearchWidget> m_page;
    // Shared by both rows of exports(). The file name carries the mode, so the second workbook
    // does not replace the first, and the common folder lets the second row see the folder
    // remembered from the first.
    QTemporaryDir m_dir;
    // Handle setPending() sends its requests with; above 0 once initTestCase() has logged in.
    int m_control = 0;
};

// The order matters: the environment is prepared before the fixture exists, and the simulator runs
// before anyone signs in or logs in. A check that fails here makes QtTest leave out the test
// functions, so they can take a running server for granted.
void tst_AICompareSearch::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    m_control = m_fixture->login();
    QVERIFY(m_control > 0);
    QVERIFY(m_dir.isValid());
}

void tst_AICompareSearch::cleanupTestCase()
{
    m_page.reset();
    m_fixture.reset();
}

void tst_AICompareSearch::init()
{
    // The time-out is set on the class and not on a page, so the 1500 ms of
    // missingPicturesEndAtTheTimeout() would still hold for the exports and picture tests that run
    // after it. Setting 30 seconds before each test keeps them independent of order.
    AICompareSearchWidget::setPictureTimeout(30000);
}

void tst_AICompareSearch::cleanup()
{
    // Done here and not at the end of the tests, because a failed QVERIFY returns from the test at
    // once while cleanup() still runs. A dropped file transfer would otherwise reach the next
    // test's openPage().
    m_fixture->sim().clearFaults();
    setPending(0);
    // The asker set by exports() holds a reference to a local string of that test, which is gone
    // by now. It has to be taken out before another export could call it.
    AICompareSearchExport::setSaveFileAsker({});
    m_page.reset();
}

void tst_AICompareSearch::setPending(int count)
{
    TelvarSimNvrSearchPendingRequestMessage req;
    req.count = count;
    TelvarSimNvrSearchPendingResponseMessage resp;
    // A failure in this helper is recorded against the running test, but QCOMPARE returns from the
    // helper alone; the caller goes on with its next line.
    QCOMPARE(DAX_SendReqAndRecvResp(m_control, req, resp), 0);
}

// Each test that needs a filled page starts here, so it begins in platform mode with yesterday's
// results and no search running.
bool tst_AICompareSearch::openPage()
{
    m_page.reset(new AICompareSearchWidget);
    m_page->resize(1600, 900);
    m_page->show();
    if (!QTest::qWaitForWindowExposed(m_page.get()))
        return false;
    // QSignalSpy::wait() counts a signal that comes while it waits, not one that came before. The
    // opening search must therefore end from the event loop, after doAfterWidgetShow() has
    // returned.
    QSignalSpy ended(m_page.get(), &AICompareSearchWidget::searchEnded);
    // As the shell does when the page shows: the lists, then a search.
    m_page->doAfterWidgetShow();
    // The first argument of searchEnded tells whether the search ended well. The && keeps first()
    // from being called on an empty spy after a time-out.
    return ended.wait(30000) && ended.first().at(0).toBool();
}

QJsonObject tst_AICompareSearch::readBack(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"PY(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
rows = [["" if c.value is None else str(c.value) for c in row] for row in ws.iter_rows()]
anchors = sorted(i.anchor._from.row for i in ws._images)
print(json.dumps({"rows": rows, "pictures": anchors,
                  "height2": ws.row_dimensions[2].height, "height1": ws.row_dimensions[1].height}))
)PY"), path});
    // Also taken when Python could not be started. The script's own error text goes to the test
    // log, since the empty object alone would not tell why the read failed.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning().noquote() << p.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// Refusals are tried first, in a temporary folder, then the real folder is set and the plug-in is
// used directly, and at last through the page's pop-up. The page is made after the real folder is
// set.
void tst_AICompareSearch::calendarPluginOnlyFromTheFolder()
{
    // The path starts at the folder of the test program, so it holds for the layout of the build
    // tree: two folders up, then src/main/plugins.
    const QString real = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../../src/main/plugins"))
                                 .absoluteFilePath(QStringLiteral("libCalendarWidgetPlugin.so"));
    // The library has to exist for the refusals below to mean anything: a link to a missing file
    // would be refused as well, and the test would pass without having tried the rule.
    QVERIFY2(QFileInfo::exists(real), qPrintable(real));
    // A folder whose "plug-in" is a link to the real one elsewhere: refused,
    // as are names that are paths and names with no library.
    QTemporaryDir other;
    QVERIFY(QFile::link(real, other.filePath(QStringLiteral("libCalendarWidgetPlugin.so"))));
    PluginManage *plugins = PluginManage::instance();
    plugins->setWidgetPluginDir(other.path());
    QVERIFY(!plugins->getSpecifiedPlugin(QStringLiteral("CalendarWidgetPlugin")));
    QVERIFY(!plugins->getSpecifiedPlugin(QStringLiteral("../main/plugins/CalendarWidgetPlugin")));
    QVERIFY(!plugins->getSpecifiedPlugin(QStringLiteral("NoSuchPlugin")));
    // The plug-in manager is one shared object, so the folder set here stays in force for the
    // tests that follow.
    plugins->setWidgetPluginDir(QFileInfo(real).absolutePath());
    QObject *found = plugins->getSpecifiedPlugin(QStringLiteral("CalendarWidgetPlugin"));
    QVERIFY(found);
    // Finding an object is not enough; the cast fails when the loaded plug-in does not implement
    // the calendar interface, or implements one with another interface id.
    auto *calendar = qobject_cast<CalendarWidgetInterface *>(found);
    QVERIFY(calendar);
    // The page takes a range confirmed in its pop-up.
    m_page.reset(new AICompareSearchWidget);
    QWidget parent;
    // A calendar is known by a positive id. The id gives back its widget until it is destroyed;
    // destroying it a second time has to report false and do nothing else.
    const int id = calendar->createCalendarWidget(&parent);
    QVERIFY(id > 0);
    QVERIFY(calendar->calendarWidget(id));
    QVERIFY(calendar->destroyCalendarWidget(id));
    QVERIFY(!calendar->destroyCalendarWidget(id));
    auto *time = m_page->findChild<QLineEdit *>(QStringLiteral("lineEditTime"));
    QVERIFY(time);
    QWidget *popup = nullptr;
    // Looked up by object name among all descendants. Should there be more than one such widget,
    // the last found is used.
    for (QWidget *w : m_page->findChildren<QWidget *>(QStringLiteral("calendarPopup")))
        popup = w;
    QVERIFY(popup);
    // Fixed dates, so the expected texts below do not depend on the day the test runs.
    const QDateTime start(QDate(2026, 11, 2), QTime(8, 0));
    const QDateTime end(QDate(2026, 11, 20), QTime(18, 30));
    // Preset with the end first: a confirmed range is always in order.
    calendar->setCalendarRange(1, end, start);
    // The start editor gets the later moment, 2026-11-20 18:30, and the end editor the earlier,
    // 2026-11-02 08:00. OK has to exchange them: conditions().start then reads "2026-11-02
    // 08:00:00" and conditions().end "2026-11-20 18:30:00".
    popup->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditStart"))->setDateTime(end);
    popup->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditEnd"))->setDateTime(start);
    QTest::mouseClick(popup->findChild<QPushButton *>(QStringLiteral("pushButtonOk")), Qt::LeftButton);
    QCOMPARE(m_page->conditions().start, QStringLiteral("2026-11-02 08:00:00"));
    QCOMPARE(m_page->conditions().end, QStringLiteral("2026-11-20 18:30:00"));
    QVERIFY(time->text().contains(QLatin1Char('~')));
}

void tst_AICompareSearch::opensWithYesterdaysComparisons()
{
    QVERIFY(openPage());
    const auto &results = m_page->results();
    QVERIFY(!results.empty());
    // One cell for each result, matched or not. The search has ended by now, so a cell still
    // missing would be a lost one and not a late one.
    QCOMPARE(m_page->grid()->cache().size(), int(results.size()));
    QCOMPARE(m_page->lastTip(), AppLanguageTr::translate("TK_SearchFinished"));
    QVERIFY(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonSearch"))->isEnabled());
    // From 00:00 of yesterday, newest first.
    const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd")) + " 00:00:00";
    QCOMPARE(m_page->conditions().start, yesterday);
    // The list runs from newest to oldest, so back() is the oldest. Times are texts of the form
    // "yyyy-MM-dd hh:mm:ss", with fixed widths and the largest unit first, which makes comparing
    // the texts the same as comparing the times.
    QVERIFY(QString::fromStdString(results.back().get_snapTime()) >= yesterday);
    // Every shown cell has its snapshot from the cache; a matched one its
    // library face, a stranger the placeholder.
    int matched = 0;
    for (const CompareUnitInfo &cell : m_page->grid()->cache()) {
        QVERIFY2(QFileInfo::exists(cell.snapPicPath), qPrintable(cell.snapPicPath));
        // A marker in libPicPath tells strangers from matched persons. A match must have a
        // similarity above 50, so 51 passes and 50 does not, while a stranger has exactly 0.
        if (cell.libPicPath != QLatin1String(kCompareNoPerson)) {
            ++matched;
            QVERIFY2(QFileInfo::exists(cell.libPicPath), qPrintable(cell.libPicPath));
            QVERIFY(cell.similarity > 50);
        } else {
            QCOMPARE(cell.similarity, 0);
        }
    }
    // Without one matched cell the library face checks in the loop would not have run at all.
    QVERIFY(matched > 0);
    CompareUnitWidget *first = m_page->grid()->unitAt(0, 0);
    QVERIFY(first && !first->snapLabel()->picturePath().isEmpty());
    // The next page from the page tool.
    const QString lastOfFirst = QString::fromStdString(results.back().get_snapTime());
    QSignalSpy ended(m_page.get(), &AICompareSearchWidget::searchEnded);
    auto *next = m_page->findChild<ZNPageToolView *>()->findChild<QPushButton *>(QStringLiteral("pushButtonNext"));
    QVERIFY(next && next->isEnabled());
    next->click();
    QVERIFY(ended.wait(30000));
    // The tool counts pages from 0, so the second page is number 1 there.
    QCOMPARE(m_page->findChild<ZNPageToolView *>()->getCurPageNum() + 1, 2);
    QVERIFY(ended.first().at(0).toBool());
    // The newest result of page 2 may not be later than the oldest of page 1. Equality is allowed:
    // two comparisons of the same second can fall on either side of the page break.
    QVERIFY(QString::fromStdString(m_page->results().front().get_snapTime())
            <= lastOfFirst);
}

// The expected lists are worked out from the simulator's device and channel tables, then compared
// with the boxes: first the platform's, which holds the thermal channels of all devices, then one
// recorder after the other.
void tst_AICompareSearch::channelListsHoldTheThermalChannels()
{
    QVERIFY(openPage());
    // From the server's own rows: a thermal camera's first channel, a
    // recorder's channels of thermal cameras; no other camera.
    std::map<int, std::set<QString>> expected;
    std::set<QString> everyThermal;
    // The store is read inside a function handed to the simulator. It fills the local maps by
    // reference, so they are complete when runStore() comes back.
    m_fixture->sim().runStore([&](SimStore &store) {
        std::map<int, int> typeOf;
        for (const TelvarDevice &d : store.table<TelvarDevice>(simcollection::kDevice).all())
            typeOf[d.get_id()] = d.get_device_type_id();
        std::map<int, std::vector<TelvarChannel>> byDevice;
        for (const TelvarChannel &c : store.table<TelvarChannel>(simcollection::kChannel).all())
            byDevice[c.get_device_id()].push_back(c);
        for (auto &entry : byDevice) {
            // "First channel" means the one with the lowest id. Sorting before front() is used
            // makes this independent of the order in which the table hands out its rows.
            std::sort(entry.second.begin(), entry.second.end(),
                      [](const TelvarChannel &a, const TelvarChannel &b) { return a.get_id() < b.get_id(); });
            const int type = typeOf[entry.first];
            for (const TelvarChannel &c : entry.second) {
                // Two rules: where the device type has channel kinds, each channel is judged by
                // its own type; elsewhere the device type decides and just the first channel
                // counts. A thermal camera with channels 5 and 6 thus gives 5 alone. The first is
                // recognised by its address, so the loop has to go over references; with a copy
                // the comparison would never hold.
                const bool thermal = DeviceTypeTable::has(type, DeviceCap::ChannelKinds)
                                             ? DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::Thermal)
                                             : DeviceTypeTable::has(type, DeviceCap::Thermal) && &c == &entry.second.front();
                if (thermal) {
                    expected[entry.first].insert(QString::fromStdString(c.get_channel_uid()));
                    everyThermal.insert(QString::fromStdString(c.get_channel_uid()));
                }
            }
        }
    });
    QVERIFY(!everyThermal.empty());
    // Collects what is checked, not what is listed. The comparison thus also requires that the
    // boxes open with all their channels checked. A set makes the order of the entries irrelevant.
    const auto uids = [](ZNCheckboxComboBox *box) {
        std::set<QString> out;
        for (const QVariant &v : box->checkedData())
            out.insert(v.toString());
        return out;
    };
    auto *platform = m_page->findChild<ZNCheckboxComboBox *>(QStringLiteral("comboBoxChannel"));
    QCOMPARE(uids(platform), everyThermal);
    // A recorder's list: its own thermal channels.
    QSignalSpy ended(m_page.get(), &AICompareSearchWidget::searchEnded);
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonAiNvr")), Qt::LeftButton);
    // The switch of mode starts a search of its own. It is waited for, so that the recorder is not
    // changed in the middle of it.
    QVERIFY(ended.wait(30000));
    auto *recorders = m_page->findChild<QComboBox *>(QStringLiteral("comboBoxNvrSearchType"));
    auto *recorderChannels = m_page->findChild<ZNCheckboxComboBox *>(QStringLiteral("comboBoxNvrChannel"));
    QVERIFY(recorders && recorderChannels && recorders->count() > 0);
    int withThermal = 0;
    for (int i = 0; i < recorders->count(); ++i) {
        recorders->setCurrentIndex(i);
        // A recorder with no thermal channel gets an empty set from the map, and its box must then
        // be empty too, not keep the channels of the recorder chosen before.
        const std::set<QString> own = expected[recorders->itemData(i).toInt()];
        withThermal += own.empty() ? 0 : 1;
        QCOMPARE(uids(recorderChannels), own);
    }
    // Guards against a run in which the loop compared nothing but empty sets.
    QVERIFY(withThermal > 0);
}

void tst_AICompareSearch::modesAndPersonTypesElsewhere()
{
    QVERIFY(openPage());
    auto *sizes = m_page->findChild<QComboBox *>(QStringLiteral("comboBoxPageSize"));
    QVERIFY(sizes);
    // The platform's pages are of 50; a recorder's size is the operator's.
    QVERIFY(!sizes->isVisibleTo(m_page.get()));
    QSignalSpy ended(m_page.get(), &AICompareSearchWidget::searchEnded);
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonAiNvr")), Qt::LeftButton);
    // Checked before the search ends: the box follows the mode at once, not the answer.
    // isVisibleTo() asks about the box itself and does not depend on the window being exposed.
    QVERIFY(sizes->isVisibleTo(m_page.get()));
    QVERIFY(ended.wait(30000));
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonPlatform")), Qt::LeftButton);
    QVERIFY(!sizes->isVisibleTo(m_page.get()));
    // A person type added on another page is offered at once.
    auto *types = m_page->findChild<QComboBox *>(QStringLiteral("comboBoxType"));
    QVERIFY(types);
    // The types may come after the opening search, so this retries until more than one entry is
    // there.
    QTRY_VERIFY(types->count() > 1);
    const QString name = QStringLiteral("Night contractors");
    // The name must be absent first, or finding it at the end would prove nothing.
    QCOMPARE(types->findText(name), -1);
    m_fixture->sim().runStore([&](SimStore &store) {
        auto &table = store.table<TelvarPersonType>(simcollection::kPersonType);
        TelvarPersonType type = table.all().front();
        // The new row is a copy of an existing type, so the fields not named here are filled in.
        // Its id is unset so that it does not claim the id of the row it was copied from.
        type.id = telvar::kUnsetInt;
        type.type_code = 4711;
        type.type_name = name.toStdString();
        QVERIFY(table.insert(type));
    });
    // The refresh goes through the shared person library manager and not through the page, as it
    // would from another page; the box has to follow without being told.
    QVERIFY(DAXClientPersonLibManager::instance()->refreshPersonTypes());
    QTRY_VERIFY(types->findText(name) >= 0);
}

// mode is 0 for the platform and 1 for the recorder, searchType the index in the search type box;
// the other three columns are what the request must hold. The recorder row uses search type 0 and
// still expects a search by camera with channels: in that mode the box has no say.
void tst_AICompareSearch::requestPerMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("searchType");
    QTest::addColumn<int>("searchMode");
    QTest::addColumn<int>("searchBy");
    QTest::addColumn<bool>("channels");
    QTest::newRow("platform by library") << 0 << 0 << 1 << 1 << false;
    QTest::newRow("platform by camera") << 0 << 1 << 1 << 2 << true;
    QTest::newRow("recorder") << 1 << 0 << 2 << 2 << true;
}

// Checks the request that conditions() and fillCompareRequest() make together. The page is set up
// as an operator would leave it and the request is filled by hand, for page 3 of 20 rows, so
// nothing has to be sent for it.
void tst_AICompareSearch::requestPerMode()
{
    QFETCH(int, mode);
    QFETCH(int, searchType);
    QFETCH(int, searchMode);
    QFETCH(int, searchBy);
    QFETCH(bool, channels);
    QVERIFY(openPage());
    auto *type = m_page->findChild<QComboBox *>(QStringLiteral("comboBoxSearchType"));
    type->setCurrentIndex(searchType);
    auto *id = m_page->findChild<QLineEdit *>(QStringLiteral("lineEditId"));
    // Typed for the recorder row as well, since its search type is 0 too. That row later expects
    // an empty number, which shows that the typed "3201" is left out of a recorder's request.
    if (searchType == 0)
        id->setText(QStringLiteral("3201"));
    if (mode == 1) {
        // Only the recorder's boxes count: the platform's cameras unchecked
        // do not stop it.
        auto *platformCameras = m_page->findChild<ZNCheckboxComboBox *>(QStringLiteral("comboBoxChannel"));
        for (int i = 0; i < platformCameras->count(); ++i)
            platformCameras->setItemChecked(i, false);
        QSignalSpy ended(m_page.get(), &AICompareSearchWidget::searchEnded);
        QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonAiNvr")), Qt::LeftButton);
        QVERIFY(ended.wait(30000));
    }
    auto *temperature = m_page->findChild<QComboBox *>(QStringLiteral("comboBoxTemperature"));
    temperature->setCurrentIndex(1);
    TelvarGetSnapCompareResultRequestMessage req;
    fillCompareRequest(m_page->conditions(), 3, 20, req);
    QCOMPARE(req.get_search_mode(), searchMode);
    QCOMPARE(req.get_search_by(), searchBy);
    // The index in the box and the value in the request differ by one here: index 1 has to arrive
    // as 2.
    QCOMPARE(req.get_temperature_condition(), 2);
    QCOMPARE(req.get_page_no(), 3);
    QCOMPARE(!req.get_dev_uid_list().empty(), channels);
    // A number is expected just for the platform by library; the camera row had none typed, and
    // the recorder row must drop its own.
    QCOMPARE(req.get_certificate_no(), std::string(searchType == 0 && mode == 0 ? "3201" : ""));
    QCOMPARE(req.get_person_type(), -99999);
    QVERIFY(!req.get_start_time().empty() && req.get_start_time() < req.get_end_time());
    if (mode == 1) {
        // The recorder's own cameras, of one device.
        std::set<int> devices;
        m_fixture->sim().runStore([&](SimStore &store) {
            // Each requested channel is traced back to its device. The set keeps one entry per
            // device, so a size of 1 means that all channels found belong to the same recorder.
            for (const std::string &uid : req.get_dev_uid_list())
                if (const TelvarChannel *c = store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                            [&](const TelvarChannel &ch) { return ch.get_channel_uid() == uid; }))
                    devices.insert(c->get_device_id());
        });
        QCOMPARE(int(devices.size()), 1);
    }
}

void tst_AICompareSearch::noCameraSendsNothing()
{
    QVERIFY(openPage());
    m_page->findChild<QComboBox *>(QStringLiteral("comboBoxSearchType"))->setCurrentIndex(1);
    auto *cameras = m_page->findChild<ZNCheckboxComboBox *>(QStringLiteral("comboBoxChannel"));
    // An empty box would make the loop below pointless and the refusal true for another reason.
    QVERIFY(cameras->count() > 0);
    for (int i = 0; i < cameras->count(); ++i)
        cameras->setItemChecked(i, false);
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonSearch")), Qt::LeftButton);
    // Asked right after the click, with no event loop in between: the refusal has to come before a
    // search is started, not as a quick end of one.
    QVERIFY(!m_page->isSearching());
    QCOMPARE(m_page->lastTip(), AppLanguageTr::translate("TK_NoDevice"));
    // An ID number over 20 characters is refused before anything is sent.
    m_page->findChild<QComboBox *>(QStringLiteral("comboBoxSearchType"))->setCurrentIndex(0);
    auto *id = m_page->findChild<QLineEdit *>(QStringLiteral("lineEditId"));
    // 21 digits, one more than allowed. The field is emptied and the placeholder takes over the
    // message, so both are checked.
    id->setText(QString(21, QLatin1Char('7')));
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonSearch")), Qt::LeftButton);
    QVERIFY(!m_page->isSearching());
    QVERIFY(id->text().isEmpty());
    QVERIFY(!id->placeholderText().isEmpty());
}

void tst_AICompareSearch::recorderAnswersAfterPolling()
{
    QVERIFY(openPage());
    // Set after openPage(), so the opening search on the platform has already ended and the three
    // pending answers are there for the recorder's search.
    setPending(3);
    QSignalSpy ended(m_page.get(), &AICompareSearchWidget::searchEnded);
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonAiNvr")), Qt::LeftButton);
    // Choosing the recorder mode starts its search by itself. The search button stays off while
    // the polls run, so no second search can be started beside it.
    QVERIFY(m_page->isSearching());
    QVERIFY(!m_page->findChild<QPushButton *>(QStringLiteral("pushButtonSearch"))->isEnabled());
    QVERIFY(ended.wait(30000));
    QVERIFY(ended.first().at(0).toBool());
    QCOMPARE(m_page->searchMode(), 1);
    QVERIFY(!m_page->results().empty());
    QVERIFY(int(m_page->results().size()) <= 20);
    // Every result got its cell from the recorder's notices.
    QCOMPARE(m_page->grid()->cache().size(), int(m_page->results().size()));
    // A picture is either a file on disk or a placeholder from the program's resources, whose
    // paths start with ":". An empty path is neither and fails.
    for (const CompareUnitInfo &cell : m_page->grid()->cache())
        QVERIFY2(QFileInfo::exists(cell.snapPicPath) || cell.snapPicPath.startsWith(QLatin1Char(':')),
                 qPrintable(cell.snapPicPath));
}

void tst_AICompareSearch::missingPicturesEndAtTheTimeout()
{
    // The opening search must still succeed, so the cache is emptied and the fault set after it.
    // With the files left in the cache the second search could show them without opening a
    // transfer, and the time-out would not be reached.
    QVERIFY(openPage());
    // Pictures not cached, and the server never opens a transfer.
    QDir(SnapCache::dir()).removeRecursively();
    SimFault drop;
    drop.op = "TelvarFileOpenRequestMessage";
    drop.kind = SimFault::DropReply;
    m_fixture->sim().injectFault(drop);
    // Far below the 20 seconds waited for the end, so the page's own time-out is what ends the
    // search.
    AICompareSearchWidget::setPictureTimeout(1500);
    QSignalSpy ended(m_page.get(), &AICompareSearchWidget::searchEnded);
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonSearch")), Qt::LeftButton);
    QVERIFY(ended.wait(20000));
    // The search ends, but as a failed one. The page must then be usable again: not searching,
    // with both buttons back on.
    QVERIFY(!ended.first().at(0).toBool());
    QVERIFY(!m_page->isSearching());
    QVERIFY(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonSearch"))->isEnabled());
    QVERIFY(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonAiNvr"))->isEnabled());
}

void tst_AICompareSearch::exports_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("no pictures") << 0;
    QTest::newRow("snapshots in the sheet") << 1;
}

// Runs the export through its dialog, as an operator does, with the file dialog replaced by a
// function. What the job reports as its total is the measure for the workbook read back
// afterwards.
void tst_AICompareSearch::exports()
{
    QFETCH(int, mode);
    QVERIFY(openPage());
    // One person's comparisons keep the picture export small.
    std::string certificate;
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimFaceSnap>(simcollection::kFaceSnap).forEach([&](const SimFaceSnap &snap) {
            // forEach goes through all snapshots, so the test for an empty string is what keeps
            // the first number found. An archive id above 0 picks a matched person.
            if (certificate.empty() && snap.get_info().get_archive().get_id() > 0)
                certificate = snap.get_info().get_archive().get_certificate_no();
        });
    });
    QVERIFY(!certificate.empty());
    // Typed without pressing search: the export takes the page's conditions as they stand, as the
    // check of the number column at the end confirms.
    if (mode == 1)
        m_page->findChild<QLineEdit *>(QStringLiteral("lineEditId"))->setText(QString::fromStdString(certificate));
    const QString path = m_dir.filePath(QStringLiteral("export_%1.xlsx").arg(mode));
    QString proposed;
    // Gives the path just when the proposed name has the expected beginning. Any other proposal
    // gets an empty string, so the workbook would not appear at the path and the test would fail.
    AICompareSearchExport::setSaveFileAsker([path, &proposed](QWidget *, const QString &proposal) {
        proposed = proposal;
        return proposal.contains(QStringLiteral("AICompareSearchExport_")) ? path : QString();
    });
    // The first export proposes the folder every file dialog starts in, never the program's.
    const bool first = AICompareSearchWidget::lastExportFolder() != m_dir.path();
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonExport")), Qt::LeftButton);
    AICompareSearchExport *dialog = m_page->exportDialog();
    QVERIFY(dialog && dialog->isVisible());
    dialog->findChild<QRadioButton *>(mode == 1 ? QStringLiteral("radioButtonSmallPixmap_2")
                                                : QStringLiteral("radioButtonNoPixmap_2"))
            ->click();
    // The arguments of finished are read by position: the second tells whether the export went
    // well, the third holds the text shown when it did not.
    QSignalSpy finished(m_page->exportJob(), &CompareExportJob::finished);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOK_2")), Qt::LeftButton);
    QVERIFY(finished.wait(60000));
    QVERIFY2(finished.first().at(1).toBool(), qPrintable(finished.first().at(2).toString()));
    // The last folder is remembered by the class, not by the page. In a full run the first row
    // finds another folder there and checks the proposal; the second finds m_dir, left by the
    // first, and skips this. Run alone, the second row checks it too.
    if (first) {
        QCOMPARE(QFileInfo(proposed).absolutePath(), FileChooser::startFolder());
        QVERIFY(QFileInfo(proposed).absolutePath() != QCoreApplication::applicationDirPath());
    }
    QCOMPARE(AICompareSearchWidget::lastExportFolder(), m_dir.path());
    const int total = m_page->exportJob()->total();
    QVERIFY(total > 0);
    const QJsonObject book = readBack(path);
    const QJsonArray rows = book.value(QStringLiteral("rows")).toArray();
    QCOMPARE(rows.size(), total + 1);
    // The picture export has one column more than the other, for the picture itself.
    QCOMPARE(rows.at(0).toArray().size(), mode == 1 ? 15 : 14);
    QCOMPARE(rows.at(0).toArray().at(0).toString(), AppLanguageTr::translate("TK_Name"));
    // The organisation column names organisations (the cameras'), never libraries.
    QSet<QString> organisations;
    // The names are translated before they are collected, because the sheet holds the names as the
    // operator sees them and the store holds them untranslated.
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<TelvarGroup>(simcollection::kGroup).forEach([&](const TelvarGroup &g) {
            organisations.insert(AppTranslationHelper::getStringAfterTranslation(QString::fromStdString(g.get_group_name())));
        });
    });
    QCOMPARE(rows.at(0).toArray().at(4).toString(), AppLanguageTr::translate("TK_Organization"));
    int unmeasured = 0;
    // Row 0 holds the titles, so the persons start at 1.
    for (int r = 1; r < rows.size(); ++r) {
        const QJsonArray row = rows.at(r).toArray();
        QVERIFY2(organisations.contains(row.at(4).toString()), qPrintable(row.at(4).toString()));
        // The thresholds are the temperature page's: normal 36.0 to 37.2, alarm from 37.3.
        QCOMPARE(row.at(6).toString(), TemperatureText::format(37.3, true, true));
        QCOMPARE(row.at(9).toString(),
                 TemperatureText::format(36.0, false, true) + QLatin1Char('-') + TemperatureText::format(37.2, true, true));
        // A face without a reading has no temperature status.
        const bool read = !row.at(7).toString().isEmpty();
        unmeasured += read ? 0 : 1;
        QCOMPARE(row.at(12).toString().isEmpty(), !read);
    }
    // At least one row must have a reading; otherwise the status check above would have seen empty
    // cells alone.
    QVERIFY(unmeasured < rows.size() - 1);
    if (mode == 1) {
        // One picture per row, in the picture column of its row.
        const QJsonArray anchors = book.value(QStringLiteral("pictures")).toArray();
        QCOMPARE(anchors.size(), total);
        // Anchors are sorted and count from 0, so 1 is sheet row 2, the first row below the
        // titles.
        QCOMPARE(anchors.first().toInt(), 1);
        // 15 is the sheet's default height, which the file need not name.
        const double titles = book.value(QStringLiteral("height1")).toDouble();
        QVERIFY(titles == 0.0 || titles == 15.0);
        QCOMPARE(book.value(QStringLiteral("height2")).toDouble(), 75.0);
        QVERIFY(QDir(m_dir.filePath(QStringLiteral("pic"))).exists());
        // The person's number in every row: the ID number chose them.
        for (int r = 1; r < rows.size(); ++r)
            QCOMPARE(rows.at(r).toArray().at(2).toString(), QString::fromStdString(certificate));
    }
}

// Adds one snapshot with such paths to the store, then follows it through both ways a picture is
// used: shown in the grid and written beside a workbook. In both the row itself has to survive;
// just its picture is missing.
void tst_AICompareSearch::hostilePictureUrlsAreFailedPictures()
{
    // The newest comparison names pictures that would lead out of the
    // cache and out of "pic/": neither is fetched, both are failed pictures.
    const QString now = QDateTime::currentDateTime().addSecs(2).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    m_fixture->sim().runStore([&](SimStore &store) {
        auto &table = store.table<SimFaceSnap>(simcollection::kFaceSnap);
        // A copy of a stored snapshot, so the fields not changed below stay plausible. Both its
        // own id and that of the inner record are unset, as the copy must not pass for the
        // original.
        SimFaceSnap snap = *table.find(1);
        snap.id = telvar::kUnsetInt;
        snap.info.id = telvar::kUnsetInt;
        snap.info.archive = TelvarArchive();
        snap.info.face_url = "../../outside/face.jpg";
        snap.info.scene_url = "snaps/../../../outside.jpg";
        // Two seconds ahead of the clock, which puts it in front of the existing ones in a list
        // sorted newest first.
        snap.info.snap_time = now.toStdString();
        // Its temperature was not measured.
        snap.info.temperature = 0;
        // Taken by a thermal camera, whose channels the page searches.
        snap.info.channel_uid.clear();
        for (const TelvarDevice &d : store.table<TelvarDevice>(simcollection::kDevice).all()) {
            if (d.get_device_type_id() != 13)
                continue;
            // The channel is taken from the store and not written down here, so the snapshot fits
            // whatever devices the demo data has. The search stops at the first device that
            // matches.
            const TelvarChannel *first = store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                    [&](const TelvarChannel &c) { return c.get_device_id() == d.get_id(); });
            QVERIFY(first);
            snap.info.channel_uid = first->get_channel_uid();
            break;
        }
        QVERIFY(!snap.info.channel_uid.empty());
        QVERIFY(simAddFaceSnap(store, snap));
    });
    QVERIFY(openPage());
    m_page->findChild<QComboBox *>(QStringLiteral("comboBoxSearchType"))->setCurrentIndex(1);
    // The range ends a minute from now. An end at the present moment could cut off the snapshot
    // dated two seconds ahead.
    m_page->slotCalendarChanged(QDateTime::currentDateTime().addDays(-1), QDateTime::currentDateTime().addSecs(60));
    QSignalSpy ended(m_page.get(), &AICompareSearchWidget::searchEnded);
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonSearch")), Qt::LeftButton);
    QVERIFY(ended.wait(30000));
    QCOMPARE(QString::fromStdString(m_page->results().front().get_snap().get_snapPicUrl()),
             QStringLiteral("../../outside/face.jpg"));
    const auto &cells = m_page->grid()->cache();
    QVERIFY(std::any_of(cells.begin(), cells.end(),
                        [](const CompareUnitInfo &c) { return c.snapPicPath == QLatin1String(kCompareUnloaded); }));
    // From the cache folder "../../outside" is where the face path would have led; no such folder
    // may have come into being.
    QVERIFY(!QFileInfo::exists(QDir(SnapCache::dir()).absoluteFilePath(QStringLiteral("../../outside"))));
    // The export: the row is written, its picture "TK_DownloadFailed".
    m_page->slotCalendarChanged(QDateTime::currentDateTime().addSecs(-60), QDateTime::currentDateTime().addSecs(60));
    QTemporaryDir out;
    QSignalSpy finished(m_page->exportJob(), &CompareExportJob::finished);
    // The job is started directly, without the dialog, on a range of two minutes that holds the
    // new snapshot and few others.
    m_page->exportJob()->start(m_page->conditions(), ComparePictureMode::BigPixmap, out.filePath(QStringLiteral("x.xlsx")));
    QVERIFY(finished.wait(30000));
    QVERIFY(finished.first().at(1).toBool());
    QVERIFY(m_page->exportJob()->picturesFailed() >= 1);
    // The scene path climbs too. After the export nothing may lie beside the folder the workbook
    // was written to.
    QVERIFY(!QFileInfo::exists(QDir(out.path()).absoluteFilePath(QStringLiteral("../outside.jpg"))));
    const QJsonArray rows = readBack(out.filePath(QStringLiteral("x.xlsx"))).value(QStringLiteral("rows")).toArray();
    bool failedRow = false;
    for (const QJsonValue &row : rows) {
        // The title row passes through here as well and is skipped like the rows whose picture
        // came. The note stands in the last column, where the picture would be.
        if (row.toArray().last().toString() != AppLanguageTr::translate("TK_DownloadFailed"))
            continue;
        failedRow = true;
        // Unmeasured: no temperature and no temperature status.
        QCOMPARE(row.toArray().at(7).toString(), QString());
        QCOMPARE(row.toArray().at(12).toString(), QString());
    }
    // Makes sure the loop met such a row, since its checks are skipped when none is found.
    QVERIFY(failedRow);
}

// Supplies main() with a QApplication, which widgets need. The .moc file follows because the class
// with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(tst_AICompareSearch)
#include "tst_aicomparesearch.moc"
