#pragma once

// Today's snapshots of the dashboard's organisation by kind, each under its
// picture: persons, licence plates, cars and persons on cycles.

#include "clientlib/widgets/basewidget.h"

class QLabel;
class ST_MSGCenterDetectionDevAndSnapStatistics;

class SnapStatistics : public BaseWidget
{
    Q_OBJECT
public:
    explicit SnapStatistics(QWidget *parent = nullptr);

    void retranslateUi() override;
    void initForm() override { retranslateUi(); }
    void setStatisticsData(const ST_MSGCenterDetectionDevAndSnapStatistics &statistics);

private:
    QLabel *m_title = nullptr;
    QLabel *m_person = nullptr;
    QLabel *m_plate = nullptr;
    QLabel *m_car = nullptr;
    QLabel *m_personCar = nullptr;
};
