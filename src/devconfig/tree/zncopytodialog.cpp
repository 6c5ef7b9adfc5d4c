/*
 * Offers the devices that one tab's settings can be copied to and emits the ticked ids.
 * showCopyDialog stores the source device and the tab, then initDevTree fills the tree with the
 * nodes that isEligible accepts. askCandidates sends the requests for their base parameters, and
 * answers arriving while the dialog is open let dropCandidate take out devices that lack the tab.
 * m_unfit remembers those, and since isEligible reads it, the selected count and the OK button
 * leave them out too.
 */
#include "devconfig/tree/zncopytodialog.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/deviceparammessages.h"
#include "shell/pageapi/devconfigtabs.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// The device id of a device node ("a#id"); -1 for other nodes.
int deviceIdOf(const NODE &node)
{
    // "a#12" gives 12. "a", "a#b#12" and "a#x" all give -1: the first two have the wrong number of
    // parts, the last has no number after the '#'.
    const QStringList parts = node.uid.split(QLatin1Char('#'));
    if (parts.size() != 2)
        return -1;
    bool ok = false;
    const int id = parts.at(1).toInt(&ok);
    return ok ? id : -1;
}

// Hands the same pointer back with its own type, so a widget is made, named and stored in one
// expression.
template<class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

ZNCopyToDialog::ZNCopyToDialog(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("ZNCopyToDialog"));
    setWindowFlags(windowFlags() | Qt::Dialog);
    resize(497, 387);
    auto *layout = new QVBoxLayout(this);
    auto *titleRow = new QHBoxLayout;
    m_title = named(new QLabel(this), "labelTitle");
    m_close = named(new QPushButton(this), "pushButtonClose");
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    titleRow->addWidget(m_title);
    titleRow->addStretch(1);
    titleRow->addWidget(m_close);
    layout->addLayout(titleRow);
    auto *line = named(new QFrame(this), "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 0, 16, 0);
    m_contentLabel = named(new QLabel(this), "labelCopyContent");
    body->addWidget(m_contentLabel);
    m_content = named(new QCheckBox(this), "checkBox");
    m_content->setFocusPolicy(Qt::NoFocus);
    // Ticked from the start, because the OK button refuses to go on without it.
    m_content->setChecked(true);
    body->addWidget(m_content);
    auto *countRow = new QHBoxLayout;
    m_devLabel = named(new QLabel(this), "labelDev");
    m_optional = named(new QLabel(this), "labelOptional");
    // This label's text is also the stored count: dropCandidate reads it back as a number, so
    // nothing but digits may be put in it.
    m_optionalValue = named(new QLabel(QStringLiteral("0"), this), "labelOptionalValue");
    m_selected = named(new QLabel(this), "labelSelected");
    m_selectedValue = named(new QLabel(QStringLiteral("0"), this), "labelSelectedValue");
    countRow->addWidget(m_devLabel);
    countRow->addStretch(1);
    for (QLabel *l : {m_optional, m_optionalValue, m_selected, m_selectedValue})
        countRow->addWidget(l);
    body->addLayout(countRow);
    m_tree = named(new ZNTreeView(this), "treeView");
    body->addWidget(m_tree, 2);
    layout->addLayout(body, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(20);
    buttons->addStretch(1);
    m_ok = named(new QPushButton(this), "pushButtonOK");
    m_cancel = named(new QPushButton(this), "pushButtonCancel");
    for (QPushButton *b : {m_ok, m_cancel}) {
        b->setFixedSize(80, 28);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &ZNCopyToDialog::on_pushButtonOK_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &ZNCopyToDialog::on_pushButtonCancel_clicked);
    connect(m_close, &QPushButton::clicked, this, &ZNCopyToDialog::on_pushButtonClose_clicked);
    // Must follow the creation of the widgets it styles and labels. Called from a constructor, it
    // runs this class's initForm even if a subclass overrides it.
    initForm();
}

void ZNCopyToDialog::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_ok, 1);
    AppStyleHelper::updateWidgetStyle(m_cancel, 1);
    retranslateUi();
}

