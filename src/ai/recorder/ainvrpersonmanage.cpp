#include "ai/recorder/ainvrpersonmanage.h"

#include "ai/import/importimage.h"
#include "ai/import/importnvrpersoninfotask.h"
#include "ai/import/importwidget.h"
#include "ai/models/nvrpersonlistmodel.h"
#include "ai/persons/facecarddownloads.h"
#include "ai/persons/formaddpersoninfo.h"
#include "ai/persons/personpageform.h"
#include "ai/recorder/ainvraddlibwidget.h"
#include "ai/recorder/ainvrexportpersons.h"
#include "ai/recorder/ainvrlibtreeview.h"
#include "clientlib/ai/daxclientaimanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/daxclient.h"
#include "ai/ailogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/transfer/filetransthread.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "message/aiimportmessages.h"
#include "message/aimessages.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

const char *const kLogModule = "TK_PersonFaceLibManage";
using PersonPageForm::kCardMode;
using PersonPageForm::kListMode;
// The error text shown when the recorder's persons never came.
constexpr int kTransferLost = -4010;

QPushButton *button(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

QVector<ZNTableColumn> tableColumns()
{
    return {{tr_("TK_Id"), 0.1, ZNCompareNumber}, {tr_("TK_Name"), 0.15, ZNCompareText},
            {tr_("TK_Gender"), 0.1, ZNCompareText}, {tr_("TK_Birthday"), 0.15, 6},
            {tr_("TK_IDcard"), 0.1, ZNCompareText}, {tr_("TK_Type"), 0.1, ZNCompareText},
            {tr_("TK_FaceLib"), 0.2, ZNCompareText}, {tr_("TK_ValidTime"), 0.2, ZNCompareText},
            {tr_("TK_Operation"), 0.1, ZNCompareText}};
}

ZNTableData cell(const QString &text)
{
    ZNTableData d;
    d.text = text;
    return d;
}

} // namespace

AINVRPersonManage::AINVRPersonManage(QWidget *parent)
    : BaseWidget(parent), m_confirm(new ZNMessageDialog(this)), m_model(new NvrPersonListModel(this)),
      m_guard(new QTimer(this)), m_downloads(new FaceCardDownloads(this)), m_lastQuery(new TelvarGetArchiveRequestMessage)
{
    qRegisterMetaType<NvrLibNode>();
    m_confirm->setObjectName(QStringLiteral("confirmDialog"));
    buildForm();
    m_pLoaddingWidget = new ZNLoaddingWidget(m_personPage);
    m_pLoaddingWidget->setObjectName(QStringLiteral("nvrPersonLoading"));
    initForm();
}

AINVRPersonManage::~AINVRPersonManage() = default;

