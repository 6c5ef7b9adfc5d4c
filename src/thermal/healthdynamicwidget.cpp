/*
 * Fetches up to 50 diagnoses of a person and turns them into list rows as their snapshot downloads
 * end. A query passes through the server's answer, the wait for the reason names, the wait for the
 * analysis servers, the downloads and then addRow. Another query or clearDiagnosis may come in
 * between, so the steps before the downloads compare a generation number, and the downloads
 * themselves are cancelled. Rows are appended in the order the transfers end, not in the order of
 * the answer.
 */
#include "thermal/healthdynamicwidget.h"

#include "clientlib/widgets/treenode.h"
#include "thermal/healthdynamicpic.h"

#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/airecords.h"
#include "message/thermalmessages.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

#include <map>
#include <algorithm>

struct HealthDynamicWidget::Private
{
    QLabel *title = nullptr;
    QListWidget *list = nullptr;
    // Number of the current query, raised by clearDiagnosis. If one person is asked for under 1
    // and the next under 2, the first answer still carries 1, differs from 2 and is dropped
    // without a signal.
    int generation = 0;
};

HealthDynamicWidget::HealthDynamicWidget(QWidget *parent) : BaseWidget(parent), d(new Private)
{
    setObjectName(QStringLiteral("HealthDynamicWidget"));
    resize(400, 374);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 14, 0, 0);
    auto *title = new QHBoxLayout;
    auto *dot = new QLabel(this);
    dot->setPixmap(QPixmap(QStringLiteral(":/images/home/charts/title_dot.png")));
    d->title = new QLabel(this);
    d->title->setObjectName(QStringLiteral("labelTitle"));
    title->addWidget(dot);
    title->addWidget(d->title);
    title->addStretch(1);
    outer->addLayout(title);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    AppStyleHelper::updateWidgetStyle(line, 14);
    outer->addWidget(line);
    d->list = new QListWidget(this);
    d->list->setObjectName(QStringLiteral("listWidgetDynamic"));
    d->list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(d->list, 1);
    initForm();
}

// Defaulted here rather than in the header, because unique_ptr needs the complete Private to
// delete it.
HealthDynamicWidget::~HealthDynamicWidget() = default;

QListWidget *HealthDynamicWidget::list() const
{
    return d->list;
}

// Counts by owner: startDownloadPic passes this widget to FileRequest::download, and
// clearDiagnosis cancels by the same pointer.
int HealthDynamicWidget::pendingTransfers() const
{
    return FileRequest::pendingCount(this);
}

// Needs the title and the list to exist, and should run once: a second call would connect
// itemClicked again.
void HealthDynamicWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(d->title, 7);
    connect(d->list, &QListWidget::itemClicked, this, &HealthDynamicWidget::itemClicked);
    d->list->setStyleSheet(QStringLiteral("QListWidget::item:hover{background-color:rgb(34,34,34)} "
                                          "QListWidget{background-color:transparent} "
                                          "QListWidget::item:selected{background-color:rgb(39, 97, 162)}"));
    retranslateUi();
}

void HealthDynamicWidget::retranslateUi()
{
    d->title->setText(AppLanguageTr::translate("TK_Dynamic"));
}

void HealthDynamicWidget::doAfterWidgetShow()
{
    // The reasons are read once a session; rows take the names known when
    // their picture arrives.
    DAXClientAIAlarmManager::instance()->whenOverTempReasonsKnown(this, [] {});
}

void HealthDynamicWidget::itemClicked(QListWidgetItem *item)
{
    d->list->setCurrentItem(item);
}

void HealthDynamicWidget::resizeEvent(QResizeEvent *event)
{
    // A row's size hint is a fixed number that does not follow the list, so each resize writes the
    // new width into every row; the height stays 150.
    for (int i = 0; i < d->list->count(); ++i)
        d->list->item(i)->setSizeHint(QSize(d->list->width(), 150));
    QWidget::resizeEvent(event);
}

void HealthDynamicWidget::clearDiagnosis()
{
    // Outdates an answer or a wait still under way. Download callbacks do not look at this number,
    // which is why they need the cancel below.
    ++d->generation;
    // Only the shown person's pictures come: a late one of another is dropped.
    FileRequest::cancelAll(this);
    d->list->clear();
}

