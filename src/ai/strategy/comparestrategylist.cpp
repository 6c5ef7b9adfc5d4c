#include "ai/strategy/comparestrategylist.h"


#include "ai/strategy/comparestrategyeditor.h"
#include "ai/strategy/strategycameras.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "message/aimessages.h"
#include "message/usermanagemessages.h"

#include <QtCore/QDebug>
#include <QtGui/QIcon>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {
constexpr int kFirstPageSize = 50;
} // namespace

CompareStrategyList::CompareStrategyList(const CompareStrategyListKind &kind, QWidget *parent)
    : BaseWidget(parent), m_kind(kind)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addStretch(1);
    m_add = new QPushButton(QIcon(QStringLiteral(":/images/home/common/common_16/add_16.png")), QString(), this);
    m_add->setObjectName(QStringLiteral("pushButtonAdd"));
    m_delete = new QPushButton(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")), QString(), this);
    m_delete->setObjectName(QStringLiteral("pushButtonDelete"));
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    layout->addLayout(buttons);
    auto *list = new QVBoxLayout;
    list->setObjectName(QStringLiteral("verticalLayout_3"));
    m_table = new ZNTableView(this);
    m_table->setObjectName(QStringLiteral("PersonGroupTable"));
    m_pageTool = new ZNPageToolView(this);
    m_pageTool->setObjectName(QStringLiteral("PersonGroupPage"));
    list->addWidget(m_table, 1);
    list->addWidget(m_pageTool);
    layout->addLayout(list, 1);
    m_loading = new ZNLoaddingWidget(this, true);
    // initForm runs in the derived constructor, once its editor can be made.
}

CompareStrategyList::~CompareStrategyList()
{
    delete m_editor.data();
}

void CompareStrategyList::initForm()
{
    m_pConfirmDialog = new ZNMessageDialog(this);
    m_pConfirmDialog->setObjectName(QStringLiteral("confirmDialog"));
    initTableHeader();
    connect(m_table, &ZNTableView::signalOperatorButtonClicked, this, &CompareStrategyList::slotOperatorButtonClicked);
    connect(m_add, &QPushButton::clicked, this, &CompareStrategyList::slot_AddFaceComp);
    connect(m_delete, &QPushButton::clicked, this, &CompareStrategyList::slot_DeleteFaceComp);
    AppStyleHelper::updateWidgetStyle(m_add, AppStyleHelper::StyleButtonTool);
    AppStyleHelper::updateWidgetStyle(m_delete, AppStyleHelper::StyleButtonTool);
    retranslateUi();
}

void CompareStrategyList::initTableHeader()
{
    QVector<ZNTableColumn> columns{
            {AppLanguageTr::translate("TK_Id"), 0.1, ZNCompareNumber},
            {AppLanguageTr::translate("TK_VideoCamera"), 0.15, ZNCompareText},
            {AppLanguageTr::translate("TK_Ip"), 0.15, ZNCompareIp},
            {AppLanguageTr::translate("TK_Type"), 0.1, ZNCompareText},
            {AppLanguageTr::translate(m_kind.libraryColumn), 0.2, ZNCompareText},
    };
    if (m_kind.similarity)
        columns.append({AppLanguageTr::translate("TK_Similarity"), 0.1, ZNCompareNumber});
    columns.append({AppLanguageTr::translate("TK_EnableStatus"), 0.1, ZNCompareText});
    columns.append({AppLanguageTr::translate("TK_Operation"), 0.1, ZNCompareText});
    if (m_table->model() && m_table->model()->columnCount() == columns.size())
        m_table->updateTableHeader(columns, false);
    else
        m_table->initTableView(columns, true, ZNOperatorEdit | ZNOperatorDelete, true);
}

void CompareStrategyList::retranslateUi()
{
    m_delete->setText(AppLanguageTr::translate("TK_Delete"));
    m_add->setText(AppLanguageTr::translate("TK_Add"));
    initTableHeader();
    if (m_bInited)
        queryStrategyList(1, kFirstPageSize);
    m_bInited = true;
    m_pageTool->translatePageTool();
}

void CompareStrategyList::doAfterWidgetShow()
{
    queryStrategyList(1, kFirstPageSize);
}

void CompareStrategyList::doAfterWidgetHide()
{
    // The next showing reads the list again (doAfterWidgetShow).
}

void CompareStrategyList::slotGoToPage(int pageNo, int pageSize)
{
    queryStrategyList(pageNo, pageSize);
}