void AINVRPersonManage::buildForm()
{
    setObjectName(QStringLiteral("AINVRPersonManage"));
    resize(1336, 842);
    auto *row = new QHBoxLayout(this);
    row->setSpacing(10);
    QVBoxLayout *leftLayout = PersonPageForm::addLeftColumn(this, row);
    QWidget *left = leftLayout->parentWidget();
    auto *caption = new QHBoxLayout;
    caption->setContentsMargins(15, 0, 0, 0);
    m_faceLabel = new QLabel(left);
    m_faceLabel->setObjectName(QStringLiteral("faceLabel"));
    m_faceLabel->setFixedHeight(36);
    m_addLibTop = button(left, "pushButtonAddLib_2");
    m_addLibTop->setMinimumWidth(40);
    m_addLibTop->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/add_16.png")));
    caption->addWidget(m_faceLabel, 1);
    caption->addWidget(m_addLibTop);
    m_tree = new AINVRLibTreeView(left);
    m_tree->setObjectName(QStringLiteral("libTreeWidget"));
    leftLayout->addLayout(caption);
    leftLayout->addWidget(m_tree, 12);

    const PersonPageForm::PersonPage personPage = PersonPageForm::addPersonPage(this, row);
    m_stackLib = personPage.libraryStack;
    m_personPage = personPage.page;
    QVBoxLayout *page = personPage.layout;
    m_libName = personPage.libraryName;
    auto *libRow = new QHBoxLayout;
    m_addLib = button(m_personPage, "pushButtonAddLib");
    m_addLib->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/add_16.png")));
    m_deleteLib = button(m_personPage, "pushButtonDeleteLib");
    m_deleteLib->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    m_editLib = button(m_personPage, "pushButtonEditLib");
    m_editLib->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/edit_16.png")));
    libRow->addWidget(m_libName, 1);
    for (QPushButton *b : {m_addLib, m_deleteLib, m_editLib}) {
        b->setMinimumSize(80, 30);
        libRow->addWidget(b);
    }
    page->addLayout(libRow);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(5);
    m_line = new QFrame(m_personPage);
    m_line->setObjectName(QStringLiteral("line_2"));
    m_line->setFrameShape(QFrame::HLine);
    grid->addWidget(m_line, 0, 0, 1, 8);
    m_enter = button(m_personPage, "pushButtonEnterPerson");
    m_delete = button(m_personPage, "pushButtonDeletePerson");
    m_import = button(m_personPage, "pushButtonImport");
    m_import->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/import_16.png")));
    m_export = button(m_personPage, "pushButtonExport");
    m_export->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/export_16.png")));
    m_listButton = button(m_personPage, "listPushButton");
    m_cardButton = button(m_personPage, "marginPushButton");
    m_listButton->setText(QStringLiteral("\u2630"));
    m_cardButton->setText(QStringLiteral("\u25a6"));
    int column = 0;
    for (QPushButton *b : {m_enter, m_delete, m_import, m_export}) {
        b->setMinimumSize(80, 30);
        grid->addWidget(b, 1, column++);
    }
    grid->setColumnStretch(column++, 1);
    grid->setColumnStretch(column++, 3);
    for (QPushButton *b : {m_listButton, m_cardButton}) {
        b->setMinimumSize(30, 30);
        grid->addWidget(b, 1, column++);
    }
    page->addLayout(grid);

    const PersonPageForm::PersonViews views = PersonPageForm::addPersonViews(personPage);
    m_stack = views.stack;
    m_flow = views.cards;
    m_table = views.list;
    m_pageTool = views.pageTool;
    m_stack->setCurrentIndex(kListMode);
    QMetaObject::connectSlotsByName(this);
}

void AINVRPersonManage::initForm()
{
    m_stack->setCurrentIndex(kListMode);
    m_guard->setSingleShot(true);
    m_guard->setInterval(kGuardMs);
    connect(m_guard, &QTimer::timeout, this, &AINVRPersonManage::slot_getPersonInfoTimeout, Qt::UniqueConnection);
    if (!m_importDlg) {
        m_importDlg = new ImportWidget(this);
        connect(m_importDlg, &ImportWidget::ImportFile, this, &AINVRPersonManage::slot_ImportFile);
        connect(m_importDlg, &ImportWidget::refreshTree, this, &AINVRPersonManage::slot_ShowAddLib);
        connect(m_importDlg, &ImportWidget::errorInfo, this,
                [this](const QString &text, int kind) { slot_errorInfo(text, kind); });
    }
    if (!m_libDlg) {
        m_libDlg = new AINVRAddLibWidget(this);
        m_libDlg->hide();
        connect(m_libDlg, &AINVRAddLibWidget::signalAddLib, this, &AINVRPersonManage::slot_finishAddLib);
        connect(m_libDlg, &AINVRAddLibWidget::signalModifyLib, this, &AINVRPersonManage::slot_finishEditLib);
    }
    if (!m_personDlg) {
        m_personDlg = new FormAddPersonInfo(this);
        m_personDlg->hide();
        m_personDlg->setDataSource(3);
        connect(m_personDlg, &FormAddPersonInfo::signalAddPerson, this, &AINVRPersonManage::slot_addPerson);
        connect(m_personDlg, &FormAddPersonInfo::signalModifyPerson, this, &AINVRPersonManage::slot_modifyPerson);
        connect(m_personDlg, &FormAddPersonInfo::reconnectSignal, this, &AINVRPersonManage::slot_reconnectSignal);
    }
    m_stackLib->setCurrentWidget(m_personPage);
    connect(m_table, &ZNTableView::signalOperatorButtonClicked, this,
            &AINVRPersonManage::slot_OperatorButtonClicked, Qt::UniqueConnection);
    m_table->initTableView(tableColumns(), true, ZNOperatorEdit | ZNOperatorDelete, true);
    connect(m_tree, &AINVRLibTreeView::showWarningMessage, this, &AINVRPersonManage::slot_showWarningMessage,
            Qt::UniqueConnection);
    connect(m_tree, &AINVRLibTreeView::signalLibSelected, this, &AINVRPersonManage::slot_selectedLib,
            Qt::UniqueConnection);
    connect(m_tree, &AINVRLibTreeView::signalAddLib, this, &AINVRPersonManage::slot_showAddLib,
            Qt::UniqueConnection);
    connect(m_tree, &AINVRLibTreeView::signalDelLib, this, &AINVRPersonManage::slot_showDeleteLib,
            Qt::UniqueConnection);
    connect(m_tree, &AINVRLibTreeView::signalEditLib, this, &AINVRPersonManage::slot_showEditLib,
            Qt::UniqueConnection);
    connect(DaxClient::instance(), &DaxClient::signalNvrArchivesDownloadNotifyMessage, this,
            &AINVRPersonManage::slot_nvrArchivesDownloadNotifyMessage, Qt::UniqueConnection);
    // A recorder answers twenty persons a page at most: the page starts there.
    updatePageInfo(0, 1, NvrPersonListModel::kMaxPageSize, 0);
    for (QPushButton *b : {m_addLib, m_editLib, m_deleteLib, m_export, m_import, m_delete, m_addLibTop, m_enter})
        AppStyleHelper::updateWidgetStyle(b, 4);
    AppStyleHelper::updateWidgetStyle(m_line, 14);
    AppStyleHelper::updateWidgetStyle(m_faceLabel, 9);
    AppStyleHelper::updateWidgetStyle(m_libName, 8);
    retranslateUi();
}

