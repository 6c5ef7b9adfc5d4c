// The plate library page against the demo simulator: the platform side
// (libraries in the tree, plates by pages with sub-libraries and the
// filter's chips, plate and library deletes with their guards, a library
// added through its dialog and the strategies that used every library) and
// the camera side (a camera's list by pages, adding and deleting, a node
// that is no camera).

#include "plate/lib/addipclicenseplateinfo.h"
#include "plate/lib/addlicenseplatelib.h"
#include "plate/lib/ipclicenseplatelib.h"
#include "plate/lib/ipclicenseplatelibtrreview.h"
#include "plate/lib/licenseplatelib.h"
#include "plate/lib/licenseplatelibmanage.h"
#include "plate/lib/licenseplatelibtrreview.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "common/filtertipslab.h"
#include "common/sidebarwidget.h"
#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/plate.h"
#include "sim/records/airecords.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/messagedialog.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/widgets/filechooser.h"
#include "sim/simfaults.h"
#include "plate/lib/platesheets.h"
#include "plate/platelogkinds.h"
#include "tests/support/simrequests.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <memory>
#include <set>

namespace {

constexpr int kWaitMs = 15000;
constexpr int kNorthGate = 111;

} // namespace

class tst_PlateLibPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void sideBarSwitches();
    void firstLibraryLoads();
    void subLibrariesAndChips();
    void deletePlates();
    void libraryDeleteGuards();
    void addLibraryRefreshesStrategies();
    void importRows_data();
    void importRows();
    void exportWritesEveryPage();
    void exportWithRefusedPage();
    void cameraListPagesAddsDeletes();
    void cameraExportCountsAfresh();
    void nodeWithoutCameraSendsNothing();

private:
    bool showPlatform();
    bool selectKey(const QString &key);
    int storedPlates(const std::set<int> &libraries);
    static QStringList shownMessages(QWidget *over);

    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<LicensePlateLibManage> m_page;
    int m_admin = 0;
};

void tst_PlateLibPage::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    m_admin = m_fixture->startSignedIn();
    QVERIFY2(m_admin > 0, qPrintable(m_fixture->error()));
    m_page.reset(new LicensePlateLibManage);
    m_page->resize(1200, 700);
}

void tst_PlateLibPage::cleanupTestCase()
{
    m_page.reset();
    m_fixture.reset();
}

bool tst_PlateLibPage::showPlatform()
{
    LicensePlateLib *lib = m_page->platformPage();
    if (!lib->tree()->nodes().isEmpty())
        return true;
    QSignalSpy loaded(lib, &LicensePlateLib::platesLoaded);
    m_page->show();
    return KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !lib->isBusy(); }, kWaitMs);
}

bool tst_PlateLibPage::selectKey(const QString &key)
{
    LicensePlateLib *lib = m_page->platformPage();
    QSignalSpy loaded(lib, &LicensePlateLib::platesLoaded);
    lib->tree()->selectKey(key);
    return KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !lib->isBusy(); }, kWaitMs);
}

QStringList tst_PlateLibPage::shownMessages(QWidget *over)
{
    QStringList texts;
    for (const auto *box : over->findChildren<ZNMessageBoxFlowDownWidget *>())
        texts << box->text();
    return texts;
}

int tst_PlateLibPage::storedPlates(const std::set<int> &libraries)
{
    int n = 0;
    m_fixture->sim().run([&](SimServer &server) {
        server.store().table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            if (libraries.count(p.person.get_archive_group_id()))
                ++n;
        });
    });
    return n;
}

void tst_PlateLibPage::sideBarSwitches()
{
    QCOMPARE(m_page->currentIndex(), 0);
    auto *stack = m_page->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QVERIFY(stack);
    for (const QString &name : {QStringLiteral("SideBarLicensePlateLib"), QStringLiteral("SideBarIPCLicensePlateLib")}) {
        auto *button = m_page->findChild<QAbstractButton *>(name);
        QVERIFY(button);
        QVERIFY2(!button->icon().isNull() && !button->toolTip().isEmpty(), qPrintable(name)); // no blank buttons
    }
    Q_EMIT m_page->sideBar()->sendItemIndex(1);
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("widgetIPCLicensePlateLib"));
    m_page->slot_LicensePlateLibSwitch(7);
    QCOMPARE(m_page->currentIndex(), 1);
    m_page->slot_LicensePlateLibSwitch(0);
    QCOMPARE(m_page->currentIndex(), 0);
}

