#pragma once

// The baseline of a workbook export: the same rows written by libxlsxwriter
// alone, as a program of its own would, without the project (see README.md).

#include <QtCore/QList>
#include <QtCore/QVariant>

#include <string>
#include <vector>

namespace bench::baseline {

// The rows' cells as UTF-8 texts, made before the clock starts.
using PlainRows = std::vector<std::vector<std::string>>;
PlainRows plainRows(const QList<QList<QVariant>> &rows);

// Writes rows into one sheet at path with libxlsxwriter's default options,
// every cell a string in the text number format ("@"), each column as wide
// as widths says (characters); false when the file could not be written.
bool writePlainWorkbook(const std::string &path, const PlainRows &rows, const std::vector<double> &widths);

} // namespace bench::baseline
