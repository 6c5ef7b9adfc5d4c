#include "devconfig/tabs/channeltabbar.h"

#include "clientlib/core/basehelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/i18n/applanguagetr.h"
#include "devconfig/devconfigpageapi.h"
#include "dm/devicetypetable.h"

#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <utility>

ChannelTabBar::ChannelTabBar(QWidget *host, std::vector<DevConfigTab> defs)
    : QObject(host), m_host(host), m_defs(std::move(defs))
{
}

void ChannelTabBar::setParts(const QString &name, ChannelTabParts parts)
{
    m_parts.insert(name, std::move(parts));
}

const ChannelTabParts *ChannelTabBar::parts(const QString &name) const
{
    const auto it = m_parts.constFind(name);
    return it == m_parts.constEnd() ? nullptr : &it.value();
}

const DevConfigTab *ChannelTabBar::def(const QString &name) const
{
    for (const DevConfigTab &d : m_defs) {
        if (d.name == name)
            return &d;
    }
    return nullptr;
}

int ChannelTabBar::keyOf(const QString &name) const
{
    const DevConfigTab *d = def(name);
    return d ? d->key : -1;
}

void ChannelTabBar::build(QTabWidget *tabs, const std::function<DevConfigTabPage *(DevConfigTabPage *)> &adopt)
{
    m_tabs = tabs;
    for (const DevConfigTab &d : m_defs) {
        auto *tab = new QWidget(m_tabs);
        tab->setObjectName(d.name);
        m_names << d.name;
        if (const ChannelTabParts *p = parts(d.name); p && p->build) {
            p->build(tab, d);
        } else {
            auto *box = new QVBoxLayout(tab);
            box->addWidget(adopt(devconfigregistry::createTabPage(d, tab)));
        }
        m_tabs->addTab(tab, QString());
    }
    if (m_tabs->count() > 0) {
        m_tabs->setTabText(m_tabs->count() - 1,
                           AppLanguageTr::translate(titleKey(m_tabs->widget(m_tabs->count() - 1)->objectName())));
        m_tabs->setCurrentIndex(m_tabs->count() - 1);
    }
}

void ChannelTabBar::dropStartsHidden()
{
    for (auto it = m_parts.constBegin(); it != m_parts.constEnd(); ++it) {
        QWidget *tab = it.value().startsHidden ? page(it.key()) : nullptr;
        if (tab && m_tabs->indexOf(tab) >= 0)
            m_tabs->removeTab(m_tabs->indexOf(tab));
    }
}

QString ChannelTabBar::titleKey(const QString &name) const
{
    const DevConfigTab *d = def(name);
    if (!d)
        return {};
    if (const ChannelTabParts *p = parts(name); p && p->titleKey)
        return p->titleKey();
    return QString::fromLatin1(d->titleKey);
}

void ChannelTabBar::retranslate()
{
    for (int i = 0; i < m_tabs->count(); ++i) {
        const QString key = titleKey(m_tabs->widget(i)->objectName());
        if (!key.isEmpty())
            m_tabs->setTabText(i, AppLanguageTr::translate(key));
    }
}

QWidget *ChannelTabBar::page(const QString &name) const
{
    return m_host->findChild<QWidget *>(name);
}

QStringList ChannelTabBar::barNames() const
{
    QStringList names;
    for (int i = 0; i < m_tabs->count(); ++i)
        names << m_tabs->widget(i)->objectName();
    return names;
}

void ChannelTabBar::hide(const QString &name)
{
    QWidget *tab = page(name);
    const int index = tab ? m_tabs->indexOf(tab) : -1;
    if (index < 0)
        return;
    m_tabs->removeTab(index);
    tab->setParent(m_host);
    tab->hide();
}

void ChannelTabBar::showAt(const QString &name, int index)
{
    QWidget *tab = page(name);
    if (!tab)
        return;
    const QString title = AppLanguageTr::translate(titleKey(name));
    const int shown = m_tabs->indexOf(tab);
    if (shown >= 0)
        m_tabs->setTabText(shown, title);
    else
        m_tabs->insertTab(index, tab, title);
}

void ChannelTabBar::setCurrent(const QString &name)
{
    if (name.isEmpty())
        return;
    QWidget *tab = m_tabs->findChild<QWidget *>(name);
    const int index = tab ? m_tabs->indexOf(tab) : -1;
    if (index >= 0)
        m_tabs->setCurrentIndex(index);
    else if (!m_asks.isEmpty())
        m_wantedTab = name;
}

// A device node of a device set up channel by channel shows its device's
// tabs as listed; a channel's tabs go through each tab's rule, and a tab
// whose rule the device answers shows when answered.
void ChannelTabBar::select(const NODE &node, const DevConfigTabContext &context)
{
    for (const quint64 ticket : qAsConst(m_asks))
        ClientRequest::cancel(ticket);
    m_asks.clear();
    m_wantedTab.clear();
    const DeviceTypeFacts &type = DeviceTypeTable::facts(context.deviceType);
    for (const QString &name : qAsConst(m_names))
        hide(name);
    const bool checked = DeviceTreeNodes::isNodeChecked(node.uid, node.type, node.channelCount);
    const DeviceTabNode kind = !checked                               ? DeviceTabNode::Device
                               : node.uid.count(QLatin1Char('#')) > 1 ? DeviceTabNode::Channel
                                                                      : DeviceTabNode::Camera;
    const bool asListed = kind == DeviceTabNode::Device && *type.deviceTabs;
    m_shownSet = QString::fromLatin1(type.tabSet(context.subType, kind)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &name : qAsConst(m_shownSet)) {
        const DevConfigTab *d = def(name);
        if (!d || (!asListed && d->shows && !d->shows(context)))
            continue;
        if (!asListed && d->askShows) {
            ask(*d, context);
            continue;
        }
        showAt(name, m_tabs->count());
        if (const ChannelTabParts *p = parts(name); p && p->chosen)
            p->chosen(context);
    }
    BaseHelper::adjustTabWidgetViewWidth(m_tabs, 140);
}

// The tab joins the bar in its place of the set when the device answers
// that it applies; inserted before the current tab, it must not read that
// tab again: the bar's change is no operator's.
void ChannelTabBar::ask(const DevConfigTab &d, const DevConfigTabContext &context)
{
    const QString name = d.name;
    const auto answered = [this, name](bool shown) {
        m_asks.remove(name);
        const QString wanted = m_asks.isEmpty() ? std::exchange(m_wantedTab, QString()) : m_wantedTab;
        QWidget *tab = page(name);
        if (!shown || !tab || m_tabs->indexOf(tab) >= 0)
            return;
        int index = 0;
        for (const QString &other : qAsConst(m_shownSet)) {
            if (other == name)
                break;
            if (QWidget *before = page(other); before && m_tabs->indexOf(before) >= 0)
                ++index;
        }
        {
            const QSignalBlocker quiet(m_tabs);
            showAt(name, index);
        }
        BaseHelper::adjustTabWidgetViewWidth(m_tabs, 140);
        if (wanted == name) {
            m_wantedTab.clear();
            setCurrent(name);
        }
    };
    if (const quint64 ticket = d.askShows(m_host, context, answered))
        m_asks.insert(name, ticket);
}
