/*
 * Drives one row that links a device's IO ports to a rule: a device is picked in the drop-down
 * tree, asked for its port count, and the answer fills the check-box list. A pick by hand and the
 * restoring of stored values both run through slot_changeIOComboBoxText, which tells them apart by
 * comparing the node's device with m_uid. m_uid, m_ports and m_interval hold the row's values
 * while the widgets cannot show them, and the getters fall back on them. m_generation ties each
 * answer to its request, so that a superseded answer is dropped.
 */
#include "peoplecount/io/linkageiooutputitemwidget.h"
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidgetAction>

#include "clientlib/widgets/treenode.h"
#include "ui_linkageiooutputitemwidget.h"

#include "clientlib/alarm/alarmtypecache.h"
#include "clientlib/alarm/alarmtypes.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/deviceports.h"
#include "peoplecount/io/iodevicechoice.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QIntValidator>

namespace {

constexpr int kModeIoOutput = 1;
// The one alarm type the row offers; fillAlarmTypes leaves out all others.
constexpr int kIoInputAlarm = 2000;
constexpr int kNameWidth = 175;

// Measures with a 14 pixel font, so the result only fits a label drawn at that size. A text
// exactly as wide as the limit is already passed to elidedText.
QString elided(const QString &text, int width)
{
    QFont font;
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(text) >= width ? metrics.elidedText(text, Qt::ElideRight, width) : text;
}

} // namespace

LinkageIOOutputItemWidget::LinkageIOOutputItemWidget(QWidget *parent)
    : BaseWidget(parent), ui(new Ui::LinkageIOOutputItemWidget)
{
    ui->setupUi(this);
    ui->lineEditTime->setValidator(new QIntValidator(0, 10000, this));
    connect(ui->comboBoxIOOutput, &ZNCheckboxComboBox::signalCheckedChanged, this,
            &LinkageIOOutputItemWidget::slot_IOOutputChooseFinish);
    // textEdited fires for typing only, not for setText, so the seconds the code writes itself do
    // not come back through the slot.
    connect(ui->lineEditTime, &QLineEdit::textEdited, this, &LinkageIOOutputItemWidget::slot_IOOutputChooseFinish);
    initForm();
}

LinkageIOOutputItemWidget::~LinkageIOOutputItemWidget() = default;

// On the first run retranslateUi finds neither a tree nor alarm types, and copes with both: it
// shows the prompt and skips the renaming. buildTree comes last and creates the tree.
void LinkageIOOutputItemWidget::initForm()
{
    retranslateUi();
    fillAlarmTypes();
    buildTree();
}

void LinkageIOOutputItemWidget::retranslateUi()
{
    ui->checkBoxIOOutput->setText(AppLanguageTr::translate(m_mode == 0 ? QStringLiteral("TK_EventTriggerClear")
                                                                       : QStringLiteral("TK_IOOutput")));
    ui->labelOutput->setText(AppLanguageTr::translate("TK_Output"));
    ui->labelUnit->setText(AppLanguageTr::translate("TK_Second"));
    // The prompt is only rewritten while no usable device is chosen; otherwise it would replace
    // the device name on the button.
    NODE current;
    if (!m_tree || !m_tree->getCurrentItemData(current) || !IODeviceChoice::accepts(current, m_tree))
        ui->toolButtonCombo->setShowText(AppLanguageTr::translate("TK_PleaseSelectChannel"));
    if (ui->comboBoxType->count() > 0) {
        // The names follow the language; the choice stays.
        for (int i = 0; i < ui->comboBoxType->count(); ++i) {
            const int code = ui->comboBoxType->itemData(i).toInt();
            ui->comboBoxType->setItemText(i, AppTranslationHelper::getStringAfterTranslation(
                                                     AlarmTypes::getAlarmNameByCode(code)));
        }
    }
    ui->comboBoxIOOutput->setEmptyText(AppLanguageTr::translate("TK_PleaseSelect"));
}

// Offers a type only if the alarm table knows its code. The code is stored as item data, which
// lets retranslateUi rename the entries and setAlarmTypeCode find them in any language.
void LinkageIOOutputItemWidget::fillAlarmTypes()
{
    ui->comboBoxType->clear();
    for (const auto &[code, type] : AlarmTypes::alarmTypesByCode()) {
        if (code == kIoInputAlarm)
            ui->comboBoxType->addItem(AppTranslationHelper::getStringAfterTranslation(type.get_alarm_type_name()), code);
    }
    ui->comboBoxType->setCurrentIndex(0);
}

