// NavigationWidget's requests: record downloads, pages asked for by the
// other pages and by notices, tab drags and the small dialogs.

#include "shell/window/navigationwidget.h"

#include "clientlib/config/appconfigrecords.h"
#include "common/authuserinfowidget.h"
#include "ui_navigationwidget.h"

#include "clientlib/core/clientrequest.h"
#include "shell/shelllogkinds.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/daxclientoemmanager.h"
#include "clientlib/users/cudaxclientusermanager.h"
#include "clientlib/core/qsystem.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/playback/recordqueryinfo.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "shell/dialogs/about.h"
#include "shell/pageapi/localsettings.h"
#include "shell/pageapi/recorddownloads.h"
#include "shell/pageapi/serviceregistry.h"
#include "shell/dialogs/lockscreen.h"
#include "shell/dialogs/modifypwd.h"
#include "shell/tabs/tabbar.h"
#include "shell/tabs/pageregistry.h"
#include "shell/tabs/tabwidget.h"
#include "shell/titlebar/formtitlewidget.h"
#include "shell/titlebar/znsystem.h"
#include "shell/window/framelesshelper.h"
#include "shell/window/navigationwidgetinfo.h"
#include "shell/window/trayicon.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QCursor>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <functional>

namespace {

// The live view's split code for a pushed layout of n channels.
int splitModeForChannels(int n)
{
    // The codes do not grow with the number of channels, so they are looked up step by step, each
    // limit being the largest count its code takes. 3 channels give 1, 9 give 5, 10 give 6 and 20
    // give 10. Zero or one channel gives 0, and so does a count above 64.
    if (n <= 1)
        return 0;
    if (n == 2)
        return 12;
    if (n <= 4)
        return 1;
    if (n <= 6)
        return 2;
    if (n <= 8)
        return 4;
    if (n == 9)
        return 5;
    if (n <= 16)
        return 6;
    if (n <= 25)
        return 10;
    if (n <= 32)
        return 7;
    if (n <= 36)
        return 11;
    if (n <= 64)
        return 8;
    return 0;
}

} // namespace

// ---- record downloads ------------------------------------------------------

void NavigationWidget::slot_downloadClicked()
{
    // initForm() leaves m_downloaderWidget null when no service makes a download window; then only
    // a tip appears.
    if (!m_downloaderWidget) {
        setTips(AppLanguageTr::translate("TK_FeatureNotAvailableYet"), 1);
        return;
    }
    m_downloader->showWindow();
}

// Takes over record segments chosen on a page. m_downloader is cleared when there is no widget, so
// the tests below cannot reach a downloader without its window. The signal at the end goes out
// with or without a downloader.
void NavigationWidget::slot_showDownloadWnd(const QVector<RecordInfoBySegment> &p_vecRecordInfo)
{
    // The setting true means: new downloads do not raise the window.
    if (!m_downloaderWidget)
        m_downloader = nullptr;
    if (m_downloader && !AppConfigHelper::instance()->getPopupBackupWnd())
        m_downloader->showWindow();
    if (m_downloader)
        m_downloader->downloadSegments(p_vecRecordInfo);
    Q_EMIT download(p_vecRecordInfo);
}

// Follows the same path as slot_showDownloadWnd(), but for one channel and a time span instead of
// ready segments. The window is shown first, if the setting lets it, and then gets the job.
void NavigationWidget::slot_download(const QString &p_strChannelUid, const QString &p_strBeginTime,
                                     const QString p_strEndTime, const int &p_nStramId)
{
    if (!m_downloaderWidget)
        m_downloader = nullptr;
    if (m_downloader && !AppConfigHelper::instance()->getPopupBackupWnd())
        m_downloader->showWindow();
    if (m_downloader)
        m_downloader->downloadSpan(p_strChannelUid, p_strBeginTime, p_strEndTime, p_nStramId);
    Q_EMIT download(p_strChannelUid, p_strBeginTime, p_strEndTime, p_nStramId);
}

