/*
 * Builds the form shared by the analysis rule types and moves a rule's values between its controls
 * and the records. The constructor creates the widgets and the name-based binding; initForm then
 * adds validators, styles, texts and connections, and setFormParam loads an ability and the first
 * rule. The ability decides which rows show and leaves the ranges that getFormParam later checks
 * the typed numbers against. Rows are found by object name throughout, so the names given in
 * buildForm tie the binding, the texts and the visibility setters together. Switches show or hide
 * the rows that depend on them.
 */
#include "devconfig/analysis/formintelligentwidget.h"

#include "common/sunkenline.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/fieldbinding.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znswitchcontrol.h"

#include <QtCore/QDebug>
#include <QtCore/QRegularExpression>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace {

// A block named name in parent whose layout has no margins of its own.
template<class Layout, class Block = QWidget>
Layout *block(Block *&w, QWidget *parent, const char *name)
{
    // The new widget is handed back through w, which may be a member. The layout belongs to that
    // widget and needs no separate delete.
    w = new Block(parent);
    w->setObjectName(QString::fromLatin1(name));
    auto *layout = new Layout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// A row: its label on the left, the control, a stretch.
QWidget *formRow(QWidget *parent, QVBoxLayout *column, const char *name, const char *labelName, QWidget *control)
{
    QWidget *row = nullptr;
    auto *layout = block<QHBoxLayout>(row, parent, name);
    auto *label = new QLabel(row);
    label->setObjectName(QString::fromLatin1(labelName));
    // The common minimum width lines the controls up in one column across the rows, as long as the
    // label texts fit into it.
    label->setMinimumWidth(150);
    layout->addWidget(label);
    // The controls come from named() without a parent; from here on the row owns them.
    control->setParent(row);
    layout->addWidget(control);
    layout->addStretch(1);
    column->addWidget(row);
    return row;
}

template<class T>
T *named(const char *name)
{
    // Created without a parent, so the caller has to place it in a row or give it one, or it would
    // be neither shown nor freed with the form.
    auto *w = new T;
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Label texts of the rows; labelTime's is the rule type's.
const std::pair<const char *, const char *> kFormTexts[] = {
        {"labelOpening", "TK_Use"},
        {"labelOpenOSD", "TK_OpenOSD"},
        {"labelClearCountMode", "TK_ClearCountTime"},
        {"labelRegionType", "TK_RegionType"},
        {"labelInitSetting", "TK_InitSetting"},
        {"labelInitSettingValue", "TK_InitSettingValue"},
        {"labelAlarmOverstaffed", "TK_AlarmOverstaffed"},
        {"labelAlarmThreshold", "TK_AlarmThreshold"},
        {"labelLimitType", "TK_LimitType"},
        {"label_5", "TK_Type"},
        {"labelLimitSize", "TK_LimitSize"},
        {"label_3", "TK_MinSize"},
        {"label_4", "TK_MaxSize"},
        {"labelLimitPeoples", "TK_LimitPeoples"},
        {"label", "TK_MinPeoples"},
        {"label_2", "TK_MaxPeoples"},
        {"labelPathJudgment", "TK_PathJudgment"},
        {"labelUploadInfo", "TK_UploadInfo"},
        {"labelCrossingTime", "TK_CrossingTime"},
};

} // namespace

FormIntelligentWidget::FormIntelligentWidget(QWidget *parent) : BaseWidget(parent)
{
    // Just the building is done here. initForm is virtual, and during construction a call would
    // reach this class's version instead of the rule type's, so it has to be called on the
    // finished object.
    buildForm();
}

FormIntelligentWidget::~FormIntelligentWidget() = default;

void FormIntelligentWidget::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FormIntelligentWidget"));
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);

    QWidget *open = nullptr;
    auto *openRow = block<QHBoxLayout>(open, this, "widgetOpen");
    m_checkBox = new QCheckBox(open);
    m_checkBox->setObjectName(QStringLiteral("checkBox"));
    m_labelOpening = new QLabel(open);
    m_labelOpening->setObjectName(QStringLiteral("labelOpening"));
    openRow->addWidget(m_checkBox);
    openRow->addWidget(m_labelOpening);
    openRow->addStretch(1);
    top->addWidget(open);
    m_line = sunkenSeparator(this, "line");
    top->addWidget(m_line);

    auto *mainLayout = block<QVBoxLayout>(m_main, this, "widgetMain");
    m_scroll = new QScrollArea(m_main);
    m_scroll->setObjectName(QStringLiteral("scrollArea"));
    // Lets the contents widget grow with the scroll area instead of staying at its own size hint.
    m_scroll->setWidgetResizable(true);
    auto *contents = new QWidget(m_scroll);
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_scroll->setWidget(contents);
    mainLayout->addWidget(m_scroll);
    // The stretch factor gives the spare height to the middle block, so the switch row stays at
    // the top and the control row at the bottom.
    top->addWidget(m_main, 1);
    auto *column = new QVBoxLayout(contents);

    auto *human = block<QVBoxLayout>(m_humanBlock, contents, "widgetHumanCNTParam");
    m_clearCountMode = named<QComboBox>("comboBoxClearCountMode");
    m_regionType = named<QComboBox>("comboBoxRegionType");
    m_initSetting = named<ZNSwitchControl>("widgetInitSettingEnable");
    m_initValue = named<QLineEdit>("lineEditInitSettingValue");
    m_alarmThreshold = named<QLineEdit>("lineEditAlarmThreshold");
    // This switch has no member; it is reached by its object name through the binding, as are the
    // overstaffed, path and upload switches below.
    formRow(m_humanBlock, human, "widgetOpenOSD", "labelOpenOSD", named<ZNSwitchControl>("widgetOSDEnable"));
    formRow(m_humanBlock, human, "widgetClearCountMode", "labelClearCountMode", m_clearCountMode);
    formRow(m_humanBlock, human, "widgetRegionType", "labelRegionType", m_regionType);
    formRow(m_humanBlock, human, "widgetInitSetting", "labelInitSetting", m_initSetting);
    formRow(m_humanBlock, human, "widgetInitSettingValue", "labelInitSettingValue", m_initValue);
    formRow(m_humanBlock, human, "widgetOverstaffedAlarmEnable", "labelAlarmOverstaffed",
            named<ZNSwitchControl>("widgetAlarmOverstaffedEnable"));
    formRow(m_humanBlock, human, "widgetAlarmThreshold", "labelAlarmThreshold", m_alarmThreshold);
    column->addWidget(m_humanBlock);

    m_limitLayout = block<QVBoxLayout>(m_limitGroup, contents, "widget");
    m_limitType = named<ZNSwitchControl>("widgetLimitType");
    m_targetType = named<QComboBox>("comboBoxLimitTargetType");
    m_limitSize = named<ZNSwitchControl>("widgetLimitSize");
    m_minSize = named<QLineEdit>("lineEditMinSize");
    m_maxSize = named<QLineEdit>("lineEditMaxSize");
    m_limitPeoples = named<ZNSwitchControl>("widgetLimitPeoples");
    m_minPeoples = named<QLineEdit>("lineEditMinPeoples");
    m_maxPeoples = named<QLineEdit>("lineEditMaxPeoples");
    m_time = named<QLineEdit>("lineEditTime");
    m_crossingTime = named<QLineEdit>("lineEditCrossingTime");
    formRow(m_limitGroup, m_limitLayout, "widgetType", "labelLimitType", m_limitType);
    formRow(m_limitGroup, m_limitLayout, "widgetTargetType", "label_5", m_targetType);
    formRow(m_limitGroup, m_limitLayout, "widgetSize", "labelLimitSize", m_limitSize);
    formRow(m_limitGroup, m_limitLayout, "widgetMinSize", "label_3", m_minSize);
    formRow(m_limitGroup, m_limitLayout, "widgetMaxSize", "label_4", m_maxSize);
    formRow(m_limitGroup, m_limitLayout, "widgetPeoples", "labelLimitPeoples", m_limitPeoples);
    formRow(m_limitGroup, m_limitLayout, "widgetMinPeople", "label", m_minPeoples);
    formRow(m_limitGroup, m_limitLayout, "widgetMaxPeople", "label_2", m_maxPeoples);
    formRow(m_limitGroup, m_limitLayout, "widgetTime", "labelTime", m_time);
    formRow(m_limitGroup, m_limitLayout, "widgetPath", "labelPathJudgment", named<ZNSwitchControl>("widgetPathJudgment"));
    formRow(m_limitGroup, m_limitLayout, "widgetUpLoadInfo", "labelUploadInfo", named<ZNSwitchControl>("widgetUploadInfo"));
    formRow(m_limitGroup, m_limitLayout, "widgetCrossingTime", "labelCrossingTime", m_crossingTime);
    // Takes up the spare height below the rows, so that they stay together at the top when some of
    // them are hidden.
    m_limitLayout->addStretch(1);
    // Looked up once the row exists, since formRow creates the label itself. setTimeLabelText uses
    // the pointer without a check, so the name has to match the one given to the row above.
    m_labelTime = m_limitGroup->findChild<QLabel *>(QStringLiteral("labelTime"));
    column->addWidget(m_limitGroup);
    column->addStretch(1);

    m_line2 = sunkenSeparator(this, "line_2");
    top->addWidget(m_line2);
    auto *ctrl = block<QHBoxLayout>(m_ctrl, this, "widgetCtrl");
    m_direction = named<QComboBox>("comboBox");
    m_clearRegion = named<QPushButton>("pushButtonClearRegion");
    m_deployed = named<QPushButton>("pushButtonDeployed");
    // The casts give the list one element type, which the mixed combo box and button pointers
    // could not supply by themselves.
    for (QWidget *w : {static_cast<QWidget *>(m_direction), static_cast<QWidget *>(m_clearRegion),
                       static_cast<QWidget *>(m_deployed)}) {
        w->setParent(m_ctrl);
        ctrl->addWidget(w);
    }
    ctrl->addStretch(1);
    top->addWidget(m_ctrl);

    // Where a rule field meets its control; the tab's records are plain
    // values, so the form shows and reads them field by field through it.
    m_binding = new FieldBinding(this, {
            FieldRow("checkBox", "enable", FieldKind::CheckBox),
            FieldRow("widgetUploadInfo", "uploadInfo", FieldKind::Switch),
            FieldRow("widgetOSDEnable", "osdEnable", FieldKind::Switch),
            FieldRow("comboBoxClearCountMode", "clearCountMode", FieldKind::ComboData),
            FieldRow("comboBoxRegionType", "regionType", FieldKind::ComboData),
            FieldRow("widgetInitSettingEnable", "initSettingEnable", FieldKind::Switch),
            FieldRow("lineEditInitSettingValue", "initSettingValue", FieldKind::LineEdit),
            FieldRow("widgetAlarmOverstaffedEnable", "alarmOverstaffedEnable", FieldKind::Switch),
            FieldRow("lineEditAlarmThreshold", "alarmThreshold", FieldKind::LineEdit),
            FieldRow("widgetLimitType", "limitType", FieldKind::Switch),
            FieldRow("comboBoxLimitTargetType", "targetType", FieldKind::ComboIndex),
            FieldRow("widgetLimitSize", "limitSize", FieldKind::Switch),
            FieldRow("lineEditMinSize", "minSize", FieldKind::LineEdit),
            FieldRow("lineEditMaxSize", "maxSize", FieldKind::LineEdit),
            FieldRow("widgetLimitPeoples", "limitPeoples", FieldKind::Switch),
            FieldRow("lineEditMinPeoples", "minPeoples", FieldKind::LineEdit),
            FieldRow("lineEditMaxPeoples", "maxPeoples", FieldKind::LineEdit),
            FieldRow("lineEditTime", "time", FieldKind::LineEdit),
            FieldRow("widgetPathJudgment", "pathJudgment", FieldKind::Switch),
            FieldRow("lineEditCrossingTime", "crossingTime", FieldKind::LineEdit),
    });
    // Before the first load the target-type box holds one item.
    m_targetType->addItem(QString(), 0);
}

