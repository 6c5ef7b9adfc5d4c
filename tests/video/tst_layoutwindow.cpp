// The layout grid editor: dropping, placing by menu and double click, the
// five-channel limit, collecting and showing channel lists, and one cell's
// rows (renumbering, reordering by drag, deleting, scrolling).

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"
#include "tests/support/testenvironment.h"
#include "video/layoutsubwin.h"
#include "video/layoutwindow.h"

#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

#include <cmath>
#include <deque>

using ChannelPair = QPair<int, int>;

// Tests LayoutWindow and its LayoutSubWin cells alone, without a simulator: mouse, wheel and drop
// events go in, and row texts, collected pairs and message boxes are read back. Channels are made
// by number through channel() and kept in m_channels; nodes carry pointers into that deque, so
// cleanup() deletes the grid before clearing it. Each test first gives the grid a model, directly
// or with a stored list, since the model decides how many cells exist. Window numbers start at 1,
// row indexes at 0.
class tst_LayoutWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void modelsGiveTheirWindowCount_data();
    void modelsGiveTheirWindowCount();
    void sameModelEmptiesTheCells();
    void droppingSixChannelsPlacesFive();
    void dropStopsAtTheFirstNodeThatIsNoChannel();
    void menuFillsBreadthFirstFromTheSelectedWindow();
    void doubleClicksFillSuccessiveWindows();
    void collectedListKeepsWindowAndRowOrder();
    void emptyGridIsRefused();
    void storedListStopsAtAWindowTheModelLacks();
    void deletingARowRenumbersAndReports();
    void draggingRowsReorders_data();
    void draggingRowsReorders();
    void wheelReachesTheEndOfTheBar();
    void narrowCellShowsTheHorizontalBar();

private:
    TelvarChannel &channel(int id);
    std::vector<TelvarChannel> channels(int first, int count);
    NODE channelNode(int id);
    void drop(const QVector<NODE> &nodes, int windowId);
    QStringList texts(int windowId) const;
    QStringList notes() const;

    LayoutWindow *m_grid = nullptr;
    std::deque<TelvarChannel> m_channels; // stable addresses for the nodes
};

void tst_LayoutWindow::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_LayoutWindow::init()
{
    m_grid = new LayoutWindow;
    m_grid->resize(800, 600);
    m_grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_grid));
}

void tst_LayoutWindow::cleanup()
{
    delete m_grid;
    m_grid = nullptr;
    m_channels.clear();
}

// Finds or creates: a second call with the same id returns the same object, so a change made
// through the reference is seen by later nodes. push_back on a deque leaves references to existing
// elements valid, while a vector could move them.
TelvarChannel &tst_LayoutWindow::channel(int id)
{
    for (TelvarChannel &c : m_channels) {
        if (c.get_id() == id)
            return c;
    }
    TelvarChannel c;
    c.set_id(id);
    c.set_channel_name("Cam " + std::to_string(id));
    c.set_channel_uid("dev-" + std::to_string(id) + "#1");
    m_channels.push_back(c);
    return m_channels.back();
}

std::vector<TelvarChannel> tst_LayoutWindow::channels(int first, int count)
{
    std::vector<TelvarChannel> out;
    for (int id = first; id < first + count; ++id)
        out.push_back(channel(id));
    return out;
}

NODE tst_LayoutWindow::channelNode(int id)
{
    NODE node;
    node.id = id;
    node.uid = QStringLiteral("001#%1#1").arg(id);
    node.type = NodeTypeChannel;
    node.object = &channel(id);
    return node;
}

void tst_LayoutWindow::drop(const QVector<NODE> &nodes, int windowId)
{
    QVariantList list;
    for (const NODE &n : nodes)
        list << QVariant::fromValue(n);
    QMimeData mime;
    mime.setColorData(QVariant(list));
    // The position is in the grid's coordinates and the events go to the grid itself, which has to
    // find the cell from the position.
    const QPoint at = m_grid->cell(windowId)->geometry().center();
    // Qt hands a drop only to the widget that accepted the drag's entry.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_grid, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent event(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_grid, &event);
}

QStringList tst_LayoutWindow::texts(int windowId) const
{
    QStringList out;
    LayoutSubWin *c = m_grid->cell(windowId);
    for (int r = 0; r < c->rowCount(); ++r)
        out << c->rowText(r);
    return out;
}

QStringList tst_LayoutWindow::notes() const
{
    QStringList out;
    for (auto *box : m_grid->findChildren<ZNMessageBoxFlowDownWidget *>())
        out << box->text();
    return out;
}

