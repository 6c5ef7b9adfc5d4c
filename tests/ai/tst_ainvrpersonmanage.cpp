// The recorder person page against the demo simulator: the tree of online
// face-analysis recorders built from answers in whatever order they come and
// without the answers of an older build; nodes carrying their libraries as
// lists; page clamps and row numbers; the end of a transfer, the guard when
// the batches never come and batches of no query of the page; cards; the
// library dialog's name rules and its add, rename and delete with their log
// entries; deleting persons; the side bar of page 30.

#include "ai/facemanagement.h"
#include "ai/models/nvrpersonlistmodel.h"
#include "ai/kit/formaddpersoninfo.h"
#include "ai/recorder/ainvrexportpersons.h"
#include "clientlib/ai/daxclientnvrlibmanager.h"
#include "clientlib/widgets/filechooser.h"
#include "ai/recorder/ainvraddlibwidget.h"
#include "ai/recorder/ainvrlibtreeview.h"
#include "ai/recorder/ainvrpersonmanage.h"
#include "ai/recorder/nvrpersonentries.h"
#include "clientlib/core/clientsession.h"
#include "ai/ailogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/zntablemodel.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/sidebarwidget.h"
#include "message/usermessages.h"
#include "clientlib/core/clientrequest.h"
#include "message/aiimportmessages.h"
#include "message/aimessages.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/user.h"
#include "sim/records/ainvrrecords.h"
#include "sim/store/simtable.h"
#include "tests/support/quiet.h"
#include "tests/support/messagedialog.h"
#include "tests/support/simfixture.h"
#include "tests/support/tablebuttons.h"
#include "tests/support/testenvironment.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <algorithm>
#include <memory>

namespace {

// The simulator finds the request a fault is meant for by its message name. This is the question
// for a recorder's libraries, sent while the tree is built.
const char *const kLibraryOp = "TelvarGetNvrLibGroupRequestMessage";
// The query for persons. The page's own loading and the export both use it, so a fault on it hits
// whichever is sent first.
const char *const kPersonOp = "TelvarGetArchiveRequestMessage";

} // namespace

// One simulator serves the whole run, while init() makes a new page for each test and waits until
// its tree and first page are loaded. The store is not put back in between: libraries and persons
// added, renamed or deleted by one test are there for the next, so tests compare with counts taken
// just before an action. Tests act on the page's own widgets, wait for pageLoaded or retry, and
// then look at the page, at the simulator's tables and at its operation log.
class tst_AINVRPersonManage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void treeListsOnlineFaceRecordersOnly();
    void nodesCarryLibrariesAsLists();
    void treeFromAnswersInAnyOrder();
    void rebuildDropsStaleAnswers();
    void contextMenuByNodeKind();
    void pageClamps_data();
    void pageClamps();
    void libraryWithHashIsQueried();
    void everyChoiceLoadsItsFirstPage();
    void guardEndsATransferWithoutBatches();
    void batchesOfNoQueryAreDropped();
    void cardMode();
    void libraryNameRules_data();
    void libraryNameRules();
    void libraryAddRenameDelete();
    void renameRefusesAnotherLibrarysName();
    void deletePersons();
    void sideBarSwitchesToTheRecorderPage();
    void addPersonWithThatRecordersChoices();
    void modifyPersonKeepsItsKey();
    void refusedSaveKeepsTheInput();
    void newPersonFromAPicture();
    void exportReadBack();
    void exportEndsOnceWhenTheRecorderFallsSilent();
    void exportTemplate();
    void importIntoTheRecorderAndCopyTheResult();

private:
    // Makes the simulator mistreat the next requests of one kind; cleanup() takes the fault away
    // again.
    void fault(const char *op, int kind, int value, int count);
    // The text the page shows at the moment, or an empty string when no tip is visible.
    QString tip() const;
    NvrLibNode recorderNamed(const QString &name) const;
    NvrLibNode libraryNamed(const QString &name) const;
    // Chooses a node by a real click and returns once its persons are loaded.
    void selectAndWait(const NvrLibNode &node);
    // Path of a small picture made on first use and shared by the tests that add persons.
    QString facePicture();
    QList<SimNvrPerson> personsOf(int deviceId);
    // Rows of the active sheet as texts, without the empty cells at their ends; an empty list when
    // the file could not be read.
    QList<QStringList> readBack(const QString &path);
    QTemporaryDir m_dir;
    QList<TelvarOperationLog> logsOf(int type);
    int personCount(int deviceId);

    // Declared before the page, so that on destruction the page goes first and the server it talks
    // to last.
    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<AINVRPersonManage> m_page;
};

void tst_AINVRPersonManage::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    // Signing in gives the client its session. The helpers below send with that session's handle
    // instead of keeping one of their own.
    QVERIFY(m_fixture->signIn());
}

void tst_AINVRPersonManage::cleanupTestCase()
{
    m_fixture.reset();
}

// The waits form a chain: the recorders have answered, one of them is chosen, its first page is
// loaded. A test that began earlier could find a leftover load in its own spies and take it for
// the one it caused.
void tst_AINVRPersonManage::init()
{
    m_page.reset(new AINVRPersonManage);
    m_page->resize(1336, 842);
    m_page->reloadPage();
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QTRY_COMPARE(m_page->libTree()->pendingRecorders(), 0);
    // The first recorder to answer is chosen and its first page loaded.
    QTRY_VERIFY(m_page->currentNode().isValid());
    QTRY_VERIFY(!m_page->isLoading());
}

// Runs even when a test stopped at a failed check, so a fault that was not used up does not reach
// the next test. The answer is not looked at here.
void tst_AINVRPersonManage::cleanup()
{
    TelvarSimControlRequestMessage req;
    req.set_action("clear_faults");
    TelvarSimControlResponseMessage resp;
    DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), req, resp);
    m_page.reset();
}

// What kind does shows in its use: 2 makes the request fail with the error code given as value, 3
// leaves it without an answer. count limits how many requests are hit. A refused control request
// is recorded as a failure, though the calling test goes on.
void tst_AINVRPersonManage::fault(const char *op, int kind, int value, int count)
{
    TelvarSimControlRequestMessage req;
    req.set_action("fault");
    req.set_target_op(op);
    req.set_fault(kind);
    req.set_value(value);
    req.set_count(count);
    TelvarSimControlResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), req, resp), 0);
}

QString tst_AINVRPersonManage::tip() const
{
    // Direct children alone are searched, because the page's dialogs have a label of the same name
    // for their own tips.
    const auto *label = m_page->findChild<QLabel *>(QStringLiteral("labelBaseTips"), Qt::FindDirectChildrenOnly);
    return label && label->isVisible() ? label->text() : QString();
}

// A recorder's uid is its place in the order of the answers, written with three digits: the first
// is "001". As that order can change from run to run, tests look recorders up by name. An unknown
// name gives a default node, for which isValid() is false.
NvrLibNode tst_AINVRPersonManage::recorderNamed(const QString &name) const
{
    for (int i = 1; i <= m_page->libTree()->recorderCount(); ++i) {
        const NvrLibNode n = m_page->libTree()->nodeOf(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
        if (n.node.name == name)
            return n;
    }
    return {};
}

// A library's uid is its recorder's uid followed by its own three-digit place, so the second
// library of the first recorder is "001002". The recorders are gone through in order and the first
// library of that name is returned. The result is a copy of the node; after a rebuild of the tree
// it has to be looked up again.
NvrLibNode tst_AINVRPersonManage::libraryNamed(const QString &name) const
{
    for (int i = 1; i <= m_page->libTree()->recorderCount(); ++i) {
        const QString uid = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        const NvrLibNode recorder = m_page->libTree()->nodeOf(uid);
        for (int l = 1; l <= recorder.libraryNames.size(); ++l) {
            const NvrLibNode n = m_page->libTree()->nodeOf(uid + QStringLiteral("%1").arg(l, 3, 10, QLatin1Char('0')));
            if (n.node.name == name)
                return n;
        }
    }
    return {};
}

void tst_AINVRPersonManage::selectAndWait(const NvrLibNode &node)
{
    QVERIFY(node.isValid());
    // Made before the click, so a load that ends within the click is not missed.
    QSignalSpy loaded(m_page.get(), &AINVRPersonManage::pageLoaded);
    // Clicked where the tree draws it.
    ZNTreeView *view = m_page->libTree()->getTreeView();
    const QModelIndex index = view->indexOfUid(node.node.uid);
    QVERIFY(index.isValid());
    view->scrollTo(index);
    const QRect rect = view->visualRect(index);
    // The click goes to a position, not to a node. If the row were still outside the viewport it
    // would land on nothing or on another row, so the position is checked first.
    QVERIFY(!rect.isEmpty() && view->viewport()->rect().contains(rect.center()));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    // QSignalSpy::wait() sees just what comes while it waits. A load that ended during the click
    // is covered by the count, a later one by the wait.
    QVERIFY(loaded.count() == 1 || loaded.wait(10000));
    QVERIFY(!m_page->isLoading());
}

// Read from the simulator's table, not through the client, so it shows what was really stored.
// Entries keep the order of the table; the tests take last() as the newest.
QList<TelvarOperationLog> tst_AINVRPersonManage::logsOf(int type)
{
    QList<TelvarOperationLog> found;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<TelvarOperationLog>(simcollection::kOperationLog).forEach([&](const TelvarOperationLog &e) {
            if (e.get_log_type() == type)
                found.append(e);
        });
    });
    return found;
}

