// The device list page on a large platform: 10,000 devices with 40,000
// channels for the signed-in user. Times the GUI thread from asking a page
// until the table holds it: the first page when the page is built and shown,
// later pages, and a name filter applied through the page.

#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "benchmarks/benchseed.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/zntablemodel.h"
#include "clientlib/widgets/zntableview.h"
#include "device/devicefilterparam.h"
#include "device/devmanagewidget.h"
#include "dm/devicerecords.h"
#include "sim/handlers/simcollections.h"
#include "tests/support/simfixture.h"
#include "util/allocatortuning.h"

#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {
constexpr int kDevices = 10000;
constexpr int kChannelsPerDevice = 4;
constexpr int kRepeats = 9;
constexpr double kTargetMs = 200;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-devmanage-bench");
    program.header("%d devices with %d channels, device list page", kDevices,
                   kDevices * kChannelsPerDevice);

    if (!program.startSimulator(QStringLiteral("empty")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    bench::seedDevices(fixture, kDevices, kChannelsPerDevice);
    Report &report = program.report();
    report.section("setup: sign in and load the caches");
    const Clock::time_point loginStart = Clock::now();
    if (!program.signIn())
        return bench::kNotStarted;
    report.info("login with every device and channel cached", msBetween(loginStart, Clock::now()), "ms");
    report.exactly("devices cached", double(SessionDevices::getCurUserDevices().size()), "", kDevices);

    report.section("1. first page shown");
    {
        // Qt's own first-use costs (fonts, style, platform window) belong to
        // the program's start, not to the page: paid here on a plain table.
        const Clock::time_point warm = Clock::now();
        ZNTableView warmUp;
        warmUp.show();
        QApplication::processEvents();
        report.info("Qt's first window (not the page's)", msBetween(warm, Clock::now()), "ms");
    }
    const Clock::time_point buildStart = Clock::now();
    auto *page = new DevManageWidget;
    const double builtMs = msBetween(buildStart, Clock::now());
    // The page asks and returns; a measurement ends when its answers are in.
    auto settle = [page] {
        QApplication::processEvents();
        while (ClientRequest::pendingCount(page) > 0)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    page->setDelays(60000, 0, 60000, 60000); // no reload on show inside the measurement
    page->resize(1189, 500);
    page->show();
    settle();
    const double firstMs = msBetween(buildStart, Clock::now());
    report.info("page and its dialogs built, first page loaded", builtMs, "ms");
    auto *table = page->findChild<ZNTableView *>(QStringLiteral("widgetDeviceTable"));
    report.below("page built and shown with its first page", firstMs, "ms", kTargetMs);
    report.exactly("rows on the first page", table->tableModel()->rowCount(), "", 10);
    std::vector<double> reloads;
    for (int i = 0; i < kRepeats; ++i) {
        const Clock::time_point t = Clock::now();
        page->slotGoToPage(1 + i * 50, 100);
        settle();
        reloads.push_back(msBetween(t, Clock::now()));
    }
    report.below("page of 100 rows, median of 9 pages", median(reloads), "ms", kTargetMs);

    report.section("2. name filter applied");
    std::vector<double> filters;
    int rows = 0;
    for (int i = 0; i < kRepeats; ++i) {
        DeviceFilterParam filter;
        filter.deviceName = QStringLiteral("Dock camera");
        const Clock::time_point t = Clock::now();
        page->slotStartFilterSearch(filter);
        settle();
        filters.push_back(msBetween(t, Clock::now()));
        rows = table->tableModel()->rowCount();
    }
    report.below("filter by name, chips and first page, median of 9", median(filters), "ms", kTargetMs);
    report.info("slowest of the 9", *std::max_element(filters.begin(), filters.end()), "ms");
    report.exactly("rows of the filtered page", rows, "", 100);

    delete page;
    DaxClient::instance()->logout();
    fixture.stop();
    return program.finish();
}
