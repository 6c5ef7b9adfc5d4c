/*
 * Shows the parameters of one server in four groups and sends each group back on its own. A
 * refresh stores the server and, after a delay, resets the form and requests the values; the
 * answer goes through loadServerValues into four field bindings, whose rows tie a widget to a
 * server key and convert both ways. An Apply click checks the input or asks first where needed and
 * ends in send, which collects the group's pairs and locks its button until the answer. In
 * between, slots keep the mask switches in line with the recognition switch and the algorithm.
 * m_server is shared by loading and sending, and m_warnTempEdits holds back the warning about the
 * hour fields while a load is under way.
 */
#include "server/serversettingwidget.h"

#include "server/serverlogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/fieldbinding.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "message/servermessages.h"
#include "message/usermessages.h"
#include "server/serverrules.h"

#include <QtCore/QDebug>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QIntValidator>
#include <QtGui/QRegExpValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

namespace {

QString trk(const char *key)
{
    return AppLanguageTr::translate(key);
}

// Selects the first entry whose value is v; false (unchanged) when none.
bool selectValue(QComboBox *box, int v)
{
    const int index = box->findData(v);
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    return true;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

// A server value as an integer; a value that is no number is no value, so
// the widget keeps its start value.
QVariant number(const QVariant &v)
{
    // An empty text counts as 0 in toInt, so it becomes the number 0 and not a missing value.
    // "abc" gives an invalid QVariant.
    bool ok = false;
    const int n = ServerRules::toInt(v.toString(), &ok);
    return ok ? QVariant(n) : QVariant();
}

// An entry value of a combo box, written in decimal.
QVariant decimal(const QVariant &v)
{
    // An invalid value converts to 0 and is written as "0".
    return QString::number(v.toInt());
}

// A switch kept as two codes.
FieldMap switchCodes(int on, int off)
{
    // Any number other than the on code shows the switch off. With switchCodes(2, 1), "2" is on,
    // while "1" and "0" are both off; switched off, it is written back as "1".
    return FieldMap(
            [on](const QVariant &v) {
                const QVariant n = number(v);
                return n.isValid() ? QVariant(n.toInt() == on) : QVariant();
            },
            [on, off](const QVariant &v) { return QVariant(QString::number(v.toBool() ? on : off)); });
}

// A combo box of entry values: the text that selects an entry, written back
// as the entry's value.
FieldMap entry(QVariant (*toWidget)(const QVariant &))
{
    // The parameter is a plain function pointer, so a lambda passed to it must not capture
    // anything.
    return FieldMap(toWidget, decimal);
}

// Hours of keeping temperature snapshots: "-99999" is unset, shown empty.
FieldMap hours()
{
    return FieldMap(
            [](const QVariant &v) {
                const QString text = v.toString();
                const QVariant n = number(v);
                const bool unset = text.isEmpty() || text == QLatin1String("-99999")
                        || (n.isValid() && n.toInt() == -99999);
                // Unset gives an empty text and not an invalid value, so the field is cleared
                // instead of keeping what it had. Other texts pass unchanged: "48" is shown as
                // "48" and written back as "48", while an emptied field is written as "-99999".
                return QVariant(unset ? QString() : text);
            },
            [](const QVariant &v) {
                const QString text = v.toString();
                return QVariant(text.isEmpty() ? QStringLiteral("-99999") : text);
            });
}

// Quality and confidence: tenths on the slider, "0.7" on the server.
FieldMap tenths()
{
    return FieldMap([](const QVariant &v) { return QVariant(ServerRules::tenthsFromText(v.toString())); },
                    [](const QVariant &v) { return QVariant(ServerRules::textFromTenths(v.toInt())); });
}

FieldMap pixels()
{
    // Pixels need no scaling; the server's number is the slider's value.
    return FieldMap(number, [](const QVariant &v) { return QVariant(QString::number(v.toInt())); });
}

// The four groups, each sent by its own Apply. The custom path's text and
// the path mode share "SnapPath": the default mode writes it empty.
std::vector<FieldRow> baseRows()
{
    // The two boxes fall back differently on unexpected values. For "2" the temperature unit gives
    // 0, as for anything but "1", while the protocol gives 1, as for anything but "0". The keys
    // are compared letter by letter with startValues and the loaded values, so their spelling has
    // to stay the same in all places.
    return {
            FieldRow("widgetSynDevTime", "SyncTimeSwitch", FieldKind::Switch, switchCodes(1, 2)),
            FieldRow("widgetSSL", "SSLSwitch", FieldKind::Switch, switchCodes(1, 0)),
            FieldRow("comboBoxTemperatureType", "TemperatureUnit", FieldKind::ComboData,
                     entry([](const QVariant &v) { return QVariant(v.toString() == QLatin1String("1") ? 1 : 0); })),
            FieldRow("comboBoxDevRegisterProtocol", "ActvieRegSslSwitch", FieldKind::ComboData,
                     entry([](const QVariant &v) { return QVariant(v.toString() == QLatin1String("0") ? 0 : 1); })),
    };
}

std::vector<FieldRow> saveTimeRows()
{
    // Two rows share "SnapPath". On load the mode is derived from the path: an empty one selects
    // 0, "D:/snap" selects 1. On writing, mode 1 gives an invalid value and leaves the key to the
    // path's row, while mode 0 gives an empty text. Keep both rows in this order, since they write
    // to one key.
    return {
            FieldRow("comboBoxLogSaveDay", "LogReserve", FieldKind::ComboData, entry(number)),
            FieldRow("lineEditDataSaveDay", "DataReserve", FieldKind::LineEdit),
            FieldRow("lineEditOverTempSaveTime", "OverTempSnapReserve", FieldKind::LineEdit, hours()),
            FieldRow("lineEditNormalTempSaveTime", "OtherTempSnapReserve", FieldKind::LineEdit, hours()),
            FieldRow("comboBoxSnapBigPicSaveMode", "SavePicMode", FieldKind::ComboData,
                     entry([](const QVariant &v) { return QVariant(v.toString() == QLatin1String("1") ? 1 : 2); })),
            FieldRow("lineEditSnapDesPath", "SnapPath", FieldKind::LineEdit),
            FieldRow("comboBoxSnapMode", "SnapPath", FieldKind::ComboIndex,
                     FieldMap([](const QVariant &v) { return QVariant(v.toString().isEmpty() ? 0 : 1); },
                              [](const QVariant &v) { return v.toInt() == 1 ? QVariant() : QVariant(QString()); })),
    };
}

std::vector<FieldRow> captureRows()
{
    // The codes are not uniform: face recognition is on at 2 and off at 1, the two mask switches
    // are on at 1 and off at 2.
    return {
            FieldRow("widgetSnapRecognitionSetting", "FaceRecognitionSwitch", FieldKind::Switch, switchCodes(2, 1)),
            FieldRow("widgetMaskRecognitionSet", "MaskRecognitionSwitch", FieldKind::Switch, switchCodes(1, 2)),
            FieldRow("widgetNoMaskAlarmSet", "NoMaskAlarmSwitch", FieldKind::Switch, switchCodes(1, 2)),
            FieldRow("comboBoxRemoveRepeat", "RegisterNoticyInterval", FieldKind::ComboData, entry(number)),
            FieldRow("comboBoxFaceAlgoMode", "FaceAlgoMode", FieldKind::ComboData, entry(number)),
    };
}

std::vector<FieldRow> filterRows()
{
    // The edit is attached to its slider as a buddy and has no key of its own, so a parameter is
    // sent once, from the slider.
    return {
            FieldRow("horizontalSliderVague", "FaceQulity", FieldKind::Slider, tenths()).buddy("lineEditVague"),
            FieldRow("horizontalSliderZhixindu", "FaceConfi", FieldKind::Slider, tenths()).buddy("lineEditZhixindu"),
            FieldRow("horizontalSliderFaceHeight", "FaceHeight", FieldKind::Slider, pixels())
                    .buddy("lineEditFaceHeight"),
            FieldRow("horizontalSliderFaceWidth", "FaceWidth", FieldKind::Slider, pixels()).buddy("lineEditFaceWidth"),
    };
}

// What every load starts from, in the server's terms.
const std::map<std::string, std::string> &startValues()
{
    // Codes as the server writes them: "1" for face recognition and "2" for the mask switches all
    // mean off. A row added to one of the groups needs an entry here too, or a load whose answer
    // lacks that key could leave the previous server's value in the widget.
    static const std::map<std::string, std::string> values = {
            {"SyncTimeSwitch", "1"},       {"SSLSwitch", "0"},         {"TemperatureUnit", "0"},
            {"ActvieRegSslSwitch", "0"},   {"LogReserve", "7"},        {"DataReserve", ""},
            {"OverTempSnapReserve", ""},   {"OtherTempSnapReserve", ""}, {"SavePicMode", "1"},
            {"SnapPath", ""},              {"FaceRecognitionSwitch", "1"}, {"MaskRecognitionSwitch", "2"},
            {"NoMaskAlarmSwitch", "2"},    {"RegisterNoticyInterval", "30"}, {"FaceAlgoMode", "1"},
            {"FaceQulity", "0.7"},         {"FaceConfi", "0.6"},       {"FaceHeight", "80"},
            {"FaceWidth", "80"},
    };
    return values;
}

} // namespace

ServerSettingWidget::ServerSettingWidget(QWidget *parent) : BaseWidget(parent)
{
    // The form comes first, because the bindings get their widgets by object name from this tab.
    // The bindings in turn must exist before initForm, which loads the start values through them.
    m_ui = buildServerSettingForm(this);
    m_apply[Base] = m_ui.baseApply;
    m_apply[SaveTime] = m_ui.saveTimeApply;
    m_apply[Capture] = m_ui.captureApply;
    m_apply[Filter] = m_ui.filterApply;
    m_groups[Base] = new FieldBinding(this, baseRows());
    m_groups[SaveTime] = new FieldBinding(this, saveTimeRows());
    m_groups[Capture] = new FieldBinding(this, captureRows());
    m_groups[Filter] = new FieldBinding(this, filterRows());
    // Connects the on_..._clicked slots to the buttons of the same object name, so it has to run
    // after the form has created and named them.
    QMetaObject::connectSlotsByName(this);
    initForm();
}

ServerSettingWidget::~ServerSettingWidget() = default;

void ServerSettingWidget::initForm()
{
    // The confirming slots are the same ones the Apply handlers call directly when there is
    // nothing to ask. The temperature dialog differs: confirming it sends nothing and just stops
    // further warnings until the next load.
    m_captureConfirm = new ZNMessageDialog(this);
    connect(m_captureConfirm, &ZNMessageDialog::signalConfirmed, this,
            &ServerSettingWidget::slotSnapSettingChangeConfirmed);
    m_tempWarning = new ZNMessageDialog(this);
    connect(m_tempWarning, &ZNMessageDialog::signalConfirmed, this, &ServerSettingWidget::slotTmpSaveConfirmed);
    m_baseConfirm = new ZNMessageDialog(this);
    connect(m_baseConfirm, &ZNMessageDialog::signalConfirmed, this, &ServerSettingWidget::slotBaseSaveConfirmed);

    // The operator's changes only: a load holds the widgets' signals back.
    connect(m_ui.snapRecognition, &ZNSwitchControl::toggled, this,
            &ServerSettingWidget::slotSnapRecognitionSettingChanged);
    connect(m_ui.maskRecognition, &ZNSwitchControl::toggled, this,
            &ServerSettingWidget::slotMaskRecognitionSettingChanged);
    connect(m_ui.faceAlgoMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ServerSettingWidget::slotCurrentIndexChanged);
    connect(m_ui.snapMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ServerSettingWidget::slotSnapPathChanged);
    for (QLineEdit *e : {m_ui.overTempSaveTime, m_ui.normalTempSaveTime})
        connect(e, &QLineEdit::textChanged, this, &ServerSettingWidget::slotTmpSaveTimeChanged);

    // Accepts "0", "0.0" to "0.9" and "1.0". A lone "1" or "0." is just the beginning of a valid
    // text. One digit after the point matches the ten steps of the sliders.
    auto *fraction = new QRegExpValidator(QRegExp(QStringLiteral("^([0]([.][0-9]){0,1})|([1][.][0])$")), this);
    m_ui.vagueEdit->setValidator(fraction);
    m_ui.zhixinduEdit->setValidator(fraction);
    // The same limits as the two size sliders. One validator serves both edits, as an edit does
    // not take ownership of it.
    auto *pixels = new QIntValidator(0, 1920, this);
    m_ui.faceHeightEdit->setValidator(pixels);
    m_ui.faceWidthEdit->setValidator(pixels);
    m_ui.filterApply->installEventFilter(this);
    // Fills the combo boxes, so it has to run before the start values are loaded; those select
    // among existing entries.
    retranslateUi();
    loadStartValues();
    m_ui.ssl->setToggle(true);
}

void ServerSettingWidget::retranslateUi()
{
    // Rebuilt lists keep their entry; the rebuild is no operator's change.
    const QSignalBlocker algoQuiet(m_ui.faceAlgoMode);
    // In this class, these two are the rebuilt boxes with a slot on currentIndexChanged. Clearing
    // and refilling moves the index, which would otherwise bring up their warnings and run the
    // interlock.
    const QSignalBlocker snapQuiet(m_ui.snapMode);
    for (const auto &[widget, key] : m_ui.texts) {
        if (auto *l = qobject_cast<QLabel *>(widget))
            l->setText(trk(key));
        else if (auto *b = qobject_cast<QPushButton *>(widget))
            b->setText(trk(key));
    }
    // The two size labels are put together from two texts, so they have no key in the loop above.
    // The findChild results are used without a check, which means the names here must match those
    // in the form.
    const QString lengthLabel = trk("TK_FaceSize") + QStringLiteral("(%1)");
    findChild<QLabel *>(QStringLiteral("labelFaceHeight"))->setText(lengthLabel.arg(trk("TK_Long")));
    findChild<QLabel *>(QStringLiteral("labelFaceWidth"))->setText(lengthLabel.arg(trk("TK_Width")));
    findChild<QLabel *>(QStringLiteral("labelDataSaveTip"))
            ->setText(QStringLiteral("*") + trk("TK_CanNotSmallThanSnapSaveTime"));
    for (const char *name : {"labelOverTempSaveTimeTip", "labelNormalTempSaveTimeTip"})
        findChild<QLabel *>(QLatin1String(name))->setText(QStringLiteral("*") + trk("TK_CanNotBigThanDataSaveDay"));
    findChild<QLabel *>(QStringLiteral("labelTip"))->setText(QStringLiteral("*") + trk("TK_ServerConfigTips"));
    findChild<QPushButton *>(QStringLiteral("pushButtonMaskTips"))->setToolTip(trk("TK_MaskRecognitionTip"));
    findChild<QPushButton *>(QStringLiteral("pushButtonNoMaskTips"))->setToolTip(trk("TK_NoMaskAlarmTip"));
    m_ui.tipsButton->setToolTip(ServerRules::wrapTips(trk("TK_SnapRecognitionSettingTips")));

    // On the first run the box is empty and its data reads as 0. No entry here has that value, so
    // selectValue changes nothing and the first entry, made current by addItem, stays selected.
    const int algo = m_ui.faceAlgoMode->currentData().toInt();
    m_ui.faceAlgoMode->clear();
    m_ui.faceAlgoMode->addItem(trk("TK_LocalIAU"), 1);
    m_ui.faceAlgoMode->addItem(trk("TK_FaceBox"), 2);
    selectValue(m_ui.faceAlgoMode, algo);
    // This box carries no data and is kept by index: 0 is the default, 1 is custom, and other
    // methods rely on that order. An empty box has index -1, which qMax turns into 0.
    const int snapMode = m_ui.snapMode->currentIndex();
    m_ui.snapMode->clear();
    m_ui.snapMode->addItem(trk("TK_DefaultValue"));
    m_ui.snapMode->addItem(trk("TK_Custom"));
    m_ui.snapMode->setCurrentIndex(qMax(0, snapMode));
    const int bigPic = m_ui.bigPicSaveMode->currentData().toInt();
    m_ui.bigPicSaveMode->clear();
    m_ui.bigPicSaveMode->addItem(trk("TK_SnapAllSaveBigPic"), 1);
    m_ui.bigPicSaveMode->addItem(trk("TK_SnapOverTmpSaveBigPic"), 2);
    selectValue(m_ui.bigPicSaveMode, bigPic);
    m_ui.snapDefault->clear();
    m_ui.snapDefault->setPlaceholderText(trk("TK_DefaultPath"));
    m_ui.snapDefault->setReadOnly(true);
    const int protocol = m_ui.devRegisterProtocol->currentData().toInt();
    m_ui.devRegisterProtocol->clear();
    m_ui.devRegisterProtocol->addItem(trk("TK_Ostrel"), 0);
    m_ui.devRegisterProtocol->addItem(trk("TK_OstrelSSL"), 1);
    selectValue(m_ui.devRegisterProtocol, protocol);
    const int unit = m_ui.temperatureType->currentData().toInt();
    m_ui.temperatureType->clear();
    m_ui.temperatureType->addItem(trk("TK_Centigrade"), 0);
    m_ui.temperatureType->addItem(trk("TK_Fahrenheit"), 1);
    selectValue(m_ui.temperatureType, unit);
    // 0 is a real choice in this box, so an empty box has to be told apart by its count. Otherwise
    // the first run would read 0 and select "TK_NoUse" instead of 30 seconds.
    const int repeat = m_ui.removeRepeat->count() ? m_ui.removeRepeat->currentData().toInt() : 30;
    m_ui.removeRepeat->clear();
    for (int seconds : {5, 10, 15, 30})
        m_ui.removeRepeat->addItem(QStringLiteral("%1s").arg(seconds), seconds);
    m_ui.removeRepeat->addItem(trk("TK_NoUse"), 0);
    selectValue(m_ui.removeRepeat, repeat);
}

// The log retention offered: the server's value first, then the usual ones.
void ServerSettingWidget::fillLogDays(const QString &first)
{
    const QSignalBlocker quiet(m_ui.logSaveDay);
    m_ui.logSaveDay->clear();
    if (!first.isEmpty())
        m_ui.logSaveDay->addItem(first, first.toInt());
    // Leaves out the day count already added: "30" gives 30, 7, 1, "90" gives 90, 7, 30, 1, and an
    // empty text gives 7, 30, 1.
    for (int days : {7, 30, 1}) {
        if (first != QString::number(days))
            m_ui.logSaveDay->addItem(QString::number(days), days);
    }
    m_ui.logSaveDay->setCurrentIndex(0);
}

// Every value a load may set goes back to the form's start first, so that no
// value of the server shown before survives into this one's Apply.
void ServerSettingWidget::loadStartValues()
{
    // The list must be rebuilt before the load, as the start value "7" can be selected only if the
    // entry exists.
    fillLogDays(QString());
    for (FieldBinding *group : m_groups)
        group->load(startValues());
    // Needed after the load, because the load holds signals back and slotSnapPathChanged does not
    // run. The same goes for the two lines below: the start value of mask recognition is off, so
    // the alarm that depends on it is disabled.
    showSnapPathMode();
    m_ui.maskRecognition->setEnabled(true);
    m_ui.noMaskAlarm->setEnabled(false);
}

void ServerSettingWidget::loadServerValues(const Pairs &pairs)
{
    // In the server's order, so a later key wins; either retention key
    // fills the one field.
    std::map<std::string, std::string> values;
    // If "SnapReserve" with "30" is followed by "DataReserve" with "90", the field gets 90.
    for (const auto &[key, v] : pairs)
        values[key == "SnapReserve" ? std::string("DataReserve") : key] = v;
    const auto logDays = values.find("LogReserve");
    // Runs before the groups load, so that a retention outside the usual ones, such as 45, has an
    // entry to select. A text that is no number does not get into the list.
    if (logDays != values.end() && number(QString::fromStdString(logDays->second)).isValid())
        fillLogDays(QString::fromStdString(logDays->second));
    for (FieldBinding *group : m_groups)
        group->load(values);
    showSnapPathMode();
}

void ServerSettingWidget::showSnapPathMode()
{
    // Index 1 is the custom entry added second in retranslateUi; any other index counts as the
    // default.
    const bool custom = m_ui.snapMode->currentIndex() == 1;
    m_ui.snapDefault->setVisible(!custom);
    m_ui.snapDesPath->setVisible(custom);
}

void ServerSettingWidget::refreshServerParam(TelvarServer server)
{
    m_server = server;
    // The server is read when the timer fires, not now. Two calls within the delay therefore both
    // ask for the second server, and the later request cancels the earlier one. With this tab as
    // the context, the call is dropped if the tab is destroyed first.
    QTimer::singleShot(m_loadDelayMs, this, &ServerSettingWidget::slotReqDevData);
}

void ServerSettingWidget::slotReqDevData()
{
    // Removes the reasons that refuse may have left in the hour fields. The path warning is armed
    // again for the new load, while the algorithm warning is not reset here.
    m_ui.overTempSaveTime->setPlaceholderText(QString());
    m_ui.normalTempSaveTime->setPlaceholderText(QString());
    m_snapPathWarned = false;
    m_warnTempEdits = false;
    loadStartValues();

    TelvarGetServerParamRequestMessage req;
    req.setUID(m_server.get_server_uid());
    // A newer load replaces an answer still on its way.
    ClientRequest::cancel(m_loadTicket);
    m_loadTicket = ClientRequest::send<TelvarGetServerParamResponseMessage>(
            req, this,
            [this](TelvarGetServerParamResponseMessage &resp) {
                // The request is finished, so its ticket is dropped before the values are used.
                m_loadTicket = 0;
                Pairs pairs;
                resp.getParamPairList(pairs);
                loadServerValues(pairs);
                // The load raised no signals, so the mask switches have to be brought in line by
                // hand. The warning is armed after that, when the loaded hours are already in
                // their fields.
                applyInterlock();
                m_warnTempEdits = true;
                ++m_loadCount;
            },
            [this](const ClientRequestError &error) {
                // After a failure the form keeps the start values set before the request. The
                // warning is armed and the load counted as on success, so edits behave the same in
                // both cases.
                m_loadTicket = 0;
                qDebug("ServerSettingWidget::setData() getServerParam error");
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 3, 0);
                m_warnTempEdits = true;
                ++m_loadCount;
            });
}

