#pragma once

// The parameter form of one analysis rule type on the analysis tab: the
// rule's "in use" box; for people counting its counting settings; for the
// other types the target limits, the rule's time, path judgment, crossing
// time and the upload of alarm information; below them the direction box of
// the selected line and the buttons that clear the drawing and open the
// arming schedule.
//
// The form keeps no rule: the tab hands it the ability and the rules to show
// (setFormParam) and asks for the operator's rule on Apply (getFormParam).
// The ability decides which rows show and the ranges the fields are checked
// against; a field refused is cleared and names the reason as placeholder,
// and nothing is sent.
//
// One thin subclass per rule type sets the look before the first load
// (formintelligentkinds.h).

#include "devconfig/analysis/intelligentanalysisrecords.h"

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QPair>

class FieldBinding;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class ZNSwitchControl;

class FormIntelligentWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit FormIntelligentWidget(QWidget *parent = nullptr);
    ~FormIntelligentWidget() override;

    void initForm() override;
    void retranslateUi() override;

    // The rows and ranges from the ability, then the first rule's values.
    void setFormParam(const IntelligentAnalysisAbility &ability, const QVector<IntelligentAnalysisParam> &params);
    // The operator's rule: one area and one counting rule. False when a
    // field is refused (the field cleared, its reason as placeholder, error
    // empty) or the minimum lies above the maximum (error says so).
    bool getFormParam(IntelligentAnalysisParam &param, QString &error);

    void initDirectionItems(bool show, bool bidirection);
    void setDirectionEnabled(bool enabled);
    void setDirectionIndex(int index);
    void setClearRegionText(const QString &text);
    void setTimeLabelText(const QString &text);

    void setRegionControlsVisible(bool visible);
    void setLimitControlsVisible(bool visible);
    void setHumanCNTParamVisible(bool visible);
    void setCtrlVisible(bool visible);
    void setClearRegionVisible(bool visible);
    void setLimitTypeVisible(bool visible);
    void setLimitSizeVisible(bool visible);
    void setSizeRangeVisible(bool visible);
    void setLimitPeoplesVisible(bool visible);
    void setTimeVisible(bool visible);
    void setPathJudgmentVisible(bool visible);
    void setUploadInfoVisible(bool visible);
    void setCrossingTimeVisible(bool visible);

    static QString clearCountModeText(int value);
    static QString regionTypeText(int value);
    static QString targetTypeText(int value);

Q_SIGNALS:
    void currentIndexChanged(int index);
    void clearRegion();
    void deployed();

public Q_SLOTS:
    void slot_switchLimitType();
    void slot_switchLimitSize();
    void slot_switchLimitPeoples();
    void slot_switchSettingEnable();
    void slot_activated(int index);

protected:
    // The rows by object name, for the subclasses' looks.
    QWidget *row(const char *name) const;
    // The part of initForm every form but signal abnormality runs.
    void initBase();

private:
    void buildForm();
    void initConnect();
    bool readRanged(QLineEdit *edit, const QPair<int, int> &range, int &value);
    void fillTargetTypes();

    FieldBinding *m_binding = nullptr;
    QCheckBox *m_checkBox = nullptr;
    QLabel *m_labelOpening = nullptr;
    QFrame *m_line = nullptr;
    QFrame *m_line2 = nullptr;
    QWidget *m_main = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_humanBlock = nullptr;
    QWidget *m_limitGroup = nullptr;
    QVBoxLayout *m_limitLayout = nullptr;
    QWidget *m_ctrl = nullptr;
    QComboBox *m_direction = nullptr;
    QPushButton *m_clearRegion = nullptr;
    QPushButton *m_deployed = nullptr;
    QComboBox *m_clearCountMode = nullptr;
    QComboBox *m_regionType = nullptr;
    QComboBox *m_targetType = nullptr;
    QLineEdit *m_initValue = nullptr;
    QLineEdit *m_alarmThreshold = nullptr;
    QLineEdit *m_minSize = nullptr;
    QLineEdit *m_maxSize = nullptr;
    QLineEdit *m_minPeoples = nullptr;
    QLineEdit *m_maxPeoples = nullptr;
    QLineEdit *m_time = nullptr;
    QLineEdit *m_crossingTime = nullptr;
    QLabel *m_labelTime = nullptr;
    ZNSwitchControl *m_limitType = nullptr;
    ZNSwitchControl *m_limitSize = nullptr;
    ZNSwitchControl *m_limitPeoples = nullptr;
    ZNSwitchControl *m_initSetting = nullptr;

    QPair<int, int> m_minSizeRange{0, 0};
    QPair<int, int> m_maxSizeRange{0, 0};
    QPair<int, int> m_minPeoplesRange{0, 0};
    QPair<int, int> m_maxPeoplesRange{0, 0};
    QPair<int, int> m_timeRange{0, 0};
    QPair<int, int> m_crossingTimeRange{0, 0};
    bool m_limitSizeFlag = true;
    QPair<int, int> m_targetTypeRange{0, 0};
};
