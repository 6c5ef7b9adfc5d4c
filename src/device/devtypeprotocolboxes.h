#pragma once

#include "device/devaddrules.h"

#include <QtCore/QObject>

class QComboBox;

// The device form's type and protocol lists, kept consistent: a type enables
// only the protocols it may use, and a protocol that cannot carry the chosen
// type chooses the first type it can.
class DevTypeProtocolBoxes : public QObject
{
    Q_OBJECT
public:
    DevTypeProtocolBoxes(QComboBox *types, QComboBox *protocols);

    // Fills both lists from the device trees, again after a language change
    // (the protocols keep their row, the types are listed anew).
    void reload();
    // -99999 when no type is current.
    int currentTypeCode() const;
    // Enables the type's protocols; selection also chooses the type's
    // preferred protocol, else the first one allowed.
    void applyTypeProtocols(bool selection);
    // Shows a stored device's type (a kind the list does not offer as the
    // entry that stands for it) and protocol.
    void showDevice(int typeId, int accessProtocol);
    void connectProtocolBox(bool on);

Q_SIGNALS:
    // The user chose another type.
    void typeChosen();
    // Another protocol is current.
    void protocolChosen(int accessProtocol);
    // The protocol chose a type of its own.
    void typeFollowed();

private:
    void fillTypes();
    void connectTypeBox(bool on);
    void protocolChanged();

    QComboBox *m_types;
    QComboBox *m_protocols;
    DevAddRules::TypeProtocolMaps m_maps;
};
