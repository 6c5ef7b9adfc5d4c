/*
 * Shows the decoder tree beside the screen grid and saves the wall's size in rows and columns. A
 * size change goes out as a request, and its success answer updates the stored wall, rebuilds the
 * grid and tells listeners the new size. Associations are left to the screen widget, which reports
 * back whether the cancel buttons may be used. A config request from the tree first reads the
 * outlet's parameters, then swaps this dialog for the settings dialog until that one hides. Saving
 * and reading share one busy flag, so they can't overlap.
 */
#include "videowall/videowalllayoutwidget.h"
#include "common/sunkenline.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/device/devicewidget.h"
#include "clientlib/i18n/applanguagetr.h"
#include "videowall/videowallparts.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "dm/devicerecords.h"
#include "message/videowallmessages.h"
#include "video/kit/zntoolbox.h"
#include "videowall/decoderoutputsettingsdialog.h"
#include "videowall/screenwidget.h"
#include "videowall/videowalllogkinds.h"

#include <QtGui/QIntValidator>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
// Upper limit for rows and for columns, used by the validator and by the check on saving. The
// texts "1~16" repeat it by hand and must change with it.
constexpr int kMaxSide = 16;
}

VideoWallLayoutWidget::VideoWallLayoutWidget(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("VideoWallLayoutWidget"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(1370, 845);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(videowall::titleRow(this, true, &m_title));
    auto *size = new QHBoxLayout;
    size->setSpacing(12);
    m_wallSize = new QLabel(this);
    m_wallSize->setObjectName(QStringLiteral("labelVideoWallSize"));
    m_rowEdit = new QLineEdit(QStringLiteral("2"), this);
    m_rowEdit->setObjectName(QStringLiteral("lineEditRow"));
    m_rowEdit->setMaximumWidth(95);
    auto *x = new QLabel(QStringLiteral("*"), this);
    x->setObjectName(QStringLiteral("labelX"));
    m_colEdit = new QLineEdit(QStringLiteral("2"), this);
    m_colEdit->setObjectName(QStringLiteral("lineEditColumn"));
    m_colEdit->setMaximumWidth(95);
    m_save = new QPushButton(this);
    m_save->setObjectName(QStringLiteral("pushButtonSave"));
    m_save->setMinimumWidth(80);
    size->addWidget(m_wallSize);
    size->addWidget(m_rowEdit);
    size->addWidget(x);
    size->addWidget(m_colEdit);
    size->addWidget(m_save);
    size->addStretch();
    outer->addLayout(size);
    auto *line = sunkenLine(this, "line", 2);
    outer->addWidget(line);
    auto *main = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    m_decoderLabel = new QLabel(this);
    m_decoderLabel->setObjectName(QStringLiteral("labelDecoder"));
    m_decoderLabel->setMinimumHeight(30);
    m_toolBox = new ZNToolBox(this);
    m_toolBox->setObjectName(QStringLiteral("widgetDevTree"));
    left->addWidget(m_decoderLabel);
    left->addWidget(m_toolBox, 1);
    auto *right = new QVBoxLayout;
    right->setSpacing(6);
    auto *screenRow = new QHBoxLayout;
    screenRow->setSpacing(20);
    m_screenLabel = new QLabel(this);
    m_screenLabel->setObjectName(QStringLiteral("labelScreen"));
    m_cancelOne = new QPushButton(this);
    m_cancelOne->setObjectName(QStringLiteral("pushButtonCancelAssociated"));
    m_cancelOne->setMinimumWidth(80);
    m_cancelAll = new QPushButton(this);
    m_cancelAll->setObjectName(QStringLiteral("pushButtonCancelAllAssociated"));
    m_cancelAll->setMinimumWidth(125);
    screenRow->addWidget(m_screenLabel);
    screenRow->addStretch();
    screenRow->addWidget(m_cancelOne);
    screenRow->addWidget(m_cancelAll);
    m_screen = new ScreenWidget(this);
    m_screen->setObjectName(QStringLiteral("widgetScreen"));
    // A click must give the grid focus, or its focusOutEvent would have nothing to react to later.
    m_screen->setFocusPolicy(Qt::ClickFocus);
    right->addLayout(screenRow);
    right->addWidget(m_screen, 1);
    main->addLayout(left, 3);
    main->addLayout(right, 13);
    outer->addLayout(main, 1);
    m_loading = new ZNLoaddingWidget(this, true);
    // Connects the on_..._clicked slots by object name, so the named buttons have to exist before
    // this call.
    QMetaObject::connectSlotsByName(this);
    // Uses the tool box, the grid, the size fields and the cancel buttons, so it has to come after
    // all of them are created.
    initForm();
    retranslateUi();
    AppStyleHelper::updateWidgetStyle(m_title, 7);
    AppStyleHelper::updateWidgetStyle(m_wallSize, 8);
    AppStyleHelper::updateWidgetStyle(m_decoderLabel, 9);
    AppStyleHelper::updateWidgetStyle(m_screenLabel, 9);
    for (QPushButton *b : {m_save, m_cancelOne, m_cancelAll})
        AppStyleHelper::updateWidgetStyle(b, 1);
    AppStyleHelper::updateWidgetStyle(line, 14);
}

void VideoWallLayoutWidget::initForm()
{
    ToolBoxPages pages;
    pages.mapPage = false;
    pages.layoutPage = false;
    pages.devicePage = true;
    pages.operationPage = false;
    pages.searchButton = true;
    pages.currentPage = ZNToolBox::DevicePage;
    m_toolBox->initToolBox(pages);
    m_toolBox->setCurrentPage(ZNToolBox::DevicePage);
    // The tree is asked for after initToolBox, which was told to include the device page; without
    // a tree the filters and the config signal are skipped.
    if (DeviceWidget *tree = m_toolBox->getDeviceWidget()) {
        tree->setShowDevicesType(15);
        tree->setChannelFilterType(6);
        connect(tree, &DeviceWidget::sig_decoderConfigTriggered, this,
                &VideoWallLayoutWidget::slot_decoderConfigTriggered);
    }
    m_screen->setAcceptDrops(true);
    // One validator, owned by the dialog, serves both fields. It keeps letters out, but a field
    // can still be empty or hold "0" while being edited, so saving checks the numbers again.
    auto *validator = new QIntValidator(1, kMaxSide, this);
    m_rowEdit->setValidator(validator);
    m_colEdit->setValidator(validator);
    connect(m_screen, &ScreenWidget::sig_cancelAssociatedPushButtonStateChanged, this,
            &VideoWallLayoutWidget::slot_cancelAssociatedPushButtonStateChanged);
    // Both stay off until the screen widget signals that they may be used.
    m_cancelOne->setEnabled(false);
    m_cancelAll->setEnabled(false);
}

void VideoWallLayoutWidget::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_VideoWallLayout"));
    m_wallSize->setText(AppLanguageTr::translate("TK_VideoWallSpecification")
                             + AppLanguageTr::translate("TK_SpaceColon"));
    m_decoderLabel->setText(AppLanguageTr::translate("TK_Decoder"));
    m_screenLabel->setText(AppLanguageTr::translate("TK_Screen"));
    m_save->setText(AppLanguageTr::translate("TK_Save"));
    m_cancelOne->setText(AppLanguageTr::translate("TK_CancelAssociated"));
    m_cancelAll->setText(AppLanguageTr::translate("TK_CancelAllAssociated"));
    const QString range = AppLanguageTr::translate("TK_InputRange") + QStringLiteral(":1~16");
    m_rowEdit->setToolTip(range);
    m_colEdit->setToolTip(range);
}

