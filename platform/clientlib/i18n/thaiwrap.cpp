/*
 * Reads the login language from the settings and, independently of it, spaces out a text.
 */
#include "clientlib/i18n/thaiwrap.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"

namespace thaiwrap {

namespace {
// LanguageID of Thai in the login settings.
constexpr int kThaiLanguageId = 120;
} // namespace

bool isThai()
{
    return AppConfigHelper::instance()->getLoginConfig().LanguageID == kThaiLanguageId;
}

QString withBlanksEvery(QString text, int step)
{
    if (step <= 0)
        return text;
    // The length is read again after each insert: 10 characters with step 5 get blanks at 5 and
    // 10.
    for (int k = 1; k < text.length() / step + 1; ++k)
        text.insert(step * k, QLatin1Char(' '));
    return text;
}

} // namespace thaiwrap