// Model numbers do not follow the window count: 12 gives two windows, and 2 and 3 both give six in
// different arrangements. A model of -1 leaves no cells.
void tst_LayoutWindow::modelsGiveTheirWindowCount_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("windows");
    QTest::newRow("one") << 0 << 1;
    QTest::newRow("two") << 12 << 2;
    QTest::newRow("four") << 1 << 4;
    QTest::newRow("six with a large one") << 2 << 6;
    QTest::newRow("six in two rows") << 3 << 6;
    QTest::newRow("eight") << 4 << 8;
    QTest::newRow("nine") << 5 << 9;
    QTest::newRow("sixteen") << 6 << 16;
    QTest::newRow("thirty-two") << 7 << 32;
    QTest::newRow("sixty-four") << 8 << 64;
    QTest::newRow("negative") << -1 << 0;
}

void tst_LayoutWindow::modelsGiveTheirWindowCount()
{
    QFETCH(int, model);
    QFETCH(int, windows);
    m_grid->slot_setLayoutModel(model);
    QCOMPARE(m_grid->cellCount(), windows);
    // The cells have to tile the grid: each lies inside it, none overlaps the region gathered so
    // far, and together they cover it without a gap.
    QRegion covered;
    for (int w = 1; w <= windows; ++w) {
        const QRect r = m_grid->cell(w)->geometry();
        QVERIFY2(m_grid->rect().contains(r), qPrintable(QStringLiteral("window %1").arg(w)));
        QVERIFY(!covered.intersects(r));
        covered += r;
    }
    if (windows > 0)
        QCOMPARE(covered, QRegion(m_grid->rect()));
}

void tst_LayoutWindow::sameModelEmptiesTheCells()
{
    m_grid->slot_setLayoutModel(1);
    // Kept to compare addresses later: setting the same model again reuses the cell, clears its
    // rows and makes it editable again.
    LayoutSubWin *first = m_grid->cell(1);
    m_grid->addChannels(channels(1, 2), false);
    m_grid->setCellsEditable(false);
    m_grid->slot_setLayoutModel(1);
    QCOMPARE(m_grid->cell(1), first);
    QCOMPARE(first->rowCount(), 0);
    QVERIFY(first->isEditable());
    QVERIFY(m_grid->placedChannelIds().isEmpty());
}

void tst_LayoutWindow::droppingSixChannelsPlacesFive()
{
    m_grid->slot_setLayoutModel(1);
    QVector<NODE> nodes;
    for (int id = 1; id <= 6; ++id)
        nodes << channelNode(id);
    drop(nodes, 2);
    QCOMPARE(texts(2), QStringList({"1:Cam 1", "2:Cam 2", "3:Cam 3", "4:Cam 4", "5:Cam 5"}));
    QCOMPARE(notes(), QStringList{AppLanguageTr::translate("TK_MaxDeviceCount")});
    QCOMPARE(m_grid->placedChannelIds(), QVector<int>({1, 2, 3, 4, 5}));
    // A full cell refuses the next drop at once.
    drop({channelNode(7)}, 2);
    QCOMPARE(texts(2).size(), 5);
    QCOMPARE(notes().size(), 2);
}

void tst_LayoutWindow::dropStopsAtTheFirstNodeThatIsNoChannel()
{
    m_grid->slot_setLayoutModel(1);
    NODE device;
    device.uid = QStringLiteral("001#9");
    device.type = NodeTypeRecorder;
    device.channelCount = 8;
    // Channel 2 is a valid channel but stands after the recorder, so it is not placed either: the
    // device ends the drop and is neither skipped nor expanded into its channels.
    drop({channelNode(1), device, channelNode(2)}, 1);
    QCOMPARE(texts(1), QStringList{"1:Cam 1"});
}

void tst_LayoutWindow::menuFillsBreadthFirstFromTheSelectedWindow()
{
    m_grid->slot_setLayoutModel(1);
    m_grid->slotSubWinClicked(3);
    // Filling alternates between windows 3 and 4, one channel at a time: 1 goes to window 3, 2 to
    // window 4, 3 to window 3 again. Ten channels bring both to the limit of five.
    m_grid->addChannels(channels(1, 10), false);
    QCOMPARE(texts(1), QStringList());
    QCOMPARE(texts(2), QStringList());
    QCOMPARE(texts(3), QStringList({"1:Cam 1", "2:Cam 3", "3:Cam 5", "4:Cam 7", "5:Cam 9"}));
    QCOMPARE(texts(4), QStringList({"1:Cam 2", "2:Cam 4", "3:Cam 6", "4:Cam 8", "5:Cam 10"}));
    QVERIFY(notes().isEmpty());
    // Windows 3 and 4 are full, and the empty windows 1 and 2 lie before the selected one, so
    // channel 11 is refused with a message.
    m_grid->addChannels(channels(11, 1), false);
    QCOMPARE(notes(), QStringList{AppLanguageTr::translate("TK_MaxDeviceCount")});
    QCOMPARE(m_grid->placedChannelIds().size(), 10);
}

