/*
 * Gathers the page's state and widget pointers in one object, so that several source files can
 * implement its methods. build() fills the widget pointers, and the other methods work on what it
 * made. The page pointer leads back to the public widget, for emitting its signals or parenting
 * children.
 */
#pragma once

// What the people-counting live page's files share: its Private part.

#include "clientlib/core/savedpreviews.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/peoplecount/daxclientmultipletarget.h"
#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "message/peoplecountmessages.h"
#include "peoplecount/preview/areacharts.h"
#include "peoplecount/preview/areasettingdialog.h"
#include "peoplecount/preview/countinglineplayer.h"
#include "peoplecount/preview/flowcharts.h"
#include "peoplecount/preview/lightmodewidgets.h"
#include "peoplecount/preview/newdevicewidget.h"
#include "peoplecount/preview/peopleflowfigures.h"
#include "peoplecount/preview/previewlook.h"
#include "peoplecount/preview/previewrules.h"
#include "peoplecount/preview/specialprogressbar.h"
#include <QtCore/QDebug>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace mainpreview {

constexpr int kNoArea = -99999;

} // namespace mainpreview

class MainPreviewWidget::Private
{
public:
    // Stores the back pointer and creates nothing: the widget pointers stay null until build() has
    // run, so it has to come before any code that dereferences them.
    explicit Private(MainPreviewWidget *page) : page(page) {}

    void build();
    // keepCurrent: the area shown stays chosen when it is still listed.
    void loadAreas(bool keepCurrent);
    void applyMode();
    void adjustPanelSizes(int mode);
    void restoreLastLayout();
    void reloadAll();
    void showNow(const PeopleFlowNow &f);
    void showFailure(PeopleFlowFigures::Query query, const QString &key);

    MainPreviewWidget *page;
    int mode = 1;
    bool fullScreen = false;
    bool restored = false;
    // Default constructed, the handle stands for no connection and tests false until one is
    // assigned.
    QMetaObject::Connection clearNotice;
    PeopleFlowFigures *figures = nullptr;
    AreaSettingDialog *settings = nullptr;

    // From here on the widgets are created by build() below page, so Qt's parent tree deletes them
    // and Private must not.
    QVBoxLayout *topLayout = nullptr;
    QWidget *main = nullptr;
    QWidget *left = nullptr;
    QLabel *titleArea = nullptr;
    QComboBox *areas = nullptr;
    QPushButton *modeButton = nullptr;
    AreaChartLeftWidget *stayChart = nullptr;
    QWidget *largeTiles = nullptr;
    // Indexes 0, 1 and 2 are the area, enter and leave tiles, in the same order as in small, so
    // one index reaches the matching tile of both sets.
    SpecialProgressBarWidget *large[3] = {nullptr, nullptr, nullptr};
    QWidget *devLayout = nullptr;
    QLabel *titleDevice = nullptr;
    QPushButton *expandDev = nullptr;
    NewDeviceWidget *tree = nullptr;
    QWidget *barLayout = nullptr;
    QLabel *titleBars = nullptr;
    BarChartEnterOrLeaveWidget *bars = nullptr;
    ExpandToolWidget *expandTool = nullptr;
    // Holds player as page 0 and light as page 1, in the order build() adds them.
    QStackedWidget *center = nullptr;
    CountingLinePlayer *player = nullptr;
    LightModeCenterWidget *light = nullptr;
    QWidget *todayBlock = nullptr;
    QLabel *todayTitle = nullptr;
    LineChartEnterOrLeaveWidget *todayChart = nullptr;
    QWidget *right = nullptr;
    QLabel *titlePerson = nullptr;
    QLabel *status = nullptr;
    SpecialProgressBarWidget *small[3] = {nullptr, nullptr, nullptr};
    AreaChartRightWidget *speedChart = nullptr;
    LineChartEnterTotalWidget *totalChart = nullptr;
    // The four separators in the order they are made, line to line_4, kept together so that one
    // loop can reach them.
    QList<QFrame *> lines;
};