void tst_PlateLibPage::firstLibraryLoads()
{
    QVERIFY(showPlatform());
    LicensePlateLib *lib = m_page->platformPage();
    const QVector<NODE> nodes = lib->tree()->nodes();
    QVERIFY(nodes.size() >= 7);
    QCOMPARE(lib->currentLibId(), nodes.front().id);
    auto *table = lib->findChild<ZNTableView *>(QStringLiteral("listWidgetMode"));
    QCOMPARE(table->getRowCount(), int(lib->plates().size()));
    // The first page of what the library holds, not merely what the answer said.
    QVERIFY(storedPlates({int(nodes.front().id)}) > 0);
    QCOMPARE(table->getRowCount(), qMin(storedPlates({int(nodes.front().id)}), 10));
    // The administrator holds every bit: every library button shows.
    QVERIFY(lib->findChild<QPushButton *>(QStringLiteral("pushButtonDeleteLib"))->isVisibleTo(lib));
    QVERIFY(lib->findChild<QPushButton *>(QStringLiteral("enterPushButton"))->isVisibleTo(lib));
}

void tst_PlateLibPage::subLibrariesAndChips()
{
    QVERIFY(showPlatform());
    LicensePlateLib *lib = m_page->platformPage();
    QVERIFY(selectKey(QStringLiteral("001001")));
    QCOMPARE(lib->currentLibId(), kNorthGate);
    auto *table = lib->findChild<ZNTableView *>(QStringLiteral("listWidgetMode"));
    const int own = table->getRowCount();
    QCOMPARE(own, qMin(storedPlates({kNorthGate}), 10));
    QSignalSpy loaded(lib, &LicensePlateLib::platesLoaded);
    auto *showSub = lib->findChild<QCheckBox *>(QStringLiteral("checkBoxShowSubOrg"));
    QVERIFY(showSub->isVisible());
    // Named as the face libraries' page names its own: libraries, not organisations.
    QCOMPARE(showSub->text(), QStringLiteral("Include sub-libraries"));
    QTest::mouseClick(showSub, Qt::LeftButton);
    QVERIFY(showSub->isChecked());
    QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !lib->isBusy(); }, kWaitMs));
    // Page through with the bar's own button: every plate of the gate and of
    // its sub-libraries shows once, and only those.
    QVERIFY(storedPlates({kNorthGate, 113, 114}) > storedPlates({kNorthGate}));
    auto *pages = lib->findChild<ZNPageToolView *>(QStringLiteral("widgetPageTool"));
    QVERIFY(pages);
    auto *next = pages->findChild<QPushButton *>(QStringLiteral("pushButtonNext"));
    QStringList shown;
    for (int page = 0;; ++page) {
        QVERIFY(page < 100);
        for (int r = 0; r < table->getRowCount(); ++r)
            shown << table->model()->index(r, 1).data(Qt::DisplayRole).toString();
        if (!next->isEnabled())
            break;
        loaded.clear();
        QTest::mouseClick(next, Qt::LeftButton);
        QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !lib->isBusy(); }, kWaitMs));
    }
    QStringList expected;
    m_fixture->sim().run([&](SimServer &server) {
        server.store().table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            const int group = p.person.get_archive_group_id();
            if (group == kNorthGate || group == 113 || group == 114)
                expected << QString::fromStdString(p.person.get_name());
        });
    });
    shown.sort();
    expected.sort();
    QCOMPARE(shown, expected);
    QVERIFY(shown.size() > own);
    // Back to the first page before filtering.
    auto *first = pages->findChild<QPushButton *>(QStringLiteral("pushButtonFirst"));
    if (first->isEnabled()) {
        loaded.clear();
        QTest::mouseClick(first, Qt::LeftButton);
        QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !lib->isBusy(); }, kWaitMs));
    }
    // A filter of a remark alone: one chip; closing it reloads everything.
    loaded.clear();
    lib->slotStartFilterSearch({QString(), QStringLiteral("Visitor")});
    QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !lib->isBusy(); }, kWaitMs));
    QCOMPARE(lib->chips().size(), 1);
    for (const TelvarArchive &p : lib->plates())
        QVERIFY(QString::fromStdString(p.get_address()).contains(QLatin1String("Visitor")));
    loaded.clear();
    lib->chips().front()->Delbuttonclicked();
    QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !lib->isBusy(); }, kWaitMs));
    QCOMPARE(lib->chips().size(), 0);
    lib->findChild<QCheckBox *>(QStringLiteral("checkBoxShowSubOrg"))->setChecked(false);
    QVERIFY(KelvaneTest::waitUntil([&] { return !lib->isBusy(); }, kWaitMs));
}

