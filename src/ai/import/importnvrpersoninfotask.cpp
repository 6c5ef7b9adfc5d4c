#include "ai/import/importnvrpersoninfotask.h"

#include "ai/kit/personsheet.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/ai/daxclientpersonimportmanager.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "message/aiimportmessages.h"
#include "message/aimessages.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>

ImportNVRPersonInfoTask::ImportNVRPersonInfoTask(QObject *parent) : ImportPersonTaskBase(parent)
{
    m_adder = new AddNvrPersonInfoThread;
    connect(m_adder, &AddNvrPersonInfoThread::sendSuccessItem, this, &ImportNVRPersonInfoTask::slot_sendSuccessItem);
    connect(m_adder, &AddNvrPersonInfoThread::sendFailItem, this, &ImportNVRPersonInfoTask::slot_sendFailItem);
}

ImportNVRPersonInfoTask::~ImportNVRPersonInfoTask()
{
    requestInterruption();
    wait();
    m_adder->stop();
    m_adder->wait();
    delete m_adder;
}

void ImportNVRPersonInfoTask::loadReferenceData()
{
    m_types.clear();
    TelvarGetArchiveTypeRequestMessage request;
    request.kind = 2;
    request.device_id = m_deviceId;
    TelvarGetArchiveTypeResponseMessage response;
    if (DAXClientPersonLibManager::instance()->getNvrArchiveType(request, response)) {
        for (const TelvarPersonType &t : response.get_types())
            m_types << QString::fromStdString(t.get_type_name());
    }
}

bool ImportNVRPersonInfoTask::addPersonType(const QString &name)
{
    ST_MsgChannelUidInfo device;
    device.device_id = m_deviceId;
    ST_MSGFaceDatabaseTypeInfo type;
    type.type_name = name.toStdString();
    type.type_value = 1;
    TelvarAddArchiveTypeRequestMessage request;
    request.kind = 2;
    request.setDeviceInfo(device);
    request.setNvrFaceTypeList({type});
    TelvarAddArchiveTypeResponseMessage response;
    if (!DAXClientPersonImportManager::instance()->addNvrArchiveType(request, response))
        return false;
    m_types << name;
    return true;
}

bool ImportNVRPersonInfoTask::checkLibGroup(const QString &name)
{
    if (name.isEmpty())
        return false;
    const std::string wanted = name.toStdString();
    if (std::find(m_libraryNames.begin(), m_libraryNames.end(), wanted) != m_libraryNames.end())
        return true;
    return DAXClientPersonImportManager::instance()->proNVRLibGroupNameOrg(name, m_deviceId, m_libraryNames) == 0;
}

bool ImportNVRPersonInfoTask::readPictureFolder()
{
    const QStringList files =
            PersonSheet::listPictureFiles(m_folder, {QStringLiteral("*.jpg"), QStringLiteral("*.png")});
    QString firstLibrary;
    std::vector<std::string> names;
    if (DAXClientPersonImportManager::instance()->getNVRLibGroupName(m_deviceId, names) == 0 && !names.empty())
        firstLibrary = QString::fromStdString(names.front());
    int valid = 0;
    for (const QString &file : files) {
        const QString path = m_folder + QLatin1Char('/') + file;
        const QStringList picture{AppLanguageTr::translate("/") + file};
        const PersonSheet::PictureName parsed = PersonSheet::parsePictureName(file);
        ST_MSGNvrPersonIndex person;
        person.person_name = parsed.name.toStdString();
        person.gender = std::uint8_t(parsed.gender);
        person.birthday = parsed.birthday.toStdString();
        person.person_no = parsed.number.toStdString();
        // As on the platform: a picture that could not be scaled goes as it is.
        QString why;
        if (!PersonSheet::shrinkInPlace(path, true, &why))
            qDebug() << "ImportNVRPersonInfoTask::imageScaling failed" << path << why;
        if (!parsed.errorKey.isEmpty()) {
            addRejectedRow(rowOf(person, picture, false, AppLanguageTr::translate(parsed.errorKey.toUtf8().constData())));
            continue;
        }
        const QString library = parsed.hasLibrary ? (checkLibGroup(parsed.library) ? parsed.library : QString())
                                                  : firstLibrary;
        const QString type = parsed.hasType ? parsed.typeName : QStringLiteral("Student");
        const QString number = parsed.number.isEmpty()
                ? QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) + QLatin1Char('_')
                          + QString::asprintf("%05d", ++m_generated)
                : parsed.number;
        m_rows << ExcelRow{parsed.name, QString::number(parsed.gender), parsed.birthday, number, type, library,
                           picture.first(), AppLanguageTr::translate("TK_PermanentValidity"), QString()};
        emitReadProgress(files.size(), ++valid);
    }
    return true;
}

