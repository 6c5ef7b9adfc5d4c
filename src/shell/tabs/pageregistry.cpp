#include "shell/tabs/pageregistry.h"

#include "clientlib/applanguagetr.h"

#include <QtCore/QDebug>
#include <QtWidgets/QWidget>

namespace {

struct PageRow
{
    int id;
    const char *className;
    const char *titleKey;
    int mode; // -1: the class serves one id
};

// Indexed by page id. The home-page rows (0, 13, 15, 20, 21, 22) all name
// the function cards.
constexpr PageRow kPages[] = {
    {0, "CardWidget", "TK_NewPage", -1},
    {1, "LiveViewWidget", "TK_Preview", -1},
    {2, "PlaybackWidget", "TK_PlayBack", -1},
    {3, "DevManageWidget", "TK_DevManager", -1},
    {4, "LayoutManage", "TK_Layout", -1},
    {5, "ServerManageWidget", "TK_ServerManage", -1},
    {6, "LogWidgetPlugin", "TK_LogManege", -1},
    {7, "GisMapWidget", "TK_ElectronicMap", -1},
    {8, "AlarmRealWidget", "TK_RealtimeAlarm", -1},
    {9, "OrganizationWidget", "TK_Organization", -1},
    {10, "UserAndRoleManager", "TK_UserManager", -1},
    {11, "AllAlramWidget", "TK_AlarmSearch", -1},
    {12, "DataStaticsWidget", "TK_DataStatistic", 0},
    {13, "CardWidget", "TK_NewPage", -1},
    {14, "AIPreview", "TK_FaceRecognition", -1},
    {15, "CardWidget", "TK_NewPage", -1},
    {16, "DevConfigWidget", "TK_DeviceConfig", -1},
    {17, "ServerManageWidget", "TK_ServerManage", -1},
    {18, "OverTemperatureAlarm", "TK_OverTemperature", -1},
    {19, "AICompareSearchWidget", "TK_CompareSearch", -1},
    {20, "CardWidget", "TK_NewPage", -1},
    {21, "CardWidget", "TK_NewPage", -1},
    {22, "CardWidget", "TK_NewPage", -1},
    {23, "IntelligentpreviewPlugin", "TK_AIRecognition", -1},
    {24, "HealthRecordsWidget", "TK_HealthArchive", -1},
    {25, "LicensePlateRecognition", "TK_LicensePlateRecognition", -1},
    {26, "ExtFaceManage", "TK_WitnessEntranceGuard", -1},
    {27, "AIFaceSearchWidget", "TK_PersonFaceSearch", -1},
    {28, "AiSearchWidget", "TK_LicensePlateSearch", -1},
    {29, "PersonCarSearchWidget", "TK_PersonAndCarSearch", -1},
    {30, "FaceManagement", "TK_PersonFaceLibManage", -1},
    {31, "LicensePlateLibManage", "TK_LicensePlateLibManage", -1},
    {32, "AiStrategyConfig", "TK_PersonalFaceStrategyConfig", 0},
    {33, "AiStrategyConfig", "TK_LicensePlateStrategyConfig", 1},
    {34, "DataStaticsWidget", "TK_PersonalAndLicensePlateDataStatistic", 2},
    {35, "DataStaticsWidget", "TK_OverTemperatureDataStatistic", 1},
    {36, "FormThermalSnapPolicy", "TK_ThermalCaptureStrategy", -1},
    {37, "FormSnapshotRetrieval", "TK_ThermalCaptureSearch", -1},
    {38, "ThermalHistoryTemperatureWidget", "TK_ThermalHistoricalSearch", -1},
    {39, "AttendanceVideoPlugin", "TK_AttendancePreview", -1},
    {40, "AttendanceManage", "TK_AttendanceDataStatistic", 1},
    {41, "AttendanceManage", "TK_AttendanceConfig", 2},
    {42, "AiStrategyConfig", "TK_TemperatureConfig", 2},
    {43, "AiStrategyConfig", "TK_AlarmMail", 3},
    {44, "FormPersonFielded", "TK_PersonFaceFielded", -1},
    {45, "IntegratedMonitoringMainWin", "TK_IntegratedMonitoring", -1},
    {46, "EpidemicPreview", "TK_RealtimeTempScreening", -1},
    {47, "AlarmLinkageManage", "TK_AlarmEventLinkageManage", -1},
    {48, "VideoWallWidget", "TK_VideoWall", -1},
    {49, "AreaPeopleStatistics", "TK_RegionPersonFlowStatistics", -1},
    {50, "PeopleStatisticsAreaConfig", "TK_RegionPersonFlowConfig", -1},
    {51, "MainPreviewWidget", "TK_RegionPersonFlowPreview", -1},
    {52, "AccessControlLiveWidget", "TK_AccessControlLive", -1},
    {53, "AccessControlSearchMainWidget", "TK_AccessControlSearch", -1},
    {54, "AccessControlConfig", "TK_AccessControlSet", -1},
    {55, "ThermalPreviewPlugin", "TK_ThermalPreview", -1},
    {56, "ThermalPatrolPlugin", "TK_ThermalPatrol", -1},
};
static_assert(sizeof(kPages) / sizeof(kPages[0]) == PageIds::kLastId + 1, "one row per page id");

constexpr bool rowsInOrder()
{
    for (int i = 0; i <= PageIds::kLastId; ++i) {
        if (kPages[i].id != i)
            return false;
    }
    return true;
}
static_assert(rowsInOrder(), "the rows are indexed by page id");

constexpr int kLiveView = 1;
constexpr int kTempScreening = 46;

const PageRow &row(int pageId)
{
    return kPages[PageIds::normalize(pageId)];
}

} // namespace

