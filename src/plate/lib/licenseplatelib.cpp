#include "plate/lib/licenseplatelib.h"
#include "common/search/searchfilterchips.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/clientsession.h"
#include "plate/platelogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "common/filtertipslab.h"
#include "message/aiimportmessages.h"
#include "message/aimessages.h"
#include "message/usermanagemessages.h"
#include "plate/addlicenseplateinfo.h"
#include "plate/lib/addlicenseplatelib.h"
#include "plate/lib/licenseplatelibtrreview.h"
#include "plate/lib/exportlicenseplateinfo.h"
#include "plate/lib/platelibrules.h"
#include "plate/lib/platesheets.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFileInfo>
#include <QtCore/QFutureWatcher>
#include <QtCore/QTimer>

#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtGui/QIcon>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <map>

namespace {

const char kPlatePageModule[] = "TK_LicensePlateLibManage";

QPushButton *platePageButton(QWidget *parent, const char *name, const char *icon)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumSize(80, 30);
    if (icon)
        b->setIcon(QIcon(QLatin1String(icon)));
    return b;
}

} // namespace

struct LicensePlateLib::Form
{
    QLabel *faceLabel;
    QPushButton *addlibPushButton;
    LicensePlateLibTrreView *libTreeWidget;
    QLabel *libName;
    QPushButton *pushButtonAddLib;
    QPushButton *pushButtonDeleteLib;
    QPushButton *pushButtonEditLib;
    QFrame *line_2;
    QPushButton *enterPushButton;
    QPushButton *deletePushButton;
    QPushButton *importPushButton;
    QPushButton *exportPushButton;
    QPushButton *pushButtonSearch;
    QCheckBox *checkBoxShowSubOrg;
    ZNTableView *listWidgetMode;
    ZNPageToolView *widgetPageTool;

    void setupUi(QWidget *page)
    {
        page->setObjectName(QStringLiteral("LicensePlateLib"));
        page->resize(958, 506);
        auto *outer = new QHBoxLayout(page);
        outer->setObjectName(QStringLiteral("horizontalLayout_4"));
        outer->setSpacing(6);
        outer->setContentsMargins(2, 0, 9, 0);
        auto *left = new QWidget(page);
        left->setObjectName(QStringLiteral("widget"));
        auto *leftLayout = new QVBoxLayout(left);
        leftLayout->setContentsMargins(0, 0, 0, 0);
        auto *header = new QHBoxLayout;
        faceLabel = new QLabel(left);
        faceLabel->setObjectName(QStringLiteral("faceLabel"));
        faceLabel->setFixedHeight(36);
        addlibPushButton = platePageButton(left, "addlibPushButton", ":/images/home/common/common_16/add_16.png");
        addlibPushButton->setMinimumSize(40, 30);
        header->addWidget(faceLabel, 1);
        header->addWidget(addlibPushButton);
        leftLayout->addLayout(header);
        libTreeWidget = new LicensePlateLibTrreView(left);
        libTreeWidget->setObjectName(QStringLiteral("libTreeWidget"));
        leftLayout->addWidget(libTreeWidget, 12);
        left->setMinimumWidth(220);
        left->setMaximumWidth(300);
        outer->addWidget(left);

        auto *right = new QVBoxLayout;
        right->setObjectName(QStringLiteral("verticalLayout_4"));
        right->setSpacing(6);
        auto *top = new QHBoxLayout;
        top->setSpacing(12);
        top->setContentsMargins(10, 0, 10, 0);
        libName = new QLabel(page);
        libName->setObjectName(QStringLiteral("libName"));
        libName->setMinimumSize(100, 35);
        libName->setIndent(20);
        libName->setTextFormat(Qt::PlainText);
        pushButtonAddLib = platePageButton(page, "pushButtonAddLib", ":/images/home/common/common_16/add_16.png");
        pushButtonDeleteLib = platePageButton(page, "pushButtonDeleteLib", ":/images/home/common/common_16/delete_16.png");
        pushButtonEditLib = platePageButton(page, "pushButtonEditLib", ":/images/home/common/common_16/edit_16.png");
        top->addWidget(libName);
        top->addStretch();
        top->addWidget(pushButtonAddLib);
        top->addWidget(pushButtonDeleteLib);
        top->addWidget(pushButtonEditLib);
        right->addLayout(top);
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(5);
        grid->setContentsMargins(0, 5, 10, 5);
        line_2 = new QFrame(page);
        line_2->setObjectName(QStringLiteral("line_2"));
        line_2->setFrameShape(QFrame::HLine);
        grid->addWidget(line_2, 0, 0, 1, 7);
        enterPushButton = platePageButton(page, "enterPushButton", ":/images/home/common/common_16/add_16.png");
        deletePushButton = platePageButton(page, "deletePushButton", ":/images/home/common/common_16/delete_16.png");
        importPushButton = platePageButton(page, "importPushButton", ":/images/home/common/common_16/import_16.png");
        exportPushButton = platePageButton(page, "exportPushButton", ":/images/home/common/common_16/export_16.png");
        pushButtonSearch = platePageButton(page, "pushButtonSearch", ":/images/home/common/sheet/sheet_filter.png");
        pushButtonSearch->setIconSize(QSize(20, 20));
        checkBoxShowSubOrg = new QCheckBox(page);
        checkBoxShowSubOrg->setObjectName(QStringLiteral("checkBoxShowSubOrg"));
        grid->addWidget(enterPushButton, 1, 0);
        grid->addWidget(deletePushButton, 1, 1);
        grid->addWidget(importPushButton, 1, 2);
        grid->addWidget(exportPushButton, 1, 3);
        grid->addWidget(pushButtonSearch, 1, 4);
        grid->setColumnStretch(5, 1);
        grid->addWidget(checkBoxShowSubOrg, 1, 6);
        right->addLayout(grid);
        listWidgetMode = new ZNTableView(page);
        listWidgetMode->setObjectName(QStringLiteral("listWidgetMode"));
        listWidgetMode->setStyleSheet(QStringLiteral("border:none;"));
        right->addWidget(listWidgetMode, 1);
        widgetPageTool = new ZNPageToolView(page);
        widgetPageTool->setObjectName(QStringLiteral("widgetPageTool"));
        right->addWidget(widgetPageTool);
        outer->addLayout(right, 1);
    }
};

