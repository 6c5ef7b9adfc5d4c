// AppConfigHelper: the client's config.ini, its default written from the key
// table, and the version file, read and written as records. Defaults expected
// here come from the table (appconfigrecords.h, appconfigschema.cpp).

#include "clientlib/alarm/channelalarmnotice.h"
#include "clientlib/ai/aiconfig.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigini.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/config/appconfigschema.h"
#include "clientlib/ailive/intelligentsnapconfigparam.h"
#include "clientlib/thermal/thermalconfig.h"
#include "sdk/daxsdk.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <csignal>
#include <functional>
#include <unistd.h>

namespace {

// The words of an autostart Exec value as a desktop session splits them.
QStringList execArguments(const QByteArray &entry)
{
    QString exec;
    // The last Exec line wins if there are several. With none, exec stays empty and the function
    // returns an empty list, so a comparison with an expected program path fails instead of
    // passing by accident.
    for (const QString &line : QString::fromUtf8(entry).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Exec=")))
            exec = line.mid(5);
    }
    // The string escapes of the file, then the field codes, then the quoting.
    QString value;
    // This pass drops each escaping backslash and takes the character after it as it stands. Four
    // backslashes in the file become two here, and the quoting pass below makes one of them. A
    // lone backslash at the very end has nothing to escape and is kept.
    for (int i = 0; i < exec.size(); ++i) {
        if (exec.at(i) == QLatin1Char('\\') && i + 1 < exec.size()) {
            value += exec.at(++i);
            continue;
        }
        value += exec.at(i);
    }
    // Has to follow the unescaping and come before the words are compared: a percent sign of the
    // path is doubled in the entry, so 100%% reads as 100% again.
    value.replace(QStringLiteral("%%"), QStringLiteral("%"));
    QStringList words;
    QString word;
    bool quoted = false;
    // Remembers that the current word had a quote, so that an empty pair of quotes still counts as
    // a word although no character was collected.
    bool any = false;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // Inside quotes a backslash takes the next character literally, so an escaped quote does
        // not close the word. Outside quotes it falls through to the last branch and is an
        // ordinary character.
        if (quoted && c == QLatin1Char('\\') && i + 1 < value.size()) {
            word += value.at(++i);
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
            any = true;
        } else if (c == QLatin1Char(' ') && !quoted) {
            // Several blanks in a row end one word and add no empty ones. A blank inside quotes
            // does not come here, which is what keeps a path with blanks in one piece.
            if (any || !word.isEmpty())
                words << word;
            word.clear();
            any = false;
        } else {
            word += c;
        }
    }
    // The last word has no blank after it and is added here. A quote left open is not reported;
    // what was collected up to the end becomes the last word.
    if (any || !word.isEmpty())
        words << word;
    return words;
}

// The tests share this one instance, so what a test stores in it stays until init() removes the
// file and has the helper read again.
AppConfigHelper *helper()
{
    return AppConfigHelper::instance();
}

// Asked of the helper at each call instead of being kept, so the tests look at the same file that
// the helper reads and writes.
QString configPath()
{
    return AppConfigHelper::getConfigFilePath();
}

