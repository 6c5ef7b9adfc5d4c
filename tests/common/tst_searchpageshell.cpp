// The search shell: the period's rules, the search button and its
// time-out, the page bar's rule, a page asked after another, and the
// export's walk over the pages.

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "common/filtertipslab.h"
#include "common/search/searchexportwalk.h"
#include "common/search/searchfilterchips.h"
#include "common/search/searchpageshell.h"
#include "common/search/searchperiod.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

// A page of the shape every search page has.
class Page : public BaseWidget
{
public:
    // The braces fill the shell's widget set by position, so their order must be start, end,
    // search, bar, cover. All widgets are children of the page and are deleted with it.
    Page()
    {
        start = new QDateTimeEdit(this);
        end = new QDateTimeEdit(this);
        search = new QPushButton(this);
        bar = new ZNPageToolView(this);
        cover = new ZNLoaddingWidget(this);
        shell = new SearchPageShell(this, {start, end, search, bar, cover});
    }
    // Looks the label up by its object name on each call, since a tip may come up after the action
    // that caused it. With no such label the text is empty, so a test can poll this with
    // QTRY_COMPARE.
    QString tip() const
    {
        const auto *label = findChild<QLabel *>(QStringLiteral("labelBaseTips"));
        return label ? label->text() : QString();
    }

    QDateTimeEdit *start, *end;
    QPushButton *search;
    ZNPageToolView *bar;
    ZNLoaddingWidget *cover;
    SearchPageShell *shell;
};

// A page reply as takePage() reads it, through getters. The figures agree with each other: 41 rows
// at 20 a page make 3 pages, and this is page 2.
struct Answer
{
    int get_page_count() const { return 3; }
    int get_page_no() const { return 2; }
    int get_page_size() const { return 20; }
    int get_total_count() const { return 41; }
};

} // namespace

class tst_SearchPageShell : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Qt Test runs init() before and cleanup() after each test function and each of its data rows,
    // so no row sees the page of another.
    void init();
    void cleanup();
    void periodFollows_data();
    void periodFollows();
    void periodResetAndLanguage();
    void searchButtonStartsAndStops();
    void doubleClickIsOnePress();
    void timeOutEndsTheSearch();
    void pageRule_data();
    void pageRule();
    void newerPageDropsOlder();
    void walk_data();
    void walk();
    void abortedWalkCountsNothingMore();
    void chipsInARowAfterTheButton();

private:
    // Owned here: built in init(), destroyed in cleanup().
    std::unique_ptr<Page> m_page;
};

void tst_SearchPageShell::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_SearchPageShell::init()
{
    m_page.reset(new Page);
    m_page->resize(800, 600);
    // A child widget counts as visible only while its parents are shown. On a hidden page the
    // checks that the cover is gone would pass without proving anything.
    m_page->show();
}

void tst_SearchPageShell::cleanup()
{
    m_page.reset();
    // The language belongs to the whole application, and periodResetAndLanguage() leaves it
    // Chinese. It is put back here because cleanup() also runs after a failed check.
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
}

// The rows stand on both sides of the limit: 28 days apart leaves the other end alone, 29 days
// moves it. A period turned round, the start after the end, moves it as well.
void tst_SearchPageShell::periodFollows_data()
{
    QTest::addColumn<bool>("moveStart");
    QTest::addColumn<int>("days");       // the moved end, in days from the other
    QTest::addColumn<bool>("follows");
    QTest::newRow("start 28 days before") << true << -28 << false;
    QTest::newRow("start 29 days before") << true << -29 << true;
    QTest::newRow("start after the end") << true << 1 << true;
    QTest::newRow("end 28 days after") << false << 28 << false;
    QTest::newRow("end 40 days after") << false << 40 << true;
    QTest::newRow("end before the start") << false << -2 << true;
}

