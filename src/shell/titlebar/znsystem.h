#pragma once

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QMetaObject>

class QTimer;

namespace Ui {
class ZNSystem;
}

// The load panel the window shows while the pointer rests on the clock row's
// gauge: two round gauges with the CPU and the memory use. Refreshes every
// 1.5 s, only while it is visible.
class ZNSystem : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZNSystem(QWidget *parent = nullptr);
    ~ZNSystem() override;

    void initForm() override;
    // The gauges' titles are translated at every refresh.
    void retranslateUi() override {}
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;

public Q_SLOTS:
    // Reads the figures once into the gauges. A memory total of 0 (no figure)
    // leaves the memory gauge as it was.
    void slotGetSys();

private:
    Ui::ZNSystem *ui;
    bool m_bConnected = false;
    QMetaObject::Connection m_timerConnection;
    QTimer *m_timer;
};
