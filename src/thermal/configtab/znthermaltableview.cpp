/*
 * Builds a table of text, check-box and combo-box cells from plain cell records and reads the
 * operator's edits back into such records. The columns come first, through setColumns;
 * setTableData then empties the table, lays the columns out again and inserts the rows. Each cell
 * keeps a copy of its record, in the item's data or as the combo box's user data, and getCellData
 * starts from that copy and overlays what the widget shows now. Choices in a box and changes of
 * the selected row leave as signals.
 */
#include "thermal/configtab/znthermaltableview.h"

#include <QtCore/QDebug>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// A text or check-box cell: it orders by its column's kind when sorting is on.
class ZNTableWidgetItem : public QTableWidgetItem
{
public:
    ZNTableWidgetItem(const QString &text, int sortKind) : QTableWidgetItem(text), m_sortKind(sortKind) {}

    bool operator<(const QTableWidgetItem &other) const override
    {
        if (m_sortKind == ZNCompareNumber)
            return text().toDouble() < other.text().toDouble();
        return QTableWidgetItem::operator<(other);
    }

private:
    int m_sortKind;
};

} // namespace

namespace {
// Space beside a column title: the header's margins and its sort mark.
constexpr int kHeaderPadding = 12;
} // namespace

ZNThermalTableView::ZNThermalTableView(QWidget *parent) : BaseWidget(parent)
{
    // The function-local static registers the type once for the process, when the first view is
    // built.
    static const int registered = qRegisterMetaType<ZNTableThrmalData>("ZNTableThrmalData");
    Q_UNUSED(registered)
    setObjectName(QStringLiteral("ZNThermalTableView"));
    resize(274, 210);
    setWindowTitle(QStringLiteral("Form"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_table = new QTableWidget(this);
    // connectSlotsByName finds the table by this name and ties its itemClicked signal to
    // on_tableWidget_itemClicked; another name would break the link without a compile error.
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setAutoFillBackground(false);
    m_table->setAlternatingRowColors(true);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setShowGrid(false);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->verticalHeader()->setVisible(false);
    // The triggers allow editing everywhere; which cells can really be edited is decided item by
    // item, through the ItemIsEditable flag set in insertNewRow.
    m_table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    layout->addWidget(m_table);
    m_table->installEventFilter(this);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &ZNThermalTableView::sendSelectionChanged);
    QMetaObject::connectSlotsByName(this);
}

ZNThermalTableView::~ZNThermalTableView() = default;

// Both values are kept, not just applied, because clearTable wipes the header and has to lay the
// same columns out again.
void ZNThermalTableView::setColumns(const QVector<ZNTableColumn> &columns, bool sorting)
{
    m_columns = columns;
    m_sorting = sorting;
    applyColumns();
}

void ZNThermalTableView::applyColumns()
{
    // The count goes first: header labels are set only for columns that exist.
    m_table->setColumnCount(m_columns.size());
    m_sortKinds.clear();
    QStringList titles;
    for (int i = 0; i < m_columns.size(); ++i) {
        m_sortKinds.insert(i, m_columns.at(i).compareKind);
        titles << m_columns.at(i).title;
    }
    m_table->setHorizontalHeaderLabels(titles);
    m_table->setSortingEnabled(m_sorting);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    updateColumnWidths();
}

// Each share is cut to whole pixels and the last column takes up what is left. For width 200 and
// three shares of 0.25 the widths are 50, 50, 50 with sum 150, so the last becomes 200 - 2 + 50 -
// 150 = 98 and the total 198. A sum that reaches the width is left as it is.
QVector<int> ZNThermalTableView::columnWidths(const QVector<ZNTableColumn> &columns, int width)
{
    QVector<int> widths;
    int sum = 0;
    for (const ZNTableColumn &c : columns) {
        widths << int(width * c.widthShare);
        sum += widths.last();
    }
    // The columns fill the view but 2 pixels.
    if (!widths.isEmpty() && sum < width)
        widths.last() = width - 2 + widths.last() - sum;
    return widths;
}

void ZNThermalTableView::updateColumnWidths()
{
    const QVector<int> widths = columnWidths(m_columns, width());
    const QFontMetrics header = m_table->horizontalHeader()->fontMetrics();
    // sizeHintForColumn is public in QAbstractItemView but protected in QTableView, hence the call
    // through the base class.
    const QAbstractItemView *view = m_table;
    for (int i = 0; i < widths.size(); ++i) {
        // A column is never narrower than its title or its widest cell (a
        // name, a choice of a box): a narrow view scrolls rather than cut them.
        const int title = header.horizontalAdvance(m_columns.at(i).title) + 2 * kHeaderPadding;
        m_table->setColumnWidth(i, std::max({widths.at(i), title, view->sizeHintForColumn(i)}));
    }
}

void ZNThermalTableView::setTableData(const QList<ZNThermalRow> &rows)
{
    // Twelve rows at most: built in one go, without running the event loop.
    clearTable();
    for (const ZNThermalRow &row : rows)
        insertNewRow(m_table->rowCount(), row);
    updateColumnWidths();
}

// Leaves an empty table with its columns in place. The current item is dropped first, so that
// taking the rows away does not pass it on from one row to the next.
void ZNThermalTableView::clearTable()
{
    m_table->setCurrentItem(nullptr);
    while (m_table->rowCount() > 0)
        m_table->removeRow(0);
    m_table->clear();
    m_table->setRowCount(0);
    m_table->setColumnCount(0);
    // clear() took the header titles and the column count is 0 by now, so the columns are rebuilt
    // before a row can be inserted.
    applyColumns();
}

void ZNThermalTableView::insertNewRow(int row, const ZNThermalRow &cells)
{
    if (cells.isEmpty()) {
        qWarning() << "ZNThermalTableView::insertNewRow row data is empty";
        return;
    }
    // With sorting on, setting the cell of the sort column could move the row at once, and the
    // cells after it would land in another row. Sorting is put back when the whole row is filled.
    const bool sorting = m_table->isSortingEnabled();
    m_table->setSortingEnabled(false);
    m_table->insertRow(row);
    for (int n = 0; n < cells.size(); ++n) {
        ZNTableThrmalData cell = cells.at(n);
        cell.row = row;
        cell.column = n;
        const int sortKind = m_sortKinds.value(n, ZNCompareText);
        switch (cell.kind) {
        case ZNTableThrmalData::Text: {
            auto *item = new ZNTableWidgetItem(cell.text, sortKind);
            if (!cell.editable)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            item->setData(kCellRole, QVariant::fromValue(cell));
            m_table->setItem(row, n, item);
            break;
        }
        case ZNTableThrmalData::CheckBox: {
            auto *item = new ZNTableWidgetItem(cell.text, sortKind);
            item->setFlags((item->flags() & ~Qt::ItemIsEditable) | Qt::ItemIsUserCheckable);
            item->setCheckState(cell.checked ? Qt::Checked : Qt::Unchecked);
            item->setData(kCellRole, QVariant::fromValue(cell));
            m_table->setItem(row, n, item);
            break;
        }
        case ZNTableThrmalData::ComboBox: {
            auto *box = new QComboBox(m_table);
            box->setObjectName(QStringLiteral("CustomComboBox"));
            box->setFocusPolicy(Qt::NoFocus);
            // The cell's text is the key of the choice, compared as a number, so "02" finds the
            // key "2". Without a match the first choice is taken; a box without choices stays at
            // no choice. The map orders its keys as strings, so "10" is offered before "2".
            int current = -1;
            bool textIsNumber = false;
            const int wanted = cell.text.toInt(&textIsNumber);
            for (auto it = cell.items.constBegin(); it != cell.items.constEnd(); ++it) {
                box->addItem(it.value(), it.key());
                bool keyIsNumber = false;
                const int key = it.key().toInt(&keyIsNumber);
                if (current < 0 && textIsNumber && keyIsNumber && key == wanted)
                    current = box->count() - 1;
            }
            if (current < 0)
                current = 0;
            box->setCurrentIndex(current);
            // The box owns this copy and deletes it with itself.
            box->setUserData(kCellDataId, new ZNTableThrmalData(cell));
            box->installEventFilter(this);
            m_table->setCellWidget(row, n, box);
            // Connected only after the index is set, so building the row sends no
            // sendSelectShapeIndex.
            connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    &ZNThermalTableView::clickCurrentBox);
            break;
        }
        default:
            break;
        }
    }
    m_table->setSortingEnabled(sorting);
}

