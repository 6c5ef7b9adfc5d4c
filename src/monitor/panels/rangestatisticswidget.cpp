#include "monitor/panels/rangestatisticswidget.h"
#include "monitor/panels/panelparts.h"

#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/optionallabel.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/monitormessages.h"
#include "message/statisticsmessages.h"
#include "monitor/panels/selectortext.h"
#include "video/kit/live/livepagestate.h"

#include <QtCore/QDebug>
#include <QtCore/QEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

// A caption (of at least minHeight) breaks its words over two lines where
// half the panel is too narrow for it ("Today's snapshots").
QLabel *centred(QWidget *parent, const char *name, int minHeight = 0)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    if (minHeight > 0) {
        label->setMinimumHeight(minHeight);
        label->setWordWrap(true);
    }
    return label;
}

QString styleColour(const char *key)
{
    const QColor c = QssFormatHelper::getInstance()->findColorByKey(QLatin1String(key));
    const quint32 argb = quint32(c.alpha()) << 24 | quint32(c.red()) << 16 | quint32(c.green()) << 8 | quint32(c.blue());
    return QString::number(argb, 16);
}

} // namespace

RangeStatisticsWidget::RangeStatisticsWidget(QWidget *parent, LivePageState *state)
    : BaseWidget(parent), m_state(state ? state : LivePageState::standalone(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("RangeStatisticsWidget"));
    resize(260, 420);
    setMinimumSize(260, 350);
    setAttribute(Qt::WA_StyledBackground);
    auto *root = new QVBoxLayout(this);
    root->setObjectName(QStringLiteral("verticalLayout"));
    root->setSpacing(4);
    root->setContentsMargins(0, 4, 0, 6);
    auto *head = panelparts::titleRow(this, m_title, 15);
    root->addLayout(head);
    panelparts::addLine(this, root);
    auto *orgaRow = new QHBoxLayout;
    orgaRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    orgaRow->setSpacing(0);
    m_orgaLabel = new OptionalLabel(this);
    m_orgaLabel->setObjectName(QStringLiteral("labelOrganization"));
    m_orgaLabel->setFixedSize(232, 232);
    QFont font = m_orgaLabel->font();
    font.setPointSize(9);
    m_orgaLabel->setFont(font);
    m_orgaLabel->setFocusPolicy(Qt::ClickFocus);
    m_orgaLabel->setLayoutDirection(Qt::LeftToRight);
    m_orgaLabel->setStyleSheet(QStringLiteral("background-image: url(:/images/home/charts/ai/date_light.png);"));
    m_orgaLabel->setAlignment(Qt::AlignCenter);
    m_orgaLabel->setIndent(90);
    orgaRow->addWidget(m_orgaLabel);
    root->addLayout(orgaRow, 1);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setVerticalSpacing(0);
    m_online = centred(this, "labelOnline", 32);
    m_offline = centred(this, "labelOffline", 32);
    m_onlineValue = centred(this, "labelOnlineValue");
    m_offlineValue = centred(this, "labelOfflineValue");
    m_snap = centred(this, "labelSnap", 32);
    m_warning = centred(this, "labelWarning", 32);
    m_snapValue = centred(this, "labelSnapValue");
    m_warningValue = centred(this, "labelWarningValue");
    grid->addWidget(m_online, 0, 0);
    grid->addWidget(m_offline, 0, 1);
    grid->addWidget(m_onlineValue, 1, 0);
    grid->addWidget(m_offlineValue, 1, 1);
    grid->addWidget(m_snap, 2, 0);
    grid->addWidget(m_warning, 2, 1);
    grid->addWidget(m_snapValue, 3, 0);
    grid->addWidget(m_warningValue, 3, 1);
    for (int row = 0; row < 4; ++row)
        grid->setRowStretch(row, 1);
    root->addLayout(grid, 1);
    initForm();
}

void RangeStatisticsWidget::initForm()
{
    retranslateUi();
    initOrgaTree();
    slotFullScreenStateChange(false);
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalOrgaInfoChanged, this,
            &RangeStatisticsWidget::slotOrgaInfoChanged);
    connect(m_orgaLabel, &OptionalLabel::sig_LabelClicked, this, &RangeStatisticsWidget::slotOrgaLabelClicked);
    connect(m_orgaTree, &ZNTreeView::signalNodeClicked, this, &RangeStatisticsWidget::slotOrgaTreeItemClicked);
    connect(m_orgaTree, &ZNTreeView::treeItemRightClicked, this, &RangeStatisticsWidget::slotOrgaTreeItemClicked);
    connect(m_state, &LivePageState::fullScreenChanged, this, &RangeStatisticsWidget::slotFullScreenStateChange);
    connect(m_state, &LivePageState::resized, this, &RangeStatisticsWidget::slotResizeWidget);
}

void RangeStatisticsWidget::retranslateUi()
{
    m_online->setText(AppLanguageTr::translate("TK_Online"));
    m_offline->setText(AppLanguageTr::translate("TK_Offline"));
    m_snap->setText(AppLanguageTr::translate("TK_TodaySnap"));
    m_warning->setText(AppLanguageTr::translate("TK_TodayWarning"));
    m_title->setText(AppLanguageTr::translate("TK_RangeStatistics"));
    if (m_currentOrga.get_id() != telvar::kUnsetInt)
        showOrga();
}

