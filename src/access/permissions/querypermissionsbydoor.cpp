/*
 * Shows doors in the upper table and, for the clicked door, the persons who may pass it in the
 * lower one. The filter dialog hands its filter to startFilterSearch, which stores it, shows its
 * conditions as chips and reads the first door page; closing a chip sends a reduced filter the
 * same way. Every page request takes a number from its table, and answers to earlier requests are
 * dropped. The export reads the persons of the clicked door page by page into m_gathered and turns
 * them into a sheet at the end.
 */
#include "access/permissions/querypermissionsbydoor.h"
#include "access/accessforms.h"

#include "access/permissions/permissionrows.h"
#include "access/permissions/doorperiods.h"
#include "access/permissions/pagedtable.h"
#include "access/permissions/querybydoorfilterdialog.h"

#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntableview.h"
#include "message/accessgroupmessages.h"

#include <QtCore/QDebug>
#include <QtWidgets/QPushButton>

using accessform::tr_;

QueryPermissionsByDoor::QueryPermissionsByDoor(QWidget *parent)
    : PermissionQueryPage(parent, "labelDoor", "widgetDoorTable", "widgetDoorPageTool", "labelPerson",
                          "widgetPersonTable", "widgetPersonPageTool")
{
    setObjectName(QStringLiteral("QueryPermissionsByDoor"));
    resize(924, 600);
    initForm();
}

void QueryPermissionsByDoor::initForm()
{
    retranslateUi();
    connect(m_upper->table(), &ZNTableView::signalItemClicked, this, &QueryPermissionsByDoor::slotDoorItemClicked);
    connect(m_export, &QPushButton::clicked, this, &QueryPermissionsByDoor::on_pushButtonExport_clicked);
}

void QueryPermissionsByDoor::retranslateUi()
{
    // The tables are set up once; later language changes replace just the headers.
    if (m_firstTranslation) {
        m_firstTranslation = false;
        m_upper->table()->initTableView(permissionrows::doorColumns(false), false, 0, true);
        m_lower->table()->initTableView(permissionrows::personColumns(), false, 0, true);
    } else {
        m_upper->table()->updateTableHeader(permissionrows::doorColumns(false), false);
        m_lower->table()->updateTableHeader(permissionrows::personColumns(), false);
    }
    retranslateCommon("TK_DoorList", "TK_PassablePerson");
}

void QueryPermissionsByDoor::doAfterWidgetShow()
{
    // The libraries are read before the doors because the person rows and the export look up
    // library names through libraryName. Each show starts again at page 1 with the filter kept.
    readLibraries([this] { slotDoorGoToPage(1, 50); });
}

void QueryPermissionsByDoor::slotDoorGoToPage(int pageNum, int pageSize)
{
    // Page and size are clamped before use, so the request and the log carry the same corrected
    // values.
    pageNum = PagedTable::clampPage(pageNum);
    pageSize = PagedTable::clampSize(pageSize);
    qDebug().nospace() << "QueryPermissionsByDoor::slotDoorGoToPage slotGoToPage req: pageNum " << pageNum
                       << " pageSize " << pageSize;
    TelvarGetAccessControlDoorRequestMessage request;
    request.setArchiveId(-99999);
    request.setDoorName(m_filter.doorName.toStdString());
    request.setDeviceName(m_filter.devName.toStdString());
    // An empty list stands for all groups: the dialog leaves it empty when no single group is
    // chosen.
    request.setAccessControlGroupIDList(m_filter.groupIds);
    request.setPageNum(pageNum);
    request.setPageSize(pageSize);
    // Taken for each request, so if page 3 is asked for while page 2 is still on its way, the
    // answer for page 2 fails isLatest and is dropped without a signal.
    const int asked = m_upper->ask();
    DAXClientAccessControlManager::instance()->getAccessControlDoor(
            request, this, [this, asked](int code, const TelvarGetAccessControlDoorResponseMessage &a) {
                if (!m_upper->isLatest(asked))
                    return;
                if (code != 0) {
                    // On failure the table keeps its former rows, and the signal still goes out
                    // with the code so that listeners see the end of the request.
                    showFailure(code);
                    Q_EMIT doorPageLoaded(code);
                    return;
                }
                // Rows of this list are keyed by the door's uid, which the click handler stores
                // and sends as the channel. They have no period column, so no period lookup is
                // passed.
                m_upper->show(permissionrows::doorRows(a, false, nullptr), a.get_page_count(), a.get_page_no(),
                              a.get_page_size(), a.get_total_count());
                Q_EMIT doorPageLoaded(0);
            });
}

void QueryPermissionsByDoor::slotDoorItemClicked(const QString &uid)
{
    // The uid stays until another door is clicked, also across paging and new filters; the lower
    // table's paging and the export both work on it.
    m_door = uid;
    slotPersonGoToPage(1, 50);
}

