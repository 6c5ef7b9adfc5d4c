#include "peoplecount/statistics/areapeoplestatistics.h"
#include "peoplecount/statistics/areapeoplestatistics_p.h"

// The area people-counting statistics page's form: its two tabs, built in code.

// ---- building ----

QWidget *AreaPeopleStatistics::Private::buildTrafficTab()
{
    tabTraffic = new QWidget;
    tabTraffic->setObjectName(QStringLiteral("tabTraffic"));
    auto *row = new QHBoxLayout(tabTraffic);
    auto *conditions = new QWidget;
    conditions->setObjectName(QStringLiteral("widgetTrafficCondition"));
    auto *c = new QVBoxLayout(conditions);
    c->setSpacing(12);
    const auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    labelTrafficStatisticalMethods = static_cast<QLabel *>(named(new QLabel, "labelTrafficStatisticalMethods"));
    comboBoxTrafficStatisticalMethods = static_cast<QComboBox *>(named(new QComboBox, "comboBoxTrafficStatisticalMethods"));
    labelTrafficDateTime = static_cast<QLabel *>(named(new QLabel, "labelTrafficDateTime"));
    dateEditTraffic = static_cast<QDateEdit *>(named(new QDateEdit, "dateEditTraffic"));
    labelTrafficStatisticalType = static_cast<QLabel *>(named(new QLabel, "labelTrafficStatisticalType"));
    comboBoxTrafficStatisticalType = static_cast<QComboBox *>(named(new QComboBox, "comboBoxTrafficStatisticalType"));
    labelTrafficDev = static_cast<QLabel *>(named(new QLabel, "labelTrafficDev"));
    comboBoxTrafficDev = static_cast<ZNComboBoxWithTree *>(named(new ZNComboBoxWithTree, "comboBoxTrafficDev"));
    treeViewTrafficDevs = static_cast<ZNTreeView *>(named(new ZNTreeView, "treeViewTrafficDevs"));
    comboBoxTrafficArea = static_cast<QComboBox *>(named(new QComboBox, "comboBoxTrafficArea"));
    pushButtonTrafficReset = static_cast<QPushButton *>(named(new QPushButton, "pushButtonTrafficReset"));
    pushButtonTrafficSearch = static_cast<QPushButton *>(named(new QPushButton, "pushButtonTrafficSearch"));
    dateEditTraffic->setMinimumHeight(30);
    dateEditTraffic->setCalendarPopup(true);
    dateEditTraffic->setCurrentSection(QDateTimeEdit::YearSection);
    comboBoxTrafficDev->hide();
    treeViewTrafficDevs->hide();
    treeViewTrafficDevs->setMinimumHeight(200);
    for (QWidget *w : std::initializer_list<QWidget *>{labelTrafficStatisticalMethods, comboBoxTrafficStatisticalMethods,
                                                       labelTrafficDateTime, dateEditTraffic, labelTrafficStatisticalType,
                                                       comboBoxTrafficStatisticalType, labelTrafficDev, comboBoxTrafficDev,
                                                       treeViewTrafficDevs, comboBoxTrafficArea})
        c->addWidget(w);
    c->addStretch(1);
    c->addWidget(pushButtonTrafficReset);
    c->addWidget(pushButtonTrafficSearch);
    line = static_cast<QFrame *>(named(new QFrame, "line"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedWidth(1);

    auto *result = new QWidget;
    auto *r = new QVBoxLayout(result);
    auto *buttons = new QHBoxLayout;
    pushButtonTrafficExport = static_cast<QPushButton *>(named(new QPushButton, "pushButtonTrafficExport"));
    QIcon exportIcon(QStringLiteral(":/images/home/common/common_16/export_16.png"));
    pushButtonTrafficExport->setIcon(exportIcon);
    pushButtonTrafficBar = areastats::viewButton("pushButtonTrafficBar", ":/images/home/charts/view_bar.png");
    pushButtonTrafficLine = areastats::viewButton("pushButtonTrafficLine", ":/images/home/charts/view_line.png");
    pushButtonTrafficTable = areastats::viewButton("pushButtonTrafficTable", ":/images/home/charts/view_table.png");
    buttons->addWidget(pushButtonTrafficExport);
    buttons->addStretch(1);
    buttons->addWidget(pushButtonTrafficBar);
    buttons->addWidget(pushButtonTrafficLine);
    buttons->addWidget(pushButtonTrafficTable);
    stackedWidgetTraffic = static_cast<QStackedWidget *>(named(new QStackedWidget, "stackedWidgetTraffic"));
    widgetTrafficBar = areastats::chartContainer("widgetTrafficBar");
    widgetTrafficLine = areastats::chartContainer("widgetTrafficLine");
    widgetTrafficTable = static_cast<ZNTableView *>(named(new ZNTableView, "widgetTrafficTable"));
    stackedWidgetTraffic->addWidget(widgetTrafficBar);
    stackedWidgetTraffic->addWidget(widgetTrafficLine);
    stackedWidgetTraffic->addWidget(widgetTrafficTable);
    r->addLayout(buttons);
    r->addWidget(stackedWidgetTraffic, 1);

    row->addWidget(conditions, 1);
    row->addWidget(line);
    row->addWidget(result, 6);
    return tabTraffic;
}

QWidget *AreaPeopleStatistics::Private::buildAreaTab()
{
    tabArea = new QWidget;
    tabArea->setObjectName(QStringLiteral("tabArea"));
    auto *row = new QHBoxLayout(tabArea);
    auto *conditions = new QWidget;
    conditions->setObjectName(QStringLiteral("widgetAreaCondition"));
    auto *c = new QVBoxLayout(conditions);
    c->setSpacing(12);
    const auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    labelAreaStatisticalContent = static_cast<QLabel *>(named(new QLabel, "labelAreaStatisticalContent"));
    comboBoxAreaStatisticalContent = static_cast<QComboBox *>(named(new QComboBox, "comboBoxAreaStatisticalContent"));
    labelAreaStatisticalMethods = static_cast<QLabel *>(named(new QLabel, "labelAreaStatisticalMethods"));
    comboBoxAreaStatisticalMethods = static_cast<QComboBox *>(named(new QComboBox, "comboBoxAreaStatisticalMethods"));
    labelAreaDateTime = static_cast<QLabel *>(named(new QLabel, "labelAreaDateTime"));
    dateEditArea = static_cast<QDateEdit *>(named(new QDateEdit, "dateEditArea"));
    labelAreaTimeQuantum = static_cast<QLabel *>(named(new QLabel, "labelAreaTimeQuantum"));
    timeEditTimeQuantumStart = static_cast<QTimeEdit *>(named(new QTimeEdit, "timeEditTimeQuantumStart"));
    label = static_cast<QLabel *>(named(new QLabel(QStringLiteral("~")), "label"));
    timeEditTimeQuantumEnd = static_cast<QTimeEdit *>(named(new QTimeEdit, "timeEditTimeQuantumEnd"));
    labelArea = static_cast<QLabel *>(named(new QLabel, "labelArea"));
    comboBoxArea = static_cast<QComboBox *>(named(new QComboBox, "comboBoxArea"));
    pushButtonAreaReset = static_cast<QPushButton *>(named(new QPushButton, "pushButtonAreaReset"));
    pushButtonAreaSearch = static_cast<QPushButton *>(named(new QPushButton, "pushButtonAreaSearch"));
    dateEditArea->setMinimumHeight(30);
    dateEditArea->setCalendarPopup(true);
    dateEditArea->setCurrentSection(QDateTimeEdit::YearSection);
    label->setAlignment(Qt::AlignCenter);
    for (QTimeEdit *t : {timeEditTimeQuantumStart, timeEditTimeQuantumEnd}) {
        t->setDisplayFormat(QStringLiteral("HH:mm"));
        t->setCurrentSection(QDateTimeEdit::HourSection);
    }
    timeEditTimeQuantumStart->setTime(QTime(0, 0));
    timeEditTimeQuantumEnd->setTime(QTime(12, 0));
    auto *quantum = new QHBoxLayout;
    quantum->addWidget(timeEditTimeQuantumStart, 1);
    quantum->addWidget(label);
    quantum->addWidget(timeEditTimeQuantumEnd, 1);
    for (QWidget *w : std::initializer_list<QWidget *>{labelAreaStatisticalContent, comboBoxAreaStatisticalContent,
                                                       labelAreaStatisticalMethods, comboBoxAreaStatisticalMethods,
                                                       labelAreaDateTime, dateEditArea, labelAreaTimeQuantum})
        c->addWidget(w);
    c->addLayout(quantum);
    c->addWidget(labelArea);
    c->addWidget(comboBoxArea);
    c->addStretch(1);
    c->addWidget(pushButtonAreaReset);
    c->addWidget(pushButtonAreaSearch);
    for (QWidget *w : std::initializer_list<QWidget *>{labelAreaTimeQuantum, timeEditTimeQuantumStart, label, timeEditTimeQuantumEnd})
        w->hide();
    line_2 = static_cast<QFrame *>(named(new QFrame, "line_2"));
    line_2->setFrameShape(QFrame::VLine);
    line_2->setFrameShadow(QFrame::Sunken);
    line_2->setFixedWidth(1);

    auto *result = new QWidget;
    auto *r = new QVBoxLayout(result);
    auto *buttons = new QHBoxLayout;
    pushButtonAreaExport = static_cast<QPushButton *>(named(new QPushButton, "pushButtonAreaExport"));
    QIcon exportIcon(QStringLiteral(":/images/home/common/common_16/export_16.png"));
    pushButtonAreaExport->setIcon(exportIcon);
    pushButtonAreaLine = areastats::viewButton("pushButtonAreaLine", ":/images/home/charts/view_line.png");
    pushButtonAreaTable = areastats::viewButton("pushButtonAreaTable", ":/images/home/charts/view_table.png");
    buttons->addWidget(pushButtonAreaExport);
    buttons->addStretch(1);
    buttons->addWidget(pushButtonAreaLine);
    buttons->addWidget(pushButtonAreaTable);
    stackedWidgetArea = static_cast<QStackedWidget *>(named(new QStackedWidget, "stackedWidgetArea"));
    widgetAreaLine = areastats::chartContainer("widgetAreaLine");
    widgetAreaTable = static_cast<ZNTableView *>(named(new ZNTableView, "widgetAreaTable"));
    stackedWidgetArea->addWidget(widgetAreaLine);
    stackedWidgetArea->addWidget(widgetAreaTable);
    r->addLayout(buttons);
    r->addWidget(stackedWidgetArea, 1);

    row->addWidget(conditions, 1);
    row->addWidget(line_2);
    row->addWidget(result, 6);
    return tabArea;
}

void AreaPeopleStatistics::Private::build()
{
    q->resize(1015, 521);
    auto *l = new QVBoxLayout(q);
    l->setContentsMargins(0, 0, 0, 0);
    tabWidget = new QTabWidget(q);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabWidget->addTab(buildTrafficTab(), QString());
    tabWidget->addTab(buildAreaTab(), QString());
    tabWidget->setCurrentIndex(0);
    l->addWidget(tabWidget);
    loading = new ZNLoaddingWidget(q, true);

    connect(comboBoxTrafficStatisticalType, qOverload<int>(&QComboBox::currentIndexChanged), q, [this] { typeChanged(); });
    connect(comboBoxTrafficStatisticalMethods, qOverload<int>(&QComboBox::currentIndexChanged), q, [this] { methodChanged(0); });
    connect(comboBoxAreaStatisticalMethods, qOverload<int>(&QComboBox::currentIndexChanged), q, [this] { methodChanged(1); });
    connect(pushButtonTrafficSearch, &QPushButton::clicked, q, &AreaPeopleStatistics::on_pushButtonTrafficSearch_clicked);
    connect(pushButtonAreaSearch, &QPushButton::clicked, q, &AreaPeopleStatistics::on_pushButtonAreaSearch_clicked);
    connect(pushButtonTrafficExport, &QPushButton::clicked, q, &AreaPeopleStatistics::on_pushButtonTrafficExport_clicked);
    connect(pushButtonAreaExport, &QPushButton::clicked, q, &AreaPeopleStatistics::on_pushButtonAreaExport_clicked);
    connect(pushButtonTrafficReset, &QPushButton::clicked, q, &AreaPeopleStatistics::on_pushButtonTrafficReset_clicked);
    connect(pushButtonAreaReset, &QPushButton::clicked, q, &AreaPeopleStatistics::on_pushButtonAreaReset_clicked);
    connect(pushButtonTrafficBar, &QPushButton::clicked, q, [this] { stackedWidgetTraffic->setCurrentIndex(0); });
    connect(pushButtonTrafficLine, &QPushButton::clicked, q, [this] { stackedWidgetTraffic->setCurrentIndex(1); });
    connect(pushButtonTrafficTable, &QPushButton::clicked, q, [this] { stackedWidgetTraffic->setCurrentIndex(2); });
    connect(pushButtonAreaLine, &QPushButton::clicked, q, [this] { stackedWidgetArea->setCurrentIndex(0); });
    connect(pushButtonAreaTable, &QPushButton::clicked, q, [this] { stackedWidgetArea->setCurrentIndex(1); });
    connect(timeEditTimeQuantumStart, &QTimeEdit::editingFinished, q, [this] {
        timeEditTimeQuantumStart->setTime(rules::roundQuantumStart(timeEditTimeQuantumStart->time()));
        if (timeEditTimeQuantumEnd->time() < timeEditTimeQuantumStart->time())
            timeEditTimeQuantumEnd->setTime(timeEditTimeQuantumStart->time());
    });
    connect(timeEditTimeQuantumEnd, &QTimeEdit::editingFinished, q, [this] {
        timeEditTimeQuantumEnd->setTime(rules::roundQuantumEnd(timeEditTimeQuantumEnd->time()));
        if (timeEditTimeQuantumStart->time() > timeEditTimeQuantumEnd->time())
            timeEditTimeQuantumStart->setTime(timeEditTimeQuantumEnd->time());
    });
}