// Counts over all libraries of the recorder, with or without the page showing them.
int tst_AINVRPersonManage::personCount(int deviceId)
{
    int n = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimNvrPerson>(simcollection::kNvrPerson).forEach([&](const SimNvrPerson &p) {
            n += p.get_device_id() == deviceId ? 1 : 0;
        });
    });
    return n;
}

void tst_AINVRPersonManage::treeListsOnlineFaceRecordersOnly()
{
    AINVRLibTreeView *tree = m_page->libTree();
    QCOMPARE(tree->recorderCount(), 2);
    QStringList names;
    for (int i = 1; i <= 2; ++i)
        names << tree->nodeOf(QStringLiteral("00%1").arg(i)).node.name;
    // Sorted because the recorders stand in the order of their answers, which this test does not
    // prescribe.
    names.sort();
    // Neither the offline Warehouse recorder nor the Yard recorder without
    // face analysis.
    QCOMPARE(names, (QStringList{QStringLiteral("Gate Recorder"), QStringLiteral("Main Hall Recorder")}));
    const NvrLibNode hall = recorderNamed(QStringLiteral("Main Hall Recorder"));
    QCOMPARE(hall.libraryNames,
             (QStringList{QStringLiteral("Hall staff"), QStringLiteral("Speakers"), QStringLiteral("Guests #2")}));
    // Names and ids are two lists kept in step: the id at a position belongs to the name at the
    // same position.
    QCOMPARE(hall.libraryIds.size(), 3);
    // The third library of the hall, reached by its uid. Its node has the recorder's device id and
    // lists of a single entry, the third id of the recorder's list.
    const NvrLibNode guests = tree->nodeOf(hall.node.uid + QStringLiteral("003"));
    QCOMPARE(guests.node.name, QStringLiteral("Guests #2"));
    QCOMPARE(guests.deviceId(), hall.deviceId());
    QCOMPARE(guests.libraryIds, QList<int>{hall.libraryIds.at(2)});
    QVERIFY(tree->getTreeView()->indexOfUid(guests.node.uid).isValid());
    // The buttons follow the recorders found.
    for (QPushButton *b : m_page->commandButtons())
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
}

// Builds the nodes without a server. Recorder number 2 with three libraries gives four nodes: the
// recorder "002" with all names and ids, then "002001" to "002003" with one each. The names
// contain "#" on purpose: as lists they need no separator, so "y#z" stays one name.
void tst_AINVRPersonManage::nodesCarryLibrariesAsLists()
{
    const QList<NvrLibNode> nodes = AINVRLibTreeView::nodesOf(
            2, 17, QStringLiteral("R#1"), {QStringLiteral("x"), QStringLiteral("y#z"), QStringLiteral("w")}, {4, 7, 9});
    QCOMPARE(nodes.size(), 4);
    QCOMPARE(nodes[0].node.uid, QStringLiteral("002"));
    QCOMPARE(nodes[0].node.type, NodeTypeRecorder);
    QCOMPARE(nodes[0].libraryNames, (QStringList{QStringLiteral("x"), QStringLiteral("y#z"), QStringLiteral("w")}));
    QCOMPARE(nodes[0].libraryIds, (QList<int>{4, 7, 9}));
    // The second library: its uid is made of recorder 2 and place 2, node.id is the device id 17,
    // and of the ids 4, 7 and 9 it gets the second.
    QCOMPARE(nodes[2].node.uid, QStringLiteral("002002"));
    QCOMPARE(nodes[2].node.type, NodeTypePersonGroup);
    QCOMPARE(nodes[2].node.id, 17);
    QCOMPARE(nodes[2].libraryNames, QStringList{QStringLiteral("y#z")});
    QCOMPARE(nodes[2].libraryIds, QList<int>{7});
}

void tst_AINVRPersonManage::treeFromAnswersInAnyOrder()
{
    // The first recorder's question fails: the second recorder's answer is
    // the first to come and takes the first uid and the selection.
    fault(kLibraryOp, 2, TelvarError::DeviceUnreachable, 1);
    AINVRLibTreeView *tree = m_page->libTree();
    // The spies are made after init() has built its tree, so they count the rebuild alone.
    QSignalSpy warnings(tree, &AINVRLibTreeView::showWarningMessage);
    QSignalSpy selected(tree, &AINVRLibTreeView::signalLibSelected);
    // The fault is set for one request, so of the two recorders asked by this rebuild one fails
    // and one answers.
    m_page->reloadPage();
    QTRY_COMPARE(tree->pendingRecorders(), 0);
    QCOMPARE(tree->recorderCount(), 1);
    // One warning for the recorder that failed and one selection for the one that answered; the
    // failure must not cause a second selection.
    QCOMPARE(warnings.count(), 1);
    QCOMPARE(selected.count(), 1);
    const NvrLibNode first = tree->nodeOf(QStringLiteral("001"));
    QVERIFY(first.isRecorder());
    QCOMPARE(selected.first().first().value<NvrLibNode>().node.uid, QStringLiteral("001"));
    // A recorder that fails takes no number. The other one is "001" although it was asked second,
    // and nothing stands at "002".
    QVERIFY(!tree->nodeOf(QStringLiteral("002")).isValid());
}

// Starts two builds in a row with no event loop between them, so answers to the first arrive when
// the second is already the current one. They have to be told apart by their build, since both ask
// the same recorders.
void tst_AINVRPersonManage::rebuildDropsStaleAnswers()
{
    AINVRLibTreeView *tree = m_page->libTree();
    fault(kLibraryOp, 1, 200, -1);
    QSignalSpy added(tree, &AINVRLibTreeView::recorderAdded);
    tree->initLibTree();
    tree->initLibTree();
    QTRY_COMPARE(tree->pendingRecorders(), 0);
    // Only the second build's two answers made nodes.
    QCOMPARE(added.count(), 2);
    QCOMPARE(tree->recorderCount(), 2);
    // Looks at the model the view draws, as a recorder could be counted once and still be listed
    // twice.
    QCOMPARE(tree->getTreeView()->itemModel()->rowCount(), 2);
}

void tst_AINVRPersonManage::contextMenuByNodeKind()
{
    AINVRLibTreeView *tree = m_page->libTree();
    const NvrLibNode recorder = tree->nodeOf(QStringLiteral("001"));
    // A recorder can be neither renamed nor deleted from the tree, so it offers no actions.
    QVERIFY(tree->menuActionsFor(recorder).isEmpty());
    // Both demo recorders have libraries, so "001001" exists whichever of them answered first.
    const QList<QAction *> actions = tree->menuActionsFor(tree->nodeOf(QStringLiteral("001001")));
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->objectName(), QStringLiteral("actionEditLib"));
    QCOMPARE(actions[1]->objectName(), QStringLiteral("actionDeleteLib"));
}

