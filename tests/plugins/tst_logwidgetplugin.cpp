// The log page of the log library, loaded as the program loads it, against
// the simulator: the program's own sign-in serves the library's page.

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/logkinds.h"
#include "src/shell/shelllogkinds.h" // LogKind::Logout; the test links no area
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/pluginmanage.h"
#include "clientlib/widgets/basewidget.h"
#include "message/telvarerrorcode.h"
#include "message/usermessages.h"
#include "plugins/pageplugininterface.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testclock.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDateTime>
#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <iterator>
#include <memory>

namespace {

// Columns of the page's table.
enum { ColNumber, ColTime, ColUser, ColType, ColModule, ColContent, ColAddress };

// 2001-02-03 04:05:00 local time: far from the entries the tests make "now".
const qint64 kBase = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 0)).toSecsSinceEpoch();

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so no row sees
// log entries, faults or a sign-out left by another. A test normally writes entries straight into
// the simulator's table, opens the page, sets the range, clicks the query button and reads the
// page back through its widgets. The widgets are found by object name, so those names are a
// contract between the page and this test.
class tst_LogWidgetPlugin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void opensOnTodaysEntriesOfTheProgram();
    void pagesNewestFirst_data();
    void pagesNewestFirst();
    void rangeLimitsTheEntries_data();
    void rangeLimitsTheEntries();
    void startAfterEndAsksNothing();
    void failedQueryShowsTheTranslatedError_data();
    void failedQueryShowsTheTranslatedError();
    void signedOutQueryFails();
    void serverRefusesBadQueries_data();
    void serverRefusesBadQueries();
    void everyLogKindShowsItsNameAndWhatWasDone();
    void programWritesOnlyNamedLogKinds();

private:
    // Entry i (0-based) is written at first + i * step seconds, content "entry i".
    void addEntries(int count, qint64 first, int step);
    // A new page from the log library's plug-in object.
    BaseWidget *openPage();
    // Only fills the two edits; the page asks the server when a test then clicks the query button.
    void setRange(qint64 start, qint64 end);
    void setPageSize(int size);
    QString cell(int row, int column) const;
    int rows() const;
    QString tip() const;
    template<class T>
    T *child(const char *name) const
    {
        // The search is by type and object name together. A widget renamed in the page, or changed
        // to another class, comes back as null, and the warning tells which name was asked for.
        T *w = m_page->findChild<T *>(QLatin1String(name));
        if (!w)
            qWarning("no child %s", name);
        return w;
    }

    std::unique_ptr<SimFixture> m_fixture;
    // The members are declared so that their reverse destruction order matches cleanup(): page,
    // plug-in owner, simulator.
    std::unique_ptr<QObject> m_owner; // stands in for the tab widget
    // Not owned here: create() is given m_owner, and the pointer is cleared as soon as that owner
    // is gone.
    PagePlugin *m_plugin = nullptr;
    std::unique_ptr<BaseWidget> m_page;
};

void tst_LogWidgetPlugin::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // A fixed language makes the translated texts the same on any machine, whatever its locale.
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    PluginManage::instance()->setPagePluginDir(QStringLiteral(KELVANE_PAGE_PLUGIN_DIR));
}

void tst_LogWidgetPlugin::init()
{
    // The "empty" data set lets the tests count rows exactly: what the page lists is what the test
    // itself wrote.
    m_fixture.reset(new SimFixture(QStringLiteral("empty")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    PagePluginFactory *factory = PluginManage::instance()->pagePlugin(PagePluginLibrary::kLog);
    QVERIFY(factory);
    m_owner.reset(new QObject);
    // A new plug-in object for each test keeps page numbers and page state from carrying over,
    // although the factory comes from the one PluginManage instance.
    m_plugin = factory->create(m_owner.get());
    QVERIFY(m_plugin);
}

void tst_LogWidgetPlugin::cleanup()
{
    // The page goes first, while the plug-in that made it and the simulator it queries still
    // exist. Resetting an empty pointer does nothing, so this also works for a test that never
    // opened a page.
    m_page.reset();
    m_owner.reset();
    m_plugin = nullptr;
    m_fixture.reset();
}

void tst_LogWidgetPlugin::addEntries(int count, qint64 first, int step)
{
    // Writing into the table directly, not through addLog, lets the test choose the time, user and
    // address, which the server would otherwise set itself.
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<TelvarOperationLog>(QStringLiteral("operation_log"));
        for (int i = 0; i < count; ++i) {
            TelvarOperationLog entry;
            entry.set_user_name("operator");
            // A type the client has no name for: shown as it is stored.
            entry.set_log_type(77);
            entry.set_module("TK_DevManager");
            entry.set_content("entry " + std::to_string(i));
            entry.set_peer_address("127.0.0.9");
            // The index is widened before the multiplication, so the sum is done in 64 bits. With
            // first = kBase and step 60, entry 24 lies at kBase + 1440.
            entry.set_log_time(first + qint64(i) * step);
            table.insert(entry);
        }
    });
}

