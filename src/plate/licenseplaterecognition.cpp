/*
 * Shows plates as they are recognised, beside live video. The device tree's play requests pass
 * through the page's own signals to the player. A compare notice becomes one pending record per
 * library match, and its row is added when the picture download ends, so rows follow the order in
 * which downloads end. While the pointer holds the table, rows are kept aside and pushed together
 * afterwards. Library names come from a map read when the page is shown, and each row carries its
 * raw data in a key cell, from which its texts are made again and the dialogs are filled.
 */
#include "plate/licenseplaterecognition.h"

#include "common/pointerhold.h"
#include "plate/addlicenseplateinfo.h"
#include "plate/licenseplatedetails.h"
#include "plate/plateeditoropener.h"
#include "plate/platesearchform.h"

#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/core/savedpreviews.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/device/devicewidget.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/video/formvideoplayer.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/ailive/daxclientailivemanager.h"
#include "common/platevalidity.h"
#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "message/usermanagemessages.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolBox>
#include <QtWidgets/QVBoxLayout>

namespace {

// The one target type the page keeps; notices of other types are skipped.
constexpr int kPlateTarget = 3;
// The form snapshot times arrive in; a time that does not parse leaves its cell empty.
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
const char kTreeHidden[] = ":/images/home/common/tree/tree_hidden.png";

QString tk(const char *key)
{
    return AppLanguageTr::translate(key);
}

} // namespace

// Holds plain pointers to widgets that belong to the page through Qt parents. None is set until
// build has run, so it comes before any other use of ui.
class LicensePlateRecognition::Form
{
public:
    QHBoxLayout *horizontalLayout_3;
    QToolBox *toolBox;
    DeviceWidget *pageDevice;
    QWidget *widgetSidebar;
    QPushButton *pushButtonHideSideBar;
    QWidget *widgetMain;
    FormVideoPlayer *videoPlayWidget;
    LicensePlateDetails *licensePlateDetails;
    ZNTableView *tableView;

    void build(LicensePlateRecognition *page)
    {
        page->setObjectName(QStringLiteral("LicensePlateRecognition"));
        page->resize(949, 611);
        horizontalLayout_3 = new QHBoxLayout(page);
        horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
        horizontalLayout_3->setSpacing(3);
        toolBox = new QToolBox(page);
        toolBox->setObjectName(QStringLiteral("toolBox"));
        pageDevice = new DeviceWidget;
        pageDevice->setObjectName(QStringLiteral("pageDevice"));
        // The device tree is made without a parent because the tool box takes it over here. The
        // title stays empty until retranslateUi sets it.
        toolBox->addItem(pageDevice, QIcon(QLatin1String(kTreeHidden)), QString());
        widgetSidebar = new QWidget(page);
        widgetSidebar->setObjectName(QStringLiteral("widgetSidebar"));
        auto *bar = new QVBoxLayout(widgetSidebar);
        bar->setSpacing(0);
        bar->setContentsMargins(0, 0, 0, 0);
        pushButtonHideSideBar = new QPushButton(widgetSidebar);
        // The object name is what connectSlotsByName matches against
        // on_pushButtonHideSideBar_clicked; renaming one without the other silently disconnects
        // the button.
        pushButtonHideSideBar->setObjectName(QStringLiteral("pushButtonHideSideBar"));
        pushButtonHideSideBar->setFixedSize(7, 67);
        bar->addWidget(pushButtonHideSideBar);
        widgetMain = new QWidget(page);
        widgetMain->setObjectName(QStringLiteral("widgetMain"));
        // The main area gets five times the tool box's share of the width; slot_FullScreenHandle
        // repeats the 5 when it puts the area back.
        horizontalLayout_3->addWidget(toolBox, 1);
        horizontalLayout_3->addWidget(widgetSidebar);
        horizontalLayout_3->addWidget(widgetMain, 5);

        auto *mainRow = new QHBoxLayout(widgetMain);
        // Just the left margin is set to 0; the negative values leave the other three to the
        // style.
        mainRow->setContentsMargins(0, -1, -1, -1);
        auto *column = new QVBoxLayout;
        auto *top = new QHBoxLayout;
        videoPlayWidget = new FormVideoPlayer(widgetMain);
        videoPlayWidget->setObjectName(QStringLiteral("videoPlayWidget"));
        videoPlayWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        videoPlayWidget->setMinimumSize(0, 0);
        auto *side = new QVBoxLayout;
        side->setSpacing(0);
        licensePlateDetails = new LicensePlateDetails(widgetMain);
        licensePlateDetails->setObjectName(QStringLiteral("licensePlateDetails"));
        licensePlateDetails->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        licensePlateDetails->setMaximumWidth(300);
        licensePlateDetails->setMinimumWidth(260);
        side->addWidget(licensePlateDetails);
        side->addItem(new QSpacerItem(0, 48, QSizePolicy::Minimum, QSizePolicy::Fixed));
        top->addWidget(videoPlayWidget, 4);
        top->addLayout(side, 1);
        column->addLayout(top);
        tableView = new ZNTableView(widgetMain);
        tableView->setObjectName(QStringLiteral("tableView"));
        tableView->setFixedHeight(210);
        column->addWidget(tableView);
        mainRow->addLayout(column);
    }
};

