/*
 * Draws three lines, highest, average and lowest temperature, over the hours of the current day.
 * Showing the widget starts a fresh load from midnight; load asks the history manager page by
 * page, merges the records into m_points by minute, and the last page hands over to redraw. A
 * minute timer then runs load again from m_loadedUntil, so newer samples are merged into the same
 * map. m_generation ties an answer to the showing that asked for it: showing and closing raise it,
 * and an answer with an older number is dropped.
 */
#include "video/temperaturecurve.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/thermal/daxclientthermalhistorymanager.h"
#include "clientlib/charts/znchartview.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/thermalmessages.h"

#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QGraphicsLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace QtCharts;

namespace {

const QString kPlainDateTime = QStringLiteral("yyyy-MM-dd hh:mm:ss");
constexpr int kPageSize = 1000;

// Points stay in Celsius and are converted only while drawing, so each redraw follows the unit
// configured at that moment. In Fahrenheit 25 becomes 25 * 1.8 + 32 = 77.
double shown(float celsius)
{
    const bool fahrenheit = AppConfigHelper::instance()->getTemperatureUnitConfigHistory().TemperatureUnit == 1;
    return fahrenheit ? double(celsius) * 1.8 + 32.0 : double(celsius);
}

} // namespace

TemperatureCurve::TemperatureCurve(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("TemperatureCurve"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    resize(720, 360);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    top->addWidget(m_title, 1);
    top->addWidget(m_close);
    layout->addLayout(top);
    m_chart = new QChart;
    m_chart->layout()->setContentsMargins(0, 0, 0, 0);
    m_chart->setBackgroundVisible(false);
    m_timeAxis = new QValueAxis;
    m_timeAxis->setRange(0, 24);
    // Thirteen ticks over 0 to 24 leave twelve gaps, so the labels stand two hours apart.
    m_timeAxis->setTickCount(13);
    m_timeAxis->setLabelFormat(QStringLiteral("%d"));
    m_valueAxis = new QValueAxis;
    m_valueAxis->setRange(0, 60);
    // The axes have to belong to the chart before attachAxis is called below, and so does each
    // series.
    m_chart->addAxis(m_timeAxis, Qt::AlignBottom);
    m_chart->addAxis(m_valueAxis, Qt::AlignLeft);
    // The order is that of series(): highest, average, lowest. retranslateUi and redraw use the
    // same indexes.
    const QColor colours[] = {{255, 79, 79}, {249, 206, 79}, {66, 115, 246}};
    for (int k = 0; k < 3; ++k) {
        m_series[k] = new QLineSeries;
        m_series[k]->setPen(QPen(colours[k], 2));
        m_chart->addSeries(m_series[k]);
        m_series[k]->attachAxis(m_timeAxis);
        m_series[k]->attachAxis(m_valueAxis);
    }
    for (QValueAxis *axis : {m_timeAxis, m_valueAxis}) {
        axis->setLabelsColor(QColor(QStringLiteral("#D6D6D6")));
        axis->setTitleBrush(QColor(QStringLiteral("#D6D6D6")));
        axis->setGridLineColor(QColor(35, 40, 46));
    }
    m_chart->legend()->setLabelColor(QColor(QStringLiteral("#D6D6D6")));
    m_view = new ZNChartView(m_chart, this);
    m_view->setObjectName(QStringLiteral("temperatureChartView"));
    m_view->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(m_view, 1);
    m_minute = new QTimer(this);
    m_minute->setInterval(60 * 1000);
    // A tick before the first load has finished does nothing, because m_loadedUntil is still
    // invalid then.
    connect(m_minute, &QTimer::timeout, this, [this] {
        // The samples since the last load: a new point each minute.
        if (m_loadedUntil.isValid())
            load(m_loadedUntil, m_generation, 1);
    });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // Comes last because it writes to the labels, series and axes created above.
    retranslateUi();
}

TemperatureCurve::~TemperatureCurve() = default;

QLineSeries *TemperatureCurve::series(int kind) const
{
    return kind >= 0 && kind < 3 ? m_series[kind] : nullptr;
}

void TemperatureCurve::retranslateUi()
{
    QString name;
    // A channel that is not found leaves the name empty.
    if (const TelvarChannel *c = SessionDevices::getChannelById(m_channelId))
        name = QString::fromStdString(c->get_channel_name());
    m_title->setText(AppLanguageTr::translate("TK_TemperatureCurve") + QStringLiteral("  ") + name);
    setWindowTitle(m_title->text());
    m_close->setText(AppLanguageTr::translate("TK_Close"));
    m_series[0]->setName(AppLanguageTr::translate("TK_HighTemp"));
    m_series[1]->setName(AppLanguageTr::translate("TK_AvgTemp"));
    m_series[2]->setName(AppLanguageTr::translate("TK_LowTemp"));
    m_timeAxis->setTitleText(AppLanguageTr::translate("TK_Time"));
    m_valueAxis->setTitleText(AppLanguageTr::translate("TK_Temperature"));
}

// Set the channel before showing the widget: load reads the id when it runs, and points already
// gathered are not cleared here.
void TemperatureCurve::setChannelUid(int channelId)
{
    m_channelId = channelId;
    retranslateUi();
}

void TemperatureCurve::doAfterWidgetShow()
{
    // Raised before the map is emptied, so an answer still under way for the former showing cannot
    // add its records to the new points.
    ++m_generation;
    m_points.clear();
    for (QLineSeries *s : m_series)
        s->clear();
    m_loadedUntil = QDateTime();
    load(QDateTime(QDate::currentDate(), QTime(0, 0)), m_generation, 1);
    m_minute->start();
}

// Asks for one page of records between the start and now. The show and the timer call it for page
// 1, its own answer for the following pages. An unknown channel sends no request.
void TemperatureCurve::load(const QDateTime &from, int generation, int page)
{
    const TelvarChannel *channel = SessionDevices::getChannelById(m_channelId);
    if (!channel)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    TelvarQueryHistAreaTemp query;
    ST_MsgChannelUidInfo info;
    info.cmu_id = ClientSession::getLoginServerUid();
    info.channel_uid = channel->get_channel_uid();
    info.device_id = channel->get_device_id();
    query.setChannelUidList({info});
    query.setStartTime(from.toString(kPlainDateTime).toStdString());
    query.setEndTime(now.toString(kPlainDateTime).toStdString());
    query.setMinTemperature(-50.0f);
    query.setMaxTemperature(1000.0f);
    query.setTemperatureType(1);
    query.setInterval(60);
    const TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id());
    if (device && DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::Recorder))
        query.setQueryKind(2);
    TelvarGetThermalHistoryAreaTemperatureRequestMessage request;
    request.setQueryInfo(query);
    request.pageNum = page;
    request.pageSize = kPageSize;
    request.pageCount = telvar::kUnsetInt;
    DAXClientThermalHistoryManager *manager = DAXClientThermalHistoryManager::instance();
    manager->getThermalHistoryInfo(request, this, [this, generation, page, from, now, manager](
                                                          const DAXClientThermalHistoryManager::HistoryAnswer &answer,
                                                          std::vector<ST_MsgGetThermalHistAreaTemp> &records) {
        if (generation != m_generation)
            return;
        qDebug() << "TemperatureCurve: page" << page << "records" << records.size() << "of"
                 << manager->pageInfo().totalCount;
        if (!answer.ok) {
            qWarning() << "TemperatureCurve: history not read, code" << answer.code;
            return;
        }
        for (const ST_MsgGetThermalHistAreaTemp &r : records) {
            const QDateTime t = QDateTime::fromString(QString::fromStdString(r.get_time()), kPlainDateTime);
            // The map key holds only the minute of the day, so a record of another day would land
            // among today's points. A time that cannot be parsed has no valid date and is skipped
            // here too.
            if (t.date() != QDate::currentDate())
                continue;
            // Records of one minute share a point: 10:30:20 is 37820000 ms, which gives minute
            // 630, and redraw places it at 630 / 60 = 10.5 hours.
            const qint64 minute = t.time().msecsSinceStartOfDay() / 60000;
            auto it = m_points.find(minute);
            if (it == m_points.end()) {
                Point p;
                // The first record seeds both extremes. Starting from the zeros of Point, a minute
                // with 20 to 30 degrees would show a minimum of 0.
                p.max = r.get_max_temperature();
                p.min = r.get_min_temperature();
                it = m_points.insert(minute, p);
            }
            it->max = std::max(it->max, r.get_max_temperature());
            it->min = std::min(it->min, r.get_min_temperature());
            // Sum and count are kept apart so that records from later pages still weigh the same:
            // averages 20, 22 and 27 give 69 / 3 = 23.
            it->averageSum += r.get_average_temperature();
            ++it->areas;
        }
        // With three pages, pages 1 and 2 ask for the next one and only page 3 goes on to draw.
        if (page < manager->pageInfo().pageCount) {
            load(from, generation, page + 1);
            return;
        }
        // Query times are whole seconds, so the next start lies one second past this end: 10:30:15
        // is followed by 10:30:16. A record read twice would count twice in averageSum.
        m_loadedUntil = now.addSecs(1);
        redraw();
        Q_EMIT curveLoaded();
    });
}