// A page below 1 resets both values: page 0 with size 5 asks for page 1 of 20 although 5 alone
// would be allowed. With a valid page just the size is corrected, so 50 and -1 become 20 and 7
// stays 7.
void tst_AINVRPersonManage::pageClamps_data()
{
    QTest::addColumn<int>("pageNum");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("askedPage");
    QTest::addColumn<int>("askedSize");
    QTest::newRow("page 0 asks page 1 of 20") << 0 << 5 << 1 << 20;
    QTest::newRow("size 50 asks 20") << 2 << 50 << 2 << 20;
    QTest::newRow("size -1 asks 20") << 3 << -1 << 3 << 20;
    QTest::newRow("size 7 kept") << 4 << 7 << 4 << 7;
}

void tst_AINVRPersonManage::pageClamps()
{
    QFETCH(int, pageNum);
    QFETCH(int, pageSize);
    QFETCH(int, askedPage);
    QFETCH(int, askedSize);
    const NvrLibNode hall = recorderNamed(QStringLiteral("Main Hall Recorder"));
    // Chosen first and waited for, so the spy made afterwards sees the load of slotGoToPage()
    // alone.
    selectAndWait(hall);
    QSignalSpy loaded(m_page.get(), &AINVRPersonManage::pageLoaded);
    m_page->slotGoToPage(pageNum, pageSize);
    QVERIFY(loaded.wait(10000));
    // The query that was sent is compared, not the arguments given, which is where the clamps
    // show.
    QCOMPARE(m_page->lastQuery().get_page_no(), askedPage);
    QCOMPARE(m_page->lastQuery().get_page_size(), askedSize);
    // Choosing a recorder queries all its libraries at once, here the three of the hall.
    QCOMPARE(int(m_page->lastQuery().get_nvr_group_info_list().size()), 3);
    // The hall holds well over 4 pages of 20.
    QCOMPARE(m_page->personModel()->rowCount(), askedSize);
    ZNTableView *table = m_page->table();
    QCOMPARE(table->getRowCount(), askedSize);
    // Row numbers run on across pages: page 4 of 7 starts at 3 * 7 + 1 = 22 and ends at 28, page 2
    // of 20 goes from 21 to 40.
    const int first = (askedPage - 1) * askedSize + 1;
    QCOMPARE(table->getTableData(0, 0).text, QString::number(first));
    QCOMPARE(table->getTableData(askedSize - 1, 0).text, QString::number(first + askedSize - 1));
    // The key of a table row is the person's number. Other tests use it to find a person's row
    // again.
    QCOMPARE(table->getTableData(0, 0).key,
             QString::fromStdString(m_page->personModel()->persons().front().get_person_no()));
}

// The library's name contains "#", the character a joined list would be split at. The query has to
// carry the name whole, or it would find no library or the wrong one.
void tst_AINVRPersonManage::libraryWithHashIsQueried()
{
    const NvrLibNode guests = libraryNamed(QStringLiteral("Guests #2"));
    selectAndWait(guests);
    // No tip means that the recorder accepted the query; a failed one would be told here.
    QVERIFY(tip().isEmpty());
    // Without rows the loop below would pass without having compared a single person.
    QVERIFY(m_page->personModel()->rowCount() > 0);
    for (const ST_MSGNvrPersonIndex &p : m_page->personModel()->persons())
        QCOMPARE(p.get_lib_name(), std::string("Guests #2"));
    QCOMPARE(m_page->findChild<QLabel *>(QStringLiteral("libName"))->text(), QStringLiteral("Guests #2"));
    QVERIFY(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonDeleteLib"))->isVisible());
}

void tst_AINVRPersonManage::everyChoiceLoadsItsFirstPage()
{
    const NvrLibNode staff = libraryNamed(QStringLiteral("Hall staff"));
    selectAndWait(staff);
    // Remembered for the second choice: the same node has to bring the same number of rows,
    // neither none nor twice as many.
    const int rows = m_page->personModel()->rowCount();
    QVERIFY(rows > 0);
    // The same node again loads again: no repeat filter by name.
    selectAndWait(staff);
    QCOMPARE(m_page->personModel()->rowCount(), rows);
    // The delete button belongs to a library. It is there for "Hall staff" and goes away when the
    // recorder itself is chosen.
    QVERIFY(!m_page->findChild<QPushButton *>(QStringLiteral("pushButtonDeleteLib"))->isHidden());
    selectAndWait(recorderNamed(QStringLiteral("Main Hall Recorder")));
    QVERIFY(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonDeleteLib"))->isHidden());
}

void tst_AINVRPersonManage::guardEndsATransferWithoutBatches()
{
    // Short, so the guard ends the load well within the three seconds waited for below.
    m_page->setGuardInterval(300);
    // The answer and its batches never come.
    fault(kPersonOp, 3, 0, 1);
    QSignalSpy loaded(m_page.get(), &AINVRPersonManage::pageLoaded);
    m_page->slotGoToPage(1, 20);
    // Loading starts with the call itself, before any answer could have come.
    QVERIFY(m_page->isLoading());
    QVERIFY(loaded.wait(3000));
    // The guard ends the load exactly once, with an empty model and an empty table; no rows of the
    // page before may stay behind under the new query.
    QCOMPARE(loaded.count(), 1);
    QVERIFY(!m_page->isLoading());
    QCOMPARE(m_page->personModel()->rowCount(), 0);
    QCOMPARE(m_page->table()->getRowCount(), 0);
    // The tip is put together in the same way as by the page: the general message followed by the
    // text for the error code.
    const QString expected = AppLanguageTr::translate("TK_GetPersonFailed")
                             + DAXErrorCodeTranslator::getErrorString(-4010);
    QCOMPARE(tip(), expected);
    // The dropped request was given up with the page: its own time-out,
    // later, finds nothing to tell.
    QCOMPARE(ClientRequest::pendingCount(m_page.get()), 0);
    // Delivers what is still queued. A second end of the same load would show up here as another
    // pageLoaded.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(loaded.count(), 1);
    // The next query is answered as usual.
    m_page->setGuardInterval(AINVRPersonManage::kGuardMs);
    m_page->slotGoToPage(1, 20);
    // The earlier load is already in the spy, but wait() needs a new signal, so this is the end of
    // the new query.
    QVERIFY(loaded.wait(10000));
    QVERIFY(m_page->personModel()->rowCount() > 0);
}

// A batch is pushed without a question from the page. It names the page's current recorder, so the
// device cannot be the reason for dropping it; what is missing is a query it belongs to.
void tst_AINVRPersonManage::batchesOfNoQueryAreDropped()
{
    const int rows = m_page->personModel()->rowCount();
    QVERIFY(rows > 0);
    TelvarNvrArchivesDownloadNotifyMessage n;
    n.set_device_id(m_page->currentNode().deviceId());
    ST_MSGNvrPersonIndex stray;
    stray.set_person_name("Stray");
    stray.set_person_no("S-1");
    n.persons.push_back(stray);
    // Listens at the manager that passes the batches on, not at the page. Its signal proves that
    // the batch has reached the client, so that unchanged rows are not just the result of looking
    // too early.
    QSignalSpy pushed(DAXClientNvrLibManager::instance(), &DAXClientNvrLibManager::signalNvrArchivesDownloadNotifyMessage);
    TelvarSimControlRequestMessage req;
    req.set_action("notify");
    // The simulator sends any notice it is given by name, with the body in the encoding of the
    // real message.
    req.set_notify_op("TelvarNvrArchivesDownloadNotifyMessage");
    req.set_notify_body(n.toCbor());
    TelvarSimControlResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), req, resp), 0);
    // The notice can arrive while the control request is still waiting for its answer, hence the
    // look at the count first.
    QVERIFY(pushed.count() == 1 || pushed.wait(5000));
    // Both are checked: the model that holds the persons and the table that shows them.
    QCOMPARE(m_page->personModel()->rowCount(), rows);
    QCOMPARE(m_page->table()->getRowCount(), rows);
}

