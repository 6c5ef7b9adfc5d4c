// The stranger library against the demo: strangers made from the unmatched
// face snapshots (one face on one analysis server, one stranger, in the
// archive-id space of persons), the page's cards and rows, conditions and
// their chips both ways, the filter's refused minimums, batch enrolment with
// an upload, an add or a removal failing, the settings, and a user without
// the library's view right refused. The page and its dialogs never wait on
// the server: with answers late they stay usable and show each answer when
// it comes, a newer load drops an older one, and a refused request shows its
// error and gives the control back.

#include "ai/templib/templibbatchadd.h"
#include "ai/templib/templibfilterdlg.h"
#include "ai/templib/templibsetdialog.h"
#include "ai/templibmainwidget.h"
#include "ai/kit/formaddpersoninfo.h"

#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/zntreeview.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "common/filtertipslab.h"
#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "message/aimessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/user.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/snaprecords.h"
#include "sim/simscope.h"
#include "dm/userrecords.h"
#include "message/usermanagemessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/ai/strangers.h"
#include "sim/handlers/snap.h"
#include "sim/simfaults.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <set>

// Drives the stranger page and its dialogs, mostly by clicks and keys, against one simulated
// server, and checks results both in the widgets and in the simulator's store. The server and its
// sign-in last for the whole run while each test or data row gets a fresh page, so what a test
// enrols, deletes or saves is still there for the tests after it. Expected strangers come from
// listAll() or from the page, not from fixed ids. A test usually loads, injects a fault if it
// needs one, acts, waits through settled() and then compares.
class tst_TempLib : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds these private slots by name and runs the tests in the order declared here.
    // initTestCase and cleanupTestCase run once, init and cleanup run around each test function
    // and each of its data rows, and a slot ending in _data fills the table of its namesake. A new
    // test has to cope with the store as the tests above it leave it.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void strangersFromUnmatchedFaces();
    void pageShowsStrangersWithFaces();
    void cardsActOnTheirStranger();
    void tableShowsEveryColumn();
    void pagerCountsFromOne();
    void conditionsNarrowTheList_data();
    void conditionsNarrowTheList();
    void chipsBothWays();
    void refusedMinimums_data();
    void refusedMinimums();
    void batchEnrolment_data();
    void batchEnrolment();
    void settingsStoredAndShown();
    void userWithoutViewRightRefused();
    void strangersStayWithinTheUsersScope();
    void lateAnswersLeaveThePageUsable_data();
    void lateAnswersLeaveThePageUsable();
    void newerLoadDropsTheOlder();
    void refusedRequestsShowTheirError_data();
    void refusedRequestsShowTheirError();
    void settingsDialogDoesNotWait();
    void settingsRefused_data();
    void settingsRefused();
    void batchSendsOneRequestAtATime();
    void closedBatchSendsNoFurtherStranger();
    void refusedUploadNameFailsOnlyItsStranger();

private:
    // Asks the server directly, not through the page, so that a test has a reference to hold the
    // page against.
    TempGroupInfoList listAll();
    bool loaded();
    // The page's questions answered and its pictures arrived.
    bool settled();
    // Text of the tip that lies directly on w, or an empty string if there is none or it is not
    // visible.
    QString tip(QWidget *w) const;
    bool announced(const QString &text) const;
    bool storedStranger(int id);
    // Ticks a card's own check box as the user does.
    static void tick(Piclab *card);
    // Null when the card has no such button or the button is hidden, so a non-null result also
    // proves that the user can see it.
    static QToolButton *cardButton(Piclab *card, const char *name);
    // The column of the table whose title is the key's text; -1 none.
    int column(const char *key) const;
    QString shown(int row, int col) const;
    // Appends the ids it ticked to chosen, in page order, and returns null if any step fails. The
    // caller passes an empty vector and checks the pointer.
    TempLibBatchAdd *openBatch(int strangers, std::vector<int> *chosen);
    template<class T>
    T *child(const char *name) const
    {
        // The search goes through all descendants of the page by object name. It gives null for a
        // wrong name or type, and needs m_page, which exists only between init() and cleanup().
        return m_page->findChild<T *>(QLatin1String(name));
    }

    // The simulated server and the client's sign-in, shared by all tests.
    std::unique_ptr<SimFixture> m_fixture;
    // Owned here without a parent: made in init(), deleted in cleanup().
    TempLibMainWidget *m_page = nullptr;
};

namespace {
// Request names by which the simulator picks the message to delay or refuse. The late and refused
// tests also use them as row values and branch on them to choose the action, so the fault and the
// action stay paired.
const QByteArray kLoad("TelvarGetTemporaryGroupInfoRequestMessage");
const QByteArray kDelete("TelvarDelTemporaryGroupRequestMessage");
const QByteArray kCollect("TelvarSetTemporaryGroupInfoRequestMessage");

// Compares ids alone. An empty list holds nothing.
bool holds(const TempGroupInfoList &list, int id)
{
    return std::any_of(list.begin(), list.end(), [id](const TempGroupInfo &s) { return s.get_id() == id; });
}

// Keeps the list's order, so comparing two results checks the order of the strangers as well as
// which ones they are.
std::vector<int> idsOf(const TempGroupInfoList &list)
{
    std::vector<int> ids;
    for (const TempGroupInfo &s : list)
        ids.push_back(s.get_id());
    return ids;
}
} // namespace

void tst_TempLib::initTestCase()
{
    // The environment is prepared before the fixture is built and started.
    KelvaneTest::initTestEnvironment();
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    // A failed check in initTestCase makes Qt Test skip the test functions, so they need not check
    // the connection themselves.
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
}

void tst_TempLib::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_TempLib::init()
{
    m_page = new TempLibMainWidget;
    // Wide and tall enough to lay out cards and toolbar. The page is also shown, because a child
    // of a hidden window reports isVisible() as false and many checks below rest on that.
    m_page->resize(1200, 700);
    m_page->show();
}

void tst_TempLib::cleanup()
{
    // A test that fails early can leave an injected fault unused. Cleared here, it cannot hit the
    // first matching request of the next test.
    m_fixture->sim().clearFaults();
    // Deleting the page also deletes the dialogs and forms parented to it, so the next test's
    // findChild() cannot pick up an old one.
    delete m_page;
    m_page = nullptr;
}

TempGroupInfoList tst_TempLib::listAll()
{
    // Apart from the page size the request keeps its default conditions. The 1000 a page brings
    // the whole library in one answer as long as it holds no more than that.
    TelvarGetTemporaryGroupInfoRequestMessage request;
    request.page_size = 1000;
    TelvarGetTemporaryGroupInfoResponseMessage response;
    // A failed query gives an empty list, which looks the same as an empty library. Tests that
    // need strangers check the size first where it matters.
    if (!DAXClientPersonLibManager::instance()->getTempGroupInfo(request, response))
        return {};
    return response.get_temp_groups();
}

// True means that the load was answered and the pictures are in, not that the load succeeded: a
// refused load settles too.
bool tst_TempLib::loaded()
{
    m_page->refresh();
    return settled();
}

bool tst_TempLib::settled()
{
    // Both conditions are tested in the same poll, since an answered load can start picture
    // downloads. A dialog's requests are counted under the dialog, so tests wait for those with
    // pendingCount(dialog). After 20 seconds the result is false.
    return KelvaneTest::waitUntil(
            [&] { return ClientRequest::pendingCount(m_page) == 0 && !m_page->downloadsPending(); }, 20000);
}

QString tst_TempLib::tip(QWidget *w) const
{
    // Direct children only, so that a tip shown inside a dialog is not taken for one of the page.
    // tip(m_page) and tip(dialog) therefore tell where a message appeared.
    const auto *l = w->findChild<QLabel *>(QStringLiteral("labelBaseTips"), Qt::FindDirectChildrenOnly);
    return l && l->isVisible() ? l->text() : QString();
}

bool tst_TempLib::announced(const QString &text) const
{
    // Needs the whole text to match. Visibility is not asked, so a message box that exists but is
    // not shown counts as well.
    for (auto *box : m_page->findChildren<ZNMessageBoxFlowDownWidget *>())
        if (box->text() == text)
            return true;
    return false;
}

