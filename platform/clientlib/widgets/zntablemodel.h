#pragma once

// The item model behind ZNTableView: rows of ZNTableData cells under
// ZNTableColumn headers. With checkable rows, the key cell carries the row's
// check state. Sorting reorders rows in place by the column's compare kind.

#include "clientlib/widgets/zntabledata.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QHash>

class ZNTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role {
        RichTextRole = Qt::UserRole + 1, // QString
        KeyRole,                          // QString, on every cell of the row
        SortRole,                         // number, IP as quint32, or text
        ImagePathRole,                    // QString
    };

    explicit ZNTableModel(QObject *parent = nullptr);

    void setColumns(const QVector<ZNTableColumn> &columns);
    const QVector<ZNTableColumn> &columns() const { return m_columns; }
    void setCheckable(bool checkable);
    bool isCheckable() const { return m_checkable; }
    void setRows(const QVector<ZNTableRow> &rows);
    // Adds rows at the end, keeping the others with their check marks.
    void appendRows(const QVector<ZNTableRow> &rows);
    // Puts rows at the top, then drops rows from the bottom beyond maxRows.
    void prependRows(const QVector<ZNTableRow> &rows, int maxRows);

    // -1 when no row has that key.
    int rowOfKey(const QString &key) const;
    QString keyOfRow(int row) const;
    // An empty cell for a position without one.
    ZNTableData cell(int row, int column) const;
    void setCell(int row, int column, const ZNTableData &data);
    // Keys of the checked rows, top to bottom.
    QStringList checkedKeys() const;
    void setAllChecked(bool checked);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    struct Row
    {
        ZNTableRow cells;
        QString key;
        bool checked = false;
        bool selectable = true;
    };
    int keyColumn(const Row &row) const;
    Row makeRow(const ZNTableRow &cells) const;
    QVariant sortValue(const Row &row, int column) const;
    void rebuildKeyIndex();

    QVector<ZNTableColumn> m_columns;
    QVector<Row> m_rows;
    QHash<QString, int> m_rowOfKey;
    bool m_checkable = false;
};
