/*
 * Builds a page of two paged tables and exports the lower one through a chain of asynchronous page
 * requests. Loading, the filter dialog and closed chips are left to the subclass through virtual
 * calls made from signal handlers. An export keeps its state in one shared ExportWalk: a step asks
 * a page, the answer updates the counts and runs the step again, and past the last page the end
 * handler writes the rows that the subclass has gathered meanwhile.
 */
#include "access/permissions/permissionquerypage.h"
#include "access/accessforms.h"
#include "common/sunkenline.h"

#include "access/permissions/pagedtable.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/excel/excelhelper.h"
#include "message/aimessages.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "common/filtertipslab.h"
#include "util/wallclock.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtGui/QIcon>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

using accessform::tr_;

namespace {

QPushButton *button(QWidget *parent, const char *name, const QString &icon)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(QIcon(icon));
    AppStyleHelper::updateWidgetStyle(b, 1);
    return b;
}

} // namespace

PermissionQueryPage::PermissionQueryPage(QWidget *parent, const char *upperLabel, const char *upperTable,
                                         const char *upperBar, const char *lowerLabel, const char *lowerTable,
                                         const char *lowerBar)
    : BaseWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(10);
    auto *top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout"));
    m_upperLabel = new QLabel(this);
    m_upperLabel->setObjectName(QLatin1String(upperLabel));
    m_filterButton = button(this, "pushButtonFilter", QStringLiteral(":/images/home/common/sheet/sheet_filter.png"));
    top->addWidget(m_upperLabel);
    top->addStretch(1);
    top->addWidget(m_filterButton);
    layout->addLayout(top);
    layout->addWidget(sunkenLine(this, "line"));
    // The lambda puts the virtual call off until the bar asks for a page. Inside this constructor
    // the subclass part does not exist yet, and upperGoToPage is pure virtual here.
    m_upper = new PagedTable(this, layout, upperTable, upperBar,
                             [this](int pageNum, int pageSize) { upperGoToPage(pageNum, pageSize); });
    auto *middle = new QHBoxLayout;
    middle->setObjectName(QStringLiteral("horizontalLayout_2"));
    middle->setSpacing(10);
    m_lowerLabel = new QLabel(this);
    m_lowerLabel->setObjectName(QLatin1String(lowerLabel));
    m_export = button(this, "pushButtonExport", QStringLiteral(":/images/home/common/common_16/export_16.png"));
    m_print = button(this, "pushButtonPrint", QStringLiteral(":/images/home/common/common_16/print.png"));
    m_print->hide();
    middle->addWidget(m_lowerLabel);
    middle->addStretch(1);
    middle->addWidget(m_export);
    middle->addWidget(m_print);
    layout->addLayout(middle);
    layout->addWidget(sunkenLine(this, "line_2"));
    m_lower = new PagedTable(this, layout, lowerTable, lowerBar,
                             [this](int pageNum, int pageSize) { lowerGoToPage(pageNum, pageSize); });
    AppStyleHelper::updateWidgetStyle(m_upperLabel, 7);
    AppStyleHelper::updateWidgetStyle(m_lowerLabel, 7);
    m_progress = new DevProgressDialog(this);
    m_progress->hide();
    connect(m_filterButton, &QPushButton::clicked, this, [this] { openFilter(); });
}

void PermissionQueryPage::retranslateCommon(const char *upperKey, const char *lowerKey)
{
    m_upperLabel->setText(tr_(upperKey));
    m_lowerLabel->setText(tr_(lowerKey));
    m_export->setText(tr_("TK_Export"));
    m_filterButton->setText(tr_("TK_Filter"));
    m_print->setText(tr_("TK_Print"));
    m_upper->bar()->translatePageTool();
    m_lower->bar()->translatePageTool();
}

