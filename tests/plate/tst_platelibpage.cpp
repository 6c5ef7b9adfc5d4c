// The plate library page against the demo simulator: the platform side
// (libraries in the tree, plates by pages with sub-libraries and the
// filter's chips, plate and library deletes with their guards, a library
// added through its dialog and the strategies that used every library) and
// the camera side (a camera's list by pages, adding and deleting, a node
// that is no camera).

#include "plate/addlicenseplateinfo.h"
#include "plate/lib/addipclicenseplateinfo.h"
#include "plate/lib/addlicenseplatelib.h"
#include "plate/lib/ipclicenseplatelib.h"
#include "plate/lib/ipclicenseplatelibtrreview.h"
#include "plate/lib/exportlicenseplateinfo.h"
#include "plate/lib/licenseplatelib.h"
#include "plate/lib/licenseplatelibmanage.h"
#include "plate/lib/licenseplatelibtrreview.h"
#include "plate/lib/licenseplatesearchdlg.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/zntreeview.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "common/filtertipslab.h"
#include "common/sidebarwidget.h"
#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/plate.h"
#include "sim/records/aipersonrecords.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/buttonclick.h"
#include "tests/support/messagedialog.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/widgets/filechooser.h"
#include "sim/simfaults.h"
#include "message/telvarerrorcode.h"
#include "plate/lib/platesheets.h"
#include "plate/platelogkinds.h"
#include "tests/support/simrequests.h"
#include "tests/support/tablebuttons.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <memory>
#include <set>

using KelvaneTest::clickButton;

namespace {

// The limit for a single wait. The waits poll a condition or listen for a signal and end as soon
// as it is met.
constexpr int kWaitMs = 15000;
// Id of the library whose tree key is 001001. Its sub-libraries are 113 and 114, which the tests
// below write as plain numbers.
constexpr int kNorthGate = 111;

// Exports as the operator does: the page's Export button, then its dialog's
// export button, the file chooser answering path.
bool exportTo(QWidget *page, QWidget *dialog, const char *exportButton, const QString &path)
{
    // The dialog must be visible before its own button is clicked. If the page's button or the
    // dialog fails to respond, the function returns false and no file chooser answer is left
    // installed.
    if (!clickButton(page, "exportPushButton") || !KelvaneTest::waitUntil([dialog] { return dialog->isVisible(); }))
        return false;
    // The answer has to be in place before the click and is taken away right after it. The path
    // must therefore be asked for within the click itself, while the export may go on afterwards.
    FileChooser::setHandler([path](FileChooser::Mode, const QString &, const QString &, const QString &) { return path; });
    const bool clicked = clickButton(dialog, exportButton);
    FileChooser::setHandler({});
    return clicked;
}

} // namespace

// One simulator and one page serve all tests, and nothing is rebuilt between them. The chosen
// library or camera, the sub-library box, the filter and the stored plates pass from each test to
// the next, and Qt Test runs the slots in the order declared here. Tests therefore put the box and
// the filter back, and the camera tests work on the camera that cameraListPagesAddsDeletes()
// chose.
class tst_PlateLibPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void sideBarSwitches();
    void firstLibraryLoads();
    void subLibrariesAndChips();
    void filterDialogAsTheOperatorUsesIt();
    void deletePlates();
    void addAndEditPlates();
    void refusedLoadSaysWhy();
    void choiceDuringALoadIsKept();
    void libraryDeleteGuards();
    void addLibraryRefreshesStrategies();
    void libraryDialogAsTheOperatorUsesIt();
    void importRows_data();
    void importRows();
    void exportWritesEveryPage();
    void templateSaysHowAValidityIsWritten();
    void exportWithRefusedPage();
    void cameraListPagesAddsDeletes();
    void cameraListRefusalsSayWhat();
    void cameraListFollowsTheLanguage();
    void cameraExportCountsAfresh();
    void cameraEditorAsTheOperatorUsesIt();
    void nodeWithoutCameraSendsNothing();

private:
    // Makes sure that the platform side has its tree. Tests begin with it so that they also work
    // when run alone.
    bool showPlatform();
    // Chooses a library by its tree key and waits for its plates. It must not be called for the
    // library already chosen: no load follows then, and the wait runs out with false.
    bool selectKey(const QString &key);
    // Counts plates in the simulator's own table, so that an expected number does not come from
    // the page under test.
    int storedPlates(const std::set<int> &libraries);
    static QStringList shownMessages(QWidget *over);

    // Declared before the page, so the page is destroyed first and the simulator outlives it.
    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<LicensePlateLibManage> m_page;
    // Id of the signed-in user, whose entries in the operation log are counted. startSignedIn()
    // must give a positive number, or the setup fails.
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
    // The page is taken down while the simulator it is signed in to still runs.
    m_page.reset();
    m_fixture.reset();
}

bool tst_PlateLibPage::showPlatform()
{
    LicensePlateLib *lib = m_page->platformPage();
    // A filled tree means that an earlier test has shown the page already. Showing it again would
    // bring no further load to wait for.
    if (!lib->tree()->nodes().isEmpty())
        return true;
    // Connected before show(), so that a load starting at once is not missed.
    QSignalSpy loaded(lib, &LicensePlateLib::platesLoaded);
    m_page->show();
    // Both conditions are needed. The signal tells that a load has ended, and the busy check that
    // no further one is on its way.
    return KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !lib->isBusy(); }, kWaitMs);
}

bool tst_PlateLibPage::selectKey(const QString &key)
{
    LicensePlateLib *lib = m_page->platformPage();
    // A new spy for each choice, so that a load of an earlier library cannot be taken for this
    // one.
    QSignalSpy loaded(lib, &LicensePlateLib::platesLoaded);
    lib->tree()->selectKey(key);
    return KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !lib->isBusy(); }, kWaitMs);
}

QStringList tst_PlateLibPage::shownMessages(QWidget *over)
{
    QStringList texts;
    // findChildren() searches all levels below the widget and goes by parentage, so hidden boxes
    // are found as well as visible ones.
    for (const auto *box : over->findChildren<ZNMessageBoxFlowDownWidget *>())
        texts << box->text();
    return texts;
}

int tst_PlateLibPage::storedPlates(const std::set<int> &libraries)
{
    int n = 0;
    // The counter is read right after the call, so runTables() has to have finished the lambda by
    // the time it returns.
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            if (libraries.count(p.person.get_archive_group_id()))
                ++n;
        });
    });
    return n;
}

void tst_PlateLibPage::sideBarSwitches()
{
    // Index 0 is the platform side and 1 the camera side. Both the index and the stacked widget
    // are checked after each switch, since one could change without the other.
    QCOMPARE(m_page->currentIndex(), 0);
    auto *stack = m_page->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QVERIFY(stack);
    for (const QString &name : {QStringLiteral("SideBarLicensePlateLib"), QStringLiteral("SideBarIPCLicensePlateLib")}) {
        auto *button = m_page->findChild<QAbstractButton *>(name);
        QVERIFY(button);
        QVERIFY2(!button->icon().isNull() && !button->toolTip().isEmpty(), qPrintable(name)); // no blank buttons
    }
    // The side bar's own buttons switch the sides.
    QTest::mouseClick(m_page->findChild<QAbstractButton *>(QStringLiteral("SideBarIPCLicensePlateLib")), Qt::LeftButton);
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("widgetIPCLicensePlateLib"));
    QCOMPARE(m_page->currentIndex(), 1);
    // An index of no side changes nothing.
    m_page->slot_LicensePlateLibSwitch(7);
    QCOMPARE(m_page->currentIndex(), 1);
    QTest::mouseClick(m_page->findChild<QAbstractButton *>(QStringLiteral("SideBarLicensePlateLib")), Qt::LeftButton);
    QCOMPARE(m_page->currentIndex(), 0);
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("widgetLicensePlateLib"));
}

