/*
 * Keeps one filter, m_filter, in step with a panel of check boxes and an ini file. The constructor
 * loads the filter first and then lets initForm build a box per device type and set the states
 * from it. From then on the boxes lead: a change to one of them makes slotStateChanged rebuild the
 * filter from all boxes, send it and write it. parse and serialise are the two directions of the
 * file format and must be changed together.
 */
#include "dm/devicetypetable.h"
#include "map/kit/tools/resourcessettingdialog.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/treenode.h"
#include "dm/devicerecords.h"
#include "util/atomicfile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

const char *const kFileName = "mapconfig.ini";

// serialise writes "0" for on and "-1" for off. A value with a comma comes from QSettings as a
// list, whose string is empty, so it reads as on too.
bool readFlag(const QSettings &settings, const char *key)
{
    // 0 is on; absent or not a number converts to 0.
    return settings.value(QLatin1String(key)).toString().trimmed().toInt() == 0;
}

// The ids come in the order of the node list. Nodes without an object carry no type and are
// skipped; the cast relies on the others pointing to a TelvarDeviceType.
QList<int> knownTypes()
{
    std::vector<NODE> nodes;
    DeviceTreeNodes::getDeviceTypeNodeList(nodes);
    QList<int> ids;
    for (const NODE &node : nodes)
        if (node.object)
            ids << static_cast<const TelvarDeviceType *>(node.object)->get_id();
    return ids;
}

// Returns a layout without a parent; the caller must add it to another layout, which then owns it.
// The stretch at the end takes the spare width and keeps the widgets at the left.
QHBoxLayout *leftRow(const QList<QWidget *> &widgets, int spacing)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(spacing);
    for (QWidget *w : widgets)
        row->addWidget(w);
    row->addStretch(1);
    return row;
}

} // namespace

ResourcesSettingDialog::ResourcesSettingDialog(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("ResourcesSettingDialog"));
    resize(328, 291);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 9, 9, 9);
    m_typeLabel = new QLabel(this);
    m_typeLabel->setObjectName(QStringLiteral("labelDevType"));
    m_typeArea = new QWidget(this);
    m_typeArea->setObjectName(QStringLiteral("widgetDevFlow"));
    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("labelDevStatus"));
    m_online = new QCheckBox(this);
    m_online->setObjectName(QStringLiteral("checkBoxOnline"));
    m_offline = new QCheckBox(this);
    m_offline->setObjectName(QStringLiteral("checkBoxOffline"));
    m_otherLabel = new QLabel(this);
    m_otherLabel->setObjectName(QStringLiteral("labelOther"));
    m_showArea = new QCheckBox(this);
    m_showArea->setObjectName(QStringLiteral("checkBoxShowArea"));
    m_alarm = new QCheckBox(this);
    m_alarm->setObjectName(QStringLiteral("checkBoxAlarm"));
    outer->addLayout(leftRow({m_typeLabel}, 0));
    outer->addWidget(m_typeArea);
    auto *status = new QVBoxLayout;
    status->setSpacing(6);
    status->addLayout(leftRow({m_statusLabel}, 0));
    status->addLayout(leftRow({m_online, m_offline}, 12));
    outer->addLayout(status);
    auto *other = new QVBoxLayout;
    other->setSpacing(6);
    other->addLayout(leftRow({m_otherLabel}, 0));
    other->addLayout(leftRow({m_showArea, m_alarm}, 12));
    outer->addLayout(other);
    outer->addStretch(1);
    // A panel over the map: its own background, never the map through it.
    setStyleSheet(QStringLiteral("#ResourcesSettingDialog{background-color:#1b1f26;border:1px solid #2f3640;}"));
    hide();

    // The user's own file wins over the program's copy. Only the last branch writes, so the next
    // start finds a file and takes the first.
    const QString path = configPath();
    if (QFileInfo::exists(path)) {
        m_filter = parse(path);
    } else if (QFileInfo::exists(programDefaultPath())) {
        // The program folder's copy (every user's, maybe read-only) stands
        // until this user's first change is written.
        m_filter = parse(programDefaultPath());
    } else {
        m_filter = defaultFilter();
        saveConfig(m_filter);
    }
    // Must follow the loading, since the boxes take their states from m_filter.
    initForm();
}

ResourcesSettingDialog::~ResourcesSettingDialog() = default;

