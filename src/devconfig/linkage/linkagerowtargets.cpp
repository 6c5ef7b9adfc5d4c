// LinkageEventWidget's rows: the targets a row offers, the presets and
// ports of the chosen one read from the device, and a stored action shown.

#include "devconfig/linkage/linkageeventwidget.h"
#include "devconfig/linkage/linkageeventrow.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zncheckboxcombobox.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "common/deviceports.h"
#include "devconfig/linkage/linkagereload.h"
#include "devconfig/linkage/linkagerules.h"
#include "dm/devicerecords.h"
#include "message/deviceparammessages.h"
#include "message/linkagemessages.h"

#include <QtGui/QIcon>
#include <QtGui/QIntValidator>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <optional>

namespace {

// Item data of the placeholder. Targets carry their list index from 0 up, so targetOf takes a
// negative value for no target.
constexpr int kPlaceholder = -1;
// Interval proposed when the operator picks an IO target; a stored action shows its own.
constexpr int kProposedSeconds = 3;

} // namespace

// Fills a model shared by the rows of a kind: row 0 is the placeholder, target i is row i + 1 with
// i as its data. Names are indented by two spaces a level, so depth 2 gives four.
void LinkageEventWidget::fillModel(QStandardItemModel *model, const QVector<LinkageTarget> &targets)
{
    QList<QStandardItem *> items;
    items.reserve(targets.size() + 1);
    auto *placeholder = new QStandardItem(AppLanguageTr::translate("TK_PleaseSelectChannel"));
    placeholder->setData(kPlaceholder, Qt::UserRole);
    items.append(placeholder);
    for (int i = 0; i < targets.size(); ++i) {
        const LinkageTarget &t = targets.at(i);
        auto *item = new QStandardItem(QString(t.depth * 2, QLatin1Char(' ')) + t.name);
        item->setData(i, Qt::UserRole);
        item->setEditable(false);
        if (!t.choosable)
            item->setEnabled(false);
        items.append(item);
    }
    model->clear();
    // One column appended whole: a row per call would signal per row.
    model->insertColumn(0, items);
}

// Puts a row back to its starting state: placeholder shown, no kept or pending action, second list
// empty. The target box's signals are blocked so that the reset does not pass for a choice.
void LinkageEventWidget::installTargets(Row *row)
{
    const QSignalBlocker block(row->target);
    // The model is shared, but hidden entries belong to each box's view, so they are set again for
    // each row.
    QStandardItemModel *model = row->ptz ? m_ptzModel : m_ioModel;
    if (row->target->model() != model)
        row->target->setModel(model);
    row->target->setPlaceholderText(QString());
    // The placeholder is what a row starts from, never a choice.
    if (auto *view = qobject_cast<QListView *>(row->target->view())) {
        view->setRowHidden(0, true);
        // Timer strategies have no alarm source.
        view->setRowHidden(1, m_triggerType == linkage::kTimerTrigger);
    }
    if (row->ptz)
        hideDroppedPtzTargets(row);
    row->target->setCurrentIndex(0);
    row->kept.reset();
    row->filling.reset();
    if (row->presets) {
        row->presets->clear();
        row->presets->setEnabled(true);
    } else {
        row->ports->clearItems();
        row->ports->setEnabled(true);
        row->interval->clear();
        row->interval->setEnabled(true);
    }
    // Puts answers to reads begun before the reset out of date.
    ++row->generation;
}

// Null for no selection, for the placeholder and for an index outside the list. The pointer goes
// into the target vector and holds only until that is rebuilt, so the callbacks below do not
// capture it.
const LinkageTarget *LinkageEventWidget::targetOf(const Row *row) const
{
    if (row->target->currentIndex() < 0)
        return nullptr;
    const int index = row->target->currentData().toInt();
    const QVector<LinkageTarget> &targets = row->ptz ? m_ptzTargets : m_ioTargets;
    return index >= 0 && index < targets.size() ? &targets.at(index) : nullptr;
}

// The operator's choice replaces what was stored, so kept and filling are dropped first. The
// placeholder or a heading leaves the row on the placeholder with its second list emptied and
// locked. A real target becomes a proposed action and takes the same fill path as a stored one.
void LinkageEventWidget::onTargetChosen(Row *row)
{
    const LinkageTarget *t = targetOf(row);
    row->kept.reset();
    row->filling.reset();
    if (!t || !t->choosable) {
        const QSignalBlocker block(row->target);
        row->target->setCurrentIndex(0);
        ++row->generation;
        if (row->presets) {
            row->presets->clear();
            row->presets->setEnabled(false);
        } else {
            row->ports->clearItems();
            row->ports->setEnabled(false);
            row->interval->clear();
            row->interval->setEnabled(false);
        }
        return;
    }
    TelvarAlarmLinkageAction proposal;
    proposal.channel_uid = t->uid.toStdString();
    proposal.sub_channel_uid = t->sub.toStdString();
    if (row->ptz) {
        fillPresets(row, proposal);
    } else {
        proposal.io_interval_time = kProposedSeconds;
        fillPorts(row, proposal);
    }
}

