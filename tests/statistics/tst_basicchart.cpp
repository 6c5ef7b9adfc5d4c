// The chart tab against the demo simulator: the delayed drill-down (by bar
// position), paging, sorting with the two bar sets kept in pairs, the
// doughnut switch, and the exports (PDF and the over-temperature workbook,
// read back with openpyxl).

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/device/sessiondevices.h"
#include "sim/simfaults.h"
#include "statistics/basicchart.h"
#include "statistics/tempresultexportwidget.h"
#include "tests/support/ownermode.h"
#include "tests/support/quiet.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "tests/support/textfit.h"

#include <QtCharts/QAbstractBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <memory>

// Drives one BasicChart tab after another against a single simulator session that initTestCase
// starts and cleanupTestCase ends. A test gets its tab from shownTab, except the one that must not
// search, waits with the QTRY macros until answers have filled the tab's lists, then acts through
// the buttons or by calling the slots directly. barDataList, barDataList2 and devDataList run in
// parallel: one index is one bar in all of them, and the sorting and drill-down checks rest on
// that. The simulator and the language are shared, so a fault or a language set by a test is
// undone by cleanup or a guard.
class tst_BasicChart : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds these three by name: initTestCase runs once before the tests, cleanup after
    // each test or data row, cleanupTestCase once at the end. The tests themselves run in the
    // order declared.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void drillDownWaitsForTheMouseToRest();
    void drillDownGoesByBarPosition();
    void pagingResetsOnANewConditionOnly();
    void sortingKeepsBarsInPairs();
    void byNumberRebuildsOnlyTheDoughnut();
    void organisationOverTemperatureWithoutOrganisation();
    void pdfExport();
    void workbookExport();
    void granularityButtonsShowTheirWords_data();
    void granularityButtonsShowTheirWords();
    void doughnutLegendShowsWholeEntries();

private:
    // A shown tab of the type with its first search done.
    std::unique_ptr<BasicChart> shownTab(int type, bool week = true);
    QtCharts::QBarSet *firstSet(BasicChart &chart);
    std::unique_ptr<SimFixture> m_fixture;
    QTemporaryDir m_dir;
};

void tst_BasicChart::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    // A failed check here makes Qt Test run none of the tests, so they can take a started and
    // signed-in simulator for granted.
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

void tst_BasicChart::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_BasicChart::cleanup()
{
    // Runs after a failed test too. A fault that no request has met would otherwise stay: the one
    // set for the type 9 tab without an organisation could hit workbookExport, which opens the
    // same type.
    m_fixture->sim().clearFaults();
}

// Answers null when the window does not appear; the caller checks that, since QVERIFY returns
// without a value and cannot stand in a function that has one to return. The lists may still be
// empty on return, so callers wait for what they need.
std::unique_ptr<BasicChart> tst_BasicChart::shownTab(int type, bool week)
{
    std::unique_ptr<BasicChart> chart(new BasicChart(nullptr, 1));
    chart->setServiceType(type);
    chart->resize(1400, 900);
    chart->show();
    if (!QTest::qWaitForWindowExposed(chart.get()))
        return nullptr;
    if (week)
        chart->findChild<QPushButton *>(QStringLiteral("pushButtonDay"))->click();
    return chart;
}

// The set belongs to its series, so the pointer is not to be kept across a rebuild of the chart.
// Null when there is no view, no series, a series that is not of bars, or one without sets
// (value(0) gives null past the end).
QtCharts::QBarSet *tst_BasicChart::firstSet(BasicChart &chart)
{
    auto *view = chart.findChild<QtCharts::QChartView *>(QStringLiteral("barChartView"));
    if (!view || view->chart()->series().isEmpty())
        return nullptr;
    auto *series = qobject_cast<QtCharts::QAbstractBarSeries *>(view->chart()->series().first());
    return series ? series->barSets().value(0) : nullptr;
}

