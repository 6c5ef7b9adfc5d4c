// The person library page against the demo simulator: paging and rows,
// rights on the selected library, the tree's selection and requests, the
// library dialog, library deletion guards, strategies extended by a new
// library, filter chips and card mode with pictures that come late, fail or
// belong to a person no longer shown.

#include "ai/library/addlibwidget.h"
#include "ai/aipersonmanage.h"
#include "ai/kit/formaddpersoninfo.h"
#include "ai/library/formlibset.h"
#include "clientlib/ai/daxclientailibsetmanager.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/transfer/filetransthread.h"
#include "ai/library/libtreeview.h"
#include "ai/persons/personsearchdlg.h"
#include "ai/templibmainwidget.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/filtertipslab.h"
#include "message/aimessages.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/records/aipersonrecords.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QStandardPaths>
#include <QtTest/QtTest>

#include <algorithm>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

#include <memory>
#include <tuple>

// Drives a person library page through its buttons, slots and dialogs, and checks both what the
// widgets show and what the simulator has stored. One simulator is started and signed in for the
// whole run, while init builds a fresh page before each data row and cleanup destroys it. The
// simulator's tables are not put back between cases, so libraries, persons and strategies changed
// by one case are there for the next, and the order of the slots matters. A typical case selects a
// library, acts, waits with a QTRY macro until the page or dialog has its answers, and then reads
// the records back through runTables.
class tst_AIPersonManage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls these four by their names: the first two once around the whole run, the other
    // two around each test function or, where it has data, around each of its rows.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pageArguments_data();
    void pageArguments();
    void subLibrariesAreNamedSo();
    void cells_data();
    void cells();
    void privileges_data();
    void privileges();
    void rowsAreNumberedFromThePage();
    void guardianColumnInTheCustomerEdition();
    void treeSelectionAndRequests_data();
    void treeSelectionAndRequests();
    void strangerNodeShowsItsOwnPage();
    void libraryPaths();
    void pathsStopAtALoop();
    void libraryDialogRefusesBadTexts_data();
    void libraryDialogRefusesBadTexts();
    void unchangedEditSendsNothing();
    // Has to run before libraryDialogShowsARefusal: it expects the code 001005001, the first child
    // of library 9, and the refusal case also ends by adding a library under 9.
    void libraryDialogWaitsForNoAnswer_data();
    void libraryDialogWaitsForNoAnswer();
    void libraryDialogShowsARefusal_data();
    void libraryDialogShowsARefusal();
    void newLibraryExtendsFullyCoveredChannelsOnly();
    void deleteGuardsAndReselection();
    void filterChips();
    void libraryRefreshSettings();
    void personEditor_data();
    void personEditor();
    void personEditorWaitsForNoAnswer_data();
    void personEditorWaitsForNoAnswer();
    void personEditorShowsARefusal_data();
    void personEditorShowsARefusal();
    void cardMode_data();
    void cardMode();
    void refusedTransferEndsEachFile();

private:
    // The person page's controls: the stranger page beside it has controls
    // of the same names.
    QWidget *personPage() const { return m_page->findChild<QWidget *>(QStringLiteral("pagePersonLib")); }
    // Looks in the person page first and falls back to the whole page for names it does not have
    // there. The result is null when neither has the name, and privileges uses it without a check,
    // so names in its rows must exist.
    QWidget *control(const QString &name) const
    {
        QWidget *own = personPage()->findChild<QWidget *>(name);
        return own ? own : m_page->findChild<QWidget *>(name);
    }
    void select(int libId);
    // Opens the person editor of the selected library on a new person with
    // that number (add) or on the page's first person, without waiting for
    // its choices.
    FormAddPersonInfo *openPersonEditor(bool add, const QString &face, const QString &number);
    // Opens the library dialog to add under the selected library, or to edit
    // it, once its parent choice is filled.
    AddLibWidget *openLibDialog(bool add);
    QString tip() const { return tipOf(m_page.get()); }
    // The tip a widget shows; empty when none.
    static QString tipOf(QWidget *w);
    // Takes the kind and value as plain numbers and sends them to the simulator as a request,
    // where other cases call injectFault on the fixture directly.
    void fault(const char *op, int kind, int value);

    // Declared before m_page, so that the page would still go first if only the destructor freed
    // them: members are destroyed in reverse order of declaration.
    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<AIPersonManage> m_page;
};

// A failed check in here makes Qt Test skip the test functions altogether, so none of them needs
// to ask whether the simulator is up or the client signed in.
void tst_AIPersonManage::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

// Comes after the last cleanup, so no page is left that could still talk to the simulator when the
// fixture goes.
void tst_AIPersonManage::cleanupTestCase()
{
    m_fixture.reset();
}

// A new page for each row starts without the selection, filter chips or card mode of the row
// before. The last wait also means that a case can rely on pagePersons holding at least one person
// when it begins.
void tst_AIPersonManage::init()
{
    m_page.reset(new AIPersonManage);
    m_page->resize(1336, 842);
    m_page->show();
    // Many checks use isVisible, which is false for a child as long as its window is not shown.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // The tree is read when it is shown and announces its first selection.
    QTRY_VERIFY(!m_page->pagePersons().empty());
}

void tst_AIPersonManage::cleanup()
{
    m_page.reset();
    // A fault that was armed but not used up, for example because the case failed before its
    // request, would otherwise hit a request of the next case.
    TelvarSimControlRequestMessage req;
    req.set_action("clear_faults");
    TelvarSimControlResponseMessage resp;
    DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), req, resp);
}

// Selects through the tree's click handler, as a user's click would. An id the tree does not have
// clicks nothing and reports nothing, so the page stays on its former library. A wait that times
// out returns from this helper only: the failure is recorded, but the calling case runs on.
void tst_AIPersonManage::select(int libId)
{
    // The page asks the server without waiting: the tree is there once its
    // answers are in, and the library's page once its answer is.
    QTRY_VERIFY(!m_page->isLoading());
    // The nodes are copied out first, so the loop does not walk the view itself while a click
    // changes the selection.
    QVector<NODE> nodes;
    m_page->libTree()->getTreeView()->getAllItemData(nodes);
    for (const NODE &n : nodes)
        if (n.id == libId)
            m_page->libTree()->treeItemClicked(n);
    QTRY_VERIFY(!m_page->isLoading());
}

// Returns null when the page has no person to edit, the editor did not open or the picture was not
// taken, and callers check for that with QVERIFY. The face and number are used for a new person
// only. The editor may still be waiting for its choices on return, which
// personEditorWaitsForNoAnswer depends on.
FormAddPersonInfo *tst_AIPersonManage::openPersonEditor(bool add, const QString &face, const QString &number)
{
    if (add) {
        m_page->findChild<QPushButton *>(QStringLiteral("enterPushButton"))->click();
    } else {
        if (m_page->pagePersons().empty())
            return nullptr;
        // The slot gets the person's id as text, the same form that the table keeps as the key of
        // its first column.
        m_page->slotOperatorButtonClicked(ZNOperatorEdit, QString::number(m_page->pagePersons().front().get_id()));
    }
    FormAddPersonInfo *editor = m_page->personDialog();
    if (!editor || !editor->isVisible())
        return nullptr;
    if (add) {
        // The callers compare this name with the stored person and with the form after a refusal,
        // so it must change in all of these places together.
        editor->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->setText(QStringLiteral("Uno Sent"));
        editor->findChild<QLineEdit *>(QStringLiteral("idcardLineEdit"))->setText(number);
        if (!editor->addPicture(face))
            return nullptr;
    } else {
        // This field ends up as the person's address: personEditorWaitsForNoAnswer reads the same
        // text back with get_address.
        editor->findChild<QLineEdit *>(QStringLiteral("censusLineEdit"))->setText(QStringLiteral("late remark"));
    }
    return editor;
}

