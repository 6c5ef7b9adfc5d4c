// The device tree as the layout dialog sets it up: the decoders with their
// outlets only, and an outlet's menu asking for its output settings.

#include "clientlib/device/devicewidget.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zntreeview.h"
#include "tests/support/contextmenu.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QTimer>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtTest/QtTest>

#include <memory>

// Sets a DeviceWidget to show type 15 and channel filter 6 against the demo simulator, then checks
// the nodes its tree holds. It goes on to open the context menu on one outlet and expects the
// widget to signal that outlet's id. The fixture has to be signed in before the widget is created
// and shown, since the nodes come from the session.
class tst_DecoderTree : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void decodersAndOutletsOnly();
};

void tst_DecoderTree::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_DecoderTree::decodersAndOutletsOnly()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    QVERIFY(fixture.signIn());
    DeviceWidget tree;
    tree.setShowDevicesType(15);
    tree.setChannelFilterType(6);
    tree.resize(300, 900);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QVector<NODE> all;
    tree.treeView()->getAllItemData(all);
    QStringList devices;
    NODE outlet;
    int outlets = 0;
    for (const NODE &n : qAsConst(all)) {
        if (n.type == NodeTypeDevice)
            devices << n.name;
        QVERIFY(n.type != NodeTypeCamera && n.type != NodeTypeRecorder);
        if (n.type == NodeTypeChannel) {
            ++outlets;
            // A default node has an empty uid, so this keeps the first outlet and passes over the
            // later ones.
            if (outlet.uid.isEmpty())
                outlet = n;
        }
    }
    devices.sort();
    QCOMPARE(devices, QStringList({"Control Room Decoder", "Lecture Hall Decoder", "Video Wall Decoder"}));
    // Three decoders with four outlets each.
    QCOMPARE(outlets, 12);

    // The outlet's menu: its output settings.
    QSignalSpy asked(&tree, &DeviceWidget::sig_decoderConfigTriggered);
    ZNTreeView *view = tree.treeView();
    const QModelIndex index = view->indexOfUid(outlet.uid);
    // visualRect depends on the current scroll position, so the row has to be scrolled into view
    // before its centre is worked out.
    view->scrollTo(index);
    // The centre is in the viewport's coordinates, while the helper wants the tree widget's, so
    // the point goes by way of global coordinates.
    const QPoint at = view->viewport()->mapToGlobal(view->visualRect(index).center());
    const QStringList offered = KelvaneTest::chooseFirstInContextMenu(&tree, tree.mapFromGlobal(at));
    QCOMPARE(offered, QStringList({AppLanguageTr::translate("TK_OutputSettings")}));
    QCOMPARE(asked.count(), 1);
    // The first argument of the first emission is the id of the outlet whose menu was opened.
    QCOMPARE(asked.front().front().toInt(), outlet.id);
}

QTEST_MAIN(tst_DecoderTree)
#include "tst_decodertree.moc"