void CompareStrategyList::queryStrategyList(int pageNo, int pageSize, bool announce)
{
    pageNo = qMax(pageNo, 1);
    pageSize = qMax(pageSize, 10);
    m_table->cleanDatas();
    m_loading->start(300);
    // A newer query replaces an older one still out.
    const quint64 query = ++m_query;
    TelvarGetFaceCompareParamRequestMessage request;
    request.set_user_id(ClientSession::getCurUserId());
    request.setCmd("get_face_compare_param");
    request.setServerUID(std::string());
    request.setUpdateTime(std::string());
    request.set_strategy_type(m_kind.strategyType);
    auto strategies = std::make_shared<std::vector<TelvarArchiveCompareParam>>();
    auto done = [this, query, pageNo, pageSize, strategies, announce](bool ok, const QString &error) {
        if (query != m_query)
            return;
        m_loading->stop();
        // A reload after a change says nothing unless it fails.
        if (!ok)
            ZNMessageBoxFlowDownWidget::showMessage(error, this, 2, 0);
        else if (announce)
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SearchFinished"), this, 1, 0);
        m_vecCompareParams = std::move(*strategies);
        showPage(pageNo, pageSize);
    };
    ClientRequest::send<TelvarGetFaceCompareParamResponseMessage>(
            request, this,
            [this, strategies, done](TelvarGetFaceCompareParamResponseMessage &answer) {
                *strategies = std::move(answer.params);
                // The libraries' names for the rows.
                ClientRequest::send<TelvarGetArchiveGroupResponseMessage>(
                        TelvarGetArchiveGroupRequestMessage(m_kind.libraryType == 1 ? ClientSession::getCurUserId()
                                                                                    : telvar::kUnsetInt,
                                                            telvar::kUnsetInt, m_kind.libraryType),
                        this,
                        [this, done](TelvarGetArchiveGroupResponseMessage &groups) {
                            m_libraries = DAXClientPersonLibManager::libraryNodes(groups.get_groups());
                            done(true, QString());
                        },
                        [done](const ClientRequestError &error) { done(false, error.text()); });
            },
            [done](const ClientRequestError &error) { done(false, error.text()); });
}

void CompareStrategyList::showPage(int pageNo, int pageSize)
{
    // A face strategy shows on the face cameras alone: the demo's and older
    // stores' strategies may name other channels, which compare no face.
    std::set<QString> faceCameras;
    if (m_kind.strategyType == 1) {
        for (const StrategyCamera &c : StrategyCameras::faceCameras())
            faceCameras.insert(c.uid);
    }
    const CompareStrategyRows page = StrategyCameras::compareRows(
            m_vecCompareParams, m_kind.strategyType, pageNo, pageSize, m_kind.strategyType == 1 ? &faceCameras : nullptr);
    m_mapChannelStrategyIds = page.channelIds;
    QVector<ZNTableRow> rows;
    rows.reserve(int(page.rows.size()));
    for (const CompareStrategyRow &r : page.rows) {
        const StrategyCameras::CameraTexts texts = StrategyCameras::cameraTexts(r.uid);
        ZNTableRow row(m_kind.similarity ? 7 : 6);
        row[0].isKey = true;
        row[0].text = QString::number(r.number);
        row[0].key = r.uid;
        row[1].text = texts.name;
        row[2].text = texts.ip;
        row[3].text = texts.type;
        row[4].text = libraryNames(r.libraries);
        int next = 5;
        if (m_kind.similarity)
            row[next++].text = QString::number(double(r.similarity), 'g', 6);
        row[next].text = AppLanguageTr::translate(r.enable != 0 ? "TK_StrategyEnabled" : "TK_StrategyDisabled");
        rows.append(row);
    }
    m_table->updateDatas(rows);
    const int pages = page.total == 0 ? 1 : (page.total + pageSize - 1) / pageSize;
    updatePageTool(pages, pageNo, pageSize, page.total);
    emit listLoaded();
}

QString CompareStrategyList::libraryNames(const std::vector<int> &ids) const
{
    QStringList names;
    for (int id : ids)
        for (const NODE &n : m_libraries)
            if (n.id == id)
                names << n.name;
    return names.join(QStringLiteral(", "));
}

void CompareStrategyList::updatePageTool(int pageCount, int pageNo, int pageSize, int total)
{
    disconnect(m_pageTool, nullptr, this, nullptr);
    m_pageTool->setPageInfo(pageCount, pageNo, pageSize, total);
    connect(m_pageTool, &ZNPageToolView::signalGoToPage, this, &CompareStrategyList::slotGoToPage);
}

void CompareStrategyList::slotOperatorButtonClicked(ZNOperatorType type, QString uid)
{
    if (m_deleting)
        return;
    if (type == ZNOperatorEdit)
        openEditor(1, uid);
    else if (type == ZNOperatorDelete)
        confirmDeleteChannel(m_mapChannelStrategyIds[uid], uid);
}