BaseWidget *tst_LogWidgetPlugin::openPage()
{
    // init() gives the number by which getWidget() finds the page. Zero or less means there is no
    // page; the function then returns null, which the callers' QVERIFY(openPage()) reports.
    const int number = m_plugin->init(nullptr);
    m_page.reset(number > 0 ? m_plugin->getWidget(number) : nullptr);
    // The tester is a child of the page and is deleted with it. In QtTest mode a broken model
    // rule, such as rows changed without the matching signals, fails the running test.
    if (m_page) {
        // Every reset and change of the page's table model is checked as it happens.
        new QAbstractItemModelTester(child<QTableView>("tableViewLog")->model(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest, m_page.get());
    }
    return m_page.get();
}

void tst_LogWidgetPlugin::setRange(qint64 start, qint64 end)
{
    child<QDateTimeEdit>("dateTimeEditStart")->setDateTime(QDateTime::fromSecsSinceEpoch(start));
    child<QDateTimeEdit>("dateTimeEditEnd")->setDateTime(QDateTime::fromSecsSinceEpoch(end));
}

void tst_LogWidgetPlugin::setPageSize(int size)
{
    auto *box = child<QComboBox>("comboBoxPageSize");
    // The size is looked up in the item data, not in the shown text, so the wording of the entries
    // may change. findData() gives -1 for a size the box lacks. QVERIFY2 then leaves only this
    // helper: the test is marked as failed, but the caller goes on.
    const int index = box->findData(size);
    QVERIFY2(index >= 0, "page size not offered");
    // setCurrentIndex() alone does not emit activated(), which Qt keeps for a choice made by the
    // user; hence the signal is sent by hand as well.
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index); // as the operator's pick does
}

QString tst_LogWidgetPlugin::cell(int row, int column) const
{
    const QAbstractItemModel *model = child<QTableView>("tableViewLog")->model();
    return model->index(row, column).data().toString();
}

int tst_LogWidgetPlugin::rows() const
{
    return child<QTableView>("tableViewLog")->model()->rowCount();
}

QString tst_LogWidgetPlugin::tip() const
{
    const QLabel *label = m_page->findChild<QLabel *>(QStringLiteral("labelBaseTips"));
    // isVisibleTo() asks whether the label would show if the page did. isVisible() would be false
    // in the tests that never call show(). A hidden label counts as no tip, even if it still holds
    // an old text.
    return label && label->isVisibleTo(m_page.get()) ? label->text() : QString();
}

void tst_LogWidgetPlugin::opensOnTodaysEntriesOfTheProgram()
{
    // Written through the program's log manager, read by the library's page:
    // both use the one signed-in connection. The server stamps the entries
    // and the page picks its day by one clock, which cannot turn meanwhile.
    TestClock clock(TestClock::ordinaryMorning());
    const QDate today = clock.now().date();
    // The stored content is just the object's name; the page makes the sentence. Kind 14 must read
    // as TK_ModifyDevice and kind 1 as TK_Login, and as the first of the two writes this one ends
    // up in row 1.
    QVERIFY(CuDAXClientLogManager::instance()->addLog(14, QStringLiteral("Gate camera"),
                                                      QStringLiteral("TK_DevManager")));
    QVERIFY(CuDAXClientLogManager::instance()->addLog(1, QStringLiteral("10.1.2.3"), QStringLiteral("TK_Login")));
    addEntries(3, kBase, 60); // long ago: not today

    // No query button is clicked in this test: the page has to ask for today by itself when it
    // opens.
    QVERIFY(openPage());
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // Two rows, not five: the three entries at kBase fall outside the day the page chose.
    QCOMPARE(rows(), 2);
    // Newest first; same second: the later write first.
    QCOMPARE(cell(0, ColModule), AppLanguageTr::translate("TK_Login"));
    QCOMPARE(cell(0, ColType), AppLanguageTr::translate("TK_Login"));
    QCOMPARE(cell(0, ColContent), AppLanguageTr::translate("TK_LogContentLogin").arg(QStringLiteral("10.1.2.3")));
    // Numbers count from 1, so the second row carries 2.
    QCOMPARE(cell(1, ColNumber), QStringLiteral("2"));
    QCOMPARE(cell(1, ColUser), QStringLiteral("admin"));
    QCOMPARE(cell(1, ColType), AppLanguageTr::translate("TK_ModifyDevice"));
    QCOMPARE(cell(1, ColModule), AppLanguageTr::translate("TK_DevManager"));
    // What was done, not only the device's name.
    QCOMPARE(cell(1, ColContent), AppLanguageTr::translate("TK_LogContentModifyDevice").arg(QStringLiteral("Gate camera")));
    QCOMPARE(cell(1, ColAddress), QStringLiteral("127.0.0.1")); // as the server saw the client
    // Only the date is compared, as the second of the write is not fixed. A text in another format
    // would parse to an invalid date and fail here too.
    QCOMPARE(QDateTime::fromString(cell(1, ColTime), QStringLiteral("yyyy-MM-dd hh:mm:ss")).date(),
             today);
}