QWidget *FormIntelligentWidget::row(const char *name) const
{
    // Searches the whole tree below the form and gives null for an unknown name. The callers use
    // the result unchecked, so a row renamed in buildForm has to be renamed in each call as well.
    return findChild<QWidget *>(QString::fromLatin1(name));
}

void FormIntelligentWidget::initForm()
{
    // Subclasses call this from their own initForm, some of them through a parent class, and put
    // their visibility calls before or after it as needed.
    initBase();
}

void FormIntelligentWidget::initBase()
{
    // These rows belong to a switch and start hidden; the switch slots or a load bring them out.
    for (const char *r : {"widgetTargetType", "widgetMinPeople", "widgetMaxPeople", "widgetMinSize", "widgetMaxSize",
                          "widgetInitSettingValue"})
        row(r)->hide();
    // The pattern has to match the whole entry. Nine digits give at most 999999999, which fits a
    // 32-bit int, so a typed number cannot overflow in toInt. A minus sign cannot be typed either.
    static const QRegularExpression digits(QStringLiteral("[0-9]{1,9}"));
    for (QLineEdit *e : {m_initValue, m_alarmThreshold, m_minSize, m_maxSize, m_minPeoples, m_maxPeoples, m_time,
                         m_crossingTime}) {
        // A line edit does not delete the validator it is given, so a repeated set-up removes the
        // previous one itself. On the first run the pointer is null and the delete does nothing.
        delete e->validator();
        e->setValidator(new QRegularExpressionValidator(digits, e));
    }
    m_scroll->setFrameShape(QFrame::NoFrame);
    AppStyleHelper::updateWidgetStyle(m_line, 14);
    AppStyleHelper::updateWidgetStyle(m_line2, 14);
    AppStyleHelper::updateWidgetStyle(m_clearRegion, 1);
    AppStyleHelper::updateWidgetStyle(m_deployed, 1);
    // Searching by type also catches the switches that have no member.
    for (ZNSwitchControl *s : findChildren<ZNSwitchControl *>())
        AppStyleHelper::updateWidgetStyle(s, 19);
    // A virtual call: a rule type's own version runs here and sets its time label along with the
    // common texts.
    retranslateUi();
    initConnect();
}

