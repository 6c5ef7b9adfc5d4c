#include "ai/templib/templibsetdialog.h"

#include "ai/templib/templibform.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "message/aimessages.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

void selectCode(QComboBox *box, int code)
{
    const int index = box->findData(code);
    if (index >= 0)
        box->setCurrentIndex(index);
}
} // namespace

TempLibSetDialog::TempLibSetDialog(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("TempLibSetDialog"));
    setWindowTitle(QStringLiteral("FormTempGroupSet"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(449, 219);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 9, 18, 9);
    templibform::addTitleRow(this, outer, ":/images/home/common/common_16/set_16.png", &m_title, &m_close);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 2);
    m_labelSaveTime = new QLabel(this);
    m_labelSaveTime->setObjectName(QStringLiteral("labelSaveTime"));
    m_saveTime = new QComboBox(this);
    m_saveTime->setObjectName(QStringLiteral("comboBoxSaveTime"));
    m_labelPhoto = new QLabel(this);
    m_labelPhoto->setObjectName(QStringLiteral("labelShowPhoto"));
    m_photo = new QComboBox(this);
    m_photo->setObjectName(QStringLiteral("comboBoxPhoto"));
    m_labelNameRule = new QLabel(this);
    m_labelNameRule->setObjectName(QStringLiteral("labelNameRule"));
    m_nameRule = new QComboBox(this);
    m_nameRule->setObjectName(QStringLiteral("comboBoxNameRule"));
    auto *empty = new QLabel(this);
    empty->setObjectName(QStringLiteral("label_7"));
    m_example = new QLabel(this);
    m_example->setObjectName(QStringLiteral("labelExample"));
    grid->addWidget(m_labelSaveTime, 0, 0);
    grid->addWidget(m_saveTime, 0, 1);
    grid->addWidget(m_labelPhoto, 1, 0);
    grid->addWidget(m_photo, 1, 1);
    grid->addWidget(m_labelNameRule, 2, 0);
    grid->addWidget(m_nameRule, 2, 1);
    grid->addWidget(empty, 3, 0);
    grid->addWidget(m_example, 3, 1);
    outer->addLayout(grid);
    templibform::addSeparator(this, outer);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    templibform::addOkCancelRow(this, outer, buttons, &m_ok, &m_cancel);
    connect(m_ok, &QPushButton::clicked, this, &TempLibSetDialog::on_pushButtonOk_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &TempLibSetDialog::on_pushButtonCancel_clicked);
    connect(m_close, &QPushButton::clicked, this, &TempLibSetDialog::on_pushButtonClose_clicked);
    initForm();
}

void TempLibSetDialog::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_title, 7);
    AppStyleHelper::updateWidgetStyle(m_ok, 1);
    AppStyleHelper::updateWidgetStyle(m_cancel, 1);
    retranslateUi();
}

void TempLibSetDialog::retranslateUi()
{
    m_saveTime->clear();
    m_saveTime->addItem(QIcon(), tr_("TK_OneDay"), 1);
    m_saveTime->addItem(QIcon(), tr_("TK_OneWeek"), 2);
    m_saveTime->addItem(QIcon(), tr_("TK_OneMonth"), 3);
    m_photo->clear();
    m_photo->addItem(QIcon(), tr_("TK_FirstSnapPic"), 1);
    m_photo->addItem(QIcon(), tr_("TK_NewSnapPic"), 2);
    disconnect(m_nameRule, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &TempLibSetDialog::slotNameRuleChanged);
    m_nameRule->clear();
    // "%c" stands for the running number and is shown as it is.
    m_nameRule->addItem(QIcon(), tr_("TK_Stranger") + QLatin1Char('_') + tr_("TK_FirstSnapTime") + QStringLiteral("_%c"), 1);
    m_nameRule->addItem(QIcon(), tr_("TK_Stranger") + QStringLiteral("_%c"), 2);
    m_nameRule->addItem(QIcon(), QStringLiteral("%c"), 3);
    slotNameRuleChanged(m_nameRule->currentIndex());
    connect(m_nameRule, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TempLibSetDialog::slotNameRuleChanged);
    m_cancel->setText(tr_("TK_Cancel"));
    m_ok->setText(tr_("TK_OK"));
    m_title->setText(tr_("TK_TempLibSet"));
    m_labelSaveTime->setText(tr_("TK_SaveTime"));
    m_labelPhoto->setText(tr_("TK_ShowPhoto"));
    m_labelNameRule->setText(tr_("TK_NameRule"));
}

void TempLibSetDialog::slotNameRuleChanged(int)
{
    const QString head = tr_("TK_Example") + QStringLiteral(" : ");
    switch (m_nameRule->currentData().toInt()) {
    case 1:
        m_example->setText(head + tr_("TK_Stranger") + QStringLiteral("_0601_1"));
        break;
    case 2:
        m_example->setText(head + tr_("TK_Stranger") + QStringLiteral("_1"));
        break;
    case 3:
        m_example->setText(head + QStringLiteral("1"));
        break;
    default:
        break;
    }
}

void TempLibSetDialog::showSetDialog()
{
    showZNDialog();
    TelvarGetTemporaryGroupConfigRequestMessage request;
    request.user_id = ClientSession::getCurUserId();
    // OK waits for the stored settings: saved before them, the defaults shown
    // would replace what the platform keeps.
    ClientRequest::cancel(m_loadTicket);
    m_ok->setEnabled(false);
    m_loadTicket = ClientRequest::send<TelvarGetTemporaryGroupConfigResponseMessage>(
            request, this,
            [this](TelvarGetTemporaryGroupConfigResponseMessage &answer) {
                m_loadTicket = 0;
                m_ok->setEnabled(!m_saveTicket);
                selectCode(m_saveTime, answer.get_save_time());
                selectCode(m_photo, answer.get_photo());
                selectCode(m_nameRule, answer.get_name_rule());
            },
            [this](const ClientRequestError &error) {
                m_loadTicket = 0;
                m_ok->setEnabled(!m_saveTicket);
                setTips(error.text(), 2);
            });
}

void TempLibSetDialog::on_pushButtonOk_clicked()
{
    // Enter while the settings load or a save is on its way sends nothing.
    if (m_loadTicket || m_saveTicket)
        return;
    TelvarSetTemporaryGroupConfigRequestMessage request;
    request.config_id = -99999;
    request.group_kind = 1;
    request.apply_scope = 1;
    request.reserved = 0;
    request.save_time = m_saveTime->currentData().toInt();
    request.photo = m_photo->currentData().toInt();
    request.name_rule = m_nameRule->currentData().toInt();
    m_ok->setEnabled(false);
    m_saveTicket = ClientRequest::send<TelvarSetTemporaryGroupConfigResponseMessage>(
            request, this,
            [this](TelvarSetTemporaryGroupConfigResponseMessage &) {
                m_saveTicket = 0;
                m_ok->setEnabled(true);
                close();
                Q_EMIT tempSetFinished();
            },
            [this](const ClientRequestError &error) {
                m_saveTicket = 0;
                m_ok->setEnabled(true);
                setTips(error.text(), 2);
            });
}
