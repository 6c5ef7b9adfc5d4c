#include "plate/personcarsearchform.h"

#include "clientlib/i18n/snapattributenames.h"
#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/named.h"
#include "common/promptwidget.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

QList<QLabel *> PersonCarSearchForm::valueLabels() const
{
    return {faceInfoLabel,      sexInfoLabel,      ageInfoLabel,      cyclingInfoLabel,
            carLincenseInfoLabel, carColorLogoLabel, carColorInfoLabel, carBrandInfoLabel,
            carTypeInfoLabel,   moveDirectInfoLabel, orientationInfoLabel};
}

QFrame *PersonCarSearchForm::addLine(QWidget *parent, const char *name, bool vertical)
{
    auto *f = named(new QFrame(parent), name);
    f->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    if (vertical)
        f->setFixedWidth(1);
    else
        f->setFixedHeight(1);
    lines << f;
    return f;
}

void PersonCarSearchForm::detailRow(QVBoxLayout *layout, QWidget *parent, QLabel *&title, const char *titleName, QLabel *&value,
               const char *valueName, const char *lineName, QLabel **logo)
{
    auto *row = new QHBoxLayout;
    title = named(new QLabel(parent), titleName);
    title->setMinimumHeight(15);
    row->addWidget(title, 1);
    if (logo) {
        *logo = named(new QLabel(parent), "carColorLogoLabel");
        (*logo)->setMinimumSize(16, 16);
        (*logo)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(*logo);
    }
    value = named(new QLabel(parent), valueName);
    value->setTextFormat(Qt::PlainText);
    value->setWordWrap(true);
    row->addWidget(value, 2);
    layout->addLayout(row);
    layout->addWidget(addLine(parent, lineName));
}

