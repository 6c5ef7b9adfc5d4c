/*
 * Dialog that lists the switched outputs of one channel, shows their states and sends open or
 * close orders. setChannelIOOutput stores the channel, rebuilds the rows and queries the states;
 * after that, device notices keep the labels up to date. A press in a row arrives at
 * slot_IOOutput, which allows one order at a time through m_switching and reports the outcome as a
 * tip. Answers come back asynchronously, so a ticket tells a current state answer from one for an
 * earlier query.
 */
#include "thermal/screening/iooutputwidget.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/noticerouter.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/thermal/daxclientscreeningmanager.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "message/thermalmessages.h"
#include "thermal/screening/iooutputtabwidget.h"
#include "thermal/screening/screeningrules.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

IOOutputWidget::IOOutputWidget(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("IOOutputWidget"));
    setWindowFlags(Qt::Dialog);
    setFixedSize(360, 160);
    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout_2"));
    vertical->setSpacing(0);
    vertical->setContentsMargins(1, 0, 1, 1);
    auto *head = new QHBoxLayout;
    head->setObjectName(QStringLiteral("horizontalLayout"));
    head->setContentsMargins(10, 0, 0, 0);
    m_labelIP = new QLabel(this);
    m_labelIP->setObjectName(QStringLiteral("labelIP"));
    m_labelIP->setTextFormat(Qt::PlainText);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    head->addWidget(m_labelIP);
    head->addStretch();
    head->addWidget(m_close);
    vertical->addLayout(head);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMaximumHeight(1);
    vertical->addWidget(line);
    auto *titles = new QHBoxLayout;
    titles->setObjectName(QStringLiteral("horizontalLayout_2"));
    titles->setSpacing(10);
    titles->setContentsMargins(10, 0, 30, 0);
    m_labelIOOutput = new QLabel(this);
    m_labelIOOutput->setObjectName(QStringLiteral("labelIOOutput"));
    auto *line2 = new QFrame(this);
    line2->setObjectName(QStringLiteral("line_2"));
    line2->setFrameShape(QFrame::VLine);
    line2->setFrameShadow(QFrame::Sunken);
    line2->setMinimumHeight(40);
    line2->setMaximumWidth(1);
    m_labelOperation = new QLabel(this);
    m_labelOperation->setObjectName(QStringLiteral("labelOperation"));
    titles->addWidget(m_labelIOOutput, 4);
    titles->addWidget(line2);
    titles->addWidget(m_labelOperation, 8);
    vertical->addLayout(titles);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setMinimumHeight(85);
    scroll->setWidgetResizable(true);
    // Made without a parent because setWidget hands it to the scroll area, which then owns it. Its
    // layout is installed before that call so that the area can size it.
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setObjectName(QStringLiteral("verticalLayout"));
    contentsLayout->setSpacing(0);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    m_rows = new IOOutputTabWidget(contents);
    m_rows->setObjectName(QStringLiteral("widgetIO"));
    contentsLayout->addWidget(m_rows);
    contentsLayout->addItem(new QSpacerItem(20, 70, QSizePolicy::Minimum, QSizePolicy::Expanding));
    scroll->setWidget(contents);
    vertical->addWidget(scroll);
    // Links on_pushButtonClose_clicked by object name, so it has to follow the creation of the
    // button named pushButtonClose. Renaming either side breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);
    initForm();
}

void IOOutputWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_labelIP, 9);
    AppStyleHelper::updateWidgetStyle(m_labelIOOutput, 9);
    AppStyleHelper::updateWidgetStyle(m_labelOperation, 9);
    AppStyleHelper::updateWidgetStyle(m_close, 1);
    retranslateUi();
    connect(m_rows, &IOOutputTabWidget::view, this, &IOOutputWidget::slot_IOOutput);
    // Notices are taken for the shown channel's device alone, and those naming a sub-channel are
    // left out. Before a channel is set nothing matches, and a number without a row is ignored by
    // setOutputState.
    DaxClient::instance()->noticeRouter().on<TelvarIoOutputStateNotifyMessage>(
            this, [this](const TelvarIoOutputStateNotifyMessage &notice) {
                if (m_channel && notice.get_device_id() == m_channel->get_device_id()
                    && notice.get_sub_channel_uid().empty())
                    m_rows->setOutputState(notice.get_io_output(), notice.get_on());
            });
}

