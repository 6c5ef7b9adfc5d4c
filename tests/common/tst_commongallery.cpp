// The shared widgets rendered with the dark skin, as PNG files under
// <build>/gallery/ to look at; the test fails when one renders empty.

#include "clientlib/look/appstylehelper.h"
#include "common/customslider.h"
#include "common/filtertipslab.h"
#include "common/promptwidget.h"
#include "ai/fielded/qxtspanslider.h"
#include "common/zncalendarwidget.h"
#include "common/zntreeviewsimplify.h"
#include "tests/support/gallery.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtTest/QtTest>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <functional>

using Factory = std::function<QWidget *()>;
// Needed for a std::function to serve as a test data column: addColumn() and QFETCH look the type
// up as a metatype.
Q_DECLARE_METATYPE(Factory)

namespace {
// Every node gets the same id, so the nodes differ by uid, name, type and check state.
NODE node(const QString &uid, const QString &name, NodeType type, bool checked = false)
{
    NODE n;
    n.id = 1;
    n.uid = uid;
    n.name = name;
    n.type = type;
    n.checked = checked;
    return n;
}
} // namespace

class tst_CommonGallery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void render_data();
    void render();
};

void tst_CommonGallery::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // Set once, before any factory runs, so that each widget is created with the skin already in
    // place.
    AppStyleHelper::setStyle(0);
}

void tst_CommonGallery::render_data()
{
    QTest::addColumn<Factory>("make");
    // The rows hold functions, not widgets: the whole table is built before the first row runs,
    // and each widget is made only when its own row is rendered.
    QTest::newRow("tree") << Factory([] {
        auto *tree = new ZNTreeViewSimplify;
        tree->resize(320, 260);
        tree->setCheckable(true);
        // Each uid after the first extends an earlier one: 001, 001001, 001001#7, 001001#7#1. One
        // device and its channel are checked, the other device is not, so both states are in the
        // picture.
        tree->appendItemData({node(QStringLiteral("001"), QStringLiteral("Headquarters"), NodeTypeOrganisation),
                              node(QStringLiteral("001001"), QStringLiteral("North site"), NodeTypeOrganisation),
                              node(QStringLiteral("001001#7"), QStringLiteral("Gate camera"), NodeTypeDevice, true),
                              node(QStringLiteral("001001#7#1"), QStringLiteral("Gate camera-1"), NodeTypeChannel, true),
                              node(QStringLiteral("001001#8"), QStringLiteral("Lobby recorder"), NodeTypeDevice)},
                             true);
        // Without this the nested rows could stay folded away and be missing from the picture.
        tree->expandAll();
        return tree;
    });
    QTest::newRow("calendar") << Factory([] {
        auto *calendar = new ZNCalendarWidget;
        // Fixed times keep the selected range the same whatever day the gallery is made.
        calendar->showWithTimes(QDateTime(QDate(2026, 12, 1), QTime(8, 0)), QDateTime(QDate(2026, 12, 16), QTime(18, 30)));
        return calendar;
    });
    QTest::newRow("sliders-and-chips") << Factory([] {
        auto *w = new QWidget;
        w->resize(420, 200);
        // The layout belongs to w, so widgets added to it become children of w and are deleted
        // with it.
        auto *layout = new QVBoxLayout(w);
        auto *span = new QxtSpanSlider(Qt::Horizontal);
        span->setRange(0, 100);
        span->setSpan(20, 70);
        layout->addWidget(span);
        auto *jump = new CustomSlider;
        jump->setRange(0, 100);
        jump->setValue(40);
        layout->addWidget(jump);
        auto *chips = new QHBoxLayout;
        chips->addWidget(new FilterTipsLab(QStringLiteral("Online")));
        chips->addWidget(new FilterTipsLab(QStringLiteral("IP camera")));
        chips->addStretch();
        layout->addLayout(chips);
        return w;
    });
    QTest::newRow("empty-result") << Factory([] {
        auto *prompt = new PromptWidget;
        prompt->setPromptText(QStringLiteral("No results"));
        return prompt;
    });
}

void tst_CommonGallery::render()
{
    QFETCH(Factory, make);
    // The factories return widgets without a parent. The pointer deletes them even when the check
    // below returns early.
    std::unique_ptr<QWidget> widget(make());
    // The row's tag names the picture, so tags should be distinct and fit for a file name.
    QVERIFY(KelvaneTest::renderToGallery(widget.get(), QString::fromLatin1(QTest::currentDataTag())));
}

QTEST_MAIN(tst_CommonGallery)
#include "tst_commongallery.moc"
