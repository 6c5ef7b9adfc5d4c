/*
 * Searches the snapshots of thermal channels by checked channels and period, shows them a page at
 * a time and exports the pictures of all pages to a folder. startSearch collects the channels,
 * slot_GoToPage asks for a page, showPage queues its downloads, and snapEnded adds a cell per
 * picture and closes the search when all are accounted for. An export goes through the walk, which
 * asks for pages by askExportPage and is told how each item ended. Both paths share the selected
 * channels and the period, and no page is turned while an export runs.
 */
#include "thermal/formsnapshotretrieval.h"
#include "common/search/searchexportwalk.h"
#include "common/search/searchpageshell.h"
#include "common/search/searchperiod.h"
#include "common/search/searchtree.h"

#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/carbigimagewidget.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/thermalrecords.h"
#include "message/thermalmessages.h"
#include "thermal/models/thermalsnapexport.h"
#include "util/wallclock.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtGui/QPixmap>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <limits>
#include <map>

namespace {

// The form in which slot_AddWidget parses a record's snapshot time; "hh" without an AM/PM mark
// counts 24 hours.
constexpr char kWireTime[] = "yyyy-MM-dd hh:mm:ss";
// Also the size of a search's first page, and of pages asked for with an unusable size.
constexpr int kExportPageSize = 50;


// Empty when the client's cache lacks the channel.
QString channelName(const std::string &uid)
{
    const TelvarChannel *c = SessionDevices::getChannelByUid(QString::fromStdString(uid));
    return c ? QString::fromStdString(c->get_channel_name()) : QString();
}

} // namespace

// The widgets belong to their Qt parents and are only pointed to here. The rest is the state
// shared by the page search, its downloads and the export.
class FormSnapshotRetrieval::Private
{
public:
    QLabel *deviceText = nullptr;
    ZNTreeView *tree = nullptr;
    QLabel *timeText = nullptr;
    QDateTimeEdit *start = nullptr;
    QDateTimeEdit *end = nullptr;
    QPushButton *reset = nullptr;
    QPushButton *find = nullptr;
    QLabel *result = nullptr;
    QPushButton *exportButton = nullptr;
    ZNFlowView *flow = nullptr;
    QScrollArea *scroll = nullptr;
    ZNPageToolView *pager = nullptr;

    SearchPageShell *shell = nullptr;
    SearchExportWalk *walk = nullptr;
    // The records of the page being shown. The search is over when pageSucceeded and pageFailed
    // add up to this number.
    int expected = 0;
    int pageSucceeded = 0;
    int pageFailed = 0;
    // The cells on view, each with its record, whose downloaded picture's path is the local one.
    // The keys are bare pointers, so the widgets are deleted before the map is cleared.
    std::map<Piclab *, ST_MSGThermalSnapInfo> cells;
    // The channel uids taken by the last startSearch. Turning a page and exporting use these, not
    // the ticks as they stand in the tree at that moment.
    std::vector<std::string> selected;
    // The page query still to be answered; a newer page or search cancels it.
    ClientRequest::Ticket paging = 0;
    ZNLoaddingWidget *loading = nullptr;
    // Every search and export page query takes a new number; results of
    // downloads queued for an older one are dropped.
    int search = 0;

    QString exportFolder;
    // The names taken during one export, passed to claimPath for each picture and emptied when the
    // next export begins.
    QSet<QString> exportNames;

    CarBigImageWidget *viewer = nullptr;
    // The tree's nodes with their ticks as last read, from which doAfterWidgetShow restores the
    // ticks after filling the tree again.
    QVector<NODE> remembered;
};

