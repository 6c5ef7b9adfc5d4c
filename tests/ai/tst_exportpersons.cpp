// The person export and the import template against the demo simulator,
// driven through the page's export button: workbooks read back by openpyxl
// (guardian and password columns, picture folders and files, validity,
// persons without pictures, hostile names kept under "pic/"), the template
// read back by our own reader, failures that must be reported as such, and
// the whole-library read of the client library.

#include "ai/aipersonmanage.h"
#include "ai/export/exportpersons.h"
#include "ai/export/exportpicturequeue.h"
#include "ai/export/personexportrows.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/look/appstylehelper.h"
#include "ai/library/libtreeview.h"
#include "ai/kit/personsheet.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/ai/daxclientpersonexportmanager.h"
#include "clientlib/transfer/filetransthread.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/aiexportmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/records/aipersonrecords.h"
#include "sim/simfaults.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/ownermode.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <functional>
#include <memory>
#include <set>

namespace {

// readBack() runs this interpreter, which must have openpyxl installed. When the script fails,
// readBack() returns no rows, and the row checks of the calling tests fail.
const QString kPython = QStringLiteral("/usr/bin/python3");
// kSub hangs below kLib and the other libraries directly below library 1. kEmptyLib gets no
// persons, kBareLib one person without a picture, and kBigLib stays empty until
// wholeLibrariesInSlices() fills it and empties it again.
constexpr int kLib = 70;
constexpr int kSub = 71;
constexpr int kEmptyLib = 72;
constexpr int kBareLib = 73;
constexpr int kBigLib = 74;

// One seeded person, turned into a SimAiPerson row by initTestCase(). The list there fills the
// fields by position, so their order matters; fields left off at the end keep the defaults below.
struct Person
{
    int id;
    int library;
    std::string name;
    std::string number;
    // Paths below the simulator's files directory. The last part is also the name of the exported
    // picture: "faces/exp_a1.jpg" arrives as "exp_a1.jpg" in the person's folder.
    std::vector<std::string> faces;
    // Both ends at this moment stand for permanent validity, which the export writes as an empty
    // cell; see "Bo Sub" in exportReadBack().
    std::string begin = "1970-01-01 00:00:00";
    std::string end = "1970-01-01 00:00:00";
    std::string card;
};

// Runs once when the watched widget is hidden.
class HideWatch : public QObject
{
public:
    HideWatch(QWidget *watched, std::function<void()> onHide) : m_onHide(std::move(onHide))
    {
        // The widget is not owned. Qt drops the filter when this object is destroyed, so a watch
        // on the stack may go before the widget does.
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && m_onHide) {
            // The callback is taken out and the member cleared before the call, so a second Hide,
            // even one caused by the callback itself, finds nothing to run. A moved-from
            // std::function is not guaranteed to be empty, hence the explicit nullptr.
            const auto run = std::move(m_onHide);
            m_onHide = nullptr;
            run();
        }
        // The base class returns false, so the widget still handles its own hide event.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onHide;
};

} // namespace

// One signed-in simulator serves all tests, while each test row gets a fresh page from init(). The
// helpers select a library, open the page's dialog and click its export button; a file chooser
// handler answers with m_chosen, and the dialog's exportSuccess signal fills m_outcomes. Checks
// then go to the files on disk. Since the seeded data and several static settings are shared, a
// test that changes server data puts it back itself, and cleanup() resets the settings.
class tst_ExportPersons : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void exportReadBack_data();
    void exportReadBack();
    void failedPictureNoteFollowsTheData();
    void endsAtOnceWithoutPictures();
    void firstQuestionsComeLate_data();
    void firstQuestionsComeLate();
    void firstQuestionRefused_data();
    void firstQuestionRefused();
    void closingWhileAskingDropsTheExport();
    void quietTransfersEndTheExportOnce();
    void refusedDownloadsAreOfferedAgain();
    void emptyLibraryKeepsTheDialogOpen();
    void actionsKeepTheirSizeUnderTheSkin();
    void unwrittenWorkbookIsAFailure();
    void templateReadBack_data();
    void templateReadBack();
    void cleanedNames_data();
    void cleanedNames();
    void wholeLibrariesInSlices();

private:
    void select(int libId);
    QString tip(QWidget *w) const;
    QList<QStringList> readBack(const QString &path);
    // Selects the library and starts its export into path through the
    // page's export button; false when the button or the dialog did not show.
    // The page's export dialog of that library, open.
    bool openExport(int libId);
    bool startExport(int libId, const QString &path);
    // The same, then waits for the outcomes (none when the dialog stayed open).
    QList<bool> exportThroughPage(int libId, const QString &path);

    // Declared before m_page, so that the page is destroyed first should both still exist when the
    // test object goes.
    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<AIPersonManage> m_page;
    // Parent of the output directories of the tests; it is removed with its contents when the test
    // object goes.
    QTemporaryDir m_dir;
    // The answer of the replaced file chooser. It must be set before the export button is clicked;
    // an empty string acts as a choice without a path.
    QString m_chosen;
    // The one picture written for each seeded face. It is kept so that
    // failedPictureNoteFollowsTheData() can restore the file it removes.
    QByteArray m_jpeg;
    // What the page's export dialog reported, in order.
    QList<bool> m_outcomes;
};

