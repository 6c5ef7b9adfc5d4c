#include "alarm/process/overtemperatureprocessdialog.h"

#include "clientlib/config/appconfigrecords.h"
#include "dm/devicetypetable.h"
#include "ui_overtemperatureprocessdialog.h"

#include "alarm/process/addovertmpreason.h"
#include "alarm/process/alarmtemperature.h"
#include "alarm/thermal/thermalovertemppicviewwidget.h"
#include "clientlib/alarm/alarmmetatypes.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/temperaturetext.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/alarm/alarmtypes.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/core/timeconvert.h"
#include "clientlib/device/daxclientdeviceparammanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/video/formplayer.h"
#include "clientlib/widgets/circlewidget.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"
#include "dm/userrecords.h"
#include "message/alarmmessages.h"
#include "message/telvarerrorcode.h"
#include "message/thermalmessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>

#include <type_traits>
#include <QtCore/QTimer>
#include <QtGui/QFontInfo>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

constexpr int kMaxNoteChars = 90;
constexpr int kMaxNoteLines = 10;
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
const QString kNoPhoto = QStringLiteral(":/images/home/charts/ai/faceImage_nophoto.png");
const QString kNoData = QStringLiteral(":/images/home/charts/ai/image_nodate.png");

bool isThermalAlarmCode(int code)
{
    static const int codes[] = {2030, 2031, 2032, 2033, 2038, 2047, 2048};
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

TelvarAlarmMessage alarmOf(const QVariant &payload)
{
    return payload.userType() == qMetaTypeId<TelvarAlarmMessage>() ? payload.value<TelvarAlarmMessage>()
                                                                   : TelvarAlarmMessage();
}

QString displayTime(const std::string &time)
{
    const QDateTime t = QDateTime::fromString(QString::fromStdString(time), QLatin1String(kTimeFormat));
    return t.toString(DateTimeFormat::chosen(QLatin1String(kTimeFormat)));
}

QString currentUserName()
{
    TelvarUser user;
    ClientSession::getCurUserInfo(user);
    return QString::fromStdString(DAX_TransDecrypt(user.get_user_name()));
}

// The kinds of alarm: dialog type and title key (empty: the type's own).
struct KindView
{
    int dialogType;
    const char *title;
};

bool kindView(int kind, KindView *view)
{
    switch (kind) {
    case 1: *view = {3, "TK_ServerAlarm"}; return true;
    case 2: *view = {3, "TK_DeviceAlarm"}; return true;
    case 3:
    case 6: *view = {2, "TK_ChannelAlarm"}; return true;
    case 4: *view = {1, ""}; return true;
    case 5: *view = {0, ""}; return true;
    case 7: *view = {5, "TK_WithoutMaskAlarm"}; return true;
    default: return false;
    }
}

} // namespace

OverTemperatureProcessDialog::OverTemperatureProcessDialog(QWidget *parent)
    : ZNDialog(parent), ui(new Ui::OverTemperatureProcessDialog)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    ui->setupUi(this);
    ui->labelJump->installEventFilter(this);
    initForm();
}

OverTemperatureProcessDialog::~OverTemperatureProcessDialog()
{
    delete m_snapViewer;
    delete ui;
}

void OverTemperatureProcessDialog::initForm()
{
    alarmmetatypes::registerOnce();
    m_ptz.setSenderObject(this);
    ui->labelMessageCount->clear();
    AppStyleHelper::updateWidgetStyle(ui->labelTitle, 7);
    for (QWidget *w : {ui->pushButtonConfirm, ui->pushButtonCancel, ui->pushButtonPreAlarm, ui->pushButtonNextAlarm})
        AppStyleHelper::updateWidgetStyle(w, 1);
    AppStyleHelper::updateWidgetStyle(ui->line, 14);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonAddType, 4);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonPrint, 4);
    setWindowTitle(AppLanguageTr::translate("TK_AlarmProcess"));
    ui->labelCounter->hide();
    ui->labelSecond->hide();
    ui->labelTimeTitle->setTextFormat(Qt::PlainText);
    ui->labelVideoTitle->setTextFormat(Qt::PlainText);
    ui->labelVideoTitle_2->setTextFormat(Qt::PlainText);
    ui->labelAlarmInfo->setTextFormat(Qt::RichText);

    m_processingLoading = new ZNLoaddingWidget(this);
    m_countdown = new QTimer(this);
    m_countdown->setInterval(1000);
    connect(m_countdown, &QTimer::timeout, this, &OverTemperatureProcessDialog::slotCloseDialog);

    // The clip of a channel alarm: one window of the clip players' kind.
    ui->widget->setMaxWndCount(1);
    ui->widget->m_nSubWinKind = 8;
    connect(this, &OverTemperatureProcessDialog::playWndVideo, ui->widget, &FormPlayer::playWndVideo);
    connect(this, &OverTemperatureProcessDialog::stop, ui->widget, &FormPlayer::stop);

    setDialogType(2, QString());
    updateAlarmNavigation();
    connect(DAXClientAIAlarmManager::instance(), &DAXClientAIAlarmManager::signalOverTmpReasonChanged, this,
            &OverTemperatureProcessDialog::getOverTempType);
    connect(ui->textEditNote, &QTextEdit::textChanged, this, &OverTemperatureProcessDialog::slot_TextLenght);

    m_snapViewer = new ThermalOverTempPicViewWidget(nullptr);
    m_snapViewer->setWindowFlags(Qt::WindowFlags(0x81B));
    m_viewPicButton = new QPushButton(ui->widget);
    m_viewPicButton->setObjectName(QStringLiteral("pushButtonViewSnap"));
    m_viewPicButton->setFixedSize(30, 30);
    m_viewPicButton->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/image_16.png")));
    AppStyleHelper::updateWidgetStyle(m_viewPicButton, 4);
    connect(m_viewPicButton, &QPushButton::clicked, this, &OverTemperatureProcessDialog::slotClickedViewPic);
    m_viewPicButton->hide();
    ui->pushButtonViewPic->hide();
    ui->labelVideoTitle->hide();
    ui->labelJump->hide();
    ui->labelVideoTitle_2->hide();
    // Shown by loadAlarmInfo for the channel alarms of the owners that keep it.
    ui->checkBoxNotice->hide();
    ui->comboBoxNotice->hide();
    retranslateUi();
}

void OverTemperatureProcessDialog::retranslateUi()
{
    ui->pushButtonCancel->setText(AppLanguageTr::translate("TK_Cancel"));
    ui->pushButtonConfirm->setText(AppLanguageTr::translate("TK_Confirm"));
    loadComboxInfo();
    setWindowTitle(AppLanguageTr::translate("TK_AlarmProcess"));
    static const std::pair<const char *, const char *> texts[] = {
        {"labelCounter", "TK_CountDown"},           {"labelSecond", "TK_Second"},
        {"labelRealTemperature", "TK_RealTemperature"}, {"labelTemperatureConfim", "TK_TemperatureConfim"},
        {"labelTempertureReson", "TK_OverTempReason"}, {"labelCompareConfim", "TK_CompareConfim"},
        {"labelAlarmComfim", "TK_AlarmConfim"},     {"labelNote", "TK_Remark"},
        {"labelNotePlus", "TK_NotePlus"},
    };
    for (const auto &[name, key] : texts) {
        if (auto *label = findChild<QLabel *>(QLatin1String(name)))
            label->setText(AppLanguageTr::translate(key));
    }
    if (m_queue.isEmpty())
        ui->labelTitle->setText(AppLanguageTr::translate("TK_OverTemperatureProcess"));
    ui->checkBoxOpenDialog->setText(AppLanguageTr::translate("TK_OpenDialog"));
    ui->pushButtonPreAlarm->setText(AppLanguageTr::translate("TK_PreAlarm"));
    ui->pushButtonNextAlarm->setText(AppLanguageTr::translate("TK_NextAlarm"));
    ui->pushButtonPrint->setToolTip(AppLanguageTr::translate("TK_Print"));
}

