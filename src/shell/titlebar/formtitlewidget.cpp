/*
 * Runs a window's title bar: button clicks and drags become signals for the window to act on, and
 * in the main window pushed alarms become badge counts, scrolling texts, dialogs and sounds.
 * initForm wires the buttons and configuration signals; slotMainFlag(true) connects the alarm
 * sources. A pushed alarm passes through slot_alarmNotifyReceived to the lamp, by way of
 * AlarmProcessQueue to slotProcessAlarm, and then to slotPlaySound, each step depending on the
 * alarm's record. The sound step reads the current alarm type from the shared AppConfigHelper, so
 * that type must be set first.
 */
#include "shell/titlebar/formtitlewidget.h"
#include "clientlib/config/appconfigrecords.h"
#include "ui_formtitlewidget.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/alarm/alarmtypes.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/users/cudaxclientusermanager.h"
#include "clientlib/alarm/speechhelper.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "shell/pageapi/serviceregistry.h"
#include "shell/titlebar/alarmprocessqueue.h"
#include "shell/titlebar/alarmsound.h"
#include "clientlib/alarm/alarmmetatypes.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "shell/titlebar/horseracelampwidget.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QThread>
#include <QtCore/QUrl>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QStyle>

namespace {
// Message modes of a notification record.
constexpr int kMessageContent = 0;
constexpr int kMessageCount = 1;
constexpr int kMessageIgnore = 2;
// Sound modes.
constexpr int kSoundSpeech = 1;
constexpr int kSoundFile = 2;
// The alarm type flag of temperature alarms, which have their own prompt.
constexpr int kTemperatureAlarmFlag = 5;
// The real-time alarm page; its menu privilege decides whether the lamp runs.
constexpr int kRealtimeAlarmPage = 8;

// An empty list also counts as all ignored, since the loop finds no record to object;
// slotAlarmConfigChanged therefore stops the lamp when there are no records.
bool allIgnored(const QList<ConfigAlarm> &records)
{
    for (const ConfigAlarm &r : records) {
        if (r.messageMode != kMessageIgnore)
            return false;
    }
    return true;
}
} // namespace

FormTitleWidget::FormTitleWidget(QWidget *parent) : BaseWidget(parent), ui(new Ui::FormTitleWidget)
{
    ui->setupUi(this);
    // The logo is a plain file of the program's folder,
    // so an edition can swap it without a rebuild.
    QPixmap logo;
    if (logo.load(BaseHelper::programFilePath(QStringLiteral("image/logo/navIcon.png"))))
        ui->labelLogo->setPixmap(logo);
    else
        ui->labelLogo->hide();
}

FormTitleWidget::~FormTitleWidget()
{
    delete ui;
}

void FormTitleWidget::initForm()
{
    // With tracking on, move events also arrive while no button is held; mouseMoveEvent filters
    // those out.
    setAttribute(Qt::WA_MouseTracking);
    // On the first call m_nLanguageId is still 0, so this sets the texts without resetting speech.
    // Storing the language id earlier would trigger that reset at start-up.
    retranslateUi();
    connect(ui->pushButtonMin, &QPushButton::clicked, this, &FormTitleWidget::minimum);
    connect(ui->pushButtonMax, &QPushButton::clicked, this, &FormTitleWidget::maximize);
    connect(ui->pushButtonClose, &QPushButton::clicked, this, &FormTitleWidget::closeWnd);
    connect(ui->pushButtonDownLoad, &QPushButton::clicked, this, &FormTitleWidget::signalDownload);
    connect(ui->pushButtonMenu, &QPushButton::clicked, this, &FormTitleWidget::signalOperate);
    connect(ui->pushButtonSet, &QPushButton::clicked, this, &FormTitleWidget::signalSetting);
    if (CuDAXClientUserManager::instance()->isHaveMenuPrivilege(kRealtimeAlarmPage)) {
        ui->widgetAlarmLamp->startLamp();
        connect(ui->widgetAlarmLamp, &HorseRaceLampWidget::lampClicked, this, &FormTitleWidget::alarmLamp);
    } else {
        ui->widgetAlarmLamp->hide();
    }
    AppConfigHelper *config = AppConfigHelper::instance();
    connect(config, &AppConfigHelper::signalAlarmConfigChanged, this, &FormTitleWidget::slotAlarmConfigChanged);
    connect(config, &AppConfigHelper::signalLoginConfigChanged, this, &FormTitleWidget::slotLoginConfigChanged);
    // The baseline for slotLoginConfigChanged, which resets speech only when the id differs from
    // this one, so a change to other login settings leaves the engine alone.
    m_nLanguageId = config->getLoginConfig().LanguageID;
    connect(SpeechHelper::instance(), &SpeechHelper::sendSpeechError, this,
            &FormTitleWidget::slotShowSpeechErrorInfo);
}

