#include "bootstrapwindow.h"

#include "applanguagetr.h"
#include "daxerrorcodetranslator.h"
#include "daxnotifier.h"
#include "daxsdk.h"
#include "devicemessages.h"
#include "sessionmessages.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QIntValidator>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {
constexpr int kPageSize = 100;

QString stateText(int state)
{
    switch (state) {
    case 1: return AppLanguageTr::translate("TK_Online");
    case 0:
    case 3: return AppLanguageTr::translate("TK_Offline");
    default: return QString::number(state);
    }
}
} // namespace

BootstrapWindow::BootstrapWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BootstrapWindow"));
    setWindowTitle(QStringLiteral("Kelvane"));
    resize(900, 600);

    m_server = new QLineEdit(QStringLiteral("127.0.0.1"), this);
    m_server->setObjectName(QStringLiteral("lineEditServer"));
    m_port = new QLineEdit(QStringLiteral("10086"), this);
    m_port->setObjectName(QStringLiteral("lineEditPort"));
    m_port->setValidator(new QIntValidator(1, 65535, m_port));
    m_user = new QLineEdit(this);
    m_user->setObjectName(QStringLiteral("lineEditUser"));
    m_user->setMaxLength(20);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("lineEditPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(32);
    m_signIn = new QPushButton(AppLanguageTr::translate("TK_Login"), this);
    m_signIn->setObjectName(QStringLiteral("pushButtonLogin"));
    m_signIn->setDefault(true);
    m_signOut = new QPushButton(AppLanguageTr::translate("TK_Logout"), this);
    m_signOut->setObjectName(QStringLiteral("pushButtonLogout"));
    m_signOut->setEnabled(false);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("labelStatus"));
    m_status->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(AppLanguageTr::translate("TK_ServerIP"), m_server);
    form->addRow(AppLanguageTr::translate("TK_Port"), m_port);
    form->addRow(AppLanguageTr::translate("TK_UserName"), m_user);
    form->addRow(AppLanguageTr::translate("TK_Password"), m_password);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_signIn);
    buttons->addWidget(m_signOut);
    buttons->addStretch();
    form->addRow(buttons);

    m_devices = new QTreeWidget(this);
    m_devices->setObjectName(QStringLiteral("treeDevices"));
    m_devices->setHeaderLabels({AppLanguageTr::translate("TK_Name"), AppLanguageTr::translate("TK_IP"),
                                AppLanguageTr::translate("TK_State")});
    m_devices->header()->setSectionResizeMode(0, QHeaderView::Stretch);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_status);
    layout->addWidget(m_devices, 1);

    connect(m_signIn, &QPushButton::clicked, this, &BootstrapWindow::signIn);
    connect(m_password, &QLineEdit::returnPressed, this, &BootstrapWindow::signIn);
    connect(m_signOut, &QPushButton::clicked, this, &BootstrapWindow::signOut);
    connect(DaxNotifier::instance(), &DaxNotifier::connectionLost, this, [this](int handle, int code) {
        if (handle != m_clientHandle)
            return;
        m_clientHandle = 0;
        m_signIn->setEnabled(true);
        m_signOut->setEnabled(false);
        showError(code);
    });
}

BootstrapWindow::~BootstrapWindow()
{
    if (m_clientHandle > 0)
        DAX_Logout(m_clientHandle);
}

void BootstrapWindow::signIn()
{
    if (m_clientHandle > 0)
        return;
    if (m_user->text().trimmed().isEmpty() || m_password->text().isEmpty() || m_server->text().trimmed().isEmpty()
        || !m_port->hasAcceptableInput()) {
        m_status->setText(AppLanguageTr::translate("TK_InvalidParam"));
        return;
    }
    TelvarLoginRequestMessage request;
    request.set_user_name(m_user->text().trimmed().toStdString());
    request.set_user_pwd(m_password->text().toStdString());
    TelvarLoginResponseMessage response;
    m_signIn->setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    int handle = 0;
    const int result = DAX_Login(m_server->text().trimmed().toStdString(), m_port->text().toInt(), request,
                                 response, &handle);
    QGuiApplication::restoreOverrideCursor();
    m_password->clear();
    if (result != 0) {
        m_signIn->setEnabled(true);
        showError(result);
        return;
    }
    m_clientHandle = handle;
    m_signOut->setEnabled(true);
    m_status->setText(AppLanguageTr::translate("TK_LoginSuccess"));
    Q_EMIT signedIn();
    loadDevices();
}

void BootstrapWindow::signOut()
{
    if (m_clientHandle > 0)
        DAX_Logout(m_clientHandle);
    m_clientHandle = 0;
    m_devices->clear();
    m_signIn->setEnabled(true);
    m_signOut->setEnabled(false);
    m_status->clear();
}

void BootstrapWindow::loadDevices()
{
    m_devices->clear();
    int total = 0;
    for (int page = 1;; ++page) {
        TelvarGetUserChannelRequestMessage request;
        request.set_flag(1);
        request.set_page_no(page);
        request.set_page_size(kPageSize);
        TelvarGetUserChannelResponseMessage response;
        const int result = DAX_SendReqAndRecvResp(m_clientHandle, request, response);
        if (result != 0) {
            showError(result);
            return;
        }
        for (const TelvarDevice &d : response.get_devices()) {
            auto *item = new QTreeWidgetItem(m_devices, {QString::fromStdString(d.get_device_name()),
                                                         QString::fromStdString(d.get_device_ip()),
                                                         stateText(d.get_device_state())});
            const auto channels = response.get_channels().find(d.get_id());
            if (channels == response.get_channels().end())
                continue;
            for (const TelvarChannel &c : channels->second)
                new QTreeWidgetItem(item, {QString::fromStdString(c.get_channel_name()),
                                           QString::fromStdString(c.get_channel_ip()),
                                           stateText(c.get_channel_state())});
        }
        total += int(response.get_devices().size());
        if (page >= response.get_page_count())
            break;
    }
    Q_EMIT listLoaded(total);
}

void BootstrapWindow::showError(int code)
{
    m_status->setText(DAXErrorCodeTranslator::translate(code));
}