void tst_PlateLibPage::deletePlates()
{
    QVERIFY(showPlatform());
    LicensePlateLib *lib = m_page->platformPage();
    QVERIFY(selectKey(QStringLiteral("001002")));
    QVERIFY(!lib->plates().empty());
    const int before = storedPlates({lib->currentLibId()});
    const TelvarArchive first = lib->plates().front();
    QSignalSpy loaded(lib, &LicensePlateLib::platesLoaded);
    lib->slotOperatorButtonClicked(ZNOperatorDelete, QString::number(first.get_id()));
    QVERIFY(lib->confirmDialog()->isVisible());
    QVERIFY(KelvaneTest::confirmDialog(lib->confirmDialog()));
    QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !lib->isBusy(); }, kWaitMs));
    QCOMPARE(storedPlates({lib->currentLibId()}), before - 1);
    for (const TelvarArchive &p : lib->plates())
        QVERIFY(p.get_id() != first.get_id());
    // Nothing checked: nothing is asked.
    lib->confirmDialog()->hide();
    QTest::mouseClick(lib->findChild<QPushButton *>(QStringLiteral("deletePushButton")), Qt::LeftButton);
    QVERIFY(!lib->confirmDialog()->isVisible());
}

void tst_PlateLibPage::libraryDeleteGuards()
{
    QVERIFY(showPlatform());
    LicensePlateLib *lib = m_page->platformPage();
    LicensePlateLibTrreView *tree = lib->tree();
    // A library that holds plates stays, whatever the filter shows.
    QVERIFY(selectKey(QStringLiteral("001001002")));
    lib->slotStartFilterSearch({QStringLiteral("no such plate"), QString()});
    QVERIFY(KelvaneTest::waitUntil([&] { return !lib->isBusy() && lib->plates().empty(); }, kWaitMs));
    const int libId = lib->currentLibId();
    QVERIFY(storedPlates({libId}) > 0);
    QSignalSpy deleted(lib, &LicensePlateLib::signalDeleteLib);
    lib->slotDeleteLib(libId, tree->getParentId(libId), tree->getLibCode(libId));
    // The questions are asked one after the other: the last answered, none is pending.
    QVERIFY(ClientRequest::pendingCount(lib) > 0);
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(lib) == 0; }, kWaitMs));
    QCOMPARE(deleted.size(), 0);
    bool kept = false;
    m_fixture->sim().run([&](SimServer &server) {
        kept = server.store().table<TelvarArchiveGroup>(simcollection::kArchiveGroup).find(libId) != nullptr;
    });
    QVERIFY(kept);
    lib->slotStartFilterSearch({});
    QVERIFY(KelvaneTest::waitUntil([&] { return !lib->isBusy(); }, kWaitMs));
    // A top library and one with children are never sent.
    QSignalSpy top(tree, &LicensePlateLibTrreView::signalDelDefaultRoot);
    QSignalSpy notLeaf(tree, &LicensePlateLibTrreView::signalDelRoot);
    QVERIFY(selectKey(QStringLiteral("001")));
    tree->slotDelteLib();
    QCOMPARE(top.size(), 1);
    QVERIFY(selectKey(QStringLiteral("001001")));
    tree->slotDelteLib();
    QCOMPARE(notLeaf.size(), 1);
}

