/*
 * Builds the temperature history page, connects its controls and runs the search of the list view.
 * The constructor creates the widgets and then wires them; doAfterWidgetShow fills the conditions
 * and starts the first search. A search reads the fields into a query through listQuery, sends it
 * for one page, and its answer fills the table and the page tool. viewMode selects list or curve
 * and cameraMode the device kind, and most methods branch on one of them. searchId carries the
 * server's search from page to page, while listGeneration lets outdated answers be dropped.
 */
#include "thermal/thermalhistorytemperaturewidget_p.h"

#include "common/named.h"
#include "clientlib/widgets/treenode.h"
#include "dm/devicetypetable.h"
#include "thermal/models/thermalhistoryrows.h"
#include "thermal/writeexcelthread.h"

#include "common/zncalendarwidget.h"

#include "clientlib/core/clientsession.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/device/devicecache.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/thermal/daxclientthermalhistorymanager.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/calendarpluginpopup.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "message/thermalerrors.h"
#include "message/thermalmessages.h"
#include "util/wallclock.h"

#include <QtCore/QDebug>
#include <QtCore/QEvent>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QAction>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kMaxKeyword = 20;
// The form in which times go into the query, whatever format the time field displays.
const QString kPlainDateTime = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// Start of the default range for cameras: opened at 14:00 on the 10th, the page covers the 9th
// from 00:00 on, 38 hours in all.
QDateTime yesterdayMidnight()
{
    return QDateTime(WallClock::currentDate().addDays(-1), QTime(0, 0));
}

} // namespace

// Shared by the list and the export, so both page in the same way. Page numbers below 1 become 1
// and sizes below 20 become 20; a page of 10 rows is therefore asked for as 20. The page count is
// left unset in the request.
void thermalHistoryRequest(TelvarGetThermalHistoryAreaTemperatureRequestMessage &request,
                           const TelvarQueryHistAreaTemp &query, int pageNum, int pageSize)
{
    request.setQueryInfo(query);
    request.pageNum = std::max(pageNum, 1);
    request.pageSize = std::max(pageSize, 20);
    request.pageCount = telvar::kUnsetInt;
}

// ---- construction ----

ThermalHistoryTemperatureWidget::ThermalHistoryTemperatureWidget(QWidget *parent)
    : BaseWidget(parent), d(new Private(this))
{
    setObjectName(QStringLiteral("ThermalHistoryTemperatureWidget"));
    // The widgets must exist before initForm, which hides, styles and connects them.
    d->buildForm();
    initForm();
}

ThermalHistoryTemperatureWidget::~ThermalHistoryTemperatureWidget()
{
    // A workbook still being written is waited for: its thread must not
    // outlive the page that deletes it.
    if (d->writer) {
        // Disconnected before the wait, so that a thread finishing meanwhile queues no call to
        // slot_ExcelFinished, which would handle the same writer again.
        d->writer->disconnect(this);
        d->writer->wait();
        delete d->writer;
        d->writer = nullptr;
    }
    delete d->exporting.query;
    // The list's tree was created without a parent, so it is deleted by hand.
    delete d->listTree.data();
}

int ThermalHistoryTemperatureWidget::viewMode() const { return d->viewMode; }
bool ThermalHistoryTemperatureWidget::cameraMode() const { return d->cameraMode; }
int ThermalHistoryTemperatureWidget::searchId() const { return d->searchId; }
// Two conditions, because the running flag is set from the first page asked for until
// finishExport, while the writer exists from the start of its thread until it has been joined.
// slot_Export refuses a new export as long as either holds.
bool ThermalHistoryTemperatureWidget::isExporting() const { return d->exporting.running || d->writer; }
HistoryTemperatureCurve *ThermalHistoryTemperatureWidget::curve() const { return d->curve; }
// Set after a failed export as well, so it does not prove that a file exists; lastExportWritten
// tells that.
QString ThermalHistoryTemperatureWidget::lastExportPath() const { return d->lastExportPath; }
bool ThermalHistoryTemperatureWidget::lastExportWritten() const { return d->lastExportWritten; }