void tst_AINVRPersonManage::cardMode()
{
    const NvrLibNode hall = recorderNamed(QStringLiteral("Main Hall Recorder"));
    selectAndWait(hall);
    // Serves both switches of the view. Each wait() needs a signal of its own, so the second is
    // not satisfied by the first load.
    QSignalSpy loaded(m_page.get(), &AINVRPersonManage::pageLoaded);
    m_page->findChild<QPushButton *>(QStringLiteral("marginPushButton"))->click();
    QVERIFY(loaded.wait(10000));
    QCOMPARE(m_page->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex(), 0);
    // Every person of the page with a picture gets a card once its download
    // ended, with its picture or the placeholder.
    QTRY_VERIFY(!m_page->cards().isEmpty());
    // Cards appear one by one as downloads end, so the number is waited for. It is not exactly 20,
    // since a person without a picture gets no card; 15 of the 20 persons of a page are enough.
    QTRY_VERIFY_WITH_TIMEOUT(m_page->cards().size() >= 15, 20000);
    QVERIFY(m_page->cards().size() <= 20);
    m_page->findChild<QPushButton *>(QStringLiteral("listPushButton"))->click();
    QVERIFY(loaded.wait(10000));
    // Switching back to the list removes the cards and loads the page again as rows.
    QVERIFY(m_page->cards().isEmpty());
    QCOMPARE(m_page->table()->getRowCount(), 20);
}

// A name needs 1 to 20 characters once the spaces around it are gone. The row with surrounding
// spaces has 22 characters as typed and 20 after trimming, so it is valid, while 21 without spaces
// are not.
void tst_AINVRPersonManage::libraryNameRules_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "   " << false;
    QTest::newRow("one character") << "a" << true;
    QTest::newRow("twenty characters") << QString(20, QLatin1Char('n')) << true;
    QTest::newRow("twenty-one characters") << QString(21, QLatin1Char('n')) << false;
    // The name is stored trimmed.
    QTest::newRow("surrounding spaces are not stored") << QStringLiteral(" %1 ").arg(QString(20, QLatin1Char('n')))
                                                      << true;
    QTest::newRow("special character") << "Lobby<1>" << false;
    QTest::newRow("Chinese") << QStringLiteral("访客库") << true;
}

void tst_AINVRPersonManage::libraryNameRules()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QString error;
    QCOMPARE(AINVRAddLibWidget::checkName(name, error), valid);
    // The message and the result go together: a refused name has to say why, and an accepted one
    // must leave the text empty.
    QCOMPARE(error.isEmpty(), valid);
}

// One library goes through its whole life: added as "Lobby", renamed to "Front desk", deleted.
// Each step works on what the step before left, and the recorder ends with the libraries it began
// with. The operation log is compared by counts taken before a step, as other tests write to it
// too.
void tst_AINVRPersonManage::libraryAddRenameDelete()
{
    AINVRLibTreeView *tree = m_page->libTree();
    const NvrLibNode gate = recorderNamed(QStringLiteral("Gate Recorder"));
    selectAndWait(gate);
    const int added = logsOf(LogKind::AddRecorderLibrary).size();
    // Add from the recorder node.
    m_page->findChild<QPushButton *>(QStringLiteral("pushButtonAddLib"))->click();
    AINVRAddLibWidget *dlg = m_page->libDialog();
    QTRY_VERIFY(dlg->isVisible());
    auto *name = dlg->findChild<QLineEdit *>(QStringLiteral("lineEditLibName"));
    // Typed with a space on either side; tree and log must both hold "Lobby" without them.
    name->setText(QStringLiteral(" Lobby "));
    dlg->findChild<QPushButton *>(QStringLiteral("savePushButton"))->click();
    QTRY_VERIFY(!dlg->isVisible());
    // The dialog closes before the tree is rebuilt, so the new node is waited for.
    QTRY_VERIFY(libraryNamed(QStringLiteral("Lobby")).isValid());
    QTRY_COMPARE(logsOf(LogKind::AddRecorderLibrary).size(), added + 1);
    QCOMPARE(QString::fromStdString(logsOf(LogKind::AddRecorderLibrary).last().get_content()), QStringLiteral("Lobby"));
    NvrLibNode lobby = libraryNamed(QStringLiteral("Lobby"));
    // The library has to be on the recorder that was chosen when the dialog opened.
    QCOMPARE(lobby.deviceId(), gate.deviceId());

    // An unchanged name closes without a request.
    const int renamed = logsOf(LogKind::RenameRecorderLibrary).size();
    auto *editLib = m_page->findChild<QPushButton *>(QStringLiteral("pushButtonEditLib"));
    // Edit works on the chosen node, so the new library has to be chosen before the button is
    // pressed.
    selectAndWait(lobby);
    QVERIFY(editLib->isVisible());
    editLib->click();
    QTRY_VERIFY(dlg->isVisible());
    QCOMPARE(name->text(), QStringLiteral("Lobby"));
    // "Save and new" makes sense when adding; in a rename it is hidden. The dialog is the same
    // object as before, so its fields have to be set up again each time it opens.
    QVERIFY(dlg->findChild<QPushButton *>(QStringLiteral("saveNewPushButton"))->isHidden());
    dlg->findChild<QPushButton *>(QStringLiteral("savePushButton"))->click();
    QTRY_VERIFY(!dlg->isVisible());
    // A closed dialog alone could also mean a request that was sent and answered. No pending
    // request, and a log that later grows by just one for the real rename, show that nothing was
    // sent.
    QCOMPARE(ClientRequest::pendingCount(dlg), 0);

    // Renamed.
    editLib->click();
    QTRY_VERIFY(dlg->isVisible());
    name->setText(QStringLiteral("Front desk"));
    dlg->findChild<QPushButton *>(QStringLiteral("savePushButton"))->click();
    QTRY_VERIFY(libraryNamed(QStringLiteral("Front desk")).isValid());
    // The old name must be gone: the library is renamed, not copied.
    QVERIFY(!libraryNamed(QStringLiteral("Lobby")).isValid());
    QTRY_COMPARE(logsOf(LogKind::RenameRecorderLibrary).size(), renamed + 1);
    QCOMPARE(QString::fromStdString(logsOf(LogKind::RenameRecorderLibrary).last().get_content()),
             QStringLiteral("Front desk"));

    // Deleted after the confirmation.
    const int deleted = logsOf(LogKind::DeleteRecorderLibrary).size();
    // Looked up under its new name, since the node held in lobby is from before the rename.
    selectAndWait(libraryNamed(QStringLiteral("Front desk")));
    m_page->findChild<QPushButton *>(QStringLiteral("pushButtonDeleteLib"))->click();
    QVERIFY(m_page->confirmDialog()->isVisible());
    QVERIFY(KelvaneTest::confirmDialog(m_page->confirmDialog()));
    // A missing name alone would also be true of a tree that is still empty while it is rebuilt.
    // The condition therefore asks in the same moment for both recorders, no open question and a
    // library that must still be there.
    QTRY_VERIFY(tree->recorderCount() == 2 && tree->pendingRecorders() == 0
                && !libraryNamed(QStringLiteral("Front desk")).isValid() && libraryNamed(QStringLiteral("Gate staff")).isValid());
    QTRY_COMPARE(logsOf(LogKind::DeleteRecorderLibrary).size(), deleted + 1);
    QCOMPARE(QString::fromStdString(logsOf(LogKind::DeleteRecorderLibrary).last().get_content()),
             QStringLiteral("Front desk"));
}

// The name is taken by another library of the same recorder. The dialog can tell from the names
// the page already has, without asking the recorder.
void tst_AINVRPersonManage::renameRefusesAnotherLibrarysName()
{
    const NvrLibNode staff = libraryNamed(QStringLiteral("Gate staff"));
    const int renamed = logsOf(LogKind::RenameRecorderLibrary).size();
    selectAndWait(staff);
    m_page->findChild<QPushButton *>(QStringLiteral("pushButtonEditLib"))->click();
    AINVRAddLibWidget *dlg = m_page->libDialog();
    QTRY_VERIFY(dlg->isVisible());
    auto *name = dlg->findChild<QLineEdit *>(QStringLiteral("lineEditLibName"));
    name->setText(QStringLiteral("Gate visitors"));
    dlg->findChild<QPushButton *>(QStringLiteral("savePushButton"))->click();
    // Refused at once, the input kept and nothing sent.
    QCOMPARE(ClientRequest::pendingCount(dlg), 0);
    // The dialog stays open with the name as typed, so that the operator can correct it.
    QVERIFY(dlg->isVisible());
    QCOMPARE(name->text(), QStringLiteral("Gate visitors"));
    const auto *tipLabel = dlg->findChild<QLabel *>(QStringLiteral("labelBaseTips"), Qt::FindDirectChildrenOnly);
    QVERIFY(tipLabel && tipLabel->text().contains(AppLanguageTr::translate("TK_GroupExsit")));
    // Taken together with the empty request list: nothing was renamed on the server either.
    QCOMPARE(logsOf(LogKind::RenameRecorderLibrary).size(), renamed);
    dlg->findChild<QPushButton *>(QStringLiteral("cancelPushButton"))->click();
    QTRY_VERIFY(!dlg->isVisible());
}

