/*
 * A dialog that lets the user choose persons and attendance statuses and sends the choice out as
 * one filter. m_saved holds the last confirmed choice: each showing restores the boxes from it at
 * once, and the person ticks follow when the tree reports that it is built. OK replaces m_saved
 * and emits the filter, while Cancel and the default button leave it untouched.
 */
#include "attendance/report/attendancesearchfilterwidget.h"

#include "common/named.h"
#include "ai/kit/platformpersontree.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "common/zntreeviewsimplify.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QPushButton *button(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumSize(80, 30);
    b->setFocusPolicy(Qt::NoFocus);
    AppStyleHelper::updateWidgetStyle(b, 1);
    return b;
}

} // namespace

AttendanceSearchFilterWidget::AttendanceSearchFilterWidget(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("AttendanceSearchFilterWidget"));
    setWindowFlags(windowFlags() | Qt::Dialog);
    resize(390, 420);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(15, 15, 15, 15);
    auto *grid = new QGridLayout;
    m_libraryLabel = new QLabel(this);
    m_libraryLabel->setObjectName(QStringLiteral("facedataDaseLabel"));
    m_tree = new PlatformPersonTree(this);
    m_tree->setObjectName(QStringLiteral("widgetTreeView"));
    m_tree->setMinimumHeight(220);
    grid->addWidget(m_libraryLabel, 0, 0, Qt::AlignTop);
    grid->addWidget(m_tree, 0, 1, 1, 3);
    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("attendanceSituationlabel"));
    m_late = namedChild<QCheckBox>(this, "lateCheckBox");
    m_leaveEarly = namedChild<QCheckBox>(this, "leaveEarlyBox");
    m_absent = namedChild<QCheckBox>(this, "absentCheckBox");
    m_withoutIn = namedChild<QCheckBox>(this, "withoutCheckInCheckBox");
    m_withoutOut = namedChild<QCheckBox>(this, "withoutCheckOutCheckBox");
    m_normal = namedChild<QCheckBox>(this, "normalCheckBox");
    grid->addWidget(m_statusLabel, 2, 0);
    grid->addWidget(m_late, 2, 1);
    grid->addWidget(m_leaveEarly, 2, 2);
    grid->addWidget(m_absent, 2, 3);
    grid->addWidget(m_withoutIn, 3, 1);
    grid->addWidget(m_withoutOut, 3, 2);
    grid->addWidget(m_normal, 3, 3);
    layout->addLayout(grid);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFixedHeight(2);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    AppStyleHelper::updateWidgetStyle(line, 14);
    layout->addWidget(line);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_default = button(this, "defaultPushButton");
    m_sure = button(this, "surePushButton");
    m_cancel = button(this, "cancelPushButton");
    buttons->addWidget(m_default);
    buttons->addWidget(m_sure);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_default, &QPushButton::clicked, this, &AttendanceSearchFilterWidget::on_defaultPushButton_clicked);
    connect(m_sure, &QPushButton::clicked, this, &AttendanceSearchFilterWidget::on_surePushButton_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &AttendanceSearchFilterWidget::on_cancelPushButton_clicked);
    // The tree builds itself at each showing; the saved persons are ticked
    // once it is in.
    connect(m_tree, &PlatformPersonTree::built, this, [this] { applySavedTicks(); });
    // Sets every text, so it runs after all labels, boxes and buttons have been created.
    retranslateUi();
}