void CompareStrategyList::openEditor(int mode, const QString &uid)
{
    slot_CloseEditor();
    QStringList channels;
    for (const auto &entry : m_mapChannelStrategyIds)
        channels << entry.first;
    m_editor = newEditor(mode);
    if (mode == 1) {
        const QList<int> ids = m_mapChannelStrategyIds[uid];
        std::vector<TelvarArchiveCompareParam> strategies;
        for (const TelvarArchiveCompareParam &p : m_vecCompareParams)
            if (ids.contains(p.get_id()))
                strategies.push_back(p);
        m_editor->setTitle(AppLanguageTr::translate(m_kind.editTitle));
        m_editor->setStrategies(strategies);
        m_editor->setChannelList(channels);
        m_editor->setChannelUid(uid);
        m_bModifyMode = true;
    } else {
        m_bModifyMode = false;
        m_add->setEnabled(false);
        m_editor->setTitle(AppLanguageTr::translate(m_kind.newTitle));
        m_editor->setChannelList(channels);
        m_editor->setExistingStrategies(m_vecCompareParams);
    }
    connect(m_editor, &CompareStrategyEditor::signal_CloseWin, this,
            &CompareStrategyList::slot_CloseEditor);
    connect(m_editor, &CompareStrategyEditor::signal_NewAddFaceCompSuccess, this,
            &CompareStrategyList::slot_NewAddFaceCompSuccess);
    m_editor->showZNDialog();
}

void CompareStrategyList::slot_AddFaceComp(bool checked)
{
    Q_UNUSED(checked)
    if (m_deleting)
        return;
    openEditor(0, QString());
}

void CompareStrategyList::slot_CloseEditor()
{
    if (m_editor) {
        disconnect(m_editor, nullptr, this, nullptr);
        m_editor->hide();
        // The slot may run from the editor's own signal.
        m_editor->deleteLater();
        m_editor = nullptr;
    }
    m_add->setEnabled(true);
}

void CompareStrategyList::slot_NewAddFaceCompSuccess()
{
    ZNMessageBoxFlowDownWidget::showMessage(
            AppLanguageTr::translate(m_bModifyMode ? "TK_ModifySuccess" : "TK_AddSuccess"), this, 1, 0);
    m_bModifyMode = false;
    m_add->setEnabled(true);
    // The saved message stays: the reload says nothing unless it fails.
    queryStrategyList(1, kFirstPageSize, false);
}

void CompareStrategyList::confirmDeleteChannel(const QList<int> &ids, const QString &uid)
{
    m_listDeleteIds = ids;
    m_strDeleteChannelUid = uid;
    m_pConfirmDialog->ask(this, AppLanguageTr::translate(m_kind.confirmTitle),
                          AppLanguageTr::translate("TK_StrategyDeleteConfirm"),
                          [this] { slot_ConfirmToDeleteDev(); });
}

void CompareStrategyList::slot_DeleteFaceComp(bool checked)
{
    Q_UNUSED(checked)
    if (m_deleting)
        return;
    if (m_table->getIdsSelected().isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SeleteDeviceToDelete"), this, 2, 0);
        return;
    }
    m_pConfirmDialog->ask(this, AppLanguageTr::translate(m_kind.confirmTitle),
                          AppLanguageTr::translate("TK_StrategyDeleteConfirm"),
                          [this] { slot_ConfirmToDeleteDevs(); });
}

void CompareStrategyList::slot_ConfirmToDeleteDev()
{
    if (m_deleting)
        return;
    m_deleting = true;
    m_loading->start(300);
    deleteCameras({m_strDeleteChannelUid}, 0, 0, {});
}

void CompareStrategyList::slot_ConfirmToDeleteDevs()
{
    if (m_deleting)
        return;
    m_deleting = true;
    m_loading->start(300);
    deleteCameras(m_table->getIdsSelected(), 0, 0, {});
}

void CompareStrategyList::deleteCameras(QStringList uids, int succeeded, int failed, QStringList names)
{
    if (uids.isEmpty()) {
        m_deleting = false;
        m_loading->stop();
        qDebug() << "CompareStrategyList::slot_ConfirmToDeleteDevs() nTotal=" << succeeded + failed
                 << "nSucess=" << succeeded << "nFailed=" << failed;
        if (succeeded == 0) {
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DeleteFailed"), this, 2, 0);
        } else {
            queryStrategyList(1, kFirstPageSize, false);
            if (failed == 0)
                ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DeleteSuccess"), this, 1, 0);
            else
                ZNMessageBoxFlowDownWidget::showMessage(
                        AppLanguageTr::translate("TK_DeletePartlyFailed").arg(succeeded).arg(failed), this, 2,
                        0);
            logDeleted(names);
        }
        emit deleteEnded(succeeded, failed);
        return;
    }
    const QString uid = uids.takeFirst();
    const TelvarDelFaceCompareParamRequestMessage request =
            StrategyCameras::deleteRequest(m_mapChannelStrategyIds[uid], uid);
    ClientRequest::send<TelvarDelFaceCompareParamResponseMessage>(
            request, this,
            [this, uids, succeeded, failed, names, uid](TelvarDelFaceCompareParamResponseMessage &) {
                deleteCameras(uids, succeeded + 1, failed,
                              names + QStringList{SessionDevices::getDevNameByChannelID(uid.toStdString())});
            },
            [this, uids, succeeded, failed, names](const ClientRequestError &error) {
                qDebug() << "CompareStrategyList: delete refused" << error.code();
                deleteCameras(uids, succeeded, failed + 1, names);
            });
}


CompareStrategyEditor *CompareStrategyList::openEditorWidget() const
{
    return m_editor;
}
