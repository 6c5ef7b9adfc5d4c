// The rules of a change of a server (../server.cpp): the request's own
// fields and each parameter key the pages write with its rule.

#include "sim/handlers/server/serverchange.h"

#include "message/servermessages.h"
#include "message/telvarerrorcode.h"
#include "sim/records/serverrecords.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtNetwork/QHostAddress>

namespace simserverarea {
namespace {

bool isIntText(const std::string &text, int min, int max, int *value = nullptr)
{
    bool ok = false;
    const int v = QString::fromStdString(text).toInt(&ok);
    if (!ok || v < min || v > max)
        return false;
    if (value)
        *value = v;
    return true;
}

bool isOneOf(const std::string &text, std::initializer_list<const char *> values)
{
    for (const char *v : values) {
        if (text == v)
            return true;
    }
    return false;
}

bool isPort(int port, bool unsetAllowed)
{
    if (unsetAllowed && (port == 0 || port == telvar::kUnsetInt))
        return true;
    return port >= 1 && port <= 65535;
}

bool isIpv4(const std::string &text)
{
    static const QRegularExpression dotted(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}\\z"));
    const QString t = QString::fromStdString(text);
    QHostAddress address;
    return dotted.match(t).hasMatch() && address.setAddress(t)
           && address.protocol() == QAbstractSocket::IPv4Protocol;
}

// "module:digit" entries joined by ",".
bool isLogLevel(const std::string &text)
{
    static const QRegularExpression entries(QStringLiteral("^[^:,]{1,32}:[0-9](,[^:,]{1,32}:[0-9])*\\z"));
    return text.size() <= 512 && entries.match(QString::fromStdString(text)).hasMatch();
}

bool isDecimalFraction(const std::string &text)
{
    bool ok = false;
    const double v = QString::fromStdString(text).toDouble(&ok);
    return ok && v >= 0.0 && v <= 1.0;
}

bool isPlainText(const std::string &text, int maxChars)
{
    const QString t = QString::fromStdString(text);
    if (t.size() > maxChars)
        return false;
    for (const QChar c : t) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// Snapshot hours: -99999 (keep as long as the data) or 0..days × 24.
bool isSnapHours(const std::string &text, int days)
{
    int hours = 0;
    if (!isIntText(text, telvar::kUnsetInt, 3285 * 24, &hours))
        return false;
    return hours == telvar::kUnsetInt || (hours >= 0 && hours <= days * 24);
}

// The rule of each parameter key the pages write; kind 1 writes only the
// first two. Keys not listed are refused.
bool isValidParam(const std::string &key, const std::string &value, int dataDays)
{
    if (key == "LogLevel")
        return isLogLevel(value);
    if (key == "SSLPORT")
        return isIntText(value, 1, 65535);
    if (key == "SyncTimeSwitch")
        return isOneOf(value, {"1", "2"});
    if (key == "SSLSwitch" || key == "TemperatureUnit" || key == "ActvieRegSslSwitch")
        return isOneOf(value, {"0", "1"});
    if (key == "LogReserve")
        return isIntText(value, 1, 3650);
    if (key == "DataReserve" || key == "SnapReserve")
        return isIntText(value, 1, 3285);
    if (key == "OverTempSnapReserve" || key == "OtherTempSnapReserve")
        return isSnapHours(value, dataDays);
    if (key == "SavePicMode" || key == "FaceAlgoMode")
        return isOneOf(value, {"1", "2"});
    if (key == "SnapPath")
        return isPlainText(value, 260);
    if (key == "FaceRecognitionSwitch" || key == "MaskRecognitionSwitch" || key == "NoMaskAlarmSwitch")
        return isOneOf(value, {"1", "2"});
    if (key == "RegisterNoticyInterval")
        return isIntText(value, 0, 3600);
    if (key == "FaceQulity" || key == "FaceConfi")
        return isDecimalFraction(value);
    if (key == "FaceHeight" || key == "FaceWidth")
        return isIntText(value, 0, 1920);
    return false;
}

} // namespace

// The request's own fields: kind 1 a name of 1-20 characters without blanks,
// an IPv4 remote address, ports 1-65535 or unset, a letters-and-digits UUID
// and of the parameters only "LogLevel" and "SSLPORT"; each parameter by its
// rule. Any refused value refuses the whole change.
int checkServerChange(const TelvarModifyServerParamRequestMessage &req, const SimServerState &state)
{
    const int kind = req.get_modify_type();
    if (kind != ServerModifyFull && kind != ServerModifyParams)
        return TelvarError::InvalidParam;
    if (kind == ServerModifyFull) {
        const QString name = QString::fromStdString(req.get_name()).trimmed();
        if (name.isEmpty() || name.size() > 20 || name.contains(QLatin1Char(' '))
            || !isPlainText(req.get_name(), 20))
            return TelvarError::InvalidParam;
        if (!req.get_remote_ip().empty() && !isIpv4(req.get_remote_ip()))
            return TelvarError::InvalidParam;
        if (!isPort(req.get_remote_port(), true) || !isPort(req.get_dev_register_port(), true)
            || !isPort(req.get_dev_remote_register_port(), true))
            return TelvarError::InvalidParam;
        static const QRegularExpression uuid(QStringLiteral("^[A-Za-z0-9]{0,64}\\z"));
        if (!uuid.match(QString::fromStdString(req.get_p2p_uuid())).hasMatch())
            return TelvarError::InvalidParam;
        for (const ST_TelvarServerParam &p : req.get_server_params()) {
            if (p.key != "LogLevel" && p.key != "SSLPORT")
                return TelvarError::InvalidParam;
        }
    }
    // The retention days the snapshot hours are held to: the request's, else the stored ones.
    int dataDays = 3285;
    isIntText(state.params.count("DataReserve") ? state.params.at("DataReserve") : std::string("3285"), 1, 3285,
              &dataDays);
    for (const ST_TelvarServerParam &p : req.get_server_params()) {
        if (p.key == "DataReserve")
            isIntText(p.value, 1, 3285, &dataDays);
    }
    for (const ST_TelvarServerParam &p : req.get_server_params()) {
        if (!isValidParam(p.key, p.value, dataDays))
            return TelvarError::InvalidParam;
    }
    return 0;
}

} // namespace simserverarea
