/*
 * Holds the working state behind both tabs and the helpers that shape its texts and table cells. A
 * search reads the form, calls busy(true) and sends a request; the reply reaches trafficAnswered()
 * or areaAnswered(), which draw it or hand it to writeWorkbook(), while an error reaches
 * searchFailed(). Method and date travel with the request, so an answer is read by what was asked
 * and not by what the form shows by then. build() must run before any other method.
 */
#pragma once

// What the files of the area people-counting statistics page share: small
// helpers of its form and tables, and the page's Private class.

#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/peoplecount/daxclientmultipletarget.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntabledata.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/userrecords.h"
#include "message/peoplecountmessages.h"
#include "peoplecount/statistics/areapeoplestatisticsform.h"
#include "peoplecount/statistics/areastatisticscharts.h"
#include "peoplecount/statistics/flowchannelchoice.h"
#include "peoplecount/statistics/areastatisticsrules.h"
#include "util/atomicfile.h"
#include "util/wallclock.h"

#include <QtCore/QDebug>
#include <QtCore/QEvent>
#include <QtCore/QSaveFile>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>


namespace rules = AreaStatisticsRules;

namespace areastats {

// Translates at the moment of the call, so a text already put into a widget has to be set again
// after a language change, as retranslateUi() does.
inline QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

inline QString dayFormat()
{
    // Worked out at each call and not cached here; the same holds for the two formats below.
    return DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd"));
}

inline QString monthFormat()
{
    return DateTimeFormat::chosen(QStringLiteral("yyyy-MM"));
}

inline QString minuteFormat()
{
    return DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd hh:mm"));
}

// Turns rows of text into table rows, cell by cell in the same order. The first cell doubles as
// the row's key: {"10:00", "5", "3"} becomes three cells, the first with isKey set and key
// "10:00".
inline QVector<ZNTableRow> tableRows(const QList<QStringList> &rows)
{
    QVector<ZNTableRow> out;
    out.reserve(rows.size());
    for (const QStringList &row : rows) {
        ZNTableRow cells;
        for (const QString &text : row) {
            ZNTableData cell;
            cell.text = text;
            cells.append(cell);
        }
        // first() must not be called on an empty list. An empty row still adds a row without
        // cells, so row numbers keep matching the input.
        if (!cells.isEmpty()) {
            cells.first().isKey = true;
            cells.first().key = row.first();
        }
        out.append(cells);
    }
    return out;
}

} // namespace areastats

class AreaPeopleStatistics::Private
{
public:
    // Stores the page and nothing more; the widgets come with build(), which the page calls once
    // its own d is set.
    explicit Private(AreaPeopleStatistics *q) : q(q) {}

    void build();
    void setWeek(QDateEdit *edit, const QDate &date);
    // Lifts the one-date range and the week text that setWeek() puts on an edit.
    void unpin(QDateEdit *edit);
    void methodChanged(int tab);
    void initTrafficTableHeader();
    void initAreaTableHeader();
    void fillMethods(QComboBox *box);
    // The charts' titles: the date, then what the tab counts.
    QString flowTitle() const
    {
        // Uses the edit's text as displayed, so in week mode the title carries the week and not a
        // single date.
        return f.dateEditTraffic->text() + QLatin1Char(' ') + areastats::tr_("TK_GuestFlowStatistics");
    }
    QString stayTitle() const { return f.dateEditArea->text() + f.comboBoxAreaStatisticalContent->currentText(); }
    void setCalendarLocale();
    QString exportName(const char *pattern) const;

    // Reads the entry's data rather than its index, so the order of the entries is free to change.
    // A box with nothing selected gives 0.
    int trafficMethod() const { return f.comboBoxTrafficStatisticalMethods->currentData().toInt(); }
    int areaMethod() const { return f.comboBoxAreaStatisticalMethods->currentData().toInt(); }

    // Searches; a non-empty path writes the workbook there instead of drawing.
    void searchTraffic(const QString &workbook);
    // Same contract as searchTraffic(): returns at once, and the result arrives in areaAnswered()
    // or searchFailed().
    void searchArea(const QString &workbook);
    void trafficAnswered(const std::vector<RegionFlowRecord> &rows, int method, const QDate &date, const QString &workbook);
    void areaAnswered(const std::vector<RegionStayRecord> &rows, int method, const QDate &date, const QString &workbook);
    // Here and below, tab is 0 for guest flow and 1 for area stay, the number searchDone reports.
    void searchFailed(int tab, const char *key, int code);
    void writeWorkbook(int tab, const QString &path, const QList<QList<QVariant>> &rows);
    void exportChart(QWidget *chart, const char *pattern);
    void exportTable(int tab, const char *pattern);
    // Calls come in pairs, one true when a search is sent and one false when it is answered or
    // fails.
    void busy(bool on);

    // The page, which owns this object; not owned here.
    AreaPeopleStatistics *q;
    std::unique_ptr<AreaStatisticsCharts> charts;
    ZNLoaddingWidget *loading = nullptr;
    // Searches under way in both tabs together; see busy().
    int running = 0;

    AreaPeopleStatisticsForm f;
    std::unique_ptr<FlowChannelChoice> channels;

    // True only while an export slot is running, not until the answer arrives. exportTable() sets
    // the path in that time and the search slot reads both.
    bool isExporting = false;
    QString exportFilePath;
};

