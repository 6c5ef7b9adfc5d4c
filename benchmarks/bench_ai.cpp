// The person library page on a library of 10,000 persons: the time from the
// request of page 1 and of the last page in list mode until the page shows
// (the server's answer included), and the time until a card page of 50
// persons shows every picture.

#include "ai/aipersonmanage.h"
#include "ai/library/libtreeview.h"
#include "ai/models/personlistmodel.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/zntreeview.h"
#include "sim/records/aipersonrecords.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "util/allocatortuning.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QStandardPaths>
#include <QtGui/QPixmap>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <cstdio>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {
// At these values the library fills 10,000 / 50 = 200 pages with nothing left over, so the last
// page is as full as page 1 and both timings load the same number of rows.
constexpr int kPersons = 10000;
constexpr int kPageSize = 50;
// The id ties three places together: the library row inserted, the archive_group_id of its persons
// and the tree node that is looked up and clicked.
constexpr int kLibrary = 50;
constexpr double kPageTargetMs = 200;
constexpr double kCardsTargetMs = 2000;
} // namespace

// The steps build on one another: the rows enter the simulator's tables before sign-in, the page
// is created after it, and the library is selected before the first measurement. The waits run the
// event loop by hand with a limit of 20 s, so an answer that never comes shows up as a missed
// figure in the report.
int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-ai-bench");
    QCoreApplication &app = program.app();
    program.header("a face library of %d persons, pages of %d", kPersons, kPageSize);

    if (!program.startSimulator(QStringLiteral("demo")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    Report &report = program.report();
    report.section("setup: a library of 10,000 persons below the top library, sign in");
    fixture.sim().runTables([](SimTables &store) {
        TelvarArchiveGroup g;
        g.id = kLibrary;
        g.parent_id = 1;
        g.code = "001050";
        g.group_name = "Large library";
        g.archive_group_type = 1;
        g.orga_id = 1;
        store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).insert(g);
        auto &persons = store.table<SimAiPerson>(simcollection::kAiPerson);
        // For i = 9999 this gives "Person 10000", gender 2, number B1009999, type 4 and
        // faces/seed_200_0.jpg. The 200 drawings are shared by 50 persons each, and any 50
        // consecutive persons have 50 different ones.
        for (int i = 0; i < kPersons; ++i) {
            SimAiPerson row;
            row.person.name = "Person " + std::to_string(i + 1);
            row.person.gender = 1 + i % 2;
            row.person.birthday = "1990-05-17";
            row.person.certificate_no = "B" + std::to_string(1000000 + i);
            row.person.archive_type_code = 1 + i % 4;
            row.person.archive_group_id = kLibrary;
            row.person.valid_time_begin = "1970-01-01 00:00:00";
            row.person.valid_time_end = "1970-01-01 00:00:00";
            // The demo's drawn faces, shared.
            row.faces = {"faces/seed_" + std::to_string(1 + i % 200) + "_0.jpg"};
            persons.insert(row);
        }
    });
    if (!program.signIn())
        return bench::kNotStarted;
    // Emptied before the page exists, so that nothing an earlier run left in this folder can
    // shorten the card measurement.
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/registry"))
            .removeRecursively();

    AIPersonManage page;
    page.resize(1336, 842);
    page.show();
    QElapsedTimer wait;
    wait.start();
    // An empty list counts as not loaded yet. This waits for the persons the page shows at first,
    // before another library is chosen.
    while (page.pagePersons().empty() && wait.elapsed() < 20000)
        app.processEvents(QEventLoop::AllEvents, 10);
    // The page asks without waiting: a page is there once its answer is.
    auto waitLoaded = [&] {
        // The timer is shared and restarted here, so each call has its own 20 s. processEvents
        // returns once nothing is pending, which makes the 1 ms an upper bound for a round and not
        // a pause; the end of a load is noticed promptly.
        wait.restart();
        while (page.isLoading() && wait.elapsed() < 20000)
            app.processEvents(QEventLoop::AllEvents, 1);
    };
    waitLoaded();
    QVector<NODE> nodes;
    // The tree's nodes are collected into a plain list and searched by id, so the selection needs
    // neither a mouse event nor the position of the item.
    page.libTree()->getTreeView()->getAllItemData(nodes);
    for (const NODE &n : nodes)
        if (n.id == kLibrary)
            page.libTree()->treeItemClicked(n);
    waitLoaded();
    // Checked before the timings: with another total they would describe some other list of
    // persons.
    report.exactly("persons in the library", page.personModel()->totalCount(), "", kPersons);

    report.section("1. list mode (request to shown page, answer included)");
    Clock::time_point t0 = Clock::now();
    // waitLoaded() tests isLoading() at once, so the measurement relies on the request being
    // marked as loading by the time slotGoToPage() returns.
    page.slotGoToPage(1, kPageSize);
    waitLoaded();
    const double first = msBetween(t0, Clock::now());
    report.below("page 1", first, "ms", kPageTargetMs);
    const int last = page.personModel()->pageCount();
    t0 = Clock::now();
    page.slotGoToPage(last, kPageSize);
    waitLoaded();
    const double lastMs = msBetween(t0, Clock::now());
    report.below("last page (" + std::to_string(last) + ")", lastMs, "ms", kPageTargetMs);
    // With 200 pages the expected count is 10,000 - 199 * 50 = 50 rows.
    report.exactly("rows on the last page", page.findChild<ZNTableView *>(QStringLiteral("listWidgetMode"))->getRowCount(),
                   "", kPersons - (last - 1) * kPageSize);

    report.section("2. card mode: 50 persons until every picture shows");
    // Page 1 is loaded again outside the measurement, so that the card time starts from a page
    // whose persons are already there.
    page.slotGoToPage(1, kPageSize);
    waitLoaded();
    // The page's inner pages have card buttons of the same name: the one the
    // operator sees is clicked.
    QPushButton *cardButton = nullptr;
    // isVisible() is true only if the parents are shown too, which rules out the buttons of hidden
    // inner pages. If several are visible, the last one found is used.
    for (QPushButton *b : page.findChildren<QPushButton *>(QStringLiteral("marginPushButton")))
        if (b->isVisible())
            cardButton = b;
    if (!cardButton)
        return program.fail("no card button shown");
    // A card shows a placeholder (a resource) until its picture is in.
    auto picturesShown = [&] {
        int shown = 0;
        // A path that begins with a colon is a Qt resource, so it counts as the placeholder and
        // adds 0.
        for (Piclab *card : page.cards())
            shown += card->picurl().startsWith(QLatin1Char(':')) ? 0 : 1;
        return shown;
    };
    t0 = Clock::now();
    cardButton->click();
    wait.restart();
    while (picturesShown() < kPageSize && wait.elapsed() < 20000)
        app.processEvents(QEventLoop::AllEvents, 5);
    const double cards = msBetween(t0, Clock::now());
    // Counted again because the loop can also end at its limit; the exact check then shows how
    // many pictures were missing.
    const int shown = picturesShown();
    report.exactly("cards with their picture", shown, "", kPageSize);
    report.below("card page of 50", cards, "ms", kCardsTargetMs);
    // The baseline: the same pictures, already in the cache, decoded into
    // 50 labels of the cards' size in a shown grid.
    QStringList pictures;
    // The size stands in only while there are no cards; otherwise the size of the last card is
    // used for all labels.
    QSize cardSize(120, 160);
    for (Piclab *card : page.cards()) {
        pictures << card->picurl();
        cardSize = card->size();
    }
    const Clock::time_point bareFrom = Clock::now();
    {
        // The grid lives in its own block, so destroying it and its labels still falls within the
        // baseline time, which is read after the block.
        QWidget grid;
        auto *layout = new QGridLayout(&grid);
        for (int i = 0; i < pictures.size(); ++i) {
            auto *label = new QLabel(&grid);
            label->setFixedSize(cardSize);
            label->setPixmap(QPixmap(pictures.at(i)).scaled(cardSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            // Ten labels to a row: picture 23 goes to row 2, column 3, both counted from 0.
            layout->addWidget(label, i / 10, i % 10);
        }
        grid.resize(page.size());
        grid.show();
        // repaint() paints immediately, whereas update() would leave the work to an event loop
        // that does not run before the time is taken.
        grid.repaint();
    }
    report.info("baseline: the cards' 50 pictures from the cache into 50 shown labels", msBetween(bareFrom, Clock::now()),
                "ms");

    return program.finish();
}