void tst_ExportPersons::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    QVERIFY(m_dir.isValid());
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    // A plain coloured image is enough: the tests look at the names, number and permissions of the
    // exported pictures, not at their content.
    QImage face(160, 200, QImage::Format_RGB32);
    face.fill(QColor(210, 170, 140));
    QByteArray &jpeg = m_jpeg;
    {
        // The inner block ends the buffer's life before the bytes it writes into jpeg are used.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        face.save(&buffer, "JPG");
    }
    // Each person covers one case: two pictures, a sub-library, no picture, hostile text, and two
    // persons sharing a number. Four are in kLib, two in kSub and one in kBareLib. The expected
    // row counts of later tests follow from this (7, 3 and 2 with the header, and kBig + 4), so a
    // new person here changes them.
    const std::vector<Person> persons{
            {9001, kLib, "Ada Two", "N-1", {"faces/exp_a1.jpg", "faces/exp_a2.jpg"}, "2024-01-01 08:00:00",
             "2030-12-31 18:00:00", "55501"},
            {9002, kSub, "Bo Sub", "N-2", {"faces/exp_b1.jpg"}},
            {9003, kLib, "Cy Bare", "N-3", {}},
            {9004, kLib, "../../evil", "x/../..\\y", {"faces/exp_e1.jpg"}},
            {9005, kLib, "Dup One", "SAME", {"faces/exp_d1.jpg"}},
            {9006, kSub, "Dup Two", "SAME", {"faces/exp_d2.jpg"}},
            {9007, kBareLib, "No Face", "N-7", {}},
    };
    // The lambda holds the local list and the picture by reference, so this relies on run()
    // returning only after the lambda has finished.
    m_fixture->sim().run([&](SimServer &s) {
        auto &libs = s.store().table<TelvarArchiveGroup>(simcollection::kArchiveGroup);
        const struct
        {
            int id, parent;
            const char *code, *name;
        } seeds[] = {{kLib, 1, "001070", "Export lib"},
                     {kSub, kLib, "001070001", "Sub/.."},
                     {kEmptyLib, 1, "001072", "Empty lib"},
                     {kBareLib, 1, "001073", "Bare lib"},
                     {kBigLib, 1, "001074", "Big lib"}};
        for (const auto &seed : seeds) {
            TelvarArchiveGroup g;
            g.id = seed.id;
            g.parent_id = seed.parent;
            g.code = seed.code;
            g.group_name = seed.name;
            g.archive_group_type = 1;
            g.orga_id = 1;
            libs.insert(g);
        }
        auto &table = s.store().table<SimAiPerson>(simcollection::kAiPerson);
        for (const Person &p : persons) {
            SimAiPerson row;
            row.id = p.id;
            row.person.name = p.name;
            row.person.gender = 2;
            row.person.birthday = "1991-03-04";
            row.person.certificate_no = p.number;
            row.person.archive_type_code = 1;
            row.person.archive_group_id = p.library;
            row.person.valid_time_begin = p.begin;
            row.person.valid_time_end = p.end;
            // Filled although it must not show up: exportReadBack() expects an empty remark cell
            // for a person who has this text.
            row.person.address = "remark text";
            // Derived from the number, so that the guardian column can be checked per person: N-1
            // gives "guardian.of.N-1".
            row.person.OutGuardian = "guardian.of." + p.number;
            row.faces = p.faces;
            row.access.card_no = p.card;
            // Stored for each person so that the empty password cells of the export mean
            // something: there is a value that could have leaked.
            row.access.password = "123456";
            table.insert(row);
        }
        QDir().mkpath(s.filesDir() + QStringLiteral("/faces"));
        for (const Person &p : persons)
            for (const std::string &f : p.faces) {
                QFile out(s.filesDir() + QLatin1Char('/') + QString::fromStdString(f));
                out.open(QIODevice::WriteOnly);
                out.write(jpeg);
            }
    });
    QVERIFY(m_fixture->signIn());
    // The handler is static state holding this object's pointer, which is why cleanupTestCase()
    // takes it away again. It reads m_chosen at the time of the call, so each test can name its
    // own path.
    FileChooser::setHandler([this](FileChooser::Mode, const QString &, const QString &, const QString &) {
        return m_chosen;
    });
}

void tst_ExportPersons::cleanupTestCase()
{
    FileChooser::setHandler({});
    m_fixture.reset();
}

// Runs before each test row, and once more from exportReadBack(), which needs a page made after
// its settings. reset() then replaces the page of the first run.
void tst_ExportPersons::init()
{
    m_page.reset(new AIPersonManage);
    m_page->resize(1336, 842);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // Waits for the first persons, so that a test starts with a page that has been answered and
    // not with one still loading.
    QTRY_VERIFY(!m_page->pagePersons().empty());
    // Cleared here as well as by a new test object, because a second init() within one test must
    // also start with no reports.
    m_outcomes.clear();
    connect(m_page->exportDialog(), &ExportPersons::exportSuccess, this,
            [this](const bool &ok) { m_outcomes << ok; });
}

// Runs after each test row, failed ones included, so a test may change these static settings
// without restoring them. The page goes first, before the settings and faults it worked under are
// reset.
void tst_ExportPersons::cleanup()
{
    m_page.reset();
    ExportPersons::setInactivityMs(20000);
    ExportPersons::setRetryMs(3000);
    AppConfigHelper::instance()->setOEMConfig(AppConfigOEM());
    DAXClientAttendanceManager::instance()->setCustomizationFunc(false);
    m_fixture->sim().clearFaults();
}