// The widgets must be built before they are configured and before initForm connects them.
// Connecting by name comes last, when the children and their object names exist.
LicensePlateRecognition::LicensePlateRecognition(QWidget *parent) : BaseWidget(parent), ui(new Form)
{
    installPlateEditorOpener();
    ui->build(this);
    ui->videoPlayWidget->setFunctionId(FunctionPlateRecognition);
    ui->videoPlayWidget->hideSaveButton();
    ui->pageDevice->setShowDevicesType(14);
    ui->pageDevice->setChannelFilterType(3);
    initForm();
    QMetaObject::connectSlotsByName(this);
}

LicensePlateRecognition::~LicensePlateRecognition() = default;

// The built-in picture that pictureEnded gives a row whose download failed.
QString LicensePlateRecognition::placeholderPicture()
{
    return QStringLiteral(":/images/home/charts/ai/faceImage_unload.png");
}

ZNTableView *LicensePlateRecognition::table() const { return ui->tableView; }
LicensePlateDetails *LicensePlateRecognition::details() const { return ui->licensePlateDetails; }
FormVideoPlayer *LicensePlateRecognition::player() const { return ui->videoPlayWidget; }
DeviceWidget *LicensePlateRecognition::deviceWidget() const { return ui->pageDevice; }
// Null until the first click on a row's add button, as slotOperatorButtonClicked makes the dialog
// on demand. The same holds for viewDialog and the see button.
AddLicensePlateInfo *LicensePlateRecognition::addDialog() const { return m_addDialog.data(); }
AddLicensePlateInfo *LicensePlateRecognition::viewDialog() const { return m_viewDialog.data(); }

