#pragma once

// What the person and vehicle search page's files share: its form and small
// helpers.

#include "clientlib/widgets/treenode.h"
#include "plate/models/snapretrievalmodel.h"
#include "plate/personcarsearchform.h"
#include "plate/snapconditions.h"
#include "common/named.h"

#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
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
