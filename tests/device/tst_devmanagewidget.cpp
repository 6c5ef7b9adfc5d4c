// The device list page against the simulator: paging, the filter and its
// chips, the cells, the row buttons and deleting. The texts of single cells
// are DeviceListModel's (tst_devicelistmodel).

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/device/cudaxclientdevicemanager.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntablemodel.h"
#include "clientlib/widgets/zntableview.h"
#include "common/filtertipslab.h"
#include "device/devadddialog.h"
#include "device/devaddreportdialog.h"
#include "device/devdiscoverydialog.h"
#include "device/devicefilterdlg.h"
#include "device/devicepages.h"
#include "device/devmanagewidget.h"
#include "device/devstatusdlg.h"
#include "device/models/devicelistmodel.h"
#include "message/devicemessages.h"
#include "message/usermessages.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// A click on a filter chip's close button, as the operator removes it.
void closeChip(FilterTipsLab *chip)
{
    // The button is found by its object name inside the chip. The click takes the same way as the
    // operator's, through the button's own signal, so the page's reaction to a closed chip is
    // tested as well.
    QTest::mouseClick(chip->findChild<QPushButton *>(QStringLiteral("pushButtonDelTip")), Qt::LeftButton);
}

} // namespace

// A test signs in, builds the page, lets its requests be answered and then reads the table, the
// notes or the dialogs. The answers come in through the event loop: whatever depends on one is
// read after settled(), a QTRY macro or waitUntil(), while checks placed directly after an action
// show the state before its answer.
class tst_DevManageWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void pagingClampsNumberAndSize_data();
    void pagingClampsNumberAndSize();
    void configureButtonFollowsThePrivilege_data();
    void configureButtonFollowsThePrivilege();
    void filterThroughTheDialogAndItsChips();
    void closingOneChipKeepsTheOthers();
    void filterRefusesLongNames();
    void configureOpensTheConfigurationPage();
    void deleteOneAfterConfirmation();
    void deleteWithNothingSelected();
    void batchDeleteWithPartialFailure_data();
    void batchDeleteWithPartialFailure();
    void batchDeleteKeepsTheGuiResponsive();
    void failedListIsAnError();
    void refreshAfterAddReadsTheUnfilteredList();
    void registersPageThree();
    void addAndEditOpenTheDialog();
    void discoveryReportAndStatusHooks();
    void listingDoesNotWait_data();
    void listingDoesNotWait();
    void newerPageReplacesTheOneOnItsWay();
    void deleteOneDoesNotWait();
    void failedDeleteSaysSoAndAllowsAnother();

private:
    // The result says whether the sign-in worked. Tests wrap it in QVERIFY, because a QVERIFY
    // inside a helper would leave just the helper and let the test run on.
    bool signIn(const QString &user = QStringLiteral("admin"));
    // The page belongs to the test class and is deleted in cleanup(). A second call within one
    // test would lose the first page.
    DevManageWidget *newPage();
    // The page's requests all answered.
    bool settled() const;
    // Texts of the page's note boxes of one kind. In the tests below kind 1 carries the success
    // texts, kind 2 "nothing selected" and "partly failed", and kind 3 the failed list.
    QStringList notes(int kind) const;
    // Device ids of the rows now in the table, as text and in row order. It is a snapshot: take it
    // again after anything that reloads the list.
    QStringList keys() const;
    // The simulator and the signed-in client session the page works against. It has to outlive the
    // page.
    std::unique_ptr<SimFixture> m_fixture;
    DevManageWidget *m_page = nullptr;
};

void tst_DevManageWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_DevManageWidget::init()
{
    // A new fixture with the "demo" data for every test and data row. Deletes and edits in one
    // test would otherwise change the counts others rely on, such as the 56 devices in total.
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
}

void tst_DevManageWidget::cleanup()
{
    // The page goes before the fixture, so it isn't left running against a simulator that has
    // stopped. If a test ends before newPage(), the pointer is null and the delete does nothing;
    // setting it to null afterwards keeps that true for the next test.
    delete m_page;
    m_page = nullptr;
    m_fixture.reset();
}

bool tst_DevManageWidget::signIn(const QString &user)
{
    return m_fixture->signIn(user);
}

DevManageWidget *tst_DevManageWidget::newPage()
{
    m_page = new DevManageWidget;
    // The delays are set straight after construction, before the event loop has had a chance to
    // run, so the page works with these small values from its first turn on.
    m_page->setDelays(0, 0, 10, 20);
    m_page->resize(1189, 500);
    return m_page;
}

bool tst_DevManageWidget::settled() const
{
    // Counts the requests sent with the page as their owner; those of another object, such as the
    // probe further down, are not included. The result of the wait is handed on, so
    // QVERIFY(settled()) fails the test when an answer stays out.
    return KelvaneTest::waitUntil([this] { return ClientRequest::pendingCount(m_page) == 0; });
}

QStringList tst_DevManageWidget::notes(int kind) const
{
    QStringList out;
    // findChildren() searches the whole tree below the page and also returns boxes that are
    // hidden. A note counts for as long as its box exists, whether or not it is on the screen.
    for (auto *box : m_page->findChildren<ZNMessageBoxFlowDownWidget *>()) {
        // "kind" is a dynamic property. A box without it yields 0 and so matches none of the kinds
        // 1 to 3.
        if (box->property("kind").toInt() == kind)
            out << box->text();
    }
    return out;
}