// Only creates, names and places the widgets. Texts, signals and visibility follow in initForm,
// and the combos stay empty until resetConditions.
void ThermalHistoryTemperatureWidget::Private::buildForm()
{
    q->resize(2056, 504);
    auto *layout = new QVBoxLayout(q);
    auto *top = new QHBoxLayout;
    auto *grid1 = new QHBoxLayout;
    pushButtonList = new QPushButton(q);
    pushButtonList->setObjectName(QStringLiteral("pushButtonList"));
    pushButtonCurve = new QPushButton(q);
    pushButtonCurve->setObjectName(QStringLiteral("pushButtonCurve"));
    grid1->addWidget(pushButtonList);
    grid1->addWidget(pushButtonCurve);
    top->addLayout(grid1);

    // One grid holds the conditions of both views: those of the list in columns 0 to 9 of the
    // first row and 0 to 11 of the second, those of the curve in columns 10 to 13 of the first.
    // applyModeLayout hides one set, whose columns then take up no widget space.
    conditionGrid = new QGridLayout;
    conditionGrid->setHorizontalSpacing(15);
    labelDeviceType = namedChild<QLabel>(q, "labelDeviceType");
    comboBoxDeviceType = namedChild<QComboBox>(q, "comboBoxDeviceType");
    labelDevice = namedChild<QLabel>(q, "labelDevice");
    comboBoxDevice = new ZNComboBoxWithTree(q);
    comboBoxDevice->setObjectName(QStringLiteral("comboBoxDevice"));
    comboBoxDevice->setMinimumWidth(220);
    labelTime = namedChild<QLabel>(q, "labelTime");
    lineEditTime = namedChild<QLineEdit>(q, "lineEditTime");
    lineEditTime->setMinimumWidth(340);
    conditionGrid->addWidget(labelDeviceType, 0, 0);
    conditionGrid->addWidget(comboBoxDeviceType, 0, 1);
    conditionGrid->addWidget(labelDevice, 0, 2);
    conditionGrid->addWidget(comboBoxDevice, 0, 3, 1, 3);
    conditionGrid->addWidget(labelTime, 0, 6);
    conditionGrid->addWidget(lineEditTime, 0, 7, 1, 3);
    labelArea = namedChild<QLabel>(q, "labelArea");
    comboBoxArea = namedChild<QComboBox>(q, "comboBoxArea");
    labelTmpRange = namedChild<QLabel>(q, "labelTmpRange");
    lineEditMinTemp = namedChild<QLineEdit>(q, "lineEditMinTemp");
    label4 = namedChild<QLabel>(q, "label_4");
    label4->setText(QStringLiteral("-"));
    lineEditMaxTemp = namedChild<QLineEdit>(q, "lineEditMaxTemp");
    for (QLineEdit *e : {lineEditMinTemp, lineEditMaxTemp}) {
        e->setMaximumWidth(90);
        e->setAlignment(Qt::AlignCenter);
    }
    labelType = namedChild<QLabel>(q, "labelType");
    comboBoxTempType = namedChild<QComboBox>(q, "comboBoxTempType");
    labelInterval = namedChild<QLabel>(q, "labelInterval");
    comboBoxInterval = namedChild<QComboBox>(q, "comboBoxInterval");
    labelKeyword = namedChild<QLabel>(q, "labelKeyword");
    lineEditKeyword = namedChild<QLineEdit>(q, "lineEditKeyword");
    int column = 0;
    // The order here is the order on screen: twelve widgets in columns 0 to 11, with the dash
    // between the two temperatures.
    for (QWidget *w : std::initializer_list<QWidget *>{labelArea, comboBoxArea, labelTmpRange, lineEditMinTemp, label4,
                                                       lineEditMaxTemp, labelType, comboBoxTempType, labelInterval,
                                                       comboBoxInterval, labelKeyword, lineEditKeyword})
        conditionGrid->addWidget(w, 1, column++);
    labelDevCurve = namedChild<QLabel>(q, "labelDevCurve");
    comboBoxDevCurve = new ZNComboBoxWithTree(q);
    comboBoxDevCurve->setObjectName(QStringLiteral("comboBoxDevCurve"));
    comboBoxDevCurve->setMinimumWidth(220);
    labelTimeCurve = namedChild<QLabel>(q, "labelTimeCurve");
    lineEditCurve = namedChild<QLineEdit>(q, "lineEditCurve");
    lineEditCurve->setMinimumWidth(200);
    conditionGrid->addWidget(labelDevCurve, 0, 10);
    conditionGrid->addWidget(comboBoxDevCurve, 0, 11);
    conditionGrid->addWidget(labelTimeCurve, 0, 12);
    conditionGrid->addWidget(lineEditCurve, 0, 13);
    // The grid owns the spacer once it is added; the member is kept so that applyModeLayout can
    // resize it.
    spacer = new QSpacerItem(20, 40, QSizePolicy::Fixed, QSizePolicy::Expanding);
    conditionGrid->addItem(spacer, 1, 13);
    top->addLayout(conditionGrid);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    pushButtonRetract = new QPushButton(q);
    pushButtonRetract->setObjectName(QStringLiteral("pushButtonRetract"));
    pushButtonStretch = new QPushButton(q);
    pushButtonStretch->setObjectName(QStringLiteral("pushButtonStretch"));
    pushButtonSearch = new QPushButton(q);
    // The name matters: connectSlotsByName joins this button to on_pushButtonSearch_clicked
    // through it. With another name the button would do nothing.
    pushButtonSearch->setObjectName(QStringLiteral("pushButtonSearch"));
    pushButtonSearch->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/autoSearch_16.png")));
    // A click on the button leaves the keyboard focus in the field being edited.
    pushButtonSearch->setFocusPolicy(Qt::NoFocus);
    pushButtonExport = new QPushButton(q);
    pushButtonExport->setObjectName(QStringLiteral("pushButtonExport"));
    pushButtonExport->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/export_16.png")));
    for (QPushButton *b : {pushButtonRetract, pushButtonStretch, pushButtonSearch, pushButtonExport}) {
        b->setMinimumSize(100, 28);
        buttons->addWidget(b);
    }
    top->addLayout(buttons);
    layout->addLayout(top);

    auto *bottom = new QHBoxLayout;
    widgetList = new QWidget(q);
    widgetList->setObjectName(QStringLiteral("widgetList"));
    auto *listLayout = new QVBoxLayout(widgetList);
    listLayout->setContentsMargins(0, 0, 0, 0);
    table = new ZNTableView(widgetList);
    table->setObjectName(QStringLiteral("thermalHistoryTable"));
    pageTool = new ZNPageToolView(widgetList);
    pageTool->setObjectName(QStringLiteral("widgetPageTool"));
    listLayout->addWidget(table, 1);
    listLayout->addWidget(pageTool);
    curve = new HistoryTemperatureCurve(q);
    curve->setObjectName(QStringLiteral("widgetCurve"));
    bottom->addWidget(widgetList);
    bottom->addWidget(curve);
    layout->addLayout(bottom, 1);
}