void tst_PlateLibPage::addLibraryRefreshesStrategies()
{
    QVERIFY(showPlatform());
    LicensePlateLib *lib = m_page->platformPage();
    const QVector<NODE> nodes = lib->tree()->nodes();
    std::vector<int> all;
    for (const NODE &n : nodes)
        all.push_back(n.id);
    // One strategy, two channels comparing with every library: one set request
    // carries both (neither change is lost).
    int strategyId = 0;
    std::vector<std::string> channels;
    m_fixture->sim().run([&](SimServer &server) {
        // The demo's plate strategies make way for this one.
        auto &table = server.store().table<TelvarArchiveCompareParam>(simcollection::kFaceCompare);
        for (const TelvarArchiveCompareParam &p : table.all())
            if (p.get_strategy_type() == 3)
                table.remove(p.get_id());
        std::set<int> plateCameras;
        server.store().table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
            if (d.get_device_type_id() == 16 || d.get_device_type_id() == 18)
                plateCameras.insert(d.get_id());
        });
        server.store().table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
            if (plateCameras.count(c.get_device_id()) && channels.size() < 2)
                channels.push_back(c.get_channel_uid());
        });
        if (channels.size() < 2)
            return;
        TelvarArchiveCompareParam p;
        p.strategy_type = 3;
        p.recognition_type = 1;
        p.similarity = 80;
        p.name = "All plate libraries";
        p.group_map[channels[0]] = all;
        p.group_map[channels[1]] = all;

        strategyId = server.store().table<TelvarArchiveCompareParam>(simcollection::kFaceCompare).insert(p);
    });
    QVERIFY(strategyId > 0);
    QVERIFY(selectKey(QStringLiteral("002")));
    lib->on_pushButtonAddLib_clicked();
    AddLicensePlateLib *dialog = lib->libraryDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->parentChosen(), lib->currentLibId());
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditLibName"))->setText(QStringLiteral(" Night shift "));
    QSignalSpy refreshed(lib, &LicensePlateLib::compareParamsRefreshed);
    QSignalSpy saved(dialog, &AddLicensePlateLib::saveAnswered);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("savePushButton")), Qt::LeftButton);
    QVERIFY(saved.wait(kWaitMs));
    QVERIFY(saved.first().at(0).toBool());
    QVERIFY(refreshed.wait(kWaitMs));
    QCOMPARE(refreshed.first().at(0).toInt(), 1);
    QVERIFY(KelvaneTest::waitUntil([&] { return lib->tree()->nodes().size() == nodes.size() + 1; }, kWaitMs));
    QVERIFY(KelvaneTest::waitUntil(
            [&] {
                bool done = false;
                m_fixture->sim().run([&](SimServer &server) {
                    const auto *p = server.store().table<TelvarArchiveCompareParam>(simcollection::kFaceCompare)
                                            .find(strategyId);
                    done = p && p->get_group_map().at(channels[0]).size() == all.size() + 1
                           && p->get_group_map().at(channels[1]).size() == all.size() + 1;
                });
                return done;
            },
            kWaitMs));
}

void tst_PlateLibPage::importRows_data()
{
    // Cells of one imported row, and what the result workbook says of it.
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("stored");
    const QString permanent = QStringLiteral("1970-01-01 00:00:00~1970-01-01 00:00:00");
    QTest::newRow("trimmed plate") << QStringList{QStringLiteral("  MO-J5150 "), permanent, QStringLiteral("Residents/South gate"), QStringLiteral(" kept ")}
                                   << "TK_Success" << true;
    QTest::newRow("short row") << QStringList{QStringLiteral("MO-J5151"), permanent}
                               << "line size error" << false;
    QTest::newRow("no remark") << QStringList{QStringLiteral("MO-J5154"), permanent, QStringLiteral("Residents/North gate/Block A")}
                               << "TK_Success" << true;
    QTest::newRow("unknown path") << QStringList{QStringLiteral("MO-J5152"), permanent, QStringLiteral("Residents/Nowhere"), QString()}
                                  << "TK_InvalidPlateLibParam" << false;
    QTest::newRow("permanent in words") << QStringList{QStringLiteral("MO-J5155"), QStringLiteral("Permanent"), QStringLiteral("Residents"), QString()}
                                        << "TK_Success" << true;
    QTest::newRow("a plain library name") << QStringList{QStringLiteral("MO-J5156"), permanent, QStringLiteral("North gate"), QString()}
                                          << "TK_Success" << true;
    QTest::newRow("an impossible validity")
            << QStringList{QStringLiteral("MO-J5157"), QStringLiteral("1979-13-40 00:00:00~2030-01-01 00:00:00"), QStringLiteral("Residents"), QString()}
            << "TK_ValidTime" << false;
    QTest::newRow("refused by the server") << QStringList{QStringLiteral("MO<J5153>"), permanent, QStringLiteral("Residents"), QString()}
                                           << "refused" << false;
}

