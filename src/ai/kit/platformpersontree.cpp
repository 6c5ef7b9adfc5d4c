#include "ai/kit/platformpersontree.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "common/znstandarditemmodelsimp.h"
#include "common/zntreeviewsimplify.h"
#include "message/aimessages.h"

#include <QtCore/QDebug>
#include <QtCore/QHash>
#include <QtCore/QThreadPool>

#include <algorithm>
#include <mutex>
#include <set>

namespace {

// "code#" followed by the person's id, in one allocation (ten thousand
// persons made two strings each).
QString personUid(const QString &codeAndHash, int id)
{
    char digits[16];
    int n = 0;
    unsigned value = id < 0 ? 0u - unsigned(id) : unsigned(id);
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value);
    if (id < 0)
        digits[n++] = '-';
    QString uid(codeAndHash.size() + n, Qt::Uninitialized);
    QChar *out = std::copy(codeAndHash.constBegin(), codeAndHash.constEnd(), uid.data());
    while (n > 0)
        *out++ = QLatin1Char(digits[--n]);
    return uid;
}

using Pages = std::vector<std::vector<TelvarArchive>>;

// Each group's code and "#", by group id, for the persons' uids.
QHash<int, QString> codesOf(const std::vector<TelvarPersonGroup> &groups)
{
    QHash<int, QString> codes;
    codes.reserve(int(groups.size()));
    for (const TelvarPersonGroup &g : groups)
        codes.insert(g.get_id(), QString::fromStdString(g.get_code()) + QLatin1Char('#'));
    return codes;
}

// The nodes of the persons whose group is known, each under its group.
QVector<NODE> personNodes(const Pages &pages, const QHash<int, QString> &codes, bool checked)
{
    int count = 0;
    for (const auto &page : pages)
        count += int(page.size());
    QVector<NODE> nodes;
    nodes.reserve(count);
    for (const auto &page : pages) {
        for (const TelvarArchive &p : page) {
            const auto code = codes.constFind(p.get_archive_group_id());
            if (code == codes.constEnd())
                continue;
            NODE node;
            node.id = p.get_id();
            node.uid = personUid(*code, p.get_id());
            node.name = QString::fromStdString(p.get_name());
            node.type = NodeTypePerson;
            node.checked = checked;
            nodes.append(std::move(node));
        }
    }
    return nodes;
}

} // namespace

// A build's work on the worker: the records in, the items out.
struct PlatformPersonTree::Work
{
    Pages pages;
    QHash<int, QString> codes;
    bool checked = false;
    Prepare prepare;
    ZNStandardItemModelSimp::ItemOptions options;
    ZNDetachedItems items;
    int persons = 0;
};

// The worker posts its results through this while the tree lives; the tree
// cuts it under the lock when it goes, and results posted before then are
// dropped with the tree's posted events.
struct PlatformPersonTree::Courier
{
    std::mutex mutex;
    PlatformPersonTree *tree = nullptr;
};

PlatformPersonTree::PlatformPersonTree(QWidget *parent) : BaseWidget(parent), m_courier(std::make_shared<Courier>())
{
    m_courier->tree = this;
    setObjectName(QStringLiteral("PlatformPersonTree"));
    resize(331, 224);
    m_tree = ZNTreeViewSimplify::fillWithTicks(this);
    retranslateUi();
}

PlatformPersonTree::~PlatformPersonTree()
{
    std::lock_guard<std::mutex> lock(m_courier->mutex);
    m_courier->tree = nullptr;
}

void PlatformPersonTree::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
}

void PlatformPersonTree::doAfterWidgetShow()
{
    if (m_buildOnShow)
        build();
}

void PlatformPersonTree::reload(bool initialCheck)
{
    m_initialCheck = initialCheck;
    build();
}

void PlatformPersonTree::setPageSize(int size)
{
    m_pageSize = qBound(1, size, kMaxPageSize);
}

void PlatformPersonTree::build()
{
    const int generation = ++m_generation;
    m_building = true;
    m_finishHeld = false;
    m_toWorker = false;
    m_workerPrepare = nullptr;
    m_tree->clearItemData();
    m_groups.clear();
    m_personsRead = 0;
    m_readPages.clear();
    m_total = -1;
    m_pagesOut = 0;
    m_pagesAsked = 0;
    ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
            TelvarGetPersonGroupListRequestMessage(), this,
            [this, generation](TelvarGetPersonGroupListResponseMessage &answer) {
                if (generation != m_generation)
                    return;
                m_groups = answer.get_person_groups();
                QVector<NODE> nodes;
                // Parents first: a code hangs under the code three characters shorter.
                std::vector<TelvarPersonGroup> sorted = m_groups;
                std::stable_sort(sorted.begin(), sorted.end(), [](const TelvarPersonGroup &a, const TelvarPersonGroup &b) {
                    return a.get_code().size() < b.get_code().size();
                });
                for (const TelvarPersonGroup &g : sorted) {
                    NODE node;
                    node.id = g.get_id();
                    node.uid = QString::fromStdString(g.get_code());
                    node.name = AppTranslationHelper::getStringAfterTranslation(g.get_group_name());
                    node.type = NodeTypePersonGroup;
                    node.checked = m_initialCheck;
                    nodes.append(node);
                }
                if (!nodes.isEmpty())
                    m_tree->appendItemData(nodes, false);
                if (m_groups.empty())
                    finish(generation);
                else
                    askPage(generation, 1, 0);
            },
            [this, generation](const ClientRequestError &error) {
                if (generation != m_generation)
                    return;
                qWarning().noquote() << "PlatformPersonTree: the person groups were not read:" << error.code();
                finish(generation);
            });
}