void tst_AINVRPersonManage::deletePersons()
{
    const NvrLibNode hall = recorderNamed(QStringLiteral("Main Hall Recorder"));
    selectAndWait(hall);
    // Counted in the store, because the page shows at most 20 of the hall's persons.
    const int before = personCount(hall.deviceId());
    // Nothing ticked: nothing to confirm.
    auto *deleteButton = m_page->findChild<QPushButton *>(QStringLiteral("pushButtonDeletePerson"));
    deleteButton->click();
    // With no row ticked the page tells what is missing and does not open the confirmation.
    QCOMPARE(tip(), AppLanguageTr::translate("TK_SeletePersonfaceToDelete"));
    QVERIFY(!m_page->confirmDialog()->isVisible());
    ZNTableModel *model = m_page->table()->tableModel();
    // Rows 0 and 2 are ticked and row 1 is left out. A page that took the first two rows instead
    // of the ticked ones would be found out.
    QVERIFY(model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(model->setData(model->index(2, 0), Qt::Checked, Qt::CheckStateRole));
    // Copies, since the load after the deletion replaces the persons in the model.
    const ST_MSGNvrPersonIndex a = m_page->personModel()->persons().at(0);
    const ST_MSGNvrPersonIndex b = m_page->personModel()->persons().at(2);
    deleteButton->click();
    QVERIFY(m_page->confirmDialog()->isVisible());
    // What is to be deleted is fixed when the confirmation opens. The reference is read before
    // confirming and not used after it.
    const ST_MSGDelNvrPersonIndexList &entries = m_page->pendingDeletion();
    QCOMPARE(int(entries.size()), 2);
    QCOMPARE(entries[0].get_person_uid(), a.get_person_uid());
    QCOMPARE(entries[0].get_lib_name(), a.get_lib_name());
    QCOMPARE(entries[0].get_person_no(), a.get_person_no());
    QCOMPARE(entries[0].get_person_name(), a.get_person_name());
    QCOMPARE(entries[1].get_person_no(), b.get_person_no());
    // The log text is the recorder's name, two underscores, then name_number for each person,
    // separated by commas. It is spelled out here so that the helper is checked against a text it
    // did not make.
    const QString expectedLog = QStringLiteral("Main Hall Recorder__%1_%2,%3_%4")
                                        .arg(QString::fromStdString(a.get_person_name()),
                                             QString::fromStdString(a.get_person_no()),
                                             QString::fromStdString(b.get_person_name()),
                                             QString::fromStdString(b.get_person_no()));
    QCOMPARE(nvrpersonentries::deleteLogText(hall.node.name, entries), expectedLog);
    const int logged = logsOf(LogKind::DeleteRecorderPersons).size();
    QSignalSpy loaded(m_page.get(), &AINVRPersonManage::pageLoaded);
    QVERIFY(KelvaneTest::confirmDialog(m_page->confirmDialog()));
    QVERIFY(loaded.wait(10000));
    // Exactly two fewer in the store, so nobody else was deleted with them.
    QCOMPARE(personCount(hall.deviceId()), before - 2);
    QTRY_COMPARE(logsOf(LogKind::DeleteRecorderPersons).size(), logged + 1);
    QCOMPARE(QString::fromStdString(logsOf(LogKind::DeleteRecorderPersons).last().get_content()), expectedLog);
    // A number alone does not identify a person, as it can occur in another library too. The row
    // is wrong just when both number and library are those of the deleted person.
    for (const ST_MSGNvrPersonIndex &p : m_page->personModel()->persons())
        QVERIFY(p.get_person_no() != a.get_person_no() || p.get_lib_name() != a.get_lib_name());
}

void tst_AINVRPersonManage::sideBarSwitchesToTheRecorderPage()
{
    // The tab page brings a recorder page of its own. The one made by init() is dropped so that it
    // does not ask the same recorders beside it.
    m_page.reset();
    FaceManagement page;
    page.resize(1400, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The page opens on its first entry, with stack and side bar in step; they have to stay in
    // step after the click as well.
    QCOMPARE(page.stack()->currentIndex(), 0);
    QCOMPARE(page.sideBar()->currentIndex(), 0);
    // Not asked before the switch.
    QCOMPARE(page.recorderPage()->libTree()->recorderCount(), 0);
    QCOMPARE(page.recorderPage()->objectName(), QStringLiteral("widgetNvrAiManage"));
    // The face-panel and sync entries are there too (ids 2 and 4).
    QVERIFY(page.findChild<QPushButton *>(QStringLiteral("SideBarPanelFaceManage")));
    QVERIFY(page.findChild<QPushButton *>(QStringLiteral("SideBarPanelFaceLibSyncPolicy")));
    auto *button = page.findChild<QPushButton *>(QStringLiteral("SideBarNvrFaceManage"));
    QVERIFY(button);
    QCOMPARE(button->size(), QSize(52, 50));
    button->click();
    QCOMPARE(page.stack()->currentIndex(), 1);
    QCOMPARE(page.sideBar()->currentIndex(), 1);
    // The tree is built by the switch: it was empty before and now fills with the two online
    // recorders.
    QTRY_COMPARE(page.recorderPage()->libTree()->recorderCount(), 2);
    QTRY_VERIFY(!page.recorderPage()->isLoading());
    QVERIFY(page.recorderPage()->personModel()->rowCount() > 0);
    // Again: the page is cleared and reloaded.
    QSignalSpy loaded(page.recorderPage(), &AINVRPersonManage::pageLoaded);
    button->click();
    // Looked at right after the click, before any answer can arrive, so this sees the cleared page
    // and the wait below sees the reloaded one.
    QCOMPARE(page.recorderPage()->personModel()->rowCount(), 0);
    QVERIFY(loaded.wait(10000));
    page.findChild<QPushButton *>(QStringLiteral("SideBarFaceManage"))->click();
    QCOMPARE(page.stack()->currentIndex(), 0);
}

// A plain coloured image of 200 by 240 pixels is enough here. It is written once and reused, and
// goes away with m_dir.
QString tst_AINVRPersonManage::facePicture()
{
    const QString path = m_dir.filePath(QStringLiteral("face.jpg"));
    if (!QFileInfo::exists(path)) {
        QImage image(200, 240, QImage::Format_RGB32);
        image.fill(QColor(200, 170, 150));
        image.save(path);
    }
    return path;
}

// Returns copies of the stored persons of all libraries of that recorder, so they can be searched
// after the store is released again.
QList<SimNvrPerson> tst_AINVRPersonManage::personsOf(int deviceId)
{
    QList<SimNvrPerson> found;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimNvrPerson>(simcollection::kNvrPerson).forEach([&](const SimNvrPerson &p) {
            if (p.get_device_id() == deviceId)
                found.append(p);
        });
    });
    return found;
}