void FormIntelligentWidget::initConnect()
{
    // A second set-up (the subclasses' orders) connects once.
    connect(m_limitType, &ZNSwitchControl::toggled, this, &FormIntelligentWidget::slot_switchLimitType, Qt::UniqueConnection);
    connect(m_limitSize, &ZNSwitchControl::toggled, this, &FormIntelligentWidget::slot_switchLimitSize, Qt::UniqueConnection);
    connect(m_limitPeoples, &ZNSwitchControl::toggled, this, &FormIntelligentWidget::slot_switchLimitPeoples,
            Qt::UniqueConnection);
    connect(m_initSetting, &ZNSwitchControl::toggled, this, &FormIntelligentWidget::slot_switchSettingEnable,
            Qt::UniqueConnection);
    // activated comes from a choice the user makes, not from setCurrentIndex, so filling the box
    // or calling setDirectionIndex does not report a change back.
    connect(m_direction, QOverload<int>::of(&QComboBox::activated), this, &FormIntelligentWidget::slot_activated,
            Qt::UniqueConnection);
    connect(m_clearRegion, &QPushButton::clicked, this, &FormIntelligentWidget::clearRegion, Qt::UniqueConnection);
    connect(m_deployed, &QPushButton::clicked, this, &FormIntelligentWidget::deployed, Qt::UniqueConnection);
}

