/*
 * Runs one action row: a box of targets, and behind it the presets or outputs of the target picked
 * there. Stored actions come in through showAction(), the operator's picks through
 * onTargetChosen(); both lead to fillPresets() or fillPorts(), which fill at once or send a
 * request and finish in its callback. m_generation ties an answer to the fill that asked for it.
 * action() returns m_kept or m_filling while one is set and otherwise reads the widgets, disabled
 * ones too. The target box must be set before a fill, because the fill looks at chosen().
 */
#include "devconfig/linkage/linkageactionrow.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zncheckboxcombobox.h"
#include "common/deviceports.h"
#include "devconfig/linkage/linkagerules.h"
#include "dm/devicerecords.h"
#include "message/deviceparammessages.h"
#include "message/linkagemessages.h"

#include <QtGui/QIcon>
#include <QtGui/QIntValidator>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>

namespace linkageactionrow {

// Lies outside the target indices, so chosen() finds no target for the placeholder.
constexpr int kPlaceholder = -1;
constexpr int kProposedSeconds = 3;

const char *const kPlus = ":/images/home/common/common_16/add_16.png";
const char *const kMinus = ":/images/home/common/common_16/delete_16.png";

} // namespace linkageactionrow

using namespace linkageactionrow;

// Gives each item its target's index as Qt::UserRole: two targets make rows 0, 1, 2 with the data
// -1, 0, 1. model must be set beforehand. Clearing it takes away the entry chosen in the boxes
// that share it, so their rows need installTargets() or showAction() afterwards.
void LinkageTargetList::fillModel()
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
        // A disabled item still takes its row, which keeps row i + 1 in step with targets.at(i).
        if (!t.choosable)
            item->setEnabled(false);
        items.append(item);
    }
    model->clear();
    // One column appended whole: a row per call would signal per row.
    model->insertColumn(0, items);
}

// Only the pointer to list is kept and it is read again on later picks, so the list must outlive
// the row.
LinkageActionRow::LinkageActionRow(bool ptz, bool fixed, const LinkageTargetList *list, QWidget *parent,
                                   QGridLayout *grid, QObject *owner)
    : QObject(owner), m_ptz(ptz), m_fixed(fixed), m_list(list)
{
    m_target = new QComboBox(parent);
    m_target->setFixedSize(200, 25);
    m_target->setMaxVisibleItems(25);
    m_button = new QPushButton(parent);
    m_button->setFixedSize(30, 25);
    m_button->setIcon(QIcon(QLatin1String(fixed ? kPlus : kMinus)));
    if (!fixed)
        m_button->setObjectName(QLatin1String(ptz ? "ptzsub" : "iosub"));
    // The fixed rows have set places, 0 for outputs and 3 for presets. Others go to rowCount(),
    // one past the last row; a grid layout does not shrink when widgets are deleted, so a row
    // added after a removal still gets a fresh number.
    const int at = fixed ? (ptz ? 3 : 0) : grid->rowCount();
    grid->addWidget(m_target, at, 1);
    m_widgets << m_target;
    if (ptz) {
        m_presets = new QComboBox(parent);
        m_presets->setFixedSize(200, 25);
        grid->addWidget(m_presets, at, 2);
        grid->addWidget(m_button, at, 3);
        m_widgets << m_presets;
    } else {
        m_ports = new ZNCheckboxComboBox(parent);
        m_ports->setFixedSize(200, 25);
        auto *holder = new QWidget(parent);
        auto *line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        auto *output = new QLabel(AppLanguageTr::translate("TK_Output"), holder);
        output->setProperty("linkageText", QByteArray("TK_Output"));
        output->setObjectName(fixed ? QStringLiteral("labelIOTime") : QString());
        m_interval = new QLineEdit(holder);
        m_interval->setMaximumSize(80, 25);
        m_interval->setValidator(new QIntValidator(0, 10000, m_interval));
        auto *unit = new QLabel(AppLanguageTr::translate("TK_Second"), holder);
        unit->setProperty("linkageText", QByteArray("TK_Second"));
        unit->setObjectName(fixed ? QStringLiteral("labelTimeUint") : QString());
        line->addWidget(output);
        line->addWidget(m_interval);
        line->addWidget(unit);
        grid->addWidget(m_ports, at, 2);
        grid->addWidget(holder, at, 3);
        grid->addWidget(m_button, at, 4);
        // The labels and m_interval are children of holder and go with it.
        m_widgets << m_ports << holder;
    }
    // activated answers the user's hand, not setCurrentIndex(), so showAction() can select an
    // entry without a proposal taking the stored action's place.
    connect(m_target, QOverload<int>::of(&QComboBox::activated), this, &LinkageActionRow::onTargetChosen);
    // Has to come last, as it clears the second list's widgets created above.
    installTargets();
}

