#pragma once

// The AI recognition page (page 23): the analysed cameras' tree beside a
// live player of 1, 4 or 9 windows, and the targets the cameras recognise
// now (pedestrians, vehicles) as cards, newest on top, at most 50, with a
// filter by kind; a chosen card's scene, its target boxed, and its
// attributes in the detail pane. The tree's configuration entry opens the
// camera's configuration (the button under it, for users with page 16:
// clickDevConfig, page 16 with "deviceUid").
//
// Targets come from DAXClientAITargetManager; a card is added once its
// picture has come from the target's analysis server into the snapshot
// cache (a placeholder when it failed). A target whose picture path leads
// out of the cache, or whose server is unknown, is dropped and logged.
//
// Its saved entry is the player's split and (channel, window) pairs; the
// entry restored at start-up (SavedPreviews::get(FunctionAIRecognition, 0))
// is replayed on the first show, once, then consumed.

#include "plugins/intelligentpreview/models/targetlistmodel.h"
#include "plugins/previewpluginpage.h"

#include <QtCore/QPointer>

class AIDeviceWidget;
class QComboBox;
class QLabel;
class QListView;
class QModelIndex;
class QPushButton;
class QTimer;
class TargetScene;
class TelvarSnapRetrieval;

class IntelligentPreviewWidget : public PreviewPluginPage
{
    Q_OBJECT
public:
    // The longest a card whose picture came waits to be shown, in ms.
    static constexpr int kAddIntervalMs = 200;

    explicit IntelligentPreviewWidget(QWidget *parent = nullptr);
    ~IntelligentPreviewWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void releaseResource() override;

    TargetListModel *targets() const { return m_targets; }
    // Card and scene pictures still on their way, and cards waiting to be added.
    Q_INVOKABLE int pendingPictures() const;

public Q_SLOTS:
    // A target recognised now (the manager's notice).
    void takeTarget(const TelvarSnapRetrieval &snap);

Q_SIGNALS:
    void clickDevConfig(const int &id, ParamMap params);
    // Cards were added (the targets kept, shown or not).
    void targetAdded(int kept);
    // The detail pane shows the chosen card's scene (false: it did not come).
    void sceneShown(bool ok);

private:
    void playFirstCameras();
    void showDetail(const QModelIndex &index);
    // The device of the tree's current node; empty when none.
    QString currentDeviceUid() const;
    void openDeviceConfig();

    AIDeviceWidget *m_tree = nullptr;
    QPushButton *m_devConfig = nullptr;
    QLabel *m_listTitle = nullptr;
    QComboBox *m_kind = nullptr;
    QListView *m_list = nullptr;
    TargetListModel *m_targets = nullptr;
    QLabel *m_detailTitle = nullptr;
    TargetScene *m_scene = nullptr;
    QLabel *m_detail = nullptr;
    QObject *m_sceneContext = nullptr;
    // Targets whose pictures came, added together at the next turn of the
    // timer, so that the list lays out and paints once for several.
    QList<LiveTarget> m_arrived;
    QTimer *m_addTimer = nullptr;
    bool m_shownOnce = false;
    bool m_released = false;
};