void tst_PlateLibPage::firstLibraryLoads()
{
    QVERIFY(showPlatform());
    LicensePlateLib *lib = m_page->platformPage();
    // A copy of the nodes in tree order. The first of them must be chosen without any click.
    const QVector<NODE> nodes = lib->tree()->nodes();
    QVERIFY(nodes.size() >= 7);
    QCOMPARE(lib->currentLibId(), nodes.front().id);
    auto *table = lib->findChild<ZNTableView *>(QStringLiteral("listWidgetMode"));
    QCOMPARE(table->getRowCount(), int(lib->plates().size()));
    // The first page of what the library holds, not merely what the answer said.
    QVERIFY(storedPlates({int(nodes.front().id)}) > 0);
    // A page holds ten rows at most: a library of 23 plates gives 10 rows, one of 4 gives 4. The
    // check before it makes sure that an empty table cannot pass.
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
    // The rows of the gate alone, before its sub-libraries are included. The list collected later
    // has to be longer.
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
    // Each round reads the rows before it looks at the Next button, so the last page is collected
    // too. The limit of 100 rounds ends the test if the button never becomes disabled.
    for (int page = 0;; ++page) {
        QVERIFY(page < 100);
        for (int r = 0; r < table->getRowCount(); ++r)
            shown << table->model()->index(r, 1).data(Qt::DisplayRole).toString();
        if (!next->isEnabled())
            break;
        // The spy is emptied before every click. An emission left from the page before would end
        // the wait at once, and the old rows would be read a second time.
        loaded.clear();
        QTest::mouseClick(next, Qt::LeftButton);
        QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !lib->isBusy(); }, kWaitMs));
    }
    QStringList expected;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            const int group = p.person.get_archive_group_id();
            if (group == kNorthGate || group == 113 || group == 114)
                expected << QString::fromStdString(p.person.get_name());
        });
    });
    // Both lists are sorted because the order of the pages is not under test. Comparing lists and
    // not sets also catches a plate shown twice or one left out.
    shown.sort();
    expected.sort();
    QCOMPARE(shown, expected);
    QVERIFY(shown.size() > own);
    // Back to the first page before filtering.
    auto *first = pages->findChild<QPushButton *>(QStringLiteral("pushButtonFirst"));
    // With a single page the button is disabled and a click would load nothing, so the wait would
    // run out.
    if (first->isEnabled()) {
        loaded.clear();
        QTest::mouseClick(first, Qt::LeftButton);
        QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !lib->isBusy(); }, kWaitMs));
    }
    // A filter of a plate and a remark, typed in the filter dialog: two chips
    // in a row to the right of the filter button; closing the plate's chip
    // keeps the remark's and reloads with the remark alone.
    QString visitorPlate;
    // Counted in the simulator over the same three libraries that the page shows, as the filter
    // works together with the sub-library box.
    int visitors = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            const int group = p.person.get_archive_group_id();
            if ((group == kNorthGate || group == 113 || group == 114)
                && QString::fromStdString(p.person.get_address()).contains(QLatin1String("Visitor"))) {
                ++visitors;
                if (visitorPlate.isEmpty())
                    visitorPlate = QString::fromStdString(p.person.get_name());
            }
        });
    });
    // More than one visitor is needed, so that the remark alone finds more than the plate and
    // remark together.
    QVERIFY(visitors > 1);
    LicensePlateSearchDlg *dialog = lib->filterDialog();
    auto *open = lib->findChild<QPushButton *>(QStringLiteral("pushButtonSearch"));
    auto *number = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditNumber"));
    auto *note = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditNote"));
    auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk_2"));
    // The fields are looked up by name. Checked here, a renamed one fails the test with a message
    // instead of ending it at the first use.
    QVERIFY(open && number && note && ok);
    loaded.clear();
    QTest::mouseClick(open, Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    // The dialog keeps its text between openings, so the fields are emptied before anything is
    // typed.
    number->clear();
    note->clear();
    QTest::keyClicks(number, visitorPlate);
    QTest::keyClicks(note, QStringLiteral("Visitor"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !lib->isBusy(); }, kWaitMs));
    QCOMPARE(lib->chips().size(), 2);
    // A chip's text is a blank, the translated title, a colon and the value typed. The checks
    // below build the same string from the translations.
    const auto chipText = [](FilterTipsLab *chip) {
        return chip->findChild<QLabel *>(QStringLiteral("labelFilterTip"))->text();
    };
    QCOMPARE(chipText(lib->chips().at(0)),
             QLatin1Char(' ') + AppLanguageTr::translate("TK_LicensePlate") + QLatin1Char(':') + visitorPlate);
    QCOMPARE(chipText(lib->chips().at(1)),
             QLatin1Char(' ') + AppLanguageTr::translate("TK_Remark") + QLatin1Char(':') + QStringLiteral("Visitor"));
    // The button's place is converted to the page's coordinates, in which the chips are placed.
    // QRect::right() is the last pixel inside, hence the + 1: a button at x 100 and 80 wide has
    // right() 179, and the first chip begins at 180 + 25 = 205.
    const QRect button(open->mapTo(lib, QPoint(0, 0)), open->size());
    QCOMPARE(lib->chips().at(0)->x(), button.right() + 1 + 25);
    // The chips stand 8 apart. A first chip at 205 that is 120 wide ends at 324, so the second
    // begins at 333.
    QCOMPARE(lib->chips().at(1)->x(), lib->chips().at(0)->geometry().right() + 1 + 8);
    // Centred on the button and one pixel lower: for a button at y 10 and 30 high and a chip 24
    // high this gives 10 + 3 + 1 = 14.
    QCOMPARE(lib->chips().at(0)->y(), button.y() + (button.height() - lib->chips().at(0)->height()) / 2 + 1);
    QVERIFY(!lib->plates().empty());
    for (const TelvarArchive &p : lib->plates())
        QVERIFY(QString::fromStdString(p.get_name()).contains(visitorPlate));
    loaded.clear();
    QTest::mouseClick(lib->chips().at(0)->findChild<QPushButton *>(QStringLiteral("pushButtonDelTip")),
                      Qt::LeftButton);
    QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !lib->isBusy(); }, kWaitMs));
    QCOMPARE(lib->chips().size(), 1);
    QCOMPARE(chipText(lib->chips().front()),
             QLatin1Char(' ') + AppLanguageTr::translate("TK_Remark") + QLatin1Char(':') + QStringLiteral("Visitor"));
    // With the plate's condition gone, the remark must find all visitors again, up to the ten of
    // one page.
    QCOMPARE(int(lib->plates().size()), qMin(visitors, 10));
    for (const TelvarArchive &p : lib->plates())
        QVERIFY(QString::fromStdString(p.get_address()).contains(QLatin1String("Visitor")));
    loaded.clear();
    QTest::mouseClick(lib->chips().front()->findChild<QPushButton *>(QStringLiteral("pushButtonDelTip")),
                      Qt::LeftButton);
    QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !lib->isBusy(); }, kWaitMs));
    // With the last chip closed the filter is empty, and the list must return to the first page of
    // all three libraries.
    QCOMPARE(lib->chips().size(), 0);
    QCOMPARE(table->getRowCount(), qMin(storedPlates({kNorthGate, 113, 114}), 10));
    // The box is cleared for the tests that follow. choiceDuringALoadIsKept() starts from an
    // unchecked box.
    lib->findChild<QCheckBox *>(QStringLiteral("checkBoxShowSubOrg"))->setChecked(false);
    QVERIFY(KelvaneTest::waitUntil([&] { return !lib->isBusy(); }, kWaitMs));
}

// The filter dialog opened from the page's filter button: Cancel keeps what
// was typed and applies nothing, a remark too long is refused in its own
// field, OK applies the plate number as a chip, Reset empties the fields
// alone, and closing the chip applies what is left.
void tst_PlateLibPage::filterDialogAsTheOperatorUsesIt()
{
    QVERIFY(showPlatform());
    LicensePlateLib *lib = m_page->platformPage();
    // The north gate's plates (a library chosen again loads nothing).
    if (lib->currentLibId() != kNorthGate)
        QVERIFY(selectKey(QStringLiteral("001001")));
    QCOMPARE(lib->currentLibId(), kNorthGate);
    QVERIFY(!lib->plates().empty());
    // A plate known to be in the list, so that the filter applied further down finds at least this
    // one.
    const QString plate = QString::fromStdString(lib->plates().front().get_name());
    LicensePlateSearchDlg *dialog = lib->filterDialog();
    auto *open = lib->findChild<QPushButton *>(QStringLiteral("pushButtonSearch"));
    auto *number = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditNumber"));
    auto *note = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditNote"));
    auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk_2"));
    auto *reset = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonReset_2"));
    auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonCancel_2"));
    QVERIFY(open && number && note && ok && reset && cancel);
    QCOMPARE(ok->text(), AppLanguageTr::translate("TK_Confirm"));
    QCOMPARE(cancel->text(), AppLanguageTr::translate("TK_Cancel"));
    QCOMPARE(reset->text(), AppLanguageTr::translate("TK_RetoreDefault"));
    // Counts how often the dialog hands a filter to the page. It must stay at 0 after Cancel and
    // after the refused remark, reach 1 with OK and 2 when the chip is closed.
    QSignalSpy applied(dialog, &LicensePlateSearchDlg::startFilterSearch);
    QSignalSpy loaded(lib, &LicensePlateLib::platesLoaded);

    QTest::mouseClick(open, Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    number->setFocus();
    QTest::keyClicks(number, plate);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(applied.size(), 0);
    QVERIFY(lib->chips().isEmpty());

    QTest::mouseClick(open, Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    // The text typed before Cancel is still there, although it was not applied.
    QCOMPARE(number->text(), plate);
    // The letters a to u are 21 characters, one more than the 20 allowed.
    QTest::keyClicks(note, QStringLiteral("abcdefghijklmnopqrstu"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(applied.size(), 0);
    QVERIFY(dialog->isVisible());
    // The refused remark is removed, and its field shows the permitted range of 1 to 20 as a
    // placeholder. The plate number beside it is left alone.
    QVERIFY(note->text().isEmpty());
    QCOMPARE(note->placeholderText(), AppLanguageTr::translate("TK_LengthRange").arg(1).arg(20));
    QCOMPARE(number->text(), plate);

    // The same click now succeeds, because the refusal emptied the remark and an empty remark sets
    // no condition.
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(applied.size(), 1);
    QVERIFY(!dialog->isVisible());
    QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !lib->isBusy(); }, kWaitMs));
    QCOMPARE(lib->chips().size(), 1);
    QCOMPARE(lib->chips().front()->findChild<QLabel *>(QStringLiteral("labelFilterTip"))->text(),
             QLatin1Char(' ') + AppLanguageTr::translate("TK_LicensePlate") + QLatin1Char(':') + plate);
    QVERIFY(!lib->plates().empty());
    for (const TelvarArchive &p : lib->plates())
        QVERIFY(QString::fromStdString(p.get_name()).contains(plate));

    QTest::mouseClick(open, Qt::LeftButton);
    QTest::mouseClick(reset, Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    QVERIFY(number->text().isEmpty() && note->text().isEmpty());
    // Reset clears the fields without applying them: the count stays at 1, and after Cancel the
    // chip is still on the page.
    QCOMPARE(applied.size(), 1);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(lib->chips().size(), 1);

    loaded.clear();
    QTest::mouseClick(lib->chips().front()->findChild<QPushButton *>(QStringLiteral("pushButtonDelTip")),
                      Qt::LeftButton);
    QCOMPARE(applied.size(), 2);
    // The filter handed over by closing the chip has no plate number any more. QString compares a
    // null and an empty string as equal, so either passes.
    QCOMPARE(applied.last().first().value<LicensePlateLibFilterParam>().licensePlate, QString());
    QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !lib->isBusy(); }, kWaitMs));
    QVERIFY(lib->chips().isEmpty());
}

