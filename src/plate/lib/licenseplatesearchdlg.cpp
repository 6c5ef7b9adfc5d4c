#include "plate/lib/licenseplatesearchdlg.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/apptextvalidator.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

LicensePlateSearchDlg::LicensePlateSearchDlg(QWidget *parent)
    : BaseWidget(parent), m_plate(new QLineEdit(this)), m_remark(new QLineEdit(this)),
      m_search(new QPushButton(this)), m_reset(new QPushButton(this))
{
    setObjectName(QStringLiteral("LicensePlateSearchDlg"));
    m_plate->setObjectName(QStringLiteral("lineEditLicensePlate"));
    m_remark->setObjectName(QStringLiteral("lineEditRemark"));
    m_search->setObjectName(QStringLiteral("searchPushButton"));
    m_reset->setObjectName(QStringLiteral("resetPushButton"));
    m_plate->setMaxLength(20);
    m_remark->setMaxLength(50);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->setObjectName(QStringLiteral("formLayout"));
    form->addRow(QString(), m_plate);
    form->addRow(QString(), m_remark);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_reset);
    buttons->addWidget(m_search);
    layout->addLayout(buttons);
    resize(320, 140);
    connect(m_search, &QPushButton::clicked, this, &LicensePlateSearchDlg::on_searchPushButton_clicked);
    connect(m_reset, &QPushButton::clicked, this, &LicensePlateSearchDlg::on_resetPushButton_clicked);
    retranslateUi();
}

void LicensePlateSearchDlg::retranslateUi()
{
    m_plate->setPlaceholderText(AppLanguageTr::translate("TK_LicensePlate"));
    m_remark->setPlaceholderText(AppLanguageTr::translate("TK_Remark"));
    m_search->setText(AppLanguageTr::translate("TK_Search"));
    m_reset->setText(AppLanguageTr::translate("TK_Reset"));
}

LicensePlateLibFilterParam LicensePlateSearchDlg::filterParam() const
{
    return {m_plate->text().trimmed(), m_remark->text().trimmed()};
}

bool LicensePlateSearchDlg::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    const QString text = edit->text().trimmed();
    QString message;
    if (!text.isEmpty() && APPTextValidator::isStringWithSpecialChar(text, message)) {
        errorText += message;
        return false;
    }
    return true;
}

void LicensePlateSearchDlg::on_searchPushButton_clicked()
{
    if (!verifyLineEditText(m_plate) || !verifyLineEditText(m_remark))
        return;
    hide();
    Q_EMIT startFilterSearch(filterParam());
}

void LicensePlateSearchDlg::on_resetPushButton_clicked()
{
    m_plate->clear();
    m_remark->clear();
}

void LicensePlateSearchDlg::clearFilterText(int index)
{
    if (index == 0)
        m_plate->clear();
    else if (index == 1)
        m_remark->clear();
    else
        return;
    Q_EMIT startFilterSearch(filterParam());
}

void LicensePlateSearchDlg::shortcutEnter()
{
    on_searchPushButton_clicked();
}

void LicensePlateSearchDlg::shortcutClose()
{
    hide();
}