void tst_SearchPageShell::periodFollows()
{
    QFETCH(bool, moveStart);
    QFETCH(int, days);
    QFETCH(bool, follows);
    // Sixty days back leaves room for the largest move: 40 days later is still 20 days ago, so the
    // end's maximum cannot cut the value short.
    const QDateTime base = QDateTime::currentDateTime().addDays(-60);
    // Setting one end may already move the other, so the ends are brought together in small steps:
    // first the start, then the end a day after it, then the start onto the end.
    m_page->start->setDateTime(base.addDays(-1));
    m_page->end->setDateTime(base);
    m_page->start->setDateTime(base);
    QDateTimeEdit *moved = moveStart ? m_page->start : m_page->end;
    QDateTimeEdit *other = moveStart ? m_page->end : m_page->start;
    // Read back from the editor after the set-up, so the days of the row count from what the other
    // end really holds.
    const QDateTime was = other->dateTime();
    moved->setDateTime(was.addDays(days));
    // The end that follows lands a calendar month from the moved one, not 28 days from it. With
    // the end on 10 March of a common year, a start moved 29 days before it is 9 February, and the
    // end becomes 9 March.
    if (follows)
        QCOMPARE(other->dateTime(), moved->dateTime().addMonths(moveStart ? 1 : -1));
    else
        QCOMPARE(other->dateTime(), was);
}

void tst_SearchPageShell::periodResetAndLanguage()
{
    SearchPeriod *period = m_page->shell->period();
    // Moves the start away first, so that reset() has something to undo.
    m_page->start->setDateTime(QDateTime::currentDateTime().addDays(-20));
    period->reset();
    QCOMPARE(m_page->start->dateTime().secsTo(m_page->end->dateTime()), qint64(24 * 3600));
    // The clock runs on between reset() and this check, hence a minute's tolerance instead of
    // equality.
    QVERIFY(qAbs(m_page->end->dateTime().secsTo(QDateTime::currentDateTime())) < 60);
    QVERIFY(m_page->end->maximumDateTime() > QDateTime::currentDateTime().addSecs(23 * 3600));
    // Until here the end could be set almost a day ahead. With 0 days ahead its maximum is the
    // present at the latest; the clock is read after the call, so the comparison holds when the
    // maximum is the moment of the call.
    period->setDaysAhead(0);
    QVERIFY(m_page->end->maximumDateTime() <= QDateTime::currentDateTime());
    QCOMPARE(period->startText(), m_page->start->dateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
    // The calendars speak the language chosen, not the system's.
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::Chinese);
    // One editor is checked through its pop-up calendar and the other through its own locale, so
    // both have to be set.
    m_page->shell->retranslate();
    QCOMPARE(m_page->start->calendarWidget()->locale().language(), QLocale::Chinese);
    QCOMPARE(m_page->end->locale().language(), QLocale::Chinese);
}

void tst_SearchPageShell::searchButtonStartsAndStops()
{
    SearchPageShell *shell = m_page->shell;
    QSignalSpy asked(shell, &SearchPageShell::searchAsked);
    QSignalSpy stopped(shell, &SearchPageShell::stopAsked);
    // Plays the page's part: it answers searchAsked with begin(), which puts the shell into the
    // searching state. That state is what makes the next press a stop.
    connect(shell, &SearchPageShell::searchAsked, shell, &SearchPageShell::begin);
    QTest::mouseClick(m_page->search, Qt::LeftButton);
    QCOMPARE(asked.size(), 1);
    QVERIFY(shell->isSearching());
    QCOMPARE(m_page->search->text(), AppLanguageTr::translate("TK_StopSearch"));
    // Pressed while searching: stopped, not asked again.
    QTest::mouseClick(m_page->search, Qt::LeftButton);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(stopped.size(), 1);
    // Nothing is connected to stopAsked but the spy, so the shell has left the searching state by
    // itself.
    QVERIFY(!shell->isSearching());
    QCOMPARE(m_page->search->text(), AppLanguageTr::translate("TK_Search"));
    // The tip may need a turn of the event loop, so it is polled. Its key is the same one the
    // button shows during a search.
    QTRY_COMPARE(m_page->tip(), AppLanguageTr::translate("TK_StopSearch"));
    // A search that ends on its own says so.
    QTest::mouseClick(m_page->search, Qt::LeftButton);
    shell->finish();
    QVERIFY(!shell->isSearching());
    QTRY_COMPARE(m_page->tip(), AppLanguageTr::translate("TK_SearchFinished"));
}

