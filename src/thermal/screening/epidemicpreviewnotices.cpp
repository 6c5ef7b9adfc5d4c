#include "thermal/screening/epidemicpreview.h"
#include "thermal/screening/epidemicpreview_p.h"

#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/ailive/daxclientailivemanager.h"
#include "clientlib/ailive/intelligentsnapconfigwidget.h"
#include "clientlib/ailive/pictureflow.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/daxclientoemmanager.h"
#include "clientlib/core/savedpreviews.h"
#include "clientlib/video/formvideoplayer.h"
#include "clientlib/ailive/filedatacachehelper.h"
#include "clientlib/ailive/livespeech.h"
#include "clientlib/ailive/queryhistoricaldata.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/alarm/speechhelper.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "util/system.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/thermal/daxclientscreeningmanager.h"
#include "clientlib/thermal/thermalconfig.h"
#include "common/authuserinfowidget.h"
#include "message/aimessages.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicetypetable.h"
#include "dm/userrecords.h"
#include "message/alarmmessages.h"
#include "message/deviceparammessages.h"
#include "thermal/screening/carouselcard.h"
#include "thermal/screening/iooutputwidget.h"
#include "thermal/screening/screenpictruewidget.h"
#include "thermal/screening/noshowvideowidget.h"
#include "thermal/screening/overtempsnapwidget.h"
#include "thermal/screening/previewconfigwidget.h"
#include "thermal/screening/realtimetempdevicewidget.h"
#include "thermal/screening/screeningrules.h"
#include "thermal/screening/snapstaticfilterwidget.h"
#include "thermal/screening/snapstatisticwidget.h"
#include "thermal/screening/tempsnapwidget.h"
#include "thermal/screening/windowstrategyloader.h"
#include "clientlib/video/livestreamcontroller.h"
#include "video/kit/live/livework.h"
#include "util/wallclock.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPixmap>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QShortcut>
#include <QtWidgets/QStyle>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

namespace {

// How long one turn of the event loop places arrived snapshots.
constexpr qint64 kArrivalTurnMs = 4;
// An archive id of no match (a stranger), and the picture a stranger's
// archive side shows.
constexpr int kUnsetArchive = -99999;
const QString kNoArchivePicture = QStringLiteral(":/images/home/charts/ai/image_nodate.png");

} // namespace

// The screening page's intake: the comparison notices of the watched channels,
// their pictures fetched as pairs, and the arrival batches placed a few at a
// time so that a burst never holds the screen.

void EpidemicPreview::showFilter()
{
    if (!m_filter) {
        m_filter = new SnapStaticFilterWidget(this);
        connect(m_filter, &SnapStaticFilterWidget::sendNode, this, [this](const NODE &node, int type) {
            if (node.id != -99999 && node.id != 0)
                m_orgaId = node.id;
            const TelvarGroup *group = SessionDevices::getOrgaInfoById(m_orgaId);
            const QString name = group ? QString::fromStdString(group->get_group_name()) : node.name;
            m_orgaButton->setText(name);
            m_statistics->querySnapStatistic(m_orgaId, name, type);
            // The choice is the window's from now on, with the channels held now.
            IntelligentSnapConfigParam param = m_snapConfig;
            param.orgaId = m_orgaId;
            param.statisticsType = type;
            saveSnapConfig(param);
        });
    }
    m_filter->setOrgaNodes(m_orgaNodes, m_orgaId, m_statistics->type());
    m_filter->move(m_orgaButton->mapToGlobal(QPoint(0, m_orgaButton->height())));
    m_filter->show();
    m_filter->raise();
    m_filter->activateWindow();
}

void EpidemicPreview::slotCompareNotifyReceived(const TelvarCompareNotifyMessageList &notices, int dataSource)
{
    LiveWork::Scope work("screening", LiveWork::Notice);
    if (m_released)
        return;
    for (const TelvarCompareNotifyMessage &notice : notices)
        takeNotice(notice, dataSource);
}

void EpidemicPreview::takeNotice(const TelvarCompareNotifyMessage &notice, int dataSource, bool live)
{
    for (const TelvarArchiveCompareInfo &match :
         screening::acceptedPairs(notice, m_snapConfig.allChannels, m_snapConfig.channelUids, m_strategies))
        takePair(notice, match, dataSource, live);
}