void LinkageEventWidget::chooseTarget(bool ptz, int row, const QString &uid, const QString &sub)
{
    Row *r = (ptz ? m_ptzRows : m_ioRows).value(row);
    if (!r)
        return;
    const int index = uid.isEmpty() ? -1 : LinkageTargets::indexOf(ptz ? m_ptzTargets : m_ioTargets, uid, sub);
    r->target->setCurrentIndex(index < 0 ? 0 : r->target->findData(index));
    onTargetChosen(r);
}

// Raising the generation cuts off earlier reads. The alarm source needs no read and gets presets 1
// to kOneselfPresets. A channel that is unknown, offline or not the row's selection keeps the
// saved preset, locked. Otherwise the camera is asked for its range and then for the names.
void LinkageEventWidget::fillPresets(Row *row, const TelvarAlarmLinkageAction &action)
{
    const int generation = ++row->generation;
    row->filling.reset();
    QComboBox *box = row->presets;
    box->clear();
    box->setEnabled(true);
    const QString uid = QString::fromStdString(action.get_channel_uid());
    const int wanted = action.get_ptz_action_id();
    if (uid == linkage::oneself()) {
        for (int n = 1; n <= linkage::kOneselfPresets; ++n)
            box->addItem(QString::number(n), n);
        const int at = box->findData(wanted);
        box->setCurrentIndex(at >= 0 ? at : 0);
        return;
    }
    const TelvarChannel *channel = SessionDevices::getChannelByUid(uid);
    const LinkageTarget *t = targetOf(row);
    if (!channel || !t || !t->online) {
        presetsUnavailable(row, action);
        return;
    }
    TelvarPTZAbilityRequestMessage ask;
    ask.setChannelUID(uid.toStdString());
    ask.device_id = channel->get_device_id();
    ClientRequest::send<TelvarPTZAbilityResponseMessage>(
            ask, row->guard,
            [this, row, generation, action, ask](TelvarPTZAbilityResponseMessage &answer) {
                // The row has moved on since the request: sent at generation 5 and answered at 6,
                // the answer is dropped before it touches the box or filling.
                if (row->generation != generation)
                    return;
                row->filling.reset();
                const TelvarPTZAbility &ability = answer.get_ability();
                // An unset bound or a reversed range such as 1 to 0 means no presets; 1 to 8 gives
                // eight entries, as both ends count.
                if (ability.get_preset_min() == linkage::kUnset || ability.get_preset_max() == linkage::kUnset
                    || ability.get_preset_max() < ability.get_preset_min()) {
                    presetsUnavailable(row, action);
                    return;
                }
                for (int n = ability.get_preset_min(); n <= ability.get_preset_max(); ++n)
                    row->presets->addItem(QString::number(n), n);
                const int at = row->presets->findData(action.get_ptz_action_id());
                row->presets->setCurrentIndex(at >= 0 ? at : 0);
                // The numbers can be used before the names arrive. No error handler is passed, so
                // a failed read of the names leaves the plain numbers.
                TelvarGetPTZPresetRequestMessage names;
                names.setChannelUID(ask.get_channel_uid());
                names.device_id = ask.get_device_id();
                ClientRequest::send<TelvarGetPTZPresetResponseMessage>(
                        names, row->guard, [row, generation](TelvarGetPTZPresetResponseMessage &named) {
                            if (row->generation != generation)
                                return;
                            for (const TelvarPTZPreset &p : named.get_presets()) {
                                // Matched by id in the item data, and only the text changes, so
                                // preset 3 becomes "3 Gate" without disturbing the selection.
                                const int at = row->presets->findData(p.get_preset_id());
                                if (at >= 0 && !p.get_preset_name().empty())
                                    row->presets->setItemText(at, QString::number(p.get_preset_id()) + QLatin1Char(' ')
                                                                          + QString::fromStdString(p.get_preset_name()));
                            }
                        });
            },
            [this, row, generation, action](const ClientRequestError &) {
                if (row->generation != generation)
                    return;
                row->filling.reset();
                presetsUnavailable(row, action);
            });
}

void LinkageEventWidget::presetsUnavailable(Row *row, const TelvarAlarmLinkageAction &action)
{
    // The saved preset stays, shown but not to be changed.
    row->presets->clear();
    // With no saved preset the box ends empty and locked.
    if (action.get_ptz_action_id() != linkage::kUnset)
        row->presets->addItem(QString::number(action.get_ptz_action_id()), action.get_ptz_action_id());
    row->presets->setEnabled(false);
}

