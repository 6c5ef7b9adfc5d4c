/*
 * Builds the page's widget tree in one pass: left column, expand tool, centre and right column,
 * side by side in a horizontal layout. Widgets needed afterwards go into Private's pointers, while
 * purely structural ones stay local and live on through their Qt parent. titleRow() makes the four
 * title rows and hands each title label back through a reference. The parts of all display modes
 * are created together and none is hidden here. build() itself sets no texts and connects no
 * signals, so both have to follow.
 */
#include "peoplecount/preview/mainpreviewwidget.h"
#include "peoplecount/preview/mainpreviewwidget_p.h"
#include "common/sunkenline.h"

// The people-counting live page's form, built in code.

namespace {

using previewlook::colour;
using previewlook::label;

// A title row: the dot picture, the title, a spacer.
QHBoxLayout *titleRow(QWidget *parent, const char *dot, QLabel *&title, const char *titleName)
{
    // Made without a parent, so the caller has to add the row to a layout, which then owns it.
    auto *row = new QHBoxLayout;
    auto *picture = label(parent, dot);
    picture->setFixedSize(7, 16);
    picture->setPixmap(QPixmap(QStringLiteral(":/images/home/charts/title_dot.png")));
    // Written through the reference, so the caller's member, such as titleArea, points to the new
    // label when the row is returned.
    title = label(parent, titleName);
    row->addWidget(picture);
    row->addWidget(title);
    // With the stretch last, widgets the caller appends, like the area combo box and the mode
    // button, end up at the right edge.
    row->addStretch();
    return row;
}

} // namespace