void AINVRPersonManage::retranslateUi()
{
    m_table->updateTableHeader(tableColumns(), false);
    m_pageTool->translatePageTool();
    setWindowTitle(tr_("TK_PersonManage"));
    m_faceLabel->setText(tr_("TK_NvrFaceLib"));
    m_addLibTop->setToolTip(tr_("TK_AddLib"));
    m_addLib->setText(tr_("TK_AddLib"));
    m_deleteLib->setText(tr_("TK_DeleteLib"));
    m_editLib->setText(tr_("TK_EditLib"));
    m_enter->setText(tr_("TK_Add"));
    m_delete->setText(tr_("TK_Delete"));
    m_import->setText(tr_("TK_Import"));
    m_export->setText(tr_("TK_Export"));
    m_listButton->setToolTip(tr_("TK_ListMode"));
    m_cardButton->setToolTip(tr_("TK_CardMode"));
}

QList<QPushButton *> AINVRPersonManage::commandButtons() const
{
    return {m_addLibTop, m_addLib,  m_deleteLib, m_editLib, m_listButton,
            m_cardButton, m_enter, m_delete,    m_import,  m_export};
}

void AINVRPersonManage::reloadPage()
{
    clearPersons();
    m_node = NvrLibNode();
    m_libName->clear();
    const bool any = m_tree->initLibTree() > 0;
    for (QPushButton *b : commandButtons())
        b->setEnabled(any);
}

const TelvarGetArchiveRequestMessage &AINVRPersonManage::lastQuery() const
{
    return *m_lastQuery;
}

void AINVRPersonManage::setGuardInterval(int ms)
{
    m_guard->setInterval(ms);
}

bool AINVRPersonManage::isLoading() const
{
    return m_loading;
}

QList<Piclab *> AINVRPersonManage::cards() const
{
    QList<Piclab *> list;
    for (const auto &c : m_cards)
        list.append(c.first);
    return list;
}

// ---------------------------------------------------------------------------
// Loading a page.

void AINVRPersonManage::slot_selectedLib(const NvrLibNode &node)
{
    const bool library = node.isLibrary();
    m_deleteLib->setVisible(library);
    m_editLib->setVisible(library);
    m_node = node;
    m_stackLib->setCurrentWidget(m_personPage);
    m_libName->setText(node.deviceId() > 0 ? node.node.name : QString());
    // Every choice loads the node's first page, the same node again too.
    slotGoToPage(1, m_pageTool->getCurPageSize());
}

void AINVRPersonManage::clearPersons()
{
    ClientRequest::cancel(m_queryTicket);
    m_queryTicket = 0;
    m_awaitingBatches = false;
    m_model->reset(1);
    m_table->cleanDatas();
    clearCards();
}

