#include "devconfig/recorder/ddnswidget.h"

#include "common/sunkenline.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/fieldbinding.h"
#include "message/deviceparammessages.h"

#include <QtGui/QIcon>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <iterator>

namespace {

constexpr int kMaxTextChars = 32;

QFrame *ddnsSeparator(QWidget *parent, const char *name)
{
    QFrame *line = sunkenSeparator(parent, name);
    line->setMaximumHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: rgb(39, 42, 51);\ncolor: rgb(39, 42, 51);"));
    AppStyleHelper::updateWidgetStyle(line, 14);
    return line;
}

QIcon eyeIcon(bool shown)
{
    return QIcon(QStringLiteral(":/images/login/%1").arg(shown ? QStringLiteral("showS.png") : QStringLiteral("show.png")));
}

} // namespace

ddnsWidget::ddnsWidget(QWidget *parent) : DevConfigDdnsPage(parent), m_reference(new TelvarDDNSParam)
{
    setObjectName(QStringLiteral("ddnswidget"));
    buildForm();
    initForm();
}

ddnsWidget::~ddnsWidget()
{
    delete m_reference;
}

void ddnsWidget::buildForm()
{
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(18);
    grid->setContentsMargins(20, 0, 0, 0);
    outer->addLayout(grid);
    outer->addStretch(1);

    auto label = [&](const char *name, int row) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setMinimumWidth(120);
        grid->addWidget(l, row, 0);
        m_labels.push_back(l);
    };
    auto edit = [&](const char *name, int row) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMinimumHeight(30);
        // One more than allowed, so that an over-long text is refused with
        // a reason rather than cut silently.
        e->setMaxLength(kMaxTextChars + 1);
        grid->addWidget(e, row, 1);
        return e;
    };
    label("labelUse", 0);
    m_enable = new QCheckBox(this);
    m_enable->setObjectName(QStringLiteral("DDNS"));
    grid->addWidget(m_enable, 0, 1);
    grid->addWidget(ddnsSeparator(this, "line"), 1, 0, 1, 2);
    label("labelProvider", 2);
    m_provider = new QComboBox(this);
    m_provider->setObjectName(QStringLiteral("ProviderBox"));
    grid->addWidget(m_provider, 2, 1);
    label("labelNetworkCard", 3);
    m_card = new QComboBox(this);
    m_card->setObjectName(QStringLiteral("NetworkCardBox"));
    grid->addWidget(m_card, 3, 1);
    label("labelHostName", 4);
    m_host = edit("HostName", 4);
    label("labelAccount", 5);
    m_account = edit("Account", 5);
    label("labelPassword", 6);
    m_password = edit("Password", 6);
    grid->addWidget(ddnsSeparator(this, "line_2"), 7, 0, 1, 2);
    m_test = new QPushButton(this);
    m_test->setObjectName(QStringLiteral("TestDDNSButton"));
    grid->addWidget(m_test, 8, 1, Qt::AlignLeft);

    m_binding = new FieldBinding(this, {
            FieldRow("DDNS", "enable", FieldKind::CheckBox),
            FieldRow("ProviderBox", "providerId", FieldKind::ComboData),
            FieldRow("NetworkCardBox", "netCardName", FieldKind::ComboText),
            FieldRow("HostName", "hostName", FieldKind::LineEdit),
            FieldRow("Account", "userName", FieldKind::LineEdit),
            FieldRow("Password", "password", FieldKind::LineEdit),
    });
}

void ddnsWidget::initForm()
{
    retranslateUi();
    AppStyleHelper::updateWidgetStyle(m_test, 1);
    m_passwordShown = false;
    m_password->setEchoMode(QLineEdit::Password);
    m_eye = m_password->addAction(eyeIcon(false), QLineEdit::TrailingPosition);
    m_eye->setObjectName(QStringLiteral("actionViewPassword"));
    connect(m_eye, &QAction::triggered, this, &ddnsWidget::viewPassword);
    connect(m_test, &QPushButton::clicked, this, &ddnsWidget::testDDNSSlot);
    connect(m_provider, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ddnsWidget::switchDDNSProviderSlot);
    QMetaObject::connectSlotsByName(this);
}

