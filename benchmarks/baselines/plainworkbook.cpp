/*
 * Turns variant rows into plain strings in one step and writes them to a workbook in another, so
 * that the conversion can be kept out of a measurement of the writing.
 */
#include "benchmarks/baselines/plainworkbook.h"

#include <xlsxwriter.h>

namespace bench::baseline {

PlainRows plainRows(const QList<QList<QVariant>> &rows)
{
    PlainRows out;
    out.reserve(std::size_t(rows.size()));
    for (const QList<QVariant> &row : rows) {
        std::vector<std::string> cells;
        cells.reserve(std::size_t(row.size()));
        for (const QVariant &cell : row)
            cells.push_back(cell.toString().toStdString());
        out.push_back(std::move(cells));
    }
    return out;
}

bool writePlainWorkbook(const std::string &path, const PlainRows &rows, const std::vector<double> &widths)
{
    lxw_workbook *workbook = workbook_new(path.c_str());
    if (!workbook)
        return false;
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format *text = workbook_add_format(workbook);
    format_set_num_format(text, "@");
    for (std::size_t c = 0; c < widths.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);
    // The first failed write ends both loops, but the workbook must still be closed.
    bool ok = true;
    for (std::size_t r = 0; r < rows.size() && ok; ++r) {
        for (std::size_t c = 0; c < rows[r].size() && ok; ++c) {
            // Empty texts are skipped, so no cell is written for them.
            if (!rows[r][c].empty())
                ok = worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), rows[r][c].c_str(), text) == LXW_NO_ERROR;
        }
    }
    // The close comes first in the condition because it writes the file and frees the workbook,
    // which must happen even when ok is already false.
    return workbook_close(workbook) == LXW_NO_ERROR && ok;
}

} // namespace bench::baseline
