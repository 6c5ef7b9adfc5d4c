#pragma once

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/pageparams.h"
#include "dm/userrecords.h"
#include "message/orgamessages.h"

#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QVector>

class About;
class AuthUserInfoWidget;
class QAction;
class QTimer;
class RecordDownloader;
class LockScreen;
class ModifyPwd;
class QLabel;
class QDropEvent;
class RecordInfoBySegment;
class LocalSettings;
class TabWidget;
class TrayIcon;
class ZNMessageDialog;
class ZNSystem;
class FormTitleWidget;
struct NavigationWidgetInfo;

namespace Ui { class NavigationWidget; }

// One top-level window of the signed-in operator: a frameless window with the
// title bar above the page tabs. Exactly one window carries the main flag: it
// owns the tray icon, answers the server's logout notices with a count-down
// and runs the program's quit. Every window handles its own maximise,
// restore, move and close, its hot keys and operation menu, and relays page
// requests and tab drags between its tab widget and the window manager.
using ST_MSGOperationInfo = TelvarUserOperateNotifyMessage;

class NavigationWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit NavigationWidget(QWidget *parent = nullptr);
    ~NavigationWidget() override;

    // For the window manager (before initForm: main flag and window state).
    void setMainFlag(const NavigationWidgetInfo &info);
    bool mainFlag() const { return m_bMainFlag; }
    void setWndState(int state);
    int wndState() const { return m_nWndState; }
    void getWindowInfo(NavigationWidgetInfo &info);
    void restorePreviews(const QVector<PREVIEWCONFIGPARAM> &previews);
    TabWidget *getTabWidget() const;
    FormTitleWidget *getTitleWidget() const;
    bool findNewPageTab(int &index);
    int activatePage(const int &id, ParamMap params, const PREVIEWCONFIGPARAM &preview);
    void openInNewPageTab(const int &id, int &instance, const PREVIEWCONFIGPARAM &preview, ParamMap params);
    void addNewTab(const int &id, int &instance, const PREVIEWCONFIGPARAM &preview, ParamMap params);
    int getTabCount() const;
    void getPreviewWindows(int &count, QVector<QPair<int, int>> &windows);
    void moveTabFrom(const int &index, NavigationWidget *source);
    bool hasTabsAfterDrag();
    bool handleTabDrop(QDropEvent *event);

    // Asks the server once per process whether its version is the client's;
    // the answer comes later, and a failed one is asked again at the next
    // showing of a window.
    void checkServerVersion();
    // Tests only: the next check asks the server again.
    static void resetServerVersionCheck();

    // The quit ends the process at the latest this long after it started,
    // whether or not the log manager confirmed the logout (ms).
    static constexpr int kQuitWaitMs = 3000;
    // Tests shorten the wait; 0 or less restores kQuitWaitMs.
    static void setQuitWaitMs(int ms);

    // Id of the logout count-down's 1 s timer; 0 while no count-down runs.
    int logoutTimerId() const { return m_nLogoutTimer; }
    // 1 while the alarm-sound key last silenced the alarms (and at start), else 0.
    int alarmSoundFlag() const { return m_nAlarmSound; }

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void shortcutClose() override;

public Q_SLOTS:
    void slot_minimum();
    void slot_close();
    void slot_showWindow();
    void slot_starDrag(const int &p_nIndex);
    void slot_endDrag(const int &p_nIndex, const QPoint &p_pos);
    void slot_appQuitAction();
    void slot_clickedItem(const int &id, const PreviewConfigParam &p_previewParam = PreviewConfigParam());
    void slot_gotoFunctionCard(FunctionWidget functionId, ParamMap params);
    void slot_newTab();
    void slot_alarmLampClicked();
    void slot_OperateClicked();
    void slot_downloadClicked();
    void slot_SettingClicked();
    void slot_maximize();
    void slot_moveDistance(QPoint globalPos, QPoint distance);
    void slotLogoutNotifyReceived(int reason);
    void slot_showDownloadWnd(const QVector<RecordInfoBySegment> &p_vecRecordInfo);
    void slot_download(const QString &p_strChannelUid, const QString &p_strBeginTime,
                       const QString p_strEndTime, const int &p_nStramId);
    void slot_SwitchAct();
    void slot_SwitchAppTranslation();
    void slot_About();
    void slot_Help();
    void slot_Lockscreen();
    void slot_ModifyPwd();
    void slotShowModifySuccess();
    void slotEnterUserWidget();
    void slotLeaveUserWidget();
    void slotEnterSystemWidget();
    void slotLeaveSystemWidget();
    void slot_userOperateNotify(ST_MSGOperationInfo p_objOperationInfo);
    void slotSavedSysconfig();

Q_SIGNALS:
    void starDrag(const int &index, NavigationWidget *window);
    void endDrag(const int &index, const QPoint &pos, NavigationWidget *window);
    void closeWnd(NavigationWidget *window);
    void clickedItem(const int &id, NavigationWidget *window, const PreviewConfigParam &preview, ParamMap params);
    void newTab(NavigationWidget *window);
    void closePreviewWindow(const int &instance, const int &id);
    void moveNavigatiomWidget();
    void fullScreen();
    void snapshoot();
    void ctrlRecord();
    void download(const QVector<RecordInfoBySegment> &records);
    void download(const QString &channelUid, const QString &beginTime, const QString &endTime,
                  const int &streamId);
    void saveAllConfigParam();
    void clickDevConfig(const int &id, ParamMap params);

private Q_SLOTS:
    void slot_loginoutFinished();

protected:
    bool event(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void finishQuit();
    // The user panel's text: role, user, login time and server, once the role is known.
    void showUserPanelText();
    void toggleAlarmSound();
    void switchAppTranslation(const QAction *action);
    void openSettings();

    Ui::NavigationWidget *ui = nullptr;
    ZNSystem *m_system = nullptr;
    ModifyPwd *m_modifyPwd = nullptr;
    LockScreen *m_lockScreen = nullptr;
    About *m_about = nullptr;
    // The record download window, from its area; it may belong to another
    // window (one serves the process), hence the guard.
    RecordDownloader *m_downloader = nullptr;
    QPointer<QWidget> m_downloaderWidget;
    // The local settings dialog, from its area (one per window).
    LocalSettings *m_settings = nullptr;
    QPointer<QWidget> m_settingsWidget;
    TrayIcon *m_trayIcon = nullptr;
    int m_nWndState = 1;
    bool m_bMainFlag = false;
    bool m_bQuitting = false;
    ZNMessageDialog *m_messageDialog = nullptr;
    QString m_strLogoutText;
    int m_nLogoutTimer = 0;
    int m_nCountDown = 0;
    QLabel *m_userLabel = nullptr;
    TelvarRole m_role;
    QString m_strRoleName;
    QString m_strLoginTime;
    TelvarUser m_user;
    QVector<QPair<int, QString>> m_languages; // language id, display name
    ZNMessageDialog *m_versionDialog = nullptr;
    AuthUserInfoWidget *m_authDialog = nullptr; // asks the administrator's password first, where the edition says so
    int m_nAlarmSound = 1;
    // Ends the quit when the logout is not confirmed within kQuitWaitMs.
    QTimer *m_quitTimer = nullptr;
    bool m_bQuitEnded = false;
};