void tst_LogWidgetPlugin::pagesNewestFirst_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("pageSize");
    // The rows expected on each page; they add up to the total. A total that fills its last page
    // exactly, 20 by 20, must not yield an empty extra page, while 21 by 20 must yield a second
    // page with one row.
    QTest::addColumn<QList<int>>("pageRows");
    QTest::newRow("25 by 10") << 25 << 10 << QList<int>{10, 10, 5};
    QTest::newRow("20 by 20") << 20 << 20 << QList<int>{20};
    QTest::newRow("21 by 20") << 21 << 20 << QList<int>{20, 1};
    QTest::newRow("3 by 50") << 3 << 50 << QList<int>{3};
}

void tst_LogWidgetPlugin::pagesNewestFirst()
{
    QFETCH(int, total);
    QFETCH(int, pageSize);
    QFETCH(QList<int>, pageRows);
    addEntries(total, kBase, 60);
    QVERIFY(openPage());
    // A day is ample: the longest case, 25 entries a minute apart, ends 24 minutes after kBase.
    setRange(kBase, kBase + 24 * 3600);
    setPageSize(pageSize);
    child<QPushButton>("pushButtonQuery")->click();

    auto *next = child<QPushButton>("pushButtonNextPage");
    auto *prev = child<QPushButton>("pushButtonPrevPage");
    const QString pages = QString::number(pageRows.size());
    QVERIFY(child<QLabel>("labelTotal")->text().endsWith(QString::number(total)));
    // Index of the entry expected in the top row. For 25 by 10 it is 24, 14 and 4 on the three
    // pages and -1 after the last, which shows that no entry was skipped or repeated between
    // pages.
    int newest = total - 1;
    for (int page = 1; page <= pageRows.size(); ++page) {
        QCOMPARE(child<QLabel>("labelPageInfo")->text(), QStringLiteral("%1 / %2").arg(page).arg(pages));
        QCOMPARE(rows(), pageRows.at(page - 1));
        QCOMPARE(cell(0, ColContent), QStringLiteral("entry %1").arg(newest));
        QCOMPARE(cell(0, ColType), QStringLiteral("77"));
        // Numbering runs on across pages: at the top of page 2 of 25 by 10, newest is 14 and the
        // number 25 - 14 = 11.
        QCOMPARE(cell(0, ColNumber), QString::number(total - newest));
        const int last = rows() - 1;
        QCOMPARE(cell(last, ColContent), QStringLiteral("entry %1").arg(newest - last));
        QCOMPARE(prev->isEnabled(), page > 1);
        QCOMPARE(next->isEnabled(), page < pageRows.size());
        // Must come before the click, since rows() then already counts the next page.
        newest -= rows();
        if (next->isEnabled())
            next->click();
    }
    QCOMPARE(newest, -1);

    // Back one page shows what it showed before.
    if (pageRows.size() > 1) {
        prev->click();
        QCOMPARE(rows(), pageRows.at(pageRows.size() - 2));
        // The loop ends on the last page, so one step back is the page before it. For 25 by 10
        // that is page 2, starting at (3 - 2) * 10 + 1 = 11; for 21 by 20 it is page 1, starting
        // at 1.
        QCOMPARE(cell(0, ColNumber), QString::number((pageRows.size() - 2) * pageSize + 1));
    }
}