// Stores the wall and fills the fields but doesn't build the grid; the first show, a resize while
// visible or a successful save passes the wall on. m_wallRow and m_wallCol keep the last saved
// size, to which closing resets the fields.
void VideoWallLayoutWidget::setTvwallInfo(TelvarTvwallInfo wall)
{
    m_tvwallInfo = wall;
    m_wallRow = wall.get_wall_row();
    m_wallCol = wall.get_wall_col();
    m_rowEdit->setText(QString::number(m_wallRow));
    m_colEdit->setText(QString::number(m_wallCol));
}

// Marks a request as under way. Whoever sets it must clear it in both the success and the failure
// answer, or Save stays disabled and the outlet settings can't be opened.
void VideoWallLayoutWidget::setBusy(bool busy)
{
    m_busy = busy;
    m_save->setEnabled(!busy);
    if (busy)
        m_loading->start(0);
    else
        m_loading->stop();
}

// The grid is built for its size once the dialog has one: at the first show.
void VideoWallLayoutWidget::resizeEvent(QResizeEvent *event)
{
    ZNDialog::resizeEvent(event);
    // Resizes before the dialog is visible are skipped, as showEvent passes the wall on. Later
    // ones rebuild the grid and also reload its associations.
    if (isVisible())
        m_screen->setTvwallInfo(m_tvwallInfo);
}

