/*
 * Looks up what is known about a page id, decides which page a saved layout entry belongs to, and
 * holds the descriptors that build pages. The facts come from PageTable, and the lookups normalize
 * the id first, so an alias of the home page or an unknown id reads the home row. Areas hand in
 * descriptors through registrar() or registerPage(), which must happen before create() can return
 * their pages. When a layout is reopened, pageOfSavedEntry() yields page and instance, and
 * restore() turns the entry into the preview for the page request.
 */
#include "shell/tabs/pageregistry.h"

#include "clientlib/config/appconfigrecords.h"
#include "clientlib/i18n/applanguagetr.h"
#include "plugins/pageplugininterface.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/core/savedpreviews.h"
#include "dm/pagetable.h"

#include <QtCore/QDebug>
#include <QtWidgets/QWidget>

namespace {

// The dereference relies on normalize() returning either an id whose row was just found or the
// home page, so the table must have a home row.
const PageFacts &row(int pageId)
{
    return *PageTable::find(PageIds::normalize(pageId));
}

// Entries of older files name the first screening page by kind -3.
constexpr int kOldScreeningKind = -3;

} // namespace

namespace PageIds {

// Compares class names by content, so a new row that reuses the home page's class becomes an alias
// of it without a change here.
int normalize(int pageId)
{
    const PageFacts *facts = PageTable::find(pageId);
    if (!facts || pageId < 1)
        return FunctionHomePage;
    // Further names of the home page share its row's class.
    return qstrcmp(facts->className, PageTable::find(FunctionHomePage)->className) == 0 ? int(FunctionHomePage)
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

// Returns the first row whose saved kind matches, or -1 when there is none.
int pageOfSavedKind(int kind)
{
    if (kind == kOldScreeningKind)
        return FunctionTempScreening;
    // Rows with kind 0 have no saved kind of their own, and positive kinds are instance numbers.
    // Without this test, kind 0 would match the first such row.
    if (kind >= 0)
        return -1;
    for (const PageFacts &r : PageTable::rows()) {
        if (r.saved.kind == kind)
            return r.id;
    }
    return -1;
}

// True only for a menu page with its own row, a single instance and no saved kind, since its id
// alone then identifies it.
bool reopensByPageId(int pageId)
{
    const PageFacts *facts = PageTable::find(pageId);
    return facts && normalize(pageId) == pageId && !isHomePage(pageId) && !isNumbered(pageId)
           && facts->saved.kind == 0 && facts->isMenuPage();
}

// Returns page -1 when the entry matches no page. The instance is 0 for single pages; kind 3 with
// another function id than screening gives live view 3.
SavedPage pageOfSavedEntry(int kind, int functionId)
{
    if (kind == kPageByIdKind)
        return {reopensByPageId(functionId) ? functionId : -1, 0};
    // A positive kind is an instance number: of the screening page when the
    // entry names it, else of the live view.
    if (kind >= 1)
        return {functionId == FunctionTempScreening ? int(FunctionTempScreening) : int(FunctionLiveView), kind};
    const int page = pageOfSavedKind(kind);
    // An entry naming the screening page goes there unless its kind belongs to a page whose row
    // sets beforeScreening. The page < 0 test must come first, because savedEntry(-1) would read
    // the home row.
    if (functionId == FunctionTempScreening && (page < 0 || !savedEntry(page).beforeScreening))
        return {FunctionTempScreening, kind};
    // Reached by kind alone, the screening page becomes its first instance.
    if (page == FunctionTempScreening)
        return {page, 1};
    return {page, 0};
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
    // Lookups normalize the id, so a descriptor stored under an alias could never be found.
    if (pageId < PageIds::kFirstId || pageId > PageIds::kLastId || PageIds::normalize(pageId) != pageId) {
        qWarning().noquote() << "PageRegistry: page id" << pageId << "names no page of its own; not registered";
        return;
    }
    // create() calls this function without testing it, so an empty one must not get in.
    if (!descriptor.create) {
        qWarning().noquote() << "PageRegistry: no factory given for page id" << pageId;
        return;
    }
    if (isRegistered(pageId))
        qWarning().noquote() << "PageRegistry: page id" << pageId << "(" << PageIds::className(pageId)
                             << ") registered again; the later factory is used";
    m_descriptors.insert(pageId, std::move(descriptor));
}

// The page gets no prepare, link or restore step.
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

// The pointer leads into m_descriptors, so don't keep it across clear() or a further registration.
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

// The order decides: the descriptor's own restore comes first, then the rules of the page table.
// The returned preview is what the page request carries.
PREVIEWCONFIGPARAM PageRegistry::restore(int pageId, int instance, const PREVIEWCONFIGPARAM &entry) const
{
    const PageDescriptor *d = descriptor(pageId);
    if (d && d->restore)
        return d->restore(entry, instance);
    // A page reopened by its id carries no layout to keep.
    if (PageIds::reopensByPageId(pageId))
        return PREVIEWCONFIGPARAM();
    // These pages receive the entry with the request, but only while RestoreLayout is set in the
    // login configuration.
    if (PageIds::savedEntry(pageId).withRequest)
        return AppConfigHelper::instance()->getLoginConfig().RestoreLayout ? entry : PREVIEWCONFIGPARAM();
    // For the remaining pages the entry is stored under page and instance, and the request carries
    // an empty preview.
    SavedPreviews::set(PageIds::normalize(pageId), instance, entry);
    return PREVIEWCONFIGPARAM();
}

void PageRegistry::clear()
{
    m_descriptors.clear();
}
