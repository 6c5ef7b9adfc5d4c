/*
 * Runs the alarm search form: a row of conditions above a stack of seven result lists, one for
 * each alarm class. The class code in the class box, 1 to 7, decides which list is on top, which
 * conditions are visible, which sub-types and states are offered and which condition record a
 * search hands over. Construction builds and wires the widgets, while the condition data is loaded
 * at the first show, which then runs the first search. Changing the class or the status searches
 * again at once, so the class slot cuts those signals while it refills the boxes. Parameters that
 * come before the first show are stored and applied by that load.
 */
#include "alarm/allalramwidget.h"

#include "alarm/alarmchannelselector.h"
#include "alarm/alarmrecords.h"
#include "alarm/alarmsearchchoices.h"
#include "alarm/searchbuttonsrow.h"
#include "alarm/lists/alarmsearchwidget.h"
#include "alarm/lists/comparealarm.h"
#include "alarm/lists/licenseplatealmretrieval.h"
#include "alarm/lists/maskalarm.h"
#include "alarm/lists/overtemperaturealarm.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/widgets/calendarpluginpopup.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/zncheckboxcombobox.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/zncalendarwidget.h"
#include "common/zncomboboxwithchecktree.h"

#include <QtWidgets/QWidgetAction>

#include <QtCore/QDebug>
#include <QtWidgets/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace {
// initForm replaces the time part of this format by position, so the date must stay 10 characters
// wide and the time 8.
const QString kServerTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
// Library ids the lists send when no library is current.
constexpr int kDefaultPersonGroup = 1;
constexpr int kDefaultPlateLibrary = 2;

// A condition's label is as wide as its text in the language shown: never
// cut, never stretched.
QLabel *makeLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return label;
}
} // namespace

AllAlramWidget::AllAlramWidget(QWidget *parent) : BaseWidget(parent)
{
    // buildForm has to run first, as initForm uses the widgets it creates without checking them.
    buildForm();
    initForm();
}

AllAlramWidget::~AllAlramWidget() = default;

