#pragma once

#include <QtCore/QHash>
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
    // Reads the current language's table now instead of at its first text
    // (the start-up does it while fontconfig sets up on another thread).
    static void load();
    // The texts of one table file, a JSON object of key and text; a value
    // that is not a text reads as empty, a file that is not an object as no
    // texts.
    static QHash<QString, QString> readTable(const QByteArray &json);
};
