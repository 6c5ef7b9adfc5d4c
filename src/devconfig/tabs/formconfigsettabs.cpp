// The parts and hooks of the channel tab host's own tabs: those of its
// kinds' hosts (encoding, picture, OSD, motion detection, DDNS, network
// cards, face detection), the face algorithm's and maintenance's pages; the
// copy hooks of the pages that copy themselves to other devices; the count
// of writes on their way.

#include "devconfig/tabs/formconfigsetwidget.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "devconfig/devconfigpageapi.h"
#include "devconfig/tabs/channeltabbar.h"
#include "devconfig/tabs/channeltabcopy.h"
#include "devconfig/tabs/facealgorithmcfgwidget.h"
#include "devconfig/tabs/systemmaintenance.h"
#include "dm/devicerecords.h"

#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

void FormConfigSetWidget::registerOwnTabs(DevConfigTabs &tabs)
{
    const auto own = [&tabs](int key, const char *name, const char *pageName, const char *titleKey,
                             std::function<bool(const DevConfigTabContext &)> shows = nullptr) {
        tabs.add({key, QString::fromLatin1(name), QString::fromLatin1(pageName), titleKey, false, nullptr, std::move(shows),
                  nullptr});
    };
    own(0, "VideoCodeTab", "", "TK_VideoCode");
    own(1, "PictureTab", "", "TK_SensorConfig");
    own(2, "OSDTab", "", "TK_Osd");
    own(3, "MoveDetectionTab", "", "TK_MotionDetection");
    own(6, "NetWorkTab", "", "");
    own(10, "FaceAlgorithmTab", "faceAlgorithmTabWidget", "TK_FaceAlgorithm");
    own(16, "SystemMaintenanceTab", "SystemMaintenanceTabWidget", "TK_SystemMaintenance", devconfig::hasOwnAddress);
}

void FormConfigSetWidget::installOwnTabParts()
{
    for (ChannelTabKind *kind : m_kinds) {
        for (const ChannelTabKind::Tab &tab : kind->tabs())
            m_bar->setParts(tab.name, tab.parts);
    }

    TabParts algorithm;
    algorithm.build = [this](QWidget *tab, const DevConfigTab &def) {
        auto *box = new QVBoxLayout(tab);
        auto *page = new FaceAlgorithmCfgWidget(tab);
        page->setObjectName(def.pageName);
        box->addWidget(adoptPage(page));
    };
    m_bar->setParts(QStringLiteral("FaceAlgorithmTab"), algorithm);

    TabParts maintenance;
    maintenance.build = [this](QWidget *tab, const DevConfigTab &def) {
        auto *box = new QVBoxLayout(tab);
        auto *page = new SystemMaintenance(tab);
        page->setObjectName(def.pageName);
        box->addWidget(adoptPage(page));
    };
    maintenance.read = [this](TelvarChannel *) {
        Q_EMIT hideOrShowApplyButton(currentTabCanApply());
        setSystemMaintenanceDevice(channel());
    };
    m_bar->setParts(QStringLiteral("SystemMaintenanceTab"), maintenance);
}

void FormConfigSetWidget::installOwnTabHooks()
{
    // Hooks by tab key; a tab not registered has none.
    for (ChannelTabKind *kind : m_kinds) {
        for (const ChannelTabKind::Tab &tab : kind->tabs()) {
            const int key = keyOf(tab.name);
            if (key >= 0)
                setTabHooks(key, tab.hooks);
        }
    }
}

void FormConfigSetWidget::installCopyHooks()
{
    // Copyable pages write another device through their own applyTo.
    for (const DevConfigTab &def : m_bar->defs()) {
        if (!def.copyable)
            continue;
        const QString name = def.pageName;
        TabHooks hooks;
        hooks.copyTo = [this, name](int copyType, int deviceId) {
            return m_copy->copyPage(tabPage(name), copyType, deviceId);
        };
        setTabHooks(def.key, hooks);
    }
}

void FormConfigSetWidget::logWrite(int type, const std::string &channelUid)
{
    CuDAXClientLogManager::instance()->addLog(type, SessionDevices::getDevNameByChannelID(channelUid),
                                              QStringLiteral("TK_DeviceConfig"));
}

void FormConfigSetWidget::writeSent()
{
    ++m_writesPending;
    Q_EMIT hideOrShowApplyButton(false);
}

void FormConfigSetWidget::writeAnswered()
{
    if (m_writesPending > 0)
        --m_writesPending;
    Q_EMIT hideOrShowApplyButton(currentTabCanApply());
}
