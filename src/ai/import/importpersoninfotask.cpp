#include "ai/import/importpersoninfotask.h"

#include "ai/kit/personsheet.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/ai/daxclientpersonimportmanager.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "message/aiimportmessages.h"
#include "message/aimessages.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QFileInfo>

namespace {
constexpr int kMaxAddedTypes = 100;
}

ImportPersonInfoTask::ImportPersonInfoTask(QObject *parent) : ImportPersonTaskBase(parent)
{
    m_pObjAddPersonInfoThread = new AddPersonInfoThread;
    connect(m_pObjAddPersonInfoThread, &AddPersonInfoThread::sendSuccessItem, this,
            &ImportPersonInfoTask::slot_sendSuccessItem);
    connect(m_pObjAddPersonInfoThread, &AddPersonInfoThread::sendFailItem, this,
            &ImportPersonInfoTask::slot_sendFailItem);
}

ImportPersonInfoTask::~ImportPersonInfoTask()
{
    requestInterruption();
    wait();
    m_pObjAddPersonInfoThread->stop();
    m_pObjAddPersonInfoThread->wait();
    delete m_pObjAddPersonInfoThread;
}

void ImportPersonInfoTask::loadReferenceData()
{
    m_types.clear();
    TelvarGetArchiveTypeRequestMessage request;
    request.kind = 1;
    request.user_id = ClientSession::getCurUserId();
    TelvarGetArchiveTypeResponseMessage response;
    if (DAXClientPersonLibManager::instance()->getNvrArchiveType(request, response)) {
        for (const TelvarPersonType &t : response.get_types())
            m_types.insert(t.get_id(), AppTranslationHelper::getStringAfterTranslation(t.get_type_name()));
    } else {
        qDebug() << "ImportPersonInfoTask::getPersonType  fail "
                 << DAXClientPersonLibManager::instance()->getLastErrorString();
    }
    m_libraries.clear();
    m_groups.clear();
    if (DAXClientPersonImportManager::instance()->fetchPersonGroups(m_groups)) {
        for (const TelvarPersonGroup &g : m_groups)
            m_libraries.insert(g.get_id(), AppTranslationHelper::getStringAfterTranslation(g.get_group_name()));
    }
    m_topLibrary = DAXClientPersonImportManager::getRootName(m_groups);
}

bool ImportPersonInfoTask::readSheetAndHeader(ExcelRow *header)
{
    if (!readSheet(header))
        return false;
    if (header->size() > 4)
        parseTypeHeader(PersonSheet::cellText(*header, 4));
    return true;
}

void ImportPersonInfoTask::parseTypeHeader(const QString &text)
{
    m_headerCodes.clear();
    const QList<PersonSheet::TypeHeaderEntry> entries = PersonSheet::typeHeaderEntries(text);
    if (entries.isEmpty())
        return;
    DAXClientPersonLibManager *manager = DAXClientPersonLibManager::instance();
    TelvarGetPersonTypeRequestMessage request;
    request.user_id = ClientSession::getCurUserId();
    TelvarGetPersonTypeResponseMessage response;
    std::vector<TelvarPersonType> types;
    if (manager->getPersonType(request, response))
        types = response.get_types();
    else
        qDebug() << "ImportPersonInfoTask::getPersonType() getPersonType fail " << manager->getLastErrorString();
    int candidate = types.empty() ? 0 : types.back().get_id();
    for (const PersonSheet::TypeHeaderEntry &e : entries) {
        if (!types.empty() && (e.code == 1 || e.code == 2))
            continue;
        bool known = false;
        for (const TelvarPersonType &t : types) {
            const QString name = AppTranslationHelper::getStringAfterTranslation(t.get_type_name());
            if (t.get_id() == e.code && name == e.name) {
                known = true;
                break;
            }
            if (name == e.name) {
                m_headerCodes.insert(e.code, t.get_id());
                known = true;
                break;
            }
        }
        if (known || e.name.isEmpty())
            continue;
        ++candidate;
        addPersonType(e.name, candidate);
        if (candidate != e.code)
            m_headerCodes.insert(e.code, candidate);
    }
}