QStringList tst_DevManageWidget::keys() const
{
    // The rows come from the model behind the table view, so they are what the operator sees, in
    // the order seen.
    ZNTableModel *model = m_page->findChild<ZNTableView *>(QStringLiteral("widgetDeviceTable"))->tableModel();
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->keyOfRow(r);
    return out;
}

void tst_DevManageWidget::pagingClampsNumberAndSize_data()
{
    QTest::addColumn<int>("pageNum");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("shownPage"); // from 0, as the page bar counts
    QTest::addColumn<int>("shownSize");
    QTest::addColumn<QString>("firstNumber");
    // Both values are raised to their lower limits: page 0 becomes 1 and size 5 becomes 10. The
    // page bar counts from 0 and shows the first page as 0.
    QTest::newRow("page 0 size 5 asks page 1 size 10") << 0 << 5 << 10 << 0 << 10 << "1";
    QTest::newRow("negative page") << -3 << 20 << 20 << 0 << 20 << "1";
    // The running number goes on across pages: (2 - 1) * 10 + 1 = 11.
    QTest::newRow("second page") << 2 << 10 << 10 << 1 << 10 << "11";
    // Two full pages of 20 leave 56 - 40 = 16 rows for the third, whose numbers start at 41.
    QTest::newRow("last page") << 3 << 20 << 16 << 2 << 20 << "41";
}

void tst_DevManageWidget::pagingClampsNumberAndSize()
{
    QFETCH(int, pageNum);
    QFETCH(int, pageSize);
    QFETCH(int, rows);
    QFETCH(int, shownPage);
    QFETCH(int, shownSize);
    QFETCH(QString, firstNumber);
    QVERIFY(signIn());
    newPage();
    // Called before the page's own first list has been waited for. What settles in the end has to
    // be the page asked for here.
    m_page->slotGoToPage(pageNum, pageSize);
    QVERIFY(settled());
    auto *table = m_page->findChild<ZNTableView *>(QStringLiteral("widgetDeviceTable"));
    auto *bar = m_page->findChild<ZNPageToolView *>(QStringLiteral("widgetPageTool"));
    QCOMPARE(table->tableModel()->rowCount(), rows);
    QCOMPARE(bar->getCurPageNum(), shownPage);
    QCOMPARE(bar->getCurPageSize(), shownSize);
    // The total covers the user's whole list and is the same for every page number and size above.
    QCOMPARE(bar->getTotalCount(), 56);
    QCOMPARE(table->getTableData(0, 0).text, firstNumber);
    // The first cell shows the running number but carries the device id as its key. The two must
    // not be mixed up: it is the key that getDeviceById() has to find.
    QVERIFY(table->getTableData(0, 0).isKey);
    QVERIFY(m_page->getDeviceById(table->getTableData(0, 0).key.toInt()));
    // The page bar asks through the page again.
    QSignalSpy spy(bar, &ZNPageToolView::signalGoToPage);
    QTest::mouseClick(bar->findChild<QPushButton *>(QStringLiteral("pushButtonFirst")), Qt::LeftButton);
    // The click sends a request, so the bar may move later, once the event loop has delivered the
    // answer.
    QTRY_COMPARE(bar->getCurPageNum(), 0);
}

void tst_DevManageWidget::configureButtonFollowsThePrivilege_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("configure");
    QTest::newRow("with the configuration page") << "admin" << true;
    // "operator" is an account of the demo data without the right to the configuration page.
    QTest::newRow("without it") << "operator" << false;
}

void tst_DevManageWidget::configureButtonFollowsThePrivilege()
{
    QFETCH(QString, user);
    QFETCH(bool, configure);
    QVERIFY(signIn(user));
    newPage();
    QVERIFY(settled());
    auto *table = m_page->findChild<ZNTableView *>(QStringLiteral("widgetDeviceTable"));
    QVERIFY(table->tableModel()->rowCount() > 0);
    QCOMPARE(table->operatorButtons().contains(ZNOperatorConfig), configure);
    // The configuration button is left out for such a user, not merely disabled: two buttons
    // remain of three.
    QCOMPARE(table->operatorButtons().size(), configure ? 3 : 2);
}