void HealthDynamicWidget::queryOvertempDiagnosis(int personId)
{
    clearDiagnosis();
    // Taken after clearDiagnosis has raised the number; a value read before it would never match,
    // and the query's own answer would be dropped.
    const int generation = d->generation;
    TelvarGetOvertempDiagnosisRequestMessage request;
    request.personId = personId;
    request.pageNum = 1;
    request.pageSize = kMaxRows;
    ClientRequest::send<TelvarGetOvertempDiagnosisResponseMessage>(
            request, this,
            [this, generation](TelvarGetOvertempDiagnosisResponseMessage &answer) {
                if (generation != d->generation)
                    return;
                // A copy of its own, which the lambdas below copy in turn, since the waits may
                // outlast this callback.
                const std::vector<OvertempDiagnosisInfo> list = answer.get_diagnosisList();
                // The count is of diagnoses read, not of rows to come: startDownloadPic can turn
                // an entry away without a row.
                Q_EMIT diagnosesRead(true, int(list.size()));
                // The pictures come through the analysis servers' handles,
                // which need the servers known first.
                DAXClientAIAlarmManager::instance()->whenOverTempReasonsKnown(this, [this, generation, list] {
                    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [this, generation, list] {
                        // Compared again, because the list may have been cleared or another person
                        // queried during the two waits.
                        if (generation != d->generation)
                            return;
                        for (const OvertempDiagnosisInfo &info : list)
                            startDownloadPic(info);
                    });
                });
            },
            [this, generation](const ClientRequestError &error) {
                if (generation != d->generation)
                    return;
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 2, 0);
                Q_EMIT diagnosesRead(false, 0);
            });
}

// Two cases end without a row: an empty snapshot address, which is only logged, and a missing
// server handle (0 or less) or local path, which also puts up a tip. A failed download still gives
// a row, with a substitute picture, so the temperature, reason and handler are not lost with the
// image.
void HealthDynamicWidget::startDownloadPic(const OvertempDiagnosisInfo &info)
{
    if (info.get_snap_url().empty()) {
        qDebug() << "HealthDynamicWidget::startDownloadPic() url null";
        return;
    }
    const QString url = QString::fromStdString(info.get_snap_url());
    const QString local = SnapCache::localPath(url);
    const long handle = DAXClientAIAlarmManager::instance()->getIAUServerHandle(info.get_iau_uid());
    if (handle <= 0 || local.isEmpty()) {
        qDebug() << "HealthDynamicWidget::startDownloadPic() getIAUServerHandle Error";
        setTips(AppLanguageTr::translate("TK_ConnectIAUFaile!") + QString::fromStdString(info.get_iau_uid()), 2);
        return;
    }
    // info refers to an element of the caller's vector and may be gone when the transfer ends, so
    // the callbacks hold this copy. Its snap_url becomes the local path, from which the row loads
    // the picture, while url keeps the remote one for the request.
    OvertempDiagnosisInfo copy = info;
    copy.snap_url = local.toStdString();
    FileRequest::download(
            FileTask::file(local, url, int(handle)), this,
            [this, copy] { addRow(copy, QString::fromStdString(copy.get_snap_url())); },
            [this, copy](const FileRequestError &error) {
                qDebug() << " HealthDynamicWidget::processTransEvent() download fail" << error.code();
                addRow(copy, QStringLiteral(":/images/home/charts/ai/faceImage_unload.png"));
            });
}

void HealthDynamicWidget::addRow(const OvertempDiagnosisInfo &info, const QString &picture)
{
    HealthDynamicItem item;
    std::vector<NODE> reasons;
    DAXClientAIAlarmManager::instance()->getOverTempReasonNodeList(reasons);
    // An id that matches no known reason leaves the text empty.
    for (const NODE &n : reasons)
        if (n.id == info.get_reason_type())
            item.reason = n.name;
    item.handler = QString::fromStdString(info.get_handler());
    item.temperature = float(info.get_temperature());
    // A time that does not parse gives an invalid QDateTime, whose toString is empty, so the label
    // stays blank.
    const QDateTime when = QDateTime::fromString(QString::fromStdString(info.get_time()), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    item.time = when.toString(DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    item.pic_path = picture;
    // At 50 rows the last one, index 49, makes room for the new one appended below. takeItem
    // passes the item to the caller, hence the delete; the row's widget is looked up first, while
    // the item is still in the list.
    if (d->list->count() >= kMaxRows) {
        QListWidgetItem *last = d->list->item(d->list->count() - 1);
        if (QWidget *w = d->list->itemWidget(last))
            w->deleteLater();
        delete d->list->takeItem(d->list->count() - 1);
    }
    auto *row = new QListWidgetItem(d->list);
    row->setSizeHint(QSize(d->list->width() - 5, 150));
    d->list->setItemWidget(row, new HealthDynamicPic(item, this));
    Q_EMIT rowAdded();
}