QList<QPair<QString, QString>> PermissionQueryPage::chips() const
{
    QList<QPair<QString, QString>> out;
    // Text and key come back from the dynamic properties that setChips stores on the chip, so both
    // functions must use the same property names.
    for (FilterTipsLab *chip : m_chips)
        out << qMakePair(chip->property("chipText").toString(), chip->property("chipKey").toString());
    return out;
}

void PermissionQueryPage::setChips(const QList<QPair<QString, QString>> &chips)
{
    // A chip's own sig_delTip can lead through chipClosed back to here. deleteLater lets that
    // signal finish before its sender is destroyed.
    for (FilterTipsLab *chip : qAsConst(m_chips))
        chip->deleteLater();
    m_chips.clear();
    for (const auto &c : chips) {
        auto *chip = new FilterTipsLab(c.first, this);
        chip->setTipType(c.second);
        chip->setProperty("chipKey", c.second);
        chip->setProperty("chipText", c.first);
        connect(chip, &FilterTipsLab::sig_delTip, this, [this](const QString &key) { chipClosed(key); });
        m_chips << chip;
    }
    layOutChips();
}

void PermissionQueryPage::layOutChips()
{
    // The chips belong to no layout; they are placed by hand from the button's geometry at the
    // time of this call. With the button at x 800 and chips 100 and 60 wide, the first goes to 800
    // - 100 - 0 - 33 = 667 and the second to 800 - 60 - 108 - 33 = 599, which ends 8 pixels before
    // the first.
    const QRect button = m_filterButton->geometry();
    int used = 0;
    for (FilterTipsLab *chip : qAsConst(m_chips)) {
        chip->adjustSize();
        const int x = button.x() - chip->width() - used - 33;
        // The first chip's height serves for the whole row, so the tops line up even if a later
        // chip differs in height.
        const int y = button.y() + (button.height() - m_chips.front()->height()) / 2 + 1;
        chip->move(x, y);
        chip->show();
        chip->raise();
        used += chip->width() + 8;
    }
}

void PermissionQueryPage::toggleBelowFilterButton(QWidget *dialog)
{
    // The position is worked out in screen coordinates, as a top-level window needs for move. It
    // is set before the visibility changes, so the dialog appears in its place at once.
    const QPoint corner = m_filterButton->mapToGlobal(QPoint(0, 0));
    dialog->move(corner.x() + m_filterButton->width() - dialog->width(), corner.y() + m_filterButton->height() + 1);
    dialog->setVisible(!dialog->isVisible());
}

void PermissionQueryPage::readLibraries(std::function<void()> ready)
{
    ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
            TelvarGetPersonGroupListRequestMessage(), this,
            [this, ready](TelvarGetPersonGroupListResponseMessage &answer) {
                // Cleared only once an answer is there: libraries gone from the server disappear,
                // while a failed read keeps the names of the last good one.
                m_libraries.clear();
                for (const TelvarPersonGroup &g : answer.get_person_groups())
                    m_libraries.insert(g.get_id(), QString::fromStdString(g.get_group_name()));
                if (ready)
                    ready();
            },
            [ready](const ClientRequestError &) {
                // The lists show without library names.
                if (ready)
                    ready();
            });
}

void PermissionQueryPage::showFailure(int code)
{
    ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_GetFailed") + QStringLiteral("(%1)").arg(code), this, 2, 0);
}

namespace {

// One export under way: the pages asked one after another, then the write.
struct ExportWalk
{
    QString path;
    int page = 1;
    // Starts at 1 so that the first page is asked before the real count is known; successful
    // answers then replace it.
    int pageCount = 1;
    int total = 0;
    // Counted in rows for the progress display, estimated at 50 a page, whereas failedPages counts
    // the requests themselves.
    int failed = 0;
    int failedPages = 0;
    int fetched = 0;
};

} // namespace

