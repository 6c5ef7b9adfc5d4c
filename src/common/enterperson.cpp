#include "common/enterperson.h"
#include "common/buttonrow.h"

#include "common/personchoices.h"
#include "clientlib/widgets/treenode.h"
#include "common/aitextcheck.h"
#include "clientlib/ai/facepicturecopy.h"
#include "common/commonlogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/zntabscombowidget.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/aimessages.h"
#include "message/filemessages.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
const char *const kLogModule = "TK_PersonFaceLibManage";
constexpr int kPersonAddedLog = LogKind::AddPerson;
constexpr int kMaxName = 20;
constexpr int kMaxNumber = 20;
constexpr int kMaxText = 50;
// The library a person goes to when no library can be chosen.
constexpr int kDefaultLibrary = 1;
} // namespace

EnterPerson::EnterPerson(QWidget *parent) : ZNEditorDialog(parent), m_personId(telvar::kUnsetInt)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    setObjectName(QStringLiteral("EnterPerson"));
    buildForm();
    initForm();
    retranslateUi();
}

// The library tree belongs to its drop-down, which deletes it.
EnterPerson::~EnterPerson() = default;

void EnterPerson::buildForm()
{
    resize(464, 678);
    const auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    logoLabel = new QLabel(this);
    named(logoLabel, "logoLabel");
    logoLabel->setFixedSize(36, 36);
    logoLabel->setAlignment(Qt::AlignCenter);
    titleLabel = new QLabel(this);
    named(titleLabel, "titleLabel");
    pushButtonClose = new QPushButton(this);
    named(pushButtonClose, "pushButtonClose");
    pushButtonClose->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    pushButtonClose->setFlat(true);
    pushButtonClose->setFixedSize(24, 24);

    nameLineEdit = new QLineEdit(this);
    named(nameLineEdit, "nameLineEdit");
    genderComboBox = new QComboBox(this);
    named(genderComboBox, "genderComboBox");
    dateEdit = new QDateEdit(this);
    named(dateEdit, "dateEdit");
    dateEdit->setCalendarPopup(true);
    dateEdit->setMaximumDate(QDate::currentDate());
    dateEdit->setDate(QDate(1990, 1, 1));
    idcardLineEdit = new QLineEdit(this);
    named(idcardLineEdit, "idcardLineEdit");
    cardComboBox = new QComboBox(this);
    named(cardComboBox, "cardComboBox");
    comboBoxType = new QComboBox(this);
    named(comboBoxType, "comboBoxType");
    pushButtonType = new QPushButton(this);
    pushButtonType->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/add_16.png")));
    named(pushButtonType, "pushButtonType");
    pushButtonType->setFixedSize(30, 30);
    libComboBox = new ZNComboBoxWithTree(this);
    named(libComboBox, "libComboBox");
    censusLineEdit = new QLineEdit(this);
    named(censusLineEdit, "censusLineEdit");
    picshowLabel = new QLabel(this);
    named(picshowLabel, "picshowLabel");
    picshowLabel->setMinimumSize(96, 96);
    picshowLabel->setFixedSize(120, 120);
    picshowLabel->setAlignment(Qt::AlignCenter);
    picshowLabel->setCursor(Qt::PointingHandCursor);
    picshowLabel->setFrameShape(QFrame::Box);
    choicePushButton = new QPushButton(this);
    named(choicePushButton, "choicePushButton");
    saveNewPushButton = new QPushButton(this);
    named(saveNewPushButton, "saveNewPushButton");
    savePushButton = new QPushButton(this);
    named(savePushButton, "savePushButton");
    cancelPushButton = new QPushButton(this);
    named(cancelPushButton, "cancelPushButton");

    auto *title = new QHBoxLayout;
    title->addWidget(logoLabel);
    title->addWidget(titleLabel, 1);
    title->addWidget(pushButtonClose);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(14);
    const auto addRow = [&](int row, const char *labelName, QWidget *field) {
        return personchoices::addRow(grid, this, row, labelName, field, m_labels);
    };
    addRow(0, "nameLabel", nameLineEdit);
    addRow(1, "genderLabel", genderComboBox);
    addRow(2, "birthdayLabel", dateEdit);
    addRow(3, "CardIdlabel", idcardLineEdit);
    // Only identity cards are offered: the choice stays hidden with its label.
    idcardLabel = addRow(4, "idcardLabel", cardComboBox);
    idcardLabel->hide();
    cardComboBox->hide();
    auto *type = new QWidget(this);
    auto *typeRow = new QHBoxLayout(type);
    typeRow->setContentsMargins(0, 0, 0, 0);
    typeRow->addWidget(comboBoxType, 1);
    typeRow->addWidget(pushButtonType);
    addRow(5, "labelType", type);
    addRow(6, "libLabel", libComboBox);
    addRow(7, "censusLabel", censusLineEdit);
    auto *picture = new QWidget(this);
    auto *picRow = new QHBoxLayout(picture);
    picRow->setContentsMargins(0, 0, 0, 0);
    picRow->addWidget(picshowLabel);
    picRow->addWidget(choicePushButton, 0, Qt::AlignBottom);
    picRow->addStretch();
    addRow(8, "picLabel", picture);
    grid->setColumnStretch(1, 1);

    auto *buttons = buttonsAtRight({saveNewPushButton, savePushButton, cancelPushButton});
    grid->addLayout(buttons, 10, 0, 1, 2);
    grid->setRowStretch(9, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 16);
    layout->addLayout(title);
    layout->addSpacing(10);
    layout->addLayout(grid, 1);

    for (QPushButton *b : {saveNewPushButton, savePushButton, cancelPushButton})
        AppStyleHelper::updateWidgetStyle(b, 1);
    QWidget *order[] = {nameLineEdit, genderComboBox, idcardLineEdit, dateEdit,     censusLineEdit,
                        libComboBox,  choicePushButton, savePushButton, cancelPushButton, nameLineEdit};
    for (size_t i = 0; i + 1 < sizeof order / sizeof *order; ++i)
        setTabOrder(order[i], order[i + 1]);
    m_loading = new ZNLoaddingWidget(this);
    QMetaObject::connectSlotsByName(this);
}

