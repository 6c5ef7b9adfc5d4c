#pragma once

// The search the plate search and the person and vehicle search run over
// the search shell: the search button asks for the analysis servers
// (without waiting for them when they are known), groups the ticked
// channels by the connection of their device's server, and asks page 1 of
// the page's request of the page's SnapRetrievalModel; a grouping that
// fails ends the search with its tip. A stop or the time-out drops the
// page on its way. A stop before the servers are known ends it there.

#include <QtCore/QObject>
#include <QtCore/QVector>

#include <functional>
#include <map>
#include <string>
#include <vector>

class SearchPageShell;
class SnapRetrievalModel;
class TelvarGetSnapInfoRequestMessage;
struct NODE;

class SnapSearch : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        // The ticked nodes of the page's tree.
        std::function<QVector<NODE>()> checked;
        // The page's request of one page.
        std::function<TelvarGetSnapInfoRequestMessage(int page, int size)> request;
        // A search is asked: false refuses it; the page clears its results.
        std::function<bool()> starting;
        // The grouping failed (its tip shown).
        std::function<void()> refused;
    };

    SnapSearch(SearchPageShell *shell, SnapRetrievalModel *model, int pageSize, Hooks hooks, QObject *parent);

    // Groups the ticked channels: 0 ready, 1 nothing ticked, 2 no analysis
    // server, 3 the grouping too slow.
    int groupChannels();
    const std::map<long, std::vector<std::string>> &channels() const { return m_channels; }
    // Every grouped channel, as requests name them.
    std::vector<std::string> channelUids() const;
    // The server connection of a grouped channel (0 none).
    long handleOf(const std::string &channelUid) const;
    // Asks a page of the page's request (nothing before a grouping); a page
    // asked while one is on its way replaces it.
    void askPage(int page, int size);

private:
    void start();

    SearchPageShell *m_shell;
    SnapRetrievalModel *m_model;
    int m_pageSize;
    Hooks m_hooks;
    int m_asked = 0;
    std::map<long, std::vector<std::string>> m_channels;
};