void tst_SearchPageShell::doubleClickIsOnePress()
{
    SearchPageShell *shell = m_page->shell;
    // Without this call the signal is out when mouseClick() returns, as
    // searchButtonStartsAndStops() relies on. With 200 ms set, it comes later, from the event
    // loop.
    shell->setDebounce(200);
    connect(shell, &SearchPageShell::searchAsked, shell, &SearchPageShell::begin);
    QSignalSpy asked(shell, &SearchPageShell::searchAsked);
    QSignalSpy stopped(shell, &SearchPageShell::stopAsked);
    QTest::mouseClick(m_page->search, Qt::LeftButton);
    QTest::mouseClick(m_page->search, Qt::LeftButton);
    // Both clicks fall within the delay, and the wait lets it run out. Had the first click been
    // acted on at once, begin() would have run and the second would have counted as a stop.
    QVERIFY(asked.wait());
    QCOMPARE(asked.size(), 1);
    QCOMPARE(stopped.size(), 0);
    QVERIFY(shell->isSearching());
}

void tst_SearchPageShell::timeOutEndsTheSearch()
{
    SearchPageShell *shell = m_page->shell;
    shell->setSearchTimeout(50);
    QSignalSpy timedOut(shell, &SearchPageShell::timedOut);
    shell->begin();
    // Covered after begin(), so the time-out has a cover to take away.
    shell->cover(true);
    QVERIFY(timedOut.wait());
    QVERIFY(!shell->isSearching());
    QVERIFY(!m_page->cover->isVisible());
    QCOMPARE(m_page->search->text(), AppLanguageTr::translate("TK_Search"));
    QTRY_COMPARE(m_page->tip(), AppLanguageTr::translate("TK_TimeOut"));
    // An ended search times out no more.
    shell->begin();
    shell->finish();
    // wait() returns false when no signal comes. 200 ms is four times the time-out set above, so a
    // timer left running by finish() would show up here.
    QVERIFY(!timedOut.wait(200));
}

void tst_SearchPageShell::pageRule_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("wantPage");
    QTest::addColumn<int>("wantSize");
    // A page below 1 gives up the asked size too: page 0 with size 20 becomes page 1 with size 50.
    // In the next row only the size is replaced and page 2 stays.
    QTest::newRow("page 0") << 0 << 20 << 1 << 50;
    QTest::newRow("size 5") << 2 << 5 << 2 << 50;
    QTest::newRow("as asked") << 3 << 20 << 3 << 20;
}

void tst_SearchPageShell::pageRule()
{
    QFETCH(int, page);
    QFETCH(int, size);
    SearchPageShell *shell = m_page->shell;
    shell->setPageRule(SearchPageShell::firstPageRule(50));
    QSignalSpy asked(shell, &SearchPageShell::pageAsked);
    // The bar's signal is sent directly, which allows figures such as page 0 whatever the bar
    // itself would let a user choose.
    Q_EMIT m_page->bar->signalGoToPage(page, size);
    QCOMPARE(asked.size(), 1);
    QTEST(asked.first().at(0).toInt(), "wantPage");
    QTEST(asked.first().at(1).toInt(), "wantSize");
    // Figures shown are not a page asked.
    shell->showPages(4, 2, 20, 70);
    // Still 1: if filling in the bar came back as pageAsked, each answer shown would load a page
    // again.
    QCOMPARE(asked.size(), 1);
}