// An import under way: the plates still to send, the result rows so far,
// the rows refused before sending, and the counts.
struct LicensePlateLib::ImportRun
{
    QString path;
    std::vector<TelvarArchive> plates;
    size_t next = 0;
    ExcelDataList results;
    ExcelDataList refused;
    int total = 0;
    int failed = 0;
    int added = 0;
};

LicensePlateLib::LicensePlateLib(QWidget *parent) : BaseWidget(parent), ui(new Form)
{
    ui->setupUi(this);
    m_confirm = new ZNMessageDialog(this);
    m_confirm->setObjectName(QStringLiteral("confirmDialog"));
    initForm();
    setWindowTitle(AppLanguageTr::translate("TK_LicensePlateLibManage"));
}

LicensePlateLib::~LicensePlateLib() = default;

LicensePlateLibTrreView *LicensePlateLib::tree() const
{
    return ui->libTreeWidget;
}

QVector<ZNTableColumn> LicensePlateLib::columns()
{
    return {{AppLanguageTr::translate("TK_Id"), 0.1, ZNCompareNumber},
            {AppLanguageTr::translate("TK_LicensePlate"), 0.25, ZNCompareText},
            {AppLanguageTr::translate("TK_ValidTime"), 0.25, ZNCompareText},
            {AppLanguageTr::translate("TK_Remark"), 0.2, 6},
            {AppLanguageTr::translate("TK_Operation"), 0.2, ZNCompareText}};
}

void LicensePlateLib::initForm()
{
    qDebug() << "LicensePlateLib::initForm ";
    AppStyleHelper::updateWidgetStyle(ui->line_2, 14);
    AppStyleHelper::updateWidgetStyle(ui->libName, 7);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonAddLib, 4);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonDeleteLib, 4);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonEditLib, 4);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonSearch, 4);
    AppStyleHelper::updateWidgetStyle(ui->faceLabel, 9);
    connect(this, &LicensePlateLib::signalAddLib, this, &LicensePlateLib::slotShowAddLib);
    connect(this, &LicensePlateLib::signalModifyLib, this, &LicensePlateLib::slotModifyLib);
    connect(this, &LicensePlateLib::signalDeleteLib, this, &LicensePlateLib::slotShowDeleteLib);
    connect(ui->listWidgetMode, &ZNTableView::signalOperatorButtonClicked, this,
            &LicensePlateLib::slotOperatorButtonClicked);
    ui->listWidgetMode->initTableView(columns(), true, 6, true);
    LicensePlateLibTrreView *tree = ui->libTreeWidget;
    connect(tree, &LicensePlateLibTrreView::signalAddLib, this, &LicensePlateLib::slotAddLib);
    connect(tree, &LicensePlateLibTrreView::signalDelLib, this, &LicensePlateLib::slotConfirmDelLib);
    connect(tree, &LicensePlateLibTrreView::signalEditLib, this, &LicensePlateLib::slotEditLib);
    connect(tree, &LicensePlateLibTrreView::signalLibSelected, this, &LicensePlateLib::slotTreeSelect);
    connect(tree, &LicensePlateLibTrreView::signalDelRoot, this, &LicensePlateLib::slotShowDeleteRootLib);
    connect(tree, &LicensePlateLibTrreView::signalDelDefaultRoot, this, &LicensePlateLib::slotDelDefaultRoot);
    m_filter = new LicensePlateSearchDlg(this);
    m_filter->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_filter->setWindowModality(Qt::WindowModal);
    m_filter->hide();
    connect(m_filter, &LicensePlateSearchDlg::startFilterSearch, this, &LicensePlateLib::slotStartFilterSearch);
    connect(ui->checkBoxShowSubOrg, &QCheckBox::stateChanged, this, &LicensePlateLib::slotCheckBoxShowSubOrgChanged);
    connect(ui->pushButtonSearch, &QPushButton::clicked, this, &LicensePlateLib::on_pushButtonSearch_clicked);
    connect(ui->enterPushButton, &QPushButton::clicked, this, &LicensePlateLib::on_enterPushButton_clicked);
    connect(ui->deletePushButton, &QPushButton::clicked, this, &LicensePlateLib::on_deletePushButton_clicked);
    connect(ui->addlibPushButton, &QPushButton::clicked, this, &LicensePlateLib::on_addlibPushButton_clicked);
    connect(ui->pushButtonAddLib, &QPushButton::clicked, this, &LicensePlateLib::on_pushButtonAddLib_clicked);
    connect(ui->pushButtonEditLib, &QPushButton::clicked, this, &LicensePlateLib::on_pushButtonEditLib_clicked);
    connect(ui->pushButtonDeleteLib, &QPushButton::clicked, this, &LicensePlateLib::on_pushButtonDeleteLib_clicked);
    connect(ui->widgetPageTool, &ZNPageToolView::signalGoToPage, this, &LicensePlateLib::slotGoToPage);
    m_export = new ExportLicensePlateInfo(this);
    m_export->hide();
    connect(m_export, &ExportLicensePlateInfo::signalStartExportLicensePlate, this,
            &LicensePlateLib::slot_StartExportLicensePlate);
    connect(m_export, &ExportLicensePlateInfo::exportSuccess, this, &LicensePlateLib::slotExportSuccess);
    connect(ui->importPushButton, &QPushButton::clicked, this, &LicensePlateLib::on_importPushButton_clicked);
    connect(ui->exportPushButton, &QPushButton::clicked, this, &LicensePlateLib::on_exportPushButton_clicked);
    updateUI();
}

