// The side tool box: which pages it makes, the expanded and collapsed header
// markers as headers are clicked, the device header's search button and the
// fixed page order.

#include "clientlib/i18n/applanguagetr.h"
#include "tests/support/testenvironment.h"
#include "clientlib/device/devicewidget.h"
#include "video/kit/layoutwidget.h"
#include "video/kit/operatorwidget.h"
#include "video/kit/videoresources.h"
#include "video/kit/zntoolbox.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>

// Drives a real ZNToolBox window and reads its state back through its public calls. Most tests
// build the box with newToolBox, which waits until the window is exposed, since clicks and
// visibility checks depend on that. Headers are found by their translated title, so a lookup works
// only while AppLanguageTr and the box use the same language. expandedTitles folds the markers and
// the current page into one string, so one comparison covers both. The box lives in m_box, which
// the helpers dereference without a check, so a box has to be built before they are called.
class tst_ZNToolBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void headerClicksMoveTheExpandedMarker_data();
    void headerClicksMoveTheExpandedMarker();
    void pagesComeInTheirFixedOrder_data();
    void pagesComeInTheirFixedOrder();
    void searchButtonTogglesTheTreesSearchLine();
    void setCurrentPageMovesTheMarker();
    void pageChosenBeforeTheFirstShowOpensMarked();
    void titlesFollowTheLanguage();

private:
    ZNToolBox *newToolBox(const ToolBoxPages &pages);
    QAbstractButton *header(const char *key) const;
    QString expandedTitles() const;

    // Owns the box under test. newToolBox also returns it as a raw pointer, which is good only
    // until the next reset.
    std::unique_ptr<ZNToolBox> m_box;
};

void tst_ZNToolBox::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    VideoResources::init();
}

void tst_ZNToolBox::cleanup()
{
    // Qt Test runs this after every data row as well as after every plain test, so no row starts
    // with pages or markers left by the row before it.
    m_box.reset();
}

// Returns null when the window is not exposed within the wait's default time, so callers wrap the
// call in QVERIFY. Ownership stays with m_box even then.
ZNToolBox *tst_ZNToolBox::newToolBox(const ToolBoxPages &pages)
{
    m_box.reset(new ZNToolBox);
    m_box->initToolBox(pages);
    m_box->resize(260, 600);
    m_box->show();
    if (!QTest::qWaitForWindowExposed(m_box.get()))
        return nullptr;
    return m_box.get();
}

// Compares the visible text with the key's translation in the current language and returns null
// when no header matches. The object name is the one QToolBox gives its own header buttons, so
// other buttons in the pages are not considered.
QAbstractButton *tst_ZNToolBox::header(const char *key) const
{
    const QString title = AppLanguageTr::translate(key);
    for (QAbstractButton *b : m_box->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"))) {
        if (b->text() == title)
            return b;
    }
    return nullptr;
}

// The titles of the items that show the expanded marker, and the current one after "|".
QString tst_ZNToolBox::expandedTitles() const
{
    QStringList expanded;
    for (int i = 0; i < m_box->count(); ++i) {
        if (m_box->isItemExpanded(i))
            expanded << m_box->itemText(i);
    }
    // One open page gives "Device|Device". A marker left behind would give "Layout,Device|Device"
    // and a missing one "|Device", so comparing the whole string catches both.
    return expanded.join(QLatin1Char(',')) + QLatin1Char('|') + m_box->itemText(m_box->currentIndex());
}

// The clicks are title keys, pressed in order on a box that starts on its device page. The
// expected text has the form expandedTitles returns, but with keys in place of translated titles.
void tst_ZNToolBox::headerClicksMoveTheExpandedMarker_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("expected"); // expanded titles | current title, as keys
    QTest::newRow("start on the device page") << QStringList() << QStringLiteral("TK_Device|TK_Device");
    QTest::newRow("a closed header opens its page")
            << QStringList{QStringLiteral("TK_Layout")} << QStringLiteral("TK_Layout|TK_Layout");
    QTest::newRow("the open header opens the next page")
            << QStringList{QStringLiteral("TK_Device")} << QStringLiteral("TK_Operation|TK_Operation");
    // Nothing below the last page: it stays open and keeps its marker.
    QTest::newRow("the open last page stays open, marked expanded")
            << QStringList{QStringLiteral("TK_Operation"), QStringLiteral("TK_Operation")}
            << QStringLiteral("TK_Operation|TK_Operation");
    // The first click leaves the device page for the operation page. The second is on a header
    // that is closed by then, so it opens its own page, not the next one down.
    QTest::newRow("back to the first page")
            << QStringList{QStringLiteral("TK_Operation"), QStringLiteral("TK_Layout")}
            << QStringLiteral("TK_Layout|TK_Layout");
}

