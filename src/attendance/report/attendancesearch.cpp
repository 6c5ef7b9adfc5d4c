/*
 * Builds the attendance query page and runs its queries, its in-memory filtering and its export. A
 * search and a page turn both go through slotGoToPage, which reads the form afresh; the answer's
 * callback stores the records, refills the matching table, switches the stack and updates the
 * pager before searchFinished goes out. The loaded records stay in m_details and m_statistics, so
 * a new filter, changed column ticks, a language change or late library paths redraw the tables
 * without another query. buildForm must run before initForm, and retranslateUi needs the widgets
 * of both.
 */
#include "attendance/report/attendancesearch.h"
#include "common/search/searchpageshell.h"

#include "attendance/attendancetabheadersshow.h"
#include "attendance/report/attendanceexport.h"
#include "attendance/report/attendancelibrary.h"
#include "attendance/report/attendancesearchfilterwidget.h"
#include "attendance/attendanceforms.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "message/aimessages.h"
#include "message/attendancemessages.h"
#include "util/wallclock.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <map>

namespace {

// Query dates are written in this fixed form, whatever format the date editors display.
const char kDayFormat[] = "yyyy-MM-dd";
constexpr int kStatusNone = -99999;

QString tk(const char *key)
{
    return AppLanguageTr::translate(key);
}

QPushButton *formButton(QWidget *parent, const char *name, QSize minimum)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumSize(minimum);
    // Without focus, a click or the Tab key leaves the keyboard in the field being edited.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

template<class W>
W *named(QWidget *parent, const char *name, int minimumHeight = 35)
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    w->setMinimumHeight(minimumHeight);
    return w;
}

} // namespace

AttendanceSearch::AttendanceSearch(QWidget *parent) : BaseWidget(parent)
{
    // A queued connection finds its argument types by name at run time, so both are registered
    // before a signal could carry them that way.
    qRegisterMetaType<AttendanceSearchParm>("AttendanceSearchParm");
    qRegisterMetaType<AttendanceSearchFilter>("AttendanceSearchFilter");
    // Both steps run inside the constructor, where a virtual call stops at this class: a
    // subclass's initForm or retranslateUi would not be reached from here.
    buildForm();
    initForm();
    AppStyleHelper::updateWidgetStyle(m_reset, 1);
    AppStyleHelper::updateWidgetStyle(m_search, 1);
}

// The header only forward-declares the record classes held in its vectors, so the destructor is
// defined here, where those classes are complete.
AttendanceSearch::~AttendanceSearch() = default;

