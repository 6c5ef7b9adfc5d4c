#include "ai/templib/templibbatchadd.h"

#include "ai/templib/templibform.h"
#include "clientlib/ai/daxclientaimanager.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/logkinds.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/transfer/filetransthread.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/zntabscombowidget.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/aimessages.h"

#include <QtCore/QDate>
#include <QtCore/QDebug>
#include <QtCore/QRegularExpression>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

// What an upload carries back: its stranger and batch.
struct BatchUpload
{
    int strangerId = 0;
    int batch = 0;
    std::string registrationPath;
};

// The stranger's face: the first path of the first picture entry.
std::string faceOf(const TempGroupInfo &s)
{
    const auto first = s.get_pictures().begin();
    if (first == s.get_pictures().end() || first->second.empty())
        return std::string();
    return first->second.front();
}

} // namespace

TempLibBatchAdd::TempLibBatchAdd(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("TempLibBatchAdd"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(401, 208);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 9, 18, 9);
    templibform::addTitleRow(this, outer, ":/images/home/common/common_16/import_16.png", &m_title, &m_close);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    m_labelStartNum = new QLabel(this);
    m_labelStartNum->setObjectName(QStringLiteral("labelStartNum"));
    m_startNum = new QLineEdit(this);
    m_startNum->setObjectName(QStringLiteral("lineEditStartNum"));
    m_labelType = new QLabel(this);
    m_labelType->setObjectName(QStringLiteral("labelType"));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("comboBoxPersonType"));
    m_addType = new QPushButton(this);
    m_addType->setObjectName(QStringLiteral("pushButtonAddType"));
    m_addType->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/tag_16.png")));
    m_labelGroup = new QLabel(this);
    m_labelGroup->setObjectName(QStringLiteral("labelPersonGroup"));
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("comboBoxPersonGroup"));
    grid->addWidget(m_labelStartNum, 0, 0);
    grid->addWidget(m_startNum, 0, 1);
    grid->addWidget(m_labelType, 1, 0);
    grid->addWidget(m_type, 1, 1);
    grid->addWidget(m_addType, 1, 2);
    grid->addWidget(m_labelGroup, 2, 0);
    grid->addWidget(m_group, 2, 1);
    outer->addLayout(grid);
    templibform::addSeparator(this, outer);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_selectNumber = new QLabel(this);
    m_selectNumber->setObjectName(QStringLiteral("labelSelectNumber"));
    buttons->addWidget(m_selectNumber);
    buttons->addStretch();
    templibform::addOkCancelRow(this, outer, buttons, &m_ok, &m_cancel);
    connect(m_ok, &QPushButton::clicked, this, &TempLibBatchAdd::on_pushButtonOk_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &TempLibBatchAdd::on_pushButtonCancel_clicked);
    connect(m_close, &QPushButton::clicked, this, &TempLibBatchAdd::on_pushButtonClose_clicked);
    connect(m_addType, &QPushButton::clicked, this, &TempLibBatchAdd::on_pushButtonAddType_clicked);
    initForm();
}

void TempLibBatchAdd::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_cancel, 1);
    AppStyleHelper::updateWidgetStyle(m_ok, 1);
    connect(DaxClient::instance(), &DaxClient::signalPersonTypeChanged, this, &TempLibBatchAdd::loadPersonTypes,
            Qt::UniqueConnection);
    if (!m_progress)
        m_progress = new DevProgressDialog(this);
    retranslateUi();
}

