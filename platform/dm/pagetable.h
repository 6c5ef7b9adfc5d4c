#pragma once

// The page table: what each page id (dm/pageids.h) names, once for both
// programs. The client's shell builds, titles, numbers and restores pages by
// it (src/shell/tabs/pageregistry.h reads it as PageIds), the home page takes
// the cards from it, and the simulator's rights take from it which pages a
// role may be given and which of them only an administrator's role holds.
// Plain data without widgets, one row per id, in pagetable.cpp.

#include "dm/pageids.h"

#include <vector>

namespace PageTable {
constexpr int kFirstId = 0;
constexpr int kLastId = 56;
// The card category of ids without a card.
constexpr int kNoCardCategory = 999;
} // namespace PageTable

// Names of the page libraries (plug-ins under plugins/pages), without "lib" and ".so".
namespace PagePluginLibrary {
inline constexpr const char kLog[] = "CuLogWidgetUI64";                           // page 6
inline constexpr const char kIntelligentPreview[] = "CuIntelligentPreviewWidgetUI64"; // page 23
inline constexpr const char kAttendanceVideo[] = "CuAttendanceVideoPluginUI64";   // page 39
inline constexpr const char kThermalPreview[] = "CuThermalPreviewUI64";           // page 55
inline constexpr const char kThermalPatrol[] = "CuThermalPatrolUI64";             // page 56
} // namespace PagePluginLibrary

// Whether and how a page is one of the menu's pages, which roles are given.
enum class PageMenu : unsigned char {
    None,      // not in the menu: the further names of the home page
    Everyone,  // any role, within its own page list when it has one
    AdminOnly, // a role with every right, or one whose page list names it
};

// The saved layout ("LastSaveConfig.xml") keeps, besides numbered pages
// (their instance number as uuid), one entry for some single pages, marked by
// a negative kind as uuid.
struct PageSavedEntry
{
    int kind = 0;            // the negative uuid; 0: no entry of its own
    bool picInPic = false;   // also saves the picture-in-picture model and place
    bool quitOnSave = false; // the page is told the program quits (appQuitProcess)
    // A restored entry travels with the page request, when the operator
    // restores layouts; otherwise it is kept for the page to take when built.
    bool withRequest = false;
    // An entry of this kind that names the screening page still opens this
    // page; entries of the other kinds that name it open the screening page.
    bool beforeScreening = false;
};

struct PageFacts
{
    FunctionWidget id = FunctionHomePage;
    const char *idName = "";    // the id's enumerator ("FunctionDeviceManage"), for logs
    const char *className = ""; // the page class ("CardWidget" for every name of the home page)
    const char *area = "";      // the src/ folder that registers the page; "plugin" for library pages
    const char *titleKey = "";  // tab title, card and menu name
    int mode = -1;              // handed to a class that serves several ids; -1 for the others
    int maxInstances = 1;       // pages of the id open at once; more than 1: numbered
    const char *pluginLibrary = nullptr; // the library a plug-in page comes from
    // The plug-in page exchanges clickDevConfig(int,ParamMap) with its tab widget.
    bool pluginDeviceConfig = false;
    PageSavedEntry saved;
    PageMenu menu = PageMenu::None;
    int cardCategory = PageTable::kNoCardCategory; // 0 to 8 on the home page
    const char *cardPicture = nullptr;             // under image/functioncars in the program's folder
    // The page plays live video windows: the simulator gives the live
    // picture of a channel to a user who may open it and holds the
    // channel's live privilege.
    bool playsLive = false;

    bool isMenuPage() const { return menu != PageMenu::None; }
    bool adminOnly() const { return menu == PageMenu::AdminOnly; }
};

namespace PageTable {
// The row of an id from 0 to 56; null for any other id.
const PageFacts *find(int pageId);
// Every row, by id.
const std::vector<PageFacts> &rows();
// The rows of the menu's pages (all but the further names of the home page), by id.
const std::vector<PageFacts> &menuPages();
// The ids of the pages that play live video, in order.
const std::vector<int> &livePages();
} // namespace PageTable