void PersonCarSearchForm::build(QWidget *page)
{
    page->setObjectName(QStringLiteral("PersonCarSearchWidget"));
    page->resize(1387, 814);
    auto *top = new QHBoxLayout(page);
    top->setContentsMargins(2, 5, 2, 0);

    // Conditions.
    auto *conditions = named(new QWidget(page), "widget");
    conditions->setFixedWidth(240);
    auto *condLayout = new QVBoxLayout(conditions);
    auto *typeRow = new QHBoxLayout;
    snapTypeText = named(new QLabel(conditions), "snapTypeText");
    carRadio = named(new QRadioButton(conditions), "carRadio");
    personRadio = named(new QRadioButton(conditions), "personRadio");
    carRadio->setMaximumHeight(32);
    personRadio->setMaximumHeight(32);
    typeRow->addWidget(snapTypeText);
    typeRow->addWidget(carRadio);
    typeRow->addWidget(personRadio);
    condLayout->addLayout(typeRow);
    condLayout->addWidget(addLine(conditions, "line"));
    auto *scroll = named(new QScrollArea(conditions), "scrollArea");
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = named(new QWidget(scroll), "scrollAreaWidgetContents");
    content->setMaximumWidth(215);
    auto *cl = new QVBoxLayout(content);
    timeText = named(new QLabel(content), "timeText");
    dateTimeEditStart = named(new QDateTimeEdit(content), "dateTimeEditStart");
    dateTimeEditEnd = named(new QDateTimeEdit(content), "dateTimeEditEnd");
    dateTimeEditStart->setMinimumHeight(30);
    dateTimeEditEnd->setMinimumHeight(30);
    cl->addWidget(timeText);
    cl->addWidget(dateTimeEditStart);
    cl->addSpacing(10);
    cl->addWidget(dateTimeEditEnd);
    deviceText = named(new QLabel(content), "deviceText");
    treeView = named(new ZNTreeView(content), "treeView");
    treeView->setMaximumHeight(200);
    cl->addWidget(deviceText);
    cl->addWidget(treeView);

    // The vehicle panel.
    carPropertyWidget = named(new QWidget(content), "carPropertyWidget");
    auto *cp = new QVBoxLayout(carPropertyWidget);
    cp->setContentsMargins(0, 0, 0, 0);
    carColorText = named(new QLabel(carPropertyWidget), "carColorText");
    cp->addWidget(carColorText);
    ColorWidget = named(new QWidget(carPropertyWidget), "ColorWidget");
    auto *grid = new QGridLayout(ColorWidget);
    grid->setContentsMargins(0, 0, 0, 0);
    checkBox_all_color = named(new QCheckBox(ColorWidget), "checkBox_all_color");
    grid->addWidget(checkBox_all_color, 0, 0, 1, 6, Qt::AlignRight);
    const auto &codes = SnapAttributeNames::colorCodes();
    for (int i = 0; i < codes.size(); ++i) {
        auto *b = named(new QPushButton(ColorWidget), codes[i].button);
        b->setCheckable(true);
        b->setFixedSize(26, 26);
        b->setIconSize(QSize(16, 16));
        grid->addWidget(b, 1 + i / 6, i % 6);
        colorButtons << qMakePair(codes[i].code, b);
    }
    cp->addWidget(ColorWidget);
    carBrandText = named(new QLabel(carPropertyWidget), "carBrandText");
    carBrandComboBox = named(new QComboBox(carPropertyWidget), "carBrandComboBox");
    carTypeText = named(new QLabel(carPropertyWidget), "carTypeText");
    carTypeComboBox = named(new QComboBox(carPropertyWidget), "carTypeComboBox");
    cp->addWidget(carBrandText);
    cp->addWidget(carBrandComboBox);
    cp->addWidget(carTypeText);
    cp->addWidget(carTypeComboBox);
    auto *dirRow = new QHBoxLayout;
    moveDirectText = named(new QLabel(carPropertyWidget), "moveDirectText");
    moveDirectComboBox = named(new QComboBox(carPropertyWidget), "moveDirectComboBox");
    orientationText = named(new QLabel(carPropertyWidget), "orientationText");
    orientationComboBox = named(new QComboBox(carPropertyWidget), "orientationComboBox");
    dirRow->addWidget(moveDirectText);
    dirRow->addWidget(moveDirectComboBox);
    dirRow->addWidget(orientationText);
    dirRow->addWidget(orientationComboBox);
    cp->addLayout(dirRow);
    carLincenseText = named(new QLabel(carPropertyWidget), "carLincenseText");
    carLincenseLineEdit = named(new QLineEdit(carPropertyWidget), "carLincenseLineEdit");
    cp->addWidget(carLincenseText);
    cp->addWidget(carLincenseLineEdit);
    cl->addWidget(carPropertyWidget);

    // The person panel.
    personPropertyWidget = named(new QWidget(content), "personPropertyWidget");
    auto *pp = new QVBoxLayout(personPropertyWidget);
    pp->setContentsMargins(0, 0, 0, 0);
    sexText = named(new QLabel(personPropertyWidget), "sexText");
    SexComboBox = named(new QComboBox(personPropertyWidget), "SexComboBox");
    ageText = named(new QLabel(personPropertyWidget), "ageText");
    AgeComboBox = named(new QComboBox(personPropertyWidget), "AgeComboBox");
    cyclingText = named(new QLabel(personPropertyWidget), "cyclingText");
    pp->addWidget(sexText);
    pp->addWidget(SexComboBox);
    pp->addWidget(ageText);
    pp->addWidget(AgeComboBox);
    pp->addWidget(cyclingText);
    CyclingWidget = named(new QWidget(personPropertyWidget), "CyclingWidget");
    auto *cg = new QGridLayout(CyclingWidget);
    cg->setContentsMargins(1, 9, 1, 9);
    const auto &cycling = SnapAttributeNames::cyclingCodes();
    for (int i = 0; i < cycling.size(); ++i) {
        auto *box = named(new QCheckBox(CyclingWidget), cycling[i].box);
        cg->addWidget(box, i / 2, i % 2);
        cyclingBoxes << qMakePair(cycling[i].code, box);
    }
    cg->setColumnStretch(2, 1);
    pp->addWidget(CyclingWidget);
    cl->addWidget(personPropertyWidget);
    cl->addStretch(1);
    scroll->setWidget(content);
    condLayout->addWidget(scroll, 1);
    auto *buttons = new QHBoxLayout;
    pushButtonReset = named(new QPushButton(conditions), "pushButtonReset");
    pushButtonsearch = named(new QPushButton(conditions), "pushButtonsearch");
    pushButtonReset->setMinimumSize(80, 30);
    pushButtonsearch->setMinimumSize(80, 30);
    buttons->addWidget(pushButtonReset);
    buttons->addWidget(pushButtonsearch);
    condLayout->addLayout(buttons);
    top->addWidget(conditions);
    top->addWidget(addLine(page, "line_2", true));

    // Results.
    auto *results = named(new QWidget(page), "widgetResult");
    auto *rl = new QVBoxLayout(results);
    searchResultText = named(new QLabel(results), "searchResultText");
    rl->addWidget(searchResultText);
    rl->addWidget(addLine(results, "line_3"));
    stackedWidget = named(new QStackedWidget(results), "stackedWidget");
    resultScroll = named(new QScrollArea(stackedWidget), "resultScroll");
    resultScroll->setWidgetResizable(true);
    resultScroll->setFrameShape(QFrame::NoFrame);
    marginWidget = named(new ZNFlowView(nullptr, QMargins(60, 30, 60, 10), -1, 20, 20), "marginWidget");
    resultScroll->setWidget(marginWidget);
    tipWidget = named(new PromptWidget(nullptr), "tipWidget");
    stackedWidget->addWidget(resultScroll);
    stackedWidget->addWidget(tipWidget);
    stackedWidget->setCurrentIndex(1);
    rl->addWidget(stackedWidget, 1);
    widgetPageTool = named(new ZNPageToolView(results), "widgetPageTool");
    rl->addWidget(widgetPageTool);
    top->addWidget(results, 1);
    top->addWidget(addLine(page, "line_4", true));

    // Details.
    widgetDetails = named(new QWidget(page), "widgetDetails");
    widgetDetails->setFixedWidth(288);
    auto *dl = new QVBoxLayout(widgetDetails);
    detailsText = named(new QLabel(widgetDetails), "detailsText");
    QFont bold = detailsText->font();
    bold.setPointSize(12);
    bold.setBold(true);
    detailsText->setFont(bold);
    dl->addWidget(detailsText);
    picWidget = named(new QWidget(widgetDetails), "picWidget");
    picWidget->setMinimumHeight(180);
    auto *pl = new QVBoxLayout(picWidget);
    pl->setContentsMargins(3, 3, 3, 3);
    BigPiclabel = named(new QLabel(picWidget), "BigPiclabel");
    BigPiclabel->setMinimumHeight(180);
    BigPiclabel->setAlignment(Qt::AlignCenter);
    pl->addWidget(BigPiclabel);
    dl->addWidget(picWidget);
    auto *rowsScroll = named(new QScrollArea(widgetDetails), "scrollArea_2");
    rowsScroll->setWidgetResizable(true);
    rowsScroll->setFrameShape(QFrame::NoFrame);
    auto *rowsWidget = named(new QWidget(rowsScroll), "scrollAreaWidgetContents_2");
    auto *rows = new QVBoxLayout(rowsWidget);
    detailRow(rows, rowsWidget, picDeviceText, "picDeviceText", deviceinfoLabel, "deviceinfoLabel", "line_5");
    detailRow(rows, rowsWidget, picTimeText, "picTimeText", pictimeinfoLabel, "pictimeinfoLabel", "line_6");
    personInfoWidget = named(new QWidget(rowsWidget), "personInfoWidget");
    auto *pr = new QVBoxLayout(personInfoWidget);
    pr->setContentsMargins(0, 0, 0, 0);
    detailRow(pr, personInfoWidget, faceInfoText, "faceInfoText", faceInfoLabel, "faceInfoLabel", "line_7");
    detailRow(pr, personInfoWidget, sexInfoText, "sexInfoText", sexInfoLabel, "sexInfoLabel", "line_9");
    detailRow(pr, personInfoWidget, ageInfoText, "ageInfoText", ageInfoLabel, "ageInfoLabel", "line_10");
    detailRow(pr, personInfoWidget, cyclingInfoText, "cyclingInfoText", cyclingInfoLabel, "cyclingInfoLabel",
              "line_14");
    rows->addWidget(personInfoWidget);
    carInfoWidget = named(new QWidget(rowsWidget), "carInfoWidget");
    auto *cr = new QVBoxLayout(carInfoWidget);
    cr->setContentsMargins(0, 0, 0, 0);
    detailRow(cr, carInfoWidget, carLincenseInfoText, "carLincenseInfoText", carLincenseInfoLabel,
              "carLincenseInfoLabel", "line_8");
    detailRow(cr, carInfoWidget, carColorInfoText, "carColorInfoText", carColorInfoLabel, "carColorInfoLabel",
              "line_15", &carColorLogoLabel);
    detailRow(cr, carInfoWidget, carBrandInfoText, "carBrandInfoText", carBrandInfoLabel, "carBrandInfoLabel",
              "line_16");
    detailRow(cr, carInfoWidget, carTypeInfoText, "carTypeInfoText", carTypeInfoLabel, "carTypeInfoLabel",
              "line_17");
    detailRow(cr, carInfoWidget, moveDirectInfoText, "moveDirectInfoText", moveDirectInfoLabel,
              "moveDirectInfoLabel", "line_11");
    detailRow(cr, carInfoWidget, orientationInfoText, "orientationInfoText", orientationInfoLabel,
              "orientationInfoLabel", "line_12");
    rows->addWidget(carInfoWidget);
    rows->addStretch(1);
    rowsScroll->setWidget(rowsWidget);
    dl->addWidget(rowsScroll, 1);
    videoText = named(new QLabel(widgetDetails), "videoText");
    videoText->setFont(bold);
    dl->addWidget(videoText);
    QFrame *videoLine = addLine(widgetDetails, "line_13");
    videoLine->setFixedHeight(2);
    dl->addWidget(videoLine);
    videoWidget = named(new QWidget(widgetDetails), "videoWidget");
    videoWidget->setMinimumHeight(210);
    dl->addWidget(videoWidget);
    top->addWidget(widgetDetails);

    loading = new ZNLoaddingWidget(page);
    picBrowserBtn = named(new QPushButton(BigPiclabel), "m_picBrowserBtn");
    picBrowserBtn->setIcon(QIcon(QStringLiteral(":/images/home/video/video_fullscreen.png")));
    picBrowserBtn->setFixedSize(22, 22);
    picBrowserBtn->hide();
}