void tst_DevManageWidget::filterThroughTheDialogAndItsChips()
{
    QVERIFY(signIn());
    newPage();
    m_page->show();
    // The page has to be on the screen before positions are compared, because layouts give the
    // widgets their final places when the window is shown.
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    DeviceFilterDlg *dialog = m_page->filterDialog();
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonSearch")), Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    auto *types = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxType"));
    // Decoder channels and type 122 are no choice.
    for (int i = 1; i < types->count(); ++i) {
        // The item data is a NODE whose object is cast without a check, so the loop starts at 1
        // and leaves the first entry alone, which is the choice of no particular type.
        const auto *t = static_cast<const TelvarDeviceType *>(types->itemData(i).value<NODE>().object);
        QVERIFY(t->get_device_type_code() != 8 && t->get_device_type_code() != 122);
    }
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditDevName"))->setText(QStringLiteral("gate"));
    auto *states = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxState"));
    // The entry is found by the state value it stands for, so the test doesn't depend on the order
    // of the combo box.
    states->setCurrentIndex(states->findData(1));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk")), Qt::LeftButton);
    QVERIFY(dialog->isHidden());
    QVERIFY(settled());
    QCOMPARE(m_page->filter().deviceName, QStringLiteral("gate"));
    QCOMPARE(m_page->filter().onlineState, 1);
    // The type was left alone in the dialog. -99999 is what the filter holds for a number that
    // isn't set; 0 couldn't serve, since it is a real state (offline).
    QCOMPARE(m_page->filter().deviceType, -99999);
    // One chip for each condition set, here the name and the state.
    QCOMPARE(m_page->filterTips().size(), 2);
    // All matches fit on one page, so the number of rows is the number of matches.
    QCOMPARE(keys().size(), 5);
    QVERIFY(notes(1).contains(AppLanguageTr::translate("TK_FilterFinished")));
    // Chips stand right of the filter button, one after the other.
    const QPushButton *button = m_page->findChild<QPushButton *>(QStringLiteral("pushButtonSearch"));
    // The first chip starts 25 pixels after the button's right edge, and the next one 8 pixels
    // after the right edge of the chip before it. The second position depends on the first chip's
    // width and with it on its text.
    QCOMPARE(m_page->filterTips().at(0)->x(), button->x() + button->width() + 25);
    QCOMPARE(m_page->filterTips().at(1)->x(),
             m_page->filterTips().at(0)->x() + m_page->filterTips().at(0)->width() + 8);

    // Closing every chip leads back to the user's whole list.
    closeChip(m_page->filterTips().at(1));
    // The chips are closed from the end, so index 0 still names the remaining one. There is no
    // wait between the two clicks: the list asked for last has to be the one that stays.
    closeChip(m_page->filterTips().at(0));
    QVERIFY(settled());
    QVERIFY(!m_page->filter().isSet());
    QVERIFY(m_page->filterTips().isEmpty());
    // Without a filter the page shows its first ten devices again.
    QCOMPARE(keys().size(), 10);
}

void tst_DevManageWidget::closingOneChipKeepsTheOthers()
{
    QVERIFY(signIn());
    newPage();
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    DeviceFilterDlg *dialog = m_page->filterDialog();
    dialog->show();
    auto *types = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxType"));
    // The position of the camera type depends on the types in the demo data, so it is searched for
    // by its code 1. If it is missing, camera stays -1 and the check below stops the test before
    // the combo box is touched.
    int camera = -1;
    for (int i = 1; i < types->count(); ++i) {
        const auto *t = static_cast<const TelvarDeviceType *>(types->itemData(i).value<NODE>().object);
        if (t->get_device_type_code() == 1)
            camera = i;
    }
    QVERIFY(camera > 0);
    types->setCurrentIndex(camera);
    auto *states = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxState"));
    states->setCurrentIndex(states->findData(0));
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditDevName"))->setText(QStringLiteral("a"));
    // Confirms the dialog by the keyboard's way, without a click on its OK button.
    dialog->shortcutEnter();
    QVERIFY(settled());
    QCOMPARE(m_page->filterTips().size(), 3);
    QCOMPARE(keys().size(), 2); // the offline cameras "Crane Row" and "Aisle 3"

    FilterTipsLab *stateChip = m_page->filterTips().at(1);
    // The chips have a fixed order, with the state in the middle. Its text is checked first, so
    // that a changed order fails here and not in the confusing results further down.
    QVERIFY(stateChip->property("tipText").toString().contains(AppLanguageTr::translate("TK_OnlineState")));
    // Closing a chip takes back its own condition and asks for the list again with the rest of the
    // filter.
    closeChip(stateChip);
    QVERIFY(settled());
    QCOMPARE(m_page->filterTips().size(), 2);
    QCOMPARE(m_page->filter().onlineState, -99999);
    QCOMPARE(m_page->filter().deviceType, 1);
    QCOMPARE(m_page->filter().deviceName, QStringLiteral("a"));
    // With the state condition gone, cameras that are online match as well, so there must be more
    // than the two offline ones.
    QVERIFY(keys().size() > 2);
    // The dialog has to follow the page: the choice it saved at the last confirmation and the one
    // it displays both go back to entry 0. Otherwise it would still offer a state the page no
    // longer filters by.
    QCOMPARE(dialog->m_nSavedStateIndex, 0);
    QCOMPARE(states->currentIndex(), 0);
}

void tst_DevManageWidget::filterRefusesLongNames()
{
    QVERIFY(signIn());
    newPage();
    DeviceFilterDlg *dialog = m_page->filterDialog();
    QSignalSpy search(dialog, &DeviceFilterDlg::startFilterSearch);
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditDevName"));
    // 21 characters are too long. The dialog must not start a search with them; it empties the
    // field and explains itself in the placeholder, which can be read just while the field is
    // empty.
    name->setText(QString(21, QLatin1Char('x')));
    dialog->shortcutEnter();
    QCOMPARE(search.count(), 0);
    QVERIFY(name->text().isEmpty());
    QVERIFY(!name->placeholderText().isEmpty());
    // Cancel goes back to the last confirmed name.
    name->setText(QStringLiteral("Yard"));
    dialog->shortcutEnter();
    // The refused attempt leaves nothing behind: the first valid name gives exactly one search.
    QCOMPARE(search.count(), 1);
    name->setText(QStringLiteral("other"));
    // Closing without confirming drops "other" and puts back "Yard", the name of the last search.
    dialog->shortcutClose();
    QCOMPARE(name->text(), QStringLiteral("Yard"));
}