void EpidemicPreview::takePair(const TelvarCompareNotifyMessage &notice, const TelvarArchiveCompareInfo &match,
                               int dataSource, bool live)
{
    TelvarSnapTargetSource source = notice.get_snap_target();
    const QString remote = QString::fromStdString(source.get_snap_url());
    const QString local = SnapCache::localPath(remote);
    if (local.isEmpty()) {
        qWarning() << "EpidemicPreview: a snapshot picture outside the cache is dropped";
        return;
    }
    // The pictures lie on the server that holds the snapshot: the login
    // server's (a recorder's faces) on the session's own connection.
    const std::string &server = source.get_server_uid();
    const bool own = server.empty() || server == ClientSession::getLoginServerUid() || dataSource == 2;
    if (!own && !m_serversRead) {
        // Fetched once the analysis servers are known, in the order they
        // came; the page does not wait for them meanwhile.
        DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [this, notice, match, dataSource, live] {
            m_serversRead = true;
            if (!m_released)
                takePair(notice, match, dataSource, live);
        });
        return;
    }
    const long handle = own ? long(ClientSession::getCurClientHandle())
                            : DAXClientAIAlarmManager::instance()->getIAUServerHandle(server);
    if (handle <= 0) {
        setTips(AppLanguageTr::translate("TK_ConnectIAUFaile!") + QString::fromStdString(source.get_server_uid()), 2);
        return;
    }
    auto info = std::make_shared<screening::CompareSnapInfo>();
    source.snap_url = local.toStdString();
    TelvarSnapTargetInfo target = notice.getSnapTarget();
    target.source = source;
    info->snapTarget = target;
    info->compareInfo = match;
    info->live = live;
    FileTask task;
    task.files << FileTask::File{local, remote};
    // The matched person's photo comes with the snapshot; a stranger (or a
    // match without a photo) shows the stand-in and no similarity.
    const QString archiveRemote = QString::fromStdString(match.get_archive_image_url());
    if (!archiveRemote.isEmpty() && match.get_archive_id() != kUnsetArchive) {
        const QString archiveLocal = SnapCache::localPath(archiveRemote);
        if (archiveLocal.isEmpty()) {
            qWarning() << "EpidemicPreview: an archive picture outside the cache is dropped";
            return;
        }
        task.files << FileTask::File{archiveLocal, archiveRemote};
        info->compareInfo.archive_image_url = archiveLocal.toStdString();
    } else {
        task.files << FileTask::File{kNoArchivePicture, kNoArchivePicture};
        info->compareInfo.archive_image_url = kNoArchivePicture.toStdString();
        info->compareInfo.score = 0.0f;
    }
    task.clientHandle = int(handle);
    task.reuse = true;
    ++m_pending;
    FileRequest::download(
            task, this,
            [this, info, dataSource] {
                --m_pending;
                // A snapshot whose pictures do not load makes no card.
                QPixmap snapshot, person;
                if (!FileDataCacheHelper::tryLoadPixmapData(
                            QString::fromStdString(info->snapTarget.get_source().get_snap_url()), snapshot)
                    || !FileDataCacheHelper::tryLoadPixmapData(
                            QString::fromStdString(info->compareInfo.get_archive_image_url()), person)) {
                    qDebug() << "EpidemicPreview: a snapshot's pictures did not load";
                    return;
                }
                // Snapshots that arrive close together go in at once: one
                // relayout and one paint of the lists for all of them.
                m_arrived.push_back({info, dataSource});
                if (!m_arrivals->isActive())
                    m_arrivals->start(epidemicpage::kArrivalBatchMs);
            },
            [this](const FileRequestError &) { --m_pending; });
}

