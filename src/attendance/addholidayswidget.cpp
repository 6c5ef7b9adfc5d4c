/*
 * Builds the holiday form in code, fills it from a record or clears it, and turns its input into
 * an add or a change request. A caller hands over a record with setHoliday() and shows the form in
 * modify mode; showWithMode(0) drops a held id again. OK and the Enter shortcut share one path:
 * check the name, check the dates, send, wait for the answer. m_id picks the request while m_mode
 * picks the title, so the two have to be set in step. m_saving spans the time from sending to the
 * answer.
 */
#include "attendance/addholidayswidget.h"

#include "attendance/attendanceforms.h"
#include "attendance/attendancelogkinds.h"
#include "attendance/scheduleforms.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "dm/attendancerecords.h"
#include "message/attendancemessages.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>


namespace {

const QString kModule = QStringLiteral("TK_AttendanceConfig");
// Both directions use this pattern: midnight() writes with it and setHoliday() parses with it, so
// a change alters what can be read back as well as what is sent.
const QString kDateTime = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// 1 May 2024 becomes "2024-05-01 00:00:00"; the record's text carries a time although the form
// offers dates alone.
std::string midnight(const QDate &day)
{
    return QDateTime(day, QTime(0, 0)).toString(kDateTime).toStdString();
}

} // namespace

AddHolidaysWidget::AddHolidaysWidget(QWidget *parent) : ZNDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("AddHolidaysWidget"));
    resize(468, 269);
    auto *root = new QVBoxLayout(this);
    root->setSpacing(20);
    auto *title = attendanceform::titleBar(this, logoLabel, "logoLabel", titleLabel, "titleLabel", pushButtonClose);
    title->setSpacing(1);
    title->setContentsMargins(-1, 5, -1, 1);
    logoLabel->setMinimumSize(30, 30);
    logoLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    titleLabel->setMaximumHeight(40);
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    root->addLayout(title, 1);

    auto *body = new QVBoxLayout;
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(15);
    grid->setContentsMargins(40, 0, 40, 0);
    holidaysNameLabel = namedChild<QLabel>(this, "holidaysNameLabel");
    startDateLabel = namedChild<QLabel>(this, "startDateLabel");
    endDateLabel = namedChild<QLabel>(this, "endDateLabel");
    holidaysNameLineEdit = namedChild<QLineEdit>(this, "holidaysNameLineEdit");
    startDateEdit = namedChild<QDateEdit>(this, "startDateEdit");
    endDateEdit = namedChild<QDateEdit>(this, "endDateEdit");
    for (QWidget *w : {static_cast<QWidget *>(holidaysNameLineEdit), static_cast<QWidget *>(startDateEdit),
                       static_cast<QWidget *>(endDateEdit)})
        w->setMinimumSize(80, 30);
    grid->addWidget(holidaysNameLabel, 0, 0);
    grid->addWidget(holidaysNameLineEdit, 0, 1);
    grid->addWidget(startDateLabel, 1, 0);
    grid->addWidget(startDateEdit, 1, 1);
    grid->addWidget(endDateLabel, 2, 0);
    grid->addWidget(endDateEdit, 2, 1);
    body->addLayout(grid);
    body->addStretch();
    // initForm() finds this line again by its object name, so the name has to match in both
    // places.
    body->addWidget(attendanceform::sunkenLine(this, "line"));
    auto *buttons = attendanceform::okCancelRow(this, surePushButton, "surePushButton", cancelPushButton);
    buttons->setContentsMargins(10, 0, 10, 0);
    body->addLayout(buttons);
    root->addLayout(body, 8);

    connect(surePushButton, &QPushButton::clicked, this, &AddHolidaysWidget::on_surePushButton_clicked);
    connect(cancelPushButton, &QPushButton::clicked, this, &QWidget::close);
    connect(pushButtonClose, &QPushButton::clicked, this, &QWidget::close);
    // Comes last because initForm() styles and labels the widgets through their member pointers,
    // which are null until the code above has run.
    initForm();
}

AddHolidaysWidget::~AddHolidaysWidget() = default;

void AddHolidaysWidget::initForm()
{
    for (QDateEdit *edit : {startDateEdit, endDateEdit}) {
        // Both ends start on today, which already passes the date check as a one-day holiday.
        edit->setDate(QDate::currentDate());
        scheduleforms::prepareDateEdit(edit);
    }
    AppStyleHelper::updateWidgetStyle(findChild<QFrame *>(QStringLiteral("line")), 14);
    AppStyleHelper::updateWidgetStyle(surePushButton, 1);
    AppStyleHelper::updateWidgetStyle(cancelPushButton, 1);
    retranslateUi();
}

