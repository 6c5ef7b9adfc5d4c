/*
 * Builds a workbook in memory through libxlsxwriter and puts it at the target path on Save().
 * Open() must succeed first; it creates the sheets, and SetBatchCellData() and Paint() then work
 * on the current one, which AppendSheet() moves to the sheet it adds. Each sheet keeps its own
 * next free row for tables and next free column for chart data. Save() ends the workbook whether
 * or not it succeeds, so further work needs another Open().
 */
#include "clientlib/excel/excelengine.h"

#include "clientlib/excel/excelwriter_p.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QVector>

#include <xlsxwriter.h>

namespace {
// First hidden column of chart data; tables rarely reach it.
constexpr int kChartDataColumn = 200;
// libxlsxwriter's default chart size in pixels, which its scales multiply.
constexpr double kChartWidth = 480.0;
constexpr double kChartHeight = 288.0;

// The two counters move independently: tables grow downwards from column A, chart data grows to
// the right from kChartDataColumn. The worksheet pointer belongs to the workbook and dies with it.
struct Sheet
{
    lxw_worksheet *sheet = nullptr;
    QByteArray name;
    int nextRow = 0;
    int nextChartColumn = kChartDataColumn;
};
} // namespace

// path is the final target and temporary the file libxlsxwriter writes to. Entries of sheets point
// into workbook, so the list is cleared whenever the workbook is freed.
struct ExcelEngine::Private
{
    QString path;
    QString temporary;
    lxw_workbook *workbook = nullptr;
    std::unique_ptr<ExcelWriterPrivate::CellFormats> formats;
    QVector<Sheet> sheets;
    int current = -1;
    bool saved = false;
    QString error;

    Sheet *currentSheet() { return current >= 0 && current < sheets.size() ? &sheets[current] : nullptr; }

    bool addSheet(const QString &name)
    {
        Sheet s;
        // Excel allows at most 31 characters in a sheet name, and libxlsxwriter refuses longer
        // ones. An empty name is passed as null, which makes the library choose its default.
        QByteArray utf8 = name.left(31).toUtf8();
        s.sheet = workbook_add_worksheet(workbook, utf8.isEmpty() ? nullptr : utf8.constData());
        if (!s.sheet) { // refused name (duplicate or a character Excel forbids)
            // The fallback counts from the sheets already present: with two sheets in the list a
            // refused name becomes "Sheet3".
            utf8 = QByteArray("Sheet") + QByteArray::number(sheets.size() + 1);
            s.sheet = workbook_add_worksheet(workbook, utf8.constData());
        }
        if (!s.sheet)
            return false;
        // The name is read back from the library because it may be a default or the fallback.
        // Paint() needs the real one to address its cell ranges.
        s.name = QByteArray(s.sheet->name);
        sheets << s;
        current = sheets.size() - 1;
        return true;
    }
};

ExcelEngine::ExcelEngine(const QString &filePath) : d(new Private)
{
    d->path = filePath;
}

ExcelEngine::~ExcelEngine()
{
    Close();
}