void ThermalHistoryTemperatureWidget::initForm()
{
    d->pushButtonRetract->hide();
    d->pushButtonStretch->hide();
    d->curve->hide();
    for (QPushButton *b : {d->pushButtonCurve, d->pushButtonList}) {
        AppStyleHelper::updateWidgetStyle(b, 29);
        b->setCheckable(true);
    }
    d->viewGroup = new QButtonGroup(this);
    // Exclusive, so that checking one view's button releases the other.
    d->viewGroup->setExclusive(true);
    d->viewGroup->addButton(d->pushButtonList);
    d->viewGroup->addButton(d->pushButtonCurve);
    d->pushButtonList->setChecked(true);
    d->applyModeLayout();

    // No row buttons: the records are only read.
    d->table->initTableView(thermalhistory::tableColumns(), false, ZNOperatorNone, true);

    // The text of this field is where the range is kept: slotCalendarChanged writes it and
    // listQuery parses it back. Typing is shut out so that it stays readable.
    d->lineEditTime->setReadOnly(true);
    QAction *timeAction = d->lineEditTime->addAction(QIcon(QStringLiteral(":/images/other_svg/calendar.svg")),
                                                     QLineEdit::TrailingPosition);
    connect(timeAction, &QAction::triggered, this, &ThermalHistoryTemperatureWidget::showZNCalendarWidget);
    // The range pop-up comes from the calendar plug-in; without it the
    // field keeps the range it was given.
    d->calendar = new CalendarPluginPopup(
            this, [this](const QDateTime &start, const QDateTime &end) { slot_TimeChooseFinish(start, end); });
    // Set here and not in resetConditions, so a later reset or change of language keeps the chosen
    // range.
    slotCalendarChanged(yesterdayMidnight(), WallClock::currentDateTime());

    d->lineEditCurve->setReadOnly(true);
    // Lets eventFilter see clicks on the field itself; the action added below covers only the
    // icon.
    d->lineEditCurve->installEventFilter(this);
    QAction *curveAction = d->lineEditCurve->addAction(QIcon(QStringLiteral(":/images/other_svg/calendar.svg")),
                                                       QLineEdit::TrailingPosition);
    connect(curveAction, &QAction::triggered, this, &ThermalHistoryTemperatureWidget::slot_showCurveZNCalendarWidget);
    d->curveCalendar = new ZNCalendarWidget(this);
    d->curveCalendar->setObjectName(QStringLiteral("curveCalendar"));
    d->curveCalendar->setSelectMode(3);
    connect(d->curveCalendar, &ZNCalendarWidget::signalDataTimeChanged, this,
            &ThermalHistoryTemperatureWidget::slot_CurveCalendarChanged);
    d->lineEditCurve->setText(WallClock::currentDate().toString(thermalhistory::dateDisplayFormat()));

    d->curveRecords.clear();
    d->progress = new DevProgressDialog(this);
    d->progress->setObjectName(QStringLiteral("exportProgress"));
    d->loading = new ZNLoaddingWidget(this, true);

    // The signal activated comes only from a choice by the user, so refilling this combo in code
    // does not ask for areas. Code that changes the selection has to call the slot itself, as
    // slot_deviceSwitch does.
    connect(d->comboBoxDevice, QOverload<int>::of(&QComboBox::activated), this,
            &ThermalHistoryTemperatureWidget::devTreeItemClicked);
    for (QPushButton *b : {d->pushButtonList, d->pushButtonCurve})
        connect(b, &QPushButton::clicked, this, &ThermalHistoryTemperatureWidget::slot_modeSwitch);
    for (QPushButton *b : {d->pushButtonRetract, d->pushButtonStretch})
        connect(b, &QPushButton::clicked, this, &ThermalHistoryTemperatureWidget::slot_conditionChanged);
    connect(d->comboBoxDevCurve, QOverload<int>::of(&QComboBox::activated), this,
            &ThermalHistoryTemperatureWidget::slot_CurveDevChanged);
    connect(d->comboBoxDeviceType, QOverload<int>::of(&QComboBox::activated), this,
            &ThermalHistoryTemperatureWidget::slot_deviceSwitch);
    connect(d->curve, &HistoryTemperatureCurve::signal_timeCoefficient, this,
            &ThermalHistoryTemperatureWidget::slot_timeCoefficientChanged);
    connect(d->pushButtonExport, &QPushButton::clicked, this, &ThermalHistoryTemperatureWidget::slot_Export);
    // Unlike activated, this signal also fires when code changes the index. fillIntervals blocks
    // it for that reason.
    connect(d->comboBoxInterval, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ThermalHistoryTemperatureWidget::slot_IntervalIndexChanged);
    // Finds on_pushButtonSearch_clicked by the button's object name, so it has to run after the
    // widgets are named. Connecting that button by hand as well would search twice for one click.
    QMetaObject::connectSlotsByName(this);
    d->translateTexts();
}