FormSnapshotRetrieval::FormSnapshotRetrieval(QWidget *parent) : BaseWidget(parent), d(new Private)
{
    setObjectName(QStringLiteral("FormSnapshotRetrieval"));
    setWindowTitle(QStringLiteral("Form"));
    resize(804, 494);
    auto *outer = new QHBoxLayout(this);
    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("widget"));
    auto *leftLayout = new QVBoxLayout(left);
    d->deviceText = new QLabel(left);
    d->deviceText->setObjectName(QStringLiteral("deviceText"));
    d->tree = new ZNTreeView(left);
    d->tree->setObjectName(QStringLiteral("treeView"));
    d->timeText = new QLabel(left);
    d->timeText->setObjectName(QStringLiteral("timeText"));
    d->start = new QDateTimeEdit(left);
    d->start->setObjectName(QStringLiteral("dateTimeEditStart"));
    d->end = new QDateTimeEdit(left);
    d->end->setObjectName(QStringLiteral("dateTimeEditEnd"));
    for (QDateTimeEdit *edit : {d->start, d->end})
        edit->setMinimumHeight(30);
    d->reset = new QPushButton(left);
    d->reset->setObjectName(QStringLiteral("pushButtonReset"));
    d->find = new QPushButton(left);
    d->find->setObjectName(QStringLiteral("pushButtonFind"));
    for (QPushButton *b : {d->reset, d->find})
        b->setFixedSize(80, 28);
    leftLayout->addWidget(d->deviceText);
    leftLayout->addWidget(d->tree, 1);
    leftLayout->addWidget(d->timeText);
    auto *times = new QVBoxLayout;
    times->setSpacing(10);
    times->addWidget(d->start);
    times->addWidget(d->end);
    leftLayout->addLayout(times);
    leftLayout->addSpacing(10);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(d->reset);
    buttons->addWidget(d->find);
    leftLayout->addLayout(buttons);

    auto *right = new QWidget(this);
    right->setObjectName(QStringLiteral("widget_2"));
    auto *rightLayout = new QVBoxLayout(right);
    auto *head = new QHBoxLayout;
    d->result = new QLabel(right);
    d->result->setObjectName(QStringLiteral("labelSearchResult"));
    d->exportButton = new QPushButton(right);
    d->exportButton->setObjectName(QStringLiteral("pushButtonExport"));
    d->exportButton->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/export_16.png")));
    head->addWidget(d->result);
    head->addStretch();
    head->addWidget(d->exportButton);
    rightLayout->addLayout(head);
    d->scroll = new QScrollArea(right);
    d->scroll->setObjectName(QStringLiteral("scrollAreaSnap"));
    // Lets the flow view follow the size of the scroll area instead of keeping its own.
    d->scroll->setWidgetResizable(true);
    d->scroll->setFrameShape(QFrame::NoFrame);
    d->flow = new ZNFlowView(d->scroll, QMargins(60, 30, 60, 10), -1, 20, 20);
    d->flow->setObjectName(QStringLiteral("widgetSnap"));
    d->scroll->setWidget(d->flow);
    rightLayout->addWidget(d->scroll, 1);
    d->pager = new ZNPageToolView(right);
    d->pager->setObjectName(QStringLiteral("snapPage"));
    rightLayout->addWidget(d->pager);
    outer->addWidget(left, 1);
    outer->addWidget(right, 6);
    d->loading = new ZNLoaddingWidget(this);
    // The shell is given the controls it works with, so it is created after all of them.
    d->shell = new SearchPageShell(this, {d->start, d->end, d->find, d->pager, d->loading});
    connect(d->shell, &SearchPageShell::searchAsked, this, &FormSnapshotRetrieval::startSearch);
    // Stopping drops the page query and unlocks the inputs; export stays off until a page with
    // pictures arrives.
    connect(d->shell, &SearchPageShell::stopAsked, this, [this] {
        d->exportButton->setEnabled(false);
        endPaging();
    });
    connect(d->shell, &SearchPageShell::pageAsked, this, &FormSnapshotRetrieval::slot_GoToPage);
    d->walk = new SearchExportWalk(this);
    // The walk decides which page comes next and this page only sends the query for it.
    d->walk->setAskPage([this](int page) { askExportPage(page); });
    connect(d->walk, &SearchExportWalk::ended, this, [this](SearchExportWalk::Ending ending) {
        // An export of nothing, or with a page that could not be read, failed.
        exportEnded(ending == SearchExportWalk::Ending::Walked && d->walk->failedCount() == 0);
    });
    // Comes last, since it sets texts on the widgets and calls the shell, which must all exist.
    initForm();
}

FormSnapshotRetrieval::~FormSnapshotRetrieval() = default;

