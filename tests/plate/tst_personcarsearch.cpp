// The person and vehicle search page against the demo simulator: the
// conditions it sends, grouping by analysis server, cards with their
// pictures, paging, stop, time-out and late answers, the detail pane and
// the picture browser.

#include "plate/personcarsearchwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zntreeview.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "common/picturebrowser.h"
#include "dm/devicerecords.h"
#include "message/platemessages.h"
#include "plate/snapconditions.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/plate.h"
#include "sim/records/structsnaprecords.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/support/pagebar.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <memory>
#include <set>

namespace {

// An upper bound for the waits below, not a pause: a wait returns as soon as its signal arrives,
// so a larger value slows down failing runs alone.
constexpr int kWaitMs = 20000;

} // namespace

// One simulator serves the whole class, while init() builds a fresh page for each test and
// cleanup() destroys it. Records changed in the simulator's tables therefore stay changed for the
// tests after them, and Qt Test runs the slots in the order declared here. A new test that alters
// records has to leave enough of them for those that follow.
class tst_PersonCarSearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void noChannelRefused();
    void groupingLeavesUnreachableOut();
    void vehiclesOfAColour();
    void personsOfAGender();
    void pagesThroughTheBar();
    void lateAnswerDropped_data();
    void lateAnswerDropped();
    void duplicateCardsShowOnce();
    void cardOpensDetailsAndBrowser();
    void detailsAreTheCardsOwn_data();
    void detailsAreTheCardsOwn();
    void resetRestoresConditions();

private:
    // Yields true when searchFinished arrived in time and the page is no longer searching. Cards
    // and counters may be read after that.
    bool search();
    // Looks a widget up by its object name and yields null when the page has no W of that name.
    // Most callers use the result at once, so a widget renamed in the page has to be renamed here
    // too.
    template<class W>
    W *child(const char *name) { return m_page->findChild<W *>(QLatin1String(name)); }

    // Declared before the page, so that by default the page is destroyed first, while the
    // simulator it talks to still exists.
    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<PersonCarSearchWidget> m_page;
    // Uid of a channel on the device that initTestCase() moves to server 99. It must not turn up
    // in any group of channels.
    std::string m_hiddenChannel;
};

void tst_PersonCarSearch::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    // One analysed camera's device names an analysis server the platform
    // does not have: its channel reaches no server.
    m_fixture->sim().runTables([&](SimTables &store) {
        // The change is made before signIn(), so the client reads the altered device from the
        // beginning. If no device or channel is found, m_hiddenChannel stays empty and the check
        // after the lambda fails the setup.
        auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        const TelvarDevice *lost = devices.findFirst([](const TelvarDevice &d) { return d.get_device_type_id() == 14; });
        if (!lost)
            return;
        TelvarDevice changed = *lost;
        changed.iau_id = 99;
        devices.update(changed);
        if (const TelvarChannel *c = store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                    [&](const TelvarChannel &c) { return c.get_device_id() == changed.get_id(); }))
            m_hiddenChannel = c->get_channel_uid();
    });
    QVERIFY(!m_hiddenChannel.empty());
    QVERIFY(m_fixture->signIn());
}

void tst_PersonCarSearch::cleanupTestCase()
{
    // The page goes before the simulator, the order the members' own destruction would follow.
    m_page.reset();
    m_fixture.reset();
}

void tst_PersonCarSearch::init()
{
    m_page.reset(new PersonCarSearchWidget);
    m_page->resize(1400, 900);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // Each test starts with a range of seven days. resetRestoresConditions() relies on it as well:
    // the start has to be well away from the value that the reset brings back.
    child<QDateTimeEdit>("dateTimeEditStart")->setDateTime(QDateTime::currentDateTime().addDays(-7));
    // The analysis servers known, as a search waits for them.
    QVERIFY2(m_fixture->waitForAnalysisServers(), qPrintable(m_fixture->error()));
}

void tst_PersonCarSearch::cleanup()
{
    // A fault that a test injected but did not use up would otherwise strike the first matching
    // request of the next test.
    m_fixture->sim().clearFaults();
    m_page.reset();
}