void AttendanceSearch::buildForm()
{
    setObjectName(QStringLiteral("AttendanceSearch"));
    resize(759, 680);
    auto *layout = new QHBoxLayout(this);

    auto *left = new QWidget(this);
    left->setFixedWidth(265);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    m_libraryLabel = named<QLabel>(left, "libraryLabel");
    m_library = new AttendanceLibrary(left);
    m_library->setObjectName(QStringLiteral("sampleWidget"));
    leftLayout->addWidget(m_libraryLabel, 1);
    leftLayout->addWidget(m_library, 6);
    m_timeLabel = named<QLabel>(left, "timeLabel", 30);
    m_timeCombo = named<QComboBox>(left, "timeComboBox");
    // These entries only hold positions until retranslateUi names them; setItemText has no effect
    // on an index that does not exist. getSelectDate relies on the order week 0, month 1, custom
    // 2, and on_timeComboBox_currentIndexChanged on custom being last.
    m_timeCombo->addItems({QString(), QString(), QString()});
    leftLayout->addWidget(m_timeLabel);
    leftLayout->addWidget(m_timeCombo);
    m_customLabel = named<QLabel>(left, "customTimeLabel");
    m_dateStart = named<QDateEdit>(left, "dateEditStart");
    m_dateEnd = named<QDateEdit>(left, "dateEditEnd");
    leftLayout->addWidget(m_customLabel);
    leftLayout->addWidget(m_dateStart);
    leftLayout->addWidget(m_dateEnd);
    m_queryTypeLabel = named<QLabel>(left, "queryTypeLabel");
    m_queryType = named<QComboBox>(left, "queryTypeComboBox");
    m_queryType->setMinimumWidth(180);
    // Index 0 asks for statistics and any other index for details; the search, the export and the
    // filter button all test it that way.
    m_queryType->addItems({QString(), QString()});
    leftLayout->addWidget(m_queryTypeLabel);
    leftLayout->addWidget(m_queryType);
    auto *buttons = new QHBoxLayout;
    m_reset = formButton(left, "resetPushButton", QSize(80, 35));
    m_search = formButton(left, "searchPushButton", QSize(80, 35));
    buttons->addWidget(m_reset);
    buttons->addWidget(m_search);
    leftLayout->addLayout(buttons);
    layout->addWidget(left);

    auto *right = new QVBoxLayout;
    auto *titleRow = new QHBoxLayout;
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_title->setStyleSheet(QStringLiteral("font-size: 16px;"));
    titleRow->addWidget(m_title);
    titleRow->addStretch();
    m_exportProgress = new QProgressBar(this);
    m_exportProgress->setObjectName(QStringLiteral("exportProgressBar"));
    m_exportProgress->setMaximumWidth(160);
    m_exportProgress->hide();
    titleRow->addWidget(m_exportProgress);
    m_headersShow = formButton(this, "HeadersShowPushButton", QSize(0, 30));
    m_filterButton = formButton(this, "filterPushButton", QSize(0, 30));
    for (QPushButton *b : {m_headersShow, m_filterButton}) {
        b->setIcon(QIcon(QStringLiteral(":/images/home/common/sheet/sheet_filter.png")));
        b->setIconSize(QSize(20, 20));
        titleRow->addWidget(b);
    }
    m_exportButton = formButton(this, "exportPushButton", QSize(90, 30));
    m_exportButton->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/export_16.png")));
    titleRow->addWidget(m_exportButton);
    right->addLayout(titleRow);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidgetTable"));
    m_statisticTable = new ZNTableView(m_stack);
    m_statisticTable->setObjectName(QStringLiteral("SummaryWidget"));
    m_detailTable = new ZNTableView(m_stack);
    m_detailTable->setObjectName(QStringLiteral("DetailWidget"));
    // The order fixes the stack indexes: statistics 0, details 1. slotGoToPage switches by these
    // numbers and the reset uses them to tell which table is showing.
    m_stack->addWidget(m_statisticTable);
    m_stack->addWidget(m_detailTable);
    right->addWidget(m_stack, 1);
    m_pageTool = new ZNPageToolView(this);
    m_pageTool->setObjectName(QStringLiteral("widgetPageTool"));
    right->addWidget(m_pageTool);
    m_shell = new SearchPageShell(this, {nullptr, nullptr, nullptr, m_pageTool});
    // A page turn is a complete new query: it reads the form as it stands at that moment, so
    // changed dates or ticks take effect even without a press on the search button.
    connect(m_shell, &SearchPageShell::pageAsked, this, &AttendanceSearch::slotGoToPage);
    layout->addLayout(right, 1);

    // The slots carry names that QMetaObject::connectSlotsByName also matches, but they are
    // connected by hand. Calling that function on the finished form would connect such slots a
    // second time.
    connect(m_search, &QPushButton::clicked, this, &AttendanceSearch::on_searchPushButton_clicked);
    connect(m_reset, &QPushButton::clicked, this, &AttendanceSearch::on_resetPushButton_clicked);
    connect(m_timeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AttendanceSearch::on_timeComboBox_currentIndexChanged);
    connect(m_headersShow, &QPushButton::clicked, this, &AttendanceSearch::on_HeadersShowPushButton_clicked);
    connect(m_filterButton, &QPushButton::clicked, this, &AttendanceSearch::on_filterPushButton_clicked);
    connect(m_exportButton, &QPushButton::clicked, this, &AttendanceSearch::on_exportPushButton_clicked);
}