void FormIntelligentWidget::retranslateUi()
{
    for (const auto &t : kFormTexts) {
        // A label that is not found is skipped, so one missing name does not stop the other texts.
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(t.first)))
            l->setText(AppLanguageTr::translate(t.second));
    }
    m_clearRegion->setText(AppLanguageTr::translate("TK_ClearArea"));
    m_deployed->setText(AppLanguageTr::translate("TK_DefenceTime"));
    // Item texts are fixed when the item is added, so the target types are added anew in the
    // current language.
    fillTargetTypes();
    // Position i stands for mode i + 1, as setFormParam fills the box: position 0 gets the text of
    // mode 1. Before the first load the box is empty and the loop does nothing. Changing texts in
    // place keeps the selection.
    for (int i = 0; i < m_clearCountMode->count() && i < 5; ++i)
        m_clearCountMode->setItemText(i, clearCountModeText(i + 1));
    // Here the position is the value itself, since the region types start at 0.
    for (int i = 0; i < m_regionType->count() && i < 3; ++i)
        m_regionType->setItemText(i, regionTypeText(i));
}

// The items from the first to the last target type of the ability, the
// position chosen kept where it still exists.
void FormIntelligentWidget::fillTargetTypes()
{
    // A negative bound leaves the box as it is, with its present items.
    if (m_targetTypeRange.first < 0 || m_targetTypeRange.second < 0)
        return;
    const int kept = m_targetType->currentIndex();
    // Clearing and refilling moves the current index several times; the blocker keeps those steps
    // from being signalled.
    const QSignalBlocker block(m_targetType);
    m_targetType->clear();
    for (int v = m_targetTypeRange.first; v <= m_targetTypeRange.second; ++v)
        m_targetType->addItem(targetTypeText(v), v);
    // The first item added to an empty box becomes current, so a position that no longer exists
    // falls back to 0. Example: position 2 was chosen and the range is now 0 to 1; the count is 2,
    // the test fails and position 0 stays.
    if (kept >= 0 && kept < m_targetType->count())
        m_targetType->setCurrentIndex(kept);
}

