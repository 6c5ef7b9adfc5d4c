#pragma once

#include <QtCore/QString>

// Checks of typed text; on failure message holds the translated reason.
class APPTextValidator
{
public:
    // min..max characters (after trimming blanks at the ends).
    static bool isStringLengthValid(const QString &text, QString &message, int min, int max);
    // A decimal port number 1..65535.
    static bool isPortNumber(const QString &text, QString &message);
    // True when the text holds one of the characters names may not contain.
    static bool isStringWithSpecialChar(const QString &text, QString &message);
    static bool isStringWithSpecialChar(const QString &text);
    // A device name: not only blanks and none of the special characters.
    static bool isDeviceNameFormat(const QString &text, QString &message);
    // A device password: printable ASCII without blanks, which every device accepts.
    static bool isDevicePasswordFormat(const QString &text, QString &message);
    // A dotted IPv4 address: four decimal parts 0..255, nothing else.
    static bool isIpAddress(const QString &text, QString &message);
    static bool isIpAddress(const QString &text);
    // An optional "-" followed by decimal digits only.
    static bool isNumber(const QString &text);
    // A number (isNumber) from min to max; otherwise message tells the range.
    static bool isNumberInRand(int min, int max, const QString &value, QString &message);
    // A number already read, from min to max; otherwise message tells the range.
    static bool isNumberInRand(int min, int max, int value, QString &message);
    static bool isValueInRand(float min, float max, float value, QString &message);
    // A temperature as typed: an optional "-", digits, and at most two
    // decimals after a ".", within -273.15 to 9999.
    static bool isTemperatureFormat(const QString &text, QString &message);
    // A certificate or card number: ASCII letters, digits, "-" and "_" only
    // (an empty text passes; the caller decides whether it is required).
    static bool isNormalStringFormat(const QString &text, QString &message);
};