void AINVRPersonManage::clearCards()
{
    m_downloads->forget();
    // The flow view deletes its cards.
    m_cards.clear();
    m_flow->removeAll();
}

void AINVRPersonManage::endLoading()
{
    m_guard->stop();
    m_pLoaddingWidget->stop();
    const bool was = m_loading;
    m_loading = false;
    if (was)
        Q_EMIT pageLoaded();
}

void AINVRPersonManage::slotGoToPage(int pageNum, int pageSize)
{
    m_nType = ToPage;
    m_pLoaddingWidget->start(0);
    m_guard->start();
    m_loading = true;
    const auto page = NvrPersonListModel::clampPage(pageNum, pageSize);
    m_firstNumber = (page.first - 1) * page.second + 1;
    slot_getPersonInfo(page.first, page.second);
}

void AINVRPersonManage::slot_getPersonInfo(int pageNum, int pageSize)
{
    clearPersons();
    m_model->reset(m_firstNumber);
    std::vector<ST_MSGFaceDatabaseInfo> libraries;
    for (int i = 0; i < m_node.libraryNames.size() && i < m_node.libraryIds.size(); ++i) {
        if (m_node.libraryNames.at(i).isEmpty())
            continue;
        ST_MSGFaceDatabaseInfo library;
        library.lib_name = m_node.libraryNames.at(i).toStdString();
        library.lib_id = m_node.libraryIds.at(i);
        libraries.push_back(library);
    }
    if (!m_node.isValid() || libraries.empty()) {
        // A recorder without libraries has no persons to ask for.
        updatePageInfo(0, 1, pageSize, 0);
        endLoading();
        return;
    }
    TelvarGetArchiveRequestMessage request;
    request.page_no = pageNum;
    request.page_size = pageSize;
    request.nvr_kind = 2;
    ST_MsgChannelUidInfo device;
    device.device_id = m_node.deviceId();
    request.setDeviceInfo(device);
    request.user_id = DaxClient::instance()->getCurUserId();
    request.setNvrGroupInfoList(libraries);
    *m_lastQuery = request;
    m_queryTicket = ClientRequest::send<TelvarGetArchiveResponseMessage>(
            request, this,
            [this](TelvarGetArchiveResponseMessage &answer) {
                m_queryTicket = 0;
                updatePageInfo(answer.get_page_count(), answer.get_page_no(), answer.get_page_size(),
                               answer.get_total_count());
                // A page past the last, or no person at all: nothing follows.
                if (answer.get_total_count() <= 0 || answer.get_page_no() > answer.get_page_count())
                    endLoading();
                else
                    m_awaitingBatches = true;
            },
            [this, pageSize](const ClientRequestError &error) {
                m_queryTicket = 0;
                updatePageInfo(0, 1, pageSize, 0);
                endLoading();
                setTips(error.text(), 2);
            });
}

void AINVRPersonManage::updatePageInfo(int pageCount, int pageNum, int pageSize, int total)
{
    m_pageTool->disconnect(this);
    m_pageTool->setPageInfo(pageCount, pageNum, pageSize, total);
    connect(m_pageTool, &ZNPageToolView::signalGoToPage, this, &AINVRPersonManage::slotGoToPage);
}

void AINVRPersonManage::slot_nvrArchivesDownloadNotifyMessage(const TelvarNvrArchivesDownloadNotifyMessage &notify)
{
    const std::vector<ST_MSGNvrPersonIndex> &batch = notify.get_persons();
    // Without numbers or birthdays: person data stays out of the log.
    qDebug() << "AINVRPersonManage::slot_nvrArchivesDownloadNotifyMessage, size =" << batch.size()
             << ", m_nType =" << m_nType << ", nNotifyStatus ="
             << (batch.empty() ? 100 : batch.front().get_notify_status()) << ", currentIndex"
             << m_stack->currentIndex();
    // Whoever asked takes the batch: the dialogs and the page each take
    // batches only between the answer to their own query and its end
    // record, and the connection answers in order, so a batch is never
    // taken by the wrong one.
    if (m_nType == ToPersonDialog && m_personDlg)
        m_personDlg->nvrArchivesDownloadNotifyMessage(batch);
    if (m_exportDlg && m_exportDlg->isExporting())
        m_exportDlg->nvrArchivesDownloadNotifyMessage(batch);
    // Batches of a query this page replaced, or of another recorder.
    if (!m_awaitingBatches || notify.get_device_id() != m_node.deviceId())
        return;
    bool ended = false;
    if (m_stack->currentIndex() == kListMode) {
        const int first = m_model->rowCount();
        ended = m_model->appendBatch(batch);
        QVector<ZNTableRow> rows;
        for (int row = first; row < m_model->rowCount(); ++row)
            rows.append(tableRowOf(m_model->persons().at(size_t(row)), m_firstNumber + row));
        if (!rows.isEmpty())
            m_table->appendDatas(rows);
    } else {
        for (const ST_MSGNvrPersonIndex &p : batch) {
            if (p.get_notify_status() == 2)
                ended = true;
            else
                downloadPic(p);
        }
    }
    if (ended) {
        m_awaitingBatches = false;
        endLoading();
    }
}