void tst_DevManageWidget::configureOpensTheConfigurationPage()
{
    QVERIFY(signIn());
    newPage();
    // The page doesn't open other pages itself. It emits this signal with the page number and its
    // parameters, so the spy sees the whole result.
    QSignalSpy open(m_page, &BaseWidget::gotoFunctionCard);
    QVERIFY(settled());
    const QString key = keys().at(0);
    // The slot of the row buttons is called with the button and the row's key, so no button inside
    // a cell has to be found and clicked.
    m_page->slotOperatorButtonClicked(ZNOperatorConfig, key);
    QCOMPARE(open.count(), 1);
    QCOMPARE(open.at(0).at(0).value<FunctionWidget>(), FunctionWidget(16));
    // The target page is given the device's uid, not the numeric id that serves as the key in the
    // table.
    QCOMPARE(open.at(0).at(1).value<ParamMap>().value(QStringLiteral("deviceUid")),
             QString::fromStdString(m_page->getDeviceById(key.toInt())->get_device_uid()));
    // A device no longer on the page opens nothing.
    m_page->slotOperatorButtonClicked(ZNOperatorConfig, QStringLiteral("987654"));
    // The count staying at 1 shows that the unknown id sent no second signal; the operator gets a
    // message instead.
    QCOMPARE(open.count(), 1);
    QVERIFY(m_page->messageDialog()->isVisible());
    QCOMPARE(m_page->messageDialog()->text(), AppLanguageTr::translate("TK_DevEditFailed"));
}

void tst_DevManageWidget::deleteOneAfterConfirmation()
{
    QVERIFY(signIn());
    newPage();
    QVERIFY(settled());
    const QString key = keys().at(0);
    // Read before the delete, and as a copy, because the page drops the record with the row and
    // the log entry is compared with this uid at the end.
    const std::string uid = m_page->getDeviceById(key.toInt())->get_device_uid();
    m_page->slotOperatorButtonClicked(ZNOperatorDelete, key);
    // The button alone deletes nothing. The request goes out when the message dialog is confirmed.
    QVERIFY(m_page->messageDialog()->isVisible());
    m_page->messageDialog()->shortcutEnter();
    QTRY_VERIFY(notes(1).contains(AppLanguageTr::translate("TK_DeleteSuccess")));
    QVERIFY(!keys().contains(key));
    // Declared outside the wait, so the entries found by the last look at the store are still
    // there for the checks below.
    std::vector<TelvarOperationLog> log;
    // The entry goes out without waiting for its answer: wait until it is stored.
    QVERIFY(KelvaneTest::waitUntil([&] {
        // The simulator's tables are reached through this callback. The entries are taken out of
        // it into log, and no reference to the store is kept.
        m_fixture->sim().runTables([&](SimTables &store) {
            log = store.table<TelvarOperationLog>(QStringLiteral("operation_log")).all();
        });
        return !log.empty();
    }));
    // One entry in all: neither the sign-in nor listing the devices writes to this table.
    QCOMPARE(int(log.size()), 1);
    // 12 is the type the page logs a delete under; the batch test further down counts its entries
    // by it.
    QCOMPARE(log.front().get_log_type(), 12);
    QCOMPARE(log.front().get_module(), std::string("TK_DevManager"));
    // Only the end is compared, so the wording in front of the uid may change or be translated.
    QVERIFY(QString::fromStdString(log.front().get_content()).endsWith(QString::fromStdString("Uid:" + uid)));
}

void tst_DevManageWidget::deleteWithNothingSelected()
{
    QVERIFY(signIn());
    newPage();
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonDelete")), Qt::LeftButton);
    // No confirmation is asked for when no row is checked. The operator gets a note of kind 2, and
    // no delete can follow.
    QVERIFY(!m_page->messageDialog()->isVisible());
    QVERIFY(notes(2).contains(AppLanguageTr::translate("TK_SeleteDeviceToDelete")));
}

void tst_DevManageWidget::batchDeleteWithPartialFailure_data()
{
    QTest::addColumn<int>("failing");
    QTest::addColumn<bool>("success");
    QTest::newRow("all deleted") << 0 << true;
    QTest::newRow("one refused") << 1 << false;
    // With all three refused the result is still reported as partly failed, with 0 deleted and 3
    // failed.
    QTest::newRow("all refused") << 3 << false;
}

