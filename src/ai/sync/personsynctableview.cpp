#include "ai/sync/personsynctableview.h"

#include "ai/sync/viewpushbutton.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zntablemodel.h"

#include <QtCore/QDebug>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

PersonSyncTableView::PersonSyncTableView(QWidget *parent) : ZNTableView(parent)
{
    connect(tableModel(), &QAbstractItemModel::layoutChanged, this, &PersonSyncTableView::rebuildWidgets);
}

QWidget *PersonSyncTableView::cellWidget(const QString &text, bool link, const QString &dataId)
{
    if (!link) {
        auto *label = new QLabel(text);
        label->setObjectName(QStringLiteral("stateLabel"));
        label->setStyleSheet(QStringLiteral("background-color: transparent"));
        return label;
    }
    auto *box = new QWidget;
    box->setStyleSheet(QStringLiteral("background-color: transparent"));
    auto *layout = new QHBoxLayout(box);
    layout->setSpacing(3);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(text, box);
    label->setObjectName(QStringLiteral("stateLabel"));
    auto *button = new ViewPushButton(box);
    button->setObjectName(QStringLiteral("viewLogButton"));
    button->setText(QLatin1Char('(') + AppLanguageTr::translate("TK_ViewLog") + QLatin1Char(')'));
    button->setDataId(dataId);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
            QStringLiteral("background: transparent; color: #be3132; text-decoration: underline; border: 0px;"));
    connect(button, &ViewPushButton::view, this, &PersonSyncTableView::view);
    layout->addWidget(label);
    layout->addWidget(button);
    layout->addStretch(1);
    return box;
}

void PersonSyncTableView::insertNewRow(int row, const ZNTableRow &cells)
{
    if (cells.isEmpty()) {
        qWarning() << "ZNTableView::insertNewRow 2 failed! row data is empty!";
        return;
    }
    const QString rowId = cells.first().key.isEmpty() ? cells.first().text : cells.first().key;
    for (int column = 0; column < cells.size(); ++column) {
        const ZNTableData &c = cells.at(column);
        if (!c.labelText.isEmpty())
            setIndexWidget(tableModel()->index(row, column), cellWidget(c.labelText, c.viewLink, rowId));
    }
}

void PersonSyncTableView::rebuildWidgets()
{
    ZNTableModel *model = tableModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        ZNTableRow cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells.append(model->cell(row, column));
        for (int column = 0; column < cells.size(); ++column)
            setIndexWidget(model->index(row, column), nullptr);
        insertNewRow(row, cells);
    }
}

void PersonSyncTableView::reset()
{
    ZNTableView::reset();
    rebuildWidgets();
}

void PersonSyncTableView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    ZNTableView::rowsInserted(parent, start, end);
    ZNTableModel *model = tableModel();
    for (int row = start; row <= end; ++row) {
        ZNTableRow cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells.append(model->cell(row, column));
        insertNewRow(row, cells);
    }
}

void PersonSyncTableView::setStateCell(const int &row, const int &column, const QString &text, const bool &failed)
{
    ZNTableModel *model = tableModel();
    if (row < 0 || row >= model->rowCount())
        return;
    ZNTableData c = model->cell(row, column);
    c.labelText = text;
    c.viewLink = failed && !text.isEmpty();
    model->setCell(row, column, c);
    // The old widget goes with the replacement (setIndexWidget deletes it).
    setIndexWidget(model->index(row, column), nullptr);
    if (!text.isEmpty())
        setIndexWidget(model->index(row, column), cellWidget(text, c.viewLink, getTableData(row, 0).text));
}

QString PersonSyncTableView::cellLabelText(int row, int column) const
{
    const QWidget *w = indexWidget(tableModel()->index(row, column));
    const auto *label = w ? (qobject_cast<const QLabel *>(w) ? qobject_cast<const QLabel *>(w)
                                                              : w->findChild<QLabel *>(QStringLiteral("stateLabel")))
                          : nullptr;
    return label ? label->text() : QString();
}

QWidget *PersonSyncTableView::viewLinkAt(int row, int column) const
{
    const QWidget *w = indexWidget(tableModel()->index(row, column));
    return w ? w->findChild<ViewPushButton *>() : nullptr;
}
