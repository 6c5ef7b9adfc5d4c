#include "ai/library/formlibset.h"
#include "common/buttonrow.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/ai/daxclientailibsetmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "message/aimessages.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

FormLibSet::FormLibSet(QWidget *parent)
    : ZNDialog(parent), m_titlePixmap(new QLabel(this)), m_title(new QLabel(this)), m_close(new QPushButton(this)),
      m_autoLabel(new QLabel(this)), m_noRefresh(new QRadioButton(this)), m_autoRefresh(new QRadioButton(this)),
      m_timeLabel(new QLabel(this)), m_time(new QComboBox(this)), m_applyLabel(new QLabel(this)),
      m_current(new QRadioButton(this)), m_lower(new QRadioButton(this)), m_ok(new QPushButton(this)),
      m_cancel(new QPushButton(this))
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    setObjectName(QStringLiteral("FormLibSet"));
    resize(458, 287);
    m_titlePixmap->setObjectName(QStringLiteral("labelTitlePixmap"));
    m_titlePixmap->setMinimumSize(16, 16);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    m_autoLabel->setObjectName(QStringLiteral("labelEnaledAutoRefresh"));
    m_noRefresh->setObjectName(QStringLiteral("radioButtonNoRefresh"));
    m_autoRefresh->setObjectName(QStringLiteral("radioButtonAutoRefresh"));
    m_timeLabel->setObjectName(QStringLiteral("labelRefreshTime"));
    m_time->setObjectName(QStringLiteral("comboBoxRefreshTime"));
    m_applyLabel->setObjectName(QStringLiteral("labelApplyTo"));
    m_current->setObjectName(QStringLiteral("radioButtonCurrOrganization"));
    m_lower->setObjectName(QStringLiteral("radioButtonLowerOrganization"));
    m_ok->setObjectName(QStringLiteral("pushButtonOK"));
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *b : {m_ok, m_cancel}) {
        b->setMinimumSize(80, 28);
        b->setMaximumWidth(100);
    }
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(m_titlePixmap);
    titleRow->addWidget(m_title);
    titleRow->addStretch();
    titleRow->addWidget(m_close);
    auto *grid = new QGridLayout;
    grid->setSpacing(15);
    grid->setContentsMargins(25, 15, 25, 15);
    auto *refreshRow = new QHBoxLayout;
    refreshRow->addWidget(m_noRefresh);
    refreshRow->addWidget(m_autoRefresh);
    grid->addWidget(m_autoLabel, 0, 0);
    grid->addLayout(refreshRow, 0, 1);
    grid->addWidget(m_timeLabel, 1, 0);
    grid->addWidget(m_time, 1, 1);
    grid->addWidget(m_applyLabel, 2, 0);
    grid->addWidget(m_current, 2, 1);
    grid->addWidget(m_lower, 3, 1);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    auto *buttons = buttonsAtRight({m_ok, m_cancel});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(titleRow);
    layout->addLayout(grid);
    layout->addWidget(line);
    layout->addLayout(buttons);
    initForm();
}

void FormLibSet::initForm()
{
    retranslateUi();
    m_time->setCurrentIndex(0);
    if (!m_refreshGroup) {
        m_refreshGroup = new QButtonGroup(this);
        m_refreshGroup->setExclusive(true);
        m_refreshGroup->addButton(m_noRefresh);
        m_refreshGroup->addButton(m_autoRefresh);
        m_scopeGroup = new QButtonGroup(this);
        m_scopeGroup->setExclusive(true);
        m_scopeGroup->addButton(m_current);
        m_scopeGroup->addButton(m_lower);
        connect(m_noRefresh, &QRadioButton::clicked, this, &FormLibSet::slot_noRefresh);
        connect(m_autoRefresh, &QRadioButton::clicked, this, &FormLibSet::slot_refreshTime);
        connect(m_close, &QPushButton::clicked, this, &FormLibSet::slot_close);
        connect(m_ok, &QPushButton::clicked, this, &FormLibSet::slot_ok);
        connect(m_cancel, &QPushButton::clicked, this, &FormLibSet::slot_cancel);
    }
    m_noRefresh->setChecked(true);
    enableDetails(false);
    m_current->setChecked(true);
    AppStyleHelper::updateWidgetStyle(m_title, 7);
    AppStyleHelper::updateWidgetStyle(m_ok, 1);
    AppStyleHelper::updateWidgetStyle(m_cancel, 1);
}

