#pragma once

#include "plugins/thermalpluginpage.h"

#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtCore/QVector>

#include <memory>
#include <vector>

class PatrolReadingModel;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;
class TelvarThermalPatrolPlan;
class TelvarThermalPatrolStop;
class ThermalPatrolRun;
class VideoSubWin;

// The thermal patrol page (page 56): for each thermal camera that turns, the
// operator's patrol plan (the presets visited in order, the dwell at each
// and the areas read there), kept on the server per user and camera; the
// patrol started and stopped here turns the camera from stop to stop,
// reads the areas at each and lists the readings, newest first, with those
// of earlier patrols of the camera below them. Readings over an area's alarm
// raise the camera's over-temperature alarm on the server.
class ThermalPatrolWidget : public ThermalPluginPage
{
    Q_OBJECT
public:
    explicit ThermalPatrolWidget(QWidget *parent = nullptr);
    ~ThermalPatrolWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void releaseResource() override;

    // The cameras offered, by thermal channel id, in the combo box's order.
    QVector<int> cameras() const;
    // Shows a camera's plan, presets, areas, video and readings; false for a
    // camera not offered or while a patrol runs.
    bool selectCamera(int channelId);
    int currentCamera() const { return m_channelId; }
    // The stops as the table holds them now.
    std::vector<TelvarThermalPatrolStop> stops() const;
    void setStops(const std::vector<TelvarThermalPatrolStop> &stops);
    ThermalPatrolRun *run() const { return m_run; }
    PatrolReadingModel *readings() const { return m_readings; }

Q_SIGNALS:
    // Every camera has answered whether it can patrol.
    void camerasListed();
    // The camera's plan, presets and areas are shown.
    void cameraLoaded(int channelId);
    void planSaved(bool ok);

private:
    void probeCameras();
    void addStopRow(const TelvarThermalPatrolStop &stop);
    void fillAreaChoice(int row, const std::vector<int> &ticked);
    void askPresets();
    void partLoaded(int channelId);
    void askAreas();
    void askReadings();
    void savePlan();
    void startPatrol();
    void updateButtons();
    void showStatus();

    QComboBox *m_cameraBox = nullptr;
    VideoSubWin *m_video = nullptr;
    QTableWidget *m_stops = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_stop = nullptr;
    QLabel *m_status = nullptr;
    QTableView *m_readingView = nullptr;
    PatrolReadingModel *m_readings = nullptr;
    ThermalPatrolRun *m_run = nullptr;
    // Each camera's plan as the server answered it, by thermal channel id.
    QMap<int, std::shared_ptr<TelvarThermalPatrolPlan>> m_plans;
    QVector<QPair<int, QString>> m_presets; // id, name
    QVector<QPair<int, QString>> m_areas;   // id, name
    int m_channelId = 0;
    int m_probesLeft = 0;
    bool m_probed = false; // every camera has answered
    int m_pendingLoads = 0;
};
