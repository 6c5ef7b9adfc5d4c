// The access-terminal page as an operator uses it against the real
// simulator: the tabs, the terminal's persons a page at a time with cards
// kept as text, a person viewed, ticked persons deleted after one
// confirmation, a person added through the editor (upload first), the punch
// history with the clicked row's own preview, the live punches capped at
// fifty and frozen by "stop refresh", and a workbook imported from the
// Import button with its results saved where the operator chose.

#include "access/terminal/extaddperson.h"
#include "access/terminal/extfacemanage.h"
#include "access/terminal/facemanage.h"
#include "access/terminal/historicalrecord.h"
#include "access/terminal/importtask.h"
#include "access/terminal/personinfodlg.h"
#include "access/terminal/previewhistpersondlg.h"
#include "access/terminal/realtimeevent.h"
#include "access/terminal/terminalrows.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/devicewidget.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntablemodel.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/accessterminalrecords.h"
#include "dm/aiimportrecords.h"
#include "dm/devicerecords.h"
#include "message/alarmmessages.h"
#include "sim/handlers/access/terminalparts.h"
#include "sim/records/aipersonrecords.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/access/accesstestsupport.h"
#include "tests/support/hostilepicture.h"
#include "tests/support/simfixture.h"
#include "tests/support/tablebuttons.h"
#include "tests/support/testenvironment.h"
#include "tests/support/textfit.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <memory>

// Works the page by finding widgets by object name and clicking them, then checks table models,
// signals and the simulator's own tables. One signed-in simulator serves the whole run, and Qt
// Test runs the slots in the order declared, so persons deleted, added or imported by one test
// stay that way for those after it. Tests that swap the file chooser, inject a fault or change the
// language put that back before they end. Requests are answered through the event loop, so a test
// makes its QSignalSpy before the click and then waits on it.
class tst_ExtFaceManage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void tabsAndButtonsBeforeATerminal();
    void terminalListsItsPersonsByPage();
    void viewShowsTheRowsOwnPerson();
    void deleteTickedAfterOneConfirmation();
    void refusedDeleteAndFailedPageKeepTheRows();
    void templateHasTheImportsColumns();
    void editorUploadsThenAdds();
    void importFromItsButton();
    void editorRefusesBadFields_data();
    void editorRefusesBadFields();
    void editorButtonsShowTheirWholeText_data();
    void editorButtonsShowTheirWholeText();
    void historyShowsTheClickedRow();
    void liveEventsAreCappedAndFrozen();
    void shownPunchTypesFollowTheLanguage();
    void detailOfAnEventWithoutPictures();
    void detailLeavesOutOversizedPictures();

private:
    // True means only that the click was sent, so a caller still has to wait for the page's
    // answer. False covers an unknown device, a tree without its node, an invalid index and a
    // window that never got exposed.
    bool clickTerminal(DeviceWidget *tree, const char *name);
    // Clicks the demo's lobby terminal in the persons tab's tree and waits
    // for its first page.
    bool openLobby(FaceManage *persons, QSignalSpy &loaded);
    QString cellText(ZNTableView *table, int row, int column) const;

    // Lives from initTestCase to cleanupTestCase. Tests reach the simulator's tables and its
    // faults through sim().
    std::unique_ptr<SimFixture> m_fixture;
    // Shared by all tests, so each file needs a name of its own. "missing.jpg" must never be
    // written here, because one test relies on its absence. The directory is removed with the test
    // object.
    QTemporaryDir m_dir;
};

namespace {

// Builds a punch with exactly one matched person. Name and device are fixed, so tests tell events
// apart by card and time. The type lands in attr6, and a test that wants an event without a match
// clears list_archive afterwards.
TelvarCompareNotifyMessage eventOf(const std::string &card, const std::string &time, int type)
{
    TelvarCompareNotifyMessage e;
    TelvarArchiveCompareInfo archive;
    archive.archive.name = "Ada Li";
    archive.archive.certificate_no = card;
    e.list_archive.push_back(archive);
    e.snap_target.snap_time = time;
    e.snap_target.extra_text = "Lobby Face Terminal";
    e.snap_target.attr6 = type;
    return e;
}

} // namespace

void tst_ExtFaceManage::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // Some checks compare with literal English such as "Events" or "Face matched", so the language
    // is set before any page is built.
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->startSignedIn() > 0, qPrintable(m_fixture->error()));
    // The device list may still be on its way after sign-in, so this polls for it. Later tests
    // call get_id() on this device without a null check and depend on it being there.
    QTRY_VERIFY(accesstest::device("Lobby Face Terminal"));
}

void tst_ExtFaceManage::cleanupTestCase()
{
    // A failed check leaves its test at once, before the line that resets the chooser, so the
    // handler is dropped here as well. Some handlers capture locals of their test by reference and
    // must not outlive it for long.
    FileChooser::setHandler({});
    m_fixture.reset();
}