bool tst_TempLib::storedStranger(int id)
{
    // Reads the simulator's own table, past the client and the page, so it tells what the server
    // really kept. The result comes back through a captured local, which relies on runStore()
    // having run the function when it returns.
    bool found = false;
    m_fixture->sim().runStore([&](SimStore &store) {
        found = store.table<SimStranger>(simcollection::kStranger).find(id) != nullptr;
    });
    return found;
}

void tst_TempLib::tick(Piclab *card)
{
    auto *box = card->findChild<QCheckBox *>(QStringLiteral("checkBoxCard"));
    // QVERIFY in a helper leaves only the helper, and the calling test runs on. That is why
    // callers look at isCheck() afterwards or depend on a later step that needs the tick.
    QVERIFY(box && box->isVisible());
    // Aims at the indicator at the left end: a box 20 high is clicked at (10, 10). The centre of a
    // box wider than its contents would fall on empty space, where a click does not toggle it.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
}

QToolButton *tst_TempLib::cardButton(Piclab *card, const char *name)
{
    auto *button = card->findChild<QToolButton *>(QLatin1String(name));
    return button && button->isVisible() ? button : nullptr;
}

int tst_TempLib::column(const char *key) const
{
    // Looks the column up by its translated title, so the tests do not depend on the order of the
    // columns.
    const QAbstractItemModel *model = child<ZNTableView>("widgetTable")->model();
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == AppLanguageTr::translate(key))
            return c;
    return -1;
}

QString tst_TempLib::shown(int row, int col) const
{
    // Reads the display text from the model behind the view. A row or column outside the model is
    // no valid cell, so callers first check that column() found the title.
    const QAbstractItemModel *model = child<ZNTableView>("widgetTable")->model();
    return model->index(row, col).data(Qt::DisplayRole).toString();
}

// The batch dialog for the first strangers of the page, their cards checked,
// with its person types answered.
TempLibBatchAdd *tst_TempLib::openBatch(int strangers, std::vector<int> *chosen)
{
    // A wait that timed out and a page with too few strangers both end here, before any card is
    // touched.
    if (!loaded() || int(m_page->strangers().size()) < strangers)
        return nullptr;
    for (int i = 0; i < strangers; ++i) {
        const int id = m_page->strangers().at(size_t(i)).get_id();
        auto *card = qobject_cast<Piclab *>(m_page->cardOf(id));
        if (!card)
            return nullptr;
        tick(card);
        // The tick is confirmed on the card, because a failed check inside tick() does not stop
        // this function.
        if (!card->isCheck())
            return nullptr;
        chosen->push_back(id);
    }
    // The button works on the ticked cards, so it is clicked after the loop has ticked them all.
    QTest::mouseClick(child<QPushButton>("pushButtonBatchEnroll"), Qt::LeftButton);
    auto *batch = m_page->findChild<TempLibBatchAdd *>();
    // The dialog asks for its person types when it opens. Tests count the batch's own requests
    // from here on, so that first one has to be out of the way before the dialog is handed over.
    if (!batch || !batch->isVisible()
        || !KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(batch) == 0; }, 20000))
        return nullptr;
    return batch;
}

void tst_TempLib::strangersFromUnmatchedFaces()
{
    const TempGroupInfoList strangers = listAll();
    // More than ten are needed by the pager test too, which wants a second page at ten a page.
    QVERIFY(strangers.size() > 10);
    int unmatched = 0;
    std::set<std::pair<std::string, std::string>> seen;
    // Seven days back. In this format the text order is the time order, so the string comparison
    // below compares times.
    const QString weekAgo = QDateTime::currentDateTime().addDays(-7).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimFaceSnap>(simcollection::kFaceSnap).forEach([&](const SimFaceSnap &s) {
            const TelvarSearchSnapFaceInfo &i = s.get_info();
            // A snapshot without a positive archive id matched no person, which makes it a
            // stranger's face.
            if (i.get_archive().get_id() <= 0 && QString::fromStdString(i.get_snap_time()) >= weekAgo)
                ++unmatched;
        });
    });
    // Adds up how often each stranger was seen, to be held against the count of unmatched
    // snapshots. Up to five fewer are accepted and none more: with 100 snapshots, sums from 95 to
    // 100 pass.
    int occurs = 0;
    std::set<int> ids;
    for (const TempGroupInfo &s : strangers) {
        // insert() reports false for an id already in the set, so this catches two strangers
        // sharing one id.
        QVERIFY(ids.insert(s.get_id()).second);
        QVERIFY(s.get_occurs() >= 1);
        QCOMPARE(s.get_pictures().size(), size_t(1));
        // Together with the line above: one entry, and one picture in that entry.
        QCOMPARE(s.get_pictures().begin()->second.size(), size_t(1));
        QVERIFY(!s.get_channel_uids().empty());
        occurs += s.get_occurs();
    }
    // Every unmatched face of the keep time counts once.
    QVERIFY(occurs <= unmatched && occurs >= unmatched - 5);
    // Each stranger is a person of the temporary library, of its own id.
    m_fixture->sim().runStore([&](SimStore &store) {
        for (int id : ids) {
            // The stranger's id is looked up in the persons' table, which works because both use
            // the same id space.
            const SimAiPerson *p = store.table<SimAiPerson>(simcollection::kAiPerson).find(id);
            QVERIFY(p && p->get_person().get_archive_group_id() == kSimTempLibraryId);
        }
    });
    // Newest first.
    for (size_t i = 1; i < strangers.size(); ++i)
        QVERIFY(strangers[i - 1].get_last_occur_time() >= strangers[i].get_last_occur_time());
}

void tst_TempLib::pageShowsStrangersWithFaces()
{
    QVERIFY(loaded());
    QVERIFY(!m_page->strangers().empty());
    // Collecting has to be on at the start. With it off the page shows no strangers at all, as the
    // late answer test finds, and the loop below would have nothing to check.
    QVERIFY(child<ZNSwitchControl>("widgetSwitchAutoAdd")->isToggled());
    for (const TempGroupInfo &s : m_page->strangers()) {
        auto *card = qobject_cast<Piclab *>(m_page->cardOf(s.get_id()));
        QVERIFY2(card, qPrintable(QString::number(s.get_id())));
        // Drawn once the card is laid out.
        QTRY_VERIFY2(card->hasPicture(), qPrintable(card->getPicurl()));
        // The first line of the card is the stranger's name, compared here through the card's
        // getter. The next test reads the visible label instead.
        QCOMPARE(card->firstInfo(), QString::fromStdString(s.get_name()));
    }
    // The table holds the same strangers, numbered from 1.
    QTest::mouseClick(child<QPushButton>("listPushButton"), Qt::LeftButton);
    // Changing to the list view may start requests or downloads, so the rows are counted once the
    // page is quiet again.
    QVERIFY(settled());
    auto *table = child<ZNTableView>("widgetTable");
    QCOMPARE(table->getRowCount(), int(m_page->strangers().size()));
}

