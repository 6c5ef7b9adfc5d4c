/*
 * Builds a pop-up column of check boxes and keeps its select-all box in step with the boxes below
 * it. The constructor runs initForm, which creates the boxes, then sets their starting ticks and
 * texts; the later steps index the map that the first one fills. Clicks enter through the two
 * slots, which adjust the other boxes before emitting, so a receiver reads settled ticks.
 */
#include "attendance/attendancetabheadersshow.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/qssformathelper.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QVBoxLayout>

namespace {

// A text's place here is its box's key in checkBoxes, so reordering the list relabels the boxes.
const char *const kTexts[] = {"TK_SelectAll",  "TK_Number",          "TK_Name",       "TK_Department",
                              "TK_Should",     "TK_Real",            "TK_Absenteeism", "TK_Late",
                              "TK_LeaveEarly", "TK_LateAndLeaveEarly", "TK_Leave",     "TK_LateTime",
                              "TK_LeaveEarlyTime", "TK_AbsenteeismTime", "TK_WorkingTime", "TK_LeaveTime"};
constexpr int kBoxes = int(sizeof(kTexts) / sizeof(kTexts[0]));
// Columns 1 and 2 are always shown; 3 to 9 are shown at first.
constexpr int kFixedColumns = 2;
constexpr int kFirstShown = 9;

} // namespace

AttendanceTabHeadersShow::AttendanceTabHeadersShow(QWidget *parent) : BaseWidget(parent)
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("AttendanceTabHeadersShow"));
    initForm();
}

AttendanceTabHeadersShow::~AttendanceTabHeadersShow() = default;

void AttendanceTabHeadersShow::initForm()
{
    createCheckBoxes();
    initCheckState();
    retranslateUi();
    if (!checkBoxes.isEmpty()) {
        checkBoxes[1]->setObjectName(QStringLiteral("TableHeaderShowCheckBox"));
        checkBoxes[2]->setObjectName(QStringLiteral("TableHeaderShowCheckBox"));
    }
}

void AttendanceTabHeadersShow::createCheckBoxes()
{
    auto *layout = new QVBoxLayout;
    auto *all = new QCheckBox;
    // clicked fires for the user's clicks but not for setChecked, so the slots can tick other
    // boxes without setting each other off.
    connect(all, &QCheckBox::clicked, this, &AttendanceTabHeadersShow::slot_SelectAll);
    checkBoxes.insert(0, all);
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setMaximumHeight(1);
    layout->addWidget(all);
    layout->addWidget(line);
    for (int i = 1; i < kBoxes; ++i) {
        auto *box = new QCheckBox;
        connect(box, &QCheckBox::clicked, this, &AttendanceTabHeadersShow::slot_HeadShow);
        layout->addWidget(box);
        checkBoxes.insert(i, box);
    }
    setLayout(layout);
    line->raise();
    setMinimumSize(180, 500);
    setStyleSheet(QssFormatHelper::getInstance()->formatQss(QStringLiteral("AttendanceTabHeadersShow { border: 1px solid $border_color_1; }")));
}

// Select-all is left unticked, since columns 10 to 15 start off.
void AttendanceTabHeadersShow::initCheckState()
{
    if (checkBoxes.isEmpty())
        return;
    for (int i = 1; i < kBoxes; ++i) {
        checkBoxes[i]->setChecked(i <= kFirstShown);
        checkBoxes[i]->setEnabled(i > kFixedColumns);
    }
}

void AttendanceTabHeadersShow::retranslateUi()
{
    // Indexing a QMap with a missing key would insert a null pointer, so an empty map is left
    // alone.
    if (checkBoxes.isEmpty())
        return;
    for (int i = 0; i < kBoxes; ++i)
        checkBoxes[i]->setText(AppLanguageTr::translate(kTexts[i]));
}

void AttendanceTabHeadersShow::slot_SelectAll(bool p_bSelectAll)
{
    // Starts at 3, so clearing select-all leaves the disabled boxes 1 and 2 ticked.
    for (int i = kFixedColumns + 1; i < checkBoxes.size(); ++i)
        checkBoxes[i]->setChecked(p_bSelectAll);
    Q_EMIT signal_SelectAll(p_bSelectAll);
}

void AttendanceTabHeadersShow::slot_HeadShow(bool p_bShow)
{
    if (!checkBoxes.isEmpty()) {
        if (!p_bShow) {
            checkBoxes[0]->setChecked(false);
        } else {
            // With 1 to 14 on, ticking 15 also ticks select-all; while another column is off, box
            // 0 stays as it was.
            bool all = true;
            for (int i = 1; i < checkBoxes.size(); ++i)
                all = all && checkBoxes[i]->isChecked();
            if (all)
                checkBoxes[0]->setChecked(true);
        }
    }
    Q_EMIT signal_HeadShow(p_bShow);
}