// Returns null when the dialog did not open or its parent choice did not arrive in time. A case
// that needs to see the dialog while it is still waiting has to click the button itself.
AddLibWidget *tst_AIPersonManage::openLibDialog(bool add)
{
    m_page->findChild<QPushButton *>(QString::fromLatin1(add ? "pushButtonAddLib" : "pushButtonEditLib"))->click();
    AddLibWidget *dialog = m_page->libDialog();
    if (!dialog || !dialog->isVisible())
        return nullptr;
    // The QTRY and QVERIFY macros leave with a plain return, which does not compile in a function
    // that returns a value, so the wait is done by qWaitFor and a failure is passed on as null.
    if (!QTest::qWaitFor([&] { return !dialog->isWaiting(); }))
        return nullptr;
    return dialog;
}

// Only a direct child counts, so a label of the same name inside a nested page or widget is not
// mistaken for the tip of w. A hidden label may still hold its last text, and therefore reads as
// no tip.
QString tst_AIPersonManage::tipOf(QWidget *w)
{
    const auto *label = w->findChild<QLabel *>(QStringLiteral("labelBaseTips"), Qt::FindDirectChildrenOnly);
    return label && label->isVisible() ? label->text() : QString();
}

void tst_AIPersonManage::fault(const char *op, int kind, int value)
{
    TelvarSimControlRequestMessage req;
    req.set_action("fault");
    req.set_target_op(op);
    req.set_fault(kind);
    req.set_value(value);
    TelvarSimControlResponseMessage resp;
    // A return value of 0 means the simulator answered. Should the comparison fail, only this
    // helper is left and the case continues without its fault.
    QCOMPARE(DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), req, resp), 0);
}

// Page 0 of 20 becomes page 1 of 50. The size is reset there because of the page number, since
// rowsAreNumberedFromThePage gets its 20 rows for page 3 of 20. A size of 5 is replaced by 50
// while page 3 is kept, and page 2 of 10 passes unchanged.
void tst_AIPersonManage::pageArguments_data()
{
    QTest::addColumn<int>("pageNum");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("queriedPage");
    QTest::addColumn<int>("queriedSize");
    QTest::newRow("page 0 of 20") << 0 << 20 << 1 << 50;
    QTest::newRow("page 3 of 5") << 3 << 5 << 3 << 50;
    QTest::newRow("page 2 of 10") << 2 << 10 << 2 << 10;
}

void tst_AIPersonManage::pageArguments()
{
    QFETCH(int, pageNum);
    QFETCH(int, pageSize);
    QFETCH(int, queriedPage);
    QFETCH(int, queriedSize);
    select(1);
    m_page->findChild<QCheckBox *>(QStringLiteral("checkBoxShowSubOrg"))->setChecked(true);
    // The request is compared straight after the call, without a wait: the slot has to correct the
    // arguments before it sends anything, not when the answer comes.
    m_page->slotGoToPage(pageNum, pageSize);
    QCOMPARE(m_page->queryRequest().get_page_no(), queriedPage);
    QCOMPARE(m_page->queryRequest().get_page_size(), queriedSize);
}

// The page lists libraries: its check box takes in sub-libraries, and says so
// rather than naming organisations.
void tst_AIPersonManage::subLibrariesAreNamedSo()
{
    auto *box = m_page->findChild<QCheckBox *>(QStringLiteral("checkBoxShowSubOrg"));
    QVERIFY(box);
    QCOMPARE(box->text(), AppLanguageTr::translate("TK_ShowSubLib"));
    // Fails as well if both keys were ever translated by the same words, which the comparison
    // above would not notice.
    QVERIFY(box->text() != AppLanguageTr::translate("TK_ShowSubOrg"));
}

// The texts are computed here already, by static functions that need no page, so the test function
// only has to compare two strings.
void tst_AIPersonManage::cells_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("expected");
    // One moment is taken for all rows and handed to validityText, so the results do not depend on
    // how long the table takes to build.
    const QDateTime now = QDateTime::currentDateTime();
    const QString fmt = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    // Start and end both at 1970-01-01 00:00:00 stand for a validity without limits, not for a
    // span that ended long ago.
    QTest::newRow("permanent") << AIPersonManage::validityText("1970-01-01 00:00:00", "1970-01-01 00:00:00", now)
                               << AppLanguageTr::translate("TK_PermanentValidity");
    // A span that has yet to begin gets the same text as one that is over: tomorrow until nine
    // days from now reads as expired today.
    QTest::newRow("starts tomorrow")
            << AIPersonManage::validityText(now.addDays(1).toString(fmt).toStdString(),
                                            now.addDays(9).toString(fmt).toStdString(), now)
            << AppLanguageTr::translate("TK_HaveExpired");
    QTest::newRow("ended") << AIPersonManage::validityText("2020-01-01 00:00:00", "2020-02-01 00:00:00", now)
                           << AppLanguageTr::translate("TK_HaveExpired");
    // The expected texts go through the same chosen format as the cells, so the rows hold
    // whichever date format is set. With the plain format the valid span would read 2020-01-01
    // 00:00:00~2099-02-01 08:30:00.
    const QString shown = DateTimeFormat::chosen(fmt);
    QTest::newRow("valid now") << AIPersonManage::validityText("2020-01-01 00:00:00", "2099-02-01 08:30:00", now)
                               << QDateTime(QDate(2020, 1, 1), QTime(0, 0)).toString(shown) + QLatin1Char('~')
                                          + QDateTime(QDate(2099, 2, 1), QTime(8, 30)).toString(shown);
    // The time is dropped: 1988-04-02 10:00:00 shows as the second of April 1988 and nothing more.
    QTest::newRow("birthday with a time")
            << AIPersonManage::birthdayText("1988-04-02 10:00:00")
            << QDate(1988, 4, 2).toString(DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd")));
    // Numbers without a known gender give an empty cell rather than a fallback word, below the
    // known range as well as above it.
    QTest::newRow("gender 0") << AIPersonManage::genderText(0) << QString();
    QTest::newRow("gender 3") << AIPersonManage::genderText(3) << QString();
    QTest::newRow("gender 2") << AIPersonManage::genderText(2) << AppLanguageTr::translate("TK_female");
}

void tst_AIPersonManage::cells()
{
    QFETCH(QString, cell);
    QFETCH(QString, expected);
    QCOMPARE(cell, expected);
}

// The privilege is a sum of bits: 1 add, 2 delete, 4 edit, 8 view. The mask for the row buttons
// uses other bits, 2 for edit and 4 for delete, so privilege 2 gives mask 4, privilege 4 gives
// mask 2, and 6 gives 6. Add and view have no part in the mask.
void tst_AIPersonManage::privileges_data()
{
    QTest::addColumn<int>("privilege");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    // These controls need no particular right: they are expected with any one of the four rights
    // and gone when there is none.
    const QStringList extras{"pushButtonSearch", "marginPushButton", "listPushButton", "pushButtonSetLib", "line_2",
                             "exportPushButton"};
    QTest::newRow("6 edit and delete") << 6 << 6 << (QStringList{"deletePushButton", "pushButtonEditLib"} + extras)
                                       << QStringList{"enterPushButton", "pushButtonAddLib"};
    QTest::newRow("2 delete") << 2 << 4 << (QStringList{"deletePushButton", "pushButtonDeleteLib"} + extras)
                              << QStringList{"pushButtonEditLib", "enterPushButton"};
    QTest::newRow("4 edit") << 4 << 2 << (QStringList{"pushButtonEditLib"} + extras)
                            << QStringList{"deletePushButton", "enterPushButton"};
    QTest::newRow("1 add") << 1 << 0 << (QStringList{"enterPushButton", "pushButtonAddLib", "addlibPushButton"} + extras)
                           << QStringList{"deletePushButton", "pushButtonEditLib"};
    QTest::newRow("8 view") << 8 << 0 << extras << QStringList{"enterPushButton", "deletePushButton"};
    QTest::newRow("0 none") << 0 << 0 << QStringList()
                            << (QStringList{"enterPushButton", "deletePushButton", "pushButtonEditLib"} + extras);
    // 16 has none of the four known bits set, so it must hide as much as 0 does. A test for a
    // value other than zero would wrongly show the extras here.
    QTest::newRow("16 none") << 16 << 0 << QStringList() << (QStringList{"pushButtonDeleteLib"} + extras);
}

