#pragma once

// The person libraries of recorders with face analysis: their libraries
// (read, add, rename, delete), their persons (a query whose persons arrive
// as signalNvrArchivesDownloadNotifyMessage batches, change,
// delete) and the cached tree of recorder and library nodes. Calls wait for
// the answer: pages use ClientRequest with the same messages instead.

#include "clientlib/alarm/alarmpageinfo.h"
#include "clientlib/core/cudaxclientmanager.h"
#include "clientlib/widgets/treenode.h"

#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <vector>

class TelvarDevice;
class TelvarNvrArchivesDownloadNotifyMessage;
class TelvarSyncDeviceArchiveStateNotificationMessage;
class TelvarGetNvrLibGroupRequestMessage;
class TelvarSetFacePanelResetFaceArchivesRequestMessage;
class TelvarSetFacePanelResetFaceArchivesResponseMessage;
class TelvarGetNvrLibGroupResponseMessage;
class TelvarAddArchiveGroupRequestMessage;
class TelvarAddArchiveGroupResponseMessage;
class TelvarModifyArchiveGroupRequestMessage;
class TelvarModifyArchiveGroupResponseMessage;
class TelvarDelArchiveGroupRequestMessage;
class TelvarDelArchiveGroupResponseMessage;
class TelvarGetArchiveRequestMessage;
class TelvarGetArchiveResponseMessage;
class TelvarModifyArchiveRequestMessage;
class TelvarModifyArchiveResponseMessage;
class TelvarDelArchiveRequestMessage;
class TelvarDelArchiveResponseMessage;

// A recorder node of the library tree and its libraries, as lists (a name
// may hold any character the recorder allows, "#" too).
struct NvrRecorderLibraries
{
    int deviceId = -99999;
    QString name;
    QStringList libraryNames;
    QList<int> libraryIds;
};

class DAXClientNvrLibManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientNvrLibManager *instance();

    bool getNvrArchiveGroup(TelvarGetNvrLibGroupRequestMessage &request, TelvarGetNvrLibGroupResponseMessage &response);
    bool addNvrArchiveGroup(TelvarAddArchiveGroupRequestMessage &request, TelvarAddArchiveGroupResponseMessage &response);
    bool modifyNvrArchiveGroup(TelvarModifyArchiveGroupRequestMessage &request,
                               TelvarModifyArchiveGroupResponseMessage &response);
    bool delNvrArchiveGroup(TelvarDelArchiveGroupRequestMessage &request, TelvarDelArchiveGroupResponseMessage &response);
    // The recorder form of the person query (nvr_kind set to 2 here); the
    // answer's paging is kept as lastPageInfo().
    bool getNvrPersonInfo(TelvarGetArchiveRequestMessage &request, TelvarGetArchiveResponseMessage &response);
    bool modifyNvrPersonInfo(TelvarModifyArchiveRequestMessage &request, TelvarModifyArchiveResponseMessage &response);
    bool delNvrPersonInfo(TelvarDelArchiveRequestMessage &request, TelvarDelArchiveResponseMessage &response);
    // The persons of face-panel terminals are device person lists too: this
    // wipes every person one terminal keeps.
    bool cleanPanelPersonInfo(TelvarSetFacePanelResetFaceArchivesRequestMessage &request,
                              TelvarSetFacePanelResetFaceArchivesResponseMessage &response);
    AlarmPageInfo lastPageInfo() const { return m_page; }

    // The cached online recorders with face analysis of the user's device
    // cache and their libraries; reload asks every recorder again (a recorder that
    // does not answer keeps no libraries). Nodes: a recorder
    // (NodeTypeRecorder, id the device's, uid "001", ...) followed by its
    // libraries (NodeTypeLibrary, id the library's, uid the recorder's and
    // three digits).
    QVector<NODE> getAINvrFaceDataTreeNodes(bool reload);
    QVector<NvrRecorderLibraries> nvrRecorderLibraries() const { return m_recorders; }

    // The nodes of recorders and their libraries (tested without a server).
    static QVector<NODE> treeNodes(const QVector<NvrRecorderLibraries> &recorders);

Q_SIGNALS:
    // Pushed from the manager's first use on: a batch of the persons of the
    // session's last recorder person query (getNvrPersonInfo; a person with
    // notify_status 2 ends the page), and a device's sync state under a
    // library sync strategy (to every session that sees the device).
    void signalNvrArchivesDownloadNotifyMessage(TelvarNvrArchivesDownloadNotifyMessage notify);
    void signalSyncDeviceArchiveStateNotify(TelvarSyncDeviceArchiveStateNotificationMessage notify);

private:
    DAXClientNvrLibManager();

    AlarmPageInfo m_page;
    QVector<NvrRecorderLibraries> m_recorders;
    bool m_loaded = false;
};