// The layout dialog stepped aside for the outlet's settings comes back when
// they close.
bool VideoWallLayoutWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The flag separates a return from the settings from a hide that happened while this dialog
    // was not waiting. It is cleared before showing, so one stepping aside brings one return. The
    // event is still passed on below.
    if (watched == m_outputSettingsDialog && event->type() == QEvent::Hide && m_steppedAside) {
        m_steppedAside = false;
        showZNDialog();
    }
    return ZNDialog::eventFilter(watched, event);
}

void VideoWallLayoutWidget::showEvent(QShowEvent *event)
{
    ZNDialog::showEvent(event);
    // Later shows, such as the return from the outlet settings, keep the grid as it is and don't
    // load it again.
    if (!m_gridLoaded) {
        m_gridLoaded = true;
        m_screen->setTvwallInfo(m_tvwallInfo);
    }
}

void VideoWallLayoutWidget::on_pushButtonSave_clicked()
{
    if (m_busy)
        return;
    // Empty text converts to 0, which is raised to 1 below and written back, so the field shows
    // the number that is used.
    int rows = m_rowEdit->text().toInt();
    int cols = m_colEdit->text().toInt();
    if (rows <= 0) {
        m_rowEdit->setText(QStringLiteral("1"));
        rows = 1;
    }
    if (cols <= 0) {
        m_colEdit->setText(QStringLiteral("1"));
        cols = 1;
    }
    if (rows > kMaxSide || cols > kMaxSide) {
        setTips(AppLanguageTr::translate("TK_InputRange") + QStringLiteral(":1~16"), 2);
        return;
    }
    // Compared after the correction: on a wall of 1 x 2, an emptied row field becomes 1 and
    // nothing is sent.
    if (rows == m_tvwallInfo.get_wall_row() && cols == m_tvwallInfo.get_wall_col())
        return;
    // Starts from the stored record, so everything but rows and columns goes back to the server
    // unchanged.
    TelvarTvwallInfo wall = m_tvwallInfo;
    wall.set_wall_row(rows);
    wall.set_wall_col(cols);
    TelvarSetTvwallInfoRequestMessage request;
    request.setwallInfo(wall);
    setBusy(true);
    ClientRequest::send<TelvarSetTvwallInfoResponseMessage>(
            request, this,
            [this, wall, rows, cols](TelvarSetTvwallInfoResponseMessage &) {
                // Logged on success alone, for example as "3 x 4".
                CuDAXClientLogManager::instance()->addLog(LogKind::SetVideoWall,
                                                          QStringLiteral("%1 x %2").arg(rows).arg(cols),
                                                          QStringLiteral("TK_VideoWall"));
                setBusy(false);
                // The stored wall must be replaced before the grid is given it, or the grid would
                // be rebuilt in the old size.
                m_tvwallInfo = wall;
                m_wallRow = rows;
                m_wallCol = cols;
                m_screen->setTvwallInfo(m_tvwallInfo);
                emit sig_VideoWallSizeChanged(rows, cols);
                update();
            },
            [this](const ClientRequestError &error) {
                // The stored size stays, and so do the typed numbers, ready for another try.
                setBusy(false);
                setTips(AppLanguageTr::translate("TK_SetTvWallInfoFail") + QString::number(error.code()), 2);
            });
}

