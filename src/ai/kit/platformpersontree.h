#pragma once

// A checkable tree of the platform's person groups with all their persons,
// for search pages that let the operator tick persons (the face search's
// person mode). It builds itself at each show and on reload(): the groups,
// then the persons' first page of 100, whose total tells how many pages
// follow, and then every other page at once, all through ClientRequest, so
// the page never waits. A failed page is asked again at most kMaxRetries
// times, and an empty first page ends the fetch (a server whose pages run
// out before its total answers the rest empty); the tree then keeps what
// came. A build asked while one
// runs replaces it: the older one's answers are dropped, never nested.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QVector>

#include <functional>
#include <memory>
#include <vector>

struct NODE; // clientlib/widgets/treenode.h

class TelvarArchive;
class TelvarPersonGroup;
class ZNTreeViewSimplify;

class PlatformPersonTree : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 100;
    // The most persons the server's list answers in one page.
    static constexpr int kMaxPageSize = 1000;
    static constexpr int kMaxRetries = 3;

    explicit PlatformPersonTree(QWidget *parent = nullptr);
    ~PlatformPersonTree() override;

    void doAfterWidgetShow() override;
    void retranslateUi() override;

    // The ticked persons in tree order, and the groups that hold them, each
    // once, ascending (-99999 for a person whose group is unknown).
    void getCheckedItems(std::vector<int> &personIds, std::vector<int> &groupIds) const;
    // Rebuilds with every person ticked (true) or none.
    void reload(bool initialCheck);
    // Whether each show builds the tree (true unless set): a page that
    // reloads it at each opening anyway turns it off.
    void setBuildOnShow(bool on) { m_buildOnShow = on; }

    // Runs on the persons' nodes of every build once they are all read,
    // just before they are placed: ticks and greying set there cost the
    // tree nothing, where changing thousands of placed items costs a notice
    // to the view for each.
    using Prepare = std::function<void(QVector<NODE> &persons)>;
    void setPrepare(Prepare prepare) { m_prepare = std::move(prepare); }
    // While held, a build that has read every person keeps its nodes until
    // release(), so a page can prepare them with what it is still reading.
    // A build ends at once when it is released after its last page.
    void hold() { m_held = true; }
    void release();
    // As release(), with the rest of the build on a worker thread: the
    // persons' nodes made there, `prepare` run on them there (so it may use
    // only what it holds itself, nothing of a widget or model) and their
    // items made there; back on this thread the tree places them, one
    // insertion per group, and built() follows. For a page that reads ten
    // thousand persons at each opening.
    void releaseToWorker(Prepare prepare);

    // Persons asked per page from the next build on (kPageSize unless set),
    // bounded by kMaxPageSize: a page that reads every person anyway asks
    // for fewer, larger pages.
    void setPageSize(int size);
    int pageSize() const { return m_pageSize; }

    bool isBuilding() const { return m_building; }
    // Person pages asked by the last build (retries included).
    int pagesAsked() const { return m_pagesAsked; }
    ZNTreeViewSimplify *tree() const { return m_tree; }
    // The id of the group of that code (-99999 when no group read has it):
    // codes are three characters a level, so a code's end is no id.
    int groupIdByCode(const QString &code) const;

Q_SIGNALS:
    // A build ended with this many persons in the tree.
    void built(int persons);

private:
    void build();
    // Asks page number page (from 1) of the build; retry: how many times
    // it failed before.
    void askPage(int generation, int page, int retry);
    // The end of the build, once no page is out.
    void finish(int generation);
    // Keeps a page's records, in page order, until the build ends; they are
    // then made into nodes and freed (on a worker after releaseToWorker).
    void takePage(int page, std::vector<TelvarArchive> &&records);
    struct Work;
    void place(int generation, const std::shared_ptr<Work> &work);

    ZNTreeViewSimplify *m_tree;
    bool m_initialCheck = true;
    bool m_buildOnShow = true;
    bool m_building = false;
    bool m_held = false;
    // The running build has read everything and waits for release().
    bool m_finishHeld = false;
    Prepare m_prepare;
    // Set by releaseToWorker for the running build.
    bool m_toWorker = false;
    Prepare m_workerPrepare;
    // Carries the worker's results back; cut when the tree goes.
    struct Courier;
    std::shared_ptr<Courier> m_courier;
    // Answers of an older build carry an older number and are dropped.
    int m_generation = 0;
    int m_pageSize = kPageSize;
    int m_total = -1;
    // Person pages asked and not yet answered (retries included).
    int m_pagesOut = 0;
    int m_pagesAsked = 0;
    std::vector<TelvarPersonGroup> m_groups;
    // The persons read so far, every page's records kept at its number.
    int m_personsRead = 0;
    std::vector<std::vector<TelvarArchive>> m_readPages;
};