void EnterPerson::initForm()
{
    connect(pushButtonClose, &QPushButton::clicked, this, &EnterPerson::shortcutClose);
    connect(pushButtonType, &QPushButton::clicked, this, &EnterPerson::slotPersonType);
    connect(DAXClientPersonLibManager::instance(), &DAXClientPersonLibManager::signalPersonTypeChanged, this, &EnterPerson::getPersonType);
    picshowLabel->installEventFilter(this);
}

void EnterPerson::retranslateUi()
{
    dateEdit->setLocale(QLocale(AppTranslationHelper::instance()->getCurrentLanguage(), QLocale::AnyCountry));
    dateEdit->setDisplayFormat(DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd")));
    const char *keys[] = {"TK_Name",  "TK_Gender",  "TK_Birthday", "TK_IDcard", "TK_cardtype",
                          "TK_Type", "TK_FaceLib", "TK_Remark",   "TK_pic"};
    for (int i = 0; i < m_labels.size() && i < int(sizeof keys / sizeof *keys); ++i)
        m_labels[i]->setText(AppLanguageTr::translate(keys[i]));
    titleLabel->setText(AppLanguageTr::translate("TK_AddPerson"));
    setWindowTitle(titleLabel->text());
    choicePushButton->setText(AppLanguageTr::translate("TK_ChoosePicture"));
    pushButtonType->setToolTip(AppLanguageTr::translate("TK_NewPersonType"));
    saveNewPushButton->setText(AppLanguageTr::translate("TK_SaveAndNew"));
    savePushButton->setText(AppLanguageTr::translate("TK_Save"));
    cancelPushButton->setText(AppLanguageTr::translate("TK_Cancel"));
    fillChoices();
}

void EnterPerson::fillChoices()
{
    genderComboBox->clear();
    genderComboBox->addItem(AppLanguageTr::translate("TK_Male"), 1);
    genderComboBox->addItem(AppLanguageTr::translate("TK_female"), 2);
    cardComboBox->clear();
    cardComboBox->addItem(AppLanguageTr::translate("TK_IdCard"), 1);
    cardComboBox->addItem(AppLanguageTr::translate("TK_passport"), 2);
    cardComboBox->addItem(AppLanguageTr::translate("TK_military"), 3);
    cardComboBox->addItem(AppLanguageTr::translate("TK_Other"), 4);
}

void EnterPerson::setPicture(const QString &path)
{
    QImage image;
    if (!ImageFile::tryLoad(path, image)) {
        setTips(AppLanguageTr::translate("TK_LoadFailed"), 1);
        return;
    }
    picshowLabel->setPixmap(QPixmap::fromImage(
            image.scaled(picshowLabel->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_picPath = path;
}

void EnterPerson::showDialog(int personId, const QString &libUid)
{
    if (personId > 0) {
        qWarning() << "EnterPerson only adds persons; refused to open person" << personId;
        return;
    }
    m_personId = telvar::kUnsetInt;
    mobjLibName = libUid;
    logoLabel->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/add_16.png")));
    saveNewPushButton->setVisible(true);
    titleLabel->setText(AppLanguageTr::translate("TK_AddPerson"));
    setWindowTitle(titleLabel->text());
    showZNDialog();
}

void EnterPerson::doAfterWidgetShow()
{
    // The library chosen last stays chosen unless the caller names one.
    NODE previous;
    const QString kept = m_libTree && m_libTree->getCurrentItemData(previous) ? previous.uid : QString();
    libComboBox->clear();
    m_loading->start();
    // No save until the choices it takes its values from are in.
    savePushButton->setEnabled(false);
    saveNewPushButton->setEnabled(false);
    ClientRequest::cancel(m_libTicket);
    m_libTicket = personchoices::askLibraries(this, [this, kept](const std::vector<NODE> &nodes) {
        m_libTicket = 0;
        showLibraries(nodes, kept);
        choicesAnswered();
    });
    // Rebuilt with the type chosen before kept; empty when the server fails.
    getPersonType();
}

void EnterPerson::showLibraries(const std::vector<NODE> &nodes, const QString &kept)
{
    if (!nodes.empty())
        m_libTree = personchoices::showLibraries(libComboBox, nodes, {mobjLibName, kept, nodes.front().uid});
}

void EnterPerson::choicesAnswered()
{
    if (m_libTicket != 0 || m_typeTicket != 0)
        return;
    if (isSaving())
        return;
    m_loading->stop();
    savePushButton->setEnabled(true);
    saveNewPushButton->setEnabled(true);
}

bool EnterPerson::isWaiting() const
{
    return ClientRequest::pendingCount(this) > 0;
}

void EnterPerson::doAfterWidgetHide()
{
    Q_EMIT signalClose();
}

void EnterPerson::getPersonType()
{
    ClientRequest::cancel(m_typeTicket);
    m_typeTicket = DAXClientPersonLibManager::askPersonTypes(this, [this](const std::vector<TelvarPersonType> &types, int) {
        m_typeTicket = 0;
        showTypes(types);
        choicesAnswered();
    });
}

void EnterPerson::showTypes(const std::vector<TelvarPersonType> &types)
{
    personchoices::showTypes(comboBoxType, types, m_wantedType != telvar::kUnsetInt ? QVariant(m_wantedType) : QVariant());
    m_wantedType = telvar::kUnsetInt;
}

void EnterPerson::slotPersonType()
{
    if (!m_typePopup) {
        m_typePopup = new ZNTabsComboWidget(this);
        connect(m_typePopup, &ZNTabsComboWidget::signalTypeAdded, this, [this](int typeCode) {
            // The types are asked again: the new one is chosen when they come.
            const int index = comboBoxType->findData(typeCode);
            if (index >= 0)
                comboBoxType->setCurrentIndex(index);
            else
                m_wantedType = typeCode;
        });
    }
    QPoint at = pushButtonType->mapToGlobal(QPoint(0, pushButtonType->height()));
    // Kept on the screen: the button sits near the dialog's right edge.
    if (const QScreen *screen = pushButtonType->screen()) {
        const QRect area = screen->availableGeometry();
        at.setX(qMax(area.left(), qMin(at.x(), area.right() - m_typePopup->width())));
    }
    m_typePopup->move(at);
    m_typePopup->openComboWidget();
}

void EnterPerson::on_choicePushButton_clicked()
{
    QString path = QFileDialog::getOpenFileName(this, AppLanguageTr::translate("TK_OpenFile"), QString(),
                                                QStringLiteral("*.png *.jpg *.bmp"));
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.isEmpty())
        setPicture(path);
}

bool EnterPerson::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == picshowLabel && event->type() == QEvent::MouseButtonPress) {
        if (choicePushButton->isEnabled())
            on_choicePushButton_clicked();
        return true;
    }
    return ZNEditorDialog::eventFilter(watched, event);
}

bool EnterPerson::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    if (edit == nameLineEdit)
        return aiCheckRequiredText(edit->text(), "TK_NameEmpty", kMaxName, errorText);
    if (edit != idcardLineEdit)
        return aiCheckOptionalText(edit->text(), kMaxText, errorText);
    const QString text = edit->text();
    QString message;
    if (text.isEmpty()) {
        errorText += AppLanguageTr::translate("TK_NumberEmpty");
        return false;
    }
    if (!APPTextValidator::isNormalStringFormat(text, message)
        || !APPTextValidator::isStringLengthValid(text, message, 1, kMaxNumber)) {
        errorText += message;
        return false;
    }
    return true;
}

