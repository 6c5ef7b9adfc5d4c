// The secrets of the configuration (private/appconfighelper_p.h): stored
// enciphered with the installation's key, never in the clear.

#include "clientlib/config/private/appconfighelper_p.h"

#include "sdk/daxsdk.h"

#include <QtCore/QDebug>

namespace appconfigsecret {

bool sameServer(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

Secret classify(const QString &stored, QString *plain)
{
    plain->clear();
    if (stored.isEmpty())
        return Secret::Empty;
    const std::string text = stored.toStdString();
    const std::string deciphered = DAX_TransDecrypt(text);
    if (deciphered == text) {
        *plain = stored;
        return Secret::Clear;
    }
    if (deciphered.empty())
        return Secret::Foreign;
    *plain = QString::fromStdString(deciphered);
    return Secret::Token;
}

QString encipher(const QString &plain)
{
    return QString::fromStdString(DAX_TransEncrypt(plain.toStdString()));
}

QString decipherToken(const QString &token)
{
    return token.isEmpty() ? QString() : QString::fromStdString(DAX_TransDecrypt(token.toStdString()));
}

// The stored form of a password handed in by a caller: its own token when it
// is one of this installation, an enciphered copy of clear text, empty for a
// token that does not decipher. `previous` (a token of this installation or
// empty) is kept when it hides the same text, so an unchanged password is not
// a change.
QString storedToken(const QString &given, const QString &previous, const char *what)
{
    QString plain;
    const Secret form = classify(given, &plain);
    if (form == Secret::Empty)
        return QString();
    if (form == Secret::Foreign) {
        qWarning().noquote() << "AppConfigHelper:" << what << "does not decipher with this installation's key; stored as empty";
        return QString();
    }
    if (!previous.isEmpty() && decipherToken(previous) == plain)
        return previous;
    return form == Secret::Token ? given : encipher(plain);
}

// The file's text of a secret the record holds in the clear: the token
// already in the file while it hides the same text (so that an unchanged
// secret leaves the file unchanged), else a new one.
QString tokenFor(const QString &plain, const QString &inFile)
{
    if (plain.isEmpty())
        return QString();
    QString filePlain;
    if (classify(inFile, &filePlain) == Secret::Token && filePlain == plain)
        return inFile;
    return encipher(plain);
}

} // namespace appconfigsecret
