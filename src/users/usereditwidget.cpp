#include "users/usereditwidget.h"

#include "users/userslogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/thaiwrap.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/server/daxclientservermanager.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/users/cudaxclientusermanager.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "message/usermanagemessages.h"
#include "message/usermessages.h"
#include "users/editorfields.h"
#include "util/telvarpasswordchecker.h"

#include <QtCore/QDebug>
#include <QtCore/QEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {
constexpr int kNameMin = 3;
constexpr int kNameMax = 20;
constexpr int kRemarkMax = 100;
constexpr int kPasswordRefused = -6246;
constexpr int kRoleRole = Qt::UserRole;
// The role type of the administrators' role, which holds every right.
constexpr int kAdministratorsRoleType = 1;

QString barStyle(const char *key)
{
    return QStringLiteral("background-color: %1;").arg(QssFormatHelper::getInstance()->findColorStrByKey(QLatin1String(key)));
}
} // namespace

UserEditWidget::UserEditWidget(QWidget *parent)
    : PrivilegeRecordEditor(QStringLiteral("UserEditWidget"), QSize(738, 584), parent)
{
    QGridLayout *fields = m_fields;
    m_userName = editorfields::addField(this, fields, 0, 0, "labelUserName", "lineEditUserName");
    m_role = new QComboBox(this);
    m_role->setObjectName(QStringLiteral("comboBoxRole"));
    editorfields::addRow(this, fields, 1, 0, "labelRole", m_role);
    auto *orga = new ZNComboBoxWithTree(this);
    orga->setObjectName(QStringLiteral("comboBoxOrga"));
    editorfields::addRow(this, fields, 2, 0, "labelOrga", orga);
    m_password = editorfields::addField(this, fields, 0, 1, "labelPassword", "lineEditPassword");
    m_password->setEchoMode(QLineEdit::Password);
    auto *bars = new QGridLayout;
    bars->setHorizontalSpacing(6);
    const char *barNames[] = {"labelLow", "labelMedium", "labelHigh"};
    const char *textNames[] = {"labelLowText", "labelMediumText", "labelHighText"};
    for (int i = 0; i < 3; ++i) {
        m_bars[i] = new QLabel(this);
        m_bars[i]->setObjectName(QLatin1String(barNames[i]));
        m_bars[i]->setMaximumHeight(5);
        m_barTexts[i] = new QLabel(this);
        m_barTexts[i]->setObjectName(QLatin1String(textNames[i]));
        m_barTexts[i]->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        bars->addWidget(m_bars[i], 0, i);
        bars->addWidget(m_barTexts[i], 1, i);
    }
    fields->addLayout(bars, 1, 3);
    m_remark = editorfields::addField(this, fields, 2, 1, "labelNote", "lineEditDevRemark");
    finishForm(PrivilegeEditor::Host::User, orga, QStringLiteral("userDevTreeView"), QStringLiteral("checkBoxAllCheck"),
               false);
    connect(m_password, &QLineEdit::textChanged, this, &UserEditWidget::on_lineEditPassword_textChanged);
    initForm();
}

UserEditWidget::~UserEditWidget() = default;

void UserEditWidget::initForm()
{
    hide();
    m_userName->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_password->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_tips = new QLabel(this);
    m_tips->setObjectName(QStringLiteral("labelPasswordTips"));
    m_tips->setFocusPolicy(Qt::NoFocus);
    m_tips->setWordWrap(true);
    m_tips->setFixedWidth(340);
    QFont font = m_tips->font();
    font.setPixelSize(12);
    m_tips->setFont(font);
    QString background = QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$password_tips_color")).name();
    background.insert(1, QStringLiteral("F2"));
    m_tips->setStyleSheet(QStringLiteral("background-color:%1; border:1px solid %2; border-radius:0px;")
                                  .arg(background,
                                       QssFormatHelper::getInstance()->findColorStrByKey(QStringLiteral("$border_color_3"))));
    m_tips->hide();
    m_password->installEventFilter(this);
    m_userId = -1;
    m_passwordVisible = false;
    m_viewAction = m_password->addAction(QIcon(QStringLiteral(":/images/login/show.png")), QLineEdit::TrailingPosition);
    m_viewAction->setObjectName(QStringLiteral("actionViewPassword"));
    connect(m_viewAction, &QAction::triggered, this, &UserEditWidget::viewPassword);
    // The platform's password length, known shortly after the editor is
    // made; a server that does not say keeps 3.
    DAXClientServerManager::askPasswordLength(this, [this](int length) { m_minPasswordLength = length; });
    retranslateUi();
}

