#include "clientlib/ai/daxclientnvrlibmanager.h"

#include "clientlib/core/daxclient.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/noticerouter.h"
#include "dm/devicerecords.h"
#include "message/aiimportmessages.h"
#include "message/aisyncmessages.h"
#include "message/aimessages.h"

DAXClientNvrLibManager::DAXClientNvrLibManager()
{
    m_nLastResult.setPerThread(true);
    // Nobody listens before the manager exists, so its notices are routed
    // from then on.
    NoticeRouter &router = DaxClient::instance()->noticeRouter();
    router.relay<TelvarNvrArchivesDownloadNotifyMessage>(this,
                                                         &DAXClientNvrLibManager::signalNvrArchivesDownloadNotifyMessage);
    router.relay<TelvarSyncDeviceArchiveStateNotificationMessage>(
            this, &DAXClientNvrLibManager::signalSyncDeviceArchiveStateNotify);
}

DAXClientNvrLibManager *DAXClientNvrLibManager::instance()
{
    static DAXClientNvrLibManager *manager = new DAXClientNvrLibManager;
    return manager;
}

bool DAXClientNvrLibManager::getNvrArchiveGroup(TelvarGetNvrLibGroupRequestMessage &request,
                                                TelvarGetNvrLibGroupResponseMessage &response)
{
    return send("getNvrArchiveGroup", request, response);
}

bool DAXClientNvrLibManager::cleanPanelPersonInfo(TelvarSetFacePanelResetFaceArchivesRequestMessage &request,
                                                  TelvarSetFacePanelResetFaceArchivesResponseMessage &response)
{
    return send("cleanPanelPersonInfo", request, response);
}

bool DAXClientNvrLibManager::addNvrArchiveGroup(TelvarAddArchiveGroupRequestMessage &request,
                                                TelvarAddArchiveGroupResponseMessage &response)
{
    return send("addNvrArchiveGroup", request, response);
}

bool DAXClientNvrLibManager::modifyNvrArchiveGroup(TelvarModifyArchiveGroupRequestMessage &request,
                                                   TelvarModifyArchiveGroupResponseMessage &response)
{
    return send("modifyNvrArchiveGroup", request, response);
}

bool DAXClientNvrLibManager::delNvrArchiveGroup(TelvarDelArchiveGroupRequestMessage &request,
                                                TelvarDelArchiveGroupResponseMessage &response)
{
    return send("delNvrArchiveGroup", request, response);
}

bool DAXClientNvrLibManager::getNvrPersonInfo(TelvarGetArchiveRequestMessage &request,
                                              TelvarGetArchiveResponseMessage &response)
{
    request.nvr_kind = 2;
    const bool ok = send("getNvrPersonInfo", request, response);
    m_page = ok ? AlarmPageInfo::of(response) : AlarmPageInfo();
    return ok;
}

bool DAXClientNvrLibManager::modifyNvrPersonInfo(TelvarModifyArchiveRequestMessage &request,
                                                 TelvarModifyArchiveResponseMessage &response)
{
    return send("modifyNvrPersonInfo", request, response);
}

bool DAXClientNvrLibManager::delNvrPersonInfo(TelvarDelArchiveRequestMessage &request,
                                              TelvarDelArchiveResponseMessage &response)
{
    return send("delNvrPersonInfo", request, response);
}

QVector<NODE> DAXClientNvrLibManager::getAINvrFaceDataTreeNodes(bool reload)
{
    if (reload || !m_loaded) {
        std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
        DeviceTreeNodes::filtDeviceByShowType(devices, 12);
        QVector<NvrRecorderLibraries> recorders;
        for (const TelvarDevice &d : devices) {
            // An offline recorder cannot tell its libraries.
            if (d.get_device_state() != 1 && d.get_device_state() != 5)
                continue;
            NvrRecorderLibraries r;
            r.deviceId = d.get_id();
            r.name = QString::fromStdString(d.get_device_name().empty() ? d.get_device_ip() : d.get_device_name());
            TelvarGetNvrLibGroupRequestMessage request;
            request.device_id = d.get_id();
            TelvarGetNvrLibGroupResponseMessage response;
            if (getNvrArchiveGroup(request, response)) {
                for (const ST_MSGFaceDatabaseInfo &l : response.get_libraries()) {
                    r.libraryNames << QString::fromStdString(l.get_lib_name());
                    r.libraryIds << l.get_lib_id();
                }
            }
            recorders.append(r);
        }
        m_recorders = recorders;
        m_loaded = true;
    }
    return treeNodes(m_recorders);
}

QVector<NODE> DAXClientNvrLibManager::treeNodes(const QVector<NvrRecorderLibraries> &recorders)
{
    QVector<NODE> nodes;
    int n = 0;
    for (const NvrRecorderLibraries &r : recorders) {
        NODE recorder;
        recorder.id = r.deviceId;
        recorder.uid = QStringLiteral("%1").arg(++n, 3, 10, QLatin1Char('0'));
        recorder.name = r.name;
        recorder.type = NodeTypeRecorder;
        recorder.topLevel = true;
        nodes.append(recorder);
        for (int i = 0; i < r.libraryNames.size() && i < r.libraryIds.size(); ++i) {
            NODE library;
            library.id = r.libraryIds.at(i);
            library.uid = recorder.uid + QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
            library.name = r.libraryNames.at(i);
            library.type = NodeTypeLibrary;
            nodes.append(library);
        }
    }
    return nodes;
}

// The signals carry notices this file's header only names; its moc code is
// compiled here, where they are complete.
#include "moc_daxclientnvrlibmanager.cpp"
