#pragma once

// What the strangers page's files share: its Private part and small helpers.

#include "common/search/searchfilterchips.h"
#include "common/search/searchpageshell.h"

#include "ai/kit/formaddpersoninfo.h"
#include "ai/templib/templibbatchadd.h"
#include "ai/templib/templibpageform.h"
#include "ai/templib/strangerrows.h"
#include "ai/templib/templibsetdialog.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "clientlib/widgets/zntableview.h"
#include "common/archivegroupprivilege.h"
#include "common/filtertipslab.h"
#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "message/aimessages.h"
#include "message/usermanagemessages.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <map>


namespace templib {

inline QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

} // namespace templib

class TempLibMainWidget::Private
{
public:
    TempGroupInfo enrolling; // the stranger the person form enrols
    TempGroupInfoList strangers;
    std::map<Piclab *, TempGroupInfo> cardMap;
    std::map<int, QString> shown;
    TempLibFilterParam condition;
    SearchFilterChips *chips = nullptr;
    // The page bar and the cover.
    SearchPageShell *shell = nullptr;
    // The current load's pictures are all asked (FileRequest has those still
    // to come).
    bool allIssued = false;
    // Each load takes a new number; a picture of an earlier load adds no card.
    int load = 0;
    // The page's question and the library right's; a newer load drops both.
    ClientRequest::Ticket loadTicket = 0;
    ClientRequest::Ticket rightTicket = 0;
    ClientRequest::Ticket deleteTicket = 0;
    // Whether the platform collects strangers, as last answered.
    bool collecting = false;
    // A filter search tells it has finished once its page is answered.
    bool announceFilter = false;
    QTimer *timer = nullptr;
    int countdown = 0;
    TempGroupInfoList toDelete;
    ZNMessageDialog *confirm = nullptr;
    TempLibSetDialog *setDialog = nullptr;
    TempLibBatchAdd *batchDialog = nullptr;
    FormAddPersonInfo *personForm = nullptr;
    TempLibFilterDlg *filterDialog = nullptr;
    bool setRight = false;
};
