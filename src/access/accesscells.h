#pragma once

// The table cells the access pages' rows are made of: a text, and the
// row's key cell (the text shown and the key the row is found by).

#include "clientlib/widgets/zntabledata.h"

namespace accesscell {

inline ZNTableData cell(const QString &text)
{
    ZNTableData d;
    d.text = text;
    return d;
}

inline ZNTableData keyCell(const QString &text, const QString &key)
{
    ZNTableData d = cell(text);
    d.isKey = true;
    d.key = key;
    return d;
}

} // namespace accesscell
