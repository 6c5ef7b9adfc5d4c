#pragma once

// The rules a network card's settings must meet before the tab sends them:
// addresses of the card's protocol, a contiguous IPv4 mask or an IPv6
// prefix length of 0 to 128, and a gateway inside the card's subnet. With
// DHCP on the device takes its address, mask and gateway from the network,
// so only the DNS servers are checked. The simulator applies the same rules
// on its side (sim/handlers/deviceparam/write.cpp).

#include <QtCore/QString>

class TelvarHostNetwork;

namespace networkcheck {

// The field of the record that breaks a rule ("ip", "mask", "gateway",
// "dns1", "dns2"), or empty when the record may be sent.
QString invalidField(const TelvarHostNetwork &network);

// Whether text is an address of the protocol (1 IPv4 in four dotted
// decimals, 2 IPv6).
bool isAddress(const QString &text, int ipProtocol);
// The prefix length of an IPv4 mask ("255.255.255.0" is 24) or of an IPv6
// prefix ("64"); -1 when it is not one.
int prefixLength(const QString &mask, int ipProtocol);

} // namespace networkcheck
