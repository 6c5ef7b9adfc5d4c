#include "ai/strategy/emailstrategywidget.h"
#include "ai/strategy/emailstrategyform.h"

#include "ai/strategy/mailstrategytext.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "ai/ailogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "message/linkagemessages.h"
#include "message/aierrors.h"
#include "message/telvarerrorcode.h"
#include "util/telvarmailelementnamemanage.h"

#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QPalette>
#include <QtGui/QTextCursor>
#include <QtWidgets/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

namespace {
// A notice's duration that keeps it until the user clicks it away.
constexpr int kUntilRead = -1;
constexpr int kMaxSubject = 200;
constexpr int kMaxContent = 2500;
const char kModule[] = "TK_AlarmMail";

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

QString passwordIconPath(bool shown)
{
    return QStringLiteral(":/images/login/%1").arg(shown ? QStringLiteral("showS.png") : QStringLiteral("show.png"));
}
} // namespace

EmailStrategyWidget::EmailStrategyWidget(QWidget *parent)
    : BaseWidget(parent), ui(new EmailStrategyForm)
{
    ui->build(this);
    hideRecipientRows();
    ui->labelSendEmail->show();
    ui->textEdit->show();
    ui->labelTips->show();
    initForm();
}

EmailStrategyWidget::~EmailStrategyWidget() = default;

void EmailStrategyWidget::initForm()
{
    ui->textEdittitle->installEventFilter(this);
    ui->textEditMainBody->installEventFilter(this);
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->setObjectName(QStringLiteral("elementMenu"));
    }
    ui->scrollArea->setFrameShape(QFrame::NoFrame);
    connect(ui->pushButtonDelete, &QPushButton::clicked, this, &EmailStrategyWidget::signal_deleteStrategy);
    connect(ui->rowButtons[0], &QPushButton::clicked, this, &EmailStrategyWidget::slot_addRecipient);
    for (int i = 1; i < EmailStrategyForm::kRows; ++i)
        connect(ui->rowButtons[i], &QPushButton::clicked, this, &EmailStrategyWidget::slot_subRecipient);
    connect(ui->pushButtonEmailTest, &QPushButton::clicked, this, &EmailStrategyWidget::slot_emailTest);
    connect(ui->pushButtonSave, &QPushButton::clicked, this, &EmailStrategyWidget::slot_saveStrategy);
    connect(ui->pushButtonCheckAddress, &QPushButton::clicked, this, &EmailStrategyWidget::slot_checkEmailAddress);
    connect(ui->pushButtonCustom, &QPushButton::clicked, this, &EmailStrategyWidget::slot_ShowAndHide);
    connect(ui->pushButtonAddFieId, &QPushButton::clicked, this, &EmailStrategyWidget::on_pushButtonAddFieId_clicked);
    connect(ui->pushButtonAddFieId_2, &QPushButton::clicked, this,
            &EmailStrategyWidget::on_pushButtonAddFieId_2_clicked);
    connect(ui->textEditMainBody, &QTextEdit::textChanged, this, &EmailStrategyWidget::slot_setTextColor);
    connect(ui->textEdittitle, &QTextEdit::textChanged, this, &EmailStrategyWidget::slot_setTextColor);
    hideRecipientRows();
    ui->lineEditPassword->setEchoMode(QLineEdit::Password);
    m_viewAction =
            ui->lineEditPassword->addAction(QIcon(passwordIconPath(m_passwordShown)), QLineEdit::TrailingPosition);
    m_viewAction->setObjectName(QStringLiteral("viewPasswordAction"));
    connect(m_viewAction, &QAction::triggered, this, &EmailStrategyWidget::slot_viewPassword);
    slot_viewPassword(false);
    initStyle();
    retranslateUi();
    ui->textEdit->setPlaceholderText(QStringLiteral(
            "duty@example.org;guard@example.org;office@example.org;security@example.org;"
            "admin@example.org;desk@example.org;night@example.org;"));
    ui->pushButtonCheckAddress->hide();
    ui->comboBoxSendFrequency->setCurrentIndex(0);
}

