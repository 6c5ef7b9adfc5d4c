// The chart tab's frame: form, per-type set-up, search, first load and
// reload of the charts, paging, the drill-down timer and the life cycle.

#include "statistics/basicchart.h"

#include "ui_basicchart.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/snapdetailtypenames.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/charts/znchartcallout.h"
#include "clientlib/charts/znchartview.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/zntreeview.h"
#include "clientlib/statistics/daxclientstatisticsmanager.h"
#include "clientlib/core/clientrequest.h"
#include "common/zncalendarwidget.h"
#include "statistics/models/overtempchannelmodel.h"
#include "statistics/services/statisticsqueryservice.h"
#include "statistics/statisticsresources.h"

#include <QtCharts/QAbstractSeries>
#include <QtCharts/QChart>
#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtWidgets/QAction>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

using namespace QtCharts;

// Leaves out the set-up that depends on the type: setServiceType() hides the unused parts and
// picks the first granularity. initForm() is virtual, but called from a constructor it runs this
// class's version, not a subclass's.
BasicChart::BasicChart(QWidget *parent, int type) : BaseWidget(parent), ui(new Ui::BasicChart), serviceType(type)
{
    StatisticsResources::init();
    // setupUi() also connects the on_..._clicked slots by the object names in the form, so
    // renaming a button there or its slot here silently breaks the link.
    ui->setupUi(this);
    initForm();
}

BasicChart::~BasicChart()
{
    // Nothing answers a tab being destroyed.
    m_service->cancel();
    // Frees only the struct of pointers. The form's widgets are children of the tab and go with it
    // in the base destructor, as does m_service, which is therefore still alive for the cancel
    // above.
    delete ui;
}

// Runs once, from the constructor. The order matters: the form gets its first values before the
// signals that start a search are connected.
void BasicChart::initForm()
{
    ui->lineEdit->setReadOnly(true);
    ui->lineEdit->installEventFilter(this);
    QAction *calendarAction = ui->lineEdit->addAction(QIcon(QStringLiteral(":/images/other_svg/calendar.svg")),
                                                      QLineEdit::TrailingPosition);
    connect(calendarAction, &QAction::triggered, this, &BasicChart::showZNCalendarWidget);

    m_service = new StatisticsQueryService(this);
    m_loading = new ZNLoaddingWidget(this, false);
    m_channelTable = new OverTempChannelModel(this);

    calendarWidget = new ZNCalendarWidget(this);
    // Mode 3 is QueryByHour, the value queryType starts with, so the calendar and the first query
    // agree on the granularity.
    calendarWidget->setSelectMode(3);
    connect(calendarWidget, &ZNCalendarWidget::signalDataTimeChanged, this, &BasicChart::slotCalendarChanged);

    ClientSession::getCurUserInfo(curUser);
    // The first range is today from midnight up to now, by hour.
    slotDataTimeChanged(QDateTime(QDate::currentDate(), QTime(0, 0, 0)), QDateTime::currentDateTime(), queryType);

    ui->pushButtonAsc->setToolTip(AppLanguageTr::translate("TK_AscMode"));
    ui->pushButtonDesc->setToolTip(AppLanguageTr::translate("TK_DescMode"));

    // The item data (1, 2, 3) is the scope's value, while retranslateUi() rewrites the texts by
    // index (0, 1, 2). Keep the order the same in both places. Index 1, the entry with value 2, is
    // the default.
    ui->comboBoxOrgType->addItem(AppLanguageTr::translate("TK_LowSum"), 1);
    ui->comboBoxOrgType->addItem(AppLanguageTr::translate("TK_AllSum"), 2);
    ui->comboBoxOrgType->addItem(AppLanguageTr::translate("TK_OnlyCurrent"), 3);
    ui->comboBoxOrgType->setCurrentIndex(1);

    ui->carRadio->setText(AppLanguageTr::translate("TK_Vehicle"));
    ui->personRadio->setText(AppLanguageTr::translate("TK_Pedestrian"));

    connect(SessionDevices::notices(), &SessionDeviceNotices::signalOrgaInfoChanged, this,
            [this] { slotOrgaInfoLoad(); });
    // Connected only now, because adding the first entry to a combo box already emits
    // currentTextChanged. textChanged also fires for setText(), so a range written into the
    // read-only field by code starts a search too.
    connect(ui->lineEdit, &QLineEdit::textChanged, this, &BasicChart::slotSearch);
    connect(ui->comboBox, &QComboBox::currentTextChanged, this, &BasicChart::slotSearch);
    connect(ui->comboBoxOrgType, &QComboBox::currentTextChanged, this, &BasicChart::slotSearch);

    // A repeating timer, not a single shot: slotTimerReq() has to stop it after each run.
    hoverTimer = new QTimer(this);
    connect(hoverTimer, &QTimer::timeout, this, &BasicChart::slotTimerReq);

    callout = std::make_unique<ZNChartCallout>(this);
    calloutFormat = QStringLiteral("<p>&nbsp; %1 <br/><br/>                        &nbsp;  <img src=\":/images/home/charts/nav_dot.png\" width=\"5\" height=\"5\"> %2 &nbsp; %3 </p>");

    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    ui->carRadio->setCheckable(true);
    ui->personRadio->setCheckable(true);
    group->addButton(ui->carRadio);
    group->addButton(ui->personRadio);
    // setChecked() does not emit buttonClicked, so choosing the default here does not switch the
    // doughnut.
    ui->carRadio->setChecked(true);
    connect(group, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this, &BasicChart::slot_switchPieChart);

    m_curves.names = QStringList{AppLanguageTr::translate("TK_Vehicle"), AppLanguageTr::translate("TK_Pedestrian")};

    AppStyleHelper::updateWidgetStyle(ui->pushButtonExport, 1);
    // The granularity buttons are as wide as their words with a little room;
    // the sort buttons are narrow icons without padding.
    // The current granularity and sort direction carry "highlight".
    ui->widgetBarTitle->setStyleSheet(QssFormatHelper::getInstance()->formatQss(QStringLiteral(
            "QPushButton#pushButtonMonth, QPushButton#pushButtonDay, QPushButton#pushButtonHour"
            " { padding: 0px 6px; min-width: 0px; }"
            " QPushButton#pushButtonAsc, QPushButton#pushButtonDesc { padding: 0px; min-width: 0px; }"
            " QPushButton[highlight=\"true\"] { color: $word_color_4; border-color: $border_color_3; }")));
    translateTexts();
}

