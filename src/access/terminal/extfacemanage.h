#pragma once

#include "clientlib/widgets/basewidget.h"

class FaceManage;
class HistoricalRecord;
class QTabWidget;
class RealTimeEvent;

// Page 26: the face access terminals, as three tabs: their persons, their
// live punches and their punch history. Each tab loads and asks by itself.
class ExtFaceManage : public BaseWidget
{
    Q_OBJECT
public:
    explicit ExtFaceManage(QWidget *parent = nullptr);

    void retranslateUi() override;

    QTabWidget *tabWidget() const { return m_tabs; }
    FaceManage *personsTab() const { return m_persons; }
    RealTimeEvent *eventsTab() const { return m_events; }
    HistoricalRecord *historyTab() const { return m_history; }

private:
    QTabWidget *m_tabs;
    FaceManage *m_persons;
    RealTimeEvent *m_events;
    HistoricalRecord *m_history;
};
