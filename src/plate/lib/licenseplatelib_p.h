#pragma once

// What the plate library page's files share: its form, built in code, and the
// state of an import under way.

#include "common/search/searchfilterchips.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/clientsession.h"
#include "plate/platelogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "common/filtertipslab.h"
#include "message/aiimportmessages.h"
#include "message/aimessages.h"
#include "message/usermanagemessages.h"
#include "plate/addlicenseplateinfo.h"
#include "plate/lib/addlicenseplatelib.h"
#include "plate/lib/licenseplatelibtrreview.h"
#include "plate/lib/exportlicenseplateinfo.h"
#include "plate/lib/platelibform.h"
#include "plate/lib/platelibrules.h"
#include "plate/lib/platesheets.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFileInfo>
#include <QtCore/QFutureWatcher>
#include <QtCore/QTimer>

#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtGui/QIcon>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <map>


namespace platelib {

const char kPlatePageModule[] = "TK_LicensePlateLibManage";

} // namespace platelib

struct LicensePlateLib::Form
{
    QLabel *faceLabel;
    QPushButton *addlibPushButton;
    LicensePlateLibTrreView *libTreeWidget;
    QLabel *libName;
    QPushButton *pushButtonAddLib;
    QPushButton *pushButtonDeleteLib;
    QPushButton *pushButtonEditLib;
    QFrame *line_2;
    QPushButton *enterPushButton;
    QPushButton *deletePushButton;
    QPushButton *importPushButton;
    QPushButton *exportPushButton;
    QPushButton *pushButtonSearch;
    QCheckBox *checkBoxShowSubOrg;
    ZNTableView *listWidgetMode;
    ZNPageToolView *widgetPageTool;

    void setupUi(QWidget *page)
    {
        page->setObjectName(QStringLiteral("LicensePlateLib"));
        page->resize(958, 506);
        auto *outer = new QHBoxLayout(page);
        outer->setObjectName(QStringLiteral("horizontalLayout_4"));
        outer->setSpacing(6);
        outer->setContentsMargins(2, 0, 9, 0);
        auto *left = new QWidget(page);
        left->setObjectName(QStringLiteral("widget"));
        auto *leftLayout = new QVBoxLayout(left);
        leftLayout->setContentsMargins(0, 0, 0, 0);
        auto *header = new QHBoxLayout;
        faceLabel = new QLabel(left);
        faceLabel->setObjectName(QStringLiteral("faceLabel"));
        faceLabel->setFixedHeight(36);
        addlibPushButton = platelib::platePageButton(left, "addlibPushButton", ":/images/home/common/common_16/add_16.png");
        addlibPushButton->setMinimumSize(40, 30);
        header->addWidget(faceLabel, 1);
        header->addWidget(addlibPushButton);
        leftLayout->addLayout(header);
        libTreeWidget = new LicensePlateLibTrreView(left);
        libTreeWidget->setObjectName(QStringLiteral("libTreeWidget"));
        leftLayout->addWidget(libTreeWidget, 12);
        left->setMinimumWidth(220);
        left->setMaximumWidth(300);
        outer->addWidget(left);

        auto *right = new QVBoxLayout;
        right->setObjectName(QStringLiteral("verticalLayout_4"));
        right->setSpacing(6);
        auto *top = new QHBoxLayout;
        top->setSpacing(12);
        top->setContentsMargins(10, 0, 10, 0);
        libName = platelib::libraryNameLabel(page);
        pushButtonAddLib = platelib::platePageButton(page, "pushButtonAddLib", ":/images/home/common/common_16/add_16.png");
        pushButtonDeleteLib = platelib::platePageButton(page, "pushButtonDeleteLib", ":/images/home/common/common_16/delete_16.png");
        pushButtonEditLib = platelib::platePageButton(page, "pushButtonEditLib", ":/images/home/common/common_16/edit_16.png");
        top->addWidget(libName);
        top->addStretch();
        top->addWidget(pushButtonAddLib);
        top->addWidget(pushButtonDeleteLib);
        top->addWidget(pushButtonEditLib);
        right->addLayout(top);
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(5);
        grid->setContentsMargins(0, 5, 10, 5);
        line_2 = new QFrame(page);
        line_2->setObjectName(QStringLiteral("line_2"));
        line_2->setFrameShape(QFrame::HLine);
        grid->addWidget(line_2, 0, 0, 1, 7);
        enterPushButton = platelib::platePageButton(page, "enterPushButton", ":/images/home/common/common_16/add_16.png");
        deletePushButton = platelib::platePageButton(page, "deletePushButton", ":/images/home/common/common_16/delete_16.png");
        importPushButton = platelib::platePageButton(page, "importPushButton", ":/images/home/common/common_16/import_16.png");
        exportPushButton = platelib::platePageButton(page, "exportPushButton", ":/images/home/common/common_16/export_16.png");
        pushButtonSearch = platelib::platePageButton(page, "pushButtonSearch", ":/images/home/common/sheet/sheet_filter.png");
        pushButtonSearch->setIconSize(QSize(20, 20));
        checkBoxShowSubOrg = new QCheckBox(page);
        checkBoxShowSubOrg->setObjectName(QStringLiteral("checkBoxShowSubOrg"));
        grid->addWidget(enterPushButton, 1, 0);
        grid->addWidget(deletePushButton, 1, 1);
        grid->addWidget(importPushButton, 1, 2);
        grid->addWidget(exportPushButton, 1, 3);
        grid->addWidget(pushButtonSearch, 1, 4);
        grid->setColumnStretch(5, 1);
        grid->addWidget(checkBoxShowSubOrg, 1, 6);
        right->addLayout(grid);
        platelib::addListAndPageBar(page, right, listWidgetMode, widgetPageTool);
        outer->addLayout(right, 1);
    }
};

// An import under way: the plates still to send, the result rows so far,
// the rows refused before sending, and the counts.
struct LicensePlateLib::ImportRun
{
    QString path;
    std::vector<TelvarArchive> plates;
    size_t next = 0;
    ExcelDataList results;
    ExcelDataList refused;
    int total = 0;
    int failed = 0;
    int added = 0;
};
