#pragma once

// The rows and columns a ZNTableView shows.

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QVector>

// A row button; the values are the bits of the table's operator mask.
//
// Each button is one line, KELVANE_ROW_BUTTON(Name, bit, place, "TK_...",
// "icon"): its constant (ZNOperatorEdit), its bit, its place in the row (the
// buttons are painted in their places' order, the lowest first), the key of
// its text (a page may give another, ZNTableView::setOperatorText) and the
// picture it shows when the texts do not fit its cell ("" for none: the text
// is squeezed into the button). The buttons several areas use are below; a
// button of one area is declared in its part, src/<area>/<area>rowbuttons.h,
// which includes this header:
//
//     KELVANE_ROW_BUTTON(AddPlate, 512, 60, "TK_AddToPlateLib", ":/images/home/common/common_16/add_16.png")
//
// The build gathers every part into the table's list of buttons
// (cmake/mergetables.cmake) and fails on a bit, a name or a place given twice,
// naming both files. A new button rebuilds only the files that include its
// area's part.
enum ZNOperatorType : int {
    ZNOperatorNone = 0,
};

#define KELVANE_ROW_BUTTON(name, bit, place, textKey, icon) \
    constexpr ZNOperatorType ZNOperator##name = ZNOperatorType(bit);

KELVANE_ROW_BUTTON(Edit, 2, 20, "TK_Edit", ":/images/home/common/common_16/edit_16.png")
KELVANE_ROW_BUTTON(Delete, 4, 30, "TK_Delete", ":/images/home/common/common_16/delete_16.png")
KELVANE_ROW_BUTTON(Config, 8, 40, "TK_Configure", "")
// The thermal snapshots of an alarm or a plate record.
KELVANE_ROW_BUTTON(ThermalSnap, 256, 50, "TK_ThermalSnap", ":/images/home/common/common_16/image_16.png")
KELVANE_ROW_BUTTON(Playback, 16, 80, "TK_Playback", ":/images/home/video/video_play.png")
KELVANE_ROW_BUTTON(Live, 32, 90, "TK_LiveVideo", "")
KELVANE_ROW_BUTTON(Download, 128, 100, "TK_Download", ":/images/home/video/video_download.png")

// The alarm tables' buttons; 2 is their process button.
constexpr ZNOperatorType ZNOperatorProcess = ZNOperatorEdit;

// How a column sorts.
enum ZNCompareKind : int {
    ZNCompareNumber = 1,
    ZNCompareIp = 3,
    ZNCompareText = 4,
    // A time: sorts as its text, and its column never cuts one.
    ZNCompareTime = 5,
    // A validity, "begin-end" of two "yyyy-MM-dd HH:mm:ss" times: sorts by
    // its begin, then its end, as times (a cell that holds no such pair after
    // every one that does).
    ZNCompareValidity = 6,
    // A date ("yyyy-MM-dd" and no time): sorts as its text, and its column
    // never cuts one.
    ZNCompareDate = 7,
};

struct ZNTableColumn
{
    QString title;
    // Share of the table's width, 0..1; 0 gives the column a fixed narrow width.
    double widthShare = 0;
    int compareKind = ZNCompareText;
};

// One cell. The key cell (one per row, normally the first) names the row:
// its key is what getIdsSelected() and the row buttons hand back.
struct ZNTableData
{
    bool isKey = false;
    QString text;
    QString key;
    // When not empty the cell paints this HTML instead of text.
    QString richText;
    // When not empty the cell paints this picture (a file or a resource),
    // scaled into the table's image width, instead of text.
    QString imagePath;
    // Tool tip instead of the text.
    QString hint;
    // On the key cell: false keeps the row's check box from being ticked
    // (a row that is listed but cannot be acted on).
    bool selectable = true;
    // On the key cell: the row's buttons (bits of ZNOperatorType) within the
    // table's; -1 for all of the table's.
    int operators = -1;
    // A label a table subclass shows as the cell's widget (rich text
    // allowed), with a view-log link when viewLink is set; the plain table
    // paints neither.
    QString labelText;
    bool viewLink = false;
};

using ZNTableRow = QVector<ZNTableData>;

Q_DECLARE_METATYPE(ZNOperatorType)
