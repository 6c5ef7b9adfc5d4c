/*
 * Shows four attendance figures for one person group and lets the user choose that group in a
 * drop-down tree. loadAttendanceGroups requests the groups, and its answer or failure ends in
 * fill, which rebuilds the tree and settles the choice held in m_groupId. A click in the tree goes
 * through slotDropDownWidgetClicked, which stores the new id and then signals it. The figures take
 * the other way: they come in through setStatistics or are blanked by clearStatistics.
 */
#include "monitor/panels/comprehensiveattendance.h"
#include "monitor/panels/panelparts.h"

#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/optionallabel.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/aimessages.h"
#include "message/attendancemessages.h"
#include "message/monitormessages.h"
#include "monitor/panels/selectortext.h"

#include <QtCore/QEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using panelparts::centred;

ComprehensiveAttendance::ComprehensiveAttendance(QWidget *parent) : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ComprehensiveAttendance"));
    setWindowTitle(QStringLiteral("Form"));
    // Registered under the name the signal's signature uses, so that sig_attendanceGroupChanged
    // can also pass its list through a queued connection.
    qRegisterMetaType<DetailGroupIDList>("DetailGroupIDList");
    resize(260, 300);
    // Minimum and maximum fix the width at 260 while the height stays free; the drop-down's
    // position is worked out from that width.
    setMinimumSize(260, 0);
    setMaximumSize(260, QWIDGETSIZE_MAX);
    // Without this attribute a plain QWidget subclass does not paint the background its style
    // sheet sets.
    setAttribute(Qt::WA_StyledBackground);
    auto *root = new QVBoxLayout(this);
    root->setObjectName(QStringLiteral("verticalLayout"));
    auto *head = panelparts::titleRow(this, m_title, 15);
    m_groupLabel = new OptionalLabel(this);
    m_groupLabel->setObjectName(QStringLiteral("labelAttendanceGroup"));
    m_groupLabel->setMinimumSize(50, 20);
    m_groupLabel->setFocusPolicy(Qt::ClickFocus);
    head->addWidget(m_groupLabel);
    root->addLayout(head);
    panelparts::addLine(this, root);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    m_should = centred(this, "labelShould");
    m_real = centred(this, "labelReal");
    m_shouldValue = centred(this, "labelShouldValue");
    m_realValue = centred(this, "labelRealValue");
    m_late = centred(this, "labelLate");
    m_leaveEarly = centred(this, "labelLeaveEarly");
    m_lateValue = centred(this, "labelLateValue");
    m_leaveEarlyValue = centred(this, "labelLeaveEarlyValue");
    grid->addWidget(m_should, 0, 0);
    grid->addWidget(m_real, 0, 1);
    grid->addWidget(m_shouldValue, 1, 0);
    grid->addWidget(m_realValue, 1, 1);
    grid->addWidget(m_late, 2, 0);
    grid->addWidget(m_leaveEarly, 2, 1);
    grid->addWidget(m_lateValue, 3, 0);
    grid->addWidget(m_leaveEarlyValue, 3, 1);
    root->addLayout(grid, 10);
    // The tree is placed by the group label's height, so the label has to exist by now; the
    // connections come last because they need both.
    initDropDownTree();
    retranslateUi();
    initConnections();
}

// Repeats the constructor's last steps. The tree is not built again and the connections are
// unique, but retranslateUi sends a new group request, which replaces one still running.
void ComprehensiveAttendance::initForm()
{
    initDropDownTree();
    retranslateUi();
    initConnections();
}

void ComprehensiveAttendance::initDropDownTree()
{
    if (m_tree)
        return;
    m_tree = new ZNTreeView(this);
    m_tree->setObjectName(QStringLiteral("attendanceGroupTree"));
    m_tree->setFocusPolicy(Qt::ClickFocus);
    // The filter lets eventFilter see the tree lose the focus, which is what closes the drop-down.
    m_tree->installEventFilter(this);
    const QColor c = QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$background_IntegratedMonitoring_1"));
    // Packs the colour with alpha first, the order Qt style sheets read in eight hex digits: alpha
    // 255, red 16, green 32, blue 48 become ff102030.
    const quint32 argb = quint32(c.alpha()) << 24 | quint32(c.red()) << 16 | quint32(c.green()) << 8 | quint32(c.blue());
    m_tree->setStyleSheet(QStringLiteral("background-color:#%1;").arg(QString::number(argb, 16)));
    m_tree->resize(150, 120);
    m_tree->move(width() - 150, m_groupLabel->height() + 4);
    m_tree->hide();
}

void ComprehensiveAttendance::initConnections()
{
    // UniqueConnection keeps a second initForm from connecting twice, which would run the slots
    // twice for one click.
    connect(m_groupLabel, &OptionalLabel::sig_LabelClicked, this,
            &ComprehensiveAttendance::slotLabelAttendanceGroupClicked, Qt::UniqueConnection);
    connect(m_tree, &ZNTreeView::signalNodeClicked, this, &ComprehensiveAttendance::slotDropDownWidgetClicked,
            Qt::UniqueConnection);
}

