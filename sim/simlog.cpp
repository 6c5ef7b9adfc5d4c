#include "sim/simlog.h"

namespace {

QString escaped(const QString &text, int count)
{
    QString out;
    out.reserve(count + 16);
    for (int i = 0; i < count; ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0) || u == 0x2028 || u == 0x2029)
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

} // namespace

QString simLogText(const QString &text, int maxChars)
{
    maxChars = qMax(0, maxChars);
    if (text.size() <= maxChars)
        return escaped(text, text.size());
    return escaped(text, maxChars) + QStringLiteral("...(%1 characters)").arg(text.size());
}

QString simLogText(const QByteArray &text, int maxChars)
{
    maxChars = qMax(0, maxChars);
    // Decode no more than could be shown: the text may be megabytes.
    const int decoded = qMin(text.size(), maxChars * 4);
    const QString head = QString::fromUtf8(text.constData(), decoded);
    if (head.size() <= maxChars && decoded == text.size())
        return escaped(head, head.size());
    return escaped(head, qMin(head.size(), maxChars)) + QStringLiteral("...(%1 bytes)").arg(text.size());
}

QString simLogText(const std::string &text, int maxChars)
{
    return simLogText(QByteArray::fromRawData(text.data(), int(qMin<size_t>(text.size(), 0x7fffffff))), maxChars);
}