void OverTemperatureProcessDialog::loadComboxInfo()
{
    {
        // The list is rebuilt on every show; the delay shown stays.
        const int delay = ui->comboBoxNotice->currentIndex();
        QSignalBlocker block(ui->comboBoxNotice);
        ui->comboBoxNotice->clear();
        int longest = 0;
        for (const char *key : {"TK_DelayTime30Min", "TK_DelayTime2Hour", "TK_DelayTime6Hour", "TK_DelayTime24Hour"}) {
            const QString text = AppLanguageTr::translate(key);
            ui->comboBoxNotice->addItem(text);
            longest = qMax(longest, int(text.size()));
        }
        ui->comboBoxNotice->setCurrentIndex(qMax(0, delay));
        // Chinese characters are wider than Latin ones.
        const int language = AppConfigHelper::instance()->getLoginConfig().LanguageID;
        const double factor = language == 25 || language == 345 ? 1.5 : language == 59 ? 1.1 : 0.65;
        const int pixels = qMax(ui->comboBoxNotice->font().pixelSize(), QFontInfo(ui->comboBoxNotice->font()).pixelSize());
        ui->comboBoxNotice->view()->setMinimumWidth(int(pixels * factor * longest));
    }

    const int confirm = ui->comboBoxConfirm->currentIndex();
    ui->comboBoxConfirm->clear();
    ui->comboBoxConfirm->addItem(AppLanguageTr::translate("TK_MisInformation"), 1);
    ui->comboBoxConfirm->addItem(AppLanguageTr::translate("TK_OverTemperature"), 2);
    ui->comboBoxConfirm->setCurrentIndex(qMax(0, confirm));
    getOverTempType();

    // The session's ranks are read once; the lists fill when they are known.
    DaxClientAlarmManager::instance()->whenAlarmRanksKnown(this, [this] {
        const std::vector<TelvarAlarmRank> ranks = DaxClientAlarmManager::instance()->getAlarmRank();
        for (QComboBox *box : {ui->comboBoxComPare, ui->comboBoxAlarm}) {
            const int current = box->currentIndex();
            box->clear();
            for (const TelvarAlarmRank &r : ranks)
                box->addItem(AppTranslationHelper::getStringAfterTranslation(r.get_rank_name()), r.get_rank_code());
            box->setCurrentIndex(qMin(qMax(0, current), box->count() - 1));
        }
    });
}

void OverTemperatureProcessDialog::getOverTempType()
{
    DAXClientAIAlarmManager::instance()->whenOverTempReasonsKnown(this, [this] { fillOverTempTypes(); });
}

void OverTemperatureProcessDialog::fillOverTempTypes()
{
    const int current = ui->comboBoxReason->currentData().isValid() ? ui->comboBoxReason->currentData().toInt() : -1;
    ui->comboBoxReason->clear();
    std::vector<NODE> nodes;
    DAXClientAIAlarmManager::instance()->getOverTempReasonNodeList(nodes);
    for (const NODE &n : nodes)
        ui->comboBoxReason->addItem(n.name, n.id);
    const int index = ui->comboBoxReason->findData(current);
    if (index >= 0)
        ui->comboBoxReason->setCurrentIndex(index);
}

// ---- the queue ----

void OverTemperatureProcessDialog::addAlarm(const ProcessAlarmItem &item, bool realTime)
{
    // Open already, the dialog comes to the front with what it holds: under
    // another window, where no window manager raises it, its queue would
    // wait unseen. It takes no focus from what the operator is typing.
    if (!isHidden())
        raise();
    if (!m_queue.add(item, realTime))
        return;
    ui->textEditNote->setPlaceholderText(QString());
    if (isHidden()) {
        activateWindow();
        showZNDialog();
    }
    updateAlarmNavigation();
}

void OverTemperatureProcessDialog::bringForward()
{
    if (isHidden())
        return;
    raise();
    activateWindow();
}

void OverTemperatureProcessDialog::clearAlarms()
{
    m_queue.clear();
}

void OverTemperatureProcessDialog::openDialog(const TelvarSnapTargetSource &target, bool showCounter)
{
    m_showCounter = showCounter;
    clearDialog();
    m_queue.setCurrentIndex(0);
    m_snapTargets.clear();
    m_snapTargets.append(target);
    ui->textEditNote->setPlaceholderText(QString());
    setDialogType(0, QString());
    setNoticeRowVisible(false);
    showZNDialog();
}

bool OverTemperatureProcessDialog::processTargetOnly(const QVariant &target)
{
    if (target.userType() != qMetaTypeId<TelvarSnapTargetSource>())
        return false;
    openDialog(target.value<TelvarSnapTargetSource>(), false);
    setReasonWidgetsVisible(false);
    return true;
}

void OverTemperatureProcessDialog::setReasonWidgetsVisible(bool visible)
{
    m_reasonsVisible = visible;
    for (QWidget *w : {static_cast<QWidget *>(ui->labelTempertureReson), static_cast<QWidget *>(ui->pushButtonAddType),
                       static_cast<QWidget *>(ui->comboBoxReason)})
        w->setVisible(visible && m_dialogType == 0);
}

void OverTemperatureProcessDialog::clearDialog()
{
    ui->widgetSrc->clearPicurl();
    ui->widgetDst->clearPicurl();
    ui->textEditNote->setPlaceholderText(QString());
    ui->lineEditTemerature->clear();
    ui->comboBoxConfirm->setCurrentIndex(0);
    ui->comboBoxReason->setCurrentIndex(0);
    ui->textEditNote->clear();
    TelvarAlarmMessage alarm;
    if (getAlarmMeassage(alarm)) {
        QSignalBlocker block(ui->checkBoxOpenDialog);
        ui->checkBoxOpenDialog->setChecked(AppConfigHelper::instance()->curConfigAlarm(alarm.get_alarm_type_code()).openDialog);
    }
    m_remaining = 60;
    ui->labelCloseCounter->setText(QStringLiteral("60"));
    ui->labelCloseCounter->setVisible(m_showCounter);
}

void OverTemperatureProcessDialog::setNoticeRowVisible(bool visible)
{
    ui->checkBoxOpenDialog->setVisible(visible);
    setChannelNoticeRowVisible(visible);
}

void OverTemperatureProcessDialog::setChannelNoticeRowVisible(bool visible)
{
    m_channelNoticeRow = visible;
    if (!visible) {
        ui->checkBoxNotice->hide();
        ui->comboBoxNotice->hide();
    }
}

void OverTemperatureProcessDialog::hideNotePlusRow()
{
    ui->labelNotePlus->hide();
    ui->lineEditNotePlus->hide();
}

void OverTemperatureProcessDialog::showNotePlusRow()
{
    ui->labelNotePlus->show();
    ui->lineEditNotePlus->show();
}

bool OverTemperatureProcessDialog::isWaiting() const
{
    return ClientRequest::pendingCount(this) > 0;
}

bool OverTemperatureProcessDialog::getAlarmQVariant(QVariant &payload) const
{
    payload = m_curPayload;
    return m_curPayload.isValid();
}

bool OverTemperatureProcessDialog::isRealAlarm()
{
    const PendingAlarm *current = m_queue.current();
    return current && current->realTime;
}

void OverTemperatureProcessDialog::doAfterWidgetShow()
{
    ZNLoaddingWidget loading(this);
    loading.start(0);
    retranslateUi();
    loadAlarmInfo();
}

void OverTemperatureProcessDialog::doAfterWidgetHide()
{
    m_countdown->stop();
}

