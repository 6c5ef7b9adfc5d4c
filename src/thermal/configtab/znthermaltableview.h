#pragma once

// The editable table of the thermal measurement areas: one row per area,
// each cell built from a ZNTableThrmalData (a text, a check box with text or
// a combo box of keyed choices) and read back on demand. It knows nothing
// of areas: the meaning of the columns is the area widget's.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/zntabledata.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QVector>

class QTableWidget;
class QTableWidgetItem;

// One cell of the area table. A copy travels in a QVariant (meta type
// "ZNTableThrmalData") and is attached to its combo box as object user data.
class ZNTableThrmalData : public QObjectUserData
{
public:
    enum Kind { Text = 0, CheckBox = 1, ComboBox = 4 };

    ZNTableThrmalData() = default;
    // Every field is copied (the user-data base has nothing to copy).
    ZNTableThrmalData(const ZNTableThrmalData &o) : QObjectUserData() { *this = o; }
    ZNTableThrmalData &operator=(const ZNTableThrmalData &o)
    {
        checked = o.checked;
        kind = o.kind;
        text = o.text;
        items = o.items;
        row = o.row;
        column = o.column;
        editable = o.editable;
        return *this;
    }

    bool checked = false;
    int kind = Text;
    // The cell's text; for a combo box, the key of the chosen item.
    QString text;
    // The choices of a combo box by key, offered in key order.
    QMap<QString, QString> items;
    // Set by the table when the cell is placed.
    int row = 0;
    int column = 0;
    // Whether a text cell may be edited.
    bool editable = false;

    bool operator==(const ZNTableThrmalData &o) const
    {
        return checked == o.checked && kind == o.kind && text == o.text && items == o.items && row == o.row
                && column == o.column && editable == o.editable;
    }
};
Q_DECLARE_METATYPE(ZNTableThrmalData)

using ZNThermalRow = QList<ZNTableThrmalData>;

class ZNThermalTableView : public BaseWidget
{
    Q_OBJECT
public:
    // The item data role and object user data id that hold a cell's copy.
    static constexpr int kCellRole = Qt::UserRole + 1;
    static constexpr uint kCellDataId = 257;

    explicit ZNThermalTableView(QWidget *parent = nullptr);
    ~ZNThermalTableView() override;

    void setColumns(const QVector<ZNTableColumn> &columns, bool sorting);
    void setTableData(const QList<ZNThermalRow> &rows);
    void clearTable();
    void insertNewRow(int row, const ZNThermalRow &cells);
    void getCellData(int row, int column, ZNTableThrmalData &out) const;
    QList<ZNThermalRow> getTableData() const;
    int currentRow() const;
    QTableWidget *tableWidget() const { return m_table; }
    // The widths the columns get for a view of this width.
    static QVector<int> columnWidths(const QVector<ZNTableColumn> &columns, int width);

Q_SIGNALS:
    void sendSelectionChanged();
    void sendSelectShapeIndex(int row, int column, int value);

public Q_SLOTS:
    void clickCurrentBox(int index);
    void slot_changeItemEnableStatus(int row, int column, bool enable);
    void on_tableWidget_itemClicked(QTableWidgetItem *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyColumns();
    void updateColumnWidths();

    QTableWidget *m_table = nullptr;
    QVector<ZNTableColumn> m_columns;
    QMap<int, int> m_sortKinds;
    bool m_sorting = false;
};
