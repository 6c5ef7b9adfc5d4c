#pragma once

// What the person editor's files share.

#include "common/aitextcheck.h"
#include "ai/kit/nvrlibnode.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/ai/facepicturecopy.h"
#include "clientlib/core/clientrequest.h"
#include "message/aiimportmessages.h"
#include "ai/ailogkinds.h"
#include "common/commonlogkinds.h"
#include "common/personchoices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/attendance/daxclientattendancemanager.h"

#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/aimessages.h"
#include "message/filemessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>


namespace personform {
const char *const kLogModule = "TK_PersonFaceLibManage";
const char *const kTimeFormat = "yyyy-MM-dd hh:mm:ss";
const char *const kForever = "1970-01-01 00:00:00";
} // namespace personform
