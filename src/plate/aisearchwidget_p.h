#pragma once

// What the plate search page's files share: its form, built in code.

#include "clientlib/widgets/treenode.h"
#include "dm/devicetypetable.h"
#include "plate/addlicenseplateinfo.h"
#include "plate/plateeditoropener.h"
#include "plate/platesearchexport.h"
#include "plate/platesearchform.h"
#include "plate/snapconditions.h"

#include "clientlib/alarm/daxclientaialarmmanager.h"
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