std::vector<std::pair<std::string, std::string>> ServerSettingWidget::groupPairs(Group group) const
{
    // The map holds a key once and sorts by key, so "SnapPath", which has two rows, goes out as
    // one pair.
    std::map<std::string, std::string> values;
    m_groups[group]->store(values);
    return Pairs(values.begin(), values.end());
}

std::vector<std::pair<std::string, std::string>> ServerSettingWidget::baseGroup() const
{
    return groupPairs(Base);
}

std::vector<std::pair<std::string, std::string>> ServerSettingWidget::saveTimeGroup() const
{
    return groupPairs(SaveTime);
}

std::vector<std::pair<std::string, std::string>> ServerSettingWidget::captureGroup() const
{
    return groupPairs(Capture);
}

std::vector<std::pair<std::string, std::string>> ServerSettingWidget::filterGroup() const
{
    return groupPairs(Filter);
}

void ServerSettingWidget::send(Group group, int auditType, const char *where)
{
    // One change of a group at a time: its Apply stays off until the answer.
    if (m_sending[group])
        return;
    TelvarModifyServerParamRequestMessage req;
    req.setName(m_server.get_server_name());
    req.setUID(m_server.get_server_uid());
    // Sends the whole group, with the fields the operator did not touch.
    for (const auto &[key, v] : groupPairs(group))
        req.addServerParam(key, v);
    req.modify_type = ServerModifyParams;
    // Set before the request goes out and undone in both callbacks. A further way out of the
    // request would have to undo both too, or the group could not be sent again.
    m_sending[group] = true;
    m_apply[group]->setEnabled(false);
    // The server the change went to, even when another one is shown by the answer.
    const QString name = QString::fromStdString(m_server.get_server_name());
    ClientRequest::send<TelvarModifyServerParamResponseMessage>(
            req, this,
            [this, group, auditType, name](TelvarModifyServerParamResponseMessage &) {
                m_sending[group] = false;
                m_apply[group]->setEnabled(true);
                ZNMessageBoxFlowDownWidget::showMessage(trk("TK_ModifySuccess"), this, 1, 0);
                // Raised for the save-time group alone, and after the server has accepted the
                // change. The audit entry below is written for any group, also just on success.
                if (auditType == LogKind::SetStorageTime)
                    Q_EMIT saveSettingFinished();
                CuDAXClientLogManager::instance()->addLog(auditType, name, QStringLiteral("TK_ServerManage"));
            },
            [this, group, where](const ClientRequestError &error) {
                m_sending[group] = false;
                m_apply[group]->setEnabled(true);
                // where is captured as a pointer and read when the answer arrives, so callers must
                // pass a string that lives that long, such as a literal.
                qDebug().noquote() << QStringLiteral("ServerSettingWidget::%1 modifyServParam error").arg(QLatin1String(where));
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 3, 0);
            });
}