void OverTemperatureProcessDialog::loadAlarmInfo()
{
    // Details still asked for the alarm shown before are not wanted any more.
    ClientRequest::cancel(m_detailTicket);
    m_detailTicket = 0;
    const PendingAlarm *entry = m_queue.current();
    if (!entry) {
        loadTemperatureInfo();
        return;
    }
    m_curKind = entry->kind;
    m_curPayload = entry->payload;
    KindView view;
    if (kindView(m_curKind, &view)) {
        setDialogType(view.dialogType, *view.title ? AppLanguageTr::translate(view.title) : QString());
        ++m_loadDepth;
        switch (m_curKind) {
        case 1:
        case 2: loadRealTimeInfo(); break;
        case 3:
        case 6: loadChannelInfo(); break;
        case 4: loadComparisonInfo(); break;
        case 5: loadTemperatureInfo(); break;
        case 7: loadMaskInfo(); break;
        default: break;
        }
        --m_loadDepth;
    }
    if (m_channelNoticeRow && m_curKind == 3) {
        loadChannelNotice();
        ui->checkBoxNotice->show();
        ui->comboBoxNotice->show();
    } else {
        ui->checkBoxNotice->hide();
        ui->comboBoxNotice->hide();
    }
    updateNotePlusEnabled();
    updateAlarmNavigation();
}

void OverTemperatureProcessDialog::loadChannelNotice()
{
    m_notice = CHANNELALARMNOTICECONFIG();
    if (m_curPayload.isValid()) {
        const TelvarAlarmMessage alarm = alarmOf(m_curPayload);
        const QString uid = QString::fromStdString(alarm.get_uid());
        for (const CHANNELALARMNOTICECONFIG &n : qAsConst(AppConfigHelper::instance()->getChannelAlarmNoticeConfig())) {
            if (n.matches(uid, alarm.get_area_id(), alarm.get_alarm_type_code())) {
                m_notice.noticeOn = n.noticeOn;
                m_notice.delayIndex = n.delayIndex;
                break;
            }
        }
        m_notice.alarmTypeCode = alarm.get_alarm_type_code();
        m_notice.alarmUid = uid;
        m_notice.areaId = alarm.get_area_id();
    }
    ui->checkBoxNotice->setChecked(m_notice.noticeOn);
    ui->comboBoxNotice->setCurrentIndex(m_notice.delayIndex);
}

void OverTemperatureProcessDialog::saveChannelNotice()
{
    if (ui->checkBoxNotice->isHidden() || m_notice.alarmUid.isEmpty())
        return;
    const bool on = ui->checkBoxNotice->isChecked();
    const int delay = ui->comboBoxNotice->currentIndex();
    if (on == m_notice.noticeOn && delay == m_notice.delayIndex)
        return;
    m_notice.noticeOn = on;
    m_notice.delayIndex = delay;
    // Kept in config.ini: the choice holds after a restart.
    AppConfigHelper::instance()->saveChannelAlarmNoticeConfig(m_notice);
}

bool OverTemperatureProcessDialog::getAlarmMeassage(TelvarAlarmMessage &message)
{
    if (!m_curPayload.isValid())
        return false;
    message = alarmOf(m_curPayload);
    setProcessedReadOnly(message.get_alarm_status() == 2);
    ui->pushButtonCancel->setText(AppLanguageTr::translate(message.get_alarm_status() == 2 ? "TK_Close" : "TK_Cancel"));
    return alarmIsValid(message);
}

bool OverTemperatureProcessDialog::alarmIsValid(const TelvarAlarmMessage &message)
{
    const PendingAlarm *current = m_queue.current();
    // Only a live alarm record can have gone; a temperature result carries none.
    if (!current || !current->realTime || current->payload != m_curPayload
        || m_curPayload.userType() != qMetaTypeId<TelvarAlarmMessage>())
        return true;
    if (AlarmTypes::alamMessageIsValid(message))
        return true;
    m_queue.removeAt(m_queue.currentIndex());
    m_curPayload = QVariant();
    updateAlarmNavigation();
    if (m_queue.isEmpty()) {
        // Nothing left to show.
        on_pushButtonClose_clicked();
    } else {
        loadAlarmInfo();
    }
    return false;
}

void OverTemperatureProcessDialog::updateAlarmNavigation()
{
    const int size = m_queue.size();
    bool counting = false;
    if (size > 1) {
        ui->labelMessageCount->show();
        ui->pushButtonNextAlarm->show();
        ui->pushButtonPreAlarm->show();
        const int index = m_queue.currentIndex();
        if (index == size - 1) {
            ui->pushButtonNextAlarm->setEnabled(false);
            ui->pushButtonPreAlarm->setEnabled(true);
            m_countdown->stop();
        } else {
            ui->pushButtonNextAlarm->setEnabled(true);
            ui->pushButtonPreAlarm->setEnabled(index != 0);
            if (!m_countdown->isActive() && !m_mouseInside)
                m_countdown->start();
        }
        counting = m_countdown->isActive();
    } else {
        m_queue.setCurrentIndex(0);
        ui->labelMessageCount->hide();
        ui->pushButtonNextAlarm->hide();
        ui->pushButtonPreAlarm->hide();
        m_countdown->stop();
    }
    ui->labelCloseCounter->setVisible(counting || (m_queue.isEmpty() && m_showCounter));
    ui->labelCounter->setVisible(counting);
    ui->labelSecond->setVisible(counting);
    ui->labelMessageCount->setText(QStringLiteral("%1/%2").arg(m_queue.currentIndex() + 1).arg(size));
    for (QComboBox *box : findChildren<QComboBox *>())
        box->setFixedWidth(box == ui->comboBoxReason ? 214 : 250);
    if (m_curPayload.isValid() && m_curPayload.userType() == qMetaTypeId<TelvarAlarmMessage>()) {
        const TelvarAlarmMessage alarm = alarmOf(m_curPayload);
        QSignalBlocker block(ui->checkBoxOpenDialog);
        ui->checkBoxOpenDialog->setChecked(AppConfigHelper::instance()->curConfigAlarm(alarm.get_alarm_type_code()).openDialog);
    }
}

void OverTemperatureProcessDialog::on_pushButtonPreAlarm_clicked()
{
    // The entry being processed stays shown until its answer.
    if (m_processing)
        return;
    if (m_snapViewer)
        m_snapViewer->close();
    if (m_queue.currentIndex() <= 0)
        return;
    m_queue.setCurrentIndex(m_queue.currentIndex() - 1);
    loadAlarmInfo();
}

void OverTemperatureProcessDialog::on_pushButtonNextAlarm_clicked()
{
    if (m_processing)
        return;
    if (m_snapViewer)
        m_snapViewer->close();
    if (m_queue.currentIndex() + 1 >= m_queue.size())
        return;
    m_queue.setCurrentIndex(m_queue.currentIndex() + 1);
    loadAlarmInfo();
}

void OverTemperatureProcessDialog::slotCloseDialog()
{
    if (m_remaining > 0) {
        ui->labelCloseCounter->setText(QString::number(m_remaining));
        --m_remaining;
        return;
    }
    m_remaining = 5;
    if (m_processing || m_queue.isEmpty() || m_queue.currentIndex() == m_queue.size() - 1)
        return;
    // Nobody is looking at the older alarms: show the newest.
    m_queue.setCurrentIndex(m_queue.size() - 1);
    ui->labelCloseCounter->hide();
    ui->labelCounter->hide();
    ui->labelSecond->hide();
    ui->labelCloseCounter->setText(QStringLiteral("5"));
    loadAlarmInfo();
}

void OverTemperatureProcessDialog::enterEvent(QEvent *event)
{
    m_mouseInside = true;
    m_countdown->stop();
    ZNDialog::enterEvent(event);
}

void OverTemperatureProcessDialog::leaveEvent(QEvent *event)
{
    m_mouseInside = false;
    // Only a queue with entries after the shown one counts down, and shows it.
    if (!m_countdown->isActive() && m_queue.size() > 1 && m_queue.currentIndex() < m_queue.size() - 1) {
        m_countdown->start();
        ui->labelCloseCounter->show();
        ui->labelCounter->show();
        ui->labelSecond->show();
    }
    ZNDialog::leaveEvent(event);
}