// A missing or unreadable file gives the same empty array as an empty one. A test that looks for
// the absence of some text should therefore also check something that the file must contain or
// that is read back from it.
QByteArray fileBytes(const QString &path = configPath())
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole file with exactly these bytes; no byte-order mark or line end is added. The
// checks inside can leave only this function: after a failure the calling test is marked as failed
// but goes on to its next line.
void writeBytes(const QByteArray &bytes)
{
    QDir().mkpath(AppConfigHelper::getAppConfigDirPath());
    QFile f(configPath());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file is closed when f goes out of scope, so a reload() after this call finds all the
    // bytes on disk.
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

// Gives bare file names, not paths; a caller that wants the content has to join them with the
// configuration directory.
QStringList damagedCopies()
{
    return QDir(AppConfigHelper::getAppConfigDirPath())
        .entryList({QStringLiteral("config.ini.damaged-*")}, QDir::Files | QDir::Hidden);
}

// Hidden and system entries are included, so a temporary file that a failed save leaves behind
// shows up as a difference. The names come sorted, which lets two listings be compared directly.
QStringList directoryListing()
{
    return QDir(AppConfigHelper::getAppConfigDirPath()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// The password checks compare what decipher() makes of a token with the clear text, so they hold
// even where two tokens of one text differ.
QString encipher(const QString &plain)
{
    return QString::fromStdString(DAX_TransEncrypt(plain.toStdString()));
}

QString decipher(const QString &token)
{
    return QString::fromStdString(DAX_TransDecrypt(token.toStdString()));
}

// A token as another installation's key would leave it: well-formed, but its
// authentication fails here. One character of the body is changed.
QString foreignToken()
{
    QString token = encipher(QStringLiteral("secret of another installation"));
    const int middle = token.size() / 2;
    // The replacement differs from what was there in both cases: an x becomes A, and an A becomes
    // B. Writing a fixed letter would leave the token valid whenever that letter already stood
    // there.
    token[middle] = token.at(middle) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    return token;
}

// A minimal file: the helper takes every other key from the embedded default.
QByteArray loginFile(const QString &loginLines, const QString &more = QString())
{
    // The login lines come without a final line end, which is added here. The text in more brings
    // its own line ends and must open with a section header, otherwise its keys would fall into
    // [loginSettings].
    return (QStringLiteral("[loginSettings]\r\n") + loginLines + QStringLiteral("\r\n") + more).toUtf8();
}

// A failed check in here returns from this function alone. Callers that go on to further steps
// have to ask QTest::currentTestFailed() themselves.
void compareMaps(const QVariantMap &actual, const QVariantMap &expected)
{
    // The key lists are compared first, so a value missing on either side is reported as such, and
    // the loop below need not look for surplus keys. Both maps are sorted by key, so the order in
    // which the values were listed does not matter.
    QCOMPARE(actual.keys(), expected.keys());
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QVERIFY2(actual.value(it.key()) == it.value(),
                 qPrintable(QStringLiteral("%1: got %2, expected %3")
                                .arg(it.key(), actual.value(it.key()).toString(), it.value().toString())));
}

// ---- what the key table declares ----

const appconfig::Section &tableSection(const char *name)
{
    // The name is compared with its case. An unknown one is a mistake in the test itself and ends
    // the program, because no sensible section could be returned for it.
    for (const appconfig::Section &s : appconfig::sections()) {
        if (s.name == QLatin1String(name))
            return s;
    }
    qFatal("no section [%s] in the key table", name);
    return appconfig::sections().first();
}

QVariant typed(const appconfig::Key &key, const QString &text)
{
    // Brings the table's text to the type that the record's field has, so that a number is
    // compared with a number. Any text but exactly true gives false, and text that is no number
    // gives 0.
    switch (key.type()) {
    case appconfig::ValueType::Bool:
        return text == QLatin1String("true");
    case appconfig::ValueType::Int:
        return text.toInt();
    case appconfig::ValueType::Text:
        break;
    }
    return text;
}

// The defaults of the sections' own keys by their names in the file
// (a secret's as clear text).
QVariantMap tableDefaults(std::initializer_list<const char *> sections)
{
    // The keys of several sections go into one map, as the case for [BackupSettings] and
    // [OpenGLSettings] needs. Sections joined this way must not share a key name, or the later
    // default replaces the earlier one.
    QVariantMap out;
    for (const char *name : sections) {
        for (const appconfig::Key *key : *tableSection(name).keys) {
            // Keys marked ArrayOnly belong to the items of an array, not to the section's own
            // record, so the record has no value to compare with them.
            if (!key->has(appconfig::ArrayOnly))
                out.insert(key->name(), typed(*key, key->defaultText()));
        }
    }
    return out;
}

// The values of one key over the default items of an array section.
QVariantList tableDefaultColumn(const char *section, const char *keyName)
{
    const appconfig::Section &s = tableSection(section);
    QVariantList out;
    // The texts of an item run parallel to the section's keys: text k belongs to key k. The result
    // has one value per default item in the order of the items, and is empty when the section has
    // no items or no key of that name.
    for (const QStringList &texts : s.defaultItems) {
        for (int k = 0; k < s.keys->size(); ++k) {
            if (s.keys->at(k)->name() == QLatin1String(keyName))
                out << typed(*s.keys->at(k), texts.at(k));
        }
    }
    return out;
}

// The history record hands out string lists, while a table column comes as a list of variants;
// this brings the expected side to the same type.
QStringList toStrings(const QVariantList &list)
{
    QStringList out;
    for (const QVariant &v : list)
        out << v.toString();
    return out;
}

// The helper's current value of a key of a section, as the file writes it.
QString currentText(const appconfig::Section &s, const appconfig::Key &key)
{
    // Reads the key out of a record of whichever type the section holds. The key can be read only
    // from its own section's record, so each call below stands behind the holds() check for that
    // very type.
    auto of = [&key](const auto &record) { return key.text(&record); };
    if (s.holds<AppConfigLog>())
        return of(helper()->getLogConfig());
    if (s.holds<AppConfigLogin>())
        return of(helper()->getLoginConfig());
    // Asks for the record under the default code, since the keys of this section describe that
    // record and not those of single alarm types.
    if (s.holds<ConfigAlarm>())
        return of(helper()->curConfigAlarm(ConfigAlarm::kDefaultAlarmType));
    if (s.holds<AppConfigLiveStream>())
        return of(helper()->getLiveStreamConfig());
    if (s.holds<AppConfigTemperatureUnit>())
        return of(helper()->getTemperatureUnitConfig());
    if (s.holds<AppConfigTimeFormat>())
        return of(helper()->getTimeFormatConfig());
    if (s.holds<AppConfigFilePath>())
        return of(helper()->getFilePathConfig());
    if (s.holds<AppConfigShortcut>())
        return of(helper()->getShortcutConfig());
    if (s.holds<AppConfigOEM>())
        return of(helper()->getOEMConfig());
    // The helper gives out the bare value here, not a record. A record is built around it so that
    // the key can turn it into text in the same way as for the other sections.
    if (s.holds<AppConfigBackup>()) {
        AppConfigBackup b;
        b.PopupBackupWnd = helper()->getPopupBackupWnd();
        return of(b);
    }
    if (s.holds<AppConfigOpenGL>()) {
        AppConfigOpenGL g;
        g.OpenGLType = helper()->getOpenglStatus();
        return of(g);
    }
    if (s.holds<AppConfigFaceSearch>()) {
        AppConfigFaceSearch f;
        f.DetailWidth = AiConfig::faceSearchDetailWidth();
        return of(f);
    }
    // The filter keeps the channels as a list and the record as one text, so they are joined with
    // commas before the key reads them.
    if (s.holds<AppConfigFaceRecognition>()) {
        const AiConfig::FaceRecognitionFilter filter = AiConfig::faceRecognitionFilter();
        AppConfigFaceRecognition f;
        f.AllChannels = filter.allChannels;
        f.ChannelUids = filter.channelUids.join(QLatin1Char(','));
        return of(f);
    }
    // The screening pages' windows, through their own calls.
    const auto screening = [&](auto record, int window) {
        // Both windows have record types of their own with the same field names, hence the generic
        // parameter. The record is passed by value, filled from the window's parameters and
        // dropped once its text is read.
        const IntelligentSnapConfigParam p = ScreeningConfig::getEpidemicPreviewConfigParam(window);
        record.AllChannels = p.allChannels;
        record.FaceRecognition = p.faceRecognition;
        record.Reserved = p.reserved;
        record.ChannelCount = p.channelCount;
        record.ChannelUids = p.channelUids.join(QLatin1Char(','));
        record.OverTempClearTime = p.overTempClearTime;
        record.OrgaId = p.orgaId;
        record.StatisticsType = p.statisticsType;
        return of(record);
    };
    if (s.holds<AppConfigEpidemicPreview1>())
        return screening(AppConfigEpidemicPreview1(), 1);
    if (s.holds<AppConfigEpidemicPreview2>())
        return screening(AppConfigEpidemicPreview2(), 2);
    // The rows for wrong values are made from the whole key table. A new record section with a
    // number or a switch in it therefore needs a branch above, or the test program ends here.
    qFatal("the test reads no record of [%s]", qPrintable(s.name));
    return QString();
}

// ---- records as maps, so that one table covers every section ----

QVariantMap toMap(const ConfigAlarm &a)
{
    // The names are labels for this test and need not match the file. A field added to ConfigAlarm
    // is left out of the section comparison until it is listed here.
    return {{"code", a.alarmTypeCode}, {"flicker", a.flickerWidget}, {"max", a.maxWidget},
            {"delay", a.delayWidget}, {"message", a.messageMode}, {"dialog", a.openDialog},
            {"sound", a.soundMode}, {"configSound", a.configSoundMode}};
}

// Leaves maxWidget and delayWidget at the record's initial values; a test that needs others sets
// them afterwards. The flicker switch is on unless the last argument says otherwise.
ConfigAlarm alarm(int code, int message, bool dialog, int sound, int configSound, bool flicker = true)
{
    ConfigAlarm a;
    a.alarmTypeCode = code;
    a.flickerWidget = flicker;
    a.messageMode = message;
    a.openDialog = dialog;
    a.soundMode = sound;
    a.configSoundMode = configSound;
    return a;
}

// One row for both the first-start and the write-and-reload test. After write() has run, read()
// must give exactly the map in written. The values there should differ from the defaults, because
// a write that stores nothing would otherwise pass.
struct SectionCase
{
    const char *name;
    std::function<QVariantMap()> read;
    QVariantMap defaults;             // as the key table gives them
    std::function<bool()> write;      // stores other values; null: read-only
    QVariantMap written;
};

// Built anew at each call: the data rows carry just an index into this list, so its order must be
// the same in the data function and in the test. Building it reads the key table but not the
// helper; the functions in a case touch the helper when they are called.
QVector<SectionCase> sectionCases()
{
    QVector<SectionCase> cases;

    // Where a case takes its defaults from tableDefaults(), the map in read must use the key names
    // of the file, because the expected map is built from key->name(). Each value that write()
    // sets has to appear again in the last map.
    cases.append({"[Log]",
                  [] {
                      const AppConfigLog l = helper()->getLogConfig();
                      return QVariantMap{{"Type", l.Type}, {"Level", l.Level}, {"Size", l.Size},
                                         {"Days", l.Days}, {"LogFileName", l.LogFileName}};
                  },
                  tableDefaults({"Log"}),
                  [] {
                      AppConfigLog l;
                      l.Type = 2;
                      l.Level = QStringLiteral("CU:7,DAX:3,SDK:5");
                      l.Size = 20;
                      l.Days = 30;
                      l.LogFileName = QStringLiteral("kelvane.log");
                      return helper()->setLogConfig(l);
                  },
                  {{"Type", 2}, {"Level", "CU:7,DAX:3,SDK:5"}, {"Size", 20}, {"Days", 30}, {"LogFileName", "kelvane.log"}}});

    // The record carries the remembered password as a token, so it is deciphered for the
    // comparison. The local-account password is clear in the record and enciphered only on its way
    // into the file, so it is compared as it is.
    cases.append({"[loginSettings]",
                  [] {
                      const AppConfigLogin l = helper()->getLoginConfig();
                      return QVariantMap{{"loginRememberPass", l.loginRememberPass}, {"loginAuto", l.loginAuto},
                                         {"AutomaticStartUp", l.AutomaticStartUp}, {"RestoreLayout", l.RestoreLayout},
                                         {"username", l.username}, {"password", decipher(l.password)},
                                         {"serverIp", l.serverIp}, {"serverPort", l.serverPort},
                                         {"LanguageID", l.LanguageID}, {"InitialPageID", l.InitialPageID},
                                         {"localAuthPassword", l.localAuthPassword},
                                         {"DefaultStream", l.DefaultStream},
                                         {"HardwareDecoding", l.HardwareDecoding},
                                         {"ShowVideoTitle", l.ShowVideoTitle}};
                  },
                  tableDefaults({"loginSettings"}),
                  [] {
                      // Starts from the record in force and then sets all the fields that read
                      // looks at. A field added to read needs a line here and one in the expected
                      // map.
                      AppConfigLogin l = helper()->getLoginConfig();
                      l.loginRememberPass = false;
                      l.loginAuto = true;
                      l.AutomaticStartUp = true;
                      l.RestoreLayout = false;
                      // A backslash in the value checks that the file's own use of backslashes
                      // does not eat or double it.
                      l.username = QStringLiteral("CORP\\jdoe");
                      l.password = encipher(QStringLiteral("N3w secret"));
                      l.serverIp = QStringLiteral("10.1.2.3");
                      l.serverPort = 20086;
                      l.LanguageID = 31;
                      l.InitialPageID = 2;
                      l.localAuthPassword = QStringLiteral(" spaced local ");
                      l.DefaultStream = 2;
                      l.HardwareDecoding = true;
                      l.ShowVideoTitle = false;
                      return helper()->setLoginConfig(l);
                  },
                  {{"loginRememberPass", false}, {"loginAuto", true}, {"AutomaticStartUp", true},
                   {"RestoreLayout", false}, {"username", "CORP\\jdoe"}, {"password", "N3w secret"},
                   {"serverIp", "10.1.2.3"}, {"serverPort", 20086}, {"LanguageID", 31}, {"InitialPageID", 2},
                   {"localAuthPassword", " spaced local "}, {"DefaultStream", 2},
                   {"HardwareDecoding", true}, {"ShowVideoTitle", false}}});

    cases.append({"login history",
                  [] {
                      const AppConfigHistoryLoginInfo h = helper()->getHistoryLoginInfoConfig();
                      QStringList passwords;
                      // The tokens are deciphered before the comparison, so the case states the
                      // passwords in the clear.
                      for (const QString &p : h.passwordList)
                          passwords << decipher(p);
                      QVariantList ports;
                      for (int port : h.serverPortList)
                          ports << port;
                      return QVariantMap{{"users", h.userNameList}, {"passwords", passwords}, {"servers", h.serverIpList},
                                         {"ports", ports}};
                  },
                  {{"users", toStrings(tableDefaultColumn("HistoryLoginInfo", "username"))},
                   {"passwords", toStrings(tableDefaultColumn("HistoryLoginInfo", "password"))},
                   {"servers", toStrings(tableDefaultColumn("HistoryLoginInfo", "serverIp"))},
                   {"ports", tableDefaultColumn("HistoryLoginInfo", "serverPort")}},
                  [] {
                      // Two logins are stored one after the other and read back with the later one
                      // first, so guard precedes operator below. No port is set for guard; it
                      // keeps the record's initial 10086, which is why the expected ports are
                      // 10086 and 10001.
                      AppConfigLogin a;
                      a.username = QStringLiteral("operator");
                      a.password = encipher(QStringLiteral("op-pass"));
                      a.serverIp = QStringLiteral("10.0.0.1");
                      a.serverPort = 10001;
                      AppConfigLogin b;
                      b.username = QStringLiteral("guard");
                      b.password.clear();
                      b.serverIp = QStringLiteral("10.0.0.2");
                      return helper()->setHistoryLoginInfoConfig(a) && helper()->setHistoryLoginInfoConfig(b);
                  },
                  {{"users", QStringList{"guard", "operator"}},
                   {"passwords", QStringList{QString(), "op-pass"}},
                   {"servers", QStringList{"10.0.0.2", "10.0.0.1"}},
                   {"ports", QVariantList{10086, 10001}}}});

    cases.append({"alarm notification records",
                  [] {
                      QVariantList list;
                      for (const ConfigAlarm &a : helper()->getConfigAlarmList())
                          list << toMap(a);
                      return QVariantMap{{"records", list}};
                  },
                  // The record's initial values are its keys' defaults; [AlarmTypeSettings] has no
                  // default items (firstStartFileFollowsTheTable).
                  {{"records", QVariantList{toMap(ConfigAlarm())}}},
                  [] {
                      // The record for the default code differs from a fresh one in its switches
                      // as well, maxWidget and delayWidget included, because alarm() does not set
                      // those two.
                      ConfigAlarm def = alarm(10000, 2, true, 1, 2, false);
                      def.maxWidget = true;
                      def.delayWidget = true;
                      return helper()->setConfigAlarmList({def, alarm(3, 1, false, 2, 2), alarm(12, 0, true, 0, 1)});
                  },
                  {{"records", QVariantList{toMap([] {
                                                // The same record as in the write step above; a
                                                // change to one of them has to be made in the other
                                                // too.
                                                ConfigAlarm def = alarm(10000, 2, true, 1, 2, false);
                                                def.maxWidget = true;
                                                def.delayWidget = true;
                                                return def;
                                            }()),
                                            toMap(alarm(3, 1, false, 2, 2)), toMap(alarm(12, 0, true, 0, 1))}}}});

    cases.append({"[LiveStreamSettings]",
                  [] {
                      const AppConfigLiveStream l = helper()->getLiveStreamConfig();
                      return QVariantMap{{"CaptureInterval", l.CaptureInterval}, {"CaptureCycle", l.CaptureCycle},
                                         {"VideoProportion", l.VideoProportion}};
                  },
                  tableDefaults({"LiveStreamSettings"}),
                  [] {
                      AppConfigLiveStream l;
                      l.CaptureInterval = 5;
                      l.CaptureCycle = 30;
                      l.VideoProportion = 4;
                      return helper()->setLiveStreamConfig(l);
                  },
                  {{"CaptureInterval", 5}, {"CaptureCycle", 30}, {"VideoProportion", 4}}});

    cases.append({"[TemperatureUnitSettings]",
                  [] {
                      const AppConfigTemperatureUnit t = helper()->getTemperatureUnitConfig();
                      return QVariantMap{{"TemperatureUnit", t.TemperatureUnit}, {"DefaultFlag", t.DefaultFlag}};
                  },
                  tableDefaults({"TemperatureUnitSettings"}),
                  [] {
                      AppConfigTemperatureUnit t;
                      t.TemperatureUnit = 1;
                      t.DefaultFlag = false;
                      return helper()->setTemperatureUnitConfig(t);
                  },
                  {{"TemperatureUnit", 1}, {"DefaultFlag", false}}});

    cases.append({"[TimeFormatSettings]",
                  [] {
                      const AppConfigTimeFormat t = helper()->getTimeFormatConfig();
                      return QVariantMap{{"TimeFormat", t.TimeFormat}, {"DefaultFlag", t.DefaultFlag}};
                  },
                  tableDefaults({"TimeFormatSettings"}),
                  [] {
                      AppConfigTimeFormat t;
                      t.TimeFormat = QStringLiteral("dd/MM/yyyy HH:mm");
                      t.DefaultFlag = false;
                      return helper()->setTimeFormatConfig(t);
                  },
                  {{"TimeFormat", "dd/MM/yyyy HH:mm"}, {"DefaultFlag", false}}});

    cases.append({"[FilePathSettings]",
                  [] {
                      const AppConfigFilePath p = helper()->getFilePathConfig();
                      return QVariantMap{{"PictureSavePath", p.PictureSavePath}, {"VideoSavePath", p.VideoSavePath},
                                         {"SoundSavePath", p.SoundSavePath}};
                  },
                  tableDefaults({"FilePathSettings"}),
                  [] {
                      AppConfigFilePath p;
                      p.PictureSavePath = QStringLiteral("/srv/pictures");
                      // The trailing backslash here and the blanks at both ends of the next path
                      // are what a value would lose first if the file's quoting or escaping went
                      // wrong.
                      p.VideoSavePath = QStringLiteral("C:\\Videos\\");
                      p.SoundSavePath = QStringLiteral(" /tmp/with blank ");
                      return helper()->setFilePathConfig(p);
                  },
                  {{"PictureSavePath", "/srv/pictures"}, {"VideoSavePath", "C:\\Videos\\"},
                   {"SoundSavePath", " /tmp/with blank "}}});

    cases.append({"[ShortcutSettings]",
                  [] {
                      const AppConfigShortcut s = helper()->getShortcutConfig();
                      return QVariantMap{{"HelpDocumentation", s.HelpDocumentation}, {"PreviewFullScreen", s.PreviewFullScreen},
                                         {"Preview", s.Preview}, {"Playback", s.Playback}, {"RealtimeAlarm", s.RealtimeAlarm},
                                         {"SystemConfiguration", s.SystemConfiguration}, {"UserManagement", s.UserManagement},
                                         {"DeviceManagement", s.DeviceManagement}, {"Capture", s.Capture},
                                         {"LockScreen", s.LockScreen}, {"SwitchUsers", s.SwitchUsers},
                                         {"AlarmSound", s.AlarmSound}, {"Recording", s.Recording}};
                  },
                  tableDefaults({"ShortcutSettings"}),
                  [] {
                      AppConfigShortcut s;
                      s.HelpDocumentation = QStringLiteral("Ctrl+F1");
                      s.PreviewFullScreen = QStringLiteral("Alt+Return");
                      s.Preview = QStringLiteral("Ctrl+1");
                      s.Playback = QStringLiteral("Ctrl+2");
                      s.RealtimeAlarm = QStringLiteral("Ctrl+3");
                      s.SystemConfiguration = QStringLiteral("Ctrl+,");
                      s.UserManagement = QStringLiteral("Ctrl+U");
                      s.DeviceManagement = QStringLiteral("Ctrl+D");
                      s.Capture = QStringLiteral("Print");
                      s.LockScreen = QStringLiteral("Ctrl+L");
                      s.SwitchUsers = QString();
                      s.AlarmSound = QStringLiteral("Ctrl+M");
                      s.Recording = QStringLiteral("Ctrl+Shift+R");
                      return helper()->setShortcutConfig(s);
                  },
                  {{"HelpDocumentation", "Ctrl+F1"}, {"PreviewFullScreen", "Alt+Return"}, {"Preview", "Ctrl+1"},
                   {"Playback", "Ctrl+2"}, {"RealtimeAlarm", "Ctrl+3"}, {"SystemConfiguration", "Ctrl+,"},
                   {"UserManagement", "Ctrl+U"}, {"DeviceManagement", "Ctrl+D"}, {"Capture", "Print"},
                   {"LockScreen", "Ctrl+L"}, {"SwitchUsers", ""}, {"AlarmSound", "Ctrl+M"}, {"Recording", "Ctrl+Shift+R"}}});

    // Wraps the plain list of numbers in a map with a single entry, so that this section can go
    // through compareMaps() like the others. The order of the list is part of the comparison.
    auto orderMap = [](const QVector<int> &ids) {
        QVariantList list;
        for (int id : ids)
            list << id;
        return QVariantMap{{"order", list}};
    };
    QVector<int> defaultOrder;
    // One number per default item, taken in the order of the items, which is the order expected
    // after a first start.
    for (const QVariant &id : tableDefaultColumn("FunctionalOrder", "Order"))
        defaultOrder << id.toInt();
    cases.append({"[FunctionalOrder]",
                  [orderMap] { return orderMap(helper()->getFunctionalOrderConfig()); },
                  orderMap(defaultOrder),
                  [] { return helper()->setFunctionalOrderConfig({3, 1, 2}); },
                  orderMap({3, 1, 2})});

    cases.append({"edition settings",
                  [] {
                      const AppConfigOEM o = helper()->getOEMConfig();
                      return QVariantMap{{"FixedServer", o.fixedServer}, {"WindowsAuth", o.windowsAuth},
                                         {"HideCardManagement", o.hideCardManagement},
                                         {"PersonPasswordHidden", o.personPasswordHidden},
                                         {"CustomizationFunc", o.customizationFuncs},
                                         {"MailRecipientText", o.mailRecipientText}, {"IDCard", o.idCard},
                                         {"HealthWeekPaging", o.healthWeekPaging}};
                  },
                  tableDefaults({"OEMSettings"}),
                  [] {
                      AppConfigOEM o;
                      o.fixedServer = 1;
                      o.windowsAuth = true;
                      o.hideCardManagement = true;
                      o.personPasswordHidden = 1;
                      o.customizationFuncs = QStringLiteral("Func_PasswordAgainAuth");
                      o.mailRecipientText = false;
                      o.idCard = true;
                      o.healthWeekPaging = true;
                      return helper()->setOEMConfig(o);
                  },
                  {{"FixedServer", 1}, {"WindowsAuth", true}, {"HideCardManagement", true},
                   {"PersonPasswordHidden", 1}, {"CustomizationFunc", QStringLiteral("Func_PasswordAgainAuth")},
                   {"MailRecipientText", false}, {"IDCard", true}, {"HealthWeekPaging", true}}});

    cases.append({"record download pop-up and OpenGL",
                  [] {
                      // Two sections in one case, as the helper offers a separate getter and
                      // setter for each single value. The map joins them under their key names, in
                      // step with the joined table defaults below.
                      return QVariantMap{{"PopupBackupWnd", helper()->getPopupBackupWnd()},
                                         {"OpenGLType", helper()->getOpenglStatus()}};
                  },
                  tableDefaults({"BackupSettings", "OpenGLSettings"}),
                  [] { return helper()->setPopupBackupWnd(true) && helper()->setOpenglStatus(2); },
                  {{"PopupBackupWnd", true}, {"OpenGLType", 2}}});

    // These values come from the version file and not from the key table, so they are written out
    // here. With no write function the case gets no row in the write test, but it is still read
    // there to see that writing other sections leaves it alone.
    cases.append({"version file",
                  [] {
                      const AppConfigGlobal g = helper()->getGlobalConfig();
                      return QVariantMap{{"Version", g.Version}, {"Vender", g.Vender}, {"Manufactor", g.Manufactor}};
                  },
                  {{"Version", "V1.4_202002"}, {"Vender", "Varn 1.4"}, {"Manufactor", "Varn"}},
                  nullptr,
                  {}});
    return cases;
}

// Takes away root's right to write where the permission bits forbid it, so
// that a read-only directory is read-only for the test as well.
class WithoutDacOverride
{
public:
    // Works on the calling thread alone, since pid 0 names it. Version 3 of the interface
    // describes the capabilities in two blocks, so both arrays need two elements. If the current
    // sets cannot be read, nothing is changed and active() stays false.
    WithoutDacOverride()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        // The three capabilities have the numbers 1, 2 and 3, so the mask is 2 + 4 + 8 = 14 and
        // all of it lies in the first block. The permitted set keeps them; had they been dropped
        // there too, the destructor could not take them back.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        m_active = syscall(SYS_capset, &m_header, reduced) == 0;
    }
    // Puts back the sets saved in the constructor, so the rest of the test runs with its former
    // rights. Nothing is written back if the change did not succeed.
    ~WithoutDacOverride()
    {
        if (m_active)
            syscall(SYS_capset, &m_header, m_saved);
    }
    bool active() const { return m_active; }

private:
    __user_cap_header_struct m_header {};
    __user_cap_data_struct m_saved[2] {};
    bool m_active = false;
};

// Files may grow to `bytes` only: a write beyond fails as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // A write beyond the limit raises this signal, whose default action ends the process.
        // Ignored, it leaves the write to fail with an error, which is what the code under test
        // has to cope with. The destructor puts back the limit, not the signal's handling.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limited = m_saved;
        // Lowers the soft limit and leaves the hard one alone, so that an ordinary user may raise
        // it again in the destructor.
        limited.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }
    bool active() const { return m_active; }

private:
    rlimit m_saved {};
    bool m_active = false;
};