// The dialog's choices depend on the recorder, so the test first checks what is offered and then
// follows one person from the input fields to the store, the tip and the log.
void tst_AINVRPersonManage::addPersonWithThatRecordersChoices()
{
    const NvrLibNode speakers = libraryNamed(QStringLiteral("Speakers"));
    selectAndWait(speakers);
    FormAddPersonInfo *dlg = m_page->personDialog();
    QCOMPARE(dlg->dataSource(), 3);
    m_page->findChild<QPushButton *>(QStringLiteral("pushButtonEnterPerson"))->click();
    QTRY_VERIFY(dlg->isVisible());
    // That recorder's libraries, the chosen one first, and its types.
    auto *libraries = dlg->findChild<QComboBox *>(QStringLiteral("nvrLibComboBox"));
    auto *types = dlg->findChild<QComboBox *>(QStringLiteral("comboBoxType"));
    // The lists are asked for when the dialog opens. Their sizes are waited for before the chosen
    // entry is read or a type is set, since an entry that is not there yet could not be chosen.
    QTRY_COMPARE(libraries->count(), 3);
    QTRY_COMPARE(types->count(), 2);
    QCOMPARE(libraries->currentText(), QStringLiteral("Speakers"));
    QVERIFY(dlg->findChild<QLineEdit *>(QStringLiteral("cardLineEdit"))->isHidden());
    QVERIFY(dlg->findChild<QLineEdit *>(QStringLiteral("passwordLineEdit"))->isHidden());
    dlg->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->setText(QStringLiteral("Nora Quist"));
    dlg->findChild<QLineEdit *>(QStringLiteral("idcardLineEdit"))->setText(QStringLiteral("SP900"));
    types->setCurrentIndex(types->findText(QStringLiteral("Guest")));
    QVERIFY(dlg->addPicture(facePicture()));
    // Taken right before saving, because earlier tests have changed the recorder's persons and the
    // log.
    const int before = personsOf(speakers.deviceId()).size();
    const int logged = logsOf(LogKind::AddRecorderPerson).size();
    QSignalSpy loaded(m_page.get(), &AINVRPersonManage::pageLoaded);
    dlg->findChild<QPushButton *>(QStringLiteral("savePushButton"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dlg->isVisible(), 15000);
    // The page may have loaded again while the closing of the dialog was waited for, so a signal
    // already counted is accepted too.
    QVERIFY(loaded.count() > 0 || loaded.wait(10000));
    const QList<SimNvrPerson> after = personsOf(speakers.deviceId());
    QCOMPARE(after.size(), before + 1);
    const auto added = std::find_if(after.begin(), after.end(),
                                    [](const SimNvrPerson &p) { return p.person.get_person_no() == "SP900"; });
    QVERIFY(added != after.end());
    QCOMPARE(added->person.get_person_name(), std::string("Nora Quist"));
    QCOMPARE(added->person.get_type_name(), std::string("Guest"));
    // The chosen node is a library, so its list holds one id, the one the new person must be
    // stored under.
    QCOMPARE(added->get_library_id(), speakers.libraryIds.first());
    QCOMPARE(int(added->person.get_pictures().size()), 1);
    QCOMPARE(tip(), AppLanguageTr::translate("TK_AddSuccess"));
    // The entry is retried for, as the log is written apart from the saving. Its text is library,
    // name and number joined by underscores.
    QTRY_COMPARE(logsOf(LogKind::AddRecorderPerson).size(), logged + 1);
    QCOMPARE(QString::fromStdString(logsOf(LogKind::AddRecorderPerson).last().get_content()),
             QStringLiteral("Speakers_Nora Quist_SP900"));
}

void tst_AINVRPersonManage::modifyPersonKeepsItsKey()
{
    const NvrLibNode visitors = libraryNamed(QStringLiteral("Gate visitors"));
    selectAndWait(visitors);
    // A copy from before the change; it is what the stored person is compared with at the end.
    const ST_MSGNvrPersonIndex person = m_page->personModel()->persons().front();
    // The row's own edit button.
    QCOMPARE(m_page->table()->getTableData(0, 0).key, QString::fromStdString(person.get_person_no()));
    // Pressed in row 0, which holds the person just copied; the key compared above confirms it.
    QVERIFY(KelvaneTest::clickRowButton(m_page->table(), 0, ZNOperatorEdit));
    FormAddPersonInfo *dlg = m_page->personDialog();
    QTRY_VERIFY(dlg->isVisible());
    // The recorder's batches now go to the dialog.
    QCOMPARE(m_page->receiver(), int(AINVRPersonManage::ToPersonDialog));
    auto *name = dlg->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"));
    QCOMPARE(name->text(), QString::fromStdString(person.get_person_name()));
    QCOMPARE(dlg->findChild<QLineEdit *>(QStringLiteral("idcardLineEdit"))->text(),
             QString::fromStdString(person.get_person_no()));
    auto *types = dlg->findChild<QComboBox *>(QStringLiteral("comboBoxType"));
    // The type can be chosen once the recorder's types have come, so this is retried while the
    // name and number are read at once.
    QTRY_COMPARE(types->currentText(), QString::fromStdString(person.get_type_name()));
    // The name is the one field changed. Number and pictures have to come through the save
    // untouched.
    name->setText(QStringLiteral("Renamed Person"));
    const int logged = logsOf(LogKind::ModifyRecorderPerson).size();
    QSignalSpy loaded(m_page.get(), &AINVRPersonManage::pageLoaded);
    dlg->findChild<QPushButton *>(QStringLiteral("savePushButton"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dlg->isVisible(), 15000);
    QVERIFY(loaded.count() > 0 || loaded.wait(10000));
    // With the dialog closed the batches belong to the page again; otherwise its next load would
    // get none.
    QCOMPARE(m_page->receiver(), int(AINVRPersonManage::ToPage));
    bool found = false;
    for (const SimNvrPerson &p : personsOf(visitors.deviceId()))
        if (std::to_string(p.get_id()) == person.get_person_uid()) {
            found = true;
            QCOMPARE(p.person.get_person_name(), std::string("Renamed Person"));
            QCOMPARE(p.person.get_person_no(), person.get_person_no());
            QCOMPARE(p.person.get_pictures(), person.get_pictures());
        }
    // The loop checks nothing if no row has that id, so the find itself is checked.
    QVERIFY(found);
    QTRY_COMPARE(logsOf(LogKind::ModifyRecorderPerson).size(), logged + 1);
    QCOMPARE(QString::fromStdString(logsOf(LogKind::ModifyRecorderPerson).last().get_content()),
             QStringLiteral("Gate visitors_Renamed Person_%1").arg(QString::fromStdString(person.get_person_no())));
    // Cancelling a change hands the batches back to the page.
    int row = -1;
    // Searched by number, as the reloaded page may list the person in another row than before.
    for (int r = 0; r < m_page->table()->getRowCount(); ++r)
        if (m_page->table()->getTableData(r, 0).key == QString::fromStdString(person.get_person_no()))
            row = r;
    QVERIFY(row >= 0);
    QVERIFY(KelvaneTest::clickRowButton(m_page->table(), row, ZNOperatorEdit));
    QTRY_VERIFY(dlg->isVisible());
    QCOMPARE(m_page->receiver(), int(AINVRPersonManage::ToPersonDialog));
    dlg->findChild<QPushButton *>(QStringLiteral("cancelPushButton"))->click();
    // Checked without waiting: the hand-over belongs to the cancelling itself, not to an answer.
    QCOMPARE(m_page->receiver(), int(AINVRPersonManage::ToPage));
}

void tst_AINVRPersonManage::refusedSaveKeepsTheInput()
{
    const NvrLibNode staff = libraryNamed(QStringLiteral("Gate staff"));
    selectAndWait(staff);
    // The number of a person already in this library, so the recorder has a reason to refuse the
    // new one.
    const std::string taken = m_page->personModel()->persons().front().get_person_no();
    m_page->findChild<QPushButton *>(QStringLiteral("pushButtonEnterPerson"))->click();
    FormAddPersonInfo *dlg = m_page->personDialog();
    QTRY_VERIFY(dlg->isVisible());
    auto *types = dlg->findChild<QComboBox *>(QStringLiteral("comboBoxType"));
    QTRY_VERIFY(types->count() > 0);
    // The save must fail for the number and nothing else, so library and type are waited for and
    // the name and picture are filled in.
    QTRY_COMPARE(dlg->findChild<QComboBox *>(QStringLiteral("nvrLibComboBox"))->currentText(),
                 QStringLiteral("Gate staff"));
    auto *name = dlg->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"));
    name->setText(QStringLiteral("Twin Number"));
    dlg->findChild<QLineEdit *>(QStringLiteral("idcardLineEdit"))->setText(QString::fromStdString(taken));
    QVERIFY(dlg->addPicture(facePicture()));
    const int before = personsOf(staff.deviceId()).size();
    dlg->findChild<QPushButton *>(QStringLiteral("savePushButton"))->click();
    // The tip's label is made with the first tip.
    const auto dialogTip = [dlg] {
        // Read anew on each retry, because the label does not exist until the dialog has shown
        // something.
        const auto *label = dlg->findChild<QLabel *>(QStringLiteral("labelBaseTips"), Qt::FindDirectChildrenOnly);
        return label ? label->text() : QString();
    };
    // Compared by its beginning, since the reason given by the recorder can follow the general
    // message.
    QTRY_VERIFY_WITH_TIMEOUT(dialogTip().startsWith(AppLanguageTr::translate("TK_AddFailed")), 15000);
    QVERIFY(dlg->isVisible());
    // Back to idle with name and picture in place: the operator can change the number and save
    // again without entering the rest once more.
    QVERIFY(!dlg->isBusy());
    QCOMPARE(name->text(), QStringLiteral("Twin Number"));
    QCOMPARE(dlg->pictureCount(), 1);
    QCOMPARE(personsOf(staff.deviceId()).size(), before);
    // Closed by hand, as a refused save leaves the dialog open.
    dlg->findChild<QPushButton *>(QStringLiteral("cancelPushButton"))->click();
    QTRY_VERIFY(!dlg->isVisible());
}

// Uses the dialog by itself, without the recorder page: a picture is already there and the person
// is made from it.
void tst_AINVRPersonManage::newPersonFromAPicture()
{
    const NvrLibNode hall = recorderNamed(QStringLiteral("Main Hall Recorder"));
    FormAddPersonInfo dlg;
    QSignalSpy added(&dlg, &FormAddPersonInfo::signalAddPerson);
    // The recorder is set before the dialog is shown, because showing it asks for that recorder's
    // libraries and types.
    dlg.setDeviceDmid(hall.deviceId());
    QVERIFY(dlg.addPic(facePicture()));
    dlg.showDialog(-1, QString());
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // The picture was added before the dialog was shown; showing it must not clear the pictures.
    QCOMPARE(dlg.pictureCount(), 1);
    auto *libraries = dlg.findChild<QComboBox *>(QStringLiteral("nvrLibComboBox"));
    QTRY_COMPARE(libraries->count(), 3);
    QTRY_VERIFY(dlg.findChild<QComboBox *>(QStringLiteral("comboBoxType"))->count() > 0);
    libraries->setCurrentIndex(libraries->findText(QStringLiteral("Guests #2")));
    dlg.findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->setText(QStringLiteral("Seen Once"));
    dlg.findChild<QLineEdit *>(QStringLiteral("idcardLineEdit"))->setText(QStringLiteral("PIC42"));
    dlg.findChild<QPushButton *>(QStringLiteral("savePushButton"))->click();
    // Without a page that could reload, this signal is what tells that the person was saved.
    QVERIFY(added.wait(15000));
    const QList<SimNvrPerson> persons = personsOf(hall.deviceId());
    QVERIFY(std::any_of(persons.begin(), persons.end(), [&](const SimNvrPerson &p) {
        // Number and library are checked together: "Guests #2" is the hall's third library, so its
        // id is at position 2.
        return p.person.get_person_no() == "PIC42" && p.get_library_id() == hall.libraryIds.at(2);
    }));
}

// Works on a text-only sheet. A cell that holds a number or a formula comes back as its type in
// angle brackets, such as "<n>", and then fails the comparison with the expected text.
QList<QStringList> tst_AINVRPersonManage::readBack(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"PY(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
rows = []
for row in ws.iter_rows():
    # Every cell is text: a number or a formula would show its type here.
    rows.append(["" if c.value is None else (c.value if c.data_type == "s" else "<%s>" % c.data_type) for c in row])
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
        // Empty cells at the end are cut, so last() is the last filled cell of a row. Columns are
        // read with value(), which gives an empty text for a cell that was cut off.
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        rows << cells;
    }
    return rows;
}

// Four special persons are added to one library, which is then exported through the page and read
// back. They differ in what their pictures and names do to the export: a name made of path parts,
// no picture, a shared number, and a picture the recorder does not have.
void tst_AINVRPersonManage::exportReadBack()
{
    const NvrLibNode guests = libraryNamed(QStringLiteral("Guests #2"));
    // A person whose name would climb out of the picture folder, one
    // without pictures and two sharing a number, all in that library.
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<SimNvrPerson>(simcollection::kNvrPerson);
        // The pattern for the four: a person of this library who has pictures. Fields not changed
        // below stay as in the demo data.
        const SimNvrPerson *model = table.findFirst(
                [&](const SimNvrPerson &p) { return p.get_library_id() == guests.libraryIds.first() && !p.person.get_pictures().empty(); });
        QVERIFY(model);
        SimNvrPerson hostile = *model;
        hostile.id = telvar::kUnsetInt;
        // Name and number both contain path parts. The folder made for the person must not follow
        // them upwards.
        hostile.person.person_name = "../../x\\y";
        hostile.person.person_no = "..";
        table.insert(hostile);
        SimNvrPerson bare = *model;
        bare.id = telvar::kUnsetInt;
        bare.person.person_name = "No Picture";
        bare.person.person_no = "NP1";
        bare.person.pictures.clear();
        table.insert(bare);
        SimNvrPerson twin = *model;
        twin.id = telvar::kUnsetInt;
        // Keeps the number of the person it was copied from. An export that collected persons by
        // number would lose one of the two.
        twin.person.person_name = "Twin";
        table.insert(twin);
        SimNvrPerson lost = *model;
        lost.id = telvar::kUnsetInt;
        lost.person.person_name = "Lost Picture";
        lost.person.person_no = "LP1";
        // Points to a picture that was not stored, so its download has to fail while the row is
        // still written.
        lost.person.pictures = {std::string(kSimFaceFolder) + "/not_stored.jpg"};
        table.insert(lost);
    });
    // Counted after the additions, so the four are included.
    int expected = 0;
    for (const SimNvrPerson &p : personsOf(guests.deviceId()))
        expected += p.get_library_id() == guests.libraryIds.first() ? 1 : 0;
    QVERIFY(expected > 20); // more than one page
    selectAndWait(guests);
    QTemporaryDir out;
    const QString chosen = out.filePath(QStringLiteral("guests.xlsx"));
    // Stands in for the file dialog and refers to a local variable, so it has to be taken out
    // again before this test returns.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return chosen; });
    m_page->findChild<QPushButton *>(QStringLiteral("pushButtonExport"))->click();
    AINVRExportPersons *dlg = m_page->exportDialog();
    QVERIFY(dlg);
    // While the dialog is open the recorder's batches go to it and not to the page; after the
    // export they have to go back.
    QCOMPARE(m_page->receiver(), int(AINVRPersonManage::ToExportDialog));
    QSignalSpy done(dlg, &ExportPersons::exportSuccess);
    dlg->findChild<QPushButton *>(QStringLiteral("pushButtonExportPersons"))->click();
    QVERIFY(done.wait(60000));
    FileChooser::setHandler({});
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().first().toBool(), true);
    QCOMPARE(m_page->receiver(), int(AINVRPersonManage::ToPage));
    QCOMPARE(tip(), AppLanguageTr::translate("TK_Exportcompleted"));
    const QList<QStringList> rows = readBack(chosen);
    // One row per received person, whether or not it has pictures or
    // shares a number.
    QCOMPARE(rows.size(), expected + 1);
    QCOMPARE(rows.first().first(), AppLanguageTr::translate("TK_Name"));
    int withFolder = 0;
    bool hostileSeen = false, bareSeen = false, lostSeen = false;
    for (int r = 1; r < rows.size(); ++r) {
        const QStringList &row = rows[r];
        // Columns count from 0: 0 is the name, 5 the library, 6 the picture folder.
        QCOMPARE(row.value(5), QStringLiteral("Guests #2"));
        if (row.value(0) == QStringLiteral("No Picture")) {
            bareSeen = true;
            // A person without pictures gets a row but no folder.
            QVERIFY(row.value(6).isEmpty());
            continue;
        }
        const QString folder = row.value(6);
        QVERIFY2(folder.startsWith(QStringLiteral("pic/Guests #2/")), qPrintable(folder));
        // Exactly two slashes, as in "pic/Guests #2/folder". Slashes in a person's name would add
        // levels if they were taken over as they are.
        QCOMPARE(folder.count(QLatin1Char('/')), 2);
        QVERIFY2(QFileInfo(out.filePath(folder)).isDir(), qPrintable(folder));
        // The note of a picture that did not come follows the data columns.
        const bool failed = row.last() == AppLanguageTr::translate("TK_DownloadFailed");
        // Holds in both directions: the lost picture must be noted, and no other row may have the
        // note.
        QCOMPARE(failed, row.value(0) == QStringLiteral("Lost Picture"));
        if (failed) {
            lostSeen = true;
            // More than ten cells: the note stands behind the data columns and does not overwrite
            // one of them.
            QVERIFY(row.size() > 10);
            continue;
        }
        QVERIFY(!QDir(out.filePath(folder)).entryList(QDir::Files).isEmpty());
        // The sheet keeps the name as it was entered; just the folder's name is changed for the
        // disk.
        if (row.value(0).startsWith(QStringLiteral("../")))
            hostileSeen = true;
        ++withFolder;
    }
    QVERIFY(hostileSeen);
    QVERIFY(bareSeen);
    QVERIFY(lostSeen);
    // The person without pictures and the one with the lost picture leave the loop before they are
    // counted, hence two fewer.
    QCOMPARE(withFolder, expected - 2);
    // Nothing was written beside the picture folder but the workbook.
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
}