// The same bar twice asks once; A, B and back to A within the delay asks
// for A once, after the last move.
void tst_BasicChart::drillDownWaitsForTheMouseToRest()
{
    auto chart = shownTab(1);
    QVERIFY(chart);
    QTRY_VERIFY(chart->barDataList.size() >= 4);
    chart->setHoverDelay(150);
    QtCharts::QBarSet *set = firstSet(*chart);
    QVERIFY(set);
    QStringList asked; // the signal passes a reference, which QSignalSpy cannot keep
    connect(chart.get(), &BasicChart::barSetChanged, this, [&](QString &bar) { asked << bar; });
    chart->slotBarSelected(true, 1, set);
    chart->slotBarSelected(true, 1, set);
    QTRY_COMPARE(asked.count(), 1);
    // Its rest is over: no timer is left to ask again.
    QTRY_VERIFY(KelvaneTest::isQuiet(chart.get()));
    // Counted again once the tab is quiet: the first wait ends at the first signal and would miss
    // a second one.
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0), chart->barDataList.at(1).first);
    QVERIFY(chart->findChild<QLabel *>(QStringLiteral("LabelCallout"))->isVisible());

    // Bar 2, bar 3, then 2 again before the 150 ms have passed: one more signal, for bar 2. The
    // total is 2, where asking on every hover would give 5.
    chart->slotBarSelected(true, 2, set);
    chart->slotBarSelected(true, 3, set);
    chart->slotBarSelected(false, 3, set); // leaving the bar cancels nothing
    chart->slotBarSelected(true, 2, set);
    QTRY_COMPARE(asked.count(), 2);
    QTRY_VERIFY(KelvaneTest::isQuiet(chart.get()));
    QCOMPARE(asked.count(), 2);
    QCOMPARE(asked.at(1), chart->barDataList.at(2).first);
}

// Two bars with one label keep their own keys: the drill-down follows the
// hovered position, not the first bar of that label.
void tst_BasicChart::drillDownGoesByBarPosition()
{
    auto chart = shownTab(1);
    QVERIFY(chart);
    QTRY_VERIFY(chart->barDataList.size() >= 4);
    // Two organisations with different figures.
    int a = -1;
    int b = -1;
    QList<BasicChart::NameValue> linesOfB;
    QSignalSpy drilled(chart.get(), &BasicChart::detailLoaded);
    // Looks for an organisation whose lines differ from those of the first, as equal lines could
    // not tell the two bars apart. The first one's detail is loaded last in each round, so the tab
    // ends up holding a's lines and b's can come back only by the hover.
    for (int i = 1; i < chart->devDataList.size() && b < 0; ++i) {
        chart->getChartDataByBarId(chart->devDataList.at(i).second);
        QVERIFY(drilled.wait());
        const auto lines = chart->lineDataList;
        chart->getChartDataByBarId(chart->devDataList.at(0).second);
        QVERIFY(drilled.wait());
        if (lines != chart->lineDataList) {
            a = 0;
            b = i;
            linesOfB = lines;
        }
    }
    QVERIFY(b > 0);
    const QString same = QStringLiteral("Same name");
    // Both lists get the label, so a search by name in either would stop at a, which comes first.
    chart->barDataList[a].first = same;
    chart->barDataList[b].first = same;
    chart->devDataList[a].first = same;
    chart->devDataList[b].first = same;
    chart->setHoverDelay(50);
    QStringList asked;
    connect(chart.get(), &BasicChart::barSetChanged, this, [&](QString &bar) { asked << bar; });
    chart->slotBarSelected(true, b, firstSet(*chart));
    QTRY_COMPARE(asked.count(), 1);
    // The signal carries only the label, which is the same for both bars; the lines show which key
    // was asked for.
    QTRY_COMPARE(chart->lineDataList, linesOfB);
}

void tst_BasicChart::pagingResetsOnANewConditionOnly()
{
    auto chart = shownTab(2);
    QVERIFY(chart);
    QTRY_COMPARE(chart->barDataList.size(), 10);
    // Six pages hold for 51 to 60 devices; a demo with more or fewer changes this number.
    QCOMPARE(chart->totalPage, 6); // the demo devices, ten a page
    auto *next = chart->findChild<QPushButton *>(QStringLiteral("pushButtonNext"));
    auto *previous = chart->findChild<QPushButton *>(QStringLiteral("pushButtonPrevious"));
    QVERIFY(next->isVisible());
    QVERIFY(!previous->isVisible());
    const QStringList firstPage = chart->getBarNames(chart->barDataList);
    next->click();
    // The page number changes within the click, the bars only when the answer arrives, hence the
    // plain compare here and the waiting one after it.
    QCOMPARE(chart->curPage, 2);
    QTRY_VERIFY(chart->getBarNames(chart->barDataList) != firstPage);
    QTRY_VERIFY(previous->isVisible());
    // A new sort keeps the page, also through the next search.
    chart->findChild<QPushButton *>(QStringLiteral("pushButtonAsc"))->click();
    chart->slotSearch();
    QCOMPARE(chart->curPage, 2);
    // Another range is another condition: back to page 1.
    chart->findChild<QPushButton *>(QStringLiteral("pushButtonMonth"))->click();
    QCOMPARE(chart->curPage, 1);
    QTRY_VERIFY(!previous->isVisible());
}