void FormSnapshotRetrieval::initForm()
{
    d->selected.clear();
    d->exportButton->setEnabled(false);
    connect(d->exportButton, &QPushButton::clicked, this, &FormSnapshotRetrieval::slot_ExportImage);
    connect(d->reset, &QPushButton::clicked, this, &FormSnapshotRetrieval::slot_pushButtonReset_clicked);
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &FormSnapshotRetrieval::slot_DeviceInfoChanged);
    connect(d->tree, &ZNTreeView::signalNodeClicked, this, &FormSnapshotRetrieval::slot_treeItemClicked);
    // This signal brings no node of use here; the slot ignores its argument, so an empty one will
    // do.
    connect(d->tree, &ZNTreeView::stateChangedItems, this, [this] { slot_treeItemClicked(Node()); });
    for (QPushButton *b : {d->reset, d->find, d->exportButton})
        AppStyleHelper::updateWidgetStyle(b, 1);
    AppStyleHelper::updateWidgetStyle(d->result, 7);
    retranslateUi();
}

// Can be called again at any time to change the language. During construction the tree is still
// empty, so that call sets the texts and leaves the first filling to doAfterWidgetShow.
void FormSnapshotRetrieval::retranslateUi()
{
    d->deviceText->setText(AppLanguageTr::translate("TK_Device"));
    d->timeText->setText(AppLanguageTr::translate("TK_Time"));
    d->reset->setText(AppLanguageTr::translate("TK_Reset"));
    d->result->setText(AppLanguageTr::translate("TK_SearchResult"));
    d->exportButton->setText(AppLanguageTr::translate("TK_Export"));
    d->shell->retranslate();
    // The tree's root and organisations are named in the language they were
    // filled in: filled again, the checked channels kept.
    QVector<NODE> shown;
    d->tree->getAllItemData(shown);
    if (!shown.isEmpty()) {
        d->remembered = shown;
        doAfterWidgetShow();
    }
}

// Rebuilds the tree from the session's devices and channels. A device gets in if its type is
// thermal or it is a recorder, and if at least one channel is left for it.
void FormSnapshotRetrieval::doAfterWidgetShow()
{
    // Thermal cameras, and recorders with their thermal channels.
    std::map<int, std::vector<TelvarChannel>> channels = SessionDevices::getCurUserChannels();
    std::vector<TelvarDevice> devices;
    std::map<int, std::vector<TelvarChannel>> kept;
    for (const TelvarDevice &device : SessionDevices::getCurUserDevices()) {
        const bool recorder = DeviceTypes::isNVROrDVRDeviceType(device.get_device_type_id());
        if (!DeviceTypeTable::has(device.get_device_type_id(), DeviceCap::Thermal) && !recorder)
            continue;
        const auto it = channels.find(device.get_id());
        if (it == channels.end())
            continue;
        std::vector<TelvarChannel> list;
        // A recorder with several channels is reduced to those whose own type is thermal: of 16
        // channels with 2 thermal ones, 2 are listed. Any other device keeps its list whole.
        if (recorder && it->second.size() > 1) {
            for (const TelvarChannel &c : it->second) {
                const TelvarChannel *found = SessionDevices::getChannelById(c.get_id());
                if (found && DeviceTypeTable::has(found->get_channel_type_id(), DeviceCap::Thermal))
                    list.push_back(*found);
            }
        } else {
            list = it->second;
        }
        // A recorder left without a thermal channel would be a branch with nothing to search, so
        // it is not shown.
        if (list.empty())
            continue;
        devices.push_back(device);
        kept[device.get_id()] = list;
    }
    // The ticks the operator left stay.
    searchtree::fill(d->tree, devices, DeviceTreeNodes::filtChannelByShowType(kept, 8), {}, [this](QVector<NODE> &nodes) {
        // A node counts as the same one only if id and uid both agree. A node that was not there
        // before keeps the tick it was filled with.
        for (NODE &n : nodes)
            for (const NODE &r : d->remembered)
                if (r.id == n.id && r.uid == n.uid)
                    n.checked = r.checked;
    });
}

bool FormSnapshotRetrieval::isSearching() const
{
    return d->shell->isSearching();
}

bool FormSnapshotRetrieval::isExporting() const
{
    return d->walk->isRunning();
}

// Whatever changed, and on whichever device, the whole tree is filled again; the remembered ticks
// carry the operator's choice over.
void FormSnapshotRetrieval::slot_DeviceInfoChanged(TelvarDevice, TelvarOperatorType)
{
    doAfterWidgetShow();
}

