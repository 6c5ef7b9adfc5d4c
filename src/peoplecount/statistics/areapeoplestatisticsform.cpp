// The area people-counting statistics page's form: its two tabs, built in code.

#include "peoplecount/statistics/areapeoplestatisticsform.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/zntreeview.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>

namespace areastatsform {

// Makes an icon-only button of fixed size, so retranslate() has no caption to set on it. The
// button has no parent yet; it gets one when the layout it is put in is installed on a widget.
QPushButton *viewButton(const char *name, const char *icon)
{
    auto *b = new QPushButton;
    b->setObjectName(QLatin1String(name));
    b->setIcon(QIcon(QLatin1String(icon)));
    b->setFixedSize(30, 30);
    return b;
}

// Makes an empty named widget that already has a layout. AreaStatisticsCharts adds its view
// through layout()->addWidget() on the widgets it is given, so a container without a layout would
// give it a null pointer there.
QWidget *chartContainer(const char *name)
{
    auto *w = new QWidget;
    w->setObjectName(QLatin1String(name));
    auto *l = new QVBoxLayout(w);
    // Without margins the view added later fills the container up to its edges.
    l->setContentsMargins(0, 0, 0, 0);
    return w;
}

} // namespace areastatsform

// Builds the first tab: the conditions on the left, a thin line, and the results on the right. The
// widgets are created without parents and the layouts adopt them. The returned page has no parent
// either until build() hands it to the tab widget, which takes ownership.
QWidget *AreaPeopleStatisticsForm::buildTrafficTab()
{
    tabTraffic = new QWidget;
    tabTraffic->setObjectName(QStringLiteral("tabTraffic"));
    auto *row = new QHBoxLayout(tabTraffic);
    auto *conditions = new QWidget;
    conditions->setObjectName(QStringLiteral("widgetTrafficCondition"));
    auto *c = new QVBoxLayout(conditions);
    c->setSpacing(12);
    // Sets the object name and hands the same widget back as a plain QWidget pointer, so creating,
    // naming and storing fit in one statement. The static_cast at each use holds because the type
    // cast to is the one created in the same expression; change both together.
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
    // Stepping with the arrow keys or the wheel starts on the year until another section is
    // selected.
    dateEditTraffic->setCurrentSection(QDateTimeEdit::YearSection);
    // The device box, the device tree and the area box share the one caption labelTrafficDev. Only
    // the area box is left visible here. An explicit hide() also lasts when the tab itself is
    // shown, so the other two stay hidden until something shows them.
    comboBoxTrafficDev->hide();
    treeViewTrafficDevs->hide();
    treeViewTrafficDevs->setMinimumHeight(200);
    // The order of this list is the order from top to bottom in the column. The element type is
    // spelled out because the pointers have different widget types, from which a braced list could
    // not deduce a common one.
    for (QWidget *w : std::initializer_list<QWidget *>{labelTrafficStatisticalMethods, comboBoxTrafficStatisticalMethods,
                                                       labelTrafficDateTime, dateEditTraffic, labelTrafficStatisticalType,
                                                       comboBoxTrafficStatisticalType, labelTrafficDev, comboBoxTrafficDev,
                                                       treeViewTrafficDevs, comboBoxTrafficArea})
        c->addWidget(w);
    // The stretch takes up the spare height, which keeps the conditions at the top and the two
    // buttons at the bottom.
    c->addStretch(1);
    c->addWidget(pushButtonTrafficReset);
    c->addWidget(pushButtonTrafficSearch);
    // Separates conditions and results; the fixed width stops the layout from widening it.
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
    pushButtonTrafficBar = areastatsform::viewButton("pushButtonTrafficBar", ":/images/home/charts/view_bar.png");
    pushButtonTrafficLine = areastatsform::viewButton("pushButtonTrafficLine", ":/images/home/charts/view_line.png");
    pushButtonTrafficTable = areastatsform::viewButton("pushButtonTrafficTable", ":/images/home/charts/view_table.png");
    buttons->addWidget(pushButtonTrafficExport);
    buttons->addStretch(1);
    buttons->addWidget(pushButtonTrafficBar);
    buttons->addWidget(pushButtonTrafficLine);
    buttons->addWidget(pushButtonTrafficTable);
    stackedWidgetTraffic = static_cast<QStackedWidget *>(named(new QStackedWidget, "stackedWidgetTraffic"));
    widgetTrafficBar = areastatsform::chartContainer("widgetTrafficBar");
    widgetTrafficLine = areastatsform::chartContainer("widgetTrafficLine");
    widgetTrafficTable = static_cast<ZNTableView *>(named(new ZNTableView, "widgetTrafficTable"));
    stackedWidgetTraffic->addWidget(widgetTrafficBar);
    stackedWidgetTraffic->addWidget(widgetTrafficLine);
    stackedWidgetTraffic->addWidget(widgetTrafficTable);
    r->addLayout(buttons);
    // Only the stack has a stretch factor here, so it takes the height that the button row leaves
    // over.
    r->addWidget(stackedWidgetTraffic, 1);

    // Stretch 1 against 6: of 700 pixels to share, the conditions get about 100 and the results
    // about 600, as far as minimum sizes allow. The line has no stretch and keeps its single
    // pixel.
    row->addWidget(conditions, 1);
    row->addWidget(line);
    row->addWidget(result, 6);
    return tabTraffic;
}

