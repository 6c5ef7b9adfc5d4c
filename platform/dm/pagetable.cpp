#include "dm/pagetable.h"

#include <iterator>

namespace {

// Builds a row in a line: the id with its class, area and title, then only
// what differs from the defaults.
struct Row
{
    PageFacts f;

    constexpr Row(FunctionWidget id, const char *idName, const char *className, const char *area, const char *titleKey)
    {
        f.id = id;
        f.idName = idName;
        f.className = className;
        f.area = area;
        f.titleKey = titleKey;
    }
    constexpr Row mode(int m) const { Row r = *this; r.f.mode = m; return r; }
    constexpr Row instances(int n) const { Row r = *this; r.f.maxInstances = n; return r; }
    constexpr Row plugin(const char *library, bool deviceConfig = false) const
    {
        Row r = *this;
        r.f.pluginLibrary = library;
        r.f.pluginDeviceConfig = deviceConfig;
        return r;
    }
    constexpr Row saved(int kind) const { Row r = *this; r.f.saved.kind = kind; return r; }
    constexpr Row savedQuit(int kind, bool picInPic = false) const
    {
        Row r = saved(kind);
        r.f.saved.picInPic = picInPic;
        r.f.saved.quitOnSave = true;
        return r;
    }
    constexpr Row restoredWithRequest() const { Row r = *this; r.f.saved.withRequest = true; return r; }
    constexpr Row beforeScreening() const { Row r = *this; r.f.saved.beforeScreening = true; return r; }
    constexpr Row live() const { Row r = *this; r.f.playsLive = true; return r; }
    constexpr Row menu() const { Row r = *this; r.f.menu = PageMenu::Everyone; return r; }
    constexpr Row admin() const { Row r = *this; r.f.menu = PageMenu::AdminOnly; return r; }
    constexpr Row card(int category, const char *picture) const
    {
        Row r = *this;
        r.f.cardCategory = category;
        r.f.cardPicture = picture;
        return r;
    }
    constexpr operator PageFacts() const { return f; }
};

#define PAGE(id, ...) Row(id, #id, __VA_ARGS__)

// Indexed by page id. The home-page rows (0, 13, 15, 20, 21, 22) all name
// the function cards and are no menu pages.
constexpr PageFacts kPages[] = {
    PAGE(FunctionHomePage, "CardWidget", "home", "TK_NewPage"),
    PAGE(FunctionLiveView, "LiveViewWidget", "video", "TK_Preview").live().instances(4).restoredWithRequest().menu()
            .card(0, "card_Basic_liveVideo.png"),
    PAGE(FunctionPlayback, "PlaybackWidget", "video", "TK_PlayBack").menu().card(0, "card_Basic_playback.png"),
    PAGE(FunctionDeviceManage, "DevManageWidget", "device", "TK_DevManager").admin()
            .card(1, "card_Configuration_deviceManage.png"),
    PAGE(FunctionLayoutManage, "LayoutManage", "video", "TK_Layout").menu().card(0, "card_Basic_layout.png"),
    PAGE(FunctionServerManage, "ServerManageWidget", "server", "TK_ServerManage").admin()
            .card(1, "card_Basic_liveVideo.png"),
    PAGE(FunctionLog, "LogWidgetPlugin", "plugin", "TK_LogManege").plugin(PagePluginLibrary::kLog).menu()
            .card(1, "card_Configuration_log.png"),
    PAGE(FunctionElectronicMap, "GisMapWidget", "map", "TK_ElectronicMap").live().savedQuit(-2).beforeScreening().menu()
            .card(0, "card_Basic_map.png"),
    PAGE(FunctionRealtimeAlarm, "AlarmRealWidget", "alarm", "TK_RealtimeAlarm").menu().card(0, "card_Basic_alarm.png"),
    PAGE(FunctionOrganization, "OrganizationWidget", "users", "TK_Organization").admin()
            .card(1, "card_Configuration_organization.png"),
    PAGE(FunctionUserManage, "UserAndRoleManager", "users", "TK_UserManager").admin()
            .card(1, "card_Configuration_user.png"),
    PAGE(FunctionAlarmSearch, "AllAlramWidget", "alarm", "TK_AlarmSearch").menu().card(0, "card_Basic_alarmSeach.png"),
    PAGE(FunctionDataStatistics, "DataStaticsWidget", "statistics", "TK_DataStatistic").mode(0).menu()
            .card(0, "card_Basic_statis.png"),
    PAGE(FunctionHomePage13, "CardWidget", "home", "TK_NewPage"),
    PAGE(FunctionFaceRecognition, "AIPreview", "ai", "TK_FaceRecognition").live().saved(-1).beforeScreening().menu()
            .card(2, "card_face_live.png"),
    PAGE(FunctionHomePage15, "CardWidget", "home", "TK_NewPage"),
    PAGE(FunctionDeviceConfig, "DevConfigWidget", "devconfig", "TK_DeviceConfig").admin()
            .card(1, "card_Configuration_deviceSet.png"),
    PAGE(FunctionServerManage17, "ServerManageWidget", "server", "TK_ServerManage").admin()
            .card(1, "card_Configuration_server.png"),
    PAGE(FunctionOverTemperatureAlarm, "OverTemperatureAlarm", "alarm", "TK_OverTemperature").menu()
            .card(6, "card_temperature_alarm_tem.png"),
    PAGE(FunctionCompareSearch, "AICompareSearchWidget", "ai", "TK_CompareSearch").menu()
            .card(6, "card_temperature_search.png"),
    PAGE(FunctionHomePage20, "CardWidget", "home", "TK_NewPage"),
    PAGE(FunctionHomePage21, "CardWidget", "home", "TK_NewPage"),
    PAGE(FunctionHomePage22, "CardWidget", "home", "TK_NewPage"),
    PAGE(FunctionAIRecognition, "IntelligentpreviewPlugin", "plugin", "TK_AIRecognition").live()
            .plugin(PagePluginLibrary::kIntelligentPreview, true).saved(-4).menu().card(4, "card_mulit_live.png"),
    PAGE(FunctionHealthArchive, "HealthRecordsWidget", "thermal", "TK_HealthArchive").menu()
            .card(6, "card_temperature_healthArchive.png"),
    PAGE(FunctionPlateRecognition, "LicensePlateRecognition", "plate", "TK_LicensePlateRecognition").live().saved(-5).menu()
            .card(3, "card_car_live.png"),
    PAGE(FunctionWitnessEntranceGuard, "ExtFaceManage", "access", "TK_WitnessEntranceGuard").menu()
            .card(2, "card_face_entranceGuard.png"),
    PAGE(FunctionFaceSearch, "AIFaceSearchWidget", "ai", "TK_PersonFaceSearch").menu().card(2, "card_face_search.png"),
    PAGE(FunctionPlateSearch, "AiSearchWidget", "plate", "TK_LicensePlateSearch").menu().card(3, "card_car_search.png"),
    PAGE(FunctionPersonCarSearch, "PersonCarSearchWidget", "plate", "TK_PersonAndCarSearch").menu()
            .card(4, "card_mulit_search.png"),
    PAGE(FunctionFaceLibManage, "FaceManagement", "ai", "TK_PersonFaceLibManage").menu()
            .card(2, "card_face_datebase.png"),
    PAGE(FunctionPlateLibManage, "LicensePlateLibManage", "plate", "TK_LicensePlateLibManage").menu()
            .card(3, "card_car_datebase.png"),
    PAGE(FunctionFaceStrategy, "AiStrategyConfig", "ai", "TK_PersonalFaceStrategyConfig").mode(0).menu()
            .card(2, "card_face_set.png"),
    PAGE(FunctionPlateStrategy, "AiStrategyConfig", "ai", "TK_LicensePlateStrategyConfig").mode(1).menu()
            .card(3, "card_car_set.png"),
    PAGE(FunctionFacePlateStatistics, "DataStaticsWidget", "statistics", "TK_PersonalAndLicensePlateDataStatistic")
            .mode(2).menu().card(4, "card_mulit_statis.png"),
    PAGE(FunctionOverTemperatureStatistics, "DataStaticsWidget", "statistics", "TK_OverTemperatureDataStatistic")
            .mode(1).menu().card(6, "card_temperature_statis.png"),
    PAGE(FunctionThermalSnapPolicy, "FormThermalSnapPolicy", "thermal", "TK_ThermalCaptureStrategy").menu()
            .card(7, "card_thermalTem2_set.png"),
    PAGE(FunctionThermalSnapSearch, "FormSnapshotRetrieval", "thermal", "TK_ThermalCaptureSearch").menu()
            .card(7, "card_thermalTem2_search.png"),
    PAGE(FunctionThermalHistory, "ThermalHistoryTemperatureWidget", "thermal", "TK_ThermalHistoricalSearch").menu()
            .card(7, "card_thermalTem2_historyTem.png"),
    PAGE(FunctionAttendancePreview, "AttendanceVideoPlugin", "plugin", "TK_AttendancePreview").live()
            .plugin(PagePluginLibrary::kAttendanceVideo, true).saved(-6).menu().card(5, "card_checking_live.png"),
    PAGE(FunctionAttendanceStatistics, "AttendanceManage", "attendance", "TK_AttendanceDataStatistic").mode(1).menu()
            .card(5, "card_checking_search.png"),
    PAGE(FunctionAttendanceConfig, "AttendanceManage", "attendance", "TK_AttendanceConfig").mode(2).menu()
            .card(5, "card_checking_set.png"),
    PAGE(FunctionTemperatureStrategy, "AiStrategyConfig", "ai", "TK_TemperatureConfig").mode(2).menu()
            .card(6, "card_temperature_set.png"),
    PAGE(FunctionAlarmMail, "AiStrategyConfig", "ai", "TK_AlarmMail").mode(3).menu()
            .card(1, "card_Configuratione_mail.png"),
    PAGE(FunctionPersonFielded, "FormPersonFielded", "ai", "TK_PersonFaceFielded").menu().card(2, "card_face_sort.png"),
    PAGE(FunctionIntegratedMonitoring, "IntegratedMonitoringMainWin", "monitor", "TK_IntegratedMonitoring").live()
            .savedQuit(-7).menu()
            .card(0, "card_monitor.png"),
    // Saved by instance number; entries of older files name the first one by kind -3.
    PAGE(FunctionTempScreening, "EpidemicPreview", "thermal", "TK_RealtimeTempScreening").live().instances(2)
            .beforeScreening().menu().card(6, "card_temperature_live.png"),
    PAGE(FunctionAlarmLinkage, "AlarmLinkageManage", "devconfig", "TK_AlarmEventLinkageManage").admin()
            .card(0, "card_LinkEvents.png"),
    PAGE(FunctionVideoWall, "VideoWallWidget", "videowall", "TK_VideoWall").menu().card(0, "card_videoWall.png"),
    PAGE(FunctionAreaPeopleStatistics, "AreaPeopleStatistics", "peoplecount", "TK_RegionPersonFlowStatistics").menu()
            .card(4, "card_peopleCounting_statis.png"),
    PAGE(FunctionAreaPeopleConfig, "PeopleStatisticsAreaConfig", "peoplecount", "TK_RegionPersonFlowConfig").menu()
            .card(4, "card_peopleCounting_set.png"),
    PAGE(FunctionAreaPeoplePreview, "MainPreviewWidget", "peoplecount", "TK_RegionPersonFlowPreview").live().savedQuit(-8)
            .beforeScreening().menu().card(4, "card_peopleCounting_live.png"),
    PAGE(FunctionAccessControlLive, "AccessControlLiveWidget", "access", "TK_AccessControlLive").live().menu()
            .card(8, "card_entranceGuard_live.png"),
    PAGE(FunctionAccessControlSearch, "AccessControlSearchMainWidget", "access", "TK_AccessControlSearch").menu()
            .card(8, "card_entranceGuard_search.png"),
    PAGE(FunctionAccessControlConfig, "AccessControlConfig", "access", "TK_AccessControlSet").menu()
            .card(8, "card_entranceGuard_set.png"),
    PAGE(FunctionThermalPreview, "ThermalPreviewPlugin", "plugin", "TK_ThermalPreview").live()
            .plugin(PagePluginLibrary::kThermalPreview, true).savedQuit(-9, true).menu()
            .card(7, "card_thermalTem2_live.png"),
    PAGE(FunctionThermalPatrol, "ThermalPatrolPlugin", "plugin", "TK_ThermalPatrol").live()
            .plugin(PagePluginLibrary::kThermalPatrol).menu().card(7, "card_thermalTem2_plan.png"),
};

#undef PAGE

static_assert(sizeof(kPages) / sizeof(kPages[0]) == PageTable::kLastId + 1, "one row per page id");

constexpr bool rowsInOrder()
{
    for (int i = PageTable::kFirstId; i <= PageTable::kLastId; ++i) {
        if (kPages[i].id != i)
            return false;
    }
    return true;
}
static_assert(rowsInOrder(), "the rows are indexed by page id");

} // namespace

namespace PageTable {

const PageFacts *find(int pageId)
{
    return pageId < kFirstId || pageId > kLastId ? nullptr : &kPages[pageId];
}

const std::vector<PageFacts> &rows()
{
    static const std::vector<PageFacts> all(std::begin(kPages), std::end(kPages));
    return all;
}

const std::vector<PageFacts> &menuPages()
{
    static const std::vector<PageFacts> menu = [] {
        std::vector<PageFacts> pages;
        for (const PageFacts &p : kPages) {
            if (p.isMenuPage())
                pages.push_back(p);
        }
        return pages;
    }();
    return menu;
}

const std::vector<int> &livePages()
{
    static const std::vector<int> live = [] {
        std::vector<int> ids;
        for (const PageFacts &p : kPages) {
            if (p.playsLive)
                ids.push_back(p.id);
        }
        return ids;
    }();
    return live;
}

} // namespace PageTable