void ServerSettingWidget::on_pushButtonBaseSetting_clicked()
{
    // Asked first when the SSL switch differs from what the load showed.
    if (!m_groups[Base]->isChanged("SSLSwitch")) {
        slotBaseSaveConfirmed();
        return;
    }
    m_baseConfirm->showDialog(windowTitle(), trk("TK_SSLSwitchModifyTips"), 1, QVariant());
}

void ServerSettingWidget::slotBaseSaveConfirmed()
{
    send(Base, LogKind::SetServerBase, "on_pushButtonBaseSetting_clicked()");
}

bool ServerSettingWidget::refuse(QLineEdit *edit, const QString &why)
{
    // A placeholder shows in an empty edit only, so the refused text has to go for the reason to
    // be seen. Callers cast the result to void, which lets them refuse and leave in one statement.
    edit->clear();
    edit->setPlaceholderText(why);
    return false;
}

void ServerSettingWidget::on_pushButtonSaveSetting_clicked()
{
    // The path is checked in custom mode only. "snap" is refused because it has no separator,
    // "D:/snap" and "D:\snap" pass; in default mode the text is ignored.
    if (m_ui.snapMode->currentIndex() == 1) {
        const QString path = m_ui.snapDesPath->text();
        if (path.isEmpty())
            return (void)refuse(m_ui.snapDesPath, trk("TK_StrCanNotEmpty"));
        if (!path.contains(QLatin1Char('/')) && !path.contains(QLatin1Char('\\')))
            return (void)refuse(m_ui.snapDesPath, trk("TK_IllegalSnapPath"));
    }
    const QString days = m_ui.dataSaveDay->text();
    if (days.isEmpty())
        return (void)refuse(m_ui.dataSaveDay, trk("TK_StrCanNotEmpty"));
    if (!APPTextValidator::isNumber(days))
        return (void)refuse(m_ui.dataSaveDay, trk("TK_IllegalCharacters"));
    QString message;
    // Runs after the checks for empty and non-numeric text and allows 1 to 3285 days. On failure
    // the message it filled in becomes the placeholder.
    if (!APPTextValidator::isNumberInRand(1, 3285, days, message))
        return (void)refuse(m_ui.dataSaveDay, message);
    // Both hour fields may stay empty, which is sent as unset. An empty text reads as 0 in the
    // comparison below and so passes it.
    for (QLineEdit *e : {m_ui.normalTempSaveTime, m_ui.overTempSaveTime}) {
        if (!e->text().isEmpty() && !APPTextValidator::isNumber(e->text()))
            return (void)refuse(e, trk("TK_IllegalCharacters"));
    }
    // Days are turned into hours for the comparison: 30 days give 720, so 720 hours pass and 721
    // are refused. The range check above keeps the day count small enough for toInt.
    const qint64 limit = qint64(days.toInt()) * 24;
    if (m_ui.normalTempSaveTime->text().toLongLong() > limit || m_ui.overTempSaveTime->text().toLongLong() > limit) {
        ZNMessageBoxFlowDownWidget::showMessage(trk("TK_DataOrSnapSaveTimeError"), this, 3, 0);
        return;
    }
    slotSaveSettingChangeConfirmed();
}