ZNTableRow AINVRPersonManage::tableRowOf(const ST_MSGNvrPersonIndex &person, int number)
{
    ZNTableData key = cell(QString::number(number));
    key.isKey = true;
    key.key = QString::fromStdString(person.get_person_no());
    return {key,
            cell(QString::fromStdString(person.get_person_name())),
            cell(tr_(person.get_gender() == 1 ? "TK_Male" : "TK_female")),
            cell(QString::fromStdString(person.get_birthday()).left(10)),
            cell(QString::fromStdString(person.get_person_no())),
            cell(QString::fromStdString(person.get_type_name())),
            cell(QString::fromStdString(person.get_lib_name())),
            cell(NvrPersonListModel::validityText(person.get_valid_begin(), person.get_valid_end(),
                                                  QDateTime::currentDateTime()))};
}

void AINVRPersonManage::slot_getPersonInfoTimeout()
{
    // The batches never came (or not to the end): the page is given up as a
    // whole rather than shown in part.
    ClientRequest::cancel(m_queryTicket);
    m_queryTicket = 0;
    m_awaitingBatches = false;
    m_model->reset(m_firstNumber);
    m_table->cleanDatas();
    clearCards();
    endLoading();
    setTips(tr_("TK_GetPersonFailed") + DAXErrorCodeTranslator::getErrorString(kTransferLost), 2);
}

void AINVRPersonManage::slot_showWarningMessage(const QString &text)
{
    ZNMessageBoxFlowDownWidget::showMessage(text, this, 2, 0);
}

void AINVRPersonManage::on_listPushButton_clicked()
{
    m_stack->setCurrentIndex(kListMode);
    slotGoToPage(1, m_pageTool->getCurPageSize());
}

void AINVRPersonManage::on_marginPushButton_clicked()
{
    m_stack->setCurrentIndex(kCardMode);
    slotGoToPage(1, m_pageTool->getCurPageSize());
}

// ---------------------------------------------------------------------------
// Cards.

void AINVRPersonManage::downloadPic(const ST_MSGNvrPersonIndex &person)
{
    const std::vector<std::string> &pictures = person.get_pictures();
    if (pictures.empty() || pictures.front().empty()) {
        qDebug() << "AINVRPersonManage::downloadPic isEmpty";
        setTips(tr_("TK_DownloadFailed"), 2);
        return;
    }
    m_downloads->fetch(QString::fromStdString(pictures.front()),
                       [this, person](const QString &picture) { slot_addWidget(person, picture); });
}

void AINVRPersonManage::slot_addWidget(const ST_MSGNvrPersonIndex &person, const QString &picture)
{
    auto *card = new Piclab(m_flow);
    card->setType(5);
    card->setFirstInfo(QString::fromStdString(person.get_person_name()));
    card->setPicurl(picture, false);
    card->setOperators(ZNOperatorEdit | ZNOperatorDelete);
    connect(card, &Piclab::signalDelete, this, &AINVRPersonManage::slot_DeletePerson);
    connect(card, &Piclab::signalEdit, this, &AINVRPersonManage::slot_EditPerson);
    m_cards.append({card, person});
    m_flow->addWidget(card);
}

// ---------------------------------------------------------------------------
// Persons.