void tst_PlateLibPage::importRows()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, result);
    QFETCH(bool, stored);
    QVERIFY(showPlatform());
    LicensePlateLib *lib = m_page->platformPage();
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("plates.xlsx"));
    const QString resultPath = dir.filePath(QStringLiteral("result.xlsx"));
    ExcelRow row;
    for (const QString &c : cells)
        row << c;
    // A good row after the one under test: the others go on whatever it is.
    const ExcelRow good{QStringLiteral("MO-K%1").arg(QTest::currentDataTag() ? qHash(QString::fromLatin1(QTest::currentDataTag())) % 9000 + 1000 : 1),
                        QStringLiteral("1970-01-01 00:00:00~1970-01-01 00:00:00"), QStringLiteral("Blocked vehicles"),
                        QString()};
    QVERIFY(ExcelHelper::writeWorkbook(sheet, {PlateSheets::headerRow(), row, good}, ExcelWriteOptions()));
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return resultPath; });
    const int logged = KelvaneTest::operationLogCount(m_admin, LogKind::ImportPlates);
    QSignalSpy finished(lib, &LicensePlateLib::importFinished);
    lib->slotImportFileSelected(sheet);
    QVERIFY(finished.wait(kWaitMs));
    FileChooser::setHandler({});
    ExcelDataList rows;
    QVERIFY(ExcelHelper::readWorkbook(resultPath, rows));
    // The header titles every column, the result's too; sent plates first,
    // the rows refused before sending last.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.first().size(), 5);
    QCOMPARE(rows.first().mid(0, 4), PlateSheets::headerRow());
    QCOMPARE(rows.first().at(4).toString(), AppLanguageTr::translate("TK_ImportResultColumn"));
    QVERIFY(!rows.first().at(4).toString().isEmpty());
    bool found = false;
    for (const ExcelRow &r : rows) {
        if (r.isEmpty() || r.at(0).toString().trimmed() != cells.at(0).trimmed())
            continue;
        found = true;
        // The result stands under its title, whatever the row held.
        QCOMPARE(r.size(), 5);
        const QString last = r.last().toString();
        if (result == QLatin1String("TK_Success"))
            QCOMPARE(last, AppLanguageTr::translate("TK_Success"));
        else if (result == QLatin1String("refused"))
            QVERIFY(!last.isEmpty() && last != AppLanguageTr::translate("TK_Success"));
        else if (result.startsWith(QLatin1String("TK_")))
            QVERIFY2(last.contains(AppLanguageTr::translate(result)), qPrintable(last));
        else
            QCOMPARE(last, result);
    }
    QVERIFY(found);
    int storedCount = 0;
    m_fixture->sim().run([&](SimServer &server) {
        server.store().table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            if (p.person.get_name() == cells.at(0).trimmed().toStdString()) {
                ++storedCount;
                // Blanks around the remark stay.
                QCOMPARE(p.person.get_address(), cells.value(3).toStdString());
            }
        });
    });
    QCOMPARE(storedCount, stored ? 1 : 0);
    QCOMPARE(finished.first().at(1).toInt(), stored ? 2 : 1);
    // What came of it stays on screen: the plates added of the rows read.
    const int added = stored ? 2 : 1;
    const QString counts = AppLanguageTr::translate("TK_ImportPlatesCounts").arg(added).arg(2).arg(2 - added);
    QTRY_VERIFY2(shownMessages(lib).contains(counts), qPrintable(shownMessages(lib).join(QLatin1Char('|'))));
    // The import is one entry of the log, however many plates it stored.
    QTRY_COMPARE(KelvaneTest::operationLogCount(m_admin, LogKind::ImportPlates), logged + 1);
    QCOMPARE(KelvaneTest::operationLogCount(m_admin, LogKind::ImportPlates), logged + 1);
}

void tst_PlateLibPage::exportWritesEveryPage()
{
    QVERIFY(showPlatform());
    LicensePlateLib *lib = m_page->platformPage();
    if (lib->currentLibId() != 101)
        QVERIFY(selectKey(QStringLiteral("001")));
    lib->findChild<QCheckBox *>(QStringLiteral("checkBoxShowSubOrg"))->setChecked(true);
    QVERIFY(KelvaneTest::waitUntil([&] { return !lib->isBusy(); }, kWaitMs));
    int expected = 0;
    m_fixture->sim().run([&](SimServer &server) {
        auto &groups = server.store().table<TelvarArchiveGroup>(simcollection::kArchiveGroup);
        server.store().table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            const TelvarArchiveGroup *g = groups.find(p.person.get_archive_group_id());
            expected += g && g->get_archive_group_type() == 2 && g->get_code().compare(0, 3, "001") == 0;
        });
    });
    QVERIFY(expected > 100);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.xlsx"));
    QSignalSpy finished(lib, &LicensePlateLib::exportFinished);
    lib->slot_StartExportLicensePlate(path);
    QVERIFY(finished.wait(kWaitMs));
    QVERIFY(finished.first().at(0).toBool());
    ExcelDataList rows;
    QVERIFY(ExcelHelper::readWorkbook(path, rows));
    QCOMPARE(rows.size(), expected + 1);
    QCOMPARE(rows.first(), PlateSheets::headerRow());
    lib->findChild<QCheckBox *>(QStringLiteral("checkBoxShowSubOrg"))->setChecked(false);
    QVERIFY(KelvaneTest::waitUntil([&] { return !lib->isBusy(); }, kWaitMs));
}