bool ImportPersonInfoTask::addPersonType(const QString &name, int &id)
{
    DAXClientPersonImportManager *manager = DAXClientPersonImportManager::instance();
    TelvarAddArchiveTypeRequestMessage request;
    request.setTypeName(name.toStdString());
    request.kind = 1;
    TelvarAddArchiveTypeResponseMessage response;
    if (!manager->addNvrArchiveType(request, response)) {
        qDebug() << "ImportPersonInfoTask::addPersonType() addPersonType fail,name:" << name
                 << manager->getLastErrorString();
        return false;
    }
    id = response.get_id();
    m_types.insert(id, name);
    QMetaObject::invokeMethod(DaxClient::instance(), [] { DAXClientPersonLibManager::instance()->refreshPersonTypes(); },
                              Qt::QueuedConnection);
    return true;
}

int ImportPersonInfoTask::getTypeID(const QString &name)
{
    for (auto it = m_types.constBegin(); it != m_types.constEnd(); ++it)
        if (it.value() == name)
            return it.key();
    if (m_addedTypes >= kMaxAddedTypes) {
        m_tooManyTypes = true;
        return 0;
    }
    int id = -1;
    addPersonType(name, id);
    if (++m_addedTypes >= kMaxAddedTypes && !m_tooManyTypes) {
        Q_EMIT errorInfo(AppLanguageTr::translate("TK_AddTypeIdCountTooMuch"), 3);
        m_tooManyTypes = true;
        return 0;
    }
    qDebug() << "ImportPersonInfoTask::getTypeID " << name << id;
    return id;
}

int ImportPersonInfoTask::resolveLibraryPath(const QString &path, const QString &separator)
{
    const QString key = separator + path;
    const auto cached = m_resolvedPaths.constFind(key);
    if (cached != m_resolvedPaths.constEnd())
        return cached.value();
    int id = -1;
    if (path == AppLanguageTr::translate("TK_DefaultLib")) {
        m_resolvedPaths.insert(key, m_topLibrary);
        return m_topLibrary;
    }
    // A library's own name stands for it where no other library has that
    // name ("Visitors" for "All staff/Visitors"); a shared name needs the path.
    if (!path.contains(separator)) {
        int named = -1;
        int matches = 0;
        for (const TelvarPersonGroup &g : m_groups) {
            if (AppTranslationHelper::getStringAfterTranslation(g.get_group_name()) == path.trimmed()) {
                named = g.get_id();
                ++matches;
            }
        }
        if (matches == 1) {
            m_resolvedPaths.insert(key, named);
            return named;
        }
    }
    const int result = DAXClientPersonImportManager::instance()->proLibGroupNameOrg(path, id, separator);
    if (result != 0) {
        id = -1;
    } else if (!m_libraries.contains(id)) {
        // A library made for this path: known from now on.
        m_libraries.insert(id, path.split(separator).last().trimmed());
        DAXClientPersonImportManager::instance()->fetchPersonGroups(m_groups);
    }
    m_resolvedPaths.insert(key, id);
    return id;
}

QString ImportPersonInfoTask::libraryPathName(int libraryId) const
{
    return DAXClientPersonImportManager::getComboNodeName(libraryId, m_topLibrary, m_groups, QStringLiteral("-"));
}

QString ImportPersonInfoTask::generatedNumber()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) + QLatin1Char('_')
           + QString::asprintf("%05d", ++m_generated);
}

