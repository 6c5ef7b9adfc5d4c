#include "plate/platesearchform.h"

#include "plate/platerowbuttons.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/named.h"

#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace platesearchform {

QString tk(const char *key)
{
    return AppLanguageTr::translate(key);
}

constexpr int kAllOperators = ZNOperatorPlayback | ZNOperatorThermalSnap | ZNOperatorAddPlate | ZNOperatorSeePlate;

} // namespace platesearchform

QVector<ZNTableColumn> PlateSearchForm::columns()
{
    using platesearchform::tk;
    return {{tk("TK_Id"), 0.1, ZNCompareNumber},          {tk("TK_VideoCamera"), 0.15, ZNCompareText},
            {tk("TK_Time"), 0.15, ZNCompareIp},            {tk("TK_LicensePlate"), 0.15, ZNCompareText},
            {tk("TK_LicensePlateImage"), 0.25, ZNCompareText}, {tk("TK_LicensePlateLib"), 0.1, ZNCompareText},
            {tk("TK_ValidTime"), 0.2, ZNCompareText},      {tk("TK_Operation"), 0.1, ZNCompareText}};
}

void PlateSearchForm::build(QWidget *page)
{
    page->setObjectName(QStringLiteral("AiSearchWidget"));
    page->resize(832, 538);
    auto *row = new QHBoxLayout(page);
    LicensePlateSearchWidget = named(new QWidget(page), "LicensePlateSearchWidget");
    widget_3 = named(new QWidget(page), "widget_3");
    row->addWidget(LicensePlateSearchWidget, 1);
    row->addWidget(widget_3, 4);

    auto *left = new QVBoxLayout(LicensePlateSearchWidget);
    left->setSpacing(10);
    timeText = named(new QLabel(LicensePlateSearchWidget), "timeText");
    timeText->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    dateTimeEditStart = named(new QDateTimeEdit(LicensePlateSearchWidget), "dateTimeEditStart");
    dateTimeEditEnd = named(new QDateTimeEdit(LicensePlateSearchWidget), "dateTimeEditEnd");
    for (QDateTimeEdit *e : {dateTimeEditStart, dateTimeEditEnd})
        e->setMinimumHeight(30);
    left->addWidget(timeText);
    left->addSpacing(6);
    left->addWidget(dateTimeEditStart);
    left->addWidget(dateTimeEditEnd);
    labelLicensePlateOptional = named(new QLabel(LicensePlateSearchWidget), "labelLicensePlateOptional");
    lineEditName = named(new QLineEdit(LicensePlateSearchWidget), "lineEditName");
    lineEditName->setMinimumHeight(30);
    left->addWidget(labelLicensePlateOptional);
    left->addWidget(lineEditName);
    labelCounty = named(new QLabel(LicensePlateSearchWidget), "labelCounty");
    lineEditCounty = named(new QLineEdit(LicensePlateSearchWidget), "lineEditCounty");
    left->addWidget(labelCounty);
    left->addWidget(lineEditCounty);
    deviceText = named(new QLabel(LicensePlateSearchWidget), "deviceText");
    treeView = named(new ZNTreeView(LicensePlateSearchWidget), "treeView");
    treeView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    left->addWidget(deviceText);
    left->addWidget(treeView, 1);
    auto *buttons = new QHBoxLayout;
    pushButtonReset = named(new QPushButton(LicensePlateSearchWidget), "pushButtonReset");
    pushButtonReset->setMinimumSize(80, 28);
    pushButtonFind = named(new QPushButton(LicensePlateSearchWidget), "pushButtonFind");
    pushButtonFind->setMinimumSize(80, 28);
    buttons->addWidget(pushButtonReset);
    buttons->addWidget(pushButtonFind);
    left->addLayout(buttons);

    auto *right = new QVBoxLayout(widget_3);
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    labelSearchResult = named(new QLabel(widget_3), "labelSearchResult");
    pushButtonTrack = named(new QPushButton(widget_3), "pushButtonTrack");
    pushButtonTrack->setIcon(QIcon(QStringLiteral(":/images/other_svg/track.svg")));
    pushButtonExport = named(new QPushButton(widget_3), "pushButtonExport");
    pushButtonExport->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/export_16.png")));
    header->addWidget(labelSearchResult);
    header->addStretch();
    header->addWidget(pushButtonTrack);
    header->addWidget(pushButtonExport);
    right->addLayout(header);
    LicensePlateTable = named(new ZNTableView(widget_3), "LicensePlateTable");
    LicensePlatePage = named(new ZNPageToolView(widget_3), "LicensePlatePage");
    right->addWidget(LicensePlateTable, 1);
    right->addWidget(LicensePlatePage);
    loading = new ZNLoaddingWidget(page);

    LicensePlateTable->initTableView(columns(), true, platesearchform::kAllOperators, true);
    LicensePlateTable->setVertical(30);
    LicensePlateTable->setShowImageWidth(150);
    LicensePlateTable->setOperatorText(ZNOperatorThermalSnap, QStringLiteral("TK_LookBigPictrue"));
}

void PlateSearchForm::retranslate()
{
    using platesearchform::tk;
    LicensePlateTable->updateTableHeader(columns(), false);
    timeText->setText(tk("TK_Time"));
    labelLicensePlateOptional->setText(tk("TK_LicensePlateOptional"));
    deviceText->setText(tk("TK_Device"));
    pushButtonReset->setText(tk("TK_Reset"));
    labelSearchResult->setText(tk("TK_SearchResult"));
    pushButtonTrack->setText(tk("TK_track"));
    pushButtonExport->setText(tk("TK_Export"));
    labelCounty->setText(tk("TK_Country") + tk("TK_SelectiveFilling"));
}