void FormTitleWidget::retranslateUi()
{
    ui->labelTitle->setText(AppConfigHelper::instance()->getGlobalConfig().Vender);
    ui->pushButtonMax->setToolTip(AppLanguageTr::translate("TK_Maximize"));
    ui->pushButtonClose->setToolTip(AppLanguageTr::translate("TK_Close"));
    ui->pushButtonMin->setToolTip(AppLanguageTr::translate("TK_Min"));
    ui->pushButtonSet->setToolTip(AppLanguageTr::translate("TK_Set"));
    ui->pushButtonMenu->setToolTip(AppLanguageTr::translate("TK_Operation"));
    ui->pushButtonDownLoad->setToolTip(AppLanguageTr::translate("TK_DownLoad"));
    // Later prompts must be spoken in the language now shown.
    if (m_nLanguageId != 0) {
        SpeechHelper::instance()->clearList();
        SpeechHelper::instance()->resetSpeech();
    }
}

void FormTitleWidget::setMaxButtonState(int state)
{
    if (state == 1) {
        ui->pushButtonMax->setProperty("stated", QStringLiteral("Maximize"));
        ui->pushButtonMax->setToolTip(AppLanguageTr::translate("TK_Maximize"));
    } else if (state == 0) {
        ui->pushButtonMax->setProperty("stated", QStringLiteral("Restore"));
        ui->pushButtonMax->setToolTip(AppLanguageTr::translate("TK_Restore"));
    } else {
        // Any other state keeps the present picture and tooltip and skips the repolish.
        return;
    }
    // The style sheet picks the button's picture by "stated" only when polished again.
    ui->pushButtonMax->style()->unpolish(ui->pushButtonMax);
    ui->pushButtonMax->style()->polish(ui->pushButtonMax);
}

void FormTitleWidget::hideMainWindowItems()
{
    ui->pushButtonDownLoad->hide();
    ui->pushButtonMenu->hide();
    ui->pushButtonSet->hide();
    ui->widgetAlarmLamp->hide();
}

void FormTitleWidget::slotMainFlag(bool main)
{
    // Becoming the main window is one-way: false does nothing, and a second true returns before
    // the connects below, which would otherwise deliver each alarm twice.
    if (!main || m_bMain)
        return;
    m_bMain = true;
    // The sound is read and its device opened on the sound's own thread,
    // with the window, rather than at the first alarm.
    ensureAlarmSound();
    prepareSpeech();
    connect(DaxClientAlarmManager::instance(), &DaxClientAlarmManager::signalAlarmNotifyReceived, this,
            &FormTitleWidget::slot_alarmNotifyReceived);
    connect(DAXClientAIAlarmManager::instance(), &DAXClientAIAlarmManager::signalCompareNotifyReceived, this,
            &FormTitleWidget::slotCompareNotifyReceived);
}

// Lets a result through only if its type is known and flagged as temperature, its record opens the
// dialog and it names an alarm. It calls slotProcessAlarm directly, so these results bypass
// m_processQueue, and this path neither plays a sound nor touches the lamp.
void FormTitleWidget::slotCompareNotifyReceived(const TelvarCompareNotifyMessage &notice)
{
    const int typeCode = notice.get_alarm_type_code();
    const TelvarAlarmType *type = AlarmTypes::getAlarmTypeByCode(typeCode);
    if (!type || type->get_type_flag() != kTemperatureAlarmFlag)
        return;
    AppConfigHelper *config = AppConfigHelper::instance();
    if (config->getConfigAlarmList().isEmpty() || !config->curConfigAlarm(typeCode).openDialog)
        return;
    // A result without its alarm cannot be processed.
    if (notice.get_snap_target().get_alarm_id() == telvar::kUnsetInt)
        return;
    slotProcessAlarm(ProcessAlarmItem(kTemperatureAlarmFlag, QVariant::fromValue(notice)), true);
}

void FormTitleWidget::ensureAlarmSound()
{
    // slotMainFlag and slotPlaySound both come here; the first call creates the sound and later
    // ones keep it, so slotPlaySound can use m_sound without a null test.
    if (m_sound)
        return;
    // A plain file of the program's folder, so an edition can swap the sound;
    // a missing file just plays nothing.
    m_sound = new AlarmSound(BaseHelper::programFilePath(QStringLiteral("audio/AlarmSound.wav")), this);
}

