#include "ai/kit/formaddpersoninfo.h"
#include "ai/kit/formaddpersoninfo_p.h"
#include "ai/kit/personfacepictures.h"

FormAddPersonInfo::FormAddPersonInfo(QWidget *parent) : ZNDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    setObjectName(QStringLiteral("FormAddPersonInfo"));
    resize(560, 640);
    m_customer = DAXClientAttendanceManager::instance()->getCustomizationFunc();
    ui.build(this);
    m_pictures = new PersonFacePictures(ui.pictureList, ui.addPic, this);
    QMetaObject::connectSlotsByName(this);
    connect(DAXClientPersonLibManager::instance(), &DAXClientPersonLibManager::signalPersonTypeChanged, this, &FormAddPersonInfo::fillTypes);
    ui.permanent->setChecked(true);
    on_checkBoxPermanent_toggled(true);
    retranslateUi();
}

// The library tree belongs to its drop-down, which deletes it.
FormAddPersonInfo::~FormAddPersonInfo() = default;

void FormAddPersonInfo::retranslateUi()
{
    ui.retranslate(m_customer, m_personId > 0);
}

void FormAddPersonInfo::showDialog(int personId, const QString &libCode)
{
    m_personId = personId > 0 ? personId : -1;
    m_libCode = libCode;
    if (m_dataSource == 3) {
        // A new recorder person, perhaps with a picture handed over already.
        clearInputs(false);
        m_personId = -1;
        m_nvrModify = false;
        m_nvrPerson = ST_MSGNvrPersonIndex();
        m_nvrTypeName.clear();
    } else {
        clearInputs();
    }
    retranslateUi();
    setWindowTitle(ui.title->text());
    showZNDialog();
}

void FormAddPersonInfo::setData(const TelvarArchive &person, const std::vector<std::string> &pictures,
                                const TelvarArchiveAccessInfo &access, bool readOnly, bool reserved)
{
    Q_UNUSED(reserved)
    m_person = person;
    m_personId = person.get_id();
    ui.name->setText(QString::fromStdString(person.get_name()));
    ui.gender->setCurrentIndex(person.get_gender() == 2 ? 1 : 0);
    ui.showBirthday(person.get_birthday());
    ui.number->setText(QString::fromStdString(person.get_certificate_no()));
    const int typeIndex = ui.type->findData(person.get_archive_type_code());
    if (typeIndex >= 0)
        ui.type->setCurrentIndex(typeIndex);
    // The types still asked for: the person's is chosen when they come.
    if (m_typeTicket != 0)
        m_wantedType = person.get_archive_type_code();
    ui.remark->setText(m_customer ? QString::fromStdString(DAX_TransDecrypt(person.get_OutGuardian()))
                                  : QString::fromStdString(person.get_address()));
    const std::string &begin = person.get_valid_time_begin();
    const std::string &end = person.get_valid_time_end();
    ui.showValidity(begin, end, PersonInfoForm::permanentRange(begin, end) || begin.empty());
    ui.card->setText(QString::fromStdString(access.get_card_no()));
    ui.password->clear();
    m_pictures->setStored(pictures);
    m_readOnly = readOnly;
    setButtonEnable(!readOnly);
    if (!readOnly && choicesPending())
        ui.save->setEnabled(false);
    retranslateUi();
    setWindowTitle(ui.title->text());
}

void FormAddPersonInfo::doAfterWidgetShow()
{
    if (m_dataSource == 3) {
        fillRecorderChoices();
        return;
    }
    // No save until the choices it takes its values from are in.
    ui.save->setEnabled(false);
    if (m_person.get_archive_type_code() != telvar::kUnsetInt && m_personId > 0)
        m_wantedType = m_person.get_archive_type_code();
    fillLibraries();
    fillTypes();
}

bool FormAddPersonInfo::isBusy() const
{
    return m_pictures->isUploading() || m_recorderSaving || m_personSaving;
}

bool FormAddPersonInfo::isWaiting() const
{
    return ClientRequest::pendingCount(this) > 0;
}

void FormAddPersonInfo::fillLibraries()
{
    ui.library->clear();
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
    m_libTree = personchoices::showLibraries(ui.library, nodes, {uid});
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
    personchoices::showTypes(ui.type, types, m_wantedType);
    m_wantedType = QVariant();
}

