#include "access/terminal/facemanage.h"
#include "access/accessforms.h"

#include "access/terminal/cardpicture.h"
#include "access/terminal/extaddperson.h"
#include "access/terminal/importtask.h"
#include "access/terminal/terminalrows.h"
#include "common/commonlogkinds.h"
#include "common/search/searchpageshell.h"

#include "clientlib/access/daxclientaccessterminalmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/device/devicewidget.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "message/accessterminalmessages.h"
#include "message/aiimportmessages.h"
#include "message/aimessages.h"
#include "util/wallclock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using accessform::named;

namespace {

// The operation-log kind of deleted persons, shared with the face libraries.
constexpr int kPersonsDeletedLog = LogKind::DeletePersons;
constexpr int kFirstPageSize = 50;

using terminalrows::trKey;

QPushButton *button(QWidget *parent, const char *name, const char *icon)
{
    auto *b = named(new QPushButton(parent), name);
    b->setIcon(QIcon(QLatin1String(icon)));
    return b;
}

} // namespace

struct FaceManage::Private
{
    std::vector<ST_MSGNvrPersonIndex> persons;
    // The page bar and the cover: one page asked at a time.
    SearchPageShell *page = nullptr;
    QPointer<ImportTask> import;
    QPointer<DevProgressDialog> uploads;
    QPointer<DevProgressDialog> writes;
};