void AttendanceSearchFilterWidget::retranslateUi()
{
    m_libraryLabel->setText(AppLanguageTr::translate("TK_FaceDatabase"));
    m_statusLabel->setText(AppLanguageTr::translate("TK_AttendanceStatus"));
    m_late->setText(AppLanguageTr::translate("TK_Late"));
    m_leaveEarly->setText(AppLanguageTr::translate("TK_LeaveEarly"));
    m_absent->setText(AppLanguageTr::translate("TK_Absenteeism"));
    m_withoutIn->setText(AppLanguageTr::translate("TK_WithoutCheckIn"));
    m_withoutOut->setText(AppLanguageTr::translate("TK_WithoutCheckOut"));
    m_normal->setText(AppLanguageTr::translate("TK_Normal"));
    m_default->setText(AppLanguageTr::translate("TK_RetoreDefault"));
    m_sure->setText(AppLanguageTr::translate("TK_OK"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    setWindowTitle(AppLanguageTr::translate("TK_Filter"));
}

void AttendanceSearchFilterWidget::doAfterWidgetShow()
{
    // Ends the effect of an earlier press on the default button, so that after a cancelled dialog
    // the saved persons are ticked again.
    m_showDefaults = false;
    const bool all = m_saved.isDefault;
    for (QCheckBox *b : {m_late, m_leaveEarly, m_absent, m_withoutIn, m_withoutOut, m_normal})
        b->setChecked(all);
    if (!all) {
        m_late->setChecked(m_saved.late);
        m_leaveEarly->setChecked(m_saved.leaveEarly);
        m_absent->setChecked(m_saved.absent);
        m_withoutIn->setChecked(m_saved.withoutCheckIn);
        m_withoutOut->setChecked(m_saved.withoutCheckOut);
        m_normal->setChecked(m_saved.normal);
    }
}

void AttendanceSearchFilterWidget::applySavedTicks()
{
    // The default choice needs no correction to the tree as built. After the default button the
    // saved persons must stay out too, although m_saved still holds them until OK is pressed.
    if (m_saved.isDefault || m_showDefaults)
        return;
    QVector<NODE> nodes;
    m_tree->tree()->getAllItemData(nodes);
    QVector<NODE> changed;
    for (NODE &n : nodes) {
        // Only persons are compared; a group's id must not be looked up among person ids.
        if (n.type != NodeTypePerson)
            continue;
        const bool on = m_saved.personIds.count(n.id) > 0;
        // Only nodes that differ are sent back. With 4 and 7 saved and 4, 5 and 7 ticked in the
        // tree, just 5 is updated. A person who joined the tree after the choice was saved is not
        // in the set and ends up unticked.
        if (n.checked != on) {
            n.checked = on;
            changed << n;
        }
    }
    if (!changed.isEmpty())
        m_tree->tree()->updateNode(changed);
}

void AttendanceSearchFilterWidget::on_defaultPushButton_clicked()
{
    for (QCheckBox *b : {m_late, m_leaveEarly, m_absent, m_withoutIn, m_withoutOut, m_normal})
        b->setChecked(true);
    // Set before the reload, because the rebuilt tree triggers applySavedTicks, which would
    // otherwise put the saved persons back over the defaults.
    m_showDefaults = true;
    m_tree->reload(true);
}

void AttendanceSearchFilterWidget::on_surePushButton_clicked()
{
    AttendanceSearchFilter f;
    // The tree hands out ticked groups as well, but the filter goes by person, so the groups are
    // dropped.
    std::vector<int> persons, groups;
    m_tree->getCheckedItems(persons, groups);
    f.personIds.insert(persons.begin(), persons.end());
    f.late = m_late->isChecked();
    f.leaveEarly = m_leaveEarly->isChecked();
    f.absent = m_absent->isChecked();
    f.withoutCheckIn = m_withoutIn->isChecked();
    f.withoutCheckOut = m_withoutOut->isChecked();
    f.normal = m_normal->isChecked();
    // A choice equal to the untouched default (everything ticked) keeps
    // the rows without a status too.
    QVector<NODE> all;
    m_tree->tree()->getAllItemData(all);
    // Group nodes are passed over. For a tree without persons the test is true, and the six boxes
    // alone then decide whether the choice is the default.
    const bool everyPerson = std::all_of(all.begin(), all.end(), [](const NODE &n) {
        return n.type != NodeTypePerson || n.checked;
    });
    // The field starts out true in a new filter, so it has to be set for every choice. With
    // everything ticked but the late box it becomes false, and the page then checks each record's
    // person and status.
    f.isDefault = everyPerson && f.late && f.leaveEarly && f.absent && f.withoutCheckIn && f.withoutCheckOut
                  && f.normal;
    // Stored before the signal and the closing, so the next showing starts from exactly what the
    // page received.
    m_saved = f;
    Q_EMIT sendAttendanceSearchFilter(f);
    close();
}

void AttendanceSearchFilterWidget::on_cancelPushButton_clicked()
{
    // Nothing is stored or sent: the page keeps its filter, and the next showing restores the
    // boxes from m_saved.
    close();
}