void UserEditWidget::retranslateUi()
{
    retranslatePrivilegeTabs(m_tabs, m_frame);
    editorfields::setLabel(this, "labelUserName", "TK_UserName");
    editorfields::setLabel(this, "labelRole", "TK_Role");
    editorfields::setLabel(this, "labelOrga", "TK_Organization");
    editorfields::setLabel(this, "labelNote", "TK_Remark");
    editorfields::setLabel(this, "labelPassword", "TK_Password");
    editorfields::setLabel(this, "labelLowText", "TK_Weak");
    editorfields::setLabel(this, "labelMediumText", "TK_Mid");
    editorfields::setLabel(this, "labelHighText", "TK_Strong");
    m_frame.pushButtonAdd->setText(AppLanguageTr::translate(m_userId > 0 ? "TK_Save" : "TK_Add"));
    m_frame.labelTitle->setText(AppLanguageTr::translate(m_userId > 0 ? "TK_UserEdit" : "TK_AddUser"));
    QStringList tips;
    for (const char *key : {"TK_PasswordSuggestionsTip", "TK_PasswordSuggestions1", "TK_PasswordSuggestions2",
                            "TK_PasswordSuggestions3"})
        tips << AppLanguageTr::translate(key);
    if (thaiwrap::isThai()) {
        // Thai gives word wrap no blank to break at: one every 42 characters,
        // and the lines run on.
        for (QString &tip : tips)
            tip = thaiwrap::withBlanksEvery(tip, 42);
        m_tips->setText(tips.join(QString()));
    } else {
        m_tips->setText(tips.join(QLatin1Char('\n')));
    }
}

void UserEditWidget::showDialog(int id)
{
    for (QLabel *bar : m_bars)
        bar->setStyleSheet(barStyle("$password_color_default"));
    m_userId = id;
    const bool add = id <= 0;
    setWindowTitle(AppLanguageTr::translate(add ? "TK_AddUser" : "TK_UserEdit"));
    m_frame.labelTitle->setText(windowTitle());
    setEditorTitleIcon(m_frame, add);
    m_frame.pushButtonContinue->setVisible(add);
    m_frame.pushButtonAdd->setText(AppLanguageTr::translate(add ? "TK_Add" : "TK_Save"));
    m_userName->setPlaceholderText(QString());
    m_password->setPlaceholderText(QString());
    m_remark->setPlaceholderText(QString());
    m_passwordVisible = true;
    viewPassword(false);
    if (isVisible())
        doAfterWidgetShow();
    showZNDialog();
}

void UserEditWidget::doAfterWidgetShow()
{
    beginShowing(m_userId);
    disconnect(m_roleConnection);
    {
        // The roles come with the opening: none of an earlier showing stays chosen.
        const QSignalBlocker quiet(m_role);
        m_role->clear();
    }
    if (m_userId <= 0) {
        m_userName->clear();
        m_password->clear();
        m_remark->clear();
        m_user = TelvarUser();
        m_user.set_authentication_type(0);
        m_heldMenus.clear();
    }
    setLoading(true);
    openWhenReady();
}

void UserEditWidget::openRecord()
{
    if (m_userId <= 0) {
        loadRoles();
        return;
    }
    TelvarGetUserInfoRequestMessage request;
    request.set_user_id(m_userId);
    const int userId = m_userId;
    m_opening = ClientRequest::send<TelvarGetUserInfoResponseMessage>(
            request, this,
            [this, userId](TelvarGetUserInfoResponseMessage &answer) {
                m_opening = 0;
                if (answer.getUser().empty()) {
                    qDebug() << "getUserInfo mis user " << userId;
                    userLoadFailed(QString());
                    return;
                }
                m_user = answer.getUser().front();
                m_heldMenus = answer.get_menus();
                m_privileges->setEditedUser(m_user, m_heldMenus, CuDAXClientUserManager::takeUserPrivileges(answer));
                m_userName->setText(QString::fromStdString(m_user.get_user_name()));
                m_password->clear();
                m_remark->setText(QString::fromStdString(m_user.get_user_note()));
                loadRoles();
            },
            [this](const ClientRequestError &error) {
                m_opening = 0;
                userLoadFailed(error.text());
            });
}