void tst_DevManageWidget::batchDeleteWithPartialFailure()
{
    QFETCH(int, failing);
    QFETCH(bool, success);
    QVERIFY(signIn());
    newPage();
    QVERIFY(settled());
    auto *table = m_page->findChild<ZNTableView *>(QStringLiteral("widgetDeviceTable"));
    ZNTableModel *model = table->tableModel();
    for (int r : {0, 1, 2})
        model->setData(model->index(r, 0), Qt::Checked, Qt::CheckStateRole);
    // The ids are noted before the delete. The list is reloaded afterwards, so rows 0 to 2 may
    // then be other devices.
    const QStringList chosen = table->getIdsSelected();
    QCOMPARE(chosen.size(), 3);
    // The fault applies to as many delete requests as the last value says; the remaining ones are
    // answered normally. For "all deleted" no fault is set at all.
    if (failing > 0)
        m_fixture->sim().injectFault({"TelvarDelDeviceRequestMessage", SimFault::ErrorCode, -1, failing});
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonDelete")), Qt::LeftButton);
    QVERIFY(m_page->messageDialog()->isVisible());
    m_page->messageDialog()->shortcutEnter();
    auto *progress = m_page->findChild<DevProgressDialog *>(QStringLiteral("DevDeleteProgressDialog"));
    QVERIFY(progress);
    // The total is known as soon as the dialog is confirmed, before the first answer is in.
    QCOMPARE(progress->total(), 3);
    // The deletes are answered while the event loop runs.
    QTRY_COMPARE(progress->failures(), failing);
    QTRY_COMPARE(progress->successes(), 3 - failing);
    // The closing note may follow the last answer with some delay. Either kind ends the wait, so a
    // wrong outcome shows up in the comparison below and not as a timeout.
    QVERIFY(KelvaneTest::waitUntil([&] { return !notes(1).isEmpty() || !notes(2).isEmpty(); }, 3000));
    QCOMPARE(notes(1).contains(AppLanguageTr::translate("TK_DeleteSuccess")), success);
    if (!success) {
        // The number deleted comes first and the number refused second: with one failure among
        // three the text is filled with 2 and 1.
        const QString expected = AppLanguageTr::translate("TK_DeletePartlyFailed").arg(3 - failing).arg(failing);
        QVERIFY2(notes(2).contains(expected), qPrintable(notes(2).join(QLatin1Char('|'))));
    }
    int left = 0;
    // Each id still listed adds 1. Refused devices must stay on the page and deleted ones must be
    // gone, so what is left equals the number of failures.
    for (const QString &id : chosen)
        left += keys().contains(id);
    QCOMPARE(left, failing);
}

void tst_DevManageWidget::batchDeleteKeepsTheGuiResponsive()
{
    QVERIFY(signIn());
    newPage();
    QVERIFY(settled());
    auto *table = m_page->findChild<ZNTableView *>(QStringLiteral("widgetDeviceTable"));
    ZNTableModel *model = table->tableModel();
    for (int r : {0, 1, 2, 3})
        model->setData(model->index(r, 0), Qt::Checked, Qt::CheckStateRole);
    const QStringList chosen = table->getIdsSelected();
    QCOMPARE(chosen.size(), 4);
    // Every delete is answered late: a batch on the GUI thread would stand
    // still for the whole of it.
    constexpr int kDelayMs = 150;
    // The fault covers four requests, one for each checked device, so no delete is answered
    // quickly.
    m_fixture->sim().injectFault({"TelvarDelDeviceRequestMessage", SimFault::Delay, kDelayMs, 4});
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonDelete")), Qt::LeftButton);
    m_page->messageDialog()->shortcutEnter();
    auto *progress = m_page->findChild<DevProgressDialog *>(QStringLiteral("DevDeleteProgressDialog"));
    QVERIFY(progress);
    // The confirmation returned at once: no delete has been answered yet.
    QCOMPARE(progress->failures() + progress->successes(), 0);

    // A timer of the page's thread keeps firing while the deletes run, and
    // the progress moves one device at a time.
    int ticksWhileRunning = 0;
    // The different totals in the order the timer met them; with a look after every answer it
    // would read 0, 1, 2, 3, 4.
    QVector<int> doneSeen;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&] {
        const int done = progress->failures() + progress->successes();
        if (done < 4)
            ++ticksWhileRunning;
        // A total is added when it differs from the last one, so many ticks during one wait leave
        // a single entry.
        if (doneSeen.isEmpty() || doneSeen.last() != done)
            doneSeen << done;
    });
    ticker.start(10);
    QVERIFY(KelvaneTest::waitUntil([&] { return notes(1).contains(AppLanguageTr::translate("TK_DeleteSuccess")); },
                                   10000));
    // The lambda works on the locals of this test. After the stop they no longer change while they
    // are being checked.
    ticker.stop();
    // The first delay alone has room for about 15 ticks of 10 ms. Asking for 4 in all leaves room
    // for a slow machine, yet a blocked event loop couldn't reach it.
    QVERIFY2(ticksWhileRunning >= 4, qPrintable(QString::number(ticksWhileRunning)));
    QCOMPARE(doneSeen.first(), 0);
    // Two answers may arrive between two ticks, so not every step has to be seen. Three different
    // totals, such as 0, 2 and 4, are enough to show that the progress moved in between.
    QVERIFY2(doneSeen.size() >= 3, "the progress jumped to the end");
    QCOMPARE(progress->successes(), 4);
    for (const QString &id : chosen)
        QVERIFY(!keys().contains(id));

    // Each deleted device has its log entry.
    std::vector<TelvarOperationLog> log;
    int deleted = 0;
    // Entries go out without waiting for their answers: wait until they are stored.
    KelvaneTest::waitUntil([&] {
        m_fixture->sim().runTables([&](SimTables &store) {
            log = store.table<TelvarOperationLog>(QStringLiteral("operation_log")).all();
        });
        // Each look reads the whole table again, so the count starts from zero; adding to the old
        // one would count the same entries twice.
        deleted = 0;
        for (const TelvarOperationLog &entry : log)
            deleted += entry.get_log_type() == 12;
        // "At least 4" ends the wait, and the comparison below then asks for exactly 4. It also
        // catches a wait that ran out, so the result of waitUntil() isn't needed.
        return deleted >= 4;
    });
    QCOMPARE(deleted, 4);
}