void LicensePlateRecognition::initForm()
{
    ui->pushButtonHideSideBar->setProperty("stated", QStringLiteral("hide"));
    // Changing a dynamic property does not restyle a widget by itself; unpolish and polish make
    // the style sheet's property selectors apply again.
    ui->pushButtonHideSideBar->style()->unpolish(ui->pushButtonHideSideBar);
    ui->pushButtonHideSideBar->style()->polish(ui->pushButtonHideSideBar);
    DeviceWidget *tree = ui->pageDevice;
    FormVideoPlayer *player = ui->videoPlayWidget;
    // Play and stream requests go from the tree to a page slot, which adds an argument, and on to
    // the player through a page signal. Stopping needs nothing added and is connected straight
    // through.
    connect(tree, &DeviceWidget::changeStream, this, &LicensePlateRecognition::slot_changeStream);
    connect(this, &LicensePlateRecognition::changeStream, player, &FormVideoPlayer::changeStream);
    connect(tree, &DeviceWidget::startPlay, this, &LicensePlateRecognition::slot_startPlay);
    connect(tree, &DeviceWidget::stopPlay, player, &FormVideoPlayer::stopPlay);
    connect(this, &LicensePlateRecognition::startPlay, player, &FormVideoPlayer::startPlay);
    connect(tree, &DeviceWidget::doubleClickedPlay, this, &LicensePlateRecognition::slot_doubleClickedPlay);
    connect(this, &LicensePlateRecognition::doubleClickedPlay, player, &FormVideoPlayer::doubleClickedPlay);
    connect(player, &FormPlayer::winSelected, tree, &DeviceWidget::slot_winSelected);
    connect(tree, &DeviceWidget::clickDevConfig, this, &LicensePlateRecognition::clickDevConfig);
    // The page moves its own area to full screen.
    player->disableSendMousePos(true);
    connect(player, &FormVideoPlayer::fullScreenChanged, this, &LicensePlateRecognition::slot_FullScreenHandle);
    connect(this, &LicensePlateRecognition::fullScreen, player, &FormPlayer::slot_fullScreen);
    // With the page as context object, the connection ends when the page is destroyed, so the
    // captured this is not used after that. The signal's second argument is dropped.
    connect(DAXClientAILiveManager::instance(), &DAXClientAILiveManager::signalCompareNotifyReceived, this,
            [this](const TelvarCompareNotifyMessageList &list, int) { slot_CompareNotifyReceived(list); });
    connect(ui->tableView, &ZNTableView::signalOperatorButtonClicked, this,
            &LicensePlateRecognition::slotOperatorButtonClicked);
    ui->tableView->initTableView(PlateSearchForm::columns(), true, ZNOperatorAddPlate | ZNOperatorSeePlate, true);
    // Rows that arrive while the pointer holds the table are collected by addRow, and this
    // callback pushes them in one go, so that rows do not move under the pointer.
    m_hold = std::make_unique<PointerHold>(ui->tableView->viewport(), [this] { showHeldRows(); });
    ui->tableView->setVertical(30);
    ui->tableView->setShowImageWidth(150);
    restoreLayout();
    retranslateUi();
}

// Takes the layout saved for this page, replays it in the player and marks the saved entry as
// used.
void LicensePlateRecognition::restoreLayout()
{
    PREVIEWCONFIGPARAM param = SavedPreviews::get(FunctionPlateRecognition, 0);
    // An empty layout id means there is nothing to replay, which is also the state this method
    // leaves behind.
    if (param.layoutId.isEmpty())
        return;
    // The ok flag is needed because toInt gives 0 for text that is no number, and 0 would pass as
    // a mode.
    bool ok = false;
    const int mode = param.layoutMode.toInt(&ok);
    if (ok && mode >= 0)
        ui->videoPlayWidget->playLastLayoutList(mode, param.layoutInfo);
    // Replayed once.
    param.uuid.clear();
    // Clearing the id is what makes a later call return early. The entry is written back even when
    // its mode was not usable, so a bad one is not tried again.
    param.layoutId.clear();
    param.layoutMode.clear();
    param.picInPicModel = 0;
    param.openNewPage = true;
    SavedPreviews::set(FunctionPlateRecognition, 0, param);
}

// initForm calls this too, after the table is set up, so the first titles and the later ones take
// the same path.
void LicensePlateRecognition::retranslateUi()
{
    ui->toolBox->setItemText(ui->toolBox->currentIndex(), tk("TK_Device"));
    ui->tableView->updateTableHeader(PlateSearchForm::columns(), false);
    // The rows that came before speak the language chosen now.
    relabelRows();
}

void LicensePlateRecognition::doAfterWidgetShow()
{
    // Read again on each show, so libraries added or renamed meanwhile are known for the plates to
    // come. Rows already listed keep the name they came with.
    readLibraries();
    // Asked now, so that the plates' analysis servers are known when they come.
    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [] {});
}

void LicensePlateRecognition::releaseResource()
{
    ui->videoPlayWidget->releaseResource();
}