void tst_PlateLibPage::deletePlates()
{
    QVERIFY(showPlatform());
    LicensePlateLib *lib = m_page->platformPage();
    QVERIFY(selectKey(QStringLiteral("001002")));
    QVERIFY(!lib->plates().empty());
    // The library's stored plates before the first delete. The single delete must lower the number
    // by one and the ticked pair by two more: 12 becomes 11, then 9.
    const int before = storedPlates({lib->currentLibId()});
    const int logged = KelvaneTest::operationLogCount(m_admin, LogKind::DeletePlate);
    // The sums below build on this count, so it has to be a real one and not negative.
    QVERIFY(logged >= 0);
    // Copied, because the page's own list is replaced by the reload after the delete.
    const TelvarArchive first = lib->plates().front();
    QSignalSpy loaded(lib, &LicensePlateLib::platesLoaded);
    // The first row's own delete button.
    auto *table = lib->findChild<ZNTableView *>(QStringLiteral("listWidgetMode"));
    // The key of a row's first cell is the plate's id. Row 0 of the table must therefore be the
    // first plate of the page's list.
    QCOMPARE(table->getTableData(0, 0).key, QString::number(first.get_id()));
    QVERIFY(KelvaneTest::clickRowButton(table, 0, ZNOperatorDelete));
    QVERIFY(lib->confirmDialog()->isVisible());
    QVERIFY(KelvaneTest::confirmDialog(lib->confirmDialog()));
    QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !lib->isBusy(); }, kWaitMs));
    QCOMPARE(storedPlates({lib->currentLibId()}), before - 1);
    // The outcome shows, not the reload's own tip.
    QCOMPARE(lib->findChild<QLabel *>(QStringLiteral("labelBaseTips"))->text(),
             AppLanguageTr::translate("TK_DeleteSuccess"));
    for (const TelvarArchive &p : lib->plates())
        QVERIFY(p.get_id() != first.get_id());
    // Two ticked rows go with one Delete.
    QVERIFY(table->getRowCount() >= 2);
    // The ids are noted before the delete, since the same rows hold other plates after the reload.
    const QString one = table->getTableData(0, 0).key, two = table->getTableData(1, 0).key;
    // A row is ticked through the check state of its first column, as a click on its box would do.
    for (int row : {0, 1})
        table->model()->setData(table->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    loaded.clear();
    QTest::mouseClick(lib->findChild<QPushButton *>(QStringLiteral("deletePushButton")), Qt::LeftButton);
    QVERIFY(lib->confirmDialog()->isVisible());
    QVERIFY(KelvaneTest::confirmDialog(lib->confirmDialog()));
    QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !lib->isBusy(); }, kWaitMs));
    QCOMPARE(storedPlates({lib->currentLibId()}), before - 3);
    for (const TelvarArchive &p : lib->plates())
        QVERIFY(QString::number(p.get_id()) != one && QString::number(p.get_id()) != two);
    // One entry per delete.
    QTRY_COMPARE_WITH_TIMEOUT(KelvaneTest::operationLogCount(m_admin, LogKind::DeletePlate), logged + 2, kWaitMs);
    // Nothing checked: nothing is asked.
    lib->confirmDialog()->hide();
    QTest::mouseClick(lib->findChild<QPushButton *>(QStringLiteral("deletePushButton")), Qt::LeftButton);
    QVERIFY(!lib->confirmDialog()->isVisible());
}

// Add opens the editor on the library shown; the row's edit button opens the
// plate; each save reloads the list with its tip, and the editor goes when
// it closes.
void tst_PlateLibPage::addAndEditPlates()
{
    QVERIFY(showPlatform());
    LicensePlateLib *lib = m_page->platformPage();
    // (A library chosen again loads nothing.)
    if (lib->tree()->getCurrentNode().uid != QLatin1String("001002"))
        QVERIFY(selectKey(QStringLiteral("001002")));
    const int libId = lib->currentLibId();
    const int before = storedPlates({libId});
    const auto tip = [lib] { return lib->findChild<QLabel *>(QStringLiteral("labelBaseTips"))->text(); };
    // Yields a copy of the stored plate with that name. When there is none it yields an empty
    // record, on which the comparisons below fail.
    const auto storedByName = [this](const std::string &name) {
        TelvarArchive found;
        m_fixture->sim().runTables([&](SimTables &store) {
            store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
                if (p.person.get_name() == name)
                    found = p.person;
            });
        });
        return found;
    };

    QTest::mouseClick(lib->findChild<QPushButton *>(QStringLiteral("enterPushButton")), Qt::LeftButton);
    AddLicensePlateInfo *editor = lib->plateEditor();
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(editor->findChild<QLabel *>(QStringLiteral("titleLabel"))->text(),
             AppLanguageTr::translate("TK_AddLicensePlateInfo"));
    QVERIFY(editor->findChild<QPushButton *>(QStringLiteral("saveNewPushButton"))->isVisible());
    // The editor shows before its list of libraries is complete, so the chosen library is polled.
    // Saving earlier could send the plate without it.
    QTRY_COMPARE_WITH_TIMEOUT(editor->getCurrentLibId(), libId, kWaitMs);
    QTest::keyClicks(editor->findChild<QLineEdit *>(QStringLiteral("lineEditLibName")), QStringLiteral("KV-P7788"));
    QTest::keyClicks(editor->findChild<QLineEdit *>(QStringLiteral("lineEditNote")), QStringLiteral("Courier"));
    QSignalSpy loaded(lib, &LicensePlateLib::platesLoaded);
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("savePushButton")), Qt::LeftButton);
    QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !lib->isBusy(); }, kWaitMs));
    // The tip must tell of the save. The reload that follows a save has a tip of its own, which
    // must not replace it.
    QCOMPARE(tip(), AppLanguageTr::translate("TK_AddSuccess"));
    QCOMPARE(storedPlates({libId}), before + 1);
    const TelvarArchive added = storedByName("KV-P7788");
    QCOMPARE(added.get_archive_group_id(), libId);
    QCOMPARE(added.get_address(), std::string("Courier"));
    // The page gives up the editor some time after it closes. From here the old pointer must not
    // be used, and the edit below fetches a new one.
    QTRY_VERIFY_WITH_TIMEOUT(!lib->plateEditor(), kWaitMs);

    // The first row's edit button: the plate in the editor, saved with a new remark.
    auto *table = lib->findChild<ZNTableView *>(QStringLiteral("listWidgetMode"));
    QVERIFY(table->getRowCount() > 0);
    // Id and plate number are both taken from the row, the id from the key of its first cell and
    // the number from the second column.
    const int id = table->getTableData(0, 0).key.toInt();
    const QString plate = table->model()->index(0, 1).data(Qt::DisplayRole).toString();
    QVERIFY(KelvaneTest::clickRowButton(table, 0, ZNOperatorEdit));
    editor = lib->plateEditor();
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(editor->findChild<QLabel *>(QStringLiteral("titleLabel"))->text(),
             AppLanguageTr::translate("TK_EditLicensePlateInfo"));
    QCOMPARE(editor->findChild<QLineEdit *>(QStringLiteral("lineEditLibName"))->text(), plate);
    QTRY_COMPARE_WITH_TIMEOUT(editor->getCurrentLibId(), libId, kWaitMs);
    auto *note = editor->findChild<QLineEdit *>(QStringLiteral("lineEditNote"));
    // The old remark is removed first, because keyClicks() adds to what the field holds.
    note->clear();
    QTest::keyClicks(note, QStringLiteral("Edited"));
    loaded.clear();
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("savePushButton")), Qt::LeftButton);
    QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !lib->isBusy(); }, kWaitMs));
    QCOMPARE(tip(), AppLanguageTr::translate("TK_ModifySuccess"));
    const TelvarArchive edited = storedByName(plate.toStdString());
    // The same id and, further down, the same number of plates show that the edit changed the
    // record and did not add a second one.
    QCOMPARE(edited.get_id(), id);
    QCOMPARE(edited.get_address(), std::string("Edited"));
    QCOMPARE(edited.get_archive_group_id(), libId);
    QCOMPARE(storedPlates({libId}), before + 1);
    QTRY_VERIFY_WITH_TIMEOUT(!lib->plateEditor(), kWaitMs);
}

