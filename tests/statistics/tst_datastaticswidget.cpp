// The data-statistics page: the tabs of each page mode, and every chart tab
// loading its data from the demo simulator when shown.

#include "clientlib/i18n/applanguagetr.h"
#include "statistics/basicchart.h"
#include "statistics/datastaticswidget.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <memory>

// Runs the real page and its charts against a simulator that is started and signed in to once, in
// initTestCase, and kept until cleanupTestCase. The page tests create a new page per row and pick
// its mode before looking at the tabs. Child widgets are found by object name, so renaming one in
// the page breaks the lookups here.
class tst_DataStaticsWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void modes_data();
    void modes();
    void everyTabShowsData_data();
    void everyTabShowsData();
    void newTabShowsTodayAndAsksNothing();

private:
    // Owned by the test object; created in initTestCase and released in cleanupTestCase, so it
    // lives through all the slots between.
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_DataStaticsWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    // A failure here or at the sign-in fails initTestCase, and Qt Test then runs none of the test
    // slots.
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

void tst_DataStaticsWidget::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_DataStaticsWidget::modes_data()
{
    QTest::addColumn<int>("mode");
    // Translation keys in the order the tabs must appear.
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("page 12") << 0
                             << QStringList{"TK_OrganizationAlm", "TK_DeviceAlmStatistics", "TK_OrganizationOnline",
                                            "TK_DeviceOnline"};
    QTest::newRow("page 35") << 1
                             << QStringList{"TK_OrganizationOverTemp", "TK_PersonnelGroupingOverTemp",
                                            "TK_PersonnelOverTemp"};
    QTest::newRow("page 34") << 2 << QStringList{"TK_OrgaTrafficsStatistics", "TK_DeviceTrafficsStatistics"};
    // 7 stands for any mode without a set of its own: no tab is taken out.
    QTest::newRow("any other mode keeps all nine")
            << 7
            << QStringList{"TK_OrganizationAlm", "TK_DeviceAlmStatistics", "TK_OrganizationOnline", "TK_DeviceOnline",
                           "TK_OrganizationOverTemp", "TK_PersonnelGroupingOverTemp", "TK_PersonnelOverTemp",
                           "TK_OrgaTrafficsStatistics", "TK_DeviceTrafficsStatistics"};
}

void tst_DataStaticsWidget::modes()
{
    QFETCH(int, mode);
    QFETCH(QStringList, keys);
    DataStaticsWidget page;
    page.setShowMode(mode);
    auto *tabs = page.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    QVERIFY(tabs);
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    QStringList expected;
    for (const QString &k : keys)
        expected << AppLanguageTr::translate(k);
    // Comparing whole lists catches a missing tab, an extra one and a wrong order alike.
    QCOMPARE(texts, expected);
    QCOMPARE(tabs->currentIndex(), 0);
    // Retranslating touches only the kept tabs.
    page.retranslateUi();
    QCOMPARE(tabs->count(), keys.size());
}

void tst_DataStaticsWidget::everyTabShowsData_data()
{
    QTest::addColumn<int>("mode");
    // The object name of the chart on the tab. The plain literals below are fine, as Qt Test turns
    // a const char * into a QString.
    QTest::addColumn<QString>("tab");
    // Whether the tab has a pie chart beside its bars; the two online tabs have none.
    QTest::addColumn<bool>("pie");
    QTest::newRow("1 organisation alarms") << 0 << "tabOrganization" << true;
    QTest::newRow("2 device alarms") << 0 << "tabDevice" << true;
    QTest::newRow("3 organisation online") << 0 << "tabOrganizationOnline" << false;
    QTest::newRow("4 device online") << 0 << "tabDeviceOnline" << false;
    QTest::newRow("9 organisation over-temperature") << 1 << "tabOrganizationOverTemperature" << true;
    QTest::newRow("5 person groups") << 1 << "tabOverTemperature" << true;
    QTest::newRow("6 persons") << 1 << "tabStudent" << true;
    QTest::newRow("7 organisation traffic") << 2 << "tabOrgaTrafficsStatistics" << true;
    QTest::newRow("8 device traffic") << 2 << "tabDeviceTrafficsStatistics" << true;
}

void tst_DataStaticsWidget::everyTabShowsData()
{
    QFETCH(int, mode);
    QFETCH(QString, tab);
    QFETCH(bool, pie);
    DataStaticsWidget page;
    page.setShowMode(mode);
    page.resize(1400, 900);
    auto *tabs = page.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    auto *chart = page.findChild<BasicChart *>(tab);
    QVERIFY(chart);
    // The tab is chosen before the page is shown, so the chart under test is the one that becomes
    // visible. It must be among the tabs the mode keeps, since setCurrentWidget needs a widget
    // that is in the tab widget.
    tabs->setCurrentWidget(chart);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // A week by day: every kind of figure of the demo has some.
    chart->findChild<QPushButton *>(QStringLiteral("pushButtonDay"))->click();
    // The answer arrives through the event loop, so this waits and retries until there are bars or
    // the time runs out. The checks after it do not wait: they need the line and pie data to be
    // there as soon as the bars are.
    QTRY_VERIFY(!chart->barDataList.isEmpty());
    QVERIFY(chart->findChild<QWidget *>(QStringLiteral("barChartView")));
    QVERIFY(!chart->lineDataList.isEmpty());
    // There must be one device entry per bar, so that a position in one list is valid in the
    // other.
    QCOMPARE(chart->devDataList.size(), chart->barDataList.size());
    if (pie)
        QVERIFY2(!chart->pieDataList.isEmpty(), qPrintable(tab));
    // Works both ways: the pie view must exist where a pie is expected and must be absent on the
    // online tabs.
    QCOMPARE(bool(chart->findChild<QWidget *>(QStringLiteral("pieChartView"))), pie);
}

void tst_DataStaticsWidget::newTabShowsTodayAndAsksNothing()
{
    // Built without a parent and never shown. Setting the service type fills in the range text but
    // loads no bars.
    BasicChart chart(nullptr, 1);
    chart.setServiceType(1);
    auto *range = chart.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    // The range text starts with today's date and hour 00, followed by "~" and the stop.
    QVERIFY(range->text().startsWith(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00~")));
    QVERIFY(chart.barDataList.isEmpty());
    BasicChart days(nullptr, 1);
    days.setServiceType(5);
    // isHidden() is asked because the chart is not on screen: isVisible() would be false for every
    // button, hidden on purpose or not.
    QVERIFY(days.findChild<QPushButton *>(QStringLiteral("pushButtonHour"))->isHidden());
    const QString week = QDate::currentDate().addDays(-7).toString(QStringLiteral("yyyy-MM-dd"));
    // Without hours to choose, the range starts seven days back and shows a date alone, with "~"
    // directly after it.
    QVERIFY(days.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text().startsWith(week + QLatin1Char('~')));
}

QTEST_MAIN(tst_DataStaticsWidget)
#include "tst_datastaticswidget.moc"