void tst_AIPersonManage::privileges()
{
    QFETCH(int, privilege);
    QFETCH(int, mask);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    // Both ways: from no rights and from every right to this value.
    for (int before : {0, 15}) {
        // 15 is 1 + 2 + 4 + 8. Starting from it shows that controls are hidden again, and starting
        // from 0 that they are brought back, so a control that is only ever switched one way is
        // caught.
        m_page->applyPrivilege(before);
        m_page->applyPrivilege(privilege);
        QCOMPARE(m_page->operatorMask(), mask);
        // The table must get the same mask as the page reports, since its flags decide on the
        // operations offered for a row.
        QCOMPARE(m_page->findChild<ZNTableView *>(QStringLiteral("listWidgetMode"))->operatorFlags(), mask);
        // isVisibleTo asks whether the control would show whenever the page does, so the result
        // depends on the control and the widgets between it and the page, not on the state of the
        // window.
        for (const QString &name : shown)
            QVERIFY2(control(name)->isVisibleTo(m_page.get()), qPrintable(name));
        for (const QString &name : hidden)
            QVERIFY2(!control(name)->isVisibleTo(m_page.get()), qPrintable(name));
    }
}

void tst_AIPersonManage::rowsAreNumberedFromThePage()
{
    select(1);
    // With the sub-libraries taken in, the query reaches at least 60 persons, which a full third
    // page of 20 needs.
    m_page->findChild<QCheckBox *>(QStringLiteral("checkBoxShowSubOrg"))->setChecked(true);
    m_page->slotGoToPage(3, 20);
    QTRY_VERIFY(!m_page->isLoading());
    auto *table = m_page->findChild<ZNTableView *>(QStringLiteral("listWidgetMode"));
    QCOMPARE(table->getRowCount(), 20);
    // Two pages of 20 come before this one, so its first row is number 2 * 20 + 1 = 41.
    QCOMPARE(table->getTableData(0, 0).text, QStringLiteral("41"));
    // The number shown is only a position; the key behind the cell is the person's id, by which
    // the row is found again.
    QCOMPARE(table->getTableData(0, 0).key, QString::number(m_page->pagePersons().front().get_id()));
    // The library column holds the path below the top library.
    QVERIFY(table->getTableData(0, 6).text.startsWith(QLatin1String("All staff")));
}

void tst_AIPersonManage::guardianColumnInTheCustomerEdition()
{
    // The first person of the watch list gets a guardian account (sent in
    // the clear here, which deciphering leaves as it is) and a remark.
    int personId = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<SimAiPerson>(simcollection::kAiPerson);
        // The record is copied, changed and handed back with update, because changing the copy
        // alone would store nothing. The result of findFirst is used unchecked, so library 10 must
        // hold a person at this point.
        SimAiPerson p = *table.findFirst([](const SimAiPerson &p) { return p.person.get_archive_group_id() == 10; });
        p.person.OutGuardian = "parent.account";
        p.person.address = "Gate 2";
        table.update(p);
        personId = p.get_id();
    });
    for (bool customer : {true, false}) {
        // The setting belongs to a manager shared by the whole process and is changed before each
        // page is built. Since false comes last, the cases that follow run with it switched off.
        DAXClientAttendanceManager::instance()->setCustomizationFunc(customer);
        AIPersonManage page;
        page.show();
        QTRY_VERIFY(!page.pagePersons().empty());
        // The same steps as in select, which works on m_page only and so cannot serve the local
        // page.
        QVector<NODE> nodes;
        page.libTree()->getTreeView()->getAllItemData(nodes);
        for (const NODE &n : nodes)
            if (n.id == 10)
                page.libTree()->treeItemClicked(n);
        QTRY_VERIFY(!page.isLoading());
        auto *table = page.findChild<ZNTableView *>(QStringLiteral("listWidgetMode"));
        // The row is looked up by the person's id, because the changed person need not be the
        // first one on the page. A negative index means that the person is not in the table.
        const int row = table->getRowIndexByUUID(QString::number(personId));
        QVERIFY(row >= 0);
        // Column 8 changes both its heading and its source: the guardian account in the customer
        // edition, the person's address under the remark heading otherwise.
        QCOMPARE(table->model()->headerData(8, Qt::Horizontal).toString(),
                 AppLanguageTr::translate(customer ? "TK_GuardianAccount" : "TK_Remark"));
        QCOMPARE(table->getTableData(row, 8).text, customer ? QStringLiteral("parent.account") : QStringLiteral("Gate 2"));
    }
}

// The tree sends a different signal for each of the three kinds of library, and only the one for a
// leaf carries details.
void tst_AIPersonManage::treeSelectionAndRequests_data()
{
    QTest::addColumn<int>("library");
    QTest::addColumn<QString>("signal");
    QTest::newRow("top library") << 1 << "signalDelDefaultRoot()";
    QTest::newRow("with children") << 2 << "signalDelRoot()";
    QTest::newRow("leaf") << 3 << "signalDelLib(int,int,QString)";
}

void tst_AIPersonManage::treeSelectionAndRequests()
{
    QFETCH(int, library);
    QFETCH(QString, signal);
    LibTreeView *tree = m_page->libTree();
    select(library);
    // Created after the selection, so the signal of the first click is not counted.
    QSignalSpy selected(tree, &LibTreeView::signalLibSelected);
    // Clicking the selected node again announces nothing.
    tree->treeItemClicked(tree->getCurNode());
    QCOMPARE(selected.count(), 0);
    // The SIGNAL macro takes a signature written in the source, not one from a variable, so the
    // digit that it puts in front is added by hand. QSignalSpy does not accept a signature without
    // it.
    const QByteArray signature = QByteArray::number(QSIGNAL_CODE) + signal.toLatin1();
    QSignalSpy requested(tree, signature.constData());
    // The tree only announces the wish to delete. Refusing, confirming and deleting are left to
    // the receiver, so one call must give exactly one signal. For the leaf it carries the id 3,
    // the parent 2 and the code 001001001, in which each level adds three digits.
    tree->slotDelteLib();
    QCOMPARE(requested.count(), 1);
    if (library == 3)
        QCOMPARE(requested.first(), (QVariantList{3, 2, QStringLiteral("001001001")}));
}

void tst_AIPersonManage::strangerNodeShowsItsOwnPage()
{
    LibTreeView *tree = m_page->libTree();
    QVERIFY(tree->strangerShown());
    auto *temp = m_page->findChild<TempLibMainWidget *>(QStringLiteral("pageTempLib"));
    // The count and the query are taken before the click, to show that the stranger page refreshes
    // exactly once and that the person query is left alone.
    const int refreshes = temp->refreshCount();
    const TelvarGetArchiveRequestMessage before = m_page->queryRequest();
    select(LibTreeView::kStrangerId);
    QCOMPARE(m_page->findChild<QStackedWidget *>(QStringLiteral("stackedWidgetLib"))->currentWidget(),
             static_cast<QWidget *>(temp));
    QCOMPARE(temp->refreshCount(), refreshes + 1);
    QVERIFY(m_page->queryRequest() == before);
    // Away on another tab and back: the page rebuilds its tree and shows the
    // stranger library again.
    m_page->hide();
    m_page->show();
    QTRY_VERIFY(!m_page->isLoading());
    // The casts give both sides the type int, as the comparison macro needs two values of one
    // type.
    QTRY_COMPARE(tree->getCurLibId(), int(LibTreeView::kStrangerId));
    QCOMPARE(m_page->findChild<QStackedWidget *>(QStringLiteral("stackedWidgetLib"))->currentWidget(),
             static_cast<QWidget *>(temp));
    NODE current;
    // The tree's own record of the selection was checked above; this asks the view for its
    // highlighted item, which a rebuild has to set separately.
    QVERIFY(tree->getTreeView()->getCurrentItemData(current));
    QCOMPARE(current.id, int(LibTreeView::kStrangerId));
    // A rebuild while the stranger node is selected selects the top library.
    m_page->slotRefreshList();
    QTRY_COMPARE(tree->getCurLibId(), 1);
}