const ST_MSGNvrPersonIndex *AINVRPersonManage::personOfNumber(const QString &number) const
{
    const std::string no = number.toStdString();
    for (const ST_MSGNvrPersonIndex &p : m_model->persons())
        if (p.get_person_no() == no)
            return &p;
    return nullptr;
}

ST_MSGDelNvrPersonIndex AINVRPersonManage::deleteEntryOf(const ST_MSGNvrPersonIndex &person)
{
    ST_MSGDelNvrPersonIndex entry;
    entry.person_uid = person.get_person_uid();
    entry.lib_name = person.get_lib_name();
    entry.person_no = person.get_person_no();
    entry.person_name = person.get_person_name();
    return entry;
}

QString AINVRPersonManage::deleteLogText(const QString &nodeName, const ST_MSGDelNvrPersonIndexList &entries)
{
    QStringList persons;
    for (const ST_MSGDelNvrPersonIndex &e : entries)
        persons << QStringLiteral("%1_%2").arg(QString::fromStdString(e.get_person_name()),
                                               QString::fromStdString(e.get_person_no()));
    return QStringLiteral("%1__%2").arg(nodeName, persons.join(QLatin1Char(',')));
}

void AINVRPersonManage::on_pushButtonEnterPerson_clicked()
{
    if (m_personDlg && m_node.isValid())
        m_personDlg->showDialog(0, m_node, ST_MSGNvrPersonIndex());
}

void AINVRPersonManage::editPerson(const ST_MSGNvrPersonIndex &person)
{
    if (!m_personDlg)
        return;
    m_nType = ToPersonDialog;
    m_personDlg->showDialog(1, m_node, person);
}

void AINVRPersonManage::slot_EditPerson()
{
    for (const auto &c : qAsConst(m_cards)) {
        if (c.first == sender()) {
            editPerson(c.second);
            return;
        }
    }
}

void AINVRPersonManage::slot_OperatorButtonClicked(ZNOperatorType type, QString personid)
{
    const ST_MSGNvrPersonIndex *person = personOfNumber(personid);
    if (!person)
        return;
    if (type == ZNOperatorEdit)
        editPerson(*person);
    else if (type == ZNOperatorDelete)
        slot_confirmToDeletePerson({deleteEntryOf(*person)});
}

void AINVRPersonManage::slot_addPerson()
{
    m_nType = ToPage;
    slotGoToPage(1, m_pageTool->getCurPageSize());
    setTips(tr_("TK_AddSuccess"), 1);
}

void AINVRPersonManage::slot_modifyPerson()
{
    m_nType = ToPage;
    slotGoToPage(1, m_pageTool->getCurPageSize());
    setTips(tr_("TK_ModifySuccess"), 1);
}

void AINVRPersonManage::slot_reconnectSignal()
{
    m_nType = ToPage;
}

void AINVRPersonManage::on_pushButtonDeletePerson_clicked()
{
    ST_MSGDelNvrPersonIndexList entries;
    if (m_stack->currentIndex() != kCardMode) {
        for (const QString &id : m_table->getIdsSelected())
            if (const ST_MSGNvrPersonIndex *p = personOfNumber(id))
                entries.push_back(deleteEntryOf(*p));
    } else {
        for (const auto &c : qAsConst(m_cards))
            if (c.first->isCheck())
                entries.push_back(deleteEntryOf(c.second));
    }
    if (entries.empty()) {
        setTips(tr_("TK_SeletePersonfaceToDelete"), 1);
        return;
    }
    slot_confirmToDeletePerson(entries);
}

void AINVRPersonManage::slot_DeletePerson()
{
    for (const auto &c : qAsConst(m_cards)) {
        if (c.first == sender()) {
            slot_confirmToDeletePerson({deleteEntryOf(c.second)});
            return;
        }
    }
    setTips(tr_("TK_SenderInvalid"), 1);
}

void AINVRPersonManage::confirm(const QString &key, void (AINVRPersonManage::*slot)())
{
    m_confirm->disconnect(this);
    connect(m_confirm, &ZNMessageDialog::signalConfirmed, this, slot);
    m_confirm->showDialog(windowTitle(), AppLanguageTr::translate(key.toUtf8().constData()), 1, QVariant());
}

void AINVRPersonManage::slot_confirmToDeletePerson(const ST_MSGDelNvrPersonIndexList &entries)
{
    m_idlist = entries;
    confirm(QStringLiteral("TK_PersonDeleteConfim"), &AINVRPersonManage::slot_confirmToDeletePersons);
}