// Turns the name into a device id, then walks the tree's nodes for one that is a device and
// carries that id. The node's uid leads to the model index that gives the place to click.
bool tst_ExtFaceManage::clickTerminal(DeviceWidget *tree, const char *name)
{
    const TelvarDevice *d = accesstest::device(name);
    if (!d)
        return false;
    QVector<NODE> all;
    tree->treeView()->getAllItemData(all);
    for (const NODE &n : qAsConst(all)) {
        if (n.type == NodeTypeDevice && n.id == d->get_id()) {
            ZNTreeView *t = tree->treeView();
            const QModelIndex index = t->indexOfUid(n.uid);
            if (!index.isValid())
                return false;
            // visualRect is only useful for an item that is laid out inside the viewport, so the
            // item is scrolled into view and the window exposed before the rectangle is read.
            t->scrollTo(index);
            if (!QTest::qWaitForWindowExposed(t->window()))
                return false;
            // On the node's name, which starts inside a narrow tree.
            const QRect r = t->visualRect(index);
            // The row's centre could lie outside the viewport: a node 400 wide in a tree 200 wide
            // has its centre at the very edge. Eight pixels from its left edge stays inside.
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 8, r.center().y()));
            return true;
        }
    }
    return false;
}

// The spy comes from the caller because it must exist before the click. A failed click skips the
// ten-second wait. True says that pageLoaded fired, not that the page was served: the signal's
// first argument tells that.
bool tst_ExtFaceManage::openLobby(FaceManage *persons, QSignalSpy &loaded)
{
    return clickTerminal(persons->findChild<DeviceWidget *>(QStringLiteral("treeViewDev")), "Lobby Face Terminal")
           && loaded.wait(10000);
}

// Reads the model rather than the painted view, so rows scrolled out of sight count too. Columns
// differ by table: the persons have the row number in 0, name in 1 and card in 2; the history has
// card in 1, time in 2 and punch type in 3; the live events have the punch type in 5.
QString tst_ExtFaceManage::cellText(ZNTableView *table, int row, int column) const
{
    return table->tableModel()->cell(row, column).text;
}

void tst_ExtFaceManage::tabsAndButtonsBeforeATerminal()
{
    ExtFaceManage page;
    QCOMPARE(page.tabWidget()->count(), 3);
    QCOMPARE(page.tabWidget()->currentIndex(), 0);
    QCOMPARE(page.tabWidget()->tabText(0), AppLanguageTr::translate("TK_Personnel"));
    QCOMPARE(page.tabWidget()->tabText(1), AppLanguageTr::translate("TK_Event"));
    QCOMPARE(page.tabWidget()->tabText(2), AppLanguageTr::translate("TK_History"));
    for (const char *name : {"pushButtonAdd", "pushButtonDelete", "pushButtonImport", "pushButtonExport"})
        QVERIFY2(!page.findChild<QPushButton *>(QLatin1String(name))->isEnabled(), name);
    // The new texts are compared with literals. Comparing with translate() alone would also pass
    // if a key came back untranslated on both sides. English is set again before the end because
    // the following tests expect it.
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    page.retranslateUi();
    QCOMPARE(page.tabWidget()->tabText(1), QString::fromUtf8("事件"));
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    page.retranslateUi();
    QCOMPARE(page.tabWidget()->tabText(1), QStringLiteral("Events"));
}

void tst_ExtFaceManage::terminalListsItsPersonsByPage()
{
    ExtFaceManage page;
    page.resize(1200, 760);
    page.show();
    FaceManage *persons = page.personsTab();
    QSignalSpy loaded(persons, &FaceManage::pageLoaded);
    QVERIFY(openLobby(persons, loaded));
    QCOMPARE(loaded.last().at(0).toBool(), true);
    auto *table = persons->findChild<ZNTableView *>(QStringLiteral("widgetTableView"));
    // A full first page, so the terminal must hold at least 50 persons. The second page below must
    // have rows too, which makes it more than 50.
    QCOMPARE(table->tableModel()->rowCount(), 50);
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("0"));
    // The terminal holds the library persons sent to it: a row shows a
    // library person's name, and the card the terminal keeps for them.
    const QString name = cellText(table, 0, 1);
    const QString card = cellText(table, 0, 2);
    QString libraryName, heldCard;
    // Looks the shown name up in both tables and accepts it only if the terminal's person number
    // equals the library person's certificate number. The row pointers are used only inside the
    // callback, and the checks get string copies. Without a match both strings stay empty and the
    // next check fails.
    m_fixture->sim().runTables([&](SimTables &store) {
        const SimAiPerson *a = store.table<SimAiPerson>(simcollection::kAiPerson).findFirst(
                [&](const SimAiPerson &p) { return QString::fromStdString(p.get_person().get_name()) == name; });
        const SimTerminalPerson *t = store.table<SimTerminalPerson>(simcollection::kTerminalPerson).findFirst(
                [&](const SimTerminalPerson &p) { return QString::fromStdString(p.get_person().get_person_name()) == name; });
        if (a && t && t->get_person().get_person_no() == a->get_person().get_certificate_no()) {
            libraryName = QString::fromStdString(a->get_person().get_name());
            heldCard = QString::fromStdString(t->get_person().get_card_no());
        }
    });
    // The name must not be empty, since two empty strings would compare equal and hide a failed
    // lookup.
    QVERIFY2(!name.isEmpty() && libraryName == name, qPrintable(name));
    QCOMPARE(card, heldCard);
    // The row key is '#' followed by the card text, so a card 0077 gives "#0077" and its leading
    // zeros stay part of the key.
    QCOMPARE(table->tableModel()->keyOfRow(0), QLatin1Char('#') + card);
    QVERIFY(cellText(table, 0, 4).contains(QLatin1Char('-')));
    QVERIFY(persons->findChild<QPushButton *>(QStringLiteral("pushButtonAdd"))->isEnabled());
    // The last page at 50 a page, numbered from 0 again.
    persons->slotGoToPage(2, 50);
    QVERIFY(loaded.wait(10000));
    QVERIFY(table->tableModel()->rowCount() > 0);
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("0"));
    // Row numbers start from 0 on each page and cannot show that the page changed. A different
    // card in the first row does.
    QVERIFY(cellText(table, 0, 2) != card);
}

