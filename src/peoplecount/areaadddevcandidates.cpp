#include "peoplecount/areaadddevcandidates.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/treenode.h"
#include "dm/devicerecords.h"
#include "util/system.h"

#include <QtCore/QSet>

namespace AreaAddDevCandidates {

namespace {

bool counts(int capabilityCode)
{
    return System::isHaveTheSpecificScencedetectType(capabilityCode, 0);
}

bool offeredChannel(const TelvarChannel *c, const TelvarDevice *d, const QStringList &existing)
{
    return c && d && d->get_device_state() == 1 && c->get_channel_state() == 1 && counts(c->get_capability_code())
           && !existing.contains(QString::fromStdString(c->get_channel_uid()));
}

} // namespace

QVector<NODE> filter(const QVector<NODE> &nodes, const QStringList &existing)
{
    QVector<NODE> kept;
    QSet<QString> parents; // device nodes some kept channel hangs under
    QVector<NODE> channels;
    for (NODE n : nodes) {
        n.checked = false;
        const int parts = n.uid.split(QLatin1Char('#')).size();
        if (parts == 3 && n.type == NodeTypeChannel) {
            const auto *c = static_cast<const TelvarChannel *>(n.object);
            if (offeredChannel(c, c ? SessionDevices::getDevicesById(c->get_device_id()) : nullptr, existing)) {
                channels.append(n);
                parents.insert(n.uid.section(QLatin1Char('#'), 0, 1));
            }
        } else if (parts == 2 && n.type == NodeTypeCamera) {
            const auto *c = static_cast<const TelvarChannel *>(n.object);
            if (offeredChannel(c, c ? SessionDevices::getDevicesById(c->get_device_id()) : nullptr, existing))
                kept.append(n);
        }
    }
    for (NODE n : nodes) {
        n.checked = false;
        if (n.uid.split(QLatin1Char('#')).size() != 2 || n.type == NodeTypeCamera || !parents.contains(n.uid))
            continue;
        const auto *d = static_cast<const TelvarDevice *>(n.object);
        if (d && d->get_device_state() == 1 && counts(d->get_capability_code()))
            kept.append(n);
    }
    // Channels whose device is not offered hang nowhere: they go too.
    QSet<QString> keptDevices;
    for (const NODE &n : qAsConst(kept))
        keptDevices.insert(n.uid);
    for (const NODE &c : qAsConst(channels)) {
        if (keptDevices.contains(c.uid.section(QLatin1Char('#'), 0, 1)))
            kept.append(c);
    }
    return kept;
}

} // namespace AreaAddDevCandidates
