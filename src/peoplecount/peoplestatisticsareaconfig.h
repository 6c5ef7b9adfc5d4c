#pragma once

// Page 50: the people-counting areas. A list of areas on the left; for the
// area chosen its name and three tabs: the counting channels with their
// directions, flow prevention (maximum, alarms, mail, IO outputs, defence
// time) and the advanced parameters (calibration, clearings, IO-input
// linkage). Every request goes out through ClientRequest; the page reloads
// what it changed from the answers.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/zntabledata.h"
#include "dm/telvarenums.h"

#include <QtCore/QScopedPointer>

#include <memory>

class QListWidgetItem;
class TelvarClearRegionStatisticsStateNotificationMessage;
class TelvarDevice;
namespace Ui { class PeopleStatisticsAreaConfig; }

class PeopleStatisticsAreaConfig : public BaseWidget
{
    Q_OBJECT
public:
    explicit PeopleStatisticsAreaConfig(QWidget *parent = nullptr);
    ~PeopleStatisticsAreaConfig() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override {}
    void doAfterWidgetHide() override;

    int currentAreaId() const;
    QString currentAreaName() const;
    // Requests of the page, its dialogs and its IO rows still waiting for
    // their answer.
    int pendingRequests() const;

    void initAreaList();
    void resetForm();
    void queryAreaDevices(int areaId, int pageNum, int pageSize);
    // Every channel of the selected area for the IO-input rows' doors, when
    // the table's page does not hold them all.
    void queryAreaChannelList(int selection);

Q_SIGNALS:
    // A load of the selected area's three parts has ended (for tests).
    void areaLoaded();

private Q_SLOTS:
    void on_pushButtonAddArea_clicked();
    void on_pushButtonDefenceTime_clicked();
    void on_listWidgetArea_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void on_pushButtonAdd_clicked();
    void on_pushButtonDelete_clicked();
    void slotConfirmToDeleteDevs();
    void on_pushButtonNameApply_clicked();
    void on_pushButtonDelConfig_clicked();
    void on_pushButtonModifyDirection_clicked();
    void on_pushButtonTrafficControlApply_clicked();
    void on_pushButtonClearTimeApply_clicked();
    void on_pushButtonManualClear_clicked();
    void on_pushButtonClearServerData_clicked();
    void slotClearRegionStatisticsStateNotify(const TelvarClearRegionStatisticsStateNotificationMessage &notify);
    void slotOperatorButtonClicked(ZNOperatorType type, const QString &dataId);
    void on_tabWidget_currentChanged(int index);
    void slotDeviceInfoChanged(const TelvarDevice &device, TelvarOperatorType type);

private:
    class Private;
    QScopedPointer<Ui::PeopleStatisticsAreaConfig> ui;
    std::unique_ptr<Private> d;
};
