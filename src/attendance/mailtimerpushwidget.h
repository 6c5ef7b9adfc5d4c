#pragma once

// The mail push page of the attendance settings: above, the person push
// setting (the user's one mail rule of send method 1: the events, the
// persons ticked in a tree of the attendance groups and their persons, the
// mail strategy), stored with Save; below, a page of the user's mail push
// rules (send method 2), added and changed in the push rule editor and
// deleted after a question, one request for all rows chosen.
//
// Every showing loads again, without waiting: the setting, the strategies,
// the tree (with the names the rule list shows) and page 1 of the rules.
// Save stays off until the setting has loaded; a setting that failed to
// load is never overwritten. A rule list page that failed to load leaves
// the table empty, so no row of an older page is changed.

#include "clientlib/widgets/basewidget.h"
#include "attendance/newaddpushruleswidget.h"
#include "clientlib/widgets/treenode.h"

#include <QtCore/QHash>

#include <vector>

class MailRuleListModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TelvarAttendanceGroup;
class ZNLoaddingWidget;
class ZNMessageDialog;
class ZNPageToolView;
class ZNTableView;
class ZNTreeViewSimplify;
enum ZNOperatorType : int;

class MailTimerPushWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit MailTimerPushWidget(QWidget *parent = nullptr);
    ~MailTimerPushWidget() override;

    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void initForm() override;

    int personRuleId() const { return m_personRuleId; }
    // The setting, the strategies and the tree of the last showing are in.
    bool isSettingLoaded() const { return m_settingLoaded; }
    bool isTreeLoaded() const { return m_treeLoaded; }
    NewAddPushRulesWidget *ruleEditor() const { return m_editor; }
    ZNMessageDialog *deleteDialog() const { return m_deleteDialog; }
    int selectableCount() const { return m_selectableCount; }
    int selectedCount() const { return m_selectedCount; }

Q_SIGNALS:
    // A load of the showing or a request of the page was answered.
    void settingLoaded();
    void treeLoaded();
    void pageLoaded();
    void saved();
    void rulesChanged();

public Q_SLOTS:
    void slotConfirmed();
    void slotGoToPage(int pageNum, int pageSize);
    void slotRulesEditFinished(NewAddPushRulesWidget::DialogType type, ST_MSGAttendanceMailRules rules, QString info);
    void slotTreeItemClicked(Node node);

private:
    void buildForm();
    void initStyle();
    void loadPushSetting();
    void loadStrategies(int generation);
    void loadTree(int generation);
    void loadTreeGroup(int generation, size_t index);
    void updateSelectedCount(int selectable, int selected);
    void on_pushButtonDelete_clicked();
    void on_pushButtonAdd_clicked();
    void on_pushButtonSave_clicked();
    void slotOperatorButtonClicked(ZNOperatorType operatorType, QString dataId);
    void askDelete(const QStringList &ids);
    void retitleGroups();
    void showNames();
    void updateSaveEnabled();

    // The form's widgets, by their object names.
    QLabel *labelPolicySettingTitle = nullptr;
    QLabel *labelPushContent = nullptr;
    QCheckBox *checkBoxNormalIn = nullptr;
    QCheckBox *checkBoxNormalOut = nullptr;
    QCheckBox *checkBoxChidao = nullptr;
    QCheckBox *checkBoxZaotui = nullptr;
    QCheckBox *checkBoxNotQiandao = nullptr;
    QCheckBox *checkBoxNotQiantui = nullptr;
    QLabel *labelNeedPushPerson = nullptr;
    ZNTreeViewSimplify *treeView = nullptr;
    QLabel *labelTreeNote = nullptr;
    QLabel *labelMailPolicy = nullptr;
    QComboBox *comboBoxMailPolicy = nullptr;
    QLabel *labelMailPolicyNote = nullptr;
    QPushButton *pushButtonSave = nullptr;
    QLabel *labelPolicyListTitle = nullptr;
    QPushButton *pushButtonAdd = nullptr;
    QPushButton *pushButtonDelete = nullptr;
    ZNTableView *widgetTable = nullptr;
    ZNPageToolView *widgetPageTool = nullptr;

    MailRuleListModel *m_rules = nullptr;
    ZNMessageDialog *m_deleteDialog = nullptr;
    NewAddPushRulesWidget *m_editor = nullptr;
    ZNLoaddingWidget *m_busy = nullptr;
    bool m_firstShowPending = true;
    QHash<int, QString> m_strategyNames;
    QHash<int, QString> m_personNames;
    QHash<int, QString> m_groupNames;
    int m_personRuleId = telvar::kUnsetInt;
    int m_rememberedStrategy = telvar::kUnsetInt;
    std::vector<int> m_settingSources;
    int m_selectableCount = 0;
    int m_selectedCount = 0;
    // Each showing's loads; an older showing's answers are dropped.
    int m_showing = 0;
    int m_pageRequest = 0;
    bool m_settingLoaded = false;
    bool m_treeLoaded = false;
    bool m_saving = false;
    std::vector<TelvarAttendanceGroup> m_treeGroups;
    QVector<NODE> m_groupNodes;
};