void OverTemperatureProcessDialog::resizeEvent(QResizeEvent *event)
{
    ZNDialog::resizeEvent(event);
    if (m_viewPicButton)
        m_viewPicButton->move(qMax(0, qMin(385, ui->widget->width() - 34)), qMax(0, qMin(140, ui->widget->height() - 34)));
}

void OverTemperatureProcessDialog::setDialogType(int type, const QString &title)
{
    struct TypeInfo
    {
        const char *title;
        int page;
        int height;
    };
    TypeInfo info;
    switch (type) {
    case 0: info = {"TK_OverTemperatureAlarm", 0, 550}; break;
    case 1: info = {"TK_ComparisonAlarm", 1, 530}; break;
    case 2: info = {"TK_RealtimeAlarm", 2, 560}; break;
    case 3: info = {"TK_RealtimeAlarm", 3, 500}; break;
    case 5: info = {"TK_ComparisonAlarm", 1, 530}; break;
    default: return;
    }
    m_dialogType = type;
    ui->labelTitle->setText(title.isEmpty() ? AppLanguageTr::translate(info.title) : title);
    ui->stackedWidget->setCurrentIndex(info.page);
    resize(450, info.height);
    const bool temperature = type == 0;
    for (QWidget *w : {static_cast<QWidget *>(ui->labelRealTemperature), static_cast<QWidget *>(ui->lineEditTemerature),
                       static_cast<QWidget *>(ui->labelTemperatureConfim), static_cast<QWidget *>(ui->comboBoxConfirm),
                       static_cast<QWidget *>(ui->labelTempertureReson), static_cast<QWidget *>(ui->comboBoxReason),
                       static_cast<QWidget *>(ui->pushButtonAddType)})
        w->setVisible(temperature);
    ui->labelCompareConfim->setVisible(type == 1);
    ui->comboBoxComPare->setVisible(type == 1);
    ui->labelAlarmComfim->setVisible(type == 2 || type == 3 || type == 5);
    ui->comboBoxAlarm->setVisible(type == 2 || type == 3 || type == 5);
}

void OverTemperatureProcessDialog::setProcessedReadOnly(bool readOnly)
{
    ui->textEditNote->setReadOnly(readOnly);
    ui->lineEditTemerature->setReadOnly(readOnly);
    for (QComboBox *box : {ui->comboBoxConfirm, ui->comboBoxReason, ui->comboBoxAlarm, ui->comboBoxComPare})
        box->setEnabled(!readOnly);
}

void OverTemperatureProcessDialog::setAllButtonsEnabled(bool enabled)
{
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setEnabled(enabled);
    if (enabled)
        updateAlarmNavigation();
}

void OverTemperatureProcessDialog::updateNotePlusEnabled()
{
    const int lines = 1 + ui->textEditNote->toPlainText().count(QLatin1Char('\n'));
    ui->lineEditNotePlus->setEnabled(lines <= kMaxNoteLines);
}

void OverTemperatureProcessDialog::slot_TextLenght()
{
    QString text = ui->textEditNote->toPlainText();
    if (text.size() > kMaxNoteChars) {
        const int excess = text.size() - kMaxNoteChars;
        QTextCursor cursor = ui->textEditNote->textCursor();
        const int position = cursor.position();
        int from = position - excess;
        if (from < 0) {
            text = text.left(kMaxNoteChars);
            from = text.size();
        } else {
            text.remove(from, excess);
        }
        QSignalBlocker block(ui->textEditNote);
        ui->textEditNote->setPlainText(text);
        cursor = ui->textEditNote->textCursor();
        cursor.setPosition(qMin(from, text.size()));
        ui->textEditNote->setTextCursor(cursor);
    }
    if (ui->textEditNote->toPlainText().size() >= kMaxNoteChars)
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_BeyondMaxNum"), this, 1);
}

// ---- server, device and channel alarms ----

void OverTemperatureProcessDialog::loadRealTimeInfo()
{
    TelvarAlarmMessage alarm;
    if (!getAlarmMeassage(alarm)) {
        qDebug() << "OverTemperatureProcessDialog::loadRealTimeInfo  failed";
        return;
    }
    // Names come from the server: escaped before they go into rich text.
    ui->labelAlarmInfo->setWordWrap(true);
    ui->labelAlarmInfo->setText(
            QStringLiteral("<p> %1 &nbsp;&nbsp; %2 <br></br><br></br> %3</p>")
                    .arg(displayTime(alarm.get_alarm_time()).toHtmlEscaped(),
                         AppTranslationHelper::getStringAfterTranslation(alarm.get_device_name()).toHtmlEscaped(),
                         AppTranslationHelper::getStringAfterTranslation(
                                 AlarmTypes::getAlarmNameByCode(alarm.get_alarm_type_code()))
                                 .toHtmlEscaped()));
    ui->labelAlarmLogo->setPixmap(QPixmap(QStringLiteral(":/images/home/hdd/hddAlarm.png")));
    ui->textEditNote->setPlainText(AppLanguageTr::translate(QString::fromStdString(alarm.get_alarm_note())));
    updateNotePlusEnabled();
    selectByData(ui->comboBoxAlarm, alarm.get_rank_code(), true);
}

bool OverTemperatureProcessDialog::isThermalChannel(const QString &uid, int deviceTypeCode)
{
    if (const TelvarDevice *device = SessionDevices::getDevicesByUid(uid.toStdString()))
        return DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::Thermal);
    if (const TelvarChannel *channel = SessionDevices::getChannelByUid(uid))
        return DeviceTypeTable::has(channel->get_channel_type_id(), DeviceCap::Thermal)
               || DeviceTypeTable::has(deviceTypeCode, DeviceCap::Thermal);
    return false;
}

