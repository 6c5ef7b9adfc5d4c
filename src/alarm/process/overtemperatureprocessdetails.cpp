#include "alarm/process/overtemperatureprocessdialog.h"

#include "clientlib/config/appconfigrecords.h"
#include "dm/devicetypetable.h"
#include "ui_overtemperatureprocessdialog.h"
#include "alarm/process/overtemperatureprocess_p.h"

#include "alarm/process/addovertmpreason.h"
#include "alarm/process/alarmtemperature.h"
#include "alarm/thermal/thermalovertemppicviewwidget.h"
#include "clientlib/alarm/alarmmetatypes.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/temperaturetext.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/alarm/alarmtypes.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/core/timeconvert.h"
#include "clientlib/device/daxclientdeviceparammanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/video/formplayer.h"
#include "clientlib/widgets/circlewidget.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"
#include "dm/userrecords.h"
#include "message/alarmmessages.h"
#include "message/telvarerrorcode.h"
#include "message/thermalmessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>

#include <type_traits>
#include <QtCore/QTimer>
#include <QtGui/QFontInfo>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <memory>

// The processing dialog's view of each kind of alarm: a server's, a device's or a
// channel's, and the temperature, comparison and without-mask alarms with the
// details asked of the server and their pictures.

// ---- server, device and channel alarms ----

void OverTemperatureProcessDialog::loadRealTimeInfo()
{
    TelvarAlarmMessage alarm;
    if (!getAlarmMeassage(alarm)) {
        qDebug() << "OverTemperatureProcessDialog::loadRealTimeInfo  failed";
        return;
    }
    // Names come from the server: escaped before they go into rich text.
    ui->labelAlarmInfo->setWordWrap(true);
    ui->labelAlarmInfo->setText(
            QStringLiteral("<p> %1 &nbsp;&nbsp; %2 <br></br><br></br> %3</p>")
                    .arg(overtempprocess::displayTime(alarm.get_alarm_time()).toHtmlEscaped(),
                         AppTranslationHelper::getStringAfterTranslation(alarm.get_device_name()).toHtmlEscaped(),
                         AppTranslationHelper::getStringAfterTranslation(
                                 AlarmTypes::getAlarmNameByCode(alarm.get_alarm_type_code()))
                                 .toHtmlEscaped()));
    ui->labelAlarmLogo->setPixmap(QPixmap(QStringLiteral(":/images/home/hdd/hddAlarm.png")));
    ui->textEditNote->setPlainText(AppLanguageTr::translate(QString::fromStdString(alarm.get_alarm_note())));
    updateNotePlusEnabled();
    selectByData(ui->comboBoxAlarm, alarm.get_rank_code(), true);
}

bool OverTemperatureProcessDialog::isThermalChannel(const QString &uid, int deviceTypeCode)
{
    if (const TelvarDevice *device = SessionDevices::getDevicesByUid(uid.toStdString()))
        return DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::Thermal);
    if (const TelvarChannel *channel = SessionDevices::getChannelByUid(uid))
        return DeviceTypeTable::has(channel->get_channel_type_id(), DeviceCap::Thermal)
               || DeviceTypeTable::has(deviceTypeCode, DeviceCap::Thermal);
    return false;
}

