/*
 * Draws two horizontal bar charts, alarms per day and persons and cars per day, and shows one of
 * them at a time. updateStatistics takes the figures, builds the charts on its first call and
 * refreshes them in place afterwards. m_displayMode holds the choice: the drop-down box, the
 * switch under the chart and the timer change it and then call applyDisplayMode, which brings
 * label, indicator, views and radio buttons into line. The page state's area height decides
 * whether the panel shows at all.
 */
#include "monitor/panels/daystatisticchart.h"
#include "common/sunkenline.h"
#include "monitor/panels/panelparts.h"

#include "clientlib/core/datetimeformat.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/optionallabel.h"
#include "monitor/panels/daystatisticdropdownbox.h"
#include "monitor/panels/labeldynamicswitch.h"
#include "monitor/panels/selectortext.h"
#include "video/kit/live/livepagestate.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QValueAxis>
#include <QtCore/QDate>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

using namespace QtCharts;

namespace {

QColor styleColour(const char *key)
{
    return QssFormatHelper::getInstance()->findColorByKey(QLatin1String(key));
}

} // namespace

// Without a state from the page a standalone one is used, because m_state is connected to and read
// later without a null test.
DayStatisticChart::DayStatisticChart(QWidget *parent, LivePageState *state)
    : BaseWidget(parent), m_state(state ? state : LivePageState::standalone(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DayStatisticChart"));
    resize(260, 330);
    setMinimumSize(260, 0);
    setMaximumSize(260, QWIDGETSIZE_MAX);
    setAttribute(Qt::WA_StyledBackground);
    auto *root = new QVBoxLayout(this);
    root->setObjectName(QStringLiteral("verticalLayout_2"));
    root->setSpacing(4);
    root->setContentsMargins(4, 4, 4, 0);
    auto *head = panelparts::titleRow(this, m_title, 15);
    m_labelSelect = new OptionalLabel(this);
    m_labelSelect->setObjectName(QStringLiteral("labelSelect"));
    m_labelSelect->setFocusPolicy(Qt::ClickFocus);
    head->addWidget(m_labelSelect);
    root->addLayout(head);
    panelparts::addLine(this, root);
    m_chartArea = panelparts::chartArea(this, root, "verticalLayout");
    root->addWidget(sunkenLine(this, "line_2"));
    auto *switchRow = new QHBoxLayout;
    switchRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    switchRow->setSpacing(0);
    switchRow->addStretch();
    m_switch = new LabelDynamicSwitch(this);
    m_switch->setObjectName(QStringLiteral("widgetDynamicSwitch"));
    switchRow->addWidget(m_switch);
    switchRow->addStretch();
    root->addLayout(switchRow);

    m_switchTimer = new QTimer(this);
    m_switchTimer->setInterval(kSwitchMs);
    // Comes last because it connects the label, the switch and the timer made above. Called from a
    // constructor, it runs this class's version even if a subclass overrides it.
    initForm();
}

// The order matters: the box has to exist before initConnections connects its signals and before
// its check marks are set.
void DayStatisticChart::initForm()
{
    initDropDownBox();
    retranslateUi();
    initConnections();
    // A new panel shows the alarms with auto switch off.
    m_dropDownBox->setAutoSwitchChecked(false);
    m_dropDownBox->setAlarmChecked(true);
}

void DayStatisticChart::initDropDownBox()
{
    m_dropDownBox = new DayStatisticDropDownBox(this);
    m_dropDownBox->setFocusPolicy(Qt::ClickFocus);
    // The filter sits on the scroll area, not on the box, because slotLabelSelectclicked gives the
    // focus to the scroll area.
    m_dropDownBox->scrollArea()->installEventFilter(this);
    m_dropDownBox->setItemTextKeys(QStringLiteral("TK_Alarm"), QStringLiteral("TK_PersonCarFlow"));
    m_dropDownBox->resize(150, 120);
    m_dropDownBox->move(width() - 150, m_labelSelect->height());
    m_dropDownBox->hide();
}

void DayStatisticChart::initConnections()
{
    connect(m_labelSelect, &OptionalLabel::sig_LabelClicked, this, &DayStatisticChart::slotLabelSelectclicked);
    connect(m_switchTimer, &QTimer::timeout, this, &DayStatisticChart::slotSwitchChart);
    connect(m_dropDownBox, &DayStatisticDropDownBox::sig_checkBoxAutoSwitchClicked, this,
            &DayStatisticChart::slotCheckBoxAutoSwitchClicked);
    connect(m_dropDownBox, &DayStatisticDropDownBox::sig_radioButtonAlarmClicked, this,
            &DayStatisticChart::slotRadioButtonAlarmClicked);
    connect(m_dropDownBox, &DayStatisticDropDownBox::sig_radioButtonPersonCarClicked, this,
            &DayStatisticChart::slotRadioButtonPersonCarClicked);
    connect(m_switch, &LabelDynamicSwitch::sig_buttonClicked, this, &DayStatisticChart::slotDynamicSwitchClicked);
    connect(m_switch, &LabelDynamicSwitch::sig_switchDynamic, this, &DayStatisticChart::slotDynamicStateChanged);
    connect(m_state, &LivePageState::resized, this, &DayStatisticChart::slotResizeWidget);
}

void DayStatisticChart::retranslateUi()
{
    setSelectorText("TK_Alarm");
    m_title->setText(AppLanguageTr::translate("TK_7statistical"));
    // Bar sets and axes exist only after the first updateStatistics; until then there is nothing
    // to rename, and createCharts takes the texts of the language then in use.
    if (m_chartsBuilt) {
        m_alarmSet->setLabel(AppLanguageTr::translate("TK_Alarm"));
        m_personSet->setLabel(AppLanguageTr::translate("TK_FlowPerson"));
        m_carSet->setLabel(AppLanguageTr::translate("TK_Car"));
        const QStringList labels = labelsOfKeys();
        m_alarmDayAxis->setCategories(labels);
        m_personCarDayAxis->setCategories(labels);
    }
}

// Makes the panel stop reacting while it still exists. The timer stops first, and each disconnect,
// with its signal and slot left open, cuts whatever leads from that sender to this panel. This
// matters most for m_state, which can belong to the page and go on sending resized.
void DayStatisticChart::releaseResource()
{
    m_switchTimer->stop();
    disconnect(m_labelSelect, nullptr, this, nullptr);
    disconnect(m_switchTimer, nullptr, this, nullptr);
    disconnect(m_dropDownBox, nullptr, this, nullptr);
    disconnect(m_switch, nullptr, this, nullptr);
    disconnect(m_state, nullptr, this, nullptr);
}

void DayStatisticChart::setSelectorText(const char *key)
{
    monitorpanels::setSelectorText(m_labelSelect, AppLanguageTr::translate(QLatin1String(key)));
}

// Turns the day keys into axis labels, with the last key shown as today: seven keys give six dates
// and the word for today. Without keys the list stays empty, and a key that is no valid date gives
// an empty label.
QStringList DayStatisticChart::labelsOfKeys() const
{
    QStringList labels;
    // Month and day in the operator's date format.
    const QString format = DateTimeFormat::chosen(QStringLiteral("MM-dd"));
    for (const QString &key : m_dayKeys)
        labels << QDate::fromString(key, QStringLiteral("yyyy-MM-dd")).toString(format);
    if (!labels.isEmpty()) {
        labels.removeLast();
        labels << AppLanguageTr::translate("TK_Today");
    }
    return labels;
}

QStringList DayStatisticChart::dayLabels() const
{
    // The axis is created with the charts, so the list is empty before the first figures.
    return m_alarmDayAxis ? m_alarmDayAxis->categories() : QStringList();
}

void DayStatisticChart::updateStatistics(QMap<QString, double> alarmsByDay, QMap<QString, double> personsByDay,
                                         QMap<QString, double> carsByDay)
{
    // QMap returns values and keys in ascending key order, and yyyy-MM-dd text sorts by time, so
    // position 0 is the oldest day and the last is the newest. The day labels are taken from
    // alarmsByDay alone; the bars of all three maps match them only if the maps hold the same
    // days.
    m_alarmValues = QVector<double>::fromList(alarmsByDay.values());
    m_personValues = QVector<double>::fromList(personsByDay.values());
    m_carValues = QVector<double>::fromList(carsByDay.values());
    m_dayKeys = alarmsByDay.keys();
    if (m_chartsBuilt) {
        refreshCharts();
    } else {
        createCharts();
        m_chartsBuilt = true;
    }
    // Starting a running timer begins its interval again, so new figures stay in view for a full
    // kSwitchMs before the chart changes.
    if (m_autoSwitch)
        m_switchTimer->start(kSwitchMs);
}

// Builds both charts from the stored figures and is meant to run once, guarded by m_chartsBuilt.
// Sets go into series, series into charts, and the axes follow, because each step needs the one
// before.
void DayStatisticChart::createCharts()
{
    m_alarmSet = panelparts::barSet(this, "TK_Alarm");
    m_alarmSet->setColor(styleColour("$word_color_4"));
    m_personSet = panelparts::barSet(this, "TK_FlowPerson");
    m_personSet->setColor(styleColour("$word_color_4"));
    m_carSet = panelparts::barSet(this, "TK_Car");
    // Cars get a colour of their own because they share a chart with the persons; alarms and
    // persons can have the same one, as they are in different charts.
    m_carSet->setColor(styleColour("$integrated_monitoring_bar"));
    panelparts::showValues(m_alarmSet, m_alarmValues);
    panelparts::showValues(m_personSet, m_personValues);
    panelparts::showValues(m_carSet, m_carValues);

    m_alarmSeries = new QHorizontalBarSeries(this);
    m_alarmSeries->append(m_alarmSet);
    m_personCarSeries = new QHorizontalBarSeries(this);
    m_personCarSeries->append(m_personSet);
    m_personCarSeries->append(m_carSet);
    connect(m_alarmSeries, &QHorizontalBarSeries::hovered, this, &DayStatisticChart::slotBarSelected);
    connect(m_personCarSeries, &QHorizontalBarSeries::hovered, this, &DayStatisticChart::slotBarSelected);
    // Created without a parent: the QChartView made from it below takes the chart over, and the
    // chart in turn owns the series and axes added to it.
    m_alarmChart = new QChart;
    m_alarmChart->addSeries(m_alarmSeries);
    m_personCarChart = new QChart;
    m_personCarChart->addSeries(m_personCarSeries);
    panelparts::styleChart(m_alarmChart, Qt::AlignTop);
    panelparts::styleChart(m_personCarChart, Qt::AlignTop);

    const QStringList labels = labelsOfKeys();
    m_alarmDayAxis = new QBarCategoryAxis(this);
    m_alarmDayAxis->append(labels);
    m_personCarDayAxis = new QBarCategoryAxis(this);
    m_personCarDayAxis->append(labels);
    m_alarmValueAxis = new QValueAxis(this);
    m_personCarValueAxis = new QValueAxis(this);
    m_alarmChart->addAxis(m_alarmValueAxis, Qt::AlignBottom);
    m_alarmChart->addAxis(m_alarmDayAxis, Qt::AlignLeft);
    // A series can be attached to an axis only when both already belong to the same chart, so
    // addSeries and addAxis come first.
    m_alarmSeries->attachAxis(m_alarmValueAxis);
    m_alarmSeries->attachAxis(m_alarmDayAxis);
    m_personCarChart->addAxis(m_personCarValueAxis, Qt::AlignBottom);
    m_personCarChart->addAxis(m_personCarDayAxis, Qt::AlignLeft);
    m_personCarSeries->attachAxis(m_personCarValueAxis);
    m_personCarSeries->attachAxis(m_personCarDayAxis);
    // With nothing but zeros there is no maximum to scale to, so the empty chart gets a fixed
    // range of 0 to 100.
    if (panelparts::total(m_alarmValues) > 0)
        panelparts::countRange(m_alarmValueAxis, panelparts::maximum(m_alarmValues));
    else
        m_alarmValueAxis->setRange(0, 100);
    // One value axis serves both sets, so either having figures is enough, and the persons'
    // maximum is handed on to the cars' so that the range covers both.
    if (panelparts::total(m_personValues) > 0 || panelparts::total(m_carValues) > 0)
        panelparts::countRange(m_personCarValueAxis, panelparts::maximum(m_carValues, panelparts::maximum(m_personValues)));
    else
        m_personCarValueAxis->setRange(0, 100);
    panelparts::styleAxes(m_alarmValueAxis, m_alarmDayAxis);
    panelparts::styleAxes(m_personCarValueAxis, m_personCarDayAxis);

    m_alarmChartView = new QChartView(m_alarmChart, m_chartArea);
    m_alarmChartView->setObjectName(QStringLiteral("alarmChartView"));
    m_alarmChartView->setRenderHint(QPainter::Antialiasing);
    m_personCarChartView = new QChartView(m_personCarChart, m_chartArea);
    m_personCarChartView->setObjectName(QStringLiteral("personCarChartView"));
    m_personCarChartView->setRenderHint(QPainter::Antialiasing);
    // Both views share one layout. A hidden widget takes no room in it, so the visible chart fills
    // the area.
    for (QChartView *view : {m_alarmChartView, m_personCarChartView}) {
        view->setStyleSheet(QStringLiteral("background:transparent;"));
        m_chartArea->layout()->addWidget(view);
    }
    m_alarmChartView->show();
    m_personCarChartView->hide();
    // The user may have chosen a chart before the first figures came, so the mode set by then
    // replaces the default visibility above.
    applyDisplayMode();
}

// Puts new figures into the existing sets and axes instead of rebuilding the charts, so views,
// hover connections and the current choice stay as they are.
void DayStatisticChart::refreshCharts()
{
    const long long alarmMost = panelparts::maximum(m_alarmValues);
    const long long personCarMost = panelparts::maximum(m_carValues, panelparts::maximum(m_personValues));
    panelparts::showValues(m_alarmSet, m_alarmValues);
    panelparts::showValues(m_personSet, m_personValues);
    panelparts::showValues(m_carSet, m_carValues);
    // A maximum of 0 leaves the axis as it was: after a peak of 40 and then only zeros, the range
    // for 40 remains instead of shrinking to nothing.
    if (alarmMost > 0)
        panelparts::countRange(m_alarmValueAxis, alarmMost);
    if (personCarMost > 0)
        panelparts::countRange(m_personCarValueAxis, personCarMost);
    // The labels follow the keys of every update, so a gap of several days
    // reads right, and "today" is the last.
    const QStringList labels = labelsOfKeys();
    // Both day axes are given the same labels wherever they are set, so comparing one of them is
    // enough; unchanged labels are not set again.
    if (labels != m_alarmDayAxis->categories()) {
        m_alarmDayAxis->setCategories(labels);
        m_personCarDayAxis->setCategories(labels);
    }
}

// Carries m_displayMode over to everything that displays it: 0 is the alarms, any other value
// persons and cars. Callers set the mode first and then call this, so the controls cannot disagree
// with the chart shown.
void DayStatisticChart::applyDisplayMode()
{
    const bool alarms = m_displayMode == 0;
    setSelectorText(alarms ? "TK_Alarm" : "TK_PersonCarFlow");
    m_switch->moveIndicator(!alarms);
    // There are no views before the first figures; the label, the indicator and the radio buttons
    // follow the choice even then.
    if (m_alarmChartView && m_personCarChartView) {
        m_alarmChartView->setVisible(alarms);
        m_personCarChartView->setVisible(!alarms);
        (alarms ? m_alarmChart : m_personCarChart)->update();
    }
    m_dropDownBox->setAlarmChecked(alarms);
    m_dropDownBox->setPersonCarChecked(!alarms);
    // Starts the interval again, so a chart picked by hand just before the timer was due still
    // stays for a full kSwitchMs.
    if (m_autoSwitch)
        m_switchTimer->start(kSwitchMs);
}

void DayStatisticChart::slotRadioButtonAlarmClicked()
{
    m_displayMode = 0;
    applyDisplayMode();
    m_dropDownBox->hide();
}

void DayStatisticChart::slotRadioButtonPersonCarClicked()
{
    m_displayMode = 1;
    applyDisplayMode();
    m_dropDownBox->hide();
}

void DayStatisticChart::slotDynamicSwitchClicked(bool isLeft)
{
    // The left side stands for the alarms. Going through the radio button slots also closes an
    // open drop-down box.
    if (isLeft)
        slotRadioButtonAlarmClicked();
    else
        slotRadioButtonPersonCarClicked();
}

void DayStatisticChart::slotSwitchChart()
{
    // Flips between 0 and 1; applyDisplayMode then restarts the timer while auto switch is on.
    m_displayMode = m_displayMode == 0 ? 1 : 0;
    applyDisplayMode();
}

void DayStatisticChart::slotCheckBoxAutoSwitchClicked(bool checked)
{
    // Stored as well as acted on, because updateStatistics, applyDisplayMode and
    // slotDynamicStateChanged each look at it before they touch the timer.
    m_autoSwitch = checked;
    if (checked)
        m_switchTimer->start(kSwitchMs);
    else
        m_switchTimer->stop();
    m_dropDownBox->hide();
}

void DayStatisticChart::slotDynamicStateChanged(bool state)
{
    // With auto switch off the timer must stay still; without this test a true state would start
    // it against the user's choice.
    if (!m_autoSwitch)
        return;
    if (state)
        m_switchTimer->start(kSwitchMs);
    else
        m_switchTimer->stop();
}

void DayStatisticChart::slotLabelSelectclicked(bool isCliked)
{
    if (isCliked) {
        m_dropDownBox->popUp(width(), m_labelSelect->geometry().bottom());
        // The focus has to be on the scroll area, since losing it is what makes eventFilter close
        // the box.
        m_dropDownBox->scrollArea()->setFocus();
    } else if (m_dropDownBox->scrollArea()->hasFocus()) {
        // The list still has the focus and stays open, so the label is put back into its clicked
        // state to match.
        m_labelSelect->setClickedState(true);
    } else {
        m_dropDownBox->hide();
    }
}

bool DayStatisticChart::eventFilter(QObject *watched, QEvent *event)
{
    // Losing the focus closes the box and releases the label, so that the next click on it counts
    // as opening. The event is consumed here.
    if (m_dropDownBox && watched == m_dropDownBox->scrollArea() && event->type() == QEvent::FocusOut) {
        m_dropDownBox->hide();
        m_labelSelect->setClickedState(false);
        return true;
    }
    return BaseWidget::eventFilter(watched, event);
}

void DayStatisticChart::slotResizeWidget()
{
    // Without an area there is no height to judge by, so visibility is left alone and nothing is
    // signalled.
    if (!m_state->area())
        return;
    const bool shown = m_state->areaHeight() >= kShownHeight;
    setVisible(shown);
    // The argument is true for hidden, the reverse of shown, and the signal goes out at each
    // check, even when nothing changed.
    emit sig_isWidgetHide(!shown);
}

void DayStatisticChart::resizeEvent(QResizeEvent *event)
{
    // The height is checked on the panel's own resizes too, not only when the page state reports
    // one.
    slotResizeWidget();
    BaseWidget::resizeEvent(event);
}

// Receives the hovers of both series: status is true when the pointer enters a bar and false when
// it leaves, and index is the bar's place in its set, so the same as the day's place on the axis.
void DayStatisticChart::slotBarSelected(bool status, int index, QBarSet *p_barSet)
{
    panelparts::showBarTip(this, m_tipLabel, "dayChartTip", status, index, p_barSet);
}