QString LicensePlateRecognition::getCurLayoutMode() const
{
    return ui->videoPlayWidget->getCurLayoutMode();
}

QVector<QPair<int, int>> LicensePlateRecognition::getCurrLayoutList() const
{
    return ui->videoPlayWidget->getCurrLayoutList();
}

void LicensePlateRecognition::readLibraries()
{
    // The names of the plate libraries the rows name, read without waiting.
    if (m_libraryTicket)
        return;
    m_libraryTicket = ClientRequest::send<TelvarGetArchiveGroupResponseMessage>(
            TelvarGetArchiveGroupRequestMessage(telvar::kUnsetInt, telvar::kUnsetInt, 2), this,
            [this](TelvarGetArchiveGroupResponseMessage &answer) {
                m_libraryTicket = 0;
                // The map is emptied first, so that a library missing from the new answer does not
                // keep its old name.
                m_libraryNames.clear();
                for (const TelvarArchiveGroup &g : answer.get_groups())
                    m_libraryNames.insert(g.get_id(), QString::fromStdString(g.get_group_name()));
            },
            [this](const ClientRequestError &error) {
                // A failed read leaves the earlier names in place, and the next show tries again.
                m_libraryTicket = 0;
                qWarning() << "LicensePlateRecognition: the plate libraries were not read:" << error.code();
            });
}

// This slot and the two below exist to add the false that the player's slots take and the tree's
// signals do not carry.
void LicensePlateRecognition::slot_changeStream(const int &streamId, const int &channelId)
{
    Q_EMIT changeStream(streamId, channelId, false);
}

void LicensePlateRecognition::slot_startPlay(const QVector<int> &channelIds)
{
    Q_EMIT startPlay(channelIds, false);
}

void LicensePlateRecognition::slot_doubleClickedPlay(const int &channelId)
{
    Q_EMIT doubleClickedPlay(channelId, false);
}

// First step of a plate's way to the table: filters the notices and splits each into records, one
// per library match.
void LicensePlateRecognition::slot_CompareNotifyReceived(const TelvarCompareNotifyMessageList &compareNotifys)
{
    for (const TelvarCompareNotifyMessage &notice : compareNotifys) {
        if (notice.get_snap_target().get_target_type() != kPlateTarget)
            continue;
        // Only the page in front takes plates.
        if (!isVisible())
            continue;
        // Taken as a copy so that an empty list can be given one default result; a plate found in
        // no library then still goes through the loop once. A plate matched in three libraries
        // gives three records, and so three rows.
        std::vector<TelvarArchiveCompareInfo> results = notice.get_list_archive();
        if (results.empty())
            results.emplace_back();
        for (const TelvarArchiveCompareInfo &result : results) {
            PlateRecognition record;
            record.target = notice.getSnapTarget();
            record.vehicle = notice.get_vehicle();
            record.compare = result;
            // The name is looked up once, when the notice arrives, and travels with the record. An
            // id not in the map gives an empty name.
            record.libraryName = m_libraryNames.value(result.get_archive_group_id());
            queue(record);
        }
    }
}

// Prepares one record and starts its picture download; no row is added before that ends. Without a
// server handle or a usable cache path the operator gets a tip and the record is dropped.
void LicensePlateRecognition::queue(const PlateRecognition &record)
{
    auto *ai = DAXClientAIAlarmManager::instance();
    TelvarSnapTargetSource source = record.target.get_source();
    const QString remote = QString::fromStdString(source.get_snap_url());
    // Server paths become cache paths only through the path rule.
    const QString local = SnapCache::localPath(remote);
    // An empty server uid is not looked up and counts as handle 0, which the next check refuses
    // along with negative handles.
    const long handle = source.get_server_uid().empty() ? 0 : ai->getIAUServerHandle(source.get_server_uid());
    if (handle <= 0 || local.isEmpty()) {
        // The uid comes from the notice, so the tip shows no more than its first 64 characters.
        setTips(tk("TK_ConnectIAUFaile!") + QString::fromStdString(source.get_server_uid()).left(64), 2);
        return;
    }
    PlateRecognition pending = record;
    // From here on the record names the local file, which the table and the detail pane load. The
    // server path is kept in remote for the request alone.
    source.snap_url = local.toStdString();
    pending.target.source = source;
    // Each handler holds its own copy of the record, so downloads running at once do not share
    // data. The page is passed as the owner, by which pendingDownloads counts.
    FileRequest::download(
            FileTask::file(local, remote, int(handle)), this, [this, pending] { pictureEnded(pending, true); },
            [this, pending](const FileRequestError &) { pictureEnded(pending, false); });
}

