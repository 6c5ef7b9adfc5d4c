#pragma once

// The table of the devices' sync states on the library sync page. A cell
// whose record carries a label text (ZNTableData::labelText) shows it as a
// label widget; with viewLink, a "(view log)" link follows, whose click
// comes out as view(row id). The widgets are made for every row the table
// gets (a page, rows added, a sort) from the rows' records, so they always
// stand over the cell whose record they show.

#include "clientlib/widgets/zntableview.h"

class PersonSyncTableView : public ZNTableView
{
    Q_OBJECT
public:
    explicit PersonSyncTableView(QWidget *parent = nullptr);

    // Replaces the widget of one cell: the label, with the link when failed;
    // no widget for an empty text. The link names the row's id (the text of
    // its first cell).
    void setStateCell(const int &row, const int &column, const QString &text, const bool &failed);
    // The widget of a row's cell as built from its record.
    void insertNewRow(int row, const ZNTableRow &cells);

    // The label text the cell's widget shows (empty without one).
    QString cellLabelText(int row, int column) const;
    // The link of a cell, or null.
    QWidget *viewLinkAt(int row, int column) const;

Q_SIGNALS:
    void view(const QString &dataId);

protected:
    void reset() override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;

private:
    QWidget *cellWidget(const QString &text, bool link, const QString &dataId);
    void rebuildWidgets();
};
