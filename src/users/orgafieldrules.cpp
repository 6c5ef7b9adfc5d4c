#include "users/orgafieldrules.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/apptextvalidator.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QLineEdit>

namespace orgafieldrules {

namespace {

bool isPhoneNumberFormat(const QString &text, QString &message)
{
    static const QRegularExpression phone(QStringLiteral("^\\+?[0-9][0-9 ()-]*$"));
    if (phone.match(text).hasMatch())
        return true;
    message = AppLanguageTr::translate("TK_PhoneFormatError");
    return false;
}

} // namespace

bool verify(Field field, const QString &text, QString &errorText)
{
    if (text.isEmpty()) {
        if (field == Field::Name) {
            errorText += AppLanguageTr::translate("TK_NameEmpty");
            return false;
        }
        return true;
    }
    QString message;
    if (field != Field::Phone && APPTextValidator::isStringWithSpecialChar(text, message)) {
        errorText += message;
        return false;
    }
    const int min = field == Field::Address ? 1 : 0;
    const int max = field == Field::Address ? 50 : 20;
    if (!APPTextValidator::isStringLengthValid(text, message, min, max)) {
        errorText += message;
        return false;
    }
    if (field == Field::Phone && !isPhoneNumberFormat(text, message)) {
        errorText += message;
        return false;
    }
    return true;
}

bool Edits::verify(QLineEdit *edit, QString &errorText) const
{
    if (edit == name)
        return orgafieldrules::verify(Field::Name, edit->text(), errorText);
    if (edit == contact)
        return orgafieldrules::verify(Field::Contact, edit->text(), errorText);
    if (edit == phone)
        return orgafieldrules::verify(Field::Phone, edit->text(), errorText);
    if (edit == address)
        return orgafieldrules::verify(Field::Address, edit->text(), errorText);
    return true;
}

} // namespace orgafieldrules
