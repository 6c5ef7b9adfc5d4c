#include "alarm/process/alarmmatchpane.h"

#include "alarm/process/overtemperatureprocess_p.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/config/temperaturetext.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/widgets/circlewidget.h"
#include "clientlib/widgets/piclab.h"
#include "message/alarmmessages.h"
#include "message/telvarerrorcode.h"

#include <QtCore/QDebug>
#include <QtWidgets/QLabel>

namespace alarmmatchpane {

// One transfer of a snapshot and a person photo. Local paths stay inside the
// picture cache; a server path that would lead out of it is not fetched.
struct PicturePair
{
    QList<FileTask::File> files;
    QString snapLocal;
    QString photoLocal;
};

PicturePair picturePair(const std::string &snap, const std::string &photo, bool havePerson)
{
    PicturePair pair;
    const QString snapRemote = QString::fromStdString(snap);
    pair.snapLocal = SnapCache::localPath(snapRemote);
    if (pair.snapLocal.isEmpty())
        pair.snapLocal = overtempprocess::kNoPhoto;
    else
        pair.files.append(FileTask::File{pair.snapLocal, snapRemote});
    const QString photoRemote = QString::fromStdString(photo);
    pair.photoLocal = havePerson ? SnapCache::localPath(photoRemote) : QString();
    if (pair.photoLocal.isEmpty())
        pair.photoLocal = overtempprocess::kNoData;
    else
        pair.files.append(FileTask::File{pair.photoLocal, photoRemote});
    return pair;
}

void setCircle(CircleWidget *circle, float similarity, const std::string &alarmTime, bool cap99)
{
    const QStringList parts = overtempprocess::displayTime(alarmTime).split(QLatin1Char(' '));
    const QString date = parts.size() == 2 ? parts.at(0) : QString();
    const QString time = parts.size() == 2 ? parts.at(1) : QString();
    int percent = int(similarity * 100);
    if (cap99 && percent >= 100)
        percent = 99;
    percent = qBound(0, percent, 100);
    circle->setCircleInfo(percent, time, date, Qt::white, QColor(42, 43, 49), QColor(42, 43, 49), Qt::transparent,
                          Qt::cyan);
}

} // namespace alarmmatchpane

using namespace alarmmatchpane;

AlarmMatchPane::AlarmMatchPane(const Widgets &temperaturePage, const Widgets &matchPage, QObject *parent)
    : QObject(parent), m_temperaturePage(temperaturePage), m_matchPage(matchPage)
{
}

bool AlarmMatchPane::isAsking() const
{
    return ClientRequest::pendingCount(this) > 0;
}

void AlarmMatchPane::drop()
{
    ClientRequest::cancel(m_detailTicket);
    m_detailTicket = 0;
    FileRequest::cancel(m_pictures);
    m_pictures = 0;
}

void AlarmMatchPane::askTemperature(const TelvarSnapTargetSource &target)
{
    m_target = target;
    TelvarGetOverTemperatureAlarmRequestMessage request;
    request.user_id = ClientSession::getCurUserId();
    request.alarm_id = target.get_alarm_id();
    request.page_no = 1;
    request.page_size = 1;
    askDetail<TelvarGetOverTemperatureAlarmResponseMessage>(
            Temperature, request, [this](TelvarGetOverTemperatureAlarmResponseMessage &answer) {
                if (answer.get_records().empty()) {
                    qDebug() << "AlarmMatchPane: no over-temperature record";
                    return false;
                }
                m_overTemp = answer.get_records().front();
                Q_EMIT temperatureDetailsCame(m_overTemp);
                fetchPictures(&AlarmMatchPane::downloadPersonPictures);
                return true;
            });
}

void AlarmMatchPane::askComparison(int alarmId)
{
    TelvarGetCompareAlarmRequestMessage request;
    request.user_id = ClientSession::getCurUserId();
    request.alarm_id = alarmId;
    request.attr1 = 1;
    request.page_no = 1;
    request.page_size = 1;
    askDetail<TelvarGetCompareAlarmResponseMessage>(Comparison, request,
                                                    [this](TelvarGetCompareAlarmResponseMessage &answer) {
                                                        if (answer.get_records().empty())
                                                            return false;
                                                        m_compare = answer.get_records().front();
                                                        fetchPictures(&AlarmMatchPane::downloadPersonPictures);
                                                        return true;
                                                    });
}

void AlarmMatchPane::askMask(int alarmId)
{
    ST_MSGIntelligentRecAlarmReqInfo query;
    query.user_id = ClientSession::getCurUserId();
    query.alarm_id = alarmId;
    query.page_no = 1;
    query.page_size = 100;
    TelvarGetIntelligentRecognitionAlarmARequestMessage request;
    request.setQueryInfo(query);
    askDetail<TelvarGetIntelligentRecognitionAlarmAResponseMessage>(
            Mask, request, [this](TelvarGetIntelligentRecognitionAlarmAResponseMessage &answer) {
                if (answer.get_records().empty())
                    return false;
                m_mask = answer.get_records().front();
                fetchPictures(&AlarmMatchPane::downloadMaskPictures);
                return true;
            });
}