void tst_ExtFaceManage::viewShowsTheRowsOwnPerson()
{
    ExtFaceManage page;
    page.show();
    FaceManage *persons = page.personsTab();
    QSignalSpy loaded(persons, &FaceManage::pageLoaded);
    QVERIFY(openLobby(persons, loaded));
    auto *table = persons->findChild<ZNTableView *>(QStringLiteral("widgetTableView"));
    QSignalSpy shown(persons, &FaceManage::personShown);
    // Row 3 rather than the first, so that a button which opened row 0 whatever was clicked would
    // be caught by the card and name checks.
    QVERIFY(KelvaneTest::clickRowButton(table, 3, ZNOperatorView));
    QVERIFY(shown.wait(10000));
    ExtAddPerson *editor = persons->personEditor();
    QVERIFY(editor && editor->isVisible());
    // Mode 2 is the read-only view: the fields are filled and the name is disabled. The tests that
    // enter a new person open the editor with mode 0.
    QCOMPARE(editor->mode(), 2);
    QCOMPARE(editor->findChild<QLineEdit *>(QStringLiteral("idcardLineEdit"))->text(), cellText(table, 3, 2));
    QCOMPARE(editor->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->text(), cellText(table, 3, 1));
    QVERIFY(!editor->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->isEnabled());
    // The terminal's drawn face arrived and shows.
    QVERIFY(!editor->findChild<QLabel *>(QStringLiteral("picshowLabel"))->pixmap(Qt::ReturnByValue).isNull());
}

void tst_ExtFaceManage::deleteTickedAfterOneConfirmation()
{
    ExtFaceManage page;
    page.show();
    FaceManage *persons = page.personsTab();
    QSignalSpy loaded(persons, &FaceManage::pageLoaded);
    QVERIFY(openLobby(persons, loaded));
    // The delete is made on the last page on purpose. On a full first page the rows behind would
    // move up after the reload and the count would stay at 50.
    persons->slotGoToPage(2, 50);
    QVERIFY(loaded.wait(10000));
    auto *table = persons->findChild<ZNTableView *>(QStringLiteral("widgetTableView"));
    const int before = table->tableModel()->rowCount();
    QVERIFY(before >= 2);
    // The cards are noted before the delete because row numbers mean nothing after the reload.
    // With 12 rows before, rows 11 and 10 are ticked, 10 rows must remain and neither card may be
    // among them.
    const QString first = cellText(table, before - 1, 2);
    const QString second = cellText(table, before - 2, 2);
    ZNTableModel *model = table->tableModel();
    // Sets the check state of column 0 in the model, which spares the test from finding the tick
    // box's place on screen.
    model->setData(model->index(before - 1, 0), Qt::Checked, Qt::CheckStateRole);
    model->setData(model->index(before - 2, 0), Qt::Checked, Qt::CheckStateRole);
    QTest::mouseClick(persons->findChild<QPushButton *>(QStringLiteral("pushButtonDelete")), Qt::LeftButton);
    auto *confirm = persons->findChild<ZNMessageDialog *>();
    // Checked straight after the click, with no wait between: the confirmation has to open without
    // blocking the click that asked for it.
    QVERIFY(confirm && confirm->isVisible());
    QTest::mouseClick(confirm->findChild<QPushButton *>(QStringLiteral("pushButtonConfirm")), Qt::LeftButton);
    QVERIFY(loaded.wait(10000));
    // The same page again, two rows fewer.
    QCOMPARE(table->tableModel()->rowCount(), before - 2);
    for (int row = 0; row < table->tableModel()->rowCount(); ++row) {
        QVERIFY(cellText(table, row, 2) != first);
        QVERIFY(cellText(table, row, 2) != second);
    }
}

