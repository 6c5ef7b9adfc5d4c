#pragma once

// The program's table: columns with width shares, rows of ZNTableData cells,
// check boxes in the key column, rich-text cells, and the row buttons
// (edit 2, delete 4, configure 8) painted in the last column.
//
// The view fills its solid grid lines itself (QTableView's own strokes are
// turned off by a NoPen grid style): a page that sets another grid style
// gets QTableView's drawing of it.

#include "clientlib/widgets/zntabledata.h"

#include <QtWidgets/QTableView>

#include <memory>

class ZNTableModel;
class ZNTableViewPrivate;

class ZNTableView : public QTableView
{
    Q_OBJECT
public:
    explicit ZNTableView(QWidget *parent = nullptr);
    ~ZNTableView() override;

    // Shows a model of the page's own (a ZNTableModel subclass that builds its
    // rows from records) instead of the view's plain one, which goes. Call
    // before initTableView. The view does not take ownership.
    void setTableModel(ZNTableModel *model);

    // operatorFlags: the row buttons, bits of ZNOperatorType (0 for none);
    // they take the last column. checkable puts a check box in the key column.
    void initTableView(const QVector<ZNTableColumn> &columns, bool checkable, int operatorFlags, bool sortable);
    // New titles (after a language change); resetWidths lays the shares out again.
    void updateTableHeader(const QVector<ZNTableColumn> &columns, bool resetWidths);
    // Replaces every row; check marks and the selection go.
    void updateDatas(const QVector<ZNTableRow> &rows);
    // Adds rows at the end; the others keep their check marks.
    void appendDatas(const QVector<ZNTableRow> &rows);
    // Puts rows at the top and keeps at most maxRows rows.
    void pushDatas(const QVector<ZNTableRow> &rows, int maxRows);
    // Row height in pixels.
    void setVertical(int height);
    // Width of the pictures of image cells, in pixels (height follows the row).
    void setShowImageWidth(int width);
    int showImageWidth() const;
    // The text key of a row button (the alarm tables call button 2 "process").
    void setOperatorText(ZNOperatorType type, const QString &key);
    void cleanDatas() { updateDatas({}); }
    int getRowCount() const;
    // Keys of the ticked rows, top to bottom; without check boxes, of the selected rows.
    QStringList getIdsSelected() const;
    // The text of the second column (a row's name) of the same rows, in the
    // same order.
    QStringList getNamesSelected() const;
    // -1 when no row has that key.
    int getRowIndexByUUID(const QString &key) const;
    ZNTableData getTableData(int row, int column) const;
    void updateCellData(int row, int column, const QString &text);
    void updateHtmlCellData(int row, int column, const QString &html);
    int operatorFlags() const;
    // New row buttons for every row (bits of ZNOperatorType, 0 for none).
    void resetTableOperator(int operatorFlags);
    // The buttons the table shows, in painting order.
    QVector<ZNOperatorType> operatorButtons() const;
    // The buttons one row shows (the table's, less those its key cell leaves out).
    QVector<ZNOperatorType> operatorButtons(int row) const;
    // Where the button is painted, in viewport coordinates; empty when absent.
    QRect operatorButtonRect(int row, ZNOperatorType type) const;
    ZNTableModel *tableModel() const;
    // Whether the row under the mouse becomes the selected row as the mouse
    // moves over the table (off unless a page turns it on).
    void setHoverEventSelectRowEnable(bool enable);
    bool hoverEventSelectRowEnable() const;

Q_SIGNALS:
    void signalOperatorButtonClicked(ZNOperatorType type, QString key);
    // A left click on a row: its key (empty for a row without a key cell).
    void signalItemClicked(QString key);
    // A row was ticked or unticked, or the rows were replaced.
    void signalItemSelectStateChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The view's state and its helpers (the columns' fitting) are the .cpp's.
    friend class ZNTableViewPrivate;
    std::unique_ptr<ZNTableViewPrivate> d;
};
