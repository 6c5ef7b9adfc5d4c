/*
 * Holds a table's rows in display order and serves them to the views by role. Incoming cells pass
 * through makeRow, which lifts the key and the selectable flag out of the key cell into the row;
 * m_rowOfKey then maps a key to its row number and has to follow whenever rows move. Ticks live in
 * the row, so they travel with it when sort reorders m_rows. Adding rows or changing a cell does
 * not sort again.
 */
#include "clientlib/widgets/zntablemodel.h"

#include <QtGui/QTextDocument>

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <algorithm>

ZNTableModel::ZNTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void ZNTableModel::setColumns(const QVector<ZNTableColumn> &columns)
{
    // With the same number of columns the rows still fit, so new titles are announced as a header
    // change and the views keep selection and scroll position. Another count changes the model's
    // shape and needs a reset.
    if (columns.size() == m_columns.size()) {
        m_columns = columns;
        // Without columns the last section would be -1, which is no valid range to announce.
        if (!columns.isEmpty())
            Q_EMIT headerDataChanged(Qt::Horizontal, 0, columns.size() - 1);
        return;
    }
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void ZNTableModel::setCheckable(bool checkable)
{
    if (m_checkable == checkable)
        return;
    beginResetModel();
    m_checkable = checkable;
    endResetModel();
}

// Takes key and selectable from the row's first key cell. A row without one keeps an empty key: it
// still shows, but rowOfKey cannot find it and checkedKeys leaves it out.
ZNTableModel::Row ZNTableModel::makeRow(const ZNTableRow &cells) const
{
    Row row;
    row.cells = cells;
    const int k = keyColumn(row);
    if (k >= 0) {
        row.key = cells.at(k).key;
        row.selectable = cells.at(k).selectable;
    }
    return row;
}

// Replaces the whole content. The rows are built anew, so earlier ticks are not carried over.
void ZNTableModel::setRows(const QVector<ZNTableRow> &rows)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (const ZNTableRow &cells : rows)
        m_rows.push_back(makeRow(cells));
    // Has to come before endResetModel, whose signal may lead a listener straight to rowOfKey.
    rebuildKeyIndex();
    endResetModel();
}

void ZNTableModel::appendRows(const QVector<ZNTableRow> &rows)
{
    if (rows.isEmpty())
        return;
    // The range is inclusive: 3 rows added to 5 are announced as 5 to 7.
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size() + rows.size() - 1);
    for (const ZNTableRow &cells : rows) {
        m_rows.push_back(makeRow(cells));
        // Existing rows keep their numbers, so adding the new keys is enough. For a repeated key
        // the earlier row stays the one found, as in rebuildKeyIndex.
        if (!m_rows.last().key.isEmpty() && !m_rowOfKey.contains(m_rows.last().key))
            m_rowOfKey.insert(m_rows.last().key, m_rows.size() - 1);
    }
    endInsertRows();
}

// Puts rows on top in their given order and then cuts the oldest from the bottom. A negative
// maxRows sets no limit, and 0 empties the table.
void ZNTableModel::prependRows(const QVector<ZNTableRow> &rows, int maxRows)
{
    if (!rows.isEmpty()) {
        beginInsertRows(QModelIndex(), 0, rows.size() - 1);
        // Runs backwards because push_front reverses: the first given row is pushed last and ends
        // up at the top.
        for (int i = rows.size() - 1; i >= 0; --i)
            m_rows.push_front(makeRow(rows.at(i)));
        endInsertRows();
    }
    if (maxRows >= 0 && m_rows.size() > maxRows) {
        // With a limit of 100, 98 rows and 5 new ones make 103, so rows 100 to 102 go.
        beginRemoveRows(QModelIndex(), maxRows, m_rows.size() - 1);
        m_rows.resize(maxRows);
        endRemoveRows();
    }
    // Rows are a page at most, so the index is cheap to rebuild.
    rebuildKeyIndex();
}

void ZNTableModel::rebuildKeyIndex()
{
    m_rowOfKey.clear();
    m_rowOfKey.reserve(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i) {
        if (!m_rows.at(i).key.isEmpty() && !m_rowOfKey.contains(m_rows.at(i).key))
            m_rowOfKey.insert(m_rows.at(i).key, i);
    }
}