void ZNCopyToDialog::retranslateUi()
{
    if (!m_title)
        return;
    m_title->setText(AppLanguageTr::translate("TK_Copy"));
    m_contentLabel->setText(AppLanguageTr::translate("TK_CopyContent"));
    m_devLabel->setText(AppLanguageTr::translate("TK_PleaseSelectDevice"));
    m_optional->setText(AppLanguageTr::translate("TK_CanChoose") + QLatin1Char(':'));
    m_selected->setText(AppLanguageTr::translate("TK_AlreadySelected") + QLatin1Char(':'));
    m_ok->setText(AppLanguageTr::translate("TK_OK"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
}

void ZNCopyToDialog::setCopyContent(const QString &text)
{
    // retranslateUi leaves this text alone, so the caller passes it ready to show and sets it
    // again after a language change.
    m_content->setText(text);
}

void ZNCopyToDialog::showCopyDialog(TelvarDevice *device, int tabKey)
{
    // Both fields have to be set before initDevTree, which reads the device id through isEligible
    // and the tab key through askCandidates. A null device stores -99999, and isEligible accepts
    // nothing unless the session knows a device under the stored id.
    m_deviceId = device ? device->get_id() : -99999;
    m_tabKey = tabKey;
    initDevTree(0);
    showZNDialog();
}

bool ZNCopyToDialog::isEligible(const NODE &node) const
{
    const int id = deviceIdOf(node);
    // Leaves out nodes that are not devices, and the source device itself.
    if (id < 0 || id == m_deviceId)
        return false;
    // Both devices are looked up at every call, so one that has left the session since the tree
    // was built no longer counts. A device that has not answered yet is not in m_unfit and passes.
    const TelvarDevice *own = SessionDevices::getDevicesById(m_deviceId);
    const TelvarDevice *target = SessionDevices::getDevicesById(id);
    return own && target && target->get_device_type_id() == own->get_device_type_id()
           && target->get_access_protocol() == own->get_access_protocol() && !m_unfit.contains(id);
}

bool ZNCopyToDialog::candidatesAsked() const
{
    // Also true before the first tree, when no context exists. The count covers the requests sent
    // under the current m_asking.
    return !m_asking || ClientRequest::pendingCount(m_asking) == 0;
}

void ZNCopyToDialog::askCandidates(const QVector<NODE> &candidates)
{
    // Goes before the clearing of m_unfit: an answer meant for the previous tree, perhaps for
    // another tab, must not mark a device in the new one. Deleting null the first time does
    // nothing.
    delete m_asking;
    m_asking = new QObject(this);
    m_unfit.clear();
    QString tabName;
    for (const DevConfigTab &t : DevConfigTabs::instance().tabs()) {
        if (t.key == m_tabKey)
            tabName = t.name;
    }
    // With an unknown tab key there is nothing to compare the answers with, so no device is asked
    // and all candidates stay offered.
    if (tabName.isEmpty())
        return;
    for (const NODE &node : candidates) {
        const TelvarDevice *device = SessionDevices::getDevicesById(deviceIdOf(node));
        std::vector<TelvarChannel> channels;
        // The request names a channel, so a device without channels cannot be asked. It stays in
        // the tree like one that fails to answer.
        if (!device || !SessionDevices::getChannelsByDeviceId(device->get_id(), channels) || channels.empty())
            continue;
        TelvarGetDeviceBaseParamRequestMessage request;
        request.setCmd("get_device_base_param");
        request.setDeviceUID(device->get_device_uid());
        request.setCMUID(std::to_string(device->get_cmu_id()));
        request.channel_id = channels.front().get_id();
        request.device_id = device->get_id();
        // A device that cannot be asked (offline) stays offered: its own
        // answer to the copy tells why it refused.
        ClientRequest::send<TelvarGetDeviceBaseParamResponseMessage>(
                request, m_asking, [this, node, tabName](TelvarGetDeviceBaseParamResponseMessage &answer) {
                    // Runs after askCandidates has returned, which is why the node and the tab
                    // name are captured as copies.
                    const DeviceTypeFacts &facts = DeviceTypeTable::facts(answer.get_device_type());
                    const int sub = answer.get_device_sub_type();
                    bool shows = false;
                    // Whichever node of the device shows the tab (a recorder's
                    // channels show theirs).
                    for (const DeviceTabNode kind : {DeviceTabNode::Device, DeviceTabNode::Camera, DeviceTabNode::Channel}) {
                        // The set is one string of names separated by spaces, compared name by
                        // name: in "A AB" the name "AB" is found and "B" is not. An empty set
                        // gives one empty entry, which cannot match because tabName is not empty
                        // here.
                        const QStringList set = QString::fromLatin1(facts.tabSet(sub, kind)).split(QLatin1Char(' '));
                        shows = shows || set.contains(tabName);
                    }
                    if (!shows)
                        dropCandidate(node);
                });
    }
}

void ZNCopyToDialog::dropCandidate(const NODE &node)
{
    // Has to be noted before the recount at the end, which goes through isEligible. A box ticked
    // before the answer came then stops counting.
    m_unfit.insert(deviceIdOf(node));
    m_tree->removeNode({node});
    // With "4" shown, the label becomes "3"; it does not go below zero.
    m_optionalValue->setText(QString::number(qMax(0, m_optionalValue->text().toInt() - 1)));
    slot_treeItemClicked();
}

void ZNCopyToDialog::initDevTree(int type)
{
    m_copyType = type;
    // Filling the tree must not trigger recounts of the selection. On the first call nothing is
    // connected yet, and the disconnect has no effect.
    disconnect(m_tree, &ZNTreeView::stateChangedItems, this, &ZNCopyToDialog::slot_treeItemClicked);
    ZNLoaddingWidget loading(this, true);
    loading.start(0);
    m_tree->clearItemData();
    m_tree->showToolTip(true);
    m_tree->setCheckable(true);
    m_tree->setDevicesCheckable(true);
    DeviceTreeNodes::addOrgaNodesToTreeView(m_tree);
    QVector<NODE> candidates;
    DeviceTreeNodes::organizeDevicesNodes(
            candidates, SessionDevices::getCurUserDevices(),
            DeviceTreeNodes::filtChannelByShowType(SessionDevices::getCurUserChannels(), 8), 1, false, 1);
    QStringList codes;
    SessionDevices::getOrgaCodeList(codes);
    m_tree->expandTreeNodes(codes);
    m_tree->setDropFlag(false);
    m_tree->setSelectedRowsFlag(false);
    QVector<NODE> taken;
    // A copy of each node, so its check mark can be cleared: the new tree starts with nothing
    // ticked, matching the "0" set below. A type other than 0 leaves the list empty.
    for (NODE node : candidates) {
        node.checked = false;
        if (type == 0 && isEligible(node))
            taken.append(node);
    }
    // Set before the candidates are asked, because dropCandidate counts down from this number.
    m_optionalValue->setText(QString::number(taken.size()));
    m_selectedValue->setText(QStringLiteral("0"));
    if (!taken.isEmpty())
        m_tree->appendItemData(taken);
    m_tree->expandAll();
    // Comes after the nodes are in the tree, since an answer may remove one of them again.
    askCandidates(taken);
    loading.stop();
    connect(m_tree, &ZNTreeView::stateChangedItems, this, &ZNCopyToDialog::slot_treeItemClicked);
}

QList<int> ZNCopyToDialog::checkedEligibleIds() const
{
    QList<int> ids;
    // Ticked nodes are tested again, so nodes that are not devices, and devices that no longer
    // qualify, are not passed on.
    for (const NODE &node : m_tree->getItemDataChecked()) {
        if (isEligible(node))
            ids << deviceIdOf(node);
    }
    return ids;
}

void ZNCopyToDialog::slot_treeItemClicked()
{
    m_selectedValue->setText(QString::number(checkedEligibleIds().size()));
}

void ZNCopyToDialog::on_pushButtonOK_clicked()
{
    // The ids are worked out afresh from the tree and not taken from the label. Both refusals
    // leave the dialog open with its ticks as they are.
    const QList<int> ids = checkedEligibleIds();
    if (ids.isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_PleaseSelectDevice"), this, 2, 0);
        return;
    }
    if (!m_content->isChecked()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_CopyDataEmpty"), this, 2, 0);
        return;
    }
    // The dialog does not close itself here; that is left to the receiver or the operator.
    Q_EMIT sig_copyTo(m_copyType, ids);
}

void ZNCopyToDialog::on_pushButtonCancel_clicked()
{
    close();
}

void ZNCopyToDialog::on_pushButtonClose_clicked()
{
    close();
}

void ZNCopyToDialog::shortcutEnter()
{
    // Enter takes the same path as the button, so both checks apply to it as well.
    on_pushButtonOK_clicked();
}

void ZNCopyToDialog::shortcutClose()
{
    close();
}