void tst_ZNToolBox::headerClicksMoveTheExpandedMarker()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, expected);
    ToolBoxPages pages;
    // devicePage and currentPage keep their defaults here, and the first row relies on those
    // giving a device page that is already open.
    pages.layoutPage = true;
    pages.operationPage = true;
    QVERIFY(newToolBox(pages));
    for (const QString &key : qAsConst(clicks)) {
        QAbstractButton *h = header(key.toLatin1().constData());
        QVERIFY2(h, qPrintable(key));
        // The click is placed 20 pixels from the left edge at half height, not at the centre,
        // which mouseClick would use by default.
        QTest::mouseClick(h, Qt::LeftButton, {}, QPoint(20, h->height() / 2));
    }
    // Replacing works on every occurrence, so "TK_Device|TK_Device" has both sides translated
    // while the comma and bar separators stay as they are.
    QString translated = expected;
    for (const char *key : {"TK_Layout", "TK_Device", "TK_Operation"})
        translated.replace(QLatin1String(key), AppLanguageTr::translate(key));
    QCOMPARE(expandedTitles(), translated);
}

// The titles are keys listed from top to bottom. A search button is expected exactly in the rows
// that have a device page.
void tst_ZNToolBox::pagesComeInTheirFixedOrder_data()
{
    QTest::addColumn<bool>("layout");
    QTest::addColumn<bool>("device");
    QTest::addColumn<bool>("operation");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("searchButton");
    QTest::newRow("live view") << true << true << true << 3
                               << QStringList{"TK_Layout", "TK_Device", "TK_Operation"} << true;
    QTest::newRow("layouts only") << true << false << false << 2 << QStringList{"TK_Layout"} << false;
    // A page that asks for the map tree gets no map page until maps exist.
    QTest::newRow("map and device") << false << true << false << 1 << QStringList{"TK_Device"} << true;
}

void tst_ZNToolBox::pagesComeInTheirFixedOrder()
{
    QFETCH(bool, layout);
    QFETCH(bool, device);
    QFETCH(bool, operation);
    QFETCH(int, current);
    QFETCH(QStringList, titles);
    QFETCH(bool, searchButton);
    ToolBoxPages pages;
    // Only the row whose current page is 1 asks for a map page. That row still expects the device
    // page alone, and the map tree check below holds for all rows.
    pages.mapPage = current == 1;
    pages.layoutPage = layout;
    pages.devicePage = device;
    pages.operationPage = operation;
    pages.currentPage = current;
    QVERIFY(newToolBox(pages));
    QStringList shown;
    for (int i = 0; i < m_box->count(); ++i)
        shown << m_box->itemText(i);
    // Turns the row's keys into titles in place, so they can be compared with what the headers
    // show.
    for (QString &t : titles)
        t = AppLanguageTr::translate(t);
    QCOMPARE(shown, titles);
    QCOMPARE(m_box->getLayoutWidget() != nullptr, layout);
    QCOMPARE(m_box->getDeviceWidget() != nullptr, device);
    QCOMPARE(m_box->getOperatorWidget() != nullptr, operation);
    QVERIFY(!m_box->getMapTreeView());
    QCOMPARE(m_box->searchButton() != nullptr, searchButton);
    if (!device) {
        // Without a device page there is no button to press, so the slot is called by name through
        // the meta-object. It has to cope with the missing tree and leave the search reported as
        // hidden.
        QMetaObject::invokeMethod(m_box.get(), "slot_searchClicked");
        QVERIFY(!m_box->isSearchShown());
    }
}

void tst_ZNToolBox::searchButtonTogglesTheTreesSearchLine()
{
    // Default pages are enough, because they include the device page that carries the search
    // button and the tree's search line.
    QVERIFY(newToolBox(ToolBoxPages()));
    QPushButton *search = m_box->searchButton();
    QVERIFY(search);
    QVERIFY(search->isVisible());
    auto *line = m_box->getDeviceWidget()->findChild<QLineEdit *>(QStringLiteral("lineEditSearch"));
    QVERIFY(line);
    QVERIFY(!line->isVisible());
    // The line starts hidden, so three clicks show it, hide it and show it again. The box's own
    // flag has to agree with the line's real visibility after each click.
    for (bool shown : {true, false, true}) {
        QTest::mouseClick(search, Qt::LeftButton);
        QCOMPARE(line->isVisible(), shown);
        QCOMPARE(m_box->isSearchShown(), shown);
    }
}