void UserEditWidget::userLoadFailed(const QString &why)
{
    qCritical() << "UserEditWidget: the user or the roles could not be read";
    loadFailed(why);
}

void UserEditWidget::loadRoles()
{
    m_tabs.widgets.menuSelectAll->setChecked(false);
    TelvarListRoleRequestMessage request;
    request.set_kind(1);
    m_opening = ClientRequest::send<TelvarListRoleResponseMessage>(
            request, this,
            [this](TelvarListRoleResponseMessage &answer) {
                m_opening = 0;
                initRoleComboBox(answer.get_roles());
                rebuildPrivileges();
                m_roleConnection = connect(m_role, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                                           &UserEditWidget::slotRoleChanged);
            },
            [this](const ClientRequestError &error) {
                m_opening = 0;
                userLoadFailed(error.text());
            });
}

void UserEditWidget::enableFields(bool enabled)
{
    const bool platformAccount = m_user.get_authentication_type() == 0;
    m_userName->setEnabled(enabled && platformAccount);
    m_password->setEnabled(enabled && platformAccount);
    m_remark->setEnabled(enabled);
    m_role->setEnabled(enabled);
}

void UserEditWidget::rebuildPrivileges()
{
    // The form waits for the chosen role's privileges (built()).
    setLoading(true);
    m_privileges->clearTrees();
    m_privileges->build(chosenRoleId());
}

void UserEditWidget::doAfterWidgetHide()
{
    m_userName->setEnabled(true);
    m_password->setEnabled(true);
    m_password->clear();
}

bool UserEditWidget::initRoleComboBox(const std::vector<TelvarRole> &roles)
{
    const QSignalBlocker quiet(m_role);
    m_role->clear();
    if (roles.empty()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_CreateRoleFirset"), this, 3, 0);
        qCritical() << "getRoleTypeNodeList failed!";
        return false;
    }
    for (const TelvarRole &r : roles)
        m_role->addItem(AppTranslationHelper::getStringAfterTranslation(r.get_role_name()), r.get_id());
    if (m_userId > 0) {
        const int index = m_role->findData(m_user.get_role_id(), kRoleRole);
        if (index >= 0)
            m_role->setCurrentIndex(index);
    } else {
        // A new user starts with no rights: no role is chosen for them, unless
        // the only one offered is an ordinary role (then there is no choice).
        const bool onlyOrdinary = roles.size() == 1 && roles.front().get_role_type() != kAdministratorsRoleType;
        m_role->setCurrentIndex(onlyOrdinary ? 0 : -1);
    }
    return true;
}

int UserEditWidget::chosenRoleId() const
{
    return m_role->currentIndex() < 0 ? -1 : m_role->currentData(kRoleRole).toInt();
}

void UserEditWidget::slotRoleChanged(int index)
{
    qDebug() << "slotRoleChanged " << index;
    m_privileges->disconnectSignals();
    rebuildPrivileges();
}

void UserEditWidget::on_lineEditPassword_textChanged(const QString &text)
{
    const char *colors[3] = {"$password_color_default", "$password_color_default", "$password_color_default"};
    if (!text.isEmpty()) {
        const int level = TelvarPasswordChecker::check(m_userName->text().toStdString(), text.toStdString(),
                                                       m_minPasswordLength);
        if (level < 1 || level > 3)
            return;
        colors[0] = "$password_color_low";
        if (level >= 2)
            colors[1] = "$password_color_mid";
        if (level >= 3)
            colors[2] = "$password_color_high";
    }
    for (int i = 0; i < 3; ++i)
        m_bars[i]->setStyleSheet(barStyle(colors[i]));
}

bool UserEditWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_password) {
        if (event->type() == QEvent::FocusIn) {
            m_tips->adjustSize();
            m_tips->move(m_password->x() + m_password->width() - m_tips->width() + 30, m_password->y() + 70);
            m_tips->raise();
            m_tips->show();
        } else if (event->type() == QEvent::FocusOut) {
            m_tips->hide();
        }
    }
    return ZNEditorDialog::eventFilter(watched, event);
}

void UserEditWidget::viewPassword(bool)
{
    m_passwordVisible = !m_passwordVisible;
    m_password->setEchoMode(m_passwordVisible ? QLineEdit::Normal : QLineEdit::Password);
    m_viewAction->setIcon(QIcon(QStringLiteral(":/images/login/%1").arg(m_passwordVisible ? "showS.png" : "show.png")));
}

