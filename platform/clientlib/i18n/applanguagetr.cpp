#include "clientlib/i18n/applanguagetr.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMutex>
#include <QtCore/QSet>

static void initI18nResource()
{
    // The table sits in this static library; referencing it keeps it linked.
    Q_INIT_RESOURCE(i18n);
}

namespace {

// Reads the table as the build merges it, one flat object of key and text,
// without building a JSON document first: at start-up the login window waits
// for the whole table, and the document (parsed, then copied member by member
// into the hash) cost about five times this. Answers false on anything it
// does not know (a value that is not a text, a malformed file): the caller
// then reads the file as a JSON document, as before.
class FlatTableReader
{
public:
    explicit FlatTableReader(const QByteArray &json) : m_p(json.constData()), m_end(json.constData() + json.size()) {}

    bool read(QHash<QString, QString> *entries)
    {
        skipSpace();
        if (!take('{'))
            return false;
        skipSpace();
        if (take('}'))
            return atEnd();
        QString key;
        QString text;
        for (;;) {
            if (!readString(&key))
                return false;
            skipSpace();
            if (!take(':'))
                return false;
            skipSpace();
            if (!readString(&text))
                return false;
            entries->insert(key, text); // a key given twice: the last, as the JSON reader takes
            skipSpace();
            if (take('}'))
                return atEnd();
            if (!take(','))
                return false;
            skipSpace();
        }
    }

private:
    void skipSpace()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }
    bool take(char c)
    {
        if (m_p >= m_end || *m_p != c)
            return false;
        ++m_p;
        return true;
    }
    bool atEnd()
    {
        skipSpace();
        return m_p == m_end;
    }
    static int hexValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }
    // A JSON string with its escapes decoded (a four-digit escape is one UTF-16
    // unit, so a surrogate pair given as two escapes makes one character).
    bool readString(QString *out)
    {
        if (!take('"'))
            return false;
        out->clear();
        const char *run = m_p;
        for (;;) {
            if (m_p >= m_end)
                return false;
            const unsigned char c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                out->append(QString::fromUtf8(run, int(m_p - run)));
                ++m_p;
                return true;
            }
            if (c < 0x20)
                return false; // raw control characters are not JSON
            if (c != '\\') {
                ++m_p;
                continue;
            }
            out->append(QString::fromUtf8(run, int(m_p - run)));
            if (m_end - m_p < 2)
                return false;
            const char e = m_p[1];
            m_p += 2;
            switch (e) {
            case '"': out->append(QLatin1Char('"')); break;
            case '\\': out->append(QLatin1Char('\\')); break;
            case '/': out->append(QLatin1Char('/')); break;
            case 'b': out->append(QLatin1Char('\b')); break;
            case 'f': out->append(QLatin1Char('\f')); break;
            case 'n': out->append(QLatin1Char('\n')); break;
            case 'r': out->append(QLatin1Char('\r')); break;
            case 't': out->append(QLatin1Char('\t')); break;
            case 'u': {
                if (m_end - m_p < 4)
                    return false;
                int unit = 0;
                for (int i = 0; i < 4; ++i) {
                    const int h = hexValue(m_p[i]);
                    if (h < 0)
                        return false;
                    unit = unit * 16 + h;
                }
                m_p += 4;
                out->append(QChar(ushort(unit)));
                break;
            }
            default:
                return false;
            }
            run = m_p;
        }
    }

    const char *m_p;
    const char *m_end;
};

struct Tables
{
    QMutex mutex;
    QString language = QStringLiteral("en");
    QHash<QString, QHash<QString, QString>> byLanguage;
    QSet<QString> reported;

    const QHash<QString, QString> &table(const QString &lang)
    {
        auto it = byLanguage.find(lang);
        if (it != byLanguage.end())
            return *it;
        QHash<QString, QString> entries;
        QFile file(QStringLiteral(":/i18n/%1.json").arg(lang));
        if (file.open(QIODevice::ReadOnly)) {
            entries = AppLanguageTr::readTable(file.readAll());
        } else {
            qWarning().noquote() << "AppLanguageTr: no table for" << lang;
        }
        return *byLanguage.insert(lang, entries);
    }
};

Tables &tables()
{
    static Tables t;
    static const bool loaded = (initI18nResource(), true);
    Q_UNUSED(loaded)
    return t;
}

} // namespace

QHash<QString, QString> AppLanguageTr::readTable(const QByteArray &json)
{
    QHash<QString, QString> entries;
    entries.reserve(4096); // the merged tables hold a few thousand texts
    if (FlatTableReader(json).read(&entries))
        return entries;
    entries.clear();
    const QJsonObject obj = QJsonDocument::fromJson(json).object();
    for (auto e = obj.begin(); e != obj.end(); ++e)
        entries.insert(e.key(), e.value().toString());
    return entries;
}

QString AppLanguageTr::translate(const QString &key)
{
    Tables &t = tables();
    QMutexLocker lock(&t.mutex);
    const QString text = t.table(t.language).value(key);
    if (!text.isEmpty())
        return text;
    const QString english = t.table(QStringLiteral("en")).value(key);
    if (!t.reported.contains(key)) {
        t.reported.insert(key);
        qWarning().noquote() << "AppLanguageTr: no text for" << key << "in" << t.language;
    }
    return english.isEmpty() ? key : english;
}

void AppLanguageTr::setLanguage(const QString &language)
{
    Tables &t = tables();
    QMutexLocker lock(&t.mutex);
    t.language = language.isEmpty() ? QStringLiteral("en") : language;
}

void AppLanguageTr::load()
{
    Tables &t = tables();
    QMutexLocker lock(&t.mutex);
    t.table(t.language);
}

QString AppLanguageTr::language()
{
    Tables &t = tables();
    QMutexLocker lock(&t.mutex);
    return t.language;
}