// Each card shows its stranger's name and occurrences, and its own check box,
// enrol and search controls act on that stranger.
void tst_TempLib::cardsActOnTheirStranger()
{
    QVERIFY(loaded());
    // Two are needed: one to be deleted and one that must survive the deletion.
    QVERIFY(m_page->strangers().size() >= 2);
    for (const TempGroupInfo &s : m_page->strangers()) {
        auto *card = qobject_cast<Piclab *>(m_page->cardOf(s.get_id()));
        QVERIFY(card);
        auto *name = card->findChild<QLabel *>(QStringLiteral("labelName"));
        QVERIFY(name && name->isVisible());
        QCOMPARE(name->text(), QString::fromStdString(s.get_name()));
        auto *count = card->findChild<QLabel *>(QStringLiteral("labelLeftTop"));
        QVERIFY(count && count->isVisible());
        QCOMPARE(count->text(), QString::number(s.get_occurs()));
        QVERIFY(cardButton(card, "toolButtonEnroll") && cardButton(card, "toolButtonSearch"));
    }
    // Copies, not references: the deletion below reloads the page's list, and both ids are still
    // needed after that.
    const TempGroupInfo first = m_page->strangers().front();
    const TempGroupInfo second = m_page->strangers().at(1);
    auto *card = qobject_cast<Piclab *>(m_page->cardOf(first.get_id()));

    // Search: the face search opens with the stranger's picture.
    QSignalSpy search(m_page, &BaseWidget::gotoFunctionCard);
    QTest::mouseClick(cardButton(card, "toolButtonSearch"), Qt::LeftButton);
    QCOMPARE(search.count(), 1);
    QCOMPARE(search.first().at(0).value<FunctionWidget>(), FunctionFaceSearch);
    const QString url = search.first().at(1).value<ParamMap>().value(QStringLiteral("url"));
    QCOMPARE(url, card->getPicurl());
    // The url parameter is a file on this machine, the same one the card shows, so the face search
    // has a picture that is already downloaded.
    QVERIFY(QFile::exists(url));

    // Enrol: the person form opens named as the stranger, with its face.
    QTest::mouseClick(cardButton(card, "toolButtonEnroll"), Qt::LeftButton);
    auto *form = m_page->findChild<FormAddPersonInfo *>();
    QVERIFY(form && form->isVisible());
    QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->text(), QString::fromStdString(first.get_name()));
    QCOMPARE(form->pictureCount(), 1);
    // The form has requests of its own on opening. It is closed after they are answered, which
    // leaves none of them to arrive during the deletion.
    QTRY_VERIFY(!form->isWaiting());
    form->close();

    // Delete: the ticked card's stranger goes after the confirmation, the other stays.
    tick(card);
    // Confirms the tick before the delete button is used, as the button acts on the checked cards.
    QVERIFY(card->isCheck());
    QTest::mouseClick(child<QPushButton>("pushButtonDelete"), Qt::LeftButton);
    auto *confirm = m_page->findChild<QWidget *>(QStringLiteral("confirmDeleteStrangers"));
    QVERIFY(confirm && confirm->isVisible());
    // The click on the delete button only opens this confirmation. The request goes out once it is
    // confirmed.
    QTest::mouseClick(confirm->findChild<QPushButton *>(QStringLiteral("pushButtonConfirm")), Qt::LeftButton);
    QVERIFY(settled());
    QCOMPARE(tip(m_page), AppLanguageTr::translate("TK_DeleteSuccess"));
    QVERIFY(!storedStranger(first.get_id()));
    QVERIFY(storedStranger(second.get_id()));
    // The page has to follow the server: after the reload the deleted stranger has no card any
    // more.
    QVERIFY(!m_page->cardOf(first.get_id()));
}

// The table's cells show each field under its own title, and the row's enrol
// button sits in the operation column.
void tst_TempLib::tableShowsEveryColumn()
{
    QVERIFY(loaded());
    QTest::mouseClick(child<QPushButton>("listPushButton"), Qt::LeftButton);
    QVERIFY(settled());
    auto *table = child<ZNTableView>("widgetTable");
    QCOMPARE(table->getRowCount(), int(m_page->strangers().size()));
    const int name = column("TK_Name");
    const int occurs = column("TK_Occurs");
    const int last = column("TK_LastOccurTime");
    const int operation = column("TK_Operation");
    // All titles must be found before cells are compared, because column() answers -1 for a
    // missing one.
    QVERIFY(name >= 0 && occurs >= 0 && last >= 0 && operation >= 0);
    for (int r = 0; r < table->getRowCount(); ++r) {
        // Row r of the table is entry r of the page's list, so any difference in order shows up as
        // a wrong name or count.
        const TempGroupInfo &s = m_page->strangers().at(size_t(r));
        // On the first page the number is the row plus one: row 0 reads 1.
        QCOMPARE(shown(r, column("TK_Id")), QString::number(r + 1));
        QCOMPARE(shown(r, name), QString::fromStdString(s.get_name()));
        QCOMPARE(shown(r, occurs), QString::number(s.get_occurs()));
        QCOMPARE(shown(r, last), QString::fromStdString(s.get_last_occur_time()));
        QVERIFY(!shown(r, last).isEmpty());
        // The row buttons are not widgets that findChild() could return, so the table is asked for
        // the rectangle. Its centre must lie in the operation column, whatever place that column
        // has.
        const QRect button = table->operatorButtonRect(r, ZNOperatorEnroll);
        QVERIFY(!button.isEmpty());
        QCOMPARE(table->columnAt(button.center().x()), operation);
    }
    // The row's button enrols that row's stranger.
    const TempGroupInfo &s = m_page->strangers().at(1);
    // The click goes to the viewport, since the button's rectangle is in viewport coordinates. Row
    // 1 is used so that a button wired to the first row would be noticed.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->operatorButtonRect(1, ZNOperatorEnroll).center());
    auto *form = m_page->findChild<FormAddPersonInfo *>();
    QVERIFY(form && form->isVisible());
    QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->text(), QString::fromStdString(s.get_name()));
    QTRY_VERIFY(!form->isWaiting());
    // Saved into a library, the stranger is a person there and leaves the
    // temporary library, as a batch enrolment does.
    const TempGroupInfo enrolled = s;
    auto *libraries = form->findChild<ZNComboBoxWithTree *>(QStringLiteral("libComboBox"));
    QVERIFY(libraries && libraries->treeView());
    ZNTreeView *tree = libraries->treeView();
    const QModelIndex root = tree->itemModel()->index(0, 0);
    // Takes the first library below the root, or the root itself if nothing is below it.
    tree->setCurrentIndex(tree->itemModel()->rowCount(root) > 0 ? tree->itemModel()->index(0, 0, root) : root);
    // Setting the tree's current index from code leaves the combo box text as it was. This call
    // brings the choice into the box, and the check two lines down makes sure that something was
    // chosen.
    libraries->showTreeCurrent();
    const QString library = libraries->currentText();
    QVERIFY(!library.isEmpty());
    QTest::keyClicks(form->findChild<QLineEdit *>(QStringLiteral("idcardLineEdit")), QStringLiteral("T7001"));
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("savePushButton")), Qt::LeftButton);
    // Saving takes several requests in turn, so this waits up to 10 seconds instead of the shorter
    // default of QTRY_COMPARE.
    QTRY_COMPARE_WITH_TIMEOUT(tip(m_page), AppLanguageTr::translate("TK_AddSuccess"), 10000);
    QVERIFY(!storedStranger(enrolled.get_id()));
    bool asPerson = false;
    m_fixture->sim().runStore([&](SimStore &store) {
        // The name alone would not do: a stranger is itself a row of this table. The different id
        // shows that a new person was made instead of the old row being moved.
        asPerson = store.table<SimAiPerson>(simcollection::kAiPerson).findFirst([&](const SimAiPerson &p) {
            return p.person.get_name() == enrolled.get_name() && p.person.get_id() != enrolled.get_id();
        }) != nullptr;
    });
    QVERIFY(asPerson);
    QVERIFY(settled());
    QVERIFY(std::none_of(m_page->strangers().begin(), m_page->strangers().end(),
                         [&](const TempGroupInfo &t) { return t.get_id() == enrolled.get_id(); }));
}