void ServerSettingWidget::slotSaveSettingChangeConfirmed()
{
    send(SaveTime, LogKind::SetStorageTime, "slotSaveSettingChangeConfirmed()");
}

void ServerSettingWidget::on_pushButtonSnapSetting_clicked()
{
    if (!m_groups[Capture]->isChanged("FaceAlgoMode")) {
        slotSnapSettingChangeConfirmed();
        return;
    }
    // Asked because the algorithm differs from the loaded one. Nothing is sent here; the dialog's
    // signalConfirmed starts the sending.
    m_captureConfirm->showDialog(windowTitle(),
                                 trk("TK_IsSureModify") + QStringLiteral(" : ") + trk("TK_FaceAlgoMode")
                                         + QStringLiteral("?"),
                                 1, QVariant());
}

void ServerSettingWidget::slotSnapSettingChangeConfirmed()
{
    send(Capture, LogKind::SetCaptureParams, "slotSnapSettingChangeConfirmed()");
}

void ServerSettingWidget::on_pushButtonSnapFilterSetting_clicked()
{
    send(Filter, LogKind::SetSnapFilter, "on_pushButtonSnapFilterSetting_clicked()");
}

void ServerSettingWidget::syncEditsToSliders()
{
    // The sliders are what gets sent. "0.4" puts its slider at 4, and an empty edit puts it at 0.
    // QSlider cuts values outside its range.
    m_ui.vague->setValue(ServerRules::tenthsFromText(m_ui.vagueEdit->text()));
    m_ui.zhixindu->setValue(ServerRules::tenthsFromText(m_ui.zhixinduEdit->text()));
    m_ui.faceHeight->setValue(m_ui.faceHeightEdit->text().toInt());
    m_ui.faceWidth->setValue(m_ui.faceWidthEdit->text().toInt());
}