int ZNTableModel::keyColumn(const Row &row) const
{
    for (int i = 0; i < row.cells.size(); ++i) {
        if (row.cells.at(i).isKey)
            return i;
    }
    return -1;
}

int ZNTableModel::rowOfKey(const QString &key) const
{
    return m_rowOfKey.value(key, -1);
}

QString ZNTableModel::keyOfRow(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).key : QString();
}

ZNTableData ZNTableModel::cell(int row, int column) const
{
    // A row may hold fewer cells than there are columns; the missing ones read as empty cells.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows.at(row).cells.size())
        return ZNTableData();
    return m_rows.at(row).cells.at(column);
}

void ZNTableModel::setCell(int row, int column, const ZNTableData &data)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return;
    ZNTableRow &cells = m_rows[row].cells;
    // A short row grows up to the wanted column, and the cells in between are empty.
    if (cells.size() <= column)
        cells.resize(column + 1);
    // The key stays the row's: a refresh of a cell never renames the row.
    const bool wasKey = cells.at(column).isKey;
    cells[column] = data;
    cells[column].isKey = wasKey;
    // A key cell sent with key "9" for row "7" still ends up with "7", so the cell, the row and
    // m_rowOfKey keep agreeing.
    if (wasKey)
        cells[column].key = m_rows.at(row).key;
    const QModelIndex i = index(row, column);
    Q_EMIT dataChanged(i, i);
}

QStringList ZNTableModel::checkedKeys() const
{
    QStringList keys;
    for (const Row &row : m_rows) {
        if (row.checked && !row.key.isEmpty())
            keys << row.key;
    }
    return keys;
}

void ZNTableModel::setAllChecked(bool checked)
{
    if (!m_checkable || m_rows.isEmpty())
        return;
    // Rows that are not selectable end up unticked even when ticking everything.
    for (Row &row : m_rows)
        row.checked = checked && row.selectable;
    Q_EMIT dataChanged(index(0, 0), index(m_rows.size() - 1, 0), {Qt::CheckStateRole});
}

int ZNTableModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : m_rows.size();
}

int ZNTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns.size();
}

QVariant ZNTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const Row &row = m_rows.at(index.row());
    const ZNTableData c = cell(index.row(), index.column());
    switch (role) {
    case Qt::ToolTipRole:
        // A hint wins for the tool tip; without one the case falls through, and the tip is the
        // cell's own text. A picture cell without a hint therefore has no tip.
        if (!c.hint.isEmpty())
            return c.hint;
        Q_FALLTHROUGH();
    case Qt::DisplayRole:
        if (!c.imagePath.isEmpty())
            return QVariant();
        // Cell texts are data (names from the server): a tool tip shows them as typed.
        return Qt::mightBeRichText(c.text) ? Qt::convertFromPlainText(c.text) : c.text;
    case Qt::CheckStateRole:
        // A row that cannot be ticked still shows an empty box; flags and setData are what keep it
        // from changing.
        if (m_checkable && index.column() == 0)
            return row.checked ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case RichTextRole:
        return c.richText;
    case KeyRole:
        return row.key;
    case ImagePathRole:
        return c.imagePath;
    case SortRole:
        return sortValue(row, index.column());
    default:
        return QVariant();
    }
}

bool ZNTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Ticking is the one edit taken here, and it must pass the same conditions under which flags
    // offers the check box. Texts change through setCell.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::CheckStateRole || !m_checkable
        || index.column() != 0 || !m_rows.at(index.row()).selectable)
        return false;
    m_rows[index.row()].checked = value.toInt() == Qt::Checked;
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

QVariant ZNTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and sections out of range go to the base class, which numbers them from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns.at(section).title;
    return QVariant();
}

