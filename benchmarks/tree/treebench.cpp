// Figures of the device trees on a large device list: 100,000 nodes
// (organisations, devices, channels) built into a shown tree by the
// simplified tree and by the tree of the configuration, live-view and
// playback pages (ZNTreeView), each beside the same rows in a plain
// QStandardItemModel (benchmarks/baselines), measured in the same run,
// interleaved, medians of kRuns; target: each at most kTargetRatio times the
// baseline. Then a linked check of a branch of 10,000 descendants in the
// simplified tree (target under 100 ms).

#include "benchmarks/baselines/rawtreemodel.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/znstandarditemmodelsimp.h"
#include "common/zntreeviewsimplify.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 7;
constexpr double kTargetRatio = 1.5;

NODE makeNode(const QString &uid, int id, NodeType type)
{
    NODE node;
    node.uid = uid;
    node.id = id;
    node.type = type;
    node.name = uid;
    node.icon = QStringLiteral(":/images/tree/node.png");
    return node;
}

// 10 top organisations with 99 sub-organisations each, 9 devices per
// organisation, 10 channels per device; the first device has one channel
// more and the last one less, so top organisation "001" holds exactly
// 10,000 descendants and the whole list 100,000 nodes.
QVector<NODE> makeTree()
{
    QVector<NODE> nodes;
    nodes.reserve(100000);
    QStringList orgs;
    for (int top = 1; top <= 10; ++top) {
        const QString code = QString::number(top).rightJustified(3, QLatin1Char('0'));
        orgs << code;
        for (int sub = 1; sub <= 99; ++sub)
            orgs << code + QString::number(sub).rightJustified(3, QLatin1Char('0'));
    }
    int id = 1;
    for (const QString &org : orgs)
        nodes.append(makeNode(org, id++, NodeTypeOrganisation));
    QVector<QString> devices;
    for (const QString &org : orgs) {
        for (int d = 0; d < 9; ++d) {
            const QString uid = org + QLatin1Char('#') + QString::number(id);
            nodes.append(makeNode(uid, id++, NodeTypeDevice));
            devices.append(uid);
        }
    }
    for (int d = 0; d < devices.size(); ++d) {
        const int channels = d == 0 ? 11 : d == devices.size() - 1 ? 9 : 10;
        for (int c = 1; c <= channels; ++c)
            nodes.append(makeNode(devices.at(d) + QLatin1Char('#') + QString::number(c), id++, NodeTypeChannel));
    }
    return nodes;
}

// The same rows for the baseline: the parent named by key as both trees
// place them.
QVector<bench::baseline::TreeRow> rawRows(const QVector<NODE> &nodes)
{
    QVector<bench::baseline::TreeRow> rows;
    rows.reserve(nodes.size());
    for (const NODE &node : nodes) {
        bench::baseline::TreeRow row;
        row.key = node.uid;
        row.parentKey = ZNTreeView::parentUid(node);
        row.text = node.name;
        row.icon = node.icon;
        row.checked = node.checked;
        rows.append(row);
    }
    return rows;
}

int countBelow(const QStandardItem *item)
{
    int n = item->rowCount();
    for (int r = 0; r < item->rowCount(); ++r)
        n += countBelow(item->child(r));
    return n;
}

// A shown view of 400 x 800 with the tree's first layout done; the figure is
// fill plus the layout that follows, as an operator waits for both.
double timeShown(QTreeView &view, const std::function<void()> &fill)
{
    view.resize(400, 800);
    view.show();
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    fill();
    QCoreApplication::processEvents(); // the view's delayed layout
    return timer.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QVector<NODE> nodes = makeTree();
    const QVector<bench::baseline::TreeRow> rows = rawRows(nodes);

    std::vector<double> raw, simplified, shared;
    int simplifiedItems = 0, sharedItems = 0, rawItems = 0;
    for (int run = 0; run < kRuns; ++run) {
        {
            QTreeView view;
            QStandardItemModel model;
            view.setModel(&model);
            raw.push_back(timeShown(view, [&] { bench::baseline::fillRawTree(model, rows); }));
            rawItems = countBelow(model.invisibleRootItem());
        }
        {
            ZNTreeViewSimplify view;
            view.setCheckable(true);
            view.setLinkageCheck(true);
            simplified.push_back(timeShown(view, [&] { view.appendItemData(nodes, true); }));
            simplifiedItems = countBelow(view.treeModel()->invisibleRootItem());
        }
        {
            ZNTreeView view;
            view.setCheckable(true);
            shared.push_back(timeShown(view, [&] { view.appendItemData(nodes); }));
            sharedItems = countBelow(view.itemModel()->invisibleRootItem());
        }
    }
    const double rawMs = median(raw);
    const double simplifiedMs = median(simplified);
    const double sharedMs = median(shared);

    ZNTreeViewSimplify view;
    view.resize(400, 800);
    view.setCheckable(true);
    view.setLinkageCheck(true);
    view.show();
    view.appendItemData(nodes, true);
    QCoreApplication::processEvents();
    ZNStandardItemModelSimp *model = view.treeModel();
    QStandardItem *branch = model->itemByUid(QStringLiteral("001"));
    const int below = countBelow(branch);
    QElapsedTimer timer;
    timer.start();
    model->toggleItemCheck(branch);
    const double checkMs = timer.nsecsElapsed() / 1e6;
    QVector<NODE> checked;
    view.getItemDataChecked(checked);
    timer.restart();
    model->toggleItemCheck(branch);
    const double uncheckMs = timer.nsecsElapsed() / 1e6;

    const bool complete = simplifiedItems == nodes.size() && sharedItems == nodes.size() && rawItems == nodes.size();
    const double simplifiedRatio = simplifiedMs / rawMs;
    const double sharedRatio = sharedMs / rawMs;
    std::printf("nodes: %d; items built: raw model %d, simplified tree %d, shared tree %d\n", nodes.size(), rawItems,
                simplifiedItems, sharedItems);
    std::printf("100,000 nodes into a shown tree, medians of %d interleaved runs:\n", kRuns);
    std::printf("  baseline, raw QStandardItemModel:    %8.1f ms\n", rawMs);
    std::printf("  simplified tree (ZNTreeViewSimplify): %8.1f ms = %.2f x baseline (target <= %.1f) %s\n",
                simplifiedMs, simplifiedRatio, kTargetRatio, simplifiedRatio <= kTargetRatio ? "PASS" : "FAIL");
    std::printf("  shared tree (ZNTreeView: configuration, live view, playback): %8.1f ms = %.2f x baseline "
                "(target <= %.1f) %s\n",
                sharedMs, sharedRatio, kTargetRatio, sharedRatio <= kTargetRatio ? "PASS" : "FAIL");
    std::printf("check branch of %d: %8.1f ms (target < 100 ms) %s, %d checked\n", below, checkMs,
                checkMs < 100 ? "PASS" : "FAIL", checked.size());
    std::printf("uncheck the same branch: %8.1f ms\n", uncheckMs);
    const bool pass = complete && simplifiedRatio <= kTargetRatio && sharedRatio <= kTargetRatio && checkMs < 100;
    return pass ? 0 : 1;
}
