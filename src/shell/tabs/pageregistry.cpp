#include "shell/tabs/pageregistry.h"

#include "clientlib/i18n/applanguagetr.h"
#include "plugins/pageplugininterface.h"

#include <QtCore/QDebug>
#include <QtWidgets/QWidget>

namespace {

struct PageRow
{
    FunctionWidget id;
    const char *className;
    const char *titleKey;
    const char *area; // src/<area> that registers the page; the library for plug-in pages
    int mode = -1;    // -1: the class serves one id
    int maxInstances = 1;
    const char *pluginLibrary = nullptr;
    bool pluginDeviceConfig = false;
    PageIds::SavedEntry saved = {};
};

constexpr PageIds::SavedEntry kSaved(int kind) { return {kind, false, false}; }
constexpr PageIds::SavedEntry kSavedQuit(int kind, bool picInPic) { return {kind, picInPic, true}; }

// Indexed by page id. The home-page rows (0, 13, 15, 20, 21, 22) all name
// the function cards.
constexpr PageRow kPages[] = {
    {FunctionHomePage, "CardWidget", "TK_NewPage", "home"},
    {FunctionLiveView, "LiveViewWidget", "TK_Preview", "video", -1, 4},
    {FunctionPlayback, "PlaybackWidget", "TK_PlayBack", "video"},
    {FunctionDeviceManage, "DevManageWidget", "TK_DevManager", "device"},
    {FunctionLayoutManage, "LayoutManage", "TK_Layout", "video"},
    {FunctionServerManage, "ServerManageWidget", "TK_ServerManage", "server"},
    {FunctionLog, "LogWidgetPlugin", "TK_LogManege", "plugin", -1, 1, PagePluginLibrary::kLog},
    {FunctionElectronicMap, "GisMapWidget", "TK_ElectronicMap", "map", -1, 1, nullptr, false, kSavedQuit(-2, false)},
    {FunctionRealtimeAlarm, "AlarmRealWidget", "TK_RealtimeAlarm", "alarm"},
    {FunctionOrganization, "OrganizationWidget", "TK_Organization", "users"},
    {FunctionUserManage, "UserAndRoleManager", "TK_UserManager", "users"},
    {FunctionAlarmSearch, "AllAlramWidget", "TK_AlarmSearch", "alarm"},
    {FunctionDataStatistics, "DataStaticsWidget", "TK_DataStatistic", "statistics", 0},
    {FunctionHomePage13, "CardWidget", "TK_NewPage", "home"},
    {FunctionFaceRecognition, "AIPreview", "TK_FaceRecognition", "ai", -1, 1, nullptr, false, kSaved(-1)},
    {FunctionHomePage15, "CardWidget", "TK_NewPage", "home"},
    {FunctionDeviceConfig, "DevConfigWidget", "TK_DeviceConfig", "devconfig"},
    {FunctionServerManage17, "ServerManageWidget", "TK_ServerManage", "server"},
    {FunctionOverTemperatureAlarm, "OverTemperatureAlarm", "TK_OverTemperature", "alarm"},
    {FunctionCompareSearch, "AICompareSearchWidget", "TK_CompareSearch", "ai"},
    {FunctionHomePage20, "CardWidget", "TK_NewPage", "home"},
    {FunctionHomePage21, "CardWidget", "TK_NewPage", "home"},
    {FunctionHomePage22, "CardWidget", "TK_NewPage", "home"},
    {FunctionAIRecognition, "IntelligentpreviewPlugin", "TK_AIRecognition", "plugin", -1, 1,
     PagePluginLibrary::kIntelligentPreview, true, kSaved(-4)},
    {FunctionHealthArchive, "HealthRecordsWidget", "TK_HealthArchive", "thermal"},
    {FunctionPlateRecognition, "LicensePlateRecognition", "TK_LicensePlateRecognition", "plate", -1, 1, nullptr,
     false, kSaved(-5)},
    {FunctionWitnessEntranceGuard, "ExtFaceManage", "TK_WitnessEntranceGuard", "access"},
    {FunctionFaceSearch, "AIFaceSearchWidget", "TK_PersonFaceSearch", "ai"},
    {FunctionPlateSearch, "AiSearchWidget", "TK_LicensePlateSearch", "plate"},
    {FunctionPersonCarSearch, "PersonCarSearchWidget", "TK_PersonAndCarSearch", "plate"},
    {FunctionFaceLibManage, "FaceManagement", "TK_PersonFaceLibManage", "ai"},
    {FunctionPlateLibManage, "LicensePlateLibManage", "TK_LicensePlateLibManage", "plate"},
    {FunctionFaceStrategy, "AiStrategyConfig", "TK_PersonalFaceStrategyConfig", "ai", 0},
    {FunctionPlateStrategy, "AiStrategyConfig", "TK_LicensePlateStrategyConfig", "ai", 1},
    {FunctionFacePlateStatistics, "DataStaticsWidget", "TK_PersonalAndLicensePlateDataStatistic", "statistics", 2},
    {FunctionOverTemperatureStatistics, "DataStaticsWidget", "TK_OverTemperatureDataStatistic", "statistics", 1},
    {FunctionThermalSnapPolicy, "FormThermalSnapPolicy", "TK_ThermalCaptureStrategy", "thermal"},
    {FunctionThermalSnapSearch, "FormSnapshotRetrieval", "TK_ThermalCaptureSearch", "thermal"},
    {FunctionThermalHistory, "ThermalHistoryTemperatureWidget", "TK_ThermalHistoricalSearch", "thermal"},
    {FunctionAttendancePreview, "AttendanceVideoPlugin", "TK_AttendancePreview", "plugin", -1, 1,
     PagePluginLibrary::kAttendanceVideo, true, kSaved(-6)},
    {FunctionAttendanceStatistics, "AttendanceManage", "TK_AttendanceDataStatistic", "attendance", 1},
    {FunctionAttendanceConfig, "AttendanceManage", "TK_AttendanceConfig", "attendance", 2},
    {FunctionTemperatureStrategy, "AiStrategyConfig", "TK_TemperatureConfig", "ai", 2},
    {FunctionAlarmMail, "AiStrategyConfig", "TK_AlarmMail", "ai", 3},
    {FunctionPersonFielded, "FormPersonFielded", "TK_PersonFaceFielded", "ai"},
    {FunctionIntegratedMonitoring, "IntegratedMonitoringMainWin", "TK_IntegratedMonitoring", "monitor"},
    {FunctionTempScreening, "EpidemicPreview", "TK_RealtimeTempScreening", "thermal", -1, 2},
    {FunctionAlarmLinkage, "AlarmLinkageManage", "TK_AlarmEventLinkageManage", "devconfig"},
    {FunctionVideoWall, "VideoWallWidget", "TK_VideoWall", "videowall"},
    {FunctionAreaPeopleStatistics, "AreaPeopleStatistics", "TK_RegionPersonFlowStatistics", "peoplecount"},
    {FunctionAreaPeopleConfig, "PeopleStatisticsAreaConfig", "TK_RegionPersonFlowConfig", "peoplecount"},
    {FunctionAreaPeoplePreview, "MainPreviewWidget", "TK_RegionPersonFlowPreview", "peoplecount", -1, 1, nullptr,
     false, kSavedQuit(-8, false)},
    {FunctionAccessControlLive, "AccessControlLiveWidget", "TK_AccessControlLive", "access"},
    {FunctionAccessControlSearch, "AccessControlSearchMainWidget", "TK_AccessControlSearch", "access"},
    {FunctionAccessControlConfig, "AccessControlConfig", "TK_AccessControlSet", "access"},
    {FunctionThermalPreview, "ThermalPreviewPlugin", "TK_ThermalPreview", "plugin", -1, 1,
     PagePluginLibrary::kThermalPreview, true, kSavedQuit(-9, true)},
    {FunctionThermalPatrol, "ThermalPatrolPlugin", "TK_ThermalPatrol", "plugin", -1, 1,
     PagePluginLibrary::kThermalPatrol},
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

const PageRow &row(int pageId)
{
    return kPages[PageIds::normalize(pageId)];
}

// Entries of older files name the first screening page by kind -3.
constexpr int kOldScreeningKind = -3;

} // namespace

namespace PageIds {

int normalize(int pageId)
{
    if (pageId < 1 || pageId > kLastId)
        return FunctionHomePage;
    // Further names of the home page share its row's class.
    return qstrcmp(kPages[pageId].className, kPages[FunctionHomePage].className) == 0 ? int(FunctionHomePage)
                                                                                      : pageId;
}

bool isHomePage(int pageId)
{
    return normalize(pageId) == FunctionHomePage;
}

bool isPluginPage(int pageId)
{
    return pluginLibrary(pageId) != nullptr;
}

const char *pluginLibrary(int pageId)
{
    return row(pageId).pluginLibrary;
}

bool pluginAsksForDeviceConfig(int pageId)
{
    return row(pageId).pluginDeviceConfig;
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

QString area(int pageId)
{
    return QString::fromLatin1(row(pageId).area);
}

QString tabTitle(int pageId, int instance)
{
    const QString title = AppLanguageTr::translate(titleKey(pageId));
    const int id = normalize(pageId);
    // The live view is numbered from its first instance, screening from its second.
    if (id == FunctionLiveView || (id == FunctionTempScreening && instance > 1))
        return title + AppLanguageTr::translate("-") + QString::number(instance);
    return title;
}

int maxInstances(int pageId)
{
    return row(pageId).maxInstances;
}

bool isNumbered(int pageId)
{
    return maxInstances(pageId) > 1;
}

SavedEntry savedEntry(int pageId)
{
    return row(pageId).saved;
}

int pageOfSavedKind(int kind)
{
    if (kind == kOldScreeningKind)
        return FunctionTempScreening;
    if (kind >= 0)
        return -1;
    for (const PageRow &r : kPages) {
        if (r.saved.kind == kind)
            return r.id;
    }
    return -1;
}

} // namespace PageIds

PageRegistry &PageRegistry::instance()
{
    static PageRegistry registry;
    return registry;
}

void PageRegistry::registerPage(PageDescriptor descriptor)
{
    const int pageId = descriptor.id;
    if (pageId < PageIds::kFirstId || pageId > PageIds::kLastId || PageIds::normalize(pageId) != pageId) {
        qWarning().noquote() << "PageRegistry: page id" << pageId << "names no page of its own; not registered";
        return;
    }
    if (!descriptor.create) {
        qWarning().noquote() << "PageRegistry: no factory given for page id" << pageId;
        return;
    }
    if (isRegistered(pageId))
        qWarning().noquote() << "PageRegistry: page id" << pageId << "(" << PageIds::className(pageId)
                             << ") registered again; the later factory is used";
    m_descriptors.insert(pageId, std::move(descriptor));
}

void PageRegistry::registerPage(int pageId, Factory factory)
{
    PageDescriptor descriptor;
    descriptor.id = FunctionWidget(pageId);
    descriptor.create = std::move(factory);
    registerPage(std::move(descriptor));
}

PageRegistrar PageRegistry::registrar()
{
    return [this](PageDescriptor descriptor) { registerPage(std::move(descriptor)); };
}

bool PageRegistry::isRegistered(int pageId) const
{
    return m_descriptors.contains(PageIds::normalize(pageId));
}

const PageDescriptor *PageRegistry::descriptor(int pageId) const
{
    const auto it = m_descriptors.constFind(PageIds::normalize(pageId));
    return it == m_descriptors.cend() ? nullptr : &it.value();
}

QWidget *PageRegistry::create(int pageId) const
{
    const int id = PageIds::normalize(pageId);
    const PageDescriptor *d = descriptor(id);
    if (!d) {
        qDebug().noquote() << "PageRegistry: no page registered for id" << pageId << "(" << PageIds::className(id)
                           << "of area" << PageIds::area(id) << ")";
        return nullptr;
    }
    return d->create();
}

void PageRegistry::clear()
{
    m_descriptors.clear();
}