// Shared by initForm() and retranslateUi(), so everything in it must bear being run again on a
// form in use.
void BasicChart::translateTexts()
{
    ui->carRadio->setText(AppLanguageTr::translate("TK_Vehicle"));
    ui->personRadio->setText(AppLanguageTr::translate("TK_Pedestrian"));
    ui->pushButtonExport->setText(AppLanguageTr::translate("TK_Export"));
    ui->pushButtonMonth->setText(AppLanguageTr::translate("TK_ByMonth"));
    ui->pushButtonDay->setText(AppLanguageTr::translate("TK_ByDay"));
    ui->pushButtonHour->setText(AppLanguageTr::translate("TK_ByHour"));
    // The form's widths suit the shortest words; a longer translation widens
    // its button (text and padding, in the font the sheet gives) instead of
    // being clipped.
    for (QPushButton *b : {ui->pushButtonMonth, ui->pushButtonDay, ui->pushButtonHour}) {
        b->setMinimumWidth(45);
        b->setMaximumWidth(QWIDGETSIZE_MAX);
        b->setSizePolicy(QSizePolicy::Minimum, b->sizePolicy().verticalPolicy());
    }
    ui->labelSort->setText(AppLanguageTr::translate("TK_sort"));
}

// The set-up below runs even when the type is the one the constructor was given; only the
// assignment and the log line depend on a change.
void BasicChart::setServiceType(int type)
{
    if (type != serviceType) {
        serviceType = type;
        qDebug() << "setServiceType type:" << type;
    }
    if (serviceType == 3 || serviceType == 4)
        ui->widgetPie->hide();
    if (serviceType == 2 || serviceType == 4 || serviceType == 6 || serviceType == 8 || serviceType == 9)
        ui->comboBoxOrgType->hide();
    // Types 5 and 6 have no hourly granularity, so they start by day. The others start by hour.
    // The click handlers are called directly, as if the button had been pressed.
    if (serviceType == 5 || serviceType == 6) {
        ui->pushButtonHour->hide();
        on_pushButtonDay_clicked();
    } else {
        on_pushButtonHour_clicked();
    }
    // Only types 7 and 8 switch between vehicles and pedestrians. Type 9 also draws grouped bars
    // but has no such choice.
    const bool traffic = serviceType == 7 || serviceType == 8;
    ui->carRadio->setVisible(traffic);
    ui->personRadio->setVisible(traffic);
}