// A refused load empties the table and says why; the plates read before stay
// behind it (an edit button of theirs has no row to come from).
void tst_PlateLibPage::refusedLoadSaysWhy()
{
    QVERIFY(showPlatform());
    LicensePlateLib *lib = m_page->platformPage();
    auto *table = lib->findChild<ZNTableView *>(QStringLiteral("listWidgetMode"));
    QVERIFY(table->getRowCount() > 0);
    // The page's own list is compared with this number after the refusal. The table is emptied,
    // while the list behind it stays as it was.
    const size_t kept = lib->plates().size();
    // Set up for the next request for plates, which the click on the box below causes.
    m_fixture->sim().run([](SimServer &s) {
        SimFault f;
        f.op = "TelvarGetArchiveRequestMessage";
        f.kind = SimFault::ErrorCode;
        f.value = int(TelvarError::InvalidParam);
        f.count = 1;
        s.faults().add(f);
    });
    QSignalSpy loaded(lib, &LicensePlateLib::platesLoaded);
    auto *showSub = lib->findChild<QCheckBox *>(QStringLiteral("checkBoxShowSubOrg"));
    QTest::mouseClick(showSub, Qt::LeftButton);
    QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !lib->isBusy(); }, kWaitMs));
    m_fixture->sim().clearFaults();
    // platesLoaded comes for a refused load too. Its first argument tells whether the load
    // succeeded, so waiting for the signal alone proves nothing.
    QCOMPARE(loaded.first().at(0).toBool(), false);
    QCOMPARE(table->getRowCount(), 0);
    QCOMPARE(lib->plates().size(), kept);
    const QString tip = lib->findChild<QLabel *>(QStringLiteral("labelBaseTips"))->text();
    QVERIFY2(tip.startsWith(AppLanguageTr::translate("TK_GetPersonFailed")), qPrintable(tip));
    // Longer than the general message, so a reason has been added to it.
    QVERIFY(tip.size() > AppLanguageTr::translate("TK_GetPersonFailed").size());
    loaded.clear();
    // The second click loads again and also returns the box to the state in which the test found
    // it.
    QTest::mouseClick(showSub, Qt::LeftButton);
    QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !lib->isBusy(); }, kWaitMs));
    QCOMPARE(loaded.first().at(0).toBool(), true);
    QVERIFY(table->getRowCount() > 0);
    QCOMPARE(lib->findChild<QLabel *>(QStringLiteral("labelBaseTips"))->text(),
             AppLanguageTr::translate("TK_SearchFinished"));
}

// The list is read without blocking the page: a choice the operator makes
// while a load is on its way is loaded after it, not lost.
void tst_PlateLibPage::choiceDuringALoadIsKept()
{
    QVERIFY(showPlatform());
    LicensePlateLib *lib = m_page->platformPage();
    // Chosen only when another library is open, since the same one chosen again would load
    // nothing.
    if (lib->currentLibId() != kNorthGate)
        QVERIFY(selectKey(QStringLiteral("001001")));
    auto *table = lib->findChild<ZNTableView *>(QStringLiteral("listWidgetMode"));
    auto *showSub = lib->findChild<QCheckBox *>(QStringLiteral("checkBoxShowSubOrg"));
    QVERIFY(!showSub->isChecked());
    const int own = table->getRowCount();
    QVERIFY(own > 0);
    // The delay keeps the first load on its way while the second click is made. Without it the
    // answer could arrive between the two, and nothing would have to be remembered.
    m_fixture->sim().run([](SimServer &s) {
        SimFault f;
        f.op = "TelvarGetArchiveRequestMessage";
        f.kind = SimFault::Delay;
        f.value = 300;
        f.count = 1;
        s.faults().add(f);
    });
    QSignalSpy loaded(lib, &LicensePlateLib::platesLoaded);
    QTest::mouseClick(showSub, Qt::LeftButton);
    // Checked straight after the click: the page must already be busy, or the second click would
    // not fall into a running load.
    QVERIFY(lib->isBusy());
    QTest::mouseClick(showSub, Qt::LeftButton);
    QVERIFY(!showSub->isChecked());
    // Two loads have to end, the one with sub-libraries and the one for the box as it stands after
    // the second click. Waiting for one would read the table too early.
    QVERIFY(KelvaneTest::waitUntil([&] { return loaded.size() >= 2 && !lib->isBusy(); }, kWaitMs));
    m_fixture->sim().clearFaults();
    // What the box says now: the gate's own plates.
    QCOMPARE(table->getRowCount(), own);
    for (const TelvarArchive &p : lib->plates())
        QCOMPARE(p.get_archive_group_id(), kNorthGate);
}

void tst_PlateLibPage::libraryDeleteGuards()
{
    QVERIFY(showPlatform());
    LicensePlateLib *lib = m_page->platformPage();
    LicensePlateLibTrreView *tree = lib->tree();
    // A library that holds plates stays, whatever the filter shows.
    QVERIFY(selectKey(QStringLiteral("001001002")));
    // The filter empties the visible list on purpose. The delete must go by the plates that the
    // library holds and not by the rows shown.
    lib->slotStartFilterSearch({QStringLiteral("no such plate"), QString()});
    QVERIFY(KelvaneTest::waitUntil([&] { return !lib->isBusy() && lib->plates().empty(); }, kWaitMs));
    const int libId = lib->currentLibId();
    QVERIFY(storedPlates({libId}) > 0);
    QSignalSpy deleted(lib, &LicensePlateLib::signalDeleteLib);
    // Called directly with the library's id, its parent and its code, which passes by the tree's
    // own refusals. Those are checked at the end of the test.
    lib->slotDeleteLib(libId, tree->getParentId(libId), tree->getLibCode(libId));
    // The questions are asked one after the other: the last answered, none is pending.
    QVERIFY(ClientRequest::pendingCount(lib) > 0);
    // The refusal itself gives no signal to wait for, so the test waits until the page has no
    // request left.
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(lib) == 0; }, kWaitMs));
    QCOMPARE(deleted.size(), 0);
    bool kept = false;
    m_fixture->sim().runTables([&](SimTables &store) {
        // find() yields null once a library is gone, so this reads from the simulator that it is
        // still stored.
        kept = store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).find(libId) != nullptr;
    });
    QVERIFY(kept);
    // The empty filter is put back, as the following tests count on an unfiltered list.
    lib->slotStartFilterSearch({});
    QVERIFY(KelvaneTest::waitUntil([&] { return !lib->isBusy(); }, kWaitMs));
    // A top library and one with children are never sent.
    QSignalSpy top(tree, &LicensePlateLibTrreView::signalDelDefaultRoot);
    QSignalSpy notLeaf(tree, &LicensePlateLibTrreView::signalDelRoot);
    // 001 has no parent and 001001 has sub-libraries. Each is refused by the tree with a signal of
    // its own, so the page can tell the two cases apart.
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
    // The ids of all libraries before the new one is added. The strategy below compares with
    // exactly these, which is what makes it one that has to take up the new library.
    std::vector<int> all;
    for (const NODE &n : nodes)
        all.push_back(n.id);
    // One strategy, two channels comparing with every library: one set request
    // carries both (neither change is lost).
    int strategyId = 0;
    std::vector<std::string> channels;
    m_fixture->sim().runTables([&](SimTables &store) {
        // The demo's plate strategies make way for this one.
        auto &table = store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare);
        // Plate strategies are those of type 3. With the others gone, the number of refreshed
        // strategies expected below is exactly one.
        for (const TelvarArchiveCompareParam &p : table.all())
            if (p.get_strategy_type() == 3)
                table.remove(p.get_id());
        std::set<int> plateCameras;
        store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
            if (d.get_device_type_id() == 16 || d.get_device_type_id() == 18)
                plateCameras.insert(d.get_id());
        });
        // The first two channels that belong to the devices collected above are enough.
        store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
            if (plateCameras.count(c.get_device_id()) && channels.size() < 2)
                channels.push_back(c.get_channel_uid());
        });
        // With fewer than two channels no strategy is stored and strategyId stays 0, so the check
        // after the lambda fails the test.
        if (channels.size() < 2)
            return;
        TelvarArchiveCompareParam p;
        p.strategy_type = 3;
        p.recognition_type = 1;
        p.similarity = 80;
        p.name = "All plate libraries";
        // Both channels get the full list. If the refresh sent one request per channel, the second
        // could overwrite what the first had added.
        p.group_map[channels[0]] = all;
        p.group_map[channels[1]] = all;

        strategyId = store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare).insert(p);
    });
    QVERIFY(strategyId > 0);
    QVERIFY(selectKey(QStringLiteral("002")));
    QVERIFY(clickButton(lib, "pushButtonAddLib"));
    AddLicensePlateLib *dialog = lib->libraryDialog();
    QVERIFY(dialog && dialog->isVisible());
    // The dialog proposes the library chosen in the tree as the parent.
    QCOMPARE(dialog->parentChosen(), lib->currentLibId());
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditLibName"))->setText(QStringLiteral(" Night shift "));
    // Both spies are set before the click, because the refresh follows the save and may have begun
    // by the time the first wait returns.
    QSignalSpy refreshed(lib, &LicensePlateLib::compareParamsRefreshed);
    QSignalSpy saved(dialog, &AddLicensePlateLib::saveAnswered);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("savePushButton")), Qt::LeftButton);
    QVERIFY(saved.wait(kWaitMs));
    QVERIFY(saved.first().at(0).toBool());
    QVERIFY(refreshed.wait(kWaitMs));
    QCOMPARE(refreshed.first().at(0).toInt(), 1);
    // The page's tree must show the new library too, one node more than before.
    QVERIFY(KelvaneTest::waitUntil([&] { return lib->tree()->nodes().size() == nodes.size() + 1; }, kWaitMs));
    QVERIFY(KelvaneTest::waitUntil(
            [&] {
                bool done = false;
                m_fixture->sim().runTables([&](SimTables &store) {
                    // The simulator is polled until each of the two channels lists one library
                    // more. With 9 libraries before, both lists must hold 10. Checking both shows
                    // that neither change was lost.
                    const auto *p = store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare)
                                            .find(strategyId);
                    done = p && p->get_group_map().at(channels[0]).size() == all.size() + 1
                           && p->get_group_map().at(channels[1]).size() == all.size() + 1;
                });
                return done;
            },
            kWaitMs));
}