// The recorder leaves the export's query unanswered, so the export has to end by its own
// inactivity time, report failure once and leave nothing running behind.
void tst_AINVRPersonManage::exportEndsOnceWhenTheRecorderFallsSilent()
{
    // Set on the class, not on the dialog, so it holds for later exports too. The longer time is
    // put back below.
    ExportPersons::setInactivityMs(500);
    const NvrLibNode speakers = libraryNamed(QStringLiteral("Speakers"));
    selectAndWait(speakers);
    QTemporaryDir out;
    const QString chosen = out.filePath(QStringLiteral("silent.xlsx"));
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return chosen; });
    m_page->findChild<QPushButton *>(QStringLiteral("pushButtonExport"))->click();
    AINVRExportPersons *dlg = m_page->exportDialog();
    // Spy and fault come after the library was loaded. The fault is good for one query, and the
    // page's own load uses the same kind; set earlier, it would have been spent there.
    QSignalSpy done(dlg, &ExportPersons::exportSuccess);
    // The recorder never answers the export's query.
    fault(kPersonOp, 3, 0, 1);
    dlg->findChild<QPushButton *>(QStringLiteral("pushButtonExportPersons"))->click();
    // Ten times the inactivity time, so a slow machine does not fail the test.
    QVERIFY(done.wait(5000));
    FileChooser::setHandler({});
    ExportPersons::setInactivityMs(20000);
    QCOMPARE(done.first().first().toBool(), false);
    QCOMPARE(tip(), AppLanguageTr::translate("TK_ExportFailed"));
    // Nothing of the export is left to end it again: no query awaits its
    // answer, no timer of it runs.
    QTRY_VERIFY(KelvaneTest::isQuiet(dlg));
    // Runs what is still queued, so a second end of the export would be counted before the check.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(done.count(), 1);
    QVERIFY(!dlg->isExporting());
}

