#pragma once

// The field rules of an organisation (page form and editor dialog alike).

#include <QtCore/QString>

class QLineEdit;

namespace orgafieldrules {

enum class Field { Name, Contact, Phone, Address };

// True when the text may be stored; the failing rule's text is appended to
// errorText.
bool verify(Field field, const QString &text, QString &errorText);

// The four fields of an organisation form.
struct Edits
{
    QLineEdit *name = nullptr;
    QLineEdit *contact = nullptr;
    QLineEdit *phone = nullptr;
    QLineEdit *address = nullptr;

    // The rule of the field edit is (true for any other edit).
    bool verify(QLineEdit *edit, QString &errorText) const;
};

} // namespace orgafieldrules