// The library dialog from the page's buttons: the name's and remark's
// limits refuse before anything is sent; Save and new stays open for the
// next library under the same parent; an edit keeps the library's place.
void tst_PlateLibPage::libraryDialogAsTheOperatorUsesIt()
{
    QVERIFY(showPlatform());
    LicensePlateLib *lib = m_page->platformPage();
    // The test before may have left the library chosen.
    if (lib->tree()->getCurrentNode().uid != QLatin1String("002"))
        QVERIFY(selectKey(QStringLiteral("002")));
    // The current library is the parent compared below, so the load has to be over and the id
    // valid.
    QVERIFY(KelvaneTest::waitUntil([&] { return !lib->isBusy() && lib->currentLibId() > 0; }, kWaitMs));
    const int parent = lib->currentLibId();
    QTest::mouseClick(lib->findChild<QPushButton *>(QStringLiteral("pushButtonAddLib")), Qt::LeftButton);
    AddLicensePlateLib *dialog = lib->libraryDialog();
    QVERIFY(dialog && dialog->isVisible());
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditLibName"));
    auto *note = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditNote"));
    auto *parents = dialog->findChild<QComboBox *>(QStringLiteral("comboBox"));
    auto *saveNew = dialog->findChild<QPushButton *>(QStringLiteral("saveNewPushButton"));
    auto *save = dialog->findChild<QPushButton *>(QStringLiteral("savePushButton"));
    QVERIFY(saveNew->isVisible() && parents->isVisible() && parents->isEnabled());
    // The parent offered is compared by the id in the entry's data, not by its text.
    QCOMPARE(parents->currentData().toInt(), parent);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("titleLabel"))->text(),
             AppLanguageTr::translate("TK_AddLicensePlateLib"));
    // Fills both fields, presses Save and new, and looks at once. No pending request and a dialog
    // still open mean that the input was stopped before sending.
    const auto refused = [&](const QString &typedName, const QString &typedNote) {
        name->setText(typedName);
        note->setText(typedNote);
        QTest::mouseClick(saveNew, Qt::LeftButton);
        return ClientRequest::pendingCount(dialog) == 0 && dialog->isVisible();
    };
    // Three inputs past a limit: a name of 21 characters, an empty name, and a remark of 51 beside
    // a name of 20 that would be accepted by itself.
    QVERIFY(refused(QString(21, QLatin1Char('N')), QString()));
    QVERIFY(refused(QString(), QString()));
    QVERIFY(refused(QString(20, QLatin1Char('N')), QString(51, QLatin1Char('r'))));
    // Twenty characters and a remark of fifty: taken, and the dialog stays.
    const QString first = QStringLiteral("Depot lane number 01");
    name->setText(first);
    note->setText(QString(50, QLatin1Char('r')));
    QSignalSpy saved(dialog, &AddLicensePlateLib::saveAnswered);
    QTest::mouseClick(saveNew, Qt::LeftButton);
    QVERIFY(saved.wait(kWaitMs));
    QVERIFY(saved.first().at(0).toBool());
    QVERIFY(dialog->isVisible());
    // For the next library the name is emptied, while the remark and the parent are kept.
    QVERIFY(name->text().isEmpty());
    QCOMPARE(note->text(), QString(50, QLatin1Char('r')));
    QCOMPARE(parents->currentData().toInt(), parent);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cancelPushButton")), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    // The new library, edited: its name changes, its parent and code stay.
    NODE added;
    // The tree is read again after a save, so the node is looked for until it appears. Its id and
    // key are needed for the edit.
    QVERIFY(KelvaneTest::waitUntil(
            [&] {
                for (const NODE &n : lib->tree()->nodes())
                    if (n.name == first)
                        added = n;
                return added.id > 0 && !lib->isBusy();
            },
            kWaitMs));
    // The library as stored before the edit. Its parent and code are compared with those
    // afterwards.
    TelvarArchiveGroup stored;
    m_fixture->sim().runTables([&](SimTables &store) {
        if (const auto *g = store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).find(added.id))
            stored = *g;
    });
    QCOMPARE(stored.get_parent_id(), parent);
    QVERIFY(selectKey(added.uid));
    QTest::mouseClick(lib->findChild<QPushButton *>(QStringLiteral("pushButtonEditLib")), Qt::LeftButton);
    // The page uses the same dialog object again, so the pointers to its fields and the spy remain
    // valid.
    QVERIFY(dialog->isVisible());
    // While editing, the parent cannot be chosen and Save and new is not offered, so the library
    // stays in its place.
    QVERIFY(!saveNew->isVisible() && !parents->isVisible());
    QCOMPARE(name->text(), first);
    name->setText(QStringLiteral("Depot lane two"));
    // The spy still holds the answer to the first save, which first() would return below.
    saved.clear();
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(saved.wait(kWaitMs));
    QVERIFY(saved.first().at(0).toBool());
    // Unlike Save and new, a plain Save closes the dialog once it is accepted.
    QVERIFY(!dialog->isVisible());
    TelvarArchiveGroup edited;
    m_fixture->sim().runTables([&](SimTables &store) {
        if (const auto *g = store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).find(added.id))
            edited = *g;
    });
    QCOMPARE(QString::fromStdString(edited.get_group_name()), QStringLiteral("Depot lane two"));
    QCOMPARE(edited.get_parent_id(), stored.get_parent_id());
    QCOMPARE(edited.get_code(), stored.get_code());
}