// One login handed to the history in a test row. Nothing is enciphered in the row itself; the test
// does that when it builds the record.
struct HistoryLogin
{
    QString user;
    QString server;
    QString password; // clear; handed over enciphered
};

} // namespace

// QtTest passes the columns of a row as variants, which need these types declared. The macro
// specializes a template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QVector<HistoryLogin>)
Q_DECLARE_METATYPE(std::function<void()>)

class tst_AppConfigHelper : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Runs before each data row, not just once for each test, so the rows cannot see one another's
    // files. The _data functions run before it and must not rely on what it sets up.
    void init();
    void cleanup();

    void firstStartGivesTheDefaults_data();
    void firstStartGivesTheDefaults();
    void firstStartWritesTheFileWithoutClearSecrets();
    void firstStartFileFollowsTheTable();
    void wrongValueOfAKeyTakesItsDefault_data();
    void wrongValueOfAKeyTakesItsDefault();
    void sectionSurvivesWriteAndReload_data();
    void sectionSurvivesWriteAndReload();
    void textValuesSurviveTheFile_data();
    void textValuesSurviveTheFile();
    void damagedFileFallsBackToDefaultsAndIsKept_data();
    void damagedFileFallsBackToDefaultsAndIsKept();
    void incompleteFilesAreNotDamaged_data();
    void incompleteFilesAreNotDamaged();
    void failedWriteLeavesThePreviousFile_data();
    void failedWriteLeavesThePreviousFile();
    void passwordsAreStoredOnlyEnciphered_data();
    void passwordsAreStoredOnlyEnciphered();
    void clearSecretsOfAnOlderFileAreEncipheredAtLoad();
    void tokensOfAnotherInstallationReadAsEmpty_data();
    void tokensOfAnotherInstallationReadAsEmpty();
    void historyKeepsRecentLoginsFirst_data();
    void historyKeepsRecentLoginsFirst();
    void alarmDefaultRecordFromTheFile_data();
    void alarmDefaultRecordFromTheFile();
    void alarmRecordThatApplies_data();
    void alarmRecordThatApplies();
    void deleteAlarmRecord_data();
    void deleteAlarmRecord();
    void signalsOncePerChange_data();
    void signalsOncePerChange();
    void autostartEntryQuotesTheProgram_data();
    void autostartEntryQuotesTheProgram();
    void isWriteDirProbes();
    void channelNoticeSurvivesARestart();