// The second argument names the library at which the path starts, and that library is part of the
// path: from 3 up to 3 gives one name, up to 2 gives two, up to 1 gives three. getChildLibIds
// leaves out the library it is asked about.
void tst_AIPersonManage::libraryPaths()
{
    const LibTreeView *tree = m_page->libTree();
    QCOMPARE(tree->getLibPath(3, 3), QStringLiteral("Gate shift"));
    QCOMPARE(tree->getLibPath(3, 2), QStringLiteral("Harbour security/Gate shift"));
    QCOMPARE(tree->getLibPath(3, 1), QStringLiteral("All staff/Harbour security/Gate shift"));
    QCOMPARE(tree->getChildLibIds(2), (QList<int>{3}));
    QCOMPARE(tree->getChildLibIds(4), (QList<int>{7}));
}

void tst_AIPersonManage::pathsStopAtALoop()
{
    // Parents that point at each other (a damaged store) end the walk.
    auto setParent = [&](int id, int parent) {
        m_fixture->sim().runTables([&](SimTables &store) {
            auto &table = store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup);
            TelvarArchiveGroup g = *table.find(id);
            g.parent_id = parent;
            table.update(g);
        });
    };
    // Library 3 already has 2 as its parent, so the two now point at each other and neither leads
    // to the top library any more.
    setParent(2, 3);
    m_page->slotRefreshList();
    QTRY_VERIFY(!m_page->isLoading());
    const QString path = m_page->libTree()->getLibPath(3, 1);
    const QList<int> below = m_page->libTree()->getChildLibIds(2);
    // The parent is put back before the results are compared: a failed comparison returns at once
    // and would leave the loop in the store for the cases after this one.
    setParent(2, 1);
    // The walk goes from 3 to 2 and would then meet 3 again, where it stops. It never reaches
    // library 1, so All staff is missing from the path. In the same way the list below 2 holds 3
    // once and not 2 itself.
    QCOMPARE(path, QStringLiteral("Harbour security/Gate shift"));
    QCOMPARE(below, (QList<int>{3}));
}

void tst_AIPersonManage::libraryDialogRefusesBadTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("remark");
    // Each row has one bad text only. The remark row comes with an acceptable name, so its refusal
    // can only be due to the remark.
    QTest::newRow("empty name") << QString() << QString();
    QTest::newRow("21 characters") << QString(21, QLatin1Char('a')) << QString();
    QTest::newRow("special character") << QStringLiteral("Night<b>") << QString();
    QTest::newRow("remark of 51") << QStringLiteral("Night staff") << QString(51, QLatin1Char('r'));
}

void tst_AIPersonManage::libraryDialogRefusesBadTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, remark);
    select(9);
    AddLibWidget *dialog = openLibDialog(true);
    QVERIFY(dialog);
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditLibName"))->setText(name);
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditRemark"))->setText(remark);
    // The stored libraries are counted before and after, because a refused text must not reach the
    // store even if the dialog stays open as it should.
    int before = 0;
    m_fixture->sim().runTables([&](SimTables &store) { before = store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).count(); });
    dialog->findChild<QPushButton *>(QStringLiteral("savePushButton"))->click();
    // Checked right after the click: the texts are refused before a request is sent. Without this,
    // a late request could slip past the count that follows.
    QVERIFY(!dialog->isSaving());
    int after = 0;
    m_fixture->sim().runTables([&](SimTables &store) { after = store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).count(); });
    QCOMPARE(after, before);
    QVERIFY(dialog->isVisible());
    dialog->close();
}

void tst_AIPersonManage::unchangedEditSendsNothing()
{
    select(9);
    // The spy stands on the page's own signal, which the rest of the program would hear, and not
    // on the dialog.
    QSignalSpy modified(m_page.get(), &AIPersonManage::signalModifyLib);
    AddLibWidget *dialog = openLibDialog(false);
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("lineEditLibName"))->text(), QStringLiteral("Contractors"));
    dialog->findChild<QPushButton *>(QStringLiteral("savePushButton"))->click();
    QVERIFY(!dialog->isVisible());
    // The dialog closing proves little, as it closes after a successful save too. No pending
    // request and no signal show that nothing was sent.
    QCOMPARE(ClientRequest::pendingCount(dialog), 0);
    QCOMPARE(modified.count(), 0);
    // A changed remark is sent with the library's place unchanged.
    QCOMPARE(openLibDialog(false), dialog);
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditRemark"))->setText(QStringLiteral("Painters and joiners"));
    dialog->findChild<QPushButton *>(QStringLiteral("savePushButton"))->click();
    QTRY_COMPARE(modified.count(), 1);
    QVERIFY(!dialog->isVisible());
    // The stored record is read as well, because a change that sends the whole library could
    // overwrite its code or parent along with the remark.
    TelvarArchiveGroup stored;
    m_fixture->sim().runTables([&](SimTables &store) { stored = *store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).find(9); });
    QCOMPARE(stored.get_note(), std::string("Painters and joiners"));
    QCOMPARE(stored.get_code(), std::string("001005"));
    QCOMPARE(stored.get_parent_id(), 1);
}

void tst_AIPersonManage::libraryDialogWaitsForNoAnswer_data()
{
    QTest::addColumn<bool>("add");
    QTest::addColumn<QByteArray>("op");
    // The operation is the request whose answer is held back, a different one for adding and for
    // changing.
    QTest::newRow("add") << true << QByteArray("TelvarAddPersonGroupRequestMessage");
    QTest::newRow("edit") << false << QByteArray("TelvarModifyPersonGroupRequestMessage");
}