void ImportNVRPersonInfoTask::organizePersonRow(const ExcelRow &row)
{
    if (row.size() < 7) {
        qDebug() << "ImportNVRPersonInfoTask::organizePersonLine personLine col invalid";
        return;
    }
    ST_MSGNvrPersonIndex person;
    person.person_name = PersonSheet::cellText(row, 0).toStdString();
    const int gender = PersonSheet::cellInt(row, 1);
    person.gender = std::uint8_t(gender);
    person.birthday = PersonSheet::cellBirthday(row, 2).toStdString();
    const QString number = PersonSheet::cellText(row, 3);
    person.person_no = number.toStdString();
    // The type is a name of the recorder's, blanks kept; one it lacks is added.
    const QString type = row.at(4).toString();
    if (!type.isEmpty() && !m_types.contains(type) && !addPersonType(type))
        person.type_name.clear();
    else
        person.type_name = type.toStdString();
    const QString libraryCell = PersonSheet::cellText(row, 5);
    const QString library = libraryCell.section(QLatin1Char('/'), 0, 0);
    if (checkLibGroup(library))
        person.lib_name = library.toStdString();
    const QPair<QString, QString> valid =
            PersonSheet::validity(row.size() > 7 ? PersonSheet::cellText(row, 7) : QString());
    person.valid_begin = valid.first.toStdString();
    person.valid_end = valid.second.toStdString();

    const QString pictureCell = PersonSheet::cellText(row, 6);
    const QStringList entries = m_pictureFolderMode ? QStringList{pictureCell}
                                                    : PersonSheet::pictureEntries(pictureCell, m_folder, true);
    QString rejected;
    if (pictureCell.isEmpty())
        rejected = QStringLiteral("TK_PictrueEmpty");
    else if (entries.isEmpty())
        rejected = QStringLiteral("TK_NoJpgImage");
    else {
        QMutexLocker lock(&m_lock);
        if (m_personsHash.contains(number))
            rejected = QStringLiteral("TK_NUMBER_EXSIT");
    }
    if (!rejected.isEmpty()) {
        addRejectedRow(rowOf(person, entries, false, AppLanguageTr::translate(rejected.toUtf8().constData())));
        return;
    }
    const int index = acceptPerson(entries, libraryCell);
    QMutexLocker lock(&m_lock);
    personToAdd.push_back(person);
    m_genders.push_back(gender);
    m_personsHash.insert(number, index);
}

QStringList ImportNVRPersonInfoTask::personChecks(int index, const QString &entry, QString *found)
{
    ST_MSGNvrPersonIndex person;
    int gender = 0;
    {
        QMutexLocker lock(&m_lock);
        person = personToAdd.at(size_t(index));
        gender = m_genders.at(size_t(index));
    }
    QStringList keys;
    if (person.get_person_name().empty())
        keys << QStringLiteral("TK_NameEmpty");
    // The gender as read: 257 is no gender, although its low 8 bits are 1.
    if (gender != 1 && gender != 2)
        keys << QStringLiteral("TK_GenderInvalid");
    if (person.get_person_no().empty())
        keys << QStringLiteral("TK_NumberEmpty");
    if (!m_types.contains(QString::fromStdString(person.get_type_name())))
        keys << QStringLiteral("TK_TypeInvalid");
    if (person.get_lib_name().empty())
        keys << QStringLiteral("TK_GroupInvalid");
    const PersonSheet::PictureCheck check = PersonSheet::loadPicture(m_folder, entry, found);
    if (check != PersonSheet::PictureCheck::Ok)
        keys << QString::fromLatin1(PersonSheet::pictureCheckKey(check));
    return keys;
}

