#include "common/nvrscheduletime.h"
#include "ui_nvrscheduletime.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/timegrid.h"
#include "clientlib/widgets/znmessagedialog.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

const char kDayButtonStyle[] =
        "QPushButton{image: url(:/images/home/common/common_16/clean_16.png); width: 12px; height: 12px}";

// Row 0 of the day column lines up with the hour header and stays blank.
const char *const kDayKeys[] = {"",          "TK_WeekSeven", "TK_WeekOne", "TK_WeekTwo",
                                "TK_WeekThree", "TK_WeekFour",  "TK_WeekFive", "TK_WeekSix"};

} // namespace

NVRScheduleTime::NVRScheduleTime(QWidget *parent)
    : BaseWidget(parent), ui(new Ui::NVRScheduleTime)
{
    ui->setupUi(this);
    initForm();
    resize(200, 180);
}

NVRScheduleTime::~NVRScheduleTime()
{
    delete ui;
}

void NVRScheduleTime::initForm()
{
    retranslateUi();
    m_grid = new TimeGrid(ui->GridWidget);

    // The hour labels stand on the grid's hour lines (placeHours), "0" at
    // its left edge and "24" at its right.
    for (int h = 0; h <= 24; ++h) {
        auto *label = new QLabel(QString::number(h), ui->TimeWidget);
        label->setObjectName(QStringLiteral("labelHour%1").arg(h));
        label->setAlignment((h == 0 ? Qt::AlignLeft : h == 24 ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter);
        const bool wide = h == 0 || h == 9 || h == 23;
        label->setFixedSize(wide ? 27 : 30, 24);
        m_hourLabels.append(label);
    }
    ui->TimeWidget->installEventFilter(this);

    // The day names and clear buttons stand on the middle of their rows of
    // cells (placeDays), the week's clear button on the hours' header.
    auto button = [this](const char *name) {
        auto *b = new QPushButton(ui->IconWidget);
        b->setObjectName(QString::fromLatin1(name));
        b->setStyleSheet(QString::fromLatin1(kDayButtonStyle));
        b->resize(b->sizeHint());
        m_dayButtons.append(b);
        return b;
    };
    m_clearAll = button("pushButtonClearAll");
    m_sun = button("pushButtonSun");
    m_mon = button("pushButtonMon");
    m_tue = button("pushButtonTue");
    m_wed = button("pushButtonWed");
    m_thu = button("pushButtonThu");
    m_fri = button("pushButtonFri");
    m_sat = button("pushButtonSat");
    // A click asks before it clears: the buttons clear a whole day (or week).
    const auto askFirst = [this](QPushButton *button, int day, void (NVRScheduleTime::*clear)()) {
        connect(button, &QPushButton::clicked, this, [this, day, clear] {
            const QString text = day < 0 ? AppLanguageTr::translate("TK_ClearWeekPeriodsConfirm")
                                         : AppLanguageTr::translate("TK_ClearDayPeriodsConfirm")
                                                   .arg(AppLanguageTr::translate(kDayKeys[day + 1]));
            if (m_clearQuestionTitle.isEmpty()) {
                (this->*clear)();
                return;
            }
            // Made on first use: the dialog holding the editor names its own
            // buttons as the question does.
            if (!m_confirm)
                m_confirm = new ZNMessageDialog(this);
            m_confirm->ask(this, AppLanguageTr::translate(m_clearQuestionTitle), text,
                           [this, clear] { (this->*clear)(); });
        });
    };
    askFirst(m_clearAll, -1, &NVRScheduleTime::pClearAllButtonClicked);
    askFirst(m_sun, 0, &NVRScheduleTime::pSunButtonClicked);
    askFirst(m_mon, 1, &NVRScheduleTime::PMonButtonClicked);
    askFirst(m_tue, 2, &NVRScheduleTime::PTueButtonClicked);
    askFirst(m_wed, 3, &NVRScheduleTime::pWedButtonClicked);
    askFirst(m_thu, 4, &NVRScheduleTime::pThursButtonClicked);
    askFirst(m_fri, 5, &NVRScheduleTime::pFriButtonClicked);
    askFirst(m_sat, 6, &NVRScheduleTime::pSatButtonClicked);

    int buttonWidth = 0;
    for (const QPushButton *b : qAsConst(m_dayButtons))
        buttonWidth = qMax(buttonWidth, b->width());
    ui->IconWidget->setFixedWidth(buttonWidth);
    for (int row = 0; row < 8; ++row) {
        auto *label = new QLabel(ui->WeekWidget);
        label->setObjectName(QStringLiteral("labelDay%1").arg(row));
        label->setStyleSheet(QStringLiteral("QLabel{font:14px;}"));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_dayLabels.append(label);
    }
    // The grid follows its parent's size itself: its own resize comes after.
    for (QWidget *w : {static_cast<QWidget *>(m_grid), ui->GridWidget, ui->WeekWidget, ui->IconWidget})
        w->installEventFilter(this);
    retranslateUi();
}

void NVRScheduleTime::retranslateUi()
{
    int width = 0;
    for (int row = 0; row < m_dayLabels.size(); ++row) {
        QLabel *label = m_dayLabels.at(row);
        label->setText(row == 0 ? QString() : AppLanguageTr::translate(kDayKeys[row]));
        width = qMax(width, label->sizeHint().width());
    }
    if (!m_dayLabels.isEmpty()) {
        ui->WeekWidget->setMinimumWidth(width);
        placeDays();
    }
}

bool NVRScheduleTime::getScheduleTimeParam(ScheduleTimeParam &param, int unused)
{
    Q_UNUSED(unused)
    QVector<int> cells;
    m_grid->getColoredCellVec(cells);
    QVector<ScheduleTime> ranges;
    int perDay[TimeGrid::kRows] = {};
    const auto close = [&](int first, int last) {
        const int day = first / TimeGrid::kSlots;
        ranges.append(ScheduleTime(day, quint32(first % TimeGrid::kSlots * TimeGrid::kSlotSeconds),
                                   quint32((last % TimeGrid::kSlots + 1) * TimeGrid::kSlotSeconds)));
        ++perDay[day];
    };
    int first = -1;
    int last = -1;
    for (int cell : qAsConst(cells)) {
        // A run stops at the end of a row: no range crosses midnight.
        if (first >= 0 && (cell != last + 1 || cell % TimeGrid::kSlots == 0)) {
            close(first, last);
            first = -1;
        }
        if (first < 0)
            first = cell;
        last = cell;
    }
    if (first >= 0)
        close(first, last);
    ScheduleTimeParam result;
    result.setScheduleTimeList(ranges);
    m_schedule = result;
    param = result;
    for (int count : perDay) {
        if (count > kMaxRangesPerDay)
            return false;
    }
    return true;
}

void NVRScheduleTime::setScheduleTimeParam(const ScheduleTimeParam &param)
{
    m_schedule = param;
    if (m_painted)
        m_grid->clearAllSelection();
    m_painted = true;
    for (const ScheduleTime &t : param.getScheduleTimeList())
        m_grid->DrawColor(t.getWeekDay(), int(t.getStartTime()), int(t.getEndTime()));
}

void NVRScheduleTime::clearAllSelection()
{
    m_grid->clearAllSelection();
}

void NVRScheduleTime::clearSlot(bool checked)
{
    Q_UNUSED(checked)
    const ScheduleTimeParam kept = m_schedule;
    setScheduleTimeParam(kept);
}

void NVRScheduleTime::pClearAllButtonClicked()
{
    m_grid->resetAllSelection();
}

void NVRScheduleTime::pSunButtonClicked()
{
    m_grid->clearLineSelection(0);
}

void NVRScheduleTime::PMonButtonClicked()
{
    m_grid->clearLineSelection(24);
}

void NVRScheduleTime::PTueButtonClicked()
{
    m_grid->clearLineSelection(48);
}

void NVRScheduleTime::pWedButtonClicked()
{
    m_grid->clearLineSelection(72);
}

void NVRScheduleTime::pThursButtonClicked()
{
    m_grid->clearLineSelection(96);
}

void NVRScheduleTime::pFriButtonClicked()
{
    m_grid->clearLineSelection(120);
}

void NVRScheduleTime::pSatButtonClicked()
{
    m_grid->clearLineSelection(144);
}

bool NVRScheduleTime::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == ui->TimeWidget && (type == QEvent::Resize || type == QEvent::Show))
        placeHours();
    if (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show)
        placeDays();
    return BaseWidget::eventFilter(watched, event);
}