void LicensePlateLib::updateUI()
{
    ui->listWidgetMode->updateTableHeader(columns(), false);
    ui->widgetPageTool->translatePageTool();
    setWindowTitle(AppLanguageTr::translate("TK_LicensePlateLibManage"));
    ui->faceLabel->setText(AppLanguageTr::translate("TK_LicensePlateLib"));
    ui->pushButtonAddLib->setText(AppLanguageTr::translate("TK_AddLicensePlateLib"));
    ui->pushButtonDeleteLib->setText(AppLanguageTr::translate("TK_DeleteLicensePlateLib"));
    ui->pushButtonEditLib->setText(AppLanguageTr::translate("TK_EditLicensePlateLib"));
    ui->enterPushButton->setText(AppLanguageTr::translate("TK_Add"));
    ui->deletePushButton->setText(AppLanguageTr::translate("TK_Delete"));
    ui->importPushButton->setText(AppLanguageTr::translate("TK_Import"));
    ui->exportPushButton->setText(AppLanguageTr::translate("TK_Export"));
    ui->pushButtonSearch->setText(AppLanguageTr::translate("TK_Filter"));
    ui->checkBoxShowSubOrg->setText(AppLanguageTr::translate("TK_ShowSubLib"));
}

void LicensePlateLib::retranslateUi()
{
    slotRefreshList();
    updateUI();
    slotGoToPage(1, ui->widgetPageTool->getCurPageSize());
}

void LicensePlateLib::doAfterWidgetShow()
{
    // The tree reads the libraries on its own show and selects one, which
    // loads its plates (slotTreeSelect).
    ui->libTreeWidget->initLibTree();
}

void LicensePlateLib::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    m_searchPos = ui->pushButtonSearch->mapToGlobal(QPoint(0, 0));
}

// ---- plates -----------------------------------------------------------------

void LicensePlateLib::slotTreeSelect(int LibId)
{
    m_curLibId = LibId;
    m_curNode = ui->libTreeWidget->getCurrentNode();
    m_lastNodes = ui->libTreeWidget->nodes();
    if (m_curNode.id > 0)
        ui->libName->setText(m_curNode.name);
    showLibButtons(m_curNode.privilege);
    slotGoToPage(1, ui->widgetPageTool->getCurPageSize());
    if (m_editor)
        m_editor->setCurrentLibId(LibId);
}

void LicensePlateLib::showLibButtons(int privilege)
{
    const PlateLibRules::Buttons rights = PlateLibRules::buttonsOf(privilege);
    ui->addlibPushButton->setVisible(rights.add);
    ui->pushButtonAddLib->setVisible(rights.add);
    ui->enterPushButton->setVisible(rights.add);
    ui->deletePushButton->setVisible(rights.remove);
    ui->pushButtonDeleteLib->setVisible(rights.remove);
    ui->pushButtonEditLib->setVisible(rights.edit);
}

void LicensePlateLib::slotRefreshTable()
{
    slotGoToPage(1, ui->widgetPageTool->getCurPageSize());
}

void LicensePlateLib::slotRefreshList()
{
    QElapsedTimer timer;
    timer.start();
    ui->libTreeWidget->ClearNotes();
    ui->libTreeWidget->initLibTree();
    qDebug() << "LicensePlateLib::slotRefreshList load time " << timer.elapsed();
}

void LicensePlateLib::slotCheckBoxShowSubOrgChanged(int state)
{
    m_includeSub = state != 0;
    slotGoToPage(1, ui->widgetPageTool->getCurPageSize());
}

void LicensePlateLib::slotGoToPage(int pageNum, int pageSize)
{
    if (m_busy) {
        // The latest choice made meanwhile is read when the load ends.
        m_nextLoad = qMakePair(pageNum, pageSize);
        return;
    }
    m_busy = true;
    const PlateLibRules::PageAsk ask = PlateLibRules::pageAsk(pageNum, pageSize);
    TelvarArchiveGroupIDList ids{m_curLibId};
    slotGetLicensePlate(ids, ask.page, ask.size);
}

