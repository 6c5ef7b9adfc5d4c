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
    // The translated name of an alarm host's child-device type (1 to 15);
    // the number itself for a type without a name.
    static QString getAlarmChildDeviceType(int type);
    // Snapshot detail types of the traffic statistics (apptranslationsnaptypes.cpp):
    // the translated name of a major type, and of a minor type within its
    // major type; empty for a code without a name.
    static QString getSnapDetailMajorTypeName(int major);
    static QString getSnapDetailMinorTypeName(int major, int minor);
    // The name of a video encode type id (1 H.264, 2 H.265, 3 MJPEG); empty
    // for other ids.
    static QString getVideoEncodeTypeName(int type);
    // Attributes of structured snapshots (apptranslationattributes.cpp):
    // vehicle types 0-6, brands 1-64, move directions 0-3, orientations 0-2,
    // colours 0-11; genders 1-2, age groups 1-4, cycling 1-3 (1 none, 2
    // bicycle, 3 motorcycle). Empty for a code without a name.
    static QString getVehicleTypeName(int code);
    static QString getVehicleTrademarkTypeName(int code);
    static QString getVehicleDirectionName(int code);
    static QString getVehicleOrientationName(int code);
    static QString getVehicleColorTypeName(int code);
    static QString getGenderGroupTypeName(int code);
    static QString getAgeGroupTypeName(int code);
    static QString getCyclingTypeName(int code);

private:
    AppTranslationHelper();
    static QString tableName(QLocale::Language language);

    QLocale::Language m_current = QLocale::English;
    QTranslator *m_translator;
};
