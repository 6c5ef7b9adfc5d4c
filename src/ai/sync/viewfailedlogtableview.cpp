#include "ai/sync/viewfailedlogtableview.h"

#include "clientlib/i18n/applanguagetr.h"

ViewFailedLogTableView::ViewFailedLogTableView(QWidget *parent) : ZNTableView(parent) {}

int ViewFailedLogTableView::operatorsFor(const ZNTableRow &row)
{
    if (row.isEmpty())
        return 0;
    const QString reason = row.last().text;
    const bool picture = reason == AppLanguageTr::translate("TK_UnclearPicture")
            || reason == AppLanguageTr::translate("TK_PixmapNoExist");
    return picture ? int(ZNOperatorEdit) : 0;
}

void ViewFailedLogTableView::setRows(QVector<ZNTableRow> rows)
{
    for (ZNTableRow &row : rows) {
        const int operators = operatorsFor(row);
        for (ZNTableData &cell : row) {
            if (cell.isKey) {
                cell.operators = operators;
                break;
            }
        }
    }
    updateDatas(rows);
}