template <typename Response, typename Request, typename Shown>
void AlarmMatchPane::askDetail(Kind kind, const Request &request, Shown shown)
{
    // The details of the alarm asked now: an answer for one asked before is dropped.
    ClientRequest::cancel(m_detailTicket);
    m_kind = kind;
    ++m_asked;
    m_detailTicket = ClientRequest::send<Response>(
            request, this,
            [this, shown](Response &answer) {
                m_detailTicket = 0;
                if (!shown(answer))
                    Q_EMIT tip(AppLanguageTr::translate("TK_GetFailed"), 3);
            },
            [this](const ClientRequestError &error) {
                m_detailTicket = 0;
                qDebug() << "AlarmMatchPane: the alarm's details failed" << error.code();
                Q_EMIT tip(AppLanguageTr::translate("TK_GetFailed"), 3);
            });
}

void AlarmMatchPane::fetchPictures(bool (AlarmMatchPane::*download)())
{
    // The pictures come from the analysis server, which the session looks up
    // once; meanwhile another alarm may have been asked for.
    const quint64 asked = m_asked;
    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [this, asked, download] {
        if (asked == m_asked && !(this->*download)())
            Q_EMIT tip(AppLanguageTr::translate("TK_DownloadFailed"), 3);
    });
}

bool AlarmMatchPane::downloadPersonPictures()
{
    const bool temperature = m_kind == Temperature;
    const std::string serverUid = temperature ? m_overTemp.get_server_uid() : m_compare.get_server_uid();
    TelvarCompareResultPersonInfo *person = temperature ? &m_overTemp.person : &m_compare.person;
    TelvarCompareResultSnapFaceInfo *snap = temperature ? &m_overTemp.snap : &m_compare.snap;
    const bool havePerson = !person->get_face_url().empty() && person->get_person_id() > 0;
    const PicturePair pair = picturePair(snap->get_snap_url(), person->get_face_url(), havePerson);
    if (!havePerson)
        snap->similarity = 0.0f;
    snap->snap_url = pair.snapLocal.toStdString();
    person->face_url = pair.photoLocal.toStdString();

    const long handle = DAXClientAIAlarmManager::instance()->getIAUServerHandle(serverUid);
    if (handle <= 0) {
        Q_EMIT tip(AppLanguageTr::translate("TK_ConnectIAUFaile!") + QString::fromStdString(serverUid), 3);
        return false;
    }
    if (pair.files.isEmpty()) {
        showPersonMatch();
        return true;
    }
    FileTask task;
    task.files = pair.files;
    task.clientHandle = int(handle);
    const bool snapFetched = pair.snapLocal != overtempprocess::kNoPhoto;
    FileRequest::cancel(m_pictures);
    m_pictures = FileRequest::download(
            task, this, [this, snapFetched] { picturesEnded(nullptr, snapFetched); },
            [this, snapFetched](const FileRequestError &error) { picturesEnded(&error, snapFetched); });
    return true;
}

bool AlarmMatchPane::downloadMaskPictures()
{
    TelvarCompareResultArchiveInfo &archive = m_mask.archive;
    const bool havePerson = !archive.get_picture_url().empty() && archive.get_id() > 0;
    if (!havePerson)
        qDebug() << "AlarmMatchPane: the without-mask alarm names no person";
    const PicturePair pair = picturePair(m_mask.get_target().get_picture_url(), archive.get_picture_url(), havePerson);
    m_mask.target.picture_url = pair.snapLocal.toStdString();
    archive.picture_url = pair.photoLocal.toStdString();
    const long handle = DAXClientAIAlarmManager::instance()->getIAUServerHandle(m_mask.get_server_uid());
    if (handle <= 0)
        return false;
    if (pair.files.isEmpty()) {
        showMaskMatch();
        return true;
    }
    FileTask task;
    task.files = pair.files;
    task.clientHandle = int(handle);
    FileRequest::cancel(m_pictures);
    m_pictures = FileRequest::download(
            task, this, [this] { picturesEnded(nullptr, true); },
            [this](const FileRequestError &error) { picturesEnded(&error, true); });
    return true;
}

void AlarmMatchPane::picturesEnded(const FileRequestError *error, bool snapFetched)
{
    m_pictures = 0;
    if (!error) {
        if (m_kind == Mask)
            showMaskMatch();
        else
            showPersonMatch();
        return;
    }
    if (m_kind == Mask) {
        // A mask alarm draws what came; the tip says what did not.
        if (error->files().ok(0) || error->files().ok(1))
            showMaskMatch();
        Q_EMIT tip(AppLanguageTr::translate("TK_DownloadFailed"), 3);
        return;
    }
    const bool temperature = m_kind == Temperature;
    TelvarCompareResultSnapFaceInfo &snap = temperature ? m_overTemp.snap : m_compare.snap;
    const TelvarCompareResultPersonInfo &person = temperature ? m_overTemp.person : m_compare.person;
    if (snapFetched && error->files().code(0) == TelvarError::FileMissingOnServer) {
        // The server no longer has the snapshot: show the stand-in.
        snap.snap_url = overtempprocess::kNoPhoto.toStdString();
        const Widgets &page = temperature ? m_temperaturePage : m_matchPage;
        page.snapshot->setPicurl(overtempprocess::kNoPhoto);
        page.person->setPicurl(QString::fromStdString(person.get_face_url()));
    }
    // A snapshot shown by its stand-in needs no tip.
    if (snap.get_snap_url() != overtempprocess::kNoPhoto.toStdString())
        Q_EMIT tip(AppLanguageTr::translate("TK_DownloadFailed"), 3);
    showPersonMatch();
}