void AttendanceSearch::initForm()
{
    // The chooser's button is hidden: the statistics show the chooser's
    // first columns.
    m_headersShow->setObjectName(QStringLiteral("filterPushButton"));
    m_headersShow->hide();
    m_chooser = new AttendanceTabHeadersShow(this);
    // ticks() reads this map, so it has to be filled before the statistic columns are first built
    // below; with an empty map every column would count as unticked.
    m_chooserBoxes = m_chooser->getCheckBoxMap();
    connect(m_chooser, &AttendanceTabHeadersShow::signal_SelectAll, this, &AttendanceSearch::slot_SelectAll);
    connect(m_chooser, &AttendanceTabHeadersShow::signal_HeadShow, this, &AttendanceSearch::slot_HeadShow);
    m_chooser->hide();

    m_statisticTable->initTableView(attendancereport::statisticColumns(ticks()), false, 0, true);
    m_detailTable->initTableView(attendancereport::detailColumns(), false, 0, true);

    const QString format = DateTimeFormat::chosen(QLatin1String(kDayFormat));
    QTextCharFormat weekend;
    weekend.setForeground(QColor(QStringLiteral("#CCCCCC")));
    for (QDateEdit *edit : {m_dateStart, m_dateEnd}) {
        // The page opens on the week choice, where the range is calculated, so the editors start
        // locked. The combo box got its first index before its signal was connected, so the slot
        // has not done this yet.
        edit->setEnabled(false);
        edit->setDisplayFormat(format);
        // The popup must be switched on first: without it calendarWidget() returns null and the
        // two calls below would dereference it.
        edit->setCalendarPopup(true);
        edit->calendarWidget()->setWeekdayTextFormat(Qt::Saturday, weekend);
        edit->calendarWidget()->setWeekdayTextFormat(Qt::Sunday, weekend);
    }
    // A starting value for the custom range only; a successful getSelectDate overwrites both
    // editors with the range it used.
    m_dateStart->setDate(WallClock::currentDate().addDays(-1));
    m_dateEnd->setDate(WallClock::currentDate());
    m_filterButton->hide();

    m_export = new AttendanceExport(this);
    connect(m_export, &AttendanceExport::progress, this, [this](int done, int total) {
        // A maximum of 0 would turn the bar into a busy indicator, and QProgressBar ignores a
        // value above its maximum. So 0 of 0 gives maximum 1 and value 0, and 7 of 5 is shown as 5
        // of 5.
        m_exportProgress->setMaximum(std::max(1, total));
        m_exportProgress->setValue(std::min(done, std::max(1, total)));
    });
    connect(m_export, &AttendanceExport::finished, this, &AttendanceSearch::exportFinished);
    // Comes last because it touches the tables, the pager shell and the date editors, which all
    // have to exist by now.
    retranslateUi();
}

void AttendanceSearch::retranslateUi()
{
    m_libraryLabel->setText(tk("TK_AttendanceLib"));
    m_timeLabel->setText(tk("TK_Time"));
    m_timeCombo->setItemText(0, tk("TK_Week"));
    m_timeCombo->setItemText(1, tk("TK_Month"));
    m_timeCombo->setItemText(2, tk("TK_Custom"));
    m_customLabel->setText(tk("TK_CustomTime"));
    m_queryTypeLabel->setText(tk("TK_QueryType"));
    m_queryType->setItemText(0, tk("TK_AttendanceStatistics"));
    m_queryType->setItemText(1, tk("TK_AttendanceDetails"));
    m_reset->setText(tk("TK_Reset"));
    m_search->setText(tk("TK_Search"));
    m_headersShow->setText(tk("TK_ListShow"));
    m_filterButton->setText(tk("TK_Filter"));
    m_exportButton->setText(tk("TK_Export"));
    refreshStatisticHeader();
    m_detailTable->updateTableHeader(attendancereport::detailColumns(), false);
    m_shell->retranslate();
    applyDateLocale();
    setWindowTitle(tk("TK_AttendanceSearch"));
    // The title follows the last query built from the form, not the query type box, which may have
    // been changed since without a search.
    m_title->setText(tk(m_parm.bDetail ? "TK_AttendanceDetails" : "TK_AttendanceStatistics"));
    // Shown rows carry translated texts (statuses, default group).
    if (!m_details.empty())
        showDetailRows();
    // Both tables are refilled if they hold records, not just the one on show, so switching the
    // stack later brings up no texts in the old language.
    if (!m_statistics.empty())
        showStatisticRows();
}

void AttendanceSearch::doAfterWidgetShow()
{
    askLibraryPaths();
}

void AttendanceSearch::askLibraryPaths()
{
    // The details may be loaded before the paths arrive; the callback then draws them again, still
    // through the current filter, so that they pick the paths up.
    attendanceform::askLibraryPaths(this, &m_libraryPaths, [this] {
        if (!m_details.empty())
            showDetailRows();
    });
}

void AttendanceSearch::applyDateLocale()
{
    const QLocale locale(AppTranslationHelper::instance()->getCurrentLanguage());
    for (QDateEdit *edit : {m_dateStart, m_dateEnd}) {
        edit->setLocale(locale);
        edit->calendarWidget()->setLocale(locale);
    }
}

