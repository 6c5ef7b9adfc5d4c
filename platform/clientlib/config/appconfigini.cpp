#include "clientlib/config/appconfigini.h"

#include <QtCore/QTextCodec>

namespace {

const char kBom[] = "\xEF\xBB\xBF";

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A value is quoted when the reader would otherwise change it: blanks at its
// ends would be trimmed, and a value that is itself in quotes would lose them.
bool needsQuotes(const QString &value)
{
    if (value != value.trimmed())
        return true;
    return value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'));
}

QString oneLine(QString value)
{
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

} // namespace

QString AppConfigIni::parse(const QByteArray &bytes, AppConfigIni *out)
{
    // An empty file is what an interrupted plain write leaves behind; a
    // configuration always has at least its sections.
    if (bytes.isEmpty())
        return QStringLiteral("the file is empty");
    // Zero bytes are what a file system leaves in blocks that were allocated
    // but never written before a power loss.
    if (bytes.contains('\0'))
        return QStringLiteral("the file holds zero bytes");

    const QByteArray body = bytes.startsWith(kBom) ? bytes.mid(3) : bytes;
    QTextCodec::ConverterState state;
    const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(body.constData(), body.size(), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0)
        return QStringLiteral("the file is not UTF-8 text");

    AppConfigIni doc;
    doc.m_sections.append(Section());
    QVector<QStringRef> lines = text.splitRef(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line end of the last line
    int number = 0;
    Section *current = &doc.m_sections.last();
    for (QStringRef ref : lines) {
        ++number;
        if (ref.endsWith(QLatin1Char('\r')))
            ref.chop(1);
        const QString line = ref.toString();
        const QString trimmed = line.trimmed();
        Line entry;
        if (trimmed.isEmpty()) {
            entry.kind = Line::Blank;
        } else if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'))) {
            entry.kind = Line::Comment;
            entry.raw = line;
        } else if (trimmed.startsWith(QLatin1Char('['))) {
            const QString name = trimmed.endsWith(QLatin1Char(']')) ? trimmed.mid(1, trimmed.size() - 2).trimmed()
                                                                   : QString();
            if (name.isEmpty())
                return QStringLiteral("line %1: a section header that is not closed or has no name").arg(number);
            // A repeated header continues the section it repeats.
            current = nullptr;
            for (Section &s : doc.m_sections) {
                if (!s.header.isEmpty() && sameName(s.name, name))
                    current = &s;
            }
            if (!current) {
                Section s;
                s.name = name;
                s.header = trimmed;
                doc.m_sections.append(s);
                current = &doc.m_sections.last();
            }
            continue;
        } else {
            const int eq = line.indexOf(QLatin1Char('='));
            const QString key = eq > 0 ? line.left(eq).trimmed() : QString();
            if (key.isEmpty())
                return QStringLiteral("line %1: neither a header, a comment nor a key=value entry").arg(number);
            entry.kind = Line::Entry;
            entry.key = key;
            entry.value = line.mid(eq + 1).trimmed();
            if (entry.value.size() >= 2 && entry.value.startsWith(QLatin1Char('"'))
                && entry.value.endsWith(QLatin1Char('"'))) {
                entry.value = entry.value.mid(1, entry.value.size() - 2);
                entry.quoted = true;
            }
        }
        current->lines.append(entry);
    }
    *out = doc;
    return QString();
}

QString AppConfigIni::entryText(const Line &line)
{
    if (line.kind != Line::Entry)
        return line.raw;
    if (line.quoted)
        return line.key + QStringLiteral("=\"") + line.value + QLatin1Char('"');
    return line.key + QLatin1Char('=') + line.value;
}

QByteArray AppConfigIni::toBytes() const
{
    QString text;
    for (const Section &s : m_sections) {
        if (!s.header.isEmpty())
            text += s.header + QStringLiteral("\r\n");
        for (const Line &line : s.lines)
            text += entryText(line) + QStringLiteral("\r\n");
    }
    return QByteArray(kBom) + text.toUtf8();
}

const AppConfigIni::Section *AppConfigIni::findSection(const QString &name) const
{
    for (const Section &s : m_sections) {
        if (sameName(s.name, name) && (!s.header.isEmpty() || name.isEmpty()))
            return &s;
    }
    return nullptr;
}

AppConfigIni::Section &AppConfigIni::sectionFor(const QString &name)
{
    for (Section &s : m_sections) {
        if (sameName(s.name, name) && (!s.header.isEmpty() || name.isEmpty()))
            return s;
    }
    // Keep a blank line between the last section and the new one.
    if (!m_sections.isEmpty()) {
        Section &last = m_sections.last();
        if (!last.lines.isEmpty() && last.lines.last().kind != Line::Blank)
            last.lines.append(Line());
    }
    Section s;
    s.name = name;
    s.header = QLatin1Char('[') + name + QLatin1Char(']');
    m_sections.append(s);
    return m_sections.last();
}

bool AppConfigIni::contains(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    if (!s)
        return false;
    for (const Line &line : s->lines) {
        if (line.kind == Line::Entry && sameName(line.key, key))
            return true;
    }
    return false;
}

QString AppConfigIni::value(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    if (!s)
        return QString();
    // The last of repeated keys wins, as a later line overrides an earlier one.
    for (int i = s->lines.size() - 1; i >= 0; --i) {
        const Line &line = s->lines.at(i);
        if (line.kind == Line::Entry && sameName(line.key, key))
            return line.value;
    }
    return QString();
}

void AppConfigIni::setValue(const QString &section, const QString &key, const QString &value)
{
    Section &s = sectionFor(section);
    const QString text = oneLine(value);
    for (int i = s.lines.size() - 1; i >= 0; --i) {
        Line &line = s.lines[i];
        if (line.kind == Line::Entry && sameName(line.key, key)) {
            line.value = text;
            line.quoted = line.quoted || needsQuotes(text);
            return;
        }
    }
    Line line;
    line.kind = Line::Entry;
    line.key = key;
    line.value = text;
    line.quoted = needsQuotes(text);
    // After the last non-blank line, so the blank line before the next
    // section stays where it is.
    int at = s.lines.size();
    while (at > 0 && s.lines.at(at - 1).kind == Line::Blank)
        --at;
    s.lines.insert(at, line);
}

AppConfigIni::Entries AppConfigIni::entries(const QString &section) const
{
    Entries out;
    if (const Section *s = findSection(section)) {
        for (const Line &line : s->lines) {
            if (line.kind == Line::Entry)
                out.append(qMakePair(line.key, line.value));
        }
    }
    return out;
}

void AppConfigIni::setEntries(const QString &section, const Entries &entries)
{
    Section &s = sectionFor(section);
    QVector<Line> kept;
    for (const Line &line : qAsConst(s.lines)) {
        if (line.kind != Line::Entry)
            kept.append(line);
    }
    s.lines = kept;
    for (const auto &e : entries)
        setValue(section, e.first, e.second);
}