FaceManage::FaceManage(QWidget *parent) : BaseWidget(parent), d(new Private)
{
    setObjectName(QStringLiteral("FaceManage"));
    auto *layout = named(new QHBoxLayout(this), "horizontalLayout");
    m_tree = named(new DeviceWidget(this), "treeViewDev");
    m_tree->setPlayActions(false);
    m_tree->setShowDevicesType(20);
    auto *right = named(new QWidget(this), "widget");
    layout->addWidget(m_tree, 1);
    layout->addWidget(right, 5);
    auto *column = named(new QVBoxLayout(right), "verticalLayout_2");
    m_devName = named(new QLabel(right), "labelDevName");
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(m_devName);
    nameRow->addStretch();
    column->addLayout(nameRow);
    auto *line = named(new QFrame(right), "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMaximumHeight(2);
    AppStyleHelper::updateWidgetStyle(line, 14);
    column->addWidget(line);
    auto *buttons = new QHBoxLayout;
    m_add = button(right, "pushButtonAdd", ":/images/home/common/common_16/add_16.png");
    m_delete = button(right, "pushButtonDelete", ":/images/home/common/common_16/delete_16.png");
    m_import = button(right, "pushButtonImport", ":/images/home/common/common_16/import_16.png");
    m_export = button(right, "pushButtonExport", ":/images/home/common/common_16/export_16.png");
    for (QPushButton *b : {m_add, m_delete, m_import, m_export})
        buttons->addWidget(b);
    buttons->addStretch();
    column->addLayout(buttons);
    m_table = named(new ZNTableView(right), "widgetTableView");
    column->addWidget(m_table, 1);
    m_paging = named(new ZNPageToolView(right), "widgetPage");
    column->addWidget(m_paging);
    m_loading = new ZNLoaddingWidget(this);
    d->page = new SearchPageShell(this, {nullptr, nullptr, nullptr, m_paging, m_loading});
    m_confirm = new ZNMessageDialog(this);

    setButtonsEnabled(false);
    connect(m_table, &ZNTableView::signalOperatorButtonClicked, this, &FaceManage::slotOperatorButtonClicked);
    m_table->initTableView(terminalrows::personColumns(), true, ZNOperatorView | ZNOperatorDelete, true);
    connect(m_tree->treeView(), &ZNTreeView::signalNodeClicked, this, &FaceManage::treeItemClickedSlot);
    connect(m_paging, &ZNPageToolView::signalGoToPage, this, &FaceManage::slotGoToPage);
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

FaceManage::~FaceManage()
{
    if (d->import)
        delete d->import.data();
    delete d;
}

const std::vector<ST_MSGNvrPersonIndex> &FaceManage::pagePersons() const
{
    return d->persons;
}

void FaceManage::retranslateUi()
{
    m_add->setText(trKey("TK_Add"));
    m_delete->setText(trKey("TK_Delete"));
    m_export->setText(trKey("TK_ExportTemplet"));
    m_import->setText(trKey("TK_Import"));
    m_table->updateTableHeader(terminalrows::personColumns(), false);
    m_paging->translatePageTool();
}

void FaceManage::doAfterWidgetShow()
{
}

void FaceManage::setButtonsEnabled(bool enabled)
{
    for (QPushButton *b : {m_add, m_delete, m_export})
        b->setEnabled(enabled);
    // Off while an import runs: one import at a time.
    m_import->setEnabled(enabled && !d->import);
}

void FaceManage::treeItemClickedSlot(const NODE &node)
{
    m_devName->setText(node.name);
    const int terminal = terminalrows::terminalOfNode(node);
    if (terminal < 0 && node.type != NodeTypeOrganisation)
        return;
    m_deviceId = terminal;
    setButtonsEnabled(terminal > 0);
    if (terminal > 0)
        slotGoToPage(1, kFirstPageSize);
}

void FaceManage::slotGoToPage(int pageNum, int pageSize)
{
    if (m_deviceId <= 0)
        return;
    TelvarGetArchiveRequestMessage request;
    ST_MsgChannelUidInfo device;
    device.device_id = m_deviceId;
    request.setDeviceInfo(device);
    request.page_no = std::max(1, pageNum);
    request.page_size = std::max(10, pageSize);
    const int serial = d->page->beginPage();
    DAXClientAccessTerminalManager::instance()->getArchive(
            request, this, [this, serial](int code, const TelvarGetArchiveResponseMessage &answer) {
                const SearchPageShell::PageAnswer outcome = d->page->takePage(serial, code, answer);
                if (outcome == SearchPageShell::PageAnswer::Stale)
                    return;
                if (outcome == SearchPageShell::PageAnswer::Loaded) {
                    d->persons = answer.get_nvr_persons();
                    m_table->updateDatas(terminalrows::personRows(d->persons));
                }
                Q_EMIT pageLoaded(outcome == SearchPageShell::PageAnswer::Loaded);
            });
}

void FaceManage::slotOperatorButtonClicked(ZNOperatorType type, QString userData)
{
    const QString card = terminalrows::cardOfKey(userData);
    if (type == ZNOperatorView && !card.isEmpty())
        viewPerson(card);
    else if (type == ZNOperatorDelete)
        confirmDelete(card.isEmpty() ? QStringList() : QStringList{card});
}

ExtAddPerson *FaceManage::createPersonEditor()
{
    if (!m_editor) {
        m_editor = new ExtAddPerson(this);
        m_editor->hide();
        connect(m_editor, &ExtAddPerson::signalAddPerson, this, &FaceManage::slotAddPerson);
    }
    return m_editor;
}

void FaceManage::on_pushButtonAdd_clicked()
{
    ExtAddPerson *editor = createPersonEditor();
    editor->setDeviceId(m_deviceId);
    editor->showWithMode(0);
}

void FaceManage::slotAddPerson()
{
    slotGoToPage(1, m_paging->getCurPageSize());
    setTips(trKey("TK_AddSuccess"), 1);
}

void FaceManage::viewPerson(const QString &card)
{
    // The row's own record: cards are matched as text, so 00123 and 123
    // are two persons.
    const auto it = std::find_if(d->persons.begin(), d->persons.end(), [&](const ST_MSGNvrPersonIndex &p) {
        return QString::fromStdString(p.get_card_no()) == card;
    });
    if (it == d->persons.end())
        return;
    const ST_MSGNvrPersonIndex person = *it;
    cardpicture::fetch(this, m_deviceId, person.get_card_no(), [this, person](const QString &local, bool fetchFailed) {
        if (fetchFailed)
            setTips(trKey("TK_DownloadFailed"), 2);
        showPersonView(person, local);
    });
}

void FaceManage::showPersonView(const ST_MSGNvrPersonIndex &person, const QString &picturePath)
{
    ExtAddPerson *editor = createPersonEditor();
    editor->setPersonInfo(person, picturePath);
    editor->showWithMode(2);
    Q_EMIT personShown();
}

void FaceManage::on_pushButtonDelete_clicked()
{
    QStringList cards;
    for (const QString &id : m_table->getIdsSelected()) {
        const QString card = terminalrows::cardOfKey(id);
        if (!card.isEmpty())
            cards << card;
    }
    if (cards.isEmpty()) {
        setTips(trKey("TK_SeletePersonfaceToDelete"), 1);
        return;
    }
    confirmDelete(cards);
}

void FaceManage::confirmDelete(const QStringList &cards)
{
    if (cards.isEmpty()) {
        setTips(trKey("TK_SeletePersonfaceToDelete"), 1);
        return;
    }
    m_confirm->ask(this, trKey("TK_WitnessEntranceGuard"), trKey("TK_PersonDeleteConfim"),
                   [this, cards] { deletePersons(cards); });
}

void FaceManage::deletePersons(const QStringList &cards)
{
    TelvarDelArchiveRequestMessage request;
    ST_MsgChannelUidInfo device;
    device.device_id = m_deviceId;
    request.setDeviceInfo(device);
    std::vector<ST_MSGDelNvrPersonIndex> list;
    for (const QString &card : cards) {
        ST_MSGDelNvrPersonIndex entry;
        entry.person_uid = card.toStdString();
        list.push_back(entry);
    }
    request.setDelInfoNvrIndexList(list);
    m_loading->start(0);
    const int terminal = m_deviceId;
    DAXClientAccessTerminalManager::instance()->deleteArchive(
            request, this, [this, terminal](int code, const TelvarDelArchiveResponseMessage &) {
                m_loading->stop();
                if (code != 0) {
                    setTips(trKey("TK_personDeleteFailed:") + ClientRequestError(code).text(), 2);
                    return;
                }
                slotGoToPage(m_paging->getCurPageNum() + 1, m_paging->getCurPageSize());
                setTips(trKey("TK_DeleteSuccess"), 1);
                const TelvarDevice *t = SessionDevices::getDevicesById(terminal);
                CuDAXClientLogManager::instance()->addLog(
                        kPersonsDeletedLog, t ? QString::fromStdString(t->get_device_name()) : QString(),
                        QStringLiteral("TK_WitnessEntranceGuard"));
            });
}

void FaceManage::on_pushButtonExport_clicked()
{
    const QString path = FileChooser::getSaveFileName(this, trKey("TK_SaveImportResult"),
                                                      FileChooser::proposedPath(QStringLiteral("templetAccessControl.xlsx")),
                                                      QStringLiteral("*.xlsx"));
    if (path.isEmpty())
        return;
    ExcelRow header;
    for (const QString &cell : terminalrows::templateHeader())
        header << cell;
    if (!ExcelHelper::instance()->setExcel(path, {header})) {
        setTips(trKey("TK_ExportFailed") + QLatin1Char(' ') + ExcelHelper::instance()->lastError(), 2);
        return;
    }
    setTips(trKey("TK_Exportcompleted"), 1);
}

void FaceManage::on_pushButtonImport_clicked()
{
    if (d->import || m_deviceId <= 0)
        return;
    QString path = FileChooser::getOpenFileName(this, trKey("TK_OpenFile"), QString(), QStringLiteral("*.xls *.xlsx"));
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty())
        return;
    auto *task = new ImportTask(this);
    d->import = task;
    setButtonsEnabled(true);
    connect(task, &ImportTask::finished, this, [this] { importFinished(); });
    // One bar for the pictures' uploads, then one for the terminal's writes.
    connect(task, &ImportTask::transResult, this, [this](int total, int failed, int succeeded) {
        if (!d->uploads) {
            d->uploads = new DevProgressDialog(this);
            d->uploads->setAttribute(Qt::WA_DeleteOnClose);
            d->uploads->setTipsInfo(trKey("TK_UploadService"));
            d->uploads->showAddProcessBar(0, total);
        }
        d->uploads->changeProcess(total, failed, succeeded);
    });
    connect(task, &ImportTask::updateWriteDevProgress, this, [this](int total, int failed, int succeeded) {
        if (d->uploads)
            d->uploads->close();
        if (!d->writes) {
            d->writes = new DevProgressDialog(this);
            d->writes->setAttribute(Qt::WA_DeleteOnClose);
            d->writes->setTipsInfo(trKey("TK_WriteDev"));
            d->writes->showAddProcessBar(0, total);
        }
        d->writes->changeProcess(total, failed, succeeded);
    });
    task->start(path, m_deviceId);
}

void FaceManage::importFinished()
{
    ImportTask *task = d->import;
    if (!task)
        return;
    for (DevProgressDialog *dialog : {d->uploads.data(), d->writes.data()}) {
        if (dialog)
            dialog->close();
    }
    // The outcome first, then where to save the results.
    setTips(task->summary(), task->failedCount() == 0 ? 1 : 2);
    const ExcelDataList results = task->results();
    const QString path = FileChooser::getSaveFileName(
            this, trKey("TK_SaveImportResult"),
            FileChooser::proposedPath(QStringLiteral("entranceGuardImportResults_%1.xlsx")
                                              .arg(WallClock::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")))),
            QStringLiteral("*.xlsx"));
    if (!path.isEmpty() && !ExcelHelper::instance()->setExcel(path, results))
        setTips(trKey("TK_ExportFailed") + QLatin1Char(' ') + ExcelHelper::instance()->lastError(), 2);
    d->import = nullptr;
    task->deleteLater();
    setButtonsEnabled(m_deviceId > 0);
    slotGoToPage(1, m_paging->getCurPageSize());
    Q_EMIT importEnded();
}