// Presses Search and waits until its cards are in.
bool tst_PersonCarSearch::search()
{
    // The spy has to exist before the click, and wait() counts an emission that comes while it
    // waits. The search must therefore end in the event loop, not inside the click.
    QSignalSpy finished(m_page.get(), &PersonCarSearchWidget::searchFinished);
    QTest::mouseClick(child<QPushButton>("pushButtonsearch"), Qt::LeftButton);
    return finished.wait(kWaitMs) && !m_page->isSearching();
}

void tst_PersonCarSearch::noChannelRefused()
{
    auto *tree = child<QWidget>("treeView");
    QVERIFY(tree);
    // Before anything is unchecked the answer is 0, which means a search may go ahead. With no
    // channel left checked it becomes 1.
    QVERIFY(m_page->getIAUAndChannelsSelected() == 0);
    // Nothing checked: refused before any request, idle and enabled.
    auto *treeView = m_page->findChild<ZNTreeView *>(QStringLiteral("treeView"));
    QAbstractItemModel *model = treeView->model();
    // A std::function because the lambda calls itself, which one declared with auto could not do.
    // It walks the model depth first, so channels below unexpanded servers are unchecked too.
    std::function<void(const QModelIndex &)> uncheck = [&](const QModelIndex &parent) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            model->setData(index, Qt::Unchecked, Qt::CheckStateRole);
            uncheck(index);
        }
    };
    uncheck(QModelIndex());
    QCOMPARE(m_page->getIAUAndChannelsSelected(), 1);
    QTest::mouseClick(child<QPushButton>("pushButtonsearch"), Qt::LeftButton);
    // The button's caption is part of the check: it must read Search again, since the same button
    // also stops a running search.
    QTRY_COMPARE(child<QPushButton>("pushButtonsearch")->text(), AppLanguageTr::translate("TK_Search"));
    QVERIFY(!m_page->isSearching());
    QVERIFY(child<QPushButton>("pushButtonsearch")->isEnabled());
    QVERIFY(m_page->cards().isEmpty());
}

void tst_PersonCarSearch::groupingLeavesUnreachableOut()
{
    // The call does more than return a code: the groups read from channelsByServer() on the next
    // line are its result, so it has to come first.
    QCOMPARE(m_page->getIAUAndChannelsSelected(), 0);
    const auto &groups = m_page->channelsByServer();
    QCOMPARE(groups.size(), size_t(1)); // every analysis server through the central server
    QVERIFY(groups.begin()->first > 0);
    const std::vector<std::string> &uids = groups.begin()->second;
    // At least two channels must remain. Otherwise the check that the hidden one is missing could
    // pass on a group that is nearly empty.
    QVERIFY(uids.size() >= 2);
    QVERIFY(std::find(uids.begin(), uids.end(), m_hiddenChannel) == uids.end());
    // request() counts pages from 1, while the page bar counts from 0, as pagesThroughTheBar()
    // shows.
    const TelvarGetSnapInfoRequestMessage req = m_page->request(1, 50);
    QCOMPARE(req.get_chn_uids(), uids);
    QCOMPARE(req.page_num, 1);
    QCOMPARE(req.page_size, 50);
}

void tst_PersonCarSearch::vehiclesOfAColour()
{
    // "All colours" is cleared first, so that the single button checked next is the whole
    // condition.
    child<QCheckBox>("checkBox_all_color")->setChecked(false);
    child<QPushButton>("btn_color_4")->setChecked(true); // red, code 5
    QVERIFY(search());
    const QList<Piclab *> cards = m_page->cards();
    QVERIFY(!cards.isEmpty());
    // Each expected picture ends either as done or as failed. With none failed, the number of
    // cards must equal the number expected, because no two records here share a picture.
    QCOMPARE(m_page->doneCount() + m_page->failedCount(), m_page->expectedCount());
    QCOMPARE(m_page->failedCount(), 0);
    QCOMPARE(cards.size(), m_page->expectedCount());
    for (Piclab *card : cards) {
        const TelvarSnapRetrieval *r = m_page->recordOf(card);
        QVERIFY(r);
        // The whole list is compared, so a vehicle that had red as one of two colours would fail
        // here.
        QCOMPARE(r->get_vehicle().get_colors(), std::vector<int>{5});
        QVERIFY(card->hasPicture());
        // Vehicle cards are 160 high and person cards 170, so the height also tells that the right
        // kind of card was built.
        QCOMPARE(card->height(), 160);
    }
    QCOMPARE(child<QPushButton>("pushButtonsearch")->text(), AppLanguageTr::translate("TK_Search"));
}

