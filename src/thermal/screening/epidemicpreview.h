#pragma once

// The temperature screening page (page 46) as its building blocks stand:
// the statistics of the user's organisation with its filter, the thermal
// device tree with its IO-output entry, the placeholder card, the
// over-temperature strip and the record list, fed by the session's live
// comparisons of thermal cameras. The video windows and their strategies
// come later.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/clientrecords.h"

#include <vector>

class IOOutputWidget;
class NoshowVideoWidget;
class OverTempSnapWidget;
class QPushButton;
class RealtimeTempDeviceWidget;
class SnapStaticFilterWidget;
class SnapStatisticWidget;
class TelvarCompareNotifyMessage;
class TempSnapWidget;
using TelvarCompareNotifyMessageList = std::vector<TelvarCompareNotifyMessage>;

class EpidemicPreview : public BaseWidget
{
    Q_OBJECT
public:
    explicit EpidemicPreview(QWidget *parent = nullptr);
    ~EpidemicPreview() override;

    SnapStatisticWidget *statistics() const { return m_statistics; }
    RealtimeTempDeviceWidget *deviceTree() const { return m_devices; }
    TempSnapWidget *records() const { return m_records; }
    OverTempSnapWidget *overTemperatures() const { return m_overTemps; }
    NoshowVideoWidget *placeholder() const { return m_placeholder; }
    IOOutputWidget *ioDialog() const { return m_io; }
    SnapStaticFilterWidget *filter() const { return m_filter; }
    QPushButton *filterButton() const { return m_filterButton; }
    // Comparisons whose pictures are still on their way.
    int pendingPictures() const { return m_pending; }

public Q_SLOTS:
    void slot_OpenIOOutputWidget(int nChannelID);
    void slotCompareNotifyReceived(const TelvarCompareNotifyMessageList &notices, int dataSource);

protected:
    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void releaseResource() override;

private:
    void showFilter();
    void takeNotice(const TelvarCompareNotifyMessage &notice, int dataSource);

    SnapStatisticWidget *m_statistics;
    RealtimeTempDeviceWidget *m_devices;
    TempSnapWidget *m_records;
    OverTempSnapWidget *m_overTemps;
    NoshowVideoWidget *m_placeholder;
    QPushButton *m_filterButton;
    class QLabel *m_titleStatistics;
    class QLabel *m_titleDevices;
    class QLabel *m_titleRecords;
    IOOutputWidget *m_io = nullptr;
    SnapStaticFilterWidget *m_filter = nullptr;
    std::vector<NODE> m_orgaNodes;
    int m_orgaId = -99999;
    int m_pending = 0;
    bool m_released = false;
};
