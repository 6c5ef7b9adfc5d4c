#include "ai/sync/syncstatetext.h"

#include "clientlib/i18n/applanguagetr.h"

#include <QtCore/QStringList>

namespace syncstate {

namespace {
QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}
} // namespace

QString stateIcon(int state)
{
    switch (state) {
    case 1:
        return QStringLiteral(":/images/home/charts/deviceState/deviceState_02.png");
    case 3:
        return QStringLiteral(":/images/home/charts/deviceState/deviceState_01.png");
    case 4:
    case 5:
    case 7:
    case 8:
        return QStringLiteral(":/images/home/charts/deviceState/deviceState_03.png");
    case 6:
        return QStringLiteral(":/images/home/charts/deviceState/deviceState_04.png");
    default:
        return QString();
    }
}

StateText syncStateText(int state, const QString &detail, bool rich)
{
    StateText out;
    const QString &shown = detail;
    switch (state) {
    case 1:
        out.text = tr_("TK_SyncWaiting");
        break;
    case 3:
        out.text = tr_("TK_Syncing") + QLatin1Char('(') + shown + QStringLiteral("%)...");
        break;
    case 4:
        out.text = tr_("TK_SyncAbnormal") + shown + tr_("TK_SyncAgain");
        break;
    case 5:
        out.text = tr_("TK_SyncFail") + QLatin1Char('(') + tr_("TK_DcviceOffline") + QLatin1Char(')');
        out.failed = true;
        break;
    case 6:
        out.text = tr_("TK_SyncFinish");
        break;
    case 7:
        out.text = tr_("TK_SyncFail");
        out.failed = true;
        break;
    case 8:
        out.text = tr_("TK_SyncFail") + QLatin1Char('(') + tr_("TK_UnclearPicture") + QLatin1Char(')');
        out.failed = true;
        break;
    default:
        return out;
    }
    if (rich) {
        // The detail is the server's text: escaped with the rest, it stays text.
        out.text = QStringLiteral("<html><img src=%1/><font size= \"3\">&nbsp;%3</font></html>")
                           .arg(stateIcon(state), out.text.toHtmlEscaped());
    }
    return out;
}

QString groupText(bool facePanel, const std::vector<std::string> &names, bool translateDefault)
{
    if (facePanel)
        return tr_("TK_WhiteName");
    QStringList parts;
    for (const std::string &n : names) {
        const QString name = QString::fromStdString(n);
        parts << (translateDefault && name == QLatin1String("TK_DefaultLib") ? tr_("TK_DefaultLib") : name);
    }
    return parts.join(QLatin1Char(','));
}

QString failReasonText(int reason)
{
    switch (reason) {
    case 1:
        return tr_("TK_DcviceOffline");
    case 2:
        return tr_("TK_UnclearPicture");
    case 3:
        return tr_("TK_PixmapNoExist");
    case 4:
        return tr_("TK_ExceedMaxNumArchive");
    case 999:
        return tr_("TK_UnknownError");
    default:
        return QString();
    }
}

bool isPictureReason(int reason)
{
    return reason == 2 || reason == 3;
}

std::pair<int, int> clampPanelPage(int page, int size)
{
    constexpr int kMax = 50;
    if (page < 1)
        return {1, kMax};
    // A size the server cannot serve (none, or more than 50) is 50.
    return {page, size < 1 || size > kMax ? kMax : size};
}

} // namespace syncstate
