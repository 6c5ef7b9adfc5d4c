#include "monitor/personsnapstatistic.h"

#include "ui_personsnapstatistic.h"

#include "clientlib/ailive/daxclientailivemanager.h"
#include "clientlib/config/temperaturetext.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"
#include "clientlib/widgets/optionallabel.h"
#include "monitor/models/personsnaplists.h"
#include "monitor/panels/daystatisticdropdownbox.h"
#include "monitor/panels/labeldynamicswitch.h"
#include "monitor/panels/selectortext.h"
#include "monitor/services/personsnapfeeds.h"
#include "video/kit/live/livepagestate.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtGui/QPixmap>

using namespace PersonSnapRules;

PersonSnapStatistic::PersonSnapStatistic(QWidget *parent, LivePageState *state)
    : BaseWidget(parent), ui(new Ui::PersonSnapStatistic), m_state(state ? state : LivePageState::standalone(this))
{
    ui->setupUi(this);
    resize(260, 400);
    ui->labelSelect->setTextFormat(Qt::RichText);
    // The title keeps its whole text; the selector beside it is the one cut
    // (its tool tip holds the whole choice).
    ui->labelTitle->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    ui->labelSelect->setMinimumWidth(1);
    const QString alarmColour = QssFormatHelper::getInstance()->findColorStrByKey(QStringLiteral("$word_errorshow"));
    setStyleSheet(QStringLiteral("QLabel[objectName^=\"labelName\"], QLabel[objectName^=\"labelTime\"],"
                                 " QLabel[objectName^=\"labelDev\"] { font-size: 12px; }"
                                 " QLabel[objectName^=\"labelNum\"] { font-size: 14px; color: %1; }")
                          .arg(alarmColour));
    m_feeds = new PersonSnapFeeds(this);
    m_feeds->setIntakeGate([this] { return isVisible(); });
    connect(m_feeds, &PersonSnapFeeds::tipRequested, this, [this](const QString &text, int level) { setTips(text, level); });
    connect(m_feeds, &PersonSnapFeeds::messageRequested, this,
            [this](const QString &text, int kind) { ZNMessageBoxFlowDownWidget::showMessage(text, this, kind); });
    initForm();
}

PersonSnapStatistic::~PersonSnapStatistic() = default;

void PersonSnapStatistic::initForm()
{
    m_refreshTimer = new QTimer(this);
    m_updateTimer = new QTimer(this);
    connect(m_refreshTimer, &QTimer::timeout, this, &PersonSnapStatistic::slotRefreshTimeOut);
    connect(m_updateTimer, &QTimer::timeout, this, &PersonSnapStatistic::slotUpdateTimeOut);
    m_refreshTimer->start(kPeriodMs);
    for (int row = 1; row <= kRows; ++row)
        label("labelDev", row)->installEventFilter(this);
    initDropDownBox();
    retranslateUi();
    searchStrangers();
    connect(DAXClientAILiveManager::instance(), &DAXClientAILiveManager::signalCompareNotifyReceived, m_feeds,
            [this](const TelvarCompareNotifyMessageList &notices, int) { m_feeds->processCompareNotifies(notices, true); });
    connect(ui->widgetDynamicSwitch, &LabelDynamicSwitch::sig_buttonClicked, this,
            &PersonSnapStatistic::slotDynamicSwitchClicked);
    connect(ui->widgetDynamicSwitch, &LabelDynamicSwitch::sig_switchDynamic, this,
            &PersonSnapStatistic::slotDynamicStateChanged);
    connect(m_dropDownBox, &DayStatisticDropDownBox::sig_checkBoxAutoSwitchClicked, this,
            &PersonSnapStatistic::slotCheckBoxAutoSwitchClicked);
    connect(m_dropDownBox, &DayStatisticDropDownBox::sig_radioButtonAlarmClicked, this,
            &PersonSnapStatistic::slotRadioButtonAlarmClicked);
    connect(m_dropDownBox, &DayStatisticDropDownBox::sig_radioButtonPersonCarClicked, this,
            &PersonSnapStatistic::slotRadioButtonPersonCarClicked);
    connect(ui->labelSelect, &OptionalLabel::sig_LabelClicked, this, &PersonSnapStatistic::slotLabelSelectclicked);
    // The page's size, and today's strangers asked again at the end of each
    // refresh of the page's figures.
    connect(m_state, &LivePageState::resized, this, &PersonSnapStatistic::slotResizeWidget);
    connect(m_state, &LivePageState::refreshed, this, &PersonSnapStatistic::searchStrangers);
    m_dropDownBox->setAutoSwitchChecked(false);
    m_dropDownBox->setPersonCarChecked(true);
}

