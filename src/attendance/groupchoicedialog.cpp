/*
 * Builds the shell of a dialog whose group boxes are kept in a map from group id to checkbox. A
 * derived dialog fills the column through setGroups and reads the choice back with checkedGroups.
 * Signals run both ways: the select-all box sets each group box, and a group box may tick the
 * select-all box. This does not loop, because Qt emits toggled only when a state really changes.
 */
#include "attendance/groupchoicedialog.h"

#include "attendance/attendancecolors.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

GroupChoiceDialog::GroupChoiceDialog(QWidget *parent) : ZNDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    resize(177, 231);
    auto *outer = new QVBoxLayout(this);
    m_top = new QHBoxLayout;
    m_top->setSpacing(0);
    m_all = new QCheckBox(this);
    m_all->setObjectName(QStringLiteral("allCheckBox"));
    m_top->addWidget(m_all);
    outer->addLayout(m_top);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(2);
    outer->addWidget(line);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto *contents = new QWidget(scroll);
    m_boxes = new QVBoxLayout(contents);
    // This stretch stays the last item of the column, and setGroups inserts in front of it, so the
    // boxes gather at the top.
    m_boxes->addStretch();
    scroll->setWidget(contents);
    outer->addWidget(scroll);
    auto *row = new QHBoxLayout;
    row->addStretch();
    m_sure = new QPushButton(this);
    m_sure->setObjectName(QStringLiteral("surePushButton"));
    m_sure->setMinimumSize(80, 30);
    row->addWidget(m_sure);
    outer->addLayout(row);
    AppStyleHelper::updateWidgetStyle(line, 14);
    AppStyleHelper::updateWidgetStyle(m_sure, 1);
    connect(m_all, &QCheckBox::toggled, this, &GroupChoiceDialog::on_allCheckBox_toggled);
    connect(m_sure, &QPushButton::clicked, this, &GroupChoiceDialog::on_surePushButton_clicked);
    // Called from a constructor, this runs the version of this class even where a derived dialog
    // overrides it.
    retranslateUi();
}

GroupChoiceDialog::~GroupChoiceDialog() = default;

void GroupChoiceDialog::retranslateUi()
{
    m_all->setText(AppLanguageTr::translate("TK_SelectAll"));
    m_sure->setText(AppLanguageTr::translate("TK_OK"));
}

QCheckBox *GroupChoiceDialog::groupBox(int groupId) const
{
    const auto it = m_groupBoxes.find(groupId);
    return it == m_groupBoxes.end() ? nullptr : it->second;
}

void GroupChoiceDialog::setGroups(const std::vector<TelvarAttendanceGroup> &groups)
{
    // Deleting a box also takes it out of the layout. The map is cleared right after, as its
    // pointers then dangle.
    for (auto &entry : m_groupBoxes)
        delete entry.second;
    m_groupBoxes.clear();
    // The map sorts by id and merges duplicates, the last one winning: ids 7, 3, 7 give boxes for
    // 3 and 7.
    std::map<int, TelvarAttendanceGroup> byId;
    for (const TelvarAttendanceGroup &g : groups)
        byId[g.get_id()] = g;
    for (const auto &entry : byId) {
        auto *box = new QCheckBox(attendanceShownName(entry.second.get_attendance_group_name()), this);
        connect(box, &QCheckBox::toggled, this, &GroupChoiceDialog::slot_checkBoxChecked);
        m_boxes->insertWidget(m_boxes->count() - 1, box);
        m_groupBoxes[entry.first] = box;
    }
}

std::vector<int> GroupChoiceDialog::checkedGroups() const
{
    std::vector<int> ids;
    for (const auto &entry : m_groupBoxes) {
        if (entry.second->isChecked())
            ids.push_back(entry.first);
    }
    return ids;
}

void GroupChoiceDialog::on_allCheckBox_toggled(bool checked)
{
    for (auto &entry : m_groupBoxes)
        entry.second->setChecked(checked);
}

void GroupChoiceDialog::slot_checkBoxChecked(bool)
{
    // all_of is true for an empty range, so the empty case is excluded first.
    if (!m_groupBoxes.empty() && std::all_of(m_groupBoxes.begin(), m_groupBoxes.end(),
                                             [](const auto &entry) { return entry.second->isChecked(); }))
        m_all->setChecked(true);
}
