#include "devconfig/devweblogin.h"

#include "dm/devicetypetable.h"

#include <QtCore/QUrl>

namespace devweblogin {

namespace {

// The login forms derive each digit group from this constant.
constexpr int kEncodeBase = 999;

QString baseAddress(const QString &ip, int port)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(ip);
    url.setPort(port);
    return url.toString();
}

// A path from the reply, taken only when it stays on the device.
QString followPath(const QString &ip, int port, const QString &path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QUrl base(baseAddress(ip, port) + QLatin1Char('/'));
    const QUrl given(trimmed, QUrl::StrictMode);
    if (!given.isValid())
        return {};
    if (given.isRelative()) {
        if (trimmed.startsWith(QLatin1String("//")))
            return {}; // a host of its own
        const QUrl resolved = base.resolved(given);
        return resolved.toString();
    }
    const QString scheme = given.scheme().toLower();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || given.host() != ip
        || given.port(scheme == QLatin1String("https") ? 443 : 80) != port || !given.userInfo().isEmpty())
        return {};
    return given.toString();
}

} // namespace

QString encodeLoginText(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    if (bytes.isEmpty())
        return {};
    const QByteArray b64 = bytes.toBase64();
    if (b64.size() >= 128)
        return {};
    QString out;
    out.reserve(b64.size() * 3);
    for (const char c : b64)
        out += QStringLiteral("%1").arg(kEncodeBase - int(uchar(c)), 3, 10, QLatin1Char('0'));
    return out;
}

QByteArray loginRequest(bool ajax, const QString &host, const QString &encodedUser, const QString &encodedPassword,
                        int languageValue)
{
    const QString lang = QString::number(languageValue);
    const QString body = ajax ? QString(QStringLiteral("User=") + encodedUser + QStringLiteral("&Pwd=") + encodedPassword
                                        + QStringLiteral("&LanguageParam=") + lang)
                              : QString(QStringLiteral("UserName=&Password=&LanguageParam=") + lang + QStringLiteral("&Usr=")
                                        + encodedUser + QStringLiteral("&Pwd=") + encodedPassword
                                        + QStringLiteral("&languageType=") + lang + QStringLiteral("&languageType="));
    QString text = ajax ? QStringLiteral("POST /goform/WEB_UsrLoginAjaxProc HTTP/1.1\r\n")
                        : QStringLiteral("POST /goform/WEB_UsrLoginProc HTTP/1.1\r\n");
    text += QStringLiteral("Host:") + host + QStringLiteral("\r\n");
    text += QStringLiteral("Connection: keep-alive\r\n");
    text += QStringLiteral("Content-Length: ") + QString::number(body.size()) + QStringLiteral("\r\n");
    text += QStringLiteral("Referer: http://") + host + QStringLiteral("/asppage/common/login.asp?id=2&ret=1\r\n");
    text += QStringLiteral("\r\n");
    text += body;
    return text.toUtf8();
}

Link linkForReply(int deviceTypeId, const QByteArray &reply, const QString &ip, int port)
{
    const QString text = QString::fromUtf8(reply);
    QString path;
    const int pathAt = text.indexOf(QLatin1String("szPath=../.."));
    if (pathAt >= 0) {
        const int start = pathAt + 12;
        const int end = text.indexOf(QLatin1Char('\n'), start);
        if (end >= 0)
            path = text.mid(start, end - start).trimmed();
    }
    QString location;
    const int locationAt = text.indexOf(QLatin1String("Location: "));
    if (locationAt >= 0) {
        const int start = locationAt + 10;
        const int end = text.indexOf(QLatin1String("\r\n"), start);
        if (end >= 0)
            location = text.mid(start, end - start);
    }
    const QString base = baseAddress(ip, port);
    Link link;
    if (reply.contains("404")) {
        if (path.isEmpty())
            link = {Link::Coloured, base};
        return link;
    }
    switch (DeviceTypeTable::facts(deviceTypeId).webLogin) {
    case DeviceWebLogin::Redirect: {
        const QString target = followPath(ip, port, location);
        if (!target.isEmpty())
            link = {Link::White, target};
        break;
    }
    case DeviceWebLogin::Script:
        if (!path.isEmpty()) {
            const QString target = followPath(ip, port, path.startsWith(QLatin1Char('/')) ? path : QString(QLatin1Char('/') + path));
            if (!target.isEmpty())
                link = {Link::White, target};
        } else {
            link = {Link::Coloured, base};
        }
        break;
    case DeviceWebLogin::Page:
        link = {Link::White, base};
        break;
    }
    return link;
}

QString linkHtml(const Link &link, const QString &colour, const QString &text)
{
    if (link.kind == Link::None)
        return {};
    // No font size of its own: the link takes the label's, that of the panel.
    const QString style = link.kind == Link::White
            ? QStringLiteral("color: white; text-decoration: none; font-style:normal;")
            : QString(QStringLiteral("color:") + colour.toHtmlEscaped()
                      + QStringLiteral("; text-decoration: none; font-style:normal;"));
    // One anchor: a second, empty one inside would take the click.
    return QStringLiteral("<a href=\"") + link.address.toHtmlEscaped() + QStringLiteral("\" style='") + style
           + QStringLiteral("'>") + text.toHtmlEscaped() + QStringLiteral("</a>");
}

} // namespace devweblogin
