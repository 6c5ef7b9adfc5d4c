#include "thermal/screening/epidemicpreview.h"
#include "ai/kit/analysischannels.h"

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

// At most this many channels are watched at once.
constexpr int kMaxWatched = 4;

} // namespace

// The screening page's watched channels and organisation: the local snapshot
// configuration, the channel filter, and device changes.

// ---- watched channels and organisation ---------------------------------------

void EpidemicPreview::loadSnapConfig()
{
    m_snapConfig = ScreeningConfig::getEpidemicPreviewConfigParam(configWindow());
    collectChannelUids();
    if (m_snapConfig.allChannels) {
        // Held in memory only: the next start rebuilds it the same way.
        while (m_snapConfig.channelUids.size() > kMaxWatched)
            m_snapConfig.channelUids.removeLast();
        m_snapConfig.channelCount = m_snapConfig.channelUids.size();
        if (!m_snapConfig.channelUids.isEmpty())
            m_snapConfig.allChannels = false;
    }
    handleNvrChannelUIDSnap();
}

QStringList EpidemicPreview::collectChannelUids()
{
    if (m_snapConfig.allChannels) {
        m_snapConfig.channelUids.clear();
        for (const TelvarChannel &c : AnalysisChannels::ofShowType(11, &DeviceTypes::isThermoDetectorDevice))
            m_snapConfig.channelUids << QString::fromStdString(c.get_channel_uid());
    }
    m_snapConfig.channelCount = m_snapConfig.channelUids.size();
    return m_snapConfig.channelUids;
}

void EpidemicPreview::handleNvrChannelUIDSnap()
{
    std::set<std::string, std::greater<std::string>> uids;
    for (const auto &[uid, ai] : AnalysisChannels::onRecorders(m_snapConfig.channelUids))
        if (ai == -99999 || System::isHaveTheAIdetectType(ai, 5))
            uids.insert(uid);
    DAXClientAILiveManager::instance()->updateNvrCtrlSnapParam(strategyWindow(), uids);
}

// The channel dialog of the filter button: the user's thermal channels, at
// most four ticked, or every one.
void EpidemicPreview::slot_snapFilterConfig()
{
    if (sender() != m_filterButton)
        return;
    if (!m_channelDialog) {
        m_channelDialog = new IntelligentSnapConfigWidget(this);
        m_channelDialog->setFaceFecognitionFlag(true);
        m_channelDialog->setDeviceType(11);
        m_channelDialog->setThermalChannelsOnly(true);
        connect(m_channelDialog, &IntelligentSnapConfigWidget::sendSnapParam, this,
                &EpidemicPreview::slot_snapConfigParam);
    }
    m_channelDialog->hideButton(true);
    m_channelDialog->setSnapConfigParam(m_snapConfig);
    m_channelDialog->showZNDialog();
}

void EpidemicPreview::slot_snapConfigParam(IntelligentSnapConfigParam p_objSnapConfigParam)
{
    if (!m_snapConfig.allChannels || (m_channelDialog && m_channelDialog->getChannelCount() > 0)) {
        saveSnapConfig(p_objSnapConfigParam);
        if (m_snapConfig.allChannels)
            loadSnapConfig(); // every channel again: the first four of them
    }
    handleNvrChannelUIDSnap();
}

void EpidemicPreview::saveSnapConfig(const IntelligentSnapConfigParam &param)
{
    if (!ScreeningConfig::setEpidemicPreviewConfigParam(configWindow(), param))
        setTips(AppLanguageTr::translate("TK_SaveFailed"), 2);
    m_snapConfig = param;
}

void EpidemicPreview::refreshOrganisation()
{
    m_orgaNodes.clear();
    DeviceTreeNodes::getOrgaNodeList(m_orgaNodes);
    if (!m_orgaNodes.empty()) {
        auto node = std::find_if(m_orgaNodes.begin(), m_orgaNodes.end(),
                                 [&](const NODE &n) { return n.id == m_snapConfig.orgaId; });
        if (node == m_orgaNodes.end())
            node = m_orgaNodes.begin();
        const int type = m_snapConfig.statisticsType == 0 || m_snapConfig.statisticsType == -99999
                ? 3
                : m_snapConfig.statisticsType;
        m_orgaButton->setText(node->name);
        m_statistics->querySnapStatistic(node->id, node->name, type);
        m_orgaId = node->id;
        m_snapConfig.orgaId = node->id;
        m_snapConfig.statisticsType = type;
    }
    m_statistics->setNoMaskVisible(!m_strategies.empty() && m_strategies.front().get_show_total_no_mask() == 2);
}

void EpidemicPreview::slot_deviceInfoChanged(const TelvarDevice &device, int operatorType)
{
    if (operatorType != 0 && operatorType != 1 && operatorType != 3)
        return;
    const int type = device.get_device_type_id();
    const bool recorder = DeviceTypes::isNVROrDVRDeviceType(type);
    if (!recorder && !DeviceTypes::isThermoDetectorDevice(type))
        return;
    if (!ScreeningConfig::getEpidemicPreviewConfigParam(configWindow()).allChannels)
        return;
    QStringList uids;
    for (const TelvarChannel &c : AnalysisChannels::ofDevice(device, &DeviceTypes::isThermoDetectorDevice))
        uids << QString::fromStdString(c.get_channel_uid());
    for (const QString &uid : uids) {
        if (operatorType == 1) {
            m_snapConfig.channelUids.removeOne(uid);
        } else {
            if (m_snapConfig.channelUids.size() > kMaxWatched - 1)
                break;
            if (!m_snapConfig.channelUids.contains(uid))
                m_snapConfig.channelUids << uid;
        }
    }
    m_snapConfig.channelCount = m_snapConfig.channelUids.size();
    QTimer::singleShot(300, this, &EpidemicPreview::handleNvrChannelUIDSnap);
}
