#pragma once

// The rows and columns a ZNTableView shows.

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QVector>

// A row button; the values are the bits of the table's operator mask.
enum ZNOperatorType : int {
    ZNOperatorNone = 0,
    // Shows the row's record (the access terminals' persons and punches).
    ZNOperatorView = 1,
    ZNOperatorEdit = 2,
    ZNOperatorDelete = 4,
    ZNOperatorConfig = 8,
    // The alarm tables' buttons; 2 is their process button.
    ZNOperatorProcess = 2,
    ZNOperatorPlayback = 16,
    ZNOperatorLive = 32,
    ZNOperatorDownload = 128,
    ZNOperatorThermalSnap = 256,
    // The plate tables' buttons: add the plate to a library, see its record.
    ZNOperatorAddPlate = 512,
    ZNOperatorSeePlate = 1024,
    // The stranger library's button that enrols a stranger into a face library.
    ZNOperatorEnroll = 2048,
    ZNOperatorReset = 16384,
    // The library sync list's button that synchronises a device again.
    ZNOperatorSyncAgain = 32768,
};

// How a column sorts.
enum ZNCompareKind : int {
    ZNCompareNumber = 1,
    ZNCompareIp = 3,
    ZNCompareText = 4,
    // A time: sorts as its text, and its column never cuts one.
    ZNCompareTime = 5,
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