// Clicks the library the way a user would, by passing its node to the tree. An unknown id leaves
// the selection as it was and fails the comparison, which marks the test as failed but returns
// only from this helper.
void tst_ExportPersons::select(int libId)
{
    QVector<NODE> nodes;
    m_page->libTree()->getTreeView()->getAllItemData(nodes);
    for (const NODE &n : nodes)
        if (n.id == libId)
            m_page->libTree()->treeItemClicked(n);
    QCOMPARE(m_page->queryLibId(), libId);
}

QString tst_ExportPersons::tip(QWidget *w) const
{
    // Direct children only: the page and its dialog can each have a label of this name, and a deep
    // search could return the tip of the wrong one. A hidden label counts as no tip.
    const auto *label = w->findChild<QLabel *>(QStringLiteral("labelBaseTips"), Qt::FindDirectChildrenOnly);
    return label && label->isVisible() ? label->text() : QString();
}

// Lets openpyxl read the workbook, so the export is not checked with the reader of the program
// itself. The script prints the rows as JSON; a cell that is not text comes back as its type in
// angle brackets and so fails comparisons. The result is empty when the script fails or takes
// longer than a minute.
QList<QStringList> tst_ExportPersons::readBack(const QString &path)
{
    QProcess p;
    p.start(kPython, {QStringLiteral("-c"), QStringLiteral(R"PY(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
rows = []
for row in ws.iter_rows():
    cells = []
    for c in row:
        # Every cell is text: a number or a formula would show its type here.
        cells.append("" if c.value is None else (c.value if c.data_type == "s" else "<%s>" % c.data_type))
    rows.append(cells)
print(json.dumps(rows))
)PY"),
                      path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning().noquote() << p.readAllStandardError();
        return {};
    }
    QList<QStringList> rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        QStringList cells;
        for (const QJsonValue &c : row.toArray())
            cells << c.toString();
        // openpyxl pads all rows to the widest one. With the padding cut, row.size() tells where
        // the last filled cell is: Ada has a card at index 9 and an empty password at 10, so her
        // row has size 10.
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        rows << cells;
    }
    return rows;
}

// Separate from startExport() so that a test can inject a fault between the page's own requests
// and those of the export.
bool tst_ExportPersons::openExport(int libId)
{
    select(libId);
    // The library's own page is in: a fault injected now hits the export.
    if (!QTest::qWaitFor([&] { return !m_page->isLoading(); }))
        return false;
    auto *button = m_page->findChild<QPushButton *>(QStringLiteral("exportPushButton"));
    if (!button || !button->isVisibleTo(m_page.get()))
        return false;
    button->click();
    return m_page->exportDialog()->isVisible();
}

bool tst_ExportPersons::startExport(int libId, const QString &path)
{
    if (!openExport(libId))
        return false;
    ExportPersons *dialog = m_page->exportDialog();
    // Set before the click, since the file chooser handler reads it while the export starts.
    m_chosen = path;
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonExportPersons"))->click();
    return true;
}

QList<bool> tst_ExportPersons::exportThroughPage(int libId, const QString &path)
{
    if (!startExport(libId, path))
        return {};
    ExportPersons *dialog = m_page->exportDialog();
    // Two ends are possible: a report, or the dialog open again and no longer exporting, as with
    // an empty library. Visibility alone would not do, because the dialog is also visible while it
    // asks its first questions.
    KelvaneTest::waitUntil([&] { return !m_outcomes.isEmpty() || (dialog->isVisible() && !dialog->isExporting()); },
                           60000);
    // Reported once: nothing more is queued behind the report.
    QCoreApplication::processEvents();
    return m_outcomes;
}

// An oem value of 0 keeps the password column and another value drops it, so the header has 11 or
// 10 titles.
void tst_ExportPersons::exportReadBack_data()
{
    QTest::addColumn<bool>("guardian");
    QTest::addColumn<int>("oem");
    QTest::newRow("guardian, password column") << true << 0;
    QTest::newRow("remark, no password column") << false << 1;
}

