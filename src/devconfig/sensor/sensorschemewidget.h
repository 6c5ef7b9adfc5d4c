#pragma once

// The four sensor schemes with the daily time in which each is used: one
// table row per scheme (start, end, on/off). Every change of a row is
// reported at once; Cancel puts back the rows that differ from what the
// page last handed in, reporting each of them again.

#include "clientlib/widgets/zndialog.h"
#include "dm/sensorrecords.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class ZNSwitchControl;

class SensorSchemeWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit SensorSchemeWidget(QWidget *parent = nullptr);
    ~SensorSchemeWidget() override;

    // 0 debug (rows editable), 1 normal (rows disabled).
    void setSensorMode(int mode);
    int sensorMode() const { return m_sensorMode; }
    void setScheme1TimeSegment(const TelvarTimeSegmentParam &segment) { setSchemeTimeSegment(0, segment); }
    void setScheme2TimeSegment(const TelvarTimeSegmentParam &segment) { setSchemeTimeSegment(1, segment); }
    void setScheme3TimeSegment(const TelvarTimeSegmentParam &segment) { setSchemeTimeSegment(2, segment); }
    void setScheme4TimeSegment(const TelvarTimeSegmentParam &segment) { setSchemeTimeSegment(3, segment); }
    // scheme 1 to 4; any other number leaves the segment untouched.
    void getTimeSegment(TelvarTimeSegmentParam &segment, int scheme) const;

    static QString hourText(int hour);
    static QString minuteText(int minute);
    static int minuteIndex(int minute);

Q_SIGNALS:
    // scheme 0 to 3
    void signal_TimeSegmentChanged(int scheme, TelvarTimeSegmentParam segment);

public Q_SLOTS:
    void slot_close(bool = false);
    void slot_ok(bool = false);
    void slot_clear(bool = false);
    void slot_Scheme1TimeChanged(int) { rowChanged(0); }
    void slot_Scheme2TimeChanged(int) { rowChanged(1); }
    void slot_Scheme3TimeChanged(int) { rowChanged(2); }
    void slot_Scheme4TimeChanged(int) { rowChanged(3); }
    void slot_Switch1Changed(bool) { rowChanged(0); }
    void slot_Switch2Changed(bool) { rowChanged(1); }
    void slot_Switch3Changed(bool) { rowChanged(2); }
    void slot_Switch4Changed(bool) { rowChanged(3); }

protected:
    void initForm() override;
    void retranslateUi() override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Row
    {
        QWidget *startCell = nullptr;
        QWidget *endCell = nullptr;
        QComboBox *startHour = nullptr;
        QComboBox *startMinute = nullptr;
        QComboBox *endHour = nullptr;
        QComboBox *endMinute = nullptr;
        QLabel *name = nullptr;
        ZNSwitchControl *toggle = nullptr;
    };

    void setupForm();
    void initSchemeTable();
    void connectSchemeControls();
    void disconnectSchemeControls();
    void updateEditable();
    void setSchemeTimeSegment(int row, const TelvarTimeSegmentParam &segment);
    void rowChanged(int row);

    QLabel *m_title = nullptr;
    QPushButton *m_close = nullptr;
    QTableWidget *m_table = nullptr;
    QLabel *m_prompt = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_clear = nullptr;
    int m_sensorMode = 1;
    Row m_rows[4];
    TelvarTimeSegmentParam m_savedSegments[4];
};
