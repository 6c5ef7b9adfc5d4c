#include "ai/templib/templibbatchadd.h"

#include "ai/templib/templibform.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/ai/facepicturecopy.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "ai/ailogkinds.h"
#include "common/commonlogkinds.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/zntabscombowidget.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/aimessages.h"
#include "message/filemessages.h"

#include <QtCore/QDate>
#include <QtCore/QDebug>
#include <QtCore/QRegularExpression>
#include <QtGui/QCloseEvent>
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


// The stranger's face: the first path of the first picture entry.
std::string faceOf(const TempGroupInfo &s)
{
    const auto first = s.get_pictures().begin();
    if (first == s.get_pictures().end() || first->second.empty())
        return std::string();
    return first->second.front();
}

} // namespace

TempLibBatchAdd::TempLibBatchAdd(QWidget *parent) : ZNDialog(parent), m_naming(new QObject(this))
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
    connect(DAXClientPersonLibManager::instance(), &DAXClientPersonLibManager::signalPersonTypeChanged, this, &TempLibBatchAdd::loadPersonTypes,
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
    // A newer question (the types changed again) replaces the older; OK
    // waits for the types, which every enrolled person takes one of.
    ClientRequest::cancel(m_typesTicket);
    m_ok->setEnabled(false);
    const auto fill = [this](const std::vector<TelvarPersonType> &types) {
        m_typesTicket = 0;
        m_ok->setEnabled(!m_running);
        m_type->clear();
        for (const TelvarPersonType &t : types)
            m_type->addItem(QIcon(),
                            AppTranslationHelper::getStringAfterTranslation(QString::fromStdString(t.get_type_name())),
                            t.get_type_code());
    };
    m_typesTicket = DAXClientPersonLibManager::askPersonTypes(this, [fill](const std::vector<TelvarPersonType> &types, int) {
        fill(types);
    });
}

void TempLibBatchAdd::loadLibraryTree()
{
    m_group->clear();
    m_group->setMaxVisibleItems(25);
    const std::vector<NODE> nodes = DAXClientPersonLibManager::instance()->getPersonGroupTreeNodes();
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
    // Enter while the types load or a batch runs starts nothing.
    if (m_typesTicket || m_running)
        return;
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
    m_libraryName = m_group->currentText();
    m_typeCode = m_type->count() ? m_type->currentData().toInt() : 0;
    ++m_batchNo;
    m_ready.clear();
    m_successes = 0;
    m_failures = 0;
    m_reasons.clear();
    m_total = int(m_batch.size());
    m_running = true;
    m_progress->showAddProcessBar(0, m_total);
    m_ok->setEnabled(false);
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
        uploadPic(DAXClientPersonLibManager::convertToLocalRegistAbsPath(QString::fromStdString(face)), s);
    }
}

// The upload name is asked without waiting; its answer copies the picture
// under it and queues the upload. A batch replaced or closed meanwhile drops
// the answer.
void TempLibBatchAdd::uploadPic(const QString &localPath, const TempGroupInfo &stranger)
{
    if (localPath.isEmpty()) {
        setTips(AppLanguageTr::translate("TK_UploadFailed"), 2);
        fail(&stranger, AppLanguageTr::translate("TK_UploadFailed"));
        return;
    }
    TelvarFileUploadNameRequestMessage name;
    if (!facepicture::uploadNameRequest(localPath, name)) {
        fail(&stranger, AppLanguageTr::translate("TK_UploadFailed"));
        return;
    }
    const int batchNo = m_batchNo;
    ClientRequest::send<TelvarFileUploadNameResponseMessage>(
            name, m_naming,
            [this, localPath, stranger, batchNo](TelvarFileUploadNameResponseMessage &answer) {
                if (batchNo != m_batchNo)
                    return;
                const QString registration = QString::fromStdString(answer.get_remote_name());
                const QString localCopy = facepicture::copyUnderName(localPath, registration);
                if (localCopy.isEmpty()) {
                    qDebug() << "TempLibBatchAdd::uploadPic() copy failed" << localPath;
                    fail(&stranger, AppLanguageTr::translate("TK_UploadFailed"));
                    return;
                }
                const bool adjusted = DAXClientPersonLibManager::adjustedPicture(localCopy, localCopy);
                qDebug() << "TempLibBatchAdd::uploadPic() adjustedPicture:" << adjusted << localCopy;
                const int id = stranger.get_id();
                const std::string path = registration.toStdString();
                FileRequest::upload(
                        FileTask::file(localCopy, registration, ClientSession::getCurClientHandle()),
                        this, [this, id, batchNo, path] { uploadEnded(id, batchNo, path, true); },
                        [this, id, batchNo, path](const FileRequestError &error) {
                            qDebug() << "TempLibBatchAdd::upload fail" << error.code();
                            uploadEnded(id, batchNo, path, false);
                        });
            },
            [this, localPath, stranger, batchNo](const ClientRequestError &error) {
                qDebug() << "TempLibBatchAdd::uploadPic() no upload name" << localPath << error.code();
                if (batchNo == m_batchNo)
                    fail(&stranger, AppLanguageTr::translate("TK_UploadFailed"));
            });
}

