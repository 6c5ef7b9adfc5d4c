#pragma once

// What the recorder's person page's files share.

#include "ai/import/importimage.h"
#include "ai/import/importnvrpersoninfotask.h"
#include "ai/import/importwidget.h"
#include "ai/models/nvrpersonlistmodel.h"
#include "ai/kit/formaddpersoninfo.h"
#include "ai/recorder/ainvraddlibwidget.h"
#include "ai/recorder/ainvrexportpersons.h"
#include "ai/recorder/ainvrlibtreeview.h"
#include "ai/recorder/nvrpersonentries.h"
#include "clientlib/ai/daxclientnvrlibmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/clientsession.h"
#include "ai/ailogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "message/aiimportmessages.h"
#include "message/aimessages.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>


namespace nvrpersons {

const char *const kLogModule = "TK_PersonFaceLibManage";
// The error text shown when the recorder's persons never came.
constexpr int kTransferLost = -4010;

inline QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

inline QVector<ZNTableColumn> tableColumns()
{
    return PersonLibraryPage::personColumns(0.2) << ZNTableColumn{tr_("TK_Operation"), 0.1, ZNCompareText};
}

} // namespace nvrpersons
