#pragma once

// What the person editor's files share.

#include "common/aitextcheck.h"
#include "ai/kit/nvrlibnode.h"
#include "clientlib/core/clientrequest.h"
#include "message/aiimportmessages.h"
#include "ai/ailogkinds.h"
#include "common/commonlogkinds.h"
#include "common/personchoices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/attendance/daxclientattendancemanager.h"

#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/aimessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDebug>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>


namespace personform {
const char *const kLogModule = "TK_PersonFaceLibManage";
} // namespace personform