void tst_DevManageWidget::failedListIsAnError()
{
    QVERIFY(signIn());
    newPage();
    QVERIFY(settled());
    // There must be rows before the failure, or the empty table afterwards would prove nothing.
    QVERIFY(!keys().isEmpty());
    // One request is answered with code -1. The fault is set after the first list has arrived, so
    // it strikes the page asked for next.
    m_fixture->sim().injectFault({"TelvarGetDevicesByUserRequestMessage", SimFault::ErrorCode, -1, 1});
    m_page->slotGoToPage(1, 10);
    QVERIFY(settled());
    // A failed list empties the table. The old rows don't stay on as if they were the answer to
    // the new request.
    QVERIFY(keys().isEmpty());
    QVERIFY(KelvaneTest::waitUntil([&] { return !notes(3).isEmpty(); }, 3000));
    // The note carries the text of the answer's code.
    QCOMPARE(notes(3).first(), AppLanguageTr::translate("TK_GetDevicesFailed") + ClientRequestError(-1).text());
    QVERIFY(notes(1).isEmpty());
}

void tst_DevManageWidget::refreshAfterAddReadsTheUnfilteredList()
{
    QVERIFY(signIn());
    newPage();
    DeviceFilterParam filter;
    filter.deviceName = QStringLiteral("Yard");
    m_page->slotStartFilterSearch(filter);
    QVERIFY(settled());
    const QStringList shown = keys();
    // Five matches, while the user's whole list has 56. The difference between the two totals
    // shows below which list was read.
    QCOMPARE(shown.size(), 5); // the "Yard ..." devices
    auto *table = m_page->findChild<ZNTableView *>(QStringLiteral("widgetDeviceTable"));
    const int row = 0;
    const int id = shown.at(row).toInt();
    // The device is changed in the simulator's own table, behind the page's back. The new figures
    // can reach the cells by no other way than a refresh from the server.
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        // A copy is changed and then written back with update(). The id comes from a row on the
        // page, so the device is in the table and find() can be dereferenced.
        TelvarDevice d = *devices.find(id);
        d.set_device_state(4);
        d.set_input_number(7);
        devices.update(d);
    });
    m_page->slotAddDeviceFinised(true, TelvarOperatorAdd);
    auto *bar = m_page->findChild<ZNPageToolView *>(QStringLiteral("widgetPageTool"));
    // The refreshes read the unfiltered page: the bar shows the whole list.
    QVERIFY(KelvaneTest::waitUntil([&] { return bar->getTotalCount() == 56; }, 3000));
    // Column 7 holds the channels and column 5 the state, both showing the values just stored.
    QCOMPARE(table->getTableData(row, 7).text, QStringLiteral("7"));
    QCOMPARE(table->getTableData(row, 5).richText, DeviceListModel::stateText(4));
    // Rows are neither added nor removed.
    QCOMPARE(keys(), shown);
}

void tst_DevManageWidget::registersPageThree()
{
    QVERIFY(signIn());
    QMap<int, PageDescriptor> descriptors;
    // The descriptors are gathered by id, so the check sees every page id that is registered here,
    // and an unexpected one would fail it.
    registerDevicePages([&](PageDescriptor descriptor) { descriptors.insert(descriptor.id, descriptor); });
    QCOMPARE(descriptors.keys(), QList<int>{3});
    // create() returns a page without a parent, so the scoped pointer has to delete it, also when
    // a check below ends the test early.
    QScopedPointer<QWidget> built(descriptors.value(3).create());
    QVERIFY(qobject_cast<DevManageWidget *>(built.data()));
    // Built without a parent: the tab takes it.
    QVERIFY(!built->parent());
    QCOMPARE(built->windowTitle(), AppLanguageTr::translate("TK_DevManager"));
}