void TempLibBatchAdd::uploadEnded(int strangerId, int batchNo, const std::string &registrationPath, bool ok)
{
    if (batchNo != m_batchNo)
        return; // of a batch replaced since
    if (!ok) {
        fail(strangerOf(strangerId), AppLanguageTr::translate("TK_UploadFailed"));
        return;
    }
    m_ready.push_back({strangerId, registrationPath});
    enrolNext();
}

void TempLibBatchAdd::closeEvent(QCloseEvent *event)
{
    ZNDialog::closeEvent(event);
    if (!event->isAccepted())
        return;
    // A closed dialog stops the batch: uploads still to report are dropped by
    // the batch's number and no further stranger is sent. A stranger whose
    // add is on its way is still removed when it is added, so it is never
    // enrolled twice unnoticed.
    ++m_batchNo;
    m_ready.clear();
    m_running = false;
    m_progress->hide();
    m_ok->setEnabled(!m_typesTicket);
}

const TempGroupInfo *TempLibBatchAdd::strangerOf(int id) const
{
    for (const TempGroupInfo &s : m_batch)
        if (s.get_id() == id)
            return &s;
    return nullptr;
}

// One stranger at a time: its add, then its removal, then the next uploaded
// stranger, each sent from the answer before.
void TempLibBatchAdd::enrolNext()
{
    if (m_stepTicket)
        return;
    while (!m_ready.empty()) {
        const ReadyStranger next = m_ready.front();
        m_ready.pop_front();
        if (const TempGroupInfo *stranger = strangerOf(next.strangerId)) {
            addPerson(*stranger, next.registrationPath);
            return;
        }
    }
}

void TempLibBatchAdd::addPerson(const TempGroupInfo &stranger, const std::string &registrationPath)
{
    TelvarArchive person;
    person.birthday = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    person.certificate_no = QString::number(m_nextCertificate++).toStdString();
    person.name = stranger.get_name();
    person.archive_type_code = m_typeCode;
    person.archive_group_id = m_libraryId;
    TelvarAddPersonRequestMessage request;
    request.setPerson(person);
    request.addPersonFace(registrationPath);
    const int batchNo = m_batchNo;
    m_stepTicket = ClientRequest::send<TelvarAddPersonResponseMessage>(
            request, this,
            [this, stranger, person, batchNo](TelvarAddPersonResponseMessage &) {
                CuDAXClientLogManager::instance()->addLog(
                        LogKind::AddPerson,
                        QStringLiteral("%1_%2_%3")
                                .arg(m_libraryName, QString::fromStdString(person.get_name()),
                                     QString::fromStdString(person.get_certificate_no())),
                        QStringLiteral("TK_PersonFaceLibManage"));
                removeStranger(stranger, batchNo);
            },
            [this, stranger, batchNo](const ClientRequestError &error) {
                m_stepTicket = 0;
                qDebug() << "TempLibBatchAdd::addPerson add fail" << error.text();
                if (batchNo == m_batchNo)
                    fail(&stranger, error.text());
                enrolNext();
            });
}

quint64 TempLibBatchAdd::removeEnrolledStranger(QObject *context, const TempGroupInfo &stranger,
                                                std::function<void(const QString &error)> done)
{
    TelvarDelPersonRequestMessage removal;
    removal.setListID({stranger.get_id()});
    return ClientRequest::send<TelvarDelPersonResponseMessage>(
            removal, context,
            [stranger, done](TelvarDelPersonResponseMessage &) {
                CuDAXClientLogManager::instance()->addLog(
                        LogKind::DeletePersons,
                        QStringLiteral("%1_%2").arg(AppLanguageTr::translate("TK_TempLib"),
                                                    QString::fromStdString(stranger.get_name())),
                        QStringLiteral("TK_PersonFaceLibManage"));
                done(QString());
            },
            [done](const ClientRequestError &error) {
                done(AppLanguageTr::translate("TK_RemoveStrangerFailed") + error.text());
            });
}

// Enrolled: the stranger leaves the temporary library. A removal that fails
// leaves it there and counts as a failure, so it is not enrolled twice unnoticed.
void TempLibBatchAdd::removeStranger(const TempGroupInfo &stranger, int batchNo)
{
    m_stepTicket = removeEnrolledStranger(this, stranger, [this, stranger, batchNo](const QString &error) {
        m_stepTicket = 0;
        if (batchNo == m_batchNo) {
            if (error.isEmpty()) {
                ++m_successes;
                m_progress->changeProcess(m_total, m_failures, m_successes);
                completion();
            } else {
                fail(&stranger, error);
            }
        }
        enrolNext();
    });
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
    m_running = false;
    m_progress->hide();
    m_ok->setEnabled(!m_typesTicket);
    if (m_failures == 0) {
        close();
        Q_EMIT batchAddFinished();
        return;
    }
    setTips(AppLanguageTr::translate("TK_PartAddFailed") + QLatin1Char(' ') + m_reasons.join(QStringLiteral("; ")), 2);
}
