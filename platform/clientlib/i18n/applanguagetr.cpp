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
            const QJsonObject obj = QJsonDocument::fromJson(file.readAll()).object();
            for (auto e = obj.begin(); e != obj.end(); ++e)
                entries.insert(e.key(), e.value().toString());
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

QString AppLanguageTr::language()
{
    Tables &t = tables();
    QMutexLocker lock(&t.mutex);
    return t.language;
}