void LicensePlateLib::slotGetLicensePlate(TelvarArchiveGroupIDList &Idlist, int pageNum, int pageSize)
{
    auto *loading = new ZNLoaddingWidget(this, false);
    loading->start(0);
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    TelvarGetArchiveRequestMessage request;
    request.setListGroupID(Idlist);
    request.page_no = pageNum;
    request.page_size = pageSize;
    request.include_sub = m_includeSub ? 1 : 0;
    request.user_id = ClientSession::getCurUserId();
    request.with_faces = 0;
    request.with_access = 0;
    request.setArchiveName(m_plateFilter.toStdString());
    request.setNote(m_remarkFilter.toStdString());
    auto finish = [this, loading, timer](bool ok) {
        loading->stop();
        loading->deleteLater();
        qDebug() << "LicensePlateLib::slotGetLicensePlate load time " << timer->elapsed();
        // A refusal's tip stays: "Search finished" over it would hide why
        // the table is empty.
        if (ok)
            setTips(AppLanguageTr::translate("TK_SearchFinished"), 1);
        m_busy = false;
        if (m_nextLoad) {
            // What was asked meanwhile: this answer is already out of date.
            const QPair<int, int> next = *m_nextLoad;
            m_nextLoad.reset();
            Q_EMIT platesLoaded(ok);
            slotGoToPage(next.first, next.second);
            return;
        }
        if (ok && !m_outcomeTip.isEmpty())
            setTips(m_outcomeTip, m_outcomeKind);
        m_outcomeTip.clear();
        Q_EMIT platesLoaded(ok);
    };
    ClientRequest::send<TelvarGetArchiveResponseMessage>(
            request, this,
            [this, finish, pageNum, pageSize](TelvarGetArchiveResponseMessage &answer) {
                m_plates = std::move(answer.archives);
                const QDateTime now = QDateTime::currentDateTime();
                QVector<ZNTableRow> rows;
                rows.reserve(int(m_plates.size()));
                for (size_t i = 0; i < m_plates.size(); ++i) {
                    const TelvarArchive &p = m_plates[i];
                    ZNTableRow row;
                    ZNTableData key;
                    key.isKey = true;
                    key.key = QString::number(p.get_id());
                    key.text = QString::number(PlateLibRules::rowNumber(pageNum, pageSize, int(i)));
                    row << key;
                    ZNTableData cell;
                    cell.text = QString::fromStdString(p.get_name());
                    row << cell;
                    cell.text = PlateLibRules::validityText(p.get_valid_time_begin(), p.get_valid_time_end(), now);
                    row << cell;
                    cell.text = QString::fromStdString(p.get_address());
                    row << cell;
                    cell.text.clear();
                    row << cell;
                    rows << row;
                }
                ui->listWidgetMode->updateDatas(rows);
                ui->widgetPageTool->setPageInfo(answer.get_page_count(), answer.get_page_no(),
                                                answer.get_page_size(), answer.get_total_count());
                finish(true);
            },
            [this, finish](const ClientRequestError &error) {
                setTips(AppLanguageTr::translate("TK_GetPersonFailed") + error.text(), 2);
                ui->listWidgetMode->cleanDatas();
                finish(false);
            });
}

void LicensePlateLib::on_pushButtonSearch_clicked()
{
    m_searchPos = ui->pushButtonSearch->mapToGlobal(QPoint(0, 0));
    m_filter->move(m_searchPos + QPoint(0, ui->pushButtonSearch->height() + 1));
    m_filter->setVisible(m_filter->isHidden());
}

void LicensePlateLib::slotStartFilterSearch(LicensePlateLibFilterParam filterParam)
{
    m_plateFilter = filterParam.licensePlate;
    m_remarkFilter = filterParam.remark;
    if (!m_filterChips) {
        m_filterChips = new SearchFilterChips(ui->pushButtonSearch, this);
        connect(m_filterChips, &SearchFilterChips::closed, this, &LicensePlateLib::FilterTipsclose);
    }
    m_filterChips->show(PlateLibRules::chipTexts({m_plateFilter, m_remarkFilter}));
    slotGoToPage(1, ui->widgetPageTool->getCurPageSize());
}

QList<FilterTipsLab *> LicensePlateLib::chips() const
{
    return m_filterChips ? m_filterChips->chips() : QList<FilterTipsLab *>();
}

void LicensePlateLib::FilterTipsclose(QString strcontent)
{
    const int field = PlateLibRules::chipField(strcontent);
    if (field >= 0)
        m_filter->clearFilterText(field);
}

void LicensePlateLib::createAddLicensePlateInfoWidget()
{
    if (m_editor)
        return;
    m_editor = new AddLicensePlateInfo(this, 0);
    connect(m_editor, &AddLicensePlateInfo::signalAddLicensePlateInfo, this, &LicensePlateLib::slotAddPerson);
    connect(m_editor, &AddLicensePlateInfo::signalModifyLicensePlateInfo, this, &LicensePlateLib::slotModifyPerson);
    connect(m_editor, &AddLicensePlateInfo::signal_closeDlg, this, &LicensePlateLib::slot_closeLicensePlateDlg);
}

void LicensePlateLib::on_enterPushButton_clicked()
{
    createAddLicensePlateInfoWidget();
    m_editor->setCurrentLibId(m_curLibId);
    m_editor->showDialog(-1, -1, QStringLiteral("001"));
}