bool ServerSettingWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A value typed but not yet finished reaches its slider before the
    // filter Apply reads the sliders.
    if (watched == m_ui.filterApply && (event->type() == QEvent::Enter || event->type() == QEvent::HoverEnter))
        syncEditsToSliders();
    // The event is passed on in either case, so the button still reacts to the pointer as usual.
    return BaseWidget::eventFilter(watched, event);
}

void ServerSettingWidget::applyInterlock()
{
    // Algorithm 2 with recognition switched on rules out both mask functions, so they are turned
    // off as well as disabled; a disabled switch left on would still be sent as on. When the
    // condition ends, mask recognition can be used again but stays off until someone turns it on.
    if (m_ui.snapRecognition->isToggled() && m_ui.faceAlgoMode->currentData().toInt() == 2) {
        m_ui.maskRecognition->setToggle(false);
        m_ui.noMaskAlarm->setToggle(false);
        m_ui.maskRecognition->setEnabled(false);
        m_ui.noMaskAlarm->setEnabled(false);
        return;
    }
    m_ui.maskRecognition->setEnabled(true);
    // The alarm depends on mask recognition and can be operated only while that is on.
    m_ui.noMaskAlarm->setEnabled(m_ui.maskRecognition->isToggled());
}

void ServerSettingWidget::slotSnapRecognitionSettingChanged(bool)
{
    applyInterlock();
}