void tst_LayoutWindow::doubleClicksFillSuccessiveWindows()
{
    m_grid->slot_setLayoutModel(1);
    for (int id = 1; id <= 3; ++id)
        m_grid->addChannels(channels(id, 1), true);
    QCOMPARE(texts(1), QStringList{"1:Cam 1"});
    QCOMPARE(texts(2), QStringList{"1:Cam 2"});
    QCOMPARE(texts(3), QStringList{"1:Cam 3"});
    QCOMPARE(m_grid->selectedWindow(), 3);
    QVERIFY(m_grid->cell(3)->isSelected());
    QVERIFY(!m_grid->cell(2)->isSelected());
    // From the last window the search starts again at window 1.
    m_grid->slotSubWinClicked(4);
    // Windows 1 to 3 already hold a channel, so the search passes them and ends on window 4, which
    // is still empty.
    m_grid->addChannels(channels(4, 1), true);
    QCOMPARE(texts(4), QStringList{"1:Cam 4"});
    QCOMPARE(m_grid->selectedWindow(), 4);
}

void tst_LayoutWindow::collectedListKeepsWindowAndRowOrder()
{
    m_grid->slot_setLayoutModel(1);
    // Dropped out of window order, and 7 before 3. The result is ordered by window but keeps the
    // drop order within window 2, so ids play no part in it.
    drop({channelNode(7), channelNode(3)}, 2);
    drop({channelNode(5)}, 1);
    drop({channelNode(1)}, 4);
    QVector<LayoutinfoStruct> list;
    QVERIFY(m_grid->getChannelList(list));
    QVector<QPair<int, int>> pairs;
    for (const LayoutinfoStruct &e : list) {
        pairs.append({e.channelId, e.windowId});
        QVERIFY(e.channelName.isEmpty());
    }
    QCOMPARE(pairs, (QVector<QPair<int, int>>{{5, 1}, {7, 2}, {3, 2}, {1, 4}}));
}

void tst_LayoutWindow::emptyGridIsRefused()
{
    m_grid->slot_setLayoutModel(5);
    QVector<LayoutinfoStruct> list;
    QVERIFY(!m_grid->getChannelList(list));
    QVERIFY(list.isEmpty());
    QCOMPARE(notes(), QStringList{AppLanguageTr::translate("TK_DeviceNull")});
}

void tst_LayoutWindow::storedListStopsAtAWindowTheModelLacks()
{
    // Model 1 has windows 1 to 4. The third entry asks for window 7 and reading ends there, so the
    // fourth is not shown although window 2 exists.
    const QVector<LayoutinfoStruct> stored{{1, 1, "Lobby"}, {2, 1, "Hall"}, {3, 7, "Roof"}, {4, 2, "Gate"}};
    m_grid->slot_sendSelectedLayout(stored, 1, false);
    QCOMPARE(m_grid->currentLayoutModel(), 1);
    QCOMPARE(texts(1), QStringList({"1:Lobby", "2:Hall"}));
    QCOMPARE(texts(2), QStringList());
    QVERIFY(!m_grid->cell(1)->isEditable());
}

void tst_LayoutWindow::deletingARowRenumbersAndReports()
{
    m_grid->slot_setLayoutModel(0);
    drop({channelNode(1), channelNode(2), channelNode(3)}, 1);
    LayoutSubWin *c = m_grid->cell(1);
    // repaint() paints at once, so the row rectangles read next match the rows just dropped;
    // update() would only schedule the painting.
    c->repaint();
    QSignalSpy removed(c, &LayoutSubWin::removeChannel);
    const QPoint middle = c->shownTextRect(1).center();
    // The move is sent directly to the cell, which keeps the test independent of the real mouse
    // pointer. Hovering a row is what brings up the delete button.
    QMouseEvent move(QEvent::MouseMove, middle, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c, &move);
    QCOMPARE(c->hoveredRow(), 1);
    QVERIFY(c->deleteButton()->isVisible());
    QTest::mouseClick(c->deleteButton(), Qt::LeftButton);
    QCOMPARE(texts(1), QStringList({"1:Cam 1", "2:Cam 3"}));
    QCOMPARE(removed.count(), 1);
    // The signal carries the channel id and the window number, here channel 2 in window 1. The
    // ChannelPair alias keeps the comma of the template arguments out of the macro.
    QCOMPARE(removed.at(0).at(0).value<ChannelPair>(), ChannelPair(2, 1));
    QCOMPARE(m_grid->placedChannelIds(), QVector<int>({1, 3}));
}

