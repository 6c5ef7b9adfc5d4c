#include "device/devaddrules.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/treenode.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"

#include <QtCore/QRegularExpression>

namespace DevAddRules {

const TelvarDeviceType *typeOf(const NODE &node)
{
    return static_cast<const TelvarDeviceType *>(node.object);
}

const TelvarDeviceProvider *protocolOf(const NODE &node)
{
    return static_cast<const TelvarDeviceProvider *>(node.object);
}

TypeProtocolMaps typeProtocolMaps(const std::vector<NODE> &protocols, const std::vector<NODE> &types)
{
    TypeProtocolMaps maps;
    // "Every node" means the nodes up to the first one without its record.
    QList<int> allProtocols;
    for (const NODE &p : protocols) {
        if (!protocolOf(p))
            break;
        allProtocols << protocolOf(p)->get_access_protocol();
    }
    QList<int> allTypes;
    QList<int> allTypesBut122;
    for (const NODE &t : types) {
        if (!typeOf(t))
            break;
        const int code = typeOf(t)->get_device_type_code();
        allTypes << code;
        if (DeviceTypeTable::facts(code).listed)
            allTypesBut122 << code;
    }
    for (const NODE &t : types) {
        if (!typeOf(t))
            break;
        const DeviceTypeFacts &kind = DeviceTypeTable::facts(typeOf(t)->get_device_type_code());
        if (!kind.listed)
            continue;
        QList<int> allowed;
        for (const int protocol : allProtocols) {
            if (kind.offersProtocol(protocol))
                allowed << protocol;
        }
        maps.protocolsOfType.insert(t.name, allowed);
    }
    for (const NODE &p : protocols) {
        if (!protocolOf(p))
            break;
        QList<int> allowed;
        switch (protocolOf(p)->get_access_protocol()) {
        case 0: case 3: case 9: allowed = allTypes; break;
        case 2: allowed = {1, 999}; break;
        case 5: allowed = {7, 999}; break;
        case 8: allowed = {1, 5, 999}; break;
        case 11: allowed = {121, 999}; break;
        case 12: case 13: allowed = {123, 999}; break;
        default: allowed = allTypesBut122;
        }
        maps.typesOfProtocol.insert(p.name, allowed);
    }
    return maps;
}

QString defaultPort(int accessProtocol)
{
    switch (accessProtocol) {
    case 2: case 12: case 13: return QStringLiteral("80");
    case 5: case 11: return QStringLiteral("8000");
    case 9: return QStringLiteral("20001");
    default: return QStringLiteral("30001");
    }
}

bool isValidHost(const QString &host)
{
    if (APPTextValidator::isIpAddress(host))
        return true;
    QString name = host;
    bool scheme = false;
    for (const QString &prefix : {QStringLiteral("http://"), QStringLiteral("https://")}) {
        if (name.startsWith(prefix)) {
            name = name.mid(prefix.size());
            scheme = true;
            break;
        }
    }
    if (name.isEmpty() || name.size() > 253)
        return false;
    // Host-name labels: letters, digits and inner hyphens, at most 63 long.
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const QStringList labels = name.split(QLatin1Char('.'));
    if (scheme && labels.size() < 2)
        return false;
    bool allDigits = true;
    for (const QString &l : labels) {
        if (!label.match(l).hasMatch())
            return false;
        allDigits = allDigits && digits.match(l).hasMatch();
    }
    // Dotted numbers are an address or nothing: "300.1.1.1" is no host name.
    return !(allDigits && labels.size() > 1);
}

bool checkField(Field field, const QString &text, bool terminal, bool changing, QString &errorText)
{
    QString own;
    const auto fail = [&](const QString &message) {
        errorText += (errorText.isEmpty() ? QString() : QStringLiteral("\n")) + message;
        return false;
    };
    const auto tr_ = [](const char *key) { return AppLanguageTr::translate(key); };
    switch (field) {
    case Field::Name:
        if (text.isEmpty())
            return fail(tr_("TK_DevNameEmpty"));
        if (!APPTextValidator::isDeviceNameFormat(text, own) || !APPTextValidator::isStringLengthValid(text, own, 1, 32))
            return fail(own);
        return true;
    case Field::Port:
        if (text.isEmpty())
            return fail(tr_("TK_DevPortEmpty"));
        return APPTextValidator::isPortNumber(text, own) ? true : fail(tr_("TK_DevPortInvalidate"));
    case Field::Host:
        if (text.isEmpty())
            return fail(tr_("TK_DevIpEmpty"));
        return isValidHost(text) ? true : fail(tr_("TK_InvalidIpAddress"));
    case Field::Username:
        if (text.isEmpty())
            return fail(tr_("TK_DevUsernameEmpty"));
        return APPTextValidator::isStringLengthValid(text, own, 1, terminal ? 16 : 23) ? true : fail(own);
    case Field::Password:
        if (text.isEmpty()) {
            // On a change an empty field keeps the stored password.
            return changing ? true : fail(tr_("TK_PasswordEmpty"));
        }
        if (!APPTextValidator::isStringLengthValid(text, own, terminal ? 0 : 1, terminal ? 16 : 20)
            || !APPTextValidator::isDevicePasswordFormat(text, own))
            return fail(own);
        return true;
    case Field::DeviceId:
        if (text.isEmpty())
            return fail(tr_("TK_P2PDevIdEmpty"));
        return APPTextValidator::isStringLengthValid(text, own, 1, 20) ? true : fail(own);
    }
    return true;
}

} // namespace DevAddRules
