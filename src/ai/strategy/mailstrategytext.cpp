#include "ai/strategy/mailstrategytext.h"

#include <QtCore/QRegularExpression>

namespace MailStrategyText {

bool isAddress(const QString &text)
{
    static const QRegularExpression form(
            QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-zA-Z_.-]+[@][0-9a-zA-Z_.-]+([.][a-zA-Z]+){1,2}")));
    return form.match(text).hasMatch();
}

QStringList parseRecipients(const QString &text, bool *tooMany)
{
    const QStringList parts = text.split(QLatin1Char(';'));
    *tooMany = parts.size() > kMaxRecipients + 1;
    QStringList out;
    if (*tooMany)
        return out;
    for (const QString &part : parts)
        if (isAddress(part))
            out << part;
    return out;
}

QString highlightFields(const QString &plain, const QStringList &elementNames, bool lineBreaks)
{
    QString html = plain.toHtmlEscaped();
    QStringList names = elementNames;
    names.removeDuplicates();
    for (const QString &name : qAsConst(names)) {
        if (name.isEmpty())
            continue;
        const QString token = QString(QStringLiteral("[[") + name + QStringLiteral("]]")).toHtmlEscaped();
        html.replace(token, QStringLiteral("<a><font color=\"orange\">") + token + QStringLiteral("</font></a>"));
    }
    if (lineBreaks) {
        html.replace(QStringLiteral("\r\n"), QStringLiteral("<br />"));
        html.replace(QLatin1Char('\n'), QStringLiteral("<br />"));
    } else {
        html.remove(QLatin1Char('\r'));
        html.remove(QLatin1Char('\n'));
    }
    // Runs of blanks stay as typed.
    return QStringLiteral("<span style=\"white-space: pre-wrap;\">") + html + QStringLiteral("</span>");
}

} // namespace MailStrategyText