// Meant to run once per page. A second run would leave the first widgets in place, overwrite their
// pointers and grow lines from four entries to eight, and Qt refuses a second layout on page.
void MainPreviewWidget::Private::build()
{
    page->setObjectName(QStringLiteral("MainPreviewWidget"));
    page->resize(1244, 717);
    topLayout = new QVBoxLayout(page);
    topLayout->setObjectName(QStringLiteral("verticalLayout_14"));
    topLayout->setContentsMargins(0, 0, 0, 0);
    main = new QWidget(page);
    main->setObjectName(QStringLiteral("widgetMain"));
    topLayout->addWidget(main);
    auto *columns = new QHBoxLayout(main);
    columns->setObjectName(QStringLiteral("horizontalLayout_6"));
    columns->setSpacing(6);
    columns->setContentsMargins(0, 0, 0, 0);

    // Left column.
    left = new QWidget(main);
    left->setObjectName(QStringLiteral("widgetLeftLayout"));
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto *areaRow = titleRow(left, "labelColor", titleArea, "labelTitleAreaChoose");
    areas = new QComboBox(left);
    areas->setObjectName(QStringLiteral("comboBoxArea"));
    modeButton = new QPushButton(left);
    modeButton->setObjectName(QStringLiteral("pushButtonModeSetting"));
    modeButton->setFixedSize(16, 16);
    modeButton->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/set_16.png")));
    areaRow->addWidget(areas);
    areaRow->addWidget(modeButton);
    leftLayout->addLayout(areaRow);
    // The separator goes into lines first and is fetched back with last(), so these two statements
    // have to stay together.
    lines << sunkenLine(left, "line");
    leftLayout->addWidget(lines.last());
    stayChart = new AreaChartLeftWidget(left);
    stayChart->setObjectName(QStringLiteral("widgetRealTimeStayPersonStatic"));
    // The stay chart, the device block and the bar block each have stretch 1, so those visible
    // share the spare height equally: a third each with all three shown, half each with one
    // hidden, as far as their size limits allow.
    leftLayout->addWidget(stayChart, 1);
    largeTiles = new QWidget(left);
    largeTiles->setObjectName(QStringLiteral("widgetRealTimeAllStaticLeft"));
    // The tiles are added with stretch 0, so beside a visible block of stretch 1 they keep to
    // their size hint. Once those blocks are hidden, the Expanding policy lets the tiles fill the
    // column.
    largeTiles->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *largeLayout = new QVBoxLayout(largeTiles);
    const char *const largeNames[] = {"widgetAreaPersonLeft", "widgetEnterPersonLeft", "widgetLeavePersonLeft"};
    for (int i = 0; i < 3; ++i) {
        large[i] = new SpecialProgressBarWidget(largeTiles);
        large[i]->setObjectName(QLatin1String(largeNames[i]));
        // The alignment keeps the tile at its own width in the middle; without it the layout would
        // widen it to the whole column.
        largeLayout->addWidget(large[i], 0, Qt::AlignHCenter);
    }
    leftLayout->addWidget(largeTiles);
    devLayout = new QWidget(left);
    devLayout->setObjectName(QStringLiteral("widgetDevLayout"));
    auto *devBox = new QVBoxLayout(devLayout);
    devBox->setContentsMargins(0, 0, 0, 0);
    auto *devRow = titleRow(devLayout, "labelColor1", titleDevice, "labelTitleDevice");
    expandDev = new QPushButton(devLayout);
    expandDev->setObjectName(QStringLiteral("pushButtonExpandDev"));
    devRow->addWidget(expandDev);
    devBox->addLayout(devRow);
    lines << sunkenLine(devLayout, "line_2");
    devBox->addWidget(lines.last());
    tree = new NewDeviceWidget(devLayout);
    tree->setObjectName(QStringLiteral("deviceWidget"));
    devBox->addWidget(tree, 1);
    leftLayout->addWidget(devLayout, 1);
    barLayout = new QWidget(left);
    barLayout->setObjectName(QStringLiteral("widgetBarLayout"));
    auto *barBox = new QVBoxLayout(barLayout);
    barBox->setContentsMargins(0, 0, 0, 0);
    barBox->addLayout(titleRow(barLayout, "labelColor2", titleBars, "labelTitleEnteraAndLeave"));
    lines << sunkenLine(barLayout, "line_3");
    barBox->addWidget(lines.last());
    bars = new BarChartEnterOrLeaveWidget(barLayout);
    bars->setObjectName(QStringLiteral("widgetDevEnterAndLeaveStatic"));
    barBox->addWidget(bars, 1);
    leftLayout->addWidget(barLayout, 1);
    columns->addWidget(left);

    expandTool = new ExpandToolWidget(main);
    expandTool->setObjectName(QStringLiteral("widgetExpandTool"));
    columns->addWidget(expandTool);

    // Centre: the player or the light panel, over today's chart.
    auto *centerBlock = new QWidget(main);
    centerBlock->setObjectName(QStringLiteral("widgetCenterLayout"));
    auto *centerLayout = new QVBoxLayout(centerBlock);
    centerLayout->setSpacing(6);
    centerLayout->setContentsMargins(0, 0, 0, 0);
    center = new QStackedWidget(centerBlock);
    center->setObjectName(QStringLiteral("stackedCenterWidget"));
    player = new CountingLinePlayer(center);
    player->setObjectName(QStringLiteral("pagePlayer"));
    light = new LightModeCenterWidget(center);
    light->setObjectName(QStringLiteral("pageLightModeWidget"));
    // The order of adding sets the stack index, 0 for the player and 1 for the light panel. The
    // first page added also becomes the current one, so the page starts on the player.
    center->addWidget(player);
    center->addWidget(light);
    // Stretch 7 here stands against 2 for today's chart: of 900 pixels to share, about 700 go to
    // the stack and 200 to the chart. With todayBlock hidden the stack takes all of it.
    centerLayout->addWidget(center, 7);
    todayBlock = new QWidget(centerBlock);
    todayBlock->setObjectName(QStringLiteral("widgetTodayEnterAndLeave"));
    auto *todayLayout = new QVBoxLayout(todayBlock);
    todayLayout->setSpacing(0);
    todayLayout->setContentsMargins(0, 0, 0, 0);
    auto *todayRow = new QHBoxLayout;
    todayTitle = label(todayBlock, "labelTodayEnterAndLeaveTitle");
    todayTitle->setFixedHeight(23);
    todayTitle->setMinimumWidth(155);
    // Equal stretches on both sides keep the title centred whatever the block's width.
    todayRow->addStretch();
    todayRow->addWidget(todayTitle);
    todayRow->addStretch();
    todayLayout->addLayout(todayRow);
    todayChart = new LineChartEnterOrLeaveWidget(todayBlock);
    todayChart->setObjectName(QStringLiteral("widgetTodayEnterAndLeaveStatic"));
    todayLayout->addWidget(todayChart, 1);
    centerLayout->addWidget(todayBlock, 2);
    // The centre is the one column with a stretch, so width gained by the page goes to the video,
    // while the left column, the expand tool and the right column keep to their size hints.
    columns->addWidget(centerBlock, 1);

    // Right column.
    right = new QWidget(main);
    right->setObjectName(QStringLiteral("widgetRightLayout"));
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto *rightTitle = new QWidget(right);
    rightTitle->setObjectName(QStringLiteral("widgetRightTitle"));
    rightTitle->setFixedHeight(30);
    auto *rightTitleBox = new QVBoxLayout(rightTitle);
    rightTitleBox->setContentsMargins(0, 0, 0, 0);
    rightTitleBox->addLayout(titleRow(rightTitle, "labelColor3", titlePerson, "labelTitleAreaPerson"));
    lines << sunkenLine(rightTitle, "line_4");
    rightTitleBox->addWidget(lines.last());
    rightLayout->addWidget(rightTitle);
    auto *allStatic = new QWidget(right);
    allStatic->setObjectName(QStringLiteral("widgetRealTimeAllStatic"));
    auto *allBox = new QVBoxLayout(allStatic);
    auto *statusRow = new QHBoxLayout;
    status = label(allStatic, "labelAreaStatus");
    statusRow->addStretch();
    statusRow->addWidget(status);
    statusRow->addStretch();
    allBox->addLayout(statusRow);
    // Must keep the order of largeNames, because the two sets of tiles are matched by index.
    const char *const smallNames[] = {"widgetAreaPerson", "widgetEnterPerson", "widgetLeavePerson"};
    for (int i = 0; i < 3; ++i) {
        small[i] = new SpecialProgressBarWidget(allStatic);
        small[i]->setObjectName(QLatin1String(smallNames[i]));
        allBox->addWidget(small[i], 0, Qt::AlignHCenter);
    }
    // No stretch here: the status and tiles take the height they ask for, and the two charts below
    // split the rest evenly.
    rightLayout->addWidget(allStatic);
    speedChart = new AreaChartRightWidget(right);
    speedChart->setObjectName(QStringLiteral("widgetPersonSpeedStatic"));
    rightLayout->addWidget(speedChart, 1);
    totalChart = new LineChartEnterTotalWidget(right);
    totalChart->setObjectName(QStringLiteral("widgetTodayEnterStatic"));
    rightLayout->addWidget(totalChart, 1);
    columns->addWidget(right);
}

