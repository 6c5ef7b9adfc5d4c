/*
 * Runs the log page's form, queries and pager. The query button, the Enter shortcut, the paging
 * buttons, the page size box and the first show all lead to query(), which checks the range, waits
 * for the manager's answer and fills the model. A refused range or failed request goes through
 * showFailure() instead. Both ways set the page counters before updatePager() reads them and end
 * with queryFinished.
 */
#include "plugins/logwidget/logwidget.h"
#include "ui_logwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "message/usermessages.h"
#include "plugins/logwidget/models/logtablemodel.h"
#include "util/wallclock.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QHeaderView>

namespace {
// Page sizes offered; the first one is used until the operator picks another.
const int kPageSizes[] = {20, 10, 50, 100};
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
} // namespace

LogWidget::LogWidget(QWidget *parent) : BaseWidget(parent), ui(new Ui::LogWidget)
{
    // setupUi() also connects the on_<object>_<signal> slots by name, so renaming a slot or its
    // form object breaks the link without a compile error.
    ui->setupUi(this);
    initForm();
}

LogWidget::~LogWidget()
{
    // Frees only the struct of pointers; the form's widgets are children of this page and go with
    // it.
    delete ui;
}

void LogWidget::initForm()
{
    m_model = new LogTableModel(this);
    ui->tableViewLog->setModel(m_model);
    ui->tableViewLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->tableViewLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableViewLog->verticalHeader()->hide();
    // The content takes the room left; every other column fits its texts, so
    // the time is never cut and the address takes no more than it needs.
    QHeaderView *header = ui->tableViewLog->horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call for all sections, which would otherwise overwrite this column's mode.
    header->setSectionResizeMode(LogTableModel::ColumnContent, QHeaderView::Stretch);

    // Today, from midnight to the last second.
    const QDate today = WallClock::currentDate();
    ui->dateTimeEditStart->setDisplayFormat(kDateTimeFormat);
    ui->dateTimeEditEnd->setDisplayFormat(kDateTimeFormat);
    ui->dateTimeEditStart->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    ui->dateTimeEditEnd->setDateTime(QDateTime(today, QTime(23, 59, 59)));

    // Each size is stored as item data too, which pageSize() reads, so the shown text is free to
    // change.
    for (int size : kPageSizes)
        ui->comboBoxPageSize->addItem(QString::number(size), size);
    retranslateUi();
    updatePager();
}

void LogWidget::retranslateUi()
{
    ui->labelStartTime->setText(AppLanguageTr::translate("TK_StartTime"));
    ui->labelEndTime->setText(AppLanguageTr::translate("TK_EndTime"));
    ui->pushButtonQuery->setText(AppLanguageTr::translate("TK_Query"));
    ui->pushButtonPrevPage->setText(AppLanguageTr::translate("TK_PreviousPage"));
    ui->pushButtonNextPage->setText(AppLanguageTr::translate("TK_NextPage"));
    ui->labelPageSize->setText(AppLanguageTr::translate("TK_PageSize"));
    if (m_model)
        m_model->retranslate();
    updatePager();
}

void LogWidget::doAfterWidgetShow()
{
    // The page opens on today's entries; later shows keep what the operator chose.
    if (!m_queriedOnce)
        query(1);
}

void LogWidget::shortcutEnter()
{
    query(1);
}

void LogWidget::on_pushButtonQuery_clicked()
{
    query(1);
}

void LogWidget::on_pushButtonPrevPage_clicked()
{
    // The bounds are checked here as well as in updatePager(), so a call to the slot cannot ask
    // for page 0.
    if (m_pageNo > 1)
        query(m_pageNo - 1);
}

void LogWidget::on_pushButtonNextPage_clicked()
{
    if (m_pageNo < m_pageCount)
        query(m_pageNo + 1);
}

void LogWidget::on_comboBoxPageSize_activated(int index)
{
    // activated comes from the operator's choice only, so filling the box in initForm() starts no
    // query. The page restarts at 1 because the old number means other rows at a new size.
    Q_UNUSED(index)
    query(1);
}

int LogWidget::pageSize() const
{
    const int size = ui->comboBoxPageSize->currentData().toInt();
    return size > 0 ? size : kPageSizes[0];
}

void LogWidget::query(int pageNo)
{
    // Set before the checks, so a failed first query is not repeated by the next show.
    m_queriedOnce = true;
    const QDateTime start = ui->dateTimeEditStart->dateTime();
    const QDateTime end = ui->dateTimeEditEnd->dateTime();
    if (start > end) {
        showFailure(AppLanguageTr::translate("TK_InvalidTime"));
        return;
    }

    TelvarQueryLogRequestMessage request;
    request.set_start_time(start.toSecsSinceEpoch());
    request.set_end_time(end.toSecsSinceEpoch());
    request.set_page_no(pageNo);
    request.set_page_size(pageSize());
    TelvarQueryLogResponseMessage response;
    CuDAXClientLogManager *manager = CuDAXClientLogManager::instance();
    if (!manager->queryLog(request, response)) {
        showFailure(manager->getLastErrorString());
        return;
    }

    m_totalCount = response.get_total_count();
    m_pageCount = response.get_page_count();
    // An empty result shows as "0 / 0", whatever page number the answer carries.
    m_pageNo = m_pageCount == 0 ? 0 : response.get_page_no();
    // The rows are numbered on from the earlier pages: page 3 at 20 a page starts at (3 - 1) * 20
    // + 1 = 41.
    m_model->setLogs(response.get_logs(), (response.get_page_no() - 1) * request.get_page_size() + 1);
    updatePager();
    if (m_totalCount == 0)
        setTips(AppLanguageTr::translate("TK_NoRecords"), 1);
    Q_EMIT queryFinished(true);
}

void LogWidget::showFailure(const QString &text)
{
    // Old rows must not stay under a failed query. With the counters at zero both paging buttons
    // are off, and the operator has to query again from page 1.
    m_model->clear();
    m_pageNo = 0;
    m_pageCount = 0;
    m_totalCount = 0;
    updatePager();
    setTips(text, 3);
    Q_EMIT queryFinished(false);
}

void LogWidget::updatePager()
{
    ui->labelTotal->setText(AppLanguageTr::translate("TK_PageTotalSize") + QStringLiteral(": ")
                            + QString::number(m_totalCount));
    ui->labelPageInfo->setText(QStringLiteral("%1 / %2").arg(m_pageNo).arg(m_pageCount));
    ui->pushButtonPrevPage->setEnabled(m_pageNo > 1);
    // On page 1 of 3 only Next is enabled, on page 3 only Previous, and at page 0 neither.
    ui->pushButtonNextPage->setEnabled(m_pageNo > 0 && m_pageNo < m_pageCount);
}
