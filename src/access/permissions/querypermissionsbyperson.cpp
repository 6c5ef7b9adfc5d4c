#include "access/permissions/querypermissionsbyperson.h"
#include "access/accessforms.h"

#include "access/permissions/permissionrows.h"
#include "access/permissions/doorperiods.h"
#include "access/permissions/pagedtable.h"
#include "access/permissions/querybypersonfilterdialog.h"

#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntableview.h"
#include "message/accessgroupmessages.h"

#include <QtCore/QDebug>
#include <QtWidgets/QPushButton>

using accessform::tr_;

QueryPermissionsByPerson::QueryPermissionsByPerson(QWidget *parent)
    : PermissionQueryPage(parent, "labelPerson", "widgetPersonTable", "widgetPersonPageTool", "labelDoor",
                          "widgetDoorTable", "widgetDoorPageTool")
{
    setObjectName(QStringLiteral("QueryPermissionsByPerson"));
    resize(978, 597);
    initForm();
}

void QueryPermissionsByPerson::initForm()
{
    retranslateUi();
    connect(m_upper->table(), &ZNTableView::signalItemClicked, this, &QueryPermissionsByPerson::slotPersonItemClicked);
    connect(m_export, &QPushButton::clicked, this, &QueryPermissionsByPerson::on_pushButtonExport_clicked);
}

void QueryPermissionsByPerson::retranslateUi()
{
    if (m_firstTranslation) {
        m_firstTranslation = false;
        m_upper->table()->initTableView(permissionrows::personColumns(), false, 0, true);
        m_lower->table()->initTableView(permissionrows::doorColumns(true), false, 0, true);
    } else {
        m_upper->table()->updateTableHeader(permissionrows::personColumns(), false);
        m_lower->table()->updateTableHeader(permissionrows::doorColumns(true), false);
    }
    retranslateCommon("TK_PersonnelList", "TK_CanPassDoor");
}

void QueryPermissionsByPerson::doAfterWidgetShow()
{
    readLibraries([this] { slotPersonGoToPage(1, 50); });
}

void QueryPermissionsByPerson::slotPersonGoToPage(int pageNum, int pageSize)
{
    pageNum = PagedTable::clampPage(pageNum);
    pageSize = PagedTable::clampSize(pageSize);
    qDebug().nospace() << "QueryPermissionsByPerson::slotPersonGoToPage slotGoToPage req: pageNum " << pageNum
                       << " pageSize " << pageSize;
    TelvarGetAccessControlArchiveRequestMessage request;
    request.setName(m_filter.name.toStdString());
    request.setGender(m_filter.gender);
    request.setCertificateNo(m_filter.personNum.toStdString());
    request.setCardNo(m_filter.cardId.toStdString());
    // The libraries' ids are the ticked nodes' own, never a code's end.
    std::vector<int> libraries;
    for (const NODE &n : m_filter.libraries)
        libraries.push_back(n.id);
    request.setArchiveGroupIDList(libraries);
    request.setPageNum(pageNum);
    request.setPageSize(pageSize);
    const int asked = m_upper->ask();
    DAXClientAccessControlManager::instance()->getAccessControlArchive(
            request, this, [this, asked](int code, const TelvarGetAccessControlArchiveResponseMessage &a) {
                if (!m_upper->isLatest(asked))
                    return;
                if (code != 0) {
                    showFailure(code);
                    Q_EMIT personPageLoaded(code);
                    return;
                }
                m_upper->show(permissionrows::personRows(a, true, [this](int id) { return libraryName(id); }),
                              a.get_page_count(), a.get_page_no(), a.get_page_size(), a.get_total_count());
                Q_EMIT personPageLoaded(0);
            });
}

void QueryPermissionsByPerson::slotPersonItemClicked(const QString &id)
{
    m_person = id.toInt();
    slotDoorGoToPage(1, 50);
}