void tst_ExportPersons::exportReadBack()
{
    QFETCH(bool, guardian);
    QFETCH(int, oem);
    AppConfigOEM config;
    config.personPasswordHidden = oem;
    QVERIFY(AppConfigHelper::instance()->setOEMConfig(config));
    DAXClientAttendanceManager::instance()->setCustomizationFunc(guardian);
    // The page reads the customer switch when it is made.
    init();
    QTemporaryDir out(m_dir.filePath(QStringLiteral("exportXXXXXX")));
    const QString path = out.filePath(QStringLiteral("persons.xlsx"));
    QCOMPARE(exportThroughPage(kLib, path), QList<bool>{true});
    // The tip appears on the page, as the dialog has closed by then.
    QTRY_COMPARE(tip(m_page.get()), AppLanguageTr::translate("TK_Exportcompleted"));
    QVERIFY(!m_page->exportDialog()->progressDialog());

    const QList<QStringList> rows = readBack(path);
    QVERIFY(!rows.isEmpty());
    const QStringList header = rows.first();
    QStringList titles;
    // The titles come from the function the program uses. The fixed size and the title of column
    // 8, checked below, keep the test from merely comparing that function with itself.
    for (const QVariant &v : personexportrows::headerRow(guardian, oem == 0))
        titles << v.toString();
    QCOMPARE(header, titles);
    QCOMPARE(header.size(), oem == 0 ? 11 : 10);
    QCOMPARE(header.value(8), AppLanguageTr::translate(guardian ? "TK_GuardianAccount" : "TK_remark"));

    // One row per person of the library and its sub-library, persons sharing
    // a number and a person without pictures included.
    QMap<QString, QStringList> byName;
    for (const QStringList &row : rows.mid(1))
        byName.insert(row.value(0), row);
    // Four persons of kLib and two of kSub. The rows are counted apart from the map, which would
    // hide a person written twice. Keys come out sorted, so "../../evil" stands before the
    // letters.
    QCOMPARE(rows.size() - 1, 6);
    QCOMPARE(byName.keys(), (QStringList{"../../evil", "Ada Two", "Bo Sub", "Cy Bare", "Dup One", "Dup Two"}));

    const QStringList ada = byName.value("Ada Two");
    QCOMPARE(ada.mid(0, 4), (QStringList{"Ada Two", "2", "1991-03-04", "N-1"}));
    QCOMPARE(ada.value(4), AppTranslationHelper::getStringAfterTranslation(QStringLiteral("TK_Staff")));
    // The library column names the root "All staff", while the picture path in the next cell
    // starts at the exported library.
    QCOMPARE(ada.value(5), QStringLiteral("All staff/Export lib"));
    // A person's folder is named after name and number, joined by an underscore, and the path is
    // relative to the workbook's folder.
    QCOMPARE(ada.value(6), QStringLiteral("pic/Export lib/Ada Two_N-1"));
    QCOMPARE(ada.value(7), QStringLiteral("2024-01-01 08:00:00~2030-12-31 18:00:00"));
    // No remark is kept: the cell is empty, not a placeholder.
    QCOMPARE(ada.value(8), guardian ? QStringLiteral("guardian.of.N-1") : QString());
    QCOMPARE(ada.value(9), QStringLiteral("55501"));
    // The password never leaves the server; no failure note anywhere.
    QCOMPARE(ada.size(), 10);
    QCOMPARE(QDir(out.filePath(ada.value(6))).entryList(QDir::Files, QDir::Name),
             (QStringList{"exp_a1.jpg", "exp_a2.jpg"}));
    // The workbook, the folders the export made and the pictures in them are
    // the user's alone.
    QVERIFY(KelvaneTest::ownerOnly(path));
    // Climbs from the person's folder to "pic": "pic/Export lib/Ada Two_N-1", then "pic/Export
    // lib", then "pic". Cutting the last part off "pic" leaves an empty string, which ends the
    // loop.
    for (QString at = ada.value(6); !at.isEmpty(); at = at.section(QLatin1Char('/'), 0, -2))
        QVERIFY2(KelvaneTest::ownerOnly(out.filePath(at)), qPrintable(at));
    QVERIFY(KelvaneTest::ownerOnly(out.filePath(ada.value(6) + QStringLiteral("/exp_a1.jpg"))));
    // The import finds them from the picture cell.
    QCOMPARE(PersonSheet::pictureEntries(ada.value(6), out.path()).size(), 2);

    // The sub-library's folder lies below the library's; its hostile name stays inside.
    const QStringList bo = byName.value("Bo Sub");
    // The slash in the library name "Sub/.." divides levels, and the level ".." is replaced by
    // "_", so the path cannot climb out of the library's folder.
    QCOMPARE(bo.value(6), QStringLiteral("pic/Export lib/Sub/_/Bo Sub_N-2"));
    QCOMPARE(bo.value(7), QString()); // permanent validity
    QCOMPARE(QDir(out.filePath(bo.value(6))).entryList(QDir::Files), QStringList{"exp_b1.jpg"});

    const QStringList cy = byName.value("Cy Bare");
    QCOMPARE(cy.value(6), QString());
    // No card, no password, no note (a reader leaves trailing empty cells out).
    QVERIFY2(cy.size() <= 9, qPrintable(cy.join(QLatin1Char('|'))));
    QVERIFY(!QFileInfo::exists(out.filePath(QStringLiteral("pic/Export lib/Cy Bare_N-3"))));

    const QStringList evil = byName.value("../../evil");
    // Within a person's name or number a separator does not divide levels. "../../evil" turns into
    // ".._.._evil" and the number into "x_.._.._y", which makes a single folder name.
    QCOMPARE(evil.value(6), QStringLiteral("pic/Export lib/.._.._evil_x_.._.._y"));
    QCOMPARE(QDir(out.filePath(evil.value(6))).entryList(QDir::Files), QStringList{"exp_e1.jpg"});

    // Nothing but the workbook lies outside "pic/".
    QDirIterator it(out.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = QDir(out.path()).relativeFilePath(it.next());
        QVERIFY2(file == QLatin1String("persons.xlsx") || file.startsWith(QLatin1String("pic/")), qPrintable(file));
    }
}