namespace PageIds {

int normalize(int pageId)
{
    switch (pageId) {
    case 13:
    case 15:
    case 20:
    case 21:
    case 22:
        return 0;
    default:
        return pageId < 1 || pageId > kLastId ? 0 : pageId;
    }
}

bool isHomePage(int pageId)
{
    return normalize(pageId) == 0;
}

bool isPluginPage(int pageId)
{
    return pageId == 6 || pageId == 23 || pageId == 39 || pageId == 55 || pageId == 56;
}

int mode(int pageId)
{
    return row(pageId).mode;
}

const char *titleKey(int pageId)
{
    return row(pageId).titleKey;
}

QString className(int pageId)
{
    return QString::fromLatin1(row(pageId).className);
}

QString tabTitle(int pageId, int instance)
{
    const QString title = AppLanguageTr::translate(titleKey(pageId));
    const int id = normalize(pageId);
    if (id == kLiveView || (id == kTempScreening && instance > 1))
        return title + AppLanguageTr::translate("-") + QString::number(instance);
    return title;
}

int maxInstances(int pageId)
{
    switch (normalize(pageId)) {
    case kLiveView:
        return 4;
    case kTempScreening:
        return 2;
    default:
        return 1;
    }
}

} // namespace PageIds

PageRegistry &PageRegistry::instance()
{
    static PageRegistry registry;
    return registry;
}

void PageRegistry::registerPage(int pageId, Factory factory)
{
    if (pageId < PageIds::kFirstId || pageId > PageIds::kLastId || PageIds::normalize(pageId) != pageId) {
        qWarning().noquote() << "PageRegistry: page id" << pageId << "names no page of its own; not registered";
        return;
    }
    if (!factory) {
        qWarning().noquote() << "PageRegistry: no factory given for page id" << pageId;
        return;
    }
    if (m_factories.contains(pageId))
        qWarning().noquote() << "PageRegistry: page id" << pageId << "(" << PageIds::className(pageId)
                             << ") registered again; the later factory is used";
    m_factories.insert(pageId, std::move(factory));
}

bool PageRegistry::isRegistered(int pageId) const
{
    return m_factories.contains(PageIds::normalize(pageId));
}

QWidget *PageRegistry::create(int pageId) const
{
    const int id = PageIds::normalize(pageId);
    const auto it = m_factories.constFind(id);
    if (it == m_factories.cend()) {
        qDebug().noquote() << "PageRegistry: no page registered for id" << pageId << "(" << PageIds::className(id)
                           << ")";
        return nullptr;
    }
    return (*it)();
}

void PageRegistry::clear()
{
    m_factories.clear();
}