void FormTitleWidget::slot_alarmNotifyReceived(const TelvarAlarmMessage &alarm,
                                               const QList<TelvarAlarmMessage> &alarms)
{
    // The slot changes widgets and so must run on their thread; the assert checks this in debug
    // builds only.
    Q_ASSERT(thread() == QThread::currentThread());
    AppConfigHelper *config = AppConfigHelper::instance();
    const int typeCode = alarm.get_alarm_type_code();
    // Must come before slotPlaySound below, which looks up the sound mode by this stored type and
    // is not given the type code.
    config->setCurAlarmType(typeCode);

    // Made as it scrolls in: an alarm waiting through a language change
    // shows its type in the language switched to.
    const std::string channel = alarm.get_channel_name();
    // Captures copies, because the lamp calls this after the slot has returned, when a reference
    // to the alarm could be dangling.
    const auto text = [channel, typeCode] {
        return QStringLiteral("%1(%2)").arg(
                AppTranslationHelper::getStringAfterTranslation(channel),
                AppTranslationHelper::getStringAfterTranslation(AlarmTypes::getAlarmNameByCode(typeCode)));
    };

    // The alarms of the batch that their type's record does not ignore. The
    // default record stands for every type without a record of its own.
    const QList<ConfigAlarm> records = config->getConfigAlarmList();
    int count = 0;
    // Each alarm is judged by its own type's record: a batch of three with one ignored type counts
    // 2.
    for (const TelvarAlarmMessage &a : alarms) {
        if (config->curConfigAlarm(a.get_alarm_type_code()).messageMode != kMessageIgnore)
            ++count;
    }
    HorseRaceLampWidget *lamp = ui->widgetAlarmLamp;
    // A count of 0 would hide the badge, so a batch with nothing to count leaves the earlier
    // figure standing unless the mode below sets it anyway.
    if (count > 0)
        lamp->slotRealMessageCount(count);

    const ConfigAlarm record = config->curConfigAlarm(typeCode);
    switch (record.messageMode) {
    case kMessageContent:
        // Without a channel name nothing is queued; the empty text clears both of the lamp's
        // labels instead.
        if (channel.empty())
            lamp->slotRealMessage(QString());
        else
            lamp->queueMessage(text);
        lamp->slotRealMessageCount(count);
        break;
    case kMessageCount:
        lamp->slotRealMessageCount(count);
        break;
    case kMessageIgnore:
        // An ignored alarm ends here, without dialog or sound, when nothing in its batch counts.
        // If another alarm of the batch does count, it goes on, and its own record may still open
        // the dialog or play a sound.
        if (allIgnored(records) || count <= 0)
            return;
        break;
    default:
        break;
    }

    const TelvarAlarmType *type = AlarmTypes::getAlarmTypeByCode(typeCode);
    // With no records at all no dialog opens, whatever the default record says.
    if (!records.isEmpty() && record.openDialog) {
        if (type && AlarmTypes::alamMessageIsValid(alarm)) {
            // The queue and its connection are made together, once; connecting at each alarm would
            // run slotProcessAlarm several times for one item.
            if (!m_processQueue) {
                m_processQueue = new AlarmProcessQueue(this);
                connect(m_processQueue, &AlarmProcessQueue::signalAlarmAdded, this,
                        &FormTitleWidget::slotProcessAlarm);
            }
            m_processQueue->addAlarm(ProcessAlarmItem(type->get_type_flag(), QVariant::fromValue(alarm)), true);
        } else {
            qDebug() << "FormTitleWidget::slot_alarmNotifyReceived g_DaxClient->getAlarmTypeByCode fail";
        }
    }

    // An unknown type makes no sound. slotPlaySound only tells temperature alarms from the rest,
    // so a flag of 3, for example, is passed as 0.
    if (type)
        slotPlaySound(type->get_type_flag() == kTemperatureAlarmFlag ? kTemperatureAlarmFlag : 0);
}

void FormTitleWidget::slotProcessAlarm(const ProcessAlarmItem &item, bool realTime)
{
    if (!m_processor) {
        // If no processor can be made, this item is dropped, but m_processor stays null and the
        // next alarm tries again.
        m_processor = ServiceRegistry::instance().make<AlarmProcessor>(this);
        if (!m_processor)
            return;
    }
    m_processor->addAlarm(item, realTime);
    // The dialog may have stayed hidden (an alarm it already holds).
    if (QWidget *dialog = m_processor->widget(); dialog && dialog->isHidden()) {
        dialog->show();
        dialog->activateWindow();
    }
}

void FormTitleWidget::prepareSpeech()
{
    // Only a program that speaks loads an engine.
    for (const ConfigAlarm &r : AppConfigHelper::instance()->getConfigAlarmList()) {
        if (r.soundMode == kSoundSpeech) {
            SpeechHelper::instance()->prepare();
            return;
        }
    }
}