bool ExcelEngine::Open(unsigned sheetCount, bool visible, const QString &firstSheetName)
{
    Q_UNUSED(visible)
    Close();
    d->saved = false;
    d->temporary = ExcelWriterPrivate::temporaryPathFor(d->path);
    if (d->temporary.isEmpty()) {
        d->error = ExcelWriterPrivate::writeErrorText(LXW_ERROR_CREATING_XLSX_FILE);
        return false;
    }
    d->workbook = workbook_new(QFile::encodeName(d->temporary).constData());
    if (!d->workbook) {
        d->error = ExcelWriterPrivate::writeErrorText(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return false;
    }
    d->formats.reset(new ExcelWriterPrivate::CellFormats(d->workbook, false, false));
    // Open(0) still makes one sheet. Sheets after the first get an empty name, and so a default
    // one.
    for (unsigned i = 0; i < qMax(1u, sheetCount); ++i) {
        if (!d->addSheet(i == 0 ? firstSheetName : QString()))
            return false;
    }
    // addSheet() makes each new sheet current, so after the loop the last one would be; this goes
    // back to the first.
    d->current = 0;
    return true;
}

bool ExcelEngine::IsValid() const
{
    return d->workbook != nullptr && !d->sheets.isEmpty();
}

bool ExcelEngine::AppendSheet(const QString &name)
{
    return IsValid() && d->addSheet(name);
}

bool ExcelEngine::SetBatchCellData(const QList<QList<QVariant>> &rows)
{
    Sheet *s = d->currentSheet();
    if (!IsValid() || !s)
        return false;
    // nextRow moves only after a successful write. With 3 rows written, the next batch starts at
    // row index 3, the fourth row of the sheet.
    if (!ExcelWriterPrivate::writeRows(s->sheet, s->nextRow, rows, *d->formats, &d->error))
        return false;
    s->nextRow += rows.size();
    return true;
}

bool ExcelEngine::Paint(ChartType type, QList<QVariant> &categories, std::vector<ChartYValues> &series,
                        QString title, int left, int top, int width, int height)
{
    Sheet *s = d->currentSheet();
    if (!IsValid() || !s || categories.isEmpty() || series.empty())
        return false;
    uint8_t lxwType = LXW_CHART_COLUMN;
    switch (type) {
    case xlArea: lxwType = LXW_CHART_AREA; break;
    case xlLine:
    case xlLineMarkers: lxwType = LXW_CHART_LINE; break;
    case xlPie: lxwType = LXW_CHART_PIE; break;
    case xlBarClustered: lxwType = LXW_CHART_BAR; break;
    case xlDoughnut: lxwType = LXW_CHART_DOUGHNUT; break;
    case xlColumnClustered: lxwType = LXW_CHART_COLUMN; break;
    }
    // The data block: categories in the first column, one column per
    // series, series names in the first row.
    const int firstCol = s->nextChartColumn;
    // With firstCol 200 and two series, the categories take column 200, the series 201 and 202,
    // and the next chart on this sheet starts at 203.
    const int lastCol = firstCol + int(series.size());
    QList<QList<QVariant>> block;
    QList<QVariant> names{QString()};
    for (const ChartYValues &y : series)
        names << y.name;
    block << names;
    for (int r = 0; r < categories.size(); ++r) {
        QList<QVariant> row{categories.at(r).toString()};
        // A series shorter than the categories gets an invalid value here, which leaves its cell
        // unwritten instead of storing a zero. Surplus values are ignored.
        for (const ChartYValues &y : series)
            row << (r < y.values.size() ? QVariant(y.values.at(r).toDouble()) : QVariant());
        block << row;
    }
    for (int r = 0; r < block.size(); ++r) {
        for (int c = 0; c < block.at(r).size(); ++c) {
            const QVariant &v = block.at(r).at(c);
            // Only the series values were stored as doubles above, so they become numeric cells,
            // while names and categories become text even when they look like numbers.
            if (v.userType() == QMetaType::Double)
                worksheet_write_number(s->sheet, lxw_row_t(r), lxw_col_t(firstCol + c), v.toDouble(), nullptr);
            else if (!v.toString().isEmpty())
                worksheet_write_string(s->sheet, lxw_row_t(r), lxw_col_t(firstCol + c),
                                       v.toString().toUtf8().constData(), nullptr);
        }
    }
    lxw_row_col_options hidden{};
    hidden.hidden = LXW_TRUE;
    worksheet_set_column_opt(s->sheet, lxw_col_t(firstCol), lxw_col_t(lastCol), LXW_DEF_COL_WIDTH, nullptr, &hidden);
    s->nextChartColumn = lastCol + 1;

    lxw_chart *chart = workbook_add_chart(d->workbook, lxwType);
    if (!chart)
        return false;
    // Row 0 holds the series names, so the data runs from row 1 to the number of categories: three
    // categories fill rows 1 to 3.
    const lxw_row_t lastRow = lxw_row_t(categories.size());
    for (size_t i = 0; i < series.size(); ++i) {
        lxw_chart_series *cs = chart_add_series(chart, nullptr, nullptr);
        const lxw_col_t col = lxw_col_t(firstCol + 1 + int(i));
        chart_series_set_categories(cs, s->name.constData(), 1, lxw_col_t(firstCol), lastRow, lxw_col_t(firstCol));
        chart_series_set_values(cs, s->name.constData(), 1, col, lastRow, col);
        chart_series_set_name_range(cs, s->name.constData(), 0, col);
        if (type == xlLineMarkers)
            chart_series_set_marker_type(cs, LXW_CHART_MARKER_AUTOMATIC);
    }
    const QByteArray titleUtf8 = title.toUtf8();
    if (!titleUtf8.isEmpty())
        chart_title_set_name(chart, titleUtf8.constData());
    lxw_chart_options options{};
    options.x_offset = qMax(0, left);
    options.y_offset = qMax(0, top);
    // The library takes a scale, not a size: a width of 960 gives 960 / 480 = 2.0. Zero or a
    // negative size keeps the default size.
    options.x_scale = width > 0 ? width / kChartWidth : 1.0;
    options.y_scale = height > 0 ? height / kChartHeight : 1.0;
    return worksheet_insert_chart_opt(s->sheet, 0, 0, chart, &options) == LXW_NO_ERROR;
}

bool ExcelEngine::Save()
{
    if (!IsValid())
        return false;
    // workbook_close() writes the file and frees the workbook even when it reports an error. The
    // pointer must be cleared at once, or Close() would free it a second time.
    const lxw_error closed = workbook_close(d->workbook);
    d->workbook = nullptr;
    d->sheets.clear();
    d->current = -1;
    if (closed != LXW_NO_ERROR) {
        QFile::remove(d->temporary);
        d->error = ExcelWriterPrivate::writeErrorText(closed);
        qWarning().noquote() << "ExcelEngine::Save" << d->path << d->error;
        return false;
    }
    // The target path is touched only after the temporary file has been completely written.
    d->saved = ExcelWriterPrivate::replaceWith(d->temporary, d->path, &d->error);
    return d->saved;
}

void ExcelEngine::Close()
{
    // Reached only for a workbook that Save() has not closed: it is freed without being written.
    // Open() and the destructor come through here too, so calling it repeatedly must do no harm.
    if (d->workbook) {
        lxw_workbook_free(d->workbook);
        d->workbook = nullptr;
    }
    d->formats.reset();
    d->sheets.clear();
    d->current = -1;
}

QString ExcelEngine::lastError() const
{
    return d->error;
}