private:
    // For directories and files that have nothing to do with the configuration; it is removed
    // together with the test object.
    QTemporaryDir m_scratch;
};

void tst_AppConfigHelper::initTestCase()
{
    // Comes before the first use of helper(), which is in init(), so that the helper's first read
    // already happens in the directory of this run.
    KelvaneTest::initTestEnvironment();
    // A directory of this run alone: the tests remove and damage the file,
    // and another run of the suite may be going on at the same time.
    QCoreApplication::setApplicationName(QStringLiteral("tst_appconfighelper-%1").arg(QCoreApplication::applicationPid()));
}

void tst_AppConfigHelper::cleanupTestCase()
{
    // Gives the owner the right to write again first, because entries cannot be removed from a
    // read-only directory.
    cleanup();
    QDir(AppConfigHelper::getAppConfigDirPath()).removeRecursively();
}

void tst_AppConfigHelper::init()
{
    // Every test starts as a first start: no config.ini, no leftovers.
    QDir dir(AppConfigHelper::getAppConfigDirPath());
    // The pattern covers config.ini itself, the damaged copies and whatever else a save may put
    // beside it under that name. Files with other names stay, and directories are looked for too,
    // since one in the file's place would get in the way.
    for (const QString &name : dir.entryList({QStringLiteral("config.ini*")}, QDir::Files | QDir::Dirs | QDir::Hidden)) {
        QFileInfo info(dir.filePath(name));
        if (info.isDir())
            QDir(info.filePath()).removeRecursively();
        else
            QFile::remove(info.filePath());
    }
    // Must follow the removal. With no file there the helper drops what the previous row stored
    // and writes the default file; tests that read the file right away rely on that.
    helper()->reload();
}

void tst_AppConfigHelper::cleanup()
{
    // The test with the read-only directory may leave early through a failed check, before it
    // restores the permissions. Doing it here keeps the next init() able to remove and write
    // files.
    QFile::setPermissions(AppConfigHelper::getAppConfigDirPath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void tst_AppConfigHelper::firstStartGivesTheDefaults_data()
{
    // The rows hold indexes because SectionCase is not a type that a data column can carry. The
    // helper is not read here: it may still have the values of the previous test.
    QTest::addColumn<int>("index");
    const QVector<SectionCase> cases = sectionCases();
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases.at(i).name) << i;
}

void tst_AppConfigHelper::firstStartGivesTheDefaults()
{
    QFETCH(int, index);
    // Copied, not referred to: the list returned by sectionCases() is gone at the end of this
    // statement, and a reference into it would dangle.
    const SectionCase c = sectionCases().at(index);
    // No setter has been called yet, so the file can only come from the reload in init().
    QVERIFY(QFileInfo::exists(configPath()));
    compareMaps(c.read(), c.defaults);
    // Without this the test would go on to the second comparison after a failed first one, because
    // compareMaps() cannot return on its behalf.
    if (QTest::currentTestFailed())
        return;
    // ... and the same once read back from the file it wrote.
    helper()->reload();
    compareMaps(c.read(), c.defaults);
}

void tst_AppConfigHelper::firstStartWritesTheFileWithoutClearSecrets()
{
    const QByteArray bytes = fileBytes();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // Equal counts mean that no line feed stands without its carriage return. For the text a, CR
    // LF, b, LF they would be 2 and 1.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    // The explanatory comments belong to the default file as well, so one of them is looked for.
    QVERIFY(bytes.contains(";1 console only, 2 file only, 3 both"));
    QVERIFY(bytes.contains("[FunctionalOrder]"));
    // The secrets of the default (the remembered and the local-account
    // password) are in the table in the clear; the file has them enciphered.
    int secrets = 0;
    for (const appconfig::Section &s : appconfig::sections()) {
        for (const appconfig::Key *key : *s.keys) {
            // An empty default has to be passed over, because every byte array contains the empty
            // one and the check below would fail.
            if (!key->isSecret() || key->defaultText().isEmpty())
                continue;
            ++secrets;
            QVERIFY2(!bytes.contains(key->defaultText().toUtf8()), qPrintable(key->name()));
        }
    }
    // Guards the loop above: if the table lost its secrets or their mark, the loop would check
    // nothing and still pass.
    QVERIFY(secrets > 0);
    // Masks the two read bits for group and others and expects none of them to be set.
    QCOMPARE(QFileInfo(configPath()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());
    QVERIFY(damagedCopies().isEmpty());
}

void tst_AppConfigHelper::firstStartFileFollowsTheTable()
{
    const QByteArray bytes = fileBytes();
    AppConfigIni doc;
    // parse() returns the description of the error, so an empty string stands for success.
    QCOMPARE(AppConfigIni::parse(bytes, &doc), QString());

    // Taken from the raw lines and not from the parsed document, so that the order of the
    // sections, a repeated header and a section unknown to the table all show in the comparison at
    // the end.
    QStringList headers;
    for (const QByteArray &line : bytes.split('\n')) {
        if (line.trimmed().startsWith('['))
            headers << QString::fromUtf8(line.trimmed());
    }
    QStringList expectedHeaders;
    for (const appconfig::Section &s : appconfig::sections()) {
        // The file matches keys without case, so the table must not tell them apart by it.
        QStringList names;
        for (const appconfig::Key *key : *s.keys) {
            QVERIFY2(!names.contains(key->name().toLower()), qPrintable(s.name + QLatin1Char('/') + key->name()));
            names << key->name().toLower();
        }
        // A section the table keeps out of the default file must have no entries there. Its header
        // is not expected either, which the comparison of the headers checks.
        if (!s.inDefault) {
            QVERIFY2(doc.entries(s.name).isEmpty(), qPrintable(s.name));
            continue;
        }
        expectedHeaders << QLatin1Char('[') + s.name + QLatin1Char(']');

        QVector<QPair<const appconfig::Key *, QString>> expected; // key, name in the file
        // The expected entries are gathered in table order because the loop below compares by
        // position: a key that is present but in the wrong place fails too.
        if (s.kind == appconfig::Section::Record) {
            for (const appconfig::Key *key : *s.keys) {
                if (!key->has(appconfig::NotInDefault | appconfig::ArrayOnly))
                    expected.append({key, key->name()});
            }
        } else {
            for (int i = 1; i <= s.defaultItems.size(); ++i) {
                for (const appconfig::Key *key : *s.keys)
                    expected.append({key, QString::number(i) + QLatin1Char('\\') + key->name()});
            }
        }
        const AppConfigIni::Entries entries = doc.entries(s.name);
        // An array section has one entry more than its items account for: the size entry, checked
        // after the loop. Comparing the counts first also keeps the index in the loop within the
        // entries.
        QCOMPARE(entries.size(), expected.size() + (s.kind == appconfig::Section::Array ? 1 : 0));
        for (int i = 0; i < expected.size(); ++i) {
            const appconfig::Key *key = expected.at(i).first;
            const QString where = s.name + QLatin1Char('/') + expected.at(i).second;
            QCOMPARE(entries.at(i).first, expected.at(i).second);
            const QString value = entries.at(i).second;
            // For an array the position is split into item and key. With four keys, position 6
            // gives 6 / 4 = 1 and 6 % 4 = 2, the third key of the second item.
            const QString wanted = s.kind == appconfig::Section::Record
                                       ? key->defaultText()
                                       : s.defaultItems.at(i / s.keys->size()).at(i % s.keys->size());
            // A secret must differ from its clear default and decipher to it. One whose default is
            // empty has nothing to hide and is compared as plain text in the other branch.
            if (key->isSecret() && !wanted.isEmpty()) {
                QVERIFY2(value != wanted, qPrintable(where));
                QCOMPARE(decipher(value), wanted);
            } else {
                QVERIFY2(value == wanted, qPrintable(where + QStringLiteral(": ") + value));
            }
        }
        // The size comes after the items and has to agree with their number; a section without
        // default items is expected to hold this entry alone.
        if (s.kind == appconfig::Section::Array)
            QCOMPARE(entries.last(), qMakePair(QStringLiteral("size"), QString::number(s.defaultItems.size())));
    }
    QCOMPARE(headers, expectedHeaders);
}

void tst_AppConfigHelper::wrongValueOfAKeyTakesItsDefault_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // The rows come from the table itself, so a key added there is tested without any change here.
    for (const appconfig::Section &s : appconfig::sections()) {
        if (s.kind != appconfig::Section::Record)
            continue;
        for (const appconfig::Key *key : *s.keys) {
            // Text keys are left out, since no text is of the wrong type for them. Secrets are
            // left out as well, and so are keys that exist only inside array items.
            if (key->isSecret() || key->has(appconfig::ArrayOnly) || key->type() == appconfig::ValueType::Text)
                continue;
            // Neither a word nor an empty value is valid for a switch or a number, so both kinds
            // of key get these two.
            QStringList wrong{QStringLiteral("maybe"), QString()};
            if (key->type() == appconfig::ValueType::Int) {
                wrong << QStringLiteral("1.5");
                // A bound at the end of the int range has no int beyond it to try and gets no row.
                // The sum is made in 64 bits so that it cannot overflow. A key limited to 0 to 2
                // would get -1 and 3.
                if (key->options().min > INT_MIN)
                    wrong << QString::number(qint64(key->options().min) - 1);
                if (key->options().max < INT_MAX)
                    wrong << QString::number(qint64(key->options().max) + 1);
            }
            for (const QString &value : qAsConst(wrong)) {
                const QString tag = QStringLiteral("%1/%2=%3").arg(s.name, key->name(), value);
                QTest::newRow(qPrintable(tag)) << s.name << key->name() << value;
            }
        }
    }
}

void tst_AppConfigHelper::wrongValueOfAKeyTakesItsDefault()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    // The file has this one line and its header, so nothing else in it can influence the result.
    writeBytes((QStringLiteral("[%1]\r\n%2=%3\r\n").arg(section, key, value)).toUtf8());
    helper()->reload();
    // One bad value must not make the whole file count as damaged: no copy is set aside.
    QVERIFY(damagedCopies().isEmpty());

    const appconfig::Section &s = tableSection(qPrintable(section));
    // The names compared are those of the table, which the row was made from. Both sides are
    // compared as the file's text, so switches and numbers need no separate treatment.
    for (const appconfig::Key *k : *s.keys) {
        if (k->name() == key)
            QCOMPARE(currentText(s, *k), k->defaultText());
    }
}