void IOOutputWidget::retranslateUi()
{
    m_close->setToolTip(AppLanguageTr::translate("TK_Close"));
    // A cross sign rather than a word, so it needs no translation; the tooltip carries the
    // translated text.
    m_close->setText(QStringLiteral("\u2715"));
    m_labelIOOutput->setText(AppLanguageTr::translate("TK_IOOutput"));
    m_labelOperation->setText(AppLanguageTr::translate("TK_Operation"));
    m_rows->retranslate();
}

void IOOutputWidget::tip(const QString &text, int kind)
{
    // The last text and kind are kept so they can still be read after the message has been shown.
    m_lastTip = text;
    m_lastTipKind = kind;
    setTips(text, kind);
}

void IOOutputWidget::setChannelIOOutput(int count, const TelvarChannel &channel)
{
    // Stored even when there are no outputs, because the notice handler and slot_IOOutput work
    // from this member.
    m_channel = channel;
    m_labelIP->setText(QString::fromStdString(channel.get_channel_name()));
    // The new rows are numbered from 1 again, so those of the previous channel must go first.
    m_rows->clearIOOutput();
    if (count <= 0) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NoIOOutput"), this, 1);
        return;
    }
    m_rows->setIOOutputCount(count);
    // New buttons start out enabled. If an order from before the rebuild is still waiting, they
    // have to be locked like the old ones.
    m_rows->setButtonsEnabled(!m_switching);
    const TelvarDevice *device = SessionDevices::getDevicesById(channel.get_device_id());
    if (!device)
        return;
    // Each query takes the next number. If one channel's query holds 7 and another channel's then
    // takes 8, the late answer for 7 no longer matches and cannot label the wrong rows.
    const quint64 ticket = ++m_stateTicket;
    DAXClientScreeningManager::queryIoOutputState(
            *device, channel, this, [this, ticket, count](int code, const std::vector<int> &on) {
                // After a failed query the labels keep what they show, blank for rows just built.
                if (ticket != m_stateTicket || code != 0)
                    return;
                // The answer lists the outputs that are on, and the others count as off. With
                // count 4 and an answer of 2 and 4, rows 1 and 3 show off.
                for (int k = 1; k <= count; ++k)
                    m_rows->setOutputState(k, std::find(on.begin(), on.end(), k) != on.end());
            });
}

void IOOutputWidget::slot_IOOutput(int IOOutput, int OperationType)
{
    // A press that comes while an order is waiting is dropped, not queued.
    if (!m_channel || m_switching)
        return;
    const TelvarDevice *device = SessionDevices::getDevicesById(m_channel->get_device_id());
    if (!device)
        return;
    // Locked before the order goes out, so that even an immediate answer finds a lock to lift. The
    // early returns stand above this line; placed below it, they would leave the buttons disabled.
    m_switching = true;
    m_rows->setButtonsEnabled(false);
    DAXClientScreeningManager::setIoOutput(
            *device, *m_channel, IOOutput, OperationType, this,
            [this, OperationType](int code, const std::vector<ST_MSGIoOutputParam> &failed) {
                // Lifted before the code is examined, so failure and success alike make the rows
                // usable again. The state label is not touched here; it follows the device's
                // notice or the next query.
                m_switching = false;
                m_rows->setButtonsEnabled(true);
                if (code != 0) {
                    tip(AppLanguageTr::translate(OperationType == 1 ? "TK_OpenFailed" : "TK_CloseFailed")
                                + ClientRequestError(code).text(),
                        3);
                    return;
                }
                if (failed.empty()) {
                    const QString text =
                            AppLanguageTr::translate(OperationType == 1 ? "TK_OpenSucess" : "TK_CloseSucess");
                    // This message bypasses tip(), so the last text and kind are recorded by hand.
                    m_lastTip = text;
                    m_lastTipKind = 1;
                    ZNMessageBoxFlowDownWidget::showMessage(text, this, 1);
                    return;
                }
                // A code of 0 means the request itself went through, yet single outputs may have
                // failed. Each gets its own tip, and the last one stays in m_lastTip.
                for (const ST_MSGIoOutputParam &entry : failed)
                    tip(screening::ioFailureTip(entry.get_io_output(), entry.get_operation_type()), 2);
            });
}

void IOOutputWidget::on_pushButtonClose_clicked()
{
    close();
    // Removes the rows but keeps m_switching, so an order still waiting also locks the rows built
    // at the next opening.
    m_rows->clearIOOutput();
}