void tst_PersonCarSearch::personsOfAGender()
{
    QTest::mouseClick(child<QRadioButton>("personRadio"), Qt::LeftButton);
    QVERIFY(child<QWidget>("personPropertyWidget")->isVisible());
    QVERIFY(!child<QWidget>("carPropertyWidget")->isVisible());
    auto *sex = child<QComboBox>("SexComboBox");
    // Chosen by the item's data and not by its position, since the order of the entries may differ
    // from the codes that are sent.
    sex->setCurrentIndex(sex->findData(2));
    QVERIFY(search());
    const QList<Piclab *> cards = m_page->cards();
    QVERIFY(!cards.isEmpty());
    for (Piclab *card : cards) {
        QCOMPARE(m_page->recordOf(card)->get_person().get_gender(), 2);
        QCOMPARE(card->height(), 170);
    }
    // isVisibleTo() asks whether the pane would show if the page does, so it does not depend on
    // the state of the page's own window.
    QVERIFY(child<QWidget>("personInfoWidget")->isVisibleTo(m_page.get()));
}

void tst_PersonCarSearch::pagesThroughTheBar()
{
    QVERIFY(search());
    auto *bar = child<ZNPageToolView>("widgetPageTool");
    QVERIFY(bar->getPageCount() > 1);
    QCOMPARE(bar->getCurPageSize(), 50);
    QCOMPARE(m_page->cards().size(), 50);
    // The ids of the first page are kept by value, because the cards they were read from are
    // replaced when the page turns.
    std::set<int> first;
    for (Piclab *c : m_page->cards())
        first.insert(m_page->recordOf(c)->get_id());
    const int generation = m_page->generation();
    QSignalSpy answered(m_page.get(), &PersonCarSearchWidget::pageAnswered);
    QVERIFY(KelvaneTest::turnToPage(bar, 2));
    QVERIFY(answered.wait(kWaitMs));
    // Turning a page raises the generation just as a new search does. That number is how an answer
    // to an earlier request is told from the current one.
    QVERIFY(m_page->generation() > generation);
    // pageAnswered comes before all the cards are in, so their number is polled.
    QTRY_COMPARE_WITH_TIMEOUT(m_page->cards().size(), 50, kWaitMs);
    QCOMPARE(bar->getCurPageNum(), 1); // from 0
    for (Piclab *c : m_page->cards())
        QVERIFY(!first.count(m_page->recordOf(c)->get_id()));
}

void tst_PersonCarSearch::lateAnswerDropped_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("stopped") << "stop";
    QTest::newRow("timed out") << "timeout";
    QTest::newRow("reset") << "reset";
    QTest::newRow("another page asked") << "page";
}