void tst_AppConfigHelper::sectionSurvivesWriteAndReload_data()
{
    QTest::addColumn<int>("index");
    const QVector<SectionCase> cases = sectionCases();
    for (int i = 0; i < cases.size(); ++i) {
        // Cases without a write function are skipped, but the index keeps counting over the full
        // list, since the test looks the case up by it.
        if (cases.at(i).write)
            QTest::newRow(cases.at(i).name) << i;
    }
}

void tst_AppConfigHelper::sectionSurvivesWriteAndReload()
{
    QFETCH(int, index);
    // The whole list is kept, as the loop at the end needs the other cases too; c refers into it.
    const QVector<SectionCase> cases = sectionCases();
    const SectionCase &c = cases.at(index);
    QVERIFY(c.write());
    // Read once from the helper as it stands and once after the reload. The first shows that the
    // setter took effect, the second that the values reached the file.
    compareMaps(c.read(), c.written);
    helper()->reload();
    compareMaps(c.read(), c.written);
    if (QTest::currentTestFailed())
        return;
    // Writing one section leaves the others as they were.
    for (int i = 0; i < cases.size(); ++i) {
        // The comparison with the defaults holds because init() gave this row a first start and
        // the cases cover separate sections. A case that shared a value with another would fail
        // here.
        if (i != index)
            compareMaps(cases.at(i).read(), cases.at(i).defaults);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("writing %1 changed %2").arg(c.name, cases.at(i).name)));
    }
    // The file was rewritten by the setter, so this shows that the comments in it are carried
    // over.
    QVERIFY(fileBytes().contains(";1 console only, 2 file only, 3 both"));
}

void tst_AppConfigHelper::textValuesSurviveTheFile_data()
{
    // Each text contains something that has a meaning in the file or could get lost on the way:
    // blanks at the ends, quotes, backslashes, equals signs, comment signs, brackets, letters
    // outside ASCII, or nothing at all.
    QTest::addColumn<QString>("text");
    QTest::newRow("blanks at both ends") << QStringLiteral("  padded  ");
    QTest::newRow("in quotes") << QStringLiteral("\"quoted\"");
    QTest::newRow("one quote first") << QStringLiteral("\"half");
    QTest::newRow("Windows account") << QStringLiteral("CORP\\jdoe");
    // The last character of the value is a backslash, next to whatever ends the value in the file.
    QTest::newRow("Windows folder") << QStringLiteral("C:\\Pictures\\");
    QTest::newRow("equals signs") << QStringLiteral("a=b=c");
    QTest::newRow("comment sign first") << QStringLiteral(";not a comment");
    QTest::newRow("hash first") << QStringLiteral("#7");
    QTest::newRow("section header look") << QStringLiteral("[loginSettings]");
    QTest::newRow("non-Latin") << QStringLiteral("操作员 Zoë");
    QTest::newRow("empty") << QString();
}

void tst_AppConfigHelper::textValuesSurviveTheFile()
{
    QFETCH(QString, text);
    // The text goes through two sections, once in a record read from the helper and once in a
    // fresh one, so the result does not hang on a single key.
    AppConfigLogin login = helper()->getLoginConfig();
    login.username = text;
    QVERIFY(helper()->setLoginConfig(login));
    AppConfigFilePath paths;
    paths.PictureSavePath = text;
    QVERIFY(helper()->setFilePathConfig(paths));
    helper()->reload();
    QCOMPARE(helper()->getLoginConfig().username, text);
    QCOMPARE(helper()->getFilePathConfig().PictureSavePath, text);
    // A neighbour in the same section has to keep its default; it would not if the text had
    // spilled over its line or opened a section.
    QCOMPARE(helper()->getLoginConfig().serverIp, QStringLiteral("127.0.0.1"));
    QVERIFY(damagedCopies().isEmpty());
}

void tst_AppConfigHelper::damagedFileFallsBackToDefaultsAndIsKept_data()
{
    QTest::addColumn<QByteArray>("content");
    // Sound lines before the damage, with values unlike the defaults. The test can thus tell that
    // nothing is taken from a damaged file, not even the part before the fault.
    const QByteArray good = "[loginSettings]\r\nusername=someone\r\nLanguageID=31\r\n";
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("zero bytes after a power loss") << good + QByteArray(64, '\0');
    // The byte C3 opens a two-byte sequence, but 28 cannot continue it, and FF does not occur in
    // UTF-8 at all.
    QTest::newRow("not UTF-8") << good + QByteArray("serverIp=\xC3\x28\xFF\r\n");
    QTest::newRow("line without equals sign") << good + QByteArray("serverIp 10.0.0.1\r\n");
    QTest::newRow("section header not closed") << good + QByteArray("[AlarmSettings\r\nAlarmType=1\r\n");
    QTest::newRow("header without a name") << good + QByteArray("[ ]\r\n");
    QTest::newRow("key missing before equals sign") << good + QByteArray("=1\r\n");
    QTest::newRow("binary garbage") << QByteArray("\x89PNG\r\n\x1a\n\xde\xad\xbe\xef", 12);
}

void tst_AppConfigHelper::damagedFileFallsBackToDefaultsAndIsKept()
{
    QFETCH(QByteArray, content);
    writeBytes(content);
    helper()->reload();

    // The defaults are admin and 0, not the someone and 31 of the file: the file is refused as a
    // whole and not merely its bad line.
    QCOMPARE(helper()->getLoginConfig().username, QStringLiteral("admin"));
    QCOMPARE(helper()->getLoginConfig().LanguageID, 0);
    const QStringList copies = damagedCopies();
    QCOMPARE(copies.size(), 1);
    // The copy must be the damaged file byte for byte, so that whatever was in it can still be
    // recovered by hand.
    QCOMPARE(fileBytes(QDir(AppConfigHelper::getAppConfigDirPath()).filePath(copies.first())), content);

    // What replaced it is a sound file: reading it again keeps no new copy.
    QVERIFY(fileBytes().contains("[loginSettings]"));
    helper()->reload();
    // Still the one copy from the first reload. A replacement that could not be read would have
    // added a second.
    QCOMPARE(damagedCopies().size(), 1);
    QCOMPARE(helper()->getLoginConfig().username, QStringLiteral("admin"));
}

void tst_AppConfigHelper::incompleteFilesAreNotDamaged_data()
{
    // A row states the expected values in full. Those its content does not set are the defaults:
    // admin, language 0 and page 1.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("username");
    QTest::addColumn<int>("languageId");
    QTest::addColumn<int>("initialPage");

    QTest::newRow("LF line ends, no byte-order mark")
        << QByteArray("[loginSettings]\nusername=lf\nLanguageID=25\n") << "lf" << 25 << 1;
    QTest::newRow("no line end after the last line")
        << QByteArray("[loginSettings]\r\nusername=last") << "last" << 0 << 1;
    QTest::newRow("only one section")
        << loginFile(QStringLiteral("InitialPageID=0")) << "admin" << 0 << 0;
    // A bad value costs only its own key: the language falls back to 0, while the user name after
    // it is still taken.
    QTest::newRow("value not of its type takes the default")
        << loginFile(QStringLiteral("LanguageID=English\r\nusername=typed")) << "typed" << 0 << 1;
    QTest::newRow("value out of range takes the default")
        << loginFile(QStringLiteral("InitialPageID=9")) << "admin" << 0 << 1;
    // Blanks around key and value are dropped, as are lines that begin with a semicolon or a hash
    // sign. Compare the last row, where quotes keep the blanks.
    QTest::newRow("trailing blanks and comments")
        << loginFile(QStringLiteral("; a comment\r\n# another\r\n  username = spaced   \r\nLanguageID=31   ")) << "spaced" << 31 << 1;
    QTest::newRow("keys spelt in another case")
        << QByteArray("[LOGINSETTINGS]\r\nUserName=upper\r\nlanguageid=31\r\n") << "upper" << 31 << 1;
    QTest::newRow("repeated key, the last wins")
        << loginFile(QStringLiteral("username=first\r\nusername=second")) << "second" << 0 << 1;
    // The test recognizes this row by its name and looks for the unknown section in the file
    // afterwards.
    QTest::newRow("unknown section kept aside")
        << loginFile(QStringLiteral("username=known"), QStringLiteral("[SomethingNewer]\r\nFlag=1\r\n")) << "known" << 0 << 1;
    QTest::newRow("byte-order mark and quoted value")
        << QByteArray("\xEF\xBB\xBF[loginSettings]\r\nusername=\"  quoted  \"\r\n") << "  quoted  " << 0 << 1;
}

