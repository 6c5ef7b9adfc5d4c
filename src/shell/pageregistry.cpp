/*
 * Answers questions about a page id from a fixed table and builds pages through factories stored
 * by id. The PageIds functions that read the table go through row(), which maps the id with
 * normalize() first, so an unknown id reads the home row instead of running past the array. The
 * factories are independent of the table: having a row does not make a page available, and
 * create() returns a page only after registerPage has been called for that id.
 */
#include "pageregistry.h"

#include "applanguagetr.h"

#include <QtWidgets/QWidget>

namespace {

// The strings are literals, so the pointers handed out by titleKey() stay valid for the whole run.
struct PageRow
{
    const char *className;
    const char *titleKey;
    // Where set, tells apart ids that share a class: AiStrategyConfig has 0, 1, 2 and 3 for ids
    // 32, 33, 42 and 43.
    int mode;
};

// Index = page id; home-page rows have no class of their own.
const PageRow kRows[] = {
        {"CardWidget", "TK_NewPage", -1},
        {"LiveViewWidget", "TK_Preview", -1},
        {"PlaybackWidget", "TK_PlayBack", -1},
        {"DevManageWidget", "TK_DevManager", -1},
        {"LayoutManage", "TK_Layout", -1},
        {"ServerManageWidget", "TK_ServerManage", -1},
        {"LogWidgetPlugin", "TK_LogManege", -1},
        {"GisMapWidget", "TK_ElectronicMap", -1},
        {"AlarmRealWidget", "TK_RealtimeAlarm", -1},
        {"OrganizationWidget", "TK_Organization", -1},
        {"UserAndRoleManager", "TK_UserManager", -1},
        {"AllAlramWidget", "TK_AlarmSearch", -1},
        {"DataStaticsWidget", "TK_DataStatistic", 0},
        {"CardWidget", "TK_NewPage", -1},
        {"AIPreview", "TK_FaceRecognition", -1},
        {"CardWidget", "TK_NewPage", -1},
        {"DevConfigWidget", "TK_DeviceConfig", -1},
        {"ServerManageWidget", "TK_ServerManage", -1},
        {"OverTemperatureAlarm", "TK_OverTemperature", -1},
        {"AICompareSearchWidget", "TK_CompareSearch", -1},
        {"CardWidget", "TK_NewPage", -1},
        {"CardWidget", "TK_NewPage", -1},
        {"CardWidget", "TK_NewPage", -1},
        {"IntelligentpreviewPlugin", "TK_AIRecognition", -1},
        {"HealthRecordsWidget", "TK_HealthArchive", -1},
        {"LicensePlateRecognition", "TK_LicensePlateRecognition", -1},
        {"ExtFaceManage", "TK_WitnessEntranceGuard", -1},
        {"AIFaceSearchWidget", "TK_PersonFaceSearch", -1},
        {"AiSearchWidget", "TK_LicensePlateSearch", -1},
        {"PersonCarSearchWidget", "TK_PersonAndCarSearch", -1},
        {"FaceManagement", "TK_PersonFaceLibManage", -1},
        {"LicensePlateLibManage", "TK_LicensePlateLibManage", -1},
        {"AiStrategyConfig", "TK_PersonalFaceStrategyConfig", 0},
        {"AiStrategyConfig", "TK_LicensePlateStrategyConfig", 1},
        {"DataStaticsWidget", "TK_PersonalAndLicensePlateDataStatistic", 2},
        {"DataStaticsWidget", "TK_OverTemperatureDataStatistic", 1},
        {"FormThermalSnapPolicy", "TK_ThermalCaptureStrategy", -1},
        {"FormSnapshotRetrieval", "TK_ThermalCaptureSearch", -1},
        {"ThermalHistoryTemperatureWidget", "TK_ThermalHistoricalSearch", -1},
        {"AttendanceVideoPlugin", "TK_AttendancePreview", -1},
        {"AttendanceManage", "TK_AttendanceDataStatistic", 1},
        {"AttendanceManage", "TK_AttendanceConfig", 2},
        {"AiStrategyConfig", "TK_TemperatureConfig", 2},
        {"AiStrategyConfig", "TK_AlarmMail", 3},
        {"FormPersonFielded", "TK_PersonFaceFielded", -1},
        {"IntegratedMonitoringMainWin", "TK_IntegratedMonitoring", -1},
        {"EpidemicPreview", "TK_RealtimeTempScreening", -1},
        {"AlarmLinkageManage", "TK_AlarmEventLinkageManage", -1},
        {"VideoWallWidget", "TK_VideoWall", -1},
        {"AreaPeopleStatistics", "TK_RegionPersonFlowStatistics", -1},
        {"PeopleStatisticsAreaConfig", "TK_RegionPersonFlowConfig", -1},
        {"MainPreviewWidget", "TK_RegionPersonFlowPreview", -1},
        {"AccessControlLiveWidget", "TK_AccessControlLive", -1},
        {"AccessControlSearchMainWidget", "TK_AccessControlSearch", -1},
        {"AccessControlConfig", "TK_AccessControlSet", -1},
        {"ThermalPreviewPlugin", "TK_ThermalPreview", -1},
        {"ThermalPatrolPlugin", "TK_ThermalPatrol", -1},
};

// The table has 57 rows, 0 to 56, and normalize() returns only values in that range. Inserting or
// removing a row shifts the id of every row after it, so the table and the bounds in normalize()
// must change together.
const PageRow &row(int pageId)
{
    return kRows[PageIds::normalize(pageId)];
}

} // namespace

