#include "clientlib/i18n/apptranslationhelper.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/devicecodenames.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTranslator>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>

namespace {

// Answers the texts of designer forms and tr() that are "TK_..." keys.
class KeyTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        if (!sourceText || qstrncmp(sourceText, "TK_", 3) != 0)
            return QString();
        return AppLanguageTr::translate(QString::fromUtf8(sourceText));
    }
    bool isEmpty() const override { return false; }
};

} // namespace

AppTranslationHelper *AppTranslationHelper::instance()
{
    static AppTranslationHelper *helper = new AppTranslationHelper;
    return helper;
}

AppTranslationHelper::AppTranslationHelper() : m_translator(new KeyTranslator(this)) {}

QList<AppTranslationHelper::Language> AppTranslationHelper::getSupportLanguages() const
{
    return {{QLocale::English, QStringLiteral("English")},
            {QLocale::Chinese, QString::fromUtf8("简体中文")}};
}

QLocale::Language AppTranslationHelper::getDefaultLanguageType() const
{
    const QLocale::Language system = QLocale::system().language();
    for (const Language &l : getSupportLanguages()) {
        if (l.id == system)
            return system;
    }
    return QLocale::English;
}

QString AppTranslationHelper::tableName(QLocale::Language language)
{
    return language == QLocale::Chinese ? QStringLiteral("zh_CN") : QStringLiteral("en");
}

void AppTranslationHelper::changeAppTranslation(QLocale::Language language)
{
    bool supported = false;
    for (const Language &l : getSupportLanguages())
        supported = supported || l.id == language;
    m_current = supported ? language : QLocale::English;
    AppLanguageTr::setLanguage(tableName(m_current));
    // Installing again makes Qt send LanguageChange to every widget.
    QCoreApplication::removeTranslator(m_translator);
    QCoreApplication::installTranslator(m_translator);
}

void AppTranslationHelper::setFontTypeByLanguage(int language)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    QFont font = QGuiApplication::font();
    // Chinese needs a CJK face; "Noto Sans CJK SC" comes with fonts-noto-cjk.
    // Both languages show CJK text (the language menu names each language in
    // its own script), so every family falls back to the CJK faces, then to
    // whatever fontconfig finds.
    static const bool substituted = [] {
        const QStringList cjk = {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Droid Sans Fallback"),
                                 QStringLiteral("WenQuanYi Micro Hei")};
        QFont::insertSubstitutions(QStringLiteral("Noto Sans"), QStringList{QStringLiteral("DejaVu Sans")} + cjk);
        QFont::insertSubstitutions(QStringLiteral("Noto Sans CJK SC"), cjk.mid(1));
        return true;
    }();
    Q_UNUSED(substituted)
    font.setFamily(language == QLocale::Chinese ? QStringLiteral("Noto Sans CJK SC") : QStringLiteral("Noto Sans"));
    QGuiApplication::setFont(font);
}

QString AppTranslationHelper::getHelpFile() const
{
    const QDir help(QCoreApplication::applicationDirPath() + QStringLiteral("/help"));
    for (const QString &name : {tableName(m_current), QStringLiteral("en")}) {
        const QFileInfo file(help.filePath(name + QStringLiteral(".pdf")));
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return QString();
}

QString AppTranslationHelper::getStringAfterTranslation(const QString &text)
{
    return text.startsWith(QLatin1String("TK_")) ? AppLanguageTr::translate(text) : text;
}

QString AppTranslationHelper::getStringAfterTranslation(const std::string &text)
{
    return getStringAfterTranslation(QString::fromStdString(text));
}

QString DeviceCodeNames::getAlarmChildDeviceType(int type)
{
    // In the order of the child alarms' codes: type n of 1 to 10 raises
    // 2500 + n (door contact 2501 ... microwave 2510), the temperature and
    // humidity sensors 2511 and 2512, the siren 2513; remote controls and
    // output modules (the outputs linkage actions drive) raise none.
    static const char *const kKeys[] = {
            "TK_ChildDoorContact",   "TK_ChildInfraredDetector", "TK_ChildSmokeDetector", "TK_ChildGasDetector",
            "TK_ChildWaterLeak",     "TK_ChildGlassBreak",       "TK_ChildEmergencyButton", "TK_ChildVibration",
            "TK_ChildCurtain",       "TK_ChildMicrowave",        "TK_ChildRemoteControl", "TK_ChildTemperature",
            "TK_ChildHumidity",      "TK_ChildOutputModule",     "TK_ChildSiren",
    };
    if (type < 1 || type > 15)
        return QString::number(type);
    return AppLanguageTr::translate(kKeys[type - 1]);
}

QString DeviceCodeNames::getVideoEncodeTypeName(int type)
{
    switch (type) {
    case 1:
        return QStringLiteral("H.264");
    case 2:
        return QStringLiteral("H.265");
    case 3:
        return QStringLiteral("MJPEG");
    default:
        return {};
    }
}