void VideoWallLayoutWidget::on_pushButtonClose_clicked()
{
    close();
    // Drops numbers that were typed but not saved: with a saved wall of 2 x 2, a typed 3 x 5 reads
    // 2 x 2 at the next opening.
    m_rowEdit->setText(QString::number(m_wallRow));
    m_colEdit->setText(QString::number(m_wallCol));
    if (parentWidget())
        parentWidget()->update();
}

void VideoWallLayoutWidget::shortcutClose()
{
    // Takes the button's path, so the size fields are reset here as well.
    on_pushButtonClose_clicked();
}

void VideoWallLayoutWidget::on_pushButtonCancelAssociated_clicked()
{
    // A ScreenCell starts with number 0, so 0 means that no screen is selected.
    if (m_screen->getSelectedScreen().screenNo <= 0) {
        setTips(AppLanguageTr::translate("TK_PleaseSelectScreenFirst"), 2);
        return;
    }
    m_screen->cancelScreenAssociated();
}

void VideoWallLayoutWidget::on_pushButtonCancelAllAssociated_clicked()
{
    m_screen->cancelAllScreenAssociated();
}

void VideoWallLayoutWidget::slot_cancelAssociatedPushButtonStateChanged(bool on)
{
    m_cancelOne->setEnabled(on);
    m_cancelAll->setEnabled(on);
}

// The settings open only once they were read; the layout dialog then steps
// aside for them.
void VideoWallLayoutWidget::slot_decoderConfigTriggered(int channelId)
{
    if (m_busy)
        return;
    // Created at the first use and kept for later ones, so the event filter is installed once.
    if (!m_outputSettingsDialog) {
        m_outputSettingsDialog = new DecoderOutputSettingsDialog(this);
        m_outputSettingsDialog->installEventFilter(this);
    }
    // An unknown id ends here, before the busy state is set, so nothing has to be undone.
    const TelvarChannel *outlet = SessionDevices::getChannelById(channelId);
    if (!outlet)
        return;
    TelvarGetHKDecoderDisplayOutVideoParamsRequestMessage request;
    const ST_MsgChannelUidInfo info = videowall::outletIdentity(*outlet);
    request.setDeviceInfo(info);
    request.set_display_no(outlet->get_channel_number());
    setBusy(true);
    ClientRequest::send<TelvarGetHKDecoderDisplayOutVideoParamsResponseMessage>(
            request, this,
            [this, channelId](TelvarGetHKDecoderDisplayOutVideoParamsResponseMessage &answer) {
                setBusy(false);
                // The channel is looked up again by its id, since the pointer found before sending
                // may no longer hold once the answer arrives. If the outlet is gone, the settings
                // stay closed and this dialog stays as it is.
                const TelvarChannel *o = SessionDevices::getChannelById(channelId);
                if (!o)
                    return;
                m_outputSettingsDialog->setChannel(o);
                m_outputSettingsDialog->setOutputParam(answer.get_param());
                m_outputSettingsDialog->showZNDialog();
                // Has to be read before hide(), after which it would be false. If the user closed
                // this dialog while the request was running, it is false already, and closing the
                // settings won't bring the dialog back.
                m_steppedAside = isVisible();
                hide();
            },
            [this](const ClientRequestError &error) {
                // This dialog was not hidden yet, so the tip appears in it and the user can try
                // again.
                setBusy(false);
                setTips(AppLanguageTr::translate("TK_GetDecodeChannelParamsFail") + QString::number(error.code()), 2);
            });
}
