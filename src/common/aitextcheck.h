#pragma once

// The text rules of the face library dialogs.

#include <QtCore/QString>

// A required name or number: not blank (else emptyKey's text), none of the
// special characters and 1 to max characters. Failures are appended to errorText.
bool aiCheckRequiredText(const QString &text, const char *emptyKey, int max, QString &errorText);
// An optional text: blank, or 1 to max characters.
bool aiCheckOptionalText(const QString &text, int max, QString &errorText);