void tst_AIPersonManage::libraryDialogWaitsForNoAnswer()
{
    QFETCH(bool, add);
    QFETCH(QByteArray, op);
    select(9);
    // The parent choice comes late: a new library waits for it before it can be saved.
    m_fixture->sim().injectFault({"TelvarGetPersonGroupListRequestMessage", SimFault::Delay, 400, 1});
    // Clicked here and not through openLibDialog, which would wait until the parent choice is in
    // and so miss the state this part checks.
    m_page->findChild<QPushButton *>(QString::fromLatin1(add ? "pushButtonAddLib" : "pushButtonEditLib"))->click();
    AddLibWidget *dialog = m_page->libDialog();
    QVERIFY(dialog->isWaiting());
    auto *save = dialog->findChild<QPushButton *>(QStringLiteral("savePushButton"));
    // Only a new library needs the parent choice before it can be saved, so an edit may be saved
    // while the list is still on its way.
    QCOMPARE(save->isEnabled(), !add);
    QTRY_VERIFY(!dialog->isWaiting());
    QVERIFY(save->isEnabled());
    auto *combo = dialog->findChild<ZNComboBoxWithTree *>(QStringLiteral("comboBox"));
    if (add)
        QCOMPARE(combo->currentText(), QStringLiteral("Contractors"));

    // A new library under 9, or a new remark of 9 (its name stays for the other cases).
    const QString name = add ? QStringLiteral("Late painters") : QStringLiteral("Contractors");
    const QString remark = add ? QString() : QStringLiteral("Sent late");
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditLibName"))->setText(name);
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditRemark"))->setText(remark);
    // Counts the libraries with exactly this name and remark. A result of 1 after the answer shows
    // that the second click and Enter did not send the library again; the signal count alone would
    // not tell.
    const auto named = [&] {
        int count = 0;
        m_fixture->sim().runTables([&](SimTables &store) {
            store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).forEach([&](const TelvarArchiveGroup &g) {
                count += g.get_group_name() == name.toStdString() && g.get_note() == remark.toStdString();
            });
        });
        return count;
    };
    QSignalSpy saved(m_page.get(), add ? &AIPersonManage::signalAddLib : &AIPersonManage::signalModifyLib);
    m_fixture->sim().injectFault({op, SimFault::Delay, 400, 1});
    save->click();
    // Sent and back to the event loop: the dialog stays, with its texts, and
    // neither a second click, Enter nor Escape does anything until the answer.
    QVERIFY(ClientRequest::pendingCount(dialog) > 0);
    QVERIFY(dialog->isSaving());
    QVERIFY(dialog->isVisible());
    QVERIFY(!save->isEnabled());
    QCOMPARE(saved.count(), 0);
    save->click();
    dialog->shortcutEnter();
    dialog->shortcutClose();
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("lineEditLibName"))->text(), name);
    QTRY_COMPARE(saved.count(), 1);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!dialog->isSaving());
    QCOMPARE(ClientRequest::pendingCount(dialog), 0);
    QCOMPARE(named(), 1);
    // What the page does after a change (the tree again, strategies a new
    // library extends) ends before the next case.
    QTRY_VERIFY(!m_page->isLoading());
    // Library 9 has the code 001005, and the new one is its first child, hence 001005001. The
    // store is searched by name because the dialog's signal is only counted and the new id is not
    // known here.
    if (add) {
        TelvarArchiveGroup stored;
        m_fixture->sim().runTables([&](SimTables &store) {
            if (const TelvarArchiveGroup *g = store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).findFirst(
                        [&](const TelvarArchiveGroup &g) { return g.get_group_name() == name.toStdString(); }))
                stored = *g;
        });
        QCOMPARE(stored.get_parent_id(), 9);
        QCOMPARE(stored.get_code(), std::string("001005001"));
    }
}

void tst_AIPersonManage::libraryDialogShowsARefusal_data()
{
    QTest::addColumn<bool>("add");
    QTest::addColumn<QByteArray>("op");
    QTest::addColumn<QString>("failed");
    QTest::newRow("add") << true << QByteArray("TelvarAddPersonGroupRequestMessage") << QStringLiteral("TK_AddFailed");
    QTest::newRow("edit") << false << QByteArray("TelvarModifyPersonGroupRequestMessage")
                          << QStringLiteral("TK_ModifyFailed");
}

void tst_AIPersonManage::libraryDialogShowsARefusal()
{
    QFETCH(bool, add);
    QFETCH(QByteArray, op);
    QFETCH(QString, failed);
    select(9);
    AddLibWidget *dialog = openLibDialog(add);
    QVERIFY(dialog);
    if (add)
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEditLibName"))->setText(QStringLiteral("Refused"));
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditRemark"))->setText(QStringLiteral("refused once"));
    QSignalSpy saved(m_page.get(), add ? &AIPersonManage::signalAddLib : &AIPersonManage::signalModifyLib);
    // The final 1 limits the fault to a single request, so the second click further down gets
    // through without clearing anything.
    m_fixture->sim().injectFault({op, SimFault::ErrorCode, TelvarError::NoRight, 1});
    auto *save = dialog->findChild<QPushButton *>(QStringLiteral("savePushButton"));
    save->click();
    // The tip joins the failed action and the reason without anything in between. The expected
    // text is put together from the same two sources and so holds in any language.
    const QString expected = AppLanguageTr::translate(failed.toLatin1().constData())
                             + ClientRequestError(TelvarError::NoRight).text();
    QTRY_COMPARE(tipOf(dialog), expected);
    QVERIFY(!dialog->isSaving());
    QVERIFY(dialog->isVisible());
    QVERIFY(save->isEnabled());
    QCOMPARE(saved.count(), 0);
    // The typed text has to survive the refusal, or the second try would save something else.
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("lineEditRemark"))->text(), QStringLiteral("refused once"));
    // The next try goes through.
    save->click();
    QTRY_COMPARE(saved.count(), 1);
    QVERIFY(!dialog->isVisible());
    QTRY_VERIFY(!m_page->isLoading());
}

void tst_AIPersonManage::newLibraryExtendsFullyCoveredChannelsOnly()
{
    select(10);
    // Taken before the dialog opens, so that the growth by one can be told from libraries that
    // earlier cases have left behind.
    const size_t known = m_page->librarySnapshot().size();
    AddLibWidget *dialog = openLibDialog(true);
    QVERIFY(dialog);
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditLibName"))->setText(QStringLiteral("Barred visitors"));
    dialog->findChild<QPushButton *>(QStringLiteral("savePushButton"))->click();
    QTRY_VERIFY(!dialog->isVisible());
    QTRY_VERIFY(!m_page->isLoading());
    QCOMPARE(m_page->librarySnapshot().size(), known + 1);
    TelvarArchiveCompareParam strategy;
    m_fixture->sim().runTables([&](SimTables &store) { strategy = *store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare).find(1); });
    // The demo's "Entrances" strategy: the library entrance's camera with
    // every library, the main hall's check-in panel with three.
    QCOMPARE(strategy.get_group_map().at("fcam-015#1").size(), known + 1);
    // The panel names the watch list, library 10, which is the parent of the new library. That
    // does not bring the child in: only a channel that had every library before is extended.
    QCOMPARE(strategy.get_group_map().at("fpt-020#1"), (std::vector<int>{1, 6, 10}));
    // The new library sits under the watch list with the next child code.
    TelvarPersonGroup *added = nullptr;
    m_page->slotRefreshList();
    for (const TelvarPersonGroup &g : DAXClientPersonLibManager::instance()->getPersonGroupList())
        if (g.get_group_name() == "Barred visitors")
            added = const_cast<TelvarPersonGroup *>(&g);
    QVERIFY(added);
    QCOMPARE(added->get_parent_id(), 10);
    // The watch list has the code 001006, so its first child gets 001006001.
    QCOMPARE(added->get_code(), std::string("001006001"));
}

void tst_AIPersonManage::deleteGuardsAndReselection()
{
    auto *confirm = m_page->confirmDialog();
    // Answers the confirmation only if it was asked, so the same steps serve for the cases where a
    // guard refuses and for the one where the library is deleted.
    auto deleteSelected = [&] {
        m_page->findChild<QPushButton *>(QStringLiteral("pushButtonDeleteLib"))->click();
        if (confirm->isVisible())
            confirm->shortcutEnter();
    };
    // A leaf that a strategy names stays.
    select(3);
    deleteSelected();
    // Library 3 is named by a strategy and holds persons as well. The tip about the strategy shows
    // that this guard is the first to answer.
    QTRY_COMPARE(tip(), AppLanguageTr::translate("TK_GroupBusy"));
    // Without the strategies it still holds persons, even when a filter empties the page.
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare);
        for (TelvarArchiveCompareParam p : table.all()) {
            // Takes library 3 out of every channel's list. The loop works on a copy of each
            // strategy, so update is needed to store the result.
            for (auto &camera : p.group_map)
                camera.second.erase(std::remove(camera.second.begin(), camera.second.end(), 3), camera.second.end());
            table.update(p);
        }
    });
    TelvarGetArchiveRequestMessage none;
    none.setArchiveName("nobody-has-this-name");
    m_page->slotStartFilterSearch(none);
    // With no rows left on the page, a guard that looked at the shown persons would let the
    // library go. It has to ask about the library's persons without the filter.
    QTRY_VERIFY(m_page->pagePersons().empty());
    deleteSelected();
    QTRY_COMPARE(tip(), AppLanguageTr::translate("TK_PersonBusy"));
    // An empty leaf goes, and the rebuilt tree selects its parent.
    m_page->chips().first()->Delbuttonclicked();
    // Added through the manager and not through the dialog, so the page does not extend any
    // strategy with it. The new leaf is thus free of both guards, and its code 001003002 places it
    // below library 5.
    TelvarAddPersonGroupRequestMessage add;
    TelvarPersonGroup g;
    g.parent_id = 5;
    g.code = "001003002";
    g.group_name = "Night loaders";
    add.setPersonGroup(g);
    TelvarAddPersonGroupResponseMessage added;
    QVERIFY(DAXClientPersonLibManager::instance()->addPersonGroup(add, added));
    // The library was added behind the page's back, so the tree must be read again before select
    // can find its node.
    m_page->slotRefreshList();
    select(added.get_id());
    QSignalSpy deleted(m_page.get(), &AIPersonManage::signalDeleteLib);
    deleteSelected();
    QTRY_COMPARE(deleted.count(), 1);
    QTRY_COMPARE(m_page->libTree()->getCurLibId(), 5);
    // The tree's selection and the library of the person query are separate values, and both have
    // to move to the parent.
    QTRY_COMPARE(m_page->queryLibId(), 5);
}