LinkageActionRow::~LinkageActionRow() = default;

// deleteLater() leaves the widgets alive until control is back in the event loop, so a slot of one
// of them can call this. After that the row's pointers dangle and its other methods must not be
// called.
void LinkageActionRow::discardWidgets()
{
    for (QWidget *w : qAsConst(m_widgets))
        w->deleteLater();
    // The button is not in m_widgets and needs its own call.
    m_button->deleteLater();
}

// Afterwards action() returns nothing: m_kept and m_filling are empty and the placeholder names no
// target.
void LinkageActionRow::installTargets()
{
    const QSignalBlocker block(m_target);
    if (m_target->model() != m_list->model)
        m_target->setModel(m_list->model);
    // Removes the text showAction() may have left for an unlisted target.
    m_target->setPlaceholderText(QString());
    // The placeholder is what a row starts from, never a choice.
    if (auto *view = qobject_cast<QListView *>(m_target->view())) {
        // Hidden rows belong to this box's view, not to the shared model, so each row hides them
        // for itself, once the model is in the box.
        view->setRowHidden(0, true);
        view->setRowHidden(1, m_list->sourceHidden);
    }
    if (m_ptz)
        hideDropped();
    m_target->setCurrentIndex(0);
    m_kept.reset();
    m_filling.reset();
    if (m_presets) {
        m_presets->clear();
        m_presets->setEnabled(true);
    } else {
        m_ports->clearItems();
        m_ports->setEnabled(true);
        m_interval->clear();
        m_interval->setEnabled(true);
    }
    // An answer still under way for the earlier entry must not fill the emptied lists.
    ++m_generation;
}

// Turns target indices into popup rows: a dropped index 4 hides row 5. It shows no row again. A
// hidden row can still be the current entry, so a stored action on it can be displayed.
void LinkageActionRow::hideDropped()
{
    auto *view = qobject_cast<QListView *>(m_target->view());
    if (!view)
        return;
    for (const int i : qAsConst(m_list->dropped))
        view->setRowHidden(i + 1, true);
}

// The pointer goes into m_list->targets and holds only until that list changes; the request
// callbacks do not capture it.
const LinkageTarget *LinkageActionRow::chosen() const
{
    // Without a current entry currentData() is an invalid QVariant whose toInt() is 0, which would
    // name the first target.
    if (m_target->currentIndex() < 0)
        return nullptr;
    const int index = m_target->currentData().toInt();
    return index >= 0 && index < m_list->targets.size() ? &m_list->targets.at(index) : nullptr;
}

// The pick replaces any stored action, so m_kept and m_filling are cleared first; left set,
// action() would go on returning them.
void LinkageActionRow::onTargetChosen()
{
    const LinkageTarget *t = chosen();
    m_kept.reset();
    m_filling.reset();
    // Falls back to the placeholder with the second list empty and disabled, and raises the
    // generation so that answers for the earlier pick are dropped.
    if (!t || !t->choosable) {
        const QSignalBlocker block(m_target);
        m_target->setCurrentIndex(0);
        ++m_generation;
        if (m_presets) {
            m_presets->clear();
            m_presets->setEnabled(false);
        } else {
            m_ports->clearItems();
            m_ports->setEnabled(false);
            m_interval->clear();
            m_interval->setEnabled(false);
        }
        return;
    }
    // The pick is written as an action so that it takes the same fill path as a stored one.
    TelvarAlarmLinkageAction proposal;
    proposal.channel_uid = t->uid.toStdString();
    proposal.sub_channel_uid = t->sub.toStdString();
    if (m_ptz) {
        fillPresets(proposal);
    } else {
        proposal.io_interval_time = kProposedSeconds;
        fillPorts(proposal);
    }
}

std::optional<TelvarAlarmLinkageAction> LinkageActionRow::action() const
{
    // Returned whole, with the fields the row does not show.
    if (m_kept || m_filling)
        return m_kept ? *m_kept : *m_filling;
    const LinkageTarget *t = chosen();
    if (!t || !t->choosable)
        return std::nullopt;
    TelvarAlarmLinkageAction a;
    a.channel_uid = t->uid.toStdString();
    if (m_ptz) {
        if (m_presets->currentIndex() < 0)
            return std::nullopt;
        a.ptz_operate_type = linkage::kPtzGoToPreset;
        a.ptz_action_id = m_presets->currentData().toInt();
        return a;
    }
    QVector<int> ports;
    for (const QVariant &v : m_ports->checkedData())
        ports.append(v.toInt());
    const int mask = linkage::maskOfPorts(ports);
    // No output is ticked, and a target alone makes no action.
    if (mask == 0)
        return std::nullopt;
    if (!t->sub.isEmpty())
        a.sub_channel_uid = t->sub.toStdString();
    a.io_port = mask;
    a.io_interval_time = m_interval->text().toInt();
    return a;
}