void ddnsWidget::retranslateUi()
{
    static const char *const keys[] = {"TK_Use", "TK_Provider", "TK_NetworkCard", "TK_HostName", "TK_Account", "TK_Password"};
    for (size_t i = 0; i < m_labels.size() && i < std::size(keys); ++i)
        m_labels[i]->setText(AppLanguageTr::translate(keys[i]));
    m_test->setText(AppLanguageTr::translate("TK_TestDDNS"));
    showPasswordHint();
}

void ddnsWidget::showPasswordHint()
{
    // Only a password the device holds can be kept.
    m_password->setPlaceholderText(m_loaded ? AppLanguageTr::translate("TK_DDNSPasswordKept") : QString());
}

const TelvarDDNSParam &ddnsWidget::originalParam() const
{
    return *m_reference;
}

void ddnsWidget::clearParam()
{
    const QSignalBlocker blockProvider(m_provider);
    m_host->clear();
    m_account->clear();
    m_password->clear();
    m_host->setPlaceholderText(QString());
    m_account->setPlaceholderText(QString());
    m_loaded = false;
    showPasswordHint();
    m_passwordShown = false;
    m_password->setEchoMode(QLineEdit::Password);
    if (m_eye)
        m_eye->setIcon(eyeIcon(false));
    {
        const QSignalBlocker blockEnable(m_enable);
        m_enable->setChecked(false);
    }
    m_provider->clear();
    m_card->clear();
    m_test->setEnabled(true);
    *m_reference = TelvarDDNSParam();
    m_providers.clear();
}

void ddnsWidget::setDDNSProviderList(const TelvarGetDDNSProviderResponseMessage *answer)
{
    {
        const QSignalBlocker block(m_provider);
        m_provider->clear();
    }
    m_providers.clear();
    if (!answer)
        return;
    m_providers = answer->get_providers();
    {
        const QSignalBlocker block(m_provider);
        for (const TelvarDDNSProvider &p : m_providers)
            m_provider->addItem(QString::fromStdString(p.get_name()), p.get_id());
    }
    // Selecting the first provider runs the provider switch: with no
    // reference provider yet, the credentials start empty.
    if (m_provider->count() > 0) {
        m_provider->setCurrentIndex(0);
        switchDDNSProviderSlot(0);
    }
}

void ddnsWidget::setDDNSParam(const TelvarGetDDNSResponseMessage *answer)
{
    if (!answer)
        return;
    const TelvarDDNSParam &record = answer->get_ddns();
    {
        const QSignalBlocker block(m_card);
        m_card->clear();
        m_card->addItem(QString::fromStdString(record.get_netCardName()));
        m_card->setCurrentIndex(0);
    }
    *m_reference = record;
    m_loaded = true;
    m_binding->load(record);
    m_test->setEnabled(record.get_enable());
    showPasswordHint();
}

void ddnsWidget::getDDNSParam(TelvarDDNSParam &out) const
{
    // Without a provider item the record says 0, not the caller's value.
    out.set_providerId(0);
    m_binding->store(out);
    out.set_enable(m_enable->isChecked());
    out.set_providerId(currentProviderId());
    out.set_netCardName(m_card->currentText().toStdString());
}

void ddnsWidget::setOriginalParam(const TelvarDDNSParam &param)
{
    *m_reference = param;
}

int ddnsWidget::currentProviderId() const
{
    return m_provider->currentIndex() < 0 ? 0 : m_provider->currentData().toInt();
}

bool ddnsWidget::referenceProviderListed() const
{
    for (const TelvarDDNSProvider &p : m_providers) {
        if (p.get_id() == m_reference->get_providerId())
            return true;
    }
    return false;
}

bool ddnsWidget::isDDNSEnabled() const
{
    return m_enable->isChecked();
}

bool ddnsWidget::isParamChanged() const
{
    if (m_enable->isChecked() != m_reference->get_enable())
        return true;
    if (m_host->text() != QString::fromStdString(m_reference->get_hostName())
        || m_account->text() != QString::fromStdString(m_reference->get_userName())
        || m_password->text() != QString::fromStdString(m_reference->get_password()))
        return true;
    return referenceProviderListed() && currentProviderId() != m_reference->get_providerId();
}