void tst_AIPersonManage::filterChips()
{
    select(1);
    PersonSearchDlg *dialog = m_page->filterDialog();
    auto *search = m_page->findChild<QPushButton *>(QStringLiteral("pushButtonSearch"));
    // The button works as a switch: the first click opens the panel, the second closes it and the
    // third opens it again for the input below.
    search->click();
    QVERIFY(dialog->isVisible());
    search->click();
    QVERIFY(!dialog->isVisible());
    search->click();
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditName"))->setText(QStringLiteral("a"));
    dialog->findChild<QComboBox *>(QStringLiteral("comboBoxGender"))->setCurrentIndex(2);
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->click();
    // There is one chip for each condition that is set, the name before the gender, and the index
    // used for removing one further down relies on that order.
    QCOMPARE(m_page->chips().size(), 2);
    // The chip's text is a space, the translated field name, a colon and the value.
    const QString nameChip = QLatin1Char(' ') + AppLanguageTr::translate("TK_Name") + QStringLiteral(":a");
    QCOMPARE(m_page->chips().at(0)->findChild<QLabel *>()->text(), nameChip);
    QCOMPARE(m_page->queryRequest().get_gender(), 2);
    QTRY_VERIFY(!m_page->isLoading());
    for (const TelvarArchive &p : m_page->pagePersons())
        QCOMPARE(p.get_gender(), 2);
    m_page->chips().at(1)->Delbuttonclicked();
    QCOMPARE(m_page->chips().size(), 1);
    // Removing the chip puts the field back to -99999, the value of an unset gender, while the
    // name condition remains. Zero would not do, as it can stand in a person's record.
    QCOMPARE(m_page->queryRequest().get_gender(), -99999);
    QCOMPARE(m_page->queryRequest().get_archive_name(), std::string("a"));
    // A name with a special character is refused by the panel.
    search->click();
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditName"));
    name->setText(QStringLiteral("a<b"));
    // Listens only from here, so the earlier accepted search is not counted.
    QSignalSpy started(dialog, &PersonSearchDlg::startFilterSearch);
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->click();
    QCOMPARE(started.count(), 0);
    // The refused text is cleared and the reason appears as the placeholder, which a line edit
    // shows only while it is empty.
    QVERIFY(name->text().isEmpty());
    QVERIFY(!name->placeholderText().isEmpty());
}

void tst_AIPersonManage::libraryRefreshSettings()
{
    // Stored with automatic refresh off, the second period and the lower levels.
    TelvarSetArchiveGroupConfigRequestMessage set;
    // Set through the manager, so the dialog starts with known values that differ from one another
    // in meaning and cannot pass by being the defaults of a fresh form.
    ST_MSGArchiveGroupConfig config;
    config.group_id = 9;
    config.auto_refresh = 0;
    config.refresh_period = 2;
    config.apply_scope = 2;
    set.set_config(config);
    TelvarSetArchiveGroupConfigResponseMessage setResponse;
    QVERIFY(DAXClientAILibSetManager::instance()->setArchiveGroupConfig(set, setResponse));
    select(9);
    m_page->findChild<QPushButton *>(QStringLiteral("pushButtonSetLib"))->click();
    FormLibSet *dialog = m_page->libSetDialog();
    QVERIFY(dialog->isVisible());
    QTRY_VERIFY(!dialog->isWaiting());
    auto *period = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxRefreshTime"));
    QVERIFY(dialog->findChild<QRadioButton *>(QStringLiteral("radioButtonNoRefresh"))->isChecked());
    // The list counts from 0 and the stored period from 1, so period 2 is the entry at index 1.
    QCOMPARE(period->currentIndex(), 1);
    QVERIFY(!period->isEnabled());
    QVERIFY(dialog->findChild<QRadioButton *>(QStringLiteral("radioButtonLowerOrganization"))->isChecked());
    // Saved with refresh off, the greyed period and scope are sent as shown.
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOK"))->click();
    QTRY_VERIFY(!dialog->isVisible());
    // Read back from the server, because the dialog's own controls would look right even if the
    // values had been lost on the way.
    TelvarGetArchiveGroupConfigRequestMessage get;
    get.set_group_id(9);
    TelvarGetArchiveGroupConfigResponseMessage stored;
    QVERIFY(DAXClientAILibSetManager::instance()->getArchiveGroupConfig(get, stored));
    QCOMPARE(stored.get_config().get_refresh_period(), 2);
    QCOMPARE(stored.get_config().get_apply_scope(), 2);
    QCOMPARE(stored.get_config().get_auto_refresh(), 0);
    // Switching automatic refresh on enables the choices and is stored.
    m_page->findChild<QPushButton *>(QStringLiteral("pushButtonSetLib"))->click();
    QTRY_VERIFY(!dialog->isWaiting());
    dialog->findChild<QRadioButton *>(QStringLiteral("radioButtonAutoRefresh"))->click();
    // The choice is usable as soon as the button is clicked, before anything is saved.
    QVERIFY(period->isEnabled());
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOK"))->click();
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY(DAXClientAILibSetManager::instance()->getArchiveGroupConfig(get, stored));
    QCOMPARE(stored.get_config().get_auto_refresh(), 1);
}

// Each row has its own number, because the stored person is looked up by it. The refused rows have
// a single thing wrong with them, so the refusal can be put down to that.
void tst_AIPersonManage::personEditor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("saved");
    QTest::newRow("saved with its picture") << "Tove Lind" << "T-99812" << true << true;
    QTest::newRow("no picture") << "Tove Lind" << "T-99813" << false << false;
    QTest::newRow("empty name") << "" << "T-99814" << true << false;
    QTest::newRow("number of 21") << "Tove Lind" << QString(21, QLatin1Char('7')) << true << false;
    QTest::newRow("special character") << "Tove <i>" << "T-99815" << true << false;
}