void RangeStatisticsWidget::initOrgaTree()
{
    QWidget *host = parentWidget() ? parentWidget() : this;
    m_orgaTree = new ZNTreeView(host);
    m_orgaTree->setObjectName(QStringLiteral("rangeOrgaTree"));
    m_orgaTree->setFocusPolicy(Qt::ClickFocus);
    m_orgaTree->installEventFilter(this);
    m_orgaTree->setStyleSheet(QStringLiteral("background-color:#%1;").arg(styleColour("$background_IntegratedMonitoring_1")));
    m_orgaTree->resize(150, 180);
    m_orgaTree->move(170, 165);
    m_orgaTree->hide();
    DeviceTreeNodes::addOrgaNodesToTreeView(m_orgaTree);
    m_orgaTree->expandAll();
    setRootOrgaAsCurrent();
}

void RangeStatisticsWidget::setRootOrgaAsCurrent()
{
    NODE root;
    if (!m_orgaTree->getRootItemData(root) || !static_cast<TelvarGroup *>(root.object)) {
        qCritical() << "get current orga failed!";
        return;
    }
    m_orgaTree->setRootAsCurrentItem();
    m_currentOrga = *static_cast<TelvarGroup *>(root.object);
    showOrga();
}

void RangeStatisticsWidget::setCurrentOrga(const TelvarGroup &orga)
{
    m_currentOrga = orga;
    m_orgaTree->setCurrentItemTo(QString::fromStdString(orga.get_group_code()));
    showOrga();
}

void RangeStatisticsWidget::showOrga()
{
    monitorpanels::setSelectorText(m_orgaLabel,
                                   AppLanguageTr::translate(QString::fromStdString(m_currentOrga.get_group_name())));
}

void RangeStatisticsWidget::setStatisticsData(const ST_MSGCenterDetectionDevAndSnapStatistics &statistics)
{
    m_onlineValue->setText(QString::number(statistics.online_devices));
    m_offlineValue->setText(QString::number(statistics.offline_devices));
    m_warningValue->setText(QString::number(statistics.today_warnings));
    m_snapValue->setText(QString::number(statistics.today_snaps));
}

void RangeStatisticsWidget::slotOrgaTreeItemClicked(const Node node)
{
    auto *orga = node.type == NodeTypeOrganisation ? static_cast<TelvarGroup *>(node.object) : nullptr;
    if (!orga)
        return;
    m_currentOrga = *orga;
    emit sigCurChoosedOrgaChanged(m_currentOrga);
    showOrga();
    m_orgaTree->hide();
}

void RangeStatisticsWidget::slotOrgaInfoChanged(const TelvarGroup &orga, TelvarOperatorType operation)
{
    std::vector<NODE> nodes;
    if (operation == TelvarOperatorAdd || operation == TelvarOperatorModify) {
        if (TelvarGroup *known = SessionDevices::getOrgaInfoById(orga.get_id()))
            DeviceTreeNodes::organizeOrgaNodes(nodes, {*known});
        else
            qDebug() << "g_DaxClient->getOrgaInfoById " << orga.get_id() << " failed!";
    } else {
        DeviceTreeNodes::organizeOrgaNodes(nodes, {orga});
    }
    if (!nodes.empty()) {
        if (operation == TelvarOperatorAdd)
            m_orgaTree->appendItemData(nodes, true);
        else if (operation == TelvarOperatorDelete)
            m_orgaTree->removeNode(QVector<NODE>(nodes.begin(), nodes.end()));
        else if (operation == TelvarOperatorModify)
            m_orgaTree->updateNode(QVector<NODE>(nodes.begin(), nodes.end()));
    }
    m_orgaTree->expandAll();
    if (operation == TelvarOperatorModify && orga.get_id() == m_currentOrga.get_id()) {
        if (TelvarGroup *known = SessionDevices::getOrgaInfoById(orga.get_id())) {
            m_currentOrga = *known;
            showOrga();
        }
    }
    // The shown organisation (or one above it) is gone: the dashboard goes
    // back to the root rather than ask for it every 30 s.
    if (operation == TelvarOperatorDelete
        && !m_orgaTree->indexOfUid(QString::fromStdString(m_currentOrga.get_group_code())).isValid()) {
        setRootOrgaAsCurrent();
        emit sigCurChoosedOrgaChanged(m_currentOrga);
    }
}

void RangeStatisticsWidget::slotOrgaLabelClicked(bool open)
{
    panelparts::toggleDropDown(m_orgaTree, m_orgaLabel, open);
}

bool RangeStatisticsWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (panelparts::closeDropDownOnFocusOut(m_orgaTree, m_orgaLabel, watched, event))
        return true;
    return BaseWidget::eventFilter(watched, event);
}

int RangeStatisticsWidget::containerHeight() const
{
    return m_state->areaHeight();
}

bool RangeStatisticsWidget::lowerRowsShown() const
{
    return !m_snap->isHidden();
}

void RangeStatisticsWidget::setLowerRows(bool shown)
{
    m_snap->setVisible(shown);
    m_snapValue->setVisible(shown);
    m_warning->setVisible(shown);
    m_warningValue->setVisible(shown);
    setMinimumSize(260, shown ? 420 : 350);
}

void RangeStatisticsWidget::slotFullScreenStateChange(bool full)
{
    m_fullScreen = full;
    if (!m_dayChartHidden || full)
        setLowerRows(full);
    if (m_dayChartHidden && containerHeight() < kLowerRowsHeight)
        setLowerRows(false);
}

void RangeStatisticsWidget::slotwidgetDayStatisticsHide(bool hidden)
{
    m_dayChartHidden = hidden;
    if (m_fullScreen && !hidden)
        return;
    setLowerRows(hidden && containerHeight() >= kLowerRowsHeight);
}

void RangeStatisticsWidget::slotResizeWidget()
{
    setLowerRows(containerHeight() >= kLowerRowsHeight);
}
