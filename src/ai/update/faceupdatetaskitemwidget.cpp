/*
 * Shows one update task as a row and turns server reports into its texts, bar and buttons.
 * setTaskInfo fills the row and updateResults adds pushed results per person; both end in
 * setTaskState or finish, which emits taskFinished once per run. Deleting and running again share
 * setTask, whose outcome arrives later in a callback, and an accepted rerun clears m_finished so
 * that the next end is reported again. m_failList links the parts: it decides the end state of a
 * pushed completion, the names shown in the failure strip and the rows of the exported workbook.
 */
#include "ai/update/faceupdatetaskitemwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/airecords.h"
#include "dm/userrecords.h"
#include "message/aiupdatemessages.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace {
// The result code of a single person that moves the bar on; any other code puts the person in the
// failure list. It is not a task state, although those have a 5 as well.
constexpr int kUpdated = 5;

QWidget *strip(QWidget *parent, const char *name, int height)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    w->setFixedHeight(height);
    return w;
}

// A label that ends a text too long for its width with "..." instead of
// cutting it mid-word; text() keeps the whole text, the tool tip shows it.
class ElidingLabel : public QLabel
{
public:
    using QLabel::QLabel;
    // QLabel's own minimum is the full width of an unwrapped text, which would keep the layout
    // from ever making the label narrower than its text. A minimum width of 0 allows that, and the
    // eliding then takes effect.
    QSize minimumSizeHint() const override { return QSize(0, QLabel::minimumSizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect area = contentsRect();
        // The short form is worked out at each paint from the current width and never stored, so a
        // resize needs no handling of its own.
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
        style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
    }
};

QLabel *label(QWidget *parent, const char *name, bool elide = false)
{
    QLabel *l = elide ? new ElidingLabel(parent) : new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    // Names come from the server: never rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}
} // namespace

FaceUpdateTaskItemWidget::FaceUpdateTaskItemWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("FaceUpdateTaskItemWidget"));
    resize(318, 101);
    auto *layout = new QVBoxLayout(this);
    // With the list item's padding the four strips have 99 pixels: a
    // spacing of 7 keeps the failure strip's buttons whole.
    layout->setSpacing(7);
    layout->setContentsMargins(4, 2, 4, 3);

    // This strip, not the button in it, is watched for the pointer. It keeps its fixed 16 pixels
    // while the button is hidden, so there is always something to hover over and the strips below
    // don't move when the button appears.
    m_widgetDelete = strip(this, "widgetDelete", 16);
    m_delete = new QPushButton(m_widgetDelete);
    m_delete->setObjectName(QStringLiteral("pushButtonDelete"));
    m_delete->setMaximumSize(16, 16);
    m_delete->setFlat(true);
    m_delete->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    auto *deleteRow = new QHBoxLayout(m_widgetDelete);
    deleteRow->setContentsMargins(0, 0, 0, 0);
    deleteRow->addStretch();
    deleteRow->addWidget(m_delete);

    auto *nameInfo = strip(this, "widgetNameInfo", 16);
    m_number = label(nameInfo, "labelNumber");
    m_groupName = label(nameInfo, "labelGroupName", true);
    m_finishedStatus = label(nameInfo, "labelFinishedStatus");
    auto *nameRow = new QHBoxLayout(nameInfo);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->addWidget(m_number);
    nameRow->addWidget(m_groupName, 1);
    nameRow->addWidget(m_finishedStatus);

    auto *progress = strip(this, "widgetProgress", 16);
    m_progress = new QProgressBar(progress);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setMinimumWidth(180);
    m_progress->setTextVisible(false);
    m_taskStatus = label(progress, "labelTaskStatus");
    auto *progressRow = new QHBoxLayout(progress);
    progressRow->setContentsMargins(0, 0, 0, 0);
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_taskStatus);

    m_widgetFailed = strip(this, "widgetFailedProcess", 24);
    m_failedPerson = label(m_widgetFailed, "labelFailedPerson", true);
    m_failedPerson->setMaximumWidth(110);
    m_downloadLog = new QPushButton(m_widgetFailed);
    m_downloadLog->setObjectName(QStringLiteral("pushButtonDownloadLog"));
    m_downloadLog->setMaximumWidth(88);
    m_downloadLog->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/download_16.png")));
    m_updateAgain = new QPushButton(m_widgetFailed);
    m_updateAgain->setObjectName(QStringLiteral("pushButtonUpdateAgain"));
    m_updateAgain->setMaximumWidth(88);
    m_updateAgain->setIcon(QIcon(QStringLiteral(":/images/home/video/ptz/ptz_reply_start_16.png")));
    auto *failedRow = new QHBoxLayout(m_widgetFailed);
    failedRow->setContentsMargins(0, 0, 0, 0);
    failedRow->setSpacing(3);
    failedRow->addWidget(m_failedPerson, 1);
    failedRow->addWidget(m_downloadLog);
    failedRow->addWidget(m_updateAgain);

    layout->addWidget(m_widgetDelete);
    layout->addWidget(nameInfo);
    layout->addWidget(progress);
    layout->addWidget(m_widgetFailed);
    QMetaObject::connectSlotsByName(this);
    // Comes last because it hides, styles and translates widgets through the member pointers,
    // which must all be set by now.
    initForm();
}