// Sets the fixed texts only. The entries of the combos are translated when resetConditions refills
// them.
void ThermalHistoryTemperatureWidget::Private::translateTexts()
{
    auto t = [](const char *key) { return AppLanguageTr::translate(key); };
    pushButtonList->setText(t("TK_List"));
    pushButtonCurve->setText(t("TK_Curve"));
    labelDeviceType->setText(t("TK_DevType"));
    labelDevice->setText(t("TK_Device"));
    labelDevCurve->setText(t("TK_Device"));
    labelTime->setText(t("TK_Time"));
    labelTimeCurve->setText(t("TK_Time"));
    labelArea->setText(t("TK_Area"));
    labelTmpRange->setText(t("TK_TmpRange"));
    labelType->setText(t("TK_Type"));
    labelInterval->setText(t("TK_SamplingInterval"));
    labelKeyword->setText(t("TK_Keyword"));
    pushButtonRetract->setText(t("TK_MoreConditions"));
    pushButtonStretch->setText(t("TK_MoreConditions"));
    pushButtonSearch->setText(t("TK_Search"));
    pushButtonExport->setText(t("TK_Export"));
}

// resetConditions clears the combos, so the choices are noted first and set again afterwards. They
// are kept as positions, not texts, since the texts are about to change language. The device
// selection and the temperature limits return to their defaults.
void ThermalHistoryTemperatureWidget::retranslateUi()
{
    const int type = d->comboBoxTempType->currentIndex();
    const int interval = d->comboBoxInterval->currentIndex();
    const int area = d->comboBoxArea->currentIndex();
    d->translateTexts();
    d->table->updateTableHeader(thermalhistory::tableColumns(), false);
    d->pageTool->translatePageTool();
    d->resetConditions();
    d->comboBoxTempType->setCurrentIndex(type);
    // The position still fits, because the kind has not changed and the same list was built again.
    // Where this moves the index in recorder mode, the range limit is applied once more.
    d->comboBoxInterval->setCurrentIndex(interval);
    d->comboBoxArea->setCurrentIndex(area);
}

