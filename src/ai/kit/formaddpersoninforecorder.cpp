#include "ai/kit/formaddpersoninfo.h"
#include "ai/kit/formaddpersoninfo_p.h"

#include "ai/kit/personfacepictures.h"

// ---------------------------------------------------------------------------
// Recorder persons.

void FormAddPersonInfo::setDataSource(int source)
{
    m_dataSource = source == 3 ? 3 : 0;
    ui.showRecorderFields(m_dataSource == 3);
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
        ui.name->setText(QString::fromStdString(record.get_person_name()));
        ui.gender->setCurrentIndex(record.get_gender() == 2 ? 1 : 0);
        ui.showBirthday(record.get_birthday());
        ui.number->setText(QString::fromStdString(record.get_person_no()));
        const std::string &begin = record.get_valid_begin();
        const std::string &end = record.get_valid_end();
        ui.showValidity(begin, end, (begin.empty() && end.empty()) || PersonInfoForm::permanentRange(begin, end));
        m_pictures->setStored(record.get_pictures());
    }
    retranslateUi();
    setWindowTitle(ui.title->text());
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
                ui.nvrLibrary->clear();
                for (const ST_MSGFaceDatabaseInfo &l : answer.get_libraries())
                    ui.nvrLibrary->addItem(QString::fromStdString(l.get_lib_name()), l.get_lib_id());
                const int index = ui.nvrLibrary->findText(m_nvrLibName, Qt::MatchExactly);
                if (index >= 0)
                    ui.nvrLibrary->setCurrentIndex(index);
            },
            [this](const ClientRequestError &error) { setTips(error.text(), 2); });
    TelvarGetArchiveTypeRequestMessage types;
    types.kind = 2;
    types.device_id = m_deviceId;
    types.user_id = ClientSession::getCurUserId();
    ClientRequest::send<TelvarGetArchiveTypeResponseMessage>(
            types, this,
            [this](TelvarGetArchiveTypeResponseMessage &answer) {
                ui.type->clear();
                for (const TelvarPersonType &t : answer.get_types()) {
                    const QString name = QString::fromStdString(t.get_type_name());
                    ui.type->addItem(name, name);
                }
                const int index = ui.type->findData(m_nvrTypeName);
                if (index >= 0)
                    ui.type->setCurrentIndex(index);
            },
            [this](const ClientRequestError &error) { setTips(error.text(), 2); });
}

void FormAddPersonInfo::saveRecorderPerson()
{
    if (!startSave({ui.number, ui.name}))
        return;
    if (ui.nvrLibrary->currentIndex() < 0)
        return failSave(AppLanguageTr::translate("TK_SelectLib"));
    if (ui.validityWrong())
        return failSave(AppLanguageTr::translate("TK_ValidTimeError"));
    // A new person is enrolled with a face; a stored one may have none.
    if (!m_nvrModify && m_pictures->isEmpty())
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
    p.person_name = ui.name->text().trimmed().toStdString();
    p.person_no = ui.number->text().trimmed().toStdString();
    p.gender = std::uint8_t(ui.gender->currentData().toInt());
    p.birthday = ui.birthdayText();
    p.type_name = ui.type->currentData().toString().toStdString();
    p.lib_name = ui.nvrLibrary->currentText().toStdString();
    p.lib_id = ui.nvrLibrary->currentData().toInt();
    p.valid_begin = ui.validBeginText();
    p.valid_end = ui.validEndText();
    p.pictures = m_pictures->remotes();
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
                                                  logText, QString::fromLatin1(personform::kLogModule));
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
