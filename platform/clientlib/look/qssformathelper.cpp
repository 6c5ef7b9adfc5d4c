#include "clientlib/look/qssformathelper.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QWriteLocker>

namespace {

const QRegularExpression &keyPattern()
{
    static const QRegularExpression re(QStringLiteral("\\$[A-Za-z_][A-Za-z0-9_]*"));
    return re;
}

// A reference to another key with an optional opacity factor, as in
// "$area_border_color[0.2]".
const QRegularExpression &referencePattern()
{
    static const QRegularExpression re(
        QStringLiteral("^(\\$[A-Za-z_][A-Za-z0-9_]*)\\s*(?:\\[\\s*([0-9]*\\.?[0-9]+)\\s*\\])?$"));
    return re;
}

// References may chain; a longer chain is taken for a cycle.
constexpr int kMaxReferenceDepth = 16;

QString resolve(const QHash<QString, QString> &raw, const QString &key, int depth)
{
    const auto it = raw.constFind(key);
    if (it == raw.constEnd() || depth > kMaxReferenceDepth)
        return QString();
    const QString value = it.value();
    const QRegularExpressionMatch m = referencePattern().match(value);
    if (!m.hasMatch())
        return QColor::isValidColor(value) ? value : QString();
    const QString target = resolve(raw, m.captured(1), depth + 1);
    if (target.isEmpty() || m.capturedLength(2) == 0)
        return target;
    QColor c(target);
    c.setAlphaF(qBound(0.0, c.alphaF() * m.captured(2).toDouble(), 1.0));
    // Qt style sheets read "#AARRGGBB"; callers that insert their own alpha
    // digits only do so on keys with plain "#RRGGBB" values.
    return c.name(QColor::HexArgb);
}

} // namespace

QssFormatHelper *QssFormatHelper::getInstance()
{
    static QssFormatHelper helper;
    return &helper;
}

QString QssFormatHelper::findColorStrByKey(const QString &key) const
{
    {
        QReadLocker lock(&m_lock);
        const auto it = m_colors.constFind(key);
        if (it != m_colors.constEnd())
            return it.value();
    }
    reportUnknown(key);
    return QString();
}

QColor QssFormatHelper::findColorByKey(const QString &key) const
{
    const QString text = findColorStrByKey(key);
    return text.isEmpty() ? QColor() : QColor(text);
}

bool QssFormatHelper::containsKey(const QString &key) const
{
    QReadLocker lock(&m_lock);
    return m_colors.contains(key);
}

QStringList QssFormatHelper::keys() const
{
    QReadLocker lock(&m_lock);
    QStringList list = m_colors.keys();
    list.sort();
    return list;
}

QHash<QString, QString> QssFormatHelper::parseColorText(const QString &text)
{
    QHash<QString, QString> table;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString t = line.trimmed();
        // "#" cannot start a comment: values begin with it.
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('[')))
            continue;
        const int eq = t.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = t.left(eq).trimmed();
        const QString value = t.mid(eq + 1).trimmed();
        if (!key.startsWith(QLatin1Char('$')) || value.isEmpty())
            continue;
        table.insert(key, value);
    }
    return table;
}

bool QssFormatHelper::loadColorFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning().noquote() << "QssFormatHelper: cannot read colour file" << path;
        return false;
    }
    const QHash<QString, QString> table = parseColorText(QString::fromUtf8(file.readAll()));
    if (table.isEmpty()) {
        qWarning().noquote() << "QssFormatHelper: no colour in" << path;
        return false;
    }
    setColorTable(table);
    return true;
}

void QssFormatHelper::setColorTable(const QHash<QString, QString> &table)
{
    QHash<QString, QString> colors;
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        const QString value = resolve(table, it.key(), 0);
        if (value.isEmpty())
            qWarning().noquote() << "QssFormatHelper: colour" << it.key() << "=" << it.value()
                                 << "is neither a colour nor a known key";
        else
            colors.insert(it.key(), value);
    }
    QWriteLocker lock(&m_lock);
    m_colors = colors;
}

QString QssFormatHelper::formatQss(const QString &qss) const
{
    QString out;
    out.reserve(qss.size());
    int last = 0;
    for (auto it = keyPattern().globalMatch(qss); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += qss.midRef(last, m.capturedStart() - last);
        out += findColorStrByKey(m.captured());
        last = m.capturedEnd();
    }
    out += qss.midRef(last);
    return out;
}

QStringList QssFormatHelper::keysInText(const QString &text)
{
    QStringList found;
    for (auto it = keyPattern().globalMatch(text); it.hasNext();) {
        const QString key = it.next().captured();
        if (!found.contains(key))
            found << key;
    }
    return found;
}

void QssFormatHelper::reportUnknown(const QString &key) const
{
    QWriteLocker lock(&m_lock);
    if (m_reported.contains(key))
        return;
    m_reported.insert(key);
    qWarning().noquote() << "QssFormatHelper: unknown colour key" << key;
}
