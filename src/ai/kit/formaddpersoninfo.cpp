#include "ai/kit/formaddpersoninfo.h"

#include "common/aitextcheck.h"
#include "ai/kit/nvrlibnode.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/ai/facepicturecopy.h"
#include "clientlib/core/clientrequest.h"
#include "message/aiimportmessages.h"
#include "ai/ailogkinds.h"
#include "common/commonlogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/attendance/daxclientattendancemanager.h"

#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/aimessages.h"
#include "message/filemessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
const char *const kLogModule = "TK_PersonFaceLibManage";
const char *const kTimeFormat = "yyyy-MM-dd hh:mm:ss";
const char *const kForever = "1970-01-01 00:00:00";
} // namespace

FormAddPersonInfo::FormAddPersonInfo(QWidget *parent)
    : ZNDialog(parent), m_title(new QLabel(this)), m_name(new QLineEdit(this)), m_gender(new QComboBox(this)),
      m_birthday(new QDateEdit(this)), m_number(new QLineEdit(this)), m_type(new QComboBox(this)),
      m_library(new ZNComboBoxWithTree(this)), m_remarkLabel(new QLabel(this)), m_remark(new QLineEdit(this)),
      m_permanent(new QCheckBox(this)), m_validBegin(new QDateTimeEdit(this)), m_validEnd(new QDateTimeEdit(this)),
      m_card(new QLineEdit(this)), m_password(new QLineEdit(this)), m_pictureList(new QListWidget(this)),
      m_addPic(new QPushButton(this)), m_removePic(new QPushButton(this)), m_save(new QPushButton(this)),
      m_cancel(new QPushButton(this)), m_nvrLibrary(new QComboBox(this))
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    setObjectName(QStringLiteral("FormAddPersonInfo"));
    resize(560, 640);
    m_customer = DAXClientAttendanceManager::instance()->getCustomizationFunc();
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_name->setObjectName(QStringLiteral("nameLineEdit"));
    m_gender->setObjectName(QStringLiteral("genderComboBox"));
    m_birthday->setObjectName(QStringLiteral("dateEdit"));
    m_birthday->setCalendarPopup(true);
    m_birthday->setMaximumDate(QDate::currentDate());
    m_birthday->setDate(QDate(1990, 1, 1));
    m_number->setObjectName(QStringLiteral("idcardLineEdit"));
    m_type->setObjectName(QStringLiteral("comboBoxType"));
    m_library->setObjectName(QStringLiteral("libComboBox"));
    m_remark->setObjectName(QStringLiteral("censusLineEdit"));
    m_permanent->setObjectName(QStringLiteral("checkBoxPermanent"));
    m_validBegin->setObjectName(QStringLiteral("dateTimeEditBegin"));
    m_validEnd->setObjectName(QStringLiteral("dateTimeEditEnd"));
    for (QDateTimeEdit *e : {m_validBegin, m_validEnd}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(DateTimeFormat::chosen(QString::fromLatin1(kTimeFormat)));
    }
    m_card->setObjectName(QStringLiteral("cardLineEdit"));
    m_password->setObjectName(QStringLiteral("passwordLineEdit"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(16);
    m_pictureList->setObjectName(QStringLiteral("pictureList"));
    m_pictureList->setViewMode(QListView::IconMode);
    m_pictureList->setIconSize(QSize(72, 90));
    m_pictureList->setFixedHeight(120);
    m_pictureList->setFlow(QListView::LeftToRight);
    m_addPic->setObjectName(QStringLiteral("addPicPushButton"));
    m_removePic->setObjectName(QStringLiteral("removePicPushButton"));
    m_save->setObjectName(QStringLiteral("savePushButton"));
    m_cancel->setObjectName(QStringLiteral("cancelPushButton"));

    auto *grid = new QGridLayout;
    const auto addRow = [&](int row, const char *objectName, QWidget *field) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(objectName));
        m_labels << label;
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        return label;
    };
    addRow(0, "nameLabel", m_name);
    addRow(1, "genderLabel", m_gender);
    addRow(2, "birthdayLabel", m_birthday);
    addRow(3, "CardIdlabel", m_number);
    addRow(4, "labelType", m_type);
    addRow(5, "libLabel", m_library);
    m_nvrLibrary->setObjectName(QStringLiteral("nvrLibComboBox"));
    m_nvrLibrary->hide();
    grid->addWidget(m_nvrLibrary, 5, 1);
    grid->addWidget(m_remarkLabel, 6, 0);
    grid->addWidget(m_remark, 6, 1);
    auto *validity = new QWidget(this);
    auto *validityRow = new QHBoxLayout(validity);
    validityRow->setContentsMargins(0, 0, 0, 0);
    validityRow->addWidget(m_permanent);
    validityRow->addWidget(m_validBegin);
    validityRow->addWidget(m_validEnd);
    addRow(7, "validLabel", validity);
    addRow(8, "cardLabel", m_card);
    addRow(9, "passwordLabel", m_password);
    auto *pictures = new QWidget(this);
    auto *picRow = new QVBoxLayout(pictures);
    picRow->setContentsMargins(0, 0, 0, 0);
    picRow->addWidget(m_pictureList);
    auto *picButtons = new QHBoxLayout;
    picButtons->addWidget(m_addPic);
    picButtons->addWidget(m_removePic);
    picButtons->addStretch();
    picRow->addLayout(picButtons);
    addRow(10, "picLabel", pictures);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 16);
    layout->addWidget(m_title);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
    connect(DAXClientPersonLibManager::instance(), &DAXClientPersonLibManager::signalPersonTypeChanged, this, &FormAddPersonInfo::fillTypes);
    for (QPushButton *b : {m_save, m_cancel})
        AppStyleHelper::updateWidgetStyle(b, 1);
    m_permanent->setChecked(true);
    on_checkBoxPermanent_toggled(true);
    retranslateUi();
}