void LinkageIOOutputItemWidget::buildTree()
{
    // The tree is created and connected once; later calls only refill it, so a click is not
    // handled twice.
    if (!m_tree) {
        m_tree = new ZNTreeView;
        m_tree->setObjectName(QStringLiteral("treeViewDevices"));
        ui->toolButtonCombo->initFrom(m_tree, this);
        connect(m_tree, &ZNTreeView::signalNodeClicked, this, &LinkageIOOutputItemWidget::slot_treeViewCheckChanged);
    }
    // Keeps the tree silent during the refill, so signalNodeClicked cannot start a port request
    // for a node that is being replaced.
    const QSignalBlocker block(m_tree);
    ui->toolButtonCombo->setShowText(AppLanguageTr::translate("TK_PleaseSelectChannel"));
    m_tree->clearItemData();
    m_tree->showToolTip(true);
    m_tree->setDropFlag(false);
    m_tree->setSelectedRowsFlag(false);
    m_tree->addNode(IODeviceChoice::treeNodes());
    m_tree->expandAll();
    ui->toolButtonCombo->update();
}

void LinkageIOOutputItemWidget::doAfterWidgetShow()
{
    // The devices may have changed while the row was hidden.
    ui->pushButtonAddOrDel->setEnabled(false);
    // Copies are taken because the setters below write these members. setIOPorts reads its list by
    // reference while it ticks items, and slot_IOOutputChooseFinish may assign m_ports in the
    // meantime.
    const QString uid = m_uid;
    const QList<int> ports = m_ports;
    const int interval = m_interval;
    buildTree();
    setChannelUid(uid);
    setIOPorts(ports);
    // -99999 means that no interval was ever given; writing it would show it in the seconds field.
    if (interval != -99999)
        setIntervalTime(interval);
    ui->pushButtonAddOrDel->setEnabled(true);
}

void LinkageIOOutputItemWidget::doAfterWidgetHide() {}

// Only hides what the mode does not use and shows nothing again, so a row's mode is to be set
// once. Mode 1 needs no alarm type, mode 0 no seconds.
void LinkageIOOutputItemWidget::setMode(int mode)
{
    m_mode = mode;
    if (mode == kModeIoOutput) {
        ui->comboBoxType->hide();
        ui->checkBoxIOOutput->setText(AppLanguageTr::translate("TK_IOOutput"));
    } else if (mode == 0) {
        ui->labelOutput->hide();
        ui->lineEditTime->hide();
        ui->labelUnit->hide();
        ui->checkBoxIOOutput->setText(AppLanguageTr::translate("TK_EventTriggerClear"));
    }
}

// A code that is not in the list leaves the current choice as it is.
void LinkageIOOutputItemWidget::setAlarmTypeCode(int code)
{
    const int index = ui->comboBoxType->findData(code);
    if (index >= 0)
        ui->comboBoxType->setCurrentIndex(index);
}

int LinkageIOOutputItemWidget::alarmTypeCode() const
{
    return ui->comboBoxType->currentData().toInt();
}

void LinkageIOOutputItemWidget::slot_treeViewCheckChanged()
{
    slot_changeIOComboBoxText(QString());
}

void LinkageIOOutputItemWidget::showPrompt()
{
    ui->toolButtonCombo->setShowText(AppLanguageTr::translate("TK_PleaseSelectChannel"));
    disablePorts();
}

// Empties and locks the widgets but leaves m_ports and m_interval alone. With the list disabled
// and the seconds empty, selectedIOPorts and intervalTime then answer from those members.
void LinkageIOOutputItemWidget::disablePorts()
{
    ui->comboBoxIOOutput->clearItems();
    ui->comboBoxIOOutput->setCurrentIndex(-1);
    ui->comboBoxIOOutput->setEnabled(false);
    ui->lineEditTime->clear();
    ui->lineEditTime->setEnabled(false);
    ui->toolButtonCombo->update();
    ui->toolButtonCombo->hidePopup();
}