// A picture that cannot be fetched costs its person a note in the workbook, not the whole export:
// the outcome is still true, and the other person of kSub is untouched.
void tst_ExportPersons::failedPictureNoteFollowsTheData()
{
    // A picture the server no longer has.
    m_fixture->sim().run([](SimServer &s) { QFile::remove(s.filesDir() + QStringLiteral("/faces/exp_b1.jpg")); });
    QTemporaryDir out(m_dir.filePath(QStringLiteral("failXXXXXX")));
    const QString path = out.filePath(QStringLiteral("persons.xlsx"));
    QCOMPARE(exportThroughPage(kSub, path), QList<bool>{true});
    const QList<QStringList> rows = readBack(path);
    QCOMPARE(rows.size(), 3);
    for (const QStringList &row : rows.mid(1)) {
        if (row.value(0) == QLatin1String("Bo Sub")) {
            // After the eleventh column (password), never in it.
            QCOMPARE(row.size(), 12);
            QCOMPARE(row.value(10), QString());
            QCOMPARE(row.value(11), AppLanguageTr::translate("TK_DownloadFailed"));
        } else {
            // "Dup Two" has no card, password or note, so nothing is filled beyond index 8.
            QVERIFY2(row.size() <= 9, qPrintable(row.join(QLatin1Char('|')))); // no note
        }
    }
    // Later tests export the same person from the same simulator and expect this picture to be
    // there.
    m_fixture->sim().run([this](SimServer &s) {
        QFile back(s.filesDir() + QStringLiteral("/faces/exp_b1.jpg"));
        QVERIFY(back.open(QIODevice::WriteOnly));
        back.write(m_jpeg);
    });
}

// With no picture to wait for, the export must finish when the data is written and not after the
// inactivity time, which is 20000 by default.
void tst_ExportPersons::endsAtOnceWithoutPictures()
{
    QTemporaryDir out(m_dir.filePath(QStringLiteral("bareXXXXXX")));
    const QString path = out.filePath(QStringLiteral("persons.xlsx"));
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(exportThroughPage(kBareLib, path), QList<bool>{true});
    QVERIFY(timer.elapsed() < 15000); // not the 20 s of quiet
    const QList<QStringList> rows = readBack(path);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.value(1).value(0), QStringLiteral("No Face"));
    // The picture folder is made on demand, so an export without pictures leaves only the
    // workbook.
    QVERIFY(!QFileInfo::exists(out.filePath(QStringLiteral("pic"))));
}

// Each row delays one of the requests the export sends before it has any persons to write.
void tst_ExportPersons::firstQuestionsComeLate_data()
{
    QTest::addColumn<QByteArray>("op");
    QTest::newRow("person types") << QByteArray("TelvarGetArchiveTypeRequestMessage");
    QTest::newRow("libraries") << QByteArray("TelvarGetPersonGroupListRequestMessage");
    QTest::newRow("first page") << QByteArray("TelvarGetArchiveRequestMessage");
}

void tst_ExportPersons::firstQuestionsComeLate()
{
    QFETCH(QByteArray, op);
    QTemporaryDir out(m_dir.filePath(QStringLiteral("lateXXXXXX")));
    const QString path = out.filePath(QStringLiteral("persons.xlsx"));
    QVERIFY(openExport(kBareLib));
    // Injected after openExport(), when the page's own loading is over, so that the single delayed
    // answer is one the export waits for. The last number limits the fault to one request.
    m_fixture->sim().injectFault({op, SimFault::Delay, 400, 1});
    m_chosen = path;
    m_page->exportDialog()->findChild<QPushButton *>(QStringLiteral("pushButtonExportPersons"))->click();
    // The click returns at once: the dialog stays, open and asking, and its
    // button waits for the answers.
    ExportPersons *dialog = m_page->exportDialog();
    auto *button = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonExportPersons"));
    // These checks run right after the click, without giving the event loop a turn, so no answer
    // can have been handled yet.
    QVERIFY(ClientRequest::pendingCount(dialog) > 0);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isExporting());
    QVERIFY(!button->isEnabled());
    // The progress dialog takes over only once persons have arrived; until then the export dialog
    // itself is on screen.
    QVERIFY(!dialog->progressDialog());
    QVERIFY(m_outcomes.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(m_outcomes, QList<bool>{true}, 30000);
    QVERIFY(button->isEnabled());
    QCOMPARE(ClientRequest::pendingCount(dialog), 0);
    const QList<QStringList> rows = readBack(path);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.value(1).value(0), QStringLiteral("No Face"));
    // The library column comes from the libraries' answer.
    QCOMPARE(rows.value(1).value(5), QStringLiteral("All staff/Bare lib"));
}

void tst_ExportPersons::firstQuestionRefused_data()
{
    QTest::addColumn<QByteArray>("op");
    QTest::newRow("person types") << QByteArray("TelvarGetArchiveTypeRequestMessage");
    QTest::newRow("first page") << QByteArray("TelvarGetArchiveRequestMessage");
}