void LinkageActionRow::fillPresets(const TelvarAlarmLinkageAction &action)
{
    // Callbacks compare their number with the current one. If camera A is picked as 5 and then B
    // as 6, A's late answer finds 6 and returns before it touches B's presets.
    const int generation = ++m_generation;
    m_filling.reset();
    QComboBox *box = m_presets;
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
    const LinkageTarget *t = chosen();
    if (!channel || !t || !t->online) {
        presetsUnavailable(action);
        return;
    }
    TelvarPTZAbilityRequestMessage ask;
    ask.setChannelUID(uid.toStdString());
    ask.device_id = channel->get_device_id();
    // The callbacks hold action by value: onTargetChosen() passes a local that is gone when the
    // answer comes.
    ClientRequest::send<TelvarPTZAbilityResponseMessage>(
            ask, this,
            [this, generation, action, ask](TelvarPTZAbilityResponseMessage &answer) {
                if (m_generation != generation)
                    return;
                m_filling.reset();
                const TelvarPTZAbility &ability = answer.get_ability();
                // An unset or reversed range is handled like a failed request; equal ends pass and
                // give one preset.
                if (ability.get_preset_min() == linkage::kUnset || ability.get_preset_max() == linkage::kUnset
                    || ability.get_preset_max() < ability.get_preset_min()) {
                    presetsUnavailable(action);
                    return;
                }
                for (int n = ability.get_preset_min(); n <= ability.get_preset_max(); ++n)
                    m_presets->addItem(QString::number(n), n);
                // With the range 1 to 4, a stored preset 3 is found at index 2; a preset 9 is not
                // found and index 0 is selected.
                const int at = m_presets->findData(action.get_ptz_action_id());
                m_presets->setCurrentIndex(at >= 0 ? at : 0);
                TelvarGetPTZPresetRequestMessage names;
                names.setChannelUID(ask.get_channel_uid());
                names.device_id = ask.get_device_id();
                // The numbers can be used already while the names are read. No error handler is
                // given, so a failure leaves the plain numbers.
                ClientRequest::send<TelvarGetPTZPresetResponseMessage>(
                        names, this, [this, generation](TelvarGetPTZPresetResponseMessage &named) {
                            if (m_generation != generation)
                                return;
                            for (const TelvarPTZPreset &p : named.get_presets()) {
                                // Only the text changes; the item's data stays the preset number
                                // that action() reads. Names outside the range have no item and
                                // are skipped.
                                const int at = m_presets->findData(p.get_preset_id());
                                if (at >= 0 && !p.get_preset_name().empty())
                                    m_presets->setItemText(at, QString::number(p.get_preset_id()) + QLatin1Char(' ')
                                                                       + QString::fromStdString(p.get_preset_name()));
                            }
                        });
            },
            [this, generation, action](const ClientRequestError &) {
                if (m_generation != generation)
                    return;
                m_filling.reset();
                presetsUnavailable(action);
            });
}

void LinkageActionRow::presetsUnavailable(const TelvarAlarmLinkageAction &action)
{
    // The saved preset stays, shown but not to be changed.
    m_presets->clear();
    // A listed target that is offline is not in m_kept, so action() reads the preset back from
    // this box; the first item added to an empty box becomes current. With no preset stored the
    // box stays empty.
    if (action.get_ptz_action_id() != linkage::kUnset)
        m_presets->addItem(QString::number(action.get_ptz_action_id()), action.get_ptz_action_id());
    m_presets->setEnabled(false);
}