void OverTemperatureProcessDialog::loadChannelInfo()
{
    TelvarAlarmMessage alarm;
    if (!getAlarmMeassage(alarm)) {
        qDebug() << "OverTemperatureProcessDialog::loadChannelInfo  failed";
        return;
    }
    const QString time = displayTime(alarm.get_alarm_time());
    const QString device = AppTranslationHelper::getStringAfterTranslation(alarm.get_device_name());
    const QString alarmName = AppTranslationHelper::getStringAfterTranslation(
            AlarmTypes::getAlarmNameByCode(alarm.get_alarm_type_code()));
    const QString titleLine = time + QStringLiteral("  ") + device + QStringLiteral("  (") + alarmName + QLatin1Char(')');
    const QString uid = QString::fromStdString(alarm.get_uid());
    const bool thermal = isThermalChannel(uid, alarm.get_device_type_code()) && isThermalAlarmCode(alarm.get_alarm_type_code());
    // Lines of an earlier alarm never stay: each alarm shows its own or none.
    ui->labelVideoTitle->hide();
    ui->labelJump->hide();
    ui->labelVideoTitle_2->hide();
    m_viewPicButton->hide();
    if (thermal) {
        if (alarm.get_presetid() != telvar::kUnsetInt) {
            // The area's name is the device's: plain text.
            ui->labelVideoTitle->setTextFormat(Qt::PlainText);
            ui->labelVideoTitle->setText(AppLanguageTr::translate("TK_Preset") + QStringLiteral(": ")
                                         + QString::number(alarm.get_presetid()) + QStringLiteral("  ")
                                         + AppLanguageTr::translate("TK_AlarmArea") + QStringLiteral(": ")
                                         + QString::fromStdString(alarm.get_area_name()) + QStringLiteral("  "));
            ui->labelVideoTitle_2->setText(
                    AppLanguageTr::translate("TK_AlarmTemp") + QStringLiteral(": ")
                    + QString::number(alarm.get_temperature_threshold(), 'f', 1) + QStringLiteral("  ")
                    + AppLanguageTr::translate("TK_MaxTemp") + QStringLiteral(": ")
                    + QString::number(alarm.get_max_temperature(), 'f', 1) + QStringLiteral("  ")
                    + AppLanguageTr::translate("TK_MinTemp") + QStringLiteral(": ")
                    + QString::number(alarm.get_min_temperature(), 'f', 1));
            ui->labelJump->setText(QStringLiteral("<u>(") + AppLanguageTr::translate("TK_JumpToPreset")
                                   + QStringLiteral(")</u>"));
            ui->labelJump->setStyleSheet(QStringLiteral("color: #41A0FF;"));
            ui->labelVideoTitle->show();
            ui->labelJump->show();
            ui->labelVideoTitle_2->show();
        }
        const QDateTime at = QDateTime::fromString(QString::fromStdString(alarm.get_alarm_time()), QLatin1String(kTimeFormat));
        m_snapChannel = uid;
        m_snapStart = QString::fromStdString(alarm.get_alarm_time());
        m_snapEnd = at.addSecs(20).toString(QLatin1String(kTimeFormat));
        m_viewPicButton->show();
        m_viewPicButton->raise();
    }
    ui->labelTimeTitle->setText(titleLine);
    ui->textEditNote->setPlainText(AppLanguageTr::translate(QString::fromStdString(alarm.get_alarm_note())));
    updateNotePlusEnabled();
    selectByData(ui->comboBoxAlarm, alarm.get_rank_code(), false);

    if (uid.trimmed().isEmpty()) {
        qDebug() << "Uid is empty!";
        return;
    }
    const TelvarChannel *channel = SessionDevices::getChannelByUid(uid);
    if (!channel) {
        qDebug() << "pChannel is NULL!";
        return;
    }
    unsigned long t = 0;
    TimeConvert::getInstance()->getLongTime(
            t, QDateTime::fromString(QString::fromStdString(alarm.get_alarm_time()), QLatin1String(kTimeFormat)));
    QDateTime start, end;
    TimeConvert::getInstance()->getStructTime(t - 15, start);
    TimeConvert::getInstance()->getStructTime(t + 15, end);
    const QString startText = start.toString(QLatin1String(kTimeFormat));
    // The stream of the players' setting, as the alarm pages' clip player:
    // adaptive plays the main stream here.
    const int stream = AppConfigHelper::instance()->getLoginConfig().DefaultStream == 2 ? 2 : 1;
    Q_EMIT playWndVideo(1, channel->get_id(), isRealAlarm() ? 32 : 16, startText, startText,
                        end.toString(QLatin1String(kTimeFormat)), stream);
}

void OverTemperatureProcessDialog::slotClickedViewPic()
{
    if (!m_snapViewer)
        return;
    if (m_snapViewer->isHidden()) {
        TelvarGetThermalSnapRequestMessage request;
        request.channel_uids = {m_snapChannel.toStdString()};
        request.start_time = m_snapStart.toStdString();
        request.end_time = m_snapEnd.toStdString();
        m_snapViewer->loadSnapPictures(request);
        m_snapViewer->move(mapToGlobal(QPoint(width(), 0)));
    } else {
        m_snapViewer->close();
    }
}

bool OverTemperatureProcessDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->labelJump && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        TelvarAlarmMessage alarm;
        if (!getAlarmMeassage(alarm)) {
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NotSupport"), this, 2, 0);
        } else if (const TelvarChannel *channel =
                           SessionDevices::getChannelByUid(QString::fromStdString(alarm.get_uid()))) {
            // The camera turns; nothing waits for its answer.
            m_ptz.setChannelUId(alarm.get_uid());
            m_ptz.setDmid(channel->get_device_id());
            m_ptz.setChannelId(channel->get_id());
            m_ptz.setAction(PtzGoToPreset);
            m_ptz.setPresetID(alarm.get_presetid());
            DAXClientDeviceParamManager::instance()->ctrlPTZAsync(&m_ptz);
        }
    }
    return ZNDialog::eventFilter(watched, event);
}

void OverTemperatureProcessDialog::selectByData(QComboBox *box, int data, bool last)
{
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i).toInt() == data) {
            box->setCurrentIndex(i);
            if (!last)
                return;
        }
    }
}

// ---- temperature, comparison and without-mask alarms ----

void OverTemperatureProcessDialog::loadTemperatureInfo()
{
    if (!m_snapTargets.isEmpty()) {
        m_curSnapTarget = m_snapTargets.first();
    } else {
        if (!m_curPayload.isValid()) {
            qDebug() << "OverTemperatureProcessDialog::loadTemperatureInfo no alarm";
            return;
        }
        const TelvarCompareNotifyMessage notice = m_curPayload.userType() == qMetaTypeId<TelvarCompareNotifyMessage>()
                ? m_curPayload.value<TelvarCompareNotifyMessage>()
                : TelvarCompareNotifyMessage();
        if (notice.get_snap_target().get_alarm_id() == telvar::kUnsetInt) {
            TelvarAlarmMessage alarm;
            if (!getAlarmMeassage(alarm)) {
                qDebug() << "OverTemperatureProcessDialog::loadTemperatureInfo no alarm record";
                return;
            }
            m_curSnapTarget.alarm_id = alarm.get_id();
            m_curSnapTarget.channel_uid = alarm.get_uid();
            ui->textEditNote->setPlainText(AppLanguageTr::translate(QString::fromStdString(alarm.get_alarm_note())));
            updateNotePlusEnabled();
        } else {
            m_curSnapTarget = notice.get_snap_target();
        }
    }
    getOverTemperatureInfo();
}

void OverTemperatureProcessDialog::getOverTemperatureInfo()
{
    TelvarGetOverTemperatureAlarmRequestMessage request;
    request.user_id = ClientSession::getCurUserId();
    request.alarm_id = m_curSnapTarget.get_alarm_id();
    request.page_no = 1;
    request.page_size = 1;
    askDetail<TelvarGetOverTemperatureAlarmResponseMessage>(
            request, [this](TelvarGetOverTemperatureAlarmResponseMessage &answer) {
                if (answer.get_records().empty()) {
                    qDebug() << "OverTemperatureProcessDialog::getOverTemperatureInfo no record";
                    return false;
                }
                m_overTempDetail = answer.get_records().front();
                if (m_overTempDetail.get_confirm_result() > 1 && m_reasonsVisible)
                    ui->comboBoxReason->show();
                fetchPictures(&OverTemperatureProcessDialog::downloadAlarmPictures);
                return true;
            });
}

template <typename Response, typename Request, typename Shown>
void OverTemperatureProcessDialog::askDetail(const Request &request, Shown shown)
{
    // The details of the alarm shown now: an answer for one shown before is dropped.
    ClientRequest::cancel(m_detailTicket);
    ++m_detailShown;
    m_detailTicket = ClientRequest::send<Response>(
            request, this,
            [this, shown](Response &answer) {
                m_detailTicket = 0;
                if (!shown(answer))
                    setTips(AppLanguageTr::translate("TK_GetFailed"), 3);
            },
            [this](const ClientRequestError &error) {
                m_detailTicket = 0;
                qDebug() << "OverTemperatureProcessDialog: the alarm's details failed" << error.code();
                setTips(AppLanguageTr::translate("TK_GetFailed"), 3);
            });
}

void OverTemperatureProcessDialog::fetchPictures(bool (OverTemperatureProcessDialog::*download)())
{
    // The pictures come from the analysis server, which the session looks up
    // once; meanwhile another alarm may have been shown.
    const quint64 shown = m_detailShown;
    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [this, shown, download] {
        if (shown == m_detailShown && !(this->*download)())
            setTips(AppLanguageTr::translate("TK_DownloadFailed"), 3);
    });
}

void OverTemperatureProcessDialog::loadComparisonInfo()
{
    TelvarAlarmMessage alarm;
    if (!getAlarmMeassage(alarm)) {
        qDebug() << "OverTemperatureProcessDialog::loadComparisonInfo  failed";
        return;
    }
    ui->textEditNote->setPlainText(AppLanguageTr::translate(QString::fromStdString(alarm.get_alarm_note())));
    updateNotePlusEnabled();
    queryComparisonAlarm(alarm);
}