QString FormIntelligentWidget::clearCountModeText(int value)
{
    static const char *const keys[] = {"TK_TenMinute", "TK_ThirtyMinute", "TK_OneHour", "TK_TwelveHour", "TK_OneDay"};
    // Modes count from 1 and the table from 0: mode 3 reads keys[2], "TK_OneHour". A value outside
    // 1 to 5 gives an empty text instead of reading past the table.
    return value >= 1 && value <= 5 ? AppLanguageTr::translate(keys[value - 1]) : QString();
}

QString FormIntelligentWidget::regionTypeText(int value)
{
    static const char *const keys[] = {"TK_Error", "TK_Line", "TK_Area"};
    // The value is the table index itself; values outside 0 to 2 give an empty text.
    return value >= 0 && value <= 2 ? AppLanguageTr::translate(keys[value]) : QString();
}

QString FormIntelligentWidget::targetTypeText(int value)
{
    static const char *const keys[] = {"TK_PersonOrCar", "TK_TargetPerson", "TK_Car"};
    // An ability range that goes beyond 2 still gets its items, but with empty texts.
    return value >= 0 && value <= 2 ? AppLanguageTr::translate(keys[value]) : QString();
}

// One load, in a fixed order: visibility and ranges from the ability, then the items of the boxes,
// then the values. A box can select a value only once its item exists, so the filling has to come
// before the binding sets it.
void FormIntelligentWidget::setFormParam(const IntelligentAnalysisAbility &ability,
                                         const QVector<IntelligentAnalysisParam> &params)
{
    for (QWidget *w : {row("widgetOpen"), m_ctrl, static_cast<QWidget *>(m_scroll), static_cast<QWidget *>(m_line),
                       static_cast<QWidget *>(m_line2)})
        w->setVisible(ability.enable);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Not a success: the rule type is missing on this channel.
    if (!ability.enable)
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DEVICE_NOT_SUPPORT"), this, 2, 0);
    // Without a rule the load ends here: ranges, rows and values stay as the set-up or the
    // previous load left them.
    if (params.isEmpty()) {
        qDebug() << "Get param isNULL";
        return;
    }

    // From here the ability decides, and it replaces what the rule type's initForm chose for the
    // same rows. That is why the look is set before the first load.
    row("widgetType")->setVisible(ability.limitType.support);
    row("widgetTargetType")->setVisible(ability.targetType.support);
    // Kept for slot_switchLimitSize, which moves the size rows only when the ability has a size
    // limit.
    m_limitSizeFlag = ability.limitSize;
    row("widgetSize")->setVisible(ability.limitSize);
    row("widgetMinSize")->setVisible(ability.minSize.support);
    // The ranges are stored whether or not the row is shown. getFormParam takes an upper bound of
    // 0 or less as "no such number" and skips the reading.
    m_minSizeRange = {ability.minSize.min, ability.minSize.max};
    row("widgetMaxSize")->setVisible(ability.maxSize.support);
    m_maxSizeRange = {ability.maxSize.min, ability.maxSize.max};
    row("widgetPeoples")->setVisible(ability.limitPeoples);
    row("widgetMinPeople")->setVisible(ability.minPeoples.support);
    m_minPeoplesRange = {ability.minPeoples.min, ability.minPeoples.max};
    row("widgetMaxPeople")->setVisible(ability.maxPeoples.support);
    m_maxPeoplesRange = {ability.maxPeoples.min, ability.maxPeoples.max};
    row("widgetTime")->setVisible(ability.time.support);
    m_timeRange = {ability.time.min, ability.time.max};
    row("widgetPath")->setVisible(ability.pathJudgment);
    row("widgetUpLoadInfo")->setVisible(ability.uploadInfo);
    row("widgetCrossingTime")->setVisible(ability.crossingTime.support);
    m_crossingTimeRange = {ability.crossingTime.min, ability.crossingTime.max};
    m_targetTypeRange = {ability.targetType.min, ability.targetType.max};

    // True as soon as one limit exists or people counting is offered. Counting needs its own term
    // because its settings are none of the limits listed before it.
    const bool anything = ability.limitType.support || ability.targetType.support || ability.limitSize
                          || ability.minSize.support || ability.maxSize.support || ability.limitPeoples
                          || ability.minPeoples.support || ability.maxPeoples.support || ability.time.support
                          || ability.pathJudgment || ability.uploadInfo || ability.crossingTime.support
                          || ability.humanCount;
    // Set after the ability.enable pass at the top, so for these three widgets this result is the
    // one that stays.
    m_ctrl->setVisible(anything);
    m_scroll->setVisible(anything);
    m_line2->setVisible(anything);

    {
        const QSignalBlocker block(m_targetType);
        m_targetType->clear();
        for (int v = m_targetTypeRange.first; v <= m_targetTypeRange.second; ++v)
            m_targetType->addItem(targetTypeText(v), v);
    }

    // Just the first rule is shown, the same one that mergeFirstRule writes into.
    const IntelligentAnalysisParam &param = params.first();
    m_binding->setValue("uploadInfo", param.uploadInfo);
    if (!param.areaList.isEmpty()) {
        const IntelligentAnalysisArea &area = param.areaList.first();
        // Set inside the area branch, and again from the counting rule further down; when a rule
        // has both lists, the counting rule's value is the one left in the box.
        m_binding->setValue("enable", param.alarm.enable);
        m_binding->setValue("limitType", area.limitType);
        m_binding->setValue("targetType", area.targetType);
        m_binding->setValue("limitSize", area.limitSize);
        // Line edits take text, so the numbers are converted before they go through the binding.
        m_binding->setValue("minSize", QString::number(area.minSize));
        m_binding->setValue("maxSize", QString::number(area.maxSize));
        m_binding->setValue("limitPeoples", area.limitPeoples);
        m_binding->setValue("minPeoples", QString::number(area.minPeoples));
        m_binding->setValue("maxPeoples", QString::number(area.maxPeoples));
        m_binding->setValue("time", QString::number(area.time));
        m_binding->setValue("pathJudgment", area.pathJudgment);
        m_binding->setValue("crossingTime", QString::number(area.crossingTime));
    }

    {
        const QSignalBlocker block(m_clearCountMode);
        m_clearCountMode->clear();
        // The mode is stored as item data, which is how the binding's ComboData row finds it
        // again.
        for (int v = 1; v <= 5; ++v)
            m_clearCountMode->addItem(clearCountModeText(v), v);
        // Adding the first item made it current. Back at -1, the box shows no choice when the rule
        // has no counting part, and getFormParam then reports 0 instead of a mode nobody picked.
        m_clearCountMode->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker block(m_regionType);
        m_regionType->clear();
        for (int v = 0; v <= 2; ++v)
            m_regionType->addItem(regionTypeText(v), v);
        m_regionType->setCurrentIndex(-1);
        // Only a line can be chosen; an area read stays selected and goes back.
        if (auto *view = qobject_cast<QListView *>(m_regionType->view())) {
            view->setRowHidden(0, true);
            view->setRowHidden(2, true);
        }
    }

    if (!param.humanCountList.isEmpty()) {
        const HumanCountRule &rule = param.humanCountList.first();
        // Goes into the same check box as the alarm switch above; the binding has one row for
        // both.
        m_binding->setValue("enable", rule.enable);
        m_binding->setValue("osdEnable", rule.osdEnable);
        m_binding->setValue("clearCountMode", rule.clearCountMode);
        m_binding->setValue("regionType", rule.regionType);
        m_binding->setValue("initSettingEnable", rule.initSettingEnable);
        m_binding->setValue("initSettingValue", QString::number(rule.initSettingValue));
        m_binding->setValue("alarmOverstaffedEnable", rule.alarmOverstaffedEnable);
        m_binding->setValue("alarmThreshold", QString::number(rule.alarmThreshold));
    }
}