int LicensePlateRecognition::pendingDownloads() const
{
    return FileRequest::pendingCount(this);
}

// Both outcomes of a download end here. A failed one still gives a row, with the placeholder as
// its picture; a file that arrived but does not decode gives none, and the detail pane stays as it
// was.
void LicensePlateRecognition::pictureEnded(const PlateRecognition &pending, bool ok)
{
    // The handler's record is const, so a copy is made to put the placeholder path in.
    PlateRecognition record = pending;
    if (!ok) {
        record.target.source.snap_url = placeholderPicture().toStdString();
    } else {
        QImage picture;
        if (!ImageFile::tryLoad(QString::fromStdString(record.target.get_source().get_snap_url()), picture)
            || picture.isNull()) {
            qDebug().noquote() << "LicensePlateRecognition pixmap is null url source.snapDetailImageURL"
                               << QString::fromStdString(record.target.get_source().get_snap_url());
            return;
        }
    }
    // addRow must come first: it looks up the camera and sets m_cameraName, which the next line
    // hands to the detail pane.
    addRow(record);
    ui->licensePlateDetails->setPlateDetails(record, m_cameraName);
}

// Lays the record out as seven cells: key and button, camera, time, plate, picture, library,
// validity. The last two are left to setLibraryTexts, so that a language change can make them
// again.
void LicensePlateRecognition::addRow(const PlateRecognition &record)
{
    const TelvarSnapTargetSource &source = record.target.get_source();
    const TelvarChannel *channel = SessionDevices::getChannelByUid(QString::fromStdString(source.get_channel_uid()));
    // The lookup gives null for a channel the session does not know; the camera cell is then empty
    // and the plate is still listed.
    m_cameraName = channel ? QString::fromStdString(channel->get_channel_name()) : QString();
    const TelvarArchive &archive = record.compare.get_archive();
    const QString begin = QString::fromStdString(archive.get_valid_time_begin());
    const QString end = QString::fromStdString(archive.get_valid_time_end());
    ZNTableRow row(7);
    row[0].isKey = true;
    row[0].text = QString::number(record.target.get_snap_id());
    // The button offers viewing for a matched plate and adding for the others. relabelRow later
    // reads the match back from it, so the two must stay in step.
    row[0].operators = record.matched() ? ZNOperatorSeePlate : ZNOperatorAddPlate;
    // The library name goes last because it may contain the separator. "AB1#b#e#North#2" splits
    // into five parts, and joining those from the fourth on gives "North#2" again. Empty fields
    // keep their place, so "AB1###" still has four parts.
    row[0].key = QStringList{QString::fromStdString(record.vehicle.get_plate()), begin, end, record.libraryName}.join(
            QLatin1Char('#'));
    row[1].text = m_cameraName;
    row[2].text = QDateTime::fromString(QString::fromStdString(source.get_snap_time()), QLatin1String(kTimeFormat))
                          .toString(DateTimeFormat::chosen(QLatin1String(kTimeFormat)));
    row[3].text = QString::fromStdString(record.vehicle.get_plate());
    row[4].imagePath = QString::fromStdString(source.get_snap_url());
    setLibraryTexts(row, record.matched(), record.libraryName, begin, end);
    // Held rows are appended, so the oldest is in front and is the one dropped once there are more
    // than kMaxRows, the limit the table is given as well.
    if (m_hold->holding()) {
        m_heldRows.append(row);
        if (m_heldRows.size() > kMaxRows)
            m_heldRows.removeFirst();
    } else {
        ui->tableView->pushDatas({row}, kMaxRows);
    }
    // Sent for a held row too; the count is then the table's own and does not include the rows
    // waiting.
    Q_EMIT rowAdded(ui->tableView->getRowCount());
}