attendancereport::ColumnTicks AttendanceSearch::ticks() const
{
    attendancereport::ColumnTicks t(attendancereport::kColumnKeys, false);
    // Keys start at 1, so slot 0 stays false. A key without a check box yields a null pointer from
    // value() and counts as unticked.
    for (int key = 1; key < attendancereport::kColumnKeys; ++key) {
        const QCheckBox *box = m_chooserBoxes.value(key);
        t[key] = box && box->isChecked();
    }
    return t;
}

void AttendanceSearch::refreshStatisticHeader()
{
    m_statisticTable->updateTableHeader(attendancereport::statisticColumns(ticks()), true);
}

void AttendanceSearch::showStatisticRows()
{
    // Header and rows are built from the same ticks, one right after the other. Changing only one
    // of them would put the cells under the wrong columns.
    refreshStatisticHeader();
    m_statisticTable->updateDatas(attendancereport::statisticRows(m_statistics, ticks()));
}

void AttendanceSearch::on_timeComboBox_currentIndexChanged(int index)
{
    // Custom is the last entry, index 2 of 3. Code that changes the index comes through here too,
    // so a reset from custom to week locks the editors again.
    const bool custom = index == m_timeCombo->count() - 1;
    m_dateStart->setEnabled(custom);
    m_dateEnd->setEnabled(custom);
}

bool AttendanceSearch::getSelectDate(QString &begin, QString &end)
{
    return getSelectDate(begin, end, WallClock::currentDate());
}

bool AttendanceSearch::getSelectDate(QString &begin, QString &end, const QDate &today)
{
    QDate first, last;
    switch (m_timeCombo->currentIndex()) {
    case 0:
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so this steps back to the Monday of
        // the current week: on a Wednesday 1 - 3 = -2 days, on a Monday 0, on a Sunday -6.
        first = today.addDays(1 - today.dayOfWeek());
        last = today;
        break;
    case 1:
        // The month runs from its first day to today, not to its end: on the 17th it covers the
        // 1st to the 17th.
        first = QDate(today.year(), today.month(), 1);
        last = today;
        break;
    default:
        first = m_dateStart->date();
        last = m_dateEnd->date();
        break;
    }
    // The strings are filled before the range is checked, so on a false return they hold the
    // rejected dates and must not be used.
    begin = first.toString(QLatin1String(kDayFormat));
    end = last.toString(QLatin1String(kDayFormat));
    // Only the custom choice can fail here, since a week or month never starts after today. Equal
    // dates pass and give a range of one day.
    if (last < first) {
        setTips(tk("TK_TimeInvalid"), 2);
        return false;
    }
    // Writing the range back shows which days a week or month stood for, and makes it the starting
    // point when the user then switches to custom.
    m_dateStart->setDate(first);
    m_dateEnd->setDate(last);
    return true;
}

bool AttendanceSearch::getSearchParm(int pageNum, int pageSize, AttendanceSearchParm &parm)
{
    QString begin, end;
    if (!getSelectDate(begin, end)) {
        qDebug() << "AttendanceSearch::getSearchParm  getSelectDate fail ";
        return false;
    }
    // Starting from a fresh object drops whatever the caller's parm held. On the failure return
    // above, parm and m_parm both keep their old contents.
    parm = AttendanceSearchParm();
    parm.beginTime = begin;
    parm.endTime = end;
    m_library->getChecked(parm.personIdList, parm.groupIdList);
    parm.bDetail = m_queryType->currentIndex() != 0;
    parm.pageNum = pageNum <= 0 ? 1 : pageNum;
    parm.pageSize = pageSize < 10 ? 20 : pageSize;
    parm.reserved = -99999;
    m_parm = parm;
    return true;
}