// The conditions come first: the search reads the device, the limits and the interval from fields
// that are empty until the reset.
void ThermalHistoryTemperatureWidget::doAfterWidgetShow()
{
    d->resetConditions();
    on_pushButtonSearch_clicked();
}

// ---- the time field ----

void ThermalHistoryTemperatureWidget::slotCalendarChanged(QDateTime start, QDateTime end)
{
    d->lineEditTime->setText(thermalhistory::timeFieldText(start, end));
}

void ThermalHistoryTemperatureWidget::showZNCalendarWidget(bool)
{
    if (!d->calendar->isAvailable())
        return;
    QDateTime start;
    QDateTime end;
    // With an unreadable field the pop-up opens on the default range instead of an empty one.
    if (!thermalhistory::parseTimeField(d->lineEditTime->text(), &start, &end)) {
        start = yesterdayMidnight();
        end = WallClock::currentDateTime();
    }
    // The position is relative to the field's parent, which is this page, so the page's own
    // mapToGlobal turns it into screen coordinates. The pop-up opens 15 pixels below the field.
    const QPoint anchor = d->lineEditTime->pos() + QPoint(0, d->lineEditTime->height() + 15);
    // Given anew each time it opens, so a change of language is picked up.
    d->calendar->setTexts({AppLanguageTr::translate("TK_StartTime"), AppLanguageTr::translate("TK_EndTime"),
                           AppLanguageTr::translate("TK_OK"), AppLanguageTr::translate("TK_Cancel")});
    d->calendar->setRange(start, end);
    d->calendar->show(mapToGlobal(anchor));
}

// Both ways of changing the range or its interval end here. For recorders the interval limits how
// long the range may be: the start stays, the end may be moved, and a message says so. Cameras
// have no such limit. The result is written to the time field in either case.
void ThermalHistoryTemperatureWidget::Private::applyRangeLimit(QDateTime start, QDateTime end)
{
    const int interval = comboBoxInterval->currentData().toInt();
    if (!cameraMode && thermalhistory::applyIntervalLimit(interval, start, &end))
        ZNMessageBoxFlowDownWidget::showMessage(thermalhistory::intervalLimitMessage(interval), q, 2);
    q->slotCalendarChanged(start, end);
}

void ThermalHistoryTemperatureWidget::slot_TimeChooseFinish(QDateTime start, QDateTime end)
{
    d->applyRangeLimit(start, end);
}

void ThermalHistoryTemperatureWidget::slot_IntervalIndexChanged(int)
{
    if (d->cameraMode)
        return;
    // The range is read from the field itself: an unreadable one is left alone.
    QDateTime start;
    QDateTime end;
    if (!thermalhistory::parseTimeField(d->lineEditTime->text(), &start, &end))
        return;
    d->applyRangeLimit(start, end);
}

// ---- checks ----