void tst_PlateLibPage::importRows_data()
{
    // Cells of one imported row, and what the result workbook says of it.
    QTest::addColumn<QStringList>("cells");
    // importRows() reads this value in four ways. TK_Success must match the translated text
    // exactly, and another TK_ key must be contained in the cell. The word refused accepts any
    // text that is neither empty nor the success message. Anything else is compared as it stands.
    QTest::addColumn<QString>("result");
    // Whether the plate must be in the simulator afterwards. The counts expected of the import
    // follow from it as well.
    QTest::addColumn<bool>("stored");
    const QString permanent = QStringLiteral("1970-01-01 00:00:00~1970-01-01 00:00:00");
    // Blanks around the plate number are removed before it is stored, while those around the
    // remark are kept.
    QTest::newRow("trimmed plate") << QStringList{QStringLiteral("  MO-J5150 "), permanent, QStringLiteral("Residents/South gate"), QStringLiteral(" kept ")}
                                   << "TK_Success" << true;
    // Two cells are too few, because the library is missing. The message for this is a fixed text
    // and not a translation.
    QTest::newRow("short row") << QStringList{QStringLiteral("MO-J5151"), permanent}
                               << "line size error" << false;
    // Three cells are enough: the remark may be left out, and the path here goes down three
    // levels.
    QTest::newRow("no remark") << QStringList{QStringLiteral("MO-J5154"), permanent, QStringLiteral("Residents/North gate/Block A")}
                               << "TK_Success" << true;
    // The first part of the path exists and the second does not. The plate must be refused and not
    // placed in the library that was found.
    QTest::newRow("unknown path") << QStringList{QStringLiteral("MO-J5152"), permanent, QStringLiteral("Residents/Nowhere"), QString()}
                                  << "TK_InvalidPlateLibParam" << false;
    // The word Permanent is accepted in place of the pair of 1970 times.
    QTest::newRow("permanent in words") << QStringList{QStringLiteral("MO-J5155"), QStringLiteral("Permanent"), QStringLiteral("Residents"), QString()}
                                        << "TK_Success" << true;
    // A library may also be given by its name alone, without the path that leads to it.
    QTest::newRow("a plain library name") << QStringList{QStringLiteral("MO-J5156"), permanent, QStringLiteral("North gate"), QString()}
                                          << "TK_Success" << true;
    QTest::newRow("an impossible validity")
            << QStringList{QStringLiteral("MO-J5157"), QStringLiteral("1979-13-40 00:00:00~2030-01-01 00:00:00"), QStringLiteral("Residents"), QString()}
            << "TK_ValidTime" << false;
    // Nothing in this row is stopped before sending, so it tests that the server's refusal reaches
    // the result workbook.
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
    // Both workbooks lie in a temporary directory, which is removed with its contents when the
    // test returns.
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
    // The header row must be written too, as the import expects its titles in the first row.
    QVERIFY(ExcelHelper::writeWorkbook(sheet, {PlateSheets::headerRow(), row, good}, ExcelWriteOptions()));
    // The import asks where to save its result, and this answers with resultPath. It stays
    // installed until the import has finished, because the question may come at any time before
    // that.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return resultPath; });
    // Taken before the import, so that the entry it adds can be told from those of earlier data
    // rows.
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
    // Four columns of the imported sheet and one for the result.
    QCOMPARE(rows.first().size(), 5);
    QCOMPARE(rows.first().mid(0, 4), PlateSheets::headerRow());
    QCOMPARE(rows.first().at(4).toString(), AppLanguageTr::translate("TK_ImportResultColumn"));
    QVERIFY(!rows.first().at(4).toString().isEmpty());
    bool found = false;
    for (const ExcelRow &r : rows) {
        // Rows are matched by their trimmed plate number, because the result lists sent plates
        // first and so may not keep the order of the sheet.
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
    // Without this the test would pass if the row were missing from the result, since none of the
    // checks in the loop would have run.
    QVERIFY(found);
    int storedCount = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            if (p.person.get_name() == cells.at(0).trimmed().toStdString()) {
                ++storedCount;
                // Blanks around the remark stay.
                QCOMPARE(p.person.get_address(), cells.value(3).toStdString());
            }
        });
    });
    QCOMPARE(storedCount, stored ? 1 : 0);
    // The second argument is the number of plates added. The good row always counts, so it is 2
    // when the tested row is stored and 1 when it is not.
    QCOMPARE(finished.first().at(1).toInt(), stored ? 2 : 1);
    // What came of it stays on screen: the plates added of the rows read.
    const int added = stored ? 2 : 1;
    // The message takes the plates added, the rows read and the rows that failed: 2, 2 and 0 for
    // an accepted row, 1, 2 and 1 for a refused one.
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
    // Library 101 has the key 001. An earlier test may have left it chosen, and choosing it again
    // would load nothing.
    if (lib->currentLibId() != 101)
        QVERIFY(selectKey(QStringLiteral("001")));
    lib->findChild<QCheckBox *>(QStringLiteral("checkBoxShowSubOrg"))->setChecked(true);
    QVERIFY(KelvaneTest::waitUntil([&] { return !lib->isBusy(); }, kWaitMs));
    int expected = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        // Plates are counted through their library, since a plate holds the library's id but not
        // its code.
        auto &groups = store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup);
        store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            const TelvarArchiveGroup *g = groups.find(p.person.get_archive_group_id());
            // Counts plates in libraries of type 2 whose code begins with 001, which covers the
            // chosen library and all those below it. The null check comes first, for a plate whose
            // library is not in the table.
            expected += g && g->get_archive_group_type() == 2 && g->get_code().compare(0, 3, "001") == 0;
        });
    });
    // The list shows ten rows a page, so more than 100 plates cannot come from the rows on screen.
    QVERIFY(expected > 100);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.xlsx"));
    QSignalSpy finished(lib, &LicensePlateLib::exportFinished);
    QVERIFY(exportTo(lib, lib->exportDialog(), "pushButtonExportLicensePlateInfo", path));
    QVERIFY(finished.wait(kWaitMs));
    QVERIFY(finished.first().at(0).toBool());
    ExcelDataList rows;
    QVERIFY(ExcelHelper::readWorkbook(path, rows));
    // One row for each plate and one for the header.
    QCOMPARE(rows.size(), expected + 1);
    QCOMPARE(rows.first(), PlateSheets::headerRow());
    // The box is cleared again, and the reload this causes is awaited so that the next test finds
    // an idle page.
    lib->findChild<QCheckBox *>(QStringLiteral("checkBoxShowSubOrg"))->setChecked(false);
    QVERIFY(KelvaneTest::waitUntil([&] { return !lib->isBusy(); }, kWaitMs));
}

// The template saved from the export dialog: its validity title says how a
// cell is written, not the stored marker of permanent validity.
void tst_PlateLibPage::templateSaysHowAValidityIsWritten()
{
    QVERIFY(showPlatform());
    LicensePlateLib *lib = m_page->platformPage();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("template.xlsx"));
    lib->findChild<QPushButton *>(QStringLiteral("exportPushButton"))->click();
    QTRY_VERIFY(lib->exportDialog()->isVisible());
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return path; });
    // Removes the handler on every way out, including the early return of a failed check. The
    // handler refers to the local path, which is gone after that.
    auto restore = qScopeGuard([] { FileChooser::setHandler({}); });
    QTest::mouseClick(lib->exportDialog()->findChild<QPushButton *>(QStringLiteral("pushButtonExportLicensePlateInfoTemplet")),
                      Qt::LeftButton);
    // The dialog closes once the template is saved, so the workbook can be read from here on.
    QTRY_VERIFY(!lib->exportDialog()->isVisible());
    ExcelDataList rows;
    QVERIFY(ExcelHelper::readWorkbook(path, rows));
    // The template is the header row alone.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().at(1).toString(), QStringLiteral("Validity (begin~end, each yyyy-MM-dd hh:mm:ss, or Permanent)"));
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
    // The refusal is set up each time a page has been answered. The first page therefore succeeds
    // and the request for the second is refused. Set up any earlier, it would strike the first
    // page and the case of a half-read export would not arise.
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
    QVERIFY(exportTo(lib, lib->exportDialog(), "pushButtonExportLicensePlateInfo", path));
    QVERIFY(finished.wait(kWaitMs));
    // Later exports must not set up a refusal, and the handler refers to the test's local scope,
    // so it is removed as soon as the export is over.
    disconnect(c);
    // A refusal that no request has used up must not reach the reload below.
    m_fixture->sim().clearFaults();
    QVERIFY(!finished.first().at(0).toBool());
    // No partial workbook may remain, and the page must be ready for another transfer.
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!lib->isTransferring());
    lib->findChild<QCheckBox *>(QStringLiteral("checkBoxShowSubOrg"))->setChecked(false);
    QVERIFY(KelvaneTest::waitUntil([&] { return !lib->isBusy(); }, kWaitMs));
}