// The number of outputs is a constant for the alarm source, comes with the target for a host's
// child, and is read from the device otherwise. In the last two cases a target that is offline or
// has no outputs goes to portsUnavailable.
void LinkageEventWidget::fillPorts(Row *row, const TelvarAlarmLinkageAction &action)
{
    const int generation = ++row->generation;
    row->filling.reset();
    row->ports->clearItems();
    row->ports->setEnabled(true);
    row->interval->setEnabled(true);
    const QVector<int> ticked = linkage::portsFromMask(action.get_io_port());
    // Used by all three ways of finding the count. It holds copies of the action and the ticked
    // ports, since it may run after this call has returned.
    const auto offer = [row, ticked, action](int count) {
        row->ports->appendItems(DevicePorts::nodes(count, ticked));
        row->interval->setText(action.get_io_interval_time() == linkage::kUnset
                                       ? QString()
                                       : QString::number(action.get_io_interval_time()));
    };
    const QString uid = QString::fromStdString(action.get_channel_uid());
    if (uid == linkage::oneself()) {
        offer(linkage::kOneselfPorts);
        return;
    }
    const LinkageTarget *t = targetOf(row);
    if (t && !t->sub.isEmpty()) {
        // A host's child: the host lists its outputs.
        if (t->online && t->ports > 0)
            offer(std::min(t->ports, linkage::kOneselfPorts));
        else
            portsUnavailable(row, action);
        return;
    }
    const TelvarDevice *device = t ? SessionDevices::getDevicesById(t->deviceId) : nullptr;
    // Without a target, device is null as well, so the test ends before t is read through.
    if (!device || !t->online) {
        portsUnavailable(row, action);
        return;
    }
    DevicePorts::ask(
            *device, t->channelId != linkage::kUnset ? t->uid : QString(), row->guard,
            [this, row, generation, action, offer](TelvarGetDeviceBaseParamResponseMessage &answer) {
                if (row->generation != generation)
                    return;
                row->filling.reset();
                if (answer.get_alarm_out_num() <= 0)
                    portsUnavailable(row, action);
                else
                    offer(std::min(answer.get_alarm_out_num(), linkage::kOneselfPorts));
            },
            [this, row, generation, action](const ClientRequestError &) {
                if (row->generation != generation)
                    return;
                row->filling.reset();
                portsUnavailable(row, action);
            });
}

void LinkageEventWidget::portsUnavailable(Row *row, const TelvarAlarmLinkageAction &action)
{
    // The saved outputs stay, ticked but not to be changed.
    row->ports->clearItems();
    QVector<NODE> saved;
    // Only the saved outputs are listed, so ports 1 and 4 give two ticked entries and an empty
    // mask gives none.
    for (const int n : linkage::portsFromMask(action.get_io_port())) {
        NODE port;
        port.id = n;
        port.name = QString::number(n);
        port.checked = true;
        saved.append(port);
    }
    row->ports->appendItems(saved);
    row->ports->setEnabled(false);
    row->interval->setText(action.get_io_interval_time() == linkage::kUnset
                                   ? QString()
                                   : QString::number(action.get_io_interval_time()));
    row->interval->setEnabled(false);
}

// Resets the row, then shows the stored action; null leaves it reset. A target outside the lists
// is kept whole and locked, while the alarm source counts as known even without a lookup entry.
void LinkageEventWidget::showAction(Row *row, const TelvarAlarmLinkageAction *action)
{
    installTargets(row);
    if (!action)
        return;
    const QString key = LinkageTargets::lookupKey(QString::fromStdString(action->get_channel_uid()),
                                                  QString::fromStdString(action->get_sub_channel_uid()));
    const auto found = (row->ptz ? m_ptzLookup : m_ioLookup).constFind(key);
    const bool known = found != (row->ptz ? m_ptzLookup : m_ioLookup).constEnd();
    const bool oneself = action->get_channel_uid() == linkage::oneself().toStdString();
    if (!known && !oneself) {
        // Out of the lists (gone, or out of reach): the stored action stays
        // as it is, shown as its target's uid.
        const QSignalBlocker block(row->target);
        const QString sub = QString::fromStdString(action->get_sub_channel_uid());
        const QString uid = QString::fromStdString(action->get_channel_uid())
                            + (sub.isEmpty() ? QString() : QLatin1Char(' ') + sub);
        // A host's child is found once the hosts' children are read.
        const bool reading = !sub.isEmpty() && m_hosts.isReading();
        // While the hosts are still being read, a missing child may yet turn up, so it is not
        // called unavailable; onHostChildrenRead shows the row again.
        row->target->setPlaceholderText(reading ? QString()
                                                : AppLanguageTr::translate("TK_LinkageTargetUnavailable").arg(uid));
        row->target->setCurrentIndex(-1);
        // The whole action is held until the row is reset or a target is chosen.
        row->kept = *action;
        if (row->ptz)
            presetsUnavailable(row, *action);
        else
            portsUnavailable(row, *action);
        return;
    }
    {
        // The selection must come before the fill, because fillPresets and fillPorts find the
        // target through the box. Row 1 is the alarm source; testing for it first means found is
        // read only when it points to an entry.
        const QSignalBlocker block(row->target);
        row->target->setCurrentIndex(oneself ? 1 : row->target->findData(found.value()));
    }
    if (row->ptz)
        fillPresets(row, *action);
    else
        fillPorts(row, *action);
    // Set after the fill, which clears filling at its start. It holds the stored action while the
    // read is open, and the answer clears it.
    if (ClientRequest::pendingCount(row->guard) > 0)
        row->filling = *action;
}