void tst_PersonCarSearch::lateAnswerDropped()
{
    QFETCH(QString, how);
    // The delay holds the answer back long enough for the test to act while the search is running.
    // It is injected before the click, as it has to be in place when the request arrives.
    SimFault slow;
    slow.op = TelvarGetSnapInfoRequestMessage::staticFieldTable().className();
    slow.kind = SimFault::Delay;
    slow.value = 400;
    slow.count = 1;
    m_fixture->sim().injectFault(slow);
    // This spy covers the whole test. Its count of one at the end shows that the delayed answer
    // was not taken and that the later one was.
    QSignalSpy answered(m_page.get(), &PersonCarSearchWidget::pageAnswered);
    QTest::mouseClick(child<QPushButton>("pushButtonsearch"), Qt::LeftButton);
    QTRY_VERIFY(m_page->isSearching());
    const int generation = m_page->generation();
    if (how == QLatin1String("stop")) {
        QTest::mouseClick(child<QPushButton>("pushButtonsearch"), Qt::LeftButton);
        QTRY_VERIFY(!m_page->isSearching());
    } else if (how == QLatin1String("timeout")) {
        // The time-out slot is called directly, which spares the test the real waiting time.
        m_page->slot_SearchOutTime();
    } else if (how == QLatin1String("reset")) {
        QTest::mouseClick(child<QPushButton>("pushButtonReset"), Qt::LeftButton);
    } else {
        QSignalSpy finished(m_page.get(), &PersonCarSearchWidget::searchFinished);
        QVERIFY(KelvaneTest::turnToPage(child<ZNPageToolView>("widgetPageTool"), 2));
        QVERIFY(finished.wait(kWaitMs));
        // Only the newer page's answer is taken.
        QCOMPARE(answered.size(), 1);
        // The signal's first argument is the generation it answers. A number above the one noted
        // during the first search proves that the answer belongs to page 2.
        QVERIFY(answered.first().at(0).toInt() > generation);
        QCOMPARE(m_page->cards().size(), m_page->expectedCount());
        return;
    }
    QVERIFY(m_page->generation() > generation);
    QVERIFY(!m_page->isSearching());
    // A later request on the same connection is answered after the late one.
    QSignalSpy finished(m_page.get(), &PersonCarSearchWidget::searchFinished);
    QVERIFY(search());
    QCOMPARE(answered.size(), 1);
    QCOMPARE(m_page->cards().size(), m_page->expectedCount());
}

void tst_PersonCarSearch::duplicateCardsShowOnce()
{
    // A second record of the newest snapshot with the same card picture.
    QVERIFY(search());
    const TelvarSnapRetrieval newest = *m_page->recordOf(m_page->cards().first());
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<SimStructSnap>(simcollection::kStructSnap);
        SimStructSnap copy = *table.find(newest.get_id());
        // The copy must not keep the original's id, or both would stand for the same record.
        copy.id = telvar::kUnsetInt;
        copy.info.card_url = newest.get_card_url();
        table.insert(copy);
    });
    QVERIFY(search());
    // The second picture counts as done although it adds no card. With 50 expected, 50 are done
    // and 49 cards show.
    QCOMPARE(m_page->doneCount(), m_page->expectedCount());
    QCOMPARE(m_page->cards().size(), m_page->expectedCount() - 1);
    int same = 0;
    for (Piclab *c : m_page->cards())
        same += m_page->recordOf(c)->get_card_url() == newest.get_card_url();
    QCOMPARE(same, 1);
}

void tst_PersonCarSearch::cardOpensDetailsAndBrowser()
{
    QVERIFY(search());
    const int done = m_page->doneCount();
    Piclab *card = m_page->cards().at(1);
    // Copied by value, so the id compared later does not depend on the card or on what the page
    // keeps for it.
    const TelvarSnapRetrieval record = *m_page->recordOf(card);
    QSignalSpy shown(m_page.get(), &PersonCarSearchWidget::detailShown);
    QTest::mouseClick(card, Qt::LeftButton);
    QVERIFY(shown.wait(kWaitMs));
    QCOMPARE(shown.first().at(0).toInt(), record.get_id());
    // The raw picture is counted apart from the search's pictures.
    QCOMPARE(m_page->rawPictureCount(), 1);
    QCOMPARE(m_page->doneCount(), done);
    auto *big = child<QLabel>("BigPiclabel");
    QVERIFY(big->pixmap() && !big->pixmap()->isNull());
    QVERIFY(!child<QLabel>("carColorInfoLabel")->text().isEmpty());
    QVERIFY(!child<QLabel>("carTypeInfoLabel")->text().isEmpty());
    QVERIFY(!child<QLabel>("deviceinfoLabel")->text().isEmpty());
    m_page->slot_showPicBrowser();
    QVERIFY(m_page->pictureBrowser());
    QTRY_VERIFY(m_page->pictureBrowser()->isVisible());
}

