// PersonScheduleWidget's form: the person's calendar, the group and
// temporary schedule lists and the temporary schedule's editors, laid out
// once.

#include "attendance/personscheduleform.h"

#include "attendance/calendartablewidget.h"
#include "attendance/scheduleforms.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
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

// Creates the widgets as children of host, nests them in layouts and then fills the boxes whose
// entries are fixed. Texts that depend on the language are left blank here and set by retranslate,
// which uses the pointers stored here and so must run after build. Build is meant for one run per
// host: a second run would overwrite the stored pointers while the first widgets stayed on host,
// which already has its layout.
void PersonScheduleForm::build(QWidget *host)
{
    // Returns the pointer with its own type, so a widget can be created, named and stored in one
    // expression.
    const auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto *outer = new QVBoxLayout(host);
    auto *titleRow = new QHBoxLayout;
    auto *logo = new QLabel(host);
    logo->setFixedSize(30, 30);
    logo->setStyleSheet(QStringLiteral("image: url(:/images/home/common/common_16/edit_16.png);"));
    title = named(new QLabel(host), "titleLabel");
    close = named(new QPushButton(host), "pushButtonClose");
    close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    titleRow->addWidget(logo);
    titleRow->addWidget(title);
    titleRow->addStretch();
    titleRow->addWidget(close);
    outer->addLayout(titleRow);

    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    addTemp = named(new QPushButton(host), "addTempSchedulePushButton");
    addTemp->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/add_16.png")));
    daysText = new QLabel(host);
    normal = named(new QListWidget(host), "listWidgetNormal");
    // One row of two lines, shown whole: the row's 50 pixels inside the
    // frame, no scroll bar over its dates.
    normal->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    normal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The frame takes its width at the top and at the bottom, hence twice: a frame 1 pixel wide
    // gives a height of 52.
    normal->setFixedHeight(50 + 2 * normal->frameWidth());
    tempText = new QLabel(host);
    temp = named(new QListWidget(host), "listWidgetTemp");
    temp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (QListWidget *list : {normal, temp}) {
        list->setFocusPolicy(Qt::NoFocus);
        list->setResizeMode(QListView::Adjust);
        list->setWordWrap(true);
        list->setAutoScroll(true);
    }
    // Wide enough for a row's dates.
    for (QListWidget *list : {normal, temp})
        list->setMinimumWidth(250);
    left->addWidget(addTemp);
    left->addWidget(daysText);
    left->addWidget(normal);
    left->addWidget(tempText);
    // The only stretch in this column, so the temporary list takes the spare height while the list
    // above keeps its fixed one.
    left->addWidget(temp, 1);
    // Shares the width 1 to 9 with the right side, but the lists' minimum of 250 pixels wins in a
    // narrower window.
    body->addLayout(left, 1);
    auto *line = new QFrame(host);
    line->setFrameShape(QFrame::VLine);
    AppStyleHelper::updateWidgetStyle(line, 14);
    body->addWidget(line);

    auto *right = new QVBoxLayout;
    auto *who = new QHBoxLayout;
    personText = new QLabel(host);
    personName = named(new QLabel(host), "personNameLabel");
    libText = new QLabel(host);
    libName = named(new QLabel(host), "attendanceLibLabel");
    who->addWidget(personText);
    who->addWidget(personName);
    who->addSpacing(30);
    who->addWidget(libText);
    who->addWidget(libName);
    who->addStretch();
    right->addLayout(who);
    auto *grid = new QGridLayout;
    shiftText = new QLabel(host);
    shift = named(new QComboBox(host), "shiftComboBox");
    effectText = new QLabel(host);
    start = named(new QDateEdit(host), "startDateEdit");
    end = named(new QDateEdit(host), "endDateEdit");
    freeIn = named(new QCheckBox(host), "freeCheckInBox");
    freeOut = named(new QCheckBox(host), "freeCheckOutBox");
    holiday = named(new QCheckBox(host), "holidayVaildCheckBox");
    copy = named(new QPushButton(host), "copyPushButton");
    apply = named(new QPushButton(host), "applyPushButton");
    for (QPushButton *b : {copy, apply}) {
        b->setFixedWidth(80);
        b->setMinimumHeight(30);
    }
    grid->addWidget(shiftText, 0, 0);
    // Spans columns 1 and 2, so the box is as wide as the two date editors below it together.
    grid->addWidget(shift, 0, 1, 1, 2);
    grid->addWidget(effectText, 1, 0);
    grid->addWidget(start, 1, 1);
    grid->addWidget(end, 1, 2);
    grid->addWidget(freeIn, 2, 0);
    grid->addWidget(freeOut, 2, 1);
    grid->addWidget(holiday, 2, 2);
    grid->addWidget(copy, 2, 4);
    grid->addWidget(apply, 2, 5);
    // Column 3 holds no widget; its stretch takes the spare width and pushes the two buttons in
    // columns 4 and 5 to the right edge.
    grid->setColumnStretch(3, 1);
    right->addLayout(grid);
    auto *legendRow = new QHBoxLayout;
    swatches = new QHBoxLayout;
    // Added while still empty to hold the place: what is put into swatches later appears to the
    // left of the drop button.
    legendRow->addLayout(swatches);
    colorDrop = named(new QPushButton(host), "colorListDropPushButton");
    colorDrop->setMaximumSize(30, 30);
    colorDrop->setIcon(QIcon(QStringLiteral(":/images/home/charts/ai/show_16.png")));
    legendRow->addWidget(colorDrop);
    legendRow->addStretch();
    filter = named(new QComboBox(host), "scheduleComboBox");
    year = named(new QComboBox(host), "yearComboBox");
    month = named(new QComboBox(host), "mouthComboBox");
    for (QComboBox *box : {filter, year, month}) {
        box->setMinimumSize(80, 30);
        legendRow->addWidget(box);
    }
    right->addLayout(legendRow);
    calendar = named(new CalendarTableWidget(host), "calendarTable");
    right->addWidget(calendar, 5);
    body->addLayout(right, 9);
    outer->addLayout(body);
    for (QDateEdit *edit : {start, end})
        scheduleforms::prepareDateEdit(edit);
    // The entries start without text, and retranslate names them by position, so their order here
    // must match the indexes there. The numbers 1 to 3 are item data and stay the same in every
    // language.
    filter->addItem(QString(), 1);
    filter->addItem(QString(), 2);
    filter->addItem(QString(), 3);
    const QDate today = WallClock::currentDate();
    for (int y = 2010; y <= 2060; ++y)
        year->addItem(QString::number(y), y);
    // findData gives -1 for a year outside the list, and the lower bound of 0 then selects the
    // first entry: 2061 shows 2010, while 2025 finds index 15.
    year->setCurrentIndex(std::max(0, year->findData(today.year())));
    // Pads the shown text to two digits but keeps the plain number as data: March reads "03" and
    // carries 3.
    for (int m = 1; m <= 12; ++m)
        month->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), m);
    // Months count from 1 and indexes from 0, so July, month 7, is index 6. This holds only while
    // the box lists all twelve months in order.
    month->setCurrentIndex(today.month() - 1);
    for (QPushButton *b : {copy, apply})
        AppStyleHelper::updateWidgetStyle(b, 1);
}