// Fills cells 5 and 6, the two whose text depends on the language. addRow uses it for new rows and
// relabelRow for existing ones, so both read alike.
void LicensePlateRecognition::setLibraryTexts(ZNTableRow &row, bool matched, const QString &library,
                                               const QString &begin, const QString &end)
{
    row[5].text = matched ? library : tk("TK_NoEnterLib");
    if (!matched) {
        // With no match there is no validity to classify, so begin and end are ignored.
        row[6].text = tk("---");
    } else {
        // The list keeps the stored form of a running range.
        row[6].text = PlateValidity::classify(begin, end) == ValidInRange
                ? begin + QLatin1Char('~') + end
                : PlateValidity::text(QStringLiteral("-"), begin, end); // a matched plate has a library
    }
}

// Makes cells 5 and 6 again from cell 0 alone, so the original record need not be kept with the
// row.
void LicensePlateRecognition::relabelRow(ZNTableRow &row)
{
    // The key cell holds the plate, the validity and the library's name
    // ("#" between them; the name may hold one itself), its button whether
    // the plate matched.
    const QStringList parts = row[0].key.split(QLatin1Char('#'));
    // The first test guards the reads of parts 1 and 2, the second the writes to cells 5 and 6. A
    // row that fails either is left unchanged.
    if (parts.size() < 4 || row.size() < 7)
        return;
    setLibraryTexts(row, row[0].operators == ZNOperatorSeePlate, parts.mid(3).join(QLatin1Char('#')), parts.at(1),
                    parts.at(2));
}

void LicensePlateRecognition::relabelRows()
{
    // Rows still held are not in the table yet, so they are relabelled here or they would appear
    // later in the old language.
    for (ZNTableRow &row : m_heldRows)
        relabelRow(row);
    ZNTableView *table = ui->tableView;
    for (int r = 0; r < table->getRowCount(); ++r) {
        // A scratch row: cell 0 is all relabelRow reads, and cells 5 and 6 are all that is taken
        // from it. The other cells stay empty and must not be copied back.
        ZNTableRow row(7);
        row[0] = table->getTableData(r, 0);
        relabelRow(row);
        for (int column : {5, 6}) {
            // Cells whose text is the same in both languages, such as a library name, are not
            // written again.
            if (table->getTableData(r, column).text != row[column].text)
                table->updateCellData(r, column, row[column].text);
        }
    }
}

// Called by the pointer hold made in initForm. It does not send rowAdded, since addRow already did
// so as each row came.
void LicensePlateRecognition::showHeldRows()
{
    if (m_heldRows.isEmpty())
        return;
    // Newest on top, as they would have come in one by one.
    QVector<ZNTableRow> rows(m_heldRows.rbegin(), m_heldRows.rend());
    // Emptied before the push, as the rows now live in the local vector; a call that came in
    // during the push would find nothing left to show twice.
    m_heldRows.clear();
    ui->tableView->pushDatas(rows, kMaxRows);
}