void AllAlramWidget::buildForm()
{
    setObjectName(QStringLiteral("AllAlramWidget"));
    resize(2003, 534);
    setWindowTitle(QStringLiteral("Form"));
    auto *column = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    column->addLayout(bar);

    // Lays out a label and its controls as one unit of the bar. The stretch is the unit's share of
    // spare width; the channel button is added with 0.
    auto group = [&](QLabel *label, std::initializer_list<QWidget *> controls, int stretch) {
        auto *box = new QHBoxLayout;
        box->addWidget(label);
        for (QWidget *w : controls)
            box->addWidget(w);
        bar->addLayout(box, stretch);
    };
    m_labelClass = makeLabel(this, "labelAlarmTyoe");
    m_classBox = new QComboBox(this);
    m_classBox->setObjectName(QStringLiteral("comboBoxAlramType"));
    m_classBox->setFixedWidth(140);
    m_classBox->setFocusPolicy(Qt::NoFocus);
    m_subTypeBox = new ZNCheckboxComboBox(this);
    m_subTypeBox->setObjectName(QStringLiteral("comboBoxAlramSubType"));
    m_subTypeBox->setMinimumWidth(100);
    m_subTypeBox->setMaximumWidth(280);
    m_subTypeBox->setFocusPolicy(Qt::NoFocus);
    group(m_labelClass, {m_classBox, m_subTypeBox}, 5);
    m_labelStatus = makeLabel(this, "labelProStatus");
    m_statusBox = new QComboBox(this);
    m_statusBox->setObjectName(QStringLiteral("comboBoxProStatus"));
    m_statusBox->setMinimumWidth(70);
    m_statusBox->setMaximumWidth(110);
    m_statusBox->setFocusPolicy(Qt::NoFocus);
    group(m_labelStatus, {m_statusBox}, 2);
    m_labelTime = makeLabel(this, "labelTime");
    m_time = new QLineEdit(this);
    m_time->setObjectName(QStringLiteral("lineEditTime"));
    m_time->setFixedWidth(290);
    m_time->setFocusPolicy(Qt::NoFocus);
    group(m_labelTime, {m_time}, 4);
    m_labelPerson = makeLabel(this, "labelPersonGroup");
    m_personBox = new ZNComboBoxWithTree(this);
    m_personBox->setObjectName(QStringLiteral("comboBoxPerson"));
    m_personBox->setMinimumWidth(200);
    m_personBox->setMaximumWidth(250);
    group(m_labelPerson, {m_personBox}, 3);
    m_labelPlate = makeLabel(this, "labelLicensePlate");
    m_plateBox = new ZNComboBoxWithTree(this);
    m_plateBox->setObjectName(QStringLiteral("comboBoxPlate"));
    m_plateBox->setMinimumWidth(200);
    m_plateBox->setMaximumWidth(250);
    group(m_labelPlate, {m_plateBox}, 2);
    m_labelDevName = makeLabel(this, "labelDevName");
    m_devName = new QLineEdit(this);
    m_devName->setObjectName(QStringLiteral("lineEditDevName"));
    m_devName->setMinimumWidth(60);
    m_devName->setMaximumWidth(180);
    m_devName->setFocusPolicy(Qt::StrongFocus);
    group(m_labelDevName, {m_devName}, 3);
    m_labelChannel = makeLabel(this, "labelChannel");
    m_channels = new AlarmChannelSelector(this);
    group(m_labelChannel, {m_channels->button()}, 0);
    bar->addStretch(1);
    auto *buttonBox = new QWidget(this);
    buttonBox->setObjectName(QStringLiteral("searchButtons"));
    auto *buttons = new QHBoxLayout(buttonBox);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(6);
    m_search = new QPushButton(buttonBox);
    m_search->setObjectName(QStringLiteral("pushButtonSearch"));
    m_process = new QPushButton(buttonBox);
    m_process->setObjectName(QStringLiteral("pushButtonProcess"));
    m_export = new QPushButton(buttonBox);
    m_export->setObjectName(QStringLiteral("pushButtonExport"));
    for (QPushButton *b : {m_search, m_process, m_export}) {
        b->setMinimumWidth(80);
        buttons->addWidget(b);
    }
    new SearchButtonsRow(this, bar, column, buttonBox);

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    column->addWidget(m_stack, 1);
    // The pages are created without a parent; addWidget below gives them to the stack, which then
    // owns them. Three of them are the same AlarmSearchWidget type and become different lists only
    // when initForm sets their alarm class.
    m_deviceAlarm = new AlarmSearchWidget;
    m_deviceAlarm->setObjectName(QStringLiteral("pageDeviceAlram"));
    m_maskAlarm = new MaskAlarm;
    m_maskAlarm->setObjectName(QStringLiteral("pageMaskAlarm"));
    m_overTempAlarm = new OverTemperatureAlarm;
    m_overTempAlarm->setObjectName(QStringLiteral("pageAlarmOverTemp"));
    m_compareAlarm = new CompareAlarm;
    m_compareAlarm->setObjectName(QStringLiteral("pageCompareAlarm"));
    m_serverAlarm = new AlarmSearchWidget;
    m_serverAlarm->setObjectName(QStringLiteral("pageServerAlarm"));
    m_channelAlarm = new AlarmSearchWidget;
    m_channelAlarm->setObjectName(QStringLiteral("pageChannelAlarm"));
    m_plateAlarm = new LicensePlateAlmRetrieval;
    m_plateAlarm->setObjectName(QStringLiteral("pageLicensePlateAlarm"));
    for (QWidget *page : {static_cast<QWidget *>(m_deviceAlarm), static_cast<QWidget *>(m_maskAlarm),
                          static_cast<QWidget *>(m_overTempAlarm), static_cast<QWidget *>(m_compareAlarm),
                          static_cast<QWidget *>(m_serverAlarm), static_cast<QWidget *>(m_channelAlarm),
                          static_cast<QWidget *>(m_plateAlarm)})
        m_stack->addWidget(page);
    // A starting page only: applyClass picks the real one once the conditions are loaded.
    m_stack->setCurrentWidget(m_maskAlarm);
    // Connects slots by object name: the clicked signal of pushButtonSearch reaches
    // on_pushButtonSearch_clicked, and the process and export buttons work the same way. It finds
    // only children that already exist and are named, so it must stay after their creation.
    // Renaming a button without its slot still compiles but loses the connection.
    QMetaObject::connectSlotsByName(this);
}

