#pragma once

#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

class QTranslator;

// The languages the program speaks and the switch between them. Switching
// installs a translator that answers every "TK_..." text, so Qt sends
// LanguageChange to every widget and designer forms translate themselves.
class AppTranslationHelper : public QObject
{
    Q_OBJECT
public:
    struct Language
    {
        int id;       // a QLocale::Language value
        QString name; // in its own language
    };

    static AppTranslationHelper *instance();

    QList<Language> getSupportLanguages() const;
    // The system's language when the program speaks it, else English.
    QLocale::Language getDefaultLanguageType() const;
    QLocale::Language getCurrentLanguage() const { return m_current; }
    void changeAppTranslation(QLocale::Language language);
    // The application font that shows the language's script.
    void setFontTypeByLanguage(int language);
    // The help document of the current language in the program's "help"
    // folder; empty when there is none.
    QString getHelpFile() const;
    // Keys are translated; names from the server or the operator pass as they are.
    static QString getStringAfterTranslation(const QString &text);
    static QString getStringAfterTranslation(const std::string &text);
    // The names of area codes have headers of their own:
    // clientlib/i18n/snapattributenames.h, snapdetailtypenames.h and
    // devicecodenames.h.

private:
    AppTranslationHelper();
    static QString tableName(QLocale::Language language);

    QLocale::Language m_current = QLocale::English;
    QTranslator *m_translator;
};
