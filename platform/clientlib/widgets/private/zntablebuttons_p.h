#pragma once

// The row buttons a ZNTableView paints, gathered by the build from
// clientlib/widgets/zntabledata.h and the areas' parts (zntabledata.h says
// how a part declares one): for the table view alone.

#include <cstddef>

struct ZNTableButtonInfo
{
    int bit;
    // Lower places are painted first (leftmost).
    int place;
    // The key of the button's text, unless the table was given another.
    const char *textKey;
    // The picture the button shows in a cell too narrow for the texts; empty
    // for none (the text is squeezed into the button).
    const char *icon;
};

// Every button of every area, in their places' order.
struct ZNTableButtonList
{
    const ZNTableButtonInfo *rows;
    std::size_t count;

    std::size_t size() const { return count; }
    const ZNTableButtonInfo *begin() const { return rows; }
    const ZNTableButtonInfo *end() const { return rows + count; }
};
extern const ZNTableButtonList kZNTableButtons;
