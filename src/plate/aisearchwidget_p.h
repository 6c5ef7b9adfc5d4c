#pragma once

// What the plate search page's files share: its form, built in code.

#include "clientlib/widgets/treenode.h"
#include "dm/devicetypetable.h"
#include "plate/addlicenseplateinfo.h"
#include "plate/plateeditoropener.h"
#include "plate/platesearchexport.h"
#include "plate/snapconditions.h"
#include "common/named.h"

#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "util/system.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/carbigimagewidget.h"
#include "common/platevalidity.h"
#include "common/search/searchexportwalk.h"
#include "common/search/searchpageshell.h"
#include "common/search/searchperiod.h"
#include "common/search/searchtree.h"
#include "map/kit/track/trackreplay.h"
#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "shell/pageapi/alarmclipplayer.h"
#include "shell/pageapi/serviceregistry.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace platesearch {

} // namespace platesearch

class AiSearchWidget::Form
{
public:
    QWidget *LicensePlateSearchWidget, *widget_3;
    QLabel *timeText, *labelLicensePlateOptional, *labelCounty, *deviceText, *labelSearchResult;
    QDateTimeEdit *dateTimeEditStart, *dateTimeEditEnd;
    QLineEdit *lineEditName, *lineEditCounty;
    ZNTreeView *treeView;
    QPushButton *pushButtonReset, *pushButtonFind, *pushButtonTrack, *pushButtonExport;
    ZNTableView *LicensePlateTable;
    ZNPageToolView *LicensePlatePage;
    ZNLoaddingWidget *loading;
    AlarmClipPlayer *player = nullptr;
    DevProgressDialog *writeProgress = nullptr;

    void build(AiSearchWidget *page)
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
    }
};
