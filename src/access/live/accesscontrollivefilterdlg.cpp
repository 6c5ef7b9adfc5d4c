#include "access/live/accesscontrollivefilterdlg.h"
#include "common/buttonrow.h"
#include "common/sunkenline.h"

#include "access/accessrecordrows.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

AccessControlLiveFilterDlg::AccessControlLiveFilterDlg(QWidget *parent) : BaseWidget(parent)
{
    qRegisterMetaType<EN_MSGACDoorFilterType>();
    setObjectName(QStringLiteral("AccessControlLiveFilterDlg"));
    resize(313, 126);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("labelDevState"));
    m_label->setMinimumWidth(100);
    m_state = new QComboBox(this);
    m_state->setObjectName(QStringLiteral("comboBoxDevState"));
    row->addWidget(m_label);
    row->addWidget(m_state, 1);
    layout->addLayout(row);
    layout->addWidget(sunkenLine(this, ""));
    const FilterButtons buttons = filterButtons(this, ButtonWidth::AtLeast, Qt::StrongFocus);
    m_reset = buttons.reset;
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    layout->addLayout(buttons.row);
    connect(m_ok, &QPushButton::clicked, this, &AccessControlLiveFilterDlg::on_pushButtonOk_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &AccessControlLiveFilterDlg::on_pushButtonCancel_clicked);
    connect(m_reset, &QPushButton::clicked, this, &AccessControlLiveFilterDlg::on_pushButtonReset_clicked);
    initForm();
}

void AccessControlLiveFilterDlg::initForm()
{
    retranslateUi();
    for (QPushButton *b : {m_reset, m_ok, m_cancel})
        AppStyleHelper::updateWidgetStyle(b, 1);
}

void AccessControlLiveFilterDlg::retranslateUi()
{
    m_label->setText(AppLanguageTr::translate("TK_DevState"));
    m_reset->setText(AppLanguageTr::translate("TK_RetoreDefault"));
    m_ok->setText(AppLanguageTr::translate("TK_Confirm"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    m_state->clear();
    for (int type = 0; type <= 9; ++type)
        m_state->addItem(AppLanguageTr::translate(accessrows::filterKey(type)), type);
    m_state->setCurrentIndex(0);
}

int AccessControlLiveFilterDlg::currentType() const
{
    return m_state->currentIndex() < 0 ? 0 : m_state->currentData().toInt();
}

void AccessControlLiveFilterDlg::on_pushButtonOk_clicked()
{
    m_filterType = currentType();
    close();
    Q_EMIT startFilterSearch(EN_MSGACDoorFilterType(m_filterType));
}

void AccessControlLiveFilterDlg::on_pushButtonCancel_clicked()
{
    m_state->setCurrentIndex(m_state->findData(m_filterType));
    close();
}

void AccessControlLiveFilterDlg::on_pushButtonReset_clicked()
{
    m_state->setCurrentIndex(0);
}

void AccessControlLiveFilterDlg::setFilterType(int filterType)
{
    m_filterType = filterType;
    on_pushButtonCancel_clicked();
    on_pushButtonOk_clicked();
}