// Page 2 of ten reads 2 on the bar, numbers its rows from 11, and a refresh
// reloads page 2.
void tst_TempLib::pagerCountsFromOne()
{
    // Taken before the page is paged, as the reference for which strangers page 2 must show and in
    // what order.
    const TempGroupInfoList all = listAll();
    QVERIFY(all.size() > 10);
    QTest::mouseClick(child<QPushButton>("listPushButton"), Qt::LeftButton);
    QVERIFY(settled());
    auto *pager = child<ZNPageToolView>("widgetPageTool");
    auto *sizes = pager->findChild<QComboBox *>(QStringLiteral("comboBoxPageSize"));
    // Ten a page: the first size of the box.
    QCOMPARE(sizes->findData(10), 0);
    sizes->setFocus();
    QTest::keyClick(sizes, Qt::Key_Home);
    QCOMPARE(pager->getCurPageSize(), 10);
    QVERIFY(settled());
    auto *label = pager->findChild<QLabel *>(QStringLiteral("labelPageInfo"));
    // Rounds up: 23 strangers give (23 + 9) / 10 = 3 pages, and 20 give 2.
    const int pages = int((all.size() + 9) / 10);
    QCOMPARE(label->text(), QStringLiteral("1 / %1").arg(pages));
    QCOMPARE(child<ZNTableView>("widgetTable")->getRowCount(), 10);
    auto *next = pager->findChild<QPushButton *>(QStringLiteral("pushButtonNext"));
    // A click on a disabled button is lost without a trace, so the test waits for the button
    // first.
    QTRY_VERIFY(next->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    QVERIFY(settled());
    QCOMPARE(label->text(), QStringLiteral("2 / %1").arg(pages));
    const std::vector<int> second = idsOf(m_page->strangers());
    std::vector<int> expected;
    // Page 2 holds the entries 10 to 19 of the full list, or fewer if the list ends before: with
    // 15 strangers, 10 to 14.
    for (size_t i = 10; i < std::min(all.size(), size_t(20)); ++i)
        expected.push_back(all[i].get_id());
    QCOMPARE(second, expected);
    // Numbering runs on across pages, so the first row of page 2 is ten rows plus one.
    QCOMPARE(shown(0, column("TK_Id")), QStringLiteral("11"));
    // A refresh stays on page 2.
    QTRY_VERIFY(child<QPushButton>("pushButtonManualUpdate")->isEnabled() && !m_page->downloadsPending());
    QTest::mouseClick(child<QPushButton>("pushButtonManualUpdate"), Qt::LeftButton);
    QVERIFY(settled());
    QCOMPARE(label->text(), QStringLiteral("2 / %1").arg(pages));
    // The same ids in the same order show that the refresh asked for page 2 again and did not fall
    // back to page 1 while the label stayed.
    QCOMPARE(idsOf(m_page->strangers()), expected);
    QCOMPARE(shown(0, column("TK_Id")), QStringLiteral("11"));
}

void tst_TempLib::conditionsNarrowTheList_data()
{
    // Lowest number of sightings, where 0 sets no minimum.
    QTest::addColumn<int>("occurs");
    QTest::addColumn<int>("hoursBack"); // 0: any time
    // Whether the list is also narrowed to one channel, picked at run time from the store.
    QTest::addColumn<bool>("oneChannel");
    QTest::newRow("at least 3") << 3 << 0 << false;
    QTest::newRow("last day") << 0 << 24 << false;
    QTest::newRow("one device") << 0 << 0 << true;
    QTest::newRow("all three") << 2 << 72 << true;
}

void tst_TempLib::conditionsNarrowTheList()
{
    QFETCH(int, occurs);
    QFETCH(int, hoursBack);
    QFETCH(bool, oneChannel);
    // The unfiltered list, from which the test works out for itself how many strangers should
    // pass.
    const TempGroupInfoList all = listAll();
    TempLibFilterParam param;
    param.occurs = occurs;
    param.deviceText = QStringLiteral("x");
    const QDateTime now = QDateTime::currentDateTime();
    if (hoursBack) {
        // 24 hours back is 86400 seconds. The format is the one of the strangers' last seen time,
        // so both can be compared as text.
        param.startTime = now.addSecs(-3600 * hoursBack).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        param.endTime = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    // Strangers last seen on the channel.
    std::string channel;
    m_fixture->sim().runStore([&](SimStore &store) {
        // The channel comes from the newest stranger, so at least that one meets the device
        // condition by itself.
        channel = store.table<SimStranger>(simcollection::kStranger).find(all.front().get_id())->get_last_channel();
    });
    if (oneChannel)
        param.channelUids = {channel};
    m_page->slotStartFilterSearch(param);
    QVERIFY(settled());
    // Counts by sightings and time but not by channel. It is the exact number for the rows without
    // a device and an upper limit for those with one.
    int expected = 0;
    for (const TempGroupInfo &s : all) {
        const QString last = QString::fromStdString(s.get_last_occur_time());
        if (s.get_occurs() >= occurs && (!hoursBack || (last >= param.startTime && last <= param.endTime)))
            ++expected;
    }
    for (const TempGroupInfo &s : m_page->strangers()) {
        QVERIFY(s.get_occurs() >= occurs);
        if (oneChannel)
            QVERIFY(std::find(s.get_channel_uids().begin(), s.get_channel_uids().end(), channel) != s.get_channel_uids().end());
        if (hoursBack)
            QVERIFY(QString::fromStdString(s.get_last_occur_time()) >= param.startTime);
    }
    // The page shows one page at most: if 37 strangers pass and the page size is 20, 20 are
    // expected. With a device chosen the test asks for at least one stranger and no more than this
    // limit.
    const int pageSize = child<ZNPageToolView>("widgetPageTool")->getCurPageSize();
    if (!oneChannel)
        QCOMPARE(int(m_page->strangers().size()), std::min(expected, pageSize));
    else
        QVERIFY(int(m_page->strangers().size()) <= std::min(expected, pageSize) && !m_page->strangers().empty());
}

void tst_TempLib::chipsBothWays()
{
    QVERIFY(loaded());
    auto *dialog = m_page->findChild<TempLibFilterDlg *>();
    // The dialog already belongs to the page before it is asked for. The button shows it, and OK
    // hides it again.
    QVERIFY(dialog && dialog->isHidden());
    QTest::mouseClick(child<QPushButton>("pushButtonFilter"), Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    auto *line = dialog->findChild<QFrame *>(QStringLiteral("line"));
    QVERIFY(line);
    QCOMPARE(line->property(AppStyleHelper::styleTypeProperty()).toInt(), 14);
    auto *occurs = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditOccurs"));
    // Selects what the field holds, so that the typed 3 replaces it and is not added to it.
    occurs->selectAll();
    QTest::keyClicks(occurs, QStringLiteral("3"));
    QCOMPARE(occurs->text(), QStringLiteral("3"));
    auto *times = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxTime"));
    times->setFocus();
    // Moves to the next time range with the keyboard. The line below makes sure that it is the one
    // with data 1.
    QTest::keyClick(times, Qt::Key_Down);
    QCOMPARE(times->currentData().toInt(), 1);
    QSignalSpy emitted(dialog, &TempLibFilterDlg::startFilterSearch);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk")), Qt::LeftButton);
    // One click, one search: a doubled connection would emit twice.
    QCOMPARE(emitted.count(), 1);
    QVERIFY(dialog->isHidden());
    QCOMPARE(m_page->condition().occurs, 3);
    QVERIFY(!m_page->condition().startTime.isEmpty());
    // No device was chosen, so the condition carries the text for all devices and no channel chip
    // is expected below.
    QCOMPARE(m_page->condition().deviceText, AppLanguageTr::translate("TK_SelectAll"));
    auto chips = [&] {
        QStringList texts;
        // Hidden chips are left out, because a closed chip may still exist as a child of the page.
        for (FilterTipsLab *chip : m_page->findChildren<FilterTipsLab *>())
            if (chip->isVisible())
                texts << chip->findChild<QLabel *>(QStringLiteral("labelFilterTip"))->text();
        return texts;
    };
    // The operator closes a chip with its own button.
    auto closeChip = [&](const QString &text) {
        // Finds the chip by its exact text and reports false if there is none, or if its close
        // button is missing or hidden.
        for (FilterTipsLab *chip : m_page->findChildren<FilterTipsLab *>())
            if (chip->isVisible() && chip->findChild<QLabel *>(QStringLiteral("labelFilterTip"))->text() == text) {
                auto *close = chip->findChild<QPushButton *>(QStringLiteral("pushButtonDelTip"));
                if (!close || !close->isVisible())
                    return false;
                QTest::mouseClick(close, Qt::LeftButton);
                return true;
            }
        return false;
    };
    // Two chips, for the minimum and the time. Repeated until true, as the chips may need a turn
    // of the event loop to appear.
    QTRY_COMPARE(chips().size(), 2);
    QVERIFY(chips().at(0).endsWith(QLatin1String(":3")));
    // Closing the time chip clears both times, colons in them or not.
    QString timeChip;
    for (const QString &t : chips())
        if (t.contains(QLatin1Char('~')))
            timeChip = t;
    QVERIFY(closeChip(timeChip));
    QVERIFY(m_page->condition().startTime.isEmpty() && m_page->condition().endTime.isEmpty());
    // The dialog has to forget the range too, or its next OK would bring back the condition that
    // the chip just removed.
    QCOMPARE(dialog->savedTimeType(), 0);
    QTRY_COMPARE(chips().size(), 1);
    QVERIFY(closeChip(chips().front()));
    QCOMPARE(m_page->condition().occurs, 0);
    // Closing the chip also sets the dialog's field back to 0, so the page's condition and the
    // dialog agree.
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("lineEditOccurs"))->text(), QStringLiteral("0"));
    QTRY_COMPARE(chips().size(), 0);
}

void tst_TempLib::refusedMinimums_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("occurs"); // -1: refused
    // A translation key, translated when compared. The accepted row does not use it.
    QTest::addColumn<QString>("placeholder");
    QTest::newRow("leading zero") << "05" << 5 << "";
    QTest::newRow("empty") << "" << -1 << "TK_StrCanNotEmpty";
    QTest::newRow("minus") << "-1" << -1 << "TK_FormatError";
    QTest::newRow("letter") << "5a" << -1 << "TK_FormatError";
    // 99999999999 is made of digits only but exceeds 2147483647, the largest 32-bit int, so it has
    // to be refused like a malformed number.
    QTest::newRow("past an int") << "99999999999" << -1 << "TK_FormatError";
}