bool ImportPersonInfoTask::readPictureFolder()
{
    const QStringList files =
            PersonSheet::listPictureFiles(m_folder, {QStringLiteral("*.jpg"), QStringLiteral("*.png")});
    qDebug() << "ImportPersonInfoTask::getPersonData  " << files.size() << m_folder;
    m_generated = 0;
    int valid = 0;
    QString defaultLibrary;
    if (m_targetLibrary <= 0 || m_targetLibrary == m_topLibrary)
        defaultLibrary = AppLanguageTr::translate("TK_DefaultLib");
    else
        defaultLibrary = libraryPathName(m_targetLibrary);
    for (const QString &file : files) {
        const QString path = m_folder + QLatin1Char('/') + file;
        const QStringList picture{AppLanguageTr::translate("/") + file};
        // Scaling only spares the upload: a picture that could not be scaled
        // (no backup folder, a read-only file) is imported as it is, and one
        // that cannot be read fails later with the reason of its upload.
        QString why;
        if (!PersonSheet::shrinkInPlace(path, true, &why))
            qDebug() << "ImportPersonInfoTask::imageScaling failed" << path << why;
        const PersonSheet::PictureName parsed = PersonSheet::parsePictureName(file);
        TelvarArchive person;
        person.name = parsed.name.toStdString();
        person.gender = parsed.gender;
        person.birthday = parsed.birthday.toStdString();
        QString error = parsed.errorKey;
        QString library = parsed.hasLibrary ? parsed.library : defaultLibrary;
        if (!parsed.hasLibrary && m_groups.empty())
            error = QStringLiteral("TK_NoExistDefaultLib");
        if (!error.isEmpty()) {
            person.certificate_no = parsed.number.toStdString();
            person.archive_type_code = 2;
            person.valid_time_begin = parsed.validBegin.toStdString();
            person.valid_time_end = parsed.validEnd.toStdString();
            addRejectedRow(rejectedRow(person, picture, AppLanguageTr::translate(error.toUtf8().constData()),
                                       library));
            continue;
        }
        const QString typeName = parsed.hasType ? parsed.typeName : AppLanguageTr::translate("TK_Student");
        const int typeId = getTypeID(typeName);
        if (typeId == 0)
            return true; // too many types added: reading stops, what was read stays
        const QString number = parsed.number.isEmpty() ? generatedNumber() : parsed.number;
        m_rows << ExcelRow{parsed.name, QString::number(parsed.gender), parsed.birthday, number,
                           QString::number(typeId), library, picture.first(),
                           AppLanguageTr::translate("TK_PermanentValidity"), QString()};
        emitReadProgress(files.size(), ++valid);
    }
    return true;
}

QList<QVariant> ImportPersonInfoTask::rejectedRow(const TelvarArchive &person, const QStringList &pictures,
                                                  const QString &reason, const QString &libraryText) const
{
    QStringList shown = pictures;
    shown.removeAll(QStringLiteral("0"));
    const QString begin = QString::fromStdString(person.get_valid_time_begin());
    const QString end = QString::fromStdString(person.get_valid_time_end());
    return {QString::fromStdString(person.get_name()),
            QString::number(person.get_gender()),
            QString::fromStdString(person.get_birthday()),
            QString::fromStdString(person.get_certificate_no()),
            m_types.value(person.get_archive_type_code()),
            libraryText,
            shown.join(QLatin1Char(';')),
            PersonSheet::validityText(begin.toStdString(), end.toStdString()),
            QString(),
            QString(),
            QString(),
            PersonSheet::resultText(false, reason)};
}

