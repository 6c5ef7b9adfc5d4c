#include "clientlib/i18n/daxerrorcodetranslator.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/errorkeytable.h"

QString DAXErrorCodeTranslator::errorKey(int code)
{
    // The rows come from every area's codes (message/telvarerrorcode.h and
    // message/<area>errors.h), gathered by the build.
    for (const ErrorKeyRow &row : kErrorKeys) {
        if (row.code == code)
            return QString::fromLatin1(row.key);
    }
    return QStringLiteral("TK_OperationFailed");
}

QString DAXErrorCodeTranslator::translate(int code)
{
    const QString key = errorKey(code);
    QString text = AppLanguageTr::translate(key);
    if (key == QLatin1String("TK_OperationFailed"))
        text += QStringLiteral(" (%1)").arg(code);
    return text;
}
