// When two saved window records count as the same: the window manager skips
// a save when nothing changed, so a false "equal" loses a change and a false
// "different" rewrites the file every 30 s.

#include "shell/window/navigationwidgetinfo.h"

#include <QtTest/QtTest>

#include <functional>

using Change = std::function<void(NavigationWidgetInfo &)>;
// addColumn and QFETCH carry values inside a QVariant, so a plain std::function needs its metatype
// declared here, at global scope and ahead of the data function.
Q_DECLARE_METATYPE(Change)

class tst_NavigationWidgetInfo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void equality_data();
    void equality();
};

namespace {

// The rows reach into this record by index: entry 0 needs at least one channel pair and entry 1
// needs four position texts. Shortening either list would make those changes run out of bounds.
NavigationWidgetInfo window()
{
    NavigationWidgetInfo info;
    info.bMainFlag = true;
    info.X = 100;
    info.Y = 50;
    info.Width = 1280;
    info.Height = 720;
    info.WndState = 0;
    PREVIEWCONFIGPARAM live;
    live.uuid = QStringLiteral("1");
    live.functionId = 1;
    live.layoutId = QStringLiteral("3");
    live.layoutMode = QStringLiteral("4");
    // The first number of a pair is the channel, the second its window. The pairs all differ, so
    // reversing them gives a list that really is in another order.
    live.layoutInfo = {{11, 0}, {12, 1}, {13, 2}};
    PREVIEWCONFIGPARAM screening;
    screening.uuid = QStringLiteral("1");
    screening.functionId = 46;
    screening.picInPicModel = 1;
    screening.picInPicPos = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    info.previewParams = {live, screening};
    return info;
}

} // namespace

// Each row is one change made to a second, freshly built record, with the verdict expected
// afterwards. The rows that expect true only reorder lists; those that expect false alter a value
// or the length of a list.
void tst_NavigationWidgetInfo::equality_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("equal");

    QTest::newRow("unchanged") << Change([](NavigationWidgetInfo &) {}) << true;
    QTest::newRow("entries in another order")
        << Change([](NavigationWidgetInfo &w) { std::swap(w.previewParams[0], w.previewParams[1]); }) << true;
    QTest::newRow("channel pairs in another order")
        << Change([](NavigationWidgetInfo &w) { std::reverse(w.previewParams[0].layoutInfo.begin(), w.previewParams[0].layoutInfo.end()); })
        << true;
    QTest::newRow("picture-in-picture texts in another order")
        << Change([](NavigationWidgetInfo &w) { std::swap(w.previewParams[1].picInPicPos[0], w.previewParams[1].picInPicPos[3]); })
        << true;
    QTest::newRow("moved by one pixel") << Change([](NavigationWidgetInfo &w) { w.X += 1; }) << false;
    QTest::newRow("resized") << Change([](NavigationWidgetInfo &w) { w.Height -= 1; }) << false;
    QTest::newRow("maximised") << Change([](NavigationWidgetInfo &w) { w.WndState = 1; }) << false;
    QTest::newRow("main flag") << Change([](NavigationWidgetInfo &w) { w.bMainFlag = false; }) << false;
    QTest::newRow("a page closed") << Change([](NavigationWidgetInfo &w) { w.previewParams.removeLast(); }) << false;
    QTest::newRow("other split mode")
        << Change([](NavigationWidgetInfo &w) { w.previewParams[0].layoutMode = QStringLiteral("9"); }) << false;
    // {11, 0} becomes {11, 5}: the channel stays the same, so a comparison of channels alone would
    // miss it.
    QTest::newRow("a channel moved to another window")
        << Change([](NavigationWidgetInfo &w) { w.previewParams[0].layoutInfo[0].second = 5; }) << false;
    QTest::newRow("a channel added")
        << Change([](NavigationWidgetInfo &w) { w.previewParams[0].layoutInfo.append({14, 3}); }) << false;
    // The texts become 9, 2, 3, 4. The swap row above keeps the same four texts, while here one is
    // replaced.
    QTest::newRow("picture-in-picture moved")
        << Change([](NavigationWidgetInfo &w) { w.previewParams[1].picInPicPos[0] = QStringLiteral("9"); }) << false;
    QTest::newRow("picture-in-picture mode")
        << Change([](NavigationWidgetInfo &w) { w.previewParams[1].picInPicModel = 0; }) << false;
    QTest::newRow("open mode") << Change([](NavigationWidgetInfo &w) { w.previewParams[0].openMode = 1; }) << false;
    QTest::newRow("open argument") << Change([](NavigationWidgetInfo &w) { w.previewParams[0].openArg = 2; }) << false;
    QTest::newRow("open new page")
        << Change([](NavigationWidgetInfo &w) { w.previewParams[0].openNewPage = false; }) << false;
    QTest::newRow("instance number")
        << Change([](NavigationWidgetInfo &w) { w.previewParams[0].uuid = QStringLiteral("2"); }) << false;
    QTest::newRow("page id") << Change([](NavigationWidgetInfo &w) { w.previewParams[1].functionId = 55; }) << false;
    QTest::newRow("saved layout") << Change([](NavigationWidgetInfo &w) { w.previewParams[0].layoutId.clear(); }) << false;
}

void tst_NavigationWidgetInfo::equality()
{
    QFETCH(Change, change);
    QFETCH(bool, equal);
    // Two separate builds, so the unchanged row compares contents and not two handles to one
    // shared list.
    const NavigationWidgetInfo a = window();
    NavigationWidgetInfo b = window();
    change(b);
    QCOMPARE(a == b, equal);
    // Ignoring order invites a one-way search. With a page closed, each entry of b is found in a
    // but not the reverse, so both directions must say different.
    QCOMPARE(b == a, equal);
    QCOMPARE(a != b, !equal);
}

QTEST_GUILESS_MAIN(tst_NavigationWidgetInfo)
#include "tst_navigationwidgetinfo.moc"
