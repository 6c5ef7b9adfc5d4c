// Every "TK_..." key the code uses has an English and a Chinese text, and the
// tables are well-formed: each area's part (resources/i18n/<part>/
// <language>.json) is an object of texts, and no key is defined twice, in one
// part or in two.

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "message/deviceerrors.h"
#include "message/telvarerrorcode.h"

#include <QtCore/QDirIterator>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

// Holds the translation tables against three things: the keys found in the sources, the separate
// parts they are merged from, and Qt's own JSON reader. Key use and the merged size are checked on
// the table in the build folder, so the build must have produced it; duplicates and Chinese-only
// keys are looked for in the source parts, because merging would hide them. The language set in
// AppLanguageTr is shared by the whole process, so a test that changes it has to set it back.
class tst_TranslationKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyUsedKeyHasText_data();
    void everyUsedKeyHasText();
    void fallbacks();
    void errorCodesHaveTexts();
    void noKeyDefinedTwice_data();
    void noKeyDefinedTwice();
    void chineseTextBesideItsEnglish();
    void tableReadAsJson_data();
    void tableReadAsJson();

private:
    static QJsonObject table(const QString &language);
};

// The table the program reads: the build merges the parts into it.
QJsonObject tst_TranslationKeys::table(const QString &language)
{
    QFile file(QStringLiteral(KELVANE_BINARY_DIR) + QStringLiteral("/resources/i18n/%1.json").arg(language));
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    // A missing file and broken JSON both end as an empty object, so callers have to check for
    // emptiness or compare the size.
    return error.error == QJsonParseError::NoError ? doc.object() : QJsonObject();
}

void tst_TranslationKeys::everyUsedKeyHasText_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("en");
    // A key without its Chinese text shows the English one to a Chinese
    // user.
    QTest::newRow("Simplified Chinese") << QStringLiteral("zh_CN");
}

void tst_TranslationKeys::everyUsedKeyHasText()
{
    QFETCH(QString, language);
    const QString root = QStringLiteral(KELVANE_SOURCE_DIR);
    const QJsonObject texts = table(language);
    // Without this stop, a table that was not built would be reported as a long list of missing
    // keys.
    QVERIFY2(!texts.isEmpty(), qPrintable(QStringLiteral("the merged table (resources/i18n/%1.json in the build) is "
                                                         "missing or not valid JSON").arg(language)));

    // A key may hold hyphens between its words ("TK_Multi-targetRecognition"),
    // a dotted part ("TK_TimeName.Default") and end in a bracketed part
    // ("TK_TimeInterval(1 day)").
    const QRegularExpression key(
            QStringLiteral("\\bTK_[A-Za-z0-9_]+(?:-[A-Za-z0-9_]+)*(?:\\.[A-Za-z][A-Za-z0-9_]*)?(?:\\([A-Za-z0-9 -]+\\))?"));
    QStringList missing;
    // The tests folder is left out, so the deliberately unknown key in fallbacks() is not
    // reported. A renamed folder has to be renamed here too: QDirIterator finds nothing in a
    // folder that does not exist and raises no error.
    for (const QString &dir : {QStringLiteral("src"), QStringLiteral("platform"), QStringLiteral("sim"),
                               QStringLiteral("resources/qss"), QStringLiteral("resources/config")}) {
        QDirIterator it(root + QLatin1Char('/') + dir, {QStringLiteral("*.cpp"), QStringLiteral("*.h"),
                                                        QStringLiteral("*.ui"), QStringLiteral("*.json"),
                                                        QStringLiteral("*.xml")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (auto m = key.globalMatch(text); m.hasNext();) {
                const QString k = m.next().captured();
                // A missing key is listed once, with the first file it was met in.
                if (!texts.contains(k) && !missing.contains(k))
                    missing << k + QStringLiteral(" (") + it.fileName() + QLatin1Char(')');
            }
        }
    }
    // Checked after the scan, so that one run names all the missing keys.
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no %1 text for: ").arg(language)
                                           + missing.join(QStringLiteral(", "))));
}

void tst_TranslationKeys::fallbacks()
{
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    QCOMPARE(AppLanguageTr::translate("TK_Login"), QString::fromUtf8("登录"));
    // An unknown language falls back to the English text, and a key without a text comes back as
    // the key itself.
    AppLanguageTr::setLanguage(QStringLiteral("xx"));
    QCOMPARE(AppLanguageTr::translate("TK_Login"), QStringLiteral("Login"));
    QCOMPARE(AppLanguageTr::translate("TK_NoSuchKeyAnywhere"), QStringLiteral("TK_NoSuchKeyAnywhere"));
    // Back to English for the tests that run after this one in the same process.
    AppLanguageTr::setLanguage(QStringLiteral("en"));
}

