#pragma once

// The platform plate library page's widgets, built in code by the object
// names its tests and styles know: the library tree with its add button, the
// library's name and buttons, the plate buttons with the filter and the
// sub-library box, and the plate list with its page bar. The page fills and
// reads them.

class LicensePlateLibTrreView;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class ZNPageToolView;
class ZNTableView;

class LicensePlateLibForm
{
public:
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

    // Lays the widgets out on page, styled.
    void setupUi(QWidget *page);
    // The texts of the labels and buttons.
    void retranslate();
};