void ImportPersonInfoTask::organizePersonRow(const ExcelRow &row)
{
    if (row.size() < 7) {
        qDebug() << "ImportPersonInfoTask::organizePersonLine personLine col invalid";
        return;
    }
    TelvarArchive person;
    person.name = PersonSheet::cellText(row, 0).toStdString();
    person.gender = PersonSheet::cellInt(row, 1);
    person.birthday = PersonSheet::cellBirthday(row, 2).toStdString();
    // A birthday that is no date is the row's fault, said in its result.
    const bool badBirthday = person.birthday.empty() && !PersonSheet::cellText(row, 2).trimmed().isEmpty();
    const QString number = PersonSheet::cellText(row, 3);
    person.certificate_no = number.toStdString();
    person.certificate_type = 1;
    // Type: a code (of the header's list, if it names it) or a type name.
    const QString typeText = PersonSheet::cellText(row, 4);
    int type = typeText.toInt();
    if (m_headerCodes.contains(type))
        type = m_headerCodes.value(type);
    if (type < 1 && !m_tooManyTypes)
        type = getTypeID(typeText);
    person.archive_type_code = type;
    const QString separator = m_pictureFolderMode ? QStringLiteral("-") : QStringLiteral("/");
    const QString libraryText = PersonSheet::cellText(row, 5);
    person.archive_group_id = libraryText.isEmpty() ? -1 : resolveLibraryPath(libraryText, separator);
    const QPair<QString, QString> valid = PersonSheet::validity(row.size() > 7 ? PersonSheet::cellText(row, 7) : QString());
    person.valid_time_begin = valid.first.toStdString();
    person.valid_time_end = valid.second.toStdString();
    TelvarArchiveAccessInfo access;
    access.card_no = PersonSheet::cellText(row, 9).toStdString();
    access.password = PersonSheet::cellText(row, 10).toStdString();

    const QString pictureCell = PersonSheet::cellText(row, 6);
    const QStringList entries = m_pictureFolderMode ? QStringList{pictureCell}
                                                    : PersonSheet::pictureEntries(pictureCell, m_folder);
    QString rejected;
    if (pictureCell.isEmpty())
        rejected = QStringLiteral("TK_PictrueEmpty");
    else if (entries.isEmpty())
        rejected = QStringLiteral("TK_NoJpgOrPngImage");
    else {
        QMutexLocker lock(&m_lock);
        if (m_personsHash.contains(number))
            rejected = QStringLiteral("TK_NUMBER_EXSIT");
    }
    if (!rejected.isEmpty()) {
        addRejectedRow(rejectedRow(person, entries, AppLanguageTr::translate(rejected.toUtf8().constData()),
                                   QString()));
        return;
    }
    const int index = acceptPerson(entries, libraryText);
    QMutexLocker lock(&m_lock);
    if (badBirthday)
        m_badBirthdays.insert(index);
    personToAdd.push_back(person);
    m_access.push_back(access);
    m_personsHash.insert(number, index);
}

QStringList ImportPersonInfoTask::personChecks(int index, const QString &entry, QString *found)
{
    TelvarArchive person;
    bool badBirthday = false;
    {
        QMutexLocker lock(&m_lock);
        person = personToAdd.at(size_t(index));
        badBirthday = m_badBirthdays.contains(index);
    }
    QStringList keys;
    if (QString::fromStdString(person.get_name()).isEmpty())
        keys << QStringLiteral("TK_NameEmpty");
    if (person.get_gender() != 1 && person.get_gender() != 2)
        keys << QStringLiteral("TK_GenderInvalid");
    if (badBirthday)
        keys << QStringLiteral("TK_BirthdayInvalid");
    if (person.get_certificate_no().empty())
        keys << QStringLiteral("TK_NumberEmpty");
    if (!m_types.contains(person.get_archive_type_code()))
        keys << QStringLiteral("TK_TypeInvalid");
    if (!m_libraries.contains(person.get_archive_group_id()))
        keys << QStringLiteral("TK_GroupInvalid");
    const PersonSheet::PictureCheck check = PersonSheet::loadPicture(m_folder, entry, found);
    if (check != PersonSheet::PictureCheck::Ok)
        keys << QString::fromLatin1(PersonSheet::pictureCheckKey(check));
    return keys;
}

void ImportPersonInfoTask::startAdder()
{
    m_pObjAddPersonInfoThread->setTotalCount(totalCount());
    if (!m_pObjAddPersonInfoThread->isRunning())
        m_pObjAddPersonInfoThread->start(QThread::InheritPriority);
}