FormAddPersonInfo::~FormAddPersonInfo()
{
    delete m_libTree;
}

void FormAddPersonInfo::retranslateUi()
{
    const char *keys[] = {"TK_Name", "TK_Gender", "TK_Birthday", "TK_IDcard", "TK_Type", "TK_FaceLib",
                          "TK_ValidTime", "TK_AccessCard", "TK_AccessPassword", "TK_pic"};
    for (int i = 0; i < m_labels.size() && i < int(sizeof keys / sizeof *keys); ++i)
        m_labels[i]->setText(AppLanguageTr::translate(keys[i]));
    m_remarkLabel->setText(AppLanguageTr::translate(m_customer ? "TK_GuardianAccount" : "TK_Remark"));
    const int gender = m_gender->currentIndex();
    m_gender->clear();
    m_gender->addItem(AppLanguageTr::translate("TK_Male"), 1);
    m_gender->addItem(AppLanguageTr::translate("TK_female"), 2);
    m_gender->setCurrentIndex(qMax(gender, 0));
    m_birthday->setDisplayFormat(DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd")));
    m_permanent->setText(AppLanguageTr::translate("TK_PermanentValidity"));
    m_password->setPlaceholderText(AppLanguageTr::translate(m_personId > 0 ? "TK_PasswordUnchanged" : "TK_Optional"));
    m_addPic->setText(AppLanguageTr::translate("TK_AddPicture"));
    m_removePic->setText(AppLanguageTr::translate("TK_Delete"));
    m_save->setText(AppLanguageTr::translate("TK_Save"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    m_title->setText(AppLanguageTr::translate(m_personId > 0 ? "TK_personEdit" : "TK_AddPerson"));
}

void FormAddPersonInfo::showDialog(int personId, const QString &libCode)
{
    m_personId = personId > 0 ? personId : -1;
    m_libCode = libCode;
    if (m_dataSource == 3) {
        // A new recorder person, perhaps with a picture handed over already.
        const std::vector<Picture> pictures = m_pictures;
        clearInputs();
        m_pictures = pictures;
        refreshPictureList();
        m_personId = -1;
        m_nvrModify = false;
        m_nvrPerson = ST_MSGNvrPersonIndex();
        m_nvrTypeName.clear();
    } else {
        clearInputs();
    }
    retranslateUi();
    setWindowTitle(m_title->text());
    showZNDialog();
}

void FormAddPersonInfo::setData(const TelvarArchive &person, const std::vector<std::string> &pictures,
                                const TelvarArchiveAccessInfo &access, bool readOnly, bool reserved)
{
    Q_UNUSED(reserved)
    m_person = person;
    m_personId = person.get_id();
    m_name->setText(QString::fromStdString(person.get_name()));
    m_gender->setCurrentIndex(person.get_gender() == 2 ? 1 : 0);
    const QDate birthday =
            QDate::fromString(QString::fromStdString(person.get_birthday()).left(10), QStringLiteral("yyyy-MM-dd"));
    if (birthday.isValid())
        m_birthday->setDate(birthday);
    m_number->setText(QString::fromStdString(person.get_certificate_no()));
    const int typeIndex = m_type->findData(person.get_archive_type_code());
    if (typeIndex >= 0)
        m_type->setCurrentIndex(typeIndex);
    // The types still asked for: the person's is chosen when they come.
    if (m_typeTicket != 0)
        m_wantedType = person.get_archive_type_code();
    m_remark->setText(m_customer ? QString::fromStdString(DAX_TransDecrypt(person.get_OutGuardian()))
                                 : QString::fromStdString(person.get_address()));
    const bool always = person.get_valid_time_begin() == kForever && person.get_valid_time_end() == kForever;
    m_permanent->setChecked(always || person.get_valid_time_begin().empty());
    if (!m_permanent->isChecked()) {
        m_validBegin->setDateTime(QDateTime::fromString(QString::fromStdString(person.get_valid_time_begin()),
                                                        QString::fromLatin1(kTimeFormat)));
        m_validEnd->setDateTime(QDateTime::fromString(QString::fromStdString(person.get_valid_time_end()),
                                                      QString::fromLatin1(kTimeFormat)));
    }
    m_card->setText(QString::fromStdString(access.get_card_no()));
    m_password->clear();
    setStoredPictures(pictures);
    m_readOnly = readOnly;
    setButtonEnable(!readOnly);
    if (!readOnly && choicesPending())
        m_save->setEnabled(false);
    retranslateUi();
    setWindowTitle(m_title->text());
}

void FormAddPersonInfo::setStoredPictures(const std::vector<std::string> &pictures)
{
    m_pictures.clear();
    for (const std::string &p : pictures) {
        Picture pic;
        pic.remote = QString::fromStdString(p);
        pic.local = DAXClientPersonLibManager::convertToLocalRegistAbsPath(pic.remote);
        pic.stored = true;
        m_pictures.push_back(pic);
    }
    // Pictures not in the cache yet are fetched for the list, which shows
    // each as it comes.
    for (const Picture &p : m_pictures)
        if (!p.local.isEmpty() && !QFileInfo::exists(p.local))
            FileRequest::download(FileTask::file(p.local, p.remote), this, [this] { refreshPictureList(); });
    refreshPictureList();
}

void FormAddPersonInfo::doAfterWidgetShow()
{
    if (m_dataSource == 3) {
        fillRecorderChoices();
        return;
    }
    // No save until the choices it takes its values from are in.
    m_save->setEnabled(false);
    if (m_person.get_archive_type_code() != telvar::kUnsetInt && m_personId > 0)
        m_wantedType = m_person.get_archive_type_code();
    fillLibraries();
    fillTypes();
}

bool FormAddPersonInfo::isWaiting() const
{
    return ClientRequest::pendingCount(this) > 0;
}

void FormAddPersonInfo::fillLibraries()
{
    m_library->clear();
    ClientRequest::cancel(m_libTicket);
    m_libTicket = ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
            TelvarGetPersonGroupListRequestMessage(), this,
            [this](TelvarGetPersonGroupListResponseMessage &answer) {
                m_libTicket = 0;
                // The manager's cache takes the libraries too: other views name them from it.
                showLibraries(DAXClientPersonLibManager::instance()->setPersonGroups(std::move(answer.person_groups)));
                choicesAnswered();
            },
            [this](const ClientRequestError &error) {
                m_libTicket = 0;
                qDebug() << "FormAddPersonInfo: the libraries could not be read" << error.code();
                choicesAnswered();
            });
}

void FormAddPersonInfo::showLibraries(const std::vector<NODE> &nodes)
{
    if (nodes.empty())
        return;
    delete m_libTree;
    m_libTree = new ZNTreeView;
    m_libTree->clearItemData();
    m_libTree->appendItemData(nodes, true);
    m_libTree->expandThree();
    m_library->setTreeView(m_libTree);
    QString uid = m_libCode;
    if (m_personId > 0)
        for (const NODE &n : nodes)
            if (n.id == m_person.get_archive_group_id())
                uid = n.uid;
    if (!uid.isEmpty() && m_libTree->setCurrentItemTo(uid))
        m_library->showTreeCurrent();
}

void FormAddPersonInfo::fillTypes()
{
    ClientRequest::cancel(m_typeTicket);
    m_typeTicket = DAXClientPersonLibManager::askPersonTypes(this, [this](const std::vector<TelvarPersonType> &types, int) {
        m_typeTicket = 0;
        showTypes(types);
        choicesAnswered();
    });
}

void FormAddPersonInfo::showTypes(const std::vector<TelvarPersonType> &types)
{
    const QVariant current = m_wantedType.isValid() ? m_wantedType : m_type->currentData();
    m_wantedType = QVariant();
    m_type->clear();
    for (const TelvarPersonType &t : types)
        m_type->addItem(AppTranslationHelper::getStringAfterTranslation(t.get_type_name()), t.get_type_code());
    const int index = m_type->findData(current);
    if (index >= 0)
        m_type->setCurrentIndex(index);
}

void FormAddPersonInfo::choicesAnswered()
{
    if (!choicesPending() && !isBusy() && !m_readOnly)
        m_save->setEnabled(true);
}

void FormAddPersonInfo::clearInputs()
{
    m_person = TelvarArchive();
    m_name->clear();
    m_number->clear();
    m_remark->clear();
    m_card->clear();
    m_password->clear();
    m_pictures.clear();
    m_permanent->setChecked(true);
    m_readOnly = false;
    m_wantedType = QVariant();
    refreshPictureList();
    setButtonEnable(true);
}

bool FormAddPersonInfo::addPicture(const QString &path)
{
    if (int(m_pictures.size()) >= kMaxFaces) {
        setTips(AppLanguageTr::translate("TK_PictureLimit"), 2);
        return false;
    }
    QImageReader reader(path);
    if (!reader.canRead()) {
        setTips(AppLanguageTr::translate("TK_LoadFailed"), 2);
        return false;
    }
    Picture p;
    p.local = path;
    m_pictures.push_back(p);
    refreshPictureList();
    return true;
}

int FormAddPersonInfo::pictureCount() const
{
    return int(m_pictures.size());
}

void FormAddPersonInfo::refreshPictureList()
{
    m_pictureList->clear();
    for (const Picture &p : m_pictures) {
        QImageReader reader(p.local);
        reader.setAutoTransform(true);
        // A picture beyond a face's bound is not read (a PNG decodes whole
        // before it is scaled); the server would refuse it anyway.
        const QSize size = reader.size();
        const bool fits = size.isValid() && qint64(size.width()) * size.height() <= ImageFile::kMaxFacePixels;
        if (fits)
            reader.setScaledSize(size.scaled(72, 90, Qt::KeepAspectRatio));
        const QImage image = fits ? reader.read() : QImage();
        auto *item = new QListWidgetItem(m_pictureList);
        item->setIcon(QIcon(QPixmap::fromImage(image)));
        item->setToolTip(QFileInfo(p.local).fileName().toHtmlEscaped());
    }
    m_addPic->setEnabled(int(m_pictures.size()) < kMaxFaces && m_pendingUploads == 0);
}

void FormAddPersonInfo::on_addPicPushButton_clicked()
{
    QString path = QFileDialog::getOpenFileName(this, AppLanguageTr::translate("TK_OpenFile"), QString(),
                                                QStringLiteral("*.png *.jpg *.bmp"));
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.isEmpty())
        addPicture(path);
}

void FormAddPersonInfo::on_removePicPushButton_clicked()
{
    const int row = m_pictureList->currentRow();
    if (row < 0 || row >= int(m_pictures.size()))
        return;
    m_pictures.erase(m_pictures.begin() + row);
    refreshPictureList();
}

void FormAddPersonInfo::on_checkBoxPermanent_toggled(bool checked)
{
    m_validBegin->setEnabled(!checked);
    m_validEnd->setEnabled(!checked);
    if (!checked && m_validBegin->dateTime() >= m_validEnd->dateTime()) {
        m_validBegin->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
        m_validEnd->setDateTime(QDateTime(QDate::currentDate().addYears(1), QTime(23, 59, 59)));
    }
}

bool FormAddPersonInfo::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    if (edit == m_name)
        return aiCheckRequiredText(edit->text(), "TK_NameEmpty", 20, errorText);
    if (edit == m_number)
        return aiCheckRequiredText(edit->text(), "TK_NumberEmpty", 20, errorText);
    return aiCheckOptionalText(edit->text(), edit == m_card ? 32 : edit == m_password ? 16 : 50, errorText);
}

