#include "clientlib/widgets/apptextvalidator.h"

#include "clientlib/i18n/applanguagetr.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <algorithm>

namespace {
// Characters that break file names, paths, queries or markup on some peer.
const QString kSpecialChars = QStringLiteral("\\/:*?\"<>|'%&;");
}

bool APPTextValidator::isStringLengthValid(const QString &text, QString &message, int min, int max)
{
    const int length = text.trimmed().size();
    if (length >= min && length <= max)
        return true;
    message = AppLanguageTr::translate("TK_LengthRange").arg(min).arg(max);
    return false;
}

bool APPTextValidator::isPortNumber(const QString &text, QString &message)
{
    bool ok = false;
    const QString t = text.trimmed();
    const int port = t.toInt(&ok, 10);
    // toInt accepts a sign and blanks; a port is digits only.
    const bool digits = !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
    if (ok && digits && port >= 1 && port <= 65535)
        return true;
    message = AppLanguageTr::translate("TK_PortRange");
    return false;
}

bool APPTextValidator::isStringWithSpecialChar(const QString &text, QString &message)
{
    if (!isStringWithSpecialChar(text))
        return false;
    message = AppLanguageTr::translate("TK_SpecialCharNotAllowed").arg(kSpecialChars);
    return true;
}

bool APPTextValidator::isStringWithSpecialChar(const QString &text)
{
    for (const QChar c : text) {
        if (kSpecialChars.contains(c))
            return true;
    }
    return false;
}

bool APPTextValidator::isDeviceNameFormat(const QString &text, QString &message)
{
    if (text.trimmed().isEmpty()) {
        message = AppLanguageTr::translate("TK_DevNameEmpty");
        return false;
    }
    return !isStringWithSpecialChar(text, message);
}

bool APPTextValidator::isDevicePasswordFormat(const QString &text, QString &message)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x21 || c.unicode() > 0x7e) {
            message = AppLanguageTr::translate("TK_DevicePasswordFormat");
            return false;
        }
    }
    return true;
}

bool APPTextValidator::isIpAddress(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &p : parts) {
        if (p.isEmpty() || p.size() > 3 || !std::all_of(p.begin(), p.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
            return false;
        if (p.toInt() > 255)
            return false;
    }
    return true;
}

bool APPTextValidator::isIpAddress(const QString &text, QString &message)
{
    if (isIpAddress(text))
        return true;
    message = AppLanguageTr::translate("TK_InvalidIpAddress");
    return false;
}

bool APPTextValidator::isNumber(const QString &text)
{
    const QStringRef digits = text.startsWith(QLatin1Char('-')) ? text.midRef(1) : text.midRef(0);
    return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

bool APPTextValidator::isNumberInRand(int min, int max, const QString &value, QString &message)
{
    bool ok = false;
    const qlonglong v = value.toLongLong(&ok);
    if (isNumber(value) && ok && v >= min && v <= max)
        return true;
    message = AppLanguageTr::translate("TK_ValueRange").arg(min).arg(max);
    return false;
}

bool APPTextValidator::isNumberInRand(int min, int max, int value, QString &message)
{
    if (value >= min && value <= max)
        return true;
    message = AppLanguageTr::translate("TK_ValueRange").arg(min).arg(max);
    return false;
}

bool APPTextValidator::isValueInRand(float min, float max, float value, QString &message)
{
    if (value >= min && value <= max)
        return true;
    message = AppLanguageTr::translate("TK_ValueRange").arg(double(min), 0, 'f', 1).arg(double(max), 0, 'f', 1);
    return false;
}

bool APPTextValidator::isNormalStringFormat(const QString &text, QString &message)
{
    const bool normal = std::all_of(text.begin(), text.end(), [](QChar c) {
        const ushort u = c.unicode();
        return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '-' || u == '_';
    });
    if (!normal)
        message = AppLanguageTr::translate("TK_NormalStringFormat");
    return normal;
}

bool APPTextValidator::isTemperatureFormat(const QString &text, QString &message)
{
    static const QRegularExpression pattern(QStringLiteral("^-?\\d{1,4}(\\.\\d{1,2})?$"));
    const QString t = text.trimmed();
    if (!pattern.match(t).hasMatch() || t.toDouble() < -273.15) {
        message = AppLanguageTr::translate("TK_TemperatureFormatError");
        return false;
    }
    return true;
}