void tst_LogWidgetPlugin::rangeLimitsTheEntries_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<QStringList>("contents");
    // Entries at kBase, kBase + 60 and kBase + 120.
    QTest::newRow("before every entry") << kBase - 3600 << kBase - 1 << QStringList();
    QTest::newRow("after every entry") << kBase + 121 << kBase + 3600 << QStringList();
    QTest::newRow("between two entries") << kBase + 1 << kBase + 59 << QStringList();
    // Start equal to end is a valid range of one second, because both ends belong to it. The rows
    // above stop one second short of an entry on either side.
    QTest::newRow("one second, ends included") << kBase + 60 << kBase + 60 << QStringList{"entry 1"};
    QTest::newRow("first two") << kBase << kBase + 60 << QStringList{"entry 1", "entry 0"};
    QTest::newRow("all") << kBase << kBase + 120 << QStringList{"entry 2", "entry 1", "entry 0"};
}

void tst_LogWidgetPlugin::rangeLimitsTheEntries()
{
    QFETCH(qint64, start);
    QFETCH(qint64, end);
    QFETCH(QStringList, contents);
    addEntries(3, kBase, 60);
    QVERIFY(openPage());
    // What an earlier query showed goes when the range changes.
    setRange(kBase, kBase + 120);
    child<QPushButton>("pushButtonQuery")->click();
    // All three entries are on show first, so a row left over from this query would be noticed
    // after the next one.
    QCOMPARE(rows(), 3);

    setRange(start, end);
    child<QPushButton>("pushButtonQuery")->click();
    QStringList shown;
    for (int row = 0; row < rows(); ++row)
        shown << cell(row, ColContent);
    QCOMPARE(shown, contents);
    // An empty result reads "0 / 0", not "1 / 1". The single arg() fills both places of the
    // pattern.
    const int pages = contents.isEmpty() ? 0 : 1;
    QCOMPARE(child<QLabel>("labelPageInfo")->text(), QStringLiteral("%1 / %1").arg(pages));
    QVERIFY(!child<QPushButton>("pushButtonNextPage")->isEnabled());
    QVERIFY(!child<QPushButton>("pushButtonPrevPage")->isEnabled());
}

void tst_LogWidgetPlugin::startAfterEndAsksNothing()
{
    addEntries(3, kBase, 60);
    QVERIFY(openPage());
    setRange(kBase, kBase + 120);
    child<QPushButton>("pushButtonQuery")->click();
    // Rows must be on show before the wrong range is tried; otherwise the final check for an empty
    // table would prove nothing.
    QCOMPARE(rows(), 3);
    // Every request would fail now: the page must not even ask.
    m_fixture->sim().injectFault({"TelvarQueryLogRequestMessage", SimFault::ErrorCode, TelvarError::NoRight, -1});
    setRange(kBase + 120, kBase);
    child<QPushButton>("pushButtonQuery")->click();
    // Had the page sent the request, the injected NoRight error would have set the tip instead of
    // the text for a wrong time range.
    QCOMPARE(tip(), AppLanguageTr::translate("TK_InvalidTime"));
    QCOMPARE(rows(), 0);
}

void tst_LogWidgetPlugin::failedQueryShowsTheTranslatedError_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("refused") << int(TelvarError::NoRight);
    QTest::newRow("failed") << int(TelvarError::Failed);
    QTest::newRow("server timeout") << int(TelvarError::Timeout);
}

void tst_LogWidgetPlugin::failedQueryShowsTheTranslatedError()
{
    QFETCH(int, code);
    addEntries(25, kBase, 60);
    QVERIFY(openPage());
    setRange(kBase, kBase + 24 * 3600);
    setPageSize(10);
    child<QPushButton>("pushButtonQuery")->click();
    // The failure is to strike in the middle of paging, so the test moves to page 2 of 3, which
    // holds entries 14 to 5.
    child<QPushButton>("pushButtonNextPage")->click();
    QCOMPARE(rows(), 10);

    // The last value limits the fault to one request. The query at the end of the test therefore
    // succeeds without the fault being removed.
    m_fixture->sim().injectFault({"TelvarQueryLogRequestMessage", SimFault::ErrorCode, code, 1});
    child<QPushButton>("pushButtonNextPage")->click();
    const QString text = DAXErrorCodeTranslator::translate(code);
    // A text that still starts with TK_ would be a bare translation key, and the comparison after
    // it would pass with the same key on both sides.
    QVERIFY(!text.startsWith(QLatin1String("TK_")));
    QCOMPARE(tip(), text);
    // Nothing stale stays on show, and paging starts over.
    QCOMPARE(rows(), 0);
    QCOMPARE(child<QLabel>("labelPageInfo")->text(), QStringLiteral("0 / 0"));
    QVERIFY(!child<QPushButton>("pushButtonNextPage")->isEnabled());

    // After an error a query starts from the first page, not from the page that failed: entry 24
    // is on top again.
    child<QPushButton>("pushButtonQuery")->click();
    QCOMPARE(rows(), 10);
    QCOMPARE(cell(0, ColContent), QStringLiteral("entry 24"));
}