void OverTemperatureProcessDialog::queryComparisonAlarm(const TelvarAlarmMessage &alarm)
{
    TelvarGetCompareAlarmRequestMessage request;
    request.user_id = ClientSession::getCurUserId();
    request.alarm_id = alarm.get_id();
    request.attr1 = 1;
    request.page_no = 1;
    request.page_size = 1;
    askDetail<TelvarGetCompareAlarmResponseMessage>(request, [this](TelvarGetCompareAlarmResponseMessage &answer) {
        if (answer.get_records().empty())
            return false;
        m_compareDetail = answer.get_records().front();
        fetchPictures(&OverTemperatureProcessDialog::downloadAlarmPictures);
        return true;
    });
}

void OverTemperatureProcessDialog::loadMaskInfo()
{
    TelvarAlarmMessage alarm;
    if (!getAlarmMeassage(alarm)) {
        qDebug() << "OverTemperatureProcessDialog::loadMaskInfo  failed";
        return;
    }
    ui->textEditNote->setPlainText(AppLanguageTr::translate(QString::fromStdString(alarm.get_alarm_note())));
    updateNotePlusEnabled();
    queryMaskAlarm(alarm);
}

void OverTemperatureProcessDialog::queryMaskAlarm(const TelvarAlarmMessage &alarm)
{
    ST_MSGIntelligentRecAlarmReqInfo query;
    query.user_id = ClientSession::getCurUserId();
    query.alarm_id = alarm.get_id();
    query.page_no = 1;
    query.page_size = 100;
    TelvarGetIntelligentRecognitionAlarmARequestMessage request;
    request.setQueryInfo(query);
    askDetail<TelvarGetIntelligentRecognitionAlarmAResponseMessage>(
            request, [this](TelvarGetIntelligentRecognitionAlarmAResponseMessage &answer) {
                if (answer.get_records().empty())
                    return false;
                m_targetDetail = answer.get_records().front();
                fetchPictures(&OverTemperatureProcessDialog::downloadMaskAlarm);
                return true;
            });
}

namespace {

// One transfer of a snapshot and a person photo. Local paths stay inside the
// picture cache; a server path that would lead out of it is not fetched.
struct PicturePair
{
    QList<FileTask::File> files;
    QString snapLocal;
    QString photoLocal;
};

PicturePair picturePair(const std::string &snap, const std::string &photo, bool havePerson)
{
    PicturePair pair;
    const QString snapRemote = QString::fromStdString(snap);
    pair.snapLocal = SnapCache::localPath(snapRemote);
    if (pair.snapLocal.isEmpty())
        pair.snapLocal = kNoPhoto;
    else
        pair.files.append(FileTask::File{pair.snapLocal, snapRemote});
    const QString photoRemote = QString::fromStdString(photo);
    pair.photoLocal = havePerson ? SnapCache::localPath(photoRemote) : QString();
    if (pair.photoLocal.isEmpty())
        pair.photoLocal = kNoData;
    else
        pair.files.append(FileTask::File{pair.photoLocal, photoRemote});
    return pair;
}

} // namespace

bool OverTemperatureProcessDialog::downloadAlarmPictures()
{
    const bool temperature = m_dialogType == 0;
    std::string serverUid;
    TelvarCompareResultPersonInfo *person;
    TelvarCompareResultSnapFaceInfo *snap;
    if (temperature) {
        serverUid = m_overTempDetail.get_server_uid();
        person = &m_overTempDetail.person;
        snap = &m_overTempDetail.snap;
    } else {
        serverUid = m_compareDetail.get_server_uid();
        person = &m_compareDetail.person;
        snap = &m_compareDetail.snap;
    }
    const bool havePerson = !person->get_face_url().empty() && person->get_person_id() > 0;
    const PicturePair pair = picturePair(snap->get_snap_url(), person->get_face_url(), havePerson);
    if (!havePerson)
        snap->similarity = 0.0f;
    snap->snap_url = pair.snapLocal.toStdString();
    person->face_url = pair.photoLocal.toStdString();

    const long handle = DAXClientAIAlarmManager::instance()->getIAUServerHandle(serverUid);
    if (handle <= 0) {
        setTips(AppLanguageTr::translate("TK_ConnectIAUFaile!") + QString::fromStdString(serverUid), 3);
        return false;
    }
    if (pair.files.isEmpty()) {
        setTemperatureCompareInfo();
        return true;
    }
    FileTask task;
    task.files = pair.files;
    task.clientHandle = int(handle);
    const bool snapFetched = pair.snapLocal != kNoPhoto;
    FileRequest::cancel(m_pictures);
    m_pictures = FileRequest::download(
            task, this, [this, snapFetched] { picturesEnded(nullptr, snapFetched); },
            [this, snapFetched](const FileRequestError &error) { picturesEnded(&error, snapFetched); });
    return true;
}

bool OverTemperatureProcessDialog::downloadMaskAlarm()
{
    TelvarCompareResultArchiveInfo &archive = m_targetDetail.archive;
    const bool havePerson = !archive.get_picture_url().empty() && archive.get_id() > 0;
    if (!havePerson)
        qDebug() << "OverTemperatureProcessDialog::downloadMaskAlarm no person info find! ";
    const PicturePair pair = picturePair(m_targetDetail.get_target().get_picture_url(), archive.get_picture_url(),
                                         havePerson);
    m_targetDetail.target.picture_url = pair.snapLocal.toStdString();
    archive.picture_url = pair.photoLocal.toStdString();
    const long handle = DAXClientAIAlarmManager::instance()->getIAUServerHandle(m_targetDetail.get_server_uid());
    if (handle <= 0)
        return false;
    if (pair.files.isEmpty()) {
        setMaskCompareInfo();
        return true;
    }
    FileTask task;
    task.files = pair.files;
    task.clientHandle = int(handle);
    FileRequest::cancel(m_pictures);
    m_pictures = FileRequest::download(
            task, this, [this] { picturesEnded(nullptr, true); },
            [this](const FileRequestError &error) { picturesEnded(&error, true); });
    return true;
}

void OverTemperatureProcessDialog::picturesEnded(const FileRequestError *error, bool snapFetched)
{
    m_pictures = 0;
    const bool pictures = m_dialogType == 0 || m_dialogType == 1;
    if (!error) {
        if (m_dialogType == 5)
            setMaskCompareInfo();
        else
            setTemperatureCompareInfo();
        return;
    }
    if (!pictures) {
        // A mask alarm draws what came; the tip says what did not.
        if (error->files().ok(0) || error->files().ok(1))
            setMaskCompareInfo();
        setTips(AppLanguageTr::translate("TK_DownloadFailed"), 3);
        return;
    }
    TelvarCompareResultSnapFaceInfo &snap = m_dialogType == 0 ? m_overTempDetail.snap : m_compareDetail.snap;
    const TelvarCompareResultPersonInfo &person = m_dialogType == 0 ? m_overTempDetail.person : m_compareDetail.person;
    if (snapFetched && error->files().code(0) == TelvarError::FileMissingOnServer) {
        // The server no longer has the snapshot: show the stand-in.
        snap.snap_url = kNoPhoto.toStdString();
        Piclab *left = m_dialogType == 0 ? ui->widgetSrc : ui->widgetSrc_2;
        Piclab *right = m_dialogType == 0 ? ui->widgetDst : ui->widgetDst_2;
        left->setPicurl(kNoPhoto);
        right->setPicurl(QString::fromStdString(person.get_face_url()));
    }
    // A snapshot shown by its stand-in needs no tip.
    if (snap.get_snap_url() != kNoPhoto.toStdString())
        setTips(AppLanguageTr::translate("TK_DownloadFailed"), 3);
    setTemperatureCompareInfo();
}

