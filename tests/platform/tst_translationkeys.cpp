// Every "TK_..." key the code uses has an English text, and the tables are
// well-formed.

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "message/telvarerrorcode.h"

#include <QtCore/QDirIterator>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

class tst_TranslationKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyUsedKeyHasEnglishText();
    void fallbacks();
    void errorCodesHaveTexts();

private:
    static QJsonObject table(const QString &language);
};

QJsonObject tst_TranslationKeys::table(const QString &language)
{
    QFile file(QStringLiteral(KELVANE_SOURCE_DIR) + QStringLiteral("/resources/i18n/%1.json").arg(language));
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    return error.error == QJsonParseError::NoError ? doc.object() : QJsonObject();
}

void tst_TranslationKeys::everyUsedKeyHasEnglishText()
{
    const QString root = QStringLiteral(KELVANE_SOURCE_DIR);
    const QJsonObject english = table(QStringLiteral("en"));
    QVERIFY2(!english.isEmpty(), "resources/i18n/en.json is missing or not valid JSON");
    QVERIFY(!table(QStringLiteral("zh_CN")).isEmpty());

    // A key may hold hyphens between its words ("TK_Multi-targetRecognition")
    // and end in a bracketed part ("TK_TimeInterval(1 day)").
    const QRegularExpression key(QStringLiteral("\\bTK_[A-Za-z0-9_]+(?:-[A-Za-z0-9_]+)*(?:\\([A-Za-z0-9 -]+\\))?"));
    QStringList missing;
    for (const QString &dir : {QStringLiteral("src"), QStringLiteral("platform"), QStringLiteral("sim"),
                               QStringLiteral("resources/qss"), QStringLiteral("resources/config")}) {
        QDirIterator it(root + QLatin1Char('/') + dir, {QStringLiteral("*.cpp"), QStringLiteral("*.h"),
                                                        QStringLiteral("*.ui"), QStringLiteral("*.json"),
                                                        QStringLiteral("*.xml")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (auto m = key.globalMatch(text); m.hasNext();) {
                const QString k = m.next().captured();
                if (!english.contains(k) && !missing.contains(k))
                    missing << k + QStringLiteral(" (") + it.fileName() + QLatin1Char(')');
            }
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no English text for: ") + missing.join(QStringLiteral(", "))));
}

void tst_TranslationKeys::fallbacks()
{
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    QCOMPARE(AppLanguageTr::translate("TK_Login"), QString::fromUtf8("登录"));
    AppLanguageTr::setLanguage(QStringLiteral("xx"));
    QCOMPARE(AppLanguageTr::translate("TK_Login"), QStringLiteral("Login"));
    QCOMPARE(AppLanguageTr::translate("TK_NoSuchKeyAnywhere"), QStringLiteral("TK_NoSuchKeyAnywhere"));
    AppLanguageTr::setLanguage(QStringLiteral("en"));
}

void tst_TranslationKeys::errorCodesHaveTexts()
{
    for (int code : {int(TelvarError::Timeout), int(TelvarError::ConnectFailed), int(TelvarError::WrongUserOrPassword),
                     int(TelvarError::FileMissingOnServer), int(TelvarError::DeviceTypeDiffers)}) {
        const QString text = DAXErrorCodeTranslator::translate(code);
        QVERIFY2(!text.startsWith(QLatin1String("TK_")), qPrintable(text));
    }
    QVERIFY(DAXErrorCodeTranslator::translate(-777).contains(QLatin1String("-777")));
}

QTEST_GUILESS_MAIN(tst_TranslationKeys)
#include "tst_translationkeys.moc"
