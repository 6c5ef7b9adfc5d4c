#pragma once

// The mail editor's text rules without widgets: recipient lists typed as
// text, and the rich text that shows element tokens highlighted.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace MailStrategyText {

// At most this many addresses in a recipient text.
constexpr int kMaxRecipients = 100;

// Whether one address is acceptable: the whole text matches, nothing trimmed.
bool isAddress(const QString &text);

// The recipient text split at ";": the parts that are addresses, in order;
// other parts (empty, blanks, malformed) are dropped. tooMany is set, and
// nothing answered, when the text has more than kMaxRecipients + 1 parts.
QStringList parseRecipients(const QString &text, bool *tooMany);

// The editor's rich text for plain text: escaped, each token "[[name]]" of
// a listed element name wrapped once in an orange mark, line breaks as
// "<br />" when lineBreaks (else dropped, as a subject has none).
QString highlightFields(const QString &plain, const QStringList &elementNames, bool lineBreaks);

} // namespace MailStrategyText