void tst_BasicChart::sortingKeepsBarsInPairs()
{
    auto chart = shownTab(7);
    QVERIFY(chart);
    QTRY_VERIFY(chart->barDataList.size() >= 3);
    // Label to its second bar's value and its key, as loaded. Labels have to differ: a repeated
    // one would replace the earlier entry, and the size check below would fail.
    QMap<QString, QPair<int, QString>> pairs;
    for (int i = 0; i < chart->barDataList.size(); ++i)
        pairs.insert(chart->barDataList.at(i).first,
                     {chart->barDataList2.at(i).second, chart->devDataList.at(i).second});
    for (const char *button : {"pushButtonAsc", "pushButtonDesc"}) {
        chart->findChild<QPushButton *>(QLatin1String(button))->click();
        QCOMPARE(chart->barDataList.size(), pairs.size());
        for (int i = 0; i < chart->barDataList.size(); ++i) {
            const QString label = chart->barDataList.at(i).first;
            QCOMPARE(chart->barDataList2.at(i).first, label);
            QCOMPARE(chart->barDataList2.at(i).second, pairs.value(label).first);
            QCOMPARE(chart->devDataList.at(i), qMakePair(label, pairs.value(label).second));
            if (i > 0 && QLatin1String(button) == QLatin1String("pushButtonAsc"))
                QVERIFY(chart->barDataList.at(i - 1).second <= chart->barDataList.at(i).second);
        }
    }
}

void tst_BasicChart::byNumberRebuildsOnlyTheDoughnut()
{
    auto chart = shownTab(5);
    QVERIFY(chart);
    QTRY_VERIFY(!chart->barDataList.isEmpty());
    auto *combo = chart->findChild<QComboBox *>(QStringLiteral("comboBoxPie"));
    QVERIFY(combo);
    // Found by the entry's data, not its text, which can change with the language; -1 means no
    // such entry.
    const int byNumber = combo->findData(1);
    QVERIFY(byNumber >= 0);
    const auto bars = chart->barDataList;
    const auto lines = chart->lineDataList;
    chart->slot_switchPieType(byNumber);
    // The two slices, larger first.
    QCOMPARE(chart->pieDataList.size(), 2);
    const QSet<QString> names{chart->pieDataList.at(0).first, chart->pieDataList.at(1).first};
    QCOMPARE(names, (QSet<QString>{AppLanguageTr::translate("TK_Abnormal"), AppLanguageTr::translate("TK_Normal")}));
    QVERIFY(chart->pieDataList.at(0).second >= chart->pieDataList.at(1).second);
    QCOMPARE(chart->barDataList, bars);
    QCOMPARE(chart->lineDataList, lines);
    QVERIFY(firstSet(*chart));
}

// Without an organisation the over-temperature tab sends nothing: a fault
// on its request would show as a failed request.
void tst_BasicChart::organisationOverTemperatureWithoutOrganisation()
{
    BasicChart chart(nullptr, 1);
    chart.setServiceType(9);
    m_fixture->sim().injectFault({"TelvarGetTempAlarmHandleStatisticsOfOrgaRequestMessage", SimFault::ErrorCode, -3, 1});
    QCOMPARE(chart.getChartData(), int(BasicChart::NoOrganisation));
}

void tst_BasicChart::pdfExport()
{
    auto chart = shownTab(1);
    QVERIFY(chart);
    QTRY_VERIFY(!chart->barDataList.isEmpty());
    // An existing file is replaced by the complete new one.
    const QString path = m_dir.filePath(QStringLiteral("charts.pdf"));
    // Three bytes that are no PDF: were the file left as it is, the header check below would fail.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    chart->setExportPathAsker([&](const QString &name, const QString &filter) {
        // QVERIFY and QCOMPARE return from the function they stand in, without a value. The inner
        // lambda gives them one of type void, while the outer one still returns its path.
        [&] {
            // A full path in the last folder used, with the extension.
            const QFileInfo proposed(name);
            QVERIFY(proposed.isAbsolute());
            QVERIFY(proposed.fileName().startsWith(QStringLiteral("StatisticCharts_")));
            QCOMPARE(proposed.suffix(), QStringLiteral("pdf"));
            QCOMPARE(filter, QStringLiteral("*.pdf"));
        }();
        // Without an extension: the file is looked for as charts.pdf, so the export has to add it.
        return m_dir.filePath(QStringLiteral("charts"));
    });
    chart->findChild<QPushButton *>(QStringLiteral("pushButtonExport"))->click();
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.read(4) == "%PDF");
    QVERIFY2(KelvaneTest::ownerOnly(path), "an exported report is its user's alone");
    // The text of the newest message box, as children are listed in the order they were added;
    // empty when none has appeared.
    auto message = [&] {
        const auto boxes = chart->findChildren<QLabel *>(QStringLiteral("ZNMessageBoxFlowDownWidget"));
        return boxes.isEmpty() ? QString() : boxes.last()->text();
    };
    QCOMPARE(message(), AppLanguageTr::translate("TK_ExportSuccess"));
    // A file that cannot be written is a failure, never a success.
    chart->setExportPathAsker([](const QString &, const QString &) { return QStringLiteral("/nonexistent-dir/x.pdf"); });
    chart->findChild<QPushButton *>(QStringLiteral("pushButtonExport"))->click();
    QCOMPARE(message(), AppLanguageTr::translate("TK_ExportFailed"));
    QVERIFY(!QFile::exists(QStringLiteral("/nonexistent-dir/x.pdf")));
}