void PlatformPersonTree::askPage(int generation, int page, int retry)
{
    TelvarGetArchiveRequestMessage request;
    for (const TelvarPersonGroup &g : m_groups)
        request.list_group_id.push_back(g.get_id());
    request.page_no = page;
    request.page_size = m_pageSize;
    request.with_faces = 0;
    request.with_access = 0;
    ++m_pagesAsked;
    ++m_pagesOut;
    ClientRequest::send<TelvarGetArchiveResponseMessage>(
            request, this,
            [this, generation, page](TelvarGetArchiveResponseMessage &answer) {
                if (generation != m_generation)
                    return;
                --m_pagesOut;
                const bool first = m_total < 0;
                if (first)
                    m_total = answer.get_total_count();
                const bool empty = answer.archives.empty();
                // The answer is this callback's own: its records move out.
                takePage(page, std::move(answer.archives));
                // Only the first page waits for an answer (the total): the
                // others are asked together, and come as the server answers.
                if (first && !empty) {
                    const int pages = (m_total + m_pageSize - 1) / m_pageSize;
                    for (int p = 2; p <= pages; ++p)
                        askPage(generation, p, 0);
                }
                if (m_pagesOut == 0)
                    finish(generation);
            },
            [this, generation, page, retry](const ClientRequestError &error) {
                if (generation != m_generation)
                    return;
                --m_pagesOut;
                qWarning().noquote() << "PlatformPersonTree: page" << page << "failed:" << error.code();
                if (retry < kMaxRetries)
                    askPage(generation, page, retry + 1);
                else if (m_pagesOut == 0)
                    finish(generation);
            });
}

void PlatformPersonTree::takePage(int page, std::vector<TelvarArchive> &&records)
{
    m_personsRead += int(records.size());
    if (records.empty())
        return;
    // Kept in page order, whatever order the answers came in.
    if (m_readPages.size() < size_t(page))
        m_readPages.resize(size_t(page));
    m_readPages[size_t(page) - 1] = std::move(records);
}

void PlatformPersonTree::release()
{
    m_held = false;
    if (m_finishHeld)
        finish(m_generation);
}

void PlatformPersonTree::releaseToWorker(Prepare prepare)
{
    m_toWorker = true;
    m_workerPrepare = std::move(prepare);
    release();
}

void PlatformPersonTree::finish(int generation)
{
    if (generation != m_generation)
        return;
    if (m_held) {
        m_finishHeld = true;
        return;
    }
    m_finishHeld = false;
    if (m_toWorker) {
        auto work = std::make_shared<Work>();
        work->pages = std::move(m_readPages);
        m_readPages.clear();
        work->codes = codesOf(m_groups);
        work->checked = m_initialCheck;
        work->prepare = std::move(m_workerPrepare);
        m_workerPrepare = nullptr;
        work->options = m_tree->treeModel()->itemOptions();
        QThreadPool::globalInstance()->start([work, courier = m_courier, generation] {
            QVector<NODE> nodes = personNodes(work->pages, work->codes, work->checked);
            Pages().swap(work->pages);
            if (work->prepare)
                work->prepare(nodes);
            // What the preparation holds is freed here too.
            work->prepare = nullptr;
            work->persons = nodes.size();
            ZNStandardItemModelSimp::makeDetachedItems(nodes, work->options, work->items);
            std::lock_guard<std::mutex> lock(courier->mutex);
            if (PlatformPersonTree *tree = courier->tree)
                QMetaObject::invokeMethod(tree, [tree, generation, work] { tree->place(generation, work); },
                                          Qt::QueuedConnection);
        });
        return;
    }
    QVector<NODE> nodes = personNodes(m_readPages, codesOf(m_groups), m_initialCheck);
    if (m_prepare)
        m_prepare(nodes);
    const int persons = nodes.size();
    if (!nodes.isEmpty())
        m_tree->appendItemData(nodes, false);
    // Ten thousand records of some thirty fields each: freeing them is work
    // the tree's thread need not wait on.
    if (!m_readPages.empty())
        QThreadPool::globalInstance()->start([pages = std::move(m_readPages)]() mutable { pages.clear(); });
    m_readPages.clear();
    m_tree->expandTopLevel();
    m_building = false;
    qDebug() << "PlatformPersonTree::doAfterWidgetShow()" << persons;
    Q_EMIT built(persons);
}

void PlatformPersonTree::place(int generation, const std::shared_ptr<Work> &work)
{
    // A later build replaced this one: its items go with the work.
    if (generation != m_generation)
        return;
    m_tree->treeModel()->adoptItems(work->items);
    m_tree->expandTopLevel();
    m_building = false;
    qDebug() << "PlatformPersonTree::doAfterWidgetShow()" << work->persons;
    Q_EMIT built(work->persons);
}

int PlatformPersonTree::groupIdByCode(const QString &code) const
{
    for (const TelvarPersonGroup &g : m_groups)
        if (QString::fromStdString(g.get_code()) == code)
            return g.get_id();
    return -99999;
}

void PlatformPersonTree::getCheckedItems(std::vector<int> &personIds, std::vector<int> &groupIds) const
{
    personIds.clear();
    groupIds.clear();
    QVector<NODE> checked;
    m_tree->getItemDataChecked(checked);
    std::set<int> groups;
    // The items ticked now; their stored nodes keep the flag they were built with.
    for (const NODE &node : checked) {
        if (!node.uid.contains(QLatin1Char('#')))
            continue;
        personIds.push_back(node.id);
        groups.insert(groupIdByCode(node.uid.section(QLatin1Char('#'), 0, 0)));
    }
    groupIds.assign(groups.begin(), groups.end());
}