// Where there is neither an item nor a combo box, out stays as the caller passed it; getTableData
// passes a fresh record, so such a cell still fills its column. For a combo box the text returned
// is the key of the current choice, not the words shown.
void ZNThermalTableView::getCellData(int row, int column, ZNTableThrmalData &out) const
{
    if (QTableWidgetItem *item = m_table->item(row, column)) {
        out = item->data(kCellRole).value<ZNTableThrmalData>();
        if (out.kind == ZNTableThrmalData::CheckBox)
            out.checked = item->checkState() != Qt::Unchecked;
        else if (out.kind == ZNTableThrmalData::Text)
            out.text = item->text();
        return;
    }
    auto *box = qobject_cast<QComboBox *>(m_table->cellWidget(row, column));
    if (!box)
        return;
    if (auto *attached = static_cast<ZNTableThrmalData *>(box->userData(kCellDataId))) {
        out = *attached;
        out.text = box->currentData().toString();
    }
}

QList<ZNThermalRow> ZNThermalTableView::getTableData() const
{
    QList<ZNThermalRow> rows;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        ZNThermalRow row;
        for (int c = 0; c < m_table->columnCount(); ++c) {
            ZNTableThrmalData cell;
            getCellData(r, c, cell);
            row << cell;
        }
        rows << row;
    }
    return rows;
}