void EmailStrategyWidget::initStyle()
{
    for (QPushButton *b : {ui->pushButtonSave, ui->pushButtonEmailTest, ui->pushButtonCheckAddress})
        AppStyleHelper::updateWidgetStyle(b, AppStyleHelper::StyleButtonNormal);
    for (const char *name : {"line", "line_2", "line_3"})
        if (auto *l = findChild<QFrame *>(QLatin1String(name)))
            AppStyleHelper::updateWidgetStyle(l, AppStyleHelper::StyleLineSeparator);
    for (QPushButton *b : {ui->pushButtonAddFieId, ui->pushButtonAddFieId_2, ui->pushButtonCustom})
        AppStyleHelper::updateWidgetStyle(b, AppStyleHelper::StyleButtonTool);
    ui->pushButtonCustom->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/showdown_16.png")));
    for (QTextEdit *e : {ui->textEdit, ui->textEdittitle, ui->textEditMainBody})
        e->setStyleSheet(QStringLiteral("background: transparent;"));
    // Hints read greyed, as secondary text (the skin shows labels of this
    // name as errors elsewhere), and so does the placeholder.
    const QString muted = QssFormatHelper::getInstance()->findColorStrByKey(QStringLiteral("$word_color_3"));
    for (const char *name : {"labelTips", "labelTips_2"})
        ui->labels.value(QLatin1String(name))->setStyleSheet(QStringLiteral("color: %1;").arg(muted));
    QPalette palette = ui->textEdit->palette();
    palette.setColor(QPalette::PlaceholderText, QColor(muted));
    ui->textEdit->setPalette(palette);
}

void EmailStrategyWidget::retranslateUi()
{
    static const char *const texts[][2] = {
            {"labelStrategyName", "TK_StrategyName"}, {"labelSmtpAddress", "TK_SmtpAddress"},
            {"labelUserName", "TK_UserName"},         {"labelSendPeople", "TK_SendPeople"},
            {"labelEmailQuality", "TK_EmailQuality"}, {"labelSmtpProt", "TK_SmtpProt"},
            {"labelTPassword", "TK_Password"},        {"labelSendFrequency", "TK_SendFrequency"},
            {"labelTranMode", "TK_TranMode"},         {"labelSendEmail", "TK_SendEmail"},
            {"labelTips", "TK_EmailAddressTips"},     {"labelCustom", "TK_CustomMessageContent"},
            {"labeltitle", "TK_title"},               {"labelMainBody", "TK_MainBody"},
    };
    for (const auto &t : texts)
        if (QLabel *l = ui->labels.value(QLatin1String(t[0])))
            l->setText(tr_(t[1]));
    if (QLabel *l = ui->labels.value(QStringLiteral("labelTips_2")))
        l->setText(QStringLiteral("*") + tr_("TK_SendDefaultFormat"));
    for (int i = 0; i < EmailStrategyForm::kRows; ++i)
        ui->rowLabels[i]->setText(tr_("TK_Recipient") + QString::number(i + 1));
    ui->pushButtonDelete->setText(tr_("TK_Delete"));
    ui->pushButtonEmailTest->setText(tr_("TK_EmailTest"));
    ui->pushButtonSave->setText(tr_("TK_Apply"));
    ui->pushButtonCheckAddress->setText(tr_("TK_CheckEmailAddress"));
    // Refilling the lists shows their first entries; keep what was chosen.
    const int quality = ui->comboBoxEmailQuality->currentIndex();
    const int mode = ui->comboBoxTranMode->currentIndex();
    const int frequency = ui->comboBoxSendFrequency->currentIndex();
    initComboBoxes();
    ui->comboBoxEmailQuality->setCurrentIndex(qMax(quality, 0));
    ui->comboBoxTranMode->setCurrentIndex(qMax(mode, 0));
    ui->comboBoxSendFrequency->setCurrentIndex(qMax(frequency, 0));
    initFieldMenu();
}

