#include "devconfig/network/networkaddresscheck.h"

#include "dm/deviceparamrecords.h"

#include <QtCore/QRegularExpression>
#include <QtNetwork/QHostAddress>

namespace networkcheck {

bool isAddress(const QString &text, int ipProtocol)
{
    if (ipProtocol == 1) {
        // QHostAddress also takes the short forms ("10.1"); a device wants
        // all four parts.
        static const QRegularExpression dotted(
                QStringLiteral("^((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)$"));
        return dotted.match(text).hasMatch();
    }
    if (ipProtocol != 2 || text.contains(QLatin1Char('%')))
        return false;
    QHostAddress address;
    return address.setAddress(text) && address.protocol() == QAbstractSocket::IPv6Protocol;
}

int prefixLength(const QString &mask, int ipProtocol)
{
    if (ipProtocol == 2) {
        static const QRegularExpression digits(QStringLiteral("^\\d{1,3}$"));
        const int n = digits.match(mask).hasMatch() ? mask.toInt() : -1;
        return n >= 0 && n <= 128 ? n : -1;
    }
    if (!isAddress(mask, 1))
        return -1;
    const quint32 bits = QHostAddress(mask).toIPv4Address();
    // Contiguous: the ones from the top, then only zeros.
    const quint32 inverted = ~bits;
    if ((inverted & (inverted + 1)) != 0)
        return -1;
    int n = 0;
    for (quint32 b = bits; b & 0x80000000u; b <<= 1)
        ++n;
    return n;
}

QString invalidField(const TelvarHostNetwork &network)
{
    const int protocol = network.get_ipProtocol();
    if (!network.get_dhcp()) {
        const QString ip = QString::fromStdString(network.get_ip());
        const QHostAddress address(ip);
        if (!isAddress(ip, protocol) || address.isNull() || address.isMulticast()
            || address == QHostAddress::AnyIPv4 || address == QHostAddress::AnyIPv6)
            return QStringLiteral("ip");
        const int prefix = prefixLength(QString::fromStdString(network.get_mask()), protocol);
        if (prefix < 0)
            return QStringLiteral("mask");
        const QString gateway = QString::fromStdString(network.get_gateway());
        // No gateway: a device that talks only to its own subnet.
        if (!gateway.isEmpty()
            && (!isAddress(gateway, protocol) || QHostAddress(gateway) == address
                || !QHostAddress(gateway).isInSubnet(address, prefix)))
            return QStringLiteral("gateway");
    }
    // DNS servers may be of either protocol, or left empty.
    for (const char *field : {"dns1", "dns2"}) {
        const QString dns = QString::fromStdString(field[3] == '1' ? network.get_dns1() : network.get_dns2());
        if (!dns.isEmpty() && !isAddress(dns, 1) && !isAddress(dns, 2))
            return QString::fromLatin1(field);
    }
    return {};
}

} // namespace networkcheck