void OverTemperatureProcessDialog::loadChannelInfo()
{
    TelvarAlarmMessage alarm;
    if (!getAlarmMeassage(alarm)) {
        qDebug() << "OverTemperatureProcessDialog::loadChannelInfo  failed";
        return;
    }
    const QString time = overtempprocess::displayTime(alarm.get_alarm_time());
    const QString device = AppTranslationHelper::getStringAfterTranslation(alarm.get_device_name());
    const QString alarmName = AppTranslationHelper::getStringAfterTranslation(
            AlarmTypes::getAlarmNameByCode(alarm.get_alarm_type_code()));
    const QString titleLine = time + QStringLiteral("  ") + device + QStringLiteral("  (") + alarmName + QLatin1Char(')');
    const QString uid = QString::fromStdString(alarm.get_uid());
    const bool thermal = isThermalChannel(uid, alarm.get_device_type_code()) && overtempprocess::isThermalAlarmCode(alarm.get_alarm_type_code());
    // Lines of an earlier alarm never stay: each alarm shows its own or none.
    ui->labelVideoTitle->hide();
    ui->labelJump->hide();
    ui->labelVideoTitle_2->hide();
    m_viewPicButton->hide();
    if (thermal) {
        if (alarm.get_presetid() != telvar::kUnsetInt) {
            // The area's name is the device's: plain text.
            ui->labelVideoTitle->setTextFormat(Qt::PlainText);
            ui->labelVideoTitle->setText(AppLanguageTr::translate("TK_Preset") + QStringLiteral(": ")
                                         + QString::number(alarm.get_presetid()) + QStringLiteral("  ")
                                         + AppLanguageTr::translate("TK_AlarmArea") + QStringLiteral(": ")
                                         + QString::fromStdString(alarm.get_area_name()) + QStringLiteral("  "));
            ui->labelVideoTitle_2->setText(
                    AppLanguageTr::translate("TK_AlarmTemp") + QStringLiteral(": ")
                    + QString::number(alarm.get_temperature_threshold(), 'f', 1) + QStringLiteral("  ")
                    + AppLanguageTr::translate("TK_MaxTemp") + QStringLiteral(": ")
                    + QString::number(alarm.get_max_temperature(), 'f', 1) + QStringLiteral("  ")
                    + AppLanguageTr::translate("TK_MinTemp") + QStringLiteral(": ")
                    + QString::number(alarm.get_min_temperature(), 'f', 1));
            ui->labelJump->setText(QStringLiteral("<u>(") + AppLanguageTr::translate("TK_JumpToPreset")
                                   + QStringLiteral(")</u>"));
            ui->labelJump->setStyleSheet(QStringLiteral("color: #41A0FF;"));
            ui->labelVideoTitle->show();
            ui->labelJump->show();
            ui->labelVideoTitle_2->show();
        }
        const QDateTime at = QDateTime::fromString(QString::fromStdString(alarm.get_alarm_time()), QLatin1String(overtempprocess::kTimeFormat));
        m_snapChannel = uid;
        m_snapStart = QString::fromStdString(alarm.get_alarm_time());
        m_snapEnd = at.addSecs(20).toString(QLatin1String(overtempprocess::kTimeFormat));
        m_viewPicButton->show();
        m_viewPicButton->raise();
    }
    ui->labelTimeTitle->setText(titleLine);
    ui->textEditNote->setPlainText(AppLanguageTr::translate(QString::fromStdString(alarm.get_alarm_note())));
    updateNotePlusEnabled();
    selectByData(ui->comboBoxAlarm, alarm.get_rank_code(), false);

    if (uid.trimmed().isEmpty()) {
        qDebug() << "Uid is empty!";
        return;
    }
    const TelvarChannel *channel = SessionDevices::getChannelByUid(uid);
    if (!channel) {
        qDebug() << "pChannel is NULL!";
        return;
    }
    unsigned long t = 0;
    TimeConvert::getInstance()->getLongTime(
            t, QDateTime::fromString(QString::fromStdString(alarm.get_alarm_time()), QLatin1String(overtempprocess::kTimeFormat)));
    QDateTime start, end;
    TimeConvert::getInstance()->getStructTime(t - 15, start);
    TimeConvert::getInstance()->getStructTime(t + 15, end);
    const QString startText = start.toString(QLatin1String(overtempprocess::kTimeFormat));
    // The stream of the players' setting, as the alarm pages' clip player:
    // adaptive plays the main stream here.
    const int stream = AppConfigHelper::instance()->getLoginConfig().DefaultStream == 2 ? 2 : 1;
    Q_EMIT playWndVideo(1, channel->get_id(), isRealAlarm() ? 32 : 16, startText, startText,
                        end.toString(QLatin1String(overtempprocess::kTimeFormat)), stream);
}

