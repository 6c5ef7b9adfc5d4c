#include "attendance/copytempscheduletoattendancegroupwidget.h"

#include "attendance/attendancecolors.h"
#include "attendance/scheduleforms.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "message/attendancemessages.h"

#include <QtCore/QEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

QString tk(const char *key)
{
    return AppLanguageTr::translate(key);
}

} // namespace

CopyTempScheduleToAttendanceGroupWidget::CopyTempScheduleToAttendanceGroupWidget(QWidget *parent) : ZNDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    setObjectName(QStringLiteral("CopyTempScheduleToAttendanceGroupWidget"));
    resize(177, 231);
    initForm();
}

CopyTempScheduleToAttendanceGroupWidget::~CopyTempScheduleToAttendanceGroupWidget() = default;

void CopyTempScheduleToAttendanceGroupWidget::initForm()
{
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->setSpacing(0);
    m_all = new QCheckBox(this);
    m_all->setObjectName(QStringLiteral("allCheckBox"));
    m_tips = new QPushButton(this);
    m_tips->setObjectName(QStringLiteral("tipsPushButton"));
    m_tips->setIcon(QIcon(QStringLiteral(":/images/home/main/menu/drop_about.png")));
    m_tips->setAttribute(Qt::WA_Hover);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    for (QPushButton *b : {m_tips, m_close})
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    top->addWidget(m_all);
    top->addWidget(m_tips);
    top->addStretch();
    top->addWidget(m_close);
    outer->addLayout(top);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(2);
    outer->addWidget(line);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto *contents = new QWidget(scroll);
    m_boxes = new QVBoxLayout(contents);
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
    m_message = new ZNMessageDialog(this);
    m_message->hide();
    m_tips->installEventFilter(this);
    AppStyleHelper::updateWidgetStyle(line, 14);
    AppStyleHelper::updateWidgetStyle(m_sure, 1);
    AppStyleHelper::updateWidgetStyle(m_tips, 4);
    connect(m_all, &QCheckBox::toggled, this, &CopyTempScheduleToAttendanceGroupWidget::on_allCheckBox_toggled);
    connect(m_sure, &QPushButton::clicked, this, &CopyTempScheduleToAttendanceGroupWidget::on_surePushButton_clicked);
    connect(m_close, &QPushButton::clicked, this, &CopyTempScheduleToAttendanceGroupWidget::on_pushButtonClose_clicked);
    retranslateUi();
}

void CopyTempScheduleToAttendanceGroupWidget::retranslateUi()
{
    m_all->setText(tk("TK_SelectAll"));
    m_sure->setText(tk("TK_OK"));
}

QCheckBox *CopyTempScheduleToAttendanceGroupWidget::groupBox(int groupId) const
{
    const auto it = m_groupBoxes.find(groupId);
    return it == m_groupBoxes.end() ? nullptr : it->second;
}

void CopyTempScheduleToAttendanceGroupWidget::setAttendanceArchiveTempSchedule(
        const TelvarAttendanceArchiveTempSchedule &schedule)
{
    m_schedule = schedule;
    for (auto &entry : m_groupBoxes)
        delete entry.second;
    m_groupBoxes.clear();
    for (const TelvarAttendanceGroup &g : DAXClientAttendanceManager::instance()->getAttendanceGroupList()) {
        if (g.get_id() != m_groupId)
            continue;
        auto *box = new QCheckBox(attendanceShownName(g.get_attendance_group_name()), this);
        connect(box, &QCheckBox::toggled, this, &CopyTempScheduleToAttendanceGroupWidget::slot_checkBoxChecked);
        m_boxes->insertWidget(m_boxes->count() - 1, box);
        m_groupBoxes[g.get_id()] = box;
        break;
    }
    on_allCheckBox_toggled(true);
}

void CopyTempScheduleToAttendanceGroupWidget::on_allCheckBox_toggled(bool checked)
{
    for (auto &entry : m_groupBoxes)
        entry.second->setChecked(checked);
}

void CopyTempScheduleToAttendanceGroupWidget::slot_checkBoxChecked(bool)
{
    if (!m_groupBoxes.empty() && std::all_of(m_groupBoxes.begin(), m_groupBoxes.end(),
                                             [](const auto &entry) { return entry.second->isChecked(); }))
        m_all->setChecked(true);
}

void CopyTempScheduleToAttendanceGroupWidget::on_surePushButton_clicked()
{
    if (m_sending)
        return;
    std::vector<int> groups;
    for (const auto &entry : m_groupBoxes) {
        if (entry.second->isChecked())
            groups.push_back(entry.first);
    }
    if (groups.empty())
        return;
    m_message->ask(this, tk("TK_Warning"), tk("TK_DailySchedulingTips"), [this, groups] { send(groups); });
}

void CopyTempScheduleToAttendanceGroupWidget::send(const std::vector<int> &groups)
{
    TelvarApplyTempScheduleToAttendanceGroupRequestMessage request;
    request.setAttendanceGroupIDList(groups);
    request.setAttendanceArchiveTempSchedule(m_schedule);
    m_sending = true;
    m_sure->setEnabled(false);
    DAXClientAttendanceManager::instance()->applyTempScheduleToAttendanceGroup(
            request, this,
            [this](TelvarApplyTempScheduleToAttendanceGroupResponseMessage &) {
                m_sending = false;
                m_sure->setEnabled(true);
                tellOwner(tk("TK_ApplyTempScheduleToAttendanceGroupSuccess"), 1);
                Q_EMIT applied();
                close();
            },
            [this](const ClientRequestError &e) {
                m_sending = false;
                m_sure->setEnabled(true);
                tellOwner(e.code() == -6216 ? tk("TK_ApplyTempScheduleToAttendanceGroupFailed")
                                                      + tk("TK_TimeConflictIsNotCompatible")
                                            : tk("TK_ApplyTempScheduleToAttendanceGroupFailed") + e.text(),
                          2);
            });
}

void CopyTempScheduleToAttendanceGroupWidget::tellOwner(const QString &text, int kind)
{
    if (auto *owner = qobject_cast<BaseWidget *>(parentWidget()))
        owner->setTips(text, kind);
    else
        setTips(text, kind);
}

void CopyTempScheduleToAttendanceGroupWidget::shortcutEnter()
{
    on_surePushButton_clicked();
}

void CopyTempScheduleToAttendanceGroupWidget::shortcutClose()
{
    close();
}

void CopyTempScheduleToAttendanceGroupWidget::on_pushButtonClose_clicked()
{
    close();
}

bool CopyTempScheduleToAttendanceGroupWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tips && event->type() == QEvent::HoverMove)
        scheduleforms::showTipsTooltip(this, m_tips, tk("TK_DailySchedulingTips"));
    return ZNDialog::eventFilter(watched, event);
}