// A delete the terminal refuses says so and keeps the rows; a page the
// server does not serve keeps the rows shown and tells the page bar so.
void tst_ExtFaceManage::refusedDeleteAndFailedPageKeepTheRows()
{
    ExtFaceManage page;
    page.show();
    FaceManage *persons = page.personsTab();
    QSignalSpy loaded(persons, &FaceManage::pageLoaded);
    QVERIFY(openLobby(persons, loaded));
    QVERIFY(loaded.last().at(0).toBool());
    auto *table = persons->findChild<ZNTableView *>(QStringLiteral("widgetTableView"));
    const int rows = table->tableModel()->rowCount();
    QVERIFY(rows > 0);
    const QString card = cellText(table, 0, 2);

    // Injected only now, after the first page has loaded, and under the delete request's name, so
    // that it meets the delete about to be sent.
    m_fixture->sim().injectFault({"TelvarDelArchiveRequestMessage", SimFault::ErrorCode, -13, 1});
    ZNTableModel *model = table->tableModel();
    model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    QTest::mouseClick(persons->findChild<QPushButton *>(QStringLiteral("pushButtonDelete")), Qt::LeftButton);
    auto *confirm = persons->findChild<ZNMessageDialog *>();
    QVERIFY(confirm && confirm->isVisible());
    QTest::mouseClick(confirm->findChild<QPushButton *>(QStringLiteral("pushButtonConfirm")), Qt::LeftButton);
    // The tip label may not exist until the first tip is shown, so each poll looks it up again and
    // gets an empty text until then.
    const auto tipText = [persons] {
        auto *tip = persons->findChild<QLabel *>(QStringLiteral("labelBaseTips"));
        return tip ? tip->text() : QString();
    };
    // Only the start is compared, because the reason for the refusal may follow the colon.
    QTRY_VERIFY(tipText().startsWith(AppLanguageTr::translate("TK_personDeleteFailed:")));
    // Nothing may be under way after the refusal, neither the delete nor a reload of the list. The
    // same row count and the same first card then show that the table was left alone.
    QCOMPARE(ClientRequest::pendingCount(persons), 0);
    QCOMPARE(table->tableModel()->rowCount(), rows);
    QCOMPARE(cellText(table, 0, 2), card);

    m_fixture->sim().injectFault({"TelvarGetArchiveRequestMessage", SimFault::ErrorCode, -13, 1});
    persons->slotGoToPage(2, 50);
    // pageLoaded fires for a page that failed as well, with false as its first argument, so this
    // wait ends either way and the next line tells the two apart.
    QVERIFY(loaded.wait(10000));
    QCOMPARE(loaded.last().at(0).toBool(), false);
    QCOMPARE(table->tableModel()->rowCount(), rows);
    QCOMPARE(cellText(table, 0, 2), card);
    // The simulator is shared, so a fault left behind could hit a later test.
    m_fixture->sim().clearFaults();
}

// The template holds the five columns the import reads, in its order, and
// nothing else.
void tst_ExtFaceManage::templateHasTheImportsColumns()
{
    const QString path = m_dir.filePath(QStringLiteral("template.xlsx"));
    // Stands in for the file dialog, which would otherwise wait for a user. It must be set before
    // the click that asks for the path.
    FileChooser::setHandler([path](FileChooser::Mode, const QString &, const QString &, const QString &) { return path; });
    ExtFaceManage page;
    page.show();
    FaceManage *persons = page.personsTab();
    QSignalSpy loaded(persons, &FaceManage::pageLoaded);
    QVERIFY(openLobby(persons, loaded));
    QTest::mouseClick(persons->findChild<QPushButton *>(QStringLiteral("pushButtonExport")), Qt::LeftButton);
    // The handler can go right after the click and the file is read without a wait, so the export
    // has to be finished by the time the click returns.
    FileChooser::setHandler({});
    ExcelDataList rows;
    QString error;
    QVERIFY2(ExcelHelper::readWorkbook(path, rows, &error), qPrintable(error));
    QCOMPARE(rows.size(), 1);
    // "Name" is compared as a literal, the other headers through their translations. The fourth is
    // put together from a title, the time format in brackets and a sample range whose two ends are
    // joined by '~'.
    const QStringList expected{QStringLiteral("Name"), AppLanguageTr::translate("TK_CardNumber"),
                               AppLanguageTr::translate("TK_WorkNumber"),
                               AppLanguageTr::translate("TK_ValidTime") + QLatin1Char('(')
                                       + AppLanguageTr::translate("TK_FormatTime")
                                       + QStringLiteral(":2000-01-01 00:00:00~2037-01-01 23:59:59)"),
                               AppLanguageTr::translate("TK_picPath")};
    QStringList header;
    for (const QVariant &cell : rows.first())
        header << cell.toString();
    QCOMPARE(header, expected);
}

void tst_ExtFaceManage::editorUploadsThenAdds()
{
    const QString picture = m_dir.filePath(QStringLiteral("face.jpg"));
    QImage image(120, 160, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(picture, "JPEG"));
    FileChooser::setHandler([picture](FileChooser::Mode, const QString &, const QString &, const QString &) {
        return picture;
    });
    ExtFaceManage page;
    page.show();
    FaceManage *persons = page.personsTab();
    QSignalSpy loaded(persons, &FaceManage::pageLoaded);
    QVERIFY(openLobby(persons, loaded));
    QTest::mouseClick(persons->findChild<QPushButton *>(QStringLiteral("pushButtonAdd")), Qt::LeftButton);
    ExtAddPerson *editor = persons->personEditor();
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(editor->findChild<QLineEdit *>(QStringLiteral("lineEditValidTime"))->text(), ExtAddPerson::defaultValidity());
    QTest::keyClicks(editor->findChild<QLineEdit *>(QStringLiteral("nameLineEdit")), QStringLiteral("Nia Berg"));
    // Typed key by key so that the field's own input filter takes part. The x is dropped and both
    // leading zeros stay: "00x77" becomes "0077", not "77".
    QTest::keyClicks(editor->findChild<QLineEdit *>(QStringLiteral("idcardLineEdit")), QStringLiteral("00x77"));
    QCOMPARE(editor->findChild<QLineEdit *>(QStringLiteral("idcardLineEdit"))->text(), QStringLiteral("0077"));
    // 65535 is the largest number that fits in 16 bits; editorRefusesBadFields tries one beyond
    // the range.
    QTest::keyClicks(editor->findChild<QLineEdit *>(QStringLiteral("lineEditWorkNumber")), QStringLiteral("65535"));
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("choicePushButton")), Qt::LeftButton);
    // Made before the save click so the signal cannot be missed. The longer wait covers two steps,
    // the picture's upload and then the add.
    QSignalSpy added(editor, &ExtAddPerson::signalAddPerson);
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("saveNewPushButton")), Qt::LeftButton);
    QVERIFY(added.wait(15000));
    // Save and new: the form empties but for the validity, and stays open.
    QVERIFY(editor->isVisible());
    QVERIFY(editor->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->text().isEmpty());
    QCOMPARE(editor->findChild<QLineEdit *>(QStringLiteral("lineEditValidTime"))->text(), ExtAddPerson::defaultValidity());
    QVERIFY(loaded.wait(10000));
    // Stored with its card as typed: the last page ends with it.
    bool found = false;
    // Searches pages 1 to 5 at 50 a page, up to 250 persons, and stops at the first page that
    // holds the new one, so the check does not depend on where the terminal sorts it.
    for (int pageNo = 1; pageNo <= 5 && !found; ++pageNo) {
        persons->slotGoToPage(pageNo, 50);
        QVERIFY(loaded.wait(10000));
        // Compares the records behind the page. The card is compared as text, so one stored as
        // "77" would not count as found.
        for (const ST_MSGNvrPersonIndex &p : persons->pagePersons())
            found = found || (p.get_card_no() == "0077" && p.get_work_no() == 65535 && p.get_person_name() == "Nia Berg");
    }
    QVERIFY(found);
    FileChooser::setHandler({});
}

