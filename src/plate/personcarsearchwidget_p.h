#pragma once

// What the person and vehicle search page's files share: its form and small
// helpers.

#include "clientlib/widgets/treenode.h"
#include "plate/models/snapretrievalmodel.h"
#include "plate/snapconditions.h"
#include "common/named.h"

#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/i18n/snapattributenames.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/picturebrowser.h"
#include "common/promptwidget.h"
#include "common/search/searchpageshell.h"
#include "common/search/searchperiod.h"
#include "common/search/searchtree.h"
#include "dm/devicerecords.h"
#include "shell/pageapi/alarmclipplayer.h"
#include "shell/pageapi/serviceregistry.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QCompleter>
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
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QVBoxLayout>


namespace carsearch {

constexpr int kUnset = -99999;
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

inline QFrame *line(QWidget *parent, const char *name, bool vertical = false)
{
    auto *f = named(new QFrame(parent), name);
    f->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    if (vertical)
        f->setFixedWidth(1);
    else
        f->setFixedHeight(1);
    return f;
}

inline QString displayFormat()
{
    return DateTimeFormat::chosen(QLatin1String(kTimeFormat));
}

inline QString displayTime(const std::string &time)
{
    const QDateTime t = QDateTime::fromString(QString::fromStdString(time), QLatin1String(kTimeFormat));
    return t.isValid() ? t.toString(displayFormat()) : QString::fromStdString(time);
}

struct Combo
{
    const char *name;
    int first, last;
    QString (*nameOf)(int);
};

// The condition boxes in the order they are filled, with their codes.
const Combo kCombos[] = {
        {"carTypeComboBox", 0, 6, &SnapAttributeNames::getVehicleTypeName},
        {"SexComboBox", 1, 2, &SnapAttributeNames::getGenderGroupTypeName},
        {"AgeComboBox", 1, 4, &SnapAttributeNames::getAgeGroupTypeName},
        {"moveDirectComboBox", 0, 3, &SnapAttributeNames::getVehicleDirectionName},
        {"orientationComboBox", 0, 2, &SnapAttributeNames::getVehicleOrientationName},
        {"carBrandComboBox", 1, 64, &SnapAttributeNames::getVehicleTrademarkTypeName},
};

} // namespace carsearch

// The page's widgets, by the object names the style sheets and tests know.
class PersonCarSearchWidget::Form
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
    AlarmClipPlayer *player = nullptr;

    QList<QLabel *> valueLabels() const
    {
        return {faceInfoLabel,      sexInfoLabel,      ageInfoLabel,      cyclingInfoLabel,
                carLincenseInfoLabel, carColorLogoLabel, carColorInfoLabel, carBrandInfoLabel,
                carTypeInfoLabel,   moveDirectInfoLabel, orientationInfoLabel};
    }

    QFrame *addLine(QWidget *parent, const char *name, bool vertical = false)
    {
        QFrame *f = carsearch::line(parent, name, vertical);
        lines << f;
        return f;
    }

    // A title and value row of the detail pane, followed by its line.
    void detailRow(QVBoxLayout *layout, QWidget *parent, QLabel *&title, const char *titleName, QLabel *&value,
                   const char *valueName, const char *lineName, QLabel **logo = nullptr);

    void build(PersonCarSearchWidget *page);
};