void OverTemperatureProcessDialog::setLeftPicture(Piclab *left, const QString &picture, const std::string &channelUid)
{
    left->setType(1);
    left->setPicurl(picture);
    DAXClientPersonLibManager *ai = DAXClientPersonLibManager::instance();
    left->setSecondInfo(ai->getPersonGroupNameByChannelID(channelUid));
    // The names come from the strategies the session read last; when they
    // are read again the picture takes them, unless another alarm is shown.
    const quint64 shown = m_detailShown;
    ai->whenChannelLibrariesKnown(this, [this, left, channelUid, shown] {
        if (shown == m_detailShown)
            left->setSecondInfo(DAXClientPersonLibManager::instance()->getPersonGroupNameByChannelID(channelUid));
    });
    left->setThirdInfo(SessionDevices::getDevNameByChannelID(channelUid));
}

void OverTemperatureProcessDialog::setPersonBlock(Piclab *right, const QString &name, int gender, int groupId,
                                                  const QString &photo)
{
    right->setType(1);
    right->setTextAlignment(Qt::AlignRight);
    right->setPicurl(photo);
    if (name.isEmpty()) {
        right->setSecondInfo(AppLanguageTr::translate("TK_unregistered"));
        right->setThirdInfo(QString());
        right->setSecondToolTip(QString());
        return;
    }
    DAXClientPersonLibManager *ai = DAXClientPersonLibManager::instance();
    QString groupName, parentName;
    if (TelvarPersonGroup *group = ai->getPersonGroupByID(groupId)) {
        groupName = AppTranslationHelper::getStringAfterTranslation(group->get_group_name());
        const int parentId = group->get_parent_id();
        if (TelvarPersonGroup *parent = ai->getPersonGroupByID(parentId))
            parentName = AppTranslationHelper::getStringAfterTranslation(parent->get_group_name());
    }
    right->setSecondInfo(groupName == parentName || parentName.isEmpty() ? groupName
                                                                         : parentName + QLatin1Char('/') + groupName);
    right->setSecondToolTip(ai->getCompleteLibPath(groupId));
    const char *genderKey = gender == 1 ? "TK_Male" : gender == 2 ? "TK_female" : "TK_Unknown";
    right->setThirdInfo(name + QLatin1Char('/') + AppLanguageTr::translate(genderKey));
}

void OverTemperatureProcessDialog::setCircle(QWidget *circle, float similarity, const std::string &alarmTime, bool cap99)
{
    const QStringList parts = displayTime(alarmTime).split(QLatin1Char(' '));
    const QString date = parts.size() == 2 ? parts.at(0) : QString();
    const QString time = parts.size() == 2 ? parts.at(1) : QString();
    int percent = int(similarity * 100);
    if (cap99 && percent >= 100)
        percent = 99;
    percent = qBound(0, percent, 100);
    static_cast<CircleWidget *>(circle)->setCircleInfo(percent, time, date, Qt::white, QColor(42, 43, 49),
                                                       QColor(42, 43, 49), Qt::transparent, Qt::cyan);
}

void OverTemperatureProcessDialog::setTemperatureCompareInfo()
{
    qDebug() << "setTemperatureCompareInfo";
    if (m_dialogType == 1) {
        const CompareAlarmRecord &d = m_compareDetail;
        const TelvarAlarmMessage &alarm = d.get_alarm();
        setLeftPicture(ui->widgetSrc_2, QString::fromStdString(d.get_snap().get_snap_url()), alarm.get_uid());
        // An alarm not processed yet has no rank: the first stays proposed,
        // so a confirm never sends none.
        const int rank = ui->comboBoxComPare->findData(alarm.get_rank_code());
        ui->comboBoxComPare->setCurrentIndex(rank >= 0 ? rank : qMin(0, ui->comboBoxComPare->count() - 1));
        setPersonBlock(ui->widgetDst_2, QString::fromStdString(d.get_person().get_name()), d.get_person().get_gender(),
                       d.get_person().get_group_id(), QString::fromStdString(d.get_person().get_face_url()));
        setCircle(ui->widgetCircle_2, d.get_snap().get_similarity(), alarm.get_alarm_time(), false);
        return;
    }
    if (m_dialogType != 0)
        return;
    const OverTemperatureAlarmRecord &d = m_overTempDetail;
    const TelvarAlarmMessage &alarm = d.get_alarm();
    if (alarm.get_alarm_status() == 2) {
        ui->lineEditTemerature->setText(TemperatureText::format(d.get_actual_temperature(), false, true));
        ui->comboBoxConfirm->setCurrentIndex(ui->comboBoxConfirm->findData(d.get_confirm_result()));
        const int reason = ui->comboBoxReason->findData(d.get_reason_id());
        ui->comboBoxReason->setCurrentIndex(reason);
        const bool showReason = m_reasonsVisible && ui->comboBoxConfirm->currentIndex() == 1;
        ui->comboBoxReason->setVisible(showReason);
        ui->labelTempertureReson->setVisible(showReason);
        ui->textEditNote->setPlainText(AppLanguageTr::translate(QString::fromStdString(alarm.get_alarm_note())));
        updateNotePlusEnabled();
        ui->pushButtonCancel->setText(AppLanguageTr::translate("TK_Close"));
    } else {
        ui->lineEditTemerature->setText(TemperatureText::format(d.get_snap().get_temperature(), false, true));
        ui->comboBoxConfirm->setCurrentIndex(1);
        ui->comboBoxReason->setCurrentIndex(0);
        ui->comboBoxReason->setVisible(m_reasonsVisible);
        ui->labelTempertureReson->setVisible(m_reasonsVisible);
        ui->textEditNote->clear();
        ui->textEditNote->setEnabled(true);
        ui->pushButtonCancel->setText(AppLanguageTr::translate("TK_Cancel"));
    }
    setProcessedReadOnly(alarm.get_alarm_status() == 2);
    setLeftPicture(ui->widgetSrc, QString::fromStdString(d.get_snap().get_snap_url()), m_curSnapTarget.get_channel_uid());
    setPersonBlock(ui->widgetDst, QString::fromStdString(d.get_person().get_name()), d.get_person().get_gender(),
                   d.get_person().get_group_id(), QString::fromStdString(d.get_person().get_face_url()));
    ui->label->setText(QStringLiteral("<span style=\"color:red\">%1</span>")
                               .arg(TemperatureText::format(d.get_snap().get_temperature(), true, true)
                                            .toHtmlEscaped()));
    setCircle(ui->widgetCircle, d.get_snap().get_similarity(), alarm.get_alarm_time(), true);
}

void OverTemperatureProcessDialog::setMaskCompareInfo()
{
    const TargetCompareAlarmRecord &d = m_targetDetail;
    const TelvarAlarmMessage &alarm = d.get_alarm();
    setLeftPicture(ui->widgetSrc_2, QString::fromStdString(d.get_target().get_picture_url()), alarm.get_uid());
    setProcessedReadOnly(alarm.get_alarm_status() == 2);
    selectByData(ui->comboBoxAlarm, alarm.get_rank_code(), true);
    setPersonBlock(ui->widgetDst_2, QString::fromStdString(d.get_archive().get_name()), d.get_archive().get_attr1(),
                   d.get_archive().get_group_id(), QString::fromStdString(d.get_archive().get_picture_url()));
    setCircle(ui->widgetCircle_2, d.get_target().get_similarity(), alarm.get_alarm_time(), true);
}

// ---- confirming ----