void AllAlramWidget::initForm()
{
    m_classBox->installEventFilter(this);
    m_statusBox->installEventFilter(this);
    setWindowTitle(AppLanguageTr::translate("TK_AlarmSearch"));
    m_devName->clear();
    m_process->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/edit_16.png")));
    m_search->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/nav_alarm.png")));
    m_export->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/export_16.png")));
    // The text of this field is the stored time range: searches pass it on as it stands, and
    // showSNCalendarWidget parses it back. Typing is blocked so that it keeps the shape
    // slotCalendarChanged writes.
    m_time->setReadOnly(true);
    m_time->installEventFilter(this);
    QAction *calendarAction = m_time->addAction(QIcon(QStringLiteral(":/images/other_svg/calendar.svg")),
                                                QLineEdit::TrailingPosition);
    calendarAction->setObjectName(QStringLiteral("actionCalendar"));
    connect(calendarAction, &QAction::triggered, this, &AllAlramWidget::showSNCalendarWidget);
    // The calendar plug-in of the program's folder; the built-in range
    // picker only where it is missing.
    m_calendarPlugin = new CalendarPluginPopup(
            this, [this](const QDateTime &start, const QDateTime &end) { slotCalendarChanged(start, end); });
    // m_calendar is created only in this branch, so isAvailable() has to be asked before it is
    // used.
    if (!m_calendarPlugin->isAvailable()) {
        m_calendar = new ZNCalendarWidget(this);
        m_calendar->setSelectMode(0);
        m_calendar->hide();
        connect(m_calendar, &ZNCalendarWidget::signalDataTimeChanged, this, &AllAlramWidget::slotCalendarChanged);
    }

    // Default range: seven days back from today's midnight to now.
    const QDateTime now = QDateTime::currentDateTime();
    QString midnight = now.toString(kServerTimeFormat);
    // Characters 11 to 18 are the time of day. If now is the 10th at 14:25:30, the text becomes
    // the 10th at 00:00:00, and the range starts on the 3rd at 00:00:00 and ends on the 10th at
    // 14:25:30.
    midnight.replace(11, 8, QStringLiteral("00:00:00"));
    slotCalendarChanged(QDateTime::fromString(midnight, kServerTimeFormat).addDays(-7), now);

    // These three lists can switch the search button off and on. The casts give the braced list a
    // single element type, which the loop needs.
    for (AlarmListBase *list : {static_cast<AlarmListBase *>(m_overTempAlarm), static_cast<AlarmListBase *>(m_compareAlarm),
                                static_cast<AlarmListBase *>(m_maskAlarm)})
        connect(list, &AlarmListBase::enableSearchBtn, this, &AllAlramWidget::slotEnableSearchBtn);
    for (AlarmListBase *list : {static_cast<AlarmListBase *>(m_channelAlarm), static_cast<AlarmListBase *>(m_overTempAlarm),
                                static_cast<AlarmListBase *>(m_compareAlarm), static_cast<AlarmListBase *>(m_plateAlarm),
                                static_cast<AlarmListBase *>(m_maskAlarm)})
        connect(list, &AlarmListBase::download, this, &AllAlramWidget::download);
    connect(m_channelAlarm, &AlarmListBase::lockscreen, this, &AllAlramWidget::lockscreen);
    // Each class number must match the list that applyClass and the search slot choose for that
    // code.
    m_serverAlarm->setAlarmClass(1);
    m_channelAlarm->setAlarmClass(3);
    m_deviceAlarm->setAlarmClass(2);
    // These belong to particular classes and stay hidden until applyClass shows the ones its class
    // needs.
    for (QWidget *w : {static_cast<QWidget *>(m_labelPerson), static_cast<QWidget *>(m_personBox),
                       static_cast<QWidget *>(m_plateBox), static_cast<QWidget *>(m_labelPlate),
                       static_cast<QWidget *>(m_export)})
        w->hide();
    updateLabelTexts();
}