// The operator chose a node (restoring: setChannelUid chose it).
void LinkageIOOutputItemWidget::slot_changeIOComboBoxText(const QString &)
{
    NODE node;
    if (!m_tree || !m_tree->getCurrentItemData(node))
        return;
    // True when the node belongs to the device the row already holds, either because setChannelUid
    // has just stored it or because the operator picked the same device again. The ports are then
    // kept. A stored uid of "abc#2" is compared as "abc".
    const bool restoring = !m_uid.isEmpty() && IODeviceChoice::deviceUidOf(node) == m_uid.section(QLatin1Char('#'), 0, 0);
    if (!IODeviceChoice::accepts(node, m_tree)) {
        showPrompt();
        return;
    }
    ui->toolButtonCombo->setShowText(elided(node.name, kNameWidth));
    ui->toolButtonCombo->setToolTip(node.name);
    ui->toolButtonCombo->update();
    ui->toolButtonCombo->hidePopup();
    if (!restoring) {
        // Another device: its ports start unticked.
        m_ports.clear();
    }
    // Every request gets its own number. If device A is asked as 4 and then device B as 5, the
    // late answer for A finds 5 in m_generation and returns without touching the row.
    const int generation = ++m_generation;
    m_asking = true;
    // Locked before asking, so that selectedIOPorts answers from m_ports and not from the ticks of
    // the device shown before.
    ui->comboBoxIOOutput->setEnabled(false);
    IODeviceChoice::askPorts(this, node, m_mode == 0, [this, generation, restoring, node](int count) {
        if (generation != m_generation)
            return;
        m_asking = false;
        if (count < 0 && restoring && !m_ports.isEmpty()) {
            // The stored ports stay, ticked and read only, until the device answers.
            ui->comboBoxIOOutput->clearItems();
            // The real count is unknown here, so the highest stored port stands in for it: with
            // ports 2 and 5 stored, the list is built for 5. max_element needs a non-empty list,
            // which the condition above ensures.
            ui->comboBoxIOOutput->appendItems(DevicePorts::nodes(*std::max_element(m_ports.begin(), m_ports.end()), m_ports.toVector()));
            ui->comboBoxIOOutput->setEnabled(false);
            setTips(AppLanguageTr::translate("TK_IODeviceNotReachable").arg(node.name), 2);
            return;
        }
        if (count <= 0) {
            // Offline, refused or without ports: the device stays shown as
            // chosen, with nothing to tick.
            disablePorts();
            return;
        }
        offerPorts(count, restoring);
        // From here on the device counts as the row's own, so picking it again keeps its ticks.
        m_uid = IODeviceChoice::deviceUidOf(node);
    });
}

// Fills the list before enabling it. While it is disabled slot_IOOutputChooseFinish returns at
// once, so check signals sent during the refill cannot overwrite m_ports, which supplies the
// ticks.
void LinkageIOOutputItemWidget::offerPorts(int count, bool restoring)
{
    ui->comboBoxIOOutput->clearItems();
    ui->comboBoxIOOutput->appendItems(DevicePorts::nodes(count, m_ports.toVector()));
    ui->comboBoxIOOutput->setEnabled(true);
    ui->lineEditTime->setEnabled(true);
    // Seconds already in the field survive a restore. An empty field gets the stored interval, for
    // example 10, or 3 if none was given; a newly picked device always starts at 3.
    if (!restoring || ui->lineEditTime->text().isEmpty())
        ui->lineEditTime->setText(QString::number(restoring && m_interval != -99999 ? m_interval : 3));
    if (!restoring)
        m_interval = 3;
}

// The tree has precedence over m_uid, because m_uid follows a new pick only once that device has
// answered with ports. A device that is missing from the tree is still reported by its stored uid,
// so saving does not lose it.
QString LinkageIOOutputItemWidget::channelUid() const
{
    NODE node;
    if (m_tree && m_tree->getCurrentItemData(node) && IODeviceChoice::accepts(node, m_tree)) {
        const QString uid = IODeviceChoice::deviceUidOf(node);
        if (!uid.isEmpty())
            return uid;
    }
    return m_uid;
}

void LinkageIOOutputItemWidget::setChannelUid(const QString &uid)
{
    if (uid.isEmpty())
        return;
    // Stored before the node is selected, because slot_changeIOComboBoxText compares the node with
    // m_uid and would otherwise clear the ports as for a new device. Cuts a channel uid down to
    // its device: "abc#3" becomes "abc".
    m_uid = uid.section(QLatin1Char('#'), 0, 0);
    if (IODeviceChoice::selectDevice(m_tree, m_uid))
        slot_changeIOComboBoxText(QString());
}

// Works before and after the device's answer. Before it the list may be empty, and the numbers
// wait in m_ports until offerPorts ticks them; after it the existing items are ticked here.
void LinkageIOOutputItemWidget::setIOPorts(const QList<int> &ports)
{
    m_ports = ports;
    for (int i = 0; i < ui->comboBoxIOOutput->count(); ++i)
        ui->comboBoxIOOutput->setItemChecked(i, ports.contains(ui->comboBoxIOOutput->itemData(i).toInt()));
}

// A disabled list means that no answer has come or that nothing can be ticked, so the stored ports
// are returned and not an empty choice.
QList<int> LinkageIOOutputItemWidget::selectedIOPorts() const
{
    if (!ui->comboBoxIOOutput->isEnabled())
        return m_ports;
    QList<int> ports;
    for (const QVariant &v : ui->comboBoxIOOutput->checkedData())
        ports.append(v.toInt());
    return ports;
}

// Copies the operator's ticks and seconds into the members. An empty seconds field does not parse,
// so the last valid interval stays.
void LinkageIOOutputItemWidget::slot_IOOutputChooseFinish()
{
    if (!ui->comboBoxIOOutput->isEnabled())
        return;
    m_ports = selectedIOPorts();
    bool ok = false;
    const int seconds = ui->lineEditTime->text().toInt(&ok);
    if (ok)
        m_interval = seconds;
}

