/*
 * Builds the widget tree of the linkage page and hands back pointers to the parts the page works
 * with. A fixed-width left column holds the strategy list, and the right side holds the editors in
 * three tabs with the step buttons below. The texts stay empty here and no signal is connected;
 * the caller does both after the build. The page relies on the order of the tabs and on the object
 * name of the separator line.
 */
#include "devconfig/linkage/alarmlinkageform.h"

#include "clientlib/widgets/znswitchcontrol.h"
#include "common/nvrscheduletime.h"
#include "devconfig/linkage/linkageeventwidget.h"
#include "devconfig/linkage/triggerconditionwidget.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace alarmlinkageform {

// Only the minimum size is set, so a longer translated text can still widen the button.
QPushButton *stepButton(QWidget *parent, const char *name, QSize minimum)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumSize(minimum);
    return b;
}

} // namespace alarmlinkageform

AlarmLinkageForm buildAlarmLinkageForm(QWidget *page)
{
    using alarmlinkageform::stepButton;
    AlarmLinkageForm f;
    auto *top = new QHBoxLayout(page);
    top->setSpacing(15);

    auto *left = new QWidget(page);
    left->setObjectName(QStringLiteral("widget"));
    // The width is fixed while content below has stretch 1, so the right side takes the rest: on a
    // page 1046 wide that is 1046 - 265 - 15 of spacing = 766, less the outer margins.
    left->setFixedWidth(265);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setSpacing(0);
    leftLayout->setContentsMargins(0, 0, 0, 9);
    auto *head = new QWidget(left);
    head->setObjectName(QStringLiteral("widgetTittle"));
    auto *headLayout = new QHBoxLayout(head);
    headLayout->setContentsMargins(8, 0, 5, 0);
    f.listTitle = new QLabel(head);
    f.listTitle->setObjectName(QStringLiteral("labelEventStrategyName"));
    f.listTitle->setFixedHeight(36);
    f.add = new QPushButton(head);
    f.add->setObjectName(QStringLiteral("pushButtonAddStrategy"));
    f.add->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/add_16.png")));
    headLayout->addWidget(f.listTitle, 1);
    headLayout->addWidget(f.add);
    f.list = new QListWidget(left);
    f.list->setObjectName(QStringLiteral("listWidget"));
    // Made without a parent; addLayout below gives it its owner.
    auto *switches = new QHBoxLayout;
    f.allOn = stepButton(left, "pushButtonAllOpen", QSize(80, 30));
    f.allOff = stepButton(left, "pushButtonAllColse", QSize(80, 30));
    switches->addWidget(f.allOn);
    switches->addWidget(f.allOff);
    leftLayout->addWidget(head);
    // The other entries have stretch 0, so the spare height goes to the list whatever the factor
    // is.
    leftLayout->addWidget(f.list, 12);
    leftLayout->addLayout(switches);
    top->addWidget(left);

    auto *content = new QWidget(page);
    content->setObjectName(QStringLiteral("widgetContent"));
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    // Hiding this widget clears the whole right side at once, while content keeps its place in the
    // page's layout.
    f.config = new QWidget(content);
    f.config->setObjectName(QStringLiteral("widgetLinkageConfig"));
    contentLayout->addWidget(f.config);
    auto *config = new QVBoxLayout(f.config);
    config->setSpacing(15);
    config->setContentsMargins(0, 20, 0, 30);
    auto *titleRow = new QHBoxLayout;
    f.title = new QLabel(f.config);
    f.title->setObjectName(QStringLiteral("labelTitile"));
    f.title->setMinimumWidth(80);
    // Strategy names are typed by the user; as plain text, a name that looks like markup is shown
    // as typed instead of being rendered.
    f.title->setTextFormat(Qt::PlainText);
    f.remove = stepButton(f.config, "pushButtonDelete", QSize(80, 30));
    f.remove->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    titleRow->addWidget(f.title, 1);
    titleRow->addWidget(f.remove);
    auto *line = new QFrame(f.config);
    // The page looks this frame up by its name to style it, since the form keeps no pointer to it.
    line->setObjectName(QStringLiteral("line"));
    line->setFixedHeight(1);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto *fields = new QHBoxLayout;
    fields->setSpacing(50);
    f.useLabel = new QLabel(f.config);
    f.useLabel->setObjectName(QStringLiteral("labelenable"));
    f.enable = new ZNSwitchControl(f.config);
    f.enable->setObjectName(QStringLiteral("checkEnableStrategy"));
    f.enable->setFixedSize(40, 23);
    f.nameLabel = new QLabel(f.config);
    f.nameLabel->setObjectName(QStringLiteral("labelStrategyName"));
    f.name = new QLineEdit(f.config);
    f.name->setObjectName(QStringLiteral("lineEditStrategyName"));
    f.name->setMinimumSize(200, 25);
    f.saveName = stepButton(f.config, "pushButtonSaveName", QSize(80, 25));
    auto *useBox = new QHBoxLayout;
    useBox->addWidget(f.useLabel);
    useBox->addWidget(f.enable);
    auto *nameBox = new QHBoxLayout;
    nameBox->addWidget(f.nameLabel);
    nameBox->addWidget(f.name);
    nameBox->addWidget(f.saveName);
    fields->addLayout(useBox);
    fields->addLayout(nameBox);
    fields->addStretch(1);
    f.tabs = new QTabWidget(f.config);
    f.tabs->setObjectName(QStringLiteral("tabWidget"));
    f.trigger = new TriggerConditionWidget(f.tabs);
    f.trigger->setObjectName(QStringLiteral("tabTriggerCondition"));
    f.actions = new LinkageEventWidget(f.tabs);
    f.actions->setObjectName(QStringLiteral("tabLinkageEvent"));
    // The schedule has a fixed height, so it sits in a plain tab page whose stretch takes the
    // space left below it.
    auto *scheduleTab = new QWidget(f.tabs);
    scheduleTab->setObjectName(QStringLiteral("tabSchduleTime"));
    auto *scheduleLayout = new QVBoxLayout(scheduleTab);
    f.schedule = new NVRScheduleTime(scheduleTab);
    f.schedule->setObjectName(QStringLiteral("widgetSchedule"));
    f.schedule->setFixedHeight(216);
    scheduleLayout->addWidget(f.schedule);
    scheduleLayout->addStretch(1);
    // The order matters: the page addresses the tabs by index when it sets their titles, and
    // treats index 2 as the last step, where the Next button applies.
    f.tabs->addTab(f.trigger, QString());
    f.tabs->addTab(f.actions, QString());
    f.tabs->addTab(scheduleTab, QString());
    auto *steps = new QHBoxLayout;
    f.last = stepButton(f.config, "pushButtonLastStep", QSize(80, 30));
    f.next = stepButton(f.config, "pushButtonNextStep", QSize(80, 30));
    steps->addStretch(1);
    steps->addWidget(f.last);
    steps->addWidget(f.next);
    // The rows are added only here, from top to bottom; the tabs alone have a stretch and so take
    // the spare height.
    config->addLayout(titleRow);
    config->addWidget(line);
    config->addLayout(fields);
    config->addWidget(f.tabs, 1);
    config->addLayout(steps);
    top->addWidget(content, 1);
    return f;
}