QString ResourcesSettingDialog::configPath()
{
    return AppConfigHelper::getAppConfigDirPath() + QLatin1Char('/') + QLatin1String(kFileName);
}

QString ResourcesSettingDialog::programDefaultPath()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kFileName);
}

// A path that does not exist gives an empty QSettings, which reads like a file with no keys.
ResourcesSettingDialog::ResourcesFilter ResourcesSettingDialog::parse(const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    ResourcesFilter f;
    f.mapAlarm = readFlag(settings, "config/mapAlarm");
    f.showArea = readFlag(settings, "config/showArea");
    f.showOffline = readFlag(settings, "config/offline");
    f.showOnline = readFlag(settings, "config/online");
    // A value with a comma reads as a list: it is garbled, not a type list.
    const QVariant types = settings.value(QStringLiteral("config/typeList"));
    const QString text = types.type() == QVariant::StringList ? QString() : types.toString();
    // Empty parts are kept and convert to 0: "1|3" gives [1, 3], "1||3" gives [1, 0, 3], and an
    // empty text has one empty part, hence [0].
    for (const QString &part : text.split(QLatin1Char('|'), Qt::KeepEmptyParts))
        f.channelTypes << part.trimmed().toInt();
    return f;
}

// The types are joined with a bar because QSettings would split a value at commas: [1, 3] becomes
// "typeList=1|3". An empty list is written as "typeList=" and comes back from parse as [0], not as
// empty.
QByteArray ResourcesSettingDialog::serialise(const ResourcesFilter &filter)
{
    const auto flag = [](bool on) { return on ? QByteArray("0") : QByteArray("-1"); };
    QStringList types;
    for (int id : filter.channelTypes)
        types << QString::number(id);
    QByteArray out("[config]\n");
    out += "mapAlarm=" + flag(filter.mapAlarm) + '\n';
    out += "showArea=" + flag(filter.showArea) + '\n';
    out += "offline=" + flag(filter.showOffline) + '\n';
    out += "online=" + flag(filter.showOnline) + '\n';
    out += "typeList=" + types.join(QLatin1Char('|')).toLatin1() + '\n';
    return out;
}

// The flags are not touched here, so they keep the values a new ResourcesFilter starts with.
ResourcesSettingDialog::ResourcesFilter ResourcesSettingDialog::defaultFilter()
{
    ResourcesFilter f;
    for (int id : knownTypes())
        if (id != 2 && id != 5)
            f.channelTypes << id;
    return f;
}

// A failed write is only logged: the filter in memory stays in force for this run, and the next
// change tries to write again.
void ResourcesSettingDialog::saveConfig(const ResourcesFilter &filter)
{
    QString error;
    if (!AtomicFile::write(configPath(), serialise(filter), QFileDevice::ReadOwner | QFileDevice::WriteOwner, &error))
        qWarning().noquote() << "ResourcesSettingDialog: mapconfig.ini not written:" << error;
}