void LicensePlateLib::slotOperatorButtonClicked(ZNOperatorType type, QString personid)
{
    if (type == ZNOperatorEdit) {
        m_operatedId = personid;
        const int id = personid.toInt();
        for (const TelvarArchive &p : m_plates) {
            if (p.get_id() != id)
                continue;
            createAddLicensePlateInfoWidget();
            m_editor->showDialog(id, -1, QStringLiteral("001"));
            m_editor->setCurrentLibId(p.get_archive_group_id());
            m_editor->setLicensePlateInfo(p);
            return;
        }
        return;
    }
    if (type == ZNOperatorDelete) {
        slotConfirmToDeletePerson(TelvarIDList{personid.toInt()});
        return;
    }
    setTips(AppLanguageTr::translate("TK_UnknowType"), 2);
}

void LicensePlateLib::showOutcome(const QString &text, int kind)
{
    if (!m_busy) {
        setTips(text, kind);
        return;
    }
    m_outcomeTip = text;
    m_outcomeKind = kind;
}

void LicensePlateLib::slotAddPerson()
{
    slotRefreshTable();
    showOutcome(AppLanguageTr::translate("TK_AddSuccess"), 1);
}

void LicensePlateLib::slotModifyPerson()
{
    slotRefreshTable();
    showOutcome(AppLanguageTr::translate("TK_ModifySuccess"), 1);
}

void LicensePlateLib::slot_closeLicensePlateDlg()
{
    if (!m_editor)
        return;
    m_editor->hide();
    m_editor->deleteLater();
    m_editor = nullptr;
}

void LicensePlateLib::on_deletePushButton_clicked()
{
    m_idlist.clear();
    TelvarIDList ids;
    for (const QString &id : ui->listWidgetMode->getIdsSelected())
        ids.push_back(id.toInt());
    if (ids.empty()) {
        setTips(AppLanguageTr::translate("TK_SeletePersonfaceToDelete"), 1);
        return;
    }
    slotConfirmToDeletePerson(ids);
}

void LicensePlateLib::slotConfirmToDeletePerson(TelvarIDList Idlist)
{
    m_idlist = std::move(Idlist);
    m_confirm->ask(this, windowTitle(), AppLanguageTr::translate("TK_LicensePlateDeleteConfim"),
                   [this] { slotConfirmToDeletePersons(); });
}

void LicensePlateLib::slotConfirmToDeletePersons()
{
    if (m_idlist.empty()) {
        setTips(AppLanguageTr::translate("TK_SeletePersonfaceToDelete"), 1);
        qDebug() << "slotConfirmToDeletePersons m_idlist is empty";
        return;
    }
    slotDeletePersonAndFace(m_idlist);
}

void LicensePlateLib::slotDeletePersonAndFace(TelvarIDList &Idlist)
{
    TelvarDelArchiveRequestMessage request;
    request.setListID(Idlist);
    const QString library = m_curNode.name;
    ClientRequest::send<TelvarDelArchiveResponseMessage>(
            request, this,
            [this, library](TelvarDelArchiveResponseMessage &answer) {
                QStringList names;
                for (const std::string &n : answer.get_names())
                    names << QString::fromStdString(n);
                m_idlist.clear();
                slotRefreshTable();
                showOutcome(AppLanguageTr::translate("TK_DeleteSuccess"), 1);
                CuDAXClientLogManager::instance()->addLog(
                        LogKind::DeletePlate, QStringLiteral("%1_%2").arg(library, names.join(QLatin1Char(','))),
                        QLatin1String(kPlatePageModule));
            },
            [this](const ClientRequestError &error) {
                setTips(AppLanguageTr::translate("TK_personDeleteFailed") + error.text(), 2);
            });
}

// ---- libraries --------------------------------------------------------------

void LicensePlateLib::createLibWidget()
{
    if (m_libDialog)
        return;
    m_libDialog = new AddLicensePlateLib(this);
    connect(m_libDialog, &AddLicensePlateLib::signalAddLib, this, &LicensePlateLib::signalAddLib);
    connect(m_libDialog, &AddLicensePlateLib::signalModifyLib, this, &LicensePlateLib::signalModifyLib);
}

void LicensePlateLib::on_addlibPushButton_clicked()
{
    ui->libTreeWidget->slotAddLib();
}

void LicensePlateLib::slotAddLib(int LibId, int parentID, QString code)
{
    createLibWidget();
    m_libDialog->setLibraries(ui->libTreeWidget->libraries());
    m_libDialog->showDialog(LibId, parentID, code);
}

void LicensePlateLib::on_pushButtonAddLib_clicked()
{
    const int current = ui->libTreeWidget->getCurrentNode().id;
    if (current <= 0)
        return;
    slotAddLib(-1, current, ui->libTreeWidget->organizeLibCode(current));
}

void LicensePlateLib::on_pushButtonEditLib_clicked()
{
    const NODE node = ui->libTreeWidget->getCurrentNode();
    if (node.id <= 0)
        return;
    ui->libTreeWidget->slotEditLib();
}

void LicensePlateLib::slotEditLib(int LibId, int parentID, QString code, TelvarArchiveGroup *group)
{
    if (LibId < 1) {
        setTips(AppLanguageTr::translate("TK_SenderInvalid"), 1);
        return;
    }
    if (!group)
        return;
    createLibWidget();
    m_libDialog->setLibraries(ui->libTreeWidget->libraries());
    m_libDialog->setData(group);
    m_libDialog->showDialog(LibId, parentID, code);
}

void LicensePlateLib::on_pushButtonDeleteLib_clicked()
{
    ui->libTreeWidget->slotDelteLib();
}