void FormAddPersonInfo::setButtonEnable(bool enabled)
{
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setEnabled(enabled);
    if (enabled)
        m_addPic->setEnabled(int(m_pictures.size()) < kMaxFaces);
}

void FormAddPersonInfo::shortcutEnter()
{
    on_savePushButton_clicked();
}

void FormAddPersonInfo::shortcutClose()
{
    on_cancelPushButton_clicked();
}

void FormAddPersonInfo::on_cancelPushButton_clicked()
{
    if (isBusy())
        return;
    const bool recorderChange = m_dataSource == 3 && m_nvrModify;
    clearInputs();
    close();
    if (recorderChange)
        Q_EMIT reconnectSignal();
}

void FormAddPersonInfo::failSave(const QString &text)
{
    m_naming = false;
    m_recorderSaving = false;
    m_personSaving = false;
    setTips(text, 2);
    setButtonEnable(true);
}

void FormAddPersonInfo::on_savePushButton_clicked()
{
    if (isBusy())
        return;
    if (m_dataSource == 3)
        return saveRecorderPerson();
    // Enter while the choices are still asked for.
    if (choicesPending())
        return;
    bool ok = true;
    for (QLineEdit *e : {m_number, m_name, m_remark, m_card, m_password})
        ok = verifyLineEditText(e) && ok;
    if (!ok)
        return;
    setButtonEnable(false);
    if (m_type->currentIndex() < 0)
        return failSave(AppLanguageTr::translate("TK_TypeEmpty"));
    NODE library;
    if (!m_libTree || !m_libTree->getCurrentItemData(library) || library.id <= 0)
        return failSave(AppLanguageTr::translate("TK_SelectLib"));
    if (!m_permanent->isChecked() && m_validBegin->dateTime() >= m_validEnd->dateTime())
        return failSave(AppLanguageTr::translate("TK_ValidTimeError"));
    if (m_pictures.empty())
        return failSave(AppLanguageTr::translate("TK_PictrueEmpty"));
    TelvarArchive &p = m_person;
    p.set_id(m_personId > 0 ? m_personId : telvar::kUnsetInt);
    p.set_name(m_name->text().trimmed().toStdString());
    p.set_gender(m_gender->currentData().toInt());
    p.set_birthday(m_birthday->date().toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    p.set_certificate_type(1);
    p.set_certificate_no(m_number->text().trimmed().toStdString());
    p.set_archive_type_code(m_type->currentData().toInt());
    p.set_archive_group_id(library.id);
    if (m_customer)
        // In clear: the server matches the account with a user when it
        // synchronises guardians (older enciphered values still read).
        p.set_OutGuardian(m_remark->text().trimmed().toStdString());
    else
        p.set_address(m_remark->text().trimmed().toStdString());
    if (m_permanent->isChecked()) {
        p.set_valid_time_begin(kForever);
        p.set_valid_time_end(kForever);
    } else {
        p.set_valid_time_begin(m_validBegin->dateTime().toString(QString::fromLatin1(kTimeFormat)).toStdString());
        p.set_valid_time_end(m_validEnd->dateTime().toString(QString::fromLatin1(kTimeFormat)).toStdString());
    }
    uploadAndSave();
}

void FormAddPersonInfo::uploadAndSave()
{
    m_naming = true;
    nameNextPicture(0, {});
}

void FormAddPersonInfo::nameNextPicture(size_t from, QList<FileTask::File> files)
{
    while (from < m_pictures.size() && m_pictures[from].stored)
        ++from;
    if (from >= m_pictures.size()) {
        m_naming = false;
        return startUploads(files);
    }
    const QString picture = m_pictures[from].local;
    TelvarFileUploadNameRequestMessage name;
    if (!facepicture::uploadNameRequest(picture, name)) {
        qDebug() << "uploadPic fail " << picture;
        return failSave(AppLanguageTr::translate("TK_UploadFailed"));
    }
    ClientRequest::send<TelvarFileUploadNameResponseMessage>(
            name, this,
            [this, from, files, picture](TelvarFileUploadNameResponseMessage &answer) mutable {
                const QString remote = QString::fromStdString(answer.get_remote_name());
                const QString local = facepicture::copyUnderName(picture, remote);
                if (local.isEmpty() || from >= m_pictures.size()) {
                    qDebug() << "uploadPic fail " << picture;
                    return failSave(AppLanguageTr::translate("TK_UploadFailed"));
                }
                qDebug() << "adjustedPicture" << DAXClientPersonLibManager::adjustedPicture(local, local) << local;
                m_pictures[from].local = local;
                m_pictures[from].remote = remote;
                files << FileTask::File{local, remote};
                nameNextPicture(from + 1, files);
            },
            [this, picture](const ClientRequestError &error) {
                qDebug() << "uploadPic fail " << picture << error.text();
                failSave(AppLanguageTr::translate("TK_UploadFailed"));
            });
}

void FormAddPersonInfo::startUploads(const QList<FileTask::File> &files)
{
    if (files.isEmpty())
        return m_dataSource == 3 ? sendRecorderPerson() : sendPerson();
    FileTask task;
    task.files = files;
    m_pendingUploads = files.size();
    FileRequest::upload(
            task, this, [this] { uploadsEnded(true); }, [this](const FileRequestError &) { uploadsEnded(false); });
}

void FormAddPersonInfo::uploadsEnded(bool ok)
{
    m_pendingUploads = 0;
    if (!ok) {
        qDebug() << "FormAddPersonInfo::processTransEvent upload  fail ";
        failSave(AppLanguageTr::translate("TK_UploadFailed"));
        return;
    }
    for (Picture &pic : m_pictures)
        pic.stored = true;
    if (m_dataSource == 3)
        sendRecorderPerson();
    else
        sendPerson();
}

void FormAddPersonInfo::sendPerson()
{
    TelvarArchiveAccessInfo access;
    access.set_card_no(m_card->text().trimmed().toStdString());
    // Empty on a modification keeps the stored password.
    access.set_password(m_password->text().toStdString());
    const QString text = QStringLiteral("%1_%2_%3")
                                 .arg(m_library->currentText(), QString::fromStdString(m_person.get_name()),
                                      QString::fromStdString(m_person.get_certificate_no()));
    const bool added = m_personId <= 0;
    const auto saved = [this, added, text] {
        m_personSaving = false;
        CuDAXClientLogManager::instance()->addLog(added ? LogKind::AddPerson : LogKind::ModifyPerson, text,
                                                  QString::fromLatin1(kLogModule));
        clearInputs();
        close();
        if (added)
            Q_EMIT signalAddPerson();
        else
            Q_EMIT signalModifyPerson();
    };
    // Uploaded pictures stay uploaded: a second save sends the same paths.
    const auto failed = [this, added](const ClientRequestError &error) {
        failSave(AppLanguageTr::translate(added ? "TK_AddFailed" : "TK_ModifyFailed") + error.text());
    };
    m_personSaving = true;
    if (!added) {
        TelvarModifyPersonRequestMessage request;
        request.setPerson(m_person);
        for (const Picture &pic : m_pictures)
            request.addPersonFace(pic.remote.toStdString());
        request.set_access(access);
        ClientRequest::send<TelvarModifyPersonResponseMessage>(
                request, this, [saved](TelvarModifyPersonResponseMessage &) { saved(); }, failed);
    } else {
        TelvarAddPersonRequestMessage request;
        request.setPerson(m_person);
        for (const Picture &pic : m_pictures)
            request.addPersonFace(pic.remote.toStdString());
        request.set_access(access);
        ClientRequest::send<TelvarAddPersonResponseMessage>(
                request, this, [saved](TelvarAddPersonResponseMessage &) { saved(); }, failed);
    }
    // The password does not stay in the form once it is sent.
    m_password->clear();
}

// ---------------------------------------------------------------------------
// Recorder persons.

void FormAddPersonInfo::setDataSource(int source)
{
    m_dataSource = source == 3 ? 3 : 0;
    applyDataSource();
}

void FormAddPersonInfo::applyDataSource()
{
    const bool recorder = m_dataSource == 3;
    m_library->setVisible(!recorder);
    m_nvrLibrary->setVisible(recorder);
    // A recorder keeps neither remark nor access card nor password.
    for (QWidget *w : {static_cast<QWidget *>(m_remarkLabel), static_cast<QWidget *>(m_remark),
                       static_cast<QWidget *>(m_card), static_cast<QWidget *>(m_password)})
        w->setVisible(!recorder);
    for (QLabel *l : qAsConst(m_labels))
        if (l->objectName() == QLatin1String("cardLabel") || l->objectName() == QLatin1String("passwordLabel"))
            l->setVisible(!recorder);
}

void FormAddPersonInfo::setDeviceDmid(int deviceId)
{
    setDataSource(3);
    m_deviceId = deviceId;
    m_nvrLibName.clear();
}

void FormAddPersonInfo::showDialog(int type, const NvrLibNode &node, const ST_MSGNvrPersonIndex &record)
{
    setDataSource(3);
    m_deviceId = node.deviceId();
    clearInputs();
    m_nvrModify = type == 1;
    m_personId = m_nvrModify ? 1 : -1;
    m_nvrPerson = m_nvrModify ? record : ST_MSGNvrPersonIndex();
    m_nvrLibName = m_nvrModify ? QString::fromStdString(record.get_lib_name())
                               : (node.isLibrary() ? node.node.name : QString());
    m_nvrTypeName = m_nvrModify ? QString::fromStdString(record.get_type_name()) : QString();
    if (m_nvrModify) {
        m_name->setText(QString::fromStdString(record.get_person_name()));
        m_gender->setCurrentIndex(record.get_gender() == 2 ? 1 : 0);
        const QDate birthday = QDate::fromString(QString::fromStdString(record.get_birthday()).left(10),
                                                 QStringLiteral("yyyy-MM-dd"));
        if (birthday.isValid())
            m_birthday->setDate(birthday);
        m_number->setText(QString::fromStdString(record.get_person_no()));
        const std::string &begin = record.get_valid_begin();
        const std::string &end = record.get_valid_end();
        const bool always = (begin.empty() && end.empty()) || (begin == kForever && end == kForever);
        m_permanent->setChecked(always);
        if (!always) {
            m_validBegin->setDateTime(
                    QDateTime::fromString(QString::fromStdString(begin), QString::fromLatin1(kTimeFormat)));
            m_validEnd->setDateTime(QDateTime::fromString(QString::fromStdString(end), QString::fromLatin1(kTimeFormat)));
        }
        setStoredPictures(record.get_pictures());
    }
    retranslateUi();
    setWindowTitle(m_title->text());
    showZNDialog();
}

void FormAddPersonInfo::nvrArchivesDownloadNotifyMessage(const std::vector<ST_MSGNvrPersonIndex> &batch)
{
    qDebug() << "FormAddPersonInfo::nvrArchivesDownloadNotifyMessage, size =" << batch.size();
}

void FormAddPersonInfo::fillRecorderChoices()
{
    // Recorder names are plain text in the boxes, whatever they hold.
    TelvarGetNvrLibGroupRequestMessage libraries;
    libraries.device_id = m_deviceId;
    ClientRequest::send<TelvarGetNvrLibGroupResponseMessage>(
            libraries, this,
            [this](TelvarGetNvrLibGroupResponseMessage &answer) {
                m_nvrLibrary->clear();
                for (const ST_MSGFaceDatabaseInfo &l : answer.get_libraries())
                    m_nvrLibrary->addItem(QString::fromStdString(l.get_lib_name()), l.get_lib_id());
                const int index = m_nvrLibrary->findText(m_nvrLibName, Qt::MatchExactly);
                if (index >= 0)
                    m_nvrLibrary->setCurrentIndex(index);
            },
            [this](const ClientRequestError &error) { setTips(error.text(), 2); });
    TelvarGetArchiveTypeRequestMessage types;
    types.kind = 2;
    types.device_id = m_deviceId;
    types.user_id = ClientSession::getCurUserId();
    ClientRequest::send<TelvarGetArchiveTypeResponseMessage>(
            types, this,
            [this](TelvarGetArchiveTypeResponseMessage &answer) {
                m_type->clear();
                for (const TelvarPersonType &t : answer.get_types()) {
                    const QString name = QString::fromStdString(t.get_type_name());
                    m_type->addItem(name, name);
                }
                const int index = m_type->findData(m_nvrTypeName);
                if (index >= 0)
                    m_type->setCurrentIndex(index);
            },
            [this](const ClientRequestError &error) { setTips(error.text(), 2); });
}

void FormAddPersonInfo::saveRecorderPerson()
{
    bool ok = true;
    for (QLineEdit *e : {m_number, m_name})
        ok = verifyLineEditText(e) && ok;
    if (!ok)
        return;
    setButtonEnable(false);
    if (m_type->currentIndex() < 0)
        return failSave(AppLanguageTr::translate("TK_TypeEmpty"));
    if (m_nvrLibrary->currentIndex() < 0)
        return failSave(AppLanguageTr::translate("TK_SelectLib"));
    if (!m_permanent->isChecked() && m_validBegin->dateTime() >= m_validEnd->dateTime())
        return failSave(AppLanguageTr::translate("TK_ValidTimeError"));
    // A new person is enrolled with a face; a stored one may have none.
    if (!m_nvrModify && m_pictures.empty())
        return failSave(AppLanguageTr::translate("TK_PictrueEmpty"));
    m_recorderSaving = true;
    uploadAndSave();
}

void FormAddPersonInfo::endRecorderSave()
{
    m_recorderSaving = false;
}

void FormAddPersonInfo::sendRecorderPerson()
{
    ST_MSGNvrPersonIndex p = m_nvrModify ? m_nvrPerson : ST_MSGNvrPersonIndex();
    p.person_name = m_name->text().trimmed().toStdString();
    p.person_no = m_number->text().trimmed().toStdString();
    p.gender = std::uint8_t(m_gender->currentData().toInt());
    p.birthday = m_birthday->date().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    p.type_name = m_type->currentData().toString().toStdString();
    p.lib_name = m_nvrLibrary->currentText().toStdString();
    p.lib_id = m_nvrLibrary->currentData().toInt();
    if (m_permanent->isChecked()) {
        p.valid_begin = kForever;
        p.valid_end = kForever;
    } else {
        p.valid_begin = m_validBegin->dateTime().toString(QString::fromLatin1(kTimeFormat)).toStdString();
        p.valid_end = m_validEnd->dateTime().toString(QString::fromLatin1(kTimeFormat)).toStdString();
    }
    p.pictures.clear();
    for (const Picture &pic : m_pictures)
        p.pictures.push_back(pic.remote.toStdString());
    p.notify_status = -1;
    ST_MsgChannelUidInfo device;
    device.device_id = m_deviceId;
    const bool modify = m_nvrModify;
    const auto failed = [this, modify](const ClientRequestError &error) {
        endRecorderSave();
        // Uploaded pictures stay uploaded: a second save sends the same paths.
        failSave(AppLanguageTr::translate(modify ? "TK_ModifyFailed" : "TK_AddFailed") + QStringLiteral(": ")
                 + error.text());
    };
    const QString logText = QStringLiteral("%1_%2_%3").arg(QString::fromStdString(p.get_lib_name()),
                                                           QString::fromStdString(p.get_person_name()),
                                                           QString::fromStdString(p.get_person_no()));
    const auto saved = [this, modify, logText] {
        endRecorderSave();
        CuDAXClientLogManager::instance()->addLog(modify ? LogKind::ModifyRecorderPerson : LogKind::AddRecorderPerson,
                                                  logText, QString::fromLatin1(kLogModule));
        clearInputs();
        m_nvrModify = false;
        close();
        if (modify)
            Q_EMIT signalModifyPerson();
        else
            Q_EMIT signalAddPerson();
    };
    if (modify) {
        TelvarModifyArchiveRequestMessage request;
        request.setDeviceInfo(device);
        request.setNvrArchiveInfo(p);
        ClientRequest::send<TelvarModifyArchiveResponseMessage>(
                request, this, [saved](TelvarModifyArchiveResponseMessage &) { saved(); }, failed);
    } else {
        TelvarAddArchiveRequestMessage request;
        request.setDeviceInfo(device);
        request.setNvrArchiveInfo(p);
        ClientRequest::send<TelvarAddArchiveResponseMessage>(
                request, this, [saved](TelvarAddArchiveResponseMessage &) { saved(); }, failed);
    }
}