void tst_LogWidgetPlugin::signedOutQueryFails()
{
    addEntries(3, kBase, 60);
    QVERIFY(openPage());
    setRange(kBase, kBase + 120);
    // The page is opened while signed in and the connection is dropped under it, as can happen to
    // a page left open.
    DaxClient::instance()->logout();
    child<QPushButton>("pushButtonQuery")->click();
    QCOMPARE(rows(), 0);
    QCOMPARE(tip(), CuDAXClientLogManager::instance()->getLastErrorString());
    // The negative code tells this failure from a success, which leaves 0.
    QVERIFY(CuDAXClientLogManager::instance()->getLastErrorCode() < 0);
}

void tst_LogWidgetPlugin::serverRefusesBadQueries_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("code");
    QTest::newRow("start after end") << kBase + 1 << kBase << 20 << int(TelvarError::InvalidParam);
    QTest::newRow("page size 0") << kBase << kBase << 0 << int(TelvarError::InvalidParam);
    // Together with the next row this pins the upper limit: 1000 is accepted and 1001 refused.
    // Zero is refused as well.
    QTest::newRow("page size too large") << kBase << kBase << 1001 << int(TelvarError::InvalidParam);
    // Code 0 stands for success. The table is empty here, so the row also shows that a query
    // without matches is no error.
    QTest::newRow("largest page size") << kBase << kBase << 1000 << 0;
}

void tst_LogWidgetPlugin::serverRefusesBadQueries()
{
    // The server checks what any client sends, not only this page.
    QFETCH(qint64, start);
    QFETCH(qint64, end);
    QFETCH(int, pageSize);
    QFETCH(int, code);
    TelvarQueryLogRequestMessage request;
    request.set_start_time(start);
    request.set_end_time(end);
    request.set_page_size(pageSize);
    TelvarQueryLogResponseMessage response;
    CuDAXClientLogManager *manager = CuDAXClientLogManager::instance();
    // The request goes through the manager, past the page, whose own check would stop a start
    // after the end before it was sent.
    QCOMPARE(manager->queryLog(request, response), code == 0);
    QCOMPARE(manager->getLastErrorCode(), code);
}

QTEST_MAIN(tst_LogWidgetPlugin)
#include "tst_logwidgetplugin.moc"