// A refusal before any persons arrive returns the user to the open dialog, with the reason as its
// tip and the button enabled for another try. Nothing is reported through exportSuccess and no
// file is made.
void tst_ExportPersons::firstQuestionRefused()
{
    QFETCH(QByteArray, op);
    QTemporaryDir out(m_dir.filePath(QStringLiteral("refusedXXXXXX")));
    const QString path = out.filePath(QStringLiteral("persons.xlsx"));
    QVERIFY(openExport(kLib));
    m_fixture->sim().injectFault({op, SimFault::ErrorCode, TelvarError::NoRight, 1});
    m_chosen = path;
    m_page->exportDialog()->findChild<QPushButton *>(QStringLiteral("pushButtonExportPersons"))->click();
    ExportPersons *dialog = m_page->exportDialog();
    // The expected text is the general failure message followed directly by the text of the
    // server's error code.
    const QString expected = AppLanguageTr::translate("TK_ExportFailed") + ClientRequestError(TelvarError::NoRight).text();
    QTRY_COMPARE(tip(dialog), expected);
    QVERIFY(!dialog->isExporting());
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonExportPersons"))->isEnabled());
    QVERIFY(!dialog->progressDialog());
    QVERIFY(m_outcomes.isEmpty());
    QVERIFY(!QFileInfo::exists(path));
    dialog->close();
}

void tst_ExportPersons::closingWhileAskingDropsTheExport()
{
    QTemporaryDir out(m_dir.filePath(QStringLiteral("droppedXXXXXX")));
    const QString dropped = out.filePath(QStringLiteral("dropped.xlsx"));
    const QString kept = out.filePath(QStringLiteral("kept.xlsx"));
    QVERIFY(openExport(kBareLib));
    ExportPersons *dialog = m_page->exportDialog();
    // The delay keeps the first question unanswered, so that the cancel click below lands in the
    // middle of asking.
    m_fixture->sim().injectFault({"TelvarGetArchiveTypeRequestMessage", SimFault::Delay, 400, 1});
    m_chosen = dropped;
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonExportPersons"))->click();
    QVERIFY(dialog->isExporting());
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtoncancel"))->click();
    QVERIFY(!dialog->isVisible());
    QVERIFY(!dialog->isExporting());
    // Cancelling also drops the waiting requests, so their answers cannot reach the next export,
    // which uses the same dialog object.
    QCOMPARE(ClientRequest::pendingCount(dialog), 0);
    // The next export is the only one reported; the dropped one's late
    // answer starts nothing.
    QVERIFY(openExport(kBareLib));
    m_chosen = kept;
    auto *button = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonExportPersons"));
    QVERIFY(button->isEnabled());
    button->click();
    // The whole list is compared: a report from the dropped export would add an entry or put a
    // wrong one first.
    QTRY_COMPARE_WITH_TIMEOUT(m_outcomes, QList<bool>{true}, 30000);
    QCOMPARE(readBack(kept).size(), 2);
    QVERIFY(!QFileInfo::exists(dropped));
}

void tst_ExportPersons::quietTransfersEndTheExportOnce()
{
    // Every picture transfer opens late; the export does not wait for them.
    ExportPersons::setInactivityMs(300);
    // A count of -1 keeps the fault in force for each transfer until cleanup() clears it.
    m_fixture->sim().injectFault({"TelvarFileOpenRequestMessage", SimFault::Delay, 1500, -1});
    QTemporaryDir out(m_dir.filePath(QStringLiteral("quietXXXXXX")));
    const QString path = out.filePath(QStringLiteral("persons.xlsx"));
    QVERIFY(startExport(kSub, path));
    // Unlike a picture the server refuses, transfers that go quiet make the outcome false. The
    // workbook is written all the same.
    QTRY_COMPARE_WITH_TIMEOUT(m_outcomes, QList<bool>{false}, 20000);
    QTRY_COMPARE(tip(m_page.get()), AppLanguageTr::translate("TK_ExportFailed"));
    const QList<QStringList> rows = readBack(path);
    QCOMPARE(rows.size(), 3);
    // Both persons of kSub have a picture, so both rows must end with the note.
    for (const QStringList &row : rows.mid(1))
        QCOMPARE(row.last(), AppLanguageTr::translate("TK_DownloadFailed"));
    // The late transfers still land, and change nothing.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(out.filePath(QStringLiteral("pic/Sub/_/Dup Two_SAME/exp_d2.jpg"))),
                             20000);
    // The last transfer's event, which must change nothing.
    QTRY_VERIFY(FileTransThread::instance()->isIdle());
    // Delivers what the finished transfers have queued, so that a second report would already be
    // in the list when it is compared.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_outcomes, QList<bool>{false});
    QVERIFY(!m_page->exportDialog()->isExporting());
}

void tst_ExportPersons::refusedDownloadsAreOfferedAgain()
{
    // The connection goes between fetching and queueing: the transfer thread
    // refuses the pictures until it is back, and they still come.
    ExportPersons::setRetryMs(100);
    QTemporaryDir out(m_dir.filePath(QStringLiteral("retryXXXXXX")));
    const QString path = out.filePath(QStringLiteral("persons.xlsx"));
    // The dialog gives way to the progress in the answer that brings the
    // persons, before any picture is queued: the connection goes there.
    QVERIFY(openExport(kLib));
    ExportPersons *dialog = m_page->exportDialog();
    // Logs out from inside the hide event. That is late enough for the persons to have arrived and
    // early enough for the picture queue to meet a closed connection.
    HideWatch watch(dialog, [] { DaxClient::instance()->logout(); });
    m_chosen = path;
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonExportPersons"))->click();
    QVERIFY(dialog->isExporting());
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY(!ClientSession::isLoggedIn());
    // The refused pictures must stay pending, neither dropped nor counted as failed, while there
    // is no session.
    QTRY_VERIFY(dialog->pendingDownloads() > 0);
    QVERIFY(m_outcomes.isEmpty());
    QVERIFY(m_fixture->signIn());
    QTRY_COMPARE_WITH_TIMEOUT(m_outcomes, QList<bool>{true}, 20000);
    const QList<QStringList> rows = readBack(path);
    // The header and the six persons of kLib and kSub. No row may carry the failure note, as the
    // refusals were only temporary.
    QCOMPARE(rows.size(), 7);
    for (const QStringList &row : rows.mid(1))
        QVERIFY2(!row.contains(AppLanguageTr::translate("TK_DownloadFailed")), qPrintable(row.join('|')));
    QCOMPARE(QDir(out.filePath(QStringLiteral("pic/Export lib/Ada Two_N-1"))).entryList(QDir::Files).size(), 2);
}