void tst_DevManageWidget::addAndEditOpenTheDialog()
{
    QVERIFY(signIn());
    newPage();
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    // One dialog serves both adding and editing. The same pointer is used throughout, and
    // operatorType() tells which of the two it was opened for.
    DevAddDialog *dialog = m_page->addDialog();
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonManu")), Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->operatorType(), TelvarOperatorAdd);
    dialog->close();

    QVERIFY(settled());
    // The third row, so that a dialog filled from the first row by mistake would be noticed.
    const QString key = keys().at(2);
    m_page->slotOperatorButtonClicked(ZNOperatorEdit, key);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->operatorType(), TelvarOperatorModify);
    // Editing starts from the record the page holds, and the name field already shows the present
    // name.
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("lineEditDevName"))->text(),
             QString::fromStdString(m_page->getDeviceById(key.toInt())->get_device_name()));
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditDevName"))->setText(QStringLiteral("Renamed"));
    // Saving waits for the dialog's servers.
    QTRY_VERIFY(!dialog->isLoadingServers());
    dialog->shortcutEnter();
    // The dialog stays open until the save has been answered, so its closing has to be waited for.
    QTRY_VERIFY(!dialog->isVisible());
    // The page reloads its current page and says so.
    QTRY_VERIFY(notes(1).contains(AppLanguageTr::translate("TK_ModifySuccess")));
    // The device is still in row 2 after the reload; column 1 is the name.
    QCOMPARE(m_page->findChild<ZNTableView *>(QStringLiteral("widgetDeviceTable"))->getTableData(2, 1).text,
             QStringLiteral("Renamed"));
    QVERIFY(notes(1).contains(AppLanguageTr::translate("TK_ModifySuccess")));
}

void tst_DevManageWidget::discoveryReportAndStatusHooks()
{
    QVERIFY(signIn());
    newPage();
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    // A new discovery starts from an empty failure list.
    m_page->discoveryFailures().push_back(TelvarDevice());
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonDisCovery")), Qt::LeftButton);
    QVERIFY(m_page->discoveryDialog()->isVisible());
    // Opening the discovery dialog is what clears the list, so the record put in above must be
    // gone by now.
    QVERIFY(m_page->discoveryFailures().empty());
    m_page->discoveryDialog()->shortcutClose();

    // A batch with failures opens the report on the same list.
    TelvarDevice failed;
    failed.set_device_ip("10.99.0.1");
    failed.set_device_state(-6010);
    m_page->discoveryFailures().push_back(failed);
    // The dialog's signal is emitted by hand, with false for a batch that had failures. This tests
    // the page's answer to it without running a discovery.
    Q_EMIT m_page->discoveryDialog()->signalAddDeviceFinised(false);
    QVERIFY(m_page->addReportDialog()->isVisible());
    // The report has a single table as far as this test goes, so it is found by type alone. Row 0
    // is the device pushed above, with its address in column 1.
    QCOMPARE(m_page->addReportDialog()->findChild<ZNTableView *>()->getTableData(0, 1).text, QStringLiteral("10.99.0.1"));
    m_page->addReportDialog()->shortcutClose();
    QVERIFY(!m_page->addReportDialog()->isVisible());

    // The spy is in place before the click that starts the request, so the signal can't slip past
    // between the two.
    QSignalSpy listed(m_page->statusDialog(), &DevStatusDlg::getUserChannelFinished);
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonDevStatus")), Qt::LeftButton);
    QVERIFY(m_page->statusDialog()->isVisible());
    // The dialog is visible at once, and its channels come later. wait() runs the event loop until
    // the signal arrives or five seconds have passed.
    QVERIFY(listed.wait(5000));
}

void tst_DevManageWidget::listingDoesNotWait_data()
{
    QTest::addColumn<QString>("nameFilter"); // empty: the user's whole list
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("rows");
    // Without a name filter the page sends the by-user request, with one the by-name request. The
    // delay has to name the right one, or the list would come back without it.
    QTest::newRow("the user's devices") << QString() << QByteArray("TelvarGetDevicesByUserRequestMessage") << 10;
    QTest::newRow("by name") << QStringLiteral("Yard") << QByteArray("TelvarGetDevicesByNameRequestMessage") << 5;
}

void tst_DevManageWidget::listingDoesNotWait()
{
    QFETCH(QString, nameFilter);
    QFETCH(QByteArray, request);
    QFETCH(int, rows);
    QVERIFY(signIn());
    newPage();
    QVERIFY(settled());
    auto *bar = m_page->findChild<ZNPageToolView *>(QStringLiteral("widgetPageTool"));
    const QStringList before = keys();
    QCOMPARE(before.size(), 10);
    // Set after the first list has settled, so the single delay is spent on the request this test
    // is about.
    m_fixture->sim().injectFault({request, SimFault::Delay, 400, 1});
    if (nameFilter.isEmpty()) {
        QTest::mouseClick(bar->findChild<QPushButton *>(QStringLiteral("pushButtonNext")), Qt::LeftButton);
    } else {
        DeviceFilterParam filter;
        filter.deviceName = nameFilter;
        m_page->slotStartFilterSearch(filter);
    }
    // Back at once: the list is on its way, the page unchanged.
    QVERIFY(ClientRequest::pendingCount(m_page) > 0);
    // The old rows stay until the new list is in; the table isn't emptied while waiting.
    QCOMPARE(keys(), before);
    QVERIFY(notes(1).isEmpty());
    QVERIFY(settled());
    QCOMPARE(keys().size(), rows);
    QVERIFY(keys() != before);
    if (nameFilter.isEmpty()) {
        // The second page, counted from 0, and so its first row has the running number 11.
        QCOMPARE(bar->getCurPageNum(), 1);
        QCOMPARE(m_page->findChild<ZNTableView *>()->getTableData(0, 0).text, QStringLiteral("11"));
    } else {
        // The filter's note follows the rows it describes.
        QTRY_VERIFY(notes(1).contains(AppLanguageTr::translate("TK_FilterFinished")));
        // The total follows the filter: five matches, no longer the user's 56 devices.
        QCOMPARE(bar->getTotalCount(), 5);
    }
}