void AttendanceSearch::slotGoToPage(int pageNum, int pageSize)
{
    AttendanceSearchParm parm;
    // A refused range returns before the cancel below, so a query already under way goes on and
    // may still show its answer.
    if (!getSearchParm(pageNum, pageSize, parm)) {
        qDebug() << "AttendanceSearch::slotGoToPage  getSearchParm fail ";
        Q_EMIT searchFinished(false);
        return;
    }
    // A newer query drops the older one's answer.
    ClientRequest::cancel(m_ticket);
    DAXClientAttendanceManager *manager = DAXClientAttendanceManager::instance();
    auto failed = [this](const ClientRequestError &error) {
        m_ticket = 0;
        setTips(tk("TK_GetFailed") + error.text(), 2);
        Q_EMIT searchFinished(false);
    };
    // Runs after the records, the table and the title are in place. Since searchFinished comes
    // last, its listeners find the whole page up to date.
    auto shown = [this, manager] {
        m_ticket = 0;
        const DAXClientAttendanceManager::PageInfo page = manager->getPageInfo();
        m_shell->showPages(page.pageCount, page.pageNo, page.pageSize, page.totalCount);
        setTips(tk("TK_SearchFinished"), 1);
        Q_EMIT searchFinished(true);
    };
    // Shared by both request types through the generic parameter. It may hold parm by reference
    // because it runs only within this call; the answer callbacks run later and must not use parm.
    auto fill = [&parm](auto &request) {
        request.set_group_id_list(parm.groupIdList);
        request.set_person_id_list(parm.personIdList);
        request.set_begin_time(parm.beginTime.toStdString());
        request.set_end_time(parm.endTime.toStdString());
        request.set_page_no(parm.pageNum);
        request.set_page_size(parm.pageSize);
        request.set_reserved(parm.reserved);
    };
    if (parm.bDetail) {
        TelvarGetAttendanceDetailRequestMessage request;
        fill(request);
        m_ticket = manager->getAttendanceDetail(
                request, this,
                [this, shown](TelvarGetAttendanceDetailResponseMessage &answer) {
                    m_details = std::move(answer.records);
                    // The filter belonged to the previous records. It has to go before
                    // showDetailRows, or the new page would be drawn through it.
                    m_detailFilter.reset();
                    showDetailRows();
                    m_stack->setCurrentIndex(1);
                    m_title->setText(tk("TK_AttendanceDetails"));
                    shown();
                },
                failed);
    } else {
        TelvarGetAttendanceStatisticRequestMessage request;
        fill(request);
        m_ticket = manager->getAttendanceStatistic(
                request, this,
                [this, shown](TelvarGetAttendanceStatisticResponseMessage &answer) {
                    m_statistics = std::move(answer.records);
                    m_stack->setCurrentIndex(0);
                    m_title->setText(tk("TK_AttendanceStatistics"));
                    showStatisticRows();
                    shown();
                },
                failed);
    }
}

void AttendanceSearch::on_searchPushButton_clicked()
{
    // A new search starts at page 1, since the page last shown may not exist in the new result;
    // the page size stays as set in the pager.
    slotGoToPage(1, m_pageTool->getCurPageSize());
    // The filter works on detail records only, so its button appears for that query type. It is
    // set right after asking, without waiting for the answer.
    m_filterButton->setVisible(m_queryType->currentIndex() != 0);
}

void AttendanceSearch::on_resetPushButton_clicked()
{
    // Dropping the running query keeps a late answer from filling the table that is emptied below.
    ClientRequest::cancel(m_ticket);
    m_ticket = 0;
    m_library->setAllUnchecked();
    m_timeCombo->setCurrentIndex(0);
    m_queryType->setCurrentIndex(0);
    // Only the table on show is emptied, together with its records; clearing the cells alone would
    // let a language change bring the rows back.
    if (m_stack->currentIndex() == 1) {
        m_details.clear();
        m_detailFilter.reset();
        m_detailTable->updateDatas({});
    } else {
        m_statistics.clear();
        m_statisticTable->updateDatas({});
    }
    // An empty result is shown as page 1 of 1 with a total of 0.
    m_shell->showPages(1, 1, m_pageTool->getCurPageSize(), 0);
}

void AttendanceSearch::on_HeadersShowPushButton_clicked()
{
    m_chooser->move(m_headersShow->mapToGlobal(QPoint(0, 0)) + QPoint(-30, 30));
    m_chooser->show();
}

void AttendanceSearch::slot_HeadShow(bool)
{
    showStatisticRows();
}

void AttendanceSearch::slot_SelectAll(bool)
{
    showStatisticRows();
}

void AttendanceSearch::on_filterPushButton_clicked()
{
    // Created at the first click and then reused, so the dialog remembers the last confirmed
    // choice between showings.
    if (!m_filter) {
        m_filter = new AttendanceSearchFilterWidget(this);
        connect(m_filter, &AttendanceSearchFilterWidget::sendAttendanceSearchFilter, this,
                &AttendanceSearch::slot_AttendanceSearchFilter);
    }
    m_filter->show();
    // Placed after show(), when the width is settled. The dialog's right edge ends 30 pixels right
    // of the button's left edge: a button at x 900 and a width of 390 give x 540.
    const QPoint at = m_filterButton->mapToGlobal(QPoint(0, 0));
    m_filter->move(at.x() - m_filter->width() + 30, at.y() + 30);
}

