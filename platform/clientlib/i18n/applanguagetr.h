#pragma once

#include <QtCore/QString>

// Visible texts are "TK_..." keys looked up at every use. The tables live in
// the resources as i18n/<language>.json. A key missing from the language falls
// back to English, then to the key itself, and is logged once.
class AppLanguageTr
{
public:
    static QString translate(const QString &key);
    static QString translate(const char *key) { return translate(QString::fromLatin1(key)); }
    // "en", "zh_CN", ...; unknown languages behave as English.
    static void setLanguage(const QString &language);
    static QString language();
};