void LicensePlateLib::slotConfirmDelLib()
{
    m_confirm->ask(this, windowTitle(), AppLanguageTr::translate("TK_LicensePlateGroupDeleteConfirm"),
                   [this] { slotDeletePersonGroup(); });
}

void LicensePlateLib::slotDeletePersonGroup()
{
    const int current = ui->libTreeWidget->getCurrentNode().id;
    if (current <= 0)
        return;
    slotDeleteLib(current, ui->libTreeWidget->getParentId(current), ui->libTreeWidget->getLibCode(current));
}

void LicensePlateLib::slotDeleteLib(int LibId, int parentID, QString code)
{
    Q_UNUSED(parentID)
    Q_UNUSED(code)
    if (LibId < 1) {
        setTips(AppLanguageTr::translate("TK_SenderInvalid"), 1);
        return;
    }
    // Three questions in turn: does a strategy compare with the library, does
    // the library hold any plate (whatever the filter shows), then the delete.
    // The server refuses a library in use or not empty all the same.
    m_deleteLibId = LibId;
    const QString name = m_curNode.name;
    TelvarGetFaceCompareParamRequestMessage params;
    params.setCmd("get_face_compare_param");
    params.setServerUID(std::string());
    params.setUpdateTime(std::string());
    params.user_id = ClientSession::getCurUserId();
    params.group_id = LibId;
    params.strategy_type = 3;
    auto failed = [this](const char *key) {
        return [this, key](const ClientRequestError &error) {
            setTips(key ? AppLanguageTr::translate(key) + error.text() : error.text(), 1);
        };
    };
    ClientRequest::send<TelvarGetFaceCompareParamResponseMessage>(
            params, this,
            [this, LibId, name, failed](TelvarGetFaceCompareParamResponseMessage &answer) {
                if (!answer.get_params().empty()) {
                    setTips(AppLanguageTr::translate("TK_LicensePlateLibBusy"), 1);
                    return;
                }
                TelvarGetArchiveRequestMessage count;
                count.setListGroupID({LibId});
                count.page_no = 1;
                count.page_size = 1;
                count.with_faces = 0;
                count.with_access = 0;
                ClientRequest::send<TelvarGetArchiveResponseMessage>(
                        count, this,
                        [this, LibId, name, failed](TelvarGetArchiveResponseMessage &plates) {
                            if (plates.get_total_count() > 0 || !plates.get_archives().empty()) {
                                setTips(AppLanguageTr::translate("TK_LicensePlateBusy"), 1);
                                return;
                            }
                            TelvarDelArchiveGroupRequestMessage request;
                            request.setListID({LibId});
                            ClientRequest::send<TelvarDelArchiveGroupResponseMessage>(
                                    request, this,
                                    [this, name](TelvarDelArchiveGroupResponseMessage &) {
                                        CuDAXClientLogManager::instance()->addLog(LogKind::DeletePlateLibrary, name,
                                                                                  QLatin1String(kPlatePageModule));
                                        Q_EMIT signalDeleteLib();
                                    },
                                    failed("TK_DeleteFailed"));
                        },
                        failed(nullptr));
            },
            failed(nullptr));
}

void LicensePlateLib::slotShowAddLib()
{
    // The node list before the addition decides which strategies used every
    // plate library.
    refreshCompareParam();
    slotRefreshList();
    setTips(AppLanguageTr::translate("TK_AddSuccess"), 1);
}

void LicensePlateLib::slotModifyLib()
{
    slotRefreshList();
    setTips(AppLanguageTr::translate("TK_ModifySuccess"), 1);
}

void LicensePlateLib::slotShowDeleteLib()
{
    slotRefreshList();
    setTips(AppLanguageTr::translate("TK_DeleteSuccess"), 1);
}

void LicensePlateLib::slotShowDeleteRootLib()
{
    setTips(AppLanguageTr::translate("TK_LicensePlateNotleaf"), 1);
}

void LicensePlateLib::slotDelDefaultRoot()
{
    setTips(AppLanguageTr::translate("TK_DeleteRootFail"), 1);
}