void tst_TempLib::refusedMinimums()
{
    QFETCH(QString, text);
    QFETCH(int, occurs);
    QFETCH(QString, placeholder);
    // Lives on the stack although the page is its parent. It goes at the end of the function,
    // before cleanup() deletes the page, and takes itself off the page's children.
    TempLibFilterDlg dialog(m_page);
    dialog.show();
    dialog.doAfterWidgetShow();
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("lineEditOccurs"));
    // setText() skips the checks that apply to typed keys, so text that a validator would stop at
    // the keyboard still reaches the check made on OK.
    edit->setText(text);
    QSignalSpy emitted(&dialog, &TempLibFilterDlg::startFilterSearch);
    dialog.on_pushButtonOk_clicked();
    if (occurs < 0) {
        // A refusal starts no search, empties the field and gives the reason as placeholder, which
        // a line edit shows only while it is empty.
        QCOMPARE(emitted.count(), 0);
        QVERIFY(edit->text().isEmpty());
        QVERIFY(!edit->placeholderText().isEmpty());
        QCOMPARE(edit->placeholderText(), AppLanguageTr::translate(placeholder));
        return;
    }
    QCOMPARE(emitted.count(), 1);
    QCOMPARE(emitted.first().first().value<TempLibFilterParam>().occurs, occurs);
}

void tst_TempLib::batchEnrolment_data()
{
    // The request to refuse once. The row without one runs with no fault.
    QTest::addColumn<QByteArray>("failing");
    QTest::addColumn<int>("enrolled");
    QTest::newRow("all enrolled") << QByteArray() << 2;
    QTest::newRow("an upload fails") << QByteArray("TelvarFileOpenRequestMessage") << 1;
    QTest::newRow("an add fails") << QByteArray("TelvarAddPersonRequestMessage") << 1;
    // The person is already added when its removal from the temporary library is refused. The
    // stranger still counts as failed and stays in that library.
    QTest::newRow("a removal fails") << QByteArray("TelvarDelPersonRequestMessage") << 1;
}

void tst_TempLib::batchEnrolment()
{
    QFETCH(QByteArray, failing);
    QFETCH(int, enrolled);
    std::vector<int> chosen;
    TempLibBatchAdd *batch = openBatch(2, &chosen);
    QVERIFY(batch);
    batch->findChild<QLineEdit *>(QStringLiteral("lineEditStartNum"))->setText(QStringLiteral("7"));
    // The fault counts down from 1, so it hits one of the two strangers and the other goes
    // through: 1 success, 1 failure.
    if (!failing.isEmpty())
        m_fixture->sim().injectFault({failing, SimFault::ErrorCode, TelvarError::Failed, 1});
    QSignalSpy finished(batch, &TempLibBatchAdd::batchAddFinished);
    QTest::mouseClick(batch->findChild<QPushButton *>(QStringLiteral("pushButtonOk")), Qt::LeftButton);
    // Waits for the batch as a whole, whether its strangers succeeded or not, and so works for all
    // rows.
    QVERIFY(KelvaneTest::waitUntil([&] { return batch->isBatchDone(); }, 20000));
    QVERIFY2(batch->successes() == enrolled, qPrintable(batch->failureReasons().join(QLatin1Char('\n'))));
    QCOMPARE(batch->failures(), 2 - enrolled);
    // The signal and the closing of the dialog belong to a batch without failures. Otherwise the
    // dialog stays open with one reason for each failed stranger.
    QCOMPARE(finished.count(), enrolled == 2 ? 1 : 0);
    QCOMPARE(batch->isVisible(), enrolled != 2);
    QCOMPARE(batch->failureReasons().size(), 2 - enrolled);
    // Enrolled strangers left the temporary library; the others stay.
    int gone = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        for (int id : chosen)
            if (!store.table<SimStranger>(simcollection::kStranger).find(id))
                ++gone;
    });
    // Ties the dialog's count to the store: as many of the chosen strangers left as were reported
    // enrolled.
    QCOMPARE(gone, enrolled);
    batch->close();
}

void tst_TempLib::settingsStoredAndShown()
{
    QVERIFY(loaded());
    QPushButton *set = child<QPushButton>("pushButtonTempLibSet");
    QVERIFY(!set->isHidden());
    QTest::mouseClick(set, Qt::LeftButton);
    auto *dialog = m_page->findChild<TempLibSetDialog *>();
    QVERIFY(dialog && dialog->isVisible());
    // The stored settings arrive after the dialog opens. Comparing sooner would read the values it
    // shows while waiting.
    QTRY_COMPARE(ClientRequest::pendingCount(dialog), 0);
    auto *rule = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxNameRule"));
    QCOMPARE(rule->currentData().toInt(), 2);
    // The example follows the name rule, here the word for a stranger with a number behind it.
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("labelExample"))->text(),
             AppLanguageTr::translate("TK_Example") + QStringLiteral(" : ") + AppLanguageTr::translate("TK_Stranger")
                     + QStringLiteral("_1"));
    rule->setCurrentIndex(rule->findData(3));
    // Chosen by position here: the third entry is stored as save time 3, as the check on the store
    // shows.
    dialog->findChild<QComboBox *>(QStringLiteral("comboBoxSaveTime"))->setCurrentIndex(2);
    QSignalSpy saved(dialog, &TempLibSetDialog::tempSetFinished);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk")), Qt::LeftButton);
    // The signal comes once the server has accepted the settings, so the store can be read right
    // after it.
    QTRY_COMPARE(saved.count(), 1);
    QVERIFY(!dialog->isVisible());
    SimTempLibState state;
    m_fixture->sim().runStore([&](SimStore &store) {
        // The settings are one row under id 1, copied out so that they can be compared outside
        // runStore().
        state = *store.table<SimTempLibState>(simcollection::kTempLibState).find(1);
    });
    QCOMPARE(state.get_name_rule(), 3);
    QCOMPARE(state.get_save_time(), 3);
    // Back to the demo's settings.
    TelvarSetTemporaryGroupConfigRequestMessage back;
    TelvarSetTemporaryGroupConfigResponseMessage answer;
    // A request with its default values restores what the run began with. The settings dialog test
    // further down expects name rule 2 again and would fail on the 3 saved here.
    QVERIFY(DAXClientPersonLibManager::instance()->setTempGroupConfig(back, answer));
}

void tst_TempLib::userWithoutViewRightRefused()
{
    // The clerk opens page 30 but holds no right on the temporary library.
    const int handle = m_fixture->login(QStringLiteral("clerk"));
    QVERIFY(handle > 0);
    TelvarGetTemporaryGroupInfoRequestMessage request;
    TelvarGetTemporaryGroupInfoResponseMessage response;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, request, response), int(TelvarError::NoRight));
    TelvarDelTemporaryGroupRequestMessage removal;
    // The id comes from listAll(), which runs under the page's sign-in, so it names a stranger
    // that exists and the refusal is about the right.
    removal.setobjArchiveID({listAll().front().get_id()});
    TelvarDelTemporaryGroupResponseMessage removed;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, removal, removed), int(TelvarError::NoRight));
    // A request naming another user is refused too.
    TelvarGetTemporaryGroupInfoRequestMessage other;
    // The clerk's session sends someone else's user id. The server has to go by the session.
    other.user_id = 1;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, other, response), int(TelvarError::NoRight));
    m_fixture->logoutAll();
}