// Sets the dynamic property that the style sheet from initForm() selects on. A button that never
// had the property reads as false, so switching it off returns at once.
void BasicChart::setButtonHighlight(QWidget *button, bool on)
{
    // Polishing again is costly and every search passes here.
    if (!button || button->property("highlight").toBool() == on)
        return;
    button->setProperty("highlight", on);
    // Qt does not evaluate property selectors again when a property changes. Without this pair the
    // button would keep its old colours.
    style()->unpolish(button);
    style()->polish(button);
    button->update();
}

// Takes a translation key, not a finished text, and appends the words for the request's error
// code.
void BasicChart::showFailure(const QString &key, int level, int code)
{
    setTips(AppLanguageTr::translate(key) + ClientRequestError(code).text(), level);
}

// --- search

void BasicChart::slotSearch()
{
    // With an empty combo box there is nothing to query. This makes signals that arrive before the
    // organisations are loaded do nothing, without a message.
    if (!comboDataExists())
        return;
    // The answer comes to applySearch.
    if (getChartData() == NoOrganisation)
        setTips(AppLanguageTr::translate("TK_orgNotExist"), 2);
}

bool BasicChart::comboDataExists() const
{
    return ui->comboBox->count() > 0;
}

// Draws the current lists. The first call builds the views, their layouts and the overlays; later
// calls keep all of these and only exchange the charts inside them.
void BasicChart::loadChart()
{
    qDebug() << "BasicChart::loadChart";
    if (!barDataList.isEmpty())
        selectedBarName = barDataList.first().first;
    // Three independent traits of the type. Type 8, for instance, is grouped and has a doughnut
    // but no pages; type 4 is paged and has neither grouped bars nor a doughnut.
    const bool grouped = serviceType >= 7 && serviceType <= 9;
    const bool paged = serviceType == 2 || serviceType == 4 || serviceType == 6;
    const bool withPie = serviceType != 3 && serviceType != 4;
    // The view list doubles as the mark of a first load: it is filled in this branch, so the
    // widgets below are made only once.
    if (chartViewList.isEmpty()) {
        qDebug() << "BasicChart::loadChart  frist loadcharts";
        barChartView = new ZNChartView(grouped ? createGroupedBarChart() : createBarChart(), ui->widgetBarChart);
        barChartView->setObjectName(QStringLiteral("barChartView"));
        chartViewList.append(barChartView);
        auto *barOuter = new QVBoxLayout(ui->widgetBarChart);
        barOuter->setContentsMargins(0, 0, 0, 0);
        auto *barRow = new QHBoxLayout;
        barOuter->addLayout(barRow);
        // The other types never get these buttons, so code elsewhere must test both pointers. They
        // stay hidden until updateChartOverlays() compares the current page with the total.
        if (paged) {
            pushButtonPrevious = new QPushButton(ui->widgetBarChart);
            pushButtonPrevious->setObjectName(QStringLiteral("pushButtonPrevious"));
            pushButtonPrevious->setFixedSize(48, 64);
            pushButtonPrevious->setIcon(QIcon(QStringLiteral(":/images/statistics/page_previous.svg")));
            pushButtonPrevious->setIconSize(QSize(24, 48));
            pushButtonPrevious->setFlat(true);
            pushButtonPrevious->setToolTip(AppLanguageTr::translate("TK_PreviousPage"));
            pushButtonPrevious->hide();
            pushButtonNext = new QPushButton(ui->widgetBarChart);
            pushButtonNext->setObjectName(QStringLiteral("pushButtonNext"));
            pushButtonNext->setFixedSize(48, 64);
            pushButtonNext->setIcon(QIcon(QStringLiteral(":/images/statistics/page_next.svg")));
            pushButtonNext->setIconSize(QSize(24, 48));
            pushButtonNext->setFlat(true);
            pushButtonNext->setToolTip(AppLanguageTr::translate("TK_NextPage"));
            pushButtonNext->hide();
            connect(pushButtonPrevious, &QPushButton::clicked, this, &BasicChart::slotPrevious);
            connect(pushButtonNext, &QPushButton::clicked, this, &BasicChart::slotNext);
            barRow->addWidget(pushButtonPrevious, 1);
            barRow->addWidget(barChartView, 20);
            barRow->addWidget(pushButtonNext, 1);
        } else {
            barRow->addWidget(barChartView);
        }

        lineChartView = new ZNChartView(grouped ? createDoubleLineChart() : createLineChart(), ui->widgetLineChart);
        lineChartView->setObjectName(QStringLiteral("lineChartView"));
        chartViewList.append(lineChartView);
        auto *lineLayout = new QVBoxLayout(ui->widgetLineChart);
        lineLayout->setContentsMargins(0, 0, 0, 0);
        lineLayout->addWidget(lineChartView);

        if (withPie) {
            pieChartView = new ZNChartView(createPieChart(), ui->widgetPieChart);
            pieChartView->setObjectName(QStringLiteral("pieChartView"));
            chartViewList.append(pieChartView);
            // The total floats over the chart without a layout, so placePieTotal() moves it by
            // hand. It lets mouse events through, or it would block hovering over the chart
            // beneath it.
            if (!labelPiecount) {
                labelPiecount = new QLabel(pieChartView);
                labelPiecount->setObjectName(QStringLiteral("labelPiecount"));
                labelPiecount->setAttribute(Qt::WA_TransparentForMouseEvents);
                labelPiecount->hide();
            }
            auto *pieLayout = new QHBoxLayout(ui->widgetPieChart);
            pieLayout->setContentsMargins(0, 0, 0, 0);
            pieLayout->setSpacing(0);
            // The chart has the stretch and the legend has none, so spare width goes to the chart,
            // which keeps at least 160 pixels.
            pieChartView->setMinimumWidth(160);
            pieLayout->addWidget(pieChartView, 1);
            pieLayout->addWidget(pieLegend);
        }
        if (!comboBoxPie) {
            // Types without a doughnut give it no parent and never show it;
            // the tab owns it then.
            comboBoxPie = new QComboBox(pieChartView ? ui->widgetPieChart : static_cast<QWidget *>(this));
            comboBoxPie->setObjectName(QStringLiteral("comboBoxPie"));
            comboBoxPie->setFixedWidth(150);
            comboBoxPie->hide();
            // activated comes only from a choice by the user. With currentIndexChanged, every
            // refill in fillComboBoxPie() would run the switch as well.
            connect(comboBoxPie, QOverload<int>::of(&QComboBox::activated), this, &BasicChart::slot_switchPieType);
        }
        // Belongs to the first load only. The views outlive their charts, and connecting again on
        // a reload would make each slot run twice.
        connectChartSignals();
    } else {
        qDebug() << "BasicChart::loadChart reloadcharts";
        replaceChart(barChartView, grouped ? createGroupedBarChart() : createBarChart());
        // The queued redraw runs after this function has returned, so it already sees the doughnut
        // that fillComboBoxPie() may choose below.
        scheduleLineAndPie();
        // With no bars the combo box keeps its entries and nothing is restyled here, but the line
        // and doughnut redraw queued above still takes place.
        if (barDataList.isEmpty()) {
            qDebug() << "BasicChart::loadChart  barDataList is empty";
            return;
        }
    }
    fillComboBoxPie();
    restyleCharts();
}

