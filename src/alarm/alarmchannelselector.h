#pragma once

// The alarm search's channel selector: a drop-down button over a check tree
// of the session's channels, its summary (none, all, or the ticked names),
// and what the ticks mean for a search (every channel, or at most
// kMaxCheckedChannels channel uids). Refusals show over the page.

#include "clientlib/widgets/treenode.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVector>

class QWidget;
class ZNComBoboxWithCheckTree;
class ZNTreeView;

class AlarmChannelSelector : public QObject
{
public:
    // Channel nodes that may be picked one by one; more (but not all) are refused.
    static constexpr int kMaxCheckedChannels = 64;

    // The button is the page's child, for the page's layout.
    explicit AlarmChannelSelector(QWidget *page);

    ZNComBoboxWithCheckTree *button() const { return m_button; }
    // Null until the first load.
    ZNTreeView *tree() const { return m_tree; }

    // The session's channels again, every one ticked.
    void load();
    // The session's channels again, those of the ids ticked.
    void loadChecked(const QList<int> &ids);
    bool anyChecked() const;
    // The channel uids of the ticked nodes (none for every channel); false
    // after a refusal, whose message is shown.
    bool collectCheckedUids(QStringList &uids);

private:
    void rebuild(QVector<NODE> &nodes);
    void showSummary();

    QWidget *m_page;
    ZNComBoboxWithCheckTree *m_button;
    ZNTreeView *m_tree = nullptr;
};