// Reads one number, or turns the field into its own error message. On failure the text is cleared
// so that the placeholder becomes visible, and value keeps what it had.
bool FormIntelligentWidget::readRanged(QLineEdit *edit, const QPair<int, int> &range, int &value)
{
    const QString text = edit->text();
    if (text.isEmpty()) {
        edit->clear();
        // The hint spells out the range: bounds of 1 and 100 end it with "1-100".
        edit->setPlaceholderText(AppLanguageTr::translate("TK_NumberRand") + QLatin1Char(' ')
                                 + QString::number(range.first) + QLatin1Char('-') + QString::number(range.second));
        return false;
    }
    QString reason;
    if (!APPTextValidator::isNumberInRand(range.first, range.second, text, reason)) {
        edit->clear();
        // Here the validator supplies the reason, so a number out of range can be told from an
        // empty field.
        edit->setPlaceholderText(reason);
        return false;
    }
    value = text.toInt();
    return true;
}

// Fills param from the controls, or returns false at the first number refused. error is set just
// for a minimum above its maximum; for a single bad field it stays as passed in, because the field
// shows the reason itself. After a false, uploadInfo and the alarm switch have already been
// written, but the two lists have not been added to.
bool FormIntelligentWidget::getFormParam(IntelligentAnalysisParam &param, QString &error)
{
    param.uploadInfo = m_binding->value("uploadInfo").toBool();
    param.alarm.enable = m_binding->value("enable").toBool();

    IntelligentAnalysisArea area;
    area.limitType = m_binding->value("limitType").toBool();
    // Taken by position, in step with the ComboIndex row through which the value was set.
    area.targetType = m_targetType->currentIndex();
    area.limitSize = m_binding->value("limitSize").toBool();
    // Both upper bounds have to be above 0, otherwise neither size is read and area keeps its
    // defaults. With a minimum range of 1-100 and a maximum range of 0-0, both fields are skipped.
    if (m_minSizeRange.second > 0 && m_maxSizeRange.second > 0) {
        // The second field is not looked at when the first one fails, so one message appears at a
        // time.
        if (!readRanged(m_minSize, m_minSizeRange, area.minSize) || !readRanged(m_maxSize, m_maxSizeRange, area.maxSize))
            return false;
        // Equal values pass: 5 and 5 is accepted, while a minimum of 6 with a maximum of 5 is
        // refused.
        if (area.maxSize < area.minSize) {
            error = AppLanguageTr::translate("TK_MinSizeBigMaxSize");
            return false;
        }
    }
    area.limitPeoples = m_binding->value("limitPeoples").toBool();
    // Decided by the ranges of the last load, not by the switch read just before: the numbers are
    // checked with the switch off as well.
    if (m_minPeoplesRange.second > 0 && m_maxPeoplesRange.second > 0) {
        if (!readRanged(m_minPeoples, m_minPeoplesRange, area.minPeoples)
            || !readRanged(m_maxPeoples, m_maxPeoplesRange, area.maxPeoples))
            return false;
        if (area.maxPeoples < area.minPeoples) {
            error = AppLanguageTr::translate("TK_MinPersonBigMaxPerson");
            return false;
        }
    }
    // A single number with no partner to compare, so the range check is enough.
    if (m_timeRange.second > 0 && !readRanged(m_time, m_timeRange, area.time))
        return false;
    area.pathJudgment = m_binding->value("pathJudgment").toBool();
    if (m_crossingTimeRange.second > 0 && !readRanged(m_crossingTime, m_crossingTimeRange, area.crossingTime))
        return false;

    HumanCountRule rule;
    // One check box feeds both places, so the alarm and the counting rule cannot disagree.
    rule.enable = param.alarm.enable;
    rule.osdEnable = m_binding->value("osdEnable").toBool();
    // With nothing selected the index is -1 and the mode is given as 0, which lies outside the 1
    // to 5 the box offers.
    rule.clearCountMode = m_clearCountMode->currentIndex() >= 0 ? m_clearCountMode->currentData().toInt() : 0;
    rule.regionType = m_regionType->currentIndex() >= 0 ? m_regionType->currentData().toInt() : 0;
    rule.initSettingEnable = m_binding->value("initSettingEnable").toBool();
    // No range check here: an empty field reads as 0, and the validator limits typing to nine
    // digits.
    rule.initSettingValue = m_initValue->text().toInt();
    rule.alarmOverstaffedEnable = m_binding->value("alarmOverstaffedEnable").toBool();
    rule.alarmThreshold = m_alarmThreshold->text().toInt();

    // Both lists get an entry whatever the rule type is; the merge then takes the one its type
    // needs. It reads the first entry, so param has to come in with empty lists for these to be
    // the ones used.
    param.humanCountList.append(rule);
    param.areaList.append(area);
    return true;
}

