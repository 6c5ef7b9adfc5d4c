#include "clientlib/config/appconfigschema.h"

#include "clientlib/config/appconfigrecords.h"

#include <QtCore/QByteArray>

namespace appconfig {

QString toText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString toText(int value)
{
    return QString::number(value);
}

QString toText(const QString &value)
{
    return value;
}

bool fromText(const QString &text, bool *value)
{
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1")) {
        *value = true;
        return true;
    }
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0")) {
        *value = false;
        return true;
    }
    return false;
}

bool fromText(const QString &text, int *value)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (ok)
        *value = v;
    return ok;
}

bool fromText(const QString &text, QString *value)
{
    *value = text;
    return true;
}

Key::Key(const char *member, ValueType type, const Options &options)
    : m_name(QString::fromLatin1(options.name ? options.name : member))
    , m_type(type)
    , m_options(options)
{
}

bool Key::valid(const void *record) const
{
    if (m_type != ValueType::Int)
        return true;
    int value = 0;
    return fromText(text(record), &value) && inRange(value);
}

bool equal(const KeyList &keys, const void *a, const void *b)
{
    for (const Key *key : keys) {
        if (!key->equal(a, b))
            return false;
    }
    return true;
}

bool valid(const KeyList &keys, const void *record)
{
    for (const Key *key : keys) {
        if (!key->valid(record))
            return false;
    }
    return true;
}

namespace {

QVector<AppConfigCardOrder> cards(std::initializer_list<int> pageIds)
{
    QVector<AppConfigCardOrder> out;
    for (int id : pageIds)
        out.append(AppConfigCardOrder{id});
    return out;
}

const char kFileNote[] = "Client settings. Comment lines start with \";\" or \"#\"; a value in double\n"
                         "quotes is a text. The client rewrites this file when a setting changes.";

void appendNote(QString *out, const char *note)
{
    if (!note)
        return;
    for (const QString &line : QString::fromUtf8(note).split(QLatin1Char('\n')))
        *out += QLatin1Char(';') + line + QStringLiteral("\r\n");
}

// Texts are quoted where the quotes show something: an empty value, blanks,
// or quotes of its own that the reader would otherwise take off.
QString valueText(const Key &key, const QString &value)
{
    if (key.type() != ValueType::Text)
        return value;
    const bool quote = value.isEmpty() || value.contains(QLatin1Char(' '))
                       || (value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')));
    return quote ? QString(QLatin1Char('"') + value + QLatin1Char('"')) : value;
}

} // namespace

const QVector<Section> &sections()
{
    static const QVector<Section> list = QVector<Section>{
        recordSection<AppConfigLog>("Log"),
        recordSection<AppConfigLogin>("loginSettings"),
        arraySection<AppConfigHistoryEntry>("HistoryLoginInfo"),
        recordSection<ConfigAlarm>("AlarmSettings"),
        arraySection<ConfigAlarm>("AlarmTypeSettings"),
        recordSection<AppConfigLiveStream>("LiveStreamSettings"),
        recordSection<AppConfigTemperatureUnit>("TemperatureUnitSettings"),
        recordSection<AppConfigTimeFormat>("TimeFormatSettings"),
        recordSection<AppConfigFilePath>("FilePathSettings", true, "empty: the default folders"),
        recordSection<AppConfigShortcut>("ShortcutSettings"),
        arraySection<AppConfigChannelNotice>("ChannelAlarmNotice"),
        // Page ids of the home cards in order.
        arraySection<AppConfigCardOrder>("FunctionalOrder",
                                       cards({1, 2, 4, 7, 8, 11, 10, 3, 16, 9, 14, 23, 25, 13, 24, 15, 19, 20, 22, 21, 6, 17, 12})),
        recordSection<AppConfigOEM>("OEMSettings", false),
        recordSection<AppConfigBackup>("BackupSettings", false),
        recordSection<AppConfigOpenGL>("OpenGLSettings", false),
    } + areaSections();
    return list;
}

const Section &versionSection()
{
    static const Section global = recordSection<AppConfigGlobal>("Global", false);
    return global;
}

const Section *findSection(const KeyList &keys, Section::Kind kind)
{
    for (const Section &s : sections()) {
        if (s.keys == &keys && s.kind == kind)
            return &s;
    }
    if (versionSection().keys == &keys && kind == Section::Record)
        return &versionSection();
    return nullptr;
}

QByteArray defaultFile()
{
    QString out;
    appendNote(&out, kFileNote);
    bool first = true;
    for (const Section &s : sections()) {
        if (!s.inDefault)
            continue;
        if (!first)
            out += QStringLiteral("\r\n");
        first = false;
        out += QLatin1Char('[') + s.name + QStringLiteral("]\r\n");
        appendNote(&out, s.note);
        if (s.kind == Section::Record) {
            for (const Key *key : *s.keys) {
                if (key->has(NotInDefault | ArrayOnly))
                    continue;
                appendNote(&out, key->options().note);
                out += key->name() + QLatin1Char('=') + valueText(*key, key->defaultText()) + QStringLiteral("\r\n");
            }
            continue;
        }
        for (int i = 0; i < s.defaultItems.size(); ++i) {
            for (int k = 0; k < s.keys->size(); ++k) {
                const Key *key = s.keys->at(k);
                out += QString::number(i + 1) + QLatin1Char('\\') + key->name() + QLatin1Char('=')
                       + valueText(*key, s.defaultItems.at(i).at(k)) + QStringLiteral("\r\n");
            }
        }
        out += QStringLiteral("size=") + QString::number(s.defaultItems.size()) + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

} // namespace appconfig