void FaceUpdateTaskItemWidget::initForm()
{
    m_widgetFailed->hide();
    m_delete->hide();
    // Without this attribute Qt doesn't send the strip the hover events that eventFilter waits
    // for, and the delete button would stay hidden.
    m_widgetDelete->setAttribute(Qt::WA_Hover);
    m_widgetDelete->installEventFilter(this);
    AppStyleHelper::updateWidgetStyle(m_downloadLog, 5);
    AppStyleHelper::updateWidgetStyle(m_updateAgain, 5);
    setStyleSheet(QStringLiteral("background-color:rgb(20,23,28);"));
    retranslateUi();
}

void FaceUpdateTaskItemWidget::retranslateUi()
{
    m_downloadLog->setText(AppLanguageTr::translate("TK_DownloadLog"));
    m_updateAgain->setText(AppLanguageTr::translate("TK_UpdateAgain"));
    m_delete->setToolTip(AppLanguageTr::translate("TK_Delete"));
    // Rebuilt from the stored code, since the label holds only translated text. Before setTaskInfo
    // has run, m_state is -99999 and the text is empty.
    m_taskStatus->setText(stateText(m_state));
    showFailureNames();
}

void FaceUpdateTaskItemWidget::setDescription(const QString &description)
{
    m_groupName->setText(description);
    m_groupName->setToolTip(description);
}

void FaceUpdateTaskItemWidget::showFailureNames()
{
    const QString names = failureNames() + QLatin1Char(' ') + AppLanguageTr::translate("TK_UpdateFailed");
    m_failedPerson->setText(names);
    m_failedPerson->setToolTip(names);
}

bool FaceUpdateTaskItemWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widgetDelete) {
        if (event->type() == QEvent::HoverMove)
            m_delete->show();
        else if (event->type() == QEvent::HoverLeave)
            m_delete->hide();
    }
    // The hover events are only observed, never consumed: the strip still gets them unless the
    // base class filters them out.
    return BaseWidget::eventFilter(watched, event);
}

QString FaceUpdateTaskItemWidget::stateText(int state)
{
    switch (state) {
    case 1:
        return AppLanguageTr::translate("TK_UpdateWaiting");
    case 2:
        return AppLanguageTr::translate("TK_Updating");
    case 3:
        return AppLanguageTr::translate("TK_UpdatePartFailed");
    case 4:
        return AppLanguageTr::translate("TK_UpdateFailed");
    case 5:
        return AppLanguageTr::translate("TK_Finished");
    default:
        return QString();
    }
}

void FaceUpdateTaskItemWidget::setTaskInfo(int number, const QString &description, int personCount,
                                           const QVector<int> &groupIds, int progress, int taskId, int state,
                                           const QVector<ST_MSGArchiveGroupUpdateResult> &failed)
{
    m_number->setText(QStringLiteral("%1.").arg(number));
    setDescription(description);
    // The range has to be set before the value, because QProgressBar ignores a value outside its
    // range. With the default range of 0 to 100, a progress of 250 out of 300 would be dropped.
    m_progress->setRange(0, personCount);
    m_progress->setValue(progress);
    m_finishedStatus->setText(QStringLiteral("%1/%2").arg(progress).arg(personCount));
    m_taskStatus->setText(stateText(state));
    m_taskId = taskId;
    m_groupIds = groupIds;
    m_personCount = personCount;
    m_failList = failed;
    // Must stay last: for a task that has already ended, this call builds the failure label from
    // m_failList and emits taskFinished at once, so the id, groups and failures have to be in
    // place. A listener must be connected before setTaskInfo to hear that signal.
    setTaskState(state);
}