void FormIntelligentWidget::initDirectionItems(bool show, bool bidirection)
{
    // A hidden box keeps its old items and index, since the filling below is skipped.
    m_direction->setVisible(show);
    if (!show)
        return;
    // Cleared first, so a repeated call does not double the items. They are added in the order of
    // their data, so position and value agree: 0, 1 and, when bidirectional, 2.
    m_direction->clear();
    m_direction->addItem(AppLanguageTr::translate("TK_Reverse"), 0);
    m_direction->addItem(AppLanguageTr::translate("TK_Forward"), 1);
    if (bidirection)
        m_direction->addItem(AppLanguageTr::translate("TK_Bidirectional"), 2);
    m_direction->setCurrentIndex(0);
    // Starts disabled; setDirectionEnabled has to be called before the user can choose.
    m_direction->setEnabled(false);
}

void FormIntelligentWidget::setDirectionEnabled(bool enabled)
{
    m_direction->setEnabled(enabled);
}

void FormIntelligentWidget::setDirectionIndex(int index)
{
    // An index without an item is ignored and the current choice stays, for example 2 when the box
    // was filled without the bidirectional item.
    if (index >= 0 && index < m_direction->count())
        m_direction->setCurrentIndex(index);
}

void FormIntelligentWidget::setClearRegionText(const QString &text)
{
    // Lasts until the next retranslateUi, which writes the common text again; a caller with its
    // own text has to set it once more after a language change.
    m_clearRegion->setText(text);
}