// Rebuilds the plate from the clicked row's key and opens the dialog that fits its button. No
// request is made: the dialog starts from what the row was made with.
void LicensePlateRecognition::slotOperatorButtonClicked(ZNOperatorType type, const QString &userData)
{
    // Empty parts must be kept, or a plate without validity times would have fewer parts and its
    // library would move to the wrong index.
    const QStringList parts = userData.split(QLatin1Char('#'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    // A key with fewer than four parts leads to an empty plate instead of reading past the end of
    // the list.
    const bool whole = parts.size() >= 4;
    TelvarArchive plate;
    plate.set_name(whole ? parts.at(0).toStdString() : std::string());
    plate.set_valid_time_begin(whole ? parts.at(1).toStdString() : std::string());
    plate.set_valid_time_end(whole ? parts.at(2).toStdString() : std::string());
    // A library name may hold "#" itself.
    const QString library = whole ? parts.mid(3).join(QLatin1Char('#')) : QString();
    if (type == ZNOperatorAddPlate) {
        // The dialog is made on the first click and reused after that, so the plate has to be set
        // before each show. The test also covers a dialog that has been deleted, as the pointer is
        // then null.
        if (!m_addDialog) {
            m_addDialog = new AddLicensePlateInfo(this, 0, false);
            m_addDialog->setTitle(tk("TK_AddLicensePlateInfo"));
            m_addDialog->setWindowModality(Qt::ApplicationModal);
        }
        m_addDialog->setLicensePlateInfo(plate);
        // show returns at once; being application modal blocks input to the other windows, but not
        // this code, so notices go on being handled.
        m_addDialog->show();
    } else if (type == ZNOperatorSeePlate) {
        if (!m_viewDialog) {
            m_viewDialog = new AddLicensePlateInfo(this, 14, false);
            m_viewDialog->setTitle(tk("TK_SeeLicensePlateInfo"));
            m_viewDialog->setWindowModality(Qt::ApplicationModal);
        }
        m_viewDialog->setLicensePlateInfo(plate);
        // The library name is passed separately, because the plate built from the key has no
        // library id to find it by.
        m_viewDialog->setLibName(library);
        m_viewDialog->show();
    }
}

// Lifts the main area, with video, details and table, out of the page into a window of its own and
// later puts it back.
void LicensePlateRecognition::slot_FullScreenHandle(bool fullscreen)
{
    if (fullscreen) {
        // The screen is found from the area's centre while it still sits in the page, so it opens
        // on the monitor the operator is looking at. screenAt gives null when the centre lies off
        // every screen; the primary screen is used then.
        QScreen *screen = QGuiApplication::screenAt(ui->widgetMain->mapToGlobal(ui->widgetMain->rect().center()));
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        // The page's geometry, not the area's: it is set again on leaving, in case the page
        // changed size without the area in its layout.
        m_savedGeometry = geometry();
        ui->widgetMain->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        if (screen)
            ui->widgetMain->setGeometry(screen->geometry());
        // Changing window flags hides a widget, so it has to be shown again here and after the way
        // back.
        ui->widgetMain->show();
        return;
    }
    // Back to a plain child of the page; the window flags must go, or it would remain a window of
    // its own.
    ui->widgetMain->setParent(this);
    ui->widgetMain->setWindowFlags(Qt::Widget);
    // Added last with stretch 5, as in build, which puts it to the right of the side bar again.
    ui->horizontalLayout_3->addWidget(ui->widgetMain, 5);
    setGeometry(m_savedGeometry);
    ui->widgetMain->show();
}

// Connected by its name, not by a connect call. It switches between the two states, starting from
// the visible tree.
void LicensePlateRecognition::on_pushButtonHideSideBar_clicked()
{
    m_sideBarHidden = !m_sideBarHidden;
    // The property names what the next click does: "show" while the tree is hidden, "hide" while
    // it is visible. initForm sets the same starting value.
    ui->pushButtonHideSideBar->setProperty("stated", m_sideBarHidden ? QStringLiteral("show") : QStringLiteral("hide"));
    ui->pushButtonHideSideBar->style()->unpolish(ui->pushButtonHideSideBar);
    ui->pushButtonHideSideBar->style()->polish(ui->pushButtonHideSideBar);
    // The tool box alone is hidden; the narrow bar with the button stays, as it is the way to
    // bring the tree back.
    ui->toolBox->setVisible(!m_sideBarHidden);
    // With the tree gone the left margin drops from 9 to 0, so the button sits at the page's edge.
    if (m_sideBarHidden)
        ui->horizontalLayout_3->setContentsMargins(0, 9, 9, 9);
    else
        ui->horizontalLayout_3->setContentsMargins(9, 9, 9, 9);
}