void tst_ExtFaceManage::importFromItsButton()
{
    QImage image(96, 120, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(m_dir.filePath(QStringLiteral("import-face.jpg")), "JPEG"));
    const QString validity = QStringLiteral("2026-01-01 00:00:00~2030-01-01 00:00:00");
    ExcelDataList sheet;
    // These headers differ from the template's wording and the import must still work: columns
    // count by their position, not by their title.
    sheet << ExcelRow{QStringLiteral("Name"), QStringLiteral("Card"), QStringLiteral("Work"), QStringLiteral("Valid"),
                      QStringLiteral("Picture")};
    // The picture is given by bare file name and lies in the workbook's own folder, from where the
    // import has to find it. The second person differs in the work number: 70000 is above 65535
    // and must be refused without stopping the first.
    sheet << ExcelRow{QStringLiteral("Ivo Marsh"), QStringLiteral("0088001"), QStringLiteral("7"), validity,
                      QStringLiteral("import-face.jpg")};
    sheet << ExcelRow{QStringLiteral("Uma Reed"), QStringLiteral("0088002"), QStringLiteral("70000"), validity,
                      QStringLiteral("import-face.jpg")};
    const QString workbook = m_dir.filePath(QStringLiteral("button-import.xlsx"));
    QVERIFY(ExcelHelper::instance()->setExcel(workbook, sheet));
    const QString resultsPath = m_dir.filePath(QStringLiteral("button-results.xlsx"));
    QList<FileChooser::Mode> asked;
    // One handler serves both questions: Open gets the workbook, any other mode the results path.
    // The modes are noted in the order asked.
    FileChooser::setHandler([&](FileChooser::Mode mode, const QString &, const QString &, const QString &) {
        asked << mode;
        return mode == FileChooser::Open ? workbook : resultsPath;
    });
    ExtFaceManage page;
    page.resize(1200, 760);
    page.show();
    FaceManage *persons = page.personsTab();
    QSignalSpy loaded(persons, &FaceManage::pageLoaded);
    QSignalSpy ended(persons, &FaceManage::importEnded);
    QVERIFY(openLobby(persons, loaded));
    auto *import = persons->findChild<QPushButton *>(QStringLiteral("pushButtonImport"));
    QVERIFY(import->isEnabled());
    QTest::mouseClick(import, Qt::LeftButton);
    // One import at a time: the button stays off until this one ended.
    QVERIFY(!import->isEnabled());
    // Each stage's progress dialog says what it waits for: the pictures'
    // uploads to the server, then the terminal's writes.
    auto *task = persons->findChild<ImportTask *>();
    QVERIFY(task);
    QStringList stages;
    // Runs at every progress signal and notes the text of each visible progress dialog once, so
    // the list ends up holding the stages in the order they appeared.
    const auto noteStage = [&stages, persons] {
        for (DevProgressDialog *dialog : persons->findChildren<DevProgressDialog *>()) {
            if (dialog->isVisible() && !stages.contains(dialog->tipsInfo()))
                stages << dialog->tipsInfo();
        }
    };
    // Connected only after the click, since the task does not exist before it. The import's
    // progress therefore has to arrive later through the event loop.
    connect(task, &ImportTask::transResult, this, noteStage);
    connect(task, &ImportTask::updateWriteDevProgress, this, noteStage);
    QVERIFY(ended.wait(60000));
    QCOMPARE(stages, (QStringList{AppLanguageTr::translate("TK_UploadService"), AppLanguageTr::translate("TK_WriteDev")}));
    // Guards the comparison above, which would also hold if translate() merely gave the key back.
    QVERIFY(stages.first() != QLatin1String("TK_UploadService"));
    QCOMPARE(ended.count(), 1);
    QVERIFY(import->isEnabled());
    // The workbook was asked for, then where its results go.
    QCOMPARE(asked, (QList<FileChooser::Mode>{FileChooser::Open, FileChooser::Save}));
    ExcelDataList results;
    QVERIFY(ExcelHelper::readWorkbook(resultsPath, results));
    QCOMPARE(results.size(), 3);
    QMap<QString, QString> outcome;
    // Skips the header row. Column 1 is the card and column 5, right after the five imported
    // columns, holds the outcome.
    for (const ExcelRow &row : results.mid(1))
        outcome.insert(row.value(1).toString(), row.value(5).toString());
    QCOMPARE(outcome.value(QStringLiteral("0088001")), AppLanguageTr::translate("TK_Success"));
    QVERIFY2(outcome.value(QStringLiteral("0088002")).contains(AppLanguageTr::translate("TK_TerminalWorkNoInvalid")),
             qPrintable(outcome.value(QStringLiteral("0088002"))));
    // The list was asked again and the terminal holds the imported person.
    QVERIFY(loaded.count() >= 2 || loaded.wait(10000));
    bool stored = false;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimTerminalPerson>(simcollection::kTerminalPerson).forEach([&](const SimTerminalPerson &p) {
            stored = stored || (p.person.get_card_no() == "0088001" && p.person.get_work_no() == 7);
        });
    });
    QVERIFY(stored);
    FileChooser::setHandler({});
}