bool ThermalHistoryTemperatureWidget::doVerifyLineEditText(QLineEdit *editor, QString &message)
{
    // The fields checked here are hidden in the curve view, so they must not hold up its search.
    if (d->viewMode == 1)
        return true;
    const QString text = editor->text().trimmed();
    const bool temperature = editor == d->lineEditMinTemp || editor == d->lineEditMaxTemp;
    // An empty keyword means no filter and passes; an empty temperature has no meaning as a limit
    // and is refused.
    if (text.isEmpty()) {
        if (!temperature)
            return true;
        message += AppLanguageTr::translate("TK_TempCannotEmpty");
        return false;
    }
    if (temperature) {
        QString error;
        if (!APPTextValidator::isTemperatureFormat(text, error)) {
            message += error;
            return false;
        }
        QString ignored;
        const QString minText = d->lineEditMinTemp->text().trimmed();
        const QString maxText = d->lineEditMaxTemp->text().trimmed();
        // The two limits are compared only when both are readable; a malformed partner is reported
        // by its own check. A minimum of 50 with a maximum of 20 fails whichever field is being
        // checked, while equal limits pass.
        if (APPTextValidator::isTemperatureFormat(minText, ignored)
            && APPTextValidator::isTemperatureFormat(maxText, ignored) && maxText.toFloat() < minText.toFloat()) {
            message += AppLanguageTr::translate("TK_InvalidRange");
            return false;
        }
        return true;
    }
    QString error;
    if (!APPTextValidator::isStringLengthValid(text, error, 0, kMaxKeyword)) {
        message += error;
        return false;
    }
    return true;
}

// Each check is called before the "&& ok". Written the other way round, the first failure would
// skip the remaining fields and the user would learn of one mistake at a time. The keyword is
// checked for cameras only, as it is cleared and disabled for recorders.
bool ThermalHistoryTemperatureWidget::Private::verifyConditions()
{
    bool ok = q->verifyLineEditText(lineEditMaxTemp);
    ok = q->verifyLineEditText(lineEditMinTemp) && ok;
    if (cameraMode)
        ok = q->verifyLineEditText(lineEditKeyword) && ok;
    return ok;
}

// ---- the list ----

void ThermalHistoryTemperatureWidget::on_pushButtonSearch_clicked()
{
    // A new search starts without a server search id. Turning pages goes straight to slotGoToPage
    // and so keeps the id of the last answer.
    d->searchId = -1;
    if (d->viewMode == 1) {
        d->curve->setTimeLevel(0);
        slot_timeCoefficientChanged(0);
        return;
    }
    if (!d->verifyConditions())
        return;
    // Always starts at the first page, but with the page size the user has set.
    if (d->comboBoxDevice->count() > 0)
        slotGoToPage(1, d->pageTool->getCurPageSize());
    else
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NoDevice"), this, 2);
}

// Reads the fields into a query, for the list and for the export alike. It returns false, after a
// message, when the time field cannot be read; the query is then only partly filled and must not
// be sent. Through currentChannel it can also move the device selection to a channel.
bool ThermalHistoryTemperatureWidget::Private::listQuery(TelvarQueryHistAreaTemp &query)
{
    const ThermalChannelChoice choice = currentChannel(comboBoxDevice, listTree, true);
    std::vector<ST_MsgChannelUidInfo> channels;
    // With "all devices" chosen no channel is added, and the query goes out with an empty channel
    // list.
    if (choice.result == 3) {
        ST_MsgChannelUidInfo info;
        info.cmu_id = ClientSession::getLoginServerUid();
        info.channel_uid = choice.channelUid;
        info.device_id = choice.deviceId;
        channels.push_back(info);
    }
    query.setChannelUidList(channels);
    std::vector<int> areas;
    // A recorder query names exactly one area, falling back to 0 while the combo is empty. A
    // camera query names none when the first entry, "all areas", is current; with any later entry
    // it names the area number stored as that entry's data.
    if (!cameraMode)
        areas.push_back(comboBoxArea->count() > 0 ? comboBoxArea->currentData().toInt() : 0);
    else if (comboBoxArea->currentIndex() > 0)
        areas.push_back(comboBoxArea->currentData().toInt());
    query.setAreaIdList(areas);
    const int unit = thermalhistory::temperatureUnit();
    // Limits are sent in Celsius whatever unit is displayed: 212 typed in Fahrenheit goes out as
    // 100.
    query.setMinTemperature(thermalhistory::toCelsius(lineEditMinTemp->text().toFloat(), unit));
    query.setMaxTemperature(thermalhistory::toCelsius(lineEditMaxTemp->text().toFloat(), unit));
    query.setTemperatureType(comboBoxTempType->currentData().toInt());
    query.setInterval(comboBoxInterval->currentData().toInt());
    if (!lineEditKeyword->text().isEmpty())
        query.setKeyWord(lineEditKeyword->text().toStdString());
    QDateTime start;
    QDateTime end;
    if (!thermalhistory::parseTimeField(lineEditTime->text(), &start, &end)) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_InvalidTime"), q, 2);
        return false;
    }
    query.setStartTime(start.toString(kPlainDateTime).toStdString());
    query.setEndTime(end.toString(kPlainDateTime).toStdString());
    // Only recorder queries carry the search id, which is -1 for a new search and the last
    // answer's id when turning pages.
    if (!cameraMode) {
        query.setQueryKind(2);
        query.setSearchId(searchId);
    }
    return true;
}