// The line and the doughnut follow on the next turn of the event loop:
// building all three charts in one go would hold the window for their sum.
void BasicChart::scheduleLineAndPie()
{
    // Several calls within one turn of the event loop end in a single redraw.
    if (m_lineAndPieDue)
        return;
    m_lineAndPieDue = true;
    // The tab is the timer's context, so the call is dropped if the tab is destroyed first. The
    // flag is cleared before the redraw, so a request made during it is queued again rather than
    // lost.
    QTimer::singleShot(0, this, [this] {
        m_lineAndPieDue = false;
        reloadLineAndPieChart();
    });
}

// Refills the doughnut's switch for the current type. The item data tells the entries apart;
// retranslateUi() relies on it to rename them in place.
void BasicChart::fillComboBoxPie()
{
    if (!comboBoxPie)
        return;
    if (serviceType == 7 || serviceType == 8) {
        const int kind = detailTarget();
        comboBoxPie->clear();
        // Without an entry for this kind the combo box stays empty. With an entry that has no
        // details, m_pie is left as it was, though the major types are still listed. Otherwise
        // m_pie takes the first major type, and the first item is selected below.
        if (m_pieSources.details.contains(kind)) {
            if (m_pieSources.hasDetails(kind))
                m_pie = ChartDoughnut::byMajorType(m_pieSources.details.value(kind), m_pieSources.firstMajorType(kind));
            for (int major : m_pieSources.majorTypes(kind))
                comboBoxPie->addItem(SnapDetailTypeNames::getSnapDetailMajorTypeName(major), major);
            if (comboBoxPie->count() > 0)
                comboBoxPie->setCurrentIndex(0);
        }
    } else if (serviceType == 5) {
        // Type 5 returns to the first entry on every refill, unlike type 9 below, which keeps the
        // user's choice.
        comboBoxPie->clear();
        comboBoxPie->addItem(AppLanguageTr::translate("TK_ByEtiology"), 2);
        comboBoxPie->addItem(AppLanguageTr::translate("TK_ByNumber"), 1);
        comboBoxPie->setCurrentIndex(0);
    } else if (serviceType == 9) {
        // Has to be read before clear(), which sets the index to -1. A chosen 1 is restored as 1;
        // the -1 of a combo box not filled before becomes 0.
        const int remembered = comboBoxPie->currentIndex();
        comboBoxPie->clear();
        comboBoxPie->addItem(AppLanguageTr::translate("TK_ByTemperature"), 1);
        comboBoxPie->addItem(AppLanguageTr::translate("TK_ByMask"), 2);
        comboBoxPie->setCurrentIndex(remembered == 0 || remembered == 1 ? remembered : 0);
    }
}