// A page refused after the first fails the export: nothing written, no success.
void tst_PlateLibPage::exportWithRefusedPage()
{
    QVERIFY(showPlatform());
    LicensePlateLib *lib = m_page->platformPage();
    if (lib->currentLibId() != 101)
        QVERIFY(selectKey(QStringLiteral("001")));
    lib->findChild<QCheckBox *>(QStringLiteral("checkBoxShowSubOrg"))->setChecked(true);
    QVERIFY(KelvaneTest::waitUntil([&] { return !lib->isBusy(); }, kWaitMs));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.xlsx"));
    QSignalSpy finished(lib, &LicensePlateLib::exportFinished);
    const auto c = connect(lib, &LicensePlateLib::exportPageAnswered, this, [&](int) {
        m_fixture->sim().run([](SimServer &s) {
            SimFault f;
            f.op = "TelvarGetArchiveRequestMessage";
            f.kind = SimFault::ErrorCode;
            f.value = -1;
            f.count = 1;
            s.faults().add(f);
        });
    });
    lib->slot_StartExportLicensePlate(path);
    QVERIFY(finished.wait(kWaitMs));
    disconnect(c);
    m_fixture->sim().run([](SimServer &s) { s.faults().clear(); });
    QVERIFY(!finished.first().at(0).toBool());
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!lib->isTransferring());
    lib->findChild<QCheckBox *>(QStringLiteral("checkBoxShowSubOrg"))->setChecked(false);
    QVERIFY(KelvaneTest::waitUntil([&] { return !lib->isBusy(); }, kWaitMs));
}

void tst_PlateLibPage::cameraListPagesAddsDeletes()
{
    m_page->slot_LicensePlateLibSwitch(1);
    IPCLicensePlateLib *cameras = m_page->cameraPage();
    QSignalSpy loaded(cameras, &IPCLicensePlateLib::platesLoaded);
    cameras->doAfterWidgetShow();
    int camera = 0;
    QString cameraKey;
    for (const NODE &n : cameras->tree()->nodes())
        if (IPCLicensePlateLibTrreView::deviceIdOf(n) > 0) {
            int listed = 0;
            m_fixture->sim().run([&](SimServer &server) {
                server.store().table<SimCameraPlate>(simcollection::kCameraPlate).forEach(
                        [&](const SimCameraPlate &p) { listed += p.get_device_id() == n.id; });
            });
            if (listed > 0 && !camera) {
                camera = n.id;
                cameraKey = n.uid;
            }
        }
    QVERIFY(camera > 0);
    cameras->tree()->selectKey(cameraKey);
    QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !cameras->isBusy(); }, kWaitMs));
    QCOMPARE(cameras->deviceId(), camera);
    QVERIFY(cameras->total() >= 30);
    auto *table = cameras->findChild<ZNTableView *>(QStringLiteral("listWidgetMode"));
    QCOMPARE(table->getRowCount(), 10);
    loaded.clear();
    cameras->slotGoToPage(4, 10);
    QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !cameras->isBusy(); }, kWaitMs));
    QCOMPARE(cameras->currentPage(), 4);
    QCOMPARE(table->getRowCount(), int(cameras->total()) - 30);
    const unsigned before = cameras->total();

    cameras->on_enterPushButton_clicked();
    AddIPCLicensePlateInfo *editor = cameras->editor();
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(editor->deviceId(), camera);
    editor->findChild<QLineEdit *>(QStringLiteral("lineEditLicensePlate"))->setText(QStringLiteral(" KR-N4242 "));
    QSignalSpy saved(editor, &AddIPCLicensePlateInfo::saveAnswered);
    loaded.clear();
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("savePushButton")), Qt::LeftButton);
    QVERIFY(saved.wait(kWaitMs));
    QVERIFY(saved.first().at(0).toBool());
    QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !cameras->isBusy(); }, kWaitMs));
    QCOMPARE(cameras->total(), before + 1);

    QSignalSpy deleted(cameras, &IPCLicensePlateLib::platesDeleted);
    const QString first = QString::fromStdString(cameras->pageRecords().get_plates().front().get_plateNumber());
    cameras->slotOperatorButtonClicked(ZNOperatorDelete, first);
    QVERIFY(cameras->confirmDialog()->isVisible());
    loaded.clear();
    QVERIFY(KelvaneTest::confirmDialog(cameras->confirmDialog()));
    QVERIFY(deleted.wait(kWaitMs));
    QVERIFY(deleted.first().at(0).toBool());
    QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !cameras->isBusy(); }, kWaitMs));
    QCOMPARE(cameras->total(), before);
}