void QueryPermissionsByPerson::slotDoorGoToPage(int pageNum, int pageSize)
{
    if (m_person < 0)
        return;
    pageNum = PagedTable::clampPage(pageNum);
    pageSize = PagedTable::clampSize(pageSize);
    qDebug().nospace() << "QueryPermissionsByPerson::slotDoorGoToPage slotGoToPage req: pageNum " << pageNum
                       << " pageSize " << pageSize;
    TelvarGetAccessControlDoorRequestMessage request;
    request.setArchiveId(m_person);
    request.setPageNum(pageNum);
    request.setPageSize(pageSize);
    const int asked = m_lower->ask();
    DAXClientAccessControlManager::instance()->getAccessControlDoor(
            request, this, [this, asked](int code, const TelvarGetAccessControlDoorResponseMessage &a) {
                if (!m_lower->isLatest(asked))
                    return;
                if (code != 0) {
                    showFailure(code);
                    Q_EMIT doorPageLoaded(code);
                    return;
                }
                m_lower->show(permissionrows::doorRows(a, true, doorperiods::nameOf), a.get_page_count(),
                              a.get_page_no(), a.get_page_size(), a.get_total_count());
                Q_EMIT doorPageLoaded(0);
            });
}

void QueryPermissionsByPerson::openFilter()
{
    if (!m_dialog) {
        m_dialog = new QueryByPersonFilterDialog(this);
        connect(m_dialog, &QueryByPersonFilterDialog::startFilterSearch, this,
                &QueryPermissionsByPerson::startFilterSearch);
    }
    toggleBelowFilterButton(m_dialog);
}

void QueryPermissionsByPerson::startFilterSearch(const QueryByPersonFilterParam &param)
{
    m_filter = param;
    QList<QPair<QString, QString>> chips;
    const auto chip = [&](const char *key, const QString &value, const char *chipKey) {
        chips << qMakePair(QLatin1Char(' ') + tr_(key) + QLatin1Char(':') + value, QLatin1String(chipKey));
    };
    if (!param.name.isEmpty())
        chip("TK_Name", param.name, "Name");
    if (param.gender != -99999)
        chip("TK_Gender", param.gender == 1 ? tr_("TK_Male") : param.gender == 2 ? tr_("TK_female") : QString(),
             "Gender");
    if (!param.personNum.isEmpty())
        chip("TK_Number", param.personNum, "PersonNum");
    if (!param.cardId.isEmpty())
        chip("TK_CardNo", param.cardId, "CardId");
    if (!param.libraries.isEmpty())
        chip("TK_PersonLib",
             param.libraries.front().name + (param.libraries.size() > 1 ? QStringLiteral(",...") : QString()),
             "PersonLib");
    setChips(chips);
    slotPersonGoToPage(1, 50);
    ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_FilterFinished"), this, 1, 0);
}

void QueryPermissionsByPerson::queryByPersonFilterTipsclose(const QString &key)
{
    QueryByPersonFilterParam reduced = m_filter;
    if (key == QLatin1String("Name"))
        reduced.name.clear();
    else if (key == QLatin1String("Gender"))
        reduced.gender = -99999;
    else if (key == QLatin1String("PersonNum"))
        reduced.personNum.clear();
    else if (key == QLatin1String("CardId"))
        reduced.cardId.clear();
    else if (key == QLatin1String("PersonLib"))
        reduced.libraries.clear();
    if (m_dialog)
        m_dialog->applyFilterParam(reduced);
    else
        startFilterSearch(reduced);
}

void QueryPermissionsByPerson::on_pushButtonExport_clicked()
{
    if (m_person < 0) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_NoDataNoExport"), this, 2, 0);
        return;
    }
    m_gathered.clear();
    const int person = m_person;
    exportPages(
            QStringLiteral("PassableDoor"),
            [this, person](int pageNum, PageAnswer answer) {
                TelvarGetAccessControlDoorRequestMessage request;
                request.setArchiveId(person);
                request.setPageNum(pageNum);
                request.setPageSize(50);
                DAXClientAccessControlManager::instance()->getAccessControlDoor(
                        request, this, [this, answer](int code, const TelvarGetAccessControlDoorResponseMessage &a) {
                            if (code == 0)
                                m_gathered.insert(m_gathered.end(), a.get_doorList().begin(), a.get_doorList().end());
                            answer(code, a.get_page_count(), a.get_total_count(), int(a.get_doorList().size()));
                        });
            },
            [this] { return permissionrows::doorSheet(m_gathered, doorperiods::nameOf); });
}