void AINVRPersonManage::slot_confirmToDeletePersons()
{
    if (m_idlist.empty()) {
        setTips(tr_("TK_SeletePersonfaceToDelete"), 1);
        qDebug() << "slot_ConfirmToDeletePersons m_idlist is empty";
        return;
    }
    slot_deletePersonAndFace(m_idlist);
}

void AINVRPersonManage::slot_deletePersonAndFace(const ST_MSGDelNvrPersonIndexList &entries)
{
    TelvarDelArchiveRequestMessage request;
    request.setDelInfoNvrIndexList(entries);
    ST_MsgChannelUidInfo device;
    device.device_id = m_node.deviceId();
    request.setDeviceInfo(device);
    const QString logText = deleteLogText(m_node.node.name, entries);
    ClientRequest::send<TelvarDelArchiveResponseMessage>(
            request, this,
            [this, logText](TelvarDelArchiveResponseMessage &) {
                slotGoToPage(1, m_pageTool->getCurPageSize());
                setTips(tr_("TK_DeleteSuccess"), 1);
                CuDAXClientLogManager::instance()->addLog(LogKind::DeleteRecorderPersons, logText, kLogModule);
            },
            [this](const ClientRequestError &error) { setTips(error.text(), 2); });
}

// ---------------------------------------------------------------------------
// Libraries.

void AINVRPersonManage::openLibDialog(int mode, const NvrLibNode &node)
{
    if (!m_libDlg || !node.isValid())
        return;
    // The new name must not repeat a library of the same recorder.
    const NvrLibNode recorder = m_tree->nodeOf(node.node.uid.left(3));
    m_libDlg->showLibDialog(mode, node, recorder.isValid() ? recorder.libraryNames : node.libraryNames);
}

void AINVRPersonManage::on_pushButtonAddLib_clicked()
{
    openLibDialog(AINVRAddLibWidget::AddMode, m_node);
}

void AINVRPersonManage::on_pushButtonAddLib_2_clicked()
{
    m_tree->slot_AddLib();
}

void AINVRPersonManage::slot_showAddLib(const NvrLibNode &node)
{
    openLibDialog(AINVRAddLibWidget::AddMode, node);
}

void AINVRPersonManage::slot_showEditLib(const NvrLibNode &node)
{
    openLibDialog(AINVRAddLibWidget::EditMode, node);
}

void AINVRPersonManage::on_pushButtonEditLib_clicked()
{
    if (m_node.isValid() && m_node.isLibrary())
        openLibDialog(AINVRAddLibWidget::EditMode, m_node);
}

void AINVRPersonManage::on_pushButtonDeleteLib_clicked()
{
    if (m_node.isValid())
        slot_showDeleteLib(m_node);
}

void AINVRPersonManage::slot_showDeleteLib(const NvrLibNode &node)
{
    // Only a library is deleted; a recorder node names all of them.
    if (!node.isLibrary())
        return;
    m_node = node;
    confirm(QStringLiteral("TK_PersonGroupDeleteConfirm"), &AINVRPersonManage::slot_finishDeleteLib);
}

void AINVRPersonManage::slot_finishDeleteLib()
{
    if (m_node.deviceId() <= 0 || !m_node.isLibrary())
        return;
    ST_MSGFaceDatabaseInfo library;
    library.lib_name = m_node.node.name.toStdString();
    if (!m_node.libraryIds.isEmpty())
        library.lib_id = m_node.libraryIds.first();
    TelvarDelArchiveGroupRequestMessage request;
    ST_MsgChannelUidInfo device;
    device.device_id = m_node.deviceId();
    request.setDeviceInfo(device);
    request.setNvrGroupList({library});
    const QString name = m_node.node.name;
    ClientRequest::send<TelvarDelArchiveGroupResponseMessage>(
            request, this,
            [this, name](TelvarDelArchiveGroupResponseMessage &) {
                slot_refreshTree();
                setTips(tr_("TK_DeleteSuccess"), 1);
                CuDAXClientLogManager::instance()->addLog(LogKind::DeleteRecorderLibrary, name, kLogModule);
            },
            [this](const ClientRequestError &error) { setTips(error.text(), 2); });
}