// One click can change the ticks of other nodes too, so the whole tree is read rather than the
// clicked node.
void FormSnapshotRetrieval::slot_treeItemClicked(const Node &)
{
    d->remembered.clear();
    d->tree->getAllItemData(d->remembered);
}

// The channels of the checked nodes; false when nothing is checked.
static bool checkedChannels(ZNTreeView *tree, std::vector<std::string> *uids)
{
    // Emptied before anything else, so that no channel of an earlier search is left when the
    // function returns false.
    uids->clear();
    const QVector<NODE> nodes = tree->getItemDataChecked();
    if (nodes.isEmpty())
        return false;
    for (const NODE &n : nodes) {
        // A channel node ("org#device#channel"), or a camera of one channel
        // shown as its device ("org#device"), whose id is the channel's.
        const QStringList parts = n.uid.split(QLatin1Char('#'));
        // For example "1#12#345" has three parts and passes, "1#12" passes only if its type is a
        // single-channel device, and an organisation "1" is skipped. The channel itself is then
        // looked up by the node's id, not by the last part.
        if (parts.size() != 3 && !(parts.size() == 2 && DeviceTreeNodes::isSignalChannelDvice(n.type)))
            continue;
        // The tick may be older than the device list, so a device no longer known is passed over.
        const TelvarDevice *device = SessionDevices::getDevicesById(parts.at(1).toInt());
        if (!device
            || (!DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::Thermal)
                && !DeviceTypes::isNVROrDVRDeviceType(device->get_device_type_id())))
            continue;
        if (const TelvarChannel *c = SessionDevices::getChannelById(n.id))
            uids->push_back(c->get_channel_uid());
    }
    // True means that something was checked, not that a channel was found: the list can still be
    // empty, which is why startSearch tests both.
    return true;
}

// Takes the checked channels anew, clears the page and asks for page 1. Later pages go straight to
// slot_GoToPage and keep this selection.
void FormSnapshotRetrieval::startSearch()
{
    d->exportButton->setEnabled(false);
    // A new search: what earlier ones still download counts for nothing.
    ++d->search;
    // Clearing the map alone would leave the picture widgets alive.
    for (auto &cell : d->cells)
        delete cell.first;
    d->cells.clear();
    d->flow->removeAll();
    // Nothing chosen, or no thermal channel among it: nothing is asked.
    if (!checkedChannels(d->tree, &d->selected) || d->selected.empty()) {
        setTips(AppLanguageTr::translate("TK_NoDeviceSelected"), 2);
        return;
    }
    slot_GoToPage(1, kExportPageSize);
}

// Asks for one page, counted from 1, and returns at once. The answer goes to showPage; a failure
// unlocks the inputs and ends the search through the shell.
void FormSnapshotRetrieval::slot_GoToPage(int pageNum, int pageSize)
{
    if (d->walk->isRunning())
        return;
    // A newer page or search replaces the one still asked.
    ClientRequest::cancel(d->paging);
    // A page below 1 becomes page 1 with 50 records. A size below 10 becomes 50 too: page 3 with
    // size 5 is asked as page 3 of 50, while page 3 with size 20 stays as it is.
    const int page = pageNum < 1 ? 1 : pageNum;
    const int size = pageNum < 1 || pageSize < 10 ? kExportPageSize : pageSize;
    // Period and reset are locked while the query is out; endPaging unlocks them however the query
    // ends.
    for (QWidget *w : std::initializer_list<QWidget *>{d->start, d->end, d->reset})
        w->setEnabled(false);
    // From here on snapEnded drops the downloads of the page being replaced, whose pictures would
    // otherwise be mixed with the new ones.
    ++d->search;
    for (auto &cell : d->cells)
        delete cell.first;
    d->cells.clear();
    d->flow->removeAll();
    d->shell->begin();

    // No export starts from a page still asked; a failure leaves the button
    // as it was.
    const bool exportable = d->exportButton->isEnabled();
    // Both callbacks hold the former state. After an empty page or a failure the button returns to
    // it, and a page with pictures turns it on in any case.
    d->exportButton->setEnabled(false);
    d->shell->cover(true);
    TelvarGetThermalSnapRequestMessage request;
    request.page_no = page;
    request.page_size = size;
    request.setStartTime(d->shell->period()->startText());
    request.setEndTime(d->shell->period()->endText());
    request.setChannelUIDList(d->selected);
    d->paging = ClientRequest::send<TelvarGetThermalSnapResponseMessage>(
            request, this,
            [this, size, exportable](TelvarGetThermalSnapResponseMessage &answer) {
                // The ticket is used up. Zero stands for no query under way, which exportTo relies
                // on, so it is reset before anything else.
                d->paging = 0;
                d->exportButton->setEnabled(exportable);
                showPage(answer, size);
            },
            [this, exportable](const ClientRequestError &error) {
                d->paging = 0;
                endPaging();
                d->exportButton->setEnabled(exportable);
                // A failure was told; the search ends.
                d->shell->refuse(error.code());
            });
}