void FormIntelligentWidget::setTimeLabelText(const QString &text)
{
    // The common text table has no entry for this label, so the text set here survives the base
    // retranslateUi.
    m_labelTime->setText(text);
}

void FormIntelligentWidget::setRegionControlsVisible(bool visible)
{
    // Affects just the two separator lines; the button and the direction box have setters of their
    // own.
    m_line->setVisible(visible);
    m_line2->setVisible(visible);
}

void FormIntelligentWidget::setLimitControlsVisible(bool visible)
{
    m_limitGroup->setVisible(visible);
    if (!visible) {
        // With margins and spacing at 0, the layout of the hidden group asks for no room of its
        // own.
        m_limitLayout->setContentsMargins(0, 0, 0, 0);
        m_limitLayout->setSpacing(0);
    }
}

void FormIntelligentWidget::setHumanCNTParamVisible(bool visible)
{
    m_humanBlock->setVisible(visible);
    // The row sits inside the block and is switched along with it, so that a row hidden by itself
    // comes back when the block is shown.
    row("widgetOpenOSD")->setVisible(visible);
}

// This setter and those below act at once but do not last for what the ability governs: the next
// setFormParam with a rule sets the control row and the limit rows anew.
void FormIntelligentWidget::setCtrlVisible(bool visible) { m_ctrl->setVisible(visible); }
void FormIntelligentWidget::setClearRegionVisible(bool visible) { m_clearRegion->setVisible(visible); }
void FormIntelligentWidget::setLimitTypeVisible(bool visible) { row("widgetType")->setVisible(visible); }
void FormIntelligentWidget::setLimitSizeVisible(bool visible) { row("widgetSize")->setVisible(visible); }
void FormIntelligentWidget::setLimitPeoplesVisible(bool visible) { row("widgetPeoples")->setVisible(visible); }
void FormIntelligentWidget::setTimeVisible(bool visible) { row("widgetTime")->setVisible(visible); }
void FormIntelligentWidget::setPathJudgmentVisible(bool visible) { row("widgetPath")->setVisible(visible); }
void FormIntelligentWidget::setUploadInfoVisible(bool visible) { row("widgetUpLoadInfo")->setVisible(visible); }
void FormIntelligentWidget::setCrossingTimeVisible(bool visible) { row("widgetCrossingTime")->setVisible(visible); }

void FormIntelligentWidget::setSizeRangeVisible(bool visible)
{
    // Moves both rows together; used by the size switch and by the left-object form, which shows
    // them without a switch.
    row("widgetMinSize")->setVisible(visible);
    row("widgetMaxSize")->setVisible(visible);
}

void FormIntelligentWidget::slot_switchLimitType()
{
    // Reads the state from the switch itself, so the slot needs no argument and can follow the
    // toggled signal directly.
    row("widgetTargetType")->setVisible(m_limitType->isToggled());
}

void FormIntelligentWidget::slot_switchLimitSize()
{
    // Without a size limit in the ability, the switch does not touch the two rows and they keep
    // the visibility the load or the rule type gave them.
    if (m_limitSizeFlag)
        setSizeRangeVisible(m_limitSize->isToggled());
}

void FormIntelligentWidget::slot_switchLimitPeoples()
{
    // Minimum and maximum are shown as a pair, as getFormParam reads and compares them together.
    row("widgetMinPeople")->setVisible(m_limitPeoples->isToggled());
    row("widgetMaxPeople")->setVisible(m_limitPeoples->isToggled());
}

void FormIntelligentWidget::slot_switchSettingEnable()
{
    // Hiding the row does not clear the number: getFormParam still reads the text and passes it on
    // beside the switch state.
    row("widgetInitSettingValue")->setVisible(m_initSetting->isToggled());
}

void FormIntelligentWidget::slot_activated(int index)
{
    // Passes on the position the user picked, which equals the direction value stored with the
    // item.
    Q_EMIT currentIndexChanged(index);
}