// The first two names, then "TK_Etc" when more persons failed.
QString FaceUpdateTaskItemWidget::failureNames() const
{
    QStringList names;
    for (int i = 0; i < m_failList.size() && i < 2; ++i)
        names << QString::fromStdString(m_failList.at(i).get_person_name());
    QString text = names.join(QLatin1Char(','));
    if (m_failList.size() > 2)
        text += AppLanguageTr::translate("TK_Etc");
    return text;
}

// A run reports its end once: a completion pushed twice, or a state pushed
// after the completion, changes the texts but not the list's counts.
void FaceUpdateTaskItemWidget::finish(bool success)
{
    const bool first = !m_finished;
    // Set before the signal goes out, so a slot that asks isFinished gets true, and a nested call
    // to finish emits nothing.
    m_finished = true;
    if (first)
        Q_EMIT taskFinished(success);
}

void FaceUpdateTaskItemWidget::setTaskState(int state)
{
    m_state = state;
    m_taskStatus->setText(stateText(state));
    // Waiting and running change the text only. They don't clear m_finished, so a late "running"
    // push can't reopen an ended run; only an accepted update again does that.
    if (state == 1 || state == 2)
        return;
    if (state == 3 || state == 4 || state == 6) {
        m_widgetFailed->show();
        showFailureNames();
        finish(false);
    } else if (state == 5) {
        finish(true);
    } else {
        // Any other code marks the run as ended without emitting taskFinished.
        m_finished = true;
    }
}

// Results are increments, not totals, so each batch must be passed in once. Example with 10
// persons and the bar at 4: a batch with the results 5, 5 and 2 moves the bar to 6, shows "6/10"
// and adds one person to the failure list. The completion code is looked at only after the whole
// batch is counted, since the last batch may bring the first failure.
void FaceUpdateTaskItemWidget::updateResults(const QVector<ST_MSGArchiveGroupUpdateResult> &results, int completion)
{
    for (const ST_MSGArchiveGroupUpdateResult &r : results) {
        if (r.get_result() == kUpdated) {
            m_progress->setValue(m_progress->value() + 1);
            // The count is read back from the bar, which ignores values above its maximum. With 10
            // persons, a surplus success after the tenth still shows "10/10".
            m_finishedStatus->setText(QStringLiteral("%1/%2").arg(m_progress->value()).arg(m_personCount));
        } else {
            m_failList.append(r);
        }
    }
    if (completion != 2) {
        setTaskState(2);
        return;
    }
    if (m_failList.isEmpty()) {
        m_state = 5;
        m_taskStatus->setText(AppLanguageTr::translate("TK_Finished"));
        finish(true);
    } else {
        // The failures of the whole run are compared with the person count: of 10 persons, 10
        // failures give state 4 and 3 failures give state 3.
        setTaskState(m_failList.size() == m_personCount ? 4 : 3);
    }
}

// Sends one request type for both actions: operation 2 deletes the task, operation 1 runs it
// again. done is called without a check for an empty function, so callers must pass a real one;
// deleteTask therefore wraps its optional callback.
void FaceUpdateTaskItemWidget::setTask(bool remove, std::function<void(bool ok)> done)
{
    TelvarUser user;
    ClientSession::getCurUserInfo(user);
    TelvarSetArchiveGroupUpdateTaskRequestMessage request;
    request.set_user_id(user.get_id());
    request.setTaskIDList({m_taskId});
    request.set_operation(remove ? 2 : 1);
    // The row's buttons wait for the answer, so nothing is sent twice.
    m_delete->setEnabled(false);
    m_updateAgain->setEnabled(false);
    const auto ended = [this, done](bool ok) {
        // The buttons come back on success and on failure alike, and before done runs, because
        // done may emit taskDeleted and so let the list act on this row.
        m_delete->setEnabled(true);
        m_updateAgain->setEnabled(true);
        done(ok);
    };
    ClientRequest::send<TelvarSetArchiveGroupUpdateTaskResponseMessage>(
            request, this, [ended](TelvarSetArchiveGroupUpdateTaskResponseMessage &) { ended(true); },
            [ended](const ClientRequestError &) { ended(false); });
}