void BasicChart::connectChartSignals()
{
    // The tab listens to its own signal: slotTimerReq() emits it, and the slot then drills into
    // the bar.
    connect(this, &BasicChart::barSetChanged, this, &BasicChart::slotBarSetChanged);
    // The cast holds because loadChart() puts nothing but ZNChartView objects into this list. A
    // view of another class must not be added.
    for (QChartView *view : qAsConst(chartViewList))
        connect(static_cast<ZNChartView *>(view), &ZNChartView::mouseMoved, this, &BasicChart::slotRecvMouseMove);
}

// The flag governs antialiasing alone; animation and the transparent background are set either
// way. These settings belong partly to the chart, so they must be applied again after a chart has
// been replaced.
void BasicChart::setChartViewStyle(bool on)
{
    const QString transparent = QStringLiteral("background: transparent;");
    for (QChartView *view : qAsConst(chartViewList)) {
        view->setRenderHint(QPainter::Antialiasing, on);
        view->chart()->setAnimationOptions(QChart::SeriesAnimations);
        view->chart()->setBackgroundBrush(Qt::transparent);
        // A style sheet set again restyles the whole view: only the first time.
        if (view->styleSheet() != transparent)
            view->setStyleSheet(transparent);
    }
}

// The palette goes on the tab, so the charts read it without changing the
// colours of the rest of the window.
void BasicChart::applyChartPalette()
{
    // Starts from the current palette, so roles other than these two keep their colours.
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QColor(0x19, 0x1a, 0x1e));
    pal.setBrush(QPalette::All, QPalette::WindowText, QColor(0xd6, 0xd6, 0xd6));
    // Comparing palettes looks at the brushes but not at which of them were set explicitly. The
    // resolve masks tell whether equal colours are merely inherited. Setting the palette only on a
    // difference spares the tab and its children a needless palette change.
    if (pal != palette() || pal.resolve() != palette().resolve())
        setPalette(pal);
}

