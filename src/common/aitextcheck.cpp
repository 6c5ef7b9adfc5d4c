/*
 * Checks the text typed into a dialog field and tells the caller why it was refused.
 */
#include "common/aitextcheck.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/apptextvalidator.h"

bool aiCheckRequiredText(const QString &text, const char *emptyKey, int max, QString &errorText)
{
    QString message;
    if (text.trimmed().isEmpty()) {
        errorText += AppLanguageTr::translate(emptyKey);
        return false;
    }
    // The || stops at the first failed check, so message holds one reason. The length is that of
    // the text as typed, with any spaces at its ends.
    if (APPTextValidator::isStringWithSpecialChar(text, message)
        || !APPTextValidator::isStringLengthValid(text, message, 1, max)) {
        errorText += message;
        return false;
    }
    return true;
}

bool aiCheckOptionalText(const QString &text, int max, QString &errorText)
{
    QString message;
    if (text.trimmed().isEmpty())
        return true;
    if (!APPTextValidator::isStringLengthValid(text, message, 1, max)) {
        errorText += message;
        return false;
    }
    return true;
}
