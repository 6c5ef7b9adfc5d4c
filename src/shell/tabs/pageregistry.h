#pragma once

#include "dm/pagetable.h"
#include "shell/pageapi/pagedescriptor.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <functional>

class QWidget;

// The page descriptors of the page ids. Each area hands its descriptors to
// the registrar once at start-up (`register<Area>Pages(registrar)`, listed
// in src/main/pages.cpp); the tab widget's factory then builds and connects
// pages by id without knowing any area.
//
// Ids are normalised (PageIds::normalize) on every call, so ids that name
// the home page all reach the descriptor of id 0. Plug-in ids
// (PageIds::pluginLibrary) are built by the tab widget's plug-in objects
// and need no descriptor here.
//
// GUI thread only.
class PageRegistry
{
public:
    using Factory = std::function<QWidget *()>; // builds the page without a parent

    static PageRegistry &instance();

    // Registers the descriptor of an id from 0 to 56 that names its own page;
    // home-page aliases (13, 15, 20, 21, 22), ids out of range and
    // descriptors without a factory are refused with a warning. A second
    // registration of an id replaces the first, with a warning.
    void registerPage(PageDescriptor descriptor);
    // A descriptor with a factory only.
    void registerPage(int pageId, Factory factory);
    // What areas are handed to register their pages with.
    PageRegistrar registrar();

    bool isRegistered(int pageId) const;
    // Null when the id has no descriptor.
    const PageDescriptor *descriptor(int pageId) const;
    // A new page without a parent, owned by the caller; nullptr when no
    // descriptor is registered for the id or its factory made none.
    QWidget *create(int pageId) const;
    // Hands a saved-layout entry to the page about to be reopened for it
    // (PageIds::pageOfSavedEntry) and returns the preview its page request
    // carries: the descriptor's restore when it has one, else by the page
    // table: with the request when the operator restores layouts and the row
    // says so, otherwise kept for the page to take when built
    // (SavedPreviews::set) and an empty preview.
    PREVIEWCONFIGPARAM restore(int pageId, int instance, const PREVIEWCONFIGPARAM &entry) const;
    void clear(); // tests

private:
    PageRegistry() = default;
    QHash<int, PageDescriptor> m_descriptors;
};

// What each page id names, as the shell asks it: the page table of both
// programs (dm/pagetable.h), whose area column names the src/ folder whose
// <area>pages.cpp registers the page.
namespace PageIds {

constexpr int kFirstId = PageTable::kFirstId;
constexpr int kLastId = PageTable::kLastId;

// 13, 15, 20, 21, 22, below 1 and above 56 -> 0 (the home page); others unchanged.
int normalize(int pageId);
bool isHomePage(int pageId);
// 6, 23, 39, 55, 56: pages that plug-in libraries give.
bool isPluginPage(int pageId);
// The library ("CuLogWidgetUI64") of a plug-in page, else null.
const char *pluginLibrary(int pageId);
// Whether a plug-in page exchanges clickDevConfig(int,ParamMap) with its tab
// widget. Plug-in pages come from libraries built apart from the program,
// so this one connection is made by signature.
bool pluginAsksForDeviceConfig(int pageId);
// The mode handed to a page class that serves several ids (statistics
// 12/34/35 -> 0/2/1, strategies 32/33/42/43 -> 0..3, attendance 40/41 -> 1/2);
// -1 for every other id.
int mode(int pageId);
// The translation key of the tab title; "TK_NewPage" for home-page ids.
const char *titleKey(int pageId);
// The page class of the id, for log messages.
QString className(int pageId);
// The src/ folder of the area that builds the page ("device"); for log messages.
QString area(int pageId);
// The translated tab title. Id 1: title, "-", N, always (the first live view
// is "...-1"); id 46: title, and "-" N only when N > 1; others: the title.
QString tabTitle(int pageId, int instance);
// How many pages of the id may be open at once: 4 for 1, 2 for 46, else 1.
int maxInstances(int pageId);
// Pages of several instances are numbered (the "priviewWinId" property).
bool isNumbered(int pageId);

// The saved layout ("LastSaveConfig.xml") keeps, besides numbered pages, one
// entry for some single pages, marked by a negative kind in its uuid.
using SavedEntry = PageSavedEntry;
SavedEntry savedEntry(int pageId);
// The page id of a saved entry's kind; -1 for a kind no page has.
int pageOfSavedKind(int kind);
// The kind of the entry of a single menu page without a kind of its own,
// written while the operator restores layouts (RestoreLayout) and naming the
// page by its id alone; versions without it skip such an entry.
constexpr int kPageByIdKind = -10;
// Whether a page is saved and reopened by an entry of kPageByIdKind: a menu
// page that is not the home page, not numbered and has no kind of its own.
bool reopensByPageId(int pageId);

// The page a saved entry reopens, and its instance number (0 for single pages).
struct SavedPage
{
    int page = -1; // -1: the entry names no page
    int instance = 0;
};
// kind: the entry's uuid as a number (0 when it is none); functionId: the
// page id the entry names. Positive kinds are instance numbers.
SavedPage pageOfSavedEntry(int kind, int functionId);

} // namespace PageIds