void OverTemperatureProcessDialog::slotClickedViewPic()
{
    if (!m_snapViewer)
        return;
    if (m_snapViewer->isHidden()) {
        TelvarGetThermalSnapRequestMessage request;
        request.channel_uids = {m_snapChannel.toStdString()};
        request.start_time = m_snapStart.toStdString();
        request.end_time = m_snapEnd.toStdString();
        m_snapViewer->loadSnapPictures(request);
        m_snapViewer->move(mapToGlobal(QPoint(width(), 0)));
    } else {
        m_snapViewer->close();
    }
}

bool OverTemperatureProcessDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->labelJump && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        TelvarAlarmMessage alarm;
        if (!getAlarmMeassage(alarm)) {
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NotSupport"), this, 2, 0);
        } else if (const TelvarChannel *channel =
                           SessionDevices::getChannelByUid(QString::fromStdString(alarm.get_uid()))) {
            // The camera turns; nothing waits for its answer.
            m_ptz.setChannelUId(alarm.get_uid());
            m_ptz.setDmid(channel->get_device_id());
            m_ptz.setChannelId(channel->get_id());
            m_ptz.setAction(PtzGoToPreset);
            m_ptz.setPresetID(alarm.get_presetid());
            DAXClientDeviceParamManager::instance()->ctrlPTZAsync(&m_ptz);
        }
    }
    return ZNDialog::eventFilter(watched, event);
}

void OverTemperatureProcessDialog::selectByData(QComboBox *box, int data, bool last)
{
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i).toInt() == data) {
            box->setCurrentIndex(i);
            if (!last)
                return;
        }
    }
}

// ---- temperature, comparison and without-mask alarms ----

void OverTemperatureProcessDialog::loadTemperatureInfo()
{
    if (!m_snapTargets.isEmpty()) {
        m_curSnapTarget = m_snapTargets.first();
    } else {
        if (!m_curPayload.isValid()) {
            qDebug() << "OverTemperatureProcessDialog::loadTemperatureInfo no alarm";
            return;
        }
        const TelvarCompareNotifyMessage notice = m_curPayload.userType() == qMetaTypeId<TelvarCompareNotifyMessage>()
                ? m_curPayload.value<TelvarCompareNotifyMessage>()
                : TelvarCompareNotifyMessage();
        if (notice.get_snap_target().get_alarm_id() == telvar::kUnsetInt) {
            TelvarAlarmMessage alarm;
            if (!getAlarmMeassage(alarm)) {
                qDebug() << "OverTemperatureProcessDialog::loadTemperatureInfo no alarm record";
                return;
            }
            m_curSnapTarget.alarm_id = alarm.get_id();
            m_curSnapTarget.channel_uid = alarm.get_uid();
            ui->textEditNote->setPlainText(AppLanguageTr::translate(QString::fromStdString(alarm.get_alarm_note())));
            updateNotePlusEnabled();
        } else {
            m_curSnapTarget = notice.get_snap_target();
        }
    }
    getOverTemperatureInfo();
}

void OverTemperatureProcessDialog::getOverTemperatureInfo()
{
    TelvarGetOverTemperatureAlarmRequestMessage request;
    request.user_id = ClientSession::getCurUserId();
    request.alarm_id = m_curSnapTarget.get_alarm_id();
    request.page_no = 1;
    request.page_size = 1;
    askDetail<TelvarGetOverTemperatureAlarmResponseMessage>(
            request, [this](TelvarGetOverTemperatureAlarmResponseMessage &answer) {
                if (answer.get_records().empty()) {
                    qDebug() << "OverTemperatureProcessDialog::getOverTemperatureInfo no record";
                    return false;
                }
                m_overTempDetail = answer.get_records().front();
                if (m_overTempDetail.get_confirm_result() > 1 && m_reasonsVisible)
                    ui->comboBoxReason->show();
                fetchPictures(&OverTemperatureProcessDialog::downloadAlarmPictures);
                return true;
            });
}