// The owning page opens a page (a restored tab, a tab shown again): only
// that page's header shows the expanded marker.
void tst_ZNToolBox::setCurrentPageMovesTheMarker()
{
    ToolBoxPages pages;
    pages.layoutPage = true;
    pages.operationPage = true;
    QVERIFY(newToolBox(pages));
    const QString layout = AppLanguageTr::translate("TK_Layout");
    // Opened by code, with no click, so the marker has to follow the page change itself and not
    // the mouse handling.
    m_box->setCurrentPage(ZNToolBox::LayoutPage);
    QCOMPARE(m_box->currentWidget(), static_cast<QWidget *>(m_box->getLayoutWidget()));
    QCOMPARE(expandedTitles(), layout + QLatin1Char('|') + layout);
    m_box->setCurrentPage(ZNToolBox::MapPage); // no map page: ignored
    m_box->setCurrentPage(7);
    QCOMPARE(expandedTitles(), layout + QLatin1Char('|') + layout);
    // A click after it still opens the page below the open one.
    QTest::mouseClick(header("TK_Layout"), Qt::LeftButton, {}, QPoint(20, header("TK_Layout")->height() / 2));
    // The pages stand in the order layout, device, operation, so clicking the open layout header
    // moves on to the device page.
    const QString device = AppLanguageTr::translate("TK_Device");
    QCOMPARE(expandedTitles(), device + QLatin1Char('|') + device);
}

void tst_ZNToolBox::pageChosenBeforeTheFirstShowOpensMarked()
{
    ToolBoxPages pages;
    pages.layoutPage = true;
    pages.operationPage = true;
    m_box.reset(new ZNToolBox);
    m_box->initToolBox(pages);
    // The page is chosen between initToolBox and show. newToolBox shows the box at once and so
    // cannot set up this order.
    m_box->setCurrentPage(ZNToolBox::OperationPage);
    m_box->resize(260, 600);
    m_box->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_box.get()));
    const QString operation = AppLanguageTr::translate("TK_Operation");
    QCOMPARE(expandedTitles(), operation + QLatin1Char('|') + operation);
}

// A language change retitles every header; the headers still open their
// pages and the device header's search button still works.
void tst_ZNToolBox::titlesFollowTheLanguage()
{
    ToolBoxPages pages;
    pages.layoutPage = true;
    pages.operationPage = true;
    QVERIFY(newToolBox(pages));
    // Restored before the first check below, because a failing QCOMPARE returns from the function
    // at once and would leave the other language set for the tests that follow.
    const QString before = AppLanguageTr::language();
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers the event before it returns, so the titles can be read straight
    // afterwards without running the event loop.
    QCoreApplication::sendEvent(m_box.get(), &change);
    QStringList titles;
    for (int i = 0; i < m_box->count(); ++i)
        titles << m_box->itemText(i);
    const QStringList expected{AppLanguageTr::translate("TK_Layout"), AppLanguageTr::translate("TK_Device"),
                               AppLanguageTr::translate("TK_Operation")};
    // Looked up while the language still matches the new titles. The pointer is kept because, once
    // the language is put back, header() would search for the old title.
    QAbstractButton *layout = header("TK_Layout");
    AppLanguageTr::setLanguage(before);
    QCOMPARE(titles, expected);
    // The language is back to the earlier one here, so this shows that the titles really changed
    // and that the two languages differ for this key.
    QVERIFY(!titles.contains(AppLanguageTr::translate("TK_Device")));
    QVERIFY(layout);
    QTest::mouseClick(layout, Qt::LeftButton, {}, QPoint(20, layout->height() / 2));
    QCOMPARE(m_box->currentWidget(), static_cast<QWidget *>(m_box->getLayoutWidget()));
    // Index 0 is the layout page, the first in the fixed order.
    QVERIFY(m_box->isItemExpanded(0));
    QTest::mouseClick(m_box->searchButton(), Qt::LeftButton);
    QVERIFY(m_box->isSearchShown());
}

QTEST_MAIN(tst_ZNToolBox)
#include "tst_zntoolbox.moc"