PageRegistry &PageRegistry::instance()
{
    static PageRegistry registry;
    return registry;
}

// The id is the key exactly as passed, without normalize(). Registering it again replaces the
// earlier factory.
void PageRegistry::registerPage(int pageId, Factory factory)
{
    m_factories.insert(pageId, std::move(factory));
}

bool PageRegistry::isRegistered(int pageId) const
{
    return m_factories.contains(pageId);
}

QWidget *PageRegistry::create(int pageId) const
{
    const auto it = m_factories.constFind(pageId);
    // An empty factory counts as not registered, because calling an empty std::function would
    // throw.
    return it == m_factories.cend() || !*it ? nullptr : (*it)();
}

void PageRegistry::clear()
{
    m_factories.clear();
}

int PageIds::normalize(int pageId)
{
    // The range check comes first, so 57 and -3 both give 0. The ids listed below are inside the
    // range, but their rows repeat the home card.
    if (pageId < 1 || pageId > 56)
        return 0;
    switch (pageId) {
    case 13:
    case 15:
    case 20:
    case 21:
    case 22:
        return 0;
    default:
        return pageId;
    }
}

// True for 0 itself and for whatever normalize() folds into it, e.g. 13 or 99.
bool PageIds::isHomePage(int pageId)
{
    return normalize(pageId) == 0;
}

bool PageIds::isPluginPage(int pageId)
{
    return pageId == 6 || pageId == 23 || pageId == 39 || pageId == 55 || pageId == 56;
}

int PageIds::mode(int pageId)
{
    return row(pageId).mode;
}

const char *PageIds::titleKey(int pageId)
{
    return row(pageId).titleKey;
}

QString PageIds::className(int pageId)
{
    return QLatin1String(row(pageId).className);
}

QString PageIds::tabTitle(int pageId, int instance)
{
    const int id = normalize(pageId);
    QString title = AppLanguageTr::translate(titleKey(id));
    // Live views carry their number from the first one, so instance 1 ends in "-1". Page 46 has no
    // suffix for instance 1 and ends in "-2" for instance 2.
    if (id == 1 || (id == 46 && instance > 1))
        title += AppLanguageTr::translate("-") + QString::number(instance);
    return title;
}

// Compares the id as given; one outside the table gets 1, like an ordinary page.
int PageIds::maxInstances(int pageId)
{
    return pageId == 1 ? 4 : pageId == 46 ? 2 : 1;
}