void tst_ExtFaceManage::editorRefusesBadFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("workNumber");
    QTest::addColumn<bool>("noValidity");
    // The text the tip must contain. An empty one means the row checks the refusal but not its
    // wording.
    QTest::addColumn<QString>("says");
    // 65537 is 65536 + 1, so a number cut to 16 bits without a range check would become 1 and pass
    // as valid.
    QTest::newRow("work number over 16 bits") << "Bo Wang" << "1234" << "65537" << false << QString();
    QTest::newRow("work number not a number") << "Bo Wang" << "1234" << "12a" << false << QString();
    QTest::newRow("name of 21") << QString(21, QLatin1Char('n')) << "1234" << "" << false << QString();
    QTest::newRow("no card") << "Bo Wang" << "" << "" << false << QString();
    // An empty validity is asked for, not called out of order.
    QTest::newRow("no validity") << "Bo Wang" << "1234" << "" << true << QStringLiteral("A valid time is required");
}

void tst_ExtFaceManage::editorRefusesBadFields()
{
    QFETCH(QString, name);
    QFETCH(QString, card);
    QFETCH(QString, workNumber);
    QFETCH(bool, noValidity);
    QFETCH(QString, says);
    ExtAddPerson editor;
    editor.setDeviceId(accesstest::device("Lobby Face Terminal")->get_id());
    editor.showWithMode(0);
    // Must come after showWithMode, which fills in the default validity for a new person.
    if (noValidity)
        editor.findChild<QLineEdit *>(QStringLiteral("lineEditValidTime"))->clear();
    // Lifts the field's own length limit, which would cut the name of 21 before the save could
    // judge it. setText likewise puts the bad texts in without the filtering that typed keys go
    // through.
    editor.findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->setMaxLength(32767);
    editor.findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->setText(name);
    editor.findChild<QLineEdit *>(QStringLiteral("idcardLineEdit"))->setText(card);
    editor.findChild<QLineEdit *>(QStringLiteral("lineEditWorkNumber"))->setText(workNumber);
    QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("savePushButton")), Qt::LeftButton);
    // Refused on the spot: nothing asked of the server, the input kept.
    QCOMPARE(ClientRequest::pendingCount(&editor), 0);
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.findChild<QLineEdit *>(QStringLiteral("lineEditWorkNumber"))->text(), workNumber);
    if (!says.isEmpty()) {
        auto *tip = editor.findChild<QLabel *>(QStringLiteral("labelBaseTips"));
        QVERIFY(tip);
        QVERIFY2(tip->text().contains(says), qPrintable(tip->text()));
    }
}

void tst_ExtFaceManage::editorButtonsShowTheirWholeText_data()
{
    QTest::addColumn<int>("language");
    // The language travels as an int in the data table and is cast back to QLocale::Language in
    // the test.
    QTest::newRow("English") << int(QLocale::English);
    QTest::newRow("Chinese") << int(QLocale::Chinese);
}

// "Save and new" and its neighbours are read whole under the program's
// style, in either language.
void tst_ExtFaceManage::editorButtonsShowTheirWholeText()
{
    QFETCH(int, language);
    KelvaneTest::useLanguage(QLocale::Language(language));
    // Runs on every way out, including a failed check, so the tests that follow still find
    // English.
    const auto restore = qScopeGuard([] { KelvaneTest::useLanguage(QLocale::English); });
    ExtAddPerson editor;
    editor.setDeviceId(accesstest::device("Lobby Face Terminal")->get_id());
    editor.showWithMode(0);
    // The buttons have their final size only once the window is laid out and shown, so the
    // overflow is measured after that.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    for (const char *name : {"saveNewPushButton", "savePushButton", "cancelPushButton"}) {
        auto *button = editor.findChild<QPushButton *>(QLatin1String(name));
        QVERIFY(button && button->isVisible());
        QVERIFY2(KelvaneTest::buttonOverflow(button) == 0, qPrintable(button->text()));
    }
}