// Rebuilds the lines from the whole map. QMap iterates in key order, so x rises from left to right
// whatever order the records came in.
void TemperatureCurve::redraw()
{
    QVector<QPointF> points[3];
    double low = std::numeric_limits<double>::max();
    // For a double, min() is the smallest positive value and would hide a maximum below zero;
    // lowest() does not.
    double high = std::numeric_limits<double>::lowest();
    for (auto it = m_points.cbegin(); it != m_points.cend(); ++it) {
        const double x = double(it.key()) / 60.0;
        const double values[3] = {shown(it->max), shown(float(it->averageSum / std::max(1, it->areas))),
                                  shown(it->min)};
        for (int k = 0; k < 3; ++k) {
            points[k] << QPointF(x, values[k]);
            low = std::min(low, values[k]);
            high = std::max(high, values[k]);
        }
    }
    for (int k = 0; k < 3; ++k)
        m_series[k]->replace(points[k]);
    // Without points low stays above high and the axis keeps its range. Values from 20.3 to 36.6
    // give an axis from 19 to 38.
    if (low <= high)
        m_valueAxis->setRange(std::floor(low) - 1, std::ceil(high) + 1);
}

void TemperatureCurve::hideEvent(QHideEvent *event)
{
    // Hiding stops the minute reads but keeps the generation, so an answer under way is still
    // merged and drawn.
    m_minute->stop();
    BaseWidget::hideEvent(event);
}

void TemperatureCurve::closeEvent(QCloseEvent *event)
{
    m_minute->stop();
    // Makes load drop the answers that arrive after the close.
    ++m_generation;
    Q_EMIT closeWiget(m_channelId);
    BaseWidget::closeEvent(event);
}