void tst_TranslationKeys::errorCodesHaveTexts()
{
    for (int code : {int(TelvarError::Timeout), int(TelvarError::ConnectFailed), int(TelvarError::WrongUserOrPassword),
                     int(TelvarError::FileMissingOnServer), int(TelvarError::DeviceTypeDiffers)}) {
        const QString text = DAXErrorCodeTranslator::translate(code);
        // An untranslated key comes back unchanged, so a leading TK_ shows that the text is
        // missing.
        QVERIFY2(!text.startsWith(QLatin1String("TK_")), qPrintable(text));
    }
    // A code without a text of its own must still show its number to the user.
    QVERIFY(DAXErrorCodeTranslator::translate(-777).contains(QLatin1String("-777")));
}

namespace {

QString partsRoot()
{
    return QStringLiteral(KELVANE_SOURCE_DIR "/resources/i18n");
}

QStringList partNames()
{
    // Each subfolder is one part. Sorting by name keeps the order of parts in failure messages
    // stable.
    return QDir(partsRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// The member names of a JSON object in file order, duplicates kept (a JSON
// reader keeps only the last of two equal names). Empty with `error` set when
// the text is no object of texts.
QStringList memberNames(const QByteArray &text, QString *error)
{
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        *error = parse.errorString();
        return {};
    }
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Only the surviving value of a repeated name is seen here. An earlier one could still be
        // an object, which is why the scan below counts depth.
        if (!it.value().isString()) {
            *error = QStringLiteral("the value of %1 is no text").arg(it.key());
            return {};
        }
    }
    // A valid object of texts: at depth one a string followed by ':' is a name.
    QStringList names;
    int depth = 0;
    for (int i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        // Braces inside a text do not get here, because the quote branch consumes the whole
        // string.
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            --depth;
        } else if (c == '"') {
            QByteArray raw;
            // Starts behind the opening quote and stops on the closing one, which the outer loop
            // then steps over.
            for (++i; i < text.size() && text.at(i) != '"'; ++i) {
                // Copies the backslash and moves on, so that the next line takes the escaped
                // character unseen by the loop condition. In a\"b the inner quote therefore does
                // not end the string.
                if (text.at(i) == '\\')
                    raw += text.at(i++);
                raw += text.at(i);
            }
            // Looks ahead with its own index, leaving i on the closing quote. A name is followed
            // by a colon, a value by a comma or a brace.
            int j = i + 1;
            while (j < text.size() && QChar::isSpace(uchar(text.at(j))))
                ++j;
            if (depth == 1 && j < text.size() && text.at(j) == ':') {
                const QJsonDocument one = QJsonDocument::fromJson("[\"" + raw + "\"]");
                names << one.array().at(0).toString();
            }
        }
    }
    return names;
}

} // namespace

void tst_TranslationKeys::noKeyDefinedTwice_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("en");
    QTest::newRow("Simplified Chinese") << QStringLiteral("zh_CN");
}