bool FaceUpdateTaskItemWidget::isWaiting() const
{
    return ClientRequest::pendingCount(this) > 0;
}

void FaceUpdateTaskItemWidget::deleteTask(std::function<void(bool ok)> done)
{
    // The disabled buttons stop clicks only. deleteTask is public and can also be called from
    // code, so it needs its own check.
    if (isWaiting()) {
        if (done)
            done(false);
        return;
    }
    setTask(true, [this, done](bool ok) {
        // m_finished is read when the answer arrives, not when the request was sent, so a task
        // that ended in between is reported as finished. After the signal only the captured done
        // is used, no member of the row.
        if (ok)
            Q_EMIT taskDeleted(m_taskId, m_finished);
        if (done)
            done(ok);
    });
}

void FaceUpdateTaskItemWidget::on_pushButtonDelete_clicked()
{
    deleteTask([this](bool ok) {
        if (!ok)
            setTips(AppLanguageTr::translate("TK_DeleteFailed"), 2);
    });
}

void FaceUpdateTaskItemWidget::on_pushButtonUpdateAgain_clicked()
{
    if (isWaiting())
        return;
    setTask(false, [this](bool ok) {
        if (!ok) {
            setTips(AppLanguageTr::translate("TK_Fail"), 2);
            return;
        }
        // Reset only once the server has accepted, so a refused request leaves the failure list
        // and its log available. Clearing m_finished lets finish emit again for the new run. The
        // bar keeps its value: after 7 of 10, the next success shows "8/10".
        m_failList.clear();
        m_finished = false;
        m_widgetFailed->hide();
        m_state = 1;
        m_taskStatus->setText(AppLanguageTr::translate("TK_UpdateWaiting"));
        Q_EMIT taskUpdateAgain();
    });
}

QList<QList<QVariant>> FaceUpdateTaskItemWidget::fillFailRows(const QVector<ST_MSGArchiveGroupUpdateResult> &failed)
{
    const QString failure = AppLanguageTr::translate("TK_UpdateFailed");
    QList<QList<QVariant>> rows;
    rows << QList<QVariant>{AppLanguageTr::translate("TK_Name"), AppLanguageTr::translate("TK_FaceLib"),
                            AppLanguageTr::translate("TK_Results")};
    for (const ST_MSGArchiveGroupUpdateResult &r : failed) {
        // The pointer is null when the manager finds no group for the id. The cell then stays
        // empty but is still written, so the failure text remains in the third column.
        const TelvarPersonGroup *group = DAXClientPersonLibManager::instance()->getPersonGroupByID(r.get_group_id());
        // QString cells are written as text, so a name such as "=1+1" stays a name.
        rows << QList<QVariant>{QString::fromStdString(r.get_person_name()),
                                group ? QString::fromStdString(group->get_group_name()) : QString(), failure};
    }
    return rows;
}

void FaceUpdateTaskItemWidget::on_pushButtonDownloadLog_clicked()
{
    // The time to the second keeps the proposed names of successive exports apart, and its order
    // from year to second makes them sort by age.
    const QString name = QStringLiteral("FaceUpdateFail_%1.xlsx")
                                 .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
    const QString path = FileChooser::getSaveFileName(this, AppLanguageTr::translate("TK_SaveImportResult"),
                                                      FileChooser::proposedPath(name), QStringLiteral("*.xlsx"));
    if (path.isEmpty())
        return;
    // The workbook is written beside the chosen file and renamed over it when
    // complete, so a failed write leaves an existing file as it was.
    if (!ExcelHelper::instance()->setExcel(path, fillFailRows(m_failList))) {
        qWarning() << "FaceUpdateTaskItemWidget: the failure log was not written:" << ExcelHelper::instance()->lastError();
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SeleteFileOpenFaile"), this, 2);
        return;
    }
    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ExportSuccess"), this, 1);
    qDebug() << "FaceUpdateTaskItemWidget::on_pushButtonDownloadLog_clicked Export Path:"
             << QFileInfo(path).absoluteFilePath();
}
