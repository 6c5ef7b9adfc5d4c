#pragma once

// The rules of the device form without its widgets: which protocols a type
// may use and which types a protocol may carry, a protocol's default port,
// and the check of each field's text.

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <vector>

class TelvarDeviceProvider;
class TelvarDeviceType;
struct NODE;

namespace DevAddRules {

// The record a node of the type or the protocol list stands for; null for a
// node without one.
const TelvarDeviceType *typeOf(const NODE &node);
const TelvarDeviceProvider *protocolOf(const NODE &node);

// Keyed by the shown names of the types and protocols.
struct TypeProtocolMaps
{
    QMap<QString, QList<int>> protocolsOfType; // access protocols a listed type may use
    QMap<QString, QList<int>> typesOfProtocol; // type codes a protocol may carry
};

// From the type and protocol nodes of the device trees.
TypeProtocolMaps typeProtocolMaps(const std::vector<NODE> &protocols, const std::vector<NODE> &types);

QString defaultPort(int accessProtocol);

// An IP address or a host name (with or without "http://" or "https://").
bool isValidHost(const QString &host);

enum class Field { Name, Port, Host, Username, Password, DeviceId };

// False with the reason appended to errorText (one line each). terminal: an
// alarm-host type, which takes shorter accounts; changing: an empty password
// keeps the stored one.
bool checkField(Field field, const QString &text, bool terminal, bool changing, QString &errorText);

} // namespace DevAddRules