// The common end of a page query, whether it was stopped, answered or failed. It undoes the cover
// and the locks that slot_GoToPage put on.
void FormSnapshotRetrieval::endPaging()
{
    ClientRequest::cancel(d->paging);
    d->paging = 0;
    d->shell->cover(false);
    for (QWidget *w : std::initializer_list<QWidget *>{d->start, d->end, d->reset})
        w->setEnabled(true);
}

void FormSnapshotRetrieval::showPage(const TelvarGetThermalSnapResponseMessage &response, int size)
{
    // The number of records on this page; the total over all pages is a separate figure of the
    // answer.
    const int count = int(response.get_snaps().size());
    // The pager shows the answer's figures (from 0 on the bar).
    d->shell->showPages(response.get_page_count(), response.get_page_no() - 1, size, response.get_total_count());
    // Done before the empty page is handled, so that the inputs are unlocked in that case as well.
    endPaging();
    if (count <= 0) {
        // An empty page ends the search.
        d->shell->finish();
        return;
    }
    d->exportButton->setEnabled(true);
    // Set before the first download is queued, because snapEnded compares against these counts.
    // With 50 records of which 2 have no picture path, pageFailed starts at 2 and the 48 downloads
    // bring the sum to 50.
    d->expected = count;
    d->pageSucceeded = 0;
    d->pageFailed = 0;
    qDebug() << "FormSnapshotRetrieval::searchSnapFaceFromCMU count " << count;
    // Each download carries the number it was queued under; snapEnded compares it with the current
    // one.
    const int search = d->search;
    for (const ST_MSGThermalSnapInfo &snap : response.get_snaps()) {
        // The visible picture is preferred and the thermal one taken only if there is none. The
        // export chooses in the same way.
        const std::string &remote = !snap.get_visible_picture().empty() ? snap.get_visible_picture() : snap.get_thermal_picture();
        if (remote.empty()) {
            qDebug() << "FormSnapshotRetrieval::downloadPic Failed" << QString::fromStdString(remote);
            ++d->pageFailed;
            continue;
        }
        const QString local = DAXClientPersonLibManager::convertToLocalRegistAbsPath(QString::fromStdString(remote));
        QDir().mkpath(QFileInfo(local).absolutePath());
        // Without a valid handle the picture counts as failed right here. Skipping it uncounted
        // would keep the sum below expected and the search would not end.
        if (ClientSession::getCurClientHandle() <= 0) {
            qDebug() << "FormSnapshotRetrieval::downloadPic ConnectIAUFaile!" << QString::fromStdString(snap.get_thermal_picture());
            ++d->pageFailed;
            continue;
        }
        // The record with the downloaded picture's path made local.
        ST_MSGThermalSnapInfo shown = snap;
        (snap.get_visible_picture().empty() ? shown.thermal_picture : shown.visible_picture) = local.toStdString();
        // The callbacks hold their own copy of the record, as they run after this loop has moved
        // on.
        FileRequest::download(
                FileTask::file(local, QString::fromStdString(remote)), this,
                [this, shown, search] { snapEnded(shown, search, true); },
                [this, shown, search](const FileRequestError &) { snapEnded(shown, search, false); });
    }
    // If every record failed in the loop, no download is out to call snapEnded, so the search has
    // to be ended here.
    if (d->pageFailed == d->expected)
        d->shell->finish();
}