// The total in the doughnut's hole, wherever the legend beside it left the
// chart's plot area.
void BasicChart::placePieTotal()
{
    // isVisible() is also false while the tab itself is hidden, so the label is not moved then.
    // doAfterWidgetShow() calls updateChartOverlays() to catch up.
    if (!labelPiecount || !pieChartView || !labelPiecount->isVisible())
        return;
    // The chart fills its view from the view's corner (QChartView keeps the
    // two the same size), so its plot area is in the view's coordinates.
    const QPointF hole = pieChartView->chart()->plotArea().center();
    // Centres the label on the hole: with the centre at (200, 150) and a label of 80 by 40, its
    // corner goes to (160, 130).
    labelPiecount->move(int(hole.x()) - labelPiecount->width() / 2, int(hole.y()) - labelPiecount->height() / 2);
}

// Brings the parts laid over or beside the charts up to date: page buttons, total and doughnut
// switch. It can be called before the first load, when these pointers are still null.
void BasicChart::updateChartOverlays()
{
    if (pushButtonNext && pushButtonPrevious) {
        // On page 1 of 3 only the next button shows, on page 3 only the previous one, and with a
        // single page neither.
        pushButtonNext->setVisible(curPage < totalPage);
        pushButtonPrevious->setVisible(curPage > 1);
    }
    if (labelPiecount) {
        const long long sum = m_pie.total();
        if (sum < 1) {
            labelPiecount->hide();
        } else {
            // Totals below a million are written in full, so 999999 stays as it is, while 1234567
            // becomes 1.23 followed by the translated word.
            const QString value = sum < 1000000
                    ? QString::number(sum)
                    : QString::number(double(sum) / 1000000.0, 'f', 2) + AppLanguageTr::translate("TK_Million");
            // The font sizes grow with the pie area, in whole pixels. At 300 by 500 the sum is
            // 800, which gives 800 / 100 / 2 + 9 = 13 for the caption and 800 / 100 + 9 = 17 for
            // the number.
            const int h = ui->widgetPie->height();
            const int w = ui->widgetPie->width();
            const QString word = QssFormatHelper::getInstance()->findColorStrByKey(QStringLiteral("$word_color_2"));
            QColor faded(word);
            faded.setAlphaF(0.7);
            const QString fadedText = QStringLiteral("rgba(%1,%2,%3,0.7)").arg(faded.red()).arg(faded.green()).arg(faded.blue());
            labelPiecount->setText(
                    QStringLiteral("<html><head><style>#f{font-size:%1px; color:%2; white-space:pre;line-height:15px;}"
                                   "font{ font-size:%3px; color:%4; white-space:pre; line-height:15px;font-weight:bold}</style></head>"
                                   "<body><font id=\"f\"> %5</font><br></br><br></br><font> %6</font></body></html>")
                            .arg((h + w) / 100 / 2 + 9)
                            .arg(fadedText)
                            .arg((h + w) / 100 + 9)
                            .arg(word)
                            .arg(AppLanguageTr::translate("TK_PageTotalSize").toHtmlEscaped())
                            .arg(value));
            // The order matters: placePieTotal() ignores a hidden label and centres by its size,
            // so the label must be shown and fitted to its new text first.
            labelPiecount->show();
            labelPiecount->adjustSize();
            placePieTotal();
        }
    }
    if (comboBoxPie) {
        const bool shown = serviceType == 5 || serviceType == 7 || serviceType == 8 || serviceType == 9;
        comboBoxPie->setVisible(shown && pieChartView);
        if (shown) {
            // The switch is in no layout. It sits at x = 450 if there is room, otherwise 8 pixels
            // from the right edge, and never left of 0. Being 150 wide, it goes to 450 in a width
            // of 700, to 342 in 500 and to 0 in 100.
            comboBoxPie->move(qMax(0, qMin(450, ui->widgetPieChart->width() - comboBoxPie->width() - 8)), 28);
            // It shares its parent with the chart view, which could otherwise cover it.
            comboBoxPie->raise();
        }
    }
}

// --- paging

void BasicChart::setPageInfo(int total, int curpage)
{
    // A negative number in either argument leaves both values unchanged. Zero is accepted.
    if (total >= 0 && curpage >= 0) {
        totalPage = total;
        curPage = curpage;
    }
    qDebug() << "BasicChart::setPageInfo" << "total" << total << "curpage " << curpage;
}