// A user of one organisation with the library's rights sees only the
// strangers its cameras saw, and only those cameras in a row; it neither
// removes another's stranger nor switches collecting or its settings for
// the whole platform.
void tst_TempLib::strangersStayWithinTheUsersScope()
{
    const int admin = m_fixture->login(QStringLiteral("admin"));
    QVERIFY(admin > 0);
    // A role of the Harbour District (organisation 2) that views, edits and
    // removes strangers, and a user of it.
    TelvarRole role;
    role.role_name = "Harbour strangers";
    role.group_id = 2;
    role.menu_privilege_ids = {FunctionFaceLibManage};
    TelvarAddRoleRequestMessage addRole;
    addRole.setRole(role);
    // The group right is given to the role here and to the user below. The later refusals are
    // therefore not down to a missing right on the library.
    addRole.set_person_groups({ST_MSGPersonGroupIDInfo(kSimTempLibraryId, 14)});
    TelvarAddRoleResponseMessage roleAdded;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, addRole, roleAdded), 0);
    TelvarUser u;
    u.user_name = "harbourkeeper";
    u.user_pwd = "Harbour#2024x";
    // The server assigns the role's id, so the role has to be added before the user.
    u.role_id = roleAdded.get_id();
    u.group_id = 2;
    TelvarAddUserRequestMessage add;
    add.setUser(u);
    TelvarUserMenuPrivilege page;
    page.menu_privilege_id = FunctionFaceLibManage;
    page.menu_privilege_order = 1;
    page.menu_privilege_type = 1;
    add.set_user_menus({page});
    add.set_person_groups({ST_MSGPersonGroupIDInfo(kSimTempLibraryId, 14)});
    TelvarAddUserResponseMessage added;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, add, added), 0);
    const int keeper = m_fixture->login(QStringLiteral("harbourkeeper"), QStringLiteral("Harbour#2024x"));
    QVERIFY(keeper > 0);

    const TempGroupInfoList all = listAll();
    TelvarGetTemporaryGroupInfoRequestMessage request;
    // The same page size as in listAll(), so both lists are complete and their sizes can be
    // compared.
    request.page_size = 1000;
    TelvarGetTemporaryGroupInfoResponseMessage mine;
    QCOMPARE(DAX_SendReqAndRecvResp(keeper, request, mine), 0);
    // What the keeper's scope sees, read in the simulator.
    std::set<std::string> seen;
    int unseen = 0; // a stranger last seen on a camera outside the harbour
    m_fixture->sim().runStore([&](SimStore &store) {
        const TelvarUser *keeperUser = store.table<TelvarUser>(simcollection::kUser).findFirst(
                [](const TelvarUser &x) { return x.get_user_name() == "harbourkeeper"; });
        const SimScope scope = SimScope::ofUser(store, *keeperUser);
        for (const TempGroupInfo &s : all) {
            for (const std::string &uid : s.get_channel_uids()) {
                // A result of 0 from the scope means that the channel is admitted; anything else
                // keeps it out.
                if (scope.channel(uid) == 0)
                    seen.insert(uid);
            }
            const SimStranger *row = store.table<SimStranger>(simcollection::kStranger).find(s.get_id());
            // Keeps the id of a stranger whose last sighting was outside the scope. If there are
            // several, the last one found is used.
            if (row && scope.channel(row->get_last_channel()) != 0)
                unseen = s.get_id();
        }
    });
    // Without such a stranger the checks below would prove nothing, so the demo data is required
    // to have one.
    QVERIFY2(unseen > 0, "the demo has a stranger outside the harbour");
    QVERIFY(mine.get_temp_groups().size() < all.size());
    for (const TempGroupInfo &s : mine.get_temp_groups()) {
        QVERIFY(s.get_id() != unseen);
        for (const std::string &uid : s.get_channel_uids())
            QVERIFY2(seen.count(uid), uid.c_str());
    }

    TelvarDelTemporaryGroupRequestMessage removal;
    removal.setobjArchiveID({unseen});
    TelvarDelTemporaryGroupResponseMessage removed;
    // Not found instead of no right: for the keeper a stranger outside its scope does not exist.
    // The store then shows that nothing was removed.
    QCOMPARE(DAX_SendReqAndRecvResp(keeper, removal, removed), int(TelvarError::NotFound));
    QVERIFY(storedStranger(unseen));
    TelvarSetTemporaryGroupInfoRequestMessage off;
    off.enable = 0;
    TelvarSetTemporaryGroupInfoResponseMessage offAnswer;
    // Here the answer is no right, because the switch and the settings concern the whole platform,
    // however much the user may do with its own strangers.
    QCOMPARE(DAX_SendReqAndRecvResp(keeper, off, offAnswer), int(TelvarError::NoRight));
    TelvarSetTemporaryGroupConfigRequestMessage settings;
    settings.save_time = 1;
    TelvarSetTemporaryGroupConfigResponseMessage settingsAnswer;
    QCOMPARE(DAX_SendReqAndRecvResp(keeper, settings, settingsAnswer), int(TelvarError::NoRight));
    TelvarGetTemporaryGroupInfoResponseMessage after;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, request, after), 0);
    // Read back by the administrator: the refused request left collecting on.
    QCOMPARE(after.get_enable(), 1);
    m_fixture->logoutAll();
}

// ---------------------------------------------------------------------------
// Late and refused answers.


void tst_TempLib::lateAnswersLeaveThePageUsable_data()
{
    QTest::addColumn<QByteArray>("op");
    QTest::newRow("a filtered load") << kLoad;
    QTest::newRow("a deletion") << kDelete;
    QTest::newRow("collecting switched off") << kCollect;
}

void tst_TempLib::lateAnswersLeaveThePageUsable()
{
    QFETCH(QByteArray, op);
    QVERIFY(loaded());
    const std::vector<int> before = idsOf(m_page->strangers());
    QVERIFY(before.size() >= 2);
    const int victim = before.front();
    auto *remove = child<QPushButton>("pushButtonDelete");
    auto *collect = child<ZNSwitchControl>("widgetSwitchAutoAdd");
    auto *collectLabel = child<QLabel>("labelEnableAutoAdd");
    const QString filtered = AppLanguageTr::translate("TK_FilterFinished");
    // Set after loaded(), so that the delay is not used up by the first load. It applies once, so
    // the reload that follows a deletion or a switch is answered without it.
    m_fixture->sim().injectFault({op, SimFault::Delay, 600, 1});
    // Each action returns at once, its request on its way, the page as it was;
    // doing it again meanwhile sends nothing more.
    if (op == kLoad) {
        TempLibFilterParam param;
        param.occurs = 2;
        param.deviceText = AppLanguageTr::translate("TK_SelectAll");
        m_page->slotStartFilterSearch(param);
        // The message about the finished filter belongs to the answer. Seeing it now would mean
        // that it came with the click.
        QVERIFY(!announced(filtered));
    } else if (op == kDelete) {
        QVERIFY(m_page->cardOf(victim));
        tick(qobject_cast<Piclab *>(m_page->cardOf(victim)));
        QTest::mouseClick(remove, Qt::LeftButton);
        // Calls the slot behind the confirmation directly in place of clicking through the dialog.
        m_page->slot_ConfirmToDeletePersons();
        QCOMPARE(ClientRequest::pendingCount(m_page), 1);
        QVERIFY(!remove->isEnabled());
        // A second confirmation while the first is unanswered must leave the count at 1, or the
        // same stranger would be deleted twice.
        m_page->slot_ConfirmToDeletePersons();
        QCOMPARE(ClientRequest::pendingCount(m_page), 1);
    } else {
        QTest::mouseClick(collect, Qt::LeftButton);
        QCOMPARE(ClientRequest::pendingCount(m_page), 1);
        QVERIFY(!collect->isEnabled());
        QTest::mouseClick(collect, Qt::LeftButton);
        QCOMPARE(ClientRequest::pendingCount(m_page), 1);
        // The label still says that collecting is on, since the server has not agreed to the
        // change yet.
        QCOMPARE(collectLabel->text(), AppLanguageTr::translate("TK_Use"));
    }
    QVERIFY(ClientRequest::pendingCount(m_page) > 0);
    // Until the answer comes the page keeps the strangers it had, in the same order.
    QCOMPARE(idsOf(m_page->strangers()), before);
    // Then the answer, and what follows it.
    QVERIFY(settled());
    if (op == kLoad) {
        QVERIFY(!m_page->strangers().empty());
        for (const TempGroupInfo &s : m_page->strangers())
            QVERIFY(s.get_occurs() >= 2);
        QVERIFY(announced(filtered));
    } else if (op == kDelete) {
        QCOMPARE(tip(m_page), AppLanguageTr::translate("TK_DeleteSuccess"));
        QVERIFY(!storedStranger(victim));
        // Gone from the reloaded list as well as from the store.
        QVERIFY(!holds(m_page->strangers(), victim));
        QVERIFY(remove->isEnabled());
    } else {
        QCOMPARE(collectLabel->text(), AppLanguageTr::translate("TK_NoUse"));
        QVERIFY(collect->isEnabled() && !collect->isToggled());
        // The reload finds collecting off: no strangers, the commands off.
        QVERIFY(m_page->strangers().empty());
        QVERIFY(!remove->isEnabled());
        // Switching back on is part of the test and also restores the server for the tests that
        // follow, which need strangers on the page.
        QTest::mouseClick(collect, Qt::LeftButton);
        QVERIFY(settled());
        QVERIFY(collect->isToggled());
        QVERIFY(!m_page->strangers().empty());
        QVERIFY(remove->isEnabled());
    }
}