// A row dropped on another lands below it. Dragging row 2 onto row 0 turns 1, 2, 3 into 1, 3, 2,
// and row 1 onto row 0 changes nothing because it is already below. Reaching the top therefore
// takes a release above the first row.
void tst_LayoutWindow::draggingRowsReorders_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("to"); // "below", "above" or a row number
    QTest::addColumn<QStringList>("order");
    QTest::newRow("first below the last") << 0 << "below" << QStringList({"1:Cam 2", "2:Cam 3", "3:Cam 1"});
    QTest::newRow("last onto the first") << 2 << "0" << QStringList({"1:Cam 1", "2:Cam 3", "3:Cam 2"});
    QTest::newRow("last above the top") << 2 << "above" << QStringList({"1:Cam 3", "2:Cam 1", "3:Cam 2"});
    QTest::newRow("first onto the last") << 0 << "2" << QStringList({"1:Cam 2", "2:Cam 3", "3:Cam 1"});
    QTest::newRow("onto the row above changes nothing") << 1 << "0"
                                                         << QStringList({"1:Cam 1", "2:Cam 2", "3:Cam 3"});
}

void tst_LayoutWindow::draggingRowsReorders()
{
    QFETCH(int, from);
    QFETCH(QString, to);
    QFETCH(QStringList, order);
    m_grid->slot_setLayoutModel(0);
    drop({channelNode(1), channelNode(2), channelNode(3)}, 1);
    LayoutSubWin *c = m_grid->cell(1);
    c->repaint();
    const QPoint start = c->shownTextRect(from).center();
    // The hover comes before the press, as with a real mouse. No move is sent during the drag, so
    // the release position decides where the row goes.
    QMouseEvent hover(QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c, &hover);
    QTest::mousePress(c, Qt::LeftButton, Qt::NoModifier, start);
    QPoint end;
    if (to == QLatin1String("below"))
        end = QPoint(start.x(), c->shownTextRect(2).bottom() + 20);
    else if (to == QLatin1String("above"))
        end = QPoint(start.x(), c->shownTextRect(0).top() - 20);
    else
        end = c->shownTextRect(to.toInt()).center();
    QTest::mouseRelease(c, Qt::LeftButton, Qt::NoModifier, end);
    QCOMPARE(texts(1), order);
}

void tst_LayoutWindow::wheelReachesTheEndOfTheBar()
{
    m_grid->slot_setLayoutModel(8); // 64 small cells: five rows do not fit
    drop({channelNode(1), channelNode(2), channelNode(3), channelNode(4), channelNode(5)}, 1);
    LayoutSubWin *c = m_grid->cell(1);
    c->repaint();
    QScrollBar *bar = c->verticalBar();
    QVERIFY(bar->isVisible());
    QVERIFY(bar->maximum() > 31);
    // The cap of 200 steps ends the loop if the bar stops moving, so the test fails on the
    // comparison below instead of hanging.
    for (int i = 0; i < 200 && bar->value() < bar->maximum(); ++i) {
        QWheelEvent down(QPointF(5, 5), c->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(c, &down);
    }
    QCOMPARE(bar->value(), bar->maximum());
    // This is 500 wheel notches in one event, far past the start, and the value has to stop at 0.
    QWheelEvent up(QPointF(5, 5), c->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, 120 * 500), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(c, &up);
    QCOMPARE(bar->value(), 0);
}

void tst_LayoutWindow::narrowCellShowsTheHorizontalBar()
{
    m_grid->slot_setLayoutModel(0);
    // Renamed before channelNode(1) takes the pointer to the same object. The 300 wide letters
    // make the text wider than the cell.
    channel(1).set_channel_name(std::string(300, 'W'));
    drop({channelNode(1)}, 1);
    LayoutSubWin *c = m_grid->cell(1);
    c->repaint();
    QVERIFY(c->horizontalBar()->isVisible());
    QVERIFY(!c->verticalBar()->isVisible());
    // At first the centred text is drawn where it would be without the bar.
    const int textWidth = c->fontMetrics().boundingRect(c->rowText(0)).width();
    // floor() rounds down for negative values, where integer division would round towards zero.
    // With a cell 800 wide and a text 3000 wide, (799 - 3000) / 2.0 is -1100.5, so left is -1101.
    QCOMPARE(c->shownTextRect(0).left(), int(std::floor((c->width() - 1 - textWidth) / 2.0)));
    // In the same example the bar starts at (3000 - 800 + 1) / 2 = 1100 and not at 0, which
    // matches the centred text.
    QCOMPARE(c->horizontalBar()->value(), (textWidth - c->width() + 1) / 2);
}

QTEST_MAIN(tst_LayoutWindow)
#include "tst_layoutwindow.moc"