void FormTitleWidget::slotAlarmConfigChanged()
{
    // The new records may ask for speech where the old ones did not. Other windows receive no
    // alarms and need no engine.
    if (m_bMain)
        prepareSpeech();
    if (allIgnored(AppConfigHelper::instance()->getConfigAlarmList()))
        ui->widgetAlarmLamp->stopLamp();
    else
        ui->widgetAlarmLamp->startLamp();
}

void FormTitleWidget::slotLoginConfigChanged(const AppConfigLogin &config)
{
    // The engine speaks in the language it was made for: a new one is needed
    // whenever the language changes, whatever the sound modes are now, since
    // the operator may switch speech on later without changing the language.
    if (config.LanguageID != m_nLanguageId) {
        SpeechHelper::instance()->clearList();
        SpeechHelper::instance()->resetSpeech();
        if (m_bMain)
            prepareSpeech();
    }
    // Stored after the comparison; storing it earlier would make the ids equal, and no language
    // change would be noticed.
    m_nLanguageId = config.LanguageID;
}

void FormTitleWidget::slotPlaySound(int type, const QString &text)
{
    Q_UNUSED(text)
    AppConfigHelper *config = AppConfigHelper::instance();
    // The mode comes from the alarm type last stored, not from the type argument, which only
    // chooses the wording of the prompt. With type 5 and mode 2 the file plays as for any other
    // alarm.
    const int mode = config->curConfigAlarm(config->getCurAlarmType()).soundMode;
    ensureAlarmSound();
    SpeechHelper *speech = SpeechHelper::instance();
    const bool temperature = type == kTemperatureAlarmFlag;
    if (mode == kSoundSpeech) {
        // Each branch first deals with the other kind of output: the file sound stops before a
        // prompt is added, and the speech list is cleared before the file plays. A mode other than
        // 1 or 2 touches neither.
        m_sound->stop();
        QString prompt;
        // The Chinese prompts are fixed here, while other languages go through translation keys,
        // so a new wording has to be changed in both places.
        if (AppTranslationHelper::instance()->getCurrentLanguage() == QLocale::Chinese) {
            prompt = temperature ? QStringLiteral("检测到体温报警,请及时确认") : QStringLiteral("检测到报警信息,请及时确认");
        } else {
            prompt = AppLanguageTr::translate(temperature ? "TK_OverTemperatureConfirm" : "TK_AlarmMessageConfirm");
        }
        speech->addSpeech(prompt);
    } else if (mode == kSoundFile) {
        speech->clearList();
        m_sound->play();
    }
}

void FormTitleWidget::slotShowSpeechErrorInfo(int code)
{
    // Made at the first error and reused, so repeated errors do not pile up dialogs. A code
    // without a case still shows the dialog, with an empty text.
    if (!m_speechErrorDialog)
        m_speechErrorDialog = new ZNMessageDialog(this);
    QString text;
    switch (code) {
    case SpeechHelper::kVoiceNotInstalled:
        text = AppLanguageTr::translate("TK_SpeechVoiceUnistall");
        break;
    case SpeechHelper::kVoiceGetError:
        text = AppLanguageTr::translate("TK_SpeechVoiceGetError");
        break;
    case SpeechHelper::kCreateVoiceError:
        text = AppLanguageTr::translate("TK_SpeechVoiceCreateSPVioceError");
        break;
    default:
        break;
    }
    m_speechErrorDialog->showDialog(AppLanguageTr::translate("TK_SpeechErrorTips"), text, 2);
}

void FormTitleWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_bDragging = true;
    if (QWidget *window = parentWidget()) {
        m_pressPoint = event->globalPos();
        // Where the window was grabbed: a press at (500, 310) with the window at (400, 300) stores
        // (100, 10).
        m_pressOffset = event->globalPos() - window->pos();
    }
    event->accept();
}

void FormTitleWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_bDragging || event->buttons() == Qt::NoButton || window()->isFullScreen())
        return;
    event->accept();
    // The second argument is the window's new position, not a distance moved: with the offset
    // (100, 10), a cursor at (520, 330) gives (420, 320).
    Q_EMIT moveDistance(event->globalPos(), event->globalPos() - m_pressOffset);
}

void FormTitleWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // The release of any button ends the drag, not just the left one.
    Q_UNUSED(event)
    m_bDragging = false;
}

void FormTitleWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base class would treat this as another press; leaving it out means the second click
    // starts no drag.
    Q_UNUSED(event)
    Q_EMIT maximize();
}