void EpidemicPreview::dispatchArrived()
{
    if (m_arrived.empty())
        return;
    // A turn of the event loop places arrivals for a few milliseconds at
    // most, then lets the lists paint and input through before the rest:
    // a burst (the first pictures, a congested link) never holds the
    // screen for long.
    QElapsedTimer turn;
    turn.start();
    // Beyond the list's cards the oldest would leave it at once.
    const size_t unshown = m_arrived.size() > size_t(TempSnapWidget::kMaxCards)
                                   ? m_arrived.size() - size_t(TempSnapWidget::kMaxCards)
                                   : 0;
    size_t placed = 0;
    while (placed < m_arrived.size() && (placed == 0 || turn.elapsed() < kArrivalTurnMs)) {
        const Arrived &arrived = m_arrived[placed];
        const screening::CompareSnapInfo &info = *arrived.info;
        const TelvarSnapTargetSource &s = info.snapTarget.get_source();
        const int state = s.get_temperature_state();
        if (info.live && inSelectedOrganisation(s.get_channel_uid()))
            m_statistics->addSnapStatistic(true, state == 1, s.get_mask_status() == 2,
                                           arrived.dataSource == 2 ? 3 : 1);
        if (screening::entersOverTempStrip(s, m_snapConfig.overTempClearTime))
            m_overTemps->appendPersonInfo(QString::fromStdString(s.get_snap_url()), s, info.compareInfo);
        if (placed >= unshown)
            m_records->addSnap(info);
        if (screening::showsOnCarousel(m_strategies))
            showSnapCard(info);
        ++placed;
    }
    const std::shared_ptr<screening::CompareSnapInfo> last = m_arrived[placed - 1].info;
    m_arrived.erase(m_arrived.begin(), m_arrived.begin() + std::ptrdiff_t(placed));
    if (!m_arrived.empty())
        m_arrivals->start(0);
    const TelvarSnapTargetSource &source = last->snapTarget.get_source();
    if (m_placeholder->isVisible())
        m_placeholder->setTemperatureState(
                DAXClientScreeningManager::convertNumberToTemperature(float(source.get_temperature()), true, true),
                source.get_temperature_state());
}

bool EpidemicPreview::inSelectedOrganisation(const std::string &channelUid) const
{
    QString deviceUid;
    int number = 0;
    if (!SessionDevices::parseChannelUID(QString::fromStdString(channelUid), deviceUid, number))
        return false;
    const TelvarDevice *device = SessionDevices::getDevicesByUid(deviceUid.toStdString());
    const TelvarGroup *own = device ? SessionDevices::getOrgaInfoById(device->get_group_id()) : nullptr;
    const TelvarGroup *selected = SessionDevices::getOrgaInfoById(m_orgaId);
    return own && selected
            && screening::withinOrganisation(QString::fromStdString(own->get_group_code()),
                                             QString::fromStdString(selected->get_group_code()));
}

void EpidemicPreview::slot_OpenIOOutputWidget(int nChannelID)
{
    const TelvarChannel *channel = SessionDevices::getChannelById(nChannelID);
    const TelvarDevice *device = channel ? SessionDevices::getDevicesById(channel->get_device_id()) : nullptr;
    if (!channel || !device)
        return;
    // The outputs here are a camera's own: a face panel's belong to its door,
    // a recorder's are not its channels'.
    const int type = device->get_device_type_id();
    if (DeviceTypeTable::has(type, DeviceCap::FacePanel) || DeviceTypes::isNVROrDVRDeviceType(type)) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DEVICE_NOT_SUPPORT"), m_player, 1);
        return;
    }
    if (!m_io)
        m_io = new IOOutputWidget(this);
    TelvarGetDeviceBaseParamRequestMessage request;
    request.setCmd("get_device_base_param");
    request.setDeviceUID(device->get_device_uid());
    request.setCMUID(std::to_string(device->get_cmu_id()));
    request.device_id = device->get_id();
    const TelvarChannel kept = *channel;
    ClientRequest::send<TelvarGetDeviceBaseParamResponseMessage>(
            request, this,
            [this, kept](TelvarGetDeviceBaseParamResponseMessage &answer) {
                m_io->setChannelIOOutput(qBound(0, answer.get_alarm_out_num(), 64), kept);
                m_io->showZNDialog();
                // At the player's lower right corner, over the strip below it.
                const QPoint corner = m_player->mapToGlobal(QPoint(0, 0))
                        + QPoint(m_player->width() - m_io->width(), m_player->height() - m_io->height() - 55);
                m_io->move(corner);
            },
            [this](const ClientRequestError &error) { setTips(AppLanguageTr::translate("TK_GetFailed") + error.text(), 3); });
}