void OverTemperatureProcessDialog::on_pushButtonConfirm_clicked()
{
    saveChannelNotice();
    const QString plus = ui->lineEditNotePlus->text();
    if (ui->lineEditNotePlus->isVisible() && !plus.isEmpty()) {
        const QString current = ui->textEditNote->toPlainText();
        const QString line = plus + QLatin1Char('(') + currentUserName() + QLatin1Char(')');
        // slot_TextLenght keeps the remark within 90 characters.
        ui->textEditNote->setPlainText(current.isEmpty() ? line : current + QStringLiteral(";\n") + line);
        ui->lineEditNotePlus->clear();
    }
    if (m_dialogType == 0) {
        const bool fahrenheit = AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit == 1;
        switch (alarmtemperature::parse(ui->lineEditTemerature->text(), fahrenheit, nullptr)) {
        case alarmtemperature::Check::Ok: break;
        case alarmtemperature::Check::Empty:
            ui->lineEditTemerature->clear();
            ui->lineEditTemerature->setPlaceholderText(AppLanguageTr::translate("TK_ActTempCanNotEmpty"));
            return;
        default:
            ui->lineEditTemerature->clear();
            ui->lineEditTemerature->setPlaceholderText(AppLanguageTr::translate("TK_InvalidTempFormat"));
            return;
        }
    }
    setAllButtonsEnabled(false);
    if (m_dialogType == 0)
        processTemperatureAlarm();
    else
        processRealTimeAlarm();
}

void OverTemperatureProcessDialog::processRealTimeAlarm()
{
    TelvarAlarmMessage message;
    if (!m_curPayload.isValid()) {
        qDebug() << "OverTemperatureProcessDialog::processRealTimeAlarm no alarm";
        setAllButtonsEnabled(true);
        return;
    }
    message = alarmOf(m_curPayload);
    const QString user = currentUserName();
    message.alarm_note = ui->textEditNote->toPlainText().trimmed().toStdString();
    message.accept_time = QDateTime::currentDateTime().toString(QLatin1String(kTimeFormat)).toStdString();
    message.accepter = user.toStdString();
    message.occupier = message.accepter;
    message.alarm_status = 2;
    message.rank_code = (m_dialogType == 1 ? ui->comboBoxComPare : ui->comboBoxAlarm)->currentData().toInt();
    TelvarUpdateAlarmsRequestMessage request;
    request.alarms = {message};
    sendProcessing<TelvarUpdateAlarmsResponseMessage>(request, message.get_id());
}

void OverTemperatureProcessDialog::processTemperatureAlarm()
{
    const bool fahrenheit = AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit == 1;
    double celsius = 0.0;
    alarmtemperature::parse(ui->lineEditTemerature->text(), fahrenheit, &celsius);
    TelvarUser user;
    ClientSession::getCurUserInfo(user);
    TelvarProcessOverTemperatureAlarm record;
    // The alarm the details were asked for: known before they come.
    record.alarm_id = m_curSnapTarget.get_alarm_id();
    record.user_name = user.get_user_name();
    record.process_time = QDateTime::currentDateTime().toString(QLatin1String(kTimeFormat)).toStdString();
    record.remark = ui->textEditNote->toPlainText().toStdString();
    record.alarm_status = 2;
    record.actual_temperature = celsius;
    record.confirm_result = ui->comboBoxConfirm->currentData().toInt();
    if (ui->comboBoxConfirm->currentIndex() == 1 && ui->comboBoxReason->currentIndex() >= 0)
        record.reason_id = ui->comboBoxReason->currentData().toInt();
    TelvarProcessOverTemperatureAlarmRequestMessage request;
    request.records = {record};
    sendProcessing<TelvarProcessOverTemperatureAlarmResponseMessage>(request, record.get_alarm_id());
}

template <typename Response, typename Request>
void OverTemperatureProcessDialog::sendProcessing(const Request &request, int alarmId)
{
    // The buttons stay off until the answer: the entry shown is the one sent.
    m_processing = true;
    m_processingLoading->start(0);
    ClientRequest::send<Response>(
            request, this,
            [this, alarmId](Response &) {
                qDebug() << "OverTemperatureProcessDialog: processed alarm" << alarmId;
                // The live views drop the cards of processed fevers.
                if (std::is_same<Response, TelvarProcessOverTemperatureAlarmResponseMessage>::value)
                    Q_EMIT DAXClientAIAlarmManager::instance()->signalProcessOverTemperatureAlarm(std::vector<int>{alarmId});
                m_processing = false;
                m_processingLoading->stop();
                processCompleted();
                setAllButtonsEnabled(true);
            },
            [this, alarmId](const ClientRequestError &error) {
                qDebug() << "OverTemperatureProcessDialog: processing alarm" << alarmId << "failed" << error.code();
                m_processing = false;
                m_processingLoading->stop();
                // The operator must know the alarm is still untreated.
                setTips(AppLanguageTr::translate("TK_ProcessFailed") + error.text(), 3);
                setAllButtonsEnabled(true);
            });
}

void OverTemperatureProcessDialog::processCompleted()
{
    m_queue.removeAt(m_queue.currentIndex());
    updateAlarmNavigation();
    ui->textEditNote->clear();
    if (m_queue.isEmpty()) {
        ClientRequest::cancel(m_detailTicket);
        m_detailTicket = 0;
        if (m_dialogType == 0)
            Q_EMIT signalProcessFinished(QVector<TelvarSnapTargetSource>{m_curSnapTarget});
        m_snapTargets.clear();
        m_curPayload = QVariant();
        close();
        Q_EMIT signalAlarmFinished();
        return;
    }
    setTips(AppLanguageTr::translate("TK_ProceeSuccess"), 1);
    Q_EMIT signalAlarmFinished();
    setAllButtonsEnabled(true);
    loadAlarmInfo();
}

void OverTemperatureProcessDialog::on_comboBoxConfirm_activated(int index)
{
    ui->comboBoxReason->setVisible(m_reasonsVisible && index == 1);
    ui->labelTempertureReson->setVisible(m_reasonsVisible && index == 1);
}

void OverTemperatureProcessDialog::on_checkBoxOpenDialog_toggled(bool checked)
{
    TelvarAlarmMessage alarm;
    if (!m_curPayload.isValid() || m_curPayload.userType() != qMetaTypeId<TelvarAlarmMessage>())
        return;
    alarm = alarmOf(m_curPayload);
    AppConfigHelper *config = AppConfigHelper::instance();
    ConfigAlarm scheme = config->curConfigAlarm(alarm.get_alarm_type_code());
    // The default scheme stands for types without their own: the change
    // makes one for this type.
    scheme.alarmTypeCode = alarm.get_alarm_type_code();
    scheme.openDialog = checked;
    config->setConfigAlarm(scheme);
}

void OverTemperatureProcessDialog::on_pushButtonAddType_clicked()
{
    if (!m_reasonDialog)
        m_reasonDialog = new AddOverTmpReason(this);
    m_reasonDialog->activateWindow();
    m_reasonDialog->show();
}

void OverTemperatureProcessDialog::on_pushButtonPrint_clicked()
{
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFormat(QPrinter::NativeFormat);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QPixmap pixmap = grab(rect());
    QPainter painter(&printer);
    const QRect viewport = painter.viewport();
    painter.drawPixmap((viewport.width() - pixmap.width()) / 2, (viewport.height() - pixmap.height()) / 2, pixmap);
}

void OverTemperatureProcessDialog::on_pushButtonCancel_clicked()
{
    on_pushButtonClose_clicked();
}

void OverTemperatureProcessDialog::on_pushButtonClose_clicked()
{
    ClientRequest::cancel(m_detailTicket);
    m_detailTicket = 0;
    m_viewPicButton->hide();
    m_queue.clear();
    m_curPayload = QVariant();
    m_snapTargets.clear();
    // Stop the clip, live and recorded.
    PlayCtrlParam param;
    param.nWndId = 1;
    Q_EMIT stop(param);
    param.nPlayType = PlayType_Record;
    Q_EMIT stop(param);
    close();
    if (m_snapViewer)
        m_snapViewer->close();
}

void OverTemperatureProcessDialog::shortcutEnter()
{
    on_pushButtonConfirm_clicked();
}

void OverTemperatureProcessDialog::shortcutClose()
{
    on_pushButtonClose_clicked();
}