// Replaces texts only, so it can run again after a language change without losing the chosen
// entries or their data.
void PersonScheduleForm::retranslate()
{
    const auto tk = [](const char *key) { return AppLanguageTr::translate(key); };
    addTemp->setText(tk("TK_AddTempSchedule"));
    title->setText(tk("TK_PersonSchedule"));
    daysText->setText(tk("TK_DaysSchedule"));
    tempText->setText(tk("TK_TempSchedule"));
    // The colon is added here, so the translated text has to come without one.
    personText->setText(tk("TK_AttendancePernson") + QLatin1Char(':'));
    libText->setText(tk("TK_AttendanceLib") + QLatin1Char(':'));
    effectText->setText(tk("TK_EffectTime"));
    freeIn->setText(tk("TK_FreeCheckIn"));
    freeOut->setText(tk("TK_FreeCheckOut"));
    holiday->setText(tk("TK_HolidayVaild"));
    copy->setText(tk("TK_Copy"));
    apply->setText(tk("TK_Apply"));
    // Entries are renamed in place, not cleared and added again, which would drop the selection.
    // The second and third use the same keys as the headings of the two lists, so both read alike.
    filter->setItemText(0, tk("TK_AllSchedule"));
    filter->setItemText(1, tk("TK_DaysSchedule"));
    filter->setItemText(2, tk("TK_TempSchedule"));
    for (QDateEdit *edit : {start, end})
        scheduleforms::retranslateDateEdit(edit);
}
