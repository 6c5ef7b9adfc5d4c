/*
 * Lets the user tick channels in a list or choose every channel, and sends the result as a changed
 * copy of the record it was given. The list is filled by the caller or, once a show type is set,
 * from the session's devices each time a record is set. Ticks are then restored from the record,
 * and each later tick reruns the limit check. The list's signals are blocked wherever code changes
 * items, because the limit check itself changes items. Only OK emits the choice; Cancel just
 * closes.
 */
#include "clientlib/ailive/intelligentsnapconfigwidget.h"

#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "dm/devicerecords.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
// The item's text may be the channel's name, so the uid travels in its own role and is what ticks
// are matched and returned by.
constexpr int kUidRole = Qt::UserRole + 1;
} // namespace

IntelligentSnapConfigWidget::IntelligentSnapConfigWidget(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("IntelligentSnapConfigWidget"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(360, 420);
    auto *layout = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    m_all = new QCheckBox(this);
    m_all->setObjectName(QStringLiteral("checkBoxAllChannels"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("listWidgetChannels"));
    layout->addWidget(m_title);
    layout->addWidget(m_all);
    layout->addWidget(m_list, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("pushButtonOK"));
    m_ok->setMinimumSize(70, 30);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    m_cancel->setMinimumSize(70, 30);
    AppStyleHelper::updateWidgetStyle(m_ok, 1);
    AppStyleHelper::updateWidgetStyle(m_cancel, 1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &IntelligentSnapConfigWidget::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_all, &QCheckBox::toggled, m_list, &QWidget::setDisabled);
    connect(m_list, &QListWidget::itemChanged, this, &IntelligentSnapConfigWidget::onItemChanged);
    retranslateUi();
}

void IntelligentSnapConfigWidget::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_Filter"));
    m_all->setText(AppLanguageTr::translate(m_face ? "TK_AllFaceChannels" : "TK_AllChannelsFirstFour"));
    m_ok->setText(AppLanguageTr::translate("TK_OK"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
}

void IntelligentSnapConfigWidget::setChannels(const QList<QPair<QString, QString>> &channels)
{
    // Setting flags and check states emits itemChanged, which would run the limit check for each
    // item while the list is half filled. A fresh list has no ticks, so no check is needed
    // afterwards.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const auto &[uid, name] : channels) {
        // Server names are plain text in a list item.
        auto *item = new QListWidgetItem(name.isEmpty() ? uid : name, m_list);
        item->setData(kUidRole, uid);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void IntelligentSnapConfigWidget::setDeviceType(int showType)
{
    m_showType = showType;
}

void IntelligentSnapConfigWidget::setThermalChannelsOnly(bool only)
{
    m_thermalOnly = only;
}

void IntelligentSnapConfigWidget::setFaceFecognitionFlag(bool face)
{
    // The "every channel" text depends on this flag, so the texts are set again at once.
    m_face = face;
    retranslateUi();
}

void IntelligentSnapConfigWidget::hideButton(bool hide)
{
    // Kept as a flag of its own, since a widget's visibility also depends on whether the dialog is
    // shown. While it is set, the box's state is ignored when a record is set and when the choice
    // is made.
    m_allHidden = hide;
    m_all->setVisible(!hide);
}

void IntelligentSnapConfigWidget::offerOwnChannels()
{
    std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    DeviceTreeNodes::filtDeviceByShowType(devices, m_showType);
    QList<QPair<QString, QString>> channels;
    for (const TelvarDevice &device : devices) {
        std::vector<TelvarChannel> own;
        SessionDevices::getChannelsByDeviceId(device.get_id(), own);
        const bool recorder = DeviceTypes::isNVROrDVRDeviceType(device.get_device_type_id());
        for (const TelvarChannel &channel : own) {
            // Channels of a recorder carry their own type; for other devices the device's type
            // decides, so all channels of a thermal camera pass the thermal filter together.
            const int type = recorder ? channel.get_channel_type_id() : device.get_device_type_id();
            if (m_thermalOnly && !DeviceTypes::isThermoDetectorDevice(type))
                continue;
            channels.append({QString::fromStdString(channel.get_channel_uid()),
                             QString::fromStdString(channel.get_channel_name())});
        }
    }
    setChannels(channels);
}

void IntelligentSnapConfigWidget::setSnapConfigParam(const IntelligentSnapConfigParam &param)
{
    // Refilling clears every tick, so it must come before the ticks are restored. With a negative
    // show type the list given to setChannels stays.
    if (m_showType >= 0)
        offerOwnChannels();
    m_param = param;
    const QSignalBlocker block(m_list);
    m_all->setChecked(param.allChannels && !m_allHidden);
    // Set directly as well, because toggled fires only when the box changes: a box that already
    // has the wanted state would leave the list as it was.
    m_list->setDisabled(param.allChannels && !m_allHidden);
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        item->setCheckState(param.channelUids.contains(item->data(kUidRole).toString()) ? Qt::Checked : Qt::Unchecked);
    }
    // The signals were held: the limit is applied here.
    onItemChanged();
}

int IntelligentSnapConfigWidget::getChannelCount() const
{
    int n = 0;
    for (int i = 0; i < m_list->count(); ++i)
        n += m_list->item(i)->checkState() == Qt::Checked ? 1 : 0;
    return n;
}

void IntelligentSnapConfigWidget::onItemChanged()
{
    // At most four: the others cannot be ticked while four are.
    const bool full = getChannelCount() >= kMaxChannels;
    // setFlags emits itemChanged too; without the block this method would call itself again.
    const QSignalBlocker block(m_list);
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        Qt::ItemFlags flags = Qt::ItemIsUserCheckable;
        // Ticked items stay enabled so that one can be unticked. With four ticked, the rest are
        // disabled; unticking one leaves three and enables all again.
        if (!full || item->checkState() == Qt::Checked)
            flags |= Qt::ItemIsEnabled;
        item->setFlags(flags);
    }
}

void IntelligentSnapConfigWidget::accept()
{
    // Starts from the record last set, so fields this dialog does not show go back as they came.
    IntelligentSnapConfigParam param = m_param;
    param.channelUids.clear();
    param.allChannels = m_all->isChecked() && !m_allHidden;
    if (!param.allChannels)
        for (int i = 0; i < m_list->count(); ++i)
            if (m_list->item(i)->checkState() == Qt::Checked)
                param.channelUids.append(m_list->item(i)->data(kUidRole).toString());
    // With the box hidden and nothing ticked there is no new choice, so the former flag and uids
    // are put back. This also keeps uids whose channels the list did not offer.
    if (m_allHidden && param.channelUids.isEmpty()) {
        param.allChannels = m_param.allChannels;
        param.channelUids = m_param.channelUids;
    }
    // Counts the listed uids, so it is 0 when every channel is chosen with the box.
    param.channelCount = param.channelUids.size();
    Q_EMIT sendSnapParam(param);
    close();
}

void IntelligentSnapConfigWidget::shortcutEnter()
{
    accept();
}