void EmailStrategyWidget::initComboBoxes()
{
    auto fill = [](QComboBox *box, std::initializer_list<const char *> keys) {
        box->clear();
        for (const char *key : keys)
            box->addItem(tr_(key));
    };
    fill(ui->comboBoxEmailQuality, {"TK_High", "TK_Mid", "TK_Low"});
    fill(ui->comboBoxTranMode, {"TK_NoPassword", "TK_SSL", "TK_STARTTLS"});
    fill(ui->comboBoxSendFrequency,
         {"TK_RealTime", "TK_OneMinute", "TK_TwoMinute", "TK_FiveMinute", "TK_TenMinute", "TK_ThirtyMinute"});
}

void EmailStrategyWidget::initFieldMenu()
{
    m_elements.clear();
    m_menu->clear();
    ClientRequest::send<TelvarGetTelvarTypeResponseMessage>(
            TelvarGetTelvarTypeRequestMessage(), this,
            [this](TelvarGetTelvarTypeResponseMessage &answer) {
                m_elements.clear();
                m_menu->clear();
                int i = 0;
                for (const TelvarMailElementNameType &e : answer.get_element_types()) {
                    const QString key = QString::fromStdString(e.get_element_name_key());
                    const QString name = QString::fromStdString(e.get_element_name());
                    QAction *action = m_menu->addAction(AppLanguageTr::translate(key) + QStringLiteral(" (") + name
                                                        + QStringLiteral(")"));
                    if (i == 0 || i == 3 || i == 6)
                        m_menu->addSeparator();
                    m_elements.insert(action, {key, name});
                    connect(action, &QAction::triggered, this, &EmailStrategyWidget::slot_AddFieId);
                    ++i;
                }
                // The texts loaded before the names came get their marks now.
                for (QTextEdit *e : {ui->textEdittitle, ui->textEditMainBody})
                    if (!e->toPlainText().isEmpty())
                        emit e->textChanged();
            },
            [this](const ClientRequestError &error) { inform(tr_("TK_GetParamFailed") + error.text()); });
}

QStringList EmailStrategyWidget::elementNames() const
{
    QStringList names;
    for (const QStringList &e : m_elements)
        if (e.size() >= 2)
            names << e.at(1);
    return names;
}

bool EmailStrategyWidget::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == ui->textEdittitle || watched == ui->textEditMainBody) && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Z && (key->modifiers() & Qt::ControlModifier))
            return true;
    }
    return BaseWidget::eventFilter(watched, event);
}

void EmailStrategyWidget::setRecipientTextMode(bool textMode)
{
    m_textMode = textMode;
    if (textMode) {
        hideRecipientRows();
        ui->labelSendEmail->show();
        ui->textEdit->show();
        ui->labelTips->show();
    } else {
        ui->labelSendEmail->hide();
        ui->textEdit->hide();
        ui->labelTips->hide();
        showFirstRecipientRow();
    }
}

void EmailStrategyWidget::hideRecipientRows()
{
    for (int i = 0; i < EmailStrategyForm::kRows; ++i) {
        ui->rowLabels[i]->hide();
        ui->rowEdits[i]->hide();
        ui->rowButtons[i]->hide();
    }
}

void EmailStrategyWidget::showFirstRecipientRow()
{
    ui->rowLabels[0]->show();
    ui->rowEdits[0]->show();
    ui->rowButtons[0]->show();
}

void EmailStrategyWidget::showRecipientRow()
{
    ++m_visibleRows;
    for (int i = 0; i < EmailStrategyForm::kRows; ++i) {
        if (ui->rowButtons[i]->isHidden()) {
            ui->rowLabels[i]->show();
            ui->rowEdits[i]->setText(m_nextRowText);
            ui->rowEdits[i]->show();
            ui->rowButtons[i]->show();
            break;
        }
    }
    if (m_visibleRows >= EmailStrategyForm::kRows)
        ui->rowButtons[0]->setEnabled(false);
}

void EmailStrategyWidget::slot_addRecipient()
{
    m_nextRowText.clear();
    showRecipientRow();
}

