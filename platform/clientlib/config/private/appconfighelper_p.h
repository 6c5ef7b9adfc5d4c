#pragma once

// The state of AppConfigHelper and how its secrets are stored, for the
// helper's files: appconfighelper.cpp (the records' getters and setters),
// appconfigfile.cpp (config.ini read and written through the key table),
// appconfigsecrets.cpp (passwords enciphered with the installation's key).

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigini.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/config/appconfigschema.h"

#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtCore/QVector>

namespace appconfigsecret {

// What a stored secret turns out to be. DAX_TransDecrypt passes clear text
// through unchanged and gives an empty text for a token it cannot
// authenticate; no token enciphers an empty text.
enum class Secret { Empty, Clear, Token, Foreign };

Secret classify(const QString &stored, QString *plain);
QString encipher(const QString &plain);
QString decipherToken(const QString &token);
// The stored form of a password handed in by a caller: its own token when it
// is one of this installation, an enciphered copy of clear text, empty for a
// token that does not decipher. `previous` (a token of this installation or
// empty) is kept when it hides the same text, so an unchanged password is not
// a change.
QString storedToken(const QString &given, const QString &previous, const char *what);
// The file's text of a secret the record holds in the clear: the token
// already in the file while it hides the same text (so that an unchanged
// secret leaves the file unchanged), else a new one.
QString tokenFor(const QString &plain, const QString &inFile);
// Server names compare without blanks around and in any case.
bool sameServer(const QString &a, const QString &b);

} // namespace appconfigsecret

struct AppConfigHelper::Private
{
    mutable QMutex mutex;
    AppConfigIni defaults;  // the default file of the key table
    AppConfigIni file;      // the user's file as it is on disk (or will be)
    bool unsaved = false;   // the last write failed

    AppConfigGlobal global;
    AppConfigLog log;
    AppConfigLogin login;
    AppConfigHistoryLoginInfo history;
    ConfigAlarm defaultAlarm;
    QList<ConfigAlarm> typeAlarms;
    AppConfigLiveStream liveStream;
    AppConfigTemperatureUnit temperature;
    AppConfigTimeFormat timeFormat;
    AppConfigFilePath filePath;
    AppConfigShortcut shortcut;
    QVector<int> order;
    AppConfigOEM oem;
    AppConfigBackup backup;
    AppConfigOpenGL openGl;
    int curAlarmType = ConfigAlarm::kDefaultAlarmType;
    // GUI thread only: handed out by reference.
    QList<CHANNELALARMNOTICECONFIG> notices;

    // ---- reading through the key table ----

    // Reads the keys of section `s` into `record`: with an empty prefix the
    // section's own keys, with "<n>\" those of its n-th array item. A key that
    // is absent, or whose value does not read as its type or is out of range,
    // keeps the record's initial value, which is its default; an absent
    // secret of a section takes its default text. Returns true when a secret
    // was found in the clear: the record then holds it as it is to be stored,
    // and the caller writes it back.
    static bool readKeys(const AppConfigIni &doc, const appconfig::Section &s, const QString &prefix, void *record);
    template<typename R>
    static bool readRecord(const AppConfigIni &doc, R *record)
    {
        *record = R();
        return readKeys(doc, appconfig::sectionOf<R>(appconfig::Section::Record), QString(), record);
    }
    // The items of an array section, or its default items when "size" is
    // absent or not a count.
    template<typename R>
    static QVector<R> readArray(const AppConfigIni &doc, bool *clearSecret);
    // Reads a record from `file`; a clear secret is written back enciphered.
    // Returns true when the file changed.
    template<typename R>
    bool load(R *record)
    {
        if (!readRecord(file, record))
            return false;
        put(*record);
        return true;
    }

    // Reads every record from the documents. Returns true when a clear-text
    // secret was found, enciphered in `file`, and the file must be rewritten.
    bool readRecords();
    void readAlarms(const AppConfigIni &doc);
    void readNotices(const AppConfigIni &doc);
    void putNotices();

    // ---- writing records into `file` through the key table ----
    template<typename R>
    void put(const R &record)
    {
        writeKeys(appconfig::sectionOf<R>(appconfig::Section::Record), &record);
    }
    void writeKeys(const appconfig::Section &s, const void *record);
    // Replaces the whole array: a shorter list leaves no old items behind.
    template<typename Container>
    void putArray(const Container &items);
    void putHistory();
    void putAlarms();
    void put(const QVector<int> &cardOrder);

    // Sets a record and writes the file when it changed (or the last write failed).
    template<typename R>
    bool store(R &member, const R &value);
    template<typename T>
    T get(const T &member) const;

    bool save();
    static void keepDamaged(const QString &path);
};