Qt::ItemFlags ZNTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_checkable && index.column() == 0 && m_rows.at(index.row()).selectable)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ZNTableModel::sortValue(const Row &row, int column) const
{
    const ZNTableData c = column < row.cells.size() ? row.cells.at(column) : ZNTableData();
    const int kind = column < m_columns.size() ? m_columns.at(column).compareKind : ZNCompareText;
    switch (kind) {
    case ZNCompareNumber:
        // Text that is not a whole number counts as 0.
        return c.text.toLongLong();
    case ZNCompareIp: {
        // Dotted IPv4 addresses by value; names and IDs after every address.
        const QStringList parts = c.text.split(QLatin1Char('.'));
        qulonglong v = 0;
        bool ok = parts.size() == 4;
        for (const QString &p : parts) {
            bool partOk = false;
            const uint octet = p.toUInt(&partOk);
            ok = ok && partOk && octet <= 255;
            v = (v << 8) | (octet & 0xff);
        }
        // 2 to the power of 33 is above the largest address, 4294967295, so whatever is not an
        // address sorts behind them in ascending order.
        return ok ? v : qulonglong(1) << 33;
    }
    case ZNCompareValidity: {
        // Seconds since the epoch of the begin and the end, as one key that
        // orders by the begin first.
        static const QRegularExpression pair(QStringLiteral(
                "^\\s*(\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2})\\s*[-~]\\s*(\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2})\\s*$"));
        const QRegularExpressionMatch m = pair.match(c.text);
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        const QDateTime begin = m.hasMatch() ? QDateTime::fromString(m.captured(1), format) : QDateTime();
        const QDateTime end = m.hasMatch() ? QDateTime::fromString(m.captured(2), format) : QDateTime();
        // Text of the right shape can still name an impossible day, so both times are checked; the
        // empty list marks a cell without a usable pair.
        if (!begin.isValid() || !end.isValid())
            return QVariantList{};
        return QVariantList{begin.toSecsSinceEpoch(), end.toSecsSinceEpoch()};
    }
    default:
        return c.richText.isEmpty() ? c.text : c.richText;
    }
}

// Sorts a list of row numbers first, then rebuilds m_rows from it, so that the persistent indexes
// held by views can be moved to their rows' new places.
void ZNTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_columns.size() || m_rows.size() < 2)
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Read after layoutAboutToBeChanged, since listeners may create the persistent indexes they
    // want kept in answer to that signal.
    const QModelIndexList before = persistentIndexList();
    QVector<int> order_(m_rows.size());
    for (int i = 0; i < order_.size(); ++i)
        order_[i] = i;
    const int kind = m_columns.at(column).compareKind;
    const auto lessThan = [&](int a, int b) {
        const QVariant va = sortValue(m_rows.at(a), column);
        const QVariant vb = sortValue(m_rows.at(b), column);
        switch (kind) {
        case ZNCompareNumber: return va.toLongLong() < vb.toLongLong();
        case ZNCompareIp: return va.toULongLong() < vb.toULongLong();
        case ZNCompareValidity: {
            const QVariantList a = va.toList(), b = vb.toList();
            // A cell with a pair comes before one without, and two without are equal. With pairs
            // in seconds, (100, 500) comes before (100, 900), and that before (200, 300).
            if (a.isEmpty() || b.isEmpty())
                return !a.isEmpty() && b.isEmpty();
            const qint64 a0 = a.at(0).toLongLong(), b0 = b.at(0).toLongLong();
            return a0 != b0 ? a0 < b0 : a.at(1).toLongLong() < b.at(1).toLongLong();
        }
        default: return QString::localeAwareCompare(va.toString(), vb.toString()) < 0;
        }
    };
    // Descending order swaps the arguments instead of negating the result: equal rows would
    // otherwise each count as less than the other, which a sort must not be told. Being stable, it
    // keeps equal rows in their present order both ways.
    std::stable_sort(order_.begin(), order_.end(),
                     [&](int a, int b) { return order == Qt::AscendingOrder ? lessThan(a, b) : lessThan(b, a); });
    QVector<Row> sorted;
    sorted.reserve(m_rows.size());
    QVector<int> newRowOf(m_rows.size());
    for (int i = 0; i < order_.size(); ++i) {
        sorted.push_back(m_rows.at(order_.at(i)));
        // The inverse of order_: rows c, a, b sort with order_ 1, 2, 0, so newRowOf is 2, 0, 1 and
        // old row 0 is now row 2.
        newRowOf[order_.at(i)] = i;
    }
    m_rows = std::move(sorted);
    // The rows have new numbers, and listeners to layoutChanged may already ask for a row by its
    // key.
    rebuildKeyIndex();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &i : before)
        after << index(newRowOf.at(i.row()), i.column());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
