#include "device/devtypeprotocolboxes.h"

#include "clientlib/device/devicetreenodes.h"
#include "clientlib/widgets/treenode.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>

using DevAddRules::protocolOf;
using DevAddRules::typeOf;

DevTypeProtocolBoxes::DevTypeProtocolBoxes(QComboBox *types, QComboBox *protocols)
    : QObject(types)
    , m_types(types)
    , m_protocols(protocols)
{
}

void DevTypeProtocolBoxes::reload()
{
    std::vector<NODE> protocols;
    std::vector<NODE> types;
    DeviceTreeNodes::getProtocolNodeList(protocols);
    DeviceTreeNodes::getDeviceTypeNodeList(types);
    m_maps = DevAddRules::typeProtocolMaps(protocols, types);
    if (int(protocols.size()) != m_protocols->count()) {
        // The lists were not loaded when the form was made: fill them now.
        connectProtocolBox(false);
        m_protocols->clear();
        for (const NODE &node : protocols)
            m_protocols->addItem(node.name, QVariant::fromValue(node));
        connectProtocolBox(true);
    }
    for (int i = 0; i < m_protocols->count() && i < int(protocols.size()); ++i)
        m_protocols->setItemText(i, protocols.at(size_t(i)).name);
    connectTypeBox(false);
    fillTypes();
    connectTypeBox(true);
}

void DevTypeProtocolBoxes::fillTypes()
{
    m_types->clear();
    std::vector<NODE> types;
    DeviceTreeNodes::getDeviceTypeNodeList(types);
    for (const NODE &node : types) {
        if (const TelvarDeviceType *type = typeOf(node)) {
            if (!DeviceTypeTable::facts(type->get_device_type_code()).listed)
                continue;
        }
        m_types->addItem(node.name, QVariant::fromValue(node));
    }
}

void DevTypeProtocolBoxes::connectTypeBox(bool on)
{
    if (on)
        connect(m_types, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &DevTypeProtocolBoxes::typeChosen,
                Qt::UniqueConnection);
    else
        disconnect(m_types, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &DevTypeProtocolBoxes::typeChosen);
}

void DevTypeProtocolBoxes::connectProtocolBox(bool on)
{
    if (on)
        connect(m_protocols, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &DevTypeProtocolBoxes::protocolChanged, Qt::UniqueConnection);
    else
        disconnect(m_protocols, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &DevTypeProtocolBoxes::protocolChanged);
}

int DevTypeProtocolBoxes::currentTypeCode() const
{
    const TelvarDeviceType *type = typeOf(m_types->currentData().value<NODE>());
    return type ? type->get_device_type_code() : -99999;
}

void DevTypeProtocolBoxes::applyTypeProtocols(bool selection)
{
    const auto it = m_maps.protocolsOfType.constFind(m_types->currentText());
    if (it == m_maps.protocolsOfType.constEnd())
        return;
    auto *model = qobject_cast<QStandardItemModel *>(m_protocols->model());
    int firstAllowed = -1;
    for (int i = 0; i < m_protocols->count(); ++i) {
        const TelvarDeviceProvider *p = protocolOf(m_protocols->itemData(i).value<NODE>());
        if (!p)
            break;
        const bool allowed = it->contains(p->get_access_protocol());
        if (model && model->item(i))
            model->item(i)->setEnabled(allowed);
        if (allowed && firstAllowed < 0)
            firstAllowed = i;
    }
    if (!selection || firstAllowed < 0)
        return;
    // The kind's preferred protocol when it is offered, else the first one allowed.
    int target = firstAllowed;
    const int preferred = DeviceTypeTable::facts(currentTypeCode()).preferredProtocol;
    for (int i = firstAllowed; i < m_protocols->count(); ++i) {
        const TelvarDeviceProvider *p = protocolOf(m_protocols->itemData(i).value<NODE>());
        if (p && p->get_access_protocol() == preferred && it->contains(preferred)) {
            target = i;
            break;
        }
    }
    m_protocols->setCurrentIndex(target);
}

void DevTypeProtocolBoxes::showDevice(int typeId, int accessProtocol)
{
    const DeviceTypeFacts &kind = DeviceTypeTable::facts(typeId);
    const int shownType = kind.listed || !kind.listedAs ? typeId : kind.listedAs;
    for (int i = 0; i < m_types->count(); ++i) {
        const TelvarDeviceType *type = typeOf(m_types->itemData(i).value<NODE>());
        if (type && type->get_device_type_code() == shownType) {
            m_types->setCurrentIndex(i);
            break;
        }
    }
    for (int i = 0; i < m_protocols->count(); ++i) {
        const TelvarDeviceProvider *p = protocolOf(m_protocols->itemData(i).value<NODE>());
        if (p && p->get_access_protocol() == accessProtocol) {
            m_protocols->setCurrentIndex(i);
            break;
        }
    }
}

void DevTypeProtocolBoxes::protocolChanged()
{
    const TelvarDeviceProvider *p = protocolOf(m_protocols->currentData().value<NODE>());
    if (p)
        Q_EMIT protocolChosen(p->get_access_protocol());
    const auto it = m_maps.typesOfProtocol.constFind(m_protocols->currentText());
    if (it == m_maps.typesOfProtocol.constEnd() || it->isEmpty() || it->contains(currentTypeCode()))
        return;
    const int wanted = it->first();
    for (int i = 0; i < m_types->count(); ++i) {
        const TelvarDeviceType *type = typeOf(m_types->itemData(i).value<NODE>());
        if (!type || type->get_device_type_code() != wanted)
            continue;
        connectTypeBox(false);
        m_types->setCurrentIndex(i);
        Q_EMIT typeFollowed();
        connectTypeBox(true);
    }
}
