// PersonScheduleWidget's form: the person's calendar, the group and
// temporary schedule lists and the temporary schedule's editors, laid out
// once and connected.

#include "attendance/personschedulewidget.h"

#include "attendance/attendancecolors.h"
#include "attendance/attendancelogkinds.h"
#include "attendance/calendartablewidget.h"
#include "attendance/copytempscheduletoattendancegroupwidget.h"
#include "attendance/scheduleforms.h"
#include "attendance/schedulinginfoitem.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "message/attendanceerrors.h"
#include "util/wallclock.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

void PersonScheduleWidget::initForm()
{
    const auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto *outer = new QVBoxLayout(this);
    auto *titleRow = new QHBoxLayout;
    auto *logo = new QLabel(this);
    logo->setFixedSize(30, 30);
    logo->setStyleSheet(QStringLiteral("image: url(:/images/home/common/common_16/edit_16.png);"));
    m_title = named(new QLabel(this), "titleLabel");
    m_close = named(new QPushButton(this), "pushButtonClose");
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    titleRow->addWidget(logo);
    titleRow->addWidget(m_title);
    titleRow->addStretch();
    titleRow->addWidget(m_close);
    outer->addLayout(titleRow);

    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    m_addTemp = named(new QPushButton(this), "addTempSchedulePushButton");
    m_addTemp->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/add_16.png")));
    m_daysText = new QLabel(this);
    m_normal = named(new QListWidget(this), "listWidgetNormal");
    // One row of two lines, shown whole: the row's 50 pixels inside the
    // frame, no scroll bar over its dates.
    m_normal->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_normal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_normal->setFixedHeight(50 + 2 * m_normal->frameWidth());
    m_tempText = new QLabel(this);
    m_temp = named(new QListWidget(this), "listWidgetTemp");
    m_temp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (QListWidget *list : {m_normal, m_temp}) {
        list->setFocusPolicy(Qt::NoFocus);
        list->setResizeMode(QListView::Adjust);
        list->setWordWrap(true);
        list->setAutoScroll(true);
    }
    // Wide enough for a row's dates.
    for (QListWidget *list : {m_normal, m_temp})
        list->setMinimumWidth(250);
    left->addWidget(m_addTemp);
    left->addWidget(m_daysText);
    left->addWidget(m_normal);
    left->addWidget(m_tempText);
    left->addWidget(m_temp, 1);
    body->addLayout(left, 1);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    AppStyleHelper::updateWidgetStyle(line, 14);
    body->addWidget(line);

    auto *right = new QVBoxLayout;
    auto *who = new QHBoxLayout;
    m_personText = new QLabel(this);
    m_personName = named(new QLabel(this), "personNameLabel");
    m_libText = new QLabel(this);
    m_libName = named(new QLabel(this), "attendanceLibLabel");
    who->addWidget(m_personText);
    who->addWidget(m_personName);
    who->addSpacing(30);
    who->addWidget(m_libText);
    who->addWidget(m_libName);
    who->addStretch();
    right->addLayout(who);
    auto *grid = new QGridLayout;
    m_shiftText = new QLabel(this);
    m_shift = named(new QComboBox(this), "shiftComboBox");
    m_effectText = new QLabel(this);
    m_start = named(new QDateEdit(this), "startDateEdit");
    m_end = named(new QDateEdit(this), "endDateEdit");
    m_freeIn = named(new QCheckBox(this), "freeCheckInBox");
    m_freeOut = named(new QCheckBox(this), "freeCheckOutBox");
    m_holiday = named(new QCheckBox(this), "holidayVaildCheckBox");
    m_copyButton = named(new QPushButton(this), "copyPushButton");
    m_apply = named(new QPushButton(this), "applyPushButton");
    for (QPushButton *b : {m_copyButton, m_apply}) {
        b->setFixedWidth(80);
        b->setMinimumHeight(30);
    }
    grid->addWidget(m_shiftText, 0, 0);
    grid->addWidget(m_shift, 0, 1, 1, 2);
    grid->addWidget(m_effectText, 1, 0);
    grid->addWidget(m_start, 1, 1);
    grid->addWidget(m_end, 1, 2);
    grid->addWidget(m_freeIn, 2, 0);
    grid->addWidget(m_freeOut, 2, 1);
    grid->addWidget(m_holiday, 2, 2);
    grid->addWidget(m_copyButton, 2, 4);
    grid->addWidget(m_apply, 2, 5);
    grid->setColumnStretch(3, 1);
    right->addLayout(grid);
    auto *legendRow = new QHBoxLayout;
    auto *swatches = new QHBoxLayout;
    legendRow->addLayout(swatches);
    m_colorDrop = named(new QPushButton(this), "colorListDropPushButton");
    m_colorDrop->setMaximumSize(30, 30);
    m_colorDrop->setIcon(QIcon(QStringLiteral(":/images/home/charts/ai/show_16.png")));
    legendRow->addWidget(m_colorDrop);
    legendRow->addStretch();
    m_filter = named(new QComboBox(this), "scheduleComboBox");
    m_year = named(new QComboBox(this), "yearComboBox");
    m_month = named(new QComboBox(this), "mouthComboBox");
    for (QComboBox *box : {m_filter, m_year, m_month}) {
        box->setMinimumSize(80, 30);
        legendRow->addWidget(box);
    }
    right->addLayout(legendRow);
    m_calendar = named(new CalendarTableWidget(this), "calendarTable");
    right->addWidget(m_calendar, 5);
    body->addLayout(right, 9);
    outer->addLayout(body);

    m_message = new ZNMessageDialog(this);
    m_message->hide();
    m_busy = new ZNLoaddingWidget(this, false);
    m_legend = std::make_unique<AttendanceColorLegend>(this, swatches, m_colorDrop);
    for (QDateEdit *edit : {m_start, m_end})
        scheduleforms::prepareDateEdit(edit);
    m_filter->addItem(QString(), 1);
    m_filter->addItem(QString(), 2);
    m_filter->addItem(QString(), 3);
    const QDate today = WallClock::currentDate();
    for (int year = 2010; year <= 2060; ++year)
        m_year->addItem(QString::number(year), year);
    m_year->setCurrentIndex(std::max(0, m_year->findData(today.year())));
    for (int month = 1; month <= 12; ++month)
        m_month->addItem(QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')), month);
    m_month->setCurrentIndex(today.month() - 1);
    for (QPushButton *b : {m_copyButton, m_apply})
        AppStyleHelper::updateWidgetStyle(b, 1);

    connect(m_addTemp, &QPushButton::clicked, this, &PersonScheduleWidget::on_addTempSchedulePushButton_clicked);
    connect(m_copyButton, &QPushButton::clicked, this, &PersonScheduleWidget::on_copyPushButton_clicked);
    connect(m_apply, &QPushButton::clicked, this, &PersonScheduleWidget::on_applyPushButton_clicked);
    connect(m_close, &QPushButton::clicked, this, &PersonScheduleWidget::on_pushButtonClose_clicked);
    connect(m_temp, &QListWidget::currentItemChanged, this, &PersonScheduleWidget::slot_currentTempScheduleItemChanged);
    connect(m_normal, &QListWidget::itemClicked, this, &PersonScheduleWidget::slot_clickedNormalScheduleItem);
    connect(m_temp, &QListWidget::itemClicked, this, &PersonScheduleWidget::slot_clickedTempScheduleItem);
    connect(m_year, QOverload<int>::of(&QComboBox::activated), this, &PersonScheduleWidget::slot_changeCalendarDate);
    connect(m_month, QOverload<int>::of(&QComboBox::activated), this, &PersonScheduleWidget::slot_changeCalendarDate);
    connect(m_filter, QOverload<int>::of(&QComboBox::activated), this,
            &PersonScheduleWidget::on_scheduleComboBox_activated);
    connect(m_colorDrop, &QPushButton::clicked, this, &PersonScheduleWidget::on_colorListDropPushButton_clicked);
    connect(DAXClientAttendanceManager::instance(), &DAXClientAttendanceManager::updateTimeRule, this, &PersonScheduleWidget::slot_updateUIParam);
    retranslateUi();
}
