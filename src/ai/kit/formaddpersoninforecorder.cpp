#include "ai/kit/formaddpersoninfo.h"
#include "ai/kit/formaddpersoninfo_p.h"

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
        const bool always = (begin.empty() && end.empty()) || (begin == personform::kForever && end == personform::kForever);
        m_permanent->setChecked(always);
        if (!always) {
            m_validBegin->setDateTime(
                    QDateTime::fromString(QString::fromStdString(begin), QString::fromLatin1(personform::kTimeFormat)));
            m_validEnd->setDateTime(QDateTime::fromString(QString::fromStdString(end), QString::fromLatin1(personform::kTimeFormat)));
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
    if (!startSave({m_number, m_name}))
        return;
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
        p.valid_begin = personform::kForever;
        p.valid_end = personform::kForever;
    } else {
        p.valid_begin = m_validBegin->dateTime().toString(QString::fromLatin1(personform::kTimeFormat)).toStdString();
        p.valid_end = m_validEnd->dateTime().toString(QString::fromLatin1(personform::kTimeFormat)).toStdString();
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