void PersonSnapStatistic::initDropDownBox()
{
    m_dropDownBox = new DayStatisticDropDownBox(this);
    m_dropDownBox->setFocusPolicy(Qt::ClickFocus);
    if (QWidget *area = m_dropDownBox->scrollArea())
        area->installEventFilter(this);
    m_dropDownBox->setItemTextKeys(QStringLiteral("TK_StrangerFrequency"), QStringLiteral("TK_OvertemperatureSnap"));
    m_dropDownBox->resize(150, 120);
    m_dropDownBox->move(width() - 150, ui->labelSelect->height());
    m_dropDownBox->hide();
}

void PersonSnapStatistic::retranslateUi()
{
    // The selector keeps the list it names; a new panel names the strangers.
    setSelectorText(m_selectorKey.isEmpty() ? QStringLiteral("TK_StrangerFrequency") : m_selectorKey);
    ui->labelTitle->setText(AppLanguageTr::translate(QStringLiteral("TK_PersonSnap")));
    if (m_dropDownBox)
        m_dropDownBox->retranslateUi();
    // The rows name unmatched faces "TK_Stranger" and count "TK_Times".
    if (m_rowsShown) {
        if (m_strangerMode)
            showStrangerFrequency();
        else
            showOverTempSnaps();
    }
}

void PersonSnapStatistic::releaseResource()
{
    m_refreshTimer->stop();
    m_updateTimer->stop();
    disconnect(DAXClientAILiveManager::instance(), &DAXClientAILiveManager::signalCompareNotifyReceived, m_feeds,
               nullptr);
    disconnect(ui->widgetDynamicSwitch, nullptr, this, nullptr);
    disconnect(m_dropDownBox, nullptr, this, nullptr);
    disconnect(ui->labelSelect, nullptr, this, nullptr);
    disconnect(m_state, nullptr, this, nullptr);
    disconnect(m_refreshTimer, nullptr, this, nullptr);
    disconnect(m_updateTimer, nullptr, this, nullptr);
    // Answers and pictures still on their way are not this panel's any more.
    m_feeds->release();
}

void PersonSnapStatistic::searchStrangers()
{
    m_feeds->searchStrangers();
}

bool PersonSnapStatistic::eventFilter(QObject *watched, QEvent *event)
{
    if (m_dropDownBox && watched == m_dropDownBox->scrollArea() && event->type() == QEvent::FocusOut) {
        m_dropDownBox->hide();
        return true;
    }
    if (event->type() == QEvent::Resize) {
        for (int row = 1; row <= kRows; ++row) {
            if (watched == label("labelDev", row))
                showDevice(row);
        }
    }
    return BaseWidget::eventFilter(watched, event);
}

void PersonSnapStatistic::setSelectorText(const QString &key)
{
    m_selectorKey = key;
    const QString text = AppLanguageTr::translate(key);
    // Shown whole up to 100 px; a wider text is cut to 80 px.
    const QFontMetrics metrics(ui->labelSelect->font());
    monitorpanels::setSelectorText(ui->labelSelect, text, metrics.horizontalAdvance(text) > 100 ? 80 : 100);
}

void PersonSnapStatistic::applyDisplayMode()
{
    if (m_strangerMode) {
        setSelectorText(QStringLiteral("TK_StrangerFrequency"));
        ui->widgetDynamicSwitch->moveIndicator(false);
        showStrangerFrequency();
        m_dropDownBox->setAlarmChecked(true);
        m_dropDownBox->setPersonCarChecked(false);
    } else {
        setSelectorText(QStringLiteral("TK_OvertemperatureSnap"));
        ui->widgetDynamicSwitch->moveIndicator(true);
        showOverTempSnaps();
        m_dropDownBox->setAlarmChecked(false);
        m_dropDownBox->setPersonCarChecked(true);
    }
    if (m_autoSwitch)
        m_refreshTimer->start(kPeriodMs);
}

void PersonSnapStatistic::slotRefreshTimeOut()
{
    m_strangerMode = !m_strangerMode;
    applyDisplayMode();
}

void PersonSnapStatistic::slotUpdateTimeOut()
{
    if (m_strangerMode)
        showStrangerFrequency();
    else
        showOverTempSnaps();
    if (m_autoSwitch)
        m_updateTimer->stop();
    else
        m_updateTimer->start(kPeriodMs);
}

void PersonSnapStatistic::slotDynamicSwitchClicked(bool isLeft)
{
    if (isLeft)
        slotRadioButtonAlarmClicked();
    else
        slotRadioButtonPersonCarClicked();
}

void PersonSnapStatistic::slotDynamicStateChanged(bool state)
{
    QTimer *timer = m_autoSwitch ? m_refreshTimer : m_updateTimer;
    if (state)
        timer->start(kPeriodMs);
    else
        timer->stop();
}

void PersonSnapStatistic::slotCheckBoxAutoSwitchClicked(bool checked)
{
    m_autoSwitch = checked;
    if (checked)
        m_refreshTimer->start(kPeriodMs);
    else
        m_refreshTimer->stop();
    m_dropDownBox->hide();
    if (checked)
        m_updateTimer->stop();
    else
        m_updateTimer->start(kPeriodMs);
}