template <typename Response, typename Request, typename Shown>
void OverTemperatureProcessDialog::askDetail(const Request &request, Shown shown)
{
    // The details of the alarm shown now: an answer for one shown before is dropped.
    ClientRequest::cancel(m_detailTicket);
    ++m_detailShown;
    m_detailTicket = ClientRequest::send<Response>(
            request, this,
            [this, shown](Response &answer) {
                m_detailTicket = 0;
                if (!shown(answer))
                    setTips(AppLanguageTr::translate("TK_GetFailed"), 3);
            },
            [this](const ClientRequestError &error) {
                m_detailTicket = 0;
                qDebug() << "OverTemperatureProcessDialog: the alarm's details failed" << error.code();
                setTips(AppLanguageTr::translate("TK_GetFailed"), 3);
            });
}

void OverTemperatureProcessDialog::fetchPictures(bool (OverTemperatureProcessDialog::*download)())
{
    // The pictures come from the analysis server, which the session looks up
    // once; meanwhile another alarm may have been shown.
    const quint64 shown = m_detailShown;
    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [this, shown, download] {
        if (shown == m_detailShown && !(this->*download)())
            setTips(AppLanguageTr::translate("TK_DownloadFailed"), 3);
    });
}

void OverTemperatureProcessDialog::loadComparisonInfo()
{
    TelvarAlarmMessage alarm;
    if (!getAlarmMeassage(alarm)) {
        qDebug() << "OverTemperatureProcessDialog::loadComparisonInfo  failed";
        return;
    }
    ui->textEditNote->setPlainText(AppLanguageTr::translate(QString::fromStdString(alarm.get_alarm_note())));
    updateNotePlusEnabled();
    queryComparisonAlarm(alarm);
}

void OverTemperatureProcessDialog::queryComparisonAlarm(const TelvarAlarmMessage &alarm)
{
    TelvarGetCompareAlarmRequestMessage request;
    request.user_id = ClientSession::getCurUserId();
    request.alarm_id = alarm.get_id();
    request.attr1 = 1;
    request.page_no = 1;
    request.page_size = 1;
    askDetail<TelvarGetCompareAlarmResponseMessage>(request, [this](TelvarGetCompareAlarmResponseMessage &answer) {
        if (answer.get_records().empty())
            return false;
        m_compareDetail = answer.get_records().front();
        fetchPictures(&OverTemperatureProcessDialog::downloadAlarmPictures);
        return true;
    });
}

void OverTemperatureProcessDialog::loadMaskInfo()
{
    TelvarAlarmMessage alarm;
    if (!getAlarmMeassage(alarm)) {
        qDebug() << "OverTemperatureProcessDialog::loadMaskInfo  failed";
        return;
    }
    ui->textEditNote->setPlainText(AppLanguageTr::translate(QString::fromStdString(alarm.get_alarm_note())));
    updateNotePlusEnabled();
    queryMaskAlarm(alarm);
}

void OverTemperatureProcessDialog::queryMaskAlarm(const TelvarAlarmMessage &alarm)
{
    ST_MSGIntelligentRecAlarmReqInfo query;
    query.user_id = ClientSession::getCurUserId();
    query.alarm_id = alarm.get_id();
    query.page_no = 1;
    query.page_size = 100;
    TelvarGetIntelligentRecognitionAlarmARequestMessage request;
    request.setQueryInfo(query);
    askDetail<TelvarGetIntelligentRecognitionAlarmAResponseMessage>(
            request, [this](TelvarGetIntelligentRecognitionAlarmAResponseMessage &answer) {
                if (answer.get_records().empty())
                    return false;
                m_targetDetail = answer.get_records().front();
                fetchPictures(&OverTemperatureProcessDialog::downloadMaskAlarm);
                return true;
            });
}

