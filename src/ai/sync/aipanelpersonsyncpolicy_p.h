#pragma once

// What the face panels' person-sync page's files share: its Private part and
// small helpers.

#include "ai/ailogkinds.h"
#include "ai/panel/daxpanelfacelibmanager.h"
#include "ai/sync/formsynctogroup.h"
#include "ai/sync/formviewfailedlog.h"
#include "ai/sync/personsynctableview.h"
#include "ai/sync/syncstatetext.h"
#include "clientlib/ai/daxclientnvrlibmanager.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/zntreeviewsimplify.h"
#include "dm/airecords.h"
#include "dm/aisyncrecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/userrecords.h"
#include "message/aimessages.h"
#include "message/aisyncmessages.h"
#include "message/telvarerrorcode.h"
#include "util/system.h"

#include <QtCore/QDebug>
#include <QtCore/QMap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <set>


namespace panelsync {

const char *const kLogModule = "TK_PersonFaceLibManage";

inline void logSync(int logType, const QString &text)
{
    CuDAXClientLogManager::instance()->addLog(logType, text, QString::fromLatin1(kLogModule));
}

// "<strategy>_<device>", the device by its name where the session holds it.
inline QString strategyDeviceText(const QString &strategy, const std::string &deviceUid)
{
    const TelvarDevice *device = SessionDevices::getDevicesByUid(deviceUid);
    return strategy + QLatin1Char('_')
           + (device ? QString::fromStdString(device->get_device_name()) : QString::fromStdString(deviceUid));
}

inline QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

constexpr int kIdPageSize = 100;
// A library right's edit bit (TelvarPersonGroup::archive_group_privilege).
constexpr int kLibraryEditBit = 4;
constexpr int kColumnGroup = 2;
constexpr int kColumnState = 3;
constexpr int kMaxNameLength = 32;

inline bool isFacePanel(const TelvarDevice *d)
{
    return d && DeviceTypeTable::has(d->get_device_type_id(), DeviceCap::FacePanel);
}

inline QVector<ZNTableColumn> stateColumns()
{
    // The state cell holds the longest texts (a failure with its reason and
    // the link).
    return {{tr_("TK_Id"), 0.08, ZNCompareNumber}, {tr_("TK_Device"), 0.22, ZNCompareText},
            {tr_("TK_SyncToGroup"), 0.2, ZNCompareText}, {tr_("TK_SyncState"), 0.32, ZNCompareText},
            {tr_("TK_Operation"), 0.18, ZNCompareText}};
}

} // namespace panelsync

struct AIPanelPersonSyncPolicy::Private
{
    // The records of the rows shown, by row number.
    QMap<int, ST_MSGDeviceArchvieSyncInfo> rowSyncInfos;
    // Names and details still to come for the showing in progress.
    int pendingNamePages = 0;
    bool loading = false;
    int changes = 0;
    quint64 groupTicket = 0;
    std::vector<int> groupsToCheck;
};
