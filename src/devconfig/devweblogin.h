#pragma once

// The login to a device's own web server, without widgets: the form the
// device expects, the encoding of its credentials, and the link a reply
// leads to. FormDevConfigWidget sends and reads on its socket; tests call
// these directly.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace devweblogin {

// Base64 of the Latin-1 bytes, each Base64 character as three decimal
// digits (999 minus its code). Empty for an empty text and for texts whose
// Base64 form has 128 characters or more, which the devices' forms refuse.
QString encodeLoginText(const QString &text);

// The AJAX form (User, Pwd) or the plain form (Usr, Pwd): request line,
// "Host:" without a blank, Referer, Content-Length of the body alone.
QByteArray loginRequest(bool ajax, const QString &host, const QString &encodedUser, const QString &encodedPassword,
                        int languageValue);

// What a reply leads to.
struct Link
{
    enum Kind { None, White, Coloured };
    Kind kind = None;
    QString address; // http URL, already checked
};

// base: "http://ip:port". A "szPath" or "Location" is followed only when it
// is a relative path or an http(s) URL of the same host and port; anything
// else gives no link.
Link linkForReply(int deviceTypeId, const QByteArray &reply, const QString &ip, int port);

// The label's rich text for a link: address and key text HTML-escaped.
QString linkHtml(const Link &link, const QString &colour, const QString &text);

} // namespace devweblogin