void AINVRPersonManage::slot_finishAddLib()
{
    slot_refreshTree();
    setTips(tr_("TK_AddSuccess"), 1);
}

void AINVRPersonManage::slot_finishEditLib()
{
    slot_refreshTree();
    setTips(tr_("TK_ModifySuccess"), 1);
}

void AINVRPersonManage::slot_refreshTree()
{
    QElapsedTimer timer;
    timer.start();
    clearPersons();
    m_node = NvrLibNode();
    m_tree->clearNotes();
    m_tree->initLibTree();
    qDebug() << "AINVRPersonManage::slot_RefreshList load time " << timer.elapsed();
}

void AINVRPersonManage::slot_ShowAddLib()
{
    slot_refreshTree();
}

// ---------------------------------------------------------------------------
// Import and export.

void AINVRPersonManage::on_pushButtonImport_clicked()
{
    if (!m_importDlg || !m_node.isValid())
        return;
    m_importDlg->setImportTarget(1, m_node.deviceId());
    m_importDlg->showZNDialog();
}

void AINVRPersonManage::slot_ImportFile(QString file)
{
    if (file.isEmpty())
        return;
    // One import at a time: a second would race the first for the same
    // recorder's types and libraries.
    if (m_importTask) {
        setTips(tr_("TK_ImportRunning"), 2);
        return;
    }
    auto *task = new ImportNVRPersonInfoTask(this);
    task->setFilePath(QDir::fromNativeSeparators(file));
    task->setDeviceId(m_node.deviceId());
    connect(task, &ImportPersonTaskBase::refreshTree, this, &AINVRPersonManage::slot_ShowAddLib);
    connect(task, &ImportPersonTaskBase::transResult, this, &AINVRPersonManage::slot_UpdatetransResult);
    connect(task, &ImportPersonTaskBase::exportPath, this, &AINVRPersonManage::slot_ChoicePath);
    connect(task, &ImportPersonTaskBase::errorInfo, this,
            [this](const QString &text, const int &kind) { slot_errorInfo(text, kind); });
    connect(task, &QThread::finished, this, &AINVRPersonManage::importFinished);
    connect(task, &QThread::finished, task, &QObject::deleteLater);
    m_importTask = task;
    task->start(QThread::InheritPriority);
}

void AINVRPersonManage::slot_UpdatetransResult(int totalTocal, int failtCount, int successCount)
{
    if (!m_importProgress) {
        m_importProgress = new DevProgressDialog(this);
        m_importProgress->showAddProcessBar(0, totalTocal);
    }
    m_importProgress->changeProcess(totalTocal, failtCount, successCount);
}

void AINVRPersonManage::slot_ChoicePath(QString tmpPath)
{
    qDebug() << "AINVRPersonManage::slot_ChoicePath " << tmpPath;
    if (m_importProgress) {
        m_importProgress->hide();
        m_importProgress->deleteLater();
        m_importProgress = nullptr;
    }
    const int saved = ImportImage::saveResultCopy(this, tmpPath);
    slotGoToPage(1, m_pageTool->getCurPageSize());
    if (saved < 0)
        setTips(tr_("TK_SaveImportResultFailed"), 2);
    else
        setTips(tr_("TK_ImportCompleted"), 1);
}

void AINVRPersonManage::slot_errorInfo(const QString &text, int kind)
{
    setTips(text, kind);
}

void AINVRPersonManage::on_pushButtonExport_clicked()
{
    if (!m_node.isValid())
        return;
    if (!m_exportDlg) {
        m_exportDlg = new AINVRExportPersons(this);
        connect(m_exportDlg, &ExportPersons::exportSuccess, this, &AINVRPersonManage::slot_ShowExport);
    }
    if (m_exportDlg->isExporting())
        return;
    // The page's own query is dropped: the recorder's batches now belong to
    // the export.
    ClientRequest::cancel(m_queryTicket);
    m_queryTicket = 0;
    m_awaitingBatches = false;
    endLoading();
    m_nType = ToExportDialog;
    m_exportDlg->setNode(m_node);
    m_exportDlg->showZNDialog();
}

void AINVRPersonManage::slot_ShowExport(bool ok)
{
    m_nType = ToPage;
    if (ok)
        setTips(tr_("TK_Exportcompleted"), 1);
    else
        setTips(tr_("TK_ExportFailed"), 2);
}
