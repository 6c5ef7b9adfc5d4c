/*
 * Fills a checkable tree with groups and their persons and reduces the ticks to report ids. A load
 * fetches the group list, then the persons of one group after another, each answer starting the
 * next request, until loaded is emitted. m_load numbers the loads: each callback compares its own
 * number and gives up if a newer load has begun, so two loads never mix in the tree. Change
 * signals from the manager only set m_stale, which the next show event turns into a load.
 */
#include "attendance/report/attendancelibrary.h"

#include "attendance/attendancenodes.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "common/zntreeviewsimplify.h"
#include "dm/attendancerecords.h"
#include "message/attendancemessages.h"

#include <algorithm>
#include <map>

namespace {

const char kGroupIcon[] = ":images/home/common/tree/tree_organization.png";

} // namespace

AttendanceLibrary::AttendanceLibrary(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AttendanceLibrary"));
    m_tree = ZNTreeViewSimplify::fillWithTicks(this);
    initForm();
}

void AttendanceLibrary::initForm()
{
    DAXClientAttendanceManager *manager = DAXClientAttendanceManager::instance();
    // Group and person changes share one slot, as either makes the whole tree out of date.
    connect(manager, &DAXClientAttendanceManager::updateAttendanceGroup, this,
            &AttendanceLibrary::slot_updateAttendanceGroup);
    connect(manager, &DAXClientAttendanceManager::updateAttendancePerson, this,
            &AttendanceLibrary::slot_updateAttendanceGroup);
}

void AttendanceLibrary::retranslateUi()
{
    // The default group's name is translated: a language change loads again.
    if (isVisible())
        doAfterWidgetShow();
}

void AttendanceLibrary::doAfterWidgetShow()
{
    slot_updateAttendanceLibrary();
}

void AttendanceLibrary::showEvent(QShowEvent *event)
{
    if (m_stale) {
        // Cleared before the load starts, so a change that arrives during it marks the tree stale
        // again.
        m_stale = false;
        slot_updateAttendanceLibrary();
    }
    BaseWidget::showEvent(event);
}

void AttendanceLibrary::slot_updateAttendanceGroup()
{
    m_stale = true;
}

QString AttendanceLibrary::groupUid(int groupId)
{
    // Three is a minimum width: 7 gives "007", 1234 stays "1234".
    return QStringLiteral("%1").arg(groupId, 3, 10, QLatin1Char('0'));
}

void AttendanceLibrary::slot_updateAttendanceLibrary()
{
    // Makes the callbacks of a load still under way return early; without it their nodes would be
    // appended to the new tree.
    const int load = ++m_load;
    m_loaded = false;
    DAXClientAttendanceManager *manager = DAXClientAttendanceManager::instance();
    manager->initAttendanceGroup(this, [this, load, manager] {
        if (load != m_load)
            return;
        // The map leaves one entry per group id, in ascending order; with a repeated id the last
        // name stays.
        std::map<int, QString> byId;
        for (const TelvarAttendanceGroup &g : manager->getAttendanceGroupList())
            byId[g.get_id()] = AppTranslationHelper::getStringAfterTranslation(g.get_attendance_group_name());
        m_groups.assign(byId.begin(), byId.end());
        // The old nodes stay until the new group list is there, so the tree is not emptied while
        // waiting for it.
        m_tree->clearItemData();
        loadGroup(load, 0);
    });
}

void AttendanceLibrary::loadGroup(int load, size_t index)
{
    // Also the end for an empty group list: index 0 equals size 0, and loaded is emitted at once.
    if (index == m_groups.size()) {
        m_tree->expandTopLevel();
        m_loaded = true;
        Q_EMIT loaded();
        return;
    }
    const int groupId = m_groups[index].first;
    QVector<NODE> nodes;
    NODE group = attendancenodes::groupNode(groupId, groupUid(groupId), m_groups[index].second);
    group.icon = QString::fromLatin1(kGroupIcon);
    nodes.append(group);
    // Both callbacks hold their own copy of nodes with the group in it; the first is mutable
    // because it appends the persons to its copy.
    DAXClientAttendanceManager::instance()->getAllPersoInfoByAttendanceGroupID(
            groupId, this,
            [this, load, index, nodes](std::vector<ST_MSGAttendanceArchive> &persons) mutable {
                if (load != m_load)
                    return;
                const QString uid = nodes.first().uid;
                for (const ST_MSGAttendanceArchive &p : persons) {
                    NODE node;
                    node.id = p.get_archive_id();
                    // The group is part of the uid, so a person in groups 7 and 8 gets two nodes,
                    // "007#15" and "008#15", with the same id 15.
                    node.uid = uid + QLatin1Char('#') + QString::number(p.get_archive_id());
                    node.name = QString::fromStdString(p.get_archive_name());
                    nodes.append(node);
                }
                m_tree->appendItemData(nodes, true);
                loadGroup(load, index + 1);
            },
            [this, load, index, nodes](const ClientRequestError &) {
                if (load != m_load)
                    return;
                // A failed request leaves the group in the tree without persons and goes on, so
                // one failure does not keep the load from completing.
                m_tree->appendItemData(nodes, true);
                loadGroup(load, index + 1);
            });
}

// Checked "007", "007#15" and "008#15" give group 7 and person 15: the first person node is
// covered by its group, the second is not as "008" is missing. A person checked in two groups that
// are not whole is appended twice.
void AttendanceLibrary::reduceChecked(const QVector<NODE> &checked, std::vector<int> &personlist,
                                      std::vector<int> &grouplist)
{
    std::map<QString, int> byUid;
    for (const NODE &n : checked)
        byUid[n.uid] = n.id;
    std::vector<QString> groups;
    for (const auto &e : byUid) {
        // The separator belongs to the prefix: "100#" does not match "1000#5", whereas plain "100"
        // would.
        if (!e.first.contains(QLatin1Char('#')))
            groups.push_back(e.first + QLatin1Char('#'));
    }
    for (const auto &e : byUid) {
        if (!e.first.contains(QLatin1Char('#'))) {
            grouplist.push_back(e.second);
            continue;
        }
        const bool inWholeGroup = std::any_of(groups.begin(), groups.end(),
                                              [&e](const QString &g) { return e.first.startsWith(g); });
        if (!inWholeGroup)
            personlist.push_back(e.second);
    }
}

void AttendanceLibrary::getChecked(std::vector<int> &personlist, std::vector<int> &grouplist) const
{
    QVector<NODE> checked;
    m_tree->getItemDataChecked(checked);
    reduceChecked(checked, personlist, grouplist);
}

void AttendanceLibrary::setAllUnchecked()
{
    QVector<NODE> all;
    m_tree->getAllItemData(all);
    if (all.isEmpty())
        return;
    for (NODE &n : all)
        n.checked = false;
    // The nodes in all are copies, so the cleared ticks reach the tree only through this call.
    m_tree->updateNode(all);
}
