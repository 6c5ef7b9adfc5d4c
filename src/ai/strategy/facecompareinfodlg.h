#pragma once

#include "ai/strategy/comparestrategytab.h"
#include "clientlib/widgets/treenode.h"

class QSlider;
class ZNSwitchControl;

// The settings of one face comparison strategy of a camera: the person
// groups it compares with, similarity, show and alarm switches, the
// temperature and mask conditions and how they combine, app push, mail,
// output ports and defence time. One per tab of AddFaceCompareWidget; a
// comparison strategy (recognition type 1) or the camera's stranger strategy
// (type 2, its groups shown but fixed).
class FaceCompareInfoDlg : public CompareStrategyTab
{
    Q_OBJECT
public:
    explicit FaceCompareInfoDlg(QWidget *parent = nullptr);
    ~FaceCompareInfoDlg() override;

    // Fills the strategy fields, schedule_list and io_output_list (not
    // group_map); false, writing nothing, when the shown duration field
    // holds no number of 1 to 999999.
    bool getCompareParam(bool &isNew, TelvarArchiveCompareParam &param);
    void setCompareParam(const TelvarArchiveCompareParam &param);
    void setMailStrategyList(const std::vector<ST_MSGMailStrategy> &strategies) { setMailStrategies(strategies); }
    void setIOOutputNum(int count) { setIoPortCount(count); }
    void setStrangerStrategy(bool stranger);
    bool isStrangerStrategy() const { return isStranger(); }
    int getStrategyId() const { return strategyId(); }
    void getGroupNodes(QVector<NODE> &nodes) { getAllLibNodes(nodes); }
    void getCheckedGroupIds(std::vector<int> &ids) { getCheckedLibIds(ids); }
    void getSelectableGroupIds(QVector<int> &ids) { getUncheckedLibIds(ids); }
    void updateGroupStates(QVector<NODE> nodes, QVector<int> used, QVector<int> selectable)
    {
        updateLibStates(std::move(nodes), std::move(used), std::move(selectable));
    }

    void setTemperatureEnabled(bool enabled) override;
    void setMaskEnabled(bool enabled) override;
    void setIOOutputHidden(bool hidden) override;

    bool readStrategy(bool &isNew, TelvarArchiveCompareParam &param) override { return getCompareParam(isNew, param); }
    void loadStrategy(const TelvarArchiveCompareParam &param) override { setCompareParam(param); }
    void setStranger(bool stranger) override { setStrangerStrategy(stranger); }

    void initForm() override;
    void retranslateUi() override;

public Q_SLOTS:
    void slot_similarySliderChanged(int value);
    void slot_lineEditSimilaryEditingFinished();
    void slot_setTempAndMaskcomboBoxEnabled(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void showConditions();

    bool m_temperatureEnabled = false;
    bool m_maskEnabled = false;
    QSlider *m_slider = nullptr;
    QLineEdit *m_similarity = nullptr;
    ZNSwitchControl *m_showResult = nullptr;
    ZNSwitchControl *m_alarm = nullptr;
    QComboBox *m_linkageWay = nullptr;
    QCheckBox *m_tempBox = nullptr;
    QComboBox *m_tempCombo = nullptr;
    QLabel *m_labelTmp = nullptr;
    QCheckBox *m_maskBox = nullptr;
    QComboBox *m_maskCombo = nullptr;
    QCheckBox *m_appPush = nullptr;
    QList<QLabel *> m_labels;
};
