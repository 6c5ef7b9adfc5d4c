/*
 * Shows the holidays in a table and turns clicks on its rows into an edit dialog or a delete
 * question. All list content comes through loadHolidays, which the page's showing, the dialog's
 * updateHolidays signal and a successful delete lead to. A row carries the holiday's id as its
 * key, and an edit looks that id up in m_holidays, the copy kept from the last successful load.
 */
#include "attendance/holidaymaintenancewidget.h"

#include "attendance/addholidayswidget.h"
#include "attendance/attendanceforms.h"
#include "attendance/attendancelogkinds.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntableview.h"
#include "message/attendancemessages.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>


namespace {

const QString kModule = QStringLiteral("TK_AttendanceConfig");

// Keeps the first ten characters, so a stored "yyyy-MM-dd 00:00:00" loses its time. Text that does
// not parse as a day gives an empty cell.
QString dateCell(const std::string &text)
{
    const QDate day = QDate::fromString(QString::fromStdString(text).left(10), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace

HolidayMaintenanceWidget::HolidayMaintenanceWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("HolidayMaintenanceWidget"));
    resize(873, 573);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 9, 0, 0);
    root->addLayout(attendanceform::titleRow(this, labelTitle));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    addPushButton = attendanceform::iconButton(this, "addPushButton", ":/images/home/common/common_16/add_16.png");
    buttons->addWidget(addPushButton);
    root->addLayout(buttons);
    tableView = namedChild<ZNTableView>(this, "tableView");
    root->addWidget(tableView, 10);
    connect(addPushButton, &QPushButton::clicked, this, &HolidayMaintenanceWidget::on_addPushButton_clicked);
    // Must come last, since initForm styles and connects the widgets created above. Being called
    // from the constructor, it is this class's own version that runs.
    initForm();
}

HolidayMaintenanceWidget::~HolidayMaintenanceWidget() = default;

QVector<ZNTableColumn> HolidayMaintenanceWidget::columns()
{
    const auto tr = [](const char *key) { return AppLanguageTr::translate(key); };
    // The order must match the cell indexes that loadHolidays fills: 0 is the number and 4 the end
    // date. The sixth column holds the operation buttons and gets no cell there. The shares add up
    // to 1: four times 0.15 and twice 0.2.
    return {{tr("TK_Id"), 0.15, ZNCompareNumber},       {tr("TK_HolidayName"), 0.15, ZNCompareText},
            {tr("TK_HolidayNum"), 0.15, ZNCompareNumber}, {tr("TK_StartTime"), 0.2, ZNCompareText},
            {tr("TK_EndTime"), 0.2, ZNCompareText},     {tr("TK_Operation"), 0.15, ZNCompareText}};
}

void HolidayMaintenanceWidget::initForm()
{
    m_confirm = new ZNMessageDialog(this);
    m_confirm->hide();
    tableView->initTableView(columns(), false, ZNOperatorEdit | ZNOperatorDelete, true);
    retranslateUi();
    // A title as every settings page has.
    AppStyleHelper::updateWidgetStyle(labelTitle, 7);
    AppStyleHelper::updateWidgetStyle(addPushButton, 1);
    AppStyleHelper::updateWidgetStyle(findChild<QFrame *>(QStringLiteral("line")), 14);
    connect(tableView, &ZNTableView::signalOperatorButtonClicked, this,
            &HolidayMaintenanceWidget::slot_operatorButtonClicked);
    // The id is read from the dialog at the moment of confirming; slot_operatorButtonClicked put
    // it there when it asked.
    connect(m_confirm, &ZNMessageDialog::signalConfirmed, this,
            [this] { confirmedDelete(m_confirm->userData().toInt()); });
}

void HolidayMaintenanceWidget::retranslateUi()
{
    addPushButton->setText(AppLanguageTr::translate("TK_Add"));
    labelTitle->setText(AppLanguageTr::translate("TK_HolidayMaintenance"));
    tableView->updateTableHeader(columns(), false);
}

void HolidayMaintenanceWidget::doAfterWidgetShow()
{
    loadHolidays();
}

void HolidayMaintenanceWidget::slot_updateHolidaysInfo()
{
    loadHolidays();
}