void tst_TranslationKeys::noKeyDefinedTwice()
{
    QFETCH(QString, language);
    const QStringList parts = partNames();
    // entryList() gives an empty list for a missing folder, and the loop below would then check
    // nothing.
    QVERIFY2(parts.size() > 1, "resources/i18n has no parts");
    QHash<QString, QString> partOfKey;
    QStringList twice;
    int keys = 0;
    for (const QString &part : parts) {
        QFile file(partsRoot() + QLatin1Char('/') + part + QLatin1Char('/') + language + QStringLiteral(".json"));
        // A part may lack a file for one of the languages.
        if (!file.exists())
            continue;
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString error;
        const QStringList names = memberNames(file.readAll(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(part + QLatin1Char('/') + language + QStringLiteral(".json: ") + error));
        for (const QString &name : names) {
            ++keys;
            // Empty means not seen yet, as a folder name is never empty. For a repeat inside one
            // file both names in the message are the same part.
            const QString where = partOfKey.value(name);
            if (!where.isEmpty())
                twice << QStringLiteral("%1 (%2 and %3)").arg(name, where, part);
            partOfKey.insert(name, part);
        }
    }
    // Has to come before the size check: only when no name repeats is the number of names also the
    // number of different keys.
    QVERIFY2(twice.isEmpty(), qPrintable(QStringLiteral("defined twice: ") + twice.join(QStringLiteral(", "))));
    // The merged table holds every part's keys, once.
    QCOMPARE(table(language).size(), keys);
}

void tst_TranslationKeys::chineseTextBesideItsEnglish()
{
    QStringList astray;
    for (const QString &part : partNames()) {
        const QString dir = partsRoot() + QLatin1Char('/') + part;
        // A file that cannot be opened reads as an empty object. A part without Chinese therefore
        // passes, while one with Chinese but no English file has all its Chinese keys listed.
        auto read = [&dir](const char *language) {
            QFile file(dir + QLatin1Char('/') + QLatin1String(language) + QStringLiteral(".json"));
            return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
        };
        const QJsonObject english = read("en");
        const QJsonObject chinese = read("zh_CN");
        for (auto it = chinese.begin(); it != chinese.end(); ++it) {
            // One direction only: an English text without a Chinese one is not reported here, but
            // by everyUsedKeyHasText() if the sources use the key.
            if (!english.contains(it.key()))
                astray << part + QLatin1Char('/') + it.key();
        }
    }
    QVERIFY2(astray.isEmpty(), qPrintable(QStringLiteral("Chinese text without the English one in its part: ")
                                          + astray.join(QStringLiteral(", "))));
}

// The program reads its tables with a reader of its own (start-up waits for
// it): every table, the merged ones included, reads as a JSON reader reads it.
void tst_TranslationKeys::tableReadAsJson_data()
{
    // Raw bytes rather than QString, because decoding UTF-8 is part of what the reader has to do.
    QTest::addColumn<QByteArray>("json");
    const auto merged = [](const char *language) {
        QFile file(QStringLiteral(KELVANE_BINARY_DIR) + QStringLiteral("/resources/i18n/%1.json").arg(language));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QTest::newRow("merged English") << merged("en");
    QTest::newRow("merged Chinese") << merged("zh_CN");
    QTest::newRow("escapes") << QByteArray(R"({"TK_A": "say \"hi\"\n\ttab \\ \/ \b\f\r", "TK_B": "\u00e9\u767b\ud83d\ude00"})");
    QTest::newRow("no spaces, UTF-8") << QByteArray("{\"TK_A\":\"\xe7\x99\xbb\xe5\xbd\x95\",\"TK_B\":\"\"}");
    // The later text must win, as in QJsonDocument.
    QTest::newRow("key given twice") << QByteArray(R"({"TK_A": "first", "TK_A": "last"})");
    QTest::newRow("empty object") << QByteArray(" {\r\n} \n");
    // Values that are no text still count as entries: toString() makes them empty, so three keys
    // are expected, two of them with an empty text.
    QTest::newRow("value not a text") << QByteArray(R"({"TK_A": "a", "TK_N": 5, "TK_O": {"x": "y"}})");
    QTest::newRow("not an object") << QByteArray(R"(["TK_A", "a"])");
    // A broken table yields nothing at all, so even the complete TK_A entry must not be returned.
    QTest::newRow("cut short") << QByteArray(R"({"TK_A": "a", "TK_B": "b)");
    QTest::newRow("text after the object") << QByteArray(R"({"TK_A": "a"} {"TK_B": "b"})");
    // What is expected here and in the next two rows is whatever QJsonDocument makes of the input,
    // strict or lenient; the row itself states no result.
    QTest::newRow("control character") << QByteArray("{\"TK_A\": \"a\tb\"}");
    QTest::newRow("unknown escape") << QByteArray(R"({"TK_A": "a\qb"})");
    QTest::newRow("short unicode escape") << QByteArray(R"({"TK_A": "\u12"})");
}

void tst_TranslationKeys::tableReadAsJson()
{
    QFETCH(QByteArray, json);
    // merged() gives empty bytes when the build's table cannot be opened. Both readers would then
    // agree on nothing and the row would pass.
    QVERIFY(!json.isEmpty());
    QHash<QString, QString> expected;
    // For input that is rejected or is no object this is empty, so readTable() must return an
    // empty hash as well.
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    for (auto e = object.begin(); e != object.end(); ++e)
        expected.insert(e.key(), e.value().toString());
    const QHash<QString, QString> read = AppLanguageTr::readTable(json);
    // With equal sizes, finding each expected key below also proves that readTable() added none of
    // its own.
    QCOMPARE(read.size(), expected.size());
    // The "<missing>" default tells an absent key from one whose text is empty.
    for (auto e = expected.cbegin(); e != expected.cend(); ++e)
        QCOMPARE(read.value(e.key(), QStringLiteral("<missing>")), e.value());
}

QTEST_GUILESS_MAIN(tst_TranslationKeys)
#include "tst_translationkeys.moc"
