// Figures of the simplified tree on a large device list: one append of
// 100,000 nodes (organisations, devices, channels) and a linked check of a
// branch of 10,000 descendants. Targets: under 1 s and under 100 ms.

#include "common/znstandarditemmodelsimp.h"
#include "common/zntreeviewsimplify.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>

#include <cstdio>

namespace {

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

int countBelow(const QStandardItem *item)
{
    int n = item->rowCount();
    for (int r = 0; r < item->rowCount(); ++r)
        n += countBelow(item->child(r));
    return n;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QVector<NODE> nodes = makeTree();

    ZNTreeViewSimplify view;
    view.resize(400, 800);
    view.setCheckable(true);
    view.setLinkageCheck(true);
    view.show();
    QCoreApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    view.appendItemData(nodes, true);
    const double appendMs = timer.nsecsElapsed() / 1e6;
    QCoreApplication::processEvents(); // the view's delayed layout
    const double layoutMs = timer.nsecsElapsed() / 1e6 - appendMs;

    ZNStandardItemModelSimp *model = view.treeModel();
    QStandardItem *branch = model->itemByUid(QStringLiteral("001"));
    const int below = countBelow(branch);

    timer.restart();
    model->toggleItemCheck(branch);
    const double checkMs = timer.nsecsElapsed() / 1e6;
    QVector<NODE> checked;
    view.getItemDataChecked(checked);

    timer.restart();
    model->toggleItemCheck(branch);
    const double uncheckMs = timer.nsecsElapsed() / 1e6;

    std::printf("nodes appended:            %d (items %d)\n", nodes.size(), [&] {
        QVector<NODE> all;
        view.getAllItemData(all);
        return all.size();
    }());
    std::printf("append 100,000 nodes:      %8.1f ms  (target < 1000 ms) %s\n", appendMs, appendMs < 1000 ? "ok" : "MISSED");
    std::printf("first layout afterwards:   %8.1f ms\n", layoutMs);
    std::printf("check branch of %d:    %8.1f ms  (target < 100 ms) %s, %d checked\n", below, checkMs,
                checkMs < 100 ? "ok" : "MISSED", checked.size());
    std::printf("uncheck the same branch:   %8.1f ms\n", uncheckMs);
    return 0;
}