void PersonSnapStatistic::slotRadioButtonAlarmClicked()
{
    setSelectorText(QStringLiteral("TK_StrangerFrequency"));
    m_strangerMode = true;
    applyDisplayMode();
    m_dropDownBox->hide();
}

void PersonSnapStatistic::slotRadioButtonPersonCarClicked()
{
    setSelectorText(QStringLiteral("TK_OvertemperatureSnap"));
    m_strangerMode = false;
    applyDisplayMode();
    m_dropDownBox->hide();
}

void PersonSnapStatistic::slotLabelSelectclicked(bool state)
{
    if (state) {
        m_dropDownBox->popUp(width(), ui->labelSelect->height());
        return;
    }
    QWidget *area = m_dropDownBox->scrollArea();
    if (area && area->hasFocus()) {
        // The user is working in the box: it stays, the selector pressed.
        ui->labelSelect->setClickedState(true);
        return;
    }
    m_dropDownBox->hide();
}

void PersonSnapStatistic::slotResizeWidget()
{
    showFourthRow(m_state->area() && m_state->areaHeight() >= kFourRowsHeight);
}

void PersonSnapStatistic::showFourthRow(bool show)
{
    for (const char *kind : {"labelPic", "labelName", "labelNum", "labelTime", "labelDev"})
        label(kind, 4)->setVisible(show);
}

QLabel *PersonSnapStatistic::label(const char *kind, int row) const
{
    return findChild<QLabel *>(QLatin1String(kind) + QString::number(row));
}

void PersonSnapStatistic::clearRows()
{
    m_devices.clear();
    for (int row = 1; row <= kRows; ++row) {
        for (const char *kind : {"labelName", "labelNum", "labelTime", "labelDev"})
            label(kind, row)->clear();
        label("labelDev", row)->setToolTip(QString());
        label("labelPic", row)->clear();
    }
}

void PersonSnapStatistic::showDevice(int row)
{
    monitorpanels::setElidedText(label("labelDev", row), m_devices.value(row));
}

void PersonSnapStatistic::fillRow(int row, const QString &name, const QString &number, const QString &time,
                                  const QString &device, const QImage &picture)
{
    label("labelName", row)->setText(name);
    label("labelNum", row)->setText(number);
    label("labelTime", row)->setText(time);
    m_devices.insert(row, device);
    showDevice(row);
    if (!picture.isNull())
        label("labelPic", row)->setPixmap(QPixmap::fromImage(picture).scaledToWidth(75, Qt::SmoothTransformation));
}

void PersonSnapStatistic::showOverTempSnaps()
{
    clearRows();
    m_rowsShown = true;
    const QList<SnapComparesMessage> &entries = m_feeds->overTemperature().entries();
    int row = 1;
    for (int i = entries.size() - 1; i >= 0 && row <= kRows; --i, ++row) {
        const SnapComparesMessage &r = entries.at(i);
        const TelvarSnapTargetSource &source = r.snapTarget.get_source();
        const QString name = r.compareInfo.get_archive_id() == telvar::kUnsetInt
                                     ? AppLanguageTr::translate(QStringLiteral("TK_Stranger"))
                                     : QString::fromStdString(r.compareInfo.get_archive().get_name());
        QImage picture;
        m_feeds->snapCache().findImageData(QString::fromStdString(source.get_snap_url()), picture);
        fillRow(row, name, TemperatureText::format(source.get_temperature(), true, true),
                timeOfDay(source.get_snap_time()), SessionDevices::getDevNameByChannelID(source.get_channel_uid()),
                picture);
    }
}

void PersonSnapStatistic::showStrangerFrequency()
{
    const QList<TempGroupInfo> shown = orderStrangers(m_feeds->strangers());
    clearRows();
    m_rowsShown = true;
    for (int i = 0; i < shown.size() && i < kRows; ++i) {
        const TempGroupInfo &s = shown.at(i);
        const QString name = s.get_name().empty() ? AppLanguageTr::translate(QStringLiteral("TK_Stranger"))
                                                  : QString::fromStdString(s.get_name());
        const QString number = QString::number(s.get_occurs()) + AppLanguageTr::translate(QStringLiteral("TK_Times"));
        QString device;
        if (!s.get_channel_uids().empty()) {
            if (const TelvarChannel *c =
                        SessionDevices::getChannelByUid(QString::fromStdString(s.get_channel_uids().front())))
                device = QString::fromStdString(c->get_channel_name());
        }
        QImage picture;
        m_feeds->faceCache().findImageData(PersonSnapFeeds::facePictureOf(s), picture);
        fillRow(i + 1, name, number, timeOfDay(s.get_last_occur_time()), device, picture);
    }
}
