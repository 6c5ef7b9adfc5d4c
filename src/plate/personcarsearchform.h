#pragma once

// The person and vehicle search page's widgets, built in code, by the
// object names the style sheets and tests know: the conditions (type,
// period, cameras, the vehicle and the person panels, reset and search),
// the cards with their page bar and placeholder, and the detail pane
// (scene, attribute rows, clip).

#include <QtCore/QList>
#include <QtCore/QPair>

class AlarmClipPlayer;
class PromptWidget;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class ZNFlowView;
class ZNLoaddingWidget;
class ZNPageToolView;
class ZNTreeView;

class PersonCarSearchForm
{
public:
    QLabel *snapTypeText, *timeText, *deviceText, *searchResultText, *detailsText, *videoText;
    QRadioButton *carRadio, *personRadio;
    QButtonGroup *typeGroup;
    QDateTimeEdit *dateTimeEditStart, *dateTimeEditEnd;
    ZNTreeView *treeView;
    QWidget *carPropertyWidget, *personPropertyWidget, *ColorWidget, *CyclingWidget;
    QLabel *carColorText, *carBrandText, *carTypeText, *moveDirectText, *orientationText, *carLincenseText;
    QCheckBox *checkBox_all_color;
    QList<QPair<int, QPushButton *>> colorButtons;
    QComboBox *carBrandComboBox, *carTypeComboBox, *moveDirectComboBox, *orientationComboBox;
    QLineEdit *carLincenseLineEdit;
    QLabel *sexText, *ageText, *cyclingText;
    QComboBox *SexComboBox, *AgeComboBox;
    QList<QPair<int, QCheckBox *>> cyclingBoxes;
    QPushButton *pushButtonReset, *pushButtonsearch;
    QStackedWidget *stackedWidget;
    QScrollArea *resultScroll;
    ZNFlowView *marginWidget;
    PromptWidget *tipWidget;
    ZNPageToolView *widgetPageTool;
    QWidget *widgetDetails, *picWidget, *videoWidget, *personInfoWidget, *carInfoWidget;
    QLabel *BigPiclabel;
    QPushButton *picBrowserBtn;
    QLabel *picDeviceText, *deviceinfoLabel, *picTimeText, *pictimeinfoLabel;
    QLabel *faceInfoText, *faceInfoLabel, *sexInfoText, *sexInfoLabel, *ageInfoText, *ageInfoLabel,
            *cyclingInfoText, *cyclingInfoLabel;
    QLabel *carLincenseInfoText, *carLincenseInfoLabel, *carColorInfoText, *carColorLogoLabel, *carColorInfoLabel,
            *carBrandInfoText, *carBrandInfoLabel, *carTypeInfoText, *carTypeInfoLabel, *moveDirectInfoText,
            *moveDirectInfoLabel, *orientationInfoText, *orientationInfoLabel;
    QList<QFrame *> lines;
    ZNLoaddingWidget *loading;
    // Set by the page: made by the video area when it is there.
    AlarmClipPlayer *player = nullptr;

    // The detail pane's value labels, which a new search clears.
    QList<QLabel *> valueLabels() const;

    // Lays the widgets out on page.
    void build(QWidget *page);

private:
    QFrame *addLine(QWidget *parent, const char *name, bool vertical = false);
    // A title and value row of the detail pane, followed by its line.
    void detailRow(QVBoxLayout *layout, QWidget *parent, QLabel *&title, const char *titleName, QLabel *&value,
                   const char *valueName, const char *lineName, QLabel **logo = nullptr);
};