// Asks for one page of the list. The conditions are read from the fields again each time, so
// turning a page after editing a field queries with the edited value.
void ThermalHistoryTemperatureWidget::slotGoToPage(int pageNum, int pageSize)
{
    TelvarQueryHistAreaTemp query;
    if (!d->listQuery(query))
        return;
    // Limited here although thermalHistoryRequest does the same, because the callback uses these
    // values for the rows and the page tool. They have to match what was actually sent.
    pageNum = std::max(pageNum, 1);
    pageSize = std::max(pageSize, 20);
    TelvarGetThermalHistoryAreaTemperatureRequestMessage request;
    thermalHistoryRequest(request, query, pageNum, pageSize);
    d->loading->start(0);
    // The answer comes later, and another page may be asked for before it does. If request 7 is
    // answered once the counter stands at 8, its rows are dropped and cannot replace those of the
    // newer page.
    const int generation = ++d->listGeneration;
    DAXClientThermalHistoryManager *manager = DAXClientThermalHistoryManager::instance();
    manager->getThermalHistoryInfo(request, this, [this, generation, pageNum, pageSize, manager](
                                                          const DAXClientThermalHistoryManager::HistoryAnswer &answer,
                                                          std::vector<ST_MsgGetThermalHistAreaTemp> &records) {
        // Returns before the loading display is stopped, since that now belongs to the newer
        // request.
        if (generation != d->listGeneration)
            return;
        d->loading->stop();
        // Stored before the check for failure, so the id is taken over from a failed answer too.
        d->searchId = answer.searchId;
        // On failure the table and the page tool keep what they showed before.
        if (!answer.ok) {
            ZNMessageBoxFlowDownWidget::showMessage(ClientRequestError(answer.code).text(), this, 3);
            Q_EMIT listSearchFinished(false);
            return;
        }
        const QVector<ZNTableRow> rows = thermalhistory::tableRows(pageNum, pageSize, thermalhistory::temperatureUnit(),
                                                                   records, false, d->deviceFallbackName());
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SearchFinished"), this, 1);
        d->table->updateDatas(rows);
        // The counts are held by the shared manager, not passed in as an argument, so they are
        // read right here in the answer's callback.
        const DAXClientThermalHistoryManager::PageInfo info = manager->pageInfo();
        qDebug() << "slotGoToPage resp: pageNum " << pageNum << " pageSize " << pageSize << " pageCount "
                 << info.pageCount;
        d->updatePageTool(info.pageCount, pageNum, pageSize, info.totalCount);
        Q_EMIT listSearchFinished(true);
    });
}

// The tool is disconnected while its numbers are set: a page signal sent by that change would
// request the page just received. Every connection from the tool to the page is cut, so any
// further one has to be made again here. The first successful search also makes the connection for
// the first time.
void ThermalHistoryTemperatureWidget::Private::updatePageTool(int pageCount, int pageNum, int pageSize, int totalCount)
{
    pageTool->disconnect(q);
    pageTool->setPageInfo(pageCount, pageNum, pageSize, totalCount);
    connect(pageTool, &ZNPageToolView::signalGoToPage, q, &ThermalHistoryTemperatureWidget::slotGoToPage);
}

