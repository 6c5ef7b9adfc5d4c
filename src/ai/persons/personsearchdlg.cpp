#include "ai/persons/personsearchdlg.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/apptextvalidator.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
constexpr int kAny = -99999;
const char *const kLabelKeys[5] = {"TK_Name", "TK_Gender", "TK_TypeCode", "TK_IDcard", "TK_pic"};
const char *const kLabelNames[5] = {"labelName", "labelGender", "labelPersonType", "labelCerNo", "labelImgValid"};
} // namespace

PersonSearchDlg::PersonSearchDlg(QWidget *parent)
    : BaseWidget(parent), m_name(new QLineEdit(this)), m_gender(new QComboBox(this)), m_type(new QComboBox(this)),
      m_number(new QLineEdit(this)), m_imgValid(new QComboBox(this)), m_reset(new QPushButton(this)),
      m_ok(new QPushButton(this)), m_cancel(new QPushButton(this))
{
    setObjectName(QStringLiteral("PersonSearchDlg"));
    resize(377, 326);
    m_name->setObjectName(QStringLiteral("lineEditName"));
    m_gender->setObjectName(QStringLiteral("comboBoxGender"));
    m_type->setObjectName(QStringLiteral("comboBoxPersonType"));
    m_number->setObjectName(QStringLiteral("lineEditCerNo"));
    m_imgValid->setObjectName(QStringLiteral("comboBoxImgValid"));
    m_reset->setObjectName(QStringLiteral("pushButtonReset"));
    m_ok->setObjectName(QStringLiteral("pushButtonOk"));
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(18);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 5);
    QWidget *fields[5] = {m_name, m_gender, m_type, m_number, m_imgValid};
    for (int i = 0; i < 5; ++i) {
        m_labels[i] = new QLabel(this);
        m_labels[i]->setObjectName(QString::fromLatin1(kLabelNames[i]));
        grid->addWidget(m_labels[i], i, 0);
        grid->addWidget(fields[i], i, 1);
    }
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {m_reset, m_ok, m_cancel}) {
        b->setFixedWidth(80);
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 12);
    layout->setSpacing(18);
    layout->addLayout(grid);
    layout->addWidget(line);
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
    retranslateUi();
    hide();
}

void PersonSearchDlg::initForm()
{
    retranslateUi();
    hide();
}