void EmailStrategyWidget::slot_subRecipient()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    const int row = ui->rowButtons.indexOf(button);
    if (row <= 0)
        return;
    ui->rowLabels[row]->hide();
    ui->rowEdits[row]->hide();
    ui->rowButtons[row]->hide();
    m_visibleRows = qMax(0, m_visibleRows - 1);
    ui->rowButtons[0]->setEnabled(true);
}

void EmailStrategyWidget::setStrategy(ST_MSGMailStrategy strategy)
{
    m_visibleRows = 0;
    hideRecipientRows();
    const TelvarMailStrategy &s = strategy.get_strategy();
    ui->labelTitle->setText(QString::fromStdString(s.get_strategy_name()));
    ui->lineEditName->setText(QString::fromStdString(s.get_strategy_name()));
    ui->lineEditSmtpAddress->setText(QString::fromStdString(s.get_host_adress()));
    ui->lineEditSmtpProt->setText(QString::number(s.get_host_port()));
    ui->lineEditUserName->setText(QString::fromStdString(s.get_user_name()));
    // The server never answers the password: the field stays empty, and an
    // empty field keeps the stored one.
    ui->lineEditPassword->clear();
    m_passwordShown = true;
    slot_viewPassword(false);
    ui->lineEditSendPeople->setText(QString::fromStdString(s.get_sender()));
    ui->comboBoxEmailQuality->setCurrentIndex(s.get_image_quality());
    ui->comboBoxTranMode->setCurrentIndex(s.get_trans_mode());
    ui->textEdittitle->textCursor().insertText(QString::fromStdString(s.get_mail_subject()));
    ui->textEditMainBody->textCursor().insertText(QString::fromStdString(s.get_mail_content()));
    m_collapsed = !ui->textEdittitle->toPlainText().isEmpty() || !ui->textEditMainBody->toPlainText().isEmpty();
    slot_ShowAndHide();
    m_id = s.get_id();
    m_storedHost = QString::fromStdString(s.get_host_adress());
    m_storedPort = s.get_host_port();
    m_storedUser = QString::fromStdString(s.get_user_name());
    ui->comboBoxSendFrequency->setCurrentIndex(s.get_send_frequency() < 2 ? 0 : qMin(s.get_send_frequency(), 6) - 1);
    const auto &recipients = strategy.get_recipients();
    if (m_textMode) {
        QString text;
        for (const std::string &r : recipients)
            text += QString::fromStdString(r) + QLatin1Char(';');
        if (text != QLatin1String(";"))
            ui->textEdit->setPlainText(text);
    } else {
        for (const std::string &r : recipients) {
            m_nextRowText = QString::fromStdString(r);
            showRecipientRow();
        }
        if (recipients.empty())
            showFirstRecipientRow();
    }
}

QString EmailStrategyWidget::getStrategyName() const
{
    return ui->labelTitle->text();
}

bool EmailStrategyWidget::slot_checkEmailAddress()
{
    const QString text = ui->textEdit->toPlainText();
    if (text.isEmpty()) {
        warn(tr_("TK_RecipientNoEmpty"));
        return false;
    }
    bool tooMany = false;
    const QStringList parsed = MailStrategyText::parseRecipients(text, &tooMany);
    if (tooMany) {
        warn(tr_("TK_EmailExcessive") + QString::number(MailStrategyText::kMaxRecipients));
        return false;
    }
    m_recipients << parsed;
    return true;
}

