#include "plate/lib/licenseplatesearchdlg.h"
#include "common/sunkenline.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/apptextvalidator.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
constexpr int kMaxFilterText = 20;
} // namespace

LicensePlateSearchDlg::LicensePlateSearchDlg(QWidget *parent)
    : BaseWidget(parent), m_plateLabel(new QLabel(this)), m_remarkLabel(new QLabel(this)),
      m_plate(new QLineEdit(this)), m_remark(new QLineEdit(this)), m_reset(new QPushButton(this)),
      m_ok(new QPushButton(this)), m_cancel(new QPushButton(this))
{
    setObjectName(QStringLiteral("LicensePlateSearchDlg"));
    setWindowTitle(QStringLiteral("Form"));
    resize(348, 174);
    m_plateLabel->setObjectName(QStringLiteral("labelNumber"));
    m_remarkLabel->setObjectName(QStringLiteral("labelNote"));
    m_plate->setObjectName(QStringLiteral("lineEditNumber"));
    m_remark->setObjectName(QStringLiteral("lineEditNote"));
    m_reset->setObjectName(QStringLiteral("pushButtonReset_2"));
    m_ok->setObjectName(QStringLiteral("pushButtonOk_2"));
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel_2"));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 12);
    auto *inner = new QVBoxLayout;
    inner->setSpacing(18);
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(18);
    grid->setContentsMargins(10, 0, 0, 0);
    grid->addWidget(m_plateLabel, 0, 0);
    grid->addWidget(m_plate, 0, 1);
    grid->addWidget(m_remarkLabel, 1, 0);
    grid->addWidget(m_remark, 1, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 5);
    inner->addLayout(grid, 1);
    auto *line = sunkenLine(this, "line_2");
    inner->addWidget(line);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addStretch();
    for (QPushButton *b : {m_reset, m_ok, m_cancel}) {
        b->setFixedWidth(80);
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    inner->addLayout(buttons);
    outer->addLayout(inner);

    connect(m_ok, &QPushButton::clicked, this, &LicensePlateSearchDlg::on_pushButtonOk_2_clicked);
    connect(m_reset, &QPushButton::clicked, this, &LicensePlateSearchDlg::on_pushButtonReset_2_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &LicensePlateSearchDlg::on_pushButtonCancel_2_clicked);
    retranslateUi();
}

void LicensePlateSearchDlg::retranslateUi()
{
    m_plateLabel->setText(AppLanguageTr::translate("TK_LicensePlate"));
    m_remarkLabel->setText(AppLanguageTr::translate("TK_Remark"));
    m_reset->setText(AppLanguageTr::translate("TK_RetoreDefault"));
    m_ok->setText(AppLanguageTr::translate("TK_Confirm"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    for (QPushButton *b : {m_reset, m_ok, m_cancel})
        AppStyleHelper::updateWidgetStyle(b, AppStyleHelper::StyleButtonNormal);
    for (QLabel *l : {m_plateLabel, m_remarkLabel})
        AppStyleHelper::updateWidgetStyle(l, AppStyleHelper::StyleLabelField);
    AppStyleHelper::updateWidgetStyle(findChild<QFrame *>(QStringLiteral("line_2")),
                                      AppStyleHelper::StyleLineSeparator);
}

LicensePlateLibFilterParam LicensePlateSearchDlg::filterParam() const
{
    // As typed: an empty text filters nothing.
    return {m_plate->text(), m_remark->text()};
}

bool LicensePlateSearchDlg::acceptText(QLineEdit *edit)
{
    const QString text = edit->text();
    if (text.isEmpty())
        return true;
    QString reason;
    if (!APPTextValidator::isStringWithSpecialChar(text, reason)
        && APPTextValidator::isStringLengthValid(text, reason, 1, kMaxFilterText))
        return true;
    edit->clear();
    edit->setPlaceholderText(reason);
    return false;
}

void LicensePlateSearchDlg::on_pushButtonOk_2_clicked()
{
    // The remark first: with both refused, only the remark is emptied.
    if (!acceptText(m_remark) || !acceptText(m_plate))
        return;
    Q_EMIT startFilterSearch(filterParam());
    close();
}

void LicensePlateSearchDlg::on_pushButtonReset_2_clicked()
{
    m_plate->clear();
    m_remark->clear();
}

void LicensePlateSearchDlg::on_pushButtonCancel_2_clicked()
{
    close();
}

void LicensePlateSearchDlg::clearFilterText(int index)
{
    if (index == 0)
        m_plate->clear();
    else if (index == 1)
        m_remark->clear();
    on_pushButtonOk_2_clicked();
}

void LicensePlateSearchDlg::shortcutEnter()
{
    on_pushButtonOk_2_clicked();
}

void LicensePlateSearchDlg::shortcutClose()
{
    close();
}
