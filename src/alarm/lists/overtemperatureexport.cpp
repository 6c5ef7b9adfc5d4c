#include "alarm/lists/overtemperatureexport.h"

#include "alarm/lists/alarmcells.h"
#include "alarm/lists/alarmlistbase.h"
#include "alarm/lists/alarmpicturelist.h"
#include "clientlib/alarm/alarmstates.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/config/temperaturetext.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/excel/excelhelper.h"

#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

namespace {
// Pictures in the workbook, pixels (aspect ratio ignored).
const QSize kPictureSize(95, 100);
} // namespace

OverTemperatureExport::OverTemperatureExport(QWidget *owner)
    : QObject(owner), m_owner(owner), m_progress(new DevProgressDialog(owner))
{
    m_progress->hide();
}

OverTemperatureExport::~OverTemperatureExport() = default;

QString OverTemperatureExport::defaultFileName(const QString &folder)
{
    return QStringLiteral("%1/OverTemperatureAlarmExport_%2.xlsx")
            .arg(folder, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
}

bool OverTemperatureExport::start(const QString &path, const TelvarGetOverTemperatureAlarmRequestMessage &request)
{
    cancel();
    const QFileInfo target(path);
    if (path.isEmpty() || !QFileInfo(target.absolutePath()).isWritable()
        || (target.exists() && !target.isWritable())) {
        finish(false, AppLanguageTr::translate("TK_SeleteFileOpenFaile"));
        return false;
    }
    m_running = true;
    m_path = path;
    m_request = request;
    askPage(1);
    return true;
}

void OverTemperatureExport::askPage(int page)
{
    TelvarGetOverTemperatureAlarmRequestMessage pageRequest = m_request;
    pageRequest.set_page_no(page);
    pageRequest.set_page_size(kPageSize);
    // Pages are asked one after another, each once the one before is answered.
    m_pageTicket = ClientRequest::send<TelvarGetOverTemperatureAlarmResponseMessage>(
            pageRequest, this,
            [this, page](TelvarGetOverTemperatureAlarmResponseMessage &response) {
                m_pageTicket = 0;
                if (page == 1) {
                    if (response.get_page_count() <= 0 || response.get_total_count() <= 0) {
                        finish(false, AppLanguageTr::translate("TK_NoRecords"));
                        return;
                    }
                    m_total = response.get_total_count();
                    m_pageCount = response.get_page_count();
                    m_progress->showAddProcessBar(0, m_total);
                }
                queuePictures(response.get_records());
                if (page < m_pageCount) {
                    askPage(page + 1);
                    return;
                }
                m_allAsked = true;
                checkCompletion();
            },
            [this](const ClientRequestError &error) {
                m_pageTicket = 0;
                // A page missing would leave a workbook silently short.
                finish(false, AppLanguageTr::translate("TK_GetFailed") + error.text());
            });
}

void OverTemperatureExport::queuePictures(const std::vector<OverTemperatureAlarmRecord> &records)
{
    DAXClientAIAlarmManager *ai = DAXClientAIAlarmManager::instance();
    for (const OverTemperatureAlarmRecord &record : records) {
        OverTemperatureAlarmRecord copy = record;
        FileTask task;
        const QString snapLocal = SnapCache::localPath(QString::fromStdString(record.get_snap().get_snap_url()));
        task.files << FileTask::File{snapLocal, QString::fromStdString(record.get_snap().get_snap_url())};
        copy.snap.snap_url = snapLocal.toStdString();
        if (!record.get_person().get_face_url().empty() && record.get_person().get_person_id() > 0) {
            const QString faceLocal =
                    SnapCache::localPath(QString::fromStdString(record.get_person().get_face_url()));
            task.files << FileTask::File{faceLocal, QString::fromStdString(record.get_person().get_face_url())};
            copy.person.face_url = faceLocal.toStdString();
        } else {
            // The stand-in of the resources needs no transfer.
            copy.person.face_url = AlarmPictureList::noDataPicture().toStdString();
        }
        const long handle = ai->getIAUServerHandle(record.get_server_uid());
        if (handle <= 0) {
            ++m_failed;
            m_progress->changeProcess(m_total, m_failed, m_succeeded);
            continue;
        }
        const int alarmId = record.get_alarm().get_id();
        m_records.insert(alarmId, copy);
        task.clientHandle = int(handle);
        Pending pending;
        pending.pictures.alarm_id = alarmId;
        pending.pictures.person = copy.get_person();
        pending.pictures.snap = copy.get_snap();
        const int key = ++m_nextKey;
        m_pending.insert(key, pending);
        FileRequest::download(
                task, this, [this, key] { picturesEnded(key, FileResult()); },
                [this, key](const FileRequestError &error) { picturesEnded(key, error.files()); });
    }
}

void OverTemperatureExport::picturesEnded(int key, const FileResult &result)
{
    const auto it = m_pending.find(key);
    if (it == m_pending.end())
        return;
    Pending done = it.value();
    m_pending.erase(it);
    bool success = true, missingOnServer = false;
    for (int file = 0; file < 2; ++file) {
        if (result.ok(file))
            continue;
        success = false;
        std::string &path = file == 0 ? done.pictures.snap.snap_url : done.pictures.person.face_url;
        if (!QFileInfo::exists(QString::fromStdString(path))) {
            path = AlarmPictureList::placeholderFor(result.code(file)).toStdString();
            missingOnServer = missingOnServer || result.code(file) == -1205;
        }
    }
    // A picture the server does not have is shown as such: the alarm is done.
    if (success || missingOnServer)
        ++m_succeeded;
    else
        ++m_failed;
    m_exported.append(done.pictures);
    m_progress->changeProcess(m_total, m_failed, m_succeeded);
    checkCompletion();
}

void OverTemperatureExport::checkCompletion()
{
    if (!m_running || !m_allAsked || !m_pending.isEmpty())
        return;
    if (m_exported.isEmpty()) {
        finish(false, AppLanguageTr::translate("TK_ExportFailed"));
        return;
    }
    ExcelWriteOptions options;
    options.textFormat = true;
    options.verticalCentre = true;
    options.defaultRowHeight = 75;
    options.rowHeights.insert(0, 15);
    options.columnWidths.insert(2, 13.5);
    options.columnWidths.insert(3, 13.5);
    QString error;
    const bool written = ExcelHelper::writeWorkbook(m_path, workbookRows(m_exported, m_records), options, &error);
    finish(written, written ? AppLanguageTr::translate("TK_ExportSuccess")
                            : AppLanguageTr::translate("TK_ExportFailed") + error);
}

QList<QList<QVariant>> OverTemperatureExport::workbookRows(const QList<AlarmPictureRecord> &pictures,
                                                           const QMap<int, OverTemperatureAlarmRecord> &records)
{
    auto t = [](const char *key) { return QVariant(AppLanguageTr::translate(key)); };
    QList<QList<QVariant>> rows;
    rows << QList<QVariant>{t("TK_Device"), t("TK_Channel"), t("TK_Snap"), t("TK_Picture"), t("TK_Information"),
                            t("TK_Temperature"), t("TK_SnapTime"), t("TK_Status"), t("TK_Executant"),
                            t("TK_E-time"), t("TK_Results"), t("TK_Remark")};
    for (const AlarmPictureRecord &p : pictures) {
        const OverTemperatureAlarmRecord record = records.value(p.alarm_id);
        const TelvarAlarmMessage &alarm = record.get_alarm();
        const bool processed = alarm.get_alarm_status() == 2;
        auto picture = [](const std::string &path) {
            ExcelPicture pic;
            pic.image = QImage(QString::fromStdString(path));
            pic.size = kPictureSize;
            return QVariant::fromValue(pic);
        };
        const bool stranger = alarmcells::isStranger(p.person.get_person_id(), p.snap.get_similarity());
        QList<QVariant> row;
        row << QString::fromStdString(alarm.get_device_name()) << QString::fromStdString(alarm.get_channel_name())
            << picture(p.snap.get_snap_url()) << picture(p.person.get_face_url())
            << alarmcells::information(nullptr, p.person.get_name(), p.person.get_group_id(), p.snap.get_similarity(),
                                       stranger, QStringLiteral("\n"))
            << TemperatureText::format(p.snap.get_temperature(), true, true)
            << AlarmListBase::displayTime(alarm.get_alarm_time())
            << alarmstates::getAlarmStateStringAfterTrans(alarm.get_alarm_status())
            << (processed ? QString::fromStdString(DAX_TransDecrypt(alarm.get_accepter())) : QString())
            << (processed ? AlarmListBase::displayTime(alarm.get_accept_time()) : QString())
            << (processed ? alarmcells::overTemperatureResult(record, QStringLiteral("\n")) : QString())
            << QString::fromStdString(alarm.get_alarm_note());
        rows << row;
    }
    return rows;
}

void OverTemperatureExport::cancel()
{
    ClientRequest::cancel(m_pageTicket);
    m_pageTicket = 0;
    m_pageCount = 1;
    m_running = false;
    m_allAsked = false;
    m_total = m_failed = m_succeeded = 0;
    m_records.clear();
    m_exported.clear();
    // A cancelled export's transfers end unseen.
    FileRequest::cancelAll(this);
    m_pending.clear();
}

void OverTemperatureExport::finish(bool written, const QString &message)
{
    const QString path = m_path;
    m_progress->close();
    cancel();
    m_path.clear();
    if (m_owner)
        ZNMessageBoxFlowDownWidget::showMessage(message, m_owner, written ? 1 : 2);
    Q_EMIT finished(written, path, message);
}