void HolidayMaintenanceWidget::loadHolidays()
{
    // The overlay is a child of this page, so it can be destroyed with it. The QPointer then turns
    // null, and the delete in done does nothing instead of freeing it twice.
    QPointer<ZNLoaddingWidget> loading = new ZNLoaddingWidget(this);
    loading->start(0);
    TelvarGetAttendanceHolidaysRequestMessage request;
    // Shared end of both outcomes: it removes this load's own overlay, replaces the rows and
    // reports the end.
    const auto done = [this, loading](QVector<ZNTableRow> rows) {
        delete loading.data();
        tableView->cleanDatas();
        tableView->updateDatas(rows);
        Q_EMIT loaded();
    };
    DAXClientAttendanceManager::instance()->getAttendanceHolidays(
            request, this,
            [this, done](TelvarGetAttendanceHolidaysResponseMessage &answer) {
                m_holidays = answer.get_holidays();
                QVector<ZNTableRow> rows;
                int n = 0;
                for (const TelvarAttendanceHoliday &h : m_holidays) {
                    ZNTableRow row(5);
                    row[0].isKey = true;
                    // The visible number is only a running count, while the key carries the id.
                    // Holidays with ids 12 and 40 show as 1 and 2, but their buttons hand over
                    // "12" and "40".
                    row[0].text = QString::number(++n);
                    row[0].key = QString::number(h.get_id());
                    row[1].text = attendanceform::utf8(h.get_holiday_name());
                    row[2].text = QString::number(attendanceform::holidayDays(h.get_start_time(), h.get_end_time()));
                    row[3].text = dateCell(h.get_start_time());
                    row[4].text = dateCell(h.get_end_time());
                    rows.push_back(row);
                }
                done(rows);
            },
            [this, done](const ClientRequestError &error) {
                setTips(AppLanguageTr::translate("TK_GetAttendanceHolidaysInfoFailed") + error.text(), 2);
                // An empty list clears the table, so no row is left to click, although m_holidays
                // still holds the earlier load.
                done({});
            });
}

void HolidayMaintenanceWidget::ensureDialog()
{
    // The dialog is made once and reused. Connecting again on a later call would reload the list
    // several times for one change.
    if (m_dialog)
        return;
    m_dialog = new AddHolidaysWidget(this);
    connect(m_dialog, &AddHolidaysWidget::updateHolidays, this, &HolidayMaintenanceWidget::slot_updateHolidaysInfo);
}

void HolidayMaintenanceWidget::on_addPushButton_clicked()
{
    ensureDialog();
    m_dialog->showWithMode(0);
}

void HolidayMaintenanceWidget::slot_operatorButtonClicked(ZNOperatorType type, QString id)
{
    const int holidayId = id.toInt();
    if (type == ZNOperatorEdit) {
        ensureDialog();
        // The dialog gets its holiday before it is shown. If no loaded holiday has the id, the
        // loop runs out and nothing opens.
        for (const TelvarAttendanceHoliday &h : m_holidays) {
            if (h.get_id() == holidayId) {
                m_dialog->setHoliday(h);
                m_dialog->showWithMode(1);
                return;
            }
        }
    } else if (type == ZNOperatorDelete) {
        // The answer names the holiday by its id again, whatever the table
        // shows by then.
        m_confirm->showDialog(windowTitle(),
                              AppLanguageTr::translate("TK_DelScheduleTimeRuleAttendanceHolidaysComfirm"), 1,
                              QVariant(holidayId));
    }
}

void HolidayMaintenanceWidget::confirmedDelete(int id)
{
    TelvarDelAttendanceHolidaysRequestMessage request;
    request.addID(id);
    DAXClientAttendanceManager::instance()->delAttendanceHolidays(
            request, this,
            [this, id](TelvarDelAttendanceHolidaysResponseMessage &) {
                // The list is reloaded and the log entry written only once the server has
                // confirmed. After a failure the rows stay as they were.
                setTips(AppLanguageTr::translate("TK_DelAttendanceHolidaysInfoSuccess"), 1);
                loadHolidays();
                CuDAXClientLogManager::instance()->addLog(LogKind::DeleteAttendanceHoliday,
                                                          QStringLiteral("holidaysId: %1").arg(id), kModule);
            },
            [this](const ClientRequestError &error) {
                setTips(AppLanguageTr::translate("TK_DelAttendanceHolidaysInfoFailed") + error.text(), 2);
            });
}
