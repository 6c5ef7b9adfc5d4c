#pragma once

// What the person library page's files share.

#include "common/search/searchfilterchips.h"

#include "ai/models/personlistmodel.h"
#include "ai/persons/personcardview.h"
#include "ai/persons/personpictureloader.h"
#include "ai/library/addlibwidget.h"
#include "ai/export/exportpersons.h"
#include "ai/update/faceupdatemanagerdlg.h"
#include "ai/kit/formaddpersoninfo.h"
#include "ai/library/formlibset.h"
#include "ai/import/importimage.h"
#include "ai/import/importpersoninfotask.h"
#include "ai/import/importwidget.h"
#include "ai/library/libtreeview.h"
#include "ai/persons/personsearchdlg.h"
#include "ai/templibmainwidget.h"
#include "ai/ailogkinds.h"
#include "common/commonlogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/device/daxclientdeviceparammanager.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/archivegroupprivilege.h"
#include "common/filtertipslab.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <memory>


namespace personmanage {

const char *const kLogModule = "TK_PersonFaceLibManage";
constexpr int kStranger = -99999;
// The loading sign shows only for an answer slower than this.
constexpr int kLoadingSignDelayMs = 200;

} // namespace personmanage