namespace {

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

} // namespace

bool OverTemperatureProcessDialog::downloadAlarmPictures()
{
    const bool temperature = m_dialogType == 0;
    std::string serverUid;
    TelvarCompareResultPersonInfo *person;
    TelvarCompareResultSnapFaceInfo *snap;
    if (temperature) {
        serverUid = m_overTempDetail.get_server_uid();
        person = &m_overTempDetail.person;
        snap = &m_overTempDetail.snap;
    } else {
        serverUid = m_compareDetail.get_server_uid();
        person = &m_compareDetail.person;
        snap = &m_compareDetail.snap;
    }
    const bool havePerson = !person->get_face_url().empty() && person->get_person_id() > 0;
    const PicturePair pair = picturePair(snap->get_snap_url(), person->get_face_url(), havePerson);
    if (!havePerson)
        snap->similarity = 0.0f;
    snap->snap_url = pair.snapLocal.toStdString();
    person->face_url = pair.photoLocal.toStdString();

    const long handle = DAXClientAIAlarmManager::instance()->getIAUServerHandle(serverUid);
    if (handle <= 0) {
        setTips(AppLanguageTr::translate("TK_ConnectIAUFaile!") + QString::fromStdString(serverUid), 3);
        return false;
    }
    if (pair.files.isEmpty()) {
        setTemperatureCompareInfo();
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

bool OverTemperatureProcessDialog::downloadMaskAlarm()
{
    TelvarCompareResultArchiveInfo &archive = m_targetDetail.archive;
    const bool havePerson = !archive.get_picture_url().empty() && archive.get_id() > 0;
    if (!havePerson)
        qDebug() << "OverTemperatureProcessDialog::downloadMaskAlarm no person info find! ";
    const PicturePair pair = picturePair(m_targetDetail.get_target().get_picture_url(), archive.get_picture_url(),
                                         havePerson);
    m_targetDetail.target.picture_url = pair.snapLocal.toStdString();
    archive.picture_url = pair.photoLocal.toStdString();
    const long handle = DAXClientAIAlarmManager::instance()->getIAUServerHandle(m_targetDetail.get_server_uid());
    if (handle <= 0)
        return false;
    if (pair.files.isEmpty()) {
        setMaskCompareInfo();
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

void OverTemperatureProcessDialog::picturesEnded(const FileRequestError *error, bool snapFetched)
{
    m_pictures = 0;
    const bool pictures = m_dialogType == 0 || m_dialogType == 1;
    if (!error) {
        if (m_dialogType == 5)
            setMaskCompareInfo();
        else
            setTemperatureCompareInfo();
        return;
    }
    if (!pictures) {
        // A mask alarm draws what came; the tip says what did not.
        if (error->files().ok(0) || error->files().ok(1))
            setMaskCompareInfo();
        setTips(AppLanguageTr::translate("TK_DownloadFailed"), 3);
        return;
    }
    TelvarCompareResultSnapFaceInfo &snap = m_dialogType == 0 ? m_overTempDetail.snap : m_compareDetail.snap;
    const TelvarCompareResultPersonInfo &person = m_dialogType == 0 ? m_overTempDetail.person : m_compareDetail.person;
    if (snapFetched && error->files().code(0) == TelvarError::FileMissingOnServer) {
        // The server no longer has the snapshot: show the stand-in.
        snap.snap_url = overtempprocess::kNoPhoto.toStdString();
        Piclab *left = m_dialogType == 0 ? ui->widgetSrc : ui->widgetSrc_2;
        Piclab *right = m_dialogType == 0 ? ui->widgetDst : ui->widgetDst_2;
        left->setPicurl(overtempprocess::kNoPhoto);
        right->setPicurl(QString::fromStdString(person.get_face_url()));
    }
    // A snapshot shown by its stand-in needs no tip.
    if (snap.get_snap_url() != overtempprocess::kNoPhoto.toStdString())
        setTips(AppLanguageTr::translate("TK_DownloadFailed"), 3);
    setTemperatureCompareInfo();
}

void OverTemperatureProcessDialog::setLeftPicture(Piclab *left, const QString &picture, const std::string &channelUid)
{
    left->setType(1);
    left->setPicurl(picture);
    DAXClientPersonLibManager *ai = DAXClientPersonLibManager::instance();
    left->setSecondInfo(ai->getPersonGroupNameByChannelID(channelUid));
    // The names come from the strategies the session read last; when they
    // are read again the picture takes them, unless another alarm is shown.
    const quint64 shown = m_detailShown;
    ai->whenChannelLibrariesKnown(this, [this, left, channelUid, shown] {
        if (shown == m_detailShown)
            left->setSecondInfo(DAXClientPersonLibManager::instance()->getPersonGroupNameByChannelID(channelUid));
    });
    left->setThirdInfo(SessionDevices::getDevNameByChannelID(channelUid));
}

void OverTemperatureProcessDialog::setPersonBlock(Piclab *right, const QString &name, int gender, int groupId,
                                                  const QString &photo)
{
    right->setType(1);
    right->setTextAlignment(Qt::AlignRight);
    right->setPicurl(photo);
    if (name.isEmpty()) {
        right->setSecondInfo(AppLanguageTr::translate("TK_unregistered"));
        right->setThirdInfo(QString());
        right->setSecondToolTip(QString());
        return;
    }
    DAXClientPersonLibManager *ai = DAXClientPersonLibManager::instance();
    QString groupName, parentName;
    if (TelvarPersonGroup *group = ai->getPersonGroupByID(groupId)) {
        groupName = AppTranslationHelper::getStringAfterTranslation(group->get_group_name());
        const int parentId = group->get_parent_id();
        if (TelvarPersonGroup *parent = ai->getPersonGroupByID(parentId))
            parentName = AppTranslationHelper::getStringAfterTranslation(parent->get_group_name());
    }
    right->setSecondInfo(groupName == parentName || parentName.isEmpty() ? groupName
                                                                         : parentName + QLatin1Char('/') + groupName);
    right->setSecondToolTip(ai->getCompleteLibPath(groupId));
    const char *genderKey = gender == 1 ? "TK_Male" : gender == 2 ? "TK_female" : "TK_Unknown";
    right->setThirdInfo(name + QLatin1Char('/') + AppLanguageTr::translate(genderKey));
}

void OverTemperatureProcessDialog::setCircle(QWidget *circle, float similarity, const std::string &alarmTime, bool cap99)
{
    const QStringList parts = overtempprocess::displayTime(alarmTime).split(QLatin1Char(' '));
    const QString date = parts.size() == 2 ? parts.at(0) : QString();
    const QString time = parts.size() == 2 ? parts.at(1) : QString();
    int percent = int(similarity * 100);
    if (cap99 && percent >= 100)
        percent = 99;
    percent = qBound(0, percent, 100);
    static_cast<CircleWidget *>(circle)->setCircleInfo(percent, time, date, Qt::white, QColor(42, 43, 49),
                                                       QColor(42, 43, 49), Qt::transparent, Qt::cyan);
}

void OverTemperatureProcessDialog::setTemperatureCompareInfo()
{
    qDebug() << "setTemperatureCompareInfo";
    if (m_dialogType == 1) {
        const CompareAlarmRecord &d = m_compareDetail;
        const TelvarAlarmMessage &alarm = d.get_alarm();
        setLeftPicture(ui->widgetSrc_2, QString::fromStdString(d.get_snap().get_snap_url()), alarm.get_uid());
        // An alarm not processed yet has no rank: the first stays proposed,
        // so a confirm never sends none.
        const int rank = ui->comboBoxComPare->findData(alarm.get_rank_code());
        ui->comboBoxComPare->setCurrentIndex(rank >= 0 ? rank : qMin(0, ui->comboBoxComPare->count() - 1));
        setPersonBlock(ui->widgetDst_2, QString::fromStdString(d.get_person().get_name()), d.get_person().get_gender(),
                       d.get_person().get_group_id(), QString::fromStdString(d.get_person().get_face_url()));
        setCircle(ui->widgetCircle_2, d.get_snap().get_similarity(), alarm.get_alarm_time(), false);
        return;
    }
    if (m_dialogType != 0)
        return;
    const OverTemperatureAlarmRecord &d = m_overTempDetail;
    const TelvarAlarmMessage &alarm = d.get_alarm();
    if (alarm.get_alarm_status() == 2) {
        ui->lineEditTemerature->setText(TemperatureText::format(d.get_actual_temperature(), false, true));
        ui->comboBoxConfirm->setCurrentIndex(ui->comboBoxConfirm->findData(d.get_confirm_result()));
        const int reason = ui->comboBoxReason->findData(d.get_reason_id());
        ui->comboBoxReason->setCurrentIndex(reason);
        const bool showReason = m_reasonsVisible && ui->comboBoxConfirm->currentIndex() == 1;
        ui->comboBoxReason->setVisible(showReason);
        ui->labelTempertureReson->setVisible(showReason);
        ui->textEditNote->setPlainText(AppLanguageTr::translate(QString::fromStdString(alarm.get_alarm_note())));
        updateNotePlusEnabled();
        ui->pushButtonCancel->setText(AppLanguageTr::translate("TK_Close"));
    } else {
        ui->lineEditTemerature->setText(TemperatureText::format(d.get_snap().get_temperature(), false, true));
        ui->comboBoxConfirm->setCurrentIndex(1);
        ui->comboBoxReason->setCurrentIndex(0);
        ui->comboBoxReason->setVisible(m_reasonsVisible);
        ui->labelTempertureReson->setVisible(m_reasonsVisible);
        ui->textEditNote->clear();
        ui->textEditNote->setEnabled(true);
        ui->pushButtonCancel->setText(AppLanguageTr::translate("TK_Cancel"));
    }
    setProcessedReadOnly(alarm.get_alarm_status() == 2);
    setLeftPicture(ui->widgetSrc, QString::fromStdString(d.get_snap().get_snap_url()), m_curSnapTarget.get_channel_uid());
    setPersonBlock(ui->widgetDst, QString::fromStdString(d.get_person().get_name()), d.get_person().get_gender(),
                   d.get_person().get_group_id(), QString::fromStdString(d.get_person().get_face_url()));
    ui->label->setText(QStringLiteral("<span style=\"color:red\">%1</span>")
                               .arg(TemperatureText::format(d.get_snap().get_temperature(), true, true)
                                            .toHtmlEscaped()));
    setCircle(ui->widgetCircle, d.get_snap().get_similarity(), alarm.get_alarm_time(), true);
}

void OverTemperatureProcessDialog::setMaskCompareInfo()
{
    const TargetCompareAlarmRecord &d = m_targetDetail;
    const TelvarAlarmMessage &alarm = d.get_alarm();
    setLeftPicture(ui->widgetSrc_2, QString::fromStdString(d.get_target().get_picture_url()), alarm.get_uid());
    setProcessedReadOnly(alarm.get_alarm_status() == 2);
    selectByData(ui->comboBoxAlarm, alarm.get_rank_code(), true);
    setPersonBlock(ui->widgetDst_2, QString::fromStdString(d.get_archive().get_name()), d.get_archive().get_attr1(),
                   d.get_archive().get_group_id(), QString::fromStdString(d.get_archive().get_picture_url()));
    setCircle(ui->widgetCircle_2, d.get_target().get_similarity(), alarm.get_alarm_time(), true);
}