void TempLibBatchAdd::retranslateUi()
{
    m_ok->setText(AppLanguageTr::translate("TK_Save"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    m_labelType->setText(AppLanguageTr::translate("TK_Type"));
    m_labelGroup->setText(AppLanguageTr::translate("TK_FaceLib"));
    m_title->setText(AppLanguageTr::translate("TK_BatchEnroll"));
    m_labelStartNum->setText(AppLanguageTr::translate("TK_StartNum"));
}

void TempLibBatchAdd::showBatchAdd(const TempGroupInfoList &strangers)
{
    m_startNum->setText(QStringLiteral("0"));
    showZNDialog();
    m_batch = strangers;
    loadPersonTypes();
    loadLibraryTree();
    m_selectNumber->setText(AppLanguageTr::translate("TK_SelectedNum") + QStringLiteral(" : ")
                            + QString::number(int(m_batch.size())));
}

void TempLibBatchAdd::loadPersonTypes()
{
    TelvarGetPersonTypeRequestMessage request;
    request.user_id = DaxClient::instance()->getCurUserId();
    TelvarGetPersonTypeResponseMessage response;
    DAXClientAIManager *ai = DAXClientAIManager::instance();
    if (!ai->getPersonType(request, response))
        qDebug() << "getPersonType fail " << ai->getLastErrorString();
    m_type->clear();
    for (const TelvarPersonType &t : response.get_types())
        m_type->addItem(QIcon(), AppTranslationHelper::getStringAfterTranslation(QString::fromStdString(t.get_type_name())),
                        t.get_type_code());
}

void TempLibBatchAdd::loadLibraryTree()
{
    m_group->clear();
    m_group->setMaxVisibleItems(25);
    const std::vector<NODE> nodes = DAXClientAIManager::instance()->getPersonGroupTreeNodes();
    if (nodes.empty())
        return;
    if (m_libraryTree)
        m_libraryTree->deleteLater();
    m_libraryTree = new ZNTreeView;
    m_group->setModel(m_libraryTree->itemModel());
    m_group->setView(m_libraryTree);
    m_libraryTree->clearItemData();
    m_libraryTree->appendItemData(nodes, true);
    m_libraryTree->expandAll();
}

void TempLibBatchAdd::on_pushButtonAddType_clicked()
{
    if (!m_typePopup)
        m_typePopup = new ZNTabsComboWidget(this);
    m_typePopup->move(m_addType->mapToGlobal(QPoint(0, m_addType->height())));
    m_typePopup->openComboWidget();
}

void TempLibBatchAdd::on_pushButtonOk_clicked()
{
    const QString text = m_startNum->text();
    if (text.isEmpty()) {
        m_startNum->clear();
        m_startNum->setPlaceholderText(AppLanguageTr::translate("TK_StrCanNotEmpty"));
        return;
    }
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch()) {
        m_startNum->clear();
        m_startNum->setPlaceholderText(AppLanguageTr::translate("TK_OnlyInputNumber"));
        return;
    }
    m_nextCertificate = text.toInt();
    NODE current;
    m_libraryId = m_libraryTree && m_libraryTree->getCurrentItemData(current) && current.id > 0 ? current.id : 1;
    ++m_batchNo;
    m_successes = 0;
    m_failures = 0;
    m_reasons.clear();
    m_total = int(m_batch.size());
    m_progress->showAddProcessBar(0, m_total);
    // A copy: a stranger that fails at once ends in completion(), which may
    // close the dialog while the loop goes on.
    const TempGroupInfoList batch = m_batch;
    const int batchNo = m_batchNo;
    for (const TempGroupInfo &s : batch) {
        if (batchNo != m_batchNo)
            break;
        const std::string face = faceOf(s);
        if (face.empty()) {
            fail(&s, AppLanguageTr::translate("TK_NoFacePicture"));
            continue;
        }
        uploadPic(DAXClientAIManager::convertToLocalRegistAbsPath(QString::fromStdString(face)), s);
    }
}

void TempLibBatchAdd::uploadPic(const QString &localPath, const TempGroupInfo &stranger)
{
    if (localPath.isEmpty()) {
        setTips(AppLanguageTr::translate("TK_UploadFailed"), 2);
        fail(&stranger, AppLanguageTr::translate("TK_UploadFailed"));
        return;
    }
    DAXClientAIManager *ai = DAXClientAIManager::instance();
    QString localCopy;
    QString registration;
    if (!ai->copyToLocalRegistDir(localPath, QStringLiteral("defaultPackage"), localCopy, registration)) {
        qDebug() << "TempLibBatchAdd::uploadPic() fail " << localPath;
        fail(&stranger, AppLanguageTr::translate("TK_UploadFailed"));
        return;
    }
    const bool adjusted = DAXClientAIManager::adjustedPicture(localCopy, localCopy);
    qDebug() << "TempLibBatchAdd::uploadPic() adjustedPicture:" << adjusted << localCopy;
    auto *upload = new BatchUpload{stranger.get_id(), m_batchNo, registration.toStdString()};
    QList<TransFile> files{TransFile{localCopy, registration}};
    TransFileTask task;
    task.setTaskInfo(ai->getCurClientHandle(), files, TransUpload, this, upload, 0);
    // A refused task still reports its file as failed, which frees the upload.
    FileTransThread::instance()->addTransTask(task);
}

bool TempLibBatchAdd::event(QEvent *event)
{
    if (event->type() != FileTransStateEvent::EventType)
        return ZNDialog::event(event);
    auto *state = dynamic_cast<FileTransStateEvent *>(event);
    if (!state)
        return ZNDialog::event(event);
    event->accept();
    auto *upload = static_cast<BatchUpload *>(state->getUserData());
    const bool failed = state->getPercent() == -1;
    if (!upload || (!failed && !state->isFinished()))
        return true;
    std::unique_ptr<BatchUpload> owned(upload);
    if (upload->batch != m_batchNo)
        return true; // of a batch replaced since
    if (failed) {
        qDebug() << "TempLibBatchAdd::upload fail" << state->getTaskId();
        fail(strangerOf(upload->strangerId), AppLanguageTr::translate("TK_UploadFailed"));
        return true;
    }
    addPerson(upload->strangerId, upload->registrationPath);
    return true;
}

const TempGroupInfo *TempLibBatchAdd::strangerOf(int id) const
{
    for (const TempGroupInfo &s : m_batch)
        if (s.get_id() == id)
            return &s;
    return nullptr;
}

void TempLibBatchAdd::addPerson(int strangerId, const std::string &registrationPath)
{
    const TempGroupInfo *stranger = strangerOf(strangerId);
    if (!stranger)
        return;
    TelvarArchive person;
    person.birthday = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    person.certificate_no = QString::number(m_nextCertificate++).toStdString();
    person.name = stranger->get_name();
    person.archive_type_code = m_type->count() ? m_type->currentData().toInt() : 0;
    person.archive_group_id = m_libraryId;
    TelvarAddPersonRequestMessage request;
    request.setPerson(person);
    request.addPersonFace(registrationPath);
    TelvarAddPersonResponseMessage response;
    DAXClientAIManager *ai = DAXClientAIManager::instance();
    if (!ai->addPerson(request, response)) {
        qDebug() << "TempLibBatchAdd::addPerson slotModifyPerson add fail" << ai->getLastErrorString();
        fail(stranger, ai->getLastErrorString());
        return;
    }
    CuDAXClientLogManager::instance()->addLog(
            LogKind::AddPerson,
            QStringLiteral("%1_%2_%3")
                    .arg(m_group->currentText(), QString::fromStdString(person.get_name()),
                         QString::fromStdString(person.get_certificate_no())),
            QStringLiteral("TK_PersonFaceLibManage"));
    // Enrolled: the stranger leaves the temporary library. A removal that
    // fails leaves it there and counts as a failure, so it is not enrolled twice unnoticed.
    TelvarDelPersonRequestMessage removal;
    removal.setListID({strangerId});
    TelvarDelPersonResponseMessage removed;
    if (!ai->delPerson(removal, removed)) {
        fail(stranger, AppLanguageTr::translate("TK_RemoveStrangerFailed") + ai->getLastErrorString());
        return;
    }
    CuDAXClientLogManager::instance()->addLog(
            LogKind::DeletePersons, QStringLiteral("%1_%2").arg(AppLanguageTr::translate("TK_TempLib"), QString::fromStdString(stranger->get_name())),
            QStringLiteral("TK_PersonFaceLibManage"));
    ++m_successes;
    m_progress->changeProcess(m_total, m_failures, m_successes);
    completion();
}

void TempLibBatchAdd::fail(const TempGroupInfo *stranger, const QString &reason)
{
    ++m_failures;
    m_reasons << (stranger ? QString::fromStdString(stranger->get_name()) : QString()) + QStringLiteral(": ") + reason;
    m_progress->changeProcess(m_total, m_failures, m_successes);
    completion();
}

void TempLibBatchAdd::completion()
{
    if (m_successes + m_failures < m_total)
        return;
    m_progress->hide();
    if (m_failures == 0) {
        close();
        Q_EMIT batchAddFinished();
        return;
    }
    setTips(AppLanguageTr::translate("TK_PartAddFailed") + QLatin1Char(' ') + m_reasons.join(QStringLiteral("; ")), 2);
}
