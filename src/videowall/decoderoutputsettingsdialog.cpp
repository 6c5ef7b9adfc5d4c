#include "videowall/decoderoutputsettingsdialog.h"
#include "common/sunkenline.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "videowall/videowallparts.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"
#include "message/videowallmessages.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

DecoderOutputSettingsDialog::DecoderOutputSettingsDialog(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("DecoderOutputSettingsDialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(460, 270);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(outer->contentsMargins().left(), 5, outer->contentsMargins().right(), 5);
    outer->addLayout(videowall::titleRow(this, true, &m_title));
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(25);
    grid->setContentsMargins(20, 0, 20, 0);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    m_outletLabel = new QLabel(this);
    m_outletLabel->setObjectName(QStringLiteral("labelOutletName"));
    m_outletName = new QLineEdit(this);
    m_outletName->setObjectName(QStringLiteral("lineEditOutletName"));
    m_typeLabel = new QLabel(this);
    m_typeLabel->setObjectName(QStringLiteral("labelOutPutType"));
    m_lcd = new QCheckBox(this);
    m_lcd->setObjectName(QStringLiteral("checkBoxLCD"));
    m_lcd->setChecked(true);
    m_resolutionLabel = new QLabel(this);
    m_resolutionLabel->setObjectName(QStringLiteral("labelResolution"));
    m_resolution = new QComboBox(this);
    m_resolution->setObjectName(QStringLiteral("comboBoxResolution"));
    grid->addWidget(m_outletLabel, 0, 0);
    grid->addWidget(m_outletName, 0, 1);
    grid->addWidget(m_typeLabel, 1, 0);
    grid->addWidget(m_lcd, 1, 1);
    grid->addWidget(m_resolutionLabel, 2, 0);
    grid->addWidget(m_resolution, 2, 1);
    outer->addLayout(grid, 1);
    auto *line = sunkenLine(this, "line", 2);
    outer->addWidget(line);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(20);
    buttons->addStretch();
    m_copyTo = new QPushButton(this);
    m_copyTo->setObjectName(QStringLiteral("pushButtonCopyTo"));
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("pushButtonOk"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *b : {m_copyTo, m_ok, m_cancel}) {
        b->setMinimumWidth(80);
        buttons->addWidget(b);
        AppStyleHelper::updateWidgetStyle(b, 1);
    }
    outer->addLayout(buttons);
    AppStyleHelper::updateWidgetStyle(m_title, 7);
    for (QLabel *l : {m_outletLabel, m_typeLabel, m_resolutionLabel})
        AppStyleHelper::updateWidgetStyle(l, 9);
    m_loading = new ZNLoaddingWidget(this, true);
    connect(m_resolution, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { updateOk(); });
    QMetaObject::connectSlotsByName(this);
    initForm();
    retranslateUi();
}

void DecoderOutputSettingsDialog::initForm()
{
    m_outletName->setReadOnly(true);
    m_copyTo->hide();
    updateOk();
}

void DecoderOutputSettingsDialog::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_OutputSettings"));
    m_outletLabel->setText(AppLanguageTr::translate("TK_OutletName"));
    m_typeLabel->setText(AppLanguageTr::translate("TK_OutPutType"));
    m_resolutionLabel->setText(AppLanguageTr::translate(
            m_outputParam.get_output_kind() == videowall::kOutputVideoFormat ? "TK_VideoFormat" : "TK_Resolution"));
    m_lcd->setText(QStringLiteral("LCD"));
    m_copyTo->setText(AppLanguageTr::translate("TK_Copy"));
    m_ok->setText(AppLanguageTr::translate("TK_OK"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    if (m_outputParam.get_output_kind() == videowall::kOutputVideoFormat && m_resolution->count() == 3)
        m_resolution->setItemText(0, AppLanguageTr::translate("TK_Invalid"));
}

void DecoderOutputSettingsDialog::setChannel(const TelvarChannel *channel)
{
    m_channelId = channel ? channel->get_id() : telvar::kUnsetInt;
    if (channel)
        m_outletName->setText(QString::fromStdString(channel->get_channel_name()));
    updateOk();
}

void DecoderOutputSettingsDialog::setOutputParam(const ST_MSGDecoderDisplayOutVideoParam &param)
{
    m_outputParam = param;
    if (param.get_output_kind() == videowall::kOutputVideoFormat) {
        m_resolutionLabel->setText(AppLanguageTr::translate("TK_VideoFormat"));
        m_resolution->clear();
        m_resolution->addItem(AppLanguageTr::translate("TK_Invalid"), 0);
        m_resolution->addItem(QStringLiteral("NTSC"), 1);
        m_resolution->addItem(QStringLiteral("PAL"), 2);
        // A format the list does not hold leaves nothing chosen.
        m_resolution->setCurrentIndex(param.get_video_format() <= 2 ? int(param.get_video_format()) : -1);
    } else if (param.get_output_kind() == videowall::kOutputResolution) {
        m_resolutionLabel->setText(AppLanguageTr::translate("TK_Resolution"));
        m_resolution->clear();
        for (const ST_MSGDecoderResolution &r : param.get_resolutions()) {
            m_resolution->addItem(QString::fromStdString(r.get_name()), r.get_value());
            if (r.get_value() == param.get_current_resolution())
                m_resolution->setCurrentIndex(m_resolution->count() - 1);
        }
    }
    updateOk();
}

void DecoderOutputSettingsDialog::updateOk()
{
    m_ok->setEnabled(!m_busy && m_channelId != telvar::kUnsetInt && m_resolution->currentIndex() >= 0);
}

void DecoderOutputSettingsDialog::on_pushButtonOk_clicked()
{
    const TelvarChannel *channel = SessionDevices::getChannelById(m_channelId);
    if (!channel || m_busy || m_resolution->currentIndex() < 0)
        return;
    TelvarSetHKDecoderDisplayOutVideoParamsRequestMessage request;
    const ST_MsgChannelUidInfo info = videowall::outletIdentity(*channel);
    request.setDeviceInfo(info);
    request.set_display_no(channel->get_channel_number());
    request.set_param_kind(m_outputParam.get_output_kind());
    request.set_value(m_resolution->currentData().toInt());
    m_busy = true;
    updateOk();
    m_loading->start(0);
    QWidget *over = parentWidget() ? parentWidget() : this;
    ClientRequest::send<TelvarSetHKDecoderDisplayOutVideoParamsResponseMessage>(
            request, this,
            [this, over](TelvarSetHKDecoderDisplayOutVideoParamsResponseMessage &) {
                m_busy = false;
                m_loading->stop();
                updateOk();
                ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SetDecodeChannelParamsSuccess"),
                                                        over, 1);
                close();
            },
            [this, over](const ClientRequestError &error) {
                m_busy = false;
                m_loading->stop();
                updateOk();
                ZNMessageBoxFlowDownWidget::showMessage(
                        AppLanguageTr::translate("TK_SetDecodeChannelParamsFail") + QString::number(error.code()), over,
                        3);
            });
}

// Enter sends the choice and closes the dialog; the answer is still shown.
void DecoderOutputSettingsDialog::shortcutEnter()
{
    on_pushButtonOk_clicked();
    close();
}

void DecoderOutputSettingsDialog::on_pushButtonClose_clicked()
{
    close();
}

void DecoderOutputSettingsDialog::on_pushButtonCancel_clicked()
{
    close();
}