void EmailStrategyWidget::slot_emailTest()
{
    QString message;
    if (!APPTextValidator::isPortNumber(ui->lineEditSmtpProt->text(), message)) {
        warn(tr_("TK_DevPortInvalidate"));
        return;
    }
    QStringList recipients;
    if (m_textMode) {
        m_recipients.clear();
        if (!slot_checkEmailAddress())
            return;
        recipients = m_recipients;
    } else {
        for (int i = 0; i < EmailStrategyForm::kRows; ++i)
            if (!ui->rowEdits[i]->isHidden() && !ui->rowEdits[i]->text().isEmpty())
                recipients << ui->rowEdits[i]->text();
        if (recipients.isEmpty()) {
            warn(tr_("TK_RecipientNoEmpty"));
            return;
        }
    }
    TelvarTestMailConnectivityRequestMessage request;
    request.setHostAdress(ui->lineEditSmtpAddress->text().toStdString());
    request.set_host_port(ui->lineEditSmtpProt->text().toInt());
    request.setPassword(ui->lineEditPassword->text().toStdString());
    request.setUser(ui->lineEditUserName->text().toStdString());
    request.set_trans_mode(ui->comboBoxTranMode->currentIndex());
    request.setSender(ui->lineEditSendPeople->text().toStdString());
    request.setSubsject(ui->textEdittitle->toPlainText().toStdString());
    request.setContent(ui->textEditMainBody->toPlainText().toStdString());
    std::vector<std::string> list;
    for (const QString &r : qAsConst(recipients))
        list.push_back(r.toStdString());
    request.setRecipientList(list);
    // A stored strategy tested with an untouched password field: the server
    // signs in with the password it keeps.
    if (m_id > 0 && ui->lineEditPassword->text().isEmpty())
        request.set_strategy_id(m_id);
    setRequestOut(true);
    ClientRequest::send<TelvarTestMailConnectivityResponseMessage>(
            request, this,
            [this](TelvarTestMailConnectivityResponseMessage &answer) {
                setRequestOut(false);
                switch (answer.get_result_code()) {
                case TelvarError::MailHostUnreachable: warn(tr_("TK_LoginMailError")); break;
                case TelvarError::MailLoginRefused: warn(tr_("TK_InitMailError")); break;
                case TelvarError::Failed: warn(tr_("TK_ParamError")); break;
                default:
                    if (!answer.get_results().empty()) {
                        QString report = tr_("TK_MailTestSuccess");
                        bool failed = false;
                        int position = 0;
                        for (const TelvarMailTestResult &r : answer.get_results()) {
                            ++position;
                            if (r.get_status() < 0) {
                                report += tr_("TK_Recipient") + QString::number(position);
                                failed = true;
                            }
                        }
                        if (failed)
                            report += tr_("TK_SendFail");
                        ZNMessageBoxFlowDownWidget::showMessage(
                                report, this, failed ? 2 : 1, failed ? kUntilRead : 0);
                    }
                }
                emit requestEnded();
            },
            [this](const ClientRequestError &error) {
                setRequestOut(false);
                warn(error.text());
                emit requestEnded();
            });
}

ST_MSGMailStrategy EmailStrategyWidget::formRecord() const
{
    ST_MSGMailStrategy record;
    TelvarMailStrategy &s = record.strategy;
    s.strategy_name = ui->lineEditName->text().toStdString();
    s.host_adress = ui->lineEditSmtpAddress->text().toStdString();
    s.host_port = ui->lineEditSmtpProt->text().toInt();
    s.image_quality = ui->comboBoxEmailQuality->currentIndex();
    s.user_name = ui->lineEditUserName->text().toStdString();
    s.user_pwd = ui->lineEditPassword->text().toStdString();
    s.sender = ui->lineEditSendPeople->text().toStdString();
    s.trans_mode = ui->comboBoxTranMode->currentIndex();
    s.mail_subject = ui->textEdittitle->toPlainText().toStdString();
    s.mail_content = ui->textEditMainBody->toPlainText().toStdString();
    s.send_frequency = ui->comboBoxSendFrequency->currentIndex() + 1;
    return record;
}

