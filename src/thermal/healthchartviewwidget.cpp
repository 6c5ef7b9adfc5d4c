/*
 * Draws a person's temperature readings as a trend chart, either over the seven days that end at
 * endTime or over the hours of one of those days. queryPersonTemperature fetches the normal bound
 * and the readings, and showDays and showHours turn the stored records into points for
 * updateChart, which builds a complete new QChart each time. Clicks and the wheel switch between
 * the two views without asking the server again. Mouse input reaches this widget's handlers
 * through signals of the chart view, and a horizontal drag in the day view is reported by
 * sig_mouseMove. A generation counter discards readings that belong to an earlier query.
 */
#include "thermal/healthchartviewwidget.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/charts/znchartview.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "message/aimessages.h"
#include "message/thermalmessages.h"
#include "util/atomicfile.h"
#include "util/wallclock.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QSaveFile>
#include <QtWidgets/QGraphicsLayout>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace QtCharts;

namespace {
constexpr char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
} // namespace

struct HealthChartViewWidget::Private
{
    QLabel *title = nullptr;
    QWidget *area = nullptr;
    ZNChartView *view = nullptr;
    QChart *chart = nullptr;
    QLabel *tooltip = nullptr;
    // The readings as the server sent them. Both views are computed from them, so switching the
    // view needs no new query.
    std::vector<PersonTempRecord> records;
    // The points now drawn, already in the displayed unit; a point's position in this list is its
    // x value in the chart.
    QVector<health::TrendPoint> points;
    bool dayView = true;
    // Until the server's range is read: the usual upper bound of a body.
    float normalMax = 37.3f;
    // End of the period as text in kTimeFormat. It is parsed where it is used, so an unreadable
    // text shows up there and not when it is set.
    QString endTime;
    bool dragging = false;
    QPoint press;
    // Raised by each query and by clearChart; an answer that carries an older number is ignored.
    int generation = 0;
};

HealthChartViewWidget::HealthChartViewWidget(QWidget *parent) : BaseWidget(parent), d(new Private)
{
    setObjectName(QStringLiteral("HealthChartViewWidget"));
    resize(400, 350);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(9, 9, 9, 9);
    auto *titleRow = new QHBoxLayout;
    auto *dot = new QLabel(this);
    dot->setPixmap(QPixmap(QStringLiteral(":/images/home/charts/title_dot.png")));
    d->title = new QLabel(this);
    d->title->setObjectName(QStringLiteral("labelTitle"));
    titleRow->addWidget(dot);
    titleRow->addWidget(d->title);
    titleRow->addStretch(1);
    outer->addLayout(titleRow);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    AppStyleHelper::updateWidgetStyle(line, 14);
    outer->addWidget(line);
    d->area = new QWidget(this);
    d->area->setObjectName(QStringLiteral("widget"));
    outer->addWidget(d->area, 1);
    AppStyleHelper::updateWidgetStyle(d->title, 7);
    initForm();
}

HealthChartViewWidget::~HealthChartViewWidget() = default;

// The setting is read at each call instead of being stored, so the next redraw follows a changed
// unit.
bool HealthChartViewWidget::fahrenheit() const
{
    return AppConfigHelper::instance()->getTemperatureUnitConfigHistory().TemperatureUnit == 1;
}

bool HealthChartViewWidget::dragPaging() const
{
    return AppConfigHelper::instance()->getOEMConfig().healthWeekPaging;
}