void tst_TempLib::newerLoadDropsTheOlder()
{
    QVERIFY(loaded());
    // A copy, because the page's own list is replaced by the loads below and the iterators must
    // stay valid.
    const TempGroupInfoList all = m_page->strangers();
    // A minimum that the first page's least seen stranger misses and another meets.
    const auto [least, most] = std::minmax_element(all.begin(), all.end(), [](const TempGroupInfo &a, const TempGroupInfo &b) {
        return a.get_occurs() < b.get_occurs();
    });
    // If the least seen stranger was seen once and the most seen four times, the minimum is 2: the
    // first drops out and the second stays.
    const int minimum = least->get_occurs() + 1;
    QVERIFY2(most->get_occurs() >= minimum, "the demo's strangers should be seen a different number of times");
    // The unfiltered load answers late; the filtered one asked after it wins.
    m_fixture->sim().injectFault({kLoad, SimFault::Delay, 600, 1});
    m_page->refresh();
    TempLibFilterParam param;
    param.occurs = minimum;
    param.deviceText = AppLanguageTr::translate("TK_SelectAll");
    m_page->slotStartFilterSearch(param);
    QVERIFY(settled());
    // Some stranger has to remain, or the loop below would pass without checking anything.
    QVERIFY(!m_page->strangers().empty());
    for (const TempGroupInfo &s : m_page->strangers())
        QVERIFY(s.get_occurs() >= minimum);
}

void tst_TempLib::refusedRequestsShowTheirError_data()
{
    QTest::addColumn<QByteArray>("op");
    QTest::addColumn<QString>("prefix");
    // The page puts this text before the server's reason.
    QTest::newRow("a load") << kLoad << AppLanguageTr::translate("TK_GetPersonFailed");
    QTest::newRow("a deletion") << kDelete << AppLanguageTr::translate("TK_personDeleteFailed");
    // No prefix: for the switch the tip is the error text alone.
    QTest::newRow("collecting switched off") << kCollect << QString();
}

void tst_TempLib::refusedRequestsShowTheirError()
{
    QFETCH(QByteArray, op);
    QFETCH(QString, prefix);
    QVERIFY(loaded());
    const int victim = m_page->strangers().front().get_id();
    auto *remove = child<QPushButton>("pushButtonDelete");
    auto *collect = child<ZNSwitchControl>("widgetSwitchAutoAdd");
    // Refuses one request. It is set after loaded(), so the page has strangers to start from.
    m_fixture->sim().injectFault({op, SimFault::ErrorCode, TelvarError::Failed, 1});
    if (op == kLoad) {
        QTest::mouseClick(child<QPushButton>("pushButtonManualUpdate"), Qt::LeftButton);
    } else if (op == kDelete) {
        QVERIFY(m_page->cardOf(victim));
        tick(qobject_cast<Piclab *>(m_page->cardOf(victim)));
        QTest::mouseClick(remove, Qt::LeftButton);
        m_page->slot_ConfirmToDeletePersons();
    } else {
        QTest::mouseClick(collect, Qt::LeftButton);
    }
    QVERIFY(settled());
    // The expected reason is built from the same error code that the fault sends back.
    QCOMPARE(tip(m_page), prefix + ClientRequestError(TelvarError::Failed).text());
    if (op == kLoad) {
        // The page is emptied, as the failure leaves nothing to show.
        QVERIFY(m_page->strangers().empty());
        // Usable again, so the user can repeat the load that failed.
        QVERIFY(child<QPushButton>("pushButtonManualUpdate")->isEnabled());
    } else if (op == kDelete) {
        QVERIFY(storedStranger(victim));
        // A refused deletion keeps the stranger on the page as well as in the store.
        QVERIFY(holds(m_page->strangers(), victim));
        QVERIFY(remove->isEnabled());
    } else {
        // The switch goes back to on, which is still the state on the server.
        QVERIFY(collect->isEnabled() && collect->isToggled());
        QCOMPARE(child<QLabel>("labelEnableAutoAdd")->text(), AppLanguageTr::translate("TK_Use"));
    }
}

void tst_TempLib::settingsDialogDoesNotWait()
{
    QVERIFY(loaded());
    // Injected before the click, because the dialog asks for the stored settings as soon as it
    // opens.
    m_fixture->sim().injectFault({"TelvarGetTemporaryGroupConfigRequestMessage", SimFault::Delay, 600, 1});
    QTest::mouseClick(child<QPushButton>("pushButtonTempLibSet"), Qt::LeftButton);
    auto *dialog = m_page->findChild<TempLibSetDialog *>();
    QVERIFY(dialog && dialog->isVisible());
    auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk"));
    auto *rule = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxNameRule"));
    // Open at once, the stored settings still to come; Enter saves nothing before them.
    QCOMPARE(ClientRequest::pendingCount(dialog), 1);
    QVERIFY(!ok->isEnabled());
    // The value shown while waiting. It is 1 here and 2 once the answer is in, so the change
    // proves that the stored settings were taken over.
    QCOMPARE(rule->currentData().toInt(), 1);
    // The Enter key has its own way to save, past the disabled button, so it needs the same lock.
    // An unchanged count shows that it sent nothing.
    dialog->shortcutEnter();
    QCOMPARE(ClientRequest::pendingCount(dialog), 1);
    QTRY_COMPARE(ClientRequest::pendingCount(dialog), 0);
    QVERIFY(ok->isEnabled());
    QCOMPARE(rule->currentData().toInt(), 2);

    // The save answers late: the dialog stays until it is answered.
    m_fixture->sim().injectFault({"TelvarSetTemporaryGroupConfigRequestMessage", SimFault::Delay, 600, 1});
    dialog->findChild<QComboBox *>(QStringLiteral("comboBoxSaveTime"))->setCurrentIndex(1);
    // Set up before the click, so that the signal cannot be missed. The count of 0 further down
    // shows that it waits for the answer.
    QSignalSpy saved(dialog, &TempLibSetDialog::tempSetFinished);
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(ClientRequest::pendingCount(dialog), 1);
    QVERIFY(dialog->isVisible() && !ok->isEnabled());
    dialog->shortcutEnter();
    QCOMPARE(ClientRequest::pendingCount(dialog), 1);
    QCOMPARE(saved.count(), 0);
    QVERIFY(saved.wait(10000));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(tip(m_page), AppLanguageTr::translate("TK_SaveSuccess"));
    int saveTime = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        saveTime = store.table<SimTempLibState>(simcollection::kTempLibState).find(1)->get_save_time();
    });
    // The second entry is stored as save time 2.
    QCOMPARE(saveTime, 2);
    TelvarSetTemporaryGroupConfigRequestMessage back;
    TelvarSetTemporaryGroupConfigResponseMessage answer;
    // Restores the defaults for the tests after this one, as in the earlier settings test.
    QVERIFY(DAXClientPersonLibManager::instance()->setTempGroupConfig(back, answer));
}