void AllAlramWidget::updateLabelTexts()
{
    auto t = [](const char *key) { return AppLanguageTr::translate(key); };
    m_labelTime->setText(t("TK_Time"));
    m_labelPerson->setText(t("TK_FaceLib"));
    m_labelDevName->setText(t("TK_DevName"));
    m_labelClass->setText(t("TK_AlarmType"));
    m_labelStatus->setText(t("TK_ProgressStatus"));
    m_process->setText(t("TK_AlarmProcess"));
    m_search->setText(t("TK_Search"));
    m_labelPlate->setText(t("TK_LicensePlateLib"));
    m_labelChannel->setText(t("TK_Channel"));
    m_export->setText(t("TK_Export"));
    for (QLabel *label : {m_labelClass, m_labelStatus, m_labelDevName})
        label->setToolTip(label->text());
    // The widths fit the Chinese texts; a longer translation widens its
    // label rather than being cut.
    for (QLabel *label : {m_labelClass, m_labelStatus, m_labelTime, m_labelPerson, m_labelPlate, m_labelDevName,
                          m_labelChannel})
        label->setMaximumWidth(qMax(label->maximumWidth(), label->sizeHint().width()));
    // A whole range, its calendar button and the frame stay in view.
    const QString range = QStringLiteral("0000-00-00 00:00:00~0000-00-00 00:00:00");
    // The field height stands for the calendar button and 24 for the margins. A range 270 pixels
    // wide in a field 30 high gives 270 + 30 + 24 = 324; one of 200 gives 254, so the minimum of
    // 290 applies.
    m_time->setFixedWidth(qMax(290, m_time->fontMetrics().horizontalAdvance(range) + m_time->height() + 24));
}

void AllAlramWidget::doAfterWidgetShow()
{
    // Later shows keep the operator's conditions and results.
    if (!m_notShownYet)
        return;
    // Cleared before the search below, because on_pushButtonSearch_clicked returns while it is
    // set.
    m_notShownYet = false;
    loadConditionData();
    // Connected after the load, so that filling the boxes for the first time starts no searches;
    // the single call below does the first one.
    connect(m_classBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &AllAlramWidget::slotAlramTypeChanged,
            Qt::UniqueConnection);
    connect(m_statusBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AllAlramWidget::slotProStatusChanged, Qt::UniqueConnection);
    on_pushButtonSearch_clicked();
}

void AllAlramWidget::retranslateUi()
{
    updateLabelTexts();
    // The boxes hold translated texts, so they have to be filled again. Before the first show
    // there is nothing to refill, and the later load takes the language of that moment.
    if (!m_notShownYet)
        loadConditionData();
}

ZNTreeView *AllAlramWidget::channelTree() const
{
    return m_channels->tree();
}

bool AllAlramWidget::collectCheckedChannelUids(QStringList &uids)
{
    return m_channels->collectCheckedUids(uids);
}

int AllAlramWidget::currentAlarmClass() const
{
    // A box without a current entry gives 0, which is no class and ends in the default branches of
    // the switches.
    return m_classBox->currentData().toInt();
}

// Order matters: the channel tree is loaded before channels are checked in it, the classes before
// the preset is looked up, and the sub-types before applyClass, which reads the current one for
// class 5.
void AllAlramWidget::loadConditionData()
{
    fillPersonGroupBox();
    fillPlateLibBox();
    m_channels->load();
    fillAlarmClassBox();
    int alarmClass = 2;
    // -99999 means that no class was preset. findData gives -1 for a class that is not in the box,
    // for example one the session has no right to; the form then stays with class 2, but the
    // preset channels are still checked.
    if (m_presetAlarmClass != -99999) {
        const int index = m_classBox->findData(m_presetAlarmClass);
        if (index >= 0) {
            m_classBox->setCurrentIndex(index);
            alarmClass = m_presetAlarmClass;
        }
        m_channels->loadChecked(m_presetChannelIds);
    }
    m_subTypeBox->clearItems();
    m_subTypeNodes = alarmsearchchoices::subTypesByClass();
    fillSubTypeBox(m_subTypeNodes.value(alarmClass), alarmClass);
    fillProStatusBox(alarmClass);
    applyClass(alarmClass);
}