void tst_AIPersonManage::personEditor()
{
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(bool, picture);
    QFETCH(bool, saved);
    // The folder and the picture in it are deleted when the function ends, so the function must
    // not return before the upload is through; waiting for the editor's signal sees to that.
    QTemporaryDir dir;
    const QString face = dir.filePath(QStringLiteral("face.jpg"));
    QImage image(200, 240, QImage::Format_RGB32);
    image.fill(QColor(200, 170, 150));
    QVERIFY(image.save(face, "JPG"));
    select(9);
    m_page->findChild<QPushButton *>(QStringLiteral("enterPushButton"))->click();
    FormAddPersonInfo *editor = m_page->personDialog();
    QVERIFY(editor && editor->isVisible());
    QTRY_VERIFY(!editor->isWaiting());
    editor->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->setText(name);
    editor->findChild<QLineEdit *>(QStringLiteral("idcardLineEdit"))->setText(number);
    editor->findChild<QLineEdit *>(QStringLiteral("passwordLineEdit"))->setText(QStringLiteral("4711"));
    if (picture)
        QVERIFY(editor->addPicture(face));
    QSignalSpy added(editor, &FormAddPersonInfo::signalAddPerson);
    editor->findChild<QPushButton *>(QStringLiteral("savePushButton"))->click();
    // A refusal shows at once: the editor is not busy, has sent no signal and stays open. No wait
    // is needed, as nothing was sent.
    if (!saved) {
        QVERIFY(!editor->isBusy());
        QCOMPARE(added.count(), 0);
        QVERIFY(editor->isVisible());
        editor->close();
        return;
    }
    // The limit is longer than the usual one because the picture is uploaded before the person is
    // added.
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, 10000);
    // If no person has the number, the record stays empty and the name comparison fails, where
    // using a null result would crash the run.
    SimAiPerson stored;
    m_fixture->sim().runTables([&](SimTables &store) {
        if (const SimAiPerson *p = store.table<SimAiPerson>(simcollection::kAiPerson).findFirst(
                    [&](const SimAiPerson &p) { return p.person.get_certificate_no() == number.toStdString(); }))
            stored = *p;
    });
    QCOMPARE(QString::fromStdString(stored.person.get_name()), name);
    QCOMPARE(stored.person.get_archive_group_id(), 9);
    QCOMPARE(int(stored.faces.size()), 1);
    // The record holds a path relative to the files folder. The file must be there too, since a
    // stored path alone does not prove that the upload arrived.
    QVERIFY(QFileInfo::exists(m_fixture->dataDir() + QStringLiteral("/files/") + QString::fromStdString(stored.faces.front())));
    QCOMPARE(stored.access.get_password(), std::string("4711"));
    // Editing shows no password, and saving with it empty keeps the stored one.
    m_page->slotGoToPage(1, 50);
    QTRY_VERIFY(!m_page->isLoading());
    m_page->slotOperatorButtonClicked(ZNOperatorEdit, QString::number(stored.get_id()));
    QVERIFY(editor->isVisible());
    QTRY_VERIFY(!editor->isWaiting());
    QVERIFY(editor->findChild<QLineEdit *>(QStringLiteral("passwordLineEdit"))->text().isEmpty());
    // The stored picture is back in the editor, so the changed name can be saved without choosing
    // a picture again.
    QCOMPARE(editor->pictureCount(), 1);
    editor->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->setText(QStringLiteral("Tove Lind-Holm"));
    QSignalSpy modified(editor, &FormAddPersonInfo::signalModifyPerson);
    editor->findChild<QPushButton *>(QStringLiteral("savePushButton"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(modified.count(), 1, 10000);
    m_fixture->sim().runTables([&](SimTables &store) {
        stored = *store.table<SimAiPerson>(simcollection::kAiPerson).find(stored.get_id());
    });
    QCOMPARE(stored.person.get_name(), std::string("Tove Lind-Holm"));
    QCOMPARE(stored.access.get_password(), std::string("4711"));
}

void tst_AIPersonManage::personEditorWaitsForNoAnswer_data()
{
    QTest::addColumn<bool>("add");
    QTest::addColumn<QByteArray>("op");
    QTest::addColumn<QString>("number");
    QTest::newRow("add") << true << QByteArray("TelvarAddPersonRequestMessage") << QStringLiteral("U-4401");
    // Holds back the request that comes before the upload, so the busy state is tested at the
    // start of the save as well as at its end.
    QTest::newRow("upload name") << true << QByteArray("TelvarFileUploadNameRequestMessage") << QStringLiteral("U-4403");
    QTest::newRow("modify") << false << QByteArray("TelvarModifyPersonRequestMessage") << QString();
}

void tst_AIPersonManage::personEditorWaitsForNoAnswer()
{
    QFETCH(bool, add);
    QFETCH(QByteArray, op);
    QFETCH(QString, number);
    QTemporaryDir dir;
    const QString face = dir.filePath(QStringLiteral("face.jpg"));
    QImage image(200, 240, QImage::Format_RGB32);
    image.fill(QColor(190, 160, 140));
    QVERIFY(image.save(face, "JPG"));
    select(9);
    QVERIFY(!m_page->pagePersons().empty());
    // A copy, because the page may replace its list of persons once the change is saved, and the
    // id is still needed afterwards.
    const TelvarArchive first = m_page->pagePersons().front();
    // The choices come late: the editor is there at once, and saves only
    // once they are in; an edited person's type is chosen when they come.
    m_fixture->sim().injectFault({"TelvarGetPersonTypeRequestMessage", SimFault::Delay, 400, 1});
    // Both lists are held back, and the editor counts as waiting until the two of them have
    // arrived.
    m_fixture->sim().injectFault({"TelvarGetPersonGroupListRequestMessage", SimFault::Delay, 400, 1});
    FormAddPersonInfo *editor = openPersonEditor(add, face, number);
    QVERIFY(editor);
    QVERIFY(editor->isWaiting());
    auto *save = editor->findChild<QPushButton *>(QStringLiteral("savePushButton"));
    auto *types = editor->findChild<QComboBox *>(QStringLiteral("comboBoxType"));
    QVERIFY(!save->isEnabled());
    // Enter must respect the same lock as the disabled button, since it reaches the save by
    // another way.
    editor->shortcutEnter();
    QVERIFY(!editor->isBusy());
    QTRY_VERIFY(!editor->isWaiting());
    QVERIFY(save->isEnabled());
    QCOMPARE(editor->findChild<QComboBox *>(QStringLiteral("libComboBox"))->currentText(), QStringLiteral("Contractors"));
    if (!add)
        QCOMPARE(types->currentData().toInt(), first.get_archive_type_code());

    QSignalSpy done(editor, add ? &FormAddPersonInfo::signalAddPerson : &FormAddPersonInfo::signalModifyPerson);
    m_fixture->sim().injectFault({op, SimFault::Delay, 500, 1});
    save->click();
    // The picture's upload name is asked at once, the add or modify after the
    // upload; either way the editor is back in the event loop: still open,
    // busy, and deaf to a second save or a cancel.
    QTRY_VERIFY_WITH_TIMEOUT(ClientRequest::pendingCount(editor) > 0, 10000);
    QVERIFY(editor->isBusy());
    QVERIFY(editor->isVisible());
    QVERIFY(!save->isEnabled());
    QCOMPARE(done.count(), 0);
    editor->shortcutEnter();
    editor->shortcutClose();
    QVERIFY(editor->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 10000);
    QVERIFY(!editor->isVisible());
    QVERIFY(!editor->isBusy());
    // A new person is found by its number, an edited one by the id remembered at the start.
    SimAiPerson stored;
    m_fixture->sim().runTables([&](SimTables &store) {
        if (const SimAiPerson *p = store.table<SimAiPerson>(simcollection::kAiPerson).findFirst([&](const SimAiPerson &p) {
                return add ? p.person.get_certificate_no() == number.toStdString() : p.get_id() == first.get_id();
            }))
            stored = *p;
    });
    QCOMPARE(stored.person.get_archive_group_id(), 9);
    if (add)
        QCOMPARE(stored.person.get_name(), std::string("Uno Sent"));
    else
        QCOMPARE(stored.person.get_address(), std::string("late remark"));
}

void tst_AIPersonManage::personEditorShowsARefusal_data()
{
    QTest::addColumn<bool>("add");
    QTest::addColumn<QByteArray>("op");
    QTest::addColumn<QString>("failed");
    QTest::newRow("add") << true << QByteArray("TelvarAddPersonRequestMessage") << QStringLiteral("TK_AddFailed");
    QTest::newRow("modify") << false << QByteArray("TelvarModifyPersonRequestMessage")
                            << QStringLiteral("TK_ModifyFailed");
}

void tst_AIPersonManage::personEditorShowsARefusal()
{
    QFETCH(bool, add);
    QFETCH(QByteArray, op);
    QFETCH(QString, failed);
    QTemporaryDir dir;
    const QString face = dir.filePath(QStringLiteral("face.jpg"));
    QImage image(200, 240, QImage::Format_RGB32);
    image.fill(QColor(180, 150, 130));
    QVERIFY(image.save(face, "JPG"));
    select(9);
    // Uses a number of its own, so the person stored by the second try does not collide with those
    // of the other editor cases.
    FormAddPersonInfo *editor = openPersonEditor(add, face, QStringLiteral("U-4402"));
    QVERIFY(editor);
    QTRY_VERIFY(!editor->isWaiting());
    QSignalSpy done(editor, add ? &FormAddPersonInfo::signalAddPerson : &FormAddPersonInfo::signalModifyPerson);
    m_fixture->sim().injectFault({op, SimFault::ErrorCode, TelvarError::NoRight, 1});
    auto *save = editor->findChild<QPushButton *>(QStringLiteral("savePushButton"));
    save->click();
    const QString expected = AppLanguageTr::translate(failed.toLatin1().constData())
                             + ClientRequestError(TelvarError::NoRight).text();
    // For a new person the refusal comes only after the picture's upload, hence the longer limit.
    QTRY_COMPARE_WITH_TIMEOUT(tipOf(editor), expected, 10000);
    QVERIFY(!editor->isBusy());
    QVERIFY(editor->isVisible());
    QVERIFY(save->isEnabled());
    QCOMPARE(done.count(), 0);
    // The form keeps what was typed, and the next try goes through.
    if (add)
        QCOMPARE(editor->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->text(), QStringLiteral("Uno Sent"));
    // Nothing is typed again: the picture and texts already in the form have to be enough for the
    // second save.
    save->click();
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 10000);
    QVERIFY(!editor->isVisible());
}