// A plate listed since the page counted is in the sheet all the same.
void tst_PlateLibPage::cameraExportCountsAfresh()
{
    IPCLicensePlateLib *cameras = m_page->cameraPage();
    const int camera = cameras->deviceId();
    QVERIFY(camera > 0);
    const unsigned shown = cameras->total();
    m_fixture->sim().run([&](SimServer &server) {
        SimCameraPlate row;
        row.device_id = camera;
        row.plate.plateNumber = "KR-L0101";
        row.plate.listType = 0;
        row.plate.beginTime = "2026-01-01 00:00:00";
        row.plate.endTime = "2027-01-01 00:00:00";
        server.store().table<SimCameraPlate>(simcollection::kCameraPlate).insert(row);
    });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("camera.xlsx"));
    QSignalSpy finished(cameras, &IPCLicensePlateLib::exportFinished);
    cameras->slot_StartExportLicensePlate(path);
    QVERIFY(finished.wait(kWaitMs));
    QVERIFY(finished.first().at(0).toBool());
    ExcelDataList rows;
    QVERIFY(ExcelHelper::readWorkbook(path, rows));
    QCOMPARE(rows.size(), int(shown) + 2);
    QCOMPARE(rows.first(), PlateSheets::cameraHeaderRow());
    QCOMPARE(rows.last().at(0).toString(), QStringLiteral("KR-L0101"));
    QCOMPARE(rows.last().at(1).toString(), QStringLiteral("2026-01-01 00:00:00~2027-01-01 00:00:00"));
    QCOMPARE(rows.last().at(2).toString(), AppLanguageTr::translate("TK_BlackList"));
    // A search refused midway fails the export.
    m_fixture->sim().run([](SimServer &s) {
        SimFault f;
        f.op = "TelvarVehiclePlateSearchRequestMessage";
        f.kind = SimFault::ErrorCode;
        f.value = -1;
        f.count = 1;
        s.faults().add(f);
    });
    finished.clear();
    const QString refused = dir.filePath(QStringLiteral("refused.xlsx"));
    cameras->slot_StartExportLicensePlate(refused);
    QVERIFY(finished.wait(kWaitMs));
    m_fixture->sim().run([](SimServer &s) { s.faults().clear(); });
    QVERIFY(!finished.first().at(0).toBool());
    QVERIFY(!QFileInfo::exists(refused));
}

void tst_PlateLibPage::nodeWithoutCameraSendsNothing()
{
    IPCLicensePlateLib *cameras = m_page->cameraPage();
    QVERIFY(cameras->deviceId() > 0);
    const NODE orga = cameras->tree()->nodes().front();
    QCOMPARE(IPCLicensePlateLibTrreView::deviceIdOf(orga), 0);
    QSignalSpy loaded(cameras, &IPCLicensePlateLib::platesLoaded);
    cameras->tree()->selectKey(orga.uid);
    QCOMPARE(cameras->deviceId(), 0);
    QVERIFY(cameras->pageRecords().get_plates().empty());
    QVERIFY(!cameras->findChild<QPushButton *>(QStringLiteral("enterPushButton"))->isEnabled());
    cameras->slotGoToPage(1, 10);
    QVERIFY(!cameras->isBusy());
    QCOMPARE(loaded.size(), 0);
}

QTEST_MAIN(tst_PlateLibPage)
#include "tst_platelibpage.moc"