void tst_SearchPageShell::newerPageDropsOlder()
{
    SearchPageShell *shell = m_page->shell;
    // beginPage() returns a number that the answer must bring back, and a later call outdates the
    // earlier number.
    const int first = shell->beginPage();
    const int second = shell->beginPage();
    // The number is judged before the result: this answer carries the success code 0 and is stale
    // all the same.
    QCOMPARE(shell->takePage(first, 0, Answer()), SearchPageShell::PageAnswer::Stale);
    QCOMPARE(shell->takePage(second, -1, Answer()), SearchPageShell::PageAnswer::Failed);
    QVERIFY(!m_page->cover->isVisible());
    QVERIFY(!m_page->tip().isEmpty());
    const int third = shell->beginPage();
    QCOMPARE(shell->takePage(third, 0, Answer()), SearchPageShell::PageAnswer::Loaded);
    // dropPage() outdates the current number without asking for a new page.
    shell->dropPage();
    QCOMPARE(shell->takePage(third, 0, Answer()), SearchPageShell::PageAnswer::Stale);
}

namespace {

// One walk: first what the pages deliver, then what must come out. The rows fill it by position,
// so a new field in the middle would shift all the values after it.
struct WalkCase
{
    int total;
    int pageSize;
    int failEvery = 0;   // every n-th item fails (0: none)
    int brokenPage = 0;  // the page that cannot be read (0: none)
    int emptyPage = 0;   // the page that comes empty (0: none)
    SearchExportWalk::Ending ending = SearchExportWalk::Ending::Walked;
    int done = 0;
    int failed = 0;
    // Counts the page that came empty or broken as well, since it was asked too.
    int pagesAsked = 0;
};

} // namespace
// The macro specialises a Qt template and has to stand at global scope, so the unnamed namespace
// is closed first.
Q_DECLARE_METATYPE(WalkCase)

void tst_SearchPageShell::walk_data()
{
    using E = SearchExportWalk::Ending;
    QTest::addColumn<WalkCase>("c");
    QTest::newRow("one page") << WalkCase{3, 50, 0, 0, 0, E::Walked, 3, 0, 1};
    QTest::newRow("three pages") << WalkCase{41, 20, 0, 0, 0, E::Walked, 41, 0, 3};
    // Pages of 4, 4 and 2 items. The item count runs on across pages, so items 3, 6 and 9 fail and
    // 7 of the 10 are done.
    QTest::newRow("failures counted") << WalkCase{10, 4, 3, 0, 0, E::Walked, 7, 3, 3};
    QTest::newRow("nothing") << WalkCase{0, 20, 0, 0, 1, E::EmptyPage, 0, 0, 1};
    QTest::newRow("empty second page") << WalkCase{41, 20, 0, 0, 2, E::EmptyPage, 20, 0, 2};
    QTest::newRow("broken second page") << WalkCase{41, 20, 0, 2, 0, E::Broken, 20, 0, 2};
}

void tst_SearchPageShell::walk()
{
    QFETCH(WalkCase, c);
    SearchExportWalk walk(m_page.get());
    int asked = 0;
    int item = 0;
    walk.setAskPage([&](int page) {
        ++asked;
        // Answered later, as a request is; the items end later still.
        QTimer::singleShot(0, walk.pageContext(), [&, page] {
            if (page == c.brokenPage)
                return walk.pageFailed();
            // The last page holds the rest: page 3 of 41 items at 20 a page has min(20, 41 - 40) =
            // 1.
            const int items = page == c.emptyPage ? 0 : std::min(c.pageSize, c.total - (page - 1) * c.pageSize);
            // Rounded up: (41 + 19) / 20 = 3 pages.
            const int pageCount = (c.total + c.pageSize - 1) / c.pageSize;
            // Comes before any itemEnded(), as it tells the walk how many items of this page to
            // expect.
            walk.pageAnswered(c.total, pageCount, items);
            for (int i = 0; i < items; ++i) {
                const bool ok = c.failEvery == 0 || ++item % c.failEvery != 0;
                // Each item ends in its own turn of the event loop, after this callback has
                // returned, so its result is captured by value.
                QTimer::singleShot(0, walk.pageContext(), [&walk, ok] { walk.itemEnded(ok); });
            }
        });
    });
    QSignalSpy ended(&walk, &SearchExportWalk::ended);
    walk.start();
    // Holds because the page's answer is queued: the walk cannot end inside start(), and the spy
    // can still wait for it.
    QVERIFY(walk.isRunning());
    QVERIFY(ended.wait());
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.first().at(0).value<SearchExportWalk::Ending>(), c.ending);
    QCOMPARE(walk.doneCount(), c.done);
    QCOMPARE(walk.failedCount(), c.failed);
    QCOMPARE(asked, c.pagesAsked);
    QVERIFY(!walk.isRunning());
}