void EmailStrategyWidget::slot_saveStrategy()
{
    QString message;
    auto empty = [this](const char *field) {
        warn(tr_(field) + tr_("TK_StrCanNotEmpty"));
        emit requestEnded();
    };
    if (!APPTextValidator::isPortNumber(ui->lineEditSmtpProt->text(), message)) {
        warn(tr_("TK_DevPortInvalidate"));
        emit requestEnded();
        return;
    }
    if (ui->lineEditSmtpAddress->text().isEmpty())
        return empty("TK_SmtpAddress");
    if (ui->lineEditUserName->text().isEmpty())
        return empty("TK_UserName");
    // A stored strategy keeps its password when the field is left empty, as
    // long as it still signs in to the host and account it was stored for:
    // the server drops it for another one.
    if (ui->lineEditPassword->text().isEmpty() && !keepsStoredPassword())
        return empty("TK_Password");
    if (ui->lineEditSendPeople->text().isEmpty())
        return empty("TK_SendPeople");
    for (int i = 0; i < EmailStrategyForm::kRows; ++i)
        if (!ui->rowEdits[i]->isHidden() && ui->rowEdits[i]->text().isEmpty())
            return empty("TK_Recipient");
    ST_MSGMailStrategy record = formRecord();
    if (m_textMode) {
        m_recipients.clear();
        if (!slot_checkEmailAddress()) {
            emit requestEnded();
            return;
        }
        for (const QString &r : qAsConst(m_recipients))
            record.recipients.push_back(r.toStdString());
    } else {
        for (int i = 0; i < EmailStrategyForm::kRows; ++i)
            if (!ui->rowEdits[i]->isHidden())
                record.recipients.push_back(ui->rowEdits[i]->text().toStdString());
    }
    if (record.recipients.empty()) {
        warn(tr_("TK_RecipientNoEmpty"));
        emit requestEnded();
        return;
    }
    const QString name = ui->lineEditName->text();
    const QString host = ui->lineEditSmtpAddress->text();
    const int port = record.get_strategy().get_host_port();
    const QString user = ui->lineEditUserName->text();
    auto saved = [this, name, host, port, user] {
        setRequestOut(false);
        m_storedHost = host;
        m_storedPort = port;
        m_storedUser = user;
        // The typed password is now the server's; the field empties again.
        ui->lineEditPassword->clear();
        ui->labelTitle->setText(name);
        emit signal_updateItemText(name);
        emit requestEnded();
    };
    setRequestOut(true);
    if (m_id <= 0) {
        TelvarAddMailStrategyRequestMessage request;
        request.setMailStrategyParamsInfo(record);
        ClientRequest::send<TelvarAddMailStrategyResponseMessage>(
                request, this,
                [this, name, saved](TelvarAddMailStrategyResponseMessage &answer) {
                    m_id = answer.get_id();
                    inform(tr_("TK_MailAddSuccess"));
                    CuDAXClientLogManager::instance()->addLog(LogKind::AddMailStrategy, name, QLatin1String(kModule));
                    saved();
                },
                [this](const ClientRequestError &error) {
                    setRequestOut(false);
                    warn(tr_("TK_NewPolicyFailed") + error.text());
                    emit requestEnded();
                });
        return;
    }
    record.strategy.id = m_id;
    TelvarSetMailStrategyRequestMessage request;
    request.setMailStrategyParamsInfo(record);
    ClientRequest::send<TelvarSetMailStrategyResponseMessage>(
            request, this,
            [this, name, saved](TelvarSetMailStrategyResponseMessage &) {
                inform(tr_("TK_MailModifySuccess"));
                CuDAXClientLogManager::instance()->addLog(LogKind::ModifyMailStrategy, name, QLatin1String(kModule));
                saved();
            },
            [this](const ClientRequestError &error) {
                setRequestOut(false);
                warn(tr_("TK_EditPolicyFailed") + error.text());
                emit requestEnded();
            });
}

void EmailStrategyWidget::slot_ShowAndHide()
{
    if (m_collapsed) {
        ui->pushButtonCustom->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/showup_16.png")));
        ui->widgetCustom->show();
        m_collapsed = false;
    } else {
        ui->pushButtonCustom->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/showdown_16.png")));
        ui->widgetCustom->hide();
        m_collapsed = true;
    }
}

void EmailStrategyWidget::slot_viewPassword(bool checked)
{
    Q_UNUSED(checked)
    // The field only ever holds what the operator typed here.
    m_passwordShown = !m_passwordShown;
    ui->lineEditPassword->setEchoMode(m_passwordShown ? QLineEdit::Normal : QLineEdit::Password);
    m_viewAction->setIcon(QIcon(passwordIconPath(m_passwordShown)));
}