void BasicChart::slotNext()
{
    // The page is not part of ChartQueryCondition, so turning it does not count as a changed
    // query, which would reset the paging.
    if (curPage < totalPage) {
        ++curPage;
        slotSearch();
    }
}

void BasicChart::slotPrevious()
{
    if (curPage > 1) {
        --curPage;
        slotSearch();
    }
}

// --- drill-down timer

void BasicChart::slotTimerReq()
{
    // The name goes out as a non-const reference, so a directly connected slot works on the member
    // itself, not on a copy.
    if (!selectedBarName.isEmpty())
        Q_EMIT barSetChanged(selectedBarName);
    // Ends the repeating timer, so one hover leads to one drill-down. The directly connected slot
    // has already run by now; a timer it started again would be stopped here too.
    hoverTimer->stop();
}

// --- life cycle

void BasicChart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // These types have no doughnut. Going on would show the area that setServiceType() has hidden.
    if (serviceType == 3 || serviceType == 4)
        return;
    // One short side is enough to hide the area: 1200 by 599 hides it, 1000 by 600 shows it.
    if (height() < 600 || width() < 1000) {
        ui->widgetPie->hide();
    } else {
        ui->widgetPie->show();
        // The total's font and the switch's position are computed from widget sizes, so they have
        // to be worked out again.
        updateChartOverlays();
    }
}

void BasicChart::retranslateUi()
{
    translateTexts();
    refreshOrgaTree();
    ui->labelBarChartTitle->setText(getChartTitle(ui->labelBarChartTitle));
    ui->labelPieChartTitle->setText(getChartTitle(ui->labelPieChartTitle));
    ui->labelLineChartTitle->setText(getChartTitle(ui->labelLineChartTitle));
    ui->comboBoxOrgType->setItemText(0, AppLanguageTr::translate("TK_LowSum"));
    ui->comboBoxOrgType->setItemText(1, AppLanguageTr::translate("TK_AllSum"));
    ui->comboBoxOrgType->setItemText(2, AppLanguageTr::translate("TK_OnlyCurrent"));
    ui->pushButtonAsc->setToolTip(AppLanguageTr::translate("TK_AscMode"));
    ui->pushButtonDesc->setToolTip(AppLanguageTr::translate("TK_DescMode"));
    // Renames the entries through their data instead of refilling the combo box, so the current
    // choice survives a change of language.
    if (comboBoxPie) {
        for (int i = 0; i < comboBoxPie->count(); ++i) {
            const int data = comboBoxPie->itemData(i).toInt();
            if (serviceType == 7 || serviceType == 8)
                comboBoxPie->setItemText(i, SnapDetailTypeNames::getSnapDetailMajorTypeName(data));
            else if (serviceType == 5)
                comboBoxPie->setItemText(i, AppLanguageTr::translate(data == 2 ? "TK_ByEtiology" : "TK_ByNumber"));
            else if (serviceType == 9)
                comboBoxPie->setItemText(i, AppLanguageTr::translate(data == 1 ? "TK_ByTemperature" : "TK_ByMask"));
        }
    }
    if (pushButtonPrevious)
        pushButtonPrevious->setToolTip(AppLanguageTr::translate("TK_PreviousPage"));
    if (pushButtonNext)
        pushButtonNext->setToolTip(AppLanguageTr::translate("TK_NextPage"));
    // A new search has the charts drawn again with the new words. The overlays are refreshed at
    // once from the data at hand, without waiting for the answer.
    if (slotOrgaInfoLoad()) {
        slotSearch();
        updateChartOverlays();
    }
}

// Each showing queries again, so a tab coming back does not rest on its earlier answer.
void BasicChart::doAfterWidgetShow()
{
    qDebug() << "BasicChart::doAfterWidgetShow Type" << serviceType;
    if (slotOrgaInfoLoad()) {
        slotSearch();
        updateChartOverlays();
        // Acts like a click on the descending button each time the tab is shown, whatever sort was
        // picked before.
        on_pushButtonDesc_clicked();
    }
}

// Cancels nothing: a search still under way can be answered while the tab is hidden.
void BasicChart::doAfterWidgetHide()
{
    qDebug() << "BasicChart::doAfterWidgetHide Type" << serviceType;
}