void PermissionQueryPage::exportPages(const QString &baseName, PageFetch fetch, std::function<Rows()> rows)
{
    if (m_exporting)
        return;
    const QString proposed = FileChooser::proposedPath(
            QStringLiteral("%1_%2.xlsx").arg(baseName, WallClock::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"))));
    const QString path = FileChooser::getSaveFileName(this, tr_("TK_SaveImportResult"), proposed,
                                                      QStringLiteral("*.xlsx"));
    // A cancelled choice ends here with no state changed, and exportFinished is not emitted.
    if (path.isEmpty())
        return;
    m_exporting = true;
    m_export->setEnabled(false);
    // Held by shared pointer because the answers arrive after this function has returned.
    auto walk = std::make_shared<ExportWalk>();
    walk->path = path;
    auto step = std::make_shared<std::function<void()>>();
    // The walk ends here on every path: progress closed, button back.
    const auto end = [this, walk, rows]() {
        m_progress->hide();
        m_exporting = false;
        m_export->setEnabled(true);
        // No row came, either because the list is empty or because the reading failed. No file is
        // written in either case, and failedPages tells them apart.
        if (walk->fetched == 0) {
            ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_NoDataNoExport"), this, 2, 0);
            Q_EMIT exportFinished(false, walk->failedPages);
            return;
        }
        const Rows sheet = rows();
        ExcelWriteOptions options;
        options.columnWidths = ExcelWriteOptions::fittedWidths(sheet);
        options.textFormat = true;
        if (!ExcelHelper::instance()->setExcel(walk->path, sheet, options)) {
            ZNMessageBoxFlowDownWidget::showMessage(
                    tr_("TK_ExportFailed") + QStringLiteral(": ") + ExcelHelper::instance()->lastError(), this, 2, 0);
            Q_EMIT exportFinished(false, walk->failedPages);
            return;
        }
        // The workbook exists at this point, so missing pages bring a warning but still count as
        // ok in exportFinished.
        if (walk->failedPages > 0)
            ZNMessageBoxFlowDownWidget::showMessage(
                    tr_("TK_ExportPagesFailed").arg(walk->failedPages), this, 2, 0);
        else
            ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_ExportSuccess"), this, 1, 0);
        Q_EMIT exportFinished(true, walk->failedPages);
    };
    // The step holds itself weakly; each request's answer holds it while it waits.
    const std::weak_ptr<std::function<void()>> weak = step;
    *step = [this, walk, fetch, end, weak]() {
        // With three pages the walk asks 1, 2 and 3 and ends when page is 4. An empty list with a
        // page count of 0 ends after its first answer. So does a failed first page, as pageCount
        // is still 1.
        if (walk->page > walk->pageCount) {
            end();
            return;
        }
        // The lock succeeds because the step is running through a strong pointer, held by
        // exportPages for the first page and by the previous answer afterwards.
        const auto self = weak.lock();
        // The callback must run exactly once a page. Without it the export button would stay
        // disabled, and a second call would start a second chain on the same walk.
        fetch(walk->page, [this, walk, self](int code, int pageCount, int total, int count) {
            if (code == 0) {
                // True for the first good answer; once that has set a total above 0, later answers
                // leave the total alone and do not open the progress again.
                if (walk->total == 0 && walk->fetched == 0 && walk->failed == 0) {
                    walk->total = total;
                    m_progress->showAddProcessBar(0, total);
                }
                walk->pageCount = pageCount;
                walk->fetched += count;
            } else {
                // The size of a failed page is unknown, so it counts as 50 rows, capped at the
                // total: with 120 rows, three failures give 50, 100 and 120.
                walk->failed = std::min(walk->total, walk->failed + 50);
                ++walk->failedPages;
                qWarning().nospace() << "PermissionQueryPage: export page " << walk->page << " failed: " << code;
            }
            m_progress->changeProcess(walk->total, walk->failed, walk->fetched);
            // Moves on after a failure too, so a refused page is not asked again.
            ++walk->page;
            (*self)();
        });
    };
    (*step)();
}