void LinkageIOOutputItemWidget::setIntervalTime(int seconds)
{
    m_interval = seconds;
    ui->lineEditTime->setText(QString::number(seconds));
}

// The field counts first, then the stored interval. If neither holds a value the result is 0, not
// the -99999 marker.
int LinkageIOOutputItemWidget::intervalTime() const
{
    bool ok = false;
    const int seconds = ui->lineEditTime->text().toInt(&ok);
    if (ok)
        return seconds;
    return m_interval == -99999 ? 0 : m_interval;
}

void LinkageIOOutputItemWidget::resetItem()
{
    ui->comboBoxType->setCurrentIndex(0);
    // Drops the answer to a request still under way. Its callback returns before it clears
    // m_asking, so the flag has to be cleared here or the row would report asking for ever.
    ++m_generation;
    m_asking = false;
    if (m_tree) {
        const QSignalBlocker block(m_tree);
        m_tree->setCurrentItemTo(QString());
        m_tree->clearSelection();
    }
    ui->toolButtonCombo->setShowText(AppLanguageTr::translate("TK_PleaseSelectChannel"));
    ui->toolButtonCombo->update();
    ui->comboBoxIOOutput->clearItems();
    ui->comboBoxIOOutput->setCurrentIndex(-1);
    ui->comboBoxIOOutput->setEnabled(false);
    ui->lineEditTime->setEnabled(false);
    ui->lineEditTime->clear();
    m_uid.clear();
    m_ports.clear();
    m_interval = 3;
}

// Indents the row by the width of the hidden check box, so its widgets line up with the row that
// shows one: 120 pixels give a left margin of 126. The width must be set before this call. A
// margin of -1 leaves that side to the style.
void LinkageIOOutputItemWidget::hideCheckBox()
{
    ui->checkBoxIOOutput->hide();
    ui->horizontalLayout->setContentsMargins(ui->checkBoxIOOutput->width() + 6, -1, -1, -1);
}

void LinkageIOOutputItemWidget::setButtonIcon(const QIcon &icon)
{
    ui->pushButtonAddOrDel->setIcon(icon);
}

void LinkageIOOutputItemWidget::setChecked(bool checked)
{
    ui->checkBoxIOOutput->setChecked(checked);
}

bool LinkageIOOutputItemWidget::isChecked() const
{
    return ui->checkBoxIOOutput->isChecked();
}

bool LinkageIOOutputItemWidget::isAsking() const
{
    return m_asking;
}

// Connected through its name by setupUi; renaming the slot or the button breaks the link without a
// compile error.
void LinkageIOOutputItemWidget::on_pushButtonAddOrDel_clicked()
{
    Q_EMIT sig_pushButtonAddOrDel_clicked();
}

namespace {
// Raises the maximum along with the minimum where needed, since a minimum above the maximum could
// not take effect: a widget capped at 100 and widened to 140 gets 140 for both. A larger maximum
// is kept.
void widen(QWidget *w, int width)
{
    w->setMinimumWidth(width);
    if (w->maximumWidth() < width)
        w->setMaximumWidth(width);
}
} // namespace

// These getters read the current width, so they only give useful values once the row has been laid
// out.
int LinkageIOOutputItemWidget::checkBoxWidth() const { return ui->checkBoxIOOutput->width(); }
int LinkageIOOutputItemWidget::comboTypeWidth() const { return ui->comboBoxType->width(); }
int LinkageIOOutputItemWidget::toolButtonWidth() const { return ui->toolButtonCombo->width(); }
int LinkageIOOutputItemWidget::comboPortsWidth() const { return ui->comboBoxIOOutput->width(); }
int LinkageIOOutputItemWidget::lineEditTimeWidth() const { return ui->lineEditTime->width(); }
void LinkageIOOutputItemWidget::setCheckBoxMinimumWidth(int width) { widen(ui->checkBoxIOOutput, width); }
void LinkageIOOutputItemWidget::setComboTypeMinimumWidth(int width) { widen(ui->comboBoxType, width); }
void LinkageIOOutputItemWidget::setToolButtonMinimumWidth(int width) { widen(ui->toolButtonCombo, width); }
void LinkageIOOutputItemWidget::setComboPortsMinimumWidth(int width) { widen(ui->comboBoxIOOutput, width); }
void LinkageIOOutputItemWidget::setLineEditTimeMinimumWidth(int width) { widen(ui->lineEditTime, width); }
void LinkageIOOutputItemWidget::setToolButtonMinimumHeight() { ui->toolButtonCombo->setMinimumHeight(30); }