void tst_AppConfigHelper::incompleteFilesAreNotDamaged()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, username);
    QFETCH(int, languageId);
    QFETCH(int, initialPage);
    writeBytes(content);
    helper()->reload();
    QVERIFY(damagedCopies().isEmpty());
    const AppConfigLogin login = helper()->getLoginConfig();
    QCOMPARE(login.username, username);
    QCOMPARE(login.LanguageID, languageId);
    QCOMPARE(login.InitialPageID, initialPage);
    // Neither this key nor the shortcut section is in any of the rows, so both have to come from
    // the built-in default.
    QCOMPARE(login.serverIp, QStringLiteral("127.0.0.1"));
    QCOMPARE(helper()->getShortcutConfig().Recording, QStringLiteral("Ctrl+R"));

    // A change keeps what the file had that this program does not know.
    AppConfigLiveStream live;
    // Changing a section that the rows do not mention makes the helper rewrite the file. What was
    // read from it must come through that rewrite.
    live.VideoProportion = 3;
    QVERIFY(helper()->setLiveStreamConfig(live));
    helper()->reload();
    QCOMPARE(helper()->getLoginConfig().username, username);
    // Tied to the text of the row's name: if the row is renamed, this check no longer runs.
    if (QByteArray(QTest::currentDataTag()).contains("unknown section"))
        QVERIFY(fileBytes().contains("[SomethingNewer]\r\nFlag=1\r\n"));
}

void tst_AppConfigHelper::failedWriteLeavesThePreviousFile_data()
{
    // Selects the branch in the test: 0 takes away the right to write in the directory, 1 limits
    // the size to which files may grow.
    QTest::addColumn<int>("fault");
    QTest::newRow("read-only directory") << 0;
    QTest::newRow("disk full in the middle of the write") << 1;
}

