#pragma once

// What the plate library page's files share: its form, built in code, and
// what they use.

#include "common/search/searchfilterchips.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/clientsession.h"
#include "plate/platelogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "common/filtertipslab.h"
#include "message/aiimportmessages.h"
#include "message/aimessages.h"
#include "message/usermanagemessages.h"
#include "plate/addlicenseplateinfo.h"
#include "plate/lib/addlicenseplatelib.h"
#include "plate/lib/licenseplatelibform.h"
#include "plate/lib/licenseplatelibtrreview.h"
#include "plate/lib/exportlicenseplateinfo.h"
#include "plate/lib/platelibrules.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"

#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