// Adds one picture to the view. The path is local by now, as showPage put it into the record
// before the download.
void FormSnapshotRetrieval::slot_AddWidget(ST_MSGThermalSnapInfo *snapInfo)
{
    const QString path = QString::fromStdString(!snapInfo->get_visible_picture().empty() ? snapInfo->get_visible_picture()
                                                                                         : snapInfo->get_thermal_picture());
    QPixmap pixmap;
    // A file that does not load as a picture gets no cell; snapEnded has counted its download by
    // then.
    if (!ImageFile::tryLoad(path, pixmap)) {
        qDebug() << "FormSnapshotRetrieval::slotAddWidget pixmap is null url " << path;
        return;
    }
    // Records that name the same picture share one cell. The comparison uses the visible picture
    // if the record has one, otherwise the thermal one.
    for (const auto &cell : d->cells) {
        const ST_MSGThermalSnapInfo &shown = cell.second;
        const bool same = !snapInfo->get_visible_picture().empty()
                                  ? shown.get_visible_picture() == snapInfo->get_visible_picture()
                                  : shown.get_thermal_picture() == snapInfo->get_thermal_picture();
        if (same)
            return;
    }
    auto *cell = new Piclab(this);
    cell->setObjectName(QStringLiteral("SamplePiclab"));
    cell->setType(12);
    // A sixth of the view's width by a third of its height.
    const QSize view = d->scroll->viewport()->size();
    // A view of 1200 by 600 gives 1200 / 6 - 20 = 180 by 600 / 3 - 20 = 180. At 900 by 500 the
    // results are 130 and 146, and both are raised to 160.
    cell->setFixedSize(qMax(160, view.width() / 6 - 20), qMax(160, view.height() / 3 - 20));
    cell->setPicurl(path, false);
    // A time that does not parse gives an invalid QDateTime, which prints as an empty text.
    const QDateTime time = QDateTime::fromString(QString::fromStdString(snapInfo->get_snap_time()), QLatin1String(kWireTime));
    cell->setSecondInfo(time.toString(DateTimeFormat::chosen(QLatin1String(kWireTime))));
    cell->setThirdInfo(channelName(snapInfo->get_channel_uid()));
    connect(cell, &Piclab::singalEnlargePicture, this, &FormSnapshotRetrieval::slot_showPicBrowser);
    d->flow->addWidget(cell);
    // The map entry is what lets the next page, search or reset delete the cell and what the check
    // for duplicates reads.
    d->cells[cell] = *snapInfo;
}

void FormSnapshotRetrieval::slot_showPicBrowser(const QString &path)
{
    // Created when the first picture is enlarged and used again for the later ones.
    if (!d->viewer) {
        d->viewer = new CarBigImageWidget(this);
        d->viewer->hideInfoWidget();
    }
    d->viewer->showPicture(path);
    d->viewer->show();
}

void FormSnapshotRetrieval::slot_pushButtonReset_clicked()
{
    // Pictures still on their way must not come back into the view that is being emptied.
    ++d->search;
    for (auto &cell : d->cells)
        delete cell.first;
    d->cells.clear();
    d->flow->removeAll();
    d->shell->period()->reset();
    QVector<NODE> nodes;
    d->tree->getAllItemData(nodes);
    // Reset means all nodes ticked, not none.
    for (NODE &n : nodes)
        n.checked = true;
    d->tree->updateItemCheckData(nodes);
    for (QWidget *w : std::initializer_list<QWidget *>{d->start, d->end, d->reset, d->find})
        w->setEnabled(true);
}