void AlarmMatchPane::setSnapshot(Piclab *snapshot, const QString &picture, const std::string &channelUid)
{
    snapshot->setType(1);
    snapshot->setPicurl(picture);
    DAXClientPersonLibManager *ai = DAXClientPersonLibManager::instance();
    snapshot->setSecondInfo(ai->getPersonGroupNameByChannelID(channelUid));
    // The names come from the strategies the session read last; when they
    // are read again the picture takes them, unless another alarm is asked.
    const quint64 asked = m_asked;
    ai->whenChannelLibrariesKnown(this, [this, snapshot, channelUid, asked] {
        if (asked == m_asked)
            snapshot->setSecondInfo(DAXClientPersonLibManager::instance()->getPersonGroupNameByChannelID(channelUid));
    });
    snapshot->setThirdInfo(SessionDevices::getDevNameByChannelID(channelUid));
}

void AlarmMatchPane::setPerson(Piclab *person, const QString &name, int gender, int groupId, const QString &photo)
{
    person->setType(1);
    person->setTextAlignment(Qt::AlignRight);
    person->setPicurl(photo);
    if (name.isEmpty()) {
        person->setSecondInfo(AppLanguageTr::translate("TK_unregistered"));
        person->setThirdInfo(QString());
        person->setSecondToolTip(QString());
        return;
    }
    DAXClientPersonLibManager *ai = DAXClientPersonLibManager::instance();
    QString groupName, parentName;
    if (TelvarPersonGroup *group = ai->getPersonGroupByID(groupId)) {
        groupName = AppTranslationHelper::getStringAfterTranslation(group->get_group_name());
        if (TelvarPersonGroup *parent = ai->getPersonGroupByID(group->get_parent_id()))
            parentName = AppTranslationHelper::getStringAfterTranslation(parent->get_group_name());
    }
    person->setSecondInfo(groupName == parentName || parentName.isEmpty() ? groupName
                                                                          : parentName + QLatin1Char('/') + groupName);
    person->setSecondToolTip(ai->getCompleteLibPath(groupId));
    const char *genderKey = gender == 1 ? "TK_Male" : gender == 2 ? "TK_female" : "TK_Unknown";
    person->setThirdInfo(name + QLatin1Char('/') + AppLanguageTr::translate(genderKey));
}

void AlarmMatchPane::showPersonMatch()
{
    const bool temperature = m_kind == Temperature;
    const PersonAlarmRecord &d = temperature ? static_cast<const PersonAlarmRecord &>(m_overTemp) : m_compare;
    const TelvarAlarmMessage &alarm = d.get_alarm();
    const Widgets &page = temperature ? m_temperaturePage : m_matchPage;
    setSnapshot(page.snapshot, QString::fromStdString(d.get_snap().get_snap_url()),
                temperature ? m_target.get_channel_uid() : alarm.get_uid());
    setPerson(page.person, QString::fromStdString(d.get_person().get_name()), d.get_person().get_gender(),
              d.get_person().get_group_id(), QString::fromStdString(d.get_person().get_face_url()));
    setCircle(page.circle, d.get_snap().get_similarity(), alarm.get_alarm_time(), temperature);
    if (!temperature) {
        Q_EMIT comparisonShown(alarm);
        return;
    }
    page.temperature->setText(QStringLiteral("<span style=\"color:red\">%1</span>")
                                      .arg(TemperatureText::format(d.get_snap().get_temperature(), true, true)
                                                   .toHtmlEscaped()));
    Q_EMIT temperatureShown(m_overTemp);
}

void AlarmMatchPane::showMaskMatch()
{
    const TelvarAlarmMessage &alarm = m_mask.get_alarm();
    setSnapshot(m_matchPage.snapshot, QString::fromStdString(m_mask.get_target().get_picture_url()), alarm.get_uid());
    setPerson(m_matchPage.person, QString::fromStdString(m_mask.get_archive().get_name()),
              m_mask.get_archive().get_attr1(), m_mask.get_archive().get_group_id(),
              QString::fromStdString(m_mask.get_archive().get_picture_url()));
    setCircle(m_matchPage.circle, m_mask.get_target().get_similarity(), alarm.get_alarm_time(), true);
    Q_EMIT maskShown(alarm);
}