void tst_AppConfigHelper::failedWriteLeavesThePreviousFile()
{
    QFETCH(int, fault);
    const QString dir = AppConfigHelper::getAppConfigDirPath();
    const QByteArray before = fileBytes();
    const QStringList listing = directoryListing();
    // The second fault cuts writes off at 512 bytes. A file no longer than that would be saved in
    // full and the fault would not occur.
    QVERIFY(before.size() > 512);

    AppConfigTimeFormat changed;
    changed.TimeFormat = QStringLiteral("HH:mm dd.MM.yyyy");
    changed.DefaultFlag = false;
    // Starts as true so that the later check passes only if the setter itself has reported the
    // failure.
    bool stored = true;
    if (fault == 0) {
        // Read and enter without write: the files can still be opened by name, but no entry can be
        // created, renamed or removed.
        QVERIFY(QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // Lives to the end of the block, so the former rights are back before the directory is
        // made writable again. For root the permission bits alone would not stop the write, hence
        // the check that the change took effect.
        WithoutDacOverride unprivileged;
        if (geteuid() == 0)
            QVERIFY2(unprivileged.active(), "cannot drop root's override of permissions");
        stored = helper()->setTimeFormatConfig(changed);
    } else {
        // The limit holds for the whole process, so it is kept for this one call and ends with the
        // block. The save further down would fail as well if it were still in force.
        FileSizeLimit limit(512);
        QVERIFY(limit.active());
        stored = helper()->setTimeFormatConfig(changed);
    }
    // Needed by both the second save below and the next init(); after the other fault it changes
    // nothing that matters.
    QVERIFY(QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    QVERIFY(!stored);
    QCOMPARE(fileBytes(), before);
    // The same names as before: the failed save has left no half-written temporary file and set no
    // copy aside.
    QCOMPARE(directoryListing(), listing);
    // In force for this run all the same, and written by the next attempt.
    QCOMPARE(helper()->getTimeFormatConfig(), changed);
    // The values are already in force in the helper, so this also shows that saving an equal
    // record after a failure is not skipped as unchanged; the reload proves that it reached the
    // file.
    QVERIFY(helper()->setTimeFormatConfig(changed));
    helper()->reload();
    QCOMPARE(helper()->getTimeFormatConfig(), changed);
}

void tst_AppConfigHelper::passwordsAreStoredOnlyEnciphered_data()
{
    QTest::addColumn<bool>("callerEnciphers");
    QTest::newRow("enciphered by the caller") << true;
    QTest::newRow("clear text handed in by mistake") << false;
}

void tst_AppConfigHelper::passwordsAreStoredOnlyEnciphered()
{
    QFETCH(bool, callerEnciphers);
    // Two different passwords, so that the search in the file can tell which of them was written
    // in the clear.
    const QString remembered = QStringLiteral("Rem3mbered-Pw");
    const QString local = QStringLiteral("L0cal-Account-Pw");
    AppConfigLogin login = helper()->getLoginConfig();
    login.username = QStringLiteral("operator");
    // A caller that hands in clear text by mistake must end with the same result as one that
    // enciphers first.
    login.password = callerEnciphers ? encipher(remembered) : remembered;
    login.localAuthPassword = local;
    QVERIFY(helper()->setLoginConfig(login));
    // The same record goes into the history, so the file holds the remembered password in two
    // places and both are covered by the search below.
    QVERIFY(helper()->setHistoryLoginInfoConfig(login));

    const QByteArray bytes = fileBytes();
    QVERIFY(!bytes.contains(remembered.toUtf8()));
    QVERIFY(!bytes.contains(local.toUtf8()));

    helper()->reload();
    const AppConfigLogin read = helper()->getLoginConfig();
    // The record gives out a token even when it was given clear text. The local password differs
    // in this: it is clear in the record and enciphered only in the file.
    QVERIFY(read.password != remembered);
    QCOMPARE(decipher(read.password), remembered);
    QCOMPARE(read.localAuthPassword, local);
    const AppConfigHistoryLoginInfo history = helper()->getHistoryLoginInfoConfig();
    QCOMPARE(history.size(), 1);
    QVERIFY(history.passwordList.first() != remembered);
    QCOMPARE(decipher(history.passwordList.first()), remembered);
}

void tst_AppConfigHelper::clearSecretsOfAnOlderFileAreEncipheredAtLoad()
{
    // Three secrets in the clear, each with a text of its own: the remembered one, the local one
    // and one in the history.
    writeBytes(loginFile(QStringLiteral("username=old\r\npassword=Old-Remembered\r\nlocalAuthPassword=Old-Local"),
                         QStringLiteral("[HistoryLoginInfo]\r\n1\\username=old\r\n1\\password=Old-History\r\n"
                                        "1\\serverIp=10.9.9.9\r\nsize=1\r\n")));
    helper()->reload();

    // No setter has been called since the file was written, so the load itself must have replaced
    // the clear texts on disk.
    const QByteArray bytes = fileBytes();
    QVERIFY(!bytes.contains("Old-Remembered"));
    QVERIFY(!bytes.contains("Old-Local"));
    QVERIFY(!bytes.contains("Old-History"));
    QCOMPARE(decipher(helper()->getLoginConfig().password), QStringLiteral("Old-Remembered"));
    QCOMPARE(helper()->getLoginConfig().localAuthPassword, QStringLiteral("Old-Local"));
    // value(0) gives an empty string for an empty list, so a lost entry shows as a failed
    // comparison and not as a crash.
    QCOMPARE(decipher(helper()->getHistoryLoginInfoConfig().passwordList.value(0)), QStringLiteral("Old-History"));
    QCOMPARE(helper()->getHistoryLoginInfoConfig().serverIpList.value(0), QStringLiteral("10.9.9.9"));
}

void tst_AppConfigHelper::tokensOfAnotherInstallationReadAsEmpty_data()
{
    QTest::addColumn<QString>("loginLines");
    QTest::addColumn<QString>("more");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("history");

    // Each row puts the foreign token in one of the three places and a valid one in the other two,
    // to show that a token which cannot be read costs only its own password.
    const QString mine = encipher(QStringLiteral("mine"));
    const QString theirs = foreignToken();
    const QString historyOf = QStringLiteral("[HistoryLoginInfo]\r\n1\\username=u\r\n1\\password=%1\r\n"
                                             "1\\serverIp=s\r\nsize=1\r\n");
    QTest::newRow("remembered password")
        << QStringLiteral("password=%1\r\nlocalAuthPassword=%2").arg(theirs, mine) << historyOf.arg(mine)
        << QString() << "mine" << "mine";
    QTest::newRow("local-account password")
        << QStringLiteral("password=%1\r\nlocalAuthPassword=%2").arg(mine, theirs) << historyOf.arg(mine)
        << "mine" << QString() << "mine";
    // Both places use the marker %1, so the one argument fills the two of them.
    QTest::newRow("password of the history")
        << QStringLiteral("password=%1\r\nlocalAuthPassword=%1").arg(mine) << historyOf.arg(theirs)
        << "mine" << "mine" << QString();
}

void tst_AppConfigHelper::tokensOfAnotherInstallationReadAsEmpty()
{
    QFETCH(QString, loginLines);
    QFETCH(QString, more);
    QFETCH(QString, remembered);
    QFETCH(QString, local);
    QFETCH(QString, history);
    writeBytes(loginFile(loginLines, more));
    helper()->reload();

    const AppConfigLogin login = helper()->getLoginConfig();
    QCOMPARE(decipher(login.password), remembered);
    // decipher() could give an empty text for a foreign token that is still in the record. This
    // check looks at the record itself: the token must be gone, not merely unreadable.
    QVERIFY(remembered.isEmpty() == login.password.isEmpty());
    QCOMPARE(login.localAuthPassword, local);
    const AppConfigHistoryLoginInfo h = helper()->getHistoryLoginInfoConfig();
    QCOMPARE(h.size(), 1);
    // The entry stays in the history with its user and server; just its password is empty.
    QCOMPARE(h.passwordList.first().isEmpty(), history.isEmpty());
    QCOMPARE(decipher(h.passwordList.first()), history);
    QVERIFY(damagedCopies().isEmpty());
}

void tst_AppConfigHelper::historyKeepsRecentLoginsFirst_data()
{
    QTest::addColumn<QVector<HistoryLogin>>("logins");
    QTest::addColumn<QStringList>("expected"); // "user|server|password", most recent first

    QTest::newRow("new logins go first")
        << QVector<HistoryLogin>{{"a", "s1", "pa"}, {"b", "s1", "pb"}, {"c", "s2", "pc"}}
        << QStringList{"c|s2|pc", "b|s1|pb", "a|s1|pa"};
    QTest::newRow("a repeated login moves to the front with its new password")
        << QVector<HistoryLogin>{{"a", "s1", "old"}, {"b", "s1", "pb"}, {"a", "s1", "new"}}
        << QStringList{"a|s1|new", "b|s1|pb"};
    QTest::newRow("the same user on another server is another entry")
        << QVector<HistoryLogin>{{"a", "s1", "p1"}, {"a", "s2", "p2"}}
        << QStringList{"a|s2|p2", "a|s1|p1"};
    // The later spelling of the server replaces the earlier one along with the password.
    QTest::newRow("server names compared without case")
        << QVector<HistoryLogin>{{"a", "HOST.example", "p1"}, {"a", "host.example", "p2"}}
        << QStringList{"a|host.example|p2"};
    QTest::newRow("user names compared exactly")
        << QVector<HistoryLogin>{{"Admin", "s", "p1"}, {"admin", "s", "p2"}}
        << QStringList{"admin|s|p2", "Admin|s|p1"};
    QTest::newRow("a login without remembered password keeps none")
        << QVector<HistoryLogin>{{"a", "s", "p1"}, {"a", "s", ""}}
        << QStringList{"a|s|"};
    // A name of blanks alone counts as empty too, so just the third login is recorded.
    QTest::newRow("an empty user name is not recorded")
        << QVector<HistoryLogin>{{"", "s", "p"}, {"  ", "s", "p"}, {"a", "s", "pa"}}
        << QStringList{"a|s|pa"};

    // Twelve logins, u1 to u12. The first two fall off the end, and prepending the rest gives u12
    // first and u3 last, ten in all.
    QVector<HistoryLogin> twelve;
    QStringList lastTen;
    for (int i = 1; i <= 12; ++i) {
        twelve.append({QStringLiteral("u%1").arg(i), QStringLiteral("s"), QStringLiteral("p%1").arg(i)});
        if (i > 2)
            lastTen.prepend(QStringLiteral("u%1|s|p%1").arg(i));
    }
    QTest::newRow("at most ten, the oldest dropped") << twelve << lastTen;
}

void tst_AppConfigHelper::historyKeepsRecentLoginsFirst()
{
    QFETCH(QVector<HistoryLogin>, logins);
    QFETCH(QStringList, expected);
    for (const HistoryLogin &l : logins) {
        AppConfigLogin record;
        record.username = l.user;
        record.serverIp = l.server;
        record.password = encipher(l.password);
        // The result is not looked at, because some rows hand over logins that are not to be
        // recorded; the list read back below decides.
        helper()->setHistoryLoginInfoConfig(record);
    }
    // The first pass sees what the helper holds in memory, the second what it reads from the file.
    // The order and the limit must be the same in both.
    for (int pass = 0; pass < 2; ++pass) {
        const AppConfigHistoryLoginInfo h = helper()->getHistoryLoginInfoConfig();
        // The three lists run parallel, and one index is used for all of them below, so their
        // lengths are checked first.
        QCOMPARE(h.passwordList.size(), h.size());
        QCOMPARE(h.serverIpList.size(), h.size());
        QStringList actual;
        for (int i = 0; i < h.size(); ++i)
            actual << h.userNameList.at(i) + QLatin1Char('|') + h.serverIpList.at(i) + QLatin1Char('|')
                          + decipher(h.passwordList.at(i));
        QCOMPARE(actual, expected);
        helper()->reload(); // the second pass reads the file
    }
}

void tst_AppConfigHelper::alarmDefaultRecordFromTheFile_data()
{
    QTest::addColumn<QString>("alarmLines");
    QTest::addColumn<int>("messageMode");
    QTest::addColumn<bool>("openDialog");
    QTest::addColumn<int>("soundMode");
    QTest::addColumn<int>("configSoundMode");

    // soundMode is what sounds now and configSoundMode what was chosen. Switching the sound on
    // without naming a type gives 1 for both.
    QTest::newRow("voice prompt switched on") << "PlaySound=true" << 0 << false << 1 << 1;
    // CurSoundType=0 silences the record although PlaySound is true, while the chosen type 2 is
    // kept to be switched on again.
    QTest::newRow("sound file chosen, switched off by the hot key")
        << "PlaySound=true\r\nSoundType=2\r\nCurSoundType=0" << 0 << false << 0 << 2;
    QTest::newRow("count only with dialog") << "AlarmType=1\r\nOpenDialog=true" << 1 << true << 0 << 0;
    QTest::newRow("ignore") << "AlarmType=2" << 2 << false << 0 << 0;
    // Both numbers lie outside their ranges and fall back one by one to 0; the file is not treated
    // as damaged for it.
    QTest::newRow("mode out of range takes the default") << "AlarmType=7\r\nSoundType=5" << 0 << false << 0 << 0;
}

void tst_AppConfigHelper::alarmDefaultRecordFromTheFile()
{
    QFETCH(QString, alarmLines);
    QFETCH(int, messageMode);
    QFETCH(bool, openDialog);
    QFETCH(int, soundMode);
    QFETCH(int, configSoundMode);
    writeBytes((QStringLiteral("[AlarmSettings]\r\n") + alarmLines + QStringLiteral("\r\n")).toUtf8());
    helper()->reload();

    const QList<ConfigAlarm> list = helper()->getConfigAlarmList();
    // The section describes the default record alone, so the list has a single entry and its code
    // is the default one.
    QCOMPARE(list.size(), 1);
    const ConfigAlarm &a = list.first();
    QCOMPARE(a.alarmTypeCode, ConfigAlarm::kDefaultAlarmType);
    QCOMPARE(a.messageMode, messageMode);
    QCOMPARE(a.openDialog, openDialog);
    QCOMPARE(a.soundMode, soundMode);
    QCOMPARE(a.configSoundMode, configSoundMode);
}

void tst_AppConfigHelper::alarmRecordThatApplies_data()
{
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<int>("appliesCode");
    QTest::newRow("type with a record of its own") << 5 << 5;
    QTest::newRow("type without a record") << 7 << 10000;
    QTest::newRow("the default code") << 10000 << 10000;
    // A code for no alarm type at all is handled like a type without a record: the default
    // applies.
    QTest::newRow("unset type") << -99999 << 10000;
}

void tst_AppConfigHelper::alarmRecordThatApplies()
{
    QFETCH(int, typeCode);
    QFETCH(int, appliesCode);
    // Stored in the order 5, 6, 10000. The checks below want the default record first
    // nevertheless, with the others behind it in the order in which they came.
    QVERIFY(helper()->setConfigAlarm(alarm(5, 1, true, 2, 2)));
    QVERIFY(helper()->setConfigAlarm(alarm(6, 2, false, 0, 0)));
    QVERIFY(helper()->setConfigAlarm(alarm(10000, 2, false, 1, 1)));
    helper()->reload();

    const QList<ConfigAlarm> list = helper()->getConfigAlarmList();
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.first().alarmTypeCode, 10000);
    QCOMPARE(list.at(1).alarmTypeCode, 5);

    const ConfigAlarm applies = helper()->curConfigAlarm(typeCode);
    QCOMPARE(applies.alarmTypeCode, appliesCode);
    QCOMPARE(applies, appliesCode == 5 ? alarm(5, 1, true, 2, 2) : alarm(10000, 2, false, 1, 1));

    // The current type is kept as given, even without a record of its own: after 7 the getter
    // returns 7, not the 10000 whose record applies.
    helper()->setCurAlarmType(typeCode);
    QCOMPARE(helper()->getCurAlarmType(), typeCode);
}

void tst_AppConfigHelper::deleteAlarmRecord_data()
{
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<QList<int>>("remainingCodes");
    QTest::addColumn<int>("changes");
    QTest::newRow("a type's record") << 5 << QList<int>{10000, 6} << 1;
    // Deleting what is not there succeeds and changes nothing, so no signal is expected.
    QTest::newRow("type without a record") << 7 << QList<int>{10000, 5, 6} << 0;
    // The default stays, with its built-in values.
    QTest::newRow("the default record") << 10000 << QList<int>{10000, 5, 6} << 1;
}

void tst_AppConfigHelper::deleteAlarmRecord()
{
    QFETCH(int, typeCode);
    QFETCH(QList<int>, remainingCodes);
    QFETCH(int, changes);
    QVERIFY(helper()->setConfigAlarmList({alarm(10000, 2, true, 1, 1, false), alarm(5, 1, true, 2, 2),
                                          alarm(6, 0, false, 0, 1)}));
    const QList<ConfigAlarm> before = helper()->getConfigAlarmList();
    // Created after the list is stored, so that the signal from that step is not counted.
    QSignalSpy changed(helper(), &AppConfigHelper::signalAlarmConfigChanged);

    QVERIFY(helper()->deleConfigAlarm(typeCode));
    QCOMPARE(changed.count(), changes);
    helper()->reload(); // what counts is what the file holds
    QList<int> codes;
    for (const ConfigAlarm &a : helper()->getConfigAlarmList()) {
        codes << a.alarmTypeCode;
        // Every other record is kept as it was.
        ConfigAlarm expected;
        // For the code that was deleted, expected stays a fresh record. This matters just for
        // 10000, the one code that remains in the list after its deletion and must then have the
        // built-in values.
        for (const ConfigAlarm &b : before) {
            if (b.alarmTypeCode == a.alarmTypeCode && a.alarmTypeCode != typeCode)
                expected = b;
        }
        QCOMPARE(a, expected);
    }
    QCOMPARE(codes, remainingCodes);
}

void tst_AppConfigHelper::signalsOncePerChange_data()
{
    // The changes are stored as functions because a data function runs before init(). The test
    // calls them once the file is fresh and the signals are being watched.
    QTest::addColumn<std::function<void()>>("change");
    QTest::addColumn<int>("loginSignals");
    QTest::addColumn<int>("alarmSignals");

    QTest::newRow("login record changed") << std::function<void()>([] {
        AppConfigLogin l = helper()->getLoginConfig();
        l.LanguageID = 25;
        helper()->setLoginConfig(l);
    }) << 1 << 0;
    QTest::newRow("login record written back unchanged") << std::function<void()>([] {
        helper()->setLoginConfig(helper()->getLoginConfig());
    }) << 0 << 0;
    // The new token stands for the same password. A comparison of the tokens as plain text could
    // see a change where there is none.
    QTest::newRow("same password enciphered anew") << std::function<void()>([] {
        AppConfigLogin l = helper()->getLoginConfig();
        l.password = encipher(decipher(l.password));
        helper()->setLoginConfig(l);
    }) << 0 << 0;
    QTest::newRow("password changed") << std::function<void()>([] {
        AppConfigLogin l = helper()->getLoginConfig();
        l.password = encipher(QStringLiteral("another"));
        helper()->setLoginConfig(l);
    }) << 1 << 0;
    QTest::newRow("alarm record changed") << std::function<void()>([] {
        ConfigAlarm a = helper()->curConfigAlarm(10000);
        a.soundMode = 2;
        helper()->setConfigAlarm(a);
    }) << 0 << 1;
    QTest::newRow("alarm record written back unchanged") << std::function<void()>([] {
        helper()->setConfigAlarm(helper()->curConfigAlarm(10000));
    }) << 0 << 0;
    QTest::newRow("record of a new alarm type") << std::function<void()>([] {
        helper()->setConfigAlarm(alarm(42, 1, false, 0, 0));
    }) << 0 << 1;
    // Unlike the accepted record above it has message mode 3, which the helper does not take, so
    // nothing changes and nothing is announced.
    QTest::newRow("alarm record refused") << std::function<void()>([] {
        helper()->setConfigAlarm(alarm(42, 3, false, 0, 0));
    }) << 0 << 0;
    // One record changed and two added, but in a single call, which is to give a single signal.
    QTest::newRow("alarm list with several changes") << std::function<void()>([] {
        helper()->setConfigAlarmList({alarm(10000, 1, true, 1, 1), alarm(3, 2, false, 0, 0), alarm(4, 0, true, 2, 2)});
    }) << 0 << 1;
    // Adding the record for type 3 gives the first signal. The list then has the default record
    // and this one, and changing each in a call of its own gives two more, 3 in all.
    QTest::newRow("sound toggled over two records") << std::function<void()>([] {
        helper()->setConfigAlarm(alarm(3, 0, false, 0, 0));
        for (ConfigAlarm a : helper()->getConfigAlarmList()) {
            a.soundMode = 1;
            helper()->setConfigAlarm(a);
        }
    }) << 0 << 3;
    QTest::newRow("another section changed") << std::function<void()>([] {
        AppConfigShortcut s;
        s.Capture = QStringLiteral("Print");
        helper()->setShortcutConfig(s);
    }) << 0 << 0;
    // The history is stored apart from the login record, so adding to it is no change of that
    // record.
    QTest::newRow("login history changed") << std::function<void()>([] {
        helper()->setHistoryLoginInfoConfig(helper()->getLoginConfig());
    }) << 0 << 0;
    // The replacements work on the default file, which must contain both texts with the value 0.
    // If a default changes, adjust them here, or the file stays as it was and no signal comes.
    QTest::newRow("file changed by another program, then read again") << std::function<void()>([] {
        QByteArray bytes = fileBytes();
        bytes.replace("LanguageID=0", "LanguageID=31");
        bytes.replace("AlarmType=0", "AlarmType=1");
        writeBytes(bytes);
        helper()->reload();
    }) << 1 << 1;
    QTest::newRow("file read again unchanged") << std::function<void()>([] { helper()->reload(); }) << 0 << 0;
}

void tst_AppConfigHelper::signalsOncePerChange()
{
    QFETCH(std::function<void()>, change);
    QFETCH(int, loginSignals);
    QFETCH(int, alarmSignals);
    // Both spies start after the reload in init(), so they count what the row's change causes and
    // nothing before it.
    QSignalSpy login(helper(), &AppConfigHelper::signalLoginConfigChanged);
    QSignalSpy alarms(helper(), &AppConfigHelper::signalAlarmConfigChanged);
    QVERIFY(login.isValid());
    QVERIFY(alarms.isValid());

    change();

    QCOMPARE(login.count(), loginSignals);
    QCOMPARE(alarms.count(), alarmSignals);
    // The signal carries the record. It must be the new one, equal to what the helper gives out
    // afterwards.
    if (loginSignals > 0)
        QCOMPARE(login.first().first().value<AppConfigLogin>(), helper()->getLoginConfig());
}

void tst_AppConfigHelper::autostartEntryQuotesTheProgram_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("plain") << "/opt/kelvane/bin/kelvane";
    QTest::newRow("blanks") << "/home/op/My Programs/kelvane";
    // Quote, dollar sign and backquote keep a meaning inside the quotes of an Exec value and need
    // a backslash there.
    QTest::newRow("quotes and dollars") << "/tmp/a\"b/$HOME/`id`/kelvane";
    // A percent sign starts a field code and has to be doubled. A backslash is escaped twice, once
    // for the quoting and once for the file's own strings.
    QTest::newRow("percent and backslash") << "/tmp/100%/back\\slash/kelvane";
}