void tst_BasicChart::workbookExport()
{
    if (QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import openpyxl")}) != 0)
        QSKIP("python3-openpyxl is not installed");
    auto chart = shownTab(9);
    QVERIFY(chart);
    QTRY_VERIFY(!chart->barDataList.isEmpty());
    // An organisation of the answer that the client does not hold gives an empty cell.
    SessionDevices::deleteOrgaOfCurUser(6);
    QTRY_VERIFY(!chart->barDataList.isEmpty());
    const QString path = m_dir.filePath(QStringLiteral("overtemp.xlsx"));
    chart->setExportPathAsker([&](const QString &, const QString &) { return m_dir.filePath(QStringLiteral("overtemp")); });
    // A zero timer fires only when events are next processed, and by then the dialog has to exist.
    // It is queued before the click, so that it can press OK even while click() is still waiting
    // for the dialog to close. A failed check inside ends only this lambda; the wait for the file
    // then fails as well.
    QTimer::singleShot(0, chart.get(), [&] {
        auto *dialog = chart->findChild<TempResultExportWidget *>();
        QVERIFY(dialog);
        dialog->findChild<QRadioButton *>(QStringLiteral("radioButtonExcel"))->setChecked(true);
        dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOK"))->click();
    });
    chart->findChild<QPushButton *>(QStringLiteral("pushButtonExport"))->click();
    QTRY_VERIFY(QFile::exists(path));
    QVERIFY2(KelvaneTest::ownerOnly(path), "an exported workbook is its user's alone");

    QProcess python;
    // With -c the option itself takes argv[0], so path is argv[1]. The script prints one JSON
    // object: the sheet names, the chart classes of the first sheet and the cell values of the
    // second.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import json,sys,openpyxl\n"
                                 "wb=openpyxl.load_workbook(sys.argv[1])\n"
                                 "first=wb.worksheets[0]\n"
                                 "rows=[[c for c in r] for r in wb.worksheets[1].iter_rows(values_only=True)]\n"
                                 "print(json.dumps({'sheets':wb.sheetnames,"
                                 "'charts':[type(c).__name__ for c in first._charts],"
                                 "'rows':rows}))\n"),
                  path});
    QVERIFY(python.waitForFinished(30000));
    const QByteArray out = python.readAllStandardOutput();
    const QJsonObject book = QJsonDocument::fromJson(out).object();
    QVERIFY2(!book.isEmpty(), out.constData());
    QCOMPARE(book.value(QStringLiteral("sheets")).toArray().toVariantList(),
             (QVariantList{AppLanguageTr::translate("TK_OrganOvertempStatisticsTable"),
                           AppLanguageTr::translate("TK_OverTempExportTable")}));
    QCOMPARE(book.value(QStringLiteral("charts")).toArray().toVariantList(),
             (QVariantList{QStringLiteral("BarChart"), QStringLiteral("LineChart"), QStringLiteral("PieChart")}));
    const QJsonArray rows = book.value(QStringLiteral("rows")).toArray();
    QCOMPARE(rows.size(), 8); // the header and the seven thermal camera channels of the demo
    QCOMPARE(rows.at(0).toArray().at(0).toString(), AppLanguageTr::translate("TK_Organization"));
    int unknown = 0;
    for (int i = 1; i < rows.size(); ++i) {
        const QJsonArray row = rows.at(i).toArray();
        QCOMPARE(row.size(), 8);
        // An empty cell comes from openpyxl as None and so as JSON null.
        if (row.at(0).isNull() || row.at(0).toString().isEmpty())
            ++unknown;
        // toInt gives 0 for a cell that is not a number, so text here fails as well.
        QVERIFY(row.at(3).toInt() > 0);
    }
    QCOMPARE(unknown, 2); // the two cameras of site 6
}