void tst_ExportPersons::emptyLibraryKeepsTheDialogOpen()
{
    QTemporaryDir out(m_dir.filePath(QStringLiteral("emptyXXXXXX")));
    // An empty outcome list is the expected result here: the dialog stays open with a tip instead
    // of reporting.
    QCOMPARE(exportThroughPage(kEmptyLib, out.filePath(QStringLiteral("persons.xlsx"))), QList<bool>());
    ExportPersons *dialog = m_page->exportDialog();
    QVERIFY(dialog->isVisible());
    QCOMPARE(tip(dialog), AppLanguageTr::translate("TK_PersonsEmpty"));
    QVERIFY(!QFileInfo::exists(out.filePath(QStringLiteral("persons.xlsx"))));
    // No path: a tip, nothing else.
    m_chosen.clear();
    // The tip is checked right after the click, since a missing path is noticed before anything is
    // asked of the server.
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonExportPersons"))->click();
    QCOMPARE(tip(dialog), AppLanguageTr::translate("TK_PathEmpty"));
    dialog->close();
}

void tst_ExportPersons::actionsKeepTheirSizeUnderTheSkin()
{
    // The skin's rule for buttons of this look sets a smaller minimum; the two
    // actions keep theirs.
    AppStyleHelper::initResources();
    // The skin applies to the whole application, so it is taken off again before the test ends.
    AppStyleHelper::setStyle(AppStyleHelper::SkinDeep);
    QList<QSize> sizes;
    {
        ExportPersons dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (const char *name : {"pushButtonExportPersonsTemplet", "pushButtonExportPersons"})
            sizes << dialog.findChild<QPushButton *>(QLatin1String(name))->size();
    }
    // Sizes are collected first and checked only after this reset. A failing check returns from
    // the function and would otherwise leave the skin on for the tests that follow.
    qApp->setStyleSheet(QString());
    for (const QSize &size : sizes)
        QVERIFY2(size.width() >= 200 && size.height() >= 35, qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
}

// Uses the library without pictures, so the workbook is the only thing that can fail. The folder
// in its place must survive.
void tst_ExportPersons::unwrittenWorkbookIsAFailure()
{
    // The chosen name is taken by a folder: the workbook cannot be written.
    QTemporaryDir out(m_dir.filePath(QStringLiteral("blockedXXXXXX")));
    const QString path = out.filePath(QStringLiteral("persons.xlsx"));
    QVERIFY(QDir().mkpath(path));
    QCOMPARE(exportThroughPage(kBareLib, path), QList<bool>{false});
    QTRY_COMPARE(tip(m_page.get()), AppLanguageTr::translate("TK_ExportFailed"));
    QVERIFY(QFileInfo(path).isDir());
}

// Two different non-zero oem values, 1 in exportReadBack_data() and 2 here, must both drop the
// password column.
void tst_ExportPersons::templateReadBack_data()
{
    QTest::addColumn<bool>("guardian");
    QTest::addColumn<int>("oem");
    QTest::addColumn<bool>("writable");
    QTest::newRow("remark with password") << false << 0 << true;
    QTest::newRow("guardian without password") << true << 2 << true;
    QTest::newRow("name taken by a folder") << false << 0 << false;
}

void tst_ExportPersons::templateReadBack()
{
    QFETCH(bool, guardian);
    QFETCH(int, oem);
    QFETCH(bool, writable);
    AppConfigOEM config;
    config.personPasswordHidden = oem;
    QVERIFY(AppConfigHelper::instance()->setOEMConfig(config));
    // A dialog of its own, without the page, so the guardian column is set directly instead of
    // through the customer switch.
    ExportPersons dialog;
    dialog.setShowGuardian(guardian);
    QSignalSpy done(&dialog, &ExportPersons::exportSuccess);
    QTemporaryDir out(m_dir.filePath(QStringLiteral("templetXXXXXX")));
    m_chosen = out.filePath(QStringLiteral("templetPersons.xlsx"));
    if (writable) {
        // An older file of that name is replaced whole.
        QFile old(m_chosen);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // This is not a workbook, so the read below can succeed only if the old content is gone.
        old.write("previous");
    } else {
        QVERIFY(QDir().mkpath(m_chosen));
    }
    dialog.showZNDialog();
    dialog.findChild<QPushButton *>(QStringLiteral("pushButtonExportPersonsTemplet"))->click();
    if (!writable) {
        // A template that cannot be written is not reported through the signal; the dialog stays
        // open and shows the tip itself. A failed person export, in contrast, reports false and
        // the page shows the tip.
        QCOMPARE(done.count(), 0);
        QVERIFY(dialog.isVisible());
        QCOMPARE(tip(&dialog), AppLanguageTr::translate("TK_ExportFailed"));
        QVERIFY(QFileInfo(m_chosen).isDir());
        return;
    }
    // The template is written within the click, so the signal is checked without waiting.
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).toBool(), true);
    QVERIFY(!dialog.isVisible());
    ExcelDataList rows;
    QString error;
    QVERIFY2(ExcelHelper::readWorkbook(m_chosen, rows, &error), qPrintable(error));
    // The template consists of the header row alone, the same one the export writes.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first(), personexportrows::headerRow(guardian, oem == 0));
    QCOMPARE(rows.first().size(), oem == 0 ? 11 : 10);
}