void ImportNVRPersonInfoTask::startAdder()
{
    if (!m_adder->isRunning())
        m_adder->start(QThread::InheritPriority);
}

void ImportNVRPersonInfoTask::stopAdder()
{
    m_adder->stop();
    m_adder->wait();
    m_adder->reset();
}

void ImportNVRPersonInfoTask::pictureUploaded(int index, const Upload &upload)
{
    std::string number;
    ST_NvrPersonInfo info;
    {
        QMutexLocker lock(&m_lock);
        const ST_MSGNvrPersonIndex &person = personToAdd.at(size_t(index));
        number = person.get_person_no();
        auto it = m_mapPersonsInfoList.find(number);
        if (it == m_mapPersonsInfoList.end()) {
            ST_NvrPersonInfo made;
            made.person = person;
            made.person.pictures.clear();
            it = m_mapPersonsInfoList.insert(number, made);
        }
        it->person.pictures.push_back(upload.remote.toStdString());
        it->entries.push_back(upload.entry.toStdString());
        info = it.value();
    }
    if (countUploaded(index) && !number.empty())
        m_adder->addPerson(m_deviceId, number, info);
}

void ImportNVRPersonInfoTask::slot_sendSuccessItem(const ST_NvrPersonInfo &p_nvrPersonInfo)
{
    restartTimeout();
    int index = -1;
    {
        QMutexLocker lock(&m_lock);
        index = m_personsHash.value(QString::fromStdString(p_nvrPersonInfo.person.get_person_no()), -1);
    }
    succeedPerson(index);
}

void ImportNVRPersonInfoTask::slot_sendFailItem(const QString &p_strRemark, const ST_NvrPersonInfo &p_nvrPersonInfo)
{
    int index = -1;
    {
        QMutexLocker lock(&m_lock);
        index = m_personsHash.value(QString::fromStdString(p_nvrPersonInfo.person.get_person_no()), -1);
    }
    failPerson(index, p_strRemark);
}

QList<QVariant> ImportNVRPersonInfoTask::resultHeader() const
{
    return PersonSheet::recorderResultHeader();
}

QList<QVariant> ImportNVRPersonInfoTask::rowOf(const ST_MSGNvrPersonIndex &person, const QStringList &pictures,
                                               bool ok, const QString &reason) const
{
    QStringList shown = pictures;
    shown.removeAll(QStringLiteral("0"));
    const QString begin = QString::fromStdString(person.get_valid_begin());
    const QString end = QString::fromStdString(person.get_valid_end());
    return {QString::fromStdString(person.get_person_name()),
            QString::number(int(person.get_gender())),
            QString::fromStdString(person.get_birthday()),
            QString::fromStdString(person.get_person_no()),
            QString::fromStdString(person.get_type_name()),
            QString::fromStdString(person.get_lib_name()),
            shown.join(QLatin1Char(';')),
            PersonSheet::validityText(begin.toStdString(), end.toStdString()),
            QString(), // the recorder keeps no remark
            PersonSheet::resultText(ok, reason)};
}

QList<QVariant> ImportNVRPersonInfoTask::resultRow(int index, bool ok, const QString &reason, bool) const
{
    QStringList pictures = m_people.at(index).entries;
    const auto it = m_mapPersonsInfoList.constFind(personToAdd.at(size_t(index)).get_person_no());
    if (ok && it != m_mapPersonsInfoList.constEnd()) {
        pictures.clear();
        for (const std::string &e : it->entries)
            pictures << QString::fromStdString(e);
    }
    return rowOf(personToAdd.at(size_t(index)), pictures, ok, reason);
}