// Builds the second tab on the same plan as buildTrafficTab(), with a time range among the
// conditions and no bar view among the results. Ownership passes to the tab widget in the same
// way.
QWidget *AreaPeopleStatisticsForm::buildAreaTab()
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
    // This caption is set here once and for all; retranslate() leaves it alone because it is the
    // same in every language.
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
    // Both ends of the range use the 24-hour clock without seconds, and stepping starts on the
    // hour.
    for (QTimeEdit *t : {timeEditTimeQuantumStart, timeEditTimeQuantumEnd}) {
        t->setDisplayFormat(QStringLiteral("HH:mm"));
        t->setCurrentSection(QDateTimeEdit::HourSection);
    }
    // The range starts out as 00:00 to 12:00. searchArea() reads both times for every method, even
    // while the editors are hidden, so they need valid values from the beginning.
    timeEditTimeQuantumStart->setTime(QTime(0, 0));
    timeEditTimeQuantumEnd->setTime(QTime(12, 0));
    // Puts the range on one row: the two editors share the width equally and the sign between them
    // takes only what it needs.
    auto *quantum = new QHBoxLayout;
    quantum->addWidget(timeEditTimeQuantumStart, 1);
    quantum->addWidget(label);
    quantum->addWidget(timeEditTimeQuantumEnd, 1);
    // The list ends with the caption of the time range because the row under it is a layout, not a
    // widget, and has to be added separately by addLayout().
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
    // A layout cannot be hidden, so the caption and the three widgets of the row are hidden one by
    // one. Hidden widgets take no room in the column. Whoever shows the range must show all four.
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
    pushButtonAreaLine = areastatsform::viewButton("pushButtonAreaLine", ":/images/home/charts/view_line.png");
    pushButtonAreaTable = areastatsform::viewButton("pushButtonAreaTable", ":/images/home/charts/view_table.png");
    buttons->addWidget(pushButtonAreaExport);
    buttons->addStretch(1);
    buttons->addWidget(pushButtonAreaLine);
    buttons->addWidget(pushButtonAreaTable);
    stackedWidgetArea = static_cast<QStackedWidget *>(named(new QStackedWidget, "stackedWidgetArea"));
    widgetAreaLine = areastatsform::chartContainer("widgetAreaLine");
    widgetAreaTable = static_cast<ZNTableView *>(named(new ZNTableView, "widgetAreaTable"));
    // Here the lines are page 0 and the table is page 1, whereas in the traffic stack the table is
    // page 2. An index from one stack must not be used for the other.
    stackedWidgetArea->addWidget(widgetAreaLine);
    stackedWidgetArea->addWidget(widgetAreaTable);
    r->addLayout(buttons);
    r->addWidget(stackedWidgetArea, 1);

    row->addWidget(conditions, 1);
    row->addWidget(line_2);
    row->addWidget(result, 6);
    return tabArea;
}

// Creates every widget that the struct points to, so it has to run before retranslate() or any
// other use of the members. The host should have no layout of its own yet, since a widget accepts
// only one.
void AreaPeopleStatisticsForm::build(QWidget *host)
{
    host->resize(1015, 521);
    auto *l = new QVBoxLayout(host);
    l->setContentsMargins(0, 0, 0, 0);
    tabWidget = new QTabWidget(host);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    // The tabs are added without titles; retranslate() fills them in by position. Traffic must
    // stay tab 0 and area tab 1, the same numbers that the searches pass to searchDone.
    tabWidget->addTab(buildTrafficTab(), QString());
    tabWidget->addTab(buildAreaTab(), QString());
    tabWidget->setCurrentIndex(0);
    l->addWidget(tabWidget);
}

// Sets the texts again from their keys and can be called as often as the language changes. It uses
// the members without testing them, so build() must have run. The entries of the combo boxes and
// the table headers are not set here.
void AreaPeopleStatisticsForm::retranslate()
{
    const auto tr_ = [](const char *key) { return AppLanguageTr::translate(key); };
    tabWidget->setTabText(0, tr_("TK_GuestFlowStatistics"));
    tabWidget->setTabText(1, tr_("TK_RangeStatistics"));
    labelTrafficStatisticalMethods->setText(tr_("TK_StatisticalMethods"));
    labelTrafficDateTime->setText(tr_("TK_DateSelection"));
    labelTrafficStatisticalType->setText(tr_("TK_StatisticalType"));
    labelTrafficDev->setText(tr_("TK_Device"));
    labelAreaStatisticalContent->setText(tr_("TK_StatisticalContent"));
    labelAreaStatisticalMethods->setText(tr_("TK_StatisticalMethods"));
    labelAreaDateTime->setText(tr_("TK_DateSelection"));
    labelAreaTimeQuantum->setText(tr_("TK_StatisticalTimeQuantum"));
    labelArea->setText(tr_("TK_Area"));
    // The two tabs use the same wording for these buttons, so each pair is set from one key.
    for (QPushButton *b : {pushButtonTrafficReset, pushButtonAreaReset})
        b->setText(tr_("TK_Reset"));
    for (QPushButton *b : {pushButtonTrafficSearch, pushButtonAreaSearch})
        b->setText(tr_("TK_Search"));
    for (QPushButton *b : {pushButtonTrafficExport, pushButtonAreaExport})
        b->setText(tr_("TK_Export"));
}