void ComprehensiveAttendance::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_Attendance"));
    m_late->setText(AppLanguageTr::translate("TK_Late"));
    m_leaveEarly->setText(AppLanguageTr::translate("TK_LeaveEarly"));
    m_real->setText(AppLanguageTr::translate("TK_Real"));
    m_should->setText(AppLanguageTr::translate("TK_Should"));
    // A language change returns the choice to the root group.
    loadAttendanceGroups(false);
}

void ComprehensiveAttendance::loadAttendanceGroups(bool keepChoice)
{
    // Drops the request before it, so that an older answer cannot fill the tree after a newer one
    // or clear m_loading too early.
    ClientRequest::cancel(m_ticket);
    m_loading = true;
    TelvarGetPersonGroupListRequestMessage request;
    m_ticket = ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
            request, this,
            [this, keepChoice](TelvarGetPersonGroupListResponseMessage &answer) {
                m_loading = false;
                fill(DAXClientPersonLibManager::instance()->setPersonGroups(std::move(answer.person_groups)), keepChoice);
            },
            [this, keepChoice](const ClientRequestError &) {
                // A failure goes through fill with no nodes: no earlier choice can be kept, the
                // tree is emptied, and groupsLoaded is still emitted for those waiting.
                m_loading = false;
                fill({}, keepChoice);
            });
}

void ComprehensiveAttendance::fill(const std::vector<NODE> &nodes, bool keepChoice)
{
    m_tree->clearItemData();
    m_tree->setDropFlag(false);
    if (!nodes.empty()) {
        m_tree->appendItemData(nodes, true);
        m_tree->expandThree();
    }
    // -99999 stands for no choice, so it is ruled out before the nodes are searched for the id.
    const bool kept = keepChoice && m_groupId != -99999
            && std::any_of(nodes.begin(), nodes.end(), [this](const NODE &n) { return n.id == m_groupId; });
    if (kept) {
        for (const NODE &n : nodes)
            if (n.id == m_groupId) {
                m_tree->setCurrentItemTo(n.uid);
                setCurGroupName(n.name);
            }
    } else {
        // The tree reports its new current item itself, as a click would.
        m_tree->setRootAsCurrentItem();
        NODE root;
        if (m_tree->getCurrentItemData(root)) {
            // If the tree's own report has already run slotDropDownWidgetClicked, m_groupId equals
            // the root's id and only the label is set, so the change is not signalled a second
            // time from here.
            if (root.id != m_groupId)
                slotDropDownWidgetClicked(root);
            else
                setCurGroupName(root.name);
        } else {
            // Without a current item there is no group to report: the id returns to -99999 and the
            // name is blanked, with no sig_attendanceGroupChanged from this branch.
            m_groupId = -99999;
            setCurGroupName(QString());
        }
    }
    emit groupsLoaded();
}

ComprehensiveAttendance::DetailGroupIDList ComprehensiveAttendance::getCurGroupIDList() const
{
    return {m_groupId};
}

QString ComprehensiveAttendance::getCurGroupName() const
{
    return m_groupLabel->text();
}

void ComprehensiveAttendance::setCurGroupName(const QString &name)
{
    m_groupName = name;
    monitorpanels::setSelectorText(m_groupLabel, name);
}

void ComprehensiveAttendance::restoreGroup(int groupId)
{
    // Stored before the load, since fill compares m_groupId with the nodes once the answer is
    // there.
    m_groupId = groupId;
    if (!m_loading)
        loadAttendanceGroups(true);
}

void ComprehensiveAttendance::setStatistics(const AttendanceGroupStatistics &statistics)
{
    m_shouldValue->setText(QString::number(statistics.should_attend));
    m_realValue->setText(QString::number(statistics.attended));
    m_lateValue->setText(QString::number(statistics.late));
    m_leaveEarlyValue->setText(QString::number(statistics.left_early));
}

// Blank labels rather than zeros, as a 0 would read as a real count.
void ComprehensiveAttendance::clearStatistics()
{
    m_shouldValue->clear();
    m_realValue->clear();
    m_lateValue->clear();
    m_leaveEarlyValue->clear();
}

void ComprehensiveAttendance::slotDropDownWidgetClicked(const Node node)
{
    setCurGroupName(node.name);
    // Name and id are set before the signal below, so a receiver that calls getCurGroupIDList
    // already gets the new group. Choosing the same group again signals again.
    m_groupId = node.id;
    m_tree->hide();
    m_groupLabel->setClickedState(false);
    emit sig_attendanceGroupChanged({node.id});
}

void ComprehensiveAttendance::slotLabelAttendanceGroupClicked(bool state)
{
    // Placed anew at each opening, because the layout may have changed the label's height since
    // the tree was built.
    if (state)
        m_tree->move(width() - 150, m_groupLabel->height() + 4);
    panelparts::toggleDropDown(m_tree, m_groupLabel, state);
}

bool ComprehensiveAttendance::eventFilter(QObject *watched, QEvent *event)
{
    // True means the event closed the drop-down; it is then consumed here and does not reach the
    // tree.
    if (panelparts::closeDropDownOnFocusOut(m_tree, m_groupLabel, watched, event))
        return true;
    return BaseWidget::eventFilter(watched, event);
}