void ServerSettingWidget::slotMaskRecognitionSettingChanged(bool on)
{
    // Without this the disabled alarm could remain on and the next Apply would send "1" for it
    // instead of "2".
    if (!on)
        m_ui.noMaskAlarm->setToggle(false);
    m_ui.noMaskAlarm->setEnabled(on);
}

void ServerSettingWidget::slotCurrentIndexChanged(int)
{
    // The interlock runs on each change, the warning just on the first one, since no method here
    // clears m_algoWarned again.
    applyInterlock();
    if (!m_algoWarned) {
        m_algoWarned = true;
        showWarning(m_algoWarning, "TK_FaceAlgoModeChangeTip");
    }
}

ZNMessageDialog *ServerSettingWidget::makeWarning(ZNMessageDialog *&dialog)
{
    // The dialog pointer is passed by reference, so the first call creates the dialog and stores
    // it in the caller's member; later calls reuse it. This tab is its parent and deletes it.
    if (!dialog) {
        dialog = new ZNMessageDialog(this);
        dialog->hideCancelBtn(true);
        dialog->resize(500, 240);
    }
    return dialog;
}

void ServerSettingWidget::showWarning(ZNMessageDialog *&dialog, const char *key)
{
    makeWarning(dialog)->showDialog(trk("TK_Warning"), trk(key), 2, QVariant());
}

void ServerSettingWidget::slotSnapPathChanged(int index)
{
    // Shown once per load, because slotReqDevData clears the flag. The fields below are switched
    // on every change, whether or not the warning appears.
    if (!m_snapPathWarned) {
        m_snapPathWarned = true;
        showWarning(m_snapPathWarning, "TK_SnapPathModifyTip");
    }
    m_ui.snapDefault->setVisible(index == 0);
    m_ui.snapDesPath->setVisible(index == 1);
}

void ServerSettingWidget::slotTmpSaveTimeChanged(QString)
{
    // The flag is off from the start of a load until its answer. Afterwards each change of an hour
    // field shows the dialog until it is confirmed.
    if (!m_warnTempEdits)
        return;
    m_tempWarning->showDialog(trk("TK_Warning"), trk("TK_TmpSaveTimeModifyWarrning"), 2, QVariant());
}

void ServerSettingWidget::slotTmpSaveConfirmed()
{
    // Ends the warnings for the current load; the answer to the next load turns them on again.
    m_warnTempEdits = false;
}
