#pragma once

#include "clientlib/widgets/pagerequest.h"

#include <functional>
#include <initializer_list>

struct PREVIEWCONFIGPARAM; // clientlib/widgets/pageparams.h, for the pages that read it
class BaseWidget;
class PageLinks;
class QWidget;

// What a page request hands the page built for it.
struct PageRequest
{
    int instance = 0; // 1-4 for live views, 1-2 for screening pages, else 0
    const PREVIEWCONFIGPARAM &preview;
    const ParamMap &params;
};

// How the page factory builds and connects the page of one id. Each area
// owns the descriptors of its pages (src/<area>/<area>pages.cpp) and hands
// them to the registrar it is given; what an id is called, its title key,
// mode and instance limit stay in the shell's one page-id table.
struct PageDescriptor
{
    FunctionWidget id = FunctionHomePage;
    // A new page (a BaseWidget) without a parent; a class serving several
    // ids sets the mode of its id here.
    std::function<QWidget *()> create;
    // Runs once after construction, before the request's parameters become
    // properties of the page (optional).
    std::function<void(BaseWidget *page, const PageRequest &request)> prepare;
    // Connects the page with its tab widget (optional). Runs again with the
    // links of the new tab widget when the page moves to another window.
    std::function<void(BaseWidget *page, PageLinks *links)> link;
    // Takes the page's entry of the saved layout before a window reopens the
    // page (optional; instance 0 for single pages) and returns the preview
    // its page request carries. Without it the page table decides
    // (PageRegistry::restore).
    std::function<PREVIEWCONFIGPARAM(const PREVIEWCONFIGPARAM &entry, int instance)> restore;
};

using PageRegistrar = std::function<void(PageDescriptor descriptor)>;

// Registers the pages of a class that serves several ids: make builds the
// page of each id with the mode the page table gives that id.
void registerModePages(const PageRegistrar &registrar, std::initializer_list<FunctionWidget> ids,
                       const std::function<QWidget *(int mode)> &make);
