#pragma once

// The attendance live view (page 39): the attendance points the session
// sees (camera, groups, on or off) and today's count of each group beside a
// live player of 1, 4 or 9 windows, and today's punches at those points,
// newest first (AttendancePunchModel), new ones as the server tells of them.
// A point's double click plays its camera in the selected window; the
// configuration button (for users with page 16) opens the selected point's
// camera (clickDevConfig, page 16 with "deviceUid").
//
// Its saved entry is the player's split and (channel, window) pairs; the
// entry restored at start-up (SavedPreviews::get(FunctionAttendancePreview, 0))
// is replayed on the first show, once, then consumed. Nothing waits on the
// network; a released page asks nothing more and takes no notice.

#include "plugins/previewpluginpage.h"

class AttendancePunchModel;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class ST_MSGAttendanceLivePunch;
class TelvarGetAttendanceLiveViewResponseMessage;

class AttendancePreviewWidget : public PreviewPluginPage
{
    Q_OBJECT
public:
    // The longest the group figures wait to be read again after a punch, in ms.
    static constexpr int kFiguresDelayMs = 2000;
    static constexpr int kPunchPageSize = 100;

    explicit AttendancePreviewWidget(QWidget *parent = nullptr);
    ~AttendancePreviewWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void releaseResource() override;

    AttendancePunchModel *punches() const { return m_punches; }
    // Requests of this page still on their way.
    Q_INVOKABLE int pendingRequests() const;

public Q_SLOTS:
    // A punch just taken in (the manager's notice).
    void takePunch(const ST_MSGAttendanceLivePunch &punch);
    // Reads the points, the figures and the day's punches again.
    void reload();

Q_SIGNALS:
    void clickDevConfig(const int &id, ParamMap params);
    // The points and figures came (ok) or were refused.
    void viewLoaded(bool ok);
    // The day's punches came (ok) or were refused.
    void punchesLoaded(bool ok);
    // A notice's punch was added to the list (kept: the rows now kept).
    void punchAdded(int kept);

private:
    void askView();
    void askPunches();
    void showView(const TelvarGetAttendanceLiveViewResponseMessage &view);
    // The points' and groups' texts in the language now chosen.
    void retranslateLists();
    void playPoints();
    void playItem(QTreeWidgetItem *item);
    void openDeviceConfig();
    QString deviceUidOf(QTreeWidgetItem *item) const;
    QString today() const;

    QTreeWidget *m_points = nullptr;
    QTreeWidget *m_groups = nullptr;
    QPushButton *m_devConfig = nullptr;
    QLabel *m_pointsTitle = nullptr;
    QLabel *m_groupsTitle = nullptr;
    QLabel *m_punchesTitle = nullptr;
    QLabel *m_status = nullptr;
    QTableView *m_punchView = nullptr;
    AttendancePunchModel *m_punches = nullptr;
    QTimer *m_figuresTimer = nullptr;
    bool m_shownOnce = false;
    bool m_released = false;
    bool m_viewArrived = false;
};