// ---- device kind and view ----

void ThermalHistoryTemperatureWidget::slot_deviceSwitch(int index)
{
    // Relies on fillDeviceKinds adding cameras first and recorders second.
    const bool camera = index == 0;
    // activated also fires when the current entry is picked again; nothing is reset then.
    if (camera == d->cameraMode)
        return;
    // Set before everything else, because the intervals, the trees, the areas and the query are
    // all built from it.
    d->cameraMode = camera;
    d->lineEditKeyword->setEnabled(camera);
    if (!camera)
        d->lineEditKeyword->clear();
    // Cameras start at yesterday's midnight, recorders exactly one day back: at 14:00 on the 10th
    // that is 00:00 or 14:00 on the 9th.
    slotCalendarChanged(camera ? yesterdayMidnight() : WallClock::currentDateTime().addDays(-1),
                        WallClock::currentDateTime());
    d->fillIntervals();
    // The trees come before the areas, since devTreeItemClicked reads the channel from the new
    // tree's selection.
    d->reloadDevices();
    devTreeItemClicked(0);
    d->curve->setAreasChanged(true);
    d->refreshCurveAreas();
    // The search does not wait for the areas requested above. If they have not arrived, a recorder
    // query asks for area 0.
    on_pushButtonSearch_clicked();
}

void ThermalHistoryTemperatureWidget::slot_modeSwitch()
{
    // Runs on any click of the two buttons, also on the one already active, so the recorder trees
    // follow changes in the session's devices. Their selection returns to the default channel.
    if (!d->cameraMode)
        d->reloadDevices();
    // sender() tells which button was clicked, so the view changes only when this runs from a
    // signal. Returning to the list starts no search: the table still holds its last rows.
    if (sender() == d->pushButtonList && d->viewMode == 1) {
        d->viewMode = 0;
        d->widgetList->show();
        d->curve->hide();
        d->applyModeLayout();
    } else if (sender() == d->pushButtonCurve && d->viewMode == 0) {
        d->viewMode = 1;
        d->widgetList->hide();
        d->curve->show();
        d->applyModeLayout();
        d->refreshCurveAreas();
    }
}

void ThermalHistoryTemperatureWidget::slot_conditionChanged()
{
    d->applyModeLayout();
}

// Shows the conditions that belong to viewMode and hides the others, so it has to run after
// viewMode has been changed. The device kind is in neither set because it serves both views.
void ThermalHistoryTemperatureWidget::Private::applyModeLayout()
{
    const bool list = viewMode == 0;
    for (QWidget *w : std::initializer_list<QWidget *>{labelDevice, comboBoxDevice, labelTime, lineEditTime, labelArea,
                                                       comboBoxArea, labelTmpRange, lineEditMinTemp, label4,
                                                       lineEditMaxTemp, labelType, comboBoxTempType, labelInterval,
                                                       comboBoxInterval, labelKeyword, lineEditKeyword})
        w->setVisible(list);
    for (QWidget *w : std::initializer_list<QWidget *>{labelDevCurve, comboBoxDevCurve, labelTimeCurve, lineEditCurve})
        w->setVisible(!list);
    if (!list) {
        pushButtonRetract->hide();
        pushButtonStretch->hide();
    }
    // Without this the spacer, which sits in the curve's last column, would go on taking up height
    // below the single row of curve conditions.
    if (list)
        spacer->changeSize(20, 40, QSizePolicy::Fixed, QSizePolicy::Expanding);
    else
        spacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    // Resizing a spacer does not notify its layout; the new size counts only after the layout is
    // invalidated.
    conditionGrid->invalidate();
}

bool ThermalHistoryTemperatureWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the read-only day opens its calendar, as the icon does.
    if (watched == d->lineEditCurve && event->type() == QEvent::MouseButtonRelease && d->lineEditCurve->isEnabled())
        slot_showCurveZNCalendarWidget(false);
    // The event is passed on, so the field still handles the click after the calendar has been
    // asked for.
    return BaseWidget::eventFilter(watched, event);
}