void tst_PlateLibPage::cameraListPagesAddsDeletes()
{
    QTest::mouseClick(m_page->findChild<QAbstractButton *>(QStringLiteral("SideBarIPCLicensePlateLib")), Qt::LeftButton);
    IPCLicensePlateLib *cameras = m_page->cameraPage();
    QSignalSpy loaded(cameras, &IPCLicensePlateLib::platesLoaded);
    // The camera tree is filled by this call, and the loop below reads its nodes straight
    // afterwards.
    cameras->doAfterWidgetShow();
    int camera = 0;
    QString cameraKey;
    // Looks for the first camera in the tree that has plates stored. Nodes without a device, such
    // as organisations, give 0 and are passed over.
    for (const NODE &n : cameras->tree()->nodes())
        if (IPCLicensePlateLibTrreView::deviceIdOf(n) > 0) {
            int listed = 0;
            m_fixture->sim().runTables([&](SimTables &store) {
                store.table<SimCameraPlate>(simcollection::kCameraPlate).forEach(
                        [&](const SimCameraPlate &p) { listed += p.get_device_id() == n.id; });
            });
            // The check for a camera already found keeps the first match, and its key is stored
            // with it for the selection below.
            if (listed > 0 && !camera) {
                camera = n.id;
                cameraKey = n.uid;
            }
        }
    QVERIFY(camera > 0);
    cameras->tree()->selectKey(cameraKey);
    QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !cameras->isBusy(); }, kWaitMs));
    QCOMPARE(cameras->deviceId(), camera);
    // Needed for the fourth page of ten. With 37 plates that page holds the remaining 7, which is
    // what the row count is compared with.
    QVERIFY(cameras->total() >= 30);
    auto *table = cameras->findChild<ZNTableView *>(QStringLiteral("listWidgetMode"));
    QCOMPARE(table->getRowCount(), 10);
    loaded.clear();
    cameras->slotGoToPage(4, 10);
    QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !cameras->isBusy(); }, kWaitMs));
    QCOMPARE(cameras->currentPage(), 4);
    QCOMPARE(table->getRowCount(), int(cameras->total()) - 30);
    // The total before adding. It must rise by one with the new plate and return to this number
    // after the delete.
    const unsigned before = cameras->total();

    QVERIFY(clickButton(cameras, "enterPushButton"));
    AddIPCLicensePlateInfo *editor = cameras->editor();
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(editor->deviceId(), camera);
    // The blanks around the number are part of the input, as an operator might paste it.
    editor->findChild<QLineEdit *>(QStringLiteral("lineEditName"))->setText(QStringLiteral(" KR-N4242 "));
    QSignalSpy saved(editor, &AddIPCLicensePlateInfo::saveAnswered);
    // Emptied before the save, so the load awaited below is the one the save causes.
    loaded.clear();
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("savePushButton")), Qt::LeftButton);
    QVERIFY(saved.wait(kWaitMs));
    QVERIFY(saved.first().at(0).toBool());
    QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !cameras->isBusy(); }, kWaitMs));
    QCOMPARE(cameras->total(), before + 1);

    QSignalSpy deleted(cameras, &IPCLicensePlateLib::platesDeleted);
    // A camera's plates are known by their number and not by an id, so the number is what the
    // delete is given.
    const QString first = QString::fromStdString(cameras->pageRecords().get_plates().front().get_plateNumber());
    cameras->slotOperatorButtonClicked(ZNOperatorDelete, first);
    QVERIFY(cameras->confirmDialog()->isVisible());
    loaded.clear();
    QVERIFY(KelvaneTest::confirmDialog(cameras->confirmDialog()));
    // The camera's answer comes first and the reload of the list after it. The total is right once
    // both are in.
    QVERIFY(deleted.wait(kWaitMs));
    QVERIFY(deleted.first().at(0).toBool());
    QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !cameras->isBusy(); }, kWaitMs));
    QCOMPARE(cameras->total(), before);
}

// A refused count or page says what could not be read and leaves no plate
// of the page before it in the table.
void tst_PlateLibPage::cameraListRefusalsSayWhat()
{
    IPCLicensePlateLib *cameras = m_page->cameraPage();
    // More than one page is needed, because the first case below turns to the second.
    QVERIFY(cameras->deviceId() > 0 && cameras->total() > 10);
    auto *table = cameras->findChild<ZNTableView *>(QStringLiteral("listWidgetMode"));
    auto *bar = cameras->findChild<ZNPageToolView *>(QStringLiteral("widgetPageTool"));
    QVERIFY(table->getRowCount() > 0);
    const QString why = AppLanguageTr::translate("TK_GetVPalteFailed");
    // Makes sure that the key has a translation. An untranslated key shown as the tip would
    // otherwise pass the comparison with itself.
    QVERIFY(why != QLatin1String("TK_GetVPalteFailed"));
    // Sets up one refusal for the request named. The list is read with two requests, a count and a
    // search, and each is refused in turn.
    auto refuse = [&](const char *op) {
        m_fixture->sim().run([op](SimServer &s) {
            SimFault f;
            f.op = op;
            f.kind = SimFault::ErrorCode;
            f.value = -1;
            f.count = 1;
            s.faults().add(f);
        });
    };
    QSignalSpy loaded(cameras, &IPCLicensePlateLib::platesLoaded);
    // The request to refuse, the button that causes it, and the page the bar must show afterwards.
    struct Case { const char *op; const char *button; int page; };
    // The order matters. Next moves from page 1 to 2 and its search is refused, so the bar stands
    // at 2 with an empty table. First then has its count refused, and the bar must still stand at
    // 2.
    for (const Case &c : {Case{"TelvarVehiclePlateSearchRequestMessage", "pushButtonNext", 2},
                          Case{"TelvarVehiclePlateCountRequestMessage", "pushButtonFirst", 2}}) {
        loaded.clear();
        refuse(c.op);
        QTest::mouseClick(bar->findChild<QPushButton *>(QLatin1String(c.button)), Qt::LeftButton);
        QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !cameras->isBusy(); }, kWaitMs));
        QVERIFY(!loaded.first().at(0).toBool());
        auto *tip = cameras->findChild<QLabel *>(QStringLiteral("labelBaseTips"));
        QVERIFY(tip);
        // The tip begins with the general message and goes on with a reason.
        QVERIFY2(tip->text().startsWith(why) && tip->text().size() > why.size(), qPrintable(tip->text()));
        QCOMPARE(table->getRowCount(), 0);
        QCOMPARE(cameras->currentPage(), c.page); // a refused count leaves the bar as it was
    }
    m_fixture->sim().run([](SimServer &s) { s.faults().clear(); });
    loaded.clear();
    // A normal load of the first page, which leaves a filled table for the tests that follow.
    QTest::mouseClick(bar->findChild<QPushButton *>(QStringLiteral("pushButtonFirst")), Qt::LeftButton);
    QVERIFY(KelvaneTest::waitUntil([&] { return !loaded.isEmpty() && !cameras->isBusy(); }, kWaitMs));
    QCOMPARE(table->getRowCount(), 10);
}

// The rows shown follow a change of language: the list names are theirs.
void tst_PlateLibPage::cameraListFollowsTheLanguage()
{
    IPCLicensePlateLib *cameras = m_page->cameraPage();
    auto *table = cameras->findChild<ZNTableView *>(QStringLiteral("listWidgetMode"));
    QVERIFY(table->getRowCount() > 0);
    // The texts in the list column as the table shows them now.
    auto listCells = [&] {
        QStringList texts;
        for (int r = 0; r < table->getRowCount(); ++r)
            texts << table->getTableData(r, 3).text;
        return texts;
    };
    // The same column worked out from the page's records in the language now set. List type 0 is
    // the black list, and any other value is shown as the white list.
    auto names = [&] {
        QStringList texts;
        for (const TelvarVehiclePlateInfo &p : cameras->pageRecords().get_plates())
            texts << AppLanguageTr::translate(p.get_listType() == 0 ? "TK_BlackList" : "TK_WhiteName");
        return texts;
    };
    const QStringList before = listCells();
    QCOMPARE(before, names());
    // One row is ticked to show that the tick outlasts the change of language. A table filled anew
    // without care would lose it.
    table->model()->setData(table->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    const QStringList ticked = table->getIdsSelected();
    QCOMPARE(ticked.size(), 1);
    const QString was = AppLanguageTr::language();
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    QEvent change(QEvent::LanguageChange);
    // The event is sent by hand to the page, and sendEvent() returns after it has been handled.
    // The texts can be read at once, and the same event object can be sent a second time.
    QCoreApplication::sendEvent(cameras, &change);
    const QStringList chinese = listCells();
    const QStringList expected = names();
    const QStringList tickedThen = table->getIdsSelected();
    // The language is put back before anything is compared. A failed check returns at once and
    // would otherwise leave the later tests in Chinese.
    AppLanguageTr::setLanguage(was);
    QCoreApplication::sendEvent(cameras, &change);
    // If both languages gave the same names, the comparison after this would prove nothing.
    QVERIFY(expected != before);
    QCOMPARE(chinese, expected);
    QCOMPARE(listCells(), before);
    QCOMPARE(tickedThen, ticked);
    table->model()->setData(table->model()->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
}

// A plate listed since the page counted is in the sheet all the same.
void tst_PlateLibPage::cameraExportCountsAfresh()
{
    IPCLicensePlateLib *cameras = m_page->cameraPage();
    const int camera = cameras->deviceId();
    QVERIFY(camera > 0);
    // The number the page knows before the plate is added behind its back. The export must not
    // rely on it.
    const unsigned shown = cameras->total();
    // Written straight into the simulator's table, so the page gets no notice of it.
    m_fixture->sim().runTables([&](SimTables &store) {
        SimCameraPlate row;
        row.device_id = camera;
        row.plate.plateNumber = "KR-L0101";
        row.plate.listType = 0;
        row.plate.beginTime = "2026-01-01 00:00:00";
        row.plate.endTime = "2027-01-01 00:00:00";
        store.table<SimCameraPlate>(simcollection::kCameraPlate).insert(row);
    });
    QTemporaryDir dir;
    // Not const, because the handler refers to this variable: giving it a new value below changes
    // the answer for the next export without installing another handler.
    QString path = dir.filePath(QStringLiteral("camera-template.xlsx"));
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return path; });
    auto restore = qScopeGuard([] { FileChooser::setHandler({}); });
    // The export button's dialog, as the operator uses it: first the template,
    // the title row alone, and the export's success message without a bar.
    QPushButton *exportButton = cameras->findChild<QPushButton *>(QStringLiteral("exportPushButton"));
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QTRY_VERIFY(cameras->exportDialog()->isVisible());
    QTest::mouseClick(cameras->exportDialog()->findChild<QPushButton *>(
                              QStringLiteral("pushButtonExportIPCLicensePlateInfoTemplet")),
                      Qt::LeftButton);
    QTRY_VERIFY(!cameras->exportDialog()->isVisible());
    ExcelDataList header;
    QVERIFY(ExcelHelper::readWorkbook(path, header));
    // The template holds the header row and nothing else.
    QCOMPARE(header, ExcelDataList{PlateSheets::cameraHeaderRow()});
    QVERIFY(shownMessages(cameras).contains(AppLanguageTr::translate("TK_ExportSuccess")));
    // No progress bar may be left or shown, since the template reads no plates.
    QVERIFY(!cameras->findChild<QWidget *>(QStringLiteral("platesProgress")));
    // Then the plates.
    path = dir.filePath(QStringLiteral("camera.xlsx"));
    QSignalSpy finished(cameras, &IPCLicensePlateLib::exportFinished);
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QTRY_VERIFY(cameras->exportDialog()->isVisible());
    QTest::mouseClick(cameras->exportDialog()->findChild<QPushButton *>(QStringLiteral("pushButtonExportIPCLicensePlateInfo")),
                      Qt::LeftButton);
    QVERIFY(!cameras->exportDialog()->isVisible());
    QVERIFY(finished.wait(kWaitMs));
    QVERIFY(finished.first().at(0).toBool());
    ExcelDataList rows;
    QVERIFY(ExcelHelper::readWorkbook(path, rows));
    // The plates the page knew, the one added since, and the header: 37 shown plates give 39 rows.
    QCOMPARE(rows.size(), int(shown) + 2);
    QCOMPARE(rows.first(), PlateSheets::cameraHeaderRow());
    // The plate added last stands at the end, so this is the row that an export trusting the old
    // total would lose.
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
    // The spy still holds the successful export, whose first argument would be read below in place
    // of the refused one.
    finished.clear();
    const QString refused = dir.filePath(QStringLiteral("refused.xlsx"));
    path = refused;
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QTRY_VERIFY(cameras->exportDialog()->isVisible());
    QTest::mouseClick(cameras->exportDialog()->findChild<QPushButton *>(QStringLiteral("pushButtonExportIPCLicensePlateInfo")),
                      Qt::LeftButton);
    QVERIFY(finished.wait(kWaitMs));
    m_fixture->sim().clearFaults();
    QVERIFY(!finished.first().at(0).toBool());
    // A refused export leaves no workbook at the path it was given.
    QVERIFY(!QFileInfo::exists(refused));
}