// Shows the class's list and the condition widgets of the class.
void AllAlramWidget::applyClass(int alarmClass)
{
    QWidget *list = nullptr;
    switch (alarmClass) {
    case 1: list = m_serverAlarm; break;
    case 2: list = m_deviceAlarm; break;
    case 3: list = m_channelAlarm; break;
    case 4: list = m_compareAlarm; break;
    case 5: list = m_overTempAlarm; break;
    case 6: list = m_plateAlarm; break;
    case 7: list = m_maskAlarm; break;
    default:
        // For an unknown class only the channel condition is hidden; the page on top and the other
        // conditions stay as they were.
        m_labelChannel->hide();
        m_channels->button()->hide();
        return;
    }
    m_stack->setCurrentWidget(list);
    // For class 5 the sub-type box holds person types, where 1 is a person of a group. In other
    // classes a 1 would be an alarm type code, hence the test of the class first. Class 5 with
    // person type 1 shows the face library and no channels; with 2 or 0 it shows the channels and
    // no library.
    const bool personInGroup = alarmClass == 5 && m_subTypeBox->currentData().toInt() == 1;
    const bool person = alarmClass == 4 || personInGroup;
    const bool plate = alarmClass == 6;
    const bool devName = alarmClass == 1 || alarmClass == 2;
    const bool channels = alarmClass == 3 || alarmClass == 7 || (alarmClass == 5 && !personInGroup);
    m_labelPerson->setVisible(person);
    m_personBox->setVisible(person);
    m_labelPlate->setVisible(plate);
    m_plateBox->setVisible(plate);
    m_labelDevName->setVisible(devName);
    m_devName->setVisible(devName);
    m_labelChannel->setVisible(channels);
    m_channels->button()->setVisible(channels);
    // exportAlarms belongs to the over-temperature list, so the button appears for that class
    // alone.
    m_export->setVisible(alarmClass == 5);
}

void AllAlramWidget::slotAlramTypeChanged(int)
{
    // Refilling the boxes below would otherwise call the slots of this widget with half-filled
    // conditions and search once for each change. For the sub-type box just the index signal is
    // cut; its other connections to this widget stay.
    disconnect(m_classBox, nullptr, this, nullptr);
    disconnect(m_statusBox, nullptr, this, nullptr);
    disconnect(m_subTypeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, nullptr);
    const int alarmClass = m_classBox->currentData().toInt();
    // The sub-types come from the map built by loadConditionData, so changing the class does not
    // read them again.
    if (alarmClass >= 1 && alarmClass <= 7) {
        fillSubTypeBox(m_subTypeNodes.value(alarmClass), alarmClass);
        fillProStatusBox(alarmClass);
    }
    // Has to follow the refill, since class 5 reads the current person type from the sub-type box.
    applyClass(alarmClass);
    on_pushButtonSearch_clicked();
    // The list of the class just left may have switched the button off through
    // slotEnableSearchBtn, so it is enabled again here.
    m_search->setEnabled(true);
    // Everything between these boxes and this widget was disconnected above, so each slot is
    // connected exactly once again.
    connect(m_classBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &AllAlramWidget::slotAlramTypeChanged);
    connect(m_statusBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &AllAlramWidget::slotProStatusChanged);
}

void AllAlramWidget::slotDevTypeChanged(int)
{
    // The same choice applyClass makes for class 5, made again when the person type changes.
    // Unlike a change of class or status, it starts no search.
    const bool personInGroup = m_subTypeBox->currentData().toInt() == 1;
    m_labelPerson->setVisible(personInGroup);
    m_personBox->setVisible(personInGroup);
    m_labelChannel->setVisible(!personInGroup);
    m_channels->button()->setVisible(!personInGroup);
}

void AllAlramWidget::slotProStatusChanged(int)
{
    on_pushButtonSearch_clicked();
}

void AllAlramWidget::slotEnableSearchBtn(bool enable)
{
    m_search->setEnabled(enable);
}

bool AllAlramWidget::deviceNameValid()
{
    const QString text = m_devName->text();
    // An empty name is valid and means no filter by name.
    if (text.isEmpty())
        return true;
    QString message;
    // The length is checked only once the format has passed, so the message comes from the first
    // check that fails.
    if (APPTextValidator::isDeviceNameFormat(text, message) && APPTextValidator::isStringLengthValid(text, message, 0, 20))
        return true;
    // A placeholder is visible only in an empty field, so the rejected text has to go for the
    // message to show.
    m_devName->clear();
    m_devName->setPlaceholderText(message);
    return false;
}