void tst_TempLib::settingsRefused_data()
{
    QTest::addColumn<QByteArray>("op");
    QTest::newRow("reading") << QByteArray("TelvarGetTemporaryGroupConfigRequestMessage");
    QTest::newRow("saving") << QByteArray("TelvarSetTemporaryGroupConfigRequestMessage");
}

void tst_TempLib::settingsRefused()
{
    QFETCH(QByteArray, op);
    QVERIFY(loaded());
    SimTempLibState before;
    m_fixture->sim().runStore([&](SimStore &store) {
        // The settings before the attempt, to prove afterwards that the refused save changed
        // nothing.
        before = *store.table<SimTempLibState>(simcollection::kTempLibState).find(1);
    });
    // Set before the dialog opens. In the reading row the opening uses it up; in the saving row it
    // waits for the click on OK.
    m_fixture->sim().injectFault({op, SimFault::ErrorCode, TelvarError::NoRight, 1});
    QTest::mouseClick(child<QPushButton>("pushButtonTempLibSet"), Qt::LeftButton);
    auto *dialog = m_page->findChild<TempLibSetDialog *>();
    QVERIFY(dialog);
    auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk"));
    QTRY_COMPARE(ClientRequest::pendingCount(dialog), 0);
    QSignalSpy saved(dialog, &TempLibSetDialog::tempSetFinished);
    // True for the saving row only. The reading row has met its refusal already when the dialog
    // opened.
    if (op.startsWith("TelvarSet")) {
        auto *keep = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxSaveTime"));
        // Picks a save time other than the stored one: 3 becomes 1, anything else becomes 3.
        // Saving the same value would hide a refusal that was ignored.
        keep->setCurrentIndex(keep->findData(before.get_save_time() == 3 ? 1 : 3));
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_COMPARE(ClientRequest::pendingCount(dialog), 0);
    }
    // Looked for on the dialog, not on the page, since the dialog stays open after a refusal.
    QCOMPARE(tip(dialog), ClientRequestError(TelvarError::NoRight).text());
    // OK works again after either refusal, so the user can try once more.
    QVERIFY(dialog->isVisible() && ok->isEnabled());
    QCOMPARE(saved.count(), 0);
    SimTempLibState after;
    m_fixture->sim().runStore([&](SimStore &store) {
        after = *store.table<SimTempLibState>(simcollection::kTempLibState).find(1);
    });
    QCOMPARE(after.get_save_time(), before.get_save_time());
    dialog->close();
}

void tst_TempLib::batchSendsOneRequestAtATime()
{
    std::vector<int> chosen;
    TempLibBatchAdd *batch = openBatch(2, &chosen);
    QVERIFY(batch);
    // The start number is also the key by which the two new persons are found in the store below.
    batch->findChild<QLineEdit *>(QStringLiteral("lineEditStartNum"))->setText(QStringLiteral("900001"));
    // Both adds are slowed down. Two of them sent together would then overlap long enough to be
    // seen by the polling.
    m_fixture->sim().injectFault({"TelvarAddPersonRequestMessage", SimFault::Delay, 300, 2});
    QSignalSpy finished(batch, &TempLibBatchAdd::batchAddFinished);
    auto *ok = batch->findChild<QPushButton *>(QStringLiteral("pushButtonOk"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(batch->isBatchRunning() && !ok->isEnabled());
    // Never two requests of the batch at once.
    int most = 0;
    QVERIFY(KelvaneTest::waitUntil(
            [&] {
                // The wait doubles as a sampler: each poll records the highest number of requests
                // on their way.
                most = std::max(most, ClientRequest::pendingCount(batch));
                return batch->isBatchDone() && ClientRequest::pendingCount(batch) == 0;
            },
            20000));
    // Exactly 1, so the polling did catch a request and no poll saw two.
    QCOMPARE(most, 1);
    QVERIFY2(batch->successes() == 2, qPrintable(batch->failureReasons().join(QLatin1Char('\n'))));
    QCOMPARE(finished.count(), 1);
    QVERIFY(!batch->isVisible());
    auto *progress = batch->findChild<DevProgressDialog *>();
    QVERIFY(progress);
    // The progress dialog has to agree with the batch's own counts.
    QCOMPARE(progress->successes(), 2);
    QCOMPARE(progress->failures(), 0);
    // Both added, numbered from the start number in the order they were sent.
    std::set<std::string> certificates;
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            const std::string &number = p.get_person().get_certificate_no();
            // Ignores everyone else in the persons' table. The set equals the expected pair only
            // if both numbers were given out.
            if (number == "900001" || number == "900002")
                certificates.insert(number);
        });
    });
    QCOMPARE(certificates, (std::set<std::string>{"900001", "900002"}));
    for (int id : chosen)
        QVERIFY(!storedStranger(id));
}

void tst_TempLib::closedBatchSendsNoFurtherStranger()
{
    std::vector<int> chosen;
    TempLibBatchAdd *batch = openBatch(2, &chosen);
    QVERIFY(batch);
    // Holds the first add back, which leaves time to close the dialog while the second stranger
    // still waits.
    m_fixture->sim().injectFault({"TelvarAddPersonRequestMessage", SimFault::Delay, 1000, 1});
    QSignalSpy finished(batch, &TempLibBatchAdd::batchAddFinished);
    QTest::mouseClick(batch->findChild<QPushButton *>(QStringLiteral("pushButtonOk")), Qt::LeftButton);
    // Both faces uploaded: one stranger's add on its way, the other waiting its turn.
    QVERIFY(KelvaneTest::waitUntil(
            [&] { return ClientRequest::pendingCount(batch) == 1 && batch->waitingStrangers() == 1; }, 20000));
    batch->close();
    QVERIFY(!batch->isVisible());
    // Closing drops the waiting strangers at once, without waiting for the request on its way.
    QCOMPARE(batch->waitingStrangers(), 0);
    // That request is not called back. Its stranger is followed to the end before the store is
    // read.
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(batch) == 0; }, 20000));
    // The stranger on its way was enrolled and removed; the other was never sent.
    QCOMPARE(int(std::count_if(chosen.begin(), chosen.end(), [&](int id) { return !storedStranger(id); })), 1);
    // A batch that was closed early is not finished: it sends no signal and ends neither done nor
    // running.
    QCOMPARE(finished.count(), 0);
    QVERIFY(!batch->isBatchDone() && !batch->isBatchRunning());
}

// The pictures' upload names are asked without waiting: a refused one fails
// its stranger with the upload's reason, and the other is still enrolled.
void tst_TempLib::refusedUploadNameFailsOnlyItsStranger()
{
    std::vector<int> chosen;
    TempLibBatchAdd *batch = openBatch(2, &chosen);
    QVERIFY(batch);
    // A range apart from the 900001 used above, because the persons enrolled there stay in the
    // store.
    batch->findChild<QLineEdit *>(QStringLiteral("lineEditStartNum"))->setText(QStringLiteral("910001"));
    // One refusal for two pictures, so one stranger fails at the very first step of its upload.
    m_fixture->sim().injectFault({"TelvarFileUploadNameRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    QTest::mouseClick(batch->findChild<QPushButton *>(QStringLiteral("pushButtonOk")), Qt::LeftButton);
    QVERIFY(batch->isBatchRunning());
    QVERIFY(KelvaneTest::waitUntil([&] { return batch->isBatchDone(); }, 20000));
    QCOMPARE(batch->successes(), 1);
    QCOMPARE(batch->failureReasons().size(), 1);
    // Only the end of the reason is compared, so whatever text comes before it is left open.
    QVERIFY(batch->failureReasons().first().endsWith(AppLanguageTr::translate("TK_UploadFailed")));
    // One of the two is still in the temporary library: the failed one was not removed along with
    // the other.
    QCOMPARE(int(std::count_if(chosen.begin(), chosen.end(), [&](int id) { return storedStranger(id); })), 1);
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_TempLib)
#include "tst_templib.moc"