void tst_AINVRPersonManage::exportTemplate()
{
    QTemporaryDir out;
    const QString chosen = out.filePath(QStringLiteral("templet.xlsx"));
    QString proposed;
    // Notes the proposed name, which comes as the third argument, and answers with the test's own
    // path.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &p, const QString &) {
        proposed = p;
        return chosen;
    });
    m_page->findChild<QPushButton *>(QStringLiteral("pushButtonExport"))->click();
    AINVRExportPersons *dlg = m_page->exportDialog();
    QSignalSpy done(dlg, &ExportPersons::exportSuccess);
    dlg->findChild<QPushButton *>(QStringLiteral("pushButtonExportPersonsTemplet"))->click();
    FileChooser::setHandler({});
    // Counted right after the click: the template needs nothing from the recorder, so it is
    // finished before the click returns.
    QCOMPARE(done.count(), 1);
    QVERIFY(proposed.endsWith(QStringLiteral("nvrTempletPersons.xlsx")));
    const QList<QStringList> rows = readBack(chosen);
    // The template is the title row alone, with the same columns as an export, as the picture
    // column at position 6 shows.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().value(0), AppLanguageTr::translate("TK_Name"));
    QCOMPARE(rows.first().value(6), AppLanguageTr::translate("TK_picPath"));
}

// Imports a sheet with one person through the page, tries a second import while the first is
// running, and checks the result file, the recorder's persons and at last a copy that cannot be
// written.
void tst_AINVRPersonManage::importIntoTheRecorderAndCopyTheResult()
{
    const NvrLibNode gate = recorderNamed(QStringLiteral("Gate Recorder"));
    selectAndWait(gate);
    QTemporaryDir in;
    // The picture lies beside the sheet, which names it as "a.jpg" without a folder.
    QVERIFY(QFile::copy(facePicture(), in.filePath(QStringLiteral("a.jpg"))));
    const QString sheet = in.filePath(QStringLiteral("persons.xlsx"));
    QProcess p;
    // The sheet is made by openpyxl, so the import reads a file its own program did not write. The
    // person's row ends with the picture; the last column is left empty.
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"PY(
import sys, openpyxl
book = openpyxl.Workbook(); ws = book.active
ws.append(["Name", "Gender", "Birthday", "Number", "Type", "Library", "Pictures", "Valid"])
ws.append(["Imp One", "1", "", "IMP1", "Visitor", "Gate staff", "a.jpg"])
book.save(sys.argv[1])
)PY"),
                                                    sheet});
    QVERIFY(p.waitForFinished(60000) && p.exitCode() == 0);
    QTemporaryDir out;
    const QString copy = out.filePath(QStringLiteral("result.xlsx"));
    {
        // An existing file of three bytes at the place of the result. The size check below needs
        // it: more than three bytes means that it was replaced. The block closes the file before
        // the import starts.
        QFile old(copy);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // The open dialog gives the sheet, the save dialog confirms replacing
    // the file there.
    FileChooser::setHandler([&](FileChooser::Mode mode, const QString &, const QString &, const QString &) {
        // One handler serves both dialogs of the import: the mode tells saving the result from
        // opening the sheet.
        return mode == FileChooser::Save ? copy : sheet;
    });
    QSignalSpy finished(m_page.get(), &AINVRPersonManage::importFinished);
    // Presses the import button and then the one in its dialog. The dialog is looked up each time
    // because it exists once the button was pressed.
    const auto importSheet = [this] {
        m_page->findChild<QPushButton *>(QStringLiteral("pushButtonImport"))->click();
        auto *dialog = m_page->findChild<QWidget *>(QStringLiteral("ImportWidget"));
        QVERIFY(dialog && dialog->isVisible());
        dialog->findChild<QPushButton *>(QStringLiteral("pushButtonImportPersons"))->click();
    };
    importSheet();
    // One import at a time.
    importSheet();
    QCOMPARE(tip(), AppLanguageTr::translate("TK_ImportRunning"));
    QVERIFY(finished.wait(60000));
    // The end of the import and the tip need not come in the same moment, so the tip is retried
    // for.
    QTRY_COMPARE(tip(), AppLanguageTr::translate("TK_ImportCompleted"));
    FileChooser::setHandler({});
    QVERIFY(QFileInfo(copy).size() > 3);
    const QList<QStringList> rows = readBack(copy);
    // The result has the titles and the one person of the sheet.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[1].value(3), QStringLiteral("IMP1"));
    const QList<SimNvrPerson> persons = personsOf(gate.deviceId());
    // Exactly one such person: the second click neither imported the sheet again nor waited its
    // turn to do so. The literal is 1L because QCOMPARE needs both sides of the same type, and
    // std::count_if gives a long here.
    QCOMPARE(std::count_if(persons.begin(), persons.end(),
                           [](const SimNvrPerson &q) { return q.person.get_person_no() == "IMP1"; }),
             1L);

    // A copy that cannot be made is told.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) {
        return out.filePath(QStringLiteral("no/such/folder/result.xlsx"));
    });
    // The slot is called directly with a good source file, so the missing target folder is the one
    // thing that can fail.
    m_page->slot_ChoicePath(copy);
    FileChooser::setHandler({});
    QCOMPARE(tip(), AppLanguageTr::translate("TK_SaveImportResultFailed"));
}

// Supplies main() with a QApplication, which widgets need. The .moc file belongs behind the class,
// as the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(tst_AINVRPersonManage)
#include "tst_ainvrpersonmanage.moc"