int AllAlramWidget::libraryIdOf(ZNTreeView *tree, int fallback) const
{
    NODE node;
    // The fallback is used in three cases: there is no tree, the tree has no current item, or the
    // current node carries the id -99999. With node id 12 the result is 12.
    return tree && tree->getCurrentItemData(node) && node.id != -99999 ? node.id : fallback;
}

// Fills the condition that both search and export use, and returns whether it may be sent. It is
// false only when channels are checked, the person type is not 1 and their uids cannot be
// collected.
bool AllAlramWidget::overTemperatureCondition(OverTempAlarmSearchCondition &condition)
{
    condition.timeRange = m_time->text();
    condition.processStatus = m_statusBox->currentData().toInt();
    condition.personGroupId = libraryIdOf(m_personGroupTree, kDefaultPersonGroup);
    condition.personGroupName = m_personBox->currentText();
    condition.personType = m_subTypeBox->currentData().toInt();
    // The list stays empty for a person of a group, because the return below stops at its first
    // test and the face library narrows the search instead.
    condition.channelUidList.clear();
    // Nothing checked: every channel.
    return condition.personType == 1 || !m_channels->anyChecked()
           || m_channels->collectCheckedUids(condition.channelUidList);
}

// Reached from the button, from a change of class or status, from the first show and from new
// parameters. It reads all conditions from the widgets at that moment and hands them to the list
// of the current class.
void AllAlramWidget::on_pushButtonSearch_clicked()
{
    // The condition sources load on the first show.
    if (m_notShownYet || !m_channels->tree())
        return;
    if (!deviceNameValid())
        return;
    const QString timeRange = m_time->text();
    const int alarmClass = m_classBox->currentData().toInt();
    std::vector<int> types;
    // Class 5 is left out because its sub-type box offers person types, read as one current entry
    // rather than as checked ones. The other classes need at least one checked sub-type.
    if (alarmClass != 5) {
        for (const QVariant &v : m_subTypeBox->checkedData())
            types.push_back(v.toInt());
        if (types.empty()) {
            setTips(AppLanguageTr::translate("TK_SubtypeEmpty"), 2);
            return;
        }
    }
    const int status = m_statusBox->currentData().toInt();
    switch (alarmClass) {
    case 1:
    case 2: {
        // The empty last member is the channel list, which means every channel; these two classes
        // filter by device name instead.
        GeneralAlarmSearchCondition condition{timeRange, status, m_devName->text(), types, {}};
        (alarmClass == 1 ? m_serverAlarm : m_deviceAlarm)->searchAlarms(condition);
        break;
    }
    case 3:
    case 7: {
        // Unlike class 5, where nothing checked stands for every channel, these classes do not
        // search without a checked channel.
        if (!m_channels->anyChecked()) {
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NoDevice"), this, 2);
            return;
        }
        QStringList uids;
        if (!m_channels->collectCheckedUids(uids))
            return;
        // Channel alarms share the general condition with classes 1 and 2 but leave the device
        // name empty, as its field is hidden for class 3.
        if (alarmClass == 3)
            m_channelAlarm->searchAlarms(GeneralAlarmSearchCondition{timeRange, status, QString(), types, uids});
        else
            m_maskAlarm->searchAlarms(MaskAlarmSearchCondition{timeRange, status, types, uids});
        break;
    }
    case 4:
        m_compareAlarm->searchAlarms(AlarmSearchCondition{timeRange, status,
                                                          libraryIdOf(m_personGroupTree, kDefaultPersonGroup),
                                                          m_personBox->currentText(), types});
        break;
    case 5: {
        OverTempAlarmSearchCondition condition;
        if (overTemperatureCondition(condition))
            m_overTempAlarm->searchAlarms(condition);
        break;
    }
    case 6:
        m_plateAlarm->searchAlarms(AlarmSearchCondition{timeRange, status,
                                                        libraryIdOf(m_plateLibTree, kDefaultPlateLibrary),
                                                        m_plateBox->currentText(), types});
        break;
    default: break;
    }
}