bool UserEditWidget::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    const QString text = edit->text();
    QString message;
    if (edit == m_userName) {
        if (text.isEmpty()) {
            errorText += AppLanguageTr::translate("TK_UserNameEmpty");
            return false;
        }
    } else if (edit == m_password) {
        if (text.isEmpty()) {
            // A modification keeps the stored password.
            if (m_userId > 0)
                return true;
            errorText += AppLanguageTr::translate("TK_PasswordEmpty");
            return false;
        }
    } else if (edit == m_remark) {
        if (text.isEmpty())
            return true;
    } else {
        return true;
    }
    const int min = edit == m_remark ? 1 : kNameMin;
    const int max = edit == m_remark ? kRemarkMax : kNameMax;
    if (!APPTextValidator::isStringLengthValid(text, message, min, max)) {
        errorText += message;
        return false;
    }
    return true;
}

bool UserEditWidget::verifyFields()
{
    bool ok = true;
    if (m_userName->isEnabled())
        ok = verifyLineEditText(m_userName) && ok;
    if (m_password->isEnabled())
        ok = verifyLineEditText(m_password) && ok;
    ok = verifyLineEditText(m_remark) && ok;
    return ok;
}

bool UserEditWidget::sendRecord(QString &error)
{
    if (m_loadFailed || m_loading)
        return false;
    TelvarAddUserRequestMessage request;
    TelvarUser user;
    // Name and password travel as typed on the session's connection; an
    // empty password on a modification keeps the stored one.
    const QString password = m_password->isEnabled() ? m_password->text() : QString();
    user.set_user_name(m_userName->text().toStdString());
    user.set_user_pwd(password.toStdString());
    user.set_user_note(m_remark->text().toStdString());
    user.set_authentication_type(m_user.get_authentication_type());
    const int roleId = chosenRoleId();
    if (roleId <= 0) {
        qDebug() << "addOrUpdateUserInfo with out role info!";
        error = AppLanguageTr::translate("TK_SelectRoleFist");
        return false;
    }
    user.set_role_id(roleId);
    TelvarGroup orga;
    if (!m_privileges->currentOrga(orga)) {
        qDebug() << "addOrUpdateUserInfo with out role info!";
        error = AppLanguageTr::translate("TK_SelectOrgaFist");
        return false;
    }
    user.set_group_id(orga.get_id());
    user.set_level_id(1);
    if (m_userId > 0)
        user.set_id(m_userId);
    request.setUser(user);
    const QVector<int> checked = m_privileges->checkedMenuIds();
    if (checked.isEmpty()) {
        error = AppLanguageTr::translate("TK_ChooseOnePrivilege");
        return false;
    }
    std::vector<TelvarMenuPrivilege> defaults;
    ClientSession::getCurUserDefaultMenuPrivilege(defaults);
    request.addUserMenuPrivilege(privilegerules::buildUserMenuPrivilegeList(
            checked, defaults, m_heldMenus, m_privileges->grantableMenus(), m_userId > 0 ? m_userId : -1));
    m_privileges->readChannelPrivileges(request);
    request.setPersonGroupList(m_privileges->readPersonGroups());
    const QString name = m_userName->text();
    const int passwordLength = password.size();
    const auto refusal = [this, passwordLength](const ClientRequestError &e) {
        if (e.code() != kPasswordRefused)
            return e.text();
        return passwordLength < m_minPasswordLength
                ? AppLanguageTr::translate("TK_PasswordLengthNoLessThan") + QString::number(m_minPasswordLength)
                : AppLanguageTr::translate("TK_PasswordLevelLow");
    };
    if (m_userId > 0) {
        TelvarModifyUserRequestMessage change;
        change.set_user(request.get_user());
        change.set_user_menus(request.get_user_menus());
        change.set_channel_privileges(request.get_channel_privileges());
        change.set_person_groups(request.get_person_groups());
        sendSave<TelvarModifyUserResponseMessage>(change, LogKind::ModifyUser, name, refusal);
    } else {
        sendSave<TelvarAddUserResponseMessage>(request, LogKind::AddUser, name, refusal);
    }
    return true;
}

void UserEditWidget::recordStored(AfterSave next)
{
    CuDAXClientUserManager::instance()->userListChanged();
    Q_EMIT signalEditUserFinised(next == AfterSave::Continue || m_userId < 0);
}