// The camera's plate editor from the page's add button: a window already
// ended is refused and nothing is sent; Save and new sends the plate in
// capitals and stays open for the next one with the same list and window;
// a later opening keeps the window and starts on the white list again.
void tst_PlateLibPage::cameraEditorAsTheOperatorUsesIt()
{
    IPCLicensePlateLib *cameras = m_page->cameraPage();
    const int camera = cameras->deviceId();
    QVERIFY(camera > 0);
    // Yields the list type of the plate stored for this camera, or -1 when it is not stored. The
    // spelling must match exactly, so capitals and small letters can be told apart.
    auto storedOf = [&](const std::string &plate) {
        int listType = -1;
        m_fixture->sim().run([&](SimServer &server) {
            server.store().table<SimCameraPlate>(simcollection::kCameraPlate).forEach([&](const SimCameraPlate &row) {
                if (row.device_id == camera && row.plate.plateNumber == plate)
                    listType = row.plate.listType;
            });
        });
        return listType;
    };
    QTest::mouseClick(cameras->findChild<QPushButton *>(QStringLiteral("enterPushButton")), Qt::LeftButton);
    AddIPCLicensePlateInfo *editor = cameras->editor();
    QVERIFY(editor && editor->isVisible());
    auto *plate = editor->findChild<QLineEdit *>(QStringLiteral("lineEditName"));
    auto *list = editor->findChild<QComboBox *>(QStringLiteral("comboBoxPlateLib"));
    auto *begin = editor->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditBegin"));
    auto *end = editor->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditEnd"));
    auto *saveNew = editor->findChild<QPushButton *>(QStringLiteral("saveNewPushButton"));
    auto *cancel = editor->findChild<QPushButton *>(QStringLiteral("cancelPushButton"));
    QVERIFY(plate && list && begin && end && saveNew && cancel);
    QCOMPARE(saveNew->text(), AppLanguageTr::translate("TK_SaveAndNew"));
    // The editor starts on the white list, whose entry has the data 1.
    QCOMPARE(list->currentData().toInt(), 1);
    QSignalSpy saved(editor, &AddIPCLicensePlateInfo::saveAnswered);

    // Chosen in the date pickers: a window that ended yesterday.
    const QDateTime now = QDateTime::currentDateTime();
    // The window is valid in itself, as its begin lies before its end. What must be refused is
    // that it is already over.
    begin->setDateTime(now.addDays(-3));
    end->setDateTime(now.addDays(-1));
    QTest::keyClicks(plate, QStringLiteral("kr-t7001"));
    QTest::mouseClick(saveNew, Qt::LeftButton);
    // This wait is expected to run out: half a second without an answer is taken as a sign that
    // nothing was sent.
    QVERIFY(!saved.wait(500));
    QVERIFY(editor->isVisible());
    // Both spellings are looked up, so a plate stored without the change to capitals would be
    // noticed too.
    QCOMPARE(storedOf("KR-T7001"), -1);
    QCOMPARE(storedOf("kr-t7001"), -1);
    auto *tip = editor->findChild<QLabel *>(QStringLiteral("labelBaseTips"));
    QVERIFY(tip && tip->isVisible());
    QCOMPARE(tip->text(), AppLanguageTr::translate("TK_TimeWrong"));
    QCOMPARE(tip->property("tipKind").toInt(), 3);

    // It may begin in the past: a window to next month is taken.
    end->setDateTime(now.addDays(30));
    list->setCurrentIndex(list->findData(0));
    QTest::mouseClick(saveNew, Qt::LeftButton);
    QVERIFY(saved.wait(kWaitMs));
    QVERIFY(saved.last().at(0).toBool());
    // The 0 is the black list chosen above. The plate was typed in small letters and must be found
    // in capitals alone.
    QCOMPARE(storedOf("KR-T7001"), 0);
    QCOMPARE(storedOf("kr-t7001"), -1);
    QVERIFY(editor->isVisible());
    QVERIFY(plate->text().isEmpty());
    // After Save and new the number is emptied, while the list and the window are kept for the
    // next plate.
    QCOMPARE(list->currentData().toInt(), 0);
    // The dates are compared without their time of day, which the field need not hold to the
    // millisecond.
    QCOMPARE(end->dateTime().date(), now.addDays(30).date());

    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!editor->isVisible());
    // The saved plate makes the page load its list again, and that has to be over before the
    // editor is opened anew.
    QVERIFY(KelvaneTest::waitUntil([&] { return !cameras->isBusy(); }, kWaitMs));
    QTest::mouseClick(cameras->findChild<QPushButton *>(QStringLiteral("enterPushButton")), Qt::LeftButton);
    QVERIFY(editor->isVisible());
    QCOMPARE(begin->dateTime().date(), now.addDays(-3).date());
    QCOMPARE(end->dateTime().date(), now.addDays(30).date());
    // The window outlasts closing the editor, but the list does not: it was 0 when the editor
    // closed and is 1 again.
    QCOMPARE(list->currentData().toInt(), 1);
    QTest::mouseClick(cancel, Qt::LeftButton);
}

void tst_PlateLibPage::nodeWithoutCameraSendsNothing()
{
    IPCLicensePlateLib *cameras = m_page->cameraPage();
    QVERIFY(cameras->deviceId() > 0);
    // The first node of the tree is an organisation, for which deviceIdOf() gives 0. A copy is
    // kept, as the tree may change after the click.
    const NODE orga = cameras->tree()->nodes().front();
    QCOMPARE(IPCLicensePlateLibTrreView::deviceIdOf(orga), 0);
    QSignalSpy loaded(cameras, &IPCLicensePlateLib::platesLoaded);
    // The organisation clicked in the tree.
    ZNTreeView *view = cameras->tree()->getTreeView();
    const QModelIndex at = view->indexOfUid(orga.uid);
    QVERIFY(at.isValid());
    // visualRect() is in the viewport's coordinates, so the row has to be scrolled into view for
    // the click to fall on it.
    view->scrollTo(at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(at).center());
    // Read directly after the click, as no request has to be answered: the camera is given up, its
    // plates are dropped and adding is disabled at once.
    QCOMPARE(cameras->deviceId(), 0);
    QVERIFY(cameras->pageRecords().get_plates().empty());
    QVERIFY(!cameras->findChild<QPushButton *>(QStringLiteral("enterPushButton"))->isEnabled());
    // Asking for a page without a camera must do nothing. The page does not become busy, and the
    // spy set before the click has seen no load.
    cameras->slotGoToPage(1, 10);
    QVERIFY(!cameras->isBusy());
    QCOMPARE(loaded.size(), 0);
}

QTEST_MAIN(tst_PlateLibPage)
#include "tst_platelibpage.moc"
