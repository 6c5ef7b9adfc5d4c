#include "monitor/panels/hourpersoncarstatistic.h"
#include "monitor/panels/panelparts.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/qssformathelper.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <QtWidgets/QGraphicsLayout>
#include <QtGui/QCursor>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace QtCharts;

namespace {

} // namespace

HourPersonCarStatistic::HourPersonCarStatistic(QWidget *parent) : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HourPersonCarStatistic"));
    resize(919, 220);
    setMinimumSize(0, 220);
    setMaximumSize(QWIDGETSIZE_MAX, 220);
    setAttribute(Qt::WA_StyledBackground);
    auto *root = new QVBoxLayout(this);
    root->setObjectName(QStringLiteral("verticalLayout"));
    root->setSpacing(4);
    root->setContentsMargins(4, 4, 4, 4);
    auto *head = panelparts::titleRow(this, m_title, 0);
    root->addLayout(head);
    panelparts::addLine(this, root);
    m_chartArea = new QWidget(this);
    m_chartArea->setObjectName(QStringLiteral("widgetChart"));
    auto *chartLayout = new QVBoxLayout(m_chartArea);
    chartLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    chartLayout->setSpacing(0);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    root->addWidget(m_chartArea, 1);
    retranslateUi();
}

void HourPersonCarStatistic::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_24hPersonCarStatistic"));
    if (m_chartsBuilt) {
        m_personSet->setLabel(AppLanguageTr::translate("TK_Person"));
        m_carSet->setLabel(AppLanguageTr::translate("TK_Car"));
    }
}

void HourPersonCarStatistic::updateStatistics(QMap<QString, double> personsByHour, QMap<QString, double> carsByHour)
{
    m_personValues = QVector<double>::fromList(personsByHour.values());
    m_carValues = QVector<double>::fromList(carsByHour.values());
    m_hourLabels.clear();
    for (const QString &key : personsByHour.keys())
        m_hourLabels << (key.startsWith(QLatin1Char('0')) ? key.mid(1) : key);
    if (!m_chartsBuilt) {
        createChart();
        m_chartsBuilt = true;
    }
    refreshChart();
}

void HourPersonCarStatistic::createChart()
{
    m_personSet = panelparts::barSet(this, "TK_Person");
    m_carSet = panelparts::barSet(this, "TK_Car");
    panelparts::showValues(m_personSet, m_personValues);
    panelparts::showValues(m_carSet, m_carValues);
    m_barSeries = new QBarSeries(this);
    m_barSeries->append(m_personSet);
    m_barSeries->append(m_carSet);
    connect(m_barSeries, &QBarSeries::hovered, this, &HourPersonCarStatistic::slotBarSelected);
    m_hourChart = new QChart;
    m_hourChart->addSeries(m_barSeries);
    m_hourChart->setAnimationOptions(QChart::SeriesAnimations);
    m_hourChart->layout()->setContentsMargins(0, 0, 0, 0);
    m_hourChart->setMargins(QMargins(0, 0, 0, 0));
    m_hourChart->setBackgroundRoundness(0);
    m_hourChart->setBackgroundVisible(false);
    m_hourAxis = new QBarCategoryAxis(this);
    m_hourAxis->append(m_hourLabels);
    m_countAxis = new QValueAxis(this);
    m_hourChart->addAxis(m_hourAxis, Qt::AlignBottom);
    m_hourChart->addAxis(m_countAxis, Qt::AlignLeft);
    m_barSeries->attachAxis(m_hourAxis);
    m_barSeries->attachAxis(m_countAxis);
    m_hourAxis->setGridLineVisible(false);
    m_hourAxis->setLabelsColor(Qt::gray);
    m_countAxis->setGridLineVisible(true);
    m_countAxis->setGridLinePen(QPen(Qt::DashLine));
    m_countAxis->setLineVisible(false);
    m_countAxis->setLabelFormat(QStringLiteral("%d"));
    m_countAxis->setLabelsColor(Qt::gray);
    QFont font = m_countAxis->labelsFont();
    font.setPixelSize(12);
    m_countAxis->setLabelsFont(font);
    if (panelparts::total(m_personValues) > 0 || panelparts::total(m_carValues) > 0)
        m_countAxis->applyNiceNumbers();
    else
        m_countAxis->setRange(0, 100);
    m_hourChart->legend()->setVisible(true);
    m_hourChart->legend()->setAlignment(Qt::AlignBottom);
    m_hourChart->legend()->setLabelColor(Qt::lightGray);
    m_hourChartView = new QChartView(m_hourChart, m_chartArea);
    m_hourChartView->setObjectName(QStringLiteral("hourChartView"));
    m_hourChartView->setRenderHint(QPainter::Antialiasing);
    m_hourChartView->setStyleSheet(QStringLiteral("background:transparent;"));
    m_chartArea->layout()->addWidget(m_hourChartView);
}

void HourPersonCarStatistic::refreshChart()
{
    long long most = 0;
    for (double v : m_personValues)
        most = std::max(most, (long long)v);
    for (double v : m_carValues)
        most = std::max(most, (long long)v);
    panelparts::showValues(m_personSet, m_personValues);
    panelparts::showValues(m_carSet, m_carValues);
    if (most > 0)
        panelparts::countRange(m_countAxis, most);
}

void HourPersonCarStatistic::slotBarSelected(bool status, int index, QBarSet *p_barSet)
{
    if (!m_tipLabel) {
        m_tipLabel = new QLabel(this);
        m_tipLabel->setObjectName(QStringLiteral("hourChartTip"));
        const QColor c = QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$background_charttips"));
        const quint32 argb = quint32(c.alpha()) << 24 | quint32(c.red()) << 16 | quint32(c.green()) << 8 | quint32(c.blue());
        m_tipLabel->setStyleSheet(QStringLiteral("background-color:#%1; border: 0px;").arg(QString::number(argb, 16)));
        m_tipLabel->hide();
    }
    if (!p_barSet)
        return;
    if (status && index >= 0 && index < p_barSet->count()) {
        m_tipLabel->setText(QStringLiteral("%1").arg(p_barSet->at(index), 0, 'g', -1));
        m_tipLabel->adjustSize();
        m_tipLabel->move(mapFromGlobal(QCursor::pos()) + QPoint(10, -10));
        m_tipLabel->show();
        m_tipLabel->raise();
    } else {
        m_tipLabel->hide();
    }
}
