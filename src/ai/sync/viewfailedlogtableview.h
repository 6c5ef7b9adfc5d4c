#pragma once

// The table of the failed-sync log: a row whose reason (its last cell) is an
// unclear or missing picture offers the modify button; the others none.

#include "clientlib/widgets/zntableview.h"

class ViewFailedLogTableView : public ZNTableView
{
    Q_OBJECT
public:
    explicit ViewFailedLogTableView(QWidget *parent = nullptr);

    // Shows the rows, each with the buttons its reason allows.
    void setRows(QVector<ZNTableRow> rows);
    // The buttons a row with that last cell offers: the modify button for
    // the translated unclear or missing picture reasons, else none.
    static int operatorsFor(const ZNTableRow &row);
};
