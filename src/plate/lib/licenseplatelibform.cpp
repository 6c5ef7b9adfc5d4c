/*
 * Builds the widgets of the platform plate library page in code, in two columns, and later gives
 * them their texts. setupUi has to run first, because it fills the pointers that retranslate goes
 * through. Labels and buttons get no translated text during the build, so the page needs a
 * retranslate call before it is readable. The form deletes nothing itself: the widgets belong to
 * the Qt parents they are created under.
 */
#include "plate/lib/licenseplatelibform.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "plate/lib/licenseplatelibtrreview.h"
#include "plate/lib/platelibform.h"
#include "clientlib/widgets/znpagetoolview.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// Call it once for a page: Qt does not install a second layout on a widget that already has one.
// The form's pointers have no initial value, so none of them may be read before this has run.
void LicensePlateLibForm::setupUi(QWidget *page)
{
    page->setObjectName(QStringLiteral("LicensePlateLib"));
    page->resize(958, 506);
    // Passing page to the constructor installs this as the page's layout. The inner layouts are
    // created without a parent and get their owner when addLayout takes them in.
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
    // The label takes the spare width, which keeps the add button at the right edge.
    header->addWidget(faceLabel, 1);
    header->addWidget(addlibPushButton);
    leftLayout->addLayout(header);
    libTreeWidget = new LicensePlateLibTrreView(left);
    libTreeWidget->setObjectName(QStringLiteral("libTreeWidget"));
    // The header above has stretch 0, so any extra height goes to the tree, whatever the exact
    // value of 12.
    leftLayout->addWidget(libTreeWidget, 12);
    // The left column stays between 220 and 300 pixels wide. The right column is added with
    // stretch 1 further down and takes the rest when the page widens.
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
    // The stretch keeps the name at the left and pushes the three library buttons to the right.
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
    // The line spans columns 0 to 6, the full width of the button row below. A column added to
    // that row needs a larger span here.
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
    // Column 5 stays empty and takes the spare width, so the five buttons sit together at the left
    // and the sub-library box in column 6 stays at the right.
    grid->setColumnStretch(5, 1);
    grid->addWidget(checkBoxShowSubOrg, 1, 6);
    right->addLayout(grid);
    // The list and page bar pointers are set nowhere else in this form, so this call must stay, or
    // retranslate would go through an unset widgetPageTool.
    platelib::addListAndPageBar(page, right, listWidgetMode, widgetPageTool);
    outer->addLayout(right, 1);
    AppStyleHelper::updateWidgetStyle(line_2, 14);
    AppStyleHelper::updateWidgetStyle(libName, 7);
    // The add, delete, import and export buttons of the plate row are not in this list and get no
    // style call here.
    for (QPushButton *b : {pushButtonAddLib, pushButtonDeleteLib, pushButtonEditLib, pushButtonSearch})
        AppStyleHelper::updateWidgetStyle(b, 4);
    AppStyleHelper::updateWidgetStyle(faceLabel, 9);
}

// Only texts are written, so this can run again after each language change. libName is left alone,
// which keeps the library name it shows, and addlibPushButton has only its icon.
void LicensePlateLibForm::retranslate()
{
    widgetPageTool->translatePageTool();
    faceLabel->setText(AppLanguageTr::translate("TK_LicensePlateLib"));
    pushButtonAddLib->setText(AppLanguageTr::translate("TK_AddLicensePlateLib"));
    pushButtonDeleteLib->setText(AppLanguageTr::translate("TK_DeleteLicensePlateLib"));
    pushButtonEditLib->setText(AppLanguageTr::translate("TK_EditLicensePlateLib"));
    enterPushButton->setText(AppLanguageTr::translate("TK_Add"));
    deletePushButton->setText(AppLanguageTr::translate("TK_Delete"));
    importPushButton->setText(AppLanguageTr::translate("TK_Import"));
    exportPushButton->setText(AppLanguageTr::translate("TK_Export"));
    pushButtonSearch->setText(AppLanguageTr::translate("TK_Filter"));
    checkBoxShowSubOrg->setText(AppLanguageTr::translate("TK_ShowSubLib"));
}