// Passes the request to the list of the current class, which works on its own selection; the
// search conditions play no part.
void AllAlramWidget::on_pushButtonProcess_clicked()
{
    switch (m_classBox->currentData().toInt()) {
    case 1: m_serverAlarm->processSelectedAlarms(); break;
    case 2: m_deviceAlarm->processSelectedAlarms(); break;
    case 3: m_channelAlarm->processSelectedAlarms(); break;
    case 4: m_compareAlarm->processSelectedAlarms(); break;
    case 5: m_overTempAlarm->processSelectedAlarms(); break;
    case 6: m_plateAlarm->processSelectedAlarms(); break;
    case 7: m_maskAlarm->processMoreAlarms(); break;
    default: break;
    }
}

void AllAlramWidget::on_pushButtonExport_clicked()
{
    if (!deviceNameValid())
        return;
    // Built from the form as it is now, which may differ from the conditions of the results on
    // show. The class is not tested, since the button is visible for class 5 only.
    OverTempAlarmSearchCondition condition;
    if (overTemperatureCondition(condition))
        m_overTempAlarm->exportAlarms(condition);
}

// Both calendars and the default range end here. The new range is only written into the field; it
// takes effect with the next search.
void AllAlramWidget::slotCalendarChanged(QDateTime start, QDateTime end)
{
    const QString format = DateTimeFormat::chosen(kServerTimeFormat);
    m_time->setText(start.toString(format) + QLatin1Char('~') + end.toString(format));
}

void AllAlramWidget::showSNCalendarWidget(bool)
{
    const QStringList parts = m_time->text().split(QLatin1Char('~'));
    // The range must split into exactly two parts, so neither the start nor the end text may
    // contain the separator. With no calendar to open, the click does nothing.
    if (parts.size() != 2 || (!m_calendar && !m_calendarPlugin->isAvailable()))
        return;
    // The field is a direct child of this widget, so its position can be mapped from here. At
    // (500, 10) with a height of 30 the calendar opens at (500, 55), 15 pixels below the field.
    const QPoint below = m_time->pos() + QPoint(0, m_time->height() + 15);
    const QString format = DateTimeFormat::chosen(kServerTimeFormat);
    // Read with the same chosen format that slotCalendarChanged writes.
    const QDateTime start = QDateTime::fromString(parts.at(0), format);
    const QDateTime end = QDateTime::fromString(parts.at(1), format);
    if (m_calendarPlugin->isAvailable()) {
        // Set at each opening, so that the plug-in follows a change of language.
        m_calendarPlugin->setTexts({AppLanguageTr::translate("TK_StartTime"), AppLanguageTr::translate("TK_EndTime"),
                                    AppLanguageTr::translate("TK_OK"), AppLanguageTr::translate("TK_Cancel")});
        m_calendarPlugin->setRange(start, end);
        m_calendarPlugin->show(mapToGlobal(below));
        return;
    }
    m_calendar->move(mapToGlobal(below));
    m_calendar->showWithTimes(start, end);
}

// The entry "type" carries the alarm class, and the value of every other entry is taken as a
// channel id whatever its key. A type of 3 with two more entries of 17 and 42 selects class 3 and
// checks channels 17 and 42. Text that is no number counts as 0.
void AllAlramWidget::processSpecialParam(const ParamMap &params)
{
    const QString typeText = params.value(QStringLiteral("type"));
    QList<int> ids;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        if (it.key() != QLatin1String("type"))
            ids << it.value().toInt();
    }
    // There are no loaded boxes to select from yet; the first show applies the stored values and
    // runs the search.
    if (m_notShownYet) {
        m_presetAlarmClass = typeText.toInt();
        m_presetChannelIds = ids;
        return;
    }
    const int index = m_classBox->findData(typeText.toInt());
    // If the index changes, slotAlramTypeChanged runs before this call returns and refills the
    // conditions for the class. A class that is not offered leaves the current one selected.
    if (index >= 0)
        m_classBox->setCurrentIndex(index);
    m_channels->loadChecked(ids);
    // Needed even after a change of class, because the channels are checked after the search that
    // change starts; and when the class stays the same, no signal starts one.
    on_pushButtonSearch_clicked();
}