// Every kind the program writes reads as its name, and its content as a
// sentence saying what was done to what.
void tst_LogWidgetPlugin::everyLogKindShowsItsNameAndWhatWasDone()
{
    // Taken from the table itself, so a kind added there is tested without a change here.
    const int count = int(std::size(kLogKinds));
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<TelvarOperationLog>(QStringLiteral("operation_log"));
        for (int i = 0; i < count; ++i) {
            TelvarOperationLog entry;
            entry.set_user_name("operator");
            entry.set_log_type(kLogKinds[i].type);
            entry.set_module("TK_DevManager");
            entry.set_content("object " + std::to_string(i));
            // One second apart, in table order, so the page's newest-first order is exactly the
            // table reversed. The last entry lies at kBase + count - 1, inside the range queried
            // below.
            entry.set_log_time(kBase + i);
            table.insert(entry);
        }
    });
    QVERIFY(openPage());
    constexpr int kPageSize = 100;
    setPageSize(kPageSize);
    setRange(kBase, kBase + count);
    child<QPushButton>("pushButtonQuery")->click();
    QSet<QString> names;
    // A page at a time: there are more kinds than one page shows.
    for (int first = 0; first < count; first += kPageSize) {
        // With 120 kinds, for example, the first page holds 100 rows and the second 20.
        const int onPage = std::min(kPageSize, count - first);
        if (first > 0) {
            auto *next = child<QPushButton>("pushButtonNextPage");
            QTRY_VERIFY(next->isEnabled());
            next->click();
        }
        QTRY_COMPARE(rows(), onPage);
        for (int row = 0; row < onPage; ++row) {
            // With 120 kinds, row 0 of the second page is entry 120 - 1 - 100 = 19.
            const int i = count - 1 - (first + row); // newest first
            const LogKindInfo &kind = kLogKinds[i];
            const QString name = cell(row, ColType);
            // Two ways of lacking a name are caught: the bare number, shown for a type the client
            // does not know, and the bare key, shown when the translation is absent.
            QVERIFY2(name != QString::number(kind.type) && !name.startsWith(QLatin1String("TK_")),
                     qPrintable(QStringLiteral("type %1 shows as %2").arg(kind.type).arg(name)));
            // Two kinds with one name could not be told apart in the list.
            QVERIFY2(!names.contains(name), qPrintable(QStringLiteral("two kinds named %1").arg(name)));
            names.insert(name);
            const QString content = cell(row, ColContent);
            // A logout is done to no object, so its sentence need not name one; the check for an
            // untranslated key still applies to it.
            if (kind.type != LogKind::Logout) {
                // The sentence must contain the object and something besides: "object 5" alone
                // would not say what was done.
                QVERIFY2(content.contains(QStringLiteral("object %1").arg(i)) && content != QStringLiteral("object %1").arg(i),
                         qPrintable(QStringLiteral("type %1: content \"%2\"").arg(kind.type).arg(content)));
            }
            QVERIFY2(!content.startsWith(QLatin1String("TK_")), qPrintable(content));
        }
    }
    QCOMPARE(names.size(), count);
}

// Writers name a kind from the tables (src/<area>/<area>logkinds.h): a
// bare number passed to addLog would write a type the log page has no name
// for. The program's sources are read as they are built.
void tst_LogWidgetPlugin::programWritesOnlyNamedLogKinds()
{
    // Captures the first argument, up to the first comma, also across line breaks. Text with a
    // semicolon before a comma is no match.
    const QRegularExpression call(QStringLiteral("addLog\\s*\\(([^,;]*),"));
    const QRegularExpression number(QStringLiteral("^\\d+$"));
    // A single colon, not half of a "::". It parts "LogKind::A : LogKind::B" into two kinds and
    // leaves the scopes whole.
    const QRegularExpression branch(QStringLiteral("(?<!:):(?!:)"));
    const QRegularExpression constant(QStringLiteral("^k\\w+$"));
    int calls = 0;
    for (const char *folder : {"/src", "/platform"}) {
        QDirIterator it(QStringLiteral(KELVANE_SOURCE_DIR) + QLatin1String(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The log manager's own files name addLog without being writers of a kind.
            if (path.contains(QLatin1String("cudaxclientlogmanager")))
                continue;
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (auto m = call.globalMatch(text); m.hasNext();) {
                // simplified() turns line breaks and runs of spaces into single spaces, so a call
                // wrapped over lines is checked like one on a single line.
                const QString argument = m.next().captured(1).simplified();
                ++calls;
                // The kind written: the argument, or each branch of a choice.
                const int choice = argument.indexOf(QLatin1Char('?'));
                // For "on ? 3 : LogKind::B" the condition is cut off and the pieces " 3 " and "
                // LogKind::B" remain. Once trimmed, the 3 is found to be a bare number.
                const QStringList kinds = choice < 0 ? QStringList{argument} : argument.mid(choice + 1).split(branch);
                for (const QString &kind : kinds)
                    QVERIFY2(!number.match(kind.trimmed()).hasMatch(),
                             qPrintable(QStringLiteral("%1: addLog(%2, ...) names no kind").arg(path, argument)));
                // A file's own constant must stand for a kind of the table.
                if (constant.match(argument).hasMatch())
                    QVERIFY2(text.contains(argument + QStringLiteral(" = LogKind::")),
                             qPrintable(QStringLiteral("%1: %2 is not a LogKind").arg(path, argument)));
            }
            // Helpers that pass a kind on take it from the table too.
            static const QRegularExpression helper(QStringLiteral("(logWrite|addSensorLog)\\(\\s*\\d"));
            QVERIFY2(!helper.match(text).hasMatch(), qPrintable(path));
        }
    }
    // Without a lower bound, a wrong source folder or a pattern that no longer matches would let
    // the test pass having checked nothing.
    QVERIFY(calls > 30);
}