void tst_SearchPageShell::abortedWalkCountsNothingMore()
{
    SearchExportWalk walk(m_page.get());
    walk.setAskPage([&](int) {
        // Answered inside start() this time, while the item ends are only queued. So all ten are
        // pending when abort() is called.
        walk.pageAnswered(10, 1, 10);
        for (int i = 0; i < 10; ++i)
            QTimer::singleShot(0, walk.pageContext(), [&walk] { walk.itemEnded(true); });
    });
    QSignalSpy ended(&walk, &SearchExportWalk::ended);
    walk.start();
    walk.abort();
    // ended is sent from within abort(); no event loop has run since.
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.first().at(0).value<SearchExportWalk::Ending>(), SearchExportWalk::Ending::Aborted);
    // Gives the queued item ends their chance to fire. None may count, and ended must not be sent
    // a second time.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(walk.doneCount(), 0);
    QCOMPARE(ended.size(), 1);
}

void tst_SearchPageShell::chipsInARowAfterTheButton()
{
    auto *filter = new QPushButton(QStringLiteral("Filter"), m_page.get());
    filter->setGeometry(40, 20, 80, 30);
    SearchFilterChips chips(filter, m_page.get());
    QSignalSpy closed(&chips, &SearchFilterChips::closed);
    // Two texts but one type: only the first chip is given a type.
    chips.show({QStringLiteral(" Plate:<b>KV</b>"), QStringLiteral(" Remark:x")}, {QStringLiteral("plate")});
    QCOMPARE(chips.chips().size(), 2);
    FilterTipsLab *first = chips.chips().at(0);
    FilterTipsLab *second = chips.chips().at(1);
    QCOMPARE(first->tipType(), QStringLiteral("plate"));
    // QRect::right() is left + width - 1, so the 1 is added back: 40 + 80 = 120, and the gap of 25
    // puts the first chip at 145. Between chips the gap is 8.
    QCOMPARE(first->x(), filter->geometry().right() + 1 + 25);
    QCOMPARE(second->x(), first->geometry().right() + 1 + 8);
    QCOMPARE(first->y(), filter->y() + (filter->height() - first->height()) / 2 + 1);
    // What users typed is shown as typed.
    auto *label = first->findChild<QLabel *>(QStringLiteral("labelFilterTip"));
    // Left to itself a QLabel detects rich text and would show KV in bold, without its tags.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QTest::mouseClick(second->findChild<QPushButton *>(QStringLiteral("pushButtonDelTip")), Qt::LeftButton);
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed.first().at(0).toString(), QStringLiteral(" Remark:x"));
    // Shown again: the chips before go.
    chips.show({QStringLiteral(" Plate:KV")});
    QCOMPARE(chips.chips().size(), 1);
    // The old chip is still read here, so show() has to hide it at once but must not delete it on
    // the spot.
    QVERIFY(!first->isVisible());
}

// The tests build widgets, so the main function made here has to create a QApplication; it does so
// because Qt Widgets is included.
QTEST_MAIN(tst_SearchPageShell)
#include "tst_searchpageshell.moc"