void PersonSearchDlg::retranslateUi()
{
    for (int i = 0; i < 5; ++i) {
        m_labels[i]->setText(AppLanguageTr::translate(kLabelKeys[i]));
        AppStyleHelper::updateWidgetStyle(m_labels[i], 10);
    }
    m_reset->setText(AppLanguageTr::translate("TK_RetoreDefault"));
    m_ok->setText(AppLanguageTr::translate("TK_Confirm"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    for (QPushButton *b : {m_reset, m_ok, m_cancel})
        AppStyleHelper::updateWidgetStyle(b, 1);
    setWindowTitle(AppLanguageTr::translate("TK_Filter"));
    fillCombos();
}

void PersonSearchDlg::doAfterWidgetShow()
{
    fillCombos();
}

void PersonSearchDlg::fillCombos()
{
    m_gender->clear();
    m_gender->addItem(AppLanguageTr::translate("TK_ALL"), kAny);
    m_gender->addItem(AppLanguageTr::translate("TK_Male"), 1);
    m_gender->addItem(AppLanguageTr::translate("TK_female"), 2);
    m_imgValid->clear();
    m_imgValid->addItem(AppLanguageTr::translate("TK_ALL"), kAny);
    m_imgValid->addItem(AppLanguageTr::translate("TK_Effective"), 1);
    m_imgValid->addItem(AppLanguageTr::translate("TK_Invalid"), 0);
    m_type->clear();
    m_type->addItem(AppLanguageTr::translate("TK_ALL"), kAny);
    // The person types follow "all" when the server's answer comes.
    ClientRequest::cancel(m_typesTicket);
    m_typesTicket = 0;
    if (ClientSession::getCurClientHandle() > 0) {
        TelvarGetArchiveTypeRequestMessage request;
        request.set_user_id(ClientSession::getCurUserId());
        m_typesTicket = ClientRequest::send<TelvarGetArchiveTypeResponseMessage>(
                request, this, [this](TelvarGetArchiveTypeResponseMessage &answer) {
                    m_typesTicket = 0;
                    for (const TelvarPersonType &t : answer.get_types())
                        m_type->addItem(AppTranslationHelper::getStringAfterTranslation(t.get_type_name()),
                                        t.get_type_code());
                });
    }
    m_gender->setCurrentIndex(0);
    m_imgValid->setCurrentIndex(0);
    m_type->setCurrentIndex(0);
    m_savedName.clear();
    m_savedNumber.clear();
    m_savedGender = m_gender->currentIndex();
    m_savedType = m_type->currentIndex();
    m_savedImgValid = m_imgValid->currentIndex();
}

bool PersonSearchDlg::acceptText(QLineEdit *edit)
{
    const QString text = edit->text();
    if (text.isEmpty())
        return true;
    QString message;
    if (APPTextValidator::isStringWithSpecialChar(text, message)
        || !APPTextValidator::isStringLengthValid(text, message, 1, 20)) {
        edit->clear();
        edit->setPlaceholderText(message);
        return false;
    }
    return true;
}

void PersonSearchDlg::on_pushButtonOk_clicked()
{
    if (!acceptText(m_name) || !acceptText(m_number))
        return;
    TelvarGetArchiveRequestMessage request;
    if (m_gender->currentIndex() > 0) {
        request.set_gender(m_gender->currentData().toInt());
        m_genderText = m_gender->currentText();
    }
    if (m_imgValid->currentIndex() > 0) {
        request.set_picture_valid(m_imgValid->currentData().toInt());
        m_imgValidText = m_imgValid->currentText();
    }
    if (m_type->currentIndex() > 0) {
        request.set_archive_type_code(m_type->currentData().toInt());
        m_typeText = m_type->currentText();
    }
    if (!m_number->text().isEmpty())
        request.setCertificateNo(m_number->text().toStdString());
    if (!m_name->text().isEmpty())
        request.setArchiveName(m_name->text().toStdString());
    m_name->setPlaceholderText(QString());
    m_number->setPlaceholderText(QString());
    hide();
    m_savedGender = m_gender->currentIndex();
    m_savedImgValid = m_imgValid->currentIndex();
    m_savedType = m_type->currentIndex();
    m_savedNumber = m_number->text();
    m_savedName = m_name->text();
    Q_EMIT startFilterSearch(request);
}

void PersonSearchDlg::on_pushButtonCancel_clicked()
{
    m_name->setText(m_savedName);
    m_number->setText(m_savedNumber);
    m_gender->setCurrentIndex(m_savedGender);
    m_type->setCurrentIndex(m_savedType);
    m_imgValid->setCurrentIndex(m_savedImgValid);
    hide();
}

void PersonSearchDlg::on_pushButtonReset_clicked()
{
    m_name->clear();
    m_number->clear();
    m_name->setPlaceholderText(QString());
    m_number->setPlaceholderText(QString());
    m_gender->setCurrentIndex(0);
    m_type->setCurrentIndex(0);
    m_imgValid->setCurrentIndex(0);
}

void PersonSearchDlg::shortcutEnter()
{
    on_pushButtonOk_clicked();
}

void PersonSearchDlg::shortcutClose()
{
    on_pushButtonCancel_clicked();
}

void PersonSearchDlg::setGender(int gender)
{
    if (gender == kAny)
        m_gender->setCurrentIndex(0);
}

void PersonSearchDlg::setImgValid(int valid)
{
    if (valid == kAny)
        m_imgValid->setCurrentIndex(0);
}

void PersonSearchDlg::setPersonType(int type)
{
    if (type == kAny)
        m_type->setCurrentIndex(0);
}

void PersonSearchDlg::setCerNo(const QString &number)
{
    if (number.isEmpty())
        m_number->clear();
}

void PersonSearchDlg::setPersonName(const QString &name)
{
    if (name.isEmpty())
        m_name->clear();
}
