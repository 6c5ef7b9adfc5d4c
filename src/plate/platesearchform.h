#pragma once

// The plate search page's widgets, built in code, by the object names the
// style sheets and tests know: the conditions on the left (period, plate,
// country, cameras, reset and find), the results on the right (track and
// export, the table of plates, the page bar), and the loading cover.

#include <QtCore/QVector>

class AlarmClipPlayer;
class DevProgressDialog;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class ZNLoaddingWidget;
class ZNPageToolView;
class ZNTableView;
class ZNTreeView;
struct ZNTableColumn;

class PlateSearchForm
{
public:
    QWidget *LicensePlateSearchWidget, *widget_3;
    QLabel *timeText, *labelLicensePlateOptional, *labelCounty, *deviceText, *labelSearchResult;
    QDateTimeEdit *dateTimeEditStart, *dateTimeEditEnd;
    QLineEdit *lineEditName, *lineEditCounty;
    ZNTreeView *treeView;
    QPushButton *pushButtonReset, *pushButtonFind, *pushButtonTrack, *pushButtonExport;
    ZNTableView *LicensePlateTable;
    ZNPageToolView *LicensePlatePage;
    ZNLoaddingWidget *loading;
    // Set by the page: made by the video area when it is there.
    AlarmClipPlayer *player = nullptr;
    // Set by the page while the workbook is written.
    DevProgressDialog *writeProgress = nullptr;

    // The plate table's columns, in the language chosen; the plate
    // recognition page's table has the same.
    static QVector<ZNTableColumn> columns();

    // Lays the widgets out on page, the table with its columns and buttons.
    void build(QWidget *page);
    // The texts of the language chosen, the table's header too.
    void retranslate();
};
