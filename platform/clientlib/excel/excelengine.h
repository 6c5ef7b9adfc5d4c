#pragma once

// A workbook built step by step: named sheets, tables of cells and native
// charts, written by libxlsxwriter when saved. Used where an export needs
// more than one sheet of rows (ExcelHelper covers that case).
//
//   ExcelEngine excel(path);
//   excel.Open(1, false, firstSheetName);
//   excel.Paint(ExcelEngine::xlColumnClustered, categories, series, title, 0, 0, 480, 288);
//   excel.AppendSheet(name);
//   excel.SetBatchCellData(rows);
//   excel.Save();
//   excel.Close();
//
// Nothing reaches the disk before Save(), which writes a temporary file
// beside the path and renames it, so a failed save leaves no file behind.
// Not thread-safe: one engine belongs to one thread.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>
#include <vector>

class ExcelEngine
{
public:
    // Chart kinds by the spreadsheet's own chart type numbers.
    enum ChartType {
        xlArea = 1,
        xlLine = 4,
        xlPie = 5,
        xlColumnClustered = 51,
        xlBarClustered = 57,
        xlLineMarkers = 65,
        xlDoughnut = -4120,
    };

    // One series of a chart: its values in category order and its name.
    struct ChartYValues
    {
        QList<QVariant> values;
        QString name;
    };

    explicit ExcelEngine(const QString &filePath);
    ~ExcelEngine();
    ExcelEngine(const ExcelEngine &) = delete;
    ExcelEngine &operator=(const ExcelEngine &) = delete;

    // A new workbook of sheetCount sheets (at least one), the first named
    // firstSheetName (empty: the default name); the first sheet is current.
    // visible exists for callers written against a desktop spreadsheet
    // program and has no effect.
    bool Open(unsigned sheetCount = 1, bool visible = false, const QString &firstSheetName = QString());
    // False before Open, after Close, or when the workbook could not be made.
    bool IsValid() const;

    // Adds a chart to the current sheet. left, top, width and height are
    // pixels from the sheet's top left corner. The chart's data go into
    // hidden columns of the same sheet, far right of any table.
    bool Paint(ChartType type, QList<QVariant> &categories, std::vector<ChartYValues> &series, QString title,
               int left, int top, int width, int height);
    // Appends a sheet and makes it current.
    bool AppendSheet(const QString &name);
    // Writes rows into the current sheet below what it already holds, the
    // first row first, from column A.
    bool SetBatchCellData(const QList<QList<QVariant>> &rows);

    bool Save();
    // Releases the workbook; without a Save() before, nothing is written.
    void Close();

    QString lastError() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
