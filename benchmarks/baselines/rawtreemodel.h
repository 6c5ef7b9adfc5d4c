#pragma once

// The baseline of a device tree: the same rows in a plain QStandardItemModel,
// without the project (see README.md).

#include <QtCore/QString>
#include <QtCore/QVector>

class QStandardItemModel;

namespace bench::baseline {

struct TreeRow
{
    QString key;
    // Empty for a top-level row; a parent comes before its children.
    QString parentKey;
    QString text;
    QString icon;
    bool checked = false;
};

// Fills model with one checkable item per row (text, icon, check state),
// each parent found by its key; the items are made off the model and each
// parent takes its rows in one insertion, parents first.
void fillRawTree(QStandardItemModel &model, const QVector<TreeRow> &rows);

} // namespace bench::baseline