// A fault kind of 0 means that none is set. The last column tells whether the cards are left with
// a built-in picture.
void tst_AIPersonManage::cardMode_data()
{
    QTest::addColumn<int>("faultKind");
    QTest::addColumn<int>("faultValue");
    QTest::addColumn<bool>("unloaded");
    QTest::newRow("pictures arrive") << 0 << 0 << false;
    QTest::newRow("pictures late") << 5 << 30 << false;
    QTest::newRow("pictures fail") << 2 << -1205 << true;
}

void tst_AIPersonManage::cardMode()
{
    QFETCH(int, faultKind);
    QFETCH(int, faultValue);
    QFETCH(bool, unloaded);
    // Empties the registry folder in the cache location, so that no file left there by an earlier
    // row can stand in for a transfer that this row delays or fails.
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/registry")).removeRecursively();
    if (faultKind)
        fault("TelvarFileOpenRequestMessage", faultKind, faultValue);
    select(6);
    personPage()->findChild<QPushButton *>(QStringLiteral("marginPushButton"))->click();
    QTRY_VERIFY(!m_page->isLoading());
    // Each row deletes one person of library 6 for good, so that library has to hold at least as
    // many persons as there are rows.
    const int persons = int(m_page->pagePersons().size());
    QVERIFY(persons > 0);
    // Every person gets a card, even when the picture fails. A card that only came with its
    // picture would leave the failing row short.
    QTRY_COMPARE_WITH_TIMEOUT(m_page->cards().size(), persons, 20000);
    for (Piclab *card : m_page->cards())
        QCOMPARE(card->picurl().startsWith(QLatin1Char(':')), unloaded);
    // A picture of a person no longer on the page adds nothing, nor a second one.
    TelvarPersonFaceInfo gone;
    gone.personId = 999999;
    gone.picPath = "faces/seed_1_0.jpg";
    m_page->slotAddWidget(&gone);
    // This person is on the page and already has a card, so a second picture must not make another
    // one.
    TelvarPersonFaceInfo again;
    again.personId = m_page->pagePersons().front().get_id();
    again.picPath = "faces/seed_1_0.jpg";
    m_page->slotAddWidget(&again);
    QCOMPARE(m_page->cards().size(), persons);
    // Checked cards are what the delete button asks to delete.
    m_page->cards().first()->setCheck(true);
    m_page->findChild<QPushButton *>(QStringLiteral("deletePushButton"))->click();
    QVERIFY(m_page->confirmDialog()->isVisible());
    // Closing the question instead of confirming it leaves the person in place, which the second
    // round below needs.
    m_page->confirmDialog()->shortcutClose();
    // Confirmed, the person goes, and the pages that show persons hear of it.
    const int doomed = m_page->pagePersons().front().get_id();
    QSignalSpy deleted(DAXClientPersonLibManager::instance(), &DAXClientPersonLibManager::personDeleted);
    m_page->cards().first()->setCheck(true);
    m_page->findChild<QPushButton *>(QStringLiteral("deletePushButton"))->click();
    QVERIFY(m_page->confirmDialog()->isVisible());
    m_page->confirmDialog()->shortcutEnter();
    // wait only sees signals sent from now on, so the answer must come through the event loop and
    // not while shortcutEnter is still running.
    QVERIFY(deleted.wait(10000));
    m_fixture->sim().runTables([&](SimTables &store) {
        // Inside the lambda a failed check returns from the lambda only; it is still recorded as a
        // failure of the case.
        QVERIFY(!store.table<SimAiPerson>(simcollection::kAiPerson).find(doomed));
    });
    QTRY_VERIFY(!m_page->isLoading());
    personPage()->findChild<QPushButton *>(QStringLiteral("listPushButton"))->click();
    // Going back to the list removes the cards at once, without waiting for an answer.
    QCOMPARE(m_page->cards().size(), 0);
}

namespace {
// Keeps the transfer states it receives.
class StateSink : public QObject
{
public:
    QList<std::tuple<int, int, bool, void *>> states; // file, error code, ended, user data
    bool event(QEvent *e) override
    {
        // Picks the transfer events by their class and marks them as handled; everything else goes
        // on to QObject, which needs its own events.
        if (auto *s = dynamic_cast<FileTransStateEvent *>(e)) {
            states << std::make_tuple(s->getFileIndex(), s->getErrorCode(), s->isEnded(), s->getUserData());
            return true;
        }
        return QObject::event(e);
    }
};
} // namespace

void tst_AIPersonManage::refusedTransferEndsEachFile()
{
    // A task the transfer thread refuses (no connection) still ends each of
    // its files, so a page waiting for them can free what it handed over.
    StateSink sink;
    // Only the address matters: it has to come back unchanged with each file, since that is how a
    // receiver knows what to free.
    int userData = 0;
    QList<TransFile> files{TransFile{QStringLiteral("/tmp/a.jpg"), QStringLiteral("faces/a.jpg")},
                           TransFile{QStringLiteral("/tmp/b.jpg"), QStringLiteral("faces/b.jpg")}};
    TransFileTask task;
    task.setTaskInfo(0, files, TransDownload, &sink, &userData, 0);
    // The refusal is told twice, by the return value of -1 and by one event for each file. Code
    // that frees its data on the events must not do so again because of the return value.
    QCOMPARE(FileTransThread::instance()->addTransTask(task), -1);
    // The events are delivered by the event loop, which this wait keeps running. The sink is a
    // local object and lives until both have arrived.
    QTRY_COMPARE(sink.states.size(), 2);
    // Files are numbered from 1, so the two states carry 1 and 2, each ended, with the error
    // -99999 and the same user data.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(sink.states.at(i), std::make_tuple(i + 1, -99999, true, static_cast<void *>(&userData)));
}

// Supplies main with an application object, which the widgets need. The include below it is
// required because a class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(tst_AIPersonManage)
#include "tst_aipersonmanage.moc"