void ImportPersonInfoTask::stopAdder()
{
    m_pObjAddPersonInfoThread->setFailCount(failedCount());
    m_pObjAddPersonInfoThread->stop();
    m_pObjAddPersonInfoThread->wait();
    m_pObjAddPersonInfoThread->reset();
}

void ImportPersonInfoTask::countsChanged(int failed, int succeeded)
{
    m_pObjAddPersonInfoThread->setFailCount(failed);
    m_pObjAddPersonInfoThread->setSuccessCount(succeeded);
}

void ImportPersonInfoTask::pictureUploaded(int index, const Upload &upload)
{
    std::string number;
    TelvarArchiveInfo info;
    {
        QMutexLocker lock(&m_lock);
        const TelvarArchive &person = personToAdd.at(size_t(index));
        number = person.get_certificate_no();
        auto it = m_mapPersonsInfoList.find(number);
        if (it == m_mapPersonsInfoList.end()) {
            TelvarArchiveInfo made;
            made.archive = person;
            made.access = m_access.at(size_t(index));
            it = m_mapPersonsInfoList.insert(number, made);
        }
        it->faces.push_back(upload.remote.toStdString());
        info = it.value();
    }
    if (countUploaded(index) && !number.empty())
        m_pObjAddPersonInfoThread->addPerson(number, info);
}

void ImportPersonInfoTask::slot_sendSuccessItem(const TelvarArchiveList &p_archiveList)
{
    restartTimeout();
    for (const TelvarArchive &added : p_archiveList) {
        int index = -1;
        {
            QMutexLocker lock(&m_lock);
            index = m_personsHash.value(QString::fromStdString(added.get_certificate_no()), -1);
        }
        if (index < 0) {
            qDebug() << "m_personsHash No contains " << added.get_id();
            continue;
        }
        if (added.get_id() > 0)
            succeedPerson(index);
        else
            failPerson(index, DAXErrorCodeTranslator::getErrorString(added.get_id()));
    }
    qDebug() << "---------------ImportPersonInfoTask::slot_sendSuccessItem, size = " << p_archiveList.size()
             << " m_nPersonToAddSuccess = " << succeededCount();
}

void ImportPersonInfoTask::slot_sendFailItem(const QString &p_strRemark, const TelvarArchiveInfoList &p_archiveInfoList)
{
    for (const TelvarArchiveInfo &info : p_archiveInfoList) {
        int index = -1;
        {
            QMutexLocker lock(&m_lock);
            index = m_personsHash.value(QString::fromStdString(info.get_archive().get_certificate_no()), -1);
        }
        if (index < 0)
            qDebug() << "writeAddPersonsError fail";
        else
            failPerson(index, p_strRemark);
    }
}

QList<QVariant> ImportPersonInfoTask::resultHeader() const
{
    return PersonSheet::platformResultHeader(m_guardian);
}

QList<QVariant> ImportPersonInfoTask::resultRow(int index, bool ok, const QString &reason, bool checksFailed) const
{
    const TelvarArchive &person = personToAdd.at(size_t(index));
    const Person &p = m_people.at(index);
    QStringList shown = p.entries;
    shown.removeAll(QStringLiteral("0"));
    const QString begin = QString::fromStdString(person.get_valid_time_begin());
    const QString end = QString::fromStdString(person.get_valid_time_end());
    const QString library = checksFailed ? p.libraryText
                                         : DAXClientPersonImportManager::getComboNodeName(person.get_archive_group_id(),
                                                                                m_topLibrary, m_groups);
    return {QString::fromStdString(person.get_name()),
            QString::number(person.get_gender()),
            QString::fromStdString(person.get_birthday()),
            QString::fromStdString(person.get_certificate_no()),
            m_types.value(person.get_archive_type_code()),
            library,
            shown.join(QLatin1Char(';')),
            PersonSheet::validityText(begin.toStdString(), end.toStdString()),
            QString(),
            p.reachedUpload ? QString::fromStdString(m_access.at(size_t(index)).get_card_no()) : QString(),
            QString(),
            PersonSheet::resultText(ok, reason)};
}