void tst_DevManageWidget::newerPageReplacesTheOneOnItsWay()
{
    QVERIFY(signIn());
    newPage();
    QVERIFY(settled());
    auto *bar = m_page->findChild<ZNPageToolView *>(QStringLiteral("widgetPageTool"));
    // The first list is answered late, after the second has been asked;
    // a probe list asked after both is answered as late, so once it is in,
    // so is the first.
    m_fixture->sim().injectFault({"TelvarGetDevicesByUserRequestMessage", SimFault::Delay, 300, 2});
    // This is the request that gets overtaken. The filter below goes out as a by-name request,
    // which the delay doesn't touch, so its answer arrives first.
    m_page->slotGoToPage(2, 10);
    DeviceFilterParam filter;
    filter.deviceName = QStringLiteral("Yard");
    m_page->slotStartFilterSearch(filter);
    // An owner of its own lets the probe be waited for apart from the page. settled() alone might
    // return too early here, as a list the page has given up may no longer count among its pending
    // requests.
    QObject probe;
    TelvarGetDevicesByUserRequestMessage probeRequest;
    probeRequest.set_page_no(2);
    ClientRequest::send<TelvarGetDevicesByUserResponseMessage>(probeRequest, &probe,
                                                               [](TelvarGetDevicesByUserResponseMessage &) {});
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(&probe) == 0; }));
    QVERIFY(settled());
    // Five rows are the "Yard" devices. Ten would mean that the late answer for page 2 had
    // overwritten the newer list.
    QCOMPARE(keys().size(), 5);
    QCOMPARE(bar->getTotalCount(), 5);
    QCOMPARE(bar->getCurPageNum(), 0);
    QTRY_VERIFY(notes(1).contains(AppLanguageTr::translate("TK_FilterFinished")));
}

void tst_DevManageWidget::deleteOneDoesNotWait()
{
    QVERIFY(signIn());
    newPage();
    QVERIFY(settled());
    const QString key = keys().at(0);
    m_fixture->sim().injectFault({"TelvarDelDeviceRequestMessage", SimFault::Delay, 400, 1});
    m_page->slotOperatorButtonClicked(ZNOperatorDelete, key);
    m_page->messageDialog()->shortcutEnter();
    // The confirmation returns with the delete still unanswered, and the row has to stay until the
    // server has agreed.
    QCOMPARE(ClientRequest::pendingCount(m_page), 1);
    QVERIFY(keys().contains(key));
    // A second confirmation while the delete is on its way sends nothing.
    m_page->slotConfirmToDeleteDev();
    // Still one request: a second delete of the same device would be refused by the server and
    // reported as a failure.
    QCOMPARE(ClientRequest::pendingCount(m_page), 1);
    QTRY_VERIFY(notes(1).contains(AppLanguageTr::translate("TK_DeleteSuccess")));
    QVERIFY(!keys().contains(key));
    // The page is read again after the delete and fills up from the next one, so it keeps its ten
    // rows.
    QCOMPARE(keys().size(), 10);
    QVERIFY(!m_page->messageDialog()->isVisible());
}

void tst_DevManageWidget::failedDeleteSaysSoAndAllowsAnother()
{
    QVERIFY(signIn());
    newPage();
    QVERIFY(settled());
    const QString key = keys().at(1);
    // One refusal only, so the second attempt at the end of this test is answered normally.
    m_fixture->sim().injectFault({"TelvarDelDeviceRequestMessage", SimFault::ErrorCode, -1, 1});
    m_page->slotOperatorButtonClicked(ZNOperatorDelete, key);
    m_page->messageDialog()->shortcutEnter();
    // The failure is told in the same message dialog that asked for the confirmation, so its text
    // has to change while it is open or opened again.
    QTRY_COMPARE(m_page->messageDialog()->text(), AppLanguageTr::translate("TK_DevDeleteFailed"));
    QVERIFY(m_page->messageDialog()->isVisible());
    QVERIFY(settled());
    // A refused delete leaves the row in the table.
    QVERIFY(keys().contains(key));
    QVERIFY(notes(1).isEmpty());
    m_page->messageDialog()->shortcutClose();
    // The page takes the next delete.
    m_page->slotOperatorButtonClicked(ZNOperatorDelete, key);
    // This succeeds only if the failed attempt has released the page. The guard that keeps a
    // second delete from going out must be lifted on failure as well as on success.
    m_page->messageDialog()->shortcutEnter();
    QTRY_VERIFY(notes(1).contains(AppLanguageTr::translate("TK_DeleteSuccess")));
    QVERIFY(!keys().contains(key));
}

// The page and its dialogs are real widgets, so this test needs the full QApplication, unlike the
// one for the model.
QTEST_MAIN(tst_DevManageWidget)
#include "tst_devmanagewidget.moc"