void FormAddPersonInfo::choicesAnswered()
{
    if (!choicesPending() && !isBusy() && !m_readOnly)
        ui.save->setEnabled(true);
}

void FormAddPersonInfo::clearInputs(bool pictures)
{
    m_person = TelvarArchive();
    for (QLineEdit *e : {ui.name, ui.number, ui.remark, ui.card, ui.password})
        e->clear();
    if (pictures)
        m_pictures->clear();
    ui.permanent->setChecked(true);
    m_readOnly = false;
    m_wantedType = QVariant();
    setButtonEnable(true);
}

bool FormAddPersonInfo::addPicture(const QString &path)
{
    const char *refusal = nullptr;
    if (m_pictures->add(path, refusal))
        return true;
    setTips(AppLanguageTr::translate(refusal), 2);
    return false;
}

int FormAddPersonInfo::pictureCount() const
{
    return m_pictures->count();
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
    m_pictures->removeCurrent();
}

void FormAddPersonInfo::on_checkBoxPermanent_toggled(bool checked)
{
    ui.permanentToggled(checked);
}

bool FormAddPersonInfo::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    if (edit == ui.name)
        return aiCheckRequiredText(edit->text(), "TK_NameEmpty", 20, errorText);
    if (edit == ui.number)
        return aiCheckRequiredText(edit->text(), "TK_NumberEmpty", 20, errorText);
    return aiCheckOptionalText(edit->text(), edit == ui.card ? 32 : edit == ui.password ? 16 : 50, errorText);
}

void FormAddPersonInfo::setButtonEnable(bool enabled)
{
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setEnabled(enabled);
    if (enabled)
        ui.addPic->setEnabled(m_pictures->canAddMore());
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
    if (ui.type->currentIndex() < 0) {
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
    if (!startSave({ui.number, ui.name, ui.remark, ui.card, ui.password}))
        return;
    NODE library;
    if (!m_libTree || !m_libTree->getCurrentItemData(library) || library.id <= 0)
        return failSave(AppLanguageTr::translate("TK_SelectLib"));
    if (ui.validityWrong())
        return failSave(AppLanguageTr::translate("TK_ValidTimeError"));
    if (m_pictures->isEmpty())
        return failSave(AppLanguageTr::translate("TK_PictrueEmpty"));
    TelvarArchive &p = m_person;
    p.set_id(m_personId > 0 ? m_personId : telvar::kUnsetInt);
    p.set_name(ui.name->text().trimmed().toStdString());
    p.set_gender(ui.gender->currentData().toInt());
    p.set_birthday(ui.birthdayText());
    p.set_certificate_type(1);
    p.set_certificate_no(ui.number->text().trimmed().toStdString());
    p.set_archive_type_code(ui.type->currentData().toInt());
    p.set_archive_group_id(library.id);
    if (m_customer)
        // In clear: the server matches the account with a user when it
        // synchronises guardians (older enciphered values still read).
        p.set_OutGuardian(ui.remark->text().trimmed().toStdString());
    else
        p.set_address(ui.remark->text().trimmed().toStdString());
    p.set_valid_time_begin(ui.validBeginText());
    p.set_valid_time_end(ui.validEndText());
    uploadAndSave();
}

void FormAddPersonInfo::uploadAndSave()
{
    m_pictures->upload([this](bool ok) {
        if (!ok)
            failSave(AppLanguageTr::translate("TK_UploadFailed"));
        else if (m_dataSource == 3)
            sendRecorderPerson();
        else
            sendPerson();
    });
}

void FormAddPersonInfo::sendPerson()
{
    TelvarArchiveAccessInfo access;
    access.set_card_no(ui.card->text().trimmed().toStdString());
    // Empty on a modification keeps the stored password.
    access.set_password(ui.password->text().toStdString());
    const QString text = QStringLiteral("%1_%2_%3")
                                 .arg(ui.library->currentText(), QString::fromStdString(m_person.get_name()),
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
        for (const std::string &remote : m_pictures->remotes())
            request.addPersonFace(remote);
        request.set_access(access);
        ClientRequest::send<Answer>(request, this, [saved](Answer &) { saved(); }, failed);
    };
    if (added)
        send(TelvarAddPersonRequestMessage(), TelvarAddPersonResponseMessage());
    else
        send(TelvarModifyPersonRequestMessage(), TelvarModifyPersonResponseMessage());
    // The password does not stay in the form once it is sent.
    ui.password->clear();
}
