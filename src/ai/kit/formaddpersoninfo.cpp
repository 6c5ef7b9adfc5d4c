#include "ai/kit/formaddpersoninfo.h"
#include "ai/kit/formaddpersoninfo_p.h"
#include "common/buttonrow.h"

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
        e->setDisplayFormat(DateTimeFormat::chosen(QString::fromLatin1(personform::kTimeFormat)));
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
        return personchoices::addRow(grid, this, row, objectName, field, m_labels);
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
    auto *buttons = buttonsAtRight({m_save, m_cancel});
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

// The library tree belongs to its drop-down, which deletes it.
FormAddPersonInfo::~FormAddPersonInfo() = default;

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
    const bool always = person.get_valid_time_begin() == personform::kForever && person.get_valid_time_end() == personform::kForever;
    m_permanent->setChecked(always || person.get_valid_time_begin().empty());
    if (!m_permanent->isChecked()) {
        m_validBegin->setDateTime(QDateTime::fromString(QString::fromStdString(person.get_valid_time_begin()),
                                                        QString::fromLatin1(personform::kTimeFormat)));
        m_validEnd->setDateTime(QDateTime::fromString(QString::fromStdString(person.get_valid_time_end()),
                                                      QString::fromLatin1(personform::kTimeFormat)));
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
    m_libTicket = personchoices::askLibraries(this, [this](const std::vector<NODE> &nodes) {
        m_libTicket = 0;
        showLibraries(nodes);
        choicesAnswered();
    });
}

void FormAddPersonInfo::showLibraries(const std::vector<NODE> &nodes)
{
    if (nodes.empty())
        return;
    QString uid = m_libCode;
    if (m_personId > 0)
        for (const NODE &n : nodes)
            if (n.id == m_person.get_archive_group_id())
                uid = n.uid;
    m_libTree = personchoices::showLibraries(m_library, nodes, {uid});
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
    personchoices::showTypes(m_type, types, m_wantedType);
    m_wantedType = QVariant();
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

bool FormAddPersonInfo::startSave(std::initializer_list<QLineEdit *> fields)
{
    bool ok = true;
    for (QLineEdit *e : fields)
        ok = verifyLineEditText(e) && ok;
    if (!ok)
        return false;
    setButtonEnable(false);
    if (m_type->currentIndex() < 0) {
        failSave(AppLanguageTr::translate("TK_TypeEmpty"));
        return false;
    }
    return true;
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
    if (!startSave({m_number, m_name, m_remark, m_card, m_password}))
        return;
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
        p.set_valid_time_begin(personform::kForever);
        p.set_valid_time_end(personform::kForever);
    } else {
        p.set_valid_time_begin(m_validBegin->dateTime().toString(QString::fromLatin1(personform::kTimeFormat)).toStdString());
        p.set_valid_time_end(m_validEnd->dateTime().toString(QString::fromLatin1(personform::kTimeFormat)).toStdString());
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
                                                  QString::fromLatin1(personform::kLogModule));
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
    // An addition and a change carry the same fields.
    const auto send = [&](auto request, auto answer) {
        using Answer = decltype(answer);
        request.setPerson(m_person);
        for (const Picture &pic : m_pictures)
            request.addPersonFace(pic.remote.toStdString());
        request.set_access(access);
        ClientRequest::send<Answer>(request, this, [saved](Answer &) { saved(); }, failed);
    };
    if (added)
        send(TelvarAddPersonRequestMessage(), TelvarAddPersonResponseMessage());
    else
        send(TelvarModifyPersonRequestMessage(), TelvarModifyPersonResponseMessage());
    // The password does not stay in the form once it is sent.
    m_password->clear();
}