// Dots are replaced only when they make up the whole name: ".." becomes "_", while "../../x" keeps
// its dots and loses its separators. An empty name also becomes "_", so a folder name is never
// empty.
void tst_ExportPersons::cleanedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("clean");
    QTest::newRow("plain") << "Ada Two" << "Ada Two";
    QTest::newRow("dot dot") << ".." << "_";
    QTest::newRow("dot") << "." << "_";
    QTest::newRow("empty") << "" << "_";
    QTest::newRow("separators") << "a/b\\c" << "a_b_c";
    QTest::newRow("climb") << "../../x" << ".._.._x";
    QTest::newRow("control") << QString("a\nb\tc") << "a_b_c";
    QTest::newRow("dots inside") << "J. R." << "J. R.";
}

void tst_ExportPersons::cleanedNames()
{
    QFETCH(QString, name);
    QFETCH(QString, clean);
    QCOMPARE(ExportPictureQueue::cleanName(name), clean);
    // A library path keeps its levels; each level is cleaned, empty ones go.
    QCOMPARE(ExportPictureQueue::cleanLibraryPath(QStringLiteral("All/") + name + QStringLiteral("//x")),
             name.isEmpty() ? QStringLiteral("All/x")
                            : QStringLiteral("All/") + ExportPictureQueue::cleanLibraryPath(name) + QStringLiteral("/x"));
}

void tst_ExportPersons::wholeLibrariesInSlices()
{
    // More persons than one slice holds, and a sub-library that is not asked for.
    constexpr int kBig = 4500;
    m_fixture->sim().runTables([](SimTables &store) {
        auto &table = store.table<SimAiPerson>(simcollection::kAiPerson);
        // A single transaction covers all 4500 inserts. The rows set no id, so the table has to
        // assign one, and the clean-up at the end finds them by library.
        store.transaction([&] {
            for (int i = 0; i < kBig; ++i) {
                SimAiPerson row;
                row.person.name = "Big " + std::to_string(i);
                row.person.certificate_no = "BIG" + std::to_string(i);
                row.person.archive_group_id = kBigLib;
                table.insert(row);
            }
        });
    });
    std::vector<TelvarArchive> persons;
    QVERIFY(DAXClientPersonExportManager::instance()->getAllPersonInfoByPersonGroupID({kBigLib, kLib}, persons));
    // The four are the persons of kLib itself. Had its sub-library been read along with it, there
    // would be two more.
    QCOMPARE(int(persons.size()), kBig + 4);
    std::set<int> ids;
    for (const TelvarArchive &p : persons) {
        QVERIFY(p.get_archive_group_id() == kBigLib || p.get_archive_group_id() == kLib);
        // A set, because overlapping slices could give the right total with some persons twice and
        // others missing.
        ids.insert(p.get_id());
    }
    QCOMPARE(int(ids.size()), kBig + 4);
    // Asking for no library succeeds and must empty the vector, which still holds the result of
    // the call before.
    QVERIFY(DAXClientPersonExportManager::instance()->getAllPersonInfoByPersonGroupID({}, persons));
    QVERIFY(persons.empty());

    // Another user gets only libraries of the list that they see.
    const int clerk = m_fixture->login(QStringLiteral("clerk"));
    QVERIFY(clerk > 0);
    TelvarGetAllPersonInfoByPersonGroupIDRequestMessage req;
    // The clerk sees library 6 but not kBigLib. The server is expected to leave out the hidden
    // library and still answer, not to refuse the whole request.
    req.setListGroupID({kBigLib, 6});
    TelvarGetAllPersonInfoByPersonGroupIDResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(clerk, req, resp), 0);
    QVERIFY(resp.get_total_count() > 0);
    // If kBigLib had slipped through, the total would be at least kBig.
    QVERIFY(resp.get_total_count() < kBig);
    for (const TelvarArchive &p : resp.get_archives())
        QCOMPARE(p.get_archive_group_id(), 6);
    // A slice beyond the bound is refused.
    req.limit = 100000;
    QVERIFY(DAX_SendReqAndRecvResp(clerk, req, resp) < 0);

    // Takes out only the persons added by this test; the seeded ones stay.
    m_fixture->sim().runTables([](SimTables &store) {
        auto &table = store.table<SimAiPerson>(simcollection::kAiPerson);
        for (const SimAiPerson &p : table.all())
            if (p.person.get_archive_group_id() == kBigLib)
                table.remove(p.id);
    });
}

QTEST_MAIN(tst_ExportPersons)
#include "tst_exportpersons.moc"