std::set<int> AttendanceSearch::filterStatuses(const AttendanceSearchFilter &f)
{
    // Turns the boxes into the status codes of the records. The combined codes 5, 6 and 7 need
    // both of their boxes: late and absent give 2, 3 and 6, while late alone gives just 3. With no
    // box ticked the set is empty and passes() rejects every record of a filter that is not the
    // default.
    std::set<int> s;
    if (f.normal)
        s.insert(1);
    if (f.withoutCheckIn)
        s.insert(8);
    if (f.withoutCheckOut)
        s.insert(9);
    if (f.late)
        s.insert(3);
    if (f.late && f.leaveEarly)
        s.insert(5);
    if (f.leaveEarly)
        s.insert(4);
    if (f.leaveEarly && f.absent)
        s.insert(7);
    if (f.absent)
        s.insert(2);
    if (f.absent && f.late)
        s.insert(6);
    return s;
}

bool AttendanceSearch::passes(const AttendanceSearchFilter &f, const std::set<int> &statuses,
                              const AttendanceDetailRecord &r)
{
    // The default filter lets everything through, including a status outside 1 to 9. Otherwise
    // person and status must both match, so an empty person set keeps nothing.
    return f.isDefault || (f.personIds.count(r.get_person_id()) > 0 && statuses.count(r.get_status()) > 0);
}

void AttendanceSearch::slot_AttendanceSearchFilter(AttendanceSearchFilter filter)
{
    m_detailFilter = filter;
    showDetailRows();
}

void AttendanceSearch::showDetailRows()
{
    if (!m_detailFilter) {
        m_detailTable->updateDatas(attendancereport::detailRows(m_details, m_libraryPaths));
        return;
    }
    const std::set<int> statuses = filterStatuses(*m_detailFilter);
    std::vector<AttendanceDetailRecord> kept;
    // m_details itself is never thinned out; the matches are copied, so a wider filter later
    // brings the hidden rows back.
    for (const AttendanceDetailRecord &r : m_details) {
        if (passes(*m_detailFilter, statuses, r))
            kept.push_back(r);
    }
    m_detailTable->updateDatas(attendancereport::detailRows(kept, m_libraryPaths));
}

void AttendanceSearch::on_exportPushButton_clicked()
{
    qDebug() << "AttendanceSearch::on_exportPushButton_clicked 0";
    if (m_export->isRunning())
        return;
    const QString proposal = FileChooser::proposedPath(
            QStringLiteral("AttendanceExport_%1.xlsx")
                    .arg(WallClock::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"))));
    QString file = FileChooser::getSaveFileName(this, tk("TK_SaveImportResult"), proposal,
                                                QStringLiteral("Excel (*.xlsx)"));
    if (file.isEmpty()) {
        qDebug() << "AttendanceSearch::on_exportPushButton_clicked  exportRsFileName.isEmpty";
        return;
    }
    // A typed "report" becomes "report.xlsx", while "report.XLSX" is left alone because the
    // comparison ignores case.
    if (!file.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        file += QStringLiteral(".xlsx");
    exportRsFileName = file;
    // The export's own query: the page's parameters, tables and pager stay.
    QString begin, end;
    // Takes the dates directly instead of through getSearchParm, which would overwrite m_parm and
    // with it the title chosen at the next language change.
    if (!getSelectDate(begin, end)) {
        qDebug() << "on_exportPushButton_clicked  getSearchParm fail ";
        return;
    }
    AttendanceExport::Query query;
    query.begin = begin;
    query.end = end;
    m_library->getChecked(query.personIds, query.groupIds);
    query.detail = m_queryType->currentIndex() != 0;
    m_exportProgress->setValue(0);
    m_exportProgress->show();
    // The button stays disabled until exportFinished enables it again, so every started export has
    // to report its end, failures included.
    m_exportButton->setEnabled(false);
    m_export->start(query, exportRsFileName, ticks(), m_libraryPaths);
}

void AttendanceSearch::exportFinished(bool ok, const QString &reason)
{
    m_exportProgress->hide();
    m_exportButton->setEnabled(true);
    if (ok)
        setTips(tk("TK_Exportcompleted"), 1);
    else
        setTips(tk("TK_ExportFailed") + reason, 2);
}

QString AttendanceSearch::titleText() const
{
    return m_title->text();
}
