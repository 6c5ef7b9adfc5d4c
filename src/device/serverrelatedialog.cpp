/*
 * Turns one request for the domains' servers into a pair of ids. The answer is kept in m_domains
 * and m_servers, fillServers() turns the lists of the user's domain into combo box entries, and
 * askOrAnswer() either shows the dialog or presses OK itself. Both ways end in
 * on_pushButtonOk_clicked(), which reads the ids stored as item data and emits serverChoosed. A
 * failed request takes the same way with placeholder entries, so the caller still gets an answer.
 */
#include "device/serverrelatedialog.h"

#include "ui_serverrelatedialog.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/device/cudaxclientdevicemanager.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "message/devicemessages.h"

#include <QtCore/QDebug>

ServerRelateDialog::ServerRelateDialog(QWidget *parent) : ZNDialog(parent), ui(new Ui::ServerRelateDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Domain and NRU are not offered here: the domain is the one found for the current user, and
    // no NRU id goes out with serverChoosed.
    ui->labelDomain->hide();
    ui->comboBoxDomain->hide();
    ui->labelNru->hide();
    ui->comboBoxNru->hide();
    ui->pushButtonOk->setFixedWidth(100);
    ui->pushButtonCancel->setFixedWidth(100);
    // Has to follow setupUi(), which creates the widgets that initForm() styles and labels.
    initForm();
}

// Defined here because QScopedPointer needs the complete Ui class to delete it, and the header
// just declares that class.
ServerRelateDialog::~ServerRelateDialog() = default;

void ServerRelateDialog::initForm()
{
    AppStyleHelper::updateWidgetStyle(ui->label_7, 7);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonOk, 1);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonCancel, 1);
    AppStyleHelper::updateWidgetStyle(ui->line, 14);
    retranslateUi();
}

void ServerRelateDialog::retranslateUi()
{
    ui->label_7->setText(AppLanguageTr::translate("TK_AssignServer"));
    ui->labelDomain->setText(AppLanguageTr::translate("TK_Domain"));
    ui->labelIau->setText(AppLanguageTr::translate("TK_IAUServer"));
    ui->labelMdu->setText(AppLanguageTr::translate("TK_MDUServer"));
    ui->labelNru->setText(AppLanguageTr::translate("TK_NRUServer"));
    ui->pushButtonOk->setText(AppLanguageTr::translate("TK_OK"));
    ui->pushButtonCancel->setText(AppLanguageTr::translate("TK_Cancel"));
}

void ServerRelateDialog::chooseServers(bool supportsIau)
{
    ClientRequest::cancel(m_ticket);
    TelvarGetDomainServerRequestMessage request;
    m_ticket = ClientRequest::send<TelvarGetDomainServerResponseMessage>(
            request, this,
            [this, supportsIau](TelvarGetDomainServerResponseMessage &answer) {
                m_ticket = 0;
                m_domains = answer.get_domains();
                m_servers.clear();
                for (const auto &[domainId, list] : answer.get_servers())
                    m_servers.insert(domainId, list);
                fillServers(supportsIau);
                askOrAnswer();
            },
            [this, supportsIau](const ClientRequestError &error) {
                m_ticket = 0;
                resetBoxes();
                // This single entry keeps the count at 1, so askOrAnswer() does not show the
                // dialog and serverChoosed(0, 0) goes out after the message.
                ui->comboBoxIau->addItem(AppLanguageTr::translate(supportsIau ? "TK_NoIau" : "TK_NotSupport"), 0);
                qDebug().noquote() << "ServerRelateDialog::chooseServers getDomainServer error";
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), parentWidget() ? parentWidget() : this, 3, 0);
                askOrAnswer();
            });
}

void ServerRelateDialog::askOrAnswer()
{
    // The number of MDU entries plays no part. One IAU server with id 8 and three MDU servers give
    // serverChoosed(8, 0) without a dialog; a second IAU server makes it appear.
    if (ui->comboBoxIau->isEnabled() && ui->comboBoxIau->count() > 1)
        showZNDialog();
    else
        on_pushButtonOk_clicked();
}

void ServerRelateDialog::resetBoxes()
{
    ui->comboBoxMdu->clear();
    ui->comboBoxIau->clear();
    ui->comboBoxNru->clear();
    ui->comboBoxMdu->addItem(AppLanguageTr::translate("TK_Auto"), 0);
}

void ServerRelateDialog::fillServers(bool supportsIau)
{
    resetBoxes();
    int domainId = 0;
    QString domainName;
    // Reads the answer just kept: no request.
    if (!CuDAXClientDeviceManager::instance()->getCurUserDomain(m_domains, m_servers, domainId, domainName)) {
        // The IAU box is still empty here. Its currentData() is then an invalid QVariant, which
        // toInt() turns into 0, so the answer is again (0, 0).
        qDebug().noquote() << "ServerRelateDialog::fillServers getCurUserDomain error";
        return;
    }
    // A domain without an entry in the map gives an empty list, leaving just the placeholders.
    for (const TelvarServer &s : m_servers.value(domainId)) {
        if (s.get_server_type_code() == 3)
            ui->comboBoxMdu->addItem(QString::fromStdString(s.get_server_name()), s.get_id());
        else if (s.get_server_type_code() == 5)
            ui->comboBoxIau->addItem(QString::fromStdString(s.get_server_name()), s.get_id());
    }
    if (supportsIau) {
        ui->comboBoxIau->setEnabled(true);
        if (ui->comboBoxIau->count() == 0)
            ui->comboBoxIau->addItem(AppLanguageTr::translate("TK_NoIau"), 0);
    } else {
        // The servers stay in the disabled box behind the placeholder. Inserting in front of a
        // selected item moves the selection along with it: with servers 8 and 9 the entries become
        // 0, 8, 9 and 8 would stay current, so index 0 is set explicitly.
        ui->comboBoxIau->setEnabled(false);
        ui->comboBoxIau->insertItem(0, AppLanguageTr::translate("TK_NotSupport"), 0);
        ui->comboBoxIau->setCurrentIndex(0);
    }
    ui->comboBoxMdu->setCurrentIndex(0);
    if (supportsIau)
        ui->comboBoxIau->setCurrentIndex(0);
}

void ServerRelateDialog::on_pushButtonOk_clicked()
{
    const int iau = ui->comboBoxIau->currentData().toInt();
    const int mdu = ui->comboBoxMdu->currentData().toInt();
    // Closed before the signal, so directly connected slots run with the dialog already gone from
    // the screen.
    close();
    Q_EMIT serverChoosed(iau, mdu);
}

void ServerRelateDialog::on_pushButtonClose_clicked()
{
    close();
}

// Leaves without serverChoosed: the caller hears nothing of a cancelled choice.
void ServerRelateDialog::on_pushButtonCancel_clicked()
{
    close();
}

void ServerRelateDialog::shortcutEnter()
{
    on_pushButtonOk_clicked();
}