void tst_ExtFaceManage::historyShowsTheClickedRow()
{
    ExtFaceManage page;
    page.show();
    HistoricalRecord *history = page.historyTab();
    // The history's tree must be on the visible tab, or the click on its terminal would have
    // nothing on screen to hit.
    page.tabWidget()->setCurrentIndex(2);
    QSignalSpy loaded(history, &HistoricalRecord::pageLoaded);
    // No query before a terminal is clicked, a language change included.
    history->retranslateUi();
    QCOMPARE(ClientRequest::pendingCount(history), 0);
    auto *start = history->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditStart"));
    // Set before the terminal is clicked, because that click sends the query and takes the time
    // range as it then stands.
    start->setDateTime(QDateTime::currentDateTime().addDays(-27));
    QVERIFY(clickTerminal(history->findChild<DeviceWidget *>(QStringLiteral("treeView")), "Lobby Face Terminal"));
    QVERIFY(loaded.wait(10000));
    auto *table = history->findChild<ZNTableView *>(QStringLiteral("widgetView"));
    QVERIFY(table->tableModel()->rowCount() > 2);
    const int row = 2;
    QSignalSpy shown(history, &HistoricalRecord::recordShown);
    QVERIFY(KelvaneTest::clickRowButton(table, row, ZNOperatorView));
    QVERIFY(shown.wait(10000));
    PreviewHistPersonDlg *preview = history->previewDialog();
    QVERIFY(preview && preview->isVisible());
    QCOMPARE(preview->findChild<QLineEdit *>(QStringLiteral("lineEditPunchTime"))->text(), cellText(table, row, 2));
    QCOMPARE(preview->findChild<QLineEdit *>(QStringLiteral("idcardLineEdit"))->text(), cellText(table, row, 1));
    // The preview shows the punch type as a number where the table shows text, so it is compared
    // with the record. This also holds the rule that pageRecords() and the table rows share one
    // order.
    QCOMPARE(preview->findChild<QLineEdit *>(QStringLiteral("lineEditPunchType"))->text(),
             QString::number(history->pageRecords()[row].get_punch_type()));
    // Reset empties the table and asks nothing.
    QTest::mouseClick(history->findChild<QPushButton *>(QStringLiteral("pushButtonReset")), Qt::LeftButton);
    QCOMPARE(table->tableModel()->rowCount(), 0);
    QCOMPARE(ClientRequest::pendingCount(history), 0);
}

void tst_ExtFaceManage::liveEventsAreCappedAndFrozen()
{
    // Used without the page or a terminal: the events go straight into its slot, so there is
    // nothing to wait for.
    RealTimeEvent events;
    events.resize(1200, 700);
    events.show();
    auto *table = events.findChild<ZNTableView *>(QStringLiteral("widgetTabView"));
    TelvarCompareNotifyMessageList batch;
    // One event more than the cap. The seconds stay two digits, from 10 at i = 0 to 59 at i = 49,
    // and return to 10 at i = 50. The first and last events thus share the time 08:00:10 and
    // differ only by card, "000" and "0050", which must be enough to keep their keys apart.
    for (int i = 0; i < 51; ++i)
        batch.push_back(eventOf("00" + std::to_string(i), "2026-12-28 08:00:" + std::to_string(10 + i % 50),
                                punchtype::FingerprintSuccess));
    events.slot_CompareNotifyReceived(batch);
    QCOMPARE(events.eventCount(), RealTimeEvent::kMaxEvents);
    QCOMPARE(table->tableModel()->rowCount(), RealTimeEvent::kMaxEvents);
    // The first event was pushed out: its row button finds nothing.
    QSignalSpy shown(&events, &RealTimeEvent::detailShown);
    // The row is gone and has no button left to click, so the signal is emitted by hand with the
    // old key.
    Q_EMIT table->signalOperatorButtonClicked(ZNOperatorView, terminalrows::eventKey(batch.front()));
    QCOMPARE(shown.count(), 0);
    QVERIFY(KelvaneTest::clickRowButton(table, table->getRowIndexByUUID(terminalrows::eventKey(batch.back())), ZNOperatorView));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(events.detailDialog()->findChild<QLabel *>(QStringLiteral("labelCardNumber"))->text(),
             QStringLiteral("0050"));
    QCOMPARE(events.detailDialog()->findChild<QLabel *>(QStringLiteral("labelcardtype"))->text(),
             AppLanguageTr::translate("TK_FingerprintSuccess"));
    events.findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
    events.slot_CompareNotifyReceived({eventOf("999", "2026-12-28 09:00:00", 3)});
    QCOMPARE(events.eventCount(), RealTimeEvent::kMaxEvents);
    QCOMPARE(table->tableModel()->rowCount(), RealTimeEvent::kMaxEvents);
    // The count alone proves little here: at the cap it would be unchanged even if the event had
    // pushed out an older one. The missing key, card and time joined by '#', shows that the event
    // was not taken in.
    QVERIFY(table->tableModel()->rowOfKey(QStringLiteral("999#2026-12-28 09:00:00")) < 0);
}

