#pragma once

#include "ai/strategy/comparestrategytab.h"

// The settings of one licence-plate comparison strategy of a camera: the
// plate libraries it compares with, whether results show, which alarm it
// raises (an expired plate or an identified one; the not-in-library
// strategy's own alarm), mail, output ports and defence time. One per tab of
// AddLicensePlateComp.
class LicensePlateInfoDlg : public CompareStrategyTab
{
    Q_OBJECT
public:
    explicit LicensePlateInfoDlg(QWidget *parent = nullptr);
    ~LicensePlateInfoDlg() override;

    void setStrangerMode(bool stranger);
    bool isStrangerMode() const { return isStranger(); }
    // Fills the strategy fields (strategy type 3), io_output_list and
    // schedule_list, not group_map; false, writing nothing, when the shown
    // duration is no number of 1 to 999999.
    bool getCompareParam(bool &isNew, TelvarArchiveCompareParam &param);
    void setCompareParam(const TelvarArchiveCompareParam &param);

    bool readStrategy(bool &isNew, TelvarArchiveCompareParam &param) override { return getCompareParam(isNew, param); }
    void loadStrategy(const TelvarArchiveCompareParam &param) override { setCompareParam(param); }
    void setStranger(bool stranger) override { setStrangerMode(stranger); }

    void initForm() override;
    void retranslateUi() override;

private:
    void buildForm();

    QLabel *m_labelScheme = nullptr;
    QCheckBox *m_showResult = nullptr;
    QCheckBox *m_alarm = nullptr;
    QComboBox *m_alarmKind = nullptr;
};