void ddnsWidget::selectProvider(int providerId)
{
    const int index = m_provider->findData(providerId);
    if (index >= 0) {
        const QSignalBlocker block(m_provider);
        m_provider->setCurrentIndex(index);
    }
}

void ddnsWidget::restoreParam()
{
    m_host->setText(QString::fromStdString(m_reference->get_hostName()));
    m_account->setText(QString::fromStdString(m_reference->get_userName()));
    m_password->setText(QString::fromStdString(m_reference->get_password()));
    m_passwordShown = false;
    m_password->setEchoMode(QLineEdit::Password);
    if (m_eye)
        m_eye->setIcon(eyeIcon(false));
    m_enable->setChecked(m_reference->get_enable());
    selectProvider(m_reference->get_providerId());
}

void ddnsWidget::switchDDNSProviderSlot(int index)
{
    if (index < 0)
        return;
    // Another provider starts with empty credentials; the saved one gets
    // its own back.
    const bool saved = m_provider->itemData(index).toInt() == m_reference->get_providerId();
    m_account->setText(saved ? QString::fromStdString(m_reference->get_userName()) : QString());
    m_password->setText(saved ? QString::fromStdString(m_reference->get_password()) : QString());
    m_host->setText(saved ? QString::fromStdString(m_reference->get_hostName()) : QString());
}

bool ddnsWidget::verifyParam() const
{
    auto *self = const_cast<ddnsWidget *>(this);
    m_verifyText.clear();
    bool ok = true;
    for (QLineEdit *edit : {m_host, m_account, m_password}) {
        if (!self->verifyLineEditText(edit)) {
            ok = false;
            m_verifyText += (m_verifyText.isEmpty() ? QString() : QStringLiteral("\n"))
                    + edit->property("verifyText").toString();
        }
    }
    if (m_card->currentIndex() < 0 || m_provider->currentIndex() < 0) {
        ok = false;
        m_verifyText += (m_verifyText.isEmpty() ? QString() : QStringLiteral("\n"))
                + AppLanguageTr::translate(m_provider->currentIndex() < 0 ? "TK_Provider" : "TK_NetworkCard");
    }
    return ok;
}

bool ddnsWidget::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    const QString text = edit->text();
    const auto length = [&](const char *emptyKey) {
        if (text.isEmpty()) {
            errorText += AppLanguageTr::translate(emptyKey);
            return false;
        }
        QString message;
        if (!APPTextValidator::isStringLengthValid(text, message, 1, kMaxTextChars)) {
            errorText += message;
            return false;
        }
        return true;
    };
    if (edit == m_host)
        return length("TK_HostNameEmpty");
    if (edit == m_account)
        return length("TK_AccountEmpty");
    if (edit == m_password) {
        // Empty keeps the password the device holds for the loaded provider.
        if (text.isEmpty() && m_loaded && referenceProviderListed()
            && currentProviderId() == m_reference->get_providerId())
            return true;
        if (text.isEmpty()) {
            errorText += AppLanguageTr::translate("TK_PasswordEmpty");
            return false;
        }
        QString message;
        if (!APPTextValidator::isDevicePasswordFormat(text, message)) {
            errorText += message;
            return false;
        }
        return length("TK_PasswordEmpty");
    }
    return true;
}

void ddnsWidget::viewPassword(bool)
{
    m_passwordShown = !m_passwordShown;
    m_password->setEchoMode(m_passwordShown ? QLineEdit::Normal : QLineEdit::Password);
    m_eye->setIcon(eyeIcon(m_passwordShown));
}

void ddnsWidget::testDDNSSlot(bool)
{
    Q_EMIT testDDNS();
}

void ddnsWidget::on_DDNS_toggled(bool checked)
{
    m_test->setEnabled(checked);
}

void registerDdnsTab(DevConfigTabs &tabs)
{
    tabs.add({4, QStringLiteral("DDNSTab"), QStringLiteral("ddnswidget"), "TK_DDNS", false,
              [](QWidget *parent) { return new ddnsWidget(parent); },
              [](const DevConfigTabContext &context) { return context.subType != 9999; }, nullptr});
}
