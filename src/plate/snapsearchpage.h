#pragma once

// The base of the plate search and the person and vehicle search: one
// search of structured snapshots over the search shell. The search button
// asks for the analysis servers (without waiting when they are known),
// groups the ticked channels by the connection of their device's server
// and asks page 1 of the page's request of the page's SnapRetrievalModel;
// a grouping that fails ends the search with its tip. A stop or the
// time-out drops the page on its way, as does a stop before the servers
// are known. A page is its form, its request (its conditions) and what it
// makes of the model's rows.

#include "clientlib/widgets/basewidget.h"
#include "common/search/searchpageshell.h"
#include "message/platemessages.h"
#include "plate/models/snapretrievalmodel.h"

#include <QtCore/QVector>

#include <map>
#include <string>
#include <vector>

struct NODE;

class SnapSearchPage : public BaseWidget
{
    Q_OBJECT
public:
    ~SnapSearchPage() override;

    // The request of one page of the conditions shown now.
    virtual TelvarGetSnapInfoRequestMessage request(int page, int pageSize) const = 0;

    bool isSearching() const { return m_shell->isSearching(); }
    // Groups the ticked channels: 0 ready, 1 nothing ticked, 2 no analysis
    // server, 3 the grouping too slow.
    int getIAUAndChannelsSelected();
    // The grouped channels by server connection.
    const std::map<long, std::vector<std::string>> &channelsByServer() const { return m_channels; }
    SnapRetrievalModel *model() const { return m_model; }
    // Pictures of the running (or last) page: expected, done, failed.
    int expectedCount() const { return m_model->expectedCount(); }
    int doneCount() const { return m_model->doneCount(); }
    int failedCount() const { return m_model->failedCount(); }

public Q_SLOTS:
    // Asks a page of the request (nothing before a grouping); a page asked
    // while one is on its way replaces it.
    void slot_GetSnapInfo(int page, int size);

protected:
    SnapSearchPage(SnapRetrievalModel::Kind kind, QWidget *parent);

    // Once the form is built: the shell over its parts.
    void setUpSearch(const SearchPageShell::Parts &parts, int pageSize);
    // The ticked nodes of the page's tree.
    virtual QVector<NODE> checkedChannels() const = 0;
    // A search is asked: false refuses it; the page clears its results.
    virtual bool searchStarting() = 0;
    // The grouping failed (its tip shown).
    virtual void groupingFailed() {}

    // Every grouped channel, as requests name them.
    std::vector<std::string> channelUids() const;
    // The server connection of a grouped channel (0 none).
    long handleOf(const std::string &channelUid) const;

    SnapRetrievalModel *const m_model;
    SearchPageShell *m_shell = nullptr;

private:
    void startSearch();

    int m_pageSize = 50;
    // A stop before the servers are known ends the search there.
    int m_asked = 0;
    std::map<long, std::vector<std::string>> m_channels;
};