void tst_AppConfigHelper::autostartEntryQuotesTheProgram()
{
    QFETCH(QString, program);
    const QByteArray entry = AppConfigHelper::autostartEntry(program);
    QVERIFY(entry.startsWith("[Desktop Entry]\n"));
    QVERIFY(entry.contains("\nType=Application\n"));
    // Read back the way a desktop session would, the entry must give one word equal to the path: a
    // blank that was not quoted would give two.
    QCOMPARE(execArguments(entry), QStringList{program});
    // A line break would start a line of its own in the entry.
    QVERIFY(AppConfigHelper::autostartEntry(QStringLiteral("/tmp/a\nExec=evil")).isEmpty());

    // The entry of this program: written private, removed again.
    const QString path = AppConfigHelper::autostartEntryPath();
    // The steps from here on use the path of the running program and do not depend on the row.
    QVERIFY(helper()->appAutoRun(true));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(execArguments(written.readAll()), QStringList{QCoreApplication::applicationFilePath()});
    // Group and others must not be able to read the entry, as with config.ini.
    QCOMPARE(written.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    QVERIFY(helper()->appAutoRun(false));
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(helper()->appAutoRun(false)); // nothing to remove
}

void tst_AppConfigHelper::isWriteDirProbes()
{
    QVERIFY(m_scratch.isValid());
    const QString dir = m_scratch.filePath(QStringLiteral("probe"));
    QVERIFY(QDir().mkpath(dir));
    // Asked of an empty directory, so that anything the probe leaves behind shows in the listing
    // below.
    QVERIFY(AppConfigHelper::isWriteDir(dir));
    // The probe is gone again.
    QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    // The probe must not create the missing directory to find out, but answer that it cannot be
    // written to.
    QVERIFY(!AppConfigHelper::isWriteDir(m_scratch.filePath(QStringLiteral("missing"))));
    // An ordinary file in the place of the directory: the path exists and can be written to, and
    // the answer must still be no.
    QFile blocker(m_scratch.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!AppConfigHelper::isWriteDir(blocker.fileName()));
    QVERIFY(!AppConfigHelper::isWriteDir(QString()));
}

void tst_AppConfigHelper::channelNoticeSurvivesARestart()
{
    CHANNELALARMNOTICECONFIG notice;
    notice.noticeOn = true;
    notice.alarmUid = QStringLiteral("chan-7");
    notice.areaId = 3;
    notice.alarmTypeCode = 1201;
    notice.delayIndex = 2;
    QVERIFY(helper()->saveChannelAlarmNoticeConfig(notice));
    // The same object is used again for the second channel; area 3 and type 1201 carry over, so
    // just the channel tells the two entries apart.
    notice.alarmUid = QStringLiteral("chan-8");
    notice.noticeOn = false;
    notice.delayIndex = 1;
    QVERIFY(helper()->saveChannelAlarmNoticeConfig(notice));
    // The same channel, area and type again changes its entry, adds none.
    notice.delayIndex = 3;
    QVERIFY(helper()->saveChannelAlarmNoticeConfig(notice));
    // The list is emptied by hand so that the entries found after the reload can only come from
    // the file. The order matters: clearing it after the reload would throw away what was read.
    helper()->getChannelAlarmNoticeConfig().clear(); // what a new process starts with
    helper()->reload();
    // A reference to the helper's own list and not a copy, so the clear() at the end empties it as
    // well.
    const QList<CHANNELALARMNOTICECONFIG> &read = helper()->getChannelAlarmNoticeConfig();
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.at(0).alarmUid, QStringLiteral("chan-7"));
    QVERIFY(read.at(0).noticeOn);
    QCOMPARE(read.at(0).areaId, 3);
    QCOMPARE(read.at(0).alarmTypeCode, 1201);
    QCOMPARE(read.at(0).delayIndex, 2);
    QVERIFY(read.at(0).lastShowCurrTime.isValid()); // the delay runs on after a restart
    QCOMPARE(read.at(1).alarmUid, QStringLiteral("chan-8"));
    QVERIFY(!read.at(1).noticeOn);
    // The value of the third save: the entry was changed in place, which the size of 2 above
    // confirms.
    QCOMPARE(read.at(1).delayIndex, 3);
    QVERIFY(fileBytes().contains("[ChannelAlarmNotice]"));
    // The library's list is this one.
    QCOMPARE(&channelalarmnotice::getChannelAlarmNoticeConfig(), &helper()->getChannelAlarmNoticeConfig());
    // Index 3 means one day, 24 * 3600 = 86400 seconds, while index 4 gives no delay.
    QCOMPARE(AppConfigHelper::getDelayTimeSec(3), 24 * 3600);
    QCOMPARE(AppConfigHelper::getDelayTimeSec(4), 0);
    // Leaves no notices in the shared helper, where they would outlive this test.
    helper()->getChannelAlarmNoticeConfig().clear();
}


// Runs the tests on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_AppConfigHelper)
#include "tst_appconfighelper.moc"
