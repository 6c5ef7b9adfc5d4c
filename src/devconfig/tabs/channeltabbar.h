#pragma once

// The bar of the channel tab host: one tab page per registered tab (by key),
// laid out by the host's part for it or holding the tab's registered page;
// which of them a node shows, in the order of its set (the device-type
// table's set for the device's type, sub-type and node, less the tabs whose
// own rule leaves them out; a tab whose rule the device answers joins in its
// place when answered, and one asked to be current before then becomes
// current with the answer); and their titles. Tabs out of the bar stay
// children of the host, hidden.

#include "devconfig/tabs/channeltabsite.h"

#include "clientlib/widgets/treenode.h"

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <functional>
#include <vector>

class DevConfigTabPage;
class QTabWidget;
class QWidget;

class ChannelTabBar : public QObject
{
public:
    // host: the parent of the bar and of the tabs it holds out; the context
    // of the tabs' rule requests.
    ChannelTabBar(QWidget *host, std::vector<DevConfigTab> defs);

    void setParts(const QString &name, ChannelTabParts parts);
    const ChannelTabParts *parts(const QString &name) const;
    const QMap<QString, ChannelTabParts> &allParts() const { return m_parts; }

    // Fills tabs with a page per registered tab, a page the host does not
    // lay out adopted (adopt: what the host connects to it); every title
    // empty but the last, which is current.
    void build(QTabWidget *tabs, const std::function<DevConfigTabPage *(DevConfigTabPage *)> &adopt);
    // The tabs only a node's set brings into the bar leave it.
    void dropStartsHidden();
    void retranslate();

    const std::vector<DevConfigTab> &defs() const { return m_defs; }
    const DevConfigTab *def(const QString &name) const;
    // The key of a tab; -1 for a name no tab has.
    int keyOf(const QString &name) const;
    // The object names of the tabs, by key, and of those in the bar, left to
    // right.
    const QStringList &names() const { return m_names; }
    QStringList barNames() const;
    QWidget *page(const QString &name) const;

    // The node's set in the bar; the rules still asked of the device before
    // are dropped.
    void select(const NODE &node, const DevConfigTabContext &context);
    void setCurrent(const QString &name);

private:
    QString titleKey(const QString &name) const;
    void hide(const QString &name);
    void showAt(const QString &name, int index);
    void ask(const DevConfigTab &def, const DevConfigTabContext &context);

    QWidget *m_host;
    QTabWidget *m_tabs = nullptr;
    // The registered tabs when the host was made, by key, and their names.
    std::vector<DevConfigTab> m_defs;
    QStringList m_names;
    QMap<QString, ChannelTabParts> m_parts;
    // The set of the node shown, in bar order.
    QStringList m_shownSet;
    // The tabs whose rule the device answers (DevConfigTab::askShows), by
    // name, with their requests; the tab asked to be current meanwhile.
    QMap<QString, quint64> m_asks;
    QString m_wantedTab;
};