void HealthChartViewWidget::initForm()
{
    // Makes the period end now until setCurveEndTime is called, so that a first query has a valid
    // time.
    d->endTime = WallClock::currentDateTime().toString(QLatin1String(kTimeFormat));
    d->chart = new QChart;
    d->view = new ZNChartView(d->chart, d->area);
    d->view->setObjectName(QStringLiteral("chartView"));
    d->view->setRenderHint(QPainter::Antialiasing, true);
    auto *layout = new QVBoxLayout(d->area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->view);
    d->tooltip = new QLabel(this);
    d->tooltip->setObjectName(QStringLiteral("labelTooltip"));
    d->tooltip->hide();
    connect(d->view, &ZNChartView::mouseWheel, this, [this](QWheelEvent *e) { wheelEvent(e); });
    connect(d->view, &ZNChartView::mousePress, this, [this](QMouseEvent *e) { mousePressEvent(e); });
    connect(d->view, &ZNChartView::mouseRelease, this, [this](QMouseEvent *e) { mouseReleaseEvent(e); });
    connect(d->view, &ZNChartView::mouseMoved, this, [this](QPoint p) {
        // The view's signal carries just a position in its own coordinates. mouseMoveEvent expects
        // an event in this widget's coordinates, so one is built with the position mapped over.
        QMouseEvent move(QEvent::MouseMove, d->view->mapTo(this, p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        mouseMoveEvent(&move);
    });
    // Gives the view an empty chart with axes before the first query; the bare QChart made above
    // is replaced and released here.
    updateChart({});
    retranslateUi();
}

void HealthChartViewWidget::retranslateUi()
{
    d->title->setText(AppLanguageTr::translate("TK_TempChartView"));
}

QtCharts::QChart *HealthChartViewWidget::chart() const
{
    return d->chart;
}

bool HealthChartViewWidget::isDayView() const
{
    return d->dayView;
}

const QVector<health::TrendPoint> &HealthChartViewWidget::points() const
{
    return d->points;
}

const std::vector<PersonTempRecord> &HealthChartViewWidget::records() const
{
    return d->records;
}

float HealthChartViewWidget::normalUpperBound() const
{
    return d->normalMax;
}

// Stores the text and redraws nothing; the new period takes effect with the next query or redraw.
void HealthChartViewWidget::setCurveEndTime(const QString &text)
{
    d->endTime = text;
}

QString HealthChartViewWidget::curveEndTime() const
{
    return d->endTime;
}

void HealthChartViewWidget::queryPersonTemperature(int personId)
{
    // Raised before the end time is checked, so even a query that fails on an invalid time makes
    // the answers of earlier ones stale.
    const int generation = ++d->generation;
    ClientRequest::send<TelvarGetTemperatureParamResponseMessage>(
            TelvarGetTemperatureParamRequestMessage(), this,
            [this](TelvarGetTemperatureParamResponseMessage &answer) { d->normalMax = answer.get_normal_max(); },
            [this](const ClientRequestError &error) {
                qWarning() << "getTemperatureParam failed!";
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 2, 0);
            });
    const QDateTime end = QDateTime::fromString(d->endTime, QLatin1String(kTimeFormat));
    if (!end.isValid()) {
        Q_EMIT temperatureQueried(false);
        return;
    }
    TelvarGetPersonTempRequestMessage request;
    request.personId = personId;
    request.queryType = 1;
    // Six days back plus the end day makes seven calendar days, the first one from midnight. An
    // end on the 10th at 15:30 asks for the 4th 00:00:00 up to the 10th 15:30:00.
    request.setStartTime(QString(end.date().addDays(-6).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")).toStdString());
    request.setEndTime(end.toString(QLatin1String(kTimeFormat)).toStdString());
    // Sent after the range: the connection answers in order, so the bound is
    // known when the readings are drawn.
    ClientRequest::send<TelvarGetPersonTempResponseMessage>(
            request, this,
            [this, generation](TelvarGetPersonTempResponseMessage &answer) {
                if (generation != d->generation)
                    return;
                d->records = answer.get_recordList();
                showDays();
                Q_EMIT temperatureQueried(true);
            },
            [this, generation](const ClientRequestError &) {
                if (generation != d->generation)
                    return;
                ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_Error"), this, 2, 0);
                Q_EMIT temperatureQueried(false);
            });
}

void HealthChartViewWidget::clearChart()
{
    // A query still under way is for the person no longer shown.
    ++d->generation;
    d->records.clear();
    d->dayView = true;
    const QDateTime end = QDateTime::fromString(d->endTime, QLatin1String(kTimeFormat));
    if (end.isValid())
        updateChart(health::dayPoints({}, end, fahrenheit()));
}

void HealthChartViewWidget::showDays()
{
    d->dayView = true;
    d->tooltip->hide();
    updateChart(health::dayPoints(d->records, QDateTime::fromString(d->endTime, QLatin1String(kTimeFormat)), fahrenheit()));
}

void HealthChartViewWidget::showHours(int dayIndex)
{
    d->dayView = false;
    d->tooltip->hide();
    const QDateTime end = QDateTime::fromString(d->endTime, QLatin1String(kTimeFormat));
    updateChart(health::hourPoints(d->records, end, dayIndex, fahrenheit()));
    // Must follow updateChart, which has put a new chart with new axes in place; the axes of the
    // previous chart are of no use here.
    if (auto *axis = qobject_cast<QBarCategoryAxis *>(d->chart->axes(Qt::Horizontal).value(0))) {
        axis->setLabelsAngle(60);
        if (end.isValid())
            axis->setTitleText(end.date().addDays(std::clamp(dayIndex, 0, 6) - 6)
                                       .toString(DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd"))));
    }
}

// Builds a new chart from the points and swaps it in at the end, so no series or axis of the
// former view has to be removed. Axes come first, then the series in drawing order, then the
// exchange.
void HealthChartViewWidget::updateChart(const QVector<health::TrendPoint> &points)
{
    d->points = points;
    const bool f = fahrenheit();
    QssFormatHelper *colours = QssFormatHelper::getInstance();
    QColor line = colours->findColorByKey(QStringLiteral("$word_color_4"));
    QColor big = colours->findColorByKey(QStringLiteral("$word_color_1"));
    // A style without these colour keys yields an invalid colour; the fixed ones keep the curve
    // visible.
    if (!line.isValid())
        line = QColor(66, 115, 246);
    if (!big.isValid())
        big = QColor(214, 214, 214);
    auto *chart = new QChart;
    auto *valueAxis = new QValueAxis(chart);
    valueAxis->setRange(health::axisMin(f), health::axisMax(f));
    valueAxis->setTickCount(7);
    valueAxis->setLabelFormat(QStringLiteral("%d"));
    valueAxis->setLabelsColor(Qt::gray);
    valueAxis->setGridLinePen(QPen(QColor(63, 65, 71), 1, Qt::DashLine));
    valueAxis->setLineVisible(false);
    auto *categories = new QBarCategoryAxis(chart);
    QStringList labels;
    for (const health::TrendPoint &p : points) {
        // The mark tells an hour label from a day label. An hour label ends in two digits after
        // it, so "#07" becomes "07:00"; a day label is parsed and written in the chosen date
        // format.
        if (p.label.contains(QLatin1Char('#')))
            labels << p.label.right(2) + QStringLiteral(":00");
        else
            labels << QDate::fromString(p.label, QStringLiteral("MM-dd"))
                              .toString(DateTimeFormat::chosen(QStringLiteral("MM-dd")));
    }
    categories->append(labels);
    categories->setGridLineVisible(false);
    categories->setLinePen(QPen(QColor(63, 65, 71), 1.5));
    categories->setLabelsColor(Qt::gray);
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(valueAxis, Qt::AlignLeft);
    const auto attach = [&](QXYSeries *s) {
        // A series has to belong to the chart before it can be attached to one of the chart's
        // axes, so addSeries comes first.
        chart->addSeries(s);
        s->attachAxis(categories);
        s->attachAxis(valueAxis);
    };
    const auto markers = [&](QColor colour, qreal size) {
        auto *s = new QScatterSeries(chart);
        s->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        s->setMarkerSize(size);
        s->setColor(colour);
        s->setBorderColor(colour);
        connect(s, &QXYSeries::hovered, this, &HealthChartViewWidget::slotPointHoverd);
        connect(s, &QXYSeries::clicked, this, &HealthChartViewWidget::slotPointClicked);
        return s;
    };
    // Only days or hours without readings are gaps; the day view joins its
    // segments with dashes, the hour view draws one line through them.
    QVector<QLineSeries *> segments;
    auto *large = markers(big, 12);
    auto *small = markers(line, 8);
    auto *over = markers(Qt::red, 8);
    bool inSegment = false;
    for (int i = 0; i < points.size(); ++i) {
        const health::TrendPoint &p = points.at(i);
        if (!p.measured) {
            inSegment = false;
            continue;
        }
        // In the day view a gap starts a new segment: with days 0, 1 and 3 measured, the segments
        // are 0-1 and 3. In the hour view the first segment takes all the points, so the same gap
        // is simply drawn across.
        if (!inSegment && (d->dayView || segments.isEmpty())) {
            auto *s = new QLineSeries(chart);
            s->setPen(QPen(line, 2, Qt::SolidLine));
            segments << s;
        }
        inSegment = true;
        // The index i counts unmeasured points too. That keeps x in step with the category axis
        // and lets slotPointClicked use it as the day index.
        segments.last()->append(i, p.value);
        large->append(i, p.value);
        small->append(i, p.value);
        if (!health::isNormal(p.value, d->normalMax, f))
            over->append(i, p.value);
    }
    // Keeps the list from being empty when nothing was measured; the series has no points and
    // draws nothing.
    if (segments.isEmpty()) {
        auto *placeholder = new QLineSeries(chart);
        placeholder->setPen(QPen(QColor(255, 0, 0), 3));
        segments << placeholder;
    }
    for (QLineSeries *s : qAsConst(segments))
        attach(s);
    if (d->dayView) {
        for (int i = 1; i < segments.size(); ++i) {
            if (segments.at(i - 1)->count() == 0 || segments.at(i)->count() == 0)
                continue;
            auto *connector = new QLineSeries(chart);
            connector->setPen(QPen(line, 2, Qt::DashLine));
            // Runs from the last point before a gap to the first one after it. With segments 0-1
            // and 3, the dashes go from day 1 to day 3.
            connector->append(segments.at(i - 1)->points().last());
            connector->append(segments.at(i)->points().first());
            attach(connector);
        }
    }
    // The order puts the small dot on top of the larger disc, which remains as a ring around it,
    // and the red dot over both for a value that is not normal.
    attach(large);
    attach(small);
    attach(over);
    chart->legend()->hide();
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setBackgroundBrush(Qt::transparent);
    chart->setAnimationOptions(QChart::SeriesAnimations);
    // setChart does not delete the chart it replaces, so that is done here. It has to be
    // deleteLater: this function can run inside a clicked signal of one of the old chart's own
    // series, which must outlive the call.
    QChart *old = d->chart;
    d->chart = chart;
    d->view->setChart(chart);
    if (old)
        old->deleteLater();
}

void HealthChartViewWidget::slotPointHoverd(const QPointF &point, bool state)
{
    if (!state) {
        d->tooltip->hide();
        if (dragPaging())
            setCursor(Qt::OpenHandCursor);
        return;
    }
    const bool normal = health::isNormal(point.y(), d->normalMax, fahrenheit());
    d->tooltip->setStyleSheet(normal ? QStringLiteral("border-radius: 8px; border:2px solid rgb(255, 255, 255); font-size:16px; "
                                                      "background-color:rgba(66, 115, 246, 120);")
                                     : QStringLiteral("border-radius: 8px; border:2px solid rgb(255, 255, 255); font-size:16px; "
                                                      "background-color:rgba(255, 0, 0, 100);"));
    d->tooltip->setText(QString::number(point.y(), 'f', 1) + (fahrenheit() ? QStringLiteral("°F") : QStringLiteral("°C")));
    d->tooltip->resize(60, 25);
    d->tooltip->setAlignment(Qt::AlignCenter);
    const QPoint at = mapFromGlobal(QCursor::pos());
    // Places the label up and to the left so that it does not lie under the cursor: at 60 by 25
    // pixels, a cursor at (100, 80) puts it at (85, 43), its lower edge 12 pixels above the
    // cursor.
    d->tooltip->move(at.x() - d->tooltip->width() / 4, at.y() - int(d->tooltip->height() * 1.5));
    d->tooltip->show();
    d->tooltip->raise();
    if (dragPaging())
        setCursor(Qt::ArrowCursor);
}

void HealthChartViewWidget::slotPointClicked(const QPointF &point)
{
    if (d->dayView)
        showHours(int(point.x()));
    else
        showDays();
}

void HealthChartViewWidget::wheelEvent(QWheelEvent *event)
{
    const int steps = event->angleDelta().y() / 120;
    const int seventh = d->view->width() / 7;
    // The day is taken from the cursor's position in seven equal strips of the view. With a width
    // of 700, x = 250 gives 250 / 100 = 2. The upper limit catches the pixels left over by the
    // division, and the lower one, applied below, a cursor left of the view.
    const int day = seventh > 0 ? std::min(6, d->view->mapFromGlobal(QCursor::pos()).x() / seventh) : 6;
    if (steps < 0 && !d->dayView)
        showDays();
    else if (steps > 0 && d->dayView)
        showHours(std::max(0, day));
    event->accept();
}

void HealthChartViewWidget::mousePressEvent(QMouseEvent *event)
{
    // In the hour view a press of any button leads back to the days and starts no drag; dragging
    // is possible in the day view alone.
    if (!d->dayView) {
        showDays();
    } else if (event->button() == Qt::LeftButton) {
        d->dragging = true;
        d->press = event->pos();
        if (dragPaging())
            setCursor(Qt::ClosedHandCursor);
    }
    QWidget::mousePressEvent(event);
}

void HealthChartViewWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (d->dragging) {
        if (event->pos().x() > d->press.x() + 15) {
            // Cleared before the signal, so one press reports at most one drag however far the
            // mouse goes on. Pressed at x = 100, the signal comes from 116 on to the right or 84
            // to the left.
            d->dragging = false;
            Q_EMIT sig_mouseMove(2);
        } else if (event->pos().x() < d->press.x() - 15) {
            d->dragging = false;
            Q_EMIT sig_mouseMove(1);
        }
    }
    QWidget::mouseMoveEvent(event);
}

void HealthChartViewWidget::mouseReleaseEvent(QMouseEvent *event)
{
    d->dragging = false;
    if (dragPaging())
        setCursor(Qt::OpenHandCursor);
    QWidget::mouseReleaseEvent(event);
}

QString HealthChartViewWidget::saveChartPicture()
{
    const QString dir = AppConfigHelper::getAppConfigDirPath();
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/healthTrend.png");
    // QSaveFile writes to a temporary file and replaces the target at commit. When a step fails,
    // an earlier picture may therefore remain under this path, so callers must go by the returned
    // string and not by whether the file exists.
    QSaveFile file(path);
    // A picture that cannot be written is no picture: the report leaves it out
    // rather than showing an older person's trend.
    if (!file.open(QIODevice::WriteOnly) || !OwnerOnly::restrictFile(file) || !grab().save(&file, "PNG")
        || !file.commit())
        return QString();
    return path;
}