// A language change writes the punch types of the rows shown again, in
// the live events as in the history; the rows stay where they are.
void tst_ExtFaceManage::shownPunchTypesFollowTheLanguage()
{
    // Puts English back even when a check in the middle fails.
    const auto guard = qScopeGuard([] { AppLanguageTr::setLanguage(QStringLiteral("en")); });
    ExtFaceManage page;
    page.resize(1200, 760);
    page.show();
    RealTimeEvent *events = page.eventsTab();
    QVERIFY(events);
    const TelvarCompareNotifyMessage event = eventOf("00412", "2026-12-28 08:00:00", punchtype::FaceSuccess);
    events->slot_CompareNotifyReceived({event});
    auto *eventTable = events->findChild<ZNTableView *>(QStringLiteral("widgetTabView"));
    const int eventRow = eventTable->tableModel()->rowOfKey(terminalrows::eventKey(event));
    QVERIFY(eventRow >= 0);
    QCOMPARE(cellText(eventTable, eventRow, 5), QStringLiteral("Face matched"));

    HistoricalRecord *history = page.historyTab();
    page.tabWidget()->setCurrentIndex(2);
    QSignalSpy loaded(history, &HistoricalRecord::pageLoaded);
    QVERIFY(clickTerminal(history->findChild<DeviceWidget *>(QStringLiteral("treeView")), "Lobby Face Terminal"));
    QVERIFY(loaded.wait(10000));
    auto *punchTable = history->findChild<ZNTableView *>(QStringLiteral("widgetView"));
    const int punches = punchTable->tableModel()->rowCount();
    QVERIFY(punches > 0);
    // The raw type and the English text are kept so that the cell can later be compared with the
    // new language's text for that type and be shown to have changed.
    const int type = history->pageRecords().front().get_punch_type();
    const QString english = cellText(punchTable, 0, 3);

    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    // Sent by hand to both tabs. sendEvent returns only after the widget has handled the event, so
    // the cells can be checked at once.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(events, &change);
    QCoreApplication::sendEvent(history, &change);
    QCOMPARE(cellText(eventTable, eventRow, 5), QString::fromUtf8("人脸认证成功"));
    QCOMPARE(punchTable->tableModel()->rowCount(), punches);
    QCOMPARE(cellText(punchTable, 0, 3), terminalrows::punchTypeText(type));
    QVERIFY(cellText(punchTable, 0, 3) != english);
    // The texts must be rewritten from the records already held; asking the server again would
    // show as a pending request.
    QCOMPARE(ClientRequest::pendingCount(history), 0);
}

void tst_ExtFaceManage::detailOfAnEventWithoutPictures()
{
    PersonInfoDlg dialog;
    // Type 9 has no text of its own here, so its label must stay empty rather than show a number.
    // With the matched persons cleared the name is empty too, while the device still comes from
    // the snapshot part.
    TelvarCompareNotifyMessage event = eventOf("1", "2026-12-28 10:00:00", 9);
    event.list_archive.clear();
    dialog.setInfo(event, QString(), QString());
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("labelName"))->text().isEmpty());
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("labelDevice"))->text(), QStringLiteral("Lobby Face Terminal"));
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("labelcardtype"))->text().isEmpty());
    // One picture missing: the other still shows.
    const QString snapshot = m_dir.filePath(QStringLiteral("snap.png"));
    QImage image(80, 80, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QVERIFY(image.save(snapshot));
    // The first path fills labelSrcPic, the second labelCurrPic. Each is loaded by itself, so a
    // file that is not there must not stop the other.
    dialog.setInfo(event, m_dir.filePath(QStringLiteral("missing.jpg")), snapshot);
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("labelSrcPic"))->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(!dialog.findChild<QLabel *>(QStringLiteral("labelCurrPic"))->pixmap(Qt::ReturnByValue).isNull());
}

// A picture the server served whose header names more pixels than any face
// or map (a hostile upload kept by an older server) is not decoded: the
// dialog shows the other picture and leaves that one empty.
void tst_ExtFaceManage::detailLeavesOutOversizedPictures()
{
    PersonInfoDlg dialog;
    TelvarCompareNotifyMessage event = eventOf("1", "2026-12-28 10:00:00", 9);
    const QString registered = m_dir.filePath(QStringLiteral("registered.jpg"));
    // An ordinary picture beside the large one, to show that the dialog still draws what it
    // accepts.
    QImage face(80, 100, QImage::Format_RGB32);
    face.fill(Qt::gray);
    QVERIFY(face.save(registered, "JPG"));
    // Whole and valid, 8200 x 8200 in about 70 KB.
    const QString oversized = m_dir.filePath(QStringLiteral("oversized.jpg"));
    {
        // The inner block closes the file, which writes out its buffer before the dialog opens it.
        // Decoded at 4 bytes a pixel, 8200 x 8200 would take about 269 MB.
        QFile file(oversized);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(KelvaneTest::palettePng(8200, 8200));
    }
    dialog.setInfo(event, registered, oversized);
    QVERIFY(!dialog.findChild<QLabel *>(QStringLiteral("labelSrcPic"))->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("labelCurrPic"))->pixmap(Qt::ReturnByValue).isNull());
    // The same two files with their places swapped, so both labels are tested. labelSrcPic still
    // holds the picture from the call before, so an empty label also shows that an old picture is
    // cleared when the new one is left out.
    dialog.setInfo(event, oversized, registered);
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("labelSrcPic"))->pixmap(Qt::ReturnByValue).isNull());
}

QTEST_MAIN(tst_ExtFaceManage)
#include "tst_extfacemanage.moc"
