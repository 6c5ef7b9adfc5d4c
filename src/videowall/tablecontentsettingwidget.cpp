/*
 * Builds a small dialog with two rows, shows the one that fits the mode, and turns Ok into a
 * single strategy request. The caller hands in the sub-window's data and the value to show before
 * opening it. Ok edits a copy of that data; the stored data takes the change in the success
 * answer, just before the signal carries it out. Either answer closes the dialog, while a refused
 * interval leaves it open for another try.
 */
#include "videowall/tablecontentsettingwidget.h"
#include "common/sunkenline.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "message/videowallmessages.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TableContentSettingWidget::TableContentSettingWidget(QWidget *parent) : ZNDialog(parent)
{
    // Registers the type at run time, so that sig_StreamPolicyChanged can also carry it over a
    // queued connection.
    qRegisterMetaType<VideoWallSubWindowData>();
    setObjectName(QStringLiteral("TableContentSettingWidget"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(304, 141);
    auto *outer = new QVBoxLayout(this);
    m_intervalRow = new QWidget(this);
    m_intervalRow->setObjectName(QStringLiteral("widget"));
    auto *intervalLayout = new QHBoxLayout(m_intervalRow);
    m_intervalLabel = new QLabel(m_intervalRow);
    m_intervalLabel->setObjectName(QStringLiteral("labelIntervalTime"));
    m_interval = new QLineEdit(m_intervalRow);
    m_interval->setObjectName(QStringLiteral("lineEditIntervalTime"));
    // Five characters give at most 99999, so the number typed fits an int.
    m_interval->setMaxLength(5);
    auto *unit = new QLabel(QStringLiteral("s"), m_intervalRow);
    unit->setObjectName(QStringLiteral("labelUnit"));
    intervalLayout->addWidget(m_intervalLabel);
    intervalLayout->addWidget(m_interval);
    intervalLayout->addWidget(unit);
    m_streamRow = new QWidget(this);
    m_streamRow->setObjectName(QStringLiteral("widget_2"));
    auto *streamLayout = new QHBoxLayout(m_streamRow);
    m_streamLabel = new QLabel(m_streamRow);
    m_streamLabel->setObjectName(QStringLiteral("labelStream"));
    m_stream = new QComboBox(m_streamRow);
    m_stream->setObjectName(QStringLiteral("comboBoxStream"));
    streamLayout->addWidget(m_streamLabel, 2);
    streamLayout->addWidget(m_stream, 3);
    // The selectors go by the class name and by the object names set above. Renaming a row without
    // its selector would lose the transparent background.
    m_intervalRow->setStyleSheet(QStringLiteral(
            "TableContentSettingWidget QWidget#widget{background-color: transparent;border: 0px;}"));
    m_streamRow->setStyleSheet(QStringLiteral(
            "TableContentSettingWidget QWidget#widget_2{background-color: transparent;border: 0px;}"));
    outer->addWidget(m_intervalRow, 1);
    outer->addWidget(m_streamRow, 1);
    auto *line = flatLine(this, "line");
    outer->addWidget(line);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_3"));
    buttons->setSpacing(15);
    buttons->setContentsMargins(110, 0, 0, 0);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("pushButtonOk"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("pushButtonCancle"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    outer->addLayout(buttons);
    AppStyleHelper::updateWidgetStyle(m_ok, 1);
    AppStyleHelper::updateWidgetStyle(m_cancel, 1);
    // Wires the on_<object name>_clicked slots by name, so the buttons must exist and be named by
    // now. A changed object name, such as pushButtonCancle, needs the same change in its slot.
    QMetaObject::connectSlotsByName(this);
    retranslateUi();
    setMode(IntervalMode);
}

void TableContentSettingWidget::retranslateUi()
{
    m_intervalLabel->setText(AppLanguageTr::translate("TK_IntervalTime"));
    m_streamLabel->setText(AppLanguageTr::translate("TK_Stream"));
    m_ok->setText(AppLanguageTr::translate("TK_OK"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    // Clearing the list drops the selection, so its code is kept and selected again under the new
    // language. On the first call the list is empty, the code is invalid and the first entry, code
    // 1, stays selected.
    const QVariant current = m_stream->currentData();
    m_stream->clear();
    const QString sub = AppLanguageTr::translate("TK_Secondarystream");
    m_stream->addItem(AppLanguageTr::translate("TK_Mainstream"), 1);
    m_stream->addItem(sub + QStringLiteral("1"), 2);
    m_stream->addItem(sub + QStringLiteral("2"), 3);
    if (current.isValid())
        setStream(current.toInt());
}

void TableContentSettingWidget::setMode(int mode)
{
    // Another number is stored too but leaves the rows as they are; Ok then sends the data with no
    // edit.
    m_mode = mode;
    if (mode == IntervalMode) {
        m_intervalRow->show();
        m_streamRow->hide();
    } else if (mode == StreamMode) {
        m_streamRow->show();
        m_intervalRow->hide();
    }
}

void TableContentSettingWidget::setInterval(int seconds)
{
    m_interval->clear();
    m_interval->setText(QString::number(seconds));
}

void TableContentSettingWidget::setStream(int streamType)
{
    // Looks up by stored code, not by position: code 3 is found at index 2. An unknown code gives
    // -1.
    const int index = m_stream->findData(streamType);
    if (index >= 0)
        m_stream->setCurrentIndex(index);
}

void TableContentSettingWidget::on_pushButtonOk_clicked()
{
    if (ClientRequest::pendingCount(this) > 0)
        return;
    // The edit goes into a copy, so m_data keeps the old values if the request fails.
    VideoWallSubWindowData sent = m_data;
    if (m_mode == IntervalMode) {
        bool ok = false;
        const int seconds = m_interval->text().trimmed().toInt(&ok);
        // Empty text or "1.5" fails the conversion, while "0" and "-3" fail the lower bound.
        if (!ok || seconds < 1) {
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_IntervalMustBeWholeSeconds"), this, 2);
            return;
        }
        sent.playTime = seconds;
    } else if (m_mode == StreamMode) {
        // One choice applies to each source; with no sources the loop changes nothing.
        for (ST_MSGWallWindowStrategyStreamInfo &s : sent.streams)
            s.set_stream_type(m_stream->currentData().toInt());
    }
    TelvarSetDeviceToWallWindowStrategyRequestMessage request;
    request.setPtvwallWindowStrategyInfo(sent.strategy());
    request.set_scope(1);
    m_ok->setEnabled(false);
    ClientRequest::send<TelvarSetDeviceToWallWindowStrategyResponseMessage>(
            request, this,
            [this, sent](TelvarSetDeviceToWallWindowStrategyResponseMessage &) {
                m_ok->setEnabled(true);
                // Just the two editable values are taken over, from the copy that was sent, not
                // from the input fields, which may have changed since.
                m_data.playTime = sent.playTime;
                m_data.streams = sent.streams;
                emit sig_StreamPolicyChanged(m_data);
                close();
            },
            [this](const ClientRequestError &error) {
                m_ok->setEnabled(true);
                // The message goes onto the parent where there is one, because this dialog closes
                // right after it.
                ZNMessageBoxFlowDownWidget::showMessage(
                        AppLanguageTr::translate("TK_ModifyStreamPolicyFail") + QString::number(error.code()),
                        parentWidget() ? parentWidget() : this, 2);
                close();
            });
}

void TableContentSettingWidget::on_pushButtonCancle_clicked()
{
    close();
}