void AddHolidaysWidget::retranslateUi()
{
    cancelPushButton->setText(AppLanguageTr::translate("TK_Cancel"));
    surePushButton->setText(AppLanguageTr::translate("TK_OK"));
    startDateLabel->setText(AppLanguageTr::translate("TK_StartTime"));
    endDateLabel->setText(AppLanguageTr::translate("TK_EndTime"));
    holidaysNameLabel->setText(AppLanguageTr::translate("TK_HolidayName"));
    // Taken from m_mode, so a language change while the form is open keeps the right title.
    titleLabel->setText(AppLanguageTr::translate(m_mode ? "TK_MotifyHolidays" : "TK_AddHolidays"));
    for (QDateEdit *edit : {startDateEdit, endDateEdit})
        scheduleforms::retranslateDateEdit(edit);
}

void AddHolidaysWidget::shortcutEnter()
{
    on_surePushButton_clicked();
}

void AddHolidaysWidget::shortcutClose()
{
    close();
}

// Judges the name field and lets any other edit pass without touching errorText. An empty text
// from nameProblem() means the name is accepted.
bool AddHolidaysWidget::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    if (edit != holidaysNameLineEdit)
        return true;
    errorText = attendanceform::nameProblem(edit->text());
    return errorText.isEmpty();
}

void AddHolidaysWidget::setHoliday(const TelvarAttendanceHoliday &holiday)
{
    m_id = holiday.get_id();
    holidaysNameLineEdit->setText(attendanceform::utf8(holiday.get_holiday_name()));
    // The time of day is parsed and then dropped. A text that does not fit the pattern gives an
    // invalid date, which QDateEdit ignores, so the field keeps the date it had.
    startDateEdit->setDate(QDateTime::fromString(attendanceform::utf8(holiday.get_start_time()), kDateTime).date());
    endDateEdit->setDate(QDateTime::fromString(attendanceform::utf8(holiday.get_end_time()), kDateTime).date());
}

void AddHolidaysWidget::showWithMode(int mode)
{
    m_mode = mode;
    if (mode) {
        logoLabel->setStyleSheet(QStringLiteral("QLabel{image: url(:/images/home/common/common_16/edit_16.png);}"));
    } else {
        logoLabel->setStyleSheet(QStringLiteral("QLabel{image: url(:/images/home/common/common_16/add_16.png);}"));
        holidaysNameLineEdit->clear();
        holidaysNameLineEdit->setPlaceholderText(QString());
        // From here OK sends an add request, even if setHoliday() was called earlier.
        m_id = -99999;
    }
    titleLabel->setText(AppLanguageTr::translate(mode ? "TK_MotifyHolidays" : "TK_AddHolidays"));
    showZNDialog();
}

void AddHolidaysWidget::on_surePushButton_clicked()
{
    // A second click or Enter while a request is under way ends here, so the same input is not
    // sent twice.
    if (m_saving || !verifyLineEditText(holidaysNameLineEdit))
        return;
    // 1 May to 1 May is accepted; 2 May to 1 May is refused before anything is sent.
    if (endDateEdit->date() < startDateEdit->date()) {
        setTips(AppLanguageTr::translate("TK_StartDateGreaterThanEndDate"), 2);
        return;
    }
    TelvarAttendanceHoliday holiday;
    holiday.set_id(m_id);
    holiday.set_holiday_name(holidaysNameLineEdit->text().toStdString());
    holiday.set_start_time(midnight(startDateEdit->date()));
    holiday.set_end_time(midnight(endDateEdit->date()));
    // Copied now, so the log names what was sent even if the field is edited before the answer
    // arrives.
    const QString name = holidaysNameLineEdit->text();
    // Common ending of both requests, which differ in tip and log kind. The handlers capture it by
    // value because they can run after this function has returned.
    const auto saved = [this, name](const char *tip, int logKind) {
        m_saving = false;
        setTips(AppLanguageTr::translate(tip), 1);
        CuDAXClientLogManager::instance()->addLog(logKind, name, kModule);
        Q_EMIT updateHolidays();
        close();
    };
    m_saving = true;
    auto *manager = DAXClientAttendanceManager::instance();
    if (m_id == -99999) {
        TelvarAddAttendanceHolidaysRequestMessage request;
        request.setAttendanceHoliday(holiday);
        manager->addAttendanceHolidays(
                request, this,
                [saved](TelvarAddAttendanceHolidaysResponseMessage &) {
                    saved("TK_AddHolidaysSuccess", LogKind::AddAttendanceHoliday);
                },
                [this](const ClientRequestError &error) {
                    // Clearing the flag lets the operator press OK again after a refusal.
                    m_saving = false;
                    setTips(AppLanguageTr::translate("TK_AddHolidaysFailed") + error.text(), 2);
                });
        return;
    }
    TelvarSetAttendanceHolidaysRequestMessage request;
    request.setAttendanceHoliday(holiday);
    manager->setAttendanceHolidays(
            request, this,
            [saved](TelvarSetAttendanceHolidaysResponseMessage &) {
                saved("TK_ModifyHolidaysSuccess", LogKind::ModifyAttendanceHoliday);
            },
            [this](const ClientRequestError &error) {
                m_saving = false;
                setTips(AppLanguageTr::translate("TK_ModifyHolidaysFailed") + error.text(), 2);
            });
}