void LicensePlateLib::refreshCompareParam()
{
    const int before = ui->libTreeWidget->nodes().size();
    TelvarGetFaceCompareParamRequestMessage request;
    request.setCmd("get_face_compare_param");
    request.user_id = ClientSession::getCurUserId();
    request.strategy_type = 3;
    ClientRequest::send<TelvarGetFaceCompareParamResponseMessage>(
            request, this, [this, before](TelvarGetFaceCompareParamResponseMessage &answer) {
                if (answer.get_params().empty() || before == 0)
                    return;
                // Per recognition type, each channel whose list names every
                // library there was: the first strategy holding it gets the
                // channel's list rewritten, the others keep theirs. One set
                // request per strategy carries all its channels, so no
                // channel's change overwrites another's.
                auto params = std::make_shared<std::vector<TelvarArchiveCompareParam>>(std::move(answer.params));
                auto work = std::make_shared<std::map<int, std::map<std::string, size_t>>>();
                for (size_t i = 0; i < params->size(); ++i) {
                    const TelvarArchiveCompareParam &p = (*params)[i];
                    const int type = p.get_recognition_type();
                    if (type != 1 && type != 2)
                        continue;
                    for (const auto &entry : p.get_group_map())
                        if (int(entry.second.size()) == before)
                            (*work)[type].emplace(entry.first, i);
                }
                if (work->empty())
                    return;
                const TelvarGetArchiveGroupRequestMessage libraries(telvar::kUnsetInt, telvar::kUnsetInt, 2);
                ClientRequest::send<TelvarGetArchiveGroupResponseMessage>(
                        libraries, this, [this, params, work](TelvarGetArchiveGroupResponseMessage &groups) {
                            std::vector<int> ids;
                            for (const TelvarArchiveGroup &g : groups.get_groups())
                                if (g.get_archive_group_type() == 2)
                                    ids.push_back(g.get_id());
                            // One rewritten copy per strategy, its channels gathered.
                            std::map<int, TelvarArchiveCompareParam> rewritten;
                            std::vector<int> order;
                            for (const auto &type : *work)
                                for (const auto &channel : type.second) {
                                    const TelvarArchiveCompareParam &p = (*params)[channel.second];
                                    auto found = rewritten.find(p.get_id());
                                    if (found == rewritten.end()) {
                                        found = rewritten.emplace(p.get_id(), p).first;
                                        order.push_back(p.get_id());
                                    }
                                    found->second.group_map[channel.first] = ids;
                                }
                            for (int id : order) {
                                TelvarSetFaceCompareParamRequestMessage set;
                                set.setCmd("set_face_compare_param");
                                set.setFaceCompareParam(rewritten.at(id));
                                ClientRequest::send<TelvarSetFaceCompareParamResponseMessage>(
                                        set, this, [](TelvarSetFaceCompareParamResponseMessage &) {});
                            }
                            Q_EMIT compareParamsRefreshed(int(order.size()));
                        });
            });
}

// ---- workbooks ---------------------------------------------------------------

void LicensePlateLib::on_importPushButton_clicked()
{
    const QString path = FileChooser::getOpenFileName(this, AppLanguageTr::translate("TK_OpenFile"), QString(),
                                                      QStringLiteral("Excel (*.xlsx *.xls)"));
    if (!path.isEmpty())
        slotImportFileSelected(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

void LicensePlateLib::on_exportPushButton_clicked()
{
    if (m_export)
        m_export->showZNDialog();
}

void LicensePlateLib::slotUpdatetransResult(int totalTocal, int failtCount, int successCount)
{
    if (!m_progress) {
        m_progress = new DevProgressDialog(this);
        m_progress->setObjectName(QStringLiteral("platesProgress"));
        m_progress->showAddProcessBar(0, totalTocal);
    }
    m_progress->changeProcess(totalTocal, failtCount, successCount);
}

void LicensePlateLib::endProgress()
{
    if (!m_progress)
        return;
    m_progress->hide();
    m_progress->deleteLater();
    m_progress = nullptr;
}

void LicensePlateLib::slotExportSuccess()
{
    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ExportSuccess"), this, 1, 0);
}

void LicensePlateLib::slot_StartExportLicensePlate(QString filepath)
{
    if (m_transferring)
        return;
    m_export->hide();
    m_transferring = true;
    m_exported.clear();
    m_exportTotal = 0;
    fetchExportPage(filepath, 1);
}

// The library's plates, 100 a request, one after the other; a page refused
// fails the whole export (a sheet missing plates is never reported written).
void LicensePlateLib::fetchExportPage(const QString &path, int page)
{
    TelvarGetArchiveRequestMessage request;
    request.setListGroupID({m_curLibId});
    request.page_no = page;
    request.page_size = 100;
    request.include_sub = m_includeSub ? 1 : 0;
    request.user_id = ClientSession::getCurUserId();
    request.with_faces = 0;
    request.with_access = 0;
    ClientRequest::send<TelvarGetArchiveResponseMessage>(
            request, this,
            [this, path, page](TelvarGetArchiveResponseMessage &answer) {
                if (page == 1)
                    m_exportTotal = answer.get_total_count();
                for (TelvarArchive &p : answer.archives)
                    m_exported.push_back(std::move(p));
                slotUpdatetransResult(m_exportTotal, 0, int(m_exported.size()));
                Q_EMIT exportPageAnswered(int(m_exported.size()));
                if (page < answer.get_page_count()) {
                    fetchExportPage(path, page + 1);
                    return;
                }
                // Written off the GUI thread: a large sheet takes a while.
                ExcelDataList rows{PlateSheets::headerRow()};
                const std::vector<TelvarArchiveGroup> libraries = ui->libTreeWidget->libraries();
                for (const TelvarArchive &p : m_exported)
                    rows << PlateSheets::plateRow(p, libraries);
                m_exported.clear();
                auto *watcher = new QFutureWatcher<bool>(this);
                connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher] {
                    const bool ok = watcher->result();
                    watcher->deleteLater();
                    endProgress();
                    m_transferring = false;
                    if (ok)
                        slotExportSuccess();
                    else
                        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SeleteFileOpenFaile"),
                                                                this, 2, 0);
                    Q_EMIT exportFinished(ok);
                });
                watcher->setFuture(QtConcurrent::run([path, rows] {
                    return ExcelHelper::writeWorkbook(path, rows, ExcelWriteOptions());
                }));
            },
            [this](const ClientRequestError &error) {
                m_exported.clear();
                endProgress();
                m_transferring = false;
                setTips(AppLanguageTr::translate("TK_GetPersonFailed") + error.text(), 2);
                Q_EMIT exportFinished(false);
            });
}

