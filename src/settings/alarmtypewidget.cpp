#include "settings/alarmtypewidget.h"
#include "ui_alarmtypewidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "message/orgamessages.h"

#include <QtCore/QDebug>
#include <QtCore/QSignalBlocker>
#include <QtGui/QIcon>

#include <iterator>

namespace {

// The groups in the order of the group box; item i holds type flag i + 1.
const char *const kGroupKeys[] = {"TK_ServerAlarm",         "TK_DeviceAlarm",       "TK_ChannelAlarm",
                                  "TK_ComparisonAlarm",     "TK_OverTemperatureAlarm", "TK_LicensePlateAlarm",
                                  "TK_MaskAlarm"};
constexpr int kGroupCount = int(std::size(kGroupKeys));
constexpr int kHeight = 110;
constexpr int kMessageError = 2;

} // namespace

AlarmTypeWidget::AlarmTypeWidget(QWidget *parent) : ZNDialog(parent), ui(new Ui::AlarmTypeWidget)
{
    ui->setupUi(this);
    // A pop-up inside its owner, placed in the owner's coordinates: a window
    // of its own would need a global position, which Wayland does not grant.
    setWindowFlags(Qt::Widget);
    // Closed until its owner opens it (a child shows with its parent otherwise).
    hide();
    // Connected once here: the lists are refilled on every show.
    connect(ui->comboBoxAlarmType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AlarmTypeWidget::slot_AlramTypeChanged);
}

AlarmTypeWidget::~AlarmTypeWidget()
{
    delete ui;
}

void AlarmTypeWidget::initForm()
{
    retranslateUi();
    AppStyleHelper::updateWidgetStyle(ui->pushButtonOK, AppStyleHelper::StyleButtonNormal);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonCancel, AppStyleHelper::StyleButtonNormal);
    AppStyleHelper::updateWidgetStyle(this, AppStyleHelper::StyleCompactItem);
    for (QWidget *item : {static_cast<QWidget *>(ui->labelAlarmType), static_cast<QWidget *>(ui->comboBoxAlarmType),
                          static_cast<QWidget *>(ui->comboBoxAlramSubType)})
        AppStyleHelper::updateWidgetStyle(item, AppStyleHelper::StyleCompactItem);
    // A child widget gets no window background: it lies over the table, so
    // it paints the pop-up colour of the current colour style itself.
    QString background = QssFormatHelper::getInstance()->findColorStrByKey(QStringLiteral("$background_color_3"));
    QString border = QssFormatHelper::getInstance()->findColorStrByKey(QStringLiteral("$border_color_4"));
    if (!background.isEmpty())
        setStyleSheet(QStringLiteral("AlarmTypeWidget { background-color: %1; border: 1px solid %2; }")
                              .arg(background, border.isEmpty() ? background : border));
    hide();
}

void AlarmTypeWidget::retranslateUi()
{
    ui->labelAlarmType->setText(AppLanguageTr::translate("TK_AlarmType"));
    ui->pushButtonOK->setText(AppLanguageTr::translate("TK_OK"));
    ui->pushButtonCancel->setText(AppLanguageTr::translate("TK_Cancel"));
    fillLists();
    sizeForLanguage();
}

void AlarmTypeWidget::doAfterWidgetShow()
{
    fillLists();
}

void AlarmTypeWidget::setExistingAlarmTypes(const QVector<int> &codes)
{
    m_existingAlarmTypes = codes;
}

void AlarmTypeWidget::fillLists()
{
    {
        const QSignalBlocker block(ui->comboBoxAlarmType);
        ui->comboBoxAlarmType->clear();
        for (const char *key : kGroupKeys)
            ui->comboBoxAlarmType->addItem(QIcon(), AppLanguageTr::translate(key), QVariant());
        ui->comboBoxAlarmType->setCurrentIndex(0);
    }
    ui->comboBoxAlramSubType->clear();

    m_alarmTypeGroups.clear();
    for (int flag = 1; flag <= kGroupCount; ++flag)
        m_alarmTypeGroups.insert(flag, {});
    // Asked on every opening; the types of a group follow the answer. A
    // newer opening replaces the answer still awaited.
    ClientRequest::cancel(m_listTicket);
    m_listTicket = ClientRequest::send<TelvarGetAlarmTypeListResponseMessage>(
            TelvarGetAlarmTypeListRequestMessage(), this,
            [this](TelvarGetAlarmTypeListResponseMessage &answer) {
                m_listTicket = 0;
                for (const TelvarAlarmType &type : answer.get_alarm_types()) {
                    auto group = m_alarmTypeGroups.find(type.get_type_flag());
                    if (group != m_alarmTypeGroups.end())
                        group->push_back(type);
                }
                slot_AlramTypeChanged(ui->comboBoxAlarmType->currentIndex());
            },
            [this](const ClientRequestError &error) {
                // A failed fetch leaves every group empty; nothing is shown for it.
                m_listTicket = 0;
                qDebug() << "AlarmTypeWidget: alarm types not read" << error.text();
            });
    slot_AlramTypeChanged(0);
}

void AlarmTypeWidget::slot_AlramTypeChanged(int type)
{
    ui->comboBoxAlramSubType->clear();
    if (type < 0 || type >= kGroupCount)
        return;
    for (const TelvarAlarmType &t : m_alarmTypeGroups.value(type + 1))
        ui->comboBoxAlramSubType->addItem(QIcon(), AppTranslationHelper::getStringAfterTranslation(t.get_alarm_type_name()),
                                          QVariant());
}

void AlarmTypeWidget::sizeForLanguage()
{
    int width = 0;
    int groupStretch = 2;
    switch (AppTranslationHelper::instance()->getCurrentLanguage()) {
    case QLocale::Albanian:
    case QLocale::Chinese:
    case QLocale::Korean:
        width = 300;
        break;
    case QLocale::English:
    case QLocale::Turkish:
        width = 400;
        break;
    case QLocale::Czech:
    case QLocale::French:
    case QLocale::Italian:
        // Their group names are long: both boxes get the same width.
        width = 500;
        groupStretch = 3;
        break;
    case QLocale::Japanese:
        width = 500;
        break;
    case QLocale::Portuguese:
    case QLocale::Romanian:
    case QLocale::Russian:
    case QLocale::Spanish:
        width = 600;
        break;
    default:
        return; // the size it has
    }
    ui->horizontalLayoutTypes->setStretch(0, groupStretch);
    resize(width, kHeight);
}

void AlarmTypeWidget::on_pushButtonOK_clicked()
{
    const std::vector<TelvarAlarmType> group = m_alarmTypeGroups.value(ui->comboBoxAlarmType->currentIndex() + 1);
    const int index = ui->comboBoxAlramSubType->currentIndex();
    // A group without alarm types offers nothing to confirm.
    if (index < 0 || index >= int(group.size()))
        return;
    const int code = group[size_t(index)].get_alarm_type_code();
    if (m_existingAlarmTypes.contains(code)) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_AlarmTypeExsit"), this, kMessageError);
        return;
    }
    Q_EMIT sig_AddScheme(code);
    hide();
}

void AlarmTypeWidget::on_pushButtonCancel_clicked()
{
    hide();
}