void tst_BasicChart::granularityButtonsShowTheirWords_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << int(QLocale::English);
    QTest::newRow("Chinese") << int(QLocale::Chinese);
}

// Month, day and hour are shown whole in either language, and the titles
// qualify their figures ("hourly alarms") instead of a bare unit ("h alarms").
void tst_BasicChart::granularityButtonsShowTheirWords()
{
    QFETCH(int, language);
    KelvaneTest::useLanguage(QLocale::Language(language));
    // Runs on an early return as well, so a failed check leaves English for the tests that follow.
    // The tab, made later, is destroyed before it.
    const auto restore = qScopeGuard([] { KelvaneTest::useLanguage(QLocale::English); });
    auto chart = shownTab(1, false);
    QVERIFY(chart);
    chart->findChild<QPushButton *>(QStringLiteral("pushButtonHour"))->click();
    for (const char *name : {"pushButtonMonth", "pushButtonDay", "pushButtonHour"}) {
        auto *button = chart->findChild<QPushButton *>(QLatin1String(name));
        QVERIFY(button);
        QVERIFY2(KelvaneTest::buttonOverflow(button) == 0, qPrintable(button->text()));
    }
    auto *title = chart->findChild<QLabel *>(QStringLiteral("labelLineChartTitle"));
    // The title is rich text, and tags may stand between its words, so the words are looked for in
    // the plain text. It is read anew at each call, since the wait below repeats it until the
    // title changes.
    auto plain = [title] {
        QTextDocument doc;
        doc.setHtml(title->text());
        return doc.toPlainText();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(plain().contains(AppLanguageTr::translate("TK_Hourly")), qPrintable(plain()), 10000);
    QVERIFY2(!plain().contains(QLatin1Char(' ') + AppLanguageTr::translate("TK_Hour") + QLatin1Char(' ')), qPrintable(plain()));
}

// Every slice is named whole beside the doughnut, share and count
// included, in a tab no wider than a laptop's; the total sits in the hole.
void tst_BasicChart::doughnutLegendShowsWholeEntries()
{
    // The last seven days: today may have no records yet.
    auto chart = shownTab(1);
    QVERIFY(chart);
    chart->resize(1280, 760);
    QtCharts::QChartView *view = nullptr;
    // The inner parentheses mark the assignment as meant: the wait repeats the lookup until the
    // view exists and leaves it in the variable.
    QTRY_VERIFY((view = chart->findChild<QtCharts::QChartView *>(QStringLiteral("pieChartView"))));
    QTRY_VERIFY(!chart->pieDataList.isEmpty());
    QTRY_VERIFY(!view->chart()->series().isEmpty());
    auto *series = qobject_cast<QtCharts::QPieSeries *>(view->chart()->series().first());
    QVERIFY(series);
    QTRY_COMPARE(chart->findChildren<QLabel *>(QStringLiteral("pieLegendEntry")).size(), series->count());
    const QList<QLabel *> entries = chart->findChildren<QLabel *>(QStringLiteral("pieLegendEntry"));
    for (int i = 0; i < entries.size(); ++i) {
        QLabel *entry = entries.at(i);
        QCOMPARE(entry->accessibleName(), series->slices().at(i)->label());
        QVERIFY(entry->accessibleName().contains(QLatin1Char('%')));
        // Tall enough for all its wrapped lines at the present width. The layout may still be
        // settling after the resize, so this waits.
        QTRY_VERIFY2(entry->isVisible() && entry->height() >= entry->heightForWidth(entry->width()),
                     qPrintable(entry->accessibleName()));
    }
    QVERIFY(!view->chart()->legend()->isVisible());
    QVERIFY(view->width() >= 160);
    auto *total = chart->findChild<QLabel *>(QStringLiteral("labelPiecount"));
    QVERIFY(total);
    // The label's geometry is in its parent's coordinates and the plot area in the chart's, and
    // they are compared as they stand: this holds only while the two share an origin, so moving
    // the label to another parent needs a mapping here.
    const auto inHole = [&] {
        const QPoint hole = view->chart()->plotArea().center().toPoint();
        return total->isVisible() && total->geometry().contains(hole);
    };
    QTRY_VERIFY2(inHole(), qPrintable(QStringLiteral("total at %1,%2 %3x%4, plot area centre %5,%6")
                                              .arg(total->x()).arg(total->y()).arg(total->width()).arg(total->height())
                                              .arg(view->chart()->plotArea().center().x())
                                              .arg(view->chart()->plotArea().center().y())));
}

// Makes a QApplication, which widgets need, and runs the class. The moc file is included last, as
// its code needs the class declared above in this same source.
QTEST_MAIN(tst_BasicChart)
#include "tst_basicchart.moc"