void FormSnapshotRetrieval::slot_ExportImage(bool)
{
    const QString folder = QFileDialog::getExistingDirectory(this, AppLanguageTr::translate("TK_OpenDirectory"), QString(),
                                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // An empty path means the dialog was cancelled.
    if (!folder.isEmpty())
        exportTo(folder);
}

// Queues the pictures of one export page. Each record is reported to the walk once, either here
// when it cannot be fetched or by the end of its download.
void FormSnapshotRetrieval::queueExportDownloads(const std::vector<ST_MSGThermalSnapInfo> &snaps)
{
    const QString &folder = d->exportFolder;
    // The downloads are tied to the walk's page context instead of this widget, as is the query in
    // askExportPage.
    QObject *context = d->walk->pageContext();
    for (const ST_MSGThermalSnapInfo &snap : snaps) {
        const std::string &remote = !snap.get_visible_picture().empty() ? snap.get_visible_picture() : snap.get_thermal_picture();
        const QString name = channelName(snap.get_channel_uid());
        const QString relative = thermalsnapexport::relativePath(name, QString::fromStdString(snap.get_snap_time()),
                                                                 QString::fromStdString(snap.get_thermal_picture()));
        const QString local = thermalsnapexport::claimPath(folder, relative, &d->exportNames);
        // The conditions are tested in this order: a folder is made only for a record that has a
        // picture to fetch and a path to put it in.
        if (remote.empty() || local.isEmpty() || !thermalsnapexport::makeFolderFor(folder, local)
            || ClientSession::getCurClientHandle() <= 0) {
            qDebug() << "FormSnapshotRetrieval::downloadPic Failed" << relative;
            d->walk->itemEnded(false);
            continue;
        }
        FileRequest::download(
                FileTask::file(local, QString::fromStdString(remote)), context,
                [this] { d->walk->itemEnded(true); },
                [this](const FileRequestError &) { d->walk->itemEnded(false); });
    }
}

// Needs a finished search: it does nothing while an export runs, before any channel was selected,
// or while a page query is still out.
void FormSnapshotRetrieval::exportTo(const QString &folder)
{
    if (d->walk->isRunning() || d->selected.empty() || d->paging)
        return;
    // No search while the export runs: the pictures of its page still on
    // their way are dropped.
    ++d->search;
    if (d->shell->isSearching())
        d->shell->stop(nullptr);
    // Folder and names must be ready before the walk starts, since the downloads it leads to read
    // both.
    d->exportFolder = folder;
    d->exportNames.clear();
    d->exportButton->setEnabled(false);
    d->walk->start();
}

// Sends the same query as the page search, with the same channels and the shell's period, but with
// a fixed page size, whatever size the pager shows.
void FormSnapshotRetrieval::askExportPage(int page)
{
    TelvarGetThermalSnapRequestMessage request;
    request.page_no = page;
    request.page_size = kExportPageSize;
    request.setStartTime(d->shell->period()->startText());
    request.setEndTime(d->shell->period()->endText());
    request.setChannelUIDList(d->selected);
    ClientRequest::send<TelvarGetThermalSnapResponseMessage>(
            request, d->walk->pageContext(),
            [this](TelvarGetThermalSnapResponseMessage &answer) {
                // An answer that comes after the walk has ended is dropped.
                if (!d->walk->isRunning())
                    return;
                // The walk learns the size of the page first: queueExportDownloads can report
                // failed items at once, before any download has started.
                d->walk->pageAnswered(answer.get_total_count(), answer.get_page_count(), int(answer.get_snaps().size()));
                queueExportDownloads(answer.get_snaps());
            },
            // A page that cannot be read ends the export as failed.
            [this](const ClientRequestError &) { d->walk->pageFailed(); });
}

// The button comes back after success and failure alike, so the export can be repeated. The signal
// carries the walk's counts of finished and failed pictures.
void FormSnapshotRetrieval::exportEnded(bool ok)
{
    d->exportButton->setEnabled(true);
    if (ok)
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ExportSuccess"), this, 1, 0);
    else
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ExportFailed"), this, 3, 0);
    Q_EMIT exportFinished(ok, d->walk->doneCount(), d->walk->failedCount());
}

void FormSnapshotRetrieval::snapEnded(const ST_MSGThermalSnapInfo &snap, int search, bool ok)
{
    if (search != d->search)
        return; // of a search page replaced since
    if (!ok) {
        ++d->pageFailed;
    } else {
        ++d->pageSucceeded;
        // slot_AddWidget takes a pointer to a record it could change, so it gets a copy of the
        // const one.
        ST_MSGThermalSnapInfo shown = snap;
        slot_AddWidget(&shown);
    }
    // Downloads end in any order; whichever comes last makes the sum equal to expected and closes
    // the search.
    if (d->pageSucceeded + d->pageFailed == d->expected)
        d->shell->finish();
}

#include "moc_formsnapshotretrieval.cpp"
