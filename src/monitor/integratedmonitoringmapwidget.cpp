#include "monitor/integratedmonitoringmapwidget.h"

#include "clientlib/core/daxclient.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "dm/maprecords.h"
#include "map/kit/model/maprules.h"
#include "monitor/integratedmonitoringmainwin.h"

#include <QtCore/QDebug>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// An empty cell of a panel: it keeps the panel's place and lets the map
// underneath take the mouse.
QWidget *panelCell(QWidget *view, const char *name)
{
    auto *cell = new QWidget(view);
    cell->setObjectName(QLatin1String(name));
    cell->setAttribute(Qt::WA_TransparentForMouseEvents);
    return cell;
}

} // namespace

IntegratedMonitoringMapWidget::IntegratedMonitoringMapWidget(QWidget *parent)
    : GisMapGraphWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("IntegratedMonitoringMapWidget"));
    auto *root = new QVBoxLayout(this);
    root->setObjectName(QStringLiteral("verticalLayout_5"));
    root->setSpacing(0);
    root->setContentsMargins(0, 0, 0, 0);
    // The cells lie over the map: they never make the map view larger than
    // the cell the page gives it.
    root->setSizeConstraint(QLayout::SetNoConstraint);

    m_title = new QWidget(this);
    m_title->setObjectName(QStringLiteral("widgetTitle"));
    m_title->setFixedHeight(54);
    // Over the map, the title needs a ground of its own to be read.
    m_title->setAttribute(Qt::WA_StyledBackground);
    m_title->setStyleSheet(QStringLiteral("#widgetTitle{background-color:rgba(22,24,29,230);}"));
    auto *titleRow = new QHBoxLayout(m_title);
    titleRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_titleLabel = new QLabel(m_title);
    m_titleLabel->setObjectName(QStringLiteral("label"));
    m_titleLabel->setIndent(15);
    titleRow->addWidget(m_titleLabel);
    titleRow->addSpacerItem(new QSpacerItem(854, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_close = new QPushButton(m_title);
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    titleRow->addWidget(m_close);
    root->addWidget(m_title);

    auto *columns = new QHBoxLayout;
    columns->setObjectName(QStringLiteral("horizontalLayout"));
    columns->setSpacing(5);
    columns->setContentsMargins(5, 5, 5, 5);
    auto *left = new QVBoxLayout;
    left->setObjectName(QStringLiteral("verticalLayout"));
    rangeStatisticsWidget = panelCell(this, "widgetRangeStatistics");
    rangeStatisticsWidget->setMinimumSize(260, 350);
    rangeStatisticsWidget->setMaximumSize(260, 420);
    snapStatistics = panelCell(this, "widgetSnapStatistics");
    dayStatisticChart = panelCell(this, "widgetDayStatistics");
    left->addWidget(rangeStatisticsWidget, 350);
    left->addWidget(snapStatistics, 245);
    left->addWidget(dayStatisticChart, 330);
    auto *middle = new QVBoxLayout;
    middle->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *above = new QHBoxLayout;
    above->setObjectName(QStringLiteral("horizontalLayout_2"));
    above->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *aboveColumn = new QVBoxLayout;
    aboveColumn->setObjectName(QStringLiteral("verticalLayout_4"));
    aboveColumn->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    above->addLayout(aboveColumn);
    middle->addLayout(above, 1);
    hourPersonCarStatistic = panelCell(this, "widgetHourPersonCarStatistics");
    hourPersonCarStatistic->setFixedHeight(220);
    middle->addWidget(hourPersonCarStatistic);
    auto *right = new QVBoxLayout;
    right->setObjectName(QStringLiteral("verticalLayout_3"));
    right->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Fixed));
    comprehensiveAttendance = panelCell(this, "widgetAttendanceStatistics");
    personSnapStatistic = panelCell(this, "widgetPersonSnapStatistics");
    realTimeAlarmStatistic = panelCell(this, "widgetRealTimeAlarmStatistics");
    right->addWidget(comprehensiveAttendance);
    right->addWidget(personSnapStatistic);
    right->addWidget(realTimeAlarmStatistic);
    columns->addLayout(left, 260);
    columns->addLayout(middle, 1380);
    columns->addLayout(right, 261);
    root->addLayout(columns, 1);

    qDebug() << "IntegratedMonitoringMapWidget init";
    connect(m_close, &QPushButton::clicked, this, &IntegratedMonitoringMapWidget::on_pushButtonClose_clicked);
    AppStyleHelper::updateWidgetStyle(m_close, 1);
    retranslateUi();
    m_title->hide();
}

IntegratedMonitoringMapWidget::~IntegratedMonitoringMapWidget() = default;

void IntegratedMonitoringMapWidget::getStatisticsState(TelvarGroup &orga, DetailGroupIDList &groupIDList) const
{
    orga = m_currentOrga;
    groupIDList = m_groupIDList;
}

void IntegratedMonitoringMapWidget::setStatisticsState(const TelvarGroup &orga, const DetailGroupIDList &groupIDList)
{
    m_currentOrga = orga;
    m_groupIDList = groupIDList;
}

void IntegratedMonitoringMapWidget::releaseResource()
{
    // The dashboard's refresh cycle ends here once the panels have one.
}

void IntegratedMonitoringMapWidget::retranslateUi()
{
    m_titleLabel->setText(AppLanguageTr::translate(QStringLiteral("TK_IntegratedMonitoring")));
}

void IntegratedMonitoringMapWidget::slotFullScreenStateChange(bool full)
{
    m_title->setVisible(full);
    m_title->raise();
    if (full)
        dayStatisticChart->setVisible(true);
}

void IntegratedMonitoringMapWidget::on_pushButtonClose_clicked()
{
    emit exitFullScreen(FunctionToolWidget::FullScreen);
}

void IntegratedMonitoringMapWidget::slotAlarmMessageClicked(const TelvarAlarmMessage &message)
{
    const std::string uid = message.get_uid();
    const TelvarChannel *channel = DaxClient::instance()->getChannelByUid(QString::fromStdString(uid));
    auto *page = parentWidget() ? qobject_cast<IntegratedMonitoringMainWin *>(parentWidget()->parentWidget()) : nullptr;
    bool located = false;
    if (channel && page) {
        if (channel->get_map_id() > 0)
            page->slotSubMapButtonClicked(channel->get_map_id());
        const QMap<int, TelvarChannel> &channels = page->getMapChannels();
        for (const TelvarChannel &c : channels) {
            if (c.get_channel_uid() != uid)
                continue;
            const TelvarLocalMap map = page->getLocalMapById(c.get_map_id());
            if (map.get_local_map_type() == TelvarLocalMap::kGisMap) {
                qDebug() << "slotAlarmMessageClicked->getDevPosition seccuss uid = " << c.get_id();
                // A position without two numbers leaves the map where it is.
                const QStringList parts = QString::fromStdString(c.get_position()).split(QLatin1Char(','));
                bool okX = false;
                bool okY = false;
                const double x = parts.size() >= 2 ? parts.at(0).toDouble(&okX) : 0;
                const double y = parts.size() >= 2 ? parts.at(1).toDouble(&okY) : 0;
                if (okX && okY)
                    setCenterAndZoom(QPointF(x, y), 18);
                located = true;
            } else if (map.get_local_map_type() == TelvarLocalMap::kPictureMap) {
                located = true;
            }
            break;
        }
    }
    if (!located)
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate(QStringLiteral("TK_DevNotOnMap")), this, 1);
}
