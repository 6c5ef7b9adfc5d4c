#include "ai/panel/aipanelpersonsearchdlg.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "message/aisyncmessages.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}
} // namespace

AiPanelPersonSearchDlg::AiPanelPersonSearchDlg(QWidget *parent)
    : BaseWidget(parent), m_nameLabel(new QLabel(this)), m_name(new QLineEdit(this)), m_genderLabel(new QLabel(this)),
      m_gender(new QComboBox(this)), m_line(new QFrame(this)), m_reset(new QPushButton(this)),
      m_ok(new QPushButton(this)), m_cancel(new QPushButton(this))
{
    qRegisterMetaType<TelvarGetFacePanelArchivesRequestMessage>();
    setObjectName(QStringLiteral("AiPanelPersonSearchDlg"));
    resize(349, 190);
    m_nameLabel->setObjectName(QStringLiteral("labelName"));
    m_name->setObjectName(QStringLiteral("lineEditName"));
    m_genderLabel->setObjectName(QStringLiteral("labelGender"));
    m_gender->setObjectName(QStringLiteral("comboBoxGender"));
    m_line->setObjectName(QStringLiteral("line"));
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFixedHeight(1);
    m_reset->setObjectName(QStringLiteral("pushButtonReset"));
    m_ok->setObjectName(QStringLiteral("pushButtonOk"));
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setContentsMargins(24, 24, 24, 12);
    auto *inner = new QVBoxLayout;
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    inner->setSpacing(18);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setVerticalSpacing(18);
    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(m_genderLabel, 1, 0);
    grid->addWidget(m_gender, 1, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 7);
    inner->addLayout(grid, 1);
    inner->addWidget(m_line);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(6);
    buttons->addStretch(1);
    for (QPushButton *b : {m_reset, m_ok, m_cancel}) {
        b->setFixedWidth(80);
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
        AppStyleHelper::updateWidgetStyle(b, 1);
    }
    inner->addLayout(buttons);
    outer->addLayout(inner);
    AppStyleHelper::updateWidgetStyle(m_nameLabel, 10);
    AppStyleHelper::updateWidgetStyle(m_genderLabel, 10);
    AppStyleHelper::updateWidgetStyle(m_line, 14);
    QMetaObject::connectSlotsByName(this);
    retranslateUi();
    hide();
}

AiPanelPersonSearchDlg::~AiPanelPersonSearchDlg() = default;

void AiPanelPersonSearchDlg::fillGenders()
{
    m_gender->clear();
    m_gender->addItem(tr_("TK_ALL"), -99999);
    m_gender->addItem(tr_("TK_Male"), 1);
    m_gender->addItem(tr_("TK_female"), 2);
}

void AiPanelPersonSearchDlg::retranslateUi()
{
    const int index = m_gender->currentIndex();
    fillGenders();
    m_gender->setCurrentIndex(qMax(0, index));
    setWindowTitle(tr_("TK_Filter"));
    m_nameLabel->setText(tr_("TK_Name"));
    m_genderLabel->setText(tr_("TK_Gender"));
    m_ok->setText(tr_("TK_Confirm"));
    m_cancel->setText(tr_("TK_Cancel"));
    m_reset->setText(tr_("TK_RetoreDefault"));
}

void AiPanelPersonSearchDlg::doAfterWidgetShow()
{
    // The dialog opens on the conditions in effect (those confirmed last,
    // less a closed chip's), whatever was typed when it was last put away:
    // opened on "all" while the page filters by gender, an OK or a Cancel
    // would silently change the filter the chips show.
    m_name->setText(m_rememberedName);
    m_name->setPlaceholderText(QString());
    m_gender->setCurrentIndex(qBound(0, m_rememberedIndex, m_gender->count() - 1));
}

void AiPanelPersonSearchDlg::shortcutEnter()
{
    on_pushButtonOk_clicked();
}

void AiPanelPersonSearchDlg::shortcutClose()
{
    on_pushButtonCancel_clicked();
}

void AiPanelPersonSearchDlg::setName(const QString &text)
{
    if (text.isEmpty()) {
        m_name->clear();
        m_rememberedName.clear();
    }
}

void AiPanelPersonSearchDlg::setGender(int value)
{
    if (value == -99999) {
        m_gender->setCurrentIndex(0);
        m_rememberedIndex = 0;
    }
}

void AiPanelPersonSearchDlg::on_pushButtonOk_clicked()
{
    const QString name = m_name->text();
    if (!name.isEmpty()) {
        QString message;
        if (APPTextValidator::isStringWithSpecialChar(name, message)
            || !APPTextValidator::isStringLengthValid(name, message, 1, 20)) {
            m_name->clear();
            m_name->setPlaceholderText(message);
            return;
        }
    }
    TelvarGetFacePanelArchivesRequestMessage request;
    if (m_gender->currentIndex() > 0) {
        request.gender = m_gender->currentData().toInt();
        m_genderText = m_gender->currentText();
    }
    if (!name.isEmpty())
        request.setName(name.toStdString());
    m_name->setPlaceholderText(QString());
    hide();
    m_rememberedIndex = m_gender->currentIndex();
    m_rememberedName = name;
    Q_EMIT startFilterSearch(request);
}

void AiPanelPersonSearchDlg::on_pushButtonCancel_clicked()
{
    m_name->setText(m_rememberedName);
    m_gender->setCurrentIndex(m_rememberedIndex);
    hide();
}

void AiPanelPersonSearchDlg::on_pushButtonReset_clicked()
{
    m_name->clear();
    m_name->setPlaceholderText(QString());
    m_gender->setCurrentIndex(0);
}

#include "moc_aipanelpersonsearchdlg.cpp"