int ZNThermalTableView::currentRow() const
{
    return m_table->currentRow();
}

// The box is known only through sender(), so this works as the target of a signal and returns at
// once when called directly. The value sent is the chosen key as a number, 0 if it is not one.
void ZNThermalTableView::clickCurrentBox(int index)
{
    auto *box = qobject_cast<QComboBox *>(sender());
    if (!box)
        return;
    const auto *attached = static_cast<ZNTableThrmalData *>(box->userData(kCellDataId));
    if (!attached)
        return;
    Q_EMIT sendSelectShapeIndex(attached->row, attached->column, box->itemData(index).toString().toInt());
}

// Combo-box cells have a widget and no item, so they are passed over.
void ZNThermalTableView::slot_changeItemEnableStatus(int row, int column, bool enable)
{
    QTableWidgetItem *item = m_table->item(row, column);
    if (!item)
        return;
    item->setFlags(enable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
}

void ZNThermalTableView::on_tableWidget_itemClicked(QTableWidgetItem *item)
{
    if (item)
        m_table->selectRow(item->row());
}

// A cell widget takes the mouse press itself, so the row under a combo box is selected from here.
// The press is not consumed: the base class decides on it, and the box can still open.
bool ZNThermalTableView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (auto *box = qobject_cast<QComboBox *>(watched)) {
            if (const auto *attached = static_cast<ZNTableThrmalData *>(box->userData(kCellDataId)))
                m_table->selectRow(attached->row);
        } else if (watched == m_table) {
            // The table's own coordinates include the header above the rows.
            const QPoint point = static_cast<QMouseEvent *>(event)->pos() - QPoint(0, 35);
            if (QTableWidgetItem *item = m_table->itemAt(point)) {
                m_table->selectRow(item->row());
                qDebug() << "row=" << item->row() << "col=" << item->column() << "point=" << point;
            }
        }
    }
    return BaseWidget::eventFilter(watched, event);
}

void ZNThermalTableView::resizeEvent(QResizeEvent *event)
{
    // width() already gives the new size when this event arrives.
    updateColumnWidths();
    BaseWidget::resizeEvent(event);
}