void FormLibSet::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_LibSet"));
    m_close->setToolTip(AppLanguageTr::translate("TK_Close"));
    m_autoLabel->setText(AppLanguageTr::translate("TK_LibAutoRefresh"));
    m_noRefresh->setText(AppLanguageTr::translate("TK_NoRefresh"));
    m_autoRefresh->setText(AppLanguageTr::translate("TK_AutoRefresh"));
    m_timeLabel->setText(AppLanguageTr::translate("TK_UpdateTime"));
    m_applyLabel->setText(AppLanguageTr::translate("TK_ApplyTo"));
    m_current->setText(AppLanguageTr::translate("TK_CurrOrganization"));
    m_lower->setText(AppLanguageTr::translate("TK_LowerOrganization"));
    m_ok->setText(AppLanguageTr::translate("TK_OK"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    m_time->clear();
    m_time->addItem(AppLanguageTr::translate("TK_JanuaryRefresh"));
    m_time->addItem(AppLanguageTr::translate("TK_JanuaryOrJuneRefresh"));
}

void FormLibSet::enableDetails(bool enabled)
{
    m_time->setEnabled(enabled);
    m_current->setEnabled(enabled);
    m_lower->setEnabled(enabled);
}

void FormLibSet::slot_noRefresh()
{
    enableDetails(!m_noRefresh->isChecked());
}

void FormLibSet::slot_refreshTime()
{
    enableDetails(m_autoRefresh->isChecked());
}

void FormLibSet::slot_close()
{
    close();
}

void FormLibSet::slot_cancel()
{
    close();
}

void FormLibSet::showLibConfig()
{
    showZNDialog();
    TelvarGetArchiveGroupConfigRequestMessage request;
    request.set_user_id(ClientSession::getCurUserId());
    request.set_flag(1);
    request.set_group_id(m_groupId);
    ClientRequest::cancel(m_loadTicket);
    m_loadTicket = ClientRequest::send<TelvarGetArchiveGroupConfigResponseMessage>(
            request, this,
            [this](TelvarGetArchiveGroupConfigResponseMessage &answer) {
                m_loadTicket = 0;
                const ST_MSGArchiveGroupConfig &c = answer.get_config();
                if (c.get_group_id() != m_groupId)
                    return;
                const bool on = c.get_auto_refresh() == 1;
                (on ? m_autoRefresh : m_noRefresh)->setChecked(true);
                enableDetails(on);
                m_time->setCurrentIndex(c.get_refresh_period() == 1 ? 0 : 1);
                (c.get_apply_scope() == 1 ? m_current : m_lower)->setChecked(true);
            },
            [this](const ClientRequestError &) {
                m_loadTicket = 0;
                ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_GetFailed"), this, 2);
            });
}

bool FormLibSet::isWaiting() const
{
    return ClientRequest::pendingCount(this) > 0;
}

void FormLibSet::slot_ok()
{
    ST_MSGArchiveGroupConfig config;
    config.set_group_id(m_groupId);
    config.set_apply_scope(m_current->isChecked() ? 1 : 2);
    config.set_refresh_period(m_time->currentIndex() == 0 ? 1 : 2);
    config.set_auto_refresh(m_autoRefresh->isChecked() ? 1 : 0);
    config.set_reserved_a(2);
    config.set_reserved_b(1);
    TelvarSetArchiveGroupConfigRequestMessage request;
    request.set_user_id(ClientSession::getCurUserId());
    request.set_flag(1);
    request.set_config(config);
    request.set_flag2(1);
    ClientRequest::send<TelvarSetArchiveGroupConfigResponseMessage>(
            request, this, [this](TelvarSetArchiveGroupConfigResponseMessage &) { close(); },
            [this](const ClientRequestError &) { setTips(AppLanguageTr::translate("TK_AddFailed"), 2); });
}