void EmailStrategyWidget::on_pushButtonAddFieId_clicked()
{
    m_insertSubject = true;
    openElementMenu(ui->pushButtonAddFieId);
}

void EmailStrategyWidget::on_pushButtonAddFieId_2_clicked()
{
    m_insertSubject = false;
    openElementMenu(ui->pushButtonAddFieId_2);
}

void EmailStrategyWidget::openElementMenu(QPushButton *button)
{
    // Below and to the right of the button; popup, so nothing waits on the menu.
    const QPoint at = button->mapToGlobal(QPoint(button->width() + 2, button->height()));
    m_menu->popup(at);
}

void EmailStrategyWidget::slot_AddFieId()
{
    auto *action = qobject_cast<QAction *>(sender());
    const QStringList entry = m_elements.value(action);
    if (entry.size() != 2)
        return;
    insertElement(entry.at(1));
}

void EmailStrategyWidget::insertElement(const QString &name)
{
    QTextEdit *target = m_insertSubject ? ui->textEdittitle : ui->textEditMainBody;
    const QString token =
            m_insertSubject ? QString::fromStdString(TelvarMailElementNameManage::convertSingelElementNameSubject(
                                      name.toStdString(), true))
                            : QStringLiteral("[[") + name + QStringLiteral("]]");
    if (token.isEmpty())
        return;
    target->textCursor().insertHtml(MailStrategyText::highlightFields(token, elementNames(), true));
}

void EmailStrategyWidget::slot_setTextColor()
{
    auto *edit = qobject_cast<QTextEdit *>(sender());
    if (edit != ui->textEdittitle && edit != ui->textEditMainBody)
        return;
    const bool subject = edit == ui->textEdittitle;
    const int position = edit->textCursor().position();
    const QString plain = edit->toPlainText();
    disconnect(edit, &QTextEdit::textChanged, this, &EmailStrategyWidget::slot_setTextColor);
    edit->clear();
    edit->textCursor().insertHtml(MailStrategyText::highlightFields(plain, elementNames(), !subject));
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(qMin(position, edit->toPlainText().size()));
    edit->setTextCursor(cursor);
    limitTextLength(edit, subject ? kMaxSubject : kMaxContent);
    connect(edit, &QTextEdit::textChanged, this, &EmailStrategyWidget::slot_setTextColor);
}

void EmailStrategyWidget::limitTextLength(QTextEdit *edit, int max)
{
    QString plain = edit->toPlainText();
    if (plain.size() > max) {
        const int excess = plain.size() - max;
        const int position = qMax(excess, edit->textCursor().position());
        plain.remove(position - excess, excess);
        edit->setPlainText(plain);
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(position - excess);
        edit->setTextCursor(cursor);
    }
    if (edit->toPlainText().size() == max)
        inform(tr_("TK_StrCanNotMoreThen") + QString::number(max));
}

void EmailStrategyWidget::warn(const QString &text)
{
    // An error stays until the user has read it (clicked it away).
    ZNMessageBoxFlowDownWidget::showMessage(text, this, 2, kUntilRead);
}

bool EmailStrategyWidget::keepsStoredPassword() const
{
    return m_id > 0 && ui->lineEditSmtpAddress->text().compare(m_storedHost, Qt::CaseInsensitive) == 0
           && ui->lineEditSmtpProt->text().toInt() == m_storedPort && ui->lineEditUserName->text() == m_storedUser;
}

void EmailStrategyWidget::setRequestOut(bool out)
{
    ui->pushButtonSave->setEnabled(!out);
    ui->pushButtonEmailTest->setEnabled(!out);
    // A delete now would drop the editor and with it the answer: a new
    // strategy would be added on the server and gone from the list.
    ui->pushButtonDelete->setEnabled(!out);
}

void EmailStrategyWidget::inform(const QString &text)
{
    ZNMessageBoxFlowDownWidget::showMessage(text, this, 1, 0);
}