void LinkageActionRow::fillPorts(const TelvarAlarmLinkageAction &action)
{
    const int generation = ++m_generation;
    m_filling.reset();
    m_ports->clearItems();
    m_ports->setEnabled(true);
    m_interval->setEnabled(true);
    const QVector<int> ticked = linkage::portsFromMask(action.get_io_port());
    // Holds copies of ticked and action, as it may run from the callback after fillPorts() has
    // returned.
    const auto offer = [this, ticked, action](int count) {
        m_ports->appendItems(DevicePorts::nodes(count, ticked));
        m_interval->setText(action.get_io_interval_time() == linkage::kUnset
                                       ? QString()
                                       : QString::number(action.get_io_interval_time()));
    };
    const QString uid = QString::fromStdString(action.get_channel_uid());
    if (uid == linkage::oneself()) {
        offer(linkage::kOneselfPorts);
        return;
    }
    const LinkageTarget *t = chosen();
    if (t && !t->sub.isEmpty()) {
        // A host's child: the host lists its outputs.
        if (t->online && t->ports > 0)
            offer(std::min(t->ports, linkage::kOneselfPorts));
        else
            portsUnavailable(action);
        return;
    }
    const TelvarDevice *device = t ? SessionDevices::getDevicesById(t->deviceId) : nullptr;
    if (!device || !t->online) {
        portsUnavailable(action);
        return;
    }
    DevicePorts::ask(
            *device, t->channelId != linkage::kUnset ? t->uid : QString(), this,
            [this, generation, action, offer](TelvarGetDeviceBaseParamResponseMessage &answer) {
                if (m_generation != generation)
                    return;
                m_filling.reset();
                // A count of 0 leaves nothing to tick, so it is handled like a failed read.
                if (answer.get_alarm_out_num() <= 0)
                    portsUnavailable(action);
                else
                    offer(std::min(answer.get_alarm_out_num(), linkage::kOneselfPorts));
            },
            [this, generation, action](const ClientRequestError &) {
                if (m_generation != generation)
                    return;
                m_filling.reset();
                portsUnavailable(action);
            });
}

// For a listed target m_kept is empty and action() builds the mask from the ticks, so each stored
// output has to be added here as ticked.
void LinkageActionRow::portsUnavailable(const TelvarAlarmLinkageAction &action)
{
    // The saved outputs stay, ticked but not to be changed.
    m_ports->clearItems();
    QVector<NODE> saved;
    for (const int n : linkage::portsFromMask(action.get_io_port())) {
        NODE port;
        port.id = n;
        port.name = QString::number(n);
        port.checked = true;
        saved.append(port);
    }
    m_ports->appendItems(saved);
    m_ports->setEnabled(false);
    m_interval->setText(action.get_io_interval_time() == linkage::kUnset
                                   ? QString()
                                   : QString::number(action.get_io_interval_time()));
    m_interval->setEnabled(false);
}

// The order matters: the reset clears what the row held, then the target is selected, then the
// second list is filled for it.
void LinkageActionRow::showAction(const TelvarAlarmLinkageAction *action, bool hostsReading)
{
    installTargets();
    if (!action)
        return;
    const QString key = LinkageTargets::lookupKey(QString::fromStdString(action->get_channel_uid()),
                                                  QString::fromStdString(action->get_sub_channel_uid()));
    const auto found = m_list->lookup.constFind(key);
    const bool known = found != m_list->lookup.constEnd();
    // The alarm source needs no lookup entry, since its row is fixed at 1.
    const bool oneself = action->get_channel_uid() == linkage::oneself().toStdString();
    if (!known && !oneself) {
        // Out of the lists (gone, or out of reach): the stored action stays
        // as it is, shown as its target's uid.
        const QSignalBlocker block(m_target);
        const QString sub = QString::fromStdString(action->get_sub_channel_uid());
        const QString uid = QString::fromStdString(action->get_channel_uid())
                            + (sub.isEmpty() ? QString() : QLatin1Char(' ') + sub);
        // A host's child is found once the hosts' children are read.
        const bool reading = !sub.isEmpty() && hostsReading;
        m_target->setPlaceholderText(reading ? QString()
                                             : AppLanguageTr::translate("TK_LinkageTargetUnavailable").arg(uid));
        // The box shows its placeholder text only without a current entry, hence -1 and not row 0.
        m_target->setCurrentIndex(-1);
        // Stays until the operator picks a target or installTargets() runs; the fill methods leave
        // it alone.
        m_kept = *action;
        if (m_ptz)
            presetsUnavailable(*action);
        else
            portsUnavailable(*action);
        return;
    }
    {
        const QSignalBlocker block(m_target);
        // The lookup holds the target's index, which findData() matches against Qt::UserRole:
        // index 4 selects row 5.
        m_target->setCurrentIndex(oneself ? 1 : m_target->findData(found.value()));
    }
    if (m_ptz)
        fillPresets(*action);
    else
        fillPorts(*action);
    // Must follow the fill, which resets m_filling as it starts.
    if (ClientRequest::pendingCount(this) > 0)
        m_filling = *action;
}
