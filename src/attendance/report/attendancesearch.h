#pragma once

// The attendance data tab (page 40): the scope tree, a week, month or
// custom range and the query type on the left; on the right the statistics
// (a row per person) or the details (a row per person and day), a page at
// a time, the filter of the loaded details and the export of the whole
// result. Queries go through ClientRequest: a newer one drops the older
// and the page never waits for an answer.

#include "attendance/report/attendancereporttables.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/basewidget.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <optional>
#include <set>
#include <vector>

class AttendanceDetailRecord;
class AttendanceExport;
class AttendanceLibrary;
class AttendanceSearchFilterWidget;
class AttendanceStatisticRecord;
class AttendanceTabHeadersShow;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class SearchPageShell;
class ZNPageToolView;
class ZNTableView;

// The parameters of one query; -99999 unset.
struct AttendanceSearchParm
{
    std::vector<int> personIdList;
    std::vector<int> groupIdList;
    QString beginTime;
    QString endTime;
    int pageNum = -99999;
    int pageSize = -99999;
    int reserved = -99999;
    bool bDetail = false;
};
Q_DECLARE_METATYPE(AttendanceSearchParm)

// What the filter dialog sends: the persons and the statuses to keep.
struct AttendanceSearchFilter
{
    std::set<int> personIds;
    bool late = false;
    bool leaveEarly = false;
    bool absent = false;
    bool withoutCheckIn = false;
    bool withoutCheckOut = false;
    bool normal = false;
    bool isDefault = true;
};
Q_DECLARE_METATYPE(AttendanceSearchFilter)

class AttendanceSearch : public BaseWidget
{
    Q_OBJECT
public:
    explicit AttendanceSearch(QWidget *parent = nullptr);
    ~AttendanceSearch() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    // The range of the time choice as "yyyy-MM-dd"; false (with a tip) when
    // the end lies before the start. today: the day the week or month ends.
    bool getSelectDate(QString &begin, QString &end);
    bool getSelectDate(QString &begin, QString &end, const QDate &today);
    // The query of the form; pageNum below 1 gives 1, pageSize below 10
    // gives 20.
    bool getSearchParm(int pageNum, int pageSize, AttendanceSearchParm &parm);
    const AttendanceSearchParm &currentParm() const { return m_parm; }

    // The statuses a filter keeps (a combined one only with both its boxes).
    static std::set<int> filterStatuses(const AttendanceSearchFilter &filter);
    // Whether a kept detail record passes the filter.
    static bool passes(const AttendanceSearchFilter &filter, const std::set<int> &statuses,
                       const AttendanceDetailRecord &record);

    ZNTableView *statisticTable() const { return m_statisticTable; }
    ZNTableView *detailTable() const { return m_detailTable; }
    ZNPageToolView *pageTool() const { return m_pageTool; }
    AttendanceLibrary *library() const { return m_library; }
    AttendanceExport *exporter() const { return m_export; }
    AttendanceSearchFilterWidget *filterWidget() const { return m_filter; }
    QString titleText() const;

public Q_SLOTS:
    void on_searchPushButton_clicked();
    void on_resetPushButton_clicked();
    void on_timeComboBox_currentIndexChanged(int index);
    void on_HeadersShowPushButton_clicked();
    void on_filterPushButton_clicked();
    void on_exportPushButton_clicked();
    void slotGoToPage(int pageNum, int pageSize);
    void slot_AttendanceSearchFilter(AttendanceSearchFilter filter);
    void slot_HeadShow(bool);
    void slot_SelectAll(bool);

Q_SIGNALS:
    // A query's answer is shown (ok) or refused.
    void searchFinished(bool ok);

private:
    void buildForm();
    attendancereport::ColumnTicks ticks() const;
    void refreshStatisticHeader();
    void applyDateLocale();
    void showStatisticRows();
    // The loaded details, through the filter last confirmed for them.
    void showDetailRows();
    void askLibraryPaths();
    void exportFinished(bool ok, const QString &reason);

    AttendanceLibrary *m_library = nullptr;
    QLabel *m_libraryLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
    QComboBox *m_timeCombo = nullptr;
    QLabel *m_customLabel = nullptr;
    QDateEdit *m_dateStart = nullptr;
    QDateEdit *m_dateEnd = nullptr;
    QLabel *m_queryTypeLabel = nullptr;
    QComboBox *m_queryType = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_search = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_headersShow = nullptr;
    QPushButton *m_filterButton = nullptr;
    QPushButton *m_exportButton = nullptr;
    QProgressBar *m_exportProgress = nullptr;
    QStackedWidget *m_stack = nullptr;
    ZNTableView *m_statisticTable = nullptr;
    ZNTableView *m_detailTable = nullptr;
    ZNPageToolView *m_pageTool = nullptr;
    // The page bar's figures and the pages it asks.
    SearchPageShell *m_shell = nullptr;

    AttendanceTabHeadersShow *m_chooser = nullptr;
    QMap<int, QCheckBox *> m_chooserBoxes;
    AttendanceSearchFilterWidget *m_filter = nullptr;
    AttendanceExport *m_export = nullptr;

    AttendanceSearchParm m_parm;
    std::vector<AttendanceStatisticRecord> m_statistics;
    std::vector<AttendanceDetailRecord> m_details;
    std::optional<AttendanceSearchFilter> m_detailFilter; // none: every loaded row
    QHash<int, QString> m_libraryPaths;
    ClientRequest::Ticket m_ticket = 0;
    QString exportRsFileName;
};
