// The device web login without a socket: credential encoding, the two
// forms, and which replies lead to which link (hostile paths included).

#include "devconfig/devweblogin.h"

#include <QtTest/QtTest>

class tst_DevWebLogin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void encoding_data();
    void encoding();
    void requestsCountTheBodyOnly();
    void replies_data();
    void replies();
    void linkTextIsEscaped();
};

void tst_DevWebLogin::encoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("empty") << QString() << QString();
    // "admin" -> "YWRtaW4=": 'Y' 89, 'W' 87, 'R' 82, 't' 116, 'a' 97, 'W' 87, '4' 52, '=' 61.
    QTest::newRow("admin") << QStringLiteral("admin") << QStringLiteral("910912917883902912947938");
    QTest::newRow("94 bytes: Base64 of 128 is refused") << QString(94, QLatin1Char('x')) << QString();
    QTest::newRow("93 bytes still encode") << QString(93, QLatin1Char('x')) << QStringLiteral("keep");
}

void tst_DevWebLogin::encoding()
{
    QFETCH(QString, text);
    QFETCH(QString, encoded);
    const QString result = devweblogin::encodeLoginText(text);
    if (encoded == QLatin1String("keep")) {
        QCOMPARE(result.size(), 124 * 3); // 124 Base64 characters, three digits each
        return;
    }
    QCOMPARE(result, encoded);
}

void tst_DevWebLogin::requestsCountTheBodyOnly()
{
    const QByteArray ajax = devweblogin::loginRequest(true, QStringLiteral("127.0.1.11:8080"), QStringLiteral("111"),
                                                      QString(), 2);
    QVERIFY(ajax.startsWith("POST /goform/WEB_UsrLoginAjaxProc HTTP/1.1\r\nHost:127.0.1.11:8080\r\n"));
    const QByteArray body = ajax.mid(ajax.indexOf("\r\n\r\n") + 4);
    QCOMPARE(body, QByteArray("User=111&Pwd=&LanguageParam=2"));
    QVERIFY(ajax.contains("Content-Length: " + QByteArray::number(body.size()) + "\r\n"));
    QVERIFY(ajax.contains("Referer: http://127.0.1.11:8080/asppage/common/login.asp?id=2&ret=1\r\n"));
    const QByteArray plain = devweblogin::loginRequest(false, QStringLiteral("h:80"), QStringLiteral("1"),
                                                       QStringLiteral("2"), 1);
    QVERIFY(plain.startsWith("POST /goform/WEB_UsrLoginProc HTTP/1.1\r\n"));
    QVERIFY(plain.endsWith("\r\n\r\nUserName=&Password=&LanguageParam=1&Usr=1&Pwd=2&languageType=1&languageType="));
}

void tst_DevWebLogin::replies_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("address");
    const QString base = QStringLiteral("http://127.0.1.11:8080");
    QTest::newRow("camera 13, path") << 13 << QByteArray("var szPath=../../asppage/main.asp\n") << int(devweblogin::Link::White)
                                     << base + QStringLiteral("/asppage/main.asp");
    QTest::newRow("camera 14, no path") << 14 << QByteArray("<html></html>") << int(devweblogin::Link::Coloured) << base;
    QTest::newRow("404 without path") << 1 << QByteArray("HTTP/1.1 404 Not Found\r\n") << int(devweblogin::Link::Coloured) << base;
    QTest::newRow("404 with path") << 13 << QByteArray("404 szPath=../../x\n") << int(devweblogin::Link::None) << QString();
    QTest::newRow("recorder, location") << 2 << QByteArray("HTTP/1.1 302 Found\r\nLocation: http://127.0.1.11:8080/main.asp\r\n\r\n")
                                        << int(devweblogin::Link::White) << base + QStringLiteral("/main.asp");
    QTest::newRow("recorder, relative location") << 5 << QByteArray("Location: /index.asp\r\n")
                                                 << int(devweblogin::Link::White) << base + QStringLiteral("/index.asp");
    QTest::newRow("recorder, no location") << 2 << QByteArray("HTTP/1.1 200 OK\r\n\r\n") << int(devweblogin::Link::None) << QString();
    QTest::newRow("location to another host") << 2 << QByteArray("Location: http://evil.example/\r\n") << int(devweblogin::Link::None) << QString();
    QTest::newRow("location to another port") << 3 << QByteArray("Location: http://127.0.1.11:22/\r\n") << int(devweblogin::Link::None) << QString();
    QTest::newRow("script location") << 10 << QByteArray("Location: javascript:alert(1)\r\n") << int(devweblogin::Link::None) << QString();
    QTest::newRow("protocol-relative location") << 10 << QByteArray("Location: //evil.example/x\r\n") << int(devweblogin::Link::None) << QString();
    QTest::newRow("path with a host") << 13 << QByteArray("szPath=../..//evil.example/x\n") << int(devweblogin::Link::None) << QString();
    QTest::newRow("path with a quote") << 13 << QByteArray("szPath=../../a\"onclick=x\n") << int(devweblogin::Link::None)
                                       << QString();
    QTest::newRow("other type") << 122 << QByteArray("anything") << int(devweblogin::Link::White) << base;
}

void tst_DevWebLogin::replies()
{
    QFETCH(int, type);
    QFETCH(QByteArray, reply);
    QFETCH(int, kind);
    QFETCH(QString, address);
    const devweblogin::Link link = devweblogin::linkForReply(type, reply, QStringLiteral("127.0.1.11"), 8080);
    QCOMPARE(int(link.kind), kind);
    QCOMPARE(link.address, address);
}

void tst_DevWebLogin::linkTextIsEscaped()
{
    devweblogin::Link link{devweblogin::Link::Coloured, QStringLiteral("http://h:1/a?b=1&c=\"2\"")};
    const QString html = devweblogin::linkHtml(link, QStringLiteral("#fff'><b>"), QStringLiteral("<i>Web</i>"));
    QVERIFY(html.startsWith(QStringLiteral("<a href=\"http://h:1/a?b=1&amp;c=&quot;2&quot;\"")));
    QVERIFY(!html.contains(QStringLiteral("<i>")));
    QVERIFY(!html.contains(QStringLiteral("'><b>")));
    QCOMPARE(html.count(QStringLiteral("<a ")), 1);
}

QTEST_APPLESS_MAIN(tst_DevWebLogin)
#include "tst_devweblogin.moc"
