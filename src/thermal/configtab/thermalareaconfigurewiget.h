#pragma once

// The measurement-area section of the thermal tab: the areas of the loaded
// set in an editable table (ZNThermalTableView), the outline of the selected
// area drawn on the page's video window, and, when the page applies, the
// edited areas collected, checked and handed back for "set_thermal_area_info".
// It never talks to the server.

#include "thermal/configtab/znthermaltableview.h"

#include "clientlib/widgets/basewidget.h"
#include "dm/thermalrecords.h"

class QLabel;
class TelvarGetThermalAreaInfoResponseMessage;
class ThermalVideoWin;

class ThermalAreaConfigureWiget : public BaseWidget
{
    Q_OBJECT
public:
    // Results of getAreaInfo.
    enum AreaResult {
        AreaOk = 0,
        AreaNothingDrawn = -1,    // "TK_NoteDrawTempArea"
        AreaWarningNotBelow = -2, // "TK_InvalidInfoTip"
        AreaEmissivity = -3,      // "TK_InvalidEmissionRate"
        AreaPointCount = -4,      // "TK_AreaTypeErrorTips"
        AreaPresetMissing = -5,   // "TK_SetPresetErrorTips"
        AreaNotNumber = -6,       // "TK_ThermalAreaNotNumber"
    };
    // The table's columns.
    enum Column { ColUse, ColName, ColShape, ColAlarmType, ColWarning, ColAlarm, ColMaximum, ColEmissivity,
                  ColDistance, ColAlarmSwitch, ColumnCount };

    explicit ThermalAreaConfigureWiget(QWidget *parent = nullptr);
    ~ThermalAreaConfigureWiget() override;

    void setVideoWin(ThermalVideoWin *video);
    void setAreaInfo(const TelvarGetThermalAreaInfoResponseMessage &answer);
    // Collects and checks the areas; 0 fills out, a negative AreaResult
    // leaves it untouched (failedRow() names the row that failed).
    int getAreaInfo(TelvarThermalTemperatureParam &out);
    int failedRow() const { return m_failedRow; }
    // The translation key of a result of getAreaInfo, empty for 0.
    static const char *resultKey(int result);

    int mode() const { return m_mode; }
    int preset() const { return m_preset; }
    const std::vector<TelvarThermalArea> &loadedAreas() const { return m_areas; }
    ZNThermalTableView *table() const { return m_table; }

    void initForm() override;
    void retranslateUi() override;

Q_SIGNALS:
    void sendItemEnableStatus(int row, int column, bool enable);

public Q_SLOTS:
    void slot_SelectRowIndex();
    void slot_SelectShapeIndex(int row, int column, int value);

private:
    QList<ZNThermalRow> rowsOf(const std::vector<TelvarThermalArea> &areas) const;
    static QMap<QString, QString> shapeItems(bool first);
    static QMap<QString, QString> alarmTypeItems();
    void showModeName();

    QLabel *m_measureText = nullptr;
    QLabel *m_modeText = nullptr;
    QLabel *m_explainText = nullptr;
    ZNThermalTableView *m_table = nullptr;
    ThermalVideoWin *m_video = nullptr;
    int m_mode = telvar::kUnsetInt;
    int m_preset = telvar::kUnsetInt;
    std::vector<TelvarThermalArea> m_areas;
    int m_failedRow = -1;
};