void tst_PersonCarSearch::detailsAreTheCardsOwn_data()
{
    QTest::addColumn<bool>("persons");
    QTest::addColumn<QString>("label");
    QTest::newRow("a vehicle without a colour") << false << "carColorInfoLabel";
    QTest::newRow("a pedestrian without cycling") << true << "cyclingInfoLabel";
}

// A card whose record has no colour (or cycling) shows none in the detail
// pane, not the one of the card opened before it.
void tst_PersonCarSearch::detailsAreTheCardsOwn()
{
    QFETCH(bool, persons);
    QFETCH(QString, label);
    if (persons)
        QTest::mouseClick(child<QRadioButton>("personRadio"), Qt::LeftButton);
    QVERIFY(search());
    QVERIFY(m_page->cards().size() >= 2);
    // The record is remembered by its id, because the second search builds new cards and pointers
    // from the first must not be used after it.
    const int bare = m_page->recordOf(m_page->cards().at(1))->get_id();
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<SimStructSnap>(simcollection::kStructSnap);
        SimStructSnap changed = *table.find(bare);
        if (persons)
            changed.info.person.cycling.clear();
        else
            changed.info.vehicle.colors.clear();
        table.update(changed);
    });
    QVERIFY(search());
    // Besides the bare card a second one is needed that does have the value. Opened first, it
    // fills the label, so an empty label afterwards shows that the pane was cleared and not merely
    // never filled.
    Piclab *bareCard = nullptr, *other = nullptr;
    for (Piclab *c : m_page->cards()) {
        const TelvarSnapRetrieval *r = m_page->recordOf(c);
        if (r->get_id() == bare)
            bareCard = c;
        else if (!other && !(persons ? r->get_person().get_cycling() : r->get_vehicle().get_colors()).empty())
            other = c;
    }
    QVERIFY(bareCard && other);
    QSignalSpy shown(m_page.get(), &PersonCarSearchWidget::detailShown);
    QTest::mouseClick(other, Qt::LeftButton);
    QVERIFY(shown.wait(kWaitMs));
    auto *value = child<QLabel>(qPrintable(label));
    QVERIFY(!value->text().isEmpty());
    QTest::mouseClick(bareCard, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 2, kWaitMs);
    QCOMPARE(shown.last().at(0).toInt(), bare);
    QCOMPARE(value->text(), QString());
    if (!persons)
        QVERIFY(!child<QLabel>("carColorLogoLabel")->pixmap() || child<QLabel>("carColorLogoLabel")->pixmap()->isNull());
}

void tst_PersonCarSearch::resetRestoresConditions()
{
    auto *brand = child<QComboBox>("carBrandComboBox");
    brand->setEditText(QStringLiteral("Hyundai"));
    // Typing a brand's name is enough to choose it: the panel reports 7 without an entry being
    // picked from the list. After the reset it reads -99999.
    QCOMPARE(m_page->panels().brand, 7);
    child<QCheckBox>("checkBox_all_color")->setChecked(false);
    child<QComboBox>("carTypeComboBox")->setCurrentIndex(3);
    child<QCheckBox>("checkBox_Cycling_1")->setChecked(false);
    QTest::mouseClick(child<QPushButton>("pushButtonReset"), Qt::LeftButton);
    const auto p = m_page->panels();
    QCOMPARE(p.brand, -99999);
    QCOMPARE(brand->currentIndex(), 0);
    QCOMPARE(p.vehicleType, -99999);
    QVERIFY(p.allColors);
    QCOMPARE(p.checkedColors.size(), 12);
    QCOMPARE(p.checkedCycling.size(), 3);
    // init() had set the start seven days back, so a difference of at most one day proves that the
    // reset moved it.
    QVERIFY(child<QDateTimeEdit>("dateTimeEditStart")->dateTime().daysTo(QDateTime::currentDateTime()) <= 1);
}

// The class is declared in this .cpp, so its moc output has to be included below for the Q_OBJECT
// parts to be defined.
QTEST_MAIN(tst_PersonCarSearch)
#include "tst_personcarsearch.moc"