void QueryPermissionsByDoor::slotPersonGoToPage(int pageNum, int pageSize)
{
    // Until a door is clicked there is nothing to ask for, so paging the lower table sends no
    // request and emits no signal.
    if (m_door.isEmpty())
        return;
    pageNum = PagedTable::clampPage(pageNum);
    pageSize = PagedTable::clampSize(pageSize);
    TelvarGetAccessControlArchiveRequestMessage request;
    request.setChannelUID(m_door.toStdString());
    request.setPageNum(pageNum);
    request.setPageSize(pageSize);
    const int asked = m_lower->ask();
    DAXClientAccessControlManager::instance()->getAccessControlArchive(
            request, this, [this, asked](int code, const TelvarGetAccessControlArchiveResponseMessage &a) {
                if (!m_lower->isLatest(asked))
                    return;
                if (code != 0) {
                    showFailure(code);
                    Q_EMIT personPageLoaded(code);
                    return;
                }
                m_lower->show(permissionrows::personRows(a, false, [this](int id) { return libraryName(id); }),
                              a.get_page_count(), a.get_page_no(), a.get_page_size(), a.get_total_count());
                Q_EMIT personPageLoaded(0);
            });
}

void QueryPermissionsByDoor::openFilter()
{
    // Created at the first use and then kept, so the signal is connected once and the dialog
    // remembers its confirmed filter.
    if (!m_dialog) {
        m_dialog = new QueryByDoorFilterDialog(this);
        connect(m_dialog, &QueryByDoorFilterDialog::startFilterSearch, this, &QueryPermissionsByDoor::startFilterSearch);
    }
    toggleBelowFilterButton(m_dialog);
}

void QueryPermissionsByDoor::startFilterSearch(const QueryByDoorFilterParam &param)
{
    m_filter = param;
    QList<QPair<QString, QString>> chips;
    // The chip key is what queryByDoorFilterTipsclose compares when the chip is closed, so both
    // places must use the same strings. A door name "Gate" gives a space, the translated label,
    // ":" and "Gate", with the key "DoorName".
    const auto chip = [&](const char *key, const QString &value, const char *chipKey) {
        chips << qMakePair(QLatin1Char(' ') + tr_(key) + QLatin1Char(':') + value, QLatin1String(chipKey));
    };
    if (!param.doorName.isEmpty())
        chip("TK_DoorName", param.doorName, "DoorName");
    if (!param.devName.isEmpty())
        chip("TK_DevName", param.devName, "DevName");
    // The dialog writes the text for all groups when none is chosen, and that is no condition to
    // show. The text is empty when a chip was closed without a dialog.
    if (!param.groupText.isEmpty() && param.groupText != tr_("TK_SelectAll"))
        chip("TK_AccessControlGroup", param.groupText, "AccessControlGroup");
    setChips(chips);
    slotDoorGoToPage(1, 50);
    ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_FilterFinished"), this, 1, 0);
}

void QueryPermissionsByDoor::queryByDoorFilterTipsclose(const QString &key)
{
    // Works on a copy; m_filter itself changes in startFilterSearch.
    QueryByDoorFilterParam reduced = m_filter;
    if (key == QLatin1String("DoorName")) {
        reduced.doorName.clear();
    } else if (key == QLatin1String("DevName")) {
        reduced.devName.clear();
    } else if (key == QLatin1String("AccessControlGroup")) {
        reduced.groupText.clear();
        reduced.groupIds.clear();
    }
    // Going through the dialog keeps its fields in step with the chips, and its Confirm emits the
    // signal that starts the search. Calling startFilterSearch here as well would search twice.
    if (m_dialog)
        m_dialog->applyFilterParam(reduced);
    else
        startFilterSearch(reduced);
}

void QueryPermissionsByDoor::on_pushButtonExport_clicked()
{
    if (m_door.isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_NoDataNoExport"), this, 2, 0);
        return;
    }
    // The rows of an earlier export would otherwise be written again in front of the new ones.
    m_gathered.clear();
    // Copied so that all pages come from the same door even if another one is clicked while they
    // are being read.
    const QString door = m_door;
    exportPages(
            QStringLiteral("PassablePerson"),
            [this, door](int pageNum, PageAnswer answer) {
                TelvarGetAccessControlArchiveRequestMessage request;
                request.setChannelUID(door.toStdString());
                request.setPageNum(pageNum);
                request.setPageSize(50);
                DAXClientAccessControlManager::instance()->getAccessControlArchive(
                        request, this, [this, answer](int code, const TelvarGetAccessControlArchiveResponseMessage &a) {
                            // Pages are appended in the order their answers arrive; a failed page
                            // adds nothing, and its code is passed on to exportPages.
                            if (code == 0)
                                m_gathered.insert(m_gathered.end(), a.get_archiveList().begin(),
                                                  a.get_archiveList().end());
                            // Besides the code, exportPages gets the page count, the total and the
                            // number of persons on this page.
                            answer(code, a.get_page_count(), a.get_total_count(), int(a.get_archiveList().size()));
                        });
            },
            [this] { return permissionrows::personSheet(m_gathered, [this](int id) { return libraryName(id); }); });
}