void EnterPerson::setButtonEnable(bool enabled)
{
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setEnabled(enabled);
}

void EnterPerson::on_savePushButton_clicked()
{
    saveAndClose();
}

void EnterPerson::on_saveNewPushButton_clicked()
{
    saveAndContinue();
}

ZNEditorDialog::SaveResult EnterPerson::saveRecord(AfterSave)
{
    // A refusal on the way ends the save through failSave().
    startSave();
    return SaveResult::Pending;
}

void EnterPerson::startSave()
{
    // Enter while the choices are still asked for.
    if (m_libTicket != 0 || m_typeTicket != 0)
        return finishSave(false);
    bool verified = true;
    for (QLineEdit *e : {idcardLineEdit, nameLineEdit, censusLineEdit})
        verified = verifyLineEditText(e) && verified;
    if (!verified)
        return finishSave(false);
    setButtonEnable(false);
    const QString name = nameLineEdit->text().trimmed();
    const QString number = idcardLineEdit->text().trimmed();
    const QString remark = censusLineEdit->text().trimmed();
    NODE library;
    const int libraryId = m_libTree && m_libTree->getCurrentItemData(library) ? library.id : kDefaultLibrary;
    if (comboBoxType->currentIndex() < 0)
        return failSave(AppLanguageTr::translate("TK_TypeEmpty"));
    QString message;
    if (name.isEmpty())
        return failSave(AppLanguageTr::translate("TK_NameEmpty"));
    if (number.isEmpty())
        return failSave(AppLanguageTr::translate("TK_NumberEmpty"));
    if (!APPTextValidator::isNormalStringFormat(number, message))
        return failSave(AppLanguageTr::translate("TK_FormatError"));
    m_person.set_name(name.toStdString());
    m_person.set_gender(genderComboBox->currentData().toInt());
    m_person.set_birthday(dateEdit->date().toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    m_person.set_certificate_no(number.toStdString());
    m_person.set_certificate_type(cardComboBox->currentData().toInt());
    m_person.set_address(remark.toStdString());
    m_person.set_archive_group_id(libraryId);
    m_person.set_archive_type_code(comboBoxType->currentData().toInt());
    m_person.set_id(m_personId);
    if (m_picPath.isEmpty())
        return failSave(AppLanguageTr::translate("TK_PictrueEmpty"));
    m_loading->start();
    uploadPicture();
}

void EnterPerson::uploadPicture()
{
    if (m_picPath.isEmpty())
        return failSave(AppLanguageTr::translate("TK_UploadFailed"));
    TelvarFileUploadNameRequestMessage name;
    if (!facepicture::uploadNameRequest(m_picPath, name)) {
        qDebug() << "uploadPic fail " << m_picPath << "is no picture the server takes";
        return failSave(AppLanguageTr::translate("TK_UploadFailed"));
    }
    const QString picture = m_picPath;
    ClientRequest::send<TelvarFileUploadNameResponseMessage>(
            name, this,
            [this, picture](TelvarFileUploadNameResponseMessage &answer) {
                const QString remote = QString::fromStdString(answer.get_remote_name());
                const QString local = facepicture::copyUnderName(picture, remote);
                if (local.isEmpty()) {
                    qDebug() << "uploadPic fail " << picture << "not copied for" << remote;
                    return failSave(AppLanguageTr::translate("TK_UploadFailed"));
                }
                qDebug() << "adjustedPicture" << DAXClientPersonLibManager::adjustedPicture(local, local) << local;
                m_serverPicPath = remote;
                const quint64 seq = ++m_uploadSeq;
                FileRequest::upload(
                        FileTask::file(local, remote), this, [this, seq] { uploadEnded(seq, true, 0); },
                        [this, seq](const FileRequestError &error) { uploadEnded(seq, false, error.code()); });
            },
            [this, picture](const ClientRequestError &error) {
                qDebug() << "uploadPic fail " << picture << error.text();
                failSave(AppLanguageTr::translate("TK_UploadFailed"));
            });
}

void EnterPerson::uploadEnded(quint64 seq, bool ok, int code)
{
    // Only the upload of the running save counts.
    if (!isSaving() || seq != m_uploadSeq)
        return;
    if (!ok) {
        qDebug() << "EnterPerson::processTransEvent upload  fail " << code;
        return failSave(AppLanguageTr::translate("TK_UploadFailed"));
    }
    if (m_personId < 1)
        slotAddPerson(m_person);
}

void EnterPerson::slotAddPerson(TelvarPerson &person)
{
    TelvarAddPersonRequestMessage request;
    request.setPerson(person);
    request.addPersonFace(m_serverPicPath.toStdString());
    const QString text = QStringLiteral("%1_%2_%3")
                                 .arg(libComboBox->currentText(), QString::fromStdString(person.get_name()),
                                      QString::fromStdString(person.get_certificate_no()));
    ClientRequest::send<TelvarAddPersonResponseMessage>(
            request, this,
            [this, text](TelvarAddPersonResponseMessage &) {
                CuDAXClientLogManager::instance()->addLog(kPersonAddedLog, text, QString::fromLatin1(kLogModule));
                m_loading->stop();
                setButtonEnable(true);
                Q_EMIT signalAddPerson();
                clearInputs();
                finishSave(true);
            },
            [this](const ClientRequestError &error) {
                failSave(AppLanguageTr::translate("TK_AddFailed") + error.text());
            });
}

void EnterPerson::failSave(const QString &tip)
{
    m_loading->stop();
    if (!tip.isEmpty())
        setTips(tip, 2);
    setButtonEnable(true);
    finishSave(false);
}

void EnterPerson::clearInputs()
{
    m_picPath.clear();
    m_serverPicPath.clear();
    nameLineEdit->clear();
    censusLineEdit->clear();
    idcardLineEdit->clear();
    picshowLabel->clear();
}

void EnterPerson::shortcutClose()
{
    on_cancelPushButton_clicked();
}

void EnterPerson::on_cancelPushButton_clicked()
{
    if (isSaving())
        return;
    clearInputs();
    close();
}