void NVRScheduleTime::placeDays()
{
    if (!m_grid || m_dayLabels.size() != TimeGrid::kRows + 1 || m_dayButtons.size() != TimeGrid::kRows + 1)
        return;
    // Row 0 stands on the hours' header, row r on the grid's row r - 1;
    // y is a middle in this editor's coordinates.
    const auto place = [this](QWidget *w, QWidget *column, int y) {
        const int top = column->mapFrom(this, QPoint(0, y)).y() - w->height() / 2;
        w->move(0, top);
    };
    const int headerMiddle = ui->TimeWidget->mapTo(this, QPoint(0, ui->TimeWidget->height() / 2)).y();
    for (int row = 0; row <= TimeGrid::kRows; ++row) {
        int middle = headerMiddle;
        if (row > 0) {
            const QRect cells = m_grid->cellRect(row - 1, 0);
            middle = m_grid->mapTo(this, QPoint(0, cells.top() + cells.height() / 2)).y();
        }
        QLabel *label = m_dayLabels.at(row);
        label->resize(ui->WeekWidget->width(), label->sizeHint().height());
        place(label, ui->WeekWidget, middle);
        place(m_dayButtons.at(row), ui->IconWidget, middle);
    }
}

void NVRScheduleTime::placeHours()
{
    // The grid below is as wide as the header: hour h's line is at h / 24 of it.
    const int width = ui->TimeWidget->width();
    for (int h = 0; h < m_hourLabels.size(); ++h) {
        QLabel *label = m_hourLabels.at(h);
        const int x = h * width / 24 - label->width() / 2;
        label->move(qBound(0, x, qMax(0, width - label->width())), (ui->TimeWidget->height() - label->height()) / 2);
    }
}

void NVRScheduleTime::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(QColor(50, 52, 60), 1));
    painter.drawRect(0, 0, width() - 1, height() - 1);
}