void LicensePlateLib::slotImportFileSelected(QString path)
{
    qDebug() << "LicensePlateLib::slotImportFileSelected() filePath:" << path;
    if (m_transferring)
        return;
    if (!QFileInfo::exists(path)) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SeleteFileNotFound"), this, 2, 0);
        return;
    }
    m_transferring = true;
    // Read and checked off the GUI thread; the run comes back whole.
    const std::vector<TelvarArchiveGroup> libraries = ui->libTreeWidget->libraries();
    auto *watcher = new QFutureWatcher<std::shared_ptr<ImportRun>>(this);
    connect(watcher, &QFutureWatcher<std::shared_ptr<ImportRun>>::finished, this, [this, watcher] {
        std::shared_ptr<ImportRun> read = watcher->result();
        watcher->deleteLater();
        if (!read) {
            m_transferring = false;
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SeleteFileOpenFaile"), this, 2, 0);
            Q_EMIT importFinished(0, 0, 0);
            return;
        }
        m_import.reset(new ImportRun(std::move(*read)));
        m_import->total = int(m_import->plates.size()) + m_import->refused.size();
        m_import->failed = m_import->refused.size();
        slotUpdatetransResult(m_import->total, m_import->failed, 0);
        importNext();
    });
    watcher->setFuture(QtConcurrent::run([path, libraries]() -> std::shared_ptr<ImportRun> {
        ExcelDataList rows;
        ExcelHelper::readWorkbook(path, rows);
        // The first row is the header.
        if (rows.size() < 2)
            return nullptr;
        auto run = std::make_shared<ImportRun>();
        run->path = path;
        for (int r = 1; r < rows.size(); ++r) {
            QStringList cells;
            for (const QVariant &v : rows.at(r))
                cells << v.toString();
            // A workbook keeps no empty cells at the end of a row: a plate
            // without a remark reads as three cells and is still a plate.
            if (cells.size() == 3)
                cells << QString();
            TelvarArchive plate;
            QString error;
            if (PlateSheets::processLine(cells, libraries, &plate, &error)) {
                run->plates.push_back(plate);
            } else {
                run->refused << PlateSheets::refusedRow(rows.at(r), error);
            }
        }
        return run;
    }));
}

// One add request at a time; a refused plate keeps its reason in the result
// and the others go on.
void LicensePlateLib::importNext()
{
    ImportRun &run = *m_import;
    if (run.next >= run.plates.size()) {
        finishImport();
        return;
    }
    const TelvarArchive plate = run.plates[run.next++];
    TelvarAddArchiveRequestMessage request;
    request.setArchive(plate);
    auto answered = [this, plate](bool ok, const QString &result) {
        ImportRun &r = *m_import;
        r.results << PlateSheets::resultRow(plate, ui->libTreeWidget->libraries(), result);
        if (ok) {
            ++r.added;
        } else {
            ++r.failed;
        }
        slotUpdatetransResult(r.total, r.failed, r.added);
        importNext();
    };
    ClientRequest::send<TelvarAddArchiveResponseMessage>(
            request, this, [answered](TelvarAddArchiveResponseMessage &) { answered(true, AppLanguageTr::translate("TK_Success")); },
            [answered](const ClientRequestError &error) { answered(false, error.text()); });
}

void LicensePlateLib::finishImport()
{
    std::unique_ptr<ImportRun> run = std::move(m_import);
    endProgress();
    m_transferring = false;
    ExcelDataList rows{PlateSheets::resultHeaderRow()};
    rows << run->results << run->refused;
    const int sent = int(run->plates.size());
    const QString name = QStringLiteral("Import_Result_%1").arg(run->path.section(QLatin1Char('/'), -1));
    const QString target = FileChooser::getSaveFileName(this, AppLanguageTr::translate("TK_SaveImportResult"),
                                                        FileChooser::proposedPath(name), QStringLiteral("Excel (*.xlsx)"));
    const int added = run->added;
    const int refused = run->refused.size();
    // One import, one entry of the log, once it has stored a plate.
    if (added > 0)
        CuDAXClientLogManager::instance()->addLog(LogKind::ImportPlates, run->path, QLatin1String(kPlatePageModule));
    auto done = [this, sent, added, refused](bool written) {
        if (!written) {
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ImportWriteRsFaile"), this, 2, 0);
            Q_EMIT importFinished(sent, added, refused);
            return;
        }
        if (sent > 0)
            slotRefreshTable();
        // The counts stay on screen: added of every row read, and the rest.
        const int total = sent + refused;
        QTimer::singleShot(100, this, [this, added, total] {
            ZNMessageBoxFlowDownWidget::showMessage(
                    AppLanguageTr::translate("TK_ImportPlatesCounts").arg(added).arg(total).arg(total - added), this,
                    added == total ? 1 : 2, 0);
        });
        Q_EMIT importFinished(sent, added, refused);
    };
    if (target.isEmpty()) {
        done(true);
        return;
    }
    // Written off the GUI thread, as the export is.
    auto *watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcher<bool>::finished, this, [watcher, target, done] {
        const bool ok = watcher->result();
        watcher->deleteLater();
        if (ok)
            qDebug() << "LicensePlateLib: the import's result is in" << QFileInfo(target).absoluteFilePath();
        done(ok);
    });
    watcher->setFuture(QtConcurrent::run([target, rows] { return ExcelHelper::writeWorkbook(target, rows, ExcelWriteOptions()); }));
}