// ---- page requests ---------------------------------------------------------

void NavigationWidget::slot_clickedItem(const int &id, const PreviewConfigParam &p_previewParam)
{
    // No tab is opened here: the signal names the page and this window, and tabs are changed
    // through activatePage(), openInNewPageTab() and addNewTab(). A negative id stands for no page
    // and is dropped.
    if (id >= 0)
        Q_EMIT clickedItem(id, this, p_previewParam, ParamMap());
}

void NavigationWidget::slot_gotoFunctionCard(FunctionWidget functionId, ParamMap params)
{
    // Passes the caller's parameters with a default preview entry, the reverse of
    // slot_clickedItem(), which passes the entry and empty parameters.
    Q_EMIT clickedItem(functionId, this, PreviewConfigParam(), params);
}

void NavigationWidget::slot_newTab()
{
    Q_EMIT newTab(this);
}

void NavigationWidget::slot_alarmLampClicked()
{
    slot_clickedItem(FunctionRealtimeAlarm);
}

// The window adds itself to the signal, so the receiver can tell which window the tab comes from.
void NavigationWidget::slot_starDrag(const int &p_nIndex)
{
    if (p_nIndex >= 0)
        Q_EMIT starDrag(p_nIndex, this);
}

void NavigationWidget::slot_endDrag(const int &p_nIndex, const QPoint &p_pos)
{
    if (p_nIndex >= 0 && p_pos.x() >= 0 && p_pos.y() >= 0)
        Q_EMIT endDrag(p_nIndex, p_pos, this);
}

// Turns a pushed operation into a request for the live view. The signal of the client reaches
// every window, so only the main one acts; otherwise each open window would ask for the page.
// Types other than 1 and 2 are ignored.
void NavigationWidget::slot_userOperateNotify(ST_MSGOperationInfo p_objOperationInfo)
{
    const int type = p_objOperationInfo.get_operation_type();
    if (!m_bMainFlag || (type != 1 && type != 2))
        return;
    PREVIEWCONFIGPARAM entry;
    entry.uuid = QStringLiteral("1");
    entry.layoutId = QStringLiteral("-1");
    // Windows are numbered from 1 in the order of the list: channels 7, 9 and 12 become (7,1),
    // (9,2) and (12,3), and three entries give layoutMode "1". An empty list leaves layoutInfo
    // empty and gives "0".
    int window = 0;
    for (int channelId : p_objOperationInfo.get_channel_ids())
        entry.layoutInfo.append(qMakePair(channelId, ++window));
    entry.layoutMode = QString::number(splitModeForChannels(entry.layoutInfo.size()));
    entry.openMode = 1;
    entry.openArg = p_objOperationInfo.get_operation_arg();
    // Type 1 asks for a new page; type 2 leaves this false.
    entry.openNewPage = type == 1;
    Q_EMIT clickedItem(FunctionLiveView, this, entry, ParamMap());
}

// ---- small dialogs ---------------------------------------------------------

void NavigationWidget::slot_About()
{
    // Centred on this window by the program itself: there may be no window
    // manager to place it.
    if (m_about)
        m_about->showZNDialog();
}

// Reached from the hot key, the operation menu and the tabs. While this dialog is visible,
// slot_close() does not offer to quit.
void NavigationWidget::slot_Lockscreen()
{
    if (m_lockScreen)
        m_lockScreen->showZNDialog();
}

// A successful change comes back through signalModifySuccess, which initForm() connects to
// slotShowModifySuccess().
void NavigationWidget::slot_ModifyPwd()
{
    if (m_modifyPwd)
        m_modifyPwd->showZNDialog();
}

void NavigationWidget::slotShowModifySuccess()
{
    setTips(AppLanguageTr::translate("TK_ModifyPwdSuccess"), 1);
}

// Runs through the onSaved() callback that initForm() hands to the settings service.
void NavigationWidget::slotSavedSysconfig()
{
    setTips(AppLanguageTr::translate("TK_SaveSuccess"), 1);
}