void ResourcesSettingDialog::initForm()
{
    // The form can be built again. The old boxes go first and then the old layout, because a
    // widget that still has a layout does not accept a new one. On the first run the list is empty
    // and the layout null, and deleting null does nothing.
    qDeleteAll(m_typeBoxes);
    m_typeBoxes.clear();
    delete m_typeArea->layout();
    auto *grid = new QGridLayout(m_typeArea);
    grid->setContentsMargins(0, 0, 0, 0);
    std::vector<NODE> nodes;
    DeviceTreeNodes::getDeviceTypeNodeList(nodes);
    // Counts only the boxes made, so skipped types leave no gaps in the two columns. Cell 0 is row
    // 0 column 0, cell 1 is row 0 column 1, and cell 5 is row 2 column 1.
    int cell = 0;
    for (const NODE &node : nodes) {
        if (!node.object)
            continue;
        const int id = static_cast<const TelvarDeviceType *>(node.object)->get_id();
        // Kinds whose channels stand for other kinds (recorders, boxes), the
        // alarm hosts and the kinds the dialogs list under another entry.
        const DeviceTypeFacts &kind = DeviceTypeTable::facts(id);
        // A type left out here has no box, so its id stays in the filter only until the first
        // change, when slotStateChanged builds the list from the boxes alone.
        if (DeviceTypes::isDecoderChannel(id) || !kind.listed || kind.hasAny(DeviceCap::ChannelKinds | DeviceCap::AlarmHost)
            || (kind.has(DeviceCap::Video) && kind.channelCode != 0))
            continue;
        auto *box = new QCheckBox(node.name, m_typeArea);
        // The accessible name carries the type id. slotStateChanged and retranslateUi read it back
        // as a number, so it must not be replaced by readable text; the visible text changes with
        // the language and cannot serve as a key.
        box->setAccessibleName(QString::number(id));
        grid->addWidget(box, cell / 2, cell % 2);
        ++cell;
        m_typeBoxes << box;
        box->setChecked(isTypeShown(id));
    }
    m_alarm->setChecked(m_filter.mapAlarm);
    m_offline->setChecked(m_filter.showOffline);
    m_online->setChecked(m_filter.showOnline);
    m_showArea->setChecked(m_filter.showArea);
    adjustSize();
    // Takes in the four fixed boxes and the type boxes alike, so a check box added to the panel is
    // connected without more code. Connecting after the states are set keeps the first filling
    // from sending and saving a filter. The disconnect matters when the form is built again: the
    // fixed boxes survive, and a second connection would run the slot twice per click.
    for (QCheckBox *box : findChildren<QCheckBox *>()) {
        disconnect(box, &QCheckBox::stateChanged, this, &ResourcesSettingDialog::slotStateChanged);
        connect(box, &QCheckBox::stateChanged, this, &ResourcesSettingDialog::slotStateChanged);
    }
    retranslateUi();
}

void ResourcesSettingDialog::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("ResourcesSettingDialog", "Form"));
    m_typeLabel->setText(AppLanguageTr::translate("TK_DevType"));
    m_statusLabel->setText(AppLanguageTr::translate("TK_OnlineState"));
    m_online->setText(AppLanguageTr::translate("TK_Online"));
    m_offline->setText(AppLanguageTr::translate("TK_Offline"));
    m_otherLabel->setText(AppLanguageTr::translate("TK_Other"));
    m_showArea->setText(AppLanguageTr::translate("TK_ShowAgentArea"));
    m_alarm->setText(AppLanguageTr::translate("TK_MapAlarm"));
    // The type names follow the language too.
    std::vector<NODE> nodes;
    // The list is fetched again for its current names and matched to the boxes by id. A box whose
    // type is no longer in the list keeps its old text.
    DeviceTreeNodes::getDeviceTypeNodeList(nodes);
    for (QCheckBox *box : qAsConst(m_typeBoxes))
        for (const NODE &node : nodes)
            if (node.object && static_cast<const TelvarDeviceType *>(node.object)->get_id() == box->accessibleName().toInt())
                box->setText(node.name);
}

// Reads every box instead of the one that changed, so the filter does not depend on the sender or
// on the state passed in.
void ResourcesSettingDialog::slotStateChanged(int state)
{
    Q_UNUSED(state)
    m_filter.mapAlarm = m_alarm->isChecked();
    m_filter.showArea = m_showArea->isChecked();
    m_filter.showOffline = m_offline->isChecked();
    m_filter.showOnline = m_online->isChecked();
    m_filter.channelTypes.clear();
    for (QCheckBox *box : qAsConst(m_typeBoxes))
        if (box->checkState() == Qt::Checked)
            m_filter.channelTypes << box->accessibleName().toInt();
    // The signal and the file get the same values, whatever a connected slot does to m_filter in
    // between.
    const ResourcesFilter copy = m_filter;
    Q_EMIT checkStateChanged(copy);
    saveConfig(copy);
}

// Sends the filter without saving it. The constructor loads the filter before anyone can be
// connected, so a receiver that needs the starting state has to ask for it here.
void ResourcesSettingDialog::emitCurrentFilter()
{
    Q_EMIT checkStateChanged(m_filter);
}

// Hiding the box does not change its state; slotStateChanged goes on reading it into the filter.
void ResourcesSettingDialog::setMapAlarmVisible(bool visible)
{
    m_alarm->setVisible(visible);
}

void ResourcesSettingDialog::setShow(bool show)
{
    setVisible(show);
}

bool ResourcesSettingDialog::isTypeShown(int typeId) const
{
    return m_filter.channelTypes.contains(typeId);
}

void ResourcesSettingDialog::shortcutClose()
{
    close();
}
